// Kit de troncos e tábuas: a base de um tronco, troncos curtos demais, anéis de amarração, fuligem, nomes
// numerados, lotes vazios, cortes das caixas; passarelas (tábuas, estacas, parapeitos com vãos e
// braseiros), plataformas, escadas e as duas saídas da água pelos sorteios e pelos registros.
#include "src/cena/componentes/kit_madeira.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/pintura.hpp"
#include "testes/src/cena/auxiliar_pantano.hpp"

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;
using teste::abaixo;
using teste::sorteios;

void perto(const Vetor3& a, const Vetor3& b, float folga = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, folga);
    EXPECT_NEAR(a.y, b.y, folga);
    EXPECT_NEAR(a.z, b.z, folga);
}

// Kit sobre o kit de construção já no visual do pântano, como as cenas criam.
class KitMadeira : public ::testing::Test {
  protected:
    KitMadeira() : k(2609) {
        pantano = std::make_unique<Pantano>(k, pintura);
        kit = std::make_unique<Kit>(k);
    }
    Construtor k;
    Pintura pintura;
    std::unique_ptr<Pantano> pantano;
    std::unique_ptr<Kit> kit;
    motor::No3D raiz;
};

TEST(KitMalha, BaseDoTroncoPelaRegraDoEixo) {
    // Vertical: x = (−1, 0, 0), z = (0, 0, −1). Ao longo de z: a referência passa a ser +x.
    const motor::Matriz3 v = Kit::base_tronco(Vetor3(0, 1, 0));
    perto(v[0], Vetor3(-1, 0, 0));
    perto(v[2], Vetor3(0, 0, -1));
    const motor::Matriz3 z = Kit::base_tronco(Vetor3(0, 0, 1));
    perto(z[0], glm::normalize(glm::cross(Vetor3(0, 0, 1), Vetor3(1, 0, 0))));
    EXPECT_NEAR(glm::determinant(z), 1.0f, 1e-5f);
}

TEST(KitMalha, TroncoCurtoNaoEntraEDiscoEntra) {
    Kit::Lote st;
    Kit::tronco(st, Vetor3(0), Vetor3(0.005f, 0, 0), 0.1f, 0.1f);
    EXPECT_TRUE(st.posicoes.empty());
    Kit::tronco(st, Vetor3(0), Vetor3(0.02f, 0, 0), 0.1f, 0.1f);
    EXPECT_FALSE(st.posicoes.empty());
    // Do pé ao topo: raio de a embaixo, de b em cima, na altura da distância.
    Kit::Lote l;
    Kit::tronco(l, Vetor3(1, 0, 2), Vetor3(1, 2, 2), 0.3f, 0.1f, 7);
    float ymin = 9, ymax = -9, rbase = 0;
    for (const Vetor3& p : l.posicoes) {
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
        if (p.y < 1e-4f) rbase = std::max(rbase, std::hypot(p.x - 1, p.z - 2));
    }
    EXPECT_NEAR(ymin, 0.0f, 1e-5f);
    EXPECT_NEAR(ymax, 2.0f, 1e-5f);
    EXPECT_NEAR(rbase, 0.3f, 1e-4f);
    EXPECT_EQ(l.cores.size(), l.posicoes.size());
    EXPECT_EQ(l.normais.size(), l.posicoes.size());
}

TEST(KitMalha, AneisDaAmarracaoEmpilhados) {
    struct Caso {
        int voltas;
        std::vector<float> alturas;
    };
    const Caso casos[] = {{2, {-0.045f, 0.0f}}, {3, {-0.0675f, -0.0225f, 0.0225f}}};
    for (const Caso& c : casos) {
        Kit::Lote st;
        Kit::amarracao(st, Vetor3(0, 1, 0), 0.1f, c.voltas);
        ASSERT_EQ(st.posicoes.size() % size_t(c.voltas), 0u);
        const size_t por_anel = st.posicoes.size() / size_t(c.voltas);
        for (int k = 0; k < c.voltas; ++k) {
            Vetor3 soma(0);
            for (size_t i = 0; i < por_anel; ++i) soma += st.posicoes[size_t(k) * por_anel + i];
            // Centro do anel (o cilindro é simétrico): a altura da volta.
            EXPECT_NEAR(soma.y / float(por_anel), 1.0f + c.alturas[size_t(k)], 2e-3f) << c.voltas << " " << k;
        }
    }
}

TEST(KitMalha, AmarracaoDeLongeNaoEntraNoPoste) {
    // Os lados de cada anel de longe (6 lados contra 10, sem tampas) ficam tão longe do eixo quanto os de
    // perto: o poste que cabe no anel de perto cabe no de longe, que não o corta nem some dentro dele. Para
    // cada raio e volta (os anéis inclinados), a menor distância do centro do anel ao plano de um lado.
    const auto menor_afastamento = [](const Kit::Lote& st, size_t de, size_t ate, const Vetor3& centro) {
        float menor = INFINITY;
        for (size_t t = de; t + 2 < ate; t += 3) {
            const Vetor3 a = st.posicoes[st.indices[t]], b = st.posicoes[st.indices[t + 1]],
                         c = st.posicoes[st.indices[t + 2]];
            const Vetor3 n = glm::normalize(glm::cross(b - a, c - a));
            if (std::abs(glm::dot(n, Vetor3(0, 1, 0))) > 0.5f) continue;  // tampas
            menor = std::min(menor, std::abs(glm::dot(n, a - centro)));
        }
        return menor;
    };
    for (float raio : {0.1f, 0.17f, 0.29f}) {
        Kit::LoteDuplo st;
        Kit::amarracao(st, Vetor3(0, 1, 0), raio, 3);
        const size_t tri_perto = st.perto.indices.size() / 3, tri_longe = st.longe.indices.size() / 3;
        EXPECT_EQ(tri_perto, size_t(3 * (20 + 2 * 8)));
        EXPECT_EQ(tri_longe, size_t(3 * 12));  // de longe, sem as tampas
        for (int k = 0; k < 3; ++k) {
            const Vetor3 centro(0, 1 + (float(k) - 1.5f) * 0.045f, 0);
            const float perto_k =
                menor_afastamento(st.perto, size_t(k) * tri_perto, size_t(k + 1) * tri_perto, centro);
            const float longe_k =
                menor_afastamento(st.longe, size_t(k) * tri_longe, size_t(k + 1) * tri_longe, centro);
            EXPECT_GT(perto_k, raio) << raio << " " << k;
            EXPECT_NEAR(longe_k, perto_k, 1e-4f) << raio << " " << k;
        }
    }
}

TEST_F(KitMadeira, FuligemPelaDistanciaAoFogo) {
    EXPECT_FLOAT_EQ(kit->_fuligem(Vetor3(3, 0, 0)), 0.0f);
    kit->fuligem_em.push_back(Vetor3(0));
    struct Caso {
        Vetor3 p;
        float fuligem;
    };
    const Caso casos[] = {{Vetor3(0.5f, 0, 0), 1.0f},
                          {Vetor3(2.0f, 0, 0), 0.5f},
                          {Vetor3(0, 3.4f, 0), 0.0f},
                          {Vetor3(0, 0, 5), 0.0f}};
    for (const Caso& c : casos) EXPECT_NEAR(kit->_fuligem(c.p), c.fuligem, 1e-5f);
    kit->fuligem_em.push_back(Vetor3(0, 0, 4.5f));
    EXPECT_NEAR(kit->_fuligem(Vetor3(0, 0, 5)), 1.0f, 1e-5f);
}

TEST_F(KitMadeira, NomesNumeradosPorKitELoteVazioDaNoNomeado) {
    EXPECT_EQ(kit->nome("Braseiro"), "Braseiro1");
    EXPECT_EQ(kit->nome("Lanterna"), "Lanterna1");
    kit->nome("Braseiro");
    EXPECT_EQ(kit->nome("Braseiro"), "Braseiro3");
    Kit outro(k);
    EXPECT_EQ(outro.nome("Braseiro"), "Braseiro1");
    Kit::Lote vazio;
    auto* no = Kit::concluir(raiz, vazio, k.m("corda"), "Cordas", false);
    EXPECT_EQ(no->nome(), "Cordas");
    ASSERT_NE(no->malha(), nullptr);
    EXPECT_EQ(no->malha()->contar_vertices(), 0u);
    EXPECT_FALSE(no->sombra);
    EXPECT_EQ(no->material_override, k.m("corda"));
}

TEST(KitMalha, NormaisPelaInversaTranspostaNaEscalaDesigual) {
    // Uma esfera achatada (o crânio): a normal de um ponto a 45° no plano x–y tem de inclinar para cima,
    // perpendicular à superfície achatada, e não seguir a posição levada pela escala.
    const auto esfera = motor::malha_esfera(1.0f, 2.0f, 16, 8);
    Kit::Lote st;
    const motor::Transformacao xf(motor::Matriz3(Vetor3(2, 0, 0), Vetor3(0, 0.5f, 0), Vetor3(0, 0, 1)),
                                  Vetor3(0));
    Kit::primitiva(st, *esfera, xf, motor::BRANCO);
    ASSERT_EQ(st.normais.size(), st.posicoes.size());
    for (size_t i = 0; i < st.posicoes.size(); ++i) {
        const Vetor3 p = st.posicoes[i];
        // Elipsoide x²/4 + 4y² + z² = 1: o gradiente (x/4, 4y, z) dá a normal certa.
        const Vetor3 g(p.x / 4, 4 * p.y, p.z);
        if (glm::length(g) < 1e-3f) continue;
        EXPECT_GT(glm::dot(glm::normalize(g), st.normais[i]), 0.99f) << i;
        EXPECT_NEAR(glm::length(st.normais[i]), 1.0f, 1e-4f);
    }
}

TEST(KitMalha, TampasSemCentroCobremODiscoELoteMisturaTriangulosSoltos) {
    // Tronco de 7 lados: 14 triângulos no corpo e 5 em cada tampa (leque sem o vértice do centro), que
    // somam a área do heptágono de cada ponta, viradas para fora.
    Kit::Lote l;
    Kit::tronco(l, Vetor3(0), Vetor3(0, 2, 0), 0.3f, 0.1f, 7);
    ASSERT_EQ(l.contar_indices(), size_t(3 * (14 + 2 * 5)));
    float cima = 0, baixo = 0;
    for (size_t t = 0; t < l.contar_indices(); t += 3) {
        const Vetor3 a = l.posicoes[l.indice(t)], b = l.posicoes[l.indice(t + 1)],
                     c = l.posicoes[l.indice(t + 2)];
        const Vetor3 n = glm::cross(b - a, c - a) * 0.5f;
        if (std::abs(a.y - 2) < 1e-4f && std::abs(b.y - 2) < 1e-4f && std::abs(c.y - 2) < 1e-4f) cima += n.y;
        if (std::abs(a.y) < 1e-4f && std::abs(b.y) < 1e-4f && std::abs(c.y) < 1e-4f) baixo += n.y;
    }
    const auto heptagono = [](float r) { return 3.5f * r * r * std::sin(motor::TAU / 7.0f); };
    EXPECT_NEAR(cima, heptagono(0.1f), 1e-5f);
    EXPECT_NEAR(baixo, -heptagono(0.3f), 1e-4f);
    // Triângulos soltos antes de uma primitiva ganham índices explícitos e continuam desenhados.
    Kit::Lote m;
    for (const Vetor3& p : {Vetor3(0), Vetor3(1, 0, 0), Vetor3(0, 0, -1)}) {
        m.posicoes.push_back(p);
        m.normais.emplace_back(0, 1, 0);
        m.cores.push_back(motor::BRANCO);
        m.uvs.emplace_back(0.0f);
    }
    Kit::primitiva(m, *Kit::caixa_m(Vetor3(1)), motor::Transformacao(), motor::BRANCO);
    ASSERT_EQ(m.contar_indices(), size_t(3 + 36));
    EXPECT_EQ((std::vector<uint32_t>(m.indices.begin(), m.indices.begin() + 3)),
              (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.posicoes.size(), size_t(3 + 24));
}

TEST(KitMalha, CaixaComCortesCobreOTamanhoECorPorPonto) {
    const auto m = Kit::caixa_m(Vetor3(2, 0.12f, 0.3f), 3);
    EXPECT_EQ(m->aabb().tamanho, Vetor3(2, 0.12f, 0.3f));
    // Quatro faces cortadas em 4 tiras e as duas pontas: (4 × 4 + 2) quadras de 6 cantos; as tiras de uma
    // face dividem as bordas (5 × 2 vértices por face cortada, 4 por ponta).
    Kit::Lote st;
    Kit::primitiva(st, *m, motor::Transformacao(),
                   [](const Vetor3& v) { return Kit::desgaste(std::abs(v.x)); });
    EXPECT_EQ(st.contar_indices(), size_t(18 * 6));
    EXPECT_EQ(st.posicoes.size(), size_t(4 * 10 + 2 * 4));
    bool meio = false;
    for (size_t i = 0; i < st.posicoes.size(); ++i) {
        EXPECT_NEAR(st.cores[i].r, 1.0f - std::abs(st.posicoes[i].x), 1e-5f);
        if (std::abs(st.posicoes[i].x - 0.5f) < 1e-5f) meio = true;
    }
    EXPECT_TRUE(meio);  // há um corte em x = 0.5
    EXPECT_EQ(Kit::desgaste(0.2f, 0.5f, 0.1f), motor::Cor(0.8f, 0.5f, 0.9f, 1.0f));
}

// --- passarelas ---

TEST_F(KitMadeira, PassarelaCurtaDemaisSoDaOsNosVazios) {
    int n = sorteios(k.rng, [&] {
        const auto trechos = kit->passarela(raiz, {Vetor2(0, 0), Vetor2(0, 0.1f)}, 3.4f, 1.5f);
        EXPECT_TRUE(trechos.empty());
    });
    EXPECT_EQ(n, 0);
    for (const char* nome : {"Tabuas", "Estrutura", "Cordas", "Rizod"}) {
        auto* no = teste::achar<motor::InstanciaMalha>(raiz, nome);
        ASSERT_NE(no, nullptr) << nome;
        EXPECT_EQ(no->malha()->contar_vertices(), 0u);
    }
    EXPECT_TRUE(kit->medidas.empty());
    EXPECT_TRUE(abaixo<motor::CorpoEstatico>(raiz).empty());
}

TEST_F(KitMadeira, TabuadosTemTabuasDeLongeComOMesmoTampo) {
    // Passarela e plataforma: o nó "Tabuas" guarda o nível de longe (o tampo em menos tiras, os cantos dele
    // nos mesmos pontos e cores de desgaste, cobrindo a mesma área; menos triângulos que o de perto, que
    // já tem só o tampo cortado) e o de mais longe (o mesmo tampo e o fundo, sem lados nem pontas).
    kit->passarela(raiz, {Vetor2(0, 0), Vetor2(0, 6)}, 3.4f, 1.5f);
    kit->plataforma(raiz, Vetor2(10, 0), Vetor2(6, 4), 1.5f);
    struct Tampo {
        std::set<std::array<float, 6>> cantos;  // posição e cor
        double area = 0;
    };
    // As faces de cima (`lado` 1) ou as de baixo (−1).
    const auto tampo = [](const motor::Malha& m, float lado = 1.0f) {
        Tampo r;
        const motor::ArraysSuperficie& a = m.arrays(0);
        for (size_t t = 0; t + 2 < a.contar_indices(); t += 3) {
            if (a.normais[a.indice(t)].y * lado < 0.9f) continue;
            const Vetor3 p0 = a.posicoes[a.indice(t)], p1 = a.posicoes[a.indice(t + 1)],
                         p2 = a.posicoes[a.indice(t + 2)];
            r.area += 0.5 * double(glm::length(glm::cross(p1 - p0, p2 - p0)));
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t v = a.indice(t + k);
                r.cantos.insert({a.posicoes[v].x, a.posicoes[v].y, a.posicoes[v].z, a.cores[v].r,
                                 a.cores[v].g, a.cores[v].b});
            }
        }
        return r;
    };
    const auto tabuas = teste::abaixo<motor::InstanciaMalha>(raiz, "Tabuas");
    ASSERT_EQ(tabuas.size(), 2u);
    for (const motor::InstanciaMalha* no : tabuas) {
        const motor::Malha& perto = *no->malha();
        ASSERT_EQ(perto.niveis_detalhe().size(), 2u);
        const motor::Malha& longe = *perto.niveis_detalhe()[0].malha;
        const motor::Malha& mais_longe = *perto.niveis_detalhe()[1].malha;
        EXPECT_FLOAT_EQ(perto.niveis_detalhe()[0].tela, Kit::TELA_LONGE);
        EXPECT_FLOAT_EQ(perto.niveis_detalhe()[1].tela, Kit::TELA_MAIS_LONGE_TABUAS);
        EXPECT_LT(longe.contar_triangulos() * 5, perto.contar_triangulos() * 4);
        const Tampo tp = tampo(perto), tl = tampo(longe), tm = tampo(mais_longe);
        EXPECT_NEAR(tl.area, tp.area, 1e-3 * tp.area);
        EXPECT_LT(tl.cantos.size(), tp.cantos.size());
        for (const auto& c : tl.cantos) EXPECT_EQ(tp.cantos.count(c), 1u);
        // De mais longe: o tampo do de longe e o fundo dele, nada mais (6 triângulos por tábua, contra 14).
        EXPECT_EQ(tm.cantos, tl.cantos);
        EXPECT_NEAR(tm.area, tl.area, 1e-3 * tl.area);
        EXPECT_NEAR(tampo(mais_longe, -1.0f).area, tampo(longe, -1.0f).area, 1e-3 * tl.area);
        EXPECT_EQ(mais_longe.contar_triangulos() * 14, longe.contar_triangulos() * 6);
    }
}

TEST_F(KitMadeira, SorteiosDeTabuasEEstacasPorTrecho) {
    // Sem parapeito os sorteios são 7 por vaga de tábua e 4 por estaca.
    struct Caso {
        float comprimento;
        bool sem_estacas;
        int sorteios;
    };
    const Caso casos[] = {
        {10.0f, false, 30 * 7 + 5 * 2 * 4},  // 30 vagas, round(10/2.8) + 1 = 5 estações
        {10.0f, true, 30 * 7},
        {2.0f, false, 6 * 7 + 2 * 2 * 4},  // ceil(2/0.34) = 6 vagas, uma só divisão
    };
    for (const Caso& c : casos) {
        motor::No3D r;
        OpcoesPassarela o;
        o.parapeito = false;
        o.sem_estacas = c.sem_estacas;
        const int n = sorteios(k.rng, [&] {
            kit->passarela(r, {Vetor2(0, 0), Vetor2(0, c.comprimento)}, 3.4f, 1.5f, o);
        });
        EXPECT_EQ(n, c.sorteios) << c.comprimento << " " << c.sem_estacas;
        auto* deque = teste::achar<motor::CorpoEstatico>(r, "ColisaoTabuado");
        ASSERT_NE(deque, nullptr);
        const auto caixa = std::dynamic_pointer_cast<const motor::FormaCaixa>(deque->forma(0));
        EXPECT_EQ(caixa->tamanho(), Vetor3(3.4f, 0.12f, c.comprimento + 0.3f));
        perto(deque->posicao(), Vetor3(0, 1.44f, c.comprimento / 2));
    }
    const motor::Valor& m = kit->medidas.back();
    EXPECT_EQ(m["tipo"], "passarela");
    EXPECT_FLOAT_EQ(m["comprimento"].get<float>(), 2.0f);
}

// Trechos de parapeito de um lado: os comprimentos dos registros "parapeito".
TEST_F(KitMadeira, ParapeitoCortadoPelosVaos) {
    struct Caso {
        const char* nome;
        float comprimento;
        std::vector<AberturaParapeito> vaos;
        float pontas[2];
        std::vector<float> lado_menos, lado_mais;
    };
    const Caso casos[] = {
        {"curto sem folga", 2.0f, {}, {1.2f, 1.2f}, {}, {}},
        {"curto com pontas menores", 2.0f, {}, {0.3f, 0.0f}, {1.7f}, {1.7f}},
        {"vão no meio", 10.0f, {{1, 4.0f, 6.0f, 0}}, {1.2f, 1.2f}, {7.6f}, {2.8f, 2.8f}},
        {"resto curto some", 10.0f, {{1, 1.5f, 3.0f, 0}}, {1.2f, 1.2f}, {7.6f}, {5.8f}},
        {"vão de outro trecho", 10.0f, {{1, 4.0f, 6.0f, 3}}, {1.2f, 1.2f}, {7.6f}, {7.6f}},
        {"vão sem lado", 10.0f, {{0, 4.0f, 6.0f, -1}}, {1.2f, 1.2f}, {7.6f}, {7.6f}},
        {"vão em todo trecho", 10.0f, {{-1, 4.0f, 6.0f, -1}}, {1.2f, 1.2f}, {2.8f, 2.8f}, {7.6f}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        kit->medidas.clear();
        motor::No3D r;
        OpcoesPassarela o;
        o.aberturas = c.vaos;
        o.pontas_livres[0] = c.pontas[0];
        o.pontas_livres[1] = c.pontas[1];
        kit->passarela(r, {Vetor2(0, 0), Vetor2(0, c.comprimento)}, 3.4f, 1.5f, o);
        std::vector<float> feitos;
        for (const motor::Valor& m : kit->medidas)
            if (m["tipo"] == "parapeito") feitos.push_back(m["comprimento"].get<float>());
        std::vector<float> esperados = c.lado_menos;
        esperados.insert(esperados.end(), c.lado_mais.begin(), c.lado_mais.end());
        ASSERT_EQ(feitos.size(), esperados.size());
        for (size_t i = 0; i < feitos.size(); ++i) EXPECT_NEAR(feitos[i], esperados[i], 1e-4f);
        EXPECT_EQ(abaixo<motor::CorpoEstatico>(r, "ColisaoParapeito").size(), esperados.size());
    }
}

TEST_F(KitMadeira, BraseirosNosPostesDoParapeito) {
    OpcoesPassarela o;
    o.braseiros_cada = 8.0f;
    kit->passarela(raiz, {Vetor2(0, 0), Vetor2(0, 20)}, 3.4f, 1.5f, o);
    // Postes a cada 2.2 m desde 1.2: os braseiros vencem em 5.6 e 14.4, dos dois lados.
    ASSERT_EQ(kit->fogos.size(), 4u);
    EXPECT_EQ(kit->luzes.size(), 4u);
    ASSERT_EQ(kit->fuligem_em.size(), 4u);
    const float zs[] = {5.6f, 14.4f, 5.6f, 14.4f};
    const float xs[] = {-1.6f, -1.6f, 1.6f, 1.6f};  // o lado vem de (dz, −dx): lado −1 é −x ao longo de +z
    for (size_t i = 0; i < 4; ++i) {
        const Vetor3 p = kit->fogos[i].obter()->posicao();
        EXPECT_NEAR(p.z, zs[i], 0.06f) << i;
        EXPECT_NEAR(p.x, xs[i], 0.06f) << i;
        EXPECT_GT(p.y, 1.5f + 1.0f);
        EXPECT_EQ(kit->fogos[i].obter()->pai(), &raiz);
    }
}

TEST_F(KitMadeira, PlataformasPelasEstacasETabuasPorFileira) {
    // Sorteios: por fileira 1 + 4 por tábua; por estaca 2.
    struct Caso {
        Vetor2 tamanho;
        int fileiras, por_fileira, estacas;
    };
    const Caso casos[] = {
        {Vetor2(16, 12), 36, 3,
         24},  // grade 5 × 4: 30 pontos, 6 internos ímpares fora; 14 m ou mais: 3 tábuas
        {Vetor2(11, 11), 33, 2, 14},    // 3 × 3: 16 pontos, 2 internos ímpares fora
        {Vetor2(30, 4), 12, 3, 29},     // 10 × 2: 33 pontos, 4 internos ímpares fora
        {Vetor2(13.9f, 4), 12, 2, 14},  // abaixo de 14 m: duas tábuas por fileira
        {Vetor2(2, 2), 6, 2, 9},        // menor que 3 m: ainda a grade 2 × 2, o meio é par
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho.x);
        motor::No3D r;
        motor::No3D* g = nullptr;
        const int n = sorteios(k.rng, [&] { g = kit->plataforma(r, Vetor2(3, -2), c.tamanho, 1.5f); });
        EXPECT_EQ(n, c.fileiras * (1 + 4 * c.por_fileira) + 2 * c.estacas);
        EXPECT_EQ(g->posicao(), Vetor3(3, 0, -2));
        EXPECT_EQ(teste::filhos<motor::InstanciaMalha>(*g).size(), 3u);
        auto* tab = teste::achar<motor::CorpoEstatico>(*g, "ColisaoTabuado");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(std::dynamic_pointer_cast<const motor::FormaCaixa>(tab->forma(0))->tamanho(),
                  Vetor3(c.tamanho.x, 0.12f, c.tamanho.y));
    }
}

TEST_F(KitMadeira, EscadasPelaSubidaEPelaCorrida) {
    struct Caso {
        Vetor3 base, topo;
        int degraus;
    };
    const Caso casos[] = {{Vetor3(0), Vetor3(0, 1.5f, 2.31f), 6},
                          {Vetor3(0), Vetor3(0, 0, 0), 2},
                          {Vetor3(0), Vetor3(4.2f, 0.3f, 0), 10}};
    for (const Caso& c : casos) {
        motor::No3D r;
        RegistroEscada e;
        const int n = sorteios(k.rng, [&] { e = kit->escada(r, c.base, c.topo, 1.8f); });
        EXPECT_EQ(e.degraus, c.degraus);
        EXPECT_EQ(n, 2 * c.degraus);
        EXPECT_NE(teste::achar<motor::CorpoEstatico>(r, "RampaDaEscada"), nullptr);
    }
    const motor::Valor& m = kit->medidas[0];
    EXPECT_EQ(m["tipo"], "escada");
    EXPECT_NEAR(m["inclinacao"].get<float>(), motor::graus(std::atan2(1.5f, 2.31f)), 1e-3f);
}

TEST_F(KitMadeira, SaidasDaAguaDaEscadaEDaMargem) {
    const SaidaAgua e = kit->saida_da_agua(raiz, Vetor3(0, 1.5f, 0), Vetor2(0, 5), 0.0f);
    EXPECT_EQ(e.tipo, "escada");
    EXPECT_FLOAT_EQ(e.largura, 1.8f);
    perto(e.pos, Vetor3(0, 0, 3.110f));
    perto(e.topo, Vetor3(0, 1.54f, -0.8f));
    EXPECT_NEAR(kit->medidas.back()["inclinacao"].get<float>(), 33.0f, 1e-3f);
    const SaidaAgua m = kit->margem_de_lama(raiz, Vetor3(0, 1.5f, 0), Vetor2(2, 0), 0.0f);
    EXPECT_EQ(m.tipo, "margem");
    EXPECT_FLOAT_EQ(m.largura, 4.0f);
    perto(m.pos, Vetor3(3.969f, 0, 0));
    perto(m.topo, Vetor3(-0.8f, 1.54f, 0));
    EXPECT_NEAR(kit->medidas.back()["inclinacao"].get<float>(), 24.0f, 1e-3f);
    EXPECT_NE(teste::achar<motor::InstanciaMalha>(raiz, "Margem"), nullptr);
    EXPECT_NE(teste::achar<motor::CorpoEstatico>(raiz, "RampaDaMargem"), nullptr);
    // Borda no leito: alcance zero, a escada vira dois degraus chatos.
    const SaidaAgua rasa = kit->saida_da_agua(raiz, Vetor3(5, 0, 0), Vetor2(1, 0), 0.0f);
    perto(rasa.pos, Vetor3(5.8f, 0, 0));
}

TEST_F(KitMadeira, MadeiraFundidaTemNivelDeLongeMaisBaratoNaMesmaCaixa) {
    // Cada peça do kit fundida como a cidade funde (leito opaco em y = 0): a malha fundida de cada material
    // de madeira redonda, ferro, colmo e corda tem o nível de longe do kit, com no máximo a fração dada dos
    // triângulos de perto e a mesma caixa (os anéis de quatro lados da largura média dos de sete passam
    // dos cantos deles até 0,17 do raio: uns 4 cm nas palafitas).
    struct Caso {
        const char* peca;
        std::function<void(Kit&, motor::No3D&)> montar;
        std::vector<std::pair<const char*, float>> fracao_por_material;
    };
    const Caso casos[] = {
        {"passarela com parapeito",
         [](Kit& kt, motor::No3D& g) {
             kt.passarela(g, {Vetor2(0, 0), Vetor2(0, 8), Vetor2(6, 12)}, 3.4f, 1.5f);
         },
         {{"madeira_molhada", 0.5f}, {"corda", 0.6f}}},
        {"plataforma",
         [](Kit& kt, motor::No3D& g) { kt.plataforma(g, Vetor2(0, 0), Vetor2(8, 6), 1.5f); },
         {{"madeira_molhada", 0.6f}, {"corda", 0.6f}}},
        {"saída da água",
         [](Kit& kt, motor::No3D& g) { kt.saida_da_agua(g, Vetor3(0, 1.5f, 0), Vetor2(0, 5), 0.0f); },
         {{"madeira_molhada", 0.65f}, {"corda", 0.6f}}},
        // Na casa as tábuas das paredes (caixas) ficam iguais.
        {"casa",
         [](Kit& kt, motor::No3D& g) { kt.casa(g); },
         {{"madeira_molhada", 0.9f}, {"colmo", 0.5f}, {"corda", 0.6f}}},
        {"torre",
         [](Kit& kt, motor::No3D& g) { kt.torre(g, Vetor3(0), 9.0f); },
         {{"madeira_molhada", 0.8f}, {"colmo", 0.75f}, {"madeira_seca", 0.8f}, {"corda", 0.6f}}},
        {"braseiro no poste",
         [](Kit& kt, motor::No3D& g) { kt.braseiro(g, Vetor3(0), 1.4f); },
         {{"madeira_molhada", 0.6f}, {"ferro_batido", 0.6f}}},
    };
    for (const Caso& c : casos) {
        motor::No3D g;
        c.montar(*kit, g);
        fundir(k, g, OpcoesFusao{.chao_opaco = 0.0f});
        for (const auto& [material, fracao] : c.fracao_por_material) {
            const std::string onde = std::string(c.peca) + " / " + material;
            // Uma fundida por material e sombra (as longarinas da escada não fazem sombra, os postes sim).
            int fundidas = 0;
            for (auto* f : abaixo<motor::InstanciaMalha>(g, std::string(PREFIXO_FUNDIDA))) {
                if (f->material_ativo(0) != kit->m(material)) continue;
                ++fundidas;
                const motor::Malha& perto_m = *f->malha();
                ASSERT_EQ(perto_m.niveis_detalhe().size(), 1u) << onde;
                const auto& nivel = perto_m.niveis_detalhe()[0];
                EXPECT_FLOAT_EQ(nivel.tela,
                                std::string(material) == "corda" ? Kit::TELA_LONGE_CORDAS : Kit::TELA_LONGE)
                    << onde;
                const size_t n_perto = perto_m.contar_triangulos(),
                             n_longe = nivel.malha->contar_triangulos();
                EXPECT_GT(n_longe, 0u) << onde;
                EXPECT_LE(float(n_longe), fracao * float(n_perto))
                    << onde << ": " << n_longe << " de " << n_perto;
                SCOPED_TRACE(onde);
                perto(nivel.malha->aabb().posicao, perto_m.aabb().posicao, 0.05f);
                perto(nivel.malha->aabb().fim(), perto_m.aabb().fim(), 0.05f);
            }
            EXPECT_GE(fundidas, 1) << onde;
        }
    }
}

}  // namespace
}  // namespace ididu
