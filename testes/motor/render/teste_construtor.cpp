// ConstrutorSuperficie: normais planas pela ordem, cores por vértice, várias superfícies, anexar.
#include "motor/render/construtor_superficie.hpp"

#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

TEST(ConstrutorSuperficie, NormaisPlanasSeguemAOrdem) {
    ConstrutorSuperficie c;
    c.comecar();
    c.definir_suavizacao(false);
    // Um quadrado no chão (anti-horário visto de cima) e um triângulo na parede, ordem invertida.
    const Vetor3 q0(0, 0, 0), q1(0, 0, 1), q2(1, 0, 1), q3(1, 0, 0);
    const Cor cores[4] = {Cor(1, 0, 0), Cor(0, 1, 0), Cor(0, 0, 1), Cor(1, 1, 0)};
    const Vetor3 q[4] = {q0, q1, q2, q3};
    for (int t : {0, 1, 2, 0, 2, 3}) {
        c.definir_cor(cores[t]);
        c.adicionar_vertice(q[t]);
    }
    c.adicionar_triangulo({0, 0, 0}, {0, 1, 0}, {1, 0, 0});  // vista de +z é horária: normal -z
    c.gerar_normais();
    const auto m = c.confirmar();
    ASSERT_EQ(m->contar_superficies(), 1u);
    const ArraysSuperficie& a = m->arrays(0);
    ASSERT_EQ(a.posicoes.size(), 9u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(quase_igual(a.normais[size_t(i)], {0, 1, 0})) << i;
    for (int i = 6; i < 9; ++i) EXPECT_TRUE(quase_igual(a.normais[size_t(i)], {0, 0, -1})) << i;
    EXPECT_EQ(a.cores[4], cores[2]);
    EXPECT_TRUE(a.uvs.empty());
    EXPECT_EQ(m->material(0), nullptr);
    // Depois de confirmar, o construtor está vazio.
    EXPECT_EQ(c.contar_vertices(), 0u);
}

TEST(ConstrutorSuperficie, SuaveMediaPorPosicao) {
    ConstrutorSuperficie c;
    c.comecar();
    // Dois triângulos que dobram na aresta x = 0: um no chão, outro na parede (vértices repetidos).
    c.adicionar_triangulo({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    c.adicionar_triangulo({0, 0, 0}, {0, 1, 0}, {0, 0, 1});
    c.gerar_normais();
    const auto& a = c.arrays();
    // O vértice compartilhado (0,0,0) fica entre +y e +x.
    EXPECT_TRUE(quase_igual(a.normais[0], glm::normalize(Vetor3(1, 1, 0)), 1e-5f));
    EXPECT_TRUE(quase_igual(a.normais[2], {0, 1, 0}));
}

TEST(ConstrutorSuperficie, VariasSuperficiesEConfirmarVazio) {
    auto mat = MaterialPadrao::criar();
    Malha m;
    ConstrutorSuperficie c;
    c.comecar();
    EXPECT_EQ(c.confirmar_em(m), -1);  // vazio: nada acrescentado, sem erro
    EXPECT_EQ(c.confirmar()->contar_superficies(), 0u);
    c.definir_material(mat);
    c.adicionar_triangulo({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(c.confirmar_em(m), 0);
    c.adicionar_triangulo({0, 0, 5}, {1, 0, 5}, {0, 1, 5});
    EXPECT_EQ(c.confirmar_em(m), 1);
    EXPECT_EQ(m.contar_superficies(), 2u);
    EXPECT_EQ(m.material(1), mat);
    EXPECT_TRUE(quase_igual(m.aabb().tamanho, {1, 1, 5}));
}

TEST(ConstrutorSuperficie, AnexarTransformaEPreencheAtributos) {
    const auto caixa = malha_caixa({1, 1, 1});
    ConstrutorSuperficie c;
    c.comecar();
    // Primeiro um triângulo com cor e sem UV, depois uma caixa (UV, sem cor) girada e deslocada.
    c.definir_cor(Cor(1, 0, 0));
    c.adicionar_triangulo({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    const Transformacao t = Transformacao::de_posicao({10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    c.anexar(*caixa, 0, t);
    const auto m = c.confirmar();
    const ArraysSuperficie& a = m->arrays(0);
    ASSERT_TRUE(a.coerente());
    EXPECT_EQ(a.posicoes.size(), 27u);
    EXPECT_EQ(a.indices.size(), 39u);
    EXPECT_EQ(a.cores[3], BRANCO);   // a caixa não tinha cor
    EXPECT_EQ(a.uvs[0], Vetor2(0));  // o triângulo não tinha UV
    // Face +z da caixa (normal 0,0,1) girada 90° em y vira +x, mesmo com escala.
    EXPECT_TRUE(quase_igual(a.normais[3], {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(quase_igual(m->aabb().fim(), {11, 1, 1}, 1e-5f));
}

TEST(ConstrutorSuperficie, AnexarEspelhadoMantemAFrente) {
    const auto quad = malha_quad({1, 1});
    ConstrutorSuperficie c;
    c.comecar();
    c.anexar(*quad, 0, Transformacao().escalada({-1, 1, 1}));
    const auto& a = c.arrays();
    const Vetor3 f = glm::cross(a.posicoes[a.indices[1]] - a.posicoes[a.indices[0]],
                                a.posicoes[a.indices[2]] - a.posicoes[a.indices[0]]);
    EXPECT_GT(glm::dot(f, a.normais[0]), 0.0f);
}

}  // namespace
}  // namespace motor
