// Detalhe: simplificação e reordenação pelo meshoptimizer, e a compactação dos vértices usados.
#include "motor/render/detalhe.hpp"

#include <meshoptimizer.h>

#include "motor/render/construtor_superficie.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace motor {

namespace {

// Builds cheaper versions of meshes with meshoptimizer and groups scene nodes so that a far view
// can draw one joined mesh. The simplifying and reordering paths work on plain index lists from
// indices_de and end in compactar, which renumbers the vertices and moves every attribute through
// remapear with the same map. malha_de_longe merges the visible meshes under a node into one
// ConstrutorSuperficie per material. agrupar_de_longe sorts the children of a root into squares,
// moves them under new GrupoDetalhe nodes and gives each group such a merged mesh.
template <class T>
void remapear(std::vector<T>& v, const std::vector<unsigned int>& mapa, size_t unicos) {
    // An attribute the surface lacks must stay empty; resizing it would invent values.
    if (v.empty()) return;
    std::vector<T> novo(unicos);
    // The map holds the new place of each old vertex, and ~0u marks one that no index uses, which
    // is dropped.
    for (size_t i = 0; i < v.size(); ++i)
        if (mapa[i] != ~0u) novo[mapa[i]] = v[i];
    v.swap(novo);
}

// Índices efetivos de uma superfície (0..n−1 quando não tem).
std::vector<unsigned int> indices_de(const ArraysSuperficie& a) {
    if (!a.indices.empty()) return std::vector<unsigned int>(a.indices.begin(), a.indices.end());
    std::vector<unsigned int> r(a.posicoes.size());
    std::iota(r.begin(), r.end(), 0u);
    return r;
}

// Deixa só os vértices que os índices usam, na ordem em que são lidos.
void compactar(ArraysSuperficie& a, std::vector<unsigned int>& idx) {
    const size_t nv = a.posicoes.size();
    std::vector<unsigned int> mapa(nv);
    // New numbers follow first use: with 4 vertices and indices 3,1,2, vertex 3 becomes 0, 1 stays
    // 1, 2 stays 2 and vertex 0 is unused, so unicos is 3 and the indices become 0,1,2.
    const size_t unicos = meshopt_optimizeVertexFetchRemap(mapa.data(), idx.data(), idx.size(), nv);
    meshopt_remapIndexBuffer(idx.data(), idx.data(), idx.size(), mapa.data());
    remapear(a.posicoes, mapa, unicos);
    remapear(a.normais, mapa, unicos);
    remapear(a.uvs, mapa, unicos);
    remapear(a.cores, mapa, unicos);
    remapear(a.tangentes, mapa, unicos);
    remapear(a.ossos, mapa, unicos);
    remapear(a.pesos, mapa, unicos);
    a.indices.assign(idx.begin(), idx.end());
}

}  // namespace

std::shared_ptr<Malha> simplificar_malha(const Malha& m, float fracao, float erro) {
    auto r = std::make_shared<Malha>();
    fracao = std::clamp(fracao, 0.0f, 1.0f);
    for (size_t i = 0; i < m.contar_superficies(); ++i) {
        const Superficie& s = m.superficie(i);
        ArraysSuperficie a = s.arrays;
        std::vector<unsigned int> idx = indices_de(a);
        if (s.primitiva == Primitiva::TRIANGULOS && idx.size() >= 6 && !a.posicoes.empty()) {
            // The target is a whole number of triangles and at least one: 3000 indices at fracao
            // 0.2 give 200 triangles, so 600 indices.
            const size_t alvo =
                std::max<size_t>(3, size_t(std::lround(double(idx.size()) * fracao / 3.0)) * 3);
            std::vector<unsigned int> saida(idx.size());
            const float* pos = &a.posicoes[0].x;
            float erro_obtido = 0;
            // The result still refers to the original vertices, so normals, UVs and the other
            // attributes stay valid until compactar drops the unused ones.
            size_t n = meshopt_simplify(saida.data(), idx.data(), idx.size(), pos, a.posicoes.size(),
                                        sizeof(Vetor3), alvo, erro, 0, &erro_obtido);
            // More than one and a half times the target counts as a miss: for 600, anything above
            // 900. The second attempt starts again from idx and accepts ten times the error,
            // capped at 1.
            if (n > alvo + alvo / 2) {
                n = meshopt_simplifySloppy(saida.data(), idx.data(), idx.size(), pos, a.posicoes.size(),
                                           sizeof(Vetor3), alvo, std::min(1.0f, erro * 10.0f), &erro_obtido);
            }
            // Nada sobrou (a superfície inteira some abaixo do erro): fica a original.
            if (n > 0) {
                saida.resize(n);
                idx.swap(saida);
            }
        }
        compactar(a, idx);
        r->adicionar_superficie(std::move(a), s.primitiva, s.material, s.nome);
    }
    return r;
}

size_t gerar_niveis_detalhe(Malha& m, const OpcoesDetalhe& op) {
    std::vector<Malha::NivelDetalhe> niveis;
    size_t anterior = m.contar_triangulos();
    if (anterior < op.minimo_triangulos) return 0;
    for (const OpcoesDetalhe::Nivel& n : op.niveis) {
        // Kept levels must have strictly falling screen thresholds; one that does not go below the
        // last kept is skipped.
        if (!niveis.empty() && n.tela >= niveis.back().tela) continue;
        // Each level starts from the full mesh, so the error of one level does not build on
        // another.
        auto s = simplificar_malha(m, n.fracao, op.erro);
        if (s->contar_superficies() != m.contar_superficies()) continue;
        const size_t t = s->contar_triangulos();
        // Integer form of the 10 % rule: from 1000 triangles, 900 is accepted and 901 is skipped.
        if (t * 10 > anterior * 9) continue;
        s->congelar();
        niveis.push_back({std::move(s), n.tela});
        anterior = t;
    }
    const size_t k = niveis.size();
    return m.definir_niveis_detalhe(std::move(niveis)) ? k : 0;
}

bool otimizar_ordem(Malha& m) {
    if (m.congelada()) return false;
    for (size_t i = 0; i < m.contar_superficies(); ++i) {
        if (m.primitiva(i) != Primitiva::TRIANGULOS) continue;
        ArraysSuperficie a = m.arrays(i);
        if (a.posicoes.empty()) continue;
        std::vector<unsigned int> idx = indices_de(a);
        if (idx.size() < 3) continue;
        std::vector<unsigned int> tmp(idx.size());
        meshopt_optimizeVertexCache(tmp.data(), idx.data(), idx.size(), a.posicoes.size());
        // The overdraw pass expects cache-ordered input, so it reads tmp and writes back to idx;
        // 1.05 lets it lose about 5 % of the cache gain. compactar comes last because vertex order
        // follows the final index order.
        meshopt_optimizeOverdraw(idx.data(), tmp.data(), tmp.size(), &a.posicoes[0].x, a.posicoes.size(),
                                 sizeof(Vetor3), 1.05f);
        compactar(a, idx);
        m.substituir_arrays(i, std::move(a));
    }
    return true;
}

bool GrupoDetalhe::de_longe(const Vetor3& camera, float tan_meio_fov, float limiar) const {
    if (!malha() || !(limiar > 0) || !(tela > 0)) return false;
    const Aabb c = aabb().transformada(transformacao_global());
    const float raio = glm::length(c.tamanho) * 0.5f;
    const float d = glm::length(c.centro() - camera);
    // The camera must be outside the bounding sphere. With raio 5, tan_meio_fov 0.5, tela 0.3 and
    // limiar 1, a distance of 100 gives 0.1 and is far, while 20 gives 0.5 and is near.
    return d > raio && raio / (d * tan_meio_fov) < tela * limiar;
}

std::shared_ptr<Malha> malha_de_longe(const No3D& grupo, float fracao, float erro) {
    const Transformacao para_grupo = grupo.transformacao_global().inversa();
    std::map<const Material*, std::pair<std::shared_ptr<Material>, ConstrutorSuperficie>> por_material;
    // Remembers materials in the order they are met, so the surface order does not depend on the
    // pointer order of the map.
    std::vector<const Material*> ordem;
    auto andar = [&](auto&& eu, const No& n) -> void {
        for (const No* f : n.filhos()) {
            // Skipping here also skips the whole subtree of a hidden node.
            if (!f->visivel()) continue;
            const auto* im = dynamic_cast<const InstanciaMalha*>(f);
            // A nested group's own mesh is left out because its descendants, visited below,
            // already supply that geometry.
            if (im && !dynamic_cast<const GrupoDetalhe*>(f) && im->malha()) {
                const Transformacao t = para_grupo * im->transformacao_global();
                // Quem já tem níveis entra pelo mais simples (simplificado na escala dele, não na do grupo).
                const auto& niveis = im->malha()->niveis_detalhe();
                const Malha& fonte = niveis.empty() ? *im->malha() : *niveis.back().malha;
                for (size_t i = 0; i < fonte.contar_superficies(); ++i) {
                    if (fonte.primitiva(i) != Primitiva::TRIANGULOS) continue;
                    std::shared_ptr<Material> m = im->material_ativo(i);
                    auto [it, novo] = por_material.try_emplace(m.get());
                    if (novo) it->second.first = m, ordem.push_back(m.get());
                    it->second.second.anexar(fonte, i, t);
                }
            }
            eu(eu, *f);
        }
    };
    andar(andar, grupo);
    if (ordem.empty()) return nullptr;
    auto junta = std::make_shared<Malha>();
    for (const Material* k : ordem) {
        auto& [material, construtor] = por_material[k];
        const int i = construtor.confirmar_em(*junta);
        if (i >= 0) junta->definir_material(size_t(i), material);
    }
    if (junta->contar_superficies() == 0) return nullptr;
    if (fracao >= 1.0f) return junta;
    return simplificar_malha(*junta, fracao, erro);
}

size_t agrupar_de_longe(No3D& raiz, float lado, float tela, float fracao) {
    if (!(lado > 0)) return 0;
    std::map<std::pair<int, int>, std::vector<InstanciaMalha*>> quadrados;
    const Transformacao para_raiz = raiz.transformacao_global().inversa();
    // Nodes are only collected in this loop; reparenting here would change the child list while it
    // is being walked.
    for (No* f : raiz.filhos()) {
        auto* im = dynamic_cast<InstanciaMalha*>(f);
        if (!im || dynamic_cast<GrupoDetalhe*>(f) || !im->malha()) continue;
        const Aabb caixa = im->aabb().transformada(para_raiz * im->transformacao_global());
        // Maior que o quadrado (um chão inteiro): fica fora, senão o grupo nunca estaria de longe.
        if (std::max(caixa.tamanho.x, caixa.tamanho.z) > lado) continue;
        const Vetor3 c = caixa.centro();
        // floor keeps negative cells apart: with lado 50, x = -10 falls in cell -1 and x = 10 in
        // cell 0, where a plain cast would put both in 0.
        quadrados[{int(std::floor(c.x / lado)), int(std::floor(c.z / lado))}].push_back(im);
    }
    size_t grupos = 0;
    for (auto& [chave, nos] : quadrados) {
        if (nos.size() < 2) continue;
        auto* g = raiz.criar_filho<GrupoDetalhe>("Grupo" + std::to_string(chave.first) + "_" +
                                                 std::to_string(chave.second));
        g->tela = tela;
        for (InstanciaMalha* n : nos) {
            // Mesmo lugar no mundo: o grupo está na origem da raiz.
            std::unique_ptr<No> posse = raiz.remover_filho(n);
            g->adicionar_filho(std::move(posse));
        }
        // The children must already be under the group, since malha_de_longe walks them to build
        // the mesh.
        g->definir_malha(malha_de_longe(*g, fracao));
        ++grupos;
    }
    return grupos;
}

}  // namespace motor
