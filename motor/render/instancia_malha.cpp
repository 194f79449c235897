// InstanciaMalha e MultiMalha: materiais por superfície, alcance com histerese, caixas e dados de instância.
#include "motor/render/instancia_malha.hpp"

#include <algorithm>

#include "motor/render/multimalha.hpp"
#include "motor/render/mundo_render.hpp"
#include "motor/render/recurso.hpp"

namespace motor {

// Removes this instance from its world before the memory goes away; a null _mundo means there is
// none to tell.
InstanciaGeometria::~InstanciaGeometria() {
    if (_mundo) _mundo->esquecer(*this);
}

void InstanciaGeometria::caixa_mudou() {
    if (_mundo) _mundo->marcar(_vaga_mundo);
}

// The answer depends on earlier calls, as the two flags persist even though the method is const.
// With alcance_fim 100 and margem_fim 5, the instance disappears above 105 and returns below 95;
// in between it keeps its state, which avoids flicker at the limit. The near limit mirrors this.
bool InstanciaGeometria::dentro_do_alcance(float d) const {
    if (alcance_fim > 0) {
        if (_longe_demais) {
            if (d < alcance_fim - margem_fim) _longe_demais = false;
        } else if (d > alcance_fim + margem_fim) {
            _longe_demais = true;
        }
    } else {
        // A limit of zero or less is off, and clearing the flag keeps an old state from hiding the
        // instance.
        _longe_demais = false;
    }
    if (alcance_inicio > 0) {
        if (_perto_demais) {
            if (d > alcance_inicio + margem_inicio) _perto_demais = false;
        } else if (d < alcance_inicio - margem_inicio) {
            _perto_demais = true;
        }
    } else {
        _perto_demais = false;
    }
    return !_longe_demais && !_perto_demais;
}

std::shared_ptr<Material> InstanciaMalha::material_superficie(size_t i) const {
    return i < _materiais.size() ? _materiais[i] : nullptr;
}

void InstanciaMalha::definir_material_superficie(size_t i, std::shared_ptr<Material> m) {
    // Setting surface 3 on an empty list leaves 0 to 2 null, and material_ativo then falls back to
    // the mesh's materials for them.
    if (_materiais.size() <= i) _materiais.resize(i + 1);
    _materiais[i] = std::move(m);
}

// First match wins: the override for the whole instance, then the surface's own material, then the
// mesh's. The result may be null.
std::shared_ptr<Material> InstanciaMalha::material_ativo(size_t i) const {
    if (material_override) return material_override;
    if (auto m = material_superficie(i)) return m;
    if (_malha && i < _malha->contar_superficies()) return _malha->material(i);
    return nullptr;
}

MultiMalha::MultiMalha() : _id(proximo_id_recurso()) {}

MultiMalha::MultiMalha(std::shared_ptr<Malha> m, size_t contagem)
    : malha(std::move(m)), _id(proximo_id_recurso()) {
    definir_contagem(contagem);
}

// The three arrays must keep the same length, because dados_gpu walks all of them by the transform
// count. Existing instances are preserved; new ones get zeroed data and white.
void MultiMalha::definir_contagem(size_t n) {
    _transformacoes.resize(n);
    _dados.resize(n, Vetor4(0));
    _cores.resize(n, BRANCO);
    _mudou();
}

void MultiMalha::definir_transformacao(size_t i, const Transformacao& t) {
    _transformacoes.at(i) = t;
    _mudou();
}

void MultiMalha::definir_dados(size_t i, const Vetor4& d) {
    _dados.at(i) = d;
    // Custom data and colour don't move anything, so only the GPU copy is marked, not the box or
    // spheres.
    ++_versao;
    _gpu_sujo = true;
}

void MultiMalha::definir_cor(size_t i, const Cor& c) {
    _cores.at(i) = c;
    ++_versao;
    _gpu_sujo = true;
}

void MultiMalha::definir_visiveis(int n) {
    _visiveis = n < 0 ? -1 : n;
    // Só muda quantas são desenhadas: o buffer e a caixa continuam valendo.
}

size_t MultiMalha::contagem_desenhada() const {
    if (_visiveis < 0) return contagem();
    return std::min(contagem(), size_t(_visiveis));
}

Aabb MultiMalha::aabb() const {
    if (aabb_fixa) return *aabb_fixa;
    // Mixing version and id catches both an edited mesh and one swapped for another, neither of
    // which goes through this class's setters.
    const uint64_t vm = malha ? malha->versao() + malha->id() * 1000003u : 0;
    if (_aabb_suja || vm != _versao_malha_aabb) {
        _aabb = Aabb();
        if (malha && !_transformacoes.empty()) {
            const Aabb base = malha->aabb();
            // Starting from the first instance keeps the default Aabb out of the union. Instances
            // hidden by definir_visiveis are still included.
            _aabb = base.transformada(_transformacoes[0]);
            for (size_t i = 1; i < _transformacoes.size(); ++i)
                _aabb = _aabb.uniao(base.transformada(_transformacoes[i]));
        }
        _aabb_suja = false;
        _versao_malha_aabb = vm;
    }
    return _aabb;
}

const std::vector<Vetor4>& MultiMalha::esferas() const {
    const uint64_t vm = malha ? malha->versao() + malha->id() * 1000003u : 0;
    if (_esferas_sujas || vm != _versao_malha_esferas) {
        _esferas.resize(_transformacoes.size());
        const Aabb base = malha ? malha->aabb() : Aabb();
        const Vetor3 c = base.centro();
        // Half the diagonal: a 2×2×1 box gives 1.5, and an instance whose longest axis is 3 gets a
        // radius of 4.5.
        const float r = glm::length(base.tamanho) * 0.5f;
        for (size_t i = 0; i < _transformacoes.size(); ++i) {
            const Transformacao& t = _transformacoes[i];
            // O maior eixo da base: a esfera cobre a caixa também com escala não uniforme.
            const float e =
                std::max({glm::length(t.base[0]), glm::length(t.base[1]), glm::length(t.base[2])});
            _esferas[i] = Vetor4(t.aplicar(c), r * e);
        }
        _esferas_sujas = false;
        _versao_malha_esferas = vm;
    }
    return _esferas;
}

const std::vector<float>& MultiMalha::dados_gpu() const {
    if (_gpu_sujo) {
        // Twenty floats per instance: 12 for the matrix, 4 of data and 4 of colour. The instance
        // buffer's attribute layout has to follow this order.
        _gpu.resize(_transformacoes.size() * 20);
        float* p = _gpu.data();
        for (size_t i = 0; i < _transformacoes.size(); ++i) {
            const Transformacao& t = _transformacoes[i];
            // Linhas da matriz 3×4: (base linha r, origem r).
            for (int r = 0; r < 3; ++r) {
                *p++ = t.base[0][r];
                *p++ = t.base[1][r];
                *p++ = t.base[2][r];
                *p++ = t.origem[r];
            }
            const Vetor4 d = _dados[i];
            *p++ = d.x, *p++ = d.y, *p++ = d.z, *p++ = d.w;
            const Cor c = _cores[i];
            *p++ = c.r, *p++ = c.g, *p++ = c.b, *p++ = c.a;
        }
        _gpu_sujo = false;
    }
    return _gpu;
}

}  // namespace motor
