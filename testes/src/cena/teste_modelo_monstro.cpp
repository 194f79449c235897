// ModeloMonstro e Pecas: escolha do modelo pela família, pelo nome e pela forma; dobra dos acentos;
// corpos humanoides (sexo pela semente, roupa, peças, altura) e de arquivo (cópias, cores, enfeite,
// quedas com aviso); papéis por pedaço de nome de clipe, movimentos feitos à mão, voltas ao parado,
// flutuação, saída e os números de enquadramento. Modelos .glb pequenos num acervo temporário (com os
// nomes de arquivo do catálogo).
#include "src/cena/modelo_monstro.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/instancia_malha.hpp"
#include "src/cena/componentes/pecas_monstro.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/modelo_raca.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

using motor::Vetor3;

// Criatura de arquivo: raiz, corpo e cabeça "Head", uma malha por material dado, os clipes dados.
teste::Figura criatura(const std::vector<std::string>& clipes,
                       const std::vector<std::string>& materiais = {"Pelo"}, bool com_cabeca = true) {
    teste::Figura f;
    // The third bone stays in place and changes its name when com_cabeca is false, so a creature
    // without a head differs in nothing else from one that has it.
    f.ossos = {{"Root", -1, {0, 0, 0}},
               {"Body", 0, {0, 0.5f, 0}},
               {com_cabeca ? "Head" : "Neck", 1, {0, 0.4f, 0.3f}}};
    // The meshes are named Malha0, Malha1 and so on in the order of materiais. Later tests use
    // that index to reach the part painted with a given material.
    for (size_t i = 0; i < materiais.size(); ++i)
        f.malhas.push_back(
            {"Malha" + std::to_string(i), 0.1f * float(i), 0.1f * float(i) + 1.0f, 0.5f, 1, materiais[i]});
    // Clips last one second, so the times returned by tocar are easy to follow: at speed 2.0 an
    // attack takes 0.5 s.
    for (const std::string& c : clipes) f.clipes.push_back({c, 1.0f, 1});
    return f;
}

class ModeloMonstroTeste : public ::testing::Test {
  protected:
    ModeloMonstroTeste() : acervo("monstro") {
        acervo.genericos(teste::clipes_genericos());
        const std::string p = "assets/modelos/monstros/";
        // The clip lists are uneven on purpose for the role tests: the horse has an attack and a
        // hit, the wolf has a bite but nothing for a hit or for death. Adding a clip to one of
        // these figures can change which clip a role finds.
        acervo.figura(p + "morlanti-fazenda/Horse.fbx", criatura({"Horse_Idle", "Horse_Walk", "Horse_Attack",
                                                                  "Horse_HitRecieve", "Horse_Death"}));
        acervo.figura(p + "morlanti-animais/Wolf.fbx",
                      criatura({"Wolf_Idle", "Wolf_Run", "Wolf_Bite_Front"}));
        // The five materials become Malha0 to Malha4 in this order, so Wings is 0, Beak is 2 and
        // Body is 4 in the colour checks.
        acervo.figura(p + "morlanti-animais/Eagle.fbx",
                      criatura({"Eagle_Idle", "Eagle_Flying", "Eagle_Attack"},
                               {"Wings", "Head", "Beak", "Claws", "Body"}));
        acervo.figura(p + "morlanti-inimigos/Wasp.fbx", criatura({"Wasp_Flying", "Wasp_Attack"}));
        acervo.figura(p + "morlanti-animais/Piranha.fbx",
                      criatura({"Fish_Idle", "Fish_Swimming", "Fish_Bite", "Fish_Attack"}));
        // This creature has no clips and no bone called "Head". It serves as the generic body and
        // makes the model use its hand-made movements.
        acervo.figura(p + "morlanti-monstros/Slime.fbx", criatura({}, {"Gosma"}, false));
        acervo.figura(p + "morlanti-fazenda/Cow.fbx", criatura({"Cow_Idle"}));
    }
    // The model cache is static and outlives a test, while each test writes different figures
    // under the same paths. Clearing it on both sides keeps a figure from one test out of the
    // next.
    void SetUp() override { ModeloRaca::limpar_cache(); }
    void TearDown() override { ModeloRaca::limpar_cache(); }

    ModeloMonstro* monstro(std::string_view forma, int64_t semente = 0, std::string_view familia = {},
                           std::string_view nome = {}) {
        // The tree owns the node, so the returned pointer is good as long as arvore lives and no
        // test needs to delete it. A test may create several monsters side by side under the root.
        auto* m = arvore.raiz()->criar_filho<ModeloMonstro>("Monstro");
        m->configurar(forma, semente, familia, nome);
        return m;
    }
    static motor::MaterialPadrao* material(motor::No* no, size_t superficie = 0) {
        // The override is looked at first because it hides the material of the surface. The result
        // is null when the node is missing, is not a mesh or has another kind of material.
        auto* mi = dynamic_cast<motor::InstanciaMalha*>(no);
        if (!mi) return nullptr;
        if (mi->material_override) return dynamic_cast<motor::MaterialPadrao*>(mi->material_override.get());
        return dynamic_cast<motor::MaterialPadrao*>(mi->material_ativo(superficie).get());
    }

    // Members are destroyed in reverse order of declaration, so the tree and its nodes go away
    // first and the model files after them.
    teste::Acervo acervo;
    motor::Arvore arvore;
};

TEST(ModeloMonstroEscolha, FamiliaNomeEForma) {
    struct Caso {
        const char* forma;
        const char* familia;
        const char* nome;
        const char* modelo;
    };
    // The order of the name rules decides when two words match: "Rei Bandido" is "ladino" and
    // "Bandido Arqueiro" is "arqueiro". "Rei" counts at the start of the name, as in "Rei Arthur",
    // but not in "Grande Rei". A known family works even with an unknown form: "kraken" with
    // "wild-horses" gives "cavalos", and with no usable family it ends in "generica".
    const Caso casos[] = {
        {"fada", "sem-regra", "", "fada"},
        {"humanoide", "beast", "Mago Selvagem", "humanoide"},
        {"fera", "beast", "Chihuahua Raivoso", "cao_pequeno"},
        {"fera", "feline", "Leão da Montanha", "felino"},
        {"fera", "feline", "Gato Preto", "gato"},
        {"ave", "bird", "Bando de Corvos", "bando_de_passaros"},
        {"ave", "bird", "Pássaro Azul", "passaro_pequeno"},
        {"ave", "bird", "Gansa Dourada", "gansa_dourada"},
        {"ave", "bird", "Águia", "ave"},
        {"humanoide", "", "Rei", "nobre"},
        {"humanoide", "", "Grande Rei", "humanoide"},
        {"humanoide", "", "Rei Bandido", "ladino"},
        {"humanoide", "", "Bandido Arqueiro", "arqueiro"},
        {"humanoide", "", "Rei Arthur", "nobre"},
        {"humanoide", "mage", "Druida da Terra", "mago"},
        {"humanoide", "", "Gnomo Ladino", "pequeno_humanoide"},
        {"humanoide", "", "Duende da Mata", "pequeno_humanoide"},
        {"humanoide", "", "Soldado Raso", "guerreiro"},
        {"humanoide", "tree-advocate", "Feiticeira", "humanoide"},
        {"kraken", "sem-regra", "Kraken", "generica"},
        {"kraken", "wild-horses", "", "cavalos"},
        {"dragao", "dragon", "Dragão Pigmeu", "dragao_pequeno"},
        {"dragao", "dragon", "Dragão de Gelo", "dragao_de_gelo"},
        {"dragao", "dragon", "Dragão Vermelho", "dragao"},
        {"fada", "coffee-sprite", "Ninfa do Café", "dama_da_agua"},
        {"humanoide", "centaur", "Centauro", "arqueiro"},
        {"fera", "unicorn", "Potro Branco", "unicornio_filhote"},
        {"fera", "boar", "Leitão", "porco"},
        {"urso", "", "Urso", "urso"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ModeloMonstro::modelo_para(c.forma, c.familia, c.nome), c.modelo)
            << c.forma << " " << c.nome;
}

TEST(ModeloMonstroEscolha, DobraDeAcentosELinhas) {
    EXPECT_EQ(ModeloMonstro::_sem_acento("Pássaro Azul"), "passaro azul");
    // Letters are lowered as well as folded, and the hyphen and space stay. Ñ becomes ñ but keeps
    // its tilde, so a name rule that contains an n does not match it.
    EXPECT_EQ(ModeloMonstro::_sem_acento("ÁGUIA-ÇÃO Ñu"), "aguia-cao ñu");
    EXPECT_EQ(ModeloMonstro::_sem_acento("àâäéèêëíìîïóòôõöúùûü"), "aaaeeeeiiiiooooouuuu");
    EXPECT_TRUE(ModeloMonstro::linha_da_forma("fada").humano);
    EXPECT_FLOAT_EQ(ModeloMonstro::linha_da_forma("fada").flutua, 1.0f);
    EXPECT_EQ(ModeloMonstro::linha_da_forma("cavalo").grupo, 1);
    // An unknown form gets the "generica" row, so the caller always has a row to read.
    EXPECT_EQ(ModeloMonstro::linha_da_forma("nada").chave, "generica");
    EXPECT_EQ(ModeloMonstro::linha_da_forma("fera").arquivo, "morlanti-animais/Wolf.fbx");
    // As alturas das formas são as da escala.
    for (const LinhaMonstro& l : ModeloMonstro::FORMAS)
        EXPECT_FLOAT_EQ(l.altura, Escala::altura_monstro(l.chave)) << l.chave;
}

TEST_F(ModeloMonstroTeste, HumanoidePelaSementeEEstilo) {
    struct Caso {
        const char* familia;
        const char* nome;
        int64_t semente;
        const char* sexo;
        const char* modelo;
    };
    // Where the style leaves it open, the seed decides: 7 gives "feminino" and 8 "masculino". The
    // odd -7 gives "masculino" too; in C++ -7 % 2 is -1, so parity tests written as == 1 and as !=
    // 0 disagree on it. "master" and "fairy" fix the sex whatever the seed is.
    const Caso casos[] = {
        {"", "Bandido", 7, "feminino", "ladino"},
        {"", "Salteador", 8, "masculino", "humanoide"},
        {"", "Salteador", -7, "masculino", "humanoide"},
        {"master", "", 7, "masculino", "mestre"},
        {"fairy", "", 8, "feminino", "fada"},
        {"", "Gnomo", 9, "masculino", "pequeno_humanoide"},
    };
    for (const Caso& c : casos) {
        ModeloMonstro* m = monstro("humanoide", c.semente, c.familia, c.nome);
        ASSERT_NE(m->humano(), nullptr) << c.nome;
        EXPECT_EQ(m->modelo, c.modelo);
        EXPECT_EQ(m->humano()->sexo, c.sexo) << c.nome << " " << c.semente;
        EXPECT_FALSE(m->humano()->tem_modelo_proprio());
        // For a human form, corpo is the humano node itself and the animator is shared with it, so
        // code that moves the body or plays clips needs no separate case.
        EXPECT_EQ(m->corpo, m->humano());
        EXPECT_EQ(m->animador, m->humano()->animador);
    }
}

TEST_F(ModeloMonstroTeste, RoupaPecasEAlturaDoHumanoide) {
    ModeloMonstro* mago = monstro("humanoide", 0, "mage", "Druida da Terra");
    EXPECT_EQ(material(mago->humano()->corpo()->encontrar("body"))->albedo.para_hex(false),
              motor::Cor(0.5f, 0.38f, 0.24f).para_hex(false));
    // A cabeça fica com a pele do estilo, não com a roupa.
    EXPECT_EQ(material(mago->humano()->corpo()->encontrar("head-a"))->albedo.para_hex(false),
              motor::Cor(0.92f, 0.86f, 0.8f).para_hex(false));
    EXPECT_NE(mago->humano()->encontrar("Cajado"), nullptr);
    EXPECT_NE(mago->humano()->encontrar("Chapeu"), nullptr);

    ModeloMonstro* mestre = monstro("humanoide", 0, "master");
    ModeloMonstro* guerreiro = monstro("humanoide", 0, "", "Guarda Real");
    // The master and the warrior carry pieces with the same node names in different colours, so
    // the colours tell the two sets apart. The diadem belongs to the master alone in this pair.
    EXPECT_EQ(material(mestre->humano()->encontrar("Escudo"))->albedo.para_hex(false), "2f4f8f");
    EXPECT_EQ(material(mestre->humano()->encontrar("Bossa"))->albedo.para_hex(false), "e0b53c");
    EXPECT_EQ(material(mestre->humano()->encontrar("Guarda"))->albedo.para_hex(false), "e0b53c");
    EXPECT_NE(mestre->humano()->encontrar("Diadema"), nullptr);
    EXPECT_EQ(material(guerreiro->humano()->encontrar("Escudo"))->albedo.para_hex(false), "7a5a3a");
    EXPECT_EQ(material(guerreiro->humano()->encontrar("Aro"))->albedo.para_hex(false), "c9ced6");
    EXPECT_EQ(material(guerreiro->humano()->encontrar("Guarda"))->albedo.para_hex(false), "4a3322");
    EXPECT_EQ(guerreiro->humano()->encontrar("Diadema"), nullptr);

    ModeloMonstro* gnomo = monstro("humanoide", 0, "", "Gnomo");
    // The human kit is taken as 1.8 m tall, so a gnome of 1.05 m is scaled by 1.05 / 1.8, about
    // 0.583.
    EXPECT_NEAR(gnomo->humano()->escala().y, 1.05f / 1.8f, 1e-5f);
    // O gorro mede em metros do humano de 1,8 m: encolhe com o nó do personagem.
    motor::No3D* gorro = dynamic_cast<motor::No3D*>(gnomo->humano()->encontrar("Gorro"));
    ASSERT_NE(gorro, nullptr);
    // The global transform also includes the bone and the attachment between the character and the
    // hat. A scale applied twice or undone on the way would show here, though not in the
    // character's own scale.
    const Vetor3 escala_mundo = gorro->transformacao_global().escala();
    EXPECT_NEAR(escala_mundo.y, 1.05f / 1.8f, 1e-4f);

    ModeloMonstro* dama = monstro("fada", 0, "fairy", "Dama do Lago");
    // The water lady is drawn with alpha blending as well as an alpha of 0.8. Alpha alone would
    // not show through without the blend mode.
    motor::MaterialPadrao* agua = material(dama->humano()->corpo()->encontrar("body"));
    EXPECT_EQ(agua->transparencia, motor::Transparencia::MISTURA_ALFA);
    EXPECT_FLOAT_EQ(agua->albedo.a, 0.8f);
    EXPECT_TRUE(agua->emissao_ligada);
}

TEST_F(ModeloMonstroTeste, PecaSemOssoSaiSozinha) {
    teste::Figura f = teste::figura_generica(0.6835f, teste::clipes_genericos());
    f.ossos.pop_back();  // sem "arm-left"
    // This overwrites the masculine figure written by the fixture. The seed 0 matters, because it
    // gives a masculine body and so this file; a feminine one would load a figure that still has
    // the bone.
    acervo.figura("assets/modelos/personagens/character-male-a.glb", f);
    ModeloMonstro* g = monstro("humanoide", 0, "", "Soldado");
    EXPECT_NE(g->humano()->encontrar("Espada"), nullptr);
    EXPECT_EQ(g->humano()->encontrar("Escudo"), nullptr);
}

TEST_F(ModeloMonstroTeste, CorposDeArquivo) {
    ModeloMonstro* cavalos = monstro("fera", 0, "wild-horses");
    ASSERT_NE(cavalos->corpo, nullptr);
    EXPECT_EQ(cavalos->corpo->nome(), "Corpo");
    ASSERT_EQ(cavalos->corpo->contar_filhos(), 2u);
    // The offsets equal -0.77 and -0.49 times 1.7, the target height expected for the horses in
    // NumerosDaArena.
    const Vetor3 segundo = dynamic_cast<motor::No3D*>(cavalos->corpo->filho(1))->posicao();
    EXPECT_NEAR(segundo.x, -1.309f, 1e-4f);
    EXPECT_NEAR(segundo.y, 0.0f, 1e-6f);
    EXPECT_NEAR(segundo.z, -0.833f, 1e-4f);
    EXPECT_NEAR(dynamic_cast<motor::No3D*>(cavalos->corpo->filho(0))->escala().x, 0.2462f, 1e-5f);
    EXPECT_EQ(cavalos->animadores().size(), 2u);
    // Cada cópia tem malha e material próprios, na cor da linha.
    auto* m0 = dynamic_cast<motor::InstanciaMalha*>(cavalos->corpo->filho(0)->encontrar("Malha0"));
    auto* m1 = dynamic_cast<motor::InstanciaMalha*>(cavalos->corpo->filho(1)->encontrar("Malha0"));
    // Separate meshes let each copy be painted by itself. With a shared one, a change of colour on
    // one copy would reach the others.
    EXPECT_NE(m0->malha(), m1->malha());
    EXPECT_EQ(material(m0)->albedo.para_hex(false), "7a5536");
    EXPECT_FLOAT_EQ(material(m0)->rugosidade, 0.85f);

    // De novo na mesma árvore: o corpo novo leva o nome "Corpo" já no quadro em que o velho sai.
    cavalos->configurar("fera", 0, "wild-horses");
    EXPECT_EQ(cavalos->corpo->nome(), "Corpo");
    // The old body leaves during a step of the tree, so the children are counted after one.
    // Counting right after configurar could still find both bodies.
    arvore.passo(1.0 / 60.0);
    EXPECT_EQ(cavalos->contar_filhos(), 1u);

    ModeloMonstro* joaninhas = monstro("pequeno", 0, "ladybugs");
    ASSERT_EQ(joaninhas->corpo->contar_filhos(), 5u);
    const Vetor3 quinta = dynamic_cast<motor::No3D*>(joaninhas->corpo->filho(4))->posicao();
    EXPECT_NEAR(quinta.x, 0.35f, 1e-5f);
    EXPECT_NEAR(quinta.y, 0.3f, 1e-5f);
    EXPECT_NEAR(joaninhas->corpo->posicao().y, 0.9f, 1e-5f);
    const motor::Cor tinta = material(joaninhas->corpo->filho(2)->encontrar("Malha0"))->albedo;
    // The bees supply the untinted colour of the same kind of figure. The ladybug colour is that
    // base multiplied channel by channel by the tint: red is ff, a factor of 1, so it stays as it
    // was, while green and blue get darker.
    const motor::Cor base =
        material(monstro("pequeno", 0, "bees")->corpo->filho(0)->encontrar("Malha0"))->albedo;
    const motor::Cor t = motor::Cor::hex("ff5a4a");
    EXPECT_NEAR(tinta.r, base.r * t.r, 1e-5f);
    EXPECT_NEAR(tinta.g, base.g * t.g, 1e-5f);
    EXPECT_NEAR(tinta.b, base.b * t.b, 1e-5f);

    ModeloMonstro* ave = monstro("ave");
    auto cor_de = [&](const char* malha) {
        return material(ave->corpo->filho(0)->encontrar(malha))->albedo.para_hex(false);
    };
    EXPECT_EQ(cor_de("Malha0"), "5a3b22");
    EXPECT_EQ(cor_de("Malha2"), "e0a52a");
    // The body material must keep a colour other than that of the wings, which shows that the
    // paint is chosen per material and not spread over the whole bird.
    EXPECT_NE(cor_de("Malha4"), "5a3b22");

    ModeloMonstro* unicornio = monstro("fera", 0, "unicorn", "Unicórnio");
    EXPECT_NE(unicornio->corpo->encontrar("Chifre"), nullptr);
    EXPECT_NE(unicornio->corpo->encontrar("Peca_chifre"), nullptr);
    ModeloMonstro* mamute = monstro("fera", 0, "mammoth");
    EXPECT_NE(mamute->corpo->encontrar("Presa"), nullptr);
}

TEST_F(ModeloMonstroTeste, QuedasComAviso) {
    std::filesystem::remove(acervo.pasta() / "assets/modelos/monstros/morlanti-fazenda/Horse.fbx");
    {
        motor::CapturaRegistro registro;
        // The unicorn needs the horse file, so its loss gives one warning and sends the choice
        // back to the form's own model. The horn is left out and the height becomes that of
        // "fera", 1.0, so nothing of the unicorn row stays behind.
        ModeloMonstro* m = monstro("fera", 0, "unicorn");
        EXPECT_EQ(registro.avisos(),
                  std::vector<std::string>{
                      "Modelo de monstro ausente: assets/modelos/monstros/morlanti-fazenda/Horse.fbx"});
        EXPECT_EQ(m->modelo, "fera");
        EXPECT_EQ(m->corpo->encontrar("Chifre"), nullptr);
        EXPECT_NEAR(m->altura_alvo(), 1.0, 1e-6);
    }
    std::filesystem::remove(acervo.pasta() / "assets/modelos/monstros/morlanti-animais/Wolf.fbx");
    {
        motor::CapturaRegistro registro;
        ModeloMonstro* m = monstro("fera", 0, "beast", "Lobo");
        // A forma é a própria escolha: o arquivo dela é tentado duas vezes antes da genérica.
        EXPECT_EQ(registro.avisos().size(), 2u);
        // The field forma changes together with modelo when the generic body is used, so a caller
        // can tell from it that the requested form was not built.
        EXPECT_EQ(m->forma, "generica");
        EXPECT_EQ(m->modelo, "generica");
        ASSERT_NE(m->corpo, nullptr);
    }
    std::filesystem::remove(acervo.pasta() / "assets/modelos/monstros/morlanti-monstros/Slime.fbx");
    // The generic file was loaded a moment ago, but once it is removed there is no body at all.
    // The size methods still answer from the row: height 1.2 and half width 0.55 × 1.2 = 0.66,
    // while each movement takes 0 s.
    ModeloMonstro* vazio = monstro("kraken");
    EXPECT_EQ(vazio->corpo, nullptr);
    EXPECT_NEAR(vazio->altura_alvo(), 1.2, 1e-6);
    EXPECT_DOUBLE_EQ(vazio->flutuacao(), 0.0);
    EXPECT_NEAR(vazio->topo_visual(), 1.2, 1e-6);
    EXPECT_NEAR(vazio->meia_largura(), 0.66, 1e-6);
    EXPECT_DOUBLE_EQ(vazio->tocar("ataque"), 0.0);
    EXPECT_DOUBLE_EQ(vazio->tocar("morte"), 0.0);
}

TEST_F(ModeloMonstroTeste, ArquivoQueNaoECenaCaiCalado) {
    // The path exists, so there is no warning about a missing model, but the content can't be read
    // as a scene. The fall to the form's own model is the same as for a missing file.
    acervo.escrever("assets/modelos/monstros/morlanti-fazenda/Horse.fbx", "isto não é um modelo");
    motor::CapturaRegistro registro;
    ModeloMonstro* m = monstro("fera", 0, "unicorn");
    EXPECT_TRUE(registro.avisos().empty());
    EXPECT_EQ(m->modelo, "fera");
    ASSERT_NE(m->corpo, nullptr);
    // The wolf's clip name shows which file was really loaded in the end.
    EXPECT_EQ(m->nome_do_clipe("ataque"), "Wolf_Bite_Front");
}

TEST_F(ModeloMonstroTeste, PapeisPorPedacoDeNome) {
    struct Caso {
        const char* forma;
        const char* familia;
        std::vector<std::pair<const char*, const char*>> papeis;
    };
    // Preferences depend on the creature: the eagle rests with Eagle_Flying and the fish with
    // Fish_Swimming although both have an Idle clip, and the fish bites before it attacks. A
    // "magia" role can borrow an Attack clip but not a bite, so the horse has one and the wolf
    // gets an empty name, which means no clip.
    const Caso casos[] = {
        {"fera",
         "wild-horses",
         {{"parado", "Horse_Idle"},
          {"ataque", "Horse_Attack"},
          {"acerto", "Horse_HitRecieve"},
          {"morte", "Horse_Death"},
          {"andar", "Horse_Walk"},
          {"magia", "Horse_Attack"},
          {"comemorar", ""}}},
        {"ave", "", {{"parado", "Eagle_Flying"}, {"ataque", "Eagle_Attack"}}},
        {"fera", "fish-cracker", {{"parado", "Fish_Swimming"}, {"ataque", "Fish_Bite"}}},
        {"fera", "", {{"ataque", "Wolf_Bite_Front"}, {"andar", "Wolf_Run"}, {"magia", ""}}},
    };
    for (const Caso& c : casos) {
        ModeloMonstro* m = monstro(c.forma, 0, c.familia);
        for (const auto& [papel, clipe] : c.papeis)
            EXPECT_EQ(m->nome_do_clipe(papel), clipe) << c.forma << " " << papel;
        // The resting clip must repeat, because nothing else restarts it while the monster waits.
        EXPECT_TRUE(m->animador->obter_animacao(m->nome_do_clipe("parado"))->loop);
    }
}

TEST_F(ModeloMonstroTeste, EnxameForaDeCompasso) {
    ModeloMonstro* m = monstro("pequeno", 0, "bees");
    ASSERT_EQ(m->animadores().size(), 4u);
    // Copies start 0.23 s apart, at 0, 0.23, 0.46 and 0.69, so the swarm does not beat its wings
    // in unison. The tree has not advanced yet, so these are the starting positions.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(m->animadores()[i]->posicao_atual(), 0.23 * double(i), 1e-9) << i;
    EXPECT_NEAR(m->meia_largura(), 0.9, 1e-6);
    EXPECT_NEAR(m->topo_visual(), 1.9, 1e-6);
}

TEST_F(ModeloMonstroTeste, MovimentosFeitosAMao) {
    ModeloMonstro* m = monstro("kraken");  // a gosma não tem clipes
    ASSERT_NE(m->corpo, nullptr);
    EXPECT_DOUBLE_EQ(m->tocar("parado"), 0.0);
    EXPECT_DOUBLE_EQ(m->tocar("andar"), 0.0);
    EXPECT_DOUBLE_EQ(m->tocar("comemorar"), 0.0);
    EXPECT_DOUBLE_EQ(m->tocar("pocao"), 0.0);
    // tocar returns how long the movement lasts at the given speed, so callers can wait for it:
    // 0.2 s at speed 2.0. A role with no movement returns 0, as the four calls above show.
    EXPECT_NEAR(m->tocar("ataque", 2.0), 0.2, 1e-9);
    arvore.passar(0.08);
    // The attack lunges 0.6 forward along z and the hit below recoils 0.25 the other way. Each
    // returns to the rest position, so repeated blows do not make the body drift.
    EXPECT_NEAR(m->corpo->posicao().z, 0.6f, 0.02f);
    arvore.passar(0.15);
    EXPECT_NEAR(m->corpo->posicao().z, 0.0f, 1e-4f);
    EXPECT_NEAR(m->tocar("acerto"), 0.26, 1e-9);
    arvore.passar(0.08);
    EXPECT_NEAR(m->corpo->posicao().z, -0.25f, 0.02f);
    arvore.passar(0.2);
    EXPECT_NEAR(m->tocar("morte"), 0.6, 1e-9);
    // The monster counts as dead as soon as the fall starts, not when it ends. From then on other
    // roles return 0, but asking for "morte" again still gives 0.6.
    EXPECT_TRUE(m->morto());
    arvore.passar(0.7);
    EXPECT_NEAR(m->corpo->rotacao_graus().z, 88.0f, 1e-3f);
    EXPECT_NEAR(m->corpo->posicao().y, 0.0f, 1e-5f);
    EXPECT_DOUBLE_EQ(m->tocar("ataque"), 0.0);
    EXPECT_NEAR(m->tocar("morte"), 0.6, 1e-9);
}

TEST_F(ModeloMonstroTeste, HumanoideTocaClipesDoKitEVolta) {
    ModeloMonstro* arqueiro = monstro("humanoide", 0, "centaur");
    EXPECT_NEAR(arqueiro->tocar("ataque", 2.0), 0.45, 1e-9);
    EXPECT_EQ(arqueiro->humano()->animador->animacao_atual(), "holding-both-shoot");
    ModeloMonstro* mago = monstro("humanoide", 0, "mage");
    mago->tocar("magia");
    EXPECT_EQ(mago->humano()->animador->animacao_atual(), "holding-right-shoot");

    ModeloMonstro* m = monstro("humanoide", 8, "", "Salteador");
    // The potion has a duration but no clip of its own: the caller waits 0.9 s while the figure
    // stays in "idle".
    EXPECT_NEAR(m->tocar("pocao"), 0.9, 1e-9);
    EXPECT_EQ(m->humano()->animador->animacao_atual(), "idle");
    m->tocar("acerto");
    EXPECT_EQ(m->humano()->animador->animacao_atual(), "emote-no");
    arvore.passar(1.0);
    EXPECT_EQ(m->humano()->animador->animacao_atual(), "idle");

    // A volta do ataque não corta o andar pedido depois.
    m->tocar("ataque");
    arvore.passar(0.4);
    m->tocar("andar");
    // By now 1.1 s have passed since the attack began, long enough for its return to "idle" to
    // have come due, and the walk must still be playing.
    arvore.passar(0.7);
    EXPECT_EQ(m->humano()->animador->animacao_atual(), "walk");

    m->tocar("morte");
    EXPECT_TRUE(m->morto());
    // Even "parado" is ignored after death, so a late request for rest can't make a fallen figure
    // stand up.
    EXPECT_DOUBLE_EQ(m->tocar("parado"), 0.0);
    EXPECT_EQ(m->humano()->animador->animacao_atual(), "die");
}

TEST_F(ModeloMonstroTeste, ClipeDeArquivoVoltaAoParado) {
    ModeloMonstro* m = monstro("fera", 0, "wild-horses");
    EXPECT_NEAR(m->tocar("ataque", 2.0), 0.5, 1e-9);
    EXPECT_EQ(m->animador->animacao_atual(), "Horse_Attack");
    // The clip takes 1 s / 2.0 = 0.5 s, so after 0.6 s the attack is over and the return to the
    // resting clip has happened.
    arvore.passar(0.6);
    EXPECT_EQ(m->animador->animacao_atual(), "Horse_Idle");
    EXPECT_NEAR(m->tocar("morte"), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(m->tocar("acerto"), 0.0);
}

TEST_F(ModeloMonstroTeste, FlutuaESaiEncolhendo) {
    acervo.figura("assets/modelos/monstros/morlanti-monstros/Bat.fbx", criatura({"Bat_Flying"}));
    ModeloMonstro* m = monstro("morcego");
    arvore.passo(1.0 / 60.0);
    ASSERT_NE(m->corpo, nullptr);
    arvore.passar(1.0);
    // The time includes the single step taken before the one second, because the floating clock
    // starts with it. At t ≈ 1.0167 the height is 1.2 + 0.12 × sin(2.237), about 1.294.
    const double t = 1.0 + 1.0 / 60.0;
    EXPECT_NEAR(m->corpo->posicao().y, 1.2 + 0.12 * std::sin(2.2 * t), 1e-3);
    m->desaparecer(0.3);
    arvore.passar(0.35);
    // The scale stops at 0.01 instead of 0, which keeps the transform invertible, and the node is
    // then hidden. It stays in the tree, so removing it is up to the owner.
    EXPECT_NEAR(m->escala().x, 0.01f, 1e-5f);
    EXPECT_FALSE(m->visivel());
    EXPECT_EQ(m->dentro_da_arvore(), true);
}

TEST_F(ModeloMonstroTeste, NumerosDaArena) {
    acervo.figura("assets/modelos/monstros/morlanti-inimigos/Rat.fbx", criatura({"Rat_Idle"}));
    acervo.figura("assets/modelos/monstros/morlanti-monstros/Dragon.fbx", criatura({"Dragon_Flying"}));
    struct Caso {
        const char* forma;
        const char* familia;
        const char* nome;
        double alvo, flutua, topo, meia;
    };
    // The top is usually height plus floating, as in 2.6 + 1.45 = 4.05 for the whale; the bees and
    // the gnome reach higher than that sum. The half width is 0.55 times the height with a floor
    // of 0.5: 3.2 gives 1.76, while 0.45 would give 0.2475 and is raised to 0.5. The whale, the
    // bees and the horses have widths of their own.
    const Caso casos[] = {
        {"fera", "whale", "", 2.6, 1.45, 4.05, 2.3},
        {"fera", "bees", "", 0.45, 1.0, 1.9, 0.9},
        {"pequeno", "", "", 0.45, 0.0, 0.45, 0.5},
        {"dragao", "", "", 3.2, 0.5, 3.7, 1.76},
        {"humanoide", "", "Gnomo", 1.05, 0.0, 1.4, 0.5775},
        {"fera", "wild-horses", "", 1.7, 0.0, 1.7, 1.15},
        {"fada", "", "", 0.6, 1.0, 1.6, 0.5},
    };
    for (const Caso& c : casos) {
        ModeloMonstro* m = monstro(c.forma, 0, c.familia, c.nome);
        EXPECT_NEAR(m->altura_alvo(), c.alvo, 1e-6) << c.forma << " " << c.familia;
        EXPECT_NEAR(m->flutuacao(), c.flutua, 1e-6) << c.forma << " " << c.familia;
        EXPECT_NEAR(m->topo_visual(), c.topo, 1e-5) << c.forma << " " << c.familia;
        EXPECT_NEAR(m->meia_largura(), c.meia, 1e-5) << c.forma << " " << c.familia;
    }
}

TEST_F(ModeloMonstroTeste, ArcoComAsPontasNoEixo) {
    ModeloMonstro* m = monstro("humanoide", 0, "", "Atirador");
    motor::No* arco = m->humano()->encontrar("Arco");
    ASSERT_NE(arco, nullptr);
    float menor = 1e9f, maior = -1e9f;
    for (motor::No* f : arco->filhos()) {
        auto* mi = dynamic_cast<motor::InstanciaMalha*>(f);
        // rfind with position 0 tests whether the name starts with "Braco", so numbered pieces
        // pass and the string is skipped.
        if (!mi || mi->nome().rfind("Braco", 0) != 0) continue;
        const motor::Aabb caixa = mi->malha()->aabb();
        EXPECT_NEAR(caixa.tamanho.y, 0.186f + 0.012f, 2e-3f);
        menor = std::min(menor, mi->posicao().y);
        maior = std::max(maior, mi->posicao().y);
    }
    // The highest and lowest pieces must be equally far from y = 0, where the hand holds the bow.
    // A bow bent to one side would leave the string off its ends.
    EXPECT_NEAR(maior, -menor, 1e-5f);
    auto* corda = dynamic_cast<motor::InstanciaMalha*>(arco->encontrar("Corda"));
    ASSERT_NE(corda, nullptr);
    EXPECT_NEAR(corda->malha()->aabb().tamanho.y, 1.114f, 1e-3f);
    EXPECT_FALSE(corda->sombra);
}

TEST(Pecas, MateriaisPartilhadosEArco) {
    const motor::Cor c = motor::Cor::hex("e0b53c");
    // Equal arguments give the same material, which many pieces then share, so changing one in
    // place would recolour them all. Emission and alpha are part of the key too: without them a
    // glowing piece could receive a plain material of the same colour.
    EXPECT_EQ(Pecas::_material(c), Pecas::_material(c));
    EXPECT_NE(Pecas::_material(c), Pecas::_material(c, 0.15f));
    EXPECT_NE(Pecas::_material(c, 0, 0.6f), Pecas::_material(c));
    auto transparente = Pecas::_material(c, 1.4f, 0.6f);
    EXPECT_EQ(transparente->transparencia, motor::Transparencia::MISTURA_ALFA);
    // A transparent material is drawn on both sides, because the inner faces can be seen through
    // the outer ones.
    EXPECT_EQ(transparente->descartar_faces, motor::Faces::NENHUMA);
    EXPECT_FLOAT_EQ(transparente->energia_emissao, 1.4f);
}

}  // namespace
}  // namespace ididu

namespace ididu {
namespace {

// Com o conteúdo do projeto (assets/ na pasta atual): cada forma monta o seu arquivo (FBX pelo assimp) sem
// cair na genérica, acha o clipe de parado e tem clipes com duração.
TEST(ModeloMonstroConteudo, FormasComOsArquivosDoProjeto) {
    // The paths are relative to the current directory. Where the project's assets are absent the
    // test is skipped, so it does not fail on a machine that holds just the code.
    if (!std::filesystem::exists("assets/modelos/monstros/morlanti-animais/Wolf.fbx"))
        GTEST_SKIP() << "sem o conteúdo do projeto em assets/";
    // This test has no fixture to clear the static cache, so it does it by hand at both ends.
    ModeloRaca::limpar_cache();
    motor::Arvore arvore;
    for (const LinhaMonstro& l : ModeloMonstro::FORMAS) {
        motor::CapturaRegistro registro;
        auto* m = arvore.raiz()->criar_filho<ModeloMonstro>(std::string(l.chave));
        m->configurar(l.chave, 3);
        // The call to front() is evaluated only when the check fails, since the macro skips the
        // streamed message on success. With an empty list of warnings it is therefore never
        // reached.
        EXPECT_TRUE(registro.avisos().empty()) << l.chave << ": " << registro.avisos().front();
        // A form that fell back would have "generica" here, so this catches a wrong body even if
        // nothing was logged.
        EXPECT_EQ(m->forma, l.chave);
        ASSERT_NE(m->corpo, nullptr) << l.chave;
        ASSERT_NE(m->animador, nullptr) << l.chave;
        EXPECT_TRUE(m->tem_animacao("parado")) << l.chave;
        // Human forms take their clips from the character kit, so the checks on the monster's own
        // file apply to the others. An attack must last longer than 0, whether it comes from a
        // clip or from a hand-made movement.
        if (!l.humano) {
            const std::string c = m->nome_do_clipe("parado");
            EXPECT_GT(m->animador->obter_animacao(c)->duracao, 0.1) << l.chave << " " << c;
            EXPECT_GT(m->tocar("ataque"), 0.0) << l.chave;
        }
    }
    ModeloRaca::limpar_cache();
}

}  // namespace
}  // namespace ididu
