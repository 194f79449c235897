// Hashes estáveis: FNV-1a de 32 bits sobre os bytes UTF-8 (igual em toda plataforma, serve para
// sementes e chaves) e SHA-256 (FIPS 180-4) escrito aqui. Depende só da biblioteca padrão.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace motor {

// FNV-1a 32: h = 2166136261; para cada byte: h ^= byte; h *= 16777619 (mod 2^32).
uint32_t hash_texto(std::string_view texto);

// SHA-256 incremental.
class Sha256 {
  public:
    Sha256();
    void atualizar(const void* dados, size_t tamanho);
    void atualizar(std::string_view texto) { atualizar(texto.data(), texto.size()); }
    // Fecha o cálculo; depois disso o objeto precisa de reiniciar() para ser usado de novo.
    std::array<uint8_t, 32> finalizar();
    void reiniciar();

  private:
    void _bloco(const uint8_t* b);
    std::array<uint32_t, 8> _h;
    std::array<uint8_t, 64> _buf;
    size_t _no_buf = 0;
    uint64_t _total = 0;
};

std::array<uint8_t, 32> sha256(std::string_view dados);
// Resumo em hexadecimal minúsculo (64 caracteres).
std::string sha256_hex(std::string_view dados);

}  // namespace motor
