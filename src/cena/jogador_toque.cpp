// A ponte do Jogador para os controles de toque e o preparo da camada pelas opções.
#include "src/cena/jogador_toque.hpp"

#include "motor/nucleo/servicos.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/hud_cidade.hpp"
#include "src/cena/jogador.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ididu {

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

namespace {

class DonaToqueCena : public CenaDona {
  public:
    DonaToqueCena(CenaCidadeHud* cena, motor::No* dona, bool caminho)
        : _cena(cena), _dona(dona), _caminho(caminho) {}
    bool interface_bloqueada() const override;
    std::optional<std::string> motivo_bloqueio() const override;
    bool oferece_caminho() const override { return _caminho; }
    bool marcar_caminho(const std::string& id) override;
    void limpar_caminho() override;
    Hud* hud() const override;

  private:
    CenaCidadeHud* _cena;
    motor::No* _dona;
    bool _caminho;
};

bool DonaToqueCena::interface_bloqueada() const {
    return _cena && _cena->interface_bloqueada();
}

std::optional<std::string> DonaToqueCena::motivo_bloqueio() const {
    if (!_cena) return std::nullopt;
    return _cena->motivo_bloqueio();
}

bool DonaToqueCena::marcar_caminho(const std::string& id) {
    return _caminho && _cena && _cena->marcar_caminho(id);
}

void DonaToqueCena::limpar_caminho() {
    if (_caminho && _cena) _cena->limpar_caminho();
}

Hud* DonaToqueCena::hud() const {
    return _dona ? dynamic_cast<Hud*>(_dona->obter_no("Hud")) : nullptr;
}

}  // namespace

ToqueDaCena::ToqueDaCena() = default;
ToqueDaCena::~ToqueDaCena() = default;

void ToqueDaCena::preparar(motor::No& dona, Jogador* jogador, CenaCidadeHud* cena, bool oferece_caminho) {
    if (!_ponte) _ponte = std::make_unique<PonteToqueJogador>();
    _ponte->definir_jogador(jogador);
    _dona_cena = std::make_unique<DonaToqueCena>(cena, &dona, oferece_caminho);
    preparar(dona, _ponte.get(), _dona_cena.get());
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
        if (ao_criar) ao_criar();
    } else if (!c->toque_ligado() && atual) {
        atual->liberar_depois();
        _controles = nullptr;
        if (_jogador) _jogador->definir_entrada_toque(motor::Vetor2(0.0f));
    }
}

void ToqueDaCena::mostrar(bool sim) {
    if (ControlesToque* t = controles()) t->definir_visivel(sim);
}

}  // namespace ididu
