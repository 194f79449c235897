// Trilhas e clipes: degrau exato, slerp pelo lado curto, Hermite do glTF, laço, validação; biblioteca e
// recorte reamostrado (contagem de chaves, tempos, velocidade, ajuste de posição).
#include "auxiliares.hpp"
#include "motor/animacao/biblioteca.hpp"
#include "motor/animacao/clipe.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

using teste::giro_graus;
using teste::MesmoGiro;
using teste::Perto;

TEST(Trilha, DegrauSeguraOValorAteAProximaChaveExata) {
    Trilha t;
    t.tipo = TipoTrilha::POSICAO;
    t.interpolacao = InterpolacaoTrilha::DEGRAU;
    t.chave(0.0f, Vetor3(0, 0, 0)).chave(1.0f, Vetor3(5, 0, 0)).chave(2.0f, Vetor3(10, 0, 0));
    ASSERT_TRUE(t.valida());
    struct Caso {
        float t;
        float x;
    };
    for (Caso c : {Caso{-1.0f, 0},
                   {0.0f, 0},
                   {0.5f, 0},
                   {std::nextafter(1.0f, 0.0f), 0},
                   {1.0f, 5},
                   {1.999f, 5},
                   {2.0f, 10},
                   {9.0f, 10}})
        EXPECT_FLOAT_EQ(t.amostrar_vetor(c.t).x, c.x) << "t = " << c.t;
}

TEST(Trilha, LinearInterpolaVetoresEQuaternioesPeloLadoCurto) {
    Trilha p;
    p.chave(0.0f, Vetor3(0, 0, 0)).chave(2.0f, Vetor3(4, -2, 8));
    EXPECT_TRUE(Perto(p.amostrar_vetor(0.5f), {1, -0.5f, 2}));

    // O segundo giro é 90° em y com o sinal trocado: o mesmo giro, mas o slerp ingênuo daria 135°.
    Trilha r;
    r.tipo = TipoTrilha::ROTACAO;
    const Quaternio q90 = giro_graus(90, {0, 1, 0});
    r.chave(0.0f, Quaternio(1, 0, 0, 0)).chave(1.0f, -q90);
    EXPECT_TRUE(MesmoGiro(r.amostrar_rotacao(0.5f), giro_graus(45, {0, 1, 0})));
    EXPECT_TRUE(MesmoGiro(r.amostrar_rotacao(0.25f), giro_graus(22.5f, {0, 1, 0})));
    EXPECT_NEAR(glm::length(r.amostrar_rotacao(0.3f)), 1.0f, 1e-5f);
}

TEST(Trilha, CubicaUsaTangentesEscaladasPeloIntervalo) {
    Trilha t;
    t.interpolacao = InterpolacaoTrilha::CUBICA;
    // Chaves em 0 e 2 s; tangente de saída da primeira 1 (unidade/s), entrada da segunda 0.
    t.tempos = {0.0f, 2.0f};
    t.valores = {Vetor4(0), Vetor4(0, 0, 0, 0), Vetor4(1, 0, 0, 0), Vetor4(0), Vetor4(1, 0, 0, 0), Vetor4(0)};
    ASSERT_TRUE(t.valida());
    // s = 0,5: h00·0 + h10·dt·1 + h01·1 = 0,125·2 + 0,5 = 0,75.
    EXPECT_NEAR(t.amostrar_vetor(1.0f).x, 0.75f, 1e-6f);
    EXPECT_FLOAT_EQ(t.amostrar_vetor(0.0f).x, 0.0f);
    EXPECT_FLOAT_EQ(t.amostrar_vetor(2.0f).x, 1.0f);
}

TEST(Trilha, ValidacaoRecusaTemposForaDeOrdemEContagensErradas) {
    Trilha t;
    t.tempos = {0.0f, 1.0f, 1.0f};
    t.valores = {Vetor4(0), Vetor4(1), Vetor4(2)};
    EXPECT_FALSE(t.valida());
    t.tempos = {0.0f, 1.0f, 2.0f};
    EXPECT_TRUE(t.valida());
    t.interpolacao = InterpolacaoTrilha::CUBICA;  // pede três valores por chave
    EXPECT_FALSE(t.valida());
    EXPECT_FALSE(Trilha{}.valida());
}

TEST(Clipe, TempoLocalDaAVoltaNoLacoELimitaSemLaco) {
    Clipe c;
    c.duracao = 2.0;
    EXPECT_DOUBLE_EQ(c.tempo_local(2.5), 2.0);
    EXPECT_DOUBLE_EQ(c.tempo_local(-1.0), 0.0);
    c.loop = true;
    EXPECT_NEAR(c.tempo_local(2.5), 0.5, 1e-12);
    EXPECT_NEAR(c.tempo_local(6.25), 0.25, 1e-12);
    EXPECT_NEAR(c.tempo_local(-0.5), 1.5, 1e-12);
}

TEST(Clipe, CaminhoSeparaNoEOssoNoPrimeiroDoisPontos) {
    std::string_view no, osso;
    separar_caminho_trilha("Armadura/Esqueleto:mixamorig:Hips", no, osso);
    EXPECT_EQ(no, "Armadura/Esqueleto");
    EXPECT_EQ(osso, "mixamorig:Hips");
    separar_caminho_trilha("Corpo/Braco", no, osso);
    EXPECT_EQ(no, "Corpo/Braco");
    EXPECT_TRUE(osso.empty());
}

TEST(Biblioteca, NomesUnicosNaOrdemDeEntrada) {
    BibliotecaAnimacao b;
    auto c = std::make_shared<Clipe>();
    EXPECT_TRUE(b.adicionar("andar", c));
    EXPECT_TRUE(b.adicionar("correr", std::make_shared<Clipe>()));
    EXPECT_FALSE(b.adicionar("andar", std::make_shared<Clipe>()));
    EXPECT_FALSE(b.adicionar("a/b", c));
    EXPECT_FALSE(b.adicionar("", c));
    EXPECT_FALSE(b.adicionar("x", nullptr));
    EXPECT_EQ(b.nomes(), (std::vector<std::string>{"andar", "correr"}));
    EXPECT_EQ(b.obter("andar"), c);
    EXPECT_TRUE(b.remover("andar"));
    EXPECT_FALSE(b.tem("andar"));
}

// Origem de 2 s em que x anda 1 por segundo (linear) e uma rotação em degrau.
Clipe origem_de_dois_segundos() {
    Clipe c;
    c.duracao = 2.0;
    c.adicionar_trilha("A", TipoTrilha::POSICAO).chave(0, Vetor3(0, 0, 0)).chave(2, Vetor3(2, 0, 0));
    auto& r = c.adicionar_trilha("A", TipoTrilha::ROTACAO, InterpolacaoTrilha::DEGRAU);
    r.chave(0, Quaternio(1, 0, 0, 0)).chave(1, giro_graus(90, {0, 0, 1}));
    return c;
}

TEST(Recorte, TrechoAceleradoTemAsChavesETemposDoPasso) {
    const Clipe o = origem_de_dois_segundos();
    OpcoesRecorte op;
    op.de = 0.5;
    op.ate = 1.5;
    op.velocidade = 2.0;
    auto c = recortar_clipe(o, op);
    EXPECT_NEAR(c->duracao, 0.5, 1e-9);
    EXPECT_NEAR(c->passo, 1.0 / 60.0, 1e-9);
    ASSERT_EQ(c->trilhas.size(), 2u);
    const Trilha& p = c->trilhas[0];
    ASSERT_EQ(p.contar_chaves(), 31u);
    EXPECT_NEAR(p.tempos[1] - p.tempos[0], 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(p.tempos.back(), 0.5f, 1e-6f);
    // A chave i vale a origem em 0,5 + i/30.
    EXPECT_NEAR(p.valor_chave(0).x, 0.5f, 1e-5f);
    EXPECT_NEAR(p.valor_chave(15).x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.valor_chave(30).x, 1.5f, 1e-5f);
    // A interpolação se mantém: o degrau da rotação continua degrau, trocando no meio do trecho.
    const Trilha& r = c->trilhas[1];
    EXPECT_EQ(r.interpolacao, InterpolacaoTrilha::DEGRAU);
    EXPECT_TRUE(MesmoGiro(r.amostrar_rotacao(0.24f), Quaternio(1, 0, 0, 0)));
    EXPECT_TRUE(MesmoGiro(r.amostrar_rotacao(0.26f), giro_graus(90, {0, 0, 1})));
}

TEST(Recorte, LimitesDoTrecho) {
    Clipe o;
    o.duracao = 0.8;
    o.adicionar_trilha("A", TipoTrilha::POSICAO).chave(0, Vetor3(0)).chave(0.8f, Vetor3(8, 0, 0));
    struct Caso {
        double de, ate, vel;
        size_t chaves;
        double duracao;
    };
    // Do 0,2 ao fim de 0,8 s: 18 quadros (não 19) e 19 chaves; "ate" além do fim é cortado; "de" além
    // do fim vira o fim; velocidade abaixo de 0,01 conta 0,01.
    for (Caso c : {Caso{0.2, -1, 1, 19, 0.6},
                   {0.2, 5.0, 1, 19, 0.6},
                   {0.0, 0.0, 1, 25, 0.8},
                   {0.0, 0.1, 0.001, 4, 10.0}}) {
        OpcoesRecorte op;
        op.de = c.de;
        op.ate = c.ate;
        op.velocidade = c.vel;
        auto r = recortar_clipe(o, op);
        EXPECT_EQ(r->trilhas[0].contar_chaves(), c.chaves) << c.de << ".." << c.ate;
        EXPECT_NEAR(r->duracao, c.duracao, 1e-9);
    }
    OpcoesRecorte fora;
    fora.de = 3.0;
    auto r = recortar_clipe(o, fora);
    EXPECT_DOUBLE_EQ(r->duracao, 0.0);
    ASSERT_EQ(r->trilhas[0].contar_chaves(), 1u);
    EXPECT_NEAR(r->trilhas[0].valor_chave(0).x, 8.0f, 1e-5f);
}

TEST(Recorte, AjusteDePosicaoPrendeEixosELaco) {
    Clipe o;
    o.duracao = 1.0;
    o.adicionar_trilha("Quadril", TipoTrilha::POSICAO).chave(0, Vetor3(0, 1, 0)).chave(1, Vetor3(3, 2, 5));
    OpcoesRecorte op;
    op.loop = true;
    // Prende x e z no valor do começo; y anda.
    op.ajustar_posicao = [](const Trilha&, double, const Vetor3& v) { return Vetor3(0, v.y, 0); };
    auto c = recortar_clipe(o, op);
    EXPECT_TRUE(c->loop);
    const Trilha& t = c->trilhas[0];
    EXPECT_TRUE(Perto(t.amostrar_vetor(0.5f), {0, 1.5f, 0}));
    EXPECT_TRUE(Perto(t.amostrar_vetor(1.0f), {0, 2, 0}));
}

}  // namespace
}  // namespace motor
