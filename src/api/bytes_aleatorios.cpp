// Bytes aleatórios: getrandom pode devolver menos que o pedido ou ser interrompido (EINTR).
#include "src/api/bytes_aleatorios.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace ididu {

namespace {

// Fills a buffer with random bytes by trying three sources in turn, each continuing from the last
// confirmed position. A short read here counts as failure, and the next source overwrites whatever
// it left.
bool de_urandom(uint8_t* destino, std::size_t n) {
    std::FILE* f = std::fopen("/dev/urandom", "rb");
    if (!f) return false;
    std::size_t lidos = std::fread(destino, 1, n, f);
    std::fclose(f);
    return lidos == n;
}

}  // namespace

void preencher_aleatorio(uint8_t* destino, std::size_t n) {
    std::size_t feitos = 0;
    while (feitos < n) {
        ssize_t r = getrandom(destino + feitos, n - feitos, 0);
        if (r > 0) {
            feitos += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        // Zero or an error other than EINTR ends the loop; feitos keeps the bytes already
        // obtained.
        break;
    }
    if (feitos == n) return;
    if (de_urandom(destino + feitos, n - feitos)) return;
    std::random_device dispositivo;
    // One device call per byte, keeping its low 8 bits.
    for (; feitos < n; ++feitos) destino[feitos] = static_cast<uint8_t>(dispositivo());
}

}  // namespace ididu
