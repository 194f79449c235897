// Auxiliares dos testes do conteúdo: carrega um modelo pelo motor e acha esqueleto, tocador e malhas
// na subárvore; mede a altura em pé (pose de repouso) e segue vértices com a pele aplicada na CPU.
#pragma once

#include "motor/animacao/carregador_gltf.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/render/instancia_malha.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ididu::conteudo {

template <class T>
void coletar(motor::No* no, std::vector<T*>& saida) {
    if (auto* t = dynamic_cast<T*>(no)) saida.push_back(t);
    for (motor::No* f : no->filhos()) coletar(f, saida);
}

struct Carregado {
    std::shared_ptr<motor::ModeloGltf> modelo;
    std::unique_ptr<motor::No3D> raiz;
    motor::Esqueleto* esqueleto = nullptr;
    motor::TocadorAnimacao* tocador = nullptr;
    std::vector<motor::InstanciaMalha*> malhas;
    std::vector<std::string> avisos;
    std::string erro;
};

inline Carregado carregar(const std::string& caminho) {
    Carregado c;
    c.modelo = motor::ModeloGltf::carregar(caminho, &c.erro);
    if (!c.modelo) return c;
    c.avisos = c.modelo->avisos();
    c.raiz = c.modelo->instanciar();
    std::vector<motor::Esqueleto*> esqs;
    coletar(c.raiz.get(), esqs);
    if (!esqs.empty()) c.esqueleto = esqs.back();
    std::vector<motor::TocadorAnimacao*> tocs;
    coletar(c.raiz.get(), tocs);
    if (!tocs.empty()) c.tocador = tocs.front();
    coletar(c.raiz.get(), c.malhas);
    return c;
}

// Posições dos vértices de uma malha como aparecem agora (pele aplicada quando há), no espaço da raiz.
inline std::vector<std::vector<motor::Vetor3>> posicoes(const Carregado& c) {
    std::vector<std::vector<motor::Vetor3>> r;
    for (auto* mi : c.malhas) {
        std::shared_ptr<motor::Malha> m = mi->malha();
        if (auto* p = dynamic_cast<motor::InstanciaMalhaPele*>(mi)) m = p->malha_com_pele();
        const motor::Transformacao g = mi->transformacao_global();
        std::vector<motor::Vetor3> vs;
        for (size_t s = 0; m && s < m->contar_superficies(); ++s)
            for (const auto& v : m->arrays(s).posicoes) vs.push_back(g.aplicar(v));
        r.push_back(std::move(vs));
    }
    return r;
}

// Maior y menos menor y de todas as malhas, na pose atual (carregado: o repouso).
inline float altura_em_pe(const Carregado& c) {
    float lo = std::numeric_limits<float>::max(), hi = -lo;
    for (const auto& vs : posicoes(c))
        for (const auto& v : vs) {
            lo = std::min(lo, v.y);
            hi = std::max(hi, v.y);
        }
    return hi - lo;
}

struct Vertice {
    size_t malha, indice;
};

// Vértices da sola de um pé no repouso: os que tocam o chão do lado de x com o sinal dado.
inline std::vector<Vertice> vertices_da_sola(const Carregado& c, float lado_x) {
    std::vector<Vertice> r;
    const auto ps = posicoes(c);
    for (size_t m = 0; m < ps.size(); ++m)
        for (size_t i = 0; i < ps[m].size(); ++i)
            if (ps[m][i].y < 0.005f && ps[m][i].x * lado_x > 0) r.push_back({m, i});
    return r;
}

inline std::vector<motor::Vetor3> posicoes_com_pele(const Carregado& c, const std::vector<Vertice>& vs) {
    const auto ps = posicoes(c);
    std::vector<motor::Vetor3> r;
    for (const auto& v : vs) r.push_back(ps[v.malha][v.indice]);
    return r;
}

inline std::vector<motor::InstanciaMalha*> malhas_com_prefixo(motor::No* raiz, std::string_view prefixo) {
    std::vector<motor::InstanciaMalha*> todas, r;
    coletar(raiz, todas);
    for (auto* m : todas)
        if (m->nome().starts_with(prefixo)) r.push_back(m);
    return r;
}

}  // namespace ididu::conteudo
