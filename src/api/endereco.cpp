// Endereco: análise da autoridade de URLs (host, porta, IPv6 entre colchetes).
#include "src/api/endereco.hpp"

namespace ididu {

namespace {

// Splits a URL into scheme, host, port and remainder, refusing whatever does not match a narrow
// grammar. The main function rejects control characters and spaces over the whole string, isolates
// the authority, then checks host and port through the small predicates here. The last two
// functions work on the result: one recognises loopback hosts, the other fills in a default port.
bool controle_ou_espaco(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

bool letra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

bool esquema_valido(std::string_view s) {
    if (s.empty() || !letra(s[0])) return false;
    for (char c : s) {
        if (!letra(c) && !digito(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Nome registrado: letras, dígitos, "-", ".", "_", "~" (sem escapes percentuais nem UTF-8 cru).
bool nome_host_valido(std::string_view h) {
    if (h.empty()) return false;
    for (char c : h) {
        if (!letra(c) && !digito(c) && c != '-' && c != '.' && c != '_' && c != '~') return false;
    }
    return true;
}

bool ipv6_valido(std::string_view h) {
    if (h.size() < 2) return false;
    bool tem_dois_pontos = false;
    for (char c : h) {
        bool hex = digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (c == ':')
            tem_dois_pontos = true;
        else if (!hex && c != '.')
            return false;
    }
    return tem_dois_pontos;
}

bool porta_valida(std::string_view p) {
    // Five digits at most keep n under 100000, so the sum below cannot overflow.
    if (p.empty() || p.size() > 5) return false;
    int n = 0;
    for (char c : p) {
        if (!digito(c)) return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 65535;
}

std::string minusculas_ascii(std::string_view s) {
    std::string r(s);
    for (char& c : r) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return r;
}

}  // namespace

std::optional<Endereco> analisar_endereco(std::string_view endereco) {
    for (unsigned char c : endereco) {
        if (controle_ou_espaco(c)) return std::nullopt;
    }
    size_t sep = endereco.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    Endereco e;
    e.esquema = std::string(endereco.substr(0, sep));
    if (!esquema_valido(e.esquema)) return std::nullopt;

    std::string_view depois = endereco.substr(sep + 3);
    // The authority ends at the first of these; with none, fim is npos, substr takes everything
    // and resto stays empty.
    size_t fim = depois.find_first_of("/?#");
    std::string_view autoridade = depois.substr(0, fim);
    if (fim != std::string_view::npos) e.resto = std::string(depois.substr(fim));
    if (autoridade.empty()) return std::nullopt;
    // With "@", the text before it would be user data and the real host would come after; some
    // parsers read "\" as "/". Both are refused only in the authority, so a path may contain them.
    if (autoridade.find_first_of("@\\") != std::string_view::npos) return std::nullopt;

    std::string_view porta;
    if (autoridade.front() == '[') {
        size_t fecha = autoridade.find(']');
        if (fecha == std::string_view::npos) return std::nullopt;
        std::string_view h = autoridade.substr(1, fecha - 1);
        if (!ipv6_valido(h)) return std::nullopt;
        e.host = std::string(h);
        e.ipv6 = true;
        // After the bracket only nothing or ":port" is allowed. "[::1]:8080" gives host "::1",
        // without brackets, and port "8080".
        std::string_view apos = autoridade.substr(fecha + 1);
        if (!apos.empty()) {
            if (apos.front() != ':') return std::nullopt;
            porta = apos.substr(1);
            if (!porta_valida(porta)) return std::nullopt;
        }
    } else {
        // Cuts at the first colon, so an unbracketed "::1" leaves ":1" as the port and fails.
        // "host:" fails too, because an empty port is invalid once the colon is present.
        size_t dp = autoridade.find(':');
        std::string_view h = autoridade.substr(0, dp);
        if (dp != std::string_view::npos) {
            porta = autoridade.substr(dp + 1);
            if (!porta_valida(porta)) return std::nullopt;
        }
        if (!nome_host_valido(h)) return std::nullopt;
        // Lowercased so that the exact comparison in host_de_laco also matches "LOCALHOST".
        e.host = minusculas_ascii(h);
    }
    e.porta = std::string(porta);
    return e;
}

bool host_de_laco(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

int porta_efetiva(const Endereco& e) {
    // stoi throws on non-numeric text; this relies on porta having passed porta_valida, as it does
    // in analisar_endereco.
    if (!e.porta.empty()) return std::stoi(e.porta);
    if (e.esquema == "https" || e.esquema == "wss") return 443;
    if (e.esquema == "http" || e.esquema == "ws") return 80;
    // 0 means no explicit port and no known default; porta_valida never accepts 0, so it cannot be
    // confused with a parsed port.
    return 0;
}

}  // namespace ididu
