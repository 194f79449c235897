// Nomes do projeto para os tipos do glm (vetores, quatérnios, matrizes) e constantes de ângulo.
// Depende só do glm; todo o motor fala nestes nomes, nunca em glm:: direto nas interfaces.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace motor {

using Vetor2 = glm::vec2;
using Vetor3 = glm::vec3;
using Vetor4 = glm::vec4;
using Vetor2i = glm::ivec2;
using Vetor3i = glm::ivec3;
using Quaternio = glm::quat;
using Matriz3 = glm::mat3;
using Matriz4 = glm::mat4;

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float TAU = 2.0f * PI;

inline constexpr float radianos(float graus) {
    return graus * (PI / 180.0f);
}
inline constexpr float graus(float radianos) {
    return radianos * (180.0f / PI);
}

// Comparação com folga, para testes e para decisões geométricas (paralelismo, degenerados).
inline bool quase_igual(float a, float b, float folga = 1e-5f) {
    return (a > b ? a - b : b - a) <= folga;
}
bool quase_igual(const Vetor3& a, const Vetor3& b, float folga = 1e-5f);

}  // namespace motor
