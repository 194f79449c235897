// Vitrine: o painel da criação de personagem que mostra uma figura inteira num mundo 3D próprio, sobre
// um prato giratório: duas luzes, enquadramento do corpo ou do rosto, giro automático lento e giro por
// arrasto do mouse ou do dedo. Quem a usa chama, por nome, `mostrar` quando raça ou sexo mudam,
// `definir_aparencia` nas outras mudanças e, a cada quadro, o ajuste `girar`.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/ui/conteiner_viewport.hpp"

#include <string>
#include <string_view>

namespace motor {
class Camera3D;
class No3D;
}  // namespace motor

namespace ididu {

using motor::Valor;

class ModeloPersonagem;

class Vitrine : public motor::ConteinerViewport {
  public:
    static constexpr double GIRO_AUTOMATICO = 18.0;
    static constexpr double PAUSA_DEPOIS_DO_ARRASTO = 2.5;
    static constexpr float RADIANOS_POR_PIXEL = 0.012f;
    static constexpr float LARGURA_MINIMA = 240.0f, ALTURA_MINIMA = 320.0f;

    explicit Vitrine(std::string nome = "Vitrine");
    ~Vitrine() override;

    void mostrar(std::string_view nova_raca, std::string_view novo_sexo,
                 const Valor& nova_aparencia = Valor::object());
    void definir_aparencia(const Valor& registro);
    void enquadrar(std::string_view nome);
    double tocar(std::string_view chave);
    double giro_graus() const;
    void definir_giro(double graus);

    bool girar = true;
    bool fundo_transparente() const { return _fundo_transparente; }
    void definir_fundo_transparente(bool sim);

    std::string raca, sexo;
    Valor aparencia = Valor::object();
    ModeloPersonagem* modelo = nullptr;
    motor::Viewport* vista = nullptr;
    motor::Camera3D* camera = nullptr;
    motor::No3D* pivo = nullptr;

    const std::string& enquadramento() const { return _enquadramento; }
    double pausa() const { return _pausa; }

  protected:
    void _processar(double delta) override;
    void _entrada_gui(motor::EventoEntrada& e) override;

  private:
    void _girar_graus(double graus);

    bool _fundo_transparente = true;
    std::string _enquadramento = "corpo";
    double _pausa = 0.0;
    bool _arrastando = false;
};

}  // namespace ididu
