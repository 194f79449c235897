// Níveis de detalhe e ordem dos triângulos, com o meshoptimizer (só CPU). `simplificar_malha` tenta
// primeiro a simplificação que respeita a topologia e as costuras; quando ela não chega perto do alvo (peças
// soltas, como uma célula fundida de caixas, não têm arestas a colapsar), usa a que agrupa vértices por
// grade, que ignora a topologia. `otimizar_ordem` reordena índices (cache de vértices, depois sobreposição)
// e vértices (ordem de leitura) de cada superfície de triângulos.
#pragma once

#include <memory>
#include <vector>

#include "motor/render/instancia_malha.hpp"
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

// Grupo de detalhe: de longe (tamanho na tela da caixa da malha dele abaixo de `tela` × o limiar da vista)
// o grupo desenha a própria malha — a de longe, que junta os descendentes — e nenhum descendente; de perto,
// só os descendentes. Grupos dentro de grupos: o de fora longe esconde tudo abaixo dele. Sem malha, ou
// com o limiar 0, fica sempre de perto.
class GrupoDetalhe : public InstanciaMalha {
  public:
    explicit GrupoDetalhe(std::string nome = "GrupoDetalhe") : InstanciaMalha(std::move(nome)) {}
    float tela = 0.3f;
    // De longe para a câmera com esta posição, tangente do meio campo de visão e limiar.
    bool de_longe(const Vetor3& camera, float tan_meio_fov, float limiar) const;
};

// Junta as malhas (InstanciaMalha visíveis, não grupos) abaixo de `grupo` numa malha no espaço dele, uma
// superfície de triângulos por material; a malha com níveis de detalhe entra pelo mais simples. Depois
// simplifica a `fracao` (1 = não simplifica: a simplificação na escala do grupo inteiro desfaz peças
// pequenas; melhor gerar os níveis das peças antes). nullptr se não há nada.
std::shared_ptr<Malha> malha_de_longe(const No3D& grupo, float fracao, float erro = 0.02f);

// Reparte as InstanciaMalha filhas de `raiz` (as células de uma fusão, por exemplo) em quadrados de `lado`
// metros no plano x–z da raiz (pelo centro da caixa; as maiores que o quadrado ficam de fora): cada
// quadrado com mais de um nó vira um GrupoDetalhe filho de `raiz`, com aqueles nós como filhos e a malha de
// longe deles. Devolve quantos grupos.
size_t agrupar_de_longe(No3D& raiz, float lado, float tela, float fracao);

}  // namespace motor
