// Quadro: montagem, barras com legenda e número, ajuste do nome, selo, bolsa, efeitos e a reação de
// dor do retrato quando a vida cai.
#include "src/ui/interface/quadro_personagem.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/texto_ui.hpp"
#include "src/ui/interface/moldura_radazuzor.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace ididu {

using motor::ler_dic;
using motor::ler_inteiro;
using motor::ler_texto;

namespace {

using motor::Vetor2;

// Shows a character's portrait, level, name, bars, purse and effects, fed by two independent
// calls. The child nodes are built once, on entering the tree or on the first usable data,
// whichever comes first. atualizar stores the character and refreshes the widgets, while
// identidade stores only the identity block; both go through _nome_e_linha, which merges the two
// stored values, so they may arrive in either order. Bar labels are looked up again by node name,
// so the names given at construction must not change.
constexpr float MARGEM_TABUA = 12;
constexpr int SEPARACAO_COLUNA = 6;
constexpr int SEPARACAO_TOPO = 12;
constexpr int SEPARACAO_DADOS = 4;
constexpr int SEPARACAO_BOLSA = 5;
constexpr int SEPARACAO_EFEITOS = 4;
constexpr float ALTURA_VIDA = 20;
constexpr float ALTURA_ENERGIA = 18;
constexpr float ALTURA_XP = 13;
constexpr float LARGURA_BARRA = 200;
constexpr float RECUO_LEGENDA = 7;
constexpr float ICONE_BOLSA = 18;
constexpr int TAMANHO_BOLSA = 15;
constexpr int TAMANHO_LINHA = 13;
constexpr int TAMANHO_SELO = 14;
constexpr float TOPO_SELO = Quadro::LADO_RETRATO - 6;
constexpr Vetor2 POSICAO_RETRATO{5, 3};
constexpr Vetor2 CENTRO_ARO{48, 46};
constexpr float RAIO_ARO = 43;
constexpr motor::Cor CONTORNO_BARRA{0.05f, 0.04f, 0.03f, 0.9f};
constexpr const char* TRACO = "—";

// Each bar gets two of these labels, both stretched over its whole area with a 7-pixel inset at
// the sides; only the alignment separates the caption at the start from the number at the end.
// Ignoring the mouse leaves hovering to the bar underneath, which the hint on the XP bar relies
// on. When the theme has no font for the weight, the inherited one stays.
motor::Rotulo* rotulo_barra(motor::BarraProgresso* b, const char* nome, std::string texto, bool direita,
                            int peso, int tamanho) {
    auto* r = b->criar_filho<motor::Rotulo>(nome, std::move(texto));
    r->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    r->definir_deslocamentos(RECUO_LEGENDA, 0, -RECUO_LEGENDA, 0);
    r->definir_alinhamento_h(direita ? motor::Alinhamento::FIM : motor::Alinhamento::INICIO);
    r->definir_alinhamento_v(motor::Alinhamento::CENTRO);
    if (auto f = Tema::fonte_texto(peso)) r->sobrepor_fonte("fonte", f);
    r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
    r->sobrepor_cor("cor_fonte", Moldura::MARFIM);
    r->sobrepor_cor("cor_contorno", CONTORNO_BARRA);
    r->sobrepor_constante("tamanho_contorno", 4);
    r->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    return r;
}

motor::BarraProgresso* barra(motor::Controle* pai, const char* legenda, float altura, const char* variacao) {
    auto b = U::barra(LARGURA_BARRA, variacao);
    b->definir_nome(std::string("Barra") + legenda);
    b->definir_tamanho_minimo(Vetor2(LARGURA_BARRA, altura));
    // Any built-in text is removed first, otherwise it would overlap the caption and number added
    // below.
    if (auto* texto = b->obter_no("Texto")) b->remover_filho(texto);
    // The 13-pixel XP bar gets size 12; the life and energy bars, 20 and 18 high, get 13.
    const int tamanho = altura < 16 ? 12 : 13;
    rotulo_barra(b.get(), "Rotulo", legenda, false, 500, tamanho);
    rotulo_barra(b.get(), "Numero", TRACO, true, 700, tamanho);
    // Ownership moves to pai, so the returned pointer is only a reference to a node the parent
    // keeps.
    return pai->adicionar_filho(std::move(b));
}

motor::Rotulo* numero_da_barra(const motor::BarraProgresso* b) {
    return b ? b->obter_no_como<motor::Rotulo>("Numero") : nullptr;
}

// Máximo max(maxima, 1), valor contido; o número mostra os dois como vieram.
void encher(motor::BarraProgresso* b, int64_t atual, int64_t maxima) {
    // The floor of 1 avoids an empty range and keeps the clamp below valid, since its upper bound
    // may not be less than 0. With atual 130 and maxima 100 the bar is full and the text still
    // reads 130 / 100; with maxima 0 the range becomes 0 to 1.
    const int64_t maximo = std::max<int64_t>(maxima, 1);
    b->definir_minimo(0);
    b->definir_maximo(double(maximo));
    b->definir_valor(double(std::clamp<int64_t>(atual, 0, maximo)));
    if (auto* n = numero_da_barra(b)) n->definir_texto(Tema::ouro(atual) + " / " + Tema::ouro(maxima));
}

// Returns only the suffix. Callers use it for counts above zero: 1 gives \"luta\", 2 gives
// \"lutas\".
std::string plural_lutas(int64_t n) {
    return n == 1 ? "" : "s";
}

// Returns the value label alone, since later updates only change its text. The hint is set on both
// the group and the label, and all groups carry the expand flag so they share the row's width.
motor::Rotulo* grupo_bolsa(motor::Controle* bolsa, const char* icone, const char* dica) {
    auto* g = bolsa->criar_filho<motor::CaixaHorizontal>(std::string("Grupo_") + icone);
    g->definir_separacao(SEPARACAO_BOLSA);
    g->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    g->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    g->definir_dica(dica);
    g->adicionar_filho(U::icone(icone, ICONE_BOLSA));
    auto* v = g->adicionar_filho(U::texto(TRACO, "Valor"));
    v->definir_nome("Valor");
    v->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_BOLSA);
    v->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    v->definir_dica(dica);
    return v;
}

}  // namespace

Quadro::Quadro() : motor::ConteinerPainel("QuadroPersonagem") {
    definir_tamanho_minimo(Vetor2(LARGURA, 0));
    definir_filtro_mouse(motor::FiltroMouse::PASSAR);
}

void Quadro::_entrar_arvore() {
    _montar();
}

void Quadro::_montar() {
    if (_montado) return;
    // Raised before any child is created, so a second entry into the tree, or a data call after
    // it, cannot build the children twice.
    _montado = true;
    sobrepor_estilo("painel", Moldura::caixa_tabua(MARGEM_TABUA));
    definir_ao_desenhar([](motor::Controle& c, motor::Desenho2D& d) {
        // Drawn in the control's own coordinates, from its current size, so the fittings follow
        // the panel as its content grows.
        Moldura::desenhar_ferragem(d, motor::Retangulo(Vetor2(0), c.tamanho()));
    });

    auto* coluna = criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(SEPARACAO_COLUNA);
    coluna->definir_filtro_mouse(motor::FiltroMouse::PASSAR);

    auto* topo = coluna->criar_filho<motor::CaixaHorizontal>("Topo");
    topo->definir_separacao(SEPARACAO_TOPO);
    topo->definir_filtro_mouse(motor::FiltroMouse::PASSAR);

    suporte_retrato = topo->criar_filho<motor::Controle>("SuporteRetrato");
    // The portrait starts at x = 5, so the extra 10 leaves 5 pixels on each side. The ring's
    // centre and radius are separate constants, not derived from LADO_RETRATO; a new portrait size
    // means adjusting them together.
    suporte_retrato->definir_tamanho_minimo(Vetor2(LADO_RETRATO + 10, LADO_RETRATO + 14));
    suporte_retrato->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    suporte_retrato->definir_ao_desenhar(
        [](motor::Controle&, motor::Desenho2D& d) { Moldura::desenhar_aro(d, CENTRO_ARO, RAIO_ARO); });
    retrato = suporte_retrato->adicionar_filho(FabricaRetrato::retrato(float(LADO_RETRATO)));
    retrato->definir_posicao(POSICAO_RETRATO);
    retrato->definir_tamanho(Vetor2(float(LADO_RETRATO)));

    auto* selo = suporte_retrato->criar_filho<motor::ConteinerPainel>("SeloNivel");
    auto estilo = Tema::caixa(Moldura::OSSO, Moldura::FERRO, 2, 10, 7);
    estilo->definir_margem_conteudo(motor::Lado::TOPO, 0);
    estilo->definir_margem_conteudo(motor::Lado::BAIXO, 0);
    selo->sobrepor_estilo("painel", estilo);
    selo->definir_dica("Nível");
    nivel = selo->criar_filho<motor::Rotulo>("Nivel", TRACO);
    if (auto f = Tema::fonte_titulo(800)) nivel->sobrepor_fonte("fonte", f);
    nivel->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_SELO);
    nivel->sobrepor_cor("cor_fonte", Moldura::MADEIRA_ESCURA);
    nivel->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    nivel->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // Centrado no suporte, sobre a parte de baixo do aro, a cada mudança de tamanho do selo.
    auto centrar = [this, selo] {
        const float largura = suporte_retrato->tamanho_minimo_combinado().x;
        selo->definir_posicao(Vetor2(std::round((largura - selo->tamanho().x) * 0.5f), TOPO_SELO));
    };
    selo->redimensionado.conectar(selo, centrar);
    // The signal only reports later size changes, so the first position is set by hand.
    centrar();

    auto* dados = topo->criar_filho<motor::CaixaVertical>("Dados");
    dados->definir_separacao(SEPARACAO_DADOS);
    dados->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    dados->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    nome = dados->criar_filho<motor::Rotulo>("Nome", TRACO);
    if (auto f = Tema::fonte_titulo(700)) nome->sobrepor_fonte("fonte", f);
    nome->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_NOME);
    nome->sobrepor_cor("cor_fonte", Moldura::OURO_ANTIGO);
    nome->sobrepor_cor("cor_sombra", motor::PRETO.com_alfa(0.7f));
    nome->sobrepor_constante("sombra_x", 0);
    nome->sobrepor_constante("sombra_y", 1);
    nome->definir_reticencias(true);
    nome->definir_tamanho_minimo(Vetor2(LARGURA_NOME, 0));
    nome->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    // O ajuste roda de novo, adiado, a cada mudança de tamanho do nome.
    nome->redimensionado.conectar(nome, [this] {
        // Several resizes before the deferred call collapse into one fit. Deferring matters
        // because the fit changes the font size, which can itself resize the label. The flag is
        // cleared before _nome_e_linha runs, so a resize caused by that pass can still schedule
        // another. Outside a tree there is no queue, and the next data call does the fit instead.
        if (_ajuste_pendente || !arvore()) return;
        _ajuste_pendente = true;
        arvore()->chamar_no_fim(this, [this] {
            _ajuste_pendente = false;
            _nome_e_linha();
        });
    });
    linha = dados->criar_filho<motor::Rotulo>("Linha");
    linha->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_LINHA);
    linha->sobrepor_cor("cor_fonte", Moldura::MARFIM.com_alfa(0.78f));
    linha->definir_reticencias(true);
    linha->definir_tamanho_minimo(Vetor2(LARGURA_NOME, 0));
    barra_vida = barra(dados, "Vida", ALTURA_VIDA, "");
    barra_energia = barra(dados, "Energia", ALTURA_ENERGIA, "BarraEnergia");

    barra_xp = barra(coluna, "XP", ALTURA_XP, "BarraXp");

    auto* bolsa = coluna->criar_filho<motor::CaixaHorizontal>("Bolsa");
    bolsa->definir_separacao(SEPARACAO_BOLSA);
    bolsa->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    ouro = grupo_bolsa(bolsa, "gold", "Ouro em mãos");
    gemas = grupo_bolsa(bolsa, "gem", "Gemas");
    turnos = grupo_bolsa(bolsa, "turns", "Oportunidades (turnos) de hoje");

    efeitos = coluna->criar_filho<motor::FluxoHorizontal>("Efeitos");
    efeitos->sobrepor_constante("separacao_h", SEPARACAO_EFEITOS);
    efeitos->sobrepor_constante("separacao_v", SEPARACAO_EFEITOS);
    // The 24 is the plank box's side margin of 12, taken twice.
    efeitos->definir_tamanho_minimo(Vetor2(LARGURA - 24, 0));
    efeitos->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    efeitos->esconder();
}

void Quadro::atualizar(const Valor& p) {
    // Empty or non-object data leaves the last shown state untouched, including the remembered
    // life.
    if (!p.is_object() || p.empty()) return;
    _montar();
    // Stored before _nome_e_linha, which reads the name, race and level from this member instead
    // of from a parameter.
    _personagem = p;

    const Valor raca = ler_dic(p, "raca");
    std::string chave_raca = ler_texto(raca, "chave");
    if (chave_raca.empty()) chave_raca = "Human";
    std::string sexo = ler_texto(p, "sexo");
    if (sexo.empty()) sexo = "masculino";
    const Valor aparencia = ler_dic(p, "aparencia");
    // Must come before configurar, which receives the text this call has just put in the name
    // label.
    _nome_e_linha();
    retrato->configurar(chave_raca, sexo, ler_inteiro(p, "id", 0), nome->texto(), aparencia);

    const Valor vida = ler_dic(p, "vida");
    const int64_t atual = ler_inteiro(vida, "atual", 0);
    encher(barra_vida, atual, ler_inteiro(vida, "maxima", 1));
    // A primeira leitura nunca reage; escondido, guarda a vida sem reagir.
    if (_vida_anterior != -1 && atual < _vida_anterior && visivel_na_tela()) {
        if (EstudioRetrato* e = retrato->estudio()) e->reagir("dor");
    }
    // Updated after the comparison and on every pass, hidden or not. Going from 80 to 65 triggers
    // the reaction; a following 70 does not, but becomes the new reference, so 68 after it does.
    _vida_anterior = atual;

    const Valor* energia = motor::membro(p, "energia");
    if (energia && energia->is_object()) {
        encher(barra_energia, ler_inteiro(*energia, "atual", 0), ler_inteiro(*energia, "maxima", 1));
    } else {
        // A missing energy block shows a dash, to tell it apart from a real zero. The old range
        // stays in the bar until encher sets it again.
        barra_energia->definir_valor(0);
        numero_da_barra(barra_energia)->definir_texto(TRACO);
    }

    const Valor* xp = motor::membro(p, "experiencia");
    // Anything but a filled object hides the whole bar, so mostrar is needed in the other branch
    // to bring it back.
    if (!xp || xp->is_null() || (xp->is_object() && xp->empty()) || !xp->is_object()) {
        barra_xp->esconder();
    } else {
        barra_xp->mostrar();
        const int64_t necessario = ler_inteiro(*xp, "necessario", 0);
        const int64_t progresso = ler_inteiro(*xp, "progresso", 0);
        const int64_t maximo = std::max<int64_t>(necessario, 1);
        barra_xp->definir_minimo(0);
        barra_xp->definir_maximo(double(maximo));
        barra_xp->definir_valor(double(std::clamp<int64_t>(progresso, 0, maximo)));
        const std::string total = Tema::ouro(ler_inteiro(*xp, "total", 0));
        std::string numero = total;
        // With necessario 0 there is no next step to measure, so only the total appears. Otherwise
        // progresso 150, necessario 600 and percentual 25 read \"150 / 600 · 25%\". The percentage
        // comes from the data, not from the bar, and shows 0 when absent.
        if (necessario > 0) {
            numero = Tema::ouro(progresso) + " / " + Tema::ouro(necessario) + " · " +
                     std::to_string(ler_inteiro(*xp, "percentual", 0)) + "%";
        }
        numero_da_barra(barra_xp)->definir_texto(numero);
        barra_xp->definir_dica("Experiência total: " + total);
    }

    ouro->definir_texto(Tema::ouro(ler_inteiro(p, "ouro", 0)));
    gemas->definir_texto(Tema::ouro(ler_inteiro(p, "gemas", 0)));
    turnos->definir_texto(Tema::ouro(ler_inteiro(p, "turnos", 0)));
    const Valor* lista = motor::membro(p, "efeitos");
    // A missing list is passed as an empty value, so chips from the previous update are still
    // cleared.
    _efeitos(lista ? *lista : Valor());
}

// Refreshes the name, line and level seal but not the portrait, which gets the new name at the
// next atualizar.
void Quadro::identidade(const Valor& ficha) {
    _montar();
    _identidade = ler_dic(ficha, "identidade");
    _nome_e_linha();
}

void Quadro::_nome_e_linha() {
    if (!_montado) return;
    // The identity's name wins over the character's, and a dash stands in when both are empty. The
    // hint repeats the full name because the label may cut it with an ellipsis.
    std::string exibido = ler_texto(_identidade, "nome_personagem");
    if (exibido.empty()) exibido = ler_texto(_personagem, "nome");
    if (exibido.empty()) exibido = TRACO;
    nome->definir_texto(exibido);
    nome->definir_dica(exibido);
    _ajustar_nome();

    int64_t nv = 0;
    // The character's level wins whenever the key is present, even if it is 0; the identity is
    // only a fallback. At 0 the line still says \"Nível 0\" while the seal shows a dash.
    if (motor::membro(_personagem, "nivel"))
        nv = ler_inteiro(_personagem, "nivel", 0);
    else
        nv = ler_inteiro(_identidade, "nivel", 0);
    std::string t;
    // Skips empty parts, so no stray separator appears: without a title, race \"Anão\" and level 4
    // give \"Anão · Nível 4\".
    auto juntar = [&t](const std::string& parte) {
        if (parte.empty()) return;
        if (!t.empty()) t += " · ";
        t += parte;
    };
    juntar(ler_texto(_identidade, "titulo"));
    juntar(ler_texto(ler_dic(_personagem, "raca"), "nome"));
    juntar("Nível " + std::to_string(nv));
    linha->definir_texto(t);
    linha->definir_dica(t);
    nivel->definir_texto(nv > 0 ? std::to_string(nv) : TRACO);
}

void Quadro::_ajustar_nome() {
    auto fonte = nome->fonte_tema();
    if (!fonte) return;
    // Before the first layout the label may have no width yet, so LARGURA_NOME is the least it is
    // measured against.
    const float limite = std::max(nome->tamanho().x, LARGURA_NOME);
    // Each fit restarts from the full size, so a shorter name grows back after a long one. If the
    // smallest size is still too wide, the label's ellipsis handles the rest.
    int tamanho = TAMANHO_NOME;
    while (tamanho > TAMANHO_NOME_MINIMO &&
           motor::largura_texto(fonte.get(), nome->texto(), tamanho) > limite)
        --tamanho;
    nome->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
}

void Quadro::_efeitos(const Valor& lista) {
    U::limpar(efeitos);
    // Hidden first and shown only once a chip is added, so a list with no usable entries takes up
    // no row. Two remaining fights give a chip such as \"Efeito · 2 lutas\".
    efeitos->esconder();
    if (!lista.is_array()) return;
    for (const Valor& e : lista) {
        if (!e.is_object()) continue;
        std::string texto = ler_texto(e, "nome");
        if (texto.empty()) texto = "Efeito";
        const int64_t lutas = ler_inteiro(e, "lutas", 0);
        if (lutas > 0) texto += " · " + std::to_string(lutas) + " luta" + plural_lutas(lutas);
        efeitos->adicionar_filho(U::chip(std::move(texto), Tema::TEXTO, texto_efeito(e)));
        efeitos->mostrar();
    }
}

std::string Quadro::texto_efeito(const Valor& e) {
    std::string nome_efeito = ler_texto(e, "nome");
    if (nome_efeito.empty()) nome_efeito = "Efeito";
    const std::string texto = ler_texto(e, "texto");
    const std::string tipo = ler_texto(e, "tipo");
    const int64_t lutas = ler_inteiro(e, "lutas", 0);
    std::string duracao;
    // A fight count takes precedence over the duration implied by tipo. For the two blessing types
    // the sentence is left out when the text already mentions \"próxima morte\"; that search is
    // case-sensitive, so rewording the text can bring the extra line back.
    if (lutas > 0) {
        duracao = "Duração: mais " + std::to_string(lutas) + " luta" + plural_lutas(lutas) + ".";
    } else if ((tipo == "bencao_zazudu" || tipo == "bencao_cidade") &&
               texto.find("próxima morte") == std::string::npos) {
        duracao = "Duração: até a próxima morte.";
    } else if (tipo == "bencao_zazudu_pendente") {
        duracao = "Duração: começa ao deixar o Cemitério.";
    }
    std::string r = nome_efeito;
    if (!texto.empty()) r += "\n" + texto;
    if (!duracao.empty()) r += "\n" + duracao;
    return r;
}

// Reads back what the labels display, for example \"Vida 80 / 100\", rather than the bar's clamped
// value. A null bar gives an empty string.
std::string Quadro::texto_barra(const motor::BarraProgresso* b) {
    if (!b) return "";
    const auto* rotulo = b->obter_no_como<motor::Rotulo>("Rotulo");
    const auto* numero = numero_da_barra(b);
    return (rotulo ? rotulo->texto() : "") + " " + (numero ? numero->texto() : "");
}

}  // namespace ididu
