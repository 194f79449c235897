// Quebra de linhas: nos espaços, guloso (cada linha leva o máximo de palavras que cabe), palavra
// longa cortada onde precisa, '\n' sempre quebra.
#include "motor/texto/fonte.hpp"

#include "fontes_teste.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

using teste::caminho_fonte;

class Quebra : public ::testing::Test {
  protected:
    void SetUp() override {
        auto face = Face::carregar(caminho_fonte("Gelasio.ttf"));
        ASSERT_TRUE(face) << "fontes ausentes: rode ferramentas/instalar";
        fonte = Fonte(face, 400);
    }
    Fonte fonte;
};

std::string juntar(const std::vector<LinhaTexto>& linhas, const char* sep) {
    std::string s;
    for (size_t i = 0; i < linhas.size(); ++i) s += (i ? sep : "") + linhas[i].texto;
    return s;
}

TEST_F(Quebra, QuebraNosEspacosComLinhasCheias) {
    const std::string t =
        "Você chegou: Radazuzor. Ação, coração, pântano e as velhas torres do reino guardam segredos "
        "que nenhum viajante apressado chega a ouvir.";
    for (float largura : {300.0f, 180.0f, 90.0f}) {
        const auto linhas = fonte.quebrar_linhas(t, 17, largura);
        ASSERT_GT(linhas.size(), 1u) << largura;
        EXPECT_EQ(juntar(linhas, " "), t) << largura;
        for (size_t i = 0; i < linhas.size(); ++i) {
            const LinhaTexto& l = linhas[i];
            EXPECT_LE(l.largura, largura + 1e-3) << l.texto;
            EXPECT_EQ(l.texto, t.substr(l.inicio, l.fim - l.inicio));
            EXPECT_NEAR(l.largura, fonte.largura_texto(l.texto, 17), 0.5) << l.texto;
            // Corta só em espaço (o byte seguinte à linha é espaço ou o fim do texto).
            ASSERT_TRUE(l.fim == t.size() || t[l.fim] == ' ') << l.texto;
            EXPECT_NE(l.texto.front(), ' ');
            EXPECT_NE(l.texto.back(), ' ');
            // Guloso: a primeira palavra da linha seguinte não cabia nesta.
            if (i + 1 < linhas.size()) {
                const std::string proxima = linhas[i + 1].texto.substr(0, linhas[i + 1].texto.find(' '));
                EXPECT_GT(fonte.largura_texto(l.texto + " " + proxima, 17), largura)
                    << l.texto << " | " << proxima;
            }
        }
    }
}

TEST_F(Quebra, PalavraMaiorQueALinhaQuebraOndePrecisa) {
    const std::string palavra = "Anticonstitucionalissimamente";
    ASSERT_GT(fonte.largura_texto(palavra, 17), 60);
    const std::string t = "um " + palavra + " fim";
    const auto linhas = fonte.quebrar_linhas(t, 17, 60);
    ASSERT_GE(linhas.size(), 5u);
    EXPECT_EQ(linhas.front().texto, "um");
    EXPECT_EQ(linhas.back().texto.substr(linhas.back().texto.size() - 3), "fim");
    std::string remontada;
    for (const auto& l : linhas) {
        EXPECT_LE(l.largura, 60 + 1e-3) << l.texto;
        EXPECT_FALSE(l.texto.empty());
    }
    // As partes da palavra, juntas sem separador, refazem a palavra.
    for (size_t i = 1; i + 1 < linhas.size(); ++i) remontada += linhas[i].texto;
    const std::string ultima = linhas.back().texto;
    remontada += ultima.substr(0, ultima.find(' '));
    EXPECT_EQ(remontada, palavra);

    // Mesmo numa largura menor que uma letra, cada linha leva pelo menos uma, e nenhuma se perde.
    const auto estreitas = fonte.quebrar_linhas("Ação", 17, 1);
    ASSERT_EQ(estreitas.size(), 4u);
    EXPECT_EQ(juntar(estreitas, ""), "Ação");
}

TEST_F(Quebra, NovaLinhaSempreQuebraESemLarguraNaoQuebra) {
    auto linhas = fonte.quebrar_linhas("primeira\n\nterceira linha\r\nquarta", 17, 0);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].texto, "primeira");
    EXPECT_EQ(linhas[1].texto, "");
    EXPECT_EQ(linhas[1].largura, 0);
    EXPECT_EQ(linhas[2].texto, "terceira linha");
    EXPECT_EQ(linhas[3].texto, "quarta");
    EXPECT_EQ(linhas[3].inicio, 26u);

    const std::string longa = "uma linha bem comprida que não quebra sem largura máxima";
    EXPECT_EQ(fonte.quebrar_linhas(longa, 17, 0).size(), 1u);
    EXPECT_EQ(fonte.quebrar_linhas(longa, 17, 1e6f).size(), 1u);

    ASSERT_EQ(fonte.quebrar_linhas("", 17, 300).size(), 1u);
    EXPECT_EQ(fonte.quebrar_linhas("", 17, 300)[0].texto, "");
}

TEST_F(Quebra, EspacosNasPontas) {
    // Recuo do parágrafo fica; espaços repetidos na quebra somem; os do fim não contam.
    const auto linhas = fonte.quebrar_linhas("  recuo   e   fim   ", 17, 1e6f);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].texto, "  recuo   e   fim");
    const auto quebradas = fonte.quebrar_linhas("aaaa     aaaa", 17, fonte.largura_texto("aaaa", 17) + 2);
    ASSERT_EQ(quebradas.size(), 2u);
    EXPECT_EQ(quebradas[0].texto, "aaaa");
    EXPECT_EQ(quebradas[1].texto, "aaaa");
    EXPECT_EQ(quebradas[1].inicio, 9u);
    EXPECT_EQ(fonte.quebrar_linhas("   ", 17, 100).size(), 1u);
}

}  // namespace
}  // namespace motor
