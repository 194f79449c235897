// Frustum: extração dos planos (Gribb-Hartmann) e teste de caixas pelo vértice positivo.
#include "motor/render/frustum.hpp"

namespace motor {

Frustum Frustum::de_matriz(const Matriz4& m) {
    // Linhas da matriz (glm guarda por colunas).
    auto linha = [&m](int i) { return Vetor4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vetor4 l0 = linha(0), l1 = linha(1), l2 = linha(2), l3 = linha(3);
    const Vetor4 p[6] = {l3 + l0, l3 - l0, l3 + l1, l3 - l1, l3 + l2, l3 - l2};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        const float c = glm::length(Vetor3(p[i]));
        f.planos[size_t(i)] = Plano{Vetor3(p[i]) / c, p[i].w / c};
    }
    return f;
}

bool Frustum::intersecta(const Aabb& a) const {
    const Vetor3 mn = a.posicao, mx = a.fim();
    for (const Plano& pl : planos) {
        // Canto mais para dentro do plano: se nem ele está dentro, a caixa toda está fora.
        const Vetor3 v(pl.normal.x >= 0 ? mx.x : mn.x, pl.normal.y >= 0 ? mx.y : mn.y,
                       pl.normal.z >= 0 ? mx.z : mn.z);
        if (pl.distancia(v) < 0) return false;
    }
    return true;
}

bool Frustum::contem(const Vetor3& p) const {
    for (const Plano& pl : planos)
        if (pl.distancia(p) < 0) return false;
    return true;
}

}  // namespace motor
