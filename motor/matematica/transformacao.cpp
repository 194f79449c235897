// Transformacao: inversas, giros, escala, olhar e interpolação.
#include "motor/matematica/transformacao.hpp"

#include <cmath>

namespace motor {

// Builds, inverts, decomposes and blends affine transforms held as a base, whose columns are the
// scaled local axes, plus an origin. Methods return new values and leave the object untouched.
// Rotations and scales in the parent's space multiply on the left and move the origin too, while
// the local ones multiply on the right and keep it. Rebuilding a base depends on the sign
// convention of escala(), which rotacao(), olhando_para() and interpolada() share.
Matriz3 base_olhando(const Vetor3& direcao, const Vetor3& cima) {
    const float comp = glm::length(direcao);
    if (comp < 1e-8f) return Matriz3(1.0f);
    const Vetor3 frente = direcao / comp;
    Vetor3 c = glm::length(cima) < 1e-8f ? Vetor3(0, 1, 0) : glm::normalize(cima);
    // Direção paralela ao cima: o produto vetorial some; escolhe outro cima que não seja paralelo.
    if (std::abs(glm::dot(frente, c)) > 0.9999f) {
        // Looking straight up, frente = (0, 1, 0) picks c = (0, 0, -1), giving x = (-1, 0, 0) and
        // y = (0, 0, -1).
        c = std::abs(frente.z) < 0.9f ? Vetor3(0, 0, -1) : Vetor3(1, 0, 0);
    }
    const Vetor3 z = -frente;
    const Vetor3 x = glm::normalize(glm::cross(c, z));
    const Vetor3 y = glm::cross(z, x);
    return Matriz3(x, y, z);
}

Transformacao Transformacao::de_posicao(const Vetor3& pos, const Vetor3& giro_graus, const Vetor3& escala) {
    Matriz3 b = base_de_euler_graus(giro_graus);
    b[0] *= escala.x;
    b[1] *= escala.y;
    b[2] *= escala.z;
    return Transformacao(b, pos);
}

Transformacao Transformacao::de_matriz4(const Matriz4& m) {
    // The bottom row of m is dropped, so a projection does not survive the conversion.
    return Transformacao(Matriz3(m), Vetor3(m[3]));
}

Matriz4 Transformacao::matriz4() const {
    Matriz4 m(base);
    m[3] = Vetor4(origem, 1.0f);
    return m;
}

Transformacao Transformacao::inversa() const {
    const float det = glm::determinant(base);
    // A uniform scale s has determinant s³: 1e-6 still inverts, 1e-7 falls below the limit and
    // only the translation is undone.
    if (std::abs(det) < 1e-20f) return Transformacao(Matriz3(1.0f), -origem);
    const Matriz3 inv = glm::inverse(base);
    // p = base * q + origem solved for q gives inv * p - inv * origem.
    return Transformacao(inv, -(inv * origem));
}

Transformacao Transformacao::inversa_ortonormal() const {
    const Matriz3 t = glm::transpose(base);
    return Transformacao(t, -(t * origem));
}

Vetor3 Transformacao::aplicar_normal(const Vetor3& n) const {
    const float det = glm::determinant(base);
    if (std::abs(det) < 1e-20f) return n;
    // With scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) here, still perpendicular to
    // the stretched surface.
    const Vetor3 r = glm::transpose(glm::inverse(base)) * n;
    const float c = glm::length(r);
    return c > 0 ? r / c : r;
}

Transformacao Transformacao::girada(const Vetor3& eixo, float rad) const {
    const Matriz3 r = glm::mat3_cast(glm::angleAxis(rad, glm::normalize(eixo)));
    return Transformacao(r * base, r * origem);
}

Transformacao Transformacao::girada_local(const Vetor3& eixo, float rad) const {
    const Matriz3 r = glm::mat3_cast(glm::angleAxis(rad, glm::normalize(eixo)));
    return Transformacao(base * r, origem);
}

Transformacao Transformacao::escalada(const Vetor3& s) const {
    Matriz3 e(1.0f);
    e[0][0] = s.x;
    e[1][1] = s.y;
    e[2][2] = s.z;
    // Scaling rows unevenly on a rotated base can leave its columns no longer perpendicular.
    return Transformacao(e * base, e * origem);
}

Transformacao Transformacao::escalada_local(const Vetor3& s) const {
    Matriz3 b = base;
    b[0] *= s.x;
    b[1] *= s.y;
    b[2] *= s.z;
    return Transformacao(b, origem);
}

Transformacao Transformacao::olhando_para(const Vetor3& alvo, const Vetor3& cima) const {
    const Vetor3 e = escala();
    Matriz3 b = base_olhando(alvo - origem, cima);
    b[0] *= e.x;
    b[1] *= e.y;
    b[2] *= e.z;
    return Transformacao(b, origem);
}

Vetor3 Transformacao::escala() const {
    // Sinal do determinante vai para o x, para que um espelhamento sobreviva à decomposição.
    const float s = glm::determinant(base) < 0 ? -1.0f : 1.0f;
    return Vetor3(s * glm::length(base[0]), glm::length(base[1]), glm::length(base[2]));
}

Transformacao Transformacao::ortonormalizada() const {
    Vetor3 x = base[0], y = base[1];
    if (glm::length(x) < 1e-12f || glm::length(y) < 1e-12f) return Transformacao(Matriz3(1.0f), origem);
    x = glm::normalize(x);
    y = y - x * glm::dot(x, y);
    y = glm::length(y) < 1e-12f ? Vetor3(0, 1, 0) : glm::normalize(y);
    Vetor3 z = glm::cross(x, y);
    // Keeps the handedness of the original base, so a mirrored one stays mirrored.
    if (glm::dot(z, base[2]) < 0) z = -z;
    return Transformacao(Matriz3(x, y, z), origem);
}

Quaternio Transformacao::rotacao() const {
    Matriz3 b = base;
    const Vetor3 e = escala();
    // A negative e.x also removes the mirror, which a quaternion cannot hold: diag(2, -3, 4) has
    // scale (-2, 3, 4) and leaves a half turn about z.
    if (e.x != 0) b[0] /= e.x;
    if (e.y != 0) b[1] /= e.y;
    if (e.z != 0) b[2] /= e.z;
    return glm::normalize(glm::quat_cast(b));
}

Transformacao Transformacao::interpolada(const Transformacao& outra, float t) const {
    const Quaternio q = glm::slerp(rotacao(), outra.rotacao(), t);
    // t is not clamped, and a blend between mirrored and unmirrored passes through zero x scale.
    const Vetor3 e = glm::mix(escala(), outra.escala(), t);
    Matriz3 b = glm::mat3_cast(q);
    b[0] *= e.x;
    b[1] *= e.y;
    b[2] *= e.z;
    return Transformacao(b, glm::mix(origem, outra.origem, t));
}

bool Transformacao::quase_igual(const Transformacao& o, float folga) const {
    // The motor:: prefix is needed because this member hides the free functions of the same name.
    return motor::quase_igual(base[0], o.base[0], folga) && motor::quase_igual(base[1], o.base[1], folga) &&
           motor::quase_igual(base[2], o.base[2], folga) && motor::quase_igual(origem, o.origem, folga);
}

}  // namespace motor
