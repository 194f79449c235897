// Os controles de toque numa cena com o Jogador: a ponte que faz do Jogador o corpo que os controles
// dirigem (bastão, giro da câmera por arrasto, distância pela pinça) e o preparo que cria a camada
// quando as opções ligam o toque e a tira quando desligam. A cidade usa; outra cena com um jogador
// usa igual, com a sua própria cena dona (e a sua ponte, se o jogador for outro).
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/fraco.hpp"
#include "src/ui/interface/controles_toque.hpp"

#include <functional>

namespace motor {
class No;
}

namespace ididu {

class CenaDona;
class Jogador;

// O Jogador visto pelos controles de toque; um jogador já liberado não recebe nada.
class PonteToqueJogador : public JogadorToque {
  public:
    explicit PonteToqueJogador(Jogador* jogador = nullptr);
    void definir_jogador(Jogador* jogador);

    void definir_entrada_toque(const motor::Vetor2& v) override;
    void girar_por(const motor::Vetor2& deslocamento, float fator) override;
    void definir_distancia(float metros) override;
    float distancia_alvo() const override;

  private:
    motor::Fraco<Jogador> _jogador;
};

// Os controles de toque de uma cena seguindo as opções. `preparar` roda na partida da dona e de novo a
// cada `opcoes_mudaram` da Config (ligado uma vez só); sem Config nada acontece e nada é ligado.
// Toque ligado e sem camada: cria `ControlesToque` como filho da dona, configura com o jogador e a
// cena, passa os toques curtos a `ao_tocar` e avisa `ao_criar`. Toque desligado com camada: tira a
// camada no fim do quadro, esquece e zera a entrada de toque do jogador.
class ToqueDaCena {
  public:
    std::function<void(const motor::Vetor2&)> ao_tocar;
    std::function<void()> ao_criar;

    void preparar(motor::No& dona, JogadorToque* jogador, CenaDona* cena);
    ControlesToque* controles() const { return _controles.obter(); }
    // Mostra a camada só com a interface livre (a dona chama a cada quadro).
    void mostrar(bool sim);

  private:
    void _aplicar();

    motor::No* _dona = nullptr;
    JogadorToque* _jogador = nullptr;
    CenaDona* _cena = nullptr;
    bool _ligado_a_config = false;
    motor::Fraco<ControlesToque> _controles;
};

}  // namespace ididu
