// Aabb (transformada, união, raio) e Retangulo (contém, interseção, união, crescer).
#include "motor/matematica/aabb.hpp"
#include "motor/matematica/retangulo.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace motor {
namespace {

// Compares boxes and rectangles with results worked out by hand, or rebuilt corner by corner when
// the rotation has no easy answer. Both types are built from a start position and a size, not from
// two corners, so the far edge is the sum of the two. Each test makes its own values, so nothing
// is shared and the order of the tests does not matter.
TEST(Aabb, TransformadaCobreOsCantosGirados) {
    const Aabb caixa(Vetor3(-1, -0.5f, -2), Vetor3(2, 1, 4));
    // Giro de 90° em y: x e z trocam de extensão; a translação desloca.
    const Transformacao t = Transformacao::de_posicao({10, 0, 0}, {0, 90, 0});
    const Aabb r = caixa.transformada(t);
    // The box spans -1..1 in x and -2..2 in z; after the turn x spans -2..2, and adding 10 puts
    // its minimum at 8.
    EXPECT_TRUE(quase_igual(r.posicao, {8, -0.5f, -1}, 1e-5f));
    EXPECT_TRUE(quase_igual(r.tamanho, {4, 1, 2}, 1e-5f));
    // Giro de 45° e escala: confere com os oito cantos levados um a um.
    const Transformacao u = Transformacao::de_posicao({1, 2, 3}, {20, 45, 10}, {2, 1, 3});
    std::vector<Vetor3> cantos;
    for (int i = 0; i < 8; ++i) cantos.push_back(u.aplicar(caixa.canto(i)));
    const Aabb esperado = Aabb::de_pontos(cantos);
    const Aabb obtido = u * caixa;
    EXPECT_TRUE(quase_igual(obtido.posicao, esperado.posicao, 1e-4f));
    EXPECT_TRUE(quase_igual(obtido.tamanho, esperado.tamanho, 1e-4f));
}

TEST(Aabb, UniaoContemECentro) {
    const Aabb a(Vetor3(0), Vetor3(1)), b(Vetor3(2, -1, 0), Vetor3(1, 1, 3));
    const Aabb u = a.uniao(b);
    EXPECT_EQ(u.posicao, Vetor3(0, -1, 0));
    EXPECT_EQ(u.tamanho, Vetor3(3, 2, 3));
    EXPECT_EQ(u.centro(), Vetor3(1.5f, 0, 1.5f));
    EXPECT_TRUE(u.contem(a) && u.contem(b));
    EXPECT_TRUE(a.contem(Vetor3(1, 1, 1)));  // a borda conta
    EXPECT_FALSE(a.contem(Vetor3(1.01f, 0.5f, 0.5f)));
    EXPECT_FALSE(a.intersecta(b));
    EXPECT_EQ(a.expandido_para({-1, 0, 0}).tamanho, Vetor3(2, 1, 1));
}

TEST(Aabb, Raio) {
    const Aabb a(Vetor3(-1), Vetor3(2));
    EXPECT_NEAR(*a.intersecao_raio({-5, 0, 0}, {1, 0, 0}), 4.0f, 1e-5f);
    EXPECT_FALSE(a.intersecao_raio({-5, 2, 0}, {1, 0, 0}).has_value());
    EXPECT_FALSE(a.intersecao_raio({-5, 0, 0}, {-1, 0, 0}).has_value());
    // An origin inside the box gives distance 0, not the 1 it takes to reach the face ahead.
    EXPECT_EQ(*a.intersecao_raio({0, 0, 0}, {0, 1, 0}), 0.0f);
}

TEST(Retangulo, ContemIntersecaoUniaoCrescer) {
    const Retangulo a(0, 0, 10, 5), b(8, 3, 4, 4);
    EXPECT_TRUE(a.contem(Vetor2(0, 0)));
    EXPECT_FALSE(a.contem(Vetor2(10, 2)));  // o fim fica de fora
    const auto i = a.interseccao(b);
    ASSERT_TRUE(i.has_value());
    EXPECT_EQ(*i, Retangulo(8, 3, 2, 2));
    EXPECT_FALSE(a.interseccao(Retangulo(10, 0, 2, 2)).has_value());  // só encosta
    EXPECT_EQ(a.uniao(b), Retangulo(0, 0, 12, 7));
    EXPECT_EQ(a.crescido(1), Retangulo(-1, -1, 12, 7));
    // The first two amounts move the start and the last two move the end: width = 10 + 1 + 3,
    // height = 5 + 2 + 4.
    EXPECT_EQ(a.crescido_lados(1, 2, 3, 4), Retangulo(-1, -2, 14, 11));
    EXPECT_EQ(Retangulo(5, 5, -2, -3).normalizado(), Retangulo(3, 2, 2, 3));
    EXPECT_TRUE(Retangulo(0, 0, 0, 5).vazio());
}

}  // namespace
}  // namespace motor
