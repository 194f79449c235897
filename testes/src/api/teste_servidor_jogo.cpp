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
