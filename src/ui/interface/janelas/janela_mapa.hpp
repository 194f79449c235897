// JanelaMapa: a janela grande do mapa da área. O mapa inteiro com um rótulo por lugar, a linha do
// caminho marcado com o botão que o tira e a legenda (cores dos ícones, os números dos rótulos que não
// couberam e, onde a cena marca caminhos, o convite a clicar). Um clique num lugar pede ao HUD o
// caminho até ele.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "src/ui/interface/janela.hpp"

namespace motor {
class Botao;
class CaixaHorizontal;
class Rotulo;
}  // namespace motor

namespace ididu {

class Minimapa;

class JanelaMapa : public Janela {
  public:
    JanelaMapa();

    void ao_abrir() override;
    void atualizar_rota();

    Minimapa* mapa = nullptr;
    motor::CaixaHorizontal* linha_rota = nullptr;
    motor::Rotulo* texto_rota = nullptr;
    motor::Botao* botao_tirar = nullptr;
    motor::Rotulo* legenda = nullptr;

  protected:
    void _montar() override;

  private:
    void _legenda();
    void _linha_rota();
    motor::Tarefa<void> _preencher_depois();
};

}  // namespace ididu
