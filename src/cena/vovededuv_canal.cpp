// Canal e pontes: curva, leito, água, margens com colisores e as duas espécies de ponte.
#include "src/cena/vovededuv_canal.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "motor/fisica/forma.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/partes_predio.hpp"

namespace ididu {

using motor::Valor;
using motor::Vetor2;
using motor::Vetor3;

// Smooths a line of ground points into a curve, lays a canal along it and builds separate bridges.
// canal passes its points through suavizar, offsets the curve to both sides, spans the two edges
// with faixa for bed and water, then walks each edge placing walls and colliders.
// distancia_segmento decides which wall pieces stay open near a bridge, so the bridge positions
// have to be known when canal is called. ponte does not look at the canal; position, heading and
// span must be matched to it by the caller.
std::vector<Vetor2> suavizar(const std::vector<Vetor2>& pontos, float passo) {
    std::vector<Vetor2> saida;
    const size_t n = pontos.size();
    if (n == 0) return saida;
    passo = std::max(passo, 1e-3f);
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vetor2 p0 = pontos[i == 0 ? 0 : i - 1];
        const Vetor2 p1 = pontos[i];
        const Vetor2 p2 = pontos[i + 1];
        const Vetor2 p3 = pontos[std::min(i + 2, n - 1)];
        // The count is truncated but at least 1, so samples can lie a little wider than passo: a
        // span of 10 with passo 3 gives 3 samples, about 3.3 apart. t stops short of 1 because the
        // next span begins with that same point.
        const int m = std::max(1, static_cast<int>(glm::length(p2 - p1) / passo));
        for (int k = 0; k < m; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(m);
            const float t2 = t * t, t3 = t2 * t;
            saida.push_back(0.5f *
                            (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                             (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    // The loop leaves out the end of the last span, so it is added here; with a single input point
    // the loop does not run and this is the whole result.
    saida.push_back(pontos.back());
    return saida;
}

float distancia_segmento(const Vetor2& p, const Vetor2& a, const Vetor2& b) {
    const Vetor2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    // Clamping measures a point beyond either end to that end. A zero-length segment takes t = 0,
    // which avoids the division and gives the distance to a.
    const float t = l2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

namespace {

// Faixa plana entre as duas bordas, normais para cima.
std::shared_ptr<motor::Malha> faixa(const std::vector<Vetor2>& esq, const std::vector<Vetor2>& dir, float y) {
    motor::ConstrutorSuperficie st;
    st.comecar();
    st.definir_normal(Vetor3(0, 1, 0));
    // Both edges must hold the same number of points, since dir is indexed by the size of esq.
    for (size_t i = 0; i + 1 < esq.size(); ++i) {
        const Vetor3 a(esq[i].x, y, esq[i].y), b(dir[i].x, y, dir[i].y);
        const Vetor3 a2(esq[i + 1].x, y, esq[i + 1].y), b2(dir[i + 1].x, y, dir[i + 1].y);
        for (const Vetor3& v : {a, a2, b2, a, b2, b}) st.adicionar_vertice(v);
    }
    auto m = st.confirmar();
    return m ? m : std::make_shared<motor::Malha>();
}

}  // namespace

motor::No3D* canal(Construtor& k, const Paisagem& vale, motor::No& pai, const std::vector<Vetor2>& pontos,
                   float largura, const std::vector<Vetor2>& pontes) {
    auto* g = pai.criar_filho<motor::No3D>("Canal");
    const std::vector<Vetor2> curva = suavizar(pontos, 3.0f);
    std::vector<Vetor2> esq, dir;
    for (size_t i = 0; i < curva.size(); ++i) {
        // The direction runs from the previous point to the next one, or over one step at the
        // ends. For direction (0, 1) lado is (-1, 0), so a width of 6 puts esq 3 units towards -x
        // and dir 3 towards +x.
        const Vetor2 d = curva[std::min(i + 1, curva.size() - 1)] - curva[i == 0 ? 0 : i - 1];
        const float l = glm::length(d);
        const Vetor2 u = l > 1e-6f ? d / l : Vetor2(0, 1);
        const Vetor2 lado(-u.y, u.x);
        esq.push_back(curva[i] + lado * (largura * 0.5f));
        dir.push_back(curva[i] - lado * (largura * 0.5f));
    }
    if (curva.size() >= 2) {
        auto* leito =
            k.malha(*g, faixa(esq, dir, 0.02f), Vetor3(0), k.m("leito"), Vetor3(0), Vetor3(1), false);
        leito->definir_nome("Leito");
        auto* agua = k.malha(*g, faixa(esq, dir, 0.07f), Vetor3(0), k.m("agua"), Vetor3(0), Vetor3(1), false);
        agua->definir_nome("Agua");
        agua->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    }
    auto* margens = g->criar_filho<motor::No3D>("Margens");
    for (const auto* borda : {&esq, &dir}) {
        const auto& b = *borda;
        if (b.size() < 2) continue;
        for (size_t i = 0; i + 1 < b.size();) {
            // A wall piece covers two curve steps, except that the last may cover one: 4 points
            // give 0-2 and 2-3. j always exceeds i here, so the loop ends.
            const size_t j = std::min(i + 2, b.size() - 1);
            const Vetor2 a = b[i], z = b[j];
            const Vetor2 meio = (a + z) * 0.5f;
            bool aberto = !vale.dentro(meio, 2.0f);
            for (const Vetor2& p : pontes)
                if (distancia_segmento(p, a, z) < 9.0f) aberto = true;
            if (!aberto) {
                muro(k, *margens, a, z, 0.55f, 0.6f, k.m("pedra_clara"), false);
                const float comp = glm::length(z - a);
                // Pontos iguais não dão rumo: sem muro e sem colisor, para não sobrar uma parede girada a
                // esmo.
                if (comp > 1e-4f) {
                    const float rumo = motor::graus(std::atan2(z.x - a.x, z.y - a.y));
                    // The box reaches from the ground to 2.4 and runs 0.2 past each end of the
                    // piece, so neighbouring colliders overlap at bends.
                    k.colisor(*margens, std::make_shared<motor::FormaCaixa>(), Vetor3(meio.x, 1.2f, meio.y),
                              Vetor3(0, rumo, 0), Vetor3(0.7f, 2.4f, comp + 0.4f));
                }
            }
            i = j;
        }
    }
    // Merging has to wait until the walls exist, and it is given Margens alone so that bed and
    // water stay outside it.
    fundir(k, *margens);
    Valor lista = Valor::array();
    for (const Vetor2& p : curva) lista.push_back(Valor::array({p.x, p.y}));
    g->definir_meta("curva", lista);
    return g;
}

motor::No3D* ponte(Construtor& k, motor::No& pai, const Vetor2& pos, float rumo, float largura, float vao,
                   bool de_pedra) {
    auto* p = pai.criar_filho<motor::No3D>("Ponte");
    p->definir_posicao(Vetor3(pos.x, 0, pos.y));
    p->definir_rotacao_graus(Vetor3(0, rumo, 0));
    auto deck = k.m(de_pedra ? "pedra_clara" : "madeira");
    k.caixa(*p, {largura, 0.45f, vao}, {0, 0.225f, 0}, deck, {}, {.colisao = true});
    // Each ramp drops 0.45 over a run of 2.4, so it is about 2.44 long and tilted about 10.6
    // degrees; the sign of s lowers the outer end on both sides.
    const float rampa = std::sqrt(2.4f * 2.4f + 0.45f * 0.45f);
    const float tilt = motor::graus(std::atan2(0.45f, 2.4f));
    for (float s : {-1.0f, 1.0f}) {
        k.caixa(*p, {largura, 0.12f, rampa}, {0, 0.205f, s * (vao * 0.5f + 1.2f)}, deck, {s * tilt, 0, 0},
                {.colisao = true});
        const float x = s * (largura * 0.5f + 0.2f);
        if (de_pedra) {
            k.caixa(*p, {0.45f, 0.9f, vao + 1.0f}, {x, 0.9f, 0}, k.m("pedra_clara"), {}, {.colisao = true});
            k.caixa(*p, {0.6f, 0.14f, vao + 1.2f}, {x, 1.4f, 0}, k.m("entalhe"));
            for (float e : {-1.0f, 1.0f})
                k.caixa(*p, {0.7f, 1.4f, 0.7f}, {x, 0.925f, e * (vao * 0.5f + 0.3f)}, k.m("entalhe"));
            // Arco no plano vertical ao longo da ponte: o toro deitado em z, achatado na espessura.
            auto* arco = k.malha(*p, motor::malha_toro(0.36f * vao, 0.5f * vao, 16, 4),
                                 {s * (largura * 0.5f - 0.1f), 0, 0}, k.m("pedra_clara"), {0, 0, 90},
                                 {1.0f, 0.3f, 1.0f});
            arco->definir_nome("Arco");
        } else {
            for (int i = 0; i <= 4; ++i)
                k.caixa(*p, {0.18f, 1.0f, 0.18f},
                        {x, 0.95f, -vao * 0.5f + vao * static_cast<float>(i) / 4.0f}, k.m("madeira_escura"));
            k.caixa(*p, {0.14f, 0.14f, vao + 0.3f}, {x, 1.4f, 0}, k.m("madeira"));
            // Posts and handrail are built without colliders; this one box stands for the railing
            // on its side.
            k.colisor(*p, std::make_shared<motor::FormaCaixa>(), {x, 1.05f, 0}, {}, {0.3f, 1.2f, vao});
        }
    }
    return p;
}

}  // namespace ididu
