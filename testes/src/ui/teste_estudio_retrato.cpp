// Estudio de retrato: chaves por raça, sexo, variante e aparência; estúdios divididos e soltos; teto de
// passos por segundo e pausa (usuários escondidos, janela minimizada); enquadramentos; reações com a
// janela de 500 ms e o tremor da dor. Modelos e manifesto num acervo temporário.
#include "src/ui/interface/estudio_retrato.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/relogio.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/viewport.hpp"
#include "src/cena/componentes/cabeca_viva.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ididu {
namespace {

using motor::Vetor3;

// Each test gets its own temporary store holding both troll models, the troll manifest and the
// generic clips, plus its own tree and manual clock, so file edits and studios made in one test do
// not reach the next.
class EstudioTeste : public ::testing::Test {
  protected:
    EstudioTeste() : acervo("estudio") {
        acervo.genericos(teste::clipes_genericos());
        acervo.figura("assets/racas/troll/troll_m.glb", teste::figura_troll());
        acervo.figura("assets/racas/troll/troll_f.glb", teste::figura_troll());
        acervo.escrever("assets/racas/troll/manifesto.json", teste::MANIFESTO_TROLL);
        arvore.definir_relogio(&relogio);
    }
    // The model cache is static and outlives the fixture, so it is emptied on both sides of a
    // test; otherwise a troll read from a deleted store could answer for the new one.
    void SetUp() override { ModeloRaca::limpar_cache(); }
    void TearDown() override { ModeloRaca::limpar_cache(); }

    motor::No* usuario(const char* nome) { return arvore.raiz()->criar_filho<motor::No>(nome); }
    Estudio* obter(const char* raca, const char* sexo, int variante, motor::No* quem,
                   const Valor& ap = Valor::object()) {
        return Estudio::obter(arvore, raca, sexo, variante, quem, ap);
    }

    teste::Acervo acervo;
    // Declared before the tree because the tree is given its address: members are destroyed in
    // reverse order, so the clock goes last of the two.
    motor::RelogioManual relogio{1000};
    motor::Arvore arvore;
};

TEST_F(EstudioTeste, ChavesDoCache) {
    // The version is twelve lowercase hex digits. The size check is fatal because the expected
    // troll keys below are built from this string.
    const std::string v = Estudio::versao_do_manifesto("Troll");
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v.find_first_not_of("0123456789abcdef"), std::string::npos);
    struct Caso {
        const char* raca;
        const char* sexo;
        int variante;
        Valor aparencia;
        std::string chave;
    };
    // An empty or unknown race falls back to Human, while an unknown sex such as "x" passes
    // through unchanged. A race with its own model swaps the variant for the manifest version, so
    // troll variants 1 and 5 share one key. A given appearance is appended with its absent fields
    // filled by defaults.
    const Caso casos[] = {
        {"Dwarf", "masculino", 3, Valor::object(), "Dwarf|masculino|3"},
        {"", "masculino", 0, Valor::object(), "Human|masculino|0"},
        {"Human", "masculino", 0, Valor::object(), "Human|masculino|0"},
        {"Gnome", "feminino", 2, Valor::object(), "Human|feminino|2"},
        {"Human", "x", 0, Valor::object(), "Human|x|0"},
        {"Troll", "masculino", 1, Valor::object(), "Troll|masculino|raca|" + v},
        {"Troll", "masculino", 5, Valor::object(), "Troll|masculino|raca|" + v},
        {"Human", "masculino", 0, Valor{{"pele", "rizod"}},
         "Human|masculino|0|ap:rizod|negro_turfa|negro_turfa|nenhuma|0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Estudio::chave_de(c.raca, c.sexo, c.variante, c.aparencia), c.chave) << c.raca;

    // Outro bloco de retrato dá outra versão (e outros estúdios).
    std::string manifesto = teste::MANIFESTO_TROLL;
    // 14 is the exact length of the text being replaced, comma included. If the manifest constant
    // stops containing it, find returns npos and replace throws.
    manifesto.replace(manifesto.find("\"altura\": 2.3,"), 14,
                      "\"altura\": 2.3, \"retrato\": {\"folga\": 1.5},");
    acervo.escrever("assets/racas/troll/manifesto.json", manifesto);
    ModeloRaca::limpar_cache();
    EXPECT_NE(Estudio::versao_do_manifesto("Troll"), v);

    // Sem o arquivo do modelo da raça, a figura é genérica e a variante volta para a chave.
    std::filesystem::remove(acervo.pasta() / "assets/racas/troll/troll_m.glb");
    ModeloRaca::limpar_cache();
    EXPECT_EQ(Estudio::chave_de("Troll", "masculino", 4), "Troll|masculino|4");
}

TEST_F(EstudioTeste, DivididoESoltoPeloUltimo) {
    motor::No* a = usuario("A");
    motor::No* b = usuario("B");
    Estudio* e = obter("Dwarf", "masculino", 3, a);
    EXPECT_EQ(obter("Dwarf", "masculino", 3, b), e);
    // Asking again for the same user returns the same studio and does not add a second entry, so
    // one soltar per user is enough to let it go.
    EXPECT_EQ(obter("Dwarf", "masculino", 3, b), e);
    EXPECT_EQ(e->usuarios.size(), 2u);
    EXPECT_EQ(e->pai()->nome(), Estudio::NO_RAIZ);
    EXPECT_EQ(e->pai()->pai(), arvore.raiz());
    EXPECT_NE(obter("Troll", "masculino", 1, a), e);
    EXPECT_EQ(obter("Troll", "masculino", 5, a), obter("Troll", "masculino", 1, b));
    EXPECT_NE(obter("Dwarf", "masculino", 4, a), e);
    EXPECT_NE(obter("Human", "masculino", 0, a, Valor{{"pele", "rizod"}}), obter("Human", "masculino", 0, a));

    // A weak reference is needed to ask about the studio after the tree has freed it, when the raw
    // pointer e can no longer be used.
    motor::Fraco<Estudio> vivo = e;
    e->soltar(a);
    arvore.passo(1.0 / 60.0);
    ASSERT_TRUE(vivo.obter());
    e->soltar(b);
    // Release is deferred: the last soltar marks the studio, which stays a valid object until the
    // next tree step.
    EXPECT_TRUE(e->vai_ser_liberado());
    // Marcado: o mesmo pedido no mesmo quadro monta outro.
    Estudio* novo = obter("Dwarf", "masculino", 3, a);
    EXPECT_NE(novo, e);
    EXPECT_EQ(novo->nome(), "Estudio_Dwarf|masculino|3");
    // The five are the new Dwarf 3, Dwarf 4, the shared troll, and Human with and without an
    // appearance. The marked studio still exists but is left out.
    EXPECT_EQ(Estudio::todos(arvore).size(), 5u);
    arvore.passo(1.0 / 60.0);
    EXPECT_FALSE(vivo.obter());
}

TEST_F(EstudioTeste, MontagemGenericaERaca) {
    Estudio* g = obter("Dwarf", "masculino", 3, usuario("A"));
    EXPECT_EQ(g->vista->tamanho(), motor::Vetor2i(144, 144));
    EXPECT_EQ(g->vista->vista.msaa, 2);
    EXPECT_FALSE(g->vista->fundo_transparente);
    EXPECT_EQ(g->enquadramento.tipo, "generico");
    EXPECT_EQ(g->fundo, nullptr);
    // Generic framing scales with the height of the figure: for 1.35 the camera sits at y = 0.68 *
    // 1.35 = 0.918 and z = 1.45 * 1.35 = 1.9575.
    const float h = 1.35f;
    EXPECT_NEAR(g->camera->posicao().y, 0.68f * h, 1e-5f);
    EXPECT_NEAR(g->camera->posicao().z, 1.45f * h, 1e-5f);
    EXPECT_FLOAT_EQ(g->camera->fov, 32.0f);
    EXPECT_FLOAT_EQ(g->camera->longe, 20.0f);
    EXPECT_NE(g->cabeca, nullptr);
    EXPECT_GE(g->osso_seguido(), 0);
    EXPECT_EQ(g->modelo->animador->modo_processo(), motor::ModoProcessoAnimacao::MANUAL);
    EXPECT_NE(g->vista->encontrar("LuzDoFogo"), nullptr);
    EXPECT_NE(g->vista->encontrar("ContraluzDoPantano"), nullptr);

    Estudio* r = obter("Troll", "masculino", 0, usuario("B"));
    EXPECT_TRUE(r->pelo_modelo_da_raca());
    ASSERT_EQ(r->enquadramento.tipo, "raca");
    EXPECT_TRUE(r->enquadramento.ossos);
    EXPECT_EQ(r->modelo->proprio->arvore->modo_processo(), motor::ModoProcessoAnimacao::MANUAL);
    // Busto do Spine2 (1,4 m) ao HeadTop_End (2,0 m) do corpo de 2 m.
    EXPECT_NEAR(r->enquadramento.base.y, 1.4f, 0.02f);
    EXPECT_NEAR(r->enquadramento.topo.y, 2.0f, 0.02f);
    const double b = r->enquadramento.topo.y - r->enquadramento.base.y;
    // The distance makes half the bust, widened by 1.3, fill half of the 28 degree field of view.
    // With a bust of 0.6 that is 0.39 / tan(14°), about 1.56. It starts from the measured base and
    // top, so their 0.02 tolerance does not spoil the tighter check.
    const double d = b * 0.5 * 1.3 / std::tan(motor::radianos(14.0f));
    EXPECT_NEAR(r->enquadramento.distancia, d, 1e-4);
    EXPECT_NEAR(glm::length(r->camera->posicao() - r->enquadramento.alvo), float(d), 1e-3f);
    ASSERT_NE(r->fundo, nullptr);
    EXPECT_EQ(r->fundo->nome(), "Fundo");
    EXPECT_FLOAT_EQ(r->camera->fov, 28.0f);
}

TEST_F(EstudioTeste, PassosPorSegundoEPausa) {
    motor::No* a = usuario("A");
    Estudio* e = obter("Human", "masculino", 0, a);
    arvore.passar(1.0);
    EXPECT_FALSE(e->pausado);
    EXPECT_EQ(e->quadros, 20u);  // a 60 quadros por segundo, um passo a cada três
    a->esconder();
    arvore.passo(1.0 / 60.0);
    EXPECT_TRUE(e->pausado);
    EXPECT_TRUE(e->custo().pausado);
    EXPECT_EQ(e->vista->atualizacao, motor::Viewport::Atualizacao::NUNCA);
    arvore.passar(1.0);
    EXPECT_EQ(e->quadros, 20u);
    a->mostrar();
    arvore.passo(1.0 / 60.0);
    arvore.passo(1.0 / 60.0);
    // Time spent hidden is not caught up on return: two frames are still too few, and the third
    // gives a single step.
    EXPECT_EQ(e->quadros, 20u);
    arvore.passo(1.0 / 60.0);
    EXPECT_EQ(e->quadros, 21u);
    EXPECT_EQ(e->vista->atualizacao, motor::Viewport::Atualizacao::UMA_VEZ);

    EXPECT_FALSE(e->janela_minimizada());
    e->simular_minimizada = true;
    arvore.passar(0.5);
    EXPECT_TRUE(e->pausado);
    EXPECT_EQ(e->quadros, 21u);
    // Cleared first, so that the pause checked next can come only from the missing user.
    e->simular_minimizada = false;
    // Um usuário que sumiu não segura o estúdio rodando.
    a->liberar_depois();
    arvore.passar(0.5);
    EXPECT_TRUE(e->pausado);
    const CustoRetrato c = e->custo();
    EXPECT_EQ(c.resolucao, 144);
    // The cap is 24 but the count above was 20: a step needs about 41.7 ms, which 60 Hz frames
    // reach at the third one, 50 ms. The leftover 8.3 ms is not carried over, or a second would
    // give 24 steps.
    EXPECT_DOUBLE_EQ(c.quadros_por_segundo, 24.0);
}

TEST_F(EstudioTeste, ReacoesComJanelaDe500ms) {
    Estudio* e = obter("Human", "masculino", 0, usuario("A"));
    std::vector<std::string> ecos;
    auto c = e->reagiu.conectar([&](std::string t) { ecos.push_back(t); });
    struct Passo {
        uint64_t ms;
        const char* tipo;
    };
    // A repeat is dropped when it matches the latest reaction and comes within 500 ms, as at 100,
    // 1400 and 1600. A different type passes at once. "outra" is not echoed but still counts as
    // the latest type, which is why the pain at 400 passes although another came at 300.
    const Passo passos[] = {
        {0, "dor"},   {100, "dor"},  {200, "regeneracao"}, {300, "dor"},          {350, "outra"},
        {400, "dor"}, {1000, "dor"}, {1400, "dor"},        {1499, "regeneracao"}, {1600, "regeneracao"}};
    for (const Passo& p : passos) {
        relogio.definir_ms(10000 + p.ms);
        e->reagir(p.tipo);
    }
    const std::vector<std::string> esperado = {"dor", "regeneracao", "dor", "dor", "dor", "regeneracao"};
    EXPECT_EQ(ecos, esperado);
    // The studio lives in the tree and outlasts ecos, so the listener that writes to this local
    // vector is removed before the vector dies.
    c.desconectar();
}

TEST_F(EstudioTeste, DorTremeERegeneracaoPulsa) {
    Estudio* g = obter("Human", "masculino", 0, usuario("A"));
    arvore.passar(0.2);
    const Vetor3 antes = g->camera->posicao();
    g->reagir("dor");
    EXPECT_EQ(g->modelo->animador->animacao_atual(), "emote-no");
    EXPECT_DOUBLE_EQ(g->modelo->animador->velocidade_atual(), 1.4);
    EXPECT_DOUBLE_EQ(g->tremor(), 1.0);
    // Calling passo directly bypasses the cap, so the elapsed time is exact: the tremor falls by
    // 3.5 per second, here from 1 to 0.825.
    g->passo(0.05);
    EXPECT_NEAR(g->tremor(), 1.0 - 3.5 * 0.05, 1e-9);
    EXPECT_GT(glm::length(g->camera->posicao() - antes), 0.01f);
    // Another half second would take 0.825 down to -0.925; the exact zero expected next shows that
    // the value is clamped.
    for (int i = 0; i < 10; ++i) g->passo(0.05);
    EXPECT_DOUBLE_EQ(g->tremor(), 0.0);

    Estudio* r = obter("Troll", "masculino", 0, usuario("B"));
    r->reagir("dor");
    // A race model answers pain through its own action, not through the generic "emote-no" clip.
    EXPECT_EQ(r->modelo->proprio->acao, "dano");
    r->reagir("regeneracao");
    EXPECT_NE(r->modelo->proprio->malhas[0]->material_overlay, nullptr);
}

}  // namespace
}  // namespace ididu
