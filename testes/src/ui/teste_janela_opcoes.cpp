// Janela de opções sobre o HUD com um Config de verdade gravando numa pasta temporária: controles que
// gravam e anunciam, a escolha do preset com o estado dos gráficos e a captura de teclas (antes de
// qualquer outro tratador), que dura depois de reiniciar.
#include "testes/src/ui/duplas_hud.hpp"

#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/botao_opcoes.hpp"
#include "motor/ui/faixa.hpp"
#include "src/autoload/config.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"
#include "src/ui/interface/janelas/janela_opcoes.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

namespace ididu {
namespace {

namespace fs = std::filesystem;
using motor::Tecla;

// Fixture for the options window with a real Config on a file of its own. Config is swapped in as
// the service before the HUD exists, and counters record its signals and the window's key
// announcements. A test moves a control, then compares three places: the value in memory, the
// number of announcements, and a fresh Config read back from the same file.
class OpcoesTeste : public teste::HudTeste {
  protected:
    // The file path is set before carregar(), so the load reads the temporary file and not the
    // default one. The counters are connected after it, so signals sent while loading don't count.
    void antes_do_hud() override {
        // Process id and test name together keep parallel runs and neighbouring tests apart, as in
        // ididu_opcoes_4321_PresetGravaAnunciaEExplica.
        pasta = fs::temp_directory_path() / ("ididu_opcoes_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers are cleared first. remove_all on a
        // missing path is not an error.
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        config = std::make_unique<Config>();
        config->arquivo_config = (pasta / "config.cfg").string();
        config->carregar();
        servico = std::make_unique<motor::SubstituirServico<Config>>("Config", config.get());
        config->opcoes_mudaram.conectar([this] { ++opcoes; });
        config->graficos_mudaram.conectar([this] { ++graficos; });
    }
    // The base tears down first, while the test Config is still the registered service. The
    // substitution is undone next, and the folder goes last.
    void TearDown() override {
        teste::HudTeste::TearDown();
        servico.reset();
        fs::remove_all(pasta);
    }
    // Call it once per test: it connects the key counter each time, and a second connection would
    // count one announcement twice. Tests that need to reopen the window go through hud->janelas
    // directly.
    JanelaOpcoes* abrir() {
        hud->janelas->abrir("opcoes");
        quadro();
        auto* j = dynamic_cast<JanelaOpcoes*>(hud->janelas->janela("opcoes"));
        EXPECT_NE(j, nullptr);
        if (j) j->teclas_mudaram.conectar([this] { ++avisos_teclas; });
        return j;
    }
    // Reads the same file into a separate Config that isn't registered as the service. What it
    // holds can have come from disk alone, never from the values in memory.
    std::unique_ptr<Config> recarregar() const {
        auto c = std::make_unique<Config>();
        c->arquivo_config = config->arquivo_config;
        c->carregar();
        return c;
    }

    fs::path pasta;
    std::unique_ptr<Config> config;
    // Declared after config, so it is destroyed before it even if TearDown didn't run; the service
    // never outlives its substitute the other way round.
    std::unique_ptr<motor::SubstituirServico<Config>> servico;
    int opcoes = 0, graficos = 0, avisos_teclas = 0;
};

TEST_F(OpcoesTeste, DeslizantesGravamEAnunciam) {
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    // The folder starts empty, so this is the value Config has with nothing saved.
    EXPECT_DOUBLE_EQ(j->volume->valor(), 80);
    EXPECT_EQ(j->obter_no_como<motor::Rotulo>("Coluna/Corpo/Rolagem/Conteudo/Volume/Valor")->texto(), "80%");
    EXPECT_EQ(opcoes, 0) << "abrir não chama os setters";

    // Sliders work in percent and Config in fractions, so 35 becomes 0.35. Sensitivity has
    // narrower limits: 10 is held at 0.3 and 400 at 2.5, while 100 passes as 1.0. The pointer to
    // member lets one loop check the field both in memory and in the reloaded Config.
    const struct {
        motor::DeslizanteH* d;
        double pedido, guardado;
        double Config::*campo;
    } casos[] = {
        {j->volume, 35, 0.35, &Config::volume},
        {j->volume_efeitos, 0, 0.0, &Config::volume_efeitos},
        {j->sensibilidade, 10, 0.3, &Config::sensibilidade_mouse},
        {j->sensibilidade, 100, 1.0, &Config::sensibilidade_mouse},
        {j->sensibilidade, 400, 2.5, &Config::sensibilidade_mouse},
    };
    for (const auto& c : casos) {
        const int antes = opcoes;
        c.d->definir_valor(c.pedido);
        EXPECT_DOUBLE_EQ((*config).*c.campo, c.guardado) << c.pedido;
        // One move gives exactly one announcement; the count is taken again for each case because
        // it keeps growing.
        EXPECT_EQ(opcoes, antes + 1) << c.pedido;
        EXPECT_DOUBLE_EQ((*recarregar()).*c.campo, c.guardado) << "gravado no arquivo: " << c.pedido;
    }
    // The last case left the slider at its upper limit, so the label shows 250%, not the 400 that
    // was asked for.
    EXPECT_EQ(j->obter_no_como<motor::Rotulo>("Coluna/Corpo/Rolagem/Conteudo/Sensibilidade/Valor")->texto(),
              "250%");
}

TEST_F(OpcoesTeste, PresetGravaAnunciaEExplica) {
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    ASSERT_EQ(j->escolha_preset->contar_itens(), 5);
    EXPECT_EQ(j->escolha_preset->texto_item(0), "Automático (recomendado)");
    EXPECT_EQ(j->escolha_preset->texto_item(1), "Alto (60 fps)");
    EXPECT_EQ(j->escolha_preset->texto_item(4), "Celular (30 fps)");
    EXPECT_NE(
        j->estado_graficos->texto().find("Ainda não medido: a próxima cidade mede nos primeiros segundos."),
        std::string::npos)
        << j->estado_graficos->texto();

    j->escolha_preset->selecionar(3);
    // selecionar moves the choice and the signal, emitted by hand with the same index, stands for
    // the player's pick. Index 3 is the preset stored as "baixo".
    j->escolha_preset->item_selecionado.emitir(3);
    EXPECT_EQ(config->preset, "baixo");
    EXPECT_EQ(recarregar()->preset, "baixo");
    // At least one, because the number of graphics announcements per change isn't part of what is
    // being checked.
    EXPECT_GE(graficos, 1);
    const std::string t = j->estado_graficos->texto();
    EXPECT_EQ(t.rfind("Agora: Baixo (alvo 30 fps;", 0), 0u) << t;
    EXPECT_NE(
        t.find("Sombra do sol: desligada (iluminação pintada); distância de visão: 160 m; vegetação: 50 %"),
        std::string::npos)
        << t;
    EXPECT_EQ(t.find("medido"), std::string::npos) << "fora do automático não fala da medição";

    // Measuring again means going back to automatic: the stored preset, the selected item and the
    // explanation must all leave "baixo" together.
    j->obter_no_como<motor::Botao>("Coluna/Corpo/Rolagem/Conteudo/MedirDeNovo")->pressionado.emitir();
    EXPECT_EQ(config->preset, "auto");
    EXPECT_EQ(j->escolha_preset->selecionado(), 0);
    EXPECT_EQ(j->mensagem->texto(),
              "A próxima cidade ou arena mede o desempenho nos primeiros segundos e escolhe o preset.");
    EXPECT_NE(j->estado_graficos->texto().find("Ainda não medido"), std::string::npos);
}

TEST_F(OpcoesTeste, CapturaDeTeclaAntesDeTudoERecusas) {
    ligar();
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    // at() throws on an unknown action name, where [] would insert an empty entry.
    auto* botao = j->botoes_tecla.at("atalho_1");
    EXPECT_EQ(botao->texto(), "1");
    botao->pressionado.emitir();
    EXPECT_EQ(botao->texto(), "Aperte a tecla…");
    EXPECT_EQ(j->mensagem->texto(),
              "Aperte a nova tecla para \"" + Atalhos::rotulo("atalho_1") + "\" (Esc cancela).");

    // Esc cancela e a janela fica aberta (o HUD não o viu).
    apertar(Tecla::ESC);
    EXPECT_TRUE(j->aberta());
    EXPECT_EQ(j->mensagem->texto(), "Troca cancelada.");
    // Cancelling has to restore the label, which the capture had replaced with its prompt.
    EXPECT_EQ(botao->texto(), "1");

    // Tab é reservada: a recusa em "Erro", nada muda.
    botao->pressionado.emitir();
    apertar(Tecla::TAB);
    EXPECT_EQ(j->mensagem->variacao_tipo(), "Erro");
    EXPECT_FALSE(j->mensagem->texto().empty());
    // A refused key leaves the input map as it was and sends no announcement.
    EXPECT_EQ(Atalhos::nome_da_acao("atalho_1"), "1");
    EXPECT_EQ(avisos_teclas, 0);

    // A mesma tecla: "Nada mudou." em "Mudo", e o aviso sai mesmo assim.
    botao->pressionado.emitir();
    // The button was pressed again first, so this doesn't depend on whether a refusal ends the
    // capture.
    apertar(Tecla::NUM_1);
    EXPECT_EQ(j->mensagem->texto(), "Nada mudou.");
    EXPECT_EQ(j->mensagem->variacao_tipo(), "Mudo");
    EXPECT_EQ(avisos_teclas, 1);
}

TEST_F(OpcoesTeste, TeclaNovaValeNaBarraEDepoisDeReiniciar) {
    ligar();
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    j->botoes_tecla.at("atalho_1")->pressionado.emitir();
    // A tecla da captura não chega à barra nem ao HUD.
    apertar(Tecla::K);
    EXPECT_TRUE(j->capturando().empty());
    EXPECT_EQ(j->mensagem->variacao_tipo(), "Mudo") << j->mensagem->texto();
    // The new key must show in the input map and on the button; the file is checked further down.
    EXPECT_EQ(Atalhos::nome_da_acao("atalho_1"), "K");
    EXPECT_EQ(j->botoes_tecla.at("atalho_1")->texto(), "K");
    EXPECT_EQ(avisos_teclas, 1);

    // "Reinício": o mapa de entrada volta aos padrões e as teclas salvas no arquivo voltam a valer.
    std::string erro;
    // Reloading the defaults touches the input map alone. The file still holds K, which is the
    // situation right after a start.
    ASSERT_TRUE(mapa.carregar_padroes(teste::raiz_do_projeto() + "/assets/entrada/padrao.json", &erro))
        << erro;
    // Without this check, the K found below could simply be the old binding that never went away.
    EXPECT_EQ(Atalhos::nome_da_acao("atalho_1"), "1");
    auto novo = recarregar();
    // The keys come from the freshly read Config, so the binding is known to have passed through
    // the disk.
    Atalhos::aplicar_salvas(teclas_salvas_de(*novo));
    EXPECT_EQ(Atalhos::nome_da_acao("atalho_1"), "K");

    j->obter_no_como<motor::Botao>("Coluna/Corpo/Rolagem/Conteudo/Restaurar")->pressionado.emitir();
    EXPECT_EQ(Atalhos::nome_da_acao("atalho_1"), "1");
    EXPECT_EQ(j->mensagem->texto(), "Teclas padrão restauradas.");
    // One announcement for K and one for restoring. Applying the saved keys in between adds none.
    EXPECT_EQ(avisos_teclas, 2);
}

TEST_F(OpcoesTeste, TecladoNumericoLigaODigitoDeCima) {
    ligar();
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    j->botoes_tecla.at("atalho_2")->pressionado.emitir();
    // The keypad 7 is stored as the top-row digit, so the label is the plain "7".
    apertar(Tecla::KP_7);
    EXPECT_EQ(j->botoes_tecla.at("atalho_2")->texto(), "7") << j->mensagem->texto();
}

TEST_F(OpcoesTeste, CelularERenderizadorSemAvancado) {
    // Set before opening, since the window builds its explanation from it when shown.
    config->simular_celular = true;
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    EXPECT_NE(j->estado_graficos->texto().find("No celular o automático é sempre o preset Celular."),
              std::string::npos)
        << j->estado_graficos->texto();
    // The result depends on the renderer the test runs with. Where high quality isn't available it
    // isn't listed at all; where it is, the simulated phone still lists it, but disabled.
    if (!Config::qualidade_alta_disponivel()) {
        EXPECT_EQ(j->escolha_qualidade->contar_itens(), 1);
    } else {
        // Fatal, because the next line asks about index 1.
        ASSERT_EQ(j->escolha_qualidade->contar_itens(), 2);
        EXPECT_TRUE(j->escolha_qualidade->item_desabilitado(1));
    }
}

TEST_F(OpcoesTeste, CapturaEsperaComAJanelaFechada) {
    ligar();
    auto* j = abrir();
    ASSERT_NE(j, nullptr);
    j->botoes_tecla.at("atalho_2")->pressionado.emitir();
    // Closing doesn't cancel the capture; it stays pending for atalho_2.
    hud->janelas->fechar_todas();
    apertar(Tecla::K);
    EXPECT_EQ(j->capturando(), "atalho_2") << "escondida, a janela deixa a tecla passar";
    hud->janelas->abrir("opcoes");
    quadro();
    // The prompt is still on the button after reopening, matching the capture that is still
    // waiting.
    EXPECT_EQ(j->botoes_tecla.at("atalho_2")->texto(), "Aperte a tecla…");
}

}  // namespace
}  // namespace ididu
