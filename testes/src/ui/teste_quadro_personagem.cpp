// Quadro do personagem: barras pelo registro (ausências, acima do máximo, negativos, experiência),
// nome ajustado de 18 a 13 px, precedência do nome da ficha, selo e linha do nível, efeitos e a
// reação de dor do estúdio quando a vida cai com o quadro na tela; o retrato de reserva.
#include "src/ui/interface/quadro_personagem.hpp"

#include "testes/src/ui/duplas_hud.hpp"

#include "motor/nucleo/servicos.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/interface/moldura_radazuzor.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ididu {
namespace {

// Frame inside a themed canvas layer of a 1280 × 720 interface, with doubles in place of the
// portrait factory and its studio. The tests call atualizar and identidade and read the nodes at
// once, with no tick in between; estudio.reacoes records the reactions asked of the portrait.
class QuadroTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        fabrica.estudio = &estudio;
        // Has to come before criar_filho<Quadro>, so that the double is already registered when
        // the frame is created. The unique_ptr lets the swap start here and end in TearDown.
        servico = std::make_unique<motor::SubstituirServico<FabricaRetrato>>(
            std::string(FabricaRetrato::NOME_SERVICO), &fabrica);
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        auto* camada = arvore.raiz()->criar_filho<motor::CamadaCanvas>("Camada", 10);
        camada->definir_tema(Tema::criar());
        quadro = camada->criar_filho<Quadro>();
        ui->organizar();
    }
    // Ends the swap while the tree is still alive; left to the destructors, arvore would go first,
    // being declared later.
    void TearDown() override { servico.reset(); }

    static Valor registro(int vida) {
        return Valor{{"nome", "Brakka"}, {"vida", {{"atual", vida}, {"maxima", 60}}}};
    }

    teste::EstudioDuplo estudio;
    teste::FabricaDupla fabrica;
    std::unique_ptr<motor::SubstituirServico<FabricaRetrato>> servico;
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    Quadro* quadro = nullptr;
};

TEST_F(QuadroTeste, ComecaComTracos) {
    EXPECT_EQ(quadro->nome->texto(), "—");
    EXPECT_EQ(quadro->nivel->texto(), "—");
    EXPECT_EQ(quadro->ouro->texto(), "—");
    EXPECT_EQ(Quadro::texto_barra(quadro->barra_vida), "Vida —");
    EXPECT_FALSE(quadro->efeitos->visivel());
    EXPECT_TRUE(quadro->barra_xp->visivel());
    quadro->atualizar(Valor::object());
    EXPECT_EQ(quadro->nome->texto(), "—") << "registro vazio é ignorado";
}

TEST_F(QuadroTeste, BarrasPeloRegistro) {
    struct Caso {
        const char* nome;
        Valor registro;
        std::string vida;
        double valor_vida;
        std::string energia;
    };
    // One frame takes these in turn, so a case must not inherit from the one before: energy goes
    // from "3 / 1" back to "—" when it is not an object. A missing maximum counts as 1, hence "0 /
    // 1" without vida. The text shows the raw numbers (70 / 60, -5 / 60), while the bar holds its
    // value between 0 and the maximum.
    const Caso casos[] = {
        {"sem vida", Valor{{"nome", "a"}}, "Vida 0 / 1", 0, "Energia —"},
        {"acima do máximo", Valor{{"nome", "a"}, {"vida", {{"atual", 70}, {"maxima", 60}}}}, "Vida 70 / 60",
         60, "Energia —"},
        {"negativa", Valor{{"nome", "a"}, {"vida", {{"atual", -5}, {"maxima", 60}}}}, "Vida -5 / 60", 0,
         "Energia —"},
        {"milhares",
         Valor{{"nome", "a"}, {"vida", {{"atual", 1250}, {"maxima", 1300}}}, {"energia", {{"atual", 3}}}},
         "Vida 1.250 / 1.300", 1250, "Energia 3 / 1"},
        {"energia que não é dicionário", Valor{{"nome", "a"}, {"energia", 12}}, "Vida 0 / 1", 0, "Energia —"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        quadro->atualizar(c.registro);
        EXPECT_EQ(Quadro::texto_barra(quadro->barra_vida), c.vida);
        EXPECT_DOUBLE_EQ(quadro->barra_vida->valor(), c.valor_vida);
        EXPECT_EQ(Quadro::texto_barra(quadro->barra_energia), c.energia);
    }
}

TEST_F(QuadroTeste, ExperienciaEscondeMostraETotal) {
    quadro->atualizar(Valor{{"nome", "a"}, {"experiencia", Valor::object()}});
    EXPECT_FALSE(quadro->barra_xp->visivel());
    // The percentage is cut, not rounded: 41.7 shows as 41%.
    quadro->atualizar(Valor{
        {"nome", "a"},
        {"experiencia", {{"progresso", 1250}, {"necessario", 3000}, {"percentual", 41.7}, {"total", 9000}}}});
    EXPECT_TRUE(quadro->barra_xp->visivel());
    EXPECT_EQ(Quadro::texto_barra(quadro->barra_xp), "XP 1.250 / 3.000 · 41%");
    EXPECT_EQ(quadro->barra_xp->dica(), "Experiência total: 9.000");
    // With necessario at 0 there is no fraction to show, so the text falls back to the total
    // alone.
    quadro->atualizar(Valor{{"nome", "a"}, {"experiencia", {{"necessario", 0}, {"total", 12345}}}});
    EXPECT_EQ(Quadro::texto_barra(quadro->barra_xp), "XP 12.345");
}

TEST_F(QuadroTeste, BolsaComMilhares) {
    quadro->atualizar(Valor{{"nome", "a"}, {"ouro", 1234567}, {"gemas", 3}});
    EXPECT_EQ(quadro->ouro->texto(), "1.234.567");
    EXPECT_EQ(quadro->gemas->texto(), "3");
    EXPECT_EQ(quadro->turnos->texto(), "0");
}

TEST_F(QuadroTeste, NomeAjustadoDe18A13) {
    // Read anew after each atualizar, which fits the size again to the new name. The 120 W cannot
    // fit even at the smallest size, so the ellipsis takes over and the hint keeps the full name.
    auto tamanho = [this] { return quadro->nome->tamanho_fonte_tema(); };
    quadro->atualizar(Valor{{"nome", "Zé"}});
    EXPECT_EQ(tamanho(), 18);
    quadro->atualizar(Valor{{"nome", "Brakka Martelo-de-Pedra da Montanha"}});
    EXPECT_LT(tamanho(), 18);
    EXPECT_GE(tamanho(), 13);
    quadro->atualizar(Valor{{"nome", std::string(120, 'W')}});
    EXPECT_EQ(tamanho(), 13) << "nunca abaixo de 13; o resto é cortado com reticências";
    EXPECT_TRUE(quadro->nome->reticencias());
    EXPECT_EQ(quadro->nome->dica(), std::string(120, 'W'));
}

TEST_F(QuadroTeste, NomeDaFichaNivelESelo) {
    // Level 0 counts as no level for the badge, but the line below still prints it.
    quadro->atualizar(Valor{{"nome", "conta"}, {"nivel", 0}, {"raca", {{"nome", "Anão"}}}});
    EXPECT_EQ(quadro->nivel->texto(), "—");
    EXPECT_EQ(quadro->linha->texto(), "Anão · Nível 0");
    quadro->identidade(
        Valor{{"identidade", {{"nome_personagem", "Brakka"}, {"titulo", "Ferreiro"}, {"nivel", 9}}}});
    EXPECT_EQ(quadro->nome->texto(), "Brakka");
    EXPECT_EQ(quadro->linha->texto(), "Ferreiro · Anão · Nível 0")
        << "o nível do registro vale sobre o da ficha";
    // An empty name on the sheet does not hide the record's, so "conta" returns. This call also
    // drops the sheet's title, and the next record has no raca, which leaves the line as just
    // "Nível 12".
    quadro->identidade(Valor{{"identidade", {{"nome_personagem", ""}}}});
    EXPECT_EQ(quadro->nome->texto(), "conta");
    quadro->atualizar(Valor{{"nome", "conta"}, {"nivel", 12}});
    EXPECT_EQ(quadro->nivel->texto(), "12");
    EXPECT_EQ(quadro->linha->texto(), "Nível 12");
}

TEST_F(QuadroTeste, EfeitosEmChipsComDuracao) {
    struct Caso {
        Valor efeito;
        std::string chip;
        std::string dica;
    };
    // lutas gives a counted duration, singular for 1. Without it, two of the tipos have a phrase
    // of their own, while bencao_cidade has none and its hint ends at texto. A missing nome shows
    // as "Efeito".
    const Caso casos[] = {
        {Valor{{"nome", "Veneno"}, {"lutas", 1}}, "Veneno · 1 luta", "Veneno\nDuração: mais 1 luta."},
        {Valor{{"nome", "Força"}, {"texto", "+2"}, {"lutas", 3}}, "Força · 3 lutas",
         "Força\n+2\nDuração: mais 3 lutas."},
        {Valor{{"tipo", "bencao_cidade"}, {"texto", "Até a próxima morte."}}, "Efeito",
         "Efeito\nAté a próxima morte."},
        {Valor{{"nome", "Bênção"}, {"tipo", "bencao_zazudu"}}, "Bênção",
         "Bênção\nDuração: até a próxima morte."},
        {Valor{{"nome", "B"}, {"tipo", "bencao_zazudu_pendente"}}, "B",
         "B\nDuração: começa ao deixar o Cemitério."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chip);
        // The 3 in the list is not an effect and must be skipped. Finding one child on each turn
        // also proves that the chips of the previous record are gone at once, without a tick.
        quadro->atualizar(Valor{{"nome", "a"}, {"efeitos", Valor::array({c.efeito, 3})}});
        ASSERT_TRUE(quadro->efeitos->visivel());
        ASSERT_EQ(quadro->efeitos->contar_filhos(), 1u) << "o que não é dicionário fica de fora";
        auto* chip = dynamic_cast<motor::Controle*>(quadro->efeitos->filho(0));
        EXPECT_EQ(chip->obter_no_como<motor::Rotulo>("Texto")->texto(), c.chip);
        EXPECT_EQ(chip->dica(), c.dica);
        EXPECT_EQ(Quadro::texto_efeito(c.efeito), c.dica);
    }
    // A value that is not a list and a list without objects both have to hide the row, which the
    // loop above left visible.
    for (const Valor& nada : {Valor("x"), Valor::array({1, "a"})}) {
        quadro->atualizar(Valor{{"nome", "a"}, {"efeitos", nada}});
        EXPECT_FALSE(quadro->efeitos->visivel());
    }
}

TEST_F(QuadroTeste, DorQuandoAVidaCaiComOQuadroNaTela) {
    quadro->atualizar(registro(50));
    EXPECT_TRUE(estudio.reacoes.empty()) << "o primeiro registro nunca reage";
    quadro->atualizar(registro(40));
    EXPECT_EQ(estudio.reacoes, (std::vector<std::string>{"dor"}));
    quadro->atualizar(registro(45));
    EXPECT_EQ(estudio.reacoes.size(), 1u) << "subir não dói";

    // A fall while hidden causes no reaction, and mostrar does not replay it: after 45 to 40
    // hidden and 40 to 35 shown, the count is 2 and not 3.
    quadro->esconder();
    quadro->atualizar(registro(40));
    EXPECT_EQ(estudio.reacoes.size(), 1u);
    quadro->mostrar();
    quadro->atualizar(registro(35));
    EXPECT_EQ(estudio.reacoes.size(), 2u) << "35 é comparado com 40, guardado mesmo escondido";
}

TEST_F(QuadroTeste, RetratoConfiguradoComOsPadroes) {
    // "é" takes two bytes in UTF-8, so the initial has to be taken and capitalised by character,
    // not by byte.
    quadro->atualizar(Valor{{"nome", "élfa"}});
    EXPECT_EQ(quadro->retrato->inicial(), "É");
    EXPECT_EQ(RetratoRedondo::inicial_de("   "), "?");
    EXPECT_EQ(RetratoRedondo::inicial_de("brakka"), "B");
}

TEST(Moldura, TabuaComJuntasEscurasEOpacidade) {
    const motor::Imagem img = Moldura::imagem_tabua();
    ASSERT_EQ(img.largura(), 256);
    ASSERT_EQ(img.altura(), 96);
    const motor::Pixel junta = img.pixel(10, 32);
    const motor::Pixel meio = img.pixel(10, 40);
    // The expected alpha goes through the same de_cor conversion, so 0.97 is rounded alike on both
    // sides.
    EXPECT_EQ(junta.a, motor::Pixel::de_cor(motor::Cor(0, 0, 0, 0.97f)).a);
    EXPECT_LT(int(junta.r) + junta.g + junta.b, int(meio.r) + meio.g + meio.b);
    EXPECT_EQ(Moldura::textura_tabua().get(), Moldura::textura_tabua().get()) << "montada uma vez";
}

}  // namespace
}  // namespace ididu
