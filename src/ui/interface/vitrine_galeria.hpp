// Cenas de conferência das figuras: "figuras/racas" (a fila das raças), "figuras/monstros" (as dezoito
// formas) e "figuras/retratos" (retratos redondos de 40, 84, 86 e 96 px e a vitrine de 240 × 320).
// Servem às capturas de docs/ e às medidas de desempenho; não fazem parte do caminho do jogador.
#pragma once

#include "motor/nucleo/no.hpp"

#include <memory>

namespace ididu {

class VitrineGaleria {
  public:
    static std::unique_ptr<motor::No> retratos();
    // Registra as três cenas no registro de cenas do motor.
    static void registrar_cenas();
};

}  // namespace ididu
