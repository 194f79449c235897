// Construtor (gerador, materiais e paletas): mesma semente dá as mesmas texturas e os mesmos sorteios
// depois (12 da paleta padrão, 31 da da cidade); conteúdo das paletas; materiais de ruído no mundo;
// cache dos emissivos (chave com o alfa da própria cor, `unico` fora do cache, aditivo e misturado).
#include "src/cena/componentes/construtor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace ididu {
namespace {

using motor::Cor;
using motor::MaterialPadrao;

// Uses `find` instead of `operator[]`, which would insert an empty entry for an unknown name and
// upset the palette size checks. Returns null both for an unknown name and for a material of
// another type.
MaterialPadrao* padrao(Construtor& k, const std::string& nome) {
    auto it = k.mat.find(nome);
    return it == k.mat.end() ? nullptr : dynamic_cast<MaterialPadrao*>(it->second.get());
}

// Luminância média da textura de um material de ruído.
float luminancia_media(const MaterialPadrao& m) {
    // Needs a material that has a texture with at least one pixel, since the sum is divided by the
    // pixel count.
    const motor::Imagem& img = m.textura_albedo->imagem();
    double soma = 0;
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x) soma += img.pixel(x, y).cor().luminancia();
    return float(soma / (img.largura() * img.altura()));
}

// Discards `sorteios` draws and returns the next one. With 12, it returns the 13th value of the
// seed's sequence, which a kit's generator also gives next if it has used exactly 12 draws.
uint32_t sorteio_depois_de(int semente, int sorteios) {
    motor::Aleatorio a(static_cast<uint64_t>(semente));
    for (int i = 0; i < sorteios; ++i) a.proximo();
    return a.proximo();
}

// As paletas custam caro (12 e 31 texturas de 256²): cada uma é montada uma vez por processo, no
// primeiro teste que a pede. Ambas com a semente padrão.
class Paletas : public ::testing::Test {
  protected:
    // The local static is filled by the lambda on the first call and then shared by the tests in
    // the process. Tests must therefore leave the kit as they found it, which is why they copy
    // `rng` before drawing from it.
    static Construtor& padrao_() {
        static const std::unique_ptr<Construtor> k = [] {
            auto novo = std::make_unique<Construtor>();
            novo->materiais_padrao();
            return novo;
        }();
        return *k;
    }
    // A separate kit that starts from the same default seed, so its textures can be compared with
    // those of the standard palette.
    static Construtor& cidade_() {
        static const std::unique_ptr<Construtor> k = [] {
            auto novo = std::make_unique<Construtor>();
            novo->materiais_cidade();
            return novo;
        }();
        return *k;
    }
};

TEST(ConstrutorGerador, OutraSementeOutroRuidoMesmaSementeOMesmo) {
    const Cor a = Cor::hex("000000"), b = Cor::hex("ffffff");
    Construtor k1(2609), k2(2609), k3(3092);
    const motor::Imagem i1 = k1.textura_ruido(a, b, 0.9f, false, 32)->imagem();
    EXPECT_EQ(i1, k2.textura_ruido(a, b, 0.9f, false, 32)->imagem());
    EXPECT_FALSE(i1 == k3.textura_ruido(a, b, 0.9f, false, 32)->imagem());
    // Equal next draws show that both generators advanced by the same amount, not just that the
    // images match.
    EXPECT_EQ(k1.rng.proximo(), k2.rng.proximo());
}

TEST(ConstrutorGerador, TexturaDeRuidoSemEmendaComTamanhoERampa) {
    Construtor k(1);
    // The red channel of the ramp runs from 0x10 (16) to 0xd0 (208). The checks below allow one
    // step of rounding at each end, so 15 to 209.
    const Cor a = Cor::hex("102030"), b = Cor::hex("d0e0f0");
    auto t = k.textura_ruido(a, b, 0.05f, false, 64);
    ASSERT_EQ(t->largura(), 64);
    const motor::Imagem& img = t->imagem();
    // Todos os pixels ficam dentro da rampa; com a frequência baixa, a borda continua no lado oposto.
    int max_salto = 0, max_interior = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const motor::Pixel p = img.pixel(x, y);
            EXPECT_GE(p.r, 0x10 - 1);
            EXPECT_LE(p.r, 0xd0 + 1);
        }
        // Columns 63 and 0 become neighbours when the texture repeats, so their difference
        // measures the seam. Columns 31 and 32 give the ordinary step between neighbours as the
        // yardstick.
        max_salto = std::max(max_salto, std::abs(int(img.pixel(63, y).r) - int(img.pixel(0, y).r)));
        max_interior = std::max(max_interior, std::abs(int(img.pixel(31, y).r) - int(img.pixel(32, y).r)));
    }
    // The seam may exceed the ordinary step by at most 8 levels: if the largest inner step is 5, a
    // jump of 13 passes and 14 fails.
    EXPECT_LE(max_salto, max_interior + 8);
    // Celular e simplex com o mesmo sorteio dão desenhos diferentes.
    Construtor k1(5), k2(5);
    EXPECT_FALSE(k1.textura_ruido(a, b, 0.1f, true, 32)->imagem() ==
                 k2.textura_ruido(a, b, 0.1f, false, 32)->imagem());
}

TEST(ConstrutorMateriais, MaterialLisoEDeRuidoNoMundo) {
    Construtor k;
    auto liso = k.material(Cor::hex("a57a36"), 0.35f, 0.85f);
    EXPECT_EQ(liso->albedo, Cor::hex("a57a36"));
    EXPECT_FLOAT_EQ(liso->rugosidade, 0.35f);
    EXPECT_FLOAT_EQ(liso->metalico, 0.85f);
    // With only a colour given, roughness defaults to 0.9 and metallic to 0.
    auto padrao_ = k.material(Cor::hex("000000"));
    EXPECT_FLOAT_EQ(padrao_->rugosidade, 0.9f);
    EXPECT_FLOAT_EQ(padrao_->metalico, 0.0f);

    auto r = k.material_ruido(Cor::hex("000000"), Cor::hex("ffffff"), 1.0f, motor::Vetor3(0.9f, 0.2f, 0.9f));
    // The two colours live in the texture, so the albedo itself stays white.
    EXPECT_EQ(r->albedo, motor::BRANCO);
    EXPECT_FLOAT_EQ(r->rugosidade, 0.9f);
    ASSERT_TRUE(r->textura_albedo);
    EXPECT_EQ(r->textura_albedo->largura(), 256);
    // Both flags are required: triplanar projection does without the mesh's own UVs, and world
    // space ties the pattern to the position in the scene rather than to the piece.
    EXPECT_TRUE(r->triplanar && r->triplanar_mundo);
    EXPECT_EQ(r->uv_escala, motor::Vetor3(0.9f, 0.2f, 0.9f));
}

TEST(ConstrutorMateriais, EmissivoCompartilhadoSalvoUnico) {
    Construtor k;
    const Cor ambar = Cor::hex("ffb866");
    auto a = k.emissivo(ambar, 1.1f, 0.82f);
    // Comparing shared pointers tests identity: the second request must return the very same
    // object, not an equal one.
    EXPECT_EQ(k.emissivo(ambar, 1.1f, 0.82f), a);
    auto u1 = k.emissivo(ambar, 1.1f, 0.82f, {.unico = true});
    auto u2 = k.emissivo(ambar, 1.1f, 0.82f, {.unico = true});
    EXPECT_NE(u1, u2);
    EXPECT_NE(u1, a);
    // Os únicos não entram no cache.
    EXPECT_EQ(k.emissivo(ambar, 1.1f, 0.82f), a);
    // Covers the opposite order, with the unique material requested while the cache is still
    // empty. The shared request that follows must create its own entry, and later requests must
    // then find that one.
    Construtor k2;
    auto primeiro_unico = k2.emissivo(ambar, 2.0f, 1.0f, {.unico = true});
    auto depois = k2.emissivo(ambar, 2.0f, 1.0f);
    EXPECT_NE(depois, primeiro_unico);
    EXPECT_EQ(k2.emissivo(ambar, 2.0f, 1.0f), depois);
    // Qualquer parte da chave separa: energia, alfa, somar e o alfa da própria cor.
    EXPECT_NE(k.emissivo(ambar, 1.2f, 0.82f), a);
    // 0.8 against 0.82 is a small step on purpose: a key that rounded alpha to one decimal would
    // merge the two.
    EXPECT_NE(k.emissivo(ambar, 1.1f, 0.8f), a);
    EXPECT_NE(k.emissivo(ambar, 1.1f, 0.82f, {.somar = true}), a);
    EXPECT_NE(k.emissivo(ambar.com_alfa(0.5f), 1.1f, 0.82f), a);
}

TEST(ConstrutorMateriais, EmissivoOpacoMisturadoEAditivo) {
    // The first two fields are the input, the rest the render state expected from it.
    struct Caso {
        float alfa;
        bool somar;
        motor::Transparencia transparencia;
        motor::Mistura mistura;
        motor::Faces faces;
        bool sem_profundidade;
    };
    using motor::Faces;
    using motor::Mistura;
    using motor::Transparencia;
    // Only full alpha without `somar` stays opaque. The last row has alpha 1 too, yet adding still
    // turns on blending, shows both faces and stops depth writes.
    const Caso casos[] = {
        {1.0f, false, Transparencia::NENHUMA, Mistura::MISTURA, Faces::TRAS, false},
        {0.82f, false, Transparencia::MISTURA_ALFA, Mistura::MISTURA, Faces::NENHUMA, true},
        {1.0f, true, Transparencia::MISTURA_ALFA, Mistura::ADITIVA, Faces::NENHUMA, true},
    };
    Construtor k;
    const Cor cor = Cor::hex("ff8020");
    for (const Caso& c : casos) {
        auto m = k.emissivo(cor, 3.0f, c.alfa, {.somar = c.somar});
        EXPECT_TRUE(m->sem_luz);
        EXPECT_TRUE(m->emissao_ligada);
        EXPECT_EQ(m->emissao, cor);
        EXPECT_FLOAT_EQ(m->energia_emissao, 3.0f);
        EXPECT_FLOAT_EQ(m->albedo.a, c.alfa);
        EXPECT_EQ(m->transparencia, c.transparencia) << c.alfa << c.somar;
        EXPECT_EQ(m->mistura, c.mistura) << c.alfa << c.somar;
        EXPECT_EQ(m->descartar_faces, c.faces) << c.alfa << c.somar;
        EXPECT_EQ(m->sem_escrita_profundidade, c.sem_profundidade) << c.alfa << c.somar;
    }
}

TEST_F(Paletas, PadraoTem17NomesComOsDosConstrutoresDoKitEDozeSorteios) {
    Construtor& k = padrao_();
    // Cópia do estado: o gerador do kit compartilhado fica como a paleta o deixou.
    motor::Aleatorio depois = k.rng;
    // The next draws match only if the palette used exactly 12. One more or one fewer would shift
    // the random values of everything built afterwards with this kit.
    EXPECT_EQ(depois.proximo(), sorteio_depois_de(7039, 12));
    EXPECT_EQ(k.mat.size(), 17u);
    for (const char* nome : {"madeira", "madeira_escura", "pedra_clara", "entalhe", "laje", "meio_fio",
                             "bronze", "ferro", "escuro", "janela", "ouro_velho", "pedra", "parede",
                             "marmore", "telha_verde", "reboco", "folhagem"}) {
        // Must stop on null, because the next line indexes `mat` and would otherwise create the
        // name it is looking for.
        ASSERT_NE(padrao(k, nome), nullptr) << nome;
        EXPECT_EQ(k.mat[nome]->nome(), nome);
    }
    auto* janela = padrao(k, "janela");
    EXPECT_TRUE(janela->sem_luz);
    EXPECT_FLOAT_EQ(janela->energia_emissao, 1.1f);
    auto* ouro = padrao(k, "ouro_velho");
    // Unlike the window, this material glows and still takes light: emission is on while `sem_luz`
    // stays off.
    EXPECT_FALSE(ouro->sem_luz);
    EXPECT_TRUE(ouro->emissao_ligada);
    EXPECT_FLOAT_EQ(ouro->energia_emissao, 0.45f);
    EXPECT_FLOAT_EQ(ouro->metalico, 0.7f);
    EXPECT_FLOAT_EQ(ouro->rugosidade, 0.35f);
    // Únicos: o mesmo brilho pedido depois não devolve a janela.
    EXPECT_NE(k.emissivo(Cor::hex("ffb866"), 1.1f), k.mat["janela"]);
    auto* escuro = padrao(k, "escuro");
    EXPECT_EQ(escuro->albedo, Cor::hex("0c0a09"));
    EXPECT_FALSE(escuro->textura_albedo);
    EXPECT_EQ(padrao(k, "madeira")->uv_escala, motor::Vetor3(0.9f, 0.2f, 0.9f));
    EXPECT_EQ(padrao(k, "pedra")->uv_escala, motor::Vetor3(0.35f));
}

TEST_F(Paletas, CidadeTem32ComPedrasClarasAguaEJanelaFraca) {
    Construtor& escura = padrao_();
    Construtor& cidade = cidade_();
    motor::Aleatorio depois = cidade.rng;
    // The city palette uses 31 draws from the same seed, so the 32nd value must come next.
    EXPECT_EQ(depois.proximo(), sorteio_depois_de(7039, 31));
    // Mesma semente e mesma ordem: as texturas que a cidade não troca saíram dos mesmos sorteios.
    EXPECT_EQ(padrao(cidade, "marmore")->textura_albedo->imagem(),
              padrao(escura, "marmore")->textura_albedo->imagem());
    EXPECT_EQ(padrao(cidade, "folhagem")->textura_albedo->imagem(),
              padrao(escura, "folhagem")->textura_albedo->imagem());
    // Two different names within one palette must differ, otherwise the equalities above would
    // prove nothing.
    EXPECT_FALSE(padrao(escura, "meio_fio")->textura_albedo->imagem() ==
                 padrao(escura, "marmore")->textura_albedo->imagem());
    EXPECT_EQ(cidade.mat.size(), 32u);
    // Collects the names found only in the city palette. The 15 expected here plus the 17 standard
    // ones make 32, so the size check also shows that no standard name was dropped.
    std::set<std::string> novos;
    for (const auto& [nome, m] : cidade.mat)
        if (!escura.mat.count(nome)) novos.insert(nome);
    EXPECT_EQ(novos, (std::set<std::string>{"grama", "terra", "areia", "rocha", "leito", "agua",
                                            "lona_violeta", "lona_vermelha", "lona_amarela", "lona_azul",
                                            "telha_vermelha", "telha_ardosia", "palha", "sebe", "flores"}));
    EXPECT_FLOAT_EQ(padrao(cidade, "janela")->energia_emissao, 0.25f);
    // Asks for a clear margin of 0.1 in mean luminance, so a slight difference in noise cannot
    // pass for lighter stone.
    EXPECT_GT(luminancia_media(*padrao(cidade, "pedra")), luminancia_media(*padrao(escura, "pedra")) + 0.1f);

    auto* agua = padrao(cidade, "agua");
    // The mark belongs to the water; the stone checked at the end of the test must not carry it.
    EXPECT_TRUE(agua->tem_meta("nao_fundir"));
    EXPECT_EQ(agua->transparencia, motor::Transparencia::MISTURA_ALFA);
    EXPECT_EQ(agua->descartar_faces, motor::Faces::NENHUMA);
    EXPECT_FLOAT_EQ(agua->albedo.a, 0.78f);
    EXPECT_FLOAT_EQ(agua->rugosidade, 0.08f);
    EXPECT_FLOAT_EQ(agua->metalico, 0.2f);
    EXPECT_TRUE(agua->triplanar_mundo);
    EXPECT_EQ(agua->uv_escala, motor::Vetor3(0.12f));
    auto* leito = padrao(cidade, "leito");
    // The bed shows both faces like the water, but it is a plain colour with no texture.
    EXPECT_EQ(leito->descartar_faces, motor::Faces::NENHUMA);
    EXPECT_FALSE(leito->textura_albedo);
    EXPECT_FALSE(padrao(cidade, "pedra")->tem_meta("nao_fundir"));
}

}  // namespace
}  // namespace ididu
