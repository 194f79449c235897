// Telas da entrada sozinhas: a regra do Esc e o estado ocupado da base, o quadro de erro dos campos, os
// formulários de entrada e cadastro, verificação e aviso, opções, prólogo e chegada.
#include "src/autoload/config.hpp"
#include "src/ui/entrada/pecas.hpp"
#include "src/ui/entrada/tela_abertura.hpp"
#include "src/ui/entrada/tela_cadastro.hpp"
#include "src/ui/entrada/tela_chegada.hpp"
#include "src/ui/entrada/tela_entrar.hpp"
#include "src/ui/entrada/tela_opcoes.hpp"
#include "src/ui/entrada/tela_prologo.hpp"
#include "src/ui/tema.hpp"
#include "testes/motor/ui/ajuda_ui.hpp"

#include "motor/ui/faixa.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ididu {
namespace {

using Pedido = std::pair<std::string, Valor>;

// Mounts screens one at a time, with no server and no entry scene behind them. What a screen asks
// for through pediu lands in pedidos with its data, and that list is how the tests see the effect
// of a key or a button.
class TelasEntrada : public motor::teste::UiTeste {
  protected:
    void SetUp() override {
        UiTeste::SetUp();
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        camada->definir_tema(Tema::criar());
    }

    template <class T, class... A>
    T* montar(A&&... args) {
        // The arguments go on to the screen's constructor, and camada owns the result. Screens
        // mounted in the same test stay together and write to the same list, so hide the earlier
        // ones when Esc should reach just the last.
        T* t = camada->criar_filho<T>(std::forward<A>(args)...);
        t->pediu.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d}); });
        organizar();
        return t;
    }
    std::vector<std::string> acoes() const {
        std::vector<std::string> r;
        // Keeps the names of the requests and drops their data, for a direct comparison with a
        // list of texts.
        for (const auto& p : pedidos) r.push_back(p.first);
        return r;
    }

    std::vector<Pedido> pedidos;
};

TEST_F(TelasEntrada, EscSoVoltaNaTelaVisivelQueDeixaEOcuparPegaOsBotoesDeAgora) {
    auto* t = montar<TelaAviso>();
    // A hidden screen must ignore Esc even though it is still in the tree.
    t->esconder();
    apertar(motor::Tecla::ESC);
    EXPECT_TRUE(pedidos.empty());
    t->mostrar();
    // Forgets the first Esc, which the hidden screen let through, so that the check below sees the
    // second one alone.
    ouvinte->teclas.clear();
    apertar(motor::Tecla::ESC);
    EXPECT_EQ(acoes(), std::vector<std::string>{"voltar"});
    // A tecla tratada não chega ao jogo.
    EXPECT_TRUE(ouvinte->teclas.empty());
    auto* abertura = montar<TelaAbertura>();
    // Leaves the opening screen as the only visible one. It has nowhere to go back to, so Esc asks
    // for nothing.
    t->esconder();
    pedidos.clear();
    apertar(motor::Tecla::ESC);
    EXPECT_TRUE(pedidos.empty());

    // Being busy disables the buttons that exist at that moment. One created afterwards is not
    // touched and has to be disabled by whoever creates it.
    abertura->ocupar(true);
    EXPECT_TRUE(abertura->entrar->desabilitado());
    auto* novo = abertura->criar_filho<motor::Botao>("Novo", "x");
    EXPECT_FALSE(novo->desabilitado());
    abertura->ocupar(false);
    EXPECT_FALSE(abertura->entrar->desabilitado());
}

TEST_F(TelasEntrada, FocoSoVaiParaControleVisivel) {
    auto* t = montar<TelaAviso>();
    t->definir("Título", "Texto", "");
    // With no site path there is no button to open it, and so nothing to focus.
    EXPECT_EQ(t->primeiro_foco(), nullptr);
    t->definir("Título", "Texto", "/");
    t->focar();
    // Focus is given on the next frame, not during the call.
    quadro();
    EXPECT_EQ(ui->foco(), t->abrir_site);
    ui->definir_foco(nullptr);
    // The button still exists but is hidden. Asking for focus must leave it empty, not hand it to
    // a control that nobody sees.
    t->abrir_site->esconder();
    t->focar();
    quadro();
    EXPECT_EQ(ui->foco(), nullptr);
}

TEST_F(TelasEntrada, ErroDoCampoMostraLinhaEQuadroEVazioDesfaz) {
    Pecas::Campo c = Pecas::campo("Nome", "dica", false, 10, "nome");
    // The box moves into the tree, which owns it from here on. c.edit and c.erro go on pointing to
    // nodes inside it, so the field can still be used after the move.
    auto* caixa = camada->adicionar_filho(std::move(c.caixa));
    EXPECT_EQ(caixa->nome(), "Campo_nome");
    EXPECT_EQ(c.edit->nome(), "Edit_nome");
    EXPECT_FALSE(c.erro->visivel());
    // Kept to prove that clearing the error brings back the very same style, not just another one.
    const auto normal = c.edit->estilo_tema("normal");
    Pecas::mostrar_erro(c, "Curto demais.");
    EXPECT_TRUE(c.erro->visivel());
    EXPECT_EQ(c.erro->texto(), "Curto demais.");
    EXPECT_NE(c.edit->estilo_tema("normal"), normal);
    Pecas::mostrar_erro(c, "");
    EXPECT_FALSE(c.erro->visivel());
    EXPECT_EQ(c.edit->estilo_tema("normal"), normal);
}

TEST_F(TelasEntrada, FormularioDeEntradaConfereCamposEEsvaziaASenha) {
    auto* t = montar<TelaEntrar>(nullptr);
    // Both fields are empty and both errors appear at once; checking does not stop at the first.
    t->enviar();
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(t->usuario.erro->texto(), "Informe o seu usuário.");
    EXPECT_EQ(t->senha.erro->texto(), "Informe a sua senha.");
    // Spaces around the user are cut, so "  velho " is sent as "velho". Those of the password are
    // part of it, and " segredo " goes out untouched.
    t->usuario.edit->definir_texto("  velho ");
    t->enviar();
    EXPECT_TRUE(pedidos.empty());
    EXPECT_FALSE(t->usuario.erro->visivel());
    EXPECT_TRUE(t->senha.erro->visivel());
    t->senha.edit->definir_texto(" segredo ");
    t->enviar();
    ASSERT_EQ(acoes(), std::vector<std::string>{"enviar_entrada"});
    EXPECT_EQ(pedidos[0].second["usuario"], "velho");
    EXPECT_EQ(pedidos[0].second["senha"], " segredo ");
    // The password leaves the screen as soon as it is sent, without waiting for the reply.
    EXPECT_EQ(t->senha.edit->texto(), "");
    // Ocupada, a tela não manda de novo.
    t->senha.edit->definir_texto("outra");
    t->ocupar(true);
    t->enviar();
    EXPECT_EQ(pedidos.size(), 1u);
    // Com o usuário lembrado, o foco vai para a senha.
    EXPECT_EQ(t->primeiro_foco(), t->senha.edit);
    // Sem Config o botão do servidor mostra o público sem o esquema.
    EXPECT_EQ(t->botao_servidor->texto(), "Servidor: ididu.example  (alterar)");
    EXPECT_EQ(texto_botao_servidor("http://127.0.0.1:8443"), "Servidor: http://127.0.0.1:8443  (alterar)");
}

TEST_F(TelasEntrada, VerificacaoNomeiaAContaOuMostraOServidorETravaOReenvio) {
    auto* t = montar<TelaVerificar>();
    // origem chooses the text: after the sign-up it names the account and the e-mail, with generic
    // words when they are empty; after a login it repeats the server's message, or uses a standard
    // one when there is none.
    struct Caso {
        const char* usuario;
        const char* email;
        const char* origem;
        const char* servidor;
        const char* texto;
    } casos[] = {
        {"Krusk", "k•••@pantano.exemplo", "cadastro", "",
         "Sua conta “Krusk” foi criada. Enviamos um convite de ativação para k•••@pantano.exemplo. Abra o "
         "link do "
         "e-mail para ativar a conta e depois entre por aqui."},
        {"", "", "cadastro", "",
         "Sua conta foi criada. Enviamos um convite de ativação para o seu e-mail. Abra o link do e-mail "
         "para ativar "
         "a conta e depois entre por aqui."},
        {"krusk", "", "entrada", "Confirme o e-mail primeiro.", "Confirme o e-mail primeiro."},
        {"krusk", "", "entrada", "",
         "Seu e-mail ainda não foi confirmado. Abra o link do convite de ativação ou peça um novo."},
    };
    for (const auto& c : casos) {
        t->definir(c.usuario, c.email, c.origem, c.servidor);
        EXPECT_EQ(t->texto->texto(), c.texto) << c.origem;
    }
    t->botao_reenviar->definir_desabilitado(true);
    // The lock runs on simulated time: still closed at 59.9 seconds.
    t->liberar_reenvio_em(60);
    arvore.passar(59.9);
    EXPECT_TRUE(t->botao_reenviar->desabilitado());
    // Um definir novo não solta a trava que corre.
    t->definir("krusk", "", "entrada");
    arvore.passar(60.2);
    EXPECT_FALSE(t->botao_reenviar->desabilitado());
    t->botao_reenviar->definir_desabilitado(true);
    // With zero seconds the button is released within the call, with no frame in between.
    t->liberar_reenvio_em(0);
    EXPECT_FALSE(t->botao_reenviar->desabilitado());
}

TEST_F(TelasEntrada, CadastroUsaRegrasPadraoConfereLocalmenteELevaAsVersoes) {
    auto* t = montar<TelaCadastro>();
    // With no information from the server yet, the limits shown are the built-in ones.
    EXPECT_EQ(t->campos["usuario"].edit->placeholder(), "de 3 a 25 caracteres");
    EXPECT_EQ(t->campos["senha"].edit->placeholder(), "de 15 a 128 caracteres");
    EXPECT_EQ(t->campos["usuario"].edit->maximo_caracteres(), 25);
    t->campos["usuario"].edit->definir_texto("Krusk");
    t->campos["email"].edit->definir_texto("krusk@pantano.exemplo");
    // Has 14 characters, one short of the minimum of 15, and is repeated in the confirmation so
    // that length is the only complaint about the password. The later one has 16.
    t->campos["senha"].edit->definir_texto("quatorze-letra");
    t->campos["confirmacao"].edit->definir_texto("quatorze-letra");
    t->enviar();
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(t->campos["senha"].erro->texto(), "A senha precisa de pelo menos 15 caracteres.");
    EXPECT_EQ(t->erro_aceite->texto(),
              "Para criar a conta, aceite os Termos de Uso e a Política de Privacidade.");
    // Marcar uma caixa esconde a linha do aceite.
    t->termos->definir_pressionado(true);
    EXPECT_FALSE(t->erro_aceite->visivel());
    t->privacidade->definir_pressionado(true);
    t->campos["senha"].edit->definir_texto("quinze-letras-ok");
    t->campos["confirmacao"].edit->definir_texto("quinze-letras-ok");
    t->enviar();
    ASSERT_EQ(acoes(), std::vector<std::string>{"enviar_cadastro"});
    // The versions come from the server, and none has arrived, so the acceptance goes out empty.
    EXPECT_EQ(pedidos[0].second["aceite_termos"], "");

    Valor info = Valor::object();
    info["termos"] = {{"versao", "2026-09-29"}, {"url", "/t.php"}};
    info["privacidade"] = {{"versao", "2026-09-30"}};
    // Brings a rule for the user alone. "Krusk", with 5 characters, fits between 4 and 12, so the
    // form already filled can be sent again.
    info["regras"] = {{"usuario", {{"min", 4}, {"max", 12}}}};
    t->definir_info(info);
    EXPECT_EQ(t->campos["usuario"].edit->placeholder(), "de 4 a 12 caracteres");
    t->enviar();
    EXPECT_EQ(pedidos.back().second["aceite_termos"], "2026-09-29");
    EXPECT_EQ(pedidos.back().second["aceite_privacidade"], "2026-09-30");

    Valor fechado = Valor::object();
    fechado["aberto"] = false;
    // A null reason counts as no reason, and the standard text is used.
    fechado["motivo_fechado"] = nullptr;
    t->definir_info(fechado);
    EXPECT_FALSE(t->formulario->visivel());
    EXPECT_EQ(t->texto_fechado->texto(), FluxoEntrada::CADASTRO_FECHADO);
    EXPECT_EQ(t->primeiro_foco(), t->pelo_site);
    // Fechado uma vez, o formulário não volta nesta cena.
    t->definir_info(Valor::object());
    EXPECT_FALSE(t->formulario->visivel());
}

TEST_F(TelasEntrada, OpcoesComecamNaConfigEMandamOsDoisVolumes) {
    Config config;
    config.volume = 0.42;
    config.volume_musica = 0.1;
    auto* t = montar<TelaOpcoes>(&config);
    // The configuration keeps volumes from 0 to 1 and the sliders show percentages: 0.42 becomes
    // 42.
    EXPECT_EQ(t->geral->valor(), 42);
    EXPECT_EQ(t->musica->valor(), 10);
    // Moving one slider sends both volumes, each back on the 0 to 1 scale, so the receiver does
    // not need to know which one moved.
    t->musica->definir_valor(0);
    ASSERT_EQ(acoes(), std::vector<std::string>{"volume"});
    EXPECT_DOUBLE_EQ(motor::ler_real(pedidos[0].second, "geral", -1), 0.42);
    EXPECT_DOUBLE_EQ(motor::ler_real(pedidos[0].second, "musica", -1), 0.0);
    // Without a configuration the sliders start at the standard values, 80 and 70.
    auto* sem = montar<TelaOpcoes>(nullptr);
    EXPECT_EQ(sem->geral->valor(), 80);
    EXPECT_EQ(sem->musica->valor(), 70);
}

TEST_F(TelasEntrada, PrologoAvancaPorTempoEEntradaEPulaComEsc) {
    auto* t = montar<TelaPrologo>();
    std::vector<int> cartelas;
    t->cartela_mudou.conectar([&](int i) { cartelas.push_back(i); });
    t->comecar();
    // Card 0 appears at the start, and 5.6 seconds are enough for the first automatic change but
    // not for the second.
    arvore.passar(5.6);
    EXPECT_EQ(cartelas, (std::vector<int>{0, 1}));
    // Espaço segurado: só a pressão nova avança.
    tecla(motor::Tecla::ESPACO, true);
    // The last argument marks the key as repeated by being held. Four events, one new press: the
    // card goes from 1 to 2 and no further.
    tecla(motor::Tecla::ESPACO, true, 0, true);
    tecla(motor::Tecla::ESPACO, true, 0, true);
    tecla(motor::Tecla::ESPACO, false);
    EXPECT_EQ(cartelas.back(), 2);
    // With the automatic mode off, not even 20 seconds change the card, so the key presses below
    // are the only thing that moves it.
    t->automatico = false;
    arvore.passar(20);
    EXPECT_EQ(cartelas.back(), 2);
    // Three presses take it from 2 to 5, the last card. Reaching it does not finish the prologue;
    // the next press does, and going through it all reports pulou as false.
    for (int i = 0; i < 3; ++i) apertar(motor::Tecla::ENTER);
    EXPECT_EQ(cartelas.back(), 5);
    EXPECT_TRUE(pedidos.empty());
    apertar(motor::Tecla::ESPACO);
    ASSERT_EQ(acoes(), std::vector<std::string>{"fim_prologo"});
    EXPECT_EQ(pedidos[0].second["pulou"], false);
    // The screen can be started again after the end and returns to card 0. Leaving by Esc sends
    // the same request, now with pulou true.
    t->comecar();
    EXPECT_EQ(cartelas.back(), 0);
    apertar(motor::Tecla::ESC);
    EXPECT_EQ(pedidos.back().second["pulou"], true);
}

TEST_F(TelasEntrada, ChegadaDizOVoceEMostraOBotaoSoDepoisDeLiberar) {
    auto* t = montar<TelaChegada>();
    // With an empty name the sentence uses "Você".
    t->definir("", "Radazuzor", "o pântano dos caçadores");
    EXPECT_EQ(t->texto->texto(),
              "Você chega à sua cidade natal. Os caçadores de Radazuzor não perguntam de onde você veio: "
              "perguntam o "
              "que você vai trazer da Floresta.");
    EXPECT_FALSE(t->botao->visivel());
    // While the button is hidden there is nothing to focus.
    EXPECT_EQ(t->primeiro_foco(), nullptr);
    // The argument is a wait before the texts fade in: at 2.4 seconds the title is still fully
    // transparent, and after 6.2 more the text is fully opaque.
    t->revelar(2.5);
    arvore.passar(2.4);
    EXPECT_EQ(t->titulo->modular().a, 0.0f);
    arvore.passar(6.2);
    EXPECT_EQ(t->texto->modular().a, 1.0f);
    // Revelar de novo não apaga o que já aparece.
    t->revelar(0);
    quadro();
    EXPECT_EQ(t->titulo->modular().a, 1.0f);
    // Releasing is separate from revealing: the button appears and takes the focus here, one frame
    // later, and not when the texts finish.
    t->liberar();
    quadro();
    EXPECT_TRUE(t->botao->visivel());
    EXPECT_EQ(ui->foco(), t->botao);
    // There is no way back from the arrival, so Esc asks for nothing even with the button
    // released.
    apertar(motor::Tecla::ESC);
    EXPECT_TRUE(pedidos.empty());
}

}  // namespace
}  // namespace ididu
