// Testes do arquivo de configurações: ida e volta de todos os tipos, formato lido à mão,
// arquivo ausente ou danificado, API de seções e chaves.
#include "motor/dados/arquivo_config.hpp"

#include "testes/motor/dados/pasta_temporaria.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace motor {
namespace {

using namespace std::string_literals;

using teste::PastaTemporaria;
using Strings = std::vector<std::string>;

// Checks ArquivoConfig from both sides: values built in code are saved and read back, and texts
// written by hand are parsed, with good and bad input. Text checks go through analisar_config and
// para_texto without touching the disk, while file checks use carregar and salvar inside the
// temporary folder. A rule runs through the failure tests: a load that fails leaves the object
// exactly as it was, which they prove by comparing para_texto before and after.
class ArquivoConfigTeste : public PastaTemporaria {
  protected:
    std::filesystem::path arquivo() const { return pasta / "config.cfg"; }
};

// value() throws when the parse yields nothing, so a malformed literal in a test makes that test
// fail instead of passing as some other value.
Valor json(std::string_view texto) {
    return analisar_json(texto).value();
}

// O tipo como o arquivo o distingue: o nlohmann lê "32" como sem sinal e 32 montado no código é
// com sinal, mas ambos são inteiros.
std::string tipo(const Valor& v) {
    // nlohmann answers true here for both signed and unsigned integers, so the two fall under one
    // name; the float test must stay separate because 3.0 and 3 have to be told apart.
    if (v.is_number_integer()) return "inteiro";
    if (v.is_number_float()) return "real";
    return v.type_name();
}

TEST_F(ArquivoConfigTeste, IdaEVoltaDeTodosOsTipos) {
    ArquivoConfig original;
    original.definir_valor("servidor", "endereco", "https://exemplo.test:8443/");
    original.definir_valor("servidor", "vazio", "");
    original.definir_valor("servidor", "escapes", "aspas \" barra \\ linha\nnova\ttab ; # = [x]");
    original.definir_valor("servidor", "acentos", "ação ✓ 日本");
    original.definir_valor("conta", "visto", true);
    original.definir_valor("conta", "nao", false);
    original.definir_valor("opcoes", "volume", 0.8);
    original.definir_valor("opcoes", "inteiro_em_real", 3.0);
    original.definir_valor("opcoes", "grande", 1e300);
    original.definir_valor("opcoes", "pequeno", 1e-7);
    original.definir_valor("opcoes", "menos_zero", -0.0);
    // JSON has no literal for infinity or NaN, so these two entries check that the file keeps them
    // as reals by a form of its own.
    original.definir_valor("opcoes", "infinito", -std::numeric_limits<double>::infinity());
    original.definir_valor("opcoes", "nan", std::numeric_limits<double>::quiet_NaN());
    original.definir_valor("teclas", "pular", 32);
    original.definir_valor("teclas", "minimo", INT64_MIN);
    // INT64_MAX has no exact double and would round up to 2^63, so a reader that passed integers
    // through floating point would be caught by this value.
    original.definir_valor("teclas", "maximo", INT64_MAX);
    original.definir_valor("graficos", "preset_auto",
                           json(R"({"preset":"medio","medidos":{"alto":{"mediana_fps":41.5,
                                  "aprovado":false}},"lista":[1,"a",null],"versao":"0.1.0"})"));
    original.definir_valor("graficos", "lista", json("[1, [2, 3], {}]"));
    original.definir_valor("graficos", "nulo", nullptr);
    ASSERT_TRUE(original.salvar(arquivo()));

    ArquivoConfig lido;
    ASSERT_TRUE(lido.carregar(arquivo()));
    EXPECT_EQ(lido.secoes(), (Strings{"servidor", "conta", "opcoes", "teclas", "graficos"}));
    for (const std::string& secao : original.secoes()) {
        // Compares the key lists first, order included, and stops on a difference, because the
        // loop below walks the keys of the original and looks each one up in the loaded copy.
        ASSERT_EQ(lido.chaves(secao), original.chaves(secao)) << secao;
        for (const std::string& chave : original.chaves(secao)) {
            const Valor* a = original.valor(secao, chave);
            const Valor* b = lido.valor(secao, chave);
            ASSERT_NE(b, nullptr) << chave;
            EXPECT_EQ(tipo(*a), tipo(*b)) << chave;
            // NaN differs from itself, so an equality check would fail even after a perfect round
            // trip; it needs its own branch.
            if (a->is_number_float() && std::isnan(a->get<double>())) {
                EXPECT_TRUE(std::isnan(b->get<double>()));
            } else {
                EXPECT_TRUE(iguais(*a, *b)) << chave << ": " << para_json(*b);
            }
        }
    }
    // 3.0 volta real, não inteiro; -0.0 mantém o sinal; a ordem do dicionário se mantém.
    EXPECT_TRUE(lido.valor("opcoes", "inteiro_em_real")->is_number_float());
    // -0.0 == 0.0 is true in C++, so a numeric comparison could not reveal a lost sign; signbit
    // can.
    EXPECT_TRUE(std::signbit(lido.valor("opcoes", "menos_zero")->get<double>()));
    EXPECT_EQ(para_json(*lido.valor("graficos", "preset_auto")),
              para_json(*original.valor("graficos", "preset_auto")));
    // Gravar o que foi lido dá o mesmo texto.
    EXPECT_EQ(lido.para_texto(), original.para_texto());
}

TEST_F(ArquivoConfigTeste, TextoGravadoEhLegivel) {
    ArquivoConfig c;
    c.definir_valor("opcoes", "volume", 0.8);
    c.definir_valor("opcoes", "qualidade", "padrao");
    c.definir_valor("opcoes", "pulo_duplo", false);
    c.definir_valor("teclas", "pular", 32);
    c.definir_valor("teclas", "ação", 3.0);
    // Fixes the exact layout: strings quoted, numbers and booleans bare, one blank line between
    // sections and none after the last. The real 3.0 keeps its ".0", without which it would read
    // back as an integer.
    EXPECT_EQ(c.para_texto(),
              "[opcoes]\n"
              "volume=0.8\n"
              "qualidade=\"padrao\"\n"
              "pulo_duplo=false\n"
              "\n"
              "[teclas]\n"
              "pular=32\n"
              "ação=3.0\n");
}

TEST_F(ArquivoConfigTeste, NomesEstranhosVoltamIguais) {
    // Each name would be misread if written bare, or sits just beside such a case: "a=b" would
    // split at the wrong place, "[x" and ";c" would look like a section and a comment, and outer
    // spaces would be trimmed away by the reader. "ação" and "a b" are the harmless neighbours.
    const std::string nomes[] = {"",    "a=b", " espaço",     "fim ",  "[x",   ";c",  "#c",
                                 "\"q", "a]b", "linha\nnova", "tab\t", "ação", "a b", "x\x7f"};
    ArquivoConfig c;
    for (const auto& nome : nomes) {
        // The same text serves as section, key and value, so one pass covers the writing and
        // reading of all three positions.
        c.definir_valor(nome, nome, nome);
    }
    std::optional<ArquivoConfig> lido = analisar_config(c.para_texto());
    ASSERT_TRUE(lido.has_value()) << c.para_texto();
    EXPECT_EQ(lido->secoes(), c.secoes());
    for (const auto& nome : nomes) {
        EXPECT_EQ(lido->chaves(nome), Strings{nome});
        EXPECT_EQ(lido->obter_valor(nome, nome), Valor(nome));
    }
    // Nomes simples, inclusive acentuados, ficam sem aspas.
    EXPECT_NE(c.para_texto().find("[ação]\nação=\"ação\"\n"), std::string::npos);
    // A space inside a name needs no quotes, since the reader trims only the ends.
    EXPECT_NE(c.para_texto().find("[a b]\na b="), std::string::npos);
}

TEST_F(ArquivoConfigTeste, LeFormatoEditadoAMao) {
    // The text mixes what editors leave behind: a UTF-8 byte order mark, CRLF and LF endings,
    // blanks around names and values, and a last line with no newline. None of it may end up in a
    // name or value; a stray \r after 0.5, for instance, would spoil the number.
    std::optional<ArquivoConfig> c = analisar_config(
        "\xEF\xBB\xBF; comentário\r\n"
        "# outro\r\n"
        "\r\n"
        "  [ opcoes ]  \r\n"
        "volume = 0.5\r\n"
        "\tqualidade=\"alta\"\t\r\n"
        "\"chave com = igual\" = 1\r\n"
        "[teclas]\n"
        "pular=1\n"
        "[opcoes]\n"
        "volume=0.25\n"
        "novo=true");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->secoes(), (Strings{"opcoes", "teclas"}));
    // Seção repetida se junta; a última atribuição vale, no lugar da primeira.
    EXPECT_EQ(c->chaves("opcoes"), (Strings{"volume", "qualidade", "chave com = igual", "novo"}));
    EXPECT_EQ(c->obter_valor("opcoes", "volume"), Valor(0.25));
    EXPECT_EQ(c->obter_valor("opcoes", "qualidade"), Valor("alta"));
    EXPECT_EQ(c->obter_valor("opcoes", "chave com = igual"), Valor(1));
    EXPECT_EQ(c->obter_valor("opcoes", "novo"), Valor(true));

    // Empty text is a valid configuration with no sections, not an error, and a section without
    // keys still counts as present.
    std::optional<ArquivoConfig> vazio = analisar_config("");
    ASSERT_TRUE(vazio.has_value());
    EXPECT_TRUE(vazio->secoes().empty());
    std::optional<ArquivoConfig> so_secao = analisar_config("[s]");
    ASSERT_TRUE(so_secao.has_value());
    EXPECT_TRUE(so_secao->tem_secao("s"));
}

TEST_F(ArquivoConfigTeste, TextoDanificadoNaoCarrega) {
    // A single bad line rejects the whole text. Most cases differ from valid input by one detail:
    // "[s]\nk=1" would load, while "[s]\nk=1 2" has something left over after the value and does
    // not.
    const char* casos[] = {
        "chave=1",         // chave antes de qualquer seção
        "[s]\nchave",      // sem "="
        "[s]\nchave=abc",  // valor sem aspas
        "[s]\nchave=",     // valor vazio
        "[s]\n=1",         // chave vazia sem aspas
        "[s\nk=1",         // seção sem "]"
        "[]\nk=1",         // seção vazia sem aspas
        "[\"a\"b]\nk=1",   // lixo depois do nome entre aspas
        "[\"a]\nk=1",      // aspas sem fim
        "[s]\nk=\"sem fim",
        "[s]\nk={\"a\":",  // dicionário cortado
        "[s]\n\"k\"x=1",    "[s]\n\"k=1",   "[s]\nk=1 2",
        "[s]\nk=\"\xff\"",  // UTF-8 inválido dentro de texto
        "[s]\nk=NaN",
        "[a=b]\nk=1",  // nomes crus que a escrita poria entre aspas
        "[a]b]\nk=1",       "[s]\nk\x01=1",
    };
    for (const char* texto : casos) {
        EXPECT_FALSE(analisar_config(texto).has_value()) << texto;
    }
    // Com NUL no meio (não cabe num const char*): o resto da linha não pode sumir em silêncio.
    const std::string com_nul[] = {
        "[s]\nk=1\0lixo\n"s, "[s]\nk=\"a\0b\"\n"s, "[s\0x]\nk=1\n"s, "[s]\nk\0=1\n"s, "[s]\nk=1\n; nota\0\n"s,
    };
    // The s suffix keeps the full length of each literal. Built from a plain const char*, the
    // first case would end at the NUL and turn into "[s]\nk=1", which is valid.
    for (const std::string& texto : com_nul) {
        EXPECT_FALSE(analisar_config(texto).has_value()) << texto.substr(0, 8);
    }
}

TEST_F(ArquivoConfigTeste, ArquivoQueNaoEhRegularNaoCarregaNemTrava) {
    ArquivoConfig c;
    c.definir_valor("opcoes", "volume", 0.3);
    const std::string antes = c.para_texto();
    // Um FIFO sem escritor bloquearia um open comum para sempre.
    ASSERT_EQ(::mkfifo(arquivo().c_str(), 0600), 0);
    EXPECT_FALSE(c.carregar(arquivo()));
    EXPECT_EQ(c.para_texto(), antes);
    // /dev/null reads as zero bytes, and empty text parses as a valid empty configuration. Without
    // a check of the file type this load would succeed and wipe the values held in c.
    EXPECT_FALSE(c.carregar("/dev/null"));
    EXPECT_EQ(c.para_texto(), antes);
}

TEST_F(ArquivoConfigTeste, ArquivoAusenteOuDanificadoNaoCarregaNemPelaMetade) {
    ArquivoConfig c;
    c.definir_valor("opcoes", "volume", 0.3);
    const std::string antes = c.para_texto();

    EXPECT_FALSE(c.carregar(pasta / "nao_existe.cfg"));
    EXPECT_FALSE(c.carregar(pasta));  // uma pasta
    // Linhas boas antes da ruim não entram.
    escrever(arquivo(), "[opcoes]\nvolume=0.9\nnovo=1\n[teclas]\npular=\n");
    // volume=0.9 and novo=1 are valid and come before the broken "pular=", so the parse has to
    // finish before anything in the object is replaced.
    EXPECT_FALSE(c.carregar(arquivo()));
    EXPECT_EQ(c.para_texto(), antes);

    // Grande demais: recusado sem ler (arquivo esparso, não ocupa disco).
    int fd = ::open((pasta / "grande.cfg").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate extends the empty file to one byte over the limit without writing any data.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(TAMANHO_MAXIMO_CONFIG + 1)), 0);
    ::close(fd);
    EXPECT_FALSE(c.carregar(pasta / "grande.cfg"));
    EXPECT_EQ(c.para_texto(), antes);

    // Um carregamento bom troca o conteúdo inteiro.
    escrever(arquivo(), "[conta]\nultimo_usuario=\"ana\"\n");
    ASSERT_TRUE(c.carregar(arquivo()));
    // The earlier "opcoes" section is gone after the load: carregar replaces the contents and does
    // not merge them with what was in memory.
    EXPECT_EQ(c.secoes(), Strings{"conta"});
    EXPECT_FALSE(c.tem_chave("opcoes", "volume"));
}

TEST_F(ArquivoConfigTeste, SecoesEChavesEmOrdemDeInsercao) {
    ArquivoConfig c;
    c.definir_valor("b", "z", 1);
    c.definir_valor("a", "y", 2);
    c.definir_valor("b", "x", 3);
    c.definir_valor("b", "z", 4);  // redefinir mantém o lugar
    EXPECT_EQ(c.secoes(), (Strings{"b", "a"}));
    EXPECT_EQ(c.chaves("b"), (Strings{"z", "x"}));
    EXPECT_EQ(c.obter_valor("b", "z"), Valor(4));
    EXPECT_TRUE(c.chaves("falta").empty());

    // The third argument is returned when either the key or the whole section is missing; without
    // it the result is a null value. valor() signals the same absence with a null pointer, so its
    // result must be tested before use.
    EXPECT_EQ(c.obter_valor("b", "falta", "padrao"), Valor("padrao"));
    EXPECT_EQ(c.obter_valor("falta", "z", 7), Valor(7));
    EXPECT_TRUE(c.obter_valor("falta", "z").is_null());
    EXPECT_EQ(c.valor("falta", "z"), nullptr);
    EXPECT_TRUE(c.tem_secao("a"));
    EXPECT_TRUE(c.tem_chave("a", "y"));
    EXPECT_FALSE(c.tem_chave("a", "z"));

    EXPECT_TRUE(c.apagar_chave("b", "z"));
    // The return value tells whether something was removed, so a second removal of the same key
    // gives false, as does a key in an unknown section.
    EXPECT_FALSE(c.apagar_chave("b", "z"));
    EXPECT_FALSE(c.apagar_chave("falta", "z"));
    EXPECT_EQ(c.chaves("b"), Strings{"x"});
    EXPECT_TRUE(c.apagar_chave("a", "y"));
    EXPECT_TRUE(c.tem_secao("a"));  // a seção vazia fica
    EXPECT_TRUE(c.apagar_secao("a"));
    EXPECT_FALSE(c.apagar_secao("a"));
    EXPECT_EQ(c.secoes(), Strings{"b"});
    c.limpar();
    EXPECT_TRUE(c.secoes().empty());
}

TEST_F(ArquivoConfigTeste, SalvarEscreveArquivoNovoSemChavesApagadas) {
    escrever(arquivo(), "[opcoes]\nvolume=0.5\nvelha=1\n[antiga]\nk=2\n");
    ArquivoConfig c;
    ASSERT_TRUE(c.carregar(arquivo()));
    c.apagar_chave("opcoes", "velha");
    c.apagar_secao("antiga");
    c.definir_valor("opcoes", "volume", 0.75);
    ASSERT_TRUE(c.salvar(arquivo()));
    // The file is compared byte for byte: saving writes what is in memory and keeps nothing from
    // the old text, so neither "velha" nor "[antiga]" survives.
    EXPECT_EQ(ler(arquivo()), "[opcoes]\nvolume=0.75\n");
}

TEST_F(ArquivoConfigTeste, ValorFundoDemaisNaoEntra) {
    // Wraps the number 1 in niveis arrays from the inside out: 0 gives 1, 2 gives [[1]]. Moving v
    // into the new array avoids copying the whole nest at each level.
    auto aninhado = [](std::size_t niveis) {
        Valor v = 1;
        for (std::size_t i = 0; i < niveis; ++i) {
            Valor fora = Valor::array();
            fora.push_back(std::move(v));
            v = std::move(fora);
        }
        return v;
    };
    ArquivoConfig c;
    // One level over the limit is refused and leaves no key behind, while exactly
    // PROFUNDIDADE_MAXIMA_JSON levels are accepted.
    EXPECT_FALSE(c.definir_valor("s", "fundo", aninhado(PROFUNDIDADE_MAXIMA_JSON + 1)));
    EXPECT_FALSE(c.tem_chave("s", "fundo"));
    ASSERT_TRUE(c.definir_valor("s", "no_limite", aninhado(PROFUNDIDADE_MAXIMA_JSON)));
    // Reading the deepest accepted value back shows that definir_valor and the parser agree on the
    // limit; if the parser were stricter, a saved file could no longer be loaded.
    std::optional<ArquivoConfig> lido = analisar_config(c.para_texto());
    ASSERT_TRUE(lido.has_value());
    EXPECT_TRUE(iguais(lido->obter_valor("s", "no_limite"), aninhado(PROFUNDIDADE_MAXIMA_JSON)));

    // Um valor descartado do nlohmann seria escrito "<discarded>" e estragaria o arquivo.
    Valor com_descartado = {{"a", 1}};
    com_descartado["b"] = Valor(Valor::value_t::discarded);
    // The value is accepted even though it contains a discarded member, so what matters is that
    // the resulting text can still be parsed.
    ASSERT_TRUE(c.definir_valor("s", "d", com_descartado));
    EXPECT_TRUE(analisar_config(c.para_texto()).has_value()) << c.para_texto();
}

TEST_F(ArquivoConfigTeste, SalvarEmPastaAusenteFalhaSemCriarNada) {
    ArquivoConfig c;
    c.definir_valor("s", "k", 1);
    EXPECT_FALSE(c.salvar(pasta / "falta" / "config.cfg"));
    // An empty listing shows that neither the missing parent folder nor a temporary file was
    // created.
    EXPECT_TRUE(arquivos().empty());
}

}  // namespace
}  // namespace motor
