// Tarefa<T>: corrotina C++20 do laço principal (um só fio), mais as peças de espera que os outros
// aguardáveis usam (sinal, tempo, próximo quadro, outra tarefa, Futuro).
//
// Regras (ver docs/nucleo.md):
// - Preguiçosa: começa quando é aguardada (co_await) ou quando um dono a inicia (No::iniciar,
//   DonoTarefas::iniciar), e corre sincronamente até a primeira suspensão de verdade. Aguardar uma
//   tarefa que termina sem suspender não custa quadro nem pilha.
// - Dono: quem a inicia a possui. Destruir o dono destrói os quadros suspensos; cada espera sai do seu
//   registro no destrutor, e nada é retomado depois.
// - Retomadas vão para a fila da árvore e acontecem na fase "corrotinas retomadas" do quadro. Sem árvore
//   (dono fora dela), sinais e futuros retomam na hora; tempo e quadro exigem árvore.
// - Armadilhas do g++ 12: (1) await_suspend devolve bool e retoma a filha na hora, e a conclusão tardia
//   volta ao pai por um trampolim (detalhe::retomar), nunca por transferência simétrica, que só vira
//   chamada de cauda em -O2 sem sanitizadores; (2) nunca escreva uma lambda com captura dentro da
//   expressão do co_await: dê nome a ela antes; (3) uma lambda-corrotina com captura chamada num
//   temporário guarda um fecho pendurado: passe o estado por parâmetros (por valor) e não deixe
//   parâmetro por referência sobreviver a uma suspensão.
//
// Depende só da biblioteca padrão e de fraco.hpp.
#pragma once

#include "motor/nucleo/fraco.hpp"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace motor {

class Arvore;
class No;
class DonoTarefas;
template <class T>
class Tarefa;
template <class T>
class Futuro;
template <class T>
class Promessa;

namespace detalhe {

// Base comum das promessas de Tarefa<T>. Todo aguardável do núcleo exige uma destas.
struct PromessaBase {
    std::coroutine_handle<> eu;
    PromessaBase* pai = nullptr;  // quem aguarda esta tarefa (nullptr na raiz)
    PromessaBase* raiz = this;    // raiz da cadeia de awaits (a que tem dono)
    DonoTarefas* dono = nullptr;  // só na raiz
    bool pai_aguardando = false;  // o pai já suspendeu esperando esta filha
    bool em_execucao = false;     // só na raiz: a cadeia está rodando agora
    bool cancelada = false;       // só na raiz: o dono morreu enquanto ela rodava
    std::exception_ptr erro;

    // Árvore do dono da raiz (nullptr fora da árvore ou sem dono).
    Arvore* arvore() const;
    // Raiz: avisa e encerra. Filha: guarda para o pai relançar no co_await.
    void unhandled_exception() noexcept;
};

template <class P>
PromessaBase* base_de(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<PromessaBase, P>,
                  "os aguardáveis do núcleo só podem ser usados dentro de uma Tarefa<T>");
    return &h.promise();
}

// Trampolim: retoma a corrotina e, enquanto a que terminou tiver um pai esperando, retoma o pai no
// mesmo laço (a pilha não cresce com a profundidade da cadeia). Raiz concluída volta ao dono.
void retomar(PromessaBase* p);

class ListaEsperas;

// Uma espera suspensa. Quando acordada, entra na fila de retomadas da árvore (ou retoma já, sem árvore).
// O destrutor a tira de onde estiver registrada: é isso que impede retomar um quadro destruído.
class Espera {
  public:
    Espera() = default;
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;
    ~Espera();

    void acordar();
    bool registrada() const { return _lista != nullptr || _fila != nullptr; }

    PromessaBase* promessa = nullptr;

  private:
    friend class ListaEsperas;
    friend class motor::Arvore;
    ListaEsperas* _lista = nullptr;  // lista de espera onde está (sinal, futuro, tempo, quadro...)
    uint64_t _seq = 0;               // ordem de chegada nessa lista
    Arvore* _fila = nullptr;         // árvore em cuja fila de retomadas está
    size_t _indice_fila = 0;
};

// Lista FIFO de esperas. acordar_todas acorda, na ordem de chegada, só quem já estava na lista:
// quem se registra durante o acordar (por ex. retomado e de volta à espera) fica para a próxima vez.
class ListaEsperas {
  public:
    ListaEsperas() = default;
    ListaEsperas(const ListaEsperas&) = delete;
    ListaEsperas& operator=(const ListaEsperas&) = delete;
    ~ListaEsperas();

    void adicionar(Espera* e);
    void remover(Espera* e);
    bool vazia() const { return _itens.empty(); }
    size_t tamanho() const { return _itens.size(); }
    const std::vector<Espera*>& itens() const { return _itens; }

    template <class F>
    void acordar_todas(F&& preparar) {
        const uint64_t limite = _seq;
        while (!_itens.empty() && _itens.front()->_seq <= limite) {
            Espera* e = _itens.front();
            _itens.erase(_itens.begin());
            e->_lista = nullptr;
            preparar(*e);
            e->acordar();
        }
    }
    void acordar_todas() {
        acordar_todas([](Espera&) {});
    }
    // Tira da lista (sem acordar) as esperas que satisfazem pred, mantendo a ordem; devolve-as em `saida`.
    template <class Pred>
    void retirar_se(Pred&& pred, std::vector<Espera*>& saida) {
        size_t j = 0;
        for (size_t i = 0; i < _itens.size(); ++i) {
            Espera* e = _itens[i];
            if (pred(*e)) {
                e->_lista = nullptr;
                saida.push_back(e);
            } else {
                _itens[j++] = e;
            }
        }
        _itens.resize(j);
    }

  private:
    std::vector<Espera*> _itens;
    uint64_t _seq = 0;
};

// co_await esperar(segundos): retoma quando o tempo da árvore passar do prazo.
class EsperaTempo : public Espera {
  public:
    explicit EsperaTempo(double segundos) : segundos(segundos) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        promessa = base_de(h);
        _registrar();
    }
    void await_resume() const noexcept {}

    double segundos;
    double prazo = 0.0;  // em tempo da árvore; definido ao registrar

  private:
    void _registrar();
};

// co_await proximo_quadro(): retoma na fase de retomadas do quadro seguinte.
class EsperaQuadro : public Espera {
  public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        promessa = base_de(h);
        _registrar();
    }
    void await_resume() const noexcept {}

    uint64_t quadro = 0;  // quadro em que se registrou

  private:
    void _registrar();
};

template <class T>
struct PromessaTarefa;

struct Vazio {};
template <class T>
using Guardado = std::conditional_t<std::is_void_v<T>, Vazio, T>;

template <class T>
class EsperaFuturo;

template <class T>
struct EstadoFuturo {
    std::optional<Guardado<T>> valor;
    bool abandonado = false;
    ListaEsperas esperas;
};

}  // namespace detalhe

// Espera `segundos` de tempo da árvore (retoma na fase de retomadas do quadro em que vencer).
inline detalhe::EsperaTempo esperar(double segundos) {
    return detalhe::EsperaTempo(segundos);
}
// Espera o próximo quadro.
inline detalhe::EsperaQuadro proximo_quadro() {
    return detalhe::EsperaQuadro();
}

// Corrotina do laço. Tarefa<T> possui seu quadro até ser iniciada por um dono (que o assume) ou aguardada.
template <class T = void>
class [[nodiscard]] Tarefa {
  public:
    using promise_type = detalhe::PromessaTarefa<T>;

    Tarefa() = default;
    Tarefa(Tarefa&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Tarefa& operator=(Tarefa&& o) noexcept {
        if (this != &o) {
            _destruir();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Tarefa(const Tarefa&) = delete;
    Tarefa& operator=(const Tarefa&) = delete;
    ~Tarefa() { _destruir(); }

    bool valida() const { return static_cast<bool>(_h); }
    bool concluida() const { return _h && _h.done(); }

    // co_await tarefa: roda a filha na hora; se ela suspender, o pai suspende até ela terminar.
    // O valor é movido para fora: aguarde cada tarefa uma vez só.
    struct Aguardo {
        std::coroutine_handle<promise_type> filha;

        bool await_ready() const noexcept { return !filha || filha.done(); }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> pai) {
            detalhe::PromessaBase* pp = detalhe::base_de(pai);
            auto& f = filha.promise();
            f.pai = pp;
            f.raiz = pp->raiz;
            f.pai_aguardando = false;
            filha.resume();
            // Terminou sem suspender: o pai segue sem suspender (nada de pilha crescendo numa sequência).
            if (filha.done()) return false;
            f.pai_aguardando = true;
            return true;
        }
        T await_resume() {
            if (!filha) std::terminate();  // aguardar uma Tarefa vazia (já movida) é erro de programa
            auto& f = filha.promise();
            if (f.erro) std::rethrow_exception(f.erro);
            if constexpr (!std::is_void_v<T>) return std::move(*f.valor);
        }
    };
    Aguardo operator co_await() && noexcept { return Aguardo{_h}; }
    Aguardo operator co_await() & noexcept { return Aguardo{_h}; }

  private:
    friend class DonoTarefas;
    friend struct detalhe::PromessaTarefa<T>;
    explicit Tarefa(std::coroutine_handle<promise_type> h) : _h(h) {}
    std::coroutine_handle<promise_type> _soltar() { return std::exchange(_h, {}); }
    void _destruir() {
        if (_h) {
            _h.destroy();
            _h = {};
        }
    }

    std::coroutine_handle<promise_type> _h;
};

namespace detalhe {

template <class T>
struct PromessaTarefa : PromessaBase {
    std::optional<T> valor;

    Tarefa<T> get_return_object() {
        auto h = std::coroutine_handle<PromessaTarefa>::from_promise(*this);
        eu = h;
        return Tarefa<T>(h);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // Fica suspensa no fim: quem retoma o pai é o Aguardo (caso síncrono) ou o trampolim (caso tardio).
    std::suspend_always final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        valor.emplace(std::forward<U>(v));
    }
};

template <>
struct PromessaTarefa<void> : PromessaBase {
    Tarefa<void> get_return_object() {
        auto h = std::coroutine_handle<PromessaTarefa>::from_promise(*this);
        eu = h;
        return Tarefa<void>(h);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

// co_await futuro: pronto -> segue na hora; senão espera cumprir ou abandonar.
template <class T>
class EsperaFuturo : public Espera {
  public:
    explicit EsperaFuturo(std::shared_ptr<EstadoFuturo<T>> e) : _estado(std::move(e)) {}
    bool await_ready() const noexcept { return !_estado || _estado->valor || _estado->abandonado; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        promessa = base_de(h);
        _estado->esperas.adicionar(this);
    }
    // Futuro<T>: std::optional<T> (vazio se abandonado). Futuro<void>: true se cumprido.
    auto await_resume() {
        if constexpr (std::is_void_v<T>) {
            return _estado && _estado->valor.has_value();
        } else {
            if (_estado && _estado->valor) return std::optional<T>(*_estado->valor);
            return std::optional<T>();
        }
    }

  private:
    std::shared_ptr<EstadoFuturo<T>> _estado;
};

}  // namespace detalhe

// Resultado de um trabalho possuído por outro (um serviço de vida longa). Copiável; vários podem aguardar.
// Regra: se o dono do trabalho morre antes de cumprir, o futuro fica abandonado e quem aguarda é
// retomado com o resultado vazio (std::nullopt / false): quem espera só perde a resposta.
template <class T>
class Futuro {
  public:
    Futuro() = default;
    bool valido() const { return static_cast<bool>(_estado); }
    bool pronto() const { return _estado && _estado->valor.has_value(); }
    bool abandonado() const { return _estado && _estado->abandonado; }
    // Valor já cumprido (nullptr se ainda não). Para Futuro<void> só indica presença.
    const detalhe::Guardado<T>* valor() const { return pronto() ? &*_estado->valor : nullptr; }
    detalhe::EsperaFuturo<T> operator co_await() const { return detalhe::EsperaFuturo<T>(_estado); }

  private:
    friend class Promessa<T>;
    explicit Futuro(std::shared_ptr<detalhe::EstadoFuturo<T>> e) : _estado(std::move(e)) {}
    std::shared_ptr<detalhe::EstadoFuturo<T>> _estado;
};

// Lado que cumpre um Futuro (só um; movível). Destruída sem cumprir, abandona o futuro.
template <class T>
class Promessa {
  public:
    Promessa() : _estado(std::make_shared<detalhe::EstadoFuturo<T>>()) {}
    Promessa(Promessa&&) noexcept = default;
    Promessa& operator=(Promessa&& o) noexcept {
        if (this != &o) {
            _abandonar();
            _estado = std::move(o._estado);
        }
        return *this;
    }
    Promessa(const Promessa&) = delete;
    Promessa& operator=(const Promessa&) = delete;
    ~Promessa() { _abandonar(); }

    Futuro<T> futuro() const { return Futuro<T>(_estado); }
    bool cumprida() const { return _estado && _estado->valor.has_value(); }

    // Cumprir duas vezes não faz nada na segunda.
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    void cumprir(U valor) {
        if (!_estado || _estado->valor) return;
        _estado->valor.emplace(std::move(valor));
        _estado->esperas.acordar_todas();
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    void cumprir() {
        if (!_estado || _estado->valor) return;
        _estado->valor.emplace();
        _estado->esperas.acordar_todas();
    }

  private:
    void _abandonar() {
        if (_estado && !_estado->valor && !_estado->abandonado) {
            _estado->abandonado = true;
            _estado->esperas.acordar_todas();
        }
    }
    std::shared_ptr<detalhe::EstadoFuturo<T>> _estado;
};

namespace detalhe {
// Roda a tarefa e cumpre a promessa com o resultado. Corrotina livre com parâmetros por valor (armadilha 3).
template <class T>
Tarefa<void> cumprir_com(Tarefa<T> tarefa, Promessa<T> promessa) {
    if constexpr (std::is_void_v<T>) {
        co_await std::move(tarefa);
        promessa.cumprir();
    } else {
        promessa.cumprir(co_await std::move(tarefa));
    }
}
}  // namespace detalhe

// Possui tarefas raiz: destruí-lo destrói os quadros suspensos (e, em cascata, as filhas e suas esperas).
// No tem um; serviços de vida longa embutem o seu (com a árvore para tempo e quadros).
class DonoTarefas {
  public:
    DonoTarefas() = default;
    explicit DonoTarefas(Arvore* arvore);
    ~DonoTarefas();
    DonoTarefas(const DonoTarefas&) = delete;
    DonoTarefas& operator=(const DonoTarefas&) = delete;

    // Assume a tarefa e a roda na hora até a primeira suspensão. Uma tarefa concluída é liberada.
    void iniciar(Tarefa<void> tarefa);
    // Como iniciar, mas dá um Futuro do resultado: quem aguarda o futuro pode morrer sem cancelar o trabalho.
    template <class T>
    Futuro<T> iniciar_futuro(Tarefa<T> tarefa) {
        Promessa<T> p;
        Futuro<T> f = p.futuro();
        iniciar(detalhe::cumprir_com<T>(std::move(tarefa), std::move(p)));
        return f;
    }

    // Destrói todas as tarefas suspensas (nenhuma é retomada depois).
    void cancelar_todas();
    // Daqui em diante nenhuma tarefa deste dono é retomada: acordar uma espera não faz nada. A árvore
    // chama em todos os nós ao começar a desmontagem, quando os nós já não têm árvore e as retomadas
    // seriam feitas na hora, dentro do destrutor.
    void parar_retomadas() { _retomadas_paradas = true; }
    bool retomadas_paradas() const { return _retomadas_paradas; }
    size_t contar() const { return _raizes.size(); }

    Arvore* arvore() const;
    void definir_arvore(Arvore* arvore);

  private:
    friend class No;
    friend void detalhe::retomar(detalhe::PromessaBase* p);
    void _concluir(detalhe::PromessaBase* raiz);

    No* _no = nullptr;      // dono de um nó: a árvore é a do nó
    Fraco<Arvore> _arvore;  // dono avulso: a árvore dada
    std::vector<detalhe::PromessaBase*> _raizes;
    bool _retomadas_paradas = false;
};

}  // namespace motor
