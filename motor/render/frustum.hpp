// Planos e frustum para recorte (caixas contra os seis planos da câmera).
#pragma once

#include <array>

#include "motor/matematica/aabb.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

// n·p + d = 0; o lado positivo (n·p + d > 0) é o de dentro.
struct Plano {
    Vetor3 normal{0, 1, 0};
    float d = 0;
    float distancia(const Vetor3& p) const { return glm::dot(normal, p) + d; }
};

struct Frustum {
    std::array<Plano, 6> planos;  // esquerda, direita, baixo, cima, perto, longe

    // Planos de uma matriz projeção × visão (convenção do GL, z de −1 a 1).
    static Frustum de_matriz(const Matriz4& projecao_visao);
    // Falso só quando a caixa está toda fora de algum plano (teste conservador).
    bool intersecta(const Aabb& caixa) const;
    bool contem(const Vetor3& p) const;
};

}  // namespace motor
