// Contexto GL dos testes: uma janela sem tela (SDL offscreen) e um renderizador por suíte.
#pragma once

#include "motor/nucleo/no.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace motor::teste {

// Gives a test suite one invisible window shared by its tests, and each test a fresh renderer. The
// renderer is released after each test, so it is gone before the suite deletes the window. Tests
// draw a scene and get the result back as an image.
class ContextoGL : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ConfigJanela c;
        c.visivel = false;
        c.largura = 320;
        c.altura = 180;
        std::string erro;
        // release() hands ownership to the raw static pointer, so TearDownTestSuite must delete
        // it.
        janela_ = Janela::criar(c, &erro).release();
        ASSERT_NE(janela_, nullptr) << erro;
    }
    static void TearDownTestSuite() {
        delete janela_;
        janela_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(janela_, nullptr);
        std::string erro;
        r = Renderizador::criar(&erro);
        ASSERT_NE(r, nullptr) << erro;
    }
    void TearDown() override { r.reset(); }

    // Desenha `quadros` quadros do mundo e devolve a saída.
    Imagem desenhar(const No* raiz, int largura = 160, int altura = 120, int quadros = 1) {
        // Time starts at 0 and advances 0.1 per frame: three frames use 0, 0.1 and 0.2.
        for (int i = 0; i < quadros; ++i) r->desenhar(raiz, largura, altura, 0.1 * i);
        auto img = r->capturar_imagem();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Imagem();
    }

    static inline Janela* janela_ = nullptr;
    std::unique_ptr<Renderizador> r;
};

inline float luminancia(const Pixel& p) {
    // The weights sum to 1, so a grey pixel keeps its own value.
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

}  // namespace motor::teste
