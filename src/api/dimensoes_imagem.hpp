// Largura e altura de uma imagem PNG ou WebP lidas só do cabeçalho, antes de decodificar: uma imagem
// do servidor maior que o limite é recusada sem gastar memória. Puro; só a biblioteca padrão.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ididu {

// std::nullopt quando os bytes não começam por um cabeçalho reconhecível do formato pedido.
std::optional<std::pair<int, int>> dimensoes_imagem(const std::vector<uint8_t>& bytes, bool png);

// Dentro de 1..lado_maximo nos dois eixos.
bool dimensoes_aceitaveis(const std::vector<uint8_t>& bytes, bool png, int lado_maximo);

}  // namespace ididu
