// Auxiliares dos testes de pele do render (sem a animação): uma faixa vertical com duas juntas e um nó
// cujo gancho de pele devolve matrizes dadas pelo teste.
#pragma once

#include <memory>
#include <vector>

#include "motor/render/instancia_malha.hpp"
#include "motor/render/malha.hpp"

namespace motor::teste {

// Faixa em x–y de largura 1, de y = 0 a y = 2, de frente para +z. Embaixo só a junta 0, no meio 50/50,
// em cima só a junta 1. Os dois vértices do meio dividem o peso com uma junta 5 que o nó não dá (não
// conta: vão só com a junta 0 e a 1).
inline ArraysSuperficie arrays_faixa_pele(int linhas = 2) {
    ArraysSuperficie a;
    for (int l = 0; l <= linhas; ++l) {
        const float y = 2.0f * float(l) / float(linhas);
        const float t = float(l) / float(linhas);
        for (float x : {-0.5f, 0.5f}) {
            a.posicoes.push_back({x, y, 0});
            a.normais.push_back({0, 0, 1});
            a.uvs.push_back({x + 0.5f, 1.0f - t});
            if (t <= 0.0f) {
                a.ossos.push_back({0, 0, 0, 0});
                a.pesos.push_back({1, 0, 0, 0});
            } else if (t >= 1.0f) {
                a.ossos.push_back({1, 0, 0, 0});
                a.pesos.push_back({1, 0, 0, 0});
            } else {
                a.ossos.push_back({0, 1, 5, 0});
                a.pesos.push_back({(1 - t) * 0.5f, t * 0.5f, 0.5f, 0});
            }
        }
    }
    for (int l = 0; l < linhas; ++l) {
        const uint32_t b = uint32_t(2 * l);
        a.indices.insert(a.indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
    }
    return a;
}

inline std::shared_ptr<Malha> malha_faixa_pele(int linhas = 2) {
    auto m = std::make_shared<Malha>();
    m->adicionar_superficie(arrays_faixa_pele(linhas));
    return m;
}

// Nó com pele cujas matrizes o teste define.
class NoPeleTeste : public InstanciaMalha {
  public:
    using InstanciaMalha::InstanciaMalha;
    std::vector<Matriz4> matrizes;
    mutable int chamadas = 0;

    size_t acrescentar_matrizes_pele(std::vector<Matriz4>& saida) const override {
        ++chamadas;
        saida.insert(saida.end(), matrizes.begin(), matrizes.end());
        return matrizes.size();
    }
};

}  // namespace motor::teste
