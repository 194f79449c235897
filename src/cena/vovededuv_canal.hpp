// Canal e pontes da cidade de pedra: a curva suavizada (Catmull-Rom uniforme) que o canal e a cidade
// usam, o canal (leito, água fora da fusão, margens baixas com colisores altos, abertas perto das pontes
// e da borda do vale) e a ponte de pedra (com arcos) ou de madeira. Pontos do chão são (x, z).
// Depende do kit de construção (Construtor, partes_predio: muro; fundir) e da Paisagem (dentro do vale).
#pragma once

#include <vector>

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/paisagem.hpp"

namespace ididu {

// A curva passa por todo ponto de entrada; pontos seguidos ficam a no máximo ~`passo` nas retas.
// Lista vazia dá vazia; um ponto dá ele mesmo.
std::vector<motor::Vetor2> suavizar(const std::vector<motor::Vetor2>& pontos, float passo = 3.0f);

// Menor distância de `p` ao segmento a–b.
float distancia_segmento(const motor::Vetor2& p, const motor::Vetor2& a, const motor::Vetor2& b);

// Grupo "Canal" sob `pai`, com a curva nos metadados ("curva").
motor::No3D* canal(Construtor& k, const Paisagem& vale, motor::No& pai,
                   const std::vector<motor::Vetor2>& pontos, float largura,
                   const std::vector<motor::Vetor2>& pontes);

// Nó "Ponte" em `pos`, girado `rumo` graus; x atravessa a ponte, z segue o vão.
motor::No3D* ponte(Construtor& k, motor::No& pai, const motor::Vetor2& pos, float rumo, float largura,
                   float vao, bool de_pedra);

}  // namespace ididu
