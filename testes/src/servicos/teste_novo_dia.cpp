// NovoDia pelo roteiro do Api: um pedido por pendência levantada, a mesma chave depois de uma falha
// de rede e uma nova depois de qualquer resposta, a releitura do personagem quando o dia já veio.
#include "src/servicos/novo_dia.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ididu {
namespace {

using teste::Cenario;
using teste::corpo_erro;
using teste::corpo_ok;
using teste::json;

// Checks how a pending new day in the character record becomes a single POST to the server. A
// record goes through verificar, which sends the request if the flag is present and no attempt
// blocks it, and the outcome comes out as a panel or a failure signal. Two pieces of state decide
// what happens next: tentou holds back repeats while the flag stays, and chave_repeticao carries
// the key of an unanswered request to the next attempt. Calling processar directly goes past the
// tentou guard.
const std::string BASE = "https://jogo.exemplo/api/v1";

// O Cenario roda tarefas com valor: esta dá um à que não tem.
motor::Tarefa<bool> concluida(motor::Tarefa<void> tarefa) {
    // Waiting here gives the scenario a value to return, which verificar turns into proof that the
    // task finished.
    co_await std::move(tarefa);
    co_return true;
}

// Code and action both matter: the same code with a different action sends no request.
Valor com_flag() {
    return json(
        R"({"nome":"Zé","pendencias":[{"codigo":"NOVO_DIA_PENDENTE","mensagem":"Um novo dia.","acao":"novo_dia"}]})");
}

// An empty list is what re-arms the request, since a record without the flag sets tentou back to
// false.
Valor sem_flag() {
    return json(R"({"nome":"Zé","pendencias":[]})");
}

// Reads the key as it went over the wire. A request without the header gives an empty string.
std::string chave_de(const TransporteSimulado::Requisicao& r) {
    auto it = r.cabecalhos.find("idempotency-key");
    return it == r.cabecalhos.end() ? "" : it->second;
}

// c comes before novo_dia, which is built from the Api inside it.
struct NovoDiaTeste : ::testing::Test {
    Cenario c;
    NovoDia novo_dia{*c.api};
    std::vector<Valor> paineis;
    std::vector<std::pair<std::string, std::string>> falhas;

    void SetUp() override {
        c.entrar();
        c.api->pausa_rede = 0.0;
        novo_dia.painel.conectar([this](const Valor& v) { paineis.push_back(v); });
        novo_dia.falhou.conectar(
            [this](const std::string& codigo, const std::string& m) { falhas.emplace_back(codigo, m); });
    }

    // Runs one record to completion. The assertion records a failure in the running test, but as
    // it sits in a helper it returns from here and not from the test body.
    void verificar(Valor p) { ASSERT_TRUE(c.rodar(concluida(novo_dia.verificar(std::move(p))))); }

    std::vector<std::string> urls() const {
        std::vector<std::string> u;
        for (const auto& r : c.roteiro->enviados) u.push_back(r.metodo + " " + r.url);
        return u;
    }
};

TEST_F(NovoDiaTeste, SucessoMostraOPainelEDoisRegistrosComAFlagPedemUmaVez) {
    c.roteiro->responder(200, corpo_ok(json(R"({"novo_dia":{"titulo":"Dia 12","turnos":20}})")));
    verificar(com_flag());
    // The second record arrives with the flag still up. One reply was scripted, and tentou, set by
    // the first attempt, stops another request.
    verificar(com_flag());

    ASSERT_EQ(c.roteiro->enviados.size(), 1u);
    const auto& r = c.roteiro->enviados[0];
    EXPECT_EQ(r.metodo, "POST");
    EXPECT_EQ(r.url, BASE + "/novo-dia");
    EXPECT_EQ(r.corpo, "{}");
    ASSERT_EQ(paineis.size(), 1u);
    EXPECT_EQ(paineis[0]["titulo"], "Dia 12");
    EXPECT_TRUE(falhas.empty());
    EXPECT_TRUE(novo_dia.tentou);
    EXPECT_FALSE(novo_dia.em_andamento);
    // Any answer ends the life of the key; an empty string means that no request awaits
    // repetition.
    EXPECT_EQ(novo_dia.chave_repeticao, "");
}

TEST_F(NovoDiaTeste, RegistroSemFlagEntreDoisLiberaOSegundoPedidoComChaveNova) {
    c.roteiro->responder(200, corpo_ok(json(R"({"novo_dia":{"titulo":"Dia 1"}})")));
    c.roteiro->responder(200, corpo_ok(json(R"({"novo_dia":"não é registro"})")));
    verificar(com_flag());
    verificar(sem_flag());
    EXPECT_FALSE(novo_dia.tentou);
    verificar(com_flag());

    ASSERT_EQ(c.roteiro->enviados.size(), 2u);
    // The first request was answered, so its key is spent and the second day is a separate
    // operation with a new one.
    EXPECT_NE(chave_de(c.roteiro->enviados[0]), chave_de(c.roteiro->enviados[1]));
    ASSERT_EQ(paineis.size(), 2u);
    EXPECT_TRUE(paineis[1].is_object());
    EXPECT_TRUE(paineis[1].empty()) << "novo_dia que não é dicionário vira registro vazio";
}

TEST_F(NovoDiaTeste, FlagComOutraAcaoNaoPede) {
    verificar(json(R"({"pendencias":[{"codigo":"NOVO_DIA_PENDENTE","acao":"outra"}]})"));
    EXPECT_TRUE(c.roteiro->enviados.empty());
    // Nothing was attempted, so a later record with the proper action is still free to send.
    EXPECT_FALSE(novo_dia.tentou);
}

TEST_F(NovoDiaTeste, FalhaDeRedeGuardaAChaveEOProximoRegistroPedeDeNovoComEla) {
    // One request makes the Api try several times, so every one of those tries has to fail before
    // NovoDia sees a network failure.
    for (int i = 0; i < Api::TENTATIVAS_REDE; ++i) c.roteiro->falhar_rede();
    verificar(com_flag());

    ASSERT_EQ(c.roteiro->enviados.size(), 3u) << "as repetições do Api";
    const std::string chave = chave_de(c.roteiro->enviados[0]);
    EXPECT_EQ(novo_dia.chave_repeticao, chave);
    // Unlike a refusal, a network failure leaves tentou false. The next record with the flag may
    // therefore ask again, without a clean record in between.
    EXPECT_FALSE(novo_dia.tentou);
    // Three tries on the wire, but a single failure announced.
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].first, "SEM_CONEXAO");
    EXPECT_TRUE(paineis.empty());

    c.roteiro->responder(200, corpo_ok(json(R"({"novo_dia":{"titulo":"Dia 2"}})")));
    verificar(com_flag());
    ASSERT_EQ(c.roteiro->enviados.size(), 4u);
    EXPECT_EQ(chave_de(c.roteiro->enviados[3]), chave) << "a mesma chave: o dia vem no máximo uma vez";
    EXPECT_EQ(novo_dia.chave_repeticao, "");
    EXPECT_EQ(paineis.size(), 1u);

    // Depois do sucesso, um pedido direto leva chave nova.
    c.roteiro->responder(200, corpo_ok());
    // Called directly because tentou is now true and verificar would send nothing.
    c.rodar(novo_dia.processar());
    ASSERT_EQ(c.roteiro->enviados.size(), 5u);
    EXPECT_NE(chave_de(c.roteiro->enviados[4]), chave);
}

TEST_F(NovoDiaTeste, RecusaDescartaAChaveENaoRepeteEnquantoAFlagFica) {
    for (int i = 0; i < Api::TENTATIVAS_REDE; ++i) c.roteiro->falhar_rede();
    verificar(com_flag());
    const std::string chave = novo_dia.chave_repeticao;
    ASSERT_FALSE(chave.empty());

    // A 409 is still an answer, so it spends the key just as a success does. Here it replies to
    // the fourth request, sent after the three failed tries.
    c.roteiro->responder(409, corpo_erro("EM_COMBATE", "Termine a batalha."));
    verificar(com_flag());
    ASSERT_EQ(c.roteiro->enviados.size(), 4u);
    EXPECT_EQ(chave_de(c.roteiro->enviados[3]), chave);
    EXPECT_EQ(novo_dia.chave_repeticao, "");
    // With the flag up and the attempt marked, the next check stays quiet; otherwise each new
    // record would bring the same refusal back.
    EXPECT_TRUE(novo_dia.tentou);
    ASSERT_EQ(falhas.size(), 2u);
    EXPECT_EQ(falhas[1], std::make_pair(std::string("EM_COMBATE"), std::string("Termine a batalha.")));

    verificar(com_flag());
    EXPECT_EQ(c.roteiro->enviados.size(), 4u) << "sem novo pedido enquanto a flag fica";

    c.roteiro->responder(409, corpo_erro("EM_COMBATE", "Termine a batalha."));
    // A direct call ignores tentou and goes out as the fifth request, with a fresh key.
    c.rodar(novo_dia.processar());
    ASSERT_EQ(c.roteiro->enviados.size(), 5u);
    EXPECT_NE(chave_de(c.roteiro->enviados[4]), chave);
}

TEST_F(NovoDiaTeste, DiaJaRecebidoReleOPersonagemQueDerrubaAFlag) {
    // Ligado como a cena liga: cada personagem anunciado passa pelo verificar.
    c.api->personagem_atualizado.conectar(
        [this](const Valor& p) { c.arvore.tarefas().iniciar(novo_dia.verificar(p)); });
    c.roteiro->responder(409, corpo_erro("NOVO_DIA_JA_RECEBIDO", "Você já recebeu o dia."));
    // The reread character comes without the flag. Its announcement passes through verificar again
    // and clears tentou.
    Valor dados = Valor::object();
    dados["personagem"] = sem_flag();
    c.roteiro->responder(200, corpo_ok(dados));

    verificar(com_flag());
    EXPECT_EQ(urls(),
              (std::vector<std::string>{"POST " + BASE + "/novo-dia", "GET " + BASE + "/personagem"}));
    EXPECT_TRUE(paineis.empty());
    // The refusal is announced even though the reread settles it.
    ASSERT_EQ(falhas.size(), 1u);
    EXPECT_EQ(falhas[0].first, "NOVO_DIA_JA_RECEBIDO");
    EXPECT_FALSE(novo_dia.tentou) << "o registro relido, sem a flag, libera o próximo pedido";
    EXPECT_EQ(novo_dia.chave_repeticao, "");
}

TEST_F(NovoDiaTeste, PedidoEmCursoBloqueiaOVerificar) {
    auto manual = std::make_shared<teste::TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    // Starts the request without waiting, so that it stays in flight while a record with the flag
    // arrives.
    auto f = c.arvore.tarefas().iniciar_futuro(novo_dia.processar());
    c.arvore.passar(0.1);
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_TRUE(novo_dia.em_andamento);

    c.arvore.tarefas().iniciar(novo_dia.verificar(com_flag()));
    c.arvore.passar(0.1);
    EXPECT_EQ(manual->urls.size(), 1u);
    // Had this blocked check marked an attempt, a later record with the flag would be held back
    // although the check itself had sent nothing.
    EXPECT_FALSE(novo_dia.tentou) << "recusado pela guarda, nada foi tentado";

    manual->responder(200, R"({"ok":true,"dados":{"novo_dia":{"titulo":"Dia 3"}}})");
    c.arvore.passar(0.1);
    ASSERT_TRUE(f.pronto());
    EXPECT_TRUE(f.valor()->ok);
    EXPECT_FALSE(novo_dia.em_andamento);
    EXPECT_EQ(paineis.size(), 1u);
}

}  // namespace
}  // namespace ididu
