// Testes da codificação percentual e do base64.
#include "motor/dados/codificacao.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

// Checks percent encoding and base64 with fixed input and output pairs, then base64 with a round
// trip over every byte value and a list of malformed texts. Encoding works on bytes, so one
// accented letter becomes two escapes, and a decode that fails yields an empty optional.
TEST(CodificacaoConsulta, SoNaoReservadosFicamComoEstao) {
    const std::pair<std::string, std::string> casos[] = {
        {"abcXYZ019", "abcXYZ019"},
        {"-_.~", "-_.~"},
        {"a b", "a%20b"},
        {"ação", "a%C3%A7%C3%A3o"},
        {"a+b&c=d/e?f#g%", "a%2Bb%26c%3Dd%2Fe%3Ff%23g%25"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"", ""},
    };
    for (const auto& [entrada, saida] : casos) {
        EXPECT_EQ(codificar_consulta(entrada), saida) << entrada;
    }
}

TEST(Base64, VetoresDaRfc) {
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, texto] : casos) {
        EXPECT_EQ(codificar_base64(bytes), texto);
        EXPECT_EQ(decodificar_base64(texto), std::optional<std::string>(bytes)) << texto;
    }
    // Padding may be left out entirely, but partial or excess padding is refused, as "Zg=" and
    // "Zm8==" show further down.
    EXPECT_EQ(decodificar_base64("Zm8"), std::optional<std::string>("fo"));
    EXPECT_EQ(decodificar_base64("Zg"), std::optional<std::string>("f"));
}

TEST(Base64, IdaEVoltaDeTodosOsBytes) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // Lengths 256, 255 and 254 leave 1, 0 and 2 bytes after the groups of three, which covers
    // every padding case.
    for (std::size_t n : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        std::string parte = bytes.substr(0, n);
        EXPECT_EQ(decodificar_base64(codificar_base64(parte)), std::optional<std::string>(parte));
    }
    // Bytes 252 to 254 encode as "/P3+" and 255 as "/w==", so "+/" appears where they meet. This
    // pins the standard alphabet; the one with "-" and "_" is refused by the decoder.
    EXPECT_NE(codificar_base64(bytes).find("+/"), std::string::npos);
}

TEST(Base64, TextoRuimDaSemValor) {
    for (const char* texto :
         {"Zm9v!", "Zm=9", "Z", "Zm9vY", "Zm8==", "Zg=", "Zm 9v", "Zm9v\n", "Zg===", "=", "====", "Zm9v-_"}) {
        EXPECT_FALSE(decodificar_base64(texto).has_value()) << texto;
    }
}

}  // namespace
}  // namespace motor
