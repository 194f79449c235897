// Ligação mapa de entrada <-> árvore.
#include "motor/entrada/entrada_arvore.hpp"

namespace motor {

Conexao ligar_mapa_a_arvore(MapaEntrada& mapa, Arvore& arvore) {
    // The lambda holds the map by reference, so the map must outlive this connection.
    return arvore.passo_fisica.conectar([&mapa](double) { mapa.terminar_passo_fisica(); });
}

void enviar_evento(Arvore& arvore, MapaEntrada* mapa, std::unique_ptr<EventoEntrada> evento) {
    if (!evento) return;
    // Update the map first: the next line gives the event away.
    if (mapa) mapa->processar_evento(*evento);
    arvore.injetar_evento(std::move(evento));
}

}  // namespace motor
