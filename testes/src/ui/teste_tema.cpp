// Tema do jogo: o tema único com as 17 variações e os valores de cada uma (procurados pelos próprios
// widgets, como a interface os vê), as fontes com peso e reserva, o construtor de caixas e o
// formato de ouro.
#include "src/ui/tema.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/texto/face.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/abas.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "motor/ui/tema.hpp"
#include "motor/ui/texto_rico.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace ididu {
namespace {

using motor::Cor;

// "preenchimento/borda/largura/raio/margem" com as cores em hex de 8 dígitos.
std::string descrever(const motor::EstiloCaixa* e) {
    // dynamic_cast also gives null for a null pointer, so a missing box and one of another kind
    // both yield the text below. A comparison then fails with readable output instead of a crash.
    auto* p = dynamic_cast<const motor::EstiloCaixaPlana*>(e);
    if (!p) return "(sem caixa plana)";
    char buf[64];
    // Only the first border width, the first radius and the left margin are written; differences
    // between sides do not show here. %g drops trailing zeros, so 7.0 prints as "7" and 7.2 as
    // "7.2".
    std::snprintf(buf, sizeof buf, "/%g/%g/%g", p->larguras_borda[0], p->raios[0],
                  p->margem_conteudo(motor::Lado::ESQUERDA));
    // For example "16261ff0/c9a24a8c/1/10/18" is fill 16261f with alpha f0, border c9a24a with
    // alpha 8c, width 1, radius 10 and left margin 18.
    return p->cor_fundo.para_hex() + "/" + p->cor_borda.para_hex() + buf;
}

// Troca IDIDU_RAIZ enquanto vive (pastas de teste sem os arquivos do projeto).
class RaizTrocada {
  public:
    // The old value is copied into a string before setenv, since the pointer from getenv may stop
    // being valid once the environment changes. The change holds for the whole process, so objects
    // of this class must be nested or follow one another, never overlap across threads.
    explicit RaizTrocada(const std::string& nova) {
        if (const char* r = std::getenv("IDIDU_RAIZ")) _antiga = r;
        setenv("IDIDU_RAIZ", nova.c_str(), 1);
    }
    // An empty `_antiga` stands for a variable that was not set, so it is removed again. Running
    // in the destructor, the restoration also happens when an ASSERT returns from the test early.
    ~RaizTrocada() {
        if (_antiga.empty())
            unsetenv("IDIDU_RAIZ");
        else
            setenv("IDIDU_RAIZ", _antiga.c_str(), 1);
    }

  private:
    std::string _antiga;
};

// googletest builds a new fixture for each test, so widgets and layer never pass from one test to
// the next. The theme sits on the layer alone, and each widget created under it has to find its
// values through that ancestor, as in a real screen.
class TemaJogo : public ::testing::Test {
  protected:
    void SetUp() override {
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(motor::Vetor2(800, 600));
        camada = arvore.raiz()->criar_filho<motor::CamadaCanvas>("Camada", 10);
        camada->definir_tema(Tema::criar());
    }

    // An empty variation leaves the widget on its base type. The layer creates the widget as its
    // child, and callers only borrow the pointer. Widgets of earlier table rows stay in the tree
    // until the test ends.
    template <class T>
    T* widget(const std::string& variacao) {
        auto* w = camada->criar_filho<T>();
        if (!variacao.empty()) w->definir_variacao_tipo(variacao);
        return w;
    }

    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    motor::CamadaCanvas* camada = nullptr;
};

TEST_F(TemaJogo, UmSoTemaComAsDezesseteVariacoesSobreOsTiposBase) {
    auto tema = Tema::criar();
    ASSERT_NE(tema, nullptr);
    // Compares addresses: repeated calls must hand out the same theme object, not equal copies.
    EXPECT_EQ(tema.get(), Tema::criar().get());

    // Order counts, because row i is compared with entry i of both `variacoes()` and
    // `Tema::VARIACOES`. A new variation therefore needs a row here at the same position, and the
    // two counts of 17 must change with it.
    const std::pair<const char*, const char*> bases[] = {
        {"PainelHud", "ConteinerPainel"},
        {"Chip", "ConteinerPainel"},
        {"Aviso", "ConteinerPainel"},
        {"Slot", "ConteinerPainel"},
        {"Linha", "ConteinerPainel"},
        {"BotaoPrincipal", "Botao"},
        {"BotaoDiscreto", "Botao"},
        {"BarraEnergia", "BarraProgresso"},
        {"BarraXp", "BarraProgresso"},
        {"Titulo", "Rotulo"},
        {"TituloGrande", "Rotulo"},
        {"Subtitulo", "Rotulo"},
        {"Mudo", "Rotulo"},
        {"Fala", "Rotulo"},
        {"Valor", "Rotulo"},
        {"Erro", "Rotulo"},
        {"Sucesso", "Rotulo"},
    };
    const auto variacoes = tema->variacoes();
    // Must be an ASSERT: the loop indexes up to 16 and would read past the end of a shorter list.
    ASSERT_EQ(variacoes.size(), 17u);
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(variacoes[i], bases[i].first);
        EXPECT_EQ(Tema::VARIACOES[i], bases[i].first);
        EXPECT_EQ(tema->base_da_variacao(bases[i].first), bases[i].second) << bases[i].first;
    }
    EXPECT_EQ(tema->tamanho_fonte_padrao, 17);
    ASSERT_NE(tema->fonte_padrao, nullptr);
    EXPECT_EQ(tema->fonte_padrao->peso(), 400);
    // The default font must use the very face that `fonte_base` returns, not a second load of the
    // same file.
    EXPECT_EQ(tema->fonte_padrao->face(), Tema::fonte_base(std::string(Tema::FONTE_TEXTO)));
}

TEST_F(TemaJogo, PaletaEmHexadecimal) {
    const std::pair<Cor, const char*> paleta[] = {
        {Tema::FUNDO, "0d1815"},   {Tema::PAINEL, "16261f"},        {Tema::PAINEL_CLARO, "1f3429"},
        {Tema::DOURADO, "c9a24a"}, {Tema::DOURADO_CLARO, "e8c872"}, {Tema::TEXTO, "efe6cf"},
        {Tema::MUDO, "a9b7a4"},    {Tema::ERRO, "e8806a"},          {Tema::SUCESSO, "a6d98a"},
        {Tema::VIDA, "c0473b"},    {Tema::ENERGIA, "3fa7a0"},
    };
    for (const auto& [cor, hex] : paleta) {
        // The `false` leaves alpha out and gives six digits, so opacity needs its own check on the
        // next line.
        EXPECT_EQ(cor.para_hex(false), hex);
        EXPECT_FLOAT_EQ(cor.a, 1.0f);
    }
}

// Cada caixa como o widget a procura: pela variação, pelo tipo base, ou herdada do tipo base.
TEST_F(TemaJogo, CaixasDosTiposBaseEDasVariacoes) {
    // `tipo` is only a key for the chain of ifs below, not a theme type name. An empty `variacao`
    // means the base type, and `esperado` is written in the format of `descrever`.
    struct Caso {
        const char* tipo;
        const char* variacao;
        const char* estilo;
        const char* esperado;
    };
    // Some rows prove inheritance. "BotaoPrincipal" disabled has margin 14 like the base button,
    // while its other states have 16, and the background of "BarraEnergia" equals that of the
    // plain bar. On hover the button's border goes from 1 to 2 while the left margin stays at 14.
    // "BotaoDiscreto" must be transparent in all five states, otherwise the base button's box
    // would show through.
    const Caso casos[] = {
        {"painel", "", "painel", "16261ff0/c9a24a8c/1/10/18"},
        {"painel", "PainelHud", "painel", "0d1815c7/c9a24a59/1/10/12"},
        {"painel", "Chip", "painel", "1f3429f2/c9a24a73/1/12/8"},
        {"painel", "Aviso", "painel", "3a2a12f2/c9a24aff/1/8/14"},
        {"painel", "Slot", "painel", "0f1d18eb/c9a24a80/1/7/2"},
        {"painel", "Linha", "painel", "1f3429d9/c9a24a2e/1/8/10"},
        {"botao", "", "normal", "2b3f2fff/c9a24aff/1/7/14"},
        {"botao", "", "hover", "3b5540ff/e8c872ff/2/7/14"},
        {"botao", "", "foco", "3b5540ff/e8c872ff/2/7/14"},
        {"botao", "", "pressionado", "1b2b20ff/e8c872ff/2/7/14"},
        {"botao", "", "desabilitado", "1a241eff/a9b7a440/1/7/14"},
        {"botao", "BotaoPrincipal", "normal", "8a6a24ff/e8c872ff/1/7/16"},
        {"botao", "BotaoPrincipal", "hover", "a8832fff/e8c872ff/2/7/16"},
        {"botao", "BotaoPrincipal", "foco", "a8832fff/e8c872ff/2/7/16"},
        {"botao", "BotaoPrincipal", "pressionado", "6e5420ff/e8c872ff/2/7/16"},
        {"botao", "BotaoPrincipal", "desabilitado", "1a241eff/a9b7a440/1/7/14"},
        {"botao", "BotaoDiscreto", "normal", "00000000/00000000/0/6/6"},
        {"botao", "BotaoDiscreto", "hover", "00000000/00000000/0/6/6"},
        {"botao", "BotaoDiscreto", "pressionado", "00000000/00000000/0/6/6"},
        {"botao", "BotaoDiscreto", "foco", "00000000/00000000/0/6/6"},
        {"botao", "BotaoDiscreto", "desabilitado", "00000000/00000000/0/6/6"},
        {"campo", "", "normal", "0f1d18ff/c9a24a73/1/6/12"},
        {"campo", "", "foco", "0f1d18ff/e8c872ff/2/6/12"},
        {"campo", "", "somente_leitura", "0f1d18ff/a9b7a44d/1/6/12"},
        {"abas", "", "painel", "00000000/00000000/0/0/4"},
        {"abas", "", "aba_selecionada", "2b3f2fff/c9a24aff/1/6/14"},
        {"abas", "", "aba_nao_selecionada", "16261fff/c9a24a40/1/6/14"},
        {"abas", "", "aba_hover", "2b3f2fff/e8c872ff/1/6/14"},
        {"barra", "", "fundo", "0a120fff/c9a24a40/1/4/0"},
        {"barra", "", "preenchimento", "c0473bff/00000000/0/4/0"},
        {"barra", "BarraEnergia", "preenchimento", "3fa7a0ff/00000000/0/4/0"},
        {"barra", "BarraEnergia", "fundo", "0a120fff/c9a24a40/1/4/0"},
        {"barra", "BarraXp", "preenchimento", "c9a24aff/00000000/0/4/0"},
    };
    for (const Caso& c : casos) {
        const std::string tipo = c.tipo;
        // Stays null when a row's `tipo` matches none of the keys, and the ASSERT then ends the
        // test before the pointer is used. A new kind of widget needs its own line here as well as
        // its rows.
        motor::Controle* w = nullptr;
        if (tipo == "painel") w = widget<motor::ConteinerPainel>(c.variacao);
        if (tipo == "botao") w = widget<motor::Botao>(c.variacao);
        if (tipo == "campo") w = widget<motor::CampoTexto>(c.variacao);
        if (tipo == "abas") w = widget<motor::ConteinerAbas>(c.variacao);
        if (tipo == "barra") w = widget<motor::BarraProgresso>(c.variacao);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(descrever(w->estilo_tema(c.estilo).get()), c.esperado)
            << c.tipo << " " << c.variacao << " " << c.estilo;
    }
}

TEST_F(TemaJogo, CaixaTemMargemVerticalDeSeisDecimosESuavizacao) {
    // Given only a fill, the box has no border, radius 8 and margin 12. Top and bottom take six
    // tenths of the side margin: 12 × 0.6 = 7.2.
    auto padrao = Tema::caixa(Tema::PAINEL);
    EXPECT_EQ(descrever(padrao.get()), "16261fff/00000000/0/8/12");
    EXPECT_FLOAT_EQ(padrao->margem_conteudo(motor::Lado::TOPO), 7.2f);
    EXPECT_FLOAT_EQ(padrao->margem_conteudo(motor::Lado::BAIXO), 7.2f);
    EXPECT_FLOAT_EQ(padrao->margem_conteudo(motor::Lado::DIREITA), 12.0f);
    EXPECT_TRUE(padrao->suavizado);

    // The arguments are fill, border colour, border width, radius and margin. Here the vertical
    // margin is 20 × 0.6 = 12.
    auto dada = Tema::caixa(Tema::VIDA, Tema::DOURADO, 3, 5, 20);
    EXPECT_EQ(descrever(dada.get()), "c0473bff/c9a24aff/3/5/20");
    // `descrever` reads only the first width and the first radius, so these loops make sure that
    // the remaining sides and corners got the same value.
    for (float w : dada->larguras_borda) EXPECT_FLOAT_EQ(w, 3);
    for (float r : dada->raios) EXPECT_FLOAT_EQ(r, 5);
    EXPECT_FLOAT_EQ(dada->margem_conteudo(motor::Lado::TOPO), 12.0f);
    // Cada chamada é uma caixa nova.
    EXPECT_NE(Tema::caixa(Tema::PAINEL).get(), padrao.get());
}

TEST_F(TemaJogo, CoresDeTextoPorTipoEEstadoDoBotao) {
    struct Caso {
        const char* tipo;
        const char* variacao;
        const char* nome;
        const char* esperado;
    };
    // Here `tipo` is the widget's class name. The disabled colour of "BotaoPrincipal" equals that
    // of "Botao" and shows the fallback to the base type. The last two digits are alpha: a9b7a48c
    // is the muted colour at 8c, or 140/255, about 55%.
    const Caso casos[] = {
        {"Rotulo", "", "cor_fonte", "efe6cfff"},
        {"Botao", "", "cor_fonte", "efe6cfff"},
        {"Botao", "", "cor_fonte_hover", "e8c872ff"},
        {"Botao", "", "cor_fonte_pressionado", "e8c872ff"},
        {"Botao", "", "cor_fonte_foco", "e8c872ff"},
        {"Botao", "", "cor_fonte_desabilitado", "a9b7a48c"},
        {"Botao", "BotaoPrincipal", "cor_fonte", "1a1406ff"},
        {"Botao", "BotaoPrincipal", "cor_fonte_hover", "120d03ff"},
        {"Botao", "BotaoPrincipal", "cor_fonte_foco", "120d03ff"},
        {"Botao", "BotaoPrincipal", "cor_fonte_desabilitado", "a9b7a48c"},
        {"Botao", "BotaoDiscreto", "cor_fonte", "a9b7a4ff"},
        {"Botao", "BotaoDiscreto", "cor_fonte_hover", "e8c872ff"},
        {"CampoTexto", "", "cor_fonte", "efe6cfff"},
        {"CampoTexto", "", "cor_placeholder", "a9b7a4ff"},
        {"CampoTexto", "", "cor_cursor", "e8c872ff"},
        {"CampoTexto", "", "cor_selecao", "c9a24a59"},
        {"CaixaMarcar", "", "cor_fonte", "efe6cfff"},
        {"ConteinerAbas", "", "cor_fonte_selecionada", "e8c872ff"},
        {"ConteinerAbas", "", "cor_fonte_nao_selecionada", "a9b7a4ff"},
        {"ConteinerAbas", "", "cor_fonte_hover", "efe6cfff"},
        {"TextoRico", "", "cor_fonte_padrao", "efe6cfff"},
        {"BarraProgresso", "", "cor_fonte", "efe6cfff"},
    };
    for (const Caso& c : casos) {
        const std::string tipo = c.tipo;
        motor::Controle* w = nullptr;
        if (tipo == "Rotulo") w = widget<motor::Rotulo>(c.variacao);
        if (tipo == "Botao") w = widget<motor::Botao>(c.variacao);
        if (tipo == "CampoTexto") w = widget<motor::CampoTexto>(c.variacao);
        if (tipo == "CaixaMarcar") w = widget<motor::CaixaMarcar>(c.variacao);
        if (tipo == "ConteinerAbas") w = widget<motor::ConteinerAbas>(c.variacao);
        if (tipo == "TextoRico") w = widget<motor::TextoRico>(c.variacao);
        if (tipo == "BarraProgresso") w = widget<motor::BarraProgresso>(c.variacao);
        ASSERT_NE(w, nullptr);
        // Presence is asserted apart from the value, so a missing entry is reported as missing and
        // not as a wrong colour.
        ASSERT_TRUE(w->tem_cor_tema(c.nome)) << c.tipo << " " << c.variacao << " " << c.nome;
        EXPECT_EQ(w->cor_tema(c.nome).para_hex(), c.esperado) << c.tipo << " " << c.variacao << " " << c.nome;
    }
    // O texto do botão desenhado em cada estado segue a tabela.
    auto* b = widget<motor::Botao>("BotaoPrincipal");
    EXPECT_EQ(b->cor_fonte_atual().para_hex(), "1a1406ff");
    // Disabling the same widget must change both the text colour and the name of the box in use,
    // without building the button again.
    b->definir_desabilitado(true);
    EXPECT_EQ(b->cor_fonte_atual().para_hex(), "a9b7a48c");
    EXPECT_EQ(b->nome_estilo_atual(), "desabilitado");
}

TEST_F(TemaJogo, RotulosComFaceFamiliaPesoTamanhoECor) {
    struct Caso {
        const char* variacao;
        const char* familia;
        int peso;
        int tamanho;
        const char* cor;
    };
    // The first row, with no variation, gives the baseline. "Erro" and "Sucesso" differ from it
    // only in colour, "Valor" in weight and colour, "Mudo" and "Fala" in size and colour. The
    // three titles change the family as well.
    const Caso casos[] = {
        {"", "Gelasio", 400, 17, "efe6cfff"},
        {"Titulo", "Cinzel", 700, 26, "e8c872ff"},
        {"TituloGrande", "Cinzel", 700, 44, "e8c872ff"},
        {"Subtitulo", "Cinzel", 500, 18, "c9a24aff"},
        {"Mudo", "Gelasio", 400, 15, "a9b7a4ff"},
        {"Fala", "Gelasio", 400, 16, "dcd2b8ff"},
        {"Valor", "Gelasio", 700, 17, "e8c872ff"},
        {"Erro", "Gelasio", 400, 17, "e8806aff"},
        {"Sucesso", "Gelasio", 400, 17, "a6d98aff"},
    };
    for (const Caso& c : casos) {
        auto* r = widget<motor::Rotulo>(c.variacao);
        auto fonte = r->fonte_tema();
        // The order matters: the font must exist and be valid before its face is dereferenced
        // below.
        ASSERT_NE(fonte, nullptr) << c.variacao;
        ASSERT_TRUE(fonte->valida()) << c.variacao;
        // Looks for the name inside the family string, so any further words in the font's own
        // family name do not matter.
        EXPECT_NE(fonte->face()->familia().find(c.familia), std::string::npos) << c.variacao;
        EXPECT_EQ(fonte->peso(), c.peso) << c.variacao;
        EXPECT_EQ(r->tamanho_fonte_tema(), c.tamanho) << c.variacao;
        EXPECT_EQ(r->cor_tema("cor_fonte").para_hex(), c.cor) << c.variacao;
    }
    auto* grande = widget<motor::Rotulo>("TituloGrande");
    EXPECT_EQ(grande->cor_tema("cor_sombra").para_hex(), "000000a6");
    // The expected value is 0, so -1 is passed as the fallback: a missing "sombra_x" would give -1
    // and fail, instead of passing as a zero offset.
    EXPECT_EQ(grande->constante_tema("sombra_x", -1), 0);
    EXPECT_EQ(grande->constante_tema("sombra_y"), 3);
    // Só o título grande tem sombra.
    EXPECT_FALSE(widget<motor::Rotulo>("Titulo")->tem_cor_tema("cor_sombra"));
}

TEST_F(TemaJogo, FacesCarregadasUmaVezComReservaAnexadaUmaVez) {
    auto texto = Tema::fonte_base(std::string(Tema::FONTE_TEXTO));
    ASSERT_NE(texto, nullptr);
    ASSERT_EQ(texto->reservas().size(), 1u);
    auto reserva = texto->reservas()[0];
    EXPECT_NE(reserva->familia().find("DejaVu"), std::string::npos);
    // Taken before the second request. If that request attached the reserve again, the face would
    // change and so would this number; the same pointer alone would not reveal it.
    const auto geracao = texto->geracao();
    EXPECT_EQ(Tema::fonte_base(std::string(Tema::FONTE_TEXTO)), texto);
    EXPECT_EQ(texto->geracao(), geracao);
    // A própria reserva não ganha a si mesma como reserva.
    auto propria = Tema::fonte_base(std::string(Tema::FONTE_RESERVA));
    ASSERT_NE(propria, nullptr);
    EXPECT_TRUE(propria->reservas().empty());

    // Variações de peso sobre a mesma face; cada chamada é um objeto novo.
    auto leve = Tema::fonte_texto();
    auto forte = Tema::fonte_texto(700);
    EXPECT_EQ(leve->peso(), 400);
    EXPECT_EQ(forte->peso(), 700);
    EXPECT_EQ(leve->face(), texto);
    EXPECT_EQ(forte->face(), texto);
    EXPECT_NE(leve.get(), Tema::fonte_texto().get());
    // Without an argument the title font takes weight 600, while the text font takes 400.
    EXPECT_EQ(Tema::fonte_titulo()->peso(), 600);
    EXPECT_EQ(Tema::fonte_titulo(500)->face(), Tema::fonte_titulo(700)->face());
    // A precondition of the next line: only a variable face can draw weight 700 wider than 400
    // from the same file.
    ASSERT_TRUE(texto->variavel());
    EXPECT_GT(forte->largura_texto("Radazuzor", 17), leve->largura_texto("Radazuzor", 17));

    // Um glifo que a face de texto não tem sai da reserva.
    const char32_t seta = U'→';
    // These two checks make the result conclusive: the arrow is absent from the text face and
    // present in the reserve, so a real glyph can come only from the reserve.
    ASSERT_FALSE(texto->tem_glifo(seta));
    ASSERT_TRUE(reserva->tem_glifo(seta));
    const auto glifos = leve->moldar("→", 17);
    ASSERT_EQ(glifos.size(), 1u);
    // Index 1 is the first reserve, and 0 would be the main face. Glyph 0 is the "missing glyph"
    // of a font, so a non-zero number shows that the arrow was really found.
    EXPECT_EQ(glifos[0].face, 1);
    EXPECT_NE(glifos[0].glifo, 0u);
}

TEST_F(TemaJogo, FonteAusenteCaiNaReservaOuEmNada) {
    EXPECT_EQ(Tema::fonte_base("assets/fontes/NaoExiste.ttf"), nullptr);

    const auto pasta = std::filesystem::path(::testing::TempDir()) / "tema_sem_fontes";
    // Clears what an interrupted run may have left: a DejaVu file from before would make the first
    // block find a font where it expects none.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta / "assets/fontes");
    {
        // The real root may already have served these faces in this process, yet null is expected
        // here. Whatever `fonte_base` remembers must therefore not answer for another root.
        RaizTrocada raiz(pasta.string());
        EXPECT_EQ(Tema::fonte_texto(), nullptr);
        EXPECT_EQ(Tema::fonte_titulo(700), nullptr);
    }
    // Só a reserva presente: as duas faces caem nela, no peso pedido.
    const char* original = std::getenv("IDIDU_RAIZ");
    // Read only after the block above has ended, when IDIDU_RAIZ points to the real project again.
    // With the variable unset, the current folder is taken as the root.
    const std::string de = std::string(original ? original : ".") + "/assets/fontes/DejaVuSans.ttf";
    std::filesystem::copy_file(de, pasta / "assets/fontes/DejaVuSans.ttf");
    {
        // The same folder gave null a moment ago, so a failed search must not be remembered: the
        // file copied since then has to be found. The title font then comes from DejaVu but keeps
        // the requested weight of 700.
        RaizTrocada raiz(pasta.string());
        auto t = Tema::fonte_titulo(700);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->face()->familia().find("DejaVu"), std::string::npos);
        EXPECT_EQ(t->peso(), 700);
    }
    // Outside the block, so the root is restored before the folder goes. An ASSERT that fails
    // earlier skips this line, which the removal at the start of the test makes up for.
    std::filesystem::remove_all(pasta);
}

TEST(OuroTema, MilharesComPontoSinalECorte) {
    // Fractions are cut towards zero, not rounded: 999.99 gives "999", and -0.5 gives "0" without
    // a stray minus sign. Values beyond the range of long long stop at its limits, since
    // converting them directly would be undefined behaviour in C++. NaN gives "0".
    const std::pair<double, const char*> reais[] = {
        {12.9, "12"},
        {-12.9, "-12"},
        {-0.5, "0"},
        {999.99, "999"},
        {1000.0, "1.000"},
        {-1500.4, "-1.500"},
        {1e30, "9.223.372.036.854.775.807"},
        {-1e30, "-9.223.372.036.854.775.808"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const auto& [v, esperado] : reais) EXPECT_EQ(Tema::ouro(v), esperado) << v;

    // The pairs sit on the edges of the grouping. 100000 must not start with a dot, and in -999
    // the sign must not count as a digit, which would give "-.999". The minimum is the hard case:
    // its magnitude, 9223372036854775808, does not fit in a long long, so simply negating it would
    // overflow.
    const std::pair<long long, const char*> inteiros[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1.000"},
        {100000, "100.000"},
        {1234567, "1.234.567"},
        {-999, "-999"},
        {-1000, "-1.000"},
        {-1500, "-1.500"},
        {std::numeric_limits<long long>::max(), "9.223.372.036.854.775.807"},
        {std::numeric_limits<long long>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& [v, esperado] : inteiros) EXPECT_EQ(Tema::ouro(v), esperado) << v;
    // A plain int literal must also be accepted without an ambiguous overload, and be formatted as
    // a whole number.
    EXPECT_EQ(Tema::ouro(1500), "1.500");
    // 18446744073709551615 stops at the largest long long. A plain conversion to the signed type
    // would wrap it to -1.
    EXPECT_EQ(Tema::ouro(std::numeric_limits<unsigned long long>::max()), "9.223.372.036.854.775.807");

    // Números do servidor chegam como Valor, inteiros ou reais.
    EXPECT_EQ(Tema::ouro(motor::Valor(25000)), "25.000");
    // A real inside a Valor is cut like a double, so 25000.75 loses its fraction.
    EXPECT_EQ(Tema::ouro(motor::Valor(25000.75)), "25.000");
    EXPECT_EQ(Tema::ouro(motor::Valor(-3)), "-3");
    // Text is not parsed, even when it holds digits: it counts as no number and gives "0", just
    // like the empty Valor below.
    EXPECT_EQ(Tema::ouro(motor::Valor("1000")), "0");
    EXPECT_EQ(Tema::ouro(motor::Valor()), "0");
}

}  // namespace
}  // namespace ididu
