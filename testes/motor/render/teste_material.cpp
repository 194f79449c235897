// Materiais: cópias independentes, transparência consultável, uniformes ausentes, metadados.
#include "motor/render/material.hpp"

#include "motor/render/material_canvas.hpp"
#include "motor/render/textura.hpp"

#include <gtest/gtest.h>

namespace motor {

namespace {

TEST(MaterialPadrao, CopiaIndependenteComMesmasTexturas) {
    auto m = MaterialPadrao::criar();
    m->definir_nome("agua");
    m->albedo = Cor(0.16f, 0.36f, 0.42f, 0.78f);
    m->textura_albedo = Textura::de_imagem(Imagem(4, 4, Pixel{255, 255, 255, 255}));
    m->transparencia = Transparencia::MISTURA_ALFA;
    m->descartar_faces = Faces::NENHUMA;
    m->definir_meta("nao_fundir", true);
    m->prioridade_render = 3;

    // copiar_padrao gives the concrete type, so its fields are read without a cast. The equalities
    // must be checked before the copy is changed further down.
    auto c = m->copiar_padrao();
    EXPECT_NE(c->id(), m->id());
    EXPECT_EQ(c->nome(), "agua");
    EXPECT_EQ(c->albedo, m->albedo);
    EXPECT_EQ(c->textura_albedo, m->textura_albedo);  // a textura é compartilhada, não copiada
    EXPECT_TRUE(c->tem_meta("nao_fundir"));
    EXPECT_EQ(c->prioridade_render, 3);
    // Mudar a cópia não muda o original (metadados inclusive).
    c->metalico = 0.9f;
    c->albedo = BRANCO;
    c->remover_meta("nao_fundir");
    // The test doesn't set metalico on the original, so 0 is its default; shared state would show
    // 0.9 here.
    EXPECT_EQ(m->metalico, 0.0f);
    EXPECT_EQ(m->albedo.a, 0.78f);
    EXPECT_TRUE(m->tem_meta("nao_fundir"));
    // Cópia pela base mantém o tipo.
    EXPECT_EQ(m->copiar()->tipo(), Material::Tipo::PADRAO);
}

TEST(MaterialPadrao, TransparenciaConsultavel) {
    struct Caso {
        Transparencia t;
        Mistura mistura;
        bool transparente, fila_transparente;
    };
    // The two answers are independent: TESOURA_ALFA counts as transparent yet stays out of the
    // transparent queue, while additive blending enters that queue even with
    // Transparencia::NENHUMA.
    const Caso casos[] = {
        {Transparencia::NENHUMA, Mistura::MISTURA, false, false},
        {Transparencia::MISTURA_ALFA, Mistura::MISTURA, true, true},
        {Transparencia::TESOURA_ALFA, Mistura::MISTURA, true, false},
        {Transparencia::HASH_ALFA, Mistura::MISTURA, true, false},
        {Transparencia::PRE_PASSE_PROFUNDIDADE, Mistura::MISTURA, true, true},
        {Transparencia::NENHUMA, Mistura::ADITIVA, false, true},
    };
    for (const auto& c : casos) {
        MaterialPadrao m;
        m.transparencia = c.t;
        m.mistura = c.mistura;
        EXPECT_EQ(m.transparente(), c.transparente) << int(c.t);
        EXPECT_EQ(m.na_fila_transparente(), c.fila_transparente) << int(c.t);
    }
}

TEST(MaterialShader, ParametrosNuncaDefinidosSaoAusentes) {
    auto m = MaterialShader::criar("assets/shaders/pintura");
    m->definir_parametro("metal", 0.35f);
    m->definir_parametro("direcao", Vetor3(1, 0, 0));
    m->definir_parametro("cor_base", Cor::hex("4a3a2a"));
    EXPECT_EQ(m->parametro("rizod"), nullptr);
    // The typed lookup returns a pointer, so ASSERT guards the dereference on the next line.
    ASSERT_NE(m->parametros().obter_como<float>("metal"), nullptr);
    EXPECT_FLOAT_EQ(*m->parametros().obter_como<float>("metal"), 0.35f);
    EXPECT_EQ(m->parametros().obter_como<float>("direcao"), nullptr);  // outro tipo
    // Redefinir mantém a ordem de entrada e troca o valor.
    m->definir_parametro("metal", 0.5f);
    // If redefining removed and appended the entry, "direcao" would come first here; if it only
    // appended, the size checked next would be 4.
    EXPECT_EQ(m->parametros().itens().front().first, "metal");
    EXPECT_EQ(m->parametros().tamanho(), 3u);

    // The static cast makes no check at run time: it relies on copiar keeping the concrete type of
    // the original.
    auto c = std::static_pointer_cast<MaterialShader>(m->copiar());
    c->definir_parametro("metal", 0.0f);
    c->definir_shader("assets/shaders/pintura_duas_faces");
    EXPECT_FLOAT_EQ(*m->parametros().obter_como<float>("metal"), 0.5f);
    EXPECT_EQ(m->shader(), "assets/shaders/pintura");
    EXPECT_TRUE(c->remover_parametro("metal"));
    // The first removal already took the name out of the copy, so the second has nothing to remove
    // and says so.
    EXPECT_FALSE(c->remover_parametro("metal"));
}

TEST(MaterialCanvas, CopiaDosUniformes) {
    MaterialCanvas m("assets/shaders/mascara_circular");
    m.definir("suavidade", 0.05f);
    auto c = m.copiar();
    c->definir("suavidade", 0.5f);
    // If the copy shared its uniforms with the original, this would read 0.5.
    EXPECT_FLOAT_EQ(std::get<float>(*m.obter("suavidade")), 0.05f);
    EXPECT_FLOAT_EQ(std::get<float>(*c->obter("suavidade")), 0.5f);
    EXPECT_NE(c->id(), m.id());
}

TEST(Textura, VersaoEViewport) {
    auto t = Textura::de_imagem(Imagem(8, 4));
    // Taken before the update because atualizar changes the same object in place, size included.
    // The test requires only that the version grows, not by how much.
    const uint64_t v = t->versao();
    t->atualizar(Imagem(16, 16));
    EXPECT_GT(t->versao(), v);
    EXPECT_EQ(t->largura(), 16);
    // In integer arithmetic, 16 × 16 × 4 = 1024 bytes plus 1024 / 3 = 341 gives 1365; the added
    // third is about what a full mip chain takes.
    EXPECT_EQ(t->bytes_estimados(), 16u * 16 * 4 + 16u * 16 * 4 / 3);
    auto vp = Textura::de_viewport(99, 64, 32);
    EXPECT_TRUE(vp->eh_viewport());
    EXPECT_EQ(vp->id_viewport(), 99u);
    EXPECT_NE(vp->id(), t->id());
}

}  // namespace
}  // namespace motor
