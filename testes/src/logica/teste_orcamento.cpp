// Presets gráficos e escolha automática: passos da escada e textos da decisão medida.
#include "src/logica/escolha_automatica.hpp"
#include "src/logica/orcamento.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

// Equal size plus the presence of each medio key means the key sets are identical, so switching
// presets cannot make a key vanish. A key added to one preset must be added to the others.
TEST(Orcamento, TabelaTemTodasAsChavesEmTodoPreset) {
    const Valor& medio = Orcamento::dados("medio");
    ASSERT_EQ(Orcamento::PRESETS().size(), 4u);
    for (const auto& nome : Orcamento::ORDEM) {
        const Valor& p = Orcamento::dados(nome);
        EXPECT_EQ(p.size(), medio.size()) << nome;
        for (auto it = medio.begin(); it != medio.end(); ++it)
            EXPECT_TRUE(p.contains(it.key())) << nome << it.key();
    }
    // Inteiros e reais como a tabela os escreve.
    EXPECT_TRUE(Orcamento::valor("alto", "luzes").is_number_integer());
    EXPECT_EQ(Orcamento::valor("alto", "luzes"), 64);
    // JSON numbers compare equal across integer and real, so the type needs its own check: the
    // equality on luzes would also accept 64.0.
    EXPECT_TRUE(Orcamento::valor("medio", "distancia_visao").is_number_float());
    EXPECT_TRUE(Orcamento::valor("medio", "escala_3d").is_number_float());
    EXPECT_EQ(Orcamento::valor("celular", "orc_download_mb"), 120);
    EXPECT_EQ(Orcamento::valor("baixo", "sombra_de_contato"), true);
}

TEST(Orcamento, ConsultasComNomesForaDaTabela) {
    EXPECT_TRUE(Orcamento::existe("baixo"));
    EXPECT_FALSE(Orcamento::existe("auto"));
    EXPECT_FALSE(Orcamento::existe("ultra"));
    // An unknown preset yields the medio data instead of failing, and rotulo does likewise. The
    // name auto is a special case: it has its own label, yet existe rejects it.
    EXPECT_EQ(Orcamento::dados("ultra"), Orcamento::dados("medio"));
    EXPECT_EQ(Orcamento::rotulo("auto"), "Automático");
    EXPECT_EQ(Orcamento::rotulo("medio"), "Médio");
    EXPECT_EQ(Orcamento::rotulo("xyz"), "Médio");
    EXPECT_EQ(Orcamento::valor("alto", "nao_existe", 7), 7);
    EXPECT_TRUE(Orcamento::valor("alto", "nao_existe").is_null());
    EXPECT_EQ(Orcamento::sombra("celular")["ligada"], false);
    EXPECT_EQ(Orcamento::sombra("celular")["atlas"], 1024);
    EXPECT_EQ(Orcamento::sombra("alto")["atlas"], 4096);
    EXPECT_EQ(Orcamento::sombra("medio")["alcance"], 65.0);
    EXPECT_EQ(Orcamento::inicial(true), "celular");
    EXPECT_EQ(Orcamento::inicial(false), "medio");
}

// The steps run baixo, medio, alto, and the two ends return themselves. A name outside the ladder
// comes back unchanged, rather than turning into medio as it does in dados.
TEST(Orcamento, PassosDaEscadaNuncaEntramNemSaemDoCelular) {
    struct Caso {
        const char* de;
        const char* abaixo;
        const char* acima;
    } casos[] = {
        {"celular", "celular", "celular"}, {"baixo", "baixo", "medio"}, {"medio", "baixo", "alto"},
        {"alto", "medio", "alto"},         {"auto", "auto", "auto"},    {"x", "x", "x"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Orcamento::abaixo(c.de), c.abaixo) << c.de;
        EXPECT_EQ(Orcamento::acima(c.de), c.acima) << c.de;
    }
}

// Alimenta quadros de duração constante até a escolha devolver algo que não seja MEDINDO.
std::string medir(EscolhaAutomatica& e, double fps, int* quadros = nullptr) {
    // The count includes the frame that brings the decision; the check for 416 frames in the last
    // test relies on that.
    int n = 0;
    for (;;) {
        ++n;
        std::string r = e.amostra(1.0 / fps);
        if (r != EscolhaAutomatica::MEDINDO) {
            if (quadros) *quadros = n;
            return r;
        }
        // A choice stuck in MEDINDO ends with a text that matches no expected answer, so the test
        // fails instead of hanging.
        if (n > 100000) return "laço sem fim";
    }
}

TEST(EscolhaAutomatica, InicioDependeDaPlataforma) {
    EXPECT_EQ(EscolhaAutomatica("auto", false).preset, "medio");
    EXPECT_EQ(EscolhaAutomatica("xyz", false).preset, "medio");
    EXPECT_EQ(EscolhaAutomatica("baixo", false).preset, "baixo");
    EXPECT_EQ(EscolhaAutomatica("alto", true).preset, "celular");
    EXPECT_EQ(EscolhaAutomatica("auto", true).preset, "celular");
}

TEST(EscolhaAutomatica, CelularMedeUmaJanelaEFica) {
    EscolhaAutomatica e("alto", true);
    EXPECT_EQ(medir(e, 30), EscolhaAutomatica::FIM);
    EXPECT_TRUE(e.concluida);
    EXPECT_EQ(e.preset, "celular");
    EXPECT_EQ(e.motivo, "celular: preset fixo (30 fps medidos, alvo 30)");
    EXPECT_EQ(e.amostra(0.01), EscolhaAutomatica::FIM);
    Valor r = e.resultado();
    EXPECT_EQ(r["preset"], "celular");
    EXPECT_EQ(r["medidos"]["celular"]["aprovado"], true);
    EXPECT_EQ(r["medidos"]["celular"]["mediana_fps"], 30.0);
}

TEST(EscolhaAutomatica, MedioComSetentaQuadrosFica) {
    EscolhaAutomatica e("medio", false);
    EXPECT_EQ(medir(e, 70), EscolhaAutomatica::FIM);
    EXPECT_EQ(e.preset, "medio");
    EXPECT_EQ(e.motivo, "Médio mediu 70 fps (alvo 60)");
    EXPECT_EQ(e.medidos["medio"]["mediana_fps"], 70.0);
    // 1000 / 70 is 14.28 ms, kept with one decimal. 70 fps meets the target of 60 but is not
    // enough slack to try alto.
    EXPECT_EQ(e.medidos["medio"]["p90_ms"], 14.3);
}

TEST(EscolhaAutomatica, DesceEPassaSemVoltarAoJaMedido) {
    EscolhaAutomatica e("medio", false);
    EXPECT_EQ(medir(e, 50), "baixo");
    EXPECT_EQ(e.motivo, "Médio mediu 50 fps (alvo 60): desce para Baixo");
    EXPECT_FALSE(e.concluida);
    EXPECT_EQ(e.medidos["medio"]["aprovado"], false);
    // The same object goes on with baixo, whose target is 30. It passes and ends there, since
    // medio has already failed.
    EXPECT_EQ(medir(e, 60), EscolhaAutomatica::FIM);
    EXPECT_EQ(e.preset, "baixo");
    EXPECT_EQ(e.motivo, "Baixo mediu 60 fps (alvo 30)");
}

// There is no lower step for a PC, so a failed measurement still ends with FIM and keeps baixo
// instead of moving to celular.
TEST(EscolhaAutomatica, BaixoFalhandoEhOMaisLeveDoPC) {
    EscolhaAutomatica e("baixo", false);
    EXPECT_EQ(medir(e, 20), EscolhaAutomatica::FIM);
    EXPECT_EQ(e.preset, "baixo");
    EXPECT_EQ(e.motivo, "Baixo mediu 20 fps (alvo 30): é o mais leve para o PC");
}

TEST(EscolhaAutomatica, SobeComFolgaEVoltaQuandoOPesadoFalha) {
    EscolhaAutomatica e("medio", false);
    EXPECT_EQ(medir(e, 128), "alto");
    EXPECT_EQ(e.motivo, "Médio mediu 128 fps com folga: sobe para Alto");
    EXPECT_EQ(medir(e, 40), EscolhaAutomatica::FIM);
    // FIM does not mean that the preset just measured stays: alto failed, so the choice returns to
    // medio, already approved, without another window. Callers must read preset after FIM.
    EXPECT_EQ(e.preset, "medio");
    EXPECT_EQ(e.motivo, "Alto mediu 40 fps (alvo 60): volta para Médio");
}

TEST(EscolhaAutomatica, SemFolgaNoPercentilNaoSobe) {
    // Mediana rápida (128 fps), mas 20 % dos quadros lentos: o p90 passa de 1000/60 ms.
    EscolhaAutomatica e("medio", false);
    std::string r;
    for (int i = 0; r.empty(); ++i) {
        // Four frames of 7.8125 ms to one of 31.25 ms: the median stays at 128 fps, while the 90th
        // percentile falls in the slow fifth, at 31.25 ms against a limit of about 16.7 ms.
        r = e.amostra(i % 5 == 0 ? 0.03125 : 0.0078125);
        if (i > 100000) break;
    }
    EXPECT_EQ(r, EscolhaAutomatica::FIM);
    EXPECT_EQ(e.preset, "medio");
    EXPECT_EQ(e.motivo, "Médio mediu 128 fps (alvo 60)");
}

TEST(EscolhaAutomatica, AquecimentoNaoEntraNaMedidaECadaPresetLevaSeisEMeio) {
    // 1/128 and 0.25 are exact in binary, so the sums reach 2.5 s and 6.5 s without rounding. A
    // duration such as 1/60 could move the boundary by a frame.
    EscolhaAutomatica e("medio", false);
    // 2,5 s de quadros rápidos (320 × 1/128 s): se fossem guardados, a mediana passaria.
    for (int i = 0; i < 319; ++i) ASSERT_EQ(e.amostra(1.0 / 128), EscolhaAutomatica::MEDINDO);
    ASSERT_EQ(e.amostra(1.0 / 128), EscolhaAutomatica::MEDINDO);  // 2,5 s: esta já conta
    // 4 s de quadros de 0,25 s: a decisão vem exatamente no quadro que chega a 6,5 s.
    for (int i = 0; i < 15; ++i) ASSERT_EQ(e.amostra(0.25), EscolhaAutomatica::MEDINDO);
    EXPECT_EQ(e.amostra(0.25), "baixo");
    // The window holds one fast frame and sixteen of 0.25 s, so the median is 0.25 s, or 4 fps.
    EXPECT_EQ(e.medidos["medio"]["mediana_fps"], 4.0);
    // O preset seguinte começa com o seu próprio aquecimento.
    int quadros = 0;
    // Without a new warm-up the answer would come after 4 s, at frame 256.
    EXPECT_EQ(medir(e, 64, &quadros), EscolhaAutomatica::FIM);
    EXPECT_EQ(quadros, 416);  // 6,5 s × 64
}

}  // namespace
}  // namespace ididu
