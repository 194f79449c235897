// Correio pelo roteiro do Api: leitura da caixa, abrir com marcação, contagem local e a do servidor,
// apagar com releitura, busca com o termo codificado, envio, resposta e remetente.
#include "src/servicos/correio.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"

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

// Runs a Correio against a scripted Api and checks its cached mailbox, the requests it made and
// what it announced. The usual path is to queue the replies in the order the calls will use them,
// run one coroutine to its end, and then compare the state with the request log. Opening and
// deleting can take two requests each, so the order of the queued replies matters there. The two
// static functions at the end, for replies and sender names, are tested on plain records with no
// scenario at all.
const std::string BASE = "https://jogo.exemplo/api/v1";

// The tests count on this mix: 1 and 3 are unread, 2 is read and has no sender, and nao_lidas
// agrees with that. Numbers are written with decimals to check that they are taken as integers.
const char* const CAIXA = R"({"mensagens":[
    {"id":1.0,"lida":false,"assunto":"Oi","de":{"id":7,"nome":"Ana"},"enviada_em":"ontem"},
    {"id":2.0,"lida":true,"assunto":"Aviso","de":null,"sistema":true},
    {"id":3.0,"lida":false,"assunto":"Troca","de":{"id":8,"nome":"Bia"}}],
  "nao_lidas":2.0,"total":3.0,"limite":60.0,"tamanho_maximo":2000.0})";

// correio is built from c.api, so c has to stay declared before it.
struct CorreioTeste : ::testing::Test {
    Cenario c;
    Correio correio{c.api};
    int mudancas = 0;
    std::vector<std::string> falhas;
    // push_back stores a copy, so each entry shows the message as it was when the signal fired,
    // not as it became later.
    std::vector<Valor> abertas;

    void SetUp() override {
        c.entrar();
        c.api->recursos = {"correio"};
        c.api->pausa_rede = 0.0;
        correio.lista_mudou.conectar([this] { ++mudancas; });
        correio.falhou.conectar([this](const std::string& m) { falhas.push_back(m); });
        correio.mensagem_aberta.conectar([this](const Valor& m) { abertas.push_back(m); });
    }

    // Starts a test from the three known messages with an empty request log and mudancas at 0.
    // falhas and abertas are not cleared, so a test that calls this more than once keeps adding to
    // them.
    void carregar_caixa() {
        c.roteiro->responder(200, corpo_ok(json(CAIXA)));
        ASSERT_TRUE(c.rodar(correio.carregar())->ok);
        c.roteiro->enviados.clear();
        mudancas = 0;
    }

    std::vector<std::string> urls() const {
        std::vector<std::string> u;
        for (const auto& r : c.roteiro->enviados) u.push_back(r.metodo + " " + r.url);
        return u;
    }
    // Index i counts from the last time enviados was cleared; at() throws if that request was not
    // made.
    Valor corpo(size_t i) const { return json(c.roteiro->enviados.at(i).corpo.c_str()); }
};

TEST_F(CorreioTeste, CarregarLeACaixaEUsaOsPadroesQuandoFaltam) {
    c.roteiro->responder(200, corpo_ok(json(CAIXA)));
    const auto e = c.rodar(correio.carregar());
    ASSERT_TRUE(e->ok);
    EXPECT_EQ(correio.mensagens.size(), 3u);
    EXPECT_EQ(correio.nao_lidas, 2);
    EXPECT_EQ(correio.total, 3);
    EXPECT_EQ(correio.limite, 60);
    EXPECT_EQ(correio.tamanho_maximo, 2000);
    EXPECT_EQ(mudancas, 1);
    EXPECT_FALSE(correio.ocupado);

    // Sem contagens: total = tamanho da lista, limite e tamanho máximo ficam.
    c.roteiro->responder(200, corpo_ok(json(R"({"mensagens":[{"id":9}]})")));
    c.rodar(correio.carregar());
    // nao_lidas is not kept like the limits: without a count in the reply it goes from 2 to 0.
    EXPECT_EQ(correio.nao_lidas, 0);
    EXPECT_EQ(correio.total, 1);
    EXPECT_EQ(correio.limite, 60);
    EXPECT_EQ(correio.tamanho_maximo, 2000);

    // Falha: anuncia e mantém a lista.
    c.roteiro->responder(500, corpo_erro("ERRO", "Caixa indisponível."));
    EXPECT_FALSE(c.rodar(correio.carregar())->ok);
    EXPECT_EQ(correio.mensagens.size(), 1u);
    EXPECT_EQ(falhas, (std::vector<std::string>{"Caixa indisponível."}));
}

// ocupado has to cover several operations at once: a plain flag cleared by the first one to end
// would read false while the second is still open.
TEST_F(CorreioTeste, OcupadoAteALeituraQueVoltaPorUltimo) {
    auto manual = std::make_shared<teste::TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    auto caixa = c.arvore.tarefas().iniciar_futuro(correio.carregar());
    auto mensagem = c.arvore.tarefas().iniciar_futuro(correio.abrir(5));
    c.arvore.passar(0.05);
    // Two operations were started but one request is out: the second waits in the Api until the
    // first is answered.
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_TRUE(correio.ocupado);
    manual->responder(200, R"({"ok":true,"dados":{"mensagens":[]}})");
    c.arvore.passar(0.05);
    ASSERT_TRUE(caixa.pronto());
    EXPECT_TRUE(correio.ocupado) << "a abertura ainda viaja";
    ASSERT_EQ(manual->pendentes.size(), 1u);
    // The message comes already read, so no marking request follows and the opening ends with this
    // reply.
    manual->responder(200, R"({"ok":true,"dados":{"mensagem":{"id":5,"lida":true}}})");
    c.arvore.passar(0.05);
    ASSERT_TRUE(mensagem.pronto());
    EXPECT_FALSE(correio.ocupado);
}

// Uses a scenario of its own because the fixture turns the mail on. The refusal is told by the
// returned envelope alone, with status 0 and code "LOCAL"; neither signal fires, so a screen that
// listens to falhou has to look at the envelope as well.
TEST(CorreioIndisponivel, RecusaLocalSemAnunciarNemEnviar) {
    Cenario c;
    c.entrar();
    c.api->recursos = {"taverna"};
    Correio correio{c.api};
    int anuncios = 0;
    correio.falhou.conectar([&](const std::string&) { ++anuncios; });
    correio.lista_mudou.conectar([&] { ++anuncios; });
    EXPECT_FALSE(correio.disponivel());
    const auto a = c.rodar(correio.carregar());
    const auto b = c.rodar(correio.abrir(1));
    for (const auto& e : {*a, *b}) {
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.codigo(), "LOCAL");
        EXPECT_EQ(e.mensagem(), "O Correio não está disponível neste servidor.");
    }
    EXPECT_EQ(anuncios, 0);
    EXPECT_TRUE(c.roteiro->enviados.empty());
    EXPECT_FALSE(Correio(nullptr).disponivel());
}

// Opening an unread message takes a GET and then a POST that marks it. The marking changes three
// places: the open message, its record in the list and the count, which goes from 2 to 1. Message
// 2 is already read, so the GET is enough.
TEST_F(CorreioTeste, AbrirNaoLidaLeEMarcaAbrirLidaSoLe) {
    carregar_caixa();
    c.roteiro->responder(
        200, corpo_ok(json(R"({"mensagem":{"id":1,"lida":false,"texto":"Olá","pode_responder":true}})")));
    c.roteiro->responder(200, corpo_ok());
    const auto e = c.rodar(correio.abrir(1));
    ASSERT_TRUE(e->ok);
    EXPECT_EQ(urls(), (std::vector<std::string>{"GET " + BASE + "/correio/mensagem?id=1",
                                                "POST " + BASE + "/correio/marcar"}));
    EXPECT_EQ(corpo(1), json(R"({"id":1,"lida":true})"));
    EXPECT_EQ(correio.aberta["lida"], true);
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0]["lida"], true) << "anunciada depois da marcação";
    EXPECT_EQ(correio.mensagens[0]["lida"], true);
    EXPECT_EQ(correio.nao_lidas, 1);

    c.roteiro->enviados.clear();
    c.roteiro->responder(200, corpo_ok(json(R"({"mensagem":{"id":2,"lida":true,"texto":"Do reino"}})")));
    c.rodar(correio.abrir(2));
    EXPECT_EQ(urls(), (std::vector<std::string>{"GET " + BASE + "/correio/mensagem?id=2"}));
    EXPECT_EQ(abertas.size(), 2u);
}

// The reply has no lida field, which counts as unread, so the marking is tried. Its refusal is
// announced through falhou, but the message still opens, with no lida written into it and the
// count left at 2.
TEST_F(CorreioTeste, MarcacaoRecusadaNaoImpedeAAbertura) {
    carregar_caixa();
    c.roteiro->responder(200, corpo_ok(json(R"({"mensagem":{"id":3,"texto":"Oi"}})")));
    c.roteiro->responder(409, corpo_erro("NAO_PODE", "Não deu para marcar."));
    const auto e = c.rodar(correio.abrir(3));
    EXPECT_TRUE(e->ok) << "o envelope é o da leitura";
    EXPECT_EQ(falhas, (std::vector<std::string>{"Não deu para marcar."}));
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_FALSE(correio.aberta.contains("lida"));
    EXPECT_EQ(correio.nao_lidas, 2);

    // Leitura recusada: `aberta` fica como estava, nada é anunciado como aberto.
    c.roteiro->responder(404, corpo_erro("NAO_ACHADA", "Mensagem não encontrada."));
    EXPECT_FALSE(c.rodar(correio.abrir(99))->ok);
    EXPECT_EQ(correio.aberta["id"], 3);
    EXPECT_EQ(abertas.size(), 1u);
}

// Each case reloads the box and so starts from 2 unread. The local count moves only if the listed
// message changes state: 1 becomes read and gives 1, 2 becomes unread and gives 3, and a repeated
// mark or an unknown id leaves 2. A count sent by the server replaces that result.
TEST_F(CorreioTeste, MarcarAjustaAContagemLocalOuUsaADoServidor) {
    struct Caso {
        const char* nome;
        int64_t id;
        bool lida;
        const char* resposta;
        int64_t nao_lidas;
    };
    const Caso casos[] = {
        {"lida uma não lida", 1, true, "{}", 1},
        {"não lida uma lida", 2, false, "{}", 3},
        {"já lida fica igual", 2, true, "{}", 2},
        {"fora da lista", 42, true, "{}", 2},
        {"fora da lista com contagem do servidor", 42, true, R"({"nao_lidas":7.0})", 7},
        {"servidor vence o ajuste", 1, true, R"({"nao_lidas":0})", 0},
    };
    for (const Caso& caso : casos) {
        carregar_caixa();
        c.roteiro->responder(200, corpo_ok(json(caso.resposta)));
        ASSERT_TRUE(c.rodar(correio.marcar(caso.id, caso.lida))->ok) << caso.nome;
        EXPECT_EQ(correio.nao_lidas, caso.nao_lidas) << caso.nome;
        // The change is announced once even when the count and the list stay the same.
        EXPECT_EQ(mudancas, 1) << caso.nome;
        EXPECT_EQ(corpo(0)["id"], caso.id);
        // The id has to leave as a JSON integer, even though the mailbox sent it with a decimal
        // part.
        EXPECT_TRUE(corpo(0)["id"].is_number_integer());
    }
    // A contagem nunca vai abaixo de 0.
    c.roteiro->responder(200, corpo_ok(json(R"({"mensagens":[{"id":1,"lida":false}],"nao_lidas":0})")));
    c.rodar(correio.carregar());
    c.roteiro->responder(200, corpo_ok());
    c.rodar(correio.marcar(1, true));
    EXPECT_EQ(correio.nao_lidas, 0);
}

// With message 2 open, deleting 1 and 3 leaves it open, and deleting 2 itself empties aberta. Each
// accepted deletion is followed by a new read of the box, which is why two replies are queued for
// each call.
TEST_F(CorreioTeste, ApagarEsvaziaAAbertaSoQuandoElaSaiERelêACaixa) {
    carregar_caixa();
    c.roteiro->responder(200, corpo_ok(json(R"({"mensagem":{"id":2,"lida":true}})")));
    c.rodar(correio.abrir(2));
    c.roteiro->enviados.clear();

    c.roteiro->responder(200, corpo_ok());
    c.roteiro->responder(200, corpo_ok(json(CAIXA)));
    ASSERT_TRUE(c.rodar(correio.apagar({1, 3}))->ok);
    EXPECT_EQ(correio.aberta["id"], 2);
    EXPECT_EQ(urls(),
              (std::vector<std::string>{"POST " + BASE + "/correio/apagar", "GET " + BASE + "/correio"}));
    EXPECT_EQ(corpo(0), json(R"({"ids":[1,3]})"));

    c.roteiro->responder(200, corpo_ok());
    c.roteiro->responder(200, corpo_ok(json(CAIXA)));
    c.rodar(correio.apagar({2}));
    EXPECT_TRUE(correio.aberta.empty());

    const size_t enviados = c.roteiro->enviados.size();
    // An empty list of ids is refused before a request is made, so the request count stays the
    // same.
    const auto vazio = c.rodar(correio.apagar({}));
    EXPECT_EQ(vazio->codigo(), "LOCAL");
    EXPECT_EQ(vazio->mensagem(), "Marque ao menos uma mensagem para apagar.");
    EXPECT_EQ(c.roteiro->enviados.size(), enviados);

    c.roteiro->responder(409, corpo_erro("X", "Não apagou."));
    EXPECT_FALSE(c.rodar(correio.apagar({3}))->ok);
    EXPECT_EQ(falhas.back(), "Não apagou.");
    EXPECT_EQ(c.roteiro->enviados.size(), enviados + 1) << "sem releitura depois da recusa";
}

TEST_F(CorreioTeste, BuscaCodificaOTermoEIgnoraTermosCurtos) {
    c.roteiro->responder(200, corpo_ok(json(R"({"destinatarios":[{"id":5,"nome":"Zé Lu","aviso":null}]})")));
    ASSERT_TRUE(c.rodar(correio.buscar("  Zé Lu "))->ok);
    // The spaces at the ends are dropped and the one inside becomes %20; the é is two bytes in
    // UTF-8, hence %C3%A9.
    EXPECT_EQ(urls(), (std::vector<std::string>{"GET " + BASE + "/correio/destinatarios?nome=Z%C3%A9%20Lu"}));
    ASSERT_EQ(correio.destinatarios.size(), 1u);

    // Um nome que tentasse abrir outro parâmetro vai inteiro como valor.
    c.roteiro->responder(200, corpo_ok(json(R"({"destinatarios":"nada"})")));
    c.rodar(correio.buscar("a&limite=1#x"));
    EXPECT_EQ(c.roteiro->enviados.back().url, BASE + "/correio/destinatarios?nome=a%26limite%3D1%23x");
    // A destinatarios of the wrong type becomes an empty list, not the text that came.
    EXPECT_TRUE(correio.destinatarios.is_array());
    EXPECT_TRUE(correio.destinatarios.empty());

    // The length is counted in letters after trimming: " é " has one letter although it takes two
    // bytes, and so falls short of 2.
    for (const char* curto : {"a", "   ", " é "}) {
        c.roteiro->responder(200, corpo_ok(json(R"({"destinatarios":[{"id":1}]})")));
        // A good search fills the list first, so the check below shows that a short term clears
        // the old results instead of leaving them on screen.
        c.rodar(correio.buscar("Ana"));
        ASSERT_EQ(correio.destinatarios.size(), 1u);
        const size_t enviados = c.roteiro->enviados.size();
        const auto e = c.rodar(correio.buscar(curto));
        EXPECT_EQ(e->codigo(), "LOCAL") << curto;
        EXPECT_EQ(e->mensagem(), "Digite ao menos 2 letras do nome.");
        EXPECT_EQ(c.roteiro->enviados.size(), enviados) << curto;
        EXPECT_TRUE(correio.destinatarios.empty()) << curto;
    }

    c.roteiro->responder(500, corpo_erro("X", "Busca falhou."));
    EXPECT_FALSE(c.rodar(correio.buscar("Ana"))->ok);
    EXPECT_TRUE(correio.destinatarios.empty());
    EXPECT_EQ(falhas.back(), "Busca falhou.");
}

// The first call gives no message to answer, and responde_a is left out of the body instead of
// going as 0. Subject and text go as typed, line break and tags included.
TEST_F(CorreioTeste, EnviarLevaRespondeASoQuandoPositivo) {
    c.roteiro->responder(200, corpo_ok(json(R"({"texto":"Mensagem enviada."})")));
    c.roteiro->responder(200, corpo_ok());
    c.rodar(correio.enviar(7, "Oi", "Tudo bem?\n<b>não é marcação</b>"));
    c.rodar(correio.enviar(7, "RE: Oi", "Sim", 12));
    EXPECT_EQ(corpo(0), json(R"({"para":7,"assunto":"Oi","texto":"Tudo bem?\n<b>não é marcação</b>"})"));
    EXPECT_EQ(corpo(1), json(R"({"para":7,"assunto":"RE: Oi","texto":"Sim","responde_a":12})"));
    EXPECT_NE(c.roteiro->enviados[0].cabecalhos.count("idempotency-key"), 0u);
    EXPECT_EQ(urls().size(), 2u) << "a caixa não é relida";

    c.roteiro->responder(409, corpo_erro("DESTINATARIO", "Quem é esse?"));
    // A recipient of 0 is not stopped locally: the request goes out, and the server's refusal is
    // what falhou announces.
    EXPECT_FALSE(c.rodar(correio.enviar(0, "a", "b"))->ok);
    EXPECT_EQ(falhas, (std::vector<std::string>{"Quem é esse?"}));
}

// "RE: " is not added twice, but the comparison minds the case, so "Re: Oi" becomes "RE: Re: Oi".
// Without a sender record the reply goes to 0 under the name "Sistema", while a sender without a
// name gives an empty one.
TEST(CorreioResposta, AssuntoNomeDestinatarioECitacao) {
    struct Caso {
        const char* mensagem;
        int64_t para;
        const char* nome;
        const char* assunto;
    };
    const Caso casos[] = {
        {R"({"assunto":"Oi","de":{"id":7.0,"nome":"Ana"}})", 7, "Ana", "RE: Oi"},
        {R"({"assunto":"RE: Oi","de":{"id":7,"nome":"Ana"}})", 7, "Ana", "RE: Oi"},
        {R"({"assunto":"Re: Oi","de":{"id":7}})", 7, "", "RE: Re: Oi"},
        {R"({"assunto":"Aviso","de":null,"sistema":true})", 0, "Sistema", "RE: Aviso"},
        {R"({})", 0, "Sistema", "RE: "},
    };
    for (const Caso& caso : casos) {
        const RespostaCorreio r = Correio::resposta(json(caso.mensagem));
        EXPECT_EQ(r.para, caso.para) << caso.mensagem;
        EXPECT_EQ(r.nome, caso.nome) << caso.mensagem;
        EXPECT_EQ(r.assunto, caso.assunto) << caso.mensagem;
    }
    const RespostaCorreio r = Correio::resposta(
        json(R"({"assunto":"Oi","de":{"id":7,"nome":"Ana"},"enviada_em":"12/05 10:00","texto":"Olá!"})"));
    // The quote starts with two line breaks, which leaves room above it for the answer.
    EXPECT_EQ(r.texto, "\n\n--- Mensagem original de Ana (12/05 10:00) ---\nOlá!");
}

// The rows follow the order of choice: a non-empty remetente, then the name in de, then a dash if
// de has no name. With no de, the sistema flag decides between "Sistema" and "Conta apagada", so
// an empty record gives the latter here, although resposta names it "Sistema".
TEST(CorreioRemetente, RemetenteDeVenceDepoisSistemaOuContaApagada) {
    struct Caso {
        const char* mensagem;
        const char* esperado;
    };
    const Caso casos[] = {
        {R"({"remetente":"Conselho do Reino","de":{"nome":"Ana"}})", "Conselho do Reino"},
        {R"({"remetente":"","de":{"nome":"Ana"}})", "Ana"},
        {R"({"de":{"id":3}})", "—"},
        {R"({"de":null,"sistema":true})", "Sistema"},
        {R"({"de":null,"sistema":false})", "Conta apagada"},
        {R"({})", "Conta apagada"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Correio::remetente(json(caso.mensagem)), caso.esperado) << caso.mensagem;
}

}  // namespace
}  // namespace ididu
