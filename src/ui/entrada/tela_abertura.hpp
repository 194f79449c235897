// TelaAbertura: a tela de título da entrada e o seu centro: toda "volta" das outras telas chega aqui.
// Emblema, título, subtítulo, o menu (Entrar, Criar conta, Opções, Sair), a dica de som e o rodapé que o
// controlador preenche. Esc não faz nada aqui.
// Depende da base das telas, das peças e de motor_ui.
#pragma once

#include "src/ui/entrada/tela_base.hpp"

#include <string>
#include <string_view>

namespace motor {
class Botao;
class Rotulo;
}  // namespace motor

namespace ididu {

class TelaAbertura : public TelaBase {
  public:
    static constexpr std::string_view TITULO = "A Lenda do Ombrusk";
    static constexpr std::string_view SUBTITULO = "Radazuzor · o pântano dos caçadores";
    static constexpr std::string_view DICA_SOM = "Clique em qualquer lugar para ligar o som.";

    // `com_sair`: falso no build web (não há programa a fechar).
    explicit TelaAbertura(bool com_sair = true);

    void definir_rodape(const std::string& texto);
    motor::Controle* primeiro_foco() override;

    motor::Rotulo* aviso_som = nullptr;
    motor::Rotulo* rodape = nullptr;
    motor::Botao* entrar = nullptr;
};

}  // namespace ididu
