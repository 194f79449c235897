// PNG e WebP: ida e volta exata, arquivos, tetos de lado e de entrada (recusados pelo cabeçalho),
// entradas corrompidas.
#include "motor/imagem/carregar.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <webp/encode.h>

#include <unistd.h>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace motor {
namespace {

namespace fs = std::filesystem;

// The channels wrap modulo 256, so neighbours differ and swapped axes or channels show up: pixel
// (8, 1) gets red 296 - 256 = 40, green 91, blue 9 and alpha 261 - 256 = 5. Alpha is 0 only where
// x + y is a multiple of 256; at the sizes used here that is just (0, 0), which the WebP
// comparison has to allow for.
Imagem imagem_variada(int w, int h) {
    Imagem img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.definir_pixel(x, y,
                              Pixel{uint8_t(x * 37), uint8_t(y * 91), uint8_t(x ^ y), uint8_t((x + y) * 29)});
    return img;
}

// Encodes through libpng directly, to get pixel layouts other than RGBA. px must hold the rows
// packed without padding, since the row stride passed is 0. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::vector<uint8_t> png_cru(int w, int h, png_uint_32 formato, const std::vector<uint8_t>& px) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = w;
    png.height = h;
    png.format = formato;
    png_alloc_size_t n = 0;
    // With a null buffer libpng only stores the size needed in n; the second call writes the bytes
    // and sets n to the length really used, hence the final resize.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &n, 0, px.data(), 0, nullptr));
    std::vector<uint8_t> saida(n);
    EXPECT_TRUE(png_image_write_to_memory(&png, saida.data(), &n, 0, px.data(), 0, nullptr));
    saida.resize(n);
    return saida;
}

std::vector<uint8_t> webp_sem_perdas(const Imagem& img) {
    // Starts null so that a failed encode, which returns 0, gives an empty vector. The bytes are
    // copied before WebPFree, because libwebp owns the buffer.
    uint8_t* saida = nullptr;
    const size_t n =
        WebPEncodeLosslessRGBA(img.dados(), img.largura(), img.altura(), img.largura() * 4, &saida);
    std::vector<uint8_t> v(saida, saida + n);
    WebPFree(saida);
    return v;
}

uint32_t crc_png(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // One bit per turn: 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Assinatura, IHDR com os lados pedidos e um IDAT de lixo: o cabeçalho é válido, mas decodificar
// exigiria memória de largura × altura × 4 bytes e os dados não servem.
std::vector<uint8_t> cabecalho_png(uint32_t w, uint32_t h) {
    std::vector<uint8_t> v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [&v](uint32_t x) {
        // Most significant byte first, as PNG stores integers: 60000 becomes 00 00 EA 60.
        for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
    };
    auto pedaco = [&](const char* tipo, std::vector<uint8_t> dados) {
        be32(static_cast<uint32_t>(dados.size()));
        // Taken after the length is written, because a PNG chunk's CRC covers type and data but
        // not the length. For IHDR that is 4 + 13 = 17 bytes; for the empty IEND, just the 4 of
        // the type.
        const size_t ini = v.size();
        v.insert(v.end(), tipo, tipo + 4);
        v.insert(v.end(), dados.begin(), dados.end());
        be32(crc_png(v.data() + ini, v.size() - ini));
    };
    std::vector<uint8_t> ihdr;
    for (uint32_t x : {w, h})
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(x >> s));
    // 8 bits per channel, colour type 6 (RGBA), then compression, filter and interlace at 0. With
    // the two sides this completes the 13 bytes of an IHDR.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    pedaco("IHDR", ihdr);
    pedaco("IDAT", {0x78, 0x9c, 1, 2, 3, 4, 5, 6});
    pedaco("IEND", {});
    return v;
}

// Holds a path, not an open file: nothing exists on disk until someone writes there, and the
// destructor removes whatever is found. The process id keeps parallel runs apart, but within one
// process equal names share the same file.
class ArquivoTemporario {
  public:
    explicit ArquivoTemporario(const std::string& nome)
        : _caminho(fs::temp_directory_path() / ("ididu_" + std::to_string(getpid()) + "_" + nome)) {}
    ~ArquivoTemporario() {
        // The error_code overload does not throw, which matters in a destructor, and a file that
        // was never created is no problem.
        std::error_code ec;
        fs::remove(_caminho, ec);
    }
    std::string caminho() const { return _caminho.string(); }
    void escrever(const std::vector<uint8_t>& b) const {
        // The stream is a temporary, closed at the end of this statement, so the bytes are flushed
        // before the caller resizes or reads the file.
        std::ofstream(_caminho, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    }

  private:
    fs::path _caminho;
};

TEST(CarregarImagem, PngIdaEVoltaExataComAlfa) {
    // Sides are different on purpose: a swap of width and height would not survive the comparison.
    const Imagem img = imagem_variada(37, 19);
    std::string erro;
    auto png = img.codificar_png(&erro);
    ASSERT_TRUE(png) << erro;
    EXPECT_EQ(detectar_formato(*png), FormatoArquivo::PNG);
    auto lida = decodificar_png(*png, &erro);
    ASSERT_TRUE(lida) << erro;
    EXPECT_EQ(*lida, img);
    EXPECT_FALSE(Imagem().codificar_png());
}

TEST(CarregarImagem, PngCinzaEPaletaViramRgba) {
    const std::vector<uint8_t> cinza = {0, 100, 200, 255};
    auto img = decodificar_png(png_cru(2, 2, PNG_FORMAT_GRAY, cinza));
    ASSERT_TRUE(img);
    // Rows run first: (1, 0) is sample 1 (100) and (0, 1) is sample 2 (200). Grey is repeated in
    // the three colours and the absent alpha becomes 255.
    EXPECT_EQ(img->pixel(1, 0), (Pixel{100, 100, 100, 255}));
    EXPECT_EQ(img->pixel(0, 1), (Pixel{200, 200, 200, 255}));

    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    auto cor = decodificar_png(png_cru(3, 1, PNG_FORMAT_RGB, rgb));
    ASSERT_TRUE(cor);
    EXPECT_EQ(cor->pixel(2, 0), (Pixel{0, 0, 255, 255}));
}

TEST(CarregarImagem, WebpSemPerdasIdaEVolta) {
    const Imagem img = imagem_variada(23, 31);
    const auto webp = webp_sem_perdas(img);
    ASSERT_FALSE(webp.empty());
    EXPECT_EQ(detectar_formato(webp), FormatoArquivo::WEBP);
    std::string erro;
    auto lida = decodificar_imagem(webp, &erro);
    ASSERT_TRUE(lida) << erro;
    // O codificador sem perdas pode mudar a cor de pixels totalmente transparentes; o resto é exato.
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x) {
            const Pixel a = img.pixel(x, y), b = lida->pixel(x, y);
            // Alpha must match even where the colour may differ, so it is checked before deciding
            // whether to compare the whole pixel.
            ASSERT_EQ(a.a, b.a);
            if (a.a != 0) {
                ASSERT_EQ(a, b) << x << "," << y;
            }
        }
}

TEST(CarregarImagem, LadoAcimaDoTetoRecusadoPeloCabecalho) {
    struct Caso {
        const char* nome;
        std::vector<uint8_t> dados;
    };
    // One pixel past the limit on one side and 1 on the other: each side is tested alone, with
    // tiny images.
    const Imagem larga(LADO_MAXIMO_DECODIFICADO + 1, 1), alta(1, LADO_MAXIMO_DECODIFICADO + 1);
    const std::vector<Caso> casos = {
        {"PNG largo", *larga.codificar_png()},
        {"PNG alto", *alta.codificar_png()},
        // 60000² × 4 bytes = 13 GiB: só uma recusa pelo cabeçalho volta com este motivo.
        {"PNG só cabeçalho", cabecalho_png(60000, 60000)},
        {"WebP largo", webp_sem_perdas(larga)},
    };
    for (const Caso& c : casos) {
        std::string erro;
        EXPECT_FALSE(decodificar_imagem(c.dados, &erro)) << c.nome;
        // The reason is checked too, since the junk IDAT would also fail to decode, only later and
        // with another cause. The number is literal here, while the images follow the constant.
        EXPECT_NE(erro.find("lado máximo de 4096"), std::string::npos) << c.nome << ": " << erro;
    }
    // No limite ainda passa.
    const Imagem limite(LADO_MAXIMO_DECODIFICADO, 1, Pixel{1, 2, 3, 4});
    auto lida = decodificar_png(*limite.codificar_png());
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->largura(), LADO_MAXIMO_DECODIFICADO);
}

TEST(CarregarImagem, EntradaAcimaDoTetoRecusadaSemLer) {
    std::vector<uint8_t> grande(BYTES_MAXIMOS_ENTRADA + 1, 0);
    const auto png = cabecalho_png(4, 4);
    // A 4 × 4 header at the front rules out a bad signature or an oversized side as the reason for
    // refusal; only the total length is over.
    std::copy(png.begin(), png.end(), grande.begin());
    std::string erro;
    EXPECT_FALSE(decodificar_png(grande, &erro));
    EXPECT_NE(erro.find("passa do máximo"), std::string::npos) << erro;

    // Arquivo esparso maior que o teto: recusado pelo tamanho, antes de ler.
    ArquivoTemporario arq("grande.png");
    arq.escrever(png);
    // Grows the file without writing the extra bytes; it must already exist, hence the write
    // before.
    fs::resize_file(arq.caminho(), BYTES_MAXIMOS_ENTRADA + 1);
    // Without this, the message left by the previous case would satisfy the check below.
    erro.clear();
    EXPECT_FALSE(carregar_imagem(arq.caminho(), &erro));
    EXPECT_NE(erro.find("passa do máximo"), std::string::npos) << erro;
}

TEST(CarregarImagem, EntradasCorrompidasOuEstranhas) {
    const auto png = *imagem_variada(16, 16).codificar_png();
    const std::vector<uint8_t> cortado(png.begin(), png.begin() + png.size() / 2);
    std::vector<uint8_t> webp = webp_sem_perdas(imagem_variada(16, 16));
    webp.resize(webp.size() / 2);
    const std::vector<uint8_t> lixo = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The list needs one single pointer type; webp is not const, so its address is cast to match
    // the others.
    for (const std::vector<uint8_t>* dados :
         {&cortado, static_cast<const std::vector<uint8_t>*>(&webp), &lixo}) {
        std::string erro;
        EXPECT_FALSE(decodificar_imagem(*dados, &erro));
        EXPECT_FALSE(erro.empty());
    }
    std::string erro;
    EXPECT_FALSE(decodificar_png(std::span<const uint8_t>(), &erro));
    // Each decoder gets a valid file of the other format and must refuse it instead of switching
    // decoder.
    EXPECT_FALSE(decodificar_png(webp_sem_perdas(imagem_variada(2, 2)), &erro));
    EXPECT_FALSE(decodificar_webp(png, &erro));
}

TEST(CarregarImagem, DetectarFormato) {
    // A UTF-8 byte order mark, spaces and a line break come before the tag: detection has to skip
    // them.
    const std::string svg = "\xEF\xBB\xBF  \n<svg xmlns='http://www.w3.org/2000/svg'/>";
    EXPECT_EQ(detectar_formato({reinterpret_cast<const uint8_t*>(svg.data()), svg.size()}),
              FormatoArquivo::SVG);
    const std::string riff_avi = "RIFF\x10\0\0\0AVI LIST";
    EXPECT_EQ(detectar_formato({reinterpret_cast<const uint8_t*>(riff_avi.data()), riff_avi.size()}),
              FormatoArquivo::DESCONHECIDO);
    EXPECT_EQ(detectar_formato({}), FormatoArquivo::DESCONHECIDO);
}

TEST(CarregarImagem, ArquivosPngEWebp) {
    const Imagem img = imagem_variada(9, 7);
    ArquivoTemporario png("ida.png"), webp("ida.webp");
    std::string erro;
    ASSERT_TRUE(img.salvar_png(png.caminho(), &erro)) << erro;
    auto lida = carregar_imagem(png.caminho(), &erro);
    ASSERT_TRUE(lida) << erro;
    EXPECT_EQ(*lida, img);

    // Opaque and of a single colour, so the lossless encoder keeps it exact; (4, 2) is the last
    // pixel of the 5 × 3.
    webp.escrever(webp_sem_perdas(Imagem(5, 3, Pixel{9, 8, 7, 255})));
    lida = carregar_imagem(webp.caminho(), &erro);
    ASSERT_TRUE(lida) << erro;
    EXPECT_EQ(lida->pixel(4, 2), (Pixel{9, 8, 7, 255}));

    EXPECT_FALSE(carregar_imagem("/nao/existe.png", &erro));
    EXPECT_NE(erro.find("/nao/existe.png"), std::string::npos);
    EXPECT_FALSE(img.salvar_png("/nao/existe/saida.png", &erro));
}

}  // namespace
}  // namespace motor
