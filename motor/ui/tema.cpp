// Variações de tipo do tema e a cadeia de procura de valores.
#include "motor/ui/tema.hpp"

#include <algorithm>

namespace motor {

// Registers named type variations and builds the ordered list of type names in which theme values
// are looked up. Registering a name again replaces its base but keeps its place in the order list.
void Tema::definir_variacao(std::string_view variacao, std::string_view tipo_base) {
    std::string v(variacao);
    if (!_variacoes.count(v)) _ordem_variacoes.push_back(v);
    _variacoes[v] = std::string(tipo_base);
}

bool Tema::eh_variacao(std::string_view nome) const {
    return _variacoes.count(std::string(nome)) != 0;
}

// The empty string for an unknown name is what ends the walk in cadeia.
std::string Tema::base_da_variacao(std::string_view variacao) const {
    auto it = _variacoes.find(std::string(variacao));
    return it == _variacoes.end() ? std::string() : it->second;
}

std::vector<std::string> Tema::variacoes() const {
    return _ordem_variacoes;
}

// With BotaoPrincipal based on Botao and class types Botao and Controle, the result is
// BotaoPrincipal, Botao, Controle: most specific first, without repeats.
std::vector<std::string> Tema::cadeia(std::string_view variacao,
                                      const std::vector<std::string_view>& tipos_classe) const {
    std::vector<std::string> saida;
    if (!variacao.empty()) {
        std::string atual(variacao);
        // Uma variação de variação também vale; a guarda corta ciclos.
        for (int guarda = 0; !atual.empty() && guarda < 16; ++guarda) {
            // A cycle such as A to B to A stops here after A and B; the count also limits a chain
            // to 16 names.
            if (std::find(saida.begin(), saida.end(), atual) != saida.end()) break;
            // The name goes in before its base is looked up, so an unregistered variation is still
            // searched first.
            saida.push_back(atual);
            atual = base_da_variacao(atual);
        }
    }
    for (std::string_view t : tipos_classe)
        if (std::find(saida.begin(), saida.end(), t) == saida.end()) saida.emplace_back(t);
    return saida;
}

}  // namespace motor
