// Abridor de URL com $BROWSER apontando para um programa de teste que grava os argumentos que
// recebeu: a URL chega inteira como um único argumento, sem shell no caminho.
#include "motor/plataforma/abridor_url.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace motor {
namespace {

namespace fs = std::filesystem;

// Guarda e restaura uma variável de ambiente.
class Ambiente {
  public:
    explicit Ambiente(const char* nome) : _nome(nome) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once the variable is changed.
        if (const char* v = std::getenv(nome)) _antes = v;
    }
    ~Ambiente() {
        // A variable that was unset is removed again, while one that was set to empty text goes
        // back to empty text.
        if (_antes)
            setenv(_nome, _antes->c_str(), 1);
        else
            unsetenv(_nome);
    }
    void definir(const std::string& valor) { setenv(_nome, valor.c_str(), 1); }
    void apagar() { unsetenv(_nome); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the fixture passes string
    // literals.
    const char* _nome;
    std::optional<std::string> _antes;
};

class AbridorUrlTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the XXXXXX, so this must be a writable array and
        // not a pointer to a literal.
        char modelo[] = "/tmp/ididu-abridor-XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        _pasta = modelo;
        _saida = _pasta / "argumentos";
        // Grava o número de argumentos e cada argumento seguido de NUL; sai com o código pedido.
        _stub = _pasta / "navegador de teste";
        std::ofstream s(_stub);
        // Arguments end in NUL because they may contain spaces or line breaks but never a NUL. The
        // exit code is 0 unless CODIGO_STUB holds another value.
        s << "#!/bin/sh\n"
          << "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > '"
          << _saida.string() << "'\n"
          << "exit ${CODIGO_STUB:-0}\n";
        // Closing writes out the buffered script and releases the write handle; Linux can refuse
        // to run a file that is still open for writing.
        s.close();
        chmod(_stub.c_str(), 0755);
    }
    void TearDown() override { fs::remove_all(_pasta); }

    // Espera o filho terminar, chamando atualizar() como o laço faria.
    void esperar(AbridorUrl& a) {
        // Waits at most about 5 seconds (500 turns of 10 ms), so a child that hangs fails the test
        // instead of blocking it.
        for (int i = 0; i < 500 && a.pendentes() > 0; ++i) {
            a.atualizar();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(a.pendentes(), 0);
    }

    std::vector<std::string> argumentos_gravados() {
        std::ifstream e(_saida, std::ios::binary);
        std::string contagem;
        // For a file holding "1", a newline, the URL and a NUL, this reads "1" and the loop then
        // yields one argument. With no file the count stays empty, which differs from "0", so the
        // comparison below fails.
        std::getline(e, contagem);
        std::vector<std::string> args;
        std::string arg;
        while (std::getline(e, arg, '\0')) args.push_back(arg);
        EXPECT_EQ(std::to_string(args.size()), contagem);
        return args;
    }

    fs::path _pasta, _saida, _stub;
    // These members save the environment before SetUp runs and restore it when the fixture is
    // destroyed, after TearDown, even if a test stops at an assertion.
    Ambiente _browser{"BROWSER"};
    Ambiente _path{"PATH"};
    Ambiente _codigo{"CODIGO_STUB"};
};

TEST_F(AbridorUrlTeste, UrlChegaComoUmArgumentoSoComEComercialEAcentos) {
    _browser.definir(_stub.string());
    AbridorUrl a;
    std::vector<std::pair<std::string, int>> terminados;
    a.ao_terminar = [&](const std::string& url, int codigo) { terminados.emplace_back(url, codigo); };
    // A shell would split this at the spaces, expand $HOME, run id and cut the command at the
    // semicolon; the comparison below needs each byte unchanged.
    const std::string url = "https://exemplo.test/busca?q=poção mágica&x=1;echo $HOME `id` 'a' \"b\"";
    const auto r = a.abrir(url);
    ASSERT_TRUE(r.ok) << r.erro;
    esperar(a);
    EXPECT_EQ(argumentos_gravados(), std::vector<std::string>{url});
    ASSERT_EQ(terminados.size(), 1u);
    EXPECT_EQ(terminados[0].first, url);
    EXPECT_EQ(terminados[0].second, 0);
}

TEST_F(AbridorUrlTeste, ListaEmBrowserUsaOPrimeiroItemEFalhaDoAbridorChegaPeloCodigo) {
    // The empty item before the first colon must be skipped. Running the last item instead would
    // give code 1, not the 3 requested from the stub.
    _browser.definir(":" + _stub.string() + ":/bin/false");
    _codigo.definir("3");
    EXPECT_EQ(AbridorUrl::programa(), _stub.string());
    AbridorUrl a;
    // An exit status lies between 0 and 255, so -100 remaining here would mean that the callback
    // did not run.
    int codigo = -100;
    a.ao_terminar = [&](const std::string&, int c) { codigo = c; };
    ASSERT_TRUE(a.abrir("http://exemplo.test/").ok);
    esperar(a);
    EXPECT_EQ(codigo, 3);
}

TEST_F(AbridorUrlTeste, SemAbridorFalhaSemQuebrar) {
    // Sem $BROWSER e sem xdg-open no PATH.
    _browser.apagar();
    // The folder holds just the stub under another name, so xdg-open cannot be found. programa()
    // still returns the name, and the failure appears in abrir(), at once and with nothing left
    // pending.
    _path.definir(_pasta.string());
    EXPECT_EQ(AbridorUrl::programa(), "xdg-open");
    AbridorUrl a;
    auto r = a.abrir("https://exemplo.test/");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.erro.find("xdg-open"), std::string::npos);
    EXPECT_EQ(a.pendentes(), 0);
    // $BROWSER apontando para um programa que não existe: idem.
    _browser.definir((_pasta / "nao-existe").string());
    r = a.abrir("https://exemplo.test/");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.empty());
}

TEST_F(AbridorUrlTeste, SoEsquemasDeNavegadorSaoAceitos) {
    _browser.definir(_stub.string());
    // The scheme is compared without regard to case. "-h" would reach the program as an option,
    // and a line break rejects even an https address.
    const std::vector<std::pair<std::string, bool>> casos = {
        {"https://a.test/", true},
        {"HTTP://a.test/", true},
        {"mailto:x@a.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"", false},
        {"https://a.test/\nrm", false},
        {"steam://run/1", false},
    };
    for (const auto& [url, aceita] : casos) {
        SCOPED_TRACE(url);
        EXPECT_EQ(AbridorUrl::url_aceitavel(url), aceita);
    }
    AbridorUrl a;
    const auto r = a.abrir("file:///etc/passwd");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(a.pendentes(), 0);
    // The stub creates this file whenever it runs, so its absence shows that the refused URL
    // launched nothing.
    EXPECT_FALSE(fs::exists(_saida));
}

}  // namespace
}  // namespace motor
