// SessaoFloresta pelo roteiro do Api: carga (batalha, carta, nada, luta pendente no personagem),
// explorar com o aceite do risco e as chances, lutar, deixar, recuperação com preço mudado e
// repetição com a mesma chave, e as recusas que recarregam a floresta inteira.
#include "src/servicos/sessao_floresta.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"
#include "testes/src/servicos/auxiliar_sessao.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::Cenario;
using teste::corpo_erro;
using teste::corpo_ok;
using teste::json;

// Session routes are relative, such as /floresta/batalha, so the URL checks join them to this
// prefix. Comparing the full address also catches a request that drops or doubles the /api/v1
// part.
const std::string BASE = "https://jogo.exemplo/api/v1";

// Turns the four signals of the session into text in a single list, so a test can check not just
// that a notice came but its order among the others. The base class is built before the members,
// which is why c.api can already be used to build s. The connected lambdas capture this, so a
// Floresta must stay where it was built and not be copied.
struct Floresta : teste::ComCenario {
    SessaoFloresta s{*c.api};
    std::vector<std::string> avisos;

    Floresta() {
        c.entrar();
        // With the pause at zero, the tests that use up the network attempts do not have to wait
        // between them.
        c.api->pausa_rede = 0.0;
        s.estado_mudou.conectar([this](const std::string& e) { avisos.push_back("estado:" + e); });
        // Writes the number of rounds, whether the second value is empty and the estado of the
        // third. Two rounds with an empty second value and an active battle give
        // "rodadas:2:vazia:ativa".
        s.rodadas_recebidas.conectar([this](const Valor& r, const Valor& a, const Valor& d) {
            avisos.push_back("rodadas:" + std::to_string(r.size()) + ":" + (a.empty() ? "vazia" : "cheia") +
                             ":" + motor::ler_texto(d, "estado"));
        });
        s.erro.conectar(
            [this](const std::string& cod, const std::string&) { avisos.push_back("erro:" + cod); });
        s.aviso.conectar([this](const std::string& m) { avisos.push_back("aviso:" + m); });
    }

    // Carrega a floresta com os dados dados e limpa os registros.
    void carregar(const char* floresta) {
        // The answer has to be queued before the call, because the request takes it while rodar
        // runs. Only one is queued, so this helper suits a character with no pending fight; a
        // pending one would ask for a second answer.
        c.roteiro->responder(200, corpo_ok({{"floresta", json(floresta)}}));
        rodar(s.carregar());
        // After this, index 0 in url, corpo and enviados means the first request made by the test
        // itself, and avisos holds nothing from the load.
        c.roteiro->enviados.clear();
        avisos.clear();
    }
};

// Building the session and connecting its signals must emit nothing: a listener that needs the
// first state reads estado directly.
TEST(SessaoFlorestaCarga, ComecaExplorandoSemAviso) {
    Floresta f;
    EXPECT_EQ(f.s.estado, "explorar");
    EXPECT_TRUE(f.avisos.empty());
    EXPECT_EQ(f.s.rota_acao, "/floresta/batalha/acao");
    EXPECT_EQ(f.s.rota_batalha, "/floresta/batalha");
}

TEST(SessaoFlorestaCarga, LutaPendenteComServidorIncoerenteParaLogo) {
    // O personagem diz que há luta, a leitura pede retomar e a retomada é recusada: sem limite, a
    // recusa recarregaria a floresta, que retomaria de novo, para sempre.
    Floresta f;
    f.c.api->personagem = {{"turnos", 3},
                           {"pendencias", json(R"([{"codigo":"EM_COMBATE","arena":"forest"}])")}};
    // Answers are looked up by method and route instead of being taken from a queue, so they do
    // not run out. A session caught in a loop would keep receiving the same three answers, and
    // pedidos would show it.
    auto servidor = std::make_shared<teste::ServidorFixo>();
    servidor->respostas["GET /floresta"] = {200, corpo_ok({{"floresta", Valor::object()}})};
    servidor->respostas["GET /floresta/batalha"] = {200, corpo_ok({{"retomar", true}})};
    servidor->respostas["POST /floresta/batalha/acao"] = {409, corpo_erro("SEM_BATALHA", "Nenhuma batalha.")};
    f.c.api->configurar(servidor, "https://jogo.exemplo");
    f.rodar(f.s.carregar());
    // This is a ceiling, not an exact count. One pass makes three requests (read the forest, read
    // the battle, post the resume action), so 6 leaves room for one full reload and no third pass.
    EXPECT_LE(servidor->pedidos, 6);
    ASSERT_FALSE(f.avisos.empty());
    // rfind with position 0 matches only at the start, so this checks the prefix. The last notice
    // has to be an error: stopping the loop silently would leave the player with no explanation.
    EXPECT_EQ(f.avisos.back().rfind("erro:", 0), 0u) << f.avisos.back();
}

TEST(SessaoFlorestaCarga, DecideOEstadoPelaFlorestaEPeloPersonagem) {
    // le_batalha does two jobs: it decides whether a second answer is queued, and whether two
    // requests or one are expected. A wrong value would break the case on either side.
    struct Caso {
        const char* nome;
        const char* floresta;
        const char* pendencias;  // do personagem guardado no Api
        bool le_batalha;
        std::string estado;
    };
    // An active battle comes first, then a card, then the pending fight kept in the character. For
    // the pending fight, arena decides when present and acao counts only when arena is missing:
    // "train" with retomar_batalha still ends in explorar. A forest entry in second place is
    // ignored, since just the first is looked at.
    const std::vector<Caso> casos = {
        {"batalha ativa", R"({"batalha":{"estado":"ativa","rodada":2},"encontro":{"id":1}})", "[]", false,
         "batalha"},
        {"carta", R"({"batalha":{"estado":"vitoria"},"encontro":{"id":5,"nome":"Lobo"}})", "[]", false,
         "carta"},
        {"nada", R"({})", "[]", false, "explorar"},
        {"luta pendente na floresta", R"({})", R"([{"codigo":"EM_COMBATE","arena":"forest"}])", true,
         "batalha"},
        {"pendente sem arena, retomar_batalha", R"({})",
         R"([{"codigo":"EM_COMBATE","acao":"retomar_batalha"}])", true, "batalha"},
        {"pendente no treino", R"({})",
         R"([{"codigo":"EM_COMBATE","arena":"train","acao":"retomar_batalha"}])", false, "explorar"},
        {"sem arena nem acao", R"({})", R"([{"codigo":"EM_COMBATE"}])", false, "explorar"},
        {"só a primeira entrada conta", R"({})",
         R"([{"codigo":"EM_COMBATE","arena":"train"},{"codigo":"EM_COMBATE","arena":"forest"}])", false,
         "explorar"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Floresta f;
        f.c.api->personagem = {{"turnos", 3}, {"pendencias", json(caso.pendencias)}};
        // A leftover card that no answer contains. The load has to replace it (id 5 in the card
        // case) or empty it; if 99 survived, the checks at the end of the loop would fail.
        f.s.carta = {{"id", 99}};
        f.c.roteiro->responder(200, corpo_ok({{"floresta", json(caso.floresta)}}));
        if (caso.le_batalha)
            f.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"ativa","rodada":4}})")));
        Envelope e = f.rodar(f.s.carregar());
        EXPECT_TRUE(e.ok);
        // Stops the test here on a wrong count, since the lines below index the sent requests.
        ASSERT_EQ(f.enviados(), caso.le_batalha ? 2u : 1u);
        EXPECT_EQ(f.url(0), BASE + "/floresta");
        if (caso.le_batalha) {
            EXPECT_EQ(f.url(1), BASE + "/floresta/batalha");
            // Round 4 exists only in the answer of the battle route, so this proves that the
            // second read was stored.
            EXPECT_EQ(f.s.rodada(), 4);
        }
        EXPECT_EQ(f.s.estado, caso.estado);
        // The whole list is compared: even when two reads are needed, the state is announced once,
        // after it is settled, and explorar does not flash by before batalha.
        EXPECT_EQ(f.avisos, (std::vector<std::string>{"estado:" + caso.estado}));
        if (caso.estado == "carta") {
            EXPECT_EQ(motor::ler_texto(f.s.carta, "nome"), "Lobo");
            // The card case came with a battle in estado vitoria. A finished battle is not kept,
            // so the card can be shown with no old fight behind it.
            EXPECT_TRUE(f.s.batalha.empty());
        } else {
            EXPECT_TRUE(f.s.carta.empty());
        }
    }
}

// A failed read must not touch what is already on screen. The load before it leaves a card, four
// chances and permission to explore, and all of them have to survive the 503, with the error as
// the sole notice.
TEST(SessaoFlorestaCarga, FalhaDaLeituraDeixaTudoComoEstava) {
    Floresta f;
    // The number of chances is sent as 4.0 on purpose: the reader has to return the integer 4 for
    // a JSON number with a decimal part.
    f.carregar(R"({"encontro":{"id":5},"oportunidades":4.0,"pode_explorar":true})");
    f.c.roteiro->responder(503, corpo_erro("MANUTENCAO", "Volte logo."));
    Envelope e = f.rodar(f.s.carregar());
    EXPECT_EQ(e.codigo(), "MANUTENCAO");
    EXPECT_EQ(f.s.estado, "carta");
    EXPECT_EQ(motor::ler_inteiro(f.s.carta, "id"), 5);
    EXPECT_EQ(f.s.oportunidades(), 4);
    EXPECT_TRUE(f.s.pode_explorar());
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"erro:MANUTENCAO"}));
}

TEST(SessaoFlorestaExplorar, CorpoSegueORisco) {
    struct Caso {
        const char* floresta;
        bool entendi;
        const char* esperado;
    };
    // While the risk is not accepted, entendi_riscos is sent with the value of the argument, false
    // included. A missing risco counts as not accepted. Once accepted, the body is empty even if
    // the caller passes true, as in the last case.
    const std::vector<Caso> casos = {
        {R"({"risco":{"aceito":false,"linhas":["Pode morrer."]}})", true, R"({"entendi_riscos":true})"},
        {R"({"risco":{"aceito":false}})", false, R"({"entendi_riscos":false})"},
        {R"({})", false, R"({"entendi_riscos":false})"},
        {R"({"risco":{"aceito":true}})", true, R"({})"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.floresta);
        Floresta f;
        f.carregar(caso.floresta);
        f.c.roteiro->responder(200, corpo_ok({{"encontro", {{"id", 1}}}}));
        f.rodar(f.s.explorar(caso.entendi));
        ASSERT_EQ(f.enviados(), 1u);
        EXPECT_EQ(f.url(0), BASE + "/floresta/explorar");
        // Compares the values and not the text, so key order has no weight; the raw body is
        // printed when they differ.
        EXPECT_TRUE(motor::iguais(f.corpo(0), json(caso.esperado))) << f.c.roteiro->enviados[0].corpo;
    }
}

TEST(SessaoFlorestaExplorar, SucessoDaCartaAceitaORiscoESegueOsTurnos) {
    Floresta f;
    f.carregar(R"({"risco":{"aceito":false},"oportunidades":5,"pode_explorar":true})");
    // The leftovers of an earlier fight are set by hand, to prove that a successful exploration
    // clears both the outcome and the recovery offer.
    f.s.desfecho = {{"tipo", "vitoria"}};
    f.s.recuperacao = {{"ouro", 10}};
    Valor resposta =
        corpo_ok({{"encontro", {{"id", 7}, {"nome", "Javali"}}}, {"mensagem", "Uma fera surge."}});
    // The character goes beside the data in the answer, not inside it. Its turnos become the new
    // number of chances: the load said 5, the answer says 4.0, and oportunidades has to give 4.
    resposta["personagem"] = {{"turnos", 4.0}};
    f.c.roteiro->responder(200, resposta);
    Envelope e = f.rodar(f.s.explorar(true));
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(motor::ler_texto(f.s.carta, "nome"), "Javali");
    EXPECT_TRUE(f.s.desfecho.empty());
    EXPECT_TRUE(f.s.recuperacao.empty());
    // The answer says nothing about risk. Sending true in a successful exploration is enough for
    // the session to mark it as accepted, with no new read of the forest.
    EXPECT_TRUE(f.s.risco_aceito());
    EXPECT_EQ(f.s.oportunidades(), 4);
    EXPECT_TRUE(f.s.pode_explorar());
    // The message is announced before the state, so it is already out when the listener of
    // estado_mudou changes the scene.
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"aviso:Uma fera surge.", "estado:carta"}));

    // Aceito: a próxima exploração manda corpo vazio mesmo com entendi; sem encontro a carta fica vazia;
    // zero turnos tiram a chance de explorar.
    Valor sem_turnos = corpo_ok();
    sem_turnos["personagem"] = {{"turnos", 0}};
    f.c.roteiro->responder(200, sem_turnos);
    f.rodar(f.s.explorar(true));
    EXPECT_TRUE(motor::iguais(f.corpo(1), Valor::object()));
    EXPECT_EQ(f.s.estado, "carta");
    // The card must be an empty dictionary and not null, so readers can look up fields in it
    // without checking the type first.
    EXPECT_TRUE(f.s.carta.is_object() && f.s.carta.empty());
    EXPECT_EQ(f.s.oportunidades(), 0);
    EXPECT_FALSE(f.s.pode_explorar());
}

// A refusal for lack of turns is not one of those that reload the forest: one answer is queued,
// the error is the sole notice, and the two chances stay as loaded instead of being guessed down
// to zero.
TEST(SessaoFlorestaExplorar, FalhaMantemOEstadoEAsChances) {
    Floresta f;
    f.carregar(R"({"oportunidades":2,"pode_explorar":true})");
    f.c.roteiro->responder(409, corpo_erro("SEM_TURNOS", "Acabaram as chances."));
    Envelope e = f.rodar(f.s.explorar());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(f.s.estado, "explorar");
    EXPECT_EQ(f.s.oportunidades(), 2);
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"erro:SEM_TURNOS"}));
}

TEST(SessaoFlorestaEncontro, LutarMandaOIdDaCartaEEntraAntesDasRodadas) {
    struct Caso {
        const char* carta;
        bool entendi;
        const char* esperado;
    };
    // The id goes out as text: the number 42 becomes "42", "enc-9" stays as it is, and a card
    // without id sends an empty text instead of stopping the call. Unlike in explorar,
    // entendi_riscos is left out when false.
    const std::vector<Caso> casos = {
        {R"({"id":42})", false, R"({"encontro":"42"})"},
        {R"({"id":"enc-9"})", true, R"({"encontro":"enc-9","entendi_riscos":true})"},
        {R"({})", false, R"({"encontro":""})"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.carta);
        Floresta f;
        // The card is set without a load, so estado is still explorar here. lutar works from the
        // card and does not demand the carta state.
        f.s.carta = json(caso.carta);
        f.s.desfecho = {{"tipo", "vitoria"}};
        f.c.roteiro->responder(
            200, corpo_ok(json(
                     R"({"batalha":{"estado":"ativa","rodada":1},"rodadas":[{"rodada":1},{"rodada":2}]})")));
        Envelope e = f.rodar(f.s.lutar(caso.entendi));
        EXPECT_TRUE(e.ok);
        ASSERT_EQ(f.enviados(), 1u);
        EXPECT_EQ(f.url(0), BASE + "/floresta/encontro/lutar");
        EXPECT_TRUE(motor::iguais(f.corpo(0), json(caso.esperado))) << f.c.roteiro->enviados[0].corpo;
        // The state has to come before the rounds, so that the battle scene is there to receive
        // them. The old outcome is cleared on the same path.
        EXPECT_EQ(f.avisos, (std::vector<std::string>{"estado:batalha", "rodadas:2:vazia:ativa"}));
        EXPECT_TRUE(f.s.desfecho.empty());
        // The round number is taken from the battle, which says 1, and not from the list of
        // rounds, which goes up to 2.
        EXPECT_EQ(f.s.rodada(), 1);
    }
}

// Leaving sends the id of the card as text (3 becomes "3"), then empties the card. As in explorar,
// the message is announced before the change of state.
TEST(SessaoFlorestaEncontro, DeixarVoltaAExplorar) {
    Floresta f;
    f.carregar(R"({"encontro":{"id":3}})");
    f.c.roteiro->responder(200, corpo_ok({{"mensagem", "A fera foge."}}));
    Envelope e = f.rodar(f.s.deixar());
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(f.url(0), BASE + "/floresta/encontro/deixar");
    EXPECT_TRUE(motor::iguais(f.corpo(0), json(R"({"encontro":"3"})")));
    EXPECT_TRUE(f.s.carta.empty());
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"aviso:A fera foge.", "estado:explorar"}));
}

TEST(SessaoFlorestaEncontro, CartaVencidaRecarregaAFlorestaInteira) {
    Floresta f;
    f.carregar(R"({"encontro":{"id":3}})");
    // Two answers for one call to lutar: the refusal, then the reload that it triggers. The
    // envelope returned is still that of the refusal, so the caller learns why the fight did not
    // start even though the reload went well.
    f.c.roteiro->responder(410, corpo_erro("ENCONTRO_EXPIRADO", "A fera sumiu."));
    f.c.roteiro->responder(200, corpo_ok(json(R"({"floresta":{"batalha":{"estado":"ativa","rodada":1}}})")));
    Envelope e = f.rodar(f.s.lutar());
    EXPECT_EQ(e.codigo(), "ENCONTRO_EXPIRADO");
    ASSERT_EQ(f.enviados(), 2u);
    EXPECT_EQ(f.url(1), BASE + "/floresta");
    // A recarga deixou a batalha: a cena entra na arena.
    EXPECT_EQ(f.s.estado, "batalha");
    EXPECT_TRUE(f.s.carta.empty());
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"erro:ENCONTRO_EXPIRADO", "estado:batalha"}));
}

TEST(SessaoFlorestaBatalha, DesfechoLimpaACartaERecuperacaoVemDaResposta) {
    Floresta f;
    f.carregar(R"({"batalha":{"estado":"ativa","rodada":3}})");
    // Set after the load, because the load itself would have emptied the card. The action then has
    // to clear it when the outcome arrives, and swap the offer of 1 gold for the one of 50 in the
    // answer.
    f.s.carta = {{"id", 3}};
    f.s.recuperacao = {{"ouro", 1}};
    f.c.roteiro->responder(200,
                           corpo_ok(json(R"({"batalha":{"estado":"vitoria"},"desfecho":{"tipo":"vitoria"},
        "recuperacao":{"ouro":50,"acoes":[{"acao":"curar","total":12}]}})")));
    f.rodar(f.s.agir("atacar"));
    EXPECT_EQ(f.s.estado, "desfecho");
    EXPECT_TRUE(f.s.carta.empty());
    EXPECT_EQ(motor::ler_inteiro(f.s.recuperacao, "ouro"), 50);

    // Sem recuperação na resposta, a guardada é esvaziada.
    Floresta g;
    g.carregar(R"({"batalha":{"estado":"ativa","rodada":3}})");
    g.s.recuperacao = {{"ouro", 1}};
    g.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"ativa","rodada":4}})")));
    g.rodar(g.s.agir("atacar"));
    EXPECT_TRUE(g.s.recuperacao.empty());
}

TEST(SessaoFlorestaBatalha, BatalhaAcabadaSemDesfechoRecarregaAFloresta) {
    Floresta f;
    f.carregar(R"({"batalha":{"estado":"ativa","rodada":3}})");
    // The battle is no longer active and no desfecho came with it, so there is no outcome to show.
    // The session asks the forest where the player is now, hence the second answer.
    f.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"fuga"}})")));
    f.c.roteiro->responder(200, corpo_ok(json(R"({"floresta":{}})")));
    f.rodar(f.s.agir("fugir"));
    ASSERT_EQ(f.enviados(), 2u);
    EXPECT_EQ(f.url(1), BASE + "/floresta");
    EXPECT_EQ(f.s.estado, "explorar");
    // Rodada já processada relê só a batalha; sem batalha, o estado da floresta é explorar.
    f.carregar(R"({"batalha":{"estado":"ativa","rodada":3}})");
    f.c.roteiro->responder(409, corpo_erro("RODADA_JA_PROCESSADA", "Já foi."));
    f.c.roteiro->responder(200, corpo_ok());
    f.rodar(f.s.agir("atacar"));
    // The count is 2 again, and not 4, because carregar cleared the sent requests between the two
    // halves of the test.
    ASSERT_EQ(f.enviados(), 2u);
    EXPECT_EQ(f.url(1), BASE + "/floresta/batalha");
    EXPECT_EQ(f.s.estado, "explorar");
}

// When the price changes, the session reads the offer again but does not buy at the new price by
// itself: the player agreed to 12, not to 15. The second request is therefore a GET on the same
// route, and the next purchase needs a new call.
TEST(SessaoFlorestaRecuperacao, PrecoMudadoReleAOfertaSemReenviar) {
    Floresta f;
    f.s.recuperacao = {{"acoes", json(R"([{"acao":"curar","total":12}])")}};
    f.c.roteiro->responder(409, corpo_erro("PRECO_MUDOU", "O preço mudou."));
    f.c.roteiro->responder(200, corpo_ok(json(R"({"recuperacao":{"acoes":[{"acao":"curar","total":15}]}})")));
    Envelope e = f.rodar(f.s.recuperar("curar", 12));
    EXPECT_EQ(e.codigo(), "PRECO_MUDOU");
    ASSERT_EQ(f.enviados(), 2u);
    EXPECT_EQ(f.url(0), BASE + "/floresta/recuperacao");
    EXPECT_EQ(f.c.roteiro->enviados[0].metodo, "POST");
    EXPECT_TRUE(motor::iguais(f.corpo(0), json(R"({"acao":"curar","total_esperado":12})")));
    EXPECT_EQ(f.c.roteiro->enviados[1].metodo, "GET");
    EXPECT_EQ(f.url(1), BASE + "/floresta/recuperacao");
    EXPECT_EQ(motor::ler_inteiro(f.s.recuperacao["acoes"][0], "total"), 15);
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"erro:PRECO_MUDOU"}));

    // A releitura que falha também é anunciada, e a oferta antiga fica.
    f.c.roteiro->responder(409, corpo_erro("PRECO_MUDOU", "O preço mudou."));
    f.c.roteiro->responder(500, corpo_erro("FALHA_INTERNA", "Ops."));
    f.rodar(f.s.recuperar("curar", 15));
    // avisos was not cleared after the first half, so the first error in the list belongs to it.
    // The second call adds two: the refusal of the purchase and the failure of the read that
    // followed.
    EXPECT_EQ(f.avisos,
              (std::vector<std::string>{"erro:PRECO_MUDOU", "erro:PRECO_MUDOU", "erro:FALHA_INTERNA"}));
    EXPECT_EQ(motor::ler_inteiro(f.s.recuperacao["acoes"][0], "total"), 15);
    EXPECT_EQ(f.enviados(), 4u);
}

TEST(SessaoFlorestaRecuperacao, CompraELeitura) {
    Floresta f;
    // Set by hand to show that buying recovery does not move the state: the player stays on the
    // outcome screen and can buy again.
    f.s.estado = "desfecho";
    f.c.roteiro->responder(200, corpo_ok(json(R"({"recuperacao":{"ouro":30},"mensagem":"Curado."})")));
    Envelope e = f.rodar(f.s.recuperar("curar", 12));
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(motor::ler_inteiro(f.s.recuperacao, "ouro"), 30);
    EXPECT_EQ(f.s.estado, "desfecho");
    EXPECT_EQ(f.avisos, (std::vector<std::string>{"aviso:Curado."}));

    // Resposta sem oferta em dicionário: a guardada fica (na compra e na leitura).
    f.c.roteiro->responder(200, corpo_ok(json(R"({"recuperacao":"nada"})")));
    // Three answers in a row test what may replace the offer: a text and a missing field leave the
    // 30 gold in place, and only a dictionary changes it to 31. The training session differs here:
    // a read without an offer empties the stored one.
    f.rodar(f.s.recuperar("curar", 12));
    f.c.roteiro->responder(200, corpo_ok());
    f.rodar(f.s.carregar_recuperacao());
    EXPECT_EQ(motor::ler_inteiro(f.s.recuperacao, "ouro"), 30);
    f.c.roteiro->responder(200, corpo_ok(json(R"({"recuperacao":{"ouro":31}})")));
    f.rodar(f.s.carregar_recuperacao());
    EXPECT_EQ(motor::ler_inteiro(f.s.recuperacao, "ouro"), 31);
    EXPECT_EQ(f.c.roteiro->enviados.back().metodo, "GET");
}

TEST(SessaoFlorestaRepetir, CadaOperacaoRepeteComOsMesmosArgumentosEChave) {
    struct Caso {
        const char* metodo;
        const char* rota;
        const char* corpo;
    };
    // The bodies show what has to be kept for a repeat: the arguments of the call and the data
    // read from the session at that time. With no battle loaded the round is 0, and the extra
    // potion argument is merged into the body of the action.
    const std::vector<Caso> casos = {
        {"explorar", "/floresta/explorar", R"({"entendi_riscos":true})"},
        {"lutar", "/floresta/encontro/lutar", R"({"encontro":"8","entendi_riscos":true})"},
        {"deixar", "/floresta/encontro/deixar", R"({"encontro":"8"})"},
        {"recuperar", "/floresta/recuperacao", R"({"acao":"energia","total_esperado":20})"},
        {"agir", "/floresta/batalha/acao", R"({"acao":"pocao","rodada":0,"pocao":"vida"})"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.metodo);
        Floresta f;
        f.s.carta = {{"id", 8}};
        // One failure for each attempt of the Api, so the call gives up with SEM_CONEXAO instead
        // of recovering on a later try.
        for (int i = 0; i < Api::TENTATIVAS_REDE; ++i) f.c.roteiro->falhar_rede();
        const std::string metodo = caso.metodo;
        Envelope e;
        if (metodo == "explorar") e = f.rodar(f.s.explorar(true));
        if (metodo == "lutar") e = f.rodar(f.s.lutar(true));
        if (metodo == "deixar") e = f.rodar(f.s.deixar());
        if (metodo == "recuperar") e = f.rodar(f.s.recuperar("energia", 20));
        if (metodo == "agir") e = f.rodar(f.s.agir("pocao", {{"pocao", "vida"}}));
        EXPECT_EQ(e.codigo(), "SEM_CONEXAO");
        // After the connection is lost, the operation stays stored by the name of its method,
        // which is how repetir knows what to call. The state does not move, since nobody knows
        // whether the server handled the request.
        EXPECT_EQ(motor::ler_texto(f.s.pendente, "metodo"), metodo);
        EXPECT_EQ(f.s.estado, "explorar");
        f.c.roteiro->responder(409, corpo_erro("OUTRA", "Não."));
        Envelope r = f.rodar(f.s.repetir());
        EXPECT_EQ(r.codigo(), "OUTRA");
        // Three failed attempts plus the repeat make 4 requests, so the repeat is at index 3. A
        // change in TENTATIVAS_REDE would require new numbers here and in the lines below.
        ASSERT_EQ(f.enviados(), 4u);
        EXPECT_EQ(f.url(3), BASE + caso.rota);
        // The key has to be that of the first call. With a new one, the server could not tell the
        // repeat from a second order, and might charge or play twice.
        EXPECT_EQ(f.chave(3), e.chave);
        EXPECT_TRUE(motor::iguais(f.corpo(3), json(caso.corpo))) << f.c.roteiro->enviados[3].corpo;
        // Any definite answer ends the pending operation, even a refusal such as this 409: the
        // doubt about what the server did is gone, so there is nothing left to repeat.
        EXPECT_FALSE(f.s.pode_repetir());
    }
}

}  // namespace
}  // namespace ididu
