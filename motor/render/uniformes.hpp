// Valores de uniformes de shaders (materiais de shader, shaders de canvas, uniformes globais).
// Um nome nunca definido lê como ausente (nullptr), não como zero.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

class Textura;

// Cor vai ao shader como vec3/vec4 conforme a declaração; bool e int como int.
using ValorUniforme =
    std::variant<float, int, bool, Vetor2, Vetor3, Vetor4, Cor, Matriz3, Matriz4, std::shared_ptr<Textura>>;

// Tabela pequena de nome -> valor, na ordem em que os nomes apareceram (poucos itens: busca linear).
class TabelaUniformes {
  public:
    void definir(const std::string& nome, ValorUniforme valor);
    // nullptr quando nunca definido (ou removido).
    const ValorUniforme* obter(const std::string& nome) const;
    bool remover(const std::string& nome);
    bool tem(const std::string& nome) const { return obter(nome) != nullptr; }
    size_t tamanho() const { return _itens.size(); }
    const std::vector<std::pair<std::string, ValorUniforme>>& itens() const { return _itens; }
    // Muda a cada definir/remover; o backend só reenvia quando mudou.
    uint64_t versao() const { return _versao; }

    // Leitura tipada; nullopt se ausente ou de outro tipo.
    template <class T>
    const T* obter_como(const std::string& nome) const {
        const ValorUniforme* v = obter(nome);
        return v ? std::get_if<T>(v) : nullptr;
    }

  private:
    std::vector<std::pair<std::string, ValorUniforme>> _itens;
    uint64_t _versao = 0;
};

// Uniformes globais: valores que todo shader que declara o nome recebe quando o próprio material não o
// define (ex.: uma luz pintada ligada/desligada). Um objeto por renderizador, não estado global.
using UniformesGlobais = TabelaUniformes;

}  // namespace motor
