// Testes de Sinal/Conexao: ordem, desconexão e conexão durante a emissão, conexão única,
// ligação com dono, emissão reentrante e sinal destruído no meio da emissão.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace motor;

namespace {

TEST(Sinal, OuvintesNaOrdemDeConexaoComOsArgumentos) {
    Sinal<int, std::string> s;
    std::vector<std::string> log;
    // Montado com += ("lit" + std::string&& dispara um falso -Wrestrict do g++ 12 em -O2).
    auto anotar = [&](char quem, int n, const std::string& t) {
        // This s is a local string that hides the signal s of the test.
        std::string s(1, quem);
        s += std::to_string(n);
        s += t;
        log.push_back(s);
    };
    // The listeners take the string by value, so the x in b1x and c1x also shows that an earlier
    // listener did not use up the argument.
    s.conectar([&](int n, std::string t) { anotar('a', n, t); });
    s.conectar([&](int n, std::string t) { anotar('b', n, t); });
    s.conectar([&](int n, std::string t) { anotar('c', n, t); });
    s.emitir(1, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a1x", "b1x", "c1x"}));
    EXPECT_EQ(s.contar_conexoes(), 3u);
}

// Cada caso: qual ouvinte (0..2) desconecta qual durante a primeira emissão; quem é chamado nela e na
// seguinte.
struct CasoDesconexao {
    const char* nome;
    int quem, alvo;
    std::vector<int> primeira, segunda;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CasoDesconexao& c, std::ostream* os) {
    *os << c.nome;
}

class SinalDesconexaoDuranteEmissao : public ::testing::TestWithParam<CasoDesconexao> {};

TEST_P(SinalDesconexaoDuranteEmissao, ESeguroEValeNaHora) {
    const auto& c = GetParam();
    Sinal<> s;
    std::vector<int> log;
    Conexao con[3];
    bool feito = false;
    for (int i = 0; i < 3; ++i) {
        // i is copied because the loop variable is gone by the time the signal is emitted; con,
        // log and feito are shared by reference so that all three listeners see the same state.
        con[i] = s.conectar([&, i] {
            log.push_back(i);
            // feito limits the disconnection to the first emission, since quem may be called again
            // in the second.
            if (i == c.quem && !feito) {
                feito = true;
                con[c.alvo].desconectar();
            }
        });
    }
    // In um_posterior, listener 0 cuts 2 before its turn, giving 0, 1. In um_anterior, 0 has
    // already run when 2 cuts it, so the first round is complete and only the second one is
    // shorter.
    s.emitir();
    EXPECT_EQ(log, c.primeira);
    EXPECT_FALSE(con[c.alvo].conectada());
    log.clear();
    s.emitir();
    EXPECT_EQ(log, c.segunda);
    EXPECT_EQ(s.contar_conexoes(), 2u);
}

// The last argument turns nome into the test name, so each nome must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, SinalDesconexaoDuranteEmissao,
                         ::testing::Values(CasoDesconexao{"a_si_mesmo", 1, 1, {0, 1, 2}, {0, 2}},
                                           CasoDesconexao{"um_posterior", 0, 2, {0, 1}, {0, 1}},
                                           CasoDesconexao{"um_anterior", 2, 0, {0, 1, 2}, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Sinal, ConectadoDuranteAEmissaoSoOuveAProxima) {
    Sinal<> s;
    std::vector<std::string> log;
    s.conectar([&] {
        log.push_back("a");
        // The log is cleared before the second emission, so this condition holds again and one
        // more listener is connected then. It does not show up in the result, as it too would only
        // hear the following emission.
        if (log.size() == 1) s.conectar([&] { log.push_back("novo"); });
    });
    s.conectar([&] { log.push_back("b"); });
    s.emitir();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.contar_conexoes(), 3u);
    log.clear();
    s.emitir();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "novo"}));
}

// The second listener is connected but never reached: the first one removes it before its turn,
// and the second emission finds nobody.
TEST(Sinal, DesconectarTodosDuranteAEmissaoParaOsSeguintes) {
    Sinal<> s;
    int chamados = 0;
    s.conectar([&] {
        ++chamados;
        s.desconectar_todos();
    });
    s.conectar([&] { ++chamados; });
    s.emitir();
    s.emitir();
    EXPECT_EQ(chamados, 1);
    EXPECT_EQ(s.contar_conexoes(), 0u);
}

TEST(Sinal, EmissaoReentranteNaoDuplicaNemPerdeOuvintes) {
    Sinal<int> s;
    std::vector<int> log;
    s.conectar([&](int n) {
        log.push_back(n);
        if (n < 3) s.emitir(n + 1);
    });
    s.conectar([&](int n) { log.push_back(-n); });
    s.emitir(1);
    // The first listener emits again before the second one has its turn, so the inner emissions
    // finish first: 1, 2, 3 on the way in, then -3, -2, -1 on the way out.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, -3, -2, -1}));
}

TEST(Sinal, ConexaoUnicaPorIdentificador) {
    Sinal<> s;
    int a = 0;
    const int id = 0;
    // The address of id is the key, so it has to stay the same for later queries and for
    // disconnecting.
    Conexao c1 = s.conectar_unico(&id, [&] { ++a; });
    Conexao c2 = s.conectar_unico(&id, [&] { a += 100; });  // ignorado: já conectado
    EXPECT_TRUE(s.esta_conectado(&id));
    s.emitir();
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(c2.conectada());  // é a mesma ligação
    EXPECT_TRUE(s.desconectar(&id));
    EXPECT_FALSE(s.esta_conectado(&id));
    EXPECT_FALSE(c1.conectada());
    // The return value tells whether there was something to disconnect, so a second attempt gives
    // false.
    EXPECT_FALSE(s.desconectar(&id));
    s.emitir();
    EXPECT_EQ(a, 1);
}

TEST(Sinal, LigacaoComDonoCaiQuandoONoELiberado) {
    Arvore arvore;
    Sinal<> s;
    int chamados = 0;
    No* dono = arvore.raiz()->criar_filho<No>("Dono");
    Conexao c = s.conectar(dono, [&] { ++chamados; });
    s.emitir();
    dono->liberar_depois();
    s.emitir();  // ainda não liberado: continua ouvindo até o fim do quadro
    EXPECT_EQ(chamados, 2);
    // The end of this frame destroys dono, and its connection goes with it although nobody called
    // desconectar.
    arvore.passo(0.0);
    EXPECT_FALSE(c.conectada());
    s.emitir();
    EXPECT_EQ(chamados, 2);
    EXPECT_EQ(s.contar_conexoes(), 0u);
}

TEST(Sinal, DonoDestruidoSemArvoreTambemDesconecta) {
    Sinal<> s;
    int chamados = 0;
    {
        // The node lives on the stack and never enters a tree, so its destructor alone has to cut
        // the connection at the end of the block.
        No dono("solto");
        s.conectar(&dono, [&] { ++chamados; });
    }
    s.emitir();
    EXPECT_EQ(chamados, 0);
}

TEST(Sinal, SinalDestruidoNoMeioDaEmissaoNaoChamaOsRestantes) {
    auto s = std::make_unique<Sinal<>>();
    int depois = 0;
    // Destroys the signal while its emitir is still on the stack, along with the stored function
    // that is running. The emission must not touch the signal after this call returns.
    Conexao c = s->conectar([&] { s.reset(); });
    s->conectar([&] { ++depois; });
    s->emitir();
    EXPECT_EQ(depois, 0);
    // The handle outlives the signal and has to answer without reaching into it.
    EXPECT_FALSE(c.conectada());
    c.desconectar();  // sobre sinal morto: nada
}

TEST(Sinal, ConexaoEscopoDesconectaAoSair) {
    Sinal<> s;
    int n = 0;
    {
        // Holding the connection in a ConexaoEscopo ties it to this block: the first emission is
        // counted, the one after the brace is not.
        ConexaoEscopo e = s.conectar([&] { ++n; });
        s.emitir();
    }
    s.emitir();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(s.contar_conexoes(), 0u);
}

}  // namespace
