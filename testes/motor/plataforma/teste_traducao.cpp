// Tradução SDL -> motor/entrada e a bomba de eventos, com eventos do SDL montados no teste (sem
// tela: só o subsistema de eventos).
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/plataforma/bomba_eventos.hpp"
#include "motor/plataforma/traducao_sdl.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

namespace motor {
namespace {

// Feeds hand-built SDL events to TradutorSdl and BombaEventos and checks the engine events that
// come out. The translator tests call traduzir directly, without a queue, and unico unwraps
// results that should hold exactly one event. The pump test pushes into SDL's process-wide queue
// instead and lets coletar drain it, which also updates the action map. A translator keeps scale,
// size and finger indices between calls, so order matters within a test, and each test starts with
// a new one.
SDL_Event evento_tecla(SDL_Scancode sc, bool desce, Uint16 mod = KMOD_NONE, bool repete = false) {
    SDL_Event e{};
    e.type = desce ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = desce ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repete ? 1 : 0;
    e.key.keysym.scancode = sc;
    // This macro only sets SDL's scancode bit and consults no layout. For F3 or the keypad that is
    // the real keycode; for a letter the caller must replace sym, as done with SDLK_s below.
    e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(sc);
    e.key.keysym.mod = mod;
    return e;
}

// Cópia do único evento traduzido (o vetor devolvido é temporário).
template <class T>
T unico(const std::vector<std::unique_ptr<EventoEntrada>>& v) {
    // ASSERT macros need a void function, so a mismatch is only recorded here and execution goes
    // on. That is why v[0] is guarded by the empty check and a T{} is returned on failure; T must
    // be default constructible.
    EXPECT_EQ(v.size(), 1u);
    const auto* p = v.empty() ? nullptr : dynamic_cast<const T*>(v[0].get());
    EXPECT_NE(p, nullptr);
    return p ? *p : T{};
}

TEST(TraducaoSdl, TecladoNumericoEFileiraDeCimaFicamDistintos) {
    TradutorSdl t;
    // unico returns by value, so the reference extends the life of that copy. A reference to an
    // element of the vector would dangle after this statement.
    const auto& kp = unico<EventoTecla>(t.traduzir(evento_tecla(SDL_SCANCODE_KP_1, true)));
    EXPECT_EQ(kp.fisica, Tecla::KP_1);
    const auto& um = unico<EventoTecla>(t.traduzir(evento_tecla(SDL_SCANCODE_1, true)));
    EXPECT_EQ(um.fisica, Tecla::NUM_1);
    EXPECT_NE(kp.fisica, um.fisica);
}

TEST(TraducaoSdl, TeclasModificadoresEcoELadoDireito) {
    TradutorSdl t;
    const auto& shift_dir =
        unico<EventoTecla>(t.traduzir(evento_tecla(SDL_SCANCODE_RSHIFT, true, KMOD_RSHIFT)));
    EXPECT_EQ(shift_dir.fisica, Tecla::SHIFT);
    EXPECT_TRUE(shift_dir.direita);
    // The mask carries no side: KMOD_RSHIFT becomes plain MOD_SHIFT, and the side is reported only
    // in direita. Left Ctrl with right Alt likewise gives MOD_CTRL | MOD_ALT below.
    EXPECT_EQ(shift_dir.modificadores, MOD_SHIFT);
    SDL_Event s = evento_tecla(SDL_SCANCODE_S, true, KMOD_LCTRL | KMOD_RALT, true);
    s.key.keysym.sym = SDLK_s;
    const auto& ctrl_s = unico<EventoTecla>(t.traduzir(s));
    EXPECT_EQ(ctrl_s.fisica, Tecla::S);
    EXPECT_EQ(ctrl_s.logica, Tecla::S);
    EXPECT_EQ(ctrl_s.unicode, static_cast<uint32_t>('s'));
    EXPECT_EQ(ctrl_s.modificadores, MOD_CTRL | MOD_ALT);
    EXPECT_TRUE(ctrl_s.eco);
    EXPECT_TRUE(ctrl_s.pressionado);
    const auto& solta = unico<EventoTecla>(t.traduzir(evento_tecla(SDL_SCANCODE_F3, false)));
    EXPECT_EQ(solta.fisica, Tecla::F3);
    EXPECT_FALSE(solta.pressionado);
    // F3 produces no character, so unicode stays 0.
    EXPECT_EQ(solta.unicode, 0u);
    // Teclas de mídia (scancodes acima da nossa faixa) não viram evento.
    EXPECT_TRUE(t.traduzir(evento_tecla(SDL_SCANCODE_AUDIONEXT, true)).empty());
}

// A tecla lógica vem do código de tecla (o que o leiaute põe na posição), não da posição: num
// AZERTY a posição do Q produz "a". O mapa inverso do SDL (SDL_GetScancodeFromKey) devolveria a
// própria posição no leiaute atual, e a lógica seria sempre igual à física.
TEST(TraducaoSdl, TeclaLogicaSaiDoCodigoDeTeclaDoLeiaute) {
    TradutorSdl t;
    struct Caso {
        SDL_Scancode posicao;
        SDL_Keycode codigo;
        Tecla fisica, logica;
    };
    // Each row pairs a position with the keycode the layout puts there. Position Q with SDLK_a
    // must give fisica Q and logica A. When the keycode has no Tecla of its own, as with "&" on
    // the 1 key or 0xE7 on the apostrophe key, logica falls back to the physical key.
    const Caso casos[] = {
        {SDL_SCANCODE_Q, SDLK_a, Tecla::Q, Tecla::A},                      // AZERTY
        {SDL_SCANCODE_Z, SDLK_y, Tecla::Z, Tecla::Y},                      // QWERTZ
        {SDL_SCANCODE_SEMICOLON, SDLK_m, Tecla::PONTO_VIRGULA, Tecla::M},  // AZERTY
        {SDL_SCANCODE_1, SDLK_AMPERSAND, Tecla::NUM_1, Tecla::NUM_1},      // "&" não tem tecla própria
        {SDL_SCANCODE_KP_1, SDLK_KP_1, Tecla::KP_1, Tecla::KP_1},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, Tecla::ENTER, Tecla::ENTER},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, Tecla::DELETE, Tecla::DELETE},
        {SDL_SCANCODE_F5, SDLK_F5, Tecla::F5, Tecla::F5},
        {SDL_SCANCODE_RCTRL, SDLK_RCTRL, Tecla::CTRL, Tecla::CTRL},
        {SDL_SCANCODE_APOSTROPHE, 0xE7 /* ç */, Tecla::APOSTROFO, Tecla::APOSTROFO},
    };
    for (const Caso& c : casos) {
        // Names the row in failure messages, since all rows share the same two expectations.
        SCOPED_TRACE(SDL_GetScancodeName(c.posicao));
        SDL_Event e = evento_tecla(c.posicao, true);
        e.key.keysym.sym = c.codigo;
        const auto& tecla = unico<EventoTecla>(t.traduzir(e));
        EXPECT_EQ(tecla.fisica, c.fisica);
        EXPECT_EQ(tecla.logica, c.logica);
    }
}

TEST(TraducaoSdl, MouseComEscalaEmuladoDeToqueERoda) {
    TradutorSdl t;
    // The scale multiplies positions and relative motion alike: (10, 20) becomes (20, 40), and a
    // step of (-1, 3) becomes (-2, 6).
    t.definir_escala(2.0f);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.clicks = 2;
    b.button.x = 10;
    b.button.y = 20;
    // SDL puts this id on mouse events it makes up from touches. The motion event further down
    // leaves which at 0 and must come out as not emulated.
    b.button.which = SDL_TOUCH_MOUSEID;
    const auto& botao = unico<EventoBotaoMouse>(t.traduzir(b));
    EXPECT_EQ(botao.botao, BotaoMouse::DIREITO);
    EXPECT_TRUE(botao.pressionado);
    EXPECT_TRUE(botao.duplo_clique);
    EXPECT_TRUE(botao.emulado_de_toque);
    EXPECT_EQ(botao.posicao, Vetor2(20, 40));
    // The mask already includes the button whose press is being reported.
    EXPECT_TRUE(botao.botoes & bit_botao(BotaoMouse::DIREITO));

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 5;
    m.motion.y = 6;
    m.motion.xrel = -1;
    m.motion.yrel = 3;
    m.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK;
    const auto& mov = unico<EventoMovimentoMouse>(t.traduzir(m));
    EXPECT_EQ(mov.posicao, Vetor2(10, 12));
    EXPECT_EQ(mov.relativo, Vetor2(-2, 6));
    // SDL's state bits come out as the engine's own mask, so the expected value is built with
    // bit_botao and not with SDL constants.
    EXPECT_EQ(mov.botoes, bit_botao(BotaoMouse::ESQUERDO) | bit_botao(BotaoMouse::MEIO));
    EXPECT_FALSE(mov.emulado_de_toque);

    SDL_Event r{};
    r.type = SDL_MOUSEWHEEL;
    r.wheel.y = -1;
    // The fractional value decides the factor: -1.5 gives RODA_BAIXO with a positive fator of 1.5,
    // where the whole-step y would give 1.
    r.wheel.preciseY = -1.5f;
    r.wheel.mouseX = 3;
    r.wheel.mouseY = 4;
    const auto roda = t.traduzir(r);
    // A wheel is not held down, so one turn yields a press followed by its release. ASSERT stops
    // here on a wrong size, because the next lines index both elements.
    ASSERT_EQ(roda.size(), 2u);
    const auto& desce = dynamic_cast<const EventoBotaoMouse&>(*roda[0]);
    const auto& sobe = dynamic_cast<const EventoBotaoMouse&>(*roda[1]);
    EXPECT_EQ(desce.botao, BotaoMouse::RODA_BAIXO);
    EXPECT_TRUE(desce.pressionado);
    EXPECT_FALSE(sobe.pressionado);
    EXPECT_FLOAT_EQ(desce.fator, 1.5f);
    EXPECT_EQ(desce.posicao, Vetor2(6, 8));
}

TEST(TraducaoSdl, ToquesGanhamIndicesDeDedoEPixels) {
    TradutorSdl t;
    // SDL gives finger coordinates as fractions of the window, so the size is needed to reach
    // pixels: 0.5 * 1280 = 640 and 0.5 * 720 = 360.
    t.definir_tamanho(1280, 720);
    auto dedo = [](Uint32 tipo, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
        SDL_Event e{};
        e.type = tipo;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.dx = dx;
        e.tfinger.dy = dy;
        return e;
    };
    // SDL's finger ids can be any number; the engine sees small indices in order of arrival, so 77
    // becomes 0 and 12 becomes 1.
    const auto& a = unico<EventoToque>(t.traduzir(dedo(SDL_FINGERDOWN, 77, 0.5f, 0.5f)));
    EXPECT_EQ(a.dedo, 0);
    EXPECT_TRUE(a.pressionado);
    EXPECT_EQ(a.posicao, Vetor2(640, 360));
    const auto& b = unico<EventoToque>(t.traduzir(dedo(SDL_FINGERDOWN, 12, 0.25f, 1.0f)));
    EXPECT_EQ(b.dedo, 1);
    const auto& arrasto =
        unico<EventoArrasto>(t.traduzir(dedo(SDL_FINGERMOTION, 12, 0.25f, 0.9f, 0.0f, -0.1f)));
    EXPECT_EQ(arrasto.dedo, 1);
    EXPECT_EQ(arrasto.posicao, Vetor2(320, 648));
    // -0.1 * 720 is -72, but -0.1f has no exact binary form, hence the tolerance.
    EXPECT_NEAR(arrasto.relativo.y, -72.0f, 1e-3f);
    // O primeiro dedo sai; um novo dedo ocupa o índice livre, o de baixo.
    const auto& sobe = unico<EventoToque>(t.traduzir(dedo(SDL_FINGERUP, 77, 0.5f, 0.5f)));
    EXPECT_EQ(sobe.dedo, 0);
    EXPECT_FALSE(sobe.pressionado);
    // Finger 12 still holds index 1, so 99 gets the 0 that 77 left.
    EXPECT_EQ(unico<EventoToque>(t.traduzir(dedo(SDL_FINGERDOWN, 99, 0.1f, 0.1f))).dedo, 0);
    // Movimento ou soltura de um dedo desconhecido não vira evento.
    EXPECT_TRUE(t.traduzir(dedo(SDL_FINGERMOTION, 5, 0, 0)).empty());
    EXPECT_TRUE(t.traduzir(dedo(SDL_FINGERUP, 5, 0, 0)).empty());
}

TEST(BombaEventos, FilaDoSdlAtualizaOMapaEPedeSaida) {
    MapaEntrada mapa;
    mapa.adicionar_acao("pular");
    mapa.adicionar_gatilho("pular", GatilhoTecla{Tecla::ESPACO});
    // The pump works on the map through this pointer, so mapa is declared first and destroyed
    // last.
    BombaEventos bomba(nullptr, &mapa);
    SDL_Event e = evento_tecla(SDL_SCANCODE_SPACE, true);
    // SDL copies the event into its queue, so a local variable is enough. The result is 1 when
    // queued, 0 when filtered out and negative on error.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event texto{};
    texto.type = SDL_TEXTINPUT;
    SDL_strlcpy(texto.text.text, "ç", sizeof texto.text.text);
    SDL_PushEvent(&texto);
    // Events keep the queue order: key first, then text. The same pass applies the key to mapa,
    // which is why "pular" reads as pressed without the test handing it over.
    auto eventos = bomba.coletar();
    ASSERT_EQ(eventos.size(), 2u);
    EXPECT_NE(dynamic_cast<EventoTecla*>(eventos[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<EventoTexto&>(*eventos[1]).texto, "ç");
    EXPECT_TRUE(mapa.esta_pressionada("pular"));
    EXPECT_FALSE(bomba.saida_pedida());

    // Perder o foco solta tudo: a soltura da tecla aconteceria fora da janela.
    bool foco = true;
    // foco starts as true, so finding false later proves that the signal was emitted.
    bomba.foco_mudou.conectar([&](bool f) { foco = f; });
    SDL_Event perdeu{};
    perdeu.type = SDL_WINDOWEVENT;
    perdeu.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&perdeu);
    SDL_Event sair{};
    sair.type = SDL_QUIT;
    SDL_PushEvent(&sair);
    // Focus loss and quit are consumed by the pump and yield no engine event; they show only
    // through the signal, the released action and saida_pedida.
    EXPECT_TRUE(bomba.coletar().empty());
    EXPECT_FALSE(foco);
    EXPECT_FALSE(mapa.esta_pressionada("pular"));
    EXPECT_TRUE(bomba.saida_pedida());
}

TEST(NomesDeTecla, SemVideoValeATabelaEmbutida) {
    MapaEntrada mapa;
    instalar_nomes_de_tecla(mapa);
    EXPECT_EQ(mapa.nome_tecla(Tecla::KP_1), "Keypad 1");
    // One name serves both Shift keys, since Tecla does not tell the sides apart.
    EXPECT_EQ(mapa.nome_tecla(Tecla::SHIFT), "Shift");
}

}  // namespace
}  // namespace motor
