// Texto dos widgets sobre motor/texto: medidas e quebra pela Fonte, glifos do atlas em quads.
// Sem fonte (arquivo ausente) tudo mede zero e nada é desenhado.
#include "motor/ui/texto_ui.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/render/textura.hpp"
#include "motor/texto/fonte.hpp"

#include <cmath>

namespace motor {

// Turns text into textured quads for the widgets and answers the size questions asked before
// drawing. Glyph bitmaps live in an atlas; one texture per page mirrors it, and a version kept
// beside each texture tells sincronizar which copies are stale. Drawing shapes a line into glyphs,
// asks the atlas for each bitmap and emits a quad for it, in up to four passes from shadow to
// fill. Glyphs added to a page after its texture was made reach that texture only at the next
// sincronizar.
void AtlasTexto::_copiar(int indice) {
    Imagem& destino = _texturas[size_t(indice)]->imagem_editavel();
    const Imagem& origem = _atlas.pagina(indice);
    // The rectangle has the atlas page's own size and lands at the top, so the white strip that
    // pagina painted below it survives each copy.
    destino.copiar_retangulo(origem, 0, 0, origem.largura(), origem.altura(), 0, 0);
    _texturas[size_t(indice)]->marcar_alterada();
    _versoes[size_t(indice)] = _atlas.versao_pagina(indice);
}

std::shared_ptr<const Textura> AtlasTexto::pagina(int indice) {
    if (indice < 0 || indice >= _atlas.contar_paginas()) return nullptr;
    // Textures are created in index order without gaps, so entry i of _texturas and _versoes is
    // atlas page i. Asking for page 2 first builds 0, 1 and 2.
    while (int(_texturas.size()) <= indice) {
        const int i = int(_texturas.size());
        const int lado = _atlas.lado_pagina();
        // White with zero alpha, so linear filtering at a glyph's edge blends towards white and
        // not towards a dark fringe.
        Imagem img(lado, lado + FAIXA_BRANCA, Pixel{255, 255, 255, 0});
        img.preencher_retangulo(0, lado, lado, FAIXA_BRANCA, Pixel{255, 255, 255, 255});
        auto t = Textura::de_imagem(std::move(img), false);
        t->filtro_linear = true;
        t->repetir = false;
        _texturas.push_back(std::move(t));
        // _copiar indexes both vectors, so both entries must exist before the call; it then
        // replaces this 0 with the page's real version.
        _versoes.push_back(0);
        _copiar(i);
    }
    return _texturas[size_t(indice)];
}

void AtlasTexto::sincronizar() {
    for (size_t i = 0; i < _texturas.size(); ++i)
        if (_atlas.versao_pagina(int(i)) != _versoes[i]) _copiar(int(i));
}

bool AtlasTexto::eh_pagina(const Textura* t) const {
    for (const auto& p : _texturas)
        if (p.get() == t) return t != nullptr;
    return false;
}

Vetor2 AtlasTexto::uv_branco() const {
    const float lado = float(_atlas.lado_pagina());
    // The strip spans the full width, so u may be anywhere; v sits 2 pixels inside it, where
    // filtering cannot pick up glyph rows. With a page side of 1024, v is 1026 / 1028.
    return Vetor2(0.5f, (lado + FAIXA_BRANCA * 0.5f) / (lado + FAIXA_BRANCA));
}

void AtlasTexto::uv_glifo(const GlifoNoAtlas& g, Vetor2& uv0, Vetor2& uv1) const {
    const float l = float(_atlas.lado_pagina()), a = l + FAIXA_BRANCA;
    uv0 = Vetor2(float(g.x) / l, float(g.y) / a);
    uv1 = Vetor2(float(g.x + g.largura) / l, float(g.y + g.altura) / a);
}

size_t proximo_caractere(std::string_view texto, size_t pos) {
    if (pos >= texto.size()) return texto.size();
    const CaractereUtf8 c = decodificar_utf8(texto, pos);
    // At least one byte is consumed even if the decoder reports zero, so loops built on this end;
    // the min keeps the index within the text.
    return std::min(texto.size(), pos + std::max<size_t>(1, c.tamanho));
}

size_t caractere_anterior(std::string_view texto, size_t pos) {
    if (pos == 0) return 0;
    pos = std::min(pos, texto.size());
    // Volta até o começo de uma sequência válida (bytes 10xxxxxx continuam a anterior).
    size_t p = pos - 1;
    while (p > 0 && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80 && pos - p < 4) --p;
    // The sequence found must end exactly at pos; otherwise the bytes are malformed or pos is
    // inside a character, and the step back is one byte. In "aé" (3 bytes), pos 3 gives 1.
    if (proximo_caractere(texto, p) != pos) return pos - 1;
    return p;
}

size_t indice_no_x(const Fonte* f, std::string_view texto, int tamanho, float x) {
    if (x <= 0) return 0;
    float anterior = 0;
    for (size_t p = 0; p < texto.size();) {
        const size_t q = proximo_caractere(texto, p);
        const float w = largura_texto(f, texto.substr(0, q), tamanho);
        // The switch point is the middle of each character. The whole prefix is measured each
        // time, not the character alone. With prefix widths 10 and 16, x = 12 passes 5 but is
        // under 13, so the index before the second character is returned.
        if (x < (anterior + w) * 0.5f) return p;
        anterior = w;
        p = q;
    }
    return texto.size();
}

MetricasTexto metricas_fonte(const Fonte* f, int tamanho) {
    MetricasTexto m;
    if (!f || !f->valida()) return m;
    m.ascendente = f->ascendente(float(tamanho));
    m.descendente = f->descendente(float(tamanho));
    // Rounded up so stacked lines advance by whole pixels: 15.2 becomes 16.
    m.altura_linha = std::ceil(f->altura_linha(float(tamanho)));
    return m;
}

float largura_texto(const Fonte* f, std::string_view texto, int tamanho) {
    if (!f || !f->valida() || texto.empty()) return 0;
    return f->largura_texto(texto, float(tamanho));
}

std::vector<std::string> quebrar_linhas(const Fonte* f, std::string_view texto, int tamanho, float largura) {
    std::vector<std::string> saida;
    if (!f || !f->valida()) {
        // Sem fonte não há medida: só as quebras explícitas.
        size_t ini = 0;
        while (true) {
            // A trailing "\n" yields a final empty line: "a\n" gives "a" and "".
            const size_t fim = texto.find('\n', ini);
            saida.emplace_back(
                texto.substr(ini, fim == std::string_view::npos ? std::string_view::npos : fim - ini));
            if (fim == std::string_view::npos) break;
            ini = fim + 1;
        }
        return saida;
    }
    // A finite width is raised to at least 1, so the font receives 0 only when the width is
    // infinite or NaN.
    const float maxima = std::isfinite(largura) ? std::max(largura, 1.0f) : 0.0f;
    for (LinhaTexto& l : f->quebrar_linhas(texto, float(tamanho), maxima))
        saida.push_back(std::move(l.texto));
    // Callers get at least one line, even for empty text.
    if (saida.empty()) saida.emplace_back();
    return saida;
}

std::string com_reticencias(const Fonte* f, std::string_view texto, int tamanho, float largura) {
    if (largura_texto(f, texto, tamanho) <= largura) return std::string(texto);
    const std::string_view fim = "…";
    // Fronteiras de caractere, para nunca partir uma sequência UTF-8.
    std::vector<size_t> cortes;
    for (size_t p = 0; p < texto.size();) {
        const CaractereUtf8 c = decodificar_utf8(texto, p);
        p += std::max<size_t>(1, c.tamanho);
        cortes.push_back(p);
    }
    size_t lo = 0, hi = cortes.size();
    // If not even one character fits beside it, the ellipsis alone is returned, though it may be
    // wider than largura.
    std::string melhor(fim);
    while (lo < hi) {
        // Binary search over how many characters to keep, lo being the largest count known to fit.
        // Rounding up makes lo = meio always progress. With 5 characters it tries 3; if that fits,
        // 4; if that fails, hi becomes 3 and 3 are kept.
        const size_t meio = (lo + hi + 1) / 2;
        std::string tentativa(texto.substr(0, cortes[meio - 1]));
        while (!tentativa.empty() && tentativa.back() == ' ') tentativa.pop_back();
        tentativa += fim;
        if (largura_texto(f, tentativa, tamanho) <= largura) {
            melhor = std::move(tentativa);
            lo = meio;
        } else {
            hi = meio - 1;
        }
    }
    return melhor;
}

namespace {

void desenhar_glifos(Desenho2D& d, const Fonte& f, const std::vector<GlifoPosicionado>& glifos,
                     const Vetor2& origem, float tamanho, float contorno, const Cor& cor) {
    AtlasTexto* atlas = d.atlas();
    if (!atlas) return;
    float x = origem.x, y = origem.y;
    // A cadeia uma vez por linha: a forma do atlas que recebe a Fonte a monta (e aloca) a cada glifo.
    const auto cadeia = f.cadeia();
    for (const GlifoPosicionado& g : glifos) {
        // g.face is an index into the font chain, checked before use; a glyph without a usable
        // face draws nothing.
        const GlifoNoAtlas* a =
            g.face >= 0 && size_t(g.face) < cadeia.size()
                ? atlas->glifos().glifo(cadeia[size_t(g.face)], f.peso(), g.glifo, tamanho, contorno)
                : nullptr;
        if (a && a->pagina >= 0) {
            // Canto inteiro: o bitmap foi rasterizado na grade de pixels.
            const Vetor2 p(std::round(x + g.desloc_x + a->esquerda), std::round(y + g.desloc_y + a->topo));
            Vetor2 uv0, uv1;
            atlas->uv_glifo(*a, uv0, uv1);
            d.quad_uv(atlas->pagina(a->pagina), Retangulo(p, Vetor2(float(a->largura), float(a->altura))),
                      uv0, uv1, cor, true);
        }
        // The pen moves even when nothing was drawn, and it stays unrounded so errors do not add
        // up: advances of 7.4 place glyphs at 0, 7 and 15.
        x += g.avanco_x;
        y += g.avanco_y;
    }
}

}  // namespace

void desenhar_linha_texto(Desenho2D& d, const Fonte* f, const Vetor2& origem, std::string_view texto,
                          int tamanho, const EstiloTexto& e) {
    if (!f || !f->valida() || texto.empty() || !d.atlas() || d.tudo_recortado()) return;
    const auto glifos = f->moldar(texto, float(tamanho));
    const Vetor2 o = glm::round(origem);
    // A espessura é a faixa inteira do contorno; o traçador do FreeType pede o raio (metade). Com o raio
    // igual à espessura, um contorno 4 em texto de 13 px vira borrões que engolem as letras.
    const float contorno = float(e.contorno) * 0.5f;
    // Passes run back to front: outlined shadow, plain shadow, outline, then fill. The fill must
    // come last or the outline would cover the letters.
    if (e.cor_sombra.a > 0) {
        if (contorno > 0)
            desenhar_glifos(d, *f, glifos, o + e.sombra, float(tamanho), contorno, e.cor_sombra);
        desenhar_glifos(d, *f, glifos, o + e.sombra, float(tamanho), 0, e.cor_sombra);
    }
    if (contorno > 0 && e.cor_contorno.a > 0)
        desenhar_glifos(d, *f, glifos, o, float(tamanho), contorno, e.cor_contorno);
    desenhar_glifos(d, *f, glifos, o, float(tamanho), 0, e.cor);
}

void desenhar_texto_alinhado(Desenho2D& d, const Fonte* f, const Vetor2& origem, std::string_view texto,
                             int tamanho, float largura, Alinhamento alinhamento, const EstiloTexto& e) {
    Vetor2 o = origem;
    if (alinhamento == Alinhamento::CENTRO || alinhamento == Alinhamento::FIM) {
        const float w = largura_texto(f, texto, tamanho);
        // Centring floors to a whole pixel: a 35-wide text in 100 starts at 32, while FIM starts
        // at 65. Text wider than the strip gets a negative shift and begins left of the origin.
        o.x += alinhamento == Alinhamento::CENTRO ? std::floor((largura - w) * 0.5f) : largura - w;
    }
    desenhar_linha_texto(d, f, o, texto, tamanho, e);
}

}  // namespace motor
