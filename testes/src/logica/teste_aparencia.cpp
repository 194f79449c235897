// Opções de aparência: limpeza de registros vindos do servidor, fator de corpo, chave e amostras.
#include "src/logica/aparencia.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

using teste::json;

// Being an object is what makes the input a record: null, an array and even a bare string holding
// a known id are replaced by the default, just like an empty object.
TEST(Aparencia, NormalizarRegistroVazioOuQueNaoEDicionarioDaOPadrao) {
    for (const char* entrada : {"{}", "null", "[1]", "\"rizod\""}) {
        Valor n = Aparencia::normalizar(json(entrada));
        EXPECT_TRUE(motor::iguais(n, Aparencia::padrao())) << entrada;
        EXPECT_EQ(n["tranca"], "negro_turfa");
    }
    // As cinco chaves, na ordem do catálogo.
    Valor p = Aparencia::padrao();
    // Asserted rather than expected, because the loop below indexes CHAVES with a running counter
    // that has no bound of its own; a longer object must stop the test here.
    ASSERT_EQ(p.size(), 5u);
    std::size_t i = 0;
    for (auto it = p.begin(); it != p.end(); ++it) EXPECT_EQ(it.key(), Aparencia::CHAVES[i++]);
}

// Each field falls back on its own. "musgo" is not a known pele and becomes "rizod", while the
// valid cabelo beside it is kept and also fills the missing tranca.
TEST(Aparencia, NormalizarTrocaIdsDesconhecidosETiraChavesAlheias) {
    Valor d = json(R"({"pele": "musgo", "cabelo": "ruivo_ferrugem", "pintura": "azul_de_junco",
                       "corpo": 2, "extra": true})");
    Valor n = Aparencia::normalizar(d);
    EXPECT_EQ(n["pele"], "rizod");
    EXPECT_EQ(n["cabelo"], "ruivo_ferrugem");
    EXPECT_EQ(n["tranca"], "ruivo_ferrugem");
    EXPECT_EQ(n["pintura"], "azul_de_junco");
    EXPECT_EQ(n["corpo"], 2);
    EXPECT_FALSE(n.contains("extra"));
    // O argumento fica como estava.
    EXPECT_EQ(d["pele"], "musgo");
    EXPECT_TRUE(d.contains("extra"));
}

TEST(Aparencia, TrancaSegueOCabeloNormalizado) {
    struct Caso {
        const char* registro;
        const char* tranca;
    };
    // A tranca counts when it is a known hair id; otherwise the already normalised cabelo is used.
    // So "rizod", known as a pele, is refused here, and "verde" in both fields first turns cabelo
    // into "negro_turfa", which tranca then copies.
    const Caso casos[] = {
        {R"({"cabelo": "ruivo_ferrugem"})", "ruivo_ferrugem"},
        {R"({"cabelo": "ruivo_ferrugem", "tranca": "rizod"})", "ruivo_ferrugem"},
        {R"({"cabelo": "ruivo_ferrugem", "tranca": "branco_osso"})", "branco_osso"},
        {R"({"cabelo": "verde", "tranca": "verde"})", "negro_turfa"},
        {R"({"cabelo": "cinza_cinza", "tranca": null})", "cinza_cinza"},
        {R"({"cabelo": "cinza_cinza", "tranca": 3})", "cinza_cinza"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Aparencia::normalizar(json(c.registro))["tranca"], c.tranca) << c.registro;
    }
}

TEST(Aparencia, CorpoViraInteiroMaisProximoDentroDaFaixa) {
    struct Caso {
        const char* corpo;
        int esperado;
    };
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3) and the result is held within -5 to
    // 5, so 1e300 ends at 5. Text is trimmed and must be a number from end to end: " -3 " gives
    // -3, but "2.4x" gives 0. The texts "inf" and "nan" also give 0 instead of reaching a limit.
    const Caso casos[] = {
        {"7", 5},       {"-9", -5},     {"-2.5", -3},     {"2.5", 3},        {"2.4", 2},
        {"-0.4", 0},    {"\"2.4\"", 2}, {"\" -3 \"", -3}, {"\"grande\"", 0}, {"\"\"", 0},
        {"true", 0},    {"null", 0},    {"[3]", 0},       {"1e300", 5},      {"-1e300", -5},
        {"\"inf\"", 0}, {"\"nan\"", 0}, {"\"4.6\"", 5},   {"\"2.4x\"", 0},   {"4.0", 4},
    };
    for (const auto& c : casos) {
        std::string registro = std::string(R"({"corpo": )") + c.corpo + "}";
        Valor n = Aparencia::normalizar(json(registro.c_str()));
        // Checked apart from the value because a JSON 4.0 compares equal to 4, so the comparison
        // below would let a floating-point result through.
        EXPECT_TRUE(n["corpo"].is_number_integer()) << c.corpo;
        EXPECT_EQ(n["corpo"], c.esperado) << c.corpo;
    }
    Valor sem = Aparencia::normalizar(json("{}"));
    EXPECT_EQ(sem["corpo"], 0);
}

TEST(Aparencia, FatorCorpoEChave) {
    // The factors fit 1 + corpo / 100 on the normalised value: -5 gives 0.95, and 40 is first cut
    // to 5 and gives 1.05. A missing corpo counts as 0 and leaves the scale at 1.
    EXPECT_DOUBLE_EQ(Aparencia::fator_corpo(json(R"({"corpo": -5})")), 0.95);
    EXPECT_DOUBLE_EQ(Aparencia::fator_corpo(json(R"({"corpo": 40})")), 1.05);
    EXPECT_DOUBLE_EQ(Aparencia::fator_corpo(json("{}")), 1.0);

    // The key is built from normalised values, so different raw records can share one. In the last
    // pair, 2.6 rounds to 3 and "3" is read as 3, while the unknown tranca "xx" falls back to the
    // hair colour that the other record gets by default.
    EXPECT_EQ(Aparencia::chave(json("{}")), "rizod|negro_turfa|negro_turfa|nenhuma|0");
    EXPECT_EQ(Aparencia::chave(json(R"({"corpo": -3})")), "rizod|negro_turfa|negro_turfa|nenhuma|-3");
    // Registros iguais depois de limpos dão a mesma chave.
    EXPECT_EQ(Aparencia::chave(json(R"({"pele": "oliva", "corpo": 2.6})")),
              Aparencia::chave(json(R"({"pele": "oliva", "corpo": "3", "tranca": "xx"})")));
}

TEST(Aparencia, ListasNomesEAmostras) {
    EXPECT_EQ(Aparencia::lista("pele").front(), "rizod");
    EXPECT_EQ(Aparencia::lista("pele").size(), 5u);
    EXPECT_EQ(Aparencia::lista("tranca"), Aparencia::lista("cabelo"));
    EXPECT_EQ(Aparencia::lista("pintura").back(), "cicatrizes_rituais");
    // corpo is a number without a catalogue of ids, so its list is empty, as for an unknown type.
    EXPECT_TRUE(Aparencia::lista("corpo").empty());
    EXPECT_TRUE(Aparencia::lista("").empty());

    EXPECT_EQ(Aparencia::nome("pele", "ardosia"), "Ardósia");
    // The id is found even under a type that does not exist. An id without an entry comes back
    // unchanged, which is why the loop below can detect a missing name by comparing it with the
    // id.
    EXPECT_EQ(Aparencia::nome("qualquer", "cinza_cinza"), "Cinza de cinzas");
    EXPECT_EQ(Aparencia::nome("pele", "musgo"), "musgo");

    // Todo id das listas tem nome e cor.
    for (std::string_view tipo : {"pele", "cabelo", "pintura"}) {
        for (const auto& id : Aparencia::lista(tipo)) {
            EXPECT_NE(Aparencia::nome(tipo, id), id) << id;
            EXPECT_NE(Aparencia::cor_amostra(tipo, id).para_rgba8(), Aparencia::COR_DESCONHECIDA.para_rgba8())
                << id;
        }
    }

    EXPECT_EQ(Aparencia::cor_amostra("pele", "rizod").para_hex(), "46613aff");
    EXPECT_EQ(Aparencia::cor_amostra("cabelo", "branco_osso").para_hex(), "d9d1bdff");
    motor::Cor nenhuma = Aparencia::cor_amostra("pintura", "nenhuma");
    // "nenhuma" is a known choice drawn as fully transparent, which keeps it distinct from the
    // opaque magenta given to an unknown id.
    EXPECT_EQ(nenhuma.a, 0.0f);
    EXPECT_EQ(Aparencia::cor_amostra("pele", "desconhecida").para_hex(), "ff00ffff");
}

TEST(Aparencia, SexoDoServidor) {
    struct Caso {
        const char* valor;
        const char* sexo;
    };
    // Feminine needs a number equal to 1 or a recognised word, with outer spaces and letter case
    // ignored. The match is on the whole word, so "fem" fails, and the boolean true is not taken
    // as 1. The remaining values here, null and empty text included, give "masculino".
    const Caso casos[] = {
        {"1", "feminino"},
        {"1.0", "feminino"},
        {"\"F\"", "feminino"},
        {"\"female\"", "feminino"},
        {"\" Feminino \"", "feminino"},
        {"\"1.0\"", "feminino"},
        {"\"1\"", "feminino"},
        {"0", "masculino"},
        {"\"m\"", "masculino"},
        {"\"\"", "masculino"},
        {"null", "masculino"},
        {"true", "masculino"},
        {"2", "masculino"},
        {"1.5", "masculino"},
        {"\"fem\"", "masculino"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Aparencia::sexo_do_servidor(json(c.valor)), c.sexo) << c.valor;
    }
}

}  // namespace
}  // namespace ididu
