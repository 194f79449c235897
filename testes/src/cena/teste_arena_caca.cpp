// Cena da caça sobre as rotas simuladas, sem GL: uma caçada inteira (a ordem de soltar, a fera anda e a
// carta abre sem tecla, a tecla 1 luta, as rodadas, o desfecho, a volta à cidade com a chegada na
// "floresta"), a recusa que recarrega uma vez só, o modo de visualização, os tempos da caminhada e o
// palco das duas cidades.
#include "src/cena/arena_caca.hpp"

#include "src/autoload/config.hpp"
#include "src/cena/arena.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/componentes/arena_caca_regiao.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/reservas_caca.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/senhor_floresta.hpp"
#include "src/servicos/sessao_floresta.hpp"
#include "src/ui/carta_encontro.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/desfecho.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "testes/src/cena/auxiliar_jogo.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/ui/botao.hpp"
#include "src/ui/desfecho.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <optional>

namespace ididu {
namespace {

using motor::Valor;

// Enquanto vive, a caça monta o HUD de reserva (que guarda o que recebe), o jogador de cápsula e as
// figuras de reserva: nada de modelo nem do HUD do jogo.
struct ReservasDaCaca {
    teste::FigurasDeReserva figuras;
    // Both originals are saved by the member initialisers, which run before the constructor body
    // overwrites the static factories.
    decltype(ArenaCaca::fabrica_hud) hud_antes = ArenaCaca::fabrica_hud;
    decltype(ArenaCaca::fabrica_jogador) jogador_antes = ArenaCaca::fabrica_jogador;
    ReservasDaCaca() {
        ArenaCaca::fabrica_hud = [] {
            return std::unique_ptr<motor::No>(std::make_unique<HudCacaReserva>());
        };
        ArenaCaca::fabrica_jogador = [] { return std::make_unique<Jogador>(); };
    }
    // The factories are static, so the tests of one process share them. Restoring them in the
    // destructor also covers a test that leaves early through a failed ASSERT.
    ~ReservasDaCaca() {
        ArenaCaca::fabrica_hud = hud_antes;
        ArenaCaca::fabrica_jogador = jogador_antes;
    }
};

// Fixture for the hunt: teste::Jogo brings the tree, the simulated servers and the ate and contar
// helpers; this adds the scene and records what it asks for. The order of use is the constructor,
// then the server state the test needs, then abrir().
struct Caca : teste::Jogo {
    ReservasDaCaca reservas;
    ArenaCaca* cena = nullptr;
    std::vector<std::string> trocas;
    std::vector<std::string> chegadas;

    explicit Caca(const char* cidade = "radazuzor") {
        // The city goes both into the account and into the api's character, so that the two agree
        // whichever is read. It has to be set before abrir().
        entrada->contas["velho"].personagem["cidade"] = {{"chave", cidade}, {"nome", Cidades::nome(cidade)}};
        api->personagem["cidade"] = entrada->contas["velho"].personagem["cidade"];
        ArenaCaca::definir_chegada_na_cidade = [this](const std::string& c) { chegadas.push_back(c); };
    }
    // Clears the static state: the hook captures this object and must not outlive it, and the
    // release flag may still be set if a test stopped before the scene consumed it.
    ~Caca() {
        ArenaCaca::definir_chegada_na_cidade = nullptr;
        ArenaCaca::soltar_ao_chegar = false;
    }
    void abrir() {
        motor::MundoFisico::garantir(arvore);
        auto raiz = montar_arena_caca();
        cena = static_cast<ArenaCaca*>(raiz.get());
        // Replaces the scene change before the scene enters the tree: it reports the arrival and
        // records the path, and the hunt scene stays alive for the checks that follow.
        cena->trocar_cena = [this](const std::string& c) {
            if (ArenaCaca::definir_chegada_na_cidade) ArenaCaca::definir_chegada_na_cidade("floresta");
            trocas.push_back(c);
        };
        arvore.raiz()->adicionar_filho(std::move(raiz));
    }
    // The cast holds only because ReservasDaCaca made the factory build a HudCacaReserva.
    HudCacaReserva& hud() { return *static_cast<HudCacaReserva*>(cena->hud); }
    void tecla(motor::Tecla t) {
        motor::EventoTecla e;
        // Physical and logical key are both set, so a binding by either one matches. Only the
        // press is sent, not a release.
        e.fisica = e.logica = t;
        e.pressionado = true;
        arvore.despachar_evento(e);
    }
};

// Follows one hunt through its states: the beast walks, the card opens, the fight runs, the
// outcome shows and the scene is left. Each ate waits for a state up to a limit in seconds, so a
// step that never comes fails there instead of hanging.
TEST(ArenaCaca, CacadaInteiraDaOrdemDeSoltarAVoltaACidade) {
    Caca c;
    c.jogo->risco_aceito = true;
    ArenaCaca::soltar_ao_chegar = true;
    c.abrir();
    ASSERT_TRUE(c.ate([&] { return c.cena->_fera_andando; }, 5));
    EXPECT_FALSE(ArenaCaca::soltar_ao_chegar);
    EXPECT_EQ(c.cena->motivo_bloqueio(), "A fera está saindo da jaula.");
    EXPECT_TRUE(c.cena->jogador->bloqueado);
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta(); }, 10));
    EXPECT_FALSE(c.cena->_fera_andando);
    ASSERT_NE(c.cena->monstro_mundo, nullptr);
    EXPECT_LT(glm::length(c.cena->monstro_mundo->posicao() - c.cena->regiao->parada_fera), 1e-3f);
    EXPECT_EQ(c.cena->monstro_mundo->nome(), "FeraDaJaula");
    // O jogador segurado no lugar de caça, em pé no chão da ilha, de frente para a fera.
    const motor::Vetor3 lugar = c.cena->regiao->parada_fera + ArenaCaca::POSICAO_DE_CACA;
    const motor::Vetor3 pj = c.cena->jogador->posicao();
    EXPECT_NEAR(pj.x, lugar.x, 0.05f);
    EXPECT_NEAR(pj.z, lugar.z, 0.05f);
    EXPECT_NEAR(pj.y, c.cena->regiao->centro_arena.y, 0.2f);
    EXPECT_EQ(c.hud().detalhe, "Oportunidades: 2");
    // The figure's seed comes from the card's id. The arena has its own figure, and the same seed
    // is what makes it the same beast, which is compared again once the fight starts.
    const uint32_t semente_mundo = dynamic_cast<MonstroReserva&>(*c.cena->monstro_mundo).semente;
    EXPECT_EQ(semente_mundo, Figuras::semente_de(texto_de_id(c.cena->sessao->carta["id"])));
    // A tecla 1 luta; a arena entra com as rodadas de abertura e a mesma fera.
    c.tecla(motor::Tecla::NUM_1);
    // Being in the arena is not enough: the combat interface can still be locked, so the wait also
    // asks for the lock to drop before the test acts.
    ASSERT_TRUE(c.ate([&] { return c.hud().em_arena && !c.cena->luta->combate_ui->bloqueado; }, 10));
    EXPECT_FALSE(c.cena->carta->aberta());
    EXPECT_FALSE(c.cena->jogador->visivel());
    EXPECT_EQ(c.cena->monstro_mundo, nullptr);
    EXPECT_TRUE(c.hud().em_arena);
    EXPECT_EQ(c.cena->luta->combate_ui->lugar_local, c.cena->regiao->nome_arena);
    EXPECT_EQ(dynamic_cast<MonstroReserva&>(*c.cena->luta->arena->monstro()).semente, semente_mundo);
    int turnos = 0;
    // Each pass uses the first shortcut, then waits until the outcome opens or the interface is
    // unlocked for the next turn. The limit of 12 turns makes an endless fight fail at the ASSERT
    // below.
    while (!c.cena->desfecho->aberto() && turnos++ < 12) {
        c.hud().acionar(0);
        c.ate([&] { return c.cena->desfecho->aberto() || !c.cena->luta->combate_ui->bloqueado; }, 15);
    }
    ASSERT_TRUE(c.cena->desfecho->aberto());
    EXPECT_EQ(c.cena->motivo_bloqueio(),
              "Escolha na tela do desfecho (Caçar de novo, Recuperação ou Voltar) para seguir.");
    EXPECT_EQ(c.hud().mensagens.back().first.find(SenhorFloresta::de("radazuzor").nome + ": \""), 0u);
    ASSERT_NE(c.cena->desfecho->botao_voltar, nullptr);
    EXPECT_EQ(c.cena->desfecho->botao_voltar->texto(), "Voltar a Radazuzor");
    c.cena->desfecho->botao_voltar->clicar();
    EXPECT_EQ(c.trocas, std::vector<std::string>{"cenas/radazuzor"});
    EXPECT_EQ(c.chegadas, std::vector<std::string>{"floresta"});
    // Uma segunda saída não troca de novo.
    c.cena->interagir("voltar");
    EXPECT_EQ(c.trocas.size(), 1u);
    EXPECT_EQ(c.contar("POST /floresta/explorar"), 1u);
    EXPECT_EQ(c.contar("POST /floresta/encontro/lutar"), 1u);
}

// Da carta até o desfecho, pela tecla 1 e pelos atalhos da barra.
void lutar_ate_o_desfecho(Caca& c) {
    // A failed ASSERT leaves only this function, not the test that called it, so the caller's next
    // lines still run.
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta(); }, 10));
    c.tecla(motor::Tecla::NUM_1);
    ASSERT_TRUE(c.ate([&] { return c.hud().em_arena && !c.cena->luta->combate_ui->bloqueado; }, 10));
    int turnos = 0;
    while (!c.cena->desfecho->aberto() && turnos++ < 12) {
        c.hud().acionar(0);
        c.ate([&] { return c.cena->desfecho->aberto() || !c.cena->luta->combate_ui->bloqueado; }, 15);
    }
    ASSERT_TRUE(c.cena->desfecho->aberto());
}

TEST(ArenaCaca, RecuperacaoECacarDeNovo) {
    Caca c;
    c.jogo->risco_aceito = true;
    ArenaCaca::soltar_ao_chegar = true;
    c.abrir();
    lutar_ate_o_desfecho(c);
    ASSERT_EQ(c.cena->desfecho->botoes_recuperacao().size(), 1u);
    c.cena->desfecho->botoes_recuperacao()[0].first->clicar();
    // The request can be counted before its answer is on screen; the wait therefore also asks for
    // a status text that is no longer the sending notice.
    ASSERT_TRUE(c.ate(
        [&] {
            return c.contar("POST /floresta/recuperacao") == 1 && !c.cena->desfecho->texto_estado().empty() &&
                   c.cena->desfecho->texto_estado() != "Enviando ao servidor…";
        },
        5));
    EXPECT_EQ(c.cena->desfecho->texto_estado(), "Você se recuperou.");
    EXPECT_TRUE(c.cena->desfecho->botoes_recuperacao()[0].first->desabilitado());
    ASSERT_NE(c.cena->desfecho->botao_explorar, nullptr);
    c.cena->desfecho->botao_explorar->clicar();
    ASSERT_TRUE(c.ate([&] { return c.cena->_fera_andando; }, 5));
    EXPECT_FALSE(c.cena->desfecho->aberto());
    EXPECT_FALSE(c.cena->luta->em_luta);
    EXPECT_TRUE(c.cena->jogador->visivel());
    EXPECT_FALSE(c.hud().em_arena);
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta(); }, 10));
    EXPECT_EQ(c.contar("POST /floresta/explorar"), 2u);
    EXPECT_EQ(c.hud().detalhe, "Oportunidades: 1");
}

TEST(ArenaCaca, RiscoNaoAceitoMostraAConfirmacaoEmVezDeSoltar) {
    Caca c;
    ArenaCaca::soltar_ao_chegar = true;
    c.abrir();
    // Without the accepted risk, the release order opens the same card in "risco" mode and no
    // explorar is sent to the server.
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta(); }, 5));
    EXPECT_EQ(c.cena->carta->modo, "risco");
    EXPECT_EQ(c.contar("POST /floresta/explorar"), 0u);
    // Ticking the box and pressing 1 accepts the risk, and the release that was on hold then goes
    // ahead on its own: the card comes back in "carta" mode after a single explorar.
    c.cena->carta->marcar->definir_pressionado(true);
    c.tecla(motor::Tecla::NUM_1);
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta() && c.cena->carta->modo == "carta"; }, 10));
    EXPECT_EQ(c.contar("POST /floresta/explorar"), 1u);
}

TEST(ArenaCaca, SoltarRecusadoComFeraForaRecarregaUmaVezEAbreACarta) {
    Caca c;
    c.jogo->risco_aceito = true;
    c.abrir();
    ASSERT_TRUE(c.ate(
        [&] {
            return c.cena->sessao && c.cena->sessao->estado == "explorar" && c.contar("GET /floresta") == 1;
        },
        5));
    // O servidor já tem uma fera fora (outra janela soltou): a recusa recarrega a floresta.
    c.jogo->encontro = motor::ler_lista(c.jogo->dados, "feras")[0];
    c.jogo->encontro["id"] = 777;
    c.cena->interagir("jaula");
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta(); }, 5));
    EXPECT_EQ(c.cena->carta->modo, "carta");
    EXPECT_FALSE(c.cena->_fera_andando);
    // The condition is never true, so this simply lets 2 s pass. A retry or a second reload would
    // show up in the counts below: one explorar, and two GETs including the one from opening.
    c.ate([] { return false; }, 2);
    EXPECT_EQ(c.contar("POST /floresta/explorar"), 1u);
    EXPECT_EQ(c.contar("GET /floresta"), 2u);
    // Exact equality, unlike the tolerance used after a walk: a beast that was already out is put
    // at its stop directly.
    EXPECT_EQ(c.cena->monstro_mundo->posicao(), c.cena->regiao->parada_fera);
}

TEST(ArenaCaca, DevolverAFeraSoltaOJogadorNaHora) {
    Caca c;
    c.jogo->risco_aceito = true;
    ArenaCaca::soltar_ao_chegar = true;
    c.abrir();
    ASSERT_TRUE(c.ate([&] { return c.cena->carta->aberta(); }, 10));
    c.tecla(motor::Tecla::NUM_2);
    ASSERT_TRUE(c.ate([&] { return !c.cena->carta->aberta(); }, 5));
    EXPECT_FALSE(c.cena->jogador->bloqueado);
    EXPECT_EQ(c.cena->monstro_mundo, nullptr);
    EXPECT_EQ(c.cena->sessao->estado, "explorar");
    EXPECT_EQ(c.contar("POST /floresta/encontro/deixar"), 1u);
}

// There is no teste::Jogo here, so no session exists and sessao stays null; the reserve factories
// are still needed. The scene must open, say why hunting is not possible and still let the player
// leave.
TEST(ArenaCaca, ModoDeVisualizacaoSemSessao) {
    ReservasDaCaca reservas;
    motor::Arvore arvore;
    motor::Interface::instalar(arvore);
    ArenaCaca::soltar_ao_chegar = true;
    auto raiz = montar_arena_caca();
    auto* cena = static_cast<ArenaCaca*>(raiz.get());
    std::vector<std::string> trocas;
    cena->trocar_cena = [&](const std::string& c) { trocas.push_back(c); };
    arvore.raiz()->adicionar_filho(std::move(raiz));
    arvore.passo(1.0 / 60);
    auto& hud = *static_cast<HudCacaReserva*>(cena->hud);
    EXPECT_EQ(hud.detalhe, "modo de visualização (sem sessão)");
    EXPECT_FALSE(ArenaCaca::soltar_ao_chegar);
    EXPECT_EQ(cena->sessao, nullptr);
    cena->entrou_no_ponto("jaula");
    EXPECT_EQ(hud.dica, cena->regiao->nome_arena + " · entre com a sua conta para caçar");
    cena->interagir("jaula");
    EXPECT_EQ(hud.mensagens.back(),
              (std::pair<std::string, bool>{"Entre com a sua conta para caçar.", true}));
    cena->conversar();
    ASSERT_TRUE(cena->dialogo->aberto());
    EXPECT_FALSE(cena->dialogo->conteudo().opcoes[0].habilitada);
    EXPECT_EQ(cena->dialogo->conteudo().opcoes[0].motivo, "Entre com a sua conta para caçar.");
    cena->dialogo->escolher("voltar");
    // With no character to tell the city, the way back is Vovededuv, while the fixture's default
    // leads to Radazuzor.
    EXPECT_EQ(trocas, std::vector<std::string>{"cenas/vovededuv"});
}

// O senhor clicado pelo seletor (raio da câmera do jogador): de 9,9 m, o pedido de chegar perto com o nome
// e 9 m; de 9 m, o diálogo.
TEST(ArenaCaca, CliqueNoSenhorPeloSeletor) {
    Caca c;
    c.abrir();
    ASSERT_TRUE(c.ate([&] { return c.cena->sessao && c.contar("GET /floresta") > 0; }, 10));
    c.ate([] { return false; }, 0.2);
    ASSERT_NE(c.cena->senhor, nullptr);
    ASSERT_NE(c.cena->selecao, nullptr);
    const motor::Vetor3 s = c.cena->senhor->posicao_global();
    const std::string nome = SenhorFloresta::de("radazuzor").nome;
    // The far distance comes first, because the near one opens the dialogue and blocks the player.
    for (float d : {9.9f, 9.0f}) {
        SCOPED_TRACE(d);
        Jogador* j = c.cena->jogador;
        j->definir_posicao(motor::Vetor3(s.x, c.cena->regiao->centro_arena.y + 0.05f, s.z + d));
        // Speed, direction and camera pivot are reset before the 0.1 s of settling: the click
        // below is projected through this camera, so a pivot still in transit would put the lord
        // at another pixel.
        j->definir_velocidade(motor::Vetor3(0.0f));
        j->olhar_para(0.0f);
        j->assentar_pivo();
        c.ate([] { return false; }, 0.1);
        // Aims 1.2 m above the lord's origin, at the body rather than the ground, and turns that
        // point into a pixel of the 1280 × 720 screen.
        const motor::Vetor2 tela =
            j->camera->projetar(s + motor::Vetor3(0, 1.2f, 0), motor::Vetor2(1280, 720));
        c.cena->clique_no_mundo(tela);
        if (d > 9.0f) {
            EXPECT_FALSE(c.cena->dialogo->aberto());
            ASSERT_FALSE(c.hud().mensagens.empty());
            EXPECT_EQ(c.hud().mensagens.back(),
                      (std::pair<std::string, bool>{"Chegue mais perto de " + nome + " para conversar (9 m).",
                                                    false}));
        } else {
            EXPECT_TRUE(c.cena->dialogo->aberto());
            EXPECT_TRUE(j->bloqueado);
        }
    }
}

// Os controles de toque da cidade na caça: criados e tirados pela Config, visíveis só sem painel aberto;
// o bastão dirige o jogador da caça.
TEST(ArenaCaca, ToqueLigadoEDesligadoNasOpcoes) {
    // Config and its service come before Caca, so they exist when the scene opens and, being
    // destroyed in reverse order, outlast the fixture.
    Config config;
    config.controles_toque = "sim";
    motor::SubstituirServico<Config> servico_config{"Config", &config};
    Caca c;
    c.abrir();
    c.arvore.passo(1.0 / 60);
    ControlesToque* toque = c.cena->toque();
    ASSERT_NE(toque, nullptr);
    EXPECT_EQ(toque->nome(), "ControlesToque");
    EXPECT_TRUE(toque->visivel());
    c.cena->conversar();
    c.arvore.passo(1.0 / 60);
    EXPECT_FALSE(toque->visivel());
    EXPECT_TRUE(c.cena->interface_bloqueada());
    c.cena->dialogo->fechar(true);
    c.arvore.passo(1.0 / 60);
    EXPECT_TRUE(toque->visivel());
    // Leaves the stick pushed while the controls are removed. The scene has to zero it, otherwise
    // the player would keep a movement with no control left to release it.
    c.cena->jogador->entrada_toque = motor::Vetor2(0.5f, 0);
    config.controles_toque = "nao";
    config.opcoes_mudaram.emitir();
    c.arvore.passo(1.0 / 60);
    EXPECT_EQ(c.cena->toque(), nullptr);
    EXPECT_EQ(c.cena->jogador->entrada_toque, motor::Vetor2(0.0f));
}

// A captura pela imagem da tela (o gancho do programa), com o texto da cidade quando não há imagem.
TEST(ArenaCaca, CapturaDeTelaPelaImagemDaTela) {
    Caca c;
    c.abrir();
    std::tm q{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 is written as 12; one-digit values
    // are padded, 5 becoming 05.
    q.tm_year = 126;
    q.tm_mon = 11;
    q.tm_mday = 25;
    q.tm_hour = 22;
    q.tm_min = 5;
    q.tm_sec = 9;
    const std::string pasta = ::testing::TempDir() + "/dados_caca";
    c.cena->agora_local = [q] { return q; };
    c.cena->pasta_dados = [pasta] { return pasta; };
    c.cena->imagem_da_tela = [] {
        return std::optional<motor::Imagem>(motor::Imagem(4, 4, motor::Pixel{9, 9, 9, 255}));
    };
    const std::filesystem::path esperado = std::filesystem::absolute(
        std::filesystem::path(pasta) / "capturas" / "arena-de-caca-2026-12-25T22-05-09.png");
    EXPECT_EQ(c.cena->capturar_tela(), esperado.string());
    EXPECT_TRUE(std::filesystem::exists(esperado));
    EXPECT_EQ(c.hud().mensagens.back(),
              (std::pair<std::string, bool>{"Captura salva em " + esperado.string(), false}));
    // An empty optional means there is no image: the returned path is empty and the message
    // carries true, where the success notice carries false.
    c.cena->imagem_da_tela = [] { return std::optional<motor::Imagem>(); };
    EXPECT_EQ(c.cena->capturar_tela(), "");
    EXPECT_EQ(c.hud().mensagens.back(),
              (std::pair<std::string, bool>{"Não foi possível salvar a captura.", true}));
}

TEST(ArenaCaca, TemposDaCaminhadaENomeDaCaptura) {
    // The walking speed is 2.6 per second, so 13 takes 5 s; the flag makes it 1.4 times faster,
    // about 3.57 s. A pace of 0 gives 500 s = 13 / (2.6 × 0.01): it counts as 0.01, which avoids
    // dividing by zero.
    EXPECT_NEAR(ArenaCaca::duracao_caminhada(13, 1.0, false), 5.0, 1e-9);
    EXPECT_NEAR(ArenaCaca::duracao_caminhada(13, 1.0, true), 13 / (2.6 * 1.4), 1e-9);
    EXPECT_NEAR(ArenaCaca::duracao_caminhada(13, 0.0, false), 500.0, 1e-6);
    std::tm q{};
    q.tm_year = 126;
    q.tm_mon = 11;
    q.tm_mday = 25;
    q.tm_hour = 22;
    q.tm_min = 5;
    q.tm_sec = 9;
    EXPECT_EQ(ArenaCaca::nome_captura(q), "arena-de-caca-2026-12-25T22-05-09.png");
}

TEST(RegiaoArenaCaca, PalcoDeCadaCidade) {
    struct Caso {
        const char* cidade;
        const char* regiao;
        bool agua;
        size_t cacadores;
        float chegada_y;
    };
    for (Caso c :
         {Caso{"radazuzor", "pantano", true, 2, 1.35f}, Caso{"vovededuv", "cavernas", false, 0, 0.1f},
          Caso{"atlantida", "cavernas", false, 0, 0.1f}}) {
        motor::Arvore arvore;
        auto* r = arvore.raiz()->adicionar_filho(std::make_unique<RegiaoArenaCaca>());
        r->construir(c.cidade);
        EXPECT_EQ(r->regiao, c.regiao) << c.cidade;
        EXPECT_EQ(r->agua != nullptr, c.agua) << c.cidade;
        EXPECT_EQ(r->cacadores.size(), c.cacadores) << c.cidade;
        EXPECT_FLOAT_EQ(r->chegada.y, c.chegada_y) << c.cidade;
        EXPECT_FALSE(r->senhor.empty());
        const Valor mapa = r->dados_mapa();
        const Valor lugares = motor::ler_lista(mapa, "lugares");
        // The size is asserted first because the lines below index by position; the order of the
        // three places is part of what is fixed here.
        ASSERT_EQ(lugares.size(), 3u);
        EXPECT_EQ(motor::ler_texto(lugares[0], "tipo"), "portal");
        EXPECT_EQ(motor::ler_texto(lugares[1], "tipo"), "trilha");
        EXPECT_EQ(motor::ler_texto(lugares[2], "id"), "clareira");
        EXPECT_EQ(motor::ler_texto(mapa, "nome_area"), r->nome_arena);
        EXPECT_EQ(r->nos_no_grupo_abaixo("ponto_interativo").size(), 2u);
    }
}

TEST(RegiaoArenaCaca, NenhumaEstacaNaFrenteDasSaidasDaEscadaEDoCais) {
    motor::Arvore arvore;
    auto* r = arvore.raiz()->adicionar_filho(std::make_unique<RegiaoArenaCaca>());
    r->construir("radazuzor");
    const auto estacas = r->nos_no_grupo_abaixo("arena_obstaculo");
    // Guards the loop: with no stakes at all, the checks below would pass without testing
    // anything.
    ASSERT_GT(estacas.size(), 10u);
    for (motor::No* n : estacas) {
        const motor::Vetor3 p = static_cast<motor::No3D*>(n)->posicao();
        // Keeps free a strip 6 wide around x = 0, on both sides, from 9 outwards in z.
        EXPECT_FALSE(std::abs(p.x) < 3 && std::abs(p.z) > 9) << p.x << "," << p.z;
        // Six points on a circle of radius 11, every 60 degrees starting at 30: the first is about
        // (5.5, 9.53), the second (11, 0). A stake must stay at least 2.3 from each of them.
        for (int i = 0; i < 6; ++i) {
            const float a = (30.0f + 60.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
            EXPECT_GE(std::hypot(p.x - std::sin(a) * 11, p.z - std::cos(a) * 11), 2.3f);
        }
    }
}

}  // namespace
}  // namespace ididu
