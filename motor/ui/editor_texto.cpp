// EditorTexto: linhas visuais a partir das linhas lógicas (quebradas pela Fonte), navegação por
// linha mantendo o x, edição como no CampoTexto, com Enter inserindo uma quebra.
#include "motor/ui/editor_texto.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

EditorTexto::EditorTexto(std::string nome) : Controle(std::move(nome)) {
    definir_modo_foco(ModoFoco::TODOS);
    definir_recortar_conteudo(true);
}

void EditorTexto::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("EditorTexto");
    Controle::tipos_tema(s);
}

// The old cursor is fitted to the new text and the selection dropped: cursor 10 with "abc" becomes
// 3. texto_mudou is not emitted here, only by edits that go through _mudou.
void EditorTexto::definir_texto(std::string t) {
    _e.texto = std::move(t);
    _e.colocar(_e.cursor);
    pedir_redesenho();
}

void EditorTexto::definir_placeholder(std::string t) {
    _placeholder = std::move(t);
    pedir_redesenho();
}

void EditorTexto::definir_quebra(bool sim) {
    _quebra = sim;
    pedir_redesenho();
}

// Redraws because the background style, the focus frame and the caret all depend on this flag.
void EditorTexto::definir_editavel(bool sim) {
    _editavel = sim;
    pedir_redesenho();
}

void EditorTexto::definir_cursor(size_t pos) {
    _e.colocar(pos);
    _seguir_cursor();
    pedir_redesenho();
}

std::string EditorTexto::texto_selecionado() const {
    return std::string(_e.selecionado());
}

void EditorTexto::selecionar_tudo() {
    _e.selecionar_tudo();
    pedir_redesenho();
}

// Text area in local coordinates. The margins come from the "normal" style even when
// "somente_leitura" is drawn, so the text keeps its place when the editor becomes read-only.
Retangulo EditorTexto::_area() const {
    Retangulo r(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) r = e->area_conteudo(r);
    return r;
}

// Splits the text at '\n', then wraps each paragraph to the current width. Nothing is cached: each
// call measures again, so the result fits the text and size of that moment only. Empty text gives
// one row {0, 0}, and "a\n" gives {0, 1} and {2, 2}, so the cursor has a row to stand on after a
// final line break.
std::vector<EditorTexto::LinhaVisual> EditorTexto::_linhas() const {
    std::vector<LinhaVisual> v;
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const float largura = _area().tamanho.x;
    size_t ini = 0;
    while (true) {
        size_t fim = _e.texto.find('\n', ini);
        const bool ultima = fim == std::string::npos;
        if (ultima) fim = _e.texto.size();
        const std::string_view par = std::string_view(_e.texto).substr(ini, fim - ini);
        // An empty paragraph skips the wrapping and gets its own empty row below. The same path
        // serves when there is no valid font or hardly any width, with one row per paragraph.
        if (_quebra && fonte && fonte->valida() && largura > 1 && !par.empty()) {
            for (const LinhaTexto& l : fonte->quebrar_linhas(par, float(tam), largura))
                v.push_back({ini + l.inicio, ini + l.fim});
        } else {
            v.push_back({ini, fim});
        }
        if (ultima) break;
        ini = fim + 1;
    }
    return v;
}

std::vector<std::string> EditorTexto::linhas_visuais() const {
    std::vector<std::string> s;
    for (const LinhaVisual& l : _linhas()) s.push_back(_e.texto.substr(l.inicio, l.fim - l.inicio));
    return s;
}

// Finds the row that shows the cursor. With rows {0, 5} and {5, 9}, cursor 5 belongs to the
// second. With {0, 4} and {6, 9}, cursor 5 lies in the gap between them and goes to the first.
size_t EditorTexto::_linha_do_cursor(const std::vector<LinhaVisual>& ls) const {
    for (size_t i = 0; i < ls.size(); ++i) {
        // O cursor no fim de uma linha quebrada pertence à seguinte, exceto no fim do texto.
        const bool proxima_comeca_aqui = i + 1 < ls.size() && ls[i + 1].inicio == _e.cursor;
        if (_e.cursor >= ls[i].inicio && _e.cursor <= ls[i].fim && !proxima_comeca_aqui) return i;
        if (_e.cursor < ls[i].inicio) return i > 0 ? i - 1 : 0;
    }
    return ls.empty() ? 0 : ls.size() - 1;
}

size_t EditorTexto::_indice_em(const Vetor2& local) const {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const float alt =
        metricas_fonte(fonte.get(), tam).altura_linha + float(constante_tema("espaco_linhas", 0));
    const Retangulo a = _area();
    const auto ls = _linhas();
    // With rows 20 high, a scroll of 40 and a point 10 below the top, the row is floor(50 / 20) =
    // 2. Clamping sends points above or below the text to the first or last row, which matters
    // while dragging outside. The lower limit on the height avoids dividing by zero.
    const int i = std::clamp(int(std::floor((local.y - a.posicao.y + _rolagem) / std::max(1.0f, alt))), 0,
                             int(ls.size()) - 1);
    const LinhaVisual& l = ls[size_t(i)];
    return l.inicio + indice_no_x(fonte.get(), std::string_view(_e.texto).substr(l.inicio, l.fim - l.inicio),
                                  tam, local.x - a.posicao.x);
}

// Scrolls just far enough to show the whole cursor row. With rows 20 high and an area of 100, row
// 7 spans 140 to 160, so a scroll of 0 becomes 60. The last clamp also pulls the scroll back when
// the text has become shorter. It must run after the cursor has moved.
void EditorTexto::_seguir_cursor() {
    const auto fonte = fonte_tema();
    const float alt = metricas_fonte(fonte.get(), tamanho_fonte_tema()).altura_linha +
                      float(constante_tema("espaco_linhas", 0));
    const auto ls = _linhas();
    const float y = float(_linha_do_cursor(ls)) * alt;
    const float h = _area().tamanho.y;
    if (y < _rolagem) _rolagem = y;
    if (y + alt > _rolagem + h) _rolagem = y + alt - h;
    _rolagem = std::clamp(_rolagem, 0.0f, std::max(0.0f, float(ls.size()) * alt - h));
}

// Filter for typed, pasted and Enter input. Control bytes other than '\n' and '\t' are dropped, so
// "\r\n" becomes "\n". The unsigned cast keeps UTF-8 bytes from 0x80 up, which would be negative
// where char is signed.
void EditorTexto::_inserir(std::string_view t) {
    std::string limpo;
    for (char c : t)
        if (c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 0x20) limpo += c;
    _e.inserir(limpo);
}

// Run after an edit. The scroll is brought up to date before the signal, so listeners that read
// rolagem() see the new value.
void EditorTexto::_mudou() {
    _seguir_cursor();
    pedir_redesenho();
    texto_mudou.emitir(_e.texto);
}

// Mouse events come first and need no focus, while text and keys are ignored without it. An event
// that returns without aceitar stays unaccepted, which is how the wheel, Esc, Tab and unknown Ctrl
// shortcuts are left to others.
void EditorTexto::_entrada_gui(EventoEntrada& e) {
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        if (b->pressionado && (b->botao == BotaoMouse::RODA_CIMA || b->botao == BotaoMouse::RODA_BAIXO)) {
            const auto fonte = fonte_tema();
            const float alt = metricas_fonte(fonte.get(), tamanho_fonte_tema()).altura_linha;
            const float maximo = std::max(0.0f, float(_linhas().size()) * alt - _area().tamanho.y);
            // When all the rows fit there is nothing to scroll, and the event is not accepted.
            if (maximo <= 0) return;
            aceitar(e);
            // Three rows per notch: with rows 20 high, scrolling up from 30 gives 30 - 60, clamped
            // to 0.
            _rolagem =
                std::clamp(_rolagem + (b->botao == BotaoMouse::RODA_CIMA ? -3 : 3) * alt, 0.0f, maximo);
            pedir_redesenho();
            return;
        }
        if (b->botao != BotaoMouse::ESQUERDO) return;
        aceitar(e);
        if (b->pressionado) {
            _e.cursor = _indice_em(b->posicao);
            // With Shift the anchor stays, so the click extends the selection from where it began.
            if (!(b->modificadores & MOD_SHIFT)) _e.ancora = _e.cursor;
            _arrastando = true;
        } else {
            _arrastando = false;
        }
        pedir_redesenho();
        return;
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e); m && _arrastando) {
        aceitar(e);
        // Only the cursor follows the pointer. The anchor set on the press stays put, and the span
        // between them is the selection. Following the cursor scrolls the text when the pointer
        // leaves the area.
        _e.cursor = _indice_em(m->posicao);
        _seguir_cursor();
        pedir_redesenho();
        return;
    }
    if (!tem_foco()) return;
    if (auto* tx = dynamic_cast<EventoTexto*>(&e)) {
        // Accepted even when read-only, so typed text is consumed here without changing anything.
        aceitar(e);
        if (!_editavel) return;
        _inserir(tx->texto);
        _mudou();
        return;
    }
    auto* t = dynamic_cast<EventoTecla*>(&e);
    if (!t) return;
    const bool ctrl = (t->modificadores & MOD_CTRL) != 0, shift = (t->modificadores & MOD_SHIFT) != 0;
    if (!t->pressionado) {
        if (!ctrl && t->fisica != Tecla::ESC && t->fisica != Tecla::TAB) aceitar(e);
        return;
    }
    // Moves the cursor, and the anchor too unless Shift is held. The position is stored as given,
    // without fronteira, so callers must pass a character boundary.
    auto mover = [&](size_t p) {
        _e.cursor = p;
        if (!shift) _e.ancora = p;
        _seguir_cursor();
        pedir_redesenho();
    };
    // Rows and cursor row are taken once, before any change, and the lambdas below rely on them.
    // They no longer describe the text after an edit, which is why _mudou works out its own.
    const auto ls = _linhas();
    const size_t li = _linha_do_cursor(ls);
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    auto x_do_cursor = [&] {
        return largura_texto(
            fonte.get(), std::string_view(_e.texto).substr(ls[li].inicio, _e.cursor - ls[li].inicio), tam);
    };
    auto ir_para_linha = [&](size_t alvo) {
        // Measured before mover changes the cursor. The target is found by pixel position, not by
        // byte count, so the cursor stays visually aligned when characters differ in width or in
        // number of bytes.
        const float x = x_do_cursor();
        const LinhaVisual& l = ls[alvo];
        mover(l.inicio + indice_no_x(fonte.get(),
                                     std::string_view(_e.texto).substr(l.inicio, l.fim - l.inicio), tam, x));
    };
    switch (t->fisica) {
        case Tecla::ESC:
        case Tecla::TAB:
            return;  // ficam para a navegação e para quem está acima
        case Tecla::SETA_ESQUERDA:
            aceitar(e);
            mover(caractere_anterior(_e.texto, _e.cursor));
            return;
        case Tecla::SETA_DIREITA:
            aceitar(e);
            mover(proximo_caractere(_e.texto, _e.cursor));
            return;
        case Tecla::SETA_CIMA:
            aceitar(e);
            // On the first row, Up goes to the start of the text; on the last row, Down goes to
            // its end.
            if (li > 0)
                ir_para_linha(li - 1);
            else
                mover(0);
            return;
        case Tecla::SETA_BAIXO:
            aceitar(e);
            if (li + 1 < ls.size())
                ir_para_linha(li + 1);
            else
                mover(_e.texto.size());
            return;
        case Tecla::HOME:
            aceitar(e);
            mover(ls[li].inicio);
            return;
        case Tecla::END:
            aceitar(e);
            mover(ls[li].fim);
            return;
        case Tecla::ENTER:
        case Tecla::KP_ENTER:
            aceitar(e);
            if (_editavel) {
                _inserir("\n");
                _mudou();
            }
            return;
        default:
            break;
    }
    // Reached only by keys that the switch leaves alone. Pasted text goes through _inserir and so
    // gets the same filtering as typed text. Copying is allowed even when read-only.
    const EfeitoEdicao efeito = tecla_de_edicao(_e, t->fisica, ctrl, _editavel, true, interface(),
                                                [this](std::string_view colado) { _inserir(colado); });
    if (efeito != EfeitoEdicao::nenhum) {
        aceitar(e);
        pedir_redesenho();
        if (efeito == EfeitoEdicao::texto_mudou) _mudou();
        return;
    }
    // Other Ctrl combinations, such as Ctrl+S, remain unaccepted for shortcuts elsewhere.
    if (ctrl) return;
    // Com o foco aqui, teclas que digitam são do editor.
    aceitar(e);
}

// One text row plus the style's margins. The text itself asks for no width, since it can wrap or
// be clipped.
Vetor2 EditorTexto::_tamanho_minimo_proprio() const {
    const auto fonte = fonte_tema();
    Vetor2 t(0, metricas_fonte(fonte.get(), tamanho_fonte_tema()).altura_linha);
    if (auto e = estilo_tema("normal")) t += e->tamanho_minimo();
    return t;
}

void EditorTexto::_desenhar(Desenho2D& d) {
    const Retangulo total(Vetor2(0), tamanho());
    auto base = estilo_tema(_editavel ? "normal" : "somente_leitura");
    if (!base) base = estilo_tema("normal");
    if (base) base->desenhar(d, total);
    if (tem_foco() && _editavel)
        if (auto f = estilo_tema("foco")) f->desenhar(d, total);
    const Retangulo a = _area();
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const float alt = m.altura_linha + float(constante_tema("espaco_linhas", 0));
    // Paired with retirar_recorte at the end; a return added between the two would leave the clip
    // in place.
    d.empurrar_recorte(a);
    EstiloTexto est;
    if (_e.texto.empty()) {
        est.cor = cor_tema("cor_placeholder", Cor(1, 1, 1, 0.5f));
        float y = a.posicao.y;
        // The placeholder ignores the scroll. Without wrapping, the huge width leaves only its own
        // line breaks. Empty text still has one row below, so the caret is drawn over the
        // placeholder.
        for (const std::string& l :
             quebrar_linhas(fonte.get(), _placeholder, tam, _quebra ? a.tamanho.x : 1e9f)) {
            desenhar_linha_texto(d, fonte.get(), Vetor2(a.posicao.x, y + std::round(m.ascendente)), l, tam,
                                 est);
            y += alt;
        }
    }
    est.cor = cor_tema("cor_fonte", BRANCO);
    const auto ls = _linhas();
    const size_t sa = std::min(_e.ancora, _e.cursor), sb = std::max(_e.ancora, _e.cursor);
    const size_t lc = _linha_do_cursor(ls);
    for (size_t i = 0; i < ls.size(); ++i) {
        const float y = a.posicao.y + float(i) * alt - _rolagem;
        // Rows fully outside the area are skipped; partly visible ones are drawn and cut by the
        // clip.
        if (y + alt < a.posicao.y || y > a.fim().y) continue;
        const std::string_view s = std::string_view(_e.texto).substr(ls[i].inicio, ls[i].fim - ls[i].inicio);
        // The highlight goes under the text and the caret over it. In "ab\n\ncd" with 1 to 5
        // selected, the empty middle row has no width of its own and gets the 4-pixel minimum, so
        // the selection shows no gap there.
        if (sb > sa && sb > ls[i].inicio && sa <= ls[i].fim && tem_foco()) {
            const size_t x0 = std::max(sa, ls[i].inicio) - ls[i].inicio,
                         x1 = std::min(sb, ls[i].fim) - ls[i].inicio;
            const float p0 = largura_texto(fonte.get(), s.substr(0, x0), tam),
                        p1 = largura_texto(fonte.get(), s.substr(0, x1), tam);
            d.retangulo(Retangulo(a.posicao.x + p0, y, std::max(p1 - p0, 4.0f), m.altura_linha),
                        cor_tema("cor_selecao", Cor(0.5f, 0.5f, 1, 0.35f)));
        }
        desenhar_linha_texto(d, fonte.get(), Vetor2(a.posicao.x, y + std::round(m.ascendente)), s, tam, est);
        if (i == lc && tem_foco() && _editavel) {
            const float xc = std::round(
                a.posicao.x + largura_texto(fonte.get(), s.substr(0, _e.cursor - ls[i].inicio), tam));
            d.retangulo(Retangulo(xc, y, 2, m.altura_linha), cor_tema("cor_cursor", BRANCO));
        }
    }
    d.retirar_recorte();
}

}  // namespace motor
