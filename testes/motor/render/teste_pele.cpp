// Pele no lado da CPU do render: a caixa da malha deformada (juntas movidas, juntas sem matriz,
// vértices sem peso) e a coleta, que pede as matrizes pelo gancho, recorta pela caixa deformada, põe a
// pele nos itens de cor e de sombra e corta no teto de juntas.
#include "motor/render/coleta.hpp"
#include "motor/render/primitivas.hpp"
#include "pele_teste.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace motor {
namespace {

using teste::arrays_faixa_pele;
using teste::malha_faixa_pele;
using teste::NoPeleTeste;

Matriz4 mover(float x, float y, float z) {
    return glm::translate(Matriz4(1.0f), Vetor3(x, y, z));
}

::testing::AssertionResult MesmaCaixa(const Aabb& a, const Aabb& b) {
    if (quase_igual(a.posicao, b.posicao, 1e-5f) && quase_igual(a.tamanho, b.tamanho, 1e-5f))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.posicao.x << ", " << a.posicao.y << ", " << a.posicao.z << ") + (" << a.tamanho.x
           << ", " << a.tamanho.y << ", " << a.tamanho.z << ") != (" << b.posicao.x << ", " << b.posicao.y
           << ", " << b.posicao.z << ") + (" << b.tamanho.x << ", " << b.tamanho.y << ", " << b.tamanho.z
           << ")";
}

Aabb caixa(Vetor3 de, Vetor3 ate) {
    return Aabb(de, ate - de);
}

TEST(AabbComPele, CobreAsJuntasMovidasEDeixaOResto) {
    const auto m = malha_faixa_pele();
    ASSERT_TRUE(m->tem_ossos());
    const Matriz4 I(1.0f);
    const Matriz4 giro = glm::rotate(Matriz4(1.0f), radianos(90.0f), Vetor3(0, 0, 1));
    struct Caso {
        const char* nome;
        std::vector<Matriz4> matrizes;
        Aabb esperada;
    };
    const Caso casos[] = {
        {"identidade", {I, I}, m->aabb()},
        // Junta 1 tem os vértices de y 1 e 2: vão para x + 3; os de y 0 e 1 (junta 0) ficam.
        {"junta 1 movida", {I, mover(3, 0, 0)}, caixa({-0.5f, 0, 0}, {3.5f, 2, 0})},
        // Só a junta 0 tem matriz: os de cima (só junta 1) ficam no repouso.
        {"junta 1 sem matriz", {mover(0, -5, 0)}, caixa({-0.5f, -5, 0}, {0.5f, 2, 0})},
        // Giro de 90° em z da junta 1: y ∈ [1, 2] vira x ∈ [−2, −1], x ∈ [−0.5, 0.5] vira y.
        {"junta 1 girada", {I, giro}, caixa({-2, -0.5f, 0}, {0.5f, 1, 0})},
        {"sem matrizes", {}, m->aabb()},
    };
    for (const Caso& c : casos) EXPECT_TRUE(MesmaCaixa(m->aabb_com_pele(c.matrizes), c.esperada)) << c.nome;
}

TEST(AabbComPele, VerticesSemPesoESuperficiesSemOssosFicamNoLugar) {
    Malha so_fixa;
    ArraysSuperficie sem_ossos;
    sem_ossos.posicoes = {{10, 0, 0}, {11, 1, 0}, {10, 1, 0}};
    so_fixa.adicionar_superficie(sem_ossos);
    EXPECT_FALSE(so_fixa.tem_ossos());
    EXPECT_TRUE(MesmaCaixa(so_fixa.aabb_com_pele(std::vector<Matriz4>{mover(100, 0, 0)}), so_fixa.aabb()));

    const std::vector<Matriz4> acima = {mover(0, 50, 0), mover(0, 50, 0)};
    Malha faixa;
    faixa.adicionar_superficie(arrays_faixa_pele());
    EXPECT_TRUE(MesmaCaixa(faixa.aabb_com_pele(acima), caixa({-0.5f, 50, 0}, {0.5f, 52, 0})));
    // O canto de baixo sem peso nenhum fica no repouso e puxa a caixa até y = 0.
    ArraysSuperficie a = arrays_faixa_pele();
    a.pesos[0] = Vetor4(0);
    Malha com_solto;
    com_solto.adicionar_superficie(a);
    EXPECT_TRUE(MesmaCaixa(com_solto.aabb_com_pele(acima), caixa({-0.5f, 0, 0}, {0.5f, 52, 0})));
    // Uma superfície sem ossos na mesma malha também fica; a cópia leva as caixas das juntas.
    com_solto.adicionar_superficie(sem_ossos);
    const Aabb esperada = caixa({-0.5f, 0, 0}, {11, 52, 0});
    EXPECT_TRUE(MesmaCaixa(com_solto.aabb_com_pele(acima), esperada));
    EXPECT_TRUE(MesmaCaixa(com_solto.copiar()->aabb_com_pele(acima), esperada));
}

class ColetaPele : public ::testing::Test {
  protected:
    void SetUp() override {
        cam = raiz.criar_filho<Camera3D>("Cam");
        cam->definir_posicao({10, 1, 6});
        cam->olhar_para({10, 1, 0});
        sol = raiz.criar_filho<LuzDirecional>("Sol");
        sol->sombra = true;
        sol->olhar_para({0, -1, -0.2f});
        no = raiz.criar_filho<NoPeleTeste>("Pele", malha_faixa_pele());
    }
    void coletar() {
        OpcoesColeta op;
        op.aspecto = 1.0f;
        coletar_cena(&raiz, op, cena);
    }
    No raiz;
    Camera3D* cam = nullptr;
    LuzDirecional* sol = nullptr;
    NoPeleTeste* no = nullptr;
    CenaColetada cena;
};

TEST_F(ColetaPele, RecortaPelaCaixaDeformadaEPoeAPeleNosItens) {
    // Em repouso a faixa está na origem, fora da vista (a câmera olha para x = 10).
    no->matrizes = {Matriz4(1.0f), Matriz4(1.0f)};
    coletar();
    EXPECT_TRUE(cena.opacos.empty());
    EXPECT_EQ(cena.objetos_cortados, 1u);
    // As juntas levam a faixa inteira para x = 10: entra na vista.
    no->matrizes = {mover(10, 0, 0), mover(10, 0, 0)};
    coletar();
    ASSERT_EQ(cena.opacos.size(), 1u);
    ASSERT_EQ(cena.peles.size(), 1u);
    EXPECT_EQ(cena.peles[0].inicio, 0u);
    EXPECT_EQ(cena.peles[0].contagem, 2u);
    ASSERT_EQ(cena.matrizes_pele.size(), 2u);
    EXPECT_EQ(cena.matrizes_pele[1], mover(10, 0, 0));
    EXPECT_EQ(cena.opacos[0].pele, 0);
    EXPECT_TRUE(cena.opacos[0].caixa.contem(Vetor3(10, 1, 0)));
    ASSERT_EQ(cena.sombra.size(), 1u);
    EXPECT_EQ(cena.sombra[0].pele, 0);
    // A caixa personalizada vale acima da deformada (quem a pôs sabe o que quer).
    no->aabb_personalizada = caixa({-1, 0, -1}, {1, 2, 1});
    coletar();
    EXPECT_TRUE(cena.opacos.empty());
    EXPECT_EQ(cena.peles.size(), 1u);  // a pele ainda vale para a sombra
    ASSERT_EQ(cena.sombra.size(), 1u);
    EXPECT_EQ(cena.sombra[0].pele, 0);
}

TEST_F(ColetaPele, SemOssosSemMatrizesEAlemDoTeto) {
    // Sem matrizes: sem pele, caixa de repouso.
    coletar();
    EXPECT_TRUE(cena.peles.empty());
    ASSERT_EQ(cena.sombra.size(), 1u);
    EXPECT_EQ(cena.sombra[0].pele, -1);
    // Malha sem ossos: o gancho nem é chamado.
    no->matrizes = {mover(10, 0, 0)};
    no->definir_malha(malha_caixa({1, 1, 1}));
    no->chamadas = 0;
    coletar();
    EXPECT_EQ(no->chamadas, 0);
    EXPECT_TRUE(cena.peles.empty());
    // Juntas demais: fica com as primeiras MAX_OSSOS_PELE e anota quantas eram.
    no->definir_malha(malha_faixa_pele());
    no->matrizes.assign(MAX_OSSOS_PELE + 2, mover(10, 0, 0));
    auto* outro = raiz.criar_filho<NoPeleTeste>("Outro", malha_faixa_pele());
    outro->matrizes = {mover(10, 0, 0), mover(10, 0, 0)};
    coletar();
    ASSERT_EQ(cena.peles.size(), 2u);
    EXPECT_EQ(cena.peles[0].contagem, MAX_OSSOS_PELE);
    EXPECT_EQ(cena.peles[0].juntas, MAX_OSSOS_PELE + 2);
    EXPECT_EQ(cena.peles[1].inicio, MAX_OSSOS_PELE);
    EXPECT_EQ(cena.matrizes_pele.size(), MAX_OSSOS_PELE + 2);
    EXPECT_EQ(cena.opacos.size(), 2u);
}

}  // namespace
}  // namespace motor
