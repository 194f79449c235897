// Atlas de glifos: rasterização com cobertura, reuso sem nova versão, contorno dilatado, peso
// aplicado também na rasterização, páginas novas sem sobreposição.
#include "motor/texto/atlas_glifos.hpp"

#include "fontes_teste.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

using teste::caminho_fonte;

class Atlas : public ::testing::Test {
  protected:
    void SetUp() override {
        face = Face::carregar(caminho_fonte("Gelasio.ttf"));
        ASSERT_TRUE(face) << "fontes ausentes: rode ferramentas/instalar";
    }
    // Soma da cobertura do retângulo do glifo na página.
    static long cobertura(const AtlasGlifos& atlas, const GlifoNoAtlas& g) {
        long s = 0;
        const Imagem& p = atlas.pagina(g.pagina);
        for (int y = g.y; y < g.y + g.altura; ++y)
            for (int x = g.x; x < g.x + g.largura; ++x) s += p.pixel(x, y).a;
        return s;
    }
    std::shared_ptr<Face> face;
};

TEST_F(Atlas, RasterizaUmaVezEReusa) {
    AtlasGlifos atlas;
    const uint32_t id = face->glifo_de(U'A');
    const GlifoNoAtlas* g = atlas.glifo(face, 400, id, 32);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(atlas.contar_paginas(), 1);
    EXPECT_EQ(atlas.pagina(0).largura(), AtlasGlifos::LADO_PADRAO);
    EXPECT_EQ(g->pagina, 0);
    EXPECT_GT(g->largura, 12);
    EXPECT_GT(g->altura, 15);
    // O topo do bitmap fica acima da linha de base (y para baixo: negativo).
    EXPECT_LT(g->topo, -15);
    EXPECT_FLOAT_EQ(g->u1 - g->u0, g->largura / float(AtlasGlifos::LADO_PADRAO));
    // rgb branco, alfa = cobertura, com partes cheias e partes vazias.
    int cheios = 0;
    const Imagem& p = atlas.pagina(0);
    for (int y = g->y; y < g->y + g->altura; ++y)
        for (int x = g->x; x < g->x + g->largura; ++x) {
            ASSERT_EQ(p.pixel(x, y).r, 255);
            if (p.pixel(x, y).a == 255) ++cheios;
        }
    EXPECT_GT(cheios, 20);

    const uint64_t versao = atlas.versao(), da_pagina = atlas.versao_pagina(0);
    EXPECT_EQ(atlas.glifo(face, 400, id, 32), g);
    EXPECT_EQ(atlas.versao(), versao);
    EXPECT_EQ(atlas.versao_pagina(0), da_pagina);
    // Outro tamanho é outro glifo, e a página muda de versão.
    EXPECT_NE(atlas.glifo(face, 400, id, 31.5f), g);
    EXPECT_GT(atlas.versao_pagina(0), da_pagina);
    EXPECT_EQ(atlas.contar_glifos(), 2u);
}

TEST_F(Atlas, EspacoNaoOcupaPagina) {
    AtlasGlifos atlas;
    const GlifoNoAtlas* g = atlas.glifo(face, 400, face->glifo_de(U' '), 20);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pagina, -1);
    EXPECT_EQ(atlas.contar_paginas(), 0);
}

TEST_F(Atlas, ContornoDilataOGlifo) {
    AtlasGlifos atlas;
    const uint32_t id = face->glifo_de(U'o');
    const GlifoNoAtlas normal = *atlas.glifo(face, 400, id, 40);
    const GlifoNoAtlas* contorno = atlas.glifo(face, 400, id, 40, 3);
    ASSERT_NE(contorno, nullptr);
    EXPECT_NEAR(contorno->largura, normal.largura + 6, 2);
    EXPECT_NEAR(contorno->altura, normal.altura + 6, 2);
    EXPECT_NEAR(contorno->esquerda, normal.esquerda - 3, 1);
    EXPECT_NEAR(contorno->topo, normal.topo - 3, 1);
    // Dilatado e preenchido: o miolo do "o" (vazio no normal) fica mais coberto.
    EXPECT_GT(cobertura(atlas, *contorno), cobertura(atlas, normal) * 3 / 2);
}

TEST_F(Atlas, PesoChegaARasterizacao) {
    AtlasGlifos atlas;
    const uint32_t id = face->glifo_de(U'l');
    const GlifoNoAtlas* normal = atlas.glifo(face, 400, id, 48);
    const GlifoNoAtlas* negrito = atlas.glifo(face, 700, id, 48);
    ASSERT_TRUE(normal && negrito);
    EXPECT_NE(normal, negrito);
    EXPECT_GT(cobertura(atlas, *negrito), cobertura(atlas, *normal) * 6 / 5);
    // Pesos fora do eixo viram o limite: 900 é o mesmo glifo que 700.
    EXPECT_EQ(atlas.glifo(face, 900, id, 48), negrito);
}

TEST_F(Atlas, PaginasNovasSemSobreposicao) {
    AtlasGlifos atlas(128);
    std::vector<const GlifoNoAtlas*> glifos;
    const std::string letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (char c : letras) {
        const GlifoNoAtlas* g = atlas.glifo(face, 400, face->glifo_de(char32_t(c)), 36);
        ASSERT_NE(g, nullptr) << c;
        glifos.push_back(g);
    }
    EXPECT_GT(atlas.contar_paginas(), 1);
    for (size_t i = 0; i < glifos.size(); ++i) {
        const auto* a = glifos[i];
        ASSERT_GE(a->x, 0);
        ASSERT_GE(a->y, 0);
        ASSERT_LE(a->x + a->largura, 128);
        ASSERT_LE(a->y + a->altura, 128);
        for (size_t j = i + 1; j < glifos.size(); ++j) {
            const auto* b = glifos[j];
            if (a->pagina != b->pagina) continue;
            const bool separados = a->x + a->largura <= b->x || b->x + b->largura <= a->x ||
                                   a->y + a->altura <= b->y || b->y + b->altura <= a->y;
            ASSERT_TRUE(separados) << letras[i] << " e " << letras[j];
        }
    }
    // Todos continuam intactos: o "I" tem tanta tinta agora quanto num atlas só dele.
    AtlasGlifos sozinho;
    const uint32_t id_i = face->glifo_de(U'I');
    EXPECT_EQ(cobertura(atlas, *atlas.glifo(face, 400, id_i, 36)),
              cobertura(sozinho, *sozinho.glifo(face, 400, id_i, 36)));

    atlas.limpar();
    EXPECT_EQ(atlas.contar_paginas(), 0);
    EXPECT_EQ(atlas.contar_glifos(), 0u);
}

TEST_F(Atlas, GlifoDeUmaMoldagemELimites) {
    auto dejavu = Face::carregar(caminho_fonte("DejaVuSans.ttf"));
    ASSERT_TRUE(dejavu);
    face->definir_reservas({dejavu});
    const Fonte fonte(face, 600);
    AtlasGlifos atlas;
    const auto moldado = fonte.moldar("a→", 24);
    ASSERT_EQ(moldado.size(), 2u);
    EXPECT_EQ(atlas.glifo(fonte, moldado[1], 24), atlas.glifo(dejavu, 0, moldado[1].glifo, 24));
    EXPECT_EQ(atlas.glifo(fonte, moldado[0], 24), atlas.glifo(face, 600, moldado[0].glifo, 24));
    face->definir_reservas({});

    GlifoPosicionado fora;
    fora.face = 5;
    EXPECT_EQ(atlas.glifo(fonte, fora, 24), nullptr);
    EXPECT_EQ(atlas.glifo(face, 400, 3, AtlasGlifos::TAMANHO_MAXIMO + 1), nullptr);
    EXPECT_EQ(atlas.glifo(face, 400, 3, 0), nullptr);
    EXPECT_EQ(atlas.glifo(nullptr, 400, 3, 20), nullptr);
    // Glifo maior que a página não cabe.
    AtlasGlifos pequeno(64);
    EXPECT_EQ(pequeno.glifo(face, 400, face->glifo_de(U'W'), 200), nullptr);
}

}  // namespace
}  // namespace motor
