// ModeloPersonagem com corpo genérico: escala por raça, sexo e corpo, escolha do arquivo pela variante,
// tinta da cabeça e enfeites da raça, troca de clipe com mistura, medidas, arquivo ausente e o que a
// reconstrução preserva. Os modelos são .glb pequenos gravados num acervo temporário.
#include "src/cena/modelo_personagem.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/instancia_malha.hpp"
#include "src/cena/escala.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

using motor::Vetor3;

// Each test gets its own set of generic models on disk and its own tree to hang figures on. acervo
// is declared before arvore, so C++ destroys the tree first and the files' owner after it. Figures
// stay under the root until the test ends, so a test that steps the tree inside a loop also steps
// the figures of the earlier rounds.
class ModeloPersonagemTeste : public ::testing::Test {
  protected:
    ModeloPersonagemTeste() : acervo("personagem") { acervo.genericos(teste::clipes_genericos()); }
    // The cache is static and outlives a fixture. Clearing it before and after keeps anything read
    // from one temporary folder out of a test that uses another.
    void SetUp() override { ModeloRaca::limpar_cache(); }
    void TearDown() override { ModeloRaca::limpar_cache(); }

    // The root owns the figure; the returned pointer is only borrowed and needs no delete.
    ModeloPersonagem* novo() { return arvore.raiz()->criar_filho<ModeloPersonagem>("Figura"); }
    // Null covers three cases: no node "head-a", a node that is not a mesh, or a mesh still on the
    // file's own material. The tint test relies on the last one to tell that a race leaves the
    // head alone.
    static motor::MaterialPadrao* material_da_cabeca(ModeloPersonagem& p) {
        auto* cabeca = dynamic_cast<motor::InstanciaMalha*>(p.corpo()->encontrar("head-a"));
        return cabeca ? dynamic_cast<motor::MaterialPadrao*>(cabeca->material_override.get()) : nullptr;
    }
    // Takes null as well, since dynamic_cast of a null pointer gives null, so the result of
    // encontrar can be passed in directly.
    static motor::MaterialPadrao* material_de(motor::No* n) {
        auto* mi = dynamic_cast<motor::InstanciaMalha*>(n);
        return mi ? dynamic_cast<motor::MaterialPadrao*>(mi->material_override.get()) : nullptr;
    }

    teste::Acervo acervo;
    motor::Arvore arvore;
};

void expect_vetor(const Vetor3& v, float x, float y, float z, const std::string& caso) {
    EXPECT_NEAR(v.x, x, 1e-4f) << caso;
    EXPECT_NEAR(v.y, y, 1e-4f) << caso;
    EXPECT_NEAR(v.z, z, 1e-4f) << caso;
}

TEST_F(ModeloPersonagemTeste, EscalaPorRacaSexoECorpo) {
    struct Caso {
        const char* raca;
        const char* sexo;
        int variante;
        int corpo;  // 99: sem aparência
        // vertical is the wanted height divided by the height of the file: 1.8 / 0.6835 = 2.6335
        // for the human. lateral is vertical times the race's width factor: the dwarf's 1.9751 *
        // 1.46 = 2.8837, the elf's 2.7067 * 0.8 = 2.1653.
        float vertical, lateral, altura;
        const char* arquivo;
    };
    // The body value is a percentage on the height: 5 turns the dwarf's 1.35 into 1.4175, and -5
    // turns 1.8 into 1.71. Both axes follow it, so the proportions of the race stay the same.
    const Caso casos[] = {
        {"Human", "masculino", 0, 99, 2.6335f, 2.6335f, 1.8f, "character-male-a"},
        {"Dwarf", "masculino", 0, 99, 1.9751f, 2.8837f, 1.35f, "character-male-a"},
        {"Elf", "masculino", 0, 99, 2.7067f, 2.1653f, 1.85f, "character-male-a"},
        {"Troll", "masculino", 0, 99, 3.3650f, 3.6342f, 2.3f, "character-male-a"},
        {"Dwarf", "feminino", 5, 5, 2.0633f, 3.0124f, 1.4175f, "character-female-f"},
        // A troll genérica tem a altura da raça, não a do par raça e sexo.
        {"Troll", "feminino", 0, 99, 2.3f / 0.7636f, 2.3f / 0.7636f * 1.08f, 2.3f, "character-female-a"},
        {"Human", "masculino", 0, -5, 1.8f * 0.95f / 0.6835f, 1.8f * 0.95f / 0.6835f, 1.71f,
         "character-male-a"},
    };
    for (const Caso& c : casos) {
        ModeloPersonagem* p = novo();
        Valor visual = Valor::object();
        // With 99 the key "jogador" is left out altogether, which tests a figure without an
        // appearance and not one with a neutral body.
        if (c.corpo != 99) visual["jogador"] = Valor{{"corpo", c.corpo}};
        p->configurar(c.raca, c.sexo, c.variante, visual);
        const std::string caso = std::string(c.raca) + " " + c.sexo + " " + std::to_string(c.corpo);
        // The expected numbers hold only for the generic model, so the test stops here if a race
        // model was loaded instead.
        ASSERT_FALSE(p->tem_modelo_proprio()) << caso;
        // Lateral goes to x and z and vertical to y, while the struct lists vertical first.
        // Swapping them would still pass for the human, whose two scales are equal.
        expect_vetor(p->escala_modelo, c.lateral, c.vertical, c.lateral, caso);
        expect_vetor(p->corpo()->escala(), c.lateral, c.vertical, c.lateral, caso);
        EXPECT_NEAR(p->altura(), c.altura, 1e-4) << caso;
        EXPECT_EQ(p->corpo()->nome(), c.arquivo) << caso;
        // A caixa do modelo carregado, na pose, confere com a altura pedida (sem os enfeites, que passam da
        // cabeça).
        arvore.passo(1.0 / 60.0);
        if (motor::No* enfeites = p->corpo()->encontrar("Enfeites")) enfeites->esconder();
        const motor::Aabb caixa = Escala::caixa(*p->corpo(), p);
        // The measured box is held to the project's tolerance for people, looser in purpose than
        // the 1e-4 used above for the computed height.
        EXPECT_NEAR(caixa.tamanho.y, c.altura, Escala::TOLERANCIA_PESSOA) << caso;
    }
}

// The variant picks one of six files, a to f, by a remainder that is never negative: 7 gives 1 and
// so b, -1 gives 5 and so f, -6 gives 0 and so a. C++'s own % would give -1 for -1, so a plain
// remainder is not enough.
TEST_F(ModeloPersonagemTeste, VarianteRacaESexoAceitos) {
    struct Caso {
        const char* raca;
        const char* sexo;
        int variante;
        const char* raca_aceita;
        const char* sexo_aceito;
        const char* arquivo;
    };
    // Race and sex are matched exactly, case included, and fall back separately: "troll" becomes
    // Human but keeps its valid "feminino", while "Feminino" becomes "masculino".
    const Caso casos[] = {
        {"Human", "masculino", 0, "Human", "masculino", "character-male-a"},
        {"Human", "masculino", 6, "Human", "masculino", "character-male-a"},
        {"Human", "masculino", 7, "Human", "masculino", "character-male-b"},
        {"Human", "feminino", -1, "Human", "feminino", "character-female-f"},
        {"Human", "feminino", -6, "Human", "feminino", "character-female-a"},
        {"Gnome", "x", 0, "Human", "masculino", "character-male-a"},
        // Um texto de raça de fora não vira caminho nem chave: só as quatro chaves valem.
        {"../troll", "Feminino", 3, "Human", "masculino", "character-male-d"},
        {"troll", "feminino", 2, "Human", "feminino", "character-female-c"},
    };
    for (const Caso& c : casos) {
        ModeloPersonagem* p = novo();
        p->configurar(c.raca, c.sexo, c.variante);
        EXPECT_EQ(p->raca, c.raca_aceita) << c.raca;
        EXPECT_EQ(p->sexo, c.sexo_aceito) << c.sexo;
        // The number is kept as it was asked for, not reduced to 0..5; only the choice of file
        // wraps it.
        EXPECT_EQ(p->variante_atual, c.variante);
        EXPECT_EQ(p->corpo()->nome(), c.arquivo) << c.variante;
    }
}

TEST_F(ModeloPersonagemTeste, TintaDaCabecaEEnfeitesDaRaca) {
    struct Caso {
        const char* raca;
        const char* sexo;
        Valor visual;
        bool tinge;
        motor::Cor tinta;
        std::vector<std::string> enfeites;
        const char* cor_enfeite;  // do primeiro enfeite
    };
    // For a dwarf woman "vuduv" swaps the braids for the full beard in that colour, while "cabelo"
    // keeps the braids and recolours them. In the last case the "jogador" block wins, so the black
    // "vuduv" beside it has no effect.
    const Caso casos[] = {
        {"Human", "masculino", Valor::object(), false, {}, {}, nullptr},
        {"Dwarf",
         "masculino",
         Valor::object(),
         true,
         motor::Cor(1.0f, 0.9f, 0.84f),
         {"Barba", "Bigode", "PontaBarba", "PontaBarba"},
         "8a4a22"},
        {"Dwarf",
         "feminino",
         Valor::object(),
         true,
         motor::Cor(1.0f, 0.9f, 0.84f),
         {"Tranca", "Tranca"},
         "b5552a"},
        {"Dwarf",
         "feminino",
         Valor{{"vuduv", "#334455"}},
         true,
         motor::Cor(1.0f, 0.9f, 0.84f),
         {"Barba", "Bigode", "PontaBarba", "PontaBarba"},
         "334455"},
        {"Dwarf",
         "feminino",
         Valor{{"cabelo", "#112233"}},
         true,
         motor::Cor(1.0f, 0.9f, 0.84f),
         {"Tranca", "Tranca"},
         "112233"},
        {"Elf",
         "feminino",
         Valor::object(),
         true,
         motor::Cor(0.97f, 0.97f, 1.0f),
         {"Orelha", "Orelha"},
         "e2a37c"},
        {"Troll",
         "masculino",
         Valor{{"pele", "#336633"}},
         true,
         motor::Cor::hex("336633"),
         {"Presa", "Presa"},
         "f3ecd8"},
        // Jogador: a amostra da pele clareada por 0,25 e, anão, a barba na cor padrão.
        {"Dwarf",
         "masculino",
         Valor{{"jogador", {{"pele", "rizod"}}}, {"vuduv", "#000000"}},
         true,
         motor::Cor(0.4559f, 0.5353f, 0.4206f),
         {"Barba", "Bigode", "PontaBarba", "PontaBarba"},
         "8a4a22"},
    };
    for (const Caso& c : casos) {
        ModeloPersonagem* p = novo();
        p->configurar(c.raca, c.sexo, 0, c.visual);
        const std::string caso = std::string(c.raca) + " " + c.sexo + " " + c.visual.dump();
        motor::MaterialPadrao* m = material_da_cabeca(*p);
        EXPECT_EQ(m != nullptr, c.tinge) << caso;
        if (m) {
            EXPECT_NEAR(m->albedo.r, c.tinta.r, 1e-3f) << caso;
            EXPECT_NEAR(m->albedo.g, c.tinta.g, 1e-3f) << caso;
            EXPECT_NEAR(m->albedo.b, c.tinta.b, 1e-3f) << caso;
        }
        // A roupa não é cabeça: fica com o material do arquivo.
        EXPECT_EQ(material_de(p->corpo()->encontrar("body")), nullptr) << caso;
        auto* anexo = dynamic_cast<motor::AnexoOsso*>(p->corpo()->encontrar("Enfeites"));
        // The attachment exists even for the human, who has nothing on it, so an empty list of
        // names is compared and not a missing node.
        ASSERT_NE(anexo, nullptr) << caso;
        EXPECT_EQ(anexo->nome_osso(), "head");
        // Digits are cut from the names because the two beard tips, braids, ears or tusks are
        // siblings whose names may differ by a number. A name without digits is kept whole, since
        // substr accepts npos as the length.
        std::vector<std::string> nomes;
        for (motor::No* f : anexo->filhos())
            nomes.push_back(f->nome().substr(0, f->nome().find_first_of("0123456789")));
        EXPECT_EQ(nomes, c.enfeites) << caso;
        // Null marks the human, who has no first child to look at.
        if (c.cor_enfeite) {
            EXPECT_EQ(material_de(anexo->filho(0))->albedo.para_hex(false), c.cor_enfeite) << caso;
        }
    }
}

TEST_F(ModeloPersonagemTeste, PecasDaBarbaNoOssoDaCabeca) {
    ModeloPersonagem* p = novo();
    p->configurar("Dwarf", "masculino", 0);
    motor::No* anexo = p->corpo()->encontrar("Enfeites");
    ASSERT_NE(anexo, nullptr);
    // Children keep the order in which they were added: 0 is the beard, 1 the moustache, 2 the
    // first tip. The tip is 15% darker than the beard colour.
    auto* ponta = dynamic_cast<motor::No3D*>(anexo->filho(2));
    ASSERT_NE(ponta, nullptr);
    expect_vetor(ponta->posicao(), -0.06f, -0.12f, 0.2f, "ponta da barba");
    EXPECT_EQ(material_de(ponta)->albedo.para_hex(false),
              motor::Cor::hex("8a4a22").escurecida(0.15f).para_hex(false));
    EXPECT_NEAR(material_de(ponta)->rugosidade, 0.8f, 1e-6f);
}

TEST_F(ModeloPersonagemTeste, TrocaDeClipeSoMudaAVelocidadeDoMesmo) {
    ModeloPersonagem* p = novo();
    p->configurar("Human", "masculino", 0);
    ASSERT_NE(p->animador, nullptr);
    EXPECT_EQ(p->animador->animacao_atual(), "idle");
    EXPECT_TRUE(p->animador->obter_animacao("walk")->loop);
    EXPECT_FALSE(p->animador->obter_animacao("die")->loop);
    arvore.passar(0.5);
    p->tocar("walk");
    arvore.passar(0.3);
    // Asking for the clip already playing must change its speed and leave its position alone. A
    // restart here would make the legs jump whenever the walking speed changes.
    const double posicao = p->animador->posicao_atual();
    p->tocar("walk", 1.5);
    EXPECT_EQ(p->animador->animacao_atual(), "walk");
    EXPECT_DOUBLE_EQ(p->animador->posicao_atual(), posicao);
    EXPECT_DOUBLE_EQ(p->animador->velocidade_atual(), 1.5);
    // An unknown clip is ignored and the current one goes on.
    p->tocar("sem-clipe");
    EXPECT_EQ(p->animador->animacao_atual(), "walk");
    // Um clipe sem laço que acabou recomeça quando pedido de novo.
    p->tocar("die");
    arvore.passar(1.5);
    p->tocar("die");
    EXPECT_LT(p->animador->posicao_atual(), 0.1);
    // Roles, collision data and walking backwards belong to race models; the generic one answers
    // with -1, an empty value and false.
    EXPECT_DOUBLE_EQ(p->tocar_papel("ataque"), -1.0);
    EXPECT_TRUE(p->colisao().empty());
    EXPECT_FALSE(p->anda_de_costas());
}

TEST_F(ModeloPersonagemTeste, ReconstrucaoGuardaOQueOChamadorPendurou) {
    ModeloPersonagem* p = novo();
    p->configurar("Dwarf", "feminino", 2, Valor{{"jogador", {{"pele", "turfa"}}}});
    p->criar_filho<motor::No3D>("Nome");
    motor::No* corpo_velho = p->corpo();
    // Only "corpo" is passed, and it is merged: the skin given at the start stays in aparencia.
    p->aplicar_aparencia(Valor{{"corpo", 5}});
    EXPECT_NE(p->encontrar("Nome"), nullptr);
    // The old body is still alive at this point, so the new one cannot have taken its address and
    // comparing pointers is meaningful.
    EXPECT_NE(p->corpo(), corpo_velho);
    EXPECT_EQ(p->aparencia["pele"], "turfa");
    EXPECT_EQ(p->aparencia["corpo"], 5);
    EXPECT_NEAR(p->altura(), 1.35 * 1.05, 1e-6);
    EXPECT_EQ(p->variante_atual, 2);
    // Um só corpo fica depois do fim do quadro.
    arvore.passo(1.0 / 60.0);
    // The two are the new body and "Nome"; a third would mean that the old body was never
    // released.
    EXPECT_EQ(p->contar_filhos(), 2u);
}

TEST_F(ModeloPersonagemTeste, ArquivoAusenteAvisaEMedeAssimMesmo) {
    // Variant 1 selects file b, so that is the one removed, after the fixture has written the set
    // and before anything loads it.
    std::filesystem::remove(acervo.pasta() / "assets/modelos/personagens/character-male-b.glb");
    // The capture has to exist before configurar, which is where the warning is logged.
    motor::CapturaRegistro registro;
    ModeloPersonagem* p = novo();
    p->configurar("Troll", "masculino", 1);
    EXPECT_TRUE(registro.contem("Modelo ausente: assets/modelos/personagens/character-male-b.glb"));
    ASSERT_NE(p->corpo(), nullptr);
    EXPECT_EQ(p->animador, nullptr);
    // Height and camera distance come from the race, so they hold with no mesh to measure.
    EXPECT_NEAR(p->altura(), 2.3, 1e-6);
    EXPECT_NEAR(p->distancia_camera(), 11.0, 1e-5);
    // There is no animator here; the check is that the call returns without touching it.
    p->tocar("walk");
}

}  // namespace
}  // namespace ididu
