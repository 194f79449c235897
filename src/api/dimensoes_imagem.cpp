// Cabeçalhos: PNG (assinatura + IHDR, big-endian) e WebP (RIFF com VP8, VP8L ou VP8X).
#include "src/api/dimensoes_imagem.hpp"

#include <cstring>

namespace ididu {

namespace {

// Reads an image's width and height from fixed header offsets, without decoding pixels. The caller
// says which format to expect, and the matching reader checks its signature before assembling the
// numbers byte by byte, which avoids alignment and host byte order concerns. Both readers check
// the buffer length first; the small helpers do not check it themselves.
uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t le24(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::optional<std::pair<int, int>> de_png(const std::vector<uint8_t>& b) {
    static const uint8_t ASSINATURA[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), type (4), width (4) and height (4).
    if (b.size() < 24 || std::memcmp(b.data(), ASSINATURA, 8) != 0) return std::nullopt;
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t l = be32(b.data() + 16), a = be32(b.data() + 20);
    // Larger values would not fit in int. Zero passes here and is refused by dimensoes_aceitaveis.
    if (l > 0x7fffffff || a > 0x7fffffff) return std::nullopt;
    return std::make_pair(static_cast<int>(l), static_cast<int>(a));
}

std::optional<std::pair<int, int>> de_webp(const std::vector<uint8_t>& b) {
    // 30 bytes cover the furthest read below: the payload starts at 20 and the last byte used is
    // q[9], at 29.
    if (b.size() < 30 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WEBP", 4) != 0) {
        return std::nullopt;
    }
    const uint8_t* c = b.data() + 12;
    if (std::memcmp(c, "VP8 ", 4) == 0) {
        // Quadro-chave: 3 bytes de marca, código de início 9d 01 2a, 14 bits de largura e de altura.
        const uint8_t* q = c + 8;
        if (q[3] != 0x9d || q[4] != 0x01 || q[5] != 0x2a) return std::nullopt;
        // The mask drops the two upper bits, which hold a scaling hint and not size.
        return std::make_pair(le16(q + 6) & 0x3fff, le16(q + 8) & 0x3fff);
    }
    if (std::memcmp(c, "VP8L", 4) == 0) {
        const uint8_t* q = c + 8;
        if (q[0] != 0x2f) return std::nullopt;
        // Two 14-bit fields, each storing the size minus one. For 640x480 the bits are 639 | (479
        // << 14), or 0x77C27F.
        uint32_t bits =
            uint32_t(q[1]) | (uint32_t(q[2]) << 8) | (uint32_t(q[3]) << 16) | (uint32_t(q[4]) << 24);
        return std::make_pair(static_cast<int>((bits & 0x3fff) + 1),
                              static_cast<int>(((bits >> 14) & 0x3fff) + 1));
    }
    if (std::memcmp(c, "VP8X", 4) == 0) {
        const uint8_t* q = c + 8;
        // The canvas size is also stored minus one, in 24 bits per axis, so the result is at least
        // 1.
        return std::make_pair(static_cast<int>(le24(q + 4) + 1), static_cast<int>(le24(q + 7) + 1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> dimensoes_imagem(const std::vector<uint8_t>& bytes, bool png) {
    return png ? de_png(bytes) : de_webp(bytes);
}

bool dimensoes_aceitaveis(const std::vector<uint8_t>& bytes, bool png, int lado_maximo) {
    auto d = dimensoes_imagem(bytes, png);
    return d && d->first >= 1 && d->second >= 1 && d->first <= lado_maximo && d->second <= lado_maximo;
}

}  // namespace ididu
