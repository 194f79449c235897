// Fuzzing do leitor do arquivo de configurações: um texto aceito, gravado e lido de novo, tem de
// dar o mesmo texto (nada se perde nem muda numa ida e volta).
#include "motor/dados/arquivo_config.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    auto c = motor::analisar_config(texto);
    if (!c) return 0;
    // Texto com NUL não é arquivo de configurações: nada depois dele pode ter sido lido.
    if (texto.find('\0') != std::string_view::npos) std::abort();
    const std::string gravado = c->para_texto();
    auto de_novo = motor::analisar_config(gravado);
    if (!de_novo || de_novo->para_texto() != gravado) std::abort();
    return 0;
}
