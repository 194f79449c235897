// Leiaute sem tela: âncoras e predefinições, mínimos combinados, caixas, grade, fluxo, margem,
// centro, painel, rótulo com quebra, rolagem e abas.
#include "ajuda_ui.hpp"

#include "motor/ui/abas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

namespace motor::teste {
namespace {

// Runs UI layout without a screen and compares the result with numbers worked out by hand. The
// tests share a pattern: build a small tree of controls under camada, set sizes, flags or theme
// values, call organizar(), then read rects and combined minimums. The order matters, because
// rects are read only after a layout pass has placed the controls, so a change made later needs
// another organizar() or quadro() first. Values from rect() and posicao() are relative to the
// parent, while rect_global() gives screen coordinates, which the input helpers use. Where text is
// involved, expectations are derived from measured font sizes instead of constants.
class Leiaute : public UiTeste {};

// Controle com mínimo fixo, para os contêineres.
class Bloco : public Controle {
  public:
    // The minimum is set at construction, so a container sees the block's final demand from the
    // first layout. The name is also the last part of the path that no<>() looks up, such as
    // "Grade/C".
    Bloco(std::string nome, Vetor2 minimo) : Controle(std::move(nome)) { definir_tamanho_minimo(minimo); }
};

TEST_F(Leiaute, PredefinicoesPoemOControleNoLugarECrescemPeloMinimo) {
    struct Caso {
        Predefinicao p;
        // Worked out from the screen, the minimum and the margin. CENTRO_BAIXO gives x = (800 -
        // 100) / 2 = 350 and y = 600 - 10 - 40 = 550. CENTRO_DIREITA gives x = 800 - 10 - 100 =
        // 690 and y = (600 - 40) / 2 = 280. The margin has no effect on a centred axis.
        Retangulo esperado;
    };
    // Tela 800 × 600, controle de mínimo 100 × 40, margem 10.
    const Caso casos[] = {
        {Predefinicao::RETANGULO_CHEIO, Retangulo(10, 10, 780, 580)},
        {Predefinicao::CENTRO, Retangulo(350, 280, 100, 40)},
        {Predefinicao::CENTRO_TOPO, Retangulo(350, 10, 100, 40)},
        {Predefinicao::CENTRO_BAIXO, Retangulo(350, 550, 100, 40)},
        {Predefinicao::CENTRO_DIREITA, Retangulo(690, 280, 100, 40)},
        {Predefinicao::INFERIOR_ESQUERDO, Retangulo(10, 550, 100, 40)},
        {Predefinicao::SUPERIOR_DIREITO, Retangulo(690, 10, 100, 40)},
    };
    for (const Caso& c : casos) {
        auto* k = camada->criar_filho<Bloco>("K", Vetor2(100, 40));
        // No size is set besides the minimum. Each preset except the full rectangle therefore ends
        // at 100 × 40, and the preset decides which side stays fixed.
        k->definir_predefinicao(c.p, 10);
        organizar();
        // The preset's number goes into the failure message, since the table gives the cases no
        // names.
        EXPECT_EQ(k->rect_global(), c.esperado) << int(c.p);
        // Leaves the layer empty for the next case, which creates another child with the same name
        // "K".
        camada->remover_filho(k);
    }
}

TEST_F(Leiaute, CrescimentoSegueADirecaoQuandoOMinimoAumenta) {
    auto* k = camada->criar_filho<Bloco>("K", Vetor2(100, 40));
    // With margin 0 the base rests on the screen edge: y = 600 - 40 = 560.
    k->definir_predefinicao(Predefinicao::CENTRO_BAIXO, 0);
    organizar();
    EXPECT_EQ(k->rect_global(), Retangulo(350, 560, 100, 40));
    // Com o mínimo maior, o centro fica no meio e a base presa em baixo.
    k->definir_tamanho_minimo(Vetor2(200, 100));
    organizar();
    // Extra width is split to both sides, x = (800 - 200) / 2 = 300, while extra height only goes
    // upwards, y = 600 - 100 = 500.
    EXPECT_EQ(k->rect_global(), Retangulo(300, 500, 200, 100));
    // A tela muda: a âncora acompanha.
    ui->definir_tamanho_tela(Vetor2(1000, 700));
    organizar();
    // The same rule on the new screen: x = (1000 - 200) / 2 = 400 and y = 700 - 100 = 600. The
    // preset is not applied again.
    EXPECT_EQ(k->rect_global(), Retangulo(400, 600, 200, 100));
}

TEST_F(Leiaute, CaixaVerticalDeTresRotulosUsaASeparacao) {
    auto* coluna = camada->criar_filho<CaixaVertical>("Coluna");
    coluna->definir_separacao(7);
    // Each word is both the node name and the text shown, which is why the paths below repeat the
    // label texts.
    for (const char* t : {"Primeiro", "Segundo", "Terceiro"}) coluna->criar_filho<Rotulo>(t, t);
    organizar();
    auto* a = no<Rotulo>("Coluna/Primeiro");
    auto* b = no<Rotulo>("Coluna/Segundo");
    auto* c = no<Rotulo>("Coluna/Terceiro");
    // Has to stop the test, because the lines that follow dereference all three pointers.
    ASSERT_TRUE(a && b && c);
    // The line height depends on the font, so the remaining expectations are written in terms of
    // h.
    const float h = a->tamanho().y;
    // The position formulas would also hold for labels of zero height; this demands real text
    // height.
    EXPECT_GT(h, 10.0f);
    EXPECT_EQ(a->posicao().y, 0.0f);
    EXPECT_EQ(b->posicao().y, h + 7);
    EXPECT_EQ(c->posicao().y, 2 * (h + 7));
    // Three labels have only two gaps between them: 2 × 7 = 14.
    EXPECT_EQ(coluna->tamanho_minimo_combinado().y, 3 * h + 14);
    // Todos preenchem a largura da coluna (a do rótulo mais largo).
    EXPECT_EQ(a->tamanho().x, coluna->tamanho().x);
    // The column was given no width of its own, so it ends at its widest child's minimum.
    EXPECT_EQ(coluna->tamanho().x, std::max({a->tamanho_minimo_combinado().x, b->tamanho_minimo_combinado().x,
                                             c->tamanho_minimo_combinado().x}));
    // Um escondido não ocupa lugar.
    b->esconder();
    organizar();
    // Hiding the middle label removes its height and one gap as well: c moves from 2 × (h + 7) to
    // h + 7.
    EXPECT_EQ(c->posicao().y, h + 7);
}

TEST_F(Leiaute, CaixaHorizontalExpandeEPreenche) {
    auto* linha = camada->criar_filho<CaixaHorizontal>("Linha");
    linha->definir_separacao(10);
    // Wider than the minimums need, so there is space left to share out, and taller than the
    // blocks, so vertical filling can be seen.
    linha->definir_tamanho(Vetor2(500, 50));
    auto* fixo = linha->criar_filho<Bloco>("Fixo", Vetor2(100, 20));
    auto* exp1 = linha->criar_filho<Bloco>("Exp1", Vetor2(50, 20));
    auto* exp2 = linha->criar_filho<Bloco>("Exp2", Vetor2(50, 20));
    auto* centro = linha->criar_filho<Bloco>("Centro", Vetor2(40, 20));
    exp1->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    exp2->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    // exp1 keeps the default proportion, which counts as 1 here: 330 splits into 110 and 220. The
    // minimums of 50 are part of those shares and are not added on top.
    exp2->definir_proporcao(2);
    centro->definir_flags_v(TAMANHO_ENCOLHER_CENTRO);
    organizar();
    // Sobra 500 - 100 - 40 - 30 = 330 para os que expandem, 1:2.
    EXPECT_EQ(fixo->rect(), Retangulo(0, 0, 100, 50));
    // Each x is the previous end plus the gap of 10: 100 + 10 = 110, then 110 + 110 + 10 = 230,
    // then 230 + 220 + 10 = 460. The last block ends at 500, exactly the width of the row.
    EXPECT_EQ(exp1->rect(), Retangulo(110, 0, 110, 50));
    EXPECT_EQ(exp2->rect(), Retangulo(230, 0, 220, 50));
    // Sem PREENCHER no vertical: no mínimo, centrado.
    EXPECT_EQ(centro->rect(), Retangulo(460, 15, 40, 20));
}

// Sharing by proportion alone is not enough: a child whose share is below its minimum takes the
// minimum, and what is left has to be divided again among the others.
TEST_F(Leiaute, ExpandirRespeitaOMinimoDeQuemNaoCabeNaParte) {
    auto* linha = camada->criar_filho<CaixaHorizontal>("Linha");
    linha->definir_separacao(0);
    linha->definir_tamanho(Vetor2(300, 10));
    auto* grande = linha->criar_filho<Bloco>("Grande", Vetor2(200, 10));
    auto* pequeno = linha->criar_filho<Bloco>("Pequeno", Vetor2(10, 10));
    grande->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    pequeno->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    organizar();
    // Meio a meio daria 150 ao grande, abaixo do mínimo: ele fica com 200 e o outro com o resto.
    EXPECT_EQ(grande->tamanho().x, 200);
    // 300 - 200 = 100 is left, starting where the large block ends. Had the small one kept its
    // half of 150, the row would overflow by 50.
    EXPECT_EQ(pequeno->rect(), Retangulo(200, 0, 100, 10));
}

TEST_F(Leiaute, AlinhamentoDaCaixaSemExpansao) {
    auto* col = camada->criar_filho<CaixaVertical>("Col");
    col->definir_tamanho(Vetor2(100, 200));
    col->definir_separacao(0);
    auto* b = col->criar_filho<Bloco>("B", Vetor2(10, 50));
    // Alignment acts on the space no child takes. The block does not expand, so 200 - 50 = 150 is
    // free: CENTRO puts half of it before the block (75) and FIM puts all of it there (150).
    col->definir_alinhamento(Alinhamento::CENTRO);
    organizar();
    EXPECT_EQ(b->posicao().y, 75);
    col->definir_alinhamento(Alinhamento::FIM);
    organizar();
    EXPECT_EQ(b->posicao().y, 150);
}

TEST_F(Leiaute, GradeMargemCentroEPainel) {
    // With two columns, A and B fill the first row and C starts the second.
    auto* grade = camada->criar_filho<Grade>("Grade", 2);
    grade->sobrepor_constante("separacao_h", 5);
    grade->sobrepor_constante("separacao_v", 3);
    grade->criar_filho<Bloco>("A", Vetor2(30, 10));
    grade->criar_filho<Bloco>("B", Vetor2(50, 20));
    grade->criar_filho<Bloco>("C", Vetor2(40, 15));
    organizar();
    // A column is as wide as its widest cell, max(30, 40) = 40 and 50. A row is as tall as its
    // tallest cell, max(10, 20) = 20 and 15.
    EXPECT_EQ(grade->tamanho_minimo_combinado(), Vetor2(40 + 5 + 50, 20 + 3 + 15));
    // C starts below the first row and the vertical gap: 20 + 3 = 23.
    EXPECT_EQ(no<Controle>("Grade/C")->rect(), Retangulo(0, 23, 40, 15));
    // B starts after the first column, whose width comes from C in the other row: 40 + 5 = 45.
    EXPECT_EQ(no<Controle>("Grade/B")->rect(), Retangulo(45, 0, 50, 20));

    auto* margem = camada->criar_filho<ConteinerMargem>("Margem");
    // The order is left, top, right, bottom, as the next rect shows: it starts at (4, 6) and
    // measures 100 - 4 - 8 = 88 by 100 - 6 - 10 = 84.
    margem->definir_margens(4, 6, 8, 10);
    auto* dentro = margem->criar_filho<Bloco>("Dentro", Vetor2(20, 20));
    margem->definir_tamanho(Vetor2(100, 100));
    organizar();
    EXPECT_EQ(dentro->rect(), Retangulo(4, 6, 88, 84));
    // The minimum comes from the child and the margins, not from the size in use: 20 + 12 = 32 and
    // 20 + 16 = 36.
    EXPECT_EQ(margem->tamanho_minimo_combinado(), Vetor2(32, 36));

    auto* centro = camada->criar_filho<ConteinerCentro>("Centro");
    auto* c = centro->criar_filho<Bloco>("C", Vetor2(20, 10));
    centro->definir_tamanho(Vetor2(100, 50));
    organizar();
    // The child stays at its minimum and only the free space is halved: (100 - 20) / 2 = 40 and
    // (50 - 10) / 2 = 20.
    EXPECT_EQ(c->rect(), Retangulo(40, 20, 20, 10));

    // A copy is changed, so the theme held by the fixture keeps its own panel style.
    auto t = std::make_shared<Tema>(*tema);
    auto caixa = std::make_shared<EstiloCaixaPlana>(Cor(0, 0, 0));
    caixa->definir_margens_conteudo(12, 7, 12, 7);
    // The panel finds the style by its class name and the entry "painel"; the style's content
    // margins then act as padding.
    t->definir_estilo("ConteinerPainel", "painel", caixa);
    auto* painel = camada->criar_filho<ConteinerPainel>("Painel");
    painel->definir_tema(t);
    auto* p = painel->criar_filho<Bloco>("P", Vetor2(30, 30));
    organizar();
    // The panel has no size of its own, so it is child plus padding: 30 + 12 + 12 = 54 and 30 + 7
    // + 7 = 44.
    EXPECT_EQ(painel->tamanho(), Vetor2(54, 44));
    EXPECT_EQ(p->rect(), Retangulo(12, 7, 30, 30));
}

// O mínimo fica guardado de um leiaute para o outro: o que muda o de um controle tem de chegar aos
// ancestrais (o texto novo) e aos descendentes (o tema posto mais acima); um irmão não é medido de novo.
TEST_F(Leiaute, MinimoGuardadoAcompanhaTextoETemaDeCima) {
    auto* caixa = camada->criar_filho<ConteinerMargem>("Caixa");
    auto* coluna = caixa->criar_filho<CaixaVertical>("Coluna");
    auto* a = coluna->criar_filho<Rotulo>("A", "curto");
    auto* b = coluna->criar_filho<Rotulo>("B", "outro");
    organizar();
    // Kept as a value, so the later comparison is with the minimum from before the text changed.
    const Vetor2 antes = caixa->tamanho_minimo_combinado();
    const float altura_a = a->tamanho().y;

    a->definir_texto("um texto bem mais comprido que o de antes");
    organizar();
    // The longer text sits two levels down, so both the column and the margin container had to
    // drop their stored minimum.
    EXPECT_GT(caixa->tamanho_minimo_combinado().x, antes.x);
    EXPECT_EQ(caixa->tamanho().x, caixa->tamanho_minimo_combinado().x);

    auto t = std::make_shared<Tema>(*tema);
    t->definir_tamanho_fonte("Rotulo", "tamanho_fonte", 40);
    // Set on the ancestor, not on the labels: neither label is touched directly, yet both have to
    // be measured again at size 40.
    caixa->definir_tema(t);
    organizar();
    // A stored height that was not renewed would leave this ratio at 1.
    EXPECT_GT(a->tamanho().y, altura_a * 1.5f);
    EXPECT_EQ(b->tamanho().y, a->tamanho().y);
    EXPECT_EQ(coluna->tamanho_minimo_combinado().y, a->tamanho_minimo_combinado().y +
                                                        b->tamanho_minimo_combinado().y +
                                                        float(coluna->constante_tema("separacao", 4)));
}

TEST_F(Leiaute, FluxoPassaParaALinhaDeBaixo) {
    auto* fluxo = camada->criar_filho<FluxoHorizontal>("Fluxo");
    fluxo->sobrepor_constante("separacao_h", 10);
    fluxo->sobrepor_constante("separacao_v", 5);
    // The height of 0 is only a request; the width of 100 decides where rows break, and the rows
    // then decide the height.
    fluxo->definir_tamanho(Vetor2(100, 0));
    for (int i = 0; i < 5; ++i) fluxo->criar_filho<Bloco>("B" + std::to_string(i), Vetor2(40, 20));
    organizar();
    // Dois por linha (40 + 10 + 40 = 90 ≤ 100), três linhas.
    EXPECT_EQ(no<Controle>("Fluxo/B1")->rect(), Retangulo(50, 0, 40, 20));
    EXPECT_EQ(no<Controle>("Fluxo/B2")->rect(), Retangulo(0, 25, 40, 20));
    EXPECT_EQ(no<Controle>("Fluxo/B4")->rect(), Retangulo(0, 50, 40, 20));
    // Three rows and two gaps: 3 × 20 + 2 × 5 = 70.
    EXPECT_EQ(fluxo->tamanho().y, 70);
}

TEST_F(Leiaute, TextoComQuebraEm300TemPeloMenos300EQuebraNasPalavras) {
    const std::string texto =
        "Você chegou: Radazuzor. Ação, coração, pântano e uma longa estrada de pedras antigas que seguem até "
        "o "
        "horizonte, onde a névoa cobre os telhados.";
    auto* col = camada->criar_filho<CaixaVertical>("Col");
    auto* r = col->criar_filho<Rotulo>("Texto", texto);
    r->definir_quebra(true);
    // A wrapping label needs a width to wrap at; this sets its lower bound and leaves the height
    // to the text.
    r->definir_tamanho_minimo(Vetor2(300, 0));
    auto* sem = col->criar_filho<Rotulo>("SemQuebra", texto);
    organizar();
    // Stops here without a font, since the widths and line counts below would mean nothing.
    ASSERT_NE(r->fonte_tema(), nullptr) << "fonte de teste ausente (ferramentas/instalar)";
    EXPECT_GE(r->tamanho().x, 300.0f);
    // Sem quebra: uma linha só, mais larga que 300.
    EXPECT_EQ(sem->contar_linhas(), 1);
    EXPECT_GT(sem->tamanho_minimo_combinado().x, 300.0f);
    // A coluna cresceu até o texto sem quebra; o com quebra acompanha a largura.
    EXPECT_EQ(r->tamanho().x, col->tamanho().x);

    col->remover_filho(sem);
    // With the wide label gone and no larger size requested, the column falls back to its minimum
    // of 300, and the wrapping label with it.
    col->definir_tamanho(Vetor2(0, 0));
    organizar();
    EXPECT_EQ(r->tamanho().x, 300.0f);
    const auto& linhas = r->linhas();
    ASSERT_GE(linhas.size(), 3u);
    // As linhas juntas com um espaço dão o texto de volta: as quebras caíram nos espaços.
    std::string junto;
    for (size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_FALSE(linhas[i].empty());
        EXPECT_NE(linhas[i].front(), ' ');
        EXPECT_NE(linhas[i].back(), ' ');
        // Measured with the label's own font and size, the same ones that decided the breaks.
        EXPECT_LE(largura_texto(r->fonte_tema().get(), linhas[i], r->tamanho_fonte_tema()), 300.0f);
        // A single space goes between lines and none before the first. The result matches the
        // source only if each break swallowed exactly one space and no word was split.
        junto += (i ? " " : "") + linhas[i];
    }
    EXPECT_EQ(junto, texto);
    // A altura mínima acompanha o número de linhas.
    const float h = metricas_fonte(r->fonte_tema().get(), r->tamanho_fonte_tema()).altura_linha;
    // The height is a whole number of line heights, with nothing added between lines.
    EXPECT_EQ(r->tamanho().y, float(linhas.size()) * h);
}

TEST_F(Leiaute, RotuloComReticenciasNaoExigeALarguraDoTexto) {
    auto* r = camada->criar_filho<Rotulo>("R", "Um texto bem comprido que não cabe");
    // Read without a layout pass: the minimum can be asked for at any time, and it follows the
    // change of mode on the next line.
    const float cheio = r->tamanho_minimo_combinado().x;
    r->definir_reticencias(true);
    EXPECT_LT(r->tamanho_minimo_combinado().x, cheio / 4);
    const std::string cortado = com_reticencias(r->fonte_tema().get(), r->texto(), 16, 120);
    EXPECT_LE(largura_texto(r->fonte_tema().get(), cortado, 16), 120.0f);
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes of the
    // string.
    EXPECT_EQ(cortado.substr(cortado.size() - 3), "…");
}

TEST_F(Leiaute, RolagemFicaEntreZeroEOMaximo) {
    auto* rol = camada->criar_filho<ConteinerRolagem>("Rolagem");
    rol->definir_tamanho_minimo(Vetor2(200, 100));
    auto* col = rol->criar_filho<CaixaVertical>("Coluna");
    col->definir_separacao(0);
    // Ten blocks of 30 with no gap make 300 of content in a view of 100, so the maximum scroll is
    // 300 - 100 = 200.
    for (int i = 0; i < 10; ++i) col->criar_filho<Bloco>("B" + std::to_string(i), Vetor2(50, 30));
    organizar();
    EXPECT_EQ(rol->tamanho(), Vetor2(200, 100));
    EXPECT_EQ(rol->rolagem_maxima(), 200.0f);
    EXPECT_TRUE(rol->barra_visivel());
    // Values outside the range are brought to the nearest end: 500 becomes 200 and -30 becomes 0.
    rol->definir_rolagem(500);
    EXPECT_EQ(rol->rolagem(), 200.0f);
    rol->definir_rolagem(-30);
    EXPECT_EQ(rol->rolagem(), 0.0f);
    // A roda anda e para nas pontas.
    const Vetor2 p = rol->rect_global().centro();
    // More notches than the range needs, so the last ones must have no effect. True turns the
    // wheel towards the end.
    for (int i = 0; i < 20; ++i) roda(p, true);
    EXPECT_EQ(rol->rolagem(), 200.0f);
    organizar();
    // Scrolling moves the content the opposite way, and its position is read after the next
    // layout.
    EXPECT_EQ(col->posicao().y, -200.0f);
    roda(p, false);
    EXPECT_LT(rol->rolagem(), 200.0f);
    // O conteúdo encolhe: a rolagem volta para dentro da faixa.
    rol->definir_rolagem(200);
    // Index 0 is removed each time because the remaining children move down one place. Four blocks
    // stay: 120 - 100 = 20.
    for (int i = 0; i < 6; ++i) col->remover_filho(col->filho(0));
    organizar();
    EXPECT_EQ(rol->rolagem_maxima(), 20.0f);
    EXPECT_EQ(rol->rolagem(), 20.0f);
    // Rolar até o fim depois que o conteúdo cresce.
    for (int i = 0; i < 4; ++i) col->criar_filho<Bloco>("N" + std::to_string(i), Vetor2(50, 30));
    // Asked for before the layout that measures the new blocks. It must still reach the new end, 8
    // × 30 - 100 = 140, and not the old maximum of 20.
    rol->rolar_para_o_fim();
    organizar();
    EXPECT_EQ(rol->rolagem(), rol->rolagem_maxima());
    EXPECT_EQ(rol->rolagem(), 140.0f);
}

TEST_F(Leiaute, AbasTrocamComTitulosDosNomes) {
    auto* abas = camada->criar_filho<ConteinerAbas>("Abas");
    abas->definir_tamanho(Vetor2(400, 300));
    auto* taverna = abas->criar_filho<Bloco>("Taverna", Vetor2(10, 10));
    auto* sistema = abas->criar_filho<Bloco>("Sistema", Vetor2(10, 10));
    std::vector<int> mudancas;
    // Connected before the first layout, so the list would also show a signal sent for the initial
    // tab; only the click may appear in it.
    abas->aba_mudou.conectar([&](int i) { mudancas.push_back(i); });
    organizar();
    EXPECT_EQ(abas->contar_abas(), 2);
    EXPECT_EQ(abas->titulo_aba(1), "Sistema");
    EXPECT_TRUE(taverna->visivel());
    EXPECT_FALSE(sistema->visivel());
    // Clique no título da segunda aba.
    const Vetor2 p = abas->posicao_global() + abas->rect_titulo(1).centro();
    mover(p);
    botao(p, true);
    botao(p, false);
    organizar();
    EXPECT_EQ(abas->aba_atual(), 1);
    EXPECT_FALSE(taverna->visivel());
    EXPECT_TRUE(sistema->visivel());
    // One click gives one signal, carrying the index of the new tab.
    EXPECT_EQ(mudancas, std::vector<int>{1});
    // O conteúdo fica abaixo da barra de títulos.
    EXPECT_GE(sistema->posicao().y, abas->rect_titulo(1).fim().y);
    abas->definir_titulo_aba(1, "Sistema (3)");
    EXPECT_EQ(abas->titulo_aba(1), "Sistema (3)");
    // There are only two tabs, so index 5 is refused: the current tab stays and no signal is sent.
    abas->definir_aba_atual(5);
    EXPECT_EQ(abas->aba_atual(), 1);
    EXPECT_EQ(mudancas.size(), 1u);
}

TEST_F(Leiaute, RedimensionadoAvisaQuandoOTamanhoMuda) {
    auto* k = camada->criar_filho<Bloco>("K", Vetor2(10, 10));
    k->definir_predefinicao(Predefinicao::RETANGULO_CHEIO);
    int avisos = 0;
    k->redimensionado.conectar([&] { ++avisos; });
    organizar();
    // The first layout takes the control to the size of the screen and counts as one change; a
    // second layout with the same result adds none.
    EXPECT_EQ(avisos, 1);
    organizar();
    EXPECT_EQ(avisos, 1);
    std::vector<Vetor2> telas;
    ui->tela_mudou.conectar([&](Vetor2 t) { telas.push_back(t); });
    ui->definir_tamanho_tela(Vetor2(640, 480));
    // Repeating the same size is not a change, so telas receives a single entry.
    ui->definir_tamanho_tela(Vetor2(640, 480));
    EXPECT_EQ(telas, std::vector<Vetor2>{Vetor2(640, 480)});
    // O novo leiaute sai no fim do quadro.
    EXPECT_EQ(avisos, 1);
    // Resizing the screen signals at once but does not move controls; the frame runs the layout,
    // and only then does the second notice arrive.
    quadro();
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(k->tamanho(), Vetor2(640, 480));
}

}  // namespace
}  // namespace motor::teste
