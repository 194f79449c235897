// O cenário da entrada (planos, balanço, chegada, volumes, som segurado no navegador, cidade só quando
// há construtor de verdade) e a tela de login avulsa (foco, servidor, entrada que falha e que dá certo).
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/construtor_cidade.hpp"
#include "src/cena/qualidade_grafica.hpp"
#include "src/ui/entrada/cenario_entrada.hpp"
#include "src/ui/login.hpp"
#include "testes/src/ui/entrada/auxiliar_entrada.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/rotulo.hpp"

#include <cmath>

namespace ididu {
namespace {

// Compares by distance with a tolerance of one thousandth, so rounding left by interpolation
// doesn't fail a test. The comparison is strict, and a NaN coordinate gives false, so a broken
// position can't pass as equal.
bool perto(const motor::Vetor3& a, const motor::Vetor3& b) {
    return glm::length(a - b) < 1e-3f;
}

// Um construtor com ciclo do dia e nada mais: o que o cenário pede da cidade.
class CidadeComCiclo : public ConstrutorCidade {
  public:
    CidadeComCiclo() : ConstrutorCidade("Construtor") {}
    motor::Vetor3 inicio() const override { return motor::Vetor3(0); }
    Valor dados_mapa() const override { return Valor::object(); }

  protected:
    // The cycle is created only when the node becomes ready inside the tree, so a test has to
    // advance frames before reading ciclo.
    void _pronto() override { ciclo = criar_filho<CicloDia>("CicloDoDia"); }
};

class Cenario : public ::testing::Test {
  protected:
    // Sets the flag and the factory before the node enters the tree, because entering is what
    // starts the assembly. An empty fabrica leaves the scenario's own factory in place. The tree
    // owns the node, and the returned pointer is only borrowed.
    CenarioEntrada* montar(bool cidade, std::function<std::unique_ptr<motor::No>()> fabrica = {}) {
        auto c = std::make_unique<CenarioEntrada>();
        c->montar_cidade = cidade;
        if (fabrica) c->fabrica_cidade = std::move(fabrica);
        return arvore.raiz()->adicionar_filho(std::move(c));
    }
    motor::Arvore arvore;
};

TEST_F(Cenario, ComecaNoPlanoDaAberturaSobreOFundoEscuroEAchaACidadeDoisQuadrosDepois) {
    int prontos = 0;
    auto* c = montar(true, [] {
        auto n = std::make_unique<motor::No>("Construtor");
        return n;
    });
    // Connecting after montar still catches the signal, since the city arrives only in later
    // frames. Counting emissions, rather than setting a flag, also catches a repeated one.
    c->pronto.conectar([&] { ++prontos; });
    EXPECT_TRUE(perto(c->camera->posicao(), {-5, 10.5f, 170}));
    EXPECT_NE(c->obter_no("FundoProvisorio"), nullptr);
    arvore.passo(1.0 / 60);
    // After one frame there must still be no city. The two steps that follow give the assembly
    // time to finish.
    EXPECT_EQ(c->cidade, nullptr);
    arvore.passo(1.0 / 60);
    arvore.passo(1.0 / 60);
    ASSERT_NE(c->cidade, nullptr);
    // The factory named the node "Construtor", so this name shows that the scenario renames the
    // city it receives.
    EXPECT_EQ(c->cidade->nome(), "Radazuzor");
    EXPECT_EQ(prontos, 1);
    // The provisional background is checked one frame after the city is found, which leaves room
    // for a deferred removal.
    arvore.passo(1.0 / 60);
    EXPECT_EQ(c->obter_no("FundoProvisorio"), nullptr);
}

TEST_F(Cenario, CidadeNaNevoaDensaComQualidadeEChegadaQueAbreANevoa) {
    auto* c = montar(true, [] { return std::make_unique<CidadeComCiclo>(); });
    bool qualidade_no_pronto = false;
    // Samples qualidade at the moment of the emission. A check made after the frames have run
    // could not tell which of the two came first.
    c->pronto.conectar([&] { qualidade_no_pronto = c->qualidade != nullptr; });
    arvore.passar(0.1);
    auto* construtor = dynamic_cast<ConstrutorCidade*>(c->cidade);
    // Stops the test here if the cast or the cycle is missing, because the next line dereferences
    // both.
    ASSERT_TRUE(construtor && construtor->ciclo);
    CicloDia& ciclo = *construtor->ciclo;
    EXPECT_NEAR(ciclo.hora(), CenarioEntrada::HORA, 1e-5);
    EXPECT_FLOAT_EQ(ciclo.nevoa_baixa_altura(), 3.2f);
    EXPECT_EQ(ciclo.ambiente()->nevoa_cor_luz, motor::Cor::hex("8fa39a"));
    // O aplicador é filho do cenário, não mede a máquina e já estava lá quando `pronto` saiu.
    EXPECT_TRUE(qualidade_no_pronto);
    ASSERT_EQ(c->obter_no("QualidadeGrafica"), c->qualidade);
    EXPECT_FALSE(c->qualidade->medir_automatico);
    EXPECT_FALSE(c->qualidade->preset_aplicado().empty());
    // A chegada: 7:24 na névoa densa, que se abre até 0,0016 junto com a câmera.
    c->ir_para("criacao", 0);
    c->chegada(9.0);
    EXPECT_NEAR(ciclo.hora(), CenarioEntrada::HORA_CHEGADA, 1e-5);
    EXPECT_FLOAT_EQ(ciclo.ambiente()->nevoa_densidade, CenarioEntrada::DENSA.densidade);
    // Halfway through the 9-second arrival. The two strict bounds only require the fog to be
    // between its ends, so the easing curve can change without breaking the test.
    arvore.passar(4.5);
    const float meio = ciclo.ambiente()->nevoa_densidade;
    EXPECT_LT(meio, CenarioEntrada::DENSA.densidade);
    EXPECT_GT(meio, CenarioEntrada::NEVOA_CHEGADA);
    // 4.5 + 4.6 = 9.1 seconds, just past the end of the arrival, so the final values must have
    // been reached exactly.
    arvore.passar(4.6);
    EXPECT_FLOAT_EQ(ciclo.ambiente()->nevoa_densidade, CenarioEntrada::NEVOA_CHEGADA);
    EXPECT_TRUE(perto(c->camera->posicao(), {0, 3.3f, 110}));
    // Um plano novo depois da chegada não mexe mais na névoa.
    c->ir_para("abertura", 1.0);
    arvore.passar(1.1);
    EXPECT_FLOAT_EQ(ciclo.ambiente()->nevoa_densidade, CenarioEntrada::NEVOA_CHEGADA);
}

TEST_F(Cenario, CenaProvisoriaOuSemCidadeFicaNaFormaEscura) {
    // The factory is passed in both rounds. With true, the node's mark must make the scenario
    // refuse it; with false, the flag alone must keep the city out.
    for (bool cidade : {true, false}) {
        auto* c = montar(cidade, [] {
            auto n = std::make_unique<motor::No>("Provisoria");
            // This metadata is what gets the node refused: the opening test hands over an equally
            // plain node without it, and that one is accepted as the city.
            n->definir_meta("cena_provisoria", "cenas/radazuzor_cidade");
            return n;
        });
        arvore.passar(0.1);
        EXPECT_EQ(c->cidade, nullptr);
        EXPECT_EQ(c->qualidade, nullptr);
        EXPECT_NE(c->obter_no("FundoProvisorio"), nullptr);
        // Release is deferred, so a frame runs before the next round mounts another scenario in
        // the same tree.
        c->liberar_depois();
        arvore.passo(1.0 / 60);
    }
}

TEST_F(Cenario, NovoPlanoInterrompeODeslizeEOBalancoMudaNaHora) {
    auto* c = montar(false);
    c->ir_para("cadastro", 2.4);
    arvore.passar(1.0);
    // A copy taken 1.0 second into a 2.4-second slide, kept to compare with the position after the
    // interruption.
    const motor::Vetor3 meio = c->posicao;
    EXPECT_FALSE(perto(meio, CenarioEntrada::plano("cadastro").posicao));
    c->ir_para("entrar", 2.0);
    // No frame runs between ir_para and these checks: the sway already has its new value, while
    // the position is still where the old slide stopped. The new slide therefore starts from
    // there, without a jump.
    EXPECT_EQ(c->balanco, 4.0f);
    EXPECT_TRUE(perto(c->posicao, meio));
    arvore.passar(2.05);
    EXPECT_TRUE(perto(c->posicao, CenarioEntrada::plano("entrar").posicao));
    EXPECT_TRUE(perto(c->alvo, CenarioEntrada::plano("entrar").alvo));
    // Nome fora da tabela: o plano da abertura.
    c->ir_para("nenhum", 0);
    EXPECT_TRUE(perto(c->posicao, CenarioEntrada::plano("abertura").posicao));
    // The requested name is kept even though the opening plan's values were used, so plano_atual
    // may hold a name that is not in the table.
    EXPECT_EQ(c->plano_atual, "nenhum");
}

TEST_F(Cenario, ChegadaSaiSempreDoMesmoPontoEAcabaSemBalanco) {
    auto* c = montar(false);
    c->ir_para("criacao", 0);
    arvore.passar(3.0);
    c->chegada(9.0);
    // Checked before any frame runs: the arrival jumps to its own starting point instead of
    // sliding from the "criacao" plan, where the camera had rested for 3 seconds.
    EXPECT_TRUE(perto(c->posicao, {0, 11, 196}));
    EXPECT_EQ(c->balanco, 0.0f);
    arvore.passar(9.05);
    EXPECT_TRUE(perto(c->camera->posicao(), {0, 3.3f, 110}));
    EXPECT_TRUE(perto(c->alvo, {0, 3.2f, 60}));
    EXPECT_EQ(c->plano_atual, "chegada");
}

TEST_F(Cenario, VolumeDaMusicaPausaNoZeroEAmbienteFicaEmMenos69) {
    Config config;
    // Declared after config, so it is destroyed first and the substitution ends while the Config
    // it points to is still alive.
    motor::SubstituirServico<Config> sub("Config", &config);
    auto* c = montar(false);
    config.volume_musica = 0;
    c->aplicar_volume();
    // Zero needs a case of its own, since the logarithm behind the decibel formula has no finite
    // value there. The music pauses, while the ambience is held at a very low level.
    EXPECT_TRUE(c->musica->tocador().pausado());
    EXPECT_NEAR(c->ambiente->tocador().volume_db(), -69.0f, 1e-3);
    config.volume_musica = 0.5;
    c->aplicar_volume();
    EXPECT_FALSE(c->musica->tocador().pausado());
    // Half volume gives 20 × log10(0.5) ≈ -6.02 dB, and the fixed 4 dB reduction brings the music
    // to about -10.02 dB.
    EXPECT_NEAR(c->musica->tocador().volume_db(), 20 * std::log10(0.5) - 4, 1e-3);
    EXPECT_FALSE(c->som_bloqueado());
}

TEST_F(Cenario, NoNavegadorOSomEsperaOPrimeiroToqueSemComerOEvento) {
    PlataformaConfig web;
    web.web = true;
    Config config(web);
    // Must be in place before montar, because the sound is expected to be blocked as soon as the
    // scenario is mounted.
    motor::SubstituirServico<Config> sub("Config", &config);
    auto* c = montar(false);
    EXPECT_TRUE(c->som_bloqueado());
    motor::EventoMovimentoMouse mover;
    arvore.despachar_evento(mover);
    EXPECT_TRUE(c->som_bloqueado());
    motor::EventoBotaoMouse clique;
    clique.botao = motor::BotaoMouse::ESQUERDO;
    clique.pressionado = true;
    arvore.despachar_evento(clique);
    // The scenario only observes the click. Marking it as handled would keep the first press from
    // reaching the button under it.
    EXPECT_FALSE(clique.tratado);
    EXPECT_FALSE(c->som_bloqueado());
}

// Reuses the simulated server, the temporary Config and the recorded scene changes of the entry
// tests, but puts the login screen straight into the interface layer without opening the entry
// scene.
class LoginAvulso : public teste::EntradaTeste {
  protected:
    TelaLogin* abrir_login() {
        auto t = std::make_unique<TelaLogin>();
        t->trocar_cena = [this](const std::string& c) { trocas.push_back(c); };
        login = camada->adicionar_filho(std::move(t));
        // One frame lets the screen assemble itself and place the focus before the test looks at
        // it.
        quadro();
        return login;
    }
    TelaLogin* login = nullptr;
};

TEST_F(LoginAvulso, FocoNaSenhaComUsuarioLembradoENoUsuarioSemEle) {
    config.ultimo_usuario = "velho";
    abrir_login();
    EXPECT_EQ(ui->foco(), login->senha);
    // The first screen must be gone before the second opens, or the two would compete for the
    // focus.
    login->liberar_depois();
    quadro();
    config.ultimo_usuario.clear();
    abrir_login();
    EXPECT_EQ(ui->foco(), login->usuario);
}

TEST_F(LoginAvulso, SalvarServidorGuardaOLaboratorioSoEmEnderecoLocal) {
    abrir_login();
    struct Caso {
        const char* endereco;
        bool caixa;
        bool ok;
        const char* servidor;
        bool laboratorio;
    } casos[] = {
        {"http://127.0.0.1:8443", true, true, "http://127.0.0.1:8443", true},
        {"http://127.0.0.1", true, true, "http://127.0.0.1", true},
        {"https://outro.exemplo/", true, true, "https://outro.exemplo", false},
        {"http://outro.exemplo", true, false, "https://outro.exemplo", false},
    };
    // The cases share one screen and one Config, so order matters. The last address is refused,
    // and its expected server is the one saved by the third case, whose trailing slash was
    // removed. The box is ticked in all four, so only the address decides whether laboratory mode
    // is stored.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.endereco);
        login->endereco->definir_texto(c.endereco);
        login->laboratorio->definir_pressionado(c.caixa);
        EXPECT_EQ(login->salvar_servidor(), c.ok);
        EXPECT_EQ(config.servidor, c.servidor);
        EXPECT_EQ(config.tls_inseguro_local, c.laboratorio);
    }
    EXPECT_EQ(login->estado->texto(),
              "O servidor precisa usar HTTPS (http:// só é aceito para 127.0.0.1 no laboratório).");
    EXPECT_EQ(login->botao_servidor->texto(), "Servidor: outro.exemplo  (alterar)");
    config.servidor = "http://127.0.0.1:8443";
    // Config was changed directly, so the button's text has to be refreshed by hand. A plain HTTP
    // address is shown with its scheme, while an HTTPS one is shown by host alone.
    login->atualizar_servidor();
    EXPECT_EQ(login->botao_servidor->texto(), "Servidor: http://127.0.0.1:8443  (alterar)");
}

TEST_F(LoginAvulso, EntradaQueFalhaLimpaASenhaEAQueDaCertoVaiParaACidade) {
    Login::aviso_pendente = "Você saiu do cliente 3D. O jogo pelo site continua como estava.";
    abrir_login();
    EXPECT_EQ(login->estado->texto(), Login::AVISO_SAIU);
    EXPECT_TRUE(Login::aviso_pendente.empty());
    // With no password typed, the task finishes without waiting for the network, so the message
    // can be checked without running a frame.
    login->iniciar(login->entrar());
    EXPECT_EQ(login->estado->texto(), "Informe o usuário e a senha do jogo.");

    login->usuario->definir_texto(" velho ");
    login->senha->definir_texto("errada-errada-errada");
    login->iniciar(login->entrar());
    // 0.2 seconds is 12 frames, enough for the simulated server's reply to travel back through the
    // task.
    passar(0.2);
    EXPECT_EQ(login->estado->texto(), "Usuário ou senha incorretos.");
    EXPECT_EQ(login->botao->texto(), TelaLogin::ENTRAR);
    EXPECT_FALSE(login->botao->desabilitado());
    EXPECT_EQ(login->senha->texto(), "");
    EXPECT_EQ(ui->foco(), login->senha);
    EXPECT_TRUE(trocas.empty());

    // Only the password is typed again: the user name must have survived the failed attempt.
    login->senha->definir_texto(senha_embutida());
    login->iniciar(login->entrar());
    passar(0.2);
    EXPECT_EQ(trocas, std::vector<std::string>{"cenas/radazuzor"});
    // The field held " velho " with spaces, so the name is trimmed before it is remembered.
    EXPECT_EQ(config.ultimo_usuario, "velho");
}

}  // namespace
}  // namespace ididu
