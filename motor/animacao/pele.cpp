// Pele: matrizes por junta para o renderizador e a pele na CPU.
#include "motor/animacao/pele.hpp"

#include <cmath>

namespace motor {

// The skeleton's matrices are carried into this node's space by the correction on the left. With
// the skeleton at x = 5 and this node at x = 2, it shifts by 3; the node's own global then adds 2,
// and the vertex lands at 5.
std::vector<Matriz4> InstanciaMalhaPele::matrizes_pele() const {
    const Esqueleto* e = esqueleto();
    if (!e || !_pele) return {};
    std::vector<Matriz4> m = e->matrizes_pele(*_pele);
    const Matriz4 correcao = transformacao_global().inversa().matriz4() * e->transformacao_global().matriz4();
    for (auto& x : m) x = correcao * x;
    return m;
}

// Returns how many matrices were appended, 0 without a skeleton or skin, and leaves what `saida`
// already held in place.
size_t InstanciaMalhaPele::acrescentar_matrizes_pele(std::vector<Matriz4>& saida) const {
    const std::vector<Matriz4> m = matrizes_pele();
    saida.insert(saida.end(), m.begin(), m.end());
    return m.size();
}

// Without a skeleton or skin the matrix list is empty, so no influence counts and the copy keeps
// its vertices unmoved.
std::shared_ptr<Malha> InstanciaMalhaPele::malha_com_pele() const {
    if (!malha()) return nullptr;
    const std::vector<Matriz4> m = matrizes_pele();
    return std::make_shared<Malha>(aplicar_pele(*malha(), m));
}

Malha aplicar_pele(const Malha& malha, std::span<const Matriz4> matrizes) {
    Malha saida;
    saida.definir_forma(malha.forma());
    for (size_t s = 0; s < malha.contar_superficies(); ++s) {
        const Superficie& sup = malha.superficie(s);
        // Works on a copy, so the source mesh keeps its bind pose, bones and weights.
        ArraysSuperficie a = sup.arrays;
        if (!a.ossos.empty() && a.ossos.size() == a.posicoes.size()) {
            for (size_t v = 0; v < a.posicoes.size(); ++v) {
                Matriz4 soma(0.0f);
                float total = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    const float w = a.pesos[v][k];
                    const size_t j = a.ossos[v][k];
                    // Skipped influences stay out of total too. If 0.25 of the weight points past
                    // the matrix list and 0.75 remains, dividing by 0.75 keeps the vertex from
                    // shrinking towards the origin.
                    if (w <= 0.0f || j >= matrizes.size()) continue;
                    soma += matrizes[j] * w;
                    total += w;
                }
                if (total <= 0.0f) continue;
                soma /= total;
                a.posicoes[v] = Vetor3(soma * Vetor4(a.posicoes[v], 1.0f));
                const Matriz3 linear(soma);
                if (!a.normais.empty()) {
                    // Normals need the inverse transpose to stay perpendicular to the surface
                    // under uneven scale; tangents lie along the surface and take the linear part
                    // directly.
                    const Vetor3 n = glm::transpose(glm::inverse(linear)) * a.normais[v];
                    const float l = glm::length(n);
                    if (l > 1e-12f) a.normais[v] = n / l;
                }
                if (!a.tangentes.empty()) {
                    const Vetor3 t = linear * Vetor3(a.tangentes[v]);
                    const float l = glm::length(t);
                    // The w component is carried over unchanged, since only the direction is
                    // skinned. A near-zero result keeps the old tangent rather than dividing by
                    // it.
                    if (l > 1e-12f) a.tangentes[v] = Vetor4(t / l, a.tangentes[v].w);
                }
            }
        }
        a.ossos.clear();
        a.pesos.clear();
        saida.adicionar_superficie(std::move(a), sup.primitiva, sup.material, sup.nome);
    }
    return saida;
}

}  // namespace motor
