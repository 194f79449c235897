// Luzes: direcional (sol/lua: ilumina ao longo do −z global, uma só com sombras em cascata), omni e
// spot (alcance, atenuação, cone). Cada objeto recebe no máximo MAX_LUZES_POR_OBJETO luzes omni/spot
// (as que mais o iluminam). `mascara_cull` diz em quais das 20 camadas a luz ilumina. Cores em sRGB.
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

inline constexpr int MAX_LUZES_POR_OBJETO = 8;

class Luz3D : public No3D {
  public:
    explicit Luz3D(std::string nome) : No3D(std::move(nome)) {}

    Cor cor = BRANCO;
    float energia = 1.0f;
    bool sombra = false;
    uint32_t mascara_cull = TODAS_CAMADAS;
    float vies_sombra = 0.05f;
    float vies_normal = 1.0f;
};

class LuzDirecional : public Luz3D {
  public:
    explicit LuzDirecional(std::string nome = "LuzDirecional") : Luz3D(std::move(nome)) {}

    float distancia_max_sombra = 100.0f;
    int tamanho_mapa_sombra = 2048;    // 1024, 2048 ou 4096
    bool profundidade_16bits = false;  // mapa em 16 bits (metade da memória, mais viés)
    int cascatas = 1;                  // 1, 2 ou 4
    // Fração da distância coberta por cada divisão (a primeira cascata cobre até divisao[0]).
    float divisao[3] = {0.1f, 0.2f, 0.5f};
    bool misturar_cascatas = false;

    // Direção em que a luz viaja (do céu para o chão), global.
    Vetor3 direcao() const;
};

class LuzOmni : public Luz3D {
  public:
    explicit LuzOmni(std::string nome = "LuzOmni") : Luz3D(std::move(nome)) {}
    float alcance = 5.0f;
    float atenuacao = 1.0f;  // expoente da queda com a distância
};

class LuzSpot : public Luz3D {
  public:
    explicit LuzSpot(std::string nome = "LuzSpot") : Luz3D(std::move(nome)) {}
    float alcance = 5.0f;
    float atenuacao = 1.0f;
    float angulo = 45.0f;  // meio ângulo do cone, graus
    float atenuacao_angulo = 1.0f;
};

// Tamanho de mapa válido mais próximo (1024, 2048, 4096).
int tamanho_mapa_sombra_valido(int pedido);

}  // namespace motor
