// Controle: leiaute por âncoras, mínimo combinado, desenho em árvore e procura de valores de tema.
#include "motor/ui/controle.hpp"

#include "motor/nucleo/evento_entrada.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// Âncoras de cada predefinição: esquerda, topo, direita, baixo.
std::array<float, 4> ancoras_de(Predefinicao p) {
    // Entries 0 and 2 are the horizontal pair, 1 and 3 the vertical one. Equal values in a pair
    // pin that axis to a single point of the parent, while 0 and 1 stretch it;
    // definir_predefinicao picks its branch from exactly these values.
    switch (p) {
        case Predefinicao::SUPERIOR_ESQUERDO:
            return {0, 0, 0, 0};
        case Predefinicao::SUPERIOR_DIREITO:
            return {1, 0, 1, 0};
        case Predefinicao::INFERIOR_ESQUERDO:
            return {0, 1, 0, 1};
        case Predefinicao::INFERIOR_DIREITO:
            return {1, 1, 1, 1};
        case Predefinicao::CENTRO_ESQUERDA:
            return {0, 0.5f, 0, 0.5f};
        case Predefinicao::CENTRO_TOPO:
            return {0.5f, 0, 0.5f, 0};
        case Predefinicao::CENTRO_DIREITA:
            return {1, 0.5f, 1, 0.5f};
        case Predefinicao::CENTRO_BAIXO:
            return {0.5f, 1, 0.5f, 1};
        case Predefinicao::CENTRO:
            return {0.5f, 0.5f, 0.5f, 0.5f};
        case Predefinicao::ESQUERDA_LARGA:
            return {0, 0, 0, 1};
        case Predefinicao::TOPO_LARGO:
            return {0, 0, 1, 0};
        case Predefinicao::DIREITA_LARGA:
            return {1, 0, 1, 1};
        case Predefinicao::BAIXO_LARGO:
            return {0, 1, 1, 1};
        case Predefinicao::VCENTRO_LARGO:
            return {0, 0.5f, 1, 0.5f};
        case Predefinicao::HCENTRO_LARGO:
            return {0.5f, 0, 0.5f, 1};
        case Predefinicao::RETANGULO_CHEIO:
            return {0, 0, 1, 1};
    }
    // Reached only by a value outside the enum, which then behaves like the top left corner.
    return {0, 0, 0, 0};
}

}  // namespace

// O que o desenho próprio de um controle leva do estado do desenho: se nada disto mudou e ninguém pediu
// redesenho, os trechos gravados valem como estão.
struct Controle::CacheDesenho {
    // Two separate recordings, because the children are drawn between them and keep their own
    // caches.
    Desenho2D::Trecho proprio, por_cima;
    Vetor2 deslocamento{0}, tamanho{0};
    Retangulo recorte;
    bool recorte_vazio = false;
    Cor modulacao = BRANCO;
    uint64_t epoca = 0;
    // Only compared, never dereferenced, and it does not keep the material alive. Replacing the
    // material goes through definir_material, which forces a new recording even if the address
    // were the same.
    const MaterialCanvas* shader = nullptr;
    bool valido = false;

    // The whole state must match exactly. An ancestor that moves or changes its modulation alters
    // what d reports here, so the descendants record again without having been flagged themselves.
    bool combina(const Desenho2D& d, const Vetor2& tam, const MaterialCanvas* sh) const {
        return valido && deslocamento == d.deslocamento() && tamanho == tam && recorte == d.recorte() &&
               recorte_vazio == d.tudo_recortado() && modulacao == d.modulacao() && epoca == d.epoca() &&
               shader == sh;
    }
    // Must run with the same offset, clip and modulation pushed as when combina is called, or the
    // key would not match on the next frame.
    void guardar_chave(const Desenho2D& d, const Vetor2& tam, const MaterialCanvas* sh) {
        deslocamento = d.deslocamento(), tamanho = tam, recorte = d.recorte();
        recorte_vazio = d.tudo_recortado(), modulacao = d.modulacao(), epoca = d.epoca(), shader = sh;
        valido = true;
    }
};

Controle::Controle(std::string nome) : No(std::move(nome)) {
    adicionar_ao_grupo(GRUPO_CONTROLES);
    // Pelos sinais do nó, e não pelos ganchos, para que uma subclasse que sobrepõe os ganchos sem
    // chamar a base não desligue o leiaute.
    auto sujar = [this] {
        // The control clears its own flags directly and calls atualizar_tamanho_minimo only on the
        // parent, so tamanho_minimo_mudou is emitted by the parent and not by this control. The
        // parent needs it because its minimum may depend on which children are present and
        // visible.
        _memo_valido = false;
        _redesenho = true;
        if (Interface* i = interface()) i->marcar_leiaute();
        if (Controle* p = pai_controle()) p->atualizar_tamanho_minimo();
    };
    entrou_na_arvore.conectar(sujar);
    saindo_da_arvore.conectar(sujar);
    visibilidade_mudou.conectar(sujar);
}

// Defined here because unique_ptr needs the complete CacheDesenho to destroy it, and the header
// only declares that type.
Controle::~Controle() = default;

// ---------------------------------------------------------------- leiaute livre

void Controle::definir_ancoras(float esquerda, float topo, float direita, float baixo) {
    // The offsets stay as they are, so the rectangle shifts at the next layout; until then
    // posicao() and tamanho() return the old values.
    _ancoras = {esquerda, topo, direita, baixo};
    atualizar_tamanho_minimo();
}

void Controle::definir_ancora(Lado lado, float valor) {
    _ancoras[size_t(lado)] = valor;
    atualizar_tamanho_minimo();
}

void Controle::definir_deslocamentos(float esquerda, float topo, float direita, float baixo) {
    _deslocamentos = {esquerda, topo, direita, baixo};
    atualizar_tamanho_minimo();
}

void Controle::definir_deslocamento(Lado lado, float valor) {
    _deslocamentos[size_t(lado)] = valor;
    atualizar_tamanho_minimo();
}

void Controle::definir_crescer(Crescer horizontal, Crescer vertical) {
    _crescer_h = horizontal;
    _crescer_v = vertical;
    atualizar_tamanho_minimo();
}

void Controle::definir_predefinicao_ancoras(Predefinicao p) {
    // Unlike definir_predefinicao, this keeps the offsets and the grow directions.
    _ancoras = ancoras_de(p);
    atualizar_tamanho_minimo();
}

void Controle::definir_predefinicao(Predefinicao p, float m) {
    _ancoras = ancoras_de(p);
    // Read before the offsets change. On a stretched axis this size is not used, since the
    // parent's size decides there.
    const Vetor2 t = glm::max(_tamanho, tamanho_minimo_combinado());
    // Eixo a eixo: esticado (âncoras 0 e 1), preso no começo, no meio ou no fim.
    auto eixo = [&](float a0, float a1, float tam, float& d0, float& d1, Crescer& cresce) {
        if (a0 == 0 && a1 == 1) {
            d0 = m;
            d1 = -m;
            cresce = Crescer::FIM;
        } else if (a0 == 0) {
            d0 = m;
            d1 = m + tam;
            cresce = Crescer::FIM;
        } else if (a0 == 1) {
            // With a margin of 10 and a size of 100 the offsets become -110 and -10, so in a
            // parent 800 wide the control spans 690 to 790. Growing towards the start keeps the
            // far edge at 790 if the minimum increases.
            d0 = -m - tam;
            d1 = -m;
            cresce = Crescer::INICIO;
        } else {
            // The margin plays no part on a centred axis. A size of 75 gives -37 and 38: the floor
            // keeps the near offset whole, and adding tam keeps the exact size.
            d0 = -std::floor(tam * 0.5f);
            d1 = d0 + tam;
            cresce = Crescer::AMBOS;
        }
    };
    eixo(_ancoras[0], _ancoras[2], t.x, _deslocamentos[0], _deslocamentos[2], _crescer_h);
    eixo(_ancoras[1], _ancoras[3], t.y, _deslocamentos[1], _deslocamentos[3], _crescer_v);
    atualizar_tamanho_minimo();
}

Vetor2 Controle::_tamanho_pai() const {
    // The reference for anchors is the parent control if there is one, otherwise the layer or the
    // screen.
    if (const Controle* p = pai_controle()) return p->tamanho();
    return tamanho_tela();
}

void Controle::_recalcular_deslocamentos(const Vetor2& tp) {
    // Inverse of the edge formula in organizar_em: offset = edge - anchor * parent size. For a
    // parent 800 wide, anchors at 1, x = 690 and width 100, the offsets are -110 and -10, and the
    // next layout gives the same rectangle back.
    _deslocamentos[0] = _posicao.x - _ancoras[0] * tp.x;
    _deslocamentos[1] = _posicao.y - _ancoras[1] * tp.y;
    _deslocamentos[2] = _posicao.x + _tamanho.x - _ancoras[2] * tp.x;
    _deslocamentos[3] = _posicao.y + _tamanho.y - _ancoras[3] * tp.y;
}

void Controle::definir_posicao(const Vetor2& p) {
    if (p == _posicao) return;
    _posicao = p;
    // Without this the next organizar_em would rebuild the rectangle from the old offsets and undo
    // the move.
    _recalcular_deslocamentos(_tamanho_pai());
    pedir_redesenho();
    atualizar_tamanho_minimo();
}

void Controle::definir_tamanho(const Vetor2& t) {
    // A request below the minimum is raised per axis: asking for 20x20 with a minimum of 50x10
    // yields 50x20. The comparison below uses the raised value, so a request that changes nothing
    // emits nothing.
    const Vetor2 novo = glm::max(t, tamanho_minimo_combinado());
    if (novo == _tamanho) return;
    _tamanho = novo;
    // Has to follow the assignment of _tamanho, because the far offsets are computed from it.
    _recalcular_deslocamentos(_tamanho_pai());
    redimensionado.emitir();
    _ao_redimensionar();
    pedir_redesenho();
    atualizar_tamanho_minimo();
}

Vetor2 Controle::posicao_global() const {
    Vetor2 p = _posicao;
    // The sum stops at the first parent that is not a Controle, so the result is relative to the
    // layer or node holding the root control.
    for (const Controle* c = pai_controle(); c; c = c->pai_controle()) p += c->_posicao;
    return p;
}

void Controle::definir_posicao_global(const Vetor2& p) {
    const Controle* pai = pai_controle();
    definir_posicao(pai ? p - pai->posicao_global() : p);
}

Vetor2 Controle::tamanho_tela() const {
    // The nearest layer above wins over the Interface, so controls in a layer with its own size
    // anchor to that size.
    for (const No* n = pai(); n; n = n->pai())
        if (auto* c = dynamic_cast<const CamadaCanvas*>(n)) return c->tamanho();
    if (const Interface* i = interface()) return i->tamanho_tela();
    // Fallback that lets anchors and offsets be computed while the control is under neither a
    // layer nor an Interface.
    return Vetor2(1280, 720);
}

void Controle::_aplicar_retangulo(const Vetor2& pos, const Vetor2& tam) {
    // Compared before the assignment below. This method writes the rectangle without touching
    // offsets or requesting a layout, because it runs inside the layout pass; definir_tamanho
    // would mark the layout dirty again.
    const bool mudou_tamanho = tam != _tamanho;
    if (pos != _posicao || mudou_tamanho) _redesenho = true;
    _posicao = pos;
    _tamanho = tam;
    if (mudou_tamanho) {
        _ao_redimensionar();
        redimensionado.emitir();
    }
}

void Controle::organizar_em(const Vetor2& tp) {
    const Vetor2 minimo = tamanho_minimo_combinado();
    // Each edge is anchor * parent size + offset. With anchors 0 and 1, offsets 10 and -10 and a
    // parent of 800, the control spans 10 to 790.
    float l = _ancoras[0] * tp.x + _deslocamentos[0];
    float t = _ancoras[1] * tp.y + _deslocamentos[1];
    float r = _ancoras[2] * tp.x + _deslocamentos[2];
    float b = _ancoras[3] * tp.y + _deslocamentos[3];
    auto crescer = [](float& a, float& z, float minimo_eixo, Crescer c) {
        // Only ever enlarges. It also repairs crossed edges, since a negative length is below the
        // minimum. For edges 100 and 120 with a minimum of 50, FIM gives 100 to 150, INICIO gives
        // 70 to 120, and AMBOS takes the middle 110 and gives 85 to 135.
        if (z - a >= minimo_eixo) return;
        if (c == Crescer::FIM) {
            z = a + minimo_eixo;
        } else if (c == Crescer::INICIO) {
            a = z - minimo_eixo;
        } else {
            const float meio = (a + z) * 0.5f;
            a = std::floor(meio - minimo_eixo * 0.5f);
            z = a + minimo_eixo;
        }
    };
    crescer(l, r, minimo.x, _crescer_h);
    crescer(t, b, minimo.y, _crescer_v);
    _aplicar_retangulo(Vetor2(l, t), Vetor2(r - l, b - t));
    // Comes after the rectangle is applied, as the children are laid out against the new _tamanho.
    organizar_filhos();
}

void Controle::organizar_filhos() {
    _organizar_filhos();
}

void Controle::_organizar_filhos() {
    // Hidden children keep their last rectangle, which may be outdated; the visibility signal
    // connected in the constructor requests a layout when they are shown again.
    for (Controle* f : filhos_controle())
        if (f->visivel()) f->organizar_em(_tamanho);
}

void Controle::ajustar_filho(Controle& filho, const Retangulo& r) {
    // The child may end up larger than the slot it was given, so a container has to reserve at
    // least the child's combined minimum to avoid overlap.
    const Vetor2 tam = glm::max(r.tamanho, filho.tamanho_minimo_combinado());
    filho._aplicar_retangulo(r.posicao, tam);
    // Keeps the child's offsets in step with the place the container chose, measured against this
    // control's current size.
    filho._recalcular_deslocamentos(_tamanho);
    filho.organizar_filhos();
}

// ---------------------------------------------------------------- tamanho mínimo

void Controle::definir_tamanho_minimo(const Vetor2& t) {
    if (t == _tamanho_minimo) return;
    _tamanho_minimo = t;
    atualizar_tamanho_minimo();
}

Vetor2 Controle::tamanho_minimo_combinado() const {
    // The memo is mutable so that this const getter can fill it. A subclass whose
    // _tamanho_minimo_proprio depends on new state must call atualizar_tamanho_minimo when that
    // state changes, or the old value is returned.
    if (_memo_valido) return _memo_minimo;
    // Guardado entre os passes: quem muda o que entra no mínimo chama atualizar_tamanho_minimo (ele e os
    // ancestrais), e o tema novo limpa a subárvore inteira. Um rótulo que muda só refaz o dele e os de cima.
    _memo_minimo = glm::max(_tamanho_minimo, _tamanho_minimo_proprio());
    _memo_valido = true;
    return _memo_minimo;
}

void Controle::limpar_memo_minimo() {
    // Clears downwards, whereas atualizar_tamanho_minimo clears upwards; an inherited value that
    // changes, such as the theme, needs both.
    _memo_valido = false;
    for (Controle* f : filhos_controle()) f->limpar_memo_minimo();
}

Vetor2 Controle::_tamanho_minimo_proprio() const {
    return Vetor2(0);
}

void Controle::atualizar_tamanho_minimo() {
    // O mínimo dos ancestrais depende deste.
    for (Controle* c = this; c; c = c->pai_controle()) c->_memo_valido = false;
    // Only this control is flagged for drawing. Ancestors merely lose their memo, and
    // _aplicar_retangulo flags them if the layout really changes their rectangle.
    _redesenho = true;
    if (Interface* i = interface()) i->marcar_leiaute();
    // Emitted on every call, without checking whether the minimum came out different.
    tamanho_minimo_mudou.emitir();
}

void Controle::definir_flags_h(int f) {
    // The flags do not enter this control's own minimum, but its parent may use them to share out
    // space, so a new layout is requested.
    _flags_h = f;
    atualizar_tamanho_minimo();
}

void Controle::definir_flags_v(int f) {
    _flags_v = f;
    atualizar_tamanho_minimo();
}

void Controle::definir_proporcao(float p) {
    _proporcao = p;
    atualizar_tamanho_minimo();
}

// ---------------------------------------------------------------- foco e mouse

void Controle::definir_modo_foco(ModoFoco m) {
    _modo_foco = m;
    // A control that can no longer take focus must not keep it.
    if (m == ModoFoco::NENHUM && tem_foco()) soltar_foco();
}

void Controle::pegar_foco() {
    if (_modo_foco == ModoFoco::NENHUM) return;
    if (Interface* i = interface()) i->definir_foco(this);
}

void Controle::soltar_foco() {
    // The identity check prevents a control from clearing focus that already belongs to another
    // one.
    if (Interface* i = interface(); i && i->foco() == this) i->definir_foco(nullptr);
}

bool Controle::tem_foco() const {
    const Interface* i = interface();
    return i && i->foco() == this;
}

void Controle::notificar_mouse(bool dentro) {
    // Repeated notifications are dropped, so mouse_entrou and mouse_saiu strictly alternate. The
    // state is stored before the hook and the signals, which therefore already see the new
    // mouse_dentro().
    if (dentro == _mouse_dentro) return;
    _mouse_dentro = dentro;
    _ao_mudar_mouse(dentro);
    if (dentro)
        mouse_entrou.emitir();
    else
        mouse_saiu.emitir();
}

void Controle::notificar_foco(bool com_foco) {
    // There is no filter for repeats here: each call runs the hook, requests a redraw and emits,
    // so the caller should notify only real changes.
    _ao_mudar_foco(com_foco);
    pedir_redesenho();
    if (com_foco)
        foco_entrou.emitir();
    else
        foco_saiu.emitir();
}

bool Controle::tem_ponto(const Vetor2& local) const {
    return Retangulo(Vetor2(0), _tamanho).contem(local);
}

void Controle::receber_entrada(EventoEntrada& e) {
    entrada_gui.emitir(e);
    if (!e.tratado) _entrada_gui(e);
}

void Controle::aceitar(EventoEntrada& e) {
    e.tratado = true;
}

std::string Controle::dica_em(const Vetor2&) const {
    return _dica;
}

std::unique_ptr<Controle> Controle::criar_dica(const std::string& texto) const {
    if (_criador_dica) {
        if (auto c = _criador_dica(texto)) return c;
    }
    auto painel = std::make_unique<ConteinerPainel>("Dica");
    painel->definir_variacao_tipo("DicaPainel");
    // r is a plain pointer to a child that the panel owns; it stays usable here because the panel
    // lives until it is returned.
    auto* r = painel->criar_filho<Rotulo>("Texto");
    r->definir_variacao_tipo("DicaRotulo");
    r->definir_texto(texto);
    // The filter belongs to each control, so it is set on the panel and on the label alike.
    painel->definir_filtro_mouse(FiltroMouse::IGNORAR);
    r->definir_filtro_mouse(FiltroMouse::IGNORAR);
    return painel;
}

// ---------------------------------------------------------------- aparência e desenho

void Controle::definir_modular(const Cor& c) {
    _modular = c;
    pedir_redesenho();
}

void Controle::definir_modular_proprio(const Cor& c) {
    _modular_proprio = c;
    pedir_redesenho();
}

void Controle::definir_recortar_conteudo(bool sim) {
    _recortar = sim;
    pedir_redesenho();
}

void Controle::definir_material(std::shared_ptr<const MaterialCanvas> m) {
    _material = std::move(m);
    pedir_redesenho();
}

void Controle::definir_ao_desenhar(std::function<void(Controle&, Desenho2D&)> f) {
    _ao_desenhar = std::move(f);
    pedir_redesenho();
}

void Controle::pedir_redesenho() {
    // The local flag tells desenhar_arvore which control to record again; the mark on the
    // Interface reports that there is something to redraw at all.
    _redesenho = true;
    if (Interface* i = interface()) i->marcar_redesenho();
}

void Controle::pedir_redesenho_arvore() {
    pedir_redesenho();
    // The cache key holds nothing about the theme, so descendants that inherit from it have to be
    // flagged one by one.
    for (Controle* f : filhos_controle()) f->pedir_redesenho_arvore();
}

void Controle::_desenhar(Desenho2D&) {}

void Controle::desenhar_arvore(Desenho2D& d) {
    // Leaves before the first push, so the stacks in d stay balanced. _redesenho is left
    // untouched, and a pending request survives until the control is visible.
    if (!visivel()) return;
    // The offset goes first so that the clip rectangle and the drawing code below can use local
    // coordinates starting at 0,0. _modular stays pushed for the children too, while
    // _modular_proprio wraps only the control's own drawing.
    d.empurrar_deslocamento(_posicao);
    d.empurrar_modulacao(_modular);
    // O recorte vale para o próprio desenho e para os filhos.
    if (_recortar) d.empurrar_recorte(Retangulo(Vetor2(0), _tamanho));
    if (!_cache_desenho) _cache_desenho = std::make_unique<CacheDesenho>();
    CacheDesenho& cache = *_cache_desenho;
    d.empurrar_modulacao(_modular_proprio);
    // Decided once and reused after the children. By then guardar_chave has refreshed the key, so
    // asking again could match and replay an old por_cima.
    const bool repetir = !_redesenho && cache.combina(d, _tamanho, _material.get());
    if (repetir) {
        d.repetir(cache.proprio);
    } else {
        // Marks the start of the recording, so that gravar_desde copies only what the control and
        // its callback add from here on.
        const Desenho2D::Marca m = d.marca();
        ++d.tesselados;
        if (_material) d.empurrar_shader(_material);
        _desenhar(d);
        if (_ao_desenhar) _ao_desenhar(*this, d);
        if (_material) d.retirar_shader();
        d.gravar_desde(m, cache.proprio);
        // Stored after the shader is popped and while _modular_proprio is still pushed, which is
        // the state in which combina compares it.
        cache.guardar_chave(d, _tamanho, _material.get());
    }
    d.retirar_modulacao();
    // The children are visited even when this control is replayed. Each one decides for itself, so
    // a changed label is recorded again without its parent being recorded again.
    for (Controle* f : filhos_controle()) f->desenhar_arvore(d);
    // Pushed a second time so that the upper drawing runs under the same modulation as the stored
    // key, which covers both recordings.
    d.empurrar_modulacao(_modular_proprio);
    if (repetir) {
        d.repetir(cache.por_cima);
    } else {
        const Desenho2D::Marca m = d.marca();
        _desenhar_por_cima(d);
        d.gravar_desde(m, cache.por_cima);
    }
    d.retirar_modulacao();
    // The pops mirror the pushes in reverse order: clip, then _modular, then the offset.
    if (_recortar) d.retirar_recorte();
    d.retirar_modulacao();
    d.retirar_deslocamento();
    _redesenho = false;
}

// ---------------------------------------------------------------- árvore

Controle* Controle::pai_controle() const {
    // Null if the direct parent is missing or is not a Controle. A plain node in between therefore
    // cuts the chain used for positions and minimums, though not the theme search, which walks
    // every node.
    return dynamic_cast<Controle*>(pai());
}

std::vector<Controle*> Controle::filhos_controle() const {
    // Builds a new list on each call, so a loop over it is unaffected by later changes to the
    // child list. The pointers do not own the children.
    std::vector<Controle*> v;
    v.reserve(contar_filhos());
    for (size_t i = 0, n = contar_filhos(); i < n; ++i)
        if (auto* c = dynamic_cast<Controle*>(filho(i))) v.push_back(c);
    return v;
}

Interface* Controle::interface() const {
    // Looked up on each call and not stored, so it follows the control between trees. Callers
    // check for null.
    return Interface::da_arvore(arvore());
}

// ---------------------------------------------------------------- tema

void Controle::definir_tema(std::shared_ptr<const Tema> tema) {
    _tema = std::move(tema);
    // Os descendentes herdam o tema: o mínimo de cada um pode mudar.
    limpar_memo_minimo();
    // limpar_memo_minimo covered this control and those below; this call covers the ancestors and
    // requests the layout.
    atualizar_tamanho_minimo();
    pedir_redesenho_arvore();
}

void Controle::definir_variacao_tipo(std::string variacao) {
    // No walk over the descendants is needed, since _procurar uses the variation of the searching
    // control alone.
    _variacao = std::move(variacao);
    atualizar_tamanho_minimo();
    pedir_redesenho();
}

void Controle::sobrepor_cor(std::string_view nome, const Cor& c) {
    // Overrides live in a private Tema under the empty type name, the same key _procurar asks for
    // first. A colour cannot change the size, so a redraw is enough; constants, fonts and styles
    // may, so their setters request a layout.
    _sobreposicoes.cores.definir("", nome, c);
    pedir_redesenho();
}
void Controle::sobrepor_constante(std::string_view nome, int v) {
    _sobreposicoes.constantes.definir("", nome, v);
    atualizar_tamanho_minimo();
}
void Controle::sobrepor_fonte(std::string_view nome, std::shared_ptr<const Fonte> f) {
    _sobreposicoes.fontes.definir("", nome, std::move(f));
    atualizar_tamanho_minimo();
}
void Controle::sobrepor_tamanho_fonte(std::string_view nome, int v) {
    _sobreposicoes.tamanhos_fonte.definir("", nome, v);
    atualizar_tamanho_minimo();
}
void Controle::sobrepor_estilo(std::string_view nome, std::shared_ptr<const EstiloCaixa> e) {
    _sobreposicoes.estilos.definir("", nome, std::move(e));
    atualizar_tamanho_minimo();
}
void Controle::remover_sobreposicao_cor(std::string_view nome) {
    _sobreposicoes.cores.remover("", nome);
    pedir_redesenho();
}
void Controle::remover_sobreposicao_estilo(std::string_view nome) {
    _sobreposicoes.estilos.remover("", nome);
    atualizar_tamanho_minimo();
}

void Controle::tipos_tema(std::vector<std::string_view>& saida) const {
    // The base adds the most general type. An override has to push its own type before calling
    // this one to keep the order from specific to general.
    saida.push_back("Controle");
}

namespace {

// Temas na ordem de procura: os dos ancestrais (controles e camadas), depois o padrão da Interface.
template <class F>
void para_cada_tema(const Controle& c, F&& f) {
    // Starts at the control itself, so its own theme comes first. The callback returns true to
    // stop the walk; nodes without a theme are skipped.
    for (const No* n = &c; n; n = n->pai()) {
        const Tema* t = nullptr;
        if (auto* k = dynamic_cast<const Controle*>(n))
            t = k->tema().get();
        else if (auto* cam = dynamic_cast<const CamadaCanvas*>(n))
            t = cam->tema().get();
        if (t && f(*t)) return;
    }
    if (const Interface* i = c.interface())
        if (const Tema* t = i->tema_padrao().get()) f(*t);
}

}  // namespace

template <class T, class F>
const T* Controle::_procurar(std::string_view nome, F obter) const {
    // A local override ends the search at once. The returned pointer refers to storage inside a
    // theme, so callers read or copy it immediately and do not keep it.
    if (const T* v = obter(_sobreposicoes, std::string_view(), nome)) return v;
    std::vector<std::string_view> tipos;
    tipos_tema(tipos);
    const T* achado = nullptr;
    para_cada_tema(*this, [&](const Tema& t) {
        // The whole type chain is tried in one theme before moving to the next. An entry under the
        // last type of the chain in a near theme thus beats one under the first type in a more
        // distant theme.
        for (const std::string& tipo : t.cadeia(_variacao, tipos)) {
            if (const T* v = obter(t, tipo, nome)) {
                achado = v;
                return true;
            }
        }
        return false;
    });
    return achado;
}

Cor Controle::cor_tema(std::string_view nome, const Cor& padrao) const {
    const Cor* c = _procurar<Cor>(nome, [](const Tema& t, std::string_view tipo, std::string_view n) {
        return t.cores.obter(tipo, n);
    });
    return c ? *c : padrao;
}

bool Controle::tem_cor_tema(std::string_view nome) const {
    // Tells a colour that was found from the fallback, which cor_tema alone cannot do when both
    // have the same value.
    return _procurar<Cor>(nome, [](const Tema& t, std::string_view tipo, std::string_view n) {
               return t.cores.obter(tipo, n);
           }) != nullptr;
}

int Controle::constante_tema(std::string_view nome, int padrao) const {
    const int* c = _procurar<int>(nome, [](const Tema& t, std::string_view tipo, std::string_view n) {
        return t.constantes.obter(tipo, n);
    });
    return c ? *c : padrao;
}

std::shared_ptr<const Fonte> Controle::fonte_tema(std::string_view nome) const {
    const auto* f = _procurar<std::shared_ptr<const Fonte>>(
        nome,
        [](const Tema& t, std::string_view tipo, std::string_view n) { return t.fontes.obter(tipo, n); });
    // A null font counts as not found and falls through to the default fonts.
    if (f && *f) return *f;
    std::shared_ptr<const Fonte> padrao;
    para_cada_tema(*this, [&](const Tema& t) {
        // A theme without a default font does not stop the walk, so a more distant one can still
        // supply it. The result is null if none does.
        if (!t.fonte_padrao) return false;
        padrao = t.fonte_padrao;
        return true;
    });
    return padrao;
}

std::shared_ptr<const Tema> Controle::tema_efetivo() const {
    // Returns a single theme, the nearest. A value missing from it may still come from a more
    // distant theme through the lookup methods.
    for (const No* n = this; n; n = n->pai()) {
        if (auto* k = dynamic_cast<const Controle*>(n); k && k->tema()) return k->tema();
        if (auto* c = dynamic_cast<const CamadaCanvas*>(n); c && c->tema()) return c->tema();
    }
    if (const Interface* i = interface()) return i->tema_padrao();
    return nullptr;
}

int Controle::tamanho_fonte_tema(std::string_view nome) const {
    const int* v = _procurar<int>(nome, [](const Tema& t, std::string_view tipo, std::string_view n) {
        return t.tamanhos_fonte.obter(tipo, n);
    });
    if (v) return *v;
    // Used only when no theme exists at all. Otherwise the nearest theme decides: if it has 14 and
    // its parent's theme has 20, the result is 14.
    int padrao = 16;
    bool achou = false;
    para_cada_tema(*this, [&](const Tema& t) {
        if (achou) return true;
        padrao = t.tamanho_fonte_padrao;
        achou = true;
        return true;
    });
    return padrao;
}

std::shared_ptr<const EstiloCaixa> Controle::estilo_tema(std::string_view nome) const {
    const auto* e = _procurar<std::shared_ptr<const EstiloCaixa>>(
        nome,
        [](const Tema& t, std::string_view tipo, std::string_view n) { return t.estilos.obter(tipo, n); });
    // There is no default style, so callers must be ready for null.
    return e ? *e : nullptr;
}

}  // namespace motor
