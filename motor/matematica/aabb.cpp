// Aabb: união, transformação e testes de contenção/raio.
#include "motor/matematica/aabb.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace motor {

// Boxes are stored as corner plus size, so the operations that build one work out a minimum and a
// maximum corner and store their difference. The tests compare against fim() and count the border
// as inside, relying on sizes not being negative. An empty point list gives the default box of
// zero size at the origin.
Aabb Aabb::de_pontos(std::span<const Vetor3> pontos) {
    if (pontos.empty()) return {};
    // Seeding with the first point keeps the origin out of the result: x values 2 and 5 give
    // position 2 and size 3.
    Vetor3 a = pontos[0], b = pontos[0];
    for (const Vetor3& p : pontos) {
        a = glm::min(a, p);
        b = glm::max(b, p);
    }
    return Aabb(a, b - a);
}

Vetor3 Aabb::canto(int i) const {
    return Vetor3((i & 1) ? posicao.x + tamanho.x : posicao.x, (i & 2) ? posicao.y + tamanho.y : posicao.y,
                  (i & 4) ? posicao.z + tamanho.z : posicao.z);
}

bool Aabb::contem(const Vetor3& p) const {
    const Vetor3 f = fim();
    return p.x >= posicao.x && p.y >= posicao.y && p.z >= posicao.z && p.x <= f.x && p.y <= f.y && p.z <= f.z;
}

bool Aabb::contem(const Aabb& a) const {
    // Two opposite corners are enough, since the other six mix their coordinates.
    return contem(a.posicao) && contem(a.fim());
}

bool Aabb::intersecta(const Aabb& a) const {
    const Vetor3 f = fim(), g = a.fim();
    return posicao.x <= g.x && a.posicao.x <= f.x && posicao.y <= g.y && a.posicao.y <= f.y &&
           posicao.z <= g.z && a.posicao.z <= f.z;
}

Aabb Aabb::uniao(const Aabb& a) const {
    const Vetor3 mn = glm::min(posicao, a.posicao), mx = glm::max(fim(), a.fim());
    return Aabb(mn, mx - mn);
}

Aabb Aabb::expandido_para(const Vetor3& p) const {
    const Vetor3 mn = glm::min(posicao, p), mx = glm::max(fim(), p);
    return Aabb(mn, mx - mn);
}

Aabb Aabb::transformada(const Transformacao& t) const {
    // Método de Arvo: cada coluna da base contribui com o mínimo/máximo de seus dois extremos.
    Vetor3 mn = t.origem, mx = t.origem;
    const Vetor3 a = posicao, b = fim();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // base[j][i] is column j, row i. A coefficient of -1 over the range 2..5 gives -2 and
            // -5, so min and max must be chosen per term.
            const float e = t.base[j][i] * a[j];
            const float f = t.base[j][i] * b[j];
            mn[i] += std::min(e, f);
            mx[i] += std::max(e, f);
        }
    }
    return Aabb(mn, mx - mn);
}

std::optional<float> Aabb::intersecao_raio(const Vetor3& origem, const Vetor3& direcao) const {
    // Starting at 0 discards whatever lies behind the origin.
    float t0 = 0.0f, t1 = std::numeric_limits<float>::max();
    const Vetor3 f = fim();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them, so it only has to start between
        // them; this also avoids dividing by zero.
        if (std::abs(direcao[i]) < 1e-12f) {
            if (origem[i] < posicao[i] || origem[i] > f[i]) return std::nullopt;
            continue;
        }
        float a = (posicao[i] - origem[i]) / direcao[i];
        float b = (f[i] - origem[i]) / direcao[i];
        // A negative direction meets the far face first. From x = -3 with direction 1, a box over
        // 0..2 gives 3 and 5, so entry is at 3.
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

}  // namespace motor
