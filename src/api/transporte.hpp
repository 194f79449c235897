// Transporte: leva uma requisição HTTP e devolve o ResultadoTransporte. O Api só fala com o servidor
// por um transporte, trocável (HTTP de verdade, roteiro de testes, servidor de entrada simulado).
#pragma once

#include "src/api/resultado_transporte.hpp"

#include "motor/nucleo/tarefa.hpp"

#include <string>
#include <vector>

namespace ididu {

class Transporte {
  public:
    virtual ~Transporte() = default;
    // `metodo` "GET" ou "POST"; `url` absoluta; cada cabeçalho "Nome: valor"; `corpo` vazio = sem corpo.
    // Pode terminar na hora ou mais tarde; parâmetros por valor porque atravessam a suspensão.
    virtual motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                                      std::vector<std::string> cabecalhos,
                                                      std::string corpo) = 0;
};

}  // namespace ididu
