// Faces e fontes: carga compartilhada, eixo de peso, reserva por ponto de código, moldagem do
// português sem .notdef, clusters em bytes, medidas em escala.
#include "motor/texto/fonte.hpp"

#include "fontes_teste.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace motor {
namespace {

using teste::caminho_fonte;

class Fontes : public ::testing::Test {
  protected:
    void SetUp() override {
        gelasio = Face::carregar(caminho_fonte("Gelasio.ttf"));
        cinzel = Face::carregar(caminho_fonte("Cinzel.ttf"));
        dejavu = Face::carregar(caminho_fonte("DejaVuSans.ttf"));
        ASSERT_TRUE(gelasio && cinzel && dejavu) << "fontes ausentes: rode ferramentas/instalar";
    }
    void TearDown() override {
        // As faces são compartilhadas por caminho: não deixar reservas de um teste para o outro.
        for (auto* f : {&gelasio, &cinzel, &dejavu})
            if (*f) (*f)->definir_reservas({});
    }

    std::shared_ptr<Face> gelasio, cinzel, dejavu;
};

TEST_F(Fontes, CargaCompartilhadaPorCaminhoEFalhas) {
    EXPECT_EQ(Face::carregar(caminho_fonte("Gelasio.ttf")), gelasio);
    EXPECT_EQ(Face::carregar(caminho_fonte("./Gelasio.ttf")), gelasio);
    EXPECT_EQ(gelasio->familia(), "Gelasio");

    std::string erro;
    EXPECT_FALSE(Face::carregar(caminho_fonte("NaoExiste.ttf"), &erro));
    EXPECT_FALSE(erro.empty());
    const auto lixo = std::filesystem::temp_directory_path() / "ididu_nao_fonte.ttf";
    std::ofstream(lixo) << "isto não é uma fonte";
    erro.clear();
    EXPECT_FALSE(Face::carregar(lixo.string(), &erro));
    EXPECT_FALSE(erro.empty());
    std::filesystem::remove(lixo);

    // Fonte sem face: mede zero, não molda.
    const Fonte vazia;
    EXPECT_FALSE(vazia.valida());
    EXPECT_EQ(vazia.largura_texto("abc", 17), 0);
    EXPECT_TRUE(vazia.moldar("abc", 17).empty());
    EXPECT_EQ(vazia.altura_linha(17), 0);
}

TEST_F(Fontes, EixoDePesoDasFacesVariaveis) {
    ASSERT_TRUE(gelasio->eixo_peso());
    EXPECT_EQ(gelasio->eixo_peso()->minimo, 400);
    EXPECT_EQ(gelasio->eixo_peso()->maximo, 700);
    ASSERT_TRUE(cinzel->eixo_peso());
    EXPECT_EQ(cinzel->eixo_peso()->maximo, 900);
    EXPECT_FALSE(dejavu->variavel());
    EXPECT_EQ(gelasio->peso_efetivo(900), 700);
    EXPECT_EQ(gelasio->peso_efetivo(100), 400);
    EXPECT_EQ(dejavu->peso_efetivo(700), 0);
}

TEST_F(Fontes, PesoMaiorAlargaOTexto) {
    const std::string t = "Você chegou: Radazuzor.";
    for (const auto& face : {gelasio, cinzel}) {
        const float normal = Fonte(face, 400).largura_texto(t, 17);
        const float medio = Fonte(face, 500).largura_texto(t, 17);
        const float negrito = Fonte(face, 700).largura_texto(t, 17);
        EXPECT_GT(normal, 50) << face->familia();
        EXPECT_GT(medio, normal) << face->familia();
        EXPECT_GT(negrito, medio) << face->familia();
    }
    // Numa face sem o eixo, o peso não muda nada.
    EXPECT_EQ(Fonte(dejavu, 400).largura_texto(t, 17), Fonte(dejavu, 700).largura_texto(t, 17));
}

TEST_F(Fontes, ReservaDaOGlifoQueAFaceNaoTem) {
    ASSERT_FALSE(cinzel->tem_glifo(U'→'));
    ASSERT_TRUE(dejavu->tem_glifo(U'→'));
    const std::string t = "A → B";

    const auto sem_reserva = Fonte(cinzel, 600).moldar(t, 20);
    ASSERT_EQ(sem_reserva.size(), 5u);
    EXPECT_EQ(sem_reserva[2].glifo, 0u);

    cinzel->definir_reservas({dejavu});
    const Fonte fonte(cinzel, 600);
    ASSERT_EQ(fonte.cadeia().size(), 2u);
    const auto g = fonte.moldar(t, 20);
    ASSERT_EQ(g.size(), 5u);
    for (size_t i : {0u, 1u, 3u, 4u}) EXPECT_EQ(g[i].face, 0) << i;
    EXPECT_EQ(g[2].face, 1);
    EXPECT_EQ(g[2].glifo, dejavu->glifo_de(U'→'));
    EXPECT_EQ(g[2].cluster, 2u);
    EXPECT_EQ(g[3].cluster, 5u);  // "→" ocupa 3 bytes
    // O avanço da seta vem na escala da face de reserva (2048 unidades por em contra 1000).
    EXPECT_NEAR(g[2].avanco_x, Fonte(dejavu).largura_texto("→", 20), 1e-3);
}

TEST_F(Fontes, CadeiaSemRepeticaoNemLaco) {
    gelasio->definir_reservas({dejavu, gelasio, nullptr});
    EXPECT_EQ(gelasio->reservas().size(), 1u);
    dejavu->definir_reservas({cinzel, gelasio});
    const auto cadeia = Fonte(gelasio).cadeia();
    ASSERT_EQ(cadeia.size(), 3u);
    EXPECT_EQ(cadeia[0], gelasio);
    EXPECT_EQ(cadeia[1], dejavu);
    EXPECT_EQ(cadeia[2], cinzel);
}

TEST_F(Fontes, PortuguesAcentuadoSemNotdef) {
    const std::vector<std::string> textos = {
        "Você chegou: Radazuzor. Ação, coração, pântano",
        "Órgãos, maçã, São João, pé, avô, à, ü, Ç, Ã, Õ, ÊÉÍÓÚÀÂ",
        // Acento combinante solto: a face compõe ou posiciona a marca.
        "pa\xCC\x83o",  // "pa" + U+0303 + "o"
    };
    cinzel->definir_reservas({dejavu});
    for (const auto& face : {gelasio, cinzel})
        for (int peso : {400, 700})
            for (const auto& t : textos) {
                const auto g = Fonte(face, peso).moldar(t, 17);
                ASSERT_FALSE(g.empty());
                for (const auto& x : g) EXPECT_NE(x.glifo, 0u) << face->familia() << " " << peso << ": " << t;
            }
}

TEST_F(Fontes, ClustersSaoBytesDoTexto) {
    // "Ação": A(0) ç(1, 2 bytes) ã(3, 2 bytes) o(5).
    const auto g = Fonte(gelasio).moldar("Ação", 17);
    std::set<uint32_t> clusters;
    for (const auto& x : g) clusters.insert(x.cluster);
    EXPECT_EQ(clusters, (std::set<uint32_t>{0, 1, 3, 5}));
    // Controles contam como espaço (não viram .notdef).
    for (const auto& x : Fonte(gelasio).moldar("a\tb\nc", 17)) EXPECT_NE(x.glifo, 0u);
    // UTF-8 inválido não derruba e mantém os bytes em ordem.
    const auto ruim = Fonte(gelasio).moldar("a\xFF\xC3z", 17);
    ASSERT_EQ(ruim.size(), 4u);
    EXPECT_EQ(ruim.back().cluster, 3u);
}

TEST_F(Fontes, MedidasEmEscalaComOTamanho) {
    const Fonte f(gelasio);
    const std::string t = "Radazuzor, pântano";
    EXPECT_NEAR(f.largura_texto(t, 34), 2 * f.largura_texto(t, 17), 1e-3);
    EXPECT_EQ(f.largura_texto("", 17), 0);
    EXPECT_EQ(f.largura_texto(t, 0), 0);
    EXPECT_GT(f.ascendente(17), 10);
    EXPECT_GT(f.descendente(17), 2);
    EXPECT_GE(f.altura_linha(17), f.ascendente(17) + f.descendente(17));
    EXPECT_NEAR(f.altura_linha(34), 2 * f.altura_linha(17), 1e-3);
    // A largura medida é a soma dos avanços moldados (o cache não a muda).
    float soma = 0;
    for (const auto& g : f.moldar(t, 17)) soma += g.avanco_x;
    EXPECT_FLOAT_EQ(f.largura_texto(t, 17), soma);
    EXPECT_FLOAT_EQ(f.largura_texto(t, 17), soma);
}

TEST_F(Fontes, TrocarAReservaDescartaLargurasGuardadas) {
    const Fonte f(cinzel, 400);
    const float sem = f.largura_texto("→", 20);
    cinzel->definir_reservas({dejavu});
    const float com = f.largura_texto("→", 20);
    EXPECT_NE(sem, com);
    EXPECT_NEAR(com, Fonte(dejavu).largura_texto("→", 20), 1e-3);
}

TEST_F(Fontes, ReservaDaReservaTambemDescartaLarguras) {
    // A reserva de uma reserva muda: a face principal não foi tocada, mas a cadeia sim.
    ASSERT_FALSE(gelasio->tem_glifo(U'→'));
    cinzel->definir_reservas({gelasio});
    const Fonte f(cinzel, 400);
    const float sem = f.largura_texto("→", 20);
    gelasio->definir_reservas({dejavu});
    ASSERT_EQ(f.cadeia().size(), 3u);
    float moldada = 0;
    for (const auto& g : f.moldar("→", 20)) moldada += g.avanco_x;
    EXPECT_NE(sem, moldada);
    EXPECT_FLOAT_EQ(f.largura_texto("→", 20), moldada);
}

}  // namespace
}  // namespace motor
