// Auxiliar dos testes do jogo: texto JSON -> Valor, falhando o teste quando o texto não é JSON.
#pragma once

#include "motor/dados/valor.hpp"

#include <gtest/gtest.h>

namespace ididu::teste {

inline motor::Valor json(const char* texto) {
    auto v = motor::analisar_json(texto);
    EXPECT_TRUE(v.has_value()) << texto;
    return v.value_or(motor::Valor());
}

}  // namespace ididu::teste
