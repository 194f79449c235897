// Envelope: a resposta de toda chamada ao servidor (ok, status, dados, erro, repetida, personagem,
// chave) e a interpretação pura de um ResultadoTransporte. Também a normalização de números dos
// corpos (inteirar) e a chave de idempotência. Depende de motor_dados; sem rede nem árvore.
#pragma once

#include "src/api/resultado_transporte.hpp"

#include "motor/dados/valor.hpp"

#include <string>

namespace ididu {

using motor::Valor;

struct Envelope {
    bool ok = false;
    int status = 0;
    Valor dados = Valor::object();
    Valor erro = Valor::object();
    bool repetida = false;
    // Só em sucessos cujo corpo traz `personagem` de nível superior que é dicionário; null senão.
    Valor personagem;
    // Só nos resultados de agir: a chave de idempotência enviada.
    std::string chave;

    std::string codigo() const;
    std::string mensagem() const;
    bool tem_personagem() const { return personagem.is_object(); }
    // A forma de dicionário, para quem guarda ou mostra o envelope inteiro.
    Valor para_valor() const;
};

// Recusa local: ok falso, status 0, dados vazio, erro só com codigo e mensagem.
Envelope falha_local(std::string codigo, std::string mensagem);

// Resultado do transporte -> envelope. O status HTTP nunca decide o sucesso: só `ok` true do corpo.
Envelope interpretar_resultado(const ResultadoTransporte& r);

// Reais inteiros finitos com |v| < 9e15 viram inteiros, dentro de listas e dicionários também.
Valor inteirar(const Valor& valor);

// "c3d-" + 32 dígitos hexadecimais minúsculos de 16 bytes aleatórios fortes.
std::string nova_chave_idempotencia();

}  // namespace ididu
