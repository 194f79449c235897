// Leitura de imagens: PNG (libpng, API simplificada) e WebP (libwebp), da memória ou de um arquivo,
// e arquivos SVG rasterizados no tamanho próprio. Tetos: lado e tamanho da entrada, verificados pelo
// cabeçalho antes de qualquer pixel ser decodificado.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "motor/imagem/imagem.hpp"

namespace motor {

// Maior lado aceito de uma imagem lida (largura ou altura).
inline constexpr int LADO_MAXIMO_DECODIFICADO = 4096;
// Maior entrada aceita, em bytes (o arquivo ou o bloco de memória inteiro).
inline constexpr size_t BYTES_MAXIMOS_ENTRADA = 32u * 1024 * 1024;

enum class FormatoArquivo { DESCONHECIDO, PNG, WEBP, SVG };

// Pela assinatura dos primeiros bytes (SVG: texto que começa, após espaços e BOM, por "<").
FormatoArquivo detectar_formato(std::span<const uint8_t> dados);

// Todas devolvem nullopt em falha e, quando `erro` é dado, o motivo legível.
std::optional<Imagem> decodificar_png(std::span<const uint8_t> dados, std::string* erro = nullptr);
// Só WebP estático (animação é recusada).
std::optional<Imagem> decodificar_webp(std::span<const uint8_t> dados, std::string* erro = nullptr);
// PNG ou WebP, pela assinatura.
std::optional<Imagem> decodificar_imagem(std::span<const uint8_t> dados, std::string* erro = nullptr);

// Lê o arquivo (até BYTES_MAXIMOS_ENTRADA) e decodifica pela assinatura; SVG sai no tamanho próprio
// do documento, arredondado para cima.
std::optional<Imagem> carregar_imagem(const std::string& caminho, std::string* erro = nullptr);

// Conteúdo cru de um arquivo, recusando o que passa de `maximo` bytes (sem lê-lo).
std::optional<std::string> ler_arquivo_limitado(const std::string& caminho, size_t maximo,
                                                std::string* erro = nullptr);

}  // namespace motor
