// Regras do fluxo de entrada: decisões depois da entrada, do cadastro e da leitura da criação,
// checagens do formulário, leitura do catálogo de criação, corpo da criação e regras de presença.
#include "src/logica/fluxo_entrada.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::json;

// Failed response in the envelope the flow functions read: ok, status and an erro holding codigo
// and mensagem. There is no dados, so a test that needs data on a failure has to add it.
Valor falha(const char* codigo, const char* mensagem) {
    Valor r = Valor::object();
    r["ok"] = false;
    r["status"] = 0;
    r["erro"] = {{"codigo", codigo}, {"mensagem", mensagem}};
    return r;
}

// Successful response. The data is taken by value and then moved in, so the caller's copy is not
// touched; without an argument dados is an empty dictionary, which exercises the defaults.
Valor sucesso(Valor dados = Valor::object()) {
    Valor r = Valor::object();
    r["ok"] = true;
    r["status"] = 200;
    r["dados"] = std::move(dados);
    return r;
}

// Repeats a whole string, since std::string(n, c) repeats a single char and "é" takes two bytes in
// UTF-8. The length limits are checked in characters, so both kinds of text are needed.
std::string repetir(const char* texto, int vezes) {
    std::string saida;
    for (int i = 0; i < vezes; ++i) saida += texto;
    return saida;
}

// A decisão inteira, comparada como conteúdo: uma chave a mais também é defeito.
void esperar_decisao(const Valor& obtida, const char* esperada, const std::string& contexto = "") {
    // Compares parsed values, which leaves spacing and line breaks in the expected JSON without
    // effect. The failure output shows the context and the decision actually obtained.
    EXPECT_TRUE(motor::iguais(obtida, json(esperada)))
        << contexto << "\nobtida: " << motor::para_json(obtida);
}

// The error code picks the screen. An unconfirmed e-mail goes to the verification screen; access,
// account and password refusals become a notice with a link to the site; wrong credentials, lack
// of connection and an empty code return to the login form. A server message wins over the
// built-in text, and some codes, such as CONTA_SUSPENSA, have no built-in text and show an empty
// one.
TEST(FluxoEntrada, RecusasDaEntrada) {
    struct Caso {
        const char* codigo;
        const char* mensagem;
        const char* decisao;
    };
    const Caso casos[] = {
        {"EMAIL_NAO_CONFIRMADO", "Confirme o e-mail.",
         R"({"tela": "verificar_email", "mensagem": "Confirme o e-mail.", "origem": "entrada"})"},
        {"ACESSO_NAO_LIBERADO", "",
         R"({"tela": "aviso", "titulo": "Teste fechado", "mensagem": "O cliente 3D está em teste fechado e esta conta ainda não tem acesso. O jogo pelo site continua igual.", "site": "/"})"},
        {"ACESSO_NAO_LIBERADO", "Só convidados.",
         R"({"tela": "aviso", "titulo": "Teste fechado", "mensagem": "Só convidados.", "site": "/"})"},
        {"PERSONAGEM_INCOMPLETO", "",
         R"({"tela": "aviso", "titulo": "Personagem em criação", "mensagem": "Conclua a criação do personagem pelo site antes de usar o cliente 3D.", "site": "/"})"},
        {"CONTA_SUSPENSA", "",
         R"({"tela": "aviso", "titulo": "Entrada recusada", "mensagem": "", "site": "/"})"},
        {"ACESSO_BLOQUEADO", "Bloqueada.",
         R"({"tela": "aviso", "titulo": "Entrada recusada", "mensagem": "Bloqueada.", "site": "/"})"},
        {"ENTRADA_FECHADA", "Fechada.",
         R"({"tela": "aviso", "titulo": "Entrada recusada", "mensagem": "Fechada.", "site": "/"})"},
        {"TROCA_DE_SENHA", "Troque a senha.",
         R"({"tela": "aviso", "titulo": "Entrada recusada", "mensagem": "Troque a senha.", "site": "/"})"},
        {"CREDENCIAIS_INVALIDAS", "Usuário ou senha incorretos.",
         R"({"tela": "entrar", "mensagem": "Usuário ou senha incorretos."})"},
        {"SEM_CONEXAO", "Sem conexão.", R"({"tela": "entrar", "mensagem": "Sem conexão."})"},
        {"", "", R"({"tela": "entrar", "mensagem": ""})"},
    };
    // Creation is passed as pending in each case, and still the refusal is what comes out.
    for (const auto& c : casos) {
        // A recusa decide, seja qual for o resto.
        esperar_decisao(
            FluxoEntrada::depois_de_entrar(falha(c.codigo, c.mensagem), true, Valor::object(), {}), c.decisao,
            c.codigo);
    }
    // Envelope sem `ok` conta como falha.
    esperar_decisao(FluxoEntrada::depois_de_entrar(Valor::object(), false, Valor::object(), {}),
                    R"({"tela": "entrar", "mensagem": ""})");
}

// After a successful login the checks run in order: pending creation, then whether the city is
// open, then the scene to load. A city that is not open gives a notice leading to /village.php,
// unlike the login refusals, which lead to "/".
TEST(FluxoEntrada, EntradaComSucesso) {
    Valor em_zuver = json(R"({"cidade": {"chave": "zuver"}})");
    Valor em_radazuzor = json(R"({"cidade": {"chave": "radazuzor"}})");
    Valor fora_do_prototipo = json(
        R"({"cidade": {"chave": "radazuzor"}, "pendencias": [{"codigo": "FORA_DO_PROTOTIPO", "mensagem": "x"}]})");
    const char* so_radazuzor =
        R"({"tela": "aviso", "titulo": "Só Radazuzor está aberta", "mensagem": "O cliente 3D está em implementação e, por enquanto, só Radazuzor está aberta. Viaje até Radazuzor pelo site e volte.", "site": "/village.php"})";

    // Criação pendente vence mesmo com a cidade fora da tabela.
    esperar_decisao(FluxoEntrada::depois_de_entrar(sucesso(), true, em_zuver, {}), R"({"tela": "criacao"})");
    // "zuver" is not in the table of cities, so it counts as outside even though the server sent
    // no list.
    esperar_decisao(FluxoEntrada::depois_de_entrar(sucesso(), false, em_zuver, {}), so_radazuzor);
    // The city is radazuzor and the server accepts it, yet the pending item alone is enough to
    // refuse entry.
    esperar_decisao(FluxoEntrada::depois_de_entrar(sucesso(), false, fora_do_prototipo, {"radazuzor"}),
                    so_radazuzor);
    esperar_decisao(FluxoEntrada::depois_de_entrar(sucesso(), false, em_radazuzor, {"radazuzor"}),
                    R"({"tela": "cidade", "cena": "cenas/radazuzor"})");
    // A character with no city is not treated as outside: the flow goes on to the default scene,
    // even though the accepted list has just radazuzor.
    esperar_decisao(FluxoEntrada::depois_de_entrar(sucesso(), false, Valor::object(), {"radazuzor"}),
                    R"({"tela": "cidade", "cena": "cenas/vovededuv"})");
}

// Qualquer envelope com ok, dados e erro serve, sem converter antes.
struct EnvelopeDeTeste {
    // Starts as a failure, so a test has to set ok for the data to count.
    bool ok = false;
    Valor dados = Valor::object();
    Valor erro = Valor::object();
};

// The decision functions also accept a plain struct with these three members, not just a Valor.
// The same object goes through login, creation reading and registration.
TEST(FluxoEntrada, AceitaEnvelopeComCampos) {
    EnvelopeDeTeste r;
    r.erro = {{"codigo", "EMAIL_NAO_CONFIRMADO"}, {"mensagem", "m"}};
    EXPECT_EQ(FluxoEntrada::depois_de_entrar(r, false, Valor::object(), {})["tela"], "verificar_email");
    // The error filled in above is still there; with ok true it no longer has any effect.
    r.ok = true;
    r.dados = {{"estado", "arrival"}};
    EXPECT_EQ(FluxoEntrada::depois_de_ler_criacao(r), "chegada");
    r.dados = {{"usuario", "ana"}};
    EXPECT_EQ(FluxoEntrada::depois_de_cadastrar(r)["usuario"], "ana");
}

// A pending code such as FORA_DO_PROTOTIPO or FORA_DE_VOVEDEDUV puts the character outside.
// Failing that, the city's key decides: no key means not outside, a key missing from the table
// means outside even when the server lists it, and a known key is outside when the server's list
// is not empty and lacks it.
TEST(FluxoEntrada, ForaDasCidades) {
    struct Caso {
        const char* personagem;
        // The cities the server accepts. An empty list places no restriction on the known cities.
        std::vector<std::string> cidades;
        bool fora;
    };
    // The last two cases hold the right code in the wrong shape, as loose text in the list and as
    // a dictionary in place of the list. Both are ignored, so the result is not outside.
    const Caso casos[] = {
        {R"({"cidade": {"chave": "vovededuv"}})", {"radazuzor"}, true},
        {R"({"cidade": {"chave": "vovededuv"}})", {}, false},
        {R"({"cidade": {"chave": "vovededuv"}})", {"vovededuv", "radazuzor"}, false},
        {R"({"cidade": {"chave": "zuver"}})", {"zuver"}, true},
        {R"({})", {"radazuzor"}, false},
        {R"({"cidade": {"chave": ""}})", {"radazuzor"}, false},
        {R"({"pendencias": [{"codigo": "FORA_DE_VOVEDEDUV"}]})", {}, true},
        {R"({"cidade": {"chave": "radazuzor"}, "pendencias": ["FORA_DO_PROTOTIPO", {"codigo": "NOVO_DIA_PENDENTE"}]})",
         {},
         false},
        {R"({"cidade": {"chave": "radazuzor"}, "pendencias": {"codigo": "FORA_DO_PROTOTIPO"}})", {}, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FluxoEntrada::fora_das_cidades(json(c.personagem), c.cidades), c.fora) << c.personagem;
    }
}

// The arrival screen needs both a successful envelope and estado equal to "arrival". Any other
// combination tested leads to creation, including a success with no estado.
TEST(FluxoEntrada, DepoisDeLerCriacao) {
    EXPECT_EQ(FluxoEntrada::depois_de_ler_criacao(sucesso(json(R"({"estado": "arrival"})"))), "chegada");
    EXPECT_EQ(FluxoEntrada::depois_de_ler_criacao(sucesso(json(R"({"estado": "choosing"})"))), "criacao");
    EXPECT_EQ(FluxoEntrada::depois_de_ler_criacao(sucesso()), "criacao");
    Valor falhou = falha("SEM_CONEXAO", "");
    // Adds data that would lead to the arrival screen, to show that ok is checked before the data
    // is read.
    falhou["dados"] = {{"estado", "arrival"}};
    EXPECT_EQ(FluxoEntrada::depois_de_ler_criacao(falhou), "criacao");
}

// Success leads to the e-mail verification screen with origem "cadastro", whereas a login refusal
// leads to the same screen with "entrada". A failure stays on the registration screen and carries
// fechado and the messages by field.
TEST(FluxoEntrada, DepoisDeCadastrar) {
    esperar_decisao(
        FluxoEntrada::depois_de_cadastrar(
            sucesso(json(R"({"usuario": "ana", "email_mascarado": "a•••@x.com", "ativacao": "enviada"})"))),
        R"({"tela": "verificar_email", "usuario": "ana", "email_mascarado": "a•••@x.com", "ativacao": "enviada", "origem": "cadastro"})");
    // With no data the text fields become empty and ativacao becomes "pendente", so the screen
    // finds all its keys present.
    esperar_decisao(
        FluxoEntrada::depois_de_cadastrar(sucesso()),
        R"({"tela": "verificar_email", "usuario": "", "email_mascarado": "", "ativacao": "pendente", "origem": "cadastro"})");

    // The closed registration and daily limit codes set fechado to true, which separates them from
    // form errors that the player can correct and send again. Each has its own text for when the
    // server sends none.
    esperar_decisao(
        FluxoEntrada::depois_de_cadastrar(falha("CADASTRO_3D_FECHADO", "")),
        R"({"tela": "cadastro", "fechado": true, "mensagem": "O cadastro pelo cliente 3D está fechado agora. Você ainda pode criar a conta pelo site.", "campos": {}})");
    esperar_decisao(
        FluxoEntrada::depois_de_cadastrar(falha("LIMITE_DIARIO_3D", "")),
        R"({"tela": "cadastro", "fechado": true, "mensagem": "D Ididu já recebeu hoje todas as contas novas que o cliente 3D aceita por dia. Tente amanhã ou crie a conta pelo site.", "campos": {}})");
    esperar_decisao(FluxoEntrada::depois_de_cadastrar(falha("LIMITE_DIARIO_3D", "Volte amanhã.")),
                    R"({"tela": "cadastro", "fechado": true, "mensagem": "Volte amanhã.", "campos": {}})");

    Valor invalido = falha("CADASTRO_INVALIDO", "Revise o formulário.");
    // A field may bring a list of messages or a single text. The list is joined with spaces into
    // one line: "Já existe. Curto.".
    invalido["erro"]["campos"] = {{"usuario", Valor::array({"Já existe.", "Curto."})},
                                  {"email", "Inválido."}};
    esperar_decisao(
        FluxoEntrada::depois_de_cadastrar(invalido),
        R"({"tela": "cadastro", "fechado": false, "mensagem": "Revise o formulário.", "campos": {"usuario": "Já existe. Curto.", "email": "Inválido."}})");
}

// Turns the errors of each field into plain text. An empty text or a null drops the field, but an
// empty list keeps it with empty text. Whole numbers lose the decimal part, so 3.0 becomes "3"
// while 2.5 stays as it is. If campos is not a dictionary, or the error itself is null, the result
// is an empty dictionary.
TEST(FluxoEntrada, CamposDoErro) {
    struct Caso {
        const char* erro;
        const char* campos;
    };
    const Caso casos[] = {
        {R"({"campos": {"nome": ["a", "b"]}})", R"({"nome": "a b"})"},
        {R"({"campos": {"nome": []}})", R"({"nome": ""})"},
        {R"({"campos": {"nome": [1.0, 2.5, true]}})", R"({"nome": "1 2.5 true"})"},
        {R"({"campos": {"nome": "", "raca": null, "sexo": "x"}})", R"({"sexo": "x"})"},
        {R"({"campos": {"corpo": 3.0}})", R"({"corpo": "3"})"},
        {R"({"campos": ["nome"]})", R"({})"},
        {R"({"campos": "nome"})", R"({})"},
        {R"({})", R"({})"},
        {R"(null)", R"({})"},
    };
    for (const auto& c : casos) {
        Valor obtido = FluxoEntrada::campos_do_erro(json(c.erro));
        EXPECT_TRUE(motor::iguais(obtido, json(c.campos))) << c.erro << " -> " << motor::para_json(obtido);
    }
}

// Keeps the first character and everything from the first @ on, so "x@y@z" becomes "x•••@y@z". The
// three dots are fixed and do not reveal the length of the name. The first character is a whole
// letter, not a byte: cutting "é" in half would yield invalid UTF-8. With nothing before the @, or
// no @ at all, the result is empty.
TEST(FluxoEntrada, MascararEmail) {
    struct Caso {
        const char* email;
        const char* mascarado;
    };
    const Caso casos[] = {
        {"ana@exemplo.com", "a•••@exemplo.com"},
        {"a@b", "a•••@b"},
        {"@exemplo.com", ""},
        {"sem-arroba", ""},
        {"", ""},
        {"élfico@x.com", "é•••@x.com"},
        {"x@y@z", "x•••@y@z"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FluxoEntrada::mascarar_email(c.email), c.mascarado) << c.email;
    }
}

// Each limit falls back on its own: a rule missing from the server's record keeps its default
// without discarding the others.
TEST(FluxoEntrada, RegrasDeCadastro) {
    RegrasCadastro padrao = FluxoEntrada::regras_de_cadastro(Valor::object());
    EXPECT_EQ(padrao.usuario_min, 3);
    EXPECT_EQ(padrao.usuario_max, 25);
    EXPECT_FALSE(padrao.espacos);
    EXPECT_EQ(padrao.senha_min, 15);
    EXPECT_EQ(padrao.senha_max, 128);

    // The limits come as 4.0 and 20.0 and are read as integers. The password record has just a
    // minimum, so the maximum stays at 128.
    RegrasCadastro lidas = FluxoEntrada::regras_de_cadastro(json(
        R"({"regras": {"usuario": {"min": 4.0, "max": 20.0, "espacos": true}, "senha": {"min": 10.0}}})"));
    EXPECT_EQ(lidas.usuario_min, 4);
    EXPECT_EQ(lidas.usuario_max, 20);
    EXPECT_TRUE(lidas.espacos);
    EXPECT_EQ(lidas.senha_min, 10);
    EXPECT_EQ(lidas.senha_max, 128);

    // Um registro que não é dicionário é ignorado inteiro.
    RegrasCadastro ruins =
        FluxoEntrada::regras_de_cadastro(json(R"({"regras": {"usuario": [1], "senha": 12}})"));
    EXPECT_EQ(ruins.usuario_min, 3);
    EXPECT_EQ(ruins.senha_min, 15);
}

// Returns one message per field with a problem, and an empty dictionary means that the form can be
// sent. The checks do not stop at the first problem: the all-blank case near the end returns five
// messages at once.
TEST(FluxoEntrada, ProblemasDoFormulario) {
    const RegrasCadastro regras;
    // Exactly the minimum length of 15. The parentheses matter: with braces, 15 and 's' would be
    // taken as two characters and the password would have length 2.
    const std::string senha_boa(15, 's');
    CamposCadastro bom{"ana", "ana@exemplo.com", senha_boa, senha_boa};
    EXPECT_TRUE(FluxoEntrada::problemas_do_formulario(bom, regras, true, true).empty());

    struct Caso {
        CamposCadastro campos;
        bool termos;
        bool privacidade;
        const char* problemas;
    };
    // The lengths sit on both sides of each limit: 2 and 3 characters for the minimum user name,
    // 25 and 26 for the maximum, 14 and 15 for the minimum password, 128 and 129 for the maximum.
    // An e-mail needs something before the @ and a dot after it, so the dot in "ana.silva@exemplo"
    // does not count. Missing either acceptance gives the same single message under "aceite".
    const Caso casos[] = {
        {{"an", "ana@exemplo.com", senha_boa, senha_boa},
         true,
         true,
         R"({"usuario": "O usuário precisa de pelo menos 3 caracteres."})"},
        // As pontas em branco não contam; os acentos contam um caractere cada.
        {{"  an  ", " ana@exemplo.com ", senha_boa, senha_boa},
         true,
         true,
         R"({"usuario": "O usuário precisa de pelo menos 3 caracteres."})"},
        {{repetir("é", 25), "ana@exemplo.com", senha_boa, senha_boa}, true, true, R"({})"},
        {{"ana", "ana@exemplo.com", repetir("ç", 128), repetir("ç", 128)}, true, true, R"({})"},
        {{std::string(26, 'u'), "ana@exemplo.com", senha_boa, senha_boa},
         true,
         true,
         R"({"usuario": "O usuário pode ter até 25 caracteres."})"},
        {{"ana", "anaexemplo.com", senha_boa, senha_boa},
         true,
         true,
         R"({"email": "Informe um e-mail válido."})"},
        {{"ana", "@exemplo.com", senha_boa, senha_boa},
         true,
         true,
         R"({"email": "Informe um e-mail válido."})"},
        {{"ana", "ana.silva@exemplo", senha_boa, senha_boa},
         true,
         true,
         R"({"email": "Informe um e-mail válido."})"},
        {{"ana", "ana@exemplo.com", std::string(14, 's'), std::string(14, 's')},
         true,
         true,
         R"({"senha": "A senha precisa de pelo menos 15 caracteres."})"},
        {{"ana", "ana@exemplo.com", std::string(129, 's'), std::string(129, 's')},
         true,
         true,
         R"({"senha": "A senha pode ter até 128 caracteres."})"},
        // A senha não é aparada: os espaços contam e a confirmação tem de ser igual.
        {{"ana", "ana@exemplo.com", " " + senha_boa, senha_boa},
         true,
         true,
         R"({"confirmacao": "As senhas não coincidem."})"},
        {{"ana", "ana@exemplo.com", senha_boa, senha_boa},
         false,
         true,
         R"({"aceite": "Para criar a conta, aceite os Termos de Uso e a Política de Privacidade."})"},
        {{"ana", "ana@exemplo.com", senha_boa, senha_boa},
         true,
         false,
         R"({"aceite": "Para criar a conta, aceite os Termos de Uso e a Política de Privacidade."})"},
        {{"", "", "", "x"},
         false,
         false,
         R"({"usuario": "O usuário precisa de pelo menos 3 caracteres.", "email": "Informe um e-mail válido.",
             "senha": "A senha precisa de pelo menos 15 caracteres.", "confirmacao": "As senhas não coincidem.",
             "aceite": "Para criar a conta, aceite os Termos de Uso e a Política de Privacidade."})"},
    };
    for (const auto& c : casos) {
        Valor obtido = FluxoEntrada::problemas_do_formulario(c.campos, regras, c.termos, c.privacidade);
        // Compares the whole dictionary, so an unexpected message for another field also fails the
        // case.
        EXPECT_TRUE(motor::iguais(obtido, json(c.problemas)))
            << c.campos.usuario << " / " << c.campos.email << " -> " << motor::para_json(obtido);
    }

    // As regras do servidor entram nas mensagens.
    RegrasCadastro outras;
    // Raises the minimum so that "ana", valid under the default rules, becomes too short with its
    // 3 characters.
    outras.usuario_min = 5;
    // Lowers the minimum to 8; "curta" has 5 characters and still fails, and the message has to
    // say 8 and not 15.
    outras.senha_min = 8;
    Valor p =
        FluxoEntrada::problemas_do_formulario({"ana", "ana@x.com", "curta", "curta"}, outras, true, true);
    EXPECT_EQ(p["usuario"], "O usuário precisa de pelo menos 5 caracteres.");
    EXPECT_EQ(p["senha"], "A senha precisa de pelo menos 8 caracteres.");
}

// Available races come first, and each group keeps the order it arrived in: from t, d, h, e the
// result is d, e, t, h. Entries that are not dictionaries are dropped, and a race without
// disponivel goes with the unavailable ones.
TEST(FluxoEntrada, RacasEmOrdem) {
    Valor criacao = json(R"({"racas": [
        {"id": "t", "disponivel": false}, "solta", {"id": "d", "disponivel": true}, 3,
        {"id": "h"}, {"id": "e", "disponivel": true}]})");
    Valor ordem = FluxoEntrada::racas_em_ordem(criacao);
    std::vector<std::string> ids;
    for (const auto& r : ordem) ids.push_back(motor::ler_texto(r, "id"));
    EXPECT_EQ(ids, (std::vector<std::string>{"d", "e", "t", "h"}));
    EXPECT_TRUE(FluxoEntrada::racas_em_ordem(json(R"({"racas": {"id": "t"}})")).empty());
    // Even a null input gives an empty list, so the caller can loop over the result without
    // checking its type.
    EXPECT_TRUE(FluxoEntrada::racas_em_ordem(Valor()).is_array());
}

// An appearance option has to be a dictionary with an id. The same list supplies the choices on
// screen and the initial selection, which takes the first option of each group.
TEST(FluxoEntrada, OpcoesDeAparenciaEAparenciaInicial) {
    Valor criacao = json(R"({"aparencia": {
        "pele": [{"id": "oliva", "nome": "Oliva"}, {"nome": "sem id"}, "rizod", {"id": "turfa"}],
        "cabelo": [{"id": 4.0}, {"id": "ruivo_ferrugem"}],
        "pintura": []}})");
    Valor peles = FluxoEntrada::opcoes_de_aparencia(criacao, "pele");
    // Two of the four entries survive: the one without an id and the loose text are dropped. The
    // ASSERT also protects the access to the second option below.
    ASSERT_EQ(peles.size(), 2u);
    EXPECT_EQ(peles[1]["id"], "turfa");
    // Sem lista de tranças, as opções do cabelo.
    EXPECT_TRUE(motor::iguais(FluxoEntrada::opcoes_de_aparencia(criacao, "tranca"),
                              FluxoEntrada::opcoes_de_aparencia(criacao, "cabelo")));
    EXPECT_TRUE(FluxoEntrada::opcoes_de_aparencia(criacao, "pintura").empty());
    EXPECT_TRUE(FluxoEntrada::opcoes_de_aparencia(Valor::object(), "pele").is_array());

    // Uma lista própria de tranças, mesmo vazia, não cai para o cabelo.
    Valor com_trancas = criacao;
    // The fallback to hair depends on the tranca list being absent, not on it being empty.
    com_trancas["aparencia"]["tranca"] = Valor::array();
    EXPECT_TRUE(FluxoEntrada::opcoes_de_aparencia(com_trancas, "tranca").empty());

    // The id 4.0 comes out as the text "4", and the braid takes it from the hair through the
    // fallback. The paint has no options, so its key is left out instead of being filled with
    // empty text.
    esperar_decisao(FluxoEntrada::aparencia_inicial(criacao),
                    R"({"pele": "oliva", "cabelo": "4", "tranca": "4", "corpo": 0})");
    // With no catalogue just the body remains, at its neutral value 0.
    esperar_decisao(FluxoEntrada::aparencia_inicial(Valor::object()), R"({"corpo": 0})");
}

// The limits come from the server's catalogue, with a default for each missing value. As with the
// registration rules, numbers such as -3.0 are read as integers.
TEST(FluxoEntrada, LimitesDoCorpoEDoNome) {
    LimitesCorpo padrao = FluxoEntrada::limites_do_corpo(Valor::object());
    EXPECT_EQ(padrao.min, -5);
    EXPECT_EQ(padrao.max, 5);
    EXPECT_EQ(padrao.passo, 1);

    LimitesCorpo lido = FluxoEntrada::limites_do_corpo(
        json(R"({"aparencia": {"corpo": {"min": -3.0, "max": 4.0, "passo": 2.0}}})"));
    EXPECT_EQ(lido.min, -3);
    EXPECT_EQ(lido.max, 4);
    EXPECT_EQ(lido.passo, 2);
    // A step of zero would leave the body control stuck, and a negative one would reverse it; both
    // become 1.
    EXPECT_EQ(FluxoEntrada::limites_do_corpo(json(R"({"aparencia": {"corpo": {"passo": 0}}})")).passo, 1);
    EXPECT_EQ(FluxoEntrada::limites_do_corpo(json(R"({"aparencia": {"corpo": {"passo": -2}}})")).passo, 1);

    LimitesNome nome = FluxoEntrada::limites_do_nome(Valor::object());
    EXPECT_EQ(nome.min, 3);
    EXPECT_EQ(nome.max, 25);
    EXPECT_FALSE(nome.espacos);
    LimitesNome nome_lido =
        FluxoEntrada::limites_do_nome(json(R"({"nome": {"min": 2.0, "max": 12.0, "espacos": true}})"));
    EXPECT_EQ(nome_lido.min, 2);
    EXPECT_EQ(nome_lido.max, 12);
    EXPECT_TRUE(nome_lido.espacos);
}

// Builds the request body with fixed keys and types whatever the form supplied: the name is
// trimmed, sexo and corpo become integers, and raca becomes text, so 3.0 turns into "3". Missing
// values become empty text or 0, and no key is left out.
TEST(FluxoEntrada, CorpoDaCriacao) {
    esperar_decisao(FluxoEntrada::corpo_da_criacao(
                        json(R"({"nome": "  Grok  ", "sexo": 1.0, "raca": 3.0, "especialidade": "DA",
            "aparencia": {"pele": "oliva", "cabelo": "ruivo_ferrugem", "pintura": "nenhuma", "corpo": -2.0}})")),
                    R"({"nome": "Grok", "sexo": 1, "raca": "3", "especialidade": "DA",
            "aparencia": {"pele": "oliva", "cabelo": "ruivo_ferrugem", "tranca": "ruivo_ferrugem", "pintura": "nenhuma", "corpo": -2}})");
    esperar_decisao(FluxoEntrada::corpo_da_criacao(Valor::object()),
                    R"({"nome": "", "sexo": 0, "raca": "", "especialidade": "",
                        "aparencia": {"pele": "", "cabelo": "", "tranca": "", "pintura": "", "corpo": 0}})");
    // A braid chosen by the player is kept; the hair colour is copied to it just when it is
    // missing, as in the first case above.
    Valor com_tranca = FluxoEntrada::corpo_da_criacao(
        json(R"({"sexo": "1", "aparencia": {"cabelo": "negro_turfa", "tranca": "branco_osso"}})"));
    EXPECT_EQ(com_tranca["aparencia"]["tranca"], "branco_osso");
    EXPECT_EQ(com_tranca["sexo"], 1);
    // Checks the type as well as the value: sexo entered as the text "1" and has to leave as an
    // integer.
    EXPECT_TRUE(com_tranca["sexo"].is_number_integer());
}

// Finds which step of the creation the player should return to. A field with a message decides
// first, then the code, and "confirmar" is what remains when neither points to a step. An unknown
// field such as "outro" does not decide.
TEST(FluxoEntrada, EtapaDoErro) {
    struct Caso {
        const char* erro;
        const char* etapa;
    };
    // When two fields have errors the earlier step wins, whatever their order in the JSON: sexo
    // before especialidade, and nome before aparencia. The messages may be text or lists, as in
    // the registration errors.
    const Caso casos[] = {
        {R"({"codigo": "NOME_EM_USO"})", "nome"},
        {R"({"codigo": "CRIACAO_INVALIDA", "campos": {"raca": "Raça fechada."}})", "raca"},
        {R"({"codigo": "CRIACAO_INVALIDA"})", "confirmar"},
        {R"({"codigo": "CRIACAO_INVALIDA", "campos": {"especialidade": "x", "sexo": ["y"]}})", "sexo"},
        {R"({"codigo": "CRIACAO_INVALIDA", "campos": {"aparencia": "x", "nome": "y"}})", "nome"},
        // Um campo vazio não conta: decide o código.
        {R"({"codigo": "NOME_INVALIDO", "campos": {"raca": ""}})", "nome"},
        {R"({"codigo": "CRIACAO_INVALIDA", "campos": {"outro": "x"}})", "confirmar"},
        {R"({})", "confirmar"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FluxoEntrada::etapa_do_erro(json(c.erro)), c.etapa) << c.erro;
    }
}

// The value 1 selects the female model, whether it comes as an integer, as 1.0 or as the text "1".
// Everything else tested is male, including null and the word "feminino", so this function expects
// the number and not the name of the model.
TEST(FluxoEntrada, SexoDoModelo) {
    EXPECT_EQ(FluxoEntrada::sexo_do_modelo(json("1")), "feminino");
    EXPECT_EQ(FluxoEntrada::sexo_do_modelo(json("1.0")), "feminino");
    EXPECT_EQ(FluxoEntrada::sexo_do_modelo(json("\"1\"")), "feminino");
    EXPECT_EQ(FluxoEntrada::sexo_do_modelo(json("0")), "masculino");
    EXPECT_EQ(FluxoEntrada::sexo_do_modelo(json("null")), "masculino");
    EXPECT_EQ(FluxoEntrada::sexo_do_modelo(json("\"feminino\"")), "masculino");
}

// Presence requires all the conditions together: ligada true, a non-empty address and the current
// city in the cidades list. Each refused case breaks a single one of them. A missing ligada counts
// as off, and cidades given as text does not count, even if it equals the city.
TEST(FluxoEntrada, PresencaLiberadaEFrequencia) {
    struct Caso {
        const char* presenca;
        bool liberada;
    };
    const Caso casos[] = {
        {R"({"ligada": true, "endereco": "wss://p.exemplo/ws", "cidades": ["radazuzor"]})", true},
        {R"({"ligada": false, "endereco": "wss://p.exemplo/ws", "cidades": ["radazuzor"]})", false},
        {R"({"endereco": "wss://p.exemplo/ws", "cidades": ["radazuzor"]})", false},
        {R"({"ligada": true, "endereco": "", "cidades": ["radazuzor"]})", false},
        {R"({"ligada": true, "endereco": null, "cidades": ["radazuzor"]})", false},
        {R"({"ligada": true, "endereco": "wss://p.exemplo/ws", "cidades": ["vovededuv"]})", false},
        {R"({"ligada": true, "endereco": "wss://p.exemplo/ws", "cidades": "radazuzor"})", false},
        {R"({"ligada": true, "endereco": "wss://p.exemplo/ws"})", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FluxoEntrada::presenca_liberada(json(c.presenca), "radazuzor"), c.liberada) << c.presenca;
    }

    // The rate is limited to the range from 1 to 20: 50 comes down to 20, 0 goes up to 1, and 7.5
    // passes unrounded.
    EXPECT_DOUBLE_EQ(FluxoEntrada::hz_da_presenca(json(R"({"atualizacoes_por_segundo": 50})")), 20.0);
    EXPECT_DOUBLE_EQ(FluxoEntrada::hz_da_presenca(json(R"({"atualizacoes_por_segundo": 0})")), 1.0);
    EXPECT_DOUBLE_EQ(FluxoEntrada::hz_da_presenca(json(R"({"atualizacoes_por_segundo": 7.5})")), 7.5);
    // Without a rate the default is 5. The text "10" on the next line also gives 5, since it is
    // not converted to a number.
    EXPECT_DOUBLE_EQ(FluxoEntrada::hz_da_presenca(json(R"({})")), 5.0);
    EXPECT_DOUBLE_EQ(FluxoEntrada::hz_da_presenca(json(R"({"atualizacoes_por_segundo": "10"})")), 5.0);
}

// Looks for the id at the top of the record and then inside identidade. An empty id at the top
// does not end the search, but a filled one wins over the nested one. If identidade is text
// instead of a dictionary, the result is empty.
TEST(FluxoEntrada, IdPublico) {
    EXPECT_EQ(FluxoEntrada::id_publico(json(R"({"id_publico": "ZOK-7K4Q-92"})")), "ZOK-7K4Q-92");
    EXPECT_EQ(FluxoEntrada::id_publico(json(R"({"identidade": {"id_publico": "ZOK-AAAA-01"}})")),
              "ZOK-AAAA-01");
    EXPECT_EQ(
        FluxoEntrada::id_publico(json(R"({"id_publico": "", "identidade": {"id_publico": "ZOK-AAAA-01"}})")),
        "ZOK-AAAA-01");
    EXPECT_EQ(
        FluxoEntrada::id_publico(json(R"({"id_publico": "ZOK-1", "identidade": {"id_publico": "ZOK-2"}})")),
        "ZOK-1");
    EXPECT_EQ(FluxoEntrada::id_publico(json(R"({"identidade": "ZOK-1"})")), "");
    EXPECT_EQ(FluxoEntrada::id_publico(Valor::object()), "");
}

}  // namespace
}  // namespace ididu
