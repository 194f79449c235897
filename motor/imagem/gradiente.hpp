// Imagens de degradê: vertical e radial, por paradas de cor (posição 0..1 + cor), interpoladas em
// RGBA direto, linear entre paradas vizinhas.
#pragma once

#include <span>

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

struct ParadaGradiente {
    float posicao = 0;
    Cor cor;
};

// Cor na posição t. As paradas podem vir fora de ordem; antes da primeira e depois da última vale a
// cor da ponta; sem paradas, transparente.
Cor cor_no_gradiente(std::span<const ParadaGradiente> paradas, float t);

// t = (y + 0,5) / altura, de cima (0) para baixo (1).
Imagem gradiente_vertical(int largura, int altura, std::span<const ParadaGradiente> paradas);

// Em coordenadas de textura (u para a direita, v para baixo, 0..1): t = 0 em `centro` e t = 1 à
// distância de `centro` até `borda`, medida no centro de cada pixel.
Imagem gradiente_radial(int largura, int altura, std::span<const ParadaGradiente> paradas,
                        Vetor2 centro = Vetor2(0.5f, 0.5f), Vetor2 borda = Vetor2(1.0f, 0.5f));

}  // namespace motor
