// Registros binários da presença e espera de reconexão.
#include "src/rede/registros_presenca.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace ididu::presenca_protocolo {
namespace {

int16_t i16(const RegistroPosicao& r, int pos) {
    // pos is the offset of the low byte. The cast brings back the sign: 0xE7 and 0xFF form 0xFFE7,
    // which is -25.
    return static_cast<int16_t>(r[static_cast<size_t>(pos)] | (r[static_cast<size_t>(pos) + 1] << 8));
}

TEST(RegistroPosicao, CamposLittleEndianEmPassosDeDoisCentimetros) {
    RegistroPosicao r = codificar_posicao(7, motor::Vetor3(1.0f, -0.5f, 10.01f), 0.0, CORRENDO | NA_AGUA);
    EXPECT_EQ(r[0], T_POS);
    EXPECT_EQ(r[1], 7);
    // Metres divided by 0.02: 1.0 gives 50 and -0.5 gives -25. x, y and z start at bytes 2, 4 and
    // 6, followed by heading and state.
    EXPECT_EQ(i16(r, 2), 50);
    EXPECT_EQ(i16(r, 4), -25);
    EXPECT_EQ(i16(r, 6), 501);  // 10,01 / 0,02 = 500,5 -> arredonda para longe do zero
    EXPECT_EQ(r[8], 0);
    EXPECT_EQ(r[9], CORRENDO | NA_AGUA);
    // Sequência e bits tomados módulo 256.
    RegistroPosicao m = codificar_posicao(256 + 3, motor::Vetor3(0.0f), 0.0, 0x1ff);
    // 259 leaves 3, and 0x1ff loses its ninth bit.
    EXPECT_EQ(m[1], 3);
    EXPECT_EQ(m[9], 0xff);
}

TEST(RegistroPosicao, CoordenadasPresasNaBorda) {
    RegistroPosicao r = codificar_posicao(1, motor::Vetor3(700.0f, -700.0f, NAN), 0.0, 0);
    // 700 / 0.02 is 35000, beyond 16 bits. Without the limit it would wrap to -30536 and put the
    // player on the opposite side.
    EXPECT_EQ(i16(r, 2), 32767);
    EXPECT_EQ(i16(r, 4), -32768);
    // NaN has no nearest edge, so it becomes 0, whatever its sign.
    EXPECT_EQ(i16(r, 6), 0);
    EXPECT_NEAR(i16(r, 2) * UNIDADE, 655.34, 1e-9);
    // Infinito está além de qualquer borda: vai para ela, não para a origem.
    const float inf = std::numeric_limits<float>::infinity();
    RegistroPosicao i = codificar_posicao(1, motor::Vetor3(inf, -inf, -NAN), 0.0, 0);
    EXPECT_EQ(i16(i, 2), 32767);
    EXPECT_EQ(i16(i, 4), -32768);
    EXPECT_EQ(i16(i, 6), 0);
}

TEST(RegistroPosicao, RumoEmDuzentosECinquentaESeisAvosDeVolta) {
    constexpr double PI = std::numbers::pi;
    struct Caso {
        double rumo;
        // The turn is scaled to 256, rounded and reduced modulo 256: -PI / 2 gives -64, hence 192,
        // and 5 PI gives 640, hence 128. A tiny negative heading must give 0 and not 255.
        // Infinity, which has no direction, also gives 0.
        int byte;
    } casos[] = {
        {0.0, 0},           {PI, 128},     {PI / 2, 64}, {-PI / 2, 192},
        {2 * PI - 1e-9, 0},  // chega a 256 no arredondamento e volta a 0
        {2 * PI, 0},        {5 * PI, 128}, {-1e-12, 0},  {INFINITY, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(codificar_posicao(0, motor::Vetor3(0.0f), c.rumo, 0)[8], c.byte) << c.rumo;
    }
}

// The default tick has two different bytes, so swapping them would show.
std::vector<uint8_t> instantaneo(int n, int tique = 0x1234) {
    std::vector<uint8_t> b = {static_cast<uint8_t>(T_INST), static_cast<uint8_t>(tique & 0xff),
                              static_cast<uint8_t>(tique >> 8), static_cast<uint8_t>(n)};
    for (int i = 0; i < n; ++i) {
        // Starts above 255 so that the high byte of the slot matters as well.
        const int vaga = 300 + i;
        // Negative values check that the decoder restores the sign: entry 1 has -200, which is
        // -4.0 m.
        const int16_t x = static_cast<int16_t>(-100 * (i + 1));
        const uint8_t e[10] = {static_cast<uint8_t>(vaga & 0xff),
                               static_cast<uint8_t>(vaga >> 8),
                               static_cast<uint8_t>(x & 0xff),
                               static_cast<uint8_t>((x >> 8) & 0xff),
                               50,
                               0,
                               0xff,
                               0x7f,
                               64,
                               static_cast<uint8_t>(NO_AR)};
        b.insert(b.end(), e, e + 10);
    }
    return b;
}

TEST(Instantaneo, TamanhoExatoDecodificaTodasAsEntradas) {
    std::vector<uint8_t> b = instantaneo(3);
    // 4 header bytes plus 3 entries of 10.
    ASSERT_EQ(b.size(), 34u);
    // -1 cannot come from two unsigned bytes, so the later comparison proves that the tick was
    // written.
    int tique = -1;
    auto e = decodificar_instantaneo(b.data(), b.size(), &tique);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(tique, 0x1234);
    EXPECT_EQ(e[0].vaga, 300);
    EXPECT_EQ(e[2].vaga, 302);
    EXPECT_NEAR(e[1].pos.x, -4.0, 1e-5);
    EXPECT_NEAR(e[1].pos.y, 1.0, 1e-5);
    // 0xff and 0x7f form 32767, the largest coordinate.
    EXPECT_NEAR(e[1].pos.z, 32767 * 0.02, 1e-3);
    // 64 of 256 is a quarter turn.
    EXPECT_NEAR(e[0].rumo, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(e[0].estado, NO_AR);
}

TEST(Instantaneo, QualquerTamanhoOuTipoErradoDaNada) {
    std::vector<uint8_t> b = instantaneo(3);
    // 33 and 35 bytes against the 34 that the count demands: the decoder returns nothing rather
    // than the entries that would fit.
    std::vector<uint8_t> menos(b.begin(), b.end() - 1);
    std::vector<uint8_t> mais = b;
    mais.push_back(0);
    EXPECT_TRUE(decodificar_instantaneo(menos.data(), menos.size()).empty());
    EXPECT_TRUE(decodificar_instantaneo(mais.data(), mais.size()).empty());
    std::vector<uint8_t> tipo = b;
    tipo[0] = T_POS;
    EXPECT_TRUE(decodificar_instantaneo(tipo.data(), tipo.size()).empty());
    // Shorter than the header, so the count byte itself is out of reach.
    EXPECT_TRUE(decodificar_instantaneo(b.data(), 3).empty());
    EXPECT_TRUE(decodificar_instantaneo(nullptr, 0).empty());
    std::vector<uint8_t> vazio = instantaneo(0);
    int tique = -1;
    EXPECT_TRUE(decodificar_instantaneo(vazio.data(), vazio.size(), &tique).empty());
    // Zero entries is a valid message: the list is empty as in a rejection, but the tick is still
    // written.
    EXPECT_EQ(tique, 0x1234);
}

TEST(Reconexao, SerieDeEsperasComFatorDoSorteio) {
    // The index counts from zero, so 0 is the wait after the first failure. From 5 on it stays at
    // 30.
    const double esperadas[] = {1, 2, 4, 8, 15, 30, 30, 30};
    for (int t = 0; t < 8; ++t) {
        EXPECT_DOUBLE_EQ(espera_reconexao(t, 1.0), esperadas[t]) << t;
        EXPECT_DOUBLE_EQ(espera_reconexao(t, 0.8), esperadas[t] * 0.8) << t;
        EXPECT_DOUBLE_EQ(espera_reconexao(t, 1.2), esperadas[t] * 1.2) << t;
    }
    // A negative index counts as 0 instead of reading before the table.
    EXPECT_DOUBLE_EQ(espera_reconexao(-3, 1.0), 1.0);
}

}  // namespace
}  // namespace ididu::presenca_protocolo
