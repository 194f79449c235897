// Janela base desenhada pelo backend GL sem tela: uma janela aberta sobre fundo escuro, com barra de
// título, dica da tecla, botão de fechar e os blocos de leiaute no corpo; pixels conferidos na moldura
// e no título, e a captura em PNG (IDIDU_JANELA_PNG=docs/janela_base.png grava a imagem da documentação).
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"
#include "src/ui/interface/janela.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

using motor::Vetor2;

// Uma janela de amostra com cada bloco de leiaute.
class JanelaAmostra : public Janela {
  public:
    JanelaAmostra() : Janela("ficha", "Ficha do personagem", "abrir_ficha", Vetor2(560, 480)) {}

  protected:
    void _montar() override {
        auto* lista = rolagem();
        lista->adicionar_filho(titulo_secao("Atributos"));
        lista->adicionar_filho(linha_valor("Nível", "12"));
        lista->adicionar_filho(linha_valor("Ouro na mão", Tema::ouro(1234567), true));
        lista->adicionar_filho(linha_valor("Cidade", "Radazuzor, o pântano"));
        lista->adicionar_filho(barra_progresso(130, 100, "Vida"));
        lista->adicionar_filho(barra_progresso(42, 80, "Energia", "BarraEnergia"));
        lista->adicionar_filho(barra_progresso(1234, 5000, "XP", "BarraXp"));
        lista->adicionar_filho(titulo_secao("Sobre"));
        lista->adicionar_filho(
            paragrafo("Guerreira da passarela, conhecida nas tavernas pelas caçadas longas na "
                      "floresta e pelo hábito de pagar a rodada de todos depois de uma vitória."));
        lista->adicionar_filho(paragrafo("Um aviso em tom apagado, para dicas e detalhes.", "Mudo"));
    }
};

TEST(JanelaGL, JanelaAbertaSobreFundoEscuro) {
    motor::ConfigJanela cfg;
    cfg.largura = 1280;
    cfg.altura = 720;
    cfg.visivel = false;
    cfg.sem_tela = true;
    std::string erro;
    auto janela = motor::Janela::criar(cfg, &erro);
    ASSERT_NE(janela, nullptr) << erro;
    auto rend = motor::Renderizador::criar(&erro);
    ASSERT_NE(rend, nullptr) << erro;

    motor::MapaEntrada mapa;
    const char* raiz = std::getenv("IDIDU_RAIZ");
    ASSERT_TRUE(mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro))
        << erro;
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};

    motor::Arvore arvore;
    motor::Interface* ui = motor::Interface::instalar(arvore);
    ui->definir_tamanho_tela(Vetor2(1280, 720));

    auto cena = std::make_unique<motor::No>("Cena");
    // O fundo escuro faz o papel da vista 3D atrás do HUD.
    auto* fundo_camada = cena->criar_filho<motor::CamadaCanvas>("Fundo", 10);
    auto* fundo = fundo_camada->criar_filho<motor::RetanguloCor>("Fundo", motor::Cor::de_rgba8(0x1a2a33ff));
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* camada = cena->criar_filho<motor::CamadaCanvas>("Hud", 20);
    camada->definir_tema(Tema::criar());
    auto* janelas = camada->criar_filho<motor::Controle>("Janelas");
    janelas->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    janelas->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);

    GerenciadorJanelas g(*janelas);
    auto* j = g.registrar(std::make_unique<JanelaAmostra>());
    j->area_livre = [] { return motor::Retangulo(300, 60, 680, 560); };
    g.abrir("ficha");
    arvore.passo(1.0 / 60);
    ui->organizar();
    ASSERT_TRUE(j->aberta());

    const char* destino = std::getenv("IDIDU_JANELA_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "janela_base.png";
    motor::OpcoesCaptura op;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(arvore, *rend, caminho, op, &erro)) << erro;
    std::printf("janela: %u chamadas 2D -> %s\n", rend->estatisticas().lotes_2d, caminho.c_str());

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    const motor::Retangulo r = j->rect_global();
    EXPECT_EQ(r.posicao, Vetor2(360, 100));
    EXPECT_EQ(r.tamanho, Vetor2(560, 480));
    // Fora da janela, o fundo.
    const motor::Pixel fora = img->pixel(50, 50);
    EXPECT_NEAR(fora.r, 0x1a, 2);
    EXPECT_NEAR(fora.g, 0x2a, 2);
    EXPECT_NEAR(fora.b, 0x33, 2);
    // Dentro, perto da borda esquerda, o FUNDO quase opaco sobre o fundo.
    const motor::Pixel dentro = img->pixel(int(r.posicao.x) + 8, int(r.centro().y));
    EXPECT_NEAR(dentro.r, 0x0d, 3);
    EXPECT_NEAR(dentro.g, 0x18, 3);
    EXPECT_NEAR(dentro.b, 0x15, 3);
    // A borda dourada à meia altura do lado esquerdo.
    const motor::Pixel borda = img->pixel(int(r.posicao.x), int(r.centro().y));
    EXPECT_GT(borda.r, 100);
    EXPECT_GT(borda.r, borda.b + 40);
    // O título em dourado claro.
    const motor::Retangulo t = j->rotulo_titulo()->rect_global();
    int dourados = 0;
    for (int y = int(t.posicao.y); y < int(t.fim().y); ++y)
        for (int x = int(t.posicao.x); x < int(t.fim().x); ++x) {
            const motor::Pixel p = img->pixel(x, y);
            dourados += p.r > 180 && p.g > 150 && p.b < 140;
        }
    EXPECT_GT(dourados, 100);
}

}  // namespace
}  // namespace ididu
