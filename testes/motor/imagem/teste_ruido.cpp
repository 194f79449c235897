// Ruído: valores fixados para uma semente, determinismo, faixa −1..1, periodicidade sem emenda,
// celular F2 − F1 e a imagem pela rampa de cores.
#include "motor/imagem/ruido.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace motor {
namespace {

// These numbers pin the noise bit pattern down to 1e-5: a change to the seeding, the gradients or
// the normalisation that moves a result fails here, even if the noise still looks right. Content
// built from a stored seed would change with it.
TEST(Ruido, ValoresFixadosParaASemente1307) {
    struct Caso {
        const char* nome;
        float obtido;
        float esperado;
    };
    const Ruido r(1307, 0.035f, 3);
    Ruido celular(1307, 0.1f, 1, TipoRuido::CELULAR);
    const std::vector<Caso> casos = {
        {"simplex2 (0.5, 0.25)", r.simplex(0.5f, 0.25f), -0.5265018f},
        {"simplex2 (-12.3, 7.9)", r.simplex(-12.3f, 7.9f), -0.0211162f},
        {"simplex3 (1.5, -2.25, 3.125)", r.simplex(1.5f, -2.25f, 3.125f), -0.4627432f},
        {"simplex4 (0.3, 0.6, -0.9, 1.2)", r.simplex(0.3f, 0.6f, -0.9f, 1.2f), 0.1787727f},
        {"fbm2 (10, 20)", r.amostra(10.0f, 20.0f), 0.1939219f},
        {"fbm2 (-150, 33)", r.amostra(-150.0f, 33.0f), -0.1627134f},
        {"fbm3 (5, 6, 7)", r.amostra(5.0f, 6.0f, 7.0f), 0.4763177f},
        {"periodica (3, 4) em 64", r.amostra_periodica(3.0f, 4.0f, 64.0f, 64.0f), 0.0303635f},
        {"f2-f1 (2.5, 3.5)", celular.celular_f2_f1(2.5f, 3.5f), 0.3929142f},
        {"f2-f1 3d (2.5, 3.5, -1)", celular.celular_f2_f1(2.5f, 3.5f, -1.0f), 0.0329107f},
        {"celular (40, 12)", celular.amostra(40.0f, 12.0f), 0.3169354f},
    };
    // The values were computed while the table was built, so the loop just compares them, and a
    // mismatch in one row does not hide the rows after it.
    for (const Caso& c : casos) {
        EXPECT_NEAR(c.obtido, c.esperado, 1e-5f) << c.nome;
    }
}

TEST(Ruido, MesmaSementeMesmosValoresOutraSementeOutros) {
    const Ruido a(42, 0.05f, 4), b(42, 0.05f, 4), c(43, 0.05f, 4);
    int diferentes = 0;
    for (int i = 0; i < 200; ++i) {
        // x runs from -100 to 238.3 and y from 0 to 73.63, so negative coordinates are covered as
        // well as positive ones.
        const float x = i * 1.7f - 100, y = i * 0.37f;
        // Exact float equality is intended: two objects built with the same arguments must agree
        // to the last bit.
        ASSERT_EQ(a.amostra(x, y), b.amostra(x, y));
        ASSERT_EQ(a.amostra(x, y, x * 0.5f), b.amostra(x, y, x * 0.5f));
        if (std::fabs(a.amostra(x, y) - c.amostra(x, y)) > 1e-3f) ++diferentes;
    }
    // Different seeds may still come close at some points, so 150 of the 200 samples is the bar,
    // not all of them.
    EXPECT_GT(diferentes, 150);
}

// Faixa e uso da faixa: normalizar errado daria valores fora de −1..1 ou espremidos perto de zero.
TEST(Ruido, FaixaDeMenosUmAUm) {
    for (int oitavas : {1, 3, 5}) {
        const Ruido r(9127, 0.05f, oitavas);
        // Starting at the opposite ends of the range lets the first samples replace both values.
        float menor = 1, maior = -1;
        double soma = 0;
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                // The 2D, 3D and periodic paths share one set of statistics: 40,000 positions give
                // 120,000 samples per octave count. In 3D, z follows y, so the slice is slanted.
                for (float v : {r.amostra(x * 1.0f, y * 1.0f), r.amostra(x * 1.0f, y * 1.0f, 3.0f * y),
                                r.amostra_periodica(x * 1.0f, y * 1.0f, 200, 200)}) {
                    // ASSERT ends the test at the first value out of range instead of printing
                    // thousands of failures.
                    ASSERT_GE(v, -1.0f);
                    ASSERT_LE(v, 1.0f);
                    menor = std::min(menor, v);
                    maior = std::max(maior, v);
                    soma += v;
                    ++n;
                }
            }
        EXPECT_LT(menor, -0.55f) << oitavas;
        EXPECT_GT(maior, 0.55f) << oitavas;
        EXPECT_NEAR(soma / n, 0.0, 0.05) << oitavas;
    }
}

TEST(Ruido, OitavasAcrescentamDetalheFino) {
    // Diferença entre vizinhos próximos em proporção à variação total: as oitavas de frequência
    // dobrada e força pela metade põem detalhe fino sobre a mesma forma grossa (≈ 1,7 vezes mais).
    auto aspereza_relativa = [](const Ruido& r) {
        double passo = 0, quadrados = 0;
        for (int i = 0; i < 8000; ++i) {
            const float v = r.amostra(i * 0.5f, 7.0f);
            passo += std::fabs(r.amostra(i * 0.5f + 0.5f, 7.0f) - v);
            quadrados += v * v;
        }
        // Dividing by the root of the summed squares cancels amplitude: doubling all samples
        // doubles both terms. The result still grows with the square root of the sample count, so
        // it is comparable only between runs of the same 8000 steps.
        return passo / std::sqrt(quadrados);
    };
    EXPECT_GT(aspereza_relativa(Ruido(5, 0.01f, 4)), 1.4 * aspereza_relativa(Ruido(5, 0.01f, 1)));
}

TEST(Ruido, AmostraPeriodicaSeRepeteNoPeriodo) {
    for (TipoRuido tipo : {TipoRuido::SIMPLEX, TipoRuido::CELULAR}) {
        const Ruido r(77, 0.04f, 3, tipo);
        for (int i = 0; i < 50; ++i) {
            const float x = i * 3.3f, y = i * 1.9f;
            const float v = r.amostra_periodica(x, y, 128, 96);
            // One period forward in x, then one backward in y, where y - 96 is always negative.
            // The tolerance absorbs the rounding of the shifted coordinate.
            EXPECT_NEAR(v, r.amostra_periodica(x + 128, y, 128, 96), 1e-4f);
            EXPECT_NEAR(v, r.amostra_periodica(x, y - 96, 128, 96), 1e-4f);
        }
    }
}

TEST(Ruido, ImagemLadrilhaSemEmendaNaRampa) {
    const Cor a(0.2f, 0.1f, 0.0f, 1), b(0.6f, 0.9f, 0.4f, 1);
    for (TipoRuido tipo : {TipoRuido::SIMPLEX, TipoRuido::CELULAR}) {
        const Ruido r(4471, 0.03f, 3, tipo);
        const Imagem img = imagem_ruido(r, 64, 64, a, b);
        ASSERT_EQ(img.largura(), 64);
        // Cada pixel está na rampa entre as duas cores.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const Pixel p = img.pixel(x, y);
                // The bounds are the ramp ends with room for rounding: red goes from 0.2 × 255 =
                // 51 to 0.6 × 255 = 153, green from 25.5 to 229.5.
                ASSERT_GE(p.r, 50);
                ASSERT_LE(p.r, 154);
                ASSERT_GE(p.g, 25);
                ASSERT_LE(p.g, 230);
            }
        // O salto através da emenda (última coluna → primeira) é do tamanho dos saltos de dentro.
        auto salto = [&](int x0, int x1) {
            int m = 0;
            // Green is compared because it has the widest span on this ramp, about 204 levels
            // against 102 for red and blue, so a seam shows best there.
            for (int y = 0; y < 64; ++y) m = std::max(m, std::abs(img.pixel(x0, y).g - img.pixel(x1, y).g));
            return m;
        };
        int dentro = 0;
        for (int x = 1; x < 64; ++x) dentro = std::max(dentro, salto(x - 1, x));
        // The extra level allows for 8-bit rounding.
        EXPECT_LE(salto(63, 0), dentro + 1);
        int dentro_y = 0, emenda_y = 0;
        for (int x = 0; x < 64; ++x) {
            // Same check on the other axis: last row against first, with the steps between
            // neighbouring rows as the reference.
            emenda_y = std::max(emenda_y, std::abs(img.pixel(x, 63).g - img.pixel(x, 0).g));
            for (int y = 1; y < 64; ++y)
                dentro_y = std::max(dentro_y, std::abs(img.pixel(x, y).g - img.pixel(x, y - 1).g));
        }
        EXPECT_LE(emenda_y, dentro_y + 1);
    }
}

TEST(Ruido, CelularF2MenosF1) {
    const Ruido r(11, 1.0f, 1, TipoRuido::CELULAR);
    float maior = 0;
    int perto_de_zero = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const float v = r.celular_f2_f1(x * 0.07f, y * 0.07f);
            // F2 is the distance to the second nearest point and cannot be less than F1, so a
            // negative value would mean the two were swapped or badly sorted.
            ASSERT_GE(v, 0.0f);
            maior = std::max(maior, v);
            if (v < 0.05f) ++perto_de_zero;
            const float v3 = r.celular_f2_f1(x * 0.07f, y * 0.07f, 0.3f);
            ASSERT_GE(v3, 0.0f);
            ASSERT_LT(v3, 2.0f);
        }
    // Perto dos pontos F2 − F1 é grande; nas fronteiras entre células vai a zero.
    EXPECT_GT(maior, 0.5f);
    EXPECT_GT(perto_de_zero, 50);
    // Celular ignora as oitavas.
    EXPECT_EQ(Ruido(11, 0.1f, 1, TipoRuido::CELULAR).amostra(3, 4),
              Ruido(11, 0.1f, 6, TipoRuido::CELULAR).amostra(3, 4));
}

}  // namespace
}  // namespace motor
