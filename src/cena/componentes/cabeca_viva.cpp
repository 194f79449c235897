// CabecaViva: ondas do balanço da cabeça e do pescoço sobre o ModificadorBalanco do motor.
#include "src/cena/componentes/cabeca_viva.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ididu {

namespace {

// Cada eixo é uma soma de senos com frequências incomensuráveis, para o movimento não parecer repetido;
// os pesos de cada eixo somam 1, então a amplitude do ajuste é o teto do ângulo.
struct Parcela {
    float peso;
    float frequencia;  // rad/s
    float fase;        // rad
};
constexpr Parcela ACENO[] = {{0.7f, 0.61f, 0.0f}, {0.3f, 1.37f, 1.1f}};
constexpr Parcela GUINADA[] = {{0.75f, 0.33f, 0.4f}, {0.25f, 0.87f, 2.0f}};
constexpr Parcela INCLINACAO[] = {{1.0f, 0.47f, 0.7f}};

template <size_t N>
void ondas(std::vector<motor::OndaBalanco>& destino, const Parcela (&parcelas)[N], float amplitude_graus) {
    destino.resize(N);
    for (size_t i = 0; i < N; ++i)
        destino[i] = {amplitude_graus * parcelas[i].peso, parcelas[i].frequencia, parcelas[i].fase};
}

}  // namespace

CabecaViva::CabecaViva(std::string nome) : motor::ModificadorOsso(std::move(nome)) {
    // A cabeça vem primeiro: sem ela nada balança, nem o pescoço.
    _balanco.ossos = {{{"Head", "head"}, 1.0f - no_pescoco}, {{"Neck", "neck"}, no_pescoco}};
    _balanco.busca = motor::BuscaOsso::SUFIXO_SEPARADO;
    _balanco.exigir_primeiro = true;
    _configurar();
}

void CabecaViva::_configurar() const {
    ondas(_balanco.aceno, ACENO, aceno);
    ondas(_balanco.guinada, GUINADA, guinada);
    ondas(_balanco.inclinacao, INCLINACAO, inclinacao);
    _balanco.ossos[0].parcela = 1.0f - no_pescoco;
    _balanco.ossos[1].parcela = no_pescoco;
}

motor::Vetor3 CabecaViva::giro(double t) const {
    _configurar();
    return _balanco.giro(t);
}

int CabecaViva::osso_cabeca() const {
    const auto& achados = _balanco.ossos_achados();
    return achados.empty() ? -1 : achados[0];
}

int CabecaViva::osso_pescoco() const {
    const auto& achados = _balanco.ossos_achados();
    return achados.size() < 2 ? -1 : achados[1];
}

void CabecaViva::_modificar(motor::Esqueleto& esqueleto, double delta) {
    if (_ligado.obter() != &esqueleto) {
        _balanco.esquecer_ossos();
        _ligado = &esqueleto;
    }
    _configurar();
    // O relógio do balanço só anda para a frente (um delta negativo ou inválido não o volta).
    _balanco.aplicar(esqueleto, std::max(0.0, delta));
}

}  // namespace ididu
