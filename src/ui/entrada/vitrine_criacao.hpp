// VitrineCriacao: a figura 3D que gira ao lado do assistente de criação, na raça, sexo e aparência
// escolhidos. É um adaptador fino sobre a vitrine comum (`Vitrine`, prato giratório com arrasto): raça ou
// sexo novos refazem a figura no mesmo giro, o resto só a veste de novo. Sem a vitrine comum (forma
// VISTA_PROPRIA), mostra a mesma figura do jogo (ModeloPersonagem) numa vista própria fora da tela, com
// câmera, duas luzes, ambiente e um prato que gira sozinho e com o arrasto.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/render/no3d.hpp"
#include "motor/ui/controle.hpp"

#include <string>

namespace motor {
class Camera3D;
class No3D;
class RetanguloTextura;
class Viewport;
}  // namespace motor

namespace ididu {

using motor::Valor;

class ModeloPersonagem;
class Vitrine;

class VitrineCriacao : public motor::Controle {
  public:
    enum class Forma { COMUM, VISTA_PROPRIA };
    static constexpr float GIRO = 0.45f;           // radianos por segundo (vista própria)
    static constexpr float GIRO_ARRASTO = 0.012f;  // radianos por pixel (vista própria)

    explicit VitrineCriacao(Forma forma = Forma::COMUM);

    void mostrar(const std::string& raca, const std::string& sexo, const Valor& aparencia);
    void definir_aparencia(const Valor& aparencia);
    bool girar = true;

    std::string raca;
    std::string sexo;
    Valor aparencia = Valor::object();
    // A vitrine comum, cobrindo a área inteira; nula na vista própria.
    Vitrine* real = nullptr;
    // A figura mostrada (a da vitrine comum ou a da vista própria).
    ModeloPersonagem* figura() const;
    // Quantas vezes a figura foi refeita (troca de raça ou sexo).
    int reconstrucoes = 0;

    // Só na vista própria.
    motor::Viewport* vista = nullptr;
    motor::Camera3D* camera = nullptr;
    motor::No3D* plataforma = nullptr;
    bool arrastando = false;

  protected:
    void _processar(double delta) override;
    void _entrada_gui(motor::EventoEntrada& e) override;
    void _ao_redimensionar() override;

  private:
    void _montar_vista_propria();
    void _girar(float radianos);
    ModeloPersonagem* _figura = nullptr;
    motor::RetanguloTextura* _imagem = nullptr;
    float _angulo = 0;
};

}  // namespace ididu
