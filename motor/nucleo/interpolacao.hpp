// Interpolacao: animação de valores por tempo (tween). Passos em sequência por padrão; paralelo() junta
// o próximo passo ao anterior. Passos: propriedade (de -> para com suavização), intervalo, chamada.
// Anda na fase "temporizadores e interpolações"; `concluida` é emitido ao terminar; co_await dá true se
// terminou e false se foi morta (matar(), dono ou alvo liberados). Morre com o nó que a criou e com
// os alvos vinculados. O tipo T de uma propriedade precisa de misturar(a, b, t) (achado por ADL ou aqui:
// float, double, int, glm vec2/3/4, quat); outros módulos acrescentam sobrecargas.
#pragma once

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace motor {

class Arvore;
class No;

// Curva da suavização e lado em que ela age.
enum class Transicao { LINEAR, SENO, QUAD, CUBICA, EXPO, VOLTA };
enum class Atenuacao { ENTRADA, SAIDA, ENTRADA_SAIDA, SAIDA_ENTRADA };

// t em [0, 1] -> fração suavizada (VOLTA passa um pouco de 1 antes de assentar).
double suavizar(Transicao transicao, Atenuacao atenuacao, double t);

inline float misturar(float a, float b, double t) {
    return a + (b - a) * static_cast<float>(t);
}
inline double misturar(double a, double b, double t) {
    return a + (b - a) * t;
}
inline int misturar(int a, int b, double t) {
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
inline int64_t misturar(int64_t a, int64_t b, double t) {
    return static_cast<int64_t>(std::llround(static_cast<double>(a) + (static_cast<double>(b - a)) * t));
}
inline glm::vec2 misturar(const glm::vec2& a, const glm::vec2& b, double t) {
    return a + (b - a) * static_cast<float>(t);
}
inline glm::vec3 misturar(const glm::vec3& a, const glm::vec3& b, double t) {
    return a + (b - a) * static_cast<float>(t);
}
inline glm::vec4 misturar(const glm::vec4& a, const glm::vec4& b, double t) {
    return a + (b - a) * static_cast<float>(t);
}
inline glm::quat misturar(const glm::quat& a, const glm::quat& b, double t) {
    return glm::slerp(a, b, static_cast<float>(t));
}

class Interpolacao;

namespace detalhe {

class PassoBase {
  public:
    virtual ~PassoBase() = default;
    double atraso = 0.0;
    double duracao = 0.0;
    Transicao transicao = Transicao::LINEAR;
    Atenuacao atenuacao = Atenuacao::ENTRADA_SAIDA;

    // Chamados por Interpolacao: começar ao vencer o atraso, avançar com a fração bruta, terminar no fim.
    virtual void comecar() {}
    virtual void avancar(double /*fracao*/) {}
    virtual void terminar() {}
    // Volta ao estado inicial para repetir.
    void rearmar() {
        comecado = false;
        terminado = false;
    }

    bool comecado = false;
    bool terminado = false;
};

}  // namespace detalhe

template <class T>
class PassoPropriedade final : public detalhe::PassoBase {
  public:
    using Ler = std::function<T()>;
    using Escrever = std::function<void(const T&)>;

    PassoPropriedade(Ler ler, Escrever escrever, std::optional<T> de, T para, double dur)
        : _ler(std::move(ler)),
          _escrever(std::move(escrever)),
          _de_fixo(std::move(de)),
          _para(std::move(para)) {
        duracao = dur > 0.0 ? dur : 0.0;
    }

    PassoPropriedade& definir_transicao(Transicao t) {
        transicao = t;
        return *this;
    }
    PassoPropriedade& definir_atenuacao(Atenuacao a) {
        atenuacao = a;
        return *this;
    }
    PassoPropriedade& definir_atraso(double s) {
        atraso = s > 0.0 ? s : 0.0;
        return *this;
    }
    // Valor inicial explícito (em vez do lido ao começar).
    PassoPropriedade& desde(T de) {
        _de_fixo = std::move(de);
        return *this;
    }

    void comecar() override {
        if (_de_fixo)
            _de = *_de_fixo;
        else if (_ler)
            _de = _ler();
        else
            _de = _para;
    }
    void avancar(double fracao) override {
        if (_escrever) _escrever(misturar(_de, _para, suavizar(transicao, atenuacao, fracao)));
    }
    void terminar() override {
        if (_escrever) _escrever(_para);
    }

  private:
    Ler _ler;
    Escrever _escrever;
    std::optional<T> _de_fixo;
    T _de{};
    T _para;
};

class PassoIntervalo final : public detalhe::PassoBase {
  public:
    explicit PassoIntervalo(double s) { duracao = s > 0.0 ? s : 0.0; }
};

class PassoChamada final : public detalhe::PassoBase {
  public:
    explicit PassoChamada(std::function<void()> f) : _f(std::move(f)) {}
    PassoChamada& definir_atraso(double s) {
        atraso = s > 0.0 ? s : 0.0;
        return *this;
    }
    void terminar() override {
        if (_f) _f();
    }

  private:
    std::function<void()> _f;
};

// co_await interpolacao (ou interpolacao.fim()): true se terminou, false se morreu antes.
class EsperaFimInterpolacao : public detalhe::Espera {
  public:
    explicit EsperaFimInterpolacao(Interpolacao* i) : _alvo(i) {}
    bool await_ready() noexcept;
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        promessa = detalhe::base_de(h);
        _registrar();
    }
    bool await_resume() const noexcept { return resultado; }
    bool resultado = false;

  private:
    void _registrar();
    Interpolacao* _alvo;
};

class Interpolacao : public AlvoFraco {
  public:
    ~Interpolacao();
    Interpolacao(const Interpolacao&) = delete;
    Interpolacao& operator=(const Interpolacao&) = delete;

    // De `de` a `para` em `duracao` s, escrevendo por `escrever(const T&)`.
    template <class T, class E>
    PassoPropriedade<T>& propriedade(E&& escrever, T de, T para, double duracao) {
        return _adicionar_propriedade<T>(nullptr, std::forward<E>(escrever), std::optional<T>(std::move(de)),
                                         std::move(para), duracao);
    }
    // Do valor lido por `ler()` quando o passo começa até `para`.
    template <class T, class L, class E>
    PassoPropriedade<T>& propriedade_atual(L&& ler, E&& escrever, T para, double duracao) {
        return _adicionar_propriedade<T>(std::forward<L>(ler), std::forward<E>(escrever), std::nullopt,
                                         std::move(para), duracao);
    }
    PassoIntervalo& intervalo(double segundos);
    PassoChamada& chamada(std::function<void()> funcao);

    // O próximo passo roda junto com o anterior.
    Interpolacao& paralelo();
    // O próximo passo vem depois do anterior, mesmo com definir_paralelo(true).
    Interpolacao& encadear();
    // Todos os passos seguintes em paralelo (true) ou em sequência (false, o padrão).
    Interpolacao& definir_paralelo(bool paralelo);
    // Padrões para os passos de propriedade seguintes.
    Interpolacao& definir_transicao(Transicao t);
    Interpolacao& definir_atenuacao(Atenuacao a);
    // Quantas vezes toda a sequência roda (1 padrão; 0 sem fim).
    Interpolacao& definir_repeticoes(int vezes);
    // Morre se `alvo` for liberado (além do nó dono).
    Interpolacao& vincular(No* alvo);

    // Para de vez, sem emitir `concluida`; quem aguarda é retomado com false.
    void matar();
    void pausar() { _pausada = true; }
    void continuar() { _pausada = false; }
    // Nem concluída nem morta.
    bool ativa() const { return !_acabou; }
    bool concluiu() const { return _concluiu; }
    bool pausada() const { return _pausada; }

    Sinal<> concluida;

    EsperaFimInterpolacao fim() { return EsperaFimInterpolacao(this); }
    EsperaFimInterpolacao operator co_await() { return fim(); }

  private:
    friend class Arvore;
    friend class No;
    friend class EsperaFimInterpolacao;
    Interpolacao(Arvore* arvore, No* dono);

    template <class T, class L, class E>
    PassoPropriedade<T>& _adicionar_propriedade(L&& ler, E&& escrever, std::optional<T> de, T para,
                                                double dur) {
        typename PassoPropriedade<T>::Ler l;
        if constexpr (!std::is_null_pointer_v<std::decay_t<L>>) l = std::forward<L>(ler);
        auto p = std::make_unique<PassoPropriedade<T>>(
            std::move(l), typename PassoPropriedade<T>::Escrever(std::forward<E>(escrever)), std::move(de),
            std::move(para), dur);
        p->transicao = _transicao;
        p->atenuacao = _atenuacao;
        return static_cast<PassoPropriedade<T>&>(_adicionar(std::move(p)));
    }
    detalhe::PassoBase& _adicionar(std::unique_ptr<detalhe::PassoBase> passo);
    // Fase de interpolações: avança; devolve false quando acabou (concluída ou morta).
    bool _avancar(double delta);
    void _acabar(bool concluiu);
    bool _alvos_vivos() const;

    struct Grupo {
        std::vector<std::unique_ptr<detalhe::PassoBase>> passos;
        double total = 0.0;  // maior atraso + duração
    };
    std::vector<Grupo> _grupos;
    size_t _grupo_atual = 0;
    double _t_grupo = 0.0;
    bool _proximo_paralelo = false;
    bool _tudo_paralelo = false;
    bool _forcar_sequencia = false;
    Transicao _transicao = Transicao::LINEAR;
    Atenuacao _atenuacao = Atenuacao::ENTRADA_SAIDA;
    int _repeticoes = 1;
    int _voltas = 0;
    bool _pausada = false;
    bool _acabou = false;
    bool _concluiu = false;
    bool _avisou_vazia = false;

    Arvore* _arvore;  // árvore dona ou do nó dono na criação
    No* _dono;        // nullptr: possuída pela árvore
    std::vector<Fraco<No>> _vinculos;
    Arvore* _registro = nullptr;         // árvore onde está registrada para andar
    Arvore* _arvore_acabadas = nullptr;  // árvore em cuja lista de acabadas está (libera no fim do quadro)
    detalhe::ListaEsperas _esperas_fim;
};

}  // namespace motor
