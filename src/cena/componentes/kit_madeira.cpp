// Kit de troncos e tábuas: nomes numerados, lotes de triângulos soltos, primitivas levadas por uma
// transformação, caixas com cortes, troncos entre dois pontos, amarrações de corda e a fuligem.
#include "src/cena/componentes/kit_madeira.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "motor/render/primitivas.hpp"

namespace ididu {

using motor::Cor;
using motor::Matriz3;
using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

float suave(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

int arredondar(float x) {
    return int(std::lround(x));
}

Matriz3 giro_eixo(const Vetor3& eixo, float graus) {
    return Matriz3(glm::rotate(glm::mat4(1.0f), motor::radianos(graus), eixo));
}

Kit::Kit(Construtor& construtor) : c(construtor), rng(construtor.rng) {}

std::string Kit::nome(std::string_view base) {
    auto it = _contagem.find(base);
    if (it == _contagem.end()) it = _contagem.emplace(std::string(base), 0).first;
    return std::string(base) + std::to_string(++it->second);
}

Cor Kit::desgaste(float gasto, float fuligem, float molhado) {
    return Cor(1.0f - gasto, 1.0f - fuligem, 1.0f - molhado, 1.0f);
}

namespace {

template <class FCor>
void anexar(Kit::Lote& st, const motor::Malha& malha, const Transformacao& xf, FCor&& cor) {
    // Normais pela inversa transposta: peças achatadas (o crânio) mantêm as normais certas.
    const Matriz3 normal = glm::transpose(glm::inverse(xf.base));
    for (size_t s = 0; s < malha.contar_superficies(); ++s) {
        const motor::ArraysSuperficie& a = malha.arrays(s);
        const size_t n = a.contar_indices();
        st.posicoes.reserve(st.posicoes.size() + n);
        st.normais.reserve(st.normais.size() + n);
        st.cores.reserve(st.cores.size() + n);
        st.uvs.reserve(st.uvs.size() + n);
        for (size_t i = 0; i < n; ++i) {
            const uint32_t v = a.indice(i);
            const Vetor3& p = a.posicoes[v];
            st.cores.push_back(cor(p));
            Vetor3 nn = a.normais.empty() ? Vetor3(0, 1, 0) : normal * a.normais[v];
            const float l = glm::length(nn);
            st.normais.push_back(l > 1e-8f ? nn / l : Vetor3(0, 1, 0));
            st.uvs.push_back(a.uvs.empty() ? Vetor2(0) : a.uvs[v]);
            st.posicoes.push_back(xf.aplicar(p));
        }
    }
}

// Uma face da caixa: centro, eixos u e v (u × v = normal de fora) com meias medidas e divisões em u.
void face(motor::ArraysSuperficie& a, const Vetor3& centro, const Vetor3& u, const Vetor3& v, float mu,
          float mv, int divisoes) {
    const Vetor3 n = glm::normalize(glm::cross(u, v));
    for (int i = 0; i < divisoes; ++i) {
        const float u0 = -mu + 2 * mu * float(i) / float(divisoes);
        const float u1 = -mu + 2 * mu * float(i + 1) / float(divisoes);
        const auto base = uint32_t(a.posicoes.size());
        const Vetor3 q[4] = {centro + u * u0 - v * mv, centro + u * u1 - v * mv, centro + u * u1 + v * mv,
                             centro + u * u0 + v * mv};
        const Vetor2 t[4] = {{float(i) / float(divisoes), 1},
                             {float(i + 1) / float(divisoes), 1},
                             {float(i + 1) / float(divisoes), 0},
                             {float(i) / float(divisoes), 0}};
        for (int k = 0; k < 4; ++k) {
            a.posicoes.push_back(q[k]);
            a.normais.push_back(n);
            a.uvs.push_back(t[k]);
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) a.indices.push_back(base + k);
    }
}

}  // namespace

void Kit::primitiva(Lote& st, const motor::Malha& malha, const Transformacao& xf, const Cor& cor) {
    anexar(st, malha, xf, [&cor](const Vetor3&) { return cor; });
}

void Kit::primitiva(Lote& st, const motor::Malha& malha, const Transformacao& xf, const CorDoPonto& cor) {
    anexar(st, malha, xf, cor);
}

motor::InstanciaMalha* Kit::concluir(motor::No& pai, Lote& st, std::shared_ptr<motor::Material> material,
                                     const std::string& nome_no, bool sombra) {
    auto malha = std::make_shared<motor::Malha>();
    if (!st.posicoes.empty()) malha->adicionar_superficie(std::move(st));
    st = Lote();
    auto* no = pai.criar_filho<motor::InstanciaMalha>(nome_no, std::move(malha), std::move(material));
    no->sombra = sombra;
    return no;
}

std::shared_ptr<motor::Malha> Kit::caixa_m(const Vetor3& tamanho, int sub) {
    motor::ArraysSuperficie a;
    const Vetor3 h = tamanho * 0.5f;
    const int nx = std::max(0, sub) + 1;
    const Vetor3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    face(a, Vetor3(0, h.y, 0), X, -Z, h.x, h.z, nx);   // cima
    face(a, Vetor3(0, -h.y, 0), X, Z, h.x, h.z, nx);   // baixo
    face(a, Vetor3(0, 0, h.z), X, Y, h.x, h.y, nx);    // frente
    face(a, Vetor3(0, 0, -h.z), -X, Y, h.x, h.y, nx);  // trás
    face(a, Vetor3(h.x, 0, 0), -Z, Y, h.z, h.y, 1);    // direita
    face(a, Vetor3(-h.x, 0, 0), Z, Y, h.z, h.y, 1);    // esquerda
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

std::shared_ptr<motor::Malha> Kit::cilindro_m(float topo, float base, float altura, int lados) {
    return motor::malha_cilindro(topo, base, altura, lados, 1, true, true);
}

Matriz3 Kit::base_tronco(const Vetor3& eixo) {
    const Vetor3 ref =
        std::abs(glm::dot(eixo, Vetor3(0, 0, -1))) >= 0.9f ? Vetor3(1, 0, 0) : Vetor3(0, 0, -1);
    const Vetor3 x = glm::normalize(glm::cross(eixo, ref));
    const Vetor3 z = glm::normalize(glm::cross(x, eixo));
    return Matriz3(x, eixo, z);
}

void Kit::tronco(Lote& st, const Vetor3& a, const Vetor3& b, float raio_a, float raio_b, int lados,
                 const Cor& cor) {
    const Vetor3 d = b - a;
    const float l = glm::length(d);
    if (l < 0.01f) return;
    const Transformacao xf(base_tronco(d / l), (a + b) * 0.5f);
    primitiva(st, *cilindro_m(raio_b, raio_a, l, lados), xf, cor);
}

void Kit::amarracao(Lote& st, const Vetor3& centro, float raio, int voltas) {
    const auto anel = motor::malha_cilindro(raio + 0.022f, raio + 0.022f, 0.032f, 10, 1, true, true);
    const float meio = float(voltas) / 2.0f;
    for (int k = 0; k < voltas; ++k) {
        const float inclinacao = k % 2 == 0 ? -5.0f : 5.0f;
        const Matriz3 rx = giro_eixo(Vetor3(1, 0, 0), inclinacao);
        const Matriz3 rz = giro_eixo(Vetor3(0, 0, -1), (float(k) - meio) * 9.0f);
        const Transformacao xf(rz * rx, centro + Vetor3(0, (float(k) - meio) * 0.045f, 0));
        primitiva(st, *anel, xf, motor::BRANCO);
    }
}

float Kit::_fuligem(const Vetor3& p) const {
    float f = 0.0f;
    for (const Vetor3& q : fuligem_em)
        f = std::max(f, 1.0f - std::clamp((glm::length(p - q) - 0.6f) / 2.8f, 0.0f, 1.0f));
    return f;
}

}  // namespace ididu
