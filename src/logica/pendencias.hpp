// Pendencias: leitores das pendências do personagem (`pendencias`), o que trava ou desvia o jogo:
// novo dia a receber, batalha em andamento (na floresta ou no treino), personagem morto, cidade que o
// cliente não abre. Só funções estáticas sobre o registro do personagem; não fala com o servidor.
#pragma once

#include "motor/dados/valor.hpp"

#include <string>
#include <string_view>

namespace ididu {

using motor::Valor;

class Pendencias {
  public:
    static constexpr std::string_view NOVO_DIA = "NOVO_DIA_PENDENTE";
    static constexpr std::string_view EM_COMBATE = "EM_COMBATE";
    static constexpr std::string_view MORTO = "PERSONAGEM_MORTO";

    // A lista `pendencias` do personagem; ausente ou que não é lista: vazia.
    static Valor lista(const Valor& personagem);
    // A primeira entrada que é dicionário com esse `codigo`; registro vazio quando não há.
    static Valor achar(const Valor& personagem, std::string_view codigo);
    static bool novo_dia(const Valor& personagem);
    static bool batalha_floresta(const Valor& personagem);
    static bool batalha_treino(const Valor& personagem);
    // `mestre` → `aviso`; vazio quando `mestre` não é dicionário ou o aviso falta ou é null.
    static std::string aviso_do_mestre(const Valor& personagem);
    static bool morto(const Valor& personagem);
};

}  // namespace ididu
