// Água do pântano: a zona de vau (dentro, ponto permitido) por segmentos, círculos e retângulos girados,
// pés na água, a saída mais perto, ondas em rodízio de 16 vagas que envelhecem com o passo do quadro,
// respingos que se soltam, reflexos dos fogos e o céu.
#include "src/cena/componentes/agua.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "testes/src/cena/auxiliar_pantano.hpp"

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;

// The table runs several kinds of zone through the same checks. A point already inside comes back
// unchanged; one outside comes back 0.05 inside the nearest edge, so a circle of radius 19 sends
// (29, 0) to 18.95 and a segment of radius 9.6 sends (5, 12) to 9.55.
TEST(AguaZona, DentroEPontoPermitido) {
    struct Caso {
        const char* nome;
        std::function<void(Agua&)> zona;
        Vetor2 p;
        bool dentro;
        Vetor2 permitido;
    };
    const auto circulo = [](Agua& a) { a.adicionar_circulo(Vetor2(0), 19.0f); };
    const auto segmento = [](Agua& a) { a.adicionar_segmento(Vetor2(0), Vetor2(10, 0), 9.6f); };
    // The expected values fit half of each side plus a margin of 8: 12 × 5 reaches 6 + 8 = 14 in x
    // and 2.5 + 8 = 10.5 on the other axis. Turned 90 degrees the limits swap, which is why (11,
    // 0) is then outside.
    const auto retangulo = [](Agua& a) { a.adicionar_retangulo(Vetor2(0), Vetor2(12, 5), 0.0f); };
    const auto girado = [](Agua& a) { a.adicionar_retangulo(Vetor2(0), Vetor2(12, 5), 90.0f); };
    const Caso casos[] = {
        {"zona vazia", [](Agua&) {}, Vetor2(500, -3), true, Vetor2(500, -3)},
        {"borda do círculo", circulo, Vetor2(19, 0), true, Vetor2(19, 0)},
        {"fora do círculo", circulo, Vetor2(29, 0), false, Vetor2(18.95f, 0)},
        {"fora do segmento", segmento, Vetor2(5, 12), false, Vetor2(5, 9.55f)},
        {"além da ponta", segmento, Vetor2(25, 0), false, Vetor2(19.55f, 0)},
        {"canto do retângulo", retangulo, Vetor2(14, 10.5f), true, Vetor2(14, 10.5f)},
        {"fora do retângulo", retangulo, Vetor2(14.5f, 0), false, Vetor2(13.95f, 0)},
        {"retângulo girado", girado, Vetor2(0, 13.9f), true, Vetor2(0, 13.9f)},
        {"fora do girado", girado, Vetor2(11, 0), false, Vetor2(10.45f, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new Agua per case, because shapes add up in the zone and one left over could let the
        // next point pass.
        Agua a;
        c.zona(a);
        EXPECT_EQ(a.dentro(c.p), c.dentro);
        const Vetor2 q = a.ponto_permitido(c.p);
        EXPECT_NEAR(q.x, c.permitido.x, 1e-3f);
        EXPECT_NEAR(q.y, c.permitido.y, 1e-3f);
        EXPECT_TRUE(a.dentro(q));
    }
}

TEST(AguaZona, PontoPermitidoDaFormaMaisPerto) {
    Agua a;
    a.adicionar_circulo(Vetor2(-10, 0), 5.0f);
    a.adicionar_circulo(Vetor2(10, 0), 5.0f);
    // From x = 1 the right circle's edge at 5 is 4 away and the left one's at -5 is 6 away, so the
    // right one wins.
    const Vetor2 q = a.ponto_permitido(Vetor2(1, 0));
    EXPECT_NEAR(q.x, 5.05f, 1e-3f);
    // A mesma distância para as duas: fica a primeira.
    const Vetor2 meio = a.ponto_permitido(Vetor2(0, 0));
    EXPECT_NEAR(meio.x, -5.05f, 1e-3f);
}

TEST(AguaZona, PesNaAguaESaidaMaisPerto) {
    Agua a;
    // Feet count as in the water only when more than 0.12 below the level, which is 0.9 even
    // before montar; exactly 0.12 is still dry.
    EXPECT_FALSE(a.na_agua(Vetor3(0, 0.9f - 0.12f, 0)));
    EXPECT_TRUE(a.na_agua(Vetor3(0, 0.9f - 0.121f, 0)));
    // Without exits the distance is infinite and the exit returned has no type, so a caller has to
    // check before using it.
    EXPECT_TRUE(std::isinf(a.saida_mais_perto(Vetor2(0)).distancia));
    EXPECT_TRUE(a.saida_mais_perto(Vetor2(0)).saida.tipo.empty());
    a.saidas.push_back({Vetor3(10, 0, 0), Vetor3(0), "escada", 1.8f});
    a.saidas.push_back({Vetor3(-10, 0, 0), Vetor3(0), "margem", 4.0f});
    a.saidas.push_back({Vetor3(0, 0, 3), Vetor3(0), "escada", 2.0f});
    // The first two exits tie at √(10² + 20²) ≈ 22.4 and the third is 23 away. The one added first
    // wins, and the width tells it from the other "escada".
    const auto empate = a.saida_mais_perto(Vetor2(0, -20));
    EXPECT_EQ(empate.saida.tipo, "escada");
    EXPECT_FLOAT_EQ(empate.saida.largura, 1.8f);
    const auto perto = a.saida_mais_perto(Vetor2(0, 1));
    EXPECT_FLOAT_EQ(perto.saida.largura, 2.0f);
    EXPECT_FLOAT_EQ(perto.distancia, 2.0f);
}

class AguaMontada : public ::testing::Test {
  protected:
    void SetUp() override { a.montar(motor::Retangulo(-200, -220, 400, 420), 0.9f, 0.0f); }
    Agua a;
};

TEST_F(AguaMontada, SuperficieEOndasEstacionadas) {
    ASSERT_NE(a.superficie, nullptr);
    EXPECT_EQ(a.superficie->nome(), "Superficie");
    // The plane sits at the centre of the rectangle: -220 + 420 / 2 = -10 in z, with the water
    // level in y.
    teste::perto(a.superficie->posicao(), Vetor3(0, 0.9f, -10));
    EXPECT_FALSE(a.superficie->sombra);
    EXPECT_TRUE(a.superficie->tem_meta("nao_fundir"));
    EXPECT_EQ(a.material->shader(), "assets/shaders/agua_pantano");
    EXPECT_FLOAT_EQ(std::get<float>(*a.material->parametro("reflexo")), 0.75f);
    auto* o = a.no_ondas();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->nome(), "Ondas");
    ASSERT_EQ(o->multimalha->contagem(), 16u);
    // A free slot is parked at y = -50 with age 1 and force 0 in its data, which reads as a
    // finished wave, so the count of live waves starts at zero.
    for (size_t i = 0; i < 16; ++i) {
        teste::perto(o->multimalha->transformacao(i).origem, Vetor3(0, -50, 0));
        EXPECT_EQ(o->multimalha->dados(i), motor::Vetor4(1, 0, 0, 0));
    }
    EXPECT_EQ(a.agitacao().ondas, 0);
}

TEST_F(AguaMontada, OndasEmRodizioEnvelhecemPeloPasso) {
    a.agitar(Vetor3(3, 0, 4));
    teste::perto(a.no_ondas()->multimalha->transformacao(0).origem, Vetor3(3, 0.93f, 4));
    // Os dados só vão para a vaga no passo seguinte.
    EXPECT_EQ(a.no_ondas()->multimalha->dados(0), motor::Vetor4(1, 0, 0, 0));
    // A wave lives 1.6 s, so 0.8 / 1.6 gives age 0.5. The second value of the data is the force,
    // 0.6 for an ordinary wave.
    a.avancar(0.8);
    EXPECT_NEAR(a.idade_onda(0), 0.5f, 1e-5f);
    EXPECT_NEAR(a.no_ondas()->multimalha->dados(0).y, 0.6f, 1e-6f);
    EXPECT_EQ(a.agitacao().ondas, 1);
    a.avancar(0.8);
    EXPECT_FLOAT_EQ(a.idade_onda(0), 1.0f);
    EXPECT_EQ(a.agitacao().ondas, 0);
    // Acabada, a vaga fica no lugar com (1, força).
    EXPECT_EQ(a.no_ondas()->multimalha->dados(0), motor::Vetor4(1, 0.6f, 0, 0));
    teste::perto(a.no_ondas()->multimalha->transformacao(0).origem, Vetor3(3, 0.93f, 4));

    // Dezessete seguidas: a décima sétima recomeça a vaga 0, forte e 1.4 vez maior.
    for (int i = 0; i < 15; ++i) a.agitar(Vetor3(float(i), 0, 0));
    EXPECT_EQ(a.proxima_onda(), 0);
    a.agitar(Vetor3(-7, 0, 2), true);
    EXPECT_EQ(a.proxima_onda(), 1);
    EXPECT_FLOAT_EQ(a.idade_onda(0), 0.0f);
    EXPECT_FLOAT_EQ(a.forca_onda(0), 1.0f);
    const auto t = a.no_ondas()->multimalha->transformacao(0);
    teste::perto(t.origem, Vetor3(-7, 0.93f, 2));
    EXPECT_NEAR(glm::length(t.base[0]), 1.4f, 1e-5f);
}

TEST(AguaSemMontar, OndasECeuIgnorados) {
    Agua a;
    // Before montar there is no wave node to write to, so these calls must return without creating
    // children.
    a.agitar(Vetor3(0));
    a.definir_ceu(motor::Cor(1, 0, 0), motor::Cor(0, 1, 0), 1.0f, 1.0f);
    a.avancar(1.0);
    EXPECT_EQ(a.agitacao().ondas, 0);
    EXPECT_EQ(a.no_ondas(), nullptr);
    EXPECT_EQ(a.contar_filhos(), 0u);
}

TEST_F(AguaMontada, RespingosPelaForcaESeSoltam) {
    // The particle counts do not grow in proportion to the force (24 × 1.6 would be 38.4, not 32),
    // so each one is fixed here. The top speed does: 4.2 × 1.6 = 6.72.
    for (auto [forca, n] : {std::pair{1.6f, 32}, std::pair{0.6f, 18}, std::pair{1.0f, 24}}) {
        auto* r = a.respingo(Vetor3(1, 0, 1), forca);
        EXPECT_EQ(r->quantidade(), n);
        teste::perto(r->posicao(), Vetor3(1, 0.95f, 1));
        EXPECT_TRUE(r->uma_vez);
        EXPECT_TRUE(r->tem_meta("nao_fundir"));
        EXPECT_NEAR(r->velocidade_max, 4.2f * forca, 1e-5f);
    }
    EXPECT_EQ(a.agitacao().respingos, 3);
    // Still there at 1.0 s and gone at 1.25 s in total. The loop below makes sure the emitters
    // left the children too, not just the count.
    a.avancar(1.0);
    EXPECT_EQ(a.agitacao().respingos, 3);
    a.avancar(0.25);
    EXPECT_EQ(a.agitacao().respingos, 0);
    for (motor::No* f : a.filhos()) EXPECT_EQ(dynamic_cast<motor::Particulas*>(f), nullptr);
}

TEST_F(AguaMontada, ReflexosDosFogosECeu) {
    a.montar_reflexos();
    EXPECT_EQ(a.no_reflexos(), nullptr);
    a.definir_ceu(motor::Cor(0.1f, 0.2f, 0.3f), motor::Cor(0.4f, 0.5f, 0.6f), 0.55f, 1.0f);
    EXPECT_FLOAT_EQ(std::get<float>(*a.material->parametro("brilho_ceu")), 0.55f);
    a.fogos = {Vetor3(1, 3, 2), Vetor3(-4, 2, 8)};
    a.montar_reflexos();
    auto* r = a.no_reflexos();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nome(), "ReflexosDoFogo");
    ASSERT_EQ(r->multimalha->contagem(), 2u);
    // Only the fire's x and z are used; its height of 2 is replaced by the water level plus 0.02.
    teste::perto(r->multimalha->transformacao(1).origem, Vetor3(-4, 0.92f, 8));
    EXPECT_FALSE(r->sombra);
    a.definir_ceu(motor::Cor(0, 0, 0), motor::Cor(0, 0, 0), 0.42f, 0.5f);
    auto* m = dynamic_cast<motor::MaterialShader*>(r->material_override.get());
    ASSERT_NE(m, nullptr);
    // The fourth argument of definir_ceu drives the reflections as 0.25 + 0.75 × value, 0.625
    // here.
    EXPECT_FLOAT_EQ(std::get<float>(*m->parametro("forca")), 0.25f + 0.75f * 0.5f);
    // De novo: o velho sai, um só fica.
    a.fogos.push_back(Vetor3(0));
    a.montar_reflexos();
    int n = 0;
    // Matching by prefix also counts a leftover sibling whose name got a suffix, which
    // no_reflexos() alone would not reveal.
    for (motor::No* f : a.filhos()) n += f->nome().rfind("ReflexosDoFogo", 0) == 0 ? 1 : 0;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(a.no_reflexos()->multimalha->contagem(), 3u);
}

}  // namespace
}  // namespace ididu
