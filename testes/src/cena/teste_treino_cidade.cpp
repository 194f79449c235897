// Treino com o mestre sobre as rotas simuladas: abrir mostra o painel, o desafio leva à arena do
// pátio, a vitória promove e avisa, "Retornar ao treinamento" relê o treino do nível seguinte, a luta
// retomada avisa e volta à arena, e o aviso do mestre só é anunciado quando muda.
#include "src/cena/componentes/treino_cidade.hpp"

#include "motor/render/camera3d.hpp"
#include "src/cena/arena.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/contratos_caca.hpp"
#include "src/servicos/sessao_treino.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/desfecho_treino.hpp"
#include "src/ui/painel_treino.hpp"
#include "testes/src/cena/auxiliar_jogo.hpp"

#include "motor/ui/botao.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

using motor::Valor;

// O jogador visto pelo treino: um nó com a câmera, que guarda o que o treino pede.
class JogadorTreino : public JogadorCaca {
  public:
    // The camera is created as a child node, so it follows the player and the tree owns it;
    // _camera is only a shortcut to it.
    JogadorTreino() : JogadorCaca("Jogador") { _camera = criar_filho<motor::Camera3D>("Camera"); }
    motor::Camera3D* camera() const override { return _camera; }
    void olhar_para_guinada(float graus) override { definir_rotacao_graus(motor::Vetor3(0, graus, 0)); }
    void configurar_aparencia(const std::string&, const std::string&, int64_t, const Valor&) override {}
    void definir_agua(motor::No3D*) override {}

  private:
    motor::Camera3D* _camera = nullptr;
};

// A complete training setup on top of teste::Jogo: player, master, HUD and the TreinoCidade under
// test. Every signal is stored in arrival order, so the tests can check how often something was
// announced as well as what.
struct Treino : teste::Jogo {
    teste::FigurasFalsas figuras;
    teste::HudFalso hud;
    JogadorTreino* jogador = nullptr;
    TreinoCidade* treino = nullptr;
    motor::No* mestre_npc = nullptr;
    std::vector<std::pair<std::string, bool>> mensagens;
    std::vector<std::string> mestres, avisos;
    std::vector<bool> ocupados;

    Treino() {
        jogador = arvore.raiz()->adicionar_filho(std::make_unique<JogadorTreino>());
        mestre_npc = arvore.raiz()->criar_filho<motor::No3D>("Mestre");
        treino = arvore.raiz()->adicionar_filho(std::make_unique<TreinoCidade>());
        // The arena's centre is what the first test later compares with the arena's real position.
        Valor ponto = Valor::parse(R"({"arena": {"centro": [10, 0, -4], "yaw": 30}})");
        treino->configurar(api, &hud, jogador, ponto);
        // Nodes in this list vanish during the fight and come back after it.
        treino->esconder_na_luta.emplace_back(mestre_npc);
        treino->mensagem.conectar([this](const std::string& m, bool e) { mensagens.emplace_back(m, e); });
        treino->mestre_do_nivel.conectar([this](const std::string& m) { mestres.push_back(m); });
        treino->aviso_do_mestre.conectar([this](const std::string& m) { avisos.push_back(m); });
        treino->ocupando.conectar([this](bool s) { ocupados.push_back(s); });
    }
    // Ataca até o desfecho abrir.
    void lutar_ate_o_fim() {
        int n = 0;
        while (!treino->desfecho_ui->aberto() && n++ < 15) {
            ASSERT_TRUE(
                ate([&] { return !treino->controle->combate_ui->bloqueado || treino->desfecho_ui->aberto(); },
                    15));
            // Checked again because the wait may have ended with the outcome open, when another
            // attack would come after the end of the fight.
            if (!treino->desfecho_ui->aberto()) rodar(treino->controle->turno("atacar", Valor::object()));
        }
    }
};

TEST(TreinoCidade, DesafioVitoriaPromocaoERetorno) {
    Treino t;
    t.rodar(t.treino->abrir());
    ASSERT_TRUE(t.treino->painel->aberto());
    // Opening announces the busy state exactly once.
    EXPECT_EQ(t.ocupados, std::vector<bool>{true});
    EXPECT_EQ(t.mestres, std::vector<std::string>{"Borga, a Pedra"});
    EXPECT_TRUE(t.treino->aberto());
    // Ticked before the challenge button is clicked, as in the resume test below.
    t.treino->painel->marcar->definir_pressionado(true);
    t.treino->painel->botao_desafiar->clicar();
    ASSERT_TRUE(t.ate(
        [&] {
            // Being in a fight is not enough: the test also waits for input to be unblocked and
            // for the HUD to have received a mode, so the checks below see the finished
            // transition.
            return t.treino->controle->em_luta && !t.treino->controle->combate_ui->bloqueado &&
                   !t.hud.modos.empty();
        },
        10));
    EXPECT_FALSE(t.treino->painel->aberto());
    EXPECT_FALSE(t.jogador->visivel());
    EXPECT_FALSE(t.mestre_npc->visivel());
    // The mark records that the training hid the master; it must be gone once he is shown again.
    EXPECT_TRUE(t.mestre_npc->tem_meta(TreinoCidade::MARCA_ESCONDIDO));
    // A arena fica no pátio da cidade.
    EXPECT_EQ(t.treino->controle->arena->posicao(), motor::Vetor3(10, 0, -4));
    // One click must start a single challenge on the server.
    EXPECT_EQ(t.contar("POST /treino/desafiar"), 1u);
    t.lutar_ate_o_fim();
    ASSERT_TRUE(t.treino->desfecho_ui->aberto());
    EXPECT_EQ(t.mensagens.back(), (std::pair<std::string, bool>{"Promovido!", false}));
    // The button is a pointer that may be null, so this stops the test before the click.
    ASSERT_NE(t.treino->desfecho_ui->botao_retornar, nullptr);
    t.treino->desfecho_ui->botao_retornar->clicar();
    ASSERT_TRUE(t.ate([&] { return t.treino->painel->aberto(); }, 10));
    // The panel holds the training of the next level, read again from the server and not kept from
    // the first opening.
    EXPECT_EQ(motor::ler_inteiro(t.treino->painel->treino, "nivel", 0), 5);
    EXPECT_TRUE(t.jogador->visivel());
    EXPECT_TRUE(t.mestre_npc->visivel());
    EXPECT_FALSE(t.mestre_npc->tem_meta(TreinoCidade::MARCA_ESCONDIDO));
    // One read from abrir and one from the return button.
    EXPECT_EQ(t.contar("GET /treino"), 2u);
    // Fechar o painel solta o jogador e avisa a cidade.
    t.treino->painel->fechar();
    EXPECT_FALSE(t.treino->aberto());
    EXPECT_EQ(t.ocupados.back(), false);
}

TEST(TreinoCidade, RetomarLutaEmAndamento) {
    Treino t;
    t.rodar(t.treino->abrir());
    t.treino->painel->marcar->definir_pressionado(true);
    t.treino->painel->botao_desafiar->clicar();
    // The fight has to be under way before the second setup starts, or there would be nothing to
    // resume.
    ASSERT_TRUE(t.ate([&] { return t.treino->controle->em_luta && !t.hud.modos.empty(); }, 10));
    // A cidade recomeça (nova cena): o mesmo servidor ainda tem a luta.
    Treino outra;
    // outra has its own tree, panels and controller but shares the simulated game of t, so the
    // fight started there is still open for it.
    outra.jogo = t.jogo;
    outra.entrada->resto = t.jogo;
    outra.rodar(outra.treino->retomar());
    // The notice must be the first message, ahead of anything the resumed fight may announce.
    EXPECT_EQ(outra.mensagens.front(),
              (std::pair<std::string, bool>{
                  "Há um teste do mestre em andamento: voltando à arena do Treinamento.", false}));
    EXPECT_TRUE(outra.treino->controle->em_luta);
    // The resumed combat screen starts with a single event in its report.
    EXPECT_EQ(outra.treino->controle->combate_ui->eventos_no_relato(), 1);
}

TEST(TreinoCidade, AvisoDoMestreSoNaMudanca) {
    Treino t;
    Valor p = Valor::object();
    p["mestre"] = {{"aviso", "O mestre quer ver você."}};
    t.treino->observar_ficha(p);
    // The same notice again must stay silent, so three calls give only two announcements.
    t.treino->observar_ficha(p);
    // With no "aviso" in the record the notice becomes empty. That counts as a change and is
    // announced as "", which lets a listener clear the old text.
    p["mestre"] = Valor::object();
    t.treino->observar_ficha(p);
    EXPECT_EQ(t.avisos, (std::vector<std::string>{"O mestre quer ver você.", ""}));
}

}  // namespace
}  // namespace ididu
