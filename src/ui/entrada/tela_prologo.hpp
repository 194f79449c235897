// TelaPrologo: a lenda do Ombrusk em seis cartelas com tempo, entre faixas pretas, enquanto o
// controlador leva a câmera do cenário a um plano por cartela. Clique, toque, Enter e Espaço avançam;
// Esc e "Pular ›" terminam. Diferente das outras telas, pega os cliques que caem nela.
// Depende da base das telas, das peças, de motor_ui e da interpolação do núcleo.
#pragma once

#include "src/ui/entrada/tela_base.hpp"

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/interpolacao.hpp"

#include <array>
#include <string_view>

namespace motor {
class Rotulo;
}  // namespace motor

namespace ididu {

class TelaPrologo : public TelaBase {
  public:
    static constexpr double SEGUNDOS = 5.5;
    static constexpr double FADE = 0.9;
    static constexpr std::array<std::string_view, 6> CARTELAS = {
        "Nas profundezas da Floresta, onde a água parada nunca vê o sol, o Ombrusk despertou.",
        "Desde então as estradas se calam ao anoitecer, e as cidades contam os que não voltam da mata.",
        "Nas cidades, mestres treinam aventureiros, um a um, até que algum seja forte o bastante para "
        "enfrentar o dragão.",
        "Quem vence o Ombrusk recebe a sua marca e renasce na cidade natal, mais forte do que partiu.",
        "A esses campeões o povo chama de lendas, e canta os seus nomes nas tavernas.",
        "Toda lenda começa com um nome.",
    };

    // `celular`: o texto da dica fala de toque.
    explicit TelaPrologo(bool celular = false);

    void comecar();
    void avancar();

    motor::Sinal<int> cartela_mudou;
    int indice = -1;
    bool automatico = true;
    motor::Rotulo* cartela = nullptr;

  protected:
    void _processar(double delta) override;
    void _entrada(motor::EventoEntrada& e) override;
    void _entrada_gui(motor::EventoEntrada& e) override;

  private:
    double _relogio = 0;
    motor::Fraco<motor::Interpolacao> _fade;
};

}  // namespace ididu
