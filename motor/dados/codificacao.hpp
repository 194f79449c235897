// Codificações de texto para transporte: percentual de valores de consulta (RFC 3986) e base64
// (RFC 4648, alfabeto padrão). Depende só da biblioteca padrão.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace motor {

// Os bytes de `valor` com A-Z, a-z, 0-9, "-", "_", ".", "~" como estão e todo outro byte como
// "%" e dois dígitos hexadecimais maiúsculos (o espaço vira %20, nunca "+").
std::string codificar_consulta(std::string_view valor);

// Base64 com preenchimento "=". Os bytes são quaisquer (std::string como buffer binário).
std::string codificar_base64(std::string_view bytes);

// Aceita o alfabeto padrão com ou sem o preenchimento final; caracteres fora do alfabeto
// (inclusive espaços e quebras de linha), "=" fora do fim, preenchimento que não fecha um
// bloco de 4 ou um resto de 1 caractere dão std::nullopt.
std::optional<std::string> decodificar_base64(std::string_view texto);

}  // namespace motor
