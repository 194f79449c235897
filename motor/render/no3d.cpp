// No3D: composição com os ancestrais 3D e auxiliares de giro/escala.
#include "motor/render/no3d.hpp"

#include "motor/render/viewport.hpp"

namespace motor {

Vetor3 No3D::rotacao_graus() const {
    // Scale is removed first, as the angles are taken from a pure rotation basis.
    return euler_graus_de_base(_local.ortonormalizada().base);
}

void No3D::definir_rotacao_graus(const Vetor3& graus) {
    const Vetor3 e = _local.escala();
    // Position and scale are kept. A mirrored x is built as positive and flipped afterwards: scale
    // (-2, 1, 1) is composed with 2, then the first base axis is negated.
    _local = Transformacao::de_posicao(_local.origem, graus, Vetor3(std::abs(e.x), e.y, e.z));
    if (e.x < 0) _local.base[0] *= -1.0f;
    _sujar();
}

void No3D::definir_escala(const Vetor3& e) {
    _local = _local.ortonormalizada().escalada_local(e);
    _sujar();
}

void No3D::definir_posicao_rotacao(const Vetor3& pos, const Vetor3& giro, const Vetor3& esc) {
    _local = Transformacao::de_posicao(pos, giro, esc);
    _sujar();
}

void No3D::_sujar() {
    // Reading a global cleans the 3D ancestors first, so below a dirty node the dependants are
    // already dirty and need no second notice.
    if (_global_suja) return;
    _global_suja = true;
    _global_mudou();
    // The qualified call is needed: a virtual one would land in the override below and stop at the
    // flag just set.
    No::_ancestral_mudou();
}

void No3D::_ancestral_mudou() {
    _sujar();
}

No3D* No3D::pai_3d() const {
    for (No* p = pai(); p; p = p->pai()) {
        // A Viewport cuts the chain, so 3D nodes above it don't move those inside.
        if (dynamic_cast<Viewport*>(p)) return nullptr;
        if (auto* n = dynamic_cast<No3D*>(p)) return n;
    }
    return nullptr;
}

Transformacao No3D::transformacao_global_do_pai() const {
    const No3D* p = pai_3d();
    return p ? p->transformacao_global() : Transformacao();
}

const Transformacao& No3D::transformacao_global() const {
    if (_global_suja) {
        _global = transformacao_global_do_pai() * _local;
        _global_suja = false;
    }
    return _global;
}

void No3D::definir_transformacao_global(const Transformacao& t) {
    // Since global = parent * local, a parent at x = 10 and a target of 12 give a local x of 2.
    _local = transformacao_global_do_pai().inversa() * t;
    _sujar();
}

void No3D::olhar_para(const Vetor3& alvo, const Vetor3& cima) {
    definir_transformacao_global(transformacao_global().olhando_para(alvo, cima));
}

void No3D::definir_camada(int i, bool ligada) {
    if (i < 0 || i >= 20) return;
    if (ligada)
        _camadas |= (1u << i);
    else
        _camadas &= ~(1u << i);
}

}  // namespace motor
