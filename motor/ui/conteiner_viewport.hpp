// ConteinerViewport: controle que mostra um Viewport filho esticado sobre a sua área. A cada
// reorganização o viewport toma o tamanho do controle (vezes `escala`, no mínimo 1 × 1 pixel) e a
// imagem dele é desenhada cobrindo o retângulo inteiro. A entrada do mouse que cai no controle chega
// ao controle (e ao sinal entrada_gui), para quem dirige o mundo de dentro (uma vitrine que gira).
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

  protected:
    void _organizar_filhos() override;
    void _desenhar(Desenho2D& d) override;
    void _ao_redimensionar() override;
};

}  // namespace motor
