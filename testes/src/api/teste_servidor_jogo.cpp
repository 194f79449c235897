// O servidor do jogo simulado como o programa o monta: atrás da entrada, com o personagem do arquivo
// na conta que volta direto para a cidade. Uma ação do jogo tem de aparecer no /personagem da entrada
// (senão a cidade mostra turnos que a caça já gastou), e um arquivo que falta tem de ser dito.
#include "src/api/servidor_entrada_simulado.hpp"
#include "src/api/servidor_jogo_simulado.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ididu {
namespace {

namespace fs = std::filesystem;

fs::path raiz() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? fs::path(r) : fs::current_path();
}

Valor corpo(const ResultadoTransporte& r) {
    return Valor::parse(r.corpo);
}

struct Montagem {
    std::shared_ptr<ServidorJogoSimulado> jogo = std::make_shared<ServidorJogoSimulado>(raiz());
    ServidorEntradaSimulado entrada{jogo, raiz()};
    std::string token;

    Montagem() {
        acompanhar_conta(*jogo, entrada, "velho");
        auto r = entrada.responder(
            "POST", "https://jogo.exemplo/api/v1/sessao", {},
            motor::para_json(Valor{{"usuario", "velho"}, {"senha", entrada.senha_contas_embutidas}}));
        EXPECT_TRUE(r && r->status == 200);
        if (r) token = corpo(*r)["dados"]["sessao"]["token_acesso"].get<std::string>();
    }
    Valor personagem() {
        auto r = entrada.responder("GET", "https://jogo.exemplo/api/v1/personagem",
                                   {"Authorization: Bearer " + token}, "");
        EXPECT_TRUE(r && r->status == 200);
        return r ? corpo(*r)["dados"]["personagem"] : Valor();
    }
};

TEST(ServidorJogo, AsAcoesDoJogoChegamAoPersonagemDaEntrada) {
    Montagem m;
    ASSERT_TRUE(m.jogo->erro.empty()) << m.jogo->erro;
    const Valor antes = m.personagem();
    EXPECT_EQ(antes["turnos"], m.jogo->dados["personagem"]["turnos"]);
    EXPECT_EQ(antes["nivel"], m.jogo->dados["personagem"]["nivel"]);
    const int64_t turnos = antes["turnos"].get<int64_t>();
    ASSERT_GT(turnos, 0);

    struct Passo {
        const char* rota;
        const char* chave;
        Valor corpo;
        int64_t turnos_depois;
    } passos[] = {
        {"/floresta/explorar", "k1", {{"entendi_riscos", true}}, turnos - 1},
        // A mesma chave (a resposta se perdeu e o cliente reenviou) não gasta outro turno.
        {"/floresta/explorar", "k1", {{"entendi_riscos", true}}, turnos - 1},
        {"/floresta/encontro/deixar", "k2", Valor::object(), turnos - 1},
        {"/floresta/explorar", "k3", Valor::object(), turnos - 2},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.rota) + " " + p.chave);
        EXPECT_EQ(m.jogo->responder("POST", p.rota, p.chave, p.corpo).status, 200);
        EXPECT_EQ(m.personagem()["turnos"], p.turnos_depois);
    }
    EXPECT_EQ(m.jogo->efeitos["/floresta/explorar"], 2);
    // O resto do personagem da conta (nome, cidade) continua o da entrada.
    EXPECT_EQ(m.personagem()["nome_personagem"], antes["nome_personagem"]);
}

// Os lugares da cidade cobram e curam pelo personagem jogado, conferem o total que o cliente mostrou e,
// com a mesma chave, não cobram duas vezes; a ficha e o reino refletem o que mudou.
TEST(ServidorJogo, LugaresDaCidadeUsamOPersonagemJogado) {
    Montagem m;
    auto dados = [](const ResultadoTransporte& r) { return corpo(r)["dados"]; };
    // "velho" volta ferido (41 de 60), nível 4: a porção inteira cura 19 por 76 de ouro.
    const Valor cabana = dados(m.jogo->responder("GET", "/cidade/cabana", "", Valor::object()));
    ASSERT_EQ(cabana["porcoes"].size(), 3u);
    EXPECT_EQ(cabana["porcoes"][0]["cura"], 19);
    EXPECT_EQ(cabana["porcoes"][0]["total"], 76);
    EXPECT_EQ(cabana["atendente"]["nome"], "Vovó Grushka");
    struct Passo {
        const char* rota;
        const char* chave;
        Valor corpo;
        int status;
        int64_t ouro_depois;
    } passos[] = {
        {"/cidade/cabana/curar", "c1", {{"porcao", 100}, {"total_esperado", 75}}, 409, 240},
        {"/cidade/cabana/curar", "c2", {{"porcao", 100}, {"total_esperado", 76}}, 200, 164},
        {"/cidade/cabana/curar", "c2", {{"porcao", 100}, {"total_esperado", 76}}, 200, 164},
        {"/cidade/cabana/curar", "c3", {{"porcao", 100}, {"total_esperado", 0}}, 409, 164},
        {"/cidade/alquimia/comprar",
         "a1",
         {{"pocao", "vida"}, {"quantidade", 3}, {"total_esperado", 75}},
         200,
         89},
        {"/cidade/banco/depositar", "b1", {{"quantia", 500}}, 409, 89},
        {"/cidade/banco/depositar", "b2", {{"quantia", 80}}, 200, 9},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.rota) + " " + p.chave);
        EXPECT_EQ(m.jogo->responder("POST", p.rota, p.chave, p.corpo).status, p.status);
        EXPECT_EQ(m.personagem()["ouro"], p.ouro_depois);
    }
    EXPECT_EQ(m.jogo->efeitos["/cidade/cabana/curar"], 1);
    EXPECT_EQ(m.personagem()["vida"]["atual"], 60);
    const Valor cheia = dados(m.jogo->responder("GET", "/cidade/cabana", "", Valor::object()));
    EXPECT_EQ(cheia["porcoes"][0]["disponivel"], false);
    EXPECT_EQ(cheia["porcoes"][0]["motivo"], "Sua Vida já está cheia.");
    const Valor alq = dados(m.jogo->responder("GET", "/cidade/alquimia", "", Valor::object()));
    EXPECT_EQ(alq["bolsa"]["total"], 4);  // uma de início e as três compradas
    EXPECT_EQ(alq["cotas"]["compras"]["usadas"], 3);
    const Valor ficha = dados(m.jogo->responder("GET", "/ficha", "", Valor::object()))["ficha"];
    EXPECT_EQ(ficha["recursos"]["ouro_no_banco"], 80);
    EXPECT_EQ(ficha["identidade"]["raca"]["chave"], "Troll");
    // O correio: a mensagem lida sai da contagem do reino.
    EXPECT_EQ(dados(m.jogo->responder("GET", "/reino", "", Valor::object()))["correio"]["nao_lidas"], 1);
    const Valor msg = dados(m.jogo->responder("GET", "/correio/mensagem?id=1", "", Valor::object()));
    EXPECT_EQ(msg["mensagem"]["assunto"], "Bem-vindo a Radazuzor");
    EXPECT_EQ(dados(m.jogo->responder("GET", "/reino", "", Valor::object()))["correio"]["nao_lidas"], 0);
    EXPECT_EQ(m.jogo->responder("GET", "/correio/mensagem?id=9", "", Valor::object()).status, 404);
}

TEST(ServidorJogo, ContaQueNaoExisteNaoLigaNada) {
    auto jogo = std::make_shared<ServidorJogoSimulado>(raiz());
    ServidorEntradaSimulado entrada(jogo, raiz());
    acompanhar_conta(*jogo, entrada, "ninguem");
    EXPECT_FALSE(jogo->personagem_mudou);
    EXPECT_EQ(jogo->responder("POST", "/floresta/explorar", "k", Valor{{"entendi_riscos", true}}).status,
              200);
}

TEST(ServidorJogo, SemOArquivoDizQualFaltou) {
    const fs::path vazia = fs::temp_directory_path() / ("ididu_jogo_sem_dados_" + std::to_string(::getpid()));
    fs::create_directories(vazia);
    ServidorJogoSimulado jogo(vazia);
    EXPECT_NE(jogo.erro.find("rotas_jogo/caca.json"), std::string::npos) << jogo.erro;
    EXPECT_TRUE(jogo.dados.is_object());
    EXPECT_EQ(jogo.responder("GET", "/nada", "", Valor::object()).status, 404);
    fs::remove_all(vazia);
}

}  // namespace
}  // namespace ididu
