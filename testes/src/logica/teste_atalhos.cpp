// Atalhos: espaços da barra montados dos registros do servidor, gêmeos do teclado numérico,
// remapeamento com troca e teclas salvas, sobre o mapa de padrões que o jogo distribui.
#include "src/logica/atalhos.hpp"

#include "src/autoload/config.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/servicos.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Tecla;

// Atalhos and the saved settings work with integer key codes, while the input map works with
// Tecla, so expectations pass through this conversion.
constexpr int cod(Tecla t) {
    return motor::codigo(t);
}

// Reduces a bar to its slot types so that the whole layout can be compared in one expectation.
std::vector<std::string> tipos(const std::vector<SlotAtalho>& slots) {
    std::vector<std::string> t;
    for (const auto& s : slots) t.push_back(s.tipo);
    return t;
}

// Config de mentira: o dicionário e a contagem de gravações.
struct ConfigFalsa {
    // Starts as an empty object so that a refused or unchanged remap can be recognised by it still
    // being empty.
    Valor teclas = Valor::object();
    // Separates changing the dictionary from saving it: the tests expect one save per successful
    // remap and none on refusal or loading.
    int gravacoes = 0;
    void salvar() { ++gravacoes; }
};

// Mapa de entrada com os padrões do jogo, publicado como o serviço do programa.
class AtalhosMapa : public ::testing::Test {
  protected:
    // The defaults are read from the game's own asset file, relative to IDIDU_RAIZ or to the
    // current directory when that is unset. A load failure is fatal here, so the test body does
    // not run against an empty map.
    void SetUp() override {
        const char* raiz = std::getenv("IDIDU_RAIZ");
        std::string erro;
        ASSERT_TRUE(
            mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro))
            << erro;
    }

    // Códigos físicos dos gatilhos de tecla de uma ação, em ordem.
    std::vector<int> fisicas(const std::string& acao) const {
        // Mouse triggers are left out, and just the physical field is read: a trigger that has a
        // logical key alone would appear as the code of Tecla::NENHUMA. Tests that must notice
        // leftover triggers of other kinds check the size of gatilhos as well.
        std::vector<int> c;
        for (const auto& g : mapa.gatilhos(acao)) {
            if (const auto* t = std::get_if<motor::GatilhoTecla>(&g)) c.push_back(cod(t->fisica));
        }
        return c;
    }

    // Must stay declared before servico, which keeps its address: members are built in this order
    // and destroyed in reverse, so the map outlives its publication as a service.
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    ConfigFalsa config;
};

// The layout is fixed even without data: attack in slot 0, five ability slots from 1 to 5, two
// potion slots at 6 and 7, then fight to the end and flee.
TEST(AtalhosSlots, BarraForaDaLutaComRegistrosVazios) {
    const auto slots = Atalhos::slots_fora(Valor::object(), Valor::object());
    ASSERT_EQ(slots.size(), 10u);
    EXPECT_EQ(tipos(slots), (std::vector<std::string>{"atacar", "vazio", "vazio", "vazio", "vazio", "vazio",
                                                      "vazio", "vazio", "lutar_ate_o_fim", "fugir"}));
    for (int i = 0; i < 10; ++i) {
        const auto& s = slots[static_cast<size_t>(i)];
        EXPECT_EQ(s.indice, i);
        // A slot carries the input action at the same position in BARRA, which ties what is shown
        // to the key that triggers it.
        EXPECT_EQ(s.acao, Atalhos::BARRA[static_cast<size_t>(i)]);
        EXPECT_FALSE(s.disponivel) << i;
        if (s.tipo == "vazio") {
            EXPECT_TRUE(s.id.is_null());
            EXPECT_EQ(s.nome, "");
            EXPECT_EQ(s.motivo, "");
            // -1 means that the slot has no count at all, as opposed to 0, which is a real potion
            // with none left in the bag.
            EXPECT_EQ(s.quantidade, -1);
            EXPECT_EQ(s.icone, "");
        } else {
            EXPECT_EQ(s.motivo, Atalhos::SO_EM_COMBATE) << i;
        }
    }
    EXPECT_EQ(slots[0].nome, "Atacar");
    EXPECT_EQ(slots[0].icone, "assets/ui/interface/atacar.svg");
    EXPECT_EQ(slots[8].nome, "Lutar até o fim");
    EXPECT_EQ(slots[9].nome, "Fugir");
    EXPECT_EQ(slots[9].icone, "assets/ui/interface/fugir.svg");
}

TEST(AtalhosSlots, HabilidadesForaDaLuta) {
    // Seven abilities compete for five slots, so the first five in list order are placed and ids
    // 16 and 17 are dropped. The fifth lacks an id and has a number as its name, to exercise the
    // conversions.
    Valor ficha = Valor::parse(R"({"habilidades": [
        {"id": 11.0, "nome": "Golpe", "custo": 12.0, "resumo": "Bate forte.", "motivo": "Só na luta.",
         "motivo_energia": "Falta energia."},
        {"id": 12, "nome": "Grito", "custo": 0, "motivo": "Só na luta. Falta energia.", "motivo_energia": "Falta energia."},
        {"id": 13, "nome": "Escudo", "motivo_energia": "Falta energia."},
        {"id": 14, "nome": "Vazio", "motivo": "", "motivo_energia": 5},
        {"nome": 7},
        {"id": 16, "nome": "Sexta"},
        {"id": 17, "nome": "Sétima"}
    ]})");
    const auto slots = Atalhos::slots_fora(ficha, Valor::object());
    EXPECT_EQ(tipos(slots),
              (std::vector<std::string>{"atacar", "habilidade", "habilidade", "habilidade", "habilidade",
                                        "habilidade", "vazio", "vazio", "lutar_ate_o_fim", "fugir"}));
    struct Caso {
        size_t slot;
        int64_t id;
        const char* nome;
        const char* motivo;
        const char* detalhe;
    };
    // The reason is motivo, or the standard combat-only text when that key is missing, followed by
    // the energy note unless the text already contains it. Slot 1 joins both parts, while slot 3
    // starts from the standard text. In slot 5 the missing id becomes 0 and the name 7 becomes
    // "7".
    const Caso casos[] = {
        {1, 11, "Golpe", "Só na luta. Falta energia.", "12⚡"},
        {2, 12, "Grito", "Só na luta. Falta energia.", "0⚡"},  // a nota já está no motivo
        {3, 13, "Escudo", "Só em combate: use na luta, pela barra de ações. Falta energia.", "0⚡"},
        {4, 14, "Vazio", "", "0⚡"},  // motivo vazio fica vazio; nota que não é texto não conta
        {5, 0, "7", "Só em combate: use na luta, pela barra de ações.", "0⚡"},
    };
    for (const auto& c : casos) {
        const auto& s = slots[c.slot];
        EXPECT_EQ(s.id, c.id) << c.slot;
        // The server may send an id as 11.0, and it has to be stored as the integer 11; value
        // equality alone would not show the difference.
        EXPECT_TRUE(s.id.is_number_integer()) << c.slot;
        EXPECT_EQ(s.nome, c.nome) << c.slot;
        EXPECT_EQ(s.motivo, c.motivo) << c.slot;
        EXPECT_EQ(s.detalhe, c.detalhe) << c.slot;
        EXPECT_FALSE(s.disponivel) << c.slot;
        EXPECT_EQ(s.icone, "assets/ui/interface/habilidade.svg");
    }
    EXPECT_EQ(slots[1].custo, 12);
    EXPECT_EQ(slots[1].resumo, "Bate forte.");
}

TEST(AtalhosSlots, NotaDeEnergiaComMotivoVazioNaoGanhaEspacoNaFrente) {
    Valor ficha =
        Valor::parse(R"({"habilidades": [{"id": 1, "motivo": "", "motivo_energia": "Falta energia."}]})");
    // The separating space belongs between two texts, so an empty reason must yield the note by
    // itself, with no leading blank.
    EXPECT_EQ(Atalhos::slots_fora(ficha, Valor::object())[1].motivo, "Falta energia.");
}

TEST(AtalhosSlots, PocoesForaDaLuta) {
    // Potions go to their slot by the pocao id and not by list position: vida to 6 and energia to
    // 7, while "mana" has no slot and is ignored. Outside a fight, availability comes from usar
    // and the summary from efeito, so the resumo of the last entry must not show.
    Valor inventario = Valor::parse(R"({"pocoes": [
        {"pocao": "vida", "nome": "Poção de Vida", "na_bolsa": 3, "efeito": "Cura 50.", "usar": {"disponivel": true, "motivo": "x"}},
        {"pocao": "mana", "nome": "Outra", "na_bolsa": 9},
        {"pocao": "energia", "nome": "Velha", "na_bolsa": 5, "usar": {"disponivel": true}},
        {"pocao": "energia", "nome": "Poção de Energia", "na_bolsa": 0.0, "resumo": "não vale fora", "usar": {"disponivel": false, "motivo": "A bolsa está vazia."}}
    ]})");
    const auto slots = Atalhos::slots_fora(Valor::object(), inventario);
    const auto& vida = slots[6];
    EXPECT_EQ(vida.tipo, "pocao");
    EXPECT_EQ(vida.id, "vida");
    EXPECT_TRUE(vida.disponivel);
    EXPECT_EQ(vida.motivo, "");  // disponível: sem motivo, mesmo que o servidor mande um
    EXPECT_EQ(vida.quantidade, 3);
    EXPECT_EQ(vida.detalhe, "×3");
    EXPECT_EQ(vida.resumo, "Cura 50.");
    EXPECT_EQ(vida.icone, "assets/ui/interface/pocao_vida.svg");
    // A entrada posterior da mesma poção substitui a anterior.
    const auto& energia = slots[7];
    // The name proves which entry won. The earlier one was available with five in the bag, so
    // mixing fields of the two would show up in the checks that follow.
    EXPECT_EQ(energia.nome, "Poção de Energia");
    EXPECT_FALSE(energia.disponivel);
    EXPECT_EQ(energia.quantidade, 0);
    EXPECT_EQ(energia.detalhe, "×0");
    EXPECT_EQ(energia.motivo, "A bolsa está vazia.");
    EXPECT_EQ(energia.resumo, "");
    EXPECT_EQ(energia.icone, "assets/ui/interface/pocao_energia.svg");
    for (size_t i = 1; i <= 5; ++i) EXPECT_EQ(slots[i].tipo, "vazio");
}

TEST(AtalhosSlots, PocaoSemUsarOuComUsarQueNaoEDicionario) {
    // Each string is spliced in after the pocao field. The empty one leaves usar out, and the
    // others give it the wrong type. All three must read as unavailable with the standard reason,
    // and the missing na_bolsa as 0.
    for (const char* usar : {"", R"(, "usar": [1])", R"(, "usar": "sim")"}) {
        Valor inventario = Valor::parse(std::string(R"({"pocoes": [{"pocao": "vida")") + usar + "}]}");
        const SlotAtalho s = Atalhos::slots_fora(Valor::object(), inventario)[6];
        EXPECT_FALSE(s.disponivel) << usar;
        EXPECT_EQ(s.motivo, Atalhos::INDISPONIVEL) << usar;
        EXPECT_EQ(s.quantidade, 0) << usar;
    }
}

TEST(AtalhosSlots, DadosDeFormaErradaContamComoVazios) {
    // The same value is passed as both character sheet and inventory, so one case covers two wrong
    // arguments. The third is an object whose lists have the wrong type, which tests the inner
    // checks as well as the outer one.
    for (const char* json : {R"([])", R"("x")", R"({"habilidades": {"a": 1}, "pocoes": 3})", R"(null)"}) {
        const Valor v = Valor::parse(json);
        EXPECT_EQ(tipos(Atalhos::slots_fora(v, v)),
                  tipos(Atalhos::slots_fora(Valor::object(), Valor::object())));
        const auto combate = Atalhos::slots_combate(v);
        EXPECT_EQ(combate[0].nome, "Atacar") << json;
        EXPECT_EQ(combate[1].tipo, "vazio") << json;
    }
}

TEST(AtalhosSlots, BarraDaLutaTerminada) {
    // An empty action record stands for a fight with nothing left to choose. The fixed buttons
    // keep their place and name, but their reason is the general "unavailable" text and not the
    // combat-only one used outside a fight.
    const auto slots = Atalhos::slots_combate(Valor::object());
    EXPECT_EQ(tipos(slots), (std::vector<std::string>{"atacar", "vazio", "vazio", "vazio", "vazio", "vazio",
                                                      "vazio", "vazio", "lutar_ate_o_fim", "fugir"}));
    for (size_t i : {0u, 8u, 9u}) {
        EXPECT_FALSE(slots[i].disponivel);
        EXPECT_EQ(slots[i].motivo, "Indisponível agora.");
    }
    EXPECT_EQ(slots[0].nome, "Atacar");
    EXPECT_EQ(slots[8].nome, "Lutar até o fim");
    EXPECT_EQ(slots[9].nome, "Fugir");
}

TEST(AtalhosSlots, BarraDaLutaComAcoes) {
    // These records differ from the ones used outside a fight: availability sits on each entry,
    // rotulo can replace a button's name, and detalhe of lutar_ate_o_fim ends up in resumo.
    // Contradictory fields such as the inner usar are there to show which source is read.
    Valor acoes = Valor::parse(R"({
        "atacar": {"rotulo": "Golpear", "disponivel": true, "motivo": "ignorado"},
        "habilidades": [
            {"id": 4, "nome": "Golpe", "custo": 8, "disponivel": true, "resumo": "r"},
            {"id": 5, "nome": "Grito", "custo": 30, "disponivel": false, "motivo_energia": "Falta energia."},
            {"id": 6, "nome": "Escudo", "motivo": "Recarregando."}
        ],
        "pocoes": [
            {"pocao": "vida", "nome": "Vida", "na_bolsa": 2, "disponivel": true, "resumo": "Cura.", "efeito": "não", "usar": {"disponivel": false}},
            {"pocao": "energia", "nome": "Energia", "na_bolsa": 1, "usar": {"disponivel": true}}
        ],
        "lutar_ate_o_fim": {"rotulo": "Até o fim", "disponivel": true, "detalhe": "Sem fugir.", "risco": {"x": 1}},
        "fugir": {"disponivel": false, "motivo": "Preso."}
    })");
    const auto slots = Atalhos::slots_combate(acoes);
    EXPECT_EQ(slots[0].nome, "Golpear");
    EXPECT_TRUE(slots[0].disponivel);
    // A reason sent for an available action is dropped, so "ignorado" must not reach the slot.
    EXPECT_EQ(slots[0].motivo, "");
    EXPECT_TRUE(slots[0].id.is_null());

    EXPECT_TRUE(slots[1].disponivel);
    EXPECT_EQ(slots[1].detalhe, "8⚡");
    EXPECT_EQ(slots[1].resumo, "r");
    EXPECT_FALSE(slots[2].disponivel);
    EXPECT_EQ(slots[2].motivo, "Indisponível agora.");  // na luta não se junta a nota de energia
    EXPECT_EQ(slots[3].motivo, "Recarregando.");

    // Na luta a poção vale pelo próprio registro e pelo `resumo`, não pelo `usar` nem pelo `efeito`.
    EXPECT_TRUE(slots[6].disponivel);
    EXPECT_EQ(slots[6].resumo, "Cura.");
    EXPECT_EQ(slots[6].detalhe, "×2");
    // The entry has no disponivel of its own; the true inside usar does not count during a fight,
    // so the potion stays unavailable.
    EXPECT_FALSE(slots[7].disponivel);
    EXPECT_EQ(slots[7].motivo, "Indisponível agora.");

    EXPECT_EQ(slots[8].nome, "Até o fim");
    EXPECT_TRUE(slots[8].disponivel);
    EXPECT_EQ(slots[8].resumo, "Sem fugir.");
    // No rotulo was sent for this action, so the built-in name remains while the server's reason
    // is kept.
    EXPECT_EQ(slots[9].nome, "Fugir");
    EXPECT_EQ(slots[9].motivo, "Preso.");
}

TEST(AtalhosTeclas, GemeasDoTecladoNumerico) {
    struct Caso {
        Tecla tecla;
        int canonica;
        int gemea;
        std::vector<int> com_gemeas;
    };
    // Keypad digits fold onto the top row, which is the canonical form. gemea works in one
    // direction: NUM_4 gives KP_4, but KP_4 gives 0. com_gemeas accepts either and lists the
    // canonical code first. The keypad Enter is not a digit, so it stays its own key with no twin.
    const Caso casos[] = {
        {Tecla::KP_4, cod(Tecla::NUM_4), 0, {cod(Tecla::NUM_4), cod(Tecla::KP_4)}},
        {Tecla::NUM_4, cod(Tecla::NUM_4), cod(Tecla::KP_4), {cod(Tecla::NUM_4), cod(Tecla::KP_4)}},
        {Tecla::KP_0, cod(Tecla::NUM_0), 0, {cod(Tecla::NUM_0), cod(Tecla::KP_0)}},
        {Tecla::NUM_0, cod(Tecla::NUM_0), cod(Tecla::KP_0), {cod(Tecla::NUM_0), cod(Tecla::KP_0)}},
        {Tecla::KP_ENTER, cod(Tecla::KP_ENTER), 0, {cod(Tecla::KP_ENTER)}},
        {Tecla::C, cod(Tecla::C), 0, {cod(Tecla::C)}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Atalhos::canonica(cod(c.tecla)), c.canonica) << cod(c.tecla);
        EXPECT_EQ(Atalhos::gemea(cod(c.tecla)), c.gemea) << cod(c.tecla);
        EXPECT_EQ(Atalhos::com_gemeas(cod(c.tecla)), c.com_gemeas) << cod(c.tecla);
    }
}

TEST_F(AtalhosMapa, NomesDeTecla) {
    struct Caso {
        int codigo;
        const char* nome;
    };
    // Zero and negative codes mean no key and show a dash, while a positive code without a name
    // shows a question mark. Both Enter keys share one name although their codes differ.
    const Caso casos[] = {
        {0, "—"},
        {-3, "—"},
        {cod(Tecla::ESC), "Esc"},
        {cod(Tecla::KP_ENTER), "Enter"},
        {cod(Tecla::ENTER), "Enter"},
        {cod(Tecla::C), "C"},
        {cod(Tecla::NUM_1), "1"},
        {cod(Tecla::SHIFT), "Shift"},
        {200, "?"},
    };
    for (const auto& c : casos) EXPECT_EQ(Atalhos::nome_tecla(c.codigo), c.nome) << c.codigo;
    // O nome vem da plataforma quando ela dá um.
    mapa.definir_nomeador([](Tecla t) { return t == Tecla::C ? std::string("Cê") : std::string(); });
    EXPECT_EQ(Atalhos::nome_tecla(cod(Tecla::C)), "Cê");
    EXPECT_EQ(Atalhos::nome_tecla(cod(Tecla::ESC)), "Esc");
}

TEST_F(AtalhosMapa, PadroesDoJogo) {
    struct Caso {
        const char* acao;
        const char* nome;
    };
    // These names come from the distributed map, so changing a default key in that file means
    // updating this table. The last row shows that an action absent from the map is treated like
    // one without a key.
    const Caso casos[] = {
        {"atalho_1", "1"},        {"atalho_0", "0"},        {"abrir_ficha", "C"},
        {"abrir_opcoes", "O"},    {"abrir_chat", "Enter"},  {"voltar_passarela", "V"},
        {"mover_frente", "W"},    {"correr", "Shift"},      {"pular", "Space"},
        {"interagir", "E"},       {"fechar_painel", "Esc"}, {"mostrar_desempenho", "F3"},
        {"capturar_tela", "F12"}, {"nao_existe", "—"},
    };
    for (const auto& c : casos) EXPECT_EQ(Atalhos::nome_da_acao(c.acao), c.nome) << c.acao;
    EXPECT_EQ(Atalhos::padrao("mover_tras"), (std::vector<int>{cod(Tecla::S), cod(Tecla::SETA_BAIXO)}));
    EXPECT_TRUE(Atalhos::padrao("nao_existe").empty());
    // Toda ação das duas tabelas tem tecla no mapa distribuído, e nenhuma tecla é de duas ações.
    std::vector<int> usadas;
    // Fixed and remappable actions go through the same loop because a clash between the two groups
    // matters as much as one inside a group.
    for (const auto& tabela :
         {std::vector<AcaoRotulada>(Atalhos::REMAPEAVEIS.begin(), Atalhos::REMAPEAVEIS.end()),
          std::vector<AcaoRotulada>(Atalhos::FIXAS.begin(), Atalhos::FIXAS.end())}) {
        for (const auto& a : tabela) {
            const auto teclas = Atalhos::padrao(a.acao);
            EXPECT_FALSE(teclas.empty()) << a.acao;
            for (int t : teclas) {
                EXPECT_EQ(std::count(usadas.begin(), usadas.end(), t), 0) << a.acao << " " << t;
                // Tab is reserved for the battle log, and definir refuses it for remapping, so no
                // default may claim it either.
                EXPECT_NE(t, cod(Tecla::TAB)) << a.acao;
                usadas.push_back(t);
            }
        }
    }
}

TEST_F(AtalhosMapa, RotulosDasTabelas) {
    EXPECT_EQ(Atalhos::rotulo("atalho_7"), "Barra · 7 (Poção de Vida)");
    EXPECT_EQ(Atalhos::rotulo("correr"), "Correr");
    // An action found in neither table is shown by its own id instead of an empty label.
    EXPECT_EQ(Atalhos::rotulo("outra_coisa"), "outra_coisa");
}

TEST_F(AtalhosMapa, AplicarSalvasSemConfigSoAcrescentaGemeas) {
    // The action already has its default NUM_3. This trigger sets the logical field and leaves the
    // physical one empty, so the result shows that logical keys are converted too: KP_9 becomes
    // physical NUM_9 plus its twin.
    mapa.adicionar_gatilho("atalho_3",
                           motor::GatilhoTecla{Tecla::NENHUMA, Tecla::KP_9});  // lógica, no teclado numérico
    mapa.adicionar_gatilho("atalho_3", motor::GatilhoBotao{motor::BotaoMouse::EXTRA_1});
    Atalhos::aplicar_salvas();
    EXPECT_EQ(fisicas("atalho_1"), (std::vector<int>{cod(Tecla::NUM_1), cod(Tecla::KP_1)}));
    // Todo gatilho de ação da barra vira tecla física simples, com o gêmeo; o botão do mouse sai.
    EXPECT_EQ(fisicas("atalho_3"),
              (std::vector<int>{cod(Tecla::NUM_3), cod(Tecla::KP_3), cod(Tecla::NUM_9), cod(Tecla::KP_9)}));
    // fisicas skips mouse triggers, so the total count is what proves that the button was removed.
    EXPECT_EQ(mapa.gatilhos("atalho_3").size(), 4u);
    // Fora da barra nada muda.
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::C)}));
    EXPECT_EQ(Atalhos::tecla_de("atalho_1"), cod(Tecla::NUM_1));
}

TEST_F(AtalhosMapa, TeclaDePulaOutrosAparelhosETornaCanonica) {
    mapa.adicionar_acao("teste");
    // The mouse trigger is added first on purpose: the lookup has to pass over it and not answer 0
    // because the first trigger is no key.
    mapa.adicionar_gatilho("teste", motor::GatilhoBotao{motor::BotaoMouse::DIREITO});
    mapa.adicionar_gatilho("teste", motor::GatilhoTecla{Tecla::NENHUMA, Tecla::KP_7});
    EXPECT_EQ(Atalhos::tecla_de("teste"), cod(Tecla::NUM_7));
    mapa.adicionar_acao("so_mouse");
    mapa.adicionar_gatilho("so_mouse", motor::GatilhoBotao{motor::BotaoMouse::DIREITO});
    // 0 is the shared value for "no key", which nome_da_acao then turns into the dash.
    EXPECT_EQ(Atalhos::tecla_de("so_mouse"), 0);
    EXPECT_EQ(Atalhos::nome_da_acao("so_mouse"), "—");
}

TEST_F(AtalhosMapa, DonoDaTeclaProcuraFixasAntesEIgualaGemeas) {
    Atalhos::aplicar_salvas();
    // The search compares canonical codes, so the keypad 1 finds the owner of the top-row 1. The
    // optional second argument leaves one action out of the search, and an empty string means that
    // nobody owns the key.
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::KP_1)), "atalho_1");
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::NUM_1), "atalho_1"), "");
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::SETA_CIMA)), "mover_frente");
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::Z)), "");
    EXPECT_EQ(Atalhos::dono_da_tecla(0), "");
    // Uma remapeável com a mesma tecla de uma fixa: a fixa é achada primeiro.
    mapa.adicionar_gatilho("abrir_mapa", motor::GatilhoTecla{Tecla::E});
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::E)), "interagir");
    // Leaving the fixed action out reveals the remappable one behind it, which shows that the
    // earlier answer was a matter of precedence.
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::E), "interagir"), "abrir_mapa");
    // Gatilho lógico também conta.
    mapa.adicionar_gatilho("abrir_banco", motor::GatilhoTecla{Tecla::NENHUMA, Tecla::KP_5});
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::NUM_5), "atalho_5"), "abrir_banco");
}

TEST_F(AtalhosMapa, RecusasNaoMudamNadaNemSalvam) {
    Atalhos::aplicar_salvas();
    struct Caso {
        const char* acao;
        int codigo;
        const char* mensagem;
    };
    // Rows follow the kinds of refusal: an action that cannot be remapped, a code that is no
    // usable key (0, negative, out of range or Esc), the reserved Tab, and a key held by a fixed
    // action. The first two rows use the free key Z, so the action itself must be the cause.
    const Caso casos[] = {
        {"correr", cod(Tecla::Z), "Esta ação não pode ser remapeada."},
        {"qualquer", cod(Tecla::Z), "Esta ação não pode ser remapeada."},
        {"atalho_1", 0, "Escolha outra tecla (Esc fecha as janelas)."},
        {"atalho_1", -1, "Escolha outra tecla (Esc fecha as janelas)."},
        {"atalho_1", 9999, "Escolha outra tecla (Esc fecha as janelas)."},
        {"atalho_1", cod(Tecla::ESC), "Escolha outra tecla (Esc fecha as janelas)."},
        {"atalho_1", cod(Tecla::TAB), "A tecla Tab já é usada por: Relato da batalha."},
        {"abrir_ficha", cod(Tecla::SHIFT), "A tecla Shift já é usada por: Correr. Escolha outra."},
        {"abrir_ficha", cod(Tecla::SETA_ESQUERDA),
         "A tecla Left já é usada por: Andar para a esquerda. Escolha outra."},
    };
    for (const auto& c : casos) {
        const auto r = Atalhos::definir(c.acao, c.codigo, teclas_salvas_de(config));
        EXPECT_FALSE(r.ok) << c.acao << " " << c.codigo;
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.troca, "");
    }
    // A refusal has to leave the settings, the save count and the bindings as they were, so a
    // later save cannot store half a change.
    EXPECT_TRUE(config.teclas.empty());
    EXPECT_EQ(config.gravacoes, 0);
    EXPECT_EQ(fisicas("atalho_1"), (std::vector<int>{cod(Tecla::NUM_1), cod(Tecla::KP_1)}));
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::C)}));
}

TEST_F(AtalhosMapa, MesmaTeclaNaoMudaNada) {
    Atalhos::aplicar_salvas();
    // KP_1 is the same key as NUM_1 once made canonical, so choosing it again is a success without
    // effect: no swap and no save.
    for (Tecla t : {Tecla::NUM_1, Tecla::KP_1}) {
        const auto r = Atalhos::definir("atalho_1", cod(t), teclas_salvas_de(config));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.mensagem, "Nada mudou.");
        EXPECT_EQ(r.troca, "");
    }
    EXPECT_TRUE(config.teclas.empty());
    EXPECT_EQ(config.gravacoes, 0);
}

TEST_F(AtalhosMapa, TeclaLivreETeclaDoTecladoNumerico) {
    Atalhos::aplicar_salvas();
    // Z has no owner, so M is simply given up and nothing is swapped.
    auto r = Atalhos::definir("abrir_mapa", cod(Tecla::Z), teclas_salvas_de(config));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, "Mapa da cidade agora usa a tecla Z.");
    EXPECT_EQ(fisicas("abrir_mapa"), (std::vector<int>{cod(Tecla::Z)}));

    // Teclado numérico 4 numa ação que não é da barra: liga o 4 de cima e o do teclado numérico;
    // o 4 da barra cede a tecla e fica com a que era das Eras.
    r = Atalhos::definir("abrir_eras", cod(Tecla::KP_4), teclas_salvas_de(config));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.troca, "atalho_4");
    EXPECT_EQ(fisicas("abrir_eras"), (std::vector<int>{cod(Tecla::NUM_4), cod(Tecla::KP_4)}));
    EXPECT_EQ(Atalhos::nome_da_acao("abrir_eras"), "4");
    EXPECT_EQ(config.teclas["abrir_eras"], cod(Tecla::NUM_4));
    // H was the key of abrir_eras and has no keypad twin, so the bar action ends with a single
    // code where it had two before.
    EXPECT_EQ(fisicas("atalho_4"), (std::vector<int>{cod(Tecla::H)}));
    EXPECT_EQ(config.teclas["atalho_4"], cod(Tecla::H));
    EXPECT_EQ(config.gravacoes, 2);  // uma gravação por remapeamento
}

TEST_F(AtalhosMapa, TrocaComOutraRemapeavel) {
    Atalhos::aplicar_salvas();
    // The new key belongs to another remappable action, so the two exchange keys. Ficha takes the
    // 1 together with its keypad twin, even though it is not a bar action.
    const auto r = Atalhos::definir("atalho_1", cod(Tecla::C), teclas_salvas_de(config));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem,
              "Barra · 1 (Atacar) agora usa a tecla C. Ficha passou para a tecla 1 (as duas trocaram).");
    EXPECT_EQ(r.troca, "abrir_ficha");
    EXPECT_EQ(fisicas("atalho_1"), (std::vector<int>{cod(Tecla::C)}));
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::NUM_1), cod(Tecla::KP_1)}));
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::KP_1)), "abrir_ficha");
    // Both sides of the swap are stored in one save, each with its canonical code: 6 for C and 30
    // for the top-row 1. The keypad twin is left out of the settings because it can be derived
    // when the keys are applied.
    EXPECT_EQ(config.teclas, Valor::parse(R"({"atalho_1": 6, "abrir_ficha": 30})"));
    EXPECT_EQ(config.gravacoes, 1);
}

TEST_F(AtalhosMapa, TrocaQuandoAAcaoNaoTinhaTecla) {
    mapa.apagar_acao("abrir_eras");  // ausente do mapa: definir cria a ação
    const auto r = Atalhos::definir("abrir_eras", cod(Tecla::C), teclas_salvas_de(config));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem, "Eras agora usa a tecla C. Ficha passou para a tecla — (as duas trocaram).");
    EXPECT_EQ(r.troca, "abrir_ficha");
    EXPECT_TRUE(mapa.tem_acao("abrir_eras"));
    // The action was deleted from the map, so this value comes from its creation inside definir.
    EXPECT_FLOAT_EQ(mapa.zona_morta("abrir_eras"), 0.2f);
    EXPECT_TRUE(mapa.gatilhos("abrir_ficha").empty());
    EXPECT_EQ(Atalhos::nome_da_acao("abrir_ficha"), "—");
    // There was no old key to hand over, so Ficha ends without one, and that state is written as
    // an explicit 0.
    EXPECT_EQ(config.teclas, Valor::parse(R"({"abrir_eras": 6, "abrir_ficha": 0})"));
}

TEST_F(AtalhosMapa, SemConfigMudaSoOMapa) {
    // The settings argument may be left out for both definir and restaurar_padroes; the change
    // then lives in the map alone.
    const auto r = Atalhos::definir("abrir_ficha", cod(Tecla::Z));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::Z)}));
    Atalhos::restaurar_padroes();
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::C)}));
}

TEST_F(AtalhosMapa, RestaurarPadroes) {
    Atalhos::aplicar_salvas();
    Atalhos::definir("atalho_1", cod(Tecla::C), teclas_salvas_de(config));
    Atalhos::definir("abrir_mapa", cod(Tecla::Z), teclas_salvas_de(config));
    // Deleting an action checks that restoring creates it again, beyond resetting the keys of
    // those that still exist.
    mapa.apagar_acao("abrir_banco");
    // Clears the saves made by the two remaps above, so the final count of 1 belongs to the
    // restore alone.
    config.gravacoes = 0;
    Atalhos::restaurar_padroes(teclas_salvas_de(config));
    EXPECT_EQ(fisicas("atalho_1"), (std::vector<int>{cod(Tecla::NUM_1), cod(Tecla::KP_1)}));
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::C)}));
    EXPECT_EQ(fisicas("abrir_mapa"), (std::vector<int>{cod(Tecla::M)}));
    EXPECT_EQ(fisicas("abrir_banco"), (std::vector<int>{cod(Tecla::B)}));
    // The saved keys must be emptied but remain an object, the form in which later remaps write
    // their entries.
    EXPECT_TRUE(config.teclas.is_object());
    EXPECT_TRUE(config.teclas.empty());
    EXPECT_EQ(config.gravacoes, 1);
}

TEST(AtalhosPadroes, RestaurarDeixaSemTeclaAAcaoSemGatilhoNoProjeto) {
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    // The small project map holds an action without triggers and another whose three triggers mix
    // plain M, a mouse button and Ctrl+M. After the restore, the last one must be reduced to a
    // single plain M.
    auto padroes = motor::ler_padroes_json(R"({"acoes": {"abrir_ficha": {"gatilhos": []},
        "abrir_mapa": {"gatilhos": [{"tecla": "M"}, {"botao": 3}, {"tecla": "M", "mods": ["ctrl"]}]}}})");
    ASSERT_TRUE(padroes);
    mapa.definir_padroes(*padroes);
    // Gives the action a key first, so the empty result after restoring proves that it was taken
    // away and was not just never set.
    Atalhos::definir("abrir_ficha", cod(Tecla::C));
    Atalhos::restaurar_padroes();
    EXPECT_TRUE(mapa.gatilhos("abrir_ficha").empty());
    // Cada código uma vez, sem o botão do mouse e sem modificadores.
    EXPECT_EQ(Atalhos::padrao("abrir_mapa"), (std::vector<int>{cod(Tecla::M)}));
    ASSERT_EQ(mapa.gatilhos("abrir_mapa").size(), 1u);
    // Compares the whole trigger, so a leftover modifier would fail here even though the physical
    // code matches.
    EXPECT_EQ(std::get<motor::GatilhoTecla>(mapa.gatilhos("abrir_mapa")[0]), motor::GatilhoTecla{Tecla::M});
    // Ações sem padrão no projeto também ficam sem tecla.
    EXPECT_TRUE(mapa.tem_acao("abrir_eras"));
    EXPECT_TRUE(mapa.gatilhos("abrir_eras").empty());
}

TEST_F(AtalhosMapa, AplicarSalvasHonraSoAsRemapeaveis) {
    // One valid entry among several to ignore: 29.0 is read as the integer 29, which is Z. The
    // fixed action, the invented one, the 0 and the text change nothing, so those actions keep
    // their defaults where they have one. Code 91 is the keypad 3, which becomes the top-row 3
    // with its twin.
    config.teclas = Valor::parse(R"({"abrir_ficha": 29.0, "correr": 29, "abrir_mapa": 0, "atalho_2": 91,
                                     "inventada": 27, "abrir_banco": "x"})");
    Atalhos::aplicar_salvas(teclas_salvas_de(config));
    EXPECT_EQ(fisicas("abrir_ficha"), (std::vector<int>{cod(Tecla::Z)}));
    EXPECT_EQ(fisicas("correr"), (std::vector<int>{cod(Tecla::SHIFT)}));
    EXPECT_EQ(fisicas("abrir_mapa"), (std::vector<int>{cod(Tecla::M)}));
    EXPECT_EQ(fisicas("abrir_banco"), (std::vector<int>{cod(Tecla::B)}));
    // Tecla salva do teclado numérico: substitui o padrão e vem com o gêmeo.
    EXPECT_EQ(fisicas("atalho_2"), (std::vector<int>{cod(Tecla::NUM_3), cod(Tecla::KP_3)}));
    EXPECT_FALSE(mapa.tem_acao("inventada"));
    // Loading only reads the settings; ignored entries are not cleaned up by writing the file
    // again.
    EXPECT_EQ(config.gravacoes, 0);
}

TEST_F(AtalhosMapa, AplicarSalvasSegueAsRegrasDeDefinir) {
    using Teclas = std::vector<std::pair<std::string, int>>;
    // Saved keys can come from a file that breaks the rules, so they are held to the same ones as
    // definir. In the first case abrir_eras takes C, and Ficha, with no saved key of its own, is
    // left with 0 instead of sharing it.
    struct Caso {
        const char* nome;
        Teclas salvas;
        Teclas esperadas;  // ação -> única tecla canônica (0: nenhuma)
    } casos[] = {
        {"tecla de outra remapeável sai dela",
         {{"abrir_eras", cod(Tecla::C)}},
         {{"abrir_eras", cod(Tecla::C)}, {"abrir_ficha", 0}}},
        {"mesma tecla duas vezes: vale a primeira",
         {{"abrir_eras", cod(Tecla::C)}, {"abrir_mapa", cod(Tecla::C)}},
         {{"abrir_eras", cod(Tecla::C)}, {"abrir_mapa", cod(Tecla::M)}, {"abrir_ficha", 0}}},
        {"gêmeo do teclado numérico é a mesma tecla",
         {{"abrir_eras", cod(Tecla::KP_5)}, {"atalho_9", cod(Tecla::NUM_5)}},
         {{"abrir_eras", cod(Tecla::NUM_5)}, {"atalho_9", cod(Tecla::NUM_9)}, {"atalho_5", 0}}},
        {"gêmeo de outro espaço",
         {{"atalho_4", cod(Tecla::KP_1)}},
         {{"atalho_4", cod(Tecla::NUM_1)}, {"atalho_1", 0}}},
        {"Esc",
         {{"abrir_mapa", cod(Tecla::ESC)}},
         {{"abrir_mapa", cod(Tecla::M)}, {"fechar_painel", cod(Tecla::ESC)}}},
        {"Tab reservado", {{"abrir_mapa", cod(Tecla::TAB)}}, {{"abrir_mapa", cod(Tecla::M)}}},
        {"tecla de ação fixa",
         {{"abrir_mapa", cod(Tecla::W)}, {"abrir_banco", cod(Tecla::E)}},
         {{"abrir_mapa", cod(Tecla::M)}, {"abrir_banco", cod(Tecla::B)}, {"interagir", cod(Tecla::E)}}},
        {"troca salva inteira",
         {{"atalho_1", cod(Tecla::C)}, {"abrir_ficha", cod(Tecla::NUM_1)}},
         {{"atalho_1", cod(Tecla::C)}, {"abrir_ficha", cod(Tecla::NUM_1)}}},
    };
    for (const Caso& caso : casos) {
        // The cases share one map, so it goes back to the defaults first; otherwise a key moved by
        // one case would affect the next.
        mapa.restaurar_padroes();
        config.teclas = Valor::object();
        for (const auto& [acao, codigo] : caso.salvas) config.teclas[acao] = codigo;
        Atalhos::aplicar_salvas(teclas_salvas_de(config));
        // tecla_de answers with the canonical code, so the expected values name top-row digits
        // even where the saved key came from the keypad.
        for (const auto& [acao, codigo] : caso.esperadas) {
            EXPECT_EQ(Atalhos::tecla_de(acao), codigo) << caso.nome << ": " << acao;
        }
        // Nenhuma tecla fica em duas ações.
        std::map<int, std::string> donos;
        for (const auto& a : Atalhos::REMAPEAVEIS) {
            for (const int c : fisicas(std::string(a.acao))) {
                // emplace does not overwrite: for a repeated code it reports false and returns the
                // existing entry, which lets the message name both actions.
                const auto [it, novo] = donos.emplace(c, a.acao);
                EXPECT_TRUE(novo) << caso.nome << ": tecla " << c << " em " << it->second << " e " << a.acao;
            }
        }
        // Runs after the remappable loop has filled donos, since a fixed key is compared with
        // those owners.
        for (const auto& a : Atalhos::FIXAS) {
            for (const int c : fisicas(std::string(a.acao))) {
                // count looks the code up without inserting it. The donos[c] in the message would
                // insert, but it is evaluated only when the expectation fails.
                EXPECT_FALSE(donos.count(c)) << caso.nome << ": tecla fixa " << c << " em " << donos[c];
            }
        }
    }
}

TEST_F(AtalhosMapa, TrocaComAcaoSemTeclaSobreviveASalvarECarregar) {
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::string caminho =
        ::testing::TempDir() + "atalhos_config_" + std::to_string(::getpid()) + ".cfg";
    std::remove(caminho.c_str());
    {
        // This inner scope ends the first Config before the second is created, so what the second
        // one knows about the keys has to come from the file.
        Config cfg;
        cfg.arquivo_config = caminho;
        // Without the action, abrir_eras has no key to give back in the swap, which leaves Ficha
        // at 0, the state that must survive the reload.
        mapa.apagar_acao("abrir_eras");
        ASSERT_TRUE(Atalhos::definir("abrir_eras", cod(Tecla::C), teclas_salvas_de(cfg)).ok);
        ASSERT_EQ(Atalhos::tecla_de("abrir_ficha"), 0);
    }
    // Próxima partida: mapa com os padrões, teclas lidas do arquivo.
    motor::MapaEntrada novo;
    ASSERT_TRUE(
        novo.carregar_padroes(std::string(std::getenv("IDIDU_RAIZ") ? std::getenv("IDIDU_RAIZ") : ".") +
                              "/assets/entrada/padrao.json"));
    // Takes the place of the fixture's map as the published service, so the calls below act on the
    // fresh one and not on the map that was already changed.
    motor::SubstituirServico<motor::MapaEntrada> outro{motor::MapaEntrada::NOME_SERVICO, &novo};
    Config cfg;
    // The path has to be set before carregar, which reads from it.
    cfg.arquivo_config = caminho;
    cfg.carregar();
    Atalhos::aplicar_salvas(teclas_salvas_de(cfg));
    EXPECT_EQ(Atalhos::tecla_de("abrir_eras"), cod(Tecla::C));
    // A plain reading of the defaults would give C back to Ficha; the saved swap must win, leaving
    // C with one owner, as the next check confirms.
    EXPECT_EQ(Atalhos::tecla_de("abrir_ficha"), 0);
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::C), "abrir_eras"), "");
    std::remove(caminho.c_str());
}

TEST_F(AtalhosMapa, TeclasDoMenuDaLuta) {
    // Moves one key away from its default so that the menu is shown to follow the live bindings:
    // "lutar_ate_o_fim" must report Z and not 9.
    Atalhos::definir("atalho_9", cod(Tecla::Z));
    const Valor menu = Atalhos::teclas_do_menu();
    // Ability entries are numbered from zero in list order, so hab:0 is the second slot of the bar
    // with key 2, while potions are named by their id.
    EXPECT_EQ(menu, Valor::parse(R"({"atacar": "1", "hab:0": "2", "hab:1": "3", "hab:2": "4", "hab:3": "5",
        "hab:4": "6", "pocao:vida": "7", "pocao:energia": "8", "lutar_ate_o_fim": "Z", "fugir": "0"})"));
}

TEST_F(AtalhosMapa, EventoEhPressaoComOsModificadoresExatos) {
    Atalhos::aplicar_salvas();
    // Fills just the physical key, as the logical one plays no part in these cases.
    const auto tecla = [](Tecla t, bool pressionado, bool eco = false, uint8_t mods = 0) {
        motor::EventoTecla e;
        e.fisica = t;
        e.pressionado = pressionado;
        e.eco = eco;
        e.modificadores = mods;
        return e;
    };
    struct Caso {
        motor::EventoTecla evento;
        const char* acao;
        bool eh;
    };
    // A match needs a press that is not an auto-repeat, with exactly the modifiers of the trigger:
    // Ctrl+C must not open what plain C opens. The keypad 1 matches because aplicar_salvas gave
    // atalho_1 its twin beforehand.
    const Caso casos[] = {
        {tecla(Tecla::C, true), "abrir_ficha", true},
        {tecla(Tecla::KP_1, true), "atalho_1", true},
        {tecla(Tecla::C, false), "abrir_ficha", false},
        {tecla(Tecla::C, true, true), "abrir_ficha", false},
        {tecla(Tecla::C, true, false, motor::MOD_CTRL), "abrir_ficha", false},
        {tecla(Tecla::C, true), "abrir_mapa", false},
        {tecla(Tecla::C, true), "nao_existe", false},
    };
    for (const auto& c : casos) EXPECT_EQ(Atalhos::evento_eh(c.evento, c.acao), c.eh) << c.acao;
}

TEST(AtalhosSemMapa, ConsultasVaziasERemapeamentoRecusado) {
    // A precondition, not a result: if a map were still published, the checks below would be
    // testing the ordinary path.
    ASSERT_EQ(motor::Servicos::obter<motor::MapaEntrada>(motor::MapaEntrada::NOME_SERVICO), nullptr);
    ConfigFalsa config;
    EXPECT_EQ(Atalhos::tecla_de("atalho_1"), 0);
    EXPECT_EQ(Atalhos::nome_da_acao("atalho_1"), "—");
    // Key names have a built-in table, so they work without the service, whereas questions about
    // bindings answer 0, a dash or an empty string.
    EXPECT_EQ(Atalhos::nome_tecla(cod(Tecla::C)), "C");
    EXPECT_EQ(Atalhos::dono_da_tecla(cod(Tecla::C)), "");
    const auto r = Atalhos::definir("atalho_1", cod(Tecla::C), teclas_salvas_de(config));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(config.gravacoes, 0);
    // Has no expectation of its own; it is enough that applying saved keys without a map returns
    // normally.
    Atalhos::aplicar_salvas(teclas_salvas_de(config));
}

}  // namespace
}  // namespace ididu
