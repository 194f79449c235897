// Leitura dos arquivos de shader: modos, uniformes com padrão, globais, inclusões, erros de forma, e
// todos os arquivos do projeto em assets/shaders/ lidos sem erro.
#include "motor/render/fonte_shader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace motor {
namespace {

namespace fs = std::filesystem;

// Só o identificador LONGE no código conta (um comentário sai antes; nomes que o contêm não valem).
TEST(FonteShader, UsaLongeSoPeloIdentificador) {
    struct Caso {
        const char* codigo;
        bool usa;
    };
    const Caso casos[] = {
        {"void fragmento() {\n#ifdef LONGE\nALBEDO = vec3(1.0);\n#endif\n}\n", true},
        {"void fragmento() {\n#if defined(LONGE) && 1\n#endif\n}\n", true},
        {"void fragmento() { float MAIS_LONGE = 1.0; float LONGEVO = MAIS_LONGE; }\n", false},
        {"// LONGE só no comentário\nvoid fragmento() {}\n", false},
    };
    for (const Caso& k : casos) {
        // The message is declared inside the loop, so a failed reading prints the error of its own
        // snippet.
        std::string erro;
        const auto f = analisar_shader(k.codigo, &erro);
        ASSERT_TRUE(f.has_value()) << erro;
        EXPECT_EQ(f->usa_longe, k.usa) << k.codigo;
    }
}

// One source exercises modes, defaults, an array, a global and both comment styles together, so
// the checks after the reading depend on its exact text: adding a uniform or one of the searched
// words changes what they must expect.
TEST(FonteShader, ModosUniformesEPadroes) {
    const char* texto = R"(// comentário com acentuação
#pragma tipo espacial
#pragma modo duas_faces, sem_luz
#pragma modo aditivo
uniform vec3 cor_base = vec3(0.5, 0.25, 1.0);
uniform highp float energia = 2.0; // brilho
global uniform float s1_luz_pintada;
uniform sampler2D textura;
uniform vec4 tom = vec4(1.0);
uniform float pesos[4];
/* bloco
   de comentário */
void vertice() { VERTICE.y += 0.0; }
void fragmento() { ALBEDO = cor_base * energia; }
)";
    std::string erro;
    const auto f = analisar_shader(texto, &erro);
    ASSERT_TRUE(f.has_value()) << erro;
    EXPECT_EQ(f->tipo, TipoShader::ESPACIAL);
    EXPECT_TRUE(f->modos.duas_faces && f->modos.sem_luz && f->modos.aditivo);
    EXPECT_FALSE(f->modos.mistura);
    // The additive mode is enough to make the shader transparent, since mistura is off here.
    EXPECT_TRUE(f->modos.transparente());
    EXPECT_TRUE(f->tem_vertice && f->tem_fragmento);
    EXPECT_FALSE(f->tem_ceu);
    // The count includes the global and the sampler: cor_base, energia, s1_luz_pintada, textura,
    // tom and pesos.
    ASSERT_EQ(f->uniformes.size(), 6u);
    const auto* cb = f->uniforme("cor_base");
    // ASSERT ends the test if the uniform or its default is absent, because the next line
    // dereferences both.
    ASSERT_TRUE(cb && cb->padrao);
    EXPECT_EQ(std::get<Vetor3>(*cb->padrao), Vetor3(0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(std::get<float>(*f->uniforme("energia")->padrao), 2.0f);
    EXPECT_EQ(std::get<Vetor4>(*f->uniforme("tom")->padrao), Vetor4(1.0f));
    EXPECT_TRUE(f->uniforme("s1_luz_pintada")->global);
    EXPECT_FALSE(f->uniforme("s1_luz_pintada")->padrao.has_value());
    EXPECT_EQ(f->uniforme("pesos")->tamanho_array, 4);
    EXPECT_EQ(f->uniforme("textura")->tipo, "sampler2D");
    // O código pronto não tem padrões, "global", pragmas próprios nem comentários (GLSL ES não aceita).
    EXPECT_EQ(f->codigo.find("= vec3"), std::string::npos);
    // The search is by plain text, so an identifier in the sample containing this word would also
    // make it fail.
    EXPECT_EQ(f->codigo.find("global"), std::string::npos);
    EXPECT_EQ(f->codigo.find("#pragma"), std::string::npos);
    EXPECT_EQ(f->codigo.find("acentuação"), std::string::npos);
    EXPECT_NE(f->codigo.find("uniform float pesos[4];"), std::string::npos);
    // As linhas continuam no lugar (erros do compilador apontam a linha certa).
    EXPECT_EQ(std::count(f->codigo.begin(), f->codigo.end(), '\n'),
              std::count(texto, texto + strlen(texto), '\n'));
}

TEST(FonteShader, VariantesPorUniforme) {
    const auto f = analisar_shader(
        "uniform float nos = 0.0;\nuniform int passos;\n#pragma variante nos, passos\n"
        "void fragmento() {}\n");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->variantes, (std::vector<std::string>{"nos", "passos"}));
    EXPECT_EQ(f->codigo.find("#pragma"), std::string::npos);
}

TEST(FonteShader, ErrosDeForma) {
    const char* ruins[] = {
        "#pragma variante nos\n",                                  // sem o uniforme
        "uniform vec3 nos;\n#pragma variante nos\n",               // não é escalar
        "uniform float nos[2];\n#pragma variante nos\n",           // array
        "uniform float nos;\n#pragma variante nos, nos\n",         // repetida
        "uniform float a;\n#pragma variante a a a a a a a a a\n",  // mais de 8 (e repetidas)
        "#pragma modo voar\n",
        "#pragma tipo nuvem\n",
        "uniform vec3 x = vec3(1, 2);\n",
        "uniform float x = abc;\n",
        "uniform float x\n",
        "uniform float x; uniform float x;\nuniform float x;\n",
        "#pragma tipo ceu\nvoid fragmento() {}\n",
    };
    for (const char* t : ruins) {
        // A new string for each entry keeps the message of the previous failure from satisfying
        // the search for "linha".
        std::string erro;
        EXPECT_FALSE(analisar_shader(t, &erro).has_value()) << t;
        EXPECT_NE(erro.find("linha"), std::string::npos) << t;
    }
}

TEST(FonteShader, Literais) {
    EXPECT_EQ(std::get<Vetor2>(*ler_literal_glsl("vec2", "vec2(1.5, -2)")), Vetor2(1.5f, -2));
    EXPECT_EQ(std::get<Vetor3>(*ler_literal_glsl("vec3", "vec3(0.3)")), Vetor3(0.3f));
    EXPECT_EQ(std::get<int>(*ler_literal_glsl("int", "3")), 3);
    EXPECT_EQ(std::get<bool>(*ler_literal_glsl("bool", "true")), true);
    EXPECT_FLOAT_EQ(std::get<float>(*ler_literal_glsl("float", "1e-3f")), 1e-3f);
    // The constructor must match the declared type; a vec4 isn't cut down to a vec3.
    EXPECT_FALSE(ler_literal_glsl("vec3", "vec4(1.0)").has_value());
    EXPECT_FALSE(ler_literal_glsl("float", "sin(1.0)").has_value());
}

TEST(FonteShader, InclusaoEArquivos) {
    const fs::path d = fs::temp_directory_path() / "ididu_teste_shaders";
    fs::create_directories(d);
    // The temporary stream closes at the end of the statement, so the file is complete before
    // ler_shader opens it.
    std::ofstream(d / "comum.glsl") << "float dobro(float x) { return 2.0 * x; }\n";
    std::ofstream(d / "mat.glsl") << "#incluir \"comum.glsl\"\nvoid fragmento() { ALFA = dobro(0.5); }\n";
    std::ofstream(d / "laco.glsl") << "#incluir \"laco.glsl\"\n";
    // The path comes without extension and the root is empty, so the function itself has to arrive
    // at mat.glsl.
    const auto achado = achar_arquivo_shader((d / "mat").string(), "");
    ASSERT_TRUE(achado.has_value());
    std::string erro;
    const auto texto = ler_shader(*achado, &erro);
    ASSERT_TRUE(texto.has_value()) << erro;
    EXPECT_NE(texto->find("dobro"), std::string::npos);
    // A file that includes itself must end in a failure instead of recursing without end.
    EXPECT_FALSE(ler_shader((d / "laco.glsl").string(), &erro).has_value());
    EXPECT_FALSE(achar_arquivo_shader("assets/shaders/nao_existe", "/nada").has_value());
    // Relativo: acha pela raiz quando a pasta atual não tem o arquivo.
    const auto pela_raiz = achar_arquivo_shader("mat", d.string());
    ASSERT_TRUE(pela_raiz.has_value());
    fs::remove_all(d);
}

// Todo arquivo do projeto precisa ser lido; os moldes internos também (são analisados ao carregar).
TEST(FonteShader, ArquivosDoProjetoLidos) {
    const char* raiz = std::getenv("IDIDU_RAIZ");
    // ASSERT rather than EXPECT, because a null pointer can't be turned into the path built next.
    ASSERT_NE(raiz, nullptr);
    const fs::path pasta = fs::path(raiz) / "assets" / "shaders";
    int lidos = 0;
    for (const auto& e : fs::directory_iterator(pasta)) {
        if (e.path().extension() != ".glsl") continue;
        std::string erro;
        const auto t = ler_shader(e.path().string(), &erro);
        ASSERT_TRUE(t.has_value()) << e.path() << ": " << erro;
        // The analysis receives the text that ler_shader returned, with the inclusions already
        // expanded, so an error in an included file shows up here too.
        EXPECT_TRUE(analisar_shader(*t, &erro).has_value()) << e.path() << ": " << erro;
        ++lidos;
    }
    // Without a minimum, a folder with no .glsl file would pass with nothing checked.
    EXPECT_GE(lidos, 8);
}

}  // namespace
}  // namespace motor
