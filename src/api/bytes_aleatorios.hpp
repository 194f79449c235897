// Bytes aleatórios fortes do sistema (getrandom em laço), para chaves de idempotência e nonces.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ididu {

// Enche `n` bytes. Usa getrandom até completar; se o sistema recusar, cai para /dev/urandom
// e, em último caso, para std::random_device (nunca deixa o buffer sem preencher).
void preencher_aleatorio(uint8_t* destino, std::size_t n);

}  // namespace ididu
