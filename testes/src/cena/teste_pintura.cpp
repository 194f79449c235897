// Paleta pintada e os shaders do pântano: os vinte nomes da tabela, os dois shaders pintados, a leitura
// de parâmetros, a água rasa, o emissivo sem cache, e os uniformes que cada shader do pântano declara
// para os parâmetros que o código define.
#include "src/cena/componentes/pintura.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "motor/nucleo/registro.hpp"
#include "motor/render/fonte_shader.hpp"

namespace ididu {
namespace {

// Searches the list linearly and returns a pointer to the first match, or null when the name is
// absent. The pointer refers to a value inside the caller's vector, so that vector must stay alive
// and unchanged while the result is in use. That is why the tests below store the list in a local
// first instead of passing a temporary.
const motor::ValorUniforme* parametro(const std::vector<std::pair<std::string, motor::ValorUniforme>>& p,
                                      const std::string& nome) {
    for (const auto& [n, v] : p)
        if (n == nome) return &v;
    return nullptr;
}

TEST(Pintura, VinteMateriaisPeloNomeDaTabela) {
    Pintura p;
    const std::set<std::string> esperados{"madeira_molhada",
                                          "madeira_seca",
                                          "tabua",
                                          "junco",
                                          "lama",
                                          "pedra_musgosa",
                                          "osso",
                                          "couro",
                                          "pele",
                                          "ferro_batido",
                                          "palha_escura",
                                          "agua",
                                          "colmo",
                                          "junco_vivo",
                                          "corda",
                                          "turfa",
                                          "casca",
                                          "rizod_pendurado",
                                          "folhagem_pantano",
                                          "tecido"};
    std::set<std::string> chaves;
    for (const auto& [k, m] : p.mat) {
        chaves.insert(k);
        // ASSERT rather than EXPECT, because the rest of the test dereferences these entries and a
        // null one must end it here.
        ASSERT_NE(m, nullptr) << k;
    }
    // Comparing whole sets catches both a missing name and an extra one.
    EXPECT_EQ(chaves, esperados);
    // A paleta gasta só serve a tábua; o nome do material é o da paleta.
    EXPECT_EQ(p.mat["tabua"]->nome(), "pintura_tabua_gasta");
    EXPECT_EQ(p.mat["madeira_molhada"]->nome(), "pintura_madeira_molhada");
    for (const auto& [k, m] : p.mat) {
        // The static_cast below has no runtime check, so every entry reaching it must really be a
        // MaterialShader; agua is skipped before the cast.
        if (k == "agua") continue;
        const auto& s = static_cast<const motor::MaterialShader&>(*m);
        // Two names expect the two-sided shader and the other seventeen checked here expect the
        // common one. A new two-sided material must be added to this condition.
        const bool duas = k == "rizod_pendurado" || k == "tecido";
        EXPECT_EQ(s.shader(), duas ? Pintura::SHADER_DUAS_FACES : Pintura::SHADER) << k;
    }
    // Duas paletas não dividem nada.
    Pintura q;
    // This compares pointers, not contents: each Pintura holds its own tabua object.
    EXPECT_NE(p.mat["tabua"], q.mat["tabua"]);
}

TEST(Pintura, ParametrosDefinidosPorLinha) {
    Pintura p;
    struct Caso {
        const char* nome;
        const char* param;
        float valor;  // negativo: não definido
    };
    // The sign of valor picks the check. {"lama", "escala", 0.35f} must be found with that value,
    // while {"osso", "umidade", -1.0f} must not be found at all. A parameter whose real value is
    // negative can't be expressed in this table.
    const Caso casos[] = {{"ferro_batido", "metal", 0.35f}, {"ferro_batido", "martelado", 0.8f},
                          {"colmo", "forca_bandas", 0.35f}, {"madeira_seca", "forca_bandas", 0.3f},
                          {"colmo", "rizod_ate", 5.5f},     {"lama", "escala", 0.35f},
                          {"osso", "umidade", -1.0f},       {"junco", "nos", -1.0f}};
    for (const Caso& c : casos) {
        // Keeps the list alive for the whole iteration, since v points into it.
        const auto ps = Pintura::parametros(*p.mat[c.nome]);
        const motor::ValorUniforme* v = parametro(ps, c.param);
        if (c.valor < 0) {
            EXPECT_EQ(v, nullptr) << c.nome << " " << c.param;
        } else {
            ASSERT_NE(v, nullptr) << c.nome << " " << c.param;
            EXPECT_FLOAT_EQ(std::get<float>(*v), c.valor) << c.nome << " " << c.param;
        }
    }
    const auto tabua = Pintura::parametros(*p.mat["tabua"]);
    EXPECT_EQ(std::get<motor::Vetor3>(*parametro(tabua, "direcao")), motor::Vetor3(0, 0, 1));
    // Compared as six hex digits, so the check works at 8 bits per channel rather than on exact
    // floats.
    EXPECT_EQ(std::get<motor::Cor>(*parametro(tabua, "cor_base")).para_hex(false), "6a5642");
    // The water entry gives an empty list instead of failing.
    EXPECT_TRUE(Pintura::parametros(*p.mat["agua"]).empty());
}

TEST(Pintura, PintadoAplicaOsParametrosDepoisDoPadrao) {
    auto m = Pintura::pintado("osso", {{"forca_bandas", 0.9f}, {"tracos", 0.1f}});
    EXPECT_EQ(m->nome(), "pintura_osso");
    EXPECT_FLOAT_EQ(std::get<float>(*m->parametro("forca_bandas")), 0.9f);
    EXPECT_FLOAT_EQ(std::get<float>(*m->parametro("tracos")), 0.1f);
    // The capture must exist before the call below, or the warning would not be counted.
    motor::CapturaRegistro cap;
    auto d = Pintura::pintado("inexistente", {});
    ASSERT_EQ(cap.avisos().size(), 1u);
    // An unknown name gives exactly one warning and still returns a usable material with a base
    // colour.
    EXPECT_NE(d->parametro("cor_base"), nullptr);
}

TEST(Pintura, AguaRasaEEmissivoSemCache) {
    auto a = Pintura::agua();
    EXPECT_EQ(a->nome(), "agua_pantano");
    EXPECT_TRUE(a->transparente());
    EXPECT_EQ(a->descartar_faces, motor::Faces::NENHUMA);
    EXPECT_TRUE(a->triplanar && a->triplanar_mundo);
    EXPECT_FLOAT_EQ(a->uv_escala.x, 0.05f);
    EXPECT_TRUE(a->tem_meta("nao_fundir"));
    // A second call must build a new object.
    EXPECT_NE(Pintura::agua(), a);

    const auto e1 = Pintura::emissivo(motor::Cor::hex("ff5a1e"), 1.6f);
    const auto e2 = Pintura::emissivo(motor::Cor::hex("ff5a1e"), 1.6f);
    // Equal arguments still give separate objects, so changing one glow leaves the other alone.
    EXPECT_NE(e1, e2);
    EXPECT_TRUE(e1->sem_luz && e1->emissao_ligada);
    EXPECT_FALSE(e1->transparente());
    // The third argument makes the difference: without it e1 stays opaque, with 0.5 the material
    // turns transparent and shows both faces.
    const auto e3 = Pintura::emissivo(motor::Cor::hex("ff5a1e"), 1.6f, 0.5f);
    EXPECT_TRUE(e3->transparente());
    EXPECT_EQ(e3->descartar_faces, motor::Faces::NENHUMA);
    EXPECT_NE(e3->mistura, motor::Mistura::ADITIVA);
}

// Cada shader do pântano declara os uniformes que o código define nele.
TEST(ShadersDoPantano, DeclaramOsUniformesDefinidos) {
    struct Caso {
        const char* shader;
        std::vector<std::string> uniformes;
        bool duas_faces;
    };
    // Both painted shaders are checked against this same list, so a name added to PARAMETROS must
    // be declared in each of them.
    std::vector<std::string> pintados(Pintura::PARAMETROS.begin(), Pintura::PARAMETROS.end());
    const Caso casos[] = {
        {"assets/shaders/pintura", pintados, false},
        {"assets/shaders/pintura_duas_faces", pintados, true},
        {"assets/shaders/agua_pantano",
         {"cor_funda", "cor_turfa", "cor_ceu", "cor_horizonte", "reflexo", "brilho_ceu", "ondas",
          "escala_ondas", "rugosidade"},
         false},
        {"assets/shaders/onda_agua", {}, true},
        {"assets/shaders/reflexo_fogo", {"forca"}, true},
    };
    for (const Caso& c : casos) {
        // Adds the shader path to any failure message from this iteration.
        SCOPED_TRACE(c.shader);
        // The search starts at the working directory, so the result depends on where the test is
        // run.
        const auto caminho = motor::achar_arquivo_shader(c.shader, ".");
        ASSERT_TRUE(caminho.has_value());
        std::string erro;
        const auto texto = motor::ler_shader(*caminho, &erro);
        ASSERT_TRUE(texto.has_value()) << erro;
        const auto fonte = motor::analisar_shader(*texto, &erro);
        ASSERT_TRUE(fonte.has_value()) << erro;
        // Checks one direction only: a uniform the shader declares beyond this list goes
        // unnoticed. For onda_agua the list is empty, leaving just the parse, face mode and
        // fragment checks.
        for (const std::string& u : c.uniformes) EXPECT_NE(fonte->uniforme(u), nullptr) << u;
        EXPECT_EQ(fonte->modos.duas_faces, c.duas_faces);
        EXPECT_TRUE(fonte->tem_fragmento);
    }
}

}  // namespace
}  // namespace ididu
