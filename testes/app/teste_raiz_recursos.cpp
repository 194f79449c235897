// A pasta de recursos achada pelo executável: árvore de compilação, instalação, pacote, IDIDU_RAIZ por cima
// de tudo (e recusada quando não tem os recursos), a pasta atual por último; caminhos do usuário valem de
// onde ele lançou o programa.
#include "app/raiz_recursos.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ididu::app::achar_raiz;

// Checks how achar_raiz picks the resource folder from three inputs: the variable, the executable
// path and the current folder. The fixture builds a temporary tree in which proj,
// pref/share/ididu3d and pac carry the marker file, while outra and vazia do not, and removes it
// afterwards. Each test passes paths inside that tree as plain arguments, so the real environment
// and working folder play no part. The last test needs no tree and checks de_onde_lancou on text
// alone.
class Raiz : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // tree.
    Raiz() : t(fs::temp_directory_path() / ("ididu_raiz_" + std::to_string(::getpid()))) {
        fs::create_directories(t / "outra");
        recursos(t / "proj");
        recursos(t / "pref" / "share" / "ididu3d");
        recursos(t / "pac");
        fs::create_directories(t / "vazia");
    }
    ~Raiz() override { fs::remove_all(t); }
    static void recursos(const fs::path& p) {
        fs::create_directories(p / "assets" / "entrada");
        std::ofstream(p / ididu::app::MARCA_RECURSOS) << "{}";
    }
    fs::path t;
};

TEST_F(Raiz, AchaPeloExecutavelPelaVariavelOuPelaPastaAtual) {
    struct Caso {
        const char* nome;
        std::string variavel;  // vazio: não dada
        fs::path executavel, atual, esperada;
    };
    const Caso casos[] = {
        {"árvore de compilação", "", t / "proj/build/ci/app/ididu", t / "outra", t / "proj"},
        {"instalação", "", t / "pref/bin/ididu", t / "outra", t / "pref/share/ididu3d"},
        {"pacote", "", t / "pac/ididu", t / "outra", t / "pac"},
        {"variável relativa vence o executável", "../proj", t / "pac/ididu", t / "outra", t / "proj"},
        {"executável desconhecido: pasta atual", "", fs::path(), t / "proj", t / "proj"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty variavel becomes a null pointer, which stands for a variable that is not set.
        // In the relative case, "../proj" starts from outra and so lands on proj.
        const auto r = achar_raiz(c.variavel.empty() ? nullptr : c.variavel.c_str(), c.executavel, c.atual);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(r.pasta, fs::weakly_canonical(c.esperada));
    }
}

TEST_F(Raiz, SemRecursosDizOQueFaltaEOndeProcurou) {
    const std::string vazia = (t / "vazia").string();
    // pac would be found through the executable, yet the result stays empty: a bad variable is an
    // error, not a reason to try the next place.
    auto r = achar_raiz(vazia.c_str(), t / "pac/ididu", t / "outra");
    EXPECT_TRUE(r.pasta.empty());
    EXPECT_NE(r.erro.find("IDIDU_RAIZ=" + vazia), std::string::npos) << r.erro;

    r = achar_raiz(nullptr, t / "vazia/bin/ididu", t / "outra");
    EXPECT_TRUE(r.pasta.empty());
    EXPECT_NE(r.erro.find((t / "vazia" / "bin").string()), std::string::npos) << r.erro;
    EXPECT_NE(r.erro.find("defina IDIDU_RAIZ"), std::string::npos) << r.erro;
}

TEST(CaminhoDoUsuario, RelativoValeDeOndeLancou) {
    EXPECT_EQ(ididu::app::de_onde_lancou("x/a.png", "/home/u"), "/home/u/x/a.png");
    EXPECT_EQ(ididu::app::de_onde_lancou("/tmp/a.png", "/home/u"), "/tmp/a.png");
    // An empty path stays empty instead of turning into the launch folder.
    EXPECT_EQ(ididu::app::de_onde_lancou("", "/home/u"), "");
}

}  // namespace
