// Som decodificado na memória (amostras float intercaladas, 1 ou 2 canais) e os decodificadores:
// WAV (leitor RIFF próprio: PCM 8/16/24/32 bits e float 32) e OGG Vorbis (stb_vorbis do libstb).
// Puro: não toca em dispositivo nenhum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace motor {

struct Som {
    int canais = 1;               // 1 ou 2
    int frequencia = 48000;       // quadros por segundo
    std::vector<float> amostras;  // quadros * canais, intercaladas, em [-1, 1]

    size_t quadros() const { return canais > 0 ? amostras.size() / static_cast<size_t>(canais) : 0; }
    double duracao() const { return frequencia > 0 ? static_cast<double>(quadros()) / frequencia : 0.0; }
};

// nullptr (e o motivo em *erro) quando os bytes não são um arquivo válido do formato.
std::shared_ptr<Som> decodificar_wav(std::span<const uint8_t> bytes, std::string* erro = nullptr);
std::shared_ptr<Som> decodificar_ogg(std::span<const uint8_t> bytes, std::string* erro = nullptr);
// Escolhe o decodificador pelo conteúdo ("RIFF"/"OggS"), não pela extensão.
std::shared_ptr<Som> decodificar_som(std::span<const uint8_t> bytes, std::string* erro = nullptr);
std::shared_ptr<Som> carregar_som(const std::string& caminho, std::string* erro = nullptr);

}  // namespace motor
