// Relógio do reino: leitura do registro, avanço por quadros e os textos de hora, período e contagem.
#include "src/logica/relogio_reino.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ididu {
namespace {

// Quadros de 0,25 s, como o serviço de dados chama a cada quadro.
void passar(RelogioReino& r, double segundos) {
    for (double t = 0.0; t < segundos - 1e-9; t += 0.25) r.avancar(0.25);
}

TEST(RelogioReino, NovoNaoSabeNada) {
    const RelogioReino r;
    EXPECT_FALSE(r.conhecido());
    EXPECT_EQ(r.hora_jogo(), "—");
    EXPECT_EQ(r.texto_novo_dia(), "—");
    EXPECT_EQ(r.periodo(), "");
    EXPECT_DOUBLE_EQ(r.minutos_do_dia(), -1.0);
    EXPECT_DOUBLE_EQ(r.dias_por_dia, 4.0);
}

TEST(RelogioReino, MadrugadaViraManha) {
    RelogioReino r;
    r.atualizar(Valor::parse(
        R"({"segundos_novo_dia": 3600.0, "dias_por_dia": 4.0, "hora": "05:59", "periodo": "Madrugada", "local": "Vale"})"));
    EXPECT_TRUE(r.conhecido());
    EXPECT_EQ(r.hora_jogo(), "05:59");
    EXPECT_EQ(r.periodo(), "Madrugada");
    EXPECT_EQ(r.local, "Vale");
    passar(r, 16.0);
    EXPECT_EQ(r.hora_jogo(), "06:00");
    EXPECT_EQ(r.periodo(), "Manhã");
    EXPECT_EQ(r.texto_novo_dia(), "0h 59min 44s");
    EXPECT_NEAR(r.minutos_do_dia(), 359.0 + 16.0 * 4.0 / 60.0, 1e-9);
}

TEST(RelogioReino, MeiaNoiteDaAVolta) {
    RelogioReino r;
    r.atualizar(Valor::parse(R"({"segundos_novo_dia": 100, "hora": "23:59"})"));
    passar(r, 40.0);
    EXPECT_NEAR(r.minutos_do_dia(), 1.0 + 2.0 / 3.0, 1e-9);
    EXPECT_EQ(r.hora_jogo(), "00:01");
    EXPECT_EQ(r.periodo(), "Madrugada");
}

TEST(RelogioReino, DiasPorDiaTemPiso) {
    struct Caso {
        const char* json;
        double dias;
    };
    const Caso casos[] = {
        {R"({"dias_por_dia": 0})", 0.1},
        {R"({"dias_por_dia": -3})", 0.1},
        {R"({"dias_por_dia": 0.05})", 0.1},
        {R"({"dias_por_dia": 2})", 2.0},
        {R"({})", 4.0},
        {R"({"dias_por_dia": "8"})", 4.0},
    };
    for (const auto& c : casos) {
        RelogioReino r;
        r.atualizar(Valor::parse(c.json));
        EXPECT_DOUBLE_EQ(r.dias_por_dia, c.dias) << c.json;
    }
    // Um dia de jogo a cada dez dias reais: 600 s reais andam 1 minuto do jogo.
    RelogioReino r;
    r.atualizar(Valor::parse(R"({"dias_por_dia": 0, "hora": "12:00"})"));
    r.avancar(600.0);
    EXPECT_NEAR(r.minutos_do_dia(), 721.0, 1e-9);
}

TEST(RelogioReino, FormasDaHora) {
    struct Caso {
        const char* hora;
        double minutos;
        const char* texto;
    };
    const Caso casos[] = {
        {"07:05", 425, "07:05"},
        {"0:0", 0, "00:00"},
        {"23:59", 1439, "23:59"},
        {"12:75", 795, "13:15"},  // minutos além de 60 são aceitos
        {"25:00", 60, "01:00"},   // horas além de 24: o minuto continua dentro do dia
        {"", -1, "—"},
        {"1200", -1, "—"},
        {"10:20:30", -1, "—"},
        {"ab:cd", -1, "—"},
        {"12:", -1, "—"},
        // Pedaço negativo não é hora: não vale como a véspera nem como minutos a menos.
        {"-1:00", -1, "—"},
        {"12:-5", -1, "—"},
        {"-0:00", -1, "—"},
        {"+1:00", -1, "—"},
        // Horas enormes também se reduzem ao dia (um número grande não deixa a hora desconhecida).
        {"240000000001:00", 60, "01:00"},
        {"1:99999999999", 699, "11:39"},
        {"99999999999999999999:00", -1, "—"},  // não cabe num inteiro
    };
    for (const auto& c : casos) {
        RelogioReino r;
        r.atualizar(Valor{{"hora", c.hora}});
        EXPECT_DOUBLE_EQ(r.minutos_do_dia(), c.minutos) << c.hora;
        EXPECT_EQ(r.hora_jogo(), c.texto) << c.hora;
    }
}

TEST(RelogioReino, AvancoEnormeNaoTiraOMinutoDoDia) {
    struct Caso {
        const char* json;
        double delta;
    } casos[] = {
        {R"({"hora": "10:00", "dias_por_dia": 1e308})", 1.0 / 60.0},
        {R"({"hora": "10:00", "dias_por_dia": 1e308})", 5.0},
        {R"({"hora": "10:00", "dias_por_dia": 1e300})", 1e10},
        {R"({"hora": "10:00", "dias_por_dia": 4})", 1e307},
    };
    for (const Caso& c : casos) {
        RelogioReino r;
        r.atualizar(Valor::parse(c.json));
        for (int i = 0; i < 3; ++i) r.avancar(c.delta);
        const double m = r.minutos_do_dia();
        EXPECT_TRUE(m >= 0.0 && m < RelogioReino::MINUTOS_NO_DIA) << c.json << " " << c.delta << ": " << m;
        const std::string hora = r.hora_jogo();
        ASSERT_EQ(hora.size(), 5u) << hora;
        EXPECT_LT(std::stoi(hora.substr(0, 2)), 24) << hora;
        EXPECT_LT(std::stoi(hora.substr(3, 2)), 60) << hora;
        // E o relógio segue andando normalmente quando o registro volta ao normal.
        r.atualizar(Valor::parse(R"({"hora": "10:00"})"));
        r.avancar(15.0);
        EXPECT_EQ(r.hora_jogo(), "10:01");
    }
}

TEST(RelogioReino, RegistroNovoTrocaTudoInclusiveAHora) {
    RelogioReino r;
    r.atualizar(
        Valor::parse(R"({"segundos_novo_dia": 50, "hora": "10:00", "dias_por_dia": 2, "local": "x"})"));
    r.atualizar(Valor::parse(R"({"periodo": "Noite"})"));
    EXPECT_FALSE(r.conhecido());  // sem contagem: a barra do HUD some, mesmo com a hora andando
    EXPECT_EQ(r.periodo(), "Noite");
    EXPECT_EQ(r.hora_jogo(), "—");
    EXPECT_DOUBLE_EQ(r.minutos_do_dia(), -1.0);
    EXPECT_DOUBLE_EQ(r.dias_por_dia, 4.0);
    EXPECT_EQ(r.local, "");
    EXPECT_EQ(r.dados, Valor::parse(R"({"periodo": "Noite"})"));
}

TEST(RelogioReino, SemHoraAContagemContinua) {
    RelogioReino r;
    r.atualizar(Valor::parse(R"({"segundos_novo_dia": 7200, "periodo": "Noite"})"));
    r.avancar(1.5);
    EXPECT_TRUE(r.conhecido());
    EXPECT_EQ(r.periodo(), "Noite");
    EXPECT_EQ(r.texto_novo_dia(), "1h 59min 59s");
    EXPECT_DOUBLE_EQ(r.minutos_do_dia(), -1.0);
}

TEST(RelogioReino, SemContagemAHoraCorre) {
    RelogioReino r;
    r.atualizar(Valor::parse(R"({"hora": "17:59", "periodo": "ignorado"})"));
    EXPECT_FALSE(r.conhecido());
    EXPECT_EQ(r.texto_novo_dia(), "—");
    EXPECT_EQ(r.periodo(), "Tarde");  // com hora, o período vem dela
    r.avancar(15.0);
    EXPECT_EQ(r.periodo(), "Noite");
}

TEST(RelogioReino, ContagemParaNoZero) {
    RelogioReino r;
    r.atualizar(Valor::parse(R"({"segundos_novo_dia": 10})"));
    passar(r, 12.0);
    EXPECT_DOUBLE_EQ(r.restante, 0.0);
    EXPECT_TRUE(r.conhecido());
    EXPECT_EQ(r.texto_novo_dia(), "0h 00min 00s");
    r.avancar(100.0);
    EXPECT_DOUBLE_EQ(r.restante, 0.0);
}

TEST(RelogioReino, Formatar) {
    struct Caso {
        double segundos;
        const char* texto;
    };
    const Caso casos[] = {
        {3725.2, "1h 02min 06s"}, {0, "0h 00min 00s"},    {-5, "0h 00min 00s"},   {0.2, "0h 00min 01s"},
        {90000, "25h 00min 00s"}, {59.0, "0h 00min 59s"}, {3600, "1h 00min 00s"}, {-0.5, "0h 00min 00s"},
    };
    for (const auto& c : casos) EXPECT_EQ(RelogioReino::formatar(c.segundos), c.texto) << c.segundos;
}

}  // namespace
}  // namespace ididu
