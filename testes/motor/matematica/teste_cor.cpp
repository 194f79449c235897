// Cor: leitura/escrita hexadecimal e clarear/escurecer.
#include "motor/matematica/cor.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

// Checks that colours survive the trip between float channels, hexadecimal text and packed 32-bit
// numbers, then that the colour arithmetic gives values worked out by hand. Parsing with de_hex
// returns an optional, so bad text is told apart from a real colour, while hex() hands back a
// colour directly. Float results are compared with a tolerance, and values rounded to bytes are
// compared exactly.
TEST(Cor, HexIdaEVolta) {
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    const Caso casos[] = {
        {"ff9a5a", "ff9a5aff"},    {"#2b2622", "2b2622ff"}, {"C99A3C80", "c99a3c80"},
        {"#00000000", "00000000"}, {"ffffff", "ffffffff"},
    };
    for (const auto& c : casos) {
        const auto cor = Cor::de_hex(c.entrada);
        ASSERT_TRUE(cor.has_value()) << c.entrada;
        EXPECT_EQ(cor->para_hex(), c.saida);
        // Ida e volta exata pelo texto de oito dígitos.
        EXPECT_EQ(Cor::de_hex(cor->para_hex())->para_hex(), c.saida);
    }
    EXPECT_NEAR(Cor::hex("ff8000").g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(Cor::hex("a57a36").para_hex(false), "a57a36");
}

TEST(Cor, HexInvalidoDaNulo) {
    for (const char* t : {"", "#", "fff", "ff9a5", "ff9a5a0", "gg0000", "#ff9a5a00ff", "ff 9a5a"}) {
        EXPECT_FALSE(Cor::de_hex(t).has_value()) << t;
    }
    // Text that does not parse makes hex() return its second argument.
    EXPECT_EQ(Cor::hex("zz", Cor(1, 0, 1, 1)), Cor(1, 0, 1, 1));
}

TEST(Cor, ParaHexArredondaELimita) {
    EXPECT_EQ(Cor(0.5f, 1.2f, -0.3f, 1.0f).para_hex(), "80ff00ff");
    // Red goes in the top byte and alpha in the lowest: 0.2 * 255 = 51 = 0x33, and 0.1 * 255 =
    // 25.5 rounds up to 26 = 0x1a.
    EXPECT_EQ(Cor(0.5f, 0.2f, 0.1f, 0.5f).para_rgba8(), 0x80331a80u);
    EXPECT_EQ(Cor::de_rgba8(0x80331a80u).para_hex(), "80331a80");
}

TEST(Cor, ClarearEEscurecerMantemAlfa) {
    const Cor base(0.2f, 0.4f, 0.8f, 0.5f);
    // Each colour channel moves that fraction of its distance to 1: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_TRUE(base.clareada(0.5f).quase_igual(Cor(0.6f, 0.7f, 0.9f, 0.5f)));
    EXPECT_TRUE(base.escurecida(0.25f).quase_igual(Cor(0.15f, 0.3f, 0.6f, 0.5f)));
    EXPECT_TRUE(base.clareada(1.0f).quase_igual(Cor(1, 1, 1, 0.5f)));
    EXPECT_TRUE(base.escurecida(1.0f).quase_igual(Cor(0, 0, 0, 0.5f)));
    EXPECT_TRUE(base.clareada(0).quase_igual(base));
}

TEST(Cor, InterpolarEMultiplicar) {
    const Cor a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
    EXPECT_TRUE(a.interpolada(b, 0.5f).quase_igual(Cor(0.5f, 0.25f, 0.125f, 0.5f)));
    EXPECT_TRUE((b * Cor(0.5f, 0.5f, 2, 1)).quase_igual(Cor(0.5f, 0.25f, 0.5f, 1)));
}

TEST(Cor, LinearESrgbSaoInversas) {
    const Cor c = Cor::hex("9cb6d0");
    EXPECT_TRUE(c.para_linear().para_srgb().quase_igual(c, 1e-5f));
    EXPECT_NEAR(Cor(0.5f, 0.5f, 0.5f).para_linear().r, 0.2140f, 1e-3f);
    EXPECT_FLOAT_EQ(Cor(0.5f, 0.5f, 0.5f, 0.3f).para_linear().a, 0.3f);
}

}  // namespace
}  // namespace motor
