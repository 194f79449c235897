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

template <class T>
void crescer(std::vector<T>& v, size_t mais) {
    if (v.size() + mais > v.capacity()) v.reserve(std::max(v.size() + mais, 2 * v.capacity()));
}

template <class FCor>
void anexar(Kit::Lote& st, const motor::Malha& malha, const Transformacao& xf, FCor&& cor) {
    // Normais pela inversa transposta: peças achatadas (o crânio) mantêm as normais certas.
    const Matriz3 normal = glm::transpose(glm::inverse(xf.base));
    // Com índices: os vértices que a primitiva divide (mesma posição, normal, cor e UV) são sombreados uma
    // vez só. Os triângulos soltos que já estavam no lote ganham índices explícitos.
    Kit::indexar(st);
    for (size_t s = 0; s < malha.contar_superficies(); ++s) {
        const motor::ArraysSuperficie& a = malha.arrays(s);
        const auto base = uint32_t(st.posicoes.size());
        const size_t n = a.posicoes.size();
        // Crescimento geométrico: reservar o tamanho exato a cada peça recopiaria o lote inteiro toda vez.
        crescer(st.posicoes, n);
        crescer(st.normais, n);
        crescer(st.cores, n);
        crescer(st.uvs, n);
        for (size_t v = 0; v < n; ++v) {
            const Vetor3& p = a.posicoes[v];
            st.cores.push_back(cor(p));
            Vetor3 nn = a.normais.empty() ? Vetor3(0, 1, 0) : normal * a.normais[v];
            const float l = glm::length(nn);
            st.normais.push_back(l > 1e-8f ? nn / l : Vetor3(0, 1, 0));
            st.uvs.push_back(a.uvs.empty() ? Vetor2(0) : a.uvs[v]);
            st.posicoes.push_back(xf.aplicar(p));
        }
        const size_t k = a.contar_indices();
        crescer(st.indices, k);
        for (size_t i = 0; i < k; ++i) st.indices.push_back(base + a.indice(i));
    }
}

// Uma face da caixa: centro, eixos u e v (u × v = normal de fora) com meias medidas e divisões em u. As
// divisões dividem os vértices das bordas entre si (mesma posição, normal e UV).
void face(motor::ArraysSuperficie& a, const Vetor3& centro, const Vetor3& u, const Vetor3& v, float mu,
          float mv, int divisoes) {
    const Vetor3 n = glm::normalize(glm::cross(u, v));
    const auto base = uint32_t(a.posicoes.size());
    for (int i = 0; i <= divisoes; ++i) {
        const float ui = -mu + 2 * mu * float(i) / float(divisoes);
        const float t = float(i) / float(divisoes);
        a.posicoes.push_back(centro + u * ui - v * mv);
        a.posicoes.push_back(centro + u * ui + v * mv);
        a.normais.insert(a.normais.end(), {n, n});
        a.uvs.insert(a.uvs.end(), {Vetor2(t, 1), Vetor2(t, 0)});
    }
    for (int i = 0; i < divisoes; ++i) {
        // Cantos do quadro i: embaixo e em cima na borda i, embaixo e em cima na borda i + 1.
        const uint32_t b0 = base + uint32_t(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        a.indices.insert(a.indices.end(), {b0, b1, t1, b0, t1, t0});
    }
}

// Tampa plana de um cilindro em y com `lados` cantos, em leque a partir do primeiro canto: lados − 2
// triângulos, sem o vértice do centro (a cor e a UV variam linearmente no disco, o desenho é o mesmo).
void tampa(motor::ArraysSuperficie& a, float y, float raio, int lados, float lado_normal) {
    const auto base = uint32_t(a.posicoes.size());
    for (int i = 0; i < lados; ++i) {
        const float ang = float(i) / float(lados) * motor::TAU;
        const float s = std::sin(ang), c = std::cos(ang);
        a.posicoes.emplace_back(s * raio, y, c * raio);
        a.normais.emplace_back(0, lado_normal, 0);
        a.uvs.emplace_back(0.5f + 0.5f * s, 0.5f - 0.5f * c * lado_normal);
    }
    for (int i = 1; i + 1 < lados; ++i) {
        const uint32_t p = base + uint32_t(i);
        // Visto de cima, o ângulo crescendo gira no sentido anti-horário (a ordem das primitivas do motor).
        if (lado_normal > 0)
            a.indices.insert(a.indices.end(), {base, p, p + 1});
        else
            a.indices.insert(a.indices.end(), {base, p + 1, p});
    }
}

}  // namespace

void Kit::indexar(Lote& st) {
    if (!st.indices.empty() || st.posicoes.empty()) return;
    st.indices.resize(st.posicoes.size());
    for (size_t i = 0; i < st.indices.size(); ++i) st.indices[i] = uint32_t(i);
}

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

namespace {

// Caixa com o tampo cortado em `cortes_cima` tiras ao longo de x e as faces de cima a trás em `cortes` (as
// pontas inteiras).
std::shared_ptr<motor::Malha> caixa_cortada(const Vetor3& tamanho, int cortes_cima, int cortes) {
    motor::ArraysSuperficie a;
    const Vetor3 h = tamanho * 0.5f;
    const Vetor3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    face(a, Vetor3(0, h.y, 0), X, -Z, h.x, h.z, cortes_cima);  // cima
    face(a, Vetor3(0, -h.y, 0), X, Z, h.x, h.z, cortes);       // baixo
    face(a, Vetor3(0, 0, h.z), X, Y, h.x, h.y, cortes);        // frente
    face(a, Vetor3(0, 0, -h.z), -X, Y, h.x, h.y, cortes);      // trás
    face(a, Vetor3(h.x, 0, 0), -Z, Y, h.z, h.y, 1);            // direita
    face(a, Vetor3(-h.x, 0, 0), Z, Y, h.z, h.y, 1);            // esquerda
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

}  // namespace

motor::InstanciaMalha* Kit::concluir_com_longe(motor::No& pai, Lote& st, Lote& st_longe,
                                               std::shared_ptr<motor::Material> material,
                                               const std::string& nome_no, bool sombra, float tela) {
    Lote nenhum;
    return concluir_com_longe(pai, st, st_longe, nenhum, std::move(material), nome_no, sombra, tela, 0.0f);
}

motor::InstanciaMalha* Kit::concluir_com_longe(motor::No& pai, Lote& st, Lote& st_longe, Lote& st_mais_longe,
                                               std::shared_ptr<motor::Material> material,
                                               const std::string& nome_no, bool sombra, float tela,
                                               float tela_mais_longe) {
    auto* no = concluir(pai, st, std::move(material), nome_no, sombra);
    if (!st_longe.posicoes.empty() && no->malha()->contar_superficies() == 1) {
        std::vector<motor::Malha::NivelDetalhe> niveis;
        for (auto [lote, t] : {std::pair{&st_longe, tela}, std::pair{&st_mais_longe, tela_mais_longe}}) {
            if (lote->posicoes.empty()) break;
            auto m = std::make_shared<motor::Malha>();
            m->adicionar_superficie(std::move(*lote));
            niveis.push_back({std::move(m), t});
        }
        no->malha()->definir_niveis_detalhe(std::move(niveis));
    }
    st_longe = Lote();
    st_mais_longe = Lote();
    return no;
}

std::shared_ptr<motor::Malha> Kit::caixa_m(const Vetor3& tamanho, int sub) {
    const int nx = std::max(0, sub) + 1;
    return caixa_cortada(tamanho, nx, nx);
}

std::shared_ptr<motor::Malha> Kit::tabua_longe_m(const Vetor3& tamanho, int sub) {
    return caixa_cortada(tamanho, std::max(0, sub) + 1, 1);
}

std::shared_ptr<motor::Malha> Kit::tabua_mais_longe_m(const Vetor3& tamanho) {
    motor::ArraysSuperficie a;
    const Vetor3 h = tamanho * 0.5f;
    const Vetor3 X(1, 0, 0), Z(0, 0, 1);
    face(a, Vetor3(0, h.y, 0), X, -Z, h.x, h.z, 2);  // cima
    face(a, Vetor3(0, -h.y, 0), X, Z, h.x, h.z, 1);  // baixo
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

std::shared_ptr<motor::Malha> Kit::cilindro_m(float topo, float base, float altura, int lados) {
    // O corpo do motor; as tampas do kit, sem o vértice do centro.
    const auto corpo = motor::malha_cilindro(topo, base, altura, lados, 1, false, false);
    motor::ArraysSuperficie a = corpo->arrays(0);
    if (topo > 0) tampa(a, altura / 2, topo, std::max(lados, 3), 1.0f);
    if (base > 0) tampa(a, -altura / 2, base, std::max(lados, 3), -1.0f);
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

std::shared_ptr<motor::Malha> Kit::cilindro_longe_m(float topo, float base, float altura, int lados) {
    const int n = std::max(lados, 3), m = lados_longe(n);
    // Perímetro do polígono de n lados no raio 1: 2 n sen(π / n).
    const float k = (float(n) * std::sin(motor::PI / float(n))) / (float(m) * std::sin(motor::PI / float(m)));
    return cilindro_m(topo * k, base * k, altura, m);
}

void Kit::primitiva(LoteDuplo& st, const motor::Malha& malha, const Transformacao& xf, const Cor& cor) {
    primitiva(st.perto, malha, xf, cor);
    primitiva(st.longe, malha, xf, cor);
}

void Kit::cilindro(LoteDuplo& st, float topo, float base, float altura, int lados, const Transformacao& xf,
                   const Cor& cor) {
    primitiva(st.perto, *cilindro_m(topo, base, altura, lados), xf, cor);
    primitiva(st.longe, *cilindro_longe_m(topo, base, altura, lados), xf, cor);
}

namespace {

// O cilindro de um tronco de `a` a `b`: comprimento e transformação (centro no meio, y no eixo); falso
// quando curto demais para ter eixo.
bool eixo_do_tronco(const Vetor3& a, const Vetor3& b, float& comprimento, Transformacao& xf) {
    const Vetor3 d = b - a;
    comprimento = glm::length(d);
    if (comprimento < 0.01f) return false;
    xf = Transformacao(Kit::base_tronco(d / comprimento), (a + b) * 0.5f);
    return true;
}

}  // namespace

void Kit::tronco(LoteDuplo& st, const Vetor3& a, const Vetor3& b, float raio_a, float raio_b, int lados,
                 const Cor& cor) {
    float l;
    Transformacao xf;
    if (eixo_do_tronco(a, b, l, xf)) cilindro(st, raio_b, raio_a, l, lados, xf, cor);
}

motor::InstanciaMalha* Kit::concluir(motor::No& pai, LoteDuplo& st, std::shared_ptr<motor::Material> material,
                                     const std::string& nome_no, bool sombra, float tela) {
    return concluir_com_longe(pai, st.perto, st.longe, std::move(material), nome_no, sombra, tela);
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
    float l;
    Transformacao xf;
    if (eixo_do_tronco(a, b, l, xf)) primitiva(st, *cilindro_m(raio_b, raio_a, l, lados), xf, cor);
}

namespace {

// As voltas da amarração: anéis finos, inclinados para um lado e para o outro.
template <class FAnel>
void voltas_amarracao(const Vetor3& centro, int voltas, FAnel&& anel) {
    const float meio = float(voltas) / 2.0f;
    for (int k = 0; k < voltas; ++k) {
        const float inclinacao = k % 2 == 0 ? -5.0f : 5.0f;
        const Matriz3 rx = giro_eixo(Vetor3(1, 0, 0), inclinacao);
        const Matriz3 rz = giro_eixo(Vetor3(0, 0, -1), (float(k) - meio) * 9.0f);
        anel(Transformacao(rz * rx, centro + Vetor3(0, (float(k) - meio) * 0.045f, 0)));
    }
}

constexpr int LADOS_AMARRACAO = 10, LADOS_AMARRACAO_LONGE = 6;

}  // namespace

void Kit::amarracao(Lote& st, const Vetor3& centro, float raio, int voltas) {
    const auto anel = cilindro_m(raio + 0.022f, raio + 0.022f, 0.032f, LADOS_AMARRACAO);
    voltas_amarracao(centro, voltas,
                     [&](const Transformacao& xf) { primitiva(st, *anel, xf, motor::BRANCO); });
}

void Kit::amarracao(LoteDuplo& st, const Vetor3& centro, float raio, int voltas) {
    const float r = raio + 0.022f;
    const auto perto = cilindro_m(r, r, 0.032f, LADOS_AMARRACAO);
    // De longe com o mesmo raio de dentro: o anel não corta o poste de perto que ele abraça.
    const float r_longe =
        r * std::cos(motor::PI / float(LADOS_AMARRACAO)) / std::cos(motor::PI / float(LADOS_AMARRACAO_LONGE));
    // Sem as tampas: por dentro ficam no poste, e a borda de fora (2,2 cm) é menos de um pixel onde o anel
    // de longe aparece.
    const auto longe =
        motor::malha_cilindro(r_longe, r_longe, 0.032f, LADOS_AMARRACAO_LONGE, 1, false, false);
    voltas_amarracao(centro, voltas, [&](const Transformacao& xf) {
        primitiva(st.perto, *perto, xf, motor::BRANCO);
        primitiva(st.longe, *longe, xf, motor::BRANCO);
    });
}

float Kit::_fuligem(const Vetor3& p) const {
    float f = 0.0f;
    for (const Vetor3& q : fuligem_em)
        f = std::max(f, 1.0f - std::clamp((glm::length(p - q) - 0.6f) / 2.8f, 0.0f, 1.0f));
    return f;
}

}  // namespace ididu
