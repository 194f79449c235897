// Nós da árvore de animação (objetos, não nós de cena). Cada nó avança o seu tempo e reparte um peso
// entre as entradas; as folhas (NoAnimacaoClipe) somam a amostra do clipe na mistura com o peso que
// chegou. NoAnimacaoEscalaTempo multiplica o tempo da entrada; NoAnimacaoMistura2 mistura duas
// entradas por uma quantidade; NoAnimacaoEspaco1D mistura pontos de uma reta por um parâmetro (ex.:
// a velocidade); NoAnimacaoUmDisparo toca uma entrada de disparo sobre a principal, com entrada e saída
// esmaecidas e `terminou` uma vez por disparo. A máquina de estados fica em maquina_estados.hpp.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "motor/animacao/clipe.hpp"
#include "motor/animacao/mistura_pose.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"

namespace motor {

// Onde um nó busca clipes e soma amostras; sinais a emitir depois de a pose do passo ser aplicada.
class ContextoAnimacao {
  public:
    ContextoAnimacao(std::function<std::shared_ptr<Clipe>(const std::string&)> clipes, MisturaPose* mistura)
        : _clipes(std::move(clipes)), _mistura(mistura) {}

    std::shared_ptr<Clipe> clipe(const std::string& nome) const { return _clipes ? _clipes(nome) : nullptr; }
    void somar(const std::shared_ptr<Clipe>& clipe, double tempo, float peso) {
        if (_mistura) _mistura->somar(clipe, tempo, peso);
    }
    // Emitido só depois de a pose ser aplicada (um ouvinte pode mexer na árvore à vontade).
    void adiar(std::function<void()> f) { _adiados.push_back(std::move(f)); }
    std::vector<std::function<void()>>& adiados() { return _adiados; }

  private:
    std::function<std::shared_ptr<Clipe>(const std::string&)> _clipes;
    MisturaPose* _mistura;
    std::vector<std::function<void()>> _adiados;
};

// Tempo de um nó depois de processar: posição e duração na escala do próprio nó.
struct TempoAnimacao {
    double posicao = 0.0;
    double duracao = 0.0;
    bool loop = false;
    double restante() const { return duracao - posicao; }
};

class NoAnimacao : public AlvoFraco {
  public:
    virtual ~NoAnimacao() = default;
    // Avança `delta` s (já na escala deste nó) e soma a pose com `peso` (pode ser 0: o tempo anda igual).
    virtual TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) = 0;
    // Volta ao começo (um estado que entra, um disparo novo).
    virtual void reiniciar() {}
    // Duração de uma volta, na escala deste nó (0 se não se sabe).
    virtual double duracao(const ContextoAnimacao& ctx) const = 0;
};

class NoAnimacaoClipe : public NoAnimacao {
  public:
    explicit NoAnimacaoClipe(std::string clipe = {}) : _clipe(std::move(clipe)) {}
    const std::string& clipe() const { return _clipe; }
    // Troca o clipe (vale no próximo processar); o tempo volta a zero.
    void definir_clipe(std::string clipe) {
        _clipe = std::move(clipe);
        _tempo = 0.0;
    }
    double tempo() const { return _tempo; }

    TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) override;
    void reiniciar() override { _tempo = 0.0; }
    double duracao(const ContextoAnimacao& ctx) const override;

  private:
    std::string _clipe;
    double _tempo = 0.0;
};

class NoAnimacaoEscalaTempo : public NoAnimacao {
  public:
    explicit NoAnimacaoEscalaTempo(std::unique_ptr<NoAnimacao> entrada) : _entrada(std::move(entrada)) {}
    double escala() const { return _escala; }
    void definir_escala(double s) { _escala = s; }
    NoAnimacao* entrada() const { return _entrada.get(); }

    TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) override;
    void reiniciar() override;
    double duracao(const ContextoAnimacao& ctx) const override;

  private:
    std::unique_ptr<NoAnimacao> _entrada;
    double _escala = 1.0;
};

class NoAnimacaoMistura2 : public NoAnimacao {
  public:
    NoAnimacaoMistura2(std::unique_ptr<NoAnimacao> a, std::unique_ptr<NoAnimacao> b)
        : _a(std::move(a)), _b(std::move(b)) {}
    float quantidade() const { return _quantidade; }
    // 0: só a; 1: só b.
    void definir_quantidade(float q) { _quantidade = q < 0 ? 0 : (q > 1 ? 1 : q); }
    NoAnimacao* a() const { return _a.get(); }
    NoAnimacao* b() const { return _b.get(); }

    TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) override;
    void reiniciar() override;
    double duracao(const ContextoAnimacao& ctx) const override;

  private:
    std::unique_ptr<NoAnimacao> _a, _b;
    float _quantidade = 0.0f;
};

// Pontos numa reta [minimo, maximo]; o parâmetro (limitado ao intervalo) cai entre dois pontos
// vizinhos e os mistura linearmente; antes do primeiro ou depois do último, esse ponto sozinho.
// Todos os pontos andam no tempo, com peso ou sem.
class NoAnimacaoEspaco1D : public NoAnimacao {
  public:
    NoAnimacaoEspaco1D(float minimo = 0.0f, float maximo = 1.0f) : _minimo(minimo), _maximo(maximo) {}

    template <class T>
    T* adicionar_ponto(std::string nome, float posicao, std::unique_ptr<T> no) {
        T* p = no.get();
        _pontos.push_back({std::move(nome), posicao, std::move(no)});
        return p;
    }
    size_t contar_pontos() const { return _pontos.size(); }
    NoAnimacao* ponto(std::string_view nome) const;
    float minimo() const { return _minimo; }
    float maximo() const { return _maximo; }
    void definir_limites(float minimo, float maximo) {
        _minimo = minimo;
        _maximo = maximo;
    }
    float posicao() const { return _posicao; }
    void definir_posicao(float x) { _posicao = x; }
    // Peso de cada ponto na posição atual, na ordem em que entraram.
    std::vector<float> pesos() const;

    TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) override;
    void reiniciar() override;
    double duracao(const ContextoAnimacao& ctx) const override;

  private:
    struct Ponto {
        std::string nome;
        float posicao;
        std::unique_ptr<NoAnimacao> no;
    };
    std::vector<Ponto> _pontos;
    float _minimo, _maximo;
    float _posicao = 0.0f;
};

// Disparo sobre a entrada principal: entra em `entrada` s, sai nos últimos `saida` s da duração do
// disparo (ou em `saida` s a partir de esmaecer()). Abortar corta na hora e não emite `terminou`;
// o fim natural e o fim de um esmaecer() emitem uma vez. Disparar de novo recomeça do zero.
class NoAnimacaoUmDisparo : public NoAnimacao {
  public:
    NoAnimacaoUmDisparo(std::unique_ptr<NoAnimacao> principal, std::unique_ptr<NoAnimacao> disparo,
                        double entrada = 0.0, double saida = 0.0)
        : _principal(std::move(principal)), _disparo(std::move(disparo)), _entrada(entrada), _saida(saida) {}

    NoAnimacao* principal() const { return _principal.get(); }
    NoAnimacao* disparo() const { return _disparo.get(); }
    double tempo_entrada() const { return _entrada; }
    double tempo_saida() const { return _saida; }
    void definir_tempos(double entrada, double saida) {
        _entrada = entrada > 0 ? entrada : 0;
        _saida = saida > 0 ? saida : 0;
    }

    // Pedidos valem no próximo processar.
    void disparar() { _pedido = Pedido::DISPARAR; }
    void abortar() { _pedido = Pedido::ABORTAR; }
    void esmaecer() { _pedido = Pedido::ESMAECER; }
    // Tocando ou saindo (ou com um disparo pedido).
    bool ativo() const { return _ativo || _pedido == Pedido::DISPARAR; }
    // Peso do disparo no último processar.
    float mistura_atual() const { return _f; }
    double tempo_disparo() const { return _tempo; }

    Sinal<> terminou;

    TempoAnimacao processar(ContextoAnimacao& ctx, double delta, float peso) override;
    void reiniciar() override;
    double duracao(const ContextoAnimacao& ctx) const override;

  private:
    enum class Pedido { NENHUM, DISPARAR, ABORTAR, ESMAECER };
    std::unique_ptr<NoAnimacao> _principal, _disparo;
    double _entrada, _saida;
    Pedido _pedido = Pedido::NENHUM;
    bool _ativo = false;
    bool _esmaecendo = false;
    double _tempo = 0.0;
    double _t_esmaecer = 0.0;
    float _f = 0.0f;
};

}  // namespace motor
