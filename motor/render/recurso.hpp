// Identificadores únicos dos recursos de render (malhas, materiais, texturas, viewports). O backend usa
// o identificador, não o endereço, como chave dos seus objetos GL: um endereço reaproveitado depois de
// liberado não pode casar com o objeto GL de outro recurso.
#pragma once

#include <cstdint>

namespace motor {

// Próximo identificador (começa em 1; 0 quer dizer "nenhum"). Seguro entre threads.
uint64_t proximo_id_recurso();

}  // namespace motor
