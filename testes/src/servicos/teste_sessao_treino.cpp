// SessaoTreino pelo roteiro do Api: carga (teste em andamento, teste pendente no personagem),
// desafio, estado do treino e promoção vindos das ações, recuperação e preço mudado, recusas e
// repetição com a mesma chave.
#include "src/servicos/sessao_treino.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"
#include "testes/src/servicos/auxiliar_sessao.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::Cenario;
using teste::corpo_erro;
using teste::corpo_ok;
using teste::json;

// The same prefix as in the forest tests; being inside an unnamed namespace, the two constants do
// not clash when linked together.
const std::string BASE = "https://jogo.exemplo/api/v1";

// Records the signals of the training session as text in one list, so their order can be checked.
// Besides state, rounds, error and message it listens to novo_dia_pendente, and it drops the third
// value of the rounds. The lambdas capture this, so the object must not be copied or moved.
struct Treino : teste::ComCenario {
    SessaoTreino s{*c.api};
    std::vector<std::string> avisos;

    Treino() {
        c.entrar();
        c.api->pausa_rede = 0.0;
        s.estado_mudou.conectar([this](const std::string& e) { avisos.push_back("estado:" + e); });
        s.rodadas_recebidas.conectar([this](const Valor& r, const Valor& a, const Valor&) {
            avisos.push_back("rodadas:" + std::to_string(r.size()) + ":" + (a.empty() ? "vazia" : "cheia"));
        });
        s.erro.conectar(
            [this](const std::string& cod, const std::string&) { avisos.push_back("erro:" + cod); });
        s.aviso.conectar([this](const std::string& m) { avisos.push_back("aviso:" + m); });
        s.novo_dia_pendente.conectar([this] { avisos.push_back("novo_dia"); });
    }

    // Puts the session in an active battle at round 1 through a real load, then clears the records
    // so that the test counts from zero. The name "Arena" serves as a mark: tests look for it
    // later to see whether the stored training was kept or replaced.
    void em_batalha() {
        c.roteiro->responder(
            200, corpo_ok(json(R"({"treino":{"batalha":{"estado":"ativa","rodada":1},"nome":"Arena"}})")));
        rodar(s.carregar());
        c.roteiro->enviados.clear();
        avisos.clear();
    }
};

TEST(SessaoTreinoCarga, DecideOEstadoPeloTreinoEPeloPersonagem) {
    struct Caso {
        const char* nome;
        const char* treino;
        const char* pendencias;
        bool le_batalha;
        std::string estado;
    };
    // As in the forest, arena decides when present and acao is the fallback, but the accepted
    // values are the other ones: "train" and retomar_treino. An entry for the forest, or
    // retomar_batalha without arena, leaves the state at fora. A finished battle also counts as
    // being outside.
    const std::vector<Caso> casos = {
        {"teste em andamento", R"({"batalha":{"estado":"ativa","rodada":2}})", "[]", false, "batalha"},
        {"batalha acabada", R"({"batalha":{"estado":"vitoria"}})", "[]", false, "fora"},
        {"nada", R"({"pode_desafiar":true})", "[]", false, "fora"},
        {"pendente na arena de treino", R"({})", R"([{"codigo":"EM_COMBATE","arena":"train"}])", true,
         "batalha"},
        {"pendente sem arena, retomar_treino", R"({})",
         R"([{"codigo":"EM_COMBATE","acao":"retomar_treino"}])", true, "batalha"},
        {"pendente na floresta", R"({})", R"([{"codigo":"EM_COMBATE","arena":"forest"}])", false, "fora"},
        {"retomar_batalha não é treino", R"({})", R"([{"codigo":"EM_COMBATE","acao":"retomar_batalha"}])",
         false, "fora"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Treino t;
        t.c.api->personagem = {{"pendencias", json(caso.pendencias)}};
        // A leftover active battle at round 9. If the load trusted it, the cases that end outside
        // would stay in battle, and those that read the battle would show 9 instead of 4.
        t.s.batalha = {{"estado", "ativa"}, {"rodada", 9}};
        t.c.roteiro->responder(200, corpo_ok({{"treino", json(caso.treino)}}));
        if (caso.le_batalha)
            t.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"ativa","rodada":4}})")));
        Envelope e = t.rodar(t.s.carregar());
        EXPECT_TRUE(e.ok);
        // The battle route is read only if the character has a pending training fight and the
        // training answer brought no active battle; otherwise one request is enough.
        ASSERT_EQ(t.enviados(), caso.le_batalha ? 2u : 1u);
        EXPECT_EQ(t.url(0), BASE + "/treino");
        if (caso.le_batalha) {
            EXPECT_EQ(t.url(1), BASE + "/treino/batalha");
            EXPECT_EQ(t.s.rodada(), 4);
        }
        EXPECT_EQ(t.s.estado, caso.estado);
        // One state notice per load, even with two reads, and it comes even when the state is the
        // same fora as before.
        EXPECT_EQ(t.avisos, (std::vector<std::string>{"estado:" + caso.estado}));
        if (caso.estado == "fora") {
            EXPECT_TRUE(t.s.batalha.empty());
        }
    }
}

// recarregar goes through the same read as the load. When it fails, the battle and the stored
// training stay, and the error is the one notice, so the player is not thrown out of a fight by a
// server fault.
TEST(SessaoTreinoCarga, FalhaDaLeituraNaoMudaNada) {
    Treino t;
    t.em_batalha();
    t.c.roteiro->responder(500, corpo_erro("FALHA_INTERNA", "Ops."));
    Envelope e = t.rodar(t.s.recarregar());
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(t.s.estado, "batalha");
    EXPECT_EQ(motor::ler_texto(t.s.treino, "nome"), "Arena");
    EXPECT_EQ(t.avisos, (std::vector<std::string>{"erro:FALHA_INTERNA"}));
}

TEST(SessaoTreinoLeitores, CamposDoTreino) {
    Treino t;
    // Before any load, each reader has to give a usable empty value of the right type: false, an
    // empty text, an empty list or an empty dictionary.
    EXPECT_FALSE(t.s.pode_desafiar());
    EXPECT_EQ(t.s.motivo(), "");
    EXPECT_TRUE(t.s.mestres().is_array() && t.s.mestres().empty());
    EXPECT_TRUE(t.s.mestre().is_object() && t.s.mestre().empty());
    EXPECT_FALSE(t.s.promovido());

    // A null motivo is read as an empty text. With two masters in the list, mestre returns the
    // first, Borin.
    t.s.treino = json(R"({"pode_desafiar":true,"motivo":null,"mestres":[{"id":3,"nome":"Borin"},{"id":4}]})");
    EXPECT_TRUE(t.s.pode_desafiar());
    EXPECT_EQ(t.s.motivo(), "");
    EXPECT_EQ(t.s.mestres().size(), 2u);
    EXPECT_EQ(motor::ler_texto(t.s.mestre(), "nome"), "Borin");

    t.s.treino = json(R"({"motivo":"Volte amanhã.","mestres":["Borin"]})");
    EXPECT_EQ(t.s.motivo(), "Volte amanhã.");
    EXPECT_TRUE(t.s.mestre().empty()) << "o primeiro mestre não é dicionário";
    // A dictionary where a list was expected gives an empty list, so code that walks through the
    // masters does not run over its fields.
    t.s.treino = json(R"({"mestres":{"id":3}})");
    EXPECT_TRUE(t.s.mestres().empty());
}

TEST(SessaoTreinoDesafio, DesafiarEntraNaBatalhaELimpaOFimAnterior) {
    Treino t;
    // These four leftovers of an earlier test are set by hand, because a new challenge has to
    // clear them all: an old promotion left here would make promovido answer true during the new
    // fight.
    t.s.desfecho = {{"tipo", "vitoria"}};
    t.s.recuperacao = {{"ouro", 3}};
    t.s.promocao = {{"promovido", true}};
    t.s.automatico = {{"texto", "x"}};
    t.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"ativa","rodada":0},"rodadas":[]})")));
    Envelope e = t.rodar(t.s.desafiar(3, true));
    EXPECT_TRUE(e.ok);
    ASSERT_EQ(t.enviados(), 1u);
    EXPECT_EQ(t.url(0), BASE + "/treino/desafiar");
    // The master goes out as the number 3, unlike the encounter of the forest, whose id is turned
    // into text.
    EXPECT_TRUE(motor::iguais(t.corpo(0), json(R"({"mestre":3,"entendi":true})")));
    EXPECT_TRUE(t.s.desfecho.empty());
    EXPECT_TRUE(t.s.recuperacao.empty());
    EXPECT_TRUE(t.s.promocao.empty());
    EXPECT_TRUE(t.s.automatico.empty());
    EXPECT_EQ(t.s.estado, "batalha");
    // The empty list of rounds is still announced, as "rodadas:0:vazia", and after the state. A
    // listener must therefore accept zero rounds.
    EXPECT_EQ(t.avisos, (std::vector<std::string>{"estado:batalha", "rodadas:0:vazia"}));
}

TEST(SessaoTreinoDesafio, RecusasDoDesafio) {
    // Recusa comum: fica fora, só o erro.
    {
        Treino t;
        t.c.roteiro->responder(409, corpo_erro("NIVEL_MAXIMO", "Você já é mestre."));
        Envelope e = t.rodar(t.s.desafiar(3, true));
        EXPECT_EQ(e.codigo(), "NIVEL_MAXIMO");
        EXPECT_EQ(t.s.estado, "fora");
        EXPECT_EQ(t.avisos, (std::vector<std::string>{"erro:NIVEL_MAXIMO"}));
        // A single request shows that this refusal does not trigger a reload.
        EXPECT_EQ(t.enviados(), 1u);
    }
    // Novo dia pendente: anunciado para o dono pedir o novo dia.
    {
        Treino t;
        t.c.roteiro->responder(409, corpo_erro("NOVO_DIA_PENDENTE", "Receba o novo dia."));
        t.rodar(t.s.desafiar(3, true));
        EXPECT_EQ(t.s.estado, "fora");
        // The error comes first and the new day second. The session just announces it and stays
        // outside; it neither asks for the new day nor sends the challenge again.
        EXPECT_EQ(t.avisos, (std::vector<std::string>{"erro:NOVO_DIA_PENDENTE", "novo_dia"}));
    }
    // Já em combate: a recarga completa é a do treino.
    {
        Treino t;
        t.c.roteiro->responder(409, corpo_erro("EM_COMBATE", "Termine o teste."));
        // The server says there is already a fight, so what the session holds is out of date. This
        // second answer serves the reload, which brings the active battle and moves the state from
        // fora to batalha.
        t.c.roteiro->responder(200,
                               corpo_ok(json(R"({"treino":{"batalha":{"estado":"ativa","rodada":3}}})")));
        t.rodar(t.s.desafiar(3, true));
        ASSERT_EQ(t.enviados(), 2u);
        EXPECT_EQ(t.url(1), BASE + "/treino");
        EXPECT_EQ(t.s.estado, "batalha");
    }
}

TEST(SessaoTreinoBatalha, RespostaDaAcaoGuardaTreinoPromocaoERecuperacao) {
    struct Caso {
        const char* nome;
        const char* dados;
        std::string nome_treino;
        bool promovido;
        bool tem_recuperacao;
    };
    // The promotion comes inside desfecho, not beside it. The stored training is replaced only by
    // a dictionary: a missing field or the list [1] leaves "Arena". The last case has no batalha
    // at all, and the outcome alone is enough to reach the desfecho state.
    const std::vector<Caso> casos = {
        {"promovido com treino novo",
         R"({"batalha":{"estado":"vitoria"},"desfecho":{"tipo":"vitoria","promocao":{"promovido":true}},
             "treino":{"nome":"Arena Nova"},"recuperacao":{"ouro":5}})",
         "Arena Nova", true, true},
        {"sem treino mantém o guardado", R"({"batalha":{"estado":"vitoria"},"desfecho":{"tipo":"vitoria"}})",
         "Arena", false, false},
        {"treino que não é dicionário",
         R"({"desfecho":{"tipo":"derrota","promocao":{"promovido":false}},"treino":[1]})", "Arena", false,
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Treino t;
        t.em_batalha();
        // An old offer of 1 gold. An action without recuperacao in its answer has to empty it, so
        // tem_recuperacao is true only in the case that brings a new one.
        t.s.recuperacao = {{"ouro", 1}};
        t.c.roteiro->responder(200, corpo_ok(json(caso.dados)));
        t.rodar(t.s.agir("atacar"));
        EXPECT_EQ(t.url(0), BASE + "/treino/batalha/acao");
        EXPECT_EQ(t.s.estado, "desfecho");
        EXPECT_EQ(motor::ler_texto(t.s.treino, "nome"), caso.nome_treino);
        EXPECT_EQ(t.s.promovido(), caso.promovido);
        EXPECT_EQ(!t.s.recuperacao.empty(), caso.tem_recuperacao);
    }
}

TEST(SessaoTreinoRecuperacao, LeituraSemOfertaEsvaziaAGuardada) {
    Treino t;
    t.s.recuperacao = {{"ouro", 9}};
    t.c.roteiro->responder(200, corpo_ok(json(R"({"recuperacao":{"ouro":12}})")));
    t.rodar(t.s.carregar_recuperacao());
    EXPECT_EQ(t.url(0), BASE + "/treino/recuperacao");
    EXPECT_EQ(t.c.roteiro->enviados[0].metodo, "GET");
    EXPECT_EQ(motor::ler_inteiro(t.s.recuperacao, "ouro"), 12);
    // A successful read with no offer means there is none, so the stored 12 gold give way to an
    // empty dictionary. The forest session keeps its offer in this same situation, so the two must
    // not be merged without care.
    t.c.roteiro->responder(200, corpo_ok());
    t.rodar(t.s.carregar_recuperacao());
    EXPECT_TRUE(t.s.recuperacao.is_object() && t.s.recuperacao.empty());
    // Falha: guarda o que tinha e anuncia.
    t.s.recuperacao = {{"ouro", 9}};
    t.c.roteiro->responder(500, corpo_erro("FALHA_INTERNA", "Ops."));
    t.rodar(t.s.carregar_recuperacao());
    EXPECT_EQ(motor::ler_inteiro(t.s.recuperacao, "ouro"), 9);
    // The list was not cleared in this test, so this also shows that the two successful reads
    // before the failure announced nothing.
    EXPECT_EQ(t.avisos, (std::vector<std::string>{"erro:FALHA_INTERNA"}));
}

TEST(SessaoTreinoRecuperacao, CompraEPrecoMudado) {
    Treino t;
    // The state is forced to the outcome screen to check that a purchase leaves it there, with
    // just the message announced.
    t.s.estado = "desfecho";
    t.c.roteiro->responder(200, corpo_ok(json(R"({"recuperacao":{"ouro":20},"mensagem":"Pronto."})")));
    Envelope e = t.rodar(t.s.recuperar("curar", 8));
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(t.c.roteiro->enviados[0].metodo, "POST");
    EXPECT_EQ(t.url(0), BASE + "/treino/recuperacao");
    EXPECT_TRUE(motor::iguais(t.corpo(0), json(R"({"acao":"curar","total_esperado":8})")));
    EXPECT_EQ(motor::ler_inteiro(t.s.recuperacao, "ouro"), 20);
    EXPECT_EQ(t.s.estado, "desfecho");
    EXPECT_EQ(t.avisos, (std::vector<std::string>{"aviso:Pronto."}));

    t.avisos.clear();
    // The refusal and the read that follows it. The price goes from 8 to 9 in the stored offer,
    // and the purchase is not sent again on its own.
    t.c.roteiro->responder(409, corpo_erro("PRECO_MUDOU", "Novo preço."));
    t.c.roteiro->responder(
        200, corpo_ok(json(R"({"recuperacao":{"ouro":20,"acoes":[{"acao":"curar","total":9}]}})")));
    Envelope p = t.rodar(t.s.recuperar("curar", 8));
    EXPECT_EQ(p.codigo(), "PRECO_MUDOU");
    // The sent requests were not cleared along with the notices: one from the first purchase, plus
    // the refused one and the read, make 3. The read is therefore at index 2.
    ASSERT_EQ(t.enviados(), 3u);
    EXPECT_EQ(t.c.roteiro->enviados[2].metodo, "GET");
    EXPECT_EQ(motor::ler_inteiro(t.s.recuperacao["acoes"][0], "total"), 9);
    EXPECT_EQ(t.avisos, (std::vector<std::string>{"erro:PRECO_MUDOU"}));
    // A changed price is a definite refusal, so nothing stays pending. Repeating would send the
    // old total of 8 and be refused again.
    EXPECT_FALSE(t.s.pode_repetir());
}

TEST(SessaoTreinoRepetir, DesafioERecuperacaoRepetemComAMesmaChave) {
    struct Caso {
        const char* metodo;
        const char* rota;
        const char* corpo;
    };
    const std::vector<Caso> casos = {
        {"desafiar", "/treino/desafiar", R"({"mestre":5,"entendi":true})"},
        {"recuperar", "/treino/recuperacao", R"({"acao":"energia","total_esperado":14})"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.metodo);
        Treino t;
        // Uses up all the attempts of the Api, so that the call ends in SEM_CONEXAO and the
        // operation is stored for repetir.
        for (int i = 0; i < Api::TENTATIVAS_REDE; ++i) t.c.roteiro->falhar_rede();
        const std::string metodo = caso.metodo;
        Envelope e =
            metodo == "desafiar" ? t.rodar(t.s.desafiar(5, true)) : t.rodar(t.s.recuperar("energia", 14));
        EXPECT_EQ(e.codigo(), "SEM_CONEXAO");
        EXPECT_EQ(motor::ler_texto(t.s.pendente, "metodo"), metodo);
        EXPECT_EQ(t.s.estado, "fora");
        // Here the repeat succeeds, whereas the forest test ends it with a refusal. Either way the
        // pending operation has to be dropped. The same answer serves both cases, since what
        // matters is the request sent.
        t.c.roteiro->responder(200, corpo_ok(json(R"({"batalha":{"estado":"ativa"}})")));
        Envelope r = t.rodar(t.s.repetir());
        EXPECT_TRUE(r.ok);
        ASSERT_EQ(t.enviados(), 4u);
        EXPECT_EQ(t.url(3), BASE + caso.rota);
        // Index 3 is the repeat, after three failed attempts. It carries the key of the first call
        // and the same body, so the arguments 5 or 14 come from the stored operation and not from
        // the caller, who passes none to repetir.
        EXPECT_EQ(t.chave(3), e.chave);
        EXPECT_TRUE(motor::iguais(t.corpo(3), json(caso.corpo))) << t.c.roteiro->enviados[3].corpo;
        EXPECT_FALSE(t.s.pode_repetir());
    }
}

}  // namespace
}  // namespace ididu
