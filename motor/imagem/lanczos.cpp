// Lanczos-3 separável. Cada pixel de saída tem os seus pesos calculados uma vez por eixo e
// normalizados para somar 1; as amostras fora da imagem repetem a borda.
#include "motor/imagem/lanczos.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace motor {

namespace {

constexpr double LOBOS = 3.0;

double sinc(double x) {
    if (std::fabs(x) < 1e-9) return 1.0;
    const double px = 3.14159265358979323846 * x;
    return std::sin(px) / px;
}

double nucleo_lanczos(double x) {
    if (std::fabs(x) >= LOBOS) return 0.0;
    return sinc(x) * sinc(x / LOBOS);
}

// Pesos de um pixel de saída: índice de origem (já preso à borda) e peso.
struct Amostra {
    int origem;
    float peso;
};

std::vector<std::vector<Amostra>> pesos_eixo(int n_origem, int n_saida) {
    std::vector<std::vector<Amostra>> pesos(n_saida);
    const double razao = static_cast<double>(n_origem) / n_saida;
    // Reduzindo, o núcleo se estica pela razão para filtrar as frequências que não cabem.
    const double largura_nucleo = std::max(1.0, razao);
    const double alcance = LOBOS * largura_nucleo;
    for (int i = 0; i < n_saida; ++i) {
        const double centro = (i + 0.5) * razao - 0.5;
        const int ini = static_cast<int>(std::floor(centro - alcance)) + 1;
        const int fim = static_cast<int>(std::ceil(centro + alcance)) - 1;
        double soma = 0;
        std::vector<Amostra>& lista = pesos[i];
        for (int s = ini; s <= fim; ++s) {
            const double w = nucleo_lanczos((s - centro) / largura_nucleo);
            if (w == 0.0) continue;
            lista.push_back({std::clamp(s, 0, n_origem - 1), static_cast<float>(w)});
            soma += w;
        }
        if (soma != 0.0)
            for (Amostra& a : lista) a.peso = static_cast<float>(a.peso / soma);
    }
    return pesos;
}

uint8_t para_byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Imagem redimensionar_lanczos(const Imagem& origem, int largura, int altura) {
    if (origem.vazia() || largura <= 0 || altura <= 0 || largura > Imagem::LADO_MAXIMO ||
        altura > Imagem::LADO_MAXIMO)
        return {};
    if (largura == origem.largura() && altura == origem.altura()) return origem;

    const int W = origem.largura(), H = origem.altura();
    const auto px = pesos_eixo(W, largura);
    const auto py = pesos_eixo(H, altura);

    // Passo horizontal: cada linha de origem vira pré-multiplicada numa linha de trabalho e é filtrada
    // para `largura` colunas.
    std::vector<float> meio(static_cast<size_t>(largura) * H * 4);
    std::vector<float> linha(static_cast<size_t>(W) * 4);
    for (int y = 0; y < H; ++y) {
        const uint8_t* s = origem.dados() + static_cast<size_t>(y) * W * 4;
        for (int x = 0; x < W; ++x) {
            const float a = s[x * 4 + 3] / 255.0f;
            linha[x * 4 + 0] = s[x * 4 + 0] / 255.0f * a;
            linha[x * 4 + 1] = s[x * 4 + 1] / 255.0f * a;
            linha[x * 4 + 2] = s[x * 4 + 2] / 255.0f * a;
            linha[x * 4 + 3] = a;
        }
        float* d = &meio[static_cast<size_t>(y) * largura * 4];
        for (int x = 0; x < largura; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Amostra& am : px[x])
                for (int c = 0; c < 4; ++c) acc[c] += am.peso * linha[am.origem * 4 + c];
            for (int c = 0; c < 4; ++c) d[x * 4 + c] = acc[c];
        }
    }

    // Passo vertical e despremultiplicação: o alfa é limitado a 0..1 e a cor direta (canal ÷ alfa
    // antes de limitar) a 0..1, de modo que o anel do filtro não muda a cor nem passa do alfa.
    Imagem saida(largura, altura);
    for (int y = 0; y < altura; ++y) {
        uint8_t* d = saida.dados() + static_cast<size_t>(y) * largura * 4;
        for (int x = 0; x < largura; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Amostra& am : py[y]) {
                const float* s = &meio[(static_cast<size_t>(am.origem) * largura + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += am.peso * s[c];
            }
            const float a = acc[3];
            if (a * 255.0f < 0.5f) {
                d[x * 4 + 0] = d[x * 4 + 1] = d[x * 4 + 2] = d[x * 4 + 3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) d[x * 4 + c] = para_byte(acc[c] / a);
            d[x * 4 + 3] = para_byte(a);
        }
    }
    return saida;
}

}  // namespace motor
