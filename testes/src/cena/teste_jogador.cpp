// Jogador num nível de caixas, a passos fixos de 1/60 s: velocidades, frenagem, bordas, preso e resgate,
// e a câmera com mouse sintético (clique, arrasto, roda, parede, limites).
#include "src/cena/jogador.hpp"

#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "src/autoload/config.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace ididu {
namespace {

constexpr double DT = 1.0 / 60.0;

float plano(const motor::Vetor3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Água de teste: tudo com x acima de `de_x` é água rasa de nível 0,5; a zona de vau é livre.
class AguaFalsa : public AguaJogador {
  public:
    float de_x = 1000.0f;
    int respingos = 0;
    int ondas = 0;
    bool na_agua(const motor::Vetor3& pes) const override { return pes.x > de_x && pes.y < 0.5f - 0.12f; }
    bool dentro(const motor::Vetor2&) const override { return true; }
    motor::Vetor2 ponto_permitido(const motor::Vetor2& p) const override { return p; }
    void agitar(const motor::Vetor3&, bool) override { ++ondas; }
    void respingo(const motor::Vetor3&, float) override { ++respingos; }
    float nivel() const override { return 0.5f; }
};

class NivelCaixas : public ::testing::Test {
  protected:
    NivelCaixas() {
        motor::MundoFisico::garantir(arvore);
        _ligacao = motor::ligar_mapa_a_arvore(mapa, arvore);
        for (const char* a : {"mover_frente", "mover_tras", "mover_esquerda", "mover_direita", "correr",
                              "pular", "voltar_passarela"})
            mapa.adicionar_acao(a);
        cena = arvore.raiz()->criar_filho<motor::No3D>("Cena");
        caixa({200, 1, 200}, {0, -0.5f, 0});
    }

    void caixa(const motor::Vetor3& tamanho, const motor::Vetor3& centro, uint32_t camada = 1) {
        auto* c = cena->criar_filho<motor::CorpoEstatico>("Caixa");
        c->definir_posicao(centro);
        c->definir_camada_colisao(camada);
        c->definir_mascara_colisao(0);
        c->adicionar_forma(std::make_shared<motor::FormaCaixa>(tamanho));
    }

    // Jogador de pé na origem (ou onde pedido), câmera olhando para −z: "frente" anda para −z.
    Jogador* criar(const motor::Vetor3& pos = motor::Vetor3(0, 0.05f, 0)) {
        j = cena->criar_filho<Jogador>();
        j->definir_posicao(pos);
        j->olhar_para(0.0f);
        arvore.passar(0.3, DT);
        return j;
    }

    void dirigir(const motor::Vetor3& d, bool correr = false, bool pular = false) {
        j->comando = Valor::object();
        j->comando["direcao"] = {d.x, d.y, d.z};
        j->comando["correr"] = correr;
        j->comando["pular"] = pular;
    }

    void mouse_botao(motor::BotaoMouse b, bool pressionado, motor::Vetor2 p) {
        auto e = std::make_unique<motor::EventoBotaoMouse>();
        e->botao = b;
        e->pressionado = pressionado;
        e->posicao = p;
        motor::enviar_evento(arvore, &mapa, std::move(e));
        arvore.passo(DT);
    }
    void mouse_mover(motor::Vetor2 p, motor::Vetor2 rel) {
        auto e = std::make_unique<motor::EventoMovimentoMouse>();
        e->posicao = p;
        e->relativo = rel;
        motor::enviar_evento(arvore, &mapa, std::move(e));
        arvore.passo(DT);
    }

    motor::Arvore arvore;
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> _s_mapa{"MapaEntrada", &mapa};
    Config config;
    motor::SubstituirServico<Config> _s_config{"Config", &config};
    motor::No3D* cena = nullptr;
    Jogador* j = nullptr;

  private:
    motor::Conexao _ligacao;
};

// Velocidade de regime de cada forma de entrada: a diagonal do teclado dá a velocidade reta, o bastão
// pela metade dá metade, e o comando dirige mesmo com o jogador bloqueado.
TEST_F(NivelCaixas, VelocidadesDeRegime) {
    struct Caso {
        const char* nome;
        std::vector<const char*> acoes;
        motor::Vetor2 toque;
        bool comando;
        bool bloqueado;
        float esperada;
    };
    const std::vector<Caso> casos = {
        {"frente", {"mover_frente"}, {0, 0}, false, false, Jogador::ANDAR},
        {"diagonal", {"mover_frente", "mover_direita"}, {0, 0}, false, false, Jogador::ANDAR},
        {"correndo", {"mover_frente", "correr"}, {0, 0}, false, false, Jogador::CORRER},
        {"diagonal correndo",
         {"mover_tras", "mover_esquerda", "correr"},
         {0, 0},
         false,
         false,
         Jogador::CORRER},
        {"bastão pela metade", {}, {0, -0.5f}, false, false, Jogador::ANDAR * 0.5f},
        {"bastão correndo pela metade", {"correr"}, {0.5f, 0}, false, false, Jogador::CORRER * 0.5f},
        {"bloqueado", {"mover_frente"}, {0, 0}, false, true, 0.0f},
        {"comando bloqueado", {}, {0, 0}, true, true, Jogador::ANDAR},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        criar();
        j->bloqueado = c.bloqueado;
        for (const char* a : c.acoes) mapa.pressionar_acao(a);
        j->entrada_toque = c.toque;
        if (c.comando) dirigir({1, 0, 1});
        arvore.passar(1.0, DT);
        EXPECT_NEAR(plano(j->velocidade()), c.esperada, 0.02f);
        mapa.soltar_tudo();
        j->liberar_depois();
        arvore.passo(DT);
    }
}

TEST_F(NivelCaixas, FrenteEhLongeDaCameraEGiraOModelo) {
    criar();
    const motor::Vetor3 antes = j->posicao_global();
    mapa.pressionar_acao("mover_frente");
    arvore.passar(1.0, DT);
    const motor::Vetor3 d = j->posicao_global() - antes;
    EXPECT_LT(d.z, -3.0f);
    EXPECT_NEAR(d.x, 0.0f, 0.01f);
    // O rumo visível é o da direção (−z: meia volta), alcançado pelo giro de 12 por segundo.
    EXPECT_NEAR(std::abs(j->yaw_modelo()), motor::PI, 0.01f);
    EXPECT_EQ(dynamic_cast<FiguraCapsula*>(j->modelo)->clipe(), "sprint");
}

// Tempo até parar um corredor solto a 8,8 m/s: ~0,15 s no chão (60 m/s²), ~0,42 s no ar (21 m/s²).
TEST_F(NivelCaixas, FrenagemNoChaoENoAr) {
    criar();
    j->definir_velocidade({Jogador::CORRER, 0, 0});
    int passos = 0;
    while (plano(j->velocidade()) > 0.001f && passos < 200) {
        arvore.passo(DT);
        ++passos;
    }
    EXPECT_NEAR(passos * DT, 0.15, 1.5 * DT);

    j->liberar_depois();
    criar(motor::Vetor3(0, 40, 0));
    j->definir_velocidade({Jogador::CORRER, 0, 0});
    passos = 0;
    while (plano(j->velocidade()) > 0.001f && passos < 200) {
        arvore.passo(DT);
        ++passos;
    }
    ASSERT_FALSE(j->no_chao());
    EXPECT_NEAR(passos * DT, 0.42, 1.5 * DT);
}

// Pulo diante de uma parede: sobe de 1,2 m em 0,55 s; 1,7 m não sobe (pula); 0,3 m não é borda.
TEST_F(NivelCaixas, BordasEscaladasPelaAltura) {
    struct Caso {
        float altura;
        bool sobe;
    };
    for (const Caso& c : {Caso{1.2f, true}, Caso{1.7f, false}, Caso{0.3f, false}}) {
        SCOPED_TRACE(c.altura);
        auto* grupo = cena->criar_filho<motor::No3D>("Degrau");
        auto* parede = grupo->criar_filho<motor::CorpoEstatico>("Parede");
        parede->definir_posicao({0, c.altura * 0.5f, -2.0f});
        parede->definir_mascara_colisao(0);
        parede->adicionar_forma(std::make_shared<motor::FormaCaixa>(motor::Vetor3(6, c.altura, 2)));
        criar(motor::Vetor3(0, 0.05f, -0.45f));
        int escaladas = 0;
        j->escalou.conectar([&] { ++escaladas; });
        const Jogador::Borda b = j->borda_escalavel({0, 0, -1});
        EXPECT_EQ(b.achou, c.sobe);
        dirigir({0, 0, -1}, false, true);
        arvore.passo(DT);
        EXPECT_FALSE(j->comando["pular"].get<bool>());
        if (c.sobe) {
            EXPECT_TRUE(j->escalando);
            EXPECT_NEAR(b.altura, 1.2f, 0.02f);
            arvore.passar(Jogador::ESCALADA_TEMPO - 2 * DT, DT);
            EXPECT_EQ(escaladas, 0);
            arvore.passar(3 * DT, DT);
            EXPECT_EQ(escaladas, 1);
            EXPECT_FALSE(j->escalando);
            EXPECT_NEAR(j->posicao_global().y, 1.25f, 0.06f);
            EXPECT_LT(j->posicao_global().z, -1.0f);
        } else {
            EXPECT_FALSE(j->escalando);
            EXPECT_EQ(escaladas, 0);
            if (c.altura > 1.0f) {
                EXPECT_GT(j->velocidade().y, 3.0f);
            }
        }
        j->liberar_depois();
        grupo->liberar_depois();
        arvore.passo(DT);
    }
}

TEST_F(NivelCaixas, PuloDuploUmaVezPorVooENuncaNaAgua) {
    config.pulo_duplo = true;
    criar();
    dirigir({0, 0, 0}, false, true);
    arvore.passar(0.2, DT);
    ASSERT_FALSE(j->no_chao());
    j->comando["pular"] = true;
    arvore.passo(DT);
    EXPECT_NEAR(j->velocidade().y, Jogador::PULO * Jogador::PULO_DUPLO, 0.2f);
    arvore.passar(0.1, DT);
    const float antes = j->velocidade().y;
    j->comando["pular"] = true;
    arvore.passo(DT);
    EXPECT_LT(j->velocidade().y, antes);  // o segundo pulo no ar não vale
}

// Andando água adentro contra um muro: sem lugar seguro na água, preso depois de 3 s sem avanço;
// soltar as teclas deixa o tempo baixar; o resgate volta ao último lugar seguro.
TEST_F(NivelCaixas, PresoContraOMuroEResgate) {
    AguaFalsa agua;
    agua.de_x = 2.0f;
    caixa({1, 4, 20}, {6.5f, 2, 0});
    criar();
    j->agua = &agua;
    std::vector<bool> avisos;
    j->preso_mudou.conectar([&](bool s) { avisos.push_back(s); });
    dirigir({1, 0, 0});
    arvore.passar(2.5, DT);
    ASSERT_TRUE(j->em_agua);
    EXPECT_NEAR(plano(j->velocidade()), 0.0f, 0.01f);  // já encostado no muro
    // O ponto de avanço anda de 0,6 em 0,6 m: o tempo sem avanço pode ter começado pouco antes do muro.
    arvore.passar(2.2, DT);
    EXPECT_FALSE(j->preso);
    arvore.passar(0.6, DT);
    EXPECT_TRUE(j->preso);
    EXPECT_EQ(avisos, std::vector<bool>{true});

    j->comando = Valor::object();
    arvore.passar(0.5, DT);
    EXPECT_FALSE(j->preso);
    EXPECT_EQ(avisos, (std::vector<bool>{true, false}));

    motor::Vetor3 de, para;
    j->voltou_a_passarela.conectar([&](motor::Vetor3 a, motor::Vetor3 b) {
        de = a;
        para = b;
    });
    ASSERT_TRUE(j->voltar_a_passarela());  // na água vale mesmo sem estar preso
    EXPECT_GT(de.x, 5.0f);
    EXPECT_LT(para.x, 2.1f);
    EXPECT_FALSE(j->em_agua);
}

TEST_F(NivelCaixas, ResgateSemLugarSeguroRecusa) {
    criar(motor::Vetor3(0, 30, 0));
    ASSERT_FALSE(j->tem_seguro());
    const motor::Vetor3 antes = j->posicao_global();
    EXPECT_FALSE(j->voltar_a_passarela());
    EXPECT_EQ(j->posicao_global(), antes);
}

TEST_F(NivelCaixas, QuedaNaAguaRespingaEAndarNaoRespinga) {
    AguaFalsa agua;
    agua.de_x = -1000.0f;
    criar(motor::Vetor3(0, 3, 0));
    j->agua = &agua;
    arvore.passar(1.2, DT);
    EXPECT_EQ(agua.respingos, 1);
    AguaFalsa rasa;
    rasa.de_x = 1.0f;
    j->agua = &rasa;
    dirigir({1, 0, 0});
    arvore.passar(1.0, DT);
    EXPECT_TRUE(j->em_agua);
    EXPECT_EQ(rasa.respingos, 0);
    EXPECT_GT(rasa.ondas, 0);
}

// --- câmera ---

class CameraMouse : public NivelCaixas {
  protected:
    CameraMouse() {
        config.modo_camera = "mmo";
        criar();
        j->prender_ponteiro = [this](bool s) {
            preso = s;
            prisoes.push_back(s);
        };
        j->ponteiro_preso = [this] { return preso; };
        j->mover_ponteiro = [this](motor::Vetor2 p) { movido_para.push_back(p); };
        j->clicou_no_mundo.conectar([this](motor::Vetor2 p) { cliques.push_back(p); });
    }
    bool preso = false;
    std::vector<bool> prisoes;
    std::vector<motor::Vetor2> movido_para;
    std::vector<motor::Vetor2> cliques;
};

TEST_F(CameraMouse, CliqueCurtoEArrastoQueGira) {
    struct Caso {
        const char* nome;
        motor::BotaoMouse botao;
        std::vector<motor::Vetor2> movimentos;
        bool clique;
        bool gira;
    };
    const std::vector<Caso> casos = {
        {"parado", motor::BotaoMouse::ESQUERDO, {}, true, false},
        {"abaixo de 6 px", motor::BotaoMouse::ESQUERDO, {{3, 0}, {0, 2}}, true, false},
        {"6 px", motor::BotaoMouse::ESQUERDO, {{4, 0}, {2, 0}}, false, true},
        {"direito", motor::BotaoMouse::DIREITO, {{1, 0}}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cliques.clear();
        movido_para.clear();
        const float yaw = j->yaw_camera();
        motor::Vetor2 p(400, 300);
        mouse_botao(c.botao, true, p);
        for (motor::Vetor2 m : c.movimentos) {
            p += m;
            mouse_mover(p, m);
        }
        if (c.gira) {
            EXPECT_TRUE(j->girando());
        }
        mouse_botao(c.botao, false, p);
        EXPECT_FALSE(j->girando());
        EXPECT_EQ(cliques.size(), c.clique ? 1u : 0u);
        if (c.gira) {
            // Gira pelo arrasto inteiro e devolve o cursor aonde o botão desceu.
            float total = 0;
            for (motor::Vetor2 m : c.movimentos) total += m.x;
            EXPECT_NEAR(j->yaw_camera(), yaw - total * Jogador::SENSIBILIDADE, 1e-5f);
            ASSERT_EQ(movido_para.size(), 1u);
            EXPECT_EQ(movido_para[0], motor::Vetor2(400, 300));
            EXPECT_FALSE(preso);
        } else {
            EXPECT_FLOAT_EQ(j->yaw_camera(), yaw);
            EXPECT_TRUE(movido_para.empty());
        }
    }
}

TEST_F(CameraMouse, BotaoComOutroSeguradoEPainelNoMeioDoArrasto) {
    mouse_botao(motor::BotaoMouse::DIREITO, true, {10, 10});
    mouse_botao(motor::BotaoMouse::ESQUERDO, true, {10, 10});
    mouse_botao(motor::BotaoMouse::ESQUERDO, false, {10, 10});
    EXPECT_TRUE(j->girando());
    EXPECT_TRUE(cliques.empty());
    j->definir_no_mundo(false);  // um painel abriu
    EXPECT_FALSE(j->girando());
    EXPECT_FALSE(preso);
    mouse_botao(motor::BotaoMouse::DIREITO, false, {10, 10});
    mouse_botao(motor::BotaoMouse::ESQUERDO, true, {10, 10});
    mouse_botao(motor::BotaoMouse::ESQUERDO, false, {10, 10});
    EXPECT_TRUE(cliques.empty());  // fora do mundo não há clique
}

TEST_F(CameraMouse, LimitesDeArfagemEDistancia) {
    j->girar_por({0, 100000});
    EXPECT_FLOAT_EQ(j->pitch_camera(), Jogador::PITCH_MIN);
    j->girar_por({0, -100000});
    EXPECT_FLOAT_EQ(j->pitch_camera(), Jogador::PITCH_MAX);
    for (int i = 0; i < 40; ++i) mouse_botao(motor::BotaoMouse::RODA_CIMA, true, {0, 0});
    EXPECT_FLOAT_EQ(j->_distancia_alvo, Jogador::DISTANCIA_MIN);
    for (int i = 0; i < 40; ++i) mouse_botao(motor::BotaoMouse::RODA_BAIXO, true, {0, 0});
    EXPECT_FLOAT_EQ(j->_distancia_alvo, Jogador::DISTANCIA_MAX);
}

// Um muro entre o pivô e a câmera a puxa no mesmo quadro para até 0,25 m além do comprimento livre;
// sem o muro ela reabre a 5 m/s. Um objeto da camada 32 não empurra a câmera.
TEST_F(CameraMouse, ParedePuxaACameraNoMesmoQuadro) {
    arvore.passar(2.0, DT);
    ASSERT_NEAR(j->distancia_atual(), Jogador::DISTANCIA, 0.01f);
    const motor::Vetor3 pivo = j->pivo->posicao_global();
    const motor::Vetor3 tras = glm::normalize(j->camera->posicao_global() - pivo);
    auto* objeto = cena->criar_filho<motor::CorpoEstatico>("Objeto");
    objeto->definir_posicao(pivo + tras * 3.0f);
    objeto->definir_camada_colisao(32);
    objeto->definir_mascara_colisao(0);
    objeto->adicionar_forma(std::make_shared<motor::FormaCaixa>(motor::Vetor3(8, 8, 0.5f)));
    arvore.passo(DT);
    EXPECT_NEAR(j->distancia_atual(), Jogador::DISTANCIA, 0.01f);

    auto* muro = cena->criar_filho<motor::CorpoEstatico>("Muro");
    muro->definir_posicao(pivo + tras * 4.0f);
    muro->definir_mascara_colisao(0);
    muro->adicionar_forma(std::make_shared<motor::FormaCaixa>(motor::Vetor3(8, 8, 0.5f)));
    arvore.passo(DT);
    // Livre: 4 m até o centro do muro, menos a meia espessura (0,25), o raio da esfera (0,3) e a margem.
    const float livre = 4.0f - 0.25f - 0.3f - Jogador::MARGEM_BRACO;
    EXPECT_LE(j->distancia_atual(), livre + 0.25f + 0.02f);
    EXPECT_GT(j->distancia_atual(), 1.0f);
    arvore.passar(0.5, DT);
    EXPECT_NEAR(j->distancia_atual(), livre, 0.05f);

    muro->liberar_depois();
    arvore.passo(DT);
    const float antes = j->distancia_atual();
    arvore.passar(0.5, DT);
    EXPECT_NEAR(j->distancia_atual() - antes, 0.5f * Jogador::REABRIR, 0.1f);
}

TEST_F(CameraMouse, AcimaDaAguaOlhandoDeBaixo) {
    AguaFalsa agua;
    j->agua = &agua;
    j->girar_por({0, -100000});  // arfagem 0,25: a câmera abaixo do pivô
    arvore.passar(2.0, DT);
    const float y = j->camera->posicao_global().y;
    EXPECT_GE(y, agua.nivel() + 0.4f - 0.01f);
    EXPECT_GE(j->distancia_atual(), 0.35f);
}

}  // namespace
}  // namespace ididu
