// Transformacao e Euler: ordem de composição do giro, inversa, produto e olhar com cima degenerado.
#include "motor/matematica/transformacao.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace motor {
namespace {

::testing::AssertionResult Perto(const Vetor3& a, const Vetor3& b, float f = 1e-4f) {
    if (quase_igual(a, b, f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// A regra y × x × z quer dizer: guinada primeiro, depois arfagem em torno do x já girado, depois
// rolagem em torno do z já girado. Conferimos com eixos fáceis de ver.
TEST(Euler, OrdemGuinadaArfagemRolagem) {
    // Guinada 90°: +z vai para +x.
    EXPECT_TRUE(Perto(base_de_euler_graus({0, 90, 0}) * Vetor3(0, 0, 1), {1, 0, 0}));
    // Guinada 90° e arfagem 90°: a arfagem gira em torno do x já girado (que é -z do mundo),
    // então o +y local vai para... Ry(90)·Rx(90)·(0,1,0) = Ry(90)·(0,0,1) = (1,0,0).
    EXPECT_TRUE(Perto(base_de_euler_graus({90, 90, 0}) * Vetor3(0, 1, 0), {1, 0, 0}));
    // Na ordem inversa (x antes de y) o mesmo par daria outro resultado: prova que a ordem importa.
    const Matriz3 xy = base_de_euler(Vetor3(radianos(90), radianos(90), 0), OrdemEuler::XYZ);
    EXPECT_TRUE(Perto(xy * Vetor3(0, 1, 0), {0, 0, 1}));
    // Rolagem por último, em torno do z já girado: Ry(90)·Rz(90)·(1,0,0) = Ry(90)·(0,1,0) = (0,1,0).
    EXPECT_TRUE(Perto(base_de_euler_graus({0, 90, 90}) * Vetor3(1, 0, 0), {0, 1, 0}));
    // A regra é a ordem YXZ explícita.
    const Vetor3 g(30, -50, 70);
    const Matriz3 a = base_de_euler_graus(g);
    const Matriz3 b = giro_y(radianos(g.y)) * giro_x(radianos(g.x)) * giro_z(radianos(g.z));
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(Perto(a[c], b[c]));
}

TEST(Euler, BaseParaAngulosEmTodasAsOrdens) {
    std::mt19937 ger(7039);
    std::uniform_real_distribution<float> ang(-170, 170), meio(-80, 80);
    const OrdemEuler ordens[] = {OrdemEuler::XYZ, OrdemEuler::XZY, OrdemEuler::YXZ,
                                 OrdemEuler::YZX, OrdemEuler::ZXY, OrdemEuler::ZYX};
    for (OrdemEuler o : ordens) {
        for (int i = 0; i < 50; ++i) {
            const Vetor3 g(ang(ger), ang(ger), ang(ger));
            const Matriz3 m = base_de_euler(Vetor3(radianos(g.x), radianos(g.y), radianos(g.z)), o);
            const Vetor3 volta = euler_graus_de_base(m, o);
            const Matriz3 m2 =
                base_de_euler(Vetor3(radianos(volta.x), radianos(volta.y), radianos(volta.z)), o);
            for (int c = 0; c < 3; ++c) ASSERT_TRUE(Perto(m[c], m2[c], 2e-4f)) << int(o) << " caso " << i;
        }
    }
    // Travamento: arfagem de 90° ainda reconstrói a mesma base.
    const Matriz3 trava = base_de_euler_graus({90, 40, 10});
    const Vetor3 v = euler_graus_de_base(trava);
    const Matriz3 trava2 = base_de_euler_graus(v);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(Perto(trava[c], trava2[c], 1e-3f));
}

TEST(Transformacao, ProdutoEInversa) {
    const Transformacao a = Transformacao::de_posicao({1, 2, 3}, {10, 20, 30}, {2, 1, 0.5f});
    const Transformacao b = Transformacao::de_posicao({-4, 0, 1}, {0, 45, 0});
    const Vetor3 p(0.3f, -1.2f, 5);
    // a * b aplica b primeiro.
    EXPECT_TRUE(Perto((a * b).aplicar(p), a.aplicar(b.aplicar(p))));
    // Inversa geral desfaz escala não uniforme.
    EXPECT_TRUE(Perto(a.inversa().aplicar(a.aplicar(p)), p));
    EXPECT_TRUE((a * a.inversa()).quase_igual(Transformacao(), 1e-5f));
    EXPECT_TRUE(Perto(b.inversa_ortonormal().aplicar(b.aplicar(p)), p));
    // Vetores ignoram a origem.
    EXPECT_TRUE(Perto(Transformacao(Vetor3(5, 5, 5)).aplicar_vetor({1, 0, 0}), {1, 0, 0}));
}

TEST(Transformacao, AuxiliaresNoPaiENoLocal) {
    const Transformacao t = Transformacao(Vetor3(1, 0, 0)).girada_local({0, 1, 0}, radianos(90));
    // Girada local: a origem fica; girada no pai: a origem gira junto.
    EXPECT_TRUE(Perto(t.origem, {1, 0, 0}));
    EXPECT_TRUE(Perto(Transformacao(Vetor3(1, 0, 0)).girada({0, 1, 0}, radianos(90)).origem, {0, 0, -1}));
    // Translação local anda nos eixos girados.
    EXPECT_TRUE(Perto(t.transladada_local({0, 0, 1}).origem, {2, 0, 0}));
    EXPECT_TRUE(Perto(t.transladada({0, 0, 1}).origem, {1, 0, 1}));
    // Escala no pai escala a origem; local não.
    EXPECT_TRUE(Perto(t.escalada({2, 2, 2}).origem, {2, 0, 0}));
    EXPECT_TRUE(Perto(t.escalada_local({2, 3, 4}).escala(), {2, 3, 4}));
    // Decomposição: rotação e escala de volta.
    const Transformacao d = Transformacao::de_posicao({0, 0, 0}, {0, 30, 0}, {2, 3, 4});
    EXPECT_TRUE(Perto(d.escala(), {2, 3, 4}));
    EXPECT_TRUE(
        Perto(d.ortonormalizada().aplicar({0, 0, 1}), base_de_euler_graus({0, 30, 0}) * Vetor3(0, 0, 1)));
}

TEST(Transformacao, OlharComCimaParaleloTrocaDeCima) {
    // Caso comum: -z local aponta para o alvo, +y para cima.
    const Matriz3 b = base_olhando({1, 0, 0});
    EXPECT_TRUE(Perto(-b[2], {1, 0, 0}));
    EXPECT_TRUE(Perto(b[1], {0, 1, 0}));
    // Direção paralela ao cima (para baixo e para cima): ainda dá uma base ortonormal finita.
    for (const Vetor3 dir : {Vetor3(0, -1, 0), Vetor3(0, 3, 0), Vetor3(0, 0, 1)}) {
        const Vetor3 cima = dir.z != 0 ? Vetor3(0, 0, 1) : Vetor3(0, 1, 0);
        const Matriz3 m = base_olhando(dir, cima);
        EXPECT_TRUE(Perto(-m[2], glm::normalize(dir)));
        EXPECT_NEAR(glm::determinant(m), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(m[0], m[1]), 0.0f, 1e-5f);
        EXPECT_FALSE(std::isnan(m[0].x));
    }
    // Direção nula: identidade.
    EXPECT_TRUE(Perto(base_olhando({0, 0, 0})[0], {1, 0, 0}));
    // olhando_para mantém a escala e a origem.
    const Transformacao t = Transformacao::de_posicao({0, 5, 0}, {}, {2, 2, 2}).olhando_para({0, 0, 0});
    EXPECT_TRUE(Perto(t.origem, {0, 5, 0}));
    EXPECT_TRUE(Perto(glm::normalize(-t.base[2]), {0, -1, 0}));
    EXPECT_TRUE(Perto(t.escala(), {2, 2, 2}));
}

TEST(Transformacao, InterpolarMeioCaminho) {
    const Transformacao a = Transformacao::de_posicao({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    const Transformacao b = Transformacao::de_posicao({2, 0, 0}, {0, 90, 0}, {3, 3, 3});
    const Transformacao m = a.interpolada(b, 0.5f);
    EXPECT_TRUE(Perto(m.origem, {1, 0, 0}));
    EXPECT_TRUE(Perto(m.escala(), {2, 2, 2}));
    EXPECT_TRUE(
        Perto(glm::normalize(m.aplicar_vetor({0, 0, 1})), base_de_euler_graus({0, 45, 0}) * Vetor3(0, 0, 1)));
}

}  // namespace
}  // namespace motor
