// SVG: tamanhos escolhidos, proporção mantida na caixa, saída em alfa direto, falhas como valor.
#include "motor/imagem/svg.hpp"

#include "motor/imagem/carregar.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace motor {
namespace {

// Disco vermelho que toca as quatro bordas da viewBox.
constexpr const char* DISCO =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
    "<circle cx='50' cy='50' r='50' fill='#ff0000'/></svg>";

TEST(Svg, DiscoEm20Em64Pixels) {
    for (int lado : {20, 64}) {
        std::string erro;
        auto img = rasterizar_svg(DISCO, lado, lado, &erro);
        ASSERT_TRUE(img) << erro;
        ASSERT_EQ(img->largura(), lado);
        ASSERT_EQ(img->altura(), lado);
        const int c = lado / 2;
        EXPECT_EQ(img->pixel(c, c), (Pixel{255, 0, 0, 255})) << lado;
        EXPECT_EQ(img->pixel(0, 0).a, 0) << lado;
        EXPECT_EQ(img->pixel(lado - 1, lado - 1).a, 0) << lado;
        // Na borda do disco a cobertura é parcial; despremultiplicada, a cor continua vermelho puro
        // (sem a conversão ela escureceria na proporção do alfa).
        int parciais = 0;
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x) {
                const Pixel p = img->pixel(x, y);
                if (p.a == 0 || p.a == 255) continue;
                ++parciais;
                EXPECT_GE(p.r, 250) << lado << " em " << x << "," << y << " alfa " << int(p.a);
                EXPECT_LE(p.g, 2);
            }
        EXPECT_GT(parciais, lado);
    }
}

TEST(Svg, CaixaNaoQuadradaMantemProporcaoCentrada) {
    auto img = rasterizar_svg(DISCO, 64, 32);
    ASSERT_TRUE(img);
    // Disco de diâmetro 32 centrado em (32, 16): as faixas laterais ficam transparentes.
    EXPECT_EQ(img->pixel(32, 16), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(img->pixel(17, 16).a, 255);
    EXPECT_EQ(img->pixel(8, 16).a, 0);
    EXPECT_EQ(img->pixel(56, 16).a, 0);
    EXPECT_EQ(img->pixel(32, 0).a > 0, true);
}

TEST(Svg, EscalaDoTamanhoProprioEArquivo) {
    const std::string retangulo =
        "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='12'>"
        "<rect width='24' height='12' fill='#00ff00' fill-opacity='0.5'/></svg>";
    auto img = rasterizar_svg_escala(retangulo, 2.0f);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->largura(), 48);
    EXPECT_EQ(img->altura(), 24);
    const Pixel p = img->pixel(10, 10);
    EXPECT_EQ(p.g, 255);
    EXPECT_NEAR(p.a, 128, 1);

    const auto caminho =
        std::filesystem::temp_directory_path() / ("ididu_" + std::to_string(getpid()) + ".svg");
    std::ofstream(caminho) << DISCO;
    std::string erro;
    auto do_arquivo = rasterizar_svg_arquivo(caminho.string(), 40, 40, &erro);
    ASSERT_TRUE(do_arquivo) << erro;
    EXPECT_EQ(do_arquivo->pixel(20, 20), (Pixel{255, 0, 0, 255}));
    // carregar_imagem reconhece o SVG e usa o tamanho próprio (a viewBox, sem width/height).
    auto proprio = carregar_imagem(caminho.string(), &erro);
    ASSERT_TRUE(proprio) << erro;
    EXPECT_EQ(proprio->largura(), 100);
    EXPECT_EQ(proprio->altura(), 100);
    std::filesystem::remove(caminho);
}

TEST(Svg, FalhasVoltamComoValor) {
    struct Caso {
        std::string texto;
        int w, h;
    };
    const std::vector<Caso> casos = {
        {"isto não é svg", 20, 20},
        {"", 20, 20},
        {"<svg xmlns='http://www.w3.org/2000/svg'", 20, 20},
        {DISCO, 0, 20},
        {DISCO, 20, -3},
        {DISCO, LADO_MAXIMO_DECODIFICADO + 1, 10},
    };
    for (const Caso& c : casos) {
        std::string erro;
        EXPECT_FALSE(rasterizar_svg(c.texto, c.w, c.h, &erro)) << c.texto << " " << c.w << "x" << c.h;
        EXPECT_FALSE(erro.empty());
    }
    std::string erro;
    EXPECT_FALSE(rasterizar_svg_arquivo("/nao/existe.svg", 20, 20, &erro));
    EXPECT_FALSE(rasterizar_svg_escala(DISCO, 0.0f, &erro));
    EXPECT_FALSE(rasterizar_svg_escala(DISCO, 100.0f, &erro));
}

}  // namespace
}  // namespace motor
