// Pele de malhas: InstanciaMalhaPele é uma InstanciaMalha cujos vértices seguem os ossos de um
// Esqueleto (índices de junta e pesos nos arrays da superfície). matrizes_pele() dá, por junta, a
// matriz que leva o vértice da pose de ligação para o espaço deste nó:
//   inversa(global do nó) × global do esqueleto × global do osso × inverso de ligação
// (o glTF ignora a transformação do nó da malha com pele; esta conta a desfaz para o renderizador, que
// aplica a global do nó como em qualquer malha). O renderizador as pede pelo gancho
// acrescentar_matrizes_pele de InstanciaMalha e faz a pele na GPU. aplicar_pele() faz a pele na CPU
// (testes, cozimento).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "motor/animacao/esqueleto.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/malha.hpp"

namespace motor {

class InstanciaMalhaPele : public InstanciaMalha {
  public:
    explicit InstanciaMalhaPele(std::string nome = "InstanciaMalhaPele") : InstanciaMalha(std::move(nome)) {}

    Esqueleto* esqueleto() const { return _esqueleto.obter(); }
    void definir_esqueleto(Esqueleto* e) { _esqueleto = e; }
    const std::shared_ptr<const Pele>& pele() const { return _pele; }
    void definir_pele(std::shared_ptr<const Pele> p) { _pele = std::move(p); }

    // Uma matriz por junta da pele; vazio sem esqueleto ou sem pele.
    std::vector<Matriz4> matrizes_pele() const;
    // Gancho do renderizador: acrescenta matrizes_pele() a `saida`.
    size_t acrescentar_matrizes_pele(std::vector<Matriz4>& saida) const override;
    // A malha com a pele aplicada na CPU (nullptr sem malha); ver aplicar_pele.
    std::shared_ptr<Malha> malha_com_pele() const;

  private:
    Fraco<Esqueleto> _esqueleto;
    std::shared_ptr<const Pele> _pele;
};

// Cada vértice vai para Σ pesoᵢ · Mᵢ · v (pesos normalizados; soma zero deixa o vértice como está);
// normais e tangentes pela mesma soma das partes lineares, renormalizadas. Índices fora de `matrizes`
// não contam. A malha resultante não tem mais ossos nem pesos (não seria animada de novo).
Malha aplicar_pele(const Malha& malha, std::span<const Matriz4> matrizes);

}  // namespace motor
