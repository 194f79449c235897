// Os roteiros do projeto (testes/roteiros/) rodados pelo executável de verdade, fora da tela, contra o
// servidor simulado: cada um termina com código 0, grava as capturas que pede e chega à cena que confere
// (os passos conferem cenas, nós e pedidos; uma falha sai com 1 e a linha).
// Cada execução tem a sua pasta de dados vazia (XDG_DATA_HOME), para não ler nem gravar as
// configurações de quem roda os testes.
#include "motor/imagem/carregar.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string raiz() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? r : fs::current_path().string();
}

// O fim do que o programa escreveu (para a mensagem de um roteiro que falhou).
std::string saida(const fs::path& pasta) {
    std::ifstream f(pasta / "saida.txt");
    std::string t((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string linhas;
    for (size_t i = 0, fim; i < t.size(); i = fim + 1) {
        fim = t.find('\n', i);
        if (fim == std::string::npos) fim = t.size();
        const std::string l = t.substr(i, fim - i);
        if (l.rfind("AVISO", 0) != 0) linhas += l + "\n";
    }
    return linhas.size() > 3000 ? linhas.substr(linhas.size() - 3000) : linhas;
}

// Roda na pasta `pasta` (capturas relativas saem nela); devolve o código de saída.
int rodar(const fs::path& pasta, const std::string& args) {
    const std::string cmd = "cd '" + pasta.string() + "' && XDG_DATA_HOME='" + (pasta / "dados").string() +
                            "' " + IDIDU_EXECUTAVEL + " --servidor-simulado " + args + " >saida.txt 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// As capturas que o roteiro pede (as linhas "capturar ARQUIVO").
std::vector<std::string> capturas_do_roteiro(const fs::path& arquivo) {
    std::vector<std::string> v;
    std::ifstream f(arquivo);
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("capturar ", 0) == 0) v.push_back(linha.substr(9));
    return v;
}

std::string ler_saida(const fs::path& pasta) {
    std::ifstream f(pasta / "saida.txt");
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(RoteirosAppGL, CaminhosDaEntradaChegamACidadeEGravamAsCapturas) {
    struct Caso {
        const char* roteiro;
        const char* cena;
    } casos[] = {
        {"entrar_velho.txt", ""},   {"telas_conta.txt", ""},
        {"caminho_novo.txt", ""},   {"login_avulso.txt", "--cena=cenas/login"},
        {"estrada_anao.txt", ""},   {"estrada_semacesso.txt", ""},
        {"estrada_sessao.txt", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.roteiro);
        const fs::path pasta = fs::temp_directory_path() / ("ididu_roteiro_" + std::to_string(::getpid()) +
                                                            "_" + fs::path(c.roteiro).stem().string());
        fs::remove_all(pasta);
        fs::create_directories(pasta / "dados");
        const fs::path arquivo = fs::path(raiz()) / "testes/roteiros" / c.roteiro;
        EXPECT_EQ(rodar(pasta, std::string(c.cena) + " --roteiro=" + arquivo.string()), 0) << saida(pasta);
        for (const std::string& png : capturas_do_roteiro(arquivo)) {
            auto img = motor::carregar_imagem((pasta / png).string());
            ASSERT_TRUE(img) << png;
            EXPECT_EQ(img->largura(), 1280);
        }
        // Rodando fora da raiz, os modelos (figura da vitrine, cidade do cenário) são achados assim mesmo.
        EXPECT_EQ(ler_saida(pasta).find("Modelo ausente"), std::string::npos) << ler_saida(pasta);
        fs::remove_all(pasta);
    }
}

// As estradas inteiras (do jogador novo e de quem volta), cada uma no seu teste: da abertura à luta e
// de volta à abertura, cada passo conferindo a cena, os nós e os pedidos.
class EstradasAppGL : public ::testing::TestWithParam<const char*> {};

TEST_P(EstradasAppGL, DaAberturaALutaEDeVolta) {
    const std::string roteiro = GetParam();
    const fs::path pasta =
        fs::temp_directory_path() / ("ididu_estrada_" + std::to_string(::getpid()) + "_" + roteiro);
    fs::remove_all(pasta);
    fs::create_directories(pasta / "dados");
    const fs::path arquivo = fs::path(raiz()) / "testes/roteiros" / (roteiro + ".txt");
    EXPECT_EQ(rodar(pasta, "--roteiro=" + arquivo.string()), 0) << saida(pasta);
    const std::vector<std::string> capturas = capturas_do_roteiro(arquivo);
    EXPECT_GE(capturas.size(), 19u);
    for (const std::string& png : capturas) EXPECT_TRUE(fs::exists(pasta / png)) << png;
    fs::remove_all(pasta);
}

INSTANTIATE_TEST_SUITE_P(Roteiros, EstradasAppGL, ::testing::Values("estrada_principal", "estrada_velho"));

TEST(RoteirosAppGL, PassoQueFalhaSaiComUmENomeiaALinha) {
    const fs::path pasta = fs::temp_directory_path() / ("ididu_roteiro_ruim_" + std::to_string(::getpid()));
    fs::create_directories(pasta / "dados");
    {
        std::FILE* f = std::fopen((pasta / "ruim.txt").c_str(), "w");
        std::fputs("esperar 0.1\nclicar_em Interface/Raiz/Tela_abertura/NaoExiste\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(rodar(pasta, "--roteiro=ruim.txt"), 1);
    std::FILE* f = std::fopen((pasta / "saida.txt").c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string saida(4096, '\0');
    saida.resize(std::fread(saida.data(), 1, saida.size(), f));
    std::fclose(f);
    EXPECT_NE(saida.find("linha 2: não há controle em \"Interface/Raiz/Tela_abertura/NaoExiste\""),
              std::string::npos)
        << saida;
    fs::remove_all(pasta);
}

}  // namespace
