// Contrato do construtor de cidade na cidade de caixas: gatilhos de cada lugar, rotas pelo grafo (lugar,
// marco, id desconhecido), dados do mapa novos a cada chamada, tipos de ícone conhecidos e a mesma
// cidade em toda montagem.
#include "src/cena/cidade_caixas.hpp"

#include "motor/fisica/area.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/logica/rotas_cidade.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace ididu {
namespace {

// Each test gets its own fixture, so edits to one city cannot leak into the next test. `cidade` is
// a plain pointer to a node created under the tree's root, so it must not be used after `arvore`
// is gone.
class CaixasTeste : public ::testing::Test {
  protected:
    CaixasTeste() {
        // Runs before the city is created, so the city is built in a tree that already has its
        // physics world.
        motor::MundoFisico::garantir(arvore);
        cidade = arvore.raiz()->criar_filho<CidadeCaixas>("vovededuv", 5);
    }
    motor::Arvore arvore;
    CidadeCaixas* cidade = nullptr;
};

TEST_F(CaixasTeste, GatilhoPorLugar) {
    const auto areas = cidade->nos_no_grupo_abaixo(ConstrutorCidade::GRUPO_PONTO);
    // Stops the test on a wrong count. Without it, an empty group would skip the loop and pass
    // with nothing checked.
    ASSERT_EQ(areas.size(), cidade->pontos.size());
    for (motor::No* n : areas) {
        auto* a = dynamic_cast<motor::Area*>(n);
        ASSERT_NE(a, nullptr);
        const std::string id = motor::ler_texto(*a->meta("servico"));
        SCOPED_TRACE(id);
        EXPECT_EQ(a->nome(), "Ponto_" + id);
        // An id with no entry ends the test here, before the lookups below index `pontos` with it.
        ASSERT_TRUE(cidade->pontos.contains(id));
        EXPECT_EQ(motor::ler_texto(*a->meta("nome")), motor::ler_texto(cidade->pontos[id], "nome"));
        // Layer and mask are compared as whole values, so an extra bit fails as well as a wrong
        // one.
        EXPECT_EQ(a->camada_colisao(), 4u);
        EXPECT_EQ(a->mascara_colisao(), 2u);
        EXPECT_FALSE(a->monitoravel());
        auto esfera = std::dynamic_pointer_cast<const motor::FormaEsfera>(a->forma(0));
        ASSERT_NE(esfera, nullptr);
        EXPECT_FLOAT_EQ(esfera->raio(), 3.0f);
        const motor::Vetor3 p = ConstrutorCidade::ler_ponto3(cidade->pontos[id]["posicao"]);
        // The sphere's centre sits 1 above the place: a point at (10, 0, 5) gives (10, 1, 5), and
        // radius 3 then covers y from -2 to 4.
        EXPECT_EQ(a->posicao_global(), p + motor::Vetor3(0, 1, 0));
    }
}

TEST_F(CaixasTeste, RotasPeloGrafo) {
    const motor::Vetor3 de = cidade->inicio();
    for (const char* id : {"cabana", "banco", "praca", "treino", "floresta", "forja", "saida"}) {
        SCOPED_TRACE(id);
        const auto r = cidade->rota_ate(id, de);
        // Must stop on a shorter route, because `front()` and `back()` on an empty one are
        // undefined.
        ASSERT_GE(r.size(), 2u);
        const motor::Vetor3 p = ConstrutorCidade::ler_ponto3(cidade->pontos[id]["posicao"]);
        EXPECT_EQ(r.back(), motor::Vetor2(p.x, p.z));
        EXPECT_EQ(r.front(), motor::Vetor2(de.x, de.z));
    }
    // The marker has its own fixed end point, while an unknown id yields an empty route rather
    // than a partial one.
    const auto poco = cidade->rota_ate("poco", de);
    ASSERT_GE(poco.size(), 2u);
    EXPECT_EQ(poco.back(), motor::Vetor2(5, 5));
    EXPECT_TRUE(cidade->rota_ate("castelo", de).empty());
}

TEST_F(CaixasTeste, DadosDoMapaNovosACadaChamada) {
    Valor a = cidade->dados_mapa();
    const Valor b = cidade->dados_mapa();
    EXPECT_EQ(a, b);
    // Emptying the first copy must change neither `b` nor what the next call returns.
    a["lugares"].clear();
    EXPECT_EQ(cidade->dados_mapa(), b);
    EXPECT_EQ(b["nome_area"], "Vovededuv");
    const Valor& l = b["lugares"];
    // Lots come first, in the order of `lotes()`, and the marker takes the one extra slot at the
    // end.
    ASSERT_EQ(l.size(), cidade->lotes().size() + 1);
    for (size_t i = 0; i < cidade->lotes().size(); ++i) EXPECT_EQ(l[i]["id"], cidade->lotes()[i]);
    EXPECT_EQ(l.back()["id"], "poco");
    EXPECT_EQ(l.back()["tipo"], "marco");
    static constexpr std::array<std::string_view, 21> TIPOS = {
        "cura",     "banco",     "cerveja", "treino", "armas",  "armaduras", "vidente",
        "pavilhao", "estalagem", "jardins", "clas",   "quadro", "conselho",  "pvp",
        "guia",     "cacadores", "portal",  "saida",  "marco",  "trilha",    "lugar"};
    for (const Valor& e : l) {
        SCOPED_TRACE(motor::ler_texto(e, "id"));
        EXPECT_NE(std::find(TIPOS.begin(), TIPOS.end(), motor::ler_texto(e, "tipo")), TIPOS.end());
        EXPECT_EQ(e["em_breve"].get<bool>(), motor::ler_texto(e, "id") == "forja");
        EXPECT_EQ(e["pos"].size(), 2u);
    }
}

TEST_F(CaixasTeste, AtendentesComLugarNoMundoETreinoComMestre) {
    for (const auto& [id, p] : cidade->pontos.items()) {
        SCOPED_TRACE(id);
        const Valor at = motor::ler_dic(p, "atendente");
        EXPECT_TRUE(at.contains("pos"));
        EXPECT_TRUE(at.contains("yaw"));
    }
    EXPECT_TRUE(cidade->pontos["treino"].contains("arena"));
    EXPECT_TRUE(cidade->pontos["treino"].contains("mestre"));
    ASSERT_NE(cidade->ciclo, nullptr);
    EXPECT_EQ(cidade->ciclo->nome(), "CicloDoDia");
    EXPECT_EQ(cidade->agua(), nullptr);
}

TEST_F(CaixasTeste, MesmaCidadeEmTodaMontagem) {
    auto* outra = arvore.raiz()->criar_filho<CidadeCaixas>("vovededuv", 5);
    EXPECT_EQ(outra->npcs_ambiente, cidade->npcs_ambiente);
    EXPECT_EQ(outra->pontos, cidade->pontos);
    // Fixing the count keeps the comparisons above from passing on two empty lists.
    EXPECT_EQ(cidade->npcs_ambiente.size(), 11u);
}

}  // namespace
}  // namespace ididu
