// TelaOpcoes: os dois volumes que importam antes de jogar (geral, música e ambiente). Cada mudança pede
// "volume" com os dois valores de 0 a 1; o controlador grava e o cenário aplica na hora.
// Depende da base das telas, das peças, de motor_ui e da Config (valores iniciais).
#pragma once

#include "src/ui/entrada/tela_base.hpp"

namespace motor {
class DeslizanteH;
}

namespace ididu {

class Config;

class TelaOpcoes : public TelaBase {
  public:
    // Sem Config, os padrões 0,8 e 0,7.
    explicit TelaOpcoes(const Config* config);

    motor::Controle* primeiro_foco() override;

    motor::DeslizanteH* geral = nullptr;
    motor::DeslizanteH* musica = nullptr;

  private:
    void _mudou();
};

}  // namespace ididu
