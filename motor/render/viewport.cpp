// Viewport: textura de saída, câmera do mundo, registro do desenho.
#include "motor/render/viewport.hpp"

#include "motor/render/camera3d.hpp"
#include "motor/render/recurso.hpp"

#include <algorithm>

namespace motor {

// Keeps a viewport's size and output texture in step: the constructor and the resize both raise
// each side to at least 1 before the texture receives it. The camera is searched for in the tree
// on each call instead of being stored.
Viewport::Viewport(std::string nome, Vetor2i tamanho)
    : No(std::move(nome)), _tamanho(glm::max(tamanho, Vetor2i(1))), _id(proximo_id_recurso()) {
    _textura = Textura::de_viewport(_id, _tamanho.x, _tamanho.y);
}

void Viewport::definir_tamanho(Vetor2i t) {
    _tamanho = glm::max(t, Vetor2i(1));
    _textura->definir_tamanho_viewport(_tamanho.x, _tamanho.y);
}

Camera3D* Viewport::camera() const {
    return camera_do_mundo(this);
}

void Viewport::registrar_desenho(const EstatisticasQuadro& e) {
    _estatisticas = e;
    ++_desenhos;
    if (atualizacao == Atualizacao::UMA_VEZ) atualizacao = Atualizacao::NUNCA;
}

namespace {

void procurar(const No* n, bool raiz, Camera3D*& primeira, Camera3D*& atual) {
    // The root is exempt because camera() passes the viewport itself, which would otherwise end
    // the search at once.
    if (!raiz && dynamic_cast<const Viewport*>(n)) return;
    if (auto* c = dynamic_cast<Camera3D*>(const_cast<No*>(n))) {
        if (!primeira) primeira = c;
        // Parents are visited before children, so the earliest marked camera wins.
        if (c->atual() && !atual) atual = c;
    }
    for (No* f : n->filhos()) procurar(f, false, primeira, atual);
}

}  // namespace

Camera3D* camera_do_mundo(const No* raiz) {
    if (!raiz) return nullptr;
    Camera3D *primeira = nullptr, *atual = nullptr;
    procurar(raiz, true, primeira, atual);
    return atual ? atual : primeira;
}

}  // namespace motor
