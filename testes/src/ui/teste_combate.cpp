// Sobreposição de combate: cabeçalho, tamanho dos nomes, registros sem lados, barras, chips, a faixa
// de três linhas, a janela livre, o relato com Tab e Esc, a decisão sobre os atalhos da barra, a
// confirmação do "Lutar até o fim" e a regra dos avisos repetidos.
#include "src/ui/combate.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Valor;

// Each test builds its own Tela, so tree, interface and recorded signals start empty every time.
// The tree owns the overlay and c is a plain pointer into it, valid for as long as arvore lives.
// arvore is declared first because the initialiser of ui already needs it.
struct Tela {
    motor::Arvore arvore;
    motor::Interface* ui = motor::Interface::instalar(arvore);
    SobreposicaoCombate* c = nullptr;
    std::vector<std::string> acoes;
    Valor ultimo_extras;
    int menus = 0;
    bool menu_bloqueado = false;
    std::string menu_motivo;
    // A clock moved by hand. The overlay reads it through the callback set in the constructor, so
    // time passes for it only when a test changes this field.
    double agora = 100.0;

    explicit Tela(float largura = 1280, float altura = 720) {
        ui->definir_tamanho_tela(motor::Vetor2(largura, altura));
        c = arvore.raiz()->criar_filho<motor::No>("Cena")->adicionar_filho(
            std::make_unique<SobreposicaoCombate>());
        c->agora = [this] { return agora; };
        // These callbacks capture this, so a Tela has to stay where it was built; copying or
        // moving it would leave them writing to the old object. Only the extras of the latest
        // action are kept, while the action names pile up in order.
        c->acao.conectar([this](const std::string& a, const Valor& e) {
            acoes.push_back(a);
            ultimo_extras = e;
        });
        c->menu_atualizado.conectar([this](const Valor&, bool b, const std::string& m) {
            ++menus;
            menu_bloqueado = b;
            menu_motivo = m;
        });
    }
    template <class T>
    T* no(const std::string& caminho) {
        return c->obter_no_como<T>("Raiz/" + caminho);
    }
    std::string texto(const std::string& caminho) {
        auto* r = no<motor::Rotulo>(caminho);
        // A missing node gives a text with its path instead of a null dereference, so a renamed
        // node shows up as a readable mismatch in the EXPECT_EQ.
        return r ? r->texto() : "<sem nó " + caminho + ">";
    }
    void tecla(motor::Tecla t) {
        motor::EventoTecla e;
        // Physical and logical key are set to the same value, so the event matches whichever of
        // the two a handler looks at. No release is sent.
        e.fisica = e.logica = t;
        e.pressionado = true;
        arvore.despachar_evento(e);
    }
    // Advances the tree by dt but leaves agora alone. A test that depends on both the countdown
    // and the clock must move the two itself.
    void quadro(double dt = 1.0 / 60) { arvore.passo(dt); }
};

// Parsed anew on every call, so a test may change fields of its copy. The gaps are deliberate
// inputs for the defaults: the enemy has no "defesa", the first state has only "tipo" and the
// second only "nome". The report holds 1 + 3 = 4 events.
Valor batalha() {
    return Valor::parse(R"({
        "estado": "ativa", "lugar": "Fosso de caça", "rodada": 3,
        "jogador": {"nome": "Grumm", "nivel": 4, "raca": "Troll", "vida": {"atual": 41, "maxima": 60},
                    "energia": {"atual": 12, "maxima": 20}, "ataque": 11, "defesa": 6.0,
                    "estados": [{"tipo": "poison", "acumulos": 2, "rodadas": 3, "detalhe": "Perde vida."},
                                {"nome": "Fúria"}]},
        "inimigo": {"nome": "Lobo das Brumas", "nivel": 5, "categoria": "Fera", "raridade": "elite",
                    "vida": {"atual": 20, "maxima": 38}, "energia": {"atual": 12, "maxima": 30}, "ataque": 9.5},
        "acoes": {"atacar": {"disponivel": true},
                  "lutar_ate_o_fim": {"risco": {"titulo": "Lutar até o fim", "linhas": ["Sem pausa."], "aceito": false}}},
        "relato": [{"rodada": 1, "eventos": [{"texto": "a", "categoria": "strike", "rotulo": "Golpe"}]},
                   {"rodada": 2, "titulo": "Segunda", "eventos": [{"texto": "b"}, {"texto": "c"}, {"texto": "d"}]}]
    })");
}

// indice counts from zero while the player sees numbers from one: index 3 is announced as "Espaço
// 4".
SlotAtalho slot(int indice, const char* tipo, Valor id = Valor(), bool disponivel = true,
                const char* nome = "", const char* motivo = "") {
    SlotAtalho s;
    s.indice = indice;
    s.tipo = tipo;
    s.id = std::move(id);
    s.disponivel = disponivel;
    s.nome = nome;
    s.motivo = motivo;
    return s;
}

TEST(CombateUi, CabecalhoPeloLugarERodada) {
    struct Caso {
        const char* batalha;
        const char* local;
        const char* texto;
    };
    // The place in the record wins, except when it is missing, empty or "Floresta": then the local
    // name replaces it, and "Floresta" remains only if the local name is empty too. So "Pátio"
    // beats "Galeria", but "Floresta" gives way to "Galeria de caça". A round of zero, below zero
    // or absent reads as the opening of the fight.
    const Caso casos[] = {
        {R"({"lugar":"Fosso","rodada":3})", "", "Fosso · rodada 3"},
        {R"({"lugar":"Floresta","rodada":3})", "Galeria de caça", "Galeria de caça · rodada 3"},
        {R"({"rodada":2})", "Galeria", "Galeria · rodada 2"},
        {R"({"lugar":"","rodada":0})", "Galeria", "Galeria · abertura do combate"},
        {R"({"lugar":"Pátio","rodada":-1})", "Galeria", "Pátio · abertura do combate"},
        {R"({})", "", "Floresta · abertura do combate"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SobreposicaoCombate::texto_cabecalho(Valor::parse(c.batalha), c.local), c.texto)
            << c.batalha;
}

TEST(CombateUi, TamanhoDoNomePelosCaracteres) {
    // The sizes step down with length: 16 characters still get 19, 17 get 17, and 25 get 15.
    EXPECT_EQ(SobreposicaoCombate::tamanho_nome("abcdefghijklmnop"), 19);
    EXPECT_EQ(SobreposicaoCombate::tamanho_nome("abcdefghijklmnopq"), 17);
    // These 19 letters take 38 bytes in UTF-8. Counted as bytes the name would be longer than the
    // 25 that already drop to 15, so the expected 17 proves that characters are counted.
    EXPECT_EQ(SobreposicaoCombate::tamanho_nome("Ãéíóúçãõâêôàüñöäëïÿ"), 17);  // 19 letras acentuadas
    EXPECT_EQ(SobreposicaoCombate::tamanho_nome("abcdefghijklmnopqrstuvwxy"), 15);
}

TEST(CombateUi, MostraOsDoisLadosEOsPadroes) {
    Tela t;
    t.c->mostrar(batalha());
    EXPECT_TRUE(t.c->visivel());
    EXPECT_EQ(t.texto("Cabecalho/Texto"), "Fosso de caça · rodada 3");
    EXPECT_EQ(t.texto("Placa_inimigo/Coluna/Linha/Nome"), "Lobo das Brumas");
    EXPECT_EQ(t.texto("Placa_inimigo/Coluna/Linha/Nivel"), "Nv 5");
    EXPECT_EQ(t.texto("Placa_inimigo/Coluna/Energia/Texto"), "Energia 12/30");
    // The energy bar shows because the maximum is 30; the second record below has a maximum of 0
    // and hides it.
    EXPECT_TRUE(t.no<motor::Controle>("Placa_inimigo/Coluna/Energia")->visivel());
    EXPECT_EQ(t.texto("Detalhes_inimigo/Coluna/Categoria"), "Nível 5 · Fera");
    // An absent number becomes a dash, not a zero. A fraction stays as 9.5, while the player's 6.0
    // loses its decimals and reads 6.
    EXPECT_EQ(t.texto("Detalhes_inimigo/Coluna/Numeros"), "Ataque 9.5 · Defesa —");
    EXPECT_EQ(t.texto("Detalhes_jogador/Coluna/Titulo"), "Você · Troll · Nível 4");
    EXPECT_EQ(t.texto("Detalhes_jogador/Coluna/Numeros"), "Ataque 11 · Defesa 6");
    auto* chips = t.no<motor::Controle>("Detalhes_jogador/Coluna/Estados");
    // Fatal on purpose, since the loop below reads a text from every chip and the comparison after
    // it expects exactly two.
    ASSERT_EQ(chips->contar_filhos(), 2u);
    std::vector<std::string> textos;
    for (motor::No* f : chips->filhos()) textos.push_back(f->obter_no_como<motor::Rotulo>("Texto")->texto());
    // The type "poison" is translated to "Veneno", and a state with just a name keeps it. Missing
    // stacks count as 1 and missing rounds as 0, hence "Fúria ×1 · 0 rod.".
    EXPECT_EQ(textos, (std::vector<std::string>{"Veneno ×2 · 3 rod.", "Fúria ×1 · 0 rod."}));
    // A faixa fica com os três últimos eventos do relato; o relato tem as duas rodadas.
    EXPECT_EQ(t.c->linhas_da_faixa(), (std::vector<std::string>{"b", "c", "d"}));
    EXPECT_EQ(t.c->eventos_no_relato(), 4);

    // Shown over the full record, this nearly empty one must replace it and not merge: "Grumm"
    // turns back into "Você" and the enemy into "Adversário". Life without data reads 0/1, so the
    // maximum is not zero.
    t.c->mostrar(Valor::parse(R"({"inimigo":{"energia":{"atual":0,"maxima":0}}})"));
    EXPECT_EQ(t.texto("Placa_jogador/Coluna/Linha/Nome"), "Você");
    EXPECT_EQ(t.texto("Placa_inimigo/Coluna/Linha/Nome"), "Adversário");
    EXPECT_EQ(t.texto("Placa_inimigo/Coluna/Linha/Nivel"), "Nv 1");
    EXPECT_EQ(t.texto("Placa_jogador/Coluna/Vida/Texto"), "Vida 0/1");
    EXPECT_EQ(t.texto("Placa_inimigo/Coluna/Vida/Texto"), "Vida 0/1");
    EXPECT_FALSE(t.no<motor::Controle>("Placa_inimigo/Coluna/Energia")->visivel());
    // Without a race its part of the title disappears together with its separator, leaving no
    // empty gap between two dots.
    EXPECT_EQ(t.texto("Detalhes_jogador/Coluna/Titulo"), "Você · Nível 1");
}

TEST(CombateUi, FaixaDeTresLinhasIgnoraVazias) {
    Tela t;
    // Four lines go into a strip that holds three, so "um" drops off the front.
    for (const char* l : {"um", "dois", "três", "quatro"}) t.c->mostrar_texto(l, "strike", "Golpe");
    // Neither a lone ellipsis nor blanks may take a place, otherwise they would push "dois" and
    // "três" out.
    t.c->mostrar_texto("…");
    t.c->mostrar_texto("   ");
    EXPECT_EQ(t.c->linhas_da_faixa(), (std::vector<std::string>{"dois", "três", "quatro"}));
}

TEST(CombateUi, JanelaLivreDaTelaEPadraoNaTelaEstreita) {
    Tela t;
    t.c->mostrar(batalha());
    t.ui->organizar();
    auto* cab = t.no<motor::Controle>("Cabecalho");
    // O cabeçalho termina a 50 px: a janela vai de 124 px a 500 px na vertical.
    cab->definir_tamanho_minimo(motor::Vetor2(SobreposicaoCombate::LARGURA_CABECALHO, 40));
    t.ui->organizar();
    // The numbers below hold only for a header ending at 50 px, so the test stops here if the
    // layout differs.
    ASSERT_NEAR(cab->rect_global().posicao.y + cab->tamanho().y, 50.0f, 0.5f);
    const JanelaLivre j = t.c->janela_livre();
    // The window is in screen coordinates from -1 to 1, with y pointing up. Horizontally, 0.621875
    // × 640 = 398 px on either side of the centre, so it spans 242 to 1038 px. Vertically, the top
    // is 1 - 2 × 124 / 720 = 0.6556 and the bottom is 1 - 2 × 500 / 720 = -0.3889, so y is the
    // lower edge.
    EXPECT_NEAR(j.x, -0.621875f, 1e-4);
    EXPECT_NEAR(j.x + j.largura, 0.621875f, 1e-4);
    EXPECT_NEAR(j.y + j.altura, 0.6556f, 1e-3);
    EXPECT_NEAR(j.y, -0.3889f, 1e-3);
    // At 500 px wide the window falls back to a fixed one, from -0.6 to 0.6, even though no battle
    // has been shown.
    Tela estreita(500, 720);
    const JanelaLivre p = estreita.c->janela_livre();
    EXPECT_FLOAT_EQ(p.x, -0.6f);
    EXPECT_FLOAT_EQ(p.largura, 1.2f);
}

TEST(CombateUi, TabEEscNoRelatoENaConfirmacao) {
    Tela t;
    t.c->mostrar(batalha());
    t.tecla(motor::Tecla::TAB);
    EXPECT_TRUE(t.c->relato_aberto());
    EXPECT_FALSE(t.no<motor::Controle>("FaixaRelato")->visivel());
    t.c->acionar_atalho(slot(8, "lutar_ate_o_fim"));
    ASSERT_TRUE(t.c->risco_aberto());
    // Esc closes one layer per press, the topmost first: the confirmation goes and the report
    // under it stays open until the next Esc.
    t.tecla(motor::Tecla::ESC);
    EXPECT_FALSE(t.c->risco_aberto());
    EXPECT_TRUE(t.c->relato_aberto());
    t.tecla(motor::Tecla::ESC);
    EXPECT_FALSE(t.c->relato_aberto());
    EXPECT_TRUE(t.no<motor::Controle>("FaixaRelato")->visivel());
    // Um erro com o relato aberto fecha o relato para a linha de erro ser vista.
    t.tecla(motor::Tecla::TAB);
    t.c->mostrar_erro("Sem conexão.", true);
    EXPECT_FALSE(t.c->relato_aberto());
    // The true passed to mostrar_erro brings up the retry button; the button for the site stays
    // hidden.
    EXPECT_TRUE(t.no<motor::Controle>("FaixaRelato/Coluna/LinhaErro/TentarDeNovo")->visivel());
    EXPECT_FALSE(t.no<motor::Controle>("FaixaRelato/Coluna/LinhaErro/AbrirOSite")->visivel());
}

TEST(CombateUi, AtalhosViramAcoesOuAvisos) {
    struct Caso {
        SlotAtalho s;
        const char* acao;    // vazio: nenhuma
        const char* extras;  // JSON esperado
        const char* aviso;
        const char* erro;
    };
    // An available slot sends its type as the action, with its id in the extras under that same
    // type name; without an id the extras are an empty object. An empty slot gives a notice, an
    // unavailable one an error made of name and reason, with "Indisponível agora." when no reason
    // came.
    const Caso casos[] = {
        {slot(0, "atacar"), "atacar", "{}", "", ""},
        {slot(1, "habilidade", Valor(7)), "habilidade", R"({"habilidade":7})", "", ""},
        {slot(6, "pocao", Valor("vida")), "pocao", R"({"pocao":"vida"})", "", ""},
        {slot(9, "fugir"), "fugir", "{}", "", ""},
        {slot(3, "vazio"), "", "", "Espaço 4 da barra está vazio.", ""},
        {slot(2, "habilidade", Valor(8), false, "Sopro", "Sem energia."), "", "", "", "Sopro: Sem energia."},
        {slot(2, "habilidade", Valor(8), false, "Sopro"), "", "", "", "Sopro: Indisponível agora."},
    };
    for (const Caso& c : casos) {
        // A new screen per case, so an action, notice or error left by one case cannot satisfy the
        // next.
        Tela t;
        t.c->mostrar(batalha());
        t.c->acionar_atalho(c.s);
        if (*c.acao) {
            // The size is checked fatally because the next line reads acoes[0].
            ASSERT_EQ(t.acoes.size(), 1u) << c.acao;
            EXPECT_EQ(t.acoes[0], c.acao);
            EXPECT_EQ(t.ultimo_extras, Valor::parse(c.extras)) << c.acao;
        } else {
            EXPECT_TRUE(t.acoes.empty()) << c.s.tipo;
        }
        EXPECT_EQ(t.c->texto_aviso(), c.aviso) << c.s.tipo;
        EXPECT_EQ(t.c->texto_erro(), c.erro) << c.s.tipo;
    }
}

TEST(CombateUi, BloqueadoOuTerminadoSoAvisa) {
    Tela t;
    t.c->mostrar(batalha());
    t.c->bloquear(true);
    EXPECT_TRUE(t.menu_bloqueado);
    // bloquear also reports to the menu, so the menu shows the same reason the player gets when
    // pressing a shortcut.
    EXPECT_EQ(t.menu_motivo, "Aguardando o servidor…");
    t.c->acionar_atalho(slot(0, "atacar"));
    EXPECT_TRUE(t.acoes.empty());
    EXPECT_EQ(t.c->texto_aviso(), "Aguardando o servidor…");
    // The refused shortcut leaves a machine-readable code as well, beside the text of the notice.
    EXPECT_EQ(motor::ler_texto(t.c->ultimo_despacho, "codigo"), "aguardando");
    t.c->bloquear(false);
    // Unblocking clears both the waiting notice and the menu reason at once, without waiting for
    // the notice to run out.
    EXPECT_TRUE(t.c->texto_aviso().empty());
    EXPECT_TRUE(t.menu_motivo.empty());
    Valor fim = batalha();
    // Any shortcut after the end of the fight is refused as well, but with its own text, since
    // waiting would not help here.
    fim["estado"] = "vitoria";
    t.c->mostrar(fim);
    t.c->acionar_atalho(slot(0, "atacar"));
    EXPECT_EQ(t.c->texto_aviso(), "O confronto terminou: escolha na tela do desfecho.");
    EXPECT_TRUE(t.acoes.empty());
}

TEST(CombateUi, ConfirmacaoDoLutarAteOFim) {
    Tela t;
    t.c->mostrar(batalha());
    // The record says "aceito": false, so the shortcut opens the confirmation and sends nothing
    // yet.
    t.c->acionar_atalho(slot(8, "lutar_ate_o_fim"));
    ASSERT_TRUE(t.c->risco_aberto());
    EXPECT_TRUE(t.acoes.empty());
    auto* confirmar = t.c->obter_no_como<motor::Botao>("Raiz/DialogoRisco/Coluna/Botoes/Confirmar");
    // Searched by name because the test does not depend on where the box sits in the dialog. The
    // cast below is unchecked, so the node called "Marcar" must derive from BotaoBase.
    auto* marcar = t.c->raiz()->encontrar("Marcar");
    ASSERT_TRUE(confirmar && marcar);
    EXPECT_TRUE(confirmar->desabilitado());
    // Marcar com o painel bloqueado não habilita; o bloqueio também fecha a confirmação.
    t.c->bloqueado = true;
    static_cast<motor::BotaoBase*>(marcar)->definir_pressionado(true);
    EXPECT_TRUE(confirmar->desabilitado());
    t.c->bloqueado = false;
    // The confirm button is worked out when the mark changes. Clearing bloqueado alone does not
    // touch it, so the box is unmarked and marked again to cause a change.
    static_cast<motor::BotaoBase*>(marcar)->definir_pressionado(false);
    static_cast<motor::BotaoBase*>(marcar)->definir_pressionado(true);
    EXPECT_FALSE(confirmar->desabilitado());
    confirmar->clicar();
    EXPECT_FALSE(t.c->risco_aberto());
    ASSERT_EQ(t.acoes, std::vector<std::string>{"lutar_ate_o_fim"});
    // The confirmed action carries the consent, which the plain shortcut does not add.
    EXPECT_EQ(t.ultimo_extras, Valor::parse(R"({"entendi_riscos":true})"));
    // Com o risco aceito pelo servidor, a tecla age na hora.
    Valor aceito = batalha();
    aceito["acoes"]["lutar_ate_o_fim"]["risco"]["aceito"] = true;
    t.c->mostrar(aceito);
    t.c->acionar_atalho(slot(8, "lutar_ate_o_fim"));
    EXPECT_FALSE(t.c->risco_aberto());
    EXPECT_EQ(t.acoes.size(), 2u);
    t.c->acionar_atalho(slot(8, "lutar_ate_o_fim"));
    // With the risk accepted the shortcut no longer opens the dialog, so it is opened directly
    // from a fresh record, to check that blocking closes it.
    t.c->mostrar_risco(motor::ler_dic(motor::ler_dic(batalha()["acoes"], "lutar_ate_o_fim"), "risco"));
    t.c->bloquear(true);
    EXPECT_FALSE(t.c->risco_aberto());
}

TEST(CombateUi, AvisoRepetidoNaoRecomecaESomeDepoisDe2e5s) {
    Tela t;
    t.c->mostrar(batalha());
    t.c->mostrar_aviso("Espere.");
    t.quadro(1.0);
    t.agora += 1.0;
    t.c->mostrar_aviso("Espere.");  // repetido em menos de 1,5 s: o prazo original vale
    // 1.0 + 1.6 = 2.6 s since the first showing, past the 2.5 s limit. Had the repeat restarted
    // the countdown, only 1.6 s would have passed and the text would still be there.
    t.quadro(1.6);
    EXPECT_TRUE(t.c->texto_aviso().empty());
    // The clock now stands 2.6 s after the first showing, outside the 1.5 s in which an equal text
    // is ignored, so the same notice appears again.
    t.agora += 1.6;
    t.c->mostrar_aviso("Espere.");
    EXPECT_EQ(t.c->texto_aviso(), "Espere.");
    t.quadro(1.0);
    // A different text is not a repeat: it replaces the current one and gets its full time. After
    // 2.0 s it is still visible, and at 2.6 s it is gone.
    t.c->mostrar_aviso("Outro.");
    t.quadro(2.0);
    EXPECT_EQ(t.c->texto_aviso(), "Outro.");
    t.quadro(0.6);
    EXPECT_TRUE(t.c->texto_aviso().empty());
}

}  // namespace
}  // namespace ididu
