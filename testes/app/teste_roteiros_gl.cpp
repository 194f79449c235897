// Os roteiros do projeto (testes/roteiros/) rodados pelo executável de verdade, fora da tela, contra o
// servidor simulado: cada um termina com código 0, grava as capturas que pede e chega à cena que confere.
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

// Roda na pasta `pasta` (capturas relativas saem nela); devolve o código de saída.
int rodar(const fs::path& pasta, const std::string& args) {
    const std::string cmd = "cd '" + pasta.string() + "' && XDG_DATA_HOME='" + (pasta / "dados").string() +
                            "' " + IDIDU_EXECUTAVEL + " --servidor-simulado " + args + " >saida.txt 2>&1";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string ler_saida(const fs::path& pasta) {
    std::ifstream f(pasta / "saida.txt");
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(RoteirosAppGL, CaminhosDaEntradaChegamACidadeEGravamAsCapturas) {
    struct Caso {
        const char* roteiro;
        const char* cena;
        std::vector<const char*> capturas;
    } casos[] = {
        {"entrar_velho.txt", "", {}},
        {"telas_conta.txt",
         "",
         {"abertura.png", "opcoes.png", "entrar.png", "entrar_erros.png", "cadastro_erros.png",
          "cadastro.png", "verificar.png", "aviso.png"}},
        {"caminho_novo.txt",
         "",
         {"prologo.png", "criacao_raca.png", "criacao_sexo.png", "criacao_aparencia.png",
          "criacao_especialidade.png", "criacao_nome.png", "criacao_confirmar.png", "criacao_criado.png",
          "chegada.png"}},
        {"login_avulso.txt", "--cena=cenas/login", {"login_avulso.png"}},
        {"estrada_principal.txt",
         "",
         {"estrada_01_abertura.png", "estrada_02_entrar.png", "estrada_03_cidade.png"}},
        {"estrada_anao.txt", "", {"estrada_anao_aviso.png", "estrada_anao_abertura.png"}},
        {"estrada_semacesso.txt", "", {"estrada_semacesso_aviso.png", "estrada_semacesso_abertura.png"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.roteiro);
        const fs::path pasta = fs::temp_directory_path() / ("ididu_roteiro_" + std::to_string(::getpid()) +
                                                            "_" + fs::path(c.roteiro).stem().string());
        fs::remove_all(pasta);
        fs::create_directories(pasta / "dados");
        EXPECT_EQ(
            rodar(pasta, std::string(c.cena) + " --roteiro=" + raiz() + "/testes/roteiros/" + c.roteiro), 0);
        for (const char* png : c.capturas) {
            auto img = motor::carregar_imagem((pasta / png).string());
            ASSERT_TRUE(img) << png;
            EXPECT_EQ(img->largura(), 1280);
        }
        // Rodando fora da raiz, os modelos (figura da vitrine, cidade do cenário) são achados assim mesmo.
        EXPECT_EQ(ler_saida(pasta).find("Modelo ausente"), std::string::npos) << ler_saida(pasta);
        fs::remove_all(pasta);
    }
}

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
