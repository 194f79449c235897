// Canal de presença de ponta a ponta contra um servidor WSS no laço local (iniciado pelo teste), em
// tempo real: saudação com o token do Api, boas-vindas, jogadores anunciados, registros de posição a
// no máximo 10 por segundo, instantâneos, códigos de fechamento, reconexão e parar.
#include "src/api/transporte_simulado.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/rede/presenca.hpp"

#include "testes/src/rede/servidor_presenca_teste.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/arvore.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace ididu {
namespace {

using namespace std::chrono_literals;
using teste::ServidorPresencaTeste;

const motor::teste::CertificadosTeste& certificados() {
    // Generated on the first call and shared by the tests of this program, so the work is done
    // once.
    static const motor::teste::CertificadosTeste c = motor::teste::CertificadosTeste::gerar().value();
    return c;
}

// Walks 1 m/s along x, in agreement with the velocity it reports. The position keeps changing, so
// records leave at the full rate and not at the slow rhythm of a still player.
struct JogadorAndando : motor::No, AlvoPresenca {
    motor::Vetor3 pos{0.0f};
    motor::Vetor3 posicao_global() const override { return pos; }
    double rumo_global() const override { return 1.0; }
    std::optional<double> rumo_do_modelo() const override { return std::nullopt; }
    bool corpo_personagem() const override { return true; }
    motor::Vetor3 velocidade() const override { return motor::Vetor3(1.0f, 0.0f, 0.0f); }
    bool no_chao() const override { return true; }
    bool em_agua() const override { return false; }

  protected:
    void _processar(double delta) override { pos.x += static_cast<float>(delta); }
};

// Árvore em tempo real: cada quadro leva o delta medido, como o laço do jogo.
struct Mundo {
    motor::Arvore arvore;
    Config config;
    // The three pointers refer to nodes created inside arvore; nothing here deletes them.
    Api* api = nullptr;
    Presenca* presenca = nullptr;
    JogadorAndando* jogador = nullptr;
    // Set at construction, so the delta of the first frame also includes the time spent on setup.
    std::chrono::steady_clock::time_point ultimo = std::chrono::steady_clock::now();

    explicit Mundo(bool inseguro_local) {
        config.arquivo_config = "";
        // Makes the client accept the self-signed certificate of the local server. The last test
        // leaves it out and expects the connection to fail.
        if (inseguro_local) config.aplicar_argumentos({"--dev-tls-inseguro"});
        api = arvore.persistentes()->criar_filho<Api>(&config);
        auto roteiro = std::make_shared<TransporteSimulado>();
        // The scripted reply gives Api a session without any network. Its access token is the one
        // the greeting must carry later.
        roteiro->responder(
            200, R"({"ok":true,"dados":{"sessao":{"token_acesso":"tok-presenca","token_renovacao":"R"}}})");
        api->configurar(roteiro, "https://jogo.exemplo");
        // The login finishes without a frame being run: the first test checks logado() straight
        // after construction.
        arvore.tarefas().iniciar_futuro(api->entrar("joao", "x"));
        presenca = arvore.raiz()->criar_filho<Presenca>();
        // Must be set before iniciar, because the TLS option of the connection depends on it.
        presenca->config = &config;
        jogador = arvore.raiz()->criar_filho<JogadorAndando>();
    }

    void quadro() {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const auto agora = std::chrono::steady_clock::now();
        // The sleep can last longer than 16 ms, so the measured time is passed on. A fixed delta
        // would make tree time lag behind the real time the server sees.
        arvore.passo(std::chrono::duration<double>(agora - ultimo).count());
        ultimo = agora;
    }
    // Quadros até a condição valer ou o prazo (em segundos reais) acabar.
    template <class F>
    bool ate(F condicao, double prazo_s = 5.0) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(prazo_s);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds returns at once. The frames run in this thread; without them the channel would not
        // advance.
        while (!condicao()) {
            if (std::chrono::steady_clock::now() > fim) return false;
            quadro();
        }
        return true;
    }
    void por(double segundos) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
        while (std::chrono::steady_clock::now() < fim) quadro();
    }
};

std::vector<std::string> boas_vindas(const std::string& texto) {
    auto v = motor::analisar_json(texto);
    // Only the greeting is answered. Invalid JSON and other types give an empty list, so the
    // server stays silent.
    if (!v || motor::ler_texto(*v, "t") != "ola") return {};
    // The welcome goes first and the player list second. 600 s for the renewal keeps a second text
    // out of these short tests.
    return {R"({"t":"bem_vindo","camada":1,"vaga":3,"hz":10,"renovar_s":600})",
            R"({"t":"entra","l":[[5,"Mila","Human","feminino",2]]})"};
}

TEST(PresencaWss, SaudacaoPosicoesEFechamentoSemVolta) {
    ServidorPresencaTeste servidor(certificados().autoassinado);
    // Installed before the client connects, otherwise the greeting could arrive with nobody to
    // answer it.
    servidor.ao_receber_texto(boas_vindas);
    Mundo m(true);
    ASSERT_TRUE(m.api->logado());
    std::vector<int> entraram, sairam;
    int lotes = 0;
    m.presenca->entrou.conectar([&](int v, const Presenca::DadosJogador&) { entraram.push_back(v); });
    m.presenca->saiu.conectar([&](int v) { sairam.push_back(v); });
    m.presenca->posicoes.conectar([&](int tique, const std::vector<Presenca::EntradaInstantaneo>& es) {
        EXPECT_EQ(tique, 7);
        ASSERT_EQ(es.size(), 1u);
        // The raw value 100 in steps of 0.02 m gives 2.0.
        EXPECT_NEAR(es[0].pos.x, 2.0, 1e-5);
        ++lotes;
    });

    ASSERT_TRUE(m.presenca->iniciar(servidor.url(), m.api, m.jogador, 16));
    EXPECT_EQ(m.presenca->estado, "conectando");
    // State and list come from two messages that may arrive in different frames, so both are
    // awaited.
    ASSERT_TRUE(m.ate([&] { return m.presenca->estado == "dentro" && !entraram.empty(); }))
        << m.presenca->estado;
    EXPECT_EQ(m.presenca->vaga, 3);
    EXPECT_EQ(entraram, std::vector<int>{5});

    auto recebidas = servidor.recebidas();
    ASSERT_FALSE(recebidas.empty());
    ASSERT_TRUE(recebidas[0].texto);
    // Compares parsed values and not text, so the spacing of the JSON does not matter. The 16 is
    // the one given to iniciar.
    EXPECT_TRUE(motor::iguais(motor::Valor::parse(recebidas[0].dados),
                              motor::Valor::parse(R"({"t":"ola","v":1,"token":"tok-presenca","max":16})")));

    // Dois segundos andando: registros binários a no máximo 10 por segundo, sequência crescente.
    m.por(2.0);
    // The variable holds a copy, so it has to be fetched again to see what arrived meanwhile.
    recebidas = servidor.recebidas();
    std::vector<teste::MensagemRecebida> binarios;
    for (const auto& r : recebidas) {
        if (!r.texto) binarios.push_back(r);
    }
    // At 10 per second about 20 would fit in the 2 s; 12 leaves room for a slow machine.
    ASSERT_GE(binarios.size(), 12u);
    for (size_t i = 0; i < binarios.size(); ++i) {
        ASSERT_EQ(binarios[i].dados.size(), 10u);
        EXPECT_EQ(static_cast<uint8_t>(binarios[i].dados[0]), Presenca::T_POS);
        // The data is stored as char, which may be signed; without the cast, values from 128 on
        // would compare as negative.
        EXPECT_EQ(static_cast<uint8_t>(binarios[i].dados[1]), (i + 1) % 256);
    }
    const double duracao = binarios.back().instante - binarios.front().instante;
    // n records span n - 1 intervals: 20 records over 1.9 s give 19 against a limit of 20. The
    // extra 1 absorbs uneven arrival times.
    EXPECT_LE(static_cast<double>(binarios.size() - 1), 10.0 * duracao + 1.0) << "mais de 10 por segundo";

    // Instantâneo com a vaga anunciada (5) e uma desconhecida.
    std::string inst = {2, 7, 0, 2};
    // Braces build the string from a list of characters, so all ten bytes stay, zeros included. A
    // literal turned into a string would end at the first zero.
    inst += std::string{5, 0, 100, 0, 0, 0, 0, 0, 0, 0};
    // Slot 9 was never announced, so the listener must receive a single entry out of two.
    inst += std::string{9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    servidor.enviar_binario(inst);
    ASSERT_TRUE(m.ate([&] { return lotes == 1; }));

    servidor.fechar(4004, "fora da cidade");
    ASSERT_TRUE(m.ate([&] { return m.presenca->estado == "encerrado"; })) << m.presenca->estado;
    EXPECT_EQ(m.presenca->ultimo_codigo, 4004);
    EXPECT_EQ(sairam, std::vector<int>{5});
    // The first wait is at most 1.2 s, so a reconnection would be visible by now.
    m.por(1.5);
    EXPECT_EQ(servidor.conexoes(), 1) << "4004 não reconecta";
}

TEST(PresencaWss, FechamentoNormalReconectaEPararFechaComMil) {
    ServidorPresencaTeste servidor(certificados().autoassinado);
    servidor.ao_receber_texto(boas_vindas);
    Mundo m(true);
    ASSERT_TRUE(m.presenca->iniciar(servidor.url("/presenca", "localhost"), m.api, m.jogador, 8));
    ASSERT_TRUE(m.ate([&] { return m.presenca->estado == "dentro"; }));
    servidor.fechar(1000);
    // A normal closing with 1000 is not final: the channel waits and tries again.
    ASSERT_TRUE(m.ate([&] { return m.presenca->estado == "esperando"; }));
    EXPECT_EQ(m.presenca->ultimo_codigo, 1000);
    EXPECT_EQ(m.presenca->tentativas, 1);
    // Espera de 1 s (×0,8 a ×1,2) e volta; as boas-vindas zeram a série.
    ASSERT_TRUE(m.ate([&] { return servidor.conexoes() == 2 && m.presenca->estado == "dentro"; }, 4.0));
    // The closing had raised the count to 1, and the second welcome clears it.
    EXPECT_EQ(m.presenca->tentativas, 0);

    m.presenca->parar();
    EXPECT_EQ(m.presenca->estado, "desligado");
    // parar changes the state at once, but the closing still has to reach the server, so frames
    // keep running until it is recorded there.
    ASSERT_TRUE(m.ate([&] { return !servidor.fechamentos().empty(); }));
    EXPECT_EQ(servidor.fechamentos()[0].codigo, 1000);
    EXPECT_EQ(servidor.fechamentos()[0].motivo, "saiu da cena");
}

TEST(PresencaWss, CertificadoAutoassinadoRecusadoSemAOpcaoDeLaboratorio) {
    ServidorPresencaTeste servidor(certificados().autoassinado);
    Mundo m(false);
    ASSERT_TRUE(m.presenca->iniciar(servidor.url(), m.api, m.jogador, 8));
    // The failed handshake is treated like a lost connection: the channel waits for another
    // attempt instead of ending.
    ASSERT_TRUE(m.ate([&] { return m.presenca->estado == "esperando"; }));
    EXPECT_EQ(m.presenca->ultimo_codigo, 1006);
    // The client gives up during TLS, so the server never counts a connection and needs no reply
    // function.
    EXPECT_EQ(servidor.conexoes(), 0);
}

}  // namespace
}  // namespace ididu
