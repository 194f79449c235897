// Vegetacao: malhas de árvore (tronco de seis segmentos que se curvam, raízes de palafita, galhos com
// copas e musgo) e de conífera (tronco e sete andares de cones), guardadas por chave, e a distribuição das
// transformações pelas variantes com os colisores de tronco.
#include "src/cena/componentes/vegetacao.hpp"

#include <algorithm>
#include <cmath>

#include "motor/render/primitivas.hpp"

namespace ididu {

using motor::Transformacao;
using motor::Vetor3;

namespace {

// Builds tree meshes from seeded random draws and places them as instanced nodes. A mesh is made
// on first request by growing bark, crown and moss into separate lots, turning each into a surface
// and storing the result under a key; later requests return the same mesh. The placing methods ask
// for those meshes, copy the transforms into them and tag the nodes. Since each mesh has its own
// generator, its shape depends on the order of the draws: adding, removing or swapping one changes
// everything drawn after it.
struct Gerador {
    motor::Aleatorio r;
    explicit Gerador(uint64_t s) : r(s) {}
    float u(float a, float b) { return float(r.real(double(a), double(b))); }
    float u() { return float(r.real(0.0, 1.0)); }
};

// Vertices are not shared between triangles, so each face keeps its own flat normal.
void triangulo(Kit::Lote& st, const Vetor3& a, const Vetor3& b, const Vetor3& c, const Vetor3& n) {
    // Num lote com índices (já recebeu primitivas), o triângulo solto leva os seus.
    if (!st.indices.empty())
        for (uint32_t k = 0; k < 3; ++k) st.indices.push_back(uint32_t(st.posicoes.size()) + k);
    for (const Vetor3* p : {&a, &b, &c}) {
        st.posicoes.push_back(*p);
        st.normais.push_back(n);
        st.cores.push_back(motor::BRANCO);
        st.uvs.emplace_back(0.0f);
    }
}

// Instances without a collider keep a null entry, so position i here matches position i in the
// list of transforms.
motor::Valor lista_colisores(const std::vector<motor::CorpoEstatico*>& colisores) {
    motor::Valor v = motor::Valor::array();
    for (motor::CorpoEstatico* c : colisores) v.push_back(c ? motor::Valor(c->nome()) : motor::Valor());
    return v;
}

}  // namespace

Vegetacao::Vegetacao(Construtor& construtor)
    : c(construtor), _ruido(SEMENTE_COPA, FREQUENCIA_COPA, 3, motor::TipoRuido::SIMPLEX) {}

// Pushes the vertices of a coarse sphere along their normals by noise, flattens the result and
// emits it as flat-shaded triangles.
void Vegetacao::_tufo(Kit::Lote& st, const Vetor3& centro, float raio, float achatar, float s) const {
    const auto esfera = motor::malha_esfera(raio, 2 * raio, 6, 3);
    const motor::ArraysSuperficie& a = esfera->arrays(0);
    std::vector<Vetor3> p(a.posicoes.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const Vetor3 v = a.posicoes[i];
        const Vetor3 n = a.normais.empty() ? glm::normalize(v) : a.normais[i];
        // The offset s moves the sampling point, so tufts of equal radius get different lumps from
        // the same noise.
        const float d = _ruido.amostra(1.7f * v.x + s, 1.7f * v.y, 1.7f * v.z - s);
        Vetor3 q = v + n * (d * raio * 0.55f);
        q.y *= achatar;
        // The lower half is stretched after flattening: with achatar 0.5, a height of -2 becomes
        // -1 and then -1.3, while +2 just becomes 1.
        if (q.y < 0) q.y *= 1.3f;
        p[i] = q + centro;
    }
    for (size_t t = 0; t + 2 < a.contar_indices(); t += 3) {
        const Vetor3& p0 = p[a.indice(t)];
        const Vetor3& p1 = p[a.indice(t + 1)];
        const Vetor3& p2 = p[a.indice(t + 2)];
        // Normal de face pela ordem anti-horária das primitivas do motor (vista de fora).
        const Vetor3 x = glm::cross(p1 - p0, p2 - p0);
        // A face with almost no area has no usable normal; the upward vector avoids dividing by
        // zero.
        const float l = glm::length(x);
        triangulo(st, p0, p1, p2, l > 1e-6f ? x / l : Vetor3(0, 1, 0));
    }
}

// Makes a strip of two quads that narrows downwards and bends slightly. With a width of 0.4 it
// measures 0.4 at the top, 0.28 in the middle and 0.06 at the tip.
void Vegetacao::_musgo(Kit::Lote& st, const Vetor3& T, float L, float w, float g) {
    const Vetor3 s = Vetor3(std::cos(g), 0, std::sin(g)) * (w / 2);
    const Vetor3 M = T + Vetor3(0.08f, -L / 2, 0.05f);
    const Vetor3 E = T + Vetor3(0.15f, -L, -0.05f);
    const Vetor3 q[6] = {T - s, T + s, M + 0.7f * s, M - 0.7f * s, E + 0.15f * s, E - 0.15f * s};
    // Horizontal and perpendicular to the strip's width; all four triangles share it despite the
    // bend.
    const Vetor3 n(std::sin(g), 0, -std::cos(g));
    triangulo(st, q[0], q[1], q[2], n);
    triangulo(st, q[0], q[2], q[3], n);
    triangulo(st, q[3], q[2], q[4], n);
    triangulo(st, q[3], q[4], q[5], n);
}

std::shared_ptr<motor::Malha> Vegetacao::malha_arvore(int variante, bool longe) {
    // Out-of-range variants are clamped, not rejected: 7 gives the same mesh as 2.
    const int v = std::clamp(variante, 0, 2);
    const std::string chave = "arvore" + std::to_string(v) + (longe ? "_longe" : "");
    if (auto it = _malhas.find(chave); it != _malhas.end()) return it->second;
    // The near and far versions share a seed, and the trunk is drawn before anything depends on
    // longe, so both have the same trunk line. Their later draws differ.
    Gerador g(SEMENTE_ARVORE + 131 * uint64_t(v));
    Kit::Lote casca, copa, musgo;
    const float fv = float(v);
    Vetor3 P(0, -0.9f, 0);
    const float dx = g.u(-0.12f, 0.12f), dz = g.u(-0.12f, 0.12f);
    Vetor3 D = glm::normalize(Vetor3(dx, 1, dz));
    float R = 1.05f + 0.08f * fv;
    const float comprimentos[6] = {1.6f, 1.8f, 1.9f, 1.9f, 1.8f, 1.6f};
    struct Base {
        Vetor3 p;
        float r;
    };
    std::vector<Base> bases;
    for (int i = 0; i < 6; ++i) {
        const float ox = g.u(-0.28f, 0.28f), oz = g.u(-0.28f, 0.28f);
        D = glm::normalize(D + Vetor3(ox, 0, oz));
        // Limits the lean of a segment: a direction of (0.8, 0.6, 0) becomes (0.8, 1.1, 0), whose
        // height is about 0.81 once normalised.
        if (D.y < 0.7f) D = glm::normalize(D + Vetor3(0, 0.5f, 0));
        const Vetor3 fim = P + D * (comprimentos[i] * (1 + 0.08f * fv));
        // The first segment narrows sharply to form a wide foot. For variant 0 the radius goes
        // from 1.05 to about 0.65 and then to about 0.55.
        const float rf = R * (i == 0 ? 0.62f : 0.84f);
        Kit::tronco(casca, P, fim, R, rf, longe ? 5 : 7);
        P = fim;
        R = rf;
        // Branches start only at the ends of the last four segments, keeping the lower trunk bare.
        if (i >= 2) bases.push_back({P, R});
    }
    if (!longe)
        for (int k = 0; k < 6; ++k) {
            const float a = motor::TAU * float(k) / 7.0f + g.u(-0.25f, 0.25f);
            const Vetor3 O(std::cos(a), 0, std::sin(a));
            const Vetor3 S = Vetor3(0, g.u(0.8f, 2.4f), 0) + 0.5f * O;
            const Vetor3 K = S + g.u(1.0f, 1.6f) * O + Vetor3(0, 0.5f, 0);
            Vetor3 F = K + g.u(0.9f, 1.6f) * O;
            // The foot is forced below ground level whatever the height of the knee, so the root
            // does not end in the air.
            F.y = -0.8f;
            Kit::tronco(casca, S, K, 0.26f, 0.2f, 6);
            Kit::tronco(casca, K, F, 0.2f, 0.12f, 5);
        }
    std::vector<Vetor3> centros;
    for (size_t b = 0; b < bases.size(); ++b) {
        // Far trees keep two of the four branches. With two crown centres per branch and one on
        // top, that makes five tufts instead of nine.
        if (longe && (b == 1 || b == 3)) continue;
        const Vetor3 base = bases[b].p;
        const float a = g.u() * motor::TAU;
        const Vetor3 O = glm::normalize(Vetor3(std::cos(a), g.u(0.25f, 0.6f), std::sin(a)));
        const float r0 = bases[b].r * 0.6f;
        const Vetor3 M = base + O * g.u(1.6f, 2.4f);
        const float ox = g.u(-0.4f, 0.4f), oy = g.u(-0.1f, 0.3f), oz = g.u(-0.4f, 0.4f);
        const Vetor3 O2 = glm::normalize(O + Vetor3(ox, oy, oz));
        const Vetor3 T = M + O2 * g.u(1.4f, 2.2f);
        Kit::tronco(casca, base, M, r0, 0.6f * r0, 6);
        Kit::tronco(casca, M, T, 0.6f * r0, 0.25f * r0, 5);
        centros.push_back(T);
        centros.push_back(M + Vetor3(0, 0.4f, 0));
        if (!longe)
            for (int m = 0; m < 3; ++m) {
                const float t = g.u(0.2f, 1.0f);
                // Two strips hang from the inner half of the branch and the third from the outer
                // half; the start is then lowered so the moss leaves from the underside.
                Vetor3 q = m < 2 ? base + (M - base) * t : M + (T - M) * t;
                q.y -= 0.4f * r0;
                const float L = g.u(1.1f, 2.8f), w = g.u(0.22f, 0.4f), giro = g.u() * motor::TAU;
                _musgo(musgo, q, L, w, giro);
            }
    }
    centros.push_back(P + Vetor3(0, 0.6f, 0));
    for (size_t k = 0; k < centros.size(); ++k) {
        const float r = g.u(1.6f, 2.5f);
        const float cx = g.u(-0.5f, 0.5f), cy = g.u(-0.3f, 0.3f), cz = g.u(-0.5f, 0.5f);
        const float achatar = g.u(0.42f, 0.62f);
        // The noise offset depends on tuft and variant: tuft 2 of variant 1 uses 3.7 * 2 + 1 =
        // 8.4.
        _tufo(copa, centros[k] + Vetor3(cx, cy, cz), r, achatar, 3.7f * float(k) + fv);
        if (!longe) {
            const float mx = g.u(-r, r), mz = g.u(-r, r);
            const float L = g.u(1.2f, 2.4f), w = g.u(0.2f, 0.34f), giro = g.u() * motor::TAU;
            _musgo(musgo, centros[k] + Vetor3(0.6f * mx, -0.45f * r, 0.6f * mz), L, w, giro);
        }
    }
    auto m = std::make_shared<motor::Malha>();
    // The surface order is bark, crown, moss, and far trees have no third surface. Materials are
    // looked up here once and stay with the stored mesh.
    m->adicionar_superficie(std::move(casca), motor::Primitiva::TRIANGULOS, c.m("casca"));
    m->adicionar_superficie(std::move(copa), motor::Primitiva::TRIANGULOS, c.m("folhagem_pantano"));
    if (!longe)
        m->adicionar_superficie(std::move(musgo), motor::Primitiva::TRIANGULOS, c.m("rizod_pendurado"));
    _malhas[chave] = m;
    return m;
}

std::shared_ptr<motor::Malha> Vegetacao::malha_conifera() {
    if (auto it = _malhas.find("conifera"); it != _malhas.end()) return it->second;
    Gerador g(SEMENTE_CONIFERA);
    Kit::Lote tronco, copa;
    Kit::tronco(tronco, Vetor3(0, -0.5f, 0), Vetor3(0, 18, 0), 0.45f, 0.12f, 6);
    for (int k = 0; k < 7; ++k) {
        // The radius falls linearly from 3.4 at the lowest level to 0.7 at the top, then varies a
        // little: level 3 starts from 2.05 before the random factor.
        const float b = (3.4f + (0.7f - 3.4f) * float(k) / 6.0f) * g.u(0.85f, 1.1f);
        const float giro = g.u() * motor::TAU;
        const float ez = g.u(0.8f, 1.1f);
        const float cx = g.u(-0.2f, 0.2f), cz = g.u(-0.2f, 0.2f);
        // The product applies right to left: the cone is spun first and then scaled along the
        // fixed z axis.
        const motor::Matriz3 base = motor::Matriz3(Vetor3(1, 0, 0), Vetor3(0, 1, 0), Vetor3(0, 0, ez)) *
                                    giro_eixo(Vetor3(0, 1, 0), motor::graus(giro));
        Kit::primitiva(copa, *Kit::cilindro_m(0.05f, b, 3.2f, 7),
                       Transformacao(base, Vetor3(cx, 4.0f + 2.1f * float(k), cz)), motor::BRANCO);
    }
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(tronco), motor::Primitiva::TRIANGULOS, c.m("casca"));
    m->adicionar_superficie(std::move(copa), motor::Primitiva::TRIANGULOS, c.m("folhagem_pantano"));
    _malhas["conifera"] = m;
    return m;
}

std::vector<motor::InstanciaMultiMalha*> Vegetacao::arvores(motor::No& pai,
                                                            const std::vector<Transformacao>& transformacoes,
                                                            bool sombra, float colisao_ate, bool longe) {
    std::vector<motor::InstanciaMultiMalha*> nos;
    for (int v = 0; v < 3; ++v) {
        std::vector<Transformacao> minhas;
        // Transforms are dealt out in turn: of seven, variant 0 takes 0, 3 and 6, variant 1 takes
        // 1 and 4, and variant 2 takes 2 and 5.
        for (size_t i = size_t(v); i < transformacoes.size(); i += 3) minhas.push_back(transformacoes[i]);
        // An empty share creates no node, so the returned list may have fewer than three entries.
        if (minhas.empty()) continue;
        auto mm = std::make_shared<motor::MultiMalha>(malha_arvore(v, longe), minhas.size());
        std::vector<motor::CorpoEstatico*> colisores;
        motor::Valor instancias = motor::Valor::array();
        for (size_t i = 0; i < minhas.size(); ++i) {
            const Transformacao& t = minhas[i];
            mm->definir_transformacao(i, t);
            instancias.push_back(Construtor::transformacao_para_valor(t));
            motor::CorpoEstatico* corpo = nullptr;
            // The distance is horizontal and measured from the origin of the transforms' own
            // space. The test is strict, so a limit of 0 gives no colliders.
            if (std::hypot(t.origem.x, t.origem.z) < colisao_ate) {
                // The length of the first basis column is the tree's scale along x, so the radius
                // follows the size of the tree while the 7.0 stays fixed.
                corpo = c.colisor_cilindro(pai, 0.95f * glm::length(t.base[0]), 7.0f,
                                           t.origem + Vetor3(0, 3.0f, 0));
                corpo->definir_nome("TroncoDoPantano");
            }
            colisores.push_back(corpo);
        }
        auto* no = pai.criar_filho<motor::InstanciaMultiMalha>("ArvoresDoPantano" + std::to_string(v),
                                                               std::move(mm));
        no->definir_meta("s1_colisores", lista_colisores(colisores));
        no->definir_meta("instancias", std::move(instancias));
        no->adicionar_ao_grupo(longe ? "s1_fundo_longe" : "s1_vegetacao");
        no->sombra = sombra;
        no->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
        nos.push_back(no);
    }
    return nos;
}

// Meant for the background: no colliders, shadows or lists of transforms. Unlike arvores, it
// creates its node even for an empty list.
motor::InstanciaMultiMalha* Vegetacao::coniferas(motor::No& pai,
                                                 const std::vector<Transformacao>& transformacoes) {
    auto mm = std::make_shared<motor::MultiMalha>(malha_conifera(), transformacoes.size());
    for (size_t i = 0; i < transformacoes.size(); ++i) mm->definir_transformacao(i, transformacoes[i]);
    auto* no = pai.criar_filho<motor::InstanciaMultiMalha>("Coniferas", std::move(mm));
    no->adicionar_ao_grupo("s1_fundo_longe");
    no->sombra = false;
    no->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    return no;
}

}  // namespace ididu
