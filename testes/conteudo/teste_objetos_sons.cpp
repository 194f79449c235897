// Objetos de cena e sons, carregados pelo motor: cada objeto que as cidades põem abre sem avisos, com a
// altura que a escala e o colisor da cidade pedem, e os que viram multi-instância têm uma malha só;
// cada som abre, não satura, tem a duração de um efeito, e a música e o ambiente emendam o fim no começo.
#include "ajuda_conteudo.hpp"
#include "motor/audio/som.hpp"
#include "src/cena/componentes/construtor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ididu {
namespace {

using namespace conteudo;

struct Objeto {
    const char* caminho;
    float altura_mundo;  // altura do colisor (ou do modelo) onde a cidade o põe; 0: a cidade não a fixa
    float escala;        // escala com que ela o põe
    float folga;         // fração aceita
    bool uma_malha;      // a cidade usa a primeira malha, ou faz dele multi-instância
};

const Objeto OBJETOS[] = {
    {"vila/lantern.glb", 1.9f, 2.1f, 0.15f, false},
    {"vila/cart.glb", 1.6f, 2.6f, 0.15f, false},
    {"vila/stall-green.glb", 2.4f, 2.6f, 0.15f, false},
    {"vila/stall-bench.glb", 0, 1, 0, false},
    {"vila/banner-green.glb", 0, 1, 0, false},
    {"vila/banner-red.glb", 0, 1, 0, false},
    {"vila/rock-large.glb", 0, 1, 0, false},
    {"vila/rock-wide.glb", 0, 1, 0, false},
    {"vila/tree-high-round.glb", 0, 1, 0, true},
    {"vila/watermill.glb", 4.0f, 3.0f, 0.15f, false},
    {"masmorra/banner.glb", 0, 1, 0, false},
    {"masmorra/barrel.glb", 5.0f, 9.5f, 0.15f, false},  // deitado: a altura é o diâmetro do colisor
    {"masmorra/chair.glb", 0, 1, 0, false},
    {"masmorra/chest.glb", 1.0f, 2.2f, 0.15f, false},
    {"masmorra/coin.glb", 0, 1, 0, false},
    {"masmorra/pot.glb", 0, 1, 0, false},
    {"masmorra/table.glb", 0.9f, 2.8f, 0.15f, false},
    {"masmorra/wood-support.glb", 0, 1, 0, false},
    {"sobrevivencia/barrel.glb", 1.4f, 3.2f, 0.15f, false},
    {"sobrevivencia/barrel-open.glb", 1.6f, 4.0f, 0.15f, false},
    {"sobrevivencia/bottle.glb", 0, 1, 0, false},
    {"sobrevivencia/bottle-large.glb", 0, 1, 0, false},
    {"sobrevivencia/box-large.glb", 0.65f, 2.6f, 0.15f, false},
    {"sobrevivencia/bucket.glb", 0, 1, 0, false},
    {"sobrevivencia/fish.glb", 0, 1, 0, false},
    {"sobrevivencia/fish-large.glb", 0, 1, 0, false},
    {"sobrevivencia/resource-stone-large.glb", 0, 1, 0, false},
    {"sobrevivencia/workbench-anvil.glb", 1.2f, 3.2f, 0.15f, false},
    {"natureza/canoe.glb", 0, 1, 0, false},
    {"natureza/canoe_paddle.glb", 0, 1, 0, false},
    {"natureza/lily_large.glb", 0, 1, 0, true},
    {"natureza/mushroom_tanGroup.glb", 0, 1, 0, true},
    // Pinheiros: a cidade divide a altura sorteada pela altura do modelo "como modelado".
    {"natureza/tree_pineTallA_detailed.glb", 1.53f, 1.0f, 0.01f, true},
    {"natureza/tree_pineDefaultA.glb", 1.546f, 1.0f, 0.01f, true},
};

TEST(ConteudoObjetos, AbremComAAlturaDaCidade) {
    for (const auto& o : OBJETOS) {
        SCOPED_TRACE(o.caminho);
        Carregado m = carregar(std::string("assets/modelos/") + o.caminho);
        ASSERT_TRUE(m.raiz) << m.erro;
        EXPECT_TRUE(m.avisos.empty()) << m.avisos.front();
        ASSERT_FALSE(m.malhas.empty());
        if (o.uma_malha) {
            EXPECT_EQ(m.malhas.size(), 1u);
        }
        if (o.altura_mundo > 0) {
            const float alvo = o.altura_mundo / o.escala;
            EXPECT_NEAR(altura_em_pe(m), alvo, alvo * o.folga);
        }
    }
}

TEST(ConteudoObjetos, OKitDeConstrucaoAchaTodosSemModeloAusente) {
    // Cada caminho que as cidades pedem ao kit resolve: nenhum vira o nó vazio "ModeloAusente".
    Construtor kit;
    motor::No3D raiz("Raiz");
    int ausentes = 0;
    std::string quais;
    for (const auto& o : OBJETOS) {
        motor::No3D* n = kit.modelo(raiz, o.caminho, motor::Vetor3(0), o.escala);
        if (n->nome() == "ModeloAusente") {
            ++ausentes;
            quais += std::string(" ") + o.caminho;
        }
    }
    EXPECT_EQ(ausentes, 0) << "ausentes:" << quais;
}

TEST(ConteudoObjetos, BarrilGiganteDeitaAoLongoDeZ) {
    // Posto em (x, 3.1, z) com escala 9.5 e 90° em x, o barril deita da frente do pé até a torneira:
    // a largura dele (diâmetro) cabe no colisor de raio 2.5 e o comprimento passa dos dois suportes.
    Carregado m = carregar("assets/modelos/masmorra/barrel.glb");
    ASSERT_TRUE(m.raiz) << m.erro;
    const auto ps = posicoes(m);
    float x0 = 1e9f, x1 = -1e9f;
    for (const auto& vs : ps)
        for (const auto& v : vs) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
        }
    EXPECT_NEAR((x1 - x0) * 9.5f, 5.0f, 0.6f);
    EXPECT_GT(altura_em_pe(m) * 9.5f, 7.2f - 3.5f);
}

struct Efeito {
    const char* nome;
    bool laco;
    double duracao_maxima;  // os da luta acabam antes do próximo evento (que espera 0,5 a 1 s); os
                            // do fim da luta tocam sozinhos
};

const Efeito SONS[] = {{"golpe", false, 1.0},        {"acerto", false, 1.0},   {"critico", false, 1.0},
                       {"esquiva", false, 1.0},      {"magia", false, 1.0},    {"cura", false, 1.0},
                       {"escudo", false, 1.0},       {"veneno", false, 1.0},   {"fuga", false, 1.0},
                       {"vitoria", false, 2.0},      {"derrota", false, 2.0},  {"iniciativa", false, 1.0},
                       {"pocao", false, 1.0},        {"atordoar", false, 1.0}, {"musica_abertura", true, 0},
                       {"ambiente_pantano", true, 0}};

TEST(ConteudoSons, AbremSemSaturarEOsLacosEmendam) {
    for (const auto& s : SONS) {
        SCOPED_TRACE(s.nome);
        std::string erro;
        const auto som = motor::carregar_som(std::string("assets/sons/") + s.nome + ".wav", &erro);
        ASSERT_TRUE(som) << erro;
        ASSERT_GT(som->quadros(), 0u);
        float pico = 0;
        for (float v : som->amostras) pico = std::max(pico, std::abs(v));
        EXPECT_LT(pico, 0.99f);
        EXPECT_GT(pico, 0.2f);
        if (s.laco) {
            EXPECT_GE(som->duracao(), 8.0);
            // O passo do fim para o começo não é maior que os passos de dentro do som.
            const auto& a = som->amostras;
            float maior_passo = 0;
            for (size_t i = 1; i < a.size(); ++i)
                maior_passo = std::max(maior_passo, std::abs(a[i] - a[i - 1]));
            EXPECT_LE(std::abs(a.front() - a.back()), maior_passo);
            EXPECT_LT(std::abs(a.front() - a.back()), 0.1f);
        } else {
            EXPECT_LE(som->duracao(), s.duracao_maxima);
            EXPECT_LT(std::abs(som->amostras.back()), 0.02f);
        }
    }
}

}  // namespace
}  // namespace ididu
