// Escala: buscas com recaída nas tabelas de altura e de câmera, e a caixa medida de subárvores (giro,
// espaço de referência, nós escondidos, multimalhas, pele na pose atual).
#include "src/cena/escala.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/texto3d.hpp"
#include "motor/texto/face.hpp"

namespace ididu {
namespace {

using motor::Vetor3;

::testing::AssertionResult perto(const Vetor3& a, const Vetor3& b, float folga = 1e-3f) {
    // Compares axis by axis, with the tolerance itself still accepted; on failure both points go
    // into the message, which a plain boolean would not show.
    if (std::abs(a.x - b.x) <= folga && std::abs(a.y - b.y) <= folga && std::abs(a.z - b.z) <= folga)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(EscalaAlturas, RacaComRecaidaEmHumano) {
    struct Caso {
        const char* raca;
        float altura;
    };
    // The empty name, an unlisted race and "troll" in lower case all get the human 1.8, so the
    // lookup is case-sensitive and a misspelt race gives no error.
    for (const Caso& c : {Caso{"Human", 1.8f}, Caso{"Elf", 1.85f}, Caso{"Dwarf", 1.35f}, Caso{"Troll", 2.3f},
                          Caso{"", 1.8f}, Caso{"Orc", 1.8f}, Caso{"troll", 1.8f}})
        EXPECT_FLOAT_EQ(Escala::altura_raca(c.raca), c.altura) << c.raca;
}

TEST(EscalaAlturas, SoTrollFemininaTemExcecao) {
    struct Caso {
        const char* raca;
        const char* sexo;
        float altura;
    };
    // Only the pair Troll and "feminino" changes the height; the other pairs get the height of the
    // race, and "Orc" falls through once more to 1.8.
    for (const Caso& c :
         {Caso{"Troll", "feminino", 2.13f}, Caso{"Troll", "masculino", 2.3f}, Caso{"Elf", "feminino", 1.85f},
          Caso{"Dwarf", "", 1.35f}, Caso{"Orc", "feminino", 1.8f}})
        EXPECT_FLOAT_EQ(Escala::altura_raca_sexo(c.raca, c.sexo), c.altura) << c.raca << "|" << c.sexo;
}

TEST(EscalaAlturas, MonstroComRecaidaEmGenerica) {
    // Pins the number of entries, so adding or removing a monster type means updating this count
    // too.
    EXPECT_EQ(Escala::ALTURA_MONSTRO.size(), 18u);
    EXPECT_FLOAT_EQ(Escala::altura_monstro("dragao"), 3.2f);
    EXPECT_FLOAT_EQ(Escala::altura_monstro("pequeno"), 0.45f);
    EXPECT_FLOAT_EQ(Escala::altura_monstro("quimera"), 1.2f);
    EXPECT_FLOAT_EQ(Escala::altura_monstro(""), 1.2f);
}

TEST(EscalaAlturas, DistanciaDaCameraPorRaca) {
    EXPECT_FLOAT_EQ(Escala::camera_distancia_raca("Dwarf"), 7.9f);
    EXPECT_FLOAT_EQ(Escala::camera_distancia_raca("Troll"), 11.0f);
    EXPECT_FLOAT_EQ(Escala::camera_distancia_raca("Orc"), Escala::CAMERA_DISTANCIA);
    // Os limites do zoom cobrem todas as distâncias por raça.
    for (const auto& [raca, d] : Escala::CAMERA_DISTANCIA_RACA) {
        // Walks the table itself, so a race added later with a distance outside the zoom range
        // fails here under its own name.
        EXPECT_GE(d, Escala::CAMERA_DISTANCIA_MIN) << raca;
        EXPECT_LE(d, Escala::CAMERA_DISTANCIA_MAX) << raca;
    }
}

TEST(EscalaCaixa, GrupoVazioDaCaixaNula) {
    motor::No3D grupo;
    // Moved away from the origin on purpose: an empty group must give a zero box, not a box of
    // zero size at the node's position.
    grupo.definir_posicao(Vetor3(5, 6, 7));
    grupo.criar_filho<motor::No3D>("Vazio");
    const motor::Aabb a = Escala::caixa(grupo);
    EXPECT_EQ(a.posicao, Vetor3(0));
    EXPECT_EQ(a.tamanho, Vetor3(0));
}

TEST(EscalaCaixa, CaixaGirada45GrausAlarga) {
    motor::No3D raiz;
    auto* m = raiz.criar_filho<motor::InstanciaMalha>("Caixa", motor::malha_caixa(Vetor3(2)));
    // A square of side 2 turned by 45° is as wide as its diagonal, 2 × √2 ≈ 2.828, in x and z; the
    // turn is around y, so the height stays 2.
    m->definir_rotacao_graus(Vetor3(0, 45, 0));
    const motor::Aabb a = Escala::caixa(raiz);
    EXPECT_NEAR(a.tamanho.x, 2.828f, 2e-3f);
    EXPECT_NEAR(a.tamanho.z, 2.828f, 2e-3f);
    EXPECT_NEAR(a.tamanho.y, 2.0f, 1e-4f);
}

TEST(EscalaCaixa, EspacoDaReferenciaEDoProprioNo) {
    motor::No3D mundo;
    auto* cidade = mundo.criar_filho<motor::No3D>("Cidade");
    cidade->definir_posicao(Vetor3(100, 0, 0));
    auto* lote = cidade->criar_filho<motor::No3D>("Lote");
    lote->definir_posicao(Vetor3(10, 0, 0));
    auto* m = lote->criar_filho<motor::InstanciaMalha>("Caixa", motor::malha_caixa(Vetor3(2, 4, 2)));
    // The box is centred on its node, so raising it by half its height of 4 puts its base at y =
    // 0. That gives the minimum (-1, 0, -1) in the lot's space and, with the lot's offset, x = 10
    // - 1 = 9 in the city's.
    m->definir_posicao(Vetor3(0, 2, 0));
    // No espaço do próprio lote.
    EXPECT_TRUE(perto(Escala::caixa(*lote).posicao, Vetor3(-1, 0, -1)));
    // No espaço da cidade: o deslocamento do lote aparece, o da cidade não.
    const motor::Aabb a = Escala::caixa(*lote, cidade);
    EXPECT_TRUE(perto(a.posicao, Vetor3(9, 0, -1)));
    EXPECT_TRUE(perto(a.tamanho, Vetor3(2, 4, 2)));
}

TEST(EscalaCaixa, MalhaEscondidaNaoContaMultimalhaEscondidaConta) {
    motor::No3D raiz;
    raiz.criar_filho<motor::InstanciaMalha>("Base", motor::malha_caixa(Vetor3(1)));
    auto* longe = raiz.criar_filho<motor::No3D>("Longe");
    longe->definir_posicao(Vetor3(50, 0, 0));
    longe->criar_filho<motor::InstanciaMalha>("Escondida", motor::malha_caixa(Vetor3(1)));
    // Hides the parent, not the mesh, so the mesh has to be left out through its ancestor. If it
    // counted, the box would reach x = 50.5.
    longe->esconder();
    EXPECT_TRUE(perto(Escala::caixa(raiz).tamanho, Vetor3(1)));

    auto mm = std::make_shared<motor::MultiMalha>(motor::malha_caixa(Vetor3(1)), 2);
    mm->definir_transformacao(0, motor::Transformacao(Vetor3(0, 0, -10)));
    mm->definir_transformacao(1, motor::Transformacao(Vetor3(0, 0, 10)));
    auto* inst = raiz.criar_filho<motor::InstanciaMultiMalha>("Arvores", mm);
    // Unlike a plain mesh, a hidden multimesh still takes part in the box. Its unit cubes at z =
    // -10 and z = 10 stretch it from -10.5 to 10.5, a length of 21.
    inst->esconder();
    const motor::Aabb a = Escala::caixa(raiz);
    EXPECT_TRUE(perto(a.posicao, Vetor3(-0.5f, -0.5f, -10.5f)));
    EXPECT_TRUE(perto(a.tamanho, Vetor3(1, 1, 21)));
}

TEST(EscalaCaixa, RotuloTresDContaPelaCaixaDosGlifos) {
    // The project root comes from the environment, with the current directory as fallback, so
    // without the variable the test must run from the root.
    const char* r = std::getenv("IDIDU_RAIZ");
    auto face = motor::Face::carregar(std::string(r ? r : ".") + "/assets/fontes/DejaVuSans.ttf");
    ASSERT_TRUE(face) << "fontes ausentes: rode ferramentas/instalar";
    motor::No3D raiz;
    auto* placa = raiz.criar_filho<motor::Texto3D>("Placa");
    placa->fonte = motor::Fonte(face);
    placa->texto = "Taverna";
    placa->definir_posicao(Vetor3(0, 3, 0));
    const motor::Aabb a = Escala::caixa(raiz);
    // Only loose lower bounds, since the exact size depends on the font's glyphs; what is fixed is
    // that the box surrounds the label's height of 3.
    EXPECT_GT(a.tamanho.x, 0.3f);
    EXPECT_GT(a.tamanho.y, 0.05f);
    EXPECT_NEAR(a.centro().y, 3.0f, 0.2f);
    // Sem texto, ou escondido, o rótulo não conta.
    placa->texto.clear();
    EXPECT_EQ(Escala::caixa(raiz).tamanho, Vetor3(0));
    placa->texto = "Taverna";
    placa->esconder();
    EXPECT_EQ(Escala::caixa(raiz).tamanho, Vetor3(0));
}

TEST(EscalaCaixa, MultimalhaSemInstanciasOuSemMalhaNaoConta) {
    motor::No3D raiz;
    // Three ways of having nothing to draw: instances without a mesh, a mesh without instances,
    // and a node with no multimesh at all.
    raiz.criar_filho<motor::InstanciaMultiMalha>("SemMalha", std::make_shared<motor::MultiMalha>(nullptr, 3));
    raiz.criar_filho<motor::InstanciaMultiMalha>(
        "Zero", std::make_shared<motor::MultiMalha>(motor::malha_caixa(Vetor3(1)), 0));
    raiz.criar_filho<motor::InstanciaMultiMalha>("Nula");
    EXPECT_EQ(Escala::caixa(raiz).tamanho, Vetor3(0));
}

TEST(EscalaCaixa, MalhaSemPontosNaoAlargaACaixa) {
    // Um nó de malha vazia longe das peças (a malha de um lote que ainda não recebeu nada) não conta, nem
    // sozinho nem numa multimalha.
    motor::No3D raiz;
    auto* peca = raiz.criar_filho<motor::InstanciaMalha>("Peca", motor::malha_caixa(Vetor3(1)));
    peca->definir_posicao(Vetor3(10, 0, 10));
    auto* vazia = raiz.criar_filho<motor::InstanciaMalha>("Vazia", std::make_shared<motor::Malha>());
    vazia->definir_posicao(Vetor3(-5, 0, 0));
    raiz.criar_filho<motor::InstanciaMultiMalha>(
        "VaziaMM", std::make_shared<motor::MultiMalha>(std::make_shared<motor::Malha>(), 2));
    const motor::Aabb a = Escala::caixa(raiz);
    // The piece alone spans 9.5 to 10.5 in x and z. Joining the empty mesh as a point at its node
    // would pull the start to x = -5 and widen the box to 15.5; the empty multimesh would likewise
    // pull it to the origin.
    EXPECT_EQ(a.posicao, Vetor3(9.5f, -0.5f, 9.5f));
    EXPECT_EQ(a.tamanho, Vetor3(1));
}

// Figura de um braço: osso "Ombro" na origem e osso "Braco" em (0.5, 1.5, 0); a malha é uma haste de
// 0.5 a 1.5 em x na altura 1.5, inteira no osso do braço.
class EscalaPele : public ::testing::Test {
  protected:
    void SetUp() override {
        esq = raiz.criar_filho<motor::Esqueleto>("Esqueleto");
        ombro = esq->adicionar_osso("Ombro", -1);
        motor::PoseOsso p;
        p.posicao = Vetor3(0.5f, 1.5f, 0);
        braco = esq->adicionar_osso("Braco", ombro, p);
        motor::ArraysSuperficie a;
        // Three vertices outline the rod at the height of the arm; the fourth, at y = 0, is the
        // foot that keeps the bottom of the box in place.
        a.posicoes = {{0.5f, 1.45f, 0}, {1.5f, 1.45f, 0}, {1.5f, 1.55f, 0}, {0.5f, 0, 0}};
        // These indices point into the skin's bone list, not into the skeleton: 1 is the arm
        // because the skin lists shoulder first and arm second. Changing that order would tie the
        // rod to the shoulder.
        a.ossos.assign(4, glm::u16vec4(1, 0, 0, 0));
        a.pesos.assign(4, motor::Vetor4(1, 0, 0, 0));
        // O último vértice (o pé) fica sem peso: conta parado.
        a.pesos[3] = motor::Vetor4(0);
        auto m = std::make_shared<motor::Malha>();
        // The surface must be number 0, which is the one the last test reads back to alter.
        ASSERT_EQ(m->adicionar_superficie(std::move(a)), 0);
        no = raiz.criar_filho<motor::InstanciaMalhaPele>("Corpo");
        no->definir_malha(m);
        no->definir_esqueleto(esq);
        auto pele = std::make_shared<motor::Pele>();
        pele->ossos = {ombro, braco};
        // One matrix per bone, in the same order as ossos. Each undoes the bone's rest transform,
        // so in the rest pose the product is the identity and the vertices stay where the mesh
        // puts them.
        pele->inversos_ligacao = {esq->repouso_global(ombro).inversa().matriz4(),
                                  esq->repouso_global(braco).inversa().matriz4()};
        no->definir_pele(pele);
    }
    motor::No3D raiz;
    // The nodes belong to raiz, which lives as long as the fixture; these pointers only give the
    // tests access to them.
    motor::Esqueleto* esq = nullptr;
    motor::InstanciaMalhaPele* no = nullptr;
    int ombro = -1, braco = -1;
};

TEST_F(EscalaPele, BracoErguidoDaCaixaMaisAlta) {
    const motor::Aabb repouso = Escala::caixa(raiz);
    EXPECT_NEAR(repouso.fim().y, 1.55f, 1e-4f);
    EXPECT_NEAR(repouso.tamanho.x, 1.0f, 1e-4f);
    // Braço girado 90° para cima em torno de z: a haste fica de pé sobre o ombro do braço.
    esq->definir_rotacao_pose(braco, glm::angleAxis(motor::radianos(90.0f), Vetor3(0, 0, 1)));
    const motor::Aabb erguido = Escala::caixa(raiz);
    // The rod's tip lies 1.0 from the arm bone, which sits at y = 1.5, so upright it reaches 2.5.
    // The foot stays at 0, and the height grows from 1.55 to 2.5, just past the 0.9 asked for
    // below.
    EXPECT_NEAR(erguido.fim().y, 2.5f, 1e-3f);
    EXPECT_GT(erguido.tamanho.y, repouso.tamanho.y + 0.9f);
}

TEST_F(EscalaPele, EsqueletoNoMundoLevaOsPontos) {
    esq->definir_posicao(Vetor3(0, 0, 3));
    const motor::Aabb a = Escala::caixa(raiz);
    // Vértices com peso seguem o esqueleto; o pé sem peso segue o nó da malha, que não andou.
    EXPECT_NEAR(a.posicao.z, 0.0f, 1e-4f);
    // The rod moves 3 with the skeleton while the foot stays at 0, so the box covers both depths.
    EXPECT_NEAR(a.fim().z, 3.0f, 1e-4f);
}

TEST_F(EscalaPele, SemEsqueletoUsaOsCantosDaCaixaDaMalha) {
    // Without a skeleton the raised arm has no effect on the box: the top stays at the mesh's own
    // 1.55 instead of 2.5.
    no->definir_esqueleto(nullptr);
    esq->definir_rotacao_pose(braco, glm::angleAxis(motor::radianos(90.0f), Vetor3(0, 0, 1)));
    const motor::Aabb a = Escala::caixa(raiz);
    EXPECT_NEAR(a.fim().y, 1.55f, 1e-4f);
}

TEST_F(EscalaPele, IndiceDeOssoForaDaPeleNaoConta) {
    // Works on a copy of the surface and builds a new mesh from it, while the node keeps its
    // skeleton and skin.
    motor::ArraysSuperficie a = no->malha()->arrays(0);
    // The skin has only two bones, so index 7 refers to none. The weights stay at 1, which shows
    // that the influence is dropped because of its index; had it been taken as the arm, the top
    // would rise to 2.5.
    a.ossos.assign(4, glm::u16vec4(7, 0, 0, 0));
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    no->definir_malha(m);
    esq->definir_rotacao_pose(braco, glm::angleAxis(motor::radianos(90.0f), Vetor3(0, 0, 1)));
    // Nenhuma influência válida: soma zero, todos os vértices parados.
    EXPECT_NEAR(Escala::caixa(raiz).fim().y, 1.55f, 1e-4f);
}

}  // namespace
}  // namespace ididu
