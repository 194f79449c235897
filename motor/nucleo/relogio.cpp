// Relógio monotônico padrão sobre steady_clock.
#include "motor/nucleo/relogio.hpp"

#include <chrono>

namespace motor {

namespace {
// Measures elapsed time from a steady_clock reading taken at construction; integer division drops
// partial milliseconds, so 1,999,999 ns gives 1.
int64_t agora_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Relogio::Relogio() : _inicio_ns(agora_ns()) {}

uint64_t Relogio::agora_ms() const {
    return static_cast<uint64_t>((agora_ns() - _inicio_ns) / 1000000);
}

}  // namespace motor
