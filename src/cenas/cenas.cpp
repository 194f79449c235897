// Registro das cenas do jogo: a entrada, as provisórias e o atalho de registro.
#include "src/cenas/cenas.hpp"

#include "src/cenas/cena_provisoria.hpp"

#include <memory>

namespace ididu::cenas {

void registrar(std::string caminho, motor::RegistroCenas::Fabrica fabrica) {
    motor::RegistroCenas::registrar(std::move(caminho), std::move(fabrica));
}

void registrar_todas() {
    for (std::string_view caminho : CAMINHOS) {
        if (motor::RegistroCenas::existe(caminho)) continue;
        std::string c(caminho);
        registrar(c, [c] { return std::unique_ptr<motor::No>(std::make_unique<CenaProvisoria>(c)); });
    }
}

}  // namespace ididu::cenas
