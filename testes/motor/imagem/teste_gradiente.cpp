// Degradês: paradas fora de ordem, pontas, vertical de três paradas, radial centrado e deslocado.
#include "motor/imagem/gradiente.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace motor {
namespace {

TEST(Gradiente, CorNasParadas) {
    const std::vector<ParadaGradiente> p = {
        {1.0f, Cor(0, 0, 1, 1)}, {0.0f, Cor(1, 0, 0, 1)}, {0.5f, Cor(0, 1, 0, 0)}};
    EXPECT_TRUE(cor_no_gradiente(p, -1).quase_igual(Cor(1, 0, 0, 1)));
    EXPECT_TRUE(cor_no_gradiente(p, 0.25f).quase_igual(Cor(0.5f, 0.5f, 0, 0.5f)));
    EXPECT_TRUE(cor_no_gradiente(p, 0.75f).quase_igual(Cor(0, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(cor_no_gradiente(p, 2).quase_igual(Cor(0, 0, 1, 1)));
    EXPECT_TRUE(cor_no_gradiente({}, 0.5f).quase_igual(TRANSPARENTE));
}

TEST(Gradiente, VerticalDeTresParadas) {
    // Transparente no alto, preto a 10 % em 55 %, (0.04, 0.05, 0.04) a 92 % embaixo.
    const std::vector<ParadaGradiente> p = {
        {0.0f, Cor(0, 0, 0, 0)}, {0.55f, Cor(0, 0, 0, 0.1f)}, {1.0f, Cor(0.04f, 0.05f, 0.04f, 0.92f)}};
    const Imagem img = gradiente_vertical(3, 100, p);
    ASSERT_EQ(img.largura(), 3);
    EXPECT_EQ(img.pixel(1, 0).a, 0);
    EXPECT_NEAR(img.pixel(2, 54).a, 0.1 * 255, 1.5);
    EXPECT_NEAR(img.pixel(0, 99).a, 0.92 * 255, 4);
    EXPECT_NEAR(img.pixel(0, 99).g, 0.05 * 255, 1);
    for (int y = 1; y < 100; ++y) EXPECT_GE(img.pixel(0, y).a, img.pixel(0, y - 1).a);
}

TEST(Gradiente, RadialDoCentroAteABorda) {
    // 64 × 64, do centro até metade da largura: cinza α0.28 esmaecendo a α0.
    const std::vector<ParadaGradiente> p = {{0, Cor(0.55f, 0.55f, 0.55f, 0.28f)},
                                            {1, Cor(0.55f, 0.55f, 0.55f, 0)}};
    const Imagem img = gradiente_radial(64, 64, p);
    // O centro do pixel (32, 32) está a 0,011 do centro: t ≈ 0,022.
    EXPECT_NEAR(img.pixel(32, 32).a, 0.28 * 255, 2);
    EXPECT_NEAR(img.pixel(32, 32).r, 0.55 * 255, 1);
    EXPECT_LE(img.pixel(63, 32).a, 2);
    EXPECT_EQ(img.pixel(0, 0).a, 0);
    // Simétrico em torno do centro.
    EXPECT_EQ(img.pixel(16, 32), img.pixel(47, 32));
    EXPECT_EQ(img.pixel(32, 16), img.pixel(32, 47));

    // Centro deslocado (0.62, 0.62), borda em (0.5, 0): a cor interna fica perto de (40, 40).
    const std::vector<ParadaGradiente> q = {{0, Cor(1, 1, 1, 1)}, {1, Cor(0, 0, 0, 1)}};
    const Imagem d = gradiente_radial(64, 64, q, Vetor2(0.62f, 0.62f), Vetor2(0.5f, 0.0f));
    EXPECT_GE(d.pixel(39, 39).r, 250);
    EXPECT_LE(d.pixel(32, 0).r, 12);
    EXPECT_GT(d.pixel(39, 39).r, d.pixel(10, 10).r);
}

}  // namespace
}  // namespace motor
