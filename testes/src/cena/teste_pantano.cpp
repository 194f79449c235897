// Kit do pântano: a ligação da paleta pintada, as estruturas de palafita (estacas, passarela de caixas,
// rampa, plataforma, água sobre lama, ilha), a cabana, os adereços (fogueira, jaulas, totem, círculo de
// ossos), árvores retorcidas, juncos, névoa e tremor dos fogos, os estilos de lugar, e a mesma montagem
// duas vezes dando a mesma árvore de nós.
#include "src/cena/componentes/pantano.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "motor/render/texto3d.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/vegetacao.hpp"
#include "testes/src/cena/auxiliar_pantano.hpp"

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;
using teste::abaixo;
using teste::achar;
using teste::perto;
using teste::sorteios;

// Fixture shared by the tests below: a builder with a fixed seed, the painted palette and the kit
// under test, plus a root node to build into. Building the kit already takes draws from k.rng, so
// a test must count draws as a difference around its own call and never from the seed.
class PantanoTeste : public ::testing::Test {
  protected:
    // p is made in the constructor body, when k and pintura already exist. Members are destroyed
    // in reverse order, so raiz and p go first and the builder goes last.
    PantanoTeste() : k(2609) { p = std::make_unique<Pantano>(k, pintura); }
    Construtor k;
    Pintura pintura;
    std::unique_ptr<Pantano> p;
    motor::No3D raiz;
};

// Builds its own objects instead of using the fixture, because it needs the default materials in
// place and an emissive material requested before the kit replaces the generic names.
TEST(PantanoLigacao, NomesGenericosApontamParaOsPintados) {
    Construtor k(2609);
    k.materiais_padrao();
    Pintura pintura;
    const auto cache_janela = k.emissivo(motor::Cor::hex("ffb060"), 0.3f);
    std::unique_ptr<Pantano> p;
    // Pins the cost of construction at two draws. A third one would shift every later draw from
    // the same generator and so change scenes already built with this seed.
    EXPECT_EQ(sorteios(k.rng, [&] { p = std::make_unique<Pantano>(k, pintura); }), 2);
    struct Par {
        const char* generico;
        const char* pintado;
    };
    // Several generic names may share one painted material: grama, terra and leito all end up as
    // lama. Code that changes one of them in place would therefore change the other two.
    const Par pares[] = {{"madeira", "madeira_seca"},
                         {"madeira_escura", "madeira_molhada"},
                         {"bronze", "ferro_batido"},
                         {"ouro_velho", "osso"},
                         {"grama", "lama"},
                         {"terra", "lama"},
                         {"leito", "lama"},
                         {"telha_ardosia", "palha_escura"},
                         {"agua", "agua"},
                         {"parede", "junco"},
                         {"reboco", "couro"}};
    // The comparison is between material pointers, so the generic name must hold the very same
    // object as the painted one, not a copy that looks alike. The streamed name tells which row
    // failed.
    for (const Par& x : pares) EXPECT_EQ(k.mat[x.generico], pintura.mat[x.pintado]) << x.generico;
    EXPECT_EQ(k.mat["sebe"], k.mat["folhagem"]);
    EXPECT_NE(k.mat["flores"], k.mat["folhagem"]);
    // The window must not be the emissive material with colour ffb060 and 0.3, neither the object
    // handed out before the kit was built nor the one the builder hands out now.
    EXPECT_NE(k.mat["janela"], cache_janela);
    EXPECT_NE(k.mat["janela"], k.emissivo(motor::Cor::hex("ffb060"), 0.3f));
}

TEST_F(PantanoTeste, EstacasSorteiamUmGiroCada) {
    // sorteios runs the lambda and returns how many draws it took from k.rng. Three stakes give
    // three draws, which lets later tests read a draw count as a stake count.
    EXPECT_EQ(sorteios(k.rng,
                       [&] {
                           p->estacas(raiz, {Vetor3(0, 9, 0), Vetor3(1, 9, 0), Vetor3(2, 9, 0)}, 1.32f);
                       }),
              3);
    const auto ms = teste::filhos<motor::InstanciaMalha>(raiz);
    ASSERT_EQ(ms.size(), 3u);
    // Do 0.6 abaixo da lama ao topo; o y dado não conta.
    EXPECT_NEAR(ms[0]->posicao().y, (1.32f - 0.6f) / 2, 1e-5f);
    // From −0.6 to 1.32 the stake is 1.92 long and its centre lies at 0.36. If the y of 9 in the
    // input were used, both checks would fail.
    EXPECT_NEAR(ms[0]->malha()->aabb().tamanho.y, 1.92f, 1e-4f);
    EXPECT_EQ(ms[0]->material_override, k.m("madeira_escura"));
    // Stakes are scenery without collision; whatever stands on them has to bring its own body.
    EXPECT_TRUE(abaixo<motor::CorpoEstatico>(raiz).empty());
}

TEST_F(PantanoTeste, PassarelaDeCaixasPorTrecho) {
    struct Caso {
        float comprimento;
        int estacas, postes_por_lado;
    };
    // 30 m: 11 estações e, de cada lado, 26.8 m de corrimão com 11 postes; 5 m: sem corrimão (precisa de
    // mais de 5), duas estações; 2 m: 4 estacas.
    const Caso casos[] = {{30.0f, 22, 11}, {5.0f, 4, 0}, {2.0f, 4, 0}};
    // The cases share one kit but each gets its own root, so the meshes and bodies counted below
    // belong to a single walkway.
    for (const Caso& c : casos) {
        motor::No3D r;
        // Records pile up in the kit from call to call, so they are cleared here for the check of
        // exactly one record per walkway to hold.
        p->medidas.clear();
        EXPECT_EQ(sorteios(k.rng,
                           [&] {
                               p->passarela(r, {Vetor2(0, 0), Vetor2(0, c.comprimento)});
                           }),
                  c.estacas);
        int postes = 0, corrimaos = 0;
        // Pieces are recognised by size because they are not looked up by name: a height of 1.1
        // marks a post and a 0.12 × 0.12 section marks a handrail. Changing either size in the kit
        // makes these counters read zero.
        for (auto* m : teste::filhos<motor::InstanciaMalha>(r)) {
            const Vetor3 t = m->malha()->aabb().tamanho;
            if (std::abs(t.y - 1.1f) < 1e-4f) ++postes;
            if (std::abs(t.x - 0.12f) < 1e-4f && std::abs(t.y - 0.12f) < 1e-4f) {
                ++corrimaos;
                // Runs only where there is a handrail, that is in the 30 m case: 30 − 3.2 = 26.8
                // m.
                EXPECT_NEAR(t.z, 26.8f, 1e-3f);
            }
        }
        EXPECT_EQ(postes, 2 * c.postes_por_lado);
        EXPECT_EQ(corrimaos, c.postes_por_lado ? 2 : 0);
        ASSERT_EQ(p->medidas.size(), 1u);
        EXPECT_EQ(teste::filhos<motor::InstanciaMalha>(r, "Tabuado").size(), 1u);
        EXPECT_EQ(abaixo<motor::CorpoEstatico>(r).size(), 1u);
    }
    // Curva fechada: dois deques que se cruzam, cada um com as suas estacas; par de 0.05 m pulado.
    motor::No3D r;
    // Four points make three stretches: 10 m, then 0.05 m, then about 9.96 m. The middle one is
    // too short to build, so two decks remain.
    p->passarela(r, {Vetor2(0, 0), Vetor2(0, 10), Vetor2(0.05f, 10), Vetor2(8, 4)});
    EXPECT_EQ(teste::filhos<motor::InstanciaMalha>(r, "Tabuado").size(), 2u);
}

TEST_F(PantanoTeste, PlataformaVigasEEstacas) {
    struct Caso {
        Vetor2 tamanho;
        std::vector<float> vigas;
        int estacas;
    };
    // Beams sit on whole metres, 3 m apart, and need not be symmetric: a width of 12 gives −4, −1,
    // 2, 5, and a width of 5.6 leaves a single beam at −1. The last column is the number of
    // stakes.
    const Caso casos[] = {{Vetor2(16, 17), {-6, -3, 0, 3, 6}, 28},
                          {Vetor2(12, 8), {-4, -1, 2, 5}, 11},
                          {Vetor2(9, 8), {-3, 0, 3}, 9},
                          {Vetor2(9, 7), {-3, 0, 3}, 9},
                          {Vetor2(5.6f, 3), {-1}, 9}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho.x);
        motor::No3D r;
        motor::No3D* g = nullptr;
        // The stakes are counted through their draws, one for each, and g receives the group node
        // that the call returns.
        EXPECT_EQ(sorteios(k.rng, [&] { g = p->plataforma(r, Vetor2(2, 3), c.tamanho, 1.5f, false); }),
                  c.estacas);
        EXPECT_EQ(g->nome(), "Plataforma");
        std::vector<float> vigas;
        for (auto* m : teste::filhos<motor::InstanciaMalha>(*g))
            if (std::abs(m->malha()->aabb().tamanho.x - 0.24f) < 1e-5f) vigas.push_back(m->posicao().x);
        // Exact float comparison works here because the expected positions are whole numbers. It
        // also fixes the order, with beams created from the lowest x to the highest.
        EXPECT_EQ(vigas, c.vigas);
        EXPECT_EQ(teste::filhos<motor::InstanciaMalha>(*g, "Tabuado").size(), 1u);
    }
    // The records were not cleared in the loop, so the last one belongs to the 5.6 × 3 case and
    // its depth is the y of the size, 3.
    const motor::Valor& m = p->medidas.back();
    EXPECT_EQ(m["tipo"], "plataforma");
    EXPECT_FLOAT_EQ(m["fundo"].get<float>(), 3.0f);
}

TEST_F(PantanoTeste, RampaSoTemEstacasAcimaDeMeioMetro) {
    // Do chão ao deque: estações em h/3; só as que passam de 0.5 de altura.
    const int n = sorteios(k.rng, [&] { p->rampa(raiz, Vetor3(0, 0, 0), Vetor3(0, 1.5f, 9.0f)); });
    // Unlike estacas, the ramp takes no draws for its stakes, so they have to be counted as meshes
    // below: one ramp plus three stations of two stakes gives seven.
    EXPECT_EQ(n, 0);
    const auto ms = teste::filhos<motor::InstanciaMalha>(raiz);
    ASSERT_EQ(ms[0]->nome(), "Rampa");
    // Estações em 0, 3, 6, 9 m (alturas 0, 0.5, 1, 1.5): 0.5 entra (não é menor), 0 não.
    EXPECT_EQ(ms.size(), 1u + 3 * 2);
    EXPECT_EQ(abaixo<motor::CorpoEstatico>(raiz).size(), 1u);
}

TEST_F(PantanoTeste, AguaSobreLamaEIlha) {
    p->agua_e_lama(raiz, Vetor2(10, 20), Vetor2(40, 30));
    auto* g = achar<motor::No3D>(raiz, "AguaELama");
    ASSERT_NE(g, nullptr);
    auto* lama = achar<motor::InstanciaMalha>(*g, "Lama");
    ASSERT_NE(lama, nullptr);
    // The first pair is the centre of the area and the second its size. The mud is centred at x
    // 10, z 20 with its node half a metre below zero.
    perto(lama->posicao(), Vetor3(10, -0.5f, 20));
    EXPECT_FALSE(lama->sombra);
    auto* chao = achar<motor::CorpoEstatico>(*g, "ColisaoDaLama");
    ASSERT_NE(chao, nullptr);
    // The collider reaches 200 m beyond the requested size on each axis in total: 40 + 200 = 240
    // and 30 + 200 = 230, with a thickness of 1.
    EXPECT_EQ(std::dynamic_pointer_cast<const motor::FormaCaixa>(chao->forma(0))->tamanho(),
              Vetor3(240, 1, 230));
    auto* agua = achar<motor::InstanciaMalha>(*g, "Agua");
    ASSERT_NE(agua, nullptr);
    EXPECT_TRUE(agua->tem_meta("nao_fundir"));
    EXPECT_NEAR(agua->posicao().y, Pantano::NIVEL_AGUA, 1e-6f);
    EXPECT_EQ(agua->material_override, k.m("agua"));
    p->ilha(raiz, Vetor2(0), 5.0f);
    auto* ilha = achar<motor::InstanciaMalha>(raiz, "Ilha");
    ASSERT_NE(ilha, nullptr);
    // The mesh box is in local space, so the node height is added to get the real top, which must
    // stand 0.2 above the water level.
    EXPECT_NEAR(ilha->malha()->aabb().fim().y + ilha->posicao().y, Pantano::NIVEL_AGUA + 0.2f, 1e-5f);
}

// --- cabana ---

TEST_F(PantanoTeste, CabanaComOsPadroes) {
    auto* g = raiz.criar_filho<motor::No3D>("Lote");
    // The returned anchor carries the points that other code needs to place people, and its
    // coordinates are relative to the lot node, not to the world.
    const Ancora a = p->cabana(*g);
    perto(a.ponto, Vetor3(0, 1.5f, 0.2f));
    perto(a.atendente.pos, Vetor3(0, 1.5f, -3.5f));
    EXPECT_FLOAT_EQ(a.atendente.yaw, 0.0f);
    // porta and piso are optional, so they must be checked with ASSERT before the two lines that
    // dereference them.
    ASSERT_TRUE(a.porta && a.piso);
    perto(*a.porta, Vetor3(0, 1.5f, 5.0f));
    EXPECT_FLOAT_EQ(*a.piso, 1.5f);
    // The order of records is part of the check: first the cabin, then its door, and the platform
    // last.
    ASSERT_EQ(p->medidas.size(), 3u);
    EXPECT_EQ(p->medidas[0]["tipo"], "cabana");
    EXPECT_EQ(p->medidas[1]["tipo"], "porta_heroica");
    EXPECT_EQ(p->medidas[2]["tipo"], "plataforma");
    // A palafita vai a z = 10 na frente (porch).
    auto* deque = achar<motor::No3D>(*g, "Palafita");
    ASSERT_NE(deque, nullptr);
    // The deck runs from z = −7 to z = 10, which is 17 m deep, so its node has to sit at z = 1.5.
    EXPECT_NEAR(deque->posicao().z + (10.0f + 7.0f) / 2, 10.0f, 1e-5f);
    EXPECT_EQ(p->fogos.size(), 3u);
    // Sem kit: telhado de junco com o prisma; sem nome de atendente, só o papel.
    EXPECT_EQ(achar<motor::No3D>(*g, "TelhadoDeColmo"), nullptr);
    auto placas = abaixo<motor::Texto3D>(*g, "Atendente");
    ASSERT_EQ(placas.size(), 1u);
    EXPECT_EQ(placas[0]->texto, "");
}

TEST_F(PantanoTeste, CabanaComKitEAtendenteDeNome) {
    Kit kit(k);
    auto* g = raiz.criar_filho<motor::No3D>("Lote");
    OpcoesCabana o;
    // The options hold a plain pointer to the kit, so the kit must outlive the call that uses
    // them.
    o.kit = &kit;
    o.atendente = {"Yrma", "Curandeira"};
    p->cabana(*g, o);
    auto* telhado = achar<motor::No3D>(*g, "TelhadoDeColmo");
    ASSERT_NE(telhado, nullptr);
    EXPECT_NEAR(telhado->rotacao_graus().y, 90.0f, 1e-3f);
    EXPECT_NE(achar<motor::InstanciaMalha>(*telhado, "Colmo"), nullptr);
    EXPECT_EQ(kit.fogos.size(), 1u);  // a lanterna fica nas listas do kit de troncos
    EXPECT_EQ(p->fogos.size(), 3u);
    EXPECT_EQ(abaixo<motor::Texto3D>(*g, "Atendente")[0]->texto, "Yrma\nCurandeira");
    EXPECT_EQ(abaixo<motor::Texto3D>(*g, "Nome")[0]->texto, "Cabana");
    // Duas cabanas no mesmo módulo: seis luzes, quatro registros e dois de plataforma.
    p->cabana(*raiz.criar_filho<motor::No3D>("Outro"), o);
    // The lists of p grow with each cabin: three lights and three records for one, six of each for
    // two.
    EXPECT_EQ(p->fogos.size(), 6u);
    EXPECT_EQ(p->medidas.size(), 6u);
}

// --- adereços ---

TEST_F(PantanoTeste, FogueiraComAssentosEColisores) {
    auto* f = p->fogueira(raiz, Vetor3(1, 0, 2));
    EXPECT_EQ(f->nome(), "Fogueira");
    EXPECT_FLOAT_EQ(p->medidas.back()["raio"].get<float>(), 1.75f);
    ASSERT_EQ(p->fogos.size(), 1u);
    // The list of fires holds handles, and obter gives the light behind one while that light still
    // exists.
    EXPECT_FLOAT_EQ(p->fogos[0].obter()->alcance, 22.0f);
    const auto corpos = abaixo<motor::CorpoEstatico>(*f);
    ASSERT_EQ(corpos.size(), 7u);
    for (auto* c : corpos) EXPECT_EQ(c->camada_colisao(), Construtor::CAMADA_OBJETO);
    // The cylinder is 0.2 wider than the recorded radius: 1.75 + 0.2 = 1.95. The hearth is
    // expected as the first body and the first seat as the second.
    EXPECT_NEAR(std::dynamic_pointer_cast<const motor::FormaCilindro>(corpos[0]->forma(0))->raio(), 1.95f,
                1e-5f);
    // O primeiro assento (t = 0.3) a 4.15 do meio, com o eixo ao longo de (0.296, 0, 0.955).
    perto(Vetor3(corpos[1]->posicao().x, 0, corpos[1]->posicao().z),
          Vetor3(4.15f * std::cos(0.3f), 0, 4.15f * std::sin(0.3f)));
    // Column 0 of the basis is the local x axis. (0.296, 0, 0.955) is (sin 0.3, 0, cos 0.3), at
    // right angles to the radius, so the seat lies across it. The absolute value accepts either
    // direction along that axis, and the looser margin covers the three rounded digits.
    const Vetor3 eixo = corpos[1]->transformacao().base[0];
    perto(glm::abs(eixo), Vetor3(0.296f, 0, 0.955f), 2e-3f);
}

TEST_F(PantanoTeste, JaulasNumeradasEGrades) {
    struct Caso {
        Vetor3 tamanho;
        bool aberta;
        int grades;
        float fundo_colisor;
    };
    // 2.4 × 2.0: 7 na frente, 7 atrás, 6 de cada lado; aberta, sem as da frente.
    const Caso casos[] = {{Vetor3(2.4f, 1.9f, 2.0f), false, 7 + 7 + 12, 2.0f},
                          {Vetor3(2.4f, 1.9f, 2.0f), true, 7 + 12, 0.8f},
                          {Vetor3(0.3f, 1.0f, 0.3f), false, 2 + 2 + 4, 0.3f}};  // estreita: um vão só
    int n = 0;
    for (const Caso& c : casos) {
        auto* j = p->jaula(raiz, Vetor3(0), c.tamanho, c.aberta, false);
        // The number in the name comes from a counter in the kit, which goes on across calls even
        // when the shape changes.
        EXPECT_EQ(j->nome(), "Jaula" + std::to_string(++n));
        int grades = 0;
        for (auto* m : teste::filhos<motor::InstanciaMalha>(*j)) {
            const Vetor3 t = m->malha()->aabb().tamanho;
            // A bar is a mesh with the full height of the cage and less than 0.11 wide, which
            // leaves out the wider pieces.
            if (std::abs(t.y - c.tamanho.y) < 1e-5f && t.x < 0.11f) ++grades;
        }
        EXPECT_EQ(grades, c.grades);
        float fundo = 0;
        for (auto* corpo : abaixo<motor::CorpoEstatico>(*j))
            fundo = std::max(
                fundo, std::dynamic_pointer_cast<const motor::FormaCaixa>(corpo->forma(0))->tamanho().z);
        // The deepest body must be 0.2 deeper than the cage in these rows: 2.2, 2.2 and 0.5.
        EXPECT_NEAR(fundo, std::max(c.fundo_colisor, c.tamanho.z + 0.2f), 1e-5f);
    }
    auto* com_olhos = p->jaula(raiz, Vetor3(0), Vetor3(2, 2, 2), false, true);
    EXPECT_EQ(com_olhos->nome(), "Jaula4");
}

TEST_F(PantanoTeste, TotemECirculoDeOssos) {
    for (float h : {8.0f, 8.6f}) {
        auto* t = p->totem(raiz, Vetor3(0), h, "Totem");
        // The first mesh takes a quarter of the total height: 2 for a totem of 8 and 2.15 for one
        // of 8.6. The collider below spans the whole height with a fixed radius.
        EXPECT_NEAR(teste::filhos<motor::InstanciaMalha>(*t)[0]->malha()->aabb().tamanho.y, h / 4, 1e-5f);
        auto cil = std::dynamic_pointer_cast<const motor::FormaCilindro>(
            abaixo<motor::CorpoEstatico>(*t)[0]->forma(0));
        EXPECT_FLOAT_EQ(cil->raio(), 0.85f);
        EXPECT_FLOAT_EQ(cil->altura(), h);
    }
    std::vector<motor::Transformacao> a, b;
    // This call returns transforms and takes nine draws. The first origin lies 1.25 from the
    // centre along +x and 0.22 above the given y.
    EXPECT_EQ(sorteios(k.rng, [&] { a = p->circulo_de_ossos(Vetor3(2, 1, 3)); }), 9);
    b = p->circulo_de_ossos(Vetor3(2, 1, 3));
    ASSERT_EQ(a.size(), 9u);
    perto(a[0].origem, Vetor3(3.25f, 1.22f, 3));
    const float ang = std::atan2(a[1].origem.z - 3, a[1].origem.x - 2);
    // Nine places around a full turn are 360 / 9 = 40 degrees apart.
    EXPECT_NEAR(motor::graus(ang), 40.0f, 1e-3f);
    // The second call goes on with the same generator, so the bones turn differently although the
    // request is the same.
    EXPECT_NE(a[0].base, b[0].base);
}

// --- vida ---

TEST_F(PantanoTeste, ArvoresRetorcidasEJuncosNaoSorteiam) {
    const int n = sorteios(k.rng, [&] {
        // Repeated calls must return the same mesh object, so instances can share it, while the
        // flag on the next line selects a different mesh.
        EXPECT_EQ(p->malha_arvore(), p->malha_arvore());
        EXPECT_NE(p->malha_arvore(false), p->malha_arvore(true));
        EXPECT_EQ(p->malha_junco(), p->malha_junco());
        p->arvores(raiz, {motor::Transformacao(Vetor3(0, 0, 130)),
                          motor::Transformacao::de_posicao(Vetor3(3, 0, 4), Vetor3(0), Vetor3(1.5f))});
        p->juncos(raiz, {motor::Transformacao(Vetor3(1, 0, 1))});
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(p->malha_arvore()->contar_superficies(), 2u);
    EXPECT_EQ(p->malha_arvore()->material(1), k.m("folhagem"));
    auto* f = achar<motor::InstanciaMultiMalha>(raiz, "ArvoresRetorcidas");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->esta_no_grupo("s1_vegetacao"));
    const motor::Valor& cs = *f->meta("s1_colisores");
    ASSERT_EQ(cs.size(), 2u);
    // The list keeps one entry for each tree, in the same order. The tree at z = 130 gets no body
    // and leaves a null in its place, so that index 1 still means the second tree.
    EXPECT_TRUE(cs[0].is_null());
    auto* corpo = achar<motor::CorpoEstatico>(raiz, cs[1].get<std::string>());
    ASSERT_NE(corpo, nullptr);
    // The trunk radius follows the scale of the instance: 0.95 × 1.5 = 1.425.
    EXPECT_NEAR(std::dynamic_pointer_cast<const motor::FormaCilindro>(corpo->forma(0))->raio(), 1.425f,
                1e-5f);
    auto* j = achar<motor::InstanciaMultiMalha>(raiz, "Juncos");
    ASSERT_NE(j, nullptr);
    EXPECT_FALSE(j->sombra);
    EXPECT_EQ(p->malha_junco()->material(0), k.m("junco"));
}

TEST_F(PantanoTeste, NevoaEmCamadasEDeriva) {
    for (int i = 1; i <= 3; ++i) {
        motor::InstanciaMultiMalha* n = nullptr;
        // Five puffs take 30 draws, six for each. The node name counts the layers made by this
        // kit.
        EXPECT_EQ(sorteios(k.rng, [&] { n = p->nevoa(raiz, motor::Retangulo(-10, -10, 20, 20), 5); }), 30);
        EXPECT_EQ(n->nome(), "Nevoa" + std::to_string(i));
        EXPECT_TRUE(n->esta_no_grupo("s1_nevoa"));
        ASSERT_TRUE(n->aabb_personalizada.has_value());
        // The box is given by hand and reaches 10 m beyond the rectangle: −10 − 10 = −20, leaving
        // room for the drift applied in animar.
        perto(n->aabb_personalizada->posicao, Vetor3(-20, 1.6f - 5, -20));
    }
    ASSERT_EQ(p->nevoas.size(), 15u);
    p->animar(0.0);
    const Pantano::Nevoa& r = p->nevoas[0];
    const float f = r.fase;
    // At time zero only the phase moves the puff. Each record holds its multimesh, its slot and
    // its rest position, and the offset is added to that rest position, so drift does not
    // accumulate.
    perto(r.mm->transformacao(size_t(r.i)).origem,
          r.base + Vetor3(4 * std::sin(f), 0.25f * std::sin(f), 3 * std::cos(1.3f * f)));
}

TEST_F(PantanoTeste, FogosTremulamEmTornoDaBaseLidaUmaVez) {
    p->tocha(raiz, Vetor3(0));
    p->tocha(raiz, Vetor3(3, 0, 0));
    auto* l = p->fogos[0].obter();
    EXPECT_FLOAT_EQ(l->energia, 1.4f);
    // Nine moments from 0 to 2.96 s are sampled. With a base of 1.4 the energy must stay between
    // 1.05 and 1.47.
    for (double t = 0.0; t < 3.0; t += 0.37) {
        p->animar(t);
        EXPECT_GE(l->energia, 0.75f * 1.4f - 1e-4f);
        EXPECT_LE(l->energia, 1.05f * 1.4f + 1e-4f);
    }
    // An energy changed from outside is overwritten on the next call, which shows that the base
    // was remembered and is not read again from the light.
    l->energia = 99.0f;
    p->animar(1.0);
    EXPECT_LE(l->energia, 1.05f * 1.4f + 1e-4f);
    // Uma luz solta é pulada.
    raiz.remover_filho(p->fogos[1].obter()).reset();
    p->animar(2.0);
}

// --- estilos de lugar ---

TEST_F(PantanoTeste, AncorasDosEstilos) {
    struct Caso {
        const char* nome;
        std::function<Ancora(motor::No3D&)> montar;
        Vetor3 ponto, atendente;
        float yaw;
    };
    const LoteLugar lote{"", {"", "Guarda"}};
    // The lambdas capture p and lote by reference, so the table is valid only while this test is
    // running. Passing 9 × 7 to the sketch moves the visitor point from 2.4 to 1.9.
    const Caso casos[] = {
        {"esboço", [&](motor::No3D& g) { return p->esboco(g, lote); }, Vetor3(0, 1.5f, 2.4f),
         Vetor3(0, 1.5f, -2.9f), 0},
        {"esboço 9 × 7", [&](motor::No3D& g) { return p->esboco(g, lote, 9, 7); }, Vetor3(0, 1.5f, 1.9f),
         Vetor3(0, 1.5f, -2.4f), 0},
        {"treino", [&](motor::No3D& g) { return p->arena_de_treino(g, lote); }, Vetor3(0, 1.5f, 1.9f),
         Vetor3(0, 1.5f, -2.4f), 0},
        {"caça", [&](motor::No3D& g) { return p->posto_de_caca(g, lote); }, Vetor3(0, 1.5f, 1.8f),
         Vetor3(3.0f, 1.5f, -1.4f), -35},
        {"saída", [&](motor::No3D& g) { return p->marco_saida(g, lote); }, Vetor3(0, 0.2f, 2.6f),
         Vetor3(-2.4f, 0.2f, 0.9f), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        motor::No3D g;
        const Ancora a = c.montar(g);
        perto(a.ponto, c.ponto);
        perto(a.atendente.pos, c.atendente);
        EXPECT_FLOAT_EQ(a.atendente.yaw, c.yaw);
    }
    for (float R : {8.0f, 10.0f}) {
        motor::No3D g;
        const Ancora a = p->arena_de_treino(g, lote, R);
        ASSERT_TRUE(a.arena && a.mestre);
        // The centre moves back with the radius: z is −13.5 for 8 and −15.5 for 10. The master
        // stands 2.5 further back in both cases.
        perto(a.arena->centro, Vetor3(0, 1.5f, -(5.5f + R)));
        EXPECT_FLOAT_EQ(a.arena->raio, R);
        perto(a.mestre->pos, Vetor3(0, 1.5f, -(8.0f + R)));
        EXPECT_FLOAT_EQ(p->medidas.back()["raio"].get<float>(), R);
        // A passarela entre banca e anel tem 2 m qualquer que seja o raio.
        EXPECT_FLOAT_EQ(p->medidas[p->medidas.size() - 2]["comprimento"].get<float>(), 2.0f);
    }
}

TEST_F(PantanoTeste, PlacasDosEstilos) {
    const auto textos = [](const motor::No& g, const char* nome) {
        std::vector<std::string> v;
        for (auto* t : abaixo<motor::Texto3D>(g, nome)) v.push_back(t->texto);
        return v;
    };
    motor::No3D e;
    p->esboco(e, LoteLugar{"", {"Bruna", "Taberneira"}});
    std::vector<std::string> placas;
    // Sign records are kept by the builder k, not in p->medidas. The check has to come before the
    // other styles are built, since their signs would be added to the same list.
    for (const motor::Valor& m : k.medidas)
        if (m["tipo"] == "placa") placas.push_back(m["texto"].get<std::string>());
    EXPECT_EQ(placas, (std::vector<std::string>{"", "esboço · G1"}));
    EXPECT_NE(achar<motor::No3D>(e, "PlacaEsboco"), nullptr);
    EXPECT_EQ(textos(e, "Atendente"), std::vector<std::string>{"Bruna\nTaberneira"});
    motor::No3D c;
    const int n = sorteios(k.rng, [&] { p->posto_de_caca(c, LoteLugar{"", {"", "Caçador"}}); });
    // The stakes account for all 31 draws, so the cages, the totem and the signs must not take
    // any.
    EXPECT_EQ(n, 22 + 9);  // estacas da passarela de 30 m e da plataforma 5.6 × 7.2
    EXPECT_EQ(textos(c, "Nome")[0], "Fosso de caça");
    EXPECT_EQ(textos(c, "Atendente"), std::vector<std::string>{"\nCaçador"});
    EXPECT_NE(achar<motor::No3D>(c, "TotemDaCaca"), nullptr);
    EXPECT_EQ(abaixo<motor::No3D>(c, "Jaula").size(), 2u);
    motor::No3D s;
    p->marco_saida(s, LoteLugar{"", {"Ignorado", "Guarda"}});
    // The exit marker shows just the role and drops the name it was given, unlike the sketch
    // above.
    EXPECT_EQ(textos(s, "Atendente"), std::vector<std::string>{"Guarda"});
    EXPECT_EQ(textos(s, "Nome")[0], "Saída dd ididu ·\nSair para os campos");
}

// Mesma semente e mesma ordem: a mesma árvore, transformação por transformação e malha por malha.
uint64_t montar_bairro() {
    // Everything is created inside the function, from the builder to the root, so one call leaves
    // nothing behind that could influence the next.
    Construtor k(2609);
    k.materiais_padrao();
    Pintura pintura;
    // The three kits draw from the same generator in k. Swapping two build calls below would
    // change what each of them receives, and with it the summary.
    Pantano p(k, pintura);
    Kit kit(k);
    Vegetacao veg(k);
    motor::No3D raiz;
    OpcoesPassarela o;
    o.braseiros_cada = 6.0f;
    kit.passarela(raiz, {Vetor2(0, 0), Vetor2(12, 0), Vetor2(12, 9)}, 3.4f, 1.5f, o);
    kit.plataforma(raiz, Vetor2(0, 12), Vetor2(10, 8), 1.5f);
    kit.casa(*raiz.criar_filho<motor::No3D>("Casa"));
    kit.torre(raiz, Vetor3(20, 0, 0));
    kit.portal(*raiz.criar_filho<motor::No3D>("Portal"));
    kit.varal(raiz, Vetor3(-5, 1.5f, 0));
    OpcoesCabana oc;
    oc.kit = &kit;
    p.cabana(*raiz.criar_filho<motor::No3D>("Cabana"), oc);
    p.arena_de_treino(*raiz.criar_filho<motor::No3D>("Treino"), LoteLugar{"Arena", {"Gorm", "Mestre"}});
    p.nevoa(raiz, motor::Retangulo(-20, -20, 40, 40), 12);
    veg.arvores(raiz, {motor::Transformacao(Vetor3(30, 0, 0)), motor::Transformacao(Vetor3(34, 0, 5))});
    p.arvores(raiz, {motor::Transformacao(Vetor3(-30, 0, 0))});
    return teste::resumo(raiz);
}

TEST(PantanoDeterminismo, MesmaMontagemDuasVezesDaOMesmoResumo) {
    // Since each call starts from its own seed, the order in which the two arguments are evaluated
    // does not matter.
    EXPECT_EQ(montar_bairro(), montar_bairro());
}

}  // namespace
}  // namespace ididu
