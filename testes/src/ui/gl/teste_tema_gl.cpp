// Folha do tema desenhada pelo backend GL sem tela: cada variação de tipo e cada widget do kit numa
// tela só, com os pixels conferidos nos pontos que mostram a paleta, e a captura em PNG
// (IDIDU_TEMA_PNG=docs/tema.png grava a imagem da documentação).
#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

using motor::Vetor2;

// Builds a single sheet in three columns, one function per column, and then checks it as pixels.
// Here secao makes a titled panel and returns its inner column, so whatever a caller adds lands
// below the title; an empty variation keeps the panel's default style. The control and kit columns
// also hand back pointers to nodes that the test needs later. Those are used only after the scene
// has entered the tree and been laid out, because focus, hover and scrolling depend on real
// positions. Capture comes last, and the checks find their nodes by name.
motor::CaixaVertical* secao(motor::Controle* pai, const std::string& nome, const std::string& titulo,
                            const char* variacao = "") {
    auto* painel = pai->criar_filho<motor::ConteinerPainel>(nome);
    if (*variacao) painel->definir_variacao_tipo(variacao);
    auto* col = painel->criar_filho<motor::CaixaVertical>("Coluna");
    col->definir_separacao(6);
    col->adicionar_filho(U::texto(titulo, "Subtitulo"));
    return col;
}

// The large title goes in first, outside any section. The test looks up a node named "Texto" and
// expects this title, so text placed ahead of it could change which node is measured.
void coluna_textos(motor::CaixaVertical* col) {
    col->adicionar_filho(U::texto("Ididu", "TituloGrande"));
    col->adicionar_filho(U::texto("Radazuzor, o pântano", "Titulo"));
    auto* rotulos = secao(col, "Rotulos", "Variações de texto");
    rotulos->adicionar_filho(U::texto("Texto comum: Ação, coração, pântano"));
    rotulos->adicionar_filho(U::texto("Mudo: dica em tom apagado", "Mudo"));
    rotulos->adicionar_filho(
        U::texto("— Bem-vindo, viajante. A estalagem fica depois da ponte.", "Fala", 340));
    rotulos->adicionar_filho(U::texto("Valor " + Tema::ouro(1234567), "Valor"));
    rotulos->adicionar_filho(U::texto("Erro: sem conexão com o servidor", "Erro"));
    rotulos->adicionar_filho(U::texto("Sucesso: você foi curado", "Sucesso"));
    rotulos->adicionar_filho(U::texto("Símbolos da reserva: → ★ ✓", ""));

    auto* paineis = secao(col, "Paineis", "Painéis");
    // Each string serves as node name, style variation and visible label, so every panel on the
    // sheet tells which style it shows.
    const char* variacoes[] = {"PainelHud", "Chip", "Aviso", "Slot", "Linha"};
    auto* fluxo = paineis->criar_filho<motor::FluxoHorizontal>("Fluxo");
    fluxo->sobrepor_constante("separacao_h", 8);
    fluxo->sobrepor_constante("separacao_v", 8);
    for (const char* v : variacoes) {
        auto* p = fluxo->criar_filho<motor::ConteinerPainel>(v);
        p->definir_variacao_tipo(v);
        p->adicionar_filho(U::texto(v));
    }
}

// hover and focado are outputs that do not own anything: the nodes belong to the tree, and the
// pointers stay good only while the scene does.
void coluna_controles(motor::CaixaVertical* col, motor::Controle*& hover, motor::CampoTexto*& focado) {
    auto* botoes = secao(col, "Botoes", "Botões");
    auto* fluxo = botoes->criar_filho<motor::FluxoHorizontal>("Fluxo");
    fluxo->sobrepor_constante("separacao_h", 8);
    fluxo->sobrepor_constante("separacao_v", 8);
    fluxo->adicionar_filho(U::botao("Entrar"));
    hover = fluxo->adicionar_filho(U::botao("Hover"));
    fluxo->adicionar_filho(U::botao("Seguir", true));
    auto* principal_hover = fluxo->adicionar_filho(U::botao("Em foco", true));
    principal_hover->definir_modo_foco(motor::ModoFoco::CLIQUE);
    auto* discreto = fluxo->adicionar_filho(U::botao("Esqueci a senha"));
    discreto->definir_variacao_tipo("BotaoDiscreto");
    auto* desabilitado = fluxo->adicionar_filho(U::botao("Em breve"));
    desabilitado->definir_desabilitado(true);
    auto* pressionado = fluxo->adicionar_filho(U::botao("Alternado"));
    // Toggle mode lets the button keep its pressed look with no click, so that state shows in a
    // still image.
    pressionado->definir_alternavel(true);
    pressionado->definir_pressionado_sem_sinal(true);

    auto* campos = secao(col, "Campos", "Campos");
    auto* nome = campos->criar_filho<motor::CampoTexto>("Nome");
    nome->definir_texto("Grushka");
    // Only remembered here; focus is taken in the test, once the field is in the tree.
    focado = campos->criar_filho<motor::CampoTexto>("Focado");
    focado->definir_texto("Com foco");
    auto* vazio = campos->criar_filho<motor::CampoTexto>("Vazio");
    // The text stays empty, since the hint is what this field is there to show.
    vazio->definir_placeholder("Enter para falar na Taverna…");
    auto* leitura = campos->criar_filho<motor::CampoTexto>("Leitura");
    leitura->definir_texto("Só leitura");
    leitura->definir_editavel(false);

    auto* barras = secao(col, "Barras", "Barras");
    const std::pair<const char*, const char*> tipos[] = {
        {"", "Vida"}, {"BarraEnergia", "Energia"}, {"BarraXp", "XP"}};
    // Matched to tipos by index, so both arrays need the same order and length. 130 of 100 goes
    // over the maximum to exercise a full bar, 42 of 80 fills 52.5 % and 1234 of 5000 about a
    // quarter.
    const long long valores[][2] = {{130, 100}, {42, 80}, {1234, 5000}};
    for (int i = 0; i < 3; ++i) {
        auto* b = barras->adicionar_filho(U::barra(300, tipos[i].first));
        U::preencher(b, valores[i][0], valores[i][1], tipos[i].second);
    }
}

// area receives the scroll container and conteudo the column inside it; the test needs the pair to
// fit one to the other.
void coluna_kit(motor::CaixaVertical* col, motor::ConteinerRolagem*& area, motor::Controle*& conteudo) {
    auto* icones = secao(col, "Icones", "Ícones");
    auto* grade = icones->criar_filho<motor::Grade>("Grade");
    grade->definir_colunas(8);
    // Walks the whole table, so a new icon shows up here by itself. Each also adds to the draw
    // calls, which the test caps.
    for (const auto& [chave, caminho] : U::ICONES) grade->adicionar_filho(U::icone(chave, 28));
    grade->adicionar_filho(U::icone("sem_imagem", 28));

    auto* chips = secao(col, "Chips", "Chips e cores");
    auto* fluxo = chips->criar_filho<motor::FluxoHorizontal>("Fluxo");
    fluxo->sobrepor_constante("separacao_h", 6);
    fluxo->sobrepor_constante("separacao_v", 6);
    // The three colour tables are walked in full, each chip labelled with its own key, so a new
    // colour needs no change here.
    for (const auto& [chave, cor] : U::CORES_CATEGORIA)
        fluxo->adicionar_filho(U::chip(std::string(chave), cor));
    for (const auto& [chave, cor] : U::CORES_RARIDADE)
        fluxo->adicionar_filho(U::chip(std::string(chave), cor));
    for (const auto& [chave, cor] : U::CORES_TOM) fluxo->adicionar_filho(U::chip(std::string(chave), cor));

    U::Risco risco;
    risco.linhas = {"Lutar até o fim não deixa fugir.", "A derrota custa o ouro que você carrega."};
    risco.uma_vez = "Você só vê este aviso uma vez.";
    // The member of a temporary can be moved from directly; r.area below belongs to a named
    // variable and needs std::move.
    col->adicionar_filho(U::bloco_risco(risco, 380).no);

    auto* abas = col->criar_filho<motor::ConteinerAbas>("Abas");
    U::Rolagem r = U::rolagem(90);
    r.area->definir_nome("Taverna");
    for (const char* t :
         {"21:04 Ana: alguém para a caçada?", "21:05 Borin: depois do pântano.", "21:06 Mogg: vou!"})
        r.coluna->adicionar_filho(U::texto(t));
    // Both pointers are taken for later use. The one to the scroll area has to come from what
    // adicionar_filho returns, because r.area has been moved away by then.
    conteudo = r.coluna;
    area = abas->adicionar_filho(std::move(r.area));
    abas->criar_filho<motor::Controle>("Correio");
}

TEST(TemaGL, FolhaDoTemaComTodasAsVariacoesEWidgets) {
    std::string erro;
    teste::FolhaGL folha_gl;
    ASSERT_TRUE(folha_gl.abrir(1280, 720, &erro)) << erro;
    auto& rend = folha_gl.rend;
    motor::Arvore& arvore = folha_gl.arvore;
    motor::Interface* ui = folha_gl.ui;

    auto cena = std::make_unique<motor::No>("Folha");
    auto* camada = cena->criar_filho<motor::CamadaCanvas>("Interface", 10);
    camada->definir_tema(Tema::criar());
    // Added before the margin container, so the backdrop lies under the columns instead of
    // covering them.
    auto* fundo = camada->criar_filho<motor::RetanguloCor>("Fundo", Tema::FUNDO);
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    auto* margem = camada->criar_filho<motor::ConteinerMargem>("Margem");
    margem->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    margem->definir_margens(14, 10, 14, 10);
    auto* colunas = margem->criar_filho<motor::CaixaHorizontal>("Colunas");
    colunas->definir_separacao(12);
    // The minimum widths fit the screen: 400 + 380 + 420 plus two gaps of 12 make 1224, and 1280
    // less the side margins of 14 leaves 1252. Widening a column by more than 28 in total would
    // overflow.
    auto coluna = [&](const char* nome, float largura) {
        auto* c = colunas->criar_filho<motor::CaixaVertical>(nome);
        c->definir_separacao(8);
        c->definir_tamanho_minimo(Vetor2(largura, 0));
        return c;
    };
    motor::Controle* hover = nullptr;
    motor::CampoTexto* focado = nullptr;
    motor::ConteinerRolagem* area = nullptr;
    motor::Controle* conteudo = nullptr;
    coluna_textos(coluna("Textos", 400));
    coluna_controles(coluna("Controles", 380), hover, focado);
    coluna_kit(coluna("Kit", 420), area, conteudo);
    // Ownership passes to the tree but the nodes stay where they are in memory, so the pointers
    // collected above remain valid.
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);

    // Estados que só a entrada mostra: ponteiro sobre um botão, um campo com foco; e o encaixe.
    ui->organizar();
    focado->pegar_foco();
    motor::EventoMovimentoMouse m;
    // The centre comes from the layout just computed; read earlier, it would not match where the
    // button is drawn.
    m.posicao = hover->rect_global().centro();
    // Sent through the tree like real input, so the hover look comes from the normal event path
    // and not from a forced state.
    arvore.despachar_evento(m);
    U::encaixar(area, conteudo);

    const char* destino = std::getenv("IDIDU_TEMA_PNG");
    // The variable holds a full file path, not a folder.
    const std::string caminho = destino ? destino : ::testing::TempDir() + "tema.png";
    motor::OpcoesCaptura op;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    ASSERT_TRUE(motor::capturar(arvore, *rend, caminho, op, &erro)) << erro;
    // Read after the capture, since that is what draws the sheet being counted.
    const uint32_t chamadas = rend->estatisticas().lotes_2d;
    std::printf("tema: %u chamadas de desenho da interface -> %s\n", chamadas, caminho.c_str());
    EXPECT_GT(chamadas, 0u);
    // Texto, painéis e ícones: os ícones são texturas próprias, cada um troca o lote.
    EXPECT_LT(chamadas, 120u);

    const auto img = rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    // O fundo é FUNDO (0d1815) no canto.
    const motor::Pixel canto = img->pixel(3, 3);
    // The sample at (3, 3) lies inside the 14 by 10 margin, where no column reaches, so only the
    // backdrop can be there.
    EXPECT_NEAR(canto.r, 0x0d, 2);
    EXPECT_NEAR(canto.g, 0x18, 2);
    EXPECT_NEAR(canto.b, 0x15, 2);
    // Counts the pixels of a rectangle that satisfy a test, each true adding 1. The end edges are
    // excluded and nothing is clipped, so the rectangle must lie on the screen.
    auto contar = [&](const motor::Retangulo& r, auto&& teste) {
        int n = 0;
        for (int y = int(r.posicao.y); y < int(r.posicao.y + r.tamanho.y); ++y)
            for (int x = int(r.posicao.x); x < int(r.posicao.x + r.tamanho.x); ++x)
                n += teste(img->pixel(x, y));
        return n;
    };
    // O título grande em dourado claro.
    auto* titulo = arvore.raiz()->encontrar("Texto");
    ASSERT_NE(titulo, nullptr);
    const int dourados = contar(static_cast<motor::Controle*>(titulo)->rect_global(),
                                [](motor::Pixel p) { return p.r > 200 && p.g > 170 && p.b < 150; });
    // A minimum count instead of one exact point, because glyph edges are blended and their
    // positions depend on the font.
    EXPECT_GT(dourados, 150);
    // O coração da vida (vermelho) e o raio da energia (verde-água) na grade de ícones.
    auto* grade = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Grade"));
    ASSERT_NE(grade, nullptr);
    const motor::Retangulo area_grade = grade->rect_global();
    // The two colour tests cannot both accept a pixel: one wants red above 170, the other red
    // below 90.
    EXPECT_GT(contar(area_grade, [](motor::Pixel p) { return p.r > 170 && p.g < 90 && p.b < 80; }), 100);
    EXPECT_GT(contar(area_grade, [](motor::Pixel p) { return p.g > 140 && p.b > 130 && p.r < 90; }), 60);
    // A barra de vida cheia (130/100): o meio dela é VIDA.
    auto* barra = static_cast<motor::Controle*>(arvore.raiz()->encontrar("Barra"));
    ASSERT_NE(barra, nullptr);
    // Taken 6 px in from the right end, so it shows the life colour only if a value above the
    // maximum fills the bar to its edge. The point also sits 6 px above the centre line.
    const motor::Pixel fim_da_barra =
        img->pixel(int(barra->rect_global().fim().x) - 6, int(barra->rect_global().centro().y) - 6);
    EXPECT_NEAR(fim_da_barra.r, 0xc0, 6);
    EXPECT_NEAR(fim_da_barra.g, 0x47, 6);
}

}  // namespace
}  // namespace ididu
