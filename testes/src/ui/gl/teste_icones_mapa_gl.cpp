// Ícones do mapa desenhados pelo backend GL sem tela: o atlas inteiro em 1:1 e cada tipo nas duas
// variantes a 48 e a 28 px sobre um fundo de mapa, com pixels conferidos e a captura em PNG
// (IDIDU_ICONES_MAPA_PNG=docs/icones_mapa.png grava a imagem da documentação).
#include "src/ui/interface/icones_mapa.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

using motor::Retangulo;
using motor::Vetor2;

// Each cell holds a 48 px icon, a 4 px gap and a 28 px column, 80 px in all, so 36 px stay free
// before the next one. Vertically, 18 px remain under the large icon for its label.
constexpr float COLUNA = 116, LINHA = 66;
// Shared by the drawing, the labels and the pixel checks, so moving it shifts all three together.
// The raw atlas ends at x = 404, left of this origin.
const Vetor2 ORIGEM_TIPOS(430, 40);

// Fills rows of seven from left to right; the integer division picks the row before the conversion
// to float. For k = 9, column 2 and row 1 give (430 + 232, 40 + 66) = (662, 106).
Vetor2 posicao_tipo(size_t k) {
    return ORIGEM_TIPOS + Vetor2(float(k % 7) * COLUNA, float(k / 7) * LINHA);
}

void desenhar_folha(motor::Desenho2D& d) {
    const auto tex = Icones::textura();
    const Retangulo cru(20, 40, 384, 288);
    // Both sides are multiples of 16, so 24 × 18 squares fill the area exactly. Parity picks the
    // shade: (0, 0) gives 0 and the lighter grey, (16, 0) gives 1 and the darker one.
    for (int y = 0; y < 288; y += 16)
        for (int x = 0; x < 384; x += 16)
            d.retangulo(Retangulo(cru.posicao.x + x, cru.posicao.y + y, 16, 16),
                        ((x + y) / 16) % 2 ? motor::Cor(0.2f, 0.2f, 0.2f) : motor::Cor(0.28f, 0.28f, 0.28f));
    d.textura(tex, cru);
    // Um pedaço de mapa atrás dos ícones.
    d.retangulo(Retangulo(ORIGEM_TIPOS - Vetor2(8), Vetor2(7 * COLUNA + 8, 3 * LINHA + 8)),
                motor::Cor::de_rgba8(0x3a5a3cff));
    // The backdrop above spans three rows and ends at y = 238, so it holds 21 types; entry 21
    // would start right below it.
    for (size_t k = 0; k < Icones::DESENHOS.size(); ++k) {
        const Vetor2 p = posicao_tipo(k);
        d.textura_regiao(tex, Retangulo(p, Vetor2(48)), Icones::regiao(Icones::DESENHOS[k].tipo, false));
        d.textura_regiao(tex, Retangulo(p + Vetor2(52, 0), Vetor2(28)),
                         Icones::regiao(Icones::DESENHOS[k].tipo, true));
        // Starts where the 28 px icon ends, so the small column finishes level with the 48 px
        // icon.
        d.textura_regiao(tex, Retangulo(p + Vetor2(52, 28), Vetor2(20)),
                         Icones::regiao(Icones::DESENHOS[k].tipo, false));
    }
}

TEST(IconesMapaGL, FolhaDosIconesDoMapa) {
    std::string erro;
    teste::FolhaGL folha_gl;
    ASSERT_TRUE(folha_gl.abrir(1260, 360, &erro)) << erro;
    auto& rend = folha_gl.rend;
    motor::Arvore& arvore = folha_gl.arvore;
    motor::Interface* ui = folha_gl.ui;
    auto cena = std::make_unique<motor::No>("Folha");
    auto* camada = cena->criar_filho<motor::CamadaCanvas>("Interface", 10);
    camada->definir_tema(Tema::criar());
    auto* fundo = camada->criar_filho<motor::RetanguloCor>("Fundo", Tema::FUNDO);
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* folha = camada->criar_filho<motor::Controle>("Folha");
    folha->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    folha->definir_ao_desenhar([](motor::Controle&, motor::Desenho2D& d) { desenhar_folha(d); });
    auto* t1 = folha->adicionar_filho(U::texto("Atlas 384 × 288", "Subtitulo"));
    t1->definir_posicao(Vetor2(20, 8));
    auto* t2 =
        folha->adicionar_filho(U::texto("Tipos: aberto 48 px · em breve 28 px · aberto 20 px", "Subtitulo"));
    t2->definir_posicao(Vetor2(430, 8));
    // Uses the same index and position as the drawing, which keeps each name under its own icon.
    for (size_t k = 0; k < Icones::DESENHOS.size(); ++k) {
        auto* r = folha->adicionar_filho(U::texto(std::string(Icones::DESENHOS[k].tipo), "Mudo"));
        r->sobrepor_tamanho_fonte("tamanho_fonte", 12);
        r->definir_posicao(posicao_tipo(k) + Vetor2(0, 48));
    }
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);

    const char* destino = std::getenv("IDIDU_ICONES_MAPA_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "icones_mapa.png";
    motor::OpcoesCaptura op;
    // Same size as the sheet opened above, because the checks below use sheet coordinates directly
    // as image pixels.
    op.largura = 1260;
    op.altura = 360;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(arvore, *rend, caminho, op, &erro)) << erro;
    std::printf("ícones do mapa: %u chamadas de desenho -> %s\n", rend->estatisticas().lotes_2d,
                caminho.c_str());

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // The tolerance is inclusive and applies to each channel separately; alpha is not compared.
    // With tol = 10, a red of 200 matches 210 but not 211.
    auto perto = [](motor::Pixel p, motor::Cor c, int tol) {
        const motor::Pixel e = motor::Pixel::de_cor(c);
        return std::abs(p.r - e.r) <= tol && std::abs(p.g - e.g) <= tol && std::abs(p.b - e.b) <= tol;
    };
    // Aro no topo de cada ícone aberto de 48 px: azul no marco, verde no portal, dourado nos demais.
    for (size_t k = 0; k < Icones::DESENHOS.size(); ++k) {
        const Vetor2 p = posicao_tipo(k);
        const Icones::ParCores& par = Icones::cores(Icones::DESENHOS[k].tipo, false);
        // Samples the horizontal middle, two pixels below the top edge: (454, 42) for the first
        // type. A mismatch prints the type's name and the loop goes on to the others.
        EXPECT_TRUE(perto(img->pixel(int(p.x) + 24, int(p.y) + 2), par.aro, 10)) << Icones::DESENHOS[k].tipo;
    }
    // O centro da cruz da cura aberta é branco.
    const motor::Pixel cruz = img->pixel(int(ORIGEM_TIPOS.x) + 24, int(ORIGEM_TIPOS.y) + 24);
    // The sampled pixel, (454, 64), is the middle of slot 0, so this check relies on the healing
    // icon being the first entry of DESENHOS.
    EXPECT_GT(cruz.r, 240);
    EXPECT_GT(cruz.g, 240);
}

}  // namespace
}  // namespace ididu
