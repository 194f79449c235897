// Galeria do kit do pântano: cenas pequenas de demonstração, uma por grupo de peças, para olhar e
// capturar (passarela sobre a água com ondas e saídas; fogo ao entardecer; portal, casa e torre; floresta
// com juncos e névoa; cabana da curandeira e os quatro estilos de lugar) e o distrito de teste medido pelo
// benchmark. Não é a montagem da cidade: só mostra as peças.
// Depende de todos os módulos do kit do pântano, de ciclo_dia e fundir, e de render (câmera).
#pragma once

#include <memory>
#include <string>

#include "motor/nucleo/no.hpp"

namespace ididu {

// Registra as cenas "pantano/passarela", "pantano/fogo", "pantano/casas", "pantano/floresta",
// "pantano/lugares" e "pantano/distrito".
void registrar_galeria_pantano();

// A cena de um grupo pelo nome (sem o prefixo "pantano/"); nullptr para um nome desconhecido.
std::unique_ptr<motor::No> montar_galeria_pantano(const std::string& grupo);

}  // namespace ididu
