// Malha: superfícies, coerência dos arrays e caixas.
#include "motor/render/malha.hpp"

#include "motor/render/recurso.hpp"

namespace motor {

bool ArraysSuperficie::coerente() const {
    const size_t n = posicoes.size();
    auto ok = [n](size_t m) { return m == 0 || m == n; };
    if (!ok(normais.size()) || !ok(uvs.size()) || !ok(cores.size()) || !ok(tangentes.size()) ||
        !ok(ossos.size()) || !ok(pesos.size()))
        return false;
    if (ossos.size() != pesos.size()) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

Aabb ArraysSuperficie::calcular_aabb() const { return Aabb::de_pontos(posicoes); }

Malha::Malha() : _id(proximo_id_recurso()) {}

Malha::Malha(const Malha& outra)
    : _id(proximo_id_recurso()), _superficies(outra._superficies), _aabb(outra._aabb), _forma(outra._forma) {}

void Malha::definir_material(size_t i, std::shared_ptr<Material> material) {
    _superficies.at(i).material = std::move(material);
}

int Malha::adicionar_superficie(ArraysSuperficie arrays, Primitiva primitiva, std::shared_ptr<Material> material,
                                std::string nome) {
    if (!arrays.coerente()) return -1;
    Superficie s;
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

void Malha::remover_superficie(size_t i) {
    if (i >= _superficies.size()) return;
    _superficies.erase(_superficies.begin() + std::ptrdiff_t(i));
    ++_versao;
    _recalcular_aabb();
}

void Malha::limpar() {
    _superficies.clear();
    ++_versao;
    _recalcular_aabb();
}

bool Malha::substituir_arrays(size_t i, ArraysSuperficie arrays) {
    if (i >= _superficies.size() || !arrays.coerente()) return false;
    _superficies[i].aabb = arrays.calcular_aabb();
    _superficies[i].arrays = std::move(arrays);
    ++_versao;
    _recalcular_aabb();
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

void Malha::_recalcular_aabb() {
    bool primeiro = true;
    _aabb = Aabb();
    for (const auto& s : _superficies) {
        if (s.arrays.posicoes.empty()) continue;
        _aabb = primeiro ? s.aabb : _aabb.uniao(s.aabb);
        primeiro = false;
    }
}

}  // namespace motor
