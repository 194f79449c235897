// Barra de atalhos e menu de ícones: geometria das células, dicas, selo das cartas, clique por
// pressão e soltura no mesmo espaço, lampejo da tecla e espaços que faltam na lista.
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/menu_icones.hpp"

#include "testes/src/ui/duplas_hud.hpp"

#include "motor/ui/interface.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using motor::Vetor2;

class BarraMenuTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string erro;
        // Uses the project's real key file, so the key names expected in the tests, such as K for
        // the mail, depend on it.
        ASSERT_TRUE(mapa.carregar_padroes(teste::raiz_do_projeto() + "/assets/entrada/padrao.json", &erro));
        // The bar and the menu get their key names from this map through the service, so a test
        // can erase a trigger from mapa and see the labels change.
        servico = std::make_unique<motor::SubstituirServico<motor::MapaEntrada>>(
            motor::MapaEntrada::NOME_SERVICO, &mapa);
        ui = motor::Interface::instalar(arvore);
        auto* camada = arvore.raiz()->criar_filho<motor::CamadaCanvas>("Camada", 10);
        barra = camada->criar_filho<BarraAtalhos>();
        menu = camada->criar_filho<MenuIcones>();
        // Places the menu to the right of the bar, which is 556 wide. The tests use local
        // coordinates, so this offset does not appear in their numbers.
        menu->definir_posicao(Vetor2(700, 0));
        barra->acionado.conectar([this](const SlotAtalho& s) { acionados.push_back(s.indice); });
        menu->escolhido.conectar([this](const std::string& id) { escolhidos.push_back(id); });
        ui->organizar();
    }
    // Hands the event straight to the control, without the interface picking a target by position.
    // The result tells whether the control consumed it.
    bool botao(motor::Controle* c, Vetor2 local, bool pressionado) {
        motor::EventoBotaoMouse b;
        b.botao = motor::BotaoMouse::ESQUERDO;
        b.pressionado = pressionado;
        b.posicao = local;
        c->receber_entrada(b);
        return b.tratado;
    }

    // Members are destroyed in reverse order: the tree goes first, then the service, and last the
    // map that the service points to. Keep this order.
    motor::MapaEntrada mapa;
    std::unique_ptr<motor::SubstituirServico<motor::MapaEntrada>> servico;
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    BarraAtalhos* barra = nullptr;
    MenuIcones* menu = nullptr;
    std::vector<int> acionados;
    std::vector<std::string> escolhidos;
};

TEST_F(BarraMenuTeste, GeometriaDoMenu) {
    // The numbers fit two rows of five 40 px cells with a 4 px gap and a margin of 10. Cell 7 is
    // column 2 of row 1: x = 10 + 2 × 44 = 98, y = 10 + 44 = 54. Cell 9 ends at 226 × 94, and the
    // margin gives 236 × 104.
    EXPECT_EQ(menu->tamanho_minimo_combinado(), Vetor2(236, 104));
    EXPECT_EQ(menu->retangulo(7).posicao, Vetor2(98, 54));
    EXPECT_EQ(menu->retangulo(9).fim(), Vetor2(226, 94));
    EXPECT_EQ(menu->indice_em(Vetor2(50, 20)), -1) << "vão entre células";
    EXPECT_EQ(menu->indice_em(Vetor2(5, 5)), -1) << "margem";
}

TEST_F(BarraMenuTeste, SeloEDicaDasCartas) {
    struct Caso {
        int64_t quantas;
        std::string selo;
        std::string segunda_linha;
    };
    // The badge stops at 99 and then shows "99+", while the tooltip keeps the exact number and
    // chooses singular or plural. A negative count behaves like zero: no badge and no second line.
    for (const Caso& c :
         {Caso{0, "", ""}, Caso{1, "1", "\n1 mensagem não lida"}, Caso{99, "99", "\n99 mensagens não lidas"},
          Caso{250, "99+", "\n250 mensagens não lidas"}, Caso{-4, "", ""}}) {
        menu->mensagens_novas(c.quantas);
        EXPECT_EQ(menu->selo_texto(), c.selo) << c.quantas;
        EXPECT_EQ(menu->dica(2), "Correio (K)" + c.segunda_linha);
    }
    EXPECT_EQ(menu->dica(9), "Sair do cliente (o site continua)");
    EXPECT_EQ(menu->nome_tecla(9), "");
    mapa.apagar_gatilhos("abrir_mapa");
    menu->atualizar_teclas();
    EXPECT_EQ(menu->dica(7), "Mapa da cidade") << "sem tecla, sem parênteses";
}

TEST_F(BarraMenuTeste, CliqueNoMenuEscolheEVaoSoConsome) {
    // A press is enough here, as no release is sent. The press in the gap at x = 52 is consumed
    // too, but adds nothing to escolhidos.
    EXPECT_TRUE(botao(menu, menu->retangulo(4).centro(), true));
    EXPECT_TRUE(botao(menu, Vetor2(52, 30), true));
    EXPECT_EQ(escolhidos, (std::vector<std::string>{"banco"}));
}

TEST_F(BarraMenuTeste, GeometriaDaBarraEEspacosQueFaltam) {
    // The numbers fit ten 50 px slots, 54 apart, after a margin of 10: slot 2 starts at 10 + 2 ×
    // 54 = 118 and the width is 10 + 9 × 54 + 50 + 10 = 556. So x = 62 falls in the gap between
    // slots 0 and 1.
    EXPECT_EQ(barra->tamanho_minimo_combinado(), Vetor2(556, 80));
    EXPECT_EQ(barra->retangulo(2).posicao, Vetor2(118, 20));
    EXPECT_EQ(barra->indice_em(Vetor2(62, 30)), -1);
    // Gives a list with a single slot; positions beyond it must answer as empty slots with no key.
    barra->definir({SlotAtalho{0, "atalho_1", "atacar", nullptr, "Atacar"}}, false);
    EXPECT_EQ(barra->espaco(5).tipo, "vazio");
    EXPECT_EQ(barra->dica_do_espaco(5), "Espaço vazio");
    EXPECT_EQ(barra->tecla_do_espaco(5), "") << "além da lista";
    EXPECT_EQ(barra->dica_em(Vetor2(3, 3)), "Barra de atalhos") << "fora dos espaços, a legenda";
}

TEST_F(BarraMenuTeste, CliqueSoComPressaoESolturaNoMesmoEspaco) {
    barra->definir(Atalhos::slots_fora(Valor::object(), Valor::object()), false);
    const auto centro = [this](int i) { return barra->retangulo(i).centro(); };
    // Two sequences that must not fire: pressing slot 2 and releasing on 3, then pressing in a gap
    // and releasing on 3.
    botao(barra, centro(2), true);
    botao(barra, centro(3), false);
    botao(barra, Vetor2(62, 30), true);
    botao(barra, centro(3), false);
    EXPECT_TRUE(acionados.empty());
    botao(barra, centro(0), true);
    EXPECT_EQ(barra->indice_pressionado(), 0);
    EXPECT_TRUE(botao(barra, centro(0), false));
    EXPECT_EQ(acionados, (std::vector<int>{0}));
    EXPECT_EQ(barra->indice_pressionado(), -1);
}

TEST_F(BarraMenuTeste, AcionarForaDaFaixaNadaVazioSemLampejo) {
    barra->acionar(10);
    barra->acionar(-1);
    EXPECT_TRUE(acionados.empty());
    // Slot 4 is empty here, as no list was given. It still emits its signal, but is not marked as
    // pressed.
    barra->acionar(4);
    EXPECT_EQ(acionados, (std::vector<int>{4})) << "o vazio também anuncia";
    EXPECT_EQ(barra->indice_pressionado(), -1);
    barra->acionar(0);
    EXPECT_EQ(barra->indice_pressionado(), 0);
    // At 0.1 s the flash of 0.12 s is still on; the next 0.05 s brings the total to 0.15 s and it
    // has ended.
    arvore.passar(0.1);
    EXPECT_EQ(barra->indice_pressionado(), 0);
    arvore.passar(0.05);
    EXPECT_EQ(barra->indice_pressionado(), -1) << "lampejo de 0,12 s";
}

TEST_F(BarraMenuTeste, DicasDosEspacos) {
    // Tooltip lines appear only when they have content. The potion has cost 0 and a count of 2, so
    // it shows the bag line; the ability below has cost 5 and a count of -1, so it shows the cost
    // line and the reason it is blocked.
    SlotAtalho pocao{6, "atalho_7", "pocao", "vida", "Poção de Vida", "×2", 0, 2, true, "", "Cura 30."};
    EXPECT_EQ(BarraAtalhos::dica(pocao), "Poção de Vida  [7]\nNa bolsa: 2\nCura 30.");
    SlotAtalho hab{1, "atalho_2", "habilidade", 3, "Golpe", "5⚡", 5, -1, false, "Só em combate.", ""};
    EXPECT_EQ(BarraAtalhos::dica(hab), "Golpe  [2]\nCusto: 5 de Energia\nSó em combate.");
    // dica() is static and looks the key up at the time of the call, so the erased trigger shows
    // as a dash at once.
    mapa.apagar_gatilhos("atalho_2");
    const std::string sem_tecla = BarraAtalhos::dica(hab);
    EXPECT_EQ(sem_tecla.substr(0, sem_tecla.find('\n')), "Golpe  [—]");
}

}  // namespace
}  // namespace ididu
