// As telas em volta de uma luta: a carta de encontro (nível, risco e botões, teclas 1 e 2 com as
// mensagens de bloqueio), a tela do desfecho (morte, novo dia, recuperação e continuação, tons dos
// ganhos) com a variante do treino, e o painel do mestre (sem mestres, desafio travado, confirmação).
#include "src/ui/carta_encontro.hpp"
#include "src/ui/desfecho.hpp"
#include "src/ui/desfecho_treino.hpp"
#include "src/ui/painel_treino.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Valor;

// Rig built afresh for each case: a tree, an interface installed on it at 1280x720, and a node
// "Cena" that receives the widget under test. Members initialise in declaration order, so `arvore`
// must stay first, because the two initialisers after it use it. The tests hand each widget over
// through a unique_ptr and keep only the raw pointer, which must not be used once the Tela is
// gone.
struct Tela {
    motor::Arvore arvore;
    motor::Interface* ui = motor::Interface::instalar(arvore);
    motor::No* cena = arvore.raiz()->criar_filho<motor::No>("Cena");
    Tela() { ui->definir_tamanho_tela(motor::Vetor2(1280, 720)); }
    // Sends a single key press, with no release after it, through the tree's own dispatch.
    // Physical and logical key are set to the same value, so a shortcut is matched whichever of
    // the two the widget reads.
    void tecla(motor::Tecla t) {
        motor::EventoTecla e;
        e.fisica = e.logica = t;
        e.pressionado = true;
        arvore.despachar_evento(e);
    }
};

// Textos de todos os rótulos abaixo de `no`, em ordem da árvore.
void textos(const motor::No* no, std::vector<std::string>& saida) {
    // Pushes a node's text before descending into it, which is what gives the tree order; `no`
    // itself is not read. Button texts are collected too. The vector is only appended to, never
    // cleared, since the recursion shares it.
    for (const motor::No* f : no->filhos()) {
        if (auto* r = dynamic_cast<const motor::Rotulo*>(f)) saida.push_back(r->texto());
        if (auto* b = dynamic_cast<const motor::Botao*>(f)) saida.push_back(b->texto());
        textos(f, saida);
    }
}
// Compares whole strings, not substrings: "Deixar para trás" would not match a button that reads
// "2  Deixar para trás". The texts are collected again on each call, so the answer reflects the
// tree as it is now.
bool tem_texto(const motor::No* no, const std::string& t) {
    std::vector<std::string> v;
    textos(no, v);
    for (const auto& s : v)
        if (s == t) return true;
    return false;
}

// A warning not yet accepted. With "aceito" false the card builds the checkbox `marcar`, which
// must be ticked before key 1 takes effect.
const char* RISCO =
    R"({"aceito": false, "titulo": "Riscos", "linhas": ["Pode morrer."], "rotulo": "Entendi"})";

TEST(CartaEncontro, NivelCoresENumeros) {
    struct Caso {
        const char* carta;
        const char* nivel;
        const char* ataque;
    };
    // A positive difference gains a plus sign, a negative one keeps its own, and zero drops the
    // bracket. An empty object falls back to level 1. Attack 12.0 is written "12", 4.5 keeps its
    // decimal, and a missing attack becomes a dash.
    const Caso casos[] = {
        {R"({"nivel": 6, "diferenca_nivel": 2, "ataque": 12.0})", "Nível 6 (+2 em relação a você)", "12"},
        {R"({"nivel": 3, "diferenca_nivel": -1, "ataque": 4.5})", "Nível 3 (-1 em relação a você)", "4.5"},
        {R"({"nivel": 4, "diferenca_nivel": 0})", "Nível 4", "—"},
        {R"({})", "Nível 1", "—"},
    };
    for (const Caso& c : casos) {
        Tela t;
        auto* carta = t.cena->adicionar_filho(std::make_unique<CartaEncontro>());
        carta->mostrar(Valor::parse(c.carta));
        // The lookup goes by node path, so the names "Topo/Nivel" and "Numeros/Celula1/Valor" are
        // part of what the card must keep.
        EXPECT_EQ(carta->coluna()->obter_no_como<motor::Rotulo>("Topo/Nivel")->texto(), c.nivel) << c.carta;
        EXPECT_EQ(carta->coluna()->obter_no_como<motor::Rotulo>("Numeros/Celula1/Valor")->texto(), c.ataque);
    }
    Tela t;
    auto* carta = t.cena->adicionar_filho(std::make_unique<CartaEncontro>());
    carta->mostrar(Valor::parse(R"({"raridade": "lendaria", "nome": "Sapo"})"));
    auto* chip = carta->coluna()->obter_no("Topo/Chip/Texto");
    ASSERT_NE(chip, nullptr);
    // For the rarity "lendaria" the chip text is expected in the muted colour. The gold line below
    // must read 0, as no amount was given.
    EXPECT_EQ(static_cast<motor::Rotulo*>(chip)->cor_tema("cor_fonte"), Tema::MUDO);
    EXPECT_TRUE(tem_texto(carta, "Sapo"));
    EXPECT_TRUE(tem_texto(carta, "Ouro em mãos: 0"));
}

TEST(CartaEncontro, RiscoAceitoOuVazioNaoTemCaixaELutaSemAceite) {
    // An accepted warning and an empty object must behave alike: no checkbox, button 1 free, and a
    // fight signalled with `false`, since nothing was ticked on this card.
    for (const char* risco : {R"({"aceito": true, "titulo": "x"})", "{}"}) {
        Tela t;
        auto* carta = t.cena->adicionar_filho(std::make_unique<CartaEncontro>());
        std::vector<bool> lutas;
        carta->lutar.conectar([&](bool e) { lutas.push_back(e); });
        carta->mostrar(Valor::parse(R"({"nome": "Lobo"})"), Valor::parse(risco));
        EXPECT_EQ(carta->marcar, nullptr);
        EXPECT_FALSE(carta->botao(1)->desabilitado());
        // The keypad digit is used here and the top-row digit in other tests, so both must reach
        // the same button.
        t.tecla(motor::Tecla::KP_1);
        EXPECT_EQ(lutas, std::vector<bool>{false}) << risco;
    }
}

// Takes one card through three states in order: box unticked, box ticked but card busy, and card
// free again. The signal lists are never cleared, so the final checks also cover the earlier key
// presses.
TEST(CartaEncontro, TeclasComCaixaDesmarcadaEOcupada) {
    Tela t;
    auto* carta = t.cena->adicionar_filho(std::make_unique<CartaEncontro>());
    std::vector<bool> lutas;
    int deixadas = 0;
    carta->lutar.conectar([&](bool e) { lutas.push_back(e); });
    carta->deixar.conectar([&] { ++deixadas; });
    carta->mostrar(Valor::parse(R"({"nome": "Lobo"})"), Valor::parse(RISCO));
    ASSERT_NE(carta->marcar, nullptr);
    EXPECT_EQ(carta->botao(2)->texto(), "2  Deixar para trás");
    t.tecla(motor::Tecla::NUM_1);
    EXPECT_EQ(carta->texto_erro(), "Marque a caixa do aviso para lutar.");
    carta->marcar->definir_pressionado(true);
    EXPECT_FALSE(carta->botao(1)->desabilitado());
    // Being busy outranks the ticked box: key 1 now gives the waiting message instead of a fight,
    // and key 2 is held back as well.
    carta->ocupado(true);
    t.tecla(motor::Tecla::NUM_1);
    EXPECT_EQ(carta->texto_erro(), "Aguarde: a carta está sendo enviada ao servidor.");
    t.tecla(motor::Tecla::KP_2);
    EXPECT_EQ(deixadas, 0);
    carta->ocupado(false);
    t.tecla(motor::Tecla::NUM_1);
    // One single `true` proves that the two blocked presses of key 1 emitted nothing, and that the
    // argument carries the tick of the box.
    EXPECT_EQ(lutas, std::vector<bool>{true});
    t.tecla(motor::Tecla::NUM_2);
    EXPECT_EQ(deixadas, 1);
}

TEST(CartaEncontro, ModoRiscoConfirmaOuCancela) {
    Tela t;
    auto* carta = t.cena->adicionar_filho(std::make_unique<CartaEncontro>());
    // Both texts are set before `mostrar_risco`. The 3 passed there replaces %d, and the label
    // gets the "1  " prefix of its shortcut.
    carta->rotulo_explorar = "Soltar a fera";
    carta->texto_explorar = "Cada fera solta usa 1 oportunidade (Turno). Restam %d.";
    std::vector<bool> confirmadas;
    int canceladas = 0;
    carta->explorar_confirmado.conectar([&](bool e) { confirmadas.push_back(e); });
    carta->cancelado.conectar([&] { ++canceladas; });
    carta->mostrar_risco(Valor::parse(RISCO), 3);
    EXPECT_EQ(carta->modo, "risco");
    EXPECT_TRUE(tem_texto(carta, "Cada fera solta usa 1 oportunidade (Turno). Restam 3."));
    EXPECT_EQ(carta->botao(1)->texto(), "1  Soltar a fera");
    t.tecla(motor::Tecla::NUM_1);
    EXPECT_EQ(carta->texto_erro(), "Marque a caixa do aviso para explorar.");
    carta->marcar->definir_pressionado(true);
    t.tecla(motor::Tecla::NUM_1);
    EXPECT_EQ(confirmadas, std::vector<bool>{true});
    // Key 2 still works after the confirmation, so confirming does not close the card by itself.
    // Cancelling closes it and empties `modo`.
    t.tecla(motor::Tecla::NUM_2);
    EXPECT_EQ(canceladas, 1);
    EXPECT_FALSE(carta->aberta());
    EXPECT_TRUE(carta->modo.empty());
}

// Covers the three kinds of action: one available, one that the server marks unavailable, and one
// without "acao". Tests that expect no recovery buttons pass it too, so their absence comes from
// the outcome and not from missing data.
const char* RECUPERACAO = R"({"titulo": "Recuperação", "ouro": 1250,
    "linhas": [{"icone": "life", "rotulo": "Vida", "antes": "41/60", "depois": "60/60", "delta": "+19",
                "estado": "ferido", "tom": "worn"}],
    "acoes": [{"acao": "curar", "rotulo": "Curar", "total": 19, "principal": true, "disponivel": true},
              {"acao": "tudo", "rotulo": "Tudo", "total": 2500, "disponivel": false},
              {"rotulo": "Só texto", "efeitos": ["a", "b"]}]})";

TEST(Desfecho, MorteMostraOCemiterioSemRecuperacao) {
    for (bool dia : {false, true}) {
        Tela t;
        auto* d = t.cena->adicionar_filho(std::make_unique<TelaDesfecho>());
        d->cidade_nome = "Radazuzor";
        // Recovery data and 2 remaining chances are passed on purpose: a death must ignore them
        // and show the cemetery. The last argument, `dia`, decides only whether the notice about
        // the waiting new day appears.
        d->mostrar(Valor::parse(R"({"tipo": "morte", "titulo": "Você caiu"})"), Valor::parse(RECUPERACAO), 2,
                   true, "", dia);
        EXPECT_NE(d->corpo()->obter_no("Cemiterio"), nullptr);
        EXPECT_TRUE(d->botoes_recuperacao().empty());
        EXPECT_TRUE(tem_texto(d, "Abrir o site (Cemitério)"));
        EXPECT_TRUE(tem_texto(d, "Voltar a Radazuzor"));
        EXPECT_EQ(d->corpo()->obter_no_como<motor::Rotulo>("Titulo")->cor_tema("cor_fonte"), Tema::ERRO);
        EXPECT_EQ(
            tem_texto(d,
                      "Ele esperou a luta terminar, como no site, e é recebido ao voltar a Radazuzor (o Novo "
                      "Dia de quem está no mundo dos mortos)."),
            dia);
    }
}

TEST(Desfecho, NovoDiaPendenteOfereceSoReceberEVoltar) {
    Tela t;
    auto* d = t.cena->adicionar_filho(std::make_unique<TelaDesfecho>());
    d->cidade_nome = "Vovededuv";
    int recebidos = 0;
    d->receber_novo_dia.conectar([&] { ++recebidos; });
    // The final `true` marks a pending new day, which removes recovery and exploring even though
    // data and chances are present. The object has no "titulo", hence the default "Fim do
    // confronto".
    d->mostrar(Valor::parse(R"({"tipo": "vitoria"})"), Valor::parse(RECUPERACAO), 2, true, "", true);
    EXPECT_TRUE(d->botoes_recuperacao().empty());
    EXPECT_EQ(d->botao_explorar, nullptr);
    ASSERT_NE(d->botao_novo_dia, nullptr);
    d->botao_novo_dia->clicar();
    EXPECT_EQ(recebidos, 1);
    EXPECT_TRUE(tem_texto(d, "Voltar a Vovededuv"));
    EXPECT_TRUE(tem_texto(d, "Fim do confronto"));
}

TEST(Desfecho, RecuperacaoEContinuacaoDaCaca) {
    Tela t;
    auto* d = t.cena->adicionar_filho(std::make_unique<TelaDesfecho>());
    d->rotulo_de_novo = "Caçar de novo";
    d->texto_uso = "Cada fera usa 1.";
    std::vector<std::pair<std::string, long long>> pedidos;
    d->recuperar.conectar([&](const std::string& a, long long n) { pedidos.emplace_back(a, n); });
    // The tone "loss" turns 50 into "−50" with the U+2212 minus sign, not a hyphen. The second
    // value arrives as a string and must still come out as "+18".
    const Valor desfecho = Valor::parse(R"({"tipo": "vitoria", "recompensas": [
        {"icone": "gold", "valor": 50, "tom": "loss", "rotulo": "ouro"}, {"icone": "gold", "valor": "18", "rotulo": "ouro"}]})");
    d->mostrar(desfecho, Valor::parse(RECUPERACAO), 4, true);
    EXPECT_TRUE(tem_texto(d, "\u221250"));
    EXPECT_TRUE(tem_texto(d, "+18"));
    EXPECT_TRUE(tem_texto(d, "Oportunidades restantes: 4. Cada fera usa 1."));
    EXPECT_TRUE(tem_texto(d, "1.250 ouro em mãos"));
    EXPECT_TRUE(tem_texto(d, "41/60 → 60/60 (+19)"));
    ASSERT_EQ(d->botoes_recuperacao().size(), 2u);  // a ação sem `acao` não tem botão
    EXPECT_TRUE(d->botoes_recuperacao()[1].first->desabilitado());
    // Being busy locks the available recovery and the explore button but leaves the way back
    // usable. On release each button must return to its own state, so "tudo", which the server
    // refused, stays locked.
    d->ocupado(true);
    EXPECT_TRUE(d->botoes_recuperacao()[0].first->desabilitado());
    EXPECT_TRUE(d->botao_explorar->desabilitado());
    EXPECT_FALSE(d->botao_voltar->desabilitado());
    d->ocupado(false);
    EXPECT_TRUE(d->botoes_recuperacao()[1].first->desabilitado());
    d->botoes_recuperacao()[0].first->clicar();
    // The signal carries the action's "acao" and its "total", here "curar" and 19.
    EXPECT_EQ(pedidos, (std::vector<std::pair<std::string, long long>>{{"curar", 19}}));
    // A linha do servidor troca o texto de uso pelo da caça; sem chances o botão trava.
    Valor rec = Valor::parse(RECUPERACAO);
    rec["continuar"] =
        Valor::parse(R"({"linha": "Cada exploração usa 1. Restam 0.", "pode_explorar": false})");
    d->mostrar(desfecho, rec, 4, true);
    // Only the first sentence of the server's line gives way to `texto_uso`; "Restam 0." is kept.
    // The button locks because of "pode_explorar", although the call still passes 4 chances.
    EXPECT_TRUE(tem_texto(d, "Cada fera usa 1. Restam 0."));
    EXPECT_TRUE(d->botao_explorar->desabilitado());
    d->mostrar(desfecho, Valor::object(), 0, false, "Sem turnos hoje.");
    EXPECT_TRUE(tem_texto(d, "Sem turnos hoje."));
}

TEST(Desfecho, VarianteDoTreino) {
    Tela t;
    auto* d = t.cena->adicionar_filho(std::make_unique<TelaDesfechoTreino>());
    int retornos = 0;
    d->retornar_treino.conectar([&] { ++retornos; });
    Valor rec = Valor::parse(RECUPERACAO);
    rec["continuar"] = Valor::parse(R"({"linha": "Descanse.", "rotulo": "Voltar ao pátio"})");
    // The button label comes from "continuar.rotulo" in the recovery data. This variant offers the
    // return to training in place of the explore button.
    d->mostrar_treino(Valor::parse(R"({"tipo": "vitoria", "titulo": "Promovido!"})"), rec);
    ASSERT_NE(d->botao_retornar, nullptr);
    EXPECT_EQ(d->botao_retornar->texto(), "Voltar ao pátio");
    EXPECT_EQ(d->botao_explorar, nullptr);
    EXPECT_TRUE(tem_texto(d, "Voltar à cidade"));
    d->ocupado(true);
    EXPECT_TRUE(d->botao_retornar->desabilitado());
    d->ocupado(false);
    d->botao_retornar->clicar();
    EXPECT_EQ(retornos, 1);
    // Shows a second outcome on the same widget, so the label of the first must not linger.
    // Without "continuar" the default text returns. The button is read again through `d`, not
    // through a pointer kept from before.
    d->mostrar_treino(Valor::parse(R"({"tipo": "derrota"})"), Valor::object());
    EXPECT_EQ(d->botao_retornar->texto(), "Retornar ao treinamento");
}

TEST(PainelTreino, SemMestresSoSiteEFechar) {
    Tela t;
    auto* p = t.cena->adicionar_filho(std::make_unique<PainelTreino>());
    // With an empty list there is neither checkbox nor challenge button, and the title and "Nível
    // 1 de 15" come from defaults, as the object holds nothing else.
    p->mostrar(Valor::parse(R"({"mestres": []})"));
    EXPECT_EQ(p->marcar, nullptr);
    EXPECT_EQ(p->botao_desafiar, nullptr);
    EXPECT_TRUE(tem_texto(p, "Abrir no site"));
    EXPECT_TRUE(tem_texto(p, "Fechar (Esc)"));
    EXPECT_TRUE(tem_texto(p, "Treinamento de Halvaren"));
    EXPECT_TRUE(tem_texto(p, "Nível 1 de 15"));
    int fechados = 0;
    p->fechado.conectar([&] { ++fechados; });
    t.tecla(motor::Tecla::ESC);
    EXPECT_FALSE(p->aberto());
    EXPECT_EQ(fechados, 1);
}

TEST(PainelTreino, DesafioPelaConfirmacaoEMotivo) {
    struct Caso {
        const char* extra;
        bool pode;
        const char* motivo;
    };
    // A null reason and a missing one must both give an empty text, not the word "null".
    for (Caso c : {Caso{R"("pode_desafiar": false, "motivo": "Sem turnos.")", false, "Sem turnos."},
                   Caso{R"("pode_desafiar": false, "motivo": null)", false, ""},
                   Caso{R"("pode_desafiar": true)", true, ""}}) {
        Tela t;
        auto* p = t.cena->adicionar_filho(std::make_unique<PainelTreino>());
        std::vector<int64_t> desafios;
        p->desafiar.conectar([&](int64_t id) { desafios.push_back(id); });
        // The opening piece ends in a comma, so `extra` supplies the last fields and "}" closes
        // the object.
        p->mostrar(Valor::parse(std::string(R"({"mestres": [{"id": 4, "nome": "Borga"}, {"id": 5}], )") +
                                c.extra + "}"));
        ASSERT_NE(p->marcar, nullptr);
        EXPECT_EQ(p->texto_motivo(), c.motivo);
        EXPECT_EQ(p->marcar->desabilitado(), !c.pode);
        // Locked even when the challenge is allowed, because the box starts unticked.
        EXPECT_TRUE(p->botao_desafiar->desabilitado());
        // Mestre sem carta: só o chip e a linha (o nome, na falta dela).
        EXPECT_EQ(p->coluna()->obter_no_como<motor::Rotulo>("Mestre_4/Coluna/Linha")->texto(), "Borga");
        // Master 5 has no name either, so the line falls back to the generic word.
        EXPECT_EQ(p->coluna()->obter_no_como<motor::Rotulo>("Mestre_5/Coluna/Linha")->texto(), "Mestre");
        EXPECT_EQ(p->coluna()->obter_no("Mestre_4/Coluna/Numeros"), nullptr);
        // The locked cases end here: their checkbox is disabled, so there is no confirmation to
        // follow.
        if (!c.pode) continue;
        p->marcar->definir_pressionado(true);
        EXPECT_FALSE(p->botao_desafiar->desabilitado());
        // The tick survives the busy period, so releasing it frees the button without a new
        // confirmation.
        p->ocupado(true);
        EXPECT_TRUE(p->botao_desafiar->desabilitado());
        p->ocupado(false);
        EXPECT_FALSE(p->botao_desafiar->desabilitado());
        p->botao_desafiar->clicar();
        // No master was picked, and of the two listed the first one's id is sent.
        EXPECT_EQ(desafios, std::vector<int64_t>{4});
    }
}

}  // namespace
}  // namespace ididu
