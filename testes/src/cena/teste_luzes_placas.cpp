// Luzes, chamas, braseiros e placas do kit: cores, energias e alcances das luzes, a lista das que
// tremulam, o cache dos materiais de chama, chamas de cones e marcadores, medidas do braseiro, divisão
// do texto em duas linhas (tabela), tamanho de letra mínimo e encolhido das placas, estilos, plaquinha
// do atendente, rótulos de letra com as opções de desenho, e a regra da fonte ausente.
#include "src/cena/componentes/luzes_placas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/fonte_shader.hpp"
#include "motor/render/instancia_malha.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor3;

// Looks at direct children and keeps their order, so the tests can address pieces by index. Meshes
// deeper in the tree stay out: the cones of a brazier's flame belong to its "Chama" node and are
// not listed for the brazier's parent.
std::vector<motor::InstanciaMalha*> malhas(const motor::No& no) {
    std::vector<motor::InstanciaMalha*> v;
    for (motor::No* f : no.filhos())
        if (auto* m = dynamic_cast<motor::InstanciaMalha*>(f)) v.push_back(m);
    return v;
}

// Both name and type must match; a child with the right name but another type is skipped and the
// search goes on. A miss gives null, which some tests use to prove that a node was not created.
template <class T>
T* filho(const motor::No& no, const std::string& nome) {
    for (motor::No* f : no.filhos())
        if (f->nome() == nome)
            if (auto* t = dynamic_cast<T*>(f)) return t;
    return nullptr;
}

// Size in the mesh's own space: the node's position, rotation and scale do not enter. Use
// caixa_pai when the place of the piece matters.
Vetor3 tamanho(const motor::InstanciaMalha* m) {
    return m->malha()->aabb().tamanho;
}
// Box after the node's local transform, so in the parent's coordinates and not in world ones.
// Tests compare its ends with the offsets passed to the builder.
motor::Aabb caixa_pai(const motor::InstanciaMalha* m) {
    return m->malha()->aabb().transformada(m->transformacao());
}

// Fills the six palette names used by these pieces with greys from 0.05 to 0.55 in steps of 0.1.
// With a different tone per name, a piece built with the wrong palette entry can be told apart by
// its material.
void paleta_lisa(Construtor& k) {
    float tom = 0.05f;
    for (const char* nome : {"pedra_clara", "entalhe", "bronze", "madeira", "madeira_escura", "ouro_velho"}) {
        k.mat[nome] = k.material(Cor(tom, tom, tom));
        tom += 0.1f;
    }
}

// GoogleTest builds a new fixture for each test, so the kit's lists, caches and flame numbering
// start from zero. k is declared before raiz, so the nodes are destroyed before the kit.
class LuzesPlacas : public ::testing::Test {
  protected:
    LuzesPlacas() { paleta_lisa(k); }
    // Measures with the font of the fixture's kit. Expected widths come from this measurement
    // instead of fixed numbers, so they follow the font file.
    float largura_px(const std::string& s, float px) { return fonte_placa(k).largura_texto(s, px); }
    Construtor k;
    motor::No3D raiz;
};

TEST_F(LuzesPlacas, LuzOmniSemSombraRegistraAsQueTremulam) {
    struct Caso {
        const char* cor;
        float energia, alcance;
        bool tremula;
    };
    // The middle case does not flicker. It checks that the list skips such a light instead of
    // leaving an empty entry: lights 0 and 2 must land at positions 0 and 1.
    const Caso casos[] = {
        {"ffb060", 2.2f, 9.0f, true}, {"ff8a2a", 1.4f, 6.5f, false}, {"ffe08a", 3.0f, 14.0f, true}};
    std::vector<motor::LuzOmni*> feitas;
    for (const Caso& c : casos) {
        auto* l = luz(k, raiz, Vetor3(1, 2, 3), Cor::hex(c.cor), c.energia, c.alcance, c.tremula);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->pai(), &raiz);
        EXPECT_EQ(l->posicao(), Vetor3(1, 2, 3));
        // Comparing hex text without alpha rounds the components to 8 bits, so tiny float
        // differences do not fail the test.
        EXPECT_EQ(l->cor.para_hex(false), Cor::hex(c.cor).para_hex(false));
        EXPECT_FLOAT_EQ(l->energia, c.energia);
        EXPECT_FLOAT_EQ(l->alcance, c.alcance);
        EXPECT_FLOAT_EQ(l->atenuacao, 1.3f);
        EXPECT_FALSE(l->sombra);
        feitas.push_back(l);
    }
    // Stops the test here if the count is wrong, because the next lines index the list.
    ASSERT_EQ(k.luzes_tremulas.size(), 2u);
    EXPECT_EQ(k.luzes_tremulas[0].luz.obter(), feitas[0]);
    EXPECT_FLOAT_EQ(k.luzes_tremulas[0].base, 2.2f);
    EXPECT_EQ(k.luzes_tremulas[1].luz.obter(), feitas[2]);
    EXPECT_FLOAT_EQ(k.luzes_tremulas[1].base, 3.0f);
    // O registro não segura a luz: solta com o nó.
    raiz.remover_filho(feitas[0]).reset();
    // The entry stays at position 0 and now yields null, so whoever walks the list must test each
    // light before using it. From here on feitas[0] is a dangling pointer.
    EXPECT_EQ(k.luzes_tremulas[0].luz.obter(), nullptr);
    // O kit não anima: nenhuma chama nem marcador por causa das luzes.
    EXPECT_TRUE(k.chamas.empty());
}

// Four requests must leave three materials: a and b share one, c differs in energy and d in alpha.
// Sharing is checked by pointer, so a change to one cached material shows in all flames that use
// it.
TEST_F(LuzesPlacas, MaterialDeChamaCompartilhadoPorCorEEnergia) {
    auto a = material_chama(k, Cor::hex("ff8a2a"), 3.0f);
    auto b = material_chama(k, Cor::hex("ff8a2a"), 3.0f);
    auto c = material_chama(k, Cor::hex("ff8a2a"), 4.0f);
    auto d = material_chama(k, Cor::hex("ff8a2a").com_alfa(0.5f), 3.0f);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    EXPECT_EQ(k.materiais_chama.size(), 3u);
    // The key is the colour in hex with alpha, a bar, and the energy without trailing zeros: 3.0
    // becomes "3" and 4.5 stays "4.5". Alpha must be part of it, or d would receive the opaque
    // material of a.
    EXPECT_EQ(chave_chama(Cor::hex("ff8a2a"), 3.0f), "ff8a2aff|3");
    EXPECT_EQ(chave_chama(Cor::hex("ffe08a"), 4.5f), "ffe08aff|4.5");
    EXPECT_EQ(a->shader(), "assets/shaders/chama");
    ASSERT_NE(a->parametro("cor"), nullptr);
    EXPECT_EQ(std::get<Cor>(*a->parametro("cor")).para_hex(true), "ff8a2aff");
    // std::get also checks the stored type: a parameter kept as something other than float would
    // throw here.
    EXPECT_FLOAT_EQ(std::get<float>(*c->parametro("energia")), 4.0f);
}

// Parses the real shader file, so renaming a uniform on one side alone makes the test fail. The
// search starts at ".", which makes the result depend on the working directory.
TEST_F(LuzesPlacas, ShaderDaChamaTemOsUniformesQueOKitDa) {
    const auto caminho = motor::achar_arquivo_shader(std::string(SHADER_CHAMA), ".");
    ASSERT_TRUE(caminho.has_value());
    std::string erro;
    const auto texto = motor::ler_shader(*caminho, &erro);
    ASSERT_TRUE(texto.has_value()) << erro;
    const auto fonte = motor::analisar_shader(*texto, &erro);
    ASSERT_TRUE(fonte.has_value()) << erro;
    // These names must match the parameters that material_chama sets, "cor" and "energia".
    ASSERT_NE(fonte->uniforme("cor"), nullptr);
    ASSERT_NE(fonte->uniforme("energia"), nullptr);
    EXPECT_EQ(fonte->uniforme("energia")->tipo, "float");
    EXPECT_TRUE(fonte->tem_fragmento);
    EXPECT_TRUE(fonte->modos.sem_luz);
}

TEST_F(LuzesPlacas, ChamaDeDoisConesNosMateriaisDoCache) {
    std::vector<motor::No3D*> feitas;
    // Two sizes show that the measures scale with t: at 2.5 the outer cone is 2.25 high and about
    // 1.6 wide, the inner one 1.5 high and about 0.9 wide.
    for (float t : {1.0f, 2.5f}) {
        auto* no = chama(k, raiz, Vetor3(4, 1, -2), t);
        feitas.push_back(no);
        EXPECT_EQ(no->posicao(), Vetor3(4, 1, -2));
        const auto ms = malhas(*no);
        ASSERT_EQ(ms.size(), 2u);
        // Cones de ponta para cima, base na origem do nó.
        EXPECT_NEAR(caixa_pai(ms[0]).posicao.y, 0.0f, 1e-4f);
        EXPECT_NEAR(caixa_pai(ms[0]).fim().y, 0.9f * t, 1e-4f);
        // Width has a looser tolerance than height, also scaled by t, since a round base made of
        // straight segments need not reach the full diameter.
        EXPECT_NEAR(tamanho(ms[0]).x, 0.64f * t, 0.02f * t);
        EXPECT_NEAR(caixa_pai(ms[1]).posicao.y, 0.0f, 1e-4f);
        EXPECT_NEAR(caixa_pai(ms[1]).fim().y, 0.6f * t, 1e-4f);
        EXPECT_NEAR(tamanho(ms[1]).x, 0.36f * t, 0.02f * t);
        // Asking the cache for the expected key returns the same pointer if chama used that key.
        // With any other key this call would add a material, and the count of two after the loop
        // would fail too.
        EXPECT_EQ(ms[0]->material_override, material_chama(k, Cor::hex("ff8a2a"), 3.0f));
        EXPECT_EQ(ms[1]->material_override, material_chama(k, Cor::hex("ffe08a"), 4.0f));
    }
    // Todas as chamas dividem os dois materiais; nada de marcadores fora do modo marcador. As chamas de
    // cones ficam na lista que a cena faz tremular.
    EXPECT_EQ(k.materiais_chama.size(), 2u);
    EXPECT_TRUE(k.marcadores_chama.empty());
    ASSERT_EQ(k.chamas.size(), 2u);
    EXPECT_EQ(k.chamas[0].obter(), feitas[0]);
    EXPECT_EQ(k.chamas[1].obter(), feitas[1]);
}

TEST_F(LuzesPlacas, MarcadoresNumeradosNoKitInteiroSemMalha) {
    // Must be set before the first flame: the mode is read while building, and in it chama creates
    // a named empty node instead of cones.
    k.chama_marcador = true;
    auto* a = raiz.criar_filho<motor::No3D>("A");
    auto* b = raiz.criar_filho<motor::No3D>("B");
    auto* m1 = chama(k, *a, Vetor3(1, 0, 0), 1.0f);
    auto* m2 = chama(k, *b, Vetor3(0, 2, 0), 0.6f);
    // The last argument turns off the collision body. The marker gets size 0.8 × 1.5 = 1.2 and the
    // next number, 3, although its parent already holds "Chama1".
    braseiro(k, *a, Vetor3(5, 0, 5), 1.5f, false);
    EXPECT_EQ(m1->nome(), "Chama1");
    EXPECT_EQ(m2->nome(), "Chama2");
    EXPECT_EQ(m1->pai(), a);
    EXPECT_EQ(m2->pai(), b);
    EXPECT_EQ(m1->contar_filhos(), 0u);
    EXPECT_EQ(m2->contar_filhos(), 0u);
    // The size travels as metadata because a marker has no mesh from which it could be measured.
    ASSERT_NE(m2->meta("tamanho"), nullptr);
    EXPECT_FLOAT_EQ(m2->meta("tamanho")->get<float>(), 0.6f);
    ASSERT_EQ(k.marcadores_chama.size(), 3u);
    EXPECT_EQ(k.marcadores_chama[0].obter(), m1);
    EXPECT_EQ(k.marcadores_chama[1].obter(), m2);
    // O do braseiro também vira marcador, no tamanho 0.8 t.
    auto* m3 = k.marcadores_chama[2].obter();
    ASSERT_NE(m3, nullptr);
    EXPECT_EQ(m3->nome(), "Chama3");
    EXPECT_FLOAT_EQ(m3->meta("tamanho")->get<float>(), 1.2f);
    EXPECT_TRUE(k.materiais_chama.empty());
    // Um marcador solto some da lista lida depois.
    a->remover_filho(m1).reset();
    // The destroyed marker leaves its slot in place with a null reference, so the positions of the
    // others do not shift.
    EXPECT_EQ(k.marcadores_chama[0].obter(), nullptr);
}

TEST_F(LuzesPlacas, BraseiroDeTamanhoDois) {
    braseiro(k, raiz, Vetor3(3, 0.5f, 1), 2.0f);
    // Two meshes, bowl and foot. The cones of the flame are one level down and do not count here.
    const auto ms = malhas(raiz);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0]->material_override, k.mat["bronze"]);
    // The bowl's top is 0.9 × 2 = 1.8 above the given height 0.5, so at 2.3. The flame's base must
    // sit at that same height.
    EXPECT_NEAR(caixa_pai(ms[0]).fim().y, 0.5f + 1.8f, 1e-4f);
    EXPECT_NEAR(tamanho(ms[0]).x, 2 * 1.1f, 0.05f);
    EXPECT_EQ(ms[1]->material_override, k.mat["pedra_clara"]);
    // The foot is 0.5 high and centred at 0.74, so it spans 0.49 to 0.99 and starts 0.01 below the
    // given height.
    EXPECT_NEAR(ms[1]->posicao().y, 0.5f + 0.24f, 1e-4f);
    EXPECT_NEAR(tamanho(ms[1]).y, 0.5f, 1e-4f);
    auto* fogo = filho<motor::No3D>(raiz, "Chama");
    ASSERT_NE(fogo, nullptr);
    EXPECT_EQ(fogo->posicao(), Vetor3(3, 2.3f, 1));
    // Chama de tamanho 1.6: o cone de fora tem 0.9 × 1.6.
    EXPECT_NEAR(caixa_pai(malhas(*fogo)[0]).fim().y, 1.44f, 1e-4f);
    motor::CorpoEstatico* corpo = nullptr;
    for (motor::No* f : raiz.filhos())
        if (auto* c = dynamic_cast<motor::CorpoEstatico*>(f)) corpo = c;
    ASSERT_NE(corpo, nullptr);
    EXPECT_EQ(corpo->camada_colisao(), Construtor::CAMADA_OBJETO);
    auto cil = std::dynamic_pointer_cast<const motor::FormaCilindro>(corpo->forma(0));
    ASSERT_NE(cil, nullptr);
    // The cylinder is 2 high and centred at 1.5, so it spans 0.5 to 2.5: it starts at the given
    // height and ends a little above the bowl. Its radius of 1.2 also exceeds the bowl's 1.1.
    EXPECT_FLOAT_EQ(cil->altura(), 2.0f);
    EXPECT_FLOAT_EQ(cil->raio(), 1.2f);
    EXPECT_EQ(corpo->posicao(), Vetor3(3, 1.5f, 1));
    // Sem luz própria; sem colisão, sem corpo.
    EXPECT_TRUE(k.luzes_tremulas.empty());
    motor::No3D outro;
    braseiro(k, outro, Vetor3(0), 1.0f, false);
    for (motor::No* f : outro.filhos()) EXPECT_EQ(dynamic_cast<motor::CorpoEstatico*>(f), nullptr);
}

// The chosen space is dropped and the text is cut there. Without a space the text comes back whole
// as one line, and empty text still gives one empty line, so callers can count on at least one.
TEST(DividirEmDuas, EspacoMaisPertoDoMeioEmCaracteres) {
    struct Caso {
        const char* texto;
        std::vector<std::string> linhas;
    };
    // In the first text the middle is 18 and the nearest spaces are at 16 and 21, so the cut is at
    // 16. For "ééé ab cdefg" the middle is 6, right on the second space; counting bytes would move
    // the middle and cut after "ééé".
    const Caso casos[] = {
        {"Saída dd ididu · Sair para os campos", {"Saída dd ididu ·", "Sair para os campos"}},
        // Espaços em 3 e 5, ambos a 1 do meio 4: o primeiro.
        {"abc d ef", {"abc", "d ef"}},
        {"Ferraria", {"Ferraria"}},
        {"", {""}},
        {"a b", {"a", "b"}},
        // Contagem em caracteres, não em bytes: "ééé" pesa 3, não 6.
        {"ééé ab cdefg", {"ééé ab", "cdefg"}},
        {" X", {"", "X"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(dividir_em_duas(c.texto), c.linhas) << c.texto;
}

TEST_F(LuzesPlacas, LetraMinimaEAlturaDaPlaca) {
    struct Caso {
        const char* texto;
        float altura, largura_max, em;
        int linhas;
        float altura_min;
    };
    // altura_min is a lower bound. In the second row the real height is 0.7 × 2.12 = 1.484, above
    // the 1.4 listed. A largura_max of 0 asks the loop to compute the width from the font.
    const Caso casos[] = {
        {"Forja", 0.95f, 20.0f, 0.5f, 1, 1.06f},
        {"Forja", 1.4f, 20.0f, 0.7f, 1, 1.4f},
        // Não cabe numa linha, cabe em duas sem encolher (largura ajustada à medida da fonte abaixo).
        {"Saída dd ididu · Sair para os campos", 0.95f, 0.0f, 0.5f, 2, 1.62f},
    };
    for (const Caso& c : casos) {
        // A kit per case keeps medidas at one entry, so index 0 is the sign just built.
        Construtor kit;
        paleta_lisa(kit);
        const float duas =
            std::max(largura_px("Saída dd ididu ·", 128), largura_px("Sair para os campos", 128));
        // Width of the wider half at letter 0.5, plus margins of 2.2 × 0.5 = 1.1, plus 0.05 of
        // slack, so two lines fit without shrinking.
        const float largura_max = c.largura_max > 0 ? c.largura_max : duas * 0.5f / 128 + 1.1f + 0.05f;
        if (c.linhas == 2) {
            // Guards the premise of the case: if the whole text fitted on one line, nothing would
            // force the break.
            ASSERT_GT(largura_px(c.texto, 128) * c.em / 128 + 2.2f * c.em, largura_max);
        }
        auto* no = placa(kit, raiz, c.texto, Vetor3(0, 3, 0), largura_max, "madeira", c.altura);
        ASSERT_EQ(kit.medidas.size(), 1u);
        const motor::Valor& m = kit.medidas[0];
        EXPECT_EQ(m["tipo"], "placa");
        EXPECT_EQ(m["texto"], c.texto);
        EXPECT_EQ(m["linhas"], c.linhas) << c.texto;
        EXPECT_EQ(m["contorno"], 18);
        EXPECT_NEAR(m["em"].get<float>(), c.em, 1e-5f) << c.texto;
        const float alt = no->meta("altura")->get<float>();
        EXPECT_GE(alt, c.altura_min - 1e-4f);
        // Exact height, computed from the expected letter and line count; the check above is a
        // plain floor.
        EXPECT_NEAR(alt, std::max(c.altura, c.em * (1 + 1.12f * float(c.linhas))), 1e-4f);
        EXPECT_LE(no->meta("largura")->get<float>(), largura_max + 1e-4f);
    }
}

TEST_F(LuzesPlacas, TextoLongoQuebraNoPontoEFicaDentroDaLargura) {
    const std::string t = "Saída dd ididu · Sair para os campos";
    auto* no = placa(k, raiz, t, Vetor3(0), 6.0f);
    auto* nome = filho<motor::Texto3D>(*no, "Nome");
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->texto, "Saída dd ididu ·\nSair para os campos");
    // A linha mais larga define a tábua; se passasse de 6, a letra encolheria até 6.
    const float px = std::max(largura_px("Saída dd ididu ·", 128), largura_px("Sair para os campos", 128));
    const float em = k.medidas[0]["em"].get<float>();
    const float largura = no->meta("largura")->get<float>();
    // The board hugs the text while it fits and stops at 6 otherwise. Both expectations use min,
    // so the test holds whichever side the font's measure falls on.
    EXPECT_NEAR(largura, std::min(6.0f, px * 0.5f / 128 + 1.1f), 1e-4f);
    // Solves the width for the letter: what remains after the margins, 6 - 1.1 = 4.9, divided by
    // the pixel width of the wider line at size 128.
    EXPECT_NEAR(em, std::min(0.5f, (6.0f - 1.1f) * 128 / px), 1e-5f);
}

TEST_F(LuzesPlacas, PalavraUnicaLargaEncolheAteALarguraMaxima) {
    const std::string t = "Desembarcadouro";
    // Premise of the test: at the normal letter the word must exceed 4, or there would be no
    // shrinking to check. With no space in it, a second line cannot help.
    ASSERT_GT(largura_px(t, 128) * 0.5f / 128 + 1.1f, 4.0f);
    auto* no = placa(k, raiz, t, Vetor3(0), 4.0f);
    EXPECT_FLOAT_EQ(no->meta("largura")->get<float>(), 4.0f);
    const float em = k.medidas[0]["em"].get<float>();
    EXPECT_LT(em, 0.5f);
    // A margem fica a do começo (1.1 × 0.5): as letras ocupam o resto exato.
    EXPECT_NEAR(largura_px(t, 128) * em / 128 + 1.1f, 4.0f, 1e-4f);
    EXPECT_EQ(k.medidas[0]["linhas"], 1);
    auto* nome = filho<motor::Texto3D>(*no, "Nome");
    // Shrinking changes the world size of a pixel and not the font size of 128, so the letter
    // keeps the same raster detail.
    EXPECT_FLOAT_EQ(nome->tamanho_pixel, em / 128);
    EXPECT_EQ(nome->texto, t);
}

TEST_F(LuzesPlacas, TextoVazioDaSoAsMargens) {
    auto* no = placa(k, raiz, "", Vetor3(0), 5.0f);
    // 2.2 × 0.5 = 1.1, the two side margins of the normal letter with nothing between them.
    EXPECT_NEAR(no->meta("largura")->get<float>(), 2.2f * 0.5f, 1e-5f);
    EXPECT_EQ(k.medidas[0]["linhas"], 1);
    // Mais estreita que as margens: a tábua fica na largura pedida e a letra não encolhe sem texto.
    auto* estreita = placa(k, raiz, "", Vetor3(0), 0.4f);
    EXPECT_FLOAT_EQ(estreita->meta("largura")->get<float>(), 0.4f);
    // Second sign on the same kit, hence index 1. With a text width of zero there is nothing to
    // divide by, so the letter must keep its 0.5.
    EXPECT_FLOAT_EQ(k.medidas[1]["em"].get<float>(), 0.5f);
}

TEST_F(LuzesPlacas, PlacaMaisEstreitaQueAsMargensFicaComALetraMinima) {
    // Com texto, a largura que sobra depois das margens é negativa: a letra para no mínimo positivo.
    for (float largura_max : {1.0f, 0.3f}) {
        auto* no = placa(k, raiz, "Ferraria", Vetor3(0), largura_max);
        // Both signs go to the same kit, so the latest measure is at the end of the list.
        const float em = k.medidas.back()["em"].get<float>();
        EXPECT_FLOAT_EQ(em, LETRA_PLACA_MINIMA) << largura_max;
        EXPECT_GT(no->meta("altura")->get<float>(), 0.0f);
        EXPECT_FLOAT_EQ(filho<motor::Texto3D>(*no, "Nome")->tamanho_pixel, em / 128);
    }
}

TEST_F(LuzesPlacas, RecursosAParteSoRepassamAoKit) {
    // Quem ainda passa um objeto de recursos ganha os caches do kit; só a fonte avulsa fica no objeto.
    RecursosLuzesPlacas r;
    chama(k, r, raiz, Vetor3(0), 1.0f);
    EXPECT_EQ(k.materiais_chama.size(), 2u);
    // The call with r and the call without it must return the same pointer, which shows that r
    // keeps no flame cache of its own.
    EXPECT_EQ(material_chama(k, r, Cor::hex("ff8a2a"), 3.0f), material_chama(k, Cor::hex("ff8a2a"), 3.0f));
    placa(k, r, raiz, "Ferraria", Vetor3(0), 6.0f);
    ASSERT_NE(k.atlas_placas, nullptr);
    // Still empty after a sign was built through r: the sign took its font from the kit. That also
    // lets the path below be changed before r loads a font.
    EXPECT_FALSE(r.fonte.has_value());
    r.caminho_fonte = "assets/fontes/nao_existe.ttf";
    // The capture must exist before the font is requested, or the warning would be emitted without
    // being recorded.
    motor::CapturaRegistro cap;
    EXPECT_EQ(fonte_placa(r).largura_texto("abc", 128), 0.0f);
    EXPECT_EQ(cap.avisos(), std::vector<std::string>{"Fonte ausente: assets/fontes/nao_existe.ttf"});
}

TEST_F(LuzesPlacas, MaterialAusenteAvisaEUsaONeutroSemCriarEntrada) {
    Construtor vazio;
    motor::CapturaRegistro cap;
    auto* no = placa_atendente(vazio, raiz, "Lia", "", Vetor3(0));
    // Looking up a missing name must not insert it, as the index operator of a map would.
    EXPECT_TRUE(vazio.mat.empty());
    const auto ms = malhas(*no);
    ASSERT_FALSE(ms.empty());
    for (auto* m : ms) {
        ASSERT_NE(m->material_override, nullptr);
        // The pieces with other palette names also match the result for "madeira_escura": missing
        // names share one neutral material.
        EXPECT_EQ(m->material_override, vazio.m("madeira_escura"));
    }
    EXPECT_FALSE(cap.avisos().empty());
    // Only the first warning is compared, because the remaining pieces and the lookups in the loop
    // above may add more. The board is the first piece to ask for its material.
    EXPECT_EQ(cap.avisos()[0], "Material ausente na paleta: madeira_escura");
}

TEST_F(LuzesPlacas, EstilosDeMadeiraEPedra) {
    struct Caso {
        const char* estilo;
        const char* tabua;
        const char* borda;
        size_t pecas;
        const char* letra;
        Cor contorno;
    };
    // "marmore" is not a known style and must give the same result as "pedra". Stone has a board
    // and four bars, 5 pieces; wood adds two bronze studs, 7 in all.
    const Caso casos[] = {{"madeira", "madeira_escura", "madeira", 7, "ffe08f", Cor(0.03f, 0.02f, 0.01f, 1)},
                          {"pedra", "entalhe", "ouro_velho", 5, "ffdd8a", Cor(0.12f, 0.08f, 0.03f, 1)},
                          {"marmore", "entalhe", "ouro_velho", 5, "ffdd8a", Cor(0.12f, 0.08f, 0.03f, 1)}};
    for (const Caso& c : casos) {
        motor::No3D pai;
        auto* no = placa(k, pai, "Banco", Vetor3(2, 4, 6), 10.0f, c.estilo, 0.95f, 90.0f);
        EXPECT_EQ(no->nome(), "Placa");
        EXPECT_EQ(no->pai(), &pai);
        EXPECT_EQ(no->posicao(), Vetor3(2, 4, 6));
        EXPECT_NEAR(no->rotacao_graus().y, 90.0f, 1e-3f);
        EXPECT_EQ(*no->meta("placa"), true);
        const float w = no->meta("largura")->get<float>(), h = no->meta("altura")->get<float>();
        const auto ms = malhas(*no);
        ASSERT_EQ(ms.size(), c.pecas) << c.estilo;
        EXPECT_EQ(ms[0]->material_override, k.mat[c.tabua]);
        EXPECT_NEAR(tamanho(ms[0]).x, w, 1e-4f);
        EXPECT_NEAR(tamanho(ms[0]).y, h, 1e-4f);
        // The front of the board lies on the node's z = 0 plane, so whatever has a positive z
        // stands in front of it.
        EXPECT_NEAR(caixa_pai(ms[0]).fim().z, 0.0f, 1e-5f);
        for (size_t i = 1; i < ms.size(); ++i) {
            // A stud is small on both axes, while a bar is thin on one and long on the other.
            // Testing both sizes keeps bars from being taken for studs.
            const bool cravo = tamanho(ms[i]).x < 0.095f && tamanho(ms[i]).y < 0.095f;
            EXPECT_EQ(ms[i]->material_override, cravo ? k.mat["bronze"] : k.mat[c.borda]) << c.estilo << i;
        }
        // Barras de cima e do lado direito (a de s = +1 vem depois das de s = -1 e do cravo).
        const size_t cima = std::string(c.estilo) == "madeira" ? 4 : 3, lado = cima + 1;
        EXPECT_NEAR(ms[cima]->posicao().y, h / 2 + 0.02f, 1e-4f);
        // The bar passes the board by 0.06 at each end, which lets the horizontal and vertical
        // bars meet at the corners.
        EXPECT_NEAR(tamanho(ms[cima]).x, w + 0.12f, 1e-4f);
        EXPECT_NEAR(ms[lado]->posicao().x, w / 2 + 0.02f, 1e-4f);
        EXPECT_NEAR(tamanho(ms[lado]).y, h + 0.12f, 1e-4f);
        auto* nome = filho<motor::Texto3D>(*no, "Nome");
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->cor.para_hex(false), Cor::hex(c.letra).para_hex(false));
        EXPECT_EQ(nome->cor_contorno.para_hex(true), c.contorno.para_hex(true));
    }
}

TEST_F(LuzesPlacas, LetrasPresasNaTabuaSemLuzComPrePasse) {
    auto* no = placa(k, raiz, "Taverna", Vetor3(0), 8.0f, "madeira", 1.4f);
    auto* at = placa_atendente(k, raiz, "Bruna", "Taberneira", Vetor3(0));
    auto* nome = filho<motor::Texto3D>(*no, "Nome");
    auto* letras = filho<motor::Texto3D>(*at, "Atendente");
    ASSERT_NE(nome, nullptr);
    ASSERT_NE(letras, nullptr);
    // A small step in front of the board's face at z = 0; on the same plane letters and board
    // would compete in the depth test.
    EXPECT_EQ(nome->posicao(), Vetor3(0, 0, 0.012f));
    EXPECT_EQ(letras->posicao(), Vetor3(0, 0, 0.008f));
    EXPECT_FLOAT_EQ(nome->tamanho_fonte, 128);
    // Requested height 1.4 gives a letter of 0.7, and dividing by the font size turns it into
    // world units per pixel.
    EXPECT_FLOAT_EQ(nome->tamanho_pixel, 0.7f / 128);
    EXPECT_FLOAT_EQ(nome->contorno, 18);
    // Negative spacing, in font pixels: -0.12 × 128 = -15.36, which brings the lines closer
    // together.
    EXPECT_FLOAT_EQ(nome->espacamento_linha, -0.12f * 128);
    EXPECT_FLOAT_EQ(letras->tamanho_fonte, 96);
    EXPECT_FLOAT_EQ(letras->tamanho_pixel, 0.2f / 96);
    EXPECT_FLOAT_EQ(letras->contorno, 14);
    EXPECT_EQ(letras->cor.para_hex(false), "ffe8b0");
    for (auto* t : {nome, letras}) {
        EXPECT_TRUE(t->fonte.valida());
        EXPECT_EQ(t->fonte.peso(), 700);
        EXPECT_EQ(t->billboard, motor::Billboard::DESLIGADO);
        EXPECT_FALSE(t->duas_faces);
        EXPECT_FALSE(t->sem_teste_profundidade);
        EXPECT_FALSE(t->tamanho_fixo);
        EXPECT_FALSE(t->sombreado);
        EXPECT_EQ(t->transparencia, motor::Transparencia::PRE_PASSE_PROFUNDIDADE);
        EXPECT_EQ(t->alinhamento, motor::AlinhamentoH::CENTRO);
        EXPECT_EQ(t->alinhamento_vertical, motor::AlinhamentoV::CENTRO);
        ASSERT_NE(t->atlas, nullptr);
        EXPECT_TRUE(t->atlas->mipmaps);
        EXPECT_GT(t->atlas->anisotropia, 1.0f);
    }
    // Um atlas e uma fonte (a mesma face) para as letras de todas as placas do kit.
    EXPECT_EQ(nome->atlas, letras->atlas);
    EXPECT_EQ(nome->fonte.face(), letras->fonte.face());
}

// One line gives height 0.35 and two give 0.58. An empty role adds neither a line break nor width,
// so the name stands alone.
TEST_F(LuzesPlacas, PlaquinhaDoAtendenteSegueOTexto) {
    struct Caso {
        const char* nome;
        const char* papel;
        const char* texto;
        float altura;
    };
    const Caso casos[] = {{"Ferreiro", "", "Ferreiro", 0.35f},
                          {"Bruna", "Taberneira", "Bruna\nTaberneira", 0.58f}};
    for (const Caso& c : casos) {
        Construtor kit;
        paleta_lisa(kit);
        motor::No3D pai;
        auto* no = placa_atendente(kit, pai, c.nome, c.papel, Vetor3(0, 2, 0), 180.0f);
        EXPECT_EQ(no->nome(), "Placa");
        EXPECT_EQ(*no->meta("placa"), true);
        const float h = no->meta("altura")->get<float>(), w = no->meta("largura")->get<float>();
        EXPECT_NEAR(h, c.altura, 1e-5f);
        // The wider of name and role sets the width; an empty role measures zero and drops out of
        // the maximum.
        const float px = std::max(largura_px(c.nome, 96), largura_px(c.papel, 96));
        EXPECT_NEAR(w, px * 0.2f / 96 + 0.3f, 1e-4f);
        const auto ms = malhas(*no);
        ASSERT_EQ(ms.size(), 3u);
        EXPECT_EQ(ms[0]->material_override, kit.mat["madeira_escura"]);
        EXPECT_NEAR(tamanho(ms[0]).z, 0.06f, 1e-5f);
        for (size_t i : {1u, 2u}) {
            EXPECT_EQ(ms[i]->material_override, kit.mat["bronze"]);
            // The absolute value accepts the two bronze strips in either order, top or bottom
            // first.
            EXPECT_NEAR(std::abs(ms[i]->posicao().y), h / 2, 1e-5f);
            EXPECT_NEAR(tamanho(ms[i]).x, w + 0.06f, 1e-4f);
        }
        auto* t = filho<motor::Texto3D>(*no, "Atendente");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->texto, c.texto);
        EXPECT_EQ(filho<motor::Texto3D>(*no, "Nome"), nullptr);
        ASSERT_EQ(kit.medidas.size(), 1u);
        EXPECT_EQ(kit.medidas[0]["tipo"], "placa_atendente");
        EXPECT_EQ(kit.medidas[0]["texto"], c.texto);
    }
    // Nome longo: sem quebra nem encolher.
    auto* longo = placa_atendente(k, raiz, "Mestre Aurélio das Balanças do Porto Velho", "", Vetor3(0));
    // Unlike placa, this builder takes no maximum width, so the board simply grows with the name.
    EXPECT_GT(longo->meta("largura")->get<float>(), 4.0f);
    EXPECT_EQ(filho<motor::Texto3D>(*longo, "Atendente")->texto,
              "Mestre Aurélio das Balanças do Porto Velho");
}

TEST_F(LuzesPlacas, FonteAusenteAvisaUmaVezEMedeZero) {
    // Changed before anything asks the kit for its font, so the missing file is the first one it
    // tries.
    k.caminho_fonte = "assets/fontes/nao_existe.ttf";
    motor::CapturaRegistro cap;
    auto* a = placa(k, raiz, "Mercado Central", Vetor3(0), 6.0f);
    auto* b = placa_atendente(k, raiz, "Lia", "Guarda", Vetor3(0));
    // Two signs, one warning: the failed load must be remembered, or each new sign would repeat
    // it.
    EXPECT_EQ(cap.avisos(), std::vector<std::string>{"Fonte ausente: assets/fontes/nao_existe.ttf"});
    // Sem medidas a tábua fica só com as margens; a letra não encolhe.
    EXPECT_NEAR(a->meta("largura")->get<float>(), 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(k.medidas[0]["em"].get<float>(), 0.5f);
    // The text has a space and could be split, but with a measured width of zero it already fits
    // on one line.
    EXPECT_EQ(k.medidas[0]["linhas"], 1);
    EXPECT_NEAR(b->meta("largura")->get<float>(), 0.3f, 1e-5f);
    // Height depends on the line count and not on the font, so it keeps the 0.58 of a two-line
    // plaque.
    EXPECT_NEAR(b->meta("altura")->get<float>(), 0.58f, 1e-5f);
    auto* t = filho<motor::Texto3D>(*a, "Nome");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->fonte.valida());
    // The text node still exists, but with an invalid font its mesh has no surfaces and draws
    // nothing.
    EXPECT_EQ(t->malha_desenho().contar_superficies(), 0u);
}

}  // namespace
}  // namespace ididu
