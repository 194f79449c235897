// Fuzzing dos registros binários da presença: instantâneos vindos do servidor e a codificação
// da posição a partir de números quaisquer (inclusive NaN e infinitos).
#include "src/rede/registros_presenca.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace ididu::presenca_protocolo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    int tique = -1;
    auto entradas = decodificar_instantaneo(dados, tamanho, &tique);
    if (!entradas.empty()) {
        if (tamanho != 4 + 10 * entradas.size() || dados[0] != T_INST) std::abort();
        for (const auto& e : entradas) {
            if (e.vaga < 0 || e.vaga > 65535 || e.estado < 0 || e.estado > 255) std::abort();
            if (!(e.rumo >= 0.0 && e.rumo < 2 * 3.14159265358979323846)) std::abort();
            if (std::fabs(e.pos.x) > 655.37f || std::fabs(e.pos.y) > 655.37f || std::fabs(e.pos.z) > 655.37f)
                std::abort();
        }
    }
    if (tamanho >= 3 * sizeof(float) + sizeof(double) + 2) {
        float xyz[3];
        double rumo;
        std::memcpy(xyz, dados, sizeof xyz);
        std::memcpy(&rumo, dados + sizeof xyz, sizeof rumo);
        const uint8_t* fim = dados + sizeof xyz + sizeof rumo;
        RegistroPosicao r = codificar_posicao(fim[0], motor::Vetor3(xyz[0], xyz[1], xyz[2]), rumo, fim[1]);
        if (r[0] != T_POS || r[1] != fim[0] || r[9] != fim[1]) std::abort();
        // Cada coordenada pela regra do codec: dividir, arredondar, limitar; infinito vai à borda e
        // só NaN fica na origem.
        for (int i = 0; i < 3; ++i) {
            const auto u = static_cast<int16_t>(r[2 + 2 * i] | (r[3 + 2 * i] << 8));
            const double x = xyz[i];
            int esperado = 0;
            if (!std::isnan(x))
                esperado = static_cast<int>(std::clamp(std::round(x / UNIDADE), -32768.0, 32767.0));
            if (u != esperado) std::abort();
        }
    }
    return 0;
}
