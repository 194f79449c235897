// Codificação percentual e base64. Depende só da biblioteca padrão.
#include "motor/dados/codificacao.hpp"

#include <cstdint>

namespace motor {

namespace {

// Turns raw bytes into query text or base64, and base64 back into bytes, keeping no state between
// calls. Both encoders read their input as unsigned bytes and pick output characters from the
// constant tables, so they have no failing input. The decoder goes the other way through
// valor_base64, whose -1 makes the whole result nullopt; padding and length are settled before the
// first character is decoded.
constexpr char HEX[] = "0123456789ABCDEF";
constexpr char ALFABETO_BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool nao_reservado(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int valor_base64(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string codificar_consulta(std::string_view valor) {
    std::string saida;
    saida.reserve(valor.size());
    for (char c : valor) {
        // char may be signed, and a negative value would index outside HEX. As unsigned, byte 0xE7
        // splits into 0xE and 0x7 and comes out as %E7.
        auto b = static_cast<unsigned char>(c);
        if (nao_reservado(b)) {
            saida.push_back(c);
        } else {
            saida.push_back('%');
            saida.push_back(HEX[b >> 4]);
            saida.push_back(HEX[b & 0x0F]);
        }
    }
    return saida;
}

std::string codificar_base64(std::string_view bytes) {
    std::string saida;
    // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    saida.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t bloco = (static_cast<unsigned char>(bytes[i]) << 16) |
                         (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                         static_cast<unsigned char>(bytes[i + 2]);
        saida.push_back(ALFABETO_BASE64[(bloco >> 18) & 0x3F]);
        saida.push_back(ALFABETO_BASE64[(bloco >> 12) & 0x3F]);
        saida.push_back(ALFABETO_BASE64[(bloco >> 6) & 0x3F]);
        saida.push_back(ALFABETO_BASE64[bloco & 0x3F]);
    }
    std::size_t resto = bytes.size() - i;
    if (resto > 0) {
        // A leftover byte goes to the top of the 24-bit block and the unfilled bits stay zero: "M"
        // (0x4D) gives indexes 19 and 16, so "TQ==".
        uint32_t bloco = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (resto == 2) {
            bloco |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        saida.push_back(ALFABETO_BASE64[(bloco >> 18) & 0x3F]);
        saida.push_back(ALFABETO_BASE64[(bloco >> 12) & 0x3F]);
        saida.push_back(resto == 2 ? ALFABETO_BASE64[(bloco >> 6) & 0x3F] : '=');
        saida.push_back('=');
    }
    return saida;
}

std::optional<std::string> decodificar_base64(std::string_view texto) {
    // Preenchimento: até dois "=" no fim, e só quando fecham um bloco de 4.
    std::size_t sem_preenchimento = texto.size();
    while (sem_preenchimento > 0 && texto.size() - sem_preenchimento < 2 &&
           texto[sem_preenchimento - 1] == '=') {
        --sem_preenchimento;
    }
    if (sem_preenchimento != texto.size() && texto.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string_view dados = texto.substr(0, sem_preenchimento);
    // One leftover character carries 6 bits, less than a byte. Two or three leftovers hold one or
    // two bytes, so unpadded text can pass.
    if (dados.size() % 4 == 1) {
        return std::nullopt;
    }
    std::string saida;
    saida.reserve(dados.size() / 4 * 3 + 2);
    uint32_t acumulado = 0;
    int bits = 0;
    for (char c : dados) {
        int v = valor_base64(c);
        if (v < 0) {
            return std::nullopt;
        }
        // Bits already written shift out of the top of the unsigned word; only the last `bits`
        // still matter. For "TQ", bits reaches 12, 0x4D comes out and bits falls to 4.
        acumulado = (acumulado << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            saida.push_back(static_cast<char>((acumulado >> bits) & 0xFF));
        }
    }
    return saida;
}

}  // namespace motor
