// ClienteWebSocket contra o servidor de eco WS/WSS no laço local: texto, binário, ordem, códigos de
// fechamento dos dois lados, cabeçalhos extras, TLS, tempo esgotado, limites e uso fora de estado.
#include "motor/rede/cliente_websocket.hpp"

#include "testes/motor/rede/servidores_teste.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace motor {
namespace {

using teste::CertificadosTeste;
using teste::ServidorWsTeste;
using Tipo = TipoEventoWebSocket;

// Acumula os eventos de um cliente enquanto roda o laço (sondar + pausa curta: a E/S é real).
struct Coletor {
    // A reference, so the client must be declared before the collector and outlive it, as the
    // tests do.
    ClienteWebSocket& ws;
    std::vector<EventoWebSocket> eventos;

    bool esperar(const std::function<bool()>& feito, double limite_s = 15.0) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(limite_s);
        while (!feito()) {
            if (std::chrono::steady_clock::now() > fim) return false;
            // The whole batch is stored, in order, before `feito` is tested again. Events that
            // arrive together with the awaited one are therefore in the list too, and the exact
            // size checks in the tests can catch surplus ones.
            for (EventoWebSocket& e : ws.sondar()) eventos.push_back(std::move(e));
            if (!feito()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    size_t contar(Tipo t) const {
        return size_t(std::count_if(eventos.begin(), eventos.end(),
                                    [t](const EventoWebSocket& e) { return e.tipo == t; }));
    }
    // Counts what has been collected since the list was last cleared, not just new arrivals, so an
    // event already received satisfies it at once. Waiting for ABERTO on a connection that fails
    // uses up the whole 15 s.
    bool esperar_tipo(Tipo t, size_t n = 1) {
        return esperar([&] { return contar(t) >= n; });
    }
    // Searches from the end and returns null if there is no such event. The pointer goes into
    // `eventos`, so it stops being valid when the list grows or is cleared.
    const EventoWebSocket* ultimo(Tipo t) const {
        for (auto it = eventos.rbegin(); it != eventos.rend(); ++it)
            if (it->tipo == t) return &*it;
        return nullptr;
    }
    // Empty when there was no ERRO, so it can go into any failure message without a check first.
    std::string erro() const {
        const EventoWebSocket* e = ultimo(Tipo::ERRO);
        return e ? e->dados : std::string();
    }
};

// O servidor registra o fechamento na sua thread, um instante depois de responder ao cliente.
std::vector<teste::FechamentoRecebido> fechamentos_de(const ServidorWsTeste& s, size_t n) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<teste::FechamentoRecebido> r = s.fechamentos();
    // Returns as soon as there are n records, or with whatever there is after 10 s; the caller has
    // to check the size before using them.
    while (r.size() < n && std::chrono::steady_clock::now() < fim) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        r = s.fechamentos();
    }
    return r;
}

class ClienteWebSocketTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        std::optional<CertificadosTeste> c = CertificadosTeste::gerar();
        ASSERT_TRUE(c);
        certs = std::move(*c);
        // Both servers are new for each test, so their lists of openings and closings start empty
        // and the tests can count from zero.
        ws_puro.emplace();
        wss.emplace(certs.assinado);
        ASSERT_GT(ws_puro->porta(), 0);
        ASSERT_GT(wss->porta(), 0);
    }
    OpcoesWebSocket opcoes_wss() const {
        OpcoesWebSocket o;
        o.tls = OpcoesTls{true, certs.ca_pem};
        return o;
    }
    // Um cliente por servidor, nos dois esquemas.
    struct Alvo {
        const char* nome;
        std::string url;
        OpcoesWebSocket opcoes;
        ServidorWsTeste* servidor;
    };
    std::vector<Alvo> alvos() {
        // The pointers refer to the servers inside the fixture's optionals, so an Alvo is usable
        // only while the fixture lives.
        return {{"ws", ws_puro->url("/eco"), {}, &*ws_puro}, {"wss", wss->url("/eco"), opcoes_wss(), &*wss}};
    }

    CertificadosTeste certs;
    std::optional<ServidorWsTeste> ws_puro;
    std::optional<ServidorWsTeste> wss;
};

TEST_F(ClienteWebSocketTeste, TextoIdaEVoltaEFechamentoPeloCliente) {
    for (const Alvo& a : alvos()) {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        // True means just that the attempt has started; success or failure comes later as events.
        ASSERT_TRUE(ws.conectar(a.url, a.opcoes)) << a.nome;
        EXPECT_EQ(ws.estado(), EstadoWebSocket::CONECTANDO);
        ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO)) << a.nome;
        ASSERT_EQ(c.contar(Tipo::ERRO), 0u) << a.nome << ": " << c.erro();
        EXPECT_EQ(ws.estado(), EstadoWebSocket::ABERTO);

        EXPECT_TRUE(ws.enviar_texto("olá, mundo"));
        ASSERT_TRUE(c.esperar_tipo(Tipo::MENSAGEM_TEXTO)) << a.nome;
        EXPECT_EQ(c.ultimo(Tipo::MENSAGEM_TEXTO)->dados, "olá, mundo");

        ws.fechar(1000, "saiu da cena");
        // The state changes inside fechar() itself, without waiting for a poll, and from then on
        // sending is refused even though the other side hasn't answered yet.
        EXPECT_EQ(ws.estado(), EstadoWebSocket::FECHANDO);
        EXPECT_FALSE(ws.enviar_texto("tarde demais"));
        ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO)) << a.nome;
        EXPECT_EQ(ws.estado(), EstadoWebSocket::FECHADO);
        const EventoWebSocket* f = c.ultimo(Tipo::FECHADO);
        // O código e o motivo são os da resposta do par (o Beast devolve o código, sem o motivo).
        EXPECT_EQ(f->codigo, 1000);
        EXPECT_EQ(c.contar(Tipo::ERRO), 0u) << c.erro();
        // Exactly three: opening, echo and closing. A duplicate FECHADO or a stray message would
        // show up here.
        ASSERT_EQ(c.eventos.size(), 3u);
        EXPECT_EQ(c.eventos.front().tipo, Tipo::ABERTO);
        EXPECT_EQ(c.eventos.back().tipo, Tipo::FECHADO);

        const std::vector<teste::FechamentoRecebido> recebidos = fechamentos_de(*a.servidor, 1);
        ASSERT_FALSE(recebidos.empty()) << a.nome;
        EXPECT_EQ(recebidos.back().codigo, 1000);
        EXPECT_EQ(recebidos.back().motivo, "saiu da cena");
    }
}

TEST_F(ClienteWebSocketTeste, MensagensBinariasEOrdem) {
    for (const Alvo& a : alvos()) {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        ASSERT_TRUE(ws.conectar(a.url, a.opcoes));
        ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO)) << a.nome << ": " << c.erro();

        std::vector<uint8_t> bytes(1024);
        // Since 7 is odd, i * 7 modulo 256 goes through all 256 byte values, four times over in
        // 1024 bytes, zeros included. For example, i = 37 gives 259, stored as 3.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
        // The four sends go out without waiting for replies, so the order of the events depends on
        // the queues on both sides. With ABERTO at position 0, the replies take positions 1 to 4.
        EXPECT_TRUE(ws.enviar_binario(bytes));
        EXPECT_TRUE(ws.enviar_texto("dois"));
        // The length is given because the data starts with a zero byte; built from the bare
        // literal, the string_view would be empty.
        EXPECT_TRUE(ws.enviar_binario(std::string_view("\0\1\2", 3)));
        // This is a command and not an echo: text goes out and 70000 binary bytes come back.
        EXPECT_TRUE(ws.enviar_texto("binario 70000"));
        ASSERT_TRUE(c.esperar([&] { return c.eventos.size() >= 5; })) << a.nome;

        ASSERT_EQ(c.eventos.size(), 5u);
        EXPECT_EQ(c.eventos[1].tipo, Tipo::MENSAGEM_BINARIA);
        EXPECT_EQ(c.eventos[1].dados, std::string(bytes.begin(), bytes.end()));
        EXPECT_EQ(c.eventos[2].tipo, Tipo::MENSAGEM_TEXTO);
        EXPECT_EQ(c.eventos[2].dados, "dois");
        EXPECT_EQ(c.eventos[3].tipo, Tipo::MENSAGEM_BINARIA);
        EXPECT_EQ(c.eventos[3].dados, std::string("\0\1\2", 3));
        EXPECT_EQ(c.eventos[4].tipo, Tipo::MENSAGEM_BINARIA);
        ASSERT_EQ(c.eventos[4].dados.size(), 70000u);
        // The position is above 255 on purpose, to cover the wrap of the pattern: 300 % 256 = 44.
        EXPECT_EQ(uint8_t(c.eventos[4].dados[300]), 300 % 256);
    }
}

TEST_F(ClienteWebSocketTeste, CodigoDeFechamentoDoServidorChegaDepoisDasMensagens) {
    for (const Alvo& a : alvos()) {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        ASSERT_TRUE(ws.conectar(a.url, a.opcoes));
        ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO)) << a.nome << ": " << c.erro();
        // Both messages are sent back to back, so the echo and the closing may reach the client in
        // the same poll; the echo must still come first.
        ws.enviar_texto("antes");
        ws.enviar_texto("fechar 4004 sessão encerrada");
        ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO)) << a.nome;
        // There is no ERRO among the three: a closing handshake started by the server is a normal
        // end, with its code and reason delivered in FECHADO.
        ASSERT_EQ(c.eventos.size(), 3u);
        EXPECT_EQ(c.eventos[1].dados, "antes");
        EXPECT_EQ(c.eventos[2].codigo, 4004);
        EXPECT_EQ(c.eventos[2].motivo, "sessão encerrada");
        EXPECT_EQ(ws.estado(), EstadoWebSocket::FECHADO);
    }
}

TEST_F(ClienteWebSocketTeste, QuedaSemFechamentoDaErroE1006) {
    for (const Alvo& a : alvos()) {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        ASSERT_TRUE(ws.conectar(a.url, a.opcoes));
        ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO)) << a.nome << ": " << c.erro();
        ws.enviar_texto("derrubar");
        ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO)) << a.nome;
        // In the WebSocket protocol 1006 is reserved for connections that end without a closing
        // frame and can't be sent, so the client itself has to fill it in.
        EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1006);
        EXPECT_EQ(c.contar(Tipo::ERRO), 1u);
        EXPECT_EQ(c.eventos.back().tipo, Tipo::FECHADO) << "FECHADO é sempre o último";
    }
}

TEST_F(ClienteWebSocketTeste, CabecalhosExtrasNaAberturaEAberturaRecusada) {
    wss->exigir_cabecalho("authorization", "Bearer xyz");
    {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        OpcoesWebSocket o = opcoes_wss();
        // The spaces around the value are there to be trimmed: the server must see "3", as checked
        // below.
        o.cabecalhos = {"Authorization: Bearer xyz", "X-Versao:  3 "};
        ASSERT_TRUE(ws.conectar(wss->url("/canal?sala=1"), o));
        ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO)) << c.erro();
        const auto aberturas = wss->aberturas();
        ASSERT_EQ(aberturas.size(), 1u);
        EXPECT_EQ(aberturas[0].at("x-versao"), "3");
        EXPECT_EQ(aberturas[0].at("_alvo"), "/canal?sala=1");
        // The Host header has to carry the port, because the server isn't listening on the default
        // one for wss.
        EXPECT_EQ(aberturas[0].at("host"), "127.0.0.1:" + std::to_string(wss->porta()));
    }
    ClienteWebSocket ws;
    Coletor c{ws, {}};
    // The same server and the same TLS options, now without the required header, so the refusal
    // comes from the HTTP answer to the opening request and not from the certificate.
    ASSERT_TRUE(ws.conectar(wss->url("/canal"), opcoes_wss()));
    ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO));
    EXPECT_EQ(c.contar(Tipo::ABERTO), 0u);
    // The client has no separate field for the HTTP status here; the number has to appear in the
    // error text.
    EXPECT_NE(c.erro().find("401"), std::string::npos) << c.erro();
    EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1006);
}

TEST_F(ClienteWebSocketTeste, VerificacaoTlsLigadaPorPadraoEDesligadaSoNoLacoLocal) {
    ServidorWsTeste autoassinado(certs.autoassinado);
    ServidorWsTeste autoassinado_outro_ip(certs.autoassinado, "127.0.0.2");
    ServidorWsTeste nome_errado(certs.outro_nome);
    const OpcoesTls sem_verificar{false, {}};
    const OpcoesTls com_ca{true, certs.ca_pem};
    struct Caso {
        const char* o_que;
        std::string url;
        OpcoesTls tls;
        bool abre;
    };
    const Caso casos[] = {
        {"autoassinado, padrão", autoassinado.url("/"), OpcoesTls{}, false},
        {"autoassinado, sem verificar, 127.0.0.1", autoassinado.url("/"), sem_verificar, true},
        {"autoassinado, sem verificar, localhost", autoassinado.url("/", "localhost"), sem_verificar, true},
        {"autoassinado, sem verificar, 127.0.0.2", autoassinado_outro_ip.url("/"), sem_verificar, false},
        {"assinado, sem a autoridade", wss->url("/"), OpcoesTls{}, false},
        {"assinado, com a autoridade, localhost", wss->url("/", "localhost"), com_ca, true},
        {"nome que não confere", nome_errado.url("/", "localhost"), com_ca, false},
    };
    for (const Caso& caso : casos) {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        OpcoesWebSocket o;
        o.tls = caso.tls;
        ASSERT_TRUE(ws.conectar(caso.url, o)) << caso.o_que;
        // Waits for whichever outcome comes first. Waiting for ABERTO alone would hold the rows
        // that must fail until the 15 s run out.
        ASSERT_TRUE(c.esperar([&] { return c.contar(Tipo::ABERTO) + c.contar(Tipo::FECHADO) > 0; }))
            << caso.o_que;
        EXPECT_EQ(c.contar(Tipo::ABERTO), caso.abre ? 1u : 0u) << caso.o_que << ": " << c.erro();
        if (!caso.abre) {
            EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1006) << caso.o_que;
            // The text must name TLS, so that a failure for another reason, such as a refused
            // connection, doesn't pass for a certificate refusal.
            EXPECT_NE(c.erro().find("TLS"), std::string::npos) << caso.o_que << ": " << c.erro();
        }
    }
}

TEST_F(ClienteWebSocketTeste, FalhasDeConexao) {
    teste::ServidorMudo mudo;
    teste::PortaFechada fechada;
    const std::string porta_muda = std::to_string(mudo.porta());
    struct Caso {
        const char* o_que;
        std::string url;
        const char* trecho_erro;
    };
    // The mute server stalls ws at the opening request and wss at the TLS handshake, and both must
    // be reported as a timeout. The closed port fails while connecting. All three end in 1006, so
    // only the text tells them apart.
    const Caso casos[] = {
        {"ws mudo", "ws://127.0.0.1:" + porta_muda + "/", "tempo esgotado"},
        {"wss mudo", "wss://127.0.0.1:" + porta_muda + "/", "tempo esgotado"},
        {"porta fechada", "ws://127.0.0.1:" + std::to_string(fechada.porta()) + "/", "conectar"},
    };
    for (const Caso& caso : casos) {
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        OpcoesWebSocket o;
        o.tempo_limite = 0.3;
        ASSERT_TRUE(ws.conectar(caso.url, o)) << caso.o_que;
        ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO)) << caso.o_que;
        EXPECT_EQ(c.contar(Tipo::ABERTO), 0u);
        EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1006) << caso.o_que;
        EXPECT_NE(c.erro().find(caso.trecho_erro), std::string::npos) << caso.o_que << ": " << c.erro();
        EXPECT_EQ(ws.estado(), EstadoWebSocket::FECHADO);
    }
}

TEST_F(ClienteWebSocketTeste, MensagemAcimaDoLimiteFechaCom1009) {
    ClienteWebSocket ws;
    Coletor c{ws, {}};
    OpcoesWebSocket o;
    o.max_mensagem = 1000;
    ASSERT_TRUE(ws.conectar(ws_puro->url("/"), o));
    ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO));
    // The limit applies to what the client receives. The command itself is short; its reply has
    // exactly 1000 bytes and passes, while the next one has 1001 and closes the connection with
    // 1009, the protocol's code for a message too big.
    ws.enviar_texto("texto 1000");
    ASSERT_TRUE(c.esperar_tipo(Tipo::MENSAGEM_TEXTO));
    ws.enviar_texto("texto 1001");
    ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO));
    EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1009);
    EXPECT_EQ(c.contar(Tipo::MENSAGEM_TEXTO), 1u);
    EXPECT_EQ(c.contar(Tipo::ERRO), 1u);
}

TEST_F(ClienteWebSocketTeste, UsoForaDeEstadoEReconexao) {
    ClienteWebSocket ws;
    Coletor c{ws, {}};
    EXPECT_FALSE(ws.enviar_texto("antes"));
    // These three are refused by conectar() itself: a scheme that isn't WebSocket, a header
    // without a colon and one with a line break. The state stays FECHADO and the object can still
    // be used.
    EXPECT_FALSE(ws.conectar("http://127.0.0.1/"));
    EXPECT_FALSE(ws.conectar(ws_puro->url("/"), OpcoesWebSocket{{"Sem dois pontos"}}));
    EXPECT_FALSE(ws.conectar(ws_puro->url("/"), OpcoesWebSocket{{"X-A: 1\r\nX-B: 2"}}));
    ws.fechar();
    EXPECT_TRUE(ws.sondar().empty()) << "recusas não geram eventos";
    EXPECT_EQ(ws.estado(), EstadoWebSocket::FECHADO);

    // Desistir durante a abertura: FECHADO 1006 sem ERRO.
    ASSERT_TRUE(ws.conectar(ws_puro->url("/")));
    EXPECT_FALSE(ws.conectar(ws_puro->url("/"))) << "já conectando";
    ws.fechar();
    ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO));
    EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1006);
    // Giving up is the caller's choice and not a failure, so the attempt ends in FECHADO alone.
    EXPECT_EQ(c.contar(Tipo::ABERTO) + c.contar(Tipo::ERRO), 0u);

    // O mesmo objeto reconecta, e nada da conexão anterior aparece.
    c.eventos.clear();
    // The list has just been cleared, so the final check for zero FECHADO would reveal a late
    // event from the abandoned attempt.
    ASSERT_TRUE(ws.conectar(ws_puro->url("/")));
    ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO));
    ws.enviar_texto("de novo");
    ASSERT_TRUE(c.esperar_tipo(Tipo::MENSAGEM_TEXTO));
    EXPECT_EQ(c.ultimo(Tipo::MENSAGEM_TEXTO)->dados, "de novo");
    EXPECT_EQ(c.contar(Tipo::FECHADO), 0u);
}

TEST_F(ClienteWebSocketTeste, CodigoInvalidoViraMilEMotivoLongoECortadoInteiro) {
    ClienteWebSocket ws;
    Coletor c{ws, {}};
    ASSERT_TRUE(ws.conectar(ws_puro->url("/")));
    ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO));
    // In UTF-8 "ação " takes 7 bytes, so the loop stops at 29 repeats, 203 bytes, well over what a
    // closing frame can hold.
    std::string motivo;
    while (motivo.size() < 200) motivo += "ação ";
    ws.fechar(1005, motivo);  // 1005 só pode ser relatado, nunca mandado
    ASSERT_TRUE(c.esperar_tipo(Tipo::FECHADO));
    const std::vector<teste::FechamentoRecebido> recebidos = fechamentos_de(*ws_puro, 1);
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].codigo, 1000);
    // A control frame holds 125 bytes and the code takes 2, leaving 123 for the reason. Cutting at
    // 123 would split the "ã" that takes bytes 123 and 124, so the cut falls back to 122. The
    // lower bound of 120 allows for the up to 3 bytes lost when a UTF-8 character doesn't fit.
    EXPECT_LE(recebidos[0].motivo.size(), 123u);
    EXPECT_GE(recebidos[0].motivo.size(), 120u);
    // What arrived must be an exact prefix of the reason, with nothing replaced or added at the
    // cut.
    EXPECT_EQ(motivo.compare(0, recebidos[0].motivo.size(), recebidos[0].motivo), 0);
    // O servidor validou o UTF-8 (Beast recusa motivo partido), e ele ecoa o código.
    EXPECT_EQ(c.ultimo(Tipo::FECHADO)->codigo, 1000);
}

TEST_F(ClienteWebSocketTeste, DestruirComConexaoEmCursoNaoFalha) {
    for (const Alvo& a : alvos()) {
        {
            // First case: the client is destroyed when the block ends, after a single poll, with
            // the opening possibly still under way.
            ClienteWebSocket ws;
            ASSERT_TRUE(ws.conectar(a.url, a.opcoes));
            ws.sondar();
        }
        ClienteWebSocket ws;
        Coletor c{ws, {}};
        ASSERT_TRUE(ws.conectar(a.url, a.opcoes));
        ASSERT_TRUE(c.esperar_tipo(Tipo::ABERTO));
        // Second case: the client is destroyed after one poll, when part of these messages may
        // still be queued or their echoes on the way. No check follows, because the test passes if
        // the destructor returns without crashing or hanging.
        ws.enviar_texto(std::string(100000, 'x'));
        ws.enviar_binario(std::string_view("abc"));
        ws.sondar();
    }
}

}  // namespace
}  // namespace motor
