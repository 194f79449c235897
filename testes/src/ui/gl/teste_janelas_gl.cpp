// As janelas do HUD e a camada de toque desenhadas pelo backend GL sem tela sobre a vitrine do HUD,
// cada janela com um registro de exemplo. Grava uma captura por janela (IDIDU_JANELAS_PNG=pasta grava
// nela; sem a variável, na pasta temporária) e confere que a janela cobre o meio da tela com a moldura.
#include "src/ui/vitrine_hud.hpp"
#include "testes/src/ui/gl/folha_gl.hpp"

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/interface.hpp"
#include "src/autoload/config.hpp"
#include "src/servicos/dados_interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/controles_toque.hpp"
#include "src/ui/interface/gerenciador_janelas.hpp"
#include "src/ui/interface/janelas/janela_correio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

// Each test hands a window id to capturar_janela, which does all the work from an empty tree to
// the pixel check, so tests share no state. The helper puts a key map and a Config in place as
// services, mounts the HUD showcase, fills the HUD's shared data from the JSON constants here and
// then opens the window. Frames are stepped between these stages because layout and input depend
// on what earlier frames settled. The touch test takes the same path with an empty id, adding the
// touch layer and a simulated finger instead of a window.
const char* FICHA = R"({"identidade":{"nome":"Joana das Brumas","nivel":7,"dragon_kills":1,
  "raca":{"nome":"Troll","descricao":"Forte e paciente, sente o pântano nos ossos."},"especialidade":{"nome":"Guardiã"},
  "era":{"nome":"Brasas"},"id_publico":"ZOK-AB12-34","montaria":"Sapo-boi"},
  "vida":{"atual":12.5,"maxima":40,"composicao":"30 base + 10 armadura"},"energia":{"atual":3,"maxima":9},
  "experiencia":{"progresso":1500,"necessario":2000,"percentual":75,"total":123456},
  "ataque":{"total":14,"origem":[{"rotulo":"Base","valor":10},{"rotulo":"Espada","texto":"+4"}]},
  "defesa":{"total":9,"origem":[{"rotulo":"Base","valor":6},{"rotulo":"Escudo","valor":3}]},
  "recursos":{"ouro":12345,"ouro_no_banco":500,"gemas":3},
  "habilidades":[{"nome":"Golpe de lama","custo":2,"resumo":"Atordoa por uma rodada."}],
  "efeitos":[]})";

// Figures agree with each other: 2 + 1 potions make the bag total of 3, and 10 - 3 leaves 7 free.
// One potion can be used and the other carries a refusal reason, so both button states appear. The
// 3725 seconds are 1 h 2 min 5 s, which exercises hours, minutes and seconds at once.
const char* INVENTARIO = R"({"bolsa":{"total":3,"capacidade":10,"espaco":7},
  "pocoes":[{"pocao":"vida","nome":"Poção de Vida","na_bolsa":2,"efeito":"Cura 20 de vida.","usar":{"disponivel":true}},
    {"pocao":"energia","nome":"Poção de Energia","na_bolsa":1,"efeito":"Devolve 3 de energia.",
     "usar":{"disponivel":false,"motivo":"Sua energia já está cheia."}}],
  "cotas":{"compras":{"usadas":1,"limite":5,"restantes":4},"usos":{"usadas":2,"limite":6,"restantes":4,
     "libera_em_segundos":3725}},
  "equipamentos":[{"slot":"arma","rotulo":"Arma","nome":"Espada curta","grau":2,"bonus":4,"atributo":"Ataque",
     "integridade":{"estado":"gasta","percentual":35,"aviso":"Conserte logo no ferreiro."}}],
  "recursos":{"ouro":12345,"ouro_no_banco":500,"gemas":3,"turnos":15}})";

// One era per state: finished, current and locked. Each spans ten values, so 4 reached out of 10
// gives the current one its progress of 40, and the next era starts at 20, right after the current
// one ends at 19.
const char* REINO = R"({"banco":{"tesouro":1234567,"saldo":2500,"estado":"O cofre está aberto hoje."},
  "eras":{"resumo":"Você está na segunda era da trilha.","lista":[
     {"nome":"Aurora","estado":"concluida","primeiro_dk":0,"ultimo_dk":9,"alcancados":10,"progresso":100},
     {"nome":"Brasas","estado":"atual","primeiro_dk":10,"ultimo_dk":19,"alcancados":4,"progresso":40},
     {"nome":"Cinzas","estado":"bloqueada","primeiro_dk":20,"ultimo_dk":29,"alcancados":0,"progresso":0}],
   "proxima":{"nome":"Cinzas","dk":20}}})";

// Some entries leave out "perfil" or "vivo", so the window is drawn with optional fields both
// present and absent.
const char* GUERREIROS = R"({"online":[{"nome":"Ana","nivel":7,"perfil":"/p/ana"}],"online_total":1,
  "hoje":[{"nome":"Bia","nivel":3,"vivo":false},{"nome":"Caio","nivel":12,"perfil":"/p/caio"}],
  "procurados":[{"nome":"Duda","nivel":20,"texto":"recompensa de 500 de ouro"}],
  "procurados_regras":["Só vale fora da cidade."],"nota":"A lista muda a cada minuto."})";

// An empty id means no window is opened. The ASSERT macros return only from this helper, so a test
// that did more after the call would keep running after a failure here.
void capturar_janela(const std::string& id, bool com_toque = false) {
    std::string erro;
    motor::MapaEntrada mapa;
    // Without IDIDU_RAIZ the key map is looked up from the working directory, so the run must then
    // start at the project root.
    const char* raiz = std::getenv("IDIDU_RAIZ");
    ASSERT_TRUE(mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro));
    // Declared before folha on purpose of lifetime: locals are destroyed in reverse order, so the
    // tree goes first while the map and Config it may use still exist.
    motor::SubstituirServico<motor::MapaEntrada> servico(motor::MapaEntrada::NOME_SERVICO, &mapa);
    Config config;
    motor::SubstituirServico<Config> servico_config("Config", &config);
    teste::FolhaGL folha;
    ASSERT_TRUE(folha.abrir(1280, 720, &erro)) << erro;
    folha.arvore.mudar_cena_para(montar_vitrine_hud());
    // Alguns quadros antes de abrir: a área livre sai das peças do HUD já organizadas.
    for (int i = 0; i < 3; ++i) folha.arvore.passo(1.0 / 60);
    // The cast yields null for a node of another type, so the next assertion also catches a
    // renamed or replaced HUD.
    auto* hud = dynamic_cast<Hud*>(folha.arvore.raiz()->encontrar("Hud"));
    ASSERT_NE(hud, nullptr);
    // The records are in place before abrir, so the window finds them when it opens.
    hud->dados->ficha = motor::Valor::parse(FICHA);
    hud->dados->inventario = motor::Valor::parse(INVENTARIO);
    hud->dados->reino = motor::Valor::parse(REINO);
    if (!id.empty()) {
        hud->janelas->abrir(id);
        Janela* j = hud->janelas->janela(id);
        ASSERT_NE(j, nullptr) << id;
        // This list is not part of the HUD data set above; it is handed straight to the window.
        if (id == "guerreiros") j->desenhar(motor::Valor::parse(GUERREIROS));
        if (id == "correio") {
            // Unchecked cast: it holds only while the id "correio" is registered to a
            // JanelaCorreio.
            auto* c = static_cast<JanelaCorreio*>(j);
            c->mostrar_escrever(
                motor::Valor{{"para", 42},
                             {"nome", "Caio"},
                             {"assunto", "RE: A caçada"},
                             {"texto", "Vamos amanhã cedo?\n\n> Caio escreveu: partimos ao nascer do sol."}});
        }
    }
    if (com_toque) {
        auto* toque = folha.arvore.cena_atual()->criar_filho<ControlesToque>();
        // Como a cena: ligada a ela, a camada minimiza o chat, que cobriria a zona do joystick.
        toque->configurar(nullptr, hud->cena);
        for (int i = 0; i < 2; ++i) folha.arvore.passo(1.0 / 60);
        motor::EventoToque e;
        e.dedo = 0;
        // The press and the drag share finger 0, and the drag ends at the press plus its relative
        // move: 230 + 50 = 280 and 600 - 30 = 570. The pixel check at the end reads that same
        // point, so these numbers change together.
        e.posicao = motor::Vetor2(230, 600);
        e.pressionado = true;
        folha.arvore.despachar_evento(e);
        motor::EventoArrasto a;
        a.dedo = 0;
        a.posicao = motor::Vetor2(280, 570);
        a.relativo = motor::Vetor2(50, -30);
        folha.arvore.despachar_evento(a);
    }
    for (int i = 0; i < 3; ++i) folha.arvore.passo(1.0 / 60);
    motor::Interface* ui = folha.ui;
    const char* pasta = std::getenv("IDIDU_JANELAS_PNG");
    // "ficha" becomes janela_ficha.png and the empty id becomes toque.png.
    const std::string nome = (id.empty() ? std::string("toque") : "janela_" + id) + ".png";
    // TempDir already ends in a separator, while the folder from the variable needs one added.
    const std::string caminho = (pasta ? std::string(pasta) + "/" : ::testing::TempDir()) + nome;
    motor::OpcoesCaptura op;
    op.largura = 1280;
    op.altura = 720;
    op.interface = [ui] { return ui->listas_para_desenho(); };
    // Writes the full frame; when a folder was given, the crop below replaces it under the same
    // name.
    ASSERT_TRUE(motor::capturar(folha.arvore, *folha.rend, caminho, op, &erro)) << erro;
    std::printf("%s -> %s (%u chamadas 2D)\n", id.c_str(), caminho.c_str(),
                folha.rend->estatisticas().lotes_2d);
    const auto img = folha.rend->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    if (pasta) {
        // Para docs/: só a janela (a camada de toque em meia escala), para o arquivo ficar pequeno.
        motor::Retangulo r(motor::Vetor2(0), motor::Vetor2(1280, 720));
        // Taking every second pixel turns 1280 × 720 into 640 × 360.
        int passo = 2;
        if (!id.empty()) {
            r = hud->janelas->janela(id)->rect_global().crescido(6);
            passo = 1;
        }
        const int x0 = std::max(0, int(r.posicao.x)), y0 = std::max(0, int(r.posicao.y));
        // Limiting the size to what remains right of and below the origin keeps each sample on the
        // screen: at step 2 the last column read is 639 * 2 = 1278.
        const int l = std::min(1280 - x0, int(r.tamanho.x)) / passo,
                  a = std::min(720 - y0, int(r.tamanho.y)) / passo;
        motor::Imagem corte(l, a);
        for (int y = 0; y < a; ++y) {
            for (int x = 0; x < l; ++x) corte.definir_pixel(x, y, img->pixel(x0 + x * passo, y0 + y * passo));
        }
        ASSERT_TRUE(corte.salvar_png(caminho, &erro)) << erro;
    }
    if (!id.empty()) {
        // O meio da tela é o fundo escuro da janela, não o chão verde da vitrine.
        const motor::Pixel meio = img->pixel(640, 300);
        // Read from the full frame, not from the crop, so the coordinates hold whether or not a
        // folder was given.
        EXPECT_LT(int(meio.g), 90) << id;
    } else {
        // O pino do joystick, dourado claro, sobre o chão.
        const motor::Pixel pino = img->pixel(280, 570);
        // Gold has more red than blue; the point is where the drag left the finger.
        EXPECT_GT(int(pino.r), int(pino.b)) << "pino";
    }
}

TEST(JanelasGL, Ficha) {
    capturar_janela("ficha");
}
TEST(JanelasGL, Inventario) {
    capturar_janela("inventario");
}
TEST(JanelasGL, Correio) {
    capturar_janela("correio");
}
TEST(JanelasGL, Guerreiros) {
    capturar_janela("guerreiros");
}
TEST(JanelasGL, Banco) {
    capturar_janela("banco");
}
TEST(JanelasGL, Eras) {
    capturar_janela("eras");
}
TEST(JanelasGL, Informacoes) {
    capturar_janela("informacoes");
}
TEST(JanelasGL, Opcoes) {
    capturar_janela("opcoes");
}
TEST(JanelasGL, Toque) {
    capturar_janela("", true);
}

}  // namespace
}  // namespace ididu
