// Paisagem: forma do vale (elipse, borda, altura da montanha pelo perfil e pelos desfiladeiros), cores das
// encostas, chão com o seu colisor, anel de montanhas (grade, setores, colisão das faixas baixas),
// serras ao fundo, cerca da borda, maciços (colunas, vãos, batentes, colisores, oclusor) e pinheiros
// (regras de lugar, ordem dos sorteios, extras, modelos ausentes). Os pinheiros de teste são .glb de um
// triângulo escritos numa pasta temporária que vira a pasta de trabalho.
#include "src/cena/componentes/paisagem.hpp"
#include "testes/src/cena/auxiliar_glb.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/multimalha.hpp"

namespace ididu {
namespace {

namespace fs = std::filesystem;
using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr float PI = std::numbers::pi_v<float>;

::testing::AssertionResult perto(const Vetor3& a, const Vetor3& b, float folga = 1e-3f) {
    // A NaN in any component makes its comparison false, so the result is a failure and never a
    // silent pass. The tolerance applies to each axis apart, not to the distance between the
    // points.
    if (std::abs(a.x - b.x) <= folga && std::abs(a.y - b.y) <= folga && std::abs(a.z - b.z) <= folga)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult mesma_cor(const Cor& a, const Cor& b, float folga = 1e-5f) {
    if (std::abs(a.r - b.r) <= folga && std::abs(a.g - b.g) <= folga && std::abs(a.b - b.b) <= folga)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") != (" << b.r
                                         << ", " << b.g << ", " << b.b << ")";
}

// Looks only at direct children and keeps their order, which tests rely on when they index the
// result by sector or by chord. The dynamic_cast also lets through classes derived from T. The
// pointers stay owned by the node.
template <class T>
std::vector<T*> filhos_de(const motor::No& no) {
    std::vector<T*> v;
    for (motor::No* f : no.filhos())
        if (auto* t = dynamic_cast<T*>(f)) v.push_back(t);
    return v;
}

// Gives a reference into surface 0 of the node's mesh and not a copy, so the tree has to outlive
// the use of the result.
const motor::ArraysSuperficie& arrays_de(const motor::No* no) {
    const auto* m = dynamic_cast<const motor::InstanciaMalha*>(no);
    EXPECT_NE(m, nullptr);
    return m->malha()->arrays(0);
}

// Drops the height. From here on the y of a Vetor2 is the world z, which is why later lines build
// a 3D point as (q.x, height, q.y).
Vetor2 chao_de(const Vetor3& p) {
    return Vetor2(p.x, p.z);
}

// Vale de teste fora da origem, mais largo em x.
struct Vale {
    // Members are built in the order they are declared, and p receives k in its initializer, so k
    // has to stay above it. Each test makes its own Vale, which gives it a new generator, palette
    // and root.
    Construtor k;
    Paisagem p{k, Vetor2(40, -25), 180.0f, 120.0f};
    motor::No3D raiz;
};

// --- geometria do vale ---

TEST(PaisagemGeometria, RaioDaElipseNosEixosEEntreEles) {
    Vale v;
    struct Caso {
        float angulo, raio;
    };
    // Polar radius of the ellipse, 1 / sqrt(cos²/a² + sin²/b²), with cos² = sin² = 0.5 at 45
    // degrees: about 141.2 m. The angle is the real direction seen from the centre. Taking it as
    // the parameter of the ellipse would give about 153 m instead.
    const float diag = 1.0f / std::sqrt(0.5f / (180.0f * 180.0f) + 0.5f / (120.0f * 120.0f));
    for (const Caso& c : {Caso{0, 180}, Caso{PI / 2, 120}, Caso{PI, 180}, Caso{-PI / 2, 120},
                          Caso{PI / 4, diag}, Caso{-3 * PI / 4, diag}})
        EXPECT_NEAR(v.p.raio(c.angulo), c.raio, 1e-3f) << c.angulo;
}

TEST(PaisagemGeometria, CirculoTemRaioConstanteEDentroEhDistancia) {
    Construtor k;
    Paisagem p(k, Vetor2(10, 10), 80.0f, 80.0f);
    for (float a = -PI; a < PI; a += 0.37f) EXPECT_NEAR(p.raio(a), 80.0f, 1e-3f);
    // The distances 79.9 and 80.1 sit on both sides of the 80 m edge without touching it, so
    // rounding cannot decide the result. With the 5 m margin the limit falls to 75 m, and of the
    // five only 0 and 40 remain inside.
    for (float d : {0.0f, 40.0f, 79.9f, 80.1f, 120.0f})
        for (float a : {0.3f, 1.9f, -2.4f}) {
            const Vetor2 q = Vetor2(10, 10) + Vetor2(std::cos(a), std::sin(a)) * d;
            EXPECT_EQ(p.dentro(q), d <= 80.0f) << d;
            EXPECT_EQ(p.dentro(q, 5.0f), d <= 75.0f) << d;
        }
}

TEST(PaisagemGeometria, AnguloDoPontoEPontoNaBordaEstaDentro) {
    Vale v;
    // The angle is taken from the valley centre, not from the origin: (140, -25) is 100 m from
    // (40, -25) along +x, so 0. Growing z turns towards +PI/2, and the -x side gives +PI, not -PI.
    EXPECT_NEAR(v.p.angulo_de(Vetor2(140, -25)), 0.0f, 1e-6f);
    EXPECT_NEAR(v.p.angulo_de(Vetor2(40, 75)), PI / 2, 1e-6f);
    EXPECT_NEAR(v.p.angulo_de(Vetor2(-60, -25)), PI, 1e-6f);
    EXPECT_NEAR(v.p.angulo_de(Vetor2(40, -125)), -PI / 2, 1e-6f);
    // Na borda (um pouco para dentro, para o arredondamento não decidir): dentro sem margem, fora com 2.
    for (float a : {0.0f, 0.8f, 2.0f, -1.1f}) {
        // The second argument of ponto_no_raio is the distance past the border along that angle,
        // negative towards the centre. So -2.01 is just inside a 2 m margin and 0.01 is just
        // outside the valley.
        const Vetor2 borda = v.p.ponto_no_raio(a, -1e-3f);
        EXPECT_TRUE(v.p.dentro(borda)) << a;
        EXPECT_FALSE(v.p.dentro(borda, 2.0f)) << a;
        EXPECT_TRUE(v.p.dentro(v.p.ponto_no_raio(a, -2.01f), 2.0f)) << a;
        EXPECT_FALSE(v.p.dentro(v.p.ponto_no_raio(a, 0.01f))) << a;
    }
}

TEST(PaisagemGeometria, RuidoDoValeTemSementeFrequenciaEOitavasFixas) {
    Vale v;
    // The reference noise is built apart from Paisagem with fixed arguments. Mountain heights,
    // slope colours and distant ridges all read this noise, so a change to any argument would
    // reshape the whole landscape.
    const motor::Ruido referencia(9127, 0.011f, 3);
    float menor = 1, maior = -1;
    for (float x = -400; x <= 400; x += 37)
        for (float z = -400; z <= 400; z += 41) {
            const float n = v.p.ruido_do_vale(Vetor2(x, z));
            EXPECT_FLOAT_EQ(n, referencia.amostra(x, z));
            menor = std::min(menor, n);
            maior = std::max(maior, n);
        }
    EXPECT_GE(menor, -1.0f);
    EXPECT_LE(maior, 1.0f);
    // Varia de verdade no tamanho do vale.
    EXPECT_GT(maior - menor, 0.5f);
}

// --- altura da montanha ---

TEST(PaisagemAltura, ZeroDentroDoValeEPerfilSemRuidoNasLinhasBaixas) {
    Vale v;
    for (float a : {0.0f, 1.0f, -2.5f}) {
        // The height jumps at 3 m inside the border: 0 at -3.001 and about -1 at -2.99. The points
        // on both sides of the jump show that the valley floor stays at exactly 0 while the foot
        // of the mountain starts below it.
        EXPECT_FLOAT_EQ(v.p.altura_montanha(v.p.ponto_no_raio(a, -50.0f)), 0.0f);
        EXPECT_FLOAT_EQ(v.p.altura_montanha(v.p.ponto_no_raio(a, -3.001f)), 0.0f);
        // Logo além da linha 0: perto de −1 (o pé começa sob o chão).
        EXPECT_NEAR(v.p.altura_montanha(v.p.ponto_no_raio(a, -2.99f)), -1.0f, 0.01f);
        // Entre as linhas 0 e 1, sem ruído: de −1 a 3,5 ao longo de 8 m.
        EXPECT_NEAR(v.p.altura_montanha(v.p.ponto_no_raio(a, 1.0f)), 1.25f, 1e-3f);
        EXPECT_NEAR(v.p.altura_montanha(v.p.ponto_no_raio(a, 5.0f)), 3.5f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(v.p.altura_montanha(Vetor2(40, -25)), 0.0f);
}

TEST(PaisagemAltura, LinhasAltasSeguemORuidoEInterpolam) {
    Vale v;
    for (float a : {0.3f, 1.7f, -0.9f, 2.8f}) {
        for (int j = 2; j < 8; ++j) {
            const Vetor2 q = v.p.ponto_no_raio(a, Paisagem::PERFIL[size_t(j)].distancia);
            const float k = 0.72f + 0.56f * (v.p.ruido_do_vale(q) * 0.5f + 0.5f);
            EXPECT_NEAR(v.p.altura_montanha(q), Paisagem::PERFIL[size_t(j)].altura * k, 1e-3f)
                << a << " " << j;
            EXPECT_GE(v.p.altura_montanha(q), Paisagem::PERFIL[size_t(j)].altura * 0.72f - 1e-3f);
            EXPECT_LE(v.p.altura_montanha(q), Paisagem::PERFIL[size_t(j)].altura * 1.28f + 1e-3f);
        }
        // A meio caminho entre as linhas 3 (34 m) e 4 (62 m): a média das duas alturas no mesmo ponto.
        const Vetor2 meio = v.p.ponto_no_raio(a, 48.0f);
        // 48 m is 14 of the 28 m between the two lines, hence the plain mean. Both line heights
        // are taken at the queried point itself, not at points on the lines, so the noise there
        // scales both of them.
        EXPECT_NEAR(v.p.altura_montanha(meio),
                    (v.p.altura_da_linha(3, meio) + v.p.altura_da_linha(4, meio)) / 2, 1e-3f);
        // Além da última linha, a altura da linha 7.
        const Vetor2 longe = v.p.ponto_no_raio(a, 400.0f);
        EXPECT_FLOAT_EQ(v.p.altura_montanha(longe), v.p.altura_da_linha(7, longe));
    }
}

TEST(PaisagemDesfiladeiros, FundoNoMeioLinhaZeroIntactaEOMaisFundoVence) {
    Vale v;
    // The three values are the angle of the notch in radians, its width in radians and its depth
    // as a fraction of the height. A depth of 0.8 leaves a fifth of the height in the middle.
    v.p.desfiladeiros.push_back({1.0f, 0.2f, 0.8f});
    // Na linha 0 nunca; nas linhas 1 a 7 a um quinto.
    EXPECT_FLOAT_EQ(v.p.fator_desfiladeiro(1.0f, 0), 1.0f);
    for (int j = 1; j < 8; ++j) EXPECT_NEAR(v.p.fator_desfiladeiro(1.0f, j), 0.2f, 1e-6f);
    // Uma largura de distância: 1 − fundo · e^−1.
    EXPECT_NEAR(v.p.fator_desfiladeiro(1.2f, 3), 1.0f - 0.8f * std::exp(-1.0f), 1e-5f);
    // Three radians are 15 widths away, where the exponential has vanished and the factor is back
    // to 1.
    EXPECT_NEAR(v.p.fator_desfiladeiro(1.0f - 3.0f, 3), 1.0f, 1e-5f);
    // A 5 m além da borda no meio do entalhe: 3,5 × 0,2.
    EXPECT_NEAR(v.p.altura_montanha(v.p.ponto_no_raio(1.0f, 5.0f)), 0.7f, 1e-3f);
    EXPECT_NEAR(v.p.altura_montanha(v.p.ponto_no_raio(1.0f, -2.99f)), -1.0f, 0.02f);

    // Sobrepostos não somam nem multiplicam: vence o mais fundo.
    v.p.desfiladeiros.push_back({1.0f, 0.5f, 0.5f});
    // The factors here are 0.2 and 0.5. The smaller one is kept; multiplying would give 0.1, and
    // adding the depths would push the mountain below zero. In the next check, at 1.5 rad, the
    // narrow notch is 2.5 widths away and gives about 0.998, so the wide one decides with about
    // 0.816.
    EXPECT_NEAR(v.p.fator_desfiladeiro(1.0f, 4), 0.2f, 1e-6f);
    // Longe do primeiro, mas perto do segundo (mais largo): vence o segundo.
    EXPECT_NEAR(v.p.fator_desfiladeiro(1.5f, 4), 1.0f - 0.5f * std::exp(-1.0f), 1e-5f);
}

TEST(PaisagemDesfiladeiros, DiferencaAngularDaAVoltaELarguraNula) {
    Vale v;
    // The plain difference between the two angles is almost a full turn and would leave the
    // mountain whole. Wrapped, it is 0.02 rad, a fifth of the width, and squaring that gives the
    // 0.04 in the exponent, so the factor is about 0.04.
    v.p.desfiladeiros.push_back({PI - 0.01f, 0.1f, 1.0f});
    // −π + 0,01 está a 0,02 rad do entalhe, do outro lado do corte de atan2.
    EXPECT_NEAR(v.p.fator_desfiladeiro(-PI + 0.01f, 2), 1.0f - std::exp(-0.04f), 1e-4f);
    // A width of zero would mean dividing zero by zero at the exact angle of the notch. Such a
    // canyon has to count as absent, with factor 1, and not turn the height into NaN.
    v.p.desfiladeiros = {{0.5f, 0.0f, 1.0f}};
    EXPECT_FLOAT_EQ(v.p.fator_desfiladeiro(0.5f, 2), 1.0f);
}

TEST(PaisagemCores, FaixasDeAlturaDasEncostas) {
    // n is the noise handed to the function and v the brightening expected from it: 0.5 of noise
    // adds 0.03 to a channel.
    const float n = 0.5f, v = 0.03f;
    struct Caso {
        float h;
        Cor cor;
    };
    // Pairs such as 4.49 and 4.5 or 69.9 and 70 pin each limit to the band above it. At 15.25 the
    // height is 10.75 of the 21.5 m between 4.5 and 26, so the colour is halfway: red is (0.36 +
    // 0.40) / 2 = 0.38. The end colour of that blend carries no noise. Snow takes half the
    // variation in red and green and none in blue.
    const Caso casos[] = {
        {-1.0f, Cor(0.25f + v, 0.33f + v, 0.19f)},
        {4.49f, Cor(0.25f + v, 0.33f + v, 0.19f)},
        {4.5f, Cor(0.33f + v, 0.34f + v, 0.24f + v)},
        {15.25f, Cor((0.33f + v + 0.4f) / 2, (0.34f + v + 0.35f) / 2, (0.24f + v + 0.29f) / 2)},
        {26.0f, Cor(0.42f + v, 0.37f + v, 0.31f + v)},
        {69.9f, Cor(0.42f + v, 0.37f + v, 0.31f + v)},
        {70.0f, Cor(0.5f + v, 0.49f + v, 0.48f + v)},
        {117.9f, Cor(0.5f + v, 0.49f + v, 0.48f + v)},
        {118.0f, Cor(0.88f + v / 2, 0.9f + v / 2, 0.94f)},
        {300.0f, Cor(0.88f + v / 2, 0.9f + v / 2, 0.94f)},
    };
    for (const Caso& c : casos) EXPECT_TRUE(mesma_cor(Paisagem::cor_encosta(c.h, n), c.cor)) << c.h;
    // Sem ruído, a grama é a cor base.
    EXPECT_TRUE(mesma_cor(Paisagem::cor_encosta(0.0f, 0.0f), Cor(0.25f, 0.33f, 0.19f)));
}

// --- chão ---

TEST(PaisagemChao, QuatroCaixasLadrilhamORetanguloEColisorLargo) {
    Vale v;
    // Só a entrada que o chão lê (a paleta inteira da cidade custa segundos de texturas de ruído).
    v.k.mat["grama"] = v.k.material(Cor::hex("4a6035"));
    auto* g = v.p.chao(v.raiz);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->nome(), "ChaoDoVale");
    // The ground is the rectangle around the ellipse plus 30 m on each side, 420 by 300 m, so it
    // runs on beneath the foot of the mountains.
    const float W = 2 * 180 + 60, D = 2 * 120 + 60;
    struct Caso {
        const char* nome;
        float sx, sz;
    };
    // Each box measures 210 by 150 m and sits a quarter of the rectangle from the centre, so the
    // four meet without gap or overlap: in x the centres are 40 - 105 and 40 + 105. One metre
    // thick and centred at -0.5, their tops lie at exactly 0.
    for (const Caso& c :
         {Caso{"Chao00", -1, -1}, Caso{"Chao01", -1, 1}, Caso{"Chao10", 1, -1}, Caso{"Chao11", 1, 1}}) {
        auto* m = dynamic_cast<motor::InstanciaMalha*>(g->obter_no(c.nome));
        ASSERT_NE(m, nullptr) << c.nome;
        EXPECT_TRUE(perto(m->malha()->aabb().tamanho, Vetor3(W / 2, 1, D / 2)));
        EXPECT_TRUE(perto(m->posicao(), Vetor3(40 + c.sx * W / 4, -0.5f, -25 + c.sz * D / 4)));
        EXPECT_EQ(m->material_override, v.k.mat["grama"]);
        EXPECT_FALSE(m->sombra);
    }
    auto* corpo = dynamic_cast<motor::CorpoEstatico*>(g->obter_no("ColisaoDoChao"));
    ASSERT_NE(corpo, nullptr);
    EXPECT_TRUE(perto(corpo->posicao(), Vetor3(40, -0.5f, -25)));
    EXPECT_EQ(corpo->camada_colisao(), 1u);
    EXPECT_EQ(corpo->mascara_colisao(), 0u);
    auto caixa = std::dynamic_pointer_cast<const motor::FormaCaixa>(corpo->forma(0));
    ASSERT_TRUE(caixa);
    // The collider is a single box 100 m wider on each side than the visible ground, 620 by 500 m,
    // with its top at the same height 0.
    EXPECT_TRUE(perto(caixa->tamanho(), Vetor3(W + 200, 1, D + 200)));
    EXPECT_EQ(g->contar_filhos(), 5u);
}

TEST(PaisagemChao, SemGramaNaPaletaNaoCriaEntrada) {
    Vale v;
    auto* g = v.p.chao(v.raiz);
    // O chão sai com o neutro do kit; a tabela não ganha a entrada.
    EXPECT_EQ(dynamic_cast<motor::InstanciaMalha*>(g->obter_no("Chao00"))->material_override, v.k.m("grama"));
    // count only looks the key up, whereas reading mat["grama"] would itself insert it and spoil
    // the check. Because it comes after the call to k.m, it also shows that asking for the
    // fallback adds nothing.
    EXPECT_EQ(v.k.mat.count("grama"), 0u);
}

// --- anel de montanhas ---

// Vértice (coluna i, linha j) lido da malha do setor: 6 vértices por quadra, 7 faixas por coluna.
Vetor3 vertice_do_anel(const motor::No& montanhas, int i, int j) {
    const int setor = std::min(i / 24, 5), col = i - 24 * setor;
    const auto& a = arrays_de(montanhas.obter_no("Encosta" + std::to_string(setor)));
    if (j < 7) return a.posicoes[size_t((col * 7 + j) * 6)];
    return a.posicoes[size_t((col * 7 + 6) * 6 + 5)];
}

TEST(PaisagemMontanhas, SeisSetoresDeQuadrasFacetadasSemSombra) {
    Vale v;
    auto* g = v.p.montanhas(v.raiz);
    EXPECT_EQ(g->nome(), "Montanhas");
    auto malhas = filhos_de<motor::InstanciaMalha>(*g);
    ASSERT_EQ(malhas.size(), 6u);
    size_t total = 0;
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(malhas[size_t(s)]->nome(), "Encosta" + std::to_string(s));
        EXPECT_FALSE(malhas[size_t(s)]->sombra);
        // 24 colunas × 7 faixas, 2 triângulos soltos por quadra.
        EXPECT_EQ(malhas[size_t(s)]->malha()->contar_vertices(), 24u * 7u * 6u);
        // Each sector has 1008 vertices because quads share none, and that is what lets a quad
        // hold a single colour of its own.
        total += malhas[size_t(s)]->malha()->contar_vertices();
        auto* mat = dynamic_cast<motor::MaterialPadrao*>(malhas[size_t(s)]->material_override.get());
        ASSERT_NE(mat, nullptr);
        EXPECT_TRUE(mat->cor_vertice_como_albedo);
        EXPECT_FLOAT_EQ(mat->rugosidade, 0.95f);
        EXPECT_EQ(mat->descartar_faces, motor::Faces::NENHUMA);
    }
    EXPECT_EQ(total, 6048u);
}

TEST(PaisagemMontanhas, GradeSegueAElipseEOPerfil) {
    Vale v;
    auto* g = v.p.montanhas(v.raiz);
    for (int i : {0, 7, 23, 24, 71, 100, 143}) {
        // Columns are 2.5 degrees apart. The angle grows up to a full turn while atan2 answers
        // between -PI and PI, so the expected angle is also passed through sine, cosine and atan2
        // before comparing: column 100 is 250 degrees and becomes -110.
        const float a = 2 * PI * float(i) / 144.0f;
        for (int j = 0; j < 8; ++j) {
            const Vetor3 q = vertice_do_anel(*g, i, j);
            const Vetor2 d = chao_de(q) - Vetor2(40, -25);
            // Na direção da coluna, a perfil ± 7 m de ruído nas linhas 2 a 7, exato nas linhas 0 e 1.
            EXPECT_NEAR(std::atan2(d.y, d.x), std::atan2(std::sin(a), std::cos(a)), 1e-4f);
            const float alem = glm::length(d) - v.p.raio(a);
            EXPECT_NEAR(alem, Paisagem::PERFIL[size_t(j)].distancia, j < 2 ? 1e-3f : 7.001f) << i << " " << j;
            // The height has to match the point where the vertex ended up, after its shift of up
            // to 7 m, and not the nominal distance of the line. Otherwise the mesh and
            // altura_da_linha would drift apart.
            EXPECT_NEAR(q.y, v.p.altura_da_linha(j, chao_de(q)), 1e-3f);
        }
    }
    // A coluna 144 repete a 0 e fecha o anel.
    const auto& ultimo = arrays_de(g->obter_no("Encosta5"));
    // Column 23 of the last sector is column 143 of the ring. Vertices 1 and 2 of its first quad
    // belong to column 144, so they must land on column 0 or the ring would show a seam.
    const size_t base = size_t((23 * 7 + 0) * 6);
    EXPECT_TRUE(perto(ultimo.posicoes[base + 1], vertice_do_anel(*g, 0, 0)));
    EXPECT_TRUE(perto(ultimo.posicoes[base + 2], vertice_do_anel(*g, 0, 1)));
}

TEST(PaisagemMontanhas, CorDeCadaQuadraPelaAlturaMedia) {
    Vale v;
    auto* g = v.p.montanhas(v.raiz);
    int neve = 0, grama = 0;
    for (int s = 0; s < 6; ++s) {
        const auto& a = arrays_de(g->obter_no("Encosta" + std::to_string(s)));
        for (size_t q = 0; q < a.posicoes.size(); q += 6) {
            const Vetor3 c0 = a.posicoes[q], c1 = a.posicoes[q + 1], c2 = a.posicoes[q + 2],
                         c3 = a.posicoes[q + 5];
            const float h = (c0.y + c1.y + c2.y + c3.y) / 4;
            // The tint is read from the noise at 3.1 times the position of the first corner only,
            // so it varies faster than the relief and is one value for the whole quad.
            const Cor esperada =
                Paisagem::cor_encosta(h, v.p.ruido_do_vale(Vetor2(3.1f * c0.x, 3.1f * c0.z)));
            // ASSERT stops at the first wrong vertex, which keeps a wrong colour rule from
            // printing thousands of failures.
            for (size_t k = 0; k < 6; ++k) ASSERT_TRUE(mesma_cor(a.cores[q + k], esperada)) << s << " " << q;
            neve += h >= Paisagem::NEVE;
            grama += h < 4.5f;
        }
    }
    // O anel tem pé de grama e cumes nevados.
    EXPECT_GT(neve, 0);
    EXPECT_GT(grama, 0);
}

TEST(PaisagemMontanhas, SoAsQuatroFaixasBaixasColidemNumaFormaConcava) {
    Vale v;
    auto* g = v.p.montanhas(v.raiz);
    auto* corpo = dynamic_cast<motor::CorpoEstatico*>(g->obter_no("ColisaoDasEncostas"));
    ASSERT_NE(corpo, nullptr);
    EXPECT_EQ(corpo->camada_colisao(), 1u);
    EXPECT_EQ(corpo->mascara_colisao(), 0u);
    ASSERT_EQ(corpo->contar_formas(), 1);
    auto forma = std::dynamic_pointer_cast<const motor::FormaConcava>(corpo->forma(0));
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->contar_triangulos(), 144u * 4u * 2u);
    // Nenhum triângulo sobe além da linha 4 (74 m × 1,28).
    float mais_alto = -100;
    for (const Vetor3& q : forma->vertices()) mais_alto = std::max(mais_alto, q.y);
    EXPECT_LE(mais_alto, 74.0f * 1.28f + 1e-3f);
    EXPECT_GT(mais_alto, 38.0f);
    // O primeiro triângulo é o da faixa 0 da coluna 0, como na malha.
    const auto& a = arrays_de(g->obter_no("Encosta0"));
    // The concave shape stores vertices and indices separately, so the triangle is read through
    // its indices before it is compared with the loose vertices of the mesh.
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(perto(forma->vertices()[forma->indices()[k]], a.posicoes[k]));
}

TEST(PaisagemMontanhas, EncostaBaixaColideDosDoisLadosEAAltaNao) {
    motor::Arvore arvore;
    auto* mundo = motor::MundoFisico::garantir(arvore);
    Construtor k;
    Paisagem p(k, Vetor2(40, -25), 180.0f, 120.0f);
    // Ground and mountains hang from the root of this tree, not from the loose root of a Vale,
    // because the rays below are asked of the physics world of this tree.
    p.chao(*arvore.raiz());
    p.montanhas(*arvore.raiz());
    for (float a : {0.2f, 2.0f, -1.3f}) {
        // De cima, na faixa 2: acerta a encosta perto da altura da montanha.
        const Vetor2 q = p.ponto_no_raio(a, 25.0f);
        // The ray stops at y = 1, above the top of the ground collider, so a hit can only come
        // from the slope.
        auto r = mundo->raio(Vetor3(q.x, 300, q.y), Vetor3(q.x, 1, q.y));
        ASSERT_TRUE(r.has_value()) << a;
        // The slack is wide because the collider is made of flat facets whose lines were shifted
        // by up to 7 m, while altura_montanha gives the smooth height at that exact point.
        EXPECT_NEAR(r->ponto.y, p.altura_montanha(q), 8.0f);
        // De baixo (por trás da face) também.
        EXPECT_TRUE(mundo->raio(Vetor3(q.x, 1, q.y), Vetor3(q.x, 300, q.y)).has_value()) << a;
        // Na faixa 5 não há colisão: o raio desce até perto do chão sem tocar nada.
        const Vetor2 alto = p.ponto_no_raio(a, 125.0f);
        // The ground collider still reaches below these points, 125 m past the border. Ending the
        // ray at 1 and not at 0 or lower is what makes a miss mean that the slope has no
        // collision.
        EXPECT_FALSE(mundo->raio(Vetor3(alto.x, 400, alto.y), Vetor3(alto.x, 1, alto.y)).has_value()) << a;
        // Dentro do vale, o colisor do chão tem o topo em 0.
        const Vetor2 meio = p.ponto_no_raio(a, -60.0f);
        auto c = mundo->raio(Vetor3(meio.x, 10, meio.y), Vetor3(meio.x, -10, meio.y));
        ASSERT_TRUE(c.has_value());
        EXPECT_NEAR(c->ponto.y, 0.0f, 0.05f);
    }
}

TEST(PaisagemMontanhas, DesfiladeiroBaixaAsLinhasUmASeteAUmQuinto) {
    Vale liso, entalhado;
    // Column 0 lies at angle 0, the exact middle of this notch, so it gets the full factor of 0.2.
    // Column 72 is at PI, more than 12 widths away, where nothing is left of the effect.
    entalhado.p.desfiladeiros.push_back({0.0f, 0.25f, 0.8f});
    auto* g0 = liso.p.montanhas(liso.raiz);
    auto* g1 = entalhado.p.montanhas(entalhado.raiz);
    for (int j = 0; j < 8; ++j) {
        // Both rings use the same noise, so their points match in x and z: a canyon lowers
        // vertices but never moves them sideways.
        const Vetor3 a = vertice_do_anel(*g0, 0, j), b = vertice_do_anel(*g1, 0, j);
        EXPECT_TRUE(perto(Vetor3(a.x, 0, a.z), Vetor3(b.x, 0, b.z)));
        EXPECT_NEAR(b.y, j == 0 ? a.y : 0.2f * a.y, 1e-3f) << j;
    }
    // Do outro lado do anel nada muda.
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(vertice_do_anel(*g0, 72, j).y, vertice_do_anel(*g1, 72, j).y, 1e-3f);
}

// --- serras ao fundo ---

TEST(PaisagemSilhuetas, DuasFaixasPorVaoCoresPelaAlturaEMaterialProprio) {
    Vale v;
    auto* m = v.p.silhuetas(v.raiz);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nome(), "SerrasAoFundo");
    EXPECT_EQ(m->pai(), &v.raiz);
    EXPECT_FALSE(m->sombra);
    const auto& a = m->malha()->arrays(0);
    // These are 96 columns of two bands each, front and back. The two quads of a column come one
    // after the other, which is why the back band of column 0 starts at vertex 6.
    ASSERT_EQ(a.posicoes.size(), 192u * 6u);
    auto* mat = dynamic_cast<motor::MaterialPadrao*>(m->material_override.get());
    ASSERT_NE(mat, nullptr);
    EXPECT_FLOAT_EQ(mat->rugosidade, 1.0f);
    EXPECT_TRUE(mat->cor_vertice_como_albedo);
    // The ridges need roughness 1 and the slopes 0.95. With a shared material, setting one would
    // change the other, so the rock material is read again after silhuetas has run.
    EXPECT_NE(mat, v.p.material_rocha().get());
    EXPECT_FLOAT_EQ(v.p.material_rocha()->rugosidade, 0.95f);

    // Linha 0: pé a raio + 420 (−10 m), crista 160 m além, costas 420 m além a 0,55 da crista.
    const float r = v.p.raio(0) + 420;
    // Column 0 lies at angle 0, with its foot at 180 + 420 = 600 m from the centre. The noise term
    // adds 0 to 150 m to the base of 210 and the sine adds about 57.8, so this crest stands
    // between about 268 and 418 m.
    const float m0 = v.p.ruido_do_vale(Vetor2(900, 0));
    const float H = 210 + 150 * (m0 * 0.5f + 0.5f) + 60 * std::sin(1.3f);
    EXPECT_TRUE(perto(a.posicoes[0], Vetor3(40 + r, -10, -25)));
    EXPECT_TRUE(perto(a.posicoes[5], Vetor3(40 + r + 160, H, -25)));
    EXPECT_TRUE(perto(a.posicoes[6 + 5], Vetor3(40 + r + 420, 0.55f * H, -25)));
    int azuis = 0, claros = 0;
    for (size_t q = 0; q < a.posicoes.size(); q += 6) {
        // Vertices 1 and 2 are the lower and upper points of the quad's second column. A back band
        // averages the crest and 0.55 of it, 0.775 of the crest, and turns light from a crest of
        // about 323 m. A front band averages the crest with the foot at -10 and would need 510 m.
        const bool baixo = (a.posicoes[q + 1].y + a.posicoes[q + 2].y) / 2 < 250;
        EXPECT_TRUE(mesma_cor(a.cores[q], baixo ? Cor(0.36f, 0.42f, 0.5f) : Cor(0.72f, 0.78f, 0.86f)));
        (baixo ? azuis : claros)++;
    }
    EXPECT_GT(azuis, 0);
    EXPECT_GT(claros, 0);
}

// --- cerca ---

TEST(PaisagemCerca, UmaCaixaInvisivelPorCordaAoLongoDaBorda) {
    Vale v;
    auto* g = v.p.cerca(v.raiz, 8);
    EXPECT_EQ(g->nome(), "CercaDoVale");
    auto corpos = filhos_de<motor::CorpoEstatico>(*g);
    ASSERT_EQ(corpos.size(), 8u);
    EXPECT_EQ(g->contar_filhos(), 8u);
    for (int i = 0; i < 8; ++i) {
        // The corners lie half a metre past the border, and neighbouring chords share one, so the
        // fence closes on itself when the last chord returns to a full turn.
        const Vetor2 a = v.p.ponto_no_raio(2 * PI * float(i) / 8, 0.5f),
                     b = v.p.ponto_no_raio(2 * PI * float(i + 1) / 8, 0.5f);
        const auto* c = corpos[size_t(i)];
        EXPECT_TRUE(perto(c->posicao(), Vetor3((a.x + b.x) / 2, 5, (a.y + b.y) / 2)));
        EXPECT_EQ(c->camada_colisao(), 1u);
        EXPECT_EQ(c->mascara_colisao(), 0u);
        auto caixa = std::dynamic_pointer_cast<const motor::FormaCaixa>(c->forma(0));
        ASSERT_TRUE(caixa);
        const float l = glm::length(b - a);
        // The extra 1.5 m makes neighbouring boxes overlap at the corners, where they meet at an
        // angle. With a height of 12 centred at 5, each box runs from -1 to 11 m and leaves no gap
        // at the ground.
        EXPECT_TRUE(perto(caixa->tamanho(), Vetor3(2, 12, l + 1.5f)));
        // O comprimento da caixa corre ao longo da corda.
        const Vetor3 eixo = c->transformacao().aplicar_vetor(Vetor3(0, 0, 1));
        // Compares the direction with its sign, from a to b, so a box turned by half a turn would
        // fail although it covers the same space.
        EXPECT_TRUE(perto(eixo, Vetor3((b.x - a.x) / l, 0, (b.y - a.y) / l)));
    }
    // Without a count the fence has 96 chords. This second fence is counted through the group it
    // returns, so the eight boxes already under the same root do not enter the number.
    EXPECT_EQ(filhos_de<motor::CorpoEstatico>(*v.p.cerca(v.raiz)).size(), 96u);
}

// --- maciços ---

std::set<float> xs_da_malha(const motor::ArraysSuperficie& a) {
    std::set<float> xs;
    // Rounding to the millimetre merges copies of a column that differ only in the last bits, and
    // it lets the set be compared exactly with literals such as -4.3f.
    for (const Vetor3& q : a.posicoes) xs.insert(std::round(q.x * 1000) / 1000);
    return xs;
}

TEST(PaisagemMacico, BlocoSemVaosUmColisorOclusorEMetadados) {
    Vale v;
    auto* no = v.p.macico(v.raiz, "MacicoNorte", Vetor2(12, -30), 27, 16, 30, 90, 5);
    EXPECT_EQ(no->nome(), "MacicoNorte");
    EXPECT_TRUE(perto(no->posicao(), Vetor3(12, 0, -30)));
    EXPECT_TRUE(perto(no->rotacao_graus(), Vetor3(0, 90, 0), 1e-3f));
    // The metadata holds half the depth, 16 / 2, that is, the local z of the front plane and not
    // the full depth.
    EXPECT_FLOAT_EQ(no->meta("frente")->get<float>(), 8.0f);
    EXPECT_FLOAT_EQ(no->meta("altura")->get<float>(), 30.0f);

    auto* rocha = dynamic_cast<motor::InstanciaMalha*>(no->obter_no("Rocha"));
    ASSERT_NE(rocha, nullptr);
    EXPECT_TRUE(rocha->sombra);
    EXPECT_EQ(rocha->material_override, v.p.material_rocha());
    const auto& a = rocha->malha()->arrays(0);
    // 7 colunas (27 / 4,5 = 6 divisões), 6 faixas (30 / 5): 36 quadras de frente, 6 de topo, 12 de lado.
    EXPECT_EQ(a.posicoes.size(), (36u + 6u + 12u) * 6u);
    EXPECT_EQ(xs_da_malha(a), (std::set<float>{-13.5f, -9, -4.5f, 0, 4.5f, 9, 13.5f}));
    // Linha 0 na frente, 0,4 m adiante; as costas em −f; o topo ao menos 3 m acima do vão mais alto.
    float zmax = -100, zmin = 100, ymin = 100;
    for (const Vetor3& q : a.posicoes)
        zmax = std::max(zmax, q.z), zmin = std::min(zmin, q.z), ymin = std::min(ymin, q.y);
    EXPECT_FLOAT_EQ(ymin, 0.0f);
    EXPECT_FLOAT_EQ(zmin, -8.0f);
    EXPECT_LE(zmax, 8.0f + 2.2f + 1e-3f);
    EXPECT_FLOAT_EQ(a.posicoes[0].z, 8.4f);

    auto corpos = filhos_de<motor::CorpoEstatico>(*no);
    ASSERT_EQ(corpos.size(), 1u);
    EXPECT_EQ(corpos[0]->nome(), "ColisaoDoMacico");
    // Depth 16.6 centred at -0.4 spans z from -8.7 to 7.9, so the front of the collider stays 0.1
    // m behind the nominal front plane at 8.
    EXPECT_TRUE(perto(corpos[0]->posicao(), Vetor3(0, 15, -0.4f)));
    EXPECT_TRUE(perto(std::dynamic_pointer_cast<const motor::FormaCaixa>(corpos[0]->forma(0))->tamanho(),
                      Vetor3(0.99f * 27, 30, 16.6f)));
    EXPECT_EQ(corpos[0]->camada_colisao(), 1u);
    EXPECT_EQ(corpos[0]->mascara_colisao(), 0u);
    auto oclusores = filhos_de<motor::Oclusor>(*no);
    ASSERT_EQ(oclusores.size(), 1u);
    // The occluder has to be smaller than the rock, or it would hide things that can still be seen
    // past its edges. Here it spans y from 1.5 to 25.5 and z from -7.2 to 2.4, well inside the 30
    // m of height and the ±8 of depth.
    EXPECT_TRUE(perto(oclusores[0]->tamanho, Vetor3(0.85f * 27, 0.8f * 30, 0.6f * 16)));
    EXPECT_TRUE(perto(oclusores[0]->posicao(), Vetor3(0, 13.5f, -2.4f)));
}

TEST(PaisagemMacico, VaoNoChaoAbreBuracoComBatentesRetosEColisoresAoRedor) {
    Vale v;
    const Paisagem::Vao porta{-4.3f, 4.3f, 0.0f, 4.0f};
    auto* no = v.p.macico(v.raiz, "Tunel", Vetor2(0, 0), 27, 16, 30, 0, 5, {porta});
    const auto& a = arrays_de(no->obter_no("Rocha"));
    // A borda −4,3 toma o lugar da divisão −4,5; a divisão 4,5 cai por estar a menos de 0,6 m de 4,3.
    EXPECT_EQ(xs_da_malha(a), (std::set<float>{-13.5f, -9, -4.3f, 0, 4.3f, 9, 13.5f}));
    // Níveis baixos 0, 2, 4 e 6 faixas acima: 8 linhas de quadras × 6 vãos de coluna, menos as 4 do buraco.
    int frente = 0;
    for (size_t q = 0; q < a.posicoes.size(); q += 6) {
        const Vetor3 c0 = a.posicoes[q], c1 = a.posicoes[q + 1], c2 = a.posicoes[q + 2],
                     c3 = a.posicoes[q + 5];
        // The sides and the top reach back to negative z, so dropping quads with any corner at z
        // <= 0 leaves only the front face to count.
        if (c0.z <= 0 || c1.z <= 0 || c2.z <= 0 || c3.z <= 0) continue;
        ++frente;
        const float mx = (c0.x + c1.x) / 2, my = (c0.y + c3.y) / 2;
        EXPECT_FALSE(mx > porta.esquerda && mx < porta.direita && my > porta.base && my < porta.topo)
            << mx << " " << my;
    }
    // The gap spans two column intervals, -4.3 to 0 and 0 to 4.3, and two low rows, 0 to 2 and 2
    // to 4. That removes 4 of the 48 quads and leaves 44.
    EXPECT_EQ(frente, 8 * 6 - 4);
    // Batentes retos: nos níveis baixos, os pontos nas bordas do vão ficam no plano da frente.
    int batentes = 0;
    for (const Vetor3& q : a.posicoes) {
        // Only the front points on the two edges of the gap, above the ground and up to its top,
        // are looked at. The counter below makes sure the filter found some, since an empty loop
        // would pass too.
        if (std::abs(std::abs(q.x) - 4.3f) < 1e-4f && q.y > 0 && q.y <= 4.0f + 1e-4f && q.z > 0) {
            EXPECT_NEAR(q.z, 8.0f, 1e-4f) << q.x << " " << q.y;
            ++batentes;
        }
    }
    EXPECT_GT(batentes, 0);

    std::vector<motor::CorpoEstatico*> acima, lados;
    // rfind with position 0 tests only the start of the name, so this splits the boxes by prefix.
    // Whatever is not above a gap counts as a side strip.
    for (auto* c : filhos_de<motor::CorpoEstatico>(*no))
        (c->nome().rfind("ColisaoDoMacicoAcima", 0) == 0 ? acima : lados).push_back(c);
    ASSERT_EQ(acima.size(), 1u);
    // The box above the gap fills the height from 4 to 30 m: 26 m tall, centred at 17. It has the
    // full width of the gap, 8.6 m, while the side strips are trimmed to 99% of theirs.
    EXPECT_TRUE(perto(acima[0]->posicao(), Vetor3(0, 17, -0.4f)));
    EXPECT_TRUE(perto(std::dynamic_pointer_cast<const motor::FormaCaixa>(acima[0]->forma(0))->tamanho(),
                      Vetor3(8.6f, 26, 16.6f)));
    ASSERT_EQ(lados.size(), 2u);
    EXPECT_TRUE(perto(lados[0]->posicao(), Vetor3((-13.5f - 4.3f) / 2, 15, -0.4f)));
    EXPECT_TRUE(perto(lados[1]->posicao(), Vetor3((4.3f + 13.5f) / 2, 15, -0.4f)));
    EXPECT_TRUE(perto(std::dynamic_pointer_cast<const motor::FormaCaixa>(lados[1]->forma(0))->tamanho(),
                      Vetor3(0.99f * 9.2f, 30, 16.6f)));
    // Nenhuma caixa cobre o meio do vão: dá para atravessar.
    for (auto* c : filhos_de<motor::CorpoEstatico>(*no)) {
        // The block stands at the origin without rotation, so half sizes and local positions are
        // enough to test whether the point (0, 2, 0), halfway up the gap, falls inside a box.
        const Vetor3 t = std::dynamic_pointer_cast<const motor::FormaCaixa>(c->forma(0))->tamanho() * 0.5f;
        const Vetor3 d = Vetor3(0, 2, 0) - c->posicao();
        EXPECT_FALSE(std::abs(d.x) < t.x && std::abs(d.y) < t.y && std::abs(d.z) < t.z) << c->nome();
    }
}

TEST(PaisagemMacico, DoisVaosCortamAsFaixasEVaoDaAlturaTodaNaoTemCaixaAcima) {
    Vale v;
    // The 40 m run from -20 to 20 and the gaps leave three strips: -20 to -12, -8 to 6 and 10 to
    // 20, centred at -16, -1 and 15. The second gap reaches the full 20 m, so a box above it would
    // have zero height and only the first gap gets one.
    auto* no = v.p.macico(v.raiz, "M", Vetor2(0, 0), 40, 10, 20, 0, 3,
                          {{-12.0f, -8.0f, 0.0f, 5.0f}, {6.0f, 10.0f, 0.0f, 20.0f}});
    std::vector<float> meios;
    int acima = 0;
    for (auto* c : filhos_de<motor::CorpoEstatico>(*no)) {
        if (c->nome().rfind("ColisaoDoMacicoAcima", 0) == 0)
            ++acima;
        else
            meios.push_back(c->posicao().x);
    }
    EXPECT_EQ(acima, 1);
    ASSERT_EQ(meios.size(), 3u);
    EXPECT_NEAR(meios[0], -16.0f, 1e-4f);
    EXPECT_NEAR(meios[1], -1.0f, 1e-4f);
    EXPECT_NEAR(meios[2], 15.0f, 1e-4f);
}

// --- pinheiros ---

// GLB mínimo: um triângulo verde na raiz.
void escrever_pinheiro_glb(const fs::path& caminho) {
    const float tri[9] = {-0.5f, 0, 0, 0.5f, 0, 0, 0, 1.5f, 0};
    std::vector<uint8_t> bin(sizeof tri);
    std::memcpy(bin.data(), tri, sizeof tri);
    // The metallic factor of 0.5 matters: the test that expects 0 can pass only if arvores changes
    // the loaded material. The buffer holds nothing but the 36 bytes of the three positions.
    nlohmann::json j = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Pinheiro"}, {"mesh", 0}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"material", 0}}}}}}},
        {"materials",
         {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.6, 0.2, 1.0}}, {"metallicFactor", 0.5}}}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", bin.size()}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {-0.5, 0, 0}},
           {"max", {0.5, 1.5, 0}}}}},
    };
    // The buffer can be moved only here, because the JSON above still needed its size.
    teste::gravar_glb(caminho, j, std::move(bin));
}

// Models are looked up relative to the working directory, so the fixture writes them to a
// temporary folder and moves the process there. The Vale is built before SetUp runs, but the files
// are needed only when arvores is called.
class PaisagemPinheiros : public ::testing::Test {
  protected:
    void SetUp() override {
        antes = fs::current_path();
        // The working directory belongs to the whole process, and the process number in the name
        // keeps test runs going at the same time from deleting each other's models.
        pasta = fs::temp_directory_path() / ("paisagem_pinheiros_" + std::to_string(::getpid()));
        for (const auto& m : Paisagem::PINHEIROS) escrever_pinheiro_glb(pasta / "assets/modelos" / m.caminho);
        fs::current_path(pasta);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is never left in a directory that
        // no longer exists. The error_code form of remove_all does not throw, so a failed cleanup
        // cannot fail the test.
        fs::current_path(antes);
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }
    // Instâncias de cada modelo, em ordem.
    static std::vector<motor::Transformacao> instancias(const motor::No& arvores, const std::string& nome) {
        // Joins the instances of every multimesh with this name, in child order and then in
        // instance order, so the result can be compared index by index with the order of planting.
        std::vector<motor::Transformacao> v;
        for (auto* m : filhos_de<motor::InstanciaMultiMalha>(arvores))
            if (m->nome() == nome)
                for (size_t i = 0; i < m->multimalha->contagem(); ++i)
                    v.push_back(m->multimalha->transformacao(i));
        return v;
    }
    fs::path antes, pasta;
    Vale v;
};

TEST_F(PaisagemPinheiros, EncostasBaixasForaDoEvitarEExtrasNoChao) {
    // The canyon has to be added before arvores runs, because each height is read at the moment a
    // position is tried.
    v.p.desfiladeiros.push_back({0.5f, 0.3f, 0.6f});
    int evitados = 0;
    auto evitar = [&](const Vetor2& q) {
        // Recusa a metade leste do anel.
        const bool sim = q.x > 40;
        evitados += sim;
        return sim;
    };
    const std::vector<Vetor2> extras{{10, 10}, {-20, 5}};
    const int n = v.p.arvores(v.raiz, v.k.rng, 60, extras, evitar);
    // The 60 asked for plus the 2 extras. Rejected attempts do not lower the total here, since
    // there are up to 30 × 60 = 1800 tries to find 60 places.
    EXPECT_EQ(n, 62);
    EXPECT_GT(evitados, 0);
    auto* g = v.raiz.obter_no("Arvores");
    ASSERT_NE(g, nullptr);
    auto todos = instancias(*g, "Arvores_tree_pineTallA_detailed");
    const auto outros = instancias(*g, "Arvores_tree_pineDefaultA");
    EXPECT_FALSE(todos.empty());
    EXPECT_FALSE(outros.empty());
    todos.insert(todos.end(), outros.begin(), outros.end());
    ASSERT_EQ(todos.size(), 62u);
    int no_chao = 0;
    for (const auto& t : todos) {
        const Vetor3 s = t.escala();
        EXPECT_NEAR(s.x, 0.74f * s.y, 1e-3f);
        EXPECT_NEAR(s.z, 0.74f * s.y, 1e-3f);
        // The scale is the drawn height, 11 to 21 m, divided by the nominal height of the model.
        // The lowest value uses the taller model, 11 / 1.546 = 7.1, and the highest the shorter
        // one, 21 / 1.53 = 13.7.
        EXPECT_GE(s.y, 11.0f / 1.546f - 1e-3f);
        EXPECT_LE(s.y, 21.0f / 1.53f + 1e-3f);
        const Vetor2 q = chao_de(t.origem);
        // Extras stand at exactly y = 0 at the given places and skip the slope rules, so they are
        // counted and set aside before the checks on distance and height.
        if (t.origem.y == 0.0f &&
            (glm::length(q - Vetor2(10, 10)) < 1e-4f || glm::length(q - Vetor2(-20, 5)) < 1e-4f)) {
            ++no_chao;
            continue;
        }
        // Entre 6 e 70 m além da borda, enterrado 0,6 m, no máximo a 55 m de altura, fora do evitado.
        const float alem = glm::length(q - v.p.centro) - v.p.raio(v.p.angulo_de(q));
        EXPECT_GE(alem, 6.0f - 1e-3f);
        EXPECT_LE(alem, 70.0f + 1e-3f);
        EXPECT_NEAR(t.origem.y, v.p.altura_montanha(q) - 0.6f, 1e-3f);
        EXPECT_LE(v.p.altura_montanha(q), 55.0f);
        EXPECT_LE(q.x, 40.0f);
    }
    EXPECT_EQ(no_chao, 2);
    for (auto* m : filhos_de<motor::InstanciaMultiMalha>(*g)) {
        EXPECT_FALSE(m->sombra);
        ASSERT_TRUE(m->multimalha->malha);
        auto* mat = dynamic_cast<motor::MaterialPadrao*>(m->multimalha->malha->material(0).get());
        ASSERT_NE(mat, nullptr);
        EXPECT_FLOAT_EQ(mat->metalico, 0.0f);
        EXPECT_TRUE(mesma_cor(mat->albedo, Construtor::FOLHA));
    }
}

TEST_F(PaisagemPinheiros, SorteiosNaOrdemTentativasDepoisModeloAlturaGiro) {
    // Copies the generator before the call. Both then start from the same state, and the copy can
    // replay each draw.
    motor::Aleatorio copia = v.k.rng;
    auto evitar = [](const Vetor2& q) { return q.y > 0; };
    const int n = v.p.arvores(v.raiz, v.k.rng, 25, {Vetor2(1, 2)}, evitar);

    // A mesma sequência refeita à mão: primeiro as tentativas (ângulo, distância), depois por árvore.
    std::vector<Vetor3> pos;
    // The limit is 30 tries per tree asked for. A rejected try has already spent its two draws, so
    // refusals shift every later tree.
    for (int t = 0; t < 30 * 25 && pos.size() < 25; ++t) {
        const float a = 2 * PI * float(double(copia.proximo()) / 4294967296.0);
        const float e = float(copia.real(6.0, 70.0));
        const Vetor2 q = v.p.ponto_no_raio(a, e);
        const float h = v.p.altura_montanha(q);
        if (h > 55 || evitar(q)) continue;
        pos.emplace_back(q.x, h - 0.6f, q.y);
    }
    pos.emplace_back(1, 0, 2);
    ASSERT_EQ(n, int(pos.size()));
    std::vector<motor::Transformacao> esperadas[2];
    for (const Vetor3& p : pos) {
        // Models, heights and turns are drawn only after all positions are settled, three draws
        // per tree, and the extras at the end of the list take part like the rest.
        const size_t m = copia.proximo() % 2;
        const float altura = float(copia.real(11.0, 21.0));
        const float giro = 2 * PI * float(double(copia.proximo()) / 4294967296.0);
        const float sv = altura / Paisagem::PINHEIROS[m].altura;
        esperadas[m].push_back(motor::Transformacao::de_posicao(p, Vetor3(0, glm::degrees(giro), 0),
                                                                Vetor3(0.74f * sv, sv, 0.74f * sv)));
    }
    // Equal final states show that arvores made as many draws as the replay, no more and no fewer.
    // That they came in the same order is shown by the transforms compared below.
    EXPECT_EQ(v.k.rng.estado(), copia.estado());
    auto* g = v.raiz.obter_no("Arvores");
    const auto a = instancias(*g, "Arvores_tree_pineTallA_detailed");
    const auto b = instancias(*g, "Arvores_tree_pineDefaultA");
    ASSERT_EQ(a.size(), esperadas[0].size());
    ASSERT_EQ(b.size(), esperadas[1].size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].quase_igual(esperadas[0][i], 1e-3f)) << i;
    for (size_t i = 0; i < b.size(); ++i) EXPECT_TRUE(b[i].quase_igual(esperadas[1][i], 1e-3f)) << i;
}

TEST_F(PaisagemPinheiros, TudoEvitadoOuNenhumPedidoPoeSoOsExtras) {
    struct Caso {
        int quantas;
        bool evitar_tudo;
        uint64_t sorteios;  // tentativas × 2 + extras × 3
    };
    // With everything refused, 10 trees use up all 300 tries of two draws each, and the two extras
    // add three each: 606. With none asked for, only the 6 of the extras remain.
    for (const Caso& c : {Caso{10, true, 30 * 10 * 2 + 2 * 3}, Caso{0, false, 2 * 3}}) {
        Vale w;
        motor::Aleatorio conta = w.k.rng;
        const int n = w.p.arvores(w.raiz, w.k.rng, c.quantas, {Vetor2(0, 0), Vetor2(5, 5)},
                                  [&](const Vetor2&) { return c.evitar_tudo; });
        EXPECT_EQ(n, 2);
        // Advancing the copy with proximo alone is enough to reach the same state, so a draw
        // through real costs one step as well.
        for (uint64_t i = 0; i < c.sorteios; ++i) conta.proximo();
        EXPECT_EQ(w.k.rng.estado(), conta.estado()) << c.quantas;
        size_t total = 0;
        for (auto* m : filhos_de<motor::InstanciaMultiMalha>(*w.raiz.obter_no("Arvores")))
            total += m->multimalha->contagem();
        EXPECT_EQ(total, 2u);
    }
    // Nada a pôr: grupo vazio, sem tentar carregar modelos.
    Vale w;
    motor::CapturaRegistro reg;
    // A null filter refuses nothing. The Arvores group is created even when empty, so code that
    // looks it up by name still finds it.
    EXPECT_EQ(w.p.arvores(w.raiz, w.k.rng, 0, {}, nullptr), 0);
    EXPECT_EQ(w.raiz.obter_no("Arvores")->contar_filhos(), 0u);
    EXPECT_TRUE(reg.avisos().empty());
}

TEST(PaisagemPinheirosAusentes, ModelosQueFaltamFicamDeForaMasContam) {
    // Pasta de trabalho vazia: nenhum modelo de pinheiro existe.
    const fs::path antes = fs::current_path();
    const fs::path vazia = fs::temp_directory_path() / ("paisagem_vazia_" + std::to_string(::getpid()));
    fs::create_directories(vazia);
    fs::current_path(vazia);
    Vale v;
    motor::CapturaRegistro reg;
    // The return value counts chosen positions, 20 plus the extra, and not instances in the scene.
    // It stays 21 although no multimesh was created.
    const int n = v.p.arvores(v.raiz, v.k.rng, 20, {Vetor2(0, 0)}, nullptr);
    EXPECT_EQ(n, 21);
    EXPECT_EQ(v.raiz.obter_no("Arvores")->contar_filhos(), 0u);
    ASSERT_FALSE(reg.avisos().empty());
    EXPECT_TRUE(reg.contem("Modelo ausente"));
    fs::current_path(antes);
    fs::remove_all(vazia);
}

// --- mesma semente, mesma paisagem ---

std::vector<Vetor3> vertices_abaixo(const motor::No& no) {
    // Applies only the transform of the mesh node itself, so points come out in the space of its
    // parent and not of the world. That is enough to compare trees built the same way, but moving
    // a parent group would go unnoticed.
    std::vector<Vetor3> v;
    if (const auto* m = dynamic_cast<const motor::InstanciaMalha*>(&no); m && m->malha())
        for (size_t s = 0; s < m->malha()->contar_superficies(); ++s)
            for (const Vetor3& q : m->malha()->arrays(s).posicoes) v.push_back(m->transformacao().aplicar(q));
    for (const motor::No* f : no.filhos()) {
        auto w = vertices_abaixo(*f);
        v.insert(v.end(), w.begin(), w.end());
    }
    return v;
}

TEST(PaisagemSemente, MesmaSementeMesmaPaisagem) {
    // The three valleys go through the same calls in the same order and differ only in the depth
    // of the canyon, so any difference in the result comes from it.
    auto montar = [](Vale& v, float fundo) {
        v.p.desfiladeiros.push_back({-1.2f, 0.2f, fundo});
        v.p.chao(v.raiz);
        v.p.montanhas(v.raiz);
        v.p.silhuetas(v.raiz);
        v.p.cerca(v.raiz);
        v.p.macico(v.raiz, "M", Vetor2(10, 60), 30, 14, 26, 180, 77, {{-2, 2, 0, 4}});
        v.p.arvores(v.raiz, v.k.rng, 40, {}, nullptr);
    };
    motor::CapturaRegistro sem_modelos;
    Vale a, b, c;
    montar(a, 0.7f);
    montar(b, 0.7f);
    montar(c, 0.3f);
    const auto va = vertices_abaixo(a.raiz), vb = vertices_abaixo(b.raiz), vc = vertices_abaixo(c.raiz);
    ASSERT_EQ(va.size(), vb.size());
    // Compares every coordinate exactly, with no tolerance: the same seed has to give identical
    // values, not just similar ones.
    EXPECT_TRUE(va == vb);
    // Only a and b are compared by generator state. In c the canyon changes the heights, which can
    // change how many tries are refused and so how many draws are spent.
    EXPECT_EQ(a.k.rng.estado(), b.k.rng.estado());
    // Outro desfiladeiro muda o relevo.
    ASSERT_EQ(va.size(), vc.size());
    // The sizes were equal, so the canyon changes where vertices lie and not how many there are.
    EXPECT_FALSE(va == vc);
}

}  // namespace
}  // namespace ididu
