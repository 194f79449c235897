// MaquinaEstados: transições, viagem pelo caminho mais curto e esmaecimentos cruzados.
#include "motor/animacao/maquina_estados.hpp"

#include <algorithm>
#include <deque>

namespace motor {

namespace {
// Tolerance for the time comparisons below, so rounding in summed deltas can't hold a fade or a
// state just short of its end.
constexpr double FOLGA = 1e-9;
}

int MaquinaEstados::_indice(std::string_view nome) const {
    for (size_t i = 0; i < _estados.size(); ++i)
        if (_estados[i].nome == nome) return int(i);
    return -1;
}

// The pointer is still owned by _estados. Each node sits behind a unique_ptr, so it keeps its
// address when the vector grows, and _saindo relies on that.
NoAnimacao* MaquinaEstados::estado(std::string_view nome) const {
    const int i = _indice(nome);
    return i >= 0 ? _estados[size_t(i)].no.get() : nullptr;
}

std::vector<std::string> MaquinaEstados::nomes_estados() const {
    std::vector<std::string> r;
    for (const auto& e : _estados) r.push_back(e.nome);
    return r;
}

bool MaquinaEstados::adicionar_transicao(const TransicaoEstado& t) {
    if (!tem_estado(t.de) || !tem_estado(t.para) || t.de == t.para) return false;
    for (auto& x : _transicoes) {
        if (x.de == t.de && x.para == t.para) {
            // Replacing in place keeps the transition's position in the list, which sets its
            // priority in viajar and processar.
            x = t;
            return false;
        }
    }
    _transicoes.push_back(t);
    return true;
}

// The result points into _transicoes, so don't keep it across adicionar_transicao, which may move
// the elements.
const TransicaoEstado* MaquinaEstados::transicao(std::string_view de, std::string_view para) const {
    for (const auto& t : _transicoes)
        if (t.de == de && t.para == para) return &t;
    return nullptr;
}

// Unlike _entrar, this jump does not emit estado_mudou.
bool MaquinaEstados::comecar(const std::string& nome) {
    NoAnimacao* n = estado(nome);
    if (!n) return false;
    n->reiniciar();
    _atual = nome;
    _saindo.clear();
    _caminho.clear();
    _t_esmaecer = _dur_esmaecer = 0.0;
    _tempo_atual = {};
    _voltou = false;
    return true;
}

bool MaquinaEstados::viajar(const std::string& destino) {
    if (!tem_estado(destino)) return false;
    if (_atual.empty()) {
        // Antes do primeiro processar: começa direto no destino.
        return comecar(destino);
    }
    if (destino == _atual) {
        _caminho.clear();
        return true;
    }
    // Busca em largura a partir do estado atual: o caminho com menos transições.
    const size_t n = _estados.size();
    std::vector<int> anterior(n, -1);
    std::vector<char> visto(n, 0);
    const int origem = _indice(_atual), alvo = _indice(destino);
    std::deque<int> fila{origem};
    visto[size_t(origem)] = 1;
    // Stops once the target is reached. Among equally short paths, the transitions added first
    // win, because they are scanned in list order.
    while (!fila.empty() && !visto[size_t(alvo)]) {
        const int u = fila.front();
        fila.pop_front();
        for (const auto& t : _transicoes) {
            if (t.de != _estados[size_t(u)].nome) continue;
            const int v = _indice(t.para);
            if (v < 0 || visto[size_t(v)]) continue;
            visto[size_t(v)] = 1;
            anterior[size_t(v)] = u;
            fila.push_back(v);
        }
    }
    // Failing here leaves _caminho untouched, so a trip already under way goes on.
    if (!visto[size_t(alvo)]) return false;
    std::vector<std::string> caminho;
    // Walks back from the target and leaves out the origin: for A→B→C it collects C, B, and the
    // reversal gives B, C.
    for (int v = alvo; v != origem; v = anterior[size_t(v)]) caminho.push_back(_estados[size_t(v)].nome);
    std::reverse(caminho.begin(), caminho.end());
    _caminho = std::move(caminho);
    // Lets the first step of this trip interrupt a running fade; processar clears the flag when it
    // takes that step.
    _passo_novo = true;
    return true;
}

double MaquinaEstados::fracao_esmaecimento() const {
    return _dur_esmaecer > 0.0 ? std::min(1.0, _t_esmaecer / _dur_esmaecer) : 1.0;
}

// A looping state ends on the pass where it wraps; one with no duration counts as finished at
// once, so NO_FIM can't block on it.
bool MaquinaEstados::_terminou_atual() const {
    if (_tempo_atual.loop) return _voltou;
    return _tempo_atual.duracao > 0.0 ? _tempo_atual.posicao >= _tempo_atual.duracao - FOLGA : true;
}

// nome must be an existing state, since novo is used without a check.
void MaquinaEstados::_entrar(ContextoAnimacao& ctx, const std::string& nome, double esmaecimento) {
    NoAnimacao* novo = estado(nome);
    NoAnimacao* velho = estado(_atual);
    if (esmaecimento > 0.0 && velho) {
        // Quem já saía e o atual dividem o que sobra, na proporção do momento.
        const float f = float(fracao_esmaecimento());
        // Example: A fades to B with f = 0.25 when C is entered. A keeps 0.75, B joins with 0.25,
        // and both fade out under C. With no fade running f is 1, so older entries drop to zero
        // and are erased.
        for (auto& s : _saindo) s.peso *= (1.0f - f);
        _saindo.push_back({velho, f});
        // A state that is entered again can't also be leaving, or its node would be processed
        // twice per pass. The remaining weights are then scaled back to a sum of 1.
        std::erase_if(_saindo, [&](const Saindo& s) { return s.peso <= 0.0f || s.no == novo; });
        float soma = 0.0f;
        for (const auto& s : _saindo) soma += s.peso;
        if (soma > 0.0f)
            for (auto& s : _saindo) s.peso /= soma;
        _t_esmaecer = 0.0;
        _dur_esmaecer = esmaecimento;
    } else {
        _saindo.clear();
        _t_esmaecer = _dur_esmaecer = 0.0;
    }
    if (_saindo.empty()) _t_esmaecer = _dur_esmaecer = 0.0;
    novo->reiniciar();
    _atual = nome;
    _tempo_atual = {};
    _voltou = false;
    // The signal runs later, when the machine may be gone, so the lambda holds a weak reference
    // and its own copy of the name.
    Fraco<MaquinaEstados> eu(this);
    ctx.adiar([eu, nome] {
        if (auto* m = eu.obter()) m->estado_mudou.emitir(nome);
    });
}

TempoAnimacao MaquinaEstados::processar(ContextoAnimacao& ctx, double delta, float peso) {
    if (_estados.empty()) return {};
    if (_atual.empty() || !tem_estado(_atual))
        comecar(!_inicio.empty() && tem_estado(_inicio) ? _inicio : _estados[0].nome);

    // Um passo da viagem, ou uma transição automática quando não há viagem.
    const bool esmaecido = fracao_esmaecimento() >= 1.0 - FOLGA;
    if (!_caminho.empty()) {
        const TransicaoEstado* t = transicao(_atual, _caminho.front());
        if (!t) {
            // O grafo mudou no meio da viagem: recalcula a partir daqui.
            const std::string destino = _caminho.back();
            // destino was copied first because this clear destroys the string. If viajar finds no
            // path the trip ends here; otherwise its first step waits for the next processar.
            _caminho.clear();
            viajar(destino);
        } else if ((esmaecido || _passo_novo) && (t->troca == ModoTroca::IMEDIATA || _terminou_atual())) {
            const std::string prox = _caminho.front();
            _caminho.erase(_caminho.begin());
            _passo_novo = false;
            _entrar(ctx, prox, t->esmaecimento);
        }
    } else if (esmaecido) {
        // The first matching transition wins, and the break limits a pass to one, since _entrar
        // has already changed _atual.
        for (const auto& t : _transicoes) {
            if (!t.automatica || t.de != _atual) continue;
            if (t.troca == ModoTroca::IMEDIATA || _terminou_atual()) {
                const TransicaoEstado copia = t;
                _entrar(ctx, copia.para, copia.esmaecimento);
                break;
            }
        }
    }

    // The fade moves forward even when playback runs backwards.
    if (_dur_esmaecer > 0.0) _t_esmaecer += delta < 0 ? -delta : delta;
    const float f = float(fracao_esmaecimento());
    // The leaving weights sum to 1, so together with the new state's peso * f the total stays at
    // peso.
    for (const auto& s : _saindo) s.no->processar(ctx, delta, peso * (1.0f - f) * s.peso);
    if (f >= 1.0f) {
        _saindo.clear();
        _t_esmaecer = _dur_esmaecer = 0.0;
    }
    const double antes = _tempo_atual.posicao;
    _tempo_atual = estado(_atual)->processar(ctx, delta, peso * f);
    // Detects the wrap by position: going from 0.95 to 0.05 with positive delta sets it. _entrar
    // resets _tempo_atual, so the previous state's position isn't compared.
    _voltou = _tempo_atual.loop && delta > 0.0 && _tempo_atual.posicao < antes;
    return _tempo_atual;
}

// With _atual empty, the next processar picks the start state again through comecar.
void MaquinaEstados::reiniciar() {
    _atual.clear();
    _saindo.clear();
    _caminho.clear();
    _t_esmaecer = _dur_esmaecer = 0.0;
    _tempo_atual = {};
}

double MaquinaEstados::duracao(const ContextoAnimacao& ctx) const {
    const NoAnimacao* n = estado(_atual);
    return n ? n->duracao(ctx) : 0.0;
}

}  // namespace motor
