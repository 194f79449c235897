#include "motor/ui/conteiner_viewport.hpp"

#include "motor/ui/desenho_2d.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

ConteinerViewport::ConteinerViewport(std::string nome) : Controle(std::move(nome)) {
    definir_filtro_mouse(FiltroMouse::PARAR);
}

Viewport* ConteinerViewport::viewport() const {
    for (No* f : filhos()) {
        if (auto* v = dynamic_cast<Viewport*>(f)) return v;
    }
    return nullptr;
}

void ConteinerViewport::_ao_redimensionar() {
    _organizar_filhos();
}

void ConteinerViewport::_organizar_filhos() {
    Controle::_organizar_filhos();
    Viewport* v = viewport();
    if (!v || !esticar) return;
    const Vetor2 t = tamanho() * std::max(escala, 0.01f);
    const Vetor2i novo(std::max(1, int(std::lround(t.x))), std::max(1, int(std::lround(t.y))));
    if (novo != v->tamanho()) v->definir_tamanho(novo);
}

void ConteinerViewport::_desenhar(Desenho2D& d) {
    Viewport* v = viewport();
    if (!v || !v->textura()) return;
    // A saída de cor do viewport tem a primeira linha embaixo (a do GL): v vai de 1 a 0.
    d.quad_uv(v->textura(), Retangulo(Vetor2(0), tamanho()), Vetor2(0, 1), Vetor2(1, 0), BRANCO);
}

}  // namespace motor
