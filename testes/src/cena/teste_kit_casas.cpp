// Kit de troncos: telhados, casas e torres (sorteios, colisores, lanternas e registros), o emblema e o pano
// do estandarte pixel a pixel, o portal, o crânio e os chifres, o fogo (braseiro, lanterna, varal) e a
// vida do pântano (fumaça, vaga-lumes, cogumelos sem modelo) com o movimento de estandartes e canoas.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "motor/nucleo/registro.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/pintura.hpp"
#include "testes/src/cena/auxiliar_pantano.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;
using teste::abaixo;
using teste::achar;
using teste::sorteios;

class KitCasas : public ::testing::Test {
  protected:
    KitCasas() : k(2609) {
        pantano = std::make_unique<Pantano>(k, pintura);
        kit = std::make_unique<Kit>(k);
    }
    Construtor k;
    Pintura pintura;
    std::unique_ptr<Pantano> pantano;
    std::unique_ptr<Kit> kit;
    motor::No3D raiz;
};

int cilindros_de_colisao(const motor::No& no) {
    int n = 0;
    for (auto* c : abaixo<motor::CorpoEstatico>(no))
        if (std::dynamic_pointer_cast<const motor::FormaCilindro>(c->forma(0))) ++n;
    return n;
}

TEST_F(KitCasas, TelhadoSorteiaFeixesETabuasDosOitoes) {
    // Largura 8: int(8.6/0.42) = 20 feixes por camada e água, 3 sorteios cada; fundo 7.8: 19 tábuas por
    // oitão, todas com 0.2 m ou mais, 1 sorteio cada.
    Kit::LoteDuplo colmo, madeira;
    const int n =
        sorteios(k.rng, [&] { kit->telhado(colmo, madeira, Vetor3(0), 8.0f, 7.8f, 4.2f, 3, true); });
    EXPECT_EQ(n, 2 * 3 * 20 * 3 + 2 * 19);
    EXPECT_FALSE(colmo.perto.posicoes.empty());
    // De longe, por água: as três camadas, os 20 feixes da de fora e, em cada uma das de baixo, os 2 das
    // pontas e a tira no lugar dos outros 18.
    EXPECT_EQ(colmo.longe.contar_indices() / 36, size_t(2 * (3 + 20 + 2 * 3)));
    float topo = -1;
    for (const Vetor3& p : madeira.perto.posicoes) topo = std::max(topo, p.y);
    // Chifres cruzados acima da cumeeira: pontas a 1.25 + 0.35 acima da altura.
    EXPECT_NEAR(topo, 4.2f + 1.6f, 0.06f);
}

// Profundidade da vista ortográfica de `dir` sobre as malhas (grade de `passo` m no plano normal a `dir`,
// centrada em `centro`, de lado 2 × `meia`): a menor distância ao longo de `dir` em cada célula (infinito
// onde nada cobre).
using Peca = std::pair<const motor::Malha*, motor::Transformacao>;
std::vector<float> profundidade(const std::vector<Peca>& pecas, const Vetor3& dir, const Vetor3& centro,
                                float meia, float passo) {
    const Vetor3 u =
        glm::normalize(glm::cross(dir, std::abs(dir.y) > 0.99f ? Vetor3(1, 0, 0) : Vetor3(0, 1, 0)));
    const Vetor3 v = glm::cross(u, dir);
    const int n = int(2 * meia / passo);
    std::vector<float> z(size_t(n * n), INFINITY);
    for (const auto& [m, xf] : pecas)
        for (size_t s = 0; s < m->contar_superficies(); ++s) {
            const motor::ArraysSuperficie& a = m->arrays(s);
            for (size_t t = 0; t + 2 < a.contar_indices(); t += 3) {
                Vetor3 q[3];
                for (size_t k = 0; k < 3; ++k) {
                    const Vetor3 p = xf.aplicar(a.posicoes[a.indice(t + k)]) - centro;
                    q[k] = Vetor3((glm::dot(p, u) + meia) / passo, (glm::dot(p, v) + meia) / passo,
                                  glm::dot(p, dir));
                }
                const float area =
                    (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
                if (std::abs(area) < 1e-9f) continue;
                const int x0 = std::max(0, int(std::floor(std::min({q[0].x, q[1].x, q[2].x}))));
                const int x1 = std::min(n - 1, int(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))));
                const int y0 = std::max(0, int(std::floor(std::min({q[0].y, q[1].y, q[2].y}))));
                const int y1 = std::min(n - 1, int(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
                        const float w0 =
                            ((q[1].x - px) * (q[2].y - py) - (q[2].x - px) * (q[1].y - py)) / area;
                        const float w1 =
                            ((q[2].x - px) * (q[0].y - py) - (q[0].x - px) * (q[2].y - py)) / area;
                        const float w2 = 1 - w0 - w1;
                        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                        float& d = z[size_t(y * n + x)];
                        d = std::min(d, w0 * q[0].z + w1 * q[1].z + w2 * q[2].z);
                    }
            }
        }
    return z;
}

TEST_F(KitCasas, TelhadoDeLongeSemBuracosVistoDeFora) {
    // A casa com o colmo de perto e com o de longe (os feixes do meio das camadas de baixo numa tira só),
    // vista de fora de 15° abaixo a quase a pino e de toda a volta, numa grade de 8 cm: nenhuma célula que
    // o colmo de perto cobre fica vazia de longe (buraco), e só as que se veem pelos vãos sob a camada de
    // cima (no beiral e nos oitões) mudam de profundidade. Tirar a tira, os feixes das pontas ou os da
    // camada de fora abre buracos.
    for (const OpcoesCasa& o :
         {OpcoesCasa{}, OpcoesCasa{.largura = 10.0f, .prof = 7.0f, .andar_de_cima = true}}) {
        motor::No3D g;
        kit->casa(g, o);
        const motor::Malha* colmo = achar<motor::InstanciaMalha>(g, "Colmo")->malha().get();
        ASSERT_EQ(colmo->niveis_detalhe().size(), 1u);
        const motor::Malha* colmo_longe = colmo->niveis_detalhe()[0].malha.get();
        EXPECT_LE(colmo_longe->contar_triangulos() * 2, colmo->contar_triangulos());
        std::vector<Peca> perto, longe{{colmo_longe, motor::Transformacao()}};
        for (auto* m : abaixo<motor::InstanciaMalha>(g))
            if (m->malha() && m->malha()->contar_superficies() > 0) {
                perto.emplace_back(m->malha().get(), m->transformacao_global());
                if (m->malha().get() != colmo)
                    longe.emplace_back(m->malha().get(), m->transformacao_global());
            }
        const motor::Aabb caixa = colmo->aabb();
        const float meia = glm::length(caixa.tamanho) * 0.5f + 0.5f;
        int buracos = 0, mudam = 0, vistas = 0;
        for (float elevacao : {-15.0f, -5.0f, 0.0f, 10.0f, 30.0f, 60.0f, 89.0f})
            for (int k = 0; k < 12; ++k) {
                const float az = motor::TAU * float(k) / 12.0f, el = motor::radianos(elevacao);
                // Olhando para baixo de `elevacao` acima do horizonte.
                const Vetor3 dir(-std::cos(el) * std::sin(az), -std::sin(el), -std::cos(el) * std::cos(az));
                const auto a = profundidade(perto, dir, caixa.centro(), meia, 0.08f);
                const auto b = profundidade(longe, dir, caixa.centro(), meia, 0.08f);
                for (size_t i = 0; i < a.size(); ++i) {
                    if (std::isinf(a[i]) && std::isinf(b[i])) continue;
                    ++vistas;
                    if (!std::isinf(a[i]) && std::isinf(b[i])) ++buracos;
                    if (!(std::abs(a[i] - b[i]) <= 0.02f)) ++mudam;
                }
            }
        EXPECT_EQ(buracos, 0);
        EXPECT_GT(vistas, 100000);
        EXPECT_LE(mudam, vistas / 1000) << "de " << vistas << " células vistas";
    }
}

TEST_F(KitCasas, CasaPadraoColisoresRegistroEMedidas) {
    motor::No3D* g = raiz.criar_filho<motor::No3D>("Casa");
    RegistroCasa r;
    const int n = sorteios(k.rng, [&] { r = kit->casa(*g); });
    EXPECT_EQ(r.porta, Vetor3(0, 3.2f, 3.8f));
    EXPECT_EQ(r.varanda_borda, Vetor3(0, 3.2f, 5.2f));
    EXPECT_FLOAT_EQ(r.piso, 3.2f);
    // 16 palafitas; só as 12 do anel de fora colidem (cilindros).
    EXPECT_EQ(cilindros_de_colisao(*g), 12);
    // Paredes: fundo, dois lados e dois pedaços de frente, que deixam a porta de 2.2 livre.
    const auto paredes = abaixo<motor::CorpoEstatico>(*g, "ColisaoParede");
    ASSERT_EQ(paredes.size(), 5u);
    float soma_frente = 0;
    for (auto* p : paredes)
        if (std::abs(p->posicao().z - 3.0f) < 1e-4f)
            soma_frente += std::dynamic_pointer_cast<const motor::FormaCaixa>(p->forma(0))->tamanho().x;
    EXPECT_NEAR(soma_frente, 8.0f - 2.2f, 1e-4f);
    for (const char* nome : {"Madeira", "Piso", "Colmo", "Ervas", "Cordas"})
        EXPECT_NE(achar<motor::InstanciaMalha>(*g, nome), nullptr) << nome;
    EXPECT_EQ(abaixo<motor::No3D>(*g, "Lanterna").size(), 1u);
    const motor::Valor& m = kit->medidas.back();
    EXPECT_EQ(m["tipo"], "casa");
    EXPECT_FLOAT_EQ(m["porta"].get<float>(), 3.5f);
    EXPECT_NEAR(m["inclinacao"].get<float>(), 47.1f, 0.05f);
    // Palafitas 16 × 3 e tábuas do piso 23 × 3; paredes: cada tábua sorteia a altura e as inteiras também o
    // giro (frente 22 com 6 na porta, fundo 22 com 4 na janela, lados 16 com 2 na janela); o telhado
    // 2 × 3 × 20 feixes × 3 e 2 × 19 tábuas de oitão; a lanterna não sorteia.
    EXPECT_EQ(n, 16 * 3 + 23 * 3 + (6 + 16 * 2) + (4 + 18 * 2) + 2 * (2 + 14 * 2) + 2 * 3 * 20 * 3 + 2 * 19);
}

TEST_F(KitCasas, PortaLanternasEVaranda) {
    struct Caso {
        float largura, pe_direito, varanda;
        int lanternas;
        bool lanterna;
        std::vector<float> xs;
        float porta;
    };
    const Caso casos[] = {
        {15.0f, 4.0f, 2.2f, 3, true, {6.9f, 0.0f, -6.9f}, 3.5f},
        {8.0f, 3.5f, 2.2f, 1, true, {3.4f}, 3.2f},
        {8.0f, 4.0f, 0.0f, 2, true, {}, 3.5f},   // sem varanda, sem lanterna
        {8.0f, 4.0f, 2.2f, 2, false, {}, 3.5f},  // lanterna desligada
    };
    for (const Caso& c : casos) {
        motor::No3D g;
        OpcoesCasa o;
        o.largura = c.largura;
        o.pe_direito = c.pe_direito;
        o.varanda = c.varanda;
        o.lanternas = c.lanternas;
        o.lanterna = c.lanterna;
        kit->casa(g, o);
        const auto ls = abaixo<motor::No3D>(g, "Lanterna");
        ASSERT_EQ(ls.size(), c.xs.size()) << c.largura;
        for (size_t i = 0; i < ls.size(); ++i) EXPECT_NEAR(ls[i]->posicao().x, c.xs[i], 1e-4f);
        EXPECT_FLOAT_EQ(kit->medidas.back()["porta"].get<float>(), c.porta);
    }
}

TEST_F(KitCasas, TorreDeVigia) {
    for (float altura : {9.0f, 8.0f}) {
        motor::No3D r;
        motor::No3D* t = nullptr;
        // O telhado sorteia 2 × 2 × 9 feixes × 3 e 2 × 9 tábuas de oitão (as duas das pontas têm menos de
        // 0.2 m); o estandarte, a fase.
        EXPECT_EQ(sorteios(k.rng, [&] { t = kit->torre(r, Vetor3(5, 0, 5), altura, 30.0f); }),
                  2 * 2 * 9 * 3 + 2 * 9 + 1);
        EXPECT_EQ(t->posicao(), Vetor3(5, 0, 5));
        EXPECT_FLOAT_EQ(kit->medidas.back()["altura"].get<float>(), altura + 4.4f);
        EXPECT_EQ(cilindros_de_colisao(*t), 4);  // só as pernas
        for (const char* nome : {"Estrutura", "Cordas", "Colmo", "Mastro"})
            EXPECT_NE(achar<motor::InstanciaMalha>(*t, nome), nullptr) << nome;
        EXPECT_EQ(abaixo<motor::No3D>(*t, "Braseiro").size(), 1u);
        auto es = abaixo<motor::No3D>(*t, "Estandarte");
        ASSERT_EQ(es.size(), 1u);
        EXPECT_EQ(es[0]->posicao(), Vetor3(-1.85f, altura + 5.0f, 1.85f));
    }
    EXPECT_EQ(kit->nome("TorreDeVigia"), "TorreDeVigia3");
}

TEST_F(KitCasas, TorreFundidaGuardaPanoChamaELuz) {
    // A fusão junta os lotes de material igual das três torres e deixa de fora o pano do estandarte; a
    // torre continua com a luz do braseiro e a chama.
    for (float x : {10.0f, 20.0f}) kit->torre(raiz, Vetor3(x, 0, 0));
    auto* t = kit->torre(raiz, Vetor3(0));
    const auto desenham = [&] {
        size_t n = 0;
        for (auto* m : abaixo<motor::InstanciaMalha>(raiz))
            if (m->malha() && m->malha()->contar_vertices() > 0) ++n;
        return n;
    };
    const size_t antes = desenham();
    fundir(k, raiz);
    EXPECT_LE(desenham() * 2, antes);
    auto* pano = achar<motor::InstanciaMalha>(*t, "Pano");
    ASSERT_NE(pano, nullptr);
    EXPECT_NE(pano->malha(), nullptr);
    EXPECT_EQ(abaixo<motor::LuzOmni>(*t).size(), 1u);
    EXPECT_FALSE(abaixo<motor::InstanciaMalha>(raiz, "Fundida").empty());
}

// --- emblema e estandarte ---

TEST(KitEmblema, PixelsDoEmblema) {
    const motor::Imagem e = Kit::_desenhar_emblema(256, Cor(0, 0, 0, 0), true);
    EXPECT_EQ(e.pixel(0, 0).a, 0);
    // Centro: na haste do tridente, ouro opaco.
    const motor::Pixel centro = e.pixel(128, 128);
    EXPECT_EQ(centro, motor::Pixel::de_cor(Cor::hex("d8b97a")));
    // O centro da espiral (0, 0.28) cai na haste: ouro por cima da sálvia.
    EXPECT_EQ(e.pixel(128, 128 + int(0.28f * 128)), motor::Pixel::de_cor(Cor::hex("d8b97a")));
    // Aro: em d = 0.93 o ouro escurece só 0.15.
    const int x = 128 + int(0.93f * 128);
    const Cor aro = e.pixel(x, 128).cor();
    EXPECT_NEAR(aro.r, Cor::hex("d8b97a").r * 0.85f, 0.02f);
    // Sem aro o campo verde vai até a borda.
    const motor::Imagem s = Kit::_desenhar_emblema(256, Cor(0, 0, 0, 0), false);
    const Cor campo = s.pixel(x, 128).cor();
    EXPECT_LT(campo.r, 0.25f);
    EXPECT_GT(campo.g, campo.r);
}

TEST(KitEmblema, PanoDoEstandarteETexturasUmaVez) {
    const motor::Imagem b = Kit::_desenhar_estandarte();
    ASSERT_EQ(b.largura(), 128);
    ASSERT_EQ(b.altura(), 320);
    EXPECT_EQ(b.pixel(64, 36), motor::Pixel::de_cor(Cor::hex("b89a5e")));
    // Borda: o pano misturado 70 % para o marrom.
    const Cor borda = b.pixel(3, 100).cor();
    const Cor esperada = Cor::hex("241f1b").interpolada(Cor::hex("5a4630"), 0.7f);
    EXPECT_NEAR(borda.r, esperada.r, 0.03f);
    EXPECT_NEAR(borda.g, esperada.g, 0.03f);
    // Dentro da área do emblema: o ouro da haste no meio dele.
    EXPECT_EQ(b.pixel(9 + 55, 70 + 55), motor::Pixel::de_cor(Cor::hex("d8b97a")));
    EXPECT_EQ(Kit::textura_emblema(), Kit::textura_emblema());
    EXPECT_EQ(Kit::textura_estandarte(), Kit::textura_estandarte());
}

TEST_F(KitCasas, EstandarteEEmblemaNosNos) {
    auto* e = kit->estandarte(raiz, Vetor3(0, 5, 0), 1.3f, 3.2f, 45.0f);
    EXPECT_EQ(e->nome(), "Estandarte1");
    auto* pano = achar<motor::InstanciaMalha>(*e, "Pano");
    ASSERT_NE(pano, nullptr);
    EXPECT_TRUE(pano->tem_meta("nao_fundir"));
    EXPECT_NEAR(pano->posicao().y, -1.65f, 1e-5f);
    ASSERT_EQ(kit->animadas.size(), 1u);
    EXPECT_EQ(kit->animadas[0].tipo, "estandarte");
    EXPECT_NEAR(kit->animadas[0].base.y, motor::radianos(45.0f), 1e-5f);
    auto* m = kit->emblema(raiz, Vetor3(1, 2, 3), 2.2f);
    EXPECT_NE(achar<motor::InstanciaMalha>(*m, "Disco"), nullptr);
    const auto faces = abaixo<motor::InstanciaMalha>(*m, "Face");
    ASSERT_EQ(faces.size(), 2u);
    for (auto* f : faces) EXPECT_TRUE(f->tem_meta("nao_fundir"));
    EXPECT_NEAR(std::abs(faces[0]->posicao().z), 0.085f, 1e-6f);
    EXPECT_EQ(kit->medidas.back()["tipo"], "emblema");
}

TEST_F(KitCasas, PortalPalicadaArcoERegistro) {
    motor::No3D* g = raiz.criar_filho<motor::No3D>("Portal");
    RegistroPortal r;
    // 14 juntas do arco e 9 estacas de cada lado (int(5.2/0.55)).
    const int n = sorteios(k.rng, [&] { r = kit->portal(*g, 9.0f); });
    EXPECT_EQ(n, 14 + 2 * 9);
    EXPECT_FLOAT_EQ(r.abertura, 4.6f);
    EXPECT_FLOAT_EQ(r.z_palicada, -1.6f);
    EXPECT_NEAR(r.alto_arco.x, 0.0f, 0.2f);
    EXPECT_NEAR(r.alto_arco.y, 9.9f, 0.1f);
    EXPECT_EQ(Kit::ponto_arco(9.0f, 0), Vetor3(-4.7f, -1.0f, 0.3f));
    float mais_alto = 0;
    int k_alto = 0;
    for (int i = 0; i <= 14; ++i)
        if (Kit::ponto_arco(9.0f, i).y > mais_alto) mais_alto = Kit::ponto_arco(9.0f, i).y, k_alto = i;
    EXPECT_EQ(k_alto, 11);
    EXPECT_NEAR(mais_alto, 10.3f, 0.1f);
    auto emb = abaixo<motor::No3D>(*g, "Emblema");
    ASSERT_EQ(emb.size(), 1u);
    EXPECT_NEAR(emb[0]->posicao().y, r.alto_arco.y - 3.0f, 1e-4f);
    EXPECT_EQ(abaixo<motor::No3D>(*g, "Braseiro").size(), 2u);
    EXPECT_EQ(abaixo<motor::No3D>(*g, "CranioDeFera").size(), 1u);
    EXPECT_EQ(abaixo<motor::CorpoEstatico>(*g, "ColisaoPalicada").size(), 2u);
    EXPECT_EQ(cilindros_de_colisao(*g), 2);
    EXPECT_EQ(kit->medidas.back()["tipo"], "portal");
}

TEST_F(KitCasas, CranioEscaladoEChifresSemGrupo) {
    kit->cranio_fera(raiz, Vetor3(0), 0.7f, 10.0f);
    auto* c = achar<motor::No3D>(raiz, "CranioDeFera1");
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->escala().x, 0.7f, 1e-5f);
    auto* cranio = achar<motor::InstanciaMalha>(*c, "Cranio");
    ASSERT_NE(cranio, nullptr);
    EXPECT_EQ(achar<motor::InstanciaMalha>(*c, "Orbitas")->material_override, k.m("escuro"));
    kit->chifres(raiz, Vetor3(0), 1.0f);
    kit->chifres(raiz, Vetor3(3, 0, 0), 2.0f);
    const auto cs = teste::filhos<motor::InstanciaMalha>(raiz, "Chifres");
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_NEAR(cs[1]->malha()->aabb().tamanho.y, 2 * cs[0]->malha()->aabb().tamanho.y, 1e-3f);
}

// --- fogo e vida ---

TEST_F(KitCasas, BraseiroSemPosteEPadrao) {
    auto* b = kit->braseiro(raiz, Vetor3(1, 2, 3), 0.0f, 0.8f);
    EXPECT_EQ(b->nome(), "Braseiro1");
    EXPECT_EQ(achar<motor::InstanciaMalha>(*b, "Poste"), nullptr);
    auto* gaiola = achar<motor::InstanciaMalha>(*b, "Gaiola");
    ASSERT_NE(gaiola, nullptr);
    EXPECT_NEAR(gaiola->malha()->aabb().posicao.y, -0.02f, 0.03f);
    EXPECT_NEAR(gaiola->malha()->aabb().fim().y, 0.496f + 0.02f, 0.01f);
    auto luzes = abaixo<motor::LuzOmni>(*b);
    ASSERT_EQ(luzes.size(), 1u);
    EXPECT_NEAR(luzes[0]->posicao().y, 0.8f, 1e-5f);
    EXPECT_NEAR(luzes[0]->energia, 1.76f, 1e-5f);
    EXPECT_NEAR(luzes[0]->alcance, 8.0f, 1e-5f);
    auto* p = kit->braseiro(raiz, Vetor3(0));
    auto* poste = achar<motor::InstanciaMalha>(*p, "Poste");
    ASSERT_NE(poste, nullptr);
    EXPECT_NEAR(poste->malha()->aabb().posicao.y, -0.4f, 1e-4f);
    EXPECT_EQ(kit->fogos.size(), 2u);
    EXPECT_EQ(kit->luzes.size(), 2u);
    ASSERT_EQ(kit->fuligem_em.size(), 2u);
    EXPECT_EQ(kit->fuligem_em[0], Vetor3(1, 2, 3));
    EXPECT_TRUE(abaixo<motor::CorpoEstatico>(raiz).empty());
}

TEST_F(KitCasas, LanternaVaralSemFogoEGuindasteSemSorteio) {
    kit->lanterna(raiz, Vetor3(0, 3, 0));
    EXPECT_EQ(kit->fogos.size(), 1u);
    EXPECT_TRUE(kit->fuligem_em.empty());
    // Sem os modelos dos peixes o varal ainda sorteia o passo de cada vaga da fileira.
    int n = sorteios(k.rng, [&] { kit->varal(raiz, Vetor3(5, 0, 0), 0.0f, 5.0f, false); });
    EXPECT_GT(n, 2);
    EXPECT_EQ(kit->fogos.size(), 1u);
    EXPECT_EQ(kit->luzes.size(), 1u);
    EXPECT_TRUE(kit->fuligem_em.empty());
    kit->varal(raiz, Vetor3(9, 0, 0), 0.0f, 5.0f, true);
    EXPECT_EQ(kit->fogos.size(), 2u);
    EXPECT_EQ(kit->fogos[1].obter()->nome(), "FogoDeDefumar1");
    ASSERT_EQ(kit->fuligem_em.size(), 1u);
    EXPECT_EQ(kit->fuligem_em[0], Vetor3(9, 0, 0));
    EXPECT_EQ(sorteios(k.rng, [&] { kit->guindaste(raiz, Vetor3(0), 0.0f); }), 0);
}

TEST_F(KitCasas, FumacaEVagalumes) {
    struct Caso {
        float forca;
        int particulas;
        float min, max;
    };
    for (const Caso& c : {Caso{0.6f, 10, 0.48f, 0.96f}, Caso{1.0f, 14, 0.8f, 1.6f}}) {
        auto* f = kit->fumaca(raiz, Vetor3(0, 1, 0), c.forca);
        EXPECT_EQ(f->quantidade(), c.particulas);
        EXPECT_NEAR(f->escala_min, c.min, 1e-5f);
        EXPECT_NEAR(f->escala_max, c.max, 1e-5f);
        EXPECT_TRUE(f->esta_no_grupo("s1_particulas"));
        EXPECT_TRUE(f->tem_meta("nao_fundir"));
    }
    auto* v = kit->vagalumes(raiz, motor::Aabb(Vetor3(-18, -0.1f, -18), Vetor3(36, 2.6f, 36)), 90);
    EXPECT_EQ(v->nome(), "Vagalumes1");
    teste::perto(v->posicao(), Vetor3(0, 1.2f, 0));
    teste::perto(v->extensao_caixa, Vetor3(18, 1.3f, 18));
    EXPECT_EQ(v->quantidade(), 90);
    EXPECT_FLOAT_EQ(v->pre_processo, 5.0f);
}

TEST_F(KitCasas, CogumelosSemModeloNaoFazemNada) {
    // Numa pasta sem assets/modelos o arquivo do cogumelo falta, exista ou não no projeto.
    const std::filesystem::path antes_dir = std::filesystem::current_path();
    const std::filesystem::path vazia = std::filesystem::path(::testing::TempDir()) / "sem_modelos";
    std::filesystem::create_directories(vazia);
    std::filesystem::current_path(vazia);
    motor::CapturaRegistro cap;
    const size_t antes = raiz.contar_filhos();
    auto* resultado = kit->cogumelos(raiz, {Vetor3(0), Vetor3(1, 0, 0)});
    std::filesystem::current_path(antes_dir);
    EXPECT_EQ(resultado, nullptr);
    EXPECT_EQ(raiz.contar_filhos(), antes);
    EXPECT_EQ(kit->brilho_cogumelos, nullptr);
    ASSERT_FALSE(cap.avisos().empty());
    EXPECT_EQ(cap.avisos()[0].rfind("Modelo ausente: ", 0), 0u);
}

TEST_F(KitCasas, AnimarMoveEstandartesECanoasEPulaOsLiberados) {
    auto* e = kit->estandarte(raiz, Vetor3(0), 1.2f, 3.0f, 0.0f);
    kit->animadas[0].fase = 0.0f;
    for (int i = 0; i < 5; ++i) kit->canoa(raiz, Vetor3(float(i), 0.9f, 0));
    ASSERT_EQ(kit->animadas.size(), 6u);
    EXPECT_NE(kit->animadas[1].fase, kit->animadas[2].fase);
    kit->animadas[1].fase = motor::PI / 2;
    kit->animar(0.0);
    EXPECT_NEAR(glm::length(e->rotacao_graus()), 0.0f, 1e-4f);
    auto* canoa = kit->animadas[1].no.obter();
    EXPECT_NEAR(canoa->posicao().y, 0.9f + 0.04f, 1e-5f);
    EXPECT_NEAR(motor::radianos(canoa->rotacao_graus().z), 0.025f, 1e-5f);
    // Uma canoa liberada pela cena fica no registro e é pulada.
    raiz.remover_filho(canoa).reset();
    kit->animar(1.0);
    EXPECT_EQ(kit->animadas.size(), 6u);
}

TEST_F(KitCasas, CanoasComAsMesmasMalhasUmaPorMaterial) {
    // O casco e o remo fundidos uma vez: cada canoa desenha uma superfície por material (uma chamada cada),
    // as mesmas malhas em todas (as sombras saem instanciadas), com os triângulos dos dois modelos; outra
    // escala sai do tamanho dela.
    auto* a = kit->canoa(raiz, Vetor3(0, 0.9f, 0));
    auto* b = kit->canoa(raiz, Vetor3(5, 0.9f, 0), 40.0f);
    auto* grande = kit->canoa(raiz, Vetor3(10, 0.9f, 0), 0.0f, 3.0f);
    const auto malhas = [](const motor::No& g) { return abaixo<motor::InstanciaMalha>(g); };
    std::set<const motor::Material*> materiais;
    size_t triangulos = 0, superficies = 0;
    motor::Aabb caixa_a, caixa_grande;
    ASSERT_EQ(malhas(*a).size(), malhas(*b).size());
    ASSERT_EQ(malhas(*a).size(), malhas(*grande).size());
    for (size_t i = 0; i < malhas(*a).size(); ++i) {
        const motor::InstanciaMalha* pa = malhas(*a)[i];
        EXPECT_EQ(pa->malha(), malhas(*b)[i]->malha());
        EXPECT_TRUE(pa->sombra);
        superficies += pa->malha()->contar_superficies();
        for (size_t s = 0; s < pa->malha()->contar_superficies(); ++s)
            materiais.insert(pa->material_ativo(s).get());
        triangulos += pa->malha()->contar_triangulos();
        const motor::Aabb ca = pa->malha()->aabb().transformada(pa->transformacao_global());
        caixa_a = i == 0 ? ca : caixa_a.uniao(ca);
        const motor::InstanciaMalha* pg = malhas(*grande)[i];
        const motor::Aabb cg = pg->malha()->aabb().transformada(pg->transformacao_global());
        caixa_grande = i == 0 ? cg : caixa_grande.uniao(cg);
    }
    EXPECT_EQ(superficies, 2u);
    EXPECT_EQ(materiais, (std::set<const motor::Material*>{kit->m("madeira_molhada").get(),
                                                           kit->m("madeira_seca").get()}));
    EXPECT_NEAR(caixa_grande.tamanho.x, caixa_a.tamanho.x * 3.0f / 2.4f, 1e-3f);
    motor::No3D modelos;
    k.modelo(modelos, "natureza/canoe.glb", Vetor3(0), 2.4f);
    k.modelo(modelos, "natureza/canoe_paddle.glb", Vetor3(0), 2.4f);
    size_t dos_modelos = 0;
    for (const motor::InstanciaMalha* m : abaixo<motor::InstanciaMalha>(modelos))
        dos_modelos += m->malha()->contar_triangulos();
    EXPECT_GT(dos_modelos, 0u);
    EXPECT_EQ(triangulos, dos_modelos);
}

}  // namespace
}  // namespace ididu
