// Controlador da cidade sobre um construtor de teste (lugares, rota dada pelo teste) e sobre a cidade de
// caixas: chegada, modo de visualização sem pedidos, agenda da releitura com o painel aberto, rota com
// setas e chegada, captura de tela com relógio injetado, gatilhos e dica, clique perto e longe de um
// atendente, saídas da cena e a cota dos moradores pelo orçamento.
#include "src/cena/cidade_3d.hpp"

#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/entrada/tecla.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/texto3d.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_caixas.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/componentes/treino_cidade.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/contratos_caca.hpp"
#include "src/cena/figura.hpp"
#include "src/cena/hud_do_jogo.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/outros_jogadores.hpp"
#include "src/logica/senhor_floresta.hpp"
#include "src/rede/presenca.hpp"
#include "src/ui/dialogo_npc.hpp"
#include "src/ui/interface/controles_toque.hpp"
#include "src/ui/painel.hpp"
#include "src/ui/painel_lugar.hpp"
#include "testes/src/autoload/auxiliar_api.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

// One frame at 60 Hz. Waits that depend on physics or on triggers advance in steps of this size;
// the long waits of a minute or so pass 0.1 instead, which takes a sixth of the frames.
constexpr double DT = 1.0 / 60.0;

// Lugares em volta da origem com atendentes; a rota é a que o teste põe.
class ConstrutorTeste : public ConstrutorCidade {
  public:
    // The test assigns this before calling marcar_caminho. rota_ate ignores both the destination
    // and the player's position, so whatever polyline stands here is the answer for any place. The
    // points are on the ground plane: x is world x and y is world z.
    std::vector<motor::Vetor2> rota;
    // Start point used by several tests in their arithmetic: 5 cm above the floor top and 30 m
    // from the origin, away from the places A and B.
    motor::Vetor3 inicio() const override { return motor::Vetor3(0, 0.05f, 30); }
    bool oferece_rota() const override { return true; }
    std::vector<motor::Vetor2> rota_ate(const std::string&, const motor::Vetor3&) const override {
        return rota;
    }
    Valor dados_mapa() const override {
        Valor d = Valor::object();
        d["nome_area"] = "Teste";
        d["lugares"] = _lugares_do_mapa({"a", "b", "banco", "forja", "saida", "treino"});
        return d;
    }

  protected:
    // Fills the same tables a real city would: places through lugar, one landmark and a row of
    // residents. The positions are part of the tests' arithmetic, so moving a place changes
    // expected distances, triggers and messages further down.
    void _pronto() override {
        _recomecar();
        auto* chao = criar_filho<motor::CorpoEstatico>("Chao");
        // The box is 1 m high and centred at -0.5, so its top lies exactly at y = 0. The arrow
        // test measures its 0.12 height from that surface.
        chao->definir_posicao(motor::Vetor3(0, -0.5f, 0));
        chao->definir_mascara_colisao(0);
        chao->adicionar_forma(std::make_shared<motor::FormaCaixa>(motor::Vetor3(400, 1, 400)));
        lugar("a", "Lugar A", {0, 0, 0}, "aberto", "", {});
        lugar("b", "Lugar B", {4, 0, 0}, "aberto", "Bruna", {});
        // The attendant stands 3 m from the centre of the place, at z = -3. The click tests aim at
        // that point and measure their 9 m and 9.5 m from it, not from the place itself.
        lugar("banco", "Banco", {-40, 0, 0}, "aberto", "Thrain Contamoedas", motor::Vetor3(-40, 0, -3));
        lugar("forja", "Forja", {40, 0, -40}, "em_breve", "", motor::Vetor3(40, 0, -43));
        lugar("saida", "Saída", {0, 0, 80}, "aberto", "", {});
        lugar("treino", "Treino", {-40, 0, -40}, "aberto", "", motor::Vetor3(-40, 0, -43));
        lugar("floresta", "Posto de Caça", {60, 0, 0}, "aberto", "Grok", motor::Vetor3(60, 0, -3));
        // Has to come after the call that registers "treino": lugar assigns the whole record to
        // pontos[id], so a master added earlier would be overwritten.
        pontos["treino"]["mestre"] = {{"pos", ponto3({-42, 0, -42})}, {"yaw", 0}};
        marcos["poco"] = {{"nome", "Poço"}, {"pos", ponto2({5, 5})}, {"tipo", "marco"}};
        // One record is reused for all twelve residents. push_back stores a copy, so changing
        // "pos" on the next turn leaves the earlier entries alone. The result is a row along z =
        // 20, at x = 0 to 11.
        Valor m = Valor::object();
        for (int i = 0; i < 12; ++i) {
            m["bairro"] = "praca";
            m["nome"] = "Gente";
            m["pos"] = ponto3({static_cast<float>(i), 0, 20});
            m["yaw"] = 0;
            m["raca"] = "Human";
            m["animacao"] = "idle";
            npcs_ambiente.push_back(m);
        }
    }

  private:
    // Builds one record and uses it twice, for the trigger and for the entry in pontos, so both
    // describe the same place. An empty spot leaves the attendant without "pos" and "yaw"; an
    // empty attendant name is still written, as an empty text.
    void lugar(const std::string& id, const std::string& nome, const motor::Vetor3& pos,
               const std::string& estado, const std::string& atendente, std::optional<motor::Vetor3> spot) {
        Valor p = Valor::object();
        p["nome"] = nome;
        p["posicao"] = ponto3(pos);
        p["estado"] = estado;
        p["tipo"] = "lugar";
        p["secao"] = "Praça";
        Valor a = Valor::object();
        a["nome"] = atendente;
        a["papel"] = "Atende";
        a["raca"] = "Dwarf";
        if (spot) {
            a["pos"] = ponto3(*spot);
            a["yaw"] = 0;
        }
        p["atendente"] = a;
        _gatilho(id, p);
        pontos[id] = p;
    }
};

// Shared fixture: a scenario with a tree, a scripted server and an API, plus the services the city
// looks up. A test optionally logs in with c.entrar(), sets resources or options, and then calls
// montar. That order matters because the scene reads the session and the options while it is being
// mounted.
class CidadeTeste : public ::testing::Test {
  protected:
    CidadeTeste() {
        motor::MundoFisico::garantir(c.arvore);
        // The default key bindings come from the project's assets. IDIDU_RAIZ gives the project
        // root when the tests run from another directory; without it the current directory is
        // used.
        const char* raiz = std::getenv("IDIDU_RAIZ");
        mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json");
        // A static hook replaced by one that captures this fixture. It collects the exit notices
        // in avisos instead of storing them, and it must be cleared before the fixture dies.
        Cidade3D::gravar_aviso_pendente = [this](const std::string& a) { avisos.push_back(a); };
    }
    ~CidadeTeste() override {
        // These three are static and outlive the scene. Without the reset a pending arrival place
        // or welcome text would leak into the next test, and the hook would point to a destroyed
        // fixture.
        Cidade3D::gravar_aviso_pendente = nullptr;
        Cidade3D::chegar_em.clear();
        Cidade3D::boas_vindas.clear();
    }

    // Monta a cena com o construtor de teste (ou a cidade de caixas) e roda o primeiro quadro.
    void montar(bool caixas = false) {
        // The children are added before the scene enters the tree, so the city finds its builder,
        // player, HUD and panel when it becomes ready. Calling this again replaces the previous
        // scene and refreshes the pointers below.
        auto raiz = std::make_unique<Cidade3D>("vovededuv", "vovededuv");
        if (caixas)
            raiz->criar_filho<CidadeCaixas>("vovededuv");
        else
            construtor = raiz->criar_filho<ConstrutorTeste>();
        raiz->criar_filho<Jogador>("Jogador");
        hud = raiz->criar_filho<HudReserva>();
        raiz->criar_filho<PainelServico>();
        // The raw pointer is taken before the move, since the tree owns the scene from then on.
        // The player is asked for after the first frame, when the scene is already set up.
        cena = raiz.get();
        c.arvore.mudar_cena_para(std::move(raiz));
        c.arvore.passo(DT);
        j = cena->jogador();
    }
    // Moving the body is not enough by itself: the 0.1 s that follows, about six frames, lets
    // physics and the triggers notice the new position before the test reads perto() or the hint.
    void teleportar(const motor::Vetor3& p) {
        j->definir_posicao(p);
        c.arvore.passar(0.1, DT);
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> t;
        for (const auto& m : hud->mensagens()) t.push_back(m.texto);
        return t;
    }
    // An empty result means that no message was shown, which lets a test assert silence without
    // indexing an empty list.
    std::string ultima() const { return hud->mensagens().empty() ? "" : hud->mensagens().back().texto; }
    // Compares the end of the URL, so the host and any prefix do not matter. The count covers the
    // whole test, not the time since the last call.
    int contar(const std::string& sufixo) const {
        int n = 0;
        for (const auto& r : c.roteiro->enviados)
            if (r.url.ends_with(sufixo)) ++n;
        return n;
    }

    // Declaration order is also a lifetime rule. Members are destroyed in reverse, so the scenario
    // with its tree goes first while the input map and avisos still exist, and the API
    // substitution is undone before the scenario that owns the API.
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> _s_mapa{"MapaEntrada", &mapa};
    std::vector<std::string> avisos;
    teste::Cenario c;
    motor::SubstituirServico<Api> _s_api{std::string(Api::NOME_SERVICO), c.api};
    // Borrowed pointers into the tree, set by montar. They stay null until then, and construtor is
    // not set when the box city is mounted.
    Cidade3D* cena = nullptr;
    ConstrutorTeste* construtor = nullptr;
    HudReserva* hud = nullptr;
    Jogador* j = nullptr;
};

TEST_F(CidadeTeste, ChegadaPeloLugarPedidoUmaVezSo) {
    struct Caso {
        const char* chegar;
        motor::Vetor3 esperado;
        float yaw;
    };
    // "banco" arrives at that place turned by PI. "castelo" is not a known place and falls back to
    // the builder's start with yaw 0, exactly like an empty request.
    for (const Caso& k : {Caso{"banco", {-40, 0.1f, 0}, motor::PI}, Caso{"castelo", {0, 0.05f, 30}, 0.0f},
                          Caso{"", {0, 0.05f, 30}, 0.0f}}) {
        SCOPED_TRACE(k.chegar);
        Cidade3D::chegar_em = k.chegar;
        montar();
        // The tolerance of 6 cm allows the player to settle vertically during the first frame, for
        // example from 0.1 to 0.05, but not to land in another place.
        EXPECT_NEAR(glm::distance(j->posicao_global(), k.esperado), 0.0f, 0.06f);
        EXPECT_FLOAT_EQ(j->yaw_camera(), k.yaw);
        // The request is consumed in all three cases, the unknown id included, so that a later
        // visit does not repeat it.
        EXPECT_TRUE(Cidade3D::chegar_em.empty());
        EXPECT_EQ(j->camera->longe, Cidade3D::CAMERA_LONGE);
    }
}

TEST_F(CidadeTeste, SemSessaoNadaEhPedido) {
    Cidade3D::boas_vindas = "Bem-vindo!";
    montar();
    // 61 s goes past the 60 s interval of the periodic reading, so the empty list below also
    // proves that the timer stays quiet without a session.
    c.arvore.passar(61.0, 0.1);
    EXPECT_TRUE(c.roteiro->enviados.empty());
    // Comparing the whole list shows that the preview notice is the single message. The welcome
    // text is neither shown nor cleared, hence the next check on the static.
    EXPECT_EQ(textos(), std::vector<std::string>{Cidade3D::MODO_VISUALIZACAO});
    EXPECT_EQ(Cidade3D::boas_vindas, "Bem-vindo!");
    EXPECT_FALSE(cena->mouse_capturado());
    // Treino e atendimento recusam com as frases próprias e o jogador anda logo.
    cena->abrir_treino();
    EXPECT_EQ(ultima(), "Entre com a sua conta para desafiar o mestre.");
    EXPECT_FALSE(j->bloqueado);
    cena->conversar("banco");
    EXPECT_TRUE(j->bloqueado);
    // Emitting "servico" stands in for pressing the button in the conversation box. The refusal
    // must also release the player, whom the conversation had blocked.
    cena->dialogo->escolheu.emitir("servico");
    EXPECT_EQ(ultima(), "Entre com a sua conta para usar Banco.");
    EXPECT_FALSE(j->bloqueado);
    EXPECT_TRUE(c.roteiro->enviados.empty());
}

// 50 s de jogo, 90 s de painel aberto: a releitura vem 10 s depois de fechar, nem já nem 60 s depois.
TEST_F(CidadeTeste, ReleituraPausaComOPainelAberto) {
    // Logging in before mounting makes the scene read the character once straight away, which is
    // the first count of 1.
    c.entrar();
    montar();
    EXPECT_EQ(contar("/personagem"), 1);
    EXPECT_EQ(ultima(), "");
    c.arvore.passar(50.0, 0.1);
    cena->painel()->abrir("banco", "Banco");
    c.arvore.passar(90.0, 0.1);
    EXPECT_EQ(contar("/personagem"), 1);
    cena->painel()->fechar_painel();
    // Time with the panel open is not counted: 50 + 9.8 = 59.8 s is still short of 60, and the
    // extra 0.4 s brings it to 60.2, when the second reading goes out. If the 90 s counted, it
    // would have gone out much earlier.
    c.arvore.passar(9.8, 0.1);
    EXPECT_EQ(contar("/personagem"), 1);
    c.arvore.passar(0.4, 0.1);
    EXPECT_EQ(contar("/personagem"), 2);
}

TEST_F(CidadeTeste, SetasPeloComprimentoDeCadaTrecho) {
    struct Caso {
        std::vector<motor::Vetor2> rota;
        std::vector<motor::Vetor2> setas;
    };
    // Each stretch puts an arrow at its start and divides its own length evenly. 10 m gives 0 and
    // 5; 3 m gives just the start; 7 m gives 0 and 3.5. In the L-shaped route the corner appears
    // once, as the start of the second stretch, and the final point gets no arrow.
    const std::vector<Caso> casos = {
        {{{0, 0}, {0, -10}}, {{0, 0}, {0, -5}}},
        {{{0, 0}, {3, 0}}, {{0, 0}}},
        {{{0, 0}, {0, -7}, {7, -7}}, {{0, 0}, {0, -3.5f}, {0, -7}, {3.5f, -7}}},
    };
    montar();
    for (const Caso& k : casos) {
        // The route must be in place before marcar_caminho asks the builder for it. The
        // destination stays "a" in all cases; just the polyline changes.
        construtor->rota = k.rota;
        ASSERT_TRUE(cena->marcar_caminho("a"));
        c.arvore.passo(DT);
        auto* trilha = dynamic_cast<motor::InstanciaMultiMalha*>(cena->trilha());
        ASSERT_NE(trilha, nullptr);
        ASSERT_EQ(trilha->multimalha->contagem(), k.setas.size());
        // The "marcas" metadata repeats the number of arrows, so it has to follow the multimesh
        // count whenever the trail is rebuilt.
        EXPECT_EQ(motor::ler_inteiro(*trilha->meta("marcas"), 0), static_cast<int64_t>(k.setas.size()));
        for (size_t i = 0; i < k.setas.size(); ++i) {
            const motor::Vetor3 o = trilha->multimalha->transformacao(i).origem;
            EXPECT_NEAR(o.x, k.setas[i].x, 1e-4f);
            // The second component of the planar vector is compared with world z, while the height
            // is checked separately.
            EXPECT_NEAR(o.z, k.setas[i].y, 1e-4f);
            // Sobre o chão que se anda (o topo do chão de teste é o zero).
            EXPECT_NEAR(o.y, 0.12f, 1e-3f);
        }
        ASSERT_NE(cena->farol(), nullptr);
        EXPECT_NEAR(cena->farol()->posicao().y, 11.0f, 1e-4f);
    }
}

TEST_F(CidadeTeste, MarcarChegarERecusar) {
    montar();
    // The length is 20 m from (0, 30) to (0, 10) plus about 7.07 m to (5, 5), 27.07 in all, which
    // the message shows as 27 m.
    construtor->rota = {{0, 30}, {0, 10}, {5, 5}};
    ASSERT_TRUE(cena->marcar_caminho("poco"));
    EXPECT_EQ(ultima(), "Caminho marcado até Poço (27 m).");
    EXPECT_EQ(hud->destino(), "poco");

    // Rota curta demais: erro, e a anterior fica.
    construtor->rota = {{1, 1}};
    // One point makes no stretch, so the call fails. It must do so before touching the current
    // route, because the destination checked below is still the earlier one.
    EXPECT_FALSE(cena->marcar_caminho("a"));
    EXPECT_EQ(hud->mensagens().back().texto, "Não foi possível marcar um caminho até lá.");
    EXPECT_TRUE(hud->mensagens().back().erro);
    EXPECT_EQ(cena->rota_destino(), "poco");

    // A 6,5 m do fim nada acontece; a 6,4 m chega.
    teleportar({5, 0.05f, 11.5f});
    // Half a second gives the route follower time to run, so "still on the way" is a result and
    // not just a check that has not happened yet. The player is straight down the z axis from the
    // end (5, 5): 11.5 - 5 = 6.5 m.
    c.arvore.passar(0.5, DT);
    EXPECT_EQ(cena->rota_destino(), "poco");
    ASSERT_GE(hud->rota().size(), 2u);
    // The remaining route handed to the HUD begins at the player's own position and not at a
    // stored vertex, so the line on the map stays attached to the player.
    EXPECT_NEAR(hud->rota().front().x, j->posicao_global().x, 0.01f);
    teleportar({5, 0.05f, 11.4f});
    c.arvore.passar(0.5, DT);
    EXPECT_EQ(ultima(), "Você chegou: Poço.");
    // The route data is cleared on arrival, in the city and in the HUD. The trail and the beacon
    // are checked one frame later, once their removal has gone through.
    EXPECT_TRUE(cena->caminho_marcado().empty());
    EXPECT_TRUE(hud->rota().empty());
    c.arvore.passo(DT);
    EXPECT_EQ(cena->trilha(), nullptr);
    EXPECT_EQ(cena->farol(), nullptr);
}

TEST_F(CidadeTeste, TrechoMaisPertoEmpataNoPrimeiro) {
    montar();
    // O jogador (0, 30) fica a 10 m dos dois trechos; vale o primeiro.
    construtor->rota = {{-10, 40}, {-10, 20}, {10, 20}, {10, -20}};
    ASSERT_TRUE(cena->marcar_caminho("a"));
    // Called directly to get the answer now instead of waiting for the periodic update.
    cena->seguir_rota();
    const std::vector<motor::Vetor2> resto = hud->rota();
    // The closest points are (-10, 30) on the first stretch and (0, 20) on the second, both 10 m
    // away; the third is about 14.1 m away. Choosing the first leaves the player plus three
    // vertices. Choosing the second would give three points and skip (-10, 20).
    ASSERT_EQ(resto.size(), 4u);
    EXPECT_EQ(resto[1], motor::Vetor2(-10, 20));
}

TEST_F(CidadeTeste, CapturaDeTelaComRelogioInjetado) {
    montar();
    std::tm q{};
    // std::tm counts years from 1900 and months from zero, so 11 is December. The expected name
    // pads hour, minute and second to two digits and joins them with hyphens, as a colon is not
    // allowed in Windows file names.
    q.tm_year = 2026 - 1900;
    q.tm_mon = 11;
    q.tm_mday = 25;
    q.tm_hour = 21;
    q.tm_min = 7;
    q.tm_sec = 3;
    EXPECT_EQ(cena->nome_captura(q), "vovededuv-2026-12-25T21-07-03.png");
    const std::string pasta = ::testing::TempDir() + "/dados_cidade";
    // Clock, data folder and screen image are replaceable functions of the scene. Fixing all three
    // makes the path predictable and needs no real window.
    cena->agora_local = [q] { return q; };
    cena->pasta_dados = [pasta] { return pasta; };
    cena->imagem_da_tela = [] {
        return std::optional<motor::Imagem>(motor::Imagem(4, 4, motor::Pixel{9, 9, 9, 255}));
    };
    const std::string caminho = cena->capturar_tela();
    // The city returns and announces an absolute path, so the expected one is made absolute too,
    // in case the temporary directory is relative.
    const std::filesystem::path esperado = std::filesystem::absolute(
        std::filesystem::path(pasta) / "capturas" / "vovededuv-2026-12-25T21-07-03.png");
    EXPECT_EQ(caminho, esperado.string());
    EXPECT_TRUE(std::filesystem::exists(esperado));
    EXPECT_EQ(ultima(), "Captura salva em " + esperado.string());
    // An empty optional means that no image could be read. The method then returns an empty path
    // and shows an error, without throwing.
    cena->imagem_da_tela = [] { return std::optional<motor::Imagem>(); };
    EXPECT_EQ(cena->capturar_tela(), "");
    EXPECT_EQ(ultima(), "Não foi possível salvar a captura.");
    EXPECT_TRUE(hud->mensagens().back().erro);
}

// Entrar em B dentro de A e sair de A deixa a dica de B; sair de B limpa mesmo ainda dentro de A.
TEST_F(CidadeTeste, GatilhosDoUltimoLugar) {
    montar();
    teleportar({-1.5f, 0.05f, 0});
    EXPECT_EQ(cena->perto(), "a");
    EXPECT_EQ(hud->dica(), "Pressione E (ou clique no atendente) · Lugar A");
    // Here both triggers contain the player, since A is at x = 0 and B at x = 4. The one entered
    // last wins, and the attendant's name appears in brackets because B has one.
    teleportar({2, 0.05f, 0});
    EXPECT_EQ(cena->perto(), "b");
    EXPECT_EQ(hud->dica(), "Pressione E (ou clique no atendente) · Lugar B (Bruna)");
    teleportar({5.5f, 0.05f, 0});
    EXPECT_EQ(cena->perto(), "b");
    EXPECT_EQ(hud->dica(), "Pressione E (ou clique no atendente) · Lugar B (Bruna)");

    // Going to z = 20 leaves both areas, so the second round starts without memory of the first. A
    // is then entered before B, and walking back to x = -1 leaves B while still inside A.
    teleportar({-1.5f, 0.05f, 20});
    teleportar({-1.5f, 0.05f, 0});
    teleportar({2, 0.05f, 0});
    EXPECT_EQ(cena->perto(), "b");
    teleportar({-1, 0.05f, 0});
    // The city remembers one place, not a stack: leaving the current one clears it, and A does not
    // come back until it is entered again.
    EXPECT_EQ(cena->perto(), "");
    EXPECT_EQ(hud->dica(), "");
}

TEST_F(CidadeTeste, DicasPorTipoDeLugar) {
    montar();
    // The hint is built from the id alone, so the player need not be near. The exit has its own
    // sentence without the attendant part, a place marked "em_breve" gains a suffix, and an
    // unknown id gives an empty text.
    EXPECT_EQ(cena->dica_do_lugar("saida"), "Pressione E · Sair para os campos (encerra o cliente 3D)");
    EXPECT_EQ(cena->dica_do_lugar("forja"), "Pressione E (ou clique no atendente) · Forja · em breve no 3D");
    EXPECT_EQ(cena->dica_do_lugar("nada"), "");
}

// Um atendente a 9 m abre a conversa; a 9,5 m marca o caminho e diz a distância cortada.
TEST_F(CidadeTeste, CliquePertoConversaLongeMarcaCaminho) {
    montar();
    struct Caso {
        float distancia;
        bool conversa;
    };
    for (const Caso& k : {Caso{9.0f, true}, Caso{9.5f, false}}) {
        SCOPED_TRACE(k.distancia);
        teleportar({-40, 0.05f, -3 + k.distancia});
        // The camera follows the player, so it gets a second to settle; the projection below is
        // valid just for where the camera is now.
        c.arvore.passar(1.0, DT);
        construtor->rota = {{-40, -3 + k.distancia}, {-40, 0}};
        // The click point is computed from the world: a spot 1 m up on the attendant's body is
        // projected onto a 1280 by 720 screen. The test thus keeps working if the camera distance
        // changes.
        const motor::Vetor2 tela =
            j->camera->projetar(motor::Vetor3(-40, 1.0f, -3), motor::Vetor2(1280, 720));
        cena->clicar_no_mundo(tela);
        if (k.conversa) {
            EXPECT_TRUE(cena->dialogo->aberto());
            EXPECT_EQ(cena->dialogo_id, "banco");
            EXPECT_TRUE(j->bloqueado);
            // Closing releases the player. Left open, the conversation would carry over into the
            // 9.5 m case and make its "not open" check meaningless.
            cena->dialogo->fechar(true);
            EXPECT_FALSE(j->bloqueado);
        } else {
            EXPECT_FALSE(cena->dialogo->aberto());
            EXPECT_EQ(ultima(), "Thrain Contamoedas está a 9 m: caminho marcado até lá.");
        }
    }
    // Sem rota: o pedido de chegar mais perto, depois do erro da rota.
    construtor->rota = {};
    // The player is still 9.5 m away from the last case of the loop, which is why the message says
    // 9 m.
    const motor::Vetor2 tela = j->camera->projetar(motor::Vetor3(-40, 1.0f, -3), motor::Vetor2(1280, 720));
    cena->clicar_no_mundo(tela);
    const auto t = textos();
    // Two messages are expected in order: first the error from the failed route, then the request
    // to come closer. Looking at the last two entries ignores whatever the earlier cases left.
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "Não foi possível marcar um caminho até lá.");
    EXPECT_EQ(t.back(), "Chegue mais perto de Thrain Contamoedas para conversar (9 m).");
}

TEST_F(CidadeTeste, LugarEmBreveESaidaPeloCartao) {
    montar();
    // The same "servico" choice leads to different actions by place: "site" for one that is coming
    // soon and "sair" for the exit. Neither opens the service panel.
    cena->conversar("forja");
    cena->dialogo->escolheu.emitir("servico");
    EXPECT_TRUE(cena->painel_lugar->aberto());
    EXPECT_EQ(cena->painel_lugar->acao(), "site");
    // While the place panel is open the city gives a reason for refusing the shortcut bar. After
    // closing, both the player and the interface must be free again.
    EXPECT_EQ(cena->motivo_bloqueio(), "Feche o painel do lugar (Esc) para usar a barra de atalhos.");
    cena->painel_lugar->fechar_painel();
    EXPECT_FALSE(j->bloqueado);
    EXPECT_FALSE(cena->interface_bloqueada());

    cena->conversar("saida");
    cena->dialogo->escolheu.emitir("servico");
    EXPECT_EQ(cena->painel_lugar->acao(), "sair");
    cena->painel_lugar->escolheu.emitir("sair");
    c.arvore.passo(DT);
    EXPECT_EQ(avisos, std::vector<std::string>{Cidade3D::AVISO_SAIDA});
    EXPECT_TRUE(cena->saindo());
}

TEST_F(CidadeTeste, SairComSessaoDeixaOAvisoDoCliente) {
    c.entrar();
    montar();
    // Queued after mounting, because mounting with a session already sends a request of its own.
    // The answer is then there for the one that closes the session.
    c.roteiro->responder(200, teste::corpo_ok());
    hud->pediu_saida.emitir();
    c.arvore.passar(0.1, DT);
    EXPECT_EQ(contar("/sessao/encerrar"), 1);
    // Exactly one notice: the exit asked for by the player leaves its own text, even though ending
    // the session passes through the server first.
    EXPECT_EQ(avisos, std::vector<std::string>{Cidade3D::AVISO_SAIDA});
}

TEST_F(CidadeTeste, FimDaSessaoUmaVezSo) {
    c.entrar();
    montar();
    c.api->sessao_encerrada.emitir("Sessão revogada.");
    // The second signal reaches a scene that is already leaving and must be ignored. Otherwise it
    // would replace the first reason with another one.
    c.api->sessao_encerrada.emitir("Outra.");
    EXPECT_EQ(avisos, std::vector<std::string>{"Sessão revogada."});
    EXPECT_TRUE(cena->saindo());
}

TEST_F(CidadeTeste, PersonagemDeOutraCidadeVaiParaLa) {
    c.entrar();
    montar();
    Valor p = Valor::object();
    // Two cases where the city must stay: a key that it does not know, and its own key. Just a
    // known, different city starts the trip.
    p["cidade"] = {{"chave", "atlantida"}};
    c.api->personagem_atualizado.emitir(p);
    EXPECT_FALSE(cena->saindo());
    p["cidade"] = {{"chave", "vovededuv"}};
    c.api->personagem_atualizado.emitir(p);
    EXPECT_FALSE(cena->saindo());
    p["cidade"] = {{"chave", "radazuzor"}};
    c.api->personagem_atualizado.emitir(p);
    EXPECT_TRUE(cena->saindo());
    EXPECT_EQ(ultima(), "Seu personagem está em Radazuzor: indo para lá.");
}

TEST_F(CidadeTeste, AparenciaSoMudaQuandoMuda) {
    c.entrar();
    montar();
    Valor p = Valor::object();
    p["id"] = 7;
    p["raca"] = {{"chave", "Dwarf"}};
    p["sexo"] = "feminino";
    c.api->personagem_atualizado.emitir(p);
    EXPECT_EQ(j->modelo->raca(), "Dwarf");
    EXPECT_EQ(j->modelo->sexo(), "feminino");
    // The applied appearance is kept as one text, race and sex joined by bars with a third part
    // that is "{}" here. Comparing it with the next update tells whether the figure has to be
    // rebuilt.
    EXPECT_EQ(motor::ler_texto(*j->meta("aparencia")), "Dwarf|feminino|{}");
    // A mesma aparência não refaz a figura (a distância da câmera fica onde o jogador pôs).
    j->definir_distancia(12.0f, true);
    c.api->personagem_atualizado.emitir(p);
    EXPECT_FLOAT_EQ(j->distancia_atual(), 12.0f);
}

// Cada morador aparece exatamente quando a sua cota fica abaixo da fração do orçamento; os
// atendentes sempre aparecem.
TEST_F(CidadeTeste, CotaDosMoradoresPeloOrcamento) {
    Config config;
    motor::SubstituirServico<Config> _s_config{"Config", &config};
    montar();
    // Two metres from the row at z = 20 and near its middle, so distance does not hide the
    // residents and the quota alone decides.
    teleportar({5, 0.05f, 22});
    for (const char* preset : {"celular", "baixo", "medio", "alto"}) {
        SCOPED_TRACE(preset);
        config.preset = preset;
        // The preset is changed with the scene running. Visibility is reviewed from time to time,
        // so 0.6 s must pass before the result is read.
        c.arvore.passar(0.6, DT);
        const float f = cena->fracao_npcs();
        ASSERT_LT(f, 1.01f);
        // The comparison is strict: a resident whose quota equals the fraction stays hidden. The
        // fraction is taken from the scene, so the test does not depend on the value of a preset.
        for (const auto& m : cena->ambiente()) EXPECT_EQ(m.figura.obter()->visivel(), m.cota < f) << m.cota;
    }
    config.preset = "celular";
    // Now the banker is 7 m away and the first resident, at (0, 20), about 43 m. On the smallest
    // preset the attendant still shows while the resident does not.
    teleportar({-40, 0.05f, 4});
    c.arvore.passar(0.6, DT);
    EXPECT_TRUE(cena->atendentes().at("banco")->visivel());
    EXPECT_FALSE(cena->ambiente().front().figura.obter()->visivel());  // longe
}

// --- floresta, caça, pendências, treino, toque e entrada ---

Valor floresta(int oportunidades, bool pode) {
    // Builds the server's reply for the forest. The state sits under a "floresta" key inside the
    // data, and teste::corpo_ok adds the success envelope around it.
    Valor f = Valor::object();
    f["oportunidades"] = oportunidades;
    f["pode_explorar"] = pode;
    Valor d = Valor::object();
    d["floresta"] = f;
    return teste::corpo_ok(d);
}

TEST_F(CidadeTeste, SenhorDaFlorestaConsultaOsCacadores) {
    c.entrar();
    c.api->recursos = {"floresta"};
    montar();
    // The reply is scripted before the conversation begins, since talking to this attendant is
    // what sends the request. The 0.1 s afterwards lets the answer reach the box.
    c.roteiro->responder(200, floresta(0, false));
    cena->conversar("floresta");
    c.arvore.passar(0.1, DT);
    EXPECT_EQ(contar("/floresta"), 1);
    EXPECT_EQ(cena->floresta_lida["oportunidades"], 0);
    // Zero opportunities selects a specific sentence. It is compared with what SenhorFloresta
    // gives for this city, so a change of wording does not break the test.
    EXPECT_EQ(cena->dialogo->conteudo().fala, SenhorFloresta::fala("vovededuv", "sem_oportunidades"));
    cena->dialogo->fechar(true);

    // Falha: a mensagem vai para a caixa e o último estado bom fica.
    c.roteiro->responder(503, teste::corpo_erro("INDISPONIVEL", "Os caçadores saíram."));
    cena->conversar("floresta");
    c.arvore.passar(0.1, DT);
    EXPECT_EQ(cena->floresta_lida["oportunidades"], 0);
    EXPECT_EQ(cena->dialogo->conteudo().fala, SenhorFloresta::fala("vovededuv", "sem_oportunidades"));
}

TEST_F(CidadeTeste, FecharAntesDaRespostaDaFlorestaLargaAResposta) {
    c.entrar();
    c.api->recursos = {"floresta"};
    montar();
    // This transport keeps requests until the test answers them, which makes it possible to close
    // the box in between. It is installed after mounting, so the pending list holds just the
    // forest query.
    auto manual = std::make_shared<teste::TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    cena->conversar("floresta");
    c.arvore.passar(0.1, DT);
    ASSERT_EQ(manual->pendentes.size(), 1u);
    // Closing must detach the box from the request still in flight. The late answer says 3
    // opportunities, and an empty floresta_lida shows that it was dropped.
    cena->dialogo->fechar(true);
    manual->responder(200, motor::para_json(floresta(3, true)));
    c.arvore.passar(0.1, DT);
    EXPECT_TRUE(cena->floresta_lida.empty());
}

TEST_F(CidadeTeste, CacarPeloSenhorDaFloresta) {
    std::vector<std::string> trocas;
    std::vector<bool> solturas;
    // Static hook that captures a local vector by reference, so it is set back to null at the end
    // of the test, before that vector goes away.
    Cidade3D::definir_soltar_ao_chegar = [&](bool s) { solturas.push_back(s); };
    c.entrar();
    montar();
    // Records the requested scene path instead of loading it, so the city stays in the tree and
    // can still be inspected after the change was asked for.
    cena->trocar_cena = [&](const std::string& p) { trocas.push_back(p); };
    // Sem o recurso: o erro, a caixa sai do ocupado e a cena fica.
    cena->conversar("floresta");
    // The box must survive the refusal and leave its busy state, since the second choice further
    // down is made in the same conversation, after the resource has been enabled.
    cena->dialogo->escolheu.emitir("cacar");
    EXPECT_EQ(ultima(), "A arena de caça ainda não está disponível neste servidor. Cace pelo site.");
    EXPECT_FALSE(cena->dialogo->esta_ocupado());
    EXPECT_FALSE(cena->saindo());
    c.api->recursos = {"floresta"};
    cena->dialogo->escolheu.emitir("cacar");
    EXPECT_TRUE(cena->saindo());
    EXPECT_EQ(trocas, std::vector<std::string>{Cidade3D::CENA_ARENA_CACA});
    EXPECT_EQ(solturas, std::vector<bool>{true});
    Cidade3D::definir_soltar_ao_chegar = nullptr;
}

// Com novo dia e batalha da floresta pendentes, o novo dia vem primeiro e a cena não sai.
TEST_F(CidadeTeste, NovoDiaAntesDaBatalhaPendente) {
    std::vector<std::string> trocas;
    c.entrar();
    c.api->recursos = {"novo_dia", "floresta"};
    montar();
    // With the scene change recorded here, an empty list proves that the battle did not win over
    // the new day.
    cena->trocar_cena = [&](const std::string& p) { trocas.push_back(p); };
    Valor p = Valor::object();
    p["pendencias"] = Valor::array();
    p["pendencias"].push_back(
        {{"codigo", "NOVO_DIA_PENDENTE"}, {"acao", "novo_dia"}, {"mensagem", "Novo dia."}});
    p["pendencias"].push_back({{"codigo", "EM_COMBATE"}, {"arena", "forest"}, {"mensagem", "Luta."}});
    c.api->personagem_atualizado.emitir(p);
    c.arvore.passar(0.1, DT);
    EXPECT_TRUE(trocas.empty());
    EXPECT_FALSE(cena->saindo());
    EXPECT_EQ(contar("/novo-dia"), 1);

    // Removing the first entry leaves just the battle. The city then goes to the arena within the
    // signal itself, without waiting for a frame, and explains why.
    p["pendencias"].erase(0);
    c.api->personagem_atualizado.emitir(p);
    EXPECT_EQ(trocas, std::vector<std::string>{Cidade3D::CENA_ARENA_CACA});
    EXPECT_EQ(ultima(), "Há um confronto em andamento na caça: voltando à arena.");
}

TEST_F(CidadeTeste, TreinoDaCidade) {
    c.entrar();
    c.api->personagem = {{"id", 12}, {"raca", {{"chave", "Elf"}}}, {"sexo", "feminino"}};
    montar();
    TreinoCidade* t = cena->treino;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nome(), "Treinamento");
    ASSERT_NE(cena->mestre, nullptr);
    // The training component is told which figure to hide during a fight. It must be the master
    // placed by the city, reached through a reference that has to be resolved with obter().
    ASSERT_EQ(t->esconder_na_luta.size(), 1u);
    EXPECT_EQ(t->esconder_na_luta[0].obter(), cena->mestre);

    // Without the server resource the request must not go out at all. The refusal is local, and
    // the count of 0 confirms it.
    cena->abrir_treino();
    EXPECT_EQ(ultima(),
              "O Treinamento ainda não está disponível neste servidor. Desafie o mestre pelo site.");
    EXPECT_EQ(contar("/treino"), 0);
    c.api->recursos = {"treino"};
    cena->abrir_treino();
    c.arvore.passar(0.1, DT);
    EXPECT_EQ(contar("/treino"), 1);
    // The appearance is derived from the character: the race object is reduced to its key, and the
    // id, 12 here, becomes the variant.
    EXPECT_EQ(t->aparencia["raca"], "Elf");
    EXPECT_EQ(t->aparencia["variante"], 12);

    // Ocupado bloqueia o jogador; livre devolve a dica do lugar.
    teleportar({-40, 0.05f, -40});
    t->ocupando.emitir(true);
    EXPECT_TRUE(j->bloqueado);
    t->ocupando.emitir(false);
    EXPECT_FALSE(j->bloqueado);
    EXPECT_EQ(hud->dica(), cena->dica_do_lugar("treino"));

    // O mestre fica escondido na luta, mesmo perto, e volta depois.
    cena->mestre->definir_meta(TreinoCidade::MARCA_ESCONDIDO, true);
    // The player is about 2.8 m from the master, so distance cannot explain the hiding. The
    // periodic visibility review has to respect the mark; otherwise it would show the master again
    // in the middle of the fight.
    c.arvore.passar(0.6, DT);
    EXPECT_FALSE(cena->mestre->visivel());
    cena->mestre->remover_meta(TreinoCidade::MARCA_ESCONDIDO);
    c.arvore.passar(0.6, DT);
    EXPECT_TRUE(cena->mestre->visivel());

    // The component sends a short notice and the city adds where the master is found. The label
    // over his head is likewise set by the city when the level's master becomes known.
    t->aviso_do_mestre.emitir("O mestre espera");
    EXPECT_EQ(ultima(), "O mestre espera (Treinamento de guerreiros de Halvaren, no bairro da arena)");
    t->mestre_do_nivel.emitir("Borg");
    auto* rotulo = dynamic_cast<motor::Texto3D*>(cena->mestre->encontrar("NomeDoMestre"));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->texto, "Mestre Borg");
    t->_aberto = true;
    EXPECT_EQ(cena->motivo_bloqueio(), "Feche a tela do Treinamento (Esc) para usar a barra de atalhos.");
    // With the screen open a reason is given, but a fight clears it, because the shortcut bar is
    // needed in combat. Both flags are reset so that the checks on the bridge start from a closed
    // training.
    t->controle->em_luta = true;
    EXPECT_EQ(cena->motivo_bloqueio(), "");
    t->controle->em_luta = false;
    t->_aberto = false;

    // O treino esconde e bloqueia o jogador pela ponte.
    auto* ponte = dynamic_cast<JogadorCaca*>(cena->encontrar("PonteDoJogador"));
    ASSERT_NE(ponte, nullptr);
    ponte->esconder();
    // The bridge is a plain flag that the city copies to the real player on the next frame, which
    // is why a step comes before the checks.
    ponte->bloqueado = true;
    c.arvore.passo(DT);
    EXPECT_FALSE(j->visivel());
    EXPECT_TRUE(j->bloqueado);
    EXPECT_EQ(ponte->camera(), j->camera);
}

// Toques sintéticos na cidade de um celular simulado: o bastão anda à fração da velocidade, o botão
// Pular pula, o arrasto fora do bastão gira a câmera sem clicar, o toque curto no atendente conversa.
class ToqueCidade : public CidadeTeste {
  protected:
    // Cada pressão vale um passo de física, como no programa.
    ToqueCidade() : _passos(motor::ligar_mapa_a_arvore(mapa, c.arvore)) {}
    // Undoes the link between the input map and the tree before the base fixture destroys either
    // of them.
    ~ToqueCidade() override { _passos.desconectar(); }
    void toque(int dedo, motor::Vetor2 p, bool desce) {
        motor::EventoToque e;
        e.dedo = dedo;
        e.posicao = p;
        e.pressionado = desce;
        c.arvore.despachar_evento(e);
    }
    // A drag carries both the final position and the movement since the last event. Successive
    // calls must therefore chain, with the end of one as the start of the next, as the stick and
    // camera checks do.
    void arrastar(int dedo, motor::Vetor2 de, motor::Vetor2 para) {
        motor::EventoArrasto e;
        e.dedo = dedo;
        e.posicao = para;
        e.relativo = para - de;
        c.arvore.despachar_evento(e);
    }
    // Leaves out the vertical component, so gravity and jumps do not affect the comparison with
    // walking speed.
    float horizontal() const { return glm::length(motor::Vetor2(j->velocidade().x, j->velocidade().z)); }
    motor::Conexao _passos;
    Config config;
    motor::SubstituirServico<Config> _s_config{"Config", &config};
};

TEST_F(ToqueCidade, CelularSimuladoAndaPulaGiraEConversa) {
    // Set before mounting, since the scene decides then whether to create the touch layer.
    config.simular_celular = true;
    montar();
    ControlesToque* t = cena->toque();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nome(), "ControlesToque");
    EXPECT_EQ(t->pai(), cena);
    EXPECT_TRUE(j->camera_mmo());

    // Bastão até a metade para a frente: metade da velocidade de andar, na direção da câmera.
    teleportar({30, 0.05f, 40});
    const motor::Vetor2 base(200, 600);
    toque(0, base, true);
    // Screen y grows downwards, so a drag up is negative and means forward. 43 pixels read as
    // -0.5, half of the full throw.
    arrastar(0, base, base + motor::Vetor2(0, -43));
    EXPECT_NEAR(j->entrada_toque.y, -0.5f, 1e-4);
    c.arvore.passar(1.0, DT);
    EXPECT_NEAR(horizontal(), Jogador::ANDAR * 0.5f, 0.1f);
    // Até a borda: corre.
    arrastar(0, base + motor::Vetor2(0, -43), base + motor::Vetor2(0, -120));
    c.arvore.passar(1.0, DT);
    EXPECT_NEAR(horizontal(), Jogador::CORRER, 0.2f);
    toque(0, base + motor::Vetor2(0, -120), false);
    // The input returns to zero the moment the finger lifts; the body still needs some time to
    // brake, hence the half second before its speed is checked.
    EXPECT_EQ(j->entrada_toque, motor::Vetor2(0.0f));
    c.arvore.passar(0.5, DT);
    EXPECT_LT(horizontal(), 0.05f);

    // Pular pelo botão.
    const motor::Vetor2 pular = t->posicoes().at("pular");
    toque(1, pular, true);
    c.arvore.passo(DT);
    EXPECT_GT(j->velocidade().y, 1.0f);
    toque(1, pular, false);
    // Waits for the landing, so the camera check below does not begin in mid-air.
    c.arvore.passar(1.5, DT);

    // Arrasto fora do bastão: gira a câmera (para a direita diminui o rumo) e não é clique.
    const float yaw = j->yaw_camera();
    const motor::Vetor2 cam(900, 250);
    toque(2, cam, true);
    // The 40 pixels are split into four moves of 10, as a real finger would report them. The
    // release then has to be recognised as the end of a drag and not as a tap.
    for (int i = 1; i <= 4; ++i)
        arrastar(2, cam + motor::Vetor2(10.0f * (i - 1), 0), cam + motor::Vetor2(10.0f * i, 0));
    toque(2, cam + motor::Vetor2(40, 0), false);
    EXPECT_LT(j->yaw_camera(), yaw);
    EXPECT_FALSE(cena->dialogo->aberto());

    // Toque curto no atendente a 9 m: a conversa abre; com ela aberta a camada some.
    teleportar({-40, 0.05f, 6});
    c.arvore.passar(1.0, DT);
    const motor::Vetor2 tela = j->camera->projetar(motor::Vetor3(-40, 1.0f, -3), motor::Vetor2(1280, 720));
    // Press and release at the same point, with no drag in between, count as a tap and take the
    // same path as a mouse click on the world.
    toque(3, tela, true);
    toque(3, tela, false);
    EXPECT_TRUE(cena->dialogo->aberto());
    EXPECT_EQ(cena->dialogo_id, "banco");
    // The layer's visibility is updated per frame, so one step is needed after opening the box and
    // another after closing it.
    c.arvore.passo(DT);
    EXPECT_FALSE(t->visivel());
    cena->dialogo->fechar(true);
    c.arvore.passo(DT);
    EXPECT_TRUE(t->visivel());
}

TEST_F(ToqueCidade, LigadoEDesligadoNasOpcoes) {
    config.controles_toque = "nao";
    montar();
    EXPECT_EQ(cena->toque(), nullptr);
    config.controles_toque = "sim";
    // Emitting the signal is enough: the layer appears, and later disappears, within the call and
    // without a new scene.
    config.opcoes_mudaram.emitir();
    ASSERT_NE(cena->toque(), nullptr);
    // Uma segunda mudança com o toque ainda ligado não cria outra camada.
    ControlesToque* primeira = cena->toque();
    config.opcoes_mudaram.emitir();
    EXPECT_EQ(cena->toque(), primeira);
    // Simulates a finger still on the stick when the option is switched off. With no layer left to
    // report the release, the city itself must zero the input, or the player would keep walking.
    j->entrada_toque = motor::Vetor2(0.5f, 0);
    config.controles_toque = "nao";
    config.opcoes_mudaram.emitir();
    EXPECT_EQ(cena->toque(), nullptr);
    EXPECT_EQ(j->entrada_toque, motor::Vetor2(0.0f));
    // The pointer is dropped at once, but the node leaves the tree on the next step, so the search
    // by name comes after it.
    c.arvore.passo(DT);
    EXPECT_EQ(cena->encontrar("ControlesToque"), nullptr);
}

// Ponteiro preso: Esc solta e prende; o clique sem ponteiro preso só prende; E conversa no lugar.
TEST_F(CidadeTeste, EntradaNaoTratadaComOPonteiroPreso) {
    Config config;
    config.modo_camera = "presa";
    motor::SubstituirServico<Config> _s_config{"Config", &config};
    c.entrar();
    montar();
    // The "presa" mode captures the pointer on mounting. This needs a session too: in the preview
    // the test without login finds it free.
    EXPECT_TRUE(cena->mouse_capturado());
    // Fills both the physical and the logical key, so the event matches a binding whichever of the
    // two it is defined by.
    auto tecla = [&](motor::Tecla t) {
        motor::EventoTecla e;
        e.fisica = e.logica = t;
        e.pressionado = true;
        c.arvore.despachar_evento(e);
    };
    tecla(motor::Tecla::ESC);
    EXPECT_FALSE(cena->mouse_capturado());
    EXPECT_FALSE(j->no_mundo());
    motor::EventoBotaoMouse b;
    b.botao = motor::BotaoMouse::ESQUERDO;
    b.pressionado = true;
    // The first click with a free pointer is spent on capturing it again. It must not reach the
    // world, where it could start a conversation.
    c.arvore.despachar_evento(b);
    EXPECT_TRUE(cena->mouse_capturado());
    EXPECT_FALSE(cena->dialogo->aberto());
    teleportar({-1.5f, 0.05f, 0});
    tecla(motor::Tecla::E);
    EXPECT_TRUE(cena->dialogo->aberto());
    EXPECT_EQ(cena->dialogo_id, "a");
    // The conversation frees the pointer so that the box can be clicked. Closing it with Esc
    // captures the pointer again, which tells this Esc apart from the one in the open world.
    EXPECT_FALSE(cena->mouse_capturado());
    // Com a caixa aberta, E não abre outra vez e Esc é da caixa.
    tecla(motor::Tecla::ESC);
    EXPECT_FALSE(cena->dialogo->aberto());
    EXPECT_TRUE(cena->mouse_capturado());
}

TEST_F(CidadeTeste, PresencaTentaDeNovoQuandoOsAjustesMudam) {
    // The static function is saved here and put back at the end, because the replacement captures
    // locals of this test by reference.
    const auto original = Cidade3D::ligar_presenca;
    int tentativas = 0;
    bool aceitar = false;
    Cidade3D::ligar_presenca = [&](Cidade3D&, Api&, Jogador&, const std::string& chave) {
        ++tentativas;
        EXPECT_EQ(chave, "vovededuv");
        return aceitar;
    };
    c.entrar();
    montar();
    // The first attempt happens on mounting. Each change of settings triggers another while the
    // link is refused; once it is accepted, a further change leaves the count at 3.
    EXPECT_EQ(tentativas, 1);
    EXPECT_FALSE(cena->presenca_ligada());
    c.api->presenca_mudou.emitir(Valor::object());
    EXPECT_EQ(tentativas, 2);
    aceitar = true;
    c.api->presenca_mudou.emitir(Valor::object());
    EXPECT_TRUE(cena->presenca_ligada());
    c.api->presenca_mudou.emitir(Valor::object());
    EXPECT_EQ(tentativas, 3);
    Cidade3D::ligar_presenca = original;
}

// Um socket que conecta e fica calado: o canal de verdade sem rede.
struct SocketCalado : SocketPresenca {
    // Belongs to the test and is shared by the sockets the factory creates, so the addresses
    // remain available after a socket is gone.
    std::vector<std::string>* urls;
    explicit SocketCalado(std::vector<std::string>* u) : urls(u) {}
    // Accepts the connection, yet estado() stays at CONECTANDO and sondar() brings no events. The
    // channel thus never opens on its own, and the test emits its signals by hand.
    bool conectar(const std::string& url, const motor::OpcoesWebSocket&) override {
        urls->push_back(url);
        return true;
    }
    bool enviar_texto(std::string_view) override { return false; }
    bool enviar_binario(std::span<const uint8_t>) override { return false; }
    void fechar(int, std::string_view) override {}
    std::vector<motor::EventoWebSocket> sondar() override { return {}; }
    motor::EstadoWebSocket estado() const override { return motor::EstadoWebSocket::CONECTANDO; }
};

// A cidade liga a presença de verdade quando o servidor libera a cidade (wss no host da API) e os outros
// jogadores seguem os sinais do canal.
TEST_F(CidadeTeste, PresencaLiberadaMostraOutrosJogadores) {
    const auto original = Cidade3D::ligar_presenca;
    std::vector<std::string> urls;
    // Uses the real component and replaces just the socket factory, through the callback that
    // receives the channel. A null result counts as not linked, which is what the city expects
    // from this function.
    Cidade3D::ligar_presenca = [&](Cidade3D& cena, Api& api, Jogador& quem, const std::string& chave) {
        return OutrosJogadores::ligar(cena, &api, &quem, chave, [&](Presenca& p) {
                   p.criar_socket = [&] { return std::make_unique<SocketCalado>(&urls); };
               }) != nullptr;
    };
    c.entrar();
    // The service is on, but the list of cities does not include this one. The link must be
    // refused without leaving any node behind.
    c.api->presenca = Valor::object({{"ligada", true},
                                     {"endereco", "wss://jogo.exemplo/presenca"},
                                     {"cidades", Valor::array({"radazuzor"})},
                                     {"atualizacoes_por_segundo", 8}});
    montar();
    EXPECT_FALSE(cena->presenca_ligada());
    EXPECT_EQ(cena->encontrar("Presenca"), nullptr);
    EXPECT_EQ(cena->encontrar("OutrosJogadores"), nullptr);

    // Changes the stored settings first and then emits them, so the signal and the API agree when
    // the city tries again.
    c.api->presenca["cidades"] = Valor::array({"radazuzor", "vovededuv"});
    c.api->presenca_mudou.emitir(c.api->presenca);
    ASSERT_TRUE(cena->presenca_ligada());
    auto* p = dynamic_cast<Presenca*>(cena->encontrar("Presenca"));
    auto* outros = dynamic_cast<OutrosJogadores*>(cena->encontrar("OutrosJogadores"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(outros, nullptr);
    EXPECT_EQ(p->pai(), cena);
    EXPECT_EQ(outros->pai(), cena);
    EXPECT_EQ(urls, std::vector<std::string>{"wss://jogo.exemplo/presenca"});
    // The update rate of the channel comes from "atualizacoes_por_segundo" in the settings, 8
    // here.
    EXPECT_DOUBLE_EQ(p->hz, 8.0);
    EXPECT_EQ(outros->jogador.obter(), j);

    const motor::Vetor3 perto = j->posicao_global() + motor::Vetor3(3, 0, 0);
    // The entry announces player 7, and the positions that follow refer to the same number. The
    // point is 3 m from the local player, close enough for the figure to be shown.
    p->entrou.emitir(7, Presenca::DadosJogador{"Bia", "Human", "feminino", 0});
    p->posicoes.emitir(1, {{7, perto, 0.0, 0}});
    // The counters and the smoothed position are updated over time, so they are read after 0.6 s.
    // Leaving takes effect within a single frame.
    c.arvore.passar(0.6, DT);
    EXPECT_EQ(outros->contagem.conhecidos, 1);
    EXPECT_EQ(outros->contagem.visiveis, 1);
    EXPECT_NEAR(glm::distance(outros->entidades.at(7).pos, perto), 0.0f, 1e-4f);
    p->saiu.emitir(7);
    c.arvore.passo(DT);
    EXPECT_EQ(outros->contagem.conhecidos, 0);
    Cidade3D::ligar_presenca = original;
}

TEST_F(CidadeTeste, HoraFixadaValeSobreORelogio) {
    montar(true);
    CicloDia* ciclo = cena->cidade()->ciclo;
    ASSERT_NE(ciclo, nullptr);
    const float antes = ciclo->hora();
    // 2.1 s leaves room for the periodic clock update to run, so an unchanged hour is a result and
    // not a lack of time.
    c.arvore.passar(2.1, DT);
    EXPECT_FLOAT_EQ(ciclo->hora(), antes);  // o HUD de reserva não tem relógio: nada muda
    cena->fixar_hora(8.0);
    EXPECT_FLOAT_EQ(ciclo->hora(), 8.0f);
    // Changes the hour behind the city's back. The next update must bring it back to the fixed 8.
    ciclo->definir_hora(15.0);
    c.arvore.passar(2.1, DT);
    EXPECT_FLOAT_EQ(ciclo->hora(), 8.0f);
    // A negative value removes the fixed hour. After that the 15 set by hand stays, since this HUD
    // offers no clock to replace it.
    cena->fixar_hora(-1.0);
    ciclo->definir_hora(15.0);
    c.arvore.passar(2.1, DT);
    EXPECT_FLOAT_EQ(ciclo->hora(), 15.0f);
}

// A cena da cidade com o HUD do jogo pela ponte: o mapa do HUD vem do construtor de Radazuzor e,
// sem sessão, nem a cidade nem o HUD pedem nada ao servidor.
TEST_F(CidadeTeste, CenaComOHudDoJogo) {
    // Uses the production assembly instead of montar, so j, hud and construtor stay null in this
    // test and the HUD is reached through cena->hud().
    auto raiz = montar_cena_cidade("radazuzor");
    cena = dynamic_cast<Cidade3D*>(raiz.get());
    c.arvore.mudar_cena_para(std::move(raiz));
    c.arvore.passo(DT);
    ASSERT_NE(cena->hud(), nullptr);
    EXPECT_EQ(cena->chave_cidade, "radazuzor");
    EXPECT_EQ(cena->hud()->nome_do_lugar("banco"), "Banco dd Ididu");
    EXPECT_EQ(cena->hud()->nome_do_lugar("cabana"), "Cabana de Cura");
    // An unknown id comes back unchanged, so the HUD has something to show instead of an empty
    // name.
    EXPECT_EQ(cena->hud()->nome_do_lugar("nada"), "nada");
    EXPECT_TRUE(cena->marcar_caminho("banco"));
    c.arvore.passar(61.0, 0.1);
    EXPECT_TRUE(c.roteiro->enviados.empty());
    EXPECT_EQ(cena->atendentes().at("banco")->raca(), "Troll");
}

TEST(DadosMapaDoHud, ConversaoDoRegistro) {
    // Rectangles are given as x, y, width, height: [-10,-20,40,50] becomes position (-10, -20) and
    // size (40, 50), not two corners.
    const Valor r = Valor::parse(R"({"nome_area":"Vila","limites":[-10,-20,40,50],"forma":"imagem",
        "imagem":"assets/mapas/vila.png","area_imagem":[-30,-30,60,60],
        "lugares":[{"id":"a","nome":"A","pos":[1,2],"tipo":"cura","em_breve":true},{"id":"b","nome":"B","tipo":"marco"}]})");
    const DadosMapa d = dados_mapa_de(r);
    EXPECT_EQ(d.nome_area, "Vila");
    EXPECT_EQ(d.limites.posicao, motor::Vetor2(-10, -20));
    EXPECT_EQ(d.limites.tamanho, motor::Vetor2(40, 50));
    ASSERT_TRUE(d.area_imagem.has_value());
    EXPECT_EQ(d.area_imagem->tamanho, motor::Vetor2(60, 60));
    ASSERT_EQ(d.lugares.size(), 2u);
    EXPECT_EQ(d.lugares[0].pos, std::optional<motor::Vetor2>(motor::Vetor2(1, 2)));
    EXPECT_TRUE(d.lugares[0].em_breve);
    // A place without "pos" keeps an empty optional. Turning it into (0, 0) would draw it at the
    // origin of the map. The image area follows the same rule when it is missing.
    EXPECT_FALSE(d.lugares[1].pos.has_value());
    EXPECT_FALSE(dados_mapa_de(Valor::parse(R"({"nome_area":"X"})")).area_imagem.has_value());
}

}  // namespace
}  // namespace ididu
