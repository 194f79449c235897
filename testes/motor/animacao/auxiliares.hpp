// Auxiliares dos testes de animação: comparações com folga e clipes de pose constante.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "motor/animacao/clipe.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor::teste {

inline ::testing::AssertionResult Perto(const Vetor3& a, const Vetor3& b, float f = 1e-4f) {
    if (quase_igual(a, b, f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Mesmo giro (q e −q são o mesmo).
inline ::testing::AssertionResult MesmoGiro(const Quaternio& a, const Quaternio& b, float f = 1e-4f) {
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "giros diferentes: (" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") e (" << b.w
           << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

inline Quaternio giro_graus(float graus, const Vetor3& eixo) {
    return glm::angleAxis(radianos(graus), eixo);
}

// Clipe de duração `dur` cujo alvo fica parado na posição (e, opcionalmente, no giro) dados.
inline std::shared_ptr<Clipe> clipe_constante(const std::string& caminho, const Vetor3& pos, double dur = 1.0,
                                              const Quaternio* rot = nullptr) {
    auto c = std::make_shared<Clipe>();
    c->duracao = dur;
    c->adicionar_trilha(caminho, TipoTrilha::POSICAO).chave(0, pos).chave(float(dur), pos);
    if (rot) c->adicionar_trilha(caminho, TipoTrilha::ROTACAO).chave(0, *rot).chave(float(dur), *rot);
    return c;
}

// Clipe em que o alvo anda de `a` a `b` em x durante `dur`.
inline std::shared_ptr<Clipe> clipe_rampa(const std::string& caminho, float a, float b, double dur = 1.0) {
    auto c = std::make_shared<Clipe>();
    c->duracao = dur;
    c->adicionar_trilha(caminho, TipoTrilha::POSICAO)
        .chave(0, Vetor3(a, 0, 0))
        .chave(float(dur), Vetor3(b, 0, 0));
    return c;
}

}  // namespace motor::teste
