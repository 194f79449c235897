// Fusão de malhas do kit: junta as malhas estáticas e opacas sob uma raiz numa malha por grupo de material
// (uma chamada de desenho por grupo em vez de uma por peça) e esvazia os nós de origem. O que leva a marca
// "nao_fundir" (no próprio nó ou num ancestral abaixo da raiz), o que está abaixo de um tocador de
// animação, com pele, invisível (ele ou um grupo acima) ou
// transparente fica como está. Os nós fundidos se chamam "Fundida" + número e usam o mesmo objeto de
// material das peças, então mudanças posteriores num material compartilhado (o brilho da "janela") valem.
// Peças com níveis de detalhe próprios passam os níveis à malha fundida (cada nível junta o nível de cada
// peça; quem não tem entra inteiro). Opcionalmente cada malha fundida é reordenada para a GPU e ganha
// níveis gerados (meshoptimizer), que substituem os das peças.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "motor/render/detalhe.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"

namespace ididu {

inline constexpr std::string_view PREFIXO_FUNDIDA = "Fundida";

struct OpcoesFusao {
    // Os nós fundidos projetam sombra só com isto e quando as peças projetavam.
    bool sombras = false;
    // Lado (m) das células do chão (x, z no espaço da raiz): uma malha por material e por célula, cada uma
    // com a sua caixa, para que o recorte por vista ainda descarte o que está fora. 0 = uma por material.
    float celula = 0;
    // Lado (m) dos aglomerados dentro de cada malha fundida (quadrados x, z pelo centro de cada peça, na
    // mesma origem das células): a coleta descarta e troca de nível cada um sozinho, então as células podem
    // ser grandes (poucas chamadas) sem desenhar inteiro o que só em parte aparece. 0 = sem aglomerados;
    // não vale com `otimizar_ordem` nem com `niveis` (que misturam os triângulos das peças).
    float aglomerado = 0;
    // Raio (m) que o nível de detalhe de cada aglomerado mede, visto do ponto dele mais perto da câmera
    // (motor::Aglomerado::raio_detalhe); 0 = o da caixa dele. Maior = troca mais longe.
    float raio_detalhe_aglomerado = 0;
    // Canto (x, z) de onde a grade das células parte: a divisa pode ficar fora do eixo de uma cidade.
    motor::Vetor2 origem_celulas{0.0f};
    // Tira da árvore (e libera) os nós esvaziados que não têm filhos nem metadados: nada mais os lê, e a
    // coleta de cada quadro não passa mais por eles. Quem guardou um ponteiro para uma peça fundida não
    // pode pedir isto.
    bool remover_vazios = false;
    // Reordena os triângulos e vértices de cada malha fundida (cache de vértices, depois sobreposição):
    // desenha o mesmo, com menos trabalho de vértices e de pixels escondidos.
    bool otimizar_ordem = false;
    // Altura (y no espaço da raiz) de um chão opaco sob tudo, de onde nenhuma câmera olha por baixo: os
    // triângulos com os três cantos abaixo dela não entram (pés de estacas enterrados no leito). Vazio =
    // todos entram.
    std::optional<float> chao_opaco;
    // Níveis de detalhe de cada malha fundida (motor::gerar_niveis_detalhe com estas opções; as malhas
    // abaixo do mínimo de triângulos delas ficam sem níveis). Vazio = sem níveis.
    std::optional<motor::OpcoesDetalhe> niveis;
};

// Funde as malhas de `raiz` (operação do kit; o kit só empresta a marca e a ordem de uso). Devolve quantos
// nós de malha eram fundíveis, inclusive os que ficaram inteiros por ter alguma superfície pulada.
int fundir(Construtor& kit, motor::No3D& raiz, const OpcoesFusao& opcoes);
inline int fundir(Construtor& kit, motor::No3D& raiz, bool sombras = false) {
    return fundir(kit, raiz, OpcoesFusao{.sombras = sombras});
}

// Chave do material no grupo: "tex:" + caminho|rrggbbaa|metálico|rugosidade|faces para um material
// padrão opaco, sem brilho, de textura lida de arquivo; senão a identidade do objeto ("id:" + número).
std::string chave_material(const motor::Material& material);

// O nó entra na fusão sob `raiz`: tem malha, está visível ele e todo ancestral até a raiz, não é pele,
// não tem marca nem tocador de animação entre ele e a raiz, e nenhum nó desse caminho (a raiz inclusive)
// tem tocador ou árvore de animação entre os filhos.
bool fundivel(const motor::InstanciaMalha& no, const motor::No& raiz);

}  // namespace ididu
