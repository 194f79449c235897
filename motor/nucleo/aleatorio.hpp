// Gerador pseudoaleatório com semente, igual em toda plataforma: PCG32 (XSH RR, estado de 64 bits),
// só aritmética inteira. real() e inteiro() saem dos sorteios de 32 bits de forma fixa (sem as
// distribuições da biblioteca padrão, que mudam entre implementações); embaralhar() é Fisher–Yates próprio.
// Depende só da biblioteca padrão.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace motor {

class Aleatorio {
  public:
    // Sequência padrão 54: com semente 42 a saída confere com a publicada pelo autor do PCG32.
    static constexpr uint64_t SEQUENCIA_PADRAO = 54;

    explicit Aleatorio(uint64_t semente = 0, uint64_t sequencia = SEQUENCIA_PADRAO) {
        semear(semente, sequencia);
    }

    // Semeadura de referência do PCG32: estado = 0; inc = (seq << 1) | 1; passo; estado += semente; passo.
    void semear(uint64_t semente, uint64_t sequencia = SEQUENCIA_PADRAO);

    // Próximo sorteio de 32 bits.
    uint32_t proximo();

    // Real em [a, b] (fechado): a + (b - a) * (u / 4294967295), u = um sorteio. a > b é aceito (troca o
    // sentido).
    double real(double a, double b);

    // Inteiro em [a, b] sem viés (a > b: os limites são trocados). Faixas de até 2^32 valores usam um
    // sorteio por tentativa, rejeitando u < (2^32 - n) mod n, e dão a + u mod n; faixas maiores juntam dois
    // sorteios (alto << 32 | baixo) com a mesma regra em 64 bits.
    int64_t inteiro(int64_t a, int64_t b);

    // Fisher–Yates: para i de n-1 até 1, troca c[i] com c[inteiro(0, i)].
    template <class Container>
    void embaralhar(Container& c) {
        const size_t n = c.size();
        for (size_t i = n; i > 1; --i) {
            const size_t j = static_cast<size_t>(inteiro(0, static_cast<int64_t>(i - 1)));
            using std::swap;
            swap(c[i - 1], c[j]);
        }
    }

    // Estado bruto, para salvar e retomar uma sequência.
    uint64_t estado() const { return _estado; }
    uint64_t incremento() const { return _inc; }
    void definir_estado(uint64_t estado, uint64_t incremento) {
        _estado = estado;
        _inc = incremento | 1u;
    }

  private:
    uint64_t _estado = 0;
    uint64_t _inc = 1;
};

}  // namespace motor
