// Manifesto de raça: validade, ausência guardada em cache, padrões, mistura por sexo, regra de caminho
// e entradas de animação. Os manifestos de arquivo ficam em testes/dados/racas/.
#include "src/cena/manifesto_raca.hpp"

#include "motor/nucleo/registro.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ididu {
namespace {

namespace fs = std::filesystem;
using teste::json;

// An unset IDIDU_RAIZ and an empty one both fall back to ".", so without the variable the tests
// find their data when they are started from the directory that holds testes/.
fs::path acervo() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return fs::path(r && *r ? r : ".") / "testes/dados/racas";
}

// Both colours pass through para_hex(false) before the comparison, so a float difference too small
// to change a hex digit does not fail the test. The expected text is printed on failure to show
// which colour of a group was wrong.
void expect_cor(const motor::Cor& c, const char* hex) {
    EXPECT_EQ(c.para_hex(false), motor::Cor::hex(hex).para_hex(false)) << hex;
}

// Pasta de raças descartável para os casos que mudam o arquivo entre leituras.
class PastaTemporaria {
  public:
    // The process id in the folder name keeps test processes running at the same time apart. Two
    // instances with the same nome in one process would share a folder and erase each other's
    // files, which is why each test passes its own word.
    explicit PastaTemporaria(const std::string& nome)
        : _pasta(fs::temp_directory_path() / ("ididu_manifesto_" + nome + "_" + std::to_string(::getpid()))) {
        // A folder left by an earlier process that had the same id is emptied first. Otherwise an
        // old manifest could be read by a test that expects none.
        fs::remove_all(_pasta);
        fs::create_directories(_pasta);
    }
    ~PastaTemporaria() {
        std::error_code e;
        // The overload with an error_code reports failure through e instead of throwing. An
        // exception leaving a destructor would end the whole test program, and a folder that can't
        // be removed is no reason for that.
        fs::remove_all(_pasta, e);
    }
    const fs::path& pasta() const { return _pasta; }
    void escrever(const std::string& raca, const std::string& texto) const {
        // The raca argument becomes the folder name exactly as given. Tests write "elf" or "troll"
        // in lower case and then ask the cache for "Elf" or "Troll", so the lower-casing is done
        // by the code under test and not here.
        fs::create_directories(_pasta / raca);
        // The stream is a temporary that is destroyed at the end of this statement, so the text is
        // flushed and closed before the method returns and the next read sees the whole manifest.
        // With trunc, a shorter second version leaves no tail of the first.
        std::ofstream(_pasta / raca / "manifesto.json", std::ios::binary | std::ios::trunc) << texto;
    }

  private:
    fs::path _pasta;
};

TEST(ManifestoRaca, ValidadeDoTexto) {
    struct Caso {
        const char* texto;
        bool valido;
    };
    // A manifest is valid when the root is an object and both "arquivos" and "animacoes" are
    // present as objects. Empty objects are enough and an unknown key such as "x" is accepted,
    // while a list, a string or null in either place rejects the whole text, as do broken JSON and
    // empty text.
    const Caso casos[] = {
        {R"({"arquivos": {}, "animacoes": {}})", true},
        {R"({"arquivos": {"masculino": "m.glb"}, "animacoes": {"parado": {"clipe": "Idle"}}, "x": 1})", true},
        {R"({"arquivos": {"masculino": "m.glb"}})", false},
        {R"({"animacoes": {}})", false},
        {R"({"arquivos": ["m.glb"], "animacoes": {}})", false},
        {R"({"arquivos": "m.glb", "animacoes": {}})", false},
        {R"({"arquivos": {}, "animacoes": []})", false},
        {R"({"arquivos": {}, "animacoes": null})", false},
        {R"([{"arquivos": {}, "animacoes": {}}])", false},
        {"42", false},
        {"null", false},
        {R"({"arquivos": {}, "animacoes": {)", false},
        {"", false},
    };
    for (const Caso& c : casos) {
        // The capture is created anew for each case, so the count of one warning below belongs to
        // this text alone.
        motor::CapturaRegistro registro;
        // The text is parsed from the first argument. The path is there to be quoted in the
        // warning, so this test needs no file on disk.
        std::optional<Valor> m = ManifestoRaca::analisar(c.texto, "assets/racas/x/manifesto.json");
        EXPECT_EQ(m.has_value(), c.valido) << c.texto;
        if (c.valido) {
            EXPECT_TRUE(registro.avisos().empty()) << c.texto;
        } else {
            // ASSERT stops the test before the next line would index an empty list of warnings.
            ASSERT_EQ(registro.avisos().size(), 1u) << c.texto;
            EXPECT_EQ(registro.avisos()[0],
                      "Manifesto inválido: assets/racas/x/manifesto.json (usando o modelo genérico)");
        }
    }
}

TEST(ManifestoRaca, LeituraDeArquivos) {
    struct Caso {
        const char* raca;
        bool existe;
        const char* pasta_avisada;  // nullptr: nenhum aviso
    };
    // The mixed case in "Troll" and "Sem_Animacoes" shows that the race name is lowered to reach
    // its folder. The warned cases have a manifest that is rejected, and the silent ones at the
    // end count as races without a manifest.
    const Caso casos[] = {
        {"Troll", true, nullptr},
        {"Sem_Animacoes", false, "sem_animacoes"},
        {"arquivos_lista", false, "arquivos_lista"},
        {"lista", false, "lista"},
        {"quebrado", false, "quebrado"},
        {"vazio", false, "vazio"},
        // Sem arquivo, raça vazia ou nome que sairia da pasta das raças: sem manifesto e em silêncio.
        {"Human", false, nullptr},
        {"", false, nullptr},
        {"../racas/troll", false, nullptr},
        {"..", false, nullptr},
    };
    for (const Caso& c : casos) {
        // Each case needs a new cache, because a result kept from an earlier case would hide the
        // warning that is counted here.
        CacheManifestos cache(acervo());
        motor::CapturaRegistro registro;
        EXPECT_EQ(cache.existe(c.raca), c.existe) << c.raca;
        // A segunda leitura vem do cache: o aviso não se repete.
        EXPECT_EQ(cache.existe(c.raca), c.existe) << c.raca;
        if (!c.pasta_avisada) {
            EXPECT_TRUE(registro.avisos().empty()) << c.raca;
            continue;
        }
        // generic_string writes forward slashes on every platform, the form in which the warning
        // is expected to quote the path.
        std::string arquivo = (acervo() / c.pasta_avisada / "manifesto.json").generic_string();
        ASSERT_EQ(registro.avisos().size(), 1u) << c.raca;
        EXPECT_EQ(registro.avisos()[0], "Manifesto inválido: " + arquivo + " (usando o modelo genérico)");
        // A rejected manifest still comes back as something that can be dereferenced, holding an
        // empty value. Callers can therefore pass it to the readers and get defaults without a
        // separate check.
        EXPECT_TRUE(cache.manifesto_de(c.raca)->empty());
    }
}

TEST(ManifestoRaca, InvalidoAvisaDeNovoSoDepoisDeLimpar) {
    CacheManifestos cache(acervo());
    motor::CapturaRegistro registro;
    cache.existe("sem_animacoes");
    // do_sexo starts from the same cached base as existe, so the failure already recorded is
    // reused and the count stays at 1 instead of reaching 2.
    cache.do_sexo("sem_animacoes", "feminino");
    EXPECT_EQ(registro.avisos().size(), 1u);
    cache.limpar();
    cache.existe("sem_animacoes");
    // The capture is not reset by limpar, so the 2 is the running total: one warning from before
    // the clearing and one from the new read.
    EXPECT_EQ(registro.avisos().size(), 2u);
}

TEST(ManifestoRaca, AusenciaFicaNoCacheAteLimpar) {
    PastaTemporaria tmp("ausencia");
    CacheManifestos cache(tmp.pasta());
    // This question comes before the file exists, and its negative answer is what gets cached.
    // Without this first call the later check would simply find the file.
    EXPECT_FALSE(cache.existe("Elf"));
    tmp.escrever("elf",
                 R"({"arquivos": {"masculino": "m.glb"}, "animacoes": {"parado": {"clipe": "Idle"}}})");
    // The file is on disk by now, but the cached absence still answers. A program that adds a race
    // while running has to call limpar before the race is seen.
    EXPECT_FALSE(cache.existe("Elf"));
    cache.limpar();
    EXPECT_TRUE(cache.existe("Elf"));
    EXPECT_EQ(ManifestoRaca::arquivo_modelo(*cache.manifesto_de("Elf"), "masculino"), "m.glb");
}

TEST(ManifestoRaca, MisturadoRefeitoQuandoABaseERelida) {
    PastaTemporaria tmp("relida");
    tmp.escrever("troll", R"({"arquivos": {"masculino": "m.glb"}, "animacoes": {},
                              "sexos": {"feminino": {"altura": 2.13}}})");
    CacheManifestos cache(tmp.pasta());
    auto feminino = cache.do_sexo("Troll", "feminino");
    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(*feminino, "Troll"), 2.13);
    // A second request gives an equal result to the first, with no new blend expected while the
    // base stays in the cache.
    EXPECT_EQ(cache.do_sexo("Troll", "feminino"), feminino);
    // Sem bloco do sexo o misturado é a própria base.
    EXPECT_EQ(cache.do_sexo("Troll", "masculino"), cache.manifesto_de("Troll"));

    tmp.escrever("troll", R"({"arquivos": {"masculino": "m.glb"}, "animacoes": {},
                              "sexos": {"feminino": {"altura": 2.0}}})");
    // The file now says 2.0, yet 2.13 is still returned because nothing is reread before limpar.
    // The clearing must drop the blended manifests along with the bases, or the last check of this
    // test would still see 2.13.
    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(*cache.do_sexo("Troll", "feminino"), "Troll"), 2.13);
    cache.limpar();
    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(*cache.do_sexo("Troll", "feminino"), "Troll"), 2.0);
}

TEST(ManifestoRaca, AlturaDoSexo) {
    CacheManifestos cache(acervo());
    EXPECT_DOUBLE_EQ(cache.altura_do_sexo("Troll", "feminino"), 2.13);
    EXPECT_DOUBLE_EQ(cache.altura_do_sexo("Troll", "masculino"), 2.3);
    // The answer 0.0 stands for "no height stated". It covers a race with no manifest, as here,
    // and also a manifest without "altura", as with the dwarf below, so callers must treat zero as
    // unknown and not as a size.
    EXPECT_DOUBLE_EQ(cache.altura_do_sexo("Human", "masculino"), 0.0);

    PastaTemporaria tmp("altura");
    tmp.escrever("dwarf", R"({"arquivos": {}, "animacoes": {}})");
    CacheManifestos sem_altura(tmp.pasta());
    EXPECT_DOUBLE_EQ(sem_altura.altura_do_sexo("Dwarf", "masculino"), 0.0);
    // O leitor, ao contrário, cai na altura da raça (as regras de escala guardam float).
    EXPECT_FLOAT_EQ(ManifestoRaca::altura(*sem_altura.manifesto_de("Dwarf"), "Dwarf"), 1.35);
}

TEST(ManifestoRaca, PadroesComChavesAusentes) {
    // With both required objects empty, each reader has to produce its own default. Height and
    // camera distance take theirs from the race name passed in, so the same manifest gives 2.3 for
    // "Troll" and 1.85 for "Elf".
    Valor m = json(R"({"arquivos": {}, "animacoes": {}})");
    EXPECT_DOUBLE_EQ(ManifestoRaca::escala(m), 1.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::rotacao_y_graus(m), 0.0);
    // The race defaults are kept as float and widened to double. 2.3f becomes about 2.29999995,
    // which EXPECT_DOUBLE_EQ would reject, so these lines compare with float tolerance. A number
    // written in the manifest is read as double and can be compared exactly.
    EXPECT_FLOAT_EQ(ManifestoRaca::altura(m, "Troll"), 2.3);
    EXPECT_FLOAT_EQ(ManifestoRaca::altura(m, "Elf"), 1.85);
    EXPECT_FLOAT_EQ(ManifestoRaca::altura(m, "Gnome"), 1.8);
    EXPECT_FLOAT_EQ(ManifestoRaca::camera_distancia(m, "Dwarf"), 7.9);
    EXPECT_FLOAT_EQ(ManifestoRaca::camera_distancia(m, "Troll"), 11.0);
    EXPECT_FLOAT_EQ(ManifestoRaca::camera_distancia(m, "Gnome"), 9.4);
    EXPECT_TRUE(ManifestoRaca::colisao(m).is_object());
    EXPECT_TRUE(ManifestoRaca::colisao(m).empty());
    EXPECT_FALSE(ManifestoRaca::material(m, "Troll").presente);
    EXPECT_TRUE(ManifestoRaca::loops(m).empty());
    // The defaults differ by movement name: 1.5 walking, 3.0 running and 1.0 backwards. The upper
    // limits of rhythm have their own pair, 2.6 and 2.0.
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(m, "andar"), 1.5);
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(m, "correr"), 3.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(m, "de_costas"), 1.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::ritmo_maximo(m, "correr"), 2.6);
    EXPECT_DOUBLE_EQ(ManifestoRaca::ritmo_maximo(m, "de_costas"), 2.0);
    // A name with no equivalence maps to "parado" and not to an empty string, so the caller still
    // gets an animation key. papel_arena differs: it returns no value when the role has no entry.
    EXPECT_EQ(ManifestoRaca::equivalencia(m, "walk"), "parado");
    EXPECT_FALSE(ManifestoRaca::papel_arena(m, "ataque").has_value());
    EXPECT_FALSE(ManifestoRaca::tem_efeito(m, "regeneracao"));
    EXPECT_EQ(ManifestoRaca::fonte_sha256(m), "");

    // Without a "retrato" block the struct comes back filled with defaults, including the nested
    // light and the two background colours.
    RetratoRaca r = ManifestoRaca::retrato(m);
    EXPECT_EQ(r.de, "Spine2");
    EXPECT_EQ(r.ate, "HeadTop_End");
    EXPECT_EQ(r.olhar, "Head");
    EXPECT_DOUBLE_EQ(r.folga, 1.3);
    EXPECT_DOUBLE_EQ(r.fov, 28.0);
    EXPECT_DOUBLE_EQ(r.angulo_graus, 18.0);
    EXPECT_DOUBLE_EQ(r.inclinacao_graus, 5.0);
    EXPECT_EQ(r.animacao, "parado");
    EXPECT_DOUBLE_EQ(r.instante, 0.4);
    ASSERT_EQ(r.fundo.size(), 2u);
    expect_cor(r.fundo[0], "#0f1d18");
    expect_cor(r.fundo[1], "#1d3a2c");
    expect_cor(r.luz.cor, "#ffc88a");
    EXPECT_DOUBLE_EQ(r.luz.energia, 1.5);
    expect_cor(r.luz.contra, "#7fb4c8");
    EXPECT_DOUBLE_EQ(r.luz.contra_energia, 1.1);
    expect_cor(r.luz.ambiente, "#5c6a66");
}

TEST(ManifestoRaca, ValoresDadosEValoresSemSentido) {
    // The manifest mixes good values with ones of the wrong type inside the same blocks. A bad
    // entry falls back alone: "andar": "rapido" gives 1.5 while its neighbour "correr": 4 is kept.
    Valor m = json(R"({"arquivos": {}, "animacoes": {}, "escala": 0.01, "rotacao_y_graus": 180,
        "altura": 2.2, "camera_distancia": 10, "colisao": {"raio": 0.45, "altura": 2.2, "outra": [1]},
        "loops": ["Run", 3, "Walk"], "velocidade_natural": {"correr": 4, "andar": "rapido"},
        "ritmo_maximo": {"de_costas": 1.5}, "equivalencias": {"walk": "andar", "idle": 7},
        "papeis_arena": {"ataque": "golpe", "magia": 1}, "fonte": {"sha256": "abc"}})");
    EXPECT_DOUBLE_EQ(ManifestoRaca::escala(m), 0.01);
    EXPECT_DOUBLE_EQ(ManifestoRaca::rotacao_y_graus(m), 180.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(m, "Dwarf"), 2.2);
    EXPECT_DOUBLE_EQ(ManifestoRaca::camera_distancia(m, "Dwarf"), 10.0);
    // The collision block is returned as written, with the unknown key "outra" still in it, so
    // checking its contents is left to whoever uses it. A block that is not an object is replaced
    // by an empty object, as the last check of this test shows.
    EXPECT_EQ(ManifestoRaca::colisao(m), json(R"({"raio": 0.45, "altura": 2.2, "outra": [1]})"));
    // The number 3 is dropped from the list and the two names keep their order. One bad element
    // does not discard the whole list.
    EXPECT_EQ(ManifestoRaca::loops(m), (std::vector<std::string>{"Run", "Walk"}));
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(m, "correr"), 4.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(m, "andar"), 1.5);
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(m, "de_costas"), 1.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::ritmo_maximo(m, "de_costas"), 1.5);
    EXPECT_DOUBLE_EQ(ManifestoRaca::ritmo_maximo(m, "correr"), 2.6);
    EXPECT_EQ(ManifestoRaca::equivalencia(m, "walk"), "andar");
    EXPECT_EQ(ManifestoRaca::equivalencia(m, "idle"), "parado");
    EXPECT_EQ(ManifestoRaca::papel_arena(m, "ataque"), std::optional<std::string>("golpe"));
    // Papel com entrada que não nomeia chave: tem entrada, mas a chave é vazia.
    EXPECT_EQ(ManifestoRaca::papel_arena(m, "magia"), std::optional<std::string>(""));
    EXPECT_EQ(ManifestoRaca::fonte_sha256(m), "abc");

    // Escala, altura, distância e velocidades zero ou negativas, ou de outro tipo, caem no padrão.
    Valor ruim = json(R"({"escala": -2, "altura": 0, "camera_distancia": "longe",
        "velocidade_natural": {"correr": -3}, "ritmo_maximo": {"correr": 0}, "colisao": [1]})");
    EXPECT_DOUBLE_EQ(ManifestoRaca::escala(ruim), 1.0);
    EXPECT_FLOAT_EQ(ManifestoRaca::altura(ruim, "Troll"), 2.3);
    EXPECT_FLOAT_EQ(ManifestoRaca::camera_distancia(ruim, "Troll"), 11.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(ruim, "correr"), 3.0);
    EXPECT_DOUBLE_EQ(ManifestoRaca::ritmo_maximo(ruim, "correr"), 2.6);
    EXPECT_TRUE(ManifestoRaca::colisao(ruim).empty());
}

TEST(ManifestoRaca, MisturaPorSexoDoAcervo) {
    CacheManifestos cache(acervo());
    auto base = cache.manifesto_de("Troll");
    auto feminino = cache.do_sexo("Troll", "feminino");
    auto masculino = cache.do_sexo("Troll", "masculino");

    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(*feminino, "Troll"), 2.13);
    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(*masculino, "Troll"), 2.3);
    // Bloco vazio do masculino: vale a base.
    EXPECT_EQ(masculino, base);
    // Só a entrada "correr" do bloco troca; as demais ficam, na ordem da base.
    EXPECT_EQ((*feminino)["animacoes"], json(R"({"parado": {"clipe": "Idle"}, "correr": {"clipe": "RunF"},
                                                 "dano": {"clipe": "Hit"}})"));
    // A list from the sex block replaces the list of the base instead of being joined to it:
    // ["Idle", "Run"] becomes ["RunF"], so a block that wants to keep "Idle" as a loop must repeat
    // it.
    EXPECT_EQ(ManifestoRaca::loops(*feminino), (std::vector<std::string>{"RunF"}));
    // A base não muda com a mistura.
    EXPECT_EQ(ManifestoRaca::loops(*base), (std::vector<std::string>{"Idle", "Run"}));
    // The base entry for "correr" is a derived animation, so it plays under a name built from its
    // key. The entry from the female block is a plain clip and is played by the clip's own name.
    // The change of sex therefore changes the name the animator is asked for.
    EXPECT_EQ(ManifestoRaca::clipe(*base, "correr"), "raca/correr");
    EXPECT_EQ(ManifestoRaca::clipe(*feminino, "correr"), "RunF");
}

TEST(ManifestoRaca, MisturaPorSexoRegras) {
    Valor base = json(R"({
        "arquivos": {"masculino": "m.glb", "feminino": "f.glb"},
        "animacoes": {"parado": {"clipe": "Idle"}, "correr": {"clipe": "Run", "de": 0.2}},
        "retrato": {"de": "Spine", "luz": {"cor": "#ffffff", "energia": 2.0}},
        "material": {"cor": "c.png", "metalico": 0.5},
        "efeitos": {"regeneracao": {}, "raiva": {"cor": "#ff0000"}},
        "velocidade_natural": {"andar": 1.2, "correr": 3.3},
        "colisao": {"raio": 0.4},
        "sexos": {"feminino": {
            "arquivos": {"feminino": "outro.glb"},
            "animacoes": {"correr": {"clipe": "RunF"}},
            "retrato": {"luz": {"energia": 3.0}},
            "material": {"metalico": 0.1},
            "efeitos": {"raiva": {}},
            "velocidade_natural": {"correr": 2.5},
            "colisao": "nenhuma"
        }}})");
    Valor f = ManifestoRaca::mesclar(base, "feminino");
    // The entry is replaced as a unit: "de": 0.2 from the base does not survive beside the new
    // clip. Were it kept, "correr" would still be a derived animation with a trimmed start.
    EXPECT_EQ(f["animacoes"]["correr"], json(R"({"clipe": "RunF"})"));
    EXPECT_TRUE(f["animacoes"].contains("parado"));
    // `retrato` e `material` entrada a entrada; uma entrada objeto (luz) troca inteira.
    EXPECT_EQ(f["retrato"], json(R"({"de": "Spine", "luz": {"energia": 3.0}})"));
    EXPECT_EQ(f["material"], json(R"({"cor": "c.png", "metalico": 0.1})"));
    // As demais chaves trocam inteiras, mesmo objetos.
    EXPECT_EQ(f["efeitos"], json(R"({"raiva": {}})"));
    EXPECT_EQ(f["velocidade_natural"], json(R"({"correr": 2.5})"));
    EXPECT_EQ(f["arquivos"], json(R"({"feminino": "outro.glb"})"));
    EXPECT_EQ(f["colisao"], "nenhuma");
    // Since "velocidade_natural" was replaced whole, the base value of 1.2 for "andar" is gone and
    // the reader gives its general default of 1.5. A block that changes one speed must repeat the
    // others it wants to keep.
    EXPECT_DOUBLE_EQ(ManifestoRaca::velocidade_natural(f, "andar"), 1.5);
    // A escolha do modelo lê os `arquivos` da base, não os do bloco.
    EXPECT_EQ(ManifestoRaca::arquivo_modelo(base, "feminino"), "f.glb");

    // Chave de MESCLADAS em que um dos lados não é objeto: o valor do bloco troca o da base.
    Valor b2 = json(R"({"arquivos": {}, "animacoes": {}, "retrato": "x",
                        "sexos": {"feminino": {"retrato": {"fov": 30}, "animacoes": []}}})");
    Valor f2 = ManifestoRaca::mesclar(b2, "feminino");
    EXPECT_EQ(f2["retrato"], json(R"({"fov": 30})"));
    // mesclar does not check types again. The blended manifest can hold a list under "animacoes",
    // which analisar would refuse in a file, so readers must cope with it.
    EXPECT_EQ(f2["animacoes"], json("[]"));

    // Sem bloco utilizável, a própria base.
    const char* sem_bloco[] = {
        R"({"arquivos": {}, "animacoes": {}, "altura": 2})",
        R"({"arquivos": {}, "animacoes": {}, "altura": 2, "sexos": [{"altura": 3}]})",
        R"({"arquivos": {}, "animacoes": {}, "altura": 2, "sexos": {"feminino": {}}})",
        R"({"arquivos": {}, "animacoes": {}, "altura": 2, "sexos": {"feminino": [1]}})",
        R"({"arquivos": {}, "animacoes": {}, "altura": 2, "sexos": {"masculino": {"altura": 3}}})",
    };
    for (const char* texto : sem_bloco) {
        Valor b = json(texto);
        // The five texts cover "sexos" missing, "sexos" as a list, an empty block, a block that is
        // a list, and a block for the other sex. In each one the height stays 2, and bloco_do_sexo
        // answers with a null pointer that callers must test.
        EXPECT_EQ(ManifestoRaca::mesclar(b, "feminino"), b) << texto;
        EXPECT_EQ(ManifestoRaca::bloco_do_sexo(b, "feminino"), nullptr) << texto;
    }
}

TEST(ManifestoRaca, EscolhaDoModeloPorSexo) {
    Valor so_masculino = json(R"({"arquivos": {"masculino": "m.glb"}, "animacoes": {},
                                  "sexos": {"masculino": {"altura": 2.4}, "feminino": {"altura": 2.0}}})");
    // Sem modelo feminino, a figura feminina usa o masculino e o manifesto misturado do masculino.
    std::string sexo = ManifestoRaca::sexo_do_modelo(so_masculino, "feminino");
    EXPECT_EQ(sexo, "masculino");
    EXPECT_EQ(ManifestoRaca::arquivo_modelo(so_masculino, "feminino"), "m.glb");
    // The blend must use the name returned by sexo_do_modelo, not the sex that was asked for.
    // Passing "feminino" here would give a height of 2.0 to the file m.glb, whose block says 2.4.
    EXPECT_DOUBLE_EQ(ManifestoRaca::altura(ManifestoRaca::mesclar(so_masculino, sexo), "Troll"), 2.4);

    Valor ambos = json(R"({"arquivos": {"masculino": "m.glb", "feminino": "f.glb"}, "animacoes": {}})");
    EXPECT_EQ(ManifestoRaca::sexo_do_modelo(ambos, "feminino"), "feminino");
    EXPECT_EQ(ManifestoRaca::arquivo_modelo(ambos, "feminino"), "f.glb");
    // An unknown sex takes the masculine model even when both files exist.
    EXPECT_EQ(ManifestoRaca::sexo_do_modelo(ambos, "outro"), "masculino");
    EXPECT_EQ(ManifestoRaca::arquivo_modelo(ambos, "outro"), "m.glb");
    Valor so_feminino = json(R"({"arquivos": {"feminino": "f.glb"}, "animacoes": {}})");
    // The fallback runs one way. A feminine figure may borrow the masculine file, but a masculine
    // one with no file of its own gets an empty name, so callers must handle the empty case.
    EXPECT_EQ(ManifestoRaca::arquivo_modelo(so_feminino, "masculino"), "");
}

TEST(ManifestoRaca, RegraDeCaminho) {
    // The folder name ends in a slash, so file names can be appended directly. An empty race gives
    // an empty string instead of the common parent folder.
    EXPECT_EQ(ManifestoRaca::pasta("Troll"), "assets/racas/troll/");
    EXPECT_EQ(ManifestoRaca::pasta(""), "");
    struct Caso {
        const char* raca;
        const char* valor;
        const char* esperado;
    };
    // A value that starts with "assets/" is taken from the project root and needs no race, while
    // other values are joined to the race folder. The slash belongs to the prefix, so
    // "assetsx/y.png" counts as relative. A refused path becomes an empty string, and the prefix
    // does not exempt a path from the checks: "assets/../segredo" is refused as well.
    const Caso casos[] = {
        {"Troll", "troll_m.glb", "assets/racas/troll/troll_m.glb"},
        {"Troll", "texturas/cor.png", "assets/racas/troll/texturas/cor.png"},
        {"Dwarf", "assets/modelos/personagens/anao.glb", "assets/modelos/personagens/anao.glb"},
        {"", "assets/modelos/x.glb", "assets/modelos/x.glb"},
        {"Troll", "./cor.png", "assets/racas/troll/cor.png"},
        {"Troll", "assetsx/y.png", "assets/racas/troll/assetsx/y.png"},
        // Forma segura: nada sai da árvore de assets nem da pasta da raça.
        {"Troll", "", ""},
        {"Troll", "/etc/passwd", ""},
        {"Troll", "../human/m.glb", ""},
        {"Troll", "a/../../m.glb", ""},
        {"Troll", "assets/../segredo", ""},
        {"Troll", "texturas\\cor.png", ""},
        {"Troll", "C:/cor.png", ""},
        {"Troll", "res://cor.png", ""},
        {"Troll", "a//b.png", ""},
        {"Troll", "texturas/", ""},
        {"Troll", "assets/", ""},
        {"Troll", "cor\n.png", ""},
        {"", "m.glb", ""},
        {"../x", "m.glb", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ManifestoRaca::caminho(c.raca, c.valor), c.esperado) << c.raca << " / " << c.valor;
    }
}

TEST(ManifestoRaca, MaterialComCaminhosEPadroes) {
    Valor m = json(R"({"material": {"cor": "assets/modelos/comum/cor.png", "normal": "normal.png",
        "metal_rugosidade": "../fora.png", "faces": "duas", "mascara_regioes": "reg.png",
        "mascara_pinturas": 5}})");
    MaterialRaca mat = ManifestoRaca::material(m, "Troll");
    EXPECT_TRUE(mat.presente);
    EXPECT_EQ(mat.cor, "assets/modelos/comum/cor.png");
    EXPECT_EQ(mat.normal, "assets/racas/troll/normal.png");
    // A refused path empties this one field and the rest of the material is still read.
    EXPECT_EQ(mat.metal_rugosidade, "");
    EXPECT_EQ(mat.mascara_regioes, "assets/racas/troll/reg.png");
    // Both masks are needed. "mascara_pinturas" is the number 5 here, which is read as no path, so
    // having the region mask alone does not count.
    EXPECT_FALSE(mat.tem_mascaras());
    EXPECT_TRUE(mat.duas_faces);
    EXPECT_DOUBLE_EQ(mat.metalico, 0.0);
    EXPECT_DOUBLE_EQ(mat.rugosidade, 1.0);
    EXPECT_DOUBLE_EQ(mat.luz_pele, 0.6);
    EXPECT_DOUBLE_EQ(mat.luz_cabelo, 0.03);
    EXPECT_DOUBLE_EQ(mat.forca_pele, 1.0);

    MaterialRaca frente = ManifestoRaca::material(
        json(
            R"({"material": {"faces": "frente_e_verso", "mascara_regioes": "r.png", "mascara_pinturas": "p.png",
                 "metalico": 0.3, "rugosidade": 0.7, "luz_pele": 0.2}})"),
        "Elf");
    // The word "duas" turns on both faces. Another text, even one with a similar meaning like
    // "frente_e_verso", leaves the default of one face.
    EXPECT_FALSE(frente.duas_faces);
    EXPECT_TRUE(frente.tem_mascaras());
    EXPECT_DOUBLE_EQ(frente.metalico, 0.3);
    EXPECT_DOUBLE_EQ(frente.rugosidade, 0.7);
    EXPECT_DOUBLE_EQ(frente.luz_pele, 0.2);
    // Bloco vazio: o modelo fica com os próprios materiais.
    EXPECT_FALSE(ManifestoRaca::material(json(R"({"material": {}})"), "Elf").presente);
}

TEST(ManifestoRaca, EntradasDerivadasELaco) {
    Valor m = json(R"({"arquivos": {}, "loops": ["Run", "Walk"], "animacoes": {}})");
    struct Caso {
        const char* entrada;
        bool derivada;
        Laco laco;
        const char* clipe;  // o nome que toca a chave "k"
    };
    // An entry is derived when it has "animacao", "de", "ate", "velocidade" or "no_lugar".
    // Presence is what counts, so "de": 0 is enough, while "loop" or "quadril_de" alone is not.
    // For a derived clip of the model, an explicit "loop" wins; otherwise it repeats if the clip
    // is in "loops" and no "ate" cuts it.
    const Caso casos[] = {
        {R"({"clipe": "Run", "de": 0.2})", true, Laco::SIM, "raca/k"},
        {R"({"clipe": "Run", "de": 0.2, "ate": 0.8})", true, Laco::NAO, "raca/k"},
        {R"({"clipe": "Run", "de": 0.2, "ate": 0.8, "loop": true})", true, Laco::SIM, "raca/k"},
        {R"({"clipe": "Run", "velocidade": 2, "loop": false})", true, Laco::NAO, "raca/k"},
        {R"({"clipe": "Jump", "no_lugar": "xz"})", true, Laco::NAO, "raca/k"},
        {R"({"clipe": "Jump", "de": 0, "loop": true})", true, Laco::SIM, "raca/k"},
        {R"({"clipe": "Idle", "loop": true})", false, Laco::DO_MODELO, "Idle"},
        {R"({"clipe": "Run", "quadril_de": 0.3})", false, Laco::DO_MODELO, "Run"},
        {R"({"animacao": "extra/pulo.glb"})", true, Laco::DO_ARQUIVO, "raca/k"},
        {R"({"animacao": "extra/pulo.glb", "loop": true})", true, Laco::DO_ARQUIVO, "raca/k"},
        {R"({"animacao": "extra/pulo.glb", "clipe": "Run", "velocidade": 1.5})", true, Laco::NAO, "raca/k"},
        {R"({"animacao": "extra/pulo.glb", "ate": 1, "loop": true})", true, Laco::SIM, "raca/k"},
    };
    for (const Caso& c : casos) {
        // The same key is overwritten in each turn while "loops" stays, so "Run" is a looping clip
        // and "Jump" is not in all the cases. A clip taken from an "animacao" file ignores that
        // list: "Run" with "velocidade" 1.5 gives NAO.
        m["animacoes"]["k"] = json(c.entrada);
        std::optional<EntradaAnimacao> e = ManifestoRaca::entrada(m, "k");
        ASSERT_TRUE(e.has_value()) << c.entrada;
        EXPECT_EQ(e->derivada, c.derivada) << c.entrada;
        EXPECT_TRUE(e->valida()) << c.entrada;
        EXPECT_EQ(ManifestoRaca::laco(*e, m), c.laco) << c.entrada;
        EXPECT_EQ(ManifestoRaca::clipe(m, "k"), c.clipe) << c.entrada;
    }
    EXPECT_EQ(ManifestoRaca::clipe(m, "ausente"), "");

    // Derivada sem clipe nem arquivo, ou não derivada sem clipe: entrada inválida.
    for (const char* texto : {R"({"de": 0.1})", R"({"loop": true})", R"({"animacao": "", "ate": 1})"}) {
        // The dereference relies on an object always producing an entry, even one that cannot be
        // played. Callers therefore need two checks: that the entry exists and that valida()
        // holds.
        EntradaAnimacao e = *ManifestoRaca::entrada(
            json((R"({"animacoes": {"k": )" + std::string(texto) + "}}").c_str()), "k");
        EXPECT_FALSE(e.valida()) << texto;
    }
    // Valor que não é objeto não é entrada.
    EXPECT_FALSE(ManifestoRaca::entrada(json(R"({"animacoes": {"k": "Idle"}})"), "k").has_value());
}

TEST(ManifestoRaca, ValoresDaEntrada) {
    EntradaAnimacao e = *ManifestoRaca::entrada(
        json(R"({"animacoes": {"k": {"clipe": "Run", "velocidade": 0.001, "no_lugar": "zXxyz q"}}})"), "k");
    // A speed of 0.001 is raised to the floor of 0.01, which keeps a later division by the speed
    // away from zero.
    EXPECT_DOUBLE_EQ(e.velocidade, 0.01);
    // The axes are lowered, repeats are dropped and other characters are ignored, in order of
    // first appearance: "zXxyz q" gives z, x, y, and the second x and z, the space and the q
    // disappear.
    EXPECT_EQ(e.no_lugar, "zxy");
    EXPECT_DOUBLE_EQ(e.de, 0.0);
    // A negative number marks "not given" for the end and for the hip value, since zero could be
    // written in the manifest.
    EXPECT_DOUBLE_EQ(e.ate, -1.0);
    EXPECT_DOUBLE_EQ(e.quadril_de, -1.0);
    EXPECT_FALSE(e.loop.has_value());

    struct Caso {
        double de, ate, duracao, inicio, fim;
    };
    // An end of zero or less means the end of the clip, so (0.2, 0.0) over 0.8 s gives 0.2 to 0.8.
    // Both ends are held within the clip: 5.0 over 2 s becomes 2.0, and a start of -1.0 becomes 0.
    // A start after the end is pulled back to it, so (1.5, 1.0) gives the empty range 1.0 to 1.0
    // and never a negative length.
    const Caso casos[] = {
        {0.5, 1.5, 2.0, 0.5, 1.5}, {0.2, -1.0, 0.8, 0.2, 0.8}, {0.2, 0.0, 0.8, 0.2, 0.8},
        {0.0, 5.0, 2.0, 0.0, 2.0}, {3.0, -1.0, 2.0, 2.0, 2.0}, {-1.0, 1.0, 2.0, 0.0, 1.0},
        {1.5, 1.0, 2.0, 1.0, 1.0},
    };
    for (const Caso& c : casos) {
        EntradaAnimacao t;
        t.de = c.de;
        t.ate = c.ate;
        auto [inicio, fim] = t.intervalo(c.duracao);
        EXPECT_DOUBLE_EQ(inicio, c.inicio) << c.de << " " << c.ate;
        EXPECT_DOUBLE_EQ(fim, c.fim) << c.de << " " << c.ate;
    }
}

TEST(ManifestoRaca, EntradasNaOrdemDoManifesto) {
    Valor m =
        json(R"({"animacoes": {"parado": {"clipe": "Idle"}, "x": 1, "correr": {"clipe": "Run", "de": 0.1},
                                     "andar": {"clipe": "Walk"}}})");
    std::vector<std::string> chaves;
    for (const EntradaAnimacao& e : ManifestoRaca::entradas(m)) chaves.push_back(e.chave);
    // The expected order is that of the text, not the alphabetical one, which would put "andar"
    // first. The entry "x" is skipped because its value is not an object.
    EXPECT_EQ(chaves, (std::vector<std::string>{"parado", "correr", "andar"}));
}

TEST(ManifestoRaca, Efeitos) {
    Valor m =
        json(R"({"efeitos": {"regeneracao": {}, "raiva": {"cor": "#ff0000"}, "gelo": {"cor": "azul"}}})");
    EXPECT_TRUE(ManifestoRaca::tem_efeito(m, "regeneracao"));
    EXPECT_FALSE(ManifestoRaca::tem_efeito(m, "fogo"));
    expect_cor(ManifestoRaca::cor_efeito(m, "regeneracao"), "#6fe06a");
    expect_cor(ManifestoRaca::cor_efeito(m, "raiva"), "#ff0000");
    // "azul" is not a hex colour, so the effect keeps the same default as one that names no
    // colour. The effect itself still exists, because its presence depends on the key.
    expect_cor(ManifestoRaca::cor_efeito(m, "gelo"), "#6fe06a");
}

TEST(ManifestoRaca, RetratoChaveAChave) {
    Valor m = json(R"({"retrato": {"olhar": "mixamorig:Head", "fov": 35, "folga": "muita",
        "fundo": ["#102030"], "luz": {"energia": 2.5, "ambiente": "#000000"}}})");
    RetratoRaca r = ManifestoRaca::retrato(m);
    EXPECT_EQ(r.olhar, "mixamorig:Head");
    EXPECT_EQ(r.de, "Spine2");
    EXPECT_DOUBLE_EQ(r.fov, 35.0);
    // Each portrait key falls back by itself: the text "muita" is not a number, so the margin
    // stays 1.3 while the field of view beside it is taken as 35.
    EXPECT_DOUBLE_EQ(r.folga, 1.3);
    // A background given with one colour replaces the default pair and is not padded to two, so
    // code that draws it must accept either length.
    ASSERT_EQ(r.fundo.size(), 1u);
    expect_cor(r.fundo[0], "#102030");
    EXPECT_DOUBLE_EQ(r.luz.energia, 2.5);
    expect_cor(r.luz.ambiente, "#000000");
    // The light is filled key by key as well: energy comes from the manifest and colour from the
    // defaults. mesclar works differently, since there a "luz" object in the sex block replaces
    // the one of the base whole.
    expect_cor(r.luz.cor, "#ffc88a");
    EXPECT_DOUBLE_EQ(r.luz.contra_energia, 1.1);
}

TEST(ManifestoRaca, ProblemasDeConteudo) {
    Valor completo = json(R"({"arquivos": {"masculino": "m.glb", "feminino": "assets/modelos/f.glb"},
        "animacoes": {"parado": {"clipe": "Idle"}, "correr": {"animacao": "anim/correr.glb", "de": 0.1}},
        "material": {"cor": "c.png", "normal": "n.png", "metal_rugosidade": "mr.png",
                     "mascara_regioes": "r.png", "mascara_pinturas": "p.png"}})");
    EXPECT_TRUE(ManifestoRaca::problemas(completo).empty());

    Valor falho = json(R"({"arquivos": {"masculino": "../m.glb"},
        "animacoes": {"andar": {"de": 0.1}, "pulo": 3, "queda": {"animacao": "/tmp/q.glb"}},
        "material": {"cor": "c.png", "mascara_regioes": "r.png", "mascara_pinturas": "p.png"}})");
    // The whole vector is compared, so the order of the messages is part of the contract: required
    // animations first, then faulty entries in manifest order, refused model files, and textures
    // missing beside the masks. The mask messages appear because both masks are given with just
    // the "cor" texture.
    EXPECT_EQ(ManifestoRaca::problemas(falho), (std::vector<std::string>{
                                                   "falta a animação \"parado\"",
                                                   "falta a animação \"correr\"",
                                                   "animação \"andar\" sem clipe nem arquivo",
                                                   "animação \"pulo\" não é um objeto",
                                                   "animação \"queda\": caminho recusado \"/tmp/q.glb\"",
                                                   "arquivo do sexo \"masculino\" recusado \"../m.glb\"",
                                                   "máscaras sem a textura \"normal\"",
                                                   "máscaras sem a textura \"metal_rugosidade\"",
                                               }));
}

}  // namespace
}  // namespace ididu
