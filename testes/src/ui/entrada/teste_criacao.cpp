// Assistente de criação sozinho, com um catálogo pequeno: ordem e bloqueio das raças, trança que segue o
// cabelo, texto do porte, roteamento das recusas e a página do criado. E a vitrine: troca de aparência
// sem refazer, troca de sexo refazendo e enquadrando pela altura nova.
#include "src/cena/escala.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/ui/entrada/tela_criacao.hpp"
#include "src/ui/entrada/vitrine_criacao.hpp"
#include "src/ui/interface/vitrine_personagem.hpp"
#include "src/ui/tema.hpp"
#include "testes/motor/ui/ajuda_ui.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/faixa.hpp"
#include "motor/ui/rolagem.hpp"
#include "motor/ui/rotulo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

// Builds a list of {id, nome} objects in the order given. The order matters: the tests expect the
// first hair colour, negro_turfa, to be the starting choice.
Valor opcoes(std::initializer_list<std::pair<const char*, const char*>> itens) {
    Valor l = Valor::array();
    for (const auto& [id, nome] : itens) {
        Valor o = Valor::object();
        o["id"] = id;
        o["nome"] = nome;
        l.push_back(o);
    }
    return l;
}

// The rotulo key is written only when a text is given, so a race without one has no such key at
// all. That is how the tests tell a label from the catalogue ("Na próxima fase") from the default
// "Em breve".
Valor raca(const char* id, const char* nome, bool aberta, const char* rotulo = nullptr) {
    Valor r = Valor::object();
    r["id"] = id;
    r["nome"] = nome;
    r["disponivel"] = aberta;
    r["cidade"] = aberta ? "Radazuzor" : "Outra";
    r["historia"] = std::string("História de ") + nome;
    if (rotulo) r["rotulo"] = rotulo;
    return r;
}

// Small catalogue with a single open race, Troll, placed second on purpose for the tests: a closed
// race comes before it, so the sorting shows. One test reaches Troll by its index 1, so moving the
// races around breaks it.
Valor catalogo() {
    Valor c = Valor::object();
    c["racas"] = Valor::array();
    c["racas"].push_back(raca("Human", "Humano", false));
    c["racas"].push_back(raca("Troll", "Troll", true));
    c["racas"].push_back(raca("Dwarf", "Anão", false, "Na próxima fase"));
    c["racas"].push_back(raca("Elf", "Elfo", false));
    c["especialidades"] = Valor::array();
    c["especialidades"].push_back({{"id", "MP"}, {"nome", "Poderes Místicos"}});
    c["aparencia"] = Valor::object();
    c["aparencia"]["pele"] = opcoes({{"rizod", "Rizod"}, {"oliva", "Oliva"}});
    c["aparencia"]["cabelo"] = opcoes({{"negro_turfa", "Negro de turfa"},
                                       {"ruivo_ferrugem", "Ruivo ferrugem"},
                                       {"branco_osso", "Branco de osso"}});
    c["aparencia"]["pintura"] = opcoes({{"nenhuma", "Nenhuma"}});
    return c;
}

// Mounts the wizard alone on a 1280x720 screen and records what it asks for. acoes and dados grow
// together in the pediu handler, so dados[i] is the payload of acoes[i]. The wizard belongs to
// camada; w is a plain pointer to it.
class AssistenteCriacao : public motor::teste::UiTeste {
  protected:
    void SetUp() override {
        UiTeste::SetUp();
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        camada->definir_tema(Tema::criar());
        w = camada->criar_filho<TelaCriacao>();
        // Connected before the catalogue is loaded, so a request made while loading would be
        // recorded too. The tests that compare the whole of acoes therefore also prove that
        // loading asks for nothing.
        w->pediu.conectar([this](const std::string& a, const Valor& d) {
            acoes.push_back(a);
            dados.push_back(d);
        });
        w->definir_catalogo(catalogo(), "krusk");
        organizar();
    }
    template <class T = motor::Botao>
    T* no_conteudo(const std::string& caminho) {
        // Paths start at the content of the current step, so go to the step with ir_para before
        // looking up its nodes.
        return w->conteudo->obter_no_como<T>(caminho);
    }

    TelaCriacao* w = nullptr;
    std::vector<std::string> acoes;
    std::vector<Valor> dados;
};

TEST_F(AssistenteCriacao, RacasAbertasPrimeiroAsOutrasBloqueadasComDica) {
    auto* grade = no_conteudo<motor::Controle>("Racas");
    ASSERT_NE(grade, nullptr);
    std::vector<std::string> nomes;
    for (motor::No* f : grade->filhos()) nomes.push_back(f->nome());
    // Troll moves from second to first, and the closed races keep their catalogue order behind it:
    // Human, Dwarf, Elf.
    EXPECT_EQ(nomes, (std::vector<std::string>{"Raca_Troll", "Raca_Human", "Raca_Dwarf", "Raca_Elf"}));
    EXPECT_TRUE(no_conteudo("Racas/Raca_Troll")->esta_pressionado());
    EXPECT_FALSE(w->botao_seguir->desabilitado());
    auto* humano = no_conteudo("Racas/Raca_Human");
    EXPECT_TRUE(humano->desabilitado());
    EXPECT_EQ(humano->dica(), "Humano: em breve no cliente 3D.");
    // The same line of the card has two sources: Dwarf brings its own rotulo, Elf has none and
    // gets the default.
    EXPECT_EQ(no_conteudo<motor::Rotulo>("Racas/Raca_Dwarf/Coluna/Linha")->texto(), "Na próxima fase");
    EXPECT_EQ(no_conteudo<motor::Rotulo>("Racas/Raca_Elf/Coluna/Linha")->texto(), "Em breve");
    EXPECT_EQ(no_conteudo("Racas/Raca_Troll")->dica(), "");
    EXPECT_EQ(w->botao_voltar->texto(), "‹ Sair");
    // Sair do primeiro passo, pelo botão ou pelo Esc.
    apertar(motor::Tecla::ESC);
    EXPECT_EQ(acoes, std::vector<std::string>{"sair_da_criacao"});

    // Loads a second catalogue over the first, with Troll closed as well. The earlier choice of
    // Troll must not survive: with no open race the choice becomes empty and the way forward is
    // blocked.
    Valor sem = catalogo();
    sem["racas"][1]["disponivel"] = false;
    w->definir_catalogo(sem);
    EXPECT_TRUE(w->botao_seguir->desabilitado());
    EXPECT_EQ(motor::ler_texto(w->escolhas, "raca"), "");
}

TEST_F(AssistenteCriacao, TrancaSegueOCabeloAteTerCorPropriaEPorteTemSinal) {
    w->ir_para("aparencia");
    // Nobody has picked a braid colour yet; it already holds the starting hair colour.
    EXPECT_EQ(w->escolhas["aparencia"]["tranca"], "negro_turfa");
    no_conteudo("Opcoes_cabelo/cabelo_ruivo_ferrugem")->clicar();
    EXPECT_EQ(w->escolhas["aparencia"]["cabelo"], "ruivo_ferrugem");
    EXPECT_EQ(w->escolhas["aparencia"]["tranca"], "ruivo_ferrugem");
    // Picking a braid colour breaks the link with the hair. The next hair change goes to
    // negro_turfa and the braid stays at branco_osso, where before it followed to ruivo_ferrugem.
    no_conteudo("Opcoes_tranca/tranca_branco_osso")->clicar();
    no_conteudo("Opcoes_cabelo/cabelo_negro_turfa")->clicar();
    EXPECT_EQ(w->escolhas["aparencia"]["tranca"], "branco_osso");

    auto* corpo = no_conteudo<motor::DeslizanteH>("Porte/Corpo");
    auto* valor = no_conteudo<motor::Rotulo>("Porte/ValorCorpo");
    // The order of the cases counts: the last value, 3, is what the checks on the choices and on
    // the summary page expect after the loop. Zero is shown without a sign, and positive values
    // get an explicit plus.
    struct Caso {
        double v;
        const char* texto;
    } casos[] = {{0, "0 %"}, {5, "+5 %"}, {-5, "-5 %"}, {3, "+3 %"}};
    // Taken after the step is open, because figures built up to here are not what is measured: the
    // loop must add none.
    const int refeitas = w->vitrine->reconstrucoes;
    for (const auto& c : casos) {
        corpo->definir_valor(c.v);
        EXPECT_EQ(valor->texto(), c.texto);
        // O porte só veste de novo a figura, sem refazer o passo nem a figura.
        EXPECT_EQ(no_conteudo<motor::DeslizanteH>("Porte/Corpo"), corpo);
    }
    EXPECT_EQ(w->vitrine->reconstrucoes, refeitas);
    EXPECT_EQ(w->escolhas["aparencia"]["corpo"], 3);
    // The summary is built from the choices: the build text keeps the format of the slider label,
    // and hair and braid appear by name, not by id.
    w->ir_para("confirmar");
    EXPECT_EQ(no_conteudo<motor::Rotulo>("Resumo/Porte")->texto(), "+3 %");
    EXPECT_EQ(no_conteudo<motor::Rotulo>("Resumo/Cabelo e trança")->texto(),
              "Negro de turfa · Branco de osso");
}

TEST_F(AssistenteCriacao, RecusaVoltaAoPassoDoCampoComOTextoCerto) {
    // One refusal and where it must land. no_veredito tells which label carries the text: the
    // verdict beside the name field, or the general status line.
    struct Caso {
        Valor erro;
        const char* etapa;
        const char* texto;
        bool no_veredito;
    } casos[] = {
        {{{"codigo", "CRIACAO_INVALIDA"}, {"campos", {{"nome", {"Curto.", "Tomado."}}}}},
         "nome",
         "Curto. Tomado.",
         true},
        {{{"codigo", "CRIACAO_INVALIDA"}, {"campos", {{"raca", "Só Trolls."}}}}, "raca", "Só Trolls.", false},
        {{{"codigo", "NOME_PROIBIDO"}, {"mensagem", "Filtro."}}, "nome", "Filtro.", true},
        {{{"codigo", "ERRO_INTERNO"}}, "confirmar", "O servidor recusou a criação.", false},
    };
    // The four cases run on the same wizard, each starting where the one before ended: nome, raca,
    // nome, confirmar. So the refusal moves the wizard forward as well as back. A field may bring
    // a list, joined with a space ("Curto. Tomado."), or a single text; NOME_PROIBIDO leads to the
    // name with no fields at all; a code with neither fields nor message falls to the confirmation
    // with a fixed text.
    for (auto& c : casos) {
        w->erro_criacao(c.erro);
        EXPECT_EQ(w->etapa, c.etapa);
        const std::string mostrado = c.no_veredito ? w->estado_nome->texto() : w->estado->texto();
        EXPECT_EQ(mostrado, c.texto) << c.etapa;
        // A refused name also loses its free mark, so an earlier favourable verdict does not
        // outlive the refusal.
        if (c.no_veredito) {
            EXPECT_FALSE(w->nome_livre);
        }
    }
}

TEST_F(AssistenteCriacao, VereditoFavoravelVoltaSemChecarDeNovoEPaginaDoCriado) {
    // Writes the choices directly, so the test can jump to the name step without clicking through
    // the others.
    w->escolhas["especialidade"] = "MP";
    w->escolhas["nome"] = "Krugg";
    w->ir_para("nome");
    Valor livre = Valor::object();
    livre["ok"] = true;
    livre["dados"] = {{"disponivel", true}};
    w->resultado_nome("Krugg", livre, false);
    EXPECT_EQ(w->estado_nome->texto(), "Nome livre.");
    // Leaves the name step and comes back: the verdict must be kept with the name, not just in the
    // label of the page.
    w->ir_para("especialidade");
    w->ir_para("nome");
    EXPECT_EQ(w->estado_nome->texto(), "Nome livre.");
    // With the verdict remembered, going on reaches the confirmation at once, and the empty acoes
    // proves that no new check was asked for. The second call, from the confirmation, is the one
    // that asks for "criar", with the choices nested under "escolhas".
    w->seguir();
    EXPECT_EQ(w->etapa, "confirmar");
    EXPECT_TRUE(acoes.empty());
    w->seguir();
    ASSERT_EQ(acoes, std::vector<std::string>{"criar"});
    EXPECT_EQ(dados[0]["escolhas"]["nome"], "Krugg");

    // Being busy uses the same status line as the errors, so releasing it must also hide the line.
    w->ocupar(true);
    EXPECT_TRUE(w->botao_seguir->desabilitado());
    EXPECT_EQ(w->estado->texto(), TelaCriacao::OCUPADO);
    w->ocupar(false);
    EXPECT_FALSE(w->estado->visivel());
    // An empty public id is shown as a dash. The title takes the name from the choices, since
    // criado receives just the id and the city.
    w->criado("", "Radazuzor");
    EXPECT_FALSE(w->botao_voltar->visivel());
    EXPECT_EQ(w->etapas->contar_filhos(), 0u);
    EXPECT_EQ(w->titulo_etapa->texto(), "Krugg nasceu");
    EXPECT_EQ(no_conteudo<motor::Rotulo>("AvisoId/Coluna/IdPublico")->texto(), "—");
    EXPECT_EQ(w->botao_seguir->texto(), "Seguir para Radazuzor ›");
    w->seguir();
    EXPECT_EQ(acoes.back(), "chegada");
    // Esc still leaves from this page, even though the back button is hidden.
    apertar(motor::Tecla::ESC);
    EXPECT_EQ(acoes.back(), "sair_da_criacao");
    // Uma criação nova traz o Voltar e começa sem nome nem especialidade.
    w->definir_catalogo(catalogo());
    EXPECT_TRUE(w->botao_voltar->visivel());
    EXPECT_EQ(w->escolhas["nome"], "");
    EXPECT_EQ(w->escolhas["especialidade"], "");
}

// Pela interface: o assistente mostra a raça escolhida na vitrine comum, e um arrasto sobre ela passa pelo
// adaptador e pelo mundo de dentro sem ser tomado e gira o prato (e pausa o giro sozinho).
TEST_F(AssistenteCriacao, ArrastoSobreAVitrineGiraAFiguraDaRacaEscolhida) {
    ASSERT_NE(w->vitrine, nullptr);
    // w->vitrine is the adapter and real is the common showcase inside it, the one that holds the
    // turn and the pause.
    Vitrine* real = w->vitrine->real;
    ASSERT_NE(real, nullptr);
    ASSERT_NE(w->vitrine->figura(), nullptr);
    EXPECT_EQ(w->vitrine->figura()->raca, w->vitrine->raca);
    // The position on screen is read next, so the layout has to be settled first.
    organizar();
    const motor::Vetor2 c = real->rect_global().centro();
    const double antes = real->giro_graus();
    mover(c);
    botao(c, true);
    // The movement is built by hand and sent through the tree, not straight to the showcase, so
    // the test covers the whole route of the event. It needs both the position, which decides what
    // lies under the mouse, and the relative movement, which decides how far to turn.
    motor::EventoMovimentoMouse m;
    m.posicao = c + motor::Vetor2(50, 0);
    m.relativo = motor::Vetor2(50, 0);
    m.botoes = motor::bit_botao(motor::BotaoMouse::ESQUERDO);
    arvore.despachar_evento(m);
    botao(m.posicao, false);
    // A drag of 50 pixels turns 50 * RADIANOS_POR_PIXEL radians, converted here to degrees. The
    // comparison is a difference because the turn may not start at zero.
    EXPECT_NEAR(real->giro_graus() - antes, motor::graus(50 * Vitrine::RADIANOS_POR_PIXEL), 0.5);
    EXPECT_GT(real->pausa(), 0.0);
}

// A vitrine comum por baixo: raça ou sexo novos refazem a figura no mesmo giro; só a aparência veste a
// mesma figura sem mexer no giro; o `girar` do adaptador passa à vitrine comum a cada quadro.
TEST(VitrineCriacao, SobreAVitrineComumRefazSoNaTrocaDeRacaOuSexoEMantemOGiro) {
    motor::Arvore arvore;
    auto* v = arvore.raiz()->criar_filho<VitrineCriacao>();
    ASSERT_NE(v->real, nullptr);
    // In this form the adapter has no view of its own; the other form is the reverse, with real
    // null.
    EXPECT_EQ(v->vista, nullptr);
    Valor ap = {{"pele", "rizod"}, {"cabelo", "negro_turfa"}, {"pintura", "nenhuma"}};
    v->mostrar("Troll", "masculino", ap);
    ModeloPersonagem* figura = v->figura();
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura, v->real->modelo);
    EXPECT_EQ(figura->raca, "Troll");
    // A turn other than zero, so that a figure rebuilt at the default angle would be noticed.
    v->real->definir_giro(40);
    ap["pintura"] = "ocre_de_caca";
    v->mostrar("Troll", "masculino", ap);
    EXPECT_EQ(v->figura(), figura);
    // The count includes the first figure, so 1 means that the new paint rebuilt nothing.
    EXPECT_EQ(v->reconstrucoes, 1);
    EXPECT_EQ(motor::ler_texto(figura->aparencia, "pintura"), "ocre_de_caca");
    EXPECT_NEAR(v->real->giro_graus(), 40, 1e-3);
    v->mostrar("Troll", "feminino", ap);
    EXPECT_EQ(v->reconstrucoes, 2);
    // From here the old pointer serves just as an address to compare. Read the current figure
    // through v->figura().
    EXPECT_NE(v->figura(), figura);
    EXPECT_EQ(v->figura()->sexo, "feminino");
    EXPECT_EQ(motor::ler_texto(v->figura()->aparencia, "pintura"), "ocre_de_caca");
    EXPECT_NEAR(v->real->giro_graus(), 40, 1e-3);
    // The field alone changes nothing in the common showcase: it is passed on when a frame runs,
    // so time has to pass before the check. Half a second with the turning off must also leave the
    // angle at 40.
    v->girar = false;
    arvore.passar(0.5);
    EXPECT_FALSE(v->real->girar);
    EXPECT_NEAR(v->real->giro_graus(), 40, 1e-3);
}

TEST(VitrineCriacao, VistaPropriaVesteSemRefazerESexoRefazEnquadrandoPelaAltura) {
    // Lives on the stack, outside any tree, so no frame runs and each check sees the direct effect
    // of the call before it.
    VitrineCriacao v(VitrineCriacao::Forma::VISTA_PROPRIA);
    EXPECT_EQ(v.real, nullptr);
    // Antes da primeira figura.
    EXPECT_NEAR(v.camera->posicao().z, 6.2f, 1e-4);
    Valor ap = {{"pele", "rizod"}, {"cabelo", "negro_turfa"}, {"pintura", "nenhuma"}};
    v.mostrar("Troll", "masculino", ap);
    EXPECT_EQ(v.reconstrucoes, 1);
    ModeloPersonagem* figura = v.figura();
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->pai(), v.plataforma);
    EXPECT_EQ(figura->raca, "Troll");
    // Framing is checked against the height of the figure itself, not the table value, which it
    // matches only to within 0.05. The camera sits at 0.55 of the height and 2.75 heights away: a
    // figure 2 units tall would give y = 1.1 and z = 5.5.
    const float h = float(figura->altura());
    EXPECT_NEAR(h, Escala::altura_raca_sexo("Troll", "masculino"), 0.05f);
    EXPECT_NEAR(v.camera->posicao().y, 0.55f * h, 1e-4);
    EXPECT_NEAR(v.camera->posicao().z, 2.75f * h, 1e-4);
    // A pintura nova veste a mesma figura.
    ap["pintura"] = "ocre_de_caca";
    v.definir_aparencia(ap);
    EXPECT_EQ(v.figura(), figura);
    EXPECT_EQ(motor::ler_texto(figura->aparencia, "pintura"), "ocre_de_caca");
    v.mostrar("Troll", "feminino", ap);
    EXPECT_EQ(v.reconstrucoes, 2);
    EXPECT_NE(v.figura(), figura);
    // The distance follows the height of the new figure, so framing is redone along with the
    // rebuild.
    EXPECT_NEAR(v.camera->posicao().z, 2.75f * float(v.figura()->altura()), 1e-4);
}

TEST(VitrineCriacao, VistaPropriaArrastoGiraEParaOGiroSozinho) {
    motor::Arvore arvore;
    auto* v = arvore.raiz()->criar_filho<VitrineCriacao>(VitrineCriacao::Forma::VISTA_PROPRIA);
    // An empty appearance is accepted; this test looks at the turning alone.
    v->mostrar("Troll", "masculino", Valor::object());
    arvore.passar(1.0);
    // GIRO is in radians per second and the platform reports degrees, so one second must give GIRO
    // converted to degrees.
    const float girado = v->plataforma->rotacao_graus().y;
    EXPECT_NEAR(girado, glm::degrees(VitrineCriacao::GIRO), 1.0);
    // Sets the drag state directly, without a mouse press. While it holds, a second of frames must
    // not move the platform, which leaves girado as the base for the next check.
    v->arrastando = true;
    arvore.passar(1.0);
    EXPECT_NEAR(v->plataforma->rotacao_graus().y, girado, 1e-3);
    // Goes straight to receber_entrada, so the relative movement is enough and no position is
    // needed. The 10 pixels add 10 * GIRO_ARRASTO radians to the angle where the platform stopped.
    motor::EventoMovimentoMouse m;
    m.relativo = motor::Vetor2(10, 0);
    v->receber_entrada(m);
    EXPECT_NEAR(v->plataforma->rotacao_graus().y, girado + glm::degrees(10 * VitrineCriacao::GIRO_ARRASTO),
                1e-2);
}

}  // namespace
}  // namespace ididu
