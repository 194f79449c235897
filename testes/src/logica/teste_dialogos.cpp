// Diálogos dos lugares da cidade: quem fala, a fala, as opções e o selo dos lugares que ainda não
// estão no 3D.
#include "src/logica/dialogos.hpp"
#include "testes/src/auxiliar_json.hpp"

#include "src/logica/senhor_floresta.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::json;

// Reduces the options to their ids in display order, so one comparison covers which options exist,
// how many there are and their sequence.
std::vector<std::string> ids(const std::vector<OpcaoDialogo>& opcoes) {
    std::vector<std::string> saida;
    for (const auto& o : opcoes) saida.push_back(o.id);
    return saida;
}

using Ids = std::vector<std::string>;

// Record of a place not yet open, with an attendant who has a role but no name. Only parte changes
// between callers, and it decides how the seal and the details name the stage.
Valor lugar_fechado(const char* parte) {
    Valor l =
        json(R"({"nome": "Tenda da Vidente", "nome_menu": "Vidente", "tipo": "vidente", "estado": "em_breve",
                       "site": "Leitura da sorte do dia.", "secao": "Mercado",
                       "atendente": {"nome": "", "papel": "a Vidente do Véu", "raca": "Elf", "sexo": "feminino"}})");
    l["parte"] = parte;
    return l;
}

// An open service place gets its service as the first option and the goodbye as the last. The hut
// has nothing between them, while the bank adds the link to the site.
TEST(Dialogos, LugarDeServicoAberto) {
    Valor cabana = json(R"({"nome": "Cabana de Cura", "tipo": "cura", "estado": "aberto",
        "atendente": {"nome": "Vovó Grushka", "papel": "Curandeira troll de Radazuzor", "raca": "Troll", "sexo": "feminino"}})");
    RegistroDialogo r = Dialogos::do_lugar("cabana", cabana, "radazuzor");
    EXPECT_EQ(r.id, "cabana");
    EXPECT_EQ(r.nome, "Vovó Grushka");
    EXPECT_EQ(r.papel, "Curandeira troll de Radazuzor");
    EXPECT_EQ(r.lugar, "Cabana de Cura");
    EXPECT_EQ(r.raca, "Troll");
    EXPECT_EQ(r.sexo, "feminino");
    EXPECT_EQ(r.retrato, "grushka");
    EXPECT_EQ(r.ilustracao, "healer-hut");
    // The expected speech is read from the table itself, so rewording that line there does not
    // break this check.
    EXPECT_EQ(r.fala, Dialogos::FALAS()[0].linhas[0]);
    EXPECT_FALSE(r.em_breve.has_value());
    // ASSERT stops the test here if the list differs, before the lines below index into it.
    ASSERT_EQ(ids(r.opcoes), (Ids{"servico", "adeus"}));
    EXPECT_EQ(r.opcoes[0].rotulo, "Cura e Alquimia de Viagem");
    EXPECT_EQ(r.opcoes[0].detalhe, "Curar a Vida pelo preço dd Ididu; comprar e usar poções.");
    EXPECT_TRUE(r.opcoes[0].destaque);
    EXPECT_TRUE(r.opcoes[0].habilitada);
    EXPECT_EQ(r.opcoes[1].rotulo, "Até logo");
    EXPECT_FALSE(r.opcoes[1].destaque);

    // O banco também leva ao site; sem `estado`, o lugar conta como aberto.
    Valor banco = json(R"({"nome": "Banco", "tipo": "banco",
        "atendente": {"nome": "Thrain Contamoedas", "papel": "Agente do Banco dd Ididu em Vovededuv", "raca": "Dwarf"}})");
    RegistroDialogo b = Dialogos::do_lugar("banco", banco, "vovededuv");
    ASSERT_EQ(ids(b.opcoes), (Ids{"servico", "site", "adeus"}));
    EXPECT_EQ(b.opcoes[0].rotulo, "Depositar e sacar");
    EXPECT_EQ(b.opcoes[1].rotulo, "Transferências, empréstimo e assalto");
    EXPECT_EQ(b.opcoes[1].detalhe, "Ficam no site por enquanto (Parte 3B).");
    EXPECT_EQ(b.fala, "Cada moeda contada duas vezes. A conta é uma só em todo d Ididu.");
    EXPECT_EQ(b.retrato, "thrain");
    // The bank attendant's record has no sexo, so the default applies.
    EXPECT_EQ(b.sexo, "masculino");
}

// Loops over the table itself, so an offer added to OFERTAS is covered without touching the test.
// The record's tipo is a dummy "x": the place id is what selects the offer.
TEST(Dialogos, TodaOfertaDeServicoAbertaViraAOpcaoServico) {
    for (const auto& oferta : Dialogos::OFERTAS) {
        Valor l =
            json(R"({"nome": "Lugar", "tipo": "x", "estado": "aberto", "atendente": {"papel": "Guarda"}})");
        RegistroDialogo r = Dialogos::do_lugar(oferta.id, l, "radazuzor");
        // Guards the access to the first and last options below, which would be undefined on an
        // empty list.
        ASSERT_FALSE(r.opcoes.empty()) << oferta.id;
        EXPECT_EQ(r.opcoes[0].id, "servico") << oferta.id;
        EXPECT_EQ(r.opcoes[0].rotulo, oferta.rotulo);
        EXPECT_EQ(r.opcoes.back().id, "adeus");
    }
}

// Without a name, each text moves up one field: the role is shown as the name and the place's name
// takes the role's line. The speech is then built from the role in lower case, accents included.
TEST(Dialogos, AtendenteSemNomeMostraOPapelEORetratoGenerico) {
    RegistroDialogo r = Dialogos::do_lugar("vidente", lugar_fechado("G3"), "radazuzor");
    EXPECT_EQ(r.nome, "a Vidente do Véu");
    EXPECT_EQ(r.papel, "Tenda da Vidente");
    EXPECT_EQ(r.retrato, "generico-elfo");
    EXPECT_EQ(r.ilustracao, "seer-tent");
    EXPECT_EQ(r.fala, "Sou a vidente do véu. Em que posso ajudar?");

    // Sem atendente nenhum: raça e sexo padrão, e boas-vindas ao lugar.
    RegistroDialogo vazio = Dialogos::do_lugar("poco", json(R"({"nome": "Poço", "tipo": "marco"})"), "zuver");
    EXPECT_EQ(vazio.nome, "");
    EXPECT_EQ(vazio.papel, "Poço");
    EXPECT_EQ(vazio.raca, "Human");
    EXPECT_EQ(vazio.sexo, "masculino");
    EXPECT_EQ(vazio.retrato, "generico-humano");
    EXPECT_EQ(vazio.ilustracao, "city-glukmoore");
    EXPECT_EQ(vazio.fala, "Bem-vindo a Poço.");
}

// An empty role, or one starting with "Mestra" or "Mestre" as in these cases, gives the welcome to
// the place. The other roles are put into the "Sou ..." sentence in lower case, where "ÉLFICA"
// becomes "élfica", so the conversion has to handle accented letters and not just ASCII.
TEST(Dialogos, FalaPadraoPeloPapel) {
    struct Caso {
        const char* papel;
        const char* fala;
    };
    const Caso casos[] = {
        {"", "Bem-vindo a Arena."},
        {"Mestra do Treinamento", "Bem-vindo a Arena."},
        {"Mestre de armas", "Bem-vindo a Arena."},
        {"Guarda do Portão", "Sou guarda do portão. Em que posso ajudar?"},
        {"ÉLFICA", "Sou élfica. Em que posso ajudar?"},
    };
    for (const auto& c : casos) {
        Valor l = json(R"({"nome": "Arena", "tipo": "treino", "estado": "aberto", "atendente": {}})");
        l["atendente"]["papel"] = c.papel;
        EXPECT_EQ(Dialogos::do_lugar("treino", l, "vovededuv").fala, c.fala) << c.papel;
    }
}

// In a closed place "detalhes" stands where the service would be, and the seal is filled in. Both
// need estado to say "em_breve"; a record without estado is treated as open.
TEST(Dialogos, LugarQueAindaNaoEstaNo3D) {
    RegistroDialogo r = Dialogos::do_lugar("vidente", lugar_fechado("G3"), "radazuzor");
    ASSERT_EQ(ids(r.opcoes), (Ids{"detalhes", "site", "adeus"}));
    EXPECT_EQ(r.opcoes[0].rotulo, "O que se faz aqui?");
    EXPECT_EQ(r.opcoes[0].detalhe, "");
    EXPECT_EQ(r.opcoes[1].rotulo, "Abrir no site");
    // The section name comes from the record's secao and is placed between quotes in the hint.
    EXPECT_EQ(r.opcoes[1].detalhe, "No site, o lugar fica no menu da cidade, em \"Mercado\".");
    EXPECT_EQ(r.opcoes[2].rotulo, "Até logo");
    // The next line dereferences the optional, which is valid only when it holds a value.
    ASSERT_TRUE(r.em_breve.has_value());
    EXPECT_EQ(*r.em_breve, "Em breve no 3D · fatia G3");

    // Um lugar de serviço fechado também: sem a opção de serviço e com o selo.
    Valor banco = json(R"({"nome": "Banco", "tipo": "banco", "estado": "em_breve", "parte": "3B",
                           "atendente": {"nome": "Zug, o Contador", "papel": "Agente"}})");
    RegistroDialogo b = Dialogos::do_lugar("banco", banco, "radazuzor");
    EXPECT_EQ(ids(b.opcoes), (Ids{"detalhes", "site", "adeus"}));
    EXPECT_EQ(b.em_breve.value_or(""), "Em breve no 3D · Parte 3B");
    // The attendant keeps the usual speech from the table although the place is closed.
    EXPECT_EQ(b.fala, Dialogos::FALAS()[1].linhas[0]);
}

// The same parte feeds two texts, the short seal and the long explanation. A part such as "G3" is
// called "fatia", one such as "3B" is called "Parte", and an empty one becomes "próxima fase". The
// lower-case "g3" falls under "Parte", so the test on the letter is case-sensitive.
TEST(Dialogos, TextoDaParteEDetalhes) {
    struct Caso {
        const char* parte;
        const char* selo;
    };
    const Caso casos[] = {{"G3", "Em breve no 3D · fatia G3"},
                          {"3B", "Em breve no 3D · Parte 3B"},
                          {"", "Em breve no 3D · próxima fase"},
                          {"g3", "Em breve no 3D · Parte g3"}};
    for (const auto& c : casos) {
        // The "?" stands in for a missing seal, turning it into a readable mismatch instead of a
        // read from an empty optional.
        EXPECT_EQ(Dialogos::do_lugar("vidente", lugar_fechado(c.parte), "radazuzor").em_breve.value_or("?"),
                  c.selo);
    }

    // The sentence joins four pieces of the record in order: the site text, the stage, the section
    // and the menu name.
    EXPECT_EQ(
        Dialogos::detalhes(lugar_fechado("G3")),
        "Leitura da sorte do dia. No 3D, este lugar chega na fatia G3. Por enquanto, use o site: menu da "
        "cidade, seção \"Mercado\" → \"Vidente\".");
    Valor sem_menu = lugar_fechado("");
    // Without nome_menu the sentence falls back to the full nome, "Tenda da Vidente".
    sem_menu.erase("nome_menu");
    EXPECT_EQ(
        Dialogos::detalhes(sem_menu),
        "Leitura da sorte do dia. No 3D, este lugar chega na próxima fase. Por enquanto, use o site: menu da "
        "cidade, seção \"Mercado\" → \"Tenda da Vidente\".");
}

// The exit has its own speech and options, and it ignores the "em_breve" in the record: no seal,
// no details and no site link. The last option keeps the id "adeus" but is labelled "Ficar", so
// code should go by the id and not by the label.
TEST(Dialogos, Saida) {
    RegistroDialogo r =
        Dialogos::do_lugar("saida", json(R"({"nome": "Estrada", "estado": "em_breve"})"), "radazuzor");
    EXPECT_EQ(r.fala,
              "A estrada leva para fora dd Ididu. Sair encerra a sessão do cliente 3D; o jogo pelo site "
              "continua como "
              "estava.");
    ASSERT_EQ(ids(r.opcoes), (Ids{"sair", "adeus"}));
    EXPECT_EQ(r.opcoes[0].rotulo, "Sair para os campos");
    EXPECT_EQ(r.opcoes[0].detalhe, "Encerra o cliente 3D (não desloga o site).");
    EXPECT_EQ(r.opcoes[1].rotulo, "Ficar");
    EXPECT_FALSE(r.em_breve.has_value());
}

// In the forest the speaker depends on the city and not on the record: the attendant "Grok" is
// replaced by the lord of the city passed in. The same record and context give a Troll in
// radazuzor and a Dwarf in vovededuv, although the record says Troll both times.
TEST(Dialogos, FlorestaFalaPeloSenhorDaCidade) {
    Valor trilha = json(R"({"nome": "Trilha dos Caçadores", "tipo": "trilha",
        "atendente": {"nome": "Grok", "papel": "Chefe", "raca": "Troll"}})");
    ContextoDialogo ctx;
    // The numbers are written as 4.0 and 20.0, so the character's values reach the dialogue as
    // floating point.
    ctx.personagem = json(R"({"turnos": 4.0, "nivel": 20.0})");
    RegistroDialogo r = Dialogos::do_lugar("floresta", trilha, "radazuzor", ctx);
    EXPECT_EQ(r.nome, "Hrugg Olho-de-Névoa");
    EXPECT_EQ(r.papel, "Senhor da Floresta de Radazuzor, caçador veterano");
    EXPECT_EQ(r.raca, "Troll");
    EXPECT_EQ(r.lugar, "Trilha dos Caçadores");
    EXPECT_EQ(r.retrato, "hrugg");
    EXPECT_EQ(r.ilustracao, "fosso-de-caca");
    // Compared with the source of the lords' lines. The check below for non-empty text matters
    // because two missing lines would also be equal.
    EXPECT_EQ(r.fala, SenhorFloresta::fala("radazuzor", "saudacao"));
    EXPECT_FALSE(r.fala.empty());
    EXPECT_EQ(ids(r.opcoes), (Ids{"cacar", "caca_do_dia", "dragao", "info", "adeus"}));
    // Floresta ainda não lida: "Caçar" espera.
    EXPECT_FALSE(r.opcoes[0].habilitada);
    // A disabled option stays in the list and carries the reason to show.
    EXPECT_EQ(r.opcoes[0].motivo, "Consultando os caçadores…");

    RegistroDialogo v = Dialogos::do_lugar("floresta", trilha, "vovededuv", ctx);
    EXPECT_EQ(v.nome, "Varod Ariri-zi-Redaz");
    EXPECT_EQ(v.raca, "Dwarf");
    EXPECT_EQ(v.retrato, "zoroz");
    EXPECT_EQ(v.ilustracao, "galeria-de-caca");
    // With an identical context this city offers neither the hunt of the day nor the dragon, so
    // those two options depend on the city.
    EXPECT_EQ(ids(v.opcoes), (Ids{"cacar", "info", "adeus"}));
}

}  // namespace
}  // namespace ididu
