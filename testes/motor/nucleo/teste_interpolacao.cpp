// Testes de Interpolacao (tempos com delta fixo, sequência, paralelo, atraso, chamada, suavizações,
// matar, fim aguardável, morte com o alvo, repetição) e de Temporizador.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/temporizador.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace motor;

namespace {

// Dois valores animados e um registro das chamadas; cada caso monta a interpolação e lista as amostras
// (a, b) esperadas depois de cada quadro e o quadro em que `concluida` sai.
struct Alvos {
    // -1 lies outside the animated ranges, so a sample of -1 means that nothing has written the
    // value yet.
    float a = -1.f, b = -1.f;
    std::vector<std::string> chamadas;
};

// One row of the timing table. The number of samples also sets how many frames the test runs, and
// the completion must come within them.
struct CasoTempo {
    const char* nome;
    double delta;
    std::function<void(Interpolacao&, Alvos&)> montar;
    std::vector<std::pair<float, float>> amostras;
    int quadro_concluida;
};

// Lasts 0.5 + 0.25 + 0 + 0.5 = 1.25 s. The steps run one after the other, so b stays untouched
// until the interval ends.
void montar_sequencia(Interpolacao& i, Alvos& al) {
    i.propriedade([&al](const float& v) { al.a = v; }, 0.f, 1.f, 0.5);
    i.intervalo(0.25);
    i.chamada([&al] { al.chamadas.push_back("meio"); });
    i.propriedade([&al](const float& v) { al.b = v; }, 0.f, 10.f, 0.5);
}

// GoogleTest finds this overload when it prints a parameter; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const CasoTempo& c, std::ostream* os) {
    *os << c.nome;
}

class TemposDeInterpolacao : public ::testing::TestWithParam<CasoTempo> {};

// Runs one row against a fresh tree: builds the interpolation, advances one frame per sample and
// compares both values after each. The tree owns the interpolation and frees it once finished, so
// the raw pointer is not used after the loop and a weak reference checks the release.
TEST_P(TemposDeInterpolacao, AmostrasPorQuadro) {
    const auto& c = GetParam();
    Arvore arvore;
    Alvos al;
    Interpolacao* i = arvore.criar_interpolacao();
    c.montar(*i, al);
    int concluida_em = 0;
    int quadro = 0;
    i->concluida.conectar([&] { concluida_em = quadro; });
    Fraco<Interpolacao> fi(i);
    for (const auto& [ea, eb] : c.amostras) {
        // Counted before the step, so the concluida listener, which runs inside passo, reads the
        // number of the current frame.
        ++quadro;
        arvore.passo(c.delta);
        EXPECT_NEAR(al.a, ea, 1e-5) << c.nome << " quadro " << quadro;
        EXPECT_NEAR(al.b, eb, 1e-5) << c.nome << " quadro " << quadro;
    }
    EXPECT_EQ(concluida_em, c.quadro_concluida) << c.nome;
    EXPECT_FALSE(fi) << "concluída, é liberada no fim do quadro";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TemposDeInterpolacao,
    ::testing::Values(CasoTempo{"linear_um_segundo",
                                0.25,
                                [](Interpolacao& i, Alvos& al) {
                                    // Each frame adds 0.25 / 1.0 of the way, reaching the end on
                                    // the fourth.
                                    i.propriedade([&al](const float& v) { al.a = v; }, 0.f, 1.f, 1.0);
                                },
                                {{0.25f, -1.f}, {0.5f, -1.f}, {0.75f, -1.f}, {1.f, -1.f}},
                                4},
                      // Intervalo e chamada entre duas propriedades; a chamada (duração 0) não custa quadro.
                      CasoTempo{"sequencia",
                                0.25,
                                montar_sequencia,
                                {{0.5f, -1.f}, {1.f, -1.f}, {1.f, 0.f}, {1.f, 5.f}, {1.f, 10.f}},
                                5},
                      // Sobra de tempo passa ao passo seguinte no mesmo quadro.
                      CasoTempo{"sobra_passa_adiante",
                                0.3,
                                montar_sequencia,
                                {{0.6f, -1.f}, {1.f, -1.f}, {1.f, 3.f}, {1.f, 9.f}, {1.f, 10.f}},
                                5},
                      CasoTempo{"paralelo_com_atraso",
                                0.25,
                                [](Interpolacao& i, Alvos& al) {
                                    i.propriedade([&al](const float& v) { al.a = v; }, 0.f, 1.f, 1.0);
                                    // paralelo() joins the next step to the previous one, so both
                                    // start together. The delay holds b back 0.25 s: frame 1 just
                                    // writes its start value 0, frame 2 is 0.25 / 0.5 = half way
                                    // and frame 3 reaches 1.
                                    i.paralelo()
                                        .propriedade([&al](const float& v) { al.b = v; }, 0.f, 1.f, 0.5)
                                        .definir_atraso(0.25);
                                },
                                {{0.25f, 0.f}, {0.5f, 0.5f}, {0.75f, 1.f}, {1.f, 1.f}},
                                4},
                      CasoTempo{"tudo_paralelo_e_encadear",
                                0.5,
                                [](Interpolacao& i, Alvos& al) {
                                    i.definir_paralelo(true);
                                    i.propriedade([&al](const float& v) { al.a = v; }, 0.f, 1.f, 1.0);
                                    i.propriedade([&al](const float& v) { al.b = v; }, 0.f, 2.f, 1.0);
                                    // encadear() breaks the parallel mode for this step: it waits
                                    // for the two before it, then takes a back from 1 to 0 in the
                                    // third frame.
                                    i.encadear().propriedade([&al](const float& v) { al.a = v; }, 1.f, 0.f,
                                                             0.5);
                                },
                                {{0.5f, 1.f}, {1.f, 2.f}, {0.f, 2.f}},
                                3},
                      CasoTempo{"suavizacao_quad_saida",
                                0.5,
                                [](Interpolacao& i, Alvos& al) {
                                    // Half way through, the quadratic ease-out gives 1 - (1 -
                                    // 0.5)^2 = 0.75.
                                    i.propriedade([&al](const float& v) { al.a = v; }, 0.f, 1.f, 1.0)
                                        .definir_transicao(Transicao::QUAD)
                                        .definir_atenuacao(Atenuacao::SAIDA);
                                },
                                {{0.75f, -1.f}, {1.f, -1.f}},
                                2}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(Interpolacao, Suavizacoes) {
    struct Caso {
        Transicao tr;
        Atenuacao at;
        double t, esperado;
    };
    // Sine and cosine of 45 degrees, the value of the sine curves at half time.
    const double r2 = std::sqrt(2.0) / 2.0;
    // Worked by formula: cubic in-out at 0.25 is 4 * 0.25^3 = 0.0625, mirrored at 0.75 as 1 -
    // 0.0625. Exponential in at 0.5 is 2^-5 = 0.03125. Quadratic out-in at 0.25 is half of an
    // ease-out at 0.5, that is 0.75 / 2 = 0.375.
    const Caso casos[] = {
        {Transicao::LINEAR, Atenuacao::ENTRADA, 0.3, 0.3},
        {Transicao::SENO, Atenuacao::ENTRADA, 0.5, 1.0 - r2},
        {Transicao::SENO, Atenuacao::SAIDA, 0.5, r2},
        {Transicao::SENO, Atenuacao::ENTRADA_SAIDA, 0.25, (1.0 - r2) / 2.0},
        {Transicao::SENO, Atenuacao::ENTRADA_SAIDA, 0.5, 0.5},
        {Transicao::QUAD, Atenuacao::SAIDA, 0.5, 0.75},
        {Transicao::CUBICA, Atenuacao::ENTRADA_SAIDA, 0.25, 0.0625},
        {Transicao::CUBICA, Atenuacao::ENTRADA_SAIDA, 0.75, 0.9375},
        {Transicao::VOLTA, Atenuacao::SAIDA, 0.5, 1.0876975},  // passa do alvo antes de assentar
        {Transicao::EXPO, Atenuacao::ENTRADA, 0.5, 0.03125},
        {Transicao::EXPO, Atenuacao::SAIDA, 0.5, 0.96875},
        {Transicao::EXPO, Atenuacao::SAIDA, 1.0, 1.0},
        {Transicao::QUAD, Atenuacao::SAIDA_ENTRADA, 0.25, 0.375},
        {Transicao::VOLTA, Atenuacao::SAIDA, 1.5, 1.0},  // fora de [0, 1]: preso ao fim
    };
    for (const auto& c : casos)
        EXPECT_NEAR(suavizar(c.tr, c.at, c.t), c.esperado, 1e-6)
            << static_cast<int>(c.tr) << "/" << static_cast<int>(c.at) << " t=" << c.t;
    for (auto tr : {Transicao::SENO, Transicao::QUAD, Transicao::CUBICA, Transicao::EXPO, Transicao::VOLTA})
        for (auto at :
             {Atenuacao::ENTRADA, Atenuacao::SAIDA, Atenuacao::ENTRADA_SAIDA, Atenuacao::SAIDA_ENTRADA}) {
            // The ends must be hit almost exactly. The plain exponential would give 2^-10, about
            // 0.001, at t = 0, so it needs its ends treated apart.
            EXPECT_NEAR(suavizar(tr, at, 0.0), 0.0, 1e-9);
            EXPECT_NEAR(suavizar(tr, at, 1.0), 1.0, 1e-9);
        }
}

TEST(Interpolacao, ValorInicialLidoQuandoOPassoComeca) {
    Arvore arvore;
    float x = 0.f;
    auto* i = arvore.criar_interpolacao();
    i->propriedade([&x](const float& v) { x = v; }, 0.f, 4.f, 0.5);
    // x is still 0 when this step is added. A start value read here would run from 0 to 2 and give
    // 1 at half time, not the 3 expected below.
    i->propriedade_atual([&x] { return x; }, [&x](const float& v) { x = v; }, 2.f, 0.5);
    arvore.passar(0.5, 0.25);
    EXPECT_FLOAT_EQ(x, 4.f);
    arvore.passo(0.25);
    EXPECT_FLOAT_EQ(x, 3.f);  // de 4 (lido ao começar) a 2
}

// Records how the wait ended: the result stays at the caller's -1 until the coroutine resumes,
// then becomes 1 for completed or 0 for dead. The pointers are borrowed and must outlive the wait.
Tarefa<void> aguardar_fim(Interpolacao* i, int* resultado, Arvore* a, uint64_t* quadro) {
    const bool ok = co_await *i;
    *resultado = ok ? 1 : 0;
    *quadro = a->quadro();
}

TEST(Interpolacao, FimAguardavelDaTrueAoConcluirEFalseAoMorrer) {
    Arvore arvore;
    No* no = arvore.raiz()->criar_filho<No>("N");
    float x = 0.f;
    auto* concluir = no->criar_interpolacao();
    concluir->propriedade([&x](const float& v) { x = v; }, 0.f, 1.f, 0.1);
    auto* morrer = no->criar_interpolacao();
    morrer->intervalo(10.0);
    int r1 = -1, r2 = -1;
    uint64_t q1 = 0, q2 = 0;
    no->iniciar(aguardar_fim(concluir, &r1, &arvore, &q1));
    no->iniciar(aguardar_fim(morrer, &r2, &arvore, &q2));
    arvore.passar(0.1, 0.05);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(q1, 2u);  // no mesmo quadro em que terminou
    morrer->matar();
    EXPECT_FALSE(morrer->ativa());
    EXPECT_FALSE(morrer->concluiu());
    // The waiter of the killed interpolation is checked after one more frame, which gives the tree
    // the chance to resume it.
    arvore.passo(0.05);
    EXPECT_EQ(r2, 0);
    // Both coroutines ran to their end and the node no longer holds them.
    EXPECT_EQ(no->tarefas().contar(), 0u);
}

TEST(Interpolacao, MorreComODonoEComOAlvoVinculado) {
    Arvore arvore;
    No* dono = arvore.raiz()->criar_filho<No>("Dono");
    No* alvo = arvore.raiz()->criar_filho<No>("Alvo");
    int escritas_dono = 0, escritas_alvo = 0, concluidas = 0;
    auto* i1 = dono->criar_interpolacao();
    i1->propriedade([&](const double&) { ++escritas_dono; }, 0.0, 1.0, 1.0);
    i1->concluida.conectar([&] { ++concluidas; });
    auto* i2 = arvore.criar_interpolacao();
    // This one belongs to the tree and not to a node, so the link to alvo is what must end it.
    i2->vincular(alvo).propriedade([&](const double&) { ++escritas_alvo; }, 0.0, 1.0, 1.0);
    Fraco<Interpolacao> f1(i1), f2(i2);
    int r = -1;
    uint64_t q = 0;
    // Started on the tree itself, so the waiter survives the death of both nodes and can receive
    // the false.
    arvore.tarefas().iniciar(aguardar_fim(i2, &r, &arvore, &q));
    arvore.passo(0.1);
    dono->liberar_depois();
    alvo->liberar_depois();
    arvore.passo(0.1);
    EXPECT_FALSE(f1);
    // The frame in which the nodes are released may still write, so the counts are taken after it
    // and must not move from here on.
    const int d = escritas_dono, a = escritas_alvo;
    arvore.passar(2.0);
    EXPECT_EQ(escritas_dono, d);
    EXPECT_EQ(escritas_alvo, a);
    // Dying is not completing: the signal stays silent.
    EXPECT_EQ(concluidas, 0);
    EXPECT_FALSE(f2);
    EXPECT_EQ(r, 0);
}

TEST(Interpolacao, SoAndaComODonoNaArvore) {
    Arvore arvore;
    auto solto = std::make_unique<No>("S");
    float x = 0.f;
    solto->criar_interpolacao()->propriedade([&x](const float& v) { x = v; }, 0.f, 1.f, 1.0);
    arvore.passar(0.5);
    // Time passed outside the tree is not saved up, so after joining, half a second gives 0.5 and
    // not 1.
    EXPECT_FLOAT_EQ(x, 0.f);
    arvore.raiz()->adicionar_filho(std::move(solto));
    arvore.passar(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-5);
}

TEST(Interpolacao, RepeticoesEVoltaSemDuracaoUmaPorQuadro) {
    Arvore arvore;
    int n = 0;
    auto* i = arvore.criar_interpolacao();
    i->intervalo(0.1);
    i->chamada([&n] { ++n; });
    // The count includes the first run: three runs in total, although ten frames go by.
    i->definir_repeticoes(3);
    arvore.passar(1.0, 0.1);
    EXPECT_EQ(n, 3);
    int m = 0;
    auto* sem_fim = arvore.criar_interpolacao();
    sem_fim->chamada([&m] { ++m; });
    // Zero repeats without end. A lap here has no duration, so it is limited to one per frame;
    // otherwise a single frame would loop forever.
    sem_fim->definir_repeticoes(0);
    arvore.passar(5.0 / 60);
    EXPECT_EQ(m, 5);
    EXPECT_TRUE(sem_fim->ativa());
    sem_fim->matar();
    arvore.passo(0.0);
}

TEST(Interpolacao, MatarDentroDeUmaChamadaParaOsPassosSeguintes) {
    Arvore arvore;
    std::vector<int> log;
    Interpolacao* i = arvore.criar_interpolacao();
    i->chamada([&] { log.push_back(1); });
    // i is captured by value because the step calls back into the interpolation that is running
    // it.
    i->chamada([&, i] {
        log.push_back(2);
        i->matar();
    });
    i->chamada([&] { log.push_back(3); });
    arvore.passo(0.1);
    // The steps have no duration and would fit in one frame; the second frame checks that the
    // third is not merely postponed.
    arvore.passo(0.1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

// O nó dono destruído de vez (não liberar_depois) por uma chamada da própria interpolação, ou pelo
// aviso `concluida`, leva a interpolação junto no meio do avanço: nada mais a toca, e quem
// aguarda o fim é retomado (true se ela chegou a concluir).
TEST(Interpolacao, DonoDestruidoPorUmaChamadaDaPropriaInterpolacao) {
    for (bool pelo_aviso : {false, true}) {
        SCOPED_TRACE(pelo_aviso ? "concluida" : "chamada");
        Arvore arvore;
        No* dono = arvore.raiz()->criar_filho<No>("dono");
        // The waiter lives in another node, otherwise it would be destroyed together with dono.
        No* espera = arvore.raiz()->criar_filho<No>("espera");
        Interpolacao* i = dono->criar_interpolacao();
        // The returned ownership is discarded, so dono and its interpolation are destroyed right
        // here, inside the callback.
        auto destruir = [&] { arvore.raiz()->remover_filho(dono); };
        int depois = 0;
        if (pelo_aviso) {
            i->intervalo(0.05);
            i->concluida.conectar(destruir);
        } else {
            i->chamada(destruir);
            // Must not run: the step before it has already destroyed the interpolation.
            i->chamada([&] { ++depois; });
        }
        int resultado = -1;
        // The lambda captures nothing; i and r are parameters, copied into the coroutine frame, so
        // they remain valid across the wait.
        auto aguardar = [](Interpolacao* i, int* r) -> Tarefa<void> { *r = (co_await *i) ? 1 : 0; };
        espera->iniciar(aguardar(i, &resultado));
        // Outra interpolação na mesma fase continua andando.
        float outro = 0.f;
        arvore.criar_interpolacao()->propriedade<float>([&](float v) { outro = v; }, 0.f, 1.f, 0.2);
        arvore.passar(0.3);
        EXPECT_EQ(arvore.raiz()->obter_no("dono"), nullptr);
        EXPECT_EQ(depois, 0);
        // The notice goes out after completion, so the waiter gets true there; destroyed from a
        // step, the interpolation had not finished.
        EXPECT_EQ(resultado, pelo_aviso ? 1 : 0);
        EXPECT_FLOAT_EQ(outro, 1.f);
    }
}

TEST(Interpolacao, MisturarTiposDoMotor) {
    EXPECT_EQ(misturar(glm::vec3(0, 0, 0), glm::vec3(2, 4, 6), 0.5), glm::vec3(1, 2, 3));
    // Integers are rounded, not truncated: 2.6 gives 3.
    EXPECT_EQ(misturar(0, 10, 0.26), 3);
    // Half way from no rotation to 2 radians is a turn of 1 radian.
    EXPECT_NEAR(glm::angle(misturar(glm::quat(1, 0, 0, 0), glm::angleAxis(2.f, glm::vec3(0, 1, 0)), 0.5)),
                1.f, 1e-5);
}

// --- Temporizador ---

TEST(Temporizador, UmaVezERepetindoNoRitmo) {
    struct Caso {
        bool uma_vez;
        double segundos;
        int quadros;
        std::vector<int> disparos;  // quadros em que esgotou
    };
    // At 60 frames per second 0.5 s is frame 30. For 0.02 s the expiries fall at 0.02, 0.04 and
    // 0.06 s, while frames 2, 3 and 4 end at about 0.033, 0.05 and 0.067, so each catches one.
    // Restarting from zero at each expiry would lose the remainder and skip frame 3.
    const Caso casos[] = {
        {true, 0.5, 60, {30}},
        {false, 0.25, 60, {15, 30, 45, 60}},
        {false, 0.02, 4, {2, 3, 4}},  // 1,2 quadro por disparo: ritmo mantido sem deriva
    };
    for (const auto& c : casos) {
        Arvore arvore;
        auto* t = arvore.raiz()->criar_filho<Temporizador>();
        t->uma_vez = c.uma_vez;
        std::vector<int> disparos;
        int quadro = 0;
        t->esgotado.conectar([&] { disparos.push_back(quadro); });
        t->iniciar(c.segundos);
        // The loop uses the variable captured by the listener, so each expiry notes the frame that
        // caused it.
        for (quadro = 1; quadro <= c.quadros; ++quadro) arvore.passo(1.0 / 60);
        EXPECT_EQ(disparos, c.disparos) << c.segundos;
        EXPECT_EQ(t->ativo(), !c.uma_vez);
    }
}

TEST(Temporizador, PararRestanteECongeladoForaDaArvore) {
    Arvore arvore;
    auto* t = arvore.raiz()->criar_filho<Temporizador>();
    int n = 0;
    t->esgotado.conectar([&] { ++n; });
    t->iniciar(1.0);
    arvore.passar(0.25);
    EXPECT_NEAR(t->restante(), 0.75, 1e-9);
    // Keeping the returned owner leaves the timer alive but outside the tree, where its remaining
    // time stands still for the next 5 s.
    auto solto = arvore.raiz()->remover_filho(t);
    arvore.passar(5.0);
    EXPECT_NEAR(t->restante(), 0.75, 1e-9);
    arvore.raiz()->adicionar_filho(std::move(solto));
    // 0.25 s before the removal plus 0.75 s now make the full second, so it fires once.
    arvore.passar(0.75);
    EXPECT_EQ(n, 1);
    t->parar();
    arvore.passar(3.0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t->restante(), 0.0);
}

// Waits on the signal again after each expiry and ends after two, so later expiries do not change
// the count.
Tarefa<void> esperar_esgotar(Temporizador* t, int* vezes) {
    for (int i = 0; i < 2; ++i) {
        co_await t->esgotado;
        ++*vezes;
    }
}

TEST(Temporizador, InicioAutomaticoEAguardavel) {
    Arvore arvore;
    auto t = std::make_unique<Temporizador>();
    t->inicio_automatico = true;
    // Both fields are set before the timer joins the tree, because joining is what starts it.
    t->segundos = 0.1;
    Temporizador* pt = arvore.raiz()->adicionar_filho(std::move(t));
    EXPECT_TRUE(pt->ativo());
    int vezes = 0;
    pt->iniciar(esperar_esgotar(pt, &vezes));  // iniciar(Tarefa) continua acessível
    // Enough time for three expiries of 0.1 s; the coroutine has already ended after the second.
    arvore.passar(0.3);
    EXPECT_EQ(vezes, 2);
}

}  // namespace
