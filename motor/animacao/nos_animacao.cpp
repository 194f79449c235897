// Nós da árvore de animação: clipe, escala de tempo, mistura de dois, espaço 1D e disparo único.
#include "motor/animacao/nos_animacao.hpp"

#include <algorithm>
#include <numeric>

namespace motor {

namespace {
// Folga nas comparações de fim: somas de deltas em ponto flutuante raramente fecham exatas.
constexpr double FOLGA = 1e-9;
}  // namespace

// The clip is looked up by name on each call, so a missing one adds no pose, returns zeros and
// leaves _tempo where it was. The new time is stored before somar, so the sample and the returned
// position agree, and a weight of 0 still moves the clock.
TempoAnimacao NoAnimacaoClipe::processar(ContextoAnimacao& ctx, double delta, float peso) {
    const auto c = ctx.clipe(_clipe);
    if (!c) return {};
    // Wrapping needs a positive length; a looping clip of zero length takes the clamp instead and
    // stays at 0. The clamp also holds a negative delta at the start.
    _tempo = c->loop && c->duracao > 0.0 ? c->tempo_local(_tempo + delta)
                                         : std::clamp(_tempo + delta, 0.0, c->duracao);
    ctx.somar(c, _tempo, peso);
    return {_tempo, c->duracao, c->loop};
}

double NoAnimacaoClipe::duracao(const ContextoAnimacao& ctx) const {
    const auto c = ctx.clipe(_clipe);
    return c ? c->duracao : 0.0;
}

TempoAnimacao NoAnimacaoEscalaTempo::processar(ContextoAnimacao& ctx, double delta, float peso) {
    return _entrada ? _entrada->processar(ctx, delta * _escala, peso) : TempoAnimacao{};
}

void NoAnimacaoEscalaTempo::reiniciar() {
    if (_entrada) _entrada->reiniciar();
}

double NoAnimacaoEscalaTempo::duracao(const ContextoAnimacao& ctx) const {
    return _entrada ? _entrada->duracao(ctx) : 0.0;
}

// Both sides advance even at zero weight, so the hidden one keeps its time while _quantidade
// moves. With peso 0.8 and _quantidade 0.25, a receives 0.6 and b 0.2. The time returned is that
// of the heavier side, b at exactly 0.5, and duracao() uses the same threshold.
TempoAnimacao NoAnimacaoMistura2::processar(ContextoAnimacao& ctx, double delta, float peso) {
    TempoAnimacao ta, tb;
    if (_a) ta = _a->processar(ctx, delta, peso * (1.0f - _quantidade));
    if (_b) tb = _b->processar(ctx, delta, peso * _quantidade);
    return _quantidade < 0.5f ? ta : tb;
}

void NoAnimacaoMistura2::reiniciar() {
    if (_a) _a->reiniciar();
    if (_b) _b->reiniciar();
}

double NoAnimacaoMistura2::duracao(const ContextoAnimacao& ctx) const {
    const NoAnimacao* n = _quantidade < 0.5f ? _a.get() : _b.get();
    return n ? n->duracao(ctx) : 0.0;
}

NoAnimacao* NoAnimacaoEspaco1D::ponto(std::string_view nome) const {
    for (const auto& p : _pontos)
        if (p.nome == nome) return p.no.get();
    return nullptr;
}

// The result follows insertion order while the search runs over sorted indices, so processar() can
// pair w[i] with _pontos[i]. Outside an empty list the weights add up to 1, with at most two of
// them nonzero.
std::vector<float> NoAnimacaoEspaco1D::pesos() const {
    const size_t n = _pontos.size();
    std::vector<float> w(n, 0.0f);
    if (n == 0) return w;
    // Ordem por posição (estável: em posições iguais vale o que entrou antes).
    std::vector<size_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(),
                     [&](size_t a, size_t b) { return _pontos[a].posicao < _pontos[b].posicao; });
    // The limits are ordered first because std::clamp requires low <= high, and definir_limites
    // accepts them in either order.
    const float x = std::clamp(_posicao, std::min(_minimo, _maximo), std::max(_minimo, _maximo));
    if (x <= _pontos[ordem.front()].posicao) {
        w[ordem.front()] = 1.0f;
        return w;
    }
    if (x >= _pontos[ordem.back()].posicao) {
        w[ordem.back()] = 1.0f;
        return w;
    }
    // Here x lies strictly between the first and last positions. With points at 0, 1 and 3 and x =
    // 1.5, the second segment gives t = 0.25, so weights 0, 0.75 and 0.25. If two points share
    // position x, the segment ending there matches first and gives everything to the one added
    // earlier.
    for (size_t k = 0; k + 1 < n; ++k) {
        const float a = _pontos[ordem[k]].posicao, b = _pontos[ordem[k + 1]].posicao;
        if (x >= a && x <= b) {
            const float t = b > a ? (x - a) / (b - a) : 0.0f;
            w[ordem[k]] = 1.0f - t;
            w[ordem[k + 1]] = t;
            break;
        }
    }
    return w;
}

TempoAnimacao NoAnimacaoEspaco1D::processar(ContextoAnimacao& ctx, double delta, float peso) {
    const std::vector<float> w = pesos();
    TempoAnimacao r;
    // Starting below zero lets the first point be taken whatever its weight, and the strict
    // comparison keeps the earlier point on a tie. max_element in duracao() breaks ties the same
    // way, so both report the same point.
    float maior = -1.0f;
    for (size_t i = 0; i < _pontos.size(); ++i) {
        const TempoAnimacao t = _pontos[i].no->processar(ctx, delta, peso * w[i]);
        if (w[i] > maior) {
            maior = w[i];
            r = t;
        }
    }
    return r;
}

void NoAnimacaoEspaco1D::reiniciar() {
    for (auto& p : _pontos) p.no->reiniciar();
}

double NoAnimacaoEspaco1D::duracao(const ContextoAnimacao& ctx) const {
    const std::vector<float> w = pesos();
    if (w.empty()) return 0.0;
    const size_t i = size_t(std::max_element(w.begin(), w.end()) - w.begin());
    return _pontos[i].no->duracao(ctx);
}

// Only one request is held, so the last call made before this pass wins: disparar() followed by
// abortar() merely aborts. The request is consumed before the shot is mixed, and the principal
// entry advances on every path.
TempoAnimacao NoAnimacaoUmDisparo::processar(ContextoAnimacao& ctx, double delta, float peso) {
    switch (_pedido) {
        case Pedido::DISPARAR:
            if (_disparo) _disparo->reiniciar();
            _ativo = true;
            _esmaecendo = false;
            _tempo = 0.0;
            break;
        case Pedido::ABORTAR:
            _ativo = false;
            _esmaecendo = false;
            break;
        case Pedido::ESMAECER:
            // A repeated request during a fade is ignored, otherwise the fade would start over and
            // never reach its end.
            if (_ativo && !_esmaecendo) {
                _esmaecendo = true;
                _t_esmaecer = 0.0;
            }
            break;
        case Pedido::NENHUM:
            break;
    }
    _pedido = Pedido::NENHUM;
    // With no shot entry, a request to fire is dropped here: ativo() goes back to false and
    // terminou is not emitted.
    if (!_ativo || !_disparo) {
        _ativo = false;
        _f = 0.0f;
        return _principal ? _principal->processar(ctx, delta, peso) : TempoAnimacao{};
    }

    _tempo += delta;
    const double dur = _disparo->duracao(ctx);
    // The weight is the smallest of the fade-in, the requested fade-out and the natural fade-out.
    // With _entrada 0.2, _saida 0.4 and a duration of 1, it is 0.5 at _tempo 0.1, 1 at 0.5 and 0.5
    // again at 0.8.
    double f = _entrada > 0.0 ? std::min(1.0, _tempo / _entrada) : 1.0;
    bool fim = false;
    if (_esmaecendo) {
        _t_esmaecer += delta;
        const double g = _saida > 0.0 ? 1.0 - _t_esmaecer / _saida : 0.0;
        if (g <= FOLGA) fim = true;
        f = std::min(f, std::max(0.0, g));
    }
    const double resto = dur - _tempo;
    if (_saida > 0.0 && resto < _saida) f = std::min(f, std::max(0.0, resto / _saida));
    if (resto <= FOLGA) fim = true;
    // The final pass gives the principal its full weight, so no trace of the shot is left when
    // _ativo is cleared below.
    if (fim) f = 0.0;
    _f = float(f);

    const TempoAnimacao t =
        _principal ? _principal->processar(ctx, delta, peso * (1.0f - _f)) : TempoAnimacao{};
    _disparo->processar(ctx, delta, peso * _f);
    if (fim) {
        _ativo = false;
        _esmaecendo = false;
        // The deferred call may run after this node has been destroyed, so it holds a weak
        // reference and checks it before emitting.
        Fraco<NoAnimacaoUmDisparo> eu(this);
        ctx.adiar([eu] {
            if (auto* n = eu.obter()) n->terminou.emitir();
        });
    }
    return t;
}

void NoAnimacaoUmDisparo::reiniciar() {
    if (_principal) _principal->reiniciar();
}

double NoAnimacaoUmDisparo::duracao(const ContextoAnimacao& ctx) const {
    return _principal ? _principal->duracao(ctx) : 0.0;
}

}  // namespace motor
