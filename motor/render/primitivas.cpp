// Primitivas: geração dos arrays. Sólidos de revolução saem de uma lista de linhas (y, raio, normal).
#include "motor/render/primitivas.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

struct Linha {
    float y, raio;
    Vetor2 normal;  // (radial, y) da normal nesta linha
    float v;        // coordenada v da textura
};

// Acrescenta a `a` um sólido de revolução em volta de y, linhas de cima para baixo, com a costura
// duplicada (segmentos + 1 vértices por linha) para as UVs fecharem.
void revolucao(ArraysSuperficie& a, const std::vector<Linha>& linhas, int segmentos) {
    const uint32_t base = uint32_t(a.posicoes.size());
    const int colunas = segmentos + 1;
    for (const Linha& l : linhas) {
        for (int i = 0; i <= segmentos; ++i) {
            const float u = float(i) / float(segmentos);
            const float ang = u * TAU;
            const float s = std::sin(ang), c = std::cos(ang);
            a.posicoes.emplace_back(s * l.raio, l.y, c * l.raio);
            a.normais.push_back(glm::normalize(Vetor3(s * l.normal.x, l.normal.y, c * l.normal.x)));
            a.uvs.emplace_back(u, l.v);
        }
    }
    for (size_t j = 0; j + 1 < linhas.size(); ++j) {
        for (int i = 0; i < segmentos; ++i) {
            const uint32_t p0 = base + uint32_t(j * colunas + i), p1 = p0 + 1;
            const uint32_t q0 = p0 + uint32_t(colunas), q1 = q0 + 1;
            // p em cima, q embaixo; ângulo crescendo vai de +z para +x: visto de fora, anti-horário é
            // p0 -> q0 -> q1.
            a.indices.insert(a.indices.end(), {p0, q0, q1, p0, q1, p1});
        }
    }
}

// Tampa em leque no nível y, virada para cima (normal +1) ou para baixo (−1).
void tampa(ArraysSuperficie& a, float y, float raio, int lados, float lado_normal) {
    const uint32_t centro = uint32_t(a.posicoes.size());
    a.posicoes.emplace_back(0, y, 0);
    a.normais.emplace_back(0, lado_normal, 0);
    a.uvs.emplace_back(0.5f, 0.5f);
    for (int i = 0; i <= lados; ++i) {
        const float ang = float(i) / float(lados) * TAU;
        const float s = std::sin(ang), c = std::cos(ang);
        a.posicoes.emplace_back(s * raio, y, c * raio);
        a.normais.emplace_back(0, lado_normal, 0);
        a.uvs.emplace_back(0.5f + 0.5f * s, 0.5f - 0.5f * c * lado_normal);
    }
    for (int i = 0; i < lados; ++i) {
        const uint32_t p = centro + 1 + uint32_t(i);
        // Visto de cima, o ângulo crescendo (+z para +x) gira no sentido anti-horário: (c, p, p+1).
        if (lado_normal > 0)
            a.indices.insert(a.indices.end(), {centro, p, p + 1});
        else
            a.indices.insert(a.indices.end(), {centro, p + 1, p});
    }
}

std::shared_ptr<Malha> embrulhar(ArraysSuperficie a, FormaPrimitiva forma) {
    auto m = std::make_shared<Malha>();
    m->adicionar_superficie(std::move(a));
    m->definir_forma(forma);
    return m;
}

void quad(ArraysSuperficie& a, const Vetor3& p0, const Vetor3& p1, const Vetor3& p2, const Vetor3& p3,
          const Vetor3& n) {
    // p0..p3 anti-horários vistos da frente; UV: p0 embaixo à esquerda.
    const uint32_t b = uint32_t(a.posicoes.size());
    a.posicoes.insert(a.posicoes.end(), {p0, p1, p2, p3});
    a.normais.insert(a.normais.end(), {n, n, n, n});
    a.uvs.insert(a.uvs.end(), {Vetor2(0, 1), Vetor2(1, 1), Vetor2(1, 0), Vetor2(0, 0)});
    a.indices.insert(a.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

}  // namespace

std::shared_ptr<Malha> malha_caixa(const Vetor3& t) {
    const Vetor3 h = t * 0.5f;
    ArraysSuperficie a;
    // Cada face: quatro cantos anti-horários vistos de fora.
    quad(a, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1});
    quad(a, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1});
    quad(a, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0});
    quad(a, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0});
    quad(a, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0});
    quad(a, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0});
    return embrulhar(std::move(a), FormaPrimitiva::CAIXA);
}

std::shared_ptr<Malha> malha_cilindro(float topo, float base, float altura, int lados, int aneis,
                                      bool tampa_topo, bool tampa_base) {
    lados = std::max(lados, 3);
    aneis = std::max(aneis, 1);
    const float meio = altura * 0.5f;
    // Normal do corpo inclinada pela diferença de raios (cone).
    const Vetor2 n = glm::normalize(Vetor2(altura, base - topo));
    std::vector<Linha> linhas;
    for (int j = 0; j <= aneis; ++j) {
        const float v = float(j) / float(aneis);
        linhas.push_back({meio - altura * v, topo + (base - topo) * v, n, v});
    }
    ArraysSuperficie a;
    revolucao(a, linhas, lados);
    if (tampa_topo && topo > 0) tampa(a, meio, topo, lados, 1);
    if (tampa_base && base > 0) tampa(a, -meio, base, lados, -1);
    return embrulhar(std::move(a), FormaPrimitiva::CILINDRO);
}

std::shared_ptr<Malha> malha_esfera(float raio, float altura, int segmentos, int aneis) {
    segmentos = std::max(segmentos, 3);
    aneis = std::max(aneis, 1);
    const float semi = altura * 0.5f;
    std::vector<Linha> linhas;
    for (int j = 0; j <= aneis + 1; ++j) {
        const float v = float(j) / float(aneis + 1);
        const float fi = v * PI;
        // Polos exatos: sin(π) em float não é zero e deixaria um anel minúsculo.
        const bool polo = j == 0 || j == aneis + 1;
        const float s = polo ? 0.0f : std::sin(fi), c = polo ? (j == 0 ? 1.0f : -1.0f) : std::cos(fi);
        // Normal do elipsoide: gradiente de x²/r² + y²/s² (sem divisão por zero nos degenerados).
        const Vetor2 nn(raio > 0 ? s / raio : s, semi > 0 ? c / semi : c);
        linhas.push_back({c * semi, s * raio, glm::length(nn) > 0 ? glm::normalize(nn) : Vetor2(0, 1), v});
    }
    ArraysSuperficie a;
    revolucao(a, linhas, segmentos);
    return embrulhar(std::move(a), FormaPrimitiva::ESFERA);
}

std::shared_ptr<Malha> malha_capsula(float raio, float altura, int segmentos, int aneis) {
    segmentos = std::max(segmentos, 3);
    aneis = std::max(aneis, 1);
    const float reto = std::max(0.0f, altura - 2 * raio) * 0.5f;
    const float total = std::max(altura, 2 * raio);
    std::vector<Linha> linhas;
    // Meia esfera de cima (polo até o equador), depois a de baixo (equador até o polo); o corpo reto é a
    // faixa entre os dois equadores.
    for (int k = 0; k <= aneis + 1; ++k) {
        const float fi = (PI * 0.5f) * float(k) / float(aneis + 1);
        const float y = reto + raio * std::cos(fi);
        linhas.push_back({y, raio * std::sin(fi), Vetor2(std::sin(fi), std::cos(fi)), 0.5f - y / total});
    }
    for (int k = 0; k <= aneis + 1; ++k) {
        const float fi = (PI * 0.5f) + (PI * 0.5f) * float(k) / float(aneis + 1);
        const bool polo = k == aneis + 1;
        const float s = polo ? 0.0f : std::sin(fi), c = polo ? -1.0f : std::cos(fi);
        const float y = -reto + raio * c;
        linhas.push_back({y, raio * s, Vetor2(s, c), 0.5f - y / total});
    }
    ArraysSuperficie a;
    revolucao(a, linhas, segmentos);
    return embrulhar(std::move(a), FormaPrimitiva::CAPSULA);
}

std::shared_ptr<Malha> malha_toro(float raio_interno, float raio_externo, int aneis, int lados) {
    aneis = std::max(aneis, 3);
    lados = std::max(lados, 3);
    const float R = (raio_interno + raio_externo) * 0.5f;
    const float t = std::abs(raio_externo - raio_interno) * 0.5f;
    ArraysSuperficie a;
    for (int i = 0; i <= aneis; ++i) {
        const float u = float(i) / float(aneis);
        const float su = std::sin(u * TAU), cu = std::cos(u * TAU);
        for (int j = 0; j <= lados; ++j) {
            const float v = float(j) / float(lados);
            const float sv = std::sin(v * TAU), cv = std::cos(v * TAU);
            a.posicoes.emplace_back((R + t * cv) * su, t * sv, (R + t * cv) * cu);
            a.normais.emplace_back(cv * su, sv, cv * cu);
            a.uvs.emplace_back(u, v);
        }
    }
    const uint32_t col = uint32_t(lados + 1);
    for (int i = 0; i < aneis; ++i) {
        for (int j = 0; j < lados; ++j) {
            const uint32_t p0 = uint32_t(i) * col + uint32_t(j), p1 = p0 + 1;
            const uint32_t q0 = p0 + col, q1 = q0 + 1;
            // u cresce para +x e v sobe por fora do tubo: anti-horário visto de fora é p0, q0, q1.
            a.indices.insert(a.indices.end(), {p0, q0, q1, p0, q1, p1});
        }
    }
    return embrulhar(std::move(a), FormaPrimitiva::TORO);
}

std::shared_ptr<Malha> malha_prisma(const Vetor3& t) {
    const Vetor3 h = t * 0.5f;
    ArraysSuperficie a;
    const Vetor3 e0(-h.x, -h.y, h.z), d0(h.x, -h.y, h.z), c0(0, h.y, h.z);     // frente (+z)
    const Vetor3 e1(-h.x, -h.y, -h.z), d1(h.x, -h.y, -h.z), c1(0, h.y, -h.z);  // trás
    auto tri = [&a](const Vetor3& p, const Vetor3& q, const Vetor3& r, const Vetor3& n) {
        const uint32_t b = uint32_t(a.posicoes.size());
        a.posicoes.insert(a.posicoes.end(), {p, q, r});
        a.normais.insert(a.normais.end(), {n, n, n});
        a.uvs.insert(a.uvs.end(), {Vetor2(0, 1), Vetor2(1, 1), Vetor2(0.5f, 0)});
        a.indices.insert(a.indices.end(), {b, b + 1, b + 2});
    };
    tri(e0, d0, c0, {0, 0, 1});
    tri(d1, e1, c1, {0, 0, -1});
    quad(a, e1, d1, d0, e0, {0, -1, 0});
    const Vetor3 nd = glm::normalize(Vetor3(t.y, t.x * 0.5f, 0));
    quad(a, d0, d1, c1, c0, nd);
    quad(a, e1, e0, c0, c1, Vetor3(-nd.x, nd.y, 0));
    return embrulhar(std::move(a), FormaPrimitiva::PRISMA);
}

std::shared_ptr<Malha> malha_plano(const Vetor2& t, int subdiv_x, int subdiv_z) {
    subdiv_x = std::max(subdiv_x, 0);
    subdiv_z = std::max(subdiv_z, 0);
    const int nx = subdiv_x + 2, nz = subdiv_z + 2;
    ArraysSuperficie a;
    for (int j = 0; j < nz; ++j) {
        const float v = float(j) / float(nz - 1);
        for (int i = 0; i < nx; ++i) {
            const float u = float(i) / float(nx - 1);
            // v = 0 no fundo (−z), para a imagem aparecer direita olhando de +z para −z de cima.
            a.posicoes.emplace_back((u - 0.5f) * t.x, 0.0f, (v - 0.5f) * t.y);
            a.normais.emplace_back(0, 1, 0);
            a.uvs.emplace_back(u, v);
        }
    }
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            const uint32_t p0 = uint32_t(j * nx + i), p1 = p0 + 1;
            const uint32_t q0 = p0 + uint32_t(nx), q1 = q0 + 1;
            // p em −z, q em +z; de cima, anti-horário é p0 -> q0 -> q1.
            a.indices.insert(a.indices.end(), {p0, q0, q1, p0, q1, p1});
        }
    }
    return embrulhar(std::move(a), FormaPrimitiva::PLANO);
}

std::shared_ptr<Malha> malha_quad(const Vetor2& t) {
    const Vetor2 h = t * 0.5f;
    ArraysSuperficie a;
    quad(a, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, 1});
    return embrulhar(std::move(a), FormaPrimitiva::QUAD);
}

}  // namespace motor
