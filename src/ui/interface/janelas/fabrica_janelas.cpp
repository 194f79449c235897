// Fábrica das janelas do HUD.
#include "src/ui/interface/janelas/fabrica_janelas.hpp"

#include "src/ui/interface/janelas/janela_correio.hpp"
#include "src/ui/interface/janelas/janela_ficha.hpp"
#include "src/ui/interface/janelas/janela_inventario.hpp"
#include "src/ui/interface/janelas/janela_mapa.hpp"
#include "src/ui/interface/janelas/janela_opcoes.hpp"
#include "src/ui/interface/janelas/janelas_reino.hpp"

namespace ididu {

// Compares the id with each known name, exactly and case-sensitively, and returns a newly made
// window owned by the caller. Two calls with the same id give two separate windows. The result
// still has no frame or content, since Janela builds them in _pronto(), and an unmatched or empty
// id gives null, which the caller must test.
std::unique_ptr<Janela> criar_janela_hud(std::string_view id) {
    if (id == "ficha") return std::make_unique<JanelaFicha>();
    if (id == "inventario") return std::make_unique<JanelaInventario>();
    if (id == "opcoes") return std::make_unique<JanelaOpcoes>();
    if (id == "correio") return std::make_unique<JanelaCorreio>();
    if (id == "mapa") return std::make_unique<JanelaMapa>();
    if (id == "banco") return std::make_unique<JanelaBanco>();
    if (id == "eras") return std::make_unique<JanelaEras>();
    if (id == "informacoes") return std::make_unique<JanelaInformacoes>();
    if (id == "guerreiros") return std::make_unique<JanelaGuerreiros>();
    return nullptr;
}

}  // namespace ididu
