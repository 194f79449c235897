// Retrato redondo e Vitrine: a inicial do nome, o estúdio dividido e trocado pela chave, o clarão de
// cada reação, sair e voltar à árvore, o cache limpo; a vitrine refeita só por raça ou sexo, com o
// giro e o enquadramento guardados, o giro automático, o arrasto e a pausa depois dele.
#include "src/ui/interface/retrato_redondo.hpp"

#include "motor/render/camera3d.hpp"
#include "motor/render/material_canvas.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"
#include "src/ui/interface/vitrine_personagem.hpp"
#include "testes/motor/ui/ajuda_ui.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ididu {
namespace {

// Portraits over files written by acervo: generic clips and a model of its own for the male Troll.
// The other races and sexes used here have no file, so a test picks Troll for the race's own model
// and Human or Dwarf for the generic figure.
class RetratoTeste : public motor::teste::UiTeste {
  protected:
    RetratoTeste() : acervo("retrato") {
        acervo.genericos(teste::clipes_genericos());
        acervo.figura("assets/racas/troll/troll_m.glb", teste::figura_troll());
        acervo.escrever("assets/racas/troll/manifesto.json", teste::MANIFESTO_TROLL);
    }
    void SetUp() override {
        UiTeste::SetUp();
        // The model cache outlives a single test, so it is emptied before and after each one;
        // otherwise a model loaded from another test's files could be taken for this one's.
        ModeloRaca::limpar_cache();
    }
    void TearDown() override { ModeloRaca::limpar_cache(); }

    Retrato* retrato(int lado = Retrato::LADO) {
        return camada->adicionar_filho(std::make_unique<Retrato>(lado));
    }
    static float forca(const Retrato& r) { return *std::get_if<float>(r.mascara->obter("forca")); }
    static std::string realce(const Retrato& r) {
        return std::get_if<motor::Cor>(r.mascara->obter("realce"))->para_hex(false);
    }

    teste::Acervo acervo;
};

TEST_F(RetratoTeste, InicialDoNome) {
    struct Caso {
        const char* nome;
        const char* letra;
    };
    const Caso casos[] = {{"", "?"},      {"   ", "?"},   {"  zok", "Z"},
                          {"ágata", "Á"}, {"Bruna", "B"}, {"éden", "É"}};
    Retrato* r = retrato();
    for (const Caso& c : casos) {
        r->configurar("Human", "masculino", 0, c.nome);
        EXPECT_EQ(r->inicial->texto(), c.letra) << c.nome;
    }
    EXPECT_TRUE(r->imagem->visivel());
    EXPECT_EQ(r->imagem->textura(), r->estudio()->textura());
    EXPECT_EQ(r->tamanho_minimo_personalizado(), motor::Vetor2(84, 84));
}

TEST_F(RetratoTeste, PedidoAntesDeEntrarNaArvore) {
    auto solto = std::make_unique<Retrato>(40);
    // Outside the tree the request is just remembered: there is no studio and no child node yet.
    // Entering the tree builds the nodes and applies it, so configurar may come before or after.
    solto->configurar("Dwarf", "feminino", 2, "Vera");
    EXPECT_EQ(solto->estudio(), nullptr);
    EXPECT_EQ(solto->inicial, nullptr);
    Retrato* r = camada->adicionar_filho(std::move(solto));
    ASSERT_NE(r->estudio(), nullptr);
    EXPECT_EQ(r->inicial->texto(), "V");
    EXPECT_EQ(r->chave, "Dwarf|feminino|2");
    EXPECT_EQ(r->enquadramento().tipo, "generico");
    EXPECT_NE(r->camera(), nullptr);
}

TEST_F(RetratoTeste, EstudioDivididoETrocadoPelaChave) {
    Retrato* a = retrato(86);
    Retrato* b = retrato(96);
    a->configurar("Troll", "masculino", 1, "Um");
    // Different sizes and different third arguments, 1 and 5, still end in one studio for this
    // race model. Below, a new name changes the letter alone, while a new appearance moves the
    // portrait to another studio.
    b->configurar("Troll", "masculino", 5, "Outro");
    EXPECT_TRUE(a->pelo_modelo_da_raca());
    EXPECT_EQ(a->estudio(), b->estudio());
    Estudio* comum = a->estudio();
    a->configurar("Troll", "masculino", 1, "Novo nome");
    EXPECT_EQ(a->estudio(), comum);
    EXPECT_EQ(a->inicial->texto(), "N");
    a->configurar("Troll", "masculino", 1, "Novo nome", Valor{{"pele", "oliva"}});
    EXPECT_NE(a->estudio(), comum);
    // The old studio lives on while b uses it, and is marked for release once b, its last user,
    // moves away.
    EXPECT_FALSE(comum->vai_ser_liberado());
    b->configurar("Human", "masculino", 0, "B");
    EXPECT_TRUE(comum->vai_ser_liberado());

    // Os dois piscam juntos quando o estúdio de ambos reage.
    b->configurar("Troll", "masculino", 1, "B", Valor{{"pele", "oliva"}});
    ASSERT_EQ(a->estudio(), b->estudio());
    Estudio::reagir_todos(arvore, "dor");
    EXPECT_EQ(a->ultima_reacao, "dor");
    EXPECT_EQ(b->ultima_reacao, "dor");
}

TEST_F(RetratoTeste, ClaraoPorReacao) {
    Retrato* r = retrato();
    r->configurar("Human", "masculino", 0, "Ana");
    r->estudio()->reagir("regeneracao");
    EXPECT_EQ(realce(*r), "6fe06a");
    arvore.passar(0.12);
    EXPECT_NEAR(forca(*r), 0.85f, 0.02f);
    arvore.passar(0.5);
    EXPECT_GT(forca(*r), 0.3f);
    // A dor corta o clarão verde e recomeça do zero.
    r->estudio()->reagir("dor");
    EXPECT_EQ(realce(*r), "e0412e");
    // A single frame: a steady climb to 0.85 in 0.12 s gives 0.85 × (1/60) / 0.12, about 0.12,
    // which is under the limit of 0.2. A glow carried on from the green one would start above 0.3.
    arvore.passo(1.0 / 60.0);
    EXPECT_LT(forca(*r), 0.2f);
    arvore.passar(0.12 + 0.76);
    EXPECT_NEAR(forca(*r), 0.0f, 1e-3f);
    EXPECT_EQ(r->ultima_reacao, "dor");
}

TEST_F(RetratoTeste, SaiEVoltaDaArvore) {
    Retrato* fica = retrato();
    Retrato* r = retrato();
    fica->configurar("Dwarf", "masculino", 3, "X");
    r->configurar("Dwarf", "masculino", 3, "Y");
    Estudio* e = r->estudio();
    // The other portrait keeps the shared studio in use while r is out, so r gets the same one
    // back. The key stays with the node, which returns to its studio without a new configurar.
    std::unique_ptr<motor::No> fora = camada->remover_filho(r);
    EXPECT_EQ(r->estudio(), nullptr);
    EXPECT_FALSE(r->imagem->visivel());
    EXPECT_EQ(r->chave, "Dwarf|masculino|3");
    camada->adicionar_filho(std::move(fora));
    EXPECT_EQ(r->estudio(), e);

    // Sozinho, o estúdio solto some no fim do quadro; de volta, vem um novo.
    fica->liberar_depois();
    fora = camada->remover_filho(r);
    // This frame is what frees the studio, left without users now that both portraits are gone.
    arvore.passo(1.0 / 60.0);
    camada->adicionar_filho(std::move(fora));
    ASSERT_NE(r->estudio(), nullptr);
    EXPECT_NE(r->estudio(), e);
    EXPECT_TRUE(r->imagem->visivel());

    Retrato::limpar_cache(&arvore);
    EXPECT_EQ(r->estudio(), nullptr);
    EXPECT_EQ(Estudio::holder(arvore), nullptr);
    // The arguments are the same as before, yet a studio must be fetched: an equal key is no
    // reason to skip the work once the studio is gone.
    r->configurar("Dwarf", "masculino", 3, "Y");
    EXPECT_NE(r->estudio(), nullptr);
}

class VitrineTeste : public RetratoTeste {
  protected:
    Vitrine* vitrine() {
        auto* v = camada->adicionar_filho(std::make_unique<Vitrine>());
        v->definir_posicao(motor::Vetor2(0, 0));
        v->definir_tamanho(motor::Vetor2(240, 320));
        return v;
    }
};

TEST_F(VitrineTeste, RefeitaSoPorRacaOuSexo) {
    Vitrine* v = vitrine();
    EXPECT_EQ(v->tamanho_minimo_personalizado(), motor::Vetor2(240, 320));
    // A framing chosen before there is a model has to be kept and then applied by mostrar.
    v->enquadrar("rosto");
    v->mostrar("Dwarf", "masculino");
    ModeloPersonagem* primeiro = v->modelo;
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro->nome(), "Personagem");
    EXPECT_FLOAT_EQ(v->camera->fov, 26.0f);
    EXPECT_NEAR(v->camera->posicao().y, 0.84f * 1.35f, 1e-4f);
    v->definir_giro(40);
    // Race and sex are the same, so the model stays and takes the new body value; the camera
    // height grows by the factor 1.05, from about 1.134 to 1.191.
    v->mostrar("Dwarf", "masculino", Valor{{"corpo", 5}});
    EXPECT_EQ(v->modelo, primeiro);
    EXPECT_EQ(v->aparencia["corpo"], 5);
    EXPECT_NEAR(v->giro_graus(), 40.0, 1e-3);
    EXPECT_EQ(v->enquadramento(), "rosto");
    EXPECT_NEAR(v->camera->posicao().y, 0.84f * 1.35f * 1.05f, 1e-4f);
    EXPECT_DOUBLE_EQ(v->tocar("parado"), 0.0);

    v->mostrar("Troll", "masculino");
    EXPECT_NE(v->modelo, primeiro);
    EXPECT_NEAR(v->giro_graus(), 40.0, 1e-3);
    EXPECT_NEAR(v->tocar("martelar"), 1.2, 1e-6);
    v->enquadrar("corpo");
    EXPECT_FLOAT_EQ(v->camera->fov, 30.0f);
    EXPECT_NEAR(v->camera->posicao().z, 2.35f * 2.3f, 1e-4f);
}

TEST_F(VitrineTeste, GiroAutomaticoArrastoEPausa) {
    Vitrine* v = vitrine();
    v->mostrar("Human", "feminino");
    organizar();
    const double inicio = v->giro_graus();
    quadro(0.5);
    EXPECT_NEAR(v->giro_graus() - inicio, 9.0, 1e-3);

    const motor::Vetor2 centro = v->rect_global().centro();
    mover(centro);
    botao(centro, true);
    const double segurando = v->giro_graus();
    quadro(0.5);
    EXPECT_NEAR(v->giro_graus(), segurando, 1e-4);  // arrastando, o giro automático para
    motor::EventoMovimentoMouse m;
    m.posicao = centro + motor::Vetor2(10, 0);
    m.relativo = motor::Vetor2(10, 0);
    m.botoes = motor::bit_botao(motor::BotaoMouse::ESQUERDO);
    arvore.despachar_evento(m);
    EXPECT_TRUE(m.tratado);
    // 10 pixels turn the figure by 0.12 rad, about 6.9 degrees, so 0.012 rad per pixel. The finger
    // drag below keeps the same rate: -5 pixels for -0.06 rad.
    EXPECT_NEAR(v->giro_graus() - segurando, motor::graus(0.12f), 1e-3);
    botao(centro + motor::Vetor2(10, 0), false);
    const double solto = v->giro_graus();
    quadro(2.4);
    EXPECT_NEAR(v->giro_graus(), solto, 1e-4);
    // The pause lasts 2.5 s, so the 2.4 s above are not enough and this step ends it. The 0.1 s
    // left over does not spin: at 18 degrees per second it would add 1.8, and the check below
    // allows 0.1.
    quadro(0.2);
    quadro(0.5);
    EXPECT_NEAR(v->giro_graus() - solto, 9.0, 0.1);

    // Arrasto de dedo: cada movimento recomeça a pausa.
    motor::EventoArrasto a;
    a.posicao = centro;
    a.relativo = motor::Vetor2(-5, 0);
    const double antes = v->giro_graus();
    v->receber_entrada(a);
    EXPECT_TRUE(a.tratado);
    EXPECT_NEAR(v->giro_graus() - antes, -motor::graus(0.06f), 1e-3);
    EXPECT_DOUBLE_EQ(v->pausa(), 2.5);
    quadro(1.0);
    // The event object is sent a second time, so its handled mark is cleared by hand. After the 1
    // s that has run, the pause must go back to 2.5 rather than carry on from 1.5.
    a.tratado = false;
    v->receber_entrada(a);
    EXPECT_DOUBLE_EQ(v->pausa(), 2.5);

    v->girar = false;
    // 3 s outlast the pause, so it is girar, and not the pause, that keeps the figure still
    // afterwards.
    quadro(3.0);
    const double parado = v->giro_graus();
    quadro(1.0);
    EXPECT_NEAR(v->giro_graus(), parado, 1e-4);
    // Escondida não gira nem corre a pausa.
    v->girar = true;
    v->esconder();
    quadro(1.0);
    EXPECT_NEAR(v->giro_graus(), parado, 1e-4);
}

}  // namespace
}  // namespace ididu
