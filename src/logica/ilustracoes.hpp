// Ilustracoes: de nomes e tipos de lugar às chaves dos retratos e das figuras de lugar, e a carga
// dessas figuras por um cache que guarda também a ausência do arquivo (cada caminho é procurado uma
// vez por execução). A lógica não decodifica imagens: o app liga o carregador do motor.
// Depende só da biblioteca padrão (Textura é só declarada).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace motor {
class Textura;
}  // namespace motor

namespace ididu {

class Ilustracoes {
  public:
    static constexpr std::string_view RETRATOS = "assets/ilustracoes/retratos/";
    static constexpr std::string_view LUGARES = "assets/ilustracoes/lugares/";

    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> POR_NOME = {{
        {"Vovó Grushka", "grushka"},
        {"Zug, o Contador", "zug"},
        {"Mogg", "mogg"},
        {"Grok", "grok"},
        {"Tobrecht", "tobrecht"},
        {"Borin", "borin"},
        {"Dagna Pedrabranca", "dagna"},
        {"Thrain Contamoedas", "thrain"},
        {"Selene", "selene"},
        {"Hrugg Olho-de-Névoa", "hrugg"},
        {"Varod Ariri-zi-Redaz", "zoroz"},
    }};

    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> POR_TIPO = {{
        {"banco", "bank"},
        {"cura", "healer-hut"},
        {"trilha", "hunters-trail"},
        {"praca", "beer-square"},
        {"estalagem", "beer-square"},
        {"armas", "armory"},
        {"armaduras", "blacksmith"},
        {"vidente", "seer-tent"},
        {"quadro", "city-board"},
    }};

    // Figura da caça de cada cidade; cidade fora da tabela usa a primeira.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> CACA_POR_CIDADE = {{
        {"radazuzor", "fosso-de-caca"},
        {"vovededuv", "galeria-de-caca"},
    }};

    // Caminho -> figura; nullptr quando o arquivo não existe ou não decodifica.
    using Carregador = std::function<std::shared_ptr<motor::Textura>(const std::string& caminho)>;

    static std::string chave_retrato(std::string_view nome, std::string_view raca = "",
                                     std::string_view sexo = "masculino");
    static std::string chave_lugar(std::string_view tipo, std::string_view cidade);

    static std::shared_ptr<motor::Textura> retrato(std::string_view nome, std::string_view raca = "",
                                                   std::string_view sexo = "masculino");
    static std::shared_ptr<motor::Textura> lugar(std::string_view tipo, std::string_view cidade);
    // A figura `pasta` + `chave` + ".png", pelo cache; chave vazia não procura nada.
    static std::shared_ptr<motor::Textura> carregar(std::string_view pasta, std::string_view chave);

    // Liga o carregador (o app, na partida; os testes, um falso) e esvazia o cache. Sem carregador
    // nada é carregado nem guardado no cache.
    static void definir_carregador(Carregador carregador);
};

}  // namespace ididu
