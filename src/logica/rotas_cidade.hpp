// RotasCidade (apelido Rotas): o grafo pequeno, não dirigido e com pesos, das ruas de uma cidade no
// plano do chão. Acha o caminho mais curto entre dois nós, onde uma posição livre encontra a rede
// de ruas, e a rota a pé de uma posição até um nó, como lista de pontos 2D (x, z do mundo, metros).
// Os ids dos nós são do construtor da cidade ("lote:", "porta:", "marco:"...); o grafo não lhes
// dá sentido. Depende de motor_nucleo (registro), motor_dados (Valor) e motor_matematica (Vetor2).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/vetores.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ididu {

using motor::Valor;
using motor::Vetor2;

class RotasCidade {
  public:
    struct Ligacao {
        std::string vizinho;
        double comprimento = 0.0;  // distância reta no momento em que a rua entrou
    };
    struct No {
        std::string id;
        Vetor2 pos{0.0f};
        std::vector<Ligacao> ligacoes;  // na ordem em que as ruas entraram
    };
    // Ponto da rede de ruas mais perto de uma posição; `a` é a ponta que vem antes como texto.
    struct Projecao {
        std::string a;
        std::string b;
        Vetor2 ponto{0.0f};
        double distancia = 0.0;
    };

    // Posiciona o nó (novo: sem ruas; existente: só muda de lugar, mantém as ruas).
    void adicionar_no(const std::string& id, Vetor2 pos);
    // Rua entre dois nós existentes e diferentes; senão recusa com erro no console.
    void ligar(const std::string& a, const std::string& b);

    // Pontos na ordem dada; depois, em ordem, cada rua pelas duas primeiras pontas (o resto,
    // como a largura, fica de fora).
    static RotasCidade de_dados(const std::vector<std::pair<std::string, Vetor2>>& pontos,
                                const std::vector<std::pair<std::string, std::string>>& ruas);
    // Mesma coisa com dados livres: `pontos` é um objeto id -> [x, z]; `ruas` uma lista de listas
    // cujos dois primeiros elementos (textos ou números) são as pontas. Ponto sem dois números vale (0, 0).
    static RotasCidade de_dados_livres(const Valor& pontos, const Valor& ruas);

    // Nós na ordem em que entraram.
    const std::vector<No>& nos() const { return _nos; }
    bool tem_no(std::string_view id) const { return _indice(id) >= 0; }
    std::optional<Vetor2> posicao(std::string_view id) const;
    // Vizinhos de um nó (vazio para um id que não é nó).
    const std::vector<Ligacao>& ligacoes(std::string_view id) const;

    // Cada rua uma vez, a ponta de id menor (por códigos de caractere) primeiro.
    std::vector<std::pair<std::string, std::string>> ruas() const;
    std::vector<std::string> caminho_entre(std::string_view origem, std::string_view destino) const;
    std::optional<Projecao> projetar(Vetor2 p) const;
    std::vector<Vetor2> rota(Vetor2 de, std::string_view destino) const;
    double comprimento_ids(const std::vector<std::string>& ids) const;
    static double comprimento(const std::vector<Vetor2>& pontos);
    bool conexo() const;

  private:
    int _indice(std::string_view id) const;

    std::vector<No> _nos;
    std::unordered_map<std::string, int> _indices;
};

using Rotas = RotasCidade;

}  // namespace ididu
