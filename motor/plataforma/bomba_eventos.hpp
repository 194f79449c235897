// Bomba de eventos: a cada quadro esvazia a fila do SDL, traduz os eventos de entrada para
// motor/entrada, atualiza o mapa de entrada e injeta cada evento na árvore (que os distribui
// pelos estágios na fase de entrada do passo). Cuida também do fechamento e do tamanho da janela.
#pragma once

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/sinal.hpp"

#include <memory>
#include <vector>

namespace motor {

class Arvore;
class Janela;
class MapaEntrada;
class TradutorSdl;

class BombaEventos {
  public:
    // Janela e mapa podem ser nulos (sem janela: só eventos do SDL; sem mapa: nada a atualizar).
    BombaEventos(Janela* janela, MapaEntrada* mapa);
    ~BombaEventos();
    BombaEventos(const BombaEventos&) = delete;
    BombaEventos& operator=(const BombaEventos&) = delete;

    void bombear(Arvore& arvore);
    // O mesmo sem árvore: devolve os eventos traduzidos (o mapa é atualizado do mesmo jeito).
    std::vector<std::unique_ptr<EventoEntrada>> coletar();

    // Pedido de saída do sistema ou fechamento da janela.
    bool saida_pedida() const { return _saida_pedida; }

    Sinal<int, int> tamanho_mudou;  // nova área desenhável, em pixels
    Sinal<bool> foco_mudou;         // verdadeiro ao ganhar o foco

  private:
    Janela* _janela;
    MapaEntrada* _mapa;
    std::unique_ptr<TradutorSdl> _tradutor;
    bool _saida_pedida = false;
};

// Registra no mapa os nomes de tecla do sistema (leiaute atual), com a tabela embutida de reserva.
void instalar_nomes_de_tecla(MapaEntrada& mapa);

}  // namespace motor
