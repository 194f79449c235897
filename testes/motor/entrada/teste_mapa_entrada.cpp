// Mapa de entrada com eventos sintéticos: religar ações, padrões do projeto, teclado numérico
// distinto da fileira de cima, modificadores exatos e eco, pressão pelo código, "acabou de
// pressionar" por passo de física e nomes de tecla.
#include "motor/entrada/mapa_entrada.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace motor {
namespace {

// The logical key copies the physical one, as on a layout where both agree; tests about layouts
// overwrite logica afterwards. The modifiers are whatever the caller passes: pressing SHIFT does
// not set MOD_SHIFT by itself.
EventoTecla tecla(Tecla fisica, bool pressionado = true, uint8_t mods = 0, bool eco = false) {
    EventoTecla e;
    e.fisica = fisica;
    e.logica = fisica;
    e.pressionado = pressionado;
    e.modificadores = mods;
    e.eco = eco;
    return e;
}

// Leaving the logical key as NENHUMA makes the trigger depend on the physical position alone.
GatilhoTecla fisica(Tecla t, uint8_t mods = 0) {
    return GatilhoTecla{t, Tecla::NENHUMA, mods};
}

TEST(MapaEntrada, ReligarAcaoELerDeVolta) {
    MapaEntrada mapa;
    mapa.adicionar_acao("abrir_ficha", 0.2f);
    mapa.adicionar_gatilho("abrir_ficha", fisica(Tecla::C));
    mapa.adicionar_gatilho("abrir_ficha", GatilhoBotao{BotaoMouse::EXTRA_1, 0});
    mapa.adicionar_gatilho("abrir_ficha", fisica(Tecla::C));  // repetido: ignorado
    // Three additions leave two triggers, because the repeated C is dropped. The fatal assertion
    // is used where later code indexes the list, as further down.
    ASSERT_EQ(mapa.gatilhos("abrir_ficha").size(), 2u);
    EXPECT_FLOAT_EQ(mapa.zona_morta("abrir_ficha"), 0.2f);
    EXPECT_TRUE(mapa.evento_e_pressao(tecla(Tecla::C), "abrir_ficha"));

    // Religar: apaga tudo e põe a nova tecla; a antiga deixa de valer.
    mapa.apagar_gatilhos("abrir_ficha");
    mapa.adicionar_gatilho("abrir_ficha", fisica(Tecla::NUM_1));
    mapa.adicionar_gatilho("abrir_ficha", fisica(Tecla::KP_1));
    const auto& lidos = mapa.gatilhos("abrir_ficha");
    ASSERT_EQ(lidos.size(), 2u);
    // std::get throws if the variant holds another kind of trigger, so this line checks the kind
    // as well as the key. The order is that of insertion.
    EXPECT_EQ(std::get<GatilhoTecla>(lidos[0]).fisica, Tecla::NUM_1);
    EXPECT_EQ(std::get<GatilhoTecla>(lidos[1]).fisica, Tecla::KP_1);
    EXPECT_FALSE(mapa.evento_e_pressao(tecla(Tecla::C), "abrir_ficha"));
    EXPECT_TRUE(mapa.evento_e_pressao(tecla(Tecla::KP_1), "abrir_ficha"));

    EXPECT_TRUE(mapa.apagar_gatilho("abrir_ficha", fisica(Tecla::KP_1)));
    // The second removal finds nothing and reports false; the return value tells whether a trigger
    // was actually removed.
    EXPECT_FALSE(mapa.apagar_gatilho("abrir_ficha", fisica(Tecla::KP_1)));
    EXPECT_FALSE(mapa.evento_e_pressao(tecla(Tecla::KP_1), "abrir_ficha"));

    // Ações seguem a ordem de criação; apagar uma mantém as outras achaveis.
    mapa.adicionar_acao("pular");
    mapa.adicionar_acao("correr");
    mapa.apagar_acao("pular");
    // Removing pular from the middle moves correr from third to second place, so a lookup that
    // kept the old position would now miss it.
    EXPECT_EQ(mapa.acoes(), (std::vector<std::string>{"abrir_ficha", "correr"}));
    EXPECT_TRUE(mapa.tem_acao("correr"));
    // A removed action reads as having no triggers and matches no event, so callers may ask about
    // an unknown name without checking tem_acao first.
    EXPECT_TRUE(mapa.gatilhos("pular").empty());
    EXPECT_FALSE(mapa.evento_e_pressao(tecla(Tecla::NUM_1), "pular"));
}

TEST(MapaEntrada, TecladoNumericoEFileiraDeCimaSaoTeclasDistintas) {
    // The two keys have different codes but share a digit: digito_da_tecla suits code that wants
    // the number typed, while triggers compare the key itself.
    EXPECT_NE(codigo(Tecla::KP_1), codigo(Tecla::NUM_1));
    EXPECT_EQ(digito_da_tecla(Tecla::KP_1), 1);
    EXPECT_EQ(digito_da_tecla(Tecla::NUM_1), 1);
    EXPECT_EQ(digito_da_tecla(Tecla::KP_0), 0);
    EXPECT_EQ(digito_da_tecla(Tecla::NUM_0), 0);
    // The absence of a digit is nullopt and not 0, since 0 is a real answer for KP_0 and NUM_0.
    EXPECT_EQ(digito_da_tecla(Tecla::A), std::nullopt);
    EXPECT_TRUE(e_tecla_do_teclado_numerico(Tecla::KP_1));
    EXPECT_FALSE(e_tecla_do_teclado_numerico(Tecla::NUM_1));

    MapaEntrada mapa;
    mapa.adicionar_acao("atalho_1");
    mapa.adicionar_gatilho("atalho_1", fisica(Tecla::NUM_1));
    mapa.processar_evento(tecla(Tecla::KP_1));
    EXPECT_FALSE(mapa.esta_pressionada("atalho_1"));
    // The state of a key is tracked even when no action uses it: KP_1 counts as held here although
    // atalho_1 stays released.
    EXPECT_TRUE(mapa.tecla_pressionada(Tecla::KP_1));
    EXPECT_FALSE(mapa.tecla_pressionada(Tecla::NUM_1));
    mapa.processar_evento(tecla(Tecla::NUM_1));
    EXPECT_TRUE(mapa.esta_pressionada("atalho_1"));
}

TEST(MapaEntrada, ModificadoresExatosEEco) {
    MapaEntrada mapa;
    mapa.adicionar_acao("salvar");
    mapa.adicionar_gatilho("salvar", fisica(Tecla::S, MOD_CTRL));
    mapa.adicionar_acao("correr");
    mapa.adicionar_gatilho("correr", fisica(Tecla::SHIFT));

    // The event is stored by value, so each row carries its own key, direction, modifiers and echo
    // flag.
    struct Caso {
        const char* nome;
        EventoTecla evento;
        const char* acao;
        bool exato, permitir_eco, esperado;
    };
    // Exact matching wants the event's modifiers to equal the trigger's. Loose matching still
    // requires those of the trigger but tolerates extra ones: S alone fails for Ctrl+S, while
    // Ctrl+Shift+S passes. Echo is a separate condition, refused unless permitted.
    const std::vector<Caso> casos = {
        {"ctrl+s exato", tecla(Tecla::S, true, MOD_CTRL), "salvar", true, false, true},
        {"s sem ctrl", tecla(Tecla::S), "salvar", false, false, false},
        {"ctrl+shift+s exato", tecla(Tecla::S, true, MOD_CTRL | MOD_SHIFT), "salvar", true, false, false},
        {"ctrl+shift+s solto", tecla(Tecla::S, true, MOD_CTRL | MOD_SHIFT), "salvar", false, false, true},
        {"eco recusado", tecla(Tecla::S, true, MOD_CTRL, true), "salvar", true, false, false},
        {"eco permitido", tecla(Tecla::S, true, MOD_CTRL, true), "salvar", true, true, true},
        {"soltura não é pressão", tecla(Tecla::S, false, MOD_CTRL), "salvar", true, false, false},
        // O Shift pressionado liga o próprio modificador: isso não conta como "Shift + Shift".
        {"shift sozinho exato", tecla(Tecla::SHIFT, true, MOD_SHIFT), "correr", true, false, true},
        {"ctrl+shift exato", tecla(Tecla::SHIFT, true, MOD_SHIFT | MOD_CTRL), "correr", true, false, false},
        {"ação inexistente", tecla(Tecla::S, true, MOD_CTRL), "nada", false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The call takes permitir_eco before exato, the reverse of the order in Caso. Both are
        // bool, so swapping them would compile silently.
        EXPECT_EQ(mapa.evento_e_pressao(c.evento, c.acao, c.permitir_eco, c.exato), c.esperado);
    }
    EXPECT_TRUE(mapa.evento_e_soltura(tecla(Tecla::S, false, MOD_CTRL), "salvar"));
    // evento_e_acao also accepts a release, the same event that evento_e_pressao refuses in the
    // table.
    EXPECT_TRUE(mapa.evento_e_acao(tecla(Tecla::S, false, MOD_CTRL), "salvar", true));
}

TEST(MapaEntrada, GatilhoLogicoCasaPelaTeclaDoLeiaute) {
    MapaEntrada mapa;
    mapa.adicionar_acao("a_logico");
    // With the physical key as NENHUMA, only the logical key is compared.
    mapa.adicionar_gatilho("a_logico", GatilhoTecla{Tecla::NENHUMA, Tecla::A, 0});
    // Leiaute francês: a posição física do Q produz A.
    EventoTecla e = tecla(Tecla::Q);
    e.logica = Tecla::A;
    EXPECT_TRUE(mapa.evento_e_pressao(e, "a_logico"));
    // E a posição física do A, que ali produz Q, não casa.
    EventoTecla f = tecla(Tecla::A);
    // Together with the previous event this swaps the two keys, so a match by position would give
    // the wrong answer in both checks.
    f.logica = Tecla::Q;
    EXPECT_FALSE(mapa.evento_e_pressao(f, "a_logico"));
    mapa.processar_evento(e);
    EXPECT_TRUE(mapa.esta_pressionada("a_logico"));
    // The release has to be matched through the logical key too; matched by position, it would
    // miss the trigger and leave the action held.
    e.pressionado = false;
    mapa.processar_evento(e);
    EXPECT_FALSE(mapa.esta_pressionada("a_logico"));
}

// An action has two independent sources of pressure, its triggers and the code, and stays pressed
// while either remains. Each source releases only its own share, except for soltar_tudo, which
// clears both.
TEST(MapaEntrada, PressaoPeloCodigoFicaAteSoltar) {
    MapaEntrada mapa;
    mapa.adicionar_acao("correr");
    mapa.adicionar_gatilho("correr", fisica(Tecla::SHIFT));
    mapa.pressionar_acao("correr", 0.7f);
    EXPECT_TRUE(mapa.esta_pressionada("correr"));
    EXPECT_FLOAT_EQ(mapa.forca("correr"), 0.7f);
    // Outras teclas, passos de física e a soltura de uma tecla que ninguém apertou não a soltam.
    for (int i = 0; i < 10; ++i) {
        mapa.terminar_passo_fisica();
        mapa.processar_evento(tecla(Tecla::W));
        mapa.processar_evento(tecla(Tecla::W, false));
        // SHIFT is the action's own trigger, but it was never pressed, so this release has nothing
        // to undo and must not cancel the pressure set by code.
        mapa.processar_evento(tecla(Tecla::SHIFT, false));
    }
    EXPECT_TRUE(mapa.esta_pressionada("correr"));
    // Tecla e código juntos: soltar a tecla deixa a pressão do código.
    mapa.processar_evento(tecla(Tecla::SHIFT, true, MOD_SHIFT));
    mapa.processar_evento(tecla(Tecla::SHIFT, false));
    EXPECT_TRUE(mapa.esta_pressionada("correr"));
    mapa.soltar_acao("correr");
    EXPECT_FALSE(mapa.esta_pressionada("correr"));
    // Once no source is left, the strength falls back to zero and does not keep the 0.7 given
    // earlier.
    EXPECT_FLOAT_EQ(mapa.forca("correr"), 0.0f);
    // E o inverso: o código solta só a sua pressão, a tecla segurada continua.
    mapa.processar_evento(tecla(Tecla::SHIFT, true, MOD_SHIFT));
    // The order matters: the key is already down when the code presses and releases, so what
    // remains can only come from the key.
    mapa.pressionar_acao("correr");
    mapa.soltar_acao("correr");
    EXPECT_TRUE(mapa.esta_pressionada("correr"));
    mapa.soltar_tudo();
    EXPECT_FALSE(mapa.esta_pressionada("correr"));
    // soltar_tudo also forgets the raw key state, not just the actions, so no key is left looking
    // held.
    EXPECT_FALSE(mapa.tecla_pressionada(Tecla::SHIFT));
}

TEST(MapaEntrada, EventoDeAcaoSinteticoCasaEAtualizaOEstado) {
    MapaEntrada mapa;
    mapa.adicionar_acao("interagir");
    mapa.adicionar_gatilho("interagir", fisica(Tecla::E));
    auto pressao = criar_evento_acao("interagir", true);
    // The event carries the name of the action and matches by it, with no key involved, even under
    // exact matching. Another name does not match.
    EXPECT_TRUE(mapa.evento_e_pressao(*pressao, "interagir", false, true));
    EXPECT_FALSE(mapa.evento_e_pressao(*pressao, "pular"));
    // Asking whether an event matches concerns that event alone; the held state read below comes
    // from passing it through processar_evento.
    mapa.processar_evento(*pressao);
    EXPECT_TRUE(mapa.esta_pressionada("interagir"));
    auto soltura = criar_evento_acao("interagir", false);
    EXPECT_TRUE(mapa.evento_e_soltura(*soltura, "interagir"));
    mapa.processar_evento(*soltura);
    EXPECT_FALSE(mapa.esta_pressionada("interagir"));
}

TEST(MapaEntrada, AcabouDePressionarValeUmPassoDeFisica) {
    MapaEntrada mapa;
    mapa.adicionar_acao("pular");
    mapa.adicionar_gatilho("pular", fisica(Tecla::ESPACO));
    EXPECT_FALSE(mapa.acabou_de_pressionar("pular"));
    // Closes a step before the press, as in a real frame: an event that arrives between two steps
    // belongs to the step that follows.
    mapa.terminar_passo_fisica();
    mapa.processar_evento(tecla(Tecla::ESPACO));
    // Vale durante o passo seguinte (quantas vezes se perguntar) e some quando ele termina.
    EXPECT_TRUE(mapa.acabou_de_pressionar("pular"));
    EXPECT_TRUE(mapa.acabou_de_pressionar("pular"));
    mapa.terminar_passo_fisica();
    // The key is still down here. Only the "just pressed" mark ends with the step, while
    // esta_pressionada would go on answering true.
    EXPECT_FALSE(mapa.acabou_de_pressionar("pular"));
    // O eco de tecla segurada não é pressão nova.
    mapa.processar_evento(tecla(Tecla::ESPACO, true, 0, true));
    EXPECT_FALSE(mapa.acabou_de_pressionar("pular"));
    EXPECT_TRUE(mapa.esta_pressionada("pular"));
    // Toque rápido entre dois passos: o passo seguinte vê a pressão e a soltura.
    mapa.processar_evento(tecla(Tecla::ESPACO, false));
    // Closes the step so that the marks left by the release above are gone; what is read next
    // comes only from the quick tap.
    mapa.terminar_passo_fisica();
    mapa.processar_evento(tecla(Tecla::ESPACO));
    mapa.processar_evento(tecla(Tecla::ESPACO, false));
    EXPECT_TRUE(mapa.acabou_de_pressionar("pular"));
    // Both marks are true while the action is no longer held. Code that only polled
    // esta_pressionada in the step would miss the tap entirely.
    EXPECT_TRUE(mapa.acabou_de_soltar("pular"));
    EXPECT_FALSE(mapa.esta_pressionada("pular"));
    mapa.terminar_passo_fisica();
    EXPECT_FALSE(mapa.acabou_de_soltar("pular"));
    EXPECT_FALSE(mapa.acabou_de_pressionar("pular"));
}

TEST(MapaEntrada, BotaoDoMouseComoGatilhoERoda) {
    MapaEntrada mapa;
    mapa.adicionar_acao("girar");
    mapa.adicionar_gatilho("girar", GatilhoBotao{BotaoMouse::DIREITO, 0});
    EventoBotaoMouse b;
    b.botao = BotaoMouse::DIREITO;
    b.pressionado = true;
    b.posicao = Vetor2(10, 20);
    mapa.processar_evento(b);
    EXPECT_TRUE(mapa.esta_pressionada("girar"));
    EXPECT_TRUE(mapa.botao_pressionado(BotaoMouse::DIREITO));
    // The position comes from the button event itself, with no mouse movement sent before it.
    EXPECT_EQ(mapa.posicao_mouse(), Vetor2(10, 20));
    b.pressionado = false;
    mapa.processar_evento(b);
    EXPECT_FALSE(mapa.esta_pressionada("girar"));
    // Um gatilho de botão não casa com tecla, e vice-versa.
    EXPECT_FALSE(mapa.evento_e_pressao(tecla(Tecla::A), "girar"));
}

TEST(MapaEntrada, PadroesDoProjetoLidosERestaurados) {
    // Covers the accepted ways to write a trigger: key name, numeric key code, logical key and
    // mouse button. A quoted "1" is a name and gives NUM_1, whereas the bare 22 is a code and must
    // give S. Names of logical keys may be lowercase.
    const char* json = R"({"acoes": {
      "mover_frente": {"gatilhos": [{"tecla": "W"}, {"tecla": "Up"}]},
      "atalho_1": {"zona_morta": 0.2, "gatilhos": [{"tecla": "1"}]},
      "salvar": {"gatilhos": [{"tecla": 22, "mods": ["ctrl"]}, {"logica": "s", "mods": ["meta"]}]},
      "girar": {"gatilhos": [{"botao": 2}]},
      "vazia": {}
  }})";
    std::string erro;
    auto padroes = ler_padroes_json(json, &erro);
    ASSERT_TRUE(padroes) << erro;
    MapaEntrada mapa;
    mapa.definir_padroes(*padroes);
    // The actions keep the order of the JSON text, and one without gatilhos still exists, with an
    // empty list.
    EXPECT_EQ(mapa.acoes(),
              (std::vector<std::string>{"mover_frente", "atalho_1", "salvar", "girar", "vazia"}));
    EXPECT_TRUE(mapa.evento_e_pressao(tecla(Tecla::SETA_CIMA), "mover_frente"));
    EXPECT_FLOAT_EQ(mapa.zona_morta("atalho_1"), 0.2f);
    EXPECT_TRUE(mapa.evento_e_pressao(tecla(Tecla::S, true, MOD_CTRL), "salvar", false, true));
    // The second trigger was given only a logical key, so it is the logica field that must hold S.
    EXPECT_EQ(std::get<GatilhoTecla>(mapa.gatilhos("salvar")[1]).logica, Tecla::S);
    EXPECT_EQ(std::get<GatilhoBotao>(mapa.gatilhos("girar")[0]).botao, BotaoMouse::DIREITO);
    EXPECT_TRUE(mapa.gatilhos("vazia").empty());

    // O jogador religa; os padrões continuam legíveis e restaurar volta a eles.
    mapa.apagar_gatilhos("atalho_1");
    mapa.adicionar_gatilho("atalho_1", fisica(Tecla::C));
    // padrao returns a null pointer for an unknown action, so the fatal check protects the
    // dereference on the next line.
    ASSERT_NE(mapa.padrao("atalho_1"), nullptr);
    // Rebinding changed only the current triggers: the default still holds NUM_1 while the action
    // answers to C.
    EXPECT_EQ(std::get<GatilhoTecla>(mapa.padrao("atalho_1")->gatilhos[0]).fisica, Tecla::NUM_1);
    EXPECT_EQ(mapa.padrao("inexistente"), nullptr);
    mapa.restaurar_padroes();
    // A size of one shows that restoring replaces the list. Appending would leave C beside NUM_1.
    ASSERT_EQ(mapa.gatilhos("atalho_1").size(), 1u);
    EXPECT_EQ(std::get<GatilhoTecla>(mapa.gatilhos("atalho_1")[0]).fisica, Tecla::NUM_1);
}

TEST(MapaEntrada, PadroesInvalidosFalhamComMotivo) {
    // Apart from the first, each text is well-formed JSON with a single thing wrong, so the
    // failure comes from validating the contents and not from parsing.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"não é JSON", "{"},
        {"sem acoes", R"({"outra": {}})"},
        {"tecla desconhecida", R"({"acoes": {"a": {"gatilhos": [{"tecla": "Bogus"}]}}})"},
        {"código fora da faixa", R"({"acoes": {"a": {"gatilhos": [{"tecla": 9999}]}}})"},
        {"modificador desconhecido",
         R"({"acoes": {"a": {"gatilhos": [{"tecla": "A", "mods": ["hyper"]}]}}})"},
        {"botão inválido", R"({"acoes": {"a": {"gatilhos": [{"botao": 0}]}}})"},
        {"gatilho vazio", R"({"acoes": {"a": {"gatilhos": [{}]}}})"},
        {"gatilhos não é lista", R"({"acoes": {"a": {"gatilhos": 3}}})"},
    };
    for (const auto& [nome, texto] : casos) {
        SCOPED_TRACE(nome);
        // A fresh string for each case, so that a message left by the previous one can't satisfy
        // the check. The wording itself is not fixed, only that a reason is given.
        std::string erro;
        EXPECT_FALSE(ler_padroes_json(texto, &erro));
        EXPECT_FALSE(erro.empty());
    }
    MapaEntrada mapa;
    std::string erro;
    // A file that can't be opened is reported the same way as bad contents: false plus a reason.
    EXPECT_FALSE(mapa.carregar_padroes("/nao/existe.json", &erro));
    EXPECT_FALSE(erro.empty());
}

TEST(MapaEntrada, NomeDeTeclaDaPlataformaComReserva) {
    MapaEntrada mapa;
    // Sem plataforma: tabela embutida.
    EXPECT_EQ(mapa.nome_tecla(Tecla::C), "C");
    EXPECT_EQ(mapa.nome_tecla(Tecla::KP_1), "Keypad 1");
    EXPECT_EQ(mapa.nome_tecla(Tecla::NUM_1), "1");
    EXPECT_EQ(mapa.nome_tecla(Tecla::SHIFT), "Shift");
    EXPECT_EQ(mapa.nome_tecla(Tecla::NENHUMA), "");
    // The cast builds a key value that has no name in the table; the answer is an empty string, as
    // for NENHUMA.
    EXPECT_EQ(mapa.nome_tecla(static_cast<Tecla>(200)), "");
    // Com plataforma: o nome dela; quando ela não sabe, a tabela.
    mapa.definir_nomeador([](Tecla t) { return t == Tecla::C ? std::string("Cê") : std::string(); });
    EXPECT_EQ(mapa.nome_tecla(Tecla::C), "Cê");
    EXPECT_EQ(mapa.nome_tecla(Tecla::F3), "F3");
    // Nome e código se encontram nos dois sentidos.
    for (Tecla t :
         {Tecla::A, Tecla::NUM_0, Tecla::KP_ENTER, Tecla::ESC, Tecla::ESPACO, Tecla::F12, Tecla::META}) {
        // Guards against two keys sharing a name or a name that can't be read back, either of
        // which would make a saved binding return as another key.
        EXPECT_EQ(tecla_por_nome(nome_embutido(t)), t) << nome_embutido(t);
    }
    // The table's spelling is "Keypad 1", so this shows that the lookup ignores case.
    EXPECT_EQ(tecla_por_nome("keypad 1"), Tecla::KP_1);
    EXPECT_EQ(tecla_por_nome("nenhuma"), Tecla::NENHUMA);
}

}  // namespace
}  // namespace motor
