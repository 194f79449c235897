// Texto 3D de tamanho fixo: a escala que faz um pixel da fonte cobrir um pixel da imagem.
#include "motor/render/gl/tamanho_fixo.hpp"

#include "motor/render/texto3d.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

float escala_tamanho_fixo(const Texto3D& t, float profundidade, const Matriz4& projecao, float altura_tela) {
    // |P₁₁|: a projeção do passe de cor vem espelhada em y.
    const float p11 = std::abs(projecao[1][1]);
    if (!t.tamanho_fixo || !(t.tamanho_pixel > 0) || !(altura_tela > 0) || p11 == 0) return 1.0f;
    // Metros por pixel da tela na profundidade d: 2·d / (|P₁₁| · altura).
    const float d = std::max(profundidade, 1e-4f);
    return 2.0f * d / (p11 * altura_tela) / t.tamanho_pixel;
}

}  // namespace motor
