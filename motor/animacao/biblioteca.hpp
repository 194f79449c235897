// BibliotecaAnimacao: coleção nomeada de clipes, na ordem em que entraram (um tocador guarda várias,
// cada uma sob um nome; "" é a biblioteca sem prefixo). recortar_clipe: clipe derivado, um trecho
// [de, ate] de outro, reamostrado em passo fixo e opcionalmente acelerado.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/animacao/clipe.hpp"

namespace motor {

class BibliotecaAnimacao {
  public:
    // false (nada muda) se o nome já existe, é vazio, tem '/' ou o clipe é nulo.
    bool adicionar(const std::string& nome, std::shared_ptr<Clipe> clipe);
    // Troca o clipe de um nome existente ou acrescenta.
    void substituir(const std::string& nome, std::shared_ptr<Clipe> clipe);
    bool remover(std::string_view nome);
    bool tem(std::string_view nome) const { return obter(nome) != nullptr; }
    std::shared_ptr<Clipe> obter(std::string_view nome) const;
    std::vector<std::string> nomes() const;
    size_t tamanho() const { return _clipes.size(); }
    bool vazia() const { return _clipes.empty(); }

  private:
    std::vector<std::pair<std::string, std::shared_ptr<Clipe>>> _clipes;
};

struct OpcoesRecorte {
    double de = 0.0;            // começo do trecho na origem (s); limitado a [0, fim]
    double ate = -1.0;          // fim; <= 0 é o fim da origem; além dele é cortado
    double velocidade = 1.0;    // abaixo de 0,01 conta 0,01
    double passo = 1.0 / 30.0;  // passo da reamostragem na origem (s)
    bool loop = false;
    // Ajuste opcional de cada chave de posição: recebe a trilha de origem, o tempo na origem e o valor
    // amostrado e devolve o valor da chave (ex.: prender o quadril no lugar).
    std::function<Vetor3(const Trilha& origem, double tempo_origem, const Vetor3& valor)> ajustar_posicao;
};

// Trecho reamostrado: dura (fim − início) ÷ v, com quadros = max(1, ⌈(fim − início) ÷ passo − 0,001⌉)
// e quadros + 1 chaves por trilha, a chave i no tempo (min(início + i·passo, fim) − início) ÷ v. Cada
// trilha mantém caminho, tipo e interpolação; as cúbicas ganham tangentes por diferenças finitas.
std::shared_ptr<Clipe> recortar_clipe(const Clipe& origem, const OpcoesRecorte& opcoes);

}  // namespace motor
