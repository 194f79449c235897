// Kit de widgets: os construtores dirigidos por caminho de nó numa interface sem tela (estrutura,
// variações, foco, textos, leiaute), o ícone e o ponto dourado quando falta a imagem, o encaixe da
// rolagem em dois quadros, a limpeza adiada, os formatadores e as tabelas.
#include "src/ui/ui_comum.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include "testes/motor/ui/ajuda_ui.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace ididu {
namespace {

using motor::Vetor2;

// Points IDIDU_RAIZ at another folder for the life of the object and puts it back in the
// destructor, so the variable is restored even when a failed ASSERT leaves the test early.
class RaizTrocada {
  public:
    explicit RaizTrocada(const std::string& nova) {
        // The value is copied into a string before setenv runs, because the pointer from getenv
        // may stop being valid once the variable changes.
        if (const char* r = std::getenv("IDIDU_RAIZ")) _antiga = r;
        setenv("IDIDU_RAIZ", nova.c_str(), 1);
    }
    ~RaizTrocada() {
        if (_antiga.empty())
            unsetenv("IDIDU_RAIZ");
        else
            setenv("IDIDU_RAIZ", _antiga.c_str(), 1);
    }

  private:
    // Empty stands for "was not set", which is why the destructor then removes the variable rather
    // than setting it to an empty text.
    std::string _antiga;
};

// Nó que registra as teclas que passaram pela interface sem ser tratadas (os atalhos do jogo).
class Atalhos : public motor::No {
  public:
    Atalhos() : motor::No("Atalhos") {}
    int teclas = 0;

  protected:
    void _entrada_nao_tratada(motor::EventoEntrada& e) override {
        // Counts key presses only: releases and other kinds of event fail the test and leave the
        // counter alone.
        if (auto* t = dynamic_cast<motor::EventoTecla*>(&e); t && t->pressionado) ++teclas;
    }
};

// Fixture shared by the widget tests: a tree with a screenless interface, a themed canvas layer
// and a vertical box to hold what the builders return.
class KitUi : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    // Bases are built before members, so arvore does not exist yet at this point; the base
    // constructor may keep the reference but must not use the tree.
    KitUi() : CondutorUi(arvore) {}

    void SetUp() override {
        ui = motor::Interface::instalar(arvore);
        // Later expectations rest on this size: the modal is centred at (400, 300), and a scroll
        // area with no stored maximum stops at 600 minus the margin.
        ui->definir_tamanho_tela(Vetor2(800, 600));
        cena = arvore.raiz()->criar_filho<motor::No>("Cena");
        camada = cena->criar_filho<motor::CamadaCanvas>("Camada", 10);
        camada->definir_tema(Tema::criar());
        raiz = camada->criar_filho<motor::CaixaVertical>("Raiz");
        atalhos = cena->criar_filho<Atalhos>();
    }

    // Looks a node up by its path below Cena/Camada and gives null when there is none, which some
    // tests use to prove that a node was not created.
    template <class T>
    T* no(const std::string& caminho) {
        return arvore.raiz()->obter_no_como<T>("Cena/Camada/" + caminho);
    }
    // Hands ownership of a freshly built widget to raiz and returns a raw pointer of the same
    // type, which stays usable for as long as the tree keeps the node.
    template <class T>
    T* por(std::unique_ptr<T> w) {
        return raiz->adicionar_filho(std::move(w));
    }
    // Advances the tree by one frame; work put off until later, such as the second pass of
    // encaixar or a delayed destruction, happens in here.
    void quadro() { arvore.passo(1.0 / 60); }

    motor::Arvore arvore;
    // This pointer and the ones below it own nothing: the nodes they refer to live in arvore and
    // end with it.
    motor::Interface* ui = nullptr;
    motor::No* cena = nullptr;
    motor::CamadaCanvas* camada = nullptr;
    motor::CaixaVertical* raiz = nullptr;
    Atalhos* atalhos = nullptr;
};

// Wrapping depends on the width argument: without it the text stays on one line and its minimum
// width grows with the content; with it the text wraps and the width becomes a custom minimum.
TEST_F(KitUi, TextoSoQuebraComLargura) {
    const std::string longo =
        "Um texto comprido que precisa de várias linhas quando a largura é pequena demais.";
    auto* livre = por(U::texto(longo));
    auto* estreito = por(U::texto(longo, "Mudo", 300));
    organizar();
    EXPECT_EQ(livre->nome(), "Texto");
    EXPECT_FALSE(livre->quebra());
    EXPECT_EQ(livre->variacao_tipo(), "");
    EXPECT_EQ(livre->contar_linhas(), 1);
    EXPECT_GT(livre->tamanho_minimo_combinado().x, 300);

    // Both texts ask for the name Texto; the second sibling gets a numeric suffix, so a lookup by
    // path can tell them apart.
    EXPECT_EQ(estreito->nome(), "Texto2");
    EXPECT_TRUE(estreito->quebra());
    EXPECT_EQ(estreito->variacao_tipo(), "Mudo");
    EXPECT_FLOAT_EQ(estreito->tamanho_minimo_personalizado().x, 300);
    EXPECT_GE(estreito->tamanho().x, 300);
    // Shrinking raiz leaves it as wide as its widest child, the unwrapped line, and the column
    // stretches the other text to that same width, beyond its own minimum of 300.
    raiz->definir_flags_h(motor::TAMANHO_ENCOLHER_INICIO);
    organizar();
    EXPECT_FLOAT_EQ(estreito->tamanho().x, livre->tamanho().x);
    EXPECT_EQ(livre->contar_linhas(), 1);
}

TEST_F(KitUi, TextoComLarguraNaoPassaDela) {
    // Added straight to the layer instead of to raiz, so no container can stretch it and the width
    // stays at exactly 120.
    auto* r =
        camada->adicionar_filho(U::texto("palavra palavra palavra palavra palavra palavra palavra", "", 120));
    organizar();
    EXPECT_FLOAT_EQ(r->tamanho().x, 120);
    EXPECT_GT(r->contar_linhas(), 1);
}

TEST_F(KitUi, BotaoSemFocoAltura38ELarguraDoTexto) {
    auto* comum = por(U::botao("Entrar"));
    auto* principal = por(U::botao("Seguir", true, 200));
    organizar();
    EXPECT_EQ(comum->nome(), "Botao");
    EXPECT_EQ(comum->texto(), "Entrar");
    EXPECT_EQ(comum->modo_foco(), motor::ModoFoco::NENHUM);
    EXPECT_EQ(comum->variacao_tipo(), "");
    // 38 de mínimo; a linha do Gelasio em 17 mais as margens verticais (2 × 8,4) dá um pouco mais.
    const float altura_conteudo = std::ceil(Tema::fonte_texto()->altura_linha(17)) + 2 * 0.6f * 14;
    EXPECT_FLOAT_EQ(comum->tamanho_minimo_combinado().y, std::max(38.0f, altura_conteudo));
    // Vertical margins add 2 × 0.6 × 14 = 16.8, so staying below 40 means the rounded line height
    // is at most 23: 23 + 16.8 = 39.8, while 24 would give 40.8.
    EXPECT_LT(comum->tamanho_minimo_combinado().y, 40);
    const float largura_texto = Tema::fonte_texto()->largura_texto("Entrar", 17);
    // O texto mais as margens laterais do estilo (14 de cada lado).
    EXPECT_NEAR(comum->tamanho_minimo_combinado().x, largura_texto + 28, 1.0f);

    EXPECT_EQ(principal->variacao_tipo(), "BotaoPrincipal");
    EXPECT_EQ(principal->modo_foco(), motor::ModoFoco::NENHUM);
    EXPECT_EQ(principal->tamanho_minimo_personalizado(), Vetor2(200, 38));
    EXPECT_FLOAT_EQ(principal->tamanho_minimo_combinado().x, 200);
    // O principal tem margem 16: 9,6 em cima e embaixo.
    EXPECT_FLOAT_EQ(principal->tamanho_minimo_combinado().y,
                    std::max(38.0f, std::ceil(Tema::fonte_texto()->altura_linha(17)) + 2 * 0.6f * 16));
    EXPECT_EQ(comum->tamanho_minimo_personalizado(), Vetor2(0, 38));
}

// Clicking a button must not give it the focus, so that a key pressed afterwards goes through the
// interface unhandled and reaches the game's shortcut node.
TEST_F(KitUi, CliqueNoBotaoDeixaOsAtalhosChegaremAoJogo) {
    auto* b = camada->adicionar_filho(U::botao("Mochila"));
    int cliques = 0;
    b->pressionado.conectar([&] { ++cliques; });
    organizar();
    clicar(b->rect_global().centro());
    EXPECT_EQ(cliques, 1);
    EXPECT_FALSE(b->tem_foco());
    apertar(motor::Tecla::I);
    EXPECT_EQ(atalhos->teclas, 1);
}

TEST_F(KitUi, IconeDaTabelaEmTamanhoProprio) {
    auto* icone = por(U::icone("gold", 32));
    organizar();
    // U::icone returns a general control: a RetanguloTextura when the image loads, a RetanguloCor
    // when it does not. The cast therefore tells which of the two was built.
    auto* img = dynamic_cast<motor::RetanguloTextura*>(icone);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->nome(), "Icone");
    EXPECT_EQ(img->modo(), motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
    EXPECT_EQ(img->flags_v(), motor::TAMANHO_ENCOLHER_CENTRO);
    EXPECT_EQ(img->tamanho_minimo_combinado(), Vetor2(32, 32));
    ASSERT_NE(img->textura(), nullptr);
    // The texture itself measures 32 × 32, so the drawing is produced at the size asked for and
    // not merely stretched by the widget.
    EXPECT_EQ(img->textura()->largura(), 32);
    EXPECT_EQ(img->textura()->altura(), 32);
    // A moeda ocupa o centro, opaca.
    EXPECT_GT(img->textura()->imagem().pixel(16, 16).a, 200);
}

TEST_F(KitUi, TodosOsIconesDaTabelaExistemEDesenhamAlgo) {
    // A set drops repeated keys, so the final count of 14 also proves that no key appears twice in
    // the table.
    std::set<std::string_view> chaves;
    for (const auto& [chave, caminho] : U::ICONES) {
        chaves.insert(chave);
        auto c = U::icone(chave, 24);
        auto* img = dynamic_cast<motor::RetanguloTextura*>(c.get());
        ASSERT_NE(img, nullptr) << chave << " -> " << caminho;
        const motor::Imagem& pixels = img->textura()->imagem();
        int opacos = 0;
        for (int y = 0; y < pixels.altura(); ++y)
            for (int x = 0; x < pixels.largura(); ++x) opacos += pixels.pixel(x, y).a > 128;
        // With 576 pixels in a 24 × 24 image, the opaque ones must number more than 72 and fewer
        // than 576. The first bound rejects a blank drawing, the second a solid square.
        EXPECT_GT(opacos, 24 * 24 / 8) << chave;
        EXPECT_LT(opacos, 24 * 24) << chave;
    }
    EXPECT_EQ(chaves.size(), 14u);
}

TEST_F(KitUi, ChaveDeForaDaPontoDouradoCentrado) {
    auto* c = por(U::icone("dragao"));
    organizar();
    auto* ponto = dynamic_cast<motor::RetanguloCor*>(c);
    ASSERT_NE(ponto, nullptr);
    EXPECT_EQ(ponto->nome(), "Icone");
    EXPECT_EQ(ponto->tamanho_minimo_combinado(), Vetor2(9, 9));
    // The last two digits are the alpha: cc is 204, and 204 / 255 = 0.8.
    EXPECT_EQ(ponto->cor().para_hex(), "c9a24acc");
    EXPECT_EQ(ponto->flags_v(), motor::TAMANHO_ENCOLHER_CENTRO);
    // Numa coluna larga continua um quadrado de 9; numa linha de 40 fica no meio da altura.
    raiz->definir_tamanho_minimo(Vetor2(200, 0));
    auto* linha = raiz->criar_filho<motor::CaixaHorizontal>("Linha");
    linha->definir_tamanho_minimo(Vetor2(0, 40));
    auto* na_linha = linha->adicionar_filho(U::icone("?"));
    organizar();
    EXPECT_EQ(ponto->tamanho(), Vetor2(9, 9));
    EXPECT_EQ(na_linha->tamanho(), Vetor2(9, 9));
    // The exact middle would be (40 - 9) / 2 = 15.5; the expected 15 shows that the container
    // drops the half pixel.
    EXPECT_FLOAT_EQ(na_linha->posicao().y, 15);
}

TEST_F(KitUi, ArquivoDoIconeAusenteOuIlegivelDaPontoDourado) {
    const auto pasta = std::filesystem::path(::testing::TempDir()) / "kit_sem_icones";
    // Clears what an interrupted run may have left behind, since a failed ASSERT below returns
    // before the removal at the end of the test.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta / "assets/ui");
    // The temporary stream closes at the end of this statement, so the broken file is fully on
    // disk before the icon code looks for it.
    std::ofstream(pasta / "assets/ui/ouro.svg") << "<svg isto não é um documento";
    {
        // Hides the fixture's raiz inside this block. The block ends before the folder is deleted,
        // so the variable never points at a removed folder.
        RaizTrocada raiz(pasta.string());
        // The two keys cover different failures: "gold" leads to ouro.svg, which exists but cannot
        // be parsed, and "life" to vida.svg, which is not in the folder.
        for (const char* chave : {"gold", "life"}) {
            auto c = U::icone(chave, 40);
            auto* ponto = dynamic_cast<motor::RetanguloCor*>(c.get());
            ASSERT_NE(ponto, nullptr) << chave;
            // The dot grows with the size requested: 18 for an icon of 40, against 9 when no size
            // is given.
            EXPECT_EQ(ponto->tamanho_minimo_personalizado(), Vetor2(18, 18));
        }
    }
    std::filesystem::remove_all(pasta);
}

TEST_F(KitUi, BarraComTextoPorCimaECentrado) {
    auto* b = por(U::barra(240, "BarraEnergia"));
    organizar();
    EXPECT_EQ(b->nome(), "Barra");
    EXPECT_EQ(b->variacao_tipo(), "BarraEnergia");
    EXPECT_EQ(b->tamanho_minimo_personalizado(), Vetor2(240, 20));
    EXPECT_EQ(b->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    auto* t = no<motor::Rotulo>("Raiz/Barra/Texto");
    ASSERT_NE(t, nullptr);
    // The label covers the whole bar, and that is what makes its centred alignment land in the
    // middle of the bar and not of the filled part.
    EXPECT_EQ(t->rect(), motor::Retangulo(Vetor2(0), b->tamanho()));
    EXPECT_EQ(t->alinhamento_h(), motor::Alinhamento::CENTRO);
    EXPECT_EQ(t->alinhamento_v(), motor::Alinhamento::CENTRO);
    EXPECT_EQ(t->tamanho_fonte_tema(), 13);
    EXPECT_EQ(t->constante_tema("tamanho_contorno"), 4);
    EXPECT_EQ(t->cor_tema("cor_contorno").para_hex(), "000000ff");
    EXPECT_EQ(U::barra(100)->variacao_tipo(), "");
}

TEST_F(KitUi, PreencherLimitaOValorEMostraOsNumerosDados) {
    // Expected results of one call: maximo is the given maximum but at least 1, valor is the
    // current amount held between 0 and maximo, and legenda keeps both raw numbers. For 5 of 0,
    // the maximum becomes 1, the value 1 and the text still says 5/0.
    struct Caso {
        long long atual, maxima;
        double maximo, valor;
        const char* legenda;
    };
    const Caso casos[] = {
        {130, 100, 100, 100, "Vida 130/100"}, {-5, 100, 100, 0, "Vida -5/100"},
        {42, 80, 80, 42, "Vida 42/80"},       {5, 0, 1, 1, "Vida 5/0"},
        {0, -3, 1, 0, "Vida 0/-3"},
    };
    auto* b = por(U::barra(200));
    // One bar goes through every case in turn, so each call has to replace both the limit and the
    // value left by the previous one.
    for (const Caso& c : casos) {
        U::preencher(b, c.atual, c.maxima, "Vida");
        EXPECT_DOUBLE_EQ(b->maximo(), c.maximo) << c.legenda;
        EXPECT_DOUBLE_EQ(b->valor(), c.valor) << c.legenda;
        EXPECT_EQ(no<motor::Rotulo>("Raiz/Barra/Texto")->texto(), c.legenda);
    }
    // Goes from the last case's maximum of 1 back up to 100: the 130 is held at 100, and 100 / 100
    // fills the bar exactly.
    U::preencher(b, 130, 100, "Vida");
    EXPECT_DOUBLE_EQ(b->proporcao_valor(), 1.0);
}

TEST_F(KitUi, ChipDeixaPassarOPonteiroEDaDica) {
    // Position 6 has to remain the poison colour, b8e05a, checked on the label below; reordering
    // the table breaks this test.
    auto* c = por(U::chip("Envenenado", U::CORES_CATEGORIA[6].second, "Perde vida a cada rodada"));
    organizar();
    EXPECT_EQ(c->nome(), "Chip");
    EXPECT_EQ(c->variacao_tipo(), "Chip");
    EXPECT_EQ(c->filtro_mouse(), motor::FiltroMouse::PASSAR);
    EXPECT_EQ(c->dica(), "Perde vida a cada rodada");
    auto* t = no<motor::Rotulo>("Raiz/Chip/Texto");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texto(), "Envenenado");
    EXPECT_EQ(t->tamanho_fonte_tema(), 13);
    EXPECT_EQ(t->cor_tema("cor_fonte").para_hex(), "b8e05aff");
    EXPECT_EQ(U::chip("x", Tema::MUDO)->dica(), "");
}

TEST_F(KitUi, ModalEmTelaCheiaComFundoQueSeguraEOCartaoCentrado) {
    const U::Modal m = U::modal(camada, 420);
    ASSERT_NE(m.raiz, nullptr);
    EXPECT_EQ(m.raiz, no<motor::Controle>("Modal"));
    EXPECT_EQ(m.cartao, no<motor::ConteinerPainel>("Modal/Cartao"));
    EXPECT_EQ(m.coluna, no<motor::CaixaVertical>("Modal/Cartao/Coluna"));
    // Compares addresses, not contents, so it relies on Tema::criar() handing out the same shared
    // theme on each call.
    EXPECT_EQ(m.raiz->tema().get(), Tema::criar().get());
    EXPECT_EQ(m.coluna->separacao(), 10);
    EXPECT_EQ(m.cartao->variacao_tipo(), "");

    // O conteúdo chega depois; o cartão continua no centro da tela.
    m.coluna->adicionar_filho(U::texto("Confirmar a saída?", "Titulo"));
    m.coluna->adicionar_filho(U::botao("Sair", true));
    organizar();
    EXPECT_EQ(m.raiz->rect_global(), motor::Retangulo(0, 0, 800, 600));
    auto* fundo = no<motor::RetanguloCor>("Modal/Fundo");
    ASSERT_NE(fundo, nullptr);
    EXPECT_EQ(fundo->rect_global(), motor::Retangulo(0, 0, 800, 600));
    EXPECT_TRUE(fundo->cor().quase_igual(motor::Cor(0.02f, 0.04f, 0.03f, 0.55f)));
    EXPECT_EQ(fundo->filtro_mouse(), motor::FiltroMouse::PARAR);
    const motor::Retangulo cartao = m.cartao->rect_global();
    EXPECT_FLOAT_EQ(cartao.tamanho.x, 420);
    EXPECT_GT(cartao.tamanho.y, 38);
    EXPECT_NEAR(cartao.centro().x, 400, 1);
    EXPECT_NEAR(cartao.centro().y, 300, 1);

    // Um clique fora do cartão fica no fundo.
    motor::EventoBotaoMouse e;
    e.botao = motor::BotaoMouse::ESQUERDO;
    e.pressionado = true;
    // The card is 420 wide and centred in 800, so it spans x from 190 to 610; the point (10, 10)
    // touches only the backdrop.
    e.posicao = Vetor2(10, 10);
    // A true result means the event was handled, so the click does not carry on to what lies
    // behind the modal.
    EXPECT_TRUE(arvore.despachar_evento(e));

    EXPECT_TRUE(U::modal(camada, 300, 0.8f).cartao != nullptr);
    // The first modal is still in the layer, so this one is named Modal2; the optional third
    // argument sets the backdrop's opacity in place of the default 0.55.
    EXPECT_NEAR(no<motor::RetanguloCor>("Modal2/Fundo")->cor().a, 0.8f, 1e-6);
    // With no layer to live in, nothing is built and the returned pointers can be tested for null.
    EXPECT_EQ(U::modal(nullptr, 300).raiz, nullptr);
}

TEST_F(KitUi, RolagemGuardaOMaximoEAColunaPreencheALargura) {
    U::Rolagem r = U::rolagem(240);
    ASSERT_NE(r.area, nullptr);
    EXPECT_EQ(r.area->nome(), "Rolagem");
    EXPECT_FLOAT_EQ(r.area->tamanho_minimo_personalizado().y, 240);
    // The height limit is stored as metadata on the area itself, where U::encaixar finds it later
    // without being given it again.
    ASSERT_NE(r.area->meta("maximo"), nullptr);
    EXPECT_DOUBLE_EQ(r.area->meta("maximo")->get<double>(), 240);
    EXPECT_EQ(r.coluna, r.area->obter_no("Coluna"));
    EXPECT_EQ(r.coluna->separacao(), 6);
    EXPECT_EQ(r.coluna->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    // Ownership of the area moves into the tree, while r.coluna, a plain pointer to a child of
    // that area, stays valid and is used on the next line.
    auto* area = por(std::move(r.area));
    r.coluna->adicionar_filho(U::texto("linha"));
    raiz->definir_tamanho_minimo(Vetor2(300, 0));
    organizar();
    EXPECT_FLOAT_EQ(r.coluna->tamanho().x, area->tamanho().x);
}

// Fixture for U::encaixar, which sets the height of a scroll area to that of its content up to a
// limit.
class Encaixe : public KitUi {
  protected:
    // Replaces area and coluna on every call, so a test that calls it again follows only the
    // newest pair.
    void montar(float altura, int linhas) {
        U::Rolagem r = U::rolagem(altura);
        coluna = r.coluna;
        area = por(std::move(r.area));
        for (int i = 0; i < linhas; ++i) coluna->adicionar_filho(U::texto("Linha de teste"));
    }
    float conteudo() const { return coluna->tamanho_minimo_combinado().y; }
    // Reads the custom minimum, the value encaixar writes, so the tests can check it right after
    // the call without running a layout.
    float altura() const { return area->tamanho_minimo_personalizado().y; }

    motor::ConteinerRolagem* area = nullptr;
    motor::CaixaVertical* coluna = nullptr;
};

TEST_F(Encaixe, ConteudoCurtoDaUmaAreaCurta) {
    montar(400, 3);
    U::encaixar(area, coluna);
    EXPECT_FLOAT_EQ(altura(), conteudo());
    EXPECT_LT(altura(), 400);
}

TEST_F(Encaixe, ConteudoLongoParaNoMaximoOuNaTelaMenosAMargem) {
    montar(300, 60);
    U::encaixar(area, coluna);
    EXPECT_FLOAT_EQ(altura(), 300);

    // Without the stored maximum the limit becomes the screen height minus the margin: 600 - 100 =
    // 500, and with the default margin of 150 it is 450. The 60 lines are there to exceed all of
    // these limits.
    area->remover_meta("maximo");
    U::encaixar(area, coluna, 100);
    EXPECT_FLOAT_EQ(altura(), 500);
    U::encaixar(area, coluna);
    EXPECT_FLOAT_EQ(altura(), 450);
}

// encaixar measures once immediately and once more in the next frame, which picks up content added
// in between. Whatever arrives after that second pass needs a new call.
TEST_F(Encaixe, SegundoPasseNoQuadroSeguinteEDepoisMaisNada) {
    montar(1000, 2);
    U::encaixar(area, coluna);
    const float antes = altura();
    coluna->adicionar_filho(U::texto("Chegou depois"));
    EXPECT_FLOAT_EQ(altura(), antes);
    quadro();
    EXPECT_FLOAT_EQ(altura(), conteudo());
    EXPECT_GT(altura(), antes);
    const float segundo = altura();
    coluna->adicionar_filho(U::texto("Tarde demais"));
    quadro();
    quadro();
    EXPECT_FLOAT_EQ(altura(), segundo);
}

TEST_F(Encaixe, AreaLiberadaOuForaDaArvoreNaoMuda) {
    montar(1000, 2);
    U::encaixar(area, coluna);
    // The second pass is still pending when the area is set to be destroyed; the frames that
    // follow must not reach a node that is gone.
    area->liberar_depois();
    quadro();
    quadro();
    EXPECT_EQ(raiz->contar_filhos(), 0u);

    // Fora da árvore: nada.
    U::Rolagem solta = U::rolagem(200);
    solta.coluna->adicionar_filho(U::texto("x"));
    U::encaixar(solta.area.get(), solta.coluna);
    // Had it been fitted, the area would have shrunk to its single line; staying at 200 shows the
    // call did nothing.
    EXPECT_FLOAT_EQ(solta.area->tamanho_minimo_personalizado().y, 200);

    // Tirada da árvore entre os passes: o segundo passe não a toca.
    montar(1000, 2);
    U::encaixar(area, coluna);
    const float primeiro = altura();
    // remover_filho returns the ownership, and guardada keeps the area and its column alive, so
    // the lines below can still use them outside the tree.
    auto guardada = raiz->remover_filho(area);
    coluna->adicionar_filho(U::texto("mais"));
    quadro();
    EXPECT_FLOAT_EQ(static_cast<motor::Controle*>(guardada.get())->tamanho_minimo_personalizado().y,
                    primeiro);
    // A null area is accepted and ignored; the check here is simply that the call returns.
    U::encaixar(nullptr, coluna);
}

// An empty record still gives a usable block: default title and checkbox text, with the optional
// lines left out altogether instead of being added empty. That is why the column holds just two
// children.
TEST_F(KitUi, BlocoRiscoDeRegistroVazio) {
    U::BlocoRisco b = U::bloco_risco(U::Risco{}, 360);
    ASSERT_NE(b.no, nullptr);
    // The block moves into the tree, but b.marcar keeps pointing at the checkbox inside it, which
    // is how a caller reads whether the risk was accepted.
    auto* bloco = por(std::move(b.no));
    EXPECT_EQ(bloco->nome(), "Risco");
    EXPECT_EQ(bloco->variacao_tipo(), "Aviso");
    auto* coluna = no<motor::CaixaVertical>("Raiz/Risco/Coluna");
    ASSERT_NE(coluna, nullptr);
    EXPECT_EQ(coluna->separacao(), 6);
    ASSERT_EQ(coluna->contar_filhos(), 2u);
    auto* titulo = no<motor::Rotulo>("Raiz/Risco/Coluna/Titulo");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->texto(), "Risco");
    EXPECT_EQ(titulo->variacao_tipo(), "Valor");
    EXPECT_TRUE(titulo->quebra());
    // The inner texts wrap at the block's width minus 40: 360 - 40 = 320 here, and 300 - 40 = 260
    // in the next test.
    EXPECT_FLOAT_EQ(titulo->tamanho_minimo_personalizado().x, 320);
    EXPECT_EQ(no<motor::No>("Raiz/Risco/Coluna/Linha"), nullptr);
    EXPECT_EQ(no<motor::No>("Raiz/Risco/Coluna/UmaVez"), nullptr);
    EXPECT_EQ(b.marcar, no<motor::CaixaMarcar>("Raiz/Risco/Coluna/Marcar"));
    EXPECT_EQ(b.marcar->texto(), "Entendi o risco");
    EXPECT_FALSE(b.marcar->esta_pressionado());
    EXPECT_EQ(b.marcar->modo_foco(), motor::ModoFoco::NENHUM);
    EXPECT_TRUE(b.marcar->quebra());
    EXPECT_FLOAT_EQ(b.marcar->tamanho_minimo_personalizado().x, 320);
}

TEST_F(KitUi, BlocoRiscoCompletoDoServidor) {
    const auto risco = U::Risco::de_valor(motor::Valor::parse(R"({
        "titulo": "Luta até o fim", "linhas": ["Você pode morrer.", 3], "uma_vez": "Só nesta batalha.",
        "rotulo": "Aceito"})"));
    U::BlocoRisco b = U::bloco_risco(risco, 300);
    por(std::move(b.no));
    EXPECT_EQ(no<motor::Rotulo>("Raiz/Risco/Coluna/Titulo")->texto(), "Luta até o fim");
    auto* l1 = no<motor::Rotulo>("Raiz/Risco/Coluna/Linha");
    auto* l2 = no<motor::Rotulo>("Raiz/Risco/Coluna/Linha2");
    ASSERT_NE(l1, nullptr);
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l1->texto(), "• Você pode morrer.");
    // Inside the list a number is converted to text, unlike the title further down, where a number
    // is refused and the default is kept.
    EXPECT_EQ(l2->texto(), "• 3");
    EXPECT_EQ(l1->variacao_tipo(), "");
    EXPECT_FLOAT_EQ(l1->tamanho_minimo_personalizado().x, 260);
    auto* uma = no<motor::Rotulo>("Raiz/Risco/Coluna/UmaVez");
    ASSERT_NE(uma, nullptr);
    EXPECT_EQ(uma->texto(), "Só nesta batalha.");
    EXPECT_EQ(uma->variacao_tipo(), "Mudo");
    EXPECT_EQ(b.marcar->texto(), "Aceito");
    // A caixa de marcar é o último filho da coluna.
    EXPECT_EQ(no<motor::No>("Raiz/Risco/Coluna")->filho(4), b.marcar);

    // Chaves ausentes ou de outro tipo ficam com o padrão.
    const auto vazio = U::Risco::de_valor(motor::Valor::parse(R"({"titulo": 5, "linhas": "x"})"));
    // The key is present but holds a number, so it counts as missing; likewise, a plain text given
    // for linhas yields an empty list, not a list of one.
    EXPECT_EQ(vazio.titulo, "Risco");
    EXPECT_TRUE(vazio.linhas.empty());
    EXPECT_EQ(vazio.uma_vez, "");
    EXPECT_EQ(vazio.rotulo, "Entendi o risco");
}

TEST_F(KitUi, LimparSoltaJaEDestroiNoFimDoQuadro) {
    auto* lista = raiz->criar_filho<motor::CaixaVertical>("Lista");
    auto* b = lista->adicionar_filho(U::botao("Recarregar"));
    lista->adicionar_filho(U::texto("a"));
    // A weak reference that turns null when the node is destroyed, which lets the test tell
    // "removed from the list" from "destroyed".
    motor::Fraco<motor::Botao> vivo(b);
    // Limpar a lista de dentro do sinal de um dos seus botões (o caso comum de "recarregar").
    b->pressionado.conectar([lista] { U::limpar(lista); });
    // The signal runs the cleanup inside this very call, while the button is still emitting.
    // Destroying it there would pull the object from under its own code, so limpar detaches it now
    // and leaves the destruction to the end of the frame.
    b->clicar();
    EXPECT_EQ(lista->contar_filhos(), 0u);
    EXPECT_NE(vivo.obter(), nullptr);
    EXPECT_FALSE(vivo->dentro_da_arvore());
    quadro();
    EXPECT_EQ(vivo.obter(), nullptr);

    // Fora da árvore, na hora.
    motor::CaixaVertical solta;
    // solta belongs to no tree, so there is no end of frame to wait for and the child is destroyed
    // directly by limpar.
    motor::Fraco<motor::No> filho(solta.criar_filho<motor::Rotulo>("R"));
    U::limpar(&solta);
    EXPECT_EQ(filho.obter(), nullptr);
    U::limpar(nullptr);
}

TEST(Formatadores, NumeroEOpcional) {
    using motor::Valor;
    // Null becomes a dash, a whole number loses its decimals and a text comes out without quotes.
    // The 1e20 case is beyond the range of a 64-bit integer, so it cannot be printed by converting
    // to one.
    const std::pair<Valor, const char*> numeros[] = {
        {Valor(), "—"},          {Valor(4.0), "4"},
        {Valor(4.25), "4.25"},   {Valor(2.5), "2.5"},
        {Valor(7), "7"},         {Valor(-3.0), "-3"},
        {Valor(0.1), "0.1"},     {Valor("dez"), "dez"},
        {Valor(true), "true"},   {Valor(1e20), "100000000000000000000"},
        {Valor(12345), "12345"},
    };
    for (const auto& [v, esperado] : numeros) EXPECT_EQ(U::numero(v), esperado) << v.dump();

    // The default replaces null alone: 0, false and an empty text are real values and are kept.
    // Unlike numero, a whole floating-point value keeps its decimal, so 3.0 gives "3.0".
    const std::tuple<Valor, const char*, const char*> opcionais[] = {
        {Valor(), "?", "?"},          {Valor(), "", ""},
        {Valor(0), "?", "0"},         {Valor(""), "?", ""},
        {Valor(3.0), "", "3.0"},      {Valor(2.5), "", "2.5"},
        {Valor("Elfo"), "-", "Elfo"}, {Valor(false), "?", "false"},
    };
    for (const auto& [v, padrao, esperado] : opcionais)
        EXPECT_EQ(U::opcional(v, padrao), esperado) << v.dump();
    EXPECT_EQ(U::opcional(Valor()), "");
    EXPECT_EQ(U::opcional(Valor::parse("[1,2]")), "[1,2]");

    EXPECT_EQ(U::ouro(1234567), Tema::ouro(1234567));
    // The fraction is cut, not rounded: -1500.9 becomes -1500, whereas rounding would give -1501.
    // The dot separates the thousands.
    EXPECT_EQ(U::ouro(-1500.9), "-1.500");
    EXPECT_EQ(U::ouro(Valor(100000)), "100.000");
}

TEST(TabelasKit, CoresEIcones) {
    const std::pair<const char*, const char*> categorias[] = {
        {"strike", "e8c872"}, {"taken", "ff7a66"},  {"critical", "ffa53d"}, {"heal", "8fe0a0"},
        {"power", "c9a6ff"},  {"arcane", "b58cff"}, {"poison", "b8e05a"},   {"barrier", "7fd6ff"},
        {"dodge", "a9c4e8"},  {"fade", "a9b7a4"},
    };
    // Ten entries in the table and ten different keys found below mean the table holds exactly
    // these; a new category has to be added here as well.
    ASSERT_EQ(U::CORES_CATEGORIA.size(), 10u);
    for (const auto& [chave, hex] : categorias) {
        const auto cor = U::procurar(U::CORES_CATEGORIA, chave);
        ASSERT_TRUE(cor.has_value()) << chave;
        // para_hex writes the alpha too, hence the added "ff" for full opacity; para_hex(false),
        // used further down, leaves it out.
        EXPECT_EQ(cor->para_hex(), std::string(hex) + "ff") << chave;
    }
    EXPECT_EQ(U::procurar(U::CORES_RARIDADE, "common")->para_hex(false), "b8c2b0");
    EXPECT_EQ(U::procurar(U::CORES_RARIDADE, "elite")->para_hex(false), "7fb8ff");
    EXPECT_EQ(U::procurar(U::CORES_RARIDADE, "rare")->para_hex(false), "ffcf5a");
    EXPECT_EQ(U::procurar(U::CORES_TOM, "gain")->para_hex(false), "a6d98a");
    EXPECT_EQ(U::procurar(U::CORES_TOM, "loss")->para_hex(false), "e8806a");
    // Chave de fora: a cor fica com quem chama.
    EXPECT_FALSE(U::procurar(U::CORES_CATEGORIA, "Strike").has_value());
    EXPECT_FALSE(U::procurar(U::CORES_RARIDADE, "legendary").has_value());
    EXPECT_FALSE(U::procurar(U::CORES_TOM, "").has_value());

    const std::pair<const char*, const char*> icones[] = {
        {"turns", "turnos"},   {"favor", "favor"},        {"passes", "passe"},   {"positive", "positivo"},
        {"shades", "alma"},    {"notification", "aviso"}, {"gold", "ouro"},      {"experience", "xp"},
        {"life", "vida"},      {"gem", "gema"},           {"equipment", "arma"}, {"shield", "escudo"},
        {"energy", "energia"}, {"effect", "efeito"},
    };
    // A missing key turns into an empty path and fails the comparison for that entry, so the loop
    // still goes on to check the rest.
    for (const auto& [chave, arquivo] : icones)
        EXPECT_EQ(U::procurar(U::ICONES, chave).value_or(""), "assets/ui/" + std::string(arquivo) + ".svg");
}

}  // namespace
}  // namespace ididu
