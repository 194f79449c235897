// Auxiliar dos testes das cenas: grava um .glb mínimo (cabeçalho, bloco JSON e bloco binário, ambos
// alinhados a 4 bytes) para testar o carregamento de modelos sem conteúdo de verdade.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ididu::teste {

inline void gravar_glb(const std::filesystem::path& caminho, const nlohmann::json& j,
                       std::vector<uint8_t> bin) {
    std::string texto = j.dump();
    while (texto.size() % 4) texto += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> glb;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) glb.push_back(uint8_t(v >> (8 * i)));
    };
    u32(0x46546C67);  // "glTF"
    u32(2);
    u32(uint32_t(12 + 8 + texto.size() + 8 + bin.size()));
    u32(uint32_t(texto.size()));
    u32(0x4E4F534A);  // "JSON"
    glb.insert(glb.end(), texto.begin(), texto.end());
    u32(uint32_t(bin.size()));
    u32(0x004E4942);  // "BIN"
    glb.insert(glb.end(), bin.begin(), bin.end());
    std::filesystem::create_directories(caminho.parent_path());
    std::ofstream f(caminho, std::ios::binary);
    f.write(reinterpret_cast<const char*>(glb.data()), std::streamsize(glb.size()));
}

}  // namespace ididu::teste
