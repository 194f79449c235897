// Decodificação UTF-8 estrita e tabelas de caixa e de acentos para U+00C0..U+017F.
// Depende só da biblioteca padrão.
#include "motor/dados/utf8.hpp"

namespace motor {

namespace {

// Reads and writes UTF-8 and builds the text operations on top of that. decodificar_utf8 is the
// one place that judges whether a sequence is valid; the loops over whole texts advance by the
// tamanho it returns, which is at least 1 inside the text, so they always end. Case changes run
// each valid character through a code point function and encode it again with anexar_utf8, while
// accent removal looks it up in a table indexed from U+00C0. Invalid bytes are copied raw instead
// of being written as SUBSTITUTO.
constexpr char32_t SUBSTITUTO = 0xFFFD;

// Letra de base de U+00C0..U+017F, um caractere por ponto de código: '*' marca as ligaduras
// (tratadas em dobra_especial) e '-' o que não é letra (× e ÷), que fica como está.
constexpr std::string_view BASE_LATINA =
    "AAAAAA*CEEEEIIII"   // U+00C0
    "DNOOOOO-OUUUUY**"   // U+00D0
    "aaaaaa*ceeeeiiii"   // U+00E0
    "dnooooo-ouuuuy*y"   // U+00F0
    "AaAaAaCcCcCcCcDd"   // U+0100
    "DdEeEeEeEeEeGgGg"   // U+0110
    "GgGgHhHhIiIiIiIi"   // U+0120
    "Ii**JjKkkLlLlLlL"   // U+0130
    "lLlNnNnNnnNnOoOo"   // U+0140
    "Oo**RrRrRrSsSsSs"   // U+0150
    "SsTtTtTtUuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170

// sem_acentos indexes the table with codigo - 0xC0, so it needs one entry for each of the 192 code
// points. U+00E7 (ç) is index 39, which holds 'c'.
static_assert(BASE_LATINA.size() == 0x180 - 0xC0);

// Every '*' in BASE_LATINA needs a case here: the empty default would make sem_acentos drop the
// character.
std::string_view dobra_especial(char32_t c) {
    switch (c) {
        case 0xC6:
            return "AE";
        case 0xDE:
            return "TH";
        case 0xDF:
            return "ss";
        case 0xE6:
            return "ae";
        case 0xFE:
            return "th";
        case 0x132:
            return "IJ";
        case 0x133:
            return "ij";
        case 0x152:
            return "OE";
        case 0x153:
            return "oe";
        default:
            return {};
    }
}

bool continuacao(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Aplica `mapa` a cada caractere válido; bytes inválidos passam como estão.
template <class Mapa>
std::string mapear(std::string_view texto, Mapa mapa) {
    // The output can be shorter than the input: U+0131 takes two bytes and its capital 'I' takes
    // one. That is why pos advances by the bytes read, not by those written.
    std::string saida;
    saida.reserve(texto.size());
    std::size_t pos = 0;
    while (pos < texto.size()) {
        CaractereUtf8 c = decodificar_utf8(texto, pos);
        if (c.valido) {
            anexar_utf8(saida, mapa(c.codigo));
        } else {
            saida.push_back(texto[pos]);
        }
        pos += c.tamanho;
    }
    return saida;
}

// Tells whether a space starts at pos, which must lie inside the text. tamanho is written only
// when the answer is true.
bool espaco(std::string_view texto, std::size_t pos, std::size_t& tamanho) {
    char b = texto[pos];
    if (b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\v' || b == '\f') {
        tamanho = 1;
        return true;
    }
    if (static_cast<unsigned char>(b) == 0xC2 && pos + 1 < texto.size() &&
        static_cast<unsigned char>(texto[pos + 1]) == 0xA0) {
        tamanho = 2;
        return true;
    }
    return false;
}

}  // namespace

CaractereUtf8 decodificar_utf8(std::string_view texto, std::size_t pos) {
    // primeira_maiuscula relies on this for empty text: valido is false, so it returns its input
    // unchanged.
    if (pos >= texto.size()) {
        return {0, 0, false};
    }
    const CaractereUtf8 invalido{SUBSTITUTO, 1, false};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(texto[pos + i]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        return {b0, 1, true};
    }
    std::size_t tamanho;
    char32_t codigo;
    // Limites do segundo byte que excluem sobrelongas, surrogates e além de U+10FFFF.
    unsigned char min2 = 0x80;
    unsigned char max2 = 0xBF;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF. They end in
    // the last branch, together with continuation bytes that have no lead.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        tamanho = 2;
        codigo = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        tamanho = 3;
        codigo = b0 & 0x0F;
        // After E0, a second byte below A0 would encode a value under U+0800, which fits in two
        // bytes. After ED, one above 9F would land in the surrogates, from U+D800.
        if (b0 == 0xE0) min2 = 0xA0;
        if (b0 == 0xED) max2 = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        tamanho = 4;
        codigo = b0 & 0x07;
        // The same idea for four bytes: F0 needs at least 90 to reach U+10000, and F4 at most 8F
        // to stay within U+10FFFF.
        if (b0 == 0xF0) min2 = 0x90;
        if (b0 == 0xF4) max2 = 0x8F;
    } else {
        return invalido;
    }
    // Must come before the reads below, which index the text without checking its end.
    if (pos + tamanho > texto.size()) {
        return invalido;
    }
    unsigned char b1 = byte(1);
    if (b1 < min2 || b1 > max2) {
        return invalido;
    }
    // Each further byte adds six low bits: C3 A7 starts as 0x03 and becomes (0x03 << 6) | 0x27 =
    // 0xE7, "ç".
    codigo = (codigo << 6) | (b1 & 0x3F);
    for (std::size_t i = 2; i < tamanho; ++i) {
        if (!continuacao(byte(i))) {
            return invalido;
        }
        codigo = (codigo << 6) | (byte(i) & 0x3F);
    }
    return {codigo, static_cast<uint8_t>(tamanho), true};
}

void anexar_utf8(std::string& destino, char32_t codigo) {
    if ((codigo >= 0xD800 && codigo <= 0xDFFF) || codigo > 0x10FFFF) {
        codigo = SUBSTITUTO;
    }
    if (codigo < 0x80) {
        destino.push_back(static_cast<char>(codigo));
    } else if (codigo < 0x800) {
        destino.push_back(static_cast<char>(0xC0 | (codigo >> 6)));
        destino.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
    } else if (codigo < 0x10000) {
        destino.push_back(static_cast<char>(0xE0 | (codigo >> 12)));
        destino.push_back(static_cast<char>(0x80 | ((codigo >> 6) & 0x3F)));
        destino.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
    } else {
        destino.push_back(static_cast<char>(0xF0 | (codigo >> 18)));
        destino.push_back(static_cast<char>(0x80 | ((codigo >> 12) & 0x3F)));
        destino.push_back(static_cast<char>(0x80 | ((codigo >> 6) & 0x3F)));
        destino.push_back(static_cast<char>(0x80 | (codigo & 0x3F)));
    }
}

bool utf8_valido(std::string_view texto) {
    std::size_t pos = 0;
    while (pos < texto.size()) {
        CaractereUtf8 c = decodificar_utf8(texto, pos);
        if (!c.valido) {
            return false;
        }
        pos += c.tamanho;
    }
    return true;
}

std::size_t contar_caracteres(std::string_view texto) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < texto.size()) {
        pos += decodificar_utf8(texto, pos).tamanho;
        ++n;
    }
    return n;
}

char32_t minuscula(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0 || c > 0x17F) return c;
    // In Latin-1 the capitals sit 0x20 below their small letters, except that U+00D7 is the
    // multiplication sign.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    if (c <= 0xFF) return c;
    // Has to precede the pair rule, which would turn the even U+0130 into U+0131, the dotless i.
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    // Pares maiúscula/minúscula: par-ímpar em U+0100..U+0137 e U+014A..U+0177,
    // ímpar-par em U+0139..U+0148 e U+0179..U+017E.
    if ((c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177)) {
        // Here the capital is the even one: U+0106 becomes U+0107, and U+0107 stays.
        return (c % 2 == 0) ? c + 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 1) ? c + 1 : c;
    }
    // U+0131, U+0138, U+0149 and U+017F end up here, having no lowercase partner in these pairs.
    return c;
}

char32_t maiuscula(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0xE0 || c > 0x17F) return c;
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the 0x20 step cannot reach it.
    if (c == 0xFF) return 0x178;
    // This and the next line are one-way: minuscula turns 'I' into 'i', not back into U+0131.
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    if ((c <= 0x137 && c != 0x130) || (c >= 0x14A && c <= 0x177)) {
        return (c % 2 == 1) ? c - 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c % 2 == 0) ? c - 1 : c;
    }
    return c;
}

std::string minusculas(std::string_view texto) {
    return mapear(texto, minuscula);
}

std::string maiusculas(std::string_view texto) {
    return mapear(texto, maiuscula);
}

std::string sem_acentos(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    std::size_t pos = 0;
    while (pos < texto.size()) {
        CaractereUtf8 c = decodificar_utf8(texto, pos);
        // Only precomposed letters are in the table. An "e" followed by the combining accent
        // U+0301 keeps the accent.
        if (c.valido && c.codigo >= 0xC0 && c.codigo < 0x180) {
            char base = BASE_LATINA[c.codigo - 0xC0];
            if (base == '*') {
                saida += dobra_especial(c.codigo);
            } else if (base == '-') {
                saida.append(texto.substr(pos, c.tamanho));
            } else {
                saida.push_back(base);
            }
        } else {
            saida.append(texto.substr(pos, c.tamanho));
        }
        pos += c.tamanho;
    }
    return saida;
}

std::string aparar(std::string_view texto) {
    std::size_t inicio = 0;
    std::size_t tamanho = 0;
    while (inicio < texto.size() && espaco(texto, inicio, tamanho)) {
        inicio += tamanho;
    }
    std::size_t fim = texto.size();
    // Stopping at inicio makes a text of nothing but spaces come out empty.
    while (fim > inicio) {
        // NBSP no fim: dois bytes C2 A0; um A0 isolado não é espaço.
        if (fim - inicio >= 2 && espaco(texto, fim - 2, tamanho) && tamanho == 2) {
            // The tamanho test matters: in "b a", the position two from the end holds an ASCII
            // space, and cutting two bytes there would lose the "a".
            fim -= 2;
        } else if (espaco(texto, fim - 1, tamanho) && tamanho == 1) {
            fim -= 1;
        } else {
            break;
        }
    }
    return std::string(texto.substr(inicio, fim - inicio));
}

std::string primeira_maiuscula(std::string_view texto) {
    CaractereUtf8 c = decodificar_utf8(texto, 0);
    if (!c.valido) {
        return std::string(texto);
    }
    std::string saida;
    saida.reserve(texto.size() + 1);
    anexar_utf8(saida, maiuscula(c.codigo));
    saida.append(texto.substr(c.tamanho));
    return saida;
}

}  // namespace motor
