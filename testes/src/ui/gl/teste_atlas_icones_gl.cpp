// Atlas do HUD desenhado pelo backend GL sem tela: o atlas inteiro em 1:1, os 22 ícones em células
// "livre" (um em "sobre", um em "espaco"), as quatro caixas de nove fatias esticadas e os marcadores em
// dois tamanhos, com pixels conferidos e a captura em PNG (IDIDU_ICONES_HUD_PNG=docs/icones_hud.png
// grava a imagem da documentação).
#include "src/ui/interface/atlas_icones.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/estilo_caixa.hpp"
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

constexpr float CELULA = 56, ICONE = 44, PASSO = 62;

void rotulo(motor::Controle* pai, const std::string& texto, Vetor2 pos) {
    auto* r = pai->adicionar_filho(U::texto(texto, "Subtitulo"));
    r->definir_posicao(pos);
}

void desenhar_folha(motor::Desenho2D& d) {
    const auto tex = Atlas::textura();
    // O atlas cru, sobre um xadrez para mostrar o que é transparente.
    const Retangulo cru(20, 44, 512, 256);
    for (int y = 0; y < 256; y += 16)
        for (int x = 0; x < 512; x += 16)
            d.retangulo(Retangulo(cru.posicao.x + x, cru.posicao.y + y, 16, 16),
                        ((x + y) / 16) % 2 ? motor::Cor(0.2f, 0.2f, 0.2f) : motor::Cor(0.28f, 0.28f, 0.28f));
    d.textura(tex, cru);

    // Os ícones como o menu e a barra os mostram: célula de nove fatias e o ícone no meio.
    for (size_t i = 0; i < Atlas::ICONES.size(); ++i) {
        const Vetor2 p(560 + float(i % 11) * PASSO, 44 + float(i / 11) * PASSO);
        const char* estado = i == 0 ? "sobre" : i == 5 ? "espaco" : "livre";
        Atlas::caixa(estado)->desenhar(d, Retangulo(p, Vetor2(CELULA)));
        const Retangulo r = Atlas::regiao(Atlas::ICONES[i]);
        if (!r.vazio())
            d.textura_regiao(tex, Retangulo(p + Vetor2((CELULA - ICONE) / 2), Vetor2(ICONE)), r,
                             i == 5 ? motor::Cor(1, 1, 1, 0.45f) : motor::BRANCO);
    }
    // As quatro molduras esticadas em painéis.
    const char* nomes[] = {"fundo", "espaco", "livre", "sobre"};
    for (int i = 0; i < 4; ++i)
        Atlas::caixa(nomes[i])->desenhar(d, Retangulo(560 + i * 170.0f, 220, 160, 80));
    // Marcadores a 32 e a 16 px sobre um fundo de mapa.
    d.retangulo(Retangulo(20, 340, 400, 90), motor::Cor::de_rgba8(0x2c4a32ff));
    for (size_t i = 0; i < Atlas::MARCADORES.size(); ++i) {
        const Retangulo r =
            Atlas::regiao(std::string(Atlas::PREFIXO_MARCADOR) + std::string(Atlas::MARCADORES[i].nome));
        d.textura_regiao(tex, Retangulo(40 + i * 72.0f, 352, 32, 32), r);
        d.textura_regiao(tex, Retangulo(48 + i * 72.0f, 400, 16, 16), r);
    }
}

TEST(AtlasIconesGL, FolhaDoAtlasDoHud) {
    std::string erro;
    teste::FolhaGL folha_gl;
    ASSERT_TRUE(folha_gl.abrir(1280, 460, &erro)) << erro;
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
    rotulo(folha, "Atlas 512 × 256", Vetor2(20, 12));
    rotulo(folha, "Ícones em células (sobre, livre, espaço)", Vetor2(560, 12));
    rotulo(folha, "fundo · espaço · livre · sobre", Vetor2(560, 306));
    rotulo(folha, "Marcadores", Vetor2(440, 370));
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);

    const char* destino = std::getenv("IDIDU_ICONES_HUD_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "icones_hud.png";
    motor::OpcoesCaptura op;
    op.largura = 1280;
    op.altura = 460;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(arvore, *rend, caminho, op, &erro)) << erro;
    std::printf("atlas do HUD: %u chamadas de desenho -> %s\n", rend->estatisticas().lotes_2d,
                caminho.c_str());

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    auto perto = [](motor::Pixel p, motor::Cor c, int tol) {
        const motor::Pixel e = motor::Pixel::de_cor(c);
        return std::abs(p.r - e.r) <= tol && std::abs(p.g - e.g) <= tol && std::abs(p.b - e.b) <= tol;
    };
    // O meio da borda de cima do painel "sobre" (esticado) é dourado claro; o centro dele, PAINEL_CLARO.
    EXPECT_TRUE(perto(img->pixel(560 + 3 * 170 + 80, 220), Tema::DOURADO_CLARO, 8));
    EXPECT_TRUE(perto(img->pixel(560 + 3 * 170 + 80, 260), Tema::PAINEL_CLARO, 6));
    // O centro de um marcador "servico" de 32 px é dourado claro.
    EXPECT_TRUE(perto(img->pixel(40 + 16, 352 + 16), Tema::DOURADO_CLARO, 6));
    // No atlas cru, o centro do coração da vida (célula 20: 256, 128) é vermelho.
    const motor::Pixel vida = img->pixel(20 + 256 + 32, 44 + 128 + 36);
    EXPECT_GT(vida.r, 150);
    EXPECT_LT(vida.g, 100);
}

}  // namespace
}  // namespace ididu
