// Outros jogadores alimentados com eventos de presença sintéticos: entram, andam suaves, saltam num
// teleporte, esperam depois de uma pausa, saem; com mais jogadores no alcance do que figuras completas, os
// mais longe são silhuetas; quem já tem figura a guarda na folga; poucas figuras novas por passe.
#include "src/cena/outros_jogadores.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/texto3d.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"

namespace ididu {
namespace {

using motor::Vetor3;

// The clock is a plain variable, so time moves only when a test moves it and the results do not
// depend on the speed of the machine. The local player stays at the origin, which makes a sample's
// x its distance when z is 0.
class Outros : public ::testing::Test {
  protected:
    Outros() {
        jogador = arvore.raiz()->criar_filho<motor::No3D>("Jogador");
        outros = arvore.raiz()->criar_filho<OutrosJogadores>();
        outros->jogador = jogador;
        outros->relogio = [this] { return agora; };
    }
    // Sends a batch with a single sample. It carries no time of its own; the buffer dates it with
    // the fixture's clock, so agora must be right before the call.
    void amostra(int vaga, const Vetor3& p, double rumo = 0.0) { outros->posicoes({{vaga, p, rumo, 0}}); }
    // Avança o relógio e dá um passo; o passo que vence a contagem reclassifica.
    void andar(double dt) {
        // The clock moves before the step so that the step already sees the new time. Both are
        // needed: the clock places the figure between samples, while dt runs down the count to the
        // next pass.
        agora += dt;
        outros->passo(dt);
    }
    motor::Arvore arvore;
    motor::No3D* jogador = nullptr;
    OutrosJogadores* outros = nullptr;
    double agora = 100.0;
};

// Samples fall at 100.0, 100.1 and 100.2 and the clock ends at 100.25. Drawing 0.22 s behind gives
// 100.03, so x should be near 0.3, well inside the bounds checked.
TEST_F(Outros, EntraAndaSuaveESai) {
    outros->entrou(3, {"Bruna", "Human", "feminino", 1});
    amostra(3, {0, 0, 0});
    andar(0.1);
    amostra(3, {1, 0, 0});
    andar(0.1);
    amostra(3, {2, 0, 0});
    // Desenhado 0.22 s atrás: entre as duas primeiras amostras, nunca no dado vivo.
    andar(0.05);
    const float x = outros->entidades.at(3).pos.x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 2.0f);
    EXPECT_GT(outros->entidades.at(3).vel, 0.0);
    ASSERT_EQ(outros->contagem.conhecidos, 1);
    EXPECT_EQ(outros->contagem.completos + outros->contagem.simplificados, 1);
    outros->saiu(3);
    // The counts are renewed by a pass, so after saiu() this step is long enough to trigger one
    // before they are read.
    andar(0.3);
    EXPECT_TRUE(outros->entidades.empty());
    EXPECT_EQ(outros->contagem.visiveis, 0);
    EXPECT_EQ(outros->simples->multimalha->visiveis(), 0);
}

TEST_F(Outros, SaltoGrandePulaEPausaEspera) {
    outros->entrou(1, {"A", "Dwarf", "masculino", 0});
    amostra(1, {0, 0, 0});
    andar(0.1);
    amostra(1, {20, 0, 0});
    // O teleporte esvazia o buffer: só a amostra nova fica.
    ASSERT_EQ(outros->entidades.at(1).amostras.size(), 1u);
    // By now the drawing time has gone past the only sample left, and the figure holds that
    // position instead of going beyond it.
    andar(0.5);
    EXPECT_FLOAT_EQ(outros->entidades.at(1).pos.x, 20.0f);
    // Pausa de 2 s: a cópia parada entra um intervalo antes da amostra nova.
    agora += 2.0;
    // The new sample is dated 102.6, the one before it 100.1. A copy of the old position goes in
    // at about 102.5, so the figure waits and then moves in 0.1 s; without it, it would creep
    // along for 2.5 s.
    amostra(1, {21, 0, 0});
    const auto& a = outros->entidades.at(1).amostras;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_FLOAT_EQ(a[1].pos.x, 20.0f);
    EXPECT_NEAR(a[2].tempo - a[1].tempo, outros->atraso / 2.2, 1e-9);
}

// Players 0 to 13 stand at x = 2 to 15, so the index gives the rank by distance: player 11 is
// twelfth and the last one allowed a full figure.
TEST_F(Outros, MaisLongeViramSilhuetasEFolgaGuardaFigura) {
    outros->orcamento_fixo = Valor::object({{"jogadores_visiveis", 32}, {"jogadores_detalhe", 12}});
    // 14 no alcance e um além dos 70 m.
    for (int i = 0; i < 15; ++i) {
        outros->entrou(i, {"J", "Human", "masculino", i});
        amostra(i, {static_cast<float>(i < 14 ? 2 + i : 90), 0, 0});
    }
    // Figuras novas: duas por passe, então seis passes até as doze.
    for (int p = 0; p < 8; ++p) andar(0.26);
    EXPECT_EQ(outros->contagem.visiveis, 14);
    EXPECT_EQ(outros->contagem.completos, 12);
    EXPECT_EQ(outros->contagem.simplificados, 2);
    // Quem tinha figura no 12º lugar cai para o 14º e a guarda; no 15º a perde.
    struct Caso {
        int chegam;
        bool guarda;
    };
    // Two arrivals push player 11 from rank 12 to 14, still within the slack; three push it to 15,
    // where the figure is taken back.
    for (const Caso& c : {Caso{2, true}, Caso{3, false}}) {
        SCOPED_TRACE(c.chegam);
        for (int k = 0; k < c.chegam; ++k) {
            // Gives slots 120 and 121 in the first case and 130 to 132 in the second, so no slot
            // is used twice and none meets players 0 to 14.
            const int vaga = 100 + k + c.chegam * 10;
            outros->entrou(vaga, {"N", "Human", "masculino", 0});
            // Newcomers stand at about 0.5, nearer than player 0 at 2, so each one moves everybody
            // else down a rank.
            amostra(vaga, {0.5f + 0.01f * static_cast<float>(k), 0, 0});
        }
        andar(0.26);
        andar(0.26);
        EXPECT_EQ(outros->entidades.at(11).modelo != nullptr, c.guarda);
        for (int k = 0; k < c.chegam; ++k) outros->saiu(100 + k + c.chegam * 10);
        // Once the newcomers are gone, these passes let the ranks and figures settle before the
        // next case.
        for (int p = 0; p < 4; ++p) andar(0.26);
    }
    // At 90 this player is out of range, so it gets no figure at all, not even when others leave.
    EXPECT_EQ(outros->entidades.at(14).modelo, nullptr);
}

TEST_F(Outros, DezChegandoGanhamFiguraAosPoucosEDepositoEmprestaLogo) {
    for (int i = 0; i < 10; ++i) {
        outros->entrou(i, {"J", "Elf", "feminino", 0});
        amostra(i, {static_cast<float>(i), 0, 0});
    }
    std::vector<int> completos;
    for (int p = 0; p < 5; ++p) {
        andar(0.26);
        completos.push_back(outros->contagem.completos);
    }
    // Two new figures per pass keep a crowd arriving together from being built in one frame.
    EXPECT_EQ(completos, (std::vector<int>{2, 4, 6, 8, 10}));
    // Quem sai devolve a figura; quem entra com a mesma raça e sexo a recebe no passe seguinte, sem contar.
    for (int i = 0; i < 3; ++i) outros->saiu(i);
    for (int i = 20; i < 23; ++i) {
        outros->entrou(i, {"K", "Elf", "feminino", 0});
        amostra(i, {1, 0, 1});
    }
    andar(0.26);
    // Seven figures remained and three came back from the store in a single pass. If borrowed ones
    // counted towards the limit of two, this would be 9.
    EXPECT_EQ(outros->contagem.completos, 10);
}

TEST_F(Outros, OrcamentoLimitado) {
    struct Caso {
        int visiveis, detalhe;
        int max_visiveis, max_detalhe;
    };
    // Visible players are held between 0 and 256, and detail never exceeds visible: 20 drops to
    // 10, and with -4 visible the 3 drops to 0.
    for (const Caso& c : {Caso{300, 12, 256, 12}, Caso{10, 20, 10, 10}, Caso{-4, 3, 0, 0}}) {
        outros->orcamento_fixo =
            Valor::object({{"jogadores_visiveis", c.visiveis}, {"jogadores_detalhe", c.detalhe}});
        andar(0.26);
        EXPECT_EQ(outros->max_visiveis, c.max_visiveis);
        EXPECT_EQ(outros->max_detalhe, c.max_detalhe);
    }
}

TEST_F(Outros, OrcamentoDoPresetEmVigorESobrescritas) {
    Config config;
    // Puts the local config in place of the service for this scope. config is declared first so
    // that it outlives the substitution.
    motor::SubstituirServico<Config> _s{"Config", &config};
    struct Caso {
        const char* preset;
        Valor fixo;
        int visiveis, detalhe;
        double distancia;
    };
    // An empty override leaves the preset's numbers alone. In the last case only the detail is
    // replaced, by 2, while 32 visible and 70.0 of distance still come from the preset.
    const std::vector<Caso> casos{
        {"celular", Valor::object(), 12, 4, 45.0},
        {"alto", Valor::object(), 48, 24, 90.0},
        {"medio", Valor::object({{"jogadores_detalhe", 2}}), 32, 2, 70.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preset);
        config.preset = c.preset;
        outros->orcamento_fixo = c.fixo;
        // The preset is changed between cases on the same object, so the new limits must be picked
        // up by an ordinary pass.
        andar(0.26);
        EXPECT_EQ(outros->max_visiveis, c.visiveis);
        EXPECT_EQ(outros->max_detalhe, c.detalhe);
        EXPECT_DOUBLE_EQ(outros->distancia, c.distancia);
    }
}

// Reads the colour of the first mesh of the figure's own model. The caller must make sure that
// proprio exists. Without a standard material it returns a colour of negative components, outside
// the normal range.
motor::Cor albedo(const ModeloPersonagem& m) {
    auto mat =
        std::dynamic_pointer_cast<motor::MaterialPadrao>(m.proprio->malhas.at(0)->material_superficie(0));
    return mat ? mat->albedo : motor::Cor(-1, -1, -1);
}

// O troll recebe o tom de cada jogador, também quando a figura volta do depósito; a árvore de animação
// só roda emprestada; nenhuma geometria da figura projeta sombra.
TEST_F(Outros, FiguraDoTrollTomAnimacaoESemSombra) {
    outros->entrou(1, {"Tora", "Troll", "masculino", 3});
    amostra(1, {2, 0, 0});
    andar(0.26);
    ModeloPersonagem* m = outros->entidades.at(1).modelo;
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->tem_modelo_proprio());
    EXPECT_EQ(albedo(*m), OutrosJogadores::TONS[3]);
    EXPECT_TRUE(m->proprio->arvore->ativo());
    int geometrias = 0;
    // Walks the figure and all its descendants with an explicit stack, so that parts nested at any
    // depth are checked too.
    std::vector<motor::No*> pilha{m};
    while (!pilha.empty()) {
        motor::No* n = pilha.back();
        pilha.pop_back();
        if (auto* g = dynamic_cast<motor::InstanciaGeometria*>(n)) {
            ++geometrias;
            EXPECT_FALSE(g->sombra) << n->nome();
        }
        for (motor::No* f : n->filhos()) pilha.push_back(f);
    }
    // Without this the shadow check would also pass if the walk had found no geometry.
    EXPECT_GT(geometrias, 0);

    outros->saiu(1);
    // The pointer is still used after saiu() because the figure goes back to the store instead of
    // being destroyed. Hiding it and stopping its animation happen at once, with no pass in
    // between.
    EXPECT_FALSE(m->visivel());
    EXPECT_FALSE(m->proprio->arvore->ativo());
    outros->entrou(2, {"Ugo", "Troll", "masculino", -4});
    amostra(2, {3, 0, 0});
    andar(0.26);
    // The same pointer proves that the figure was reused, so tone, name, visibility and animation
    // must all be set again for the new player. A negative tone still maps to a valid entry: -4
    // gives TONS[1].
    ASSERT_EQ(outros->entidades.at(2).modelo, m);
    EXPECT_EQ(albedo(*m), OutrosJogadores::TONS[1]);
    EXPECT_TRUE(m->visivel());
    EXPECT_TRUE(m->proprio->arvore->ativo());
    auto* nome = dynamic_cast<motor::Texto3D*>(m->obter_no("Nome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->texto, "Ugo");
    EXPECT_TRUE(nome->fonte.valida());
}

// A figura simples troca parado, andar e correr pela velocidade suavizada, no ritmo dela.
TEST_F(Outros, FiguraSimplesAndaECorrePelaVelocidade) {
    outros->entrou(5, {"Bia", "Human", "feminino", 0});
    float x = 0;
    amostra(5, {x, 0, 0});
    andar(0.26);
    ModeloPersonagem* m = outros->entidades.at(5).modelo;
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->animador, nullptr);
    struct Caso {
        float metros_por_amostra;
        const char* clipe;
        double ritmo;
    };
    // Each sample covers two steps of 0.05 s, so 0.26 m means 2.6 m/s and 0.8 m means 8 m/s.
    // Running plays faster to match, at 8.0 / 5.5, about 1.45; x carries over between cases, so no
    // jump is seen.
    for (const Caso& c :
         {Caso{0.26f, "walk", 1.0}, Caso{0.8f, "sprint", 8.0 / 5.5}, Caso{0.0f, "idle", 1.0}}) {
        SCOPED_TRACE(c.clipe);
        // Twenty samples make 2 s, time enough for the smoothed speed to settle before the clip
        // and its rhythm are read.
        for (int i = 0; i < 20; ++i) {
            x += c.metros_por_amostra;
            amostra(5, {x, 0, 0});
            andar(0.05);
            andar(0.05);
        }
        EXPECT_EQ(m->animador->animacao_atual(), c.clipe);
        EXPECT_NEAR(m->animador->velocidade_atual(), c.ritmo, 0.03);
        EXPECT_NEAR(m->posicao().x, outros->entidades.at(5).pos.x, 1e-5);
    }
}

TEST(OrigemPresenca, SoLacoLocalOuWssNoHostDaApi) {
    const Valor regras = Valor::object({{"ligada", true},
                                        {"endereco", "wss://jogo.exemplo.net/presenca"},
                                        {"cidades", Valor::array({"vovededuv"})},
                                        {"atualizacoes_por_segundo", 8}});
    struct Caso {
        const char* linha;
        Valor regras;
        const char* api;
        const char* cidade;
        const char* esperado;  // vazio: sem presença
        bool do_servidor;
    };
    // The variants change copies, so the cases that use regras still see its matching host and
    // secure scheme.
    Valor outro_host = regras;
    outro_host["endereco"] = "wss://outro.exemplo.org/presenca";
    Valor sem_tls = regras;
    sem_tls["endereco"] = "ws://jogo.exemplo.net/presenca";
    // A loopback address on the command line wins even for a city missing from the list. Any other
    // address there is ignored and the server's rules decide: they need wss, the same host as the
    // API and a listed city, otherwise there is no origin.
    const std::vector<Caso> casos{
        {"", regras, "https://jogo.exemplo.net", "vovededuv", "wss://jogo.exemplo.net/presenca", true},
        {"ws://127.0.0.1:9001", regras, "https://jogo.exemplo.net", "radazuzor", "ws://127.0.0.1:9001",
         false},
        {"ws://10.0.0.5:9001", regras, "https://jogo.exemplo.net", "vovededuv",
         "wss://jogo.exemplo.net/presenca", true},
        {"", outro_host, "https://jogo.exemplo.net", "vovededuv", "", false},
        {"", sem_tls, "https://jogo.exemplo.net", "vovededuv", "", false},
        {"", regras, "https://jogo.exemplo.net", "radazuzor", "", false},
        {"", Valor::array(), "https://jogo.exemplo.net", "vovededuv", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.linha) + " " + c.cidade + " " + c.regras.dump());
        const auto o = OutrosJogadores::origem(c.linha, c.regras, c.api, c.cidade);
        if (!*c.esperado) {
            EXPECT_FALSE(o.has_value());
            continue;
        }
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->endereco, c.esperado);
        EXPECT_EQ(o->do_servidor, c.do_servidor);
        if (c.do_servidor) {
            // The rate comes from atualizacoes_por_segundo, so it is checked only when the origin
            // came from the server's rules.
            EXPECT_EQ(o->hz, std::optional<double>(8.0));
        }
    }
    // The temporary node lives until the end of the full expression, so the reference passed to
    // ligar stays valid during the call.
    EXPECT_EQ(OutrosJogadores::ligar(*std::make_unique<motor::No>("Cena"), nullptr, nullptr, "vovededuv"),
              nullptr);
}

}  // namespace
}  // namespace ididu
