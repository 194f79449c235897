// Tabela de cidades: do registro do personagem à cena, e as chaves fora da tabela.
#include "src/logica/cidades.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::json;

// Walks from a raw character record to the scene path. The city must be a dictionary whose chave
// is text found in the table: a plain string, an empty dictionary, an unknown key, the number 7
// and even a record that is a list all end at cenas/vovededuv. The record itself is printed when a
// case fails.
TEST(Cidades, CenaDoPersonagemVaiParaAPadraoSemCidadeConhecida) {
    struct Caso {
        const char* personagem;
        const char* cena;
    };
    const Caso casos[] = {
        {R"({})", "cenas/vovededuv"},
        {R"({"cidade": "radazuzor"})", "cenas/vovededuv"},
        {R"({"cidade": {}})", "cenas/vovededuv"},
        {R"({"cidade": {"chave": ""}})", "cenas/vovededuv"},
        {R"({"cidade": {"chave": "zuver", "nome": "Zuver"}})", "cenas/vovededuv"},
        {R"({"cidade": {"chave": 7}})", "cenas/vovededuv"},
        {R"({"cidade": {"chave": "radazuzor"}})", "cenas/radazuzor"},
        {R"({"cidade": {"chave": "vovededuv"}})", "cenas/vovededuv"},
        {R"([1, 2])", "cenas/vovededuv"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Cidades::cena_do_personagem(json(c.personagem)), c.cena) << c.personagem;
    }
}

// chave_de extracts the key without consulting the table, so "zuver" comes back as it is although
// conhecida rejects it. A null record gives empty text rather than an error.
TEST(Cidades, ChaveDeLeSoDeUmaCidadeDicionario) {
    EXPECT_EQ(Cidades::chave_de(json(R"({"cidade": {"chave": "zuver"}})")), "zuver");
    EXPECT_EQ(Cidades::chave_de(json(R"({"cidade": {"nome": "Zuver"}})")), "");
    EXPECT_EQ(Cidades::chave_de(json(R"({"cidade": "zuver"})")), "");
    EXPECT_EQ(Cidades::chave_de(Valor()), "");
}

TEST(Cidades, ConsultasDentroEForaDaTabela) {
    EXPECT_TRUE(Cidades::conhecida("radazuzor"));
    EXPECT_TRUE(Cidades::conhecida("vovededuv"));
    EXPECT_FALSE(Cidades::conhecida("zuver"));
    // The lookup is case-sensitive: the display name "Radazuzor" is not a valid key.
    EXPECT_FALSE(Cidades::conhecida("Radazuzor"));
    EXPECT_FALSE(Cidades::conhecida(""));

    EXPECT_EQ(Cidades::nome("radazuzor"), "Radazuzor");
    EXPECT_EQ(Cidades::lema("radazuzor"), "O pântano dos caçadores");
    EXPECT_EQ(Cidades::floresta("radazuzor"), "Floresta do pântano de Radazuzor");
    EXPECT_EQ(Cidades::regiao("radazuzor"), "pantano");
    EXPECT_EQ(Cidades::cena("radazuzor"), "cenas/radazuzor");
    EXPECT_EQ(Cidades::lema("vovededuv"), "Forja e cerveja");
    EXPECT_EQ(Cidades::floresta("vovededuv"), "Floresta das cavernas de Vovededuv");
    EXPECT_EQ(Cidades::regiao("vovededuv"), "cavernas");

    // Fora da tabela: cena padrão, lema vazio, floresta genérica e região de cavernas.
    EXPECT_EQ(Cidades::cena("zuver"), "cenas/vovededuv");
    EXPECT_EQ(Cidades::lema("zuver"), "");
    EXPECT_EQ(Cidades::floresta("zuver"), "Floresta");
    EXPECT_EQ(Cidades::regiao("zuver"), "cavernas");
}

// An unknown key is turned into a title by splitting words at underscores, at a lower-to-upper
// change and before a digit. A letter after digits stays attached, so "zona22b" gives "Zona 22b",
// and repeated or outer underscores leave no blank words. Accented initials are capitalised too.
TEST(Cidades, NomeDeChaveForaDaTabelaViraTitulo) {
    struct Caso {
        const char* chave;
        const char* nome;
    };
    const Caso casos[] = {
        {"zuver", "Zuver"},
        {"", ""},
        {"vale_alto", "Vale Alto"},
        {"VALE_ALTO", "Vale Alto"},
        {"__vale__alto_", "Vale Alto"},
        {"valeAlto", "Vale Alto"},
        {"zona2", "Zona 2"},
        {"zona22b", "Zona 22b"},
        {"ABc", "Abc"},
        {"ção_élfica", "Ção Élfica"},
        {"_", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Cidades::nome(c.chave), c.nome) << c.chave;
    }
}

TEST(Cidades, AceitasPeloServidorSegueAOrdemDaTabela) {
    using Lista = std::vector<std::string>;
    // The arguments come in the opposite order, which shows that the table sets the order of the
    // result.
    EXPECT_EQ(Cidades::aceitas_pelo_servidor({"radazuzor", "vovededuv"}), (Lista{"vovededuv", "radazuzor"}));
    EXPECT_EQ(Cidades::aceitas_pelo_servidor({"zuver", "radazuzor"}), (Lista{"radazuzor"}));
    // With nothing in common between the server's list and the table, the result is the default
    // city and not an empty list.
    EXPECT_EQ(Cidades::aceitas_pelo_servidor({}), (Lista{"vovededuv"}));
    EXPECT_EQ(Cidades::aceitas_pelo_servidor({"zuver"}), (Lista{"vovededuv"}));
}

}  // namespace
}  // namespace ididu
