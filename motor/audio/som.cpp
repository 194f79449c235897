// Decodificadores de som. O stb_vorbis do Debian já vem compilado em libstb.so: aqui só as
// declarações (STB_VORBIS_HEADER_ONLY), nunca a implementação.
#include "motor/audio/som.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace motor {

namespace {

constexpr uint16_t FORMATO_PCM = 1;
constexpr uint16_t FORMATO_FLOAT = 3;
constexpr uint16_t FORMATO_EXTENSIVEL = 0xFFFE;
// Faixa de frequências aceita dos arquivos (a mesma para WAV e OGG): fora dela o cabeçalho mente.
constexpr uint32_t FREQUENCIA_MINIMA = 1000;
constexpr uint32_t FREQUENCIA_MAXIMA = 384000;
// O Vorbis mais comprimido não passa de algumas dezenas de quadros por byte; um comprimento
// declarado acima disto não é reservado de antemão (o vetor cresce com o que vier de fato).
constexpr size_t QUADROS_POR_BYTE_MAXIMO = 64;

std::shared_ptr<Som> falhar(std::string* erro, const char* motivo) {
    if (erro) *erro = motivo;
    return nullptr;
}

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

float amostra(const uint8_t* p, int bits, bool flutuante) {
    if (flutuante) {
        float f;
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(le16(p)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<int32_t>(le32(p))) / 2147483648.0f;
    }
}

}  // namespace

std::shared_ptr<Som> decodificar_wav(std::span<const uint8_t> bytes, std::string* erro) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return falhar(erro, "não é um arquivo RIFF/WAVE");
    }
    uint16_t formato = 0, canais = 0, bits = 0, bloco = 0;
    uint32_t frequencia = 0;
    const uint8_t* dados = nullptr;
    size_t tamanho_dados = 0;
    bool tem_fmt = false;

    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* cab = bytes.data() + pos;
        const uint32_t tamanho = le32(cab + 4);
        const size_t inicio = pos + 8;
        const size_t disponivel = bytes.size() - inicio;
        if (std::memcmp(cab, "fmt ", 4) == 0) {
            if (tamanho < 16 || tamanho > disponivel) return falhar(erro, "bloco fmt truncado");
            const uint8_t* f = bytes.data() + inicio;
            formato = le16(f);
            canais = le16(f + 2);
            frequencia = le32(f + 4);
            bloco = le16(f + 12);
            bits = le16(f + 14);
            if (formato == FORMATO_EXTENSIVEL) {
                if (tamanho < 40) return falhar(erro, "bloco fmt extensível truncado");
                formato = le16(f + 24);  // os dois primeiros bytes do GUID do subformato
            }
            tem_fmt = true;
        } else if (std::memcmp(cab, "data", 4) == 0) {
            dados = bytes.data() + inicio;
            // Gravadores que não sabem o tamanho final escrevem 0xFFFFFFFF: vale o que houver.
            tamanho_dados = tamanho > disponivel ? disponivel : tamanho;
            if (tem_fmt) break;
        }
        // Blocos têm tamanho par: um byte de enchimento segue os ímpares.
        const size_t avanco = static_cast<size_t>(tamanho) + (tamanho & 1u);
        if (avanco > disponivel) break;
        pos = inicio + avanco;
    }
    if (!tem_fmt) return falhar(erro, "WAV sem bloco fmt");
    if (!dados) return falhar(erro, "WAV sem bloco data");
    const bool flutuante = formato == FORMATO_FLOAT;
    if (formato != FORMATO_PCM && !flutuante) return falhar(erro, "WAV comprimido não suportado");
    if (flutuante ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return falhar(erro, "profundidade de bits não suportada");
    }
    if (canais < 1 || frequencia < FREQUENCIA_MINIMA || frequencia > FREQUENCIA_MAXIMA)
        return falhar(erro, "canais ou frequência inválidos");
    const size_t bytes_amostra = bits / 8u;
    if (bloco != bytes_amostra * canais) return falhar(erro, "alinhamento de bloco inconsistente");

    auto som = std::make_shared<Som>();
    // Mais de dois canais: ficam os dois primeiros (frente esquerda e direita).
    som->canais = canais >= 2 ? 2 : 1;
    som->frequencia = static_cast<int>(frequencia);
    const size_t quadros = tamanho_dados / bloco;
    som->amostras.resize(quadros * static_cast<size_t>(som->canais));
    for (size_t q = 0; q < quadros; ++q) {
        const uint8_t* quadro = dados + q * bloco;
        for (int c = 0; c < som->canais; ++c) {
            som->amostras[q * static_cast<size_t>(som->canais) + static_cast<size_t>(c)] =
                amostra(quadro + static_cast<size_t>(c) * bytes_amostra, bits, flutuante);
        }
    }
    return som;
}

std::shared_ptr<Som> decodificar_ogg(std::span<const uint8_t> bytes, std::string* erro) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return falhar(erro, "não é um arquivo Ogg");
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return falhar(erro, "arquivo grande demais");
    int codigo_erro = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &codigo_erro, nullptr);
    if (!v) return falhar(erro, "Ogg Vorbis inválido");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < FREQUENCIA_MINIMA || info.sample_rate > FREQUENCIA_MAXIMA) {
        stb_vorbis_close(v);
        return falhar(erro, "Ogg Vorbis com canais ou frequência inválidos");
    }
    auto som = std::make_shared<Som>();
    som->canais = info.channels >= 2 ? 2 : 1;
    som->frequencia = static_cast<int>(info.sample_rate);
    // O comprimento vem da última página, escrito por quem fez o arquivo: só vale como dica plausível.
    const unsigned int total = stb_vorbis_stream_length_in_samples(v);
    if (total > 0 && total <= bytes.size() * QUADROS_POR_BYTE_MAXIMO)
        som->amostras.reserve(static_cast<size_t>(total) * static_cast<size_t>(som->canais));

    // Decodifica em pedaços: o comprimento do cabeçalho pode faltar ou mentir em arquivos ruins.
    constexpr int PEDACO = 4096;
    std::vector<float> tmp(static_cast<size_t>(PEDACO) * 2);
    for (;;) {
        const int lidos =
            stb_vorbis_get_samples_float_interleaved(v, som->canais, tmp.data(), PEDACO * som->canais);
        if (lidos <= 0) break;
        som->amostras.insert(som->amostras.end(), tmp.begin(), tmp.begin() + lidos * som->canais);
    }
    stb_vorbis_close(v);
    if (som->amostras.empty()) return falhar(erro, "Ogg Vorbis sem áudio");
    return som;
}

std::shared_ptr<Som> decodificar_som(std::span<const uint8_t> bytes, std::string* erro) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodificar_ogg(bytes, erro);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodificar_wav(bytes, erro);
    return falhar(erro, "formato de som desconhecido");
}

std::shared_ptr<Som> carregar_som(const std::string& caminho, std::string* erro) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) {
        if (erro) *erro = "não abriu " + caminho;
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(arquivo)),
                                     std::istreambuf_iterator<char>());
    return decodificar_som(bytes, erro);
}

}  // namespace motor
