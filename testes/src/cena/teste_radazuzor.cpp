// Radazuzor: o recorte das ruas pela praça, a ocupação e a zona de vau por tabelas de pontos, as saídas
// planejadas e os vãos do parapeito da chegada; na cidade montada, a saída a até 14 m de todo ponto de
// vau (ou o ponto relatado), as rotas até as portas, o mapa com as vinte entradas e a mesma cidade em
// duas montagens.
#include "src/cena/radazuzor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/multimalha.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/figura.hpp"

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;
using namespace radazuzor;

bool perto2(const Vetor2& a, const Vetor2& b, float tol = 0.02f) {
    return glm::length(a - b) <= tol;
}

// --- geometria pura ---

TEST(RadazuzorGeometria, RecortePelaPraca) {
    struct Caso {
        Vetor2 a, b;
        bool some;
        Vetor2 a2, b2;
    };
    const Caso casos[] = {
        // Raio da praça vira um toco de 0,5 m na borda.
        {{0, 40}, {15, 40}, false, {14.5f, 40}, {15, 40}},
        {{0, 55}, {0, 40}, false, {0, 55}, {0, 54.5f}},
        // As duas pontas dentro: some.
        {{-5, 30}, {5, 50}, true, {}, {}},
        // As duas fora: fica como está.
        {{36, 44}, {44, 30}, false, {36, 44}, {44, 30}},
        // A ponta de dentro vai para a borda e 0,5 m adiante, para dentro (como os tocos dos raios).
        {{0, 25}, {0, -10}, false, {0, 25}, {0, -10}},
        {{0, 30}, {0, -10}, false, {0, 25.5f}, {0, -10}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " → " << c.b.x << "," << c.b.y);
        const auto t = trecho(c.a, c.b);
        ASSERT_EQ(!t, c.some);
        if (!t) continue;
        EXPECT_TRUE(perto2(t->first, c.a2, 0.01f)) << t->first.x << "," << t->first.y;
        EXPECT_TRUE(perto2(t->second, c.b2, 0.01f)) << t->second.x << "," << t->second.y;
    }
}

TEST(RadazuzorGeometria, OcupacaoPorForma) {
    const auto formas = formas_ocupadas();
    struct Caso {
        Vetor2 p;
        float margem;
        bool ocupado;
    };
    const Caso casos[] = {
        {{0, 90}, 0.0f, true},        // na passarela da chegada
        {{2.2f, 90}, 0.0f, true},     // beirada (meia largura 2,3)
        {{2.6f, 90}, 0.0f, false},    // logo fora
        {{2.6f, 90}, 0.5f, true},     // com folga
        {{-8.3f, 97}, 0.0f, true},    // plataforma do varal
        {{-11.4f, 64}, 0.0f, true},   // casa grande, girada 90°, varanda incluída
        {{-11, 76}, 0.0f, true},      // torre
        {{-15, 79.5f}, 0.0f, false},  // entre a torre e a casa do fundo
        {{60, 100}, 0.0f, false},     // água aberta
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " margem " << c.margem);
        EXPECT_EQ(ocupado_por(formas, c.p, c.margem), c.ocupado);
    }
}

TEST(RadazuzorGeometria, ZonaDeVauEPontoPermitido) {
    Agua agua;
    agua.zona = zona_de_vau(formas_ocupadas());
    struct Caso {
        Vetor2 p;
        bool dentro;
    };
    const Caso casos[] = {
        {{9.0f, 90}, true},        // 8 m além da beirada da chegada
        {{0, 150}, true},          // beira da estrada
        {{12.5f, 150}, false},     // além da estrada
        {{150, 150}, false},       // longe de tudo
        {{36 + 14.5f, 54}, true},  // círculo de 15 m da cabana
        {{-36, -84}, false},       // a 12 m do posto de caça, que não tem círculo próprio
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(na_zona(agua.zona, c.p), c.dentro);
        EXPECT_EQ(agua.dentro(c.p), c.dentro);
        // Fora da zona o jogador é trazido para dentro, perto de onde estava.
        const Vetor2 q = agua.ponto_permitido(c.p);
        EXPECT_TRUE(agua.dentro(q));
        if (c.dentro) {
            EXPECT_TRUE(perto2(q, c.p, 1e-4f));
        }
    }
    // O posto de caça e o marco de saída não ganham círculo de 15 m.
    for (const Agua::Forma& f : agua.zona)
        if (f.tipo == Agua::Forma::Tipo::CIRCULO) {
            EXPECT_FALSE(perto2(f.centro, {-24, -84}));
            EXPECT_FALSE(perto2(f.centro, {0, 152}));
        }
}

TEST(RadazuzorGeometria, SaidasPlanejadasPorComprimento) {
    const auto formas = formas_ocupadas();
    const auto planejadas = planejar_saidas(formas);
    for (const Passarela& p : passarelas_com_saidas()) {
        const float L = glm::length(p.b - p.a);
        int por_lado[2] = {0, 0};
        for (const SaidaPlanejada& s : planejadas) {
            const Vetor2 dir = (p.b - p.a) / L;
            const Vetor2 base = p.a + dir * s.d;
            if (s.rua != p.id || !perto2(s.borda, base + s.fora * (p.largura / 2), 0.01f)) continue;
            ++por_lado[s.lado > 0];
            if (L < PASSO_SAIDA) {
                EXPECT_NEAR(s.d, L / 2, 1e-4f);
            }
            // A saída nunca cai perto da ponta.
            EXPECT_LE(s.d, L - 2.5f + 1e-4f);
        }
        SCOPED_TRACE(testing::Message() << "passarela " << p.id << " de " << L << " m");
        if (L < 5.0f) {
            EXPECT_EQ(por_lado[0] + por_lado[1], 0);
        } else if (L < PASSO_SAIDA) {
            EXPECT_LE(por_lado[0], 1);
            EXPECT_LE(por_lado[1], 1);
        }
    }
}

TEST(RadazuzorGeometria, VaosDoParapeitoDaChegada) {
    const auto formas = formas_ocupadas();
    const auto planejadas = planejar_saidas(formas);
    const Passarela chegada{RUA_CHEGADA, {0, 104}, {0, 79.5f}, CHEGADA_LARGURA};
    const auto vaos = aberturas(chegada, formas, planejadas);
    const auto aberto = [&](int lado, float d) {
        for (const AberturaParapeito& v : vaos)
            if (v.lado == lado && v.de <= d && d <= v.ate) return true;
        return false;
    };
    // A chegada vai para −z: o lado −1 olha para +x (o cais), o +1 para −x (o varal).
    EXPECT_TRUE(aberto(-1, 4.0f)) << "o ramal do cais encosta em z 100";
    EXPECT_TRUE(aberto(-1, 24.0f)) << "o ramal da casa da direita encosta em z 80";
    // O varal fica a 2 m da beirada: nada abre ali.
    for (float d = 4.5f; d <= 9.5f; d += 0.5f) EXPECT_FALSE(aberto(1, d)) << d;
    // Cada saída planejada da chegada abre o seu lado.
    int minhas = 0;
    for (const SaidaPlanejada& s : planejadas)
        if (s.rua == RUA_CHEGADA) {
            ++minhas;
            EXPECT_TRUE(aberto(s.lado, s.d - 1.2f) && aberto(s.lado, s.d + 1.2f)) << s.d;
        }
    EXPECT_GT(minhas, 0);
}

TEST(RadazuzorGeometria, PreenchimentoServeOPiorPonto) {
    // Uma passarela sozinha de 60 m sem saídas: o preenchimento põe escadas até todo ponto ficar a 14 m.
    const auto formas = formas_ocupadas();
    const auto zona = zona_de_vau(formas);
    std::vector<SaidaAgua> saidas;
    int feitas = 0;
    const auto r = preencher_saidas(formas, zona, {}, saidas, [&](const Vetor3& borda, const Vetor2& fora) {
        ++feitas;
        SaidaAgua s;
        const Vetor2 pe = pe_da_escada({borda.x, borda.z}, fora, borda.y);
        s.pos = Vetor3(pe.x, 0, pe.y);
        s.tipo = "escada";
        // Nenhuma escada leva para fora da zona.
        EXPECT_TRUE(na_zona(zona, Vetor2(borda.x, borda.z) + fora * 4.0f));
        return s;
    });
    EXPECT_EQ(size_t(feitas), saidas.size());
    EXPECT_GT(feitas, 0);
    EXPECT_LE(r.passadas, 60);
}

TEST(RadazuzorCarroca, ParaDiantedoJogadorEPresa) {
    Carroca c;
    // Sem ninguém na frente, anda para −z a 0,9 m/s.
    EXPECT_TRUE(c.passo(1.0, nullptr));
    EXPECT_NEAR(c.z, Carroca::DE - 0.9f, 1e-4f);
    EXPECT_FLOAT_EQ(c.rumo(), 0.0f);
    // O jogador 2 m à frente (na passarela) para a carroça; saindo dali, ela segue.
    const Vetor3 na_frente(Carroca::X, TABUADO, c.z - 2.0f);
    const float parada = c.z;
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(c.passo(1.0 / 30, &na_frente));
    EXPECT_FLOAT_EQ(c.z, parada);
    const Vetor3 longe(Carroca::X + 4.0f, TABUADO, c.z - 2.0f);
    EXPECT_TRUE(c.passo(0.5, &longe));
    EXPECT_LT(c.z, parada);
    // Na ponta vira, fica dentro do trecho e descansa 3 s.
    for (int i = 0; i < 400 && c.sentido < 0; ++i) c.passo(0.1, nullptr);
    EXPECT_EQ(c.sentido, 1);
    EXPECT_GE(c.z, Carroca::ATE);
    const float na_ponta = c.z;
    for (int i = 0; i < 29; ++i) c.passo(0.1, nullptr);
    EXPECT_FLOAT_EQ(c.z, na_ponta);
    // Presa em 90: fica ali, virada para o cais; solta, volta a andar.
    c.fixar(90.0f);
    for (int i = 0; i < 50; ++i) c.passo(0.1, nullptr);
    EXPECT_FLOAT_EQ(c.z, 90.0f);
    EXPECT_FLOAT_EQ(c.rumo(), 180.0f);
    c.fixar(-1.0f);
    c.parada = 0.0f;
    EXPECT_TRUE(c.passo(1.0, nullptr));
    EXPECT_NEAR(c.z, 90.9f, 1e-4f);
}

// --- a cidade montada ---

class RadazuzorTeste : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        arvore = new motor::Arvore();
        motor::MundoFisico::garantir(*arvore);
        cidade = arvore->raiz()->criar_filho<RadazuzorCidade>();
    }
    static void TearDownTestSuite() {
        delete arvore;
        arvore = nullptr;
        cidade = nullptr;
    }
    static motor::Arvore* arvore;
    static RadazuzorCidade* cidade;
};
motor::Arvore* RadazuzorTeste::arvore = nullptr;
RadazuzorCidade* RadazuzorTeste::cidade = nullptr;

TEST_F(RadazuzorTeste, TodoPontoDeVauTemSaidaOuFicaRelatado) {
    Agua* agua = cidade->agua_pantano();
    ASSERT_NE(agua, nullptr);
    ASSERT_FALSE(agua->saidas.empty());
    int servidos = 0;
    for (float x = -90.0f; x <= 90.0f; x += 3.0f)
        for (float z = -125.0f; z <= 169.0f; z += 3.0f) {
            const Vetor2 p(x, z);
            if (!agua->dentro(p) || ocupado_por(cidade->ocupado, p, 0.0f)) continue;
            const float d = agua->saida_mais_perto(p).distancia;
            if (d <= LIMITE_SAIDA) {
                ++servidos;
                continue;
            }
            bool relatado = false;
            for (const Vetor2& q : cidade->sem_saida) relatado = relatado || perto2(q, p, 1e-3f);
            EXPECT_TRUE(relatado) << x << "," << z << " a " << d << " m";
        }
    EXPECT_GT(servidos, 0);
    // O relato é pequeno: quase todo ponto é servido.
    EXPECT_LT(cidade->sem_saida.size() * 20, size_t(servidos));
}

TEST_F(RadazuzorTeste, RotasTerminamNasPortas) {
    const auto cabana = cidade->rota_ate("cabana", RadazuzorCidade::INICIO);
    ASSERT_GE(cabana.size(), 3u);
    const size_t n = cabana.size();
    EXPECT_TRUE(perto2(cabana[n - 3], {36, 44})) << cabana[n - 3].x << "," << cabana[n - 3].y;
    EXPECT_TRUE(perto2(cabana[n - 2], {36, 49})) << cabana[n - 2].x << "," << cabana[n - 2].y;
    EXPECT_TRUE(perto2(cabana[n - 1], {36, 53.8f})) << cabana[n - 1].x << "," << cabana[n - 1].y;
    const auto totem = cidade->rota_ate("totem", RadazuzorCidade::INICIO);
    ASSERT_GE(totem.size(), 2u);
    EXPECT_TRUE(perto2(totem[totem.size() - 2], {0, 40}));
    EXPECT_TRUE(perto2(totem.back(), {0, 31.75f}));
    EXPECT_TRUE(cidade->rota_ate("nada", RadazuzorCidade::INICIO).empty());
    // Cada lugar: a rota termina no ponto em pé dele.
    for (const auto& [id, p] : cidade->pontos.items()) {
        SCOPED_TRACE(id);
        const auto r = cidade->rota_ate(id, RadazuzorCidade::INICIO);
        ASSERT_GE(r.size(), 2u);
        EXPECT_TRUE(perto2(r.back(), *ConstrutorCidade::ler_ponto2(p["posicao"])));
    }
}

TEST_F(RadazuzorTeste, DestinosESaidaSemAcesso) {
    const Vetor3 portal = cidade->destino_de("portal");
    EXPECT_NEAR(portal.x, 0, 1e-4f);
    EXPECT_NEAR(portal.y, 2.4f, 1e-4f);
    EXPECT_NEAR(portal.z, 71.5f, 1e-4f);
    EXPECT_NEAR(cidade->destino_de("fogueira").y, 1.5f, 1e-4f);
    EXPECT_TRUE(std::isinf(cidade->destino_de("atlantida").x));
    const Vetor3 saida = ConstrutorCidade::ler_ponto3(cidade->pontos["saida"]["posicao"]);
    EXPECT_NEAR(saida.y, 0.2f, 1e-4f);
    EXPECT_EQ(cidade->encontrar("Acesso_saida"), nullptr);
    EXPECT_NE(cidade->encontrar("Acesso_pavilhao"), nullptr);
    EXPECT_EQ(cidade->encontrar("Acesso_guia"), nullptr);
    EXPECT_EQ(cidade->pontos.size(), 17u);
    EXPECT_TRUE(cidade->pontos["cabana"].contains("porta"));
    EXPECT_TRUE(cidade->pontos["guia"].contains("porta"));
    EXPECT_TRUE(cidade->pontos["treino"].contains("arena"));
    EXPECT_TRUE(cidade->pontos["treino"].contains("mestre"));
}

TEST_F(RadazuzorTeste, MapaComVinteEntradas) {
    const Valor d = cidade->dados_mapa();
    EXPECT_EQ(d["nome_area"], "Radazuzor");
    EXPECT_EQ(d["limites"], Valor::array({-90, -100, 180, 262}));
    EXPECT_EQ(d["area_imagem"], Valor::array({-125, -90, 250, 250}));
    const Valor& l = d["lugares"];
    ASSERT_EQ(l.size(), 20u);
    for (size_t i = 0; i < LOTES.size(); ++i) EXPECT_EQ(l[i]["id"], std::string(LOTES[i].id));
    EXPECT_EQ(l[17]["id"], "portal");
    EXPECT_EQ(l[18]["id"], "totem");
    EXPECT_EQ(l[19]["id"], "fogueira");
    EXPECT_EQ(l[17]["parte"], "G2");
    EXPECT_EQ(l[0]["em_breve"], false);
    EXPECT_EQ(l[1]["em_breve"], true);
    EXPECT_EQ(l[3]["fachada"], true);
    EXPECT_EQ(l[4]["fachada"], false);
    EXPECT_EQ(d["ruas"].size(), RUAS.size() + 2);
    EXPECT_EQ(d["bairros"].size(), BAIRROS.size());
    // Registro novo a cada chamada.
    Valor outro = cidade->dados_mapa();
    EXPECT_EQ(outro, d);
    outro["nome_area"] = "X";
    EXPECT_EQ(cidade->dados_mapa()["nome_area"], "Radazuzor");
}

TEST_F(RadazuzorTeste, VagalumesSoDeNoite) {
    ASSERT_EQ(cidade->vagalumes.size(), 2u);
    cidade->definir_hora(12.0);
    ASSERT_LE(cidade->ciclo->fator_noite(), 0.15f);
    for (auto* v : cidade->vagalumes) EXPECT_FALSE(v->visivel());
    cidade->vagalumes[1]->definir_meta("s1_escondida", true);
    cidade->definir_hora(0.0);
    ASSERT_GT(cidade->ciclo->fator_noite(), 0.15f);
    EXPECT_TRUE(cidade->vagalumes[0]->visivel());
    EXPECT_FALSE(cidade->vagalumes[1]->visivel());
    cidade->vagalumes[1]->remover_meta("s1_escondida");
}

const Trabalhador* trabalhador(const RadazuzorCidade& c, const std::string& nome, int n = 0) {
    for (const Trabalhador& w : c.trabalhadores)
        if (w.no && w.no->nome().rfind(nome, 0) == 0 && n-- == 0) return &w;
    return nullptr;
}

const FiguraCapsula* capsula(const Trabalhador* w) {
    return w ? dynamic_cast<const FiguraCapsula*>(w->figura) : nullptr;
}

TEST_F(RadazuzorTeste, TrabalhadoresGesticulamEVigiasOlhamEmVolta) {
    ASSERT_EQ(cidade->trabalhadores.size(), 8u);
    const Trabalhador* martelo = trabalhador(*cidade, "Consertando o parapeito");
    const Trabalhador* varal = trabalhador(*cidade, "No varal");
    const Trabalhador* torre = trabalhador(*cidade, "Vigia da torre");
    ASSERT_TRUE(capsula(martelo) && capsula(varal) && capsula(torre));
    EXPECT_EQ(RadazuzorCidade::pele("terra"), motor::Cor(0.88f, 0.76f, 0.62f));
    EXPECT_EQ(RadazuzorCidade::pele("terra_umida"), motor::BRANCO);
    // Quem fica parado tem colisor na camada dos objetos; quem empurra a carroça, não.
    const auto* colisor = dynamic_cast<const motor::ObjetoColisao*>(martelo->no->obter_no("Colisor"));
    ASSERT_NE(colisor, nullptr);
    EXPECT_EQ(colisor->camada_colisao(), 32u);
    EXPECT_EQ(trabalhador(*cidade, "Empurrando a carroça")->no->obter_no("Colisor"), nullptr);
    // Passos de 0,25 s: cada um é uma volta de cuidado. O martelo bate logo; o varal, aos 0,5 s.
    arvore->passo(0.25);
    EXPECT_EQ(capsula(martelo)->clipe(), "attack-melee-right");
    EXPECT_FLOAT_EQ(capsula(martelo)->velocidade_clipe(), 0.7f);
    EXPECT_NE(capsula(varal)->clipe(), "interact-right");
    arvore->passo(0.25);
    EXPECT_EQ(capsula(varal)->clipe(), "interact-right");
    EXPECT_FLOAT_EQ(capsula(varal)->velocidade_clipe(), 0.8f);
    for (int i = 0; i < 3; ++i) {
        arvore->passo(0.25);
        const float t = float(cidade->tempo);
        const float rumo = 150.0f + 35.0f * std::sin(0.21f * t - 11.4f);
        const Vetor3 frente = torre->no->transformacao_global().base * Vetor3(0, 0, -1);
        const Vetor3 esperada(-std::sin(motor::radianos(rumo)), 0, -std::cos(motor::radianos(rumo)));
        EXPECT_LT(glm::length(frente - esperada), 1e-3f) << t;
    }
}

TEST_F(RadazuzorTeste, CarrocaLevaQuemEmpurraESoAndaPertoDaCamera) {
    const Trabalhador* e0 = trabalhador(*cidade, "Empurrando a carroça", 0);
    const Trabalhador* e1 = trabalhador(*cidade, "Empurrando a carroça", 1);
    ASSERT_TRUE(e0 && e1);
    for (int i = 0; i < 40; ++i) {
        arvore->passo(0.1);
        const float z = cidade->carroca.z, dir = float(cidade->carroca.sentido);
        const Vetor3 c = cidade->no_carroca()->posicao();
        EXPECT_NEAR(c.z, z, 1e-4f);
        EXPECT_NEAR(e0->no->posicao().x, Carroca::X - 0.55f, 1e-4f);
        EXPECT_NEAR(e1->no->posicao().x, Carroca::X + 0.55f, 1e-4f);
        EXPECT_NEAR(e0->no->posicao().z, z - dir * 2.1f, 1e-4f);
        EXPECT_EQ(capsula(e0)->clipe(), cidade->carroca.parada > 0 ? "idle" : "walk");
    }
    // Câmera longe: todos somem, param de animar e a carroça fica onde está.
    auto* cam = arvore->raiz()->criar_filho<motor::Camera3D>("Longe");
    cam->definir_posicao(Vetor3(0, 30, -150));
    cam->tornar_atual();
    arvore->passo(0.3);
    const float parada = cidade->carroca.z;
    for (int i = 0; i < 10; ++i) arvore->passo(0.1);
    EXPECT_FLOAT_EQ(cidade->carroca.z, parada);
    for (const Trabalhador& w : cidade->trabalhadores) {
        SCOPED_TRACE(w.no->nome());
        EXPECT_FALSE(w.perto);
        EXPECT_FALSE(w.no->visivel());
        if (auto* f = capsula(&w)) {
            EXPECT_FALSE(f->animacao_ativa());
        }
    }
    // Sem câmera a referência é o início: de volta à vista, a carroça segue.
    cam->liberar_depois();
    arvore->passo(0.3);
    cidade->carroca.parada = 0.0f;
    arvore->passo(0.5);
    EXPECT_NE(cidade->carroca.z, parada);
    EXPECT_TRUE(capsula(e0)->animacao_ativa());
    EXPECT_TRUE(e0->no->visivel());
}

TEST_F(RadazuzorTeste, NoCelularOsTrabalhadoresLongeDoAlcanceDosNpcsSomem) {
    // Sem câmera a referência é o início (z 103): o martelo está a 4 m, os vigias do portal a 32 m.
    Config config;
    config.preset = "celular";
    motor::SubstituirServico<Config> sub("Config", &config);
    arvore->passo(0.3);
    EXPECT_TRUE(trabalhador(*cidade, "Consertando o parapeito")->no->visivel());
    EXPECT_FALSE(trabalhador(*cidade, "Vigia do portal")->no->visivel());
    config.preset = "medio";
    arvore->passo(0.3);
    EXPECT_TRUE(trabalhador(*cidade, "Vigia do portal")->no->visivel());
}

// Hash de toda transformação que o sorteio decide: árvores, juncos, casas e saídas.
uint64_t hash_cidade(const RadazuzorCidade& c) {
    uint64_t h = 1469598103934665603ull;
    const auto mistura = [&](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        h = (h ^ b) * 1099511628211ull;
    };
    const auto xf = [&](const motor::Transformacao& t) {
        for (int i = 0; i < 3; ++i) {
            mistura(t.origem[i]);
            for (int j = 0; j < 3; ++j) mistura(t.base[i][j]);
        }
    };
    for (const auto& t : c.arvores) xf(t);
    for (const auto& t : c.juncos) xf(t);
    std::function<void(const motor::No&)> casas = [&](const motor::No& n) {
        if (auto* n3 = dynamic_cast<const motor::No3D*>(&n); n3 && n.nome().rfind("Casa_", 0) == 0)
            xf(n3->transformacao_global());
        for (const motor::No* f : n.filhos()) casas(*f);
    };
    casas(c);
    for (const SaidaAgua& s : c.agua_pantano()->saidas)
        for (float f : {s.pos.x, s.pos.y, s.pos.z, s.topo.x, s.topo.y, s.topo.z, s.largura}) mistura(f);
    return h;
}

TEST_F(RadazuzorTeste, DuasMontagensIguais) {
    motor::Arvore outra;
    motor::MundoFisico::garantir(outra);
    auto* c2 = outra.raiz()->criar_filho<RadazuzorCidade>();
    EXPECT_GT(cidade->arvores.size(), 100u);
    EXPECT_EQ(cidade->arvores.size(), c2->arvores.size());
    EXPECT_EQ(cidade->juncos.size(), c2->juncos.size());
    EXPECT_EQ(cidade->agua_pantano()->saidas.size(), c2->agua_pantano()->saidas.size());
    EXPECT_EQ(hash_cidade(*cidade), hash_cidade(*c2));
}

}  // namespace
}  // namespace ididu
