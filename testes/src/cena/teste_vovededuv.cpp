// A cidade de pedra: curva do canal, pontes nos cruzamentos, margens abertas junto às pontes, arcos das
// pontes de pedra, torres do portão e do muro, escada do mirante, relevos do salão do conselho, balcão
// com ou sem estrado, âncoras, placas e sorteios de cada estilo, cercas, luzes e peças fora da fusão, e a
// cidade montada (lugares, atendentes no mundo, mapa, rotas, mesma cidade duas vezes, preenchimento longe
// de lotes, ruas e canal).
#include "src/cena/vovededuv.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "motor/fisica/area.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/multimalha.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/paisagem.hpp"
#include "src/cena/vovededuv_canal.hpp"
#include "src/cena/vovededuv_fachadas.hpp"

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;

// Walks the tree depth first from raiz, which is itself tested, so parents come before children
// and siblings keep the order of filhos(). The result holds plain pointers into the tree and is
// valid only while those nodes live. Callers often pass a lambda that returns a dynamic_cast; a
// null pointer then counts as false.
std::vector<motor::No*> todos(motor::No& raiz, const std::function<bool(motor::No&)>& f) {
    std::vector<motor::No*> v;
    // The walker calls itself, so it needs a named std::function captured by reference; a plain
    // auto lambda could not refer to itself here.
    std::function<void(motor::No&)> andar = [&](motor::No& n) {
        if (f(n)) v.push_back(&n);
        for (motor::No* c : n.filhos()) andar(*c);
    };
    andar(raiz);
    return v;
}

TEST(Suavizar, PassaPelosPontosNoPassoDado) {
    struct Caso {
        std::vector<Vetor2> entrada;
        std::vector<Vetor2> saida;
    };
    // The ten-metre case at step 3 gives three pieces. The expected x values fit the cubic 5t +
    // 15t² − 10t³, a Catmull-Rom piece with its end points repeated: t = 1/3 gives 80/27 ≈ 2.963
    // and t = 2/3 gives 190/27 ≈ 7.037. A segment shorter than the step keeps just its two ends,
    // and empty or single-point input comes back as it is.
    const std::vector<Caso> casos{
        {{}, {}},
        {{{4, 5}}, {{4, 5}}},
        // Sobre o segmento, nos parâmetros 1/3 e 2/3 (a curva não anda em velocidade constante).
        {{{0, 0}, {10, 0}}, {{0, 0}, {80.0f / 27, 0}, {190.0f / 27, 0}, {10, 0}}},
        {{{0, 0}, {2, 0}}, {{0, 0}, {2, 0}}},
    };
    for (const Caso& c : casos) {
        const auto s = suavizar(c.entrada, 3.0f);
        // The size check has to abort the test, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(s.size(), c.saida.size());
        for (size_t i = 0; i < s.size(); ++i) {
            EXPECT_NEAR(s[i].x, c.saida[i].x, 1e-4f);
            EXPECT_NEAR(s[i].y, c.saida[i].y, 1e-4f);
        }
    }
    // Em curva, todo ponto de controle está na saída.
    const std::vector<Vetor2> ctl{{0, 0}, {10, 5}, {20, -3}, {31, 8}};
    const auto s = suavizar(ctl, 3.0f);
    for (const Vetor2& p : ctl) {
        bool achou = false;
        // Control points are looked up by distance, not equality, because the curve is evaluated
        // in floating point.
        for (const Vetor2& q : s) achou = achou || glm::length(p - q) < 1e-4f;
        EXPECT_TRUE(achou) << p.x << ", " << p.y;
    }
}

// Bridges are planned from the canal curve alone, without building any nodes, so this runs with no
// kit or tree.
TEST(Pontes, NaAvenidaDePedraENuncaJuntas) {
    const auto pontes = CidadeVovededuv::planejar_pontes(CidadeVovededuv::curva_canal());
    ASSERT_FALSE(pontes.empty());
    bool avenida = false;
    for (size_t i = 0; i < pontes.size(); ++i) {
        const auto& p = pontes[i];
        // These are ground-plane points: y of the Vetor2 is the world z. The avenue crossing is
        // the bridge within half a metre of x = 0 and with z between 125 and 135.
        if (std::abs(p.pos.x) < 0.5f && p.pos.y > 125 && p.pos.y < 135) {
            avenida = true;
            EXPECT_TRUE(p.de_pedra);
            EXPECT_FLOAT_EQ(p.largura, 8.0f);
            EXPECT_GE(p.vao, 8.4f - 1e-3f);
        } else {
            EXPECT_FALSE(p.de_pedra) << p.pos.x << ", " << p.pos.y;
        }
        // Comparing with earlier indices only visits each pair once and never measures a bridge
        // against itself.
        for (size_t j = 0; j < i; ++j) EXPECT_GE(glm::length(pontes[j].pos - p.pos), 5.0f);
    }
    EXPECT_TRUE(avenida);
    // O anel de fora cruza o canal dos dois lados da avenida.
    int anel = 0;
    // The comparison adds 0 or 1. The avenue bridge, at |x| < 0.5, cannot be counted among those
    // beyond 20 m.
    for (const auto& p : pontes) anel += std::abs(p.pos.x) > 20.0f;
    EXPECT_GE(anel, 2);
}

// GoogleTest builds a new fixture for each test, so every one starts with a kit made with the same
// argument, its own generator state and an empty root. Materials are registered before the body
// runs because the tests build pieces and look materials up by name. raiz is declared after kit
// and so is destroyed first.
class Kit : public ::testing::Test {
  protected:
    Kit() : kit(7039), raiz("Raiz") {
        kit.materiais_padrao();
        kit.materiais_cidade();
    }
    Construtor kit;
    motor::No3D raiz;
};

TEST_F(Kit, MargensAbertasPertoDasPontes) {
    Paisagem vale(kit, Vetor2(0, 15), 178, 222);
    // A straight channel along x with its only bridge site at the origin makes the expected
    // numbers simple: with a width of 6 the banks stand at z = ±3, and the gap opens symmetrically
    // around x = 0.
    const std::vector<Vetor2> linha{{-60, 0}, {60, 0}};
    const std::vector<Vetor2> sitios{{0, 0}};
    auto* g = canal(kit, vale, raiz, linha, 6.0f, sitios);
    auto* margens = g->obter_no("Margens");
    ASSERT_NE(margens, nullptr);
    const auto colisores =
        todos(*margens, [](motor::No& n) { return dynamic_cast<motor::CorpoEstatico*>(&n); });
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(colisores.empty());
    for (motor::No* n : colisores) {
        const Vetor3 c = static_cast<motor::No3D*>(n)->posicao();
        EXPECT_NEAR(c.y, 1.2f, 1e-4f);
        EXPECT_NEAR(std::abs(c.z), 3.0f, 1e-3f);
        // Peça de 6 m (dois passos de 3 m): o centro fica a 3 m de cada ponta; nenhuma chega a 9 m da ponte.
        EXPECT_GE(std::abs(c.x) - 3.0f, 9.0f - 1e-3f) << c.x;
    }
    // A água fica fora da fusão e o canal guarda a curva.
    auto* agua = g->obter_no("Agua");
    ASSERT_NE(agua, nullptr);
    EXPECT_TRUE(agua->tem_meta(Construtor::NAO_FUNDIR));
    ASSERT_NE(g->meta("curva"), nullptr);
    // The stored curve must have as many points as suavizar gives with its default step, so canal
    // and this call have to keep using the same step.
    EXPECT_EQ(g->meta("curva")->size(), suavizar(linha).size());
}

TEST_F(Kit, PonteDePedraTemArcosEDeMadeiraNao) {
    auto* pedra = ponte(kit, raiz, {0, 0}, 0, 9, 7.4f, true);
    auto* madeira = ponte(kit, raiz, {20, 0}, 30, 7, 7.4f, false);
    auto arcos = [](motor::No& n) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // and accepts names such as "Arco" followed by a suffix.
        return todos(n, [](motor::No& x) { return x.nome().rfind("Arco", 0) == 0; });
    };
    const auto a = arcos(*pedra);
    ASSERT_EQ(a.size(), 2u);
    auto* arco = dynamic_cast<motor::InstanciaMalha*>(a[0]);
    ASSERT_NE(arco, nullptr);
    // Raio externo 0.5 · vão: o arco sobe 3.7 m acima do chão ao lado do tabuleiro.
    const motor::Aabb cx = arco->malha()->aabb();
    // The box is in the mesh's own space, before the node's transform, which is why the rise is
    // read along x. The span passed above is 7.4, and 0.5 × 7.4 = 3.7.
    EXPECT_NEAR(cx.fim().x, 3.7f, 0.05f);
    EXPECT_TRUE(arcos(*madeira).empty());
    EXPECT_NEAR(madeira->rotacao_graus().y, 30.0f, 1e-3f);
}

TEST_F(Kit, PortaoComTorresNoFimDeCadaTrecho) {
    Fachadas fa(kit);
    // The wall runs from x = −71 to x = 102 on the line z = 197, with the opening in the middle.
    auto* g = fa.portao(raiz, {0, 197}, -71.0f, 102.0f);
    std::vector<float> xs;
    for (motor::No* n : todos(*g, [](motor::No& x) { return dynamic_cast<motor::CorpoEstatico*>(&x); })) {
        auto* c = static_cast<motor::No3D*>(n);
        // Tower bodies are told apart from the gate's other bodies by their centre height of 1.8,
        // so changing a tower's height means changing this filter too.
        if (std::abs(c->posicao().y - 1.8f) < 1e-3f) xs.push_back(c->posicao().x);
    }
    std::sort(xs.begin(), xs.end());
    // The figures fit wall stretches that start 8.5 m from the centre. On the left 71 − 8.5 = 62.5
    // splits into two pieces of 31.25, giving −39.75 and −71; on the right 102 − 8.5 = 93.5 splits
    // into three of about 31.167, giving 39.666, 70.833 and 102.
    const std::vector<float> esperado{-71.0f, -39.75f, 39.666f, 70.833f, 102.0f};
    ASSERT_EQ(xs.size(), esperado.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], esperado[i], 0.01f);
    // Trecho curto: uma torre só, no fim.
    auto* curto = fa.portao(raiz, {0, 0}, -30.0f, 30.0f);
    int torres = 0;
    for (motor::No* n : todos(*curto, [](motor::No& x) { return dynamic_cast<motor::CorpoEstatico*>(&x); }))
        torres += std::abs(static_cast<motor::No3D*>(n)->posicao().y - 1.8f) < 1e-3f;
    // One tower per side: each stretch is only 30 − 8.5 = 21.5 m and stays in one piece.
    EXPECT_EQ(torres, 2);
}

TEST_F(Kit, MiranteComEscadaSoQuandoHaPercurso) {
    Fachadas fa(kit);
    // With a depth of 22 the front edge lies at z = −158 + 11 = −147, and the approach point at
    // −121 leaves 26 m for the stairs.
    auto m = fa.mirante(raiz, {0, -158}, 34, 22, 8, {0, -121});
    EXPECT_EQ(m.topo, Vetor3(0, 8, -158));
    EXPECT_FALSE(todos(*m.no, [](motor::No& x) { return x.nome() == "RampaDaEscada"; }).empty());
    // Here the front edge is at z = 11 and the approach point at 10.8, already inside the
    // footprint, so there is no run left and no ramp may appear.
    auto sem = fa.mirante(raiz, {0, 0}, 34, 22, 8, {0, 10.8f});
    EXPECT_TRUE(todos(*sem.no, [](motor::No& x) { return x.nome() == "RampaDaEscada"; }).empty());
}

TEST_F(Kit, RelevosDoConselhoSeguemAsColunas) {
    Fachadas fa(kit);
    auto* lote = raiz.criar_filho<motor::No3D>("Lote_conselho");
    // The lot is both moved and turned so that mixing up local and global coordinates would show
    // in the checks below.
    lote->definir_posicao_rotacao({-40, 0, -150}, {0, 90, 0});
    std::vector<motor::No3D*> colunas;
    Valor reg = Valor::object();
    reg["atendente"] = Valor::object({{"papel", "Conselheiro"}, {"raca", "Dwarf"}});
    const auto a = fa.salao_conselho(*lote, reg, colunas);
    ASSERT_EQ(colunas.size(), 4u);
    // The reliefs are one flat list, 48 in a row for each column in the order of colunas. This is
    // what lets i / 48 find the column: relief 100 belongs to column 2.
    ASSERT_EQ(fa.relevos.size(), 4u * 48u);
    for (size_t i = 0; i < fa.relevos.size(); ++i) {
        // Relief transforms are already in global space, so the column's global position is
        // needed. Only the ground-plane distance is measured; height is free.
        const Vetor3 col = colunas[i / 48]->posicao_global();
        const Vetor3 r = fa.relevos[i].origem;
        EXPECT_LT(glm::length(Vetor2(r.x - col.x, r.z - col.z)), 1.2f) << i;
    }
    // The returned anchors stay in the lot's own space: the lot stands at (−40, 0, −150) and the
    // point is still (0, 0, 10). The caller has to apply the lot's transform.
    EXPECT_LT(glm::length(a.ponto - Vetor3(0, 0, 10.0f)), 1e-4f);
    EXPECT_LT(glm::length(a.atendente.pos - Vetor3(0, 0.55f, 5.4f)), 1e-4f);
}

TEST_F(Kit, BalcaoComEstradoSoParaAnao) {
    struct Caso {
        const char* raca;
        float largura;
        float piso;
    };
    for (const Caso& c : {Caso{"Dwarf", 2.8f, 0.55f}, Caso{"Human", 4.0f, 0.0f}, Caso{"", 4.0f, 0.55f}}) {
        SCOPED_TRACE(c.raca);
        // A new Fachadas for each case keeps lists such as relevos and animados from carrying
        // over.
        Fachadas fa(kit);
        auto* lote = raiz.criar_filho<motor::No3D>("Lote");
        Valor reg = Valor::object();
        Valor at = Valor::object({{"papel", "Guarda"}});
        // An empty race string leaves the key out of the record, so the attendant is one without a
        // race, not one with a blank race.
        if (*c.raca) at["raca"] = c.raca;
        reg["atendente"] = at;
        const auto a = fa.servico(*lote, reg, 2.0f, c.largura);
        EXPECT_NEAR(a.atendente.pos.y, c.piso, 1e-4f);
        // Depths are counted from the face at z = 2: the counter is 3.2 m ahead, the attendant
        // stands 1.2 m behind it at z = 4.0, and the visitor's point is 3.4 m in front of it at z
        // = 8.6.
        EXPECT_NEAR(a.atendente.pos.z, 2.0f + 3.2f - 1.2f, 1e-4f);
        EXPECT_NEAR(a.ponto.z, 2.0f + 3.2f + 3.4f, 1e-4f);
    }
}

TEST_F(Kit, CasaJanelasForaDaPorta) {
    struct Caso {
        float largura;
        int janelas, andares;
        std::vector<float> xs;
    };
    // A single window goes to the +x side of the door. Four windows form a mirrored pair on each
    // side, 1.3 m apart (3.95 and 5.25), leaving the middle free for the door.
    for (const Caso& c : {Caso{10, 1, 1, {2.2f}}, Caso{14, 4, 1, {-5.25f, -3.95f, 3.95f, 5.25f}}}) {
        Fachadas fa(kit);
        auto* lote = raiz.criar_filho<motor::No3D>("Lote");
        Fachadas::OpcoesCasa o;
        o.largura = c.largura, o.janelas = c.janelas, o.andares = c.andares;
        const auto a = fa.casa(*lote, Valor::object({{"nome", "Casa"}}), o);
        EXPECT_EQ(a.face, std::optional<float>(4.0f));
        std::vector<float> xs;
        // Windows are found by comparing material pointers, which relies on the kit handing out
        // the same object each time this name is asked for.
        const auto vidro = kit.m("janela");
        for (motor::No* n : todos(*lote, [&](motor::No& x) {
                 auto* m = dynamic_cast<motor::InstanciaMalha*>(&x);
                 return m && m->material_ativo(0) == vidro;
             }))
            xs.push_back(static_cast<motor::No3D*>(n)->posicao().x);
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f);
    }
}

// Sorteios que o estilo tirou do gerador do kit: quantos passos levam a cópia de antes ao estado de depois.
int sorteios_entre(motor::Aleatorio antes, motor::Aleatorio depois) {
    // Tries n = 0, 1, 2… and moves the old state one draw forward after each miss. If the style
    // drew six numbers, the states match at n = 6.
    for (int n = 0; n < 1000; ++n) {
        // Probing works on copies, because comparing draws numbers and would otherwise shift both
        // states.
        motor::Aleatorio a = antes, b = depois;
        bool igual = true;
        // Four equal draws in a row are required so that one chance match is not taken for the
        // same state.
        for (int i = 0; i < 4; ++i) igual = igual && a.proximo() == b.proximo();
        if (igual) return n;
        antes.proximo();
    }
    // More than 999 draws, or a generator that was replaced, gives −1, which no expected count
    // equals.
    return -1;
}

TEST_F(Kit, AncorasPlacasESorteiosDeCadaEstilo) {
    struct Caso {
        const char* estilo;
        float ponto_z;
        Vetor3 atendente;  // com atendente anão
        float yaw;
        float piso_humano;  // altura do atendente humano
        const char* placa;
        int sorteios;
    };
    // Positions are in the lot's space. Most rows follow the counter rule, with the attendant 3.4
    // + 1.2 = 4.6 behind the visitor's point, as in 9.6 − 5.0 for posto_guia. Changing a style's
    // depth therefore moves both values. The generator is shared, so an extra draw in one style
    // changes whatever is drawn after it; hence the exact count in the last column.
    const std::vector<Caso> casos{
        {"posto_guia", 9.6f, {0, 0.55f, 5.0f}, 0, 0, "Guia de Destinos", 0},
        {"cabana_cacadores", 10.1f, {0, 0.55f, 5.5f}, 0, 0, "Cabana dos caçadores de Vosk", 0},
        {"loja_armas", 10.6f, {0, 0.55f, 6.0f}, 0, 0, "Armas de Brakmar", 0},
        {"estalagem", 11.6f, {0, 0.55f, 7.0f}, 0, 0, "Estalagem da Bigorna", 0},
        {"salao_clas", 11.6f, {0, 0.55f, 7.0f}, 0, 0, "Salões dos clãs", 0},
        {"cabana_de_cura", 10.1f, {0, 0.55f, 5.5f}, 0, 0.55f, "Cabana de Cura", 0},
        {"banco_do_reino", 13.3f, {0, 0.55f, 9.0f}, 0, 0.55f, "Banco dd Ididu", 0},
        {"praca_da_cerveja", 4.9f, {0, 0.55f, 0.6f}, 0, 0.55f, "Praça da Cerveja de Tobrecht", 0},
        {"tunel_floresta", 3.6f, {-6.8f, 0, 2.6f}, 60, 0, "Galeria de caça", 143},
        {"arena_treino", 5.4f, {0, 0.55f, 0.8f}, 0, 0, "Treinamento de guerreiros de Halvaren", 0},
        {"posto_pvp", 5.9f, {0, 0.55f, 1.3f}, 0, 0, "Desafiar jogadores", 6},
        {"quadro", 5.2f, {0, 0.55f, 0.6f}, 0, 0, "Quadro de pedidos e missão", 10},
        {"carroca_sirelda", 5.3f, {0, 0.55f, 0.7f}, 0, 0, "Armaduras de Sirelda", 0},
        {"pavilhao", 9.6f, {0, 0.55f, 5.0f}, 0, 0, "Pavilhão chamativo", 0},
        {"jardins", 5.4f, {0, 0.55f, 0.8f}, 0, 0, "Jardins", 0},
        {"marco_saida", 2.6f, {-3.8f, 0, 0.6f}, 20, 0, "Saída dd ididu · Sair para os campos", 0},
        {"tenda_vidente", 7.8f, {0, 0, 3.3f}, 0, 0, "Tenda da cigana", 0},
        {"salao_conselho", 10.0f, {0, 0.55f, 5.4f}, 0, 0, "Salão do Conselho de Vovededuv", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estilo);
        for (const char* raca : {"Dwarf", "Human"}) {
            SCOPED_TRACE(raca);
            Fachadas fa(kit);
            // The kit keeps adding to medidas, so plaques of the previous lot would be counted
            // again if this came after construir or were left out.
            kit.medidas.clear();
            auto* lote = raiz.criar_filho<motor::No3D>("Lote");
            Valor reg = Valor::object();
            reg["atendente"] = Valor::object({{"nome", "Dagna"}, {"papel", "Curandeira"}, {"raca", raca}});
            // This must be a copy, not a reference, to keep the state from before the style is
            // built.
            const motor::Aleatorio antes = kit.rng;
            const auto a = fa.construir(c.estilo, *lote, reg);
            ASSERT_TRUE(a.has_value());
            EXPECT_EQ(sorteios_entre(antes, kit.rng), c.sorteios);
            EXPECT_LT(glm::length(a->ponto - Vetor3(0, 0, c.ponto_z)), 1e-4f);
            Vetor3 esperado = c.atendente;
            // Rows with height 0 have no platform for anyone. In the others the platform goes away
            // for a human unless piso_humano keeps it at 0.55.
            if (std::string_view(raca) == "Human" && esperado.y > 0) esperado.y = c.piso_humano;
            EXPECT_LT(glm::length(a->atendente.pos - esperado), 1e-4f);
            EXPECT_NEAR(a->atendente.yaw, c.yaw, 1e-4f);
            // Uma placa com o nome do lugar e uma plaquinha com nome e papel do atendente.
            int placas = 0, plaquinhas = 0;
            for (const Valor& m : kit.medidas) {
                // A plaque with the wrong text adds 100, so it can never make up for a missing
                // one: one right and one wrong give 101, not 1.
                if (m["tipo"] == "placa") placas += m["texto"] == c.placa ? 1 : 100;
                if (m["tipo"] == "placa_atendente") ++plaquinhas;
            }
            EXPECT_EQ(placas, 1);
            EXPECT_EQ(plaquinhas, 1);
            EXPECT_EQ(todos(*lote, [](motor::No& n) { return n.nome() == "Atendente"; }).size(), 1u);
            // Taking the lot off the root keeps 36 built lots, 18 styles times two races, from
            // piling up under raiz.
            auto fora = raiz.remover_filho(lote);
        }
    }
    Fachadas fa(kit);
    auto* lote = raiz.criar_filho<motor::No3D>("Lote");
    // An unknown style is reported through an empty optional, so callers must test the result
    // before using it.
    EXPECT_FALSE(fa.construir("castelo", *lote, Valor::object()).has_value());
}

TEST_F(Kit, CercasLuzesEPecasForaDaFusao) {
    // One Fachadas builds all the places in this test, so its lists accumulate from one section to
    // the next.
    Fachadas fa(kit);
    Valor reg = Valor::object({{"atendente", Valor::object({{"papel", "Guarda"}})}});
    auto* treino = raiz.criar_filho<motor::No3D>("Treino");
    fa.arena_treino(*treino, reg);
    auto* arena = treino->obter_no("ArenaDeAreia");
    ASSERT_NE(arena, nullptr);
    // Ringue de treino aberto na frente: 27 postes e 26 vãos com trilhos, cada vão com um colisor.
    EXPECT_EQ(todos(*arena, [](motor::No& n) { return n.nome().rfind("PosteDaCerca", 0) == 0; }).size(), 27u);
    const auto colisores =
        todos(*arena, [](motor::No& n) { return dynamic_cast<motor::CorpoEstatico*>(&n); });
    int cerca = 0;
    for (motor::No* n : colisores) {
        const Vetor3 p = static_cast<motor::No3D*>(n)->posicao();
        // Fence bodies are picked by their centre height and by their distance from the arena's
        // centre, measured in the arena's own space.
        if (std::abs(p.y - 0.6f) < 1e-4f && std::abs(glm::length(Vetor2(p.x, p.z)) - 12.918f) < 0.01f) {
            ++cerca;
            // A span closing the front would have its centre at about z = 12.918, just over this
            // limit. The open ring also explains the counts: 27 posts in an open chain leave 26
            // spans.
            EXPECT_LT(p.z, 12.9f);  // nenhum atravessa a abertura da frente (a = 0)
        }
    }
    EXPECT_EQ(cerca, 26);

    // Ringue de duelo fechado: oito cordas.
    auto* pvp = raiz.criar_filho<motor::No3D>("Pvp");
    fa.posto_pvp(*pvp, reg);
    EXPECT_EQ(todos(*pvp, [](motor::No& n) { return n.nome().rfind("Corda", 0) == 0; }).size(), 8u);

    // Galeria: véu fora da fusão, luz verde acesa a qualquer hora, a da noite escondida.
    auto* galeria = raiz.criar_filho<motor::No3D>("Galeria");
    fa.tunel_floresta(*galeria, reg);
    auto* veu = galeria->obter_no("LuzDaMata");
    ASSERT_NE(veu, nullptr);
    EXPECT_TRUE(veu->tem_meta(Construtor::NAO_FUNDIR));
    int sempre = 0, noturnas = 0;
    for (motor::No* n : todos(*galeria, [](motor::No& x) { return dynamic_cast<motor::LuzOmni*>(&x); })) {
        // The group decides which light is which. Night lights are built hidden, while a light
        // outside the group has to be visible from the start.
        if (n->esta_no_grupo("luz_noturna")) {
            ++noturnas;
            EXPECT_FALSE(n->visivel());
        } else {
            ++sempre;
            EXPECT_TRUE(n->visivel());
        }
    }
    EXPECT_EQ(sempre, 1);
    EXPECT_EQ(noturnas, 1);

    // Banco: a moeda grande gira fora da fusão; do soco só o degrau de cima colide.
    auto* banco = raiz.criar_filho<motor::No3D>("Banco");
    fa.banco_do_reino(*banco, reg);
    // As fa was also used for the arena, the duel ring and the gallery, a size of 1 shows that
    // none of those registered an animation.
    ASSERT_EQ(fa.animados.size(), 1u);
    // The list keeps a handle, not a pointer, so the node has to be fetched and checked before
    // use.
    motor::No3D* moeda = fa.animados[0].no.obter();
    ASSERT_NE(moeda, nullptr);
    EXPECT_TRUE(moeda->tem_meta(Construtor::NAO_FUNDIR));
    EXPECT_EQ(fa.animados[0].tipo, "girar");
    int degraus_com_colisor = 0;
    for (motor::No* n : todos(*banco, [](motor::No& x) { return dynamic_cast<motor::CorpoEstatico*>(&x); }))
        if (std::abs(static_cast<motor::No3D*>(n)->posicao().y - 0.3f) < 1e-4f) ++degraus_com_colisor;
    EXPECT_EQ(degraus_com_colisor, 1);

    // Praça da cerveja: cada barril gigante deixa a sua caixa nas medidas do kit, atrás do balcão.
    kit.medidas.clear();
    auto* praca = raiz.criar_filho<motor::No3D>("Praca");
    fa.praca_da_cerveja(*praca, reg);
    int barris = 0;
    for (const Valor& m : kit.medidas)
        if (m["tipo"] == "barril") {
            ++barris;
            const Valor& t = m["caixa"]["tamanho"];
            const Valor& p = m["caixa"]["posicao"];
            EXPECT_GT(t[1].get<float>(), 1.0f);
            // posicao is the box's lower corner, so adding the size in z gives its front face,
            // which must stay behind z = 1.8.
            EXPECT_LT(p[2].get<float>() + t[2].get<float>(), 1.8f);
        }
    EXPECT_EQ(barris, 3);
}

// The city is built once and shared by the whole suite, so tests may read it but must not change
// it, or results would depend on their order. The tree is the object created and deleted here;
// cidade just points at a child of it and must not be used after the teardown.
class Cidade : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        arvore = new motor::Arvore();
        // The physics world is put in place before the city is created; the second city in
        // DuasMontagensUmaCidade follows the same order.
        motor::MundoFisico::garantir(*arvore);
        cidade = arvore->raiz()->criar_filho<CidadeVovededuv>();
    }
    static void TearDownTestSuite() {
        delete arvore;
        arvore = nullptr;
    }
    static motor::Arvore* arvore;
    static CidadeVovededuv* cidade;
};
motor::Arvore* Cidade::arvore = nullptr;
CidadeVovededuv* Cidade::cidade = nullptr;

TEST_F(Cidade, LugaresMapaERotas) {
    EXPECT_EQ(cidade->pontos.size(), 18u);
    const Valor m = cidade->dados_mapa();
    EXPECT_EQ(m["lugares"].size(), 21u);
    // The values are corner x, corner z, width and depth. They match a valley centred at (0, 15)
    // with half sizes 178 and 222: 15 − 222 = −207, 2 × 178 = 356 and 2 × 222 = 444.
    EXPECT_EQ(m["limites"], Valor::array({-178, -207, 356, 444}));
    EXPECT_EQ(cidade->nos_no_grupo_abaixo(ConstrutorCidade::GRUPO_PONTO).size(), 18u);
    for (const char* id : {"cabana", "banco", "treino", "floresta", "saida", "prisma", "mirante", "forja"}) {
        SCOPED_TRACE(id);
        // A usable route has at least a start and an end; an unknown id gives an empty one
        // instead.
        EXPECT_GE(cidade->rota_ate(id, cidade->inicio()).size(), 2u);
    }
    EXPECT_TRUE(cidade->rota_ate("nada", cidade->inicio()).empty());
    EXPECT_EQ(cidade->agua(), nullptr);
    // Um anel por lugar, os abertos numa multimalha e os que vêm depois na outra.
    auto* abertos = dynamic_cast<motor::InstanciaMultiMalha*>(cidade->obter_no("Aneis_abertos"));
    auto* breve = dynamic_cast<motor::InstanciaMultiMalha*>(cidade->obter_no("Aneis_em_breve"));
    ASSERT_TRUE(abertos && breve);
    EXPECT_EQ(abertos->multimalha->contagem(), 6u);
    // 6 open and 12 later rings add up to the 18 points, so a place that changes state has to move
    // from one count to the other.
    EXPECT_EQ(breve->multimalha->contagem(), 12u);
}

TEST_F(Cidade, AncorasNoMundo) {
    // Cabana de cura em (80, 12) sem giro: use 6.6 m à frente da face (3.5).
    const Vetor3 cura = ConstrutorCidade::ler_ponto3(cidade->pontos["cabana"]["posicao"]);
    EXPECT_NEAR(cura.x, 80.0f, 1e-3f);
    EXPECT_NEAR(cura.z, 12.0f + 10.1f, 1e-3f);
    // Treino em (101, 42) girado -90: o ringue fica 17 m atrás, isto é, para +x.
    const Valor& t = cidade->pontos["treino"];
    // Turning by h takes local (x, z) to (x cos h + z sin h, −x sin h + z cos h). For the ring at
    // (0, −17) and h = −90° that is (17, 0), hence 101 + 17 = 118 with z unchanged.
    const Vetor3 arena = ConstrutorCidade::ler_ponto3(t["arena"]["centro"]);
    EXPECT_NEAR(arena.x, 118.0f, 1e-3f);
    EXPECT_NEAR(arena.z, 42.0f, 1e-3f);
    EXPECT_NEAR(t["atendente"]["yaw"].get<float>(), -90.0f, 1e-3f);
    // O recruta olha para o ponto dado, qualquer que seja o rumo do lote.
    bool recruta = false;
    for (const Valor& n : cidade->npcs_ambiente)
        if (n["nome"] == "Recruta treinando") {
            recruta = true;
            const Vetor3 p = ConstrutorCidade::ler_ponto3(n["pos"]);
            const float h = motor::radianos(-90.0f);
            // The same turn applied to the local point (14.4, −9.7): at −90° it lands at about
            // (110.7, 56.4).
            const Vetor2 alvo(101 + 14.4f * std::cos(h) - 9.7f * std::sin(h),
                              42 - 14.4f * std::sin(h) - 9.7f * std::cos(h));
            // Yaw 0 faces +z and grows towards +x, so atan2 takes the x difference first and the z
            // difference second.
            const float esperado = motor::graus(std::atan2(alvo.x - p.x, alvo.y - p.z));
            EXPECT_NEAR(n["yaw"].get<float>(), esperado, 1e-3f);
        }
    EXPECT_TRUE(recruta);
    EXPECT_EQ(cidade->npcs_ambiente.size(), 8u);
    EXPECT_EQ(cidade->colunas.size(), 4u);
    EXPECT_EQ(cidade->arvores_cidade.size(), 4u);
}

TEST_F(Cidade, DuasMontagensUmaCidade) {
    // Reduces a tree to one number from each node's name and local position, in depth-first order.
    // Child order therefore matters, while rotations, materials and multimesh instances are not
    // part of it.
    auto resumo = [](motor::No& raiz) {
        std::string s;
        std::function<void(motor::No&)> andar = [&](motor::No& n) {
            s += n.nome();
            if (auto* g = dynamic_cast<motor::No3D*>(&n)) {
                const Vetor3 p = g->posicao();
                // Rounding to whole centimetres keeps tiny float differences out of the text:
                // 80.004 becomes 8000.
                s += "@" + std::to_string(std::lround(p.x * 100)) + "," +
                     std::to_string(std::lround(p.y * 100)) + "," + std::to_string(std::lround(p.z * 100));
            }
            for (motor::No* f : n.filhos()) andar(*f);
        };
        andar(raiz);
        // std::hash only promises equal results within one run, so this value can be compared here
        // but not stored as a reference.
        return std::hash<std::string>{}(s);
    };
    motor::Arvore outra;
    motor::MundoFisico::garantir(outra);
    auto* b = outra.raiz()->criar_filho<CidadeVovededuv>();
    EXPECT_EQ(resumo(*cidade), resumo(*b));
    EXPECT_EQ(cidade->pontos, b->pontos);
}

TEST_F(Cidade, PreenchimentoLongeDeRuasLotesECanal) {
    ASSERT_FALSE(cidade->casas.empty());
    EXPECT_GT(cidade->arvores_redondas + cidade->arvores_pinheiros, 4);
    EXPECT_GT(cidade->hortas_feitas, 0);
    EXPECT_LE(cidade->hortas_feitas, 8);
    const auto curva = CidadeVovededuv::curva_canal();
    for (const auto& c : cidade->casas) {
        SCOPED_TRACE(std::to_string(c.centro.x) + ", " + std::to_string(c.centro.y));
        // Each house is treated as a square of its longer side plus 2 m, and rho is half that
        // square's diagonal. A 10 by 8 house gives a side of 12 and rho ≈ 8.49, so its centre must
        // be at least 13.49 from the canal's curve and 18.49 from a bridge.
        const float rho = 0.5f * std::sqrt(2.0f) * (std::max(c.largura, c.fundo) + 2.0f);
        for (const Vetor2& q : curva) EXPECT_GE(glm::length(c.centro - q), 5.0f + rho - 1e-3f);
        for (const auto& p : cidade->pontes) EXPECT_GE(glm::length(c.centro - p.pos), 10.0f + rho - 1e-3f);
        EXPECT_LE(c.centro.y, 197.0f);
        for (const auto& [id, l] : cidade->pontos.items()) {
            const Vetor3 p = ConstrutorCidade::ler_ponto3(l["posicao"]);
            EXPECT_GE(glm::length(c.centro - Vetor2(p.x, p.z)), rho + 5.0f - 1e-3f) << id;
        }
    }
    // Casas não se sobrepõem.
    for (size_t i = 0; i < cidade->casas.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const auto& a = cidade->casas[i];
            const auto& b = cidade->casas[j];
            const float la = std::max(a.largura, a.fundo) + 2.0f, lb = std::max(b.largura, b.fundo) + 2.0f;
            // Two squares are apart as soon as one axis separates them, hence the "or". Two houses
            // with side 12 need 12 m between centres in x or in z, not in both.
            EXPECT_TRUE(std::abs(a.centro.x - b.centro.x) >= (la + lb) * 0.5f - 1e-3f ||
                        std::abs(a.centro.y - b.centro.y) >= (la + lb) * 0.5f - 1e-3f);
        }
    // O teste de espaço livre recusa a rua, a praça central e o canal, e aceita um canto vazio do vale.
    struct Caso {
        Vetor2 centro;
        bool livre;
    };
    for (const Caso& c :
         {Caso{{0, 100}, false}, Caso{{0, 0}, false}, Caso{{-148, 0}, false}, Caso{{0, 210}, false}}) {
        SCOPED_TRACE(std::to_string(c.centro.x) + ", " + std::to_string(c.centro.y));
        // livre takes a corner and a size, so the centre (0, 100) becomes a 6 by 6 square starting
        // at (−3, 97).
        EXPECT_EQ(cidade->livre({c.centro.x - 3, c.centro.y - 3, 6, 6}), c.livre);
    }
}

TEST_F(Cidade, PreenchimentoNuncaSobreLoteRuaOuCanal) {
    using R = CidadeVovededuv::Retangulo;
    // Strict comparisons let rectangles share an edge: one ending at x = 6 and another starting
    // there do not cross.
    auto cruzam = [](const R& a, const R& b) {
        return a.x < b.x + b.largura && b.x < a.x + a.largura && a.z < b.z + b.fundo && b.z < a.z + a.fundo;
    };
    const auto curva = CidadeVovededuv::curva_canal();
    const auto ruas = CidadeVovededuv::ruas();
    // Longe das ruas e do canal pela regra do teste de espaço livre, e fora dos grupos montados.
    auto conferir = [&](const R& r) {
        const Vetor2 c(r.x + r.largura * 0.5f, r.z + r.fundo * 0.5f);
        // Half the diagonal, the radius of the circle around the rectangle; about 4.24 for a 6 by
        // 6 square. Streets ask for three quarters of it beyond their edge, about 3.18, and the
        // canal for all of it beyond 5 m.
        const float rho = 0.5f * std::sqrt(r.largura * r.largura + r.fundo * r.fundo);
        for (const auto& ru : ruas)
            EXPECT_GE(distancia_segmento(c, ru.a, ru.b), ru.largura * 0.5f + 0.75f * rho);
        for (const Vetor2& q : curva) EXPECT_GE(glm::length(c - q), 5.0f + rho);
        // ocupados is ordered: the first ocupados_montados entries are the built groups and the
        // fill comes after them. The checks below rely on that split.
        for (size_t j = 0; j < cidade->ocupados_montados; ++j)
            EXPECT_FALSE(cruzam(r, cidade->ocupados[j])) << j;
    };
    // 4 maciços, portão, mirante, forja e os 18 lotes.
    ASSERT_EQ(cidade->ocupados_montados, 25u);
    const size_t preenchidos = cidade->ocupados.size() - cidade->ocupados_montados;
    // Only houses and gardens reserve a rectangle while filling. Trees do not, which is why they
    // are checked separately further down.
    EXPECT_EQ(preenchidos, cidade->casas.size() + static_cast<size_t>(cidade->hortas_feitas));
    for (size_t i = cidade->ocupados_montados; i < cidade->ocupados.size(); ++i) {
        SCOPED_TRACE("retângulo " + std::to_string(i));
        conferir(cidade->ocupados[i]);
        // Starting at the first fill entry is enough, as conferir has already compared this
        // rectangle with the built groups.
        for (size_t j = cidade->ocupados_montados; j < i; ++j)
            EXPECT_FALSE(cruzam(cidade->ocupados[i], cidade->ocupados[j])) << j;
    }
    // Árvores do preenchimento: o quadrado de 6 m em volta de cada uma (as dos jardins ficam no lote).
    auto* arvores = cidade->obter_no("ArvoresDoVale");
    ASSERT_NE(arvores, nullptr);
    int conferidas = 0;
    for (motor::No* n :
         todos(*arvores, [](motor::No& x) { return dynamic_cast<motor::InstanciaMultiMalha*>(&x); })) {
        const auto& mm = *static_cast<motor::InstanciaMultiMalha*>(n)->multimalha;
        for (size_t i = 0; i < mm.contagem(); ++i) {
            // The instance origin is used directly as a world position, which holds only while
            // these nodes and their parents have no transform of their own.
            const Vetor3 p = mm.transformacao(i).origem;
            bool do_lote = false;
            for (const Vetor2& a : cidade->arvores_cidade)
                do_lote = do_lote || glm::length(a - Vetor2(p.x, p.z)) < 1e-3f;
            // Garden trees stand inside a built lot and would fail the rectangle check, so they
            // are recognised by position, to within a millimetre, and left out.
            if (do_lote) continue;
            SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.z));
            conferir({p.x - 3, p.z - 3, 6, 6});
            ++conferidas;
        }
    }
    // Guards against a pass in which every tree was skipped or none was found.
    EXPECT_GT(conferidas, 0);
}

}  // namespace
}  // namespace ididu
