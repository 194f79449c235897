// Árvore de animação: viagem pelo caminho mais curto com esmaecimentos, transição automática no fim,
// espaço 1D (pesos entre pontos), disparo único (entra, sai, `terminou` uma vez; abortar e esmaecer),
// escala de tempo, chave de ligar e avanço manual dentro da árvore de cena.
#include "auxiliares.hpp"
#include "motor/animacao/arvore_animacao.hpp"
#include "motor/nucleo/arvore.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

using teste::clipe_constante;
using teste::clipe_rampa;

// Member order matters: raiz must be built first because the initialisers below create their nodes
// under it, and bib is a reference into tocador. The pointers don't own anything; the nodes belong
// to the tree under raiz.
struct Cena {
    std::unique_ptr<No3D> raiz = std::make_unique<No3D>("Raiz");
    No3D* alvo = raiz->criar_filho<No3D>("Alvo");
    TocadorAnimacao* tocador = raiz->criar_filho<TocadorAnimacao>();
    ArvoreAnimacao* arvore = raiz->criar_filho<ArvoreAnimacao>();
    BibliotecaAnimacao& bib = tocador->biblioteca_padrao();

    Cena() { arvore->definir_tocador(tocador); }
    float x() const { return alvo->posicao().x; }
    // Um estado que põe o alvo parado em x.
    void estado(MaquinaEstados& m, const std::string& nome, float x) {
        // The same name serves as library key, state name and clip reference, so the state finds
        // its clip. A constant clip makes x depend on blend weights alone, not on the time inside
        // the clip.
        bib.adicionar(nome, clipe_constante("Alvo", {x, 0, 0}));
        m.adicionar_estado(nome, std::make_unique<NoAnimacaoClipe>(nome));
    }
};

// Positions are chosen so that x reveals the route: the B route stays between 0 and 20, while
// passing through D or E would pull x towards 100 or 200. Path length counts transitions, not
// seconds: the B route fades for 0.4 s in total and the D route for only 0.3 s, yet B must win.
TEST(MaquinaEstados, ViajaPeloCaminhoMaisCurtoComEsmaecimentos) {
    Cena c;
    auto* m = c.arvore->definir_raiz(std::make_unique<MaquinaEstados>());
    c.estado(*m, "A", 0);
    c.estado(*m, "B", 10);
    c.estado(*m, "C", 20);
    c.estado(*m, "D", 100);
    c.estado(*m, "E", 200);
    // A -> B -> C (duas transições) e A -> D -> E -> C (três).
    m->adicionar_transicao({"A", "B", 0.2});
    m->adicionar_transicao({"B", "C", 0.2});
    m->adicionar_transicao({"A", "D", 0.1});
    m->adicionar_transicao({"D", "E", 0.1});
    m->adicionar_transicao({"E", "C", 0.1});
    std::vector<std::string> mudancas;
    // Connected before the first advance, yet the list checked at the end holds only B and C:
    // settling in the initial state A isn't reported as a change.
    m->estado_mudou.conectar([&](const std::string& e) { mudancas.push_back(e); });

    // No start state was set, so the machine begins in A, the first one added.
    c.arvore->avancar(0.05);
    EXPECT_EQ(m->estado_atual(), "A");
    EXPECT_NEAR(c.x(), 0.0f, 1e-5f);
    ASSERT_TRUE(m->viajar("C"));
    // The pending path leaves out the current state and lists only the ones still to enter.
    EXPECT_EQ(m->caminho_viagem(), (std::vector<std::string>{"B", "C"}));

    // Um passo de 0,05 s por vez: A->B esmaece em 0,2 s, depois B->C em mais 0,2 s.
    const float esperado[] = {2.5f, 5.0f, 7.5f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f, 20.0f};
    // Each step is a quarter of a 0.2 s fade: A to B gives 0.25 · 10 = 2.5, and the first step of
    // B to C gives 10 + 0.25 · 10 = 12.5. The repeated 20 checks that the pose holds after
    // arrival.
    for (float x : esperado) {
        c.arvore->avancar(0.05);
        EXPECT_NEAR(c.x(), x, 1e-3f) << "estado " << m->estado_atual();
    }
    EXPECT_EQ(m->estado_atual(), "C");
    EXPECT_TRUE(m->caminho_viagem().empty());
    EXPECT_EQ(mudancas, (std::vector<std::string>{"B", "C"}));
    // Sem caminho: nada muda.
    EXPECT_FALSE(m->viajar("A"));
    // C has no outgoing transition, so even an existing state is unreachable from it; this name
    // was never registered.
    EXPECT_FALSE(m->viajar("nenhum"));
}

TEST(MaquinaEstados, TransicaoAutomaticaNoFimDoClipe) {
    Cena c;
    auto* m = c.arvore->definir_raiz(std::make_unique<MaquinaEstados>());
    c.bib.adicionar("pouso", clipe_rampa("Alvo", 0, 1, 0.5));
    m->adicionar_estado("pouso", std::make_unique<NoAnimacaoClipe>("pouso"));
    c.estado(*m, "loco", 50);
    m->adicionar_transicao({"loco", "pouso", 0.0});
    m->adicionar_transicao({"pouso", "loco", 0.0, ModoTroca::NO_FIM, true});
    // Needed because "pouso" was added first and would otherwise be the initial state.
    m->definir_inicio("loco");
    c.arvore->avancar(0.1);
    EXPECT_EQ(m->estado_atual(), "loco");  // a automática só sai de "pouso"
    // The transition has no fade, so the whole next step of 0.2 s counts as time in "pouso".
    m->viajar("pouso");
    c.arvore->avancar(0.2);
    EXPECT_EQ(m->estado_atual(), "pouso");
    EXPECT_NEAR(m->posicao_estado(), 0.2, 1e-9);
    c.arvore->avancar(0.3);  // chega ao fim (0,5)
    EXPECT_EQ(m->estado_atual(), "pouso");
    EXPECT_NEAR(c.x(), 1.0f, 1e-5f);
    c.arvore->avancar(0.05);  // no passo seguinte sai sozinha
    EXPECT_EQ(m->estado_atual(), "loco");
    EXPECT_NEAR(c.x(), 50.0f, 1e-5f);
}

// Points go in out of order on purpose: neighbours are found by position, but the weights come
// back in insertion order.
TEST(Espaco1D, PesosEntreOsDoisPontosVizinhos) {
    NoAnimacaoEspaco1D e(0.0f, 3.0f);
    e.adicionar_ponto("correr", 3.0f, std::make_unique<NoAnimacaoClipe>("correr"));
    e.adicionar_ponto("parado", 0.0f, std::make_unique<NoAnimacaoClipe>("parado"));
    e.adicionar_ponto("andar", 1.5f, std::make_unique<NoAnimacaoClipe>("andar"));
    struct Caso {
        float x;
        std::vector<float> pesos;  // correr, parado, andar (ordem de entrada)
    };
    // At 2.0 the neighbours are 1.5 and 3.0, so "correr" gets (2.0 − 1.5) / 1.5 = 1/3 and "andar"
    // the other 2/3. 9.0 and −2.0 fall outside the range and take the nearest end point whole.
    for (const Caso& c : {Caso{0.0f, {0, 1, 0}},
                          {0.75f, {0, 0.5f, 0.5f}},
                          {1.5f, {0, 0, 1}},
                          {2.0f, {1.0f / 3.0f, 0, 2.0f / 3.0f}},
                          {3.0f, {1, 0, 0}},
                          {9.0f, {1, 0, 0}},
                          {-2.0f, {0, 1, 0}}}) {
        e.definir_posicao(c.x);
        const auto w = e.pesos();
        ASSERT_EQ(w.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(w[i], c.pesos[i], 1e-5f) << "x = " << c.x << ", ponto " << i;
    }
}

TEST(Espaco1D, PoseMisturadaNaArvore) {
    Cena c;
    c.bib.adicionar("parado", clipe_constante("Alvo", {0, 0, 0}));
    c.bib.adicionar("correr", clipe_constante("Alvo", {8, 0, 0}));
    auto* e = c.arvore->definir_raiz(std::make_unique<NoAnimacaoEspaco1D>(0.0f, 4.0f));
    e->adicionar_ponto("parado", 0.0f, std::make_unique<NoAnimacaoClipe>("parado"));
    e->adicionar_ponto("correr", 4.0f, std::make_unique<NoAnimacaoClipe>("correr"));
    // A quarter of the way from 0 to 4, so x = 0.25 · 8 = 2.
    e->definir_posicao(1.0f);
    c.arvore->avancar(0.1);
    EXPECT_NEAR(c.x(), 2.0f, 1e-5f);
}

TEST(UmDisparo, EntraSaiETerminaUmaVez) {
    Cena c;
    c.bib.adicionar("base", clipe_constante("Alvo", {0, 0, 0}));
    c.bib.adicionar("golpe", clipe_constante("Alvo", {10, 0, 0}, 1.0));
    auto* d = c.arvore->definir_raiz(std::make_unique<NoAnimacaoUmDisparo>(
        std::make_unique<NoAnimacaoClipe>("base"), std::make_unique<NoAnimacaoClipe>("golpe"), 0.2, 0.4));
    int fins = 0;
    d->terminou.conectar([&] { ++fins; });
    c.arvore->avancar(0.1);
    EXPECT_FALSE(d->ativo());
    // The shot counts as active at once, before any advance.
    d->disparar();
    EXPECT_TRUE(d->ativo());
    struct Passo {
        double dt;
        float x;
    };
    // Entra em 0,2 s, fica inteiro, sai nos últimos 0,4 s do clipe de 1 s.
    for (Passo p : {Passo{0.1, 5.0f}, {0.1, 10.0f}, {0.3, 10.0f}, {0.2, 7.5f}, {0.2, 2.5f}}) {
        // Accumulated times are 0.1, 0.2, 0.5, 0.7 and 0.9 s. The exit starts at 1 − 0.4 = 0.6 s,
        // so at 0.7 s the weight is 0.3 / 0.4 = 0.75 and x = 7.5.
        c.arvore->avancar(p.dt);
        EXPECT_NEAR(c.x(), p.x, 1e-3f) << "tempo do disparo " << d->tempo_disparo();
        EXPECT_TRUE(d->ativo());
    }
    EXPECT_EQ(fins, 0);
    c.arvore->avancar(0.1);  // chega a 1 s
    EXPECT_FALSE(d->ativo());
    EXPECT_NEAR(c.x(), 0.0f, 1e-5f);
    // Advancing well past the end shows that the signal isn't emitted a second time.
    c.arvore->avancar(0.5);
    EXPECT_EQ(fins, 1);

    // Abortar corta na hora e não emite; esmaecer sai em tempo_saida e emite.
    d->disparar();
    c.arvore->avancar(0.3);
    d->abortar();
    c.arvore->avancar(0.01);
    EXPECT_FALSE(d->ativo());
    EXPECT_NEAR(c.x(), 0.0f, 1e-5f);
    d->disparar();
    c.arvore->avancar(0.3);
    // Called at 0.3 s, with the shot at full weight. After 0.2 s of the 0.4 s exit half remains, x
    // = 5; it ends at 0.7 s of shot time, before the clip itself would finish.
    d->esmaecer();
    c.arvore->avancar(0.2);
    EXPECT_NEAR(c.x(), 5.0f, 1e-3f);
    EXPECT_TRUE(d->ativo());
    c.arvore->avancar(0.2);
    EXPECT_FALSE(d->ativo());
    // One natural end plus one fade-out; the aborted shot adds nothing.
    EXPECT_EQ(fins, 2);
}

TEST(UmDisparo, OuvinteQueDisparaDeNovoNoFim) {
    Cena c;
    c.bib.adicionar("base", clipe_constante("Alvo", {0, 0, 0}));
    c.bib.adicionar("golpe", clipe_constante("Alvo", {10, 0, 0}, 0.5));
    auto* d = c.arvore->definir_raiz(std::make_unique<NoAnimacaoUmDisparo>(
        std::make_unique<NoAnimacaoClipe>("base"), std::make_unique<NoAnimacaoClipe>("golpe")));
    int fins = 0;
    d->terminou.conectar([&] {
        // Firing from inside the signal must survive the shot's own cleanup. The first two endings
        // fire again and the third doesn't, which stops the chain.
        if (++fins < 3) d->disparar();
    });
    d->disparar();
    // Two seconds of steps leave room for three shots of 0.5 s each.
    for (int i = 0; i < 20; ++i) c.arvore->avancar(0.1);
    EXPECT_EQ(fins, 3);
    EXPECT_FALSE(d->ativo());
}

TEST(ArvoreAnimacao, EscalaDeTempoChaveEModoManualNaArvoreDeCena) {
    Arvore arvore;
    auto cena = std::make_unique<Cena>();
    Cena* c = cena.get();
    c->bib.adicionar("rampa", clipe_rampa("Alvo", 0, 10, 10.0));
    auto* ts = c->arvore->definir_raiz(
        std::make_unique<NoAnimacaoEscalaTempo>(std::make_unique<NoAnimacaoClipe>("rampa")));
    // The ramp moves 1 unit per clip second, so x reads as clip time, which runs at twice the
    // tree's time.
    ts->definir_escala(2.0);
    // Ownership of the nodes passes to the scene tree and c->raiz becomes null. The nodes
    // themselves don't move, so the other pointers and bib stay valid while arvore lives.
    arvore.raiz()->adicionar_filho(std::move(c->raiz));

    arvore.passar(1.0, 0.25);  // 2 s de clipe
    EXPECT_NEAR(c->x(), 2.0f, 1e-4f);
    c->arvore->definir_ativo(false);
    arvore.passar(1.0, 0.25);
    EXPECT_NEAR(c->x(), 2.0f, 1e-4f);
    // 0.5 s at scale 2 adds 1 s of clip, from 2 to 3.
    c->arvore->avancar(0.5);  // à mão anda mesmo desligada
    EXPECT_NEAR(c->x(), 3.0f, 1e-4f);
    c->arvore->definir_ativo(true);
    // Active again, but in manual mode the tree's steps don't move it.
    c->arvore->definir_modo_processo(ModoProcessoAnimacao::MANUAL);
    arvore.passar(1.0, 0.25);
    EXPECT_NEAR(c->x(), 3.0f, 1e-4f);
    c->arvore->definir_modo_processo(ModoProcessoAnimacao::QUADRO);
    // Resumes from 3 and adds 0.5 · 2 = 1; the time passed while off or manual isn't caught up.
    arvore.passar(0.5, 0.25);
    EXPECT_NEAR(c->x(), 4.0f, 1e-4f);
}

}  // namespace
}  // namespace motor
