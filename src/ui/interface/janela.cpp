// Janela: moldura, medida e lugar na tela, arrasto pela barra de título e blocos de leiaute.
#include "src/ui/interface/janela.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/tema.hpp"
#include "src/ui/ui_comum.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ididu {

namespace {

using motor::Vetor2;

// Builds a movable window's frame once, hidden, and then governs its size, position and signals.
// _pronto() triggers the build, which ends by letting the derived window fill the body through
// _montar(). abrir() shows the window, cuts its size to the free area, centres it the first time
// and hands over to ao_abrir(). Dragging, mover_para(), opening and screen changes all finish in
// prender(), which pulls the window back inside the screen. The frame pointers stay null until the
// build, so code that can run earlier tests them.
constexpr float OPACIDADE_FUNDO = 0.96f;
constexpr float OPACIDADE_BORDA = 0.7f;
constexpr float LARGURA_BORDA = 2;
constexpr float RAIO_MOLDURA = 10;
constexpr float MARGEM_MOLDURA = 12;
constexpr int SEPARACAO_COLUNA = 8;
constexpr int SEPARACAO_BARRA = 8;
constexpr int SEPARACAO_CORPO = 8;
constexpr float OPACIDADE_SEPARADOR = 0.35f;
constexpr int PESO_TITULO = 700;
constexpr int TAMANHO_TITULO = 19;
constexpr int TAMANHO_TECLA = 13;
constexpr float LARGURA_FECHAR = 34;
constexpr float ALTURA_FECHAR = 30;
constexpr int SEPARACAO_LISTA = 6;
constexpr int SEPARACAO_LINHA = 10;
constexpr float LARGURA_ROTULO_LINHA = 120;
constexpr float LARGURA_VALOR_LINHA = 150;
constexpr float LARGURA_MINIMA_PARAGRAFO = 200;
constexpr float RECUO_PARAGRAFO = 60;
constexpr float LARGURA_BARRA = 200;

bool botao_esquerdo(const motor::EventoBotaoMouse& b) {
    return b.botao == motor::BotaoMouse::ESQUERDO;
}

}  // namespace

// The base class is initialised before the members, so "Janela_" + id still reads the whole id
// before std::move empties it into _id. Nothing is built here: the frame waits for _pronto().
Janela::Janela(std::string id, std::string titulo, std::string tecla_acao, Vetor2 tamanho)
    : motor::ConteinerPainel("Janela_" + id),
      _id(std::move(id)),
      _titulo_texto(std::move(titulo)),
      _tecla_acao(std::move(tecla_acao)),
      _tamanho_preferido(tamanho) {}

Janela::~Janela() = default;

// The flag makes a second call harmless: without it the title bar, the body and the signal
// connections would be created twice.
void Janela::_pronto() {
    if (_montada) return;
    _montada = true;
    _construir();
}

void Janela::_construir() {
    // Hides the window directly instead of through fechar(), so no `fechada` is emitted for a
    // window that was never open.
    esconder();
    // O clique nunca atravessa a janela até o mundo atrás dela.
    definir_filtro_mouse(motor::FiltroMouse::PARAR);
    sobrepor_estilo(
        "painel", Tema::caixa(Tema::FUNDO.com_alfa(OPACIDADE_FUNDO), Tema::DOURADO.com_alfa(OPACIDADE_BORDA),
                              LARGURA_BORDA, RAIO_MOLDURA, MARGEM_MOLDURA));

    auto* coluna = criar_filho<motor::CaixaVertical>("Coluna");
    coluna->definir_separacao(SEPARACAO_COLUNA);
    // A coluna deixa passar: um clique no espaço entre as peças ainda traz a janela para a frente.
    coluna->definir_filtro_mouse(motor::FiltroMouse::PASSAR);

    _barra_titulo = coluna->criar_filho<motor::CaixaHorizontal>("BarraTitulo");
    _barra_titulo->definir_separacao(SEPARACAO_BARRA);
    _barra_titulo->definir_filtro_mouse(motor::FiltroMouse::PARAR);
    _barra_titulo->definir_forma_cursor(motor::FormaCursor::MOVER);
    // The bar stops the mouse itself, so presses on it are handled in _entrada_barra() and not in
    // _entrada_gui(). That is why both of them emit `focada`.
    _barra_titulo->entrada_gui.conectar(this, [this](motor::EventoEntrada& e) { _entrada_barra(e); });

    _rotulo_titulo = _barra_titulo->criar_filho<motor::Rotulo>("Titulo", _titulo_texto);
    if (auto fonte = Tema::fonte_titulo(PESO_TITULO))
        _rotulo_titulo->sobrepor_fonte("fonte", std::move(fonte));
    _rotulo_titulo->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_TITULO);
    _rotulo_titulo->sobrepor_cor("cor_fonte", Tema::DOURADO_CLARO);
    _rotulo_titulo->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    _rotulo_titulo->definir_alinhamento_v(motor::Alinhamento::CENTRO);
    // The title fills most of the bar. Ignoring the mouse lets a press on the text reach the bar
    // underneath and start the drag; the key label does the same.
    _rotulo_titulo->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    _rotulo_tecla = _barra_titulo->criar_filho<motor::Rotulo>("Tecla");
    _rotulo_tecla->definir_variacao_tipo("Mudo");
    _rotulo_tecla->sobrepor_tamanho_fonte("tamanho_fonte", TAMANHO_TECLA);
    _rotulo_tecla->definir_alinhamento_v(motor::Alinhamento::CENTRO);
    _rotulo_tecla->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);

    auto fechar_botao = U::botao("✕");
    fechar_botao->definir_nome("Fechar");
    fechar_botao->definir_dica("Fechar (Esc)");
    fechar_botao->definir_tamanho_minimo(Vetor2(LARGURA_FECHAR, ALTURA_FECHAR));
    // adicionar_filho() takes ownership and returns the plain pointer, so the name, the hint and
    // the size are set before the move and the signal is connected through the member.
    _botao_fechar = _barra_titulo->adicionar_filho(std::move(fechar_botao));
    _botao_fechar->pressionado.conectar(this, [this] { fechar(); });

    auto* separador = coluna->criar_filho<motor::SeparadorH>("Separador");
    separador->definir_cor(Tema::DOURADO.com_alfa(OPACIDADE_SEPARADOR));

    _corpo = coluna->criar_filho<motor::CaixaVertical>("Corpo");
    _corpo->definir_separacao(SEPARACAO_CORPO);
    _corpo->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    _corpo->definir_filtro_mouse(motor::FiltroMouse::PASSAR);

    // A smaller screen could leave the window outside it, so each change clamps the position
    // again. The size is left alone until the next abrir().
    if (auto* ui = interface()) ui->tela_mudou.conectar(this, [this](Vetor2) { prender(); });

    atualizar_tecla();
    // Last on purpose: the derived window puts its content in corpo(), which has to exist by now,
    // as do the other frame pieces.
    _montar();
}

void Janela::_entrada_gui(motor::EventoEntrada& e) {
    // Um clique que nenhum filho consumiu traz a janela para a frente (a roda não é clique).
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e);
        b && b->pressionado && !motor::e_botao_de_roda(b->botao)) {
        focada.emitir();
    }
}

// Starts, follows and ends the drag with the left button; other buttons return without accepting
// the event. Event positions are relative to the bar, so the bar's global position is added before
// they are compared with the window's.
void Janela::_entrada_barra(motor::EventoEntrada& e) {
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e)) {
        if (!botao_esquerdo(*b)) return;
        if (b->pressionado) {
            const Vetor2 mouse = b->posicao + _barra_titulo->posicao_global();
            _arrastando = true;
            // Keeps the distance from the window's corner to the pointer. With the window at (100,
            // 50) and the pointer at (142, 72), _pega is (42, 22); moving the pointer to (152, 72)
            // puts the window at (110, 50).
            _pega = mouse - posicao_global();
            aceitar(e);
            focada.emitir();
        } else {
            _arrastando = false;
            aceitar(e);
        }
        return;
    }
    if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e); m && _arrastando) {
        const Vetor2 mouse = m->posicao + _barra_titulo->posicao_global();
        definir_posicao_global(mouse - _pega);
        // Only the window is clamped and _pega stays as it was, so a window held at the edge
        // starts moving again when the pointer comes back to the point where it was grabbed.
        prender();
        aceitar(e);
    }
}

motor::Retangulo Janela::area_efetiva() const {
    if (area_livre) {
        const motor::Retangulo r = area_livre();
        // Both sides must exceed the minimum: an area of 100 × 600 is refused, since 100 is not
        // greater than 100, and the screen is used instead.
        if (r.tamanho.x > LADO_MINIMO_AREA && r.tamanho.y > LADO_MINIMO_AREA) return r;
    }
    const Vetor2 tela = tamanho_tela();
    // The margin is taken from both sides, hence the factor 2: a 1280 × 720 screen gives a 1272 ×
    // 712 area starting at (4, 4).
    return motor::Retangulo(Vetor2(MARGEM_TELA), tela - Vetor2(2 * MARGEM_TELA));
}

// The order matters: posicionar() and prender() both use the current size, so the size is set
// first. ao_abrir() comes last, when the window is visible, measured and in place. Calling this on
// an open window runs all the steps again except the centring.
void Janela::abrir() {
    atualizar_tecla();
    mostrar();
    const motor::Retangulo area = area_efetiva();
    // A cada abertura (não a cada mudança de tela): o tamanho pedido cortado à área livre.
    const Vetor2 alvo(std::min(_tamanho_preferido.x, area.tamanho.x),
                      std::min(_tamanho_preferido.y, area.tamanho.y));
    definir_tamanho_minimo(alvo);
    definir_tamanho(alvo);
    if (!_posicionada) {
        posicionar();
        _posicionada = true;
    }
    prender();
    focada.emitir();
    ao_abrir();
}

// A window already hidden returns at once, so `fechada` is emitted only when a visible window
// closes. The drag is dropped here because the button release may never reach a hidden bar, and
// the next opening would then follow the pointer.
void Janela::fechar() {
    if (!visivel()) return;
    _arrastando = false;
    esconder();
    fechada.emitir();
}

// Runs at each opening, so a key rebound in the meantime shows up. An action bound to M gives
// "[M]"; a window without an action, or an action without a key, gets an empty text.
void Janela::atualizar_tecla() {
    if (!_rotulo_tecla) return;
    std::string texto;
    if (!_tecla_acao.empty()) {
        const std::string nome = Atalhos::nome_da_acao(_tecla_acao);
        // Sem tecla ligada o nome é "—": a dica fica vazia, não um traço entre colchetes.
        if (!nome.empty() && nome != "—") texto = "[" + nome + "]";
    }
    _rotulo_tecla->definir_texto(std::move(texto));
}

void Janela::posicionar() {
    const motor::Retangulo area = area_efetiva();
    // Half of the space left over goes on each side: in an area 1272 wide starting at 4, a window
    // 560 wide lands at 4 + 356 = 360. Rounding avoids half-pixel positions when the remainder is
    // odd.
    const Vetor2 p = area.posicao + (area.tamanho - tamanho()) * 0.5f;
    definir_posicao(Vetor2(std::round(p.x), std::round(p.y)));
}

void Janela::prender() {
    // Outside the tree the position is left exactly as it was set; abrir() clamps it later.
    if (!dentro_da_arvore()) return;
    const Vetor2 tela = tamanho_tela();
    const Vetor2 limite = tela - tamanho() - Vetor2(MARGEM_TELA);
    const Vetor2 p = posicao();
    // Contra a tela inteira: uma janela maior que ela fica com o canto em (4, 4).
    definir_posicao(Vetor2(std::clamp(p.x, MARGEM_TELA, std::max(MARGEM_TELA, limite.x)),
                           std::clamp(p.y, MARGEM_TELA, std::max(MARGEM_TELA, limite.y))));
}

void Janela::mover_para(const Vetor2& destino) {
    definir_posicao(destino);
    prender();
}

// --- blocos de leiaute ---

motor::CaixaVertical* Janela::rolagem(motor::Controle* pai) {
    // Falls back from the given parent to the body, and to the window itself while the body does
    // not exist. The returned list belongs to the tree, so the caller only borrows it.
    motor::Controle* destino = pai ? pai : _corpo;
    if (!destino) destino = this;
    auto area = std::make_unique<motor::ConteinerRolagem>("Rolagem");
    area->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    area->definir_flags_v(motor::TAMANHO_EXPANDIR_PREENCHER);
    auto* lista = area->criar_filho<motor::CaixaVertical>("Lista");
    lista->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    lista->definir_separacao(SEPARACAO_LISTA);
    destino->adicionar_filho(std::move(area));
    return lista;
}

std::unique_ptr<motor::Rotulo> Janela::titulo_secao(std::string texto) {
    return U::texto(std::move(texto), "Subtitulo");
}

std::unique_ptr<motor::CaixaHorizontal> Janela::linha_valor(std::string rotulo, std::string valor,
                                                            bool destaque) {
    auto linha = std::make_unique<motor::CaixaHorizontal>("Linha");
    linha->definir_separacao(SEPARACAO_LINHA);
    auto r = U::texto(std::move(rotulo), "Mudo", LARGURA_ROTULO_LINHA);
    r->definir_nome("Rotulo");
    r->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    linha->adicionar_filho(std::move(r));
    auto v = U::texto(std::move(valor), destaque ? "Valor" : "", LARGURA_VALOR_LINHA);
    v->definir_nome("Valor");
    v->definir_alinhamento_h(motor::Alinhamento::FIM);
    v->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    linha->adicionar_filho(std::move(v));
    return linha;
}

std::unique_ptr<motor::Rotulo> Janela::paragrafo(std::string texto, std::string variacao) const {
    auto p = U::texto(std::move(texto), std::move(variacao),
                      std::max(LARGURA_MINIMA_PARAGRAFO, _tamanho_preferido.x - RECUO_PARAGRAFO));
    p->definir_nome("Paragrafo");
    p->definir_flags_h(motor::TAMANHO_EXPANDIR_PREENCHER);
    return p;
}

std::unique_ptr<motor::BarraProgresso> Janela::barra_progresso(long long atual, long long maxima,
                                                               std::string_view rotulo,
                                                               std::string variacao) {
    auto b = U::barra(LARGURA_BARRA, std::move(variacao));
    // Fills the bar before the legend is replaced below; in the opposite order this call could
    // overwrite the caller's text.
    U::preencher(b.get(), atual, maxima, rotulo);
    // A legenda é o rótulo como veio: quem chama já escreve os números no formato dele ("Vida 12,5/40").
    if (auto* t = b->obter_no_como<motor::Rotulo>("Texto")) t->definir_texto(std::string(rotulo));
    return b;
}

}  // namespace ididu
