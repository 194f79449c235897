// Texto3D sem GL: caixa pelo alinhamento e pelo tamanho do pixel, quebra na largura, camadas de contorno,
// materiais pelas opções, remontagem só quando algo muda e o caso sem fonte.
#include "motor/render/texto3d.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace motor {
namespace {

Fonte fonte_dejavu() {
    const char* r = std::getenv("IDIDU_RAIZ");
    auto face = Face::carregar(std::string(r ? r : ".") + "/assets/fontes/DejaVuSans.ttf");
    return face ? Fonte(face) : Fonte();
}

class Texto3DTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        fonte = fonte_dejavu();
        ASSERT_TRUE(fonte.valida());
        t.fonte = fonte;
        t.tamanho_fonte = 64;
        t.tamanho_pixel = 0.01f;
        t.texto = "Taverna";
    }
    Fonte fonte;
    Texto3D t;
};

TEST_F(Texto3DTeste, CaixaSegueOAlinhamentoEOTamanhoDoPixel) {
    const float w = fonte.largura_texto("Taverna", 64) * 0.01f;
    struct Caso {
        AlinhamentoH h;
        AlinhamentoV v;
        float x_centro;  // centro esperado da caixa em x, em frações de w
    };
    const Caso casos[] = {{AlinhamentoH::CENTRO, AlinhamentoV::CENTRO, 0.0f},
                          {AlinhamentoH::ESQUERDA, AlinhamentoV::TOPO, 0.5f},
                          {AlinhamentoH::DIREITA, AlinhamentoV::BASE, -0.5f}};
    for (const Caso& c : casos) {
        t.alinhamento = c.h;
        t.alinhamento_vertical = c.v;
        const Aabb a = t.aabb();
        // Os bitmaps dos glifos ficam dentro do avanço, com poucos pixels de sobra nas pontas.
        EXPECT_NEAR(a.tamanho.x, w, 0.08f) << int(c.h);
        EXPECT_NEAR(a.centro().x, c.x_centro * w, 0.05f) << int(c.h);
        EXPECT_EQ(a.tamanho.z, 0.0f);
        // Altura: das maiúsculas à linha de base (sem descendentes em "Taverna"), menor que a linha.
        EXPECT_GT(a.tamanho.y, 0.4f);
        EXPECT_LT(a.tamanho.y, fonte.altura_linha(64) * 0.01f);
        if (c.v == AlinhamentoV::TOPO) {
            EXPECT_LE(a.fim().y, 1e-4f);
        }
        if (c.v == AlinhamentoV::BASE) {
            EXPECT_GE(a.posicao.y, -1e-4f);
        }
    }
    // Metade do pixel, metade da caixa.
    t.alinhamento = AlinhamentoH::CENTRO;
    const float antes = t.aabb().tamanho.x;
    t.tamanho_pixel = 0.005f;
    EXPECT_NEAR(t.aabb().tamanho.x, antes * 0.5f, 1e-4f);
}

TEST_F(Texto3DTeste, QuebraNaLarguraEQuebrasExplicitas) {
    t.texto = "Saída dd ididu · Sair para os campos";
    t.largura = 400;
    EXPECT_EQ(t.linhas().size(), 1u);  // sem quebra automática a largura só alinha
    t.quebra_automatica = true;
    const auto& linhas = t.linhas();
    ASSERT_GE(linhas.size(), 2u);
    for (const LinhaTexto& l : linhas) EXPECT_LE(l.largura, 400.0f) << l.texto;
    const Aabb a = t.aabb();
    EXPECT_LE(a.tamanho.x, 4.0f + 0.05f);
    EXPECT_NEAR(t.tamanho_bloco().x, 400.0f, 1e-3f);
    // Mais linhas, mais alto: cada linha acrescenta a altura da linha.
    const float alt = fonte.altura_linha(64);
    EXPECT_NEAR(t.tamanho_bloco().y,
                fonte.ascendente(64) + fonte.descendente(64) + alt * float(linhas.size() - 1), 1e-3f);
    // "\n" sempre quebra; o espaçamento negativo aproxima as linhas.
    t.quebra_automatica = false;
    t.largura = 0;
    t.texto = "Saída dd ididu\nSair";
    EXPECT_EQ(t.linhas().size(), 2u);
    const float h0 = t.tamanho_bloco().y;
    t.espacamento_linha = -0.12f * 64;
    EXPECT_NEAR(t.tamanho_bloco().y, h0 - 0.12f * 64, 1e-3f);
}

TEST_F(Texto3DTeste, ContornoVemAntesDaLetraEAumentaACaixa) {
    const Aabb sem = t.aabb();
    EXPECT_EQ(t.malha_desenho().contar_superficies(), 1u);
    t.contorno = 8;
    const Malha& m = t.malha_desenho();
    ASSERT_EQ(m.contar_superficies(), 2u);
    EXPECT_EQ(m.superficie(0).nome, "contorno");
    EXPECT_EQ(m.superficie(1).nome, "letra");
    // A fila opaca ordena pelo id do material: o do contorno é criado antes.
    EXPECT_LT(m.material(0)->id(), m.material(1)->id());
    const Aabb com = t.aabb();
    EXPECT_NEAR(com.tamanho.x, sem.tamanho.x + 2 * 8 * 0.01f, 0.03f);
    // Cores por vértice: o contorno na sua cor, a letra na dela.
    t.cor = Cor(1, 0.9f, 0.7f, 1);
    t.cor_contorno = Cor(0.03f, 0.02f, 0.01f, 1);
    EXPECT_EQ(t.malha_desenho().arrays(0).cores.front(), t.cor_contorno);
    EXPECT_EQ(t.malha_desenho().arrays(1).cores.front(), t.cor);
    // Contorno transparente não desenha a camada.
    t.cor_contorno.a = 0;
    EXPECT_EQ(t.malha_desenho().contar_superficies(), 1u);
}

TEST_F(Texto3DTeste, OpcoesViramCamposDosMateriais) {
    t.billboard = Billboard::EIXO_Y;
    t.sem_teste_profundidade = true;
    t.prioridade_render = 5;
    t.duas_faces = true;
    t.transparencia = Transparencia::PRE_PASSE_PROFUNDIDADE;
    const auto* m = static_cast<const MaterialPadrao*>(t.malha_desenho().material(0).get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->billboard, Billboard::EIXO_Y);
    EXPECT_TRUE(m->billboard_manter_escala);
    EXPECT_TRUE(m->sem_teste_profundidade);
    EXPECT_EQ(m->prioridade_render, 5);
    EXPECT_EQ(m->descartar_faces, Faces::NENHUMA);
    EXPECT_EQ(m->transparencia, Transparencia::PRE_PASSE_PROFUNDIDADE);
    EXPECT_TRUE(m->sem_luz);
    EXPECT_TRUE(m->cor_vertice_como_albedo);
    ASSERT_NE(m->textura_albedo, nullptr);
    // A página tem os glifos: alguma cobertura não nula.
    const Imagem& img = m->textura_albedo->imagem();
    bool algum = false;
    for (int y = 0; y < img.altura() && !algum; ++y)
        for (int x = 0; x < img.largura() && !algum; ++x) algum = img.pixel(x, y).a > 0;
    EXPECT_TRUE(algum);
    t.sombreado = true;
    t.transparencia = Transparencia::NENHUMA;  // sem alfa não faria sentido: vira tesoura
    m = static_cast<const MaterialPadrao*>(t.malha_desenho().material(0).get());
    EXPECT_FALSE(m->sem_luz);
    EXPECT_EQ(m->transparencia, Transparencia::TESOURA_ALFA);
}

TEST_F(Texto3DTeste, RemontaSoQuandoAlgoMuda) {
    const Malha& m = t.malha_desenho();
    const uint64_t v = m.versao();
    t.malha_desenho();
    t.aabb();
    EXPECT_EQ(m.versao(), v);
    t.texto = "Ferreiro";
    t.malha_desenho();
    EXPECT_NE(m.versao(), v);
    const uint64_t v2 = m.versao();
    t.refazer();
    t.malha_desenho();
    EXPECT_NE(m.versao(), v2);
}

TEST_F(Texto3DTeste, AtlasDivididoEntreRotulos) {
    auto atlas = std::make_shared<AtlasTexto3D>(256);
    Texto3D b;
    t.atlas = atlas;
    b.atlas = atlas;
    b.fonte = fonte;
    b.tamanho_fonte = 64;
    b.texto = "Tavern";
    t.malha_desenho();
    const size_t glifos = atlas->glifos().contar_glifos();
    b.malha_desenho();
    EXPECT_EQ(atlas->glifos().contar_glifos(), glifos);  // as letras já estavam lá
    EXPECT_EQ(t.malha_desenho().material(0)->id() != b.malha_desenho().material(0)->id(), true);
    EXPECT_EQ(static_cast<const MaterialPadrao*>(t.malha_desenho().material(0).get())->textura_albedo,
              static_cast<const MaterialPadrao*>(b.malha_desenho().material(0).get())->textura_albedo);
    // Muitos glifos grandes numa página pequena: abrem páginas e cada página é uma superfície.
    t.texto = "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
    t.tamanho_fonte = 96;
    const size_t superficies = t.malha_desenho().contar_superficies();
    EXPECT_GT(atlas->contar_paginas(), 1);
    EXPECT_GE(superficies, 2u);
    EXPECT_LE(int(superficies), atlas->contar_paginas());
}

TEST(Texto3DSemFonte, NadaADesenharECaixaVazia) {
    Texto3D t;
    t.texto = "Placa";
    EXPECT_EQ(t.malha_desenho().contar_superficies(), 0u);
    EXPECT_EQ(t.aabb(), Aabb());
    EXPECT_EQ(t.linhas().size(), 0u);
    // Texto vazio com fonte: uma linha vazia, sem superfícies.
    t.fonte = fonte_dejavu();
    t.texto.clear();
    EXPECT_EQ(t.malha_desenho().contar_superficies(), 0u);
    EXPECT_EQ(t.linhas().size(), 1u);
}

}  // namespace
}  // namespace motor
