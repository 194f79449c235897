// Misturador: ganhos em dB, barramentos (mudo, Master, envio), tom por reamostragem, repetição
// sem estalo, pausa e reinício. Tudo medido no buffer de saída.
#include "motor/audio/misturador.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace motor {
namespace {

constexpr int FREQ = 48000;

std::shared_ptr<Som> constante(float valor, size_t quadros, int freq = FREQ) {
    auto s = std::make_shared<Som>();
    s->canais = 1;
    s->frequencia = freq;
    s->amostras.assign(quadros, valor);
    return s;
}

// Senoide com um número inteiro de períodos: a emenda da repetição é contínua no próprio sinal.
// A fase de 45° põe na emenda valor e inclinação altos: um zero inserido ou uma amostra repetida
// ali viram saltos maiores que o passo normal do sinal.
std::shared_ptr<Som> senoide(int periodos, size_t quadros, float amplitude = 0.5f) {
    auto s = std::make_shared<Som>();
    s->canais = 1;
    s->frequencia = FREQ;
    s->amostras.resize(quadros);
    for (size_t i = 0; i < quadros; ++i) {
        s->amostras[i] =
            amplitude *
            static_cast<float>(std::sin(2.0 * M_PI * periodos * static_cast<double>(i) / quadros + M_PI / 4));
    }
    return s;
}

std::vector<float> misturar(Misturador& m, size_t quadros) {
    std::vector<float> saida(quadros * 2);
    m.misturar(saida.data(), quadros);
    return saida;
}

float pico(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(Misturador, DuasVozesEmZeroEMenosDozeDbDaoRazaoQuatroParaUm) {
    Misturador m(FREQ);
    TocadorSom a(&m), b(&m);
    a.definir_som(constante(0.4f, 1000));
    b.definir_som(constante(0.4f, 1000));
    b.definir_volume_db(-12.0f);
    a.tocar();
    auto so_a = misturar(m, 100);
    a.parar();
    b.tocar();
    auto so_b = misturar(m, 100);
    EXPECT_NEAR(so_a[10] / so_b[10], 3.98f, 0.02f);  // 10^(12/20)
    a.tocar();
    b.tocar();
    auto juntas = misturar(m, 100);
    EXPECT_NEAR(juntas[10], so_a[10] + so_b[10], 1e-6f);
}

TEST(Misturador, BarramentoMudoSilenciaEMasterMenosSeisDbCortaPelaMetade) {
    Misturador m(FREQ);
    const int efeitos = m.adicionar_barramento("Efeitos");
    ASSERT_EQ(efeitos, 1);
    EXPECT_EQ(m.indice_barramento("Efeitos"), 1);
    EXPECT_EQ(m.indice_barramento("Master"), 0);
    EXPECT_EQ(m.indice_barramento("Nada"), -1);
    EXPECT_EQ(m.envio(efeitos), "Master");

    TocadorSom musica(&m), efeito(&m);
    musica.definir_som(constante(0.3f, 10000));
    efeito.definir_som(constante(0.2f, 10000));
    efeito.definir_barramento("Efeitos");
    musica.tocar();
    efeito.tocar();
    const float cheio = misturar(m, 64)[0];
    EXPECT_NEAR(cheio, 0.5f, 1e-6f);

    m.definir_mudo(efeitos, true);
    EXPECT_NEAR(misturar(m, 64)[0], 0.3f, 1e-6f);
    musica.definir_barramento("Efeitos");
    EXPECT_EQ(pico(misturar(m, 64)), 0.0f);

    m.definir_mudo(efeitos, false);
    m.definir_volume_db(0, -6.0206f);
    auto metade = misturar(m, 64);
    EXPECT_NEAR(metade[0], cheio / 2.0f, 1e-4f);
    EXPECT_NEAR(metade[1], cheio / 2.0f, 1e-4f);

    m.definir_mudo(0, true);
    EXPECT_EQ(pico(misturar(m, 64)), 0.0f);
}

TEST(Misturador, CadeiaDeEnviosMultiplicaGanhosENaoFazCiclo) {
    Misturador m(FREQ);
    const int musica = m.adicionar_barramento("Musica");
    const int fundo = m.adicionar_barramento("Fundo");
    m.definir_envio(fundo, "Musica");
    m.definir_volume_db(musica, -6.0206f);
    m.definir_volume_db(fundo, -6.0206f);
    EXPECT_NEAR(m.ganho_efetivo(fundo), 0.25f, 1e-4f);
    // Mandar para si mesmo ou para um barramento posterior faria ciclo: vai direto para Master.
    m.definir_envio(musica, "Fundo");
    EXPECT_NEAR(m.ganho_efetivo(musica), 0.5f, 1e-4f);
    EXPECT_NEAR(m.ganho_efetivo(fundo), 0.25f, 1e-4f);
    // Tocador num barramento que não existe toca em Master.
    TocadorSom t(&m);
    t.definir_som(constante(0.5f, 100));
    t.definir_barramento("Inexistente");
    t.tocar();
    EXPECT_NEAR(misturar(m, 10)[0], 0.5f, 1e-6f);
}

TEST(Misturador, TomDobradoTerminaNaMetadeDoTempo) {
    Misturador m(FREQ);
    TocadorSom t(&m);
    t.definir_som(constante(0.5f, 4800));  // 0,1 s
    int avisos = 0;
    t.ao_terminar = [&] { ++avisos; };
    auto contar_quadros_com_som = [&](float tom) {
        t.definir_escala_tom(tom);
        t.tocar();
        auto s = misturar(m, 12000);
        size_t com_som = 0;
        for (size_t q = 0; q < 12000; ++q) com_som += s[q * 2] != 0.0f;
        return com_som;
    };
    EXPECT_EQ(contar_quadros_com_som(1.0f), 4800u);
    EXPECT_EQ(contar_quadros_com_som(2.0f), 2400u);
    EXPECT_EQ(contar_quadros_com_som(0.5f), 9600u);
    EXPECT_EQ(avisos, 3);
    EXPECT_FALSE(t.tocando());
    // Fora da faixa fica no limite.
    t.definir_escala_tom(5.0f);
    EXPECT_EQ(t.escala_tom(), 2.0f);
    t.definir_escala_tom(0.1f);
    EXPECT_EQ(t.escala_tom(), 0.5f);
}

TEST(Misturador, FrequenciaDoSomDiferenteEReamostrada) {
    Misturador m(FREQ);
    TocadorSom t(&m);
    t.definir_som(constante(0.5f, 2205, 22050));  // 0,1 s a 22050 Hz
    t.tocar();
    auto s = misturar(m, 9600);
    size_t com_som = 0;
    for (size_t q = 0; q < 9600; ++q) com_som += s[q * 2] != 0.0f;
    EXPECT_NEAR(static_cast<double>(com_som), 4800.0, 2.0);
}

TEST(Misturador, RepeticaoEmendaSemEstalo) {
    for (float tom : {1.0f, 1.37f, 0.61f}) {
        SCOPED_TRACE(tom);
        Misturador m(FREQ);
        TocadorSom t(&m);
        t.definir_som(senoide(3, 1000));
        t.definir_repetir(true);
        t.definir_escala_tom(tom);
        t.tocar();
        // Vários trechos curtos: a emenda cai em pontos diferentes dos limites do buffer.
        std::vector<float> tudo;
        for (int i = 0; i < 17; ++i) {
            auto s = misturar(m, 333);
            tudo.insert(tudo.end(), s.begin(), s.end());
        }
        EXPECT_TRUE(t.tocando());
        // Maior passo possível do sinal: derivada máxima da senoide vezes o avanço por quadro.
        const float passo_max = 0.5f * static_cast<float>(2.0 * M_PI * 3 / 1000.0) * tom;
        float maior = 0.0f;
        for (size_t q = 1; q < tudo.size() / 2; ++q)
            maior = std::max(maior, std::abs(tudo[q * 2] - tudo[(q - 1) * 2]));
        EXPECT_LE(maior, passo_max * 1.01f);
        EXPECT_GT(pico(tudo), 0.49f);
    }
}

TEST(Misturador, PausaRetomaDoMesmoPontoERecomecoCorta) {
    Misturador m(FREQ);
    TocadorSom t(&m);
    auto rampa = std::make_shared<Som>();
    rampa->frequencia = FREQ;
    for (int i = 0; i < 1000; ++i) rampa->amostras.push_back(i / 1000.0f);
    t.definir_som(rampa);
    t.tocar();
    misturar(m, 100);
    t.definir_pausado(true);
    EXPECT_EQ(pico(misturar(m, 100)), 0.0f);
    EXPECT_TRUE(t.tocando());
    EXPECT_EQ(m.tocadores_ativos(), 0);
    t.definir_pausado(false);
    EXPECT_NEAR(misturar(m, 1)[0], 0.1f, 1e-6f);
    // Tocar de novo volta ao começo, sem somar a execução anterior.
    t.tocar();
    EXPECT_NEAR(misturar(m, 1)[0], 0.0f, 1e-6f);
    t.tocar(500.0 / FREQ);
    EXPECT_NEAR(misturar(m, 1)[0], 0.5f, 1e-6f);
    t.parar();
    EXPECT_FALSE(t.tocando());
    EXPECT_EQ(pico(misturar(m, 10)), 0.0f);
}

TEST(Misturador, EstereoFicaNosCanaisESaidaELimitada) {
    Misturador m(FREQ);
    TocadorSom t(&m), u(&m);
    auto s = std::make_shared<Som>();
    s->canais = 2;
    s->frequencia = FREQ;
    s->amostras = {0.25f, -0.75f, 0.25f, -0.75f, 0.25f, -0.75f};
    t.definir_som(s);
    t.tocar();
    auto saida = misturar(m, 2);
    EXPECT_FLOAT_EQ(saida[0], 0.25f);
    EXPECT_FLOAT_EQ(saida[1], -0.75f);
    t.tocar();
    u.definir_som(s);
    u.tocar();
    EXPECT_FLOAT_EQ(misturar(m, 1)[1], -1.0f);  // -1,5 somado, limitado
}

TEST(Misturador, TocadorSobreviveAoMisturadorEAvisoPodeDestruirOutro) {
    auto m = std::make_unique<Misturador>(FREQ);
    auto a = std::make_unique<TocadorSom>(m.get());
    auto b = std::make_unique<TocadorSom>(m.get());
    a->definir_som(constante(0.1f, 10));
    b->definir_som(constante(0.1f, 10));
    a->ao_terminar = [&] { b.reset(); };
    b->ao_terminar = [&] { a.reset(); };
    a->tocar();
    b->tocar();
    misturar(*m, 100);  // o primeiro aviso destrói o outro tocador antes do aviso dele
    EXPECT_TRUE((a == nullptr) != (b == nullptr));
    TocadorSom c(m.get());
    m.reset();
    c.definir_som(constante(0.1f, 10));
    c.tocar();  // sem misturador: não toca, não quebra
    EXPECT_FALSE(c.tocando());
}

// Som é um registro público: um montado à mão com frequência zero ou negativa não toca (o passo de
// reamostragem ficaria parado ou andaria para trás, lendo antes do começo das amostras).
TEST(Misturador, SomComFrequenciaInvalidaNaoToca) {
    for (int freq : {0, -44100}) {
        SCOPED_TRACE(freq);
        Misturador m(FREQ);
        TocadorSom t(&m);
        t.definir_som(constante(0.5f, 100, freq));
        t.tocar();
        EXPECT_FALSE(t.tocando());
        EXPECT_EQ(pico(misturar(m, 256)), 0.0f);
    }
}

}  // namespace
}  // namespace motor
