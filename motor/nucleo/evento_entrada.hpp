// Base polimórfica dos eventos de entrada que a árvore distribui. O núcleo não conhece tipos concretos
// (tecla, mouse, toque: motor/entrada). Depende só da biblioteca padrão.
#pragma once

namespace motor {

struct EventoEntrada {
    virtual ~EventoEntrada() = default;
    // Quem consome o evento marca tratado; a distribuição para aí.
    bool tratado = false;
};

}  // namespace motor
