// Níveis de detalhe: simplificação (menos triângulos, mesma forma, mesmas superfícies), reordenação que
// não muda a geometria, regras dos níveis e a escolha da coleta pela distância e pelo limiar da vista.
#include "motor/render/coleta.hpp"
#include "motor/render/detalhe.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace motor {
namespace {

// Esfera densa com duas superfícies (a segunda uma caixa), cada uma com o seu material.
std::shared_ptr<Malha> malha_pesada() {
    auto esfera = malha_esfera(2.0f, 4.0f, 48, 32);
    auto m = std::make_shared<Malha>();
    m->adicionar_superficie(esfera->arrays(0), Primitiva::TRIANGULOS, MaterialPadrao::criar(), "esfera");
    ArraysSuperficie caixa = malha_caixa({1, 1, 1})->arrays(0);
    for (Vetor3& p : caixa.posicoes) p += Vetor3(0, 3, 0);
    m->adicionar_superficie(std::move(caixa), Primitiva::TRIANGULOS, MaterialPadrao::criar(), "caixa");
    return m;
}

TEST(Detalhe, SimplificaMantendoSuperficiesMateriaisEForma) {
    auto m = malha_pesada();
    const size_t antes = m->contar_triangulos();
    auto s = simplificar_malha(*m, 0.25f, 0.05f);
    ASSERT_EQ(s->contar_superficies(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(s->material(i), m->material(i));
        EXPECT_EQ(s->superficie(i).nome, m->superficie(i).nome);
        EXPECT_TRUE(s->arrays(i).coerente());
        // Só os vértices usados ficam.
        EXPECT_LE(s->arrays(i).contar_vertices(), m->arrays(i).contar_vertices());
    }
    EXPECT_LT(s->contar_triangulos(), antes / 2);
    EXPECT_GT(s->contar_triangulos(), 0u);
    // A caixa continua perto da original (a simplificação não encolhe a esfera).
    const Aabb a = m->aabb(), b = s->aabb();
    EXPECT_LT(glm::length(a.posicao - b.posicao), 0.3f);
    EXPECT_LT(glm::length(a.tamanho - b.tamanho), 0.6f);
}

TEST(Detalhe, CaixasSoltasAindaSimplificam) {
    // Peças soltas (uma célula fundida): sem arestas a colapsar, a simplificação por grade entra.
    auto m = std::make_shared<Malha>();
    ArraysSuperficie tudo;
    for (int i = 0; i < 200; ++i) {
        ArraysSuperficie c = malha_caixa({0.3f, 0.3f, 0.3f})->arrays(0);
        const uint32_t base = uint32_t(tudo.posicoes.size());
        for (Vetor3& p : c.posicoes)
            tudo.posicoes.push_back(p + Vetor3(float(i % 20) * 0.4f, 0, float(i / 20) * 0.4f));
        tudo.normais.insert(tudo.normais.end(), c.normais.begin(), c.normais.end());
        tudo.uvs.insert(tudo.uvs.end(), c.uvs.begin(), c.uvs.end());
        for (uint32_t k : c.indices) tudo.indices.push_back(base + k);
    }
    m->adicionar_superficie(std::move(tudo));
    auto s = simplificar_malha(*m, 0.2f, 0.02f);
    EXPECT_LT(s->contar_triangulos(), m->contar_triangulos() / 2);
}

TEST(Detalhe, ReordenarNaoMudaOsTriangulos) {
    auto m = malha_pesada();
    auto triangulos = [](const Malha& x) {
        std::vector<std::array<float, 9>> t;
        for (size_t s = 0; s < x.contar_superficies(); ++s) {
            const ArraysSuperficie& a = x.arrays(s);
            for (size_t i = 0; i + 2 < a.contar_indices(); i += 3) {
                std::array<Vetor3, 3> v = {a.posicoes[a.indice(i)], a.posicoes[a.indice(i + 1)],
                                           a.posicoes[a.indice(i + 2)]};
                // A mesma volta pode começar em outro vértice: gira até o menor.
                const auto menor = std::min_element(v.begin(), v.end(), [](const Vetor3& p, const Vetor3& q) {
                    return std::tie(p.x, p.y, p.z) < std::tie(q.x, q.y, q.z);
                });
                std::rotate(v.begin(), menor, v.end());
                t.push_back({v[0].x, v[0].y, v[0].z, v[1].x, v[1].y, v[1].z, v[2].x, v[2].y, v[2].z});
            }
        }
        std::sort(t.begin(), t.end());
        return t;
    };
    const auto antes = triangulos(*m);
    ASSERT_TRUE(otimizar_ordem(*m));
    EXPECT_EQ(triangulos(*m), antes);
    auto congelada = m->copiar();
    congelada->congelar();
    EXPECT_FALSE(otimizar_ordem(*congelada));
}

TEST(Detalhe, NiveisRecusadosEGerados) {
    auto m = malha_pesada();
    auto meia = simplificar_malha(*m, 0.5f, 0.05f);
    auto um_so = malha_caixa({1, 1, 1});  // uma superfície só
    EXPECT_FALSE(m->definir_niveis_detalhe({{um_so, 0.3f}}));
    EXPECT_FALSE(m->definir_niveis_detalhe({{meia, 0.1f}, {meia, 0.3f}}));  // limiares crescentes
    EXPECT_FALSE(m->definir_niveis_detalhe({{m, 0.3f}}));                   // ela mesma
    EXPECT_TRUE(m->niveis_detalhe().empty());
    EXPECT_EQ(gerar_niveis_detalhe(*m), 2u);
    ASSERT_EQ(m->niveis_detalhe().size(), 2u);
    EXPECT_LT(m->niveis_detalhe()[1].malha->contar_triangulos(),
              m->niveis_detalhe()[0].malha->contar_triangulos());
    // Pequena demais: nenhum nível.
    auto pequena = malha_caixa({1, 1, 1})->copiar();
    EXPECT_EQ(gerar_niveis_detalhe(*pequena), 0u);
}

// A coleta escolhe o nível pela distância; o limiar da vista adianta ou atrasa a troca; 0 = sempre inteira.
TEST(Detalhe, ColetaEscolhePelaDistanciaEPeloLimiar) {
    auto m = malha_pesada();
    ASSERT_EQ(gerar_niveis_detalhe(*m), 2u);
    const Malha* n1 = m->niveis_detalhe()[0].malha.get();
    const Malha* n2 = m->niveis_detalhe()[1].malha.get();
    struct Caso {
        float distancia, limiar;
        const Malha* esperada;
    };
    // Caixa da malha ≈ 4 × 4 × 4: raio ≈ 3,5; fov 75° (tan 37,5° ≈ 0,77). tela = raio / (d · 0,77).
    const Caso casos[] = {
        {5, 1, m.get()},                   // tela ≈ 0,9
        {20, 1, n1},                       // ≈ 0,23 < 0,3
        {60, 1, n2},                       // ≈ 0,076 < 0,12
        {20, 0.5f, m.get()}, {12, 4, n2},  // ≈ 0,38 < 0,12 × 4
        {400, 0, m.get()},
    };
    for (const Caso& c : casos) {
        No raiz;
        auto* cam = raiz.criar_filho<Camera3D>("Cam");
        cam->longe = 1000;
        auto* no = raiz.criar_filho<InstanciaMalha>("M", m);
        no->definir_posicao({0, -1, -c.distancia});
        CenaColetada cena;
        OpcoesColeta op;
        op.limiar_lod = c.limiar;
        coletar_cena(&raiz, op, cena);
        ASSERT_EQ(cena.opacos.size(), 2u) << c.distancia;
        EXPECT_EQ(cena.opacos[0].malha, c.esperada) << c.distancia << " " << c.limiar;
        EXPECT_EQ(cena.opacos[0].material, m->material(cena.opacos[0].superficie).get());
    }
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

std::set<std::string> desenhados(const No& raiz, float limiar) {
    CenaColetada cena;
    OpcoesColeta op;
    op.limiar_lod = limiar;
    coletar_cena(&raiz, op, cena);
    std::set<std::string> r;
    for (const ItemDesenho& it : cena.opacos) r.insert(it.no->nome());
    return r;
}

// De longe o grupo desenha a malha que junta os filhos, e eles somem (também um grupo dentro dele); de
// perto, o contrário; limiar 0 = sempre de perto.
TEST(GrupoDetalhe, DeLongeAMalhaDoGrupoNoLugarDosFilhos) {
    No raiz;
    auto* cam = raiz.criar_filho<Camera3D>("Cam");
    cam->longe = 5000;
    auto* grupo = raiz.criar_filho<GrupoDetalhe>("Grupo");
    grupo->tela = 0.3f;
    auto caixa = malha_caixa({2, 2, 2});
    grupo->criar_filho<InstanciaMalha>("A", caixa)->definir_posicao({-3, 0, 0});
    auto* dentro = grupo->criar_filho<GrupoDetalhe>("Dentro");
    dentro->tela = 0.3f;
    dentro->criar_filho<InstanciaMalha>("B", caixa)->definir_posicao({3, 0, 0});
    dentro->definir_malha(malha_de_longe(*dentro, 1.0f));
    grupo->definir_malha(malha_de_longe(*grupo, 1.0f));
    ASSERT_TRUE(grupo->malha());
    // Uma superfície por material (as duas caixas sem material: uma só), no espaço do grupo.
    EXPECT_EQ(grupo->malha()->contar_superficies(), 1u);
    EXPECT_NEAR(grupo->malha()->aabb().tamanho.x, 8.0f, 1e-4f);
    struct Caso {
        float distancia, limiar;
        std::set<std::string> esperados;
    };
    // Grupo ≈ 8 × 2 × 2 (raio ≈ 4,2), o de dentro 2 × 2 × 2 (raio ≈ 1,7); tan(37,5°) ≈ 0,77.
    const Caso casos[] = {
        {10, 1, {"A", "Dentro"}},  // grupo 0,55 (de perto); o de dentro 0,22 < 0,3 troca B pela malha dele
        {5, 1, {"A", "B"}},        // os dois de perto
        {40, 1, {"Grupo"}},        // o de fora longe esconde tudo abaixo dele
        {40, 0, {"A", "B"}},       // limiar 0: sempre de perto
        {20, 3, {"Grupo"}},        // limiar maior troca mais cedo
    };
    for (const Caso& c : casos) {
        cam->definir_posicao({0, 0, c.distancia});
        EXPECT_EQ(desenhados(raiz, c.limiar), c.esperados) << c.distancia << " " << c.limiar;
    }
}

TEST(GrupoDetalhe, AgruparReparteAsCelulasEmQuadrados) {
    No raiz;
    auto* bairro = raiz.criar_filho<No3D>("Bairro");
    auto caixa = malha_caixa({1, 1, 1});
    const float xs[] = {0, 6, 12, 18, 24, 30, 45};
    for (int i = 0; i < 7; ++i)
        bairro->criar_filho<InstanciaMalha>("C" + std::to_string(i), caixa)->definir_posicao({xs[i], 0, 0});
    // Quadrados de 20 m: [0, 20) com 4 células, [20, 40) com 2, [40, 60) com uma só (fica como está).
    EXPECT_EQ(agrupar_de_longe(*bairro, 20, 0.3f, 1.0f), 2u);
    ASSERT_EQ(bairro->contar_filhos(), 3u);
    size_t celulas = 0;
    for (No* g : bairro->filhos()) {
        auto* gd = dynamic_cast<GrupoDetalhe*>(g);
        if (!gd) continue;
        ASSERT_TRUE(gd->malha());
        EXPECT_EQ(gd->malha()->contar_triangulos(), gd->contar_filhos() * 12u);
        celulas += gd->contar_filhos();
    }
    EXPECT_EQ(celulas, 6u);
    // As células ficaram no mesmo lugar do mundo.
    EXPECT_NEAR(static_cast<No3D*>(raiz.encontrar("C4"))->posicao_global().x, 24.0f, 1e-5f);
}

}  // namespace
}  // namespace motor
