// ConteinerViewport: controle que mostra um Viewport filho esticado sobre a sua área. A cada
// reorganização o viewport toma o tamanho do controle (vezes `escala`, no mínimo 1 × 1 pixel) e a
// imagem dele é desenhada cobrindo o retângulo inteiro. A entrada que chega ao controle (mouse sobre ele
// ou preso a ele, teclas com o foco nele) é encaminhada ao mundo do viewport com as posições em pixels
// do viewport (a imagem cobre o retângulo: razão entre os tamanhos), para que arrasto e escolha por raio
// da câmera de dentro funcionem; o que o mundo não trata segue para o controle (a vitrine que gira).
#pragma once

#include "motor/render/viewport.hpp"
#include "motor/ui/controle.hpp"

namespace motor {

class ConteinerViewport : public Controle {
  public:
    explicit ConteinerViewport(std::string nome = "ConteinerViewport");

    // O primeiro filho que é um Viewport, ou nulo.
    Viewport* viewport() const;
    // Resolução do viewport em relação ao tamanho do controle.
    float escala = 1.0f;
    bool esticar = true;
    // Desligado, o mundo do viewport não recebe nada.
    bool encaminhar_entrada = true;

    // Ponto local do controle -> pixel do viewport (e o mesmo fator para deslocamentos).
    Vetor2 para_viewport(Vetor2 local) const;
    // Encaminha ao mundo do viewport uma cópia do evento (posições locais do controle levadas aos
    // pixels do viewport); marca o original tratado quando alguém de lá tratou. Devolve isso.
    bool encaminhar(EventoEntrada& e);

  protected:
    void _organizar_filhos() override;
    void _desenhar(Desenho2D& d) override;
    void _ao_redimensionar() override;
    // Encaminha (quem estende chama esta primeiro e para quando o evento saiu tratado).
    void _entrada_gui(EventoEntrada& e) override;
};

}  // namespace motor
