// Formas: construção, leitura de malhas, BVH da côncava e criação das formas Bullet com escala.
#include "motor/fisica/forma.hpp"

#include "motor/fisica/interno_bullet.hpp"
#include "motor/render/malha.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// Medidas mínimas: o Bullet não lida com formas de tamanho nulo.
constexpr float MINIMO = 1e-3f;
// Margem de colisão do Bullet para as formas com cantos (caixa, cilindro: fica por dentro da medida;
// convexa: fica por fora dos pontos, por isso é pequena).
constexpr float MARGEM_PADRAO = 0.04f;
constexpr float MARGEM_CONVEXA = 0.004f;

// Drops the sign and raises tiny values to the minimum: -0.5 gives 0.5, 0 gives 0.001.
float positivo(float v) {
    return std::max(std::abs(v), MINIMO);
}

float maior(const Vetor3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Takes the signed scale, so a mirrored (1, 1, -1) fails here and never borrows the unscaled BVH.
bool quase_um(const Vetor3& e) {
    return std::abs(e.x - 1.0f) < 1e-5f && std::abs(e.y - 1.0f) < 1e-5f && std::abs(e.z - 1.0f) < 1e-5f;
}

}  // namespace

FormaCaixa::FormaCaixa(const Vetor3& tamanho)
    : Forma(TipoForma::CAIXA), _tamanho(std::abs(tamanho.x), std::abs(tamanho.y), std::abs(tamanho.z)) {}

FormaCilindro::FormaCilindro(float raio, float altura)
    : Forma(TipoForma::CILINDRO), _raio(std::abs(raio)), _altura(std::abs(altura)) {}

// The height never falls below the two half spheres: radius 0.5 with height 0.6 is stored as
// height 1.0.
FormaCapsula::FormaCapsula(float raio, float altura)
    : Forma(TipoForma::CAPSULA),
      _raio(std::abs(raio)),
      _altura(std::max(std::abs(altura), 2.0f * std::abs(raio))) {}

FormaEsfera::FormaEsfera(float raio) : Forma(TipoForma::ESFERA), _raio(std::abs(raio)) {}

FormaConvexa::FormaConvexa(std::vector<Vetor3> pontos)
    : Forma(TipoForma::CONVEXA), _pontos(std::move(pontos)) {}

// Indices are ignored, so vertices that no triangle uses also shape the hull. Without triangle
// surfaces the cloud is empty and no Bullet shape comes from it.
std::shared_ptr<FormaConvexa> FormaConvexa::de_malha(const Malha& malha) {
    std::vector<Vetor3> pontos;
    for (size_t s = 0; s < malha.contar_superficies(); ++s) {
        if (malha.primitiva(s) != Primitiva::TRIANGULOS) continue;
        const auto& p = malha.arrays(s).posicoes;
        pontos.insert(pontos.end(), p.begin(), p.end());
    }
    return std::make_shared<FormaConvexa>(std::move(pontos));
}

FormaConcava::FormaConcava(std::vector<Vetor3> vertices, std::vector<uint32_t> indices)
    : Forma(TipoForma::CONCAVA), _vertices(std::move(vertices)), _indices(std::move(indices)) {
    // Drops an incomplete last triangle: 7 indices become 6.
    _indices.resize(_indices.size() - _indices.size() % 3);
}

// Defined here because the header only declares BvhConcava, and the unique_ptr needs the complete
// type to delete it.
FormaConcava::~FormaConcava() = default;

std::shared_ptr<FormaConcava> FormaConcava::de_triangulos(const std::vector<Vetor3>& sopa) {
    const size_t n = sopa.size() - sopa.size() % 3;
    std::vector<Vetor3> v(sopa.begin(), sopa.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<uint32_t> i(n);
    for (size_t k = 0; k < n; ++k) i[k] = static_cast<uint32_t>(k);
    return std::make_shared<FormaConcava>(std::move(v), std::move(i));
}

std::shared_ptr<FormaConcava> FormaConcava::de_malha(const Malha& malha) {
    std::vector<Vetor3> v;
    std::vector<uint32_t> i;
    for (size_t s = 0; s < malha.contar_superficies(); ++s) {
        if (malha.primitiva(s) != Primitiva::TRIANGULOS) continue;
        const ArraysSuperficie& a = malha.arrays(s);
        // Read before the insertion: if the first surface has 4 vertices, index 2 of the second
        // becomes 6 in the joined list.
        const auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), a.posicoes.begin(), a.posicoes.end());
        // Cut per surface, otherwise leftover indices would shift every triangle of the surfaces
        // after it.
        const size_t n = a.contar_indices() - a.contar_indices() % 3;
        for (size_t k = 0; k < n; ++k) i.push_back(base + a.indice(k));
    }
    return std::make_shared<FormaConcava>(std::move(v), std::move(i));
}

detalhe::BvhConcava* FormaConcava::bvh() const {
    if (_bvh_tentada) return _bvh.get();
    // Marked before building, so a mesh without valid triangles is not scanned again on later
    // calls; they return the null `_bvh`.
    _bvh_tentada = true;
    auto b = std::make_unique<detalhe::BvhConcava>();
    b->vertices.reserve(_vertices.size() * 3);
    for (const Vetor3& p : _vertices) {
        b->vertices.push_back(p.x);
        b->vertices.push_back(p.y);
        b->vertices.push_back(p.z);
    }
    const size_t nv = _vertices.size();
    for (size_t t = 0; t + 2 < _indices.size(); t += 3) {
        const uint32_t a = _indices[t], c = _indices[t + 1], d = _indices[t + 2];
        if (a >= nv || c >= nv || d >= nv) continue;
        // Triângulos degenerados estragam normais e a BVH.
        const Vetor3 n = glm::cross(_vertices[c] - _vertices[a], _vertices[d] - _vertices[a]);
        // The squared cross product is four times the squared area, measured before any scale.
        // Legs of 0.1 mm give 1e-8, squared 1e-16, and the triangle is dropped.
        if (glm::dot(n, n) < 1e-12f) continue;
        b->indices.push_back(static_cast<int>(a));
        b->indices.push_back(static_cast<int>(c));
        b->indices.push_back(static_cast<int>(d));
    }
    if (b->indices.empty()) return nullptr;
    // Bullet keeps pointers into these two vectors instead of copying them, so they must not
    // change from here on. Moving `b` is fine: the struct stays at the same heap address.
    b->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(b->indices.size() / 3), b->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(nv), b->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    b->forma = std::make_unique<btBvhTriangleMeshShape>(b->arrays.get(), true, true);
    _bvh = std::move(b);
    return _bvh.get();
}

namespace detalhe {

// Scale is the length of each column and rotation is the orthonormalised columns. Shear has no
// place in the result and is lost.
Decomposta decompor(const Transformacao& t) {
    Decomposta d;
    d.origem = t.origem;
    Vetor3 c[3] = {t.base[0], t.base[1], t.base[2]};
    for (int i = 0; i < 3; ++i) d.escala[i] = glm::length(c[i]);
    // Gram-Schmidt; eixos nulos viram os do mundo.
    Vetor3 x = d.escala.x > 1e-8f ? c[0] / d.escala.x : Vetor3(1, 0, 0);
    Vetor3 y = c[1] - x * glm::dot(x, c[1]);
    // The y column is null or parallel to x. The replacement is a world axis far enough from x to
    // leave a usable remainder: x = (0, 1, 0) picks (1, 0, 0).
    if (glm::length(y) <= 1e-8f) {
        const Vetor3 a = std::abs(x.y) < 0.9f ? Vetor3(0, 1, 0) : Vetor3(1, 0, 0);
        y = a - x * glm::dot(x, a);
    }
    y = glm::normalize(y);
    Vetor3 z = glm::cross(x, y);
    // Espelhada: a rotação fica própria e o sinal vai para a escala em z.
    if (glm::dot(z, c[2]) < 0.0f) d.escala.z = -d.escala.z;
    d.rotacao = Matriz3(x, y, z);
    return d;
}

// Symmetric shapes use the absolute scale `e`; convex and concave ones need the signed `escala`,
// since mirroring changes their geometry.
FormaBullet criar_forma_bullet(const Forma& forma, const Vetor3& escala) {
    FormaBullet r;
    const Vetor3 e(std::abs(escala.x), std::abs(escala.y), std::abs(escala.z));
    switch (forma.tipo()) {
        case TipoForma::CAIXA: {
            const Vetor3 meia = static_cast<const FormaCaixa&>(forma).tamanho() * e * 0.5f;
            const Vetor3 m(positivo(meia.x), positivo(meia.y), positivo(meia.z));
            auto b = std::make_unique<btBoxShape>(bt(m));
            // The margin is taken out of the half sizes, so it must stay below the smallest: a
            // half side of 0.02 gets 0.004, where 0.04 would turn the inner box negative.
            b->setMargin(std::min(MARGEM_PADRAO, 0.2f * std::min({m.x, m.y, m.z})));
            r.propria = std::move(b);
            break;
        }
        case TipoForma::CILINDRO: {
            const auto& f = static_cast<const FormaCilindro&>(forma);
            // The section stays circular, so the larger horizontal scale wins: (2, 1, 3) triples
            // the radius.
            const float raio = positivo(f.raio() * std::max(e.x, e.z));
            const float meia = positivo(f.altura() * e.y * 0.5f);
            auto c = std::make_unique<btCylinderShape>(btVector3(raio, meia, raio));
            c->setMargin(std::min(MARGEM_PADRAO, 0.2f * std::min(raio, meia)));
            r.propria = std::move(c);
            break;
        }
        case TipoForma::CAPSULA: {
            const auto& f = static_cast<const FormaCapsula&>(forma);
            const float raio = positivo(f.raio() * std::max(e.x, e.z));
            const float altura = f.altura() * e.y;
            // Bullet wants the distance between the sphere centres: radius 0.5 and height 2 give
            // 1. Scaled by (3, 1, 3), the radius is 1.5 and 2 - 3 is clamped to 0, leaving a
            // sphere 3 high.
            r.propria = std::make_unique<btCapsuleShape>(raio, std::max(0.0f, altura - 2.0f * raio));
            break;
        }
        case TipoForma::ESFERA:
            r.propria = std::make_unique<btSphereShape>(
                positivo(static_cast<const FormaEsfera&>(forma).raio() * maior(e)));
            break;
        case TipoForma::CONVEXA: {
            const auto& pontos = static_cast<const FormaConvexa&>(forma).pontos();
            if (pontos.empty()) break;
            auto h = std::make_unique<btConvexHullShape>();
            // `false` postpones the bounding box, which is then computed once after the last
            // point.
            for (const Vetor3& p : pontos) h->addPoint(bt(p * escala), false);
            h->recalcLocalAabb();
            h->optimizeConvexHull();
            h->setMargin(MARGEM_CONVEXA);
            r.propria = std::move(h);
            break;
        }
        case TipoForma::CONCAVA: {
            BvhConcava* b = static_cast<const FormaConcava&>(forma).bvh();
            if (!b) break;
            if (quase_um(escala)) {
                // Returns early because `propria` is null here and the common ending would
                // overwrite `usar` with it. The borrower must keep the FormaConcava alive.
                r.usar = b->forma.get();
                return r;
            }
            // The wrapper owns only the scale and points to the shared BVH, so it too depends on
            // the FormaConcava staying alive.
            r.propria = std::make_unique<btScaledBvhTriangleMeshShape>(b->forma.get(), bt(escala));
            break;
        }
    }
    r.usar = r.propria.get();
    return r;
}

}  // namespace detalhe

}  // namespace motor
