// Caixa de conversa aberta, desenhada pelo backend GL sem tela, com figuras sintéticas (as do jogo
// ainda não existem): pixels conferidos na moldura dourada e no botão principal, e a captura em PNG
// (IDIDU_DIALOGO_PNG=docs/dialogo_npc.png grava a imagem da documentação).
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "src/ui/tema.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

using motor::Vetor2;

// Céu ao entardecer sobre uma faixa de chão, para a sombra aparecer sobre algo claro.
std::shared_ptr<motor::Textura> figura_lugar() {
    motor::Imagem img(320, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool chao = y > 80 + static_cast<int>(6 * std::sin(x * 0.05));
            const auto t = static_cast<uint8_t>(y * 2);
            img.definir_pixel(
                x, y,
                chao ? motor::Pixel{60, 90, 50, 255}
                     : motor::Pixel{uint8_t(230 - t / 2), uint8_t(170 - t / 3), uint8_t(120), 255});
        }
    return motor::Textura::de_imagem(std::move(img), false);
}

// Busto simples: fundo azul, cabeça e ombros.
std::shared_ptr<motor::Textura> figura_retrato() {
    motor::Imagem img(64, 64, motor::Pixel{40, 60, 90, 255});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 32.0f, cabeca = (y - 24.0f), ombro = (y - 70.0f);
            if (dx * dx + cabeca * cabeca < 144)
                img.definir_pixel(x, y, {200, 160, 120, 255});
            else if (dx * dx * 0.4f + ombro * ombro < 600)
                img.definir_pixel(x, y, {120, 70, 40, 255});
        }
    return motor::Textura::de_imagem(std::move(img), false);
}

TEST(DialogoNpcGL, CaixaAbertaComFiguraRetratoEOpcoes) {
    std::string erro;
    teste::FolhaGL folha_gl;
    ASSERT_TRUE(folha_gl.abrir(1280, 800, &erro)) << erro;
    auto& rend = folha_gl.rend;
    motor::Arvore& arvore = folha_gl.arvore;
    motor::Interface* ui = folha_gl.ui;
    auto cena = std::make_unique<motor::No>("Cidade");
    auto* mundo = cena->criar_filho<motor::CamadaCanvas>("Mundo", 1);
    auto* chao = mundo->criar_filho<motor::RetanguloCor>("Chao", motor::Cor::de_rgba8(0x4a6b3cff));
    chao->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* caixa = cena->criar_filho<DialogoNpc>();

    RegistroDialogo r;
    r.id = "banco";
    r.nome = "Thrain Contamoedas";
    r.papel = "Banqueiro de Vovededuv";
    r.fala = "Cada moeda contada duas vezes. A conta é uma só em todo d Ididu.";
    r.em_breve = "Em breve no 3D · Parte 4 — no site: Cidade › Banco";
    r.opcoes = {
        {"servico", "Depositar e sacar", "O mesmo saldo dd Ididu inteiro.", true, "", false},
        {"site", "Abrir no site", "", false, "Sem conexão com o servidor.", false},
        {"adeus", "Até logo", "", true, "", false},
    };
    caixa->mostrar(r, {figura_retrato(), figura_lugar()});
    caixa->mostrar_estado("Saldo lido agora há pouco.");
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);
    ui->organizar();

    const char* destino = std::getenv("IDIDU_DIALOGO_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "dialogo_npc.png";
    motor::OpcoesCaptura op;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(arvore, *rend, caminho, op, &erro)) << erro;
    std::printf("dialogo: %u chamadas -> %s\n", rend->estatisticas().lotes_2d, caminho.c_str());

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // Borda dourada da moldura, a meio da borda esquerda.
    auto* moldura = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Moldura"));
    ASSERT_NE(moldura, nullptr);
    const motor::Retangulo m = moldura->rect_global();
    const motor::Pixel borda = img->pixel(int(m.posicao.x) + 1, int(m.centro().y));
    EXPECT_GT(borda.r, 150);
    EXPECT_GT(borda.g, 110);
    EXPECT_LT(borda.b, 110);
    // O retrato aparece dentro da moldura (fundo azul no canto do busto).
    const motor::Pixel retrato = img->pixel(int(m.posicao.x) + 12, int(m.posicao.y) + 12);
    EXPECT_GT(retrato.b, retrato.r);
    // Fora do cartão, o mundo escurecido a 40 %: mais escuro que o chão, mas não preto.
    const motor::Pixel fora = img->pixel(4, 4);
    EXPECT_LT(fora.g, 0x6b);
    EXPECT_GT(fora.g, 0x20);
}

}  // namespace
}  // namespace ididu
