// Leitura de endereços ws:// e wss://.
#include "motor/rede/url_websocket.hpp"

namespace motor {

namespace {

// Splits a ws or wss address from left to right into scheme, authority, port and request target,
// then builds the Host header value from the parts. A failed step returns nullopt at once, so the
// caller never receives a half-filled result. The prefix helper lowers just the text, so the
// prefix itself must be given in lower case.
bool comeca_sem_caixa(std::string_view texto, std::string_view prefixo) {
    if (texto.size() < prefixo.size()) return false;
    for (size_t i = 0; i < prefixo.size(); ++i) {
        char c = texto[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefixo[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<UrlWebSocket> analisar_url_websocket(std::string_view url) {
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    }
    UrlWebSocket r;
    if (comeca_sem_caixa(url, "wss://")) {
        r.tls = true;
        url.remove_prefix(6);
    } else if (comeca_sem_caixa(url, "ws://")) {
        url.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    const size_t fim_autoridade = url.find_first_of("/?#");
    std::string_view autoridade = url.substr(0, fim_autoridade);
    std::string_view resto = fim_autoridade == std::string_view::npos ? "" : url.substr(fim_autoridade);
    if (autoridade.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host, porta;
    if (!autoridade.empty() && autoridade.front() == '[') {
        const size_t fecha = autoridade.find(']');
        if (fecha == std::string_view::npos) return std::nullopt;
        host = autoridade.substr(1, fecha - 1);
        std::string_view depois = autoridade.substr(fecha + 1);
        if (!depois.empty()) {
            if (depois.front() != ':') return std::nullopt;
            porta = depois.substr(1);
            if (porta.empty()) return std::nullopt;
        }
        // Brackets are accepted just around text with a colon. The other branch cuts the host at
        // its first colon, so further down a colon in the host is enough to recognise IPv6.
        if (host.find(':') == std::string_view::npos) return std::nullopt;
    } else {
        const size_t dois_pontos = autoridade.find(':');
        host = autoridade.substr(0, dois_pontos);
        if (dois_pontos != std::string_view::npos) {
            porta = autoridade.substr(dois_pontos + 1);
            if (porta.empty()) return std::nullopt;
        }
    }
    if (host.empty()) return std::nullopt;
    r.host = std::string(host);

    const uint16_t padrao = r.tls ? 443 : 80;
    r.porta = padrao;
    if (!porta.empty()) {
        // Five digits keep n at 99999 or less, so the sum cannot overflow before the range check;
        // "000080" is refused too.
        if (porta.size() > 5) return std::nullopt;
        uint32_t n = 0;
        for (char c : porta) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + uint32_t(c - '0');
        }
        if (n == 0 || n > 65535) return std::nullopt;
        r.porta = uint16_t(n);
    }

    // Montados com append: `"x" + std::string` dispara um falso -Wrestrict do g++ 12 em -O2.
    const size_t fragmento = resto.find('#');
    resto = resto.substr(0, fragmento);
    r.alvo.clear();
    if (resto.empty() || resto.front() == '?') r.alvo.push_back('/');
    r.alvo.append(resto);

    const bool v6 = r.host.find(':') != std::string::npos;
    r.cabecalho_host.clear();
    if (v6) r.cabecalho_host.push_back('[');
    r.cabecalho_host.append(r.host);
    if (v6) r.cabecalho_host.push_back(']');
    if (r.porta != padrao) r.cabecalho_host.append(":").append(std::to_string(r.porta));
    return r;
}

}  // namespace motor
