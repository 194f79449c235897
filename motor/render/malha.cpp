// Malha: superfícies, coerência dos arrays e caixas.
#include "motor/render/malha.hpp"

#include <limits>

#include "motor/render/recurso.hpp"

#include <algorithm>
#include <cstdint>

namespace motor {

// Guards a mesh's surfaces and derives their boxes. Arrays are stored only after coerente()
// accepts them, so later loops can index a filled optional array by vertex. Changing the surfaces
// or their arrays raises _versao and reruns _recalcular_aabb, whose per-joint boxes aabb_com_pele
// later moves by the matrices it is given. A frozen mesh refuses these edits, while detail levels
// ignore both the freeze and the version.
bool ArraysSuperficie::coerente() const {
    const size_t n = posicoes.size();
    auto ok = [n](size_t m) { return m == 0 || m == n; };
    if (!ok(normais.size()) || !ok(uvs.size()) || !ok(cores.size()) || !ok(tangentes.size()) ||
        !ok(ossos.size()) || !ok(pesos.size()))
        return false;
    // Each size is already 0 or n here, so this rejects bones without weights and the reverse;
    // _recalcular_aabb reads pesos[v] whenever ossos is filled.
    if (ossos.size() != pesos.size()) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

Aabb ArraysSuperficie::calcular_aabb() const {
    return Aabb::de_pontos(posicoes);
}

Malha::Malha() : _id(proximo_id_recurso()) {}

bool Malha::definir_niveis_detalhe(std::vector<NivelDetalhe> niveis) {
    float anterior = std::numeric_limits<float>::infinity();
    for (const NivelDetalhe& n : niveis) {
        // Surface counts must match before the loop below, since primitiva(i) throws when out of
        // range. Writing !(tela > 0) also rejects NaN, and refusing this same mesh keeps it from
        // owning itself. Levels 0.5, 0.2 pass; 0.5, 0.5 fail.
        if (!n.malha || n.malha.get() == this || n.malha->contar_superficies() != contar_superficies() ||
            !(n.tela > 0) || n.tela >= anterior)
            return false;
        for (size_t i = 0; i < contar_superficies(); ++i)
            if (n.malha->primitiva(i) != primitiva(i)) return false;
        anterior = n.tela;
    }
    _niveis = std::move(niveis);
    return true;
}

// Members missing from this list take their header initialisers: _versao is 1, _congelada false
// and _niveis empty. The boxes need no rebuild because the surfaces they derive from are copied
// with them.
Malha::Malha(const Malha& outra)
    : _id(proximo_id_recurso()),
      _superficies(outra._superficies),
      _aabb(outra._aabb),
      _caixas_juntas(outra._caixas_juntas),
      _caixas_menor_junta(outra._caixas_menor_junta),
      _caixa_sem_pele(outra._caixa_sem_pele),
      _forma(outra._forma) {}

// The version stays put because no geometry changes. On an unfrozen mesh a bad index throws
// through at() instead of returning false.
bool Malha::definir_material(size_t i, std::shared_ptr<Material> material) {
    if (_congelada) return false;
    _superficies.at(i).material = std::move(material);
    return true;
}

int Malha::adicionar_superficie(ArraysSuperficie arrays, Primitiva primitiva,
                                std::shared_ptr<Material> material, std::string nome) {
    if (_congelada || !arrays.coerente()) return -1;
    Superficie s;
    // The box has to be computed before the move on the next line empties the arrays.
    s.aabb = arrays.calcular_aabb();
    s.arrays = std::move(arrays);
    s.primitiva = primitiva;
    s.material = std::move(material);
    s.nome = std::move(nome);
    _superficies.push_back(std::move(s));
    ++_versao;
    _recalcular_aabb();
    return int(_superficies.size() - 1);
}

bool Malha::remover_superficie(size_t i) {
    if (_congelada || i >= _superficies.size()) return false;
    // Later surfaces shift down by one, so indices held by callers stop matching.
    _superficies.erase(_superficies.begin() + std::ptrdiff_t(i));
    ++_versao;
    _recalcular_aabb();
    return true;
}

bool Malha::limpar() {
    if (_congelada) return false;
    _superficies.clear();
    ++_versao;
    _recalcular_aabb();
    return true;
}

bool Malha::substituir_arrays(size_t i, ArraysSuperficie arrays) {
    if (_congelada || i >= _superficies.size() || !arrays.coerente()) return false;
    _superficies[i].aabb = arrays.calcular_aabb();
    _superficies[i].arrays = std::move(arrays);
    // The old ranges and boxes describe the replaced indices and could run past the new ones.
    _superficies[i].aglomerados.clear();
    ++_versao;
    _recalcular_aabb();
    return true;
}

bool Malha::definir_aglomerados(size_t i, std::vector<Aglomerado> aglomerados) {
    if (_congelada || i >= _superficies.size()) return false;
    Superficie& s = _superficies[i];
    if (!aglomerados.empty()) {
        if (s.primitiva != Primitiva::TRIANGULOS || s.arrays.indices.empty()) return false;
        // 64 bits keep primeiro + contagem from wrapping. With 9 indices, ranges (0,6) and (6,3)
        // give fim 6, then 9, and pass; (3,3) after (0,6) fails because 3 < 6.
        uint64_t fim = 0;
        for (const Aglomerado& a : aglomerados) {
            if (a.contagem % 3 != 0 || a.primeiro < fim) return false;
            fim = uint64_t(a.primeiro) + a.contagem;
            if (fim > s.arrays.indices.size()) return false;
        }
    }
    s.aglomerados = std::move(aglomerados);
    return true;
}

size_t Malha::contar_vertices() const {
    size_t n = 0;
    for (const auto& s : _superficies) n += s.arrays.contar_vertices();
    return n;
}

size_t Malha::contar_triangulos() const {
    size_t n = 0;
    for (const auto& s : _superficies)
        if (s.primitiva == Primitiva::TRIANGULOS) n += s.arrays.contar_indices() / 3;
    return n;
}

namespace {

void incluir(std::optional<Aabb>& caixa, const Aabb& a) {
    caixa = caixa ? caixa->uniao(a) : a;
}

// The first point opens a zero-size box at itself, so the origin is not pulled in.
void incluir(std::optional<Aabb>& caixa, const Vetor3& p) {
    caixa = caixa ? caixa->expandido_para(p) : Aabb(p, Vetor3(0.0f));
}

}  // namespace

void Malha::_recalcular_aabb() {
    bool primeiro = true;
    _aabb = Aabb();
    _caixas_juntas.clear();
    _caixas_menor_junta.clear();
    _caixa_sem_pele.reset();
    for (const auto& s : _superficies) {
        const ArraysSuperficie& a = s.arrays;
        if (a.posicoes.empty()) continue;
        _aabb = primeiro ? s.aabb : _aabb.uniao(s.aabb);
        primeiro = false;
        if (a.ossos.empty()) {
            incluir(_caixa_sem_pele, s.aabb);
            continue;
        }
        for (size_t v = 0; v < a.posicoes.size(); ++v) {
            size_t menor = SIZE_MAX;
            // Zero-weight slots are skipped, or their filler index would enlarge an unrelated
            // joint's box. Bones (5,2,0,0) with weights (0.7,0.3,0,0) enter joint boxes 5 and 2,
            // and menor ends as 2.
            for (int k = 0; k < 4; ++k) {
                if (a.pesos[v][k] <= 0.0f) continue;
                const size_t j = a.ossos[v][k];
                if (_caixas_juntas.size() <= j) _caixas_juntas.resize(j + 1);
                incluir(_caixas_juntas[j], a.posicoes[v]);
                menor = std::min(menor, j);
            }
            if (menor == SIZE_MAX) {
                incluir(_caixa_sem_pele, a.posicoes[v]);
            } else {
                if (_caixas_menor_junta.size() <= menor) _caixas_menor_junta.resize(menor + 1);
                incluir(_caixas_menor_junta[menor], a.posicoes[v]);
            }
        }
    }
}

// Joints that have a matrix contribute their moved box, the rest stay at their rest position. For
// a vertex on joints 2 and 5, three matrices cover it through joint 2; with only two, the last
// loop adds it unmoved from _caixas_menor_junta[2].
Aabb Malha::aabb_com_pele(std::span<const Matriz4> matrizes) const {
    if (_caixas_juntas.empty()) return _aabb;
    std::optional<Aabb> r = _caixa_sem_pele;
    const size_t n = std::min(matrizes.size(), _caixas_juntas.size());
    for (size_t j = 0; j < n; ++j)
        if (const std::optional<Aabb>& c = _caixas_juntas[j])
            incluir(r, c->transformada(Transformacao::de_matriz4(matrizes[j])));
    // Um vértice cujas juntas com peso ficaram todas sem matriz não se move: a menor delas já está além.
    for (size_t j = matrizes.size(); j < _caixas_menor_junta.size(); ++j)
        if (const std::optional<Aabb>& c = _caixas_menor_junta[j]) incluir(r, *c);
    return r ? *r : _aabb;
}

}  // namespace motor
