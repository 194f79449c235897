// Controles de toque com toques sintéticos sobre o HUD numa cena dublê: joystick flutuante e corrida,
// trava do Correr, câmera e pinça, toques curtos no mundo, botões, e a interface que recebe tudo
// quando a cena está bloqueada.
#include "testes/src/ui/duplas_hud.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/botao.hpp"
#include "src/ui/interface/barra_atalhos.hpp"
#include "src/ui/interface/controles_toque.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ididu {
namespace {

using motor::Vetor2;

// Stands in for the player and records what the touch layer asks of it. giros and fatores grow
// together, so equal indexes belong to the same turn; entrada keeps just the latest value.
class JogadorToqueDuplo : public JogadorToque {
  public:
    Vetor2 entrada{0};
    std::vector<Vetor2> giros;
    std::vector<float> fatores;
    float distancia = 6.0f;
    void definir_entrada_toque(const Vetor2& v) override { entrada = v; }
    void girar_por(const Vetor2& d, float fator) override {
        giros.push_back(d);
        fatores.push_back(fator);
    }
    // Limits the distance to 2 to 12 m. The pinch test moves from 6 to 3, inside the range, so the
    // limit does not distort its result.
    void definir_distancia(float m) override { distancia = std::clamp(m, 2.0f, 12.0f); }
    float distancia_alvo() const override { return distancia; }
};

// Ouve os eventos de "interagir" como a cena: no estágio depois da interface.
class OuvinteInteragir : public motor::No {
  public:
    OuvinteInteragir() : motor::No("OuvinteInteragir") {}
    // Holds one entry per event, true for a press and false for a release, so order and pairing
    // can both be checked. The listener does not mark the event as used.
    std::vector<bool> pressoes;

  protected:
    void _entrada_nao_tratada(motor::EventoEntrada& e) override {
        if (auto* a = dynamic_cast<motor::EventoAcao*>(&e); a && a->acao == "interagir")
            pressoes.push_back(a->pressionado);
    }
};

// Puts the touch layer and the listener under the same scene double, and sends raw touches through
// the tree so they take the same route as real ones.
class ToqueTeste : public teste::HudTeste {
  protected:
    void SetUp() override {
        // The base fixture has to run first: dona, which becomes the parent of both nodes below,
        // comes from there.
        teste::HudTeste::SetUp();
        ligar();
        ouvinte = dona->criar_filho<OuvinteInteragir>();
        toque = dona->criar_filho<ControlesToque>();
        toque->configurar(&corpo, dona);
        // Tap length is measured with this clock, so a test decides how long a finger stayed down
        // by changing agora between descer and subir.
        toque->relogio = [this] { return agora; };
        toque->tocou_no_mundo.conectar([this](Vetor2 p) { taps.push_back(p); });
        quadro();
    }
    // Returns whether something used the touch. The tests rely on it: true means the layer kept
    // the finger, false that the event was left for others.
    bool descer(int dedo, Vetor2 p) {
        motor::EventoToque e;
        e.dedo = dedo;
        e.posicao = p;
        e.pressionado = true;
        return arvore.despachar_evento(e);
    }
    // Leaves pressionado at its default, which makes the event a release.
    bool subir(int dedo, Vetor2 p) {
        motor::EventoToque e;
        e.dedo = dedo;
        e.posicao = p;
        return arvore.despachar_evento(e);
    }
    bool arrastar(int dedo, Vetor2 de, Vetor2 para) {
        motor::EventoArrasto e;
        e.dedo = dedo;
        e.posicao = para;
        // The event carries the step and not just the new point, so de must be the finger's
        // previous position. In a series of drags the caller has to keep it up to date.
        e.relativo = para - de;
        return arvore.despachar_evento(e);
    }
    // Running is seen from outside as the held action "correr", the same one a key would press,
    // and not through the state of the layer.
    bool correndo() const { return mapa.esta_pressionada("correr"); }

    JogadorToqueDuplo corpo;
    ControlesToque* toque = nullptr;
    OuvinteInteragir* ouvinte = nullptr;
    double agora = 10.0;
    std::vector<Vetor2> taps;
};

TEST_F(ToqueTeste, PosicoesDosBotoesNaTelaPadrao) {
    const auto p = toque->posicoes();
    // Jump and run share the column at x = 1184, 110 px apart. The other tests ask posicoes() for
    // the centres, so only this one depends on the absolute numbers.
    EXPECT_EQ(p.at("pular"), Vetor2(1184, 524));
    EXPECT_EQ(p.at("falar"), Vetor2(1074, 550));
    EXPECT_EQ(p.at("correr"), Vetor2(1184, 414));
    EXPECT_EQ(toque->indice(), 11);
}

TEST_F(ToqueTeste, JoystickFlutuanteEOLimiteDaCorrida) {
    // The joystick floats: its centre is where the finger lands inside the zone, so all offsets
    // below are measured from this point.
    const Vetor2 inicio(200, 600);
    EXPECT_TRUE(descer(0, inicio));
    EXPECT_TRUE(toque->estado().joystick_ativo);
    // Um segundo dedo na zona vira dedo de câmera.
    EXPECT_TRUE(descer(1, Vetor2(100, 650)));
    EXPECT_EQ(toque->estado().camera, 1);
    subir(1, Vetor2(100, 650));
    taps.clear();

    const struct {
        float dx;
        float comprimento;
        bool corre;
    } casos[] = {{43, 0.5f, false}, {80, 80 / 86.0f, true}, {200, 1.0f, true}, {60, 60 / 86.0f, false}};
    // The stick has a radius of 86 px, so 43 px give 43 / 86 = 0.5. At 200 px the length is cut to
    // 1. Running starts somewhere between 60 / 86 = 0.70 and 80 / 86 = 0.93, and the last case
    // comes back from full tilt to check that it also stops.
    Vetor2 antes = inicio;
    for (const auto& c : casos) {
        const Vetor2 p = inicio + Vetor2(c.dx, 0);
        EXPECT_TRUE(arrastar(0, antes, p));
        antes = p;
        EXPECT_NEAR(corpo.entrada.x, c.comprimento, 1e-4) << c.dx;
        EXPECT_NEAR(corpo.entrada.y, 0, 1e-6);
        EXPECT_EQ(correndo(), c.corre) << c.dx;
    }
    subir(0, antes);
    EXPECT_FALSE(toque->estado().joystick_ativo);
    // Lifting the finger must send a zero input; without it the player would go on walking with
    // the last value.
    EXPECT_EQ(corpo.entrada, Vetor2(0));
}

TEST_F(ToqueTeste, TravaDoCorrerSobreviveAoJoystick) {
    const Vetor2 correr = toque->posicoes().at("correr");
    // A press and release of the button toggles the lock, so the run holds with no finger on the
    // screen. Finger 5 keeps this separate from finger 0 of the joystick.
    descer(5, correr);
    subir(5, correr);
    EXPECT_TRUE(toque->estado().correr_travado);
    EXPECT_TRUE(correndo());
    descer(0, Vetor2(200, 600));
    // A 10 px tilt is only 10 / 86 = 0.12, far below the running limit, so the lock alone explains
    // the run.
    arrastar(0, Vetor2(200, 600), Vetor2(210, 600));
    EXPECT_TRUE(correndo()) << "com a trava, qualquer inclinação corre";
    subir(0, Vetor2(210, 600));
    // Releasing the joystick ends a run caused by tilt, but must not undo the lock; the second tap
    // on the button does that.
    EXPECT_TRUE(correndo());
    descer(5, correr);
    subir(5, correr);
    EXPECT_FALSE(correndo());
}

TEST_F(ToqueTeste, CameraPinçaEToquesCurtos) {
    // Um dedo de câmera não gira nos primeiros 7 px.
    descer(0, Vetor2(700, 200));
    // 4 px is still within the dead zone, so nothing turns.
    arrastar(0, Vetor2(700, 200), Vetor2(704, 200));
    EXPECT_TRUE(corpo.giros.empty());
    // The total is now 20 px, but the turn gets just this step of 16; the first 4 px are dropped
    // and not added later, which avoids a jump as the zone is left.
    arrastar(0, Vetor2(704, 200), Vetor2(720, 200));
    ASSERT_EQ(corpo.giros.size(), 1u);
    EXPECT_EQ(corpo.giros[0], Vetor2(16, 0));
    EXPECT_FLOAT_EQ(corpo.fatores[0], 1.6f);

    // Segundo dedo: pinça; o primeiro passo só mede, 100 px a mais aproximam 3 m.
    descer(1, Vetor2(810, 200));
    // The fingers are now 100 px apart, at 720 and 820, and this step only stores that distance.
    // The next one makes it 200, and the extra 100 px bring the camera from 6 m to 3 m, or 0.03 m
    // per pixel.
    arrastar(1, Vetor2(810, 200), Vetor2(820, 200));
    EXPECT_FLOAT_EQ(corpo.distancia, 6.0f);
    arrastar(1, Vetor2(820, 200), Vetor2(920, 200));
    EXPECT_NEAR(corpo.distancia, 3.0f, 1e-4);
    EXPECT_EQ(corpo.giros.size(), 1u) << "a pinça não gira";
    subir(1, Vetor2(920, 200));
    subir(0, Vetor2(720, 200));
    EXPECT_TRUE(taps.empty()) << "dedos que se moveram não são toques";

    // A tap has to be both short and still: 0.2 s with 5 px counts, 20 px is too much movement and
    // 0.5 s too long even without any.
    const struct {
        double duracao;
        float movimento;
        bool toca;
    } casos[] = {{0.2, 5, true}, {0.2, 20, false}, {0.5, 0, false}};
    for (const auto& c : casos) {
        taps.clear();
        const Vetor2 p(640, 300);
        descer(2, p);
        if (c.movimento > 0) arrastar(2, p, p + Vetor2(c.movimento, 0));
        // Advanced between touch and release, so this is exactly the length the layer measures.
        agora += c.duracao;
        subir(2, p + Vetor2(c.movimento, 0));
        EXPECT_EQ(taps.size(), c.toca ? 1u : 0u) << c.duracao << " " << c.movimento;
    }
    // Subindo com outro dedo de câmera ainda no chão: sem toque.
    taps.clear();
    descer(3, Vetor2(600, 300));
    descer(4, Vetor2(900, 300));
    subir(3, Vetor2(600, 300));
    EXPECT_TRUE(taps.empty());
    subir(4, Vetor2(900, 300));
}

TEST_F(ToqueTeste, PularSeguraEFalarMandaEventos) {
    const Vetor2 pular = toque->posicoes().at("pular");
    // 50 px off the centre is still a hit because of the 8 px margin around the disc.
    descer(0, pular + Vetor2(50, 0));
    EXPECT_TRUE(mapa.esta_pressionada("pular")) << "raio mais 8 px ainda acerta";
    subir(0, pular);
    EXPECT_FALSE(mapa.esta_pressionada("pular"));
    descer(1, toque->posicoes().at("falar"));
    // Falar goes through the event stream and not just the state of the action, so a frame runs
    // before the listener is checked, here and after the release.
    quadro();
    EXPECT_EQ(ouvinte->pressoes, (std::vector<bool>{true}))
        << "a pressão entra na corrente como a de uma tecla";
    subir(1, toque->posicoes().at("falar"));
    quadro();
    EXPECT_EQ(ouvinte->pressoes, (std::vector<bool>{true, false}));
}

TEST_F(ToqueTeste, SobreOHudOuComPainelAbertoOToqueEDaInterface) {
    // Sobre a barra de atalhos o toque fica com ela.
    ui->organizar();
    const Vetor2 barra = hud->barra->rect_global().centro();
    EXPECT_FALSE(toque->estado().joystick_ativo);
    descer(0, barra);
    // Zero means no finger is held for the camera: the bar covers this point, so the touch starts
    // neither camera nor joystick.
    EXPECT_EQ(toque->estado().camera, 0);
    EXPECT_FALSE(toque->estado().joystick_ativo);
    subir(0, barra);

    // Painel aberto: nada de joystick, câmera, toque no mundo nem botão; o que estava segurado solta.
    descer(1, toque->posicoes().at("pular"));
    ASSERT_TRUE(mapa.esta_pressionada("pular"));
    dona->bloqueada = true;
    // The block is noticed on the next frame, which releases the jump held by finger 1. Without
    // that release the action would stay pressed behind the panel.
    quadro();
    EXPECT_FALSE(mapa.esta_pressionada("pular"));
    EXPECT_TRUE(toque->estado().botoes.empty());
    // False shows that the layer left the touch alone, so the interface can have it. The three
    // points cover the joystick zone, the open world and a button.
    EXPECT_FALSE(descer(2, Vetor2(200, 600)));
    EXPECT_FALSE(descer(3, Vetor2(640, 300)));
    EXPECT_FALSE(descer(4, toque->posicoes().at("falar")));
    EXPECT_FALSE(toque->estado().joystick_ativo);
    EXPECT_EQ(toque->estado().camera, 0);
    // This finger went down while the scene was blocked, so the layer does not know it, and its
    // release must not count as a tap.
    subir(3, Vetor2(640, 300));
    EXPECT_TRUE(taps.empty());
}

TEST_F(ToqueTeste, MouseEmuladoDeUmToqueUsadoFicaComACamada) {
    const Vetor2 p(640, 300);
    ASSERT_TRUE(descer(0, p));
    motor::EventoBotaoMouse b;
    b.botao = motor::BotaoMouse::ESQUERDO;
    b.posicao = p;
    b.pressionado = true;
    // The flag is the only difference from the real click below. A touch already used by the layer
    // must not act a second time as a mouse click, while a real mouse has to keep working.
    b.emulado_de_toque = true;
    EXPECT_TRUE(arvore.despachar_evento(b)) << "o clique emulado não chega ao mundo";
    motor::EventoBotaoMouse real;
    real.botao = motor::BotaoMouse::ESQUERDO;
    real.posicao = p;
    real.pressionado = true;
    EXPECT_FALSE(arvore.despachar_evento(real)) << "um clique de mouse de verdade segue";
    subir(0, p);
}

TEST_F(ToqueTeste, ComPainelAbertoOToqueChegaAoBotaoDoPainel) {
    // Um botão de painel sob o disco do Falar, na camada do HUD.
    auto* b = hud->raiz->criar_filho<motor::Botao>("BotaoPainel", "Ok");
    b->definir_tamanho(Vetor2(120, 60));
    // Subtracting half of 120 × 60 puts the centre of the button exactly on the disc, so one touch
    // point lies on both.
    b->definir_posicao(toque->posicoes().at("falar") - Vetor2(60, 30));
    int pressoes = 0;
    b->pressionado.conectar([&pressoes] { ++pressoes; });
    dona->bloqueada = true;
    quadro();
    const Vetor2 p = toque->posicoes().at("falar");
    EXPECT_FALSE(descer(0, p));
    // O sistema emula o mouse do toque; como a camada não o usou, o clique chega ao botão.
    motor::EventoMovimentoMouse m;
    m.posicao = p;
    m.emulado_de_toque = true;
    arvore.despachar_evento(m);
    motor::EventoBotaoMouse baixo;
    baixo.botao = motor::BotaoMouse::ESQUERDO;
    baixo.posicao = p;
    baixo.pressionado = true;
    baixo.emulado_de_toque = true;
    // The mask lists the buttons held after the event, so the press carries the left bit and the
    // release below leaves it empty.
    baixo.botoes = motor::bit_botao(motor::BotaoMouse::ESQUERDO);
    arvore.despachar_evento(baixo);
    motor::EventoBotaoMouse cima;
    cima.botao = motor::BotaoMouse::ESQUERDO;
    cima.posicao = p;
    cima.emulado_de_toque = true;
    arvore.despachar_evento(cima);
    subir(0, p);
    EXPECT_EQ(pressoes, 1);
    // Gives a possible "interagir" event a frame to reach the listener; checking earlier could
    // pass simply because it had not arrived.
    quadro();
    EXPECT_TRUE(ouvinte->pressoes.empty()) << "Falar não chega ao diálogo aberto";
}

}  // namespace
}  // namespace ididu
