// HUD inteiro (a vitrine: quadro com três barras e efeitos, minimapa com 20 lugares e um caminho,
// chat com 40 linhas, barra, menu, duas mensagens e a dica) desenhado pelo backend GL sem tela, na
// tela de 1280 × 720 e numa de celular, 960 × 540. Confere as chamadas de desenho da interface e
// grava as capturas (IDIDU_HUD_PNG=docs/hud.png grava a da documentação; IDIDU_HUD_CELULAR_PNG a outra).
#include "src/ui/vitrine_hud.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/interface.hpp"
#include "src/ui/hud.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

constexpr unsigned MAXIMO_CHAMADAS_2D = 40;

void capturar_vitrine(int largura, int altura, const char* variavel, const char* arquivo,
                      bool com_mapa = false) {
    std::string erro;
    // As teclas padrão, para os cantos da barra e do menu mostrarem os nomes.
    motor::MapaEntrada mapa;
    const char* raiz = std::getenv("IDIDU_RAIZ");
    ASSERT_TRUE(mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro));
    motor::SubstituirServico<motor::MapaEntrada> servico(motor::MapaEntrada::NOME_SERVICO, &mapa);
    teste::FolhaGL folha;
    ASSERT_TRUE(folha.abrir(largura, altura, &erro)) << erro;
    folha.arvore.mudar_cena_para(montar_vitrine_hud());
    folha.arvore.passo(1.0 / 60);
    auto* hud = folha.arvore.raiz()->encontrar("Hud");
    ASSERT_NE(dynamic_cast<Hud*>(hud), nullptr);
    static_cast<Hud*>(hud)->aviso_rapido("Caminho marcado até Lugar 4 (38 m).");
    if (com_mapa) static_cast<Hud*>(hud)->abrir_janela("mapa");
    motor::Interface* ui = folha.ui;
    const char* destino = std::getenv(variavel);
    const std::string caminho = destino ? destino : ::testing::TempDir() + arquivo;
    motor::OpcoesCaptura op;
    op.largura = largura;
    op.altura = altura;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(folha.arvore, *folha.rend, caminho, op, &erro)) << erro;
    const unsigned chamadas = folha.rend->estatisticas().lotes_2d;
    std::printf("HUD %dx%d: %u chamadas de desenho da interface -> %s\n", largura, altura, chamadas,
                caminho.c_str());
    EXPECT_LE(chamadas, MAXIMO_CHAMADAS_2D);

    // O centro da tela fica com a vista 3D: nenhuma peça o cobre.
    const auto img = folha.rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    ASSERT_EQ(img->largura(), largura);
    const motor::Pixel centro = img->pixel(largura / 2, altura / 2 - 40);
    EXPECT_GT(int(centro.g), int(centro.r)) << "o chão verde da cena";
}

TEST(HudGL, Tela1280x720) {
    capturar_vitrine(1280, 720, "IDIDU_HUD_PNG", "hud.png");
}

TEST(HudGL, JanelaDoMapaAberta) {
    capturar_vitrine(1280, 720, "IDIDU_HUD_MAPA_PNG", "hud_mapa.png", true);
}

TEST(HudGL, Celular960x540) {
    capturar_vitrine(960, 540, "IDIDU_HUD_CELULAR_PNG", "hud_celular.png");
}

}  // namespace
}  // namespace ididu
