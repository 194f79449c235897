// Testes da pasta de dados do usuário (regras XDG com ambiente injetado) e de criar_pasta.
#include "motor/dados/pastas.hpp"

#include "testes/motor/dados/pasta_temporaria.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>

namespace motor {
namespace {

using teste::PastaTemporaria;

// Replaces the real environment with a map, so the rules for the user data folder can be tested
// without touching the variables of the process. The returned reader holds its own copy of the map
// and gives nullopt for an absent name, which keeps "unset" distinct from "set but empty". The
// remaining tests run criar_pasta on a real temporary folder and check the permissions and the
// refusals.
LeitorAmbiente ambiente(std::map<std::string, std::string> variaveis) {
    return [variaveis](const char* nome) -> std::optional<std::string> {
        auto it = variaveis.find(nome);
        return it == variaveis.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

struct CasoXdg {
    std::map<std::string, std::string> variaveis;
    const char* esperado;
};

TEST(PastaDadosUsuario, SegueAsRegrasXdg) {
    // XDG_DATA_HOME counts only when it is an absolute path; relative or empty, it is ignored and
    // the folder under HOME is used.
    const CasoXdg casos[] = {
        {{{"XDG_DATA_HOME", "/dados"}, {"HOME", "/home/ana"}}, "/dados/ididu"},
        {{{"XDG_DATA_HOME", "relativo/dados"}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/ididu"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/ididu"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/ididu"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(pasta_dados_usuario("ididu", ambiente(caso.variaveis)),
                  std::optional<std::filesystem::path>(caso.esperado))
            << caso.esperado;
    }
}

TEST(PastaDadosUsuario, SemHomeAbsolutoUsaAContaDoSistema) {
    for (const auto& variaveis :
         {std::map<std::string, std::string>{}, std::map<std::string, std::string>{{"HOME", "casa"}}}) {
        std::optional<std::filesystem::path> p = pasta_dados_usuario("ididu", ambiente(variaveis));
        ASSERT_TRUE(p.has_value());
        EXPECT_TRUE(p->is_absolute());
        // The account's home depends on the machine, so only the fixed ending is compared. The
        // next check makes sure that the relative HOME did not slip into the path.
        EXPECT_NE(p->string().find("/.local/share/ididu"), std::string::npos);
        EXPECT_EQ(p->string().find("casa"), std::string::npos);
    }
}

TEST(PastaDadosUsuario, NomeDeAppQueNaoEhPastaSimples) {
    auto amb = ambiente({{"XDG_DATA_HOME", "/dados"}});
    // The name must be exactly one path component, or the result could leave the data folder. The
    // last case passes its length, since otherwise the NUL would cut it down to "a", a valid name.
    for (std::string_view app :
         {std::string_view(""), std::string_view("."), std::string_view(".."), std::string_view("a/b"),
          std::string_view("/abs"), std::string_view("a\0b", 3)}) {
        EXPECT_FALSE(pasta_dados_usuario(app, amb).has_value()) << app;
    }
}

class CriarPasta : public PastaTemporaria {};

TEST_F(CriarPasta, CriaOsNiveisQueFaltamComPermissaoPrivada) {
    const auto alvo = pasta / "a" / "b" / "c";
    ASSERT_TRUE(criar_pasta(alvo));
    // Looks at each level, because the parents created on the way must be as private as the last
    // folder.
    for (const auto& p : {pasta / "a", pasta / "a" / "b", alvo}) {
        struct stat info {};
        ASSERT_EQ(::stat(p.c_str(), &info), 0) << p;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(criar_pasta(alvo));  // já existe
    // The ".." and the trailing slash are both accepted: a/b/../d/ creates a/d.
    EXPECT_TRUE(criar_pasta(pasta / "a" / "b" / ".." / "d/"));
    EXPECT_TRUE(std::filesystem::is_directory(pasta / "a" / "d"));

    escrever(pasta / "arquivo", "x");
    // An existing path is a success only if it is a folder; a regular file is refused, both as the
    // target and as a parent.
    EXPECT_FALSE(criar_pasta(pasta / "arquivo"));
    EXPECT_FALSE(criar_pasta(pasta / "arquivo" / "dentro"));
    EXPECT_FALSE(criar_pasta(""));
}

}  // namespace
}  // namespace motor
