// Listas de desenho: junção de lotes, recorte, modulação, geometria das primitivas, estilos de caixa
// (plana e nove fatias), camadas em ordem e redesenho só quando algo mudou.
#include "ajuda_ui.hpp"

#include "motor/imagem/imagem.hpp"
#include "motor/render/material_canvas.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace motor::teste {
namespace {

uint8_t alfa(const Vertice2D& v) {
    return uint8_t(v.cor & 0xff);
}

// Área coberta pelos triângulos do lote (soma das áreas com sinal desprezado).
float area_lote(const ListaDesenho2D& l, const Lote2D& lote) {
    float a = 0;
    for (uint32_t i = lote.primeiro_indice; i + 2 < lote.primeiro_indice + lote.contagem_indices; i += 3) {
        const Vertice2D &p = l.vertices[l.indices[i]], &q = l.vertices[l.indices[i + 1]],
                        &r = l.vertices[l.indices[i + 2]];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

std::shared_ptr<Textura> textura_teste(int w = 64, int h = 64) {
    return Textura::de_imagem(Imagem(w, h), false);
}

TEST(Desenho2D, LotesJuntamAteMudarTexturaShaderOuRecorte) {
    ListaDesenho2D l;
    Desenho2D d(l);
    auto a = textura_teste(), b = textura_teste();
    d.retangulo(Retangulo(0, 0, 10, 10), BRANCO);
    d.retangulo(Retangulo(10, 0, 10, 10), PRETO);
    EXPECT_EQ(l.lotes.size(), 1u);
    d.textura(a, Retangulo(0, 0, 64, 64));
    d.textura(a, Retangulo(64, 0, 64, 64));
    EXPECT_EQ(l.lotes.size(), 2u);
    d.textura(b, Retangulo(0, 0, 64, 64));
    d.retangulo(Retangulo(0, 0, 5, 5), BRANCO);
    EXPECT_EQ(l.lotes.size(), 4u);
    d.empurrar_recorte(Retangulo(0, 0, 50, 50));
    d.retangulo(Retangulo(0, 0, 5, 5), BRANCO);
    EXPECT_EQ(l.lotes.size(), 5u);
    EXPECT_EQ(l.lotes.back().recorte, Retangulo(0, 0, 50, 50));
    d.retirar_recorte();
    auto mascara = std::make_shared<MaterialCanvas>("assets/shaders/mascara_circular");
    d.empurrar_shader(mascara);
    d.textura(a, Retangulo(0, 0, 8, 8));
    d.retirar_shader();
    EXPECT_EQ(l.lotes.size(), 6u);
    EXPECT_EQ(l.lotes.back().shader, mascara);
    // Índices contínuos, seis por quadrilátero.
    uint32_t soma = 0;
    for (const Lote2D& lote : l.lotes) {
        EXPECT_EQ(lote.primeiro_indice, soma);
        soma += lote.contagem_indices;
    }
    EXPECT_EQ(soma, l.indices.size());
    EXPECT_EQ(soma, 8u * 6u);
}

TEST(Desenho2D, RecorteVazioNaoDesenhaEDeslocamentoSoma) {
    ListaDesenho2D l;
    Desenho2D d(l);
    d.empurrar_deslocamento(Vetor2(10, 20));
    d.empurrar_recorte(Retangulo(0, 0, 10, 10));
    d.empurrar_recorte(Retangulo(50, 50, 10, 10));
    EXPECT_TRUE(d.tudo_recortado());
    d.retangulo(Retangulo(0, 0, 5, 5), BRANCO);
    EXPECT_TRUE(l.lotes.empty());
    d.retirar_recorte();
    d.retangulo(Retangulo(1, 2, 3, 4), BRANCO);
    ASSERT_EQ(l.lotes.size(), 1u);
    // Recorte e vértices em coordenadas da lista.
    EXPECT_EQ(l.lotes[0].recorte, Retangulo(10, 20, 10, 10));
    EXPECT_EQ(l.vertices[0].x, 11.0f);
    EXPECT_EQ(l.vertices[0].y, 22.0f);
}

TEST(Desenho2D, ModulacaoMultiplicaAsCores) {
    ListaDesenho2D l;
    Desenho2D d(l);
    d.empurrar_modulacao(Cor(1, 0.5f, 1, 0.5f));
    d.retangulo(Retangulo(0, 0, 1, 1), Cor(1, 1, 1, 1));
    EXPECT_EQ(l.vertices[0].cor, Cor(1, 0.5f, 1, 0.5f).para_rgba8());
    // Cor que a modulação deixa transparente não gera nada.
    d.empurrar_modulacao(Cor(1, 1, 1, 0));
    d.retangulo(Retangulo(0, 0, 1, 1), BRANCO);
    EXPECT_EQ(l.vertices.size(), 4u);
}

TEST(Desenho2D, PolilinhaSuaveTemMioloEFranja) {
    ListaDesenho2D l;
    Desenho2D d(l);
    const Vetor2 pts[3] = {Vetor2(0, 0), Vetor2(100, 0), Vetor2(100, 100)};
    d.polilinha(pts, Cor(1, 0, 0, 1), 4.0f, false, true);
    ASSERT_EQ(l.vertices.size(), 12u);
    // No primeiro ponto: franja (alfa 0) a 2,5 px, miolo opaco a 1,5 px.
    EXPECT_EQ(alfa(l.vertices[0]), 0);
    EXPECT_EQ(alfa(l.vertices[1]), 255);
    EXPECT_EQ(alfa(l.vertices[2]), 255);
    EXPECT_EQ(alfa(l.vertices[3]), 0);
    EXPECT_NEAR(std::abs(l.vertices[1].y - l.vertices[2].y), 3.0f, 1e-4);
    EXPECT_NEAR(std::abs(l.vertices[0].y - l.vertices[3].y), 5.0f, 1e-4);
    // Aberta: dois segmentos, três faixas de dois triângulos cada.
    EXPECT_EQ(l.indices.size(), 2u * 3u * 6u);
    // Fechada: um segmento a mais.
    ListaDesenho2D f;
    Desenho2D df(f);
    df.polilinha(pts, BRANCO, 2.0f, true, true);
    EXPECT_EQ(f.indices.size(), 3u * 3u * 6u);
    // Sem suavizar: dois vértices por ponto, largura cheia.
    ListaDesenho2D n;
    Desenho2D dn(n);
    dn.polilinha(pts, BRANCO, 4.0f, false, false);
    ASSERT_EQ(n.vertices.size(), 6u);
    EXPECT_NEAR(std::abs(n.vertices[0].y - n.vertices[1].y), 4.0f, 1e-4);
}

TEST(Desenho2D, PoligonoConcavoCobreAAreaCerta) {
    // A seta do jogador (côncava): área pelo laço de Gauss.
    const Vetor2 p(50, 50), fwd(0, -1), lado(1, 0);
    const float t = 10;
    const Vetor2 pts[4] = {p + fwd * t, p - 0.6f * t * fwd + 0.7f * t * lado, p - 0.25f * t * fwd,
                           p - 0.6f * t * fwd - 0.7f * t * lado};
    float esperada = 0;
    for (int i = 0; i < 4; ++i) {
        const Vetor2 &a = pts[i], &b = pts[(i + 1) % 4];
        esperada += a.x * b.y - b.x * a.y;
    }
    esperada = std::abs(esperada) * 0.5f;
    ListaDesenho2D l;
    Desenho2D d(l);
    d.poligono(pts, BRANCO);
    ASSERT_EQ(l.lotes.size(), 1u);
    EXPECT_EQ(l.indices.size(), 6u);
    EXPECT_NEAR(area_lote(l, l.lotes[0]), esperada, 1e-3);
}

// Peças de teste para juntar_lotes: um retângulo por peça, com textura (0 = lisa) e recorte próprios.
struct Peca {
    Retangulo r;
    int textura = 0;
    Retangulo recorte{};
};

ListaDesenho2D desenhar_pecas(const std::vector<Peca>& pecas) {
    static const std::shared_ptr<Textura> texturas[3] = {nullptr, textura_teste(2, 2), textura_teste(2, 2)};
    ListaDesenho2D l;
    Desenho2D d(l);
    for (const Peca& p : pecas) {
        if (!p.recorte.vazio()) d.empurrar_recorte(p.recorte);
        if (p.textura)
            d.textura(texturas[p.textura], p.r, Cor(1, 1, 1, 0.5f));
        else
            d.retangulo(p.r, Cor(1, 0, 0, 0.5f));
        if (!p.recorte.vazio()) d.retirar_recorte();
    }
    return l;
}

// Um lote volta para o último igual só por cima de lotes cuja caixa ele não toca; a ordem de tudo o que se
// sobrepõe fica, e nenhum triângulo some nem se repete.
TEST(Desenho2D, JuntarLotesSoPassaPorCimaDoQueNaoToca) {
    struct Caso {
        const char* nome;
        std::vector<Peca> pecas;
        std::vector<size_t> pecas_por_lote;  // depois de juntar, na ordem
    };
    const std::vector<Caso> casos = {
        {"passa por cima de quem não toca",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 1}},
         {2, 1}},
        {"não passa por cima de quem cobre",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{28, 8, 10, 10}, 1}},
         {1, 1, 1}},
        {"encostar conta como tocar",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{30, 0, 10, 10}, 1}},
         {1, 1, 1}},
        {"a caixa vale cortada pelo recorte",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 100, 100}, 2, {20, 0, 30, 30}}, {{115, 90, 10, 10}, 1}},
         {2, 1}},
        {"recorte diferente não junta",
         {{{0, 0, 10, 10}, 1}, {{20, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 1, {40, 0, 5, 5}}},
         {1, 1, 1}},
        {"lisa e com textura não juntam",
         {{{0, 0, 10, 10}, 0}, {{20, 0, 10, 10}, 2}, {{40, 0, 10, 10}, 1}},
         {1, 1, 1}},
        {"para no primeiro igual",
         {{{0, 0, 10, 10}, 1},
          {{20, 0, 10, 10}, 2},
          {{40, 0, 10, 10}, 1},
          {{60, 0, 10, 10}, 2},
          {{80, 0, 10, 10}, 1}},
         {3, 2}},
    };
    for (const Caso& c : casos) {
        ListaDesenho2D l = desenhar_pecas(c.pecas);
        const ListaDesenho2D antes = l;
        juntar_lotes(l);
        ASSERT_EQ(l.lotes.size(), c.pecas_por_lote.size()) << c.nome;
        EXPECT_EQ(l.indices.size(), antes.indices.size()) << c.nome;
        EXPECT_EQ(l.vertices.size(), antes.vertices.size()) << c.nome;
        // Cada peça são dois triângulos (seis índices) e as peças de um lote seguem a ordem em que vieram.
        std::vector<const Peca*> usadas;
        size_t indice = 0;
        for (size_t k = 0; k < l.lotes.size(); ++k) {
            EXPECT_EQ(l.lotes[k].primeiro_indice, indice) << c.nome;
            EXPECT_EQ(l.lotes[k].contagem_indices, 6 * c.pecas_por_lote[k]) << c.nome << ", lote " << k;
            indice += l.lotes[k].contagem_indices;
        }
        for (size_t k = 0; k + 6 <= l.indices.size(); k += 6) {
            // O centro dos seis vértices é o da peça, que só ela contém.
            Vetor2 centro(0);
            for (size_t i = k; i < k + 6; ++i)
                centro += Vetor2(l.vertices[l.indices[i]].x, l.vertices[l.indices[i]].y);
            centro /= 6.0f;
            for (const Peca& p : c.pecas)
                if (p.r.contem(centro)) usadas.push_back(&p);
        }
        ASSERT_EQ(usadas.size(), c.pecas.size()) << c.nome;
        for (size_t a = 0; a < usadas.size(); ++a)
            for (size_t b = a + 1; b < usadas.size(); ++b) {
                EXPECT_NE(usadas[a], usadas[b]) << c.nome;
                // Peças que se tocam (no que o recorte deixa) desenham na ordem de antes.
                const auto visivel = [](const Peca* p) {
                    return p->recorte.vazio() ? p->r : p->r.interseccao(p->recorte).value_or(Retangulo{});
                };
                const Retangulo ra = visivel(usadas[a]), rb = visivel(usadas[b]);
                const bool tocam = ra.posicao.x <= rb.fim().x && rb.posicao.x <= ra.fim().x &&
                                   ra.posicao.y <= rb.fim().y && rb.posicao.y <= ra.fim().y;
                if (tocam) {
                    EXPECT_LT(usadas[a], usadas[b]) << c.nome;
                }
            }
    }
}

TEST(Desenho2D, CirculoEArcoComSegmentos) {
    // Quanto a corda de n lados entra num círculo de raio r.
    const auto flecha = [](float r, float angulo, int n) {
        return r * (1 - std::cos(angulo / float(2 * n)));
    };
    struct Caso {
        float raio;
        int pedidos;
    };
    // Grande fica com os lados pedidos; pequeno, com os que bastam para a corda não aparecer.
    for (const Caso c : {Caso{400, 48}, Caso{10, 48}, Caso{2, 16}, Caso{0.5f, 8}}) {
        ListaDesenho2D l;
        Desenho2D d(l);
        d.circulo(Vetor2(0), c.raio, BRANCO, c.pedidos, false);
        const int n = int(l.vertices.size());
        EXPECT_LE(n, c.pedidos) << c.raio;
        EXPECT_GE(n, 3) << c.raio;
        // Com menos lados que os pedidos, os que bastam: nenhum a mais, nenhum a menos.
        if (n < c.pedidos) {
            EXPECT_LE(flecha(c.raio, TAU, n), 0.15f + 1e-4f) << c.raio;
        }
        if (n < c.pedidos && n > 3) {
            EXPECT_GT(flecha(c.raio, TAU, n - 1), 0.15f) << c.raio;
        }
        if (c.raio > 100) {
            EXPECT_EQ(n, c.pedidos);
        }
        EXPECT_NEAR(area_lote(l, l.lotes[0]), float(n) * 0.5f * c.raio * c.raio * std::sin(TAU / float(n)),
                    1e-2f * c.raio * c.raio)
            << c.raio;
    }
    // O arco mede pela borda de fora do traço.
    ListaDesenho2D a;
    Desenho2D da(a);
    da.arco(Vetor2(0), 10, 0, PI, 20, BRANCO, 2, false);
    const int n = int(a.vertices.size()) / 2 - 1;
    EXPECT_LT(n, 20);
    EXPECT_LE(flecha(11, PI, n), 0.15f + 1e-4f);
    EXPECT_GT(flecha(11, PI, n - 1), 0.15f);
}

TEST(EstiloCaixa, PlanaSemRaioENitidaComBordaPorDentro) {
    EstiloCaixaPlana e(Cor(0, 0, 1));
    e.cor_borda = Cor(1, 0, 0);
    e.definir_largura_borda(2);
    ListaDesenho2D l;
    Desenho2D d(l);
    e.desenhar(d, Retangulo(10, 10, 100, 50));
    // Borda e miolo somam o retângulo inteiro, sem sobrepor.
    EXPECT_NEAR(area_lote(l, l.lotes[0]), 100 * 50, 1e-3);
    for (const Vertice2D& v : l.vertices) {
        EXPECT_GE(v.x, 10.0f);
        EXPECT_LE(v.x, 110.0f);
        EXPECT_EQ(alfa(v), 255);
    }
}

TEST(EstiloCaixa, PlanaArredondadaSuavizadaFicaNoRetanguloComFranjaTransparente) {
    EstiloCaixaPlana e(Cor(0.1f, 0.2f, 0.1f, 0.94f));
    e.cor_borda = Cor(0.8f, 0.6f, 0.3f, 0.55f);
    e.definir_largura_borda(1);
    e.definir_raio(10);
    e.definir_margens_conteudo(18, 10.8f, 18, 10.8f);
    ListaDesenho2D l;
    Desenho2D d(l);
    const Retangulo r(0, 0, 200, 100);
    e.desenhar(d, r);
    ASSERT_FALSE(l.vertices.empty());
    int transparentes = 0;
    for (const Vertice2D& v : l.vertices) {
        EXPECT_TRUE(r.crescido(0.51f).contem(Vetor2(v.x, v.y))) << v.x << "," << v.y;
        if (alfa(v) == 0) ++transparentes;
    }
    EXPECT_GT(transparentes, 0);
    // A área é a do retângulo menos os cantos (4 × (1 - π/4) × r²) mais meia franja no perímetro.
    const float cantos = 4 * (1 - PI / 4) * 100;
    const float perimetro = 2 * (200 + 100) - 8 * 10 + TAU * 10;
    EXPECT_NEAR(area_lote(l, l.lotes[0]), 200 * 100 - cantos + 0.5f * perimetro, 20);
    EXPECT_EQ(e.tamanho_minimo(), Vetor2(36, 21.6f));
    EXPECT_EQ(e.area_conteudo(r), Retangulo(18, 10.8f, 164, 78.4f));
    // Tudo transparente: nada.
    EstiloCaixaPlana vazia(TRANSPARENTE);
    vazia.cor_borda = TRANSPARENTE;
    ListaDesenho2D nada;
    Desenho2D dn(nada);
    vazia.desenhar(dn, r);
    EXPECT_TRUE(nada.lotes.empty());
}

TEST(EstiloCaixa, NoveFatiasEsticaOMeioEMantemOsCantos) {
    EstiloCaixaTextura e;
    e.textura = textura_teste(64, 64);
    e.regiao = Retangulo(0, 0, 32, 32);
    e.definir_fatias(8, 8, 8, 8);
    ListaDesenho2D l;
    Desenho2D d(l);
    e.desenhar(d, Retangulo(0, 0, 100, 60));
    ASSERT_EQ(l.lotes.size(), 1u);
    ASSERT_EQ(l.vertices.size(), 9u * 4u);
    // Canto superior esquerdo: 8 × 8 no destino e na origem (UV 0 a 8/64).
    EXPECT_EQ(l.vertices[0].x, 0.0f);
    EXPECT_EQ(l.vertices[2].x, 8.0f);
    EXPECT_FLOAT_EQ(l.vertices[2].u, 8.0f / 64);
    // Último quadrilátero: canto inferior direito.
    const Vertice2D& fim = l.vertices[35 - 1];
    EXPECT_EQ(fim.x, 100.0f);
    EXPECT_FLOAT_EQ(fim.u, 32.0f / 64);
    // Ladrilhando o meio: mais pedaços, o último cortado.
    e.modo_h = ModoFatia::LADRILHAR;
    ListaDesenho2D t;
    Desenho2D dt(t);
    e.desenhar(dt, Retangulo(0, 0, 100, 60));
    // Meio horizontal de 84 px com ladrilho de 16: 6 pedaços (o último com 4 px) em cada uma das 3 linhas.
    EXPECT_EQ(t.vertices.size(), 3u * (1u + 6u + 1u) * 4u);
    // Ajustar: inteiro de ladrilhos esticados (84 / 16 ≈ 5).
    e.modo_h = ModoFatia::LADRILHAR_AJUSTE;
    ListaDesenho2D a;
    Desenho2D da(a);
    e.desenhar(da, Retangulo(0, 0, 100, 60));
    EXPECT_EQ(a.vertices.size(), (3u * 2u + 3u * 5u) * 4u);
}

class DesenhoInterface : public UiTeste {};

TEST_F(DesenhoInterface, CamadasEmOrdemEListasRefeitasSoQuandoMuda) {
    auto* baixa = cena->criar_filho<CamadaCanvas>("Baixa", 5);
    auto* alta = cena->criar_filho<CamadaCanvas>("Alta", 40);
    baixa->criar_filho<RetanguloCor>("Fundo", PRETO)->definir_tamanho(Vetor2(10, 10));
    alta->criar_filho<RetanguloCor>("Cortina", PRETO)->definir_tamanho(Vetor2(10, 10));
    auto* rotulo = camada->criar_filho<Rotulo>("Nome", "Radazuzor");
    auto listas = ui->montar_listas();
    ASSERT_EQ(listas.size(), 3u);
    EXPECT_EQ(listas[0]->camada, 5);
    EXPECT_EQ(listas[1]->camada, 10);
    EXPECT_EQ(listas[2]->camada, 40);
    EXPECT_EQ(ui->listas_refeitas(), 3);
    // A primeira montagem criou a página de glifos: a segunda refaz tudo para juntar as cores lisas a ela.
    ui->montar_listas();
    EXPECT_EQ(ui->listas_refeitas(), 3);
    // Nada mudou: nada refeito.
    ui->montar_listas();
    EXPECT_EQ(ui->listas_refeitas(), 0);
    // O texto muda: só a camada dele.
    rotulo->definir_texto("Vovededuv");
    ui->montar_listas();
    EXPECT_EQ(ui->listas_refeitas(), 1);
    // Esconder um controle muda a camada dele.
    alta->obter_no_como<Controle>("Cortina")->esconder();
    listas = ui->montar_listas();
    EXPECT_EQ(ui->listas_refeitas(), 1);
    EXPECT_EQ(listas.size(), 2u);
    // Camada escondida não é entregue.
    baixa->esconder();
    EXPECT_EQ(ui->montar_listas().size(), 1u);
}

TEST_F(DesenhoInterface, TextoVaiEmLoteDaPaginaDoAtlas) {
    auto* col = camada->criar_filho<CaixaVertical>("Col");
    auto t = std::make_shared<Tema>(*tema);
    auto painel = std::make_shared<EstiloCaixaPlana>(Cor(0.1f, 0.1f, 0.1f));
    painel->definir_raio(6);
    t->definir_estilo("ConteinerPainel", "painel", painel);
    col->definir_tema(t);
    for (int i = 0; i < 3; ++i) {
        auto* p = col->criar_filho<ConteinerPainel>("P" + std::to_string(i));
        p->criar_filho<Rotulo>("R", "Ação, coração, pântano");
    }
    ui->montar_listas();
    // Já com a página de glifos criada, painéis e textos vão todos no mesmo lote: as cores lisas usam a
    // faixa branca da página.
    const auto listas = ui->montar_listas();
    ASSERT_EQ(listas.size(), 1u);
    const ListaDesenho2D& l = *listas[0];
    ASSERT_EQ(l.lotes.size(), 1u);
    EXPECT_EQ(ui->contar_lotes(), 1u);
    ASSERT_NE(l.lotes[0].textura, nullptr);
    EXPECT_TRUE(l.lotes[0].texto);
    EXPECT_EQ(l.lotes[0].textura, ui->atlas().pagina(0));
    EXPECT_TRUE(ui->atlas().eh_pagina(l.lotes[0].textura.get()));
    // O primeiro vértice é do painel: UV na faixa branca, que é opaca na textura.
    const Vetor2 uvb = ui->atlas().uv_branco();
    EXPECT_EQ(Vetor2(l.vertices[0].u, l.vertices[0].v), uvb);
    const Imagem& img = l.lotes[0].textura->imagem();
    EXPECT_EQ(img.pixel(int(uvb.x * float(img.largura())), int(uvb.y * float(img.altura()))).a, 255);
    // A parte de cima da textura é a página do atlas, com os glifos.
    const Imagem& pagina = ui->atlas().glifos().pagina(0);
    EXPECT_EQ(img.recorte(0, 0, pagina.largura(), pagina.altura()), pagina);
    // Uma textura de verdade no meio quebra o lote; depois dela a cor lisa volta à página, e o painel de
    // baixo, que não toca no ícone, volta ao lote da página de antes dele.
    auto* icone = col->criar_filho<RetanguloTextura>("Icone");
    auto textura_icone = Textura::de_imagem(Imagem(8, 8), false);
    icone->definir_textura(textura_icone);
    col->criar_filho<ConteinerPainel>("Depois")->definir_tamanho_minimo(Vetor2(10, 10));
    const auto l2 = ui->montar_listas();
    ASSERT_EQ(l2[0]->lotes.size(), 2u);
    EXPECT_EQ(l2[0]->lotes[0].textura, ui->atlas().pagina(0));
    EXPECT_EQ(l2[0]->lotes[1].textura, textura_icone);
    EXPECT_EQ(l2[0]->indices.size(),
              size_t(l2[0]->lotes[0].contagem_indices + l2[0]->lotes[1].contagem_indices));
}

TEST_F(DesenhoInterface, ModulacaoRecorteEShaderNosControles) {
    auto* pai = camada->criar_filho<RetanguloCor>("Pai", Cor(1, 1, 1, 1));
    pai->definir_tamanho(Vetor2(100, 100));
    auto* filho = pai->criar_filho<RetanguloCor>("Filho", Cor(1, 1, 1, 1));
    filho->definir_posicao(Vetor2(50, 50));
    filho->definir_tamanho(Vetor2(100, 100));
    pai->definir_modular(Cor(1, 1, 1, 0.5f));
    pai->definir_modular_proprio(Cor(1, 0, 0, 1));
    pai->definir_recortar_conteudo(true);
    auto mascara = std::make_shared<MaterialCanvas>("assets/shaders/mascara_circular");
    pai->definir_material(mascara);
    const auto listas = ui->montar_listas();
    ASSERT_EQ(listas.size(), 1u);
    const ListaDesenho2D& l = *listas[0];
    ASSERT_EQ(l.lotes.size(), 2u);
    // O pai: vermelho (próprio) e meio transparente (herdado), com o shader.
    EXPECT_EQ(l.vertices[0].cor, Cor(1, 0, 0, 0.5f).para_rgba8());
    EXPECT_EQ(l.lotes[0].shader, mascara);
    EXPECT_EQ(l.lotes[0].recorte, Retangulo(0, 0, 100, 100));
    // O filho: só a modulação herdada, sem shader, recortado pelo pai (o recorte vale para os dois).
    EXPECT_EQ(l.vertices[4].cor, Cor(1, 1, 1, 0.5f).para_rgba8());
    EXPECT_EQ(l.lotes[1].shader, nullptr);
    EXPECT_EQ(l.lotes[1].recorte, Retangulo(0, 0, 100, 100));
}

TEST_F(DesenhoInterface, DesenhoProprioERedesenhoPedido) {
    auto* c = camada->criar_filho<Controle>("Marca");
    c->definir_tamanho(Vetor2(40, 40));
    int chamadas = 0;
    Cor cor = BRANCO;
    c->definir_ao_desenhar([&](Controle& k, Desenho2D& d) {
        ++chamadas;
        d.circulo(k.tamanho() * 0.5f, 10, cor, 20);
    });
    ui->montar_listas();
    ui->montar_listas();
    EXPECT_EQ(chamadas, 1);
    cor = PRETO;
    c->pedir_redesenho();
    ui->montar_listas();
    EXPECT_EQ(chamadas, 2);
}

TEST(Degrade, VerticalVaiDoTopoABase) {
    auto t = textura_degrade_vertical(Cor(1, 0, 0), Cor(0, 0, 1), 64);
    ASSERT_EQ(t->altura(), 64);
    EXPECT_GT(t->imagem().pixel(0, 0).r, 240);
    EXPECT_LT(t->imagem().pixel(0, 0).b, 15);
    EXPECT_GT(t->imagem().pixel(0, 63).b, 240);
}

}  // namespace
}  // namespace motor::teste
