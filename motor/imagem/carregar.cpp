// Decodificação de PNG e WebP e leitura limitada de arquivos. O cabeçalho é lido primeiro: um lado
// acima do teto é recusado antes de a memória dos pixels existir.
#include "motor/imagem/carregar.hpp"

#include "motor/imagem/svg.hpp"

#include <png.h>
#include <webp/decode.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace motor {

namespace {

// Turns untrusted bytes or a path into an RGBA image through a fixed sequence of checks: input
// size, signature or header, side lengths, and only then allocation and pixel decoding. Each step
// that fails writes its reason through the optional error pointer and returns nullopt, so later
// steps may rely on the earlier ones. The path loader reads the whole file under the byte limit,
// picks a decoder from the content rather than the extension, and puts the path before the
// decoder's reason.
void definir_erro(std::string* erro, std::string texto) {
    if (erro) *erro = std::move(texto);
}

// The 64-bit parameters let libpng's unsigned 32-bit sides arrive without turning negative. The
// limit is inclusive: 4096 x 4096 passes, 4097 x 10 does not.
bool lados_aceitos(int64_t largura, int64_t altura, const char* formato, std::string* erro) {
    if (largura <= 0 || altura <= 0) {
        definir_erro(erro, std::string(formato) + ": dimensões inválidas");
        return false;
    }
    if (largura > LADO_MAXIMO_DECODIFICADO || altura > LADO_MAXIMO_DECODIFICADO) {
        definir_erro(erro, std::string(formato) + ": " + std::to_string(largura) + " x " +
                               std::to_string(altura) + " passa do lado máximo de " +
                               std::to_string(LADO_MAXIMO_DECODIFICADO));
        return false;
    }
    return true;
}

bool entrada_aceita(std::span<const uint8_t> dados, const char* formato, std::string* erro) {
    if (dados.empty()) {
        definir_erro(erro, std::string(formato) + ": entrada vazia");
        return false;
    }
    // Exactly 32 MiB is still accepted.
    if (dados.size() > BYTES_MAXIMOS_ENTRADA) {
        definir_erro(erro, std::string(formato) + ": entrada de " + std::to_string(dados.size()) +
                               " bytes passa do máximo de " + std::to_string(BYTES_MAXIMOS_ENTRADA));
        return false;
    }
    return true;
}

std::span<const uint8_t> como_bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

FormatoArquivo detectar_formato(std::span<const uint8_t> dados) {
    static constexpr uint8_t ASSINATURA_PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (dados.size() >= 8 && std::memcmp(dados.data(), ASSINATURA_PNG, 8) == 0) return FormatoArquivo::PNG;
    // Bytes 4 to 7 hold the RIFF chunk size, which varies, so only the tags on both sides are
    // compared; that needs 12 bytes.
    if (dados.size() >= 12 && std::memcmp(dados.data(), "RIFF", 4) == 0 &&
        std::memcmp(dados.data() + 8, "WEBP", 4) == 0)
        return FormatoArquivo::WEBP;
    size_t i = 0;
    // Skips a UTF-8 BOM. A BOM, two spaces and "<svg" move i from 0 to 3 and then to 5, where the
    // "<" is found. Other markup starting with "<" is also reported as SVG.
    if (dados.size() >= 3 && dados[0] == 0xef && dados[1] == 0xbb && dados[2] == 0xbf) i = 3;
    while (i < dados.size() && (dados[i] == ' ' || dados[i] == '\t' || dados[i] == '\r' || dados[i] == '\n'))
        ++i;
    if (i < dados.size() && dados[i] == '<') return FormatoArquivo::SVG;
    return FormatoArquivo::DESCONHECIDO;
}

std::optional<Imagem> decodificar_png(std::span<const uint8_t> dados, std::string* erro) {
    if (!entrada_aceita(dados, "PNG", erro)) return std::nullopt;
    if (detectar_formato(dados) != FormatoArquivo::PNG) {
        definir_erro(erro, "PNG: assinatura ausente");
        return std::nullopt;
    }
    // libpng needs the structure zeroed and the version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, dados.data(), dados.size())) {
        definir_erro(erro, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // Só o cabeçalho foi lido até aqui.
    if (!lados_aceitos(png.width, png.height, "PNG", erro)) {
        png_image_free(&png);
        return std::nullopt;
    }
    // Asks libpng to convert palette, grey or 16-bit sources to 8-bit RGBA, which fixes the output
    // at four bytes per pixel. It must be set between the header read and the final read.
    png.format = PNG_FORMAT_RGBA;
    Imagem img(static_cast<int>(png.width), static_cast<int>(png.height));
    // The null background is allowed because alpha is kept in the output, and a stride of 0 means
    // rows packed without padding.
    if (!png_image_finish_read(&png, nullptr, img.dados(), 0, nullptr)) {
        definir_erro(erro, std::string("PNG: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    // The final read has already released libpng's internal state, so the success path needs no
    // png_image_free.
    return img;
}

std::optional<Imagem> decodificar_webp(std::span<const uint8_t> dados, std::string* erro) {
    if (!entrada_aceita(dados, "WebP", erro)) return std::nullopt;
    WebPBitstreamFeatures info;
    if (WebPGetFeatures(dados.data(), dados.size(), &info) != VP8_STATUS_OK) {
        definir_erro(erro, "WebP: cabeçalho inválido");
        return std::nullopt;
    }
    if (info.has_animation) {
        definir_erro(erro, "WebP: animação não é aceita");
        return std::nullopt;
    }
    if (!lados_aceitos(info.width, info.height, "WebP", erro)) return std::nullopt;
    Imagem img(info.width, info.height);
    // The last argument is the row stride in bytes, 400 for a width of 100. libwebp returns null
    // if the data is bad or the buffer is too small for that stride.
    if (!WebPDecodeRGBAInto(dados.data(), dados.size(), img.dados(), img.tamanho_bytes(),
                            img.largura() * 4)) {
        definir_erro(erro, "WebP: dados corrompidos");
        return std::nullopt;
    }
    return img;
}

std::optional<Imagem> decodificar_imagem(std::span<const uint8_t> dados, std::string* erro) {
    switch (detectar_formato(dados)) {
        case FormatoArquivo::PNG:
            return decodificar_png(dados, erro);
        case FormatoArquivo::WEBP:
            return decodificar_webp(dados, erro);
        // SVG lands here as well and is refused as unknown; carregar_imagem handles it before
        // calling this method.
        default:
            break;
    }
    definir_erro(erro, "formato de imagem desconhecido");
    return std::nullopt;
}

std::optional<std::string> ler_arquivo_limitado(const std::string& caminho, size_t maximo,
                                                std::string* erro) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path through ec instead of throwing.
    const auto tamanho = std::filesystem::file_size(caminho, ec);
    if (ec) {
        definir_erro(erro, "não abriu: " + caminho);
        return std::nullopt;
    }
    if (tamanho > maximo) {
        definir_erro(erro, caminho + ": " + std::to_string(tamanho) + " bytes passa do máximo de " +
                               std::to_string(maximo));
        return std::nullopt;
    }
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) {
        definir_erro(erro, "não abriu: " + caminho);
        return std::nullopt;
    }
    // The buffer has the measured size, so bytes appended to the file after the measurement are
    // not read and the limit still holds.
    std::string conteudo(static_cast<size_t>(tamanho), '\0');
    arquivo.read(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
    // O arquivo pode ter encolhido entre a medida e a leitura.
    conteudo.resize(static_cast<size_t>(arquivo.gcount()));
    // A short read sets only the eof and fail bits and is accepted with what arrived; bad signals
    // a real I/O error.
    if (arquivo.bad()) {
        definir_erro(erro, "falha ao ler: " + caminho);
        return std::nullopt;
    }
    return conteudo;
}

std::optional<Imagem> carregar_imagem(const std::string& caminho, std::string* erro) {
    // The reader's messages already contain the path, so erro goes in directly; the decoders write
    // to motivo and get the path added below.
    auto conteudo = ler_arquivo_limitado(caminho, BYTES_MAXIMOS_ENTRADA, erro);
    if (!conteudo) return std::nullopt;
    // This is a view into conteudo, which must stay alive and unchanged until decoding ends.
    const auto bytes = como_bytes(*conteudo);
    std::string motivo;
    auto img = detectar_formato(bytes) == FormatoArquivo::SVG
                   ? rasterizar_svg_escala(*conteudo, 1.0f, &motivo)
                   : decodificar_imagem(bytes, &motivo);
    if (!img) definir_erro(erro, caminho + ": " + motivo);
    return img;
}

}  // namespace motor
