// Roteiros: leitura das linhas, nomes de tecla e a execução sobre uma árvore com interface.
#include "app/roteiro.hpp"

#include "motor/entrada/tecla.hpp"
#include "motor/nucleo/comandos_cena.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/rotulo.hpp"
#include "testes/motor/ui/ajuda_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ididu::app::ExecutorRoteiro;
using ididu::app::ler_roteiro;
using motor::Tecla;

// Checks a small script language in two stages: ler_roteiro turns text into numbered steps or one
// error, and ExecutorRoteiro runs the steps on a UI tree, giving 0 or 1 and a message that names
// the failing line. The RoteiroExecucao fixture holds a button that counts clicks and a text
// field, and its rodar joins both stages. Tests that need requests, scene commands or a simulator
// build the executor themselves and set that member before running. The tree outlives each run, so
// later runs in a test see what earlier ones left behind.
TEST(Roteiro, LeComentariosArgumentosEParaNoPassoDesconhecido) {
    auto r = ler_roteiro("# começo\n\n  esperar 1.5  \ndigitar  Grok # não é comentário\r\nsair\n");
    ASSERT_TRUE(r.erro.empty()) << r.erro;
    ASSERT_EQ(r.passos.size(), 3u);
    EXPECT_EQ(r.passos[0].linha, 3);
    EXPECT_EQ(r.passos[0].argumento, "1.5");
    // A # opens a comment only at the start of a line; here it belongs to the argument. The \r of
    // a Windows line ending is cut off as well.
    EXPECT_EQ(r.passos[1].argumento, "Grok # não é comentário");
    EXPECT_EQ(r.passos[2].comando, "sair");

    auto ruim = ler_roteiro("esperar 1\npular 3\n");
    // The valid first line is thrown away too: a script with an unknown step yields no steps, so
    // it cannot run halfway.
    EXPECT_TRUE(ruim.passos.empty());
    EXPECT_EQ(ruim.erro, "linha 2: passo desconhecido \"pular\"");
}

TEST(Roteiro, NomesDeTecla) {
    struct Caso {
        const char* nome;
        Tecla tecla;
    } casos[] = {{"Enter", Tecla::ENTER},   {"Return", Tecla::ENTER},   {"Escape", Tecla::ESC},
                 {"Esc", Tecla::ESC},       {"1", Tecla::NUM_1},        {"Kp 1", Tecla::KP_1},
                 {"Keypad 7", Tecla::KP_7}, {"space", Tecla::ESPACO},   {"Tab", Tecla::TAB},
                 {"a", Tecla::A},           {"Tecla?", Tecla::NENHUMA}, {"", Tecla::NENHUMA}};
    // Main row and keypad digits stay apart ("1" and "Kp 1"), while unknown and empty names both
    // give NENHUMA, which the tecla step reports as a failure.
    for (const auto& c : casos) EXPECT_EQ(ididu::app::tecla_do_roteiro(c.nome), c.tecla) << c.nome;
}

class RoteiroExecucao : public motor::teste::UiTeste {
  protected:
    void SetUp() override {
        // The base SetUp goes first because the lines below already use camada.
        UiTeste::SetUp();
        botao = camada->criar_filho<motor::Botao>("Botao", "Ok");
        botao->definir_posicao({100, 100});
        // The button spans x 100 to 180 and y 100 to 130, so its centre is 140 115, the point that
        // the pixel click in the first execution test uses. Moving or resizing it means changing
        // that script.
        botao->definir_tamanho({80, 30});
        botao->pressionado.conectar([this] { ++cliques; });
        campo = camada->criar_filho<motor::CampoTexto>("Campo");
        campo->definir_posicao({100, 200});
        campo->definir_tamanho({200, 30});
        campo->definir_modo_foco(motor::ModoFoco::TODOS);
    }

    // Código de saída e a mensagem da falha.
    std::pair<int, std::string> rodar(const std::string& texto, ExecutorRoteiro::Capturar capturar = {}) {
        // Each call gets a new executor, but arvore, ui and cliques carry over from one call to
        // the next. With the default empty capturar, a capturar step fails with the "sem contexto
        // GL" message.
        ExecutorRoteiro ex(arvore, ui, nullptr, std::move(capturar));
        std::string erro;
        const int codigo = ex.rodar(ler_roteiro(texto), &erro);
        return {codigo, erro};
    }

    motor::Botao* botao = nullptr;
    motor::CampoTexto* campo = nullptr;
    int cliques = 0;
};

TEST_F(RoteiroExecucao, CliquesTeclasTextoETempoDaArvore) {
    auto [codigo, erro] = rodar(
        "clicar_em Cena/Camada/Botao\nclicar 140 115\nclicar_em Cena/Camada/Campo\ndigitar Grok\n"
        "tecla Escape\nesperar 0.5\n");
    EXPECT_EQ(codigo, 0) << erro;
    // One click came by node path and one by pixel position, and both reached the same button.
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(campo->texto(), "Grok");
    // Esc soltou o foco do campo e ficou com ele; o próximo Esc chega ao jogo.
    EXPECT_EQ(ui->foco(), nullptr);
    // Cinco passos de entrada (um quadro cada) e meio segundo em passos de 1/60.
    EXPECT_NEAR(arvore.tempo(), 5.0 / 60 + 0.5, 1e-9);
    rodar("tecla Esc\n");
    // Exactly one Esc in the list: the one from the first script was used up by the field, and
    // only the second, sent with no focus, got through.
    EXPECT_EQ(ouvinte->teclas, std::vector<Tecla>{Tecla::ESC});
}

TEST_F(RoteiroExecucao, FalhasParamNaLinhaCerta) {
    struct Caso {
        const char* roteiro;
        const char* erro;
    } casos[] = {
        {"esperar 0\nclicar_em Cena/Camada/Nada\nclicar_em Cena/Camada/Botao\n",
         "linha 2: não há controle em \"Cena/Camada/Nada\""},
        {"tecla Tecla?\n", "linha 1: tecla desconhecida \"Tecla?\""},
        {"esperar -1\n", "linha 1: esperar pede segundos (um número não negativo)"},
        {"clicar 10\n", "linha 1: clicar pede X Y em pixels"},
        {"digitar x\n", "linha 1: nenhum controle tem o foco para digitar"},
        {"capturar /tmp/x.png\n", "linha 1: esta execução não desenha (sem contexto GL)"},
        {"conferir_cena cenas/entrada\n", "linha 1: a cena atual é \"\", não \"cenas/entrada\""},
        {"conferir_pedido GET /floresta\n", "linha 1: esta execução não vê o transporte"},
    };
    for (const auto& c : casos) {
        auto [codigo, erro] = rodar(c.roteiro);
        EXPECT_EQ(codigo, 1) << c.roteiro;
        EXPECT_EQ(erro, c.erro) << c.roteiro;
    }
    // A falha para tudo: o clique da linha 3 do primeiro caso nunca aconteceu.
    EXPECT_EQ(cliques, 0);
    botao->esconder();
    // A hidden control is still found by its path but refuses the click, with a message different
    // from the one for a path that leads nowhere.
    EXPECT_EQ(rodar("clicar_em Cena/Camada/Botao\n").second,
              "linha 1: o controle \"Cena/Camada/Botao\" está escondido");
}

TEST_F(RoteiroExecucao, CapturaQueFalhaESairParaAntesDoResto) {
    std::vector<std::string> gravadas;
    // A capture reports failure by returning false and may give the reason in motivo, which ends
    // up after "captura falhou: " in the script's message.
    auto capturar = [&](const std::string& arquivo, std::string* motivo) {
        gravadas.push_back(arquivo);
        if (arquivo == "ruim.png") *motivo = "disco cheio";
        return arquivo != "ruim.png";
    };
    auto [codigo, erro] = rodar("capturar a.png\ncapturar ruim.png\ncapturar b.png\n", capturar);
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(erro, "linha 2: captura falhou: disco cheio");
    // ruim.png is in the list because the callback notes the name before failing; b.png is missing
    // because the run stopped there.
    EXPECT_EQ(gravadas, (std::vector<std::string>{"a.png", "ruim.png"}));

    gravadas.clear();
    // sair ends the script early as a success, so the code is 0 and the step after it does not
    // run.
    EXPECT_EQ(rodar("capturar a.png\nsair\ncapturar b.png\n", capturar).first, 0);
    EXPECT_EQ(gravadas, std::vector<std::string>{"a.png"});
}

// Uma aba escondida (não é a atual) se escolhe pelo título, como o jogador faria.
TEST_F(RoteiroExecucao, ClicarNumaAbaEscolheAPeloTitulo) {
    auto* abas = camada->criar_filho<motor::ConteinerAbas>("Abas");
    abas->definir_posicao({400, 300});
    abas->definir_tamanho({300, 200});
    abas->criar_filho<motor::Controle>("Cura");
    abas->criar_filho<motor::Controle>("Alquimia de Viagem");
    EXPECT_EQ(rodar("esperar 0\nclicar_em Cena/Camada/Abas/Alquimia de Viagem\n").second, "");
    // Tab indices follow the order in which the children were created, so Cura is 0 and Alquimia
    // de Viagem is 1. The title's spaces show that clicar_em takes the rest of the line as its
    // path.
    EXPECT_EQ(abas->aba_atual(), 1);
    EXPECT_EQ(rodar("clicar_em Cena/Camada/Abas/Cura\n").second, "");
    EXPECT_EQ(abas->aba_atual(), 0);
}

TEST_F(RoteiroExecucao, ConfereOCaminhoDaCenaDoRegistro) {
    motor::RegistroCenas::registrar("cenas/teste_roteiro", [] { return std::make_unique<motor::No>("X"); });
    arvore.mudar_cena("cenas/teste_roteiro");
    // mudar_cena does not take effect at once: with no waiting time the check still fails. The
    // next run waits 0.02 s, longer than one 1/60 s frame, and then the new scene is current.
    EXPECT_EQ(rodar("esperar 0\nconferir_cena cenas/teste_roteiro\n").first, 1);
    EXPECT_EQ(rodar("esperar 0.02\nconferir_cena cenas/teste_roteiro\n").first, 0);
    // The registry is reached through the class, not an object of this test, so the entry would
    // otherwise remain for other tests in the same process.
    motor::RegistroCenas::remover("cenas/teste_roteiro");
}

// Os pedidos conferem na ordem em que o transporte os viu, e um pedido achado não serve duas vezes:
// senão uma tela que pediu /floresta uma vez passaria por duas idas à caça.
TEST_F(RoteiroExecucao, ConfereOsPedidosDoTransporteNaOrdem) {
    struct Caso {
        const char* roteiro;
        int codigo;
        const char* erro;
    } casos[] = {
        {"conferir_pedido POST /sessao\nconferir_pedido GET /floresta\n", 0, ""},
        {"conferir_pedido GET /floresta\nconferir_pedido GET /personagem\n", 1,
         "linha 2: o transporte não viu \"GET /personagem\" depois do último pedido conferido"},
        {"conferir_pedido GET /floresta\nconferir_pedido GET /floresta\n", 1,
         "linha 2: o transporte não viu \"GET /floresta\" depois do último pedido conferido"},
        {"conferir_pedido\n", 1, "linha 1: conferir_pedido pede MÉTODO /rota"},
    };
    for (const Caso& c : casos) {
        ExecutorRoteiro ex(arvore, ui, nullptr, {});
        // The full list comes back on every call, and the executor keeps its own place in it. In
        // the first case POST /sessao matches entry 0 and GET /floresta entry 2, so requests in
        // between may be skipped. In the second, GET /floresta uses entry 2 and nothing is left
        // after it for GET /personagem.
        ex.pedidos = [] {
            return std::vector<std::string>{"POST /sessao", "GET /personagem", "GET /floresta"};
        };
        std::string erro;
        EXPECT_EQ(ex.rodar(ler_roteiro(c.roteiro), &erro), c.codigo) << c.roteiro;
        EXPECT_EQ(erro, c.erro) << c.roteiro;
    }
}

}  // namespace

namespace {

// Um dono de comandos na cena: "andar N" leva N quadros e dá certo; "falhar" devolve o motivo;
// "parado" nunca termina; "sair" libera o dono no meio.
class Dono : public motor::No {
  public:
    Dono() : motor::No("Dono") {}
    // Without an argument it takes one frame. feitos grows only after the last frame, so it counts
    // finished walks, and the empty string returned means success.
    motor::Tarefa<std::string> andar(std::vector<std::string> a) {
        const int n = a.empty() ? 1 : std::stoi(a[0]);
        for (int i = 0; i < n; ++i) co_await motor::proximo_quadro();
        ++feitos;
        co_return std::string();
    }
    // Any text returned is the reason for failure, which the executor adds to its message.
    motor::Tarefa<std::string> falhar(std::vector<std::string>) {
        co_await motor::proximo_quadro();
        co_return std::string("o jogador parou em (1.0, 2.0)");
    }
    motor::Tarefa<std::string> parado(std::vector<std::string>) {
        while (true) co_await motor::proximo_quadro();
    }
    motor::Tarefa<std::string> sair(std::vector<std::string>) {
        co_await motor::proximo_quadro();
        // The task still yields once after asking for its owner's release, so the owner goes away
        // while the command is unfinished.
        liberar_depois();
        co_await motor::proximo_quadro();
        co_return std::string();
    }
    int feitos = 0;
};

TEST_F(RoteiroExecucao, ComandosDaCenaEsperamOFimEContamAFalha) {
    motor::ComandosCena comandos;
    auto* dono = arvore.raiz()->criar_filho<Dono>();
    // The arguments travel by value and are moved into the coroutine, whose frame then owns them.
    // A reference parameter could dangle once the task has been suspended and the caller's vector
    // is gone.
    comandos.registrar(dono, "andar",
                       [dono](std::vector<std::string> a) { return dono->andar(std::move(a)); });
    // The extra arguments are the time limit in seconds and a usage text. The usage text replaces
    // the bare name in the failure message: "falhar LUGAR: o jogador parou...".
    comandos.registrar(
        dono, "falhar", [dono](std::vector<std::string> a) { return dono->falhar(std::move(a)); }, 60,
        "falhar LUGAR");
    // The task never ends by itself, so this 0.5 s limit is what stops the step, and the same
    // number appears in the expected message.
    comandos.registrar(
        dono, "parado", [dono](std::vector<std::string> a) { return dono->parado(std::move(a)); }, 0.5);
    comandos.registrar(dono, "sair", [dono](std::vector<std::string> a) { return dono->sair(std::move(a)); });
    struct Caso {
        const char* roteiro;
        int codigo;
        const char* erro;
    } casos[] = {
        {"cena andar 3\n", 0, ""},
        {"cena falhar cabana\n", 1, "linha 1: falhar LUGAR: o jogador parou em (1.0, 2.0)"},
        {"cena parado\n", 1, "linha 1: o comando \"parado\" não terminou em 0.5 s"},
        {"cena voar\n", 1,
         "linha 1: a cena \"\" não oferece o comando \"voar\" (oferece: andar, falhar, parado, sair)"},
        {"cena\n", 1, "linha 1: cena pede o nome de um comando"},
    };
    for (const Caso& c : casos) {
        ExecutorRoteiro ex(arvore, ui, nullptr, {});
        ex.comandos = &comandos;
        std::string erro;
        EXPECT_EQ(ex.rodar(ler_roteiro(c.roteiro), &erro), c.codigo) << c.roteiro;
        EXPECT_EQ(erro, c.erro) << c.roteiro;
    }
    // Only "andar 3" finishes a walk, and it adds one for the whole command, not one per frame.
    EXPECT_EQ(dono->feitos, 1);
    // O dono liberado no meio: o passo falha sem retomar a corrotina morta, e os comandos somem.
    ExecutorRoteiro ex(arvore, ui, nullptr, {});
    ex.comandos = &comandos;
    std::string erro;
    EXPECT_EQ(ex.rodar(ler_roteiro("cena sair\n"), &erro), 1);
    EXPECT_EQ(erro, "linha 1: a cena saiu antes de o comando \"sair\" terminar");
    EXPECT_TRUE(comandos.nomes().empty());
}

TEST_F(RoteiroExecucao, ConfereNosTextosEOrdensAoSimulador) {
    auto* rotulo = camada->criar_filho<motor::Rotulo>("Estado", "Você saiu do cliente 3D.");
    (void)rotulo;
    std::vector<std::vector<std::string>> ordens;
    struct Caso {
        const char* roteiro;
        const char* erro;
    } casos[] = {
        {"conferir_no Cena/Camada/Botao\nconferir_sem_no Cena/Camada/Nada\n", ""},
        {"conferir_no Cena/Camada/Nada\n", "linha 1: não há nó em \"Cena/Camada/Nada\""},
        {"conferir_sem_no Cena/Camada/Botao\n", "linha 1: o nó \"Cena/Camada/Botao\" está à vista"},
        {"conferir_texto Cena/Camada/Estado saiu do cliente\n", ""},
        {"conferir_texto Cena/Camada/Botao Cancelar\n",
         "linha 1: o texto de \"Cena/Camada/Botao\" é \"Ok\", sem \"Cancelar\""},
        {"conferir_texto Cena/Camada/Estado\n", "linha 1: conferir_texto pede CAMINHO TEXTO"},
        {"simulador soltar /floresta/batalha/acao 2\n", ""},
        {"simulador efeitos /x 3\n", "linha 1: a rota /x teve 0 efeito(s), não 3"},
    };
    for (const Caso& c : casos) {
        ExecutorRoteiro ex(arvore, ui, nullptr, {});
        // The function gets the words after simulador, already split. An empty answer means the
        // order was accepted; any other text fails the step and appears after the line prefix.
        ex.simulador = [&ordens](const std::vector<std::string>& a) -> std::string {
            ordens.push_back(a);
            return a[0] == "efeitos" ? "a rota /x teve 0 efeito(s), não 3" : "";
        };
        std::string erro;
        const int codigo = ex.rodar(ler_roteiro(c.roteiro), &erro);
        // The first character of erro is the terminator when the text is empty, so cases without a
        // message expect 0 and the others 1.
        EXPECT_EQ(codigo, *c.erro ? 1 : 0) << c.roteiro;
        EXPECT_EQ(erro, c.erro) << c.roteiro;
    }
    EXPECT_EQ(ordens.front(), (std::vector<std::string>{"soltar", "/floresta/batalha/acao", "2"}));
    // Escondido não está à vista, nem para conferir nem para o texto.
    botao->esconder();
    EXPECT_EQ(rodar("conferir_no Cena/Camada/Botao\n").second,
              "linha 1: o nó \"Cena/Camada/Botao\" está escondido");
    EXPECT_EQ(rodar("conferir_sem_no Cena/Camada/Botao\n").first, 0);
    // rodar leaves the simulador member unset, so the step fails before any order could be carried
    // out.
    EXPECT_EQ(rodar("simulador soltar /x\n").second, "linha 1: esta execução não tem o servidor simulado");
}

}  // namespace
