// Resultados das consultas do mundo físico (raio, sobreposição de forma, varredura). Valores simples:
// nada encontrado é um optional vazio, uma lista vazia ou uma fração 1.
#pragma once

#include "motor/matematica/vetores.hpp"

namespace motor {

class No;
class ObjetoColisao;

struct ResultadoRaio {
    Vetor3 ponto{0.0f};
    Vetor3 normal{0.0f, 1.0f, 0.0f};  // do lado de onde o raio veio
    ObjetoColisao* no = nullptr;
    int indice_forma = -1;
    float fracao = 0.0f;  // 0 em `de`, 1 em `para`
};

struct ResultadoSobreposicao {
    ObjetoColisao* no = nullptr;
    int indice_forma = -1;
};

// Varredura de uma forma convexa ao longo de um movimento: `seguro` é a maior fração do movimento que
// a forma anda sem tocar em nada, `inseguro` a fração do toque (as duas 1 quando o caminho está livre;
// as duas 0 quando a forma já começa sobreposta).
struct ResultadoVarredura {
    float seguro = 1.0f;
    float inseguro = 1.0f;
    bool colidiu = false;
    Vetor3 ponto{0.0f};
    Vetor3 normal{0.0f};
    ObjetoColisao* no = nullptr;
    int indice_forma = -1;
};

}  // namespace motor
