// Oclusão: rasterização conservadora de faces de caixas e teste de caixas contra o buffer.
#include "motor/render/oclusao.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace motor {

namespace {

constexpr float LONGE = std::numeric_limits<float>::infinity();

// Faces da caixa pelos cantos (bit 0 = x no fim, bit 1 = y, bit 2 = z), em volta.
constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

float cruzado(const Vetor2& a, const Vetor2& b, const Vetor2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

BufferOclusao::BufferOclusao(int largura, int altura)
    : _l(std::max(1, largura)),
      _a(std::max(1, altura)),
      _prof(size_t(_l * _a), LONGE),
      _dentro(size_t((_l + 1) * (_a + 1)), 0) {}

void BufferOclusao::comecar(const Matriz4& vp, float perto) {
    _vp = vp;
    _perto = std::max(perto, 1e-4f);
    std::fill(_prof.begin(), _prof.end(), LONGE);
    _vazio = true;
}

bool BufferOclusao::_projetar(const Vetor3& p, Vetor2& tela, float& w) const {
    const Vetor4 c = _vp * Vetor4(p, 1.0f);
    w = c.w;
    if (!(w >= _perto)) return false;
    tela = Vetor2((c.x / w * 0.5f + 0.5f) * float(_l), (c.y / w * 0.5f + 0.5f) * float(_a));
    return true;
}

void BufferOclusao::desenhar_caixa(const Transformacao& g, const Vetor3& tamanho) {
    const Aabb local = Aabb::de_centro(Vetor3(0), tamanho * 0.5f);
    Vetor2 tela[8];
    float w[8];
    for (int i = 0; i < 8; ++i)
        if (!_projetar(g.aplicar(local.canto(i)), tela[i], w[i])) return;  // cruza o plano perto
    for (const auto& f : FACES) {
        const Vetor2 v[4] = {tela[f[0]], tela[f[1]], tela[f[2]], tela[f[3]]};
        _face(v, std::max(std::max(w[f[0]], w[f[1]]), std::max(w[f[2]], w[f[3]])));
    }
}

void BufferOclusao::_face(const Vetor2 (&v)[4], float prof) {
    // De lado (área quase nula) não cobre nada.
    const float area = cruzado(v[0], v[1], v[2]) + cruzado(v[0], v[2], v[3]);
    if (std::abs(area) < 1e-3f) return;
    const float sinal = area > 0 ? 1.0f : -1.0f;
    Vetor2 mn = v[0], mx = v[0];
    for (const Vetor2& p : v) mn = glm::min(mn, p), mx = glm::max(mx, p);
    // Cantos da grade (inteiros) dentro da caixa da face.
    const int x0 = std::max(0, int(std::ceil(mn.x))), x1 = std::min(_l, int(std::floor(mx.x)));
    const int y0 = std::max(0, int(std::ceil(mn.y))), y1 = std::min(_a, int(std::floor(mx.y)));
    if (x1 - x0 < 1 || y1 - y0 < 1) return;
    const int lg = _l + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vetor2 p{float(x), float(y)};
            bool dentro = true;
            for (int k = 0; k < 4 && dentro; ++k) dentro = sinal * cruzado(v[k], v[(k + 1) % 4], p) >= 0;
            _dentro[size_t(y * lg + x)] = dentro;
        }
    // Pixel coberto = os quatro cantos dentro.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!_dentro[size_t(y * lg + x)] || !_dentro[size_t(y * lg + x + 1)] ||
                !_dentro[size_t((y + 1) * lg + x)] || !_dentro[size_t((y + 1) * lg + x + 1)])
                continue;
            float& d = _prof[size_t(y * _l + x)];
            if (prof < d) d = prof, _vazio = false;
        }
}

bool BufferOclusao::oculta(const Aabb& caixa) const {
    if (_vazio) return false;
    Vetor2 mn(LONGE), mx(-LONGE);
    float perto = LONGE;
    for (int i = 0; i < 8; ++i) {
        Vetor2 t;
        float w;
        if (!_projetar(caixa.canto(i), t, w)) return false;
        mn = glm::min(mn, t), mx = glm::max(mx, t);
        perto = std::min(perto, w);
    }
    // Todo pixel da tela que o retângulo toca (fora da tela nada é visto: o frustum cuida disso).
    const int x0 = std::max(0, int(std::floor(mn.x))),
              x1 = std::min(_l - 1, std::max(int(std::floor(mn.x)), int(std::ceil(mx.x)) - 1));
    const int y0 = std::max(0, int(std::floor(mn.y))),
              y1 = std::min(_a - 1, std::max(int(std::floor(mn.y)), int(std::ceil(mx.y)) - 1));
    if (x0 > x1 || y0 > y1) return false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!(_prof[size_t(y * _l + x)] < perto)) return false;
    return true;
}

}  // namespace motor
