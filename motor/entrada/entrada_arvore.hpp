// Ligação do mapa de entrada com a árvore: o fim de cada passo de física fecha a janela de
// "acabou de pressionar", e eventos criados pelo código entram no fluxo como se viessem do
// sistema (atualizam o mapa e seguem pelos estágios da árvore no próximo quadro).
#pragma once

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/sinal.hpp"

#include <memory>

namespace motor {

Conexao ligar_mapa_a_arvore(MapaEntrada& mapa, Arvore& arvore);

// `mapa` pode ser nulo (só injeta).
void enviar_evento(Arvore& arvore, MapaEntrada* mapa, std::unique_ptr<EventoEntrada> evento);

}  // namespace motor
