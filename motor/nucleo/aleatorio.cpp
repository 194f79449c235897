// PCG32 (XSH RR 64/32) e as derivações fixas de real/inteiro a partir dos sorteios de 32 bits.
#include "motor/nucleo/aleatorio.hpp"

namespace motor {

namespace {
constexpr uint64_t MULTIPLICADOR = 6364136223846793005ULL;
}

void Aleatorio::semear(uint64_t semente, uint64_t sequencia) {
    _estado = 0;
    _inc = (sequencia << 1u) | 1u;
    proximo();
    _estado += semente;
    proximo();
}

uint32_t Aleatorio::proximo() {
    const uint64_t antigo = _estado;
    _estado = antigo * MULTIPLICADOR + _inc;
    const auto xorshifted = static_cast<uint32_t>(((antigo >> 18u) ^ antigo) >> 27u);
    const auto rot = static_cast<uint32_t>(antigo >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

double Aleatorio::real(double a, double b) {
    const double u = static_cast<double>(proximo()) / 4294967295.0;
    return a + (b - a) * u;
}

int64_t Aleatorio::inteiro(int64_t a, int64_t b) {
    if (a > b) {
        const int64_t t = a;
        a = b;
        b = t;
    }
    // Aritmética sem sinal: b - a cabe em 64 bits mesmo nos extremos.
    const uint64_t faixa = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);  // n - 1
    uint64_t r;
    if (faixa <= 0xFFFFFFFFULL) {
        const uint64_t n = faixa + 1;  // até 2^32
        const uint64_t limite = (0x100000000ULL - n) % n;
        uint64_t u;
        do {
            u = proximo();
        } while (u < limite);
        r = u % n;
    } else if (faixa == ~0ULL) {
        // Todos os 2^64 valores: qualquer par de sorteios serve.
        const uint64_t alto = proximo();
        r = (alto << 32u) | proximo();
    } else {
        const uint64_t n = faixa + 1;
        const uint64_t limite = (0ULL - n) % n;  // 2^64 mod n
        uint64_t u;
        do {
            const uint64_t alto = proximo();
            u = (alto << 32u) | proximo();
        } while (u < limite);
        r = u % n;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(a) + r);
}

}  // namespace motor
