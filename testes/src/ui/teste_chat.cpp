// Painel do chat sobre o serviço da taverna com o Api de roteiro: escrever e enviar (recusa mantém o
// texto, aceite esvazia), linha em branco, limite de caracteres, conta só de leitura, taverna ausente,
// cor da ponte, contagem do sistema e minimizar.
#include "src/ui/interface/chat.hpp"

#include "testes/motor/ui/ajuda_ui.hpp"
#include "testes/src/autoload/auxiliar_api.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/texto_rico.hpp"
#include "src/servicos/chat_taverna.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using teste::corpo_erro;
using teste::corpo_ok;

class ChatTeste : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    ChatTeste() : CondutorUi(c.arvore) {}

    void SetUp() override {
        c.entrar();
        c.api->recursos = {"taverna"};
        c.api->pausa_rede = 0.0;
        // The service state is set by hand, so each test starts with the tavern loaded and open
        // for writing, without fetching anything.
        chat.carregada = true;
        chat.pode_enviar = true;
        // A fixed clock lets the tests compare whole lines of the list.
        chat.hora_local = [] { return std::string("12:00"); };
        ui = motor::Interface::instalar(c.arvore);
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        auto* camada = c.arvore.raiz()->criar_filho<motor::CamadaCanvas>("Camada", 10);
        camada->definir_tema(Tema::criar());
        painel = camada->criar_filho<ChatUi>();
        painel->ligar(&chat);
        ui->organizar();
    }
    // Six frames make 0.1 s of tree time, enough for a queued reply to arrive and the panel to
    // react.
    void quadros(int n = 6) {
        for (int i = 0; i < n; ++i) c.arvore.passo(1.0 / 60);
    }
    void escrever(const std::string& t) {
        // Typed text goes to the focused control, so the field must take the focus first.
        painel->entrada->pegar_foco();
        digitar(t);
    }
    void enter() { apertar(motor::Tecla::ENTER); }

    // chat is built from c.api, so c has to be declared before it.
    teste::Cenario c;
    ChatTaverna chat{c.api};
    motor::Interface* ui = nullptr;
    ChatUi* painel = nullptr;
};

TEST_F(ChatTeste, RecusaGuardaOTextoEAceiteEsvazia) {
    std::vector<std::string> pedidos;
    painel->pediu_envio.conectar([&](const std::string& t) { pedidos.push_back(t); });
    // The reply is queued before Enter. The refusal travels in the body, with HTTP status 200, so
    // the status alone does not tell whether the message was accepted.
    c.roteiro->responder(200, corpo_erro("LIMITE", "Devagar com as palavras."));
    escrever("  olá, taverna  ");
    enter();
    quadros();
    // The signal carries the text without its outer spaces, while the field keeps exactly what was
    // typed.
    EXPECT_EQ(pedidos, (std::vector<std::string>{"olá, taverna"}));
    EXPECT_EQ(painel->entrada->texto(), "  olá, taverna  ");
    EXPECT_TRUE(painel->digitando()) << "o campo pega o foco de volta";
    // The cursor returns to the end, measured in bytes: the text has 16 characters, but á takes
    // two bytes in UTF-8, so the position is 17.
    EXPECT_EQ(painel->entrada->cursor(), painel->entrada->texto().size());
    EXPECT_TRUE(painel->erro->visivel());
    EXPECT_EQ(painel->erro->texto(), "Devagar com as palavras.");

    c.roteiro->responder(200, corpo_ok(Valor::object()));
    // Sends the kept text again without retyping. This works because the refusal gave the focus
    // back to the field.
    enter();
    quadros();
    EXPECT_EQ(painel->entrada->texto(), "");
    EXPECT_FALSE(painel->digitando());
    EXPECT_FALSE(painel->erro->visivel()) << "a próxima aceita limpa a recusa";
}

TEST_F(ChatTeste, LinhaEmBrancoSoSoltaOFoco) {
    escrever("    ");
    enter();
    quadros();
    // Spaces alone never reach the transport, so no reply needs to be queued.
    EXPECT_TRUE(c.roteiro->enviados.empty());
    EXPECT_FALSE(painel->digitando());
}

TEST_F(ChatTeste, LimiteDeCaracteresNoContador) {
    chat.limite_caracteres = 120;
    // The limit was written straight into the service, and the panel reads it again on this
    // signal.
    chat.mudou.emitir();
    escrever(std::string(130, 'a'));
    // 10 of the 130 typed characters are dropped. They are plain ASCII, so the size in bytes
    // equals the number of characters.
    EXPECT_EQ(painel->entrada->texto().size(), 120u);
    EXPECT_EQ(painel->contador->texto(), "120/120");
    EXPECT_EQ(painel->contador->cor_tema("cor_fonte"), Tema::ERRO);
}

TEST_F(ChatTeste, ContaSoDeLeituraETavernaAusente) {
    chat.pode_enviar = false;
    chat.motivo = "Contas novas só leem por 24 h.";
    chat.mudou.emitir();
    EXPECT_FALSE(painel->entrada->editavel());
    EXPECT_EQ(painel->entrada->placeholder(), "Só leitura nesta conta.");
    EXPECT_TRUE(painel->motivo->visivel());
    // Asking for focus on a read-only account shows the service's reason in the error label.
    painel->focar();
    EXPECT_EQ(painel->erro->texto(), "Contas novas só leem por 24 h.");

    // pode_enviar is still false here, yet the field now speaks of the absent tavern: that state
    // takes precedence over the read-only one.
    c.api->recursos.clear();
    chat.mudou.emitir();
    EXPECT_EQ(painel->texto_da_lista(), "A Taverna dd Ididu não está disponível neste servidor.");
    EXPECT_EQ(painel->entrada->placeholder(), "A Taverna não existe neste servidor.");
    EXPECT_FALSE(painel->botao_discord->visivel());
}

TEST_F(ChatTeste, CorDaPonte) {
    struct Caso {
        const char* estado;
        motor::Cor cor;
    };
    // Besides the success state and the two error states, an unrecognised one such as
    // "reconectando" falls back to gold.
    for (const Caso& k : {Caso{"connected", Tema::SUCESSO}, Caso{"off", Tema::ERRO},
                          Caso{"unavailable", Tema::ERRO}, Caso{"reconectando", Tema::DOURADO}}) {
        chat.ponte = Valor{{"estado", k.estado}, {"texto", "ok"}};
        chat.mudou.emitir();
        EXPECT_EQ(painel->ponte->cor_tema("cor_fonte"), k.cor) << k.estado;
    }
    // The bridge still holds the last case of the loop; its text becomes the tooltip's second
    // line.
    EXPECT_EQ(painel->ponte->dica(), "Ponte com o Discord\nok");
}

TEST_F(ChatTeste, AvisosDoSistemaContadosForaDaAba) {
    // The system tab is not open yet, so these three notices add to its counter.
    for (int i = 0; i < 3; ++i) chat.adicionar_sistema("aviso " + std::to_string(i));
    EXPECT_EQ(painel->aba_sistema->texto(), "Sistema (3)");
    painel->mostrar_aba("sistema");
    // Opening the tab clears the counter, and a notice that arrives while it is open is not
    // counted.
    EXPECT_EQ(painel->aba_sistema->texto(), "Sistema");
    EXPECT_TRUE(painel->aba_sistema->esta_pressionado());
    EXPECT_FALSE(painel->aba_taverna->esta_pressionado());
    chat.adicionar_sistema("outro", true);
    EXPECT_EQ(painel->aba_sistema->texto(), "Sistema");
    // Reading does not remove notices: the list keeps them with the oldest first.
    EXPECT_EQ(painel->texto_da_lista(), "12:00 aviso 0\n12:00 aviso 1\n12:00 aviso 2\n12:00 outro");
}

TEST_F(ChatTeste, LinhasDaTavernaComoTextoPuro) {
    // The message contains markup on purpose: the brackets must reach the list as typed, not turn
    // into bold text.
    chat.mensagens = Valor::array({Valor{{"id", 1}, {"autor", {{"nome", "Ana"}}}, {"texto", "[b]oi[/b]"}}});
    chat.mudou.emitir();
    EXPECT_NE(painel->texto_da_lista().find("[b]oi[/b]"), std::string::npos) << "sem marcação: como veio";
    // An empty list shows an invitation to speak instead of a blank panel.
    chat.mensagens = Valor::array();
    chat.mudou.emitir();
    EXPECT_EQ(painel->texto_da_lista(), "Ninguém falou ainda. A primeira palavra é sua.");
}

TEST_F(ChatTeste, MinimizarEscondeOCorpoEParaAConsulta) {
    EXPECT_TRUE(painel->visivel_para_consulta());
    painel->minimizar(true);
    EXPECT_FALSE(painel->visivel_para_consulta());
    EXPECT_EQ(painel->botao_minimizar->texto(), "+");
    // The width of 330 stays and the minimum height drops to 0, so the panel can shrink to its
    // visible content.
    EXPECT_EQ(painel->tamanho_minimo_personalizado(), motor::Vetor2(330, 0));
    // The field cannot be used while the body is hidden, so focar() restores the panel and then
    // gives it the focus.
    painel->focar();
    EXPECT_FALSE(painel->minimizado) << "focar restaura o chat";
    EXPECT_TRUE(painel->digitando());
}

}  // namespace
}  // namespace ididu
