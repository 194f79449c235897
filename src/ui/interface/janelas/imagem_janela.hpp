// Imagem de `assets/ui/interface` para o conteúdo das janelas (o banco, as poções): proporção mantida
// e centrada no tamanho dado; sem o arquivo, um retângulo vazio do mesmo tamanho segura o leiaute.
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/ui/controle.hpp"

#include <memory>
#include <string_view>

namespace ididu {

std::unique_ptr<motor::Controle> imagem_janela(std::string_view relativo, motor::Vetor2 tamanho);

}  // namespace ididu
