// Detalhe: simplificação e reordenação pelo meshoptimizer, e a compactação dos vértices usados.
#include "motor/render/detalhe.hpp"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace motor {

namespace {

template <class T>
void remapear(std::vector<T>& v, const std::vector<unsigned int>& mapa, size_t unicos) {
    if (v.empty()) return;
    std::vector<T> novo(unicos);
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
            const size_t alvo =
                std::max<size_t>(3, size_t(std::lround(double(idx.size()) * fracao / 3.0)) * 3);
            std::vector<unsigned int> saida(idx.size());
            const float* pos = &a.posicoes[0].x;
            float erro_obtido = 0;
            size_t n = meshopt_simplify(saida.data(), idx.data(), idx.size(), pos, a.posicoes.size(),
                                        sizeof(Vetor3), alvo, erro, 0, &erro_obtido);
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
        if (!niveis.empty() && n.tela >= niveis.back().tela) continue;
        auto s = simplificar_malha(m, n.fracao, op.erro);
        if (s->contar_superficies() != m.contar_superficies()) continue;
        const size_t t = s->contar_triangulos();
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
        meshopt_optimizeOverdraw(idx.data(), tmp.data(), tmp.size(), &a.posicoes[0].x, a.posicoes.size(),
                                 sizeof(Vetor3), 1.05f);
        compactar(a, idx);
        m.substituir_arrays(i, std::move(a));
    }
    return true;
}

}  // namespace motor
