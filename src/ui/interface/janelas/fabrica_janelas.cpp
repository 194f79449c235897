// Fábrica das janelas do HUD.
// Depende de: interface/janelas (as janelas construídas).
#include "src/ui/interface/janelas/fabrica_janelas.hpp"

#include "src/ui/interface/janelas/janela_mapa.hpp"

namespace ididu {

std::unique_ptr<Janela> criar_janela_hud(std::string_view id) {
    if (id == "mapa") return std::make_unique<JanelaMapa>();
    return nullptr;
}

}  // namespace ididu
