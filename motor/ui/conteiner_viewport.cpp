/*
 * Shows a child viewport across a control's area and passes input into that viewport's world. A
 * resize runs the layout, which sets the viewport's resolution from the control's size, and
 * drawing then stretches its texture over the whole rectangle. Input enters through
 * `_entrada_gui`, and `encaminhar` converts it with the ratio between those same two sizes, so a
 * click lands on the pixel shown under it.
 */
#include "motor/ui/conteiner_viewport.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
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
    // The floor of 0.01 keeps a zero or negative `escala` from giving an empty size. With a 333 ×
    // 200 control and `escala` 0.5, the viewport becomes 167 × 100.
    const Vetor2 t = tamanho() * std::max(escala, 0.01f);
    const Vetor2i novo(std::max(1, int(std::lround(t.x))), std::max(1, int(std::lround(t.y))));
    if (novo != v->tamanho()) v->definir_tamanho(novo);
}

Vetor2 ConteinerViewport::para_viewport(Vetor2 local) const {
    const Viewport* v = viewport();
    const Vetor2 t = tamanho();
    // A control without area would divide by zero below, so the point comes back unchanged.
    if (!v || t.x <= 0 || t.y <= 0) return local;
    return local * (Vetor2(v->tamanho()) / t);
}

bool ConteinerViewport::encaminhar(EventoEntrada& e) {
    Viewport* v = viewport();
    Arvore* a = arvore();
    if (!v || !a || !encaminhar_entrada) return false;
    // Subtracting two mapped points leaves the pure scale. A 400-wide control over a 200-pixel
    // viewport gives 0.5, so a movement of 10 becomes 5.
    const Vetor2 fator = para_viewport(Vetor2(1)) - para_viewport(Vetor2(0));
    // Cópia com as posições trocadas: quem despachou o original segue vendo as suas.
    auto despachar = [&](auto copia) {
        // Cleared so the result speaks for this world alone. The original is only ever turned to
        // handled, never back.
        copia.tratado = false;
        const bool t = a->despachar_no_mundo(*v, copia);
        if (t) e.tratado = true;
        return t;
    };
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        EventoBotaoMouse c = *b;
        c.posicao = para_viewport(b->posicao);
        return despachar(c);
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
        EventoMovimentoMouse c = *m;
        c.posicao = para_viewport(m->posicao);
        c.relativo = m->relativo * fator;
        return despachar(c);
    }
    if (auto* t = dynamic_cast<EventoToque*>(&e)) {
        EventoToque c = *t;
        c.posicao = para_viewport(t->posicao);
        return despachar(c);
    }
    if (auto* d = dynamic_cast<EventoArrasto*>(&e)) {
        EventoArrasto c = *d;
        c.posicao = para_viewport(d->posicao);
        c.relativo = d->relativo * fator;
        return despachar(c);
    }
    // Sem posição (teclas, texto, ações): como vieram.
    const bool antes = e.tratado;
    // This branch sends the original, so its earlier mark is set aside and merged back afterwards.
    e.tratado = false;
    const bool t = a->despachar_no_mundo(*v, e);
    e.tratado = antes || t;
    return t;
}

void ConteinerViewport::_entrada_gui(EventoEntrada& e) {
    encaminhar(e);
}

void ConteinerViewport::_desenhar(Desenho2D& d) {
    Viewport* v = viewport();
    if (!v || !v->textura()) return;
    // A saída de cor do viewport tem a primeira linha embaixo (a do GL): v vai de 1 a 0.
    d.quad_uv(v->textura(), Retangulo(Vetor2(0), tamanho()), Vetor2(0, 1), Vetor2(1, 0), BRANCO);
}

}  // namespace motor
