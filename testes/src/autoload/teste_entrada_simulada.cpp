// O caminho de entrada inteiro pelo Api contra o servidor de entrada simulado, sem rede: metadados,
// cadastro, entrada recusada até a ativação, criação pendente, criação de um Troll, repetição com a
// mesma chave, chegada e personagem, conferindo o que foi enviado.
#include "src/api/servidor_entrada_simulado.hpp"
#include "src/autoload/api.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ididu {
namespace {

// IDIDU_RAIZ wins over the working directory. Without it the result depends on where the test
// binary was started, and a variable that is set but empty gives an empty path, not the current
// directory.
std::filesystem::path raiz() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? std::filesystem::path(r) : std::filesystem::current_path();
}

// One continuous scenario: each step relies on the state left by the one before. The notices and
// the requests are compared as whole lists, so a call added in the middle also changes the
// expectations further down.
TEST(EntradaSimulada, DoCadastroAoPersonagem) {
    teste::Cenario c;
    auto servidor = std::make_shared<ServidorEntradaSimulado>(nullptr, raiz());
    c.api->configurar(servidor, "https://jogo.exemplo");
    std::vector<std::string> avisos;
    // The signals are connected before the first request, so the list covers the whole scenario.
    // The lambdas write to the local list by reference.
    c.api->personagem_atualizado.conectar(
        [&](const Valor& p) { avisos.push_back("personagem:" + motor::ler_texto(p, "nome")); });
    c.api->presenca_mudou.conectar([&](const Valor&) { avisos.push_back("presenca"); });
    c.api->sessao_iniciada.conectar([&](const Valor&) { avisos.push_back("sessao"); });

    auto meta = c.rodar(c.api->carregar_meta());
    ASSERT_TRUE(meta->ok);
    EXPECT_TRUE(c.api->aceita_cidade("radazuzor"));
    EXPECT_FALSE(c.api->aceita_cidade("vovededuv"));
    EXPECT_TRUE(c.api->tem_recurso("criacao"));

    // The versions accepted in the registration are read from this reply, so the test follows
    // whatever versions the server publishes.
    auto cad = c.rodar(c.api->carregar_cadastro());
    const std::string termos = motor::ler_texto(cad->dados["termos"], "versao");
    const std::string privacidade = motor::ler_texto(cad->dados["privacidade"], "versao");
    auto novo = c.rodar(c.api->cadastrar("Krusk", "krusk@pantano.exemplo", "lama-lama-lama-lama",
                                         "lama-lama-lama-lama", termos, privacidade));
    ASSERT_TRUE(novo->ok) << novo->mensagem();
    EXPECT_EQ(novo->status, 201);
    EXPECT_EQ(novo->dados["email_mascarado"], "k•••@pantano.exemplo");
    EXPECT_EQ(servidor->ultimo_corpo["senha"], "[oculto]");

    // The account exists but is not activated yet. The refusal must leave the client logged out
    // and emit no session notice, which is why the list below holds a single "sessao" after two
    // attempts.
    auto recusada = c.rodar(c.api->entrar("krusk", "lama-lama-lama-lama"));
    EXPECT_EQ(recusada->codigo(), "EMAIL_NAO_CONFIRMADO");
    EXPECT_FALSE(c.api->logado());
    servidor->ativar("Krusk");
    auto entrou = c.rodar(c.api->entrar("krusk", "lama-lama-lama-lama"));
    ASSERT_TRUE(entrou->ok);
    EXPECT_TRUE(c.api->logado());
    EXPECT_TRUE(c.api->criacao_pendente);
    EXPECT_TRUE(c.api->personagem.empty());
    EXPECT_EQ(avisos, std::vector<std::string>{"sessao"});

    // A 409 here means the character is still missing, not that the session is bad, so both the
    // pending flag and the login must survive it.
    auto pendente = c.rodar(c.api->atualizar_personagem());
    EXPECT_EQ(pendente->codigo(), "CRIACAO_PENDENTE");
    EXPECT_EQ(pendente->status, 409);
    EXPECT_TRUE(c.api->criacao_pendente);
    EXPECT_TRUE(c.api->logado());

    auto catalogo = c.rodar(c.api->carregar_criacao());
    ASSERT_TRUE(catalogo->ok);
    EXPECT_EQ(catalogo->dados["estado"], "intro");
    auto nome = c.rodar(c.api->checar_nome("Grok"));
    EXPECT_EQ(nome->dados["disponivel"], false);

    // The numbers are written as doubles on purpose, to exercise the conversion to integers on the
    // way out.
    Valor escolhas = {{"nome", "Urzag"},
                      {"sexo", 0.0},
                      {"raca", "Troll"},
                      {"especialidade", "DA"},
                      {"aparencia",
                       {{"pele", "oliva"},
                        {"cabelo", "ruivo_ferrugem"},
                        {"tranca", "ruivo_ferrugem"},
                        {"pintura", "nenhuma"},
                        {"corpo", 2.0}}}};
    // The key is created here rather than inside the call so that the same one can be sent twice.
    const std::string chave = c.api->nova_chave();
    auto criado = c.rodar(c.api->criar_personagem(escolhas, chave));
    ASSERT_TRUE(criado->ok) << criado->mensagem();
    EXPECT_EQ(criado->chave, chave);
    EXPECT_EQ(criado->dados["id_publico"], "ZOK-7K4Q-92");
    EXPECT_EQ(criado->dados["aparencia"]["corpo"], 2);
    // O corpo saiu inteirado: 0.0 e 2.0 viraram 0 e 2.
    EXPECT_TRUE(servidor->ultimo_corpo["sexo"].is_number_integer());
    // The type is checked because JSON equality treats 2 and 2.0 as equal, so comparing values
    // alone would not notice a body sent with doubles.
    EXPECT_TRUE(servidor->ultimo_corpo["aparencia"]["corpo"].is_number_integer());
    // The repetition does reach the server, as the two "POST /criacao" entries below show; the
    // shared key is what makes it return the first character again.
    auto repetido = c.rodar(c.api->criar_personagem(escolhas, chave));
    EXPECT_EQ(repetido->dados["id_publico"], "ZOK-7K4Q-92");
    EXPECT_EQ(servidor->nomes_tomados.size(), 4u) << "a repetição não criou outro";

    auto chegada = c.rodar(c.api->concluir_chegada());
    ASSERT_TRUE(chegada->ok);
    EXPECT_FALSE(c.api->criacao_pendente);
    // The arrival reply alone updates the character held by the Api, with no read in between. The
    // name now carries a prefix that was not in the choices.
    EXPECT_EQ(c.api->personagem["nome"], "Camponês Urzag");

    auto personagem = c.rodar(c.api->atualizar_personagem());
    ASSERT_TRUE(personagem->ok);
    EXPECT_EQ(c.api->personagem["id_publico"], "ZOK-7K4Q-92");
    EXPECT_EQ(c.api->presenca["atualizacoes_por_segundo"], 5);
    EXPECT_EQ(avisos, (std::vector<std::string>{"sessao", "personagem:Camponês Urzag", "presenca",
                                                "personagem:Camponês Urzag"}));

    // The bare "GET " is the metadata request, whose route is empty. The two "POST /sessao" are
    // the refused and the accepted login. The comparison comes before the logout, so that request
    // is not in the list.
    EXPECT_EQ(
        servidor->enviados,
        (std::vector<std::string>{"GET ", "GET /cadastro", "POST /cadastro", "POST /sessao", "POST /sessao",
                                  "GET /personagem", "GET /criacao", "POST /criacao/nome", "POST /criacao",
                                  "POST /criacao", "POST /criacao/chegada", "GET /personagem"}));

    auto saida = c.rodar(c.api->sair());
    EXPECT_TRUE(saida->ok);
    EXPECT_EQ(c.rodar(c.api->obter("/personagem"))->codigo(), "SEM_SESSAO");
}

TEST(EntradaSimulada, ContaEmbutidaERotaQueNaoExiste) {
    teste::Cenario c;
    // With a null first argument no game server is chained behind this one, so "/floresta" below
    // has nobody to answer it.
    auto servidor = std::make_shared<ServidorEntradaSimulado>(nullptr, raiz());
    c.api->configurar(servidor, "https://jogo.exemplo");
    auto e = c.rodar(c.api->entrar("velho", servidor->senha_contas_embutidas));
    ASSERT_TRUE(e->ok);
    EXPECT_FALSE(c.api->criacao_pendente);
    // The login itself fills in the character, since no other request has run yet.
    EXPECT_EQ(c.api->personagem["nome_personagem"], "Grumm");
    auto f = c.rodar(c.api->obter("/floresta"));
    EXPECT_EQ(f->codigo(), "ROTA_DESCONHECIDA");
    EXPECT_TRUE(c.api->logado());
    // Sem renovação no simulado: a resposta 401 TOKEN_INVALIDO encerra a sessão.
    c.agora_ms += 850'000;
    std::string fim;
    // The text stays empty if the signal never fires, so the last check proves both the notice and
    // its message.
    c.api->sessao_encerrada.conectar([&](const std::string& m) { fim = m; });
    auto r = c.rodar(c.api->obter("/personagem"));
    EXPECT_EQ(r->codigo(), "SESSAO_EXPIRADA");
    EXPECT_EQ(fim, "Entre de novo no cliente 3D.");
}

}  // namespace
}  // namespace ididu
