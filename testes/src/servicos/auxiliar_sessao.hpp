// Auxiliar dos testes das sessões de batalha: o cenário do Api (transporte roteirizado, relógio falso)
// e a leitura do que foi enviado (quantos pedidos, corpo, endereço, chave de idempotência).
#pragma once

#include "testes/src/autoload/auxiliar_api.hpp"

#include "motor/dados/valor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ididu::teste {

struct ComCenario {
    Cenario c;

    Envelope rodar(motor::Tarefa<Envelope> t) {
        std::optional<Envelope> e = c.rodar(std::move(t));
        EXPECT_TRUE(e.has_value());
        return e.value_or(Envelope{});
    }
    size_t enviados() const { return c.roteiro->enviados.size(); }
    motor::Valor corpo(size_t i) const {
        return motor::analisar_json(c.roteiro->enviados.at(i).corpo).value_or(motor::Valor());
    }
    std::string url(size_t i) const { return c.roteiro->enviados.at(i).url; }
    std::string chave(size_t i) const {
        const auto& h = c.roteiro->enviados.at(i).cabecalhos;
        auto it = h.find("idempotency-key");
        return it == h.end() ? std::string() : it->second;
    }
};

}  // namespace ididu::teste
