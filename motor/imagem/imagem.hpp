// Imagem RGBA8 na memória (alfa não pré-multiplicado): criar, ler e escrever pixels, preencher e copiar
// retângulos com recorte, converter de e para outros arranjos (RGB8, cinza, ARGB32 pré-multiplicado do
// cairo), gravar PNG e gerar a pirâmide de mipmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/matematica/cor.hpp"

namespace motor {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;

    // Canais arredondados e limitados a 0..255.
    static Pixel de_cor(const Cor& cor);
    Cor cor() const;
};

// Arranjos de bytes que entram e saem de uma Imagem.
enum class FormatoPixel {
    RGBA8,   // r, g, b, a por pixel, alfa direto (o da própria Imagem)
    RGB8,    // r, g, b; alfa 255 ao entrar, descartado ao sair
    CINZA8,  // um byte de luminância; ao sair, luma Rec. 709 (o alfa é descartado)
    // Palavra de 32 bits na ordem nativa, 0xAARRGGBB, cores multiplicadas pelo alfa (CAIRO_FORMAT_ARGB32).
    ARGB32_PREMULTIPLICADO,
};

size_t bytes_por_pixel(FormatoPixel formato);

class Imagem {
  public:
    // Maior lado que uma Imagem aceita; os decodificadores limitam bem antes (LADO_MAXIMO_DECODIFICADO).
    static constexpr int LADO_MAXIMO = 16384;

    Imagem() = default;
    // Lados negativos, nulos ou acima de LADO_MAXIMO dão a imagem vazia (0 × 0).
    Imagem(int largura, int altura, Pixel preenchimento = {});

    int largura() const { return _largura; }
    int altura() const { return _altura; }
    bool vazia() const { return _largura == 0 || _altura == 0; }

    // Linhas de cima para baixo, 4 bytes por pixel, sem folga entre linhas.
    const uint8_t* dados() const { return _bytes.data(); }
    uint8_t* dados() { return _bytes.data(); }
    size_t tamanho_bytes() const { return _bytes.size(); }
    const std::vector<uint8_t>& bytes() const { return _bytes; }

    bool contem(int x, int y) const { return x >= 0 && y >= 0 && x < _largura && y < _altura; }
    // Fora da imagem: pixel transparente na leitura, nada na escrita.
    Pixel pixel(int x, int y) const;
    void definir_pixel(int x, int y, Pixel p);

    void preencher(Pixel p);
    // Retângulo recortado pelos limites da imagem.
    void preencher_retangulo(int x, int y, int largura, int altura, Pixel p);
    // Cópia crua (sem mistura) do retângulo (ox, oy, largura, altura) de `origem` para (dx, dy); recorta
    // pela origem e pelo destino, deslocando o que sobra. A origem pode ser esta mesma imagem.
    void copiar_retangulo(const Imagem& origem, int ox, int oy, int largura, int altura, int dx, int dy);
    // Nova imagem com o retângulo recortado pelos limites (pode sair vazia).
    Imagem recorte(int x, int y, int largura, int altura) const;

    // Bytes de outro arranjo; `passo` = bytes por linha (0: sem folga). Dados curtos demais: nullopt.
    static std::optional<Imagem> de_dados(std::span<const uint8_t> dados, int largura, int altura,
                                          FormatoPixel formato, size_t passo = 0);
    // Sem folga entre linhas.
    std::vector<uint8_t> para_dados(FormatoPixel formato) const;

    // PNG RGBA de 8 bits. Falhas voltam como valor, com o motivo em `erro` quando dado.
    std::optional<std::vector<uint8_t>> codificar_png(std::string* erro = nullptr) const;
    bool salvar_png(const std::string& caminho, std::string* erro = nullptr) const;

    bool operator==(const Imagem&) const = default;

  private:
    int _largura = 0;
    int _altura = 0;
    std::vector<uint8_t> _bytes;
};

// Níveis 1..n da pirâmide de mipmaps (metade de cada lado, no mínimo 1, até 1 × 1; o nível 0 é a
// própria imagem e não vem). Média de área (caixa) com cores pré-multiplicadas, para que pixels
// transparentes não escureçam as bordas; em lado ímpar cada pixel novo cobre 2,5 pixels de origem,
// com peso proporcional à área coberta, e nenhuma coluna ou linha fica de fora. Cada nível sai do
// anterior, linha a linha (sem cópia em reais da imagem inteira).
std::vector<Imagem> gerar_mipmaps(const Imagem& imagem);

}  // namespace motor
