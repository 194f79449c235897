// Interface: raízes por camada, passe de leiaute, montagem das listas, roteamento de eventos, foco,
// hover, dicas e popups.
#include "motor/ui/interface.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/editor_texto.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace motor {

namespace {

// The multiply after each XOR makes the result depend on order, so the same controls in another
// order give another signature.
uint64_t misturar(uint64_t h, uint64_t v) {
    // FNV-1a por palavra: barato e suficiente para detectar mudança.
    h ^= v;
    h *= 1099511628211ull;
    return h;
}

// The result is widened from 32 bits, so its upper half is zero and two floats can share one word.
// For example, 1.0f becomes 0x3F800000.
uint64_t bits(float f) {
    uint32_t u;
    static_assert(sizeof(u) == sizeof(f));
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// Assinatura da subárvore visível e marca de redesenho pendente.
void assinar(Controle& c, uint64_t& h, bool& pendente) {
    // A hidden control adds nothing, not even its pending flag. Hiding it still changes the
    // signature, because its words drop out.
    if (!c.visivel()) return;
    // The address stands for identity, so replacing a control with another of the same rectangle
    // also counts as a change.
    h = misturar(h, reinterpret_cast<uintptr_t>(&c));
    const Retangulo r = c.rect();
    h = misturar(h, bits(r.posicao.x) | (bits(r.posicao.y) << 32));
    h = misturar(h, bits(r.tamanho.x) | (bits(r.tamanho.y) << 32));
    // The walk goes on after a pending control is found, because the caller stores the full hash
    // for the next comparison.
    if (c.redesenho_pendente()) pendente = true;
    for (Controle* f : c.filhos_controle()) assinar(*f, h, pendente);
    // This word closes the child list, so nesting counts. A holding B holding C gives A B C end
    // end end, while A holding B and C gives A B end C end end.
    h = misturar(h, 0x9e3779b97f4a7c15ull);
}

// Returns a pointer into the event itself, so the caller can rewrite the position in place. Events
// other than mouse buttons and movement give nullptr.
Vetor2* posicao_de(EventoEntrada& e) {
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) return &b->posicao;
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) return &m->posicao;
    return nullptr;
}

// The search starts at the parent and stops at the nearest canvas. nullptr means the node belongs
// to the implicit layer 0.
CamadaCanvas* camada_de(const No* n) {
    for (const No* p = n->pai(); p; p = p->pai())
        if (auto* c = dynamic_cast<const CamadaCanvas*>(p)) return const_cast<CamadaCanvas*>(c);
    return nullptr;
}

}  // namespace

Interface* Interface::instalar(Arvore& arvore) {
    if (Interface* i = da_arvore(&arvore)) return i;
    Interface* i = arvore.persistentes()->criar_filho<Interface>();
    // The callback stays with the tree and holds only a weak reference, so once the Interface is
    // gone events pass by without touching it.
    arvore.definir_estagio_gui([f = Fraco<Interface>(i)](EventoEntrada& e) {
        if (Interface* x = f.obter()) x->processar_evento(e);
    });
    return i;
}

Interface* Interface::da_arvore(const Arvore* arvore) {
    if (!arvore || !arvore->persistentes()) return nullptr;
    return arvore->persistentes()->obter_no_como<Interface>(NOME);
}

Interface::Interface() : No(NOME) {
    ler_area_transferencia = [this] { return _transferencia; };
    escrever_area_transferencia = [this](const std::string& t) { _transferencia = t; };
}

Interface::~Interface() = default;

void Interface::definir_tamanho_tela(const Vetor2& t) {
    // An equal size returns early, so calling this each frame with the same value costs no layout
    // and emits no signal.
    if (t == _tamanho_tela) return;
    _tamanho_tela = t;
    marcar_leiaute();
    marcar_redesenho();
    tela_mudou.emitir(t);
}

void Interface::marcar_leiaute() {
    _leiaute_sujo = true;
    // During a pass _leiaute_sujo is cleared at the end, so a request made inside it needs its own
    // flag to win another round.
    if (_em_leiaute) _pedido_no_passe = true;
}

// Created on first use. The reference is weak, so if the layer has been freed the next call builds
// a new one.
CamadaCanvas* Interface::camada_sobreposicao() {
    if (CamadaCanvas* c = _sobreposicao.obter()) return c;
    CamadaCanvas* c = criar_filho<CamadaCanvas>("Sobreposicao", INDICE_CAMADA_SOBREPOSICAO);
    _sobreposicao = c;
    return c;
}

// ---------------------------------------------------------------- leiaute

std::vector<Interface::Raiz> Interface::_raizes() {
    std::vector<Raiz> v;
    if (!arvore()) return v;
    for (No* n : arvore()->nos_no_grupo(GRUPO_CONTROLES)) {
        auto* c = dynamic_cast<Controle*>(n);
        // Only controls with no parent control are roots. The others are reached through their
        // root when it is laid out, drawn or searched.
        if (!c || c->pai_controle()) continue;
        v.push_back(Raiz{c, camada_de(c)});
    }
    return v;
}

void Interface::definir_tema_padrao(std::shared_ptr<const Tema> t) {
    _tema_padrao = std::move(t);
    for (const Raiz& r : _raizes()) {
        r.controle->limpar_memo_minimo();
        r.controle->pedir_redesenho_arvore();
    }
    marcar_leiaute();
}

void Interface::organizar() {
    // Layout code may call back into this method. The nested call returns at once and the outer
    // pass continues.
    if (_em_leiaute) return;
    _em_leiaute = true;
    const auto raizes = _raizes();
    // Textos com quebra e fluxos só sabem a altura depois de saber a largura: algumas voltas até
    // ninguém pedir leiaute de novo.
    for (int volta = 0; volta < 4; ++volta) {
        // Cleared at the start of each round, so after the loop below it tells only whether this
        // round asked for more. The limit of four rounds ends a layout that keeps asking.
        _pedido_no_passe = false;
        for (const Raiz& r : raizes) {
            if (!r.controle->visivel_na_arvore()) continue;
            r.controle->organizar_em(r.camada ? r.camada->tamanho() : _tamanho_tela);
        }
        if (!_pedido_no_passe) break;
    }
    _em_leiaute = false;
    _leiaute_sujo = false;
}

std::vector<const ListaDesenho2D*> Interface::montar_listas() {
    // Layout comes first because the signatures below hash the rectangles. The reference check can
    // hide a tip or run a popup callback, so the roots are collected only after it.
    organizar_se_preciso();
    _verificar_referencias();
    const auto raizes = _raizes();
    // Camadas em ordem de índice; a camada implícita (raízes sem CamadaCanvas) tem índice 0.
    struct Grupo {
        CamadaCanvas* camada;
        std::vector<Controle*> raizes;
    };
    std::vector<Grupo> grupos;
    // The reference points into the vector and holds only until the next push_back, so it must be
    // used at once, as the loop below does.
    auto grupo_de = [&](CamadaCanvas* c) -> Grupo& {
        for (Grupo& g : grupos)
            if (g.camada == c) return g;
        grupos.push_back(Grupo{c, {}});
        return grupos.back();
    };
    for (const Raiz& r : raizes) grupo_de(r.camada).raizes.push_back(r.controle);
    // Groups are keyed by layer pointer, so two layers with the same index keep separate lists.
    // The stable sort leaves them in the order their first roots were found.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& a, const Grupo& b) {
        return (a.camada ? a.camada->indice() : 0) < (b.camada ? b.camada->indice() : 0);
    });

    std::vector<const ListaDesenho2D*> saida;
    _lotes = 0;
    _refeitas = 0;
    _tesselados = 0;
    // Página nova no atlas: as cores lisas já desenhadas sem ela podem juntar-se ao texto agora.
    const bool paginas_mudaram = _atlas.contar_paginas() != _paginas_desenhadas;
    // Recorded before drawing. If drawing raises the count from 1 to 2, the next call sees 2
    // against 1 and rebuilds every visible layer once more.
    _paginas_desenhadas = _atlas.contar_paginas();
    for (Grupo& g : grupos) {
        // A hidden layer keeps its list and signature untouched, so it can reuse them when shown
        // again if nothing changed.
        if (g.camada && !g.camada->visivel_na_arvore()) continue;
        ListaDesenho2D& lista = g.camada ? g.camada->_lista : _lista_solta;
        uint64_t& assinatura = g.camada ? g.camada->_assinatura : _assinatura_solta;
        // The start value is not zero, while _assinatura_solta begins at zero. Even a group with
        // no visible root therefore differs on its first comparison.
        uint64_t h = 1469598103934665603ull;
        bool pendente =
            paginas_mudaram || (g.camada ? (g.camada->_forcar_redesenho || !g.camada->_desenhada) : false);
        for (Controle* r : g.raizes)
            if (r->visivel_na_arvore()) assinar(*r, h, pendente);
        // _redesenho_sujo alone rebuilds only an empty loose list. Other lists need a pending
        // control, a changed signature, a new atlas page or a forced layer.
        if (pendente || h != assinatura || (!g.camada && _redesenho_sujo && lista.vazia())) {
            // The epoch rises only when the whole layer is forced or drawn for the first time. A
            // change in one control keeps it, so the others can repeat their recorded drawing.
            if (g.camada && (g.camada->_forcar_redesenho || !g.camada->_desenhada)) ++g.camada->_epoca;
            lista.limpar();
            lista.camada = g.camada ? g.camada->indice() : 0;
            // A list that is not rebuilt keeps its old number, which tells changed content from
            // unchanged content.
            lista.versao = ListaDesenho2D::nova_versao();
            Desenho2D d(lista);
            d.definir_atlas(&_atlas);
            // Página nova do atlas ou camada refeita por inteiro: nada gravado antes serve.
            d.definir_epoca(uint64_t(_paginas_desenhadas) << 32 | (g.camada ? g.camada->_epoca : 0));
            for (Controle* r : g.raizes)
                if (r->visivel_na_arvore()) r->desenhar_arvore(d);
            // Uma vez por lista refeita; os quadros seguintes enviam os lotes já juntos.
            juntar_lotes(lista);
            _tesselados += d.tesselados;
            assinatura = h;
            if (g.camada) {
                g.camada->_desenhada = true;
                g.camada->_forcar_redesenho = false;
            }
            ++_refeitas;
        }
        // Reused lists count here too, so _lotes covers everything returned, while _refeitas and
        // _tesselados cover only this call's rebuilds.
        if (!lista.vazia()) {
            saida.push_back(&lista);
            _lotes += lista.lotes.size();
        }
    }
    // Runs after the last group, since any of them may have added glyphs to the atlas.
    _atlas.sincronizar();
    _redesenho_sujo = false;
    return saida;
}

const ListasDesenho2D* Interface::listas_para_desenho() {
    // As listas ficam nas camadas: o renderizador lê delas, sem cópia dos vértices.
    _saida = montar_listas();
    // The entries point to lists stored inside the layers, so freeing a layer also ends the life
    // of its entry.
    return &_saida;
}

// ---------------------------------------------------------------- procura pelo ponteiro

Controle* Interface::_achar(Controle* c, const Vetor2& p_pai) {
    // The tip is skipped by identity, along with its children, so it cannot take the pointer from
    // the control it describes.
    if (!c->visivel() || c == _dica.obter()) return nullptr;
    // Each level subtracts its own position: a point at (110, 60) in the parent becomes (10, 10)
    // in a control placed at (100, 50).
    const Vetor2 local = p_pai - c->posicao();
    // A clipping control hides its children outside its own area. Without clipping, a child that
    // sticks out of its parent can still be hit.
    if (c->recortar_conteudo() && !c->tem_ponto(local)) return nullptr;
    const auto filhos = c->filhos_controle();
    // Children are searched from last to first, since a later child is drawn over an earlier one.
    for (auto it = filhos.rbegin(); it != filhos.rend(); ++it)
        if (Controle* r = _achar(*it, local)) return r;
    // The control itself is tested after its children. IGNORAR lets the pointer through to what
    // lies behind, yet its children can still be found.
    if (c->filtro_mouse() != FiltroMouse::IGNORAR && c->tem_ponto(local)) return c;
    return nullptr;
}

Controle* Interface::controle_em(const Vetor2& tela) {
    organizar_se_preciso();
    auto raizes = _raizes();
    // De cima para baixo: índice maior primeiro, e dentro da camada o último da árvore primeiro.
    std::vector<size_t> ordem(raizes.size());
    for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        const int ia = raizes[a].camada ? raizes[a].camada->indice() : 0;
        const int ib = raizes[b].camada ? raizes[b].camada->indice() : 0;
        if (ia != ib) return ia > ib;
        // With equal indices the later root wins. Roots with indices 0, 10, 10 are tried in the
        // order 2, 1, 0.
        return a > b;
    });
    for (size_t i : ordem) {
        Controle* r = raizes[i].controle;
        if (!r->visivel_na_arvore()) continue;
        if (Controle* c = _achar(r, tela)) return c;
    }
    return nullptr;
}

bool Interface::ponteiro_sobre_controle(const Vetor2& tela) {
    for (Controle* c = controle_em(tela); c; c = c->pai_controle())
        if (c->filtro_mouse() == FiltroMouse::PARAR) return true;
    return false;
}

FormaCursor Interface::forma_cursor() const {
    // While a button is held the cursor follows the pressed control, even when the pointer has
    // left it.
    Controle* c = _botoes ? _pressionado.obter() : _sob_mouse.obter();
    if (!c) return FormaCursor::SETA;
    return c->forma_cursor_em(_pos_mouse - c->posicao_global());
}

// ---------------------------------------------------------------- foco e hover

bool Interface::foco_em_texto() const {
    Controle* c = _foco.obter();
    // dynamic_cast on a null pointer gives null, so having no focus returns false.
    return dynamic_cast<CampoTexto*>(c) || dynamic_cast<EditorTexto*>(c);
}

void Interface::definir_foco(Controle* c) {
    Controle* antigo = _foco.obter();
    if (c == antigo) return;
    // The new focus is stored before the old control is told, so its handler already reads the new
    // owner.
    _foco = c;
    if (antigo) antigo->notificar_foco(false);
    // The loss handler may move the focus or destroy c. The check avoids notifying a control that
    // no longer has the focus, and the signal below carries whatever holds it by then.
    if (c && _foco.obter() == c) c->notificar_foco(true);
    foco_mudou.emitir(_foco.obter());
}

void Interface::_atualizar_hover(Controle* novo) {
    Controle* antigo = _sob_mouse.obter();
    if (novo == antigo) return;
    _sob_mouse = novo;
    if (antigo) antigo->notificar_mouse(false);
    if (novo) novo->notificar_mouse(true);
}

void Interface::_verificar_referencias() {
    // Absent means outside the tree, or hidden by itself or by something above it. Freed controls
    // are already covered by the weak references.
    auto ausente = [](Controle* c) { return !c->dentro_da_arvore() || !c->visivel_na_arvore(); };
    if (Controle* c = _foco.obter(); c && ausente(c)) definir_foco(nullptr);
    if (Controle* c = _sob_mouse.obter(); c && ausente(c)) _atualizar_hover(nullptr);
    if (Controle* c = _pressionado.obter(); c && ausente(c)) {
        _pressionado = nullptr;
        // The buttons are cleared with the captured control, so the next press starts a new
        // capture.
        _botoes = 0;
    }
    // The second case covers an owner destroyed while its tip was still showing.
    if (Controle* d = _dono_dica.obter(); (d && ausente(d)) || (!d && _dica.obter())) esconder_dica();
    if (_popup.obter()) {
        Controle* d = _dono_popup.obter();
        // _dono_popup is null both for a popup opened without an owner and for one whose owner was
        // destroyed. The flag separates them, and only the second is closed.
        if (_popup_com_dono && (!d || ausente(d))) fechar_popup();
    }
}

void Interface::_navegar_foco(bool para_tras) {
    Controle* atual = _foco.obter();
    if (!atual) return;
    // Climbing to the root keeps Tab inside the tree of the focused control, so it does not jump
    // to another root.
    Controle* raiz = atual;
    while (Controle* p = raiz->pai_controle()) raiz = p;
    std::vector<Controle*> candidatos;
    std::function<void(Controle*)> coletar = [&](Controle* c) {
        if (!c->visivel()) return;
        if (c->modo_foco() == ModoFoco::TODOS) candidatos.push_back(c);
        for (Controle* f : c->filhos_controle()) coletar(f);
    };
    coletar(raiz);
    if (candidatos.size() < 2) return;
    auto it = std::find(candidatos.begin(), candidatos.end(), atual);
    size_t i = it == candidatos.end() ? 0 : size_t(it - candidatos.begin());
    // Adding the size before subtracting avoids unsigned underflow. With 3 candidates, going back
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    i = para_tras ? (i + candidatos.size() - 1) % candidatos.size() : (i + 1) % candidatos.size();
    definir_foco(candidatos[i]);
}

// ---------------------------------------------------------------- eventos

void Interface::_entregar_mouse(Controle* alvo, EventoEntrada& e) {
    Vetor2* pos = posicao_de(e);
    // The event's position is rewritten for each receiver, so the screen value is kept to compute
    // every level from it and to restore it at the end.
    const Vetor2 global = pos ? *pos : Vetor2(0);
    // A roda sobe mesmo por quem para o mouse, até uma área que role; se ninguém a usou, quem
    // parava fica com ela (não chega ao mundo atrás de um painel).
    auto* b = dynamic_cast<EventoBotaoMouse*>(&e);
    const bool roda = b && e_botao_de_roda(b->botao);
    bool parou = false;
    // A handler may destroy controls, so the climb holds a weak reference and reads it again at
    // each step.
    for (Fraco<Controle> f(alvo); Controle* c = f.obter();) {
        if (c->filtro_mouse() != FiltroMouse::IGNORAR) {
            if (pos) *pos = global - c->posicao_global();
            c->receber_entrada(e);
            // This test must come before c is used again, because receber_entrada may have freed
            // it.
            if (!f.obter()) break;
            if (e.tratado) break;
            if (c->filtro_mouse() == FiltroMouse::PARAR) {
                parou = true;
                if (!roda) break;
            }
        }
        f = c->pai_controle();
    }
    // Marked only after the loop. Setting it at the first stopping control would end the wheel's
    // climb at the tratado test.
    if (parou) e.tratado = true;
    if (pos) *pos = global;
}

void Interface::processar_evento(EventoEntrada& e) {
    // Pending layout is applied first, so the hit tests below use current rectangles.
    organizar_se_preciso();
    _verificar_referencias();

    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        _pos_mouse = b->posicao;
        _mouse_conhecido = true;
        const bool roda = e_botao_de_roda(b->botao);
        if (!roda && b->pressionado) {
            esconder_dica();
            _tempo_parado = 0;
        }
        // Clique fora do popup fecha e não vai adiante.
        if (!roda && b->pressionado) {
            if (Controle* p = _popup.obter()) {
                Controle* alvo = controle_em(b->posicao);
                bool dentro = false;
                // A press counts as inside when the popup is the target or any ancestor of it.
                for (Controle* c = alvo; c; c = c->pai_controle()) dentro = dentro || c == p;
                if (!dentro) {
                    fechar_popup();
                    e.tratado = true;
                    return;
                }
            }
        }
        Controle* alvo = nullptr;
        // Any button event during a hold goes to the captured control. The wheel is left out and
        // goes to whatever lies under the pointer.
        if (!roda && _pressionado.obter() && _botoes != 0)
            alvo = _pressionado.obter();
        else
            alvo = controle_em(b->posicao);
        if (!roda) {
            if (b->pressionado) {
                // Only the first button captures. With left held on A, pressing right over B still
                // goes to A.
                if (_botoes == 0) _pressionado = alvo;
                _botoes |= bit_botao(b->botao);
                // Pressing a control that takes no focus leaves the focus where it was, while
                // pressing empty space clears it.
                if (alvo && alvo->modo_foco() != ModoFoco::NENHUM)
                    definir_foco(alvo);
                else if (!alvo)
                    definir_foco(nullptr);
            } else {
                _botoes &= ~bit_botao(b->botao);
            }
        }
        if (alvo) _entregar_mouse(alvo, e);
        // The capture ends after delivery, so the pressed control also receives the release. Hover
        // is then looked up again, as it was limited to that control during the hold.
        if (!roda && !b->pressionado && _botoes == 0) {
            _pressionado = nullptr;
            _atualizar_hover(controle_em(_pos_mouse));
        }
        return;
    }

    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
        _pos_mouse = m->posicao;
        _mouse_conhecido = true;
        Controle* sob = controle_em(m->posicao);
        Controle* preso = _botoes ? _pressionado.obter() : nullptr;
        // Com um botão seguro só o controle pressionado tem hover (sabe se o ponteiro saiu dele).
        _atualizar_hover(preso ? (sob == preso ? preso : nullptr) : sob);
        if (dica_visivel()) {
            Controle* dono = _dono_dica.obter();
            // The text is compared too, because one control can give different tips at different
            // points.
            if (dono != sob || !dono || dono->dica_em(m->posicao - dono->posicao_global()) != _texto_dica)
                esconder_dica();
        }
        // Any movement restarts the wait, including one stopped at minus infinity by _processar.
        _tempo_parado = 0;
        Controle* alvo = preso ? preso : sob;
        if (alvo) _entregar_mouse(alvo, e);
        return;
    }

    auto* t = dynamic_cast<EventoTecla*>(&e);
    if (t || dynamic_cast<EventoTexto*>(&e)) {
        // Esc closes the popup before the focused control sees the key.
        if (t && t->pressionado && t->fisica == Tecla::ESC && _popup.obter()) {
            fechar_popup();
            e.tratado = true;
            return;
        }
        // O foco ficou num controle coberto por uma camada modal: a tecla não chega a ele.
        if (Controle* f = _foco.obter(); f && _abaixo_de_modal(f)) return;
        // Keys climb from the focus to its ancestors whatever their mouse filter, until one
        // handles the event or the current control is destroyed.
        for (Fraco<Controle> f(_foco.obter()); Controle* c = f.obter();) {
            c->receber_entrada(e);
            if (e.tratado || !f.obter()) break;
            f = c->pai_controle();
        }
        // Tab moves the focus only if no control used it, so a text editor can keep the key for
        // itself.
        if (!e.tratado && t && t->pressionado && t->fisica == Tecla::TAB && _foco.obter()) {
            _navegar_foco((t->modificadores & MOD_SHIFT) != 0);
            e.tratado = true;
        }
    }
}

bool Interface::_abaixo_de_modal(const Controle* c) {
    if (!arvore()) return false;
    // An optional tells "no modal layer" apart from a modal layer with index 0 or below.
    std::optional<int> topo;
    for (No* n : arvore()->nos_no_grupo(GRUPO_CAMADAS)) {
        auto* camada = dynamic_cast<CamadaCanvas*>(n);
        if (camada && camada->modal() && camada->visivel_na_arvore())
            topo = std::max(topo.value_or(camada->indice()), camada->indice());
    }
    if (!topo) return false;
    const CamadaCanvas* propria = camada_de(c);
    // The comparison is strict. With the modal at 10, focus in layer 10 or 1000 still gets keys,
    // while focus in layer 0 does not.
    return (propria ? propria->indice() : 0) < *topo;
}

// ---------------------------------------------------------------- quadro, dicas e popups

void Interface::_processar(double delta) {
    _verificar_referencias();
    if (_mouse_conhecido && !dica_visivel() && _botoes == 0) {
        if (Controle* sob = _sob_mouse.obter()) {
            _tempo_parado += delta;
            if (_tempo_parado >= ATRASO_DICA) {
                const std::string texto = sob->dica_em(_pos_mouse - sob->posicao_global());
                // An empty text sets the wait to minus infinity. Adding delta leaves it there, so
                // dica_em is not asked again each frame until the pointer moves or a button is
                // pressed.
                if (!texto.empty())
                    _mostrar_dica(sob, texto);
                else
                    _tempo_parado = -std::numeric_limits<double>::infinity();
            }
        }
    }
    _agendar_fim_de_quadro();
}

void Interface::_agendar_fim_de_quadro() {
    if (!arvore()) return;
    // The call runs once, so _processar books it again each frame. The weak reference covers an
    // Interface destroyed before the frame ends.
    arvore()->chamar_uma_vez_no_fim(this, [f = Fraco<Interface>(this)] {
        if (Interface* i = f.obter()) i->organizar_se_preciso();
    });
}

void Interface::_mostrar_dica(Controle* dono, const std::string& texto) {
    // This clears _texto_dica, so texto must not be a reference to that member.
    esconder_dica();
    std::unique_ptr<Controle> c = dono->criar_dica(texto);
    if (!c) return;
    // The tip hangs under the overlay and not under its owner, so the owner's theme has to be
    // handed over.
    if (!c->tema()) c->definir_tema(dono->tema_efetivo());
    c->definir_filtro_mouse(FiltroMouse::IGNORAR);
    Controle* p = camada_sobreposicao()->adicionar_filho(std::move(c));
    const Vetor2 t = p->tamanho_minimo_combinado();
    Vetor2 pos = _pos_mouse + Vetor2(12, 18);
    // On a 1280 wide screen, a 200 wide tip with the pointer at x 1200 would end at 1412, so it
    // moves to 1080.
    if (pos.x + t.x > _tamanho_tela.x) pos.x = std::max(0.0f, _tamanho_tela.x - t.x);
    // A tip that does not fit below goes above the pointer. With height 720, pointer y 700 and tip
    // height 30, y becomes 700 - 30 - 4 = 666.
    if (pos.y + t.y > _tamanho_tela.y) pos.y = std::max(0.0f, _pos_mouse.y - t.y - 4);
    p->definir_posicao(glm::floor(pos));
    _dica = p;
    _dono_dica = dono;
    _texto_dica = texto;
    marcar_leiaute();
}

void Interface::esconder_dica() {
    if (Controle* d = _dica.obter()) {
        // Liberação adiada: esta chamada pode vir de dentro de uma fase que percorre a árvore.
        d->esconder();
        d->liberar_depois();
    }
    _dica = nullptr;
    _dono_dica = nullptr;
    _texto_dica.clear();
}

Controle* Interface::abrir_popup(std::unique_ptr<Controle> c, const Vetor2& posicao, Controle* dono,
                                 std::function<void()> ao_fechar) {
    // The previous popup closes first, so its callback runs before the fields below are
    // overwritten.
    fechar_popup();
    esconder_dica();
    if (!c) return nullptr;
    if (!c->tema() && dono) c->definir_tema(dono->tema_efetivo());
    Controle* p = camada_sobreposicao()->adicionar_filho(std::move(c));
    const Vetor2 t = glm::max(p->tamanho_minimo_combinado(), p->tamanho());
    Vetor2 pos = posicao;
    // The inner max keeps the upper bound from going below zero, as std::clamp requires. A 300
    // wide popup asked at x 1100 on a 1280 screen lands at 980, and one wider than the screen at
    // 0.
    pos.x = std::clamp(pos.x, 0.0f, std::max(0.0f, _tamanho_tela.x - t.x));
    if (pos.y + t.y > _tamanho_tela.y) pos.y = std::max(0.0f, _tamanho_tela.y - t.y);
    p->definir_posicao(glm::floor(pos));
    _popup = p;
    _dono_popup = dono;
    _popup_com_dono = dono != nullptr;
    _ao_fechar_popup = std::move(ao_fechar);
    marcar_leiaute();
    return p;
}

void Interface::fechar_popup() {
    Controle* p = _popup.obter();
    if (!p) return;
    p->esconder();
    p->liberar_depois();
    // State is cleared before the callback runs, so the callback sees no open popup and may open
    // another.
    _popup = nullptr;
    _dono_popup = nullptr;
    if (auto f = std::move(_ao_fechar_popup)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing
        // it before f() keeps the callback of a popup that f opens.
        _ao_fechar_popup = nullptr;
        f();
    }
}

}  // namespace motor
