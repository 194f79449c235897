// Pecas: as peças que distinguem as criaturas sem arquivos de modelo a mais. `vestir` arma um monstro
// humanoide pelo estilo de roupa (espadas, escudo, arco e aljava, cajado e chapéu, adagas, coroa, gorro,
// rabo e lança de lagarto, cabeça de abóbora, asas de fada); `adornar` põe um chifre ou um par de presas
// na cabeça de uma criatura de arquivo. Cada peça é uma primitiva presa a um osso do esqueleto, para
// seguir a animação; os materiais vêm de um cache do módulo (cor, brilho e opacidade), sem sombra.
// Só funções e constantes. Depende de render (malhas, materiais) e animacao (Esqueleto, AnexoOsso).
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace ididu {

class Pecas {
  public:
    static constexpr motor::Vetor3 MAO_DIREITA{-0.25f, 0.0f, 0.02f};
    static constexpr motor::Vetor3 MAO_ESQUERDA{0.25f, 0.0f, 0.02f};

    // Arma o humanoide (o nó do personagem) pelo estilo; estilo sem peças não faz nada.
    static void vestir(motor::No3D& personagem, std::string_view estilo);
    // Chifre ("chifre") ou presas ("presas") no osso da cabeça da cópia; `raiz` mede a escala (o nó do
    // monstro). Sem esqueleto ou sem osso de cabeça nada acontece.
    static void adornar(motor::No3D& raiz, motor::No3D& copia, std::string_view adorno);

    // Material partilhado por cor, brilho e opacidade (nunca mudado depois de criado).
    static std::shared_ptr<motor::MaterialPadrao> _material(const motor::Cor& cor, float brilho = 0.0f,
                                                            float opacidade = 1.0f);
    // Ponto de fixação sob um anexo do osso, na escala do nó do personagem; nulo sem esqueleto ou osso.
    static motor::No3D* _no_osso(motor::No3D& personagem, std::string_view osso,
                                 const motor::Vetor3& deslocamento);
    // Escala de tudo entre o esqueleto e `ate` (exclusive), eixo a eixo.
    static motor::Vetor3 _escala_relativa(const motor::No3D& de, const motor::No* ate);
    static motor::InstanciaMalha* _malha(motor::No& pai, const char* nome,
                                         std::shared_ptr<motor::Malha> malha,
                                         std::shared_ptr<motor::Material> material, const motor::Vetor3& pos,
                                         const motor::Vetor3& giro = motor::Vetor3(0.0f));
    static void limpar_cache();
};

}  // namespace ididu
