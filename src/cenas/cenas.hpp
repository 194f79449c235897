// Registro das cenas do jogo: caminho ("cenas/entrada", "cenas/radazuzor"...) -> fábrica da raiz.
// registrar_todas() põe a entrada, o login avulso e, para cada caminho conhecido que ninguém registrou, a
// cena provisória; uma linha de registrar() depois dela troca a provisória pela cena de verdade. Depende de
// motor_nucleo (RegistroCenas) e das cenas que registra.
#pragma once

#include "motor/nucleo/registro_cenas.hpp"

#include <array>
#include <string>
#include <string_view>

namespace ididu::cenas {

inline constexpr std::string_view ENTRADA = "cenas/entrada";
inline constexpr std::string_view RADAZUZOR = "cenas/radazuzor";
inline constexpr std::string_view RADAZUZOR_CIDADE = "cenas/radazuzor_cidade";
inline constexpr std::string_view VOVEDEDUV = "cenas/vovededuv";
inline constexpr std::string_view ARENA_CACA = "cenas/arena_caca";
inline constexpr std::string_view ARENA = "cenas/arena";
// A tela de login avulsa como cena própria (as cenas do jogo voltam sempre à entrada).
inline constexpr std::string_view LOGIN = "cenas/login";

// Todo caminho de cena que o jogo pede.
inline constexpr std::array<std::string_view, 6> CAMINHOS = {ENTRADA,   RADAZUZOR,  RADAZUZOR_CIDADE,
                                                             VOVEDEDUV, ARENA_CACA, ARENA};

// Registra (ou substitui) a fábrica de um caminho.
void registrar(std::string caminho, motor::RegistroCenas::Fabrica fabrica);

// A entrada e uma provisória para cada caminho de CAMINHOS ainda sem fábrica.
void registrar_todas();

}  // namespace ididu::cenas
