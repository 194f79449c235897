// O registro do personagem visto pelo cliente: o servidor é dono de todo valor e o cliente nunca o
// edita. Aqui fica o "visual do personagem" que a cidade e o campo de caça tiram do registro para
// vestir o modelo e os retratos, com a chave de texto que evita refazer o modelo a cada registro novo.
// Puro; depende de motor_dados (Valor).
#pragma once

#include "motor/dados/valor.hpp"

#include <cstdint>
#include <string>

namespace ididu {

using motor::Valor;

struct VisualPersonagem {
    std::string raca = "Human";
    std::string sexo = "masculino";
    int64_t variante = 0;
    Valor aparencia = Valor::object();

    // raça | sexo | JSON da aparência: muda só quando o modelo precisa ser vestido de novo.
    std::string chave() const;
};

// `raca` = chave da raça (registro que não é dicionário ou sem chave: "Human"); `sexo` (senão
// "masculino"); `variante` = `id` inteiro (senão 0); `aparencia` quando é dicionário (senão vazio).
VisualPersonagem visual_do_personagem(const Valor& personagem);

}  // namespace ididu
