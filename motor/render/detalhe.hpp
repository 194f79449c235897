// Níveis de detalhe e ordem dos triângulos, com o meshoptimizer (só CPU). `simplificar_malha` tenta
// primeiro a simplificação que respeita a topologia e as costuras; quando ela não chega perto do alvo (peças
// soltas, como uma célula fundida de caixas, não têm arestas a colapsar), usa a que agrupa vértices por
// grade, que ignora a topologia. `otimizar_ordem` reordena índices (cache de vértices, depois sobreposição)
// e vértices (ordem de leitura) de cada superfície de triângulos.
#pragma once

#include <memory>
#include <vector>

#include "motor/render/malha.hpp"

namespace motor {

struct OpcoesDetalhe {
    struct Nivel {
        float fracao;  // dos triângulos da malha inteira
        float tela;    // limiar de tela (Malha::NivelDetalhe::tela)
    };
    std::vector<Nivel> niveis = {{0.5f, 0.3f}, {0.2f, 0.12f}};
    // Erro aceito pela simplificação com topologia, relativo ao tamanho da malha.
    float erro = 0.02f;
    // Malhas com menos triângulos que isto ficam sem níveis (não há o que ganhar).
    size_t minimo_triangulos = 200;
};

// Cópia com cerca de `fracao` dos triângulos de cada superfície de triângulos (as outras como estão), com
// os vértices compactados. Os materiais e nomes das superfícies ficam.
std::shared_ptr<Malha> simplificar_malha(const Malha& m, float fracao, float erro);

// Gera os níveis pedidos e os guarda na malha; níveis que não tiram ao menos 10 % dos triângulos do
// anterior são pulados. Devolve quantos ficaram.
size_t gerar_niveis_detalhe(Malha& m, const OpcoesDetalhe& opcoes = {});

// Reordena para a GPU. false numa malha congelada (nada muda).
bool otimizar_ordem(Malha& m);

}  // namespace motor
