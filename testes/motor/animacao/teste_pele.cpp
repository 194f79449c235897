// Pele e o renderizador sem GL: o gancho de InstanciaMalhaPele acrescenta as mesmas matrizes de
// matrizes_pele() depois do que já havia, e a caixa deformada do render (Malha::aabb_com_pele) cobre
// sempre a malha que a pele da CPU produz, em poses sorteadas.
#include "auxiliares.hpp"
#include "motor/animacao/carregador_gltf.hpp"
#include "motor/animacao/pele.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <random>

namespace motor {
namespace {

using teste::giro_graus;

std::string fixture() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return std::string(r ? r : ".") + "/testes/dados/animacao/pele_dois_ossos.glb";
}

TEST(PeleRender, GanchoAcrescentaAsMatrizesDaPele) {
    std::string erro;
    auto raiz = carregar_glb(fixture(), &erro);
    ASSERT_NE(raiz, nullptr) << erro;
    auto* esq = raiz->obter_no_como<Esqueleto>("Armadura/Esqueleto");
    auto* faixa = raiz->obter_no_como<InstanciaMalhaPele>("Faixa");
    ASSERT_TRUE(esq && faixa);
    faixa->definir_posicao({0, 3, 0});  // a correção do nó entra nas matrizes
    esq->definir_rotacao_pose(1, giro_graus(30, {0, 0, 1}));
    esq->atualizar_pose();
    const std::vector<Matriz4> esperadas = faixa->matrizes_pele();
    ASSERT_EQ(esperadas.size(), 2u);
    std::vector<Matriz4> saida(3, Matriz4(2.0f));
    const InstanciaMalha& como_render = *faixa;
    EXPECT_EQ(como_render.acrescentar_matrizes_pele(saida), 2u);
    ASSERT_EQ(saida.size(), 5u);
    EXPECT_EQ(saida[2], Matriz4(2.0f));
    EXPECT_EQ(saida[3], esperadas[0]);
    EXPECT_EQ(saida[4], esperadas[1]);
    // Sem esqueleto: nada, e o render desenha a malha como está.
    faixa->definir_esqueleto(nullptr);
    EXPECT_EQ(como_render.acrescentar_matrizes_pele(saida), 0u);
    EXPECT_EQ(saida.size(), 5u);
}

// Malha com 6 juntas e pesos sorteados (alguns vértices sem peso, alguns com junta 9, que não tem matriz).
Malha malha_sorteada(std::mt19937& g) {
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::uniform_int_distribution<int> junta(0, 5);
    ArraysSuperficie a;
    for (int v = 0; v < 300; ++v) {
        a.posicoes.push_back({u(g), u(g) + 1.0f, u(g)});
        glm::u16vec4 o(uint16_t(junta(g)), uint16_t(junta(g)), uint16_t(junta(g)), 9);
        Vetor4 w(std::abs(u(g)), std::abs(u(g)), 0, std::abs(u(g)) * 0.3f);
        if (v % 37 == 0) w = Vetor4(0);
        if (v % 41 == 0) w = Vetor4(0, 0, 0, 1);  // só a junta sem matriz
        a.ossos.push_back(o);
        a.pesos.push_back(w);
    }
    Malha m;
    m.adicionar_superficie(std::move(a), Primitiva::PONTOS);
    return m;
}

TEST(PeleRender, CaixaDeformadaCobreAPeleDaCpuEmPosesSorteadas) {
    std::mt19937 g(12345);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    const Malha m = malha_sorteada(g);
    for (int caso = 0; caso < 50; ++caso) {
        std::vector<Matriz4> matrizes;
        for (int j = 0; j < 6; ++j) {
            Matriz4 x = glm::translate(Matriz4(1.0f), Vetor3(u(g), u(g), u(g)) * 3.0f);
            x = glm::rotate(x, u(g) * 3.14159f,
                            glm::normalize(Vetor3(u(g), u(g), u(g)) + Vetor3(0, 0, 1e-3f)));
            x = glm::scale(x, Vetor3(1.0f + 0.5f * u(g), 1.0f + 0.5f * u(g), 1.0f + 0.5f * u(g)));
            matrizes.push_back(x);
        }
        const Aabb caixa = m.aabb_com_pele(matrizes).crescido(1e-4f);
        const Malha deformada = aplicar_pele(m, matrizes);
        for (const Vetor3& p : deformada.arrays(0).posicoes)
            ASSERT_TRUE(caixa.contem(p))
                << "caso " << caso << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
        // E não é a caixa de tudo: fica perto da real (mais que o dobro do volume seria folga demais).
        EXPECT_LT(caixa.volume(), 2.5f * deformada.aabb().crescido(1e-4f).volume() + 1.0f) << "caso " << caso;
    }
}

}  // namespace
}  // namespace motor
