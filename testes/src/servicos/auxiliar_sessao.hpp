// Auxiliar dos testes das sessões de batalha: o cenário do Api (transporte roteirizado, relógio falso)
// e a leitura do que foi enviado (quantos pedidos, corpo, endereço, chave de idempotência).
#pragma once

#include "testes/src/autoload/auxiliar_api.hpp"

#include "motor/dados/valor.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// Servidor que responde sempre o mesmo a cada "MÉTODO /rota" e conta os pedidos; rota sem resposta
// ou pedidos além do limite dão falta de rede (o limite só impede um defeito de prender o teste).
class ServidorFixo : public Transporte {
  public:
    std::map<std::string, std::pair<int, motor::Valor>> respostas;
    int pedidos = 0;
    int limite = 200;

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url, std::vector<std::string>,
                                              std::string) override {
        ++pedidos;
        const size_t prefixo = url.find("/api/v1");
        const std::string rota = prefixo == std::string::npos ? url : url.substr(prefixo + 7);
        auto it = respostas.find(metodo + " " + rota);
        if (pedidos > limite || it == respostas.end()) co_return resultado_falha("sem resposta");
        ResultadoTransporte r;
        r.rede_ok = true;
        r.status = it->second.first;
        r.corpo = motor::para_json(it->second.second);
        r.bytes.assign(r.corpo.begin(), r.corpo.end());
        co_return r;
    }
};

}  // namespace ididu::teste
