// Resumo do Novo Dia: montagem por caminho de nó, preenchimento pelo registro (padrões, chaves
// ausentes, tipos errados), o botão e as teclas que fecham, e o aviso `fechado`, numa interface sem
// tela com eventos sintéticos.
#include "src/ui/novo_dia.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include "testes/motor/ui/ajuda_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Valor;
using motor::Vetor2;

// Registra as teclas que chegam ao fim da distribuição (os atalhos da cena).
class Atalhos : public motor::No {
  public:
    Atalhos() : motor::No("Atalhos") {}
    int teclas = 0;

  protected:
    void _entrada_nao_tratada(motor::EventoEntrada& e) override {
        // Releases and other kinds of events are ignored, so one key stroke that gets through
        // counts once.
        if (auto* t = dynamic_cast<motor::EventoTecla*>(&e); t && t->pressionado) ++teclas;
    }
};

// The outer column holds the scroll area and the button; the inner one, inside the scroll area,
// receives the rows built from the record. Both nodes are called Coluna, so the full path is what
// tells them apart.
const char* COLUNA = "Cena/NovoDia/Modal/Cartao/Coluna";
const char* CONTEUDO = "Cena/NovoDia/Modal/Cartao/Coluna/Rolagem/Coluna";

// Fills every section at once and plants the special cases the main test looks for: an icon key
// with no image, an effect with 0 fights, and `vivo` false, which adds the cemetery notice at the
// end.
Valor registro_completo() {
    return Valor::parse(R"({
        "titulo": "Amanhece em Radazuzor",
        "subtitulo": "Dia 42 do reino",
        "itens": [{"icone": "gold", "texto": "Você recebeu 120 de ouro."},
                  {"icone": "chave_estranha", "texto": "Algo sem ícone."}],
        "turnos": 30,
        "vida": {"atual": 80, "maxima": 120},
        "energia": {"atual": 5, "maxima": 10},
        "efeitos": [{"nome": "Bênção", "lutas": 3, "texto": "Mais força."},
                    {"nome": "Calma", "lutas": 0, "texto": "Sem pressa."}],
        "notas": ["Primeira nota.", "Segunda nota."],
        "vivo": false
    })");
}

class NovoDiaUi : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    // The driver base is constructed before the `arvore` member, so at this point it may keep the
    // reference but must not use the tree yet.
    NovoDiaUi() : CondutorUi(arvore) {}

    void SetUp() override {
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(1280, 720));
        cena = arvore.raiz()->criar_filho<motor::No>("Cena");
        // The shortcuts node is a sibling of the panel and stands for the scene behind it: what it
        // counts is what the panel let through.
        atalhos = cena->criar_filho<Atalhos>();
        painel = cena->adicionar_filho(std::make_unique<SobreposicaoNovoDia>());
        // Counts notices rather than calls, which is how the tests tell a real closing from a
        // repeated `fechar`.
        painel->fechado.conectar([this] { ++fechamentos; });
    }

    // Tests that go on to use the result check it for null first, since a wrong path or a section
    // that was not built would otherwise crash the run.
    template <class T>
    T* no(const std::string& caminho) {
        return arvore.raiz()->obter_no_como<T>(caminho);
    }
    motor::No* conteudo() { return arvore.raiz()->obter_no(CONTEUDO); }
    // Lists the direct children in tree order. Repeated rows show up with a numeric suffix (Item,
    // Item2), so a single comparison checks presence, count and order.
    std::vector<std::string> nomes() {
        std::vector<std::string> n;
        for (const auto& f : conteudo()->filhos()) n.push_back(f->nome());
        return n;
    }
    // Paths are relative to the scrolled column. A missing label gives a marker text, so the
    // failure reads as a plain mismatch instead of a null access.
    std::string texto(const std::string& caminho) {
        auto* r = no<motor::Rotulo>(std::string(CONTEUDO) + "/" + caminho);
        return r ? r->texto() : "<ausente>";
    }
    // Advances one frame. The tests do this after `mostrar` and before reading the nodes.
    void quadro() { arvore.passo(1.0 / 60); }

    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    motor::No* cena = nullptr;
    Atalhos* atalhos = nullptr;
    SobreposicaoNovoDia* painel = nullptr;
    int fechamentos = 0;
};

TEST_F(NovoDiaUi, MontaOCartaoEscondidoNaCamada25) {
    EXPECT_EQ(painel->nome(), "NovoDia");
    EXPECT_EQ(painel->indice(), 25);
    // Building and showing are separate: the nodes below already exist while the panel is closed
    // and hidden.
    EXPECT_FALSE(painel->aberto());
    EXPECT_FALSE(painel->visivel());

    auto* fundo = no<motor::RetanguloCor>("Cena/NovoDia/Modal/Fundo");
    ASSERT_NE(fundo, nullptr);
    EXPECT_FLOAT_EQ(fundo->cor().a, 0.6f);
    auto* cartao = no<motor::ConteinerPainel>("Cena/NovoDia/Modal/Cartao");
    ASSERT_NE(cartao, nullptr);
    EXPECT_FLOAT_EQ(cartao->tamanho_minimo_personalizado().x, 620);

    auto* coluna = arvore.raiz()->obter_no(COLUNA);
    ASSERT_NE(coluna, nullptr);
    // The button is a sibling of the scroll area, not part of its content, so a long record cannot
    // scroll it away.
    ASSERT_EQ(coluna->contar_filhos(), 2u);
    auto* rolagem = no<motor::ConteinerRolagem>(std::string(COLUNA) + "/Rolagem");
    ASSERT_NE(rolagem, nullptr);
    // 900 is the height before any content is fitted; the test of the full record checks that it
    // shrinks afterwards.
    EXPECT_FLOAT_EQ(rolagem->tamanho_minimo_personalizado().y, 900);
    auto* botao = no<motor::Botao>(std::string(COLUNA) + "/Continuar");
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->texto(), "Continuar");
    EXPECT_EQ(botao->variacao_tipo(), "BotaoPrincipal");
    EXPECT_FLOAT_EQ(botao->tamanho_minimo_personalizado().x, 200);
    EXPECT_EQ(botao->flags_h(), motor::TAMANHO_ENCOLHER_CENTRO);
    // The rows depend on the record, so there are none until `mostrar` is called.
    EXPECT_EQ(conteudo()->contar_filhos(), 0u);
}

TEST_F(NovoDiaUi, PreencheTudoNaOrdemDoRegistro) {
    painel->mostrar(registro_completo());
    quadro();
    EXPECT_TRUE(painel->aberto());
    // The section order is fixed: titles, items, resources, effects, notes, then the cemetery.
    // Comparing the full list also catches a section that appears without being asked for.
    EXPECT_EQ(nomes(), (std::vector<std::string>{"Titulo", "Subtitulo", "Item", "Item2", "Recursos",
                                                 "TituloEfeitos", "Efeitos", "Nota", "Nota2", "Cemiterio"}));

    auto* titulo = no<motor::Rotulo>(std::string(CONTEUDO) + "/Titulo");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->texto(), "Amanhece em Radazuzor");
    EXPECT_EQ(titulo->variacao_tipo(), "Titulo");
    EXPECT_EQ(titulo->alinhamento_h(), motor::Alinhamento::CENTRO);
    EXPECT_FLOAT_EQ(titulo->tamanho_minimo_personalizado().x, 560);
    auto* sub = no<motor::Rotulo>(std::string(CONTEUDO) + "/Subtitulo");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->texto(), "Dia 42 do reino");
    EXPECT_EQ(sub->variacao_tipo(), "Subtitulo");
    EXPECT_EQ(sub->alinhamento_h(), motor::Alinhamento::CENTRO);

    // Linhas de itens: ícone de 24 (o ponto dourado para uma chave de fora) e o texto de 510.
    auto* item = no<motor::CaixaHorizontal>(std::string(CONTEUDO) + "/Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->separacao(), 10);
    EXPECT_EQ(texto("Item/Texto"), "Você recebeu 120 de ouro.");
    auto* texto_item = no<motor::Rotulo>(std::string(CONTEUDO) + "/Item/Texto");
    EXPECT_FLOAT_EQ(texto_item->tamanho_minimo_personalizado().x, 510);
    EXPECT_EQ(texto_item->flags_h(), motor::TAMANHO_EXPANDIR_PREENCHER);
    auto* icone = no<motor::Controle>(std::string(CONTEUDO) + "/Item/Celula/Icone");
    ASSERT_NE(icone, nullptr);
    // A known key yields an image node and an unknown one a plain colour node. Both keep the name
    // Icone inside Celula, so the path is the same either way.
    EXPECT_NE(dynamic_cast<motor::RetanguloTextura*>(icone), nullptr);
    EXPECT_FLOAT_EQ(icone->tamanho_minimo_personalizado().x, 24);
    auto* ponto = no<motor::Controle>(std::string(CONTEUDO) + "/Item2/Celula/Icone");
    EXPECT_NE(dynamic_cast<motor::RetanguloCor*>(ponto), nullptr);
    EXPECT_EQ(texto("Item2/Texto"), "Algo sem ícone.");
    // Os textos dos itens começam na mesma coluna com ou sem imagem.
    ui->organizar();
    EXPECT_FLOAT_EQ(no<motor::Controle>(std::string(CONTEUDO) + "/Item2/Texto")->rect_global().posicao.x,
                    texto_item->rect_global().posicao.x);

    // Recursos: turnos, vida e energia, separados por 12.
    auto* recursos = no<motor::CaixaHorizontal>(std::string(CONTEUDO) + "/Recursos");
    ASSERT_NE(recursos, nullptr);
    EXPECT_EQ(recursos->separacao(), 12);
    std::vector<std::string> r;
    for (const auto& f : recursos->filhos()) r.push_back(f->nome());
    // The leading Celula holds the icon for the turns; each bar then follows as its own node, with
    // its text as a child.
    EXPECT_EQ(r, (std::vector<std::string>{"Celula", "Turnos", "Vida", "Energia"}));
    EXPECT_FLOAT_EQ(no<motor::Controle>(std::string(CONTEUDO) + "/Recursos/Celula/Icone")
                        ->tamanho_minimo_personalizado()
                        .x,
                    20);
    EXPECT_EQ(texto("Recursos/Turnos"), "Turnos: 30");
    EXPECT_EQ(no<motor::Rotulo>(std::string(CONTEUDO) + "/Recursos/Turnos")->variacao_tipo(), "Valor");
    auto* vida = no<motor::BarraProgresso>(std::string(CONTEUDO) + "/Recursos/Vida");
    auto* energia = no<motor::BarraProgresso>(std::string(CONTEUDO) + "/Recursos/Energia");
    ASSERT_NE(vida, nullptr);
    ASSERT_NE(energia, nullptr);
    EXPECT_DOUBLE_EQ(vida->valor(), 80);
    EXPECT_DOUBLE_EQ(vida->maximo(), 120);
    EXPECT_EQ(vida->variacao_tipo(), "");
    EXPECT_FLOAT_EQ(vida->tamanho_minimo_personalizado().x, 160);
    EXPECT_EQ(texto("Recursos/Vida/Texto"), "Vida 80/120");
    // The energy bar is told apart by its theme variation, while the life bar keeps the default
    // look.
    EXPECT_EQ(energia->variacao_tipo(), "BarraEnergia");
    EXPECT_EQ(texto("Recursos/Energia/Texto"), "Energia 5/10");

    // Efeitos: cabeçalho e chips na cor do texto, com a dica; lutas 0 fica só o nome.
    EXPECT_EQ(texto("TituloEfeitos"), "Efeitos ativos");
    EXPECT_EQ(no<motor::Rotulo>(std::string(CONTEUDO) + "/TituloEfeitos")->variacao_tipo(), "Subtitulo");
    auto* fluxo = no<motor::FluxoHorizontal>(std::string(CONTEUDO) + "/Efeitos");
    ASSERT_NE(fluxo, nullptr);
    // The fallback of -1 makes a missing theme constant fail the check instead of passing
    // unnoticed.
    EXPECT_EQ(fluxo->constante_tema("separacao_h", -1), 6);
    EXPECT_EQ(fluxo->constante_tema("separacao_v", -1), 6);
    ASSERT_EQ(fluxo->contar_filhos(), 2u);
    auto* chip = no<motor::ConteinerPainel>(std::string(CONTEUDO) + "/Efeitos/Chip");
    auto* chip2 = no<motor::ConteinerPainel>(std::string(CONTEUDO) + "/Efeitos/Chip2");
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(chip2, nullptr);
    EXPECT_EQ(texto("Efeitos/Chip/Texto"), "Bênção · 3 luta(s)");
    EXPECT_EQ(chip->dica(), "Mais força.");
    EXPECT_EQ(texto("Efeitos/Chip2/Texto"), "Calma");
    EXPECT_EQ(chip2->dica(), "Sem pressa.");
    // The colour is read through the theme lookup, so this checks what the label would really be
    // drawn with.
    const motor::Cor cor =
        no<motor::Rotulo>(std::string(CONTEUDO) + "/Efeitos/Chip/Texto")->cor_tema("cor_fonte");
    EXPECT_EQ(cor, Tema::TEXTO);

    // Notas e, depois delas, o aviso do cemitério.
    EXPECT_EQ(texto("Nota"), "Primeira nota.");
    EXPECT_EQ(texto("Nota2"), "Segunda nota.");
    EXPECT_EQ(no<motor::Rotulo>(std::string(CONTEUDO) + "/Nota")->variacao_tipo(), "Mudo");
    EXPECT_EQ(texto("Cemiterio"), "O Cemitério ainda é resolvido pelo site nesta parte do cliente 3D.");
    EXPECT_FLOAT_EQ(no<motor::Rotulo>(std::string(CONTEUDO) + "/Cemiterio")->tamanho_minimo_personalizado().x,
                    560);

    // O encaixe deixa a área no tamanho do conteúdo (abaixo dos 900 numa tela de 720).
    quadro();
    ui->organizar();
    auto* rolagem = no<motor::ConteinerRolagem>(std::string(COLUNA) + "/Rolagem");
    // The ceiling is 720 - 170 + 1 = 551 px, the last one being slack for rounding. The floor of
    // 100 catches an area collapsed to almost nothing.
    EXPECT_LE(rolagem->tamanho_minimo_personalizado().y, 720 - 170 + 1);
    EXPECT_GT(rolagem->tamanho_minimo_personalizado().y, 100);
}

// `nome` serves as the suffix of the generated test name, so it must be unique and use letters,
// digits and underscores. `filhos` is the exact list of rows expected from `json`.
struct CasoRegistro {
    const char* nome;
    const char* json;
    std::vector<std::string> filhos;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RegistrosIncompletos : public NovoDiaUi, public ::testing::WithParamInterface<CasoRegistro> {};

TEST_P(RegistrosIncompletos, SoMostraOQueORegistroTraz) {
    const CasoRegistro& c = GetParam();
    painel->mostrar(Valor::parse(c.json));
    quadro();
    EXPECT_TRUE(painel->aberto());
    EXPECT_EQ(nomes(), c.filhos) << c.nome;
    // The default title is expected in every case but one, chosen by name: renaming
    // `titulo_presente` in the table would change the text expected here. The conversion to
    // std::string compares characters, not pointers.
    EXPECT_EQ(texto("Titulo"),
              c.nome == std::string("titulo_presente") ? "Hoje" : "Um novo dia começou nd Ididu");
}

// A value of the wrong type counts as absent: title 7 gives the default, turns "3" gives no
// resources row, and `vivo` 0 is not the boolean false, so no cemetery. Zero of the right type
// still counts: turns 0 shows the row. A record that is a list behaves like an empty one.
INSTANTIATE_TEST_SUITE_P(
    NovoDia, RegistrosIncompletos,
    ::testing::Values(CasoRegistro{"vazio", "{}", {"Titulo"}},
                      CasoRegistro{"nao_dicionario", "[1, 2]", {"Titulo"}},
                      CasoRegistro{"titulo_presente", R"({"titulo": "Hoje", "subtitulo": ""})", {"Titulo"}},
                      CasoRegistro{"titulo_nao_texto", R"({"titulo": 7, "vivo": true})", {"Titulo"}},
                      CasoRegistro{"turnos_texto_e_barras_nao_dicionario",
                                   R"({"turnos": "3", "vida": 5, "energia": [1]})",
                                   {"Titulo"}},
                      CasoRegistro{"efeitos_vazios_e_nao_lista",
                                   R"({"efeitos": [], "notas": "solta", "itens": {}})",
                                   {"Titulo"}},
                      CasoRegistro{"efeitos_nao_lista", R"({"efeitos": {"nome": "x"}})", {"Titulo"}},
                      CasoRegistro{"vivo_nao_bool", R"({"vivo": 0})", {"Titulo"}},
                      CasoRegistro{"morto_sem_notas", R"({"vivo": false})", {"Titulo", "Cemiterio"}},
                      CasoRegistro{"so_turnos", R"({"turnos": 0})", {"Titulo", "Recursos"}}),
    [](const ::testing::TestParamInfo<CasoRegistro>& i) { return i.param.nome; });

TEST_F(NovoDiaUi, BarraComPadroesESoTurnos) {
    // An empty `vida` still gets a bar, with defaults of 0 out of 1, whereas the missing `energia`
    // gets none. Turns arrive as 4.0 and must be shown without decimals.
    painel->mostrar(Valor::parse(R"({"vida": {}, "turnos": 4.0})"));
    quadro();
    std::vector<std::string> r;
    for (const auto& f : arvore.raiz()->obter_no(std::string(CONTEUDO) + "/Recursos")->filhos())
        r.push_back(f->nome());
    EXPECT_EQ(r, (std::vector<std::string>{"Celula", "Turnos", "Vida"}));
    EXPECT_EQ(texto("Recursos/Turnos"), "Turnos: 4");
    auto* vida = no<motor::BarraProgresso>(std::string(CONTEUDO) + "/Recursos/Vida");
    EXPECT_DOUBLE_EQ(vida->valor(), 0);
    EXPECT_DOUBLE_EQ(vida->maximo(), 1);
    EXPECT_EQ(texto("Recursos/Vida/Texto"), "Vida 0/1");
}

TEST_F(NovoDiaUi, MostrarDeNovoTrocaOConteudo) {
    painel->mostrar(registro_completo());
    quadro();
    // The second call comes without a `fechar` in between. Old rows must be gone after one frame,
    // the stored record must be the new one, and swapping the content must not be announced as a
    // closing.
    painel->mostrar(Valor::parse(R"({"titulo": "Outro dia", "notas": ["Só isto."]})"));
    quadro();
    EXPECT_EQ(nomes(), (std::vector<std::string>{"Titulo", "Nota"}));
    EXPECT_EQ(texto("Titulo"), "Outro dia");
    EXPECT_EQ(texto("Nota"), "Só isto.");
    EXPECT_EQ(painel->registro().value("titulo", ""), "Outro dia");
    EXPECT_EQ(fechamentos, 0);
}

TEST_F(NovoDiaUi, TeclasQueFecham) {
    for (motor::Tecla t : {motor::Tecla::ENTER, motor::Tecla::KP_ENTER, motor::Tecla::ESC, motor::Tecla::E}) {
        SCOPED_TRACE(static_cast<int>(t));
        // The same panel is reopened for each key, and the previous round leaves both counters at
        // 1, so they start again from zero.
        fechamentos = 0;
        atalhos->teclas = 0;
        painel->mostrar(registro_completo());
        quadro();
        // Segurada (eco) não faz nada.
        apertar(t, 0, true);
        EXPECT_TRUE(painel->aberto());
        // A fresh press closes the panel and is consumed, so the key that dismisses the summary
        // cannot also trigger a scene shortcut.
        apertar(t);
        EXPECT_FALSE(painel->aberto());
        EXPECT_EQ(fechamentos, 1);
        // Tomada pelo resumo, e o eco também não passa da camada modal: os atalhos não veem nada.
        EXPECT_EQ(atalhos->teclas, 0);
        // Fechado, a mesma tecla passa adiante e não anuncia de novo.
        apertar(t);
        EXPECT_EQ(fechamentos, 1);
        EXPECT_EQ(atalhos->teclas, 1);
    }
}

TEST_F(NovoDiaUi, OutrasTeclasNaoFecham) {
    painel->mostrar(registro_completo());
    quadro();
    // Space and Tab commonly act on a focused button or move the focus; here neither may end up
    // closing the panel.
    for (motor::Tecla t : {motor::Tecla::A, motor::Tecla::ESPACO, motor::Tecla::TAB}) apertar(t);
    EXPECT_TRUE(painel->aberto());
    EXPECT_EQ(fechamentos, 0);
}

TEST_F(NovoDiaUi, BotaoContinuarFechaUmaVez) {
    painel->mostrar(registro_completo());
    quadro();
    // The click is aimed at the button's global rectangle, which is meaningful only once the
    // layout has run.
    ui->organizar();
    auto* botao = no<motor::Botao>(std::string(COLUNA) + "/Continuar");
    ASSERT_NE(botao, nullptr);
    EXPECT_TRUE(botao->visivel_na_tela());
    clicar(botao->rect_global().centro());
    EXPECT_FALSE(painel->aberto());
    EXPECT_EQ(fechamentos, 1);
    // Closing again after the button did so must stay silent: one opening gives at most one
    // notice.
    painel->fechar();
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(NovoDiaUi, FecharEscondidoNaoAnuncia) {
    // A panel that was never opened has nothing to announce. After opening with an empty record,
    // two calls in a row still add up to one notice.
    painel->fechar();
    EXPECT_EQ(fechamentos, 0);
    painel->mostrar(Valor::object());
    painel->fechar();
    painel->fechar();
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(NovoDiaUi, FundoSeguraOCliqueForaDoCartao) {
    painel->mostrar(registro_completo());
    quadro();
    ui->organizar();
    // The point (5, 5) is in the corner of the screen, over the dimmed background. A click there
    // neither dismisses the summary nor fires the notice.
    clicar(Vetor2(5, 5));
    EXPECT_TRUE(painel->aberto());
    EXPECT_EQ(fechamentos, 0);
}

}  // namespace
}  // namespace ididu
