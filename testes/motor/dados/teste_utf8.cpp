// Testes das utilidades UTF-8: contagem, caixa, acentos, aparar, UTF-8 inválido.
#include "motor/dados/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

std::string u8(char32_t c) {
    std::string s;
    anexar_utf8(s, c);
    return s;
}

std::string ascii_minusculas(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return s;
}

std::string ascii_maiusculas(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return s;
}

TEST(Utf8, DecodificaECodificaNasFronteiras) {
    for (char32_t c : {U'\0', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
        std::string s = u8(c);
        CaractereUtf8 lido = decodificar_utf8(s, 0);
        EXPECT_TRUE(lido.valido) << static_cast<uint32_t>(c);
        EXPECT_EQ(lido.codigo, c);
        EXPECT_EQ(lido.tamanho, s.size());
    }
    EXPECT_EQ(u8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(u8(0x110000), "\xEF\xBF\xBD");
    EXPECT_EQ(decodificar_utf8("abc", 3).tamanho, 0);
}

struct CasoContagem {
    const char* texto;
    std::size_t caracteres;
    bool valido;
};

TEST(Utf8, ContaCaracteresEBytesInvalidosUmAUm) {
    const CasoContagem casos[] = {
        {"", 0, true},
        {"abc", 3, true},
        {"ação", 4, true},
        {"日本", 2, true},
        {"😀!", 2, true},
        {"\xff", 1, false},
        {"a\xC3", 2, false},             // sequência truncada no fim
        {"\xC3(", 2, false},             // continuação errada
        {"\xC0\xAF", 2, false},          // sobrelonga
        {"\xE0\x80\xAF", 3, false},      // sobrelonga de 3 bytes
        {"\xED\xA0\x80", 3, false},      // surrogate
        {"\xF4\x90\x80\x80", 4, false},  // acima de U+10FFFF
        {"\x80\x80ç", 3, false},         // continuações soltas
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(contar_caracteres(caso.texto), caso.caracteres) << caso.texto;
        EXPECT_EQ(utf8_valido(caso.texto), caso.valido) << caso.texto;
    }
}

struct CasoCaixa {
    const char* maiusculas;
    const char* minusculas;
};

TEST(Utf8, CaixaDeLetrasPortuguesasELatinas) {
    const CasoCaixa casos[] = {
        {"ÁÀÂÃÉÊÍÓÔÕÚÇ", "áàâãéêíóôõúç"}, {"ÄËÏÖÜÑÅÆØÝÞ", "äëïöüñåæøýþ"},     {"ŁĘŚŻŹĆŃĄ", "łęśżźćńą"},
        {"ŐŰŒŠŽŸĲĿ", "őűœšžÿĳŀ"},         {"SÃO PAULO, 1ª", "são paulo, 1ª"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(minusculas(caso.maiusculas), caso.minusculas);
        EXPECT_EQ(maiusculas(caso.minusculas), caso.maiusculas);
    }
    // Sem par simples, ou fora das tabelas: ficam como estão.
    EXPECT_EQ(maiusculas("ß×÷ĸŉµ"), "ß×÷ĸŉµ");
    EXPECT_EQ(minusculas("ΑΒΓ"), "ΑΒΓ");
    EXPECT_EQ(minusculas("İ"), "i");
    EXPECT_EQ(maiusculas("ıſ"), "IS");
    // Bytes inválidos passam intactos.
    EXPECT_EQ(minusculas("A\xffÉ\xC3"), "a\xffé\xC3");
}

// Confere as tabelas de caixa contra a de acentos em toda a faixa: tirar o acento da
// minúscula dá a minúscula ASCII de tirar o acento (e o mesmo com maiúsculas).
TEST(Utf8, TabelasDeCaixaEAcentosConcordam) {
    for (char32_t c = 0xC0; c < 0x180; ++c) {
        std::string letra = u8(c);
        EXPECT_EQ(sem_acentos(u8(minuscula(c))), ascii_minusculas(sem_acentos(letra)))
            << "U+" << std::hex << static_cast<uint32_t>(c);
        // ß, ĸ e ŉ não têm maiúscula simples.
        if (c != 0xDF && c != 0x138 && c != 0x149) {
            EXPECT_EQ(sem_acentos(u8(maiuscula(c))), ascii_maiusculas(sem_acentos(letra)))
                << "U+" << std::hex << static_cast<uint32_t>(c);
        }
        if (minuscula(c) != c && c != 0x130) {
            EXPECT_EQ(maiuscula(minuscula(c)), c) << "U+" << std::hex << static_cast<uint32_t>(c);
        }
    }
}

TEST(Utf8, TiraAcentos) {
    EXPECT_EQ(sem_acentos("ação"), "acao");
    EXPECT_EQ(sem_acentos("Coração de São João, ÁGUA"), "Coracao de Sao Joao, AGUA");
    EXPECT_EQ(sem_acentos("Æsir straße œuvre Þór Łódź"), "AEsir strasse oeuvre THor Lodz");
    EXPECT_EQ(sem_acentos("2×3÷1 € 日本"), "2×3÷1 € 日本");
    EXPECT_EQ(sem_acentos("é\xff"
                          "e"),
              "e\xff"
              "e");
}

TEST(Utf8, Apara) {
    // A0 sem o C2 antes é byte inválido, não espaço.
    const std::pair<const char*, const char*> casos[] = {
        {"  a b  ", "a b"}, {"\t\n a\r\n\v\f", "a"}, {"\xC2\xA0 x \xC2\xA0", "x"}, {"   ", ""},
        {"", ""},           {"\xC2\xA0", ""},        {"\xA0x\xA0", "\xA0x\xA0"},   {"x\xC2", "x\xC2"},
        {"ção ", "ção"},
    };
    for (const auto& [entrada, saida] : casos) {
        EXPECT_EQ(aparar(entrada), saida) << entrada;
    }
}

TEST(Utf8, PrimeiraMaiuscula) {
    EXPECT_EQ(primeira_maiuscula("ação"), "Ação");
    EXPECT_EQ(primeira_maiuscula("élan vital"), "Élan vital");
    EXPECT_EQ(primeira_maiuscula("ÿ"), "Ÿ");
    EXPECT_EQ(primeira_maiuscula("já É"), "Já É");
    EXPECT_EQ(primeira_maiuscula("1ª"), "1ª");
    EXPECT_EQ(primeira_maiuscula(""), "");
    EXPECT_EQ(primeira_maiuscula("\xff"
                                 "abc"),
              "\xff"
              "abc");
}

}  // namespace
}  // namespace motor
