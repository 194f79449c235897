// SessaoBatalha pelo roteiro do Api: corpo das ações, ordem de rodadas e estado, pendência de rede
// e repetição com a mesma chave, recusas, leitura da batalha com retomada e disponibilidade.
#include "src/servicos/sessao_batalha.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"
#include "testes/src/servicos/auxiliar_sessao.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::Cenario;
using teste::corpo_erro;
using teste::corpo_ok;
using teste::json;

// Follows a battle session through its actions, its reads and its recovery from errors. An action
// posts its body and applies the reply: rounds are announced first, then the state if it changed.
// Refusals may trigger a read of the battle route, which may in turn send a resume action, and
// that chain is bounded. A network failure keeps the action and its key for repetition. The
// fixture gathers the signals as text in a single list, so the tests can check the order between
// them as well as their content.
const std::string BASE = "https://jogo.exemplo/api/v1";

// Sessão base com rotas próprias e registro de tudo o que ela anuncia, na ordem.
struct Batalha : teste::ComCenario {
    // The first route receives the actions by POST, the second is read by GET. The session is
    // built from the Api in the inherited scenario, which therefore exists before it.
    SessaoBatalha s{*c.api, "/arena/batalha/acao", "/arena/batalha"};
    std::vector<std::string> avisos;
    // Waits go to a list of their own, so a rate limit does not show up in the comparisons of
    // avisos.
    std::vector<int> esperas;
    Valor ultimas_rodadas, antes, depois;

    Batalha() {
        c.entrar();
        c.api->pausa_rede = 0.0;
        s.estado_mudou.conectar([this](const std::string& e) { avisos.push_back("estado:" + e); });
        // Keeps the rounds with the battle before and after them, so a test can check what the
        // listener received and not just the final state.
        s.rodadas_recebidas.conectar([this](const Valor& r, const Valor& a, const Valor& d) {
            avisos.push_back("rodadas");
            ultimas_rodadas = r;
            antes = a;
            depois = d;
        });
        s.erro.conectar([this](const std::string& cod, const std::string& msg) {
            avisos.push_back("erro:" + cod + ":" + msg);
        });
        s.novo_dia_pendente.conectar([this] { avisos.push_back("novo_dia"); });
        s.espera.conectar([this](int seg) { esperas.push_back(seg); });
    }

    // Enough failures to use up the Api's own tries for one request. Fewer would let a later try
    // take the next scripted reply.
    void falhar_rede_tres_vezes() {
        for (int i = 0; i < Api::TENTATIVAS_REDE; ++i) c.roteiro->falhar_rede();
    }
    // Põe a sessão numa batalha ativa pela leitura da rota.
    void em_batalha(int rodada = 2) {
        // The server's "ativa" becomes the session state "batalha". The round defaults to 2.
        Valor b = {{"id", 9}, {"estado", "ativa"}, {"rodada", rodada}};
        c.roteiro->responder(200, corpo_ok({{"batalha", b}}));
        rodar(s.recarregar_batalha());
        // Clearing both lists makes the tests count from the action itself: request 0 and notice 0
        // are its own.
        c.roteiro->enviados.clear();
        avisos.clear();
    }
};

TEST(SessaoBatalhaAgir, AcaoDesconhecidaNaoEnviaNada) {
    Batalha b;
    Envelope e = b.rodar(b.s.agir("voar"));
    EXPECT_FALSE(e.ok);
    // The name is checked before anything is sent, so the error has status 0. It is still stored
    // in ultimo_erro and announced like a server error.
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.codigo(), "ACAO_INVALIDA");
    EXPECT_EQ(e.mensagem(), "Ação de combate desconhecida.");
    EXPECT_EQ(b.enviados(), 0u);
    EXPECT_EQ(motor::ler_texto(b.s.ultimo_erro, "codigo"), "ACAO_INVALIDA");
    EXPECT_EQ(b.avisos, (std::vector<std::string>{"erro:ACAO_INVALIDA:Ação de combate desconhecida."}));
}

TEST(SessaoBatalhaAgir, CorpoDeCadaAcao) {
    struct Caso {
        const char* acao;
        const char* extras;
        int rodada;  // < 0: sem batalha
        const char* esperado;
    };
    // The round is taken from the stored battle, and without one it is 0. A resume sends no round,
    // even with a battle at round 4. Extras are added last, so the 99 given by the flee case
    // replaces the stored 2.
    const std::vector<Caso> casos = {
        {"retomar", "{}", 4, R"({"acao":"retomar"})"},
        {"atacar", "{}", -1, R"({"acao":"atacar","rodada":0})"},
        {"atacar", "{}", 3, R"({"acao":"atacar","rodada":3})"},
        {"habilidade", R"({"habilidade":7})", 3, R"({"acao":"habilidade","rodada":3,"habilidade":7})"},
        {"pocao", R"({"pocao":"vida"})", 1, R"({"acao":"pocao","rodada":1,"pocao":"vida"})"},
        {"lutar_ate_o_fim", R"({"entendi_riscos":true})", 5,
         R"({"acao":"lutar_ate_o_fim","rodada":5,"entendi_riscos":true})"},
        // Um extra substitui o campo de mesmo nome.
        {"fugir", R"({"rodada":99})", 2, R"({"acao":"fugir","rodada":99})"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.acao) + " " + caso.extras);
        Batalha b;
        // A negative round leaves the session without a battle instead of storing one.
        if (caso.rodada >= 0) b.em_batalha(caso.rodada);
        b.c.roteiro->responder(200, corpo_ok());
        Envelope e = b.rodar(b.s.agir(caso.acao, json(caso.extras)));
        EXPECT_TRUE(e.ok);
        ASSERT_EQ(b.enviados(), 1u);
        EXPECT_EQ(b.url(0), BASE + "/arena/batalha/acao");
        EXPECT_EQ(b.c.roteiro->enviados[0].metodo, "POST");
        // Compares parsed values, so the order of the fields in the body is not part of the rule.
        EXPECT_TRUE(motor::iguais(b.corpo(0), json(caso.esperado))) << b.c.roteiro->enviados[0].corpo;
        EXPECT_EQ(b.chave(0).size(), 36u);
    }
}

TEST(SessaoBatalhaAgir, RodadasAntesDoEstadoComBatalhaDeAntesEDepois) {
    Batalha b;
    b.em_batalha(2);
    const Valor rodadas = json(R"([{"rodada":3,"eventos":[{"tipo":"hit","dano":4}]}])");
    Valor nova = {{"id", 9}, {"estado", "ativa"}, {"rodada", 3}};
    b.c.roteiro->responder(200, corpo_ok({{"batalha", nova}, {"rodadas", rodadas}}));
    b.rodar(b.s.agir("atacar"));
    // Batalha ativa que segue ativa: o estado não é anunciado de novo.
    EXPECT_EQ(b.avisos, (std::vector<std::string>{"rodadas"}));
    EXPECT_TRUE(motor::iguais(b.ultimas_rodadas, rodadas));
    // The listener gets both sides of the change: round 2 from the battle held until then and
    // round 3 from the reply.
    EXPECT_EQ(motor::ler_inteiro(b.antes, "rodada"), 2);
    EXPECT_EQ(motor::ler_inteiro(b.depois, "rodada"), 3);
    EXPECT_EQ(b.s.rodada(), 3);
    EXPECT_TRUE(b.s.em_batalha());
    EXPECT_FALSE(b.s.ocupado);

    // Rodadas ausentes ou que não são lista: anunciadas vazias, também antes do estado.
    Batalha fora;
    // Here the session starts with no battle, so the reply also changes the state. The rounds are
    // a string, not a list, and are announced as an empty list before that change.
    fora.c.roteiro->responder(200, corpo_ok({{"batalha", nova}, {"rodadas", "nada"}}));
    fora.rodar(fora.s.agir("atacar"));
    EXPECT_EQ(fora.avisos, (std::vector<std::string>{"rodadas", "estado:batalha"}));
    EXPECT_TRUE(fora.ultimas_rodadas.is_array() && fora.ultimas_rodadas.empty());
    // With no battle held before the reply, the "before" side is an empty register, not an error.
    EXPECT_TRUE(fora.antes.empty());
}

TEST(SessaoBatalhaAgir, EstadoDepoisDaResposta) {
    struct Caso {
        const char* nome;
        const char* dados;
        std::string estado;
        std::vector<std::string> avisos;
        bool rele;  // leu a rota da batalha depois da ação
    };
    // The outcome decides first: "morte" has a state of its own and the other types lead to
    // "desfecho". A battle that ended without an outcome makes the session read the route again. A
    // reply that mentions no ending, or a battle without a state, leaves the session in battle
    // with no state notice.
    const std::vector<Caso> casos = {
        {"morte",
         R"({"batalha":{"estado":"derrota"},"desfecho":{"tipo":"morte"}})",
         "morte",
         {"rodadas", "estado:morte"},
         false},
        {"vitoria",
         R"({"batalha":{"estado":"vitoria"},"desfecho":{"tipo":"vitoria","titulo":"Venceu"}})",
         "desfecho",
         {"rodadas", "estado:desfecho"},
         false},
        {"outro fim", R"({"desfecho":{"tipo":"empate"}})", "desfecho", {"rodadas", "estado:desfecho"}, false},
        {"acabou sem desfecho",
         R"({"batalha":{"estado":"vitoria"}})",
         "fora",
         {"rodadas", "estado:fora"},
         true},
        {"nada", R"({})", "batalha", {"rodadas"}, false},
        {"batalha sem estado", R"({"batalha":{"rodada":5}})", "batalha", {"rodadas"}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Batalha b;
        b.em_batalha();
        b.c.roteiro->responder(200, corpo_ok(json(caso.dados)));
        // Queued just for the case that rereads. Its empty data means no battle, which is how that
        // case ends in "fora".
        if (caso.rele) b.c.roteiro->responder(200, corpo_ok());
        Envelope e = b.rodar(b.s.agir("atacar"));
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(b.s.estado, caso.estado);
        EXPECT_EQ(b.avisos, caso.avisos);
        // An extra read would raise this count, so the cases that must not reread are checked too.
        ASSERT_EQ(b.enviados(), caso.rele ? 2u : 1u);
        if (caso.rele) {
            EXPECT_EQ(b.url(1), BASE + "/arena/batalha");
            EXPECT_EQ(b.c.roteiro->enviados[1].metodo, "GET");
        }
    }
}

TEST(SessaoBatalhaAgir, GuardaBatalhaDesfechoEAutomaticoComoDicionarios) {
    Batalha b;
    b.em_batalha();
    b.c.roteiro->responder(
        200, corpo_ok(json(
                 R"({"batalha":[1],"desfecho":{"tipo":"vitoria"},"automatico":{"texto":"Venceu em 3."}})")));
    b.rodar(b.s.agir("lutar_ate_o_fim"));
    // A battle that is not an object is stored as an empty one, so later reads of its fields still
    // find a register.
    EXPECT_TRUE(b.s.batalha.is_object() && b.s.batalha.empty());
    EXPECT_EQ(motor::ler_texto(b.s.desfecho, "tipo"), "vitoria");
    EXPECT_EQ(motor::ler_texto(b.s.automatico, "texto"), "Venceu em 3.");
}

TEST(SessaoBatalhaAgir, OcupadoSoEnquantoAAcaoViaja) {
    Batalha b;
    // Holds the reply back, which makes the time between sending and answering observable.
    auto manual = std::make_shared<teste::TransporteManual>();
    b.c.api->configurar(manual, "https://jogo.exemplo");
    auto f = b.c.arvore.tarefas().iniciar_futuro(b.s.agir("atacar"));
    // The action needs a moment to reach the transport; the request is pending only after that.
    b.c.arvore.passar(0.05);
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_TRUE(b.s.ocupado);
    manual->responder(200, R"({"ok":true,"dados":{}})");
    b.c.arvore.passar(0.05);
    ASSERT_TRUE(f.pronto());
    EXPECT_FALSE(b.s.ocupado);
}

TEST(SessaoBatalhaAgir, OcupadoAteAUltimaDeDuasAcoesNoMesmoQuadro) {
    Batalha b;
    auto manual = std::make_shared<teste::TransporteManual>();
    b.c.api->configurar(manual, "https://jogo.exemplo");
    auto f1 = b.c.arvore.tarefas().iniciar_futuro(b.s.agir("atacar"));
    auto f2 = b.c.arvore.tarefas().iniciar_futuro(b.s.agir("fugir"));
    b.c.arvore.passar(0.05);
    // Two actions were started but a single request is out: the second waits for the first to be
    // answered.
    ASSERT_EQ(manual->pendentes.size(), 1u);
    manual->responder(200, R"({"ok":true,"dados":{}})");
    b.c.arvore.passar(0.05);
    ASSERT_TRUE(f1.pronto());
    // The session has to allow for several actions at once. If the end of the first simply cleared
    // the mark, it would read false here with the second still travelling.
    EXPECT_TRUE(b.s.ocupado) << "a segunda ação ainda viaja";
    ASSERT_EQ(manual->pendentes.size(), 1u);
    manual->responder(200, R"({"ok":true,"dados":{}})");
    b.c.arvore.passar(0.05);
    ASSERT_TRUE(f2.pronto());
    EXPECT_FALSE(b.s.ocupado);
}

TEST(SessaoBatalhaAutomatica, ServidorIncoerenteNaoGeraEnxurrada) {
    // These replies contradict each other: the action route says there is no battle, or that it is
    // over, while the read route keeps asking for a resume. Followed without a limit, a refusal
    // would lead to a read, the read to a resume, and the resume to another refusal.
    const Valor sem_batalha = corpo_erro("SEM_BATALHA", "Nenhuma batalha.");
    const Valor retomar = corpo_ok({{"retomar", true}});
    const Valor acabada_sem_desfecho = corpo_ok({{"batalha", {{"estado", "vitoria"}}}});
    struct Caso {
        const char* nome;
        std::pair<int, Valor> acao;
        bool pela_leitura;  // a operação do jogador é a leitura da batalha, não um ataque
    } casos[] = {
        {"recusa que recarrega e retomada recusada", {409, sem_batalha}, false},
        {"leitura que retoma e retomada recusada", {409, sem_batalha}, true},
        {"batalha acabada sem desfecho", {200, acabada_sem_desfecho}, false},
        {"retomada que acaba sem desfecho", {200, acabada_sem_desfecho}, true},
        {"rodada já processada", {409, corpo_erro("RODADA_JA_PROCESSADA", "Já foi.")}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Batalha b;
        b.em_batalha();
        // Answers by route with a fixed reply instead of a queue, so the script does not run out
        // and a loop would show up as a growing count.
        auto servidor = std::make_shared<teste::ServidorFixo>();
        servidor->respostas["POST /arena/batalha/acao"] = caso.acao;
        servidor->respostas["GET /arena/batalha"] = {200, retomar};
        b.c.api->configurar(servidor, "https://jogo.exemplo");
        // The player's operation is either an attack or a read, so the bound is tested from both
        // entry points.
        b.rodar(caso.pela_leitura ? b.s.recarregar_batalha() : b.s.agir("atacar"));
        EXPECT_LE(servidor->pedidos, 4) << "uma recarga e uma retomada automáticas, não mais";
        ASSERT_FALSE(b.avisos.empty());
        // The chain has to end by telling the player: the last notice begins with the error
        // prefix.
        EXPECT_EQ(b.avisos.back().rfind("erro:", 0), 0u) << b.avisos.back();
        // A próxima ação do jogador tem de novo a sua recarga.
        const int antes = servidor->pedidos;
        b.rodar(b.s.agir("atacar"));
        // At least two requests prove that the limit is counted per player operation. If the
        // earlier chain had used it up for good, this attack would be sent with no read after it.
        EXPECT_GE(servidor->pedidos - antes, 2);
        EXPECT_LE(servidor->pedidos - antes, 4);
    }
}

TEST(SessaoBatalhaRepetir, FalhaDeRedeGuardaAChaveERepeteComEla) {
    Batalha b;
    b.em_batalha(4);
    const Valor antes = b.s.batalha;
    b.falhar_rede_tres_vezes();
    // A single action with three network failures behind it; the count below shows the three
    // tries.
    Envelope e = b.rodar(b.s.agir("habilidade", {{"habilidade", 7}}));
    EXPECT_EQ(e.codigo(), "SEM_CONEXAO");
    ASSERT_EQ(b.enviados(), 3u);
    EXPECT_TRUE(b.s.pode_repetir());
    // The pending record holds what is needed to call the action again: the method name, its
    // arguments as a list and the key of the failed request.
    EXPECT_EQ(motor::ler_texto(b.s.pendente, "metodo"), "agir");
    EXPECT_TRUE(motor::iguais(b.s.pendente["args"], json(R"(["habilidade",{"habilidade":7}])")));
    EXPECT_EQ(motor::ler_texto(b.s.pendente, "chave"), e.chave);
    EXPECT_EQ(b.chave(0), e.chave);
    // Estado e registros ficam como estavam; a falha é anunciada.
    EXPECT_EQ(b.s.estado, "batalha");
    // Without an answer the outcome is unknown, so the battle is left as it was rather than
    // guessed.
    EXPECT_TRUE(motor::iguais(b.s.batalha, antes));
    ASSERT_EQ(b.avisos.size(), 1u);
    // The first 17 characters are the prefix, the code and the colon after it. The message text is
    // left out of the comparison.
    EXPECT_EQ(b.avisos[0].substr(0, 17), "erro:SEM_CONEXAO:");

    // Outra falha na repetição mantém a mesma chave.
    b.falhar_rede_tres_vezes();
    Envelope e2 = b.rodar(b.s.repetir());
    EXPECT_EQ(e2.codigo(), "SEM_CONEXAO");
    EXPECT_EQ(e2.chave, e.chave);
    // The key survives repeated failures, so every attempt still stands for the same operation.
    EXPECT_EQ(motor::ler_texto(b.s.pendente, "chave"), e.chave);

    // Uma recusa do servidor descarta a pendência; repetir não tem mais o que mandar.
    b.c.roteiro->responder(409, corpo_erro("ACAO_INDISPONIVEL", "Sem energia."));
    Envelope e3 = b.rodar(b.s.repetir());
    EXPECT_EQ(e3.codigo(), "ACAO_INDISPONIVEL");
    // Three tries for the action, three for the failed repetition and one for the refused one make
    // seven, so index 6 is the last.
    ASSERT_EQ(b.enviados(), 7u);
    EXPECT_EQ(b.chave(6), e.chave);
    // The stored arguments carry no round, yet the body still has round 4, the one in the battle
    // that the failures left untouched.
    EXPECT_TRUE(motor::iguais(b.corpo(6), json(R"({"acao":"habilidade","rodada":4,"habilidade":7})")));
    EXPECT_FALSE(b.s.pode_repetir());
    // With nothing pending, the refusal is made locally: the count stays at seven.
    Envelope e4 = b.rodar(b.s.repetir());
    EXPECT_EQ(e4.codigo(), "NADA_A_REPETIR");
    EXPECT_EQ(e4.mensagem(), "Nenhuma ação pendente.");
    EXPECT_EQ(b.enviados(), 7u);
}

TEST(SessaoBatalhaRepetir, SucessoDescartaAChaveEAProximaAcaoUsaOutra) {
    Batalha b;
    b.em_batalha();
    b.falhar_rede_tres_vezes();
    Envelope falhou = b.rodar(b.s.agir("atacar"));
    // The repetition succeeds and moves the battle to round 3, which is applied as for any other
    // action.
    b.c.roteiro->responder(200, corpo_ok({{"batalha", {{"estado", "ativa"}, {"rodada", 3}}}}));
    Envelope repetida = b.rodar(b.s.repetir());
    EXPECT_TRUE(repetida.ok);
    EXPECT_EQ(repetida.chave, falhou.chave);
    EXPECT_FALSE(b.s.pode_repetir());
    b.c.roteiro->responder(200, corpo_ok());
    Envelope nova = b.rodar(b.s.agir("atacar"));
    // Reusing the spent key would present a new attack as a repetition of the previous one.
    EXPECT_NE(nova.chave, falhou.chave);
    // The key in the envelope is the one that travelled, not a value produced afterwards.
    EXPECT_EQ(b.chave(b.enviados() - 1), nova.chave);
}

TEST(SessaoBatalhaRecusa, TabelaDeCodigos) {
    struct Caso {
        const char* codigo;
        const char* extra_erro;  // mais campos de erro (JSON)
        bool le_batalha;         // depois lê a rota da batalha
        std::vector<int> esperas;
        bool novo_dia;
    };
    // Codes that suggest a stale battle lead to a read of its route. A rate limit announces a wait
    // instead: 12.0 gives 12, zero and negative values are raised to 1, and a missing field gives
    // 60. A pending new day has a signal of its own, and an unknown code is just reported.
    const std::vector<Caso> casos = {
        {"RODADA_JA_PROCESSADA", "{}", true, {}, false},
        {"BATALHA_ENCERRADA", "{}", true, {}, false},
        // Na base a recarga completa é a leitura da batalha.
        {"SEM_BATALHA", "{}", true, {}, false},
        {"EM_COMBATE", "{}", true, {}, false},
        {"ENCONTRO_EXPIRADO", "{}", true, {}, false},
        {"LIMITE_DE_REQUISICOES", R"({"tentar_em_segundos":12.0})", false, {12}, false},
        {"LIMITE_DE_REQUISICOES", R"({"tentar_em_segundos":0})", false, {1}, false},
        {"LIMITE_DE_REQUISICOES", R"({"tentar_em_segundos":-5})", false, {1}, false},
        {"LIMITE_DE_REQUISICOES", "{}", false, {60}, false},
        {"NOVO_DIA_PENDENTE", "{}", false, {}, true},
        {"OUTRA_COISA", "{}", false, {}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.codigo) + " " + caso.extra_erro);
        Batalha b;
        b.em_batalha();
        Valor corpo = corpo_erro(caso.codigo, "Recusado.");
        const Valor extra = json(caso.extra_erro);
        // Merges the case's additional fields into the error object, next to the code and the
        // message.
        for (auto it = extra.begin(); it != extra.end(); ++it) corpo["erro"][it.key()] = it.value();
        b.c.roteiro->responder(409, corpo);
        if (caso.le_batalha)
            b.c.roteiro->responder(200, corpo_ok({{"batalha", {{"estado", "ativa"}, {"rodada", 6}}}}));
        Envelope e = b.rodar(b.s.agir("atacar"));
        EXPECT_EQ(e.codigo(), caso.codigo);
        EXPECT_EQ(e.status, 409);
        EXPECT_EQ(motor::ler_texto(b.s.ultimo_erro, "codigo"), caso.codigo);
        ASSERT_FALSE(b.avisos.empty());
        // The error is announced before any read begins, so it comes first even when a read
        // follows.
        EXPECT_EQ(b.avisos[0], std::string("erro:") + caso.codigo + ":Recusado.");
        ASSERT_EQ(b.enviados(), caso.le_batalha ? 2u : 1u);
        if (caso.le_batalha) {
            EXPECT_EQ(b.url(1), BASE + "/arena/batalha");
            // The battle read after the refusal replaces the stored one: round 2 gives way to
            // round 6.
            EXPECT_EQ(b.s.rodada(), 6);
        }
        EXPECT_EQ(b.esperas, caso.esperas);
        EXPECT_EQ(std::count(b.avisos.begin(), b.avisos.end(), "novo_dia"), caso.novo_dia ? 1 : 0);
        // A refusal is an answer, so no action is kept for repetition.
        EXPECT_FALSE(b.s.pode_repetir());
    }
}

TEST(SessaoBatalhaLeitura, LeituraDaBatalha) {
    // Batalha ativa: guardada, estado batalha.
    {
        Batalha b;
        b.c.roteiro->responder(200,
                               corpo_ok(json(R"({"batalha":{"id":"b1","estado":"ativa","rodada":3.0}})")));
        // The full reload of the base session amounts to reading the battle, hence the same single
        // address.
        Envelope e = b.rodar(b.s.recarregar());
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(b.url(0), BASE + "/arena/batalha");
        EXPECT_EQ(b.s.estado, "batalha");
        EXPECT_EQ(b.s.rodada(), 3);
        EXPECT_EQ(b.avisos, (std::vector<std::string>{"estado:batalha"}));
    }
    // Batalha presente mas não ativa, sem retomar: conta como nenhuma; desfecho fica.
    {
        Batalha b;
        b.em_batalha();
        // Set by hand to show that reading a finished battle clears the battle but not the outcome
        // already held.
        b.s.desfecho = {{"tipo", "vitoria"}};
        b.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"vitoria"},"retomar":false})")));
        b.rodar(b.s.recarregar_batalha());
        EXPECT_TRUE(b.s.batalha.empty());
        EXPECT_EQ(b.s.estado, "fora");
        EXPECT_EQ(motor::ler_texto(b.s.desfecho, "tipo"), "vitoria");
        EXPECT_EQ(b.avisos, (std::vector<std::string>{"estado:fora"}));
    }
    // retomar: manda a ação "retomar" e devolve o envelope dela.
    {
        Batalha b;
        // The read brings no battle, just the request to resume; the battle itself arrives with
        // the reply to the action.
        b.c.roteiro->responder(200, corpo_ok(json(R"({"retomar":true})")));
        b.c.roteiro->responder(
            200, corpo_ok(json(
                     R"({"batalha":{"estado":"ativa","rodada":7},"rodadas":[{"rodada":7}],"marca":1})")));
        Envelope e = b.rodar(b.s.recarregar_batalha());
        ASSERT_EQ(b.enviados(), 2u);
        EXPECT_EQ(b.url(1), BASE + "/arena/batalha/acao");
        EXPECT_TRUE(motor::iguais(b.corpo(1), json(R"({"acao":"retomar"})")));
        // The marker exists in the second reply alone, which proves that the caller gets the
        // envelope of the resume and not that of the read.
        EXPECT_EQ(motor::ler_inteiro(e.dados, "marca"), 1);
        EXPECT_FALSE(e.chave.empty());
        EXPECT_EQ(b.s.estado, "batalha");
        // No "fora" appears between the read and the resume: the session announces the state once,
        // after the rounds.
        EXPECT_EQ(b.avisos, (std::vector<std::string>{"rodadas", "estado:batalha"}));
    }
    // Falha da leitura: nada muda além do erro registrado.
    {
        Batalha b;
        b.em_batalha(5);
        b.c.roteiro->responder(500, corpo_erro("FALHA_INTERNA", "Ops."));
        Envelope e = b.rodar(b.s.recarregar_batalha());
        EXPECT_FALSE(e.ok);
        // A failed read must not be taken as the absence of a battle. The session stays in round 5
        // and reports the error.
        EXPECT_EQ(b.s.rodada(), 5);
        EXPECT_EQ(b.s.estado, "batalha");
        EXPECT_EQ(b.avisos, (std::vector<std::string>{"erro:FALHA_INTERNA:Ops."}));
        EXPECT_FALSE(b.s.pode_repetir());
    }
}

TEST(SessaoBatalhaDisponibilidade, Casos) {
    Batalha b;
    // The battle is placed directly in the session, since availability is worked out from the
    // stored register without any request.
    b.s.batalha = json(R"({"estado":"ativa","acoes":{
        "atacar":{"rotulo":"Atacar","disponivel":true,"motivo":""},
        "fugir":{"disponivel":false,"motivo":"Preso."},
        "lutar_ate_o_fim":"quebrado",
        "habilidades":[{"id":3.0,"nome":"Golpe","disponivel":true,"motivo":""},
                       {"id":4,"disponivel":false,"motivo":"Sem energia."}],
        "pocoes":[{"pocao":"vida","disponivel":true},{"pocao":"energia","disponivel":false,"motivo":"Acabou."}]}})");
    struct Caso {
        const char* acao;
        Valor id;
        bool disponivel;
        const char* motivo;
    };
    // A plain action that is missing or malformed is unavailable with no reason. A skill or potion
    // that is not in its list is unavailable with a fixed reason. Skill ids match by numeric
    // value, so 3 finds 3.0 and 4.0 finds 4, and a null id finds none.
    const std::vector<Caso> casos = {
        {"atacar", Valor(), true, ""},
        {"fugir", Valor(), false, "Preso."},
        {"lutar_ate_o_fim", Valor(), false, ""},
        {"retomar", Valor(), false, ""},
        {"habilidade", 3, true, ""},
        {"habilidade", 4.0, false, "Sem energia."},
        {"habilidade", 5, false, "Habilidade desconhecida."},
        {"habilidade", Valor(), false, "Habilidade desconhecida."},
        {"pocao", "vida", true, ""},
        {"pocao", "energia", false, "Acabou."},
        {"pocao", "mana", false, "Poção desconhecida."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.acao) + " " + caso.id.dump());
        const Valor d = b.s.disponibilidade(caso.acao, caso.id);
        // The fallback is the opposite of the expected value, so a result without the field fails
        // instead of passing by chance.
        EXPECT_EQ(motor::ler_bool(d, "disponivel", !caso.disponivel), caso.disponivel);
        EXPECT_EQ(motor::ler_texto(d, "motivo"), caso.motivo);
    }
    // The entry found is returned with its other fields, so the caller can also take the name from
    // it.
    EXPECT_EQ(motor::ler_texto(b.s.disponibilidade("habilidade", 3), "nome"), "Golpe");
    // Sem `acoes`: tudo indisponível.
    b.s.batalha = Valor::object();
    // The fallback is true, so this passes only if the result really says that the action is
    // unavailable.
    EXPECT_FALSE(motor::ler_bool(b.s.disponibilidade("atacar"), "disponivel", true));
    EXPECT_EQ(motor::ler_texto(b.s.disponibilidade("pocao", "vida"), "motivo"), "Poção desconhecida.");
}

}  // namespace
}  // namespace ididu
