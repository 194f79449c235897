// Entrada da GUI com eventos sintéticos: foco, atalhos depois de cliques, filtros de mouse, dicas,
// hover, captura do mouse, roda, toques, campo de texto (secreto, limite, Enter, Esc).
#include "ajuda_ui.hpp"

#include "motor/dados/utf8.hpp"

#include "motor/ui/botao.hpp"
#include "motor/ui/campo_texto.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

namespace motor::teste {
namespace {

class Entrada : public UiTeste {
  protected:
    void SetUp() override {
        UiTeste::SetUp();
        auto* raiz = camada->criar_filho<CaixaVertical>("Raiz");
        raiz->definir_predefinicao(Predefinicao::CENTRO);
        botao_ok = raiz->criar_filho<Botao>("Ok", "Confirmar");
        campo = raiz->criar_filho<CampoTexto>("Campo");
        campo->definir_tamanho_minimo(Vetor2(200, 0));
        organizar();
    }
    Botao* botao_ok = nullptr;
    CampoTexto* campo = nullptr;
};

TEST_F(Entrada, BotaoSemFocoDeixaOsAtalhosFuncionaremDepoisDoClique) {
    int apertos = 0;
    botao_ok->pressionado.conectar([&] { ++apertos; });
    botao_ok->definir_modo_foco(ModoFoco::NENHUM);
    clicar(no<Botao>("Raiz/Ok"));
    EXPECT_EQ(apertos, 1);
    EXPECT_EQ(ui->foco(), nullptr);
    // Espaço e um dígito chegam ao jogo; o botão não dispara de novo.
    apertar(Tecla::ESPACO);
    apertar(Tecla::NUM_1);
    EXPECT_EQ(ouvinte->teclas, (std::vector<Tecla>{Tecla::ESPACO, Tecla::NUM_1}));
    EXPECT_EQ(apertos, 1);
    // O clique em si não passou para o jogo (o botão para o mouse).
    EXPECT_EQ(ouvinte->cliques, 0);
}

TEST_F(Entrada, BotaoComFocoFicaComEspacoDepoisDoClique) {
    int apertos = 0;
    botao_ok->pressionado.conectar([&] { ++apertos; });
    clicar(botao_ok);
    EXPECT_EQ(ui->foco(), botao_ok);
    EXPECT_TRUE(apertar(Tecla::ESPACO));
    EXPECT_EQ(apertos, 2);
    EXPECT_TRUE(ouvinte->teclas.empty());
    // Tecla que o botão não usa sobe e chega ao jogo.
    apertar(Tecla::NUM_1);
    EXPECT_EQ(ouvinte->teclas, std::vector<Tecla>{Tecla::NUM_1});
}

TEST_F(Entrada, CliqueSoContaComSolturaDentro) {
    int apertos = 0;
    botao_ok->pressionado.conectar([&] { ++apertos; });
    const Vetor2 dentro = botao_ok->rect_global().centro();
    mover(dentro);
    botao(dentro, true);
    EXPECT_EQ(botao_ok->estado(), EstadoBotao::HOVER_PRESSIONADO);
    // Saiu segurando: o botão continua recebendo o mouse, mas perde o hover.
    mover(Vetor2(5, 5));
    EXPECT_FALSE(botao_ok->mouse_dentro());
    EXPECT_EQ(botao_ok->estado(), EstadoBotao::NORMAL);
    botao(Vetor2(5, 5), false);
    EXPECT_EQ(apertos, 0);
    // Clique fora de qualquer controle vai para o jogo.
    EXPECT_EQ(ouvinte->cliques, 0);
    botao(Vetor2(5, 5), true);
    botao(Vetor2(5, 5), false);
    EXPECT_EQ(ouvinte->cliques, 1);
}

TEST_F(Entrada, BotaoDesabilitadoMostraADicaENaoDispara) {
    int apertos = 0;
    botao_ok->pressionado.conectar([&] { ++apertos; });
    botao_ok->definir_dica("Ainda não disponível");
    botao_ok->definir_desabilitado(true);
    const Vetor2 p = botao_ok->rect_global().centro();
    mover(p);
    EXPECT_EQ(ui->sob_mouse(), botao_ok);
    quadro(0.2);
    EXPECT_FALSE(ui->dica_visivel());
    quadro(0.4);
    ASSERT_TRUE(ui->dica_visivel());
    EXPECT_EQ(ui->texto_dica(), "Ainda não disponível");
    // A dica fica perto do ponteiro, dentro da tela, e tem o texto num rótulo.
    Controle* d = ui->controle_dica();
    organizar();
    EXPECT_TRUE(Retangulo(Vetor2(0), ui->tamanho_tela()).contem(d->rect_global()));
    auto* r = d->obter_no_como<Rotulo>("Texto");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->texto(), "Ainda não disponível");
    // A dica não rouba o mouse.
    EXPECT_NE(ui->controle_em(d->rect_global().centro()), d);
    clicar(botao_ok);
    EXPECT_EQ(apertos, 0);
    EXPECT_FALSE(ui->dica_visivel());
    // Sair do botão esconde a dica.
    mover(p);
    quadro(0.6);
    EXPECT_TRUE(ui->dica_visivel());
    mover(Vetor2(1, 1));
    EXPECT_FALSE(ui->dica_visivel());
}

TEST_F(Entrada, DicaPersonalizadaPorPonto) {
    class Mapa : public Controle {
      public:
        Mapa() : Controle("Mapa") { definir_dica(" "); }
        std::string dica_em(const Vetor2& p) const override { return p.x < 50 ? "oeste" : "leste"; }
    };
    auto* m = camada->criar_filho<Mapa>();
    m->definir_tamanho(Vetor2(100, 100));
    m->definir_criador_dica([](const std::string& t) {
        auto r = std::make_unique<Rotulo>("Minha", "[" + t + "]");
        return r;
    });
    organizar();
    mover(Vetor2(80, 50));
    quadro(0.6);
    ASSERT_TRUE(ui->dica_visivel());
    EXPECT_EQ(ui->texto_dica(), "leste");
    EXPECT_EQ(ui->controle_dica()->nome(), "Minha");
    // Mesmo controle, texto diferente no novo ponto: a dica some e volta com o novo texto.
    mover(Vetor2(20, 50));
    EXPECT_FALSE(ui->dica_visivel());
    quadro(0.6);
    EXPECT_EQ(ui->texto_dica(), "oeste");
}

TEST_F(Entrada, FiltrosDeMouse) {
    auto* fundo = camada->criar_filho<Controle>("Fundo");
    fundo->definir_tamanho(Vetor2(300, 300));
    fundo->mover_para_o_fim();
    auto* filho = fundo->criar_filho<Controle>("Filho");
    filho->definir_tamanho(Vetor2(100, 100));
    int no_fundo = 0, no_filho = 0;
    fundo->entrada_gui.conectar([&](EventoEntrada& e) {
        if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e); b && b->pressionado) ++no_fundo;
    });
    filho->entrada_gui.conectar([&](EventoEntrada& e) {
        if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e); b && b->pressionado) ++no_filho;
    });
    organizar();
    const Vetor2 p(50, 50);
    struct Caso {
        FiltroMouse filtro_filho;
        FiltroMouse filtro_fundo;
        int filho, fundo;
        bool tratado;
        bool sobre;
    };
    const Caso casos[] = {
        {FiltroMouse::PARAR, FiltroMouse::PARAR, 1, 0, true, true},
        {FiltroMouse::PASSAR, FiltroMouse::PARAR, 1, 1, true, true},
        {FiltroMouse::IGNORAR, FiltroMouse::PARAR, 0, 1, true, true},
        {FiltroMouse::PASSAR, FiltroMouse::PASSAR, 1, 1, false, false},
        {FiltroMouse::IGNORAR, FiltroMouse::IGNORAR, 0, 0, false, false},
    };
    for (const Caso& c : casos) {
        no_fundo = no_filho = 0;
        filho->definir_filtro_mouse(c.filtro_filho);
        fundo->definir_filtro_mouse(c.filtro_fundo);
        EXPECT_EQ(botao(p, true), c.tratado);
        botao(p, false);
        EXPECT_EQ(no_filho, c.filho);
        EXPECT_EQ(no_fundo, c.fundo);
        EXPECT_EQ(ui->ponteiro_sobre_controle(p), c.sobre);
    }
    // A posição chega local a cada controle da borbulha.
    Vetor2 visto_fundo(-1), visto_filho(-1);
    filho->definir_posicao(Vetor2(20, 30));
    filho->definir_filtro_mouse(FiltroMouse::PASSAR);
    fundo->definir_filtro_mouse(FiltroMouse::PARAR);
    fundo->definir_posicao(Vetor2(5, 5));
    organizar();
    filho->entrada_gui.conectar([&](EventoEntrada& e) {
        if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) visto_filho = b->posicao;
    });
    fundo->entrada_gui.conectar([&](EventoEntrada& e) {
        if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) visto_fundo = b->posicao;
    });
    botao(Vetor2(60, 60), true);
    botao(Vetor2(60, 60), false);
    EXPECT_EQ(visto_filho, Vetor2(35, 25));
    EXPECT_EQ(visto_fundo, Vetor2(55, 55));
}

TEST_F(Entrada, RecorteImpedeCliqueForaDoPai) {
    auto* pai = camada->criar_filho<Controle>("Pai");
    pai->definir_tamanho(Vetor2(100, 100));
    pai->definir_filtro_mouse(FiltroMouse::IGNORAR);
    auto* filho = pai->criar_filho<Controle>("Filho");
    filho->definir_posicao(Vetor2(50, 50));
    filho->definir_tamanho(Vetor2(100, 100));
    organizar();
    EXPECT_EQ(ui->controle_em(Vetor2(120, 120)), filho);
    pai->definir_recortar_conteudo(true);
    EXPECT_EQ(ui->controle_em(Vetor2(120, 120)), nullptr);
    EXPECT_EQ(ui->controle_em(Vetor2(60, 60)), filho);
}

TEST_F(Entrada, CamadaDeIndiceMaiorRecebePrimeiro) {
    auto* alta = cena->criar_filho<CamadaCanvas>("Alta", 20);
    auto* em_cima = alta->criar_filho<Controle>("EmCima");
    em_cima->definir_tamanho(Vetor2(800, 600));
    EXPECT_EQ(ui->controle_em(botao_ok->rect_global().centro()), em_cima);
    alta->esconder();
    EXPECT_EQ(ui->controle_em(botao_ok->rect_global().centro()), botao_ok);
}

TEST_F(Entrada, ToquesNaoSaoDaGui) {
    EventoToque t;
    t.posicao = botao_ok->rect_global().centro();
    t.pressionado = true;
    EXPECT_FALSE(arvore.despachar_evento(t));
}

TEST_F(Entrada, CampoCobertoPorCamadaModalNaoRecebeTeclas) {
    clicar(campo);
    ASSERT_EQ(ui->foco(), campo);
    // Uma camada modal por cima (o foco ficou no campo de baixo): nem texto nem teclas chegam a ele,
    // nem ao jogo. Com uma camada comum por cima, tudo segue como antes.
    auto* cima = cena->criar_filho<CamadaCanvas>("Cima", 30);
    cima->definir_modal(true);
    digitar("a");
    apertar(Tecla::RETROCESSO);
    apertar(Tecla::NUM_3);
    EXPECT_EQ(campo->texto(), "");
    EXPECT_TRUE(ouvinte->teclas.empty());
    cima->esconder();
    digitar("b");
    EXPECT_EQ(campo->texto(), "b");
    cima->mostrar();
    cima->definir_modal(false);
    digitar("c");
    EXPECT_EQ(campo->texto(), "bc");
}

TEST_F(Entrada, CampoTextoDigitaEnviaEPerdeOFocoNoEsc) {
    std::vector<std::string> mudancas, envios;
    campo->texto_mudou.conectar([&](const std::string& t) { mudancas.push_back(t); });
    campo->enviado.conectar([&](const std::string& t) { envios.push_back(t); });
    EXPECT_FALSE(ui->foco_em_texto());
    clicar(campo);
    ASSERT_EQ(ui->foco(), campo);
    EXPECT_TRUE(ui->foco_em_texto());
    // A tecla "1" é do campo enquanto ele tem o foco (não vira atalho); o texto vem em EventoTexto.
    EXPECT_TRUE(apertar(Tecla::NUM_1));
    digitar("1");
    digitar("ação");
    EXPECT_EQ(campo->texto(), "1ação");
    apertar(Tecla::RETROCESSO);
    EXPECT_EQ(campo->texto(), "1açã");
    apertar(Tecla::SETA_ESQUERDA);
    apertar(Tecla::SETA_ESQUERDA);
    digitar("X");
    EXPECT_EQ(campo->texto(), "1aXçã");
    apertar(Tecla::ENTER);
    EXPECT_EQ(envios, std::vector<std::string>{"1aXçã"});
    EXPECT_EQ(mudancas.size(), 4u);
    EXPECT_TRUE(ouvinte->teclas.empty());
    // Esc solta o foco e fica aqui (não fecha a janela da frente).
    EXPECT_TRUE(apertar(Tecla::ESC));
    EXPECT_EQ(ui->foco(), nullptr);
    EXPECT_TRUE(ouvinte->teclas.empty());
    // Sem foco, o texto digitado não entra e as teclas vão para o jogo.
    digitar("z");
    apertar(Tecla::NUM_2);
    EXPECT_EQ(campo->texto(), "1aXçã");
    EXPECT_EQ(ouvinte->teclas, std::vector<Tecla>{Tecla::NUM_2});
}

TEST_F(Entrada, CampoTextoEscRepetidoNaoSoltaEEscLivrePassa) {
    campo->pegar_foco();
    EXPECT_FALSE(tecla(Tecla::ESC, true, 0, true));
    EXPECT_EQ(ui->foco(), campo);
    campo->definir_esc_solta_foco(false);
    EXPECT_FALSE(apertar(Tecla::ESC));
    EXPECT_EQ(ui->foco(), campo);
    EXPECT_EQ(ouvinte->teclas, (std::vector<Tecla>{Tecla::ESC, Tecla::ESC}));
}

TEST_F(Entrada, CampoTextoLimiteESomenteLeitura) {
    campo->definir_maximo_caracteres(5);
    campo->pegar_foco();
    digitar("abcçéfgh");
    EXPECT_EQ(campo->texto(), "abcçé");
    digitar("x");
    EXPECT_EQ(campo->texto(), "abcçé");
    campo->definir_texto("0123456789");
    EXPECT_EQ(campo->texto(), "01234");
    campo->definir_editavel(false);
    apertar(Tecla::RETROCESSO);
    digitar("z");
    EXPECT_EQ(campo->texto(), "01234");
    // Colar respeita o limite.
    campo->definir_editavel(true);
    campo->definir_texto("ab");
    campo->cursor_no_fim();
    ui->escrever_area_transferencia("123456");
    apertar(Tecla::V, MOD_CTRL);
    EXPECT_EQ(campo->texto(), "ab123");
}

TEST_F(Entrada, CampoSecretoSoEntregaOTextoPeloValor) {
    const std::string senha = "segredo ção";
    campo->definir_secreto(true);
    campo->definir_dica("Senha");
    campo->pegar_foco();
    digitar(senha);
    EXPECT_EQ(campo->texto(), senha);
    const std::string exibido = campo->texto_exibido();
    EXPECT_EQ(exibido.find("seg"), std::string::npos);
    EXPECT_EQ(contar_caracteres(exibido), contar_caracteres(senha));
    campo->selecionar_tudo();
    EXPECT_EQ(campo->texto_selecionado().find("seg"), std::string::npos);
    EXPECT_EQ(contar_caracteres(campo->texto_selecionado()), contar_caracteres(senha));
    // Copiar e recortar não levam nada para a área de transferência.
    ui->escrever_area_transferencia("antes");
    EXPECT_FALSE(campo->copiar());
    apertar(Tecla::C, MOD_CTRL);
    apertar(Tecla::X, MOD_CTRL);
    EXPECT_EQ(ui->ler_area_transferencia(), "antes");
    EXPECT_EQ(campo->texto(), senha);
    EXPECT_EQ(campo->dica_em(Vetor2(1, 1)), "Senha");
    // A lista de desenho não depende do conteúdo: outro texto do mesmo tamanho desenha igual.
    campo->cursor_no_fim();
    ASSERT_FALSE(ui->montar_listas().empty());
    const auto antes = camada->lista().vertices;
    campo->definir_texto("abcdefghijk");
    campo->cursor_no_fim();
    ui->montar_listas();
    const auto depois = camada->lista().vertices;
    ASSERT_EQ(antes.size(), depois.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        EXPECT_EQ(antes[i].x, depois[i].x);
        EXPECT_EQ(antes[i].u, depois[i].u);
        EXPECT_EQ(antes[i].v, depois[i].v);
    }
    campo->definir_texto(senha);
    campo->definir_secreto(false);
    campo->selecionar_tudo();
    EXPECT_EQ(campo->texto_selecionado(), senha);
}

TEST_F(Entrada, TabNavegaEntreQuemAceitaFocoDeTeclado) {
    auto* outro = no<Controle>("Raiz")->criar_filho<CampoTexto>("Outro");
    botao_ok->definir_modo_foco(ModoFoco::NENHUM);
    organizar();
    campo->pegar_foco();
    apertar(Tecla::TAB);
    EXPECT_EQ(ui->foco(), outro);
    apertar(Tecla::TAB);
    EXPECT_EQ(ui->foco(), campo);
    apertar(Tecla::TAB, MOD_SHIFT);
    EXPECT_EQ(ui->foco(), outro);
    // Esconder quem tem o foco solta o foco.
    outro->esconder();
    quadro();
    EXPECT_EQ(ui->foco(), nullptr);
}

TEST_F(Entrada, CursorDoPonteiro) {
    auto* barra = camada->criar_filho<Controle>("Barra");
    barra->definir_tamanho(Vetor2(50, 20));
    barra->definir_forma_cursor(FormaCursor::MOVER);
    organizar();
    mover(Vetor2(10, 10));
    EXPECT_EQ(ui->forma_cursor(), FormaCursor::MOVER);
    mover(campo->rect_global().centro());
    EXPECT_EQ(ui->forma_cursor(), FormaCursor::TEXTO);
}

}  // namespace
}  // namespace motor::teste
