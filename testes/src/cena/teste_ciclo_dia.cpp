// Ciclo do dia sem GL: tabela de chaves e interpolação, caminho do sol e da lua, fator de noite,
// montagem ao entrar na cena, aplicação ao céu/ambiente/luzes, brilhos, nuvens, névoa baixa, sombras,
// luzes noturnas e o ciclo levado pelo tempo da árvore.
#include "src/cena/componentes/ciclo_dia.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/render/luz.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor3;

// One step of an 8-bit channel is 1/255, about 0.0039, so this tolerance is far finer than one hex
// digit: a table colour that is wrong by a single step still fails.
constexpr float FOLGA = 1e-4f;

// Takes a label because one test compares many colours in a row. The check is an EXPECT, so a
// mismatch reports both colours in hex and the remaining columns are still checked.
void esperar_cor(const Cor& obtida, const Cor& esperada, const std::string& rotulo, float folga = FOLGA) {
    EXPECT_TRUE(obtida.quase_igual(esperada, folga))
        << rotulo << ": obtida " << obtida.para_hex() << " esperada " << esperada.para_hex();
}

// The default tolerance is looser than FOLGA because the expected vectors are written with three
// decimals: sin 62° is 0.88295 and is written 0.883, an error of about 5e-5, while cos 62° is
// 0.46947 against 0.469, an error of about 5e-4.
void esperar_vetor(const Vetor3& obtido, const Vetor3& esperado, float folga = 1e-3f) {
    EXPECT_NEAR(obtido.x, esperado.x, folga);
    EXPECT_NEAR(obtido.y, esperado.y, folga);
    EXPECT_NEAR(obtido.z, esperado.z, folga);
}

// Callers dereference the result directly, so use it only after the cycle has applied an hour that
// writes this uniform. The cloud colours, for instance, exist only after clouds were asked for.
const Cor* cor_uniforme(const motor::MaterialShader& m, const std::string& nome) {
    return m.parametros().obter_como<Cor>(nome);
}

// A missing uniform becomes NaN instead of 0. NaN fails both EXPECT_NEAR and EXPECT_FLOAT_EQ, so a
// uniform that was never sent cannot pass as one whose expected value is 0, such as the stars at
// noon.
float real_uniforme(const motor::MaterialShader& m, const std::string& nome) {
    const float* f = m.parametros().obter_como<float>(nome);
    return f ? *f : std::nanf("");
}

// --- tabela e interpolação ---

// Três linhas conferidas coluna a coluna contra os valores escritos (não contra CHAVES).
TEST(CicloDiaTabela, LinhasConferemComOsValoresEscritos) {
    // The fields follow the column order of the literal rows below, so reordering one means
    // reordering the other.
    struct Linha {
        double hora;
        const char *topo, *horizonte, *chao, *neblina, *ambiente;
        float energia_ambiente;
        const char* cor_sol;
        float energia_sol, estrelas, lua;
    };
    const Linha linhas[] = {
        {0.0, "060a18", "16203a", "0b0d12", "121a2c", "3a4870", 0.55f, "ff9a5a", 0.0f, 1.0f, 0.32f},
        {6.0, "3d5a8c", "f0a070", "3a3430", "b89a88", "8a7a78", 0.6f, "ffb070", 0.55f, 0.1f, 0.05f},
        {12.0, "2f64b4", "b6d0ea", "4a4a44", "9cb6d0", "a0acbc", 0.58f, "fff2dc", 1.45f, 0.0f, 0.0f},
        {18.3, "32426e", "e88a5a", "3a3028", "a88070", "8a6e68", 0.6f, "ff9a58", 0.6f, 0.15f, 0.08f},
        {19.6, "0c1430", "2a2c48", "0b0d12", "1e2238", "404a6e", 0.55f, "ff9a5a", 0.0f, 0.8f, 0.28f},
    };
    for (const Linha& l : linhas) {
        // Adds the hour to each failure message inside the loop; the labels alone would not tell
        // which row broke.
        SCOPED_TRACE(l.hora);
        const ChaveCiclo k = CicloDia::_cores(l.hora);
        esperar_cor(k.topo, Cor::hex(l.topo), "topo");
        esperar_cor(k.horizonte, Cor::hex(l.horizonte), "horizonte");
        esperar_cor(k.chao, Cor::hex(l.chao), "chao");
        esperar_cor(k.neblina, Cor::hex(l.neblina), "neblina");
        esperar_cor(k.ambiente, Cor::hex(l.ambiente), "ambiente");
        esperar_cor(k.cor_sol, Cor::hex(l.cor_sol), "cor_sol");
        EXPECT_NEAR(k.energia_ambiente, l.energia_ambiente, FOLGA);
        EXPECT_NEAR(k.energia_sol, l.energia_sol, FOLGA);
        EXPECT_NEAR(k.estrelas, l.estrelas, FOLGA);
        EXPECT_NEAR(k.lua, l.lua, FOLGA);
    }
}

TEST(CicloDiaTabela, HoraDeUmaChaveDaAChaveExataEAUltimaRepeteAPrimeira) {
    // Fatal on purpose: the interpolation test indexes rows 7 and 8 directly, and the loop below
    // relies on the last row being the 24 h copy of the first.
    ASSERT_EQ(CicloDia::CHAVES.size(), 9u);
    for (size_t i = 0; i + 1 < CicloDia::CHAVES.size(); ++i) {
        const ChaveCiclo& c = CicloDia::CHAVES[i];
        // Hours must rise strictly. Two equal hours would give an interval of zero width, and the
        // fraction of the way between its two keys would have no value.
        EXPECT_LT(c.hora, CicloDia::CHAVES[i + 1].hora);
        const ChaveCiclo k = CicloDia::_cores(c.hora);
        // Exact equality, without tolerance: at the hour of a key the lookup must return the
        // stored colours themselves, not something interpolated close to them.
        EXPECT_EQ(k.topo, c.topo) << c.hora;
        EXPECT_EQ(k.horizonte, c.horizonte) << c.hora;
        EXPECT_EQ(k.cor_sol, c.cor_sol) << c.hora;
        EXPECT_FLOAT_EQ(k.energia_sol, c.energia_sol) << c.hora;
        EXPECT_FLOAT_EQ(k.lua, c.lua) << c.hora;
    }
    // The last row has to equal the first, or the look of the sky would jump when the hour goes
    // from just under 24 back to 0.
    const ChaveCiclo& p = CicloDia::CHAVES.front();
    const ChaveCiclo& u = CicloDia::CHAVES.back();
    EXPECT_FLOAT_EQ(u.hora, 24.0f);
    EXPECT_EQ(u.topo, p.topo);
    EXPECT_EQ(u.horizonte, p.horizonte);
    EXPECT_EQ(u.neblina, p.neblina);
    EXPECT_FLOAT_EQ(u.estrelas, p.estrelas);
    // 24 cai na última linha (interpolação 19,6 → 24 com t = 1).
    esperar_cor(CicloDia::_cores(24.0).topo, p.topo, "24h");
}

TEST(CicloDiaTabela, InterpolaLinearNosValoresGuardados) {
    // 22,0 fica a 2,4/4,4 do caminho entre 19,6 e 24,0, canal a canal, sem conversão de espaço de cor.
    const ChaveCiclo& a = CicloDia::CHAVES[7];
    const ChaveCiclo& b = CicloDia::CHAVES[8];
    // About 0.545. The expected stars at 22 h are therefore 0.8 + 0.2 · 0.545 ≈ 0.909 and the moon
    // 0.28 + 0.04 · 0.545 ≈ 0.302, between the 19.6 and 24 h rows.
    const float t = 2.4f / 4.4f;
    const ChaveCiclo k = CicloDia::_cores(22.0);
    esperar_cor(k.topo,
                Cor(a.topo.r + (b.topo.r - a.topo.r) * t, a.topo.g + (b.topo.g - a.topo.g) * t,
                    a.topo.b + (b.topo.b - a.topo.b) * t),
                "topo 22h");
    EXPECT_NEAR(k.estrelas, 0.8f + 0.2f * t, FOLGA);
    EXPECT_NEAR(k.lua, 0.28f + 0.04f * t, FOLGA);

    // Meio do caminho entre 8 e 12: energia do sol (1,25 + 1,45) / 2, ambiente (0,55 + 0,58) / 2.
    const ChaveCiclo m = CicloDia::_cores(10.0);
    EXPECT_NEAR(m.energia_sol, 1.35f, FOLGA);
    EXPECT_NEAR(m.energia_ambiente, 0.565f, FOLGA);
    // Ties the table to Cor::interpolada: both must mix the stored channels in the same way,
    // otherwise this halfway colour between the 8 and 12 h rows would differ.
    esperar_cor(m.cor_sol, Cor::hex("ffe2b8").interpolada(Cor::hex("fff2dc"), 0.5f), "cor_sol 10h");

    // Perto da meia-noite, dos dois lados, quase a mesma aparência.
    const ChaveCiclo quase = CicloDia::_cores(23.999);
    // At 23.999 only 0.001/4.4 ≈ 0.00023 of the last interval is left, so the stars differ from
    // midnight by about 0.2 · 0.00023 ≈ 5e-5, well inside the 1e-3 used here.
    const ChaveCiclo zero = CicloDia::_cores(0.0);
    esperar_cor(quase.topo, zero.topo, "topo", 1e-3f);
    esperar_cor(quase.horizonte, zero.horizonte, "horizonte", 1e-3f);
    EXPECT_NEAR(quase.estrelas, zero.estrelas, 1e-3f);
}

// --- sol, lua, noite ---

TEST(CicloDiaSol, CaminhoFixoDoSolEALuaOposta) {
    // The vector points from the ground towards the sun: +x at 6, −x at 18, and at noon up and
    // tilted towards +z. Midnight is the noon vector negated, so the path is one full circle and
    // the sun is below the horizon for half of it.
    esperar_vetor(CicloDia::direcao_sol(6.0), Vetor3(1, 0, 0));
    esperar_vetor(CicloDia::direcao_sol(12.0), Vetor3(0, 0.883f, 0.469f));
    esperar_vetor(CicloDia::direcao_sol(18.0), Vetor3(-1, 0, 0));
    esperar_vetor(CicloDia::direcao_sol(0.0), Vetor3(0, -0.883f, -0.469f));
    // 62° acima do horizonte ao meio-dia.
    EXPECT_NEAR(std::asin(CicloDia::direcao_sol(12.0).y) * 180.0 / std::numbers::pi, 62.0, 1e-3);
    // The 0.37 step gives hours that mostly fall between the round ones checked above. The length
    // must stay 1 because the y component is used directly as the sine of the height, as in the
    // asin above.
    for (double h = 0.0; h < 24.0; h += 0.37) {
        const Vetor3 s = CicloDia::direcao_sol(h);
        EXPECT_NEAR(glm::length(s), 1.0f, 1e-5f) << h;
        esperar_vetor(CicloDia::direcao_lua(h), -s, 1e-4f);
    }
}

TEST(CicloDiaSol, FatorDeNoitePelaAlturaDoSol) {
    struct Caso {
        double hora;
        float fator;
    };
    // At 6 and 18 the sun is exactly on the horizon and the factor is already 0.6, not 0.5. The
    // whole change is short: the factor is 1 at 5.6 and 0 by 6.5.
    const Caso casos[] = {{6.0, 0.6f}, {18.0, 0.6f}, {12.0, 0.0f}, {0.0, 1.0f}, {6.5, 0.0f}, {5.6, 1.0f}};
    for (const Caso& c : casos)
        EXPECT_NEAR(CicloDia::fator_noite_de(CicloDia::direcao_sol(c.hora).y), c.fator, 1e-3f) << c.hora;
    // A marca de noite (fator > 0,5) vira perto de 17,929 h e de 6,071 h.
    auto noite = [](double h) { return CicloDia::fator_noite_de(CicloDia::direcao_sol(h).y) > 0.5f; };
    // Each pair of hours brackets one crossing of 0.5 closely, 0.02 h apart. The crossings mirror
    // each other around noon, 12 + 5.929 and 12 − 5.929, because the factor depends on the height
    // of the sun alone.
    EXPECT_FALSE(noite(17.92));
    EXPECT_TRUE(noite(17.94));
    EXPECT_TRUE(noite(6.06));
    EXPECT_FALSE(noite(6.08));
}

// --- nó fora e dentro da cena ---

TEST(CicloDiaNo, AntesDeEntrarSoGuardaEDepoisAplica) {
    CicloDia c;
    EXPECT_EQ(c.nome(), "CicloDoDia");
    EXPECT_FLOAT_EQ(c.hora(), CicloDia::HORA_PADRAO);
    // Outside the tree the setters only store their values; the getters below read them back while
    // the nodes and the environment do not exist yet.
    c.definir_hora(19.0);
    c.sombras(true, 65.0);  // nada para ligar ainda
    c.definir_nuvens(0.4);
    c.nevoa_baixa(1.5, 0.2);
    EXPECT_FLOAT_EQ(c.hora(), 19.0f);
    EXPECT_FLOAT_EQ(c.nuvens(), 0.4f);
    EXPECT_FLOAT_EQ(c.nevoa_baixa_altura(), 1.5f);
    EXPECT_EQ(c.ambiente(), nullptr);
    EXPECT_EQ(c.sol(), nullptr);
    EXPECT_EQ(c.ceu(), nullptr);
    // 19 h would be night, yet the flag is still off: it changes when an hour is applied, and
    // nothing can be applied before the environment has been built.
    EXPECT_FALSE(c.noite());
}

TEST(CicloDiaNo, HorasForaDoIntervaloDaoAVolta) {
    struct Caso {
        double dada, guardada;
    };
    // The last case is the delicate one. −1e-9 + 24 is 23.999999999, and a float near 24 has steps
    // of about 2e-6, so the sum rounds to 24 itself. It has to come out as 0 to stay inside the
    // half-open range checked below.
    const Caso casos[] = {{-1.0, 23.0}, {25.5, 1.5}, {24.0, 0.0}, {48.25, 0.25}, {-24.0, 0.0}, {-1e-9, 0.0}};
    CicloDia c;
    for (const Caso& k : casos) {
        c.definir_hora(k.dada);
        EXPECT_NEAR(c.hora(), k.guardada, 1e-5) << k.dada;
        EXPECT_GE(c.hora(), 0.0f);
        EXPECT_LT(c.hora(), 24.0f);
    }
}

// The tree owns the cycle and the fixture keeps a plain pointer to it. Call entrar() before ceu(),
// which dereferences both the cycle and its sky material.
struct CenaCiclo : ::testing::Test {
    motor::Arvore arvore;
    CicloDia* ciclo = nullptr;

    // Adding the node to the root makes it enter the scene at once, so tests inspect the result
    // without running a frame. Pass a prepared cycle to test values stored before entry.
    CicloDia* entrar(std::unique_ptr<CicloDia> c = std::make_unique<CicloDia>()) {
        ciclo = arvore.raiz()->adicionar_filho(std::move(c));
        return ciclo;
    }
    const motor::MaterialShader& ceu() const { return *ciclo->ceu(); }
};

TEST_F(CenaCiclo, AoEntrarMontaAmbienteSolELuaEFicaDeDia) {
    entrar();
    // These are ASSERTs because the checks below dereference the same pointers; a null one should
    // end the test here and not crash it.
    ASSERT_NE(ciclo->ambiente(), nullptr);
    ASSERT_NE(ciclo->mundo(), nullptr);
    ASSERT_NE(ciclo->sol(), nullptr);
    ASSERT_NE(ciclo->lua(), nullptr);
    ASSERT_NE(ciclo->ceu(), nullptr);
    EXPECT_EQ(ciclo->obter_no("Ambiente"), ciclo->mundo());
    EXPECT_EQ(ciclo->obter_no("Sol"), ciclo->sol());
    EXPECT_EQ(ciclo->obter_no("Lua"), ciclo->lua());
    EXPECT_EQ(ciclo->mundo()->ambiente, ciclo->ambiente());
    EXPECT_EQ(ciclo->ceu()->shader(), "assets/shaders/ceu");

    const motor::Ambiente& a = *ciclo->ambiente();
    EXPECT_EQ(a.fundo, motor::Ambiente::Fundo::CEU);
    // The environment and the cycle share one sky material, so a uniform written by the cycle
    // reaches the sky without assigning the material again.
    EXPECT_EQ(a.material_ceu, ciclo->ceu());
    EXPECT_EQ(a.tamanho_radiancia, 32);
    EXPECT_EQ(a.tons, motor::Ambiente::Tons::FILMICO);
    EXPECT_FLOAT_EQ(a.exposicao, 1.0f);
    EXPECT_TRUE(a.brilho_ligado);
    EXPECT_FLOAT_EQ(a.brilho_intensidade, 0.55f);
    EXPECT_FLOAT_EQ(a.brilho_bloom, 0.04f);
    EXPECT_FLOAT_EQ(a.brilho_limiar, 1.2f);
    EXPECT_TRUE(a.nevoa_ligada);
    EXPECT_FLOAT_EQ(a.nevoa_densidade, 0.00085f);
    EXPECT_FLOAT_EQ(a.nevoa_efeito_ceu, 0.0f);
    EXPECT_TRUE(a.ajustes_ligados);
    EXPECT_FLOAT_EQ(a.saturacao, 1.06f);
    EXPECT_FLOAT_EQ(a.contraste, 1.04f);

    const motor::LuzDirecional& s = *ciclo->sol();
    // Building the sun sets its cascades and biases but leaves the shadow off; only a later call
    // to sombras() turns it on.
    EXPECT_FALSE(s.sombra);
    EXPECT_EQ(s.cascatas, 2);
    EXPECT_FLOAT_EQ(s.divisao[0], 0.2f);
    EXPECT_TRUE(s.misturar_cascatas);
    EXPECT_FLOAT_EQ(s.distancia_max_sombra, 120.0f);
    EXPECT_FLOAT_EQ(s.vies_sombra, 0.06f);
    EXPECT_FLOAT_EQ(s.vies_normal, 1.6f);
    EXPECT_EQ(ciclo->lua()->cor, Cor::hex("9fb6ff"));
    EXPECT_FALSE(ciclo->lua()->sombra);

    // 10,5 é dia: sol visível, lua escondida, marca de noite desligada.
    EXPECT_FALSE(ciclo->noite());
    EXPECT_TRUE(ciclo->sol()->visivel());
    EXPECT_FALSE(ciclo->lua()->visivel());
    // The sky already has its colours although definir_hora was never called: entering the tree
    // applies the stored hour by itself.
    EXPECT_NE(ceu().parametro("cor_topo"), nullptr);
}

TEST_F(CenaCiclo, FilhosQueJaExistiamSaemEOsNomesFicamLivres) {
    auto c = std::make_unique<CicloDia>();
    // This child takes the name that the cycle needs for its own sun. The old name must be free
    // before the new nodes are added, so that obter_no("Sol") finds the light.
    c->criar_filho<motor::No3D>("Sol");
    c->criar_filho<motor::No3D>("Velho");
    c->definir_hora(23.0);  // guardada antes de entrar, aplicada ao entrar
    entrar(std::move(c));
    // The count is already 3 right after entry: the old children leave the node at once, even
    // though their destruction waits.
    EXPECT_EQ(ciclo->contar_filhos(), 3u);
    EXPECT_EQ(ciclo->obter_no("Velho"), nullptr);
    EXPECT_EQ(ciclo->sol()->nome(), "Sol");
    EXPECT_TRUE(ciclo->noite());
    EXPECT_TRUE(ciclo->lua()->visivel());
    arvore.passo(0.0);  // os velhos são destruídos no fim do quadro
    EXPECT_EQ(ciclo->contar_filhos(), 3u);
}

TEST_F(CenaCiclo, AplicaCeuAmbienteSolELuaDaHora) {
    entrar();
    // Set all tones and factors before the hour. The setters only store; the definir_hora(12.0)
    // below applies them together.
    ciclo->definir_tom_ceu(Cor(0.92f, 0.94f, 1.0f));
    ciclo->definir_tom_nevoa(Cor(1.0f, 0.5f, 0.5f));
    ciclo->definir_fator_sol(0.8f);
    ciclo->definir_fator_ambiente(1.15f);
    ciclo->definir_fator_estrelas(0.3f);
    ciclo->definir_hora(12.0);
    const ChaveCiclo k = CicloDia::_cores(12.0);
    const Vetor3 s = CicloDia::direcao_sol(12.0);

    esperar_cor(*cor_uniforme(ceu(), "cor_topo"), k.topo * Cor(0.92f, 0.94f, 1.0f), "cor_topo");
    esperar_cor(*cor_uniforme(ceu(), "cor_horizonte"), k.horizonte * Cor(0.92f, 0.94f, 1.0f),
                "cor_horizonte");
    // The sky tone multiplies the top and the horizon only. The ground and the sun colour keep the
    // table values.
    esperar_cor(*cor_uniforme(ceu(), "cor_chao"), k.chao, "cor_chao");
    esperar_cor(*cor_uniforme(ceu(), "cor_sol"), Cor::hex("fff2dc"), "cor_sol");
    esperar_vetor(*ceu().parametros().obter_como<Vetor3>("dir_sol"), s);
    esperar_vetor(*ceu().parametros().obter_como<Vetor3>("dir_lua"), -s);
    // The sun's glow is one minus the night factor: 1 − 0 at noon here, and 1 − 0.6 = 0.4 at six
    // in the morning in the next test.
    EXPECT_FLOAT_EQ(real_uniforme(ceu(), "brilho_sol"), 1.0f);
    EXPECT_FLOAT_EQ(real_uniforme(ceu(), "brilho_lua"), 0.0f);
    EXPECT_FLOAT_EQ(real_uniforme(ceu(), "estrelas"), 0.0f);

    const motor::Ambiente& a = *ciclo->ambiente();
    // The fog has its own tone, independent of the sky tone, so red stays as in the table while
    // green and blue are halved.
    esperar_cor(a.nevoa_cor_luz, Cor::hex("9cb6d0") * Cor(1.0f, 0.5f, 0.5f), "neblina");
    esperar_cor(a.ambiente_cor, Cor::hex("a0acbc"), "ambiente");
    EXPECT_NEAR(a.ambiente_energia, 0.58f * 1.15f, FOLGA);

    EXPECT_TRUE(ciclo->sol()->visivel());
    // The factor scales the table energy: 1.45 · 0.8 = 1.16. The moon's energy at midnight below
    // stays at the table's 0.32, untouched by this factor.
    EXPECT_NEAR(ciclo->sol()->energia, 1.45f * 0.8f, FOLGA);
    esperar_cor(ciclo->sol()->cor, Cor::hex("fff2dc"), "sol");
    // O sol brilha do céu para o chão, ao longo de −s.
    esperar_vetor(ciclo->sol()->direcao(), -s);
    EXPECT_FALSE(ciclo->lua()->visivel());

    // Meia-noite: estrelas com o fator, lua alta e visível, sol escondido.
    ciclo->definir_hora(0.0);
    EXPECT_NEAR(real_uniforme(ceu(), "estrelas"), 0.3f, FOLGA);
    EXPECT_FALSE(ciclo->sol()->visivel());
    EXPECT_TRUE(ciclo->lua()->visivel());
    EXPECT_NEAR(ciclo->lua()->energia, 0.32f, FOLGA);  // 4 · 0,883 passa de 1
    EXPECT_NEAR(real_uniforme(ceu(), "brilho_lua"), 1.0f, FOLGA);
    EXPECT_EQ(ciclo->lua()->cor, Cor::hex("9fb6ff"));
    esperar_vetor(ciclo->lua()->direcao(), -CicloDia::direcao_lua(0.0));
}

TEST_F(CenaCiclo, SeisHorasSolNoHorizonteEscondidoEDeNoite) {
    entrar();
    ciclo->definir_hora(6.0);
    esperar_vetor(*ceu().parametros().obter_como<Vetor3>("dir_sol"), Vetor3(1, 0, 0));
    // Visibility needs a height strictly above zero. With the sun and the moon both exactly on the
    // horizon, neither is shown.
    EXPECT_FALSE(ciclo->sol()->visivel());
    EXPECT_FALSE(ciclo->lua()->visivel());
    EXPECT_NEAR(ciclo->fator_noite(), 0.6f, 1e-4f);
    EXPECT_TRUE(ciclo->noite());
    EXPECT_NEAR(real_uniforme(ceu(), "brilho_sol"), 0.4f, 1e-4f);
}

TEST_F(CenaCiclo, LuaNuncaVisivelComOSolEOrientacaoFicaAbaixoDoLimite) {
    entrar();
    for (double h = 0.0; h < 24.0; h += 0.05) {
        ciclo->definir_hora(h);
        EXPECT_FALSE(ciclo->sol()->visivel() && ciclo->lua()->visivel()) << h;
        // The height comes from hora(), the value the node kept, and not from h. The repeated sum
        // of 0.05 can sit a rounding error away from 6 or 18, just where the sign of the height
        // flips.
        EXPECT_EQ(ciclo->sol()->visivel(), CicloDia::direcao_sol(ciclo->hora()).y > 0.0f) << h;
    }
    // Com o sol abaixo de −0,2 a orientação do sol fica a última que teve.
    ciclo->definir_hora(20.0);
    const Vetor3 antes = ciclo->sol()->direcao();
    ciclo->definir_hora(23.0);
    // Guards the premise: if the sun's path changed and 23 h were no longer below the limit, the
    // comparison after it would prove nothing.
    ASSERT_LT(CicloDia::direcao_sol(23.0).y, -0.2f);
    esperar_vetor(ciclo->sol()->direcao(), antes, 1e-5f);
}

TEST_F(CenaCiclo, MudancaPequenaNaoAplicaMasParametroDeAparenciaForca) {
    entrar();
    // The version counter serves as a write detector: it stays equal while no uniform is written,
    // so the test can tell a skipped application from one that wrote the same colours.
    const uint64_t v0 = ceu().parametros().versao();
    ciclo->definir_hora(10.5);
    ciclo->definir_hora(10.505);
    EXPECT_EQ(ceu().parametros().versao(), v0);
    EXPECT_NEAR(ciclo->hora(), 10.505f, 1e-5f);  // a hora é guardada mesmo sem aplicar

    ciclo->definir_tom_ceu(Cor(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(ceu().parametros().versao(), v0);  // definir o tom não aplica nada sozinho
    // The hour equals the one last applied, a difference of 0 that would normally be skipped. It
    // is applied because the changed tone marked the look as pending.
    ciclo->definir_hora(10.5);
    EXPECT_NE(ceu().parametros().versao(), v0);
    esperar_cor(*cor_uniforme(ceu(), "cor_topo"), CicloDia::_cores(10.5).topo * Cor(0.5f, 0.5f, 0.5f), "tom");

    // A comparação é a diferença simples, sem volta: 23,995 depois de 0,0 aplica.
    ciclo->definir_hora(0.0);
    const uint64_t v1 = ceu().parametros().versao();
    // On a 24 h circle 23.995 is only 0.005 from 0.0, the same distance that was skipped above. By
    // plain subtraction it is 23.995, so it counts as a large change.
    ciclo->definir_hora(23.995);
    EXPECT_NE(ceu().parametros().versao(), v1);
}

TEST_F(CenaCiclo, NuvensSoMandamCoresQuandoHaNuvens) {
    entrar();
    // Sweeps a whole day with no clouds requested; hour changes alone must not create any of the
    // three cloud uniforms.
    for (double h = 0.0; h < 24.0; h += 1.3) ciclo->definir_hora(h);
    EXPECT_EQ(ceu().parametro("cor_nuvem"), nullptr);
    EXPECT_EQ(ceu().parametro("cor_nuvem_sombra"), nullptr);
    EXPECT_EQ(ceu().parametro("nuvens"), nullptr);

    ciclo->definir_hora(12.0);
    // The amount is clamped to 1. The call also reapplies the current hour at once, so the cloud
    // colours below exist without another definir_hora.
    ciclo->definir_nuvens(2.0);
    EXPECT_FLOAT_EQ(ciclo->nuvens(), 1.0f);
    EXPECT_FLOAT_EQ(real_uniforme(ceu(), "nuvens"), 1.0f);
    // Ao meio-dia o fator de noite é 0: cinza por 0,7 a partir do horizonte; sombra escurecida por 0,25.
    const ChaveCiclo k = CicloDia::_cores(12.0);
    esperar_cor(*cor_uniforme(ceu(), "cor_nuvem"), k.horizonte.interpolada(Cor(0.86f, 0.87f, 0.86f), 0.7f),
                "nuvem");
    // The order of the mixes matters: top towards horizon, then towards grey by 0.35 times the
    // cloud amount, and darkening last. Darkening earlier would leave the grey part undimmed.
    esperar_cor(
        *cor_uniforme(ceu(), "cor_nuvem_sombra"),
        k.topo.interpolada(k.horizonte, 0.35f).interpolada(Cor(0.45f, 0.5f, 0.5f), 0.35f).escurecida(0.25f),
        "sombra");

    // À meia-noite (f = 1) a nuvem vai quase toda para o topo; a sombra escurece 0,65.
    ciclo->definir_nuvens(0.5);
    ciclo->definir_hora(0.0);
    const ChaveCiclo n = CicloDia::_cores(0.0);
    // With half the clouds the grey weight falls from 0.7 to 0.6. The pull towards the top colour
    // comes after the grey, with weight 0.9 at full night and none at noon.
    esperar_cor(*cor_uniforme(ceu(), "cor_nuvem"),
                n.horizonte.interpolada(Cor(0.86f, 0.87f, 0.86f), 0.6f).interpolada(n.topo, 0.9f),
                "nuvem noite");
    // Half the clouds also halve the grey weight of the shadow: 0.35 · 0.5 = 0.175.
    esperar_cor(
        *cor_uniforme(ceu(), "cor_nuvem_sombra"),
        n.topo.interpolada(n.horizonte, 0.35f).interpolada(Cor(0.45f, 0.5f, 0.5f), 0.175f).escurecida(0.65f),
        "sombra noite");

    // Sem nuvens de novo: as cores ficam como estavam.
    const Cor antes = *cor_uniforme(ceu(), "cor_nuvem");
    // Zero clouds still sends nuvens = 0 to the sky, but the two colour uniforms are skipped, so
    // they keep the midnight values even after the hour moves to noon.
    ciclo->definir_nuvens(0.0);
    ciclo->definir_hora(12.0);
    EXPECT_EQ(*cor_uniforme(ceu(), "cor_nuvem"), antes);
    EXPECT_FLOAT_EQ(real_uniforme(ceu(), "nuvens"), 0.0f);
}

TEST_F(CenaCiclo, NuvensENevoaGuardadasAntesValemAoEntrar) {
    auto c = std::make_unique<CicloDia>();
    // No sky or environment exists yet, so both requests wait in the node and are carried out when
    // it enters the tree.
    c->definir_nuvens(0.7);
    c->nevoa_baixa(2.0, 0.3);
    entrar(std::move(c));
    EXPECT_FLOAT_EQ(real_uniforme(ceu(), "nuvens"), 0.7f);
    EXPECT_TRUE(ciclo->ambiente()->nevoa_altura_ligada);
    EXPECT_FLOAT_EQ(ciclo->ambiente()->nevoa_altura, 2.0f);
    EXPECT_FLOAT_EQ(ciclo->ambiente()->nevoa_altura_densidade, 0.3f);
    EXPECT_FLOAT_EQ(ciclo->nuvens(), 0.7f);
    // As nuvens pedidas também entram nas cores das nuvens da primeira aplicação.
    EXPECT_NE(ceu().parametro("cor_nuvem"), nullptr);
}

TEST_F(CenaCiclo, NevoaBaixaLigaANevoaDeAlturaEReaplica) {
    entrar();
    ciclo->definir_hora(12.0);
    ciclo->ambiente()->nevoa_cor_luz = Cor(1, 0, 1);  // sujado de propósito: a reaplicação corrige
    // The hour has not changed since the last application, so the spoiled fog colour can only be
    // repaired if this call forces a new one.
    ciclo->nevoa_baixa(1.2, 0.35);
    const motor::Ambiente& a = *ciclo->ambiente();
    EXPECT_TRUE(a.nevoa_altura_ligada);
    EXPECT_FLOAT_EQ(a.nevoa_altura, 1.2f);
    EXPECT_FLOAT_EQ(a.nevoa_altura_densidade, 0.35f);
    EXPECT_FLOAT_EQ(ciclo->nevoa_baixa_altura(), 1.2f);
    EXPECT_FLOAT_EQ(ciclo->nevoa_baixa_densidade(), 0.35f);
    esperar_cor(a.nevoa_cor_luz, Cor::hex("9cb6d0"), "neblina reaplicada");
}

TEST_F(CenaCiclo, SombrasDoSolLigamComAlcanceELuaNunca) {
    entrar();
    // Switched on by hand to show that sombras() does more than leave the moon alone: it turns the
    // moon's shadow off, even when asked to enable shadows.
    ciclo->lua()->sombra = true;
    ciclo->sombras(true, 65.0);
    EXPECT_TRUE(ciclo->sol()->sombra);
    EXPECT_FLOAT_EQ(ciclo->sol()->distancia_max_sombra, 65.0f);
    EXPECT_FALSE(ciclo->lua()->sombra);
    // Leaving out the distance means the default of 120; it does not keep the 65 from the previous
    // call.
    ciclo->sombras(true);
    EXPECT_FLOAT_EQ(ciclo->sol()->distancia_max_sombra, 120.0f);
    ciclo->sombras(false, 40.0);
    EXPECT_FALSE(ciclo->sol()->sombra);
}

TEST_F(CenaCiclo, BrilhosSeguemAHoraEMaterialLiberadoEPulado) {
    entrar();
    auto janela = motor::MaterialPadrao::criar();
    janela->emissao_ligada = true;
    // A null material is ignored and adds no entry, so the count stays at 0.
    ciclo->registrar_brilho(nullptr, 0.1f, 2.0f);
    EXPECT_EQ(ciclo->contar_brilhos(), 0u);
    ciclo->registrar_brilho(janela, 0.2f, 2.2f);
    EXPECT_FLOAT_EQ(janela->energia_emissao, 0.2f);  // 10,5 h: fator 0 já no registro

    ciclo->definir_hora(0.0);
    EXPECT_FLOAT_EQ(janela->energia_emissao, 2.2f);
    ciclo->definir_hora(6.0);
    // The energy goes linearly from the day value to the night value with the night factor: 0.2 +
    // (2.2 − 0.2) · 0.6 = 1.4.
    EXPECT_NEAR(janela->energia_emissao, 0.2f + 2.0f * 0.6f, 1e-4f);
    ciclo->definir_hora(12.0);
    EXPECT_FLOAT_EQ(janela->energia_emissao, 0.2f);

    {
        // The material dies at the end of this block because the cycle's list does not keep it
        // alive. Whoever registers a material must hold on to it.
        auto passageiro = motor::MaterialPadrao::criar();
        ciclo->registrar_brilho(passageiro, 0.0f, 1.0f);
    }
    ciclo->definir_hora(22.0);  // a entrada morta é pulada
    EXPECT_FLOAT_EQ(janela->energia_emissao, 2.2f);
    // The dead entry still counts: it is skipped when the energies are updated, not removed from
    // the list.
    EXPECT_EQ(ciclo->contar_brilhos(), 2u);

    // Registrado antes de entrar: a energia da hora guardada vale já.
    CicloDia solto;
    // This cycle never enters a tree, so its night flag stays off. Registration works from the
    // factor of the stored hour instead, which is 1 at 1 h, hence the full 3.0.
    solto.definir_hora(1.0);
    auto lampada = motor::MaterialPadrao::criar();
    solto.registrar_brilho(lampada, 0.0f, 3.0f);
    EXPECT_FLOAT_EQ(lampada->energia_emissao, 3.0f);
}

TEST_F(CenaCiclo, PeriodoDaHora) {
    entrar();
    // Each period includes its first hour and excludes its last. The name depends on the clock and
    // not on the night flag: 6.0 is already Manhã while noite() is still true, and 17.99 is still
    // Tarde after night has begun.
    const std::pair<double, const char*> casos[] = {{0.0, "Madrugada"}, {5.99, "Madrugada"}, {6.0, "Manhã"},
                                                    {11.9, "Manhã"},    {12.0, "Tarde"},     {17.99, "Tarde"},
                                                    {18.0, "Noite"},    {23.9, "Noite"}};
    for (const auto& [h, p] : casos) {
        ciclo->definir_hora(h);
        EXPECT_EQ(ciclo->periodo(), p) << h;
    }
}

// --- luzes noturnas ---

struct CenaLuzes : CenaCiclo {
    // Parent of the cycle and of vizinha; lampiao and nao_3d hang under a sibling branch, which is
    // what separates the two search ranges.
    motor::No* cena = nullptr;
    motor::LuzOmni* lampiao = nullptr;  // em outra parte da árvore
    motor::LuzOmni* vizinha = nullptr;  // ao lado do ciclo
    motor::No* nao_3d = nullptr;        // no grupo, mas não é 3D
    // Each notice in order of arrival, so tests can check both how many were sent and which way
    // the flag went.
    std::vector<bool> avisos;

    // All three group members start hidden, so one that turns visible was switched by the cycle.
    void SetUp() override {
        auto* outra = arvore.raiz()->criar_filho<motor::No3D>("Outra");
        lampiao = outra->criar_filho<motor::LuzOmni>("Lampiao");
        lampiao->adicionar_ao_grupo("luz_noturna");
        lampiao->esconder();
        nao_3d = outra->criar_filho<motor::No>("Marca");
        nao_3d->adicionar_ao_grupo("luz_noturna");
        nao_3d->esconder();
        cena = arvore.raiz()->criar_filho<motor::No3D>("Cena");
        vizinha = cena->criar_filho<motor::LuzOmni>("Vizinha");
        vizinha->adicionar_ao_grupo("luz_noturna");
        vizinha->esconder();
    }
    CicloDia* montar(bool so_abaixo_do_pai) {
        auto c = std::make_unique<CicloDia>();
        // Set before the node joins the tree, because entering already applies the stored hour.
        c->luzes_so_abaixo_do_pai = so_abaixo_do_pai;
        ciclo = cena->adicionar_filho(std::move(c));
        // Connected after entry, so avisos records only what happens from here on. The default
        // hour is daytime, so the flag starts off.
        ciclo->noite_mudou.conectar([this](bool n) { avisos.push_back(n); });
        return ciclo;
    }
};

TEST_F(CenaLuzes, AoAnoitecerAcendeAsLuzesDaArvoreEAvisaUmaVez) {
    montar(false);
    ciclo->definir_hora(17.9);
    EXPECT_FALSE(ciclo->noite());
    EXPECT_TRUE(avisos.empty());
    EXPECT_FALSE(lampiao->visivel());

    ciclo->definir_hora(18.0);
    EXPECT_TRUE(ciclo->noite());
    EXPECT_EQ(avisos, std::vector<bool>{true});
    EXPECT_TRUE(lampiao->visivel());
    EXPECT_TRUE(vizinha->visivel());
    EXPECT_FALSE(nao_3d->visivel());  // só nós 3D

    // Both hours lie in the same night. Crossing midnight, or jumping several hours, sends no
    // second notice while the flag stays the same.
    ciclo->definir_hora(22.0);
    ciclo->definir_hora(3.0);
    EXPECT_EQ(avisos.size(), 1u);

    // Sunrise at 6 does not end the night: the flag turns off near 6.071, so 6.05 is still night
    // and 6.1 is day.
    ciclo->definir_hora(6.05);
    EXPECT_TRUE(ciclo->noite());
    ciclo->definir_hora(6.1);
    EXPECT_FALSE(ciclo->noite());
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
    EXPECT_FALSE(lampiao->visivel());
    EXPECT_FALSE(vizinha->visivel());
}

TEST_F(CenaLuzes, LuzAcrescentadaDepoisFicaComAPropriaVisibilidadeAteATroca) {
    montar(false);
    ciclo->definir_hora(20.0);
    auto* nova = cena->criar_filho<motor::LuzOmni>("Nova");
    nova->adicionar_ao_grupo("luz_noturna");
    nova->esconder();
    // Night is already on, and the group is only touched when the flag changes, so the new light
    // stays hidden.
    ciclo->definir_hora(21.0);
    EXPECT_FALSE(nova->visivel());
    // A full round through day is needed: only the next nightfall searches the group again and
    // finds the new light.
    ciclo->definir_hora(9.0);
    ciclo->definir_hora(20.0);
    EXPECT_TRUE(nova->visivel());
}

TEST_F(CenaLuzes, CicloDeCenaCarregadaSoTrocaAbaixoDoPai) {
    montar(true);
    // vizinha is below the cycle's parent and lights up; lampiao is in the same group but in
    // another branch, so it is left alone.
    ciclo->definir_hora(23.0);
    EXPECT_TRUE(vizinha->visivel());
    EXPECT_FALSE(lampiao->visivel());
}

TEST_F(CenaLuzes, ForaDaCenaNadaETrocado) {
    montar(false);
    // Keeps the removed node alive until the end of the test; without holding this result the
    // ciclo pointer would dangle.
    auto solto = cena->remover_filho(ciclo);
    ASSERT_NE(solto, nullptr);
    ciclo->definir_hora(23.0);
    EXPECT_TRUE(ciclo->noite());  // a marca anda (o ambiente já existe)
    // The signal is still sent from outside the tree. Only the group's lights stay as they were,
    // as the cycle is no longer in the scene to reach them.
    EXPECT_EQ(avisos, std::vector<bool>{true});
    EXPECT_FALSE(lampiao->visivel());
    EXPECT_FALSE(vizinha->visivel());
}

// --- levado pelo tempo da árvore ---

// Como os controladores de cena: a cada 2 s de tempo da árvore manda ao ciclo os minutos do dia / 60
// de um relógio de jogo que anda um minuto de jogo por segundo.
class ControladorHora : public motor::No {
  public:
    ControladorHora(CicloDia* ciclo, double minutos_iniciais)
        : motor::No("Controlador"), _ciclo(ciclo), _minutos(minutos_iniciais) {}
    int chamadas = 0;

  protected:
    void _processar(double delta) override {
        // Wraps at 1440 minutes, so the hour passed on stays below 24 when the clock goes past
        // midnight.
        _minutos = std::fmod(_minutos + delta, 1440.0);
        _acumulado += delta;
        if (_acumulado < 2.0) return;
        // Subtracts the period instead of clearing the sum, so any excess carries over and the
        // calls do not drift away from tree time.
        _acumulado -= 2.0;
        ++chamadas;
        _ciclo->definir_hora(_minutos / 60.0);
    }

  private:
    CicloDia* _ciclo;
    double _minutos;
    double _acumulado = 0.0;
};

TEST_F(CenaLuzes, CicloLevadoPeloTempoDaArvore) {
    montar(false);
    auto janela = motor::MaterialPadrao::criar();
    ciclo->registrar_brilho(janela, 0.0f, 2.0f);
    // Começa às 17:00 de jogo: às 17:56 anoitece, 56 s depois.
    auto* ctl = arvore.raiz()->criar_filho<ControladorHora>(ciclo, 17.0 * 60.0);
    // 200 frames of 0.25 s, with one call every 8 frames, give the 25 calls. The last one lands on
    // the final frame, so the cycle's hour matches the game clock: 17:50, or 17.833.
    arvore.passar(50.0, 0.25);
    EXPECT_EQ(ctl->chamadas, 25);
    EXPECT_FALSE(ciclo->noite());
    EXPECT_NEAR(ciclo->hora(), 17.0 + 50.0 / 60.0, 0.01);
    EXPECT_FALSE(lampiao->visivel());
    // O brilho já sobe no fim da tarde (fator ≈ 0,39 às 17:50), antes de a marca de noite virar.
    EXPECT_NEAR(janela->energia_emissao, 2.0f * ciclo->fator_noite(), 1e-5f);
    // With energy running from 0 to 2, these bounds put the night factor between 0.25 and 0.5:
    // already rising, but below the 0.5 that turns the flag on.
    EXPECT_GT(janela->energia_emissao, 0.5f);
    EXPECT_LT(janela->energia_emissao, 1.0f);

    arvore.passar(10.0, 0.25);  // 18:00
    EXPECT_TRUE(ciclo->noite());
    EXPECT_EQ(avisos, std::vector<bool>{true});
    EXPECT_TRUE(lampiao->visivel());
    EXPECT_NEAR(janela->energia_emissao, 2.0f * 0.6f, 0.05f);

    // Uma noite inteira e a manhã seguinte: de volta ao dia às 6:04.
    arvore.passar(13.0 * 60.0, 0.25);  // 7:00
    // 13 · 60 s are 780 game minutes, from 18:00 past midnight to 7:00. Hundreds of small hour
    // changes in between add just one notice, the return to day.
    EXPECT_FALSE(ciclo->noite());
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));
    EXPECT_FALSE(lampiao->visivel());
    EXPECT_EQ(ciclo->periodo(), "Manhã");
}

}  // namespace
}  // namespace ididu
