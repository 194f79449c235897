// CabecaViva: ângulos do balanço em tempos tabelados, tetos e período, busca dos ossos pelo nome
// (prefixos com separador, minúsculas, ausentes), parcelas da cabeça e do pescoço sobre a pose animada,
// nenhum acúmulo em muitos quadros, liga/desliga, troca e liberação do esqueleto, modelo carregado.
#include "src/cena/componentes/cabeca_viva.hpp"

#include "motor/animacao/carregador_gltf.hpp"
#include "motor/matematica/euler.hpp"
#include "motor/nucleo/arvore.hpp"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Esqueleto;
using motor::PoseOsso;
using motor::Quaternio;
using motor::Vetor3;

constexpr float FOLGA_GRAUS = 1e-3f;
constexpr double PI = std::numbers::pi;

Vetor3 em_graus(const Vetor3& r) {
    return Vetor3(glm::degrees(r.x), glm::degrees(r.y), glm::degrees(r.z));
}

// Mesmo giro (q e −q são o mesmo), componente a componente: a folga de 1e-5 é cerca de 0,001°, bem abaixo
// dos graus do balanço.
::testing::AssertionResult MesmoGiro(const Quaternio& a, const Quaternio& b, float folga = 1e-5f) {
    const Quaternio c = glm::dot(a, b) < 0.0f ? -b : b;
    if (std::abs(a.w - c.w) <= folga && std::abs(a.x - c.x) <= folga && std::abs(a.y - c.y) <= folga &&
        std::abs(a.z - c.z) <= folga)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "giros diferentes: (" << a.w << ", " << a.x << ", " << a.y << ", " << a.z << ") e (" << b.w
           << ", " << b.x << ", " << b.y << ", " << b.z << ")";
}

// Giro esperado no espaço do osso para uma parte `parcela` dos ângulos (graus), pela regra Ry · Rx · Rz.
Quaternio giro_esperado(const Vetor3& graus, float parcela) {
    return motor::quaternio_de_euler_graus(graus * parcela, motor::OrdemEuler::YXZ);
}

// Pose animada de cada osso, diferente da identidade, para que multiplicar à esquerda ou à direita dê
// resultados diferentes.
Quaternio giro_animado(size_t i) {
    return glm::angleAxis(glm::radians(30.0f + 25.0f * float(i)),
                          glm::normalize(Vetor3(1.0f, 0.3f * float(i), 0.5f)));
}

// Esqueleto feito à mão com os ossos dados, em cadeia, cada um com a sua pose animada.
std::unique_ptr<Esqueleto> esqueleto_com(const std::vector<std::string>& nomes) {
    auto e = std::make_unique<Esqueleto>();
    int pai = -1;
    for (const auto& n : nomes) {
        PoseOsso p;
        p.posicao = Vetor3(0.0f, 0.2f, 0.0f);
        pai = e->adicionar_osso(n, pai, p);
    }
    for (size_t i = 0; i < nomes.size(); ++i) e->definir_rotacao_pose(int(i), giro_animado(i));
    return e;
}

TEST(CabecaViva, AngulosNosTemposTabelados) {
    // Valores calculados à parte a partir das ondas (graus).
    struct Caso {
        float guinada, aceno, inclinacao;
        double t;
        Vetor3 graus;  // x aceno, y guinada, z inclinação
    };
    const Caso casos[] = {
        {9.0f, 4.0f, 3.5f, 0.0, {1.069449f, 4.674493f, 2.254762f}},
        {9.0f, 4.0f, 3.5f, 1.0, {2.350709f, 5.104969f, 3.222627f}},
        {9.0f, 4.0f, 3.5f, 2.5, {1.618071f, 4.417581f, 3.339300f}},
        {9.0f, 4.0f, 3.5f, 7.25, {-3.882354f, 4.331356f, -2.878978f}},
        {9.0f, 4.0f, 3.5f, 30.0, {-2.635724f, -4.791612f, 2.758882f}},
        {9.0f, 4.0f, 3.5f, 100.0, {-2.860782f, 8.116871f, -1.906681f}},
        {9.0f, 4.0f, 3.5f, 1000.0, {2.592795f, -5.629963f, -1.796167f}},
        // Cada amplitude escala só o seu eixo.
        {18.0f, 0.0f, 7.0f, 1.0, {0.0f, 10.209938f, 6.445254f}},
        {0.0f, 8.0f, 0.0f, 7.25, {-7.764708f, 0.0f, 0.0f}},
        {0.0f, 0.0f, 0.0f, 30.0, {0.0f, 0.0f, 0.0f}},
    };
    CabecaViva c;
    EXPECT_FLOAT_EQ(c.guinada, 9.0f);
    EXPECT_FLOAT_EQ(c.aceno, 4.0f);
    EXPECT_FLOAT_EQ(c.inclinacao, 3.5f);
    EXPECT_FLOAT_EQ(c.no_pescoco, 0.4f);
    EXPECT_EQ(c.tempo(), 0.0);
    for (const Caso& k : casos) {
        SCOPED_TRACE(::testing::Message() << "t = " << k.t << ", amplitudes " << k.guinada << "/" << k.aceno
                                          << "/" << k.inclinacao);
        c.guinada = k.guinada;
        c.aceno = k.aceno;
        c.inclinacao = k.inclinacao;
        const Vetor3 g = em_graus(c.giro(k.t));
        EXPECT_NEAR(g.x, k.graus.x, FOLGA_GRAUS);
        EXPECT_NEAR(g.y, k.graus.y, FOLGA_GRAUS);
        EXPECT_NEAR(g.z, k.graus.z, FOLGA_GRAUS);
    }
}

TEST(CabecaViva, TetosPeriodoEInicioDeslocado) {
    const CabecaViva c;
    // Em t = 0 cada eixo já está fora do zero (cada seno tem a sua fase).
    const Vetor3 g0 = c.giro(0.0);
    EXPECT_GT(std::abs(g0.x), 0.01f);
    EXPECT_GT(std::abs(g0.y), 0.01f);
    EXPECT_GT(std::abs(g0.z), 0.01f);

    // Os pesos de cada eixo somam 1: a amplitude é o teto, e chega-se perto dele num tempo longo.
    Vetor3 maximo(0.0f);
    for (int i = 0; i <= 200000; ++i) maximo = glm::max(maximo, glm::abs(em_graus(c.giro(i * 0.01))));
    EXPECT_LE(maximo.x, 4.0f + FOLGA_GRAUS);
    EXPECT_LE(maximo.y, 9.0f + FOLGA_GRAUS);
    EXPECT_LE(maximo.z, 3.5f + FOLGA_GRAUS);
    EXPECT_GT(maximo.x, 0.99f * 4.0f);
    EXPECT_GT(maximo.y, 0.99f * 9.0f);
    EXPECT_GT(maximo.z, 0.999f * 3.5f);

    // A inclinação é uma onda só, de período 2π/0,47 s; a guinada e o aceno não se repetem nesse período.
    const double periodo = 2.0 * PI / 0.47;
    for (double t : {0.0, 1.3, 4.0, 9.9}) {
        EXPECT_NEAR(c.giro(t + periodo).z, c.giro(t).z, 1e-5f) << t;
        EXPECT_GT(std::abs(c.giro(t + periodo).y - c.giro(t).y), 1e-3f) << t;
    }
}

TEST(CabecaViva, OssosPeloNomeEParcelas) {
    struct Caso {
        std::vector<std::string> ossos;
        int cabeca;
        int pescoco;
    };
    const Caso casos[] = {
        {{"Hips", "Neck", "Head"}, 2, 1},
        {{"mixamorig:Hips", "mixamorig:Neck", "mixamorig:Head"}, 2, 1},
        {{"Rig_Neck", "Rig_Head"}, 1, 0},
        // Minúsculas só quando não há a forma com maiúscula.
        {{"neck", "head"}, 1, 0},
        {{"head", "Head", "neck", "Neck"}, 1, 3},
        // O primeiro, na ordem dos ossos, que casa (igual ou com separador).
        {{"Bip_Head", "Head", "Neck"}, 0, 2},
        // Termina em Head sem separador (ou com outro caractere): não é a cabeça.
        {{"ForeHead", "HeadTop_End", "Neck"}, -1, 2},
        {{"Spine", "Rig.Head"}, -1, -1},
        // Sem pescoço a cabeça só leva a sua parte; sem cabeça, nem o pescoço achado balança.
        {{"Spine", "Head"}, 1, -1},
        {{"Spine", "Neck"}, -1, 1},
        {{}, -1, -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(::testing::Message() << "ossos: " << ::testing::PrintToString(k.ossos));
        auto e = esqueleto_com(k.ossos);
        auto* c = e->criar_filho<CabecaViva>();
        EXPECT_EQ(c->osso_cabeca(), -1);  // não procurados antes da primeira atualização
        e->atualizar_pose(2.5);
        EXPECT_EQ(c->osso_cabeca(), k.cabeca);
        EXPECT_EQ(c->osso_pescoco(), k.pescoco);
        const Vetor3 g = em_graus(c->giro(2.5));
        for (size_t i = 0; i < k.ossos.size(); ++i) {
            float parcela = 0.0f;
            if (int(i) == k.cabeca) parcela = 0.6f;
            if (int(i) == k.pescoco && k.cabeca >= 0) parcela = 0.4f;
            EXPECT_TRUE(MesmoGiro(e->pose_final(int(i)).rotacao, giro_animado(i) * giro_esperado(g, parcela)))
                << k.ossos[i];
            // A pose animada nunca é tocada.
            EXPECT_TRUE(MesmoGiro(e->pose(int(i)).rotacao, giro_animado(i))) << k.ossos[i];
        }
    }
}

TEST(CabecaViva, DivisaoEntreCabecaEPescoco) {
    struct Caso {
        float no_pescoco;
        float guinada, aceno, inclinacao;
        double t;
    };
    const Caso casos[] = {
        {0.4f, 9.0f, 4.0f, 3.5f, 0.0},     {0.4f, 9.0f, 4.0f, 3.5f, 7.25},
        {1.0f, 9.0f, 4.0f, 3.5f, 7.25},     // tudo no pescoço, nada na cabeça
        {0.0f, 9.0f, 4.0f, 3.5f, 30.0},     // tudo na cabeça
        {0.4f, 0.0f, 0.0f, 0.0f, 30.0},     // sem amplitude: pose animada
        {0.25f, 40.0f, 30.0f, 20.0f, 1.0},  // ângulos grandes: a ordem Ry · Rx · Rz importa
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(::testing::Message() << "no_pescoco " << k.no_pescoco << ", t = " << k.t);
        auto e = esqueleto_com({"Hips", "Neck", "Head"});
        auto* c = e->criar_filho<CabecaViva>();
        c->no_pescoco = k.no_pescoco;
        c->guinada = k.guinada;
        c->aceno = k.aceno;
        c->inclinacao = k.inclinacao;
        e->atualizar_pose(k.t);
        EXPECT_NEAR(c->tempo(), k.t, 1e-9);
        const Vetor3 g = em_graus(c->giro(k.t));
        EXPECT_TRUE(MesmoGiro(e->pose_final(0).rotacao, giro_animado(0)));
        EXPECT_TRUE(MesmoGiro(e->pose_final(1).rotacao, giro_animado(1) * giro_esperado(g, k.no_pescoco)));
        EXPECT_TRUE(
            MesmoGiro(e->pose_final(2).rotacao, giro_animado(2) * giro_esperado(g, 1.0f - k.no_pescoco)));
    }
}

TEST(CabecaViva, NaoAcumulaEmMuitosQuadros) {
    motor::Arvore arvore;
    auto* e = arvore.raiz()->adicionar_filho(esqueleto_com({"Neck", "Head"}));
    auto* c = e->criar_filho<CabecaViva>();
    for (int q = 1; q <= 600; ++q) {
        if (q == 300) e->definir_rotacao_pose(1, Quaternio(1, 0, 0, 0));  // a animação muda a pose no meio
        arvore.passo(1.0 / 60.0);
        if (q % 50 != 0) continue;
        SCOPED_TRACE(q);
        // O relógio do balanço é o da árvore; a pose final é a animada deste quadro mais o balanço de agora.
        EXPECT_NEAR(c->tempo(), arvore.tempo(), 1e-9);
        const Vetor3 g = em_graus(c->giro(c->tempo()));
        const Quaternio animada = q < 300 ? giro_animado(1) : Quaternio(1, 0, 0, 0);
        EXPECT_TRUE(MesmoGiro(e->pose_final(0).rotacao, giro_animado(0) * giro_esperado(g, 0.4f)));
        EXPECT_TRUE(MesmoGiro(e->pose_final(1).rotacao, animada * giro_esperado(g, 0.6f)));
    }

    // Só inclinação: quando o seno passa por zero a cabeça volta à pose animada, depois de mil
    // atualizações pequenas.
    auto solto = esqueleto_com({"Neck", "Head"});
    auto* s = solto->criar_filho<CabecaViva>();
    s->guinada = 0.0f;
    s->aceno = 0.0f;
    const double zero = (PI - 0.7) / 0.47;
    for (int i = 0; i < 1000; ++i) solto->atualizar_pose(zero / 1000.0);
    EXPECT_NEAR(s->tempo(), zero, 1e-9);
    EXPECT_TRUE(MesmoGiro(solto->pose_final(0).rotacao, giro_animado(0), 1e-6f));
    EXPECT_TRUE(MesmoGiro(solto->pose_final(1).rotacao, giro_animado(1), 1e-6f));
}

TEST(CabecaViva, LigaEDesliga) {
    auto e = esqueleto_com({"Neck", "Head"});
    auto* c = e->criar_filho<CabecaViva>();
    e->atualizar_pose(1.0);
    EXPECT_FALSE(MesmoGiro(e->pose_final(1).rotacao, giro_animado(1)));

    // Desligado: pose animada, e o relógio para.
    c->definir_ativo(false);
    e->atualizar_pose(5.0);
    EXPECT_NEAR(c->tempo(), 1.0, 1e-9);
    EXPECT_TRUE(MesmoGiro(e->pose_final(0).rotacao, giro_animado(0)));
    EXPECT_TRUE(MesmoGiro(e->pose_final(1).rotacao, giro_animado(1)));

    // Religado: continua de onde estava.
    c->definir_ativo(true);
    e->atualizar_pose(0.5);
    EXPECT_NEAR(c->tempo(), 1.5, 1e-9);
    EXPECT_TRUE(
        MesmoGiro(e->pose_final(1).rotacao, giro_animado(1) * giro_esperado(em_graus(c->giro(1.5)), 0.6f)));

    // O relógio só anda para a frente.
    e->atualizar_pose(-10.0);
    EXPECT_NEAR(c->tempo(), 1.5, 1e-9);
    e->atualizar_pose(std::nan(""));
    EXPECT_NEAR(c->tempo(), 1.5, 1e-9);
}

TEST(CabecaViva, ForaDoEsqueletoENovoEsqueleto) {
    auto a = esqueleto_com({"Head", "Neck", "Spine"});
    auto* c = a->criar_filho<CabecaViva>();
    a->atualizar_pose(1.0);
    EXPECT_EQ(c->osso_cabeca(), 0);
    EXPECT_EQ(c->osso_pescoco(), 1);

    // Solto do esqueleto: não mexe mais nele, e o relógio para.
    std::unique_ptr<motor::No> dono = a->remover_filho(c);
    ASSERT_EQ(dono.get(), c);
    a->atualizar_pose(1.0);
    EXPECT_NEAR(c->tempo(), 1.0, 1e-9);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(MesmoGiro(a->pose_final(i).rotacao, giro_animado(size_t(i))));

    // Posto noutro esqueleto (com o mesmo número de ossos, possivelmente no endereço do anterior):
    // os ossos são procurados de novo.
    a.reset();
    auto b = esqueleto_com({"Spine", "Neck", "Head"});
    b->adicionar_filho(std::move(dono));
    b->atualizar_pose(1.0);
    EXPECT_EQ(c->osso_cabeca(), 2);
    EXPECT_EQ(c->osso_pescoco(), 1);
    EXPECT_NEAR(c->tempo(), 2.0, 1e-9);
    EXPECT_TRUE(MesmoGiro(b->pose_final(0).rotacao, giro_animado(0)));
    EXPECT_TRUE(
        MesmoGiro(b->pose_final(2).rotacao, giro_animado(2) * giro_esperado(em_graus(c->giro(2.0)), 0.6f)));

    // Liberado na árvore junto com o esqueleto: some com ele, sem mais atualizações.
    motor::Arvore arvore;
    const size_t filhos_raiz = arvore.raiz()->contar_filhos();
    auto* e = arvore.raiz()->adicionar_filho(std::move(b));
    motor::Fraco<CabecaViva> fraco(c);
    arvore.passo(0.1);
    EXPECT_NEAR(c->tempo(), 2.1, 1e-9);
    e->liberar_depois();
    arvore.passo(0.1);
    EXPECT_EQ(fraco.obter(), nullptr);
    arvore.passo(0.1);
    EXPECT_EQ(arvore.raiz()->contar_filhos(), filhos_raiz);
}

std::string modelo_teste() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return std::string(r ? r : ".") + "/testes/dados/animacao/pele_dois_ossos.glb";
}

TEST(CabecaViva, ModeloCarregadoSemCabecaEOssoNovo) {
    std::string erro;
    auto modelo = motor::carregar_glb(modelo_teste(), &erro);
    ASSERT_NE(modelo, nullptr) << erro;
    auto* e = modelo->obter_no_como<Esqueleto>("Armadura/Esqueleto");
    ASSERT_NE(e, nullptr);
    std::vector<Quaternio> animadas;
    for (size_t i = 0; i < e->contar_ossos(); ++i) animadas.push_back(e->pose(int(i)).rotacao);

    // Ossos "Ponta" e "Raiz": nada balança.
    auto* c = e->criar_filho<CabecaViva>();
    e->atualizar_pose(1.0);
    EXPECT_EQ(c->osso_cabeca(), -1);
    for (size_t i = 0; i < animadas.size(); ++i)
        EXPECT_TRUE(MesmoGiro(e->pose_final(int(i)).rotacao, animadas[i]));

    // Enquanto a cabeça não foi achada ela é procurada de novo: um osso que chega depois passa a balançar.
    const int cabeca = e->adicionar_osso("Rig:Head", 1);
    ASSERT_GE(cabeca, 0);
    e->atualizar_pose(1.0);
    EXPECT_EQ(c->osso_cabeca(), cabeca);
    EXPECT_EQ(c->osso_pescoco(), -1);
    EXPECT_TRUE(MesmoGiro(e->pose_final(cabeca).rotacao,
                          e->pose(cabeca).rotacao * giro_esperado(em_graus(c->giro(2.0)), 0.6f)));
    for (size_t i = 0; i < animadas.size(); ++i)
        EXPECT_TRUE(MesmoGiro(e->pose_final(int(i)).rotacao, animadas[i]));
}

}  // namespace
}  // namespace ididu
