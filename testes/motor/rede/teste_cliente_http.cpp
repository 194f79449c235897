// ClienteHttp contra servidores HTTP/HTTPS no laço local iniciados aqui: verificação TLS, cabeçalhos,
// métodos, gzip, limite do corpo, classes de erro, cancelamento e reentrada nos retornos.
#include "motor/rede/cliente_http.hpp"

#include "testes/motor/rede/servidores_teste.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace motor {
namespace {

using teste::CertificadosTeste;
using teste::PortaFechada;
using teste::ServidorHttpTeste;
using teste::ServidorMudo;

// Roda o laço (sondar + pausa curta: a E/S é real) até `feito` ou o limite.
template <class F>
bool rodar_ate(ClienteHttp& cliente, F feito, double limite_s = 15.0) {
    // The deadline uses steady_clock, so a change of the system's wall clock can't shorten or
    // stretch the wait. The duration<double> accepts fractions of a second.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(limite_s);
    while (!feito()) {
        // The limit is checked between polls, so time spent inside sondar() adds to the wait. On
        // false, `feito` still doesn't hold, and it is up to the caller to turn that into a test
        // failure.
        if (std::chrono::steady_clock::now() > fim) return false;
        cliente.sondar();
        // `feito` is tested again straight after polling, so a condition that has just been met
        // doesn't cost another pause. It can run twice per turn, so it should be a cheap test
        // without side effects.
        if (!feito()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Turns the callback interface into a blocking call: the callback moves the response into a local
// optional and rodar_ate polls until it is filled. If nothing arrives within 15 s, the failure is
// recorded without stopping the test and the caller gets a default response.
RespostaHttp pedir(ClienteHttp& cliente, PedidoHttp pedido) {
    std::optional<RespostaHttp> r;
    cliente.enviar(std::move(pedido), [&r](RespostaHttp x) { r = std::move(x); });
    EXPECT_TRUE(rodar_ate(cliente, [&r] { return r.has_value(); })) << "sem conclusão";
    return r.value_or(RespostaHttp{});
}

PedidoHttp get(std::string url, OpcoesTls tls = {}) {
    PedidoHttp p;
    p.url = std::move(url);
    p.tls = std::move(tls);
    return p;
}

// Gives readable names to the failure messages. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new ErroHttp value missing here; until it is
// added, it prints as "?".
const char* nome(ErroHttp e) {
    switch (e) {
        case ErroHttp::NENHUM:
            return "NENHUM";
        case ErroHttp::INICIO:
            return "INICIO";
        case ErroHttp::CONEXAO:
            return "CONEXAO";
        case ErroHttp::TEMPO_ESGOTADO:
            return "TEMPO_ESGOTADO";
        case ErroHttp::TLS:
            return "TLS";
        case ErroHttp::GRANDE_DEMAIS:
            return "GRANDE_DEMAIS";
        case ErroHttp::OUTRO:
            return "OUTRO";
    }
    return "?";
}

// googletest builds a new fixture object per test, so the certificates are generated again for
// each one and no test depends on what another left behind.
class ClienteHttpTls : public ::testing::Test {
  protected:
    void SetUp() override {
        std::optional<CertificadosTeste> c = CertificadosTeste::gerar();
        // A fatal failure in SetUp keeps the test body from running, so the tests never start with
        // empty certificates.
        ASSERT_TRUE(c);
        certs = std::move(*c);
    }
    CertificadosTeste certs;
};

TEST_F(ClienteHttpTls, VerificacaoLigadaPorPadraoEDesligadaSoNoLacoLocal) {
    ServidorHttpTeste autoassinado(certs.autoassinado);
    ServidorHttpTeste autoassinado_v6(certs.autoassinado, "::1");
    // 127.0.0.2 é do laço local, mas não é um dos nomes aceitos: pedir sem verificação não desliga nada.
    ServidorHttpTeste autoassinado_outro_ip(certs.autoassinado, "127.0.0.2");
    ServidorHttpTeste assinado(certs.assinado);
    // This certificate comes from the same authority as `assinado` but names another host. Given
    // the authority, its chain is good and the host name is the one thing left to refuse, which
    // separates the name check from the chain check.
    ServidorHttpTeste nome_errado(certs.outro_nome);
    ASSERT_TRUE(autoassinado.ativo() && autoassinado_v6.ativo() && autoassinado_outro_ip.ativo() &&
                assinado.ativo() && nome_errado.ativo());

    // The fields go in by position: whether to verify, then the extra authority in PEM. The fourth
    // combination supplies an authority with verification off, to show that the name check goes
    // off as well.
    const OpcoesTls padrao{};
    const OpcoesTls sem_verificar{false, {}};
    const OpcoesTls com_ca{true, certs.ca_pem};
    const OpcoesTls sem_verificar_com_ca{false, certs.ca_pem};
    struct Caso {
        const char* o_que;
        std::string url;
        OpcoesTls tls;
        ErroHttp esperado;
    };
    // The order of the rows matters. The last one repeats the URL of the row "assinado, com a
    // autoridade, localhost" without the authority, so it has to come after it: neither the
    // authority nor a connection already verified with it may serve the later request.
    const Caso casos[] = {
        {"autoassinado, verificação padrão", autoassinado.url("/ola"), padrao, ErroHttp::TLS},
        {"autoassinado, sem verificar, 127.0.0.1", autoassinado.url("/ola"), sem_verificar, ErroHttp::NENHUM},
        {"autoassinado, sem verificar, localhost", autoassinado.url("/ola", "localhost"), sem_verificar,
         ErroHttp::NENHUM},
        {"autoassinado, sem verificar, ::1", autoassinado_v6.url("/ola"), sem_verificar, ErroHttp::NENHUM},
        {"autoassinado, sem verificar, 127.0.0.2", autoassinado_outro_ip.url("/ola"), sem_verificar,
         ErroHttp::TLS},
        {"autoassinado, com outra autoridade", autoassinado.url("/ola", "localhost"), com_ca, ErroHttp::TLS},
        {"assinado, sem a autoridade", assinado.url("/ola"), padrao, ErroHttp::TLS},
        {"assinado, com a autoridade, 127.0.0.1", assinado.url("/ola"), com_ca, ErroHttp::NENHUM},
        {"assinado, com a autoridade, localhost", assinado.url("/ola", "localhost"), com_ca,
         ErroHttp::NENHUM},
        {"nome que não confere", nome_errado.url("/ola", "localhost"), com_ca, ErroHttp::TLS},
        {"nome que não confere, sem verificar", nome_errado.url("/ola", "localhost"), sem_verificar_com_ca,
         ErroHttp::NENHUM},
        // A autoridade extra vale só para o pedido que a trouxe (nada de cache de autoridades entre pedidos).
        {"assinado, sem a autoridade, depois de usá-la", assinado.url("/ola", "localhost"), padrao,
         ErroHttp::TLS},
    };
    // A single client runs all the rows. With a new client per row, the last case could not notice
    // anything carried over from earlier requests.
    ClienteHttp cliente;
    for (const Caso& c : casos) {
        RespostaHttp r = pedir(cliente, get(c.url, c.tls));
        EXPECT_EQ(r.erro, c.esperado) << c.o_que << ": " << nome(r.erro) << " " << r.mensagem;
        if (c.esperado == ErroHttp::NENHUM) {
            EXPECT_EQ(r.status, 200) << c.o_que;
            EXPECT_EQ(r.corpo, "ola") << c.o_que;
        } else {
            // A TLS failure comes before any HTTP exchange, so there is no status to report and 0
            // stands for "no response"; the cause is in the message.
            EXPECT_EQ(r.status, 0) << c.o_que;
            EXPECT_FALSE(r.mensagem.empty()) << c.o_que;
        }
    }
}

// O resto roda sobre HTTPS verificado, como o jogo roda de verdade.
class ClienteHttpRespostas : public ClienteHttpTls {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, because the server below is built with the certificates
        // it generates.
        ClienteHttpTls::SetUp();
        // The server can't be copied and needs a certificate that doesn't exist yet when the
        // fixture is constructed, hence an optional filled in place.
        servidor.emplace(certs.assinado);
        ASSERT_TRUE(servidor->ativo());
    }
    PedidoHttp pedido(std::string_view caminho) {
        return get(servidor->url(caminho), OpcoesTls{true, certs.ca_pem});
    }

    std::optional<ServidorHttpTeste> servidor;
    // Depois do servidor: o cliente morre antes e fecha as conexões mantidas.
    ClienteHttp cliente;
};

TEST_F(ClienteHttpRespostas, CabecalhosDaRespostaEmMinusculasAparadosEOUltimoValeNoRepetido) {
    RespostaHttp r = pedir(cliente, pedido("/cabecalhos"));
    ASSERT_EQ(r.erro, ErroHttp::NENHUM) << r.mensagem;
    EXPECT_EQ(r.status, 201);
    // The server sends "X-Valor:  a: b  ". Only the first colon separates name from value, so the
    // second one stays in the value, while the spaces at both ends are dropped.
    EXPECT_EQ(r.cabecalhos["x-valor"], "a: b");
    EXPECT_EQ(r.cabecalhos["x-dup"], "2");
    EXPECT_EQ(r.cabecalhos["content-type"], "text/plain");
    for (const auto& [nome_, valor] : r.cabecalhos) {
        for (char c : nome_) EXPECT_FALSE(c >= 'A' && c <= 'Z') << nome_;
    }
    int dup = 0;
    // The map holds one value per name, but the list of lines keeps both repeats and the original
    // case, which is why the search below for "X-Dup:" with capitals finds two.
    for (const std::string& linha : r.linhas_cabecalho) {
        EXPECT_EQ(linha.find_first_of("\r\n"), std::string::npos);
        // rfind with position 0 can match only at the start of the string, so it works as a
        // "starts with" test: 0 when the prefix is there, npos otherwise.
        EXPECT_NE(linha.rfind("HTTP/", 0), 0u) << "linha de status não é cabeçalho";
        if (linha.rfind("X-Dup:", 0) == 0) ++dup;
    }
    EXPECT_EQ(dup, 2);
}

TEST_F(ClienteHttpRespostas, MetodosLevamOCorpo) {
    struct Caso {
        MetodoHttp metodo;
        const char* nome_metodo;
        std::string corpo;
    };
    const Caso casos[] = {
        {MetodoHttp::GET, "GET", ""},
        {MetodoHttp::POST, "POST", "{\"a\":1}"},
        {MetodoHttp::POST, "POST", ""},
        {MetodoHttp::PUT, "PUT", "troca"},
        {MetodoHttp::DELETE, "DELETE", ""},
        {MetodoHttp::DELETE, "DELETE", "motivo"},
        {MetodoHttp::POST, "POST", std::string(2 << 20, 'p')},  // grande: sem espera de 100 Continue
    };
    for (const Caso& c : casos) {
        PedidoHttp p = pedido("/eco");
        p.metodo = c.metodo;
        p.corpo = c.corpo;
        p.cabecalhos = {"Content-Type: application/octet-stream"};
        RespostaHttp r = pedir(cliente, p);
        ASSERT_EQ(r.erro, ErroHttp::NENHUM) << c.nome_metodo << ": " << r.mensagem;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.cabecalhos["x-metodo"], c.nome_metodo);
        // Compared with == inside EXPECT_TRUE so that a mismatch prints the size; EXPECT_EQ would
        // try to print the contents, and the last row has 2 << 20 = 2097152 bytes.
        EXPECT_TRUE(r.corpo == c.corpo) << c.nome_metodo << ": " << r.corpo.size() << " bytes";
        // recebidos() returns a vector by value, so the last element is copied out before that
        // temporary goes away. The requests run one at a time, so the last one recorded belongs to
        // this row.
        const teste::PedidoRecebido recebido = servidor->recebidos().back();
        EXPECT_EQ(recebido.metodo, c.nome_metodo);
        EXPECT_TRUE(recebido.corpo == c.corpo) << c.nome_metodo << ": " << recebido.corpo.size() << " bytes";
        EXPECT_EQ(recebido.cabecalhos.count("expect"), 0u) << c.nome_metodo;
    }
}

TEST_F(ClienteHttpRespostas, CabecalhosDoPedidoChegamAoServidor) {
    PedidoHttp p = pedido("/ola");
    p.cabecalhos = {"Authorization: Bearer abc.def", "X-Cliente: ididu", "Content-Type: application/json"};
    RespostaHttp r = pedir(cliente, p);
    ASSERT_EQ(r.erro, ErroHttp::NENHUM) << r.mensagem;
    const teste::PedidoRecebido recebido = servidor->recebidos().back();
    // The server stores header names in lower case and leaves the values as they came. If a header
    // is missing, at() throws and googletest reports the test as failed.
    EXPECT_EQ(recebido.cabecalhos.at("authorization"), "Bearer abc.def");
    EXPECT_EQ(recebido.cabecalhos.at("x-cliente"), "ididu");
    // The test doesn't set this header, so it has to come from the client itself, offering gzip on
    // its own.
    EXPECT_NE(recebido.cabecalhos.at("accept-encoding").find("gzip"), std::string::npos);
}

TEST_F(ClienteHttpRespostas, CorpoGzipChegaDescomprimido) {
    const std::string original = teste::texto_padrao(200000);
    RespostaHttp r = pedir(cliente, pedido("/gzip?n=200000"));
    ASSERT_EQ(r.erro, ErroHttp::NENHUM) << r.mensagem;
    EXPECT_EQ(r.cabecalhos["content-encoding"], "gzip");
    // Content-Length is the size that travelled, not the size delivered: for 200000 bytes of text
    // it must be below 50000. If the header were missing, operator[] would give an empty string
    // and stoul would throw, failing the test.
    EXPECT_LT(std::stoul(r.cabecalhos["content-length"]), original.size() / 4) << "veio mesmo comprimido";
    EXPECT_EQ(r.corpo.size(), original.size());
    EXPECT_TRUE(r.corpo == original);
}

// ErroHttp tells whether the exchange took place, not whether the server was pleased: a 404 or a
// 503 arrives with NENHUM, its status and its body. 204 has no body by definition.
TEST_F(ClienteHttpRespostas, StatusDeErroHttpEhRespostaComCorpo) {
    for (int c : {204, 404, 500, 503}) {
        RespostaHttp r = pedir(cliente, pedido("/status?c=" + std::to_string(c)));
        EXPECT_EQ(r.erro, ErroHttp::NENHUM) << c << ": " << nome(r.erro) << " " << r.mensagem;
        EXPECT_EQ(r.status, c);
        EXPECT_EQ(r.corpo, c == 204 ? "" : "status " + std::to_string(c));
    }
}

TEST_F(ClienteHttpRespostas, CorpoAcimaDoLimiteAbortaSemRespostaParcial) {
    // The limit is inclusive: exactly LIMITE bytes pass and one more fails, whether the size is
    // announced or not. The gzip row asks for 9/8 of LIMITE, and since that text shrinks a lot in
    // transit, the refusal depends on counting the bytes after decompression.
    const size_t LIMITE = MAX_CORPO_HTTP;
    struct Caso {
        std::string caminho;
        size_t max_corpo;
        ErroHttp esperado;
    };
    const Caso casos[] = {
        {"/bytes?n=" + std::to_string(LIMITE), LIMITE, ErroHttp::NENHUM},
        {"/bytes?n=" + std::to_string(LIMITE + 1), LIMITE, ErroHttp::GRANDE_DEMAIS},  // Content-Length
        {"/pedacos?n=" + std::to_string(LIMITE), LIMITE, ErroHttp::NENHUM},
        {"/pedacos?n=" + std::to_string(LIMITE + 1), LIMITE, ErroHttp::GRANDE_DEMAIS},  // sem tamanho
        {"/gzip?n=" + std::to_string(LIMITE + LIMITE / 8), LIMITE,
         ErroHttp::GRANDE_DEMAIS},  // cresce ao abrir
        {"/bytes?n=1001", 1000, ErroHttp::GRANDE_DEMAIS},
        {"/pedacos?n=1000", 1000, ErroHttp::NENHUM},
    };
    for (const Caso& c : casos) {
        PedidoHttp p = pedido(c.caminho);
        p.max_corpo = c.max_corpo;
        RespostaHttp r = pedir(cliente, p);
        EXPECT_EQ(r.erro, c.esperado) << c.caminho << ": " << nome(r.erro) << " " << r.mensagem;
        if (c.esperado == ErroHttp::NENHUM) {
            EXPECT_EQ(r.status, 200) << c.caminho;
            // The rows that succeed ask for exactly max_corpo bytes, so the same field also gives
            // the expected size.
            EXPECT_EQ(r.corpo.size(), c.max_corpo) << c.caminho;
        } else {
            // The server did answer 200 with headers, but an aborted response keeps none of that,
            // so the caller can't take a truncated body for a complete one.
            EXPECT_EQ(r.status, 0) << c.caminho;
            EXPECT_TRUE(r.corpo.empty()) << c.caminho;
            EXPECT_TRUE(r.cabecalhos.empty()) << c.caminho;
        }
    }
}

TEST_F(ClienteHttpRespostas, VariosPedidosAoMesmoTempo) {
    // The slots exist before the first request and the vector isn't resized afterwards, because
    // the callbacks hold a reference to it until their responses arrive.
    std::vector<std::optional<RespostaHttp>> respostas(24);
    for (size_t i = 0; i < respostas.size(); ++i) {
        PedidoHttp p = pedido("/eco");
        p.metodo = MetodoHttp::POST;
        p.corpo = "pedido " + std::to_string(i);
        // `i` is captured by value, since the loop variable has moved on by the time the callback
        // runs. Responses may finish in any order; slot 7 must still receive "pedido 7".
        cliente.enviar(p, [&respostas, i](RespostaHttp r) { respostas[i] = std::move(r); });
    }
    // Nothing has been polled yet, so all 24 must still be pending: sending doesn't deliver
    // responses.
    EXPECT_EQ(cliente.pendentes(), respostas.size());
    ASSERT_TRUE(rodar_ate(cliente, [&] {
        for (const auto& r : respostas)
            if (!r) return false;
        return true;
    }));
    for (size_t i = 0; i < respostas.size(); ++i) {
        EXPECT_EQ(respostas[i]->erro, ErroHttp::NENHUM) << respostas[i]->mensagem;
        EXPECT_EQ(respostas[i]->corpo, "pedido " + std::to_string(i));
    }
    EXPECT_EQ(cliente.pendentes(), 0u);
}

TEST(ClienteHttpFalhas, ServidorMudoDaTempoEsgotado) {
    ServidorMudo mudo;
    ASSERT_GT(mudo.porta(), 0);
    ClienteHttp cliente;
    // The two schemes stop at different points: with http the connection completes and the
    // response never comes, with https the TLS handshake gets no answer. Both must end in the same
    // error class.
    for (const char* esquema : {"http", "https"}) {
        PedidoHttp p = get(std::string(esquema) + "://127.0.0.1:" + std::to_string(mudo.porta()) + "/");
        // Well below the 15 s that pedir waits, so the request's own limit is what ends it.
        p.tempo_limite = 0.3;
        RespostaHttp r = pedir(cliente, p);
        EXPECT_EQ(r.erro, ErroHttp::TEMPO_ESGOTADO) << esquema << ": " << nome(r.erro) << " " << r.mensagem;
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.mensagem.empty());
    }
}

TEST(ClienteHttpFalhas, PortaFechadaDaConexao) {
    PortaFechada fechada;
    ASSERT_GT(fechada.porta(), 0);
    ClienteHttp cliente;
    // The refusal happens while opening the TCP connection, before TLS starts, so https must also
    // give CONEXAO and not TLS.
    for (const char* esquema : {"http", "https"}) {
        RespostaHttp r =
            pedir(cliente, get(std::string(esquema) + "://127.0.0.1:" + std::to_string(fechada.porta())));
        EXPECT_EQ(r.erro, ErroHttp::CONEXAO) << esquema << ": " << nome(r.erro) << " " << r.mensagem;
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.codigo, 0);
    }
}

TEST(ClienteHttpFalhas, PedidoQueNaoComecaSoConcluiNoSondar) {
    struct Caso {
        const char* o_que;
        PedidoHttp pedido;
    };
    // The URL is well formed, so the header is the sole reason for refusal: its line break would
    // turn one entry into two header lines.
    PedidoHttp injecao = get("http://127.0.0.1:1/");
    injecao.cabecalhos = {"X-A: 1\r\nX-B: 2"};
    const Caso casos[] = {
        {"esquema", get("ftp://127.0.0.1/arquivo")},
        {"URL malformada", get("https://[::1/")},
        {"vazia", get("")},
        {"cabeçalho com quebra de linha", injecao},
    };
    ClienteHttp cliente;
    for (const Caso& c : casos) {
        int chamadas = 0;
        RespostaHttp r;
        cliente.enviar(c.pedido, [&](RespostaHttp x) {
            ++chamadas;
            r = std::move(x);
        });
        EXPECT_EQ(chamadas, 0) << c.o_que << ": nunca dentro de enviar()";
        // One poll is enough and rodar_ate isn't needed: these requests fail before reaching the
        // network, and the result is just waiting to be delivered.
        cliente.sondar();
        EXPECT_EQ(chamadas, 1) << c.o_que;
        EXPECT_EQ(r.erro, ErroHttp::INICIO) << c.o_que << ": " << nome(r.erro) << " " << r.mensagem;
        EXPECT_NE(r.codigo, 0) << c.o_que;
        EXPECT_EQ(r.status, 0);
    }
}

TEST(ClienteHttpFalhas, CancelarNaoChamaORetorno) {
    ServidorMudo mudo;
    ClienteHttp cliente;
    int chamadas = 0;
    auto contar = [&chamadas](RespostaHttp) { ++chamadas; };
    PedidoHttp p = get("http://127.0.0.1:" + std::to_string(mudo.porta()) + "/");
    // Tempo limite curto: sem o cancelamento, a falha por tempo chegaria na espera do fim.
    p.tempo_limite = 0.5;
    const uint64_t em_curso = cliente.enviar(p, contar);
    // Um pedido que já falhou e espera entrega também pode ser cancelado.
    const uint64_t pronto = cliente.enviar(get("ftp://x/"), contar);
    EXPECT_NE(em_curso, pronto);
    // `pronto` is cancelled on turn 0, before any poll could deliver its failure. `em_curso` is
    // cancelled on turn 2, after two polls have had a chance to start its connection.
    for (int i = 0; i < 5; ++i) {
        if (i == 0) {
            EXPECT_TRUE(cliente.cancelar(pronto));
        }
        if (i == 2) {
            EXPECT_TRUE(cliente.cancelar(em_curso));
        }
        if (i < 2) {
            EXPECT_EQ(chamadas, 0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        cliente.sondar();
    }
    EXPECT_EQ(cliente.pendentes(), 0u);
    // Together with the loop's pauses this goes past the 0.5 s limit of `em_curso`, so a timeout
    // that had survived the cancellation would show up in the next poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    cliente.sondar();
    EXPECT_EQ(chamadas, 0);
    // Cancelling returns true just while there is something to cancel: a second attempt on the
    // same request, or an unknown number, gives false.
    EXPECT_FALSE(cliente.cancelar(em_curso));
    EXPECT_FALSE(cliente.cancelar(12345));
}

TEST(ClienteHttpFalhas, RetornoPodeEnviarDeNovoOuDestruirOCliente) {
    ServidorHttpTeste servidor;
    ASSERT_TRUE(servidor.ativo());
    // Kept in a unique_ptr so that a callback further down can destroy the client in the middle of
    // sondar().
    auto cliente = std::make_unique<ClienteHttp>();
    std::optional<RespostaHttp> segunda;
    // The second request is sent from inside the delivery of the first, so the client has to
    // accept a new entry while it is still going through its completions.
    cliente->enviar(get(servidor.url("/ola")), [&](RespostaHttp r) {
        EXPECT_EQ(r.corpo, "ola");
        cliente->enviar(get(servidor.url("/status?c=202")),
                        [&](RespostaHttp r2) { segunda = std::move(r2); });
    });
    ASSERT_TRUE(rodar_ate(*cliente, [&] { return segunda.has_value(); }));
    EXPECT_EQ(segunda->status, 202);

    // Duas conclusões na mesma sondagem: a primeira destrói o cliente; a segunda não é entregue e nada
    // mais é tocado (o ASan acusaria).
    int chamadas = 0;
    cliente->enviar(get("ftp://a/"), [&](RespostaHttp) {
        ++chamadas;
        cliente.reset();
    });
    cliente->enviar(get("ftp://b/"), [&](RespostaHttp) { ++chamadas; });
    cliente->sondar();
    // The count also fixes the delivery order. In order of sending, the first callback adds 1 and
    // destroys the client; in reverse order both would run and the total would be 2.
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(cliente, nullptr);
}

}  // namespace
}  // namespace motor
