// Trampolim de retomada, esperas e donos de tarefas.
#include "motor/nucleo/tarefa.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/registro.hpp"

#include <algorithm>
#include <exception>
#include <string>

namespace motor {
namespace detalhe {

Arvore* PromessaBase::arvore() const {
    const PromessaBase* r = raiz;
    return (r && r->dono) ? r->dono->arvore() : nullptr;
}

void PromessaBase::unhandled_exception() noexcept {
    if (pai) {
        erro = std::current_exception();
        return;
    }
    // Raiz: ninguém para relançar. Avisa e a tarefa termina.
    try {
        throw;
    } catch (const std::exception& e) {
        relatar_erro(std::string("exceção não tratada numa tarefa: ") + e.what());
    } catch (...) {
        relatar_erro("exceção não tratada numa tarefa");
    }
}

void retomar(PromessaBase* p) {
    while (p) {
        PromessaBase* raiz = p->raiz;
        const bool ja_rodava = raiz->em_execucao;
        raiz->em_execucao = true;
        p->eu.resume();
        if (!ja_rodava) raiz->em_execucao = false;
        // O dono morreu enquanto a cadeia rodava: agora que ela suspendeu, destrói.
        if (raiz->cancelada && !ja_rodava) {
            raiz->eu.destroy();
            return;
        }
        if (!p->eu.done()) return;
        if (p->pai && p->pai_aguardando) {
            p->pai_aguardando = false;
            p = p->pai;  // a filha é destruída pelo pai, ao sair do co_await
            continue;
        }
        if (p == raiz && raiz->dono) raiz->dono->_concluir(raiz);
        return;
    }
}

Espera::~Espera() {
    if (_lista) _lista->remover(this);
    if (_fila) _fila->_cancelar_retomada(this);
}

void Espera::acordar() {
    if (!promessa) return;
    // Dono em desmontagem: a espera fica sem retomar e o quadro é destruído com ele.
    const DonoTarefas* dono = promessa->raiz ? promessa->raiz->dono : nullptr;
    if (dono && dono->retomadas_paradas()) return;
    if (Arvore* a = promessa->arvore()) {
        a->_enfileirar_retomada(this);
    } else {
        // Sem árvore não há fase de retomadas: retoma já.
        retomar(promessa);
    }
}

ListaEsperas::~ListaEsperas() {
    for (Espera* e : _itens) e->_lista = nullptr;
}

void ListaEsperas::adicionar(Espera* e) {
    if (e->_lista) e->_lista->remover(e);
    e->_lista = this;
    e->_seq = ++_seq;
    _itens.push_back(e);
}

void ListaEsperas::remover(Espera* e) {
    auto it = std::find(_itens.begin(), _itens.end(), e);
    if (it != _itens.end()) _itens.erase(it);
    e->_lista = nullptr;
}

void EsperaTempo::_registrar() {
    Arvore* a = promessa->arvore();
    if (!a) {
        avisar("esperar() numa tarefa sem árvore: a tarefa não será retomada");
        return;
    }
    prazo = a->tempo() + segundos;
    a->_esperas_tempo.adicionar(this);
}

void EsperaQuadro::_registrar() {
    Arvore* a = promessa->arvore();
    if (!a) {
        avisar("proximo_quadro() numa tarefa sem árvore: a tarefa não será retomada");
        return;
    }
    quadro = a->quadro();
    a->_esperas_quadro.adicionar(this);
}

}  // namespace detalhe

DonoTarefas::DonoTarefas(Arvore* arvore) : _arvore(arvore) {}

DonoTarefas::~DonoTarefas() {
    cancelar_todas();
}

Arvore* DonoTarefas::arvore() const {
    return _no ? _no->arvore() : _arvore.obter();
}

void DonoTarefas::definir_arvore(Arvore* arvore) {
    _arvore = arvore;
}

void DonoTarefas::iniciar(Tarefa<void> tarefa) {
    if (!tarefa.valida()) {
        avisar("iniciar() com uma tarefa vazia");
        return;
    }
    auto h = tarefa._soltar();
    if (h.done()) {
        h.destroy();
        return;
    }
    auto& p = h.promise();
    p.dono = this;
    p.raiz = &p;
    p.pai = nullptr;
    _raizes.push_back(&p);
    detalhe::retomar(&p);
}

void DonoTarefas::_concluir(detalhe::PromessaBase* raiz) {
    auto it = std::find(_raizes.begin(), _raizes.end(), raiz);
    if (it == _raizes.end()) return;  // em cancelamento: quem cancela destrói
    _raizes.erase(it);
    raiz->dono = nullptr;
    raiz->eu.destroy();
}

void DonoTarefas::cancelar_todas() {
    while (!_raizes.empty()) {
        std::vector<detalhe::PromessaBase*> raizes;
        raizes.swap(_raizes);
        for (detalhe::PromessaBase* p : raizes) {
            p->dono = nullptr;
            if (p->em_execucao) {
                // Destruir um quadro que está rodando é indefinido: o trampolim destrói quando ele suspender.
                p->cancelada = true;
            } else {
                p->eu.destroy();
            }
        }
    }
}

}  // namespace motor
