// U: construtores do kit, encaixe da rolagem, limpeza de filhos e formatadores. Ver ui_comum.hpp.
#include "src/ui/ui_comum.hpp"

#include "motor/imagem/carregar.hpp"
#include "motor/imagem/svg.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace ididu {

namespace {

using motor::Vetor2;

constexpr int TAMANHO_TEXTO_CHIP = 13;
constexpr int TAMANHO_TEXTO_BARRA = 13;
constexpr int CONTORNO_TEXTO_BARRA = 4;
constexpr int SEPARACAO_MODAL = 10;
constexpr int SEPARACAO_ROLAGEM = 6;
constexpr int SEPARACAO_RISCO = 6;
// O quadro de risco tira isto da largura para os textos (as margens do painel "Aviso").
constexpr float RECUO_RISCO = 40;
// Two passes: one measures at once, the other a frame later, when the content's minimum size may
// have changed. The task also waits a frame after the last pass before it ends.
constexpr int ENCAIXES = 2;

// Only the .svg branch uses lado, drawing the file as a lado × lado square; other files keep their
// own pixel size. The length test must come first: for a path under four characters, size() - 4
// would wrap round and compare would throw. The suffix match is case-sensitive.
std::optional<motor::Imagem> carregar_icone(const std::string& caminho, int lado) {
    if (caminho.size() >= 4 && caminho.compare(caminho.size() - 4, 4, ".svg") == 0)
        return motor::rasterizar_svg_arquivo(caminho, lado, lado);
    return motor::carregar_imagem(caminho);
}

// Um passe do encaixe por quadro; para quando a área (ou o conteúdo) sumiu ou saiu da árvore.
motor::Tarefa<void> encaixe(motor::Fraco<motor::ConteinerRolagem> area,
                            motor::Fraco<motor::Controle> conteudo, float margem) {
    for (int passe = 0; passe < ENCAIXES; ++passe) {
        // Both nodes are fetched again from the weak references on each pass, because either can
        // be destroyed while the task is suspended. Never keep a or c across the co_await.
        motor::ConteinerRolagem* a = area.obter();
        motor::Controle* c = conteudo.obter();
        if (!a || !a->dentro_da_arvore() || !c) co_return;
        // The meta "maximo" is written by U::rolagem. An area built another way, or one whose meta
        // is not a number, gets the 10000 fallback, which in practice leaves the screen height as
        // the limit.
        const motor::Valor* registrado = a->meta("maximo");
        const float maximo = registrado && registrado->is_number()
                                 ? static_cast<float>(registrado->get<double>())
                                 : U::MAXIMO_SEM_REGISTRO;
        // With maximo 400, a screen 720 high and margem 150, the limit is min(400, 570) = 400:
        // content of 250 gives an area of 250, content of 900 gives 400 and scrolls. On a screen
        // 500 high the limit drops to 350.
        const float limite = std::min(maximo, a->tamanho_tela().y - margem);
        const float altura = std::min(c->tamanho_minimo_combinado().y, limite);
        // Only the height is replaced; the minimum width set by whoever built the area is kept.
        a->definir_tamanho_minimo(Vetor2(a->tamanho_minimo_personalizado().x, altura));
        co_await motor::proximo_quadro();
    }
}

std::string real_como_texto(double v) {
    char buf[64];
    // to_chars with no format writes the shortest text that reads back as the same double,
    // whatever the locale; 64 bytes are more than it can need. 0.1 stays "0.1" and 1e300 gives
    // "1e+300", whose 'e' keeps the suffix below from being added. Infinity and NaN are left
    // without it too.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // Um real sempre mostra que é real ("3.0"), como o texto comum dos números da interface.
    if (std::isfinite(v) && s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

}  // namespace

U::Risco U::Risco::de_valor(const motor::Valor& v) {
    Risco r;
    r.titulo = motor::ler_texto(v, "titulo", r.titulo);
    // Entries are turned into text here, so bloco_risco deals only with strings: a numeric entry 5
    // ends up there as "• 5".
    for (const motor::Valor& linha : motor::ler_lista(v, "linhas")) r.linhas.push_back(texto_comum(linha));
    r.uma_vez = motor::ler_texto(v, "uma_vez");
    r.rotulo = motor::ler_texto(v, "rotulo", r.rotulo);
    return r;
}

std::unique_ptr<motor::Rotulo> U::texto(std::string t, std::string variacao, float largura) {
    auto r = std::make_unique<motor::Rotulo>("Texto", std::move(t));
    if (largura > 0) {
        r->definir_quebra(true);
        r->definir_tamanho_minimo(Vetor2(largura, 0));
    }
    if (!variacao.empty()) r->definir_variacao_tipo(std::move(variacao));
    return r;
}

std::unique_ptr<motor::Botao> U::botao(std::string rotulo, bool principal, float largura) {
    auto b = std::make_unique<motor::Botao>("Botao", std::move(rotulo));
    // Sem foco, as teclas de atalho continuam chegando ao jogo depois de um clique.
    b->definir_modo_foco(motor::ModoFoco::NENHUM);
    if (principal) b->definir_variacao_tipo("BotaoPrincipal");
    b->definir_tamanho_minimo(Vetor2(largura, ALTURA_BOTAO));
    return b;
}

std::unique_ptr<motor::Controle> U::icone(std::string_view chave, float tamanho) {
    const auto caminho = procurar(ICONES, chave);
    if (caminho) {
        // Rounded up so that a fractional size is not drawn too small: 20.5 gives a 21-pixel
        // raster. The floor of 1 keeps a zero or negative tamanho from asking for an empty image.
        const int lado = std::max(1, static_cast<int>(std::ceil(tamanho)));
        if (auto img = carregar_icone(Tema::caminho_recurso(*caminho), lado)) {
            auto textura = motor::Textura::de_imagem(std::move(*img), false);
            textura->repetir = false;
            auto r = std::make_unique<motor::RetanguloTextura>("Icone");
            r->definir_textura(std::move(textura));
            r->definir_ignorar_tamanho(true);
            r->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
            r->definir_tamanho_minimo(Vetor2(tamanho, tamanho));
            r->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
            return r;
        }
    }
    // O ponto dourado no lugar do ícone; quadrado também numa célula mais larga que ele.
    auto ponto = std::make_unique<motor::RetanguloCor>("Icone", Tema::DOURADO.com_alfa(0.8f));
    ponto->definir_tamanho_minimo(Vetor2(0.45f * tamanho, 0.45f * tamanho));
    ponto->definir_flags_h(motor::TAMANHO_ENCOLHER_CENTRO);
    ponto->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    return ponto;
}

std::unique_ptr<motor::BarraProgresso> U::barra(float largura, std::string variacao) {
    auto b = std::make_unique<motor::BarraProgresso>("Barra");
    b->definir_tamanho_minimo(Vetor2(largura, ALTURA_BARRA));
    b->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    if (!variacao.empty()) b->definir_variacao_tipo(std::move(variacao));
    // The name "Texto" is a contract with preencher, which looks the label up by it. Rename it in
    // one place only and the bar still moves but its caption stops changing.
    auto* t = b->criar_filho<motor::Rotulo>("Texto");
    t->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    t->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    t->definir_alinhamento_v(motor::Alinhamento::CENTRO);
    t->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_TEXTO_BARRA);
    t->sobrepor_cor("cor_contorno", motor::PRETO);
    t->sobrepor_constante("tamanho_contorno", CONTORNO_TEXTO_BARRA);
    return b;
}

void U::preencher(motor::BarraProgresso* b, long long atual, long long maxima, std::string_view rotulo) {
    if (!b) return;
    // The floor of 1 keeps the range from collapsing when maxima is 0 or negative, and guarantees
    // the std::clamp below a lower bound no greater than the upper one, which it requires.
    const long long maximo = std::max(maxima, 1LL);
    b->definir_minimo(0);
    b->definir_maximo(static_cast<double>(maximo));
    // The bounds go in before the value, so it is set against the new range. With atual 70 and
    // maxima 60 the bar is full at 60 while the caption still reads 70/60.
    b->definir_valor(static_cast<double>(std::clamp(atual, 0LL, maximo)));
    if (auto* t = b->obter_no_como<motor::Rotulo>("Texto")) {
        char numeros[64];
        // The leading space separates the caption from the numbers: "Vida" with 45 and 60 gives
        // "Vida 45/60". Two 64-bit numbers of up to 20 characters each fit well within the buffer.
        std::snprintf(numeros, sizeof numeros, " %lld/%lld", atual, maxima);
        t->definir_texto(std::string(rotulo) + numeros);
    }
}

std::unique_ptr<motor::ConteinerPainel> U::chip(std::string t, const motor::Cor& cor, std::string dica) {
    auto c = std::make_unique<motor::ConteinerPainel>("Chip");
    c->definir_variacao_tipo("Chip");
    c->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    c->definir_dica(std::move(dica));
    auto* r = c->criar_filho<motor::Rotulo>("Texto", std::move(t));
    r->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_TEXTO_CHIP);
    r->sobrepor_cor("cor_fonte", cor);
    return c;
}

// The three pointers returned do not own anything: the nodes belong to camada and the pointers die
// with them. A null camada gives a Modal with all three null, so callers must test before using
// them.
U::Modal U::modal(motor::CamadaCanvas* camada, float largura, float escurecer) {
    Modal m;
    if (!camada) return m;
    m.raiz = camada->criar_filho<motor::Controle>("Modal");
    m.raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    m.raiz->definir_tema(Tema::criar());
    // Created before the card so that it lies behind it; swapped, the dark sheet would cover the
    // card.
    auto* fundo = m.raiz->criar_filho<motor::RetanguloCor>("Fundo", COR_FUNDO_MODAL.com_alfa(escurecer));
    fundo->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    fundo->definir_filtro_mouse(motor::FiltroMouse::PARAR);
    m.cartao = m.raiz->criar_filho<motor::ConteinerPainel>("Cartao");
    m.cartao->definir_tamanho_minimo(Vetor2(largura, 0));
    m.cartao->definir_predefinicao(motor::Predefinicao::CENTRO);
    m.coluna = m.cartao->criar_filho<motor::CaixaVertical>("Coluna");
    m.coluna->definir_separacao(SEPARACAO_MODAL);
    return m;
}

U::Rolagem U::rolagem(float altura) {
    Rolagem r;
    r.area = std::make_unique<motor::ConteinerRolagem>("Rolagem");
    r.area->definir_tamanho_minimo(Vetor2(0, altura));
    // encaixe overwrites the minimum height, so the original ceiling is kept apart here. Without
    // it, an area once shrunk to short content could not tell how far it may grow again.
    r.area->definir_meta("maximo", altura);
    // A plain pointer into the area, which owns the column; it stays valid after the unique_ptr is
    // moved into a parent, for as long as the area lives.
    r.coluna = r.area->criar_filho<motor::CaixaVertical>("Coluna");
    r.coluna->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    r.coluna->definir_separacao(SEPARACAO_ROLAGEM);
    return r;
}

// Call it after the area has been added to a tree; before that it silently does nothing. A null
// conteudo is let through here and ends the task at its first check.
void U::encaixar(motor::ConteinerRolagem* rolagem, motor::Controle* conteudo, float margem) {
    if (!rolagem || !rolagem->dentro_da_arvore()) return;
    // A área possui a tarefa: liberada, o segundo passe nunca acontece.
    rolagem->iniciar(encaixe(rolagem, conteudo, margem));
}

U::BlocoRisco U::bloco_risco(const Risco& risco, float largura) {
    BlocoRisco b;
    // A largura of 420 leaves 380 for the texts. At 40 or less the result is not positive, and
    // texto then neither wraps nor sets a minimum width.
    const float largura_textos = largura - RECUO_RISCO;
    b.no = std::make_unique<motor::ConteinerPainel>("Risco");
    b.no->definir_variacao_tipo("Aviso");
    auto* coluna = b.no->criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(SEPARACAO_RISCO);
    auto titulo = texto(risco.titulo, "Valor", largura_textos);
    // texto names every label "Texto"; the new names let the parts be told apart in the tree. All
    // the risk lines share the name "Linha".
    titulo->definir_nome("Titulo");
    coluna->adicionar_filho(std::move(titulo));
    for (const std::string& linha : risco.linhas) {
        auto l = texto("• " + linha, "", largura_textos);
        l->definir_nome("Linha");
        coluna->adicionar_filho(std::move(l));
    }
    if (!risco.uma_vez.empty()) {
        auto u = texto(risco.uma_vez, "Mudo", largura_textos);
        u->definir_nome("UmaVez");
        coluna->adicionar_filho(std::move(u));
    }
    // Owned by the column inside b.no, so marcar is usable only while that panel lives.
    b.marcar = coluna->criar_filho<motor::CaixaMarcar>("Marcar", risco.rotulo);
    b.marcar->definir_modo_foco(motor::ModoFoco::NENHUM);
    b.marcar->definir_quebra(true);
    b.marcar->definir_tamanho_minimo(Vetor2(largura_textos, 0));
    return b;
}

void U::limpar(motor::No* no) {
    if (!no) return;
    // The children leave the parent at once, so the caller can add new ones straight away. The
    // shared_ptr lets the deferred lambda hold the move-only list until the end of the frame; with
    // no tree, the last reference goes when this function returns and the nodes are destroyed
    // there.
    auto soltos = std::make_shared<std::vector<std::unique_ptr<motor::No>>>(no->soltar_filhos());
    if (soltos->empty()) return;
    // Na árvore, quem chamou pode estar dentro de um sinal de um dos filhos: a destruição espera o
    // fim do quadro.
    if (motor::Arvore* arvore = no->arvore()) arvore->chamar_no_fim([soltos] { soltos->clear(); });
}

std::string U::texto_comum(const motor::Valor& valor) {
    if (valor.is_null()) return "";
    if (valor.is_string()) return valor.get<std::string>();
    if (valor.is_boolean()) return valor.get<bool>() ? "true" : "false";
    // Unsigned is tested before signed so that values above the int64_t range keep their digits:
    // 18446744073709551615 would come out as -1 through the signed branch.
    if (valor.is_number_unsigned()) return std::to_string(valor.get<std::uint64_t>());
    if (valor.is_number_integer()) return std::to_string(valor.get<std::int64_t>());
    if (valor.is_number_float()) return real_como_texto(valor.get<double>());
    // Lists and objects end up here and are shown as JSON.
    return motor::para_json(valor);
}

std::string U::numero(const motor::Valor& valor) {
    if (valor.is_null()) return "—";
    if (valor.is_number_float()) {
        const double v = valor.get<double>();
        if (std::isfinite(v) && v == std::trunc(v)) {
            // int64_t ends near 9.22e18 and converting a larger double to it is undefined, so the
            // bound sits just below. 3.0 gives "3" here, while 2.5 never gets this far and goes to
            // texto_comum.
            if (std::fabs(v) < 9.2e18) return std::to_string(static_cast<std::int64_t>(v));
            // Whole numbers too large for int64_t are written in full, without exponent: 1e20
            // gives a 1 and twenty zeros. The largest double has 309 digits, which fits in 400.
            char buf[400];
            const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
            return std::string(buf, r.ptr);
        }
    }
    return texto_comum(valor);
}

std::string U::opcional(const motor::Valor& valor, std::string_view padrao) {
    // Only null takes the default; an empty string from the server is a value and stays empty.
    if (valor.is_null()) return std::string(padrao);
    return texto_comum(valor);
}

}  // namespace ididu
