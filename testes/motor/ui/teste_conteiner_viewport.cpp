// ConteinerViewport encaminha a entrada ao mundo do viewport: posições locais levadas aos pixels do
// viewport (escala e esticamento), escolha por raio da câmera de dentro, o que o mundo trata não
// segue, o que não trata chega ao controle; a distribuição da árvore não desce ao mundo isolado.
#include "ajuda_ui.hpp"

#include "motor/render/camera3d.hpp"
#include "motor/ui/conteiner_viewport.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace motor::teste {
namespace {

// Nó do mundo de dentro: anota o que recebe e, num clique, o raio da câmera do mundo.
class Mira : public No3D {
  public:
    Mira() : No3D("Mira") {}
    std::vector<Vetor2> posicoes, relativos;
    int teclas = 0;
    bool tratar = false;
    std::vector<Raio> raios;

  protected:
    void _entrada(EventoEntrada& e) override {
        if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
            posicoes.push_back(b->posicao);
            if (b->pressionado) {
                if (Camera3D* c = camera_do_mundo(pai()))
                    raios.push_back(
                        c->raio_de_tela(b->posicao, Vetor2(static_cast<Viewport*>(pai())->tamanho())));
            }
            if (tratar) e.tratado = true;
        } else if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
            posicoes.push_back(m->posicao);
            relativos.push_back(m->relativo);
        } else if (dynamic_cast<EventoTecla*>(&e)) {
            ++teclas;
        }
    }
};

// O controle que estende o contêiner (como a vitrine): recebe o que o mundo não tratou.
class Vitrine : public ConteinerViewport {
  public:
    using ConteinerViewport::ConteinerViewport;
    int proprios = 0;

  protected:
    void _entrada_gui(EventoEntrada& e) override {
        ConteinerViewport::_entrada_gui(e);
        if (e.tratado) return;
        if (dynamic_cast<EventoBotaoMouse*>(&e)) {
            ++proprios;
            aceitar(e);
        }
    }
};

class Conteiner : public UiTeste {
  protected:
    void SetUp() override {
        UiTeste::SetUp();
        c = camada->criar_filho<Vitrine>("Vitrine");
        c->definir_posicao(Vetor2(100, 50));
        c->definir_tamanho(Vetor2(200, 100));
        c->escala = 0.5f;
        vista = c->criar_filho<Viewport>("Vista", Vetor2i(8, 8));
        camera = vista->criar_filho<Camera3D>("Camera");
        camera->fov = 40;
        camera->definir_posicao(Vetor3(0, 1, 6));
        camera->olhar_para(Vetor3(0, 1, 0));
        camera->tornar_atual();
        mira = vista->criar_filho<Mira>();
        organizar();
    }
    Vitrine* c = nullptr;
    Viewport* vista = nullptr;
    Camera3D* camera = nullptr;
    Mira* mira = nullptr;
};

TEST_F(Conteiner, CliqueChegaNosPixelsDoViewportEORaioPassaPeloPontoEscolhido) {
    ASSERT_EQ(vista->tamanho(), Vetor2i(100, 50));
    // Um ponto do mundo de dentro, projetado na vista e levado de volta à tela pelo retângulo do controle.
    const Vetor3 alvo(0.6f, 1.4f, -0.5f);
    const Vetor2 pixel = camera->projetar(alvo, Vetor2(100, 50));
    const Vetor2 tela = c->rect_global().posicao + pixel * 2.0f;
    clicar(tela);
    ASSERT_EQ(mira->raios.size(), 1u);
    EXPECT_NEAR(mira->posicoes.back().x, pixel.x, 1e-3);
    EXPECT_NEAR(mira->posicoes.back().y, pixel.y, 1e-3);
    const Raio& r = mira->raios[0];
    const Vetor3 ate = alvo - r.origem;
    EXPECT_LT(glm::length(ate - r.direcao * glm::dot(ate, r.direcao)), 1e-3f);
    // Não tratado no mundo: o controle recebeu a pressão e a soltura.
    EXPECT_EQ(c->proprios, 2);
}

TEST_F(Conteiner, MovimentoEsticadoEArrastoPresoForaDoRetangulo) {
    // Sem escala, viewport e controle de tamanhos diferentes (esticar desligado): a imagem cobre o
    // retângulo, então a razão entre os tamanhos vale por eixo.
    c->esticar = false;
    c->escala = 1.0f;
    vista->definir_tamanho(Vetor2i(400, 50));
    mover(Vetor2(150, 100));
    ASSERT_EQ(mira->posicoes.size(), 1u);
    EXPECT_NEAR(mira->posicoes[0].x, 100, 1e-3);
    EXPECT_NEAR(mira->posicoes[0].y, 25, 1e-3);
    // Botão seguro: o controle continua recebendo fora dele e o mundo também (pixels fora da vista).
    botao(Vetor2(150, 100), true);
    EventoMovimentoMouse m;
    m.posicao = Vetor2(350, 100);
    m.relativo = Vetor2(10, 4);
    m.botoes = bit_botao(BotaoMouse::ESQUERDO);
    arvore.despachar_evento(m);
    EXPECT_NEAR(mira->posicoes.back().x, 500, 1e-3);
    EXPECT_NEAR(mira->relativos.back().x, 20, 1e-3);
    EXPECT_NEAR(mira->relativos.back().y, 2, 1e-3);
    botao(Vetor2(350, 100), false);
}

TEST_F(Conteiner, TratadoNoMundoNaoSegueEDesligadoNadaChega) {
    mira->tratar = true;
    EXPECT_TRUE(clicar(c->rect_global().centro()));
    EXPECT_EQ(c->proprios, 0);
    EXPECT_EQ(ouvinte->cliques, 0);
    c->encaminhar_entrada = false;
    const size_t antes = mira->posicoes.size();
    clicar(c->rect_global().centro());
    EXPECT_EQ(mira->posicoes.size(), antes);
    EXPECT_EQ(c->proprios, 2);
}

TEST_F(Conteiner, AArvoreNaoDesceAoMundoIsoladoETeclasChegamComOFoco) {
    // Fora do controle: nada no mundo de dentro (a distribuição da árvore para no viewport).
    clicar(Vetor2(20, 20));
    mover(Vetor2(30, 30));
    apertar(Tecla::A);
    EXPECT_TRUE(mira->posicoes.empty());
    EXPECT_EQ(mira->teclas, 0);
    // Um viewport dentro do mundo é outro mundo: o encaminhamento não desce nele.
    auto* interno = vista->criar_filho<Viewport>("Interno", Vetor2i(4, 4));
    auto* mira_interna = interno->criar_filho<Mira>();
    clicar(c->rect_global().centro());
    EXPECT_EQ(mira->posicoes.size(), 3u);
    EXPECT_TRUE(mira_interna->posicoes.empty());
    // Com o foco no controle, a tecla vai ao mundo como veio.
    c->definir_modo_foco(ModoFoco::TODOS);
    ui->definir_foco(c);
    apertar(Tecla::A);
    EXPECT_EQ(mira->teclas, 2);
}

}  // namespace
}  // namespace motor::teste
