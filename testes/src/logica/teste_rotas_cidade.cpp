// Rotas da cidade: caminho mais curto com desempate estável, projeção na rede e rota a pé.
#include "src/logica/rotas_cidade.hpp"

#include "motor/nucleo/registro.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using Ids = std::vector<std::string>;

void esperar_pontos(const std::vector<Vetor2>& obtidos, const std::vector<Vetor2>& esperados) {
    ASSERT_EQ(obtidos.size(), esperados.size());
    for (size_t i = 0; i < obtidos.size(); ++i) {
        EXPECT_NEAR(obtidos[i].x, esperados[i].x, 1e-4) << i;
        EXPECT_NEAR(obtidos[i].y, esperados[i].y, 1e-4) << i;
    }
}

// Um quadrado a-b-c-d (lado 10) com a diagonal ausente e um lote pendurado em c.
//   d(0,10) ---- c(10,10) -- lote:x(14,10)
//   |            |
//   a(0,0) ----- b(10,0)
Rotas quadrado() {
    return Rotas::de_dados(
        {{"a", {0, 0}}, {"b", {10, 0}}, {"c", {10, 10}}, {"d", {0, 10}}, {"lote:x", {14, 10}}},
        {{"a", "b"}, {"b", "c"}, {"c", "d"}, {"d", "a"}, {"c", "lote:x"}});
}

TEST(Rotas, GrafoDeDadosGuardaRuasNosDoisSentidos) {
    const Rotas g = quadrado();
    ASSERT_EQ(g.nos().size(), 5u);
    EXPECT_EQ(g.nos()[4].id, "lote:x");
    ASSERT_EQ(g.ligacoes("c").size(), 3u);
    EXPECT_EQ(g.ligacoes("c")[0].vizinho, "b");
    EXPECT_DOUBLE_EQ(g.ligacoes("c")[2].comprimento, 4.0);
    EXPECT_DOUBLE_EQ(g.ligacoes("lote:x")[0].comprimento, 4.0);
    EXPECT_TRUE(g.ligacoes("z").empty());
    EXPECT_EQ(g.ruas(), (std::vector<std::pair<std::string, std::string>>{
                            {"a", "b"}, {"a", "d"}, {"b", "c"}, {"c", "d"}, {"c", "lote:x"}}));
    EXPECT_TRUE(g.conexo());
}

TEST(Rotas, MoverNoNaoRecalculaRuaERepetirRuaRegrava) {
    Rotas g = quadrado();
    g.adicionar_no("b", {20, 0});
    EXPECT_DOUBLE_EQ(g.ligacoes("a")[0].comprimento, 10.0);
    EXPECT_EQ(g.ligacoes("b").size(), 2u);
    g.ligar("b", "a");  // de novo: novo comprimento, sem rua dobrada, mesma ordem
    EXPECT_DOUBLE_EQ(g.ligacoes("a")[0].comprimento, 20.0);
    EXPECT_DOUBLE_EQ(g.ligacoes("b")[0].comprimento, 20.0);
    EXPECT_EQ(g.ligacoes("a").size(), 2u);
    EXPECT_EQ(g.ruas().size(), 5u);
}

TEST(Rotas, RuasInvalidasSaoPuladasComErroNoConsole) {
    motor::CapturaRegistro registro;
    const Rotas g = Rotas::de_dados({{"a", {0, 0}}, {"b", {3, 4}}}, {{"a", "a"}, {"a", "z"}, {"a", "b"}});
    EXPECT_EQ(g.ruas().size(), 1u);
    EXPECT_EQ(g.caminho_entre("a", "b"), (Ids{"a", "b"}));
    ASSERT_EQ(registro.linhas().size(), 2u);
    EXPECT_EQ(registro.linhas()[0].nivel, motor::NivelRegistro::ERRO);
    EXPECT_EQ(registro.linhas()[0].mensagem, "Rua entre nós desconhecidos: a — a");
    EXPECT_EQ(registro.linhas()[1].mensagem, "Rua entre nós desconhecidos: a — z");
}

TEST(Rotas, DeDadosLivres) {
    motor::CapturaRegistro registro;
    const Valor pontos = Valor::parse(R"({"1": [0, 0], "2": [3.0, 4.0], "lote:x": [6, 8]})");
    const Valor ruas = Valor::parse(R"([[1, 2, 6.5], ["2", "lote:x"], [3], "x"])");
    const Rotas g = Rotas::de_dados_livres(pontos, ruas);
    EXPECT_EQ(g.caminho_entre("1", "lote:x"), (Ids{"1", "2", "lote:x"}));
    EXPECT_DOUBLE_EQ(g.comprimento_ids({"1", "2", "lote:x"}), 10.0);
    EXPECT_EQ(registro.linhas().size(), 2u);  // [3] e "x" não têm duas pontas
}

TEST(Rotas, CaminhoEntre) {
    const Rotas g = quadrado();
    struct Caso {
        const char* de;
        const char* para;
        Ids caminho;
    };
    const Caso casos[] = {
        {"a", "a", {"a"}},
        {"a", "lote:x", {"a", "b", "c", "lote:x"}},  // dois caminhos de 20 m: vale o achado primeiro (por b)
        {"lote:x", "a", {"lote:x", "c", "b", "a"}},
        {"d", "b", {"d", "c", "b"}},  // c e a chegam a 10 m; c fecha antes e dá a b os 20 m
        {"a", "z", {}},
        {"z", "a", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(g.caminho_entre(c.de, c.para), c.caminho) << c.de << "→" << c.para;
}

TEST(Rotas, EmpateFicaComOPredecessorQuePrimeiroDeuADistancia) {
    // Dois caminhos de 2 m de s a t: por m1 e por m2; m2 entra antes na lista de vizinhos de t,
    // mas s vê m1 primeiro, e o m1 fecha antes: t fica com m1.
    Rotas g;
    g.adicionar_no("s", {0, 0});
    g.adicionar_no("m1", {1, 0});
    g.adicionar_no("m2", {0, 1});
    g.adicionar_no("t", {1, 1});
    g.ligar("t", "m2");
    g.ligar("t", "m1");
    g.ligar("s", "m1");
    g.ligar("s", "m2");
    EXPECT_EQ(g.caminho_entre("s", "t"), (Ids{"s", "m1", "t"}));
}

TEST(Rotas, PartesSemLigacao) {
    Rotas g = Rotas::de_dados({{"a", {0, 0}}, {"b", {1, 0}}, {"c", {5, 5}}, {"d", {6, 5}}},
                              {{"a", "b"}, {"c", "d"}});
    EXPECT_TRUE(g.caminho_entre("a", "d").empty());
    EXPECT_FALSE(g.conexo());
    EXPECT_TRUE(g.rota({0, 0}, "d").empty());

    Rotas vazio;
    EXPECT_TRUE(vazio.conexo());
    EXPECT_FALSE(vazio.projetar({1, 1}).has_value());
    vazio.adicionar_no("so", {0, 0});
    EXPECT_TRUE(vazio.conexo());
    EXPECT_TRUE(vazio.rota({5, 5}, "so").empty());  // sem ruas, sem rota
    vazio.adicionar_no("outro", {1, 0});
    EXPECT_FALSE(vazio.conexo());
}

TEST(Rotas, Projetar) {
    const Rotas g = quadrado();
    struct Caso {
        Vetor2 p;
        const char* a;
        const char* b;
        Vetor2 ponto;
        double distancia;
    };
    const Caso casos[] = {
        {{4, -3}, "a", "b", {4, 0}, 3.0},
        {{-3, -4}, "a", "b", {0, 0}, 5.0},  // além da ponta: a ponta; empate com a-d, vale a rua anterior
        {{12, 5}, "b", "c", {10, 5}, 2.0},
        {{20, 10}, "c", "lote:x", {14, 10}, 6.0},
        {{5, 5}, "a", "b", {5, 0}, 5.0},  // quatro ruas a 5 m: a primeira de ruas()
    };
    for (const auto& c : casos) {
        const auto proj = g.projetar(c.p);
        ASSERT_TRUE(proj.has_value());
        EXPECT_EQ(proj->a, c.a) << c.p.x << "," << c.p.y;
        EXPECT_EQ(proj->b, c.b) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(proj->ponto.x, c.ponto.x, 1e-5);
        EXPECT_NEAR(proj->ponto.y, c.ponto.y, 1e-5);
        EXPECT_NEAR(proj->distancia, c.distancia, 1e-6);
    }
}

TEST(Rotas, RuaDegeneradaProjetaNaPonta) {
    const Rotas g = Rotas::de_dados({{"a", {1, 1}}, {"b", {1.005f, 1}}}, {{"a", "b"}});
    const auto proj = g.projetar({4, 5});
    ASSERT_TRUE(proj);
    EXPECT_FLOAT_EQ(proj->ponto.x, 1.0f);
    EXPECT_NEAR(proj->distancia, 5.0, 1e-6);
}

TEST(Rotas, RotaAPe) {
    const Rotas g = quadrado();
    struct Caso {
        const char* nome;
        Vetor2 de;
        const char* destino;
        std::vector<Vetor2> rota;
    };
    const Caso casos[] = {
        // Entra em a-b no (4,0); de a custaria 4 + 20, de b 6 + 10: sai por b, direto do ponto de entrada.
        {"entra na rua e segue por ela", {4, -3}, "lote:x", {{4, -3}, {4, 0}, {10, 0}, {10, 10}, {14, 10}}},
        {"perto da rua não ganha ponto de entrada",
         {4, -0.4f},
         "lote:x",
         {{4, -0.4f}, {10, 0}, {10, 10}, {14, 10}}},
        {"além da ponta entra pela ponta", {-3, -4}, "b", {{-3, -4}, {0, 0}, {10, 0}}},
        // Entrada na ponta a; o caminho de a sai por b: vai do ponto de entrada direto a b.
        {"entrada na ponta A seguindo para B", {-1, -1}, "c", {{-1, -1}, {0, 0}, {10, 0}, {10, 10}}},
        {"entrada na ponta A, perto da rua", {-0.2f, -0.2f}, "c", {{-0.2f, -0.2f}, {10, 0}, {10, 10}}},
        {"em cima do destino", {14.05f, 10}, "lote:x", {{14.05f, 10}}},
        {"destino que não é nó", {0, 0}, "lote:y", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        esperar_pontos(g.rota(c.de, c.destino), c.rota);
    }
}

TEST(Rotas, RotaEscolheAPontaMaisBarataEEmpateFicaComA) {
    // Rua a-b (0..10) e destino t pendurado em b e em a com o mesmo custo pela posição do meio.
    const Rotas g = Rotas::de_dados({{"a", {0, 0}}, {"b", {10, 0}}, {"t", {5, 10}}},
                                    {{"a", "b"}, {"a", "t"}, {"b", "t"}});
    // Do meio da rua a-b os dois custos empatam e fica a: o caminho [a, t] não segue pela rua de
    // entrada, então a rota passa por a. Um metro para o lado de b, b fica mais barato.
    esperar_pontos(g.rota({5, -2}, "t"), {{5, -2}, {5, 0}, {0, 0}, {5, 10}});
    esperar_pontos(g.rota({6, -2}, "t"), {{6, -2}, {6, 0}, {10, 0}, {5, 10}});
}

TEST(Rotas, Comprimentos) {
    EXPECT_DOUBLE_EQ(Rotas::comprimento({}), 0.0);
    EXPECT_DOUBLE_EQ(Rotas::comprimento({{3, 3}}), 0.0);
    EXPECT_DOUBLE_EQ(Rotas::comprimento({{0, 0}, {3, 4}, {3, 10}}), 11.0);
    Rotas g = quadrado();
    g.adicionar_no("c", {10, 30});  // a rua b-c guarda os 10 m da hora em que entrou
    EXPECT_DOUBLE_EQ(g.comprimento_ids({"a", "b", "c"}), 20.0);
    EXPECT_DOUBLE_EQ(g.comprimento_ids({"a", "c"}), std::sqrt(100.0 + 900.0));  // sem rua: distância reta
    EXPECT_DOUBLE_EQ(g.comprimento_ids({"a"}), 0.0);
    EXPECT_DOUBLE_EQ(g.comprimento_ids({"a", "zz", "b"}), 0.0);
}

}  // namespace
}  // namespace ididu
