// Seletor de NPC: o raio da câmera (parede do mundo esconde, colisor de objeto não), NPC escondido, a
// dica pela distância, a troca de destaque devolvendo o segundo passe de cada malha e o balão.
#include "src/cena/npc_clicavel.hpp"

#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "src/cena/figura.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ididu {
namespace {

// ponto() projects onto a view of this size, so literal points such as {5, 5} and {2, 2} lie near
// its corner, far from the figures at the middle.
const motor::Vetor2 TELA(1280, 720);

// Builds a small scene with a camera, the selector and a physics world, then logs each alvo_mudou
// signal in mudancas so that a test can check the order of target changes.
class SeletorTeste : public ::testing::Test {
  protected:
    SeletorTeste() {
        motor::MundoFisico::garantir(arvore);
        cena = arvore.raiz()->criar_filho<motor::No3D>("Cena");
        camera = cena->criar_filho<motor::Camera3D>("Camera");
        // The camera stands at z = 12 and the figures at z = 0, so a box placed at z = 6 or z = 4
        // lies between them.
        camera->definir_posicao({0, 1, 12});
        selecao = cena->criar_filho<SelecaoDeNpc>();
        // The selector gets a function that yields the camera, not the camera itself, which lets a
        // test swap in one that returns null.
        selecao->configurar([this] { return camera; });
        selecao->alvo_mudou.conectar([this](motor::No3D* n) { mudancas.push_back(n); });
    }
    // The height passed to tornar_clicavel is read after configurar, because the click area is
    // sized from it. The shown name is the node name with "Nome " in front.
    FiguraCapsula* npc(const char* nome, motor::Vetor3 pos, const char* papel = "Atende") {
        auto* f = cena->criar_filho<FiguraCapsula>(nome);
        f->configurar("Human", "masculino", 0, Valor::object(), false);
        f->definir_posicao(pos);
        SelecaoDeNpc::tornar_clicavel(f, nome, std::string("Nome ") + nome, papel, f->altura());
        return f;
    }
    // Places a wide, thin obstacle. Only camada differs between callers, and the empty mask means
    // the box itself looks for no contacts.
    void caixa(motor::Vetor3 centro, uint32_t camada) {
        auto* c = cena->criar_filho<motor::CorpoEstatico>("Caixa");
        c->definir_posicao(centro);
        c->definir_camada_colisao(camada);
        c->definir_mascara_colisao(0);
        c->adicionar_forma(std::make_shared<motor::FormaCaixa>(motor::Vetor3(6, 6, 0.4f)));
    }
    // Aims one unit above the figure's origin, which puts the point on the body instead of at the
    // feet.
    motor::Vetor2 ponto(const motor::No3D* n) const {
        return camera->projetar(n->posicao_global() + motor::Vetor3(0, 1, 0), TELA);
    }

    motor::Arvore arvore;
    motor::No3D* cena = nullptr;
    motor::Camera3D* camera = nullptr;
    SelecaoDeNpc* selecao = nullptr;
    std::vector<motor::No3D*> mudancas;
};

// The boxes add up: the one on layer 32 is still there when the one on layer 1 arrives, so the
// change from a to null comes from the second box alone.
TEST_F(SeletorTeste, MundoEscondeObjetoNaoEsconde) {
    auto* a = npc("a", {0, 0, 0});
    EXPECT_EQ(selecao->escolher(ponto(a)), a);
    EXPECT_EQ(selecao->escolher({5, 5}), nullptr);
    caixa({0, 1, 6}, 32);
    EXPECT_EQ(selecao->escolher(ponto(a)), a);
    caixa({0, 1, 4}, 1);
    EXPECT_EQ(selecao->escolher(ponto(a)), nullptr);
}

TEST_F(SeletorTeste, EscondidoOuSemCameraNaoEscolhe) {
    auto* a = npc("a", {0, 0, 0});
    a->esconder();
    EXPECT_EQ(selecao->escolher(ponto(a)), nullptr);
    a->mostrar();
    // The figure's own flag is on again here, so this checks that a hidden parent also rules it
    // out.
    cena->esconder();
    EXPECT_EQ(selecao->escolher(ponto(a)), nullptr);
    cena->mostrar();
    selecao->configurar([] { return nullptr; });
    EXPECT_EQ(selecao->escolher(ponto(a)), nullptr);
}

TEST_F(SeletorTeste, DicaPelaDistancia) {
    auto* a = npc("a", {0, 0, 0});
    auto* b = npc("b", {3, 0, 0}, "");
    struct Caso {
        motor::No3D* npc;
        float distancia;
        const char* papel;
    };
    // The limit for talking lies between 9.0 and 9.6. The distance shown is cut, not rounded: 9.6
    // reads as 9 m. A negative distance leaves just the role, with no hint about clicking.
    const std::vector<Caso> casos = {
        {a, 9.0f, "Atende · clique para conversar"},
        {a, 9.6f, "Atende · longe (9 m): clique para marcar o caminho"},
        {a, -1.0f, "Atende"},
        {b, 2.0f, "clique para conversar"},
        {b, 30.2f, "longe (30 m): clique para marcar o caminho"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.papel);
        EXPECT_EQ(selecao->pairar(ponto(c.npc), c.distancia), c.npc);
        EXPECT_TRUE(selecao->dica_visivel());
        EXPECT_EQ(selecao->texto_papel(), c.papel);
    }
    EXPECT_EQ(selecao->texto_nome(), "Nome b");
    // Hovering over an empty point, with no distance given, must both hide the hint and drop the
    // target left by the last case.
    selecao->pairar({2, 2});
    EXPECT_FALSE(selecao->dica_visivel());
    EXPECT_EQ(selecao->alvo(), nullptr);
}

// Passar de um NPC a outro tira o brilho do primeiro e devolve a cada malha o segundo passe dela.
TEST_F(SeletorTeste, TrocaDeDestaqueDevolveOSegundoPasse) {
    auto* a = npc("a", {-2, 0, 0});
    auto* b = npc("b", {2, 0, 0});
    auto proprio = std::make_shared<motor::MaterialPadrao>();
    auto* cabeca = dynamic_cast<motor::InstanciaMalha*>(a->encontrar("Cabeca"));
    auto* tronco = dynamic_cast<motor::InstanciaMalha*>(a->encontrar("Tronco"));
    ASSERT_NE(cabeca, nullptr);
    // The head starts with an overlay of its own and the torso with none, so restoring is checked
    // for both a saved material and a null one.
    cabeca->material_overlay = proprio;

    selecao->pairar(ponto(a));
    EXPECT_EQ(cabeca->material_overlay, selecao->material_brilho());
    EXPECT_EQ(tronco->material_overlay, selecao->material_brilho());
    EXPECT_TRUE(motor::ler_bool(*a->meta("s1_destacado"), false));
    // A second hover on the same figure must not save the glow as the earlier overlay, or leaving
    // would bring the glow back instead of proprio.
    selecao->pairar(ponto(a));
    selecao->pairar(ponto(b));
    EXPECT_EQ(cabeca->material_overlay, proprio);
    EXPECT_EQ(tronco->material_overlay, nullptr);
    EXPECT_FALSE(cabeca->tem_meta("s1_overlay_antes"));
    EXPECT_FALSE(motor::ler_bool(*a->meta("s1_destacado"), true));
    selecao->limpar();
    // Four calls give three entries, since the repeated hover on a is no change; limpar() reports
    // null.
    EXPECT_EQ(mudancas, (std::vector<motor::No3D*>{a, b, nullptr}));
}

TEST_F(SeletorTeste, AreaDeCliqueDoTamanhoDoNpc) {
    auto* a = npc("a", {0, 0, 0});
    auto* area = dynamic_cast<motor::ObjetoColisao*>(a->encontrar("AreaDeClique"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->camada_colisao(), SelecaoDeNpc::CAMADA);
    EXPECT_EQ(area->mascara_colisao(), 0u);
    auto capsula = std::dynamic_pointer_cast<const motor::FormaCapsula>(area->forma(0));
    ASSERT_NE(capsula, nullptr);
    EXPECT_FLOAT_EQ(capsula->altura(), a->altura() + 0.5f);
    // The centre sits at half the capsule's height. For a figure 1.8 tall the capsule is 2.3 and
    // its centre is 1.15 up.
    EXPECT_FLOAT_EQ(area->transformacao_forma(0).origem.y, (a->altura() + 0.5f) * 0.5f);
    EXPECT_TRUE(a->esta_no_grupo(SelecaoDeNpc::GRUPO));
}

TEST(BalaoNpc, PontaCorpoBordaEPontos) {
    const motor::Imagem b = SelecaoDeNpc::balao();
    ASSERT_EQ(b.largura(), 32);
    // Both colours pass through de_cor so that they can be compared exactly with the Pixel values
    // read from the image.
    const motor::Pixel borda = motor::Pixel::de_cor(motor::Cor(0.12f, 0.09f, 0.05f, 1.0f));
    const motor::Pixel corpo = motor::Pixel::de_cor(motor::Cor(1.0f, 0.93f, 0.74f, 1.0f));
    EXPECT_EQ(b.pixel(3, 3), borda);    // ponta = ponto quente
    EXPECT_EQ(b.pixel(4, 6), corpo);    // dentro do rabicho
    EXPECT_EQ(b.pixel(5, 9), borda);    // base do rabicho
    EXPECT_EQ(b.pixel(17, 6), corpo);   // miolo da bolha
    EXPECT_EQ(b.pixel(11, 13), borda);  // primeiro ponto
    EXPECT_EQ(b.pixel(23, 13), borda);  // terceiro ponto
    EXPECT_EQ(b.pixel(14, 13), corpo);  // entre os pontos
    EXPECT_EQ(b.pixel(17, 3), borda);   // borda de cima
    // The far corner lies outside the drawing and must stay fully transparent, so only alpha is
    // compared.
    EXPECT_EQ(b.pixel(31, 31).a, 0);
}

}  // namespace
}  // namespace ididu
