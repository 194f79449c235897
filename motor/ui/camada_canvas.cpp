// CamadaCanvas: índice, tema e tamanho; o desenho fica com a Interface.
#include "motor/ui/camada_canvas.hpp"

#include "motor/ui/interface.hpp"

namespace motor {

// Holds the index, theme and size of a layer and tells the Interface, when the tree has one, that
// something must be redrawn or laid out again.
CamadaCanvas::CamadaCanvas(std::string nome, int indice) : No(std::move(nome)), _indice(indice) {
    adicionar_ao_grupo(GRUPO_CAMADAS);
    visibilidade_mudou.conectar([this] {
        if (Interface* i = Interface::da_arvore(arvore())) i->marcar_redesenho();
    });
}

void CamadaCanvas::definir_indice(int i) {
    _indice = i;
    _forcar_redesenho = true;
    if (Interface* f = Interface::da_arvore(arvore())) f->marcar_redesenho();
}

void CamadaCanvas::definir_tema(std::shared_ptr<const Tema> t) {
    _tema = std::move(t);
    _forcar_redesenho = true;
    // A new theme can change fonts and margins, hence minimum sizes, so layout is requested here
    // rather than just a redraw.
    if (Interface* i = Interface::da_arvore(arvore())) i->marcar_leiaute();
}

Vetor2 CamadaCanvas::tamanho() const {
    if (const Interface* i = Interface::da_arvore(arvore())) return i->tamanho_tela();
    return Vetor2(1280, 720);
}

}  // namespace motor
