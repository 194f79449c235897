// Rasterização de SVG (librsvg + cairo) num tamanho escolhido, da memória ou de um arquivo. O cairo
// entrega ARGB32 pré-multiplicado; aqui sai RGBA8 de alfa direto.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "motor/imagem/imagem.hpp"

namespace motor {

// O documento inteiro cabe na caixa largura × altura mantendo a proporção (o preserveAspectRatio do
// próprio SVG, por padrão centrado); o que sobra da caixa fica transparente. Lados de 1 a
// LADO_MAXIMO_DECODIFICADO; texto até BYTES_MAXIMOS_ENTRADA.
std::optional<Imagem> rasterizar_svg(std::string_view texto, int largura, int altura,
                                     std::string* erro = nullptr);
std::optional<Imagem> rasterizar_svg_arquivo(const std::string& caminho, int largura, int altura,
                                             std::string* erro = nullptr);
// Tamanho próprio do documento (width/height, ou a viewBox quando faltam) vezes `escala`, arredondado
// para cima.
std::optional<Imagem> rasterizar_svg_escala(std::string_view texto, float escala,
                                            std::string* erro = nullptr);

}  // namespace motor
