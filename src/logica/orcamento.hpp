// Orcamento: a escada de presets de orçamento gráfico (celular, baixo, medio, alto) e as regras
// de passo entre eles. Só constantes e funções puras; depende de motor_dados (Valor).
#pragma once

#include "motor/dados/valor.hpp"

#include <array>
#include <string>
#include <string_view>

namespace ididu {

using motor::Valor;

class Orcamento {
  public:
    static constexpr std::string_view AUTOMATICO = "auto";
    // Do mais leve ao mais pesado.
    static constexpr std::array<std::string_view, 4> ORDEM = {"celular", "baixo", "medio", "alto"};

    // Tabelas constantes (montadas uma vez, na primeira consulta).
    static const Valor& PRESETS();
    static const Valor& EXPLICACAO();
    static const Valor& SOMBRAS();

    static bool existe(std::string_view chave);
    // O registro do preset; o de "medio" para qualquer outro nome.
    static const Valor& dados(std::string_view chave);
    static std::string rotulo(std::string_view chave);
    static Valor valor(std::string_view chave_preset, std::string_view chave, const Valor& padrao = nullptr);
    static const Valor& sombra(std::string_view chave_preset);
    static std::string inicial(bool movel);
    static std::string abaixo(std::string_view chave);
    static std::string acima(std::string_view chave);
};

}  // namespace ididu
