// Texto 3D de tamanho fixo (no backend, que conhece a altura da imagem 3D).
#pragma once

#include "motor/matematica/vetores.hpp"

namespace motor {

class Texto3D;

// Fator que faz um pixel da fonte de `t` cobrir um pixel da imagem 3D (altura `altura_tela`), para a
// profundidade `profundidade` na vista da projeção dada; 1 sem tamanho fixo.
float escala_tamanho_fixo(const Texto3D& t, float profundidade, const Matriz4& projecao, float altura_tela);

}  // namespace motor
