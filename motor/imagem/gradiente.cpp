// Degradês vertical e radial por paradas de cor.
#include "motor/imagem/gradiente.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace motor {

namespace {

// Colours each pixel by turning its centre into a position t and looking t up among the colour
// stops. The stops are copied and sorted once per image, because the lookup walks them in
// ascending order. The sort is stable, so two stops at one position keep the caller's order and
// form a hard edge: the first applies at that position, the second just after it.
std::vector<ParadaGradiente> ordenadas(std::span<const ParadaGradiente> paradas) {
    std::vector<ParadaGradiente> v(paradas.begin(), paradas.end());
    std::stable_sort(v.begin(), v.end(), [](const ParadaGradiente& a, const ParadaGradiente& b) {
        return a.posicao < b.posicao;
    });
    return v;
}

Cor cor_em_ordenadas(const std::vector<ParadaGradiente>& v, float t) {
    if (v.empty()) return TRANSPARENTE;
    if (t <= v.front().posicao) return v.front().cor;
    if (t >= v.back().posicao) return v.back().cor;
    for (size_t i = 1; i < v.size(); ++i) {
        if (t <= v[i].posicao) {
            const float trecho = v[i].posicao - v[i - 1].posicao;
            if (trecho <= 0) return v[i].cor;
            // Between stops at 0.2 and 0.6, t = 0.3 gives a weight of 0.25.
            return v[i - 1].cor.interpolada(v[i].cor, (t - v[i - 1].posicao) / trecho);
        }
    }
    // A NaN t fails every comparison above and ends here.
    return v.back().cor;
}

}  // namespace

Cor cor_no_gradiente(std::span<const ParadaGradiente> paradas, float t) {
    return cor_em_ordenadas(ordenadas(paradas), t);
}

Imagem gradiente_vertical(int largura, int altura, std::span<const ParadaGradiente> paradas) {
    Imagem img(largura, altura);
    const auto v = ordenadas(paradas);
    for (int y = 0; y < img.altura(); ++y) {
        // With height 4 the rows sample 0.125, 0.375, 0.625 and 0.875, so neither end is hit
        // exactly.
        const Pixel p = Pixel::de_cor(cor_em_ordenadas(v, (y + 0.5f) / static_cast<float>(altura)));
        img.preencher_retangulo(0, y, largura, 1, p);
    }
    return img;
}

Imagem gradiente_radial(int largura, int altura, std::span<const ParadaGradiente> paradas, Vetor2 centro,
                        Vetor2 borda) {
    Imagem img(largura, altura);
    const auto v = ordenadas(paradas);
    // Measured in texture coordinates, so a non-square image shows ellipses.
    const float raio = std::hypot(borda.x - centro.x, borda.y - centro.y);
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x) {
            const float u = (x + 0.5f) / static_cast<float>(largura),
                        w = (y + 0.5f) / static_cast<float>(altura);
            const float d = std::hypot(u - centro.x, w - centro.y);
            // When centre and edge coincide, every pixel takes t = 1 instead of dividing by zero.
            const float t = raio > 0 ? d / raio : 1.0f;
            img.definir_pixel(x, y, Pixel::de_cor(cor_em_ordenadas(v, t)));
        }
    return img;
}

}  // namespace motor
