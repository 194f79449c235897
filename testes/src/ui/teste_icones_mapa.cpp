// Ícones dos lugares do mapa: a tabela dos 21 tipos, tipo → região com a reserva `lugar`, o leiaute
// das 42 células, as cores de cada variante lidas nos pixels (aro, disco, desenho esmaecido), cada
// desenho presente e distinto, e a regra do ícone que não rasteriza.
#include "src/ui/interface/icones_mapa.hpp"

#include "motor/imagem/svg.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/render/textura.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Cor;
using motor::Imagem;
using motor::Pixel;
using motor::Retangulo;

const char* const TIPOS[] = {"cura",     "banco",     "cerveja", "treino", "armas",  "armaduras", "vidente",
                             "pavilhao", "estalagem", "jardins", "clas",   "quadro", "conselho",  "pvp",
                             "guia",     "cacadores", "portal",  "saida",  "marco",  "trilha",    "lugar"};

motor::Vetor2 canto(int n) {
    return motor::Vetor2(float(n % 8 * 48), float(n / 8 * 48));
}

Imagem celula(const Imagem& atlas, const Retangulo& r) {
    return atlas.recorte(int(r.posicao.x), int(r.posicao.y), int(r.tamanho.x), int(r.tamanho.y));
}

bool perto(Pixel p, const Cor& c, int tol) {
    const Pixel e = Pixel::de_cor(c);
    return std::abs(p.r - e.r) <= tol && std::abs(p.g - e.g) <= tol && std::abs(p.b - e.b) <= tol;
}

const Icones::Montagem& montagem_real() {
    static const Icones::Montagem m =
        Icones::montar([](std::string_view svg, int lado) { return motor::rasterizar_svg(svg, lado, lado); });
    return m;
}

TEST(IconesMapa, TabelaDosVinteEUmTiposETem) {
    ASSERT_EQ(Icones::DESENHOS.size(), std::size(TIPOS));
    for (size_t k = 0; k < std::size(TIPOS); ++k) {
        EXPECT_EQ(Icones::DESENHOS[k].tipo, TIPOS[k]);
        EXPECT_TRUE(Icones::tem(TIPOS[k])) << TIPOS[k];
        EXPECT_FALSE(Icones::DESENHOS[k].svg.empty()) << TIPOS[k];
        // Só figuras: nenhum texto nos desenhos.
        EXPECT_EQ(Icones::DESENHOS[k].svg.find("<text"), std::string_view::npos) << TIPOS[k];
    }
    for (const char* outro : {"servico", "", "Cura", "cura ", "lugar:aberto", "em_breve"})
        EXPECT_FALSE(Icones::tem(outro)) << outro;
    EXPECT_EQ(Icones::LARGURA, 384);
    EXPECT_EQ(Icones::ALTURA, 288);
    EXPECT_EQ(Icones::CELULAS, 42);
}

// Tipo k: aberto na célula 2k, em breve na 2k + 1; tipo sem desenho: a célula de `lugar`.
TEST(IconesMapa, RegioesPorTipoEVarianteComAReservaLugar) {
    EXPECT_EQ(Icones::regiao("cura", false), Retangulo(0, 0, 48, 48));
    EXPECT_EQ(Icones::regiao("cura", true), Retangulo(48, 0, 48, 48));
    EXPECT_EQ(Icones::regiao("lugar", true), Retangulo(48, 240, 48, 48));
    for (size_t k = 0; k < std::size(TIPOS); ++k) {
        EXPECT_EQ(Icones::regiao(TIPOS[k], false), Retangulo(canto(int(2 * k)), motor::Vetor2(48, 48)))
            << TIPOS[k];
        EXPECT_EQ(Icones::regiao(TIPOS[k], true), Retangulo(canto(int(2 * k + 1)), motor::Vetor2(48, 48)))
            << TIPOS[k];
    }
    for (const char* outro : {"servico", "", "loja", "Portal"}) {
        EXPECT_EQ(Icones::regiao(outro, false), Icones::regiao("lugar", false)) << outro;
        EXPECT_EQ(Icones::regiao(outro, true), Icones::regiao("lugar", true)) << outro;
        EXPECT_EQ(Icones::documento(outro, true), Icones::documento("lugar", true)) << outro;
    }
    auto t = Icones::textura();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, Icones::textura());
    EXPECT_EQ(t->largura(), 384);
    EXPECT_EQ(t->altura(), 288);
    EXPECT_EQ(t->imagem(), montagem_real().imagem);
    EXPECT_EQ(Icones::chave("cura", true), "cura:em_breve");
    EXPECT_EQ(Icones::chave("marco", false), "marco:aberto");
}

TEST(IconesMapa, ParesDeCoresVemDoTemaEDaTabela) {
    EXPECT_EQ(Icones::CORES[0].nome, "aberto");
    EXPECT_EQ(Icones::CORES[0].aro.para_rgba8(), Tema::DOURADO_CLARO.para_rgba8());
    const struct {
        std::string_view nome, disco, aro;
    } tabela[] = {{"aberto", "10261c", "e8c872"},
                  {"em_breve", "2a302c", "8f998f"},
                  {"marco", "1c2230", "a8c8ff"},
                  {"portal", "10261c", "8fe0a0"}};
    ASSERT_EQ(std::size(tabela), Icones::CORES.size());
    for (size_t i = 0; i < Icones::CORES.size(); ++i) {
        EXPECT_EQ(Icones::CORES[i].nome, tabela[i].nome);
        EXPECT_EQ(Icones::CORES[i].disco.para_hex(false), tabela[i].disco);
        EXPECT_EQ(Icones::CORES[i].aro.para_hex(false), tabela[i].aro);
    }
    for (const char* tipo : TIPOS) {
        const std::string_view esperado = std::string_view(tipo) == "marco"    ? "marco"
                                          : std::string_view(tipo) == "portal" ? "portal"
                                                                               : "aberto";
        EXPECT_EQ(Icones::cores(tipo, false).nome, esperado) << tipo;
        EXPECT_EQ(Icones::cores(tipo, true).nome, "em_breve") << tipo;
    }
}

// Nos pixels: o aro (pixel (24, 2): 28,7 unidades do centro, dentro do traço de 27 a 31), o disco
// (pixel (24, 6), fora da área do desenho) e, na área do desenho, branco puro só na variante aberta.
TEST(IconesMapa, CoresEOpacidadeLidasNosPixelsDeCadaIcone) {
    const Icones::Montagem& m = montagem_real();
    ASSERT_EQ(m.regioes.size(), 42u);
    for (size_t k = 0; k < std::size(TIPOS); ++k) {
        for (const bool em_breve : {false, true}) {
            SCOPED_TRACE(Icones::chave(TIPOS[k], em_breve));
            const Imagem img = celula(m.imagem, m.regioes.at(Icones::chave(TIPOS[k], em_breve)));
            const Icones::ParCores& par = Icones::cores(TIPOS[k], em_breve);
            EXPECT_TRUE(perto(img.pixel(24, 2), par.aro, 3));
            EXPECT_TRUE(perto(img.pixel(2, 24), par.aro, 3));
            EXPECT_TRUE(perto(img.pixel(24, 6), par.disco, 3));
            EXPECT_EQ(img.pixel(0, 0).a, 0);
            EXPECT_EQ(img.pixel(47, 47).a, 0);
            // O mais claro da área do desenho (13 a 51,4 unidades → pixels 10 a 38).
            int claro = 0, brancos = 0;
            for (int y = 10; y < 39; ++y)
                for (int x = 10; x < 39; ++x) {
                    const Pixel p = img.pixel(x, y);
                    claro = std::max(claro, std::min({int(p.r), int(p.g), int(p.b)}));
                    brancos += p.r > 245 && p.g > 245 && p.b > 245;
                }
            if (em_breve) {
                // Branco a 0,55 sobre o disco cinza: 0x2a × 0,45 + 255 × 0,55 ≈ 159.
                EXPECT_NEAR(claro, 0x2a * 0.45 + 255 * 0.55, 6);
            } else {
                EXPECT_GT(brancos, 20);
            }
        }
    }
}

// Cada desenho aparece e é próprio do seu tipo: as 21 células abertas são todas diferentes entre si e
// da célula de um disco sem desenho.
TEST(IconesMapa, CadaDesenhoPresenteEDistinto) {
    const Icones::Montagem& m = montagem_real();
    const std::string vazio =
        R"s(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)s"
        R"s(<circle cx="32" cy="32" r="29" fill="#10261c" stroke="#e8c872" stroke-width="4"/></svg>)s";
    const auto disco = motor::rasterizar_svg(vazio, 48, 48);
    ASSERT_TRUE(disco.has_value());
    std::set<std::vector<uint8_t>> vistas;
    for (const char* tipo : TIPOS) {
        const Imagem img = celula(m.imagem, m.regioes.at(Icones::chave(tipo, false)));
        int diferentes = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) diferentes += !(img.pixel(x, y) == disco->pixel(x, y));
        // O menor desenho (o ponto de `lugar`) cobre uns 50 pixels.
        EXPECT_GT(diferentes, 40) << tipo;
        vistas.insert(img.bytes());
    }
    EXPECT_EQ(vistas.size(), std::size(TIPOS));
}

TEST(IconesMapa, DocumentoDoIcone) {
    const std::string aberto = Icones::documento("cura", false);
    const std::string breve = Icones::documento("cura", true);
    EXPECT_NE(aberto.find(R"s(viewBox="0 0 64 64")s"), std::string::npos);
    EXPECT_NE(aberto.find(R"s(r="29" fill="#10261c" stroke="#e8c872" stroke-width="4")s"), std::string::npos);
    EXPECT_NE(aberto.find(R"s(transform="translate(13 13) scale(0.6)" opacity="1")s"), std::string::npos);
    EXPECT_NE(breve.find(R"s(fill="#2a302c" stroke="#8f998f")s"), std::string::npos);
    EXPECT_NE(breve.find(R"s(opacity="0.55")s"), std::string::npos);
    EXPECT_NE(aberto.find(Icones::desenho("cura")), std::string::npos);
    EXPECT_NE(Icones::documento("marco", false).find(R"s(stroke="#a8c8ff")s"), std::string::npos);
    EXPECT_NE(Icones::documento("portal", false).find(R"s(stroke="#8fe0a0")s"), std::string::npos);
}

// Rasterização que falha: aviso no console com o tipo, célula transparente, nenhuma região; o resto
// fica onde estava. Imagem de tamanho errado conta como falha.
TEST(IconesMapa, IconeQueNaoRasterizaAvisaEFicaSemRegiao) {
    std::vector<std::string> avisos;
    auto anterior = motor::definir_saida_registro([&](motor::NivelRegistro n, std::string_view msg) {
        if (n == motor::NivelRegistro::AVISO) avisos.emplace_back(msg);
    });
    int chamada = 0;
    const Icones::Montagem m = Icones::montar([&](std::string_view svg, int lado) -> std::optional<Imagem> {
        const int i = chamada++;
        if (i == 2 || i == 3) return std::nullopt;  // banco, as duas variantes
        if (i == 41) return Imagem(16, 16);         // lugar em breve, tamanho errado
        return motor::rasterizar_svg(svg, lado, lado);
    });
    motor::definir_saida_registro(anterior);
    EXPECT_EQ(chamada, 42);
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_NE(avisos[0].find("Ícone do mapa inválido: banco"), std::string::npos);
    EXPECT_NE(avisos[1].find("Ícone do mapa inválido: banco"), std::string::npos);
    EXPECT_NE(avisos[2].find("Ícone do mapa inválido: lugar"), std::string::npos);
    EXPECT_EQ(m.regioes.count("banco:aberto"), 0u);
    EXPECT_EQ(m.regioes.count("banco:em_breve"), 0u);
    EXPECT_EQ(m.regioes.count("lugar:em_breve"), 0u);
    EXPECT_EQ(m.regioes.size(), 39u);
    EXPECT_EQ(celula(m.imagem, Retangulo(96, 0, 96, 48)), Imagem(96, 48));
    EXPECT_EQ(m.regioes.at("cerveja:aberto"), Retangulo(192, 0, 48, 48));
    EXPECT_EQ(celula(m.imagem, m.regioes.at("cerveja:aberto")),
              celula(montagem_real().imagem, Retangulo(192, 0, 48, 48)));
}

}  // namespace
}  // namespace ididu
