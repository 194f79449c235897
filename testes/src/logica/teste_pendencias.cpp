// Pendencias: a primeira entrada de cada código, as regras de floresta e treino pela arena e pela
// ação, o novo dia só com a ação certa, o aviso do mestre.
#include "src/logica/pendencias.hpp"

#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using teste::json;

// The argument is JSON text, parsed and stored under pendencias as it stands, so a test can
// include malformed entries on purpose.
Valor com_pendencias(const char* lista) {
    Valor p = Valor::object();
    p["pendencias"] = json(lista);
    return p;
}

TEST(Pendencias, ListaEAcharToleramRegistrosMalFormados) {
    EXPECT_TRUE(Pendencias::lista(Valor::object()).empty());
    EXPECT_TRUE(Pendencias::lista(json(R"({"pendencias":{"codigo":"X"}})")).is_array());
    // An object in place of the list is answered with an empty array, so callers can iterate
    // without checking the type themselves.
    EXPECT_TRUE(Pendencias::lista(json(R"({"pendencias":{"codigo":"X"}})")).empty());
    EXPECT_TRUE(Pendencias::achar(json(R"({"pendencias":"EM_COMBATE"})"), "EM_COMBATE").empty());

    // Entradas que não são dicionário são puladas; só a primeira do código conta.
    const Valor p = com_pendencias(R"(["EM_COMBATE", 3, {"codigo":"EM_COMBATE","arena":"train"},
                                       {"codigo":"EM_COMBATE","arena":"forest"}])");
    // Malformed entries stay in the list, hence 4; skipping them is the work of achar.
    EXPECT_EQ(Pendencias::lista(p).size(), 4u);
    EXPECT_EQ(Pendencias::achar(p, "EM_COMBATE")["arena"], "train");
    EXPECT_FALSE(Pendencias::batalha_floresta(p)) << "a segunda entrada não é examinada";
    EXPECT_TRUE(Pendencias::batalha_treino(p));
    // A code that is not there gives an empty value, not an error, so callers can test the result
    // with empty().
    EXPECT_TRUE(Pendencias::achar(p, "PERSONAGEM_MORTO").empty());
}

// Code and action must match in the same entry, and the first entry with the code settles it:
// where acao x comes before novo_dia, the right action arrives too late and the answer is false.
TEST(Pendencias, NovoDiaExigeAAcaoNovoDia) {
    struct Caso {
        const char* lista;
        bool esperado;
    };
    const Caso casos[] = {
        {R"([{"codigo":"NOVO_DIA_PENDENTE","acao":"novo_dia"}])", true},
        {R"([{"codigo":"NOVO_DIA_PENDENTE"}])", false},
        {R"([{"codigo":"NOVO_DIA_PENDENTE","acao":"retomar_batalha"}])", false},
        {R"([{"codigo":"NOVO_DIA_PENDENTE","acao":"x"},{"codigo":"NOVO_DIA_PENDENTE","acao":"novo_dia"}])",
         false},
        {R"([{"codigo":"EM_COMBATE","acao":"novo_dia"}])", false},
        {R"([])", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Pendencias::novo_dia(com_pendencias(c.lista)), c.esperado) << c.lista;
}

// Forest holds for arena forest, or for retomar_batalha when no arena is given; training holds for
// arena train or for retomar_treino. The two are not exclusive: forest with retomar_treino makes
// both true, so code that picks one depends on which it asks first.
TEST(Pendencias, FlorestaETreinoPelaArenaEPelaAcao) {
    struct Caso {
        const char* entrada;
        bool floresta;
        bool treino;
    };
    const Caso casos[] = {
        {R"({"codigo":"EM_COMBATE","arena":"forest"})", true, false},
        {R"({"codigo":"EM_COMBATE","arena":"train"})", false, true},
        // "train" nunca é floresta, nem com a ação de retomar a batalha.
        {R"({"codigo":"EM_COMBATE","arena":"train","acao":"retomar_batalha"})", false, true},
        {R"({"codigo":"EM_COMBATE","acao":"retomar_batalha"})", true, false},
        {R"({"codigo":"EM_COMBATE","acao":"retomar_treino"})", false, true},
        {R"({"codigo":"EM_COMBATE"})", false, false},
        {R"({"codigo":"EM_COMBATE","arena":"forest","acao":"retomar_treino"})", true, true},
        {R"({"codigo":"EM_COMBATE","arena":"arena_nova"})", false, false},
        {R"({"codigo":"OUTRO","arena":"forest"})", false, false},
    };
    for (const Caso& c : casos) {
        // The temporary string lives until the end of the full expression, and com_pendencias
        // parses the text before it returns, so the pointer from c_str() stays valid long enough.
        const Valor p = com_pendencias((std::string("[") + c.entrada + "]").c_str());
        EXPECT_EQ(Pendencias::batalha_floresta(p), c.floresta) << c.entrada;
        EXPECT_EQ(Pendencias::batalha_treino(p), c.treino) << c.entrada;
    }
}

TEST(Pendencias, MortoEAvisoDoMestre) {
    EXPECT_TRUE(
        Pendencias::morto(com_pendencias(R"([{"codigo":"PERSONAGEM_MORTO","mensagem":"Você morreu."}])")));
    EXPECT_FALSE(Pendencias::morto(com_pendencias(R"([{"codigo":"EM_COMBATE"}])")));

    EXPECT_EQ(Pendencias::aviso_do_mestre(json(R"({"mestre":{"aviso":"Volte amanhã."}})")), "Volte amanhã.");
    // A null or missing aviso, or a mestre that is absent or not an object, gives an empty string,
    // so empty can be read as no notice. Bare text in mestre is not taken as the notice itself.
    EXPECT_EQ(Pendencias::aviso_do_mestre(json(R"({"mestre":{"aviso":null}})")), "");
    EXPECT_EQ(Pendencias::aviso_do_mestre(json(R"({"mestre":{}})")), "");
    EXPECT_EQ(Pendencias::aviso_do_mestre(json(R"({"mestre":"Volte amanhã."})")), "");
    EXPECT_EQ(Pendencias::aviso_do_mestre(Valor::object()), "");
}

}  // namespace
}  // namespace ididu
