// Senhor da floresta: os registros por cidade, as falas e a disponibilidade das opções da caça.
#include "src/logica/senhor_floresta.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::json;

std::vector<std::string> ids(const std::vector<OpcaoDialogo>& opcoes) {
    std::vector<std::string> saida;
    for (const auto& o : opcoes) saida.push_back(o.id);
    return saida;
}

// Returns the first option with this id, or nullptr when none matches. The pointer refers to an
// element of the caller's vector, so that vector must outlive every use of the pointer.
const OpcaoDialogo* achar(const std::vector<OpcaoDialogo>& opcoes, const std::string& id) {
    for (const auto& o : opcoes) {
        if (o.id == id) return &o;
    }
    return nullptr;
}

using Ids = std::vector<std::string>;

TEST(SenhorFloresta, RegistrosPorCidade) {
    const auto& hrugg = SenhorFloresta::de("radazuzor");
    EXPECT_EQ(hrugg.nome, "Hrugg Olho-de-Névoa");
    EXPECT_EQ(hrugg.variante, 2);
    EXPECT_EQ(hrugg.arena, "Fosso de caça de Radazuzor");
    EXPECT_EQ(hrugg.lugar, "fosso");
    EXPECT_TRUE(hrugg.dragao);
    EXPECT_TRUE(hrugg.caca_do_dia);
    // ASSERT stops the test when the colour is absent, because the next line dereferences the
    // optional.
    ASSERT_TRUE(hrugg.aparencia.pele.has_value());
    EXPECT_FLOAT_EQ(hrugg.aparencia.pele->g, 0.5f);
    EXPECT_EQ(hrugg.aparencia.acessorios, (Ids{"capuz", "manto", "lanca"}));

    const auto& varod = SenhorFloresta::de("vovededuv");
    EXPECT_EQ(varod.papel, "Senhor da Floresta de Vovededuv, mestre dos batedores das cavernas");
    EXPECT_EQ(varod.raca, "Dwarf");
    EXPECT_EQ(varod.variante, 3);
    EXPECT_EQ(varod.arena, "Galeria de caça de Vovededuv");
    EXPECT_EQ(varod.lugar, "galeria");
    EXPECT_FALSE(varod.dragao);
    EXPECT_FALSE(varod.caca_do_dia);
    EXPECT_TRUE(varod.aparencia.vazia());

    // These compare addresses, so an equal copy would fail: de must return the very Radazuzor
    // record for zuver and for an empty city name.
    EXPECT_EQ(&SenhorFloresta::de("zuver"), &hrugg);
    EXPECT_EQ(&SenhorFloresta::de(""), &hrugg);

    // For the lines both lords must have, only non-emptiness is checked, which leaves their
    // wording free to change.
    for (const char* cidade : {"radazuzor", "vovededuv"}) {
        for (const char* chave : {"saudacao", "cacar", "sem_oportunidades", "info", "vitoria", "voltar"}) {
            EXPECT_FALSE(SenhorFloresta::fala(cidade, chave).empty()) << cidade << " " << chave;
        }
    }
    EXPECT_FALSE(SenhorFloresta::fala("radazuzor", "dragao").empty());
    EXPECT_FALSE(SenhorFloresta::fala("radazuzor", "caca_do_dia").empty());
    // A line that a lord lacks comes back as an empty string, in step with the two flags being
    // false in the Vovededuv record. An unknown key gives the same result in Radazuzor.
    EXPECT_EQ(SenhorFloresta::fala("vovededuv", "dragao"), "");
    EXPECT_EQ(SenhorFloresta::fala("vovededuv", "caca_do_dia"), "");
    EXPECT_EQ(SenhorFloresta::fala("radazuzor", "inexistente"), "");
}

TEST(SenhorFloresta, DisponibilidadeDeCacar) {
    // Taken from fala instead of being typed again, so the table follows any rewording of that
    // line.
    const std::string sem_oportunidades = SenhorFloresta::fala("radazuzor", "sem_oportunidades");
    // restam is the count expected in the detail text, which is filled in even when the option is
    // disabled.
    struct Caso {
        const char* personagem;
        const char* floresta;
        bool disponivel;
        bool habilitada;
        std::string motivo;
        int restam;
    };
    // With the server available, an empty forest object means the query is still pending.
    // Otherwise a refusal shows the forest's own motivo, and the lord's sem_oportunidades line
    // replaces one that is missing or empty. The count prefers oportunidades over turnos: turnos 3
    // shows 3 with an empty forest, but 0 when oportunidades is 0.
    const Caso casos[] = {
        {R"({"turnos": 3})", R"({"oportunidades": 2.0, "pode_explorar": true})", true, true, "", 2},
        // Chances sobram, mas o servidor não oferece a floresta.
        {R"({"turnos": 3})", R"({"oportunidades": 2, "pode_explorar": true})", false, false,
         "A arena de caça ainda não está disponível neste servidor. Cace pelo site.", 2},
        {R"({"turnos": 3})", R"({})", true, false, "Consultando os caçadores…", 3},
        {R"({"turnos": 3})", R"({"oportunidades": 0, "pode_explorar": false, "motivo": "Cansado."})", true,
         false, "Cansado.", 0},
        {R"({"turnos": 3})", R"({"oportunidades": 0, "pode_explorar": false})", true, false,
         sem_oportunidades, 0},
        {R"({"turnos": 3})", R"({"oportunidades": 0, "pode_explorar": false, "motivo": ""})", true, false,
         sem_oportunidades, 0},
        // Sem `pode_explorar`: possível enquanto houver chances.
        {R"({"turnos": 3})", R"({"oportunidades": 1})", true, true, "", 1},
        {R"({"turnos": 3})", R"({"oportunidades": 0})", true, false, sem_oportunidades, 0},
        // Sem `oportunidades` na floresta, os turnos do personagem.
        {R"({"turnos": 4.0})", R"({"custo": "x"})", true, true, "", 4},
        {R"({})", R"({"custo": "x"})", true, false, sem_oportunidades, 0},
    };
    for (const auto& c : casos) {
        auto lista = SenhorFloresta::opcoes("radazuzor", json(c.personagem), json(c.floresta), c.disponivel);
        // Guards the lista[0] access below, where cacar is expected at the front for every row.
        ASSERT_FALSE(lista.empty());
        const OpcaoDialogo& cacar = lista[0];
        EXPECT_EQ(cacar.id, "cacar");
        EXPECT_EQ(cacar.rotulo, "Caçar");
        EXPECT_EQ(cacar.habilitada, c.habilitada) << c.floresta;
        EXPECT_EQ(cacar.motivo, c.motivo) << c.floresta;
        // The closing parenthesis is part of the searched text, so an expected 2 cannot match 20,
        // nor 2.0 as the JSON writes it.
        EXPECT_NE(cacar.detalhe.find("(restam " + std::to_string(c.restam) + ")"), std::string::npos)
            << c.floresta << " " << cacar.detalhe;
    }
}

TEST(SenhorFloresta, DetalheDeCacarComCusto) {
    // An empty character is enough because oportunidades supplies the count. Without custo the
    // text must end right after the count, with no dangling separator; with custo the value
    // follows one more middle dot.
    auto sem_custo =
        SenhorFloresta::opcoes("vovededuv", Valor::object(), json(R"({"oportunidades": 5})"), true);
    EXPECT_EQ(sem_custo[0].detalhe,
              "Galeria de caça de Vovededuv: uma fera de cada vez · usa 1 oportunidade (restam 5)");
    auto com_custo = SenhorFloresta::opcoes("radazuzor", Valor::object(),
                                            json(R"({"oportunidades": 5, "custo": "1 turno"})"), true);
    EXPECT_EQ(com_custo[0].detalhe,
              "Fosso de caça de Radazuzor: uma fera de cada vez · usa 1 oportunidade (restam 5) · 1 turno");
}

TEST(SenhorFloresta, OpcoesExtrasPorSenhorENivel) {
    Valor floresta = json(R"({"oportunidades": 1, "pode_explorar": true})");
    struct Caso {
        const char* cidade;
        const char* personagem;
        Ids opcoes;
    };
    // The dragon appears at level 15 but not at 14, and a character with no nivel does not get it
    // either. Vovededuv shows neither extra even at level 30, since its record has both flags off.
    // Order counts too: the extras sit between cacar and info, and adeus closes the list.
    const Caso casos[] = {
        {"radazuzor", R"({"nivel": 15.0})", {"cacar", "caca_do_dia", "dragao", "info", "adeus"}},
        {"radazuzor", R"({"nivel": 14.0})", {"cacar", "caca_do_dia", "info", "adeus"}},
        {"radazuzor", R"({})", {"cacar", "caca_do_dia", "info", "adeus"}},
        {"zuver", R"({"nivel": 30})", {"cacar", "caca_do_dia", "dragao", "info", "adeus"}},
        {"vovededuv", R"({"nivel": 30})", {"cacar", "info", "adeus"}},
    };
    for (const auto& c : casos) {
        auto lista = SenhorFloresta::opcoes(c.cidade, json(c.personagem), floresta, true);
        EXPECT_EQ(ids(lista), c.opcoes) << c.cidade << " " << c.personagem;
    }

    // Kept in a variable because the pointers from achar refer to its elements.
    auto lista = SenhorFloresta::opcoes("radazuzor", json(R"({"nivel": 15})"), floresta, true);
    const OpcaoDialogo* dia = achar(lista, "caca_do_dia");
    ASSERT_NE(dia, nullptr);
    EXPECT_EQ(dia->rotulo, "Caça do dia");
    EXPECT_FALSE(dia->habilitada);
    EXPECT_EQ(dia->detalhe, "A fera marcada do dia paga o ouro em dobro (Trilha dos Caçadores).");
    EXPECT_EQ(dia->motivo, "Chega na G3, com a rota nova da API da Trilha dos Caçadores.");
    const OpcaoDialogo* dragao = achar(lista, "dragao");
    ASSERT_NE(dragao, nullptr);
    EXPECT_EQ(dragao->rotulo, "Enfrentar o Dragão");
    EXPECT_EQ(dragao->detalhe, "O Ombrusk (nível 15). Nesta fase, a luta abre no site.");
    EXPECT_TRUE(dragao->habilitada);
    EXPECT_TRUE(dragao->destaque);
    EXPECT_EQ(achar(lista, "info")->rotulo, "Como funciona a caça");
    EXPECT_EQ(achar(lista, "adeus")->rotulo, "Até logo");
}

TEST(SenhorFloresta, FlorestaSemConsultaUsaOsTurnosSemExplorar) {
    // The character passed to opcoes below is empty, so the 6 can only come from this value, which
    // must carry the turnos along. The server flag is true, so the refusal and its reason come
    // from here too.
    Valor f = SenhorFloresta::floresta_sem_consulta(json(R"({"turnos": 6.0})"));
    auto lista = SenhorFloresta::opcoes("radazuzor", Valor::object(), f, true);
    EXPECT_FALSE(lista[0].habilitada);
    EXPECT_EQ(lista[0].motivo, "Não foi possível consultar a Floresta agora.");
    EXPECT_NE(lista[0].detalhe.find("(restam 6)"), std::string::npos);
}

}  // namespace
}  // namespace ididu
