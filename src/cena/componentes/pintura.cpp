// Pintura: as tabelas de paletas e de parâmetros e a construção dos vinte materiais, na ordem da tabela.
#include "src/cena/componentes/pintura.hpp"

#include "src/cena/componentes/construtor.hpp"

#include "motor/imagem/ruido.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/textura.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor3;

// Columns are the key, then base, dark and light colours in hex. Keys must be unique, because
// `pintado` scans to the end and the last match would win. A key need not equal the material's
// name: the material "tabua" uses the palette "tabua_gasta".
const std::array<Pintura::Paleta, 19> Pintura::PALETA{{
    {"madeira_molhada", "4a3a2a", "2e2419", "6a5238"},
    {"madeira_seca", "7a6244", "4a3a2a", "9a8260"},
    {"tabua_gasta", "6a5642", "3e3226", "8a7458"},
    {"junco", "6e5f36", "46391f", "8c7a48"},
    {"lama", "3a3327", "241f18", "4a4030"},
    {"pedra_musgosa", "5a5a50", "3a3a34", "7a7a6e"},
    {"osso", "e0d6bc", "b8ac90", "f0eadb"},
    {"couro", "6a4a30", "4a3220", "8a6a48"},
    {"pele", "6e5a42", "45372a", "8a7458"},
    {"ferro_batido", "3a3a3c", "222224", "5a5a5e"},
    {"palha_escura", "54472a", "2e2617", "6e5f36"},
    {"colmo", "6b5a3a", "3a2f1e", "8c7650"},
    {"corda", "6e5c3e", "463a26", "8a7652"},
    {"junco_vivo", "5a5a32", "33351e", "7a7440"},
    {"turfa", "3a2e22", "241c14", "4e4030"},
    {"casca", "3e3328", "221b14", "5a4a3a"},
    {"rizod_pendurado", "6a7058", "3e4436", "8a9072"},
    {"folhagem_pantano", "2e3a26", "18201a", "45553a"},
    {"tecido", "2a2622", "171412", "3a3430"},
}};

// Names that `parametros` asks a material for, and the order in which it returns them. A parameter
// set elsewhere but absent here is not reported, so a new one has to be added to this list too.
const std::array<std::string_view, 17> Pintura::PARAMETROS{
    "cor_base", "cor_escura",   "cor_clara",  "escala",    "direcao", "esticar",
    "bandas",   "forca_bandas", "rugosidade", "metal",     "umidade", "altura_umida",
    "rizod",    "rizod_ate",    "nos",        "martelado", "tracos"};

namespace {

// Uma linha da tabela de materiais: nome, paleta e os parâmetros que a linha define (negativo = não define).
struct Linha {
    const char* nome;
    // Also the key into `PALETA`. Null marks the water row, which the constructor builds through
    // `agua` without reading the other columns.
    const char* paleta;
    float escala;
    Vetor3 direcao;
    // Rows are filled by position, so this order has to match the numbers in `LINHAS`; it differs
    // from the order of `PARAMETROS`. Inserting a field in the middle would silently shift the
    // later values of every row.
    float esticar, bandas, forca_bandas, umidade, altura_umida, nos, rizod, rizod_ate, metal, martelado,
        rugosidade, tracos;
};

constexpr float X = -1.0f;  // parâmetro não definido: vale o padrão do shader

const Linha LINHAS[] = {
    {"madeira_molhada",
     "madeira_molhada",
     1.6f,
     {1, 0, 0},
     6.0f,
     3.0f,
     0.3f,
     0.8f,
     1.2f,
     0.6f,
     X,
     X,
     X,
     X,
     0.8f,
     X},
    {"madeira_seca",
     "madeira_seca",
     1.6f,
     {0, 1, 0},
     6.0f,
     3.0f,
     0.3f,
     0.25f,
     1.0f,
     0.5f,
     X,
     X,
     X,
     X,
     0.9f,
     X},
    {"tabua", "tabua_gasta", 2.2f, {0, 0, 1}, 8.0f, 3.0f, 0.3f, 0.45f, 1.6f, 0.4f, X, X, X, X, 0.8f, X},
    {"junco", "junco", 3.0f, {0, 1, 0}, 5.0f, 3.0f, 0.3f, 0.3f, 2.5f, X, X, X, X, X, 0.95f, 0.9f},
    {"lama", "lama", 0.35f, {1, 0, 0}, 1.5f, 2.0f, 0.3f, 0.6f, 0.6f, X, X, X, X, X, 0.75f, 0.3f},
    {"pedra_musgosa",
     "pedra_musgosa",
     0.9f,
     {1, 0, 0},
     1.2f,
     3.0f,
     0.3f,
     X,
     X,
     X,
     0.8f,
     X,
     X,
     X,
     0.95f,
     0.4f},
    {"osso", "osso", 2.5f, {0, 1, 0}, 3.0f, 2.0f, 0.3f, X, X, X, X, X, X, X, 0.7f, 0.3f},
    {"couro", "couro", 1.2f, {1, 0, 0}, 1.5f, 3.0f, 0.3f, X, X, X, X, X, X, X, 0.9f, 0.5f},
    {"pele", "pele", 2.0f, {0, 1, 0}, 3.0f, 2.0f, 0.3f, X, X, X, X, X, X, X, 1.0f, 0.9f},
    {"ferro_batido",
     "ferro_batido",
     2.0f,
     {1, 0, 0},
     1.0f,
     2.0f,
     0.3f,
     X,
     X,
     X,
     X,
     X,
     0.35f,
     0.8f,
     0.7f,
     0.2f},
    {"palha_escura", "palha_escura", 3.0f, {1, 0, 0}, 4.0f, 3.0f, 0.3f, X, X, X, X, X, X, X, 1.0f, 0.9f},
    {"agua", nullptr, 0, {0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"colmo", "colmo", 3.4f, {0, 1, 0}, 7.0f, 4.0f, 0.35f, 0.35f, 3.0f, X, 0.55f, 5.5f, X, X, 1.0f, 1.0f},
    {"junco_vivo", "junco_vivo", 3.0f, {0, 1, 0}, 5.0f, 3.0f, 0.3f, 0.5f, 1.3f, X, X, X, X, X, 0.95f, 0.9f},
    {"corda", "corda", 9.0f, {0, 1, 0}, 2.0f, 3.0f, 0.3f, X, X, X, X, X, X, X, 0.95f, 1.0f},
    {"turfa", "turfa", 1.4f, {1, 0, 0}, 1.4f, 3.0f, 0.3f, 0.5f, 1.2f, X, 0.6f, X, X, X, 0.95f, 0.5f},
    {"casca", "casca", 1.2f, {0, 1, 0}, 5.0f, 3.0f, 0.3f, 0.7f, 1.8f, X, 0.7f, 6.0f, X, X, 0.95f, 0.8f},
    {"rizod_pendurado",
     "rizod_pendurado",
     6.0f,
     {0, 1, 0},
     6.0f,
     2.0f,
     0.2f,
     X,
     X,
     X,
     X,
     X,
     X,
     X,
     1.0f,
     1.0f},
    {"folhagem_pantano",
     "folhagem_pantano",
     1.6f,
     {1, 0, 0},
     1.2f,
     4.0f,
     0.45f,
     X,
     X,
     X,
     X,
     X,
     X,
     X,
     1.0f,
     0.8f},
    {"tecido", "tecido", 2.5f, {0, 1, 0}, 3.0f, 2.0f, 0.2f, X, X, X, X, X, X, X, 1.0f, 0.6f},
};

// Turns a row into name and value pairs, leaving out the unset columns. The names must match the
// shader's parameters exactly, since they are passed on as plain strings.
Pintura::Parametros parametros_da_linha(const Linha& l) {
    Pintura::Parametros p;
    auto por = [&p](const char* nome, float v) {
        // Zero counts as a value and is passed on; only negatives are dropped. A parameter that
        // needs a negative value could not go through this table.
        if (v >= 0.0f) p.emplace_back(nome, v);
    };
    por("escala", l.escala);
    // Added without a test, because a vector has no "unset" mark. Every painted row therefore
    // needs a real direction.
    p.emplace_back("direcao", l.direcao);
    por("esticar", l.esticar);
    por("bandas", l.bandas);
    por("forca_bandas", l.forca_bandas);
    por("umidade", l.umidade);
    por("altura_umida", l.altura_umida);
    por("nos", l.nos);
    por("rizod", l.rizod);
    por("rizod_ate", l.rizod_ate);
    por("metal", l.metal);
    por("martelado", l.martelado);
    por("rugosidade", l.rugosidade);
    por("tracos", l.tracos);
    return p;
}

}  // namespace

// The last loop casts its two entries to `MaterialShader` without checking. Names listed there
// must belong to rows that have a palette, since the water entry is a `MaterialPadrao` and a name
// with no row would have no material to cast.
Pintura::Pintura() {
    for (const Linha& l : LINHAS) {
        if (!l.paleta) {
            mat["agua"] = agua();
            continue;
        }
        // Stored under the row's name, while the material's own name comes from the palette: the
        // entry "tabua" is called "pintura_tabua_gasta".
        mat[l.nome] = pintado(l.paleta, parametros_da_linha(l));
    }
    // Musgo pendurado e pano são folhas finas: vistos dos dois lados.
    for (const char* nome : {"rizod_pendurado", "tecido"})
        static_cast<motor::MaterialShader&>(*mat[nome]).definir_shader(std::string(SHADER_DUAS_FACES));
}

// Sets the three palette colours first, then the default band strength, then the caller's
// parameters. Each call makes a new material, so changing one result leaves the others alone.
std::shared_ptr<motor::MaterialShader> Pintura::pintado(std::string_view paleta,
                                                        const Parametros& parametros) {
    auto m = motor::MaterialShader::criar(std::string(SHADER));
    m->definir_nome("pintura_" + std::string(paleta));
    const Paleta* achada = nullptr;
    for (const Paleta& p : PALETA)
        if (p.chave == paleta) achada = &p;
    if (achada) {
        m->definir_parametro("cor_base", Cor::hex(achada->base));
        m->definir_parametro("cor_escura", Cor::hex(achada->escura));
        m->definir_parametro("cor_clara", Cor::hex(achada->clara));
    } else {
        // An unknown key is not fatal: it is reported and the material gets three greys, so the
        // caller still receives a usable object.
        motor::avisar("Paleta pintada desconhecida: " + std::string(paleta));
        m->definir_parametro("cor_base", Cor(0.5f, 0.5f, 0.5f));
        m->definir_parametro("cor_escura", Cor(0.3f, 0.3f, 0.3f));
        m->definir_parametro("cor_clara", Cor(0.7f, 0.7f, 0.7f));
    }
    // Must come before the loop so that a `forca_bandas` from the caller replaces it. The rows of
    // `LINHAS` all give their own, so this default serves callers that leave it out.
    m->definir_parametro("forca_bandas", FORCA_BANDAS);
    for (const auto& [nome, valor] : parametros) m->definir_parametro(nome, valor);
    return m;
}

// The only entry of the table made as a standard material rather than with the painted shader, so
// `parametros` returns an empty list for it.
std::shared_ptr<motor::MaterialPadrao> Pintura::agua() {
    auto m = motor::MaterialPadrao::criar();
    m->definir_nome("agua_pantano");
    // With an alpha of 0.95 the water is almost opaque, yet it still needs the blending mode set
    // below for the rest to show through.
    m->albedo = Cor(0.05f, 0.11f, 0.09f, 0.95f);
    m->transparencia = motor::Transparencia::MISTURA_ALFA;
    m->descartar_faces = motor::Faces::NENHUMA;
    m->rugosidade = 0.42f;
    m->metalico = 0.0f;
    m->especular = 0.25f;
    // The seed is a constant, so the pattern is the same on every run, and the texture is
    // requested through the cache in `Construtor`.
    const motor::Ruido ruido(SEMENTE_AGUA, 1.4f, 3, motor::TipoRuido::SIMPLEX);
    m->textura_albedo =
        Construtor::textura_ruido_em_cache(ruido, 256, Cor(0.38f, 0.5f, 0.45f), Cor(0.7f, 0.8f, 0.75f));
    // Projetada dos três eixos do mundo: uma repetição a cada 20 m, sem emenda entre poças.
    m->triplanar = true;
    m->triplanar_mundo = true;
    m->uv_escala = Vetor3(0.05f);
    m->definir_meta("nao_fundir", true);
    return m;
}

// Makes an unlit material that emits its own colour. Nothing is cached here, so each call returns
// a separate object. `alfa` replaces the alpha of `cor` in the albedo, while the emission takes
// `cor` as given.
std::shared_ptr<motor::MaterialPadrao> Pintura::emissivo(const Cor& cor, float energia, float alfa) {
    auto m = motor::MaterialPadrao::criar();
    m->sem_luz = true;
    m->albedo = cor.com_alfa(alfa);
    m->emissao_ligada = true;
    m->emissao = cor;
    m->energia_emissao = energia;
    // At exactly 1 the material stays opaque and keeps its default face culling; anything lower is
    // blended and drawn from both sides.
    if (alfa < 1.0f) {
        m->transparencia = motor::Transparencia::MISTURA_ALFA;
        m->descartar_faces = motor::Faces::NENHUMA;
    }
    return m;
}

std::vector<std::pair<std::string, motor::ValorUniforme>> Pintura::parametros(const motor::Material& m) {
    std::vector<std::pair<std::string, motor::ValorUniforme>> r;
    // This test is what makes the unchecked cast below valid. Other kinds of material give an
    // empty list.
    if (m.tipo() != motor::Material::Tipo::SHADER) return r;
    const auto& s = static_cast<const motor::MaterialShader&>(m);
    // Parameters that were never set come back null and are skipped, so the shader's own defaults
    // do not appear in the result. Values are copied, and later changes to the material do not
    // reach the list.
    for (std::string_view nome : PARAMETROS)
        if (const motor::ValorUniforme* v = s.parametro(std::string(nome)))
            r.emplace_back(std::string(nome), *v);
    return r;
}

}  // namespace ididu
