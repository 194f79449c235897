// Registro das cenas: todo caminho abre alguma coisa, a provisória diz qual é e avisa, e a cena de
// verdade registrada depois vence.
#include "src/cenas/cena_provisoria.hpp"
#include "src/cenas/cenas.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

namespace {

using namespace ididu;

class RegistroCenasJogo : public ::testing::Test {
  protected:
    void SetUp() override { motor::RegistroCenas::limpar(); }
    void TearDown() override { motor::RegistroCenas::limpar(); }
};

TEST_F(RegistroCenasJogo, CaminhoSemCenaAbreAProvisoriaQueDizOCaminhoEAvisa) {
    cenas::registrar_todas();
    for (std::string_view c : cenas::CAMINHOS) EXPECT_TRUE(motor::RegistroCenas::existe(c)) << c;

    motor::CapturaRegistro registro;
    motor::Arvore arvore;
    ASSERT_TRUE(arvore.mudar_cena(std::string(cenas::ARENA)));
    arvore.passo(1.0 / 60);
    auto* cena = dynamic_cast<CenaProvisoria*>(arvore.cena_atual());
    ASSERT_NE(cena, nullptr);
    EXPECT_EQ(arvore.caminho_cena(), cenas::ARENA);
    auto* texto = cena->obter_no_como<motor::Rotulo>("Interface/Centro/Coluna/Caminho");
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->texto(), "cenas/arena");
    ASSERT_NE(cena->meta(CenaProvisoria::META), nullptr);
    EXPECT_EQ(registro.avisos(), std::vector<std::string>{"Cena ainda não construída: cenas/arena"});
}

TEST_F(RegistroCenasJogo, CenaDeVerdadeVenceAProvisoriaNasDuasOrdens) {
    auto de_verdade = [] { return std::make_unique<motor::No>("Radazuzor"); };
    // Antes: registrar_todas não a troca pela provisória.
    cenas::registrar(std::string(cenas::RADAZUZOR), de_verdade);
    cenas::registrar_todas();
    // Depois: a linha nova substitui a provisória.
    cenas::registrar(std::string(cenas::ARENA), de_verdade);

    for (std::string_view c : {cenas::RADAZUZOR, cenas::ARENA}) {
        auto no = motor::RegistroCenas::criar(c);
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(no->nome(), "Radazuzor") << c;
    }
    EXPECT_NE(dynamic_cast<CenaProvisoria*>(motor::RegistroCenas::criar(cenas::VOVEDEDUV).get()), nullptr);
}

}  // namespace
