// Cena de demonstração do renderizador: chão, caixas, cilindros, uma vidraça transparente, 500 cubos
// instanciados, sol com sombras em cascata, duas luzes omni, névoa e céu. Serve aos testes de GL, à
// medição de desempenho e a quem quiser ver o renderizador (`--cena=demo`).
#pragma once

#include <memory>

#include "motor/render/no3d.hpp"

namespace motor {

// Nomes dos nós: "Ambiente", "Camera", "Sol", "LuzQuente", "LuzFria", "Chao", "Caixa0".."Caixa5",
// "Cilindro0".."Cilindro2", "Cone", "Vidro", "Cubos" (MultiMalha de 500).
std::unique_ptr<No3D> montar_cena_demo();

inline constexpr int CUBOS_DEMO = 500;

}  // namespace motor
