// Imagem: recorte das cópias de retângulo (contra um oráculo pixel a pixel), conversões de arranjo
// e mipmaps pré-multiplicados.
#include "motor/imagem/imagem.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace motor {
namespace {

// Cada pixel diz de onde veio: r = x, g = y.
Imagem imagem_coordenadas(int w, int h) {
    Imagem img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.definir_pixel(x, y, Pixel{uint8_t(x), uint8_t(y), 7, 255});
    return img;
}

TEST(Imagem, CriacaoEAcessoForaDosLimites) {
    Imagem img(3, 2, Pixel{1, 2, 3, 4});
    EXPECT_EQ(img.largura(), 3);
    EXPECT_EQ(img.altura(), 2);
    EXPECT_EQ(img.tamanho_bytes(), 24u);
    EXPECT_EQ(img.pixel(2, 1), (Pixel{1, 2, 3, 4}));
    // Fora: lê transparente, escrita ignorada.
    EXPECT_EQ(img.pixel(3, 0), Pixel{});
    EXPECT_EQ(img.pixel(-1, 0), Pixel{});
    img.definir_pixel(3, 0, Pixel{9, 9, 9, 9});
    img.definir_pixel(0, -1, Pixel{9, 9, 9, 9});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(img.pixel(x, y), (Pixel{1, 2, 3, 4}));

    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{0, 5}, {5, 0}, {-1, 3}, {Imagem::LADO_MAXIMO + 1, 1}}) {
        Imagem v(w, h);
        EXPECT_TRUE(v.vazia()) << w << "x" << h;
        EXPECT_EQ(v.tamanho_bytes(), 0u);
    }
}

struct CasoCopia {
    int ox, oy, w, h, dx, dy;
};

TEST(Imagem, CopiarRetanguloRecortaNaOrigemENoDestino) {
    const Imagem origem = imagem_coordenadas(5, 4);
    const std::vector<CasoCopia> casos = {
        {0, 0, 5, 4, 0, 0},   {1, 1, 2, 2, 3, 2}, {0, 0, 5, 4, -2, -1},    {-2, -1, 4, 4, 0, 0},
        {3, 2, 10, 10, 1, 1}, {0, 0, 5, 4, 4, 5}, {-3, -3, 20, 20, -1, 2}, {2, 1, 0, 3, 0, 0},
        {1, 0, -2, 2, 0, 0},  {4, 3, 1, 1, 5, 5}, {-10, 0, 3, 3, 0, 0},    {0, 0, 5, 4, 6, 0},
    };
    for (const CasoCopia& c : casos) {
        Imagem destino(6, 5, Pixel{0, 0, 0, 0});
        destino.copiar_retangulo(origem, c.ox, c.oy, c.w, c.h, c.dx, c.dy);
        // Oráculo: o pixel de destino (x, y) vem de (x - dx + ox, y - dy + oy) quando esse ponto está
        // no retângulo pedido e dentro da origem.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const int sx = x - c.dx + c.ox, sy = y - c.dy + c.oy;
                const bool no_retangulo = sx >= c.ox && sx < c.ox + c.w && sy >= c.oy && sy < c.oy + c.h;
                const Pixel esperado = no_retangulo && origem.contem(sx, sy) ? origem.pixel(sx, sy) : Pixel{};
                ASSERT_EQ(destino.pixel(x, y), esperado)
                    << "caso " << c.ox << "," << c.oy << " " << c.w << "x" << c.h << " -> " << c.dx << ","
                    << c.dy << " no pixel " << x << "," << y;
            }
    }
}

TEST(Imagem, CopiaSobreSiMesmaComSobreposicao) {
    for (auto [dx, dy] : std::vector<std::pair<int, int>>{{1, 1}, {-1, -1}, {2, 0}, {0, -2}}) {
        Imagem img = imagem_coordenadas(6, 6);
        const Imagem antes = img;
        img.copiar_retangulo(img, 1, 1, 4, 4, 1 + dx, 1 + dy);
        Imagem esperado = antes;
        esperado.copiar_retangulo(antes, 1, 1, 4, 4, 1 + dx, 1 + dy);
        EXPECT_EQ(img, esperado) << dx << "," << dy;
    }
}

TEST(Imagem, PreencherERecorte) {
    Imagem img(4, 4, Pixel{0, 0, 0, 255});
    img.preencher_retangulo(-1, 2, 3, 10, Pixel{255, 0, 0, 255});
    EXPECT_EQ(img.pixel(0, 2).r, 255);
    EXPECT_EQ(img.pixel(1, 3).r, 255);
    EXPECT_EQ(img.pixel(2, 2).r, 0);
    EXPECT_EQ(img.pixel(0, 1).r, 0);

    const Imagem origem = imagem_coordenadas(5, 4);
    const Imagem r = origem.recorte(3, 2, 10, 10);
    ASSERT_EQ(r.largura(), 2);
    ASSERT_EQ(r.altura(), 2);
    EXPECT_EQ(r.pixel(1, 1), origem.pixel(4, 3));
    EXPECT_TRUE(origem.recorte(5, 0, 2, 2).vazia());
}

TEST(Imagem, ConversoesDeArranjo) {
    // RGB8 com 2 bytes de folga por linha.
    const uint8_t rgb[] = {10, 20, 30, 40, 50, 60, 0xEE, 0xEE, 70, 80, 90, 100, 110, 120, 0xEE, 0xEE};
    auto img = Imagem::de_dados(rgb, 2, 2, FormatoPixel::RGB8, 8);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(1, 1), (Pixel{100, 110, 120, 255}));
    EXPECT_EQ(img->para_dados(FormatoPixel::RGB8),
              (std::vector<uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    // Dados curtos e passo menor que a linha são recusados.
    EXPECT_FALSE(Imagem::de_dados(std::span(rgb, 13), 2, 2, FormatoPixel::RGB8, 8));
    EXPECT_FALSE(Imagem::de_dados(rgb, 2, 2, FormatoPixel::RGB8, 5));
    // Passo enorme: passo × (altura − 1) dá a volta no size_t e pareceria caber em 16 bytes; as
    // linhas seguintes seriam lidas longe do buffer.
    const size_t meio = (SIZE_MAX / 2) + 1;
    EXPECT_FALSE(Imagem::de_dados(rgb, 2, 3, FormatoPixel::RGB8, meio));
    EXPECT_FALSE(Imagem::de_dados(rgb, 2, 2, FormatoPixel::RGB8, SIZE_MAX));

    const uint8_t cinza[] = {0, 128, 255};
    auto c = Imagem::de_dados(cinza, 3, 1, FormatoPixel::CINZA8);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->pixel(1, 0), (Pixel{128, 128, 128, 255}));
    // Luma Rec. 709: o verde pesa mais que o vermelho, que pesa mais que o azul.
    Imagem cores(3, 1);
    cores.definir_pixel(0, 0, Pixel{255, 0, 0, 255});
    cores.definir_pixel(1, 0, Pixel{0, 255, 0, 255});
    cores.definir_pixel(2, 0, Pixel{0, 0, 255, 255});
    const auto luma = cores.para_dados(FormatoPixel::CINZA8);
    EXPECT_NEAR(luma[0], 54, 1);
    EXPECT_NEAR(luma[1], 182, 1);
    EXPECT_NEAR(luma[2], 19, 1);
}

TEST(Imagem, Argb32PreMultiplicadoDoCairo) {
    // Palavras nativas 0xAARRGGBB com cor já multiplicada pelo alfa.
    const uint32_t palavras[] = {0x80800000u, 0xFF102030u, 0x00000000u, 0x40202020u};
    std::vector<uint8_t> bytes(sizeof(palavras));
    std::memcpy(bytes.data(), palavras, sizeof(palavras));
    auto img = Imagem::de_dados(bytes, 4, 1, FormatoPixel::ARGB32_PREMULTIPLICADO);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->pixel(0, 0), (Pixel{255, 0, 0, 128}));
    EXPECT_EQ(img->pixel(1, 0), (Pixel{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(img->pixel(2, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(img->pixel(3, 0), (Pixel{128, 128, 128, 64}));
    // E de volta: as mesmas palavras.
    EXPECT_EQ(img->para_dados(FormatoPixel::ARGB32_PREMULTIPLICADO), bytes);
}

TEST(Imagem, MipmapsMediaPreMultiplicadaAteUmPixel) {
    Imagem img(5, 3);
    const auto niveis = gerar_mipmaps(img);
    ASSERT_EQ(niveis.size(), 2u);
    EXPECT_EQ(niveis[0].largura(), 2);
    EXPECT_EQ(niveis[0].altura(), 1);
    EXPECT_EQ(niveis[1].largura(), 1);
    EXPECT_EQ(niveis[1].altura(), 1);
    EXPECT_TRUE(gerar_mipmaps(Imagem(1, 1)).empty());

    // Vermelho opaco ao lado de verde transparente: a média é vermelho a meio alfa, não marrom.
    Imagem borda(2, 2);
    borda.definir_pixel(0, 0, Pixel{255, 0, 0, 255});
    borda.definir_pixel(0, 1, Pixel{255, 0, 0, 255});
    borda.definir_pixel(1, 0, Pixel{0, 255, 0, 0});
    borda.definir_pixel(1, 1, Pixel{0, 255, 0, 0});
    const Pixel m = gerar_mipmaps(borda).at(0).pixel(0, 0);
    EXPECT_EQ(m.r, 255);
    EXPECT_EQ(m.g, 0);
    EXPECT_NEAR(m.a, 128, 1);

    // Lado ímpar: as três colunas pesam igual (nenhuma fica de fora).
    Imagem impar(3, 1, Pixel{0, 0, 0, 255});
    impar.definir_pixel(2, 0, Pixel{255, 255, 255, 255});
    EXPECT_NEAR(gerar_mipmaps(impar).at(0).pixel(0, 0).r, 85, 1);
}

}  // namespace
}  // namespace motor
