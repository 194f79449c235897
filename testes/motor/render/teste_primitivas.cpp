// Primitivas: contagens de vértices, caixas, normais coerentes com a ordem dos vértices.
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "motor/render/material.hpp"

namespace motor {
namespace {

struct CasoPrimitiva {
    std::string nome;
    std::function<std::shared_ptr<Malha>()> criar;
    size_t vertices;
    size_t indices;
    Aabb caixa;
    FormaPrimitiva forma;
};

std::vector<CasoPrimitiva> casos() {
    return {
        {"caixa",
         [] {
             return malha_caixa({2, 1, 4});
         },
         24, 36, Aabb({-1, -0.5f, -2}, {2, 1, 4}), FormaPrimitiva::CAIXA},
        // Corpo (8+1)×2 + duas tampas de 8+2.
        {"cilindro", [] { return malha_cilindro(0.5f, 1.0f, 3.0f, 8); }, 18 + 20, 8 * 6 + 2 * 8 * 3,
         Aabb({-1, -1.5f, -1}, {2, 3, 2}), FormaPrimitiva::CILINDRO},
        // Cone: a tampa de cima (raio 0) não existe.
        {"cone", [] { return malha_cilindro(0.0f, 0.32f, 0.9f, 8); }, 18 + 10, 8 * 6 + 8 * 3,
         Aabb({-0.32f, -0.45f, -0.32f}, {0.64f, 0.9f, 0.64f}), FormaPrimitiva::CILINDRO},
        // Esfera achatada (altura ≠ 2·raio): 4 segmentos, 3 anéis (o do meio no equador).
        {"esfera", [] { return malha_esfera(2.0f, 1.0f, 4, 3); }, 5 * 5, 4 * 4 * 6,
         Aabb({-2, -0.5f, -2}, {4, 1, 4}), FormaPrimitiva::ESFERA},
        {"capsula", [] { return malha_capsula(0.5f, 3.0f, 8, 2); }, 2 * 4 * 9, 7 * 8 * 6,
         Aabb({-0.5f, -1.5f, -0.5f}, {1, 3, 1}), FormaPrimitiva::CAPSULA},
        {"toro", [] { return malha_toro(1.0f, 2.0f, 16, 4); }, 17 * 5, 16 * 4 * 6,
         Aabb({-2, -0.5f, -2}, {4, 1, 4}), FormaPrimitiva::TORO},
        {"prisma",
         [] {
             return malha_prisma({2, 1, 3});
         },
         18, 24, Aabb({-1, -0.5f, -1.5f}, {2, 1, 3}), FormaPrimitiva::PRISMA},
        {"plano",
         [] {
             return malha_plano({4, 2}, 1, 2);
         },
         3 * 4, 2 * 3 * 6, Aabb({-2, 0, -1}, {4, 0, 2}), FormaPrimitiva::PLANO},
        {"quad",
         [] {
             return malha_quad({1, 2});
         },
         4, 6, Aabb({-0.5f, -1, 0}, {1, 2, 0}), FormaPrimitiva::QUAD},
    };
}

TEST(Primitivas, ContagensCaixasEForma) {
    for (const auto& c : casos()) {
        SCOPED_TRACE(c.nome);
        const auto m = c.criar();
        ASSERT_EQ(m->contar_superficies(), 1u);
        const ArraysSuperficie& a = m->arrays(0);
        EXPECT_TRUE(a.coerente());
        EXPECT_EQ(a.posicoes.size(), c.vertices);
        EXPECT_EQ(a.indices.size(), c.indices);
        EXPECT_EQ(a.normais.size(), a.posicoes.size());
        EXPECT_EQ(a.uvs.size(), a.posicoes.size());
        EXPECT_TRUE(quase_igual(m->aabb().posicao, c.caixa.posicao, 1e-5f));
        EXPECT_TRUE(quase_igual(m->aabb().tamanho, c.caixa.tamanho, 1e-5f));
        EXPECT_EQ(m->forma(), c.forma);
        EXPECT_TRUE(m->eh_primitiva());
    }
}

// A normal guardada em cada vértice concorda com a normal da face pela ordem (anti-horária vista de
// fora) e aponta para fora do centro nas formas convexas. Pega faces invertidas, que o GL descartaria.
TEST(Primitivas, OrdemDosVerticesBateComAsNormais) {
    for (const auto& c : casos()) {
        SCOPED_TRACE(c.nome);
        const auto m = c.criar();
        const ArraysSuperficie& a = m->arrays(0);
        int degenerados = 0;
        for (size_t t = 0; t + 2 < a.indices.size(); t += 3) {
            const Vetor3 p0 = a.posicoes[a.indices[t]], p1 = a.posicoes[a.indices[t + 1]],
                         p2 = a.posicoes[a.indices[t + 2]];
            const Vetor3 f = glm::cross(p1 - p0, p2 - p0);
            if (glm::length(f) < 1e-9f) {
                ++degenerados;  // polos de esfera/cápsula
                continue;
            }
            const Vetor3 n =
                a.normais[a.indices[t]] + a.normais[a.indices[t + 1]] + a.normais[a.indices[t + 2]];
            ASSERT_GT(glm::dot(f, n), 0.0f) << "triângulo " << t / 3;
            if (c.forma != FormaPrimitiva::TORO && c.forma != FormaPrimitiva::PLANO &&
                c.forma != FormaPrimitiva::QUAD) {
                ASSERT_GT(glm::dot(f, (p0 + p1 + p2) / 3.0f - m->aabb().centro()), 0.0f)
                    << "triângulo " << t / 3;
            }
        }
        if (c.forma == FormaPrimitiva::CAIXA || c.forma == FormaPrimitiva::PRISMA) {
            EXPECT_EQ(degenerados, 0);
        }
    }
}

TEST(Primitivas, EsferaComAlturaIndependente) {
    const auto m = malha_esfera(1.0f, 4.0f, 16, 9);
    EXPECT_TRUE(quase_igual(m->aabb().tamanho, {2, 4, 2}, 1e-5f));
    const ArraysSuperficie& a = m->arrays(0);
    for (size_t i = 0; i < a.posicoes.size(); ++i) {
        const Vetor3 p = a.posicoes[i];
        // Sobre o elipsoide x² + z² + (y/2)² = 1, com a normal do gradiente (x, y/4, z).
        ASSERT_NEAR(p.x * p.x + p.z * p.z + p.y * p.y / 4, 1.0f, 1e-4f);
        const Vetor3 g = Vetor3(p.x, p.y / 4, p.z);
        if (glm::length(g) > 1e-4f) {
            ASSERT_TRUE(quase_igual(a.normais[i], glm::normalize(g), 1e-4f));
        }
    }
}

TEST(Primitivas, CilindroNormaisDoConeInclinadas) {
    // Cone de raio 1 e altura 1: a normal do corpo sobe 45°.
    const auto m = malha_cilindro(0, 1, 1, 4, 1, false, false);
    const Vetor3 n = m->arrays(0).normais[0];
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f);
    // O primeiro vértice fica em +z.
    EXPECT_TRUE(quase_igual(m->arrays(0).posicoes[5], {0, -0.5f, 1}, 1e-5f));
}

TEST(Primitivas, CopiaEIndependente) {
    const auto m = malha_caixa({1, 1, 1});
    const auto c = m->copiar();
    EXPECT_NE(c->id(), m->id());
    EXPECT_EQ(c->arrays(0).posicoes, m->arrays(0).posicoes);
    EXPECT_EQ(c->forma(), FormaPrimitiva::CAIXA);
    c->limpar();
    EXPECT_EQ(m->contar_superficies(), 1u);
    EXPECT_EQ(c->contar_superficies(), 0u);
    EXPECT_EQ(c->aabb().tamanho, Vetor3(0));
}

TEST(Malha, RecusaArraysIncoerentes) {
    Malha m;
    ArraysSuperficie a;
    a.posicoes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    a.normais = {{0, 0, 1}};
    EXPECT_EQ(m.adicionar_superficie(a), -1);
    a.normais.clear();
    a.indices = {0, 1, 3};
    EXPECT_EQ(m.adicionar_superficie(a), -1);
    a.indices = {0, 1, 2};
    EXPECT_EQ(m.adicionar_superficie(a), 0);
    EXPECT_EQ(m.contar_triangulos(), 1u);
}

// Aglomerados: faixas em ordem, sem sobrepor, dentro dos índices, de triângulos inteiros, numa superfície
// de triângulos com índices; recusados, os de antes ficam. A cópia os leva; trocar os arrays os esquece.
TEST(Malha, AglomeradosValidadosCopiadosEEsquecidosComOsArrays) {
    const auto m = malha_caixa({1, 1, 1});  // 36 índices
    ASSERT_EQ(m->arrays(0).indices.size(), 36u);
    const std::vector<Aglomerado> bons = {{0, 12, Aabb()}, {12, 0, Aabb()}, {18, 18, Aabb()}};
    ASSERT_TRUE(m->definir_aglomerados(0, bons));
    struct Caso {
        const char* nome;
        std::vector<Aglomerado> lista;
    } casos[] = {
        {"contagem fora de triângulos", {{0, 10, Aabb()}}},
        {"sobrepostos", {{0, 12, Aabb()}, {6, 6, Aabb()}}},
        {"fora de ordem", {{12, 6, Aabb()}, {0, 6, Aabb()}}},
        {"além dos índices", {{30, 9, Aabb()}}},
        {"começo além dos índices", {{4000000000u, 0, Aabb()}, {4000000000u, 300000000u, Aabb()}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(m->definir_aglomerados(0, c.lista));
        EXPECT_EQ(m->aglomerados(0).size(), bons.size());
    }
    EXPECT_FALSE(m->definir_aglomerados(1, bons));  // superfície que não existe
    // Sem índices (vértices em sequência) ou de linhas: não há faixas de triângulos.
    Malha sem_indices;
    ArraysSuperficie tri;
    tri.posicoes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    sem_indices.adicionar_superficie(tri);
    sem_indices.adicionar_superficie(tri, Primitiva::LINHAS);
    EXPECT_FALSE(sem_indices.definir_aglomerados(0, {{0, 3, Aabb()}}));
    tri.indices = {0, 1, 2};
    ASSERT_TRUE(sem_indices.substituir_arrays(1, tri));
    EXPECT_FALSE(sem_indices.definir_aglomerados(1, {{0, 3, Aabb()}}));

    EXPECT_EQ(m->copiar()->aglomerados(0).size(), bons.size());
    const uint64_t versao = m->versao();
    ASSERT_TRUE(m->definir_aglomerados(0, {}));
    EXPECT_EQ(m->versao(), versao);  // a geometria não muda
    ASSERT_TRUE(m->definir_aglomerados(0, bons));
    ASSERT_TRUE(m->substituir_arrays(0, ArraysSuperficie(m->arrays(0))));
    EXPECT_TRUE(m->aglomerados(0).empty());
}

// Uma malha dividida por muitos nós: cada mudança recusada deixa arrays, material, forma e versão como
// estavam (o backend não sobe de novo), e a cópia volta a aceitar mudanças.
TEST(Malha, CongeladaRecusaTodaMudancaEACopiaAceita) {
    ArraysSuperficie tri;
    tri.posicoes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::function<bool(Malha&)> mudancas[] = {
        [](Malha& m) { return m.definir_material(0, std::make_shared<MaterialPadrao>()); },
        [&](Malha& m) { return m.adicionar_superficie(tri) >= 0; },
        [](Malha& m) { return m.remover_superficie(0); },
        [](Malha& m) { return m.limpar(); },
        [&](Malha& m) { return m.substituir_arrays(0, tri); },
        [](Malha& m) {
            return m.definir_aglomerados(0, {{0, 36, Aabb()}});
        },
        [](Malha& m) {
            m.definir_forma(FormaPrimitiva::NENHUMA);
            return m.forma() != FormaPrimitiva::CAIXA;
        },
    };
    for (size_t i = 0; i < std::size(mudancas); ++i) {
        SCOPED_TRACE(i);
        const auto m = malha_caixa({2, 1, 1});
        m->congelar();
        const uint64_t versao = m->versao();
        const auto posicoes = m->arrays(0).posicoes;
        EXPECT_FALSE(mudancas[i](*m));
        EXPECT_EQ(m->versao(), versao);
        EXPECT_EQ(m->contar_superficies(), 1u);
        EXPECT_EQ(m->arrays(0).posicoes, posicoes);
        EXPECT_EQ(m->material(0), nullptr);
        EXPECT_EQ(m->forma(), FormaPrimitiva::CAIXA);
        EXPECT_EQ(m->aabb().tamanho, Vetor3(2, 1, 1));

        const auto c = m->copiar();
        EXPECT_FALSE(c->congelada());
        EXPECT_TRUE(mudancas[i](*c));
        EXPECT_TRUE(m->congelada());
    }
}

}  // namespace
}  // namespace motor
