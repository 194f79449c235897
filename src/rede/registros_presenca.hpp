// Registros binários do canal de presença: posição do jogador (10 bytes, cliente -> servidor) e
// instantâneo dos outros jogadores (4 + 10·n bytes, servidor -> cliente), little-endian; e a
// espera de reconexão. Puro: só motor_matematica (Vetor3) e a biblioteca padrão.
#pragma once

#include "motor/matematica/vetores.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ididu::presenca_protocolo {

inline constexpr double UNIDADE = 0.02;
inline constexpr int T_POS = 1;
inline constexpr int T_INST = 2;
inline constexpr int CORRENDO = 1;
inline constexpr int NO_AR = 2;
inline constexpr int NA_AGUA = 4;
inline constexpr int TELEPORTE = 8;
inline constexpr std::array<double, 6> ESPERAS = {1, 2, 4, 8, 15, 30};

struct EntradaInstantaneo {
    int vaga = 0;
    motor::Vetor3 pos{0.0f};
    double rumo = 0.0;  // radianos
    int estado = 0;
};

using RegistroPosicao = std::array<uint8_t, 10>;

// Coordenadas em passos de 0,02 m presas a -32768..32767; rumo em 1/256 de volta (módulo 256).
RegistroPosicao codificar_posicao(int seq, const motor::Vetor3& pos, double rumo, int estado_bits);

// Lista vazia para menos de 4 bytes, outro tipo ou tamanho diferente de 4 + 10·n.
// `tique`, quando dado, recebe o tique do instantâneo (0 se inválido).
std::vector<EntradaInstantaneo> decodificar_instantaneo(const uint8_t* dados, std::size_t tamanho,
                                                        int* tique = nullptr);

// Espera antes da tentativa de número `tentativas` (0 = primeira): ESPERAS[min(t, 5)] × fator.
double espera_reconexao(int tentativas, double fator);

}  // namespace ididu::presenca_protocolo
