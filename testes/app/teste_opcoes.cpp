// Opções do programa e o executável chamado de verdade.
#include "app/opcoes.hpp"

#include "ididu_versao.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace {

using ididu::app::analisar_opcoes;

// Checks option parsing at two levels. The OpcoesApp tests call analisar_opcoes in process and
// look at the parsed fields and the error list. ExecutavelApp starts the built program through
// rodar and judges it by exit code and standard output alone, so it also covers how parsed options
// turn into behaviour.
TEST(OpcoesApp, LeValoresEIgnoraAsDoJogo) {
    auto o = analisar_opcoes({"--servidor=https://x", "--cena=demo", "--captura=/tmp/a.png", "--largura=640",
                              "--altura=360", "--sem-janela=5", "--preset=baixo"});
    EXPECT_TRUE(o.erros.empty());
    EXPECT_EQ(o.cena, "demo");
    EXPECT_EQ(o.captura, "/tmp/a.png");
    EXPECT_EQ(o.largura, 640);
    EXPECT_EQ(o.altura, 360);
    ASSERT_TRUE(o.sem_janela);
    EXPECT_EQ(*o.sem_janela, 5);
    EXPECT_FALSE(o.benchmark);
}

TEST(OpcoesApp, ValoresInvalidosViramErros) {
    struct Caso {
        const char* arg;
    } casos[] = {{"--largura=abc"},   {"--largura=0"}, {"--altura=99999"}, {"--sem-janela=-1"},
                 {"--sem-janela=3x"}, {"--cena="},     {"--captura"},      {"--benchmark=0"}};
    for (const auto& c : casos) {
        auto o = analisar_opcoes({c.arg});
        // Exactly one error per bad argument: a second message for the same mistake fails too.
        EXPECT_EQ(o.erros.size(), 1u) << c.arg;
    }
    // Um valor inválido não troca o padrão.
    EXPECT_EQ(analisar_opcoes({"--largura=abc"}).largura, 1280);
}

// Roda o executável e devolve (código de saída, saída padrão).
std::pair<int, std::string> rodar(const std::string& args) {
    // args goes to the shell unquoted, so spaces separate options; stderr is dropped and never
    // reaches saida.
    std::string cmd = std::string(IDIDU_EXECUTAVEL) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string saida;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) saida.append(buf.data(), n);
    int st = pclose(p);
    // An end by signal has no exit status and becomes -1, which no test expects.
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, saida};
}

TEST(ExecutavelApp, AjudaVersaoESemJanela) {
    auto [rc_v, versao] = rodar("--version");
    EXPECT_EQ(rc_v, 0);
    EXPECT_NE(versao.find(IDIDU_VERSAO), std::string::npos);

    auto [rc_a, ajuda] = rodar("--help");
    EXPECT_EQ(rc_a, 0);
    EXPECT_NE(ajuda.find("--captura="), std::string::npos);

    auto [rc_s, s] = rodar("--sem-janela=30");
    EXPECT_EQ(rc_s, 0);
    EXPECT_NE(s.find("30 quadros"), std::string::npos) << s;

    auto [rc_l, cenas] = rodar("--listar-cenas");
    EXPECT_EQ(rc_l, 0);
    // The newlines on both sides demand a whole line, so a longer path containing cenas/entrada
    // does not match.
    EXPECT_NE(cenas.find("\ncenas/entrada\n"), std::string::npos) << cenas;

    // The valid --sem-janela=1 does not rescue the run: one bad value gives code 2.
    auto [rc_e, e] = rodar("--largura=abc --sem-janela=1");
    EXPECT_EQ(rc_e, 2);
}

}  // namespace
