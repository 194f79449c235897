// ModeloRaca: montagem pelo manifesto (e a queda para o genérico), locomoção por velocidade e fator de
// corpo, estados no ar e pouso, morte, ações de disparo, papéis, trechos reamostrados, pulso de brilho,
// aparência do jogador e roupa de morador. Modelos e manifestos num acervo temporário.
#include "src/cena/modelo_raca.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

using motor::Vetor3;

using teste::figura_troll;
using teste::MANIFESTO_TROLL;

// Puts a troll race model for both sexes, with its manifest, beside the generic set, so that
// configurar finds a race model and the fallback is still at hand. Both sexes use the same figure,
// so the differences seen between them come from the manifest. Tests that need another manifest or
// model overwrite these files before calling troll(), because the data is read there and then
// cached.
class ModeloRacaTeste : public ::testing::Test {
  protected:
    ModeloRacaTeste() : acervo("raca") {
        acervo.genericos(teste::clipes_genericos());
        acervo.figura("assets/racas/troll/troll_m.glb", figura_troll());
        acervo.figura("assets/racas/troll/troll_f.glb", figura_troll());
        acervo.escrever("assets/racas/troll/manifesto.json", MANIFESTO_TROLL);
    }
    void SetUp() override { ModeloRaca::limpar_cache(); }
    void TearDown() override { ModeloRaca::limpar_cache(); }

    // The node enters the tree before configurar runs, and this order counts: accessory sizes are
    // corrected by the armature's scale only for a model in the tree, as AcessoriosMedidosEmMetros
    // shows.
    ModeloPersonagem* troll(const Valor& visual = Valor::object(), const char* sexo = "masculino") {
        auto* p = arvore.raiz()->criar_filho<ModeloPersonagem>("Troll");
        p->configurar("Troll", sexo, 0, visual);
        return p;
    }
    void passar(double s) { arvore.passar(s); }

    teste::Acervo acervo;
    motor::Arvore arvore;
};

TEST_F(ModeloRacaTeste, MontaPeloManifesto) {
    ModeloPersonagem* p = troll();
    // proprio is dereferenced in the next line, so the test must stop here if the generic model
    // was used.
    ASSERT_TRUE(p->tem_modelo_proprio());
    ModeloRaca& k = *p->proprio;
    EXPECT_EQ(k.corpo->nome(), "Corpo");
    EXPECT_EQ(k.arvore->nome(), "Arvore");
    EXPECT_EQ(k.estado, "locomocao");
    EXPECT_EQ(k.estado_atual(), "locomocao");
    EXPECT_EQ(k.malhas.size(), 2u);
    ASSERT_NE(k.material_raca(), nullptr);
    EXPECT_EQ(k.material_raca()->nome(), "Troll_material");
    EXPECT_EQ(k.malhas[0]->material_ativo(0), k.material_raca());
    // A key that cuts or alters a clip gets its own copy in the "raca" library, hence the prefix.
    // A key that uses the clip as it stands points to the file's own name, "Idle".
    EXPECT_EQ(k.clipe("corte"), "raca/corte");
    EXPECT_EQ(k.clipe("parado"), "Idle");
    EXPECT_TRUE(p->anda_de_costas());
    EXPECT_NEAR(p->altura(), 2.3, 1e-9);
    EXPECT_NEAR(p->distancia_camera(), 11.0, 1e-9);
    // The figure exposes the race model's own player, so code that reads animador works with both
    // kinds of model.
    EXPECT_EQ(p->animador, k.player);
    for (const char* s : {"locomocao", "de_costas", "pulo", "queda", "pouso", "morte"})
        EXPECT_TRUE(k.maquina()->tem_estado(s)) << s;
    // Landing leaves by itself at the end of its clip, without a call to locomover. Going from
    // fall to jump waits for an explicit request and blends over TRANSICAO.
    const motor::TransicaoEstado* pouso = k.maquina()->transicao("pouso", "locomocao");
    ASSERT_NE(pouso, nullptr);
    EXPECT_TRUE(pouso->automatica);
    EXPECT_EQ(pouso->troca, motor::ModoTroca::NO_FIM);
    EXPECT_FALSE(k.maquina()->transicao("queda", "pulo")->automatica);
    EXPECT_DOUBLE_EQ(k.maquina()->transicao("queda", "pulo")->esmaecimento, ModeloRaca::TRANSICAO);
}

TEST_F(ModeloRacaTeste, SexoPedidoEChaveDoKit) {
    ModeloPersonagem* m = troll();
    ModeloPersonagem* f = troll(Valor::object(), "feminino");
    EXPECT_EQ(f->proprio->sexo, "feminino");
    EXPECT_NEAR(f->altura(), 2.13, 1e-9);
    // Os blocos de sexo mudam as animações: cada sexo tem a sua biblioteca.
    EXPECT_NE(m->proprio->chave_kit(), f->proprio->chave_kit());
    EXPECT_NE(m->proprio->player->biblioteca("raca"), f->proprio->player->biblioteca("raca"));
    // The female block redirects "correr" to the walking clip. This is why the library cannot be
    // shared between the sexes.
    EXPECT_EQ(f->proprio->clipe("correr"), "Walk");
    // Dois da mesma raça e sexo dividem biblioteca e material.
    ModeloPersonagem* m2 = troll();
    EXPECT_EQ(m->proprio->player->biblioteca("raca"), m2->proprio->player->biblioteca("raca"));
    // The race material is one shared object, so changing it in place would alter all trolls that
    // use it. Tints and appearances therefore go into separate materials.
    EXPECT_EQ(m->proprio->material_raca(), m2->proprio->material_raca());
}

TEST_F(ModeloRacaTeste, CaiNoGenericoComAviso) {
    struct Caso {
        const char* manifesto;
        bool apagar_modelo;
        const char* aviso;
    };
    // The first and last cases fail on the model: its file is gone, or the manifest names none for
    // the sex, which leaves the parentheses empty. The middle two fail on the manifest, which
    // lacks "correr" in one and "queda" in the other.
    const Caso casos[] = {
        {MANIFESTO_TROLL, true, "Modelo da raça Troll não carregou (troll_m.glb): usando o genérico"},
        {R"({"arquivos": {"masculino": "troll_m.glb"}, "animacoes": {"parado": {"clipe": "Idle"}, "queda": {"clipe": "Fall"}}})",
         false, "Manifesto inválido: assets/racas/troll/manifesto.json (usando o modelo genérico)"},
        {R"({"arquivos": {"masculino": "troll_m.glb"}, "animacoes": {"parado": {"clipe": "Idle"}, "correr": {"clipe": "Run"}}})",
         false, "Manifesto inválido: assets/racas/troll/manifesto.json (usando o modelo genérico)"},
        {R"({"arquivos": {}, "animacoes": {"parado": {"clipe": "Idle"}, "correr": {"clipe": "Run"}, "queda": {"clipe": "Fall"}}})",
         false, "Modelo da raça Troll não carregou (): usando o genérico"},
    };
    for (const Caso& c : casos) {
        // Without this the manifest and model of the previous round would be reused and the new
        // files never read.
        ModeloRaca::limpar_cache();
        acervo.escrever("assets/racas/troll/manifesto.json", c.manifesto);
        if (c.apagar_modelo) std::filesystem::remove(acervo.pasta() / "assets/racas/troll/troll_m.glb");
        // A new capture in each round keeps a warning from an earlier case from satisfying this
        // one.
        motor::CapturaRegistro registro;
        ModeloPersonagem* p = troll();
        EXPECT_FALSE(p->tem_modelo_proprio()) << c.aviso;
        EXPECT_TRUE(registro.contem(c.aviso)) << c.aviso;
        EXPECT_EQ(p->corpo()->nome(), "character-male-a");
        // Puts back the model that the first case deletes, so that the later cases fail for their
        // own reason.
        acervo.figura("assets/racas/troll/troll_m.glb", figura_troll());
    }
    // Sem permissão para o modelo da raça, o genérico mesmo com um manifesto bom.
    ModeloRaca::limpar_cache();
    acervo.escrever("assets/racas/troll/manifesto.json", MANIFESTO_TROLL);
    auto* p = arvore.raiz()->criar_filho<ModeloPersonagem>("Generico");
    // The last argument forbids the race model, so manifest and file are valid and still not used.
    p->configurar("Troll", "masculino", 0, Valor::object(), false);
    EXPECT_FALSE(p->tem_modelo_proprio());
}

TEST_F(ModeloRacaTeste, LocomocaoPorVelocidadeEFatorDeCorpo) {
    struct Caso {
        int corpo;
        double horizontal;
        bool de_costas;
        const char* estado;
        float posicao;
        double escala;
    };
    // Up to 0.25 counts as standing, with the position at 0. Above that the position follows the
    // speed up to the natural run, 3.0, and the excess goes to the time scale: 6.0 / 3.0 = 2.0,
    // while 9.0 / 3.0 = 3.0 is cut to 2.6. Backwards there is no blend, only a time scale from a
    // natural speed of 1.0, held between 0.6 and 2.0: 0.5 gives 0.6 and 5.0 gives 2.0.
    const Caso casos[] = {
        {0, 0.0, false, "locomocao", 0.0f, 1.0},   {0, 0.25, false, "locomocao", 0.0f, 1.0},
        {0, 0.26, false, "locomocao", 0.26f, 1.0}, {0, 1.5, false, "locomocao", 1.5f, 1.0},
        {0, 3.0, false, "locomocao", 3.0f, 1.0},   {0, 6.0, false, "locomocao", 3.0f, 2.0},
        {0, 9.0, false, "locomocao", 3.0f, 2.6},   {5, 3.15, false, "locomocao", 3.15f, 1.0},
        {5, 6.3, false, "locomocao", 3.15f, 2.0},  {0, 0.5, true, "de_costas", 0.0f, 0.6},
        {0, 1.5, true, "de_costas", 0.0f, 1.5},    {0, 5.0, true, "de_costas", 0.0f, 2.0},
        {-5, 0.95, true, "de_costas", 0.0f, 1.0},  {0, 0.2, true, "locomocao", 0.0f, 1.0},
    };
    for (const Caso& c : casos) {
        // The body size scales the natural speeds: with 5, the run is 3.0 * 1.05 = 3.15, so a
        // speed of 6.3 gives a time scale of 2.0. With -5, walking back at 0.95 gives exactly 1.0.
        ModeloPersonagem* p = troll(Valor{{"jogador", {{"corpo", c.corpo}}}});
        ModeloRaca& k = *p->proprio;
        k.locomover(c.horizontal, 0.0, true, c.de_costas);
        const std::string caso = std::to_string(c.corpo) + " " + std::to_string(c.horizontal);
        EXPECT_EQ(k.estado, c.estado) << caso;
        // Wrapped in std::string to compare the text; == on two const char* would compare
        // addresses.
        if (std::string(c.estado) == "locomocao") {
            EXPECT_NEAR(k.espaco_locomocao()->posicao(), c.posicao, 1e-5f) << caso;
            EXPECT_NEAR(k.escala_locomocao()->escala(), c.escala, 1e-9) << caso;
        } else {
            EXPECT_NEAR(k.escala_de_costas()->escala(), c.escala, 1e-9) << caso;
        }
        // Os pontos do espaço ficam nas velocidades do manifesto, qualquer que seja o corpo.
        EXPECT_FLOAT_EQ(k.espaco_locomocao()->maximo(), 3.0f);
        EXPECT_NEAR(k.velocidade_natural("correr"), 3.0 * (1 + c.corpo / 100.0), 1e-9);
    }
}

TEST_F(ModeloRacaTeste, NoArEPouso) {
    ModeloRaca& k = *troll()->proprio;
    // Subida lenta conta como queda, mesmo com pulo no manifesto.
    k.locomover(0, 0.3, false);
    EXPECT_EQ(k.estado, "queda");
    k.locomover(0, 0, true);
    EXPECT_EQ(k.estado, "pouso");
    // Standing still on the ground again must not cut the landing short: the state holds until the
    // clip ends.
    passar(0.1);
    k.locomover(0, 0, true);
    EXPECT_EQ(k.estado, "pouso");
    passar(0.5);
    // estado_atual() is what the machine is playing and changes by its own transition. The field
    // estado is what was last requested and catches up on the next call to locomover, so the two
    // are checked in this order.
    EXPECT_EQ(k.estado_atual(), "locomocao");
    k.locomover(0, 0, true);
    EXPECT_EQ(k.estado, "locomocao");

    k.locomover(0, 2.0, false);
    EXPECT_EQ(k.estado, "pulo");
    passar(0.1);
    // At the top of the jump the vertical speed is 0, and that alone must not end the jump; a
    // clear descent, -0.6, does.
    k.locomover(0, 0.0, false);
    EXPECT_EQ(k.estado, "pulo");
    k.locomover(0, -0.6, false);
    EXPECT_EQ(k.estado, "queda");
    // Tocar o chão andando pula o pouso.
    k.locomover(2.0, 0, true);
    EXPECT_EQ(k.estado, "locomocao");

    // O pulo acaba sozinho: a queda vem no fim do clipe.
    k.locomover(0, 2.0, false);
    passar(0.7);
    // The body is still rising slowly, as the jump clip has run out after 0.7 s. The same call 0.1
    // s into the jump would have kept "pulo".
    k.locomover(0, 0.2, false);
    EXPECT_EQ(k.estado, "queda");
}

TEST_F(ModeloRacaTeste, AcoesMorteEPapeis) {
    ModeloPersonagem* p = troll();
    ModeloRaca& k = *p->proprio;
    // The return value is the length in seconds of what was started, so a caller can time its
    // effects by it.
    EXPECT_NEAR(k.tocar_chave("martelar"), 1.2, 1e-6);
    EXPECT_EQ(k.acao, "martelar");
    passar(0.05);
    EXPECT_TRUE(k.acao_ativa());
    // Ficar parado não corta a ação; andar corta.
    k.locomover(0, 0, true);
    EXPECT_EQ(k.acao, "martelar");
    k.locomover(1.0, 0, true);
    EXPECT_EQ(k.acao, "");
    // The name of the action is cleared at once, but the clip still has to fade out, so
    // acao_ativa() is read only after some time has passed.
    passar(0.3);
    EXPECT_FALSE(k.acao_ativa());

    EXPECT_NEAR(p->tocar_papel("ataque"), 1.2, 1e-6);
    // The two answers differ: 0.0 for "magia" and -1.0 for "derrota". The generic model also gives
    // -1.0 for a role, so callers must not treat the result as a plain duration.
    EXPECT_DOUBLE_EQ(p->tocar_papel("magia"), 0.0);
    EXPECT_DOUBLE_EQ(p->tocar_papel("derrota"), -1.0);
    p->tocar("emote-no");  // sem equivalência: parado, e a ação sai
    EXPECT_EQ(k.acao, "");
    EXPECT_EQ(k.estado, "locomocao");
    // Here the number is a multiplier and not a speed: "walk" sets the position to the natural
    // walk, 1.5, and 1.4 goes unchanged to the time scale.
    p->tocar("walk", 1.4);
    EXPECT_NEAR(k.espaco_locomocao()->posicao(), 1.5f, 1e-6f);
    EXPECT_NEAR(k.escala_locomocao()->escala(), 1.4, 1e-9);

    EXPECT_NEAR(k.tocar_chave("morte"), 1.5, 1e-6);
    EXPECT_EQ(k.estado, "morte");
    // Death is final for this model: other keys return 0.0 and start nothing, and locomover
    // changes nothing on the ground or in the air. Only "morte" itself still answers with its
    // length.
    EXPECT_DOUBLE_EQ(k.tocar_chave("parado"), 0.0);
    EXPECT_DOUBLE_EQ(k.tocar_chave("martelar"), 0.0);
    k.locomover(3.0, 0, true);
    k.locomover(0, 3.0, false);
    EXPECT_EQ(k.estado, "morte");
    EXPECT_NEAR(k.tocar_chave("morte"), 1.5, 1e-6);
    EXPECT_DOUBLE_EQ(k.tocar_chave("inexistente"), 0.0);
}

TEST_F(ModeloRacaTeste, TrechosReamostrados) {
    ModeloRaca& k = *troll()->proprio;
    auto corte = k.player->obter_animacao("raca/corte");
    ASSERT_NE(corte, nullptr);
    EXPECT_NEAR(corte->duracao, 0.5, 1e-9);
    EXPECT_FALSE(corte->loop);
    ASSERT_FALSE(corte->trilhas.empty());
    // The cut is sampled at 60 keys per second with both ends included: 0.5 * 60 = 30 intervals,
    // so 31 keys.
    EXPECT_EQ(corte->trilhas[0].contar_chaves(), 31u);
    EXPECT_NEAR(corte->trilhas[0].tempos[1], 1.0 / 60.0, 1e-6);
    auto fim = k.player->obter_animacao("raca/fim");
    ASSERT_NE(fim, nullptr);
    EXPECT_EQ(fim->trilhas[0].contar_chaves(), 19u);

    // Quadril preso em x e z: só a altura anda.
    auto viagem = k.player->obter_animacao("raca/viagem");
    // "Travel" is the untouched clip of the file, used as the reference. At 0.5 s the copy must
    // still have the x and z of the start, while y has risen by 0.1.
    auto origem = k.player->obter_animacao("Travel");
    ASSERT_NE(viagem, nullptr);
    const motor::Trilha& t = viagem->trilhas[0];
    const Vetor3 inicio = origem->trilhas[0].amostrar_vetor(0.0f);
    const Vetor3 meio = t.amostrar_vetor(0.5f);
    EXPECT_NEAR(meio.x, inicio.x, 1e-5f);
    EXPECT_NEAR(meio.z, inicio.z, 1e-5f);
    EXPECT_NEAR(meio.y, inicio.y + 0.1f, 1e-5f);
}

TEST_F(ModeloRacaTeste, AnimacoesDeArquivoAParte) {
    teste::Figura golpe = figura_troll();
    // With the meshes gone the file holds only the skeleton and its clip, enough for a file that
    // supplies animation alone.
    golpe.malhas.clear();
    golpe.clipes = {{"Swing", 2.0f, 5}};
    acervo.figura("assets/racas/troll/golpe.glb", golpe);
    std::string m = MANIFESTO_TROLL;
    // The searched text must match the manifest letter for letter. If it is not found, find
    // returns npos and replace throws std::out_of_range, which ends the test at once.
    m.replace(
        m.find("\"dano\": {\"clipe\": \"Hit\"},"), 27,
        "\"dano\": {\"clipe\": \"Hit\"}, \"golpe\": {\"animacao\": \"golpe.glb\"}, "
        "\"golpe_curto\": {\"animacao\": \"golpe.glb\", \"de\": 0.5, \"loop\": true}, "
        "\"sumido\": {\"animacao\": \"nao_ha.glb\"}, \"sem_clipe\": {\"clipe\": \"Nada\", \"de\": 0.1},");
    acervo.escrever("assets/racas/troll/manifesto.json", m);
    ModeloRaca& k = *troll()->proprio;
    auto inteiro = k.player->obter_animacao("raca/golpe");
    auto curto = k.player->obter_animacao("raca/golpe_curto");
    // "golpe" takes the whole 2.0 s and does not loop by default. "golpe_curto" starts at 0.5,
    // which leaves 1.5 s, and loops because the manifest says so.
    ASSERT_NE(inteiro, nullptr);
    ASSERT_NE(curto, nullptr);
    EXPECT_NEAR(inteiro->duracao, 2.0, 1e-6);
    EXPECT_FALSE(inteiro->loop);
    EXPECT_NEAR(curto->duracao, 1.5, 1e-6);
    EXPECT_TRUE(curto->loop);
    // A missing file or clip only drops its own key: no entry is created, and the model with its
    // other animations is still built.
    EXPECT_EQ(k.player->obter_animacao("raca/sumido"), nullptr);
    EXPECT_EQ(k.player->obter_animacao("raca/sem_clipe"), nullptr);
    EXPECT_NEAR(k.tocar_chave("golpe_curto"), 1.5, 1e-6);
    // Uma chave fora da biblioteca não toca nada.
    EXPECT_DOUBLE_EQ(k.tocar_chave("sumido"), 0.0);
}

TEST_F(ModeloRacaTeste, TrechoComBaseDoQuadril) {
    // Armadura escalada e girada: o quadril fica preso no espaço do modelo, não no do osso.
    motor::Clipe origem;
    origem.duracao = 1.0;
    origem.adicionar_trilha("Arm/Esq:mixamorig:Hips", motor::TipoTrilha::POSICAO)
        .chave(0.0f, Vetor3(0, 1, 0))
        .chave(1.0f, Vetor3(1, 1, 2));
    // This base turns (x, y, z) into 0.01 * (x, -z, y). The start (0, 1, 0) becomes (0, 0, 0.01)
    // and the end (1, 1, 2) becomes (0.01, -0.02, 0.01), so the model's y is moved by the bone's
    // z.
    const motor::Matriz3 base =
        glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), Vetor3(1, 0, 0))) * 0.01f;
    // Locking "y" must give an end of (0.01, 0, 0.01) in the model's space. Locking the bone's y
    // instead would change nothing, as it is 1 in both keys, and the hips would still sink by
    // 0.02. The -1 runs the cut to the end of the clip.
    auto c = ModeloRaca::trecho(origem, 0, -1, 1, "y", base);
    const Vetor3 fim = base * c->trilhas[0].amostrar_vetor(1.0f);
    const Vetor3 zero = base * Vetor3(0, 1, 0);
    const Vetor3 livre = base * Vetor3(1, 1, 2);
    EXPECT_NEAR(fim.y, zero.y, 1e-6f);
    EXPECT_NEAR(fim.x, livre.x, 1e-6f);
    EXPECT_NEAR(fim.z, livre.z, 1e-6f);
    EXPECT_NEAR(c->passo, 1.0 / 30.0, 1e-9);
}

TEST_F(ModeloRacaTeste, PulsoDeBrilho) {
    ModeloPersonagem* p = troll();
    ModeloRaca& k = *p->proprio;
    // Neither of these names may leave an overlay on the meshes, and neither may fail.
    p->pulso("vazio");
    p->pulso("sem_entrada");
    EXPECT_EQ(k.malhas[0]->material_overlay, nullptr);
    p->pulso("regeneracao");
    auto primeiro = k.malhas[0]->material_overlay;
    ASSERT_NE(primeiro, nullptr);
    passar(0.3);
    // The second pulse starts while the first is still running and replaces its material with a
    // new one, shared by both meshes.
    p->pulso("regeneracao");
    auto segundo = std::dynamic_pointer_cast<motor::MaterialShader>(k.malhas[1]->material_overlay);
    ASSERT_NE(segundo, nullptr);
    EXPECT_NE(segundo, primeiro);
    EXPECT_EQ(segundo->shader(), "assets/shaders/brilho_borda");
    passar(0.22);
    EXPECT_NEAR(*segundo->parametros().obter_como<float>("forca"), 1.0f, 0.1f);
    // This is 0.82 s after the second pulse and 1.12 s after the first. The first one's ending has
    // already come due by now and must not remove the overlay of the second, which goes only
    // between 0.82 and 0.92 s of its own time.
    passar(0.6);
    EXPECT_EQ(k.malhas[0]->material_overlay, segundo);
    passar(0.1);
    EXPECT_EQ(k.malhas[0]->material_overlay, nullptr);
    EXPECT_EQ(k.malhas[1]->material_overlay, nullptr);
}

TEST_F(ModeloRacaTeste, AparenciaDoJogador) {
    // "nenhuma" is written as neutral values, with an empty channel mask, black and no scar, and
    // not by leaving the parameters out.
    ModeloPersonagem* p = troll(Valor{{"jogador", {{"pele", "oliva"}, {"pintura", "nenhuma"}}}});
    ModeloRaca& k = *p->proprio;
    auto m = std::dynamic_pointer_cast<motor::MaterialShader>(k.malhas[0]->material_ativo(0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nome(), "Troll_aparencia");
    const motor::TabelaUniformes& u = m->parametros();
    EXPECT_EQ(*u.obter_como<motor::Vetor4>("pintura_canal"), motor::Vetor4(0));
    EXPECT_EQ(u.obter_como<motor::Cor>("cor_pintura")->para_hex(true), "000000ff");
    EXPECT_FLOAT_EQ(*u.obter_como<float>("pintura_cicatriz"), 0.0f);
    EXPECT_EQ(u.obter_como<motor::Cor>("cor_pele")->para_hex(false), "5e602f");
    // Sem trança, a do cabelo.
    EXPECT_EQ(u.obter_como<motor::Cor>("cor_tranca")->para_hex(false), "1f1b18");

    // A race model is updated in place, so k stays valid after this call. The generic model, in
    // contrast, gets a new body.
    p->aplicar_aparencia(Valor{{"corpo", 5}});
    EXPECT_EQ(p->aparencia["pele"], "oliva");
    EXPECT_NEAR(k.corpo->escala().x, 1.05f, 1e-6f);
    EXPECT_EQ(k.malhas[0]->material_ativo(0), m);  // o corpo não entra na chave do material
    // Collision sizes follow the body, 0.45 * 1.05 = 0.4725, while the layer does not change.
    EXPECT_NEAR(p->colisao()["raio"].get<double>(), 0.45 * 1.05, 1e-9);
    EXPECT_EQ(p->colisao()["camada"], 2);

    p->aplicar_aparencia(Valor{{"pintura", "cicatrizes_rituais"}, {"corpo", -5}});
    auto c = std::dynamic_pointer_cast<motor::MaterialShader>(k.malhas[0]->material_ativo(0));
    // The scar paint selects the fourth channel of the mask and raises its own flag, so the shader
    // is told of it in two places that must agree.
    EXPECT_EQ(*c->parametros().obter_como<motor::Vetor4>("pintura_canal"), motor::Vetor4(0, 0, 0, 1));
    EXPECT_EQ(c->parametros().obter_como<motor::Cor>("cor_pintura")->para_hex(false), "dcb6a2");
    EXPECT_FLOAT_EQ(*c->parametros().obter_como<float>("pintura_cicatriz"), 1.0f);
    // A body of -5 shortens the collision as well: 2.2 * 0.95 = 2.09.
    EXPECT_NEAR(p->colisao()["altura"].get<double>(), 2.09, 1e-9);

    k.limpar_aparencia();
    EXPECT_EQ(k.malhas[0]->material_ativo(0), k.material_raca());
    EXPECT_NEAR(k.corpo->escala().x, 1.0f, 1e-6f);
}

TEST_F(ModeloRacaTeste, RoupaDeMorador) {
    ModeloPersonagem* a =
        troll(Valor{{"pele", "#556b2f"}, {"acessorios", {"lanca", "martelo", "capuz", "xale"}}});
    ModeloPersonagem* b = troll(Valor{{"pele", "#556b2f"}});
    ModeloRaca& k = *a->proprio;
    // The tinted material is shared by skin colour: the two trolls wear different accessories and
    // still get the same object.
    EXPECT_EQ(k.malhas[0]->material_ativo(0), b->proprio->malhas[0]->material_ativo(0));
    auto tingido = std::dynamic_pointer_cast<motor::MaterialPadrao>(k.malhas[0]->material_ativo(0));
    ASSERT_NE(tingido, nullptr);
    EXPECT_EQ(tingido->albedo.para_hex(false), "556b2f");
    EXPECT_NE(tingido, k.material_raca());

    // An accessory hangs from a node named after its bone. Spear and hammer both use the right
    // hand, so the second node gets a 2 at the end of its name.
    motor::No* lanca = k.corpo->encontrar("Acessorio_RightHand");
    ASSERT_NE(lanca, nullptr);
    auto* haste = dynamic_cast<motor::InstanciaMalha*>(lanca->filho(0));
    auto* ponta = dynamic_cast<motor::InstanciaMalha*>(haste->filho(0));
    auto* martelo =
        dynamic_cast<motor::InstanciaMalha*>(k.corpo->encontrar("Acessorio_RightHand2")->filho(0));
    // Pieces of the same colour share one material even across accessories, here the spear's shaft
    // and the hammer's first piece. The spear's tip has another one.
    EXPECT_EQ(haste->material_override, martelo->material_override);
    EXPECT_NE(ponta->material_override,
              martelo->filho(0) ? dynamic_cast<motor::InstanciaMalha*>(martelo->filho(0))->material_override
                                : nullptr);
    EXPECT_EQ(ponta->posicao(), Vetor3(0, 1.65f, 0));
    EXPECT_NE(k.corpo->encontrar("Acessorio_Head"), nullptr);

    // Vestir de novo troca: os acessórios anteriores saem.
    k.vestir(Valor{{"acessorios", {"manto"}}});
    // The old accessories can no longer be found right after the call, with no frame in between,
    // so a new accessory on the same bone keeps the name without a number.
    EXPECT_EQ(k.corpo->encontrar("Acessorio_RightHand"), nullptr);
    EXPECT_EQ(k.corpo->encontrar("Acessorio_Head"), nullptr);
    EXPECT_NE(k.corpo->encontrar("Acessorio_Spine2"), nullptr);
}

TEST_F(ModeloRacaTeste, AcessoriosMedidosEmMetros) {
    struct Caso {
        float escala_armadura;
        bool na_arvore;
        float f;
    };
    // An armature scaled by 0.01 would shrink whatever hangs from its bones, so the accessory is
    // enlarged by 1 / 0.01 = 100: a height of 0.2 becomes 20 and a width of 1.25 becomes 125.
    // Outside the tree no correction is made, and the factor stays 1.
    const Caso casos[] = {{0.01f, true, 100.0f}, {0.01f, false, 1.0f}, {1.0f, true, 1.0f}};
    for (const Caso& c : casos) {
        ModeloRaca::limpar_cache();
        acervo.figura("assets/racas/troll/troll_m.glb", figura_troll(c.escala_armadura));
        // Created anew in each round, so the model hung from it does not outlive the round.
        motor::No3D raiz_solta;
        motor::No& pai = c.na_arvore ? *arvore.raiz() : raiz_solta;
        auto* p = pai.criar_filho<ModeloPersonagem>("Vestido");
        p->configurar("Troll", "masculino", 0, Valor{{"acessorios", {"manto"}}});
        auto* manto = dynamic_cast<motor::No3D*>(p->proprio->corpo->encontrar("Acessorio_Spine2")->filho(0));
        ASSERT_NE(manto, nullptr);
        // The tolerance grows with the factor, since an error of 1 mm in the model is 0.1 in the
        // space of a bone scaled by 0.01.
        EXPECT_NEAR(manto->posicao().y, 0.2f * c.f, 1e-3f * c.f);
        EXPECT_NEAR(manto->posicao().z, -0.02f * c.f, 1e-3f * c.f);
        EXPECT_NEAR(manto->escala().x, 1.25f * c.f, 1e-3f * c.f);
        EXPECT_NEAR(manto->escala().y, 0.55f * c.f, 1e-3f * c.f);
        // Only the model under the shared root has to be released by hand; the loose one belongs
        // to the local parent.
        if (c.na_arvore) p->liberar_depois();
    }
}

TEST_F(ModeloRacaTeste, VestirSemMaterialDaRacaSoPoeAcessorios) {
    // The manifest has just the three animations and no material, so there is nothing to tint or
    // mask.
    acervo.escrever("assets/racas/troll/manifesto.json",
                    R"({"arquivos": {"masculino": "troll_m.glb"}, "animacoes": {"parado": {"clipe": "Idle"},
                        "correr": {"clipe": "Run"}, "queda": {"clipe": "Fall"}}})");
    ModeloPersonagem* p = troll(Valor{{"pele", "#ff0000"}, {"acessorios", {"cesto"}}});
    ModeloRaca& k = *p->proprio;
    EXPECT_EQ(k.material_raca(), nullptr);
    // The skin colour is ignored and the surface keeps the file's material, while the basket is
    // still hung on the spine.
    EXPECT_EQ(k.malhas[0]->material_superficie(0), nullptr);
    EXPECT_NE(k.corpo->encontrar("Acessorio_Spine2"), nullptr);
    EXPECT_FALSE(k.tem_mascaras());
    // The body size does not depend on the material: the scale changes to 1.05 and the surfaces
    // stay untouched.
    p->aplicar_aparencia(Valor{{"corpo", 5}});
    EXPECT_EQ(k.malhas[0]->material_superficie(0), nullptr);
    EXPECT_NEAR(k.corpo->escala().y, 1.05f, 1e-6f);
}

}  // namespace
}  // namespace ididu
