// Testes dos leitores tipados, da análise/escrita de JSON e da igualdade de conteúdo.
#include "motor/dados/valor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace motor {
namespace {

using namespace std::string_literals;

// Meant for texts that must parse. A failure is recorded as non-fatal and a default Valor comes
// back, so the calling test keeps running. Texts expected to be invalid go straight to
// analisar_json instead.
Valor json(std::string_view texto) {
    std::optional<Valor> v = analisar_json(texto);
    EXPECT_TRUE(v.has_value()) << texto;
    return v.value_or(Valor());
}

struct CasoInteiro {
    const char* texto;
    int64_t esperado;
};

TEST(LeitoresValor, InteiroAceitaReaisTruncandoEmDirecaoAZero) {
    // P is the default handed to the reader and equals no legitimate result in the table, so a
    // refusal can't pass for a conversion: 0.5 truncates to 0, while true gives -777.
    const int64_t P = -777;
    const CasoInteiro casos[] = {
        {"3", 3},
        {"-5", -5},
        {"3.0", 3},
        {"2.9", 2},
        {"-2.9", -2},
        {"0.5", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"18446744073709551615", P},  // unsigned fora de int64
        {"9.3e18", P},                // real fora de int64
        {"-9.3e18", P},
        {"true", P},
        {"\"7\"", P},
        {"null", P},
        {"[1]", P},
        {"{}", P},
    };
    for (const auto& caso : casos) {
        Valor v = json(caso.texto);
        EXPECT_EQ(ler_inteiro(v, P), caso.esperado) << caso.texto;
        // The same value goes under a key so that the keyed overload must agree with the direct
        // one in each case, refusals included.
        Valor registro = {{"k", v}};
        EXPECT_EQ(ler_inteiro(registro, "k", P), caso.esperado) << caso.texto;
    }
}

TEST(LeitoresValor, RealBoolTextoSoComOTipoCerto) {
    Valor r = json(R"({"i": 3, "r": 2.5, "b": true, "t": "2.5", "n": null, "o": {"x": 1}})");
    EXPECT_DOUBLE_EQ(ler_real(r, "i", -1), 3.0);
    EXPECT_DOUBLE_EQ(ler_real(r, "r", -1), 2.5);
    EXPECT_DOUBLE_EQ(ler_real(r, "b", -1), -1);
    EXPECT_DOUBLE_EQ(ler_real(r, "t", -1), -1);
    // JSON has no notation for NaN or infinity, so these values are built in code. The reader
    // treats a non-finite real as unusable and returns the default.
    EXPECT_DOUBLE_EQ(ler_real(Valor(std::nan("")), 4.0), 4.0);
    EXPECT_DOUBLE_EQ(ler_real(Valor(-std::numeric_limits<double>::infinity()), 4.0), 4.0);

    EXPECT_TRUE(ler_bool(r, "b", false));
    EXPECT_TRUE(ler_bool(r, "i", true));  // 3 não é bool: padrão
    // Repeats the previous read with the opposite default: getting true and then false proves that
    // the default came back and 3 was not converted.
    EXPECT_FALSE(ler_bool(r, "i", false));
    EXPECT_FALSE(ler_bool(r, "t"));
    EXPECT_TRUE(ler_bool(Valor(true), false));

    EXPECT_EQ(ler_texto(r, "t"), "2.5");
    EXPECT_EQ(ler_texto(r, "i", "nada"), "nada");
    EXPECT_EQ(ler_texto(r, "falta", "nada"), "nada");
    // The key exists but holds null, which is not text, so the omitted default applies: an empty
    // string.
    EXPECT_EQ(ler_texto(r, "n"), "");
    EXPECT_EQ(ler_texto(Valor("x")), "x");
    EXPECT_EQ(ler_texto(Valor(5)), "");
}

// ler_bool(v, "chave") precisa ler a chave, não virar ler_bool(v, padrao = true) pela
// conversão de ponteiro em bool.
TEST(LeitoresValor, BoolComChaveLiteralLeAChave) {
    // The stored false is what makes the test tell the two overloads apart: a non-null pointer
    // taken as the default would yield true.
    Valor r = {{"ligado", false}};
    EXPECT_FALSE(ler_bool(r, "ligado"));
    EXPECT_FALSE(ler_bool(r, std::string("ligado")));
}

TEST(LeitoresValor, ForaDeObjetoOuSemChaveDaOPadrao) {
    // The first four texts are not objects at all; the last is an object without the key. Both
    // situations must end in the default.
    for (const char* texto : {"[1, 2]", "5", "\"k\"", "null", "{}"}) {
        Valor v = json(texto);
        EXPECT_EQ(ler_inteiro(v, "k", 9), 9) << texto;
        EXPECT_EQ(ler_texto(v, "k", "p"), "p") << texto;
        EXPECT_TRUE(ler_dic(v, "k").is_object()) << texto;
        EXPECT_TRUE(ler_lista(v, "k").is_array()) << texto;
        EXPECT_EQ(membro(v, "k"), nullptr) << texto;
    }
}

TEST(LeitoresValor, DicELista) {
    Valor r = json(R"({"d": {"b": 1, "a": 2}, "l": [3, "x"], "t": "texto"})");
    Valor d = ler_dic(r, "d");
    ASSERT_TRUE(d.is_object());
    // Keys are deliberately out of alphabetical order, so a container that sorted them would write
    // a before b and fail here.
    EXPECT_EQ(para_json(d), R"({"b":1,"a":2})");
    EXPECT_EQ(ler_lista(r, "l").size(), 2u);

    // A member of the wrong kind yields an empty container of the requested kind, so callers can
    // iterate over the result without checking its type first.
    EXPECT_TRUE(ler_dic(r, "l").is_object());
    EXPECT_TRUE(ler_dic(r, "l").empty());
    EXPECT_TRUE(ler_lista(r, "d").is_array());
    EXPECT_TRUE(ler_lista(r, "d").empty());
    EXPECT_TRUE(ler_dic(r, "t").empty());
    EXPECT_TRUE(ler_lista(Valor("x")).is_array());
}

TEST(AnaliseJson, TextoRuimDaSemValor) {
    // One level past the limit, with the brackets balanced, so depth is the only reason to reject
    // it.
    const std::string profundo_demais =
        std::string(PROFUNDIDADE_MAXIMA_JSON + 1, '[') + std::string(PROFUNDIDADE_MAXIMA_JSON + 1, ']');
    // The elements are std::string, and the s suffix keeps the bytes after a NUL: "{}\0"s has
    // three characters, where a const char* would end after two and look valid.
    const std::string casos[] = {
        "",
        "   ",
        "{",
        "[1,]",
        R"({"a":})",
        "nul",
        "1 2",
        "{'a': 1}",
        "\"\xff\"",  // UTF-8 inválido num texto
        "1e400",     // número que estoura
        profundo_demais,
        // Um NUL não encerra o texto: o que vem depois é lixo, e o texto todo é inválido.
        "{\"ok\":true}\0lixo"s,
        "{}\0"s,
        "\0{}"s,
        "[1,\0 2]"s,
        "\"a\0b\""s,
    };
    for (const auto& texto : casos) {
        EXPECT_FALSE(analisar_json(texto).has_value()) << texto.substr(0, 20);
    }
}

TEST(AnaliseJson, AceitaNoLimiteEColchetesDentroDeTextos) {
    // Exactly at the limit, which fixes it as inclusive: this depth passes and one more fails in
    // the previous test.
    const std::string no_limite =
        std::string(PROFUNDIDADE_MAXIMA_JSON, '[') + std::string(PROFUNDIDADE_MAXIMA_JSON, ']');
    EXPECT_TRUE(analisar_json(no_limite).has_value());

    // Colchetes dentro de texto (com aspas escapadas no meio) não contam como aninhamento.
    std::string texto = "[\"\\\"" + std::string(5000, '[') + "\"]";
    std::optional<Valor> v = analisar_json(texto);
    ASSERT_TRUE(v.has_value());
    // The escaped quote decodes to one character, plus 5000 brackets: 5001.
    EXPECT_EQ((*v)[0].get<std::string>().size(), 5001u);
}

TEST(AnaliseJson, EscritaCompactaMantemOrdemENaoLanca) {
    Valor v = json(R"({ "z": 1, "a": [1, 2.5, "x"], "m": {"q": null, "b": true} })");
    EXPECT_EQ(para_json(v), R"({"z":1,"a":[1,2.5,"x"],"m":{"q":null,"b":true}})");
    EXPECT_TRUE(iguais(json(para_json(v)), v));

    // Um texto com UTF-8 inválido montado no código: o nlohmann lançaria; aqui vira U+FFFD.
    Valor ruim = {{"t", std::string("a\xff"
                                    "b")}};
    // The single bad byte becomes the three bytes of U+FFFD. The literal is split before b because
    // b is a hex digit and would be absorbed into the escape.
    EXPECT_EQ(para_json(ruim),
              "{\"t\":\"a\xEF\xBF\xBD"
              "b\"}");
    // A whole real keeps its decimal part, so reading it back gives a real again and not an
    // integer.
    EXPECT_EQ(para_json(Valor(3.0)), "3.0");
}

struct CasoIgualdade {
    const char* a;
    const char* b;
    bool iguais;
};

TEST(IgualdadeValor, ComparaConteudoNaoOrdemDasChaves) {
    const CasoIgualdade casos[] = {
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", true},
        {R"({"x":{"a":[1,{"p":1,"q":2}]}})", R"({"x":{"a":[1,{"q":2,"p":1}]}})", true},
        {R"({"x":{"a":[1,{"p":1,"q":2}]}})", R"({"x":{"a":[1,{"q":2,"p":3}]}})", false},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":1,"b":2})", R"({"a":1,"c":2})", false},
        {"[1,2]", "[2,1]", false},
        {"[1,2]", "[1,2,3]", false},
        {"3", "3.0", true},
        {"3", "\"3\"", false},
        {"{}", "[]", false},
        {"null", "null", true},
        {"null", "false", false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(iguais(json(caso.a), json(caso.b)), caso.iguais) << caso.a << " vs " << caso.b;
        // Both directions are checked because a comparison that only looked up the left side's
        // keys would accept {"a":1} against {"a":1,"b":2}.
        EXPECT_EQ(iguais(json(caso.b), json(caso.a)), caso.iguais) << caso.b << " vs " << caso.a;
    }
}

TEST(IgualdadeValor, CopiaProfundaNaoCompartilha) {
    Valor original = json(R"({"lista": [{"n": 1}]})");
    Valor copia = copia_profunda(original);
    // Changes a value three levels down and then the list's length. If any level were shared, the
    // original would show n as 2 or a size of 2.
    copia["lista"][0]["n"] = 2;
    copia["lista"].push_back(3);
    EXPECT_EQ(original["lista"].size(), 1u);
    EXPECT_EQ(original["lista"][0]["n"], 1);
}

}  // namespace
}  // namespace motor
