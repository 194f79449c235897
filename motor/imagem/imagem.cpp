// Imagem RGBA8: pixels, retângulos, conversões de arranjo, gravação PNG (API simplificada da libpng)
// e mipmaps por média de área.
#include "motor/imagem/imagem.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace motor {

namespace {

// Clamping before scaling keeps the rounded value within 0..255, so the cast cannot wrap. lround
// takes halves away from zero: 0.5 becomes 127.5 and then 128.
uint8_t canal_de_real(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Cor direta a partir de um canal pré-multiplicado pelo alfa (ambos 0..255), arredondada.
uint8_t despremultiplicar(uint32_t canal, uint32_t alfa) {
    // With alpha 0 the colour cannot be recovered and the division would be by zero, so the
    // channel becomes 0.
    if (alfa == 0) return 0;
    // Adding alfa / 2 turns the truncating division into rounding. The cap matters when the input
    // channel exceeds its alpha: canal 200 with alfa 100 gives 510, stored as 255.
    return static_cast<uint8_t>(std::min<uint32_t>(255, (canal * 255 + alfa / 2) / alfa));
}

// The +127 rounds to nearest in integers. The trip through despremultiplicar loses precision at
// low alpha: 200 at alfa 128 is stored as 100 and comes back as 199.
uint8_t premultiplicar(uint32_t canal, uint32_t alfa) {
    return static_cast<uint8_t>((canal * alfa + 127) / 255);
}

void definir_erro(std::string* erro, std::string texto) {
    if (erro) *erro = std::move(texto);
}

// Pesos da média de área de um eixo de `n` pixels reduzido para `m`: o pixel novo i cobre o intervalo
// [i·n/m, (i+1)·n/m) da origem, e cada pixel de origem pesa a fração dele que cai ali.
struct Peso {
    int origem;
    float peso;
};
// Dividing each overlap by razao makes the weights of one output pixel sum to 1. For n = 5, m = 2
// the ratio is 2.5: pixel 0 takes sources 0, 1, 2 with weights 0.4, 0.4, 0.2, and pixel 1 takes 2,
// 3, 4 with 0.2, 0.4, 0.4. Source 2 is shared, so nothing is dropped.
std::vector<std::vector<Peso>> pesos_de_area(int n, int m) {
    std::vector<std::vector<Peso>> pesos(m);
    const double razao = static_cast<double>(n) / m;
    for (int i = 0; i < m; ++i) {
        const double ini = i * razao, fim = (i + 1) * razao;
        for (int s = static_cast<int>(std::floor(ini)); s < n && s < fim; ++s) {
            const double cobre = std::min<double>(s + 1, fim) - std::max<double>(s, ini);
            // Skips slivers that exist only because i * razao was rounded, which would otherwise
            // add samples with practically no weight.
            if (cobre > 1e-9) pesos[i].push_back({s, static_cast<float>(cobre / razao)});
        }
    }
    return pesos;
}

}  // namespace

Pixel Pixel::de_cor(const Cor& cor) {
    return Pixel{canal_de_real(cor.r), canal_de_real(cor.g), canal_de_real(cor.b), canal_de_real(cor.a)};
}

Cor Pixel::cor() const {
    return Cor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

size_t bytes_por_pixel(FormatoPixel formato) {
    switch (formato) {
        case FormatoPixel::RGBA8:
            return 4;
        case FormatoPixel::RGB8:
            return 3;
        case FormatoPixel::CINZA8:
            return 1;
        case FormatoPixel::ARGB32_PREMULTIPLICADO:
            return 4;
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new format is not handled above.
    return 4;
}

Imagem::Imagem(int largura, int altura, Pixel preenchimento) {
    // Returning before any member is assigned leaves 0 × 0 and no bytes, so sides and buffer
    // always agree. At the largest accepted size the buffer takes 16384 × 16384 × 4 = 2^30 bytes.
    if (largura <= 0 || altura <= 0 || largura > LADO_MAXIMO || altura > LADO_MAXIMO) return;
    _largura = largura;
    _altura = altura;
    _bytes.resize(static_cast<size_t>(largura) * altura * 4);
    // Must come after the sides and the buffer are set, because the fill clips against _largura
    // and _altura.
    preencher(preenchimento);
}

Pixel Imagem::pixel(int x, int y) const {
    if (!contem(x, y)) return {};
    // The row-major offset is computed in size_t. In an image 10 wide, pixel (3, 2) starts at byte
    // (2 × 10 + 3) × 4 = 92.
    const uint8_t* p = &_bytes[(static_cast<size_t>(y) * _largura + x) * 4];
    return Pixel{p[0], p[1], p[2], p[3]};
}

void Imagem::definir_pixel(int x, int y, Pixel p) {
    if (!contem(x, y)) return;
    uint8_t* d = &_bytes[(static_cast<size_t>(y) * _largura + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = p.a;
}

void Imagem::preencher(Pixel p) {
    preencher_retangulo(0, 0, _largura, _altura, p);
}

void Imagem::preencher_retangulo(int x, int y, int largura, int altura, Pixel p) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The sum is done in 64 bits so that a large x plus a large width does not overflow int before
    // being clipped. With x = -3 and largura = 5 in an image 10 wide, x0 is 0 and x1 is 2, so two
    // columns are painted.
    const int x1 = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(x) + largura, _largura));
    const int y1 = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(y) + altura, _altura));
    // Also covers the empty image, so the indexing below never touches an empty buffer.
    if (x0 >= x1 || y0 >= y1) return;
    const uint8_t px[4] = {p.r, p.g, p.b, p.a};
    for (int yy = y0; yy < y1; ++yy) {
        uint8_t* d = &_bytes[(static_cast<size_t>(yy) * _largura + x0) * 4];
        for (int xx = x0; xx < x1; ++xx, d += 4) std::memcpy(d, px, 4);
    }
}

void Imagem::copiar_retangulo(const Imagem& origem, int ox, int oy, int largura, int altura, int dx, int dy) {
    // Recorte pela origem: o que sai à esquerda/acima desloca também o destino.
    int64_t sx = ox, sy = oy, tx = dx, ty = dy, w = largura, h = altura;
    // A negative start shortens the copy and moves the destination by the same amount, keeping
    // pixels paired. With ox = -2, largura = 5 and dx = 1, it becomes sx = 0, w = 3, tx = 3.
    if (sx < 0) {
        w += sx;
        tx -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        ty -= sy;
        sy = 0;
    }
    w = std::min<int64_t>(w, origem._largura - sx);
    h = std::min<int64_t>(h, origem._altura - sy);
    // Recorte pelo destino.
    if (tx < 0) {
        // Advancing sx while shrinking w equally leaves sx + w unchanged, so the clip already made
        // against the source's right edge still holds.
        w += tx;
        sx -= tx;
        tx = 0;
    }
    if (ty < 0) {
        h += ty;
        sy -= ty;
        ty = 0;
    }
    w = std::min<int64_t>(w, _largura - tx);
    h = std::min<int64_t>(h, _altura - ty);
    // Has to precede any indexing: an empty source or destination always ends here, since its
    // limit makes w or h zero or less.
    if (w <= 0 || h <= 0) return;

    const size_t linha = static_cast<size_t>(w) * 4;
    auto copiar_linha = [&](int64_t j) {
        const uint8_t* s = &origem._bytes[(static_cast<size_t>(sy + j) * origem._largura + sx) * 4];
        uint8_t* d = &_bytes[(static_cast<size_t>(ty + j) * _largura + tx) * 4];
        // memmove rather than memcpy because a copy within the same image and the same row can
        // overlap sideways; row order cannot solve that case.
        std::memmove(d, s, linha);
    };
    // Na mesma imagem, com destino abaixo da origem, de baixo para cima para não ler o já escrito.
    if (&origem == this && ty > sy) {
        for (int64_t j = h - 1; j >= 0; --j) copiar_linha(j);
    } else {
        for (int64_t j = 0; j < h; ++j) copiar_linha(j);
    }
}

Imagem Imagem::recorte(int x, int y, int largura, int altura) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(x) + largura, _largura));
    const int y1 = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(y) + altura, _altura));
    // From here on the rectangle is inside the image and not empty, so the constructor below
    // accepts its sides and the copy needs no further clipping.
    if (x0 >= x1 || y0 >= y1) return {};
    Imagem saida(x1 - x0, y1 - y0);
    saida.copiar_retangulo(*this, x0, y0, x1 - x0, y1 - y0, 0, 0);
    return saida;
}

std::optional<Imagem> Imagem::de_dados(std::span<const uint8_t> dados, int largura, int altura,
                                       FormatoPixel formato, size_t passo) {
    if (largura <= 0 || altura <= 0 || largura > LADO_MAXIMO || altura > LADO_MAXIMO) return std::nullopt;
    const size_t bpp = bytes_por_pixel(formato);
    const size_t minimo_linha = static_cast<size_t>(largura) * bpp;
    if (passo == 0) passo = minimo_linha;
    // A stride shorter than one row of pixels would make rows overlap, so it is refused.
    if (passo < minimo_linha) return std::nullopt;
    // Comparação por divisão: passo × (altura − 1) pode passar do size_t com um passo absurdo.
    if (dados.size() < minimo_linha || (dados.size() - minimo_linha) / passo < size_t(altura - 1))
        return std::nullopt;

    Imagem img(largura, altura);
    for (int y = 0; y < altura; ++y) {
        // The last row does not need its padding. Two RGB8 pixels per row with passo 8 and altura
        // 3 require 2 × 8 + 6 = 22 bytes: with 22 the check gives 16 / 8 = 2 and passes, with 21
        // it gives 1 and fails.
        const uint8_t* s = dados.data() + passo * y;
        uint8_t* d = img.dados() + static_cast<size_t>(y) * largura * 4;
        for (int x = 0; x < largura; ++x, d += 4) {
            switch (formato) {
                case FormatoPixel::RGBA8:
                    std::memcpy(d, s + x * 4, 4);
                    break;
                case FormatoPixel::RGB8:
                    d[0] = s[x * 3];
                    d[1] = s[x * 3 + 1];
                    d[2] = s[x * 3 + 2];
                    d[3] = 255;
                    break;
                case FormatoPixel::CINZA8:
                    d[0] = d[1] = d[2] = s[x];
                    d[3] = 255;
                    break;
                case FormatoPixel::ARGB32_PREMULTIPLICADO: {
                    uint32_t v;
                    // The copy into a uint32_t avoids an unaligned read and keeps native byte
                    // order, so the shifts below find the channels the same way on any machine.
                    std::memcpy(&v, s + x * 4, 4);
                    const uint32_t a = v >> 24;
                    d[0] = despremultiplicar((v >> 16) & 0xff, a);
                    d[1] = despremultiplicar((v >> 8) & 0xff, a);
                    d[2] = despremultiplicar(v & 0xff, a);
                    d[3] = static_cast<uint8_t>(a);
                    break;
                }
            }
        }
    }
    return img;
}

std::vector<uint8_t> Imagem::para_dados(FormatoPixel formato) const {
    const size_t n = static_cast<size_t>(_largura) * _altura;
    std::vector<uint8_t> saida(n * bytes_por_pixel(formato));
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* s = &_bytes[i * 4];
        switch (formato) {
            case FormatoPixel::RGBA8:
                std::memcpy(&saida[i * 4], s, 4);
                break;
            case FormatoPixel::RGB8:
                std::memcpy(&saida[i * 3], s, 3);
                break;
            // The +128 rounds before the shift. White gives 255 × 256 + 128, which shifts to 255,
            // so the result always fits a byte; pure green gives 182.
            case FormatoPixel::CINZA8:
                // Luma Rec. 709 em inteiros: 54 + 183 + 19 = 256.
                saida[i] = static_cast<uint8_t>((54u * s[0] + 183u * s[1] + 19u * s[2] + 128u) >> 8);
                break;
            case FormatoPixel::ARGB32_PREMULTIPLICADO: {
                const uint32_t a = s[3];
                // The uint32_t casts come before the shifts so that they happen in unsigned 32
                // bits. The colours become lossy here: with alpha 0 all three are written as 0.
                const uint32_t v = (a << 24) | (uint32_t{premultiplicar(s[0], a)} << 16) |
                                   (uint32_t{premultiplicar(s[1], a)} << 8) | premultiplicar(s[2], a);
                std::memcpy(&saida[i * 4], &v, 4);
                break;
            }
        }
    }
    return saida;
}

std::optional<std::vector<uint8_t>> Imagem::codificar_png(std::string* erro) const {
    if (vazia()) {
        definir_erro(erro, "imagem vazia");
        return std::nullopt;
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(_largura);
    png.height = static_cast<png_uint_32>(_altura);
    // Straight alpha in r, g, b, a order, matching _bytes. The zero row stride passed below tells
    // libpng that rows are packed without padding.
    png.format = PNG_FORMAT_RGBA;
    // Primeira chamada mede, a segunda escreve.
    png_alloc_size_t tamanho = 0;
    if (!png_image_write_to_memory(&png, nullptr, &tamanho, 0, _bytes.data(), 0, nullptr)) {
        // The message lives inside the png structure, so it is copied before the structure is
        // released.
        definir_erro(erro, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    std::vector<uint8_t> saida(tamanho);
    if (!png_image_write_to_memory(&png, saida.data(), &tamanho, 0, _bytes.data(), 0, nullptr)) {
        definir_erro(erro, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // The second call updates tamanho to the bytes really written, and the vector is trimmed to
    // that.
    saida.resize(tamanho);
    return saida;
}

bool Imagem::salvar_png(const std::string& caminho, std::string* erro) const {
    // Encoding comes before opening because trunc empties the file: a failed encoding leaves an
    // existing file as it was.
    auto png = codificar_png(erro);
    if (!png) return false;
    std::ofstream arquivo(caminho, std::ios::binary | std::ios::trunc);
    if (!arquivo) {
        definir_erro(erro, "não abriu para escrita: " + caminho);
        return false;
    }
    arquivo.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    // Closing explicitly flushes the buffer, so a write error that only appears then, such as a
    // full disk, is seen by the test below. The destructor would hide it.
    arquivo.close();
    if (!arquivo) {
        definir_erro(erro, "falha ao escrever: " + caminho);
        return false;
    }
    return true;
}

namespace {

// Um nível a partir do anterior, linha a linha: cada linha de saída soma, com os pesos verticais,
// as linhas de origem já reduzidas na horizontal. A memória extra é de duas linhas.
Imagem reduzir_metade(const Imagem& origem) {
    const int w = origem.largura(), h = origem.altura();
    // The minimum of 1 lets a long, thin image keep shrinking on one axis after the other has
    // reached 1.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    const auto px = pesos_de_area(w, nw), py = pesos_de_area(h, nh);
    Imagem nivel(nw, nh);
    std::vector<float> linha(static_cast<size_t>(nw) * 4), soma(static_cast<size_t>(nw) * 4);
    for (int y = 0; y < nh; ++y) {
        std::fill(soma.begin(), soma.end(), 0.0f);
        for (const Peso& pv : py[y]) {
            const uint8_t* s = origem.dados() + static_cast<size_t>(pv.origem) * w * 4;
            std::fill(linha.begin(), linha.end(), 0.0f);
            for (int x = 0; x < nw; ++x)
                for (const Peso& ph : px[x]) {
                    const uint8_t* p = s + static_cast<size_t>(ph.origem) * 4;
                    // k joins the horizontal weight, the alpha and the scaling to 0..1, so linha
                    // accumulates premultiplied colour while its fourth channel accumulates plain
                    // alpha.
                    const float a = p[3] / 255.0f, k = ph.peso * a / 255.0f;
                    linha[x * 4 + 0] += k * p[0];
                    linha[x * 4 + 1] += k * p[1];
                    linha[x * 4 + 2] += k * p[2];
                    linha[x * 4 + 3] += ph.peso * a;
                }
            for (size_t i = 0; i < soma.size(); ++i) soma[i] += pv.peso * linha[i];
        }
        uint8_t* d = nivel.dados() + static_cast<size_t>(y) * nw * 4;
        for (int x = 0; x < nw; ++x) {
            const float a = std::clamp(soma[x * 4 + 3], 0.0f, 1.0f);
            // Dividing by the averaged alpha restores direct colour. An opaque red pixel averaged
            // with a transparent one has red 0.5 and alpha 0.5, which gives red 255 and alpha 128
            // instead of a darkened red.
            for (int c = 0; c < 3; ++c) d[x * 4 + c] = a > 0 ? canal_de_real(soma[x * 4 + c] / a) : 0;
            d[x * 4 + 3] = canal_de_real(a);
        }
    }
    return nivel;
}

}  // namespace

std::vector<Imagem> gerar_mipmaps(const Imagem& imagem) {
    std::vector<Imagem> niveis;
    if (imagem.vazia()) return niveis;
    // Cada nível sai do anterior já em 8 bits, como fazem os geradores de mipmap da GPU.
    niveis.reserve(32);
    const Imagem* anterior = &imagem;
    // Sizes halve rounding down: 5 × 3 gives 2 × 1 and then 1 × 1. An image that is already 1 × 1
    // yields no levels.
    while (anterior->largura() > 1 || anterior->altura() > 1) {
        niveis.push_back(reduzir_metade(*anterior));
        anterior = &niveis.back();
    }
    return niveis;
}

}  // namespace motor
