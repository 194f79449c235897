// Retratos com GL: a faixa de retratos redondos de 40, 84, 86 e 96 px e a vitrine de 240 × 320, com
// modelos de teste. O disco mostra a figura (não só o fundo do estúdio) recortada em círculo, o estúdio
// conta as próprias chamadas de desenho, e um estúdio sem ninguém à vista não desenha nada. A imagem
// fica em $TMPDIR/retratos.png (ou em IDIDU_RETRATOS_PNG).
#include "src/ui/interface/vitrine_galeria.hpp"

#include "motor/render/gl/captura.hpp"
#include "motor/render/viewport.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"
#include "src/ui/interface/estudio_retrato.hpp"
#include "src/ui/interface/retrato_redondo.hpp"
#include "testes/src/cena/figura_glb.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ididu {
namespace {

TEST(RetratosGL, FaixaDeRetratosEVitrine) {
    teste::Acervo acervo("retratos_gl");
    acervo.ligar_assets_do_projeto();
    acervo.genericos(teste::clipes_genericos());
    acervo.figura("assets/racas/troll/troll_m.glb", teste::figura_troll());
    acervo.figura("assets/racas/troll/troll_f.glb", teste::figura_troll());
    acervo.escrever("assets/racas/troll/manifesto.json", teste::MANIFESTO_TROLL);
    ModeloRaca::limpar_cache();

    std::string erro;
    teste::FolhaGL folha;
    ASSERT_TRUE(folha.abrir(720, 360, &erro)) << erro;
    folha.arvore.mudar_cena_para(VitrineGaleria::retratos());
    for (int i = 0; i < 4; ++i) {
        folha.arvore.passo(1.0 / 60);
        folha.ui->organizar();
    }
    const char* destino = std::getenv("IDIDU_RETRATOS_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "retratos.png";
    motor::OpcoesCaptura op;
    op.largura = 720;
    op.altura = 360;
    op.interface = [ui = folha.ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(folha.arvore, *folha.rend, caminho, op, &erro)) << erro;
    EXPECT_EQ(folha.rend->falhas_shader(), 0u);

    const std::vector<Estudio*> estudios = Estudio::todos(folha.arvore);
    ASSERT_EQ(estudios.size(), 4u);
    for (Estudio* e : estudios) {
        EXPECT_GT(e->custo().chamadas, 0u) << e->chave;
        EXPECT_GT(e->quadros, 0u);
    }
    const auto img = folha.rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // Centro do retrato de 96 px: a figura, não o fundo do painel (1b2622) nem o do estúdio (0f1d18).
    auto* grande = static_cast<motor::Controle*>(folha.arvore.raiz()->encontrar("Fila")->filho(3));
    const motor::Vetor2 c = grande->rect_global().centro();
    const motor::Pixel centro = img->pixel(int(c.x), int(c.y));
    EXPECT_GT(int(centro.r) + centro.g + centro.b, 3 * 0x30) << int(centro.r) << " " << int(centro.g);
    // Canto do quadrado do retrato: fora do círculo, vê-se o fundo do painel.
    const motor::Pixel canto =
        img->pixel(int(grande->rect_global().posicao.x) + 1, int(grande->rect_global().posicao.y) + 1);
    EXPECT_NEAR(canto.r, 0x1b, 6);
    EXPECT_NEAR(canto.g, 0x26, 6);

    // Regeneração no Troll (86 px, o terceiro): o brilho de borda passa por cima da figura com pele e o
    // clarão verde da máscara acende; o disco fica bem mais verde no pico.
    auto* troll = static_cast<Retrato*>(folha.arvore.raiz()->encontrar("Fila")->filho(2));
    ASSERT_TRUE(troll->pelo_modelo_da_raca());
    auto verde = [&](const motor::Imagem& im) {
        const motor::Retangulo r = troll->rect_global();
        double g = 0, rr = 0;
        for (int y = int(r.posicao.y) + 20; y < int(r.posicao.y + r.tamanho.y) - 20; ++y)
            for (int x = int(r.posicao.x) + 20; x < int(r.posicao.x + r.tamanho.x) - 20; ++x) {
                g += im.pixel(x, y).g;
                rr += im.pixel(x, y).r;
            }
        return g - rr;
    };
    const double antes_pulso = verde(*img);
    troll->estudio()->reagir("regeneracao");
    EXPECT_NE(troll->estudio()->modelo->proprio->malhas[0]->material_overlay, nullptr);
    motor::OpcoesCaptura pico = op;
    pico.quadros_para_assentar = 12;  // 0,2 s: perto do pico de 0,22 s
    ASSERT_TRUE(
        motor::capturar(folha.arvore, *folha.rend, ::testing::TempDir() + "retrato_pulso.png", pico, &erro));
    EXPECT_EQ(folha.rend->falhas_shader(), 0u);
    const auto img_pico = folha.rend->capturar_imagem();
    ASSERT_TRUE(img_pico.has_value());
    EXPECT_GT(verde(*img_pico), antes_pulso + 2000.0);

    // Escondidos os retratos, os estúdios param de desenhar.
    for (motor::No* r : folha.arvore.raiz()->encontrar("Fila")->filhos())
        if (dynamic_cast<Retrato*>(r)) static_cast<motor::Controle*>(r)->esconder();
    folha.arvore.passo(1.0 / 60);
    for (Estudio* e : estudios) EXPECT_EQ(e->vista->atualizacao, motor::Viewport::Atualizacao::NUNCA);
    const uint64_t antes = estudios[0]->vista->desenhos();
    folha.rend->desenhar(folha.arvore.raiz(), 720, 360, 0.0, folha.ui->listas_para_desenho());
    EXPECT_EQ(estudios[0]->vista->desenhos(), antes);
    ModeloRaca::limpar_cache();
}

}  // namespace
}  // namespace ididu
