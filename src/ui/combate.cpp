// SobreposicaoCombate: montagem dos widgets, exibição da batalha (cabeçalho, placas, painéis de
// detalhe, chips de estado, barras), a faixa de eventos, o relato completo, a janela livre e o
// posicionamento de cada quadro sobre os lutadores projetados pela câmera da arena.
#include "src/ui/combate.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace ididu {

using motor::Valor;
using motor::Vetor2;

namespace {

// These names are a fallback for states that arrive without a name of their own. The row count is
// part of the type, so adding a row means raising the 10 as well.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> NOMES_ESTADOS = {{
    {"poison", "Veneno"},
    {"bleeding", "Sangramento"},
    {"regeneration", "Regeneração"},
    {"barrier", "Barreira"},
    {"curse", "Maldição"},
    {"stun", "Interrupção"},
    {"weakness", "Enfraquecimento"},
    {"minions", "Lacaios"},
    {"precision", "Precisão"},
    {"focus", "Mira preparada"},
}};
// The match is exact and case-sensitive, and these keys are capitalised, unlike the state keys
// above. A race not listed here is simply left out of the player's title.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> RACAS = {{
    {"Human", "Humano"},
    {"Elf", "Elfo"},
    {"Dwarf", "Anão"},
    {"Troll", "Troll"},
}};

// An empty result means the key was not found, and callers test for it to choose their own
// fallback.
std::string achar(std::string_view chave, const auto& tabela) {
    for (const auto& [k, v] : tabela)
        if (k == chave) return std::string(v);
    return "";
}

motor::Cor cor_categoria(std::string_view c) {
    return U::procurar(U::CORES_CATEGORIA, c).value_or(Tema::MUDO);
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "Anão" takes
// 5 bytes but counts as 4, so accents don't make a name look longer than it is.
size_t caracteres(std::string_view t) {
    size_t n = 0;
    for (unsigned char c : t)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

std::unique_ptr<motor::Rotulo> rotulo(const char* nome, std::string t, int tamanho, float largura = 0) {
    auto r = U::texto(std::move(t), "", largura);
    r->definir_nome(nome);
    // A size of 0 or less keeps whatever font size the theme gives.
    if (tamanho > 0) r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho);
    return r;
}

// Linha {marca, texto} da faixa e do relato.
std::unique_ptr<motor::CaixaHorizontal> linha_evento(const std::string& texto, const std::string& categoria,
                                                     const std::string& marca, float largura_texto,
                                                     bool sempre_marca) {
    auto linha = std::make_unique<motor::CaixaHorizontal>("Linha");
    linha->definir_separacao(8);
    linha->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // The full log asks for the mark column even when it is blank, so its texts line up at the
    // same x. The strip drops an empty mark and gives the space to the text.
    if (sempre_marca || !marca.empty()) {
        auto m = rotulo("Marca", marca, 13);
        m->definir_tamanho_minimo(Vetor2(118, 0));
        m->sobrepor_cor("cor_fonte", cor_categoria(categoria));
        linha->adicionar_filho(std::move(m));
    }
    auto t = rotulo("Texto", texto, 15, largura_texto);
    t->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    linha->adicionar_filho(std::move(t));
    return linha;
}

// Three cases are kept apart: a missing key resets the bar to 0 of 1, a value that isn't an object
// leaves the bar as it was, and an object fills it. The default maximum of 1 avoids a bar with a
// zero range.
void ler_barra(motor::BarraProgresso* b, const Valor& registro, const char* chave, const char* rotulo) {
    auto it = registro.find(chave);
    if (it == registro.end()) {
        U::preencher(b, 0, 1, rotulo);
        return;
    }
    if (!it->is_object()) return;
    U::preencher(b, motor::ler_inteiro(*it, "atual", 0), motor::ler_inteiro(*it, "maxima", 1), rotulo);
}

}  // namespace

SobreposicaoCombate::SobreposicaoCombate() : motor::CamadaCanvas("Combate", ORDEM) {
    // The default clock is the time summed up in _processar, so it advances with the frames and
    // not with the system clock.
    agora = [this] { return _tempo; };
    _montar();
    esconder();
}

// Runs once, from the constructor. The widget tree owns everything created here; the members are
// plain pointers that later methods use to fill in texts and switch visibility.
void SobreposicaoCombate::_montar() {
    _raiz = criar_filho<motor::Controle>("Raiz");
    _raiz->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    _raiz->definir_tema(Tema::criar());
    _raiz->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    _cabecalho = _raiz->criar_filho<motor::ConteinerPainel>("Cabecalho");
    _cabecalho->definir_variacao_tipo("PainelHud");
    _cabecalho->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    _cabecalho->definir_predefinicao(motor::Predefinicao::CENTRO_TOPO);
    // The anchor is the top centre, so half the width goes to each side. Growth is sideways in
    // both directions but only downward, which keeps the top edge 10 px from the screen edge.
    _cabecalho->definir_deslocamentos(-LARGURA_CABECALHO / 2, 10, LARGURA_CABECALHO / 2, 10);
    _cabecalho->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::FIM);
    _texto_cabecalho = _cabecalho->criar_filho<motor::Rotulo>("Texto");
    _texto_cabecalho->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    _texto_cabecalho->sobrepor_fonte("fonte", Tema::fonte_titulo(600));
    _texto_cabecalho->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);

    _montar_lado(_jogador, "jogador", true);
    _montar_lado(_inimigo, "inimigo", false);

    _faixa = _raiz->criar_filho<motor::ConteinerPainel>("FaixaRelato");
    _faixa->definir_variacao_tipo("PainelHud");
    _faixa->definir_filtro_mouse(motor::FiltroMouse::PASSAR);
    _faixa->definir_predefinicao(motor::Predefinicao::CENTRO_BAIXO);
    _faixa->definir_tamanho_minimo(Vetor2(LARGURA_FAIXA, ALTURA_FAIXA));
    // Growing upward keeps the bottom edge fixed just above the reserved bar, however many lines
    // the strip holds.
    _faixa->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::INICIO);
    auto* coluna = _faixa->criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(3);
    _linha_erro = coluna->criar_filho<motor::CaixaHorizontal>("LinhaErro");
    _linha_erro->definir_separacao(8);
    _erro = _linha_erro->adicionar_filho(U::texto("", "Erro", 380));
    _erro->definir_nome("Mensagem");
    _erro->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    _tentar = _linha_erro->adicionar_filho(U::botao("Tentar de novo"));
    _tentar->definir_nome("TentarDeNovo");
    _tentar->pressionado.conectar(this, [this] { repetir.emitir(); });
    _site = _linha_erro->adicionar_filho(U::botao("Abrir o site"));
    _site->definir_nome("AbrirOSite");
    _site->pressionado.conectar(this, [this] { abrir_site.emitir(); });
    _site->esconder();
    // The error row starts hidden as a whole, and the site button inside it is hidden separately,
    // so showing the row doesn't bring that button along.
    _linha_erro->esconder();
    _aviso = coluna->adicionar_filho(U::texto("", "Mudo", 620));
    _aviso->definir_nome("Aviso");
    _aviso->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
    _aviso->esconder();
    _linhas = coluna->criar_filho<motor::CaixaVertical>("Linhas");
    _linhas->definir_separacao(1);
    auto dica = rotulo("Dica", "Tab: relato completo", 12);
    dica->definir_variacao_tipo("Mudo");
    dica->definir_alinhamento_h(motor::Alinhamento::FIM);
    coluna->adicionar_filho(std::move(dica));

    // The log takes the same bottom place as the strip, which is why it starts hidden and
    // alternar_relato swaps the two.
    _relato = _raiz->criar_filho<motor::ConteinerPainel>("RelatoCompleto");
    _relato->definir_predefinicao(motor::Predefinicao::CENTRO_BAIXO);
    _relato->definir_tamanho_minimo(Vetor2(LARGURA_RELATO, 0));
    _relato->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::INICIO);
    auto* col_relato = _relato->criar_filho<motor::CaixaVertical>("Coluna");
    auto* topo = col_relato->criar_filho<motor::CaixaHorizontal>("Topo");
    auto titulo = U::texto("Relato da batalha", "Subtitulo");
    titulo->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    topo->adicionar_filho(std::move(titulo));
    auto* fechar = topo->adicionar_filho(U::botao("Fechar (Tab)"));
    fechar->definir_nome("Fechar");
    fechar->definir_variacao_tipo("BotaoDiscreto");
    fechar->pressionado.conectar(this, [this] { alternar_relato(); });
    _rolagem = col_relato->criar_filho<motor::ConteinerRolagem>("Rolagem");
    // This height is only a starting value; it is recalculated from the screen each time the log
    // is opened.
    _rolagem->definir_tamanho_minimo(Vetor2(0, 380));
    _lista = _rolagem->criar_filho<motor::CaixaVertical>("Lista");
    _lista->definir_separacao(4);
    _lista->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    _relato->esconder();

    _dialogo = _raiz->criar_filho<motor::ConteinerPainel>("DialogoRisco");
    _dialogo->definir_predefinicao(motor::Predefinicao::CENTRO);
    _dialogo->definir_deslocamentos(-LARGURA_RISCO / 2, -170, LARGURA_RISCO / 2, -170);
    _dialogo->definir_crescer(motor::Crescer::AMBOS, motor::Crescer::FIM);
    _coluna_risco = _dialogo->criar_filho<motor::CaixaVertical>("Coluna");
    _coluna_risco->definir_separacao(8);
    _dialogo->esconder();
    // Has to come after the strip and the log exist, since it sets the offsets of both.
    _colocar_baixo();
}

void SobreposicaoCombate::_montar_lado(Lado& l, std::string_view nome, bool jogador) {
    const std::string sufixo(nome);
    // The plate and the detail panel are both children of the root, not of each other, because one
    // follows the fighter and the other stays at a screen edge.
    l.placa = _raiz->criar_filho<motor::ConteinerPainel>("Placa_" + sufixo);
    l.placa->definir_variacao_tipo("PainelHud");
    l.placa->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    l.placa->definir_tamanho_minimo(Vetor2(LARGURA_PLACA, 0));
    auto* col = l.placa->criar_filho<motor::CaixaVertical>("Coluna");
    col->definir_separacao(3);
    auto* linha = col->criar_filho<motor::CaixaHorizontal>("Linha");
    linha->definir_separacao(6);
    // Only the player's side gets a portrait. The other side's pointer is not set here, so code
    // that uses retrato tests it first.
    if (jogador) {
        // Retrato redondo de 40 px; enquanto o estúdio de retratos não está aqui, a inicial do nome.
        auto* r = linha->criar_filho<motor::ConteinerPainel>("Retrato");
        r->definir_variacao_tipo("Chip");
        r->definir_tamanho_minimo(Vetor2(40, 40));
        auto* inicial = r->criar_filho<motor::Rotulo>("Inicial", "?");
        inicial->definir_alinhamento_h(motor::Alinhamento::CENTRO);
        inicial->definir_alinhamento_v(motor::Alinhamento::CENTRO);
        l.retrato = r;
    }
    l.nome = linha->criar_filho<motor::Rotulo>("Nome");
    l.nome->sobrepor_fonte("fonte", Tema::fonte_titulo(700));
    l.nome->sobrepor_cor("cor_fonte", jogador ? Tema::TEXTO : Tema::DOURADO_CLARO);
    l.nome->sobrepor_cor("cor_contorno", motor::Cor(0, 0, 0, 0.9f));
    l.nome->sobrepor_constante("tamanho_contorno", 4);
    l.nome->definir_quebra(true);
    l.nome->definir_tamanho_minimo(Vetor2(jogador ? 150 : 150, 0));
    l.nome->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    l.nivel = linha->adicionar_filho(rotulo("Nivel", "", 13));
    l.nivel->definir_variacao_tipo("Mudo");
    l.nivel->definir_flags_v(motor::TAMANHO_ENCOLHER_INICIO);
    l.vida = col->adicionar_filho(U::barra(LARGURA_PLACA - 24));
    l.vida->definir_nome("Vida");
    l.energia = col->adicionar_filho(U::barra(LARGURA_PLACA - 24, "BarraEnergia"));
    l.energia->definir_nome("Energia");
    for (auto* b : {l.vida, l.energia}) {
        b->definir_tamanho_minimo(Vetor2(LARGURA_PLACA - 24, 17));
        // The bar's caption is looked up by the name "Texto", the same name rotulo_final uses to
        // rewrite it. Renaming that child would silently disable both.
        if (auto* t = b->obter_no_como<motor::Rotulo>("Texto"))
            t->sobrepor_tamanho_fonte("tamanho_fonte", 12);
    }
    // The opponent's energy stays hidden until _mostrar_lado finds a maximum above zero.
    if (!jogador) l.energia->esconder();

    l.detalhe = _raiz->criar_filho<motor::ConteinerPainel>("Detalhes_" + sufixo);
    l.detalhe->definir_variacao_tipo("PainelHud");
    l.detalhe->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    l.detalhe->definir_tamanho_minimo(Vetor2(LARGURA_DETALHE, 0));
    auto* cd = l.detalhe->criar_filho<motor::CaixaVertical>("Coluna");
    cd->definir_separacao(4);
    l.titulo = cd->adicionar_filho(U::texto("", "Subtitulo", 190));
    l.titulo->definir_nome("Titulo");
    l.titulo->sobrepor_tamanho_fonte("tamanho_fonte", 15);
    l.categoria = cd->adicionar_filho(rotulo("Categoria", "", 14));
    // The player's race and level go into the title, so the category line would have nothing to
    // show.
    if (jogador) l.categoria->esconder();
    l.numeros = cd->adicionar_filho(rotulo("Numeros", "", 15));
    l.chips = cd->criar_filho<motor::FluxoHorizontal>("Estados");
    l.chips->sobrepor_constante("separacao_h", 4);
    l.chips->sobrepor_constante("separacao_v", 4);
    l.chips->definir_tamanho_minimo(Vetor2(190, 0));
}

motor::Controle* SobreposicaoCombate::placa(std::string_view lado) const {
    return _lado(lado).placa;
}
motor::Controle* SobreposicaoCombate::detalhe(std::string_view lado) const {
    return _lado(lado).detalhe;
}

// Outside the tree, or without an interface, a 1280x720 screen is assumed so that the layout sums
// still have a usable size to divide by.
Vetor2 SobreposicaoCombate::_tela() const {
    if (!dentro_da_arvore()) return Vetor2(1280, 720);
    const motor::Interface* ui = motor::Interface::da_arvore(arvore());
    return ui ? ui->tamanho_tela() : Vetor2(1280, 720);
}

// Returns the header's bottom edge in screen coordinates. The caller's default applies while there
// is no laid-out header to measure.
float SobreposicaoCombate::_base_cabecalho(float padrao) const {
    if (!dentro_da_arvore() || !_cabecalho) return padrao;
    return _cabecalho->rect_global().posicao.y + _cabecalho->tamanho().y;
}

void SobreposicaoCombate::_colocar_baixo() {
    // Offsets run from the bottom edge, so upward is negative: a reserve of 100 gives -106. Top
    // and bottom get the same value, and the panel's height then comes from its minimum size and
    // content growing upward.
    const float baixo = -(_reserva + 6);
    _faixa->definir_deslocamentos(-LARGURA_FAIXA / 2, baixo, LARGURA_FAIXA / 2, baixo);
    _relato->definir_deslocamentos(-LARGURA_RELATO / 2, baixo, LARGURA_RELATO / 2, baixo);
}

void SobreposicaoCombate::reservar_barra(float altura) {
    // A negative height counts as no bar. The strip and the log move at once, while the plates and
    // detail panels pick up the new reserve at the next posicionar.
    _reserva = std::max(0.0f, altura);
    _colocar_baixo();
}

std::string SobreposicaoCombate::texto_cabecalho(const Valor& b, std::string_view local) {
    std::string lugar = b.contains("lugar") ? motor::ler_texto(b, "lugar") : std::string("Floresta");
    // The local name replaces only the generic "Floresta" or an empty place; a specific place from
    // the battle data wins. With "Floresta", local "Trilha" and round 3 the result is "Trilha ·
    // rodada 3".
    if (!local.empty() && (lugar == "Floresta" || lugar.empty())) lugar = std::string(local);
    const long long rodada = motor::ler_inteiro(b, "rodada", 0);
    char t[64];
    // Round zero or below, which includes a missing round, is described as the opening of the
    // fight.
    if (rodada <= 0) return lugar + " · abertura do combate";
    std::snprintf(t, sizeof t, " · rodada %lld", rodada);
    return lugar + t;
}

int SobreposicaoCombate::tamanho_nome(std::string_view texto) {
    const size_t n = caracteres(texto);
    // The limits are inclusive: 16 characters still get size 19, 17 to 24 get 17, and 25 or more
    // get 15.
    return n <= 16 ? 19 : (n <= 24 ? 17 : 15);
}

// Measures the text already in the label, so call it after definir_texto and again whenever the
// name changes.
void SobreposicaoCombate::ajustar_nome(motor::Rotulo* r) {
    if (r) r->sobrepor_tamanho_fonte("tamanho_fonte", tamanho_nome(r->texto()));
}

motor::Cor SobreposicaoCombate::cor_raridade(std::string_view raridade) {
    // This key is answered before the shared rarity table is consulted. The colour is written as
    // RGBA, with the final ff meaning fully opaque.
    if (raridade == "master") return motor::Cor::de_rgba8(0xe8c872ff);
    return U::procurar(U::CORES_RARIDADE, raridade).value_or(Tema::MUDO);
}

void SobreposicaoCombate::definir_cabecalho(const std::string& texto) {
    _texto_cabecalho->definir_texto(texto);
}

// Writes the whole side from one record, so a partial record shows defaults for whatever it lacks
// instead of keeping the earlier texts. The bars follow the rules of ler_barra.
void SobreposicaoCombate::_mostrar_lado(Lado& l, const Valor& r, bool jogador) {
    std::string nome = motor::ler_texto(r, "nome");
    if (nome.empty()) nome = jogador ? "Você" : "Adversário";
    l.nome->definir_texto(nome);
    ajustar_nome(l.nome);
    char t[96];
    const long long nivel = motor::ler_inteiro(r, "nivel", 1);
    std::snprintf(t, sizeof t, "Nv %lld", nivel);
    l.nivel->definir_texto(t);
    ler_barra(l.vida, r, "vida", "Vida");
    if (jogador) {
        ler_barra(l.energia, r, "energia", "Energia");
        if (l.retrato)
            if (auto* i = l.retrato->obter_no_como<motor::Rotulo>("Inicial"))
                i->definir_texto(nome.substr(0, 1));
    } else {
        const Valor en = r.value("energia", Valor());
        // The default maximum here is 0, not the 1 used by ler_barra, so an energy object without
        // a maximum keeps the bar hidden instead of showing an empty one.
        const bool tem = en.is_object() && motor::ler_inteiro(en, "maxima", 0) > 0;
        l.energia->definir_visivel(tem);
        if (tem) ler_barra(l.energia, r, "energia", "Energia");
    }
    if (jogador) {
        const std::string raca = achar(motor::ler_texto(r, "raca"), RACAS);
        std::snprintf(t, sizeof t, " · Nível %lld", nivel);
        l.titulo->definir_texto("Você" + (raca.empty() ? std::string() : " · " + raca) + t);
    } else {
        l.titulo->definir_texto(nome);
        std::snprintf(t, sizeof t, "Nível %lld", nivel);
        // t is copied into cat at this point; the buffer is used again for the state chips below.
        std::string cat = t;
        if (const std::string c = motor::ler_texto(r, "categoria"); !c.empty()) cat += " · " + c;
        l.categoria->definir_texto(cat);
        std::string rar = motor::ler_texto(r, "raridade");
        l.categoria->sobrepor_cor("cor_fonte", cor_raridade(rar.empty() ? "common" : rar));
    }
    l.numeros->definir_texto("Ataque " + U::numero(r.value("ataque", Valor())) + " · Defesa " +
                             U::numero(r.value("defesa", Valor())));
    // The chips are rebuilt on every call, so states that have ended disappear and repeated calls
    // don't pile up duplicates.
    U::limpar(l.chips);
    for (const Valor& e : motor::ler_lista(r, "estados")) {
        std::string n = motor::ler_texto(e, "nome");
        // The state's own name comes first, then the translated type, then the generic "Estado".
        // Type "poison" with 2 stacks and 3 rounds left becomes "Veneno ×2 · 3 rod.".
        if (n.empty()) n = achar(motor::ler_texto(e, "tipo"), NOMES_ESTADOS);
        if (n.empty()) n = "Estado";
        std::snprintf(t, sizeof t, " ×%lld · %lld rod.",
                      static_cast<long long>(motor::ler_inteiro(e, "acumulos", 1)),
                      static_cast<long long>(motor::ler_inteiro(e, "rodadas", 0)));
        l.chips->adicionar_filho(U::chip(n + t, Tema::TEXTO, motor::ler_texto(e, "detalhe")));
    }
}

// Refreshes the header and both sides in every case. With relato_completo false, the log and the
// strip keep what they hold, so rounds can be added one at a time through adicionar_rodada.
void SobreposicaoCombate::mostrar(const Valor& b, bool relato_completo) {
    batalha = b.is_object() ? b : Valor::object();
    definir_visivel(true);
    definir_cabecalho(texto_cabecalho(batalha, lugar_local));
    _mostrar_lado(_inimigo, motor::ler_dic(batalha, "inimigo"), false);
    _mostrar_lado(_jogador, motor::ler_dic(batalha, "jogador"), true);
    if (relato_completo) {
        const Valor relato = motor::ler_lista(batalha, "relato");
        // Clearing first keeps the same rounds from being listed twice. The rounds are then added
        // without scrolling, and a single scroll is requested at the end.
        ultima_rodada_limpa();
        for (const Valor& r : relato) adicionar_rodada(r, false);
        _rolar_relato();
        _refazer_faixa(relato);
    }
    // A battle without "estado" counts as active; any other value means it is over, and an open
    // risk dialog no longer applies.
    if (motor::ler_texto(batalha, "estado", "ativa") != "ativa") fechar_risco();
    _publicar_menu();
}

void SobreposicaoCombate::animar(std::string_view lado, std::string_view recurso, double valor,
                                 double duracao) {
    // Any side other than "inimigo" is taken as the player, and any resource other than "energia"
    // as life, so a mistyped name moves a real bar instead of failing.
    Lado& l = _lado(lado == "inimigo" ? "inimigo" : "jogador");
    motor::BarraProgresso* b = recurso == "energia" ? l.energia : l.vida;
    // Limited to the bar's current maximum, so a new maximum has to be applied before animating
    // towards a value above the old one.
    const double alvo = std::clamp(valor, 0.0, b->maximo());
    motor::Interpolacao* i = b->criar_interpolacao();
    // When no interpolation can be created, the bar jumps straight to its final value, so the
    // result is right even without the animation.
    if (!i) {
        b->definir_valor(alvo);
        return;
    }
    auto escrever = [b](const double& v) { b->definir_valor(v); };
    // The start is the value now on the bar, so a second hit continues from where the first had
    // got to. The duration has a floor of 0.05, which keeps zero and negative values out.
    i->propriedade(escrever, b->valor(), alvo, std::max(duracao, 0.05));
}

// Rewrites only the caption of the life bar from the state after the action; the bar's own value
// is left to animar. If that state has no life object, the old caption stays.
void SobreposicaoCombate::rotulo_final(std::string_view lado, const Valor& depois) {
    const Valor reg = motor::ler_dic(depois, lado == "inimigo" ? "inimigo" : "jogador");
    auto it = reg.find("vida");
    if (it == reg.end() || !it->is_object()) return;
    Lado& l = _lado(lado == "inimigo" ? "inimigo" : "jogador");
    if (auto* t = l.vida->obter_no_como<motor::Rotulo>("Texto")) {
        char s[64];
        std::snprintf(s, sizeof s, "Vida %lld/%lld",
                      static_cast<long long>(motor::ler_inteiro(*it, "atual", 0)),
                      static_cast<long long>(motor::ler_inteiro(*it, "maxima", 0)));
        t->definir_texto(s);
    }
}

void SobreposicaoCombate::mostrar_texto(const std::string& t, const std::string& categoria,
                                        const std::string& marca) {
    const size_t ini = t.find_first_not_of(" \t\n\r");
    // Texts made only of whitespace, and a lone "…", are dropped so they don't push a useful line
    // out of the strip.
    if (ini == std::string::npos || t == "…") return;
    _faixa_linhas.push_back({t, categoria, marca});
    // The oldest lines leave first, so the strip holds the latest LINHAS_FAIXA entries in the
    // order they arrived.
    while (_faixa_linhas.size() > static_cast<size_t>(LINHAS_FAIXA))
        _faixa_linhas.erase(_faixa_linhas.begin());
    _desenhar_faixa();
}

std::vector<std::string> SobreposicaoCombate::linhas_da_faixa() const {
    std::vector<std::string> v;
    for (const auto& l : _faixa_linhas) v.push_back(l.texto);
    return v;
}

// _faixa_linhas is the source and the widgets are a copy rebuilt from it, so change the vector
// first and then call this.
void SobreposicaoCombate::_desenhar_faixa() {
    U::limpar(_linhas);
    for (const auto& l : _faixa_linhas) {
        auto linha = linha_evento(l.texto, l.categoria, l.rotulo, 490, false);
        // Removes the minimum width so the text can shrink to fit the strip. The result is used
        // without a null check, which relies on linha_evento always adding a child named "Texto".
        linha->obter_no_como<motor::Rotulo>("Texto")->definir_tamanho_minimo(Vetor2(0, 0));
        _linhas->adicionar_filho(std::move(linha));
    }
}

// Flattens the events of all rounds into one sequence and replaces the strip with its tail, so
// earlier lines from mostrar_texto are discarded.
void SobreposicaoCombate::_refazer_faixa(const Valor& relato) {
    std::vector<LinhaFaixa> todas;
    for (const Valor& r : relato)
        for (const Valor& e : motor::ler_lista(r, "eventos")) {
            std::string cat = motor::ler_texto(e, "categoria");
            todas.push_back(
                {motor::ler_texto(e, "texto"), cat.empty() ? "fade" : cat, motor::ler_texto(e, "rotulo")});
        }
    const size_t n = std::min<size_t>(todas.size(), LINHAS_FAIXA);
    // n never exceeds the number of events, so the start iterator stays inside the vector. A short
    // report is taken whole, and an empty one clears the strip.
    _faixa_linhas.assign(todas.end() - static_cast<std::ptrdiff_t>(n), todas.end());
    _desenhar_faixa();
}

void SobreposicaoCombate::adicionar_rodada(const Valor& rodada, bool rolar) {
    std::string titulo = motor::ler_texto(rodada, "titulo");
    // A round without a title is named after its number, for example "Rodada 4".
    if (titulo.empty()) titulo = "Rodada " + std::to_string(motor::ler_inteiro(rodada, "rodada", 0));
    auto t = U::texto(titulo, "Valor");
    t->definir_nome("TituloRodada");
    _lista->adicionar_filho(std::move(t));
    for (const Valor& e : motor::ler_lista(rodada, "eventos")) {
        _lista->adicionar_filho(linha_evento(motor::ler_texto(e, "texto"), motor::ler_texto(e, "categoria"),
                                             motor::ler_texto(e, "rotulo"), 510, true));
        // Counts event lines only; the round titles also sit in the list but are not included.
        ++_eventos_relato;
    }
    if (rolar) _rolar_relato();
}

// Empties the entire log, not just its latest round. The counter is reset with it so that
// eventos_no_relato matches what is listed.
void SobreposicaoCombate::ultima_rodada_limpa() {
    U::limpar(_lista);
    _eventos_relato = 0;
}

int SobreposicaoCombate::eventos_no_relato() const {
    return _eventos_relato;
}

// Um quadro depois, quando a lista já tem o tamanho novo.
void SobreposicaoCombate::_rolar_relato() {
    // _processar lowers this by one per pass and scrolls on reaching zero, so 2 means the second
    // pass from now. Another request before then restarts the count.
    _rolar_em = 2;
}

bool SobreposicaoCombate::relato_aberto() const {
    return _relato->visivel();
}

void SobreposicaoCombate::alternar_relato() {
    const bool abrir = !_relato->visivel();
    _relato->definir_visivel(abrir);
    // The strip is always set to the opposite of the log, since both occupy the bottom centre.
    _faixa->definir_visivel(!abrir);
    if (abrir) {
        // The height follows the free space, within limits: a 720 px screen with a reserve of 100
        // gives 430, while no reserve gives 530, which is cut to 460.
        const float h = std::clamp(_tela().y - _reserva - 190, 220.0f, 460.0f);
        _rolagem->definir_tamanho_minimo(Vetor2(0, h));
        _rolar_relato();
    }
}

// Works out the area between the header, the strip and the two detail panels, then converts it
// from pixels to a range of -1 to 1 on both axes. x and y are the lower-left corner.
JanelaLivre SobreposicaoCombate::janela_livre() const {
    const Vetor2 tela = _tela();
    if (tela.x <= 0 || tela.y <= 0 || !_faixa) return JANELA_PADRAO;
    const float topo = _base_cabecalho(56) + ALTURA_PLACA;
    const float baixo = tela.y - _reserva - 6 - ALTURA_FAIXA - MARGEM;
    const float esq = MARGEM + LARGURA_DETALHE + MARGEM;
    const float dir = tela.x - MARGEM - LARGURA_DETALHE - MARGEM;
    JanelaLivre j;
    // On a 1280 px wide screen, a left edge at 320 gives 320 / 1280 * 2 - 1 = -0.5 and a right
    // edge at 960 gives 0.5, so the width is 1.
    j.x = esq / tela.x * 2 - 1;
    const float x1 = dir / tela.x * 2 - 1;
    const float y_topo = 1 - topo / tela.y * 2;
    // Pixels grow downward but the result grows upward, hence the subtraction from 1: on a 720 px
    // high screen a bottom at 540 gives -0.5 and a top at 180 gives 0.5.
    j.y = 1 - baixo / tela.y * 2;
    j.largura = x1 - j.x;
    j.altura = y_topo - j.y;
    // The full range is 2 units, so 0.3 is 15% of the screen. Anything smaller, including a
    // negative size when the panels overlap, gives the default window.
    if (j.largura < 0.3f || j.altura < 0.3f) return JANELA_PADRAO;
    return j;
}

void SobreposicaoCombate::definir_aparencia(const Valor& nova) {
    _aparencia = nova.is_object() ? nova : Valor::object();
    // Sem o estúdio de retratos, o retrato mostra a inicial do nome da última batalha mostrada.
    const std::string nome = motor::ler_texto(motor::ler_dic(batalha, "jogador"), "nome");
    if (_jogador.retrato)
        if (auto* i = _jogador.retrato->obter_no_como<motor::Rotulo>("Inicial"))
            i->definir_texto(nome.empty() ? "?" : nome.substr(0, 1));
}

void SobreposicaoCombate::_posicionar_lado(Lado& l, std::string_view nome, float x_padrao, float topo,
                                           const Vetor2& tela) {
    const bool camera = _arena && _arena->palco_ativo() && _arena->camera_palco();
    const Vetor2 tp = l.placa->tamanho();
    // The anchor is the point the plate stands on, its bottom centre. This default puts the plate
    // at the top limit when there is no stage camera or the point can't be projected.
    Vetor2 ancora(x_padrao * tela.x, topo + tp.y);
    float meio = tela.y * 0.45f;
    if (camera) {
        const motor::Camera3D* c = _arena->camera_palco();
        const motor::Vetor3 pp = _arena->ponto_placa(nome);
        // A point behind the camera has no meaningful place on screen, so the default anchor is
        // kept for it.
        if (!c->esta_atras(pp)) ancora = c->projetar(pp, tela);
        const motor::Vetor3 pe = _arena->ponto_pes(nome);
        // The detail panel is centred halfway between the fighter's feet and the plate point,
        // roughly at body height.
        meio = (c->projetar(pe, tela).y + c->projetar(pp, tela).y) * 0.5f;
    }
    // When the limits cross on a small screen, the lower one wins. std::clamp must not be called
    // with crossed limits, so it can't replace this.
    auto limitar = [](float v, float a, float b) { return std::max(a, std::min(v, b)); };
    const float x = limitar(ancora.x - tp.x / 2, MARGEM, tela.x - tp.x - MARGEM);
    const float y = limitar(ancora.y - tp.y - 4, topo, tela.y - _reserva - tp.y - 60);
    l.placa->definir_posicao(Vetor2(x, y));
    const float banda_topo = _base_cabecalho(56) + ALTURA_PLACA;
    const float banda_baixo = tela.y - _reserva - 6 - ALTURA_FAIXA - MARGEM;
    const Vetor2 td = l.detalhe->tamanho();
    // A panel taller than the band would put the upper limit above the band's top; the inner max
    // prevents that and the panel then starts at the top.
    const float yd = limitar(meio - td.y / 2, banda_topo, std::max(banda_topo, banda_baixo - td.y));
    const float xd = nome == "inimigo" ? tela.x - LARGURA_DETALHE - MARGEM : MARGEM;
    l.detalhe->definir_posicao(Vetor2(xd, yd));
}

// Repeated on every visible frame, because the camera, the fighters and the size of the plates can
// all change between frames.
void SobreposicaoCombate::posicionar() {
    if (!_raiz) return;
    const Vetor2 tela = _tela();
    const float topo = _base_cabecalho(56) + 4;
    _posicionar_lado(_jogador, "jogador", 0.35f, topo, tela);
    _posicionar_lado(_inimigo, "inimigo", 0.65f, topo, tela);
}

void SobreposicaoCombate::_processar(double delta) {
    // Time advances even while the overlay is hidden, so a notice's deadline still expires.
    _tempo += delta;
    if (_aviso_ate >= 0 && _tempo >= _aviso_ate) {
        _aviso_ate = -1;
        // A negative deadline means no notice is being timed. The notice is hidden only if its
        // text is still the one the deadline was set for, so a newer message is not removed early.
        if (_aviso->texto() == _aviso_mostrado) _aviso->esconder();
    }
    if (_rolar_em > 0 && --_rolar_em == 0) _rolagem->definir_rolagem(_rolagem->rolagem_maxima());
    if (visivel()) posicionar();
}

}  // namespace ididu
