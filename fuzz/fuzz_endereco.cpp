// Fuzzing da leitura de endereços: nada aceito pode ter credenciais, controle ou espaço na
// autoridade, e o host aceito nunca é vazio.
#include "src/api/endereco.hpp"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    std::string_view texto(reinterpret_cast<const char*>(dados), tamanho);
    auto e = ididu::analisar_endereco(texto);
    if (!e) return 0;
    if (e->host.empty()) std::abort();
    for (unsigned char c : e->host) {
        if (c <= 0x20 || c == 0x7f || c == '@' || c == '\\' || c == '/') std::abort();
    }
    if (!e->porta.empty() && (ididu::porta_efetiva(*e) < 1 || ididu::porta_efetiva(*e) > 65535)) std::abort();
    return 0;
}
