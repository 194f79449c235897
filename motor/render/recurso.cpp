// Identificadores únicos dos recursos de render.
#include "motor/render/recurso.hpp"

#include <atomic>

namespace motor {

uint64_t proximo_id_recurso() {
    // Contador do processo: o único estado mutável compartilhado do módulo, só incrementado.
    static std::atomic<uint64_t> contador{0};
    return ++contador;
}

}  // namespace motor
