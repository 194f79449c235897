// Aparencia: o catálogo das aparências escolhidas na criação (pele, cabelo, trança, pintura e um
// pequeno ajuste de corpo), com nome e cor de amostra de cada opção, a limpeza de qualquer registro
// `aparencia` vindo do servidor, o fator de corpo e a chave de texto estável de um visual.
// Só constantes e funções puras; depende de motor_dados (Valor) e motor_matematica (Cor).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ididu {

using motor::Valor;

class Aparencia {
  public:
    // Chaves do registro, na ordem em que o registro limpo as guarda.
    static constexpr std::array<std::string_view, 5> CHAVES = {"pele", "cabelo", "tranca", "pintura",
                                                               "corpo"};

    static constexpr int CORPO_MIN = -5;
    static constexpr int CORPO_MAX = 5;

    // Ordem de exibição; as tranças usam a lista de cabelos.
    static constexpr std::array<std::string_view, 5> PELES = {"rizod", "oliva", "turfa", "ardosia",
                                                              "terra_umida"};
    static constexpr std::array<std::string_view, 5> CABELOS = {
        "negro_turfa", "castanho_lama", "ruivo_ferrugem", "cinza_cinza", "branco_osso"};
    static constexpr std::array<std::string_view, 5> PINTURAS = {
        "nenhuma", "ocre_de_caca", "cinzas_do_pantano", "azul_de_junco", "cicatrizes_rituais"};

    static constexpr std::string_view PELE_PADRAO = "rizod";
    static constexpr std::string_view CABELO_PADRAO = "negro_turfa";
    static constexpr std::string_view PINTURA_PADRAO = "nenhuma";

    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> NOMES = {{
        {"rizod", "Rizod"},
        {"oliva", "Oliva"},
        {"turfa", "Turfa"},
        {"ardosia", "Ardósia"},
        {"terra_umida", "Terra úmida"},
        {"negro_turfa", "Negro de turfa"},
        {"castanho_lama", "Castanho de lama"},
        {"ruivo_ferrugem", "Ruivo de ferrugem"},
        {"cinza_cinza", "Cinza de cinzas"},
        {"branco_osso", "Branco de osso"},
        {"nenhuma", "Nenhuma"},
        {"ocre_de_caca", "Ocre de caça"},
        {"cinzas_do_pantano", "Cinzas do pântano"},
        {"azul_de_junco", "Azul de junco"},
        {"cicatrizes_rituais", "Cicatrizes rituais"},
    }};

    // 0xRRGGBBAA; "nenhuma" é transparente de propósito (a criação não mostra amostra).
    static constexpr std::array<std::pair<std::string_view, uint32_t>, 15> CORES = {{
        {"rizod", 0x46613aff},
        {"oliva", 0x5e602fff},
        {"turfa", 0x4d3c2bff},
        {"ardosia", 0x3b474eff},
        {"terra_umida", 0x5c4535ff},
        {"negro_turfa", 0x1f1b18ff},
        {"castanho_lama", 0x4b3322ff},
        {"ruivo_ferrugem", 0x8c3c1cff},
        {"cinza_cinza", 0x7e7b75ff},
        {"branco_osso", 0xd9d1bdff},
        {"nenhuma", 0x00000000},
        {"ocre_de_caca", 0xb8742aff},
        {"cinzas_do_pantano", 0x383838ff},
        {"azul_de_junco", 0x3d6e90ff},
        {"cicatrizes_rituais", 0xdcb6a2ff},
    }};

    // Magenta opaco: denuncia na tela um id que o catálogo não conhece.
    static constexpr motor::Cor COR_DESCONHECIDA = motor::Cor(1.0f, 0.0f, 1.0f, 1.0f);

    static Valor padrao();
    // "tranca" dá a lista de cabelos; outro tipo, lista vazia.
    static std::vector<std::string> lista(std::string_view chave);
    // Registro novo com exatamente as cinco chaves, ids conhecidos e corpo entre -5 e 5.
    static Valor normalizar(const Valor& d);
    // `chave` (o tipo) não é usada: os ids não se repetem entre os tipos.
    static std::string nome(std::string_view chave, std::string_view id);
    static motor::Cor cor_amostra(std::string_view chave, std::string_view id);
    static std::string sexo_do_servidor(const Valor& v);
    static double fator_corpo(const Valor& d);
    // "pele|cabelo|tranca|pintura|corpo" do registro normalizado.
    static std::string chave(const Valor& d);
};

}  // namespace ididu
