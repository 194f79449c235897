// Widgets dirigidos por caminho de nó e eventos sintéticos: tema e variações, estados do botão,
// caixa de marcar e grupo, barra, deslizante, lista de opções, caixa de número, texto rico,
// editor de várias linhas, retângulo de textura.
#include "ajuda_ui.hpp"

#include "motor/imagem/imagem.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/botao_opcoes.hpp"
#include "motor/ui/caixa_numero.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/editor_texto.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/texto_rico.hpp"

#include <gtest/gtest.h>

namespace motor::teste {
namespace {

// Drives the widgets as a user would, with synthetic mouse, wheel and key events, and checks their
// state, text and signals. SetUp places a vertical box in the layer, and nearly all tests add
// their widgets to it. A test usually connects a signal to a local list, lays out the tree so that
// rects are valid, sends events at points taken from those rects, and then compares the list with
// the exact changes expected. Theme tests work on copies of the shared theme, attached to the box.
class Widgets : public UiTeste {
  protected:
    // The base SetUp must run first, as it provides the layer that the box is created in.
    void SetUp() override {
        UiTeste::SetUp();
        raiz = camada->criar_filho<CaixaVertical>("Raiz");
        // Away from the origin, local and global coordinates differ, so an event sent with the
        // wrong kind would miss.
        raiz->definir_posicao(Vetor2(20, 20));
    }
    CaixaVertical* raiz = nullptr;
};

TEST_F(Widgets, TemaProcuraVariacaoBaseClasseEAncestrais) {
    // The copy starts with all that the base theme has, so only the entries set below differ.
    auto t = std::make_shared<Tema>(*tema);
    const Cor texto(0.9f, 0.9f, 0.8f), mudo(0.6f, 0.7f, 0.6f), erro(0.9f, 0.5f, 0.4f);
    t->definir_cor("Rotulo", "cor_fonte", texto);
    t->definir_tamanho_fonte("Rotulo", "tamanho_fonte", 17);
    t->definir_variacao("Mudo", "Rotulo");
    t->definir_cor("Mudo", "cor_fonte", mudo);
    t->definir_tamanho_fonte("Mudo", "tamanho_fonte", 15);
    // A variation of a variation: lookups for "MudoErro" go on to "Mudo" and then to "Rotulo".
    // Colour is set at all three levels and font size only at the last two, which shows where each
    // search stops.
    t->definir_variacao("MudoErro", "Mudo");
    t->definir_cor("MudoErro", "cor_fonte", erro);
    // Set on the general type, so a label reaches it only after its variations and its own class
    // gave nothing.
    t->definir_constante("Controle", "sombra_y", 3);
    raiz->definir_tema(t);
    auto* a = raiz->criar_filho<Rotulo>("A", "a");
    auto* b = raiz->criar_filho<Rotulo>("B", "b");
    auto* c = raiz->criar_filho<Rotulo>("C", "c");
    b->definir_variacao_tipo("Mudo");
    c->definir_variacao_tipo("MudoErro");
    EXPECT_EQ(a->cor_tema("cor_fonte"), texto);
    EXPECT_EQ(b->cor_tema("cor_fonte"), mudo);
    EXPECT_EQ(c->cor_tema("cor_fonte"), erro);
    EXPECT_EQ(a->tamanho_fonte_tema(), 17);
    EXPECT_EQ(b->tamanho_fonte_tema(), 15);
    // A variação de variação herda o tamanho da sua base.
    EXPECT_EQ(c->tamanho_fonte_tema(), 15);
    // Do tipo mais geral da classe.
    EXPECT_EQ(c->constante_tema("sombra_y"), 3);
    // Uma variação desconhecida cai nos tipos da classe.
    a->definir_variacao_tipo("NaoExiste");
    EXPECT_EQ(a->cor_tema("cor_fonte"), texto);
    // Sobreposição local vence tudo; tirá-la volta ao tema.
    b->sobrepor_cor("cor_fonte", PRETO);
    EXPECT_EQ(b->cor_tema("cor_fonte"), PRETO);
    b->remover_sobreposicao_cor("cor_fonte");
    EXPECT_EQ(b->cor_tema("cor_fonte"), mudo);
    // Sem valor em lugar nenhum: o padrão pedido; fonte e tamanho do tema da camada.
    EXPECT_EQ(a->cor_tema("inexistente", Cor(0.1f, 0.2f, 0.3f)), Cor(0.1f, 0.2f, 0.3f));
    // No font was set for the type or on the control, so the search ends at the default font.
    EXPECT_EQ(a->fonte_tema(), tema->fonte_padrao);
    // O tema do controle mais próximo vale antes do da camada.
    auto interno = std::make_shared<Tema>();
    interno->definir_cor("Rotulo", "cor_fonte", erro);
    auto* caixa = raiz->criar_filho<CaixaVertical>("Interno");
    caixa->definir_tema(interno);
    auto* d = caixa->criar_filho<Rotulo>("D", "d");
    EXPECT_EQ(d->cor_tema("cor_fonte"), erro);
    // O que o tema mais próximo não tem vem dos temas acima.
    EXPECT_EQ(d->tamanho_fonte_tema(), 17);
}

TEST_F(Widgets, BotaoEscolheEstiloECorPorEstado) {
    auto t = std::make_shared<Tema>(*tema);
    const Cor normal(1, 1, 1), hover(1, 0.9f, 0.5f), desab(0.5f, 0.5f, 0.5f);
    t->definir_cor("Botao", "cor_fonte", normal);
    t->definir_cor("Botao", "cor_fonte_hover", hover);
    // The same colour as hover, so only the style name tells the two states apart.
    t->definir_cor("Botao", "cor_fonte_pressionado", hover);
    t->definir_cor("Botao", "cor_fonte_desabilitado", desab);
    raiz->definir_tema(t);
    auto* b = raiz->criar_filho<Botao>("B", "Entrar");
    // The mouse events need the button's final rect; before the layout its centre would not be
    // known.
    organizar();
    EXPECT_EQ(b->nome_estilo_atual(), "normal");
    mover(b->rect_global().centro());
    EXPECT_EQ(b->nome_estilo_atual(), "hover");
    EXPECT_EQ(b->cor_fonte_atual(), hover);
    botao(b->rect_global().centro(), true);
    // The pointer is still over the button, so pressed has to win over hover.
    EXPECT_EQ(b->nome_estilo_atual(), "pressionado");
    botao(b->rect_global().centro(), false);
    b->definir_desabilitado(true);
    // The pointer has not moved away either: disabled wins over hover.
    EXPECT_EQ(b->nome_estilo_atual(), "desabilitado");
    EXPECT_EQ(b->cor_fonte_atual(), desab);
}

TEST_F(Widgets, BotaoSemLarguraTemAAlturaDoMinimoEALarguraDoTexto) {
    auto* b = raiz->criar_filho<Botao>("B", "Um texto");
    // A zero component sets no limit on its axis, so the width comes from the text and only the
    // height is raised to 38.
    b->definir_tamanho_minimo(Vetor2(0, 38));
    auto* longo = raiz->criar_filho<Botao>("L", "Um texto bem mais comprido");
    organizar();
    EXPECT_EQ(b->tamanho_minimo_combinado().y, 38.0f);
    EXPECT_LT(b->tamanho_minimo_combinado().x, longo->tamanho_minimo_combinado().x);
    // The fixture's theme adds no side padding worth more than one unit, so the minimum is the
    // text width itself, measured at size 16.
    EXPECT_NEAR(b->tamanho_minimo_combinado().x, largura_texto(tema->fonte_padrao.get(), "Um texto", 16),
                1.0);
}

TEST_F(Widgets, CaixaMarcarEGrupoExclusivo) {
    auto* marcar = raiz->criar_filho<CaixaMarcar>("Risco", "Entendi o risco");
    std::vector<bool> alternancias;
    // The signal carries the new state, so two clicks give true and then false.
    marcar->alternado.conectar([&](bool b) { alternancias.push_back(b); });
    clicar(marcar);
    EXPECT_TRUE(marcar->esta_pressionado());
    clicar(marcar);
    EXPECT_FALSE(marcar->esta_pressionado());
    // The parentheses keep the comma inside the braces from being read as a separator of macro
    // arguments.
    EXPECT_EQ(alternancias, (std::vector<bool>{true, false}));

    auto grupo = std::make_shared<GrupoBotoes>();
    auto* taverna = raiz->criar_filho<Botao>("Taverna", "Taverna");
    auto* sistema = raiz->criar_filho<Botao>("Sistema", "Sistema");
    taverna->definir_grupo(grupo);
    sistema->definir_grupo(grupo);
    // Pressed before the listener is connected, so the initial choice is not in mudancas.
    taverna->definir_pressionado(true);
    std::vector<BotaoBase*> mudancas;
    grupo->mudou.conectar([&](BotaoBase* b) { mudancas.push_back(b); });
    clicar(no<Botao>("Raiz/Sistema"));
    EXPECT_TRUE(sistema->esta_pressionado());
    EXPECT_FALSE(taverna->esta_pressionado());
    EXPECT_EQ(grupo->pressionado(), sistema);
    // Clicar de novo no pressionado não deixa o grupo sem nenhum.
    clicar(sistema);
    EXPECT_TRUE(sistema->esta_pressionado());
    // Only the change to sistema is recorded. The second click changed nothing, and the release of
    // taverna is not reported on its own.
    EXPECT_EQ(mudancas, std::vector<BotaoBase*>{sistema});
    // Sincronizar sem sinais.
    taverna->definir_pressionado_sem_sinal(true);
    sistema->definir_pressionado_sem_sinal(false);
    // The silent setters still keep the group's record of the pressed button up to date; they only
    // skip the signal.
    EXPECT_EQ(grupo->pressionado(), taverna);
    EXPECT_EQ(mudancas.size(), 1u);
}

TEST_F(Widgets, CaixaMarcarComQuebraTemOMinimoDaLargura) {
    auto* m =
        raiz->criar_filho<CaixaMarcar>("M", "Entendi o risco e aceito perder o que levo comigo nesta caçada");
    m->definir_quebra(true);
    // Without a minimum width, wrapping would have no width to aim at. The box has no wider child,
    // so the result is exactly 200.
    m->definir_tamanho_minimo(Vetor2(200, 0));
    organizar();
    EXPECT_EQ(m->tamanho().x, 200.0f);
    EXPECT_GE(m->linhas().size(), 2u);
    // A lower bound of 16 per line: the height has to grow with the number of lines instead of
    // staying at one.
    EXPECT_GE(m->tamanho().y, float(m->linhas().size()) * 16.0f);
}

TEST_F(Widgets, BarraDeProgressoLimitaOValor) {
    auto* barra = raiz->criar_filho<BarraProgresso>("Vida");
    barra->definir_maximo(100);
    // Clamped as it is stored, so valor() returns 100 and not the 130 given.
    barra->definir_valor(130);
    EXPECT_EQ(barra->valor(), 100);
    EXPECT_EQ(barra->proporcao_valor(), 1.0);
    barra->definir_valor(-5);
    EXPECT_EQ(barra->valor(), 0);
    // The range becomes empty, and the proportion must be 0 instead of the result of dividing by
    // zero.
    barra->definir_maximo(0);
    EXPECT_EQ(barra->proporcao_valor(), 0.0);
    // The maximum has to be raised before the value is set, or 10 would be clamped to 0. Then 10 /
    // 40 = 0.25.
    barra->definir_maximo(40);
    barra->definir_valor(10);
    EXPECT_DOUBLE_EQ(barra->proporcao_valor(), 0.25);
}

TEST_F(Widgets, DeslizanteArrastaETeclas) {
    auto* d = raiz->criar_filho<DeslizanteH>("Porte");
    // 216 less a handle radius of 8 at each end leaves 200 of travel for ten steps, so one step is
    // 20 wide.
    d->definir_tamanho_minimo(Vetor2(216, 20));
    d->definir_minimo(-5);
    d->definir_maximo(5);
    d->definir_passo(1);
    std::vector<double> valores;
    d->valor_mudou.conectar([&](double v) { valores.push_back(v); });
    organizar();
    const Retangulo r = d->rect_global();
    // Raio do pegador 8: a faixa útil vai de x+8 a x+208.
    botao(Vetor2(r.posicao.x + 8, r.centro().y), true);
    EXPECT_EQ(d->valor(), -5);
    mover(Vetor2(r.posicao.x + 208, r.centro().y));
    EXPECT_EQ(d->valor(), 5);
    // (108 - 8) / 200 = 0.5 of the range from -5 to 5, which is 0.
    mover(Vetor2(r.posicao.x + 108, r.centro().y));
    botao(Vetor2(r.posicao.x + 108, r.centro().y), false);
    EXPECT_EQ(d->valor(), 0);
    // O movimento depois da soltura não arrasta mais.
    mover(Vetor2(r.posicao.x + 150, r.centro().y));
    EXPECT_EQ(d->valor(), 0);
    // The press also gave focus to the slider, which is what lets the arrow key reach it.
    EXPECT_EQ(ui->foco(), d);
    apertar(Tecla::SETA_DIREITA);
    EXPECT_EQ(d->valor(), 1);
    // One entry for each change of value; the release, at the same point as the last move, adds
    // none.
    EXPECT_EQ(valores, (std::vector<double>{-5, 5, 0, 1}));
}

TEST_F(Widgets, ListaDeOpcoesComItemDesabilitado) {
    auto* op = raiz->criar_filho<BotaoOpcoes>("Qualidade");
    op->adicionar_item("Baixa");
    // The second argument is the item's id, kept apart from its index, which is 1.
    op->adicionar_item("Média", 7);
    op->adicionar_item("Alta");
    op->definir_item_desabilitado(2, true);
    std::vector<int> escolhas;
    op->item_selecionado.conectar([&](int i) { escolhas.push_back(i); });
    // The first item added is selected by itself.
    EXPECT_EQ(op->selecionado(), 0);
    EXPECT_EQ(op->texto(), "Baixa");
    clicar(op);
    ASSERT_TRUE(op->lista_aberta());
    // The list was only just opened; it needs a layout before its items have rects to click on.
    organizar();
    auto* lista = ui->popup();
    ASSERT_NE(lista, nullptr);
    // Items are named by index, whatever their text.
    auto* media = lista->obter_no_como<Botao>("Itens/Item1");
    auto* alta = lista->obter_no_como<Botao>("Itens/Item2");
    ASSERT_TRUE(media && alta);
    EXPECT_TRUE(alta->desabilitado());
    // A lista abre logo abaixo do botão.
    EXPECT_GE(lista->rect_global().posicao.y, op->rect_global().fim().y);
    // A click on a disabled item neither selects it nor closes the list.
    clicar(alta);
    EXPECT_TRUE(op->lista_aberta());
    EXPECT_EQ(op->selecionado(), 0);
    clicar(media);
    EXPECT_FALSE(op->lista_aberta());
    EXPECT_EQ(op->selecionado(), 1);
    EXPECT_EQ(op->id_item(1), 7);
    EXPECT_EQ(op->texto(), "Média");
    // The signal carries the index 1, not the id 7.
    EXPECT_EQ(escolhas, std::vector<int>{1});
    // Escolher pelo código não emite; item desabilitado não é escolhido.
    op->selecionar(2);
    EXPECT_EQ(op->selecionado(), 1);
    op->selecionar(0);
    EXPECT_EQ(op->selecionado(), 0);
    EXPECT_EQ(escolhas.size(), 1u);
    // Clique fora fecha a lista sem escolher nada e não chega ao jogo.
    clicar(op);
    ASSERT_TRUE(op->lista_aberta());
    // A corner of the 800 × 600 screen, far from both the button and its list.
    botao(Vetor2(790, 590), true);
    botao(Vetor2(790, 590), false);
    EXPECT_FALSE(op->lista_aberta());
    // The click that closes the list is used up by it, so the listener behind the UI counts
    // nothing.
    EXPECT_EQ(ouvinte->cliques, 0);
}

TEST_F(Widgets, CaixaNumeroComPrefixoSufixoEInteiros) {
    auto* n = raiz->criar_filho<CaixaNumero>("Porte");
    n->definir_minimo(-5);
    n->definir_maximo(5);
    n->definir_sufixo(" %");
    n->definir_prefixo("+");
    n->definir_valor(3);
    // Prefix and suffix are only for display: the text is built around the value, and the field
    // shows the same string.
    EXPECT_EQ(n->texto(), "+3 %");
    EXPECT_EQ(n->campo()->texto(), "+3 %");
    organizar();
    n->campo()->pegar_foco();
    // With everything selected, the typed text replaces the old one, prefix and suffix included.
    n->campo()->selecionar_tudo();
    digitar("4.6");
    apertar(Tecla::ENTER);
    // Typing changes nothing until Enter applies it; 4.6 is then rounded to the whole number 5,
    // and the text is written again with prefix and suffix.
    EXPECT_EQ(n->valor(), 5);
    EXPECT_EQ(n->campo()->texto(), "+5 %");
    // Texto que não é número volta ao valor em vigor.
    n->campo()->selecionar_tudo();
    digitar("abc");
    // Applies the text without Enter. "abc" cannot be read as a number, so the value stays and the
    // field is restored.
    n->aplicar_texto();
    EXPECT_EQ(n->valor(), 5);
    EXPECT_EQ(n->campo()->texto(), "+5 %");
    // Setas desenhadas à direita: a de baixo desce um passo.
    const Retangulo r = n->rect_global();
    // Measured from the bottom right corner, 4 inwards and 3 up, which falls on the lower arrow.
    const Vetor2 seta_baixo(r.fim().x - 4, r.fim().y - 3);
    botao(seta_baixo, true);
    botao(seta_baixo, false);
    EXPECT_EQ(n->valor(), 4);
    roda(r.centro(), true);
    // Turning the wheel down lowers the value by one step, like the lower arrow.
    EXPECT_EQ(n->valor(), 3);
}

TEST_F(Widgets, TextoRicoNaoInterpretaMarcacaoETemTextoSimples) {
    auto* rico = raiz->criar_filho<TextoRico>("Lista");
    rico->definir_tamanho_minimo(Vetor2(306, 80));
    rico->adicionar_texto("12:01 ", Cor(0.6f, 0.7f, 0.6f));
    rico->adicionar_texto("[Discord] ", Cor(0.55f, 0.63f, 0.95f));
    rico->adicionar_texto("Ana", Cor(0.9f, 0.8f, 0.45f));
    // The tags are plain characters here, and the plain text below must return them unchanged.
    rico->adicionar_texto(": [b]oi[/b] [color=red]x[/color]");
    rico->nova_linha();
    rico->adicionar_texto("mensagem removida pela moderação", std::nullopt, true);
    EXPECT_EQ(rico->texto_simples(),
              "12:01 [Discord] Ana: [b]oi[/b] [color=red]x[/color]\nmensagem removida pela moderação");
    // Five pieces of text plus the line break, which counts as one of its own.
    EXPECT_EQ(rico->contar_trechos(), 6);
    organizar();
    // At least two because of the explicit break; wrapping at this width may add more.
    EXPECT_GE(rico->contar_linhas_visuais(), 2);
    rico->limpar();
    EXPECT_EQ(rico->texto_simples(), "");
}

TEST_F(Widgets, TextoRicoSegueOFimESeleciona) {
    auto* rico = raiz->criar_filho<TextoRico>("Lista");
    rico->definir_tamanho_minimo(Vetor2(200, 60));
    rico->definir_rolar_seguindo(true);
    rico->definir_selecionavel(true);
    for (int i = 0; i < 20; ++i) {
        // The break goes before each line except the first, so no empty line is left at the end.
        if (i) rico->nova_linha();
        rico->adicionar_texto("linha " + std::to_string(i));
    }
    organizar();
    // The content must exceed the view, or the comparison with the maximum would hold at zero.
    EXPECT_GT(rico->rolagem_maxima(), 0.0f);
    EXPECT_EQ(rico->rolagem(), rico->rolagem_maxima());
    // A roda sobe; a nova linha volta a vista para o fim.
    roda(rico->rect_global().centro(), false);
    EXPECT_LT(rico->rolagem(), rico->rolagem_maxima());
    // A line break inside the text works like nova_linha(), and new text brings back following
    // even after the user scrolled up.
    rico->adicionar_texto("\nlinha 20");
    organizar();
    EXPECT_EQ(rico->rolagem(), rico->rolagem_maxima());
    // Arrastar seleciona; Ctrl+C copia o texto puro.
    rico->definir_rolagem(0);
    const Vetor2 o = rico->rect_global().posicao;
    mover(o + Vetor2(1, 5));
    botao(o + Vetor2(1, 5), true);
    // A drag from one edge of the row to the other: the points lie outside the letters, and the
    // selection is limited to the text of that line.
    mover(o + Vetor2(199, 5));
    botao(o + Vetor2(199, 5), false);
    EXPECT_EQ(rico->texto_selecionado(), "linha 0");
    EXPECT_EQ(ui->foco(), rico);
    // The copy depends on the focus gained by the press, checked just before.
    apertar(Tecla::C, MOD_CTRL);
    EXPECT_EQ(ui->ler_area_transferencia(), "linha 0");
}

TEST_F(Widgets, EditorDeVariasLinhas) {
    auto* ed = raiz->criar_filho<EditorTexto>("Carta");
    ed->definir_tamanho_minimo(Vetor2(150, 100));
    ed->definir_placeholder("Escreva aqui");
    organizar();
    ed->pegar_foco();
    digitar("Olá");
    apertar(Tecla::ENTER);
    digitar("mundo");
    EXPECT_EQ(ed->texto(), "Olá\nmundo");
    apertar(Tecla::SETA_CIMA);
    // Moving up keeps the caret near its old column, so End is what makes sure that "!" goes in
    // just before the line break.
    apertar(Tecla::END);
    digitar("!");
    EXPECT_EQ(ed->texto(), "Olá!\nmundo");
    // Com quebra, uma linha longa vira várias linhas visuais nas palavras.
    ed->definir_texto("uma frase bem longa que não cabe numa linha só do editor");
    organizar();
    const auto ls = ed->linhas_visuais();
    EXPECT_GE(ls.size(), 3u);
    // Each visual line must fit the editor's width, measured at size 16.
    for (const auto& l : ls) EXPECT_LE(largura_texto(tema->fonte_padrao.get(), l, 16), 150.0f);
    ed->definir_quebra(false);
    // Without wrapping, only real line breaks split the text, and this text has none.
    EXPECT_EQ(ed->linhas_visuais().size(), 1u);
    // Esc e Tab não ficam presos no editor.
    EXPECT_FALSE(apertar(Tecla::ESC));
}

TEST_F(Widgets, CursorDoEditorNuncaCaiNoMeioDeUmCaractere) {
    // "ção": ç = bytes 0..1, ã = 2..3, o = 4. Posições 1 e 3 partiriam um caractere, e o que fosse
    // digitado ali deixaria o texto com UTF-8 inválido.
    auto* ed = raiz->criar_filho<EditorTexto>("Carta");
    ed->definir_tamanho_minimo(Vetor2(150, 100));
    organizar();
    ed->pegar_foco();
    ed->definir_texto("ção");
    ed->definir_cursor(3);
    // 3 is inside ã, so the caret goes back to the start of that character, at 2.
    EXPECT_EQ(ed->cursor(), 2u);
    digitar("x");
    EXPECT_EQ(ed->texto(), "çxão");
    // Texto novo mais curto com o cursor antigo no meio de um caractere dele.
    ed->definir_texto("abcd");
    // Valid here, since each character of "abcd" is one byte.
    ed->definir_cursor(3);
    ed->definir_texto("ãé");
    // The new text has 4 bytes, so 3 is still within its length but splits é (bytes 2..3).
    // Limiting the caret to the length is not enough; it also has to step back to 2.
    EXPECT_EQ(ed->cursor(), 2u);
    digitar("y");
    EXPECT_EQ(ed->texto(), "ãyé");
}

TEST_F(Widgets, RetanguloDeTexturaNosModos) {
    auto tex = Textura::de_imagem(Imagem(200, 100), false);
    auto* r = camada->criar_filho<RetanguloTextura>("Retrato");
    r->definir_textura(tex);
    // Without this, the texture's 200 × 100 would be the minimum and the control could not be 100
    // × 100.
    r->definir_ignorar_tamanho(true);
    r->definir_tamanho(Vetor2(100, 100));
    organizar();
    struct Caso {
        ModoEsticar modo;
        Retangulo destino;
        // The part of the texture that is drawn, as fractions from 0 to 1.
        Vetor2 uv0, uv1;
    };
    // The texture is 2:1 in a square of 100. Keeping the ratio gives 100 × 50, and centring it
    // gives y = (100 - 50) / 2 = 25. Covering needs 200 × 100, so only the middle half of the
    // width is used, from 0.25 to 0.75. MANTER_CENTRADO does not scale and sticks out on both
    // sides: x = (100 - 200) / 2 = -50.
    const Caso casos[] = {
        {ModoEsticar::ESCALAR, Retangulo(0, 0, 100, 100), Vetor2(0), Vetor2(1)},
        {ModoEsticar::MANTER_ASPECTO_CENTRADO, Retangulo(0, 25, 100, 50), Vetor2(0), Vetor2(1)},
        {ModoEsticar::MANTER_ASPECTO, Retangulo(0, 0, 100, 50), Vetor2(0), Vetor2(1)},
        {ModoEsticar::MANTER_ASPECTO_COBRIR, Retangulo(0, 0, 100, 100), Vetor2(0.25f, 0), Vetor2(0.75f, 1)},
        {ModoEsticar::MANTER_CENTRADO, Retangulo(-50, 0, 200, 100), Vetor2(0), Vetor2(1)},
    };
    for (const Caso& c : casos) {
        r->definir_modo(c.modo);
        // Worked out from the current mode and size, so changing the mode needs no new layout.
        const auto col = r->colocacao();
        EXPECT_EQ(col.destino, c.destino) << int(c.modo);
        EXPECT_EQ(col.uv0, c.uv0) << int(c.modo);
        EXPECT_EQ(col.uv1, c.uv1) << int(c.modo);
    }
    // Sem ignorar o tamanho, o mínimo é o da textura.
    r->definir_ignorar_tamanho(false);
    EXPECT_EQ(r->tamanho_minimo_combinado(), Vetor2(200, 100));
}

}  // namespace
}  // namespace motor::teste
