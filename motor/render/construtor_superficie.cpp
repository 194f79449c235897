// ConstrutorSuperficie: vértices com atributos correntes, normais de face ou suaves, anexar e confirmar.
#include "motor/render/construtor_superficie.hpp"

#include <cmath>
#include <map>
#include <tuple>

namespace motor {

// Gathers vertices and their attributes into parallel arrays, derives normals and tangents from
// them, and hands the result to a Malha. The current colour, normal and UV are stored once their
// flag is set, and _preencher_faltantes pads the vertices added earlier so the arrays line up with
// the positions. gerar_tangentes needs normals and UVs in place, so it runs after gerar_normais.
// confirmar_em moves the arrays out and restarts through comecar, which keeps the current values,
// the smoothing choice and the material.
void ConstrutorSuperficie::comecar(Primitiva primitiva) {
    _arrays = ArraysSuperficie();
    _primitiva = primitiva;
    _tem_cor = _tem_normal = _tem_uv = false;
}

void ConstrutorSuperficie::_preencher_faltantes(size_t n) {
    // Um atributo que apareceu só a partir de certo vértice: os anteriores recebem o padrão.
    if (_tem_cor && _arrays.cores.size() < n) _arrays.cores.resize(n, BRANCO);
    if (_tem_normal && _arrays.normais.size() < n) _arrays.normais.resize(n, Vetor3(0, 1, 0));
    if (_tem_uv && _arrays.uvs.size() < n) _arrays.uvs.resize(n, Vetor2(0));
}

void ConstrutorSuperficie::adicionar_vertice(const Vetor3& p) {
    const size_t antes = _arrays.posicoes.size();
    // Padding uses the count before the push: with three vertices stored and a colour set
    // afterwards, cores first receives three BRANCO and then the new colour as its fourth entry.
    _preencher_faltantes(antes);
    _arrays.posicoes.push_back(p);
    if (_tem_cor) _arrays.cores.push_back(_cor);
    if (_tem_normal) _arrays.normais.push_back(_normal);
    if (_tem_uv) _arrays.uvs.push_back(_uv);
}

void ConstrutorSuperficie::adicionar_triangulo(const Vetor3& a, const Vetor3& b, const Vetor3& c) {
    adicionar_vertice(a);
    adicionar_vertice(b);
    adicionar_vertice(c);
}

// Gives every triangle corner its own vertex by reading the arrays in index order: 4 vertices with
// indices 0,1,2,0,2,3 become 6 vertices and no indices. Indices are not checked here, so they must
// be below the number of positions.
void ConstrutorSuperficie::_desfazer_indices() {
    if (_arrays.indices.empty()) return;
    ArraysSuperficie s;
    const ArraysSuperficie& a = _arrays;
    for (uint32_t i : a.indices) {
        s.posicoes.push_back(a.posicoes[i]);
        if (!a.normais.empty()) s.normais.push_back(a.normais[i]);
        if (!a.uvs.empty()) s.uvs.push_back(a.uvs[i]);
        if (!a.cores.empty()) s.cores.push_back(a.cores[i]);
        if (!a.tangentes.empty()) s.tangentes.push_back(a.tangentes[i]);
        if (!a.ossos.empty()) s.ossos.push_back(a.ossos[i]);
        if (!a.pesos.empty()) s.pesos.push_back(a.pesos[i]);
    }
    _arrays = std::move(s);
}

void ConstrutorSuperficie::gerar_normais(bool inverter) {
    if (_primitiva != Primitiva::TRIANGULOS) return;
    const float sinal = inverter ? -1.0f : 1.0f;
    // A shared vertex can hold one normal only, so flat shading splits the corners first. This
    // must come before n is read, because it changes the number of vertices.
    if (!_suave) _desfazer_indices();
    ArraysSuperficie& a = _arrays;
    const size_t n = a.posicoes.size();
    std::vector<Vetor3> acum(n, Vetor3(0));
    const size_t ni = a.contar_indices();
    for (size_t t = 0; t + 2 < ni; t += 3) {
        const uint32_t i0 = a.indice(t), i1 = a.indice(t + 1), i2 = a.indice(t + 2);
        // Produto vetorial sem normalizar: pesa a média suave pela área.
        const Vetor3 f = glm::cross(a.posicoes[i1] - a.posicoes[i0], a.posicoes[i2] - a.posicoes[i0]) * sinal;
        // Corners (0,0,0), (1,0,0), (0,1,0) give f = (0,0,1), or (0,0,-1) with inverter. In flat
        // mode each slot receives one face; in smooth mode a shared vertex adds up several.
        acum[i0] += f;
        acum[i1] += f;
        acum[i2] += f;
    }
    if (_suave) {
        // Vértices com a mesma posição somam juntos (costuras de UV não quebram a suavização).
        std::map<std::tuple<float, float, float>, Vetor3> por_posicao;
        for (size_t i = 0; i < n; ++i) {
            const Vetor3& p = a.posicoes[i];
            por_posicao[{p.x, p.y, p.z}] += acum[i];
        }
        // A second pass is needed because a position's sum is complete only after the first loop
        // has visited every vertex.
        for (size_t i = 0; i < n; ++i) {
            const Vetor3& p = a.posicoes[i];
            acum[i] = por_posicao[{p.x, p.y, p.z}];
        }
    }
    a.normais.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float c = glm::length(acum[i]);
        // Degenerate triangles and vertices that no triangle uses leave a sum near zero; they get
        // +y instead of a division by zero.
        a.normais[i] = c > 1e-20f ? acum[i] / c : Vetor3(0, 1, 0);
    }
    _tem_normal = false;  // as normais já cobrem todos os vértices
}

void ConstrutorSuperficie::gerar_tangentes() {
    ArraysSuperficie& a = _arrays;
    const size_t n = a.posicoes.size();
    // Without a normal and a UV for each vertex there is nothing to derive from, and tangentes
    // stays as it was.
    if (a.normais.size() != n || a.uvs.size() != n || _primitiva != Primitiva::TRIANGULOS) return;
    std::vector<Vetor3> tan(n, Vetor3(0)), bit(n, Vetor3(0));
    for (size_t t = 0; t + 2 < a.contar_indices(); t += 3) {
        const uint32_t i0 = a.indice(t), i1 = a.indice(t + 1), i2 = a.indice(t + 2);
        const Vetor3 e1 = a.posicoes[i1] - a.posicoes[i0], e2 = a.posicoes[i2] - a.posicoes[i0];
        const Vetor2 d1 = a.uvs[i1] - a.uvs[i0], d2 = a.uvs[i2] - a.uvs[i0];
        // Determinant of the UV edges, used to solve e1 = d1.x*T + d1.y*B and e2 = d2.x*T +
        // d2.y*B. Near zero the UVs have no area and the triangle adds nothing.
        const float det = d1.x * d2.y - d2.x * d1.y;
        if (std::abs(det) < 1e-20f) continue;
        const float r = 1.0f / det;
        const Vetor3 tt = (e1 * d2.y - e2 * d1.y) * r;
        const Vetor3 bb = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t i : {i0, i1, i2}) tan[i] += tt, bit[i] += bb;
    }
    a.tangentes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Vetor3& nn = a.normais[i];
        // Removes the part along the normal, so that the averaged tangent lies perpendicular to
        // it.
        Vetor3 t = tan[i] - nn * glm::dot(nn, tan[i]);
        t = glm::length(t) > 1e-20f ? glm::normalize(t) : Vetor3(1, 0, 0);
        // w records which side the bitangent is on. With normal +z and T = +x, cross(nn, t) is +y:
        // a bitangent of +y gives 1, while mirroring U turns T into -x and gives -1.
        const float w = glm::dot(glm::cross(nn, t), bit[i]) < 0 ? -1.0f : 1.0f;
        a.tangentes[i] = Vetor4(t, w);
    }
}

void ConstrutorSuperficie::anexar(const Malha& m, size_t i, const Transformacao& t) {
    if (i >= m.contar_superficies()) return;
    const ArraysSuperficie& o = m.arrays(i);
    ArraysSuperficie& a = _arrays;
    const uint32_t base = uint32_t(a.posicoes.size());
    const size_t n = o.posicoes.size();
    // Um lado tem o atributo e o outro não: completa o que falta com o padrão.
    auto unir = [&](auto& destino, const auto& origem, auto padrao, auto converter) {
        if (destino.empty() && origem.empty()) return;
        // base was taken before the new positions were appended, so this pads the old vertices
        // only: 4 vertices without UVs plus a piece of 3 with them give 4 zeros and then 3 copied
        // values.
        destino.resize(base, padrao);
        if (origem.empty()) {
            destino.resize(base + n, padrao);
        } else {
            for (const auto& v : origem) destino.push_back(converter(v));
        }
    };
    auto mesmo = [](const auto& v) { return v; };
    for (const Vetor3& p : o.posicoes) a.posicoes.push_back(t.aplicar(p));
    // A inversa transposta uma vez por peça (o mesmo cálculo de Transformacao::aplicar_normal, que a refaz a
    // cada vértice): a fusão de uma cidade inteira passa por aqui centenas de milhares de vezes.
    const bool inversivel = std::abs(glm::determinant(t.base)) >= 1e-20f;
    const Matriz3 normal = inversivel ? glm::transpose(glm::inverse(t.base)) : Matriz3(1.0f);
    unir(a.normais, o.normais, Vetor3(0, 1, 0), [&](const Vetor3& v) {
        if (!inversivel) return v;
        const Vetor3 r = normal * v;
        const float c = glm::length(r);
        return c > 0 ? r / c : r;
    });
    unir(a.uvs, o.uvs, Vetor2(0), mesmo);
    unir(a.cores, o.cores, BRANCO, mesmo);
    unir(a.tangentes, o.tangentes, Vetor4(1, 0, 0, 1), [&t](const Vetor4& v) {
        const Vetor3 x = t.aplicar_vetor(Vetor3(v));
        const float c = glm::length(x);
        return Vetor4(c > 0 ? x / c : Vetor3(1, 0, 0), v.w);
    });
    unir(a.ossos, o.ossos, glm::u16vec4(0), mesmo);
    unir(a.pesos, o.pesos, Vetor4(0), mesmo);
    // Índices: os desta malha já podem ser implícitos; torna explícitos dos dois lados.
    if (a.indices.empty() && base > 0) {
        for (uint32_t k = 0; k < base; ++k) a.indices.push_back(k);
    }
    if (o.indices.empty()) {
        for (uint32_t k = 0; k < uint32_t(n); ++k) a.indices.push_back(base + k);
    } else {
        for (uint32_t k : o.indices) a.indices.push_back(base + k);
    }
    // Transformação espelhada inverte a ordem dos vértices: desfaz para manter a frente.
    if (glm::determinant(t.base) < 0) {
        // Only the indices just appended are swapped: a mirrored piece added as 4,5,6 ends as
        // 4,6,5 and earlier pieces keep their order.
        const size_t ini = a.indices.size() - o.contar_indices();
        for (size_t k = ini; k + 2 < a.indices.size(); k += 3) std::swap(a.indices[k + 1], a.indices[k + 2]);
    }
    // The last attached piece decides the primitive of the whole surface, so pieces joined in one
    // builder should share it.
    _primitiva = m.primitiva(i);
}

std::shared_ptr<Malha> ConstrutorSuperficie::confirmar() {
    auto m = std::make_shared<Malha>();
    confirmar_em(*m);
    return m;
}

int ConstrutorSuperficie::confirmar_em(Malha& m) {
    int r = -1;
    if (!_arrays.posicoes.empty()) {
        _preencher_faltantes(_arrays.posicoes.size());
        r = m.adicionar_superficie(std::move(_arrays), _primitiva, _material);
    }
    // The arrays were moved from, so comecar puts a fresh set in place before the builder is used
    // again.
    comecar(_primitiva);
    return r;
}

}  // namespace motor
