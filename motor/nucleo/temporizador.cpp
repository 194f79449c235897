// Temporizador: prazo em tempo da árvore, verificado na fase de temporizadores.
#include "motor/nucleo/temporizador.hpp"

#include "motor/nucleo/arvore.hpp"

#include <algorithm>

namespace motor {

namespace {
// Counts against the tree's clock in two forms: an absolute deadline while the node is in a tree,
// the remaining seconds while it is outside. Entering and leaving convert one into the other, so
// time spent outside does not count.
constexpr double FOLGA = 1e-9;
}

Temporizador::Temporizador(std::string nome) : No(std::move(nome)) {}

Temporizador::~Temporizador() {
    if (_registro) _registro->_cancelar_temporizador(this);
}

void Temporizador::iniciar(double s) {
    if (s > 0.0) segundos = s;
    _ativo = true;
    if (Arvore* a = arvore()) {
        _prazo = a->tempo() + segundos;
        a->_registrar_temporizador(this);
    } else {
        _restante_fora = segundos;
    }
}

void Temporizador::parar() {
    _ativo = false;
    if (_registro) _registro->_cancelar_temporizador(this);
}

double Temporizador::restante() const {
    if (!_ativo) return 0.0;
    if (const Arvore* a = arvore()) return std::max(0.0, _prazo - a->tempo());
    return _restante_fora;
}

void Temporizador::_interno_entrou() {
    if (!_ja_entrou) {
        _ja_entrou = true;
        if (inicio_automatico && !_ativo) {
            iniciar();
            return;
        }
    }
    if (_ativo) {
        _prazo = arvore()->tempo() + _restante_fora;
        arvore()->_registrar_temporizador(this);
    }
}

void Temporizador::_interno_saindo() {
    if (_ativo) _restante_fora = restante();
    if (_registro) _registro->_cancelar_temporizador(this);
}

void Temporizador::_verificar(double tempo) {
    // The slack absorbs rounding in accumulated time: with _prazo at 1.0, a tempo of 0.9999999995
    // already counts as due.
    if (!_ativo || tempo + FOLGA < _prazo) return;
    if (uma_vez) {
        parar();
    } else {
        // Repetição presa ao ritmo original (sem deriva); atrasada, esgota uma vez por quadro até alcançar.
        _prazo += segundos > 0.0 ? segundos : 0.0;
    }
    // Emitted last, once the state is settled: a handler that calls iniciar() on a one-shot timer
    // is not undone by parar().
    esgotado.emitir();
}

}  // namespace motor
