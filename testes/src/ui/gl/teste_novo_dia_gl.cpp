// Resumo do Novo Dia desenhado pelo backend GL sem tela sobre uma cena de fundo clara: o fundo
// escurecido, o cartão com título, itens, recursos, efeitos e notas, e o botão; pixels conferidos
// e a captura em PNG (IDIDU_NOVO_DIA_PNG=docs/novo_dia.png grava a imagem da documentação).
#include "src/ui/novo_dia.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

using motor::Vetor2;

TEST(NovoDiaGL, ResumoSobreACena) {
    std::string erro;
    teste::FolhaGL folha_gl;
    ASSERT_TRUE(folha_gl.abrir(1280, 720, &erro)) << erro;
    auto& rend = folha_gl.rend;
    motor::Arvore& arvore = folha_gl.arvore;
    motor::Interface* ui = folha_gl.ui;

    auto cena = std::make_unique<motor::No>("Cidade");
    // Uma "cena" clara por baixo, para o escurecimento aparecer.
    auto* hud = cena->criar_filho<motor::CamadaCanvas>("Hud", 10);
    auto* claro = hud->criar_filho<motor::RetanguloCor>("Ceu", motor::Cor::de_rgba8(0x8fb8d8ff));
    claro->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* painel = cena->adicionar_filho(std::make_unique<SobreposicaoNovoDia>());
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);

    painel->mostrar(motor::Valor::parse(R"({
        "titulo": "Amanhece em Radazuzor",
        "subtitulo": "Dia 42 do reino",
        "itens": [{"icone": "gold", "texto": "Você recebeu 120 de ouro pelos impostos da vila."},
                  {"icone": "experience", "texto": "O descanso rendeu 35 de experiência."},
                  {"icone": "favor", "texto": "O templo renovou o seu favor: 2 bênçãos para hoje, e mais uma se você voltar antes do anoitecer."},
                  {"icone": "sem_chave", "texto": "Um presente misterioso espera na estalagem."}],
        "turnos": 30,
        "vida": {"atual": 80, "maxima": 120},
        "energia": {"atual": 5, "maxima": 10},
        "efeitos": [{"nome": "Bênção do pântano", "lutas": 3, "texto": "Mais força."},
                    {"nome": "Calma", "lutas": 0, "texto": "Sem pressa."},
                    {"nome": "Veneno leve", "lutas": 1, "texto": "Perde vida a cada luta."}],
        "notas": ["Os mercadores chegam ao meio-dia.", "A arena abre ao entardecer."],
        "vivo": false
    })"));
    // O encaixe da rolagem roda agora e no quadro seguinte, este já com os textos organizados na
    // largura do cartão (a organização vem com o desenho de cada quadro).
    ui->organizar();
    arvore.passo(1.0 / 60);
    ui->organizar();
    arvore.passo(1.0 / 60);
    ui->organizar();
    ASSERT_TRUE(painel->aberto());

    const char* destino = std::getenv("IDIDU_NOVO_DIA_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "novo_dia.png";
    motor::OpcoesCaptura op;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(arvore, *rend, caminho, op, &erro)) << erro;
    std::printf("novo dia: %u chamadas de desenho da interface -> %s\n", rend->estatisticas().lotes_2d,
                caminho.c_str());

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    auto contar = [&](const motor::Retangulo& r, auto&& teste) {
        int n = 0;
        for (int y = int(r.posicao.y); y < int(r.posicao.y + r.tamanho.y); ++y)
            for (int x = int(r.posicao.x); x < int(r.posicao.x + r.tamanho.x); ++x)
                n += teste(img->pixel(x, y));
        return n;
    };
    // Canto: o céu (8f b8 d8) sob o fundo de opacidade 0.6 fica bem mais escuro.
    const motor::Pixel canto = img->pixel(4, 4);
    EXPECT_NEAR(canto.r, int(0x8f * 0.4 + 0.02 * 255 * 0.6), 6);
    EXPECT_NEAR(canto.b, int(0xd8 * 0.4 + 0.03 * 255 * 0.6), 6);

    auto* cartao = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Cartao"));
    ASSERT_NE(cartao, nullptr);
    const motor::Retangulo rc = cartao->rect_global();
    EXPECT_GE(rc.tamanho.x, 620);
    EXPECT_GE(rc.posicao.y, 0);
    EXPECT_LE(rc.fim().y, 720);
    // A rolagem fica na altura do conteúdo, sem sobra embaixo da última nota.
    auto* rolagem = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Rolagem"));
    auto* nota = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Cemiterio"));
    ASSERT_NE(rolagem, nullptr);
    ASSERT_NE(nota, nullptr);
    EXPECT_LE(rolagem->rect_global().fim().y - nota->rect_global().fim().y, 2);
    // O centro da tela cai no cartão: nada do céu claro aparece nele.
    EXPECT_LT(img->pixel(640, 360).b, 0x90);

    // Título em dourado claro.
    auto* titulo = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Titulo"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_GT(
        contar(titulo->rect_global(), [](motor::Pixel p) { return p.r > 200 && p.g > 170 && p.b < 150; }),
        100);
    // O botão Continuar dentro do cartão e abaixo da rolagem.
    auto* botao = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Continuar"));
    ASSERT_NE(botao, nullptr);
    EXPECT_TRUE(rc.contem(botao->rect_global().centro()));
    EXPECT_NEAR(botao->rect_global().centro().x, rc.centro().x, 2);
    // A barra de vida (80/120): o começo dela é VIDA.
    auto* vida = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Vida"));
    ASSERT_NE(vida, nullptr);
    const motor::Pixel v =
        img->pixel(int(vida->rect_global().posicao.x) + 6, int(vida->rect_global().centro().y) - 6);
    EXPECT_NEAR(v.r, 0xc0, 8);
    EXPECT_NEAR(v.g, 0x47, 8);
}

}  // namespace
}  // namespace ididu
