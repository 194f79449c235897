// Registros binários da presença: codificação da posição e leitura dos instantâneos.
#include "src/rede/registros_presenca.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ididu::presenca_protocolo {

namespace {

// Divides by the 0.02 m step and rounds to the nearest whole step: 1.5 m gives 75. The sixteen-bit
// range covers -655.36 m to 655.34 m, so -700 m gives -35000 and is held at -32768.
int16_t em_unidades(double metros) {
    // Infinito segue a regra de dividir e limitar (vira a borda); só NaN, sem lado, fica na origem.
    if (std::isnan(metros)) return 0;
    double u = std::round(metros / UNIDADE);
    // The limit must come before the cast: converting a double outside the int16_t range is
    // undefined behaviour.
    u = std::clamp(u, -32768.0, 32767.0);
    return static_cast<int16_t>(u);
}

// Folds the angle into one turn, then splits the turn into 256 steps. For -π/2, fmod keeps -π/2,
// adding a turn gives 3π/2, and 0.75 × 256 gives 192.
uint8_t byte_de_rumo(double rumo) {
    if (!std::isfinite(rumo)) return 0;
    constexpr double VOLTA = 2.0 * std::numbers::pi;
    double r = std::fmod(rumo, VOLTA);
    if (r < 0) r += VOLTA;
    if (r >= VOLTA) r = 0;  // fmod de um valor negativo minúsculo pode dar exatamente VOLTA
    long passos = std::lround(r / VOLTA * 256.0);
    // An angle just under a full turn rounds to 256, which is the same direction as 0; the modulo
    // makes that wrap explicit.
    return static_cast<uint8_t>(passos % 256);
}

void escrever16(uint8_t* p, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xff);
    p[1] = static_cast<uint8_t>(u >> 8);
}

uint16_t ler_u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

int16_t ler_i16(const uint8_t* p) {
    return static_cast<int16_t>(ler_u16(p));
}

}  // namespace

RegistroPosicao codificar_posicao(int seq, const motor::Vetor3& pos, double rumo, int estado_bits) {
    RegistroPosicao r{};
    r[0] = static_cast<uint8_t>(T_POS);
    // Only the low eight bits travel, so the sequence wraps: 255 is followed by 0 when `seq`
    // reaches 256.
    r[1] = static_cast<uint8_t>(static_cast<unsigned>(seq) & 0xffu);
    escrever16(&r[2], em_unidades(pos.x));
    escrever16(&r[4], em_unidades(pos.y));
    escrever16(&r[6], em_unidades(pos.z));
    r[8] = byte_de_rumo(rumo);
    r[9] = static_cast<uint8_t>(static_cast<unsigned>(estado_bits) & 0xffu);
    return r;
}

std::vector<EntradaInstantaneo> decodificar_instantaneo(const uint8_t* dados, std::size_t tamanho,
                                                        int* tique) {
    // Written before the checks so that each early return leaves 0 in the caller's variable.
    if (tique) *tique = 0;
    std::vector<EntradaInstantaneo> entradas;
    if (dados == nullptr || tamanho < 4 || dados[0] != T_INST) return entradas;
    const std::size_t n = dados[3];
    // The exact match keeps the loop's reads inside the buffer. The count is one byte, so a
    // snapshot holds at most 255 entries, or 2554 bytes.
    if (tamanho != 4 + 10 * n) return entradas;
    if (tique) *tique = ler_u16(dados + 1);
    entradas.reserve(n);
    constexpr double VOLTA = 2.0 * std::numbers::pi;
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t* p = dados + 4 + 10 * i;
        EntradaInstantaneo e;
        e.vaga = ler_u16(p);
        e.pos = motor::Vetor3(static_cast<float>(ler_i16(p + 2) * UNIDADE),
                              static_cast<float>(ler_i16(p + 4) * UNIDADE),
                              static_cast<float>(ler_i16(p + 6) * UNIDADE));
        // The byte reaches 255 at most, so the result stays below a full turn; 192 comes back as
        // 3π/2.
        e.rumo = p[8] / 256.0 * VOLTA;
        e.estado = p[9];
        entradas.push_back(e);
    }
    return entradas;
}

double espera_reconexao(int tentativas, double fator) {
    // Attempts outside the table take its nearest end: -1 uses the first wait, 1, and 9 uses the
    // last, 30. A `fator` of 0.5 turns that 30 into 15.
    const std::size_t i =
        static_cast<std::size_t>(std::clamp(tentativas, 0, static_cast<int>(ESPERAS.size()) - 1));
    return ESPERAS[i] * fator;
}

}  // namespace ididu::presenca_protocolo
