// Janela base: montagem da moldura por caminho de nó, medida e lugar pela área livre, memória do
// lugar, arrasto pela barra preso à tela, nova tela, botão de fechar, dica da tecla pelo mapa de
// entrada do jogo e os blocos de leiaute; tudo numa interface sem tela com eventos sintéticos.
#include "src/ui/interface/janela.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/tema.hpp"

#include "testes/motor/ui/ajuda_ui.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace ididu {
namespace {

using motor::Retangulo;
using motor::Vetor2;

// Janela de teste: conta as montagens e as aberturas e põe um texto no corpo.
class JanelaContada : public Janela {
  public:
    using Janela::Janela;
    // Raised by _montar, so a test can tell building from opening: it stays at 0 outside the tree
    // and at 1 however many times the window is reopened.
    int montagens = 0;
    int aberturas = 0;
    // Recorded inside _montar itself, because by the time a test looks at the window the body
    // exists anyway and the order could not be seen.
    bool corpo_na_montagem = false;
    void ao_abrir() override { ++aberturas; }

  protected:
    // Overrides the hook where a window fills its body. It uses corpo() straight away, so the
    // frame has to exist before the hook runs; corpo_na_montagem keeps the proof of that order.
    void _montar() override {
        ++montagens;
        corpo_na_montagem = corpo() != nullptr;
        // Curto e sem quebra: o conteúdo não alarga a janela além da área livre.
        corpo()->adicionar_filho(titulo_secao("Conteúdo"));
    }
};

// Fixture with a screenless interface of 800 × 600. The expected positions in its tests come from
// that size and a margin of 4 pixels, so changing either means recalculating them.
class JanelaBase : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    // The tree is a member and so is constructed after this base; the argument names an object
    // that does not exist yet, and the base constructor may not use it.
    JanelaBase() : CondutorUi(arvore) {}

    // The key map is loaded before any window exists, since the title bar hint is looked up in it.
    // Without IDIDU_RAIZ the path starts at the current directory, and a failed load ends the test
    // here with the loader's message.
    void SetUp() override {
        const char* raiz = std::getenv("IDIDU_RAIZ");
        std::string erro;
        ASSERT_TRUE(
            mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro))
            << erro;
        ui = motor::Interface::instalar(arvore);
        // Set before the windows are created, because measuring and centring fall back on the
        // screen when there is no free area.
        ui->definir_tamanho_tela(Vetor2(800, 600));
        auto* cena = arvore.raiz()->criar_filho<motor::No>("Cena");
        auto* camada = cena->criar_filho<motor::CamadaCanvas>("Camada", 20);
        camada->definir_tema(Tema::criar());
        janelas = camada->criar_filho<motor::Controle>("Janelas");
        janelas->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
        // The container covers the whole screen. If it took the mouse, the pointer would still
        // count as over a control after a window closes, and the last check of
        // CliqueNoCorpoPedeFocoEParaNaJanela would fail.
        janelas->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    }

    // Creates a window, still closed, under Janelas and returns a plain pointer; the tree takes
    // ownership. The node is named from the id, so windows living side by side in one test should
    // get different ids.
    JanelaContada* criar(std::string id = "ficha", std::string titulo = "Ficha do personagem",
                         std::string tecla = "abrir_ficha", Vetor2 tamanho = Vetor2(660, 600)) {
        auto j = std::make_unique<JanelaContada>(std::move(id), std::move(titulo), std::move(tecla), tamanho);
        // Whether the window has a free area is decided here, so a test sets area before calling
        // criar. The lambda reads the member at the time of the call, so later changes reach the
        // window; it does not check for an empty optional, so area must hold a value whenever such
        // a window measures itself.
        if (area) j->area_livre = [this] { return *area; };
        return janelas->adicionar_filho(std::move(j));
    }

    // Finds a node by its path below Janelas. A path that does not exist gives null, which some
    // tests use to prove absence.
    template <class T>
    T* no(const std::string& caminho) {
        return arvore.raiz()->obter_no_como<T>("Cena/Camada/Janelas/" + caminho);
    }

    // Um ponto da barra de título livre de rótulos e do botão (o título ignora o mouse).
    Vetor2 ponto_barra(Janela* j) {
        // Global rectangles are valid only after a layout pass, so the pass comes before the bar
        // is read.
        organizar();
        const Retangulo r = j->barra_titulo()->rect_global();
        return r.posicao + Vetor2(40, r.tamanho.y * 0.5f);
    }

    // The declaration order matters: the service takes the address of the map, and the tree comes
    // after both, so it is destroyed first, while map and service still exist.
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    motor::Controle* janelas = nullptr;
    // Empty means that criar leaves area_livre unset and the window measures itself against the
    // screen.
    std::optional<Retangulo> area;
};

TEST_F(JanelaBase, MontaAMolduraUmaVezEscondida) {
    auto* j = criar();
    EXPECT_EQ(j->nome(), "Janela_ficha");
    EXPECT_EQ(j->id(), "ficha");
    EXPECT_FALSE(j->aberta());
    EXPECT_FALSE(j->visivel());
    EXPECT_EQ(j->filtro_mouse(), motor::FiltroMouse::PARAR);
    // The frame is built on entering the tree, before the first abrir, which is why its nodes can
    // be checked while the window is still hidden.
    EXPECT_EQ(j->montagens, 1);
    EXPECT_TRUE(j->corpo_na_montagem);
    EXPECT_EQ(j->aberturas, 0);

    auto* barra = no<motor::CaixaHorizontal>("Janela_ficha/Coluna/BarraTitulo");
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra, j->barra_titulo());
    EXPECT_EQ(barra->filtro_mouse(), motor::FiltroMouse::PARAR);
    EXPECT_EQ(barra->forma_cursor(), motor::FormaCursor::MOVER);
    EXPECT_EQ(barra->separacao(), 8);
    // Title, key hint and close button. The hint keeps its label even when there is no key to
    // show; then just its text is empty.
    ASSERT_EQ(barra->filhos_controle().size(), 3u);

    auto* titulo = no<motor::Rotulo>("Janela_ficha/Coluna/BarraTitulo/Titulo");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->texto(), "Ficha do personagem");
    EXPECT_EQ(titulo->filtro_mouse(), motor::FiltroMouse::IGNORAR);
    EXPECT_EQ(titulo->tamanho_fonte_tema(), 19);
    EXPECT_EQ(titulo->cor_tema("cor_fonte"), Tema::DOURADO_CLARO);
    EXPECT_EQ(titulo->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);

    auto* tecla = no<motor::Rotulo>("Janela_ficha/Coluna/BarraTitulo/Tecla");
    ASSERT_NE(tecla, nullptr);
    EXPECT_EQ(tecla->texto(), "[C]");
    EXPECT_EQ(tecla->variacao_tipo(), "Mudo");
    EXPECT_EQ(tecla->tamanho_fonte_tema(), 13);
    EXPECT_EQ(tecla->filtro_mouse(), motor::FiltroMouse::IGNORAR);

    auto* fechar = no<motor::Botao>("Janela_ficha/Coluna/BarraTitulo/Fechar");
    ASSERT_NE(fechar, nullptr);
    EXPECT_EQ(fechar->texto(), "✕");
    EXPECT_EQ(fechar->dica(), "Fechar (Esc)");
    EXPECT_EQ(fechar->modo_foco(), motor::ModoFoco::NENHUM);
    EXPECT_EQ(fechar->tamanho_minimo_personalizado(), Vetor2(34, 30));

    auto* coluna = no<motor::CaixaVertical>("Janela_ficha/Coluna");
    ASSERT_NE(coluna, nullptr);
    EXPECT_EQ(coluna->separacao(), 8);
    const auto partes = coluna->filhos_controle();
    ASSERT_EQ(partes.size(), 3u);
    auto* separador = dynamic_cast<motor::SeparadorH*>(partes[1]);
    ASSERT_NE(separador, nullptr);
    EXPECT_EQ(separador->cor_tema("cor"), Tema::DOURADO.com_alfa(0.35f));
    auto* corpo = no<motor::CaixaVertical>("Janela_ficha/Coluna/Corpo");
    ASSERT_EQ(corpo, j->corpo());
    EXPECT_EQ(partes[2], corpo);
    EXPECT_EQ(corpo->separacao(), 8);
    EXPECT_EQ(corpo->flags_v(), motor::TAMANHO_EXPANDIR_PREENCHER);
    // Texto is the label that titulo_secao made in _montar; finding it under Corpo shows that the
    // derived window's content lands inside the frame.
    EXPECT_NE(no<motor::Rotulo>("Janela_ficha/Coluna/Corpo/Texto"), nullptr);

    auto estilo = std::dynamic_pointer_cast<const motor::EstiloCaixaPlana>(j->estilo_tema("painel"));
    ASSERT_NE(estilo, nullptr);
    EXPECT_EQ(estilo->cor_fundo, Tema::FUNDO.com_alfa(0.96f));
    EXPECT_EQ(estilo->cor_borda, Tema::DOURADO.com_alfa(0.7f));
    EXPECT_FLOAT_EQ(estilo->larguras_borda[0], 2);
    EXPECT_FLOAT_EQ(estilo->raios[0], 10);

    // Sair e voltar à árvore não monta de novo.
    auto solta = janelas->remover_filho(j);
    // The same object goes back in, so the counter and the nodes below it survive the trip.
    janelas->adicionar_filho(std::move(solta));
    EXPECT_EQ(j->montagens, 1);
    EXPECT_EQ(no<motor::CaixaVertical>("Janela_ficha2/Coluna"), nullptr);
}

TEST_F(JanelaBase, AoAbrirACadaAberturaTambemJaAberta) {
    auto* j = criar();
    int focos = 0;
    j->focada.conectar([&] { ++focos; });
    j->abrir();
    EXPECT_TRUE(j->aberta());
    EXPECT_EQ(j->aberturas, 1);
    j->abrir();
    EXPECT_EQ(j->aberturas, 2);
    // The second abrir found the window open and still emitted focada: opening again is also how
    // an open window asks to come to the front.
    EXPECT_EQ(focos, 2);
    j->fechar();
    j->abrir();
    EXPECT_EQ(j->aberturas, 3);
    EXPECT_EQ(j->montagens, 1);
}

// One row of the measuring table: area and preferido go in, tamanho and posicao are what the
// window must have after opening.
struct CasoMedida {
    const char* nome;
    std::optional<Retangulo> area;
    Vetor2 preferido;
    Vetor2 tamanho;
    Vetor2 posicao;
};

// On each axis the size is the smaller of the preferred and the available one, and what is left
// over is halved. For banco_cabe_na_area: x = 150 + (500 - 460) / 2 = 170 and y = 50 + (400 - 320)
// / 2 = 90. With the narrow area ignored, the screen gives 792 × 592, so 660 × 600 becomes 660 ×
// 592 at (70, 4).
TEST_F(JanelaBase, MedeECentraPelaAreaLivre) {
    const CasoMedida casos[] = {
        // A ficha numa área do HUD menor que ela: cortada à área e centrada nela.
        {"ficha_na_area_do_hud", Retangulo(150, 50, 500, 400), {660, 600}, {500, 400}, {150, 50}},
        {"banco_cabe_na_area", Retangulo(150, 50, 500, 400), {460, 320}, {460, 320}, {170, 90}},
        // Área estreita demais: ignorada, vale a tela menos 4 de cada lado.
        {"area_de_90_ignorada", Retangulo(10, 10, 90, 500), {660, 600}, {660, 592}, {70, 4}},
        {"area_de_100_ignorada", Retangulo(10, 10, 500, 100), {460, 320}, {460, 320}, {170, 140}},
        {"sem_area", std::nullopt, {560, 480}, {560, 480}, {120, 60}},
        // Centro em meio pixel: arredondado para o pixel mais próximo.
        {"meio_pixel", Retangulo(0, 0, 501, 401), {460, 320}, {460, 320}, {21, 41}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Must come before criar, which looks at area to decide whether to connect area_livre.
        area = c.area;
        auto* j = criar(c.nome, "T", "", c.preferido);
        j->abrir();
        EXPECT_EQ(j->tamanho(), c.tamanho);
        // The size is also kept as the custom minimum, so it is checked together with the current
        // size.
        EXPECT_EQ(j->tamanho_minimo_personalizado(), c.tamanho);
        EXPECT_EQ(j->posicao(), c.posicao);
        organizar();
        // Size and position are already right before layout; this repeats the check afterwards, so
        // a layout pass that moved or resized the window would show up.
        EXPECT_EQ(j->rect_global().posicao, c.posicao);
        EXPECT_EQ(j->rect_global().tamanho, c.tamanho);
        j->fechar();
    }
}

TEST_F(JanelaBase, ReabreOndeFoiDeixadaMasMedeDeNovo) {
    area = Retangulo(100, 100, 600, 450);
    auto* j = criar("banco", "Banco dd Ididu", "abrir_banco", Vetor2(460, 320));
    EXPECT_FALSE(j->posicionada());
    j->abrir();
    EXPECT_TRUE(j->posicionada());
    // Centred in the area: 100 + (600 - 460) / 2 = 170 and 100 + (450 - 320) / 2 = 165.
    EXPECT_EQ(j->posicao(), Vetor2(170, 165));
    j->mover_para(Vetor2(30, 40));
    j->fechar();
    // A área encolheu entre as aberturas: o tamanho segue, o lugar não volta ao centro.
    area = Retangulo(100, 100, 300, 200);
    j->abrir();
    // The preferred 460 × 320 is cut to the new area, which the window sees because its lambda
    // reads the member again.
    EXPECT_EQ(j->tamanho(), Vetor2(300, 200));
    EXPECT_EQ(j->posicao(), Vetor2(30, 40));
    // posicionar centra de novo quando pedido.
    j->posicionar();
    // The window now fills the area exactly, so nothing is left to halve and it lands on the
    // area's own corner.
    EXPECT_EQ(j->posicao(), Vetor2(100, 100));
}

// The allowed range leaves 4 pixels at each edge: x from 4 to 800 - 460 - 4 = 336, y from 4 to 600
// - 320 - 4 = 276. Each axis is limited separately, so (500, 100) becomes (336, 100), and the
// limits themselves are accepted.
TEST_F(JanelaBase, MoverParaPrendeNaTela) {
    auto* j = criar("banco", "Banco", "", Vetor2(460, 320));
    j->abrir();
    const struct {
        Vetor2 destino, esperado;
    } casos[] = {
        {{100, 80}, {100, 80}},   {{-50, -20}, {4, 4}},     {{500, 100}, {336, 100}},
        {{100, 900}, {100, 276}}, {{336, 276}, {336, 276}}, {{337.5f, 3}, {336, 4}},
    };
    for (const auto& c : casos) {
        j->mover_para(c.destino);
        EXPECT_EQ(j->posicao(), c.esperado) << c.destino.x << "," << c.destino.y;
    }
}

TEST_F(JanelaBase, MaiorQueATelaFicaNoCanto) {
    ui->definir_tamanho_tela(Vetor2(300, 200));
    auto* j = criar("mapa", "Mapa da cidade", "abrir_mapa", Vetor2(760, 700));
    j->abrir();
    // Tela menos a margem: 292 × 192; o canto fica em (4, 4).
    EXPECT_EQ(j->tamanho(), Vetor2(292, 192));
    EXPECT_EQ(j->posicao(), Vetor2(4, 4));
    // Now the window is larger than the 300 × 200 screen and the upper limit, 300 - 400 - 4 =
    // -104, falls below the lower one. The lower limit has to win, so that the title bar's corner
    // stays on screen.
    j->definir_tamanho(Vetor2(400, 300));
    j->mover_para(Vetor2(50, 50));
    EXPECT_EQ(j->posicao(), Vetor2(4, 4));
}

// Outside the tree there is no screen to measure against, so prender leaves even an absurd
// position alone. The build counter at 0 shows that the frame also waits for the tree.
TEST_F(JanelaBase, PrenderForaDaArvoreNaoFazNada) {
    auto j = std::make_unique<JanelaContada>("solta", "Solta", "", Vetor2(200, 200));
    j->definir_posicao(Vetor2(-500, 9000));
    j->prender();
    EXPECT_EQ(j->posicao(), Vetor2(-500, 9000));
    EXPECT_EQ(j->montagens, 0);
}

TEST_F(JanelaBase, ArrastaPelaBarraMantendoOPontoDaPega) {
    auto* j = criar("banco", "Banco", "abrir_banco", Vetor2(460, 320));
    j->abrir();
    j->mover_para(Vetor2(100, 100));
    int focos = 0;
    j->focada.conectar([&] { ++focos; });
    const Vetor2 pega = ponto_barra(j);
    // Distance from the window's corner to the grabbed point; it has to be the same at the end of
    // the drag.
    const Vetor2 deslocamento = pega - j->posicao();

    mover(pega);
    botao(pega, true);
    EXPECT_TRUE(j->arrastando());
    // Pressing the bar asks for the front once; the moves and the release add nothing, as the last
    // check confirms.
    EXPECT_EQ(focos, 1);
    // The move event carries the mask of held buttons, so it reads as a drag and not as a plain
    // hover.
    mover(pega + Vetor2(60, 30), motor::bit_botao(motor::BotaoMouse::ESQUERDO));
    EXPECT_EQ(j->posicao(), Vetor2(160, 130));
    mover(pega + Vetor2(-20, 70), motor::bit_botao(motor::BotaoMouse::ESQUERDO));
    // The offset counts from the grab, not from the previous move: (100 - 20, 100 + 70) = (80,
    // 170). Adding up the steps would give (140, 200).
    EXPECT_EQ(j->posicao(), Vetor2(80, 170));
    botao(pega + Vetor2(-20, 70), false);
    EXPECT_FALSE(j->arrastando());
    // Depois de soltar, o mouse anda sem levar a janela.
    mover(Vetor2(700, 500));
    EXPECT_EQ(j->posicao(), Vetor2(80, 170));
    organizar();
    EXPECT_EQ(j->rect_global().posicao, Vetor2(80, 170));
    // O ponto da pega continua sob o mouse (depois do leiaute).
    EXPECT_EQ(pega + Vetor2(-20, 70) - j->posicao(), deslocamento);
    EXPECT_EQ(focos, 1);
}

TEST_F(JanelaBase, ArrastoPassandoDaBordaParaA4PixelsDela) {
    auto* j = criar("banco", "Banco", "", Vetor2(460, 320));
    j->abrir();
    const Vetor2 pega = ponto_barra(j);
    arrastar(pega, pega + Vetor2(900, 0));
    // The drag asks for far more than fits, so x stops at 336, and 336 + 460 = 796 is 4 short of
    // the screen's right edge.
    EXPECT_EQ(j->posicao().x + j->tamanho().x, 796);
    // The second argument is the destination, not a displacement. The grab point is calculated
    // again because the previous drag moved the window.
    arrastar(ponto_barra(j), Vetor2(-300, -300));
    EXPECT_EQ(j->posicao(), Vetor2(4, 4));
}

TEST_F(JanelaBase, FecharNoMeioDoArrastoParaOArrasto) {
    auto* j = criar("banco", "Banco", "", Vetor2(460, 320));
    j->abrir();
    const Vetor2 pega = ponto_barra(j);
    mover(pega);
    botao(pega, true);
    ASSERT_TRUE(j->arrastando());
    j->fechar();
    EXPECT_FALSE(j->arrastando());
    const Vetor2 antes = j->posicao();
    // The button is still reported as held, so the window stays put because closing ended the
    // drag, not because the button was released.
    mover(pega + Vetor2(50, 50), motor::bit_botao(motor::BotaoMouse::ESQUERDO));
    EXPECT_EQ(j->posicao(), antes);
}

TEST_F(JanelaBase, OutroBotaoNaBarraNaoArrasta) {
    auto* j = criar("banco", "Banco", "", Vetor2(460, 320));
    j->abrir();
    const Vetor2 pega = ponto_barra(j);
    motor::EventoBotaoMouse b;
    b.botao = motor::BotaoMouse::DIREITO;
    b.posicao = pega;
    b.pressionado = true;
    // The mask agrees with the button: nothing in the event mentions the left one, which is what
    // starts a drag.
    b.botoes = motor::bit_botao(motor::BotaoMouse::DIREITO);
    arvore.despachar_evento(b);
    EXPECT_FALSE(j->arrastando());
}

TEST_F(JanelaBase, TelaMenorEmpurraAJanelaDeVolta) {
    auto* j = criar("banco", "Banco", "", Vetor2(460, 320));
    j->abrir();
    j->mover_para(Vetor2(336, 276));
    ui->definir_tamanho_tela(Vetor2(640, 480));
    // No mover_para here: the change of screen alone corrects the position, to 640 - 460 - 4 = 176
    // and 480 - 320 - 4 = 156.
    EXPECT_EQ(j->posicao(), Vetor2(176, 156));
    // O tamanho só muda na abertura, não com a tela.
    EXPECT_EQ(j->tamanho(), Vetor2(460, 320));
    ui->definir_tamanho_tela(Vetor2(400, 300));
    // 460 × 320 no longer fits in 400 × 300, so the window rests at the margin and runs past the
    // far edges.
    EXPECT_EQ(j->posicao(), Vetor2(4, 4));
    EXPECT_EQ(j->tamanho(), Vetor2(460, 320));
}

TEST_F(JanelaBase, BotaoDeFecharEFecharEscondida) {
    auto* j = criar();
    int fechadas = 0;
    j->fechada.conectar([&] { ++fechadas; });
    j->fechar();
    // Closing a window that was not open emits nothing, so listeners of fechada hear of real
    // closings alone.
    EXPECT_EQ(fechadas, 0);
    j->abrir();
    // The button's rectangle is used as the click target, so layout has to run after opening.
    organizar();
    clicar(j->botao_fechar()->rect_global().centro());
    EXPECT_FALSE(j->aberta());
    EXPECT_EQ(fechadas, 1);
    j->fechar();
    EXPECT_EQ(fechadas, 1);
}

TEST_F(JanelaBase, CliqueNoCorpoPedeFocoEParaNaJanela) {
    auto* j = criar();
    j->abrir();
    organizar();
    int focos = 0;
    j->focada.conectar([&] { ++focos; });
    // Um ponto do corpo abaixo do parágrafo: ninguém consome, a janela pede a frente.
    const Retangulo corpo = j->corpo()->rect_global();
    // 5 pixels above the bottom of the body, where the test's short text does not reach.
    const Vetor2 ponto(corpo.centro().x, corpo.fim().y - 5);
    EXPECT_TRUE(ui->ponteiro_sobre_controle(ponto));
    clicar(ponto);
    EXPECT_EQ(focos, 1);
    // A roda não é clique.
    motor::EventoBotaoMouse roda;
    // The wheel arrives as a button event with pressionado set, so the window has to look at which
    // button it is before asking for focus.
    roda.botao = motor::BotaoMouse::RODA_BAIXO;
    roda.posicao = ponto;
    roda.pressionado = true;
    arvore.despachar_evento(roda);
    EXPECT_EQ(focos, 1);
    // Fechada, a janela não segura mais o ponteiro.
    j->fechar();
    EXPECT_FALSE(ui->ponteiro_sobre_controle(ponto));
}

TEST_F(JanelaBase, DicaDaTecla) {
    EXPECT_EQ(no<motor::Rotulo>("Janela_ficha/Coluna/BarraTitulo/Tecla"), nullptr);
    auto* ficha = criar();
    auto* semacao = criar("sem", "Sem tecla", "");
    // An action the map does not know gives an empty hint, the same as a window created without an
    // action.
    auto* desconhecida = criar("outra", "Outra", "acao_que_nao_existe");
    EXPECT_EQ(ficha->rotulo_tecla()->texto(), "[C]");
    EXPECT_EQ(semacao->rotulo_tecla()->texto(), "");
    EXPECT_EQ(desconhecida->rotulo_tecla()->texto(), "");

    // Sem tecla ligada: vazia, não um traço entre colchetes; só muda quando pedida.
    mapa.apagar_gatilhos("abrir_ficha");
    EXPECT_EQ(ficha->rotulo_tecla()->texto(), "[C]");
    ficha->atualizar_tecla();
    EXPECT_EQ(ficha->rotulo_tecla()->texto(), "");

    // Um remapeamento aparece na próxima abertura.
    ASSERT_TRUE(Atalhos::definir("abrir_ficha", motor::codigo(motor::Tecla::F)).ok);
    ficha->abrir();
    EXPECT_EQ(ficha->rotulo_tecla()->texto(), "[F]");
}

// Does not use the fixture, which would register a map. The null service is declared before the
// tree, so it stays in force until the tree is gone.
TEST(JanelaSemMapa, DicaVaziaSemMapaDeEntrada) {
    motor::SubstituirServico<motor::MapaEntrada> nenhum{motor::MapaEntrada::NOME_SERVICO, nullptr};
    motor::Arvore arvore;
    auto* camada = arvore.raiz()->criar_filho<motor::CamadaCanvas>("Camada", 20);
    auto* j = camada->adicionar_filho(std::make_unique<JanelaContada>("ficha", "Ficha", "abrir_ficha"));
    ASSERT_NE(j->rotulo_tecla(), nullptr);
    EXPECT_EQ(j->rotulo_tecla()->texto(), "");
    // Sem Interface a tela é a padrão da camada; a janela ainda mede e centra.
    j->abrir();
    EXPECT_EQ(j->tamanho(), Vetor2(560, 480));
    // These values correspond to a 1280 × 720 screen: (1280 - 560) / 2 = 360 and (720 - 480) / 2 =
    // 120.
    EXPECT_EQ(j->posicao(), Vetor2(360, 120));
}

TEST_F(JanelaBase, RolagemNoCorpoOuNoPaiDado) {
    auto* j = criar();
    auto* lista = j->rolagem();
    ASSERT_NE(lista, nullptr);
    // This local hides the fixture's optional of the same name; from here to the end of the test,
    // area is the scroll container.
    auto* area = no<motor::ConteinerRolagem>("Janela_ficha/Coluna/Corpo/Rolagem");
    ASSERT_NE(area, nullptr);
    // rolagem returns the inner column where rows are added, not the container that scrolls; the
    // container is its parent.
    EXPECT_EQ(lista->pai(), area);
    EXPECT_EQ(area->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    EXPECT_EQ(area->flags_v(), motor::TAMANHO_EXPANDIR_PREENCHER);
    EXPECT_EQ(lista->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    EXPECT_EQ(lista->separacao(), 6);

    auto* aba = j->corpo()->criar_filho<motor::CaixaVertical>("Aba");
    auto* outra = j->rolagem(aba);
    EXPECT_EQ(outra->pai()->pai(), aba);
    EXPECT_EQ(outra->pai()->nome(), "Rolagem");

    // A área ocupa o resto do corpo aberto e rola o que passa dela.
    for (int i = 0; i < 60; ++i) lista->adicionar_filho(Janela::linha_valor("Linha", std::to_string(i)));
    j->abrir();
    organizar();
    EXPECT_GT(area->tamanho().y, 100);
    EXPECT_GT(area->rolagem_maxima(), 0);
    // Sixty rows would make the window taller than the screen if their height reached it; the
    // scroll container absorbs the excess.
    EXPECT_LE(j->rect_global().fim().y, 600);
}

TEST_F(JanelaBase, BlocosDeTexto) {
    auto secao = Janela::titulo_secao("Atributos");
    EXPECT_EQ(secao->texto(), "Atributos");
    EXPECT_EQ(secao->variacao_tipo(), "Subtitulo");

    for (bool destaque : {false, true}) {
        auto linha = Janela::linha_valor("Ouro", "1.234", destaque);
        EXPECT_EQ(linha->separacao(), 10);
        auto* r = linha->obter_no_como<motor::Rotulo>("Rotulo");
        auto* v = linha->obter_no_como<motor::Rotulo>("Valor");
        ASSERT_NE(r, nullptr);
        ASSERT_NE(v, nullptr);
        // Comparing the whole list fixes the order, label before value, and rules out extra
        // controls.
        EXPECT_EQ(linha->filhos_controle(), (std::vector<motor::Controle*>{r, v}));
        EXPECT_EQ(r->texto(), "Ouro");
        EXPECT_EQ(r->variacao_tipo(), "Mudo");
        EXPECT_TRUE(r->quebra());
        EXPECT_EQ(r->tamanho_minimo_personalizado().x, 120);
        EXPECT_EQ(r->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
        EXPECT_EQ(v->texto(), "1.234");
        // Highlighting changes just the value's theme variation; the other checks in the loop
        // expect the same result with and without it.
        EXPECT_EQ(v->variacao_tipo(), destaque ? "Valor" : "");
        EXPECT_TRUE(v->quebra());
        EXPECT_EQ(v->tamanho_minimo_personalizado().x, 150);
        EXPECT_EQ(v->alinhamento_h(), motor::Alinhamento::FIM);
        EXPECT_EQ(v->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    }

    // The text is 60 narrower than the window, with a floor of 200: 560 gives 500, 260 gives
    // exactly 200, and 220 would give 160 but is raised to 200.
    const struct {
        float largura_janela, largura_texto;
    } paragrafos[] = {{560, 500}, {760, 700}, {260, 200}, {220, 200}};
    for (const auto& c : paragrafos) {
        // The window is neither put in the tree nor opened, so the paragraph's width has to come
        // from the size given to the constructor.
        auto j = std::make_unique<JanelaContada>("p", "P", "", Vetor2(c.largura_janela, 300));
        auto p = j->paragrafo("Um texto.", "Fala");
        EXPECT_EQ(p->tamanho_minimo_personalizado().x, c.largura_texto) << c.largura_janela;
        EXPECT_TRUE(p->quebra());
        EXPECT_EQ(p->variacao_tipo(), "Fala");
        EXPECT_EQ(p->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    }
}

// The maximum is at least 1 and the value is limited to between 0 and that maximum. So 130 of 100
// fills the bar at 100, -5 shows as 0, and 3 of 0 becomes 1 of 1, a full bar. The caption still
// shows the numbers the caller wrote.
TEST_F(JanelaBase, BarraDeProgresso) {
    const struct {
        long long atual, maxima;
        double valor, maximo;
        const char* legenda;
    } casos[] = {
        {40, 100, 40, 100, "Vida 40/100"},
        {130, 100, 100, 100, "Vida 130/100"},
        {-5, 100, 0, 100, "Vida -5/100"},
        {3, 0, 1, 1, "Vida 3/0"},
        // A legenda fica como veio, sem números acrescentados pela barra.
        {12, 40, 12, 40, "Vida 12,5/40"},
    };
    for (const auto& c : casos) {
        auto b = Janela::barra_progresso(c.atual, c.maxima, c.legenda, "BarraXp");
        EXPECT_DOUBLE_EQ(b->valor(), c.valor) << c.legenda;
        EXPECT_DOUBLE_EQ(b->maximo(), c.maximo) << c.legenda;
        EXPECT_EQ(b->variacao_tipo(), "BarraXp");
        EXPECT_EQ(b->tamanho_minimo_personalizado().x, 200);
        auto* t = b->obter_no_como<motor::Rotulo>("Texto");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->texto(), c.legenda);
    }
    // Without the last argument the bar keeps the theme's base style.
    EXPECT_EQ(Janela::barra_progresso(1, 2, "XP")->variacao_tipo(), "");
}

}  // namespace
}  // namespace ididu
