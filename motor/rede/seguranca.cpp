// Regras de TLS comuns: nomes e endereços do laço local.
#include "motor/rede/seguranca.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace motor {

namespace {

// Two independent checks for the local loop: one compares a host as written, without resolving it,
// and the other inspects the binary address of a socket. Neither calls the other, so a name that
// passes says nothing about the address it resolves to.
bool igual_sem_caixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

bool eh_host_laco_local(std::string_view host) {
    return host == "127.0.0.1" || igual_sem_caixa(host, "localhost") || host == "::1" || host == "[::1]";
}

bool eh_endereco_laco_local(const sockaddr* endereco) {
    if (!endereco) return false;
    if (endereco->sa_family == AF_INET) {
        // Copied instead of cast, so the read does not depend on the pointer's alignment; the
        // caller must supply storage as large as the family's structure.
        sockaddr_in v4;
        std::memcpy(&v4, endereco, sizeof v4);
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    if (endereco->sa_family == AF_INET6) {
        sockaddr_in6 v6;
        std::memcpy(&v6, endereco, sizeof v6);
        const unsigned char* b = v6.sin6_addr.s6_addr;
        static constexpr unsigned char LOOPBACK[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        if (std::memcmp(b, LOOPBACK, 16) == 0) return true;
        // IPv4 mapeado (::ffff:a.b.c.d): vale a regra do IPv4.
        static constexpr unsigned char MAPEADO[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        return std::memcmp(b, MAPEADO, 12) == 0 && b[12] == 127;
    }
    return false;
}

}  // namespace motor
