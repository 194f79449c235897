// Cidades: a tabela fixa das cidades que o cliente mostra (cena, nome, lema, floresta de caça,
// tipo de região) e as consultas que levam do registro do personagem a uma cidade.
// Só constantes e funções puras, sem estado; depende de motor_dados (Valor, UTF-8).
#pragma once

#include "motor/dados/valor.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ididu {

using motor::Valor;

class Cidades {
  public:
    // Uma linha da tabela, na ordem das colunas.
    struct Cidade {
        std::string_view chave;
        std::string_view nome;
        std::string_view cena;
        std::string_view lema;
        std::string_view floresta;
        std::string_view regiao;
    };

    static constexpr std::array<Cidade, 2> CIDADES = {{
        {"vovededuv", "Vovededuv", "cenas/vovededuv", "Forja e cerveja", "Floresta das cavernas de Vovededuv",
         "cavernas"},
        {"radazuzor", "Radazuzor", "cenas/radazuzor", "O pântano dos caçadores",
         "Floresta do pântano de Radazuzor", "pantano"},
    }};

    // A cidade de quem não tem chave ou tem uma fora da tabela.
    static constexpr std::string_view PADRAO = "vovededuv";

    // Pendências com que o servidor diz que o personagem está numa cidade que o cliente não abre.
    static constexpr std::array<std::string_view, 2> CODIGOS_FORA = {"FORA_DE_VOVEDEDUV",
                                                                     "FORA_DO_PROTOTIPO"};

    static bool conhecida(std::string_view chave);
    // `chave` de `cidade` quando `cidade` é dicionário; "" senão.
    static std::string chave_de(const Valor& personagem);
    static std::string cena(std::string_view chave);
    static std::string cena_do_personagem(const Valor& personagem);
    // Fora da tabela: a chave feita título ("zuver" -> "Zuver", "vale_alto2" -> "Vale Alto 2").
    static std::string nome(std::string_view chave);
    static std::string lema(std::string_view chave);
    static std::string floresta(std::string_view chave);
    static std::string regiao(std::string_view chave);
    // As chaves da tabela, na ordem dela, que o servidor aceita; só a padrão quando nenhuma.
    static std::vector<std::string> aceitas_pelo_servidor(
        const std::vector<std::string>& cidades_do_servidor);
};

}  // namespace ididu
