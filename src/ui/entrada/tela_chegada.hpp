// TelaChegada: a última tela do personagem novo. Enquanto a câmera entra na cidade natal e o
// controlador registra a chegada, revela o nome da cidade, o lema e a linha de boas-vindas entre
// faixas pretas, e depois oferece o botão que entra na cidade. Esc não faz nada aqui.
// Depende da base das telas, das peças, de motor_ui e da interpolação do núcleo.
#pragma once

#include "src/ui/entrada/tela_base.hpp"

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/interpolacao.hpp"

#include <string>

namespace motor {
class Botao;
class Rotulo;
}  // namespace motor

namespace ididu {

class TelaChegada : public TelaBase {
  public:
    TelaChegada();

    void definir(const std::string& nome_personagem, const std::string& cidade, const std::string& lema);
    void revelar(double depois_de = 2.5);
    // Mostra e habilita o botão e lhe dá o foco no fim do quadro.
    void liberar();
    void mensagem(const std::string& texto, bool erro = true);
    motor::Controle* primeiro_foco() override;

    motor::Rotulo* titulo = nullptr;
    motor::Rotulo* lema = nullptr;
    motor::Rotulo* texto = nullptr;
    motor::Rotulo* estado = nullptr;
    motor::Botao* botao = nullptr;

  private:
    motor::Fraco<motor::Interpolacao> _revelacao;
};

}  // namespace ididu
