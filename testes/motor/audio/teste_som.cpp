// Decodificadores: WAV em várias profundidades (montado aqui, byte a byte), blocos estranhos,
// arquivos quebrados, e um OGG Vorbis de verdade em testes/dados/audio.
#include "motor/audio/som.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace motor {
namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x4000 becomes 00 40. Bits above the
// 16th are dropped.
void por16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void por32(std::vector<uint8_t>& v, uint32_t x) {
    por16(v, x & 0xFFFF);
    por16(v, x >> 16);
}
// Copies exactly four bytes without the terminator, so t must hold at least four characters; that
// is why "fmt " carries a trailing space.
void por_texto(std::vector<uint8_t>& v, const char* t) {
    v.insert(v.end(), t, t + 4);
}

// Describes a file for montar; dados holds the raw sample bytes, already in file order. The
// defaults give 16-bit mono PCM at 8 kHz.
struct Wav {
    // Format codes used here: 1 is integer PCM, 2 is ADPCM and 3 is floating point.
    uint16_t formato = 1;
    uint16_t canais = 1;
    uint32_t frequencia = 8000;
    uint16_t bits = 16;
    std::vector<uint8_t> dados;
    bool bloco_extra_antes = false;  // um bloco desconhecido, de tamanho ímpar, antes de fmt
    bool extensivel = false;
};

// The body is built first because the RIFF header needs its size. The data block stays last, and
// the tests that cut or patch it by counting back from the end depend on that.
std::vector<uint8_t> montar(const Wav& w) {
    std::vector<uint8_t> corpo;
    por_texto(corpo, "WAVE");
    if (w.bloco_extra_antes) {
        por_texto(corpo, "LIST");
        // The declared size leaves out the padding byte. A reader that does not round 3 up to 4
        // would look for the next block one byte too early and miss "fmt ".
        por32(corpo, 3);
        corpo.insert(corpo.end(), {'a', 'b', 'c', 0});  // 3 bytes + enchimento
    }
    por_texto(corpo, "fmt ");
    // The extensible form adds 24 bytes to the basic 16: a 2-byte size field and the 22 bytes it
    // announces.
    por32(corpo, w.extensivel ? 40 : 16);
    // 0xFFFE says that the real format code is in the subformat further on.
    por16(corpo, w.extensivel ? 0xFFFE : w.formato);
    por16(corpo, w.canais);
    por32(corpo, w.frequencia);
    // Bytes per frame: 16-bit stereo gives 2 × 16 / 8 = 4, and at 8000 Hz the byte rate is 32000.
    const uint16_t bloco = static_cast<uint16_t>(w.canais * w.bits / 8);
    por32(corpo, w.frequencia * bloco);
    por16(corpo, bloco);
    por16(corpo, w.bits);
    if (w.extensivel) {
        por16(corpo, 22);
        por16(corpo, w.bits);
        por32(corpo, 3);
        por16(corpo, w.formato);  // GUID do subformato: começa pelo código do formato
        corpo.insert(corpo.end(), 14, 0);
    }
    por_texto(corpo, "data");
    por32(corpo, static_cast<uint32_t>(w.dados.size()));
    corpo.insert(corpo.end(), w.dados.begin(), w.dados.end());
    std::vector<uint8_t> arquivo;
    por_texto(arquivo, "RIFF");
    // The RIFF size counts from "WAVE" onwards, without the 8 bytes of "RIFF" and the size itself.
    por32(arquivo, static_cast<uint32_t>(corpo.size()));
    arquivo.insert(arquivo.end(), corpo.begin(), corpo.end());
    return arquivo;
}

TEST(DecodificarWav, ProfundidadesDiferentesDaoOMesmoValor) {
    struct Caso {
        const char* nome;
        uint16_t formato, bits;
        std::vector<uint8_t> meio_positivo;  // uma amostra de +0,5
    };
    float meio = 0.5f;
    std::vector<uint8_t> f32(4);
    // Copies the float in the machine's own byte order, which matches the file on little-endian
    // platforms.
    std::memcpy(f32.data(), &meio, 4);
    // The bytes all encode half of full scale. 8-bit samples are unsigned around 128, so (192 -
    // 128) / 128 = 0.5; the others are signed, as in 0x4000 / 32768 = 0.5.
    const std::vector<Caso> casos = {
        {"8 bits", 1, 8, {192}},
        {"16 bits", 1, 16, {0x00, 0x40}},
        {"24 bits", 1, 24, {0x00, 0x00, 0x40}},
        {"32 bits", 1, 32, {0x00, 0x00, 0x00, 0x40}},
        {"float", 3, 32, f32},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each depth goes through both header forms, which must decode alike.
        for (bool extensivel : {false, true}) {
            Wav w;
            w.formato = c.formato;
            w.bits = c.bits;
            w.extensivel = extensivel;
            w.dados = c.meio_positivo;
            std::string erro;
            auto som = decodificar_wav(montar(w), &erro);
            ASSERT_TRUE(som) << erro;
            EXPECT_EQ(som->canais, 1);
            EXPECT_EQ(som->frequencia, 8000);
            ASSERT_EQ(som->quadros(), 1u);
            EXPECT_NEAR(som->amostras[0], 0.5f, 1e-6f);
        }
    }
}

TEST(DecodificarWav, EstereoNegativoEBlocoDesconhecidoImpar) {
    Wav w;
    w.canais = 2;
    w.bloco_extra_antes = true;
    // quadro 0: (-1, +0,25); quadro 1: (0, -0,5)
    w.dados = {0x00, 0x80, 0x00, 0x20, 0x00, 0x00, 0x00, 0xC0};
    auto som = decodificar_wav(montar(w));
    ASSERT_TRUE(som);
    EXPECT_EQ(som->canais, 2);
    ASSERT_EQ(som->quadros(), 2u);
    // Samples are interleaved, left then right: 0x8000 is -32768 / 32768 = -1, 0x2000 is 0.25 and
    // 0xC000 is -0.5.
    EXPECT_FLOAT_EQ(som->amostras[0], -1.0f);
    EXPECT_FLOAT_EQ(som->amostras[1], 0.25f);
    EXPECT_FLOAT_EQ(som->amostras[2], 0.0f);
    EXPECT_FLOAT_EQ(som->amostras[3], -0.5f);
    // Duration counts frames, not samples: the four values make two stereo frames.
    EXPECT_NEAR(som->duracao(), 2.0 / 8000.0, 1e-12);
}

TEST(DecodificarWav, ArquivosQuebradosFalhamComMotivo) {
    Wav base;
    base.dados = {0, 0, 0, 0};
    auto sem_data = montar(base);
    // The 12 bytes are the 8 of the block header plus the 4 of base.dados, so changing base.dados
    // means changing this number.
    sem_data.erase(sem_data.end() - 12, sem_data.end());  // corta o bloco data inteiro
    Wav adpcm = base;
    adpcm.formato = 2;
    Wav bits12 = base;
    bits12.bits = 12;
    auto fmt_truncado = montar(base);
    // 24 bytes keep the 12 of the RIFF header, the 8 of the fmt block header and just 4 of the 16
    // that block promises.
    fmt_truncado.resize(24);
    auto sem_riff = montar(base);
    sem_riff[0] = 'X';

    const std::vector<std::pair<const char*, std::vector<uint8_t>>> casos = {
        {"vazio", {}},
        {"sem RIFF", sem_riff},
        {"sem data", sem_data},
        {"comprimido", montar(adpcm)},
        {"12 bits", montar(bits12)},
        {"fmt truncado", fmt_truncado},
    };
    for (const auto& [nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        std::string erro;
        EXPECT_EQ(decodificar_wav(bytes, &erro), nullptr);
        EXPECT_FALSE(erro.empty());
    }
}

TEST(DecodificarWav, DataMaiorQueOArquivoUsaOQueHa) {
    Wav w;
    w.dados = {0x00, 0x40, 0x00, 0x40, 0x00};  // 2 quadros e meio
    // The data takes the last 5 bytes, so the 4-byte size field before it sits at size - 9 to size
    // - 6.
    auto bytes = montar(w);
    // tamanho do bloco data declarado como desconhecido
    bytes[bytes.size() - 9] = bytes[bytes.size() - 8] = bytes[bytes.size() - 7] = bytes[bytes.size() - 6] =
        0xFF;
    auto som = decodificar_wav(bytes);
    ASSERT_TRUE(som);
    // At 2 bytes per frame, 5 bytes hold two whole frames and the odd byte is dropped.
    EXPECT_EQ(som->quadros(), 2u);
}

std::string fixture(const char* nome) {
    // Without the variable the path is relative to the current directory, so the tests must then
    // run from the project root. The null check is needed because a std::string cannot be built
    // from a null pointer.
    const char* raiz = std::getenv("IDIDU_RAIZ");
    return std::string(raiz ? raiz : ".") + "/testes/dados/audio/" + nome;
}

TEST(DecodificarOgg, ArquivoRealTemCanaisFrequenciaEDuracao) {
    std::string erro;
    auto som = carregar_som(fixture("tom_esquerda.ogg"), &erro);
    ASSERT_TRUE(som) << erro;
    EXPECT_EQ(som->canais, 2);
    EXPECT_EQ(som->frequencia, 44100);
    EXPECT_NEAR(som->duracao(), 0.25, 0.01);
    // Tom de 441 Hz, amplitude ~0,49 à esquerda; direita em silêncio.
    double energia_esq = 0, energia_dir = 0;
    for (size_t q = 0; q < som->quadros(); ++q) {
        energia_esq += som->amostras[q * 2] * som->amostras[q * 2];
        energia_dir += som->amostras[q * 2 + 1] * som->amostras[q * 2 + 1];
    }
    // The RMS of a sine is its amplitude over √2, here about 0.345.
    const double rms_esq = std::sqrt(energia_esq / som->quadros());
    EXPECT_NEAR(rms_esq, 0.488 / std::sqrt(2.0), 0.03);
    // Vorbis is lossy, so the silent channel is checked against a small limit instead of exact
    // zero.
    EXPECT_LT(std::sqrt(energia_dir / som->quadros()), 0.01);
}

TEST(DecodificarOgg, BytesRuinsFalhamSemQuebrar) {
    // The signature is right, but 12 bytes cannot hold the 27-byte page header.
    std::vector<uint8_t> lixo = {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8};
    std::string erro;
    EXPECT_EQ(decodificar_ogg(lixo, &erro), nullptr);
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(decodificar_som(std::vector<uint8_t>{'a', 'b', 'c', 'd'}, &erro), nullptr);
    EXPECT_EQ(carregar_som(fixture("nao_existe.ogg"), &erro), nullptr);
}

// Bytes do arquivo de teste com um campo trocado e o CRC da página refeito (o stb confere o CRC
// ao procurar a última página).
std::vector<uint8_t> ogg_alterado(size_t deslocamento, const std::vector<uint8_t>& novo) {
    std::ifstream f(fixture("tom_esquerda.ogg"), std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_GT(d.size(), deslocamento + novo.size());
    // Overwrites without changing the length, so page limits and segment tables stay valid and
    // just one checksum has to be redone.
    std::copy(novo.begin(), novo.end(), d.begin() + static_cast<std::ptrdiff_t>(deslocamento));
    // Acha a página que contém o deslocamento e recalcula o CRC dela (polinômio 0x04C11DB7, sem reflexão).
    size_t pagina = 0;
    for (size_t p = 0; p + 27 <= d.size();) {
        // A page is 27 header bytes, a table with as many entries as byte 26 says, and the sum of
        // those entries: one entry of 30 gives 27 + 1 + 30 = 58 bytes.
        size_t tamanho = 27u + d[p + 26];
        for (size_t k = 0; k < d[p + 26]; ++k) tamanho += d[p + 27 + k];
        // Pages follow one another without gaps, so the first one ending after the offset contains
        // it.
        if (deslocamento < p + tamanho) {
            pagina = p;
            break;
        }
        p += tamanho;
    }
    size_t tamanho = 27u + d[pagina + 26];
    for (size_t k = 0; k < d[pagina + 26]; ++k) tamanho += d[pagina + 27 + k];
    // The checksum is defined with its own field, bytes 22 to 25, set to zero, so the old value
    // must be cleared before the calculation.
    std::fill(d.begin() + static_cast<std::ptrdiff_t>(pagina + 22),
              d.begin() + static_cast<std::ptrdiff_t>(pagina + 26), 0);
    uint32_t crc = 0;
    for (size_t k = pagina; k < pagina + tamanho; ++k) {
        crc ^= static_cast<uint32_t>(d[k]) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int b = 0; b < 4; ++b)
        d[pagina + 22 + static_cast<size_t>(b)] = static_cast<uint8_t>(crc >> (8 * b));
    return d;
}

// Frequência do cabeçalho de identificação (página 0, bytes 40..43): fora da faixa que o misturador
// sabe reamostrar, o arquivo é recusado. 2^31 viraria uma frequência negativa no Som.
TEST(DecodificarOgg, FrequenciaForaDaFaixaERecusada) {
    // Read as signed 32-bit numbers the first two are negative, -2147483648 and -1; the third
    // stays positive but is too high.
    for (uint32_t freq : {0x80000000u, 0xFFFFFFFFu, 5000000u}) {
        SCOPED_TRACE(freq);
        // Offset 40 is the 28 bytes of page header and table plus 12 in the packet: 1 of type, 6
        // of "vorbis", 4 of version and 1 of channels.
        const auto bytes =
            ogg_alterado(40, {static_cast<uint8_t>(freq), static_cast<uint8_t>(freq >> 8),
                              static_cast<uint8_t>(freq >> 16), static_cast<uint8_t>(freq >> 24)});
        std::string erro;
        EXPECT_EQ(decodificar_ogg(bytes, &erro), nullptr);
        EXPECT_FALSE(erro.empty());
    }
}

// A posição final da última página (granule, bytes 6..13) é só uma declaração do arquivo: um valor
// enorme não pode virar uma reserva de dezenas de GB; o som decodificado é o de verdade.
TEST(DecodificarOgg, ComprimentoMentidoNaUltimaPaginaNaoViraReserva) {
    std::ifstream f(fixture("tom_esquerda.ogg"), std::ios::binary);
    std::vector<uint8_t> original((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t ultima = 0;
    for (size_t p = 0; p + 27 <= original.size();) {
        ultima = p;
        size_t tamanho = 27u + original[p + 26];
        for (size_t k = 0; k < original[p + 26]; ++k) tamanho += original[p + 27 + k];
        p += tamanho;
    }
    // The last page must not be the first, which carries the identification header.
    ASSERT_GT(ultima, 0u);
    // In little-endian order the 0x10 in the fifth byte means 2^36, about 68.7 billion frames.
    const auto bytes = ogg_alterado(ultima + 6, {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00});
    std::string erro;
    auto som = decodificar_ogg(bytes, &erro);
    ASSERT_TRUE(som) << erro;
    EXPECT_NEAR(som->duracao(), 0.25, 0.01);
    // Leaves room for a vector's normal growth while still catching a reservation based on the
    // declared length.
    EXPECT_LT(som->amostras.capacity(), 4 * som->amostras.size());
}

}  // namespace
}  // namespace motor
