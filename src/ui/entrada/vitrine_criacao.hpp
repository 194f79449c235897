// VitrineCriacao: a figura 3D do jogo (ModeloPersonagem) que gira ao lado do assistente de criação, na
// raça, sexo e aparência escolhidos, numa vista própria fora da tela; gira sozinha devagar e com o arrasto.
// A aparência nova veste a mesma figura; raça ou sexo novos a refazem e reenquadram pela altura.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/render/no3d.hpp"
#include "motor/ui/controle.hpp"

#include <string>

namespace motor {
class Camera3D;
class InstanciaMalha;
class No3D;
class RetanguloTextura;
class Viewport;
}  // namespace motor

namespace ididu {

class ModeloPersonagem;
using motor::Valor;

class VitrineCriacao : public motor::Controle {
  public:
    static constexpr float GIRO = 0.45f;           // radianos por segundo
    static constexpr float GIRO_ARRASTO = 0.012f;  // radianos por pixel

    VitrineCriacao();

    void mostrar(const std::string& raca, const std::string& sexo, const Valor& aparencia);
    void definir_aparencia(const Valor& aparencia);
    bool girar = true;

    std::string raca;
    std::string sexo;
    Valor aparencia = Valor::object();
    motor::Viewport* vista = nullptr;
    motor::Camera3D* camera = nullptr;
    motor::No3D* plataforma = nullptr;
    ModeloPersonagem* figura = nullptr;
    bool arrastando = false;
    // Quantas vezes a figura foi refeita (troca de raça ou sexo).
    int reconstrucoes = 0;

  protected:
    void _processar(double delta) override;
    void _entrada_gui(motor::EventoEntrada& e) override;
    void _ao_redimensionar() override;

  private:
    void _girar(float radianos);
    motor::RetanguloTextura* _imagem = nullptr;
    float _angulo = 0;
};

}  // namespace ididu
