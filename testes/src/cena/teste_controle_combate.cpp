// Controle de combate sobre as rotas simuladas: uma luta inteira até o desfecho, a pausa do limite de
// ações em tempo da árvore a qualquer velocidade, "Tentar de novo" com a mesma chave, a velocidade e
// as rodadas animadas pelo número de eventos, a barra de vida em passos iguais e o turno fora da luta.
#include "src/cena/componentes/controle_combate.hpp"

#include "src/cena/arena.hpp"
#include "src/cena/sons_combate.hpp"
#include "src/servicos/sessao_floresta.hpp"
#include "src/ui/combate.hpp"
#include "testes/src/cena/auxiliar_jogo.hpp"

#include "motor/ui/faixa.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using motor::Valor;

// Each test builds its own Luta: a simulated game, a session that talks to it, a fake HUD and the
// controller under test, hung from the tree's root. Both ending signals write into one list, fins,
// so a test can tell a fight that reached its outcome from one that vanished, and also notice a
// signal that fires twice. The tests then drive the controller's coroutines with rodar, which runs
// one to its end, or with iniciar plus ate, which lets them look at the state halfway.
struct Luta : teste::Jogo {
    teste::FigurasFalsas figuras;
    SessaoFloresta sessao{*api};
    teste::HudFalso hud;
    // Not owned: the tree takes the node in the constructor and this pointer only observes it.
    ControleCombate* controle = nullptr;
    std::vector<std::string> fins;

    explicit Luta(double velocidade = 1.0) {
        auto c = std::make_unique<ControleCombate>("Luta");
        c->velocidade = velocidade;
        controle = arvore.raiz()->adicionar_filho(std::move(c));
        controle->configurar(&sessao, &hud, motor::Vetor3(0), 0);
        // The handlers capture this, so a Luta has to stay where it was built while the controller
        // can still emit.
        controle->terminou.conectar([this](const std::string& e) { fins.push_back(e); });
        controle->saiu_sem_desfecho.conectar([this] { fins.push_back("sumiu"); });
    }
    // Explora, luta com a fera da carta e entra na arena com as rodadas de abertura.
    void comecar() {
        rodar(sessao.carregar());
        rodar(sessao.explorar(true));
        Envelope e = *rodar(sessao.lutar(false));
        // An ASSERT inside a helper returns from the helper alone, so the test that called it
        // carries on; the first test checks em_luta again for that reason.
        ASSERT_TRUE(e.ok);
        rodar(controle->entrar(motor::ler_lista(e.dados, "rodadas"), Valor::object(), Valor::object()));
    }
    SobreposicaoCombate& ui() { return *controle->combate_ui; }
};

TEST(ControleCombate, LutaInteiraAteODesfecho) {
    Luta l;
    l.comecar();
    ASSERT_TRUE(l.controle->em_luta);
    EXPECT_TRUE(l.controle->arena->ativa);
    EXPECT_EQ(l.hud.modos, std::vector<bool>{true});
    EXPECT_FALSE(l.hud.bloqueado);
    EXPECT_TRUE(l.hud.acoes.contains("atacar"));
    EXPECT_EQ(l.ui().linhas_da_faixa().back(), "Você age primeiro.");
    // A arena mostra a mesma fera da carta: a semente sai do id da batalha.
    EXPECT_EQ(static_cast<teste::MonstroFalso*>(l.controle->arena->monstro())->semente,
              Figuras::semente_de(motor::ler_texto(l.sessao.batalha, "id")));
    // Counts the turns really played. The increment sits behind fins.empty(), so it is skipped
    // once an ending arrives: a fight won on turn 4 leaves 4 here, which the last check compares
    // with the applied actions. Twelve turns without an ending leave 13 and fail the next
    // assertion.
    int turnos = 0;
    while (l.fins.empty() && turnos++ < 12) l.rodar(l.controle->turno("atacar", Valor::object()));
    // Exact equality also rules out a second ending or a "sumiu" beside the outcome.
    ASSERT_EQ(l.fins, std::vector<std::string>{"desfecho"});
    EXPECT_EQ(l.sessao.estado, "desfecho");
    EXPECT_FALSE(l.ui().visivel());
    EXPECT_TRUE(l.controle->em_luta);  // a arena fica sob a tela do desfecho
    EXPECT_EQ(l.controle->arena->sons()->historico.back(), "vitoria");
    l.rodar(l.controle->sair());
    EXPECT_FALSE(l.controle->em_luta);
    EXPECT_FALSE(l.controle->arena->ativa);
    EXPECT_EQ(l.hud.modos, (std::vector<bool>{true, false}));
    // One applied effect per turn, so no action was lost or counted twice.
    EXPECT_EQ(l.jogo->efeitos["/floresta/batalha/acao"], turnos);
}

TEST(ControleCombate, LimiteDeAcoesBloqueiaPelosSegundosDaArvoreEmQualquerVelocidade) {
    // At speed 2.0 a wait scaled like the animations would end after about 2.5 s and miss the 5.0
    // ± 0.1 below.
    for (double velocidade : {1.0, 2.0}) {
        Luta l(velocidade);
        l.comecar();
        Valor extras = Valor::object();
        extras["tentar_em_segundos"] = 5;
        l.jogo->recusar("/floresta/batalha/acao", 429, "LIMITE_DE_REQUISICOES", "Devagar.", extras);
        // Read before the turn starts, so the measured time includes the refused request as well
        // as the wait.
        const double inicio = l.arvore.tempo();
        // Started without waiting for its end, because the lock has to be seen while the turn is
        // still pending.
        l.controle->iniciar(l.controle->turno("atacar", Valor::object()));
        ASSERT_TRUE(
            l.ate([&] { return l.ui().motivo_bloqueio == "Aguarde 5 s: limite de ações por minuto."; }, 2));
        EXPECT_NE(l.ui().texto_erro().find("aguarde 5 segundos"), std::string::npos);
        EXPECT_TRUE(l.ate([&] { return !l.ui().bloqueado; }, 10)) << velocidade;
        EXPECT_NEAR(l.arvore.tempo() - inicio, 5.0, 0.1) << velocidade;
        EXPECT_TRUE(l.ui().texto_erro().empty());
        EXPECT_TRUE(l.fins.empty());
    }
}

TEST(ControleCombate, SairDuranteOLimiteNaoSoltaNadaDepois) {
    Luta l;
    l.comecar();
    Valor extras = Valor::object();
    extras["tentar_em_segundos"] = 3;
    l.jogo->recusar("/floresta/batalha/acao", 429, "LIMITE_DE_REQUISICOES", "Devagar.", extras);
    l.controle->iniciar(l.controle->turno("atacar", Valor::object()));
    ASSERT_TRUE(l.ate([&] { return l.ui().bloqueado && l.ui().motivo_bloqueio.find("Aguarde") == 0; }, 2));
    l.controle->encerrar();
    // The condition is never true, so this just lets 4 s pass, more than the 3 s limit. A wait
    // that survived encerrar would by then have unlocked the interface and cleared the error, as
    // the previous test shows for a normal wait.
    l.ate([] { return false; }, 4);
    EXPECT_TRUE(l.ui().bloqueado);
    EXPECT_FALSE(l.ui().texto_erro().empty());
}

TEST(ControleCombate, TentarDeNovoReenviaAMesmaChave) {
    Luta l;
    l.comecar();
    // O efeito acontece; a resposta se perde em todas as tentativas do Api.
    l.jogo->soltar_resposta("/floresta/batalha/acao", Api::TENTATIVAS_REDE);
    // Marks where this turn's keys begin, leaving out those recorded while the fight was being set
    // up.
    const size_t antes = l.jogo->chaves.size();
    l.rodar(l.controle->turno("atacar", Valor::object()));
    ASSERT_EQ(l.jogo->chaves.size(), antes + Api::TENTATIVAS_REDE);
    const std::string chave = l.jogo->chaves.back();
    for (size_t i = antes; i < l.jogo->chaves.size(); ++i) EXPECT_EQ(l.jogo->chaves[i], chave);
    EXPECT_FALSE(l.ui().texto_erro().empty());
    EXPECT_TRUE(l.sessao.pode_repetir());
    // The interface must be free after the failure, otherwise the player could not ask for the
    // retry.
    EXPECT_FALSE(l.ui().bloqueado);
    l.rodar(l.controle->repetir());
    EXPECT_EQ(l.jogo->chaves.back(), chave);
    // Still one effect after all the sends: the first one applied the action, and the repeated key
    // brought back its result without playing another round.
    EXPECT_EQ(l.jogo->efeitos["/floresta/batalha/acao"], 1);
    EXPECT_EQ(motor::ler_inteiro(l.sessao.batalha, "rodada", 0), 1);
    EXPECT_FALSE(l.sessao.pode_repetir());
    // Sem nada pendente, repetir não envia nada.
    const size_t pedidos = l.jogo->pedidos.size();
    l.rodar(l.controle->repetir());
    EXPECT_EQ(l.jogo->pedidos.size(), pedidos);
}

// Rodadas com `eventos` eventos "initiative" (sem impacto) repartidos em `n` rodadas.
Valor rodadas(int eventos, int n) {
    Valor r = Valor::array();
    for (int k = 0; k < n; ++k) {
        Valor rod = Valor::object();
        rod["rodada"] = k + 1;
        rod["eventos"] = Valor::array();
        // Deals the events out in turn, so the rounds differ by one event at most: 25 events in 3
        // rounds give 9, 8 and 8.
        for (int e = k; e < eventos; e += n)
            rod["eventos"].push_back(teste::ev(R"({"tipo":"initiative","texto":"."})"));
        r.push_back(rod);
    }
    return r;
}

TEST(ControleCombate, VelocidadeERodadasAnimadasPeloNumeroDeEventos) {
    struct Caso {
        int eventos, rodadas;
        double velocidade;
        int primeira;
    };
    // 24 events still play at normal speed and 25 already speed up. With 61 events in 5 rounds the
    // animation starts at index 2, leaving the last three rounds; the same 61 in 2 rounds start at
    // index 0, so the event count alone does not decide what is skipped.
    for (Caso c : {Caso{24, 3, 1.0, 0}, Caso{25, 3, 2.4, 0}, Caso{61, 5, 2.4, 2}, Caso{61, 2, 2.4, 0}}) {
        Luta l;
        l.comecar();
        l.ui().ultima_rodada_limpa();
        l.rodar(l.controle->entrar(rodadas(c.eventos, c.rodadas), Valor::object(), Valor::object()));
        EXPECT_DOUBLE_EQ(l.controle->ultima_velocidade, c.velocidade) << c.eventos << "/" << c.rodadas;
        EXPECT_EQ(l.controle->primeira_animada, c.primeira) << c.eventos << "/" << c.rodadas;
    }
}

TEST(ControleCombate, BarraDeVidaEmPassosIguaisComORotuloFinalDesdeOPrimeiro) {
    Luta l;
    l.comecar();
    // The session already holds the life after the round, 18, while antes keeps the 38 from before
    // it. The hits account for the difference: 8 + 12 = 20.
    Valor depois = l.sessao.batalha;
    depois["inimigo"]["vida"]["atual"] = 18;
    l.sessao.batalha = depois;
    Valor antes = depois;
    antes["inimigo"]["vida"]["atual"] = 38;
    Valor r = Valor::array();
    Valor rod = Valor::object();
    rod["rodada"] = 1;
    rod["eventos"] = Valor::array();
    rod["eventos"].push_back(
        teste::ev(R"({"tipo":"hit","ator":"jogador","alvo":"inimigo","dano":8,"texto":"a"})"));
    rod["eventos"].push_back(
        teste::ev(R"({"tipo":"hit","ator":"jogador","alvo":"inimigo","dano":12,"texto":"b"})"));
    r.push_back(rod);
    auto* barra = l.ui().placa("inimigo")->obter_no_como<motor::BarraProgresso>("Coluna/Vida");
    ASSERT_NE(barra, nullptr);
    barra->definir_valor(38);
    l.controle->iniciar(l.controle->entrar(r, antes, Valor::object()));
    ASSERT_TRUE(l.ate([&] { return barra->valor() < 38; }, 3));
    // The label jumps to the final value as soon as the bar starts to move, while the bar itself
    // is still on its way down.
    EXPECT_EQ(barra->obter_no_como<motor::Rotulo>("Texto")->texto(), "Vida 18/38");
    // The 20 points lost are split evenly over the two hits, 10 each, so the bar stops at 28 and
    // not at the 30 that the first hit's damage of 8 would give.
    ASSERT_TRUE(l.ate([&] { return std::abs(barra->valor() - 28.0) < 1e-6; }, 3));
    ASSERT_TRUE(l.ate([&] { return std::abs(barra->valor() - 18.0) < 1e-6; }, 3));
}

TEST(ControleCombate, TurnoForaDaLutaNaoEnviaNada) {
    Luta l;
    l.rodar(l.sessao.carregar());
    const size_t pedidos = l.jogo->pedidos.size();
    l.rodar(l.controle->turno("atacar", Valor::object()));
    l.comecar();
    l.controle->encerrar();
    const size_t depois = l.jogo->pedidos.size();
    l.rodar(l.controle->turno("atacar", Valor::object()));
    EXPECT_EQ(l.jogo->pedidos.size(), depois);
    // Proves that the request counter does move when a fight is opened, so the equality above
    // means something.
    EXPECT_GT(depois, pedidos);
    // Covers both turns, including the one tried before any fight, whose request count is not
    // compared on its own.
    EXPECT_EQ(l.contar("POST /floresta/batalha/acao"), 0u);
}

}  // namespace
}  // namespace ididu
