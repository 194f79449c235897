// Testes da Arvore: ordem das fases de um quadro, passos fixos de física, chamadas de fim de quadro
// (agrupadas por chave), troca de cena no fim do quadro com Persistentes sobrevivendo, distribuição de
// entrada por etapas e passo pelo relógio.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/relogio.hpp"
#include "motor/nucleo/temporizador.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace motor;

namespace {

// Drives a whole tree by hand, one passo at a time, and checks what happened in which order. The
// small node types here append a line to a log of strings from their callbacks, and the tests
// compare that log with the full expected sequence, so a missing, extra or misplaced call fails.
// The nodes borrow the log by raw pointer, so it has to outlive the tree that owns them. The scene
// tests also share the global RegistroCenas, which their fixture empties before and after each
// one.
struct NoFases : No {
    NoFases(std::string nome, std::vector<std::string>* log) : No(std::move(nome)), log(log) {}
    void _processar(double) override { log->push_back("processar " + nome()); }
    void _processar_fisica(double) override { log->push_back("fisica " + nome()); }
    void _entrada(EventoEntrada& e) override {
        log->push_back("entrada " + nome());
        if (nome() == trata_cedo) e.tratado = true;
    }
    void _entrada_nao_tratada(EventoEntrada& e) override {
        log->push_back("nao_tratada " + nome());
        if (nome() == trata_tarde) e.tratado = true;
    }
    std::vector<std::string>* log;
    std::string trata_cedo, trata_tarde;
};

// Waits for a single emission and then ends. The signal and the log are borrowed, so both must
// still exist when the tree resumes it.
Tarefa<void> anotar_retomada(Sinal<>* s, std::vector<std::string>* log) {
    co_await *s;
    log->push_back("retomada");
}

TEST(Arvore, FasesDeUmQuadroNaOrdem) {
    std::vector<std::string> log;
    Arvore arvore;
    auto* a = arvore.raiz()->criar_filho<NoFases>("A", &log);
    a->criar_filho<NoFases>("A1", &log);
    auto* t = arvore.raiz()->criar_filho<Temporizador>();
    t->uma_vez = true;
    t->esgotado.conectar([&] { log.push_back("temporizador"); });
    // Half a frame long, so it expires within the single frame this test runs.
    t->iniciar(1.0 / 120);
    Sinal<> s;
    // The coroutine must already be waiting when processando emits s, because s is emitted once
    // and a later wait would leave "retomada" out of the log.
    a->iniciar(anotar_retomada(&s, &log));
    // Um ouvinte de processar emite o sinal: a corrotina só retoma na fase 5.
    arvore.processando.conectar([&](double) {
        log.push_back("processando");
        s.emitir();
    });
    auto* tw = arvore.criar_interpolacao();
    // A call step has no duration, so it fires on the first frame the interpolation advances.
    tw->chamada([&] { log.push_back("interpolacao"); });
    arvore.chamar_no_fim([&] { log.push_back("fim"); });
    arvore.definir_desenho([&] { log.push_back("desenho"); });
    arvore.injetar_evento(std::make_unique<EventoEntrada>());
    // The delta equals one physics step, which is why each node logs "fisica" exactly once.
    arvore.passo(1.0 / 60);
    const std::vector<std::string> esperado = {
        "entrada A1",   "entrada A",    "nao_tratada A1", "nao_tratada A",  // 1. entrada (último primeiro)
        "fisica A",     "fisica A1",                                        // 2. física
        "processando",  "processar A",  "processar A1",  // 3. processar em ordem da árvore
        "temporizador", "interpolacao",                  // 4. temporizadores e interpolações
        "retomada",                                      // 5. corrotinas
        "fim",                                           // 6. fim de quadro
        "desenho"};                                      // 7. desenho
    EXPECT_EQ(log, esperado);
}

TEST(Arvore, PassosFixosDeFisicaAcumuladosELimitados) {
    // One tree per case: deltas are fed frame by frame, and passos holds the physics steps
    // expected in each of those frames.
    struct Caso {
        std::vector<double> deltas;
        std::vector<int> passos;
    };
    const double q = 1.0 / 60;
    // Time that does not fill a step is carried over: 2.5 q gives 2 steps and keeps 0.5 q, so the
    // next 0.5 q completes a third. After the one-second delay, the following q gives 1 step and
    // not 8, which shows that the backlog is gone.
    const Caso casos[] = {
        {{q, q, q}, {1, 1, 1}}, {{q / 2, q / 2, q / 2, q / 2}, {0, 1, 0, 1}}, {{2.5 * q, 0.5 * q}, {2, 1}},
        {{1.0, q}, {8, 1}},  // um segundo de atraso: 8 passos e o resto é descartado
        {{0.0}, {0}},
    };
    for (const auto& c : casos) {
        Arvore arvore;
        int total = 0;
        arvore.passo_fisica.conectar([&](double d) {
            // Listeners get the constant step, whatever the delta of the frame was.
            EXPECT_DOUBLE_EQ(d, Arvore::PASSO_FISICA);
            ++total;
        });
        std::vector<int> passos;
        for (double d : c.deltas) {
            arvore.passo(d);
            passos.push_back(arvore.passos_fisica_no_quadro());
        }
        EXPECT_EQ(passos, c.passos) << "primeiro delta " << c.deltas[0];
    }
}

TEST(Arvore, ChamadasDeFimDeQuadroAgrupadasPorChave) {
    Arvore arvore;
    std::vector<std::string> log;
    // The key is the address, not the value: both hold 0 and still count as different keys.
    const int chave_a = 0, chave_b = 0;
    arvore.chamar_uma_vez_no_fim(&chave_a, [&] { log.push_back("a1"); });
    arvore.chamar_no_fim([&] { log.push_back("livre"); });
    arvore.chamar_uma_vez_no_fim(&chave_a, [&] { log.push_back("a2"); });  // ignorada: já pendente
    arvore.chamar_uma_vez_no_fim(&chave_b, [&] {
        log.push_back("b");
        // Pedida durante o fim de quadro: vai para o próximo, mesmo com a chave já executada.
        arvore.chamar_uma_vez_no_fim(&chave_a, [&] { log.push_back("a3"); });
    });
    No* dono = arvore.raiz()->criar_filho<No>("Dono");
    arvore.chamar_no_fim(dono, [&] { log.push_back("com dono"); });
    // remover_filho hands back ownership, and reset() destroys the node while its call is still
    // queued.
    arvore.raiz()->remover_filho(dono).reset();  // dono morto: a chamada cai
    EXPECT_TRUE(log.empty());
    arvore.passo(0.0);
    // The first request for a key keeps its place in the queue and its function, so "a1" runs
    // ahead of "livre" and "a2" is dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "livre", "b"}));
    arvore.passo(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "livre", "b", "a3"}));
}

struct CenaAnotada : No {
    CenaAnotada(std::string nome, std::vector<std::string>* log) : No(std::move(nome)), log(log) {}
    void _pronto() override { log->push_back("pronto " + nome()); }
    void _sair_arvore() override { log->push_back("sai " + nome()); }
    std::vector<std::string>* log;
};

// The registry is global and the factories capture this fixture, so it is emptied in TearDown as
// well; otherwise they would stay registered with a dangling pointer to it.
struct TrocaDeCena : ::testing::Test {
    void SetUp() override {
        RegistroCenas::limpar();
        RegistroCenas::registrar("cenas/entrada",
                                 [this] { return std::make_unique<CenaAnotada>("Entrada", &log); });
        RegistroCenas::registrar("cenas/vila",
                                 [this] { return std::make_unique<CenaAnotada>("Vila", &log); });
        // A registered path whose factory yields no scene, to be told apart from a path that is
        // not registered.
        RegistroCenas::registrar("cenas/quebrada", [] { return std::unique_ptr<No>(); });
    }
    void TearDown() override { RegistroCenas::limpar(); }
    std::vector<std::string> log;
};

TEST_F(TrocaDeCena, AconteceNoFimDoQuadroEPersistentesSobrevive) {
    Arvore arvore;
    No* estudio = arvore.persistentes()->criar_filho<No>("Estudio");
    int mudou = 0;
    arvore.cena_mudou.conectar([&] { ++mudou; });
    EXPECT_TRUE(arvore.mudar_cena("cenas/entrada"));
    EXPECT_EQ(arvore.cena_atual(), nullptr);
    // The "?" tells a listener that did not run apart from one that ran and found no scene.
    std::string cena_no_processar = "?";
    arvore.processando.conectar(
        [&](double) { cena_no_processar = arvore.cena_atual() ? arvore.cena_atual()->nome() : "nenhuma"; });
    arvore.passo(0.0);
    EXPECT_EQ(cena_no_processar, "nenhuma");  // ainda não trocada durante o quadro
    ASSERT_NE(arvore.cena_atual(), nullptr);
    EXPECT_EQ(arvore.cena_atual()->nome(), "Entrada");
    EXPECT_EQ(arvore.cena_atual()->pai(), arvore.raiz());
    // Dois pedidos no mesmo quadro: vale o último.
    arvore.mudar_cena("cenas/entrada");
    arvore.mudar_cena("cenas/vila");
    arvore.passo(0.0);
    EXPECT_EQ(arvore.cena_atual()->nome(), "Vila");
    // The request for Entrada that Vila replaced leaves no trace: there is one "pronto Entrada",
    // and the old scene leaves before the new one is ready.
    EXPECT_EQ(log, (std::vector<std::string>{"pronto Entrada", "sai Entrada", "pronto Vila"}));
    EXPECT_EQ(arvore.persistentes()->obter_no("Estudio"), estudio);
    // An old scene left hanging beside the new one would make this three.
    EXPECT_EQ(arvore.raiz()->contar_filhos(), 2u);
    // Counts real swaps, not requests: three calls to mudar_cena, two changes.
    EXPECT_EQ(mudou, 2);
}

TEST_F(TrocaDeCena, CaminhoDesconhecidoOuFabricaVaziaMantemACena) {
    Arvore arvore;
    arvore.mudar_cena("cenas/vila");
    arvore.passo(0.0);
    // Created after the valid swap, so the count below covers just the two bad requests.
    CapturaRegistro cap;
    EXPECT_FALSE(arvore.mudar_cena("cenas/nao_existe"));
    // True means that the path is known and the request was accepted, not that the scene will
    // change: this factory returns null and Vila stays.
    EXPECT_TRUE(arvore.mudar_cena("cenas/quebrada"));
    arvore.passo(0.0);
    EXPECT_EQ(arvore.cena_atual()->nome(), "Vila");
    EXPECT_EQ(cap.avisos().size(), 2u);
    // Cena dada diretamente também espera o fim do quadro.
    arvore.mudar_cena_para(std::make_unique<No>("Direta"));
    EXPECT_EQ(arvore.cena_atual()->nome(), "Vila");
    arvore.passo(0.0);
    EXPECT_EQ(arvore.cena_atual()->nome(), "Direta");
}

// One row per place where the event can be consumed. trata_cedo and trata_tarde name the node that
// consumes it in the first or the second pass, while for trata_gui any text at all makes the GUI
// stage consume it.
struct CasoEntrada {
    const char* nome;
    std::string trata_cedo, trata_gui, trata_tarde;
    std::vector<std::string> esperado;
};

TEST(Arvore, EntradaPorEtapasParaQuandoTratada) {
    const CasoEntrada casos[] = {
        {"ninguem", "", "", "", {"entrada B", "entrada A", "gui", "nao_tratada B", "nao_tratada A", "cena"}},
        {"o_de_cima_cedo", "B", "", "", {"entrada B"}},
        {"gui", "", "gui", "", {"entrada B", "entrada A", "gui"}},
        {"nao_tratada", "", "", "B", {"entrada B", "entrada A", "gui", "nao_tratada B"}},
    };
    for (const auto& c : casos) {
        std::vector<std::string> log;
        Arvore arvore;
        auto* a = arvore.raiz()->criar_filho<NoFases>("A", &log);
        auto* b = arvore.raiz()->criar_filho<NoFases>("B", &log);
        for (auto* n : {a, b}) {
            n->trata_cedo = c.trata_cedo;
            n->trata_tarde = c.trata_tarde;
        }
        arvore.definir_estagio_gui([&](EventoEntrada& e) {
            log.push_back("gui");
            if (!c.trata_gui.empty()) e.tratado = true;
        });
        arvore.definir_estagio_cena([&](EventoEntrada&) { log.push_back("cena"); });
        EventoEntrada ev;
        const bool tratado = arvore.despachar_evento(ev);
        EXPECT_EQ(log, c.esperado) << c.nome;
        // The scene stage is reached when nobody consumed the event, so a log ending in "cena"
        // must go with a false return.
        EXPECT_EQ(tratado, c.esperado.back() != "cena") << c.nome;
    }
}

// Camada 2D vista pelo núcleo: só o índice e se é modal.
struct CamadaFalsa : No {
    CamadaFalsa(std::string nome, int indice, bool modal = false)
        : No(std::move(nome)), indice(indice), modal(modal) {}
    // Returning an index is what makes this node an input layer; the nodes below it belong to that
    // layer.
    std::optional<int> _camada_de_entrada() const override { return indice; }
    // A modal layer blocks the others just while it is visible, so hiding it reopens the passage
    // without any change to the flag.
    bool _entrada_modal() const override { return modal && visivel_na_arvore(); }
    int indice;
    bool modal;
};

// Nodes in higher layers get the event first, and on equal indexes the layer later in the tree
// wins, so "c" comes before "b". Nodes outside any layer come last and are cut off by any visible
// modal. The hidden layer's own node still receives input; hiding just lifts the block.
TEST(Arvore, EntradaPelaCamadaDeCimaEModalFechaAPassagem) {
    struct Caso {
        const char* nome;
        bool modal_25;
        bool esconder_25;
        bool modal_21;
        std::vector<std::string> esperado;
    } casos[] = {
        {"sem modal: camada maior primeiro, depois quem está fora de camadas",
         false,
         false,
         false,
         {"entrada a", "entrada c", "entrada b", "entrada solto", "nao_tratada a", "nao_tratada c",
          "nao_tratada b", "nao_tratada solto"}},
        {"modal de cima: só ela", true, false, false, {"entrada a", "nao_tratada a"}},
        {"modal escondida não segura nada",
         true,
         true,
         false,
         {"entrada a", "entrada c", "entrada b", "entrada solto", "nao_tratada a", "nao_tratada c",
          "nao_tratada b", "nao_tratada solto"}},
        // A outra camada 21 vem depois na árvore: está por cima da modal e também vê.
        {"modal no meio: as de cima e a dela",
         false,
         false,
         true,
         {"entrada a", "entrada c", "entrada b", "nao_tratada a", "nao_tratada c", "nao_tratada b"}},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> log;
        Arvore arvore;
        // Criadas na ordem inversa das camadas: a ordem da árvore não manda.
        arvore.raiz()->criar_filho<NoFases>("solto", &log);
        auto* c25 = arvore.raiz()->criar_filho<CamadaFalsa>("C25", 25, c.modal_25);
        c25->criar_filho<NoFases>("a", &log);
        auto* c21 = arvore.raiz()->criar_filho<CamadaFalsa>("C21", 21, c.modal_21);
        c21->criar_filho<NoFases>("b", &log);
        auto* outra21 = arvore.raiz()->criar_filho<No>("Fundo")->criar_filho<CamadaFalsa>("C21b", 21);
        // The listener sits two levels below its layer, so the layer has to be found through the
        // ancestors and not just the direct parent.
        outra21->criar_filho<No>("Meio")->criar_filho<NoFases>("c", &log);
        // With C25 at the front, plain last-to-first tree order would give c, b, solto, a; the
        // expected a, c, b, solto can come only from the layer index.
        arvore.raiz()->mover_filho(c25, 0);
        if (c.esconder_25) c25->definir_visivel(false);
        EventoEntrada ev;
        arvore.despachar_evento(ev);
        EXPECT_EQ(log, c.esperado) << c.nome;
    }
}

TEST(Arvore, EventoInjetadoDuranteADistribuicaoFicaParaOProximoQuadro) {
    std::vector<std::string> log;
    Arvore arvore;
    arvore.raiz()->criar_filho<NoFases>("A", &log);
    int gui = 0;
    arvore.definir_estagio_gui([&](EventoEntrada&) {
        // Injects on the first call alone; otherwise every frame would queue another event and the
        // count would prove nothing.
        if (++gui == 1) arvore.injetar_evento(std::make_unique<EventoEntrada>());
    });
    arvore.injetar_evento(std::make_unique<EventoEntrada>());
    arvore.passo(0.0);
    EXPECT_EQ(gui, 1);
    arvore.passo(0.0);
    EXPECT_EQ(gui, 2);
}

TEST(Arvore, NoAdicionadoDuranteOProcessarSoProcessaNoProximoQuadro) {
    std::vector<std::string> log;
    Arvore arvore;
    arvore.processando.conectar([&](double) {
        // This signal goes out before the nodes are processed, yet the node created here is not
        // visited in the same frame. The lookup keeps a second one from being created on the next.
        if (!arvore.raiz()->obter_no("Novo")) arvore.raiz()->criar_filho<NoFases>("Novo", &log);
    });
    arvore.passo(0.0);
    EXPECT_TRUE(log.empty());
    arvore.passo(0.0);
    EXPECT_EQ(log, std::vector<std::string>{"processar Novo"});
}

TEST(Arvore, PassarEPassoPeloRelogio) {
    Arvore arvore;
    // With no step given, one second is cut into frames of 1/60, hence 60 frames.
    arvore.passar(1.0);
    EXPECT_EQ(arvore.quadro(), 60u);
    EXPECT_NEAR(arvore.tempo(), 1.0, 1e-9);
    arvore.passar(0.025, 0.01);  // dois de 0,01 e um resto de 0,005
    EXPECT_EQ(arvore.quadro(), 63u);
    EXPECT_NEAR(arvore.delta(), 0.005, 1e-12);
    RelogioManual r(1000);
    arvore.definir_relogio(&r);
    EXPECT_EQ(arvore.passo_pelo_relogio(), 0.0);  // o primeiro não tem anterior
    r.avancar_ms(20);
    EXPECT_DOUBLE_EQ(arvore.passo_pelo_relogio(), 0.020);
    // The tree borrows the clock, and r, declared later, is destroyed first; detaching it keeps
    // the tree from holding a dead pointer.
    arvore.definir_relogio(nullptr);
}

}  // namespace
