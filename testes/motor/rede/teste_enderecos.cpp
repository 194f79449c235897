// Regras de laço local para desligar a verificação TLS e a leitura de endereços ws/wss.
#include "motor/rede/seguranca.hpp"
#include "motor/rede/url_websocket.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <cstring>

namespace motor {
namespace {

// Table-driven checks of two independent parts: the loopback rules, applied first to host names
// and then to socket addresses, and the parser that splits a WebSocket address into its pieces.
// The small v4 and v6 helpers turn text into the socket structures the address rule reads. The
// loops attach the failing input to their messages, so a broken row can be identified.
TEST(Seguranca, HostLacoLocalSoOsTresNomes) {
    struct Caso {
        const char* host;
        bool local;
    };
    const Caso casos[] = {
        {"127.0.0.1", true},
        {"localhost", true},
        {"LocalHost", true},
        {"::1", true},
        {"[::1]", true},
        {"127.0.0.2", false},
        {"localhost.", false},
        {"localhost.exemplo", false},
        {"127.0.0.1.nip.io", false},
        {"0:0:0:0:0:0:0:1", false},
        {"", false},
        {"exemplo.org", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(eh_host_laco_local(c.host), c.local) << c.host;
}

TEST(Seguranca, VerificacaoSoDesligaComPedidoEHostLocal) {
    // Both conditions are needed: the first option field must be false and the host local. The
    // next two lines break one condition each.
    EXPECT_TRUE(verificacao_desligavel(OpcoesTls{false, {}}, "localhost"));
    EXPECT_FALSE(verificacao_desligavel(OpcoesTls{true, {}}, "localhost"));
    EXPECT_FALSE(verificacao_desligavel(OpcoesTls{false, {}}, "servidor.exemplo"));
}

sockaddr_in6 v6(const char* texto) {
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    // inet_pton returns 1 only when the text parsed. EXPECT is used because ASSERT cannot return
    // from a non-void function.
    EXPECT_EQ(inet_pton(AF_INET6, texto, &a.sin6_addr), 1) << texto;
    return a;
}

sockaddr_in v4(const char* texto) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    EXPECT_EQ(inet_pton(AF_INET, texto, &a.sin_addr), 1) << texto;
    return a;
}

TEST(Seguranca, EnderecoConectadoDoLacoLocal) {
    struct Caso {
        const char* ip;
        bool local;
    };
    const Caso casos4[] = {{"127.0.0.1", true},
                           {"127.255.3.4", true},
                           {"10.0.0.1", false},
                           {"0.0.0.0", false},
                           {"128.0.0.1", false}};
    for (const Caso& c : casos4) {
        sockaddr_in a = v4(c.ip);
        EXPECT_EQ(eh_endereco_laco_local(reinterpret_cast<sockaddr*>(&a)), c.local) << c.ip;
    }
    // An IPv4-mapped address is judged by the IPv4 address inside it.
    const Caso casos6[] = {{"::1", true}, {"::ffff:127.0.0.1", true}, {"::ffff:10.0.0.1", false},
                           {"::", false}, {"fe80::1", false},         {"::2", false}};
    for (const Caso& c : casos6) {
        sockaddr_in6 a = v6(c.ip);
        EXPECT_EQ(eh_endereco_laco_local(reinterpret_cast<sockaddr*>(&a)), c.local) << c.ip;
    }
    EXPECT_FALSE(eh_endereco_laco_local(nullptr));
}

TEST(UrlWebSocket, EnderecosValidos) {
    struct Caso {
        const char* url;
        bool tls;
        const char* host;
        uint16_t porta;
        const char* alvo;
        const char* cabecalho_host;
    };
    // Without a port, wss gives 443 and ws gives 80. The host header omits the port only when it
    // is the scheme's default, so :443 vanishes for wss but stays for ws. IPv6 brackets leave the
    // host but stay in the header.
    const Caso casos[] = {
        {"ws://127.0.0.1:9000/canal?x=1", false, "127.0.0.1", 9000, "/canal?x=1", "127.0.0.1:9000"},
        {"wss://exemplo.org", true, "exemplo.org", 443, "/", "exemplo.org"},
        {"wss://exemplo.org:443/a", true, "exemplo.org", 443, "/a", "exemplo.org"},
        {"ws://exemplo.org:443/a", false, "exemplo.org", 443, "/a", "exemplo.org:443"},
        {"ws://[::1]:8080/", false, "::1", 8080, "/", "[::1]:8080"},
        {"WSS://Host.Exemplo/p", true, "Host.Exemplo", 443, "/p", "Host.Exemplo"},
        {"ws://h/a#frag", false, "h", 80, "/a", "h"},
        {"ws://h?x=1", false, "h", 80, "/?x=1", "h"},
    };
    for (const Caso& c : casos) {
        std::optional<UrlWebSocket> u = analisar_url_websocket(c.url);
        // ASSERT ends the test here, before an empty optional is dereferenced below.
        ASSERT_TRUE(u) << c.url;
        EXPECT_EQ(u->tls, c.tls) << c.url;
        EXPECT_EQ(u->host, c.host) << c.url;
        EXPECT_EQ(u->porta, c.porta) << c.url;
        EXPECT_EQ(u->alvo, c.alvo) << c.url;
        EXPECT_EQ(u->cabecalho_host, c.cabecalho_host) << c.url;
    }
}

TEST(UrlWebSocket, EnderecosRecusados) {
    // Port 70000 must be refused, not narrowed: in uint16_t it would wrap to 4464.
    const char* casos[] = {
        "http://h/",  "ws://",         "ws:///a",     "ws://user@h/", "wss://a:b@h/",
        "ws://h:0/",  "ws://h:70000/", "ws://h:12a/", "ws://h:/",     "ws://ho st/",
        "ws://[::1/", "ws://[::1]x/",  "ws://[abc]/", "ws://h/\n",    "wsx://h/",
    };
    for (const char* url : casos) EXPECT_FALSE(analisar_url_websocket(url)) << url;
}

}  // namespace
}  // namespace motor
