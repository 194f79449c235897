// Janela sem tela (SDL_VIDEODRIVER=offscreen: GL sobre EGL, llvmpipe): versão do GL, um quadro
// limpo com uma cor lido de volta para PNG, tamanho, fechamento, nomes de tecla do sistema e
// área de transferência com vídeo.
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/imagem/carregar.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/plataforma/bomba_eventos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/sistema.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace motor {
namespace {

// Each test gets its own 320x200 window. The tests call GL directly after SetUp, so
// Janela::criar() must leave its context current on this thread. If creation fails, the assertion
// in SetUp keeps the test body from running.
class JanelaGL : public ::testing::Test {
  protected:
    void SetUp() override {
        ConfigJanela c;
        c.largura = 320;
        c.altura = 200;
        std::string erro;
        _janela = Janela::criar(c, &erro);
        ASSERT_TRUE(_janela) << erro;
    }
    std::unique_ptr<Janela> _janela;
};

TEST_F(JanelaGL, ContextoSemTelaInformaVersao) {
    EXPECT_TRUE(_janela->sem_tela());
    const auto* texto = glGetString(GL_VERSION);
    // glGetString returns null when no context is current, and building a string from null is
    // undefined, so the test stops here first.
    ASSERT_TRUE(texto);
    const std::string versao = reinterpret_cast<const char*>(texto);
    int maior = 0, menor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &maior);
    glGetIntegerv(GL_MINOR_VERSION, &menor);
    // Major and minor are joined into one number: 3.3 gives 33 and 4.5 gives 45, so 3.3 is the
    // lowest version accepted.
    EXPECT_GE(maior * 10 + menor, 33) << versao;
    GLint perfil = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &perfil);
    EXPECT_TRUE(perfil & GL_CONTEXT_CORE_PROFILE_BIT) << versao;
    EXPECT_TRUE(glGetString(GL_RENDERER));
    EXPECT_EQ(_janela->largura(), 320);
    EXPECT_EQ(_janela->altura(), 200);
    EXPECT_FLOAT_EQ(_janela->escala_dpi(), 1.0f);
}

TEST_F(JanelaGL, QuadroLimpoLidoParaPngTemACor) {
    glViewport(0, 0, _janela->largura(), _janela->altura());
    // On the 0 to 255 scale this is 0.2 * 255 = 51, 0.6 * 255 = 153 and 255, the values checked
    // after the PNG is read back.
    glClearColor(0.2f, 0.6f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int l = _janela->largura(), a = _janela->altura();
    // Four bytes per pixel, 320 * 200 * 4 = 256000 in all. The cast comes first so that the
    // product is computed in size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(l) * a * 4);
    // Rows are packed without padding, as the image is built from a tight buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, l, a, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL keeps an error flag until it is read, so this also catches an error from the clear or the
    // viewport call.
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    auto imagem = Imagem::de_dados(pixels, l, a, FormatoPixel::RGBA8);
    ASSERT_TRUE(imagem);
    const auto caminho = std::filesystem::temp_directory_path() / "ididu_janela_gl.png";
    std::string erro;
    ASSERT_TRUE(imagem->salvar_png(caminho.string(), &erro)) << erro;
    auto lida = carregar_imagem(caminho.string(), &erro);
    // Removed before the assertions, so a failed read does not leave the file behind.
    std::filesystem::remove(caminho);
    ASSERT_TRUE(lida) << erro;
    ASSERT_EQ(lida->largura(), l);
    ASSERT_EQ(lida->altura(), a);
    // Two opposite corners and an inner point, (160, 66). GL delivers rows from the bottom up, but
    // the frame has one colour, so row order does not affect the result.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{l - 1, a - 1}, std::pair{l / 2, a / 3}}) {
        const Pixel p = lida->pixel(x, y);
        // One unit of tolerance allows for rounding when the driver converts the float colour to 8
        // bits.
        EXPECT_NEAR(p.r, 51, 1);
        EXPECT_NEAR(p.g, 153, 1);
        EXPECT_EQ(p.b, 255);
        EXPECT_EQ(p.a, 255);
    }
    // Swapping comes after the read because the contents of the back buffer are undefined once it
    // has been swapped.
    _janela->trocar_buffers();
}

TEST_F(JanelaGL, MudancaDeTamanhoEFechamentoChegamPelaBomba) {
    MapaEntrada mapa;
    BombaEventos bomba(_janela.get(), &mapa);
    std::vector<std::pair<int, int>> tamanhos;
    bomba.tamanho_mudou.conectar([&](int l, int a) { tamanhos.emplace_back(l, a); });
    const uint64_t versao = _janela->versao_tamanho();
    // The size is changed directly through SDL, not through a Janela method, so the new size, the
    // version counter and the signal all have to be up to date after coletar().
    SDL_SetWindowSize(static_cast<SDL_Window*>(_janela->nativa()), 400, 300);
    bomba.coletar();
    EXPECT_EQ(_janela->largura(), 400);
    EXPECT_EQ(_janela->altura(), 300);
    EXPECT_GT(_janela->versao_tamanho(), versao);
    // Guards the back() below. One resize may produce more than one notification, so just the last
    // size is compared.
    ASSERT_FALSE(tamanhos.empty());
    EXPECT_EQ(tamanhos.back(), std::make_pair(400, 300));

    EXPECT_FALSE(_janela->fechamento_pedido());
    SDL_Event fechar{};
    fechar.type = SDL_WINDOWEVENT;
    fechar.window.event = SDL_WINDOWEVENT_CLOSE;
    // The event carries this window's id, as a real close request would. SDL copies it into the
    // queue, so the local variable is not needed after the push.
    fechar.window.windowID = _janela->id();
    SDL_PushEvent(&fechar);
    bomba.coletar();
    EXPECT_TRUE(_janela->fechamento_pedido());
    EXPECT_TRUE(bomba.saida_pedida());
}

TEST_F(JanelaGL, NomesDeTeclaDoSistema) {
    MapaEntrada mapa;
    instalar_nomes_de_tecla(mapa);
    EXPECT_EQ(mapa.nome_tecla(Tecla::C), "C");
    // The digit row and the keypad need different names, "1" and "Keypad 1", so that a player can
    // tell the two bindings apart.
    EXPECT_EQ(mapa.nome_tecla(Tecla::NUM_1), "1");
    EXPECT_EQ(mapa.nome_tecla(Tecla::KP_1), "Keypad 1");
    EXPECT_EQ(mapa.nome_tecla(Tecla::ENTER), "Return");
    EXPECT_EQ(mapa.nome_tecla(Tecla::ESC), "Escape");
    // SDL names the left and right Shift keys separately, so this single name cannot be SDL's own
    // text for either key.
    EXPECT_EQ(mapa.nome_tecla(Tecla::SHIFT), "Shift");
    EXPECT_EQ(mapa.nome_tecla(Tecla::ESPACO), "Space");
}

TEST_F(JanelaGL, AreaDeTransferenciaECursorComVideo) {
    Sistema s;
    // The cursor and clipboard calls below run with a real window attached.
    s.definir_janela(_janela.get());
    s.definir_area_transferencia("ZOK-QW12-09");
    EXPECT_EQ(s.area_transferencia(), "ZOK-QW12-09");
    s.definir_modo_cursor(ModoCursor::CAPTURADO);
    EXPECT_EQ(s.modo_cursor(), ModoCursor::CAPTURADO);
    s.definir_modo_cursor(ModoCursor::VISIVEL);
    // The position is not checked, as there is no screen to confirm it; the call just has to work
    // after the cursor has been released from capture.
    s.mover_cursor(10, 10);
    // Imagem inválida é recusada antes de chegar ao sistema.
    EXPECT_FALSE(s.definir_imagem_cursor(nullptr, 16, 16, 0, 0));
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

TEST(JanelaSemTelaGL, ConfigSemTelaVenceODriverDoAmbiente) {
    // Um driver pedido no ambiente que não teria tela aqui: a captura precisa funcionar mesmo assim.
    const char* antes = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the text behind antes. After that, antes serves
    // just to tell whether the variable existed.
    const std::string guardado = antes ? antes : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ConfigJanela c;
    c.largura = 64;
    c.altura = 48;
    // This setting must win over the x11 driver placed in the environment above, giving a
    // windowless context that still answers GL calls.
    c.sem_tela = true;
    std::string erro;
    auto janela = Janela::criar(c, &erro);
    // The environment is restored before the assertion, so a failed creation does not leave x11
    // set for the tests that follow.
    if (antes)
        setenv("SDL_VIDEODRIVER", guardado.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(janela) << erro;
    EXPECT_TRUE(janela->sem_tela());
    EXPECT_EQ(janela->largura(), 64);
    EXPECT_TRUE(glGetString(GL_VERSION));
}

}  // namespace
}  // namespace motor
