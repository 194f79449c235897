// Transporte HTTP de ponta a ponta contra servidores no laço local iniciados pelo próprio teste:
// verificação do certificado ligada (autoassinado recusado), desligada só para o laço local com
// --dev-tls-inseguro, gzip, tempo esgotado num servidor mudo, porta fechada, corpo de imagem, limite
// de 8 MiB, entrada pelo Api com a escolha de TLS da Config e uma ação repetida depois de uma resposta
// perdida, com a mesma Idempotency-Key e um só efeito no servidor.
#include "src/api/transporte_http.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"

#include "testes/motor/rede/servidores_teste.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/rede/cliente_http.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace ididu {
namespace {

using namespace std::chrono_literals;
using motor::teste::CertificadosTeste;
using motor::teste::PedidoRecebido;
using motor::teste::RespostaTeste;
using motor::teste::ServidorHttpTeste;

// Sends real requests from TransporteHttp, directly or through Api, to loopback servers and
// compares status, bytes, text and player messages with fixed expectations. A test usually starts
// its server, then builds a Laco, whose rodar drives the coroutine by alternating HTTP polling and
// tree steps until the result is ready or time runs out. Certificates are generated once, on the
// first call, and shared by reference. Handlers run on the server's threads, so state they share
// with a test needs a lock and must outlive the server.
const CertificadosTeste& certificados() {
    static const CertificadosTeste c = CertificadosTeste::gerar().value();
    return c;
}

// Owns the tree and the HTTP client that the transports use by pointer. Tests declare it before
// the transport, so the transport is destroyed first.
struct Laco {
    motor::Arvore arvore;
    motor::ClienteHttp http;

    // Roda a tarefa sondando o HTTP e passando quadros, com prazo de relógio de verdade.
    template <class T>
    std::optional<T> rodar(motor::Tarefa<T> tarefa, double limite_s = 15.0) {
        motor::Futuro<T> f = arvore.tarefas().iniciar_futuro(std::move(tarefa));
        const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(limite_s);
        // Two clocks run here. The limit is wall time because sockets need it, while tree time
        // advances 1/60 s per turn whatever the turn really takes: a 0.2 s pause in the tree is
        // over after about 12 turns, which can be far less than 0.2 s of wall time.
        while (!f.pronto() && std::chrono::steady_clock::now() < fim) {
            http.sondar();
            arvore.passo(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        if (!f.pronto()) return std::nullopt;
        return *f.valor();
    }

    std::shared_ptr<TransporteHttp> transporte(TransporteHttp::EscolhaTls tls = {}) {
        return std::make_shared<TransporteHttp>(arvore.raiz(), std::move(tls), &http);
    }
};

TEST(TransporteHttp, AutoassinadoRecusadoComVerificacao) {
    ServidorHttpTeste s(certificados().autoassinado);
    ASSERT_TRUE(s.ativo());
    Laco l;
    auto t = l.transporte();
    auto r = l.rodar(t->enviar("GET", s.url("/ola"), {}, ""));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->rede_ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->erro_rede, "Falha na conexão segura (certificado do servidor recusado).");
    EXPECT_TRUE(r->bytes.empty());
}

TEST(TransporteHttp, InseguroSoNoLacoLocalComAOpcao) {
    ServidorHttpTeste s(certificados().autoassinado);
    Laco l;
    Config config;
    config.arquivo_config = "";
    config.aplicar_argumentos({"--dev-tls-inseguro"});
    // The lambda holds config by reference, so a later change to it reaches this same transport;
    // config is declared first and outlives it.
    auto t = l.transporte([&config](std::string_view url) { return config.tls_para(url); });
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto r = l.rodar(t->enviar("GET", s.url("/ola", host), {}, ""));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->rede_ok) << host << ": " << r->erro_rede;
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->corpo, "ola");
    }
    // Sem a opção, o mesmo endereço volta a verificar.
    config.tls_inseguro_local = false;
    // The transport was not rebuilt, so this refusal shows that the TLS choice is asked again for
    // a new request rather than kept from the earlier ones.
    auto r = l.rodar(t->enviar("GET", s.url("/ola"), {}, ""));
    EXPECT_EQ(r->erro_rede, "Falha na conexão segura (certificado do servidor recusado).");
}

TEST(TransporteHttp, CertificadoDaAutoridadeAceitoComVerificacaoLigada) {
    ServidorHttpTeste s(certificados().assinado);
    Laco l;
    auto t = l.transporte([](std::string_view) {
        // Just the authority's PEM is filled in; the other options keep their defaults, so the
        // server is accepted through its signature and not by relaxing the check.
        motor::OpcoesTls tls;
        tls.ca_pem = certificados().ca_pem;
        return tls;
    });
    auto r = l.rodar(t->enviar("POST", s.url("/eco"), {"Content-Type: application/json"}, R"({"a":1})"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->rede_ok) << r->erro_rede;
    EXPECT_EQ(std::string(r->bytes.begin(), r->bytes.end()), R"({"a":1})");
    EXPECT_EQ(r->corpo, "") << "application/octet-stream não é texto";
    EXPECT_EQ(r->cabecalhos["x-metodo"], "POST");
}

TEST(TransporteHttp, GzipCabecalhosEImagem) {
    ServidorHttpTeste s;
    s.rota("/retrato.webp", [](const PedidoRecebido&) {
        return RespostaTeste{200, "image/webp", "RIFF....WEBP"};
    });
    s.rota("/semtipo", [](const PedidoRecebido&) { return RespostaTeste{200, "", "{\"ok\":true}"}; });
    Laco l;
    auto t = l.transporte();
    auto g = l.rodar(t->enviar("GET", s.url("/gzip?n=200000"), {}, ""));
    ASSERT_TRUE(g && g->rede_ok) << (g ? g->erro_rede : "sem resposta");
    EXPECT_EQ(std::string(g->bytes.begin(), g->bytes.end()), motor::teste::texto_padrao(200000));
    EXPECT_EQ(s.recebidos().back().cabecalhos["accept-encoding"].find("gzip") != std::string::npos, true);

    auto c = l.rodar(t->enviar("GET", s.url("/cabecalhos"), {}, ""));
    EXPECT_EQ(c->status, 201);
    // The value itself contains a colon, so the header line has to be split at the first one:
    // x-valor and then a: b.
    EXPECT_EQ(c->cabecalhos["x-valor"], "a: b");
    EXPECT_EQ(c->corpo, "com cabecalhos");

    auto img = l.rodar(t->enviar("GET", s.url("/retrato.webp"), {}, ""));
    EXPECT_TRUE(img->rede_ok);
    EXPECT_EQ(img->corpo, "");
    EXPECT_EQ(img->bytes.size(), 12u);

    auto st = l.rodar(t->enviar("GET", s.url("/status?c=503"), {}, ""));
    EXPECT_TRUE(st->rede_ok) << "um status de erro não é falha de rede";
    EXPECT_EQ(st->status, 503);
    EXPECT_EQ(st->corpo, "status 503");
}

TEST(TransporteHttp, FalhasDeRedeComOsTextosDoJogador) {
    Laco l;
    auto t = l.transporte();
    {
        motor::teste::PortaFechada fechada;
        auto r =
            l.rodar(t->enviar("GET", "http://127.0.0.1:" + std::to_string(fechada.porta()) + "/", {}, ""));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->erro_rede, "Sem conexão com o servidor dd Ididu.");
    }
    {
        motor::teste::ServidorMudo mudo;
        // The limit is changed on the shared transport, so the next block has to put the default
        // back.
        t->tempo_limite = 1.0;
        const auto inicio = std::chrono::steady_clock::now();
        auto r = l.rodar(t->enviar("GET", "http://127.0.0.1:" + std::to_string(mudo.porta()) + "/", {}, ""));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->erro_rede, "O servidor demorou demais para responder.");
        // With a limit of 1 s, at least 900 ms must pass; the 100 ms margin absorbs timer
        // differences, and an immediate error would fail here.
        EXPECT_GE(std::chrono::steady_clock::now() - inicio, 900ms);
    }
    {
        ServidorHttpTeste s;
        t->tempo_limite = TransporteHttp::TEMPO_LIMITE;
        // (8 << 20) + 1 is 8388609 bytes, one more than the 8 MiB limit, so the transfer is cut
        // although the server answers.
        auto r = l.rodar(t->enviar("GET", s.url("/bytes?n=" + std::to_string((8 << 20) + 1)), {}, ""));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->rede_ok);
        // rfind with position 0 matches at the start alone, so this tests the prefix and leaves
        // the detail inside the parentheses free.
        EXPECT_EQ(r->erro_rede.rfind("Falha de rede (", 0), 0u) << r->erro_rede;
    }
    // The CR LF inside the header would split it into two lines. The request is refused before a
    // connection starts, so the port in the address does not matter and the message differs from a
    // connection failure.
    auto ruim = l.rodar(t->enviar("GET", "http://127.0.0.1:1/", {"X: a\r\nY: b"}, ""));
    EXPECT_EQ(ruim->erro_rede.rfind("Não foi possível iniciar a conexão (", 0), 0u) << ruim->erro_rede;
}

TEST(TransporteHttp, ApiEntraPeloHttpsComAEscolhaDeTlsDaConfig) {
    ServidorHttpTeste s(certificados().autoassinado);
    s.rota("/api/v1/sessao", [](const PedidoRecebido&) {
        return RespostaTeste{
            200, "application/json",
            R"({"ok":true,"dados":{"sessao":{"token_acesso":"A","token_renovacao":"R","expira_em":900}}})"};
    });
    Laco l;
    Config config;
    config.arquivo_config = "";
    config.aplicar_argumentos({"--servidor=https://127.0.0.1:" + std::to_string(s.porta())});
    {
        auto* api = l.arvore.persistentes()->criar_filho<Api>(&config, &l.http);
        EXPECT_EQ(api->servidor, config.servidor) << "o Api copia o servidor da Config na partida";
        auto e = l.rodar(api->entrar("joao", "x"));
        ASSERT_TRUE(e);
        EXPECT_EQ(e->codigo(), "SEM_CONEXAO");
        EXPECT_EQ(e->mensagem(), "Falha na conexão segura (certificado do servidor recusado).");
        api->liberar_depois();
        // The release is deferred, so a step of zero seconds lets it take place before the second
        // Api is created.
        l.arvore.passo(0.0);
    }
    config.aplicar_argumentos({"--dev-tls-inseguro"});
    auto* api = l.arvore.persistentes()->criar_filho<Api>(&config, &l.http);
    auto e = l.rodar(api->entrar("joao", "x"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ok) << e->mensagem();
    EXPECT_TRUE(api->logado());
    const PedidoRecebido p = s.recebidos().back();
    EXPECT_EQ(p.cabecalhos.at("accept"), "application/json");
    EXPECT_EQ(p.cabecalhos.at("content-type"), "application/json");
    EXPECT_EQ(Valor::parse(p.corpo)["cliente"], Api::cliente());
}

// Servidor com idempotência: guarda a resposta de cada chave; a primeira demora mais que o tempo limite
// do cliente (a resposta se perde), a repetição devolve a guardada com Idempotent-Replayed.
struct ServidorIdempotente {
    std::mutex mutex;
    int efeitos = 0;
    std::map<std::string, std::string> guardadas;
    // Records the key of each request, repeats included, while efeitos grows only for a key not
    // seen before.
    std::vector<std::string> chaves;

    // Looks the key up under the lock: a new one counts an effect and stores its response, a known
    // one gets the stored body back.
    RespostaTeste tratar(const PedidoRecebido& p) {
        const std::string chave =
            p.cabecalhos.count("idempotency-key") ? p.cabecalhos.at("idempotency-key") : "";
        bool primeira = false;
        std::string corpo;
        {
            std::lock_guard trava(mutex);
            chaves.push_back(chave);
            auto it = guardadas.find(chave);
            if (it == guardadas.end()) {
                ++efeitos;
                corpo = R"({"ok":true,"dados":{"curado":)" + std::to_string(efeitos) + "}}";
                // Stored before the wait below, because the repeat arrives while the first call is
                // still sleeping. The client gives up after 1 s and the wait lasts 1.5 s; storing
                // afterwards could make the repeat count a second effect.
                guardadas[chave] = corpo;
                primeira = true;
            } else {
                corpo = it->second;
            }
        }
        if (primeira) {
            // Sleeping outside the lock lets the repeat be answered at once instead of waiting for
            // this thread.
            std::this_thread::sleep_for(1500ms);
            return RespostaTeste{200, "application/json", corpo};
        }
        RespostaTeste r{200, "application/json", corpo};
        r.cabecalhos = {{"Idempotent-Replayed", "true"}};
        return r;
    }
};

TEST(TransporteHttp, AcaoRepetidaDepoisDeRespostaPerdidaTemUmSoEfeito) {
    // O servidor (e as suas threads) morre antes do estado que os tratadores usam.
    ServidorIdempotente idem;
    ServidorHttpTeste s(certificados().assinado);
    s.rota("/api/v1/cidade/cabana", [&idem](const PedidoRecebido& p) { return idem.tratar(p); });
    Laco l;
    auto* api = l.arvore.persistentes()->criar_filho<Api>(nullptr, &l.http);
    auto t = std::make_shared<TransporteHttp>(
        api,
        [](std::string_view) {
            motor::OpcoesTls tls;
            tls.ca_pem = certificados().ca_pem;
            return tls;
        },
        &l.http);
    // Shorter than the handler's 1.5 s, which is what loses the first response.
    t->tempo_limite = 1.0;
    api->configurar(t, "https://localhost:" + std::to_string(s.porta()));
    api->pausa_rede = 0.2;
    // Sessão de teste direto no Api (não há rota de entrada neste servidor).
    s.rota("/api/v1/sessao", [](const PedidoRecebido&) {
        return RespostaTeste{200, "application/json",
                             R"({"ok":true,"dados":{"sessao":{"token_acesso":"A","token_renovacao":"R"}}})"};
    });
    ASSERT_TRUE(l.rodar(api->entrar("joao", "x"))->ok);

    auto e = l.rodar(api->agir("/cidade/cabana", {{"porcao", 1.0}}));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ok) << e->mensagem();
    EXPECT_TRUE(e->repetida);
    // The body stored by the first call carries 1; a second execution would have answered 2.
    EXPECT_EQ(e->dados["curado"], 1);
    std::lock_guard trava(idem.mutex);
    EXPECT_EQ(idem.efeitos, 1);
    ASSERT_EQ(idem.chaves.size(), 2u);
    EXPECT_EQ(idem.chaves[0], e->chave);
    EXPECT_EQ(idem.chaves[1], e->chave);
}

}  // namespace
}  // namespace ididu
