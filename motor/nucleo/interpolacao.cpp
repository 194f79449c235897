// Interpolacao: grupos de passos (um grupo = passos em paralelo; grupos em sequência), suavizações.
#include "motor/nucleo/interpolacao.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/registro.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {
constexpr double FOLGA = 1e-9;
constexpr double PI = 3.14159265358979323846;
// Constante usual do "back": passa ~10% do alvo.
constexpr double VOLTA_C1 = 1.70158;

// Curva "de entrada" de cada transição; as outras atenuações saem dela por simetria.
double curva_entrada(Transicao tr, double t) {
    switch (tr) {
        case Transicao::LINEAR:
            return t;
        case Transicao::SENO:
            return 1.0 - std::cos(t * PI / 2.0);
        case Transicao::QUAD:
            return t * t;
        case Transicao::CUBICA:
            return t * t * t;
        case Transicao::EXPO:
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
        case Transicao::VOLTA:
            return (VOLTA_C1 + 1.0) * t * t * t - VOLTA_C1 * t * t;
    }
    return t;
}
}  // namespace

double suavizar(Transicao transicao, Atenuacao atenuacao, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (transicao == Transicao::LINEAR) return t;
    auto entrada = [&](double x) { return curva_entrada(transicao, x); };
    auto saida = [&](double x) { return 1.0 - entrada(1.0 - x); };
    switch (atenuacao) {
        case Atenuacao::ENTRADA:
            return entrada(t);
        case Atenuacao::SAIDA:
            return saida(t);
        case Atenuacao::ENTRADA_SAIDA:
            return t < 0.5 ? entrada(2.0 * t) / 2.0 : 1.0 - entrada(2.0 - 2.0 * t) / 2.0;
        case Atenuacao::SAIDA_ENTRADA:
            return t < 0.5 ? saida(2.0 * t) / 2.0 : 0.5 + entrada(2.0 * t - 1.0) / 2.0;
    }
    return t;
}

bool EsperaFimInterpolacao::await_ready() noexcept {
    if (!_alvo || _alvo->_acabou) {
        resultado = _alvo && _alvo->_concluiu;
        return true;
    }
    return false;
}

void EsperaFimInterpolacao::_registrar() {
    _alvo->_esperas_fim.adicionar(this);
}

Interpolacao::Interpolacao(Arvore* arvore, No* dono) : _arvore(arvore), _dono(dono) {}

Interpolacao::~Interpolacao() {
    // Quem ainda espera é retomado: com false se morreu antes, com true se o dono a destruiu durante o
    // próprio aviso de conclusão (antes de as esperas serem acordadas).
    _acabou = true;
    const bool concluiu = _concluiu;
    _esperas_fim.acordar_todas(
        [concluiu](detalhe::Espera& e) { static_cast<EsperaFimInterpolacao&>(e).resultado = concluiu; });
    if (_registro) _registro->_cancelar_interpolacao(this);
    if (_arvore_acabadas) {
        auto& v = _arvore_acabadas->_interpolacoes_acabadas;
        auto it = std::find(v.begin(), v.end(), this);
        if (it != v.end()) *it = nullptr;
    }
}

detalhe::PassoBase& Interpolacao::_adicionar(std::unique_ptr<detalhe::PassoBase> passo) {
    const bool junto = !_grupos.empty() && !_forcar_sequencia && (_proximo_paralelo || _tudo_paralelo);
    _proximo_paralelo = false;
    _forcar_sequencia = false;
    if (!junto) _grupos.emplace_back();
    Grupo& g = _grupos.back();
    g.passos.push_back(std::move(passo));
    return *g.passos.back();
}

PassoIntervalo& Interpolacao::intervalo(double segundos) {
    return static_cast<PassoIntervalo&>(_adicionar(std::make_unique<PassoIntervalo>(segundos)));
}

PassoChamada& Interpolacao::chamada(std::function<void()> funcao) {
    return static_cast<PassoChamada&>(_adicionar(std::make_unique<PassoChamada>(std::move(funcao))));
}

Interpolacao& Interpolacao::paralelo() {
    _proximo_paralelo = true;
    return *this;
}

Interpolacao& Interpolacao::encadear() {
    _forcar_sequencia = true;
    return *this;
}

Interpolacao& Interpolacao::definir_paralelo(bool paralelo) {
    _tudo_paralelo = paralelo;
    return *this;
}

Interpolacao& Interpolacao::definir_transicao(Transicao t) {
    _transicao = t;
    return *this;
}

Interpolacao& Interpolacao::definir_atenuacao(Atenuacao a) {
    _atenuacao = a;
    return *this;
}

Interpolacao& Interpolacao::definir_repeticoes(int vezes) {
    _repeticoes = vezes < 0 ? 1 : vezes;
    return *this;
}

Interpolacao& Interpolacao::vincular(No* alvo) {
    if (alvo) _vinculos.emplace_back(alvo);
    return *this;
}

bool Interpolacao::_alvos_vivos() const {
    for (const auto& v : _vinculos)
        if (!v.obter()) return false;
    return true;
}

void Interpolacao::matar() {
    if (_acabou) return;
    _acabar(false);
    // Sai da fase de interpolações e é liberada no fim do quadro (fora da árvore, ao entrar nela).
    if (Arvore* a = _registro ? _registro : (_dono ? _dono->arvore() : _arvore))
        a->_interpolacao_acabou(this);
}

void Interpolacao::_acabar(bool concluiu) {
    _acabou = true;
    _concluiu = concluiu;
    if (concluiu) {
        // Um ouvinte pode destruir o dono (e esta interpolação com ele): o destrutor já acordou as esperas.
        const Fraco<Interpolacao> viva(this);
        concluida.emitir();
        if (!viva.obter()) return;
    }
    _esperas_fim.acordar_todas(
        [concluiu](detalhe::Espera& e) { static_cast<EsperaFimInterpolacao&>(e).resultado = concluiu; });
}

bool Interpolacao::_avancar(double delta) {
    if (_acabou) return false;
    if (!_alvos_vivos()) {
        _acabar(false);
        return false;
    }
    if (_pausada) return true;
    if (_grupos.empty()) {
        if (!_avisou_vazia) {
            _avisou_vazia = true;
            avisar("interpolação sem passos: concluída na hora");
        }
        _acabar(true);
        return false;
    }
    // As chamadas e escritas do usuário podem destruir o dono, e esta interpolação com ele.
    const Fraco<Interpolacao> viva(this);
    double resto = delta;
    bool volta_vazia = true;  // uma volta inteira sem duração não repete no mesmo quadro
    for (;;) {
        _t_grupo += resto;
        resto = 0.0;
        // Índices (não referências): uma chamada pode acrescentar passos e realocar os vetores.
        const size_t gi = _grupo_atual;
        double total = 0.0;
        for (size_t k = 0; k < _grupos[gi].passos.size(); ++k) {
            detalhe::PassoBase* p = _grupos[gi].passos[k].get();
            total = std::max(total, p->atraso + p->duracao);
            if (p->terminado) continue;
            if (_t_grupo + FOLGA < p->atraso) continue;
            if (!p->comecado) {
                p->comecado = true;
                p->comecar();
                if (!viva.obter()) return false;
            }
            if (_t_grupo + FOLGA >= p->atraso + p->duracao) {
                p->terminado = true;
                p->terminar();
            } else {
                p->avancar((_t_grupo - p->atraso) / p->duracao);
            }
            if (!viva.obter() || _acabou) return false;  // destruída ou morta por uma chamada
        }
        if (total > FOLGA) volta_vazia = false;
        if (_t_grupo + FOLGA < total) return true;
        resto = std::max(0.0, _t_grupo - total);
        _t_grupo = 0.0;
        ++_grupo_atual;
        if (_grupo_atual < _grupos.size()) continue;
        ++_voltas;
        if (_repeticoes == 0 || _voltas < _repeticoes) {
            _grupo_atual = 0;
            for (auto& g : _grupos)
                for (auto& p : g.passos) p->rearmar();
            if (volta_vazia) return true;
            volta_vazia = true;
            continue;
        }
        _acabar(true);
        return false;
    }
}

}  // namespace motor
