// Canal de presença com socket falso, relógio falso e jogador falso: saudação, mensagens do servidor,
// ritmo do envio de posições, bits de estado, códigos de fechamento, esperas de reconexão e parar.
#include "src/rede/presenca.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::EstadoWebSocket;
using motor::EventoWebSocket;
using motor::TipoEventoWebSocket;

// O que os sockets falsos registram e o que o teste manda por eles.
struct Controle {
    // Not an owner: the factory hands the unique_ptr to Presenca and keeps only this address. It
    // is null before the first socket and again once the newest one dies, so the helpers below may
    // run only while a socket is alive.
    struct SocketFalso* atual = nullptr;
    // Counted by Canal's factory, not by the socket, so a value still at 1 after a long wait
    // proves that no reconnection was tried.
    int criados = 0;
    bool recusar_conexao = false;
    std::vector<std::string> urls;
    std::vector<motor::OpcoesWebSocket> opcoes;
    std::vector<std::string> textos;
    std::vector<std::vector<uint8_t>> binarios;
    std::vector<std::pair<int, std::string>> fechamentos;

    void abrir();
    void texto(const motor::Valor& v);
    void binario(std::vector<uint8_t> b);
    void servidor_fecha(int codigo);
};

// Nothing reaches the channel by itself: events wait in the queue until the channel calls sondar,
// so a test decides in which step they are seen.
struct SocketFalso : SocketPresenca {
    Controle& c;
    std::vector<EventoWebSocket> fila;
    EstadoWebSocket st = EstadoWebSocket::FECHADO;
    explicit SocketFalso(Controle& controle) : c(controle) {}
    ~SocketFalso() override {
        // A newer socket may already have taken the slot when the old one is destroyed. Clearing
        // without the comparison would lose the address of the live one.
        if (c.atual == this) c.atual = nullptr;
    }

    bool conectar(const std::string& url, const motor::OpcoesWebSocket& op) override {
        // URL and options are stored before the refusal, so urls counts attempts, including those
        // that return false.
        c.urls.push_back(url);
        c.opcoes.push_back(op);
        if (c.recusar_conexao) return false;
        st = EstadoWebSocket::CONECTANDO;
        return true;
    }
    bool enviar_texto(std::string_view t) override {
        // The text is logged even when the socket is not open. textos therefore shows what the
        // channel tried to send, and only the return value tells whether it could go.
        c.textos.emplace_back(t);
        return st == EstadoWebSocket::ABERTO;
    }
    bool enviar_binario(std::span<const uint8_t> b) override {
        c.binarios.emplace_back(b.begin(), b.end());
        return st == EstadoWebSocket::ABERTO;
    }
    void fechar(int codigo, std::string_view motivo) override {
        c.fechamentos.emplace_back(codigo, std::string(motivo));
        // Closing takes two stages, as with a real handshake: here the state only becomes
        // FECHANDO, and the closed event appears at the next sondar.
        st = EstadoWebSocket::FECHANDO;
    }
    std::vector<EventoWebSocket> sondar() override {
        if (st == EstadoWebSocket::FECHANDO) {
            st = EstadoWebSocket::FECHADO;
            // Appended after whatever was still queued, so earlier messages are seen first. The
            // code is a fixed 1000, whatever was given to fechar.
            fila.push_back({TipoEventoWebSocket::FECHADO, "", 1000, ""});
        }
        // Hands over the events and leaves an empty queue, so no event is delivered twice.
        return std::exchange(fila, {});
    }
    EstadoWebSocket estado() const override { return st; }
};

void Controle::abrir() {
    // The state changes at once but the event waits for the next step. A test can queue the
    // opening and further messages together and have them all handled in one processar.
    atual->st = EstadoWebSocket::ABERTO;
    atual->fila.push_back({TipoEventoWebSocket::ABERTO, "", 0, ""});
}
void Controle::texto(const motor::Valor& v) {
    atual->fila.push_back({TipoEventoWebSocket::MENSAGEM_TEXTO, motor::para_json(v), 0, ""});
}
void Controle::binario(std::vector<uint8_t> b) {
    // The string is built from the byte range, so zero bytes inside the message keep their place
    // and the length stays exact.
    atual->fila.push_back({TipoEventoWebSocket::MENSAGEM_BINARIA, std::string(b.begin(), b.end()), 0, ""});
}
void Controle::servidor_fecha(int codigo) {
    // Messages queued before this call stay ahead of the closed event although the state is
    // already FECHADO. The tests on last messages arriving together with a closing depend on that
    // order.
    atual->st = EstadoWebSocket::FECHADO;
    atual->fila.push_back({TipoEventoWebSocket::FECHADO, "", codigo, ""});
}

// It is a tree node as well as a target, so a test can destroy it while the channel still runs and
// see that sending stops.
struct JogadorFalso : motor::No, AlvoPresenca {
    motor::Vetor3 pos{0.0f};
    double rumo = 0.0;
    // When set, it takes the place of rumo in the record; when empty, rumo is used.
    std::optional<double> rumo_modelo;
    bool corpo = true;
    motor::Vetor3 vel{0.0f};
    bool chao = true;
    bool agua = false;
    motor::Vetor3 posicao_global() const override { return pos; }
    double rumo_global() const override { return rumo; }
    std::optional<double> rumo_do_modelo() const override { return rumo_modelo; }
    bool corpo_personagem() const override { return corpo; }
    motor::Vetor3 velocidade() const override { return vel; }
    bool no_chao() const override { return chao; }
    bool em_agua() const override { return agua; }
};

// ctl must stay declared before p. Members are destroyed in reverse order, and the destructor of
// the socket held by p still writes to ctl. The lambdas capture this, so a Canal must not be
// copied or moved either.
struct Canal {
    Controle ctl;
    Presenca p;
    JogadorFalso jogador;
    double agora = 100.0;
    // A factor of 1 makes the reconnection waits exact, so they can be compared with the plain
    // series.
    double fator = 1.0;
    std::vector<std::string> estados;
    std::vector<int> saidas;

    Canal() {
        p.criar_socket = [this] {
            ++ctl.criados;
            auto s = std::make_unique<SocketFalso>(ctl);
            // The address is taken before the return, which moves the unique_ptr away.
            ctl.atual = s.get();
            return s;
        };
        p.relogio = [this] { return agora; };
        p.sorteio = [this] { return fator; };
        p.estado_mudou.conectar([this](const std::string& e) { estados.push_back(e); });
        p.saiu.conectar([this](int v) { saidas.push_back(v); });
    }
    void passo(double dt = 1.0 / 60.0) {
        // The clock moves before processar, so the channel sees the time at the end of the step,
        // and clock and dt always agree.
        agora += dt;
        p.processar(dt);
    }
    void passar(double s, double dt = 1.0 / 60.0) {
        // Rounds to whole steps, so the time passed can differ slightly from s: 0.12 s at 1/60 is
        // 7.2, hence 7 steps or about 0.117 s. Truncating could lose a step when a division falls
        // just under an integer.
        const long n = std::lround(s / dt);
        for (long i = 0; i < n; ++i) passo(dt);
    }
    // Inicia num endereço de laboratório, abre e recebe as boas-vindas.
    void entrar() {
        // The function must return void, because the ASSERT macros of gtest leave it with a bare
        // return.
        ASSERT_TRUE(p.iniciar("ws://127.0.0.1:9000/presenca", nullptr, &jogador, 24));
        ctl.abrir();
        // The opening needs a step of its own here: it makes the channel greet and go to
        // "entrando", and the next step handles the welcome.
        passo();
        ctl.texto({{"t", "bem_vindo"}, {"camada", 3}, {"vaga", 7}, {"hz", 12}});
        passo();
        ASSERT_EQ(p.estado, "dentro");
        // Tests count records from here. The sequence is not reset, yet the first record they see
        // carries 1, which shows that none was sent during entry.
        ctl.binarios.clear();
    }
    motor::Valor texto(size_t i) { return motor::Valor::parse(ctl.textos.at(i)); }
};

TEST(PresencaEnderecos, LaboratorioEServidor) {
    struct Caso {
        const char* endereco;
        // True only for a loopback host, with ws or wss and in any letter case. A loopback name
        // that merely begins a longer host name does not count.
        bool permitida;
        bool do_servidor;
    } casos[] = {
        {"ws://127.0.0.1:9000/p", true, false},
        {"wss://localhost/p", true, true},
        {"ws://[::1]:9000", true, false},
        {"ws://LOCALHOST:1/", true, false},
        {"ws://192.168.0.3:9000", false, false},
        {"ws://presenca.exemplo/ws", false, false},
        {"wss://presenca.exemplo:9443/ws?c=radazuzor", false, true},
        {"wss://user@presenca.exemplo/ws", false, false},
        {"wss://presenca.exemplo:x@evil.com/", false, false},
        {"ws://127.0.0.1@evil.com/", false, false},
        {"ws://localhost:80@evil.com", false, false},
        {"wss://pre senca.exemplo/", false, false},
        {"wss://", false, false},
        {"https://localhost", false, false},
        {"ws://127.0.0.1.nip.io", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Presenca::url_permitida(c.endereco), c.permitida) << c.endereco;
        EXPECT_EQ(Presenca::url_do_servidor(c.endereco), c.do_servidor) << c.endereco;
    }
    // With the option given twice, the first one wins.
    EXPECT_EQ(Presenca::url_da_linha_de_comando({"--x", "--presenca=ws://127.0.0.1:1/", "--presenca=ws://b"}),
              "ws://127.0.0.1:1/");
    EXPECT_EQ(Presenca::url_da_linha_de_comando({"--servidor=x"}), "");
}

TEST(PresencaInicio, EnderecoRecusadoEncerraEAvisa) {
    Canal c;
    // The capture must exist before iniciar, since the warning is written during that call.
    motor::CapturaRegistro captura;
    // The last argument selects the rule for addresses given by the server. It admits other hosts
    // but still demands wss, so this ws address fails.
    EXPECT_FALSE(c.p.iniciar("ws://presenca.exemplo/ws", nullptr, &c.jogador, 32, true));
    EXPECT_EQ(c.p.estado, "encerrado");
    ASSERT_EQ(captura.avisos().size(), 1u);
    EXPECT_EQ(captura.avisos()[0],
              "Presença: endereço recusado (só o laboratório nesta fase): ws://presenca.exemplo/ws");
    // The refusal comes before the factory is called.
    EXPECT_EQ(c.ctl.criados, 0);
    // Do servidor, wss:// de qualquer host vale.
    EXPECT_TRUE(c.p.iniciar("wss://presenca.exemplo/ws", nullptr, &c.jogador, 32, true));
    EXPECT_EQ(c.p.estado, "conectando");
    // Accepting any host must not switch off certificate checking.
    EXPECT_TRUE(c.ctl.opcoes.back().tls.verificar);
    // Same address, other flag: without it only loopback hosts pass.
    EXPECT_FALSE(c.p.iniciar("wss://presenca.exemplo/ws", nullptr, &c.jogador, 32, false));
}

TEST(PresencaInicio, SaudacaoEBoasVindas) {
    Canal c;
    ASSERT_TRUE(c.p.iniciar("ws://127.0.0.1:9000/presenca", nullptr, &c.jogador, 24));
    EXPECT_EQ(c.ctl.urls, std::vector<std::string>{"ws://127.0.0.1:9000/presenca"});
    c.passo();
    // While the socket is still connecting, steps must not send the greeting.
    EXPECT_TRUE(c.ctl.textos.empty());
    c.ctl.abrir();
    c.passo();
    ASSERT_EQ(c.ctl.textos.size(), 1u);
    // max is the 24 given to iniciar, and the token is empty because no Api was passed.
    EXPECT_EQ(c.texto(0), motor::Valor::parse(R"({"t":"ola","v":1,"token":"","max":24})"));
    EXPECT_EQ(c.p.estado, "entrando");
    // Sem boas-vindas nenhuma posição sai.
    c.passar(0.5);
    EXPECT_TRUE(c.ctl.binarios.empty());
    c.ctl.texto({{"t", "bem_vindo"}, {"camada", 2.0}, {"vaga", 5}, {"hz", 50}, {"renovar_s", 10}});
    c.passo();
    EXPECT_EQ(c.p.estado, "dentro");
    // The layer came as 2.0: a whole number written with a fraction is accepted and stored as an
    // int.
    EXPECT_EQ(c.p.camada, 2);
    EXPECT_EQ(c.p.vaga, 5);
    // The welcome asked for 50 and the channel caps it at 30.
    EXPECT_DOUBLE_EQ(c.p.hz, 30.0);
    EXPECT_EQ(c.estados, (std::vector<std::string>{"conectando", "entrando", "dentro"}));
    // Renovação a cada 60 s no mínimo.
    c.passar(59.0, 0.5);
    // The welcome asked for renewal every 10 s, which is raised to 60. After 59 s only the
    // greeting has gone out; the next 1.5 s cross the limit and bring exactly one renewal.
    EXPECT_EQ(c.ctl.textos.size(), 1u);
    c.passar(1.5, 0.5);
    ASSERT_EQ(c.ctl.textos.size(), 2u);
    EXPECT_EQ(c.texto(1), motor::Valor::parse(R"({"t":"renovar","token":""})"));
}

TEST(PresencaMensagens, EntraSaiCamadaErroEInstantaneos) {
    Canal c;
    c.entrar();
    std::vector<std::pair<int, std::string>> entraram;
    c.p.entrou.conectar(
        [&](int v, const Presenca::DadosJogador& d) { entraram.emplace_back(v, d.nome + "/" + d.raca); });
    std::vector<std::pair<int, size_t>> lotes;
    std::vector<int> vagas_vistas;
    c.p.posicoes.conectar([&](int tique, const std::vector<Presenca::EntradaInstantaneo>& es) {
        lotes.emplace_back(tique, es.size());
        for (const auto& e : es) vagas_vistas.push_back(e.vaga);
    });
    // Bad entries are skipped one by one: the short array and the loose string disappear, while
    // the valid entries around them are kept.
    c.ctl.texto(motor::Valor::parse(
        R"({"t":"entra","l":[[4,"Urg","Troll","masculino",3.0],[5,"curto"],"lixo",[9,"Mila","Human","feminino",1]]})"));
    c.ctl.texto(motor::Valor::parse(R"({"t":"camada","camada":8})"));
    // Without a number the message is ignored, so the layer stays at 8 instead of falling to a
    // default.
    c.ctl.texto(motor::Valor::parse(R"({"t":"camada"})"));
    c.ctl.texto(motor::Valor::parse(R"({"t":"erro","codigo":"CHEIO"})"));
    c.ctl.texto(motor::Valor::parse(R"({"t":"outra"})"));
    c.ctl.atual->fila.push_back({TipoEventoWebSocket::MENSAGEM_TEXTO, "não é json", 0, ""});
    // Lixo depois de um NUL invalida a mensagem inteira.
    c.ctl.atual->fila.push_back(
        {TipoEventoWebSocket::MENSAGEM_TEXTO, std::string("{\"t\":\"camada\",\"camada\":99}\0}", 28), 0, ""});
    // One step handles the whole queue in order. The explicit length 28 in the last message is
    // needed: 26 characters form valid JSON, then come the NUL and a brace. Without it the string
    // would end at the NUL and layer 99 would be accepted.
    c.passo();
    EXPECT_EQ(entraram, (std::vector<std::pair<int, std::string>>{{4, "Urg/Troll"}, {9, "Mila/Human"}}));
    EXPECT_EQ(c.p.conhecidos.size(), 2u);
    EXPECT_EQ(c.p.conhecidos[4].tom, 3);
    EXPECT_EQ(c.p.camada, 8);
    // The code serves as the error text when there is no mensagem; when both come, as further
    // down, mensagem wins.
    EXPECT_EQ(c.p.ultimo_erro, "CHEIO");
    c.ctl.texto(motor::Valor::parse(R"({"t":"erro","mensagem":"Servidor cheio.","codigo":"CHEIO"})"));
    c.passo();
    EXPECT_EQ(c.p.ultimo_erro, "Servidor cheio.");
    EXPECT_EQ(c.p.estado, "dentro") << "o erro não derruba o canal";

    // Instantâneo com uma vaga conhecida e uma não: só a conhecida vai; só desconhecidas: nada.
    auto inst = [](std::vector<int> vagas) {
        // Four header bytes: type, tick 0x0010 with the low byte first (16), and the number of
        // entries. The count has to match the bytes that follow.
        std::vector<uint8_t> b = {2, 0x10, 0x00, static_cast<uint8_t>(vagas.size())};
        for (int v : vagas) {
            // Ten bytes per entry. The slot fills only its low byte, so this helper serves slots
            // up to 255.
            b.insert(b.end(), {static_cast<uint8_t>(v), 0, 50, 0, 0, 0, 0, 0, 0, 0});
        }
        return b;
    };
    c.ctl.binario(inst({4, 77}));
    c.ctl.binario(inst({77, 78}));
    auto torto = inst({4});
    // One entry takes 4 + 10 = 14 bytes. The fifteenth makes the size disagree with the count, and
    // the whole message is dropped although slot 4 is known.
    torto.push_back(0);
    c.ctl.binario(torto);
    c.passo();
    // Three messages give a single signal: the first is reduced to slot 4, the second has nothing
    // left and the third is malformed.
    EXPECT_EQ(lotes, (std::vector<std::pair<int, size_t>>{{16, 1}}));
    EXPECT_EQ(vagas_vistas, std::vector<int>{4});

    c.ctl.texto(motor::Valor::parse(R"({"t":"sai","s":[4,123]})"));
    c.passo();
    EXPECT_EQ(c.saidas, (std::vector<int>{4, 123})) << "sai anuncia também vagas que não conhecia";
    EXPECT_EQ(c.p.conhecidos.size(), 1u);
    // 2^32 + 9 não é a vaga 9.
    c.ctl.texto(motor::Valor::parse(R"({"t":"sai","s":[4294967305]})"));
    c.passo();
    // Cutting the number to 32 bits would give 9 and remove Mila, so the range has to be checked
    // before converting.
    EXPECT_EQ(c.p.conhecidos.count(9), 1u);
}

TEST(PresencaEnvio, ParadoUmRegistroACadaDoisSegundos) {
    Canal c;
    c.entrar();
    c.jogador.pos = motor::Vetor3(1.0f, 0.0f, 2.0f);
    std::vector<double> envios;
    // 540 steps make 9 s. With one record at the start and one about every 2 s, five fit.
    for (int i = 0; i < 60 * 9; ++i) {
        const size_t antes = c.ctl.binarios.size();
        c.passo();
        if (c.ctl.binarios.size() > antes) envios.push_back(c.agora);
    }
    ASSERT_EQ(envios.size(), 5u);
    EXPECT_LT(envios[0] - 100.0, 0.2) << "o primeiro sai no primeiro passo de envio";
    for (size_t i = 1; i < envios.size(); ++i) {
        EXPECT_GE(envios[i] - envios[i - 1], 2.0 - 1e-9);
        // A repeat goes out at the first send step after the 2 s are over. The margin covers one
        // send interval of about 0.1 s plus a frame.
        EXPECT_LE(envios[i] - envios[i - 1], 2.0 + 0.13);
        EXPECT_EQ(c.ctl.binarios[i][1], i + 1) << "sequência nova a cada registro";
        // Byte 0 is the type and byte 1 the sequence. From byte 2 on, a player standing still must
        // yield identical bytes.
        EXPECT_TRUE(std::equal(c.ctl.binarios[0].begin() + 2, c.ctl.binarios[0].end(),
                               c.ctl.binarios[i].begin() + 2));
    }
}

TEST(PresencaEnvio, EmMovimentoNoMaximoDezPorSegundoComSequenciaQueDaAVolta) {
    Canal c;
    c.entrar();
    for (int i = 0; i < 30 * 60; ++i) {
        // 0.05 m per frame is 3 m/s, so the position differs at every send and the slow rhythm of
        // a still player never applies.
        c.jogador.pos.x += 0.05f;
        c.passo();
    }
    // Em 30 s, no máximo 10 por segundo.
    EXPECT_LE(c.ctl.binarios.size(), 300u);
    // A tenth of a second is 6 frames. Even if rounding costs a seventh each time, 1800 / 7 still
    // gives 257 records.
    EXPECT_GE(c.ctl.binarios.size(), 250u);
    for (size_t i = 0; i < c.ctl.binarios.size(); ++i) {
        EXPECT_EQ(c.ctl.binarios[i].size(), 10u);
        // The sequence is one byte and starts at 1: record 255 carries 255, the next 0 and the one
        // after that 1 again.
        EXPECT_EQ(c.ctl.binarios[i][1], (i + 1) % 256) << i;
    }
}

TEST(PresencaEnvio, BitsDeEstadoERumoDoModelo) {
    Canal c;
    c.entrar();
    c.jogador.vel = motor::Vetor3(5.0f, -20.0f, 4.0f);  // 6,4 m/s no plano
    c.jogador.chao = false;
    c.jogador.agua = true;
    c.jogador.rumo = 0.0;
    c.jogador.rumo_modelo = std::numbers::pi;
    // Seven frames are enough for one record but not for two, so each block of this test reads
    // exactly one new record.
    c.passar(0.12);
    ASSERT_EQ(c.ctl.binarios.size(), 1u);
    EXPECT_EQ(c.ctl.binarios[0][9], Presenca::CORRENDO | Presenca::NO_AR | Presenca::NA_AGUA);
    // Half a turn is 128 of 256. The node's own heading is 0, so this value can only come from the
    // model.
    EXPECT_EQ(c.ctl.binarios[0][8], 128);
    // Salto de mais de 12 m desde o último enviado.
    c.jogador.vel = motor::Vetor3(0.0f);
    c.jogador.chao = true;
    c.jogador.agua = false;
    c.jogador.rumo_modelo.reset();
    c.jogador.pos = motor::Vetor3(12.5f, 0.0f, 0.0f);
    c.passar(0.12);
    ASSERT_EQ(c.ctl.binarios.size(), 2u);
    // The comparison is with the whole byte: the jump from 0 to 12.5 m sets this bit, and the bits
    // of the previous record must be gone.
    EXPECT_EQ(c.ctl.binarios[1][9], Presenca::TELEPORTE);
    EXPECT_EQ(c.ctl.binarios[1][8], 0);
    // Quem não é corpo de personagem não marca correndo nem no ar.
    c.jogador.corpo = false;
    c.jogador.chao = false;
    c.jogador.vel = motor::Vetor3(10.0f, 0.0f, 0.0f);
    // One metre stays far below the 12 m limit, so no teleport bit can hide the result.
    c.jogador.pos.x += 1.0f;
    c.passar(0.12);
    ASSERT_EQ(c.ctl.binarios.size(), 3u);
    EXPECT_EQ(c.ctl.binarios[2][9], 0);
}

TEST(PresencaEnvio, JogadorLiberadoParaDeEnviar) {
    Canal c;
    // Allocated by hand because it has to die in the middle of the test; the player inside Canal
    // lives as long as the channel.
    auto* jogador = new JogadorFalso();
    ASSERT_TRUE(c.p.iniciar("ws://127.0.0.1:9000/", nullptr, jogador, 8));
    c.ctl.abrir();
    // Layer, slot and rate are missing, and the channel still enters.
    c.ctl.texto({{"t", "bem_vindo"}});
    c.passar(0.2);
    EXPECT_EQ(c.ctl.binarios.size(), 1u);
    delete jogador;
    // Longer than the 2 s after which a still player is sent again, so a living target would have
    // added a record.
    c.passar(3.0);
    EXPECT_EQ(c.ctl.binarios.size(), 1u);
}

TEST(PresencaFechamento, CodigosSemVoltaEncerram) {
    for (int codigo : {4003, 4004, 4005, 4009}) {
        Canal c;
        c.entrar();
        // One known player is needed to see that a final closing also announces departures and
        // empties the list.
        c.ctl.texto(motor::Valor::parse(R"({"t":"entra","l":[[1,"a","Troll","masculino",0]]})"));
        c.passo();
        c.ctl.servidor_fecha(codigo);
        c.passo();
        EXPECT_EQ(c.p.estado, "encerrado") << codigo;
        EXPECT_EQ(c.p.ultimo_codigo, codigo);
        EXPECT_EQ(c.saidas, std::vector<int>{1});
        EXPECT_TRUE(c.p.conhecidos.empty());
        // Twice the longest wait of 30 s, so any scheduled reconnection would have shown.
        c.passar(60.0, 0.5);
        EXPECT_EQ(c.ctl.criados, 1) << "não reconecta";
    }
}

TEST(PresencaFechamento, SerieDeEsperasEBoasVindasZeram) {
    Canal c;
    c.entrar();
    c.ctl.texto(motor::Valor::parse(R"({"t":"entra","l":[[1,"a","Troll","masculino",0]]})"));
    c.passo();
    // Textos antes do fechamento ainda contam; binários não.
    c.ctl.texto(motor::Valor::parse(R"({"t":"camada","camada":9})"));
    // A well-formed message for slot 1, which is known: only the closing in the same step can
    // explain that no batch arrives.
    c.ctl.binario({2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    int lotes = 0;
    c.p.posicoes.conectar([&](int, const auto&) { ++lotes; });
    c.ctl.servidor_fecha(1000);
    c.passo();
    EXPECT_EQ(c.p.camada, 9);
    EXPECT_EQ(lotes, 0);
    EXPECT_EQ(c.p.estado, "esperando");
    EXPECT_EQ(c.p.ultimo_codigo, 1000);
    EXPECT_EQ(c.saidas, std::vector<int>{1});

    const double esperadas[] = {1, 2, 4, 8, 15, 30, 30};
    c.ctl.recusar_conexao = true;
    for (size_t i = 0; i < 7; ++i) {
        // The first wait follows the closing with 1000; the later ones follow refused connections.
        // Both causes feed the same count.
        EXPECT_NEAR(c.p.proxima_reconexao() - c.agora, esperadas[i], 1e-9) << i;
        EXPECT_EQ(c.p.tentativas, static_cast<int>(i + 1));
        // Stops 0.05 s before the deadline, and the 0.1 s step then crosses it: for the 1 s wait,
        // 0.95 s without an attempt and 1.05 s with one.
        c.passar(esperadas[i] - 0.05, 0.05);
        // The first URL comes from entrar, hence i + 1 before the attempt and i + 2 after it.
        EXPECT_EQ(c.ctl.urls.size(), i + 1) << "ainda não reconectou";
        c.passo(0.1);
        EXPECT_EQ(c.ctl.urls.size(), i + 2);
        EXPECT_EQ(c.p.ultimo_codigo, 1006);
        EXPECT_EQ(c.p.ultimo_erro, "não foi possível abrir a conexão");
    }
    // Uma conexão que abre e recebe boas-vindas zera a série.
    c.ctl.recusar_conexao = false;
    c.passar(31.0, 0.5);
    ASSERT_EQ(c.p.estado, "conectando");
    c.ctl.abrir();
    c.ctl.texto({{"t", "bem_vindo"}});
    c.passo();
    // The welcome resets the count, so the closing below starts again at 1 s and not at 30 s.
    EXPECT_EQ(c.p.tentativas, 0);
    c.ctl.servidor_fecha(0);
    c.passo();
    EXPECT_EQ(c.p.ultimo_codigo, 1006) << "código 0 vira 1006";
    EXPECT_NEAR(c.p.proxima_reconexao() - c.agora, 1.0, 1e-9);
}

TEST(PresencaFechamento, SorteioPadraoFicaEntreOitentaECentoEVintePorCento) {
    Canal c;
    c.p.sorteio = nullptr;
    c.ctl.recusar_conexao = true;
    // A refused connection does not make iniciar fail: it counts as the first attempt and
    // schedules the next.
    ASSERT_TRUE(c.p.iniciar("ws://localhost:1/", nullptr, &c.jogador, 8));
    double menor = 10, maior = 0;
    for (int i = 0; i < 200; ++i) {
        // The count is already 1 after the first failure, so 1 reads entry 0. From 6 on, the index
        // stays at 5, the 30 s entry.
        const double esperada = Presenca::ESPERAS[static_cast<size_t>(std::min(c.p.tentativas - 1, 5))];
        const double fator = (c.p.proxima_reconexao() - c.agora) / esperada;
        menor = std::min(menor, fator);
        maior = std::max(maior, fator);
        // The clock jumps exactly onto the deadline, and a step of zero length must already try
        // again.
        c.agora = c.p.proxima_reconexao();
        c.p.processar(0.0);
    }
    EXPECT_GE(menor, 0.8);
    EXPECT_LE(maior, 1.2);
    // If the draw is even over 0.8 to 1.2, a quarter of the values lie below 0.9 and a quarter
    // above 1.1, so 200 draws practically always show both.
    EXPECT_LT(menor, 0.9) << "o fator varia";
    EXPECT_GT(maior, 1.1);
}

TEST(PresencaParar, FechaEsqueceEDesliga) {
    Canal c;
    c.entrar();
    c.ctl.texto(motor::Valor::parse(R"({"t":"entra","l":[[1,"a","Troll","m",0],[2,"b","Elf","f",1]]})"));
    c.passar(0.2);
    ASSERT_EQ(c.ctl.binarios.size(), 1u);
    c.p.parar();
    EXPECT_EQ(c.ctl.fechamentos, (std::vector<std::pair<int, std::string>>{{1000, "saiu da cena"}}));
    // Every known player is announced as gone, although the server sent no departure.
    EXPECT_EQ(c.saidas, (std::vector<int>{1, 2}));
    EXPECT_TRUE(c.p.conhecidos.empty());
    EXPECT_EQ(c.p.estado, "desligado");
    // Long enough for a still player's next record and for a first reconnection; neither may come.
    c.passar(3.0);
    EXPECT_EQ(c.ctl.binarios.size(), 1u);
    EXPECT_EQ(c.ctl.criados, 1);
    // Recomeçar não leva o último registro: o primeiro envio sai já, com os bytes todos.
    ASSERT_TRUE(c.p.iniciar("ws://127.0.0.1:9000/", nullptr, &c.jogador, 8));
    c.ctl.abrir();
    c.ctl.texto({{"t", "bem_vindo"}});
    c.passar(0.2);
    EXPECT_EQ(c.ctl.binarios.size(), 2u);
    EXPECT_EQ(c.ctl.binarios[1][9] & Presenca::TELEPORTE, 0);
}

TEST(PresencaParar, OuvinteQueParaAntesDoFechamentoDoMesmoQuadroDeixaDesligado) {
    // Ouvintes de sinais diferentes, chamados pelas últimas mensagens que chegam junto com o
    // fechamento do servidor.
    const char* casos[] = {"entrou", "saiu"};
    for (const char* sinal : casos) {
        Canal c;
        c.entrar();
        const std::string s = sinal;
        // Declared outside the branches so that the connection made in either one can be undone
        // after the step.
        motor::Conexao cx;
        if (s == "entrou") {
            // parar runs inside the signal, while the channel still has the closing from the same
            // batch to handle. That closing must not put it back into "esperando".
            cx = c.p.entrou.conectar([&](int, const Presenca::DadosJogador&) { c.p.parar(); });
            c.ctl.texto(motor::Valor::parse(R"({"t":"entra","l":[[1,"a","Troll","m",0]]})"));
        } else {
            cx = c.p.saiu.conectar([&](int) { c.p.parar(); });
            // Slot 3 was never announced, yet the signal is emitted. No player is known either, so
            // parar has no departures to announce and does not call this listener again.
            c.ctl.texto(motor::Valor::parse(R"({"t":"sai","s":[3]})"));
        }
        // 1006 is a code after which the channel would normally reconnect, so only parar can
        // prevent it.
        c.ctl.servidor_fecha(1006);
        c.passo();
        cx.desconectar();
        EXPECT_EQ(c.p.estado, "desligado") << sinal;
        // Exceeds the longest wait of 30 s.
        c.passar(40.0);
        EXPECT_EQ(c.ctl.criados, 1) << sinal << ": reconectou depois de parar()";
        EXPECT_EQ(c.ctl.textos.size(), 1u) << sinal << ": a saudação com o token saiu de novo";
        EXPECT_EQ(c.p.estado, "desligado") << sinal;
    }
}

TEST(PresencaParar, SairDaArvoreFechaOSocket) {
    motor::Arvore arvore;
    Controle ctl;
    auto* p = arvore.raiz()->criar_filho<Presenca>();
    p->criar_socket = [&ctl] {
        auto s = std::make_unique<SocketFalso>(ctl);
        ctl.atual = s.get();
        return s;
    };
    // A null player is accepted: the channel connects and greets without a target.
    ASSERT_TRUE(p->iniciar("ws://127.0.0.1:9000/", nullptr, nullptr, 8));
    ctl.abrir();
    arvore.passo(1.0 / 60);
    EXPECT_EQ(p->estado, "entrando") << "o nó roda o passo sozinho na árvore";
    p->liberar_depois();
    // liberar_depois only marks the node, and this step removes it. parar is never called here, so
    // the closing must come from leaving the tree.
    arvore.passo(1.0 / 60);
    EXPECT_EQ(ctl.fechamentos, (std::vector<std::pair<int, std::string>>{{1000, "saiu da cena"}}));
}

}  // namespace
}  // namespace ididu
