// Ilustrações: chaves de retrato e de lugar e o cache que guarda também a ausência do arquivo.
#include "src/logica/ilustracoes.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace ididu {
namespace {

// A known name wins over race: Selene with race Troll still gives selene, and the key need not
// resemble the name (zoroz). Other names, the empty one included, get a generic key by race, and
// an unlisted race such as Orc counts as human. In this table sex changes the generic key for
// trolls and humans, not for elves or dwarves.
TEST(Ilustracoes, ChavesDeRetrato) {
    struct Caso {
        const char* nome;
        const char* raca;
        const char* sexo;
        const char* chave;
    };
    const Caso casos[] = {
        {"Vovó Grushka", "", "masculino", "grushka"},
        {"Varod Ariri-zi-Redaz", "Dwarf", "masculino", "zoroz"},
        {"Selene", "Troll", "masculino", "selene"},
        {"", "Troll", "masculino", "generico-troll"},
        {"Fulano", "Troll", "feminino", "generico-troll-f"},
        {"", "Elf", "feminino", "generico-elfo"},
        {"", "Dwarf", "feminino", "generico-anao"},
        {"", "Human", "masculino", "generico-humano"},
        {"", "Human", "feminino", "generico-humana"},
        {"", "", "feminino", "generico-humana"},
        {"", "Orc", "masculino", "generico-humano"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Ilustracoes::chave_retrato(c.nome, c.raca, c.sexo), c.chave) << c.nome << "/" << c.raca;
    }
    EXPECT_EQ(Ilustracoes::chave_retrato("Ninguém"), "generico-humano");
}

// The type decides first, though caca also looks at the city: gallery in vovededuv, pit in zuver.
// Types such as cerveja and marco fall back to the city key, which for zuver is city-glukmoore.
TEST(Ilustracoes, ChavesDeLugar) {
    struct Caso {
        const char* tipo;
        const char* cidade;
        const char* chave;
    };
    const Caso casos[] = {
        {"portal", "radazuzor", "fosso-de-caca"},
        {"caca", "vovededuv", "galeria-de-caca"},
        {"caca", "zuver", "fosso-de-caca"},
        {"banco", "zuver", "bank"},
        {"estalagem", "radazuzor", "beer-square"},
        {"quadro", "vovededuv", "city-board"},
        {"cerveja", "vovededuv", "city-vovededuv"},
        {"marco", "radazuzor", "city-radazuzor"},
        {"", "zuver", "city-glukmoore"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Ilustracoes::chave_lugar(c.tipo, c.cidade), c.chave) << c.tipo << "/" << c.cidade;
    }
}

// Carregador falso: conta as procuras por caminho e só "tem" os arquivos listados.
class IlustracoesCarregadas : public ::testing::Test {
  protected:
    void SetUp() override {
        Ilustracoes::definir_carregador(
            [this](const std::string& caminho) -> std::shared_ptr<motor::Textura> {
                // Counted before the existence test, so requests for absent files show up in
                // procuras too.
                ++procuras[caminho];
                if (caminho != "assets/ilustracoes/retratos/grushka.png" &&
                    caminho != "assets/ilustracoes/lugares/bank.png") {
                    return nullptr;
                }
                // A lógica nunca olha dentro da figura: basta um ponteiro único por arquivo.
                auto dono = std::make_shared<int>(0);
                // Aliasing constructor: the pointer shares ownership with the int but exposes its
                // address as a Textura. Releasing it deletes the int and runs no Textura
                // destructor; it must not be dereferenced.
                return std::shared_ptr<motor::Textura>(dono, reinterpret_cast<motor::Textura*>(dono.get()));
            });
    }
    // The loader is static state that outlives a test and its lambda captures this, so it has to
    // be removed before the fixture is destroyed.
    void TearDown() override { Ilustracoes::definir_carregador({}); }

    std::map<std::string, int> procuras;
};

TEST_F(IlustracoesCarregadas, CadaCaminhoEProcuradoUmaVez) {
    auto grushka = Ilustracoes::retrato("Vovó Grushka");
    ASSERT_NE(grushka, nullptr);
    // A second loader call would create another int while grushka still holds the first, so equal
    // pointers show that the cached object came back.
    EXPECT_EQ(Ilustracoes::retrato("Vovó Grushka", "Troll", "feminino"), grushka);
    EXPECT_EQ(Ilustracoes::carregar(Ilustracoes::RETRATOS, "grushka"), grushka);
    EXPECT_EQ(procuras["assets/ilustracoes/retratos/grushka.png"], 1);

    // A ausência também fica no cache.
    EXPECT_EQ(Ilustracoes::retrato("", "Troll"), nullptr);
    EXPECT_EQ(Ilustracoes::retrato("", "Troll"), nullptr);
    // Two lookups, one search: a cache that stored just the successes would give 2 here.
    EXPECT_EQ(procuras["assets/ilustracoes/retratos/generico-troll.png"], 1);

    EXPECT_NE(Ilustracoes::lugar("banco", "radazuzor"), nullptr);
    EXPECT_EQ(Ilustracoes::lugar("portal", "radazuzor"), nullptr);
    EXPECT_EQ(procuras["assets/ilustracoes/lugares/fosso-de-caca.png"], 1);

    // Chave vazia não procura nada.
    EXPECT_EQ(Ilustracoes::carregar(Ilustracoes::LUGARES, ""), nullptr);
    // count is used because operator[] would insert the very path it asks about.
    EXPECT_EQ(procuras.count("assets/ilustracoes/lugares/.png"), 0u);
}

TEST_F(IlustracoesCarregadas, TrocarOCarregadorEsvaziaOCache) {
    EXPECT_NE(Ilustracoes::retrato("Vovó Grushka"), nullptr);
    Ilustracoes::definir_carregador({});
    // Sem carregador: nada e nada guardado.
    EXPECT_EQ(Ilustracoes::retrato("Vovó Grushka"), nullptr);
    SetUp();
    EXPECT_NE(Ilustracoes::retrato("Vovó Grushka"), nullptr);
    // procuras is not cleared by the second SetUp, so 2 means one search before the swap and one
    // after it.
    EXPECT_EQ(procuras["assets/ilustracoes/retratos/grushka.png"], 2);
}

}  // namespace
}  // namespace ididu
