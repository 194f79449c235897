// Fuzzing dos decodificadores de imagens vindas de fora (PNG, WebP): nunca ler fora do buffer e nunca
// devolver uma imagem acima do lado máximo.
#include "motor/imagem/carregar.hpp"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    std::span<const uint8_t> bytes(dados, tamanho);
    auto img = motor::decodificar_imagem(bytes);
    if (img &&
        (img->largura() > motor::LADO_MAXIMO_DECODIFICADO || img->altura() > motor::LADO_MAXIMO_DECODIFICADO))
        std::abort();
    return 0;
}
