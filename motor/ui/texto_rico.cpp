// TextoRico: trechos viram pedaços (palavras e espaços) medidos na fonte do trecho e postos em linhas.
#include "motor/ui/texto_rico.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Lays out runs of text with their own colour and slant in wrapped lines, and handles scrolling,
// selection and copying. All runs are also joined in _simples, and pieces and selection ends are
// byte offsets into that string. _leiaute builds the lines and caches them; height, hit testing
// and drawing all read that result. Changes to the content raise _versao, which makes the cached
// layout stale. A jump to the end stays pending until layout or drawing can measure the new text.
TextoRico::TextoRico(std::string nome) : Controle(std::move(nome)) {
    definir_recortar_conteudo(true);
}

void TextoRico::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("TextoRico");
    Controle::tipos_tema(s);
}

void TextoRico::adicionar_texto(std::string texto, std::optional<Cor> cor, bool italico) {
    if (texto.empty()) return;
    Trecho t;
    // Taken before the text is appended, so it is the run's offset in _simples: after adding "abc"
    // and then "de" the runs start at 0 and 3.
    t.inicio = _simples.size();
    _simples += texto;
    t.texto = std::move(texto);
    t.cor = cor;
    t.italico = italico;
    _trechos.push_back(std::move(t));
    ++_versao;
    // Only marked here, because the new maximum is known once the text has been laid out.
    if (_seguir) _ir_para_fim = true;
    atualizar_tamanho_minimo();
}

void TextoRico::limpar() {
    _trechos.clear();
    _simples.clear();
    // The old offsets would point past the end of the emptied string, and substr throws when its
    // start is beyond the size.
    _sel_a = _sel_b = 0;
    _rolagem = 0;
    ++_versao;
    atualizar_tamanho_minimo();
}

void TextoRico::definir_selecionavel(bool sim) {
    _selecionavel = sim;
    definir_modo_foco(sim ? ModoFoco::CLIQUE : ModoFoco::NENHUM);
    // Without this a highlight would remain that the user could no longer change.
    if (!sim) _sel_a = _sel_b = 0;
    pedir_redesenho();
}

void TextoRico::definir_ajustar_conteudo(bool sim) {
    _ajustar = sim;
    atualizar_tamanho_minimo();
}

std::string TextoRico::texto_selecionado() const {
    // Dragging backwards leaves _sel_b below _sel_a. Ends of 9 and 4 give a = 4 and b = 9, five
    // bytes, with the upper end excluded.
    const size_t a = std::min(_sel_a, _sel_b), b = std::max(_sel_a, _sel_b);
    return _simples.substr(a, b - a);
}

// Returns true only when text was handed to the clipboard function; an empty selection, no
// interface or an unset function gives false.
bool TextoRico::copiar() {
    const std::string s = texto_selecionado();
    if (s.empty()) return false;
    if (Interface* i = interface(); i && i->escrever_area_transferencia) {
        i->escrever_area_transferencia(s);
        return true;
    }
    return false;
}

Retangulo TextoRico::_area() const {
    Retangulo r(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) r = e->area_conteudo(r);
    return r;
}

// Runs are cut into words and groups of spaces, measured, and placed from left to right until a
// word does not fit. The returned reference points to the cache, which is overwritten in place
// when the layout is rebuilt.
const TextoRico::Leiaute& TextoRico::_leiaute() const {
    const auto normal = fonte_tema("fonte_normal");
    const auto italica = fonte_tema("fonte_italica");
    const int tn = tamanho_fonte_tema("tamanho_fonte_normal");
    const int ti = tamanho_fonte_tema("tamanho_fonte_italica");
    float largura = _area().tamanho.x;
    // Before the control has a width, the custom minimum width is used, never less than 1.
    if (largura <= 0) largura = std::max(1.0f, tamanho_minimo_personalizado().x);
    if (_cache.largura == largura && _cache.versao == _versao && _cache.fonte == normal.get()) return _cache;
    _cache = Leiaute{};
    _cache.largura = largura;
    _cache.versao = _versao;
    _cache.fonte = normal.get();
    const float espaco = float(constante_tema("espaco_linhas", 0));

    auto fonte_de = [&](const Trecho& t) { return t.italico ? italica.get() : normal.get(); };
    auto tam_de = [&](const Trecho& t) { return t.italico ? ti : tn; };
    std::vector<Linha>& linhas = _cache.linhas;
    linhas.emplace_back();
    float x = 0;
    bool quebrada = false;
    // Finishes the last line in the list, so it has to run before the next line is appended. The
    // line's position depends on the previous line, which is already closed by then.
    auto fechar = [&] {
        Linha& l = linhas.back();
        float asc = 0, alt = 0;
        for (const Pedaco& p : l.pedacos) {
            const Trecho& t = _trechos[p.trecho];
            const MetricasTexto m = metricas_fonte(fonte_de(t), tam_de(t));
            // The largest ascent becomes the shared baseline, so fonts of different sizes on one
            // line stand on the same level.
            asc = std::max(asc, m.ascendente);
            alt = std::max(alt, m.altura_linha);
        }
        // A line without pieces, such as a blank one, takes the height of the normal font instead
        // of collapsing.
        if (alt == 0) {
            const MetricasTexto m = metricas_fonte(normal.get(), tn);
            asc = m.ascendente;
            alt = m.altura_linha;
        }
        l.altura = alt;
        l.base = std::round(asc);
        const float y =
            linhas.size() > 1 ? linhas[linhas.size() - 2].y + linhas[linhas.size() - 2].altura + espaco : 0;
        l.y = y;
    };
    for (size_t ti_ = 0; ti_ < _trechos.size(); ++ti_) {
        const Trecho& t = _trechos[ti_];
        const Fonte* f = fonte_de(t);
        const int tam = tam_de(t);
        const std::string_view s = t.texto;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                // The line break belongs to no piece; its byte is merely skipped, which _indice_em
                // allows for by adding 1.
                fechar();
                linhas.emplace_back();
                x = 0;
                // A new paragraph starts here, so its leading spaces are kept.
                quebrada = false;
                ++i;
                continue;
            }
            // Um pedaço: espaços seguidos ou uma palavra.
            const bool espacos = s[i] == ' ';
            // A piece also ends where its run ends, so a word spread over two runs becomes two
            // pieces and may wrap between them.
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == espacos) ++j;
            std::string_view peca = s.substr(i, j - i);
            float w = largura_texto(f, peca, tam);
            // Only words wrap; spaces may run past the right edge. Requiring x > 0 avoids leaving
            // a blank line before a word that is too wide for any line.
            if (!espacos && x > 0 && x + w > largura) {
                fechar();
                linhas.emplace_back();
                x = 0;
                quebrada = true;
            }
            // Palavra maior que a linha inteira: parte onde couber.
            while (!espacos && w > largura && peca.size() > 1) {
                size_t corte = indice_no_x(f, peca, tam, largura - x);
                // At least one whole character is taken, so the loop moves on even when the width
                // is smaller than a single glyph.
                if (corte == 0) corte = proximo_caractere(peca, 0);
                const float wc = largura_texto(f, peca.substr(0, corte), tam);
                linhas.back().pedacos.push_back(Pedaco{t.inicio + i, t.inicio + i + corte, x, wc, ti_});
                fechar();
                linhas.emplace_back();
                x = 0;
                quebrada = true;
                // The rest of the word is measured again from the new start, and the loop goes on
                // until it fits or one byte is left.
                i += corte;
                peca = s.substr(i, j - i);
                w = largura_texto(f, peca, tam);
            }
            // Espaços no começo de uma linha quebrada somem (os do começo de um parágrafo ficam).
            if (!(espacos && x == 0 && quebrada)) {
                // Adding t.inicio turns run offsets into offsets in _simples: bytes 0 to 2 of a
                // run starting at 3 are stored as 3 to 5. Spaces dropped at a wrap get no piece
                // but stay in the string, so they are still copied.
                linhas.back().pedacos.push_back(Pedaco{t.inicio + i, t.inicio + j, x, w, ti_});
                x += w;
            }
            i = j;
        }
    }
    // The loop closes lines only at breaks, so the last one still needs its height and position
    // before the total is taken.
    fechar();
    _cache.altura = linhas.back().y + linhas.back().altura;
    return _cache;
}

float TextoRico::altura_conteudo() const {
    // An empty layout would still hold one blank line, so no text is answered separately as zero
    // height.
    return _trechos.empty() ? 0.0f : _leiaute().altura;
}

int TextoRico::contar_linhas_visuais() const {
    return _trechos.empty() ? 0 : int(_leiaute().linhas.size());
}

float TextoRico::rolagem_maxima() const {
    return std::max(0.0f, altura_conteudo() - _area().tamanho.y);
}

void TextoRico::definir_rolagem(float y) {
    const float n = std::clamp(std::round(y), 0.0f, rolagem_maxima());
    if (n == _rolagem) return;
    _rolagem = n;
    // The offset is applied while drawing and the lines do not change, so a redraw is enough.
    pedir_redesenho();
}

void TextoRico::_organizar_filhos() {
    Controle::_organizar_filhos();
    if (_ir_para_fim) {
        _rolagem = rolagem_maxima();
        _ir_para_fim = false;
    }
    // The range may have shrunk with the text or grown smaller with a taller area, so the offset
    // is limited again after any jump.
    _rolagem = std::clamp(_rolagem, 0.0f, rolagem_maxima());
}

void TextoRico::_ao_redimensionar() {
    // A new width changes the wrapping and with it the height that the control asks for.
    if (_ajustar) atualizar_tamanho_minimo();
}

Vetor2 TextoRico::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    // Width is never requested for the text, which wraps to whatever it is given.
    if (_ajustar) t.y = altura_conteudo();
    if (auto e = estilo_tema("normal")) t += e->tamanho_minimo();
    return t;
}

size_t TextoRico::_indice_em(const Vetor2& local) const {
    const Retangulo a = _area();
    // Moves the point into content coordinates: with the area at y = 5 and an offset of 100, a
    // local y of 30 becomes 125.
    const Vetor2 p = local - a.posicao + Vetor2(0, _rolagem);
    const Leiaute& l = _leiaute();
    if (l.linhas.empty()) return 0;
    // Points below the text fall to the last line. The loop tests only the bottom edges, so a
    // point in the gap between two lines goes to the lower one.
    const Linha* linha = &l.linhas.back();
    for (const Linha& ln : l.linhas)
        if (p.y < ln.y + ln.altura) {
            linha = &ln;
            break;
        }
    if (p.y < 0) linha = &l.linhas.front();
    if (linha->pedacos.empty()) {
        // Linha vazia: o índice logo depois da quebra anterior.
        for (auto it = l.linhas.begin(); it != l.linhas.end(); ++it)
            if (&*it == linha) {
                // The reverse iterator starts at the line before the empty one. For "ab", a blank
                // line and "cd", the blank line gets 2 + 1 = 3, just past the first break; min
                // keeps the result inside the string.
                for (auto jt = std::make_reverse_iterator(it); jt != l.linhas.rend(); ++jt)
                    if (!jt->pedacos.empty()) return std::min(_simples.size(), jt->pedacos.back().fim + 1);
                return 0;
            }
        return 0;
    }
    for (const Pedaco& pd : linha->pedacos) {
        // The first piece whose right edge lies beyond the point is the one hit; a point to the
        // right of them all gets the end of the line.
        if (p.x < pd.x + pd.largura) {
            const Trecho& t = _trechos[pd.trecho];
            const auto f = t.italico ? fonte_tema("fonte_italica") : fonte_tema("fonte_normal");
            const int tam = t.italico ? tamanho_fonte_tema("tamanho_fonte_italica")
                                      : tamanho_fonte_tema("tamanho_fonte_normal");
            const std::string_view s = std::string_view(_simples).substr(pd.inicio, pd.fim - pd.inicio);
            return pd.inicio + indice_no_x(f.get(), s, tam, p.x - pd.x);
        }
    }
    return linha->pedacos.back().fim;
}

void TextoRico::_entrada_gui(EventoEntrada& e) {
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        if (b->pressionado && (b->botao == BotaoMouse::RODA_CIMA || b->botao == BotaoMouse::RODA_BAIXO)) {
            // Text that fits leaves the wheel event unaccepted.
            if (rolagem_maxima() <= 0) return;
            aceitar(e);
            definir_rolagem(_rolagem +
                            (b->botao == BotaoMouse::RODA_CIMA ? -40.0f : 40.0f) * std::max(b->fator, 0.1f));
            return;
        }
        if (!_selecionavel || b->botao != BotaoMouse::ESQUERDO) return;
        aceitar(e);
        if (b->pressionado) {
            // Both ends start together, which is an empty selection; movement then shifts only
            // _sel_b and the anchor stays.
            _sel_a = _sel_b = _indice_em(b->posicao);
            _arrastando = true;
        } else {
            _arrastando = false;
        }
        pedir_redesenho();
        return;
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e); m && _arrastando) {
        aceitar(e);
        _sel_b = _indice_em(m->posicao);
        pedir_redesenho();
        return;
    }
    if (auto* t = dynamic_cast<EventoTecla*>(&e); t && t->pressionado && _selecionavel && tem_foco()) {
        if ((t->modificadores & MOD_CTRL) && t->fisica == Tecla::C) {
            aceitar(e);
            copiar();
        } else if ((t->modificadores & MOD_CTRL) && t->fisica == Tecla::A) {
            aceitar(e);
            _sel_a = 0;
            // The size is a valid end because the upper end is excluded.
            _sel_b = _simples.size();
            pedir_redesenho();
        }
    }
}

void TextoRico::_desenhar(Desenho2D& d) {
    const Retangulo area_total(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) e->desenhar(d, area_total);
    if (tem_foco())
        if (auto f = estilo_tema("foco")) f->desenhar(d, area_total);
    if (_trechos.empty()) return;
    const Retangulo a = _area();
    // The rolagem_maxima calls below go through _leiaute again, but with the same key, so nothing
    // is rebuilt and this reference stays good.
    const Leiaute& l = _leiaute();
    // A jump still pending is settled here, so the first frame with new text already shows its
    // end.
    if (_ir_para_fim) {
        _rolagem = rolagem_maxima();
        _ir_para_fim = false;
    }
    _rolagem = std::clamp(_rolagem, 0.0f, rolagem_maxima());
    const auto normal = fonte_tema("fonte_normal");
    const auto italica = fonte_tema("fonte_italica");
    const int tn = tamanho_fonte_tema("tamanho_fonte_normal");
    const int ti = tamanho_fonte_tema("tamanho_fonte_italica");
    const Cor padrao = cor_tema("cor_fonte_padrao", cor_tema("cor_fonte", BRANCO));
    const Cor cor_sel = cor_tema("cor_selecao", Cor(0.8f, 0.65f, 0.3f, 0.35f));
    const size_t sa = std::min(_sel_a, _sel_b), sb = std::max(_sel_a, _sel_b);
    // Paired with retirar_recorte after the loop. The early exits inside the loop are all
    // continue, so the pair stays balanced; a return there would leave the clip in place.
    d.empurrar_recorte(a);
    for (const Linha& ln : l.linhas) {
        const float y = a.posicao.y + ln.y - _rolagem;
        // Lines wholly outside the area are skipped; those partly visible are drawn and cut by the
        // clip.
        if (y + ln.altura < a.posicao.y || y > a.fim().y) continue;
        for (const Pedaco& p : ln.pedacos) {
            const Trecho& t = _trechos[p.trecho];
            const Fonte* f = t.italico ? italica.get() : normal.get();
            const int tam = t.italico ? ti : tn;
            const std::string_view s = std::string_view(_simples).substr(p.inicio, p.fim - p.inicio);
            // Both ranges exclude their end, so touching ones do not overlap. Selection 2 to 7
            // over a piece from 4 to 9 gives x0 = 0 and x1 = 3 within the piece.
            if (sb > sa && sb > p.inicio && sa < p.fim) {
                const size_t x0 = std::max(sa, p.inicio) - p.inicio, x1 = std::min(sb, p.fim) - p.inicio;
                // Measuring the prefixes in the piece's own font puts the highlight at the edges
                // of the characters.
                const float px0 = largura_texto(f, s.substr(0, x0), tam),
                            px1 = largura_texto(f, s.substr(0, x1), tam);
                d.retangulo(Retangulo(a.posicao.x + p.x + px0, y, px1 - px0, ln.altura), cor_sel);
            }
            // Comes after the highlight, so selected spaces are still marked although they have no
            // text to draw.
            if (s.find_first_not_of(' ') == std::string_view::npos) continue;
            EstiloTexto est;
            est.cor = t.cor ? *t.cor : padrao;
            desenhar_linha_texto(d, f, Vetor2(a.posicao.x + p.x, y + ln.base), s, tam, est);
        }
    }
    d.retirar_recorte();
    if (rolagem_maxima() > 0) {
        // An area of 100 over 400 of content gives a handle of 25, never under 16. Halfway through
        // the range it sits at (100 - 25) * 0.5 = 37.5.
        const float h = std::max(16.0f, a.tamanho.y * a.tamanho.y / std::max(1.0f, l.altura));
        const float yb = a.posicao.y + (a.tamanho.y - h) * (_rolagem / rolagem_maxima());
        d.retangulo(Retangulo(a.fim().x - 3, yb, 3, h), Cor(1, 1, 1, 0.25f));
    }
}

}  // namespace motor
