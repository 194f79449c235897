// HUD pelo caminho dos nós e por teclas sintéticas: janelas e cursor, Esc, barra com a cena
// bloqueada, chat segurando as teclas, modo arena com o painel da luta, rotas e área, mensagens e
// avisos rápidos, jogador preso, faixa de pendências e a área livre das janelas.
#include "testes/src/ui/duplas_hud.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/cidades.hpp"
#include "src/servicos/chat_taverna.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"
#include "src/ui/interface/janela.hpp"
#include "src/ui/interface/janelas/janela_mapa.hpp"
#include "src/ui/interface/menu_icones.hpp"
#include "src/ui/interface/minimapa.hpp"
#include "src/ui/interface/quadro_personagem.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ididu {
namespace {

using motor::Tecla;
using motor::Vetor2;
using teste::HudTeste;

// Duas janelas de verdade da base, como as do jogo entram pelo gerenciador.
void registrar_janelas(Hud* hud) {
    for (auto [id, acao] : {std::pair{"ficha", "abrir_ficha"}, std::pair{"inventario", "abrir_inventario"}}) {
        auto j = std::make_unique<Janela>(id, id, acao);
        // The back pointer has to be set before registrar, since the move gives the window away
        // and leaves j null.
        j->hud = hud;
        hud->janelas->registrar(std::move(j));
    }
}

// cursores records changes, not states: true when the first window opens and false when the last
// one closes. Comparing the whole vector means an extra announcement for a window in between fails
// the test as well.
TEST_F(HudTeste, TeclasDasJanelasAbremEFecham_CursorNaPrimeiraENaUltima) {
    registrar_janelas(hud);
    EXPECT_TRUE(apertar(Tecla::C));
    EXPECT_TRUE(hud->janelas->aberta("ficha"));
    EXPECT_TRUE(apertar(Tecla::I));
    EXPECT_TRUE(hud->janelas->aberta("inventario"));
    EXPECT_EQ(cursores, (std::vector<bool>{true})) << "a segunda janela não anuncia nada";

    // Esc fecha a da frente, depois a outra; sem nenhuma aberta passa adiante.
    EXPECT_TRUE(apertar(Tecla::ESC));
    EXPECT_FALSE(hud->janelas->aberta("inventario"));
    EXPECT_TRUE(hud->janelas->aberta("ficha"));
    EXPECT_TRUE(apertar(Tecla::ESC));
    EXPECT_FALSE(hud->janelas->alguma_aberta());
    EXPECT_EQ(cursores, (std::vector<bool>{true, false}));
    // apertar returns whether the HUD kept the key, so false here means the Esc was left for
    // someone else.
    EXPECT_FALSE(apertar(Tecla::ESC)) << "sem janela, o Esc é da cena dona";

    // A mesma tecla alterna.
    apertar(Tecla::C);
    apertar(Tecla::C);
    EXPECT_FALSE(hud->janelas->aberta("ficha"));
}

TEST_F(HudTeste, JanelaAusenteNaoQuebraATecla) {
    // Sem a janela do "banco" (liberada aqui): a tecla é do HUD e nada abre.
    hud->janelas->janela("banco")->liberar_depois();
    // liberar_depois only schedules the release, so a frame has to pass before the key is tried
    // without the window.
    quadro();
    EXPECT_TRUE(apertar(Tecla::B));
    EXPECT_FALSE(hud->janelas->alguma_aberta());
    EXPECT_TRUE(cursores.empty());
}

// A blocked scene has three outcomes, told apart by the reason it gives. Each case presses a bar
// key and a window key, because both must obey the same block.
TEST_F(HudTeste, CenaBloqueadaExplicaAsTeclasENaoDispara) {
    registrar_janelas(hud);
    ligar();
    int disparos = 0;
    hud->barra->acionado.conectar([&](const SlotAtalho&) { ++disparos; });
    struct Caso {
        const char* nome;
        // The optional separates two situations: nullopt means the scene has nothing to say and
        // the HUD falls back to MOTIVO_PAINEL, while an empty string means the scene handles the
        // keys itself, so the HUD must neither keep them nor show a message.
        std::optional<std::string> motivo_cena;
        std::string esperado;  // vazio: a tecla passa intocada
    };
    const Caso casos[] = {
        {"painel de atendimento", "Feche o painel de Banco (Esc) para usar a barra de atalhos.",
         "Feche o painel de Banco (Esc) para usar a barra de atalhos."},
        {"cena sem motivo", std::nullopt, std::string(Despacho::MOTIVO_PAINEL)},
        {"diálogo trata as teclas", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dona->bloqueada = true;
        dona->motivo = c.motivo_cena;
        // Messages of earlier cases are still on screen, because the 1.6 s between cases is
        // shorter than their life of 5.8 s. The count is therefore compared with this starting
        // value: 0 to 1, then 1 to 2, then 2 to 2.
        const size_t antes = textos_das_mensagens().size();
        const bool tratada = apertar(Tecla::NUM_3);
        EXPECT_EQ(tratada, !c.esperado.empty());
        // This second press falls inside the 1.5 s window of the first and carries the same
        // reason. It is kept by the HUD in the same cases, yet must add no second message.
        EXPECT_EQ(apertar(Tecla::C), !c.esperado.empty());
        EXPECT_FALSE(hud->janelas->alguma_aberta());
        const auto textos = textos_das_mensagens();
        if (c.esperado.empty()) {
            EXPECT_EQ(textos.size(), antes);
        } else {
            ASSERT_EQ(textos.size(), antes + 1) << "a segunda tecla em 1,5 s não repete o aviso";
            EXPECT_EQ(textos.back(), c.esperado);
            EXPECT_EQ(hud->ultimo_despacho.codigo, "painel");
            EXPECT_EQ(hud->ultimo_despacho.motivo, c.esperado);
        }
        // Runs out the 1.5 s window, so that no case is silenced by the warning of the one before
        // it.
        passar(1.6);
    }
    // The slot signal stays silent in every case: the refusal happens before acionado is emitted,
    // not in whoever listens to it.
    EXPECT_EQ(disparos, 0);
}

TEST_F(HudTeste, DigitarNoChatSeguraABarraEOJogador_EscDevolve) {
    ligar();
    std::vector<int> disparos;
    hud->barra->acionado.conectar([&](const SlotAtalho& s) { disparos.push_back(s.indice); });
    // The field must be editable before it takes the focus; a read-only field does not hold the
    // keyboard, as CampoEscondidoPerdeOFoco shows.
    hud->chat_ui->entrada->definir_editavel(true);
    hud->chat_ui->entrada->pegar_foco();
    quadro();
    EXPECT_TRUE(hud->digitando());
    EXPECT_TRUE(jogador->trava) << "o jogador para de ler as teclas de movimento";
    // The key press and the typed character are separate inputs. The press must not fire slot 0,
    // while the character must still arrive in the field.
    apertar(Tecla::NUM_1);
    digitar("1");
    EXPECT_TRUE(disparos.empty());
    EXPECT_EQ(hud->chat_ui->entrada->texto(), "1");

    EXPECT_TRUE(apertar(Tecla::ESC));
    quadro();
    EXPECT_FALSE(hud->digitando());
    EXPECT_FALSE(jogador->trava);
    apertar(Tecla::NUM_1);
    // Slot indices start at zero, so the 1 key gives 0. A single entry also proves that the press
    // made while typing was dropped and not kept for later.
    ASSERT_EQ(disparos, (std::vector<int>{0}));
    // Fora da luta o Atacar é recusado como indisponível: mensagem de erro e linha no sistema.
    ASSERT_FALSE(textos_das_mensagens().empty());
    EXPECT_EQ(textos_das_mensagens().back(), "Atacar: Só em combate: use na luta, pela barra de ações.");
    ASSERT_FALSE(hud->chat->sistema.empty());
    EXPECT_TRUE(hud->chat->sistema.back().erro);
    // The signal above fired although the action was refused: acionado reports the press, and
    // ultimo_despacho tells what became of it.
    EXPECT_EQ(hud->ultimo_despacho.codigo, "indisponivel");
}

// The focused field comes before the windows in the order for Esc, so it takes two presses to get
// from typing to a closed window.
TEST_F(HudTeste, EscNoChatSoltaOCampoSemFecharAJanela) {
    registrar_janelas(hud);
    hud->janelas->abrir("ficha");
    hud->chat_ui->entrada->definir_editavel(true);
    hud->chat_ui->entrada->pegar_foco();
    EXPECT_TRUE(apertar(Tecla::ESC));
    EXPECT_FALSE(hud->digitando());
    EXPECT_TRUE(hud->janelas->aberta("ficha")) << "o Esc ficou com o campo";
    EXPECT_TRUE(apertar(Tecla::ESC));
    EXPECT_FALSE(hud->janelas->aberta("ficha"));
}

// Turning off editing is enough to lose the focus, with no Esc and no frame in between. Otherwise
// the HUD would go on believing that someone is typing and hold back the other keys.
TEST_F(HudTeste, CampoEscondidoPerdeOFoco) {
    hud->chat_ui->entrada->definir_editavel(true);
    hud->chat_ui->entrada->pegar_foco();
    EXPECT_TRUE(hud->digitando());
    hud->chat_ui->entrada->definir_editavel(false);
    EXPECT_FALSE(hud->digitando());
    EXPECT_EQ(ui->foco(), nullptr) << "um campo só de leitura não prende o teclado";
}

TEST_F(HudTeste, ModoArenaEscondePecasMandaAtalhosAoPainelERestaura) {
    registrar_janelas(hud);
    ligar();
    teste::PainelLutaDuplo painel;
    // The two connections close a loop: the panel sends its menu state to the HUD, which redraws
    // the bar, and the HUD sends the pressed slots back to the panel.
    painel.menu_atualizado.conectar(
        [this](const Valor& a, bool b, const std::string& m) { hud->atualizar_combate(a, b, m); });
    hud->atalho_combate.conectar([&](const SlotAtalho& s) { painel.acionar_atalho(s); });
    // The strip takes its text from "mensagem" in the records of the "pendencias" array. The same
    // record is sent again at the end to bring the strip back.
    hud->atualizar(
        Valor{{"nome", "Brakka"}, {"pendencias", Valor::array({Valor{{"mensagem", "Novo dia!"}}})}});
    hud->mostrar_dica("Pressione E");
    hud->janelas->abrir("ficha");
    // Checked before entering the arena, since a strip that had never appeared would make the
    // later check for a hidden one pass for no reason.
    ASSERT_TRUE(hud->aviso->visivel());

    // One call closes the open window and hides six pieces. The bar and the messages have to stay,
    // because the fight is played through them.
    hud->modo_arena(true);
    EXPECT_FALSE(hud->janelas->alguma_aberta());
    for (motor::Controle* c :
         {static_cast<motor::Controle*>(hud->quadro), static_cast<motor::Controle*>(hud->painel_mapa),
          static_cast<motor::Controle*>(hud->chat_ui), static_cast<motor::Controle*>(hud->menu),
          static_cast<motor::Controle*>(hud->dica), static_cast<motor::Controle*>(hud->aviso)})
        EXPECT_FALSE(c->visivel()) << c->nome();
    EXPECT_TRUE(hud->barra->visivel());
    EXPECT_TRUE(hud->mensagens->visivel());

    // The key "atacar" matches the type of the first slot, which is the one the 1 key sends to the
    // panel below.
    const Valor acoes = Valor{{"atacar", {{"disponivel", true}}}};
    painel.menu_atualizado.emitir(acoes, false, "");
    EXPECT_EQ(hud->barra->legenda, "Sua vez · ações do turno (1–0)");
    EXPECT_TRUE(hud->barra->em_combate);
    // In combat the slot goes out through atalho_combate to the panel. Outside a fight the same
    // key is refused as "indisponivel".
    apertar(Tecla::NUM_1);
    ASSERT_EQ(painel.atalhos.size(), 1u);
    EXPECT_EQ(painel.atalhos[0].tipo, "atacar");
    // The HUD does not keep the key in the arena, unlike the case of a missing window, where the
    // key is consumed although nothing opens.
    EXPECT_TRUE(apertar(Tecla::C) == false) << "janelas não abrem na arena";
    EXPECT_FALSE(hud->janelas->alguma_aberta());
    apertar(Tecla::ENTER);
    EXPECT_FALSE(hud->chat_ui->digitando());

    // The second argument is the waiting flag: with true the bar keeps its slots but dims to 0.55
    // and changes its caption.
    painel.menu_atualizado.emitir(acoes, true, "");
    EXPECT_EQ(hud->barra->legenda, "Aguardando o servidor…");
    EXPECT_FLOAT_EQ(hud->barra->modular().a, 0.55f);
    // An empty set of actions with no wait pending is read as the end of the fight, and the
    // opacity must return to 1 or the bar would stay dimmed.
    painel.menu_atualizado.emitir(Valor::object(), false, "");
    EXPECT_EQ(hud->barra->legenda, "Fim do confronto");
    EXPECT_FLOAT_EQ(hud->barra->modular().a, 1.0f);

    // Leaving restores four of the six hidden pieces. The strip and the hint depend on content
    // that may have gone stale, so they wait for new data.
    hud->modo_arena(false);
    for (motor::Controle* c :
         {static_cast<motor::Controle*>(hud->quadro), static_cast<motor::Controle*>(hud->painel_mapa),
          static_cast<motor::Controle*>(hud->chat_ui), static_cast<motor::Controle*>(hud->menu)})
        EXPECT_TRUE(c->visivel()) << c->nome();
    EXPECT_FALSE(hud->barra->em_combate);
    EXPECT_EQ(hud->barra->legenda, "Barra de atalhos");
    EXPECT_FALSE(hud->aviso->visivel()) << "a faixa espera o próximo registro";
    EXPECT_FALSE(hud->dica->visivel()) << "a dica espera a próxima mostrar_dica";
    hud->atualizar(
        Valor{{"nome", "Brakka"}, {"pendencias", Valor::array({Valor{{"mensagem", "Novo dia!"}}})}});
    EXPECT_TRUE(hud->aviso->visivel());
}

// The block of the scene is checked before the combat route. The key is kept by the HUD and
// explained with the scene's reason, and nothing reaches the panel.
TEST_F(HudTeste, ArenaComCenaBloqueadaRecusaAsTeclasDaBarra) {
    ligar();
    teste::PainelLutaDuplo painel;
    hud->atalho_combate.conectar([&](const SlotAtalho& s) { painel.acionar_atalho(s); });
    hud->modo_arena(true);
    dona->bloqueada = true;
    dona->motivo = "A fera está saindo da jaula.";
    EXPECT_TRUE(apertar(Tecla::NUM_2));
    EXPECT_TRUE(painel.atalhos.empty());
    ASSERT_FALSE(textos_das_mensagens().empty());
    EXPECT_EQ(textos_das_mensagens().back(), "A fera está saindo da jaula.");
}

TEST_F(HudTeste, RotaPontosDestinoENomes) {
    teste::FonteDupla fonte;
    DadosMapa d;
    d.nome_area = "Radazuzor";
    d.limites = motor::Retangulo(-90, -100, 180, 262);
    // The fields are key, name, position, type and the flag for places still to come. The second
    // place has an empty name on purpose, to exercise the fallback in nome_do_lugar.
    d.lugares = {LugarMapa{"banco", "Banco dd Ididu", Vetor2(10, 0), "banco", false},
                 LugarMapa{"sem_nome", "", Vetor2(0, 0), "cura", false}};
    fonte.dados = d;
    ligar(&fonte);
    EXPECT_EQ(hud->nome_area->texto(), "Radazuzor");

    hud->definir_rota({Vetor2(1, 1)}, "banco");
    // The single point is stored, but a route needs at least two points to lead anywhere, so the
    // destination given with it is discarded.
    EXPECT_EQ(hud->rota.size(), 1u);
    EXPECT_EQ(hud->rota_destino, "") << "um ponto só não tem destino";
    hud->definir_rota({Vetor2(0, 0), Vetor2(5, 0)}, "banco");
    EXPECT_EQ(hud->rota_destino, "banco");
    EXPECT_EQ(hud->minimapa->destino(), "banco");
    // Calling with no points is how a route is erased, and the minimap must follow the HUD's copy.
    hud->definir_rota({});
    EXPECT_TRUE(hud->minimapa->rota().empty());

    // The name falls back to the key in two ways: a known place with an empty name, and "portal",
    // which is not among the places at all.
    EXPECT_EQ(hud->nome_do_lugar("banco"), "Banco dd Ididu");
    EXPECT_EQ(hud->nome_do_lugar("sem_nome"), "sem_nome");
    EXPECT_EQ(hud->nome_do_lugar("portal"), "portal");

    // The HUD does not work out the path. It passes the key to the owner scene, and the double
    // just records the request.
    hud->marcar_caminho("banco");
    EXPECT_EQ(dona->pedidos, (std::vector<std::string>{"banco"}));
    hud->limpar_caminho();
    EXPECT_EQ(dona->limpezas, 1);

    // Sem rotas na cena (o campo de caça): erro próprio e a rota local limpa.
    dona->rotas = false;
    // The route is set by hand so that limpar_caminho has something to erase: with no routes in
    // the scene, nobody else would clear it.
    hud->definir_rota({Vetor2(0, 0), Vetor2(5, 0)}, "banco");
    hud->marcar_caminho("banco");
    EXPECT_EQ(textos_das_mensagens().back(), "Nesta área não há caminho a marcar.");
    hud->limpar_caminho();
    EXPECT_TRUE(hud->rota.empty());
}

TEST_F(HudTeste, MapaDeReservaQuandoAFonteNaoTemDados) {
    // Sem dados_mapa: os pontos da área, com os nove lugares em breve de Vovededuv pelo nome.
    class FontePontos : public FonteMapa {
      public:
        Valor pontos() const override {
            // The two points cover both readings: "floresta" brings a name and becomes a "portal",
            // while "banco" has none, shows its key instead and becomes a "servico".
            return Valor{{"floresta", {{"nome", "Floresta"}, {"posicao", {3.0, 0.0, 4.0}}}},
                         {"banco", {{"posicao", {1.0, 0.0, 2.0}}}}};
        }
        // These are half extents around the origin, so 50 and 60 give limits that start at x = -50
        // and measure 120 in height.
        std::optional<Vetor2> meias_extensoes() const override { return Vetor2(50, 60); }
    } fonte;
    hud->definir_area("Vovededuv", "sob a montanha");
    ligar(&fonte);
    const DadosMapa d = hud->dados_do_mapa();
    EXPECT_EQ(d.nome_area, "Vovededuv");
    EXPECT_EQ(d.forma, "elipse");
    EXPECT_FLOAT_EQ(d.limites.posicao.x, -50);
    EXPECT_FLOAT_EQ(d.limites.tamanho.y, 120);
    // The total is the two points plus the places still to come. The checks below expect them in
    // that order: floresta, banco, then the first of the others.
    ASSERT_EQ(d.lugares.size(), 2u + Minimapa::EM_BREVE_VOVEDEDUV.size());
    EXPECT_EQ(d.lugares[0].tipo, "portal");
    EXPECT_EQ(d.lugares[1].nome, "banco");
    EXPECT_EQ(d.lugares[1].tipo, "servico");
    // A place still to come has no position, so whoever draws or clicks on the map must test pos
    // before using it.
    EXPECT_FALSE(d.lugares[2].pos.has_value());
    EXPECT_TRUE(d.lugares[2].em_breve);
}

TEST_F(HudTeste, TituloDaAreaPeloRegistroAteSerFixado) {
    struct Caso {
        const char* chave;
        const char* nome;
        const char* titulo;
        // A null detail means that the line must show the motto of the city in lower case. An
        // empty string means that the line must end up with no text.
        const char* detalhe;
    };
    // Cidade conhecida: nome e lema em minúsculas; chave de fora: só o nome.
    const Caso casos[] = {{"vovededuv", "Vovededuv", "Vovededuv", nullptr}, {"xyz", "Xyz", "Xyz", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        // Wipes the detail line, so that the motto written by the first case is not left over for
        // the second, which expects it empty.
        hud->linha_area->definir_texto("");
        hud->atualizar(Valor{{"nome", "Z"}, {"cidade", {{"chave", c.chave}, {"nome", c.nome}}}});
        EXPECT_EQ(hud->nome_area->texto(), c.titulo);
        if (c.detalhe)
            EXPECT_EQ(hud->linha_area->texto(), c.detalhe);
        else
            EXPECT_EQ(hud->linha_area->texto(), motor::minusculas(Cidades::lema("vovededuv")));
    }
    // Naming the area by hand takes priority from here on: the record with Radazuzor that follows
    // must not replace the title. An empty detail hides the line instead of leaving a blank one.
    hud->definir_area("Floresta Sombria", "");
    EXPECT_FALSE(hud->linha_area->visivel());
    hud->atualizar(Valor{{"nome", "Z"}, {"cidade", {{"chave", "radazuzor"}, {"nome", "Radazuzor"}}}});
    EXPECT_EQ(hud->nome_area->texto(), "Floresta Sombria");
    hud->definir_area("Floresta Sombria", "3 oportunidades");
    EXPECT_TRUE(hud->linha_area->visivel());
}

TEST_F(HudTeste, MensagensAteTresCadaUmaSomeEm5s8) {
    // The four messages appear at t = 0, 0.5, 1.0 and 1.5, and the loop ends at t = 2.0. The
    // fourth pushes m1 off the screen, but the chat keeps all four.
    for (int i = 1; i <= 4; ++i) {
        hud->mensagem("m" + std::to_string(i));
        passar(0.5);
    }
    EXPECT_EQ(textos_das_mensagens(), (std::vector<std::string>{"m2", "m3", "m4"})) << "o mais novo embaixo";
    EXPECT_EQ(hud->chat->sistema.size(), 4u);

    // m2 apareceu em t = 0,5: aos 5,5 começa a esmaecer e aos 6,3 já saiu.
    motor::ConteinerPainel* m2 = hud->mensagens_na_tela().front();
    // At t = 5.4 m2 is 4.9 s old, just short of the 5 s at which the fade begins, so it is still
    // fully opaque.
    passar(3.4);  // t = 5,4
    EXPECT_FLOAT_EQ(m2->modular().a, 1.0f);
    // Now 5.3 s old, m2 is 0.3 s into a fade of 0.8 s. At an even pace that leaves 1 - 0.3 / 0.8 =
    // 0.625, inside the range checked below.
    passar(0.4);  // t = 5,8
    EXPECT_GT(m2->modular().a, 0.5f);
    EXPECT_LT(m2->modular().a, 0.75f);
    // m2 is past its 5.8 s and gone, so the pointer must not be used after this step. m3, from t =
    // 1.0, lasts until 6.8.
    passar(0.6);  // t = 6,4
    EXPECT_EQ(textos_das_mensagens(), (std::vector<std::string>{"m3", "m4"}));
    // Reaches t = 7.5, after m4 leaves at 1.5 + 5.8 = 7.3.
    passar(1.1);
    EXPECT_TRUE(textos_das_mensagens().empty());
}

TEST_F(HudTeste, AvisoRapidoNaoSeRepeteEm1s5_MensagemSempre) {
    hud->aviso_rapido("a");
    hud->aviso_rapido("a");
    EXPECT_EQ(textos_das_mensagens().size(), 1u);
    // Only the last warning is remembered: "b" takes the place of "a", so the next "a" is shown
    // although less than 1.5 s have passed since the first.
    hud->aviso_rapido("b");
    hud->aviso_rapido("a");
    EXPECT_EQ(textos_das_mensagens(), (std::vector<std::string>{"a", "b", "a"}));
    passar(1.6);
    hud->aviso_rapido("a");
    // The accepted "a" is the fourth one shown. The limit of three drops the oldest, so the size
    // stays at 3 and does not reveal the new message by itself.
    EXPECT_EQ(textos_das_mensagens().size(), 3u);
    EXPECT_EQ(textos_das_mensagens().back(), "a");
    EXPECT_TRUE(hud->chat->sistema.empty()) << "aviso rápido não vai ao chat";

    // Unlike the quick warning, mensagem lets repeats through. A text made of spaces is discarded,
    // which leaves two lines in the chat out of three calls.
    hud->mensagem("x");
    hud->mensagem("x");
    hud->mensagem("   ");
    EXPECT_EQ(hud->chat->sistema.size(), 2u);
}

TEST_F(HudTeste, DicaEscondidaNaArenaSoVoltaComOutraDica) {
    hud->mostrar_dica("Pressione E");
    EXPECT_TRUE(hud->dica->visivel());
    hud->modo_arena(true);
    // A hint given during the arena is neither shown nor kept for later, so leaving the arena
    // brings back neither this one nor the earlier one.
    hud->mostrar_dica("Pressione E · Voltar a Vovededuv");
    EXPECT_FALSE(hud->dica->visivel());
    hud->modo_arena(false);
    EXPECT_FALSE(hud->dica->visivel());
    hud->mostrar_dica("Pressione E");
    EXPECT_TRUE(hud->dica->visivel());
    hud->mostrar_dica("");
    EXPECT_FALSE(hud->dica->visivel());
}

TEST_F(HudTeste, JogadorPresoMostraOBotaoQueOResgata) {
    ligar();
    ligar();  // a mesma ligação duas vezes não conecta duas vezes
    // The button does not exist until the player first gets stuck. Code that reads botao_voltar
    // has to allow for null.
    EXPECT_EQ(hud->botao_voltar, nullptr);
    jogador->preso.emitir(true);
    ASSERT_NE(hud->botao_voltar, nullptr);
    EXPECT_TRUE(hud->botao_voltar->visivel());
    // One message here and one rescue below are what a single connection gives; a doubled one
    // would answer each signal twice.
    EXPECT_EQ(textos_das_mensagens().size(), 1u);
    EXPECT_EQ(textos_das_mensagens().back(),
              "Preso? Aperte V ou use \"Voltar à passarela\" para voltar ao último ponto seguro.");
    // The button has just been created, and its rectangle is needed for the click, so the layout
    // has to run first.
    ui->organizar();
    clicar(hud->botao_voltar->rect_global().centro());
    EXPECT_EQ(jogador->resgates, 1);
    jogador->voltou.emitir(motor::Vetor3(0), motor::Vetor3(1));
    EXPECT_EQ(textos_das_mensagens().back(), "De volta à passarela.");
    jogador->preso.emitir(false);
    // Once free, the player sees the button hidden, not destroyed: the pointer remains valid and
    // the same button can serve the next time.
    EXPECT_FALSE(hud->botao_voltar->visivel());
    hud->modo_arena(true);
    jogador->preso.emitir(true);
    EXPECT_FALSE(hud->botao_voltar->visivel()) << "na arena a mensagem sai, o botão não";
}

TEST_F(HudTeste, FaixaDePendencias) {
    hud->atualizar(
        Valor{{"nome", "Z"}, {"pendencias", Valor::array({Valor{{"mensagem", "Receba o Novo Dia."}}})}});
    EXPECT_TRUE(hud->aviso->visivel());
    EXPECT_EQ(hud->aviso_texto->texto(), "Receba o Novo Dia.");
    // A value that is not an array counts as no pending items. The strip must hide, not keep the
    // previous text.
    hud->atualizar(Valor{{"nome", "Z"}, {"pendencias", "nada"}});
    EXPECT_FALSE(hud->aviso->visivel());
}

TEST_F(HudTeste, SairPeloMenuPedeSaidaSemJanela) {
    int saidas = 0;
    hud->pediu_saida.conectar([&] { ++saidas; });
    ui->organizar();
    // The rectangle of a cell is relative to the menu, so the menu's global position is added to
    // get the point to click.
    const motor::Retangulo celula = hud->menu->retangulo(9);
    clicar(hud->menu->rect_global().posicao + celula.centro());
    // Leaving goes out as a signal for the scene to handle. No window opens, and so the cursor is
    // not announced either.
    EXPECT_EQ(saidas, 1);
    EXPECT_FALSE(hud->janelas->alguma_aberta());
    EXPECT_TRUE(cursores.empty());
}

TEST_F(HudTeste, CliqueNoMinimapaAbreOMapaGrande) {
    ui->organizar();
    clicar(hud->minimapa->rect_global().centro());
    EXPECT_TRUE(hud->janelas->aberta("mapa"));
    EXPECT_EQ(cursores, (std::vector<bool>{true}));
}

TEST_F(HudTeste, JanelaDoMapaComLegendaCaminhoECliques) {
    teste::FonteDupla fonte;
    DadosMapa d;
    d.nome_area = "Radazuzor";
    d.limites = motor::Retangulo(-90, -100, 180, 262);
    d.lugares = {LugarMapa{"banco", "Banco dd Ididu", Vetor2(0, 0), "banco", false},
                 LugarMapa{"arena", "Arena", Vetor2(40, 60), "treino", true}};
    fonte.dados = d;
    ligar(&fonte);
    // The length is summed along the segments: 3 m and then 4 m give the 7 m expected in the text,
    // while a straight line between the ends would give 5.
    hud->definir_rota({Vetor2(0, 40), Vetor2(3, 40), Vetor2(3, 44)}, "banco");
    hud->abrir_janela("mapa");
    quadro();
    quadro();
    auto* janela = dynamic_cast<JanelaMapa*>(hud->janelas->janela("mapa"));
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->rotulo_titulo()->texto(), "Mapa · Radazuzor");
    const std::string legenda = janela->legenda->texto();
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the legend free to change.
    EXPECT_EQ(legenda.rfind("Ícone dourado: aberto no 3D · cinza: em breve no 3D", 0), 0u) << legenda;
    EXPECT_NE(legenda.find("\nClique num lugar para marcar o caminho pelas ruas."), std::string::npos);
    EXPECT_TRUE(janela->linha_rota->visivel());
    EXPECT_EQ(janela->texto_rota->texto(), "Caminho marcado: Banco dd Ididu (7 m).");

    // Um clique no lugar pede o caminho à cena.
    ui->organizar();
    // para_tela converts from world to a point inside the map control, and the control's global
    // position turns that into a screen point.
    const Vetor2 banco = janela->mapa->rect_global().posicao + janela->mapa->para_tela(Vetor2(0, 0));
    clicar(banco);
    EXPECT_EQ(dona->pedidos, (std::vector<std::string>{"banco"}));

    clicar(janela->botao_tirar);
    EXPECT_EQ(dona->limpezas, 1);
    EXPECT_FALSE(janela->linha_rota->visivel());
    EXPECT_TRUE(janela->mapa->rota().empty());

    // Sem caminhos na cena a legenda não convida a clicar.
    dona->rotas = false;
    // The window is closed and reopened so that the legend is written again with the new answer of
    // the scene. The pointer remains usable, because closing does not free the window.
    hud->janelas->fechar_todas();
    hud->abrir_janela("mapa");
    quadro();
    quadro();
    EXPECT_EQ(janela->legenda->texto().find("Clique num lugar"), std::string::npos);
}

TEST_F(HudTeste, RelogioDoReinoSoQuandoConhecido) {
    EXPECT_FALSE(hud->relogio_hora->visivel());
    EXPECT_FALSE(hud->relogio_novo_dia->visivel());
    // 3726 s are 1 h, 2 min and 6 s, hence the prefix "1h 0" below. Comparing just the prefix
    // leaves the test independent of how the remaining minutes are written.
    hud->dados->relogio.atualizar(Valor{{"segundos_novo_dia", 3726}, {"hora", "06:30"}});
    // Sem reino novo, o redesenho vem no passo de 0,5 s.
    passar(0.6);
    ASSERT_TRUE(hud->relogio_hora->visivel());
    // The expected text is built from the clock's own methods, so what is pinned down here is the
    // layout of the line, not the name of the period.
    EXPECT_EQ(hud->relogio_hora->texto(),
              hud->dados->relogio.periodo() + " · " + hud->dados->relogio.hora_jogo() + " (no jogo)");
    EXPECT_EQ(hud->relogio_novo_dia->texto(), "Novo Dia em " + hud->dados->relogio.texto_novo_dia());
    EXPECT_EQ(hud->relogio_novo_dia->texto().rfind("Novo Dia em 1h 0", 0), 0u);
}

TEST_F(HudTeste, ReinoDaAContagemDoCorreio) {
    hud->dados->reino_mudou.emitir(Valor{{"correio", {{"nao_lidas", 4}}}});
    EXPECT_EQ(hud->menu->nao_lidas(), 4);
    // A number in place of the record must reset the count to 0; keeping the 4 from before would
    // show letters that the new data does not confirm.
    hud->dados->reino_mudou.emitir(Valor{{"correio", 7}});
    EXPECT_EQ(hud->menu->nao_lidas(), 0) << "sem registro de correio, sem contagem";
}

TEST_F(HudTeste, RemapearMudaOsNomesDasTeclasDeUmaVez) {
    registrar_janelas(hud);
    ASSERT_TRUE(Atalhos::definir("abrir_ficha", motor::codigo(Tecla::X)).ok);
    ASSERT_TRUE(Atalhos::definir("atalho_1", motor::codigo(Tecla::Q)).ok);
    // The bindings live in Atalhos, outside the HUD. This call makes the menu hint, the slot label
    // and the window's key label read them again.
    hud->teclas_mudaram();
    EXPECT_EQ(hud->menu->dica(0), "Ficha (X)");
    EXPECT_EQ(hud->barra->tecla_do_espaco(0), "Q");
    EXPECT_EQ(hud->janelas->janela("ficha")->rotulo_tecla()->texto().find("X") != std::string::npos, true);
    EXPECT_TRUE(apertar(Tecla::X));
    EXPECT_TRUE(hud->janelas->aberta("ficha"));
}

// Other code can look nodes up by these paths, so renaming a node or changing its parent is a
// change of contract and has to show up here.
TEST_F(HudTeste, CaminhosDosNos) {
    for (const char* caminho :
         {"Raiz/QuadroPersonagem/Coluna/Topo/SuporteRetrato/SeloNivel", "Raiz/PainelMapa/Coluna/NomeArea",
          "Raiz/PainelMapa/Coluna/Minimapa", "Raiz/PainelMapa/Coluna/DetalheArea",
          "Raiz/PainelMapa/Coluna/RelogioHora", "Raiz/PainelMapa/Coluna/RelogioNovoDia",
          "Raiz/PainelMapa/Coluna/Ocupado", "Raiz/Chat/Coluna/Corpo/LinhaEntrada/Entrada",
          "Raiz/BarraAtalhos", "Raiz/MenuIcones", "Raiz/Aviso", "Raiz/Dica", "Raiz/Mensagens", "Raiz/Janelas",
          "Raiz/Desempenho"})
        EXPECT_NE(hud->obter_no(caminho), nullptr) << caminho;
}

TEST_F(HudTeste, AreaLivreEntreAsPecasOuATelaInteira) {
    struct Caso {
        Vetor2 tela;
        bool estreita;
    };
    // At 1280 the windows fit between the side pieces. At 800 that gap is too narrow, and the area
    // takes the full width less 12 on each side: 800 - 24 = 776.
    for (const Caso& c : {Caso{Vetor2(1280, 720), false}, Caso{Vetor2(800, 540), true}}) {
        SCOPED_TRACE(c.tela.x);
        ui->definir_tamanho_tela(c.tela);
        ui->organizar();
        const motor::Retangulo a = hud->area_livre();
        const Hud::PecasFixas p = hud->pecas_fixas();
        EXPECT_FLOAT_EQ(a.posicao.y, 12);
        EXPECT_GE(a.tamanho.y, 200);
        if (c.estreita) {
            EXPECT_FLOAT_EQ(a.posicao.x, 12);
            EXPECT_FLOAT_EQ(a.tamanho.x, c.tela.x - 24);
        } else {
            // The left limit comes from whichever of the two left pieces reaches further right,
            // and the right limit from whichever right piece begins first. Using just one of them
            // could let a window cover the other.
            EXPECT_FLOAT_EQ(a.posicao.x, std::max(p.quadro.fim().x, p.chat.fim().x) + 12);
            EXPECT_FLOAT_EQ(a.fim().x, std::min(p.minimapa.posicao.x, p.menu.posicao.x) - 12);
            EXPECT_FLOAT_EQ(a.fim().y, p.barra.posicao.y - 12);
        }
    }
}

// On the 1280×720 screen a margin of 12 puts the right edges at 1268 and the bottom edges at 708,
// with the bar centred at 640.
TEST_F(HudTeste, RegioesAncoradasNosCantos) {
    ui->organizar();
    const Hud::PecasFixas p = hud->pecas_fixas();
    EXPECT_EQ(p.quadro.posicao, Vetor2(12, 12));
    EXPECT_FLOAT_EQ(p.minimapa.fim().x, 1280 - 12);
    EXPECT_FLOAT_EQ(p.minimapa.posicao.y, 12);
    EXPECT_FLOAT_EQ(p.chat.posicao.x, 12);
    EXPECT_FLOAT_EQ(p.chat.fim().y, 720 - 12);
    EXPECT_FLOAT_EQ(p.menu.fim().x, 1280 - 12);
    EXPECT_FLOAT_EQ(p.menu.fim().y, 720 - 12);
    EXPECT_FLOAT_EQ(p.barra.centro().x, 640);
    EXPECT_FLOAT_EQ(p.barra.fim().y, 720 - 12);
}

TEST_F(HudTeste, DesempenhoPelaTeclaMasNaoEnquantoSeDigita) {
    EXPECT_FALSE(hud->desempenho->visivel());
    EXPECT_TRUE(apertar(Tecla::F3));
    quadro();
    EXPECT_TRUE(hud->desempenho->visivel());
    // All counters start at zero in this fixture; the formatting of real numbers is tested further
    // down with a ContadoresQuadro service.
    EXPECT_EQ(hud->desempenho->texto().rfind("0 fps · 0 chamadas de desenho", 0), 0u);
    passar(0.1);
    EXPECT_TRUE(hud->desempenho->visivel()) << "uma pressão alterna uma vez";

    hud->chat_ui->entrada->definir_editavel(true);
    hud->chat_ui->entrada->pegar_foco();
    apertar(Tecla::F3);
    quadro();
    EXPECT_TRUE(hud->desempenho->visivel()) << "digitando no chat a tecla é do texto";
    // Gives up the focus without an Esc, after which F3 belongs to the HUD again and hides the
    // text.
    hud->soltar_texto();
    apertar(Tecla::F3);
    EXPECT_FALSE(hud->desempenho->visivel());
}

class QualidadeDupla : public motor::No, public LinhaQualidade {
  public:
    QualidadeDupla(std::string t) : motor::No("Qualidade"), _t(std::move(t)) {
        adicionar_ao_grupo(std::string(GRUPO));
    }
    std::string texto() const override { return _t; }

  private:
    std::string _t;
};

TEST(TextoDesempenho, ContadoresQualidadeERetratosVivos) {
    ContadoresQuadro c;
    // The values are chosen to show that numbers are cut, not rounded: 59.7 gives 59, 45678 gives
    // 45k, and 5 MB plus 10 bytes gives 5 MB.
    c.quadros_por_segundo = 59.7;
    c.chamadas = 123;
    c.primitivas = 45678;
    c.objetos = 90;
    c.memoria_texturas = 5 * 1048576 + 10;
    c.memoria_video = 64 * 1048576;
    // The service points to c, which is declared first and therefore outlives it.
    motor::SubstituirServico<ContadoresQuadro> servico(std::string(ContadoresQuadro::NOME_SERVICO), &c);
    // With no tree there is nowhere to look for quality or portraits, and the text stops at the
    // two lines of counters.
    EXPECT_EQ(Hud::texto_desempenho(nullptr),
              "59 fps · 123 chamadas de desenho · 45k triângulos · 90 objetos\ntexturas 5 MB · vídeo 64 MB");

    motor::Arvore arvore;
    arvore.raiz()->criar_filho<QualidadeDupla>("");
    arvore.raiz()->criar_filho<QualidadeDupla>("Gráficos: médio (alvo 60 fps) · luzes 4");
    auto* comum = arvore.raiz()->criar_filho<motor::No>(std::string(EstudioRetrato::NO_ESTUDIOS));
    auto* vivo = comum->criar_filho<teste::EstudioDuplo>("A");
    // In order: draw calls, triangles, side in pixels, frames per second and paused. In the second
    // studio the paused flag replaces the frame rate with "pausado".
    vivo->o_custo = CustoEstudio{7, 12345, 256, 30, false};
    auto* parado = comum->criar_filho<teste::EstudioDuplo>("B");
    parado->o_custo = CustoEstudio{0, 0, 128, 0, true};
    comum->criar_filho<teste::EstudioDuplo>("C")->liberar_depois();
    EXPECT_EQ(EstudioRetrato::todos(&arvore).size(), 2u) << "o que vai ser liberado não conta";
    const std::string t = Hud::texto_desempenho(&arvore);
    EXPECT_NE(t.find("\nGráficos: médio (alvo 60 fps) · luzes 4\n"), std::string::npos);
    EXPECT_NE(t.find("\nretrato vivo 256×256 px · 30 quadros/s · 7 chamadas · 12k triângulos"),
              std::string::npos);
    EXPECT_NE(t.find("\nretrato vivo 128×128 px · pausado · 0 chamadas · 0k triângulos"), std::string::npos);
    // Two lines of counters, one of quality and two of portraits make five lines, hence four
    // breaks. A blank quality line would add a fifth.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 4) << "a qualidade sem texto não entra";
}

}  // namespace
}  // namespace ididu
