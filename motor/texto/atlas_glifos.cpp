// Rasterização de glifos e empacotamento em prateleiras: cada página tem faixas horizontais de altura
// fixa, e um glifo vai para a faixa em que sobra menos altura; sem faixa, abre outra; sem espaço na
// página, abre outra página. Um pixel de folga à direita e abaixo de cada glifo evita que a filtragem
// linear puxe o vizinho.
#include "motor/texto/atlas_glifos.hpp"

#include "motor/texto/face_interna.hpp"

#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <functional>

namespace motor {

namespace {

constexpr int FOLGA = 1;
constexpr Pixel FUNDO_PAGINA{255, 255, 255, 0};

// Faixas um pouco mais altas que o glifo que as abre, para caberem os vizinhos do mesmo tamanho.
int altura_prateleira(int h) {
    return (h + 3) / 4 * 4;
}

}  // namespace

size_t AtlasGlifos::HashChave::operator()(const Chave& c) const {
    size_t h = std::hash<const void*>{}(c.face);
    auto juntar = [&h](uint64_t v) {
        h ^= std::hash<uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    juntar(static_cast<uint32_t>(c.peso));
    juntar(c.glifo);
    juntar(static_cast<uint32_t>(c.tamanho_26_6));
    juntar(static_cast<uint32_t>(c.contorno_26_6));
    return h;
}

AtlasGlifos::AtlasGlifos(int lado_pagina) : _lado(std::clamp(lado_pagina, 64, Imagem::LADO_MAXIMO)) {}

void AtlasGlifos::limpar() {
    _glifos.clear();
    _paginas.clear();
    _faces.clear();
    ++_versao;
}

bool AtlasGlifos::_reservar(int largura, int altura, int& pagina, int& x, int& y) {
    const int w = largura + FOLGA, h = altura + FOLGA;
    if (w > _lado || h > _lado) return false;
    // A faixa que desperdiça menos altura, em qualquer página.
    Prateleira* melhor = nullptr;
    int melhor_pagina = -1;
    for (size_t p = 0; p < _paginas.size(); ++p)
        for (Prateleira& pr : _paginas[p].prateleiras)
            if (pr.altura >= h && pr.x_livre + w <= _lado && (!melhor || pr.altura < melhor->altura)) {
                melhor = &pr;
                melhor_pagina = static_cast<int>(p);
            }
    if (!melhor) {
        const int hp = std::min(altura_prateleira(h), _lado);
        for (size_t p = 0; p < _paginas.size() && !melhor; ++p) {
            Pagina& pg = _paginas[p];
            if (pg.y_livre + hp <= _lado) {
                pg.prateleiras.push_back({pg.y_livre, hp, 0});
                pg.y_livre += hp;
                melhor = &pg.prateleiras.back();
                melhor_pagina = static_cast<int>(p);
            }
        }
        if (!melhor) {
            Pagina nova;
            nova.imagem = Imagem(_lado, _lado, FUNDO_PAGINA);
            nova.prateleiras.push_back({0, hp, 0});
            nova.y_livre = hp;
            nova.versao = 1;
            _paginas.push_back(std::move(nova));
            ++_versao;
            melhor = &_paginas.back().prateleiras.back();
            melhor_pagina = static_cast<int>(_paginas.size()) - 1;
        }
    }
    pagina = melhor_pagina;
    x = melhor->x_livre;
    y = melhor->y;
    melhor->x_livre += w;
    return true;
}

const GlifoNoAtlas* AtlasGlifos::glifo(const std::shared_ptr<Face>& face, int peso, uint32_t id,
                                       float tamanho, float contorno) {
    if (!face || !(tamanho > 0) || tamanho > TAMANHO_MAXIMO) return nullptr;
    if (!(contorno > 0)) contorno = 0;
    contorno = std::min(contorno, CONTORNO_MAXIMO);
    const int pe = face->peso_efetivo(peso);
    const Chave chave{face.get(), pe, id, static_cast<int32_t>(std::lround(tamanho * 64.0f)),
                      static_cast<int32_t>(std::lround(contorno * 64.0f))};
    if (auto it = _glifos.find(chave); it != _glifos.end()) return it->second.get();

    Face::Interno& in = face->interno();
    FT_Face ft = in.preparar_ft(pe, chave.tamanho_26_6);
    if (!ft) return nullptr;
    // Dica leve: só ajusta na vertical, então os avanços do HarfBuzz continuam valendo.
    if (FT_Load_Glyph(ft, id, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return nullptr;
    FT_Glyph g = nullptr;
    if (FT_Get_Glyph(ft->glyph, &g) != 0) return nullptr;
    if (chave.contorno_26_6 > 0) {
        FT_Stroker tracador = in.obter_tracador();
        if (!tracador || g->format != FT_GLYPH_FORMAT_OUTLINE) {
            FT_Done_Glyph(g);
            return nullptr;
        }
        FT_Stroker_Set(tracador, chave.contorno_26_6, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // A borda de fora sozinha, preenchida, é o glifo dilatado pelo raio.
        if (FT_Glyph_StrokeBorder(&g, tracador, false, true) != 0) {
            FT_Done_Glyph(g);
            return nullptr;
        }
    }
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(g);
        return nullptr;
    }
    const auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& bm = bg->bitmap;
    auto info = std::make_unique<GlifoNoAtlas>();
    info->esquerda = static_cast<float>(bg->left);
    info->topo = -static_cast<float>(bg->top);
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0) {
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
            FT_Done_Glyph(g);
            return nullptr;
        }
        int p = 0, x = 0, y = 0;
        if (!_reservar(w, h, p, x, y)) {
            FT_Done_Glyph(g);
            return nullptr;
        }
        Pagina& pg = _paginas[p];
        const int passo = std::abs(bm.pitch);
        for (int r = 0; r < h; ++r) {
            // Passo negativo: as linhas estão de baixo para cima na memória.
            const unsigned char* linha =
                bm.buffer + static_cast<ptrdiff_t>(bm.pitch >= 0 ? r : h - 1 - r) * passo;
            uint8_t* d = pg.imagem.dados() + (static_cast<size_t>(y + r) * _lado + x) * 4;
            for (int c = 0; c < w; ++c) d[c * 4 + 3] = linha[c];
        }
        ++pg.versao;
        ++_versao;
        info->pagina = p;
        info->x = x;
        info->y = y;
        info->largura = w;
        info->altura = h;
        const float lado = static_cast<float>(_lado);
        info->u0 = x / lado;
        info->v0 = y / lado;
        info->u1 = (x + w) / lado;
        info->v1 = (y + h) / lado;
    }
    FT_Done_Glyph(g);
    if (std::find(_faces.begin(), _faces.end(), face) == _faces.end()) _faces.push_back(face);
    return _glifos.emplace(chave, std::move(info)).first->second.get();
}

const GlifoNoAtlas* AtlasGlifos::glifo(const Fonte& fonte, const GlifoPosicionado& g, float tamanho,
                                       float contorno) {
    const auto cadeia = fonte.cadeia();
    if (g.face < 0 || static_cast<size_t>(g.face) >= cadeia.size()) return nullptr;
    return glifo(cadeia[g.face], fonte.peso(), g.glifo, tamanho, contorno);
}

}  // namespace motor
