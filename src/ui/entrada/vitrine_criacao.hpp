// VitrineCriacao: a figura 3D que gira ao lado do assistente de criação, na raça, sexo e aparência
// escolhidos; gira sozinha devagar e gira com o arrasto. Enquanto a vitrine de personagem comum não
// faz parte do build, mostra uma figura de espera simples (corpo, cabeça, cabelo, trança e pintura nas
// cores da aparência) numa vista própria fora da tela.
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

using motor::Valor;

// Figura de espera: peças simples tingidas pela aparência, da altura da raça.
class FiguraEspera : public motor::No3D {
  public:
    FiguraEspera();
    void configurar(const std::string& raca, const std::string& sexo, const Valor& aparencia);
    void aplicar_aparencia(const Valor& aparencia);
    float altura() const { return _altura; }

    motor::InstanciaMalha* corpo = nullptr;
    motor::InstanciaMalha* cabeca = nullptr;
    motor::InstanciaMalha* cabelo = nullptr;
    motor::InstanciaMalha* tranca = nullptr;
    motor::InstanciaMalha* pintura = nullptr;

  private:
    float _altura = 2.3f;
};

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
    FiguraEspera* figura = nullptr;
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
