// A ponte do Jogador para os controles de toque e o preparo da camada pelas opções.
#include "src/cena/jogador_toque.hpp"

#include "motor/nucleo/servicos.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/jogador.hpp"

#include <memory>

namespace ididu {

// Links on-screen touch controls to a player and creates or removes their layer as the options
// change. The bridge looks its player up on each call, so once the player is gone setters do
// nothing and the distance is the default one. preparar stores the scene's pointers before running
// _aplicar, which needs _dona and runs again on later option changes.
PonteToqueJogador::PonteToqueJogador(Jogador* jogador) : _jogador(jogador) {}

void PonteToqueJogador::definir_jogador(Jogador* jogador) {
    _jogador = jogador;
}

void PonteToqueJogador::definir_entrada_toque(const motor::Vetor2& v) {
    if (Jogador* j = _jogador.obter()) j->entrada_toque = v;
}

void PonteToqueJogador::girar_por(const motor::Vetor2& deslocamento, float fator) {
    if (Jogador* j = _jogador.obter()) j->girar_por(deslocamento, fator);
}

void PonteToqueJogador::definir_distancia(float metros) {
    if (Jogador* j = _jogador.obter()) j->definir_distancia(metros);
}

float PonteToqueJogador::distancia_alvo() const {
    const Jogador* j = _jogador.obter();
    return j ? j->_distancia_alvo : Jogador::DISTANCIA;
}

void ToqueDaCena::preparar(motor::No& dona, JogadorToque* jogador, CenaDona* cena) {
    _dona = &dona;
    _jogador = jogador;
    _cena = cena;
    _aplicar();
}

void ToqueDaCena::_aplicar() {
    Config* c = motor::Servicos::obter<Config>("Config");
    if (!c || !_dona) return;
    if (!_ligado_a_config) {
        // Never reset, so repeated calls add no second handler; without Config it stays false and
        // a later preparar can still connect.
        _ligado_a_config = true;
        c->opcoes_mudaram.conectar(_dona, [this] { _aplicar(); });
    }
    ControlesToque* atual = controles();
    if (c->toque_ligado() && !atual) {
        auto* t = _dona->criar_filho<ControlesToque>();
        _controles = t;
        t->configurar(_jogador, _cena);
        t->tocou_no_mundo.conectar(_dona, [this](motor::Vetor2 p) {
            if (ao_tocar) ao_tocar(p);
        });
        // Can run inside preparar itself, so ao_criar has to be assigned before that call.
        if (ao_criar) ao_criar();
    } else if (!c->toque_ligado() && atual) {
        atual->liberar_depois();
        _controles = nullptr;
        // Without this the player would keep the last input the removed layer gave it.
        if (_jogador) _jogador->definir_entrada_toque(motor::Vetor2(0.0f));
    }
}

void ToqueDaCena::mostrar(bool sim) {
    if (ControlesToque* t = controles()) t->definir_visivel(sim);
}

}  // namespace ididu
