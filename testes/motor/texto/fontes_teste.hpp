// Caminhos das fontes do projeto para os testes de texto.
#pragma once

#include <cstdlib>
#include <string>

namespace motor::teste {

inline std::string caminho_fonte(const std::string& arquivo) {
    const char* raiz = std::getenv("IDIDU_RAIZ");
    return std::string(raiz ? raiz : ".") + "/assets/fontes/" + arquivo;
}

}  // namespace motor::teste
