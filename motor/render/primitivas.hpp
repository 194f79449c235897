// Malhas primitivas feitas em código, todas centradas na origem, com normais, UVs e uma superfície.
// Convenções: y para cima; faces da frente anti-horárias vistas de fora; ângulo 0 em +z e crescendo
// para +x (um vértice do cilindro em (0, y, r)); UV (0, 0) no canto superior esquerdo da imagem.
#pragma once

#include <memory>

#include "motor/render/malha.hpp"

namespace motor {

// Caixa de arestas `tamanho`: 24 vértices (4 por face, normais da face), 36 índices.
std::shared_ptr<Malha> malha_caixa(const Vetor3& tamanho);

// Cilindro ao longo de y: raio de cima, raio de baixo (0 = cone), altura, lados em volta, anéis ao longo
// da altura (1 = um segmento), tampas. Uma tampa de raio 0 não é gerada.
// Vértices: (lados + 1) × (aneis + 1) no corpo, mais (lados + 2) por tampa.
std::shared_ptr<Malha> malha_cilindro(float raio_topo, float raio_base, float altura, int lados = 64,
                                      int aneis = 1, bool tampa_topo = true, bool tampa_base = true);

// Esfera (elipsoide) de raio em x/z e altura em y independentes. `aneis` é o número de latitudes entre os
// polos: (segmentos + 1) × (aneis + 2) vértices.
std::shared_ptr<Malha> malha_esfera(float raio, float altura, int segmentos = 64, int aneis = 32);

// Cápsula de pé: `altura` é a total, com as duas meias esferas; o corpo reto tem altura − 2·raio (>= 0).
// `aneis` = latitudes em cada meia esfera entre o polo e o equador.
std::shared_ptr<Malha> malha_capsula(float raio, float altura, int segmentos = 64, int aneis = 8);

// Toro deitado (eixo y): raio interno e externo do anel, `aneis` divisões em volta do eixo e `lados`
// em volta do tubo.
std::shared_ptr<Malha> malha_toro(float raio_interno, float raio_externo, int aneis = 64, int lados = 32);

// Prisma: triângulo no plano x–y, `tamanho.x` de base e `tamanho.y` de altura, ápice sobre o centro,
// estendido `tamanho.z` ao longo de z (a cumeeira corre em z). 18 vértices, 24 índices.
std::shared_ptr<Malha> malha_prisma(const Vetor3& tamanho);

// Plano x–z virado para +y, com subdivisões: (subdiv_x + 2) × (subdiv_z + 2) vértices.
std::shared_ptr<Malha> malha_plano(const Vetor2& tamanho, int subdiv_x = 0, int subdiv_z = 0);

// Quadrado no plano x–y virado para +z. 4 vértices, 6 índices.
std::shared_ptr<Malha> malha_quad(const Vetor2& tamanho);

}  // namespace motor
