// Atlas dos ícones do HUD: leiaute das células, chaves → regiões, cada ícone do repositório presente e
// não vazio, a regra do ícone que falta, a reamostragem, os pixels das molduras e dos marcadores, as
// cores vindas do tema e o cache das caixas de nove fatias.
#include "src/ui/interface/atlas_icones.hpp"

#include "motor/render/textura.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace ididu {
namespace {

using motor::Cor;
using motor::Imagem;
using motor::Pixel;
using motor::Retangulo;

// Counts pixels with alpha above zero in r, however faint. Edges are cut to int and the right and
// bottom ones are excluded, so Retangulo(0, 0, 64, 64) visits 0 to 63 on both axes and a fully
// covered cell gives 4096. An empty rectangle gives 0.
int opacos(const Imagem& img, const Retangulo& r) {
    int n = 0;
    for (int y = int(r.posicao.y); y < int(r.fim().y); ++y)
        for (int x = int(r.posicao.x); x < int(r.fim().x); ++x) n += img.pixel(x, y).a > 0;
    return n;
}

// Compares channel by channel, alpha included. The channels are promoted to int before the
// subtraction, so a difference of -1 does not wrap. The default tolerance of 1 absorbs rounding
// from filters and colour conversion.
bool perto(Pixel a, Pixel b, int tol = 1) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
           std::abs(a.a - b.a) <= tol;
}

// Region keys of frames carry a prefix: "fundo" becomes "moldura:fundo". The string_view is turned
// into a std::string first, because a plain + between the two types is not available in older C++
// standards.
std::string chave_moldura(std::string_view nome) {
    return std::string(Atlas::PREFIXO_MOLDURA) + std::string(nome);
}
std::string chave_marcador(std::string_view nome) {
    return std::string(Atlas::PREFIXO_MARCADOR) + std::string(nome);
}

TEST(AtlasIcones, LeiauteDeTrintaEUmaCelulasEmQuatroLinhas) {
    // 22 icons, 4 frames and 5 markers make 31 cells. A 512-wide atlas holds 8 cells of 64 per
    // row, so 4 rows are needed and one cell stays spare.
    EXPECT_EQ(Atlas::CELULAS, 31);
    EXPECT_EQ(Atlas::LINHAS, 4);
    EXPECT_EQ(Atlas::LARGURA, 512);
    EXPECT_EQ(Atlas::ALTURA, 256);
    // The corner is (index % 8 × 64, index / 8 × 64). Cell 21 is column 5 of row 2, hence (320,
    // 128); cell 26 is column 2 of row 3, hence (128, 192). Cells 21 and 22 are the border between
    // icons and frames, 26 is the first marker and 30 the last.
    const struct {
        int celula;
        float x, y;
    } casos[] = {{0, 0, 0},      {7, 448, 0},    {8, 0, 64},    {21, 320, 128},
                 {22, 384, 128}, {26, 128, 192}, {30, 384, 192}};
    for (const auto& c : casos) {
        EXPECT_EQ(Atlas::canto_celula(c.celula), motor::Vetor2(c.x, c.y)) << c.celula;
    }
    // As chaves são únicas entre as três tabelas.
    std::set<std::string> chaves;
    // The set drops repeated keys, so a final size of 31 proves both that no key clashes and that
    // the three tables fill the expected number of cells.
    for (auto c : Atlas::ICONES) chaves.insert(std::string(c));
    for (const auto& m : Atlas::MOLDURAS) chaves.insert(chave_moldura(m.nome));
    for (const auto& m : Atlas::MARCADORES) chaves.insert(chave_marcador(m.nome));
    EXPECT_EQ(chaves.size(), size_t(Atlas::CELULAS));
}

TEST(AtlasIcones, RegioesDoAtlasDoProcesso) {
    // Icons own their full 64 × 64 cell, while frames and markers have a region of 32 × 32 at the
    // cell's corner. The last four cases must give an empty rectangle: an unknown path, a frame
    // name without its prefix, a prefix without a name, and an empty key.
    const struct {
        std::string chave;
        Retangulo esperado;
    } casos[] = {
        {"assets/ui/interface/atacar.svg", Retangulo(0, 0, 64, 64)},
        {"assets/ui/interface/sair.svg", Retangulo(448, 64, 64, 64)},
        {"assets/ui/energia.svg", Retangulo(320, 128, 64, 64)},
        {"moldura:fundo", Retangulo(384, 128, 32, 32)},
        {"moldura:sobre", Retangulo(64, 192, 32, 32)},
        {"marcador:servico", Retangulo(128, 192, 32, 32)},
        {"marcador:em_breve", Retangulo(384, 192, 32, 32)},
        {"nao/existe.svg", Retangulo()},
        {"fundo", Retangulo()},
        {"moldura:", Retangulo()},
        {"", Retangulo()},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Atlas::regiao(c.chave), c.esperado) << c.chave;
        // tem() and regiao() must agree: a key exists exactly when its region is not empty.
        EXPECT_EQ(Atlas::tem(c.chave), !c.esperado.vazio()) << c.chave;
    }
    auto t = Atlas::textura();
    ASSERT_NE(t, nullptr);
    // Compares pointers, not contents: repeated calls share one texture instead of building the
    // atlas again.
    EXPECT_EQ(t, Atlas::textura());
    EXPECT_EQ(t->largura(), 512);
    EXPECT_EQ(t->altura(), 256);
    // With repetition off, sampling past one edge does not bring in pixels from the opposite side
    // of the atlas.
    EXPECT_FALSE(t->repetir);
}

// Os 22 arquivos do repositório: todos carregam, cada célula tem desenho e não transborda nada para
// fora dela; ícones diferentes dão células diferentes.
TEST(AtlasIcones, TodosOsIconesDoRepositorioPresentesENaoVazios) {
    // Builds the atlas apart from the shared texture, because the Montagem also exposes the region
    // map that the checks below need.
    const Atlas::Montagem m = Atlas::montar(&Atlas::carregar_icone);
    // An icon that fails to load gets no region, so this count alone reveals a missing file.
    ASSERT_EQ(m.regioes.size(), size_t(Atlas::CELULAS));
    std::set<std::vector<uint8_t>> celulas;
    for (size_t i = 0; i < Atlas::ICONES.size(); ++i) {
        const std::string chave(Atlas::ICONES[i]);
        const auto it = m.regioes.find(chave);
        ASSERT_NE(it, m.regioes.end()) << chave;
        // The position in ICONES is the cell number. Reordering that list moves the drawings in
        // the atlas.
        EXPECT_EQ(it->second, Retangulo(Atlas::canto_celula(int(i)), motor::Vetor2(64, 64))) << chave;
        const int n = opacos(m.imagem, it->second);
        // 4096 / 6 is 682 in integer division, so at least 683 pixels must have some alpha.
        EXPECT_GT(n, 64 * 64 / 6) << chave;  // desenho de verdade, não um risco
        EXPECT_LT(n, 64 * 64) << chave;      // com fundo transparente em volta
        // Stores the raw bytes of the cell, so two identical drawings collapse into one entry and
        // the size check after the loop fails.
        celulas.insert(
            m.imagem.recorte(int(it->second.posicao.x), int(it->second.posicao.y), 64, 64).bytes());
    }
    EXPECT_EQ(celulas.size(), Atlas::ICONES.size());
    // A textura do processo é esta mesma montagem.
    EXPECT_EQ(Atlas::textura()->imagem(), m.imagem);
}

TEST(AtlasIcones, IconeQueFaltaDeixaACelulaVaziaESemRegiao) {
    const Pixel verde{0, 200, 0, 255};
    // The return type is written out because the branches return nullopt and Imagem, from which
    // the compiler could not deduce a single type.
    auto carregar = [&](const std::string& caminho) -> std::optional<Imagem> {
        if (caminho == "assets/ui/interface/habilidade.svg") return std::nullopt;
        // The second way to fail: the loader does return an image, but one without pixels. It must
        // be treated just like nullopt.
        if (caminho == "assets/ui/ouro.svg") return Imagem();  // sem pixels
        return Imagem(64, 64, verde);
    };
    const Atlas::Montagem m = Atlas::montar(carregar);
    EXPECT_EQ(m.regioes.count("assets/ui/interface/habilidade.svg"), 0u);
    EXPECT_EQ(m.regioes.count("assets/ui/ouro.svg"), 0u);
    // The two empty cells are 1 and 17: column 1 of row 0, and column 1 of row 2, hence (64, 0)
    // and (64, 128).
    EXPECT_EQ(opacos(m.imagem, Retangulo(64, 0, 64, 64)), 0);
    EXPECT_EQ(opacos(m.imagem, Retangulo(64, 128, 64, 64)), 0);
    // Nada se desloca: o ícone seguinte continua na própria célula, molduras e marcadores também.
    EXPECT_EQ(m.regioes.at("assets/ui/interface/pocao_vida.svg"), Retangulo(128, 0, 64, 64));
    // Exact equality holds even at the cell's first pixel, since a 64 × 64 source is not resampled
    // and gets no margin.
    EXPECT_EQ(m.imagem.pixel(128, 0), verde);
    EXPECT_EQ(m.regioes.at("assets/ui/gema.svg"), Retangulo(128, 128, 64, 64));
    EXPECT_EQ(m.regioes.at("moldura:fundo"), Retangulo(384, 128, 32, 32));
    EXPECT_EQ(m.regioes.size(), size_t(Atlas::CELULAS - 2));

    // Sem carregador nenhum: só molduras e marcadores.
    const Atlas::Montagem vazio = Atlas::montar(nullptr);
    // 4 frames and 5 markers leave 9 regions.
    EXPECT_EQ(vazio.regioes.size(), Atlas::MOLDURAS.size() + Atlas::MARCADORES.size());
    // Only rows 0 and 1 (y from 0 to 127) can be checked in one rectangle: row 2 still has icon
    // cells, but its last two already belong to frames.
    EXPECT_EQ(opacos(vazio.imagem, Retangulo(0, 0, 512, 128)), 0);
}

TEST(AtlasIcones, ReamostraOQueNaoTem64EMantem64Intacto) {
    // 128 × 128: metade esquerda vermelha, direita azul; 64 × 64: um padrão que qualquer filtro mudaria.
    Imagem grande(128, 128, Pixel{220, 0, 0, 255});
    grande.preencher_retangulo(64, 0, 64, 128, Pixel{0, 0, 220, 255});
    Imagem exata(64, 64);
    // Red and green rise by 4 per pixel, up to 252, and blue alternates between 0 and 255 like a
    // chessboard. Blending neighbours would pull blue towards the middle and break the exact
    // comparison below.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            exata.definir_pixel(x, y,
                                Pixel{uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) & 1 ? 255 : 0), 255});
    Imagem pequena(24, 24, Pixel{10, 20, 30, 255});
    // Only the first three icons are supplied, one for each case: reduce, copy, enlarge. The rest
    // are reported as missing.
    auto carregar = [&](const std::string& caminho) -> std::optional<Imagem> {
        if (caminho == Atlas::ICONES[0]) return grande;
        if (caminho == Atlas::ICONES[1]) return exata;
        if (caminho == Atlas::ICONES[2]) return pequena;
        return std::nullopt;
    };
    const Atlas::Montagem m = Atlas::montar(carregar);
    EXPECT_EQ(m.regioes.at(std::string(Atlas::ICONES[0])), Retangulo(0, 0, 64, 64));
    // Reducing must still cover the whole cell, without leaving transparent pixels at the edges.
    EXPECT_EQ(opacos(m.imagem, Retangulo(0, 0, 64, 64)), 64 * 64);
    // After halving, the red and blue halves meet at x = 32. The samples at 10 and 53 sit at
    // mirrored places far from that seam, where the filter sees a single colour.
    EXPECT_TRUE(perto(m.imagem.pixel(10, 30), Pixel{220, 0, 0, 255}));
    EXPECT_TRUE(perto(m.imagem.pixel(53, 30), Pixel{0, 0, 220, 255}));
    EXPECT_EQ(m.imagem.recorte(64, 0, 64, 64), exata);
    // Ampliada de 24: a célula inteira, com a cor lisa.
    EXPECT_EQ(opacos(m.imagem, Retangulo(128, 0, 64, 64)), 64 * 64);
    // The third cell starts at x = 128, so (160, 32) is its local point (32, 32), the middle.
    EXPECT_TRUE(perto(m.imagem.pixel(160, 32), Pixel{10, 20, 30, 255}));
}

TEST(AtlasIcones, PixelsDasMolduras) {
    for (const Atlas::Moldura& mol : Atlas::MOLDURAS) {
        SCOPED_TRACE(std::string(mol.nome));
        const Imagem img = Atlas::imagem_moldura(mol);
        ASSERT_EQ(img.largura(), 32);
        ASSERT_EQ(img.altura(), 32);
        const Pixel borda = Pixel::de_cor(mol.borda), fundo = Pixel::de_cor(mol.preenchimento);
        EXPECT_EQ(img.pixel(0, 0).a, 0);
        EXPECT_EQ(img.pixel(31, 31).a, 0);
        // Row 16 and column 16 cross the straight part of the sides: the largest corner radius in
        // the table is 10, so the rounding does not reach them.
        EXPECT_TRUE(perto(img.pixel(16, 0), borda));
        EXPECT_TRUE(perto(img.pixel(0, 16), borda));
        EXPECT_TRUE(perto(img.pixel(31, 16), borda));
        EXPECT_TRUE(perto(img.pixel(16, 16), fundo));
        // One pixel inwards separates the two border widths. "sobre" has a width of 2 and still
        // shows the border here; the others have 1 and already show the fill. Two pixels inwards
        // is fill for the whole table.
        EXPECT_TRUE(perto(img.pixel(16, 1), mol.largura_borda >= 2 ? borda : fundo));
        EXPECT_TRUE(perto(img.pixel(16, 2), fundo));
        // O canto é arredondado (o pixel (1, 1) de um quadrado estaria coberto) e a borda de fora é
        // suavizada: há pixels com cobertura parcial no canto.
        EXPECT_EQ(img.pixel(1, 1).a, 0);
        int parciais = 0;
        // A partial pixel has some alpha but is more than 8 levels below the border's. For
        // "fundo", whose border alpha is about 89, that means 1 to 80. No frame has a fill less
        // opaque than its border, so inner pixels are not counted by mistake.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) parciais += img.pixel(x, y).a > 0 && img.pixel(x, y).a + 8 < borda.a;
        EXPECT_GT(parciais, 2);
    }
    // E no atlas montado, no canto da célula de cada moldura.
    const Atlas::Montagem m = Atlas::montar(nullptr);
    for (const Atlas::Moldura& mol : Atlas::MOLDURAS) {
        const Retangulo r = m.regioes.at(chave_moldura(mol.nome));
        // Exact equality shows that the frame is copied into the atlas without being blended or
        // resampled.
        EXPECT_EQ(m.imagem.recorte(int(r.posicao.x), int(r.posicao.y), 32, 32), Atlas::imagem_moldura(mol));
        // O resto da célula de 64 fica transparente.
        EXPECT_EQ(opacos(m.imagem, Retangulo(r.posicao.x + 32, r.posicao.y, 32, 64)), 0);
        // Together with the strip to the right, this covers the L-shaped remainder of the cell: 32
        // × 64 plus 32 × 32, or 3072 of its 4096 pixels.
        EXPECT_EQ(opacos(m.imagem, Retangulo(r.posicao.x, r.posicao.y + 32, 32, 32)), 0);
    }
}

TEST(AtlasIcones, PixelsDosMarcadores) {
    for (const Atlas::Marcador& mar : Atlas::MARCADORES) {
        SCOPED_TRACE(std::string(mar.nome));
        const Imagem img = Atlas::imagem_marcador(mar);
        ASSERT_EQ(img.largura(), 32);
        EXPECT_EQ(img.pixel(0, 0).a, 0);
        EXPECT_EQ(img.pixel(16, 31).a, 0);  // fora do raio 15
        if (mar.vazado) {
            // The empty centre is what tells a hollow marker from a filled one.
            EXPECT_EQ(img.pixel(16, 16).a, 0);
            // O anel: mais forte 3 px para dentro da borda (pixel 3 da coluna do meio, d ≈ −2,5).
            EXPECT_GT(img.pixel(16, 3).a, 150);
            // The strength falls on both sides of the peak: weaker nearer the edge, weaker further
            // in, and gone by pixel 9, where d ≈ −8.5.
            EXPECT_GT(img.pixel(16, 3).a, img.pixel(16, 1).a);
            EXPECT_GT(img.pixel(16, 3).a, img.pixel(16, 6).a);
            EXPECT_EQ(img.pixel(16, 9).a, 0);
        } else {
            EXPECT_EQ(img.pixel(16, 16), Pixel::de_cor(mar.cor));
            // O aro escuro: preto a 0,75 vezes a cobertura do pixel (0,9914).
            const Pixel aro = img.pixel(16, 1);
            EXPECT_EQ(aro.r, 0);
            EXPECT_EQ(aro.g, 0);
            EXPECT_EQ(aro.b, 0);
            EXPECT_NEAR(aro.a, 0.75 * 0.9914 * 255, 1);
            EXPECT_EQ(img.pixel(16, 4), Pixel::de_cor(mar.cor));  // d = −3,5: já é a cor
        }
    }
}

// As tabelas usam a paleta do tema onde as cores coincidem, e todas batem com os valores escritos.
TEST(AtlasIcones, CoresDasTabelasVemDoTema) {
    // The tolerance is below one 8-bit step (1/255 ≈ 0.0039), yet wide enough for literals rounded
    // to three decimals: 0.91 matches e8, which is 232/255 ≈ 0.9098.
    auto igual = [](const Cor& a, const Cor& b) {
        return std::abs(a.r - b.r) < 0.002f && std::abs(a.g - b.g) < 0.002f && std::abs(a.b - b.b) < 0.002f &&
               std::abs(a.a - b.a) < 0.002f;
    };
    const struct {
        std::string_view nome;
        Cor fundo, borda;
        float largura, raio;
    } molduras[] = {
        {"fundo", Cor(0.051f, 0.094f, 0.082f, 0.78f), Cor(0.788f, 0.635f, 0.29f, 0.35f), 1, 10},
        {"espaco", Cor(0.059f, 0.114f, 0.094f, 0.92f), Cor(0.788f, 0.635f, 0.29f, 0.4f), 1, 7},
        {"livre", Cor(0.075f, 0.141f, 0.11f, 0.95f), Cor(0.788f, 0.635f, 0.29f, 0.7f), 1, 7},
        {"sobre", Cor(0.122f, 0.204f, 0.161f, 1.0f), Cor(0.91f, 0.784f, 0.447f, 1.0f), 2, 7},
    };
    // Stops the test on a size mismatch, because the loop uses the same index in both tables.
    ASSERT_EQ(std::size(molduras), Atlas::MOLDURAS.size());
    for (size_t i = 0; i < Atlas::MOLDURAS.size(); ++i) {
        const auto& m = Atlas::MOLDURAS[i];
        EXPECT_EQ(m.nome, molduras[i].nome);
        EXPECT_TRUE(igual(m.preenchimento, molduras[i].fundo)) << m.nome;
        EXPECT_TRUE(igual(m.borda, molduras[i].borda)) << m.nome;
        EXPECT_EQ(m.largura_borda, molduras[i].largura);
        EXPECT_EQ(m.raio, molduras[i].raio);
        // Raising alpha to 1 compares only the RGB part, since each frame applies its own opacity
        // to the theme gold. Index 3, "sobre", is the one with the lighter gold.
        EXPECT_TRUE(igual(m.borda.com_alfa(1), i == 3 ? Tema::DOURADO_CLARO : Tema::DOURADO)) << m.nome;
    }
    EXPECT_TRUE(igual(Atlas::MOLDURAS[0].preenchimento.com_alfa(1), Tema::FUNDO));
    // Compared with its alpha as it stands, because this fill is already opaque, unlike that of
    // frame 0 with 0.78.
    EXPECT_TRUE(igual(Atlas::MOLDURAS[3].preenchimento, Tema::PAINEL_CLARO));

    const struct {
        std::string_view nome;
        Cor cor;
        bool vazado;
    } marcadores[] = {
        {"servico", Tema::DOURADO_CLARO, false},
        {"portal", Cor::hex("8fe0a0"), false},
        {"trilha", Cor::hex("7fd6ff"), false},
        {"outro", Tema::TEXTO, false},
        {"em_breve", Cor(0.66f, 0.72f, 0.64f, 0.85f), true},
    };
    ASSERT_EQ(std::size(marcadores), Atlas::MARCADORES.size());
    for (size_t i = 0; i < Atlas::MARCADORES.size(); ++i) {
        EXPECT_EQ(Atlas::MARCADORES[i].nome, marcadores[i].nome);
        EXPECT_TRUE(igual(Atlas::MARCADORES[i].cor, marcadores[i].cor)) << marcadores[i].nome;
        EXPECT_EQ(Atlas::MARCADORES[i].vazado, marcadores[i].vazado);
    }
    // Checks the exact bytes, without the tolerance of igual(). Passing false gives six digits,
    // with no alpha.
    EXPECT_EQ(Atlas::MARCADORES[0].cor.para_hex(false), "e8c872");
    EXPECT_EQ(Atlas::MARCADORES[3].cor.para_hex(false), "efe6cf");
}

TEST(AtlasIcones, CaixasDeNoveFatiasSaoAsMesmasACadaChamada) {
    // The margins match radius + border width + 1: 10 + 1 + 1 = 12 for "fundo", 7 + 1 + 1 = 9 for
    // "espaco" and "livre", 7 + 2 + 1 = 10 for "sobre". This keeps each rounded corner inside a
    // slice that does not stretch.
    const struct {
        std::string_view nome;
        float margem;
    } casos[] = {{"fundo", 12}, {"espaco", 9}, {"livre", 9}, {"sobre", 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nome));
        auto caixa = Atlas::caixa(c.nome);
        ASSERT_NE(caixa, nullptr);
        // The same pointer must come back, so controls using one frame share a single box.
        EXPECT_EQ(caixa, Atlas::caixa(c.nome));
        EXPECT_EQ(caixa->textura, Atlas::textura());
        EXPECT_EQ(caixa->regiao, Atlas::regiao(chave_moldura(c.nome)));
        for (float f : caixa->fatias) EXPECT_EQ(f, c.margem);
        for (auto lado : {motor::Lado::ESQUERDA, motor::Lado::TOPO, motor::Lado::DIREITA, motor::Lado::BAIXO})
            EXPECT_EQ(caixa->margem_conteudo(lado), c.margem);
    }
    EXPECT_NE(Atlas::caixa("fundo"), Atlas::caixa("sobre"));
    // caixa() takes the bare name of a frame, whereas regiao() wants the prefixed key. A marker
    // name, a prefixed key and an empty name all give null.
    EXPECT_EQ(Atlas::caixa("servico"), nullptr);
    EXPECT_EQ(Atlas::caixa("moldura:fundo"), nullptr);
    EXPECT_EQ(Atlas::caixa(""), nullptr);
}

}  // namespace
}  // namespace ididu
