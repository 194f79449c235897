// DadosInterface pelo roteiro do Api: guarda por recurso e por rota, caches só nos sucessos, aviso
// de correio pela subida da contagem, poção com recibo e releitura, releitura do reino em 30 s de
// tempo ativo.
#include "src/servicos/dados_interface.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/servicos.hpp"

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

// Drives the game's interface cache against a scripted Api. Replies are queued first, a load or a
// potion use runs as a task, and the checks then read the stored registers, the signals raised and
// the requests sent. The fixture logs in and announces the resources that the loads need; the
// refusal test builds its own scenarios, each lacking one condition. Most tests let the script
// answer at once, while the concurrency test swaps in a transport answered by hand, so that a read
// can be held in flight.
const std::string BASE = "https://jogo.exemplo/api/v1";

// O Cenario roda tarefas com valor: esta dá um à que não tem.
motor::Tarefa<bool> concluida(motor::Tarefa<void> tarefa) {
    // The task is taken by value, so it lives in this coroutine's frame until the wait ends.
    co_await std::move(tarefa);
    co_return true;
}

// Declaration order matters: dados is built from c.api, so c has to come first. Signal handlers
// write into the three members below, which start empty for each test.
struct DadosInterfaceTeste : ::testing::Test {
    Cenario c;
    DadosInterface dados{c.api};
    std::vector<std::pair<std::string, bool>> avisos;
    int reinos = 0;
    std::vector<Valor> inventarios;

    void SetUp() override {
        c.entrar();
        // A load whose resource is missing from this list is refused locally with SEM_RECURSO, and
        // its scripted reply would stay unused.
        c.api->recursos = {"reino", "ficha", "inventario", "guerreiros"};
        c.api->pausa_rede = 0.0;
        dados.aviso.conectar([this](const std::string& t, bool erro) { avisos.emplace_back(t, erro); });
        dados.reino_mudou.conectar([this](const Valor&) { ++reinos; });
        // Copies are kept, not a count, because the potion test compares the inventory at two
        // successive announcements.
        dados.inventario_mudou.conectar([this](const Valor& v) { inventarios.push_back(v); });
    }

    // The count is written as a decimal, so 3 travels as 3.0. The notices must still say "3
    // mensagens" and nao_lidas must still compare equal to a whole number.
    Envelope ler_reino_com(int nao_lidas) {
        c.roteiro->responder(
            200,
            corpo_ok(json(("{\"correio\":{\"nao_lidas\":" + std::to_string(nao_lidas) + ".0}}").c_str())));
        return *c.rodar(dados.carregar_reino());
    }

    // Lists method and address in sending order. It covers the whole test unless enviados is
    // cleared on the way, so earlier loads count too.
    std::vector<std::string> urls() const {
        std::vector<std::string> u;
        for (const auto& r : c.roteiro->enviados) u.push_back(r.metodo + " " + r.url);
        return u;
    }
};

TEST(DadosInterfaceSemRecurso, RecusaLocalSemEnviarNada) {
    struct Caso {
        const char* nome;
        bool com_api;
        bool logado;
        std::vector<std::string> recursos;
    };
    // Each case breaks one condition and keeps the other two, so a refusal can be put down to that
    // condition alone.
    const Caso casos[] = {
        {"sem api", false, true, {"reino"}},
        {"sem sessão", true, false, {"reino"}},
        {"recurso não anunciado", true, true, {"ficha"}},
    };
    for (const Caso& caso : casos) {
        Cenario c;
        if (caso.logado) c.entrar();
        c.api->recursos = caso.recursos;
        DadosInterface dados{caso.com_api ? c.api : nullptr};
        EXPECT_FALSE(dados.tem("reino")) << caso.nome;
        const auto e = c.rodar(dados.carregar_reino());
        ASSERT_TRUE(e) << caso.nome;
        EXPECT_FALSE(e->ok);
        // Status 0 marks an envelope made locally, with no HTTP reply behind it. The message is
        // empty too, so a caller has no text to show for a missing resource.
        EXPECT_EQ(e->status, 0);
        EXPECT_EQ(e->codigo(), "SEM_RECURSO") << caso.nome;
        EXPECT_EQ(e->mensagem(), "");
        EXPECT_TRUE(e->dados.empty());
        if (!caso.com_api) {
            EXPECT_EQ(c.rodar(dados.usar_pocao("vida"))->codigo(), "SEM_RECURSO");
        }
        // A releitura periódica nem tenta.
        for (int i = 0; i < 40; ++i) dados.tick(1.0, true);
        // The 40 active seconds above exceed the 30 that trigger a periodic read. Time has to pass
        // before the check, or a request that was started but not yet sent would go unnoticed.
        c.arvore.passar(0.1);
        EXPECT_TRUE(c.roteiro->enviados.empty()) << caso.nome;
    }
}

TEST_F(DadosInterfaceTeste, AvisoDeCorreioSoNaSubidaDaContagem) {
    // 2 (base), 2, 3, 1, 2: avisos só no 3 e no último 2.
    for (int n : {2, 2, 3, 1, 2}) ASSERT_TRUE(ler_reino_com(n).ok);
    // Every successful read announces the kingdom, including the second one, which brought the
    // same count as the first.
    EXPECT_EQ(reinos, 5);
    ASSERT_EQ(avisos.size(), 2u);
    // No input map is registered in this test, so the text carries a dash where the key name would
    // go.
    EXPECT_EQ(avisos[0],
              std::make_pair(std::string("Você tem 3 mensagens não lidas no Correio (tecla —)."), false));
    EXPECT_EQ(avisos[1].first, "Você tem 2 mensagens não lidas no Correio (tecla —).");
    // The base follows the last count down as well as up. After 3 it drops to 1, which is why the
    // final 2 is a rise; a base that kept the maximum would stay silent there.
    EXPECT_EQ(dados.nao_lidas, 2);
}

TEST_F(DadosInterfaceTeste, ReinoSemCorreioZeraABaseEUmaNaoLidaUsaOSingularEATecla) {
    motor::MapaEntrada mapa;
    // Registers a pointer to the local map, which is declared first and therefore outlives this
    // object.
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    mapa.adicionar_acao("abrir_correio");
    mapa.adicionar_gatilho("abrir_correio", motor::GatilhoTecla{motor::Tecla::M, motor::Tecla::M, 0});

    c.roteiro->responder(200, corpo_ok(json(R"({"relogio":{"hora":"08:30","segundos_novo_dia":600}})")));
    ASSERT_TRUE(c.rodar(dados.carregar_reino())->ok);
    // A successful read without correio sets a known base of 0. That differs from having no base
    // yet: the first count of a session is silent, but the 1 read below is a rise from 0 and
    // raises a notice.
    EXPECT_EQ(dados.nao_lidas, 0);
    EXPECT_TRUE(avisos.empty());
    EXPECT_TRUE(dados.relogio.conhecido()) << "o registro do relógio vai para o relógio do reino";
    EXPECT_DOUBLE_EQ(dados.relogio.restante, 600.0);

    ler_reino_com(1);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].first, "Você tem 1 mensagem não lida no Correio (tecla M).");
}

TEST_F(DadosInterfaceTeste, FalhaNaoMexeNoCacheNemNaBase) {
    ler_reino_com(4);
    // A copy taken before the failure, so the comparison below covers the entire register and not
    // just the count.
    const Valor antes = dados.reino;
    c.roteiro->responder(500, corpo_erro("ERRO_INTERNO", "Tente mais tarde."));
    const auto e = c.rodar(dados.carregar_reino());
    EXPECT_EQ(e->codigo(), "ERRO_INTERNO");
    EXPECT_EQ(e->mensagem(), "Tente mais tarde.");
    EXPECT_EQ(dados.reino, antes);
    // Were the base reset to 0 by a failure, the next good read of the same 4 messages would be
    // announced as new.
    EXPECT_EQ(dados.nao_lidas, 4);
    EXPECT_EQ(reinos, 1);
}

TEST_F(DadosInterfaceTeste, FichaEInventarioGuardamORegistroInternoOuOsDadosInteiros) {
    struct Caso {
        const char* resposta;
        const char* esperado;
    };
    // The inner register is used when it is an object. In the second case ficha is a string, so
    // the whole data is stored, and the third has no such key and ends the same way.
    const Caso fichas[] = {
        {R"({"ficha":{"nome":"Zé"},"outro":1})", R"({"nome":"Zé"})"},
        {R"({"ficha":"texto","nome":"Zé"})", R"({"ficha":"texto","nome":"Zé"})"},
        {R"({"nome":"Zé"})", R"({"nome":"Zé"})"},
    };
    for (const Caso& caso : fichas) {
        c.roteiro->responder(200, corpo_ok(json(caso.resposta)));
        ASSERT_TRUE(c.rodar(dados.carregar_ficha())->ok);
        EXPECT_EQ(dados.ficha, json(caso.esperado)) << caso.resposta;
    }
    const Caso inventarios_[] = {
        {R"({"inventario":{"pocoes":[]}})", R"({"pocoes":[]})"},
        {R"({"pocoes":[1]})", R"({"pocoes":[1]})"},
    };
    for (const Caso& caso : inventarios_) {
        c.roteiro->responder(200, corpo_ok(json(caso.resposta)));
        ASSERT_TRUE(c.rodar(dados.carregar_inventario())->ok);
        EXPECT_EQ(dados.inventario, json(caso.esperado)) << caso.resposta;
    }
    c.roteiro->responder(200, corpo_ok(json(R"({"online":[{"nome":"Ana"}]})")));
    ASSERT_TRUE(c.rodar(dados.carregar_guerreiros())->ok);
    // The warriors' reply is kept with its outer key: the list is still reached through "online".
    EXPECT_EQ(dados.guerreiros["online"][0]["nome"], "Ana");
    EXPECT_EQ(urls(),
              (std::vector<std::string>{"GET " + BASE + "/ficha", "GET " + BASE + "/ficha",
                                        "GET " + BASE + "/ficha", "GET " + BASE + "/inventario",
                                        "GET " + BASE + "/inventario", "GET " + BASE + "/guerreiros"}));
}

TEST_F(DadosInterfaceTeste, SegundaLeituraDaMesmaRotaEmVooERecusadaOutraRotaNao) {
    // This transport holds each request until the test answers it, which keeps the first read in
    // flight while the others start.
    auto manual = std::make_shared<teste::TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    auto primeira = c.arvore.tarefas().iniciar_futuro(dados.carregar_reino());
    auto segunda = c.arvore.tarefas().iniciar_futuro(dados.carregar_reino());
    auto ficha = c.arvore.tarefas().iniciar_futuro(dados.carregar_ficha());
    c.arvore.passar(0.1);
    ASSERT_TRUE(segunda.pronto());
    // The refusal is per route: the second kingdom read ends at once with the same silent code as
    // a missing resource, while the ficha read has a different route and waits its turn.
    EXPECT_EQ(segunda.valor()->codigo(), "SEM_RECURSO");
    EXPECT_EQ(segunda.valor()->mensagem(), "");
    EXPECT_FALSE(ficha.pronto()) << "a ficha espera na fila do Api, não é recusada";

    manual->responder(200, R"({"ok":true,"dados":{"correio":{"nao_lidas":0}}})");
    // Time must pass between the two replies: the ficha request leaves the queue after the
    // kingdom's answer is handled, and the next reply is meant for it.
    c.arvore.passar(0.1);
    manual->responder(200, R"({"ok":true,"dados":{"ficha":{"nome":"Zé"}}})");
    c.arvore.passar(0.1);
    ASSERT_TRUE(primeira.pronto());
    ASSERT_TRUE(ficha.pronto());
    EXPECT_TRUE(primeira.valor()->ok);
    EXPECT_TRUE(ficha.valor()->ok);
    // Two addresses for three calls: the refused read did not reach the transport.
    EXPECT_EQ(manual->urls, (std::vector<std::string>{BASE + "/reino", BASE + "/ficha"}));

    // Livre de novo: a próxima leitura do reino vai.
    auto terceira = c.arvore.tarefas().iniciar_futuro(dados.carregar_reino());
    c.arvore.passar(0.1);
    EXPECT_EQ(manual->urls.size(), 3u);
    manual->responder(200, R"({"ok":true,"dados":{}})");
    c.arvore.passar(0.1);
    EXPECT_TRUE(terceira.pronto());
}

TEST_F(DadosInterfaceTeste, CarregarInicialLeReinoFichaEInventarioEmOrdem) {
    // One empty success per read. Empty data is enough here, since the test looks at the order of
    // the requests alone.
    c.roteiro->responder(200, corpo_ok());
    c.roteiro->responder(200, corpo_ok());
    c.roteiro->responder(200, corpo_ok());
    ASSERT_TRUE(c.rodar(concluida(dados.carregar_inicial())));
    EXPECT_EQ(urls(), (std::vector<std::string>{"GET " + BASE + "/reino", "GET " + BASE + "/ficha",
                                                "GET " + BASE + "/inventario"}));
}

TEST_F(DadosInterfaceTeste, PocaoAtualizaABolsaPeloReciboAvisaERelêOInventario) {
    c.roteiro->responder(200, corpo_ok(json(R"({"inventario":{"pocoes":[
        {"pocao":"vida","nome":"Poção de vida","na_bolsa":3.0},
        {"pocao":"energia","nome":"Poção de energia","na_bolsa":5.0}]}})")));
    c.rodar(dados.carregar_inventario());
    // Drops the announcement made by the initial load, so index 0 below is the one caused by the
    // receipt.
    inventarios.clear();

    // The replies are consumed in order: first the receipt of the potion, then the inventory read
    // that follows it.
    c.roteiro->responder(200, corpo_ok(json(R"({"recibo":{"na_bolsa":{"vida":2.0}}})")));
    c.roteiro->responder(200, corpo_ok(json(R"({"inventario":{"pocoes":[{"pocao":"vida","na_bolsa":2}]}})")));
    const auto e = c.rodar(dados.usar_pocao("vida"));
    ASSERT_TRUE(e && e->ok);
    EXPECT_FALSE(e->chave.empty());

    // Three requests: the initial inventory load, the POST that uses the potion and the GET that
    // rereads the inventory.
    ASSERT_EQ(c.roteiro->enviados.size(), 3u);
    EXPECT_EQ(c.roteiro->enviados[1].url, BASE + "/cidade/alquimia/usar");
    // Both sides are parsed first, so spacing and key order in the body do not matter.
    EXPECT_EQ(json(c.roteiro->enviados[1].corpo.c_str()), json(R"({"pocao":"vida"})"));
    EXPECT_EQ(c.roteiro->enviados[2].url, BASE + "/inventario");

    ASSERT_EQ(inventarios.size(), 2u) << "uma vez pelo recibo, outra pela releitura";
    EXPECT_EQ(inventarios[0]["pocoes"][0]["na_bolsa"], 2);
    // Needs its own check because the JSON library treats 2 and 2.0 as equal. The receipt said
    // 2.0, and the bag has to end up holding a whole number.
    EXPECT_TRUE(inventarios[0]["pocoes"][0]["na_bolsa"].is_number_integer());
    EXPECT_EQ(inventarios[0]["pocoes"][1]["na_bolsa"], 5.0) << "a energia fica como estava";
    // One notice for the whole use; the reread that follows adds none.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], std::make_pair(std::string("Poção usada."), false));
}

TEST_F(DadosInterfaceTeste, PocaoRecusadaSoAvisaComErro) {
    c.roteiro->responder(200, corpo_ok(json(R"({"inventario":{"pocoes":[{"pocao":"vida","na_bolsa":3}]}})")));
    c.rodar(dados.carregar_inventario());
    const Valor antes = dados.inventario;
    inventarios.clear();

    struct Caso {
        Valor corpo;
        std::string aviso;
    };
    // The server's message is shown when it has text; an empty one gives way to a fixed sentence.
    // Both notices carry the error flag.
    const Caso casos[] = {
        {corpo_erro("SEM_POCAO", "Você não tem essa poção."), "Você não tem essa poção."},
        {json(R"({"ok":false,"erro":{"codigo":"X","mensagem":""}})"), "A poção não foi usada."},
    };
    for (const Caso& caso : casos) {
        avisos.clear();
        c.roteiro->responder(409, caso.corpo);
        const auto e = c.rodar(dados.usar_pocao("vida"));
        EXPECT_FALSE(e->ok);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0], std::make_pair(caso.aviso, true));
    }
    EXPECT_EQ(dados.inventario, antes);
    EXPECT_TRUE(inventarios.empty());
    // The three are the initial load and the two refused uses.
    EXPECT_EQ(c.roteiro->enviados.size(), 3u) << "sem releitura depois da recusa";
}

TEST_F(DadosInterfaceTeste, ReleituraDoReinoACada30sDeTempoAtivoEORelogioSempreAnda) {
    c.roteiro->responder(200, corpo_ok(json(R"({"relogio":{"segundos_novo_dia":1000}})")));
    c.rodar(dados.carregar_reino());
    // Forgets the explicit load, so what is counted from here on comes from tick.
    c.roteiro->enviados.clear();

    for (int i = 0; i < 29; ++i) dados.tick(1.0, true);
    c.arvore.passar(0.1);
    // At 29 active seconds the read is not due yet. The reply is queued just before the tick that
    // completes 30.
    EXPECT_TRUE(c.roteiro->enviados.empty());
    c.roteiro->responder(200, corpo_ok(json(R"({"relogio":{"segundos_novo_dia":900}})")));
    dados.tick(1.0, true);
    c.arvore.passar(0.1);
    ASSERT_EQ(urls(), (std::vector<std::string>{"GET " + BASE + "/reino"}));
    EXPECT_EQ(reinos, 2) << "o resultado chega pelo sinal";

    // 20 s ativos, 5 min na arena, 9 s ativos: nada; o 30º segundo ativo lê.
    for (int i = 0; i < 20; ++i) dados.tick(1.0, true);
    // These 300 seconds would trigger ten reads if inactive time counted. They are left out of the
    // 30-second count but still taken off the clock, which goes from 900 to 580.
    for (int i = 0; i < 300; ++i) dados.tick(1.0, false);
    EXPECT_DOUBLE_EQ(dados.relogio.restante, 900.0 - 320.0) << "o relógio anda também fora do ativo";
    for (int i = 0; i < 9; ++i) dados.tick(1.0, true);
    c.arvore.passar(0.1);
    // Still the one request from before: 20 plus 9 active seconds make 29, counted afresh since
    // the last periodic read.
    EXPECT_EQ(c.roteiro->enviados.size(), 1u);
    c.roteiro->responder(200, corpo_ok());
    dados.tick(1.0, true);
    c.arvore.passar(0.1);
    EXPECT_EQ(c.roteiro->enviados.size(), 2u);
}

}  // namespace
}  // namespace ididu
