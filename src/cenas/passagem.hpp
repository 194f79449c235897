// Passagem: os fatos que uma cena deixa para a próxima, escritos logo antes da troca e lidos e limpos
// por quem entra (docs/cenas.md). Só texto; nada disso vai para o disco.
// Só cabeçalho, sem dependências.
#pragma once

#include <string>

namespace ididu {

struct Passagem {
    // Mensagem única que a cidade mostra ao chegar (a entrada a escreve depois da chegada).
    static inline std::string boas_vindas;
    // Id do ponto onde a próxima cidade põe o jogador ("floresta" na volta do campo de caça).
    static inline std::string chegar_em;
};

}  // namespace ididu
