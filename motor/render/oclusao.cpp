// Oclusão: rasterização conservadora de faces de caixas e teste de caixas contra o buffer.
#include "motor/render/oclusao.hpp"

#include <algorithm>
#include <bit>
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
      _niveis(size_t(std::min(NIVEIS, int(std::bit_width(unsigned(_l))) - 1)),
              std::vector<float>(size_t(_l * _a), LONGE)) {}

void BufferOclusao::comecar(const Matriz4& vp, float perto) {
    _vp = vp;
    _perto = std::max(perto, 1e-4f);
    std::fill(_prof.begin(), _prof.end(), LONGE);
    _vazio = true;
    _niveis_prontos = 0;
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
    // Já escondido pelos de antes (todo pixel do retângulo dele tem algo mais perto que o canto mais perto):
    // nenhuma face escreveria nada.
    if (!_vazio) {
        Vetor2 mn = tela[0], mx = tela[0];
        float perto = w[0];
        for (int i = 1; i < 8; ++i)
            mn = glm::min(mn, tela[i]), mx = glm::max(mx, tela[i]), perto = std::min(perto, w[i]);
        const int x0 = std::max(0, int(std::floor(mn.x))), x1 = std::min(_l - 1, int(std::ceil(mx.x)) - 1);
        const int y0 = std::max(0, int(std::floor(mn.y))), y1 = std::min(_a - 1, int(std::ceil(mx.y)) - 1);
        if (x0 <= x1 && y0 <= y1 && _tudo_mais_perto(x0, x1, y0, y1, perto)) return;
    }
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
    // Os pixels que ela pode cobrir já têm algo mais perto: nada a escrever.
    if (_tudo_mais_perto(x0, x1 - 1, y0, y1 - 1, prof)) return;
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
    // Algum pixel coberto: ou ele recebe esta profundidade, ou já tinha uma menor (o buffer já não está
    // vazio).
    bool cobriu = false;
    for (int y = y0; y < y1; ++y) {
        const int de = std::max(_esq[size_t(y)], _esq[size_t(y + 1)]);
        const int ate = std::min(_dir[size_t(y)], _dir[size_t(y + 1)]);
        float* d = &_prof[size_t(y * _l)];
        cobriu |= de < ate;
        for (int x = de; x < ate; ++x) d[x] = prof < d[x] ? prof : d[x];
    }
    if (cobriu) _vazio = false, _niveis_prontos = 0;
}

void BufferOclusao::_fazer_niveis(int ate) const {
    // Nível k: o máximo de 2^k pixels seguidos da linha a partir de x (o nível 0 é o próprio buffer).
    for (int k = _niveis_prontos + 1; k <= ate; ++k) {
        const float* antes = k == 1 ? _prof.data() : _niveis[size_t(k - 2)].data();
        float* nivel = _niveis[size_t(k - 1)].data();
        const int meio = 1 << (k - 1), n = _l - (1 << k) + 1;
        for (int y = 0; y < _a; ++y) {
            const float* a = antes + size_t(y * _l);
            float* d = nivel + size_t(y * _l);
            for (int x = 0; x < n; ++x) d[x] = std::max(a[x], a[x + meio]);
        }
    }
    _niveis_prontos = std::max(_niveis_prontos, ate);
}

bool BufferOclusao::_tudo_mais_perto(int x0, int x1, int y0, int y1, float perto) const {
    for (int y = y0; y <= y1; ++y) {
        const float* linha = &_prof[size_t(y * _l)];
        for (int x = x0; x <= x1; ++x)
            if (!(linha[x] < perto)) return false;
    }
    return true;
}

bool BufferOclusao::oculta(const Aabb& caixa) const {
    if (_vazio) return false;
    // Os oito cantos com as contas de _vp * (p, 1) na mesma ordem, (m₀x + m₁y) + (m₂z + m₃), as parcelas de
    // cada eixo feitas uma vez, quatro cantos por vez (o resultado é o mesmo, bit a bit).
    const Vetor3 mn = caixa.posicao, mx = caixa.posicao + caixa.tamanho;
    const Vetor4 px[2] = {_vp[0] * mn.x, _vp[0] * mx.x}, py[2] = {_vp[1] * mn.y, _vp[1] * mx.y};
    const Vetor4 pz[2] = {_vp[2] * mn.z + _vp[3], _vp[2] * mx.z + _vp[3]};
    using V4 = float __attribute__((vector_size(16)));
    auto cantos_x = [&](int j) { return V4{px[0][j], px[1][j], px[0][j], px[1][j]}; };
    auto cantos_y = [&](int j) { return V4{py[0][j], py[0][j], py[1][j], py[1][j]}; };
    const V4 xx = cantos_x(0), xy = cantos_x(1), xw = cantos_x(3);
    const V4 yx = cantos_y(0), yy = cantos_y(1), yw = cantos_y(3);
    V4 tmn = V4{} + LONGE, tmx = V4{} - LONGE, umn = tmn, umx = tmx, perto4 = tmn;
    for (int k = 0; k < 2; ++k) {
        const V4 cx = (xx + yx) + pz[k].x, cy = (xy + yy) + pz[k].y, cw = (xw + yw) + pz[k].w;
        const auto ok = cw >= _perto;
        if (!(ok[0] && ok[1] && ok[2] && ok[3])) return false;
        const V4 tx = (cx / cw * 0.5f + 0.5f) * float(_l), ty = (cy / cw * 0.5f + 0.5f) * float(_a);
        tmn = tx < tmn ? tx : tmn, tmx = tx > tmx ? tx : tmx;
        umn = ty < umn ? ty : umn, umx = ty > umx ? ty : umx;
        perto4 = cw < perto4 ? cw : perto4;
    }
    auto menor = [](V4 v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); };
    auto maior = [](V4 v) { return std::max(std::max(v[0], v[1]), std::max(v[2], v[3])); };
    const Vetor2 tmn2(menor(tmn), menor(umn)), tmx2(maior(tmx), maior(umx));
    const float perto = menor(perto4);
    // Todo pixel da tela que o retângulo toca (fora da tela nada é visto: o frustum cuida disso).
    const int x0 = std::max(0, int(std::floor(tmn2.x))),
              x1 = std::min(_l - 1, std::max(int(std::floor(tmn2.x)), int(std::ceil(tmx2.x)) - 1));
    const int y0 = std::max(0, int(std::floor(tmn2.y))),
              y1 = std::min(_a - 1, std::max(int(std::floor(tmn2.y)), int(std::ceil(tmx2.y)) - 1));
    if (x0 > x1 || y0 > y1) return false;
    // Cada linha do retângulo pelo máximo de trechos de 2^k pixels que a cobrem (o mesmo que ler cada pixel:
    // o máximo está mais perto que a caixa se e só se todos estão); até 2^NIVEIS pixels por trecho.
    const int n = x1 - x0 + 1;
    const int k = std::min(NIVEIS, int(std::bit_width(unsigned(n))) - 1);
    if (k > _niveis_prontos) _fazer_niveis(k);
    const float* nivel = k == 0 ? _prof.data() : _niveis[size_t(k - 1)].data();
    const int passo = 1 << k, x_fim = x1 - passo + 1;
    for (int y = y0; y <= y1; ++y) {
        const float* linha = nivel + size_t(y * _l);
        for (int x = x0; x < x_fim; x += passo)
            if (!(linha[x] < perto)) return false;
        if (!(linha[x_fim] < perto)) return false;
    }
    return true;
}

}  // namespace motor
