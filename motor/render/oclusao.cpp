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
      _esq(size_t(_a + 1), 0),
      _dir(size_t(_a + 1), 0),
      _lb((_l + BLOCO - 1) / BLOCO),
      _max_bloco(size_t(_lb * ((_a + BLOCO - 1) / BLOCO)), LONGE) {}

void BufferOclusao::comecar(const Matriz4& vp, float perto) {
    _vp = vp;
    _perto = std::max(perto, 1e-4f);
    std::fill(_prof.begin(), _prof.end(), LONGE);
    _vazio = true;
    _blocos_sujos = true;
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
    // Um canto p está dentro quando sinal · cruzado(vₖ, vₖ₊₁, p) ≥ 0 nas quatro arestas. Numa linha de cantos
    // cada teste é monótono em x (cada conta é monótona, também em ponto flutuante): os cantos dentro são um
    // intervalo. O limite de cada aresta parte da conta exata e é acertado com o próprio teste.
    struct Aresta {
        float ax, ay, ex, ey;
        int lado;  // +1: dentro até um x; −1: dentro a partir de um x; 0: o mesmo na linha toda
    };
    Aresta ar[4];
    for (int k = 0; k < 4; ++k) {
        const Vetor2 &a = v[k], &b = v[(k + 1) % 4];
        ar[k] = {a.x, a.y, b.x - a.x, b.y - a.y, 0};
        const float s = sinal * ar[k].ey;
        ar[k].lado = s > 0 ? 1 : (s < 0 ? -1 : 0);
    }
    for (int y = y0; y <= y1; ++y) {
        int esq = x0, dir = x1;
        for (int k = 0; k < 4 && esq <= dir; ++k) {
            const Aresta& e = ar[k];
            const float t = e.ex * (float(y) - e.ay);
            auto dentro = [&](int x) { return sinal * (t - e.ey * (float(x) - e.ax)) >= 0; };
            if (e.lado == 0) {
                if (!dentro(esq)) dir = esq - 1;
                continue;
            }
            // Onde a aresta cruza a linha, preso ao intervalo.
            const float cruza = e.ax + t / e.ey;
            int x = !(cruza > float(esq)) ? esq : (!(cruza < float(dir)) ? dir : int(std::floor(cruza)));
            if (e.lado > 0) {
                // O último dentro.
                while (x + 1 <= dir && dentro(x + 1)) ++x;
                while (x >= esq && !dentro(x)) --x;
                dir = x;
            } else {
                // O primeiro dentro.
                while (x - 1 >= esq && dentro(x - 1)) --x;
                while (x <= dir && !dentro(x)) ++x;
                esq = x;
            }
        }
        _esq[size_t(y)] = esq, _dir[size_t(y)] = dir;
    }
    // Pixel coberto = os quatro cantos dentro: x e x + 1 nos intervalos das duas linhas de cantos.
    bool escreveu = false;
    for (int y = y0; y < y1; ++y) {
        const int de = std::max(_esq[size_t(y)], _esq[size_t(y + 1)]);
        const int ate = std::min(_dir[size_t(y)], _dir[size_t(y + 1)]);
        float* d = &_prof[size_t(y * _l)];
        for (int x = de; x < ate; ++x) {
            const bool perto = prof < d[x];
            d[x] = perto ? prof : d[x];
            escreveu |= perto;
        }
    }
    if (escreveu) _vazio = false, _blocos_sujos = true;
}

void BufferOclusao::_refazer_blocos() const {
    const int ab = (_a + BLOCO - 1) / BLOCO;
    for (int by = 0; by < ab; ++by)
        for (int bx = 0; bx < _lb; ++bx) {
            const int x0 = bx * BLOCO, x1 = std::min(_l, x0 + BLOCO);
            float m = -LONGE;
            for (int y = by * BLOCO; y < std::min(_a, by * BLOCO + BLOCO); ++y) {
                const float* linha = &_prof[size_t(y * _l)];
                for (int x = x0; x < x1; ++x) m = std::max(m, linha[x]);
            }
            _max_bloco[size_t(by * _lb + bx)] = m;
        }
    _blocos_sujos = false;
}

bool BufferOclusao::oculta(const Aabb& caixa) const {
    if (_vazio) return false;
    // Os oito cantos com as contas de _vp * (p, 1) na mesma ordem, (m₀x + m₁y) + (m₂z + m₃), as parcelas de
    // cada eixo feitas uma vez (o resultado é o mesmo, bit a bit).
    const Vetor3 mn = caixa.posicao, mx = caixa.posicao + caixa.tamanho;
    const Vetor4 px[2] = {_vp[0] * mn.x, _vp[0] * mx.x}, py[2] = {_vp[1] * mn.y, _vp[1] * mx.y};
    const Vetor4 pz[2] = {_vp[2] * mn.z + _vp[3], _vp[2] * mx.z + _vp[3]};
    Vetor2 tmn(LONGE), tmx(-LONGE);
    float perto = LONGE;
    for (int i = 0; i < 8; ++i) {
        const Vetor4 c = (px[i & 1] + py[(i >> 1) & 1]) + pz[i >> 2];
        const float w = c.w;
        if (!(w >= _perto)) return false;
        const Vetor2 t((c.x / w * 0.5f + 0.5f) * float(_l), (c.y / w * 0.5f + 0.5f) * float(_a));
        tmn = glm::min(tmn, t), tmx = glm::max(tmx, t);
        perto = std::min(perto, w);
    }
    // Todo pixel da tela que o retângulo toca (fora da tela nada é visto: o frustum cuida disso).
    const int x0 = std::max(0, int(std::floor(tmn.x))),
              x1 = std::min(_l - 1, std::max(int(std::floor(tmn.x)), int(std::ceil(tmx.x)) - 1));
    const int y0 = std::max(0, int(std::floor(tmn.y))),
              y1 = std::min(_a - 1, std::max(int(std::floor(tmn.y)), int(std::ceil(tmx.y)) - 1));
    if (x0 > x1 || y0 > y1) return false;
    // Por blocos: o máximo do bloco mais perto que a caixa vale por todos os pixels dele; senão, um a um.
    if (_blocos_sujos) _refazer_blocos();
    for (int by = y0 / BLOCO; by <= y1 / BLOCO; ++by)
        for (int bx = x0 / BLOCO; bx <= x1 / BLOCO; ++bx) {
            if (_max_bloco[size_t(by * _lb + bx)] < perto) continue;
            const int ya = std::max(y0, by * BLOCO), yb = std::min(y1, by * BLOCO + BLOCO - 1);
            const int xa = std::max(x0, bx * BLOCO), xb = std::min(x1, bx * BLOCO + BLOCO - 1);
            for (int y = ya; y <= yb; ++y) {
                const float* linha = &_prof[size_t(y * _l)];
                for (int x = xa; x <= xb; ++x)
                    if (!(linha[x] < perto)) return false;
            }
        }
    return true;
}

}  // namespace motor
