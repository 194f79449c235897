// Camera3D: matrizes, raio da tela e projeção.
#include "motor/render/camera3d.hpp"

#include "motor/render/viewport.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace motor {

namespace {

void desmarcar(No* n, Camera3D* exceto, bool raiz) {
    if (!raiz && dynamic_cast<Viewport*>(n)) return;
    if (auto* c = dynamic_cast<Camera3D*>(n); c && c != exceto) c->desmarcar_atual();
    for (No* f : n->filhos()) desmarcar(f, exceto, false);
}

}  // namespace

void Camera3D::tornar_atual() {
    // Sobe até o começo do mundo (um Viewport ou a raiz) e desmarca as outras.
    No* topo = this;
    while (topo->pai() && !dynamic_cast<Viewport*>(topo)) topo = topo->pai();
    desmarcar(topo, this, true);
    _atual = true;
}

Matriz4 Camera3D::projecao(float aspecto) const {
    return glm::perspective(radianos(fov), aspecto > 0 ? aspecto : 1.0f, perto, longe);
}

Matriz4 Camera3D::visao() const {
    return transformacao_global().ortonormalizada().inversa_ortonormal().matriz4();
}

Raio Camera3D::raio_de_tela(const Vetor2& ponto, const Vetor2& tela) const {
    const Transformacao g = transformacao_global().ortonormalizada();
    const float aspecto = tela.y > 0 ? tela.x / tela.y : 1.0f;
    const float th = std::tan(radianos(fov) * 0.5f);
    // Coordenadas normalizadas: x de −1 a 1 da esquerda para a direita, y de −1 a 1 de baixo para cima.
    const float nx = tela.x > 0 ? (ponto.x / tela.x) * 2 - 1 : 0;
    const float ny = tela.y > 0 ? 1 - (ponto.y / tela.y) * 2 : 0;
    const Vetor3 local(nx * th * aspecto, ny * th, -1.0f);
    return Raio{g.origem, glm::normalize(g.aplicar_vetor(local))};
}

Vetor2 Camera3D::projetar(const Vetor3& p, const Vetor2& tela) const {
    const float aspecto = tela.y > 0 ? tela.x / tela.y : 1.0f;
    const Vetor4 c = projecao(aspecto) * visao() * Vetor4(p, 1.0f);
    if (std::abs(c.w) < 1e-12f) return Vetor2(0);
    const Vetor2 ndc = Vetor2(c) / c.w;
    return Vetor2((ndc.x + 1) * 0.5f * tela.x, (1 - ndc.y) * 0.5f * tela.y);
}

bool Camera3D::esta_atras(const Vetor3& p) const {
    const Transformacao g = transformacao_global().ortonormalizada();
    return glm::dot(p - g.origem, -g.base[2]) < 0;
}

}  // namespace motor
