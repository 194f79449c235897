// Luzes: direção global e tamanhos de mapa de sombra.
#include "motor/render/luz.hpp"

namespace motor {

Vetor3 LuzDirecional::direcao() const {
    const Vetor3 z = transformacao_global().base[2];
    const float c = glm::length(z);
    return c > 0 ? -z / c : Vetor3(0, -1, 0);
}

int tamanho_mapa_sombra_valido(int pedido) {
    if (pedido <= 1536) return 1024;
    if (pedido <= 3072) return 2048;
    return 4096;
}

}  // namespace motor
