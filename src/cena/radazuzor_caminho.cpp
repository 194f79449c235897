// Cena "radazuzor/caminho_cura": a cidade com o jogador posto no nó do cais (a junção da chegada com o ramal
// do cais; os ramais não entram no grafo de ruas), o caminho até a cabana de cura marcado e o jogador levado
// por ele, ponto a ponto, até o ponto em pé da cabana. Serve ao roteiro que captura a caminhada (a rota
// termina na porta da cabana, no deck, e as setas seguem a altura dele).
#include <memory>

#include "motor/nucleo/registro_cenas.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/radazuzor.hpp"

namespace ididu {

namespace {

class GuiaAteACura : public motor::No {
  public:
    GuiaAteACura() : motor::No("GuiaAteACura") {}

  protected:
    void _processar(double) override {
        auto* cena = dynamic_cast<Cidade3D*>(pai());
        Jogador* j = cena ? cena->jogador() : nullptr;
        if (!j || !cena->cidade()) return;
        if (!_comecou) {
            _comecou = true;
            j->definir_posicao(motor::Vetor3(0.5f, radazuzor::TABUADO + 0.1f, 100.0f));
            _rota = cena->cidade()->rota_ate("cabana", j->posicao());
            cena->marcar_caminho("cabana");
            return;
        }
        const motor::Vetor3 p = j->posicao();
        while (_i < _rota.size() && glm::length(_rota[_i] - motor::Vetor2(p.x, p.z)) < 0.8f) ++_i;
        Valor comando = Valor::object();
        if (_i >= _rota.size()) {
            comando["direcao"] = Valor::array({0.0, 0.0, 0.0});
        } else {
            const motor::Vetor2 d = _rota[_i] - motor::Vetor2(p.x, p.z);
            comando["direcao"] = Valor::array({d.x, 0.0, d.y});
            comando["correr"] = true;
        }
        j->comando = std::move(comando);
    }

  private:
    bool _comecou = false;
    std::vector<motor::Vetor2> _rota;
    size_t _i = 0;
};

}  // namespace

void registrar_caminho_radazuzor() {
    motor::RegistroCenas::registrar("radazuzor/caminho_cura", [] {
        auto cena = montar_cena_cidade("radazuzor");
        cena->criar_filho<GuiaAteACura>();
        return cena;
    });
}

}  // namespace ididu
