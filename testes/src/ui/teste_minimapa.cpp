// Mapa: projeções de seguir e de caber com ida e volta, rótulos gulosos sem sobreposição e círculos
// numerados, prioridade de colocação, escolha do lugar pelo ponto e pelo rótulo, clique no mapa
// grande, o caminho desenhado e o limiar de redesenho pelo giro do jogador.
#include "src/ui/interface/minimapa.hpp"

#include "testes/src/ui/duplas_hud.hpp"

#include "motor/imagem/imagem.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/interface.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ididu {
namespace {

using motor::Retangulo;
using motor::Vetor2;

// City limits span 356 by 444 with the corner at (-178, -207), so their centre is (0, 15). The
// projection cases below expect exactly that centre when the whole area must fit.
DadosMapa cidade() {
    DadosMapa d;
    d.nome_area = "Vovededuv";
    d.limites = Retangulo(-178, -207, 356, 444);
    d.forma = "imagem";
    return d;
}

// A square field of 60 m centred on the origin. At 400 x 300 it fits with a scale of 4.7 px per
// metre, a figure that several tests below lean on, so changing these limits shifts their pixel
// positions.
DadosMapa campo() {
    DadosMapa d;
    d.nome_area = "Floresta";
    d.limites = Retangulo(-30, -30, 60, 60);
    return d;
}

class MapaTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        // The interface and its screen size come first, then the layer with its theme, then the
        // maps as children of that layer. The font read at the end of the setup comes from the
        // theme, so the theme has to be in place before it.
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(1280, 720));
        auto* camada = arvore.raiz()->criar_filho<motor::CamadaCanvas>("Camada", 10);
        camada->definir_tema(Tema::criar());
        jogador = arvore.raiz()->criar_filho<teste::JogadorDuplo>();
        pequeno = camada->criar_filho<Minimapa>(false);
        grande = camada->criar_filho<Minimapa>(true);
        // The scales in the tests are worked out from these sizes: 212 x 176 for the small map and
        // 400 x 300 for the large one.
        pequeno->definir_tamanho(Vetor2(212, 176));
        grande->definir_tamanho(Vetor2(400, 300));
        fonte = grande->fonte_tema();
    }

    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    teste::JogadorDuplo* jogador = nullptr;
    Minimapa* pequeno = nullptr;
    Minimapa* grande = nullptr;
    std::shared_ptr<const motor::Fonte> fonte;
};

TEST_F(MapaTeste, ProjecoesDeSeguirEDeCaber) {
    jogador->posicao = motor::Vetor3(20, 0, -30);
    pequeno->definir_jogador(jogador);
    grande->definir_jogador(jogador);
    struct Caso {
        const char* nome;
        Minimapa* mapa;
        DadosMapa dados;
        bool segue;
        float escala;
        Vetor2 centro;
    };
    // Following uses a fixed 160 m across the height: 176 / 160 = 1.1 px per metre, centred on the
    // player's x and z. Fitting takes the tighter axis and keeps a 6% margin: for the city on the
    // large map, min(1.124, 0.676) * 0.94 = 0.635. Default data has no usable limits and falls
    // back to 80 m, giving 300 / 80 * 0.94 = 3.525.
    const Caso casos[] = {
        {"cidade no pequeno segue", pequeno, cidade(), true, 176.0f / 160.0f, Vetor2(20, -30)},
        {"cidade no grande cabe", grande, cidade(), false, std::min(400.0f / 356, 300.0f / 444) * 0.94f,
         Vetor2(0, 15)},
        {"campo de caça cabe", grande, campo(), false, 4.7f, Vetor2(0, 0)},
        {"campo de caça no pequeno não segue", pequeno, campo(), false,
         std::min(212.0f / 60, 176.0f / 60) * 0.94f, Vetor2(0, 0)},
        {"limites degenerados: 80 m em volta da origem", grande, DadosMapa{}, false, 300.0f / 80 * 0.94f,
         Vetor2(0, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.mapa->definir(c.dados);
        EXPECT_EQ(c.mapa->segue_jogador(), c.segue);
        EXPECT_NEAR(c.mapa->escala(), c.escala, 1e-4);
        EXPECT_NEAR(c.mapa->centro_projecao().x, c.centro.x, 1e-4);
        EXPECT_NEAR(c.mapa->centro_projecao().y, c.centro.y, 1e-4);
        const Vetor2 meio = c.mapa->tamanho() * 0.5f;
        // Whatever the mode, the projection centre must land in the middle of the widget.
        EXPECT_NEAR(glm::length(c.mapa->para_tela(c.centro) - meio), 0, 1e-3);
        // The round trip includes points far outside the field, such as (150, -190) against limits
        // of 30, so neither conversion may clamp to the limits or to the widget.
        for (Vetor2 p : {Vetor2(-17, 33), Vetor2(150, -190), Vetor2(0.5f, 0.25f)}) {
            const Vetor2 volta = c.mapa->para_mundo(c.mapa->para_tela(p));
            EXPECT_NEAR(volta.x, p.x, 1e-3);
            EXPECT_NEAR(volta.y, p.y, 1e-3);
        }
    }
    // The same map and city that followed above must fall back to fitting once the player is null.
    pequeno->definir_jogador(nullptr);
    pequeno->definir(cidade());
    EXPECT_FALSE(pequeno->segue_jogador()) << "sem jogador não há seguir";
}

TEST_F(MapaTeste, AnguloDaSeta) {
    pequeno->definir_jogador(jogador);
    // The arrow angle is pi minus the player's turn, brought back into one revolution: 0 gives pi,
    // pi gives 0, and -1 gives 4.14, which wraps to -2.14. Absolute values are compared because pi
    // and -pi point the same way.
    for (auto [giro, esperado] : {std::pair{0.0f, 3.14159265f}, std::pair{3.14159265f, 0.0f},
                                  std::pair{-1.0f, 4.14159265f - 6.2831853f}}) {
        jogador->giro = giro;
        EXPECT_NEAR(std::abs(pequeno->angulo_jogador()), std::abs(esperado), 1e-4) << giro;
    }
}

// The origin projects to (200, 150), the middle of the large map. With nothing in the way the
// label keeps its text (numero 0), starts 15 px to the right and is centred on the marker: 16 px
// tall, top at 142, baseline at 154.
TEST_F(MapaTeste, LugarSozinhoGanhaRotuloADireita) {
    DadosMapa d = campo();
    d.lugares = {LugarMapa{"clareira", "Clareira", Vetor2(0, 0), "lugar", false}};
    grande->definir(d);
    const auto r = grande->rotulos(Minimapa::RAIO_GRANDE, fonte.get());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].numero, 0);
    EXPECT_FLOAT_EQ(r[0].rect.posicao.x, 200 + 15);
    EXPECT_FLOAT_EQ(r[0].rect.centro().y, 150);
    EXPECT_FLOAT_EQ(r[0].rect.tamanho.y, 16);
    EXPECT_FLOAT_EQ(r[0].pos.y, r[0].rect.posicao.y + 12);
    // The suffix depends on the em_breve flag, not on the type, which is blank here.
    EXPECT_EQ(Minimapa::texto_rotulo(LugarMapa{"x", "Jardins", std::nullopt, "", true}),
              "Jardins (em breve)");
}

TEST_F(MapaTeste, RotulosNuncaSeSobrepoemEOsQueSobramViramNumeros) {
    DadosMapa d = campo();
    // Um aglomerado: pouco espaço para tantos nomes compridos.
    for (int i = 0; i < 16; ++i) {
        const bool breve = i % 5 == 4;
        const std::string tipo = i % 4 == 1 ? "marco" : "lugar";
        d.lugares.push_back(LugarMapa{"l" + std::to_string(i), "Lugar de nome comprido " + std::to_string(i),
                                      Vetor2(float(i % 4) * 3.0f - 4.5f, float(i / 4) * 3.0f - 4.5f), tipo,
                                      breve});
    }
    grande->definir(d);
    const auto rot = grande->rotulos(Minimapa::RAIO_GRANDE, fonte.get());
    ASSERT_EQ(rot.size(), 16u);
    int numerados = 0;
    int ultima_prioridade = 0;
    for (size_t i = 0; i < rot.size(); ++i) {
        // Labels come back in placement order, not in the order of the data, so each one is
        // matched to its place by id.
        const LugarMapa* l = nullptr;
        for (const auto& x : d.lugares)
            if (x.id == rot[i].id) l = &x;
        ASSERT_NE(l, nullptr);
        // Being a landmark wins over coming soon: place 9 ranks 1, not 2.
        const int prioridade = (l->em_breve && l->tipo != "marco") ? 2 : (l->tipo == "marco" ? 1 : 0);
        EXPECT_GE(prioridade, ultima_prioridade) << "abertos, depois marcos, depois os em breve";
        ultima_prioridade = prioridade;
        if (rot[i].numero > 0) {
            // The increment inside the check both counts the numbered circles and demands the
            // sequence 1, 2, 3 with no gaps.
            EXPECT_EQ(rot[i].numero, ++numerados) << "numerados de 1 na ordem";
        }
        for (size_t j = 0; j < i; ++j) {
            // Só o último recurso (encostado ao marcador) pode cobrir alguém.
            const bool forcado = rot[i].numero > 0 && rot[i].rect.posicao.x == grande->para_tela(*l->pos).x +
                                                                                   Minimapa::RAIO_GRANDE + 1;
            if (!forcado) {
                EXPECT_FALSE(rot[i].rect.intersecta(rot[j].rect)) << i << " e " << j;
            }
        }
    }
    EXPECT_GT(numerados, 0);
    // The legend must have one row per numbered circle, otherwise a number on the map would have
    // no name.
    const auto legenda = grande->legenda_numerada(Minimapa::RAIO_GRANDE, fonte.get());
    ASSERT_EQ(int(legenda.size()), numerados);
    EXPECT_EQ(legenda.front().numero, 1);

    // O mesmo pedido sai do cache; um rótulo anunciado uma vez por quadro.
    int avisos = 0;
    // The handler is connected after the direct calls above, so the single notice counted here
    // arrives during the step.
    grande->rotulos_mudaram.conectar([&] { ++avisos; });
    arvore.passo(1.0 / 60);
    EXPECT_EQ(avisos, 1);
}

TEST_F(MapaTeste, SemLugarOCirculoEncostaNoMarcador) {
    // Uma área minúscula: nada cabe dentro, nem o círculo.
    DadosMapa d = campo();
    d.lugares = {LugarMapa{"a", "A", Vetor2(0, 0), "lugar", false}};
    // The marker sits at (15, 15) in a 30 x 30 widget. The circle goes to x = 27, leaving 3 px
    // before the right edge, and to y = 6, so it is kept although it does not fit: a place never
    // goes without a mark.
    grande->definir_tamanho(Vetor2(30, 30));
    grande->definir(d);
    const auto r = grande->rotulos(Minimapa::RAIO_GRANDE, fonte.get());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].numero, 1);
    EXPECT_FLOAT_EQ(r[0].rect.posicao.x, 15 + 12);
    EXPECT_FLOAT_EQ(r[0].rect.posicao.y, 15 - 9);
}

TEST_F(MapaTeste, EscolhaPeloPontoEPeloRotulo) {
    DadosMapa d = campo();
    // The third place has no position: it belongs to lists and gives the map no point to hit.
    d.lugares = {LugarMapa{"a", "Lugar A", Vetor2(0, 0), "lugar", false},
                 LugarMapa{"b", "Lugar B", Vetor2(-20, -20), "lugar", false},
                 LugarMapa{"so_listado", "Sem ponto", std::nullopt, "em_breve", true}};
    grande->definir(d);
    const Vetor2 a = grande->para_tela(Vetor2(0, 0));
    EXPECT_EQ(grande->lugar_em(a + Vetor2(15.9f, 0)), "a");
    // A miss at exactly 16 px straight up bounds the reach around the point.
    EXPECT_EQ(grande->lugar_em(a + Vetor2(0, -16.0f)), "");
    const auto rot = grande->rotulos(Minimapa::RAIO_GRANDE, fonte.get());
    // The box is looked up by id so that the test does not depend on which of the two labels was
    // placed first.
    const Retangulo caixa = rot[0].id == "a" ? rot[0].rect : rot[1].rect;
    EXPECT_EQ(grande->lugar_em(caixa.fim() + Vetor2(1.5f, 0)), "a") << "até 2 px fora da caixa do rótulo";
    EXPECT_EQ(pequeno->lugar_em(caixa.fim()), "") << "o pequeno não tem rótulos";

    std::vector<std::string> clicados;
    grande->lugar_clicado.conectar([&](const std::string& id) { clicados.push_back(id); });
    for (Vetor2 p : {a + Vetor2(3, 3), Vetor2(2, 2)}) {
        motor::EventoBotaoMouse b;
        b.botao = motor::BotaoMouse::ESQUERDO;
        b.pressionado = true;
        b.posicao = p;
        grande->receber_entrada(b);
        // The first click lands about 4 px from marker A and must be consumed; the second, at the
        // corner (2, 2), hits nothing and must stay unhandled so that others can still receive it.
        EXPECT_EQ(b.tratado, clicados.size() == 1 && p == a + Vetor2(3, 3));
    }
    EXPECT_EQ(clicados, (std::vector<std::string>{"a"}));
    EXPECT_EQ(grande->dica_em(a), "Lugar A · clique para marcar o caminho");
}

// Conta os vértices desenhados numa cor (0xRRGGBBAA, a cor da lista).
int vertices_da_cor(Minimapa* m, const motor::Cor& cor) {
    motor::ListaDesenho2D lista;
    motor::Desenho2D d(lista);
    m->desenhar_arvore(d);
    // The colour goes through the same 8-bit pixel conversion before being packed, which lets the
    // vertices be compared for exact equality. Alpha takes part, so the same hue with another
    // opacity is not counted.
    const uint32_t alvo = motor::Pixel::de_cor(cor).r << 24 | motor::Pixel::de_cor(cor).g << 16 |
                          motor::Pixel::de_cor(cor).b << 8 | motor::Pixel::de_cor(cor).a;
    int n = 0;
    for (const auto& v : lista.vertices) n += v.cor == alvo;
    return n;
}

TEST_F(MapaTeste, CaminhoDesenhadoSoComDoisPontos) {
    grande->definir(campo());
    // One point makes no segment, so nothing may appear in the route colour. The second call
    // replaces that route with three points, hence two segments.
    grande->definir_rota({Vetor2(0, 0)}, "a");
    EXPECT_EQ(vertices_da_cor(grande, Minimapa::COR_ROTA), 0);
    grande->definir_rota({Vetor2(0, 0), Vetor2(10, 5), Vetor2(20, -5)}, "a");
    EXPECT_GT(vertices_da_cor(grande, Minimapa::COR_ROTA), 0);
}

TEST_F(MapaTeste, FiguraDaAreaOuAFormaDeReserva) {
    const std::string png = ::testing::TempDir() + "mapa_teste.png";
    // A failed write stops the test here, so it cannot be mistaken for the map failing to load the
    // figure.
    ASSERT_TRUE(motor::Imagem(8, 8, motor::Pixel{90, 120, 60, 255}).salvar_png(png));
    struct Caso {
        const char* nome;
        std::string imagem;
        bool figura;
    };
    for (const Caso& c :
         {Caso{"figura que existe", png, true}, Caso{"arquivo ausente", "assets/mapas/nao_ha.png", false},
          Caso{"sem figura", "", false}}) {
        DadosMapa d = cidade();
        d.imagem = c.imagem;
        // The image area reaches past the city limits on all four sides: x from -230 to 230
        // against -178 to 178, y from -215 to 245 against -207 to 237.
        d.area_imagem = Retangulo(-230, -215, 460, 460);
        // The same map is reused, so a figure loaded in the first case must be dropped when the
        // next data has none to offer.
        grande->definir(d);
        EXPECT_EQ(grande->tem_figura(), c.figura) << c.nome;
        // Com ou sem figura, algo é desenhado (a figura ou o retângulo dos limites).
        motor::ListaDesenho2D lista;
        motor::Desenho2D desenho(lista);
        grande->desenhar_arvore(desenho);
        EXPECT_FALSE(lista.vertices.empty()) << c.nome;
    }
}

TEST_F(MapaTeste, GiroPequenoNaoRedesenha) {
    pequeno->definir_jogador(jogador);
    pequeno->definir(cidade());
    motor::ListaDesenho2D lista;
    motor::Desenho2D d(lista);
    pequeno->desenhar_arvore(d);
    // The pending mark is cleared by hand after the first drawing; otherwise the first check could
    // not tell an old request from a new one.
    pequeno->limpar_redesenho();
    jogador->giro += 0.005f;
    arvore.passo(1.0 / 60);
    EXPECT_FALSE(pequeno->redesenho_pendente());
    // The player never moves, so the turn alone decides. After 0.005 rad nothing is requested;
    // this adds 0.015, for 0.02 in total since the last drawing, and that must be enough.
    jogador->giro += 0.015f;
    arvore.passo(1.0 / 60);
    EXPECT_TRUE(pequeno->redesenho_pendente());
}

}  // namespace
}  // namespace ididu
