// Galeria: três colunas de painéis (fontes e rótulos; botões, campos e barras; abas, caixas e desenho 2D).
// As imagens (ícone, nove fatias, mapa) são geradas aqui mesmo: SVG em texto, pixels e ruído.
#include "motor/ui/galeria.hpp"

#include "motor/imagem/imagem.hpp"
#include "motor/imagem/ruido.hpp"
#include "motor/imagem/svg.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/material_canvas.hpp"
#include "motor/render/textura.hpp"
#include "motor/texto/face.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/botao_opcoes.hpp"
#include "motor/ui/caixa_numero.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/editor_texto.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/texto_rico.hpp"
#include "motor/ui/texto_ui.hpp"

#include <cmath>
#include <cstdlib>

namespace motor {

namespace {

// Builds a showcase scene of interface widgets together with the theme that styles it.
// montar_galeria loads the fonts, creates the theme, hangs a canvas layer under the root node and
// fills three columns through the coluna_ functions, which rely on small helpers for labels,
// buttons, bars and titled sections. Widgets mostly carry just a variation name such as "Chip" or
// "Mudo", and criar_tema_galeria gives that name its colours, fonts and boxes, so the strings on
// both sides must match. Textures and fonts are passed around as shared pointers, which lets
// several controls and a drawing callback hold the same object.
const Cor FUNDO = Cor::hex("0d1815");
const Cor PAINEL = Cor::hex("16261f");
const Cor PAINEL_CLARO = Cor::hex("1f3429");
const Cor DOURADO = Cor::hex("c9a24a");
const Cor DOURADO_CLARO = Cor::hex("e8c872");
const Cor TEXTO = Cor::hex("efe6cf");
const Cor MUDO = Cor::hex("a9b7a4");
const Cor ERRO = Cor::hex("e8806a");
const Cor SUCESSO = Cor::hex("a6d98a");
const Cor VIDA = Cor::hex("c0473b");
const Cor ENERGIA = Cor::hex("3fa7a0");

// The accents, the cedilla and the tildes make the sample exercise letters beyond plain ASCII in
// each face and weight.
const char* const FRASE = "Você chegou: Radazuzor. Ação, coração, pântano";

// Caixa arredondada: preenchimento, borda, largura, raio, margem (vertical = 0,6 da horizontal).
std::shared_ptr<EstiloCaixaPlana> caixa(const Cor& cor, const Cor& borda = TRANSPARENTE, float largura = 0,
                                        float raio = 8, float margem = 12) {
    // The result is returned non-const so that a caller can still adjust it before handing it to a
    // control or theme, as the "Sem suavizar" sample does.
    auto e = std::make_shared<EstiloCaixaPlana>(cor);
    e->cor_borda = borda;
    e->definir_largura_borda(largura);
    e->definir_raio(raio);
    // A margin of 18 gives 18 at the sides and 10.8 above and below.
    e->definir_margens_conteudo(margem, margem * 0.6f, margem, margem * 0.6f);
    return e;
}

// An explicit path wins, then the IDIDU_RAIZ environment variable, then the current directory.
// getenv returns null for an unset variable, and a std::string must not be built from null, hence
// the test on the last line.
std::string pasta_raiz(const std::string& raiz) {
    if (!raiz.empty()) return raiz;
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? r : ".";
}

// Pairs the two loaded faces and makes a weighted font from either on request. Each call allocates
// a new Fonte over the same shared Face. A face pointer can be null after loading, which is why
// criar_tema_galeria tests it before asking for a font.
struct Fontes {
    std::shared_ptr<Face> gelasio, cinzel;
    std::shared_ptr<const Fonte> texto(int peso) const {
        return std::make_shared<const Fonte>(gelasio, peso);
    }
    std::shared_ptr<const Fonte> titulo(int peso) const {
        return std::make_shared<const Fonte>(cinzel, peso);
    }
};

// Loads the text and title faces, then gives both the same fallback face. Both montar_galeria and
// criar_tema_galeria call this, one for the fonts set directly on widgets and the other for those
// in the theme.
Fontes carregar_fontes(const std::string& raiz) {
    const std::string pasta = pasta_raiz(raiz) + "/assets/fontes/";
    Fontes f;
    f.gelasio = Face::carregar(pasta + "Gelasio.ttf");
    f.cinzel = Face::carregar(pasta + "Cinzel.ttf");
    if (auto reserva = Face::carregar(pasta + "DejaVuSans.ttf")) {
        // Iterating over pointers to the two members lets one body handle both. A face that did
        // not load is skipped, and one that already has fallbacks keeps them.
        for (auto* face : {&f.gelasio, &f.cinzel})
            if (*face && (*face)->reservas().empty()) (*face)->definir_reservas({reserva});
    }
    return f;
}

// The coin, the frame and the map all pass through here, so this is the one place that turns
// repetition off for them. The image is taken by value and moved onward, so callers give up their
// copy.
std::shared_ptr<Textura> textura_de(Imagem img, bool mipmaps = false) {
    auto t = Textura::de_imagem(std::move(img), mipmaps);
    t->repetir = false;
    return t;
}

// Ícone de moeda em SVG (sem <text>).
std::shared_ptr<Textura> icone_moeda() {
    // The drawing fits its 24 unit view box: radius 10 plus half of the 2 unit stroke reaches 11
    // from the centre at 12, leaving 1 unit free on each side.
    const char* svg =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 24 24'>"
        "<circle cx='12' cy='12' r='10' fill='#e8c872' stroke='#8a6a24' stroke-width='2'/>"
        "<path d='M12 6 L15 12 L12 18 L9 12 Z' fill='#8a6a24'/></svg>";
    auto img = rasterizar_svg(svg, 20, 20);
    // If rasterising yields nothing, a plain gold square stands in. It has the same 20 × 20 size
    // because desenho_livre samples the region from 0,0 to 20,20 and would otherwise read the
    // wrong area.
    return textura_de(img ? std::move(*img) : Imagem(20, 20, Pixel{232, 200, 114, 255}));
}

// Moldura de 48 × 48 para as nove fatias: borda dourada com cantos marcados e miolo escuro com trama.
std::shared_ptr<Textura> textura_moldura() {
    // The base fill is slightly translucent, with alpha 235 of 255, so whatever lies behind the
    // panel shows through a little. The loops below overwrite pixels in order: border, corners,
    // then dots.
    Imagem img(48, 48, Pixel{22, 38, 31, 235});
    const Pixel ouro{201, 162, 74, 255}, claro{232, 200, 114, 255};
    // Each pass paints one pixel on all four sides, with 47 - k mirroring k to the far edge. Three
    // values of k give a border 3 pixels thick.
    for (int i = 0; i < 48; ++i)
        for (int k = 0; k < 3; ++k) {
            img.definir_pixel(i, k, ouro);
            img.definir_pixel(i, 47 - k, ouro);
            img.definir_pixel(k, i, ouro);
            img.definir_pixel(47 - k, i, ouro);
        }
    // The condition x + y < 10 cuts each 10 × 10 corner into a triangle, mirrored to the other
    // three corners. It runs after the border so that the lighter gold replaces it there. The
    // triangles stay inside the 12 pixel slices set in coluna_caixas, so stretching the middle
    // does not deform them.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (x + y < 10) {
                img.definir_pixel(x, y, claro);
                img.definir_pixel(47 - x, y, claro);
                img.definir_pixel(x, 47 - y, claro);
                img.definir_pixel(47 - x, 47 - y, claro);
            }
    // Dots fall at 12, 16, up to 32 on both axes, which is 36 dots inside the central 24 × 24
    // area. Since 24 is a multiple of the spacing of 4, a repeated centre continues the pattern
    // without a visible jump.
    for (int y = 12; y < 36; y += 4)
        for (int x = 12; x < 36; x += 4) img.definir_pixel(x, y, Pixel{63, 90, 70, 255});
    return textura_de(std::move(img));
}

// "Mapa" de ruído: verdes e terra por fBm.
std::shared_ptr<Textura> textura_mapa() {
    Ruido r(7, 0.035f, 4);
    Imagem img(160, 100);
    const Cor baixo(0.12f, 0.22f, 0.16f), alto(0.55f, 0.5f, 0.3f);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) {
            // Shifts noise centred on zero to a 0 to 1 blend factor, so -1 gives 0, 0 gives 0.5
            // and 1 gives 1. The clamp on the next line catches samples beyond that span.
            const float v = r.amostra(float(x), float(y)) * 0.5f + 0.5f;
            img.definir_pixel(x, y, Pixel::de_cor(baixo.interpolada(alto, std::clamp(v, 0.0f, 1.0f))));
        }
    // Mipmaps are requested here because the 160 × 100 map is shown much smaller, in slots with
    // minimum sizes such as 60 × 44.
    return textura_de(std::move(img), true);
}

// With an empty variation the label keeps the plain "Rotulo" look. The returned pointer is what
// allows the chained overrides seen in the column functions.
Rotulo* rotulo(Controle* pai, const std::string& nome, const std::string& texto,
               const std::string& variacao = "") {
    auto* r = pai->criar_filho<Rotulo>(nome, texto);
    if (!variacao.empty()) r->definir_variacao_tipo(variacao);
    return r;
}

// Painel com título de seção e uma coluna; devolve a coluna.
CaixaVertical* secao(Controle* pai, const std::string& nome, const std::string& titulo) {
    // The panel holds a single column with the title and separator already in it. Handing back the
    // column, not the panel, means that whatever the caller adds lands below the separator.
    auto* painel = pai->criar_filho<ConteinerPainel>(nome);
    auto* col = painel->criar_filho<CaixaVertical>("Coluna");
    col->definir_separacao(6);
    rotulo(col, "Titulo", titulo, "Subtitulo");
    auto* sep = col->criar_filho<SeparadorH>("Separador");
    sep->definir_cor(DOURADO.com_alfa(0.35f));
    return col;
}

// Gallery buttons do not take focus and start with a minimum height of 34. Both are defaults that
// a caller may replace afterwards, as the list items in coluna_caixas do with the height.
Botao* botao(Controle* pai, const std::string& nome, const std::string& texto,
             const std::string& variacao = "") {
    auto* b = pai->criar_filho<Botao>(nome, texto);
    b->definir_modo_foco(ModoFoco::NENHUM);
    b->definir_tamanho_minimo(Vetor2(0, 34));
    if (!variacao.empty()) b->definir_variacao_tipo(variacao);
    return b;
}

// The bar is limited to its range while the text keeps the raw numbers. With 130 of 100 the bar is
// full and the label still reads "Vida 130/100".
BarraProgresso* barra(Controle* pai, const std::string& nome, const std::string& variacao, int atual,
                      int maxima, const std::string& rotulo_barra) {
    auto* b = pai->criar_filho<BarraProgresso>(nome);
    if (!variacao.empty()) b->definir_variacao_tipo(variacao);
    b->definir_tamanho_minimo(Vetor2(200, 20));
    b->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    // The maximum must be set before the value. A new bar ranges from 0 to 100, so 1234 would be
    // cut to 100 if it came before the maximum of 5000. The floor of 1 keeps the range from being
    // empty when maxima is 0 or less.
    b->definir_maximo(std::max(maxima, 1));
    b->definir_valor(std::clamp(atual, 0, std::max(maxima, 1)));
    auto* t = b->criar_filho<Rotulo>(
        "Texto", rotulo_barra + " " + std::to_string(atual) + "/" + std::to_string(maxima));
    // The label is a child that covers the whole bar, so centring it centres the text over the bar
    // whatever its width. The black outline keeps the text readable over both the filled and the
    // empty part.
    t->definir_predefinicao(Predefinicao::RETANGULO_CHEIO);
    t->definir_alinhamento_h(Alinhamento::CENTRO);
    t->definir_alinhamento_v(Alinhamento::CENTRO);
    t->sobrepor_tamanho_fonte("tamanho_fonte", 13);
    t->sobrepor_constante("tamanho_contorno", 4);
    t->sobrepor_cor("cor_contorno", PRETO);
    return b;
}

void coluna_textos(Controle* col, const Fontes& f) {
    rotulo(col, "TituloGrande", "Galeria", "TituloGrande");
    rotulo(col, "Subtitulo", "Interface dd Ididu · tema e widgets", "Subtitulo");

    auto* fontes = secao(col, "Fontes", "Fontes e pesos");
    // Local record for one font sample. It holds the font by shared pointer, and the label
    // receives that pointer before the array goes out of scope.
    struct Linha {
        const char* nome;
        std::shared_ptr<const Fonte> fonte;
        int tamanho;
    };
    // Each family appears at 400 and 700 with the same size, so any visible difference within a
    // pair comes from the weight alone.
    const Linha linhas[] = {{"Gelasio 400", f.texto(400), 17},
                            {"Gelasio 700", f.texto(700), 17},
                            {"Cinzel 400", f.titulo(400), 17},
                            {"Cinzel 700", f.titulo(700), 17}};
    for (const Linha& l : linhas) {
        rotulo(fontes, std::string("Nome") + l.nome, l.nome, "Mudo")
            ->sobrepor_tamanho_fonte("tamanho_fonte", 12);
        auto* r = rotulo(fontes, std::string("Frase") + l.nome, FRASE);
        // The font is set on the label itself because the theme has no variation for these
        // particular face and weight pairs.
        r->sobrepor_fonte("fonte", l.fonte);
        r->sobrepor_tamanho_fonte("tamanho_fonte", l.tamanho);
        r->definir_quebra(true);
        // The column is 396 wide and the section panel has a margin of 18 on each side, which
        // leaves 360 for the wrapped sentence.
        r->definir_tamanho_minimo(Vetor2(360, 0));
    }

    auto* rotulos = secao(col, "Rotulos", "Rótulos");
    auto* linha1 = rotulos->criar_filho<FluxoHorizontal>("Variacoes");
    // Overrides the spacing for this flow container only; the theme is untouched.
    linha1->sobrepor_constante("separacao_h", 12);
    rotulo(linha1, "Mudo", "Mudo", "Mudo");
    rotulo(linha1, "Valor", "Valor 1.234.567", "Valor");
    rotulo(linha1, "Erro", "Erro", "Erro");
    rotulo(linha1, "Sucesso", "Sucesso", "Sucesso");
    rotulo(rotulos, "Fala", "— Bem-vindo, viajante. A estalagem fica depois do pântano.", "Fala")
        ->definir_quebra(true);
    auto* contorno = rotulo(rotulos, "Contorno", "Contorno preto e sombra", "Titulo");
    // Replaces the 26 that the "Titulo" variation sets in the theme, while its font and colour
    // still apply.
    contorno->sobrepor_tamanho_fonte("tamanho_fonte", 22);
    contorno->sobrepor_constante("tamanho_contorno", 3);
    contorno->sobrepor_cor("cor_contorno", PRETO);
    auto* corte =
        rotulo(rotulos, "Reticencias", "Um texto comprido demais para caber nesta linha estreita do painel");
    // This label shortens its text with an ellipsis, in contrast to the font samples and the
    // speech line above, which wrap.
    corte->definir_reticencias(true);
    corte->definir_tamanho_minimo(Vetor2(0, 0));
    auto* direita = rotulo(rotulos, "Direita", "alinhado à direita", "Mudo");
    direita->definir_alinhamento_h(Alinhamento::FIM);
}

// Shows the interactive widgets in their different states: enabled, disabled, toggled, read-only
// and secret. The coin texture is shared with the free drawing in the third column.
void coluna_controles(Controle* col, const std::shared_ptr<Textura>& moeda) {
    auto* botoes = secao(col, "Botoes", "Botões");
    auto* fluxo = botoes->criar_filho<FluxoHorizontal>("Fluxo");
    fluxo->sobrepor_constante("separacao_h", 8);
    fluxo->sobrepor_constante("separacao_v", 8);
    botao(fluxo, "Normal", "Entrar");
    botao(fluxo, "Principal", "Seguir", "BotaoPrincipal");
    botao(fluxo, "Discreto", "Esqueci a senha", "BotaoDiscreto");
    auto* desab = botao(fluxo, "Desabilitado", "Em breve");
    desab->definir_desabilitado(true);
    desab->definir_dica("Ainda não disponível");
    auto* icone = botao(fluxo, "Icone", "1.250");
    icone->definir_icone(moeda);
    auto* ligado = botao(fluxo, "Alternado", "Taverna");
    ligado->definir_alternavel(true);
    // States are preset through the setter without a signal, so building the gallery does not
    // count as a user pressing the button. The first check box below does the same.
    ligado->definir_pressionado_sem_sinal(true);
    auto* marcas = botoes->criar_filho<CaixaHorizontal>("Marcas");
    marcas->definir_separacao(16);
    auto* m1 = marcas->criar_filho<CaixaMarcar>("Marcada", "Entendi o risco");
    m1->definir_pressionado_sem_sinal(true);
    m1->definir_modo_foco(ModoFoco::NENHUM);
    marcas->criar_filho<CaixaMarcar>("Desmarcada", "Mostrar Discord")->definir_modo_foco(ModoFoco::NENHUM);
    auto* opcoes = botoes->criar_filho<BotaoOpcoes>("Opcoes");
    opcoes->adicionar_item("Qualidade: alta");
    opcoes->adicionar_item("Qualidade: média");
    opcoes->adicionar_item("Qualidade: ultra");
    // The index counts from zero, so 2 is the third item, "Qualidade: ultra". The item has to be
    // added before it can be addressed.
    opcoes->definir_item_desabilitado(2, true);
    opcoes->definir_tamanho_minimo(Vetor2(0, 34));

    auto* campos = secao(col, "Campos", "Campos");
    auto* nome = campos->criar_filho<CampoTexto>("Nome");
    nome->definir_texto("Radazuzor");
    auto* vazio = campos->criar_filho<CampoTexto>("Vazio");
    vazio->definir_placeholder("Enter para falar na Taverna…");
    auto* senha = campos->criar_filho<CampoTexto>("Senha");
    senha->definir_secreto(true);
    senha->definir_texto("coração");
    auto* leitura = campos->criar_filho<CampoTexto>("Leitura");
    leitura->definir_texto("Só leitura nesta conta.");
    leitura->definir_editavel(false);
    auto* linha = campos->criar_filho<CaixaHorizontal>("Numeros");
    linha->definir_separacao(10);
    auto* porte = linha->criar_filho<CaixaNumero>("Porte");
    // The range includes negative numbers, and 3 sits inside it. The prefix and suffix are fixed
    // strings around the number, giving "+3 %".
    porte->definir_minimo(-5);
    porte->definir_maximo(5);
    porte->definir_valor(3);
    porte->definir_prefixo("+");
    porte->definir_sufixo(" %");
    auto* desl = linha->criar_filho<DeslizanteH>("Volume");
    // The slider takes the width that the number box leaves over, and is centred vertically
    // instead of stretched to the row height.
    desl->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    desl->definir_flags_v(TAMANHO_ENCOLHER_CENTRO);
    // 65 is valid as it stands, since an untouched Faixa runs from 0 to 100 in steps of 1.
    desl->definir_valor(65);
    auto* carta = campos->criar_filho<EditorTexto>("Carta");
    carta->definir_texto("Caro amigo,\nnos vemos na estalagem da Bigorna ao anoitecer.");
    carta->definir_tamanho_minimo(Vetor2(0, 62));

    auto* barras = secao(col, "Barras", "Barras");
    // The three bars cover a value above the maximum, a partial one and a large range. For the
    // last, 1234 / 5000 is 0.2468, or 49 pixels of fill at a width of 200.
    barra(barras, "Vida", "", 130, 100, "Vida");
    barra(barras, "Energia", "BarraEnergia", 42, 80, "Energia");
    barra(barras, "Xp", "BarraXp", 1234, 5000, "XP");
}

// Área de desenho livre: linhas suavizadas, arcos, círculos, polígonos, contornos, textura tingida, texto.
void desenho_livre(Controle& c, Desenho2D& d, const std::shared_ptr<Textura>& moeda, const Fonte* fonte) {
    // Coordinates are local to the control, with the origin at its top left corner. Later calls
    // paint over earlier ones, so the background comes first and the text last. Points based on
    // t.y follow the bottom edge, and the rest are fixed.
    const Vetor2 t = c.tamanho();
    d.retangulo(Retangulo(Vetor2(0), t), Cor(0.03f, 0.07f, 0.05f, 0.92f));
    d.retangulo(Retangulo(Vetor2(0.5f), t - Vetor2(1)), DOURADO.com_alfa(0.55f), false, 1.5f);
    const Vetor2 rota[5] = {Vetor2(14, t.y - 16), Vetor2(50, t.y - 50), Vetor2(90, t.y - 30),
                            Vetor2(130, t.y - 70), Vetor2(170, 24)};
    // The same route is drawn twice. The dark line is 6 wide and the yellow one 3.5, which leaves
    // a dark rim of 1.25 on each side.
    d.polilinha(rota, Cor(0, 0, 0, 0.6f), 6);
    d.polilinha(rota, Cor::hex("ffd96a"), 3.5f);
    // The disc and its ring are centred on the last point of the route, so 170,24 must change in
    // all three places together.
    d.circulo(Vetor2(170, 24), 9, Cor(0.06f, 0.1f, 0.08f, 0.95f), 20);
    d.arco(Vetor2(170, 24), 9, 0, TAU, 20, DOURADO.com_alfa(0.9f), 1.5f);
    // Sweeps from 135 to 405 degrees, three quarters of a turn, leaving a quarter open.
    d.arco(Vetor2(60, 30), 18, PI * 0.75f, PI * 2.25f, 24, ENERGIA, 3);
    // A seta do jogador (polígono côncavo) com contorno fechado.
    const Vetor2 p(110, 36), f(0.6f, -0.8f), s(-f.y, f.x);
    // Sets the arrow's size. f has length 1, since 0.36 + 0.64 = 1, and s is f turned by a right
    // angle, so every offset below scales with k. The tip lands at 117.2,26.4.
    const float k = 12;
    // The points follow the outline in order: tip, one tail, notch, other tail. The notch lies 3
    // behind the centre and the tails 7.2 behind, which makes the shape concave. Swapping points
    // would make the edges cross.
    const Vetor2 seta[4] = {p + f * k, p - 0.6f * k * f + 0.7f * k * s, p - 0.25f * k * f,
                            p - 0.6f * k * f - 0.7f * k * s};
    d.poligono(seta, Cor::hex("fff4c8"));
    d.polilinha(seta, Cor(0, 0, 0, 0.85f), 1.2f, true);
    d.retangulo(Retangulo(200, 12, 46, 30), VIDA, false, 2);
    // Enlarges the whole 20 × 20 coin to 34 × 34 and tints it towards green by lowering red and
    // blue.
    d.textura_regiao(moeda, Retangulo(206, 50, 34, 34), Retangulo(0, 0, 20, 20), Cor(0.7f, 1, 0.8f, 1));
    EstiloTexto est;
    est.cor = TEXTO;
    est.contorno = 2;
    est.cor_contorno = PRETO;
    // The text box starts at x = 0 and is t.x - 10 wide, so end alignment finishes the word 10
    // pixels short of the right edge.
    desenhar_texto_alinhado(d, fonte, Vetor2(0, t.y - 8), "Pântano", 14, t.x - 10, Alinhamento::FIM, est);
}

// Fills the widest column: tabs with rich text, box styles, free drawing and images, a scrolling
// list and a still copy of the popups. The tabs go straight into the column, while the other
// groups get a titled section.
void coluna_caixas(Controle* col, const std::shared_ptr<Textura>& moeda, const Fontes& f) {
    auto* abas = col->criar_filho<ConteinerAbas>("Abas");
    auto* taverna = abas->criar_filho<TextoRico>("Taverna");
    taverna->definir_tamanho_minimo(Vetor2(306, 64));
    taverna->definir_rolar_seguindo(true);
    taverna->definir_selecionavel(true);
    // A chat line is assembled from separately coloured runs for time, channel, name and message.
    // nova_linha goes between messages and not after the last one.
    taverna->adicionar_texto("21:04 ", MUDO);
    taverna->adicionar_texto("[Discord] ", Cor::hex("8ea1f2"));
    taverna->adicionar_texto("Ana", Cor::hex("e8c872"));
    taverna->adicionar_texto(": alguém para a caçada? [b]sem marcação[/b]");
    taverna->nova_linha();
    taverna->adicionar_texto("21:05 ", MUDO);
    taverna->adicionar_texto("Radazuzor", Cor::hex("a6d98a"));
    taverna->adicionar_texto(": ");
    taverna->adicionar_texto("mensagem removida pela moderação", MUDO, true);
    taverna->nova_linha();
    taverna->adicionar_texto("21:06 ", MUDO);
    taverna->adicionar_texto("[Dorev] ", Cor::hex("e8c872"));
    taverna->adicionar_texto("Um novo dia começou no reino.");
    auto* sistema = abas->criar_filho<TextoRico>("Sistema");
    sistema->adicionar_texto("Os avisos do jogo aparecem aqui.", MUDO);

    auto* caixas = secao(col, "Caixas", "Estilos de caixa");
    // Three columns and the six samples below make two full rows.
    auto* grade = caixas->criar_filho<Grade>("Grade", 3);
    grade->sobrepor_constante("separacao_h", 8);
    grade->sobrepor_constante("separacao_v", 8);
    // Adds one cell whose panel style is set directly on the control, so the theme's box for
    // "ConteinerPainel" does not apply to it. The name serves both as the node name and as the
    // visible caption. Capturing by reference is fine because the lambda is called only inside
    // this function.
    auto amostra = [&](const std::string& nome, std::shared_ptr<const EstiloCaixa> e) {
        auto* p = grade->criar_filho<ConteinerPainel>(nome);
        p->sobrepor_estilo("painel", std::move(e));
        p->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
        auto* r = rotulo(p, "R", nome, "Mudo");
        r->sobrepor_tamanho_fonte("tamanho_fonte", 12);
        r->definir_alinhamento_h(Alinhamento::CENTRO);
        p->definir_tamanho_minimo(Vetor2(0, 40));
    };
    // The arguments after the colours are border width, corner radius and margin, so this is a 1
    // pixel border with square corners. A margin of 8 gives 4.8 above and below.
    amostra("Reta", caixa(PAINEL_CLARO, DOURADO, 1, 0, 8));
    amostra("Redonda", caixa(PAINEL, DOURADO, 2, 12, 8));
    auto sem_aa = caixa(Cor::hex("3a2a12").com_alfa(0.95f), DOURADO, 1, 12, 8);
    // Smoothing has to be switched off before the call, as amostra receives the style as a pointer
    // to const.
    sem_aa->suavizado = false;
    amostra("Sem suavizar", sem_aa);
    amostra("Só borda", caixa(TRANSPARENTE, DOURADO_CLARO, 2, 6, 8));
    auto nove = std::make_shared<EstiloCaixaTextura>();
    nove->textura = textura_moldura();
    // Slices of 12 on the 48 pixel texture leave a 24 × 24 centre. They must be at least as large
    // as the 10 pixel corner marks.
    nove->definir_fatias(12, 12, 12, 12);
    nove->definir_margens_conteudo(12, 8, 12, 8);
    amostra("Nove fatias", nove);
    // Copies the style object, while both copies share the texture. Changing the modes on *nove
    // would also alter the "Nove fatias" panel, which already holds that object.
    auto ladrilho = std::make_shared<EstiloCaixaTextura>(*nove);
    ladrilho->modo_h = ModoFatia::LADRILHAR_AJUSTE;
    ladrilho->modo_v = ModoFatia::LADRILHAR_AJUSTE;
    amostra("Ladrilhada", ladrilho);
    auto* chips = caixas->criar_filho<FluxoHorizontal>("Chips");
    chips->sobrepor_constante("separacao_h", 6);
    // Each pair gives the node name, the caption and the text colour. The box itself comes from
    // the "Chip" variation, so the three differ only in their lettering.
    for (const auto& [nome, cor] :
         {std::pair{"comum", Cor::hex("b8c2b0")}, std::pair{"elite", Cor::hex("7fb8ff")},
          std::pair{"rara", Cor::hex("ffcf5a")}}) {
        auto* chip = chips->criar_filho<ConteinerPainel>(std::string("Chip_") + nome);
        chip->definir_variacao_tipo("Chip");
        chip->definir_filtro_mouse(FiltroMouse::PASSAR);
        auto* r = rotulo(chip, "R", nome);
        r->sobrepor_tamanho_fonte("tamanho_fonte", 13);
        r->sobrepor_cor("cor_fonte", cor);
    }

    auto* desenho = secao(col, "Desenho", "Desenho 2D e imagens");
    auto* linha = desenho->criar_filho<CaixaHorizontal>("Linha");
    linha->definir_separacao(8);
    auto* livre = linha->criar_filho<Controle>("Livre");
    // The drawing callback uses fixed x positions up to 246, the right edge of its red rectangle,
    // so a width of 250 contains them. Clipping cuts off anything that would spill out of a
    // smaller area.
    livre->definir_tamanho_minimo(Vetor2(250, 88));
    livre->definir_recortar_conteudo(true);
    auto fonte = f.texto(700);
    // The lambda copies both shared pointers, so the texture and font live as long as the callback
    // does. Capturing by reference would leave it pointing at locals of this function. The raw
    // font pointer is used only during the drawing call.
    livre->definir_ao_desenhar(
        [moeda, fonte](Controle& c, Desenho2D& d) { desenho_livre(c, d, moeda, fonte.get()); });
    linha->criar_filho<SeparadorV>("Sep")->definir_cor(DOURADO.com_alfa(0.35f));
    auto* imagens = linha->criar_filho<CaixaVertical>("Imagens");
    imagens->definir_separacao(4);
    auto mapa = textura_mapa();
    auto* centrada = imagens->criar_filho<RetanguloTextura>("Centrada");
    centrada->definir_textura(mapa);
    // The texture's own 160 × 100 no longer dictates the control's size, so the small minimum set
    // below can take effect. The other two images need the same.
    centrada->definir_ignorar_tamanho(true);
    // Fits the whole map inside the control. At 60 × 44 the scale is the smaller of 0.375 and
    // 0.44, giving 60 × 37.5 with empty strips above and below.
    centrada->definir_modo(ModoEsticar::MANTER_ASPECTO_CENTRADO);
    centrada->definir_tamanho_minimo(Vetor2(60, 44));
    auto* coberta = imagens->criar_filho<RetanguloTextura>("Coberta");
    coberta->definir_textura(mapa);
    coberta->definir_ignorar_tamanho(true);
    // Covers the control instead. At 60 × 44 the larger scale, 0.44, gives 70.4 × 44, so the
    // excess width is cropped.
    coberta->definir_modo(ModoEsticar::MANTER_ASPECTO_COBRIR);
    coberta->definir_tamanho_minimo(Vetor2(60, 44));
    auto* redondo = linha->criar_filho<RetanguloTextura>("Redondo");
    redondo->definir_textura(mapa);
    redondo->definir_ignorar_tamanho(true);
    redondo->definir_modo(ModoEsticar::MANTER_ASPECTO_COBRIR);
    // A square minimum, kept from stretching vertically by the flag below, suits the circular mask
    // applied to this image.
    redondo->definir_tamanho_minimo(Vetor2(72, 72));
    redondo->definir_flags_v(TAMANHO_ENCOLHER_CENTRO);
    // This path is given as it stands and does not go through pasta_raiz, unlike the fonts. The
    // name "suavidade" must match the parameter in the shader.
    auto mascara = std::make_shared<MaterialCanvas>("assets/shaders/mascara_circular");
    mascara->definir("suavidade", 0.04f);
    redondo->definir_material(mascara);
    auto* cores = linha->criar_filho<CaixaVertical>("Cores");
    cores->definir_separacao(4);
    for (const Cor& c : {VIDA, ENERGIA, DOURADO, SUCESSO})
        cores->criar_filho<RetanguloCor>("Cor", c)->definir_tamanho_minimo(Vetor2(22, 18));

    auto* rolagem = desenho->criar_filho<ConteinerRolagem>("Rolagem");
    // The minimum height is well below what the six rows need, so the list overflows and has
    // something to scroll.
    rolagem->definir_tamanho_minimo(Vetor2(0, 56));
    auto* itens = rolagem->criar_filho<CaixaVertical>("Itens");
    itens->definir_separacao(2);
    const char* lugares[] = {"Treinamento de guerreiros", "Armas de Brakmar",     "Armaduras de Sirelda",
                             "Tenda da cigana",           "Estalagem da Bigorna", "Jardins"};
    for (const char* l : lugares) {
        auto* item = itens->criar_filho<ConteinerPainel>(l);
        item->definir_variacao_tipo("Linha");
        rotulo(item, "R", l)->sobrepor_tamanho_fonte("tamanho_fonte", 14);
    }
    // Starts the list partly scrolled, once its rows have been added, so the gallery shows it in
    // the middle of its travel.
    rolagem->definir_rolagem(20);

    // Dica e lista suspensa como aparecem sobre a interface (os mesmos controles que a Interface usa).
    auto* extras = secao(col, "Extras", "Dicas, listas e centro");
    auto* linha_extras = extras->criar_filho<CaixaHorizontal>("Linha");
    linha_extras->definir_separacao(10);
    // A temporary button that never joins the tree. It exists only to produce the tooltip control,
    // which then outlives it inside the row.
    Botao modelo("Modelo");
    modelo.definir_dica("Ainda não disponível");
    auto dica = modelo.criar_dica(modelo.dica());
    // The flag must be set before the move on the next line, which leaves the local pointer empty.
    dica->definir_flags_v(TAMANHO_ENCOLHER_INICIO);
    linha_extras->adicionar_filho(std::move(dica));
    // Imitates an open option list with ordinary controls, so it stays visible without anybody
    // opening it.
    auto* lista = linha_extras->criar_filho<ConteinerPainel>("Lista");
    lista->definir_variacao_tipo("PainelPopup");
    lista->definir_flags_v(TAMANHO_ENCOLHER_INICIO);
    auto* itens_lista = lista->criar_filho<CaixaVertical>("Itens");
    itens_lista->definir_separacao(0);
    const char* qualidades[] = {"Qualidade: alta", "Qualidade: média", "Qualidade: ultra"};
    // One row per state: the first pressed, the second normal, the third disabled. The labels
    // match the items of the real option button in coluna_controles.
    for (int i = 0; i < 3; ++i) {
        auto* b = botao(itens_lista, "Item" + std::to_string(i), qualidades[i], "ItemPopup");
        // Cancels the 34 pixel minimum from the botao helper, letting rows shrink to their text
        // and margins.
        b->definir_tamanho_minimo(Vetor2(0, 0));
        b->definir_alinhamento(Alinhamento::INICIO);
        b->definir_alternavel(true);
        b->definir_pressionado_sem_sinal(i == 0);
        b->definir_desabilitado(i == 2);
    }
    auto* centro = linha_extras->criar_filho<ConteinerCentro>("Centro");
    centro->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
    auto* aviso = centro->criar_filho<ConteinerPainel>("Aviso");
    aviso->definir_variacao_tipo("Aviso");
    rotulo(aviso, "R", "Centrado", "Valor");
}

// Raiz da galeria: instala a Interface (se faltar) quando entra na árvore pronta.
class RaizGaleria : public No {
  public:
    RaizGaleria() : No("Galeria") {}

  protected:
    // Does nothing outside a tree or when the tree already has an Interface, so an existing one is
    // not duplicated. Otherwise installation is queued on the tree and does not happen during this
    // call.
    void _pronto() override {
        if (!arvore() || Interface::da_arvore(arvore())) return;
        // The queued call may run after this node is gone. A weak reference then yields null,
        // where a captured this would dangle. The tree is checked again as well, because the node
        // may have been removed in the meantime.
        Fraco<No> eu(this);
        arvore()->chamar_no_fim([eu] {
            if (No* n = eu.obter(); n && n->arvore()) Interface::instalar(*n->arvore());
        });
    }
};

}  // namespace

// Entries are keyed by widget type or variation name and then by item name. Fonts are set only
// when their face has loaded, so a missing font file still gives a theme with its colours, boxes
// and sizes. The caller shares ownership of the result.
std::shared_ptr<Tema> criar_tema_galeria(const std::string& raiz) {
    const Fontes f = carregar_fontes(raiz);
    auto t = std::make_shared<Tema>();
    if (f.gelasio) t->fonte_padrao = f.texto(400);
    t->tamanho_fonte_padrao = 17;
    // Gives one text colour to many types in a single pass. "TextoRico" uses a different key for
    // its default colour, and the comparison goes through std::string because comparing two char
    // pointers would test addresses, not letters.
    for (const char* tipo : {"Rotulo", "Botao", "CampoTexto", "EditorTexto", "CaixaMarcar", "CaixaNumero",
                             "ConteinerAbas", "TextoRico", "DicaRotulo"})
        t->definir_cor(tipo, tipo == std::string("TextoRico") ? "cor_fonte_padrao" : "cor_fonte", TEXTO);
    t->definir_cor("TextoRico", "cor_fonte", TEXTO);
    t->definir_cor("TextoRico", "cor_selecao", DOURADO.com_alfa(0.35f));
    t->definir_tamanho_fonte("TextoRico", "tamanho_fonte_normal", 14);
    t->definir_tamanho_fonte("TextoRico", "tamanho_fonte_italica", 14);
    // The italic slot receives the upright 400 weight, the same one used as the default font, so
    // italic runs do not stand out by their shape.
    if (f.gelasio) t->definir_fonte("TextoRico", "fonte_italica", f.texto(400));
    // Both text editors share the same look. The three states differ in border and keep radius 6
    // and margin 12, so the text does not move when focus arrives.
    for (const char* tipo : {"CampoTexto", "EditorTexto"}) {
        t->definir_cor(tipo, "cor_placeholder", MUDO);
        t->definir_cor(tipo, "cor_cursor", DOURADO_CLARO);
        t->definir_cor(tipo, "cor_selecao", DOURADO.com_alfa(0.35f));
        t->definir_cor(tipo, "cor_fonte_somente_leitura", MUDO);
        t->definir_estilo(tipo, "normal", caixa(Cor::hex("0f1d18"), DOURADO.com_alfa(0.45f), 1, 6, 12));
        t->definir_estilo(tipo, "foco", caixa(Cor::hex("0f1d18"), DOURADO_CLARO, 2, 6, 12));
        t->definir_estilo(tipo, "somente_leitura", caixa(Cor::hex("0f1d18"), MUDO.com_alfa(0.3f), 1, 6, 12));
    }

    t->definir_estilo("ConteinerPainel", "painel",
                      caixa(PAINEL.com_alfa(0.94f), DOURADO.com_alfa(0.55f), 1, 10, 18));
    t->definir_estilo("Painel", "painel", caixa(PAINEL.com_alfa(0.94f), DOURADO.com_alfa(0.55f), 1, 10, 18));
    // The five button states keep radius 7 and margin 14, and only colours and border width
    // change. Hover and focus share one look on purpose of consistency, so edit them as a pair.
    t->definir_estilo("Botao", "normal", caixa(Cor::hex("2b3f2f"), DOURADO, 1, 7, 14));
    t->definir_estilo("Botao", "hover", caixa(Cor::hex("3b5540"), DOURADO_CLARO, 2, 7, 14));
    t->definir_estilo("Botao", "foco", caixa(Cor::hex("3b5540"), DOURADO_CLARO, 2, 7, 14));
    t->definir_estilo("Botao", "pressionado", caixa(Cor::hex("1b2b20"), DOURADO_CLARO, 2, 7, 14));
    t->definir_estilo("Botao", "desabilitado", caixa(Cor::hex("1a241e"), MUDO.com_alfa(0.25f), 1, 7, 14));
    for (const char* n : {"cor_fonte_hover", "cor_fonte_pressionado", "cor_fonte_foco"})
        t->definir_cor("Botao", n, DOURADO_CLARO);
    t->definir_cor("Botao", "cor_fonte_desabilitado", MUDO.com_alfa(0.55f));
    t->definir_cor("CaixaMarcar", "cor_caixa", DOURADO);
    t->definir_cor("CaixaMarcar", "cor_marca", DOURADO_CLARO);
    t->definir_cor("CaixaMarcar", "cor_fonte_desabilitado", MUDO.com_alfa(0.55f));
    t->definir_cor("CaixaNumero", "cor_seta", DOURADO_CLARO);

    // The panel behind the tab pages is invisible and adds just a small margin, so pages appear to
    // sit directly on the column.
    t->definir_estilo("ConteinerAbas", "painel", caixa(TRANSPARENTE, TRANSPARENTE, 0, 0, 4));
    t->definir_estilo("ConteinerAbas", "aba_selecionada", caixa(Cor::hex("2b3f2f"), DOURADO, 1, 6, 14));
    t->definir_estilo("ConteinerAbas", "aba_nao_selecionada",
                      caixa(PAINEL, DOURADO.com_alfa(0.25f), 1, 6, 14));
    t->definir_estilo("ConteinerAbas", "aba_hover", caixa(Cor::hex("2b3f2f"), DOURADO_CLARO, 1, 6, 14));
    t->definir_cor("ConteinerAbas", "cor_fonte_selecionada", DOURADO_CLARO);
    t->definir_cor("ConteinerAbas", "cor_fonte_nao_selecionada", MUDO);
    t->definir_cor("ConteinerAbas", "cor_fonte_hover", TEXTO);

    // Both bar styles use margin 0. BarraProgresso skips a fill narrower than the style's minimum
    // width, so a larger minimum here would hide low values.
    t->definir_estilo("BarraProgresso", "fundo", caixa(Cor::hex("0a120f"), DOURADO.com_alfa(0.25f), 1, 4, 0));
    t->definir_estilo("BarraProgresso", "preenchimento", caixa(VIDA, TRANSPARENTE, 0, 4, 0));
    t->definir_cor("BarraProgresso", "cor_fonte", TEXTO);
    // Only styles and colours are set for the slider. "raio_pegador" and "altura_trilho" are left
    // out, so _raio and _desenhar fall back to 8 and 6.
    t->definir_estilo("DeslizanteH", "trilho", caixa(Cor::hex("0a120f"), DOURADO.com_alfa(0.35f), 1, 3, 0));
    t->definir_estilo("DeslizanteH", "trilho_preenchido",
                      caixa(DOURADO.com_alfa(0.8f), TRANSPARENTE, 0, 3, 0));
    t->definir_cor("DeslizanteH", "cor_pegador", DOURADO_CLARO);
    t->definir_cor("DeslizanteH", "cor_pegador_hover", Cor::hex("fff4c8"));
    // The slider draws the ring around its handle only when this colour has some opacity.
    t->definir_cor("DeslizanteH", "cor_borda_pegador", Cor::hex("8a6a24"));
    t->definir_estilo("ConteinerRolagem", "pegador", caixa(DOURADO.com_alfa(0.45f), TRANSPARENTE, 0, 4, 0));
    t->definir_estilo("ConteinerRolagem", "barra", caixa(Cor(0, 0, 0, 0.3f), TRANSPARENTE, 0, 4, 0));
    t->definir_cor("Separador", "cor", DOURADO.com_alfa(0.35f));
    t->definir_estilo("PainelPopup", "painel", caixa(FUNDO.com_alfa(0.97f), DOURADO, 1, 6, 6));
    // Links the variation to its base type, so items not defined for "PainelPopup" can come from
    // "ConteinerPainel". The same pattern repeats for the names below.
    t->definir_variacao("PainelPopup", "ConteinerPainel");
    t->definir_variacao("ItemPopup", "Botao");
    t->definir_tamanho_fonte("ItemPopup", "tamanho_fonte", 15);
    // Normal and disabled rows have no visible box, but keep the margin of 10 used by the hover
    // and pressed ones, so the text stays aligned as the state changes.
    for (const char* n : {"normal", "desabilitado"})
        t->definir_estilo("ItemPopup", n, caixa(TRANSPARENTE, TRANSPARENTE, 0, 4, 10));
    t->definir_estilo("ItemPopup", "hover", caixa(Cor::hex("3b5540"), TRANSPARENTE, 0, 4, 10));
    t->definir_estilo("ItemPopup", "pressionado",
                      caixa(Cor::hex("2b3f2f"), DOURADO.com_alfa(0.6f), 1, 4, 10));
    t->definir_variacao("DicaPainel", "ConteinerPainel");
    t->definir_estilo("DicaPainel", "painel", caixa(FUNDO.com_alfa(0.95f), DOURADO.com_alfa(0.7f), 1, 6, 10));
    t->definir_variacao("DicaRotulo", "Rotulo");
    t->definir_tamanho_fonte("DicaRotulo", "tamanho_fonte", 14);

    // Variações de tipo.
    t->definir_variacao("PainelHud", "ConteinerPainel");
    t->definir_estilo("PainelHud", "painel",
                      caixa(FUNDO.com_alfa(0.78f), DOURADO.com_alfa(0.35f), 1, 10, 12));
    // Radius 12 with a margin of 8 gives the small pill shape used for the creature ranks in
    // coluna_caixas.
    t->definir_variacao("Chip", "ConteinerPainel");
    t->definir_estilo("Chip", "painel",
                      caixa(PAINEL_CLARO.com_alfa(0.95f), DOURADO.com_alfa(0.45f), 1, 12, 8));
    t->definir_variacao("Aviso", "ConteinerPainel");
    t->definir_estilo("Aviso", "painel", caixa(Cor::hex("3a2a12").com_alfa(0.95f), DOURADO, 1, 8, 14));
    t->definir_variacao("Slot", "ConteinerPainel");
    t->definir_estilo("Slot", "painel",
                      caixa(Cor::hex("0f1d18").com_alfa(0.92f), DOURADO.com_alfa(0.5f), 1, 7, 2));
    // Used for the rows of the scrolling list. The faint border, at 0.18 opacity, separates rows
    // without framing each one strongly.
    t->definir_variacao("Linha", "ConteinerPainel");
    t->definir_estilo("Linha", "painel",
                      caixa(PAINEL_CLARO.com_alfa(0.85f), DOURADO.com_alfa(0.18f), 1, 8, 10));
    t->definir_variacao("BotaoPrincipal", "Botao");
    // Four states get a gold box here. "desabilitado" is left to the base "Botao".
    t->definir_estilo("BotaoPrincipal", "normal", caixa(Cor::hex("8a6a24"), DOURADO_CLARO, 1, 7, 16));
    t->definir_estilo("BotaoPrincipal", "hover", caixa(Cor::hex("a8832f"), DOURADO_CLARO, 2, 7, 16));
    t->definir_estilo("BotaoPrincipal", "foco", caixa(Cor::hex("a8832f"), DOURADO_CLARO, 2, 7, 16));
    t->definir_estilo("BotaoPrincipal", "pressionado", caixa(Cor::hex("6e5420"), DOURADO_CLARO, 2, 7, 16));
    // Dark text suits the gold background. The hover, focus and pressed colours need their own
    // entries too, since "Botao" sets them to light gold, which would be hard to read here.
    t->definir_cor("BotaoPrincipal", "cor_fonte", Cor::hex("1a1406"));
    t->definir_cor("BotaoPrincipal", "cor_fonte_hover", Cor::hex("120d03"));
    t->definir_cor("BotaoPrincipal", "cor_fonte_foco", Cor::hex("120d03"));
    t->definir_cor("BotaoPrincipal", "cor_fonte_pressionado", Cor::hex("120d03"));
    t->definir_variacao("BotaoDiscreto", "Botao");
    // Every state is listed because an omitted one would bring back the box of the base button.
    // Feedback for this variation comes from the text colour.
    for (const char* n : {"normal", "hover", "pressionado", "foco", "desabilitado"})
        t->definir_estilo("BotaoDiscreto", n, caixa(TRANSPARENTE, TRANSPARENTE, 0, 6, 6));
    t->definir_cor("BotaoDiscreto", "cor_fonte", MUDO);
    t->definir_cor("BotaoDiscreto", "cor_fonte_hover", DOURADO_CLARO);
    t->definir_variacao("BarraEnergia", "BarraProgresso");
    // Only the fill changes; the background still comes from "BarraProgresso". "BarraXp" works the
    // same way.
    t->definir_estilo("BarraEnergia", "preenchimento", caixa(ENERGIA, TRANSPARENTE, 0, 4, 0));
    t->definir_variacao("BarraXp", "BarraProgresso");
    t->definir_estilo("BarraXp", "preenchimento", caixa(DOURADO, TRANSPARENTE, 0, 4, 0));
    // Registers a heading variation of "Rotulo". Size and colour are set even when the title face
    // did not load, in which case the label keeps its inherited font.
    auto titulo = [&](const char* v, int peso, int tamanho, const Cor& cor) {
        t->definir_variacao(v, "Rotulo");
        if (f.cinzel) t->definir_fonte(v, "fonte", f.titulo(peso));
        t->definir_tamanho_fonte(v, "tamanho_fonte", tamanho);
        t->definir_cor(v, "cor_fonte", cor);
    };
    titulo("Titulo", 700, 26, DOURADO_CLARO);
    titulo("TituloGrande", 700, 44, DOURADO_CLARO);
    t->definir_cor("TituloGrande", "cor_sombra", Cor(0, 0, 0, 0.65f));
    // With x at 0 and y at 3 the shadow falls straight down.
    t->definir_constante("TituloGrande", "sombra_x", 0);
    t->definir_constante("TituloGrande", "sombra_y", 3);
    // This is the variation that secao gives to each section title.
    titulo("Subtitulo", 500, 18, DOURADO);
    t->definir_variacao("Mudo", "Rotulo");
    t->definir_cor("Mudo", "cor_fonte", MUDO);
    t->definir_tamanho_fonte("Mudo", "tamanho_fonte", 15);
    t->definir_variacao("Fala", "Rotulo");
    if (f.gelasio) t->definir_fonte("Fala", "fonte", f.texto(400));
    t->definir_tamanho_fonte("Fala", "tamanho_fonte", 16);
    t->definir_cor("Fala", "cor_fonte", Cor::hex("dcd2b8"));
    t->definir_variacao("Valor", "Rotulo");
    // Figures use the bold weight of the text face; the size is not set here and is inherited.
    if (f.gelasio) t->definir_fonte("Valor", "fonte", f.texto(700));
    t->definir_cor("Valor", "cor_fonte", DOURADO_CLARO);
    t->definir_variacao("Erro", "Rotulo");
    t->definir_cor("Erro", "cor_fonte", ERRO);
    t->definir_variacao("Sucesso", "Rotulo");
    t->definir_cor("Sucesso", "cor_fonte", SUCESSO);
    return t;
}

// Returns a detached tree that the caller owns and must place in a scene. The same raiz goes to
// the fonts and the theme, so both resolve to the same folder.
std::unique_ptr<No> montar_galeria(const std::string& raiz) {
    const Fontes f = carregar_fontes(raiz);
    auto tema = criar_tema_galeria(raiz);
    auto raiz_no = std::make_unique<RaizGaleria>();
    auto* camada = raiz_no->criar_filho<CamadaCanvas>("Interface", 10);
    // Setting the theme on the layer puts it above the whole interface, so individual controls
    // need only their variation names.
    camada->definir_tema(tema);

    auto* fundo = camada->criar_filho<RetanguloTextura>("Fundo");
    // The gradient is generated at one fixed size and then scaled over the full rectangle, with
    // its own size ignored so that it cannot force the layout.
    fundo->definir_textura(textura_degrade_vertical(Cor::hex("1b2e25"), FUNDO, 256));
    fundo->definir_ignorar_tamanho(true);
    fundo->definir_modo(ModoEsticar::ESCALAR);
    fundo->definir_predefinicao(Predefinicao::RETANGULO_CHEIO);
    // The background covers the whole area, so it must not take mouse events meant for the
    // widgets.
    fundo->definir_filtro_mouse(FiltroMouse::IGNORAR);

    auto* margem = camada->criar_filho<ConteinerMargem>("Margem");
    margem->definir_predefinicao(Predefinicao::RETANGULO_CHEIO);
    margem->definir_margens(14, 10, 14, 10);
    auto* colunas = margem->criar_filho<CaixaHorizontal>("Colunas");
    colunas->definir_separacao(12);
    auto moeda = icone_moeda();
    // Columns expand by default. The first two replace that flag afterwards, and the third keeps
    // it.
    auto nova_coluna = [&](const char* nome) {
        auto* c = colunas->criar_filho<CaixaVertical>(nome);
        c->definir_separacao(8);
        c->definir_flags_h(TAMANHO_EXPANDIR_PREENCHER);
        return c;
    };
    // Larguras fixas das duas primeiras colunas; a terceira fica com o resto.
    auto* textos = nova_coluna("Textos");
    textos->definir_tamanho_minimo(Vetor2(396, 0));
    textos->definir_flags_h(TAMANHO_PREENCHER);
    auto* controles = nova_coluna("Controles");
    controles->definir_tamanho_minimo(Vetor2(356, 0));
    controles->definir_flags_h(TAMANHO_PREENCHER);
    coluna_textos(textos, f);
    coluna_controles(controles, moeda);
    // Receives the remaining width. In a 1280 wide window, two margins of 14, two gaps of 12 and
    // columns of 396 and 356 leave 476.
    coluna_caixas(nova_coluna("Caixas"), moeda, f);
    return raiz_no;
}

}  // namespace motor
