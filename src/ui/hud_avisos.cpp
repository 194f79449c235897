// Hud, avisos: mensagens (aviso na pilha mais linha no chat), avisos rápidos sem repetição, a dica, a
// faixa de pendências, a linha de ocupado, o botão de volta à passarela e o texto de desempenho.
#include "motor/dados/utf8.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/pendencias.hpp"
#include "src/servicos/chat_taverna.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <cstdio>

namespace ididu {

using motor::ler_texto;

namespace {

using motor::Vetor2;

// This and the other widths handed to ancorar as meia_largura (LARGURA_DICA, LARGURA_AVISO,
// LARGURA_VOLTAR) are half widths: 230 gives a stack 460 wide, so its 430 of text leaves 15 on
// each side.
constexpr float LARGURA_PILHA = 230;
// The BAIXO_ values are offsets from the bottom edge, since their controls are anchored at ay = 1;
// negative goes up, so the stack ends 162 above the bottom.
constexpr float BAIXO_PILHA = -162;
constexpr float LARGURA_TEXTO_MENSAGEM = 430;
constexpr float LARGURA_DICA = 190;
constexpr float BAIXO_DICA = -108;
constexpr float LARGURA_TEXTO_DICA = 350;
constexpr float LARGURA_AVISO = 280;
constexpr float LARGURA_TEXTO_AVISO = 380;
constexpr int SEPARACAO_AVISO = 12;
constexpr float LARGURA_VOLTAR = 120;
constexpr float BAIXO_VOLTAR = -150;
constexpr Vetor2 TAMANHO_VOLTAR{240, 40};
constexpr float BAIXO_DESEMPENHO = -122;
constexpr int TAMANHO_OCUPADO = 12;
constexpr int TAMANHO_DESEMPENHO = 13;
constexpr double MEGA = 1048576.0;

// Pins both corners to one anchor point, so the control's size comes from its minimum size, its
// content and the growth direction: away from the right or bottom edge, both ways when ax lies
// between 0 and 1. A meia_largura of zero or more then spreads the sides: ancorar(aviso, 0.5f, 0,
// 0, MARGEM, 280) gives left -280, right 280 and top 12, a centred strip 560 wide that grows
// downwards.
void ancorar(motor::Controle* c, float ax, float ay, float dx, float dy, float meia_largura = -1) {
    c->definir_ancoras(ax, ay, ax, ay);
    c->definir_deslocamentos(dx, dy, dx, dy);
    const motor::Crescer h =
        ax >= 1 ? motor::Crescer::INICIO : (ax > 0 ? motor::Crescer::AMBOS : motor::Crescer::FIM);
    c->definir_crescer(h, ay >= 1 ? motor::Crescer::INICIO : motor::Crescer::FIM);
    if (meia_largura >= 0) {
        c->definir_deslocamento(motor::Lado::ESQUERDA, dx - meia_largura);
        c->definir_deslocamento(motor::Lado::DIREITA, dx + meia_largura);
    }
}

// Text made only of blanks counts as empty, so it never produces an empty panel in the stack.
bool em_branco(const std::string& t) {
    return motor::aparar(t).empty();
}

}  // namespace

// Needs raiz, and painel_mapa with its "Coluna" child, to exist already: both are used here
// without a null check. The panels and labels start hidden and are shown by their own methods;
// only the message stack stays visible, because it is empty until _toast fills it.
void Hud::_montar_avisos() {
    desempenho = raiz->adicionar_filho(U::texto("", "Mudo"));
    desempenho->definir_nome("Desempenho");
    desempenho->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_DESEMPENHO);
    desempenho->definir_alinhamento_h(motor::Alinhamento::FIM);
    desempenho->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    ancorar(desempenho, 1, 1, -MARGEM, BAIXO_DESEMPENHO);
    desempenho->esconder();

    aviso = raiz->criar_filho<motor::ConteinerPainel>("Aviso");
    aviso->definir_variacao_tipo("Aviso");
    // Same 560 as the span set by ancorar below, so short text does not shrink the strip.
    aviso->definir_tamanho_minimo(Vetor2(2 * LARGURA_AVISO, 0));
    ancorar(aviso, 0.5f, 0, 0, MARGEM, LARGURA_AVISO);
    auto* linha = aviso->criar_filho<motor::CaixaHorizontal>("Linha");
    linha->definir_separacao(SEPARACAO_AVISO);
    aviso_texto = linha->adicionar_filho(U::texto("", "", LARGURA_TEXTO_AVISO));
    aviso_texto->definir_nome("Texto");
    aviso_texto->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    aviso_botao = linha->adicionar_filho(U::botao("Abrir o site"));
    aviso_botao->definir_nome("AbrirSite");
    aviso_botao->pressionado.conectar(this, [this] { abrir_no_site(""); });
    aviso->esconder();

    dica = raiz->criar_filho<motor::ConteinerPainel>("Dica");
    dica->definir_variacao_tipo("PainelHud");
    dica->definir_tamanho_minimo(Vetor2(2 * LARGURA_DICA, 0));
    // The tip, the stack and their labels ignore the mouse so that clicks reach what lies beneath
    // them. The pending strip keeps its filter because it holds a button.
    dica->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    ancorar(dica, 0.5f, 1, 0, BAIXO_DICA, LARGURA_DICA);
    dica_texto = dica->adicionar_filho(U::texto("", "", LARGURA_TEXTO_DICA));
    dica_texto->definir_nome("Texto");
    dica_texto->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    dica_texto->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    dica->esconder();

    mensagens = raiz->criar_filho<motor::CaixaVertical>("Mensagens");
    // Children gather at the bottom of the box, which itself grows upwards from its anchor, so the
    // newest message sits lowest and older ones are pushed up.
    mensagens->definir_alinhamento(motor::Alinhamento::FIM);
    mensagens->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    ancorar(mensagens, 0.5f, 1, 0, BAIXO_PILHA, LARGURA_PILHA);

    // A linha de ocupado é a última do painel do mapa.
    auto* coluna = painel_mapa->obter_no_como<motor::CaixaVertical>("Coluna");
    ocupado = coluna->adicionar_filho(U::texto("consultando o servidor…", "Mudo"));
    ocupado->definir_nome("Ocupado");
    ocupado->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_OCUPADO);
    ocupado->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    ocupado->esconder();
}

// Goes to both the chat and the stack, with no repetition filter: the same text sent twice appears
// twice. Use aviso_rapido for notices a held or repeated action may trigger.
void Hud::mensagem(const std::string& texto, bool erro) {
    if (em_branco(texto)) return;
    // Without the chat service the message still reaches the stack.
    if (chat) chat->adicionar_sistema(texto, erro);
    _toast(texto, erro ? Tema::ERRO : Tema::SUCESSO);
}

void Hud::aviso_rapido(const std::string& texto) {
    if (em_branco(texto)) return;
    const double agora = arvore() ? arvore()->tempo() : 0.0;
    // The memory is a single one for all quick notices, and the check comes before _toast so that
    // a repeat neither adds a panel nor pushes an older message out.
    if (Despacho::repetido(_memoria_aviso, texto, agora)) return;
    _toast(texto, Tema::DOURADO_CLARO);
}

// Adds the panel first, then trims the stack, then starts the panel's own countdown. Before the
// stack is built it does nothing.
void Hud::_toast(const std::string& texto, const motor::Cor& cor) {
    if (!mensagens) return;
    auto* painel = mensagens->criar_filho<motor::ConteinerPainel>("Mensagem");
    painel->definir_variacao_tipo("PainelHud");
    painel->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    auto* rotulo = painel->adicionar_filho(U::texto(texto, "", LARGURA_TEXTO_MENSAGEM));
    rotulo->definir_alinhamento_h(motor::Alinhamento::CENTRO);
    rotulo->sobrepor_cor("cor_fonte", cor);
    rotulo->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    // No máximo três: o mais velho (o de cima) sai e é destruído já.
    std::vector<motor::ConteinerPainel*> vivos = mensagens_na_tela();
    // The new panel is already in the list: with three on screen, vivos holds four and the front
    // one goes. The list is a snapshot, so it must be shortened by hand along with the tree, or
    // the loop would go on with a removed panel.
    while (int(vivos.size()) > MAXIMO_MENSAGENS) {
        mensagens->remover_filho(vivos.front());
        vivos.erase(vivos.begin());
    }
    // A interpolação é do próprio painel: morre com ele, e nada corre sobre um controle liberado.
    motor::Interpolacao* t = painel->criar_interpolacao();
    // Without an interpolation the panel has no countdown and stays until newer messages push it
    // out.
    if (!t) return;
    // The steps run one after another: 5 s fully opaque, 0.8 s fading from 1 to 0, then release,
    // about 5.8 s in all.
    t->intervalo(VIDA_MENSAGEM);
    t->propriedade<float>([painel](float a) { painel->definir_modular(motor::Cor(1, 1, 1, a)); }, 1.0f, 0.0f,
                          ESMAECER_MENSAGEM);
    // The release is deferred because this callback runs inside an interpolation owned by the
    // panel; destroying the panel here would destroy the interpolation while it is still running.
    t->chamada([painel] { painel->liberar_depois(); });
}

std::vector<motor::ConteinerPainel*> Hud::mensagens_na_tela() const {
    std::vector<motor::ConteinerPainel*> r;
    if (!mensagens) return r;
    for (motor::No* n : mensagens->filhos()) {
        // A faded panel waiting for its release is still a child, but must not count towards the
        // limit of three, or a live message could be removed in its place.
        if (n->vai_ser_liberado()) continue;
        if (auto* p = dynamic_cast<motor::ConteinerPainel*>(n)) r.push_back(p);
    }
    return r;
}

// Empty text hides the tip. In the arena the text is still replaced, but the panel stays hidden.
void Hud::mostrar_dica(const std::string& texto) {
    if (!dica) return;
    dica_texto->definir_texto(texto);
    dica->definir_visivel(!texto.empty() && !em_arena);
}

// Shows only the first entry of the list, however many there are; an empty list clears the text
// and hides the strip. The arena keeps it hidden too.
void Hud::_pendencias(const Valor& p) {
    const Valor lista = Pendencias::lista(p);
    const std::string texto = lista.empty() ? "" : ler_texto(lista[0], "mensagem");
    aviso_texto->definir_texto(texto);
    aviso->definir_visivel(!lista.empty() && !em_arena);
}

// Turning it on shows nothing by itself: it only notes the tree's time as the start of the wait.
// Turning it off restores -1, which means no wait is running since real times start at 0, and
// hides the line at once.
void Hud::_ocupado(bool sim) {
    if (sim) {
        _inicio_ocupado = arvore() ? arvore()->tempo() : 0.0;
        return;
    }
    _inicio_ocupado = -1;
    if (ocupado) ocupado->esconder();
}

// The button is created on the first call, even when that call passes false, and reused
// afterwards.
void Hud::_preso(bool sim) {
    if (!botao_voltar) {
        auto b = U::botao("Voltar à passarela (V)", true);
        b->definir_nome("VoltarAPassarela");
        b->definir_tamanho_minimo(TAMANHO_VOLTAR);
        b->definir_dica("Leva o personagem ao último ponto seguro da passarela.");
        botao_voltar = raiz->adicionar_filho(std::move(b));
        ancorar(botao_voltar, 0.5f, 1, 0, BAIXO_VOLTAR, LARGURA_VOLTAR);
        botao_voltar->pressionado.conectar(this, [this] {
            // The player is looked up at the moment of the click, not when the button is built, so
            // the click acts on the current player and does nothing if there is none.
            if (JogadorHud* j = jogador()) j->voltar_a_passarela();
        });
    }
    botao_voltar->definir_visivel(sim && !em_arena);
    if (sim) mensagem("Preso? Aperte V ou use \"Voltar à passarela\" para voltar ao último ponto seguro.");
}

void Hud::_desempenho_passo() {
    if (!desempenho) return;
    // The text walks groups and portrait studios, so it is only rebuilt while the label is
    // showing.
    if (desempenho->visivel()) desempenho->definir_texto(texto_desempenho(arvore()));
}

// Works without a published counter service, using default counters, and without a tree, in which
// case it stops after the two counter lines.
std::string Hud::texto_desempenho(const motor::Arvore* arvore) {
    ContadoresQuadro c;
    if (auto* publicado = motor::Servicos::obter<ContadoresQuadro>(ContadoresQuadro::NOME_SERVICO))
        c = *publicado;
    char linha[256];
    // Thousands are cut by integer division, not rounded: 12999 primitives read as 12k.
    std::snprintf(linha, sizeof linha, "%d fps · %llu chamadas de desenho · %lluk triângulos · %llu objetos",
                  int(c.quadros_por_segundo), static_cast<unsigned long long>(c.chamadas),
                  static_cast<unsigned long long>(c.primitivas / 1000),
                  static_cast<unsigned long long>(c.objetos));
    std::string t = linha;
    std::snprintf(linha, sizeof linha, "texturas %d MB · vídeo %d MB", int(double(c.memoria_texturas) / MEGA),
                  int(double(c.memoria_video) / MEGA));
    t += "\n";
    t += linha;
    if (!arvore) return t;
    // Group members of another type are skipped, and an empty text adds no blank line.
    for (motor::No* n : const_cast<motor::Arvore*>(arvore)->nos_no_grupo(LinhaQualidade::GRUPO)) {
        if (auto* q = dynamic_cast<LinhaQualidade*>(n)) {
            const std::string s = q->texto();
            if (!s.empty()) t += "\n" + s;
        }
    }
    // One line per portrait studio; the single resolution value is printed as both width and
    // height.
    for (EstudioRetrato* e : EstudioRetrato::todos(arvore)) {
        const CustoEstudio k = e->custo();
        const std::string ritmo =
            k.pausado ? "pausado" : std::to_string(k.quadros_por_segundo) + " quadros/s";
        std::snprintf(linha, sizeof linha, "retrato vivo %d×%d px · %s · %lld chamadas · %lldk triângulos",
                      k.resolucao, k.resolucao, ritmo.c_str(), static_cast<long long>(k.chamadas),
                      static_cast<long long>(k.triangulos / 1000));
        t += "\n";
        t += linha;
    }
    return t;
}

}  // namespace ididu
