// HUD com o Api de verdade sobre um transporte que só responde quando mandado: uma poção de cada vez
// (a segunda pressão é recusada sem pedido), a linha de ocupado só depois de 0,6 s de espera, e a
// carga inicial que só começa com sessão e recursos.
#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/ui/duplas_hud.hpp"

#include "motor/ui/rotulo.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/menu_icones.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using motor::Tecla;

// Runs a real login over a simulated transport and then swaps in a manual one, so each test
// decides when a reply arrives and can look at the HUD while a request is still waiting.
class HudComApi : public teste::HudTeste {
  protected:
    void antes_do_hud() override {
        api = arvore.persistentes()->criar_filho<Api>();
        auto roteiro = std::make_shared<TransporteSimulado>();
        api->configurar(roteiro, "https://jogo.exemplo");
        api->relogio = [] { return int64_t(1'000'000); };
        Valor d = Valor::object();
        d["sessao"] = teste::sessao("A1", "R1");
        // The reply is queued before entrar is called, because the simulated transport needs it
        // ready when the request goes out.
        roteiro->responder(200, teste::corpo_ok(d));
        auto f = arvore.tarefas().iniciar_futuro(api->entrar("joao", "segredo-muito-longo"));
        // The login is a task that advances with the tree, so the frames are stepped by hand. The
        // limit of 600 steps, 10 s of simulated time, keeps a stuck login from hanging the test.
        for (int i = 0; i < 600 && !f.pronto(); ++i) arvore.passo(1.0 / 60);
        ASSERT_TRUE(api->logado());
        api->pausa_rede = 0.0;
        // Without resources the HUD's initial load does not start, so pendentes holds just what
        // each test asks for.
        api->recursos.clear();
        manual = std::make_shared<teste::TransporteManual>();
        api->configurar(manual, "https://jogo.exemplo");
        servico_api = std::make_unique<motor::SubstituirServico<Api>>(std::string(Api::NOME_SERVICO), api);
    }
    void TearDown() override {
        teste::HudTeste::TearDown();
        // The service is withdrawn after the base has finished its own teardown, so the Api can
        // still be found during it.
        servico_api.reset();
    }

    void pocoes(int na_bolsa) {
        hud->dados->inventario = Valor{{"pocoes", Valor::array({Valor{{"pocao", "vida"},
                                                                      {"nome", "Poção de Vida"},
                                                                      {"na_bolsa", na_bolsa},
                                                                      {"usar", {{"disponivel", true}}}}})}};
        // Assigning the inventory notifies nobody; the signal is what makes the bar fill its
        // potion slot.
        hud->dados->inventario_mudou.emitir(hud->dados->inventario);
    }

    Api* api = nullptr;
    std::shared_ptr<teste::TransporteManual> manual;
    std::unique_ptr<motor::SubstituirServico<Api>> servico_api;
};

TEST_F(HudComApi, UmaPocaoDeCadaVez) {
    ligar();
    pocoes(2);
    // Slot 6 answers to the 7 key, since the indices start at zero.
    ASSERT_EQ(hud->barra->espaco(6).tipo, "pocao");
    apertar(Tecla::NUM_7);
    quadro();
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_NE(manual->pendentes.front().url.find("/cidade/alquimia/usar"), std::string::npos);
    EXPECT_TRUE(hud->pocao_em_curso());

    apertar(Tecla::NUM_7);
    quadro();
    EXPECT_EQ(manual->pendentes.size(), 1u) << "a segunda pressão não manda pedido";
    ASSERT_FALSE(textos_das_mensagens().empty());
    EXPECT_EQ(textos_das_mensagens().back(), Despacho::MOTIVO_POCAO_EM_USO);

    // Pela janela do inventário (chamada direta) a recusa local tem o código OCUPADO.
    auto direta = arvore.tarefas().iniciar_futuro(hud->usar_pocao("vida"));
    // The local refusal is ready without a single frame, and status 0 shows that no server
    // answered it.
    ASSERT_TRUE(direta.pronto());
    EXPECT_FALSE(direta.valor()->ok);
    EXPECT_EQ(direta.valor()->status, 0);
    EXPECT_EQ(direta.valor()->codigo(), "OCUPADO");
    EXPECT_EQ(direta.valor()->mensagem(), "Aguardando o servidor.");

    // The receipt carries the new amount, 1 instead of 2, and the bar must follow it without a
    // fresh inventory request.
    manual->responder(
        200, R"({"ok":true,"dados":{"mensagem":"Você bebeu a poção.","recibo":{"na_bolsa":{"vida":1}}}})");
    passar(0.1);
    EXPECT_FALSE(hud->pocao_em_curso());
    EXPECT_EQ(textos_das_mensagens().back(), "Você bebeu a poção.");
    EXPECT_EQ(hud->barra->espaco(6).quantidade, 1) << "a barra segue o inventário novo";

    // Lets the 1.5 s window for repeated warnings run out before the next press.
    passar(1.6);
    apertar(Tecla::NUM_7);
    quadro();
    EXPECT_EQ(manual->pendentes.size(), 1u) << "terminada a primeira, a próxima vai";
    manual->responder(200, R"({"ok":true,"dados":{}})");
    passar(0.1);
}

TEST_F(HudComApi, HudLiberadoComAPocaoNoCaminhoNuncaERetomado) {
    ligar();
    pocoes(1);
    apertar(Tecla::NUM_7);
    quadro();
    ASSERT_EQ(manual->pendentes.size(), 1u);
    hud->liberar_depois();
    quadro();
    // The object is gone after the frame, so the pointer is cleared to keep anything later from
    // using it.
    hud = nullptr;
    // A resposta chega depois: o Api termina o pedido e ninguém do HUD morto é chamado.
    manual->responder(200, R"({"ok":true,"dados":{"mensagem":"Você bebeu a poção."}})");
    passar(0.2);
    EXPECT_TRUE(manual->pendentes.empty());
    // A fila do Api ficou livre: o próximo pedido sai na hora.
    auto proximo = arvore.tarefas().iniciar_futuro(api->obter("/reino"));
    quadro();
    EXPECT_EQ(manual->pendentes.size(), 1u);
    manual->responder(200, R"({"ok":true,"dados":{}})");
    passar(0.1);
    EXPECT_TRUE(proximo.pronto());
}

TEST_F(HudComApi, LinhaDeOcupadoSoDepoisDe0s6) {
    ligar();
    pocoes(1);
    apertar(Tecla::NUM_7);
    // The two waits straddle the 0.6 s limit: still hidden at 0.5 s, visible at about 0.7 s.
    passar(0.5);
    EXPECT_FALSE(hud->ocupado->visivel()) << "pedido curto não mostra a linha";
    passar(0.2);
    EXPECT_TRUE(hud->ocupado->visivel());
    EXPECT_EQ(hud->ocupado->texto(), "consultando o servidor…");
    manual->responder(200, R"({"ok":true,"dados":{}})");
    passar(0.1);
    EXPECT_FALSE(hud->ocupado->visivel());
}

TEST_F(HudComApi, CargaInicialSoComRecursosEUmaVez) {
    passar(0.5);
    EXPECT_FALSE(hud->carga_iniciada()) << "sem os recursos do servidor nada é pedido";
    EXPECT_TRUE(manual->pendentes.empty());
    api->recursos = {"reino", "ficha", "inventario"};
    quadro();
    EXPECT_TRUE(hud->carga_iniciada());
    // Three resources are available but a single request is out, and it is the one for the realm.
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_NE(manual->pendentes.front().url.find("/reino"), std::string::npos);
    manual->responder(200, R"({"ok":true,"dados":{"correio":{"nao_lidas":3}}})");
    passar(0.1);
    EXPECT_EQ(hud->menu->nao_lidas(), 3);
}

}  // namespace
}  // namespace ididu
