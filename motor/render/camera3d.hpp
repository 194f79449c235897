// Camera3D: câmera em perspectiva (campo de visão vertical em graus), planos perto/longe, máscara de
// camadas que ela enxerga, raio a partir de um ponto da tela e projeção de um ponto na tela.
// Olha ao longo do −z local, +y para cima. Depende de render/no3d, render/frustum.
#pragma once

#include "motor/render/frustum.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

struct Raio {
    Vetor3 origem{0};
    Vetor3 direcao{0, 0, -1};  // unitária
};

class Camera3D : public No3D {
  public:
    explicit Camera3D(std::string nome = "Camera3D") : No3D(std::move(nome)) {}

    float fov = 75.0f;  // graus, vertical
    float perto = 0.05f;
    float longe = 4000.0f;
    uint32_t mascara_cull = TODAS_CAMADAS;

    // Marca esta como a câmera do seu mundo (as outras do mesmo mundo deixam de ser).
    void tornar_atual();
    bool atual() const { return _atual; }
    void desmarcar_atual() { _atual = false; }

    Matriz4 projecao(float aspecto) const;
    Matriz4 visao() const;
    Frustum frustum(float aspecto) const { return Frustum::de_matriz(projecao(aspecto) * visao()); }

    // Ponto da tela em pixels (origem no canto superior esquerdo), tamanho da tela em pixels.
    Raio raio_de_tela(const Vetor2& ponto, const Vetor2& tela) const;
    Vetor2 projetar(const Vetor3& ponto_global, const Vetor2& tela) const;
    // O ponto está atrás do plano da câmera (a projeção dele não vale).
    bool esta_atras(const Vetor3& ponto_global) const;

  private:
    bool _atual = false;
};

}  // namespace motor
