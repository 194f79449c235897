// Cor: leitura e escrita hexadecimal, conversões de espaço de cor.
#include "motor/matematica/cor.hpp"

#include <cmath>

namespace motor {

namespace {

// Converts colours between hexadecimal text, packed 0xRRGGBBAA integers and float channels, and
// between sRGB and linear light. Reading and writing text both go through the packed integer, so
// text carries eight bits per channel. The sRGB conversions work on the floats directly, without
// clamping them.
int digito_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint32_t canal8(float v) {
    const float l = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Rounds to nearest instead of truncating: 0.5 gives 127.5 and becomes 128.
    return uint32_t(std::lround(l * 255.0f));
}

float canal_linear(float c) {
    // The straight segment near black also takes negative values, which pow with a fractional
    // exponent would turn into NaN.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float canal_srgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

std::optional<Cor> Cor::de_hex(std::string_view t) {
    if (!t.empty() && t.front() == '#') t.remove_prefix(1);
    if (t.size() != 6 && t.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : t) {
        const int d = digito_hex(c);
        if (d < 0) return std::nullopt;
        v = (v << 4) | uint32_t(d);
    }
    // Six digits get an opaque alpha, so "ff8000" becomes 0xff8000ff.
    if (t.size() == 6) v = (v << 8) | 0xffu;
    return de_rgba8(v);
}

Cor Cor::hex(std::string_view texto, Cor padrao) {
    const auto c = de_hex(texto);
    return c ? *c : padrao;
}

uint32_t Cor::para_rgba8() const {
    return (canal8(r) << 24) | (canal8(g) << 16) | (canal8(b) << 8) | canal8(a);
}

std::string Cor::para_hex(bool com_alfa) const {
    static constexpr char DIGITOS[] = "0123456789abcdef";
    const uint32_t v = para_rgba8();
    const int n = com_alfa ? 8 : 6;
    const uint32_t w = com_alfa ? v : (v >> 8);
    std::string s(size_t(n), '0');
    // Filled from the last character back, lowest four bits first; without alpha, w has already
    // dropped that byte.
    for (int i = 0; i < n; ++i) s[size_t(n - 1 - i)] = DIGITOS[(w >> (4 * i)) & 0xf];
    return s;
}

Cor Cor::limitada() const {
    auto l = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    return Cor(l(r), l(g), l(b), l(a));
}

Cor Cor::para_linear() const {
    return Cor(canal_linear(r), canal_linear(g), canal_linear(b), a);
}
Cor Cor::para_srgb() const {
    return Cor(canal_srgb(r), canal_srgb(g), canal_srgb(b), a);
}

bool Cor::quase_igual(const Cor& o, float f) const {
    // The tolerance is absolute, applied to each channel separately, alpha included.
    return std::abs(r - o.r) <= f && std::abs(g - o.g) <= f && std::abs(b - o.b) <= f &&
           std::abs(a - o.a) <= f;
}

}  // namespace motor
