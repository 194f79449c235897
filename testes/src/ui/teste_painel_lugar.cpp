// Cartão do lugar: linha do atendente, seção e nome do menu, selo entre as duas formas, escolha e Esc.
#include "src/ui/painel_lugar.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/entrada/tecla.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace ididu {
namespace {

// The atendente value goes in as given, even when it is a plain text or an empty object, which is
// how the line test feeds odd data.
Valor forja(Valor atendente) {
    Valor l = Valor::object();
    l["nome"] = "Forja de Armas";
    l["parte"] = "S1";
    l["secao"] = "Rua das Forjas";
    l["site"] = "Compra e venda de armas.";
    l["atendente"] = std::move(atendente);
    return l;
}

TEST(PainelLugarLinha, AtendenteComESemNomeOuPapel) {
    struct Caso {
        Valor atendente;
        const char* esperado;
    };
    // A role without a name gets the note about the site; name and role are joined by " · "; a
    // name alone stands by itself. An empty object, or a value that is not an object, gives an
    // empty line rather than an error.
    const std::vector<Caso> casos = {
        {{{"nome", ""}, {"papel", "Arauto dos duelos"}},
         "Arauto dos duelos (o site não dá nome a este atendente)."},
        {{{"nome", "Borin"}, {"papel", "Estalajadeiro"}}, "Borin · Estalajadeiro."},
        {{{"nome", "Borin"}}, "Borin."},
        {Valor::object(), ""},
        {Valor("texto"), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(PainelLugar::linha_atendente(forja(c.atendente)), c.esperado);
    }
}

class PainelLugarTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        // The key bindings are read from disk, under IDIDU_RAIZ or else the working directory. If
        // they cannot be loaded, the ASSERT ends SetUp and the test body does not run, so cartao
        // is not used while null.
        const char* raiz = std::getenv("IDIDU_RAIZ");
        ASSERT_TRUE(mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json"));
        cartao = arvore.raiz()->criar_filho<motor::No>("Cena")->criar_filho<PainelLugar>();
        cartao->escolheu.conectar([this](const std::string& a) { escolhas.push_back(a); });
        cartao->fechado.conectar([this] { ++fechados; });
    }
    motor::Rotulo* rotulo(const char* nome) { return dynamic_cast<motor::Rotulo*>(cartao->encontrar(nome)); }
    bool esc() {
        motor::EventoTecla e;
        // Physical and logical key are both set, so a binding on either one matches. The result is
        // the dispatcher's: true when the open card takes the key, false when the card is closed.
        e.fisica = e.logica = motor::Tecla::ESC;
        e.pressionado = true;
        return arvore.despachar_evento(e);
    }

    motor::Arvore arvore;
    motor::MapaEntrada mapa;
    // Holds the address of mapa, so it is declared after it and destroyed before it.
    motor::SubstituirServico<motor::MapaEntrada> _s{"MapaEntrada", &mapa};
    PainelLugar* cartao = nullptr;
    std::vector<std::string> escolhas;
    int fechados = 0;
};

TEST_F(PainelLugarTeste, EmBreveESaidaTrocamOSelo) {
    Valor l = forja({{"nome", "Hilda"}, {"papel", "Ferreira"}});
    cartao->mostrar(l);
    EXPECT_TRUE(cartao->aberto());
    EXPECT_EQ(rotulo("Selo")->texto(), "Em breve no 3D · Parte S1");
    EXPECT_TRUE(rotulo("Selo")->visivel());
    // Sem `nome_menu`, o menu nomeia o próprio lugar.
    EXPECT_EQ(rotulo("Menu")->texto(),
              "No site: menu da cidade, seção \"Rua das Forjas\" → \"Forja de Armas\".");
    EXPECT_EQ(rotulo("Site")->texto(), "O que faz no site: Compra e venda de armas.");
    dynamic_cast<motor::Botao*>(cartao->encontrar("Principal"))->pressionado.emitir();
    EXPECT_EQ(escolhas, std::vector<std::string>{"site"});
    EXPECT_TRUE(cartao->aberto());

    // The card switches to the exit question without being closed first: the seal is hidden and
    // the same Principal button now announces "sair" instead of "site". The later mostrar has to
    // bring the seal back.
    cartao->confirmar_saida(Valor::object());
    EXPECT_FALSE(rotulo("Selo")->visivel());
    EXPECT_EQ(rotulo("Titulo")->texto(), "Saída dd ididu · Sair para os campos");
    dynamic_cast<motor::Botao*>(cartao->encontrar("Principal"))->pressionado.emitir();
    EXPECT_EQ(escolhas.back(), "sair");

    l.erase("parte");
    cartao->mostrar(l);
    EXPECT_TRUE(rotulo("Selo")->visivel());
    EXPECT_EQ(rotulo("Selo")->texto(), "Em breve no 3D");
}

TEST_F(PainelLugarTeste, EscFechaSoQuandoAberto) {
    // On a closed card Esc is not consumed and fechado does not fire, so the key stays free for
    // other listeners.
    EXPECT_FALSE(esc());
    EXPECT_EQ(fechados, 0);
    cartao->mostrar(forja(Valor::object()));
    EXPECT_TRUE(esc());
    EXPECT_FALSE(cartao->aberto());
    EXPECT_EQ(fechados, 1);
    EXPECT_FALSE(esc());
    EXPECT_EQ(fechados, 1);
}

}  // namespace
}  // namespace ididu
