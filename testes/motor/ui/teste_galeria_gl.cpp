// A galeria de widgets desenhada pelo backend GL sem tela: poucas chamadas de desenho 2D, o tema
// aparece nos pixels, e a captura sai em PNG (em IDIDU_GALERIA_PNG, quando definida).
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/galeria.hpp"
#include "motor/ui/interface.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace motor {
namespace {

TEST(GaleriaGL, DesenhaComPoucasChamadasEGravaPng) {
    ConfigJanela cfg;
    cfg.largura = 1280;
    cfg.altura = 720;
    cfg.visivel = false;
    cfg.sem_tela = true;
    std::string erro;
    auto janela = Janela::criar(cfg, &erro);
    ASSERT_NE(janela, nullptr) << erro;
    auto rend = Renderizador::criar(&erro);
    ASSERT_NE(rend, nullptr) << erro;

    Arvore arvore;
    Interface* ui = Interface::instalar(arvore);
    ui->definir_tamanho_tela(Vetor2(1280, 720));
    arvore.mudar_cena_para(montar_galeria());

    const char* destino = std::getenv("IDIDU_GALERIA_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "galeria.png";
    OpcoesCaptura op;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(capturar(arvore, *rend, caminho, op, &erro)) << erro;

    const uint32_t chamadas = rend->estatisticas().chamadas_2d;
    std::printf("galeria: %u chamadas de desenho da interface (%zu lotes), %d página(s) de glifos -> %s\n",
                chamadas, ui->contar_lotes(), ui->atlas().contar_paginas(), caminho.c_str());
    EXPECT_GT(chamadas, 0u);
    EXPECT_EQ(chamadas, ui->contar_lotes());
    // Uma tela inteira de widgets em poucas dezenas de chamadas.
    EXPECT_LT(chamadas, 80u);

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // Fundo verde-escuro no canto (o degradê do topo).
    const Pixel canto = img->pixel(2, 2);
    EXPECT_LT(canto.r, 50);
    EXPECT_GT(canto.g, canto.r);
    // Texto dourado claro do título em algum lugar do alto da primeira coluna.
    int dourados = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 14; x < 300; ++x) {
            const Pixel p = img->pixel(x, y);
            if (p.r > 200 && p.g > 170 && p.b < 150) ++dourados;
        }
    EXPECT_GT(dourados, 200);
}

}  // namespace
}  // namespace motor
