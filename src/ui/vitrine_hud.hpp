// Vitrine do HUD: uma cena de mostruário com o HUD inteiro sobre um chão liso, ligado a uma cena dona
// de mentira (jogador parado, mapa de 20 lugares com um caminho marcado, registros inventados), para
// olhar e capturar o HUD sem servidor e sem cidade: `--cena=hud`.
#pragma once

#include <memory>

namespace motor {
class No;
}

namespace ididu {

std::unique_ptr<motor::No> montar_vitrine_hud();

}  // namespace ididu
