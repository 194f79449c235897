// Árvores do pântano: malhas guardadas por variante (perto com três superfícies, longe com duas), a
// distribuição das transformações entre as variantes, os colisores de tronco pelo alcance e pela escala,
// as coníferas, e o gerador do kit intocado.
#include "src/cena/componentes/vegetacao.hpp"

#include <gtest/gtest.h>

#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/pintura.hpp"
#include "testes/src/cena/auxiliar_pantano.hpp"

namespace ididu {
namespace {

using motor::Transformacao;
using motor::Vetor3;

class Arvores : public ::testing::Test {
  protected:
    Arvores() : k(2609) {
        pantano = std::make_unique<Pantano>(k, pintura);
        veg = std::make_unique<Vegetacao>(k);
    }
    Construtor k;
    Pintura pintura;
    std::unique_ptr<Pantano> pantano;
    std::unique_ptr<Vegetacao> veg;
    motor::No3D raiz;
};

TEST_F(Arvores, MalhasGuardadasPorVarianteEDistancia) {
    const int n = teste::sorteios(k.rng, [&] {
        EXPECT_EQ(veg->malha_arvore(1), veg->malha_arvore(1));
        EXPECT_NE(veg->malha_arvore(1), veg->malha_arvore(1, true));
        EXPECT_NE(veg->malha_arvore(0), veg->malha_arvore(2));
        veg->malha_conifera();
    });
    EXPECT_EQ(n, 0);
    const auto perto = veg->malha_arvore(1), longe = veg->malha_arvore(1, true);
    ASSERT_EQ(perto->contar_superficies(), 3u);
    ASSERT_EQ(longe->contar_superficies(), 2u);
    EXPECT_EQ(perto->material(0), k.m("casca"));
    EXPECT_EQ(perto->material(1), k.m("folhagem_pantano"));
    EXPECT_EQ(perto->material(2), k.m("rizod_pendurado"));
    EXPECT_LT(longe->contar_vertices(), perto->contar_vertices());
    // O tronco começa 0.9 abaixo do pé e as raízes acabam a 0.8: a caixa desce até perto de −0.9.
    EXPECT_NEAR(perto->aabb().posicao.y, -0.9f, 0.2f);
    for (const auto& c : perto->arrays(1).cores) EXPECT_EQ(c, motor::BRANCO);
    // Mesma semente, mesma forma: outro objeto faz a mesma malha.
    Vegetacao outra(k);
    EXPECT_EQ(outra.malha_arvore(1)->arrays(1).posicoes, perto->arrays(1).posicoes);
    EXPECT_EQ(veg->malha_conifera()->contar_superficies(), 2u);
}

TEST_F(Arvores, TransformacoesEmRodizioEColisoresPeloAlcance) {
    EXPECT_TRUE(veg->arvores(raiz, {}).empty());
    EXPECT_EQ(raiz.contar_filhos(), 0u);
    const std::vector<Transformacao> ts = {
        Transformacao(Vetor3(100, 0, 120)), Transformacao(Vetor3(100, 0, 110)),
        Transformacao::de_posicao(Vetor3(5, 0, 5), Vetor3(0), Vetor3(1.4f)), Transformacao(Vetor3(1, 0, 1))};
    const auto nos = veg->arvores(raiz, ts);
    ASSERT_EQ(nos.size(), 3u);
    EXPECT_EQ(nos[0]->nome(), "ArvoresDoPantano0");
    ASSERT_EQ(nos[0]->multimalha->contagem(), 2u);
    EXPECT_EQ(nos[0]->multimalha->transformacao(1).origem, Vetor3(1, 0, 1));
    EXPECT_EQ(nos[1]->multimalha->contagem(), 1u);
    EXPECT_EQ(nos[2]->multimalha->contagem(), 1u);
    for (auto* n : nos) {
        EXPECT_TRUE(n->esta_no_grupo("s1_vegetacao"));
        EXPECT_TRUE(n->tem_meta("nao_fundir"));
        EXPECT_TRUE(n->sombra);
    }
    // 156 m do centro: sem colisor; 148.7 m: com.
    const motor::Valor& c0 = *nos[0]->meta("s1_colisores");
    ASSERT_EQ(c0.size(), 2u);
    EXPECT_TRUE(c0[0].is_null());
    EXPECT_TRUE(c0[1].is_string());
    EXPECT_TRUE((*nos[1]->meta("s1_colisores"))[0].is_string());
    // Escala 1.4: raio 1.33, 7 m de altura de 0.5 abaixo a 6.5 acima do pé.
    const std::string nome = (*nos[2]->meta("s1_colisores"))[0].get<std::string>();
    auto* corpo = teste::achar<motor::CorpoEstatico>(raiz, nome);
    ASSERT_NE(corpo, nullptr);
    const auto cil = std::dynamic_pointer_cast<const motor::FormaCilindro>(corpo->forma(0));
    EXPECT_NEAR(cil->raio(), 1.33f, 1e-5f);
    EXPECT_FLOAT_EQ(cil->altura(), 7.0f);
    teste::perto(corpo->posicao(), Vetor3(5, 3, 5));
    EXPECT_EQ(corpo->camada_colisao(), Construtor::CAMADA_MUNDO);
    EXPECT_EQ(teste::abaixo<motor::CorpoEstatico>(raiz).size(), 3u);
}

TEST_F(Arvores, LongeSemColisoresEConiferasNoFundo) {
    motor::No3D r;
    const auto nos =
        veg->arvores(r, {Transformacao(Vetor3(1, 0, 0)), Transformacao(Vetor3(2, 0, 0))}, false, 0.0f, true);
    ASSERT_EQ(nos.size(), 2u);
    for (auto* n : nos) {
        EXPECT_TRUE(n->esta_no_grupo("s1_fundo_longe"));
        EXPECT_FALSE(n->sombra);
        for (const auto& e : *n->meta("s1_colisores")) EXPECT_TRUE(e.is_null());
    }
    EXPECT_TRUE(teste::abaixo<motor::CorpoEstatico>(r).empty());
    auto* c = veg->coniferas(r, {Transformacao(Vetor3(0, 0, 200))});
    EXPECT_EQ(c->nome(), "Coniferas");
    EXPECT_TRUE(c->esta_no_grupo("s1_fundo_longe"));
    EXPECT_FALSE(c->tem_meta("s1_colisores"));
    EXPECT_FALSE(c->sombra);
}

}  // namespace
}  // namespace ididu
