// Lanczos-3: xadrez com transparência (nenhuma cor acima do alfa, sem halo), cor lisa preservada,
// anel limitado sem dar a volta, redução sem serrilhado.
#include "motor/imagem/lanczos.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace motor {
namespace {

Imagem xadrez(int lado, Pixel a, Pixel b) {
    Imagem img(lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) img.definir_pixel(x, y, (x + y) % 2 ? a : b);
    return img;
}

TEST(Lanczos, XadrezTransparenteNaoPoeCorAcimaDoAlfa) {
    const Pixel cor{200, 60, 20, 255};
    const Imagem origem = xadrez(8, cor, Pixel{0, 0, 0, 0});
    for (auto [w, h] : std::vector<std::pair<int, int>>{{29, 29}, {5, 5}, {16, 3}, {64, 64}}) {
        const Imagem r = redimensionar_lanczos(origem, w, h);
        ASSERT_EQ(r.largura(), w);
        ASSERT_EQ(r.altura(), h);
        // Em pré-multiplicado, nenhum canal passa do alfa.
        const auto pre = r.para_dados(FormatoPixel::ARGB32_PREMULTIPLICADO);
        for (size_t i = 0; i < pre.size() / 4; ++i) {
            uint32_t v;
            std::memcpy(&v, &pre[i * 4], 4);
            const uint32_t a = v >> 24;
            ASSERT_LE((v >> 16) & 0xff, a);
            ASSERT_LE((v >> 8) & 0xff, a);
            ASSERT_LE(v & 0xff, a);
        }
        // Onde há cobertura, a cor direta é a do xadrez: o transparente não a escureceu.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel p = r.pixel(x, y);
                if (p.a < 8) continue;
                ASSERT_NEAR(p.r, cor.r, 1) << w << "x" << h << " em " << x << "," << y;
                ASSERT_NEAR(p.g, cor.g, 1);
                ASSERT_NEAR(p.b, cor.b, 1);
            }
    }
}

TEST(Lanczos, BrancoTransparenteNaoFazHaloClaro) {
    // Branco de alfa 0 junto de preto opaco: sem pré-multiplicar, a borda sairia cinza.
    const Imagem origem = xadrez(6, Pixel{255, 255, 255, 0}, Pixel{0, 0, 0, 255});
    const Imagem r = redimensionar_lanczos(origem, 23, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 23; ++x) {
            const Pixel p = r.pixel(x, y);
            if (p.a >= 8) {
                ASSERT_LE(p.r, 1) << x << "," << y;
            }
        }
}

TEST(Lanczos, CorLisaPreservadaEmQualquerEscala) {
    const Pixel cor{17, 130, 250, 190};
    const Imagem origem(13, 9, cor);
    for (auto [w, h] : std::vector<std::pair<int, int>>{{50, 40}, {3, 2}, {1, 1}, {13, 30}, {64, 1}}) {
        const Imagem r = redimensionar_lanczos(origem, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Pixel p = r.pixel(x, y);
                ASSERT_NEAR(p.r, cor.r, 1);
                ASSERT_NEAR(p.g, cor.g, 1);
                ASSERT_NEAR(p.b, cor.b, 1);
                ASSERT_NEAR(p.a, cor.a, 1);
            }
    }
}

TEST(Lanczos, AnelDoDegrauLimitadoSemDarAVolta) {
    // Degrau preto | branco ampliado 8 vezes: o anel passa de 0..1 e tem de ser limitado, não virar
    // um valor pequeno do lado claro (nem grande do lado escuro).
    Imagem degrau(8, 1, Pixel{0, 0, 0, 255});
    degrau.preencher_retangulo(4, 0, 4, 1, Pixel{255, 255, 255, 255});
    const Imagem r = redimensionar_lanczos(degrau, 64, 1);
    EXPECT_EQ(r.pixel(0, 0).r, 0);
    EXPECT_EQ(r.pixel(63, 0).r, 255);
    for (int x = 0; x < 28; ++x) EXPECT_LE(r.pixel(x, 0).r, 40) << x;
    for (int x = 36; x < 64; ++x) EXPECT_GE(r.pixel(x, 0).r, 215) << x;
}

TEST(Lanczos, ReducaoFiltraListrasFinas) {
    // Listras de 1 pixel reduzidas a 1/4: sem alargar o núcleo, sobrariam listras; com ele, cinza.
    Imagem listras(64, 4);
    for (int x = 0; x < 64; ++x)
        listras.preencher_retangulo(x, 0, 1, 4, x % 2 ? Pixel{255, 255, 255, 255} : Pixel{0, 0, 0, 255});
    const Imagem r = redimensionar_lanczos(listras, 16, 1);
    for (int x = 1; x < 15; ++x) EXPECT_NEAR(r.pixel(x, 0).r, 128, 6) << x;
}

TEST(Lanczos, MesmoTamanhoEEntradasInvalidas) {
    Imagem img(4, 4, Pixel{1, 2, 3, 4});
    img.definir_pixel(1, 2, Pixel{9, 9, 9, 9});
    EXPECT_EQ(redimensionar_lanczos(img, 4, 4), img);
    EXPECT_TRUE(redimensionar_lanczos(img, 0, 4).vazia());
    EXPECT_TRUE(redimensionar_lanczos(Imagem(), 4, 4).vazia());
}

}  // namespace
}  // namespace motor
