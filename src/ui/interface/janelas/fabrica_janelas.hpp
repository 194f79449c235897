// Fábrica das janelas do HUD: o id de `Hud::JANELAS` -> a janela nova. Cada janela do jogo entra aqui
// com uma linha; um id sem janela construída dá nullptr, e o HUD segue sem ela.
#pragma once

#include "src/ui/interface/janela.hpp"

#include <memory>
#include <string_view>

namespace ididu {

std::unique_ptr<Janela> criar_janela_hud(std::string_view id);

}  // namespace ididu
