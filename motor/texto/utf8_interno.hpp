// Decodificador UTF-8 mínimo, de uso interno do módulo de texto (o utilitário público de UTF-8 é
// outro): cada ponto de código com o byte onde começa. Sequência inválida vira U+FFFD e consome um
// byte, de modo que nenhum byte fica sem dono.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace motor::texto_interno {

struct PontoCodigo {
    char32_t valor;
    uint32_t byte;
};

inline std::vector<PontoCodigo> decodificar_utf8(std::string_view s) {
    std::vector<PontoCodigo> saida;
    saida.reserve(s.size());
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        char32_t cp = 0xFFFD;
        size_t tam = 1;
        auto continuacao = [&](size_t k) { return i + k < n && (b[i + k] & 0xC0) == 0x80; };
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && continuacao(1)) {
            cp = ((c & 0x1Fu) << 6) | (b[i + 1] & 0x3Fu);
            tam = 2;
        } else if (c >= 0xE0 && c <= 0xEF && continuacao(1) && continuacao(2)) {
            const char32_t v = ((c & 0x0Fu) << 12) | ((b[i + 1] & 0x3Fu) << 6) | (b[i + 2] & 0x3Fu);
            // Sem formas longas demais nem metades de par substituto.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                tam = 3;
            }
        } else if (c >= 0xF0 && c <= 0xF4 && continuacao(1) && continuacao(2) && continuacao(3)) {
            const char32_t v = ((c & 0x07u) << 18) | ((b[i + 1] & 0x3Fu) << 12) | ((b[i + 2] & 0x3Fu) << 6) |
                               (b[i + 3] & 0x3Fu);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                tam = 4;
            }
        }
        saida.push_back({cp, static_cast<uint32_t>(i)});
        i += tam;
    }
    return saida;
}

}  // namespace motor::texto_interno
