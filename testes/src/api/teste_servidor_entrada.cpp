// Servidor de entrada simulado, chamado direto como transporte: rotas sem token, cadastro, sessão,
// criação, chegada, o que vai para o `resto`, o corpo oculto e a configuração da senha embutida.
#include "src/api/personagem.hpp"
#include "src/api/servidor_entrada_simulado.hpp"
#include "src/api/transporte_simulado.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ididu {
namespace {

namespace fs = std::filesystem;

// Raiz do projeto (os testes rodam com IDIDU_RAIZ).
fs::path raiz() {
    // The variable may be missing, and a path cannot be built from a null pointer, so the current
    // directory takes its place.
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? fs::path(r) : fs::current_path();
}

// Keeps a reference to the server, which must outlive it. Tests can thus change the server between
// requests, and several clients with different tokens can share one server.
struct Cliente {
    ServidorEntradaSimulado& s;
    std::string token;

    // Calls the server directly, with no network or thread between, and returns the parsed body. A
    // null corpo is sent as empty text, which differs from an empty object, sent as "{}". The
    // token goes along whenever it is not empty, on login routes too.
    Valor pedir(const std::string& metodo, const std::string& rota, const Valor& corpo = nullptr,
                int* status = nullptr) {
        std::vector<std::string> cab = {"Accept: application/json"};
        if (!token.empty()) cab.push_back("Authorization: Bearer " + token);
        auto r = s.responder(metodo, "https://jogo.exemplo/api/v1" + rota, cab,
                             corpo.is_null() ? "" : motor::para_json(corpo));
        // An empty result means that the server leaves the route to the transport behind it, so
        // routes of that kind cannot be tested through this method.
        EXPECT_TRUE(r.has_value()) << rota;
        // EXPECT_TRUE records the failure but does not stop the method, so this return is what
        // keeps the lines below from reading an empty result.
        if (!r) return Valor();
        EXPECT_TRUE(r->rede_ok);
        EXPECT_EQ(r->cabecalhos.size(), 1u);
        EXPECT_EQ(r->cabecalhos.at("content-type"), "application/json");
        // The reply carries its body twice, as bytes and as text, and the two must agree.
        EXPECT_EQ(std::string(r->bytes.begin(), r->bytes.end()), r->corpo);
        if (status) *status = r->status;
        return Valor::parse(r->corpo);
    }
    // Call it with refusals only: the const lookup does not create missing keys, so erro and
    // codigo must be there.
    std::string erro(const Valor& e) { return e["erro"]["codigo"].get<std::string>(); }

    // Replaces the token only when the login succeeds. After a refusal the client goes on with the
    // token it had before.
    bool entrar(const std::string& usuario, const std::string& senha) {
        Valor e = pedir("POST", "/sessao", {{"usuario", usuario}, {"senha", senha}});
        if (!e["ok"].get<bool>()) return false;
        token = e["dados"]["sessao"]["token_acesso"].get<std::string>();
        return true;
    }
};

// A form that passes the field checks, so a test that changes one value knows where the refusal
// comes from. The two acceptances carry the version of the text accepted, not a yes or no.
Valor cadastro(const std::string& usuario, const std::string& email) {
    return {{"usuario", usuario},
            {"email", email},
            {"senha", "uma-senha-bem-longa"},
            {"confirmacao", "uma-senha-bem-longa"},
            {"aceite_termos", "2026-09-29"},
            {"aceite_privacidade", "2026-09-29"}};
}

TEST(ServidorEntrada, RotasSemTokenEMetadados) {
    // With nullptr there is no transport behind, so the server has to answer the game routes too,
    // with an error.
    ServidorEntradaSimulado s(nullptr, raiz());
    Cliente c{s, ""};
    int st = 0;
    Valor meta = c.pedir("GET", "", nullptr, &st);
    EXPECT_EQ(st, 200);
    EXPECT_EQ(meta["dados"]["api"], "simulada");
    EXPECT_EQ(meta["dados"]["cidades"], Valor::array({"radazuzor"}));
    EXPECT_EQ(meta["dados"]["recursos"].size(), 12u);
    // The answer is 202 with the same kind of message even for a name that has no account, so it
    // does not reveal whether one exists.
    Valor reenvio = c.pedir("POST", "/cadastro/reenviar", {{"usuario_ou_email", "x"}}, &st);
    EXPECT_EQ(st, 202);
    EXPECT_TRUE(reenvio["dados"]["mensagem"].get<std::string>().find("spam") != std::string::npos);
    Valor sem = c.pedir("GET", "/personagem", nullptr, &st);
    EXPECT_EQ(st, 401);
    EXPECT_EQ(c.erro(sem), "TOKEN_INVALIDO");
    EXPECT_EQ(sem["erro"]["mensagem"], "Entre de novo no cliente 3D.");
    c.token = "inventado";
    // The token is checked before the route: an invented one gives TOKEN_INVALIDO here, while a
    // valid one gets ROTA_DESCONHECIDA for the same route in a later test.
    EXPECT_EQ(c.erro(c.pedir("GET", "/floresta")), "TOKEN_INVALIDO");
    EXPECT_EQ(c.erro(c.pedir("POST", "/sessao/renovar", {{"token_renovacao", "x"}}, &st)), "TOKEN_INVALIDO");
    // Requests are recorded as method, space and route without the common prefix, refused ones
    // included. The metadata route is empty, hence "GET " with a space at the end.
    EXPECT_EQ(s.enviados, (std::vector<std::string>{"GET ", "POST /cadastro/reenviar", "GET /personagem",
                                                    "GET /floresta", "POST /sessao/renovar"}));
    // Consulta cortada da rota.
    c.pedir("GET", "/cadastro?x=1");
    EXPECT_EQ(s.enviados.back(), "GET /cadastro");
}

TEST(ServidorEntrada, CadastroAbertoFechadoELimite) {
    ServidorEntradaSimulado s(nullptr, raiz());
    Cliente c{s, ""};
    Valor cad = c.pedir("GET", "/cadastro");
    EXPECT_EQ(cad["dados"]["aberto"], true);
    EXPECT_TRUE(cad["dados"]["motivo_fechado"].is_null());
    EXPECT_EQ(cad["dados"]["regras"]["senha"]["min"], 15);
    EXPECT_EQ(cad["dados"]["termos"]["url"], "/termos.php");

    // The daily limit closes the registration without giving a reason: aberto turns false but
    // motivo_fechado stays null, and it is the later POST that explains it with 429.
    s.limite_diario_atingido = true;
    cad = c.pedir("GET", "/cadastro");
    EXPECT_EQ(cad["dados"]["aberto"], false);
    EXPECT_TRUE(cad["dados"]["motivo_fechado"].is_null());
    int st = 0;
    EXPECT_EQ(c.erro(c.pedir("POST", "/cadastro", cadastro("nova", "n@x.com"), &st)), "LIMITE_DIARIO_3D");
    EXPECT_EQ(st, 429);
    // The limit flag is still on here, so the 403 below also shows the order of the checks: a
    // closed registration comes before the daily limit.
    s.cadastro_aberto = false;
    cad = c.pedir("GET", "/cadastro");
    EXPECT_EQ(cad["dados"]["motivo_fechado"], "O cadastro pelo cliente 3D está fechado.");
    EXPECT_EQ(c.erro(c.pedir("POST", "/cadastro", cadastro("nova", "n@x.com"), &st)), "CADASTRO_3D_FECHADO");
    EXPECT_EQ(st, 403);
}

TEST(ServidorEntrada, CamposDoCadastroTodosDeUmaVez) {
    ServidorEntradaSimulado s(nullptr, raiz());
    Cliente c{s, ""};
    int st = 0;
    // Every field has a fault, to prove that the check does not stop at the first one: 2
    // characters where 3 are needed, 5 where 15 are needed, and so on. One outdated acceptance is
    // enough for the shared aceite message, although the other is current.
    Valor ruim = {{"usuario", "ab"},
                  {"email", "@x.com"},
                  {"senha", "curta"},
                  {"confirmacao", "outra"},
                  {"aceite_termos", "2020-01-01"},
                  {"aceite_privacidade", "2026-09-29"}};
    Valor e = c.pedir("POST", "/cadastro", ruim, &st);
    EXPECT_EQ(st, 422);
    EXPECT_EQ(c.erro(e), "CADASTRO_INVALIDO");
    EXPECT_EQ(e["erro"]["mensagem"], "Confira os campos destacados.");
    // Refers to the inside of e, so it must be read before e receives the next reply.
    const Valor& campos = e["erro"]["campos"];
    EXPECT_EQ(campos["usuario"], "O nome de usuário deve ter de 3 a 25 caracteres.");
    EXPECT_EQ(campos["email"], "Informe um endereço de e-mail válido.");
    EXPECT_EQ(campos["senha"], "A senha deve ter de 15 a 128 caracteres.");
    EXPECT_EQ(campos["confirmacao"], "As senhas não coincidem.");
    EXPECT_EQ(campos["aceite"], "Aceite a versão atual dos Termos de Uso e da Política de Privacidade.");
    // The record kept for the tests hides the password and its confirmation but leaves the other
    // fields readable.
    EXPECT_EQ(s.ultimo_corpo["senha"], "[oculto]");
    EXPECT_EQ(s.ultimo_corpo["confirmacao"], "[oculto]");
    EXPECT_EQ(s.ultimo_corpo["usuario"], "ab");

    // The forbidden word is found inside a longer name. The rest of the form is valid, so exactly
    // one field is reported.
    e = c.pedir("POST", "/cadastro", cadastro("MeuPalavraoX", "a@b.c"), &st);
    EXPECT_EQ(e["erro"]["campos"]["usuario"],
              "O nome de usuário contém uma palavra proibida pelo filtro dd ididu.");
    EXPECT_EQ(e["erro"]["campos"].size(), 1u);
    // Conta ou e-mail já usados (sem distinção de caixa).
    EXPECT_EQ(c.erro(c.pedir("POST", "/cadastro", cadastro("VELHO", "nova@x.com"), &st)),
              "CADASTRO_INDISPONIVEL");
    EXPECT_EQ(st, 409);
    // A taken e-mail gives the same code as a taken user name, so the answer does not tell which
    // of the two matched.
    EXPECT_EQ(c.erro(c.pedir("POST", "/cadastro", cadastro("outro", "Velho@Exemplo.Invalid"))),
              "CADASTRO_INDISPONIVEL");
    // Spaces around both values are cut. The account key is lowered, accent included, while the
    // name shown keeps its capital. The mask keeps the whole first character, which takes two
    // bytes in UTF-8.
    Valor ok = c.pedir("POST", "/cadastro", cadastro("  Ágata  ", "  ágata@x.com "), &st);
    EXPECT_EQ(st, 201);
    EXPECT_EQ(ok["dados"]["email_mascarado"], "á•••@x.com");
    EXPECT_EQ(ok["dados"]["ativacao"], "pendente");
    // The check comes before the lookups because operator[] on the map would create an empty
    // account for a missing key.
    ASSERT_TRUE(s.contas.count("ágata"));
    EXPECT_EQ(s.contas["ágata"].usuario, "Ágata");
    EXPECT_FALSE(s.contas["ágata"].ativa);
    EXPECT_TRUE(s.contas["ágata"].criado_pelo_3d);
    // Um corpo vazio zera o último corpo.
    c.pedir("GET", "");
    EXPECT_TRUE(s.ultimo_corpo.empty());
}

TEST(ServidorEntrada, EntradaRecusasEContasEmbutidas) {
    ServidorEntradaSimulado s(nullptr, raiz());
    // The shared password comes from a file under the project root. If it was not read, the logins
    // below would fail for a reason that has nothing to do with what they test.
    ASSERT_FALSE(s.senha_contas_embutidas.empty()) << "a configuração do servidor simulado não foi lida";
    Cliente c{s, ""};
    int st = 0;
    const std::string senha = s.senha_contas_embutidas;
    EXPECT_EQ(c.erro(c.pedir("POST", "/sessao", {{"usuario", "semacesso"}, {"senha", senha}}, &st)),
              "ACESSO_NAO_LIBERADO");
    EXPECT_EQ(st, 403);
    // The same account gives 401 with a wrong password and 403 with the right one, so the missing
    // access is told only to someone who knows the password.
    EXPECT_EQ(c.erro(c.pedir("POST", "/sessao", {{"usuario", "semacesso"}, {"senha", "errada"}}, &st)),
              "CREDENCIAIS_INVALIDAS");
    EXPECT_EQ(st, 401);
    // An unknown user gets the same code as a wrong password.
    EXPECT_EQ(c.erro(c.pedir("POST", "/sessao", {{"usuario", "ninguem"}, {"senha", senha}})),
              "CREDENCIAIS_INVALIDAS");

    Valor e = c.pedir("POST", "/sessao", {{"usuario", "  Velho "}, {"senha", senha}}, &st);
    ASSERT_EQ(st, 200);
    EXPECT_EQ(e["dados"]["criacao_pendente"], false);
    EXPECT_EQ(e["dados"]["sessao"]["expira_em"], 900);
    // Refers to the inside of e, which is why the second login below is stored in e2.
    const Valor& p = e["dados"]["personagem"];
    EXPECT_EQ(p["id_publico"], "ZOK-3M8C-41");
    EXPECT_EQ(p["nome"], "Camponês Grumm");
    EXPECT_EQ(p["raca"]["nome"], "Troll");
    EXPECT_EQ(p["cidade"]["nome"], "Radazuzor");
    EXPECT_EQ(p["vida"]["maxima"], 22);
    // The summary sent at login leaves some fields of the character out, experiencia among them.
    EXPECT_FALSE(p.contains("experiencia"));
    const Valor* segundo = nullptr;
    Valor e2 = c.pedir("POST", "/sessao", {{"usuario", "velho"}, {"senha", senha}});
    segundo = &e2["dados"]["sessao"];
    // A new login of the same account creates a new session and does not hand out the earlier
    // token again.
    EXPECT_NE((*segundo)["token_acesso"], e["dados"]["sessao"]["token_acesso"]);
    EXPECT_EQ(s.ultimo_corpo["senha"], "[oculto]");

    // Uses the token of the first login, so the 200 below also shows that the second login did not
    // end that session.
    c.token = e["dados"]["sessao"]["token_acesso"].get<std::string>();
    Valor pers = c.pedir("GET", "/personagem", nullptr, &st);
    EXPECT_EQ(st, 200);
    EXPECT_EQ(pers["dados"]["presenca"]["cidades"], Valor::array({"radazuzor"}));
    EXPECT_TRUE(pers["dados"]["presenca"]["endereco"].is_null());
    // The token is valid and the account complete, but no transport stands behind this server, so
    // the game route ends in 404.
    EXPECT_EQ(c.erro(c.pedir("GET", "/floresta", nullptr, &st)), "ROTA_DESCONHECIDA");
    EXPECT_EQ(st, 404);
    // Criar de novo numa conta completa não apaga o personagem.
    EXPECT_EQ(c.erro(c.pedir("POST", "/criacao", {{"nome", "Outro"}, {"raca", "Troll"}}, &st)),
              "PERSONAGEM_EXISTENTE");
    EXPECT_EQ(st, 409);
    EXPECT_EQ(s.contas["velho"].personagem["nome_personagem"], "Grumm");
    // Sair esquece o token.
    c.pedir("POST", "/sessao/encerrar");
    // The client still sends the old token; it is the server that no longer knows it.
    EXPECT_EQ(c.erro(c.pedir("GET", "/personagem")), "TOKEN_INVALIDO");

    Cliente a{s, ""};
    ASSERT_TRUE(a.entrar("anao", senha));
    Valor pa = a.pedir("GET", "/personagem");
    // A character outside the prototype can still log in and be read; the obstacle is told in its
    // list of pendencias.
    EXPECT_EQ(pa["dados"]["personagem"]["pendencias"][0]["codigo"], "FORA_DO_PROTOTIPO");
    EXPECT_EQ(pa["dados"]["personagem"]["raca"]["nome"], "Anão");
}

TEST(ServidorEntrada, TokensNaoSeAdivinham) {
    // Dois servidores na mesma ordem de entradas não podem dar o mesmo token: senão o de uma
    // sessão alheia se deduz da própria.
    ServidorEntradaSimulado a(nullptr, raiz());
    ServidorEntradaSimulado b(nullptr, raiz());
    ASSERT_FALSE(a.senha_contas_embutidas.empty());
    Cliente ca{a, ""};
    Cliente cb{b, ""};
    ASSERT_TRUE(ca.entrar("velho", a.senha_contas_embutidas));
    ASSERT_TRUE(cb.entrar("velho", b.senha_contas_embutidas));
    EXPECT_NE(ca.token, cb.token);
    // The second login compares the renewal tokens, as the first compared the access tokens: both
    // kinds have to differ between the servers.
    Valor sa = ca.pedir("POST", "/sessao", {{"usuario", "velho"}, {"senha", a.senha_contas_embutidas}});
    Valor sb = cb.pedir("POST", "/sessao", {{"usuario", "velho"}, {"senha", b.senha_contas_embutidas}});
    EXPECT_NE(sa["dados"]["sessao"]["token_renovacao"], sb["dados"]["sessao"]["token_renovacao"]);
    // Ainda dá para entrar com o token sorteado.
    int st = 0;
    // ca still holds the token of its first login, since the login made through pedir does not
    // store the new one.
    ca.pedir("GET", "/personagem", nullptr, &st);
    EXPECT_EQ(st, 200);
}

TEST(ServidorEntrada, SemConfiguracaoAsContasEmbutidasNaoEntram) {
    fs::path vazia = fs::temp_directory_path() / "ididu_simulado_sem_cfg";
    fs::create_directories(vazia);
    ServidorEntradaSimulado s(nullptr, vazia);
    EXPECT_TRUE(s.senha_contas_embutidas.empty());
    Cliente c{s, ""};
    // With no configuration the expected password is empty, so a plain comparison would accept the
    // empty password sent here. The server has to refuse it.
    EXPECT_EQ(c.erro(c.pedir("POST", "/sessao", {{"usuario", "velho"}, {"senha", ""}})),
              "CREDENCIAIS_INVALIDAS");
    fs::remove_all(vazia);
}

TEST(ServidorEntrada, CaminhoDaCriacaoAteAChegada) {
    // Walks one account through its states in order: registered, activated, intro, arrival,
    // complete. The steps depend on one another, so moving one changes the errors expected around
    // it.
    ServidorEntradaSimulado s(nullptr, raiz());
    Cliente c{s, ""};
    c.pedir("POST", "/cadastro", cadastro("Zeca", "zeca@x.com"));
    int st = 0;
    EXPECT_EQ(
        c.erro(c.pedir("POST", "/sessao", {{"usuario", "zeca"}, {"senha", "uma-senha-bem-longa"}}, &st)),
        "EMAIL_NAO_CONFIRMADO");
    // Stands in for the confirmation by e-mail. The name is matched without regard to case, and
    // the unknown name on the next line must be ignored without an error.
    s.ativar("ZECA");
    s.ativar("ninguem");
    Valor e = c.pedir("POST", "/sessao", {{"usuario", "zeca"}, {"senha", "uma-senha-bem-longa"}});
    ASSERT_EQ(e["ok"], true);
    EXPECT_EQ(e["dados"]["criacao_pendente"], true);
    EXPECT_TRUE(e["dados"]["personagem"].is_null());
    EXPECT_EQ(e["dados"]["criacao"]["estado"], "intro");
    c.token = e["dados"]["sessao"]["token_acesso"].get<std::string>();
    // An active account without a character can log in, but its character and the game routes
    // answer 409 until the arrival is done.
    EXPECT_EQ(c.erro(c.pedir("GET", "/personagem", nullptr, &st)), "CRIACAO_PENDENTE");
    EXPECT_EQ(st, 409);
    EXPECT_EQ(c.erro(c.pedir("GET", "/floresta")), "CRIACAO_PENDENTE");
    // The arrival is refused while there is no character to arrive.
    EXPECT_EQ(c.erro(c.pedir("POST", "/criacao/chegada")), "CHEGADA_INDISPONIVEL");

    Valor cat = c.pedir("GET", "/criacao")["dados"];
    EXPECT_EQ(cat["estado"], "intro");
    ASSERT_EQ(cat["racas"].size(), 4u);
    EXPECT_EQ(cat["racas"][1]["id"], "Troll");
    EXPECT_EQ(cat["racas"][1]["disponivel"], true);
    EXPECT_EQ(cat["racas"][3]["arte"], "/assets/art/races/elf.webp");
    EXPECT_EQ(cat["racas"][0]["rotulo"], "Em breve");
    EXPECT_EQ(cat["aparencia"]["pele"][4]["nome"], "Terra úmida");
    EXPECT_EQ(cat["aparencia"]["corpo"]["min"], -5);
    EXPECT_EQ(cat["especialidades"][2]["id"], "TS");

    // Pairs a name with the problem expected. "  Gr " has 2 characters once the spaces are cut,
    // the alphabet has 26 against a maximum of 25, and "ZECA" equals the login apart from the
    // case.
    struct Nome {
        const char* nome;
        const char* problema;
    } nomes[] = {
        {"  Gr ", "O nome do personagem deve ter pelo menos 3 caracteres."},
        {"Abcdefghijklmnopqrstuvwxyz", "O nome do personagem não pode ultrapassar 25 caracteres."},
        {"ZECA", "O nome do personagem precisa ser diferente do seu usuário de login."},
        {"OPalavraoMau", "O nome contém uma palavra proibida pelo filtro dd ididu."},
        {"grok", "Já existe um personagem com este nome."},
    };
    for (const Nome& n : nomes) {
        // Asking about a bad name is an ordinary reply with disponivel false and a motivo. The
        // creation below applies the same rules, but answers 422 with the text under campos.
        Valor r = c.pedir("POST", "/criacao/nome", {{"nome", n.nome}});
        EXPECT_EQ(r["dados"]["disponivel"], false) << n.nome;
        EXPECT_EQ(r["dados"]["motivo"], n.problema) << n.nome;
        Valor cr = c.pedir("POST", "/criacao", {{"nome", n.nome}, {"raca", "Troll"}}, &st);
        EXPECT_EQ(st, 422);
        EXPECT_EQ(cr["erro"]["campos"]["nome"], n.problema);
    }
    // Asking about a free name must not reserve it, since the creation below still has to be able
    // to use it.
    Valor livre = c.pedir("POST", "/criacao/nome", {{"nome", "Urg"}});
    EXPECT_EQ(livre["dados"]["disponivel"], true);
    EXPECT_TRUE(livre["dados"]["motivo"].is_null());
    // The name is free, so the refusal comes from the race alone: the catalogue lists it, but it
    // cannot be chosen.
    Valor elfo = c.pedir("POST", "/criacao", {{"nome", "Urg"}, {"raca", "Elf"}});
    EXPECT_EQ(elfo["erro"]["campos"]["raca"], "Por enquanto o cliente 3D cria só Trolls.");

    // The name has spaces to cut, and sexo goes as the number 1, which the stored character turns
    // into "feminino" and the title "Camponesa".
    Valor escolhas = {{"nome", " Urg "},
                      {"sexo", 1},
                      {"raca", "Troll"},
                      {"especialidade", "MP"},
                      {"aparencia", {{"pele", "turfa"}, {"corpo", 3}}}};
    Valor criado = c.pedir("POST", "/criacao", escolhas, &st);
    EXPECT_EQ(st, 200);
    EXPECT_EQ(criado["dados"]["id_publico"], "ZOK-7K4Q-92");
    EXPECT_EQ(criado["dados"]["estado"], "arrival");
    EXPECT_EQ(criado["dados"]["chegada"]["cidade"], "Radazuzor");
    EXPECT_EQ(criado["dados"]["aparencia"]["pele"], "turfa");
    // Refers to the character stored in the server, so these checks look at what was saved and not
    // at what the reply said.
    const Valor& p = s.contas["zeca"].personagem;
    EXPECT_EQ(p["nome"], "Camponesa Urg");
    EXPECT_EQ(p["sexo"], "feminino");
    EXPECT_EQ(p["especialidade"]["chave"], "MP");
    EXPECT_EQ(s.nomes_tomados.back(), "Urg");
    // Repetir a criação devolve o mesmo id e não cria nada.
    Valor de_novo = c.pedir("POST", "/criacao", {{"nome", "Outro"}, {"raca", "Troll"}});
    EXPECT_EQ(de_novo["dados"]["id_publico"], "ZOK-7K4Q-92");
    // The three names taken before plus "Urg" make 4; "Outro" from the repeated request was not
    // added.
    EXPECT_EQ(s.nomes_tomados.size(), 4u);
    // Creating the character is not enough: the account stays pending until the arrival is
    // confirmed.
    EXPECT_EQ(c.erro(c.pedir("GET", "/personagem")), "CRIACAO_PENDENTE");

    Valor chegou = c.pedir("POST", "/criacao/chegada", Valor::object(), &st);
    EXPECT_EQ(st, 200);
    EXPECT_EQ(chegou["dados"]["estado"], "complete");
    EXPECT_EQ(chegou["dados"]["personagem"]["nome_personagem"], "Urg");
    EXPECT_EQ(c.pedir("GET", "/personagem")["dados"]["personagem"]["id_publico"], "ZOK-7K4Q-92");
}

TEST(ServidorEntrada, OutrasRotasVaoParaOResto) {
    auto resto = std::make_shared<TransporteSimulado>();
    // The server has a transport behind it here, which changes what it does with unknown tokens
    // and routes.
    ServidorEntradaSimulado s(resto, raiz());
    Cliente c{s, "desconhecido"};
    // Calls responder directly because an empty result is what is expected, and pedir would count
    // it as a failure. With a transport behind, the unknown token is no longer refused here but
    // passed on.
    EXPECT_FALSE(
        s.responder("GET", "https://j/api/v1/floresta", {"Authorization: Bearer x"}, "").has_value());
    ASSERT_TRUE(c.entrar("velho", s.senha_contas_embutidas));
    // The header name and the word Bearer are matched without regard to case. A known token with a
    // complete account also lets the game route through.
    EXPECT_FALSE(s.responder("GET", "https://j/api/v1/floresta", {"authorization: BEARER " + c.token}, "")
                     .has_value());
    // Extra spaces around the token are ignored, and the entry server still answers its own routes
    // even with a transport behind it.
    EXPECT_TRUE(
        s.responder("GET", "https://j/api/v1/personagem", {"AUTHORIZATION: Bearer   " + c.token + "  "}, "")
            ->status == 200);
}

TEST(ServidorEntrada, AmostraDoCatalogo) {
    fs::path r = fs::temp_directory_path() / "ididu_simulado_amostra";
    fs::create_directories(r / "testes/dados/api_entrada");
    {
        // The inner block closes the file, and so writes its contents to disk, before the server
        // below is built and can read it.
        std::ofstream f(r / ServidorEntradaSimulado::AMOSTRA_CRIACAO);
        f << R"({"corpo":{"ok":true,"dados":{"racas":[{"id":"Troll"}],"estado":"x"}}})";
    }
    ServidorEntradaSimulado s(nullptr, r);
    // Puts the account straight into the server, skipping registration and e-mail confirmation,
    // which is why ativa has to be set by hand. The key in contas must be in lower case, the form
    // used to look it up.
    ServidorEntradaSimulado::Conta conta;
    conta.usuario = "Teste";
    conta.senha = "s";
    conta.ativa = true;
    conta.testador = true;
    s.contas["teste"] = conta;
    Cliente c{s, ""};
    ASSERT_TRUE(c.entrar("teste", "s"));
    Valor cat = c.pedir("GET", "/criacao")["dados"];
    // One race and not the four seen with the project root, which proves that the catalogue came
    // from the sample file.
    EXPECT_EQ(cat["racas"].size(), 1u);
    // The sample says "x", but the state comes from the account, and so does the user name on the
    // next line.
    EXPECT_EQ(cat["estado"], "intro");
    EXPECT_EQ(cat["usuario"], "Teste");
    fs::remove_all(r);
}

TEST(TransporteSimulado, RoteiroRegistroEFalhas) {
    TransporteSimulado t;
    // With nothing in the script the request fails like a lost network and does not wait or throw,
    // yet it is still recorded.
    ResultadoTransporte vazio =
        t.enviar_agora("GET", "https://j/api/v1/x", {"  Authorization :  Bearer a:b  "}, "");
    EXPECT_FALSE(vazio.rede_ok);
    EXPECT_EQ(vazio.status, 0);
    EXPECT_EQ(vazio.erro_rede, "roteiro vazio");
    ASSERT_EQ(t.enviados.size(), 1u);
    // The recorded header is cut at the first colon, so the one inside the token stays in the
    // value.
    EXPECT_EQ(t.enviados[0].cabecalhos.at("authorization"), "Bearer a:b");

    // Replies are queued and used up in the order they were added, one for each request: this one,
    // then the 502 with raw text, then the network failure.
    t.responder(200, Valor{{"ok", true}, {"dados", {{"n", 1.5}}}}, {{"idempotent-replayed", "true"}});
    t.responder(502, "<html>não é json</html>");
    t.falhar_rede();
    ResultadoTransporte a = t.enviar_agora("POST", "u", {}, "{}");
    EXPECT_TRUE(a.rede_ok);
    // The keys come out in the order they were written, so the text can be compared as a whole.
    EXPECT_EQ(a.corpo, R"({"ok":true,"dados":{"n":1.5}})");
    EXPECT_EQ(std::string(a.bytes.begin(), a.bytes.end()), a.corpo);
    EXPECT_EQ(a.cabecalhos.at("idempotent-replayed"), "true");
    ResultadoTransporte b = t.enviar_agora("GET", "u", {}, "");
    EXPECT_EQ(b.status, 502);
    EXPECT_EQ(b.corpo, "<html>não é json</html>");
    ResultadoTransporte c = t.enviar_agora("GET", "u", {}, "");
    EXPECT_EQ(c.erro_rede, "Sem conexão com o servidor dd Ididu.");
    EXPECT_TRUE(t.roteiro.empty());
    // The request made with an empty script counts too: one plus three makes 4. That is why the
    // POST is at index 1 below.
    EXPECT_EQ(t.enviados.size(), 4u);
    EXPECT_EQ(t.enviados[1].corpo, "{}");
    EXPECT_EQ(t.enviados[1].metodo, "POST");
}

TEST(Personagem, VisualEChaveDoModelo) {
    // Builds a full character record without a server, so that the visual can be tested on its
    // own.
    Valor p = ServidorEntradaSimulado::montar_personagem("Urg", true, "Troll", "radazuzor", "ZOK-7K4Q-92");
    p["id"] = 42.0;  // números chegam como reais
    p["aparencia"] = {{"pele", "turfa"}, {"corpo", 2}};
    VisualPersonagem v = visual_do_personagem(p);
    EXPECT_EQ(v.raca, "Troll");
    EXPECT_EQ(v.sexo, "feminino");
    EXPECT_EQ(v.variante, 42);
    // The key joins race, sex and appearance. The variante 42 is not in it, so a change of id
    // alone gives the same key.
    EXPECT_EQ(v.chave(), R"(Troll|feminino|{"pele":"turfa","corpo":2})");
    // Registros que só diferem no ouro não refazem o modelo.
    Valor mais_ouro = p;
    mais_ouro["ouro"] = 999;
    EXPECT_EQ(visual_do_personagem(mais_ouro).chave(), v.chave());
    // Raça que não é registro, sem chave, sexo ausente, aparência que não é registro.
    Valor torto = {{"raca", "Troll"}, {"aparencia", "x"}};
    // A race given as plain text is not used even when the text is a valid key: the reader wants a
    // record with chave and otherwise falls back to Human.
    VisualPersonagem t = visual_do_personagem(torto);
    EXPECT_EQ(t.raca, "Human");
    EXPECT_EQ(t.sexo, "masculino");
    EXPECT_EQ(t.variante, 0);
    EXPECT_TRUE(t.aparencia.is_object() && t.aparencia.empty());
    // A record with a nome but no chave also falls back to Human, because the display name is not
    // used to find the race.
    EXPECT_EQ(visual_do_personagem({{"raca", {{"nome", "Elfo"}}}}).raca, "Human");
    // A null value gives the complete default look, so a character that has not arrived yet can be
    // handled without a special case.
    EXPECT_EQ(visual_do_personagem(Valor()).chave(), "Human|masculino|{}");
}

}  // namespace
}  // namespace ididu
