// Consultas do MundoFisico: raio, sobreposição de forma e varredura convexa, com o filtro de camadas,
// tipos e exclusões próprio (a fase ampla do Bullet não filtra nada: ver _reconstruir).
#include "motor/fisica/consultas.hpp"

#include "motor/fisica/interno_bullet.hpp"
#include "motor/fisica/mundo_fisico.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace detalhe {

namespace {

// Answers ray, overlap and sweep queries by running Bullet tests whose callbacks apply the layer,
// type and exclusion filter themselves. Each public query synchronizes the world first, builds a
// filter, runs the test and turns the Bullet object back into its owner node and shape index. A
// shape sweep has two stages: a penetration test at the starting pose, then the convex sweep if
// nothing is already overlapped. The filter is held by reference in the ray and sweep callbacks,
// so it has to outlive the call that uses them.
struct RaioFiltrado : btCollisionWorld::RayResultCallback {
    const FiltroFisico& filtro;
    Vetor3 normal{0.0f};
    int indice = -1;

    explicit RaioFiltrado(const FiltroFisico& f) : filtro(f) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filtro.aceita(p); }
    // Returning the hit fraction shortens the ray, so Bullet goes on to report only nearer hits
    // and the last values stored belong to the closest one.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_no_mundo) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // Bullet says through the flag whether the normal is already in world space; otherwise the
        // object's basis rotates it there.
        const btVector3 n = normal_no_mundo
                                ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        normal = vetor(n);
        indice = m_collisionObject->getUserIndex();
        return r.m_hitFraction;
    }
};

// Keeps the nearest touch that opposes the movement. `direcao` must have unit length, because the
// dot product with the normal is compared with a fixed threshold.
struct VarreduraFiltrada : btCollisionWorld::ConvexResultCallback {
    const FiltroFisico& filtro;
    btVector3 direcao;
    ToqueVarredura toque;

    VarreduraFiltrada(const FiltroFisico& f, const btVector3& d) : filtro(f), direcao(d) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return filtro.aceita(p); }
    // A rejected touch returns the current closest fraction unchanged, so it doesn't hide a
    // farther one that does block. Moving along (1, 0, 0) over a floor with normal (0, 1, 0) gives
    // a dot product of 0 and is ignored; moving straight down onto it gives -1 and counts.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_no_mundo) override {
        const btVector3 n = normal_no_mundo
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Só toques contra o movimento (ver ToqueVarredura).
        if (n.dot(direcao) >= -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        toque.houve = true;
        toque.fracao = r.m_hitFraction;
        toque.normal = vetor(n.normalized());
        // Despite its name, Bullet delivers this point in world coordinates, so it needs no
        // transform.
        toque.ponto = vetor(r.m_hitPointLocal);
        toque.objeto = r.m_hitCollisionObject;
        return r.m_hitFraction;
    }
};

}  // namespace

ToqueVarredura varrer_convexa(const btCollisionWorld& mundo, const btConvexShape* forma,
                              const btTransform& de, const Vetor3& movimento, const FiltroFisico& filtro) {
    const float comprimento = glm::length(movimento);
    // Leaves before the division below when there is practically no movement; the result then
    // reports no touch.
    if (comprimento < 1e-7f) return {};
    VarreduraFiltrada cb(filtro, bt(movimento / comprimento));
    btTransform para = de;
    // Only the origin changes, so the sweep is a pure translation and the fraction found applies
    // directly to `movimento`.
    para.setOrigin(de.getOrigin() + bt(movimento));
    mundo.convexSweepTest(forma, de, para, cb, 0.0f);
    return cb.toque;
}

Penetracao maior_penetracao(btCollisionWorld& mundo, btCollisionObject* objeto, const FiltroFisico& filtro) {
    Penetracao p;
    auto tocar = [&](const btCollisionObject* outro, const Vetor3& normal, float profundidade) {
        // The strict comparison keeps the first of equally deep contacts. A unit normal has a
        // squared length of 1, so the second test discards null or degenerate normals that
        // couldn't serve as a push direction.
        if (profundidade > p.profundidade && glm::dot(normal, normal) > 0.5f) {
            p.profundidade = profundidade;
            p.normal = normal;
            p.objeto = outro;
        }
    };
    ContatosConsulta<decltype(tocar)> cb(objeto, filtro, 0, tocar);
    mundo.contactTest(objeto, cb);
    return p;
}

}  // namespace detalhe

namespace {

detalhe::FiltroFisico filtro(uint32_t mascara, bool corpos, bool areas,
                             const std::vector<const No*>& excluir) {
    detalhe::FiltroFisico f;
    f.mascara = mascara & TODAS_CAMADAS_COLISAO;
    f.corpos = corpos;
    f.areas = areas;
    // Stores the address of the caller's list, not a copy, so the filter must not be kept beyond
    // the query.
    f.excluir = &excluir;
    return f;
}

}  // namespace

std::optional<ResultadoRaio> MundoFisico::raio(const Vetor3& de, const Vetor3& para, uint32_t mascara,
                                               bool incluir_corpos, bool incluir_areas,
                                               const std::vector<const No*>& excluir) {
    _sincronizar_se_preciso();
    // A ray without length has no direction, and the fallback normal further down would divide by
    // zero.
    if (glm::length(para - de) < 1e-7f) return std::nullopt;
    const detalhe::FiltroFisico f = filtro(mascara, incluir_corpos, incluir_areas, excluir);
    detalhe::RaioFiltrado cb(f);
    _b->mundo.rayTest(detalhe::bt(de), detalhe::bt(para), cb);
    if (!cb.hasHit()) return std::nullopt;
    ResultadoRaio r;
    r.fracao = cb.m_closestHitFraction;
    // With `de` at x = 0, `para` at x = 10 and a fraction of 0.25, the point lies at x = 2.5.
    r.ponto = de + (para - de) * r.fracao;
    // A null normal can't be normalized, so the direction back towards the ray's origin takes its
    // place.
    r.normal = glm::length(cb.normal) > 1e-6f ? glm::normalize(cb.normal) : -glm::normalize(para - de);
    r.no = detalhe::dono(cb.m_collisionObject);
    r.indice_forma = cb.indice;
    return r;
}

std::vector<ResultadoSobreposicao> MundoFisico::sobrepor_forma(
    const Forma& forma, const Transformacao& transformacao, uint32_t mascara, bool incluir_corpos,
    bool incluir_areas, const std::vector<const No*>& excluir, size_t maximo) {
    _sincronizar_se_preciso();
    std::vector<ResultadoSobreposicao> r;
    const detalhe::Decomposta d = detalhe::decompor(transformacao);
    detalhe::FormaBullet fb = detalhe::criar_forma_bullet(forma, d.escala);
    if (!fb.usar || maximo == 0) return r;
    btCollisionObject consulta;
    // The collision object doesn't own its shape, so `fb` has to live until contactTest ends.
    consulta.setCollisionShape(fb.usar);
    consulta.setWorldTransform(detalhe::bt(d.rotacao, d.origem));
    const detalhe::FiltroFisico f = filtro(mascara, incluir_corpos, incluir_areas, excluir);
    auto tocar = [&](const btCollisionObject* outro, const Vetor3&, float) {
        if (r.size() >= maximo) return;
        ObjetoColisao* o = detalhe::dono(outro);
        const int i = outro->getUserIndex();
        // One pair of shapes can yield several contact points, so node and shape index together
        // identify an entry. A node with two touched shapes still appears twice.
        for (const auto& x : r)
            if (x.no == o && x.indice_forma == i) return;
        r.push_back({o, i});
    };
    detalhe::ContatosConsulta<decltype(tocar)> cb(&consulta, f, 0, tocar);
    _b->mundo.contactTest(&consulta, cb);
    return r;
}

ResultadoVarredura MundoFisico::varrer_forma(const Forma& forma, const Transformacao& de,
                                             const Vetor3& movimento, uint32_t mascara,
                                             const std::vector<const No*>& excluir, bool incluir_corpos,
                                             bool incluir_areas) {
    _sincronizar_se_preciso();
    ResultadoVarredura r;
    // A non-convex shape yields the default result, which reads the same as a free path: both
    // fractions 1 and no collision.
    if (!forma.convexa()) return r;
    const detalhe::Decomposta d = detalhe::decompor(de);
    detalhe::FormaBullet fb = detalhe::criar_forma_bullet(forma, d.escala);
    if (!fb.usar) return r;
    const auto* convexa = static_cast<const btConvexShape*>(fb.usar);
    const btTransform inicio = detalhe::bt(d.rotacao, d.origem);
    const detalhe::FiltroFisico f = filtro(mascara, incluir_corpos, incluir_areas, excluir);

    // Já começa dentro de algo: não anda nada.
    btCollisionObject consulta;
    consulta.setCollisionShape(fb.usar);
    consulta.setWorldTransform(inicio);
    const detalhe::Penetracao p = detalhe::maior_penetracao(_b->mundo, &consulta, f);
    // The tolerance lets a shape that merely rests against something go on to the sweep instead of
    // being reported as stuck.
    if (p.objeto && p.profundidade > 1e-4f) {
        r.seguro = r.inseguro = 0.0f;
        r.colidiu = true;
        r.normal = p.normal;
        // No contact point comes with the penetration, so the shape's own origin is given.
        r.ponto = d.origem;
        r.no = detalhe::dono(p.objeto);
        r.indice_forma = p.objeto->getUserIndex();
        return r;
    }
    const detalhe::ToqueVarredura t = detalhe::varrer_convexa(_b->mundo, convexa, inicio, movimento, f);
    if (!t.houve) return r;
    const float comprimento = glm::length(movimento);
    r.colidiu = true;
    // For a movement of length 2 touching at 0.5, `inseguro` is 0.5 and `seguro` is 0.5 - 0.0005 /
    // 2 = 0.49975. On very short movements the gap can exceed the fraction, and the clamp then
    // gives 0. The length can't be zero here, since a touch requires a real movement.
    r.inseguro = t.fracao;
    // Folga de meio milímetro: a forma posta em `seguro` não encosta.
    r.seguro = std::max(0.0f, t.fracao - 0.0005f / comprimento);
    r.normal = t.normal;
    r.ponto = t.ponto;
    r.no = detalhe::dono(t.objeto);
    r.indice_forma = t.objeto->getUserIndex();
    return r;
}

ResultadoVarredura MundoFisico::varrer_esfera(float raio, const Vetor3& de, const Vetor3& para,
                                              uint32_t mascara, const std::vector<const No*>& excluir) {
    // With equal endpoints the initial overlap test still runs, so a sphere already inside
    // something is reported even without movement.
    return varrer_forma(FormaEsfera(raio), Transformacao(de), para - de, mascara, excluir);
}

}  // namespace motor
