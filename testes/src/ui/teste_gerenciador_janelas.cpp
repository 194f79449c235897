// Gerenciador de janelas: registro e montagem na camada, a pilha das abertas e a ordem dos filhos
// (quem está na frente recebe o mouse), os avisos de borda de `mudou`, fechar a da frente e todas,
// ids desconhecidos e a rota de teclas do HUD (alternar pela ação, Esc fecha a da frente ou segue).
#include "src/ui/interface/gerenciador_janelas.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/interface.hpp"
#include "src/logica/atalhos.hpp"
#include "src/ui/tema.hpp"

#include "testes/motor/ui/ajuda_ui.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Retangulo;
using motor::Vetor2;
using Ids = std::vector<std::string>;

// Rota de teclas como o HUD a faz: a ação de cada janela alterna; Esc fecha a da frente e só fica
// com a tecla se fechou; o resto segue para a cena (que conta o que recebeu).
class RotaTeclas : public motor::No {
  public:
    // The route keeps a reference to a manager owned by the fixture. That manager is destroyed
    // before the tree holding this node, so the reference may be used while events are handled but
    // not during teardown.
    explicit RotaTeclas(GerenciadorJanelas& g) : motor::No("RotaTeclas"), _g(g) {}
    int teclas_para_a_cena = 0;

  protected:
    void _entrada_nao_tratada(motor::EventoEntrada& e) override {
        if (Atalhos::evento_eh(e, "fechar_painel")) {
            // With nothing open fechar_topo returns false, the event stays unhandled and falls
            // through to the count below.
            if (_g.fechar_topo()) {
                e.tratado = true;
                return;
            }
        } else {
            for (Janela* j : _g.janelas()) {
                // Windows registered without an action are skipped before the lookup. The first
                // window whose action matches takes the key, and the loop ends there.
                if (!j->tecla_acao().empty() && Atalhos::evento_eh(e, j->tecla_acao())) {
                    _g.alternar(j->id());
                    e.tratado = true;
                    return;
                }
            }
        }
        // Presses alone are counted, so a key release that gets this far leaves the number
        // unchanged.
        if (motor::evento_pressionado(e)) ++teclas_para_a_cena;
    }

  private:
    GerenciadorJanelas& _g;
};

// Builds a small scene with a 1280x720 screen, a full-size container for the windows, the manager
// over it and the key route beside the layer. Tests then drive it by direct calls or by simulated
// clicks and keys, and read the results from the stack, the child order, avisos and fechadas.
class Gerenciamento : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    // Bases are built before members, so arvore does not exist yet here: CondutorUi may keep the
    // reference but must not use the tree in its constructor.
    Gerenciamento() : CondutorUi(arvore) {}

    void SetUp() override {
        const char* raiz = std::getenv("IDIDU_RAIZ");
        std::string erro;
        // The key test depends on the default bindings in this file. A fatal failure in SetUp also
        // keeps the test body from running, so a wrong root directory shows this error and not a
        // string of unrelated ones.
        ASSERT_TRUE(
            mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro))
            << erro;
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(1280, 720));
        auto* cena = arvore.raiz()->criar_filho<motor::No>("Cena");
        auto* camada = cena->criar_filho<motor::CamadaCanvas>("Camada", 20);
        camada->definir_tema(Tema::criar());
        janelas = camada->criar_filho<motor::Controle>("Janelas");
        janelas->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
        // The container covers the whole screen, so it has to ignore the mouse, or it would be hit
        // wherever no window lies.
        janelas->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
        g = std::make_unique<GerenciadorJanelas>(*janelas);
        g->mudou.conectar([this](bool aberta) { avisos.push_back(aberta); });
        rota = cena->criar_filho<RotaTeclas>(*g);
    }

    Janela* registrar(const std::string& id, const std::string& tecla = "",
                      Vetor2 tamanho = Vetor2(400, 300)) {
        auto* j = g->registrar(std::make_unique<Janela>(id, "Janela " + id, tecla, tamanho));
        // The id is captured by value because the listener lives on in the window after this call
        // returns. A missing map entry starts at zero, so the first closing gives 1.
        j->fechada.conectar([this, id] { ++fechadas[id]; });
        return j;
    }
    Janela* no(const std::string& id) {
        return arvore.raiz()->obter_no_como<Janela>("Cena/Camada/Janelas/Janela_" + id);
    }
    // Child order is front order: the last child is the window in front. The cast holds because
    // the fixture puts nothing but windows in this container.
    Ids ordem_filhos() const {
        Ids v;
        for (auto* c : janelas->filhos_controle()) v.push_back(static_cast<Janela*>(c)->id());
        return v;
    }
    // O dono do ponto na tela, subindo até a janela.
    Janela* janela_em(const Vetor2& p) {
        // Layout is brought up to date first, so the hit test sees windows where the latest move
        // or reorder left them.
        ui->organizar();
        for (motor::Controle* c = ui->controle_em(p); c; c = c->pai_controle())
            if (auto* j = dynamic_cast<Janela*>(c)) return j;
        return nullptr;
    }

    motor::MapaEntrada mapa;
    // Puts the test's key map in place of the registered service for the life of the fixture. It
    // comes after mapa, so the substitution is undone while the map still exists.
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    motor::Controle* janelas = nullptr;
    // Declared after the tree, so the manager is destroyed while its container and windows are
    // normally still alive. The last test covers the opposite order.
    std::unique_ptr<GerenciadorJanelas> g;
    RotaTeclas* rota = nullptr;
    std::vector<bool> avisos;
    std::map<std::string, int> fechadas;
};

TEST_F(Gerenciamento, RegistraMontaNaCamadaEConsulta) {
    auto* a = registrar("ficha", "abrir_ficha");
    EXPECT_EQ(g->camada(), janelas);
    EXPECT_EQ(no("ficha"), a);
    EXPECT_NE(a->corpo(), nullptr);
    EXPECT_FALSE(a->visivel());
    EXPECT_EQ(g->janela("ficha"), a);
    EXPECT_EQ(g->janela("mapa"), nullptr);
    // An empty id gets the same null answer as an unregistered one.
    EXPECT_EQ(g->janela(""), nullptr);
    EXPECT_FALSE(g->aberta("ficha"));
    EXPECT_FALSE(g->aberta("mapa"));
    EXPECT_FALSE(g->alguma_aberta());
    EXPECT_EQ(g->topo(), "");
    auto* b = registrar("banco");
    EXPECT_EQ(g->janelas(), (std::vector<Janela*>{a, b}));
    EXPECT_EQ(g->registrar(nullptr), nullptr);
}

TEST_F(Gerenciamento, CliqueTrazParaAFrenteEEscFechaNaOrdem) {
    auto* a = registrar("a");
    auto* b = registrar("b");
    registrar("c");
    g->abrir("a");
    a->mover_para(Vetor2(100, 100));
    g->abrir("b");
    b->mover_para(Vetor2(300, 200));
    EXPECT_EQ(g->pilha(), (Ids{"a", "b"}));
    EXPECT_EQ(g->topo(), "b");
    // The closed window "c" stays at the back: opening a window moves it to the end of the
    // children, so the open ones gather in front in stack order.
    EXPECT_EQ(ordem_filhos(), (Ids{"c", "a", "b"}));
    // Onde as duas se cobrem, quem está na frente recebe o mouse.
    const Vetor2 sobreposto(350, 250);
    EXPECT_EQ(janela_em(sobreposto), b);

    // Clique numa parte de A que B não cobre: A vem para a frente.
    clicar(Vetor2(150, 350));
    EXPECT_EQ(g->pilha(), (Ids{"b", "a"}));
    EXPECT_EQ(ordem_filhos(), (Ids{"c", "b", "a"}));
    EXPECT_EQ(janela_em(sobreposto), a);

    // Esc fecha A, depois B.
    EXPECT_TRUE(g->fechar_topo());
    EXPECT_FALSE(g->aberta("a"));
    EXPECT_EQ(g->pilha(), (Ids{"b"}));
    EXPECT_TRUE(g->fechar_topo());
    EXPECT_FALSE(g->aberta("b"));
    EXPECT_FALSE(g->alguma_aberta());
    // Four changes to the stack give two notices: one when the first window opened and one when
    // the last closed. Reordering and closing one of two are silent.
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
    EXPECT_FALSE(g->fechar_topo());
    EXPECT_EQ(avisos.size(), 2u);
}

TEST_F(Gerenciamento, ArrastarPelaBarraTambemTrazParaAFrente) {
    auto* a = registrar("a");
    registrar("b");
    g->abrir("a");
    a->mover_para(Vetor2(100, 100));
    g->abrir("b");
    // rect_global reads the result of the layout, so the layout must run before the click point is
    // computed.
    ui->organizar();
    clicar(a->barra_titulo()->rect_global().posicao + Vetor2(30, 10));
    EXPECT_EQ(g->topo(), "a");
}

TEST_F(Gerenciamento, FecharTodasDoFundoParaAFrente) {
    for (const char* id : {"a", "b", "c"}) registrar(id);
    Ids ordem_fechadas;
    for (const char* id : {"a", "b", "c"}) {
        g->janela(id)->fechada.conectar([&, id] { ordem_fechadas.emplace_back(id); });
    }
    g->abrir("c");
    g->abrir("a");
    g->abrir("b");
    EXPECT_EQ(g->pilha(), (Ids{"c", "a", "b"}));
    g->fechar_todas();
    // Closing follows the stack from its bottom, so the order is that of opening (c, a, b) and not
    // that of registration (a, b, c).
    EXPECT_EQ(ordem_fechadas, (Ids{"c", "a", "b"}));
    EXPECT_EQ(fechadas, (std::map<std::string, int>{{"a", 1}, {"b", 1}, {"c", 1}}));
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
    EXPECT_TRUE(g->pilha().empty());
    g->fechar_todas();
    EXPECT_EQ(avisos.size(), 2u);
}

TEST_F(Gerenciamento, AlternarEAvisosSoNasBordas) {
    registrar("a");
    registrar("b");
    g->alternar("a");
    EXPECT_TRUE(g->aberta("a"));
    g->alternar("b");
    g->abrir("b");  // já aberta: abre de novo, continua uma só
    EXPECT_EQ(g->pilha(), (Ids{"a", "b"}));
    g->alternar("a");
    EXPECT_FALSE(g->aberta("a"));
    EXPECT_EQ(g->pilha(), (Ids{"b"}));
    EXPECT_EQ(avisos, (std::vector<bool>{true}));
    g->alternar("b");
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
    g->alternar("a");
    EXPECT_EQ(avisos, (std::vector<bool>{true, false, true}));
}

TEST_F(Gerenciamento, JanelaQueSeFechaAoAbrirNaoDeixaAvisoSemPar) {
    Janela* a = registrar("a");
    Janela* b = registrar("b");
    // "b" se fecha no meio da própria abertura (um ouvinte do pedido de frente a fecha).
    b->focada.conectar([b] { b->fechar(); });
    for (bool pela_janela : {false, true}) {
        avisos.clear();
        if (pela_janela)
            b->abrir();
        else
            g->abrir("b");
        EXPECT_FALSE(g->alguma_aberta());
        const size_t verdadeiros = static_cast<size_t>(std::count(avisos.begin(), avisos.end(), true));
        // Either outcome is accepted, no notice at all or a matched pair: trues times two must
        // equal the total, and the checks below require true first and false last. A lone true
        // would leave listeners believing that a window is open.
        EXPECT_EQ(verdadeiros * 2, avisos.size()) << (pela_janela ? "pela janela" : "pelo gerenciador");
        if (!avisos.empty()) {
            EXPECT_TRUE(avisos.front());
            EXPECT_FALSE(avisos.back());
        }
    }
    // Com outra já aberta, nada muda na borda.
    g->abrir("a");
    avisos.clear();
    g->abrir("b");
    // With "a" open throughout, the brief life of "b" never takes the number of open windows from
    // or to zero, so nothing is announced.
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(g->pilha(), (Ids{"a"}));
    a->fechar();
    EXPECT_EQ(avisos, (std::vector<bool>{false}));
}

TEST_F(Gerenciamento, IdDesconhecidoNaoFazNada) {
    registrar("a");
    g->abrir("nunca");
    g->alternar("nunca");
    EXPECT_FALSE(g->alguma_aberta());
    EXPECT_TRUE(avisos.empty());
    g->abrir("a");
    g->abrir("nunca");
    EXPECT_EQ(g->pilha(), (Ids{"a"}));
}

TEST_F(Gerenciamento, BotaoDeFecharTiraDaPilha) {
    auto* a = registrar("a");
    registrar("b");
    g->abrir("a");
    g->abrir("b");
    // "a" is behind "b" here: a window leaves the stack from whatever place it holds, and no
    // notice follows because "b" is still open.
    a->fechar();
    EXPECT_EQ(g->pilha(), (Ids{"b"}));
    EXPECT_EQ(avisos, (std::vector<bool>{true}));
    ui->organizar();
    auto* b = g->janela("b");
    clicar(b->botao_fechar()->rect_global().centro());
    EXPECT_FALSE(b->aberta());
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
}

TEST_F(Gerenciamento, AbertaDiretoPelaJanelaEntraNaPilhaComAviso) {
    auto* a = registrar("a");
    // Opening goes through the window and not the manager, so this works only if the manager
    // follows the window's own signals.
    a->abrir();
    EXPECT_EQ(g->pilha(), (Ids{"a"}));
    EXPECT_EQ(avisos, (std::vector<bool>{true}));
    a->fechar();
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
}

TEST_F(Gerenciamento, FocoDeJanelaEscondidaNaoEntraNaPilha) {
    auto* a = registrar("a");
    // The focus signal is sent by hand with the window still hidden. Focus alone must not count as
    // opening, or the stack would hold a window nobody can see.
    a->focada.emitir();
    EXPECT_TRUE(g->pilha().empty());
    EXPECT_TRUE(avisos.empty());
}

TEST_F(Gerenciamento, MesmoIdPassaAJanelaNova) {
    auto* velha = registrar("a");
    g->abrir("a");
    auto* nova = registrar("a");
    // Registering an id again closes the open holder first, which accounts for the false notice.
    // The old object is still used below, so it must outlive the replacement at least until the
    // tree steps.
    EXPECT_FALSE(velha->aberta());
    EXPECT_EQ(g->janela("a"), nova);
    EXPECT_EQ(g->janelas(), (std::vector<Janela*>{nova}));
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
    // A velha não fala mais com o gerenciador.
    velha->abrir();
    // Opening the replaced window leaves the stack empty, so its signals no longer reach the
    // manager.
    EXPECT_TRUE(g->pilha().empty());
    g->abrir("a");
    EXPECT_EQ(g->pilha(), (Ids{"a"}));
}

TEST_F(Gerenciamento, JanelaLiberadaSomeDasConsultas) {
    auto* a = registrar("a");
    registrar("b");
    g->abrir("b");
    a->liberar_depois();
    // Freed nodes go away on a tree step. From then on the id behaves like an unknown one, and the
    // later abrir("a") changes nothing.
    arvore.passo(1.0 / 60);
    EXPECT_EQ(g->janela("a"), nullptr);
    EXPECT_EQ(g->janelas().size(), 1u);
    g->abrir("a");
    EXPECT_EQ(g->pilha(), (Ids{"b"}));
}

TEST_F(Gerenciamento, TeclasDasAcoesAlternamEEscFechaOuSegue) {
    registrar("ficha", "abrir_ficha");
    registrar("inventario", "abrir_inventario");
    apertar(motor::Tecla::C);
    EXPECT_TRUE(g->aberta("ficha"));
    apertar(motor::Tecla::I);
    EXPECT_EQ(g->pilha(), (Ids{"ficha", "inventario"}));
    apertar(motor::Tecla::C);
    // The action toggles its own window and not the front one: "ficha" closes from behind
    // "inventario", and the next press brings it back in front.
    EXPECT_EQ(g->pilha(), (Ids{"inventario"}));
    apertar(motor::Tecla::C);
    EXPECT_EQ(g->pilha(), (Ids{"inventario", "ficha"}));
    // Handled keys stop at the route, so four presses leave the scene's count at zero.
    EXPECT_EQ(rota->teclas_para_a_cena, 0);

    apertar(motor::Tecla::ESC);
    EXPECT_EQ(g->pilha(), (Ids{"inventario"}));
    apertar(motor::Tecla::ESC);
    EXPECT_FALSE(g->alguma_aberta());
    EXPECT_EQ(rota->teclas_para_a_cena, 0);
    // Nada aberto: o Esc segue para a cena.
    apertar(motor::Tecla::ESC);
    EXPECT_EQ(rota->teclas_para_a_cena, 1);
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
}

TEST_F(Gerenciamento, CamadaLiberadaAntesDoGerenciador) {
    registrar("a");
    g->abrir("a");
    janelas->liberar_depois();
    arvore.passo(1.0 / 60);
    // The manager notices that its container is gone and does not keep a stale pointer.
    // Registering then returns null, and closing everything does nothing instead of touching freed
    // windows.
    EXPECT_EQ(g->camada(), nullptr);
    EXPECT_EQ(g->janela("a"), nullptr);
    EXPECT_EQ(g->registrar(std::make_unique<Janela>("b")), nullptr);
    g->fechar_todas();
    EXPECT_FALSE(g->alguma_aberta());
}

}  // namespace
}  // namespace ididu
