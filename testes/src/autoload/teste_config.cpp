// Config: regras de endereço e de TLS, carga e gravação do arquivo, setters, linha de comando,
// barramentos de áudio e o preset em vigor.
#include "src/autoload/config.hpp"

#include "src/logica/atalhos.hpp"
#include "src/logica/orcamento.hpp"

#include "motor/dados/arquivo_config.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/servicos.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace ididu {
namespace {

namespace fs = std::filesystem;

// Six rows below expect this text, and the comparison covers the whole message, so a change of
// wording in Config must be repeated here.
const char* const MSG_HTTPS =
    "O servidor precisa usar HTTPS (http:// só é aceito para 127.0.0.1 no laboratório).";

TEST(ConfigEnderecos, ValidarServidor) {
    struct Caso {
        const char* endereco;
        const char* mensagem;
    } casos[] = {
        {"https://jogo.exemplo", ""},
        {"  https://jogo.exemplo:8443/  ", ""},
        {"http://127.0.0.1:8000", ""},
        {"http://localhost:8080/", ""},
        {"http://LOCALHOST", ""},
        {"http://[::1]:8080", ""},
        {"", "Informe o endereço do servidor."},
        {"   ", "Informe o endereço do servidor."},
        {"https://", "Endereço de servidor inválido."},
        {"jogo.exemplo", "Endereço de servidor inválido."},
        {"http://192.168.0.10", MSG_HTTPS},
        {"http://127.0.0.2", MSG_HTTPS},
        {"http://localhost.evil.com", MSG_HTTPS},
        {"ftp://jogo.exemplo", MSG_HTTPS},
        {"HTTPS://jogo.exemplo", MSG_HTTPS},
        {"ws://localhost", MSG_HTTPS},
        // Credenciais, controles e espaços na autoridade nunca passam, nem para o laço local.
        {"http://127.0.0.1@evil.com", "Endereço de servidor inválido."},
        {"http://localhost:80@evil.com", "Endereço de servidor inválido."},
        {"http://user@localhost", "Endereço de servidor inválido."},
        {"https://host:x@evil.com", "Endereço de servidor inválido."},
        {"https://jo go.exemplo", "Endereço de servidor inválido."},
        {"https://jogo.exemplo\r\nX: y", "Endereço de servidor inválido."},
        {"http://[::1", "Endereço de servidor inválido."},
    };
    for (const Caso& c : casos) EXPECT_EQ(Config::validar_servidor(c.endereco), c.mensagem) << c.endereco;
}

TEST(ConfigEnderecos, NormalizarHostELocal) {
    EXPECT_EQ(Config::normalizar("  https://a.b/  "), "https://a.b");
    EXPECT_EQ(Config::normalizar("https://a.b//"), "https://a.b/");
    // The host comes back in lower case, without port, path or IPv6 brackets. An empty result
    // stands for an address that cannot be split: no scheme, or an "@" in the authority.
    EXPECT_EQ(Config::host_de("https://Jogo.Exemplo:8443/x"), "jogo.exemplo");
    EXPECT_EQ(Config::host_de("http://[::1]:80"), "::1");
    EXPECT_EQ(Config::host_de("sem-esquema"), "");
    EXPECT_EQ(Config::host_de("https://a@b"), "");
    EXPECT_TRUE(Config::eh_local("http://localhost:8000/"));
    EXPECT_TRUE(Config::eh_local("wss://[::1]:9000/ws"));
    EXPECT_FALSE(Config::eh_local("http://127.0.0.1.nip.io"));
    EXPECT_FALSE(Config::eh_local("http://127.0.0.1@evil.com"));
    EXPECT_TRUE(Config::servidor_editavel());
    EXPECT_EQ(Config::origem_web(), "");
    PlataformaConfig web;
    web.web = true;
    web.origem_pagina = "https://jogo.exemplo/";
    // The page origin is passed in through the platform data, so the web rules can be exercised in
    // a native build. It is normalized, and an http origin yields an empty string.
    EXPECT_EQ(Config::origem_web_de(web), "https://jogo.exemplo");
    web.origem_pagina = "http://jogo.exemplo";
    EXPECT_EQ(Config::origem_web_de(web), "");
}

// Verification is turned off only when both conditions hold: the option is on and the host is the
// local loop. The first check has the right host without the option, the last three have the
// option with other hosts.
TEST(ConfigTls, InseguroSoParaLacoLocalComAOpcao) {
    Config c;
    EXPECT_TRUE(c.tls_para("https://127.0.0.1:8443/").verificar);
    c.tls_inseguro_local = true;
    EXPECT_FALSE(c.tls_para("https://127.0.0.1:8443/api").verificar);
    EXPECT_FALSE(c.tls_para("https://localhost/api").verificar);
    EXPECT_FALSE(c.tls_para("https://[::1]:1/").verificar);
    EXPECT_TRUE(c.tls_para("https://jogo.exemplo/api").verificar);
    // What precedes the "@" is user information, not the host, so this address must keep
    // verification on although it starts like a local one.
    EXPECT_TRUE(c.tls_para("https://127.0.0.1@evil.com/").verificar);
    EXPECT_TRUE(c.tls_para("https://localhost.evil.com/").verificar);
}

// Pasta temporária com o arquivo de configurações do teste.
class ConfigArquivo : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests running in parallel out of each other's folder. The
        // folder is emptied first because a leftover config.cfg from a reused id would be loaded
        // as if this test had written it.
        pasta = fs::temp_directory_path() / ("ididu_config_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        caminho = (pasta / "config.cfg").string();
    }
    void TearDown() override { fs::remove_all(pasta); }

    // Each call replaces the previous contents. Binary mode keeps line endings and NUL bytes as
    // given, and the stream closes on return, so a load right after it sees the full text.
    void escrever(const std::string& texto) {
        std::ofstream f(caminho, std::ios::binary);
        f << texto;
    }
    // Builds a new Config each time, so values kept after a bad entry are the defaults and not
    // those of an earlier load. The path must be set before carregar(), which reads from it.
    Config carregar(PlataformaConfig p = {}) {
        Config c(p);
        c.arquivo_config = caminho;
        c.carregar();
        return c;
    }

    fs::path pasta;
    std::string caminho;
};

TEST_F(ConfigArquivo, ArquivoAusenteOuDanificadoDeixaOsPadroes) {
    Config c = carregar();
    EXPECT_EQ(c.servidor, "https://ididu.example");
    EXPECT_DOUBLE_EQ(c.volume, 0.8);
    EXPECT_EQ(c.preset, "auto");
    // One malformed line discards the whole file: volume=0.1 comes before it and is well formed,
    // yet the default 0.8 stays.
    escrever("[opcoes]\nvolume=0.1\nisto não é uma linha válida\n");
    c = carregar();
    EXPECT_DOUBLE_EQ(c.volume, 0.8);
}

TEST_F(ConfigArquivo, RegrasDeCarga) {
    escrever(R"([servidor]
endereco="http://192.168.0.7:8000"
tls_inseguro_local=true
[conta]
ultimo_usuario="ana"
prologo_visto=true
[opcoes]
volume=1.7
volume_efeitos=-3
volume_musica=0.25
sensibilidade_mouse=9.0
qualidade="alta"
pulo_duplo=true
modo_camera="voando"
controles_toque="sim"
[graficos]
preset="ultra"
preset_auto="não é dicionário"
[teclas]
pular=32
correr=0
abrir="texto"
mapa=77.0
negativo=-5
)");
    Config c = carregar();
    EXPECT_EQ(c.servidor, "https://ididu.example") << "http:// de host da rede local não vale";
    EXPECT_TRUE(c.tls_inseguro_local);
    EXPECT_EQ(c.ultimo_usuario, "ana");
    EXPECT_TRUE(c.prologo_visto);
    // Numbers out of range are clamped to the nearest limit instead of being dropped: 1.7 becomes
    // 1.0, -3 becomes 0.0 and a sensitivity of 9.0 becomes 2.5.
    EXPECT_DOUBLE_EQ(c.volume, 1.0);
    EXPECT_DOUBLE_EQ(c.volume_efeitos, 0.0);
    EXPECT_DOUBLE_EQ(c.volume_musica, 0.25);
    EXPECT_DOUBLE_EQ(c.sensibilidade_mouse, 2.5);
    EXPECT_EQ(c.qualidade, "alta") << "o arquivo vale em qualquer sistema";
    EXPECT_TRUE(c.pulo_duplo);
    // An unknown word falls back to the default, here "mmo" for "voando" and, below, "auto" for
    // "ultra".
    EXPECT_EQ(c.modo_camera, "mmo");
    EXPECT_EQ(c.controles_toque, "sim");
    EXPECT_EQ(c.preset, "auto");
    // A text where an object is expected leaves an empty object, so later lookups by key still
    // work.
    EXPECT_TRUE(c.preset_auto.is_object() && c.preset_auto.empty());
    // Zero, negative and non-numeric key codes are dropped one by one without losing the valid
    // ones; 77.0 is kept and compares equal to 77.
    EXPECT_EQ(c.teclas, Valor::parse(R"({"pular":32,"mapa":77})"));

    escrever("[servidor]\nendereco=\"http://localhost:8080/\"\n");
    // The address is stored normalized, without the final slash that the file had.
    EXPECT_EQ(carregar().servidor, "http://localhost:8080");
    // Tipo errado: o valor atual fica.
    escrever("[opcoes]\nvolume=\"alto\"\npulo_duplo=1\n");
    c = carregar();
    EXPECT_DOUBLE_EQ(c.volume, 0.8);
    EXPECT_FALSE(c.pulo_duplo);
}

TEST_F(ConfigArquivo, GravaTudoNaOrdemESemChavesDesconhecidas) {
    escrever("[servidor]\nendereco=\"https://a.exemplo\"\n[velha]\nx=1\n");
    Config c = carregar();
    c.teclas = {{"pular", 32}, {"mapa", 77}};
    c.preset_auto = {{"preset", "alto"}};
    ASSERT_TRUE(c.salvar());
    // The file is read back with the plain parser, not with Config, so a mistake made alike in
    // saving and loading cannot hide itself.
    motor::ArquivoConfig lido;
    ASSERT_TRUE(lido.carregar(caminho));
    EXPECT_FALSE(lido.tem_secao("velha"));
    // Comparing vectors checks the order as well as the names, for the sections and for the keys
    // inside them.
    EXPECT_EQ(lido.secoes(), (std::vector<std::string>{"servidor", "conta", "opcoes", "graficos", "teclas"}));
    EXPECT_EQ(lido.chaves("opcoes"),
              (std::vector<std::string>{"volume", "volume_efeitos", "volume_musica", "sensibilidade_mouse",
                                        "qualidade", "pulo_duplo", "modo_camera", "controles_toque"}));
    EXPECT_EQ(lido.chaves("conta"), (std::vector<std::string>{"ultimo_usuario", "prologo_visto"}));
    EXPECT_EQ(lido.obter_valor("servidor", "endereco"), "https://a.exemplo");
    EXPECT_EQ(lido.obter_valor("teclas", "mapa"), 77);
    EXPECT_EQ(lido.obter_valor("graficos", "preset_auto")["preset"], "alto");
    // E volta igual.
    Config de_novo = carregar();
    EXPECT_EQ(de_novo.teclas, c.teclas);
    EXPECT_EQ(de_novo.preset_auto, c.preset_auto);
}

TEST_F(ConfigArquivo, FalhaAoGravarComArquivoNoLugarDaPasta) {
    // Funciona também como root: a "pasta" do arquivo é um arquivo comum.
    escrever("x");
    Config c;
    // The path ends in config.cfg/config.cfg, and its parent is the ordinary file written above,
    // so it cannot be created.
    c.arquivo_config = caminho + "/config.cfg";
    motor::CapturaRegistro captura;
    int avisos = 0;
    c.opcoes_mudaram.conectar([&] { ++avisos; });
    EXPECT_FALSE(c.salvar());
    EXPECT_TRUE(captura.contem("não foi possível gravar"));
    c.definir_pulo_duplo(true);
    EXPECT_EQ(avisos, 1) << "o aviso de mudança sai mesmo sem gravar";
    // One warning comes from the direct salvar() and one from the save inside the setter. The
    // change signal fired once because salvar() alone does not emit it.
    EXPECT_EQ(captura.avisos().size(), 2u);
}

// Barramentos de áudio falsos: nome -> (volume dB, mudo, destino).
class BarramentosFalsos : public BarramentosAudio {
  public:
    struct Bus {
        std::string nome;
        std::string destino;
        double db = 0.0;
        bool mudo = false;
    };
    // Only Master exists at first, so a bus for effects has to be created by Config.
    std::vector<Bus> buses = {{"Master", "", 0.0, false}};

    int indice(std::string_view nome) const override {
        for (size_t i = 0; i < buses.size(); ++i)
            if (buses[i].nome == nome) return static_cast<int>(i);
        return -1;
    }
    // Duplicated names are not refused here; a caller that skips indice() would grow the list,
    // which the size checks in the tests detect.
    int adicionar(std::string_view nome, std::string_view destino) override {
        buses.push_back({std::string(nome), std::string(destino)});
        return static_cast<int>(buses.size() - 1);
    }
    // at() makes a wrong index fail loudly: -1 from indice() turns into a huge size_t and throws
    // std::out_of_range.
    void definir_volume_db(int i, double db) override { buses.at(static_cast<size_t>(i)).db = db; }
    void definir_mudo(int i, bool m) override { buses.at(static_cast<size_t>(i)).mudo = m; }
};

TEST_F(ConfigArquivo, SettersGravamAvisamEAplicamVolumes) {
    BarramentosFalsos buses;
    Config c({}, &buses);
    c.arquivo_config = caminho;
    int opcoes = 0, graficos = 0;
    c.opcoes_mudaram.conectar([&] { ++opcoes; });
    c.graficos_mudaram.conectar([&] { ++graficos; });

    c.definir_volume(1.7);
    EXPECT_DOUBLE_EQ(c.volume, 1.0);
    EXPECT_NEAR(buses.buses[0].db, 0.0, 1e-9);
    ASSERT_EQ(buses.buses.size(), 2u) << "o barramento Efeitos é criado";
    EXPECT_EQ(buses.buses[1].nome, "Efeitos");
    EXPECT_EQ(buses.buses[1].destino, "Master");
    // The effects volume is still at its default, so the expected level is 20·log10(0.8), about
    // -1.94 dB.
    EXPECT_NEAR(buses.buses[1].db, 20 * std::log10(0.8), 1e-9);
    c.definir_volume(0);
    EXPECT_TRUE(buses.buses[0].mudo);
    // The logarithm of zero is minus infinity, so silence is expressed as mute plus a finite floor
    // of -60 dB.
    EXPECT_NEAR(buses.buses[0].db, -60.0, 1e-9);
    c.definir_volume_efeitos(0.5);
    EXPECT_FALSE(buses.buses[1].mudo);
    EXPECT_EQ(c.bus_efeitos(), 1);
    // Asking for the effects bus again finds the existing one instead of adding a second.
    EXPECT_EQ(buses.buses.size(), 2u);
    c.definir_sensibilidade(5);
    EXPECT_DOUBLE_EQ(c.sensibilidade_mouse, 2.5);
    c.definir_sensibilidade(0.1);
    EXPECT_DOUBLE_EQ(c.sensibilidade_mouse, 0.3);
    c.definir_qualidade("alta");
    // The setter accepts "alta" only where the build offers it, unlike loading, which keeps the
    // file's value on every system.
    EXPECT_EQ(c.qualidade, Config::qualidade_alta_disponivel() ? "alta" : "padrao");
    c.definir_qualidade("ultra");
    EXPECT_EQ(c.qualidade, "padrao");
    c.definir_modo_camera("presa");
    EXPECT_EQ(c.modo_camera, "presa");
    c.definir_modo_camera("x");
    EXPECT_EQ(c.modo_camera, "mmo");
    c.definir_controles_toque("nao");
    EXPECT_EQ(c.controles_toque, "nao");
    // One signal per setter call, including those that clamped or fell back: volume 2, effects 1,
    // sensitivity 2, quality 2, camera 2, touch 1.
    EXPECT_EQ(opcoes, 10);
    EXPECT_EQ(graficos, 0);
    c.definir_preset("baixo");
    EXPECT_EQ(c.preset, "baixo");
    c.definir_preset("ultra");
    EXPECT_EQ(c.preset, "auto");
    // definir_preset raises both signals, so two calls take options from 10 to 12 and graphics
    // from 0 to 2.
    EXPECT_EQ(opcoes, 12);
    EXPECT_EQ(graficos, 2);
    c.gravar_escolha_automatica({{"preset", "alto"}, {"motivo", "m"}, {"medidos", Valor::object()}});
    // The version is not in the object passed in; Config stamps it, and preset_efetivo() later
    // relies on it to tell whether the measurement is still valid.
    EXPECT_EQ(c.preset_auto["versao"], Config::versao_cliente());
    EXPECT_EQ(opcoes, 12);
    EXPECT_EQ(graficos, 3);
    c.medir_de_novo();
    EXPECT_TRUE(c.preset_auto.empty());
    EXPECT_EQ(graficos, 4);

    // Tudo foi gravado a cada passo.
    Config lida = carregar();
    EXPECT_EQ(lida.controles_toque, "nao");
    EXPECT_DOUBLE_EQ(lida.volume_efeitos, 0.5);
}

// The argument turns the option on for this run only. A later save must write the file's own
// value, unless the option was switched off while running, in which case false is saved.
TEST_F(ConfigArquivo, TlsInseguroDaLinhaDeComandoNaoVaiParaOArquivo) {
    struct Caso {
        const char* arquivo;    // tls_inseguro_local gravado antes
        bool mudar_para_falso;  // um chamador desliga durante a execução
        bool gravado;
    } casos[] = {{"false", false, false}, {"true", false, true}, {"true", true, false}};
    for (const Caso& caso : casos) {
        escrever(std::string("[servidor]\ntls_inseguro_local=") + caso.arquivo + "\n");
        PlataformaConfig p;
        // The repetition matters: code that noted the current value at each occurrence would take
        // the forced true for the file's and save it in the first row.
        p.argumentos = {"--dev-tls-inseguro", "--dev-tls-inseguro"};
        Config c(p);
        c.arquivo_config = caminho;
        c.iniciar();
        EXPECT_TRUE(c.tls_inseguro_local) << caso.arquivo;
        if (caso.mudar_para_falso) c.tls_inseguro_local = false;
        c.definir_volume(0.4);  // salva
        EXPECT_EQ(carregar().tls_inseguro_local, caso.gravado) << caso.arquivo;
    }
}

TEST_F(ConfigArquivo, PartidaAplicaAsTeclasSalvas) {
    motor::MapaEntrada mapa;
    const char* raiz = std::getenv("IDIDU_RAIZ");
    ASSERT_TRUE(mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json"));
    // Config is not handed the map directly, so the service has to be in place before iniciar()
    // applies the saved keys.
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    const int z = motor::codigo(motor::Tecla::Z);
    escrever("[teclas]\nabrir_ficha=" + std::to_string(z) + "\n");
    Config c;
    c.arquivo_config = caminho;
    c.iniciar();
    EXPECT_EQ(Atalhos::tecla_de("abrir_ficha"), z);
    // The file names only abrir_ficha, so atalho_1 must keep its default, both the digit row key
    // and the keypad one checked next.
    EXPECT_EQ(Atalhos::tecla_de("atalho_1"), motor::codigo(motor::Tecla::NUM_1));
    EXPECT_TRUE(mapa.acao_tem_gatilho("atalho_1", motor::GatilhoTecla{motor::Tecla::KP_1}))
        << "gêmeos também";
}

TEST_F(ConfigArquivo, ValorSeguidoDeNulNaoCarrega) {
    // The explicit length of 25 is needed because the constructor from a C string would stop at
    // the NUL, leaving a valid file with volume=0.1.
    escrever(std::string("[opcoes]\nvolume=0.1\0lixo\n", 25));
    EXPECT_DOUBLE_EQ(carregar().volume, 0.8);
}

TEST_F(ConfigArquivo, SemMasterNadaSeAplica) {
    BarramentosFalsos buses;
    buses.buses.clear();
    escrever("[opcoes]\nvolume=0.5\n");
    Config c({}, &buses);
    c.arquivo_config = caminho;
    c.carregar();
    // Without Master, no effects bus is created either, as it would have nowhere to send its
    // sound.
    EXPECT_TRUE(buses.buses.empty());
}

TEST(ConfigLinhaDeComando, ArgumentosEmOrdem) {
    PlataformaConfig p;
    p.argumentos = {"--servidor=http://10.0.0.1",
                    "--preset=ultra",
                    "--servidor=http://localhost:8000/",
                    "--dev-tls-inseguro",
                    "--preset=baixo",
                    "--simular-celular",
                    "--servidor=https://x@evil.com",
                    "--outro"};
    Config c(p);
    c.arquivo_config = "";
    c.iniciar();
    // A refused argument leaves the earlier result in place. The first address is http on a
    // network host, the second is accepted and loses its slash, and the last carries credentials,
    // so the second stands.
    EXPECT_EQ(c.servidor, "http://localhost:8000");
    EXPECT_TRUE(c.tls_inseguro_local);
    EXPECT_EQ(c.preset, "baixo");
    EXPECT_TRUE(c.simular_celular);
    EXPECT_TRUE(c.plataforma_movel());
    EXPECT_TRUE(c.toque_ligado());

    PlataformaConfig web;
    web.web = true;
    web.origem_pagina = "https://pagina.exemplo";
    web.argumentos = {"--servidor=https://outro.exemplo"};
    Config w(web);
    w.arquivo_config = "";
    w.iniciar();
    // On the web the page's origin wins, even over an argument that would be a valid server by
    // itself.
    EXPECT_EQ(w.servidor, "https://pagina.exemplo");
}

TEST(ConfigPreset, EmVigorEMedida) {
    Config pc;
    pc.arquivo_config = "";
    EXPECT_EQ(pc.preset_efetivo(), "medio");
    EXPECT_TRUE(pc.precisa_medir());
    pc.preset_auto = {{"preset", "alto"}, {"versao", "0.0.0-velha"}};
    // With preset "auto", a measurement counts only if its version equals the client's; otherwise
    // the desktop falls back to "medio" and asks for a new one.
    EXPECT_EQ(pc.preset_efetivo(), "medio") << "medida de outra versão é ignorada";
    EXPECT_TRUE(pc.precisa_medir());
    pc.preset_auto["versao"] = Config::versao_cliente();
    EXPECT_EQ(pc.preset_efetivo(), "alto");
    EXPECT_FALSE(pc.precisa_medir());
    EXPECT_EQ(pc.orcamento("luzes"), 64);
    // The second argument is what comes back when the budget has no entry of that name.
    EXPECT_EQ(pc.orcamento("nada", "padrão"), "padrão");
    pc.preset = "baixo";
    // A preset chosen by hand takes priority over the measurement, which is still valid at this
    // point.
    EXPECT_EQ(pc.preset_efetivo(), "baixo");
    EXPECT_FALSE(pc.precisa_medir());

    PlataformaConfig android;
    android.nome_so = "Android";
    Config cel(android);
    cel.arquivo_config = "";
    cel.preset_auto = {{"preset", "alto"}, {"versao", "0.0.0-velha"}};
    // The same outdated measurement leads elsewhere on a phone: the preset is "celular" and no
    // measuring is requested.
    EXPECT_EQ(cel.preset_efetivo(), "celular");
    EXPECT_FALSE(cel.precisa_medir());
    EXPECT_TRUE(cel.toque_ligado());
    EXPECT_TRUE(cel.camera_mmo());

    PlataformaConfig navegador;
    navegador.web = true;
    navegador.web_ios = true;
    EXPECT_TRUE(Config(navegador).plataforma_movel());
    PlataformaConfig pc_linux;
    pc_linux.nome_so = "Linux";
    Config l(pc_linux);
    EXPECT_FALSE(l.plataforma_movel());
    l.modo_camera = "presa";
    EXPECT_FALSE(l.camera_mmo());
    l.controles_toque = "sim";
    // Touch controls force the MMO camera even though modo_camera is still "presa".
    EXPECT_TRUE(l.camera_mmo());
}

}  // namespace
}  // namespace ididu
