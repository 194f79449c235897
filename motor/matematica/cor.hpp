// Cor RGBA em reais (0..1, alfa não pré-multiplicado), como os valores são guardados: nenhuma conversão
// de espaço de cor acontece aqui sem ser pedida (para_linear / para_srgb).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "motor/matematica/vetores.hpp"

namespace motor {

struct Cor {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Cor() = default;
    constexpr Cor(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // "rrggbb", "#rrggbb", "rrggbbaa" ou "#rrggbbaa" (maiúsculas ou minúsculas); outra coisa: nullopt.
    static std::optional<Cor> de_hex(std::string_view texto);
    // Para tabelas escritas no código: texto inválido dá `padrao`.
    static Cor hex(std::string_view texto, Cor padrao = Cor(0, 0, 0, 1));
    // 0xRRGGBBAA.
    static constexpr Cor de_rgba8(uint32_t v) {
        return Cor(float((v >> 24) & 0xff) / 255.0f, float((v >> 16) & 0xff) / 255.0f,
                   float((v >> 8) & 0xff) / 255.0f, float(v & 0xff) / 255.0f);
    }

    // Oito dígitos minúsculos "rrggbbaa" (ou seis sem o alfa), canais arredondados e limitados.
    std::string para_hex(bool com_alfa = true) const;
    uint32_t para_rgba8() const;

    Cor interpolada(const Cor& outra, float t) const {
        return Cor(r + (outra.r - r) * t, g + (outra.g - g) * t, b + (outra.b - b) * t,
                   a + (outra.a - a) * t);
    }
    // Vai para o branco por t (só r, g, b; o alfa fica).
    Cor clareada(float t) const { return Cor(r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a); }
    // Vai para o preto por t: r, g, b multiplicados por 1 - t; o alfa fica.
    Cor escurecida(float t) const { return Cor(r * (1 - t), g * (1 - t), b * (1 - t), a); }
    Cor com_alfa(float novo) const { return Cor(r, g, b, novo); }
    Cor limitada() const;

    // sRGB <-> linear, por canal de cor (alfa intacto).
    Cor para_linear() const;
    Cor para_srgb() const;
    float luminancia() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

    Vetor4 vetor4() const { return Vetor4(r, g, b, a); }
    Vetor3 vetor3() const { return Vetor3(r, g, b); }

    // Produto por canal, alfa incluso.
    Cor operator*(const Cor& o) const { return Cor(r * o.r, g * o.g, b * o.b, a * o.a); }
    Cor operator*(float s) const { return Cor(r * s, g * s, b * s, a * s); }
    Cor operator+(const Cor& o) const { return Cor(r + o.r, g + o.g, b + o.b, a + o.a); }
    bool operator==(const Cor&) const = default;
    bool quase_igual(const Cor& o, float folga = 1e-4f) const;
};

inline constexpr Cor BRANCO{1, 1, 1, 1};
inline constexpr Cor PRETO{0, 0, 0, 1};
inline constexpr Cor TRANSPARENTE{0, 0, 0, 0};

}  // namespace motor
