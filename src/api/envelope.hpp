// Envelope: a resposta de toda chamada ao servidor (ok, status, dados, erro, repetida, personagem,
// chave) e a interpretação pura de um ResultadoTransporte. Também a normalização de números dos
// corpos (inteirar) e a chave de idempotência. Depende de motor_dados; sem rede nem árvore.
#pragma once

#include "src/api/resultado_transporte.hpp"

#include "motor/dados/valor.hpp"

#include <cstdint>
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

// Validade aceita de um token de acesso (`expira_em`), em segundos: 0 a 30 dias.
inline constexpr int64_t VALIDADE_MAXIMA_SESSAO_S = 30LL * 24 * 3600;

// Registro `sessao` que dá para guardar: dicionário com `token_acesso` de texto não vazio. Sem isso
// o cliente ficaria "entrado" sem token; vale o mesmo que a falta do registro.
bool sessao_utilizavel(const Valor* sessao);

// Validade do token em milissegundos: `expira_em` (900 s na falta ou quando não é número) levado a
// 0..VALIDADE_MAXIMA_SESSAO_S antes de qualquer conta, então nunca estoura.
int64_t validade_sessao_ms(const Valor& sessao);

}  // namespace ididu
