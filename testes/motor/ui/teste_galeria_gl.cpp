// A galeria de widgets desenhada pelo backend GL sem tela: poucas chamadas de desenho 2D, o tema
// aparece nos pixels, e a captura sai em PNG (em IDIDU_GALERIA_PNG, quando definida).
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/galeria.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace motor {
namespace {

// Pixels em que duas imagens do mesmo tamanho diferem (em qualquer canal).
int pixels_diferentes(const Imagem& x, const Imagem& y) {
    int n = 0;
    for (int j = 0; j < x.altura(); ++j)
        for (int i = 0; i < x.largura(); ++i) {
            const Pixel a = x.pixel(i, j), b = y.pixel(i, j);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++n;
        }
    return n;
}

// Janela sem tela, renderizador e a galeria montada numa árvore com interface do tamanho dado.
struct GaleriaMontada {
    std::unique_ptr<Janela> janela;
    std::unique_ptr<Renderizador> rend;
    Arvore arvore;
    Interface* ui = nullptr;
    std::string erro;

    bool montar(int largura, int altura) {
        ConfigJanela cfg;
        cfg.largura = largura;
        cfg.altura = altura;
        cfg.visivel = false;
        cfg.sem_tela = true;
        janela = Janela::criar(cfg, &erro);
        if (!janela) return false;
        rend = Renderizador::criar(&erro);
        if (!rend) return false;
        ui = Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(float(largura), float(altura)));
        arvore.mudar_cena_para(montar_galeria());
        return true;
    }
};

TEST(GaleriaGL, DesenhaComPoucasChamadasEGravaPng) {
    GaleriaMontada g;
    ASSERT_TRUE(g.montar(1280, 720)) << g.erro;
    auto& rend = g.rend;
    auto& arvore = g.arvore;
    Interface* ui = g.ui;
    std::string erro;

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

Rotulo* primeiro_rotulo(No* n) {
    if (auto* r = dynamic_cast<Rotulo*>(n); r && r->visivel_na_arvore() && !r->texto().empty()) return r;
    for (size_t i = 0; i < n->contar_filhos(); ++i)
        if (Rotulo* r = primeiro_rotulo(n->filho(i))) return r;
    return nullptr;
}

// Quadros sem mudança na interface não enviam vértices 2D; um rótulo mudado envia só a sua lista, e a
// imagem é a mesma de redesenhar tudo do zero.
TEST(GaleriaGL, SoEnviaAsListasQueMudaram) {
    GaleriaMontada g;
    ASSERT_TRUE(g.montar(640, 360)) << g.erro;
    auto& rend = g.rend;
    auto& arvore = g.arvore;
    Interface* ui = g.ui;
    auto quadro = [&] {
        arvore.passo(1.0 / 60);
        rend->desenhar(arvore.raiz(), 640, 360, arvore.tempo(), ui->listas_para_desenho());
        return rend->estatisticas();
    };
    for (int i = 0; i < 3; ++i) quadro();
    const EstatisticasQuadro parado = quadro();
    EXPECT_EQ(parado.envios_2d, 0u);
    EXPECT_EQ(parado.bytes_2d, 0u);
    EXPECT_GT(parado.chamadas_2d, 0u);

    Rotulo* r = primeiro_rotulo(arvore.raiz());
    ASSERT_NE(r, nullptr);
    r->definir_texto(r->texto() + " mudou");
    const EstatisticasQuadro mudou = quadro();
    EXPECT_EQ(mudou.envios_2d, 1u);
    const auto incremental = rend->capturar_imagem();

    for (No* n : arvore.nos_no_grupo(GRUPO_CONTROLES))
        if (auto* c = dynamic_cast<Controle*>(n)) c->pedir_redesenho();
    quadro();
    const auto do_zero = rend->capturar_imagem();
    ASSERT_TRUE(incremental && do_zero);
    EXPECT_EQ(pixels_diferentes(*incremental, *do_zero), 0);
}

// Lotes juntos desenham a mesma imagem, pixel a pixel, com menos chamadas: peças translúcidas de duas
// texturas que se cobrem em parte, e uma lisa por cima de todas.
TEST(GaleriaGL, LotesJuntosDesenhamAMesmaImagem) {
    ConfigJanela cfg;
    cfg.largura = 200;
    cfg.altura = 120;
    cfg.visivel = false;
    cfg.sem_tela = true;
    std::string erro;
    auto janela = Janela::criar(cfg, &erro);
    ASSERT_NE(janela, nullptr) << erro;
    auto rend = Renderizador::criar(&erro);
    ASSERT_NE(rend, nullptr) << erro;
    auto textura = [](const Pixel& p) {
        Imagem img(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) img.definir_pixel(x, y, p);
        return std::shared_ptr<const Textura>(Textura::de_imagem(img, false));
    };
    const auto vermelha = textura(Pixel{220, 30, 20, 255}), azul = textura(Pixel{20, 40, 230, 255});
    ListaDesenho2D separada;
    Desenho2D d(separada);
    const Cor meia(1, 1, 1, 0.6f);
    d.textura(vermelha, Retangulo(10, 10, 40, 40), meia);
    d.textura(azul, Retangulo(30, 30, 40, 40), meia);
    d.textura(vermelha, Retangulo(100, 10, 40, 40), meia);  // longe da azul: volta para a primeira
    d.textura(vermelha, Retangulo(50, 50, 30, 30), meia);   // cobre a azul: fica depois dela
    d.textura(azul, Retangulo(150, 60, 30, 30), meia);
    d.retangulo(Retangulo(0, 40, 200, 20), Cor(0, 1, 0, 0.4f));
    separada.versao = ListaDesenho2D::nova_versao();
    ListaDesenho2D junta = separada;
    juntar_lotes(junta);
    junta.versao = ListaDesenho2D::nova_versao();
    ASSERT_LT(junta.lotes.size(), separada.lotes.size());

    auto desenhar = [&](const ListaDesenho2D& l) {
        const ListasDesenho2D listas{&l};
        rend->desenhar(nullptr, 200, 120, 0.0, &listas);
        EXPECT_EQ(rend->estatisticas().chamadas_2d, l.lotes.size());
        return rend->capturar_imagem();
    };
    const auto antes = desenhar(separada), depois = desenhar(junta);
    ASSERT_TRUE(antes && depois);
    EXPECT_EQ(pixels_diferentes(*antes, *depois), 0);
    // A ordem importa de fato: onde a vermelha cobre a azul o vermelho vence.
    const Pixel sobre = depois->pixel(65, 65);
    EXPECT_GT(int(sobre.r), int(sobre.b));
}

}  // namespace
}  // namespace motor
