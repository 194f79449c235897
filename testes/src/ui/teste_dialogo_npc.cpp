// Caixa de conversa: montagem por caminho de nó, preenchimento pelo registro, regra das figuras
// ausentes, opções (estilo, notas, toque), escolha por clique e por tecla, Esc, ocupado e fechado;
// numa interface sem tela com eventos sintéticos e o mapa de entrada padrão do projeto.
#include "src/ui/dialogo_npc.hpp"

#include "src/ui/novo_dia.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/botao.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/estilo_caixa.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/ilustracoes.hpp"
#include "src/ui/tema.hpp"

#include "testes/motor/ui/ajuda_ui.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Vetor2;

// Ends with a slash so that the helpers can append a relative path directly. Renaming a node on
// this path breaks every lookup in the fixture.
constexpr const char* CARTAO = "Cena/Dialogo/Modal/Cartao/Coluna/";

// One option for each rule: "servico" is enabled with a detail, "site" is disabled and has both
// detail and reason, "extra" is highlighted with no note, and "adeus" is the id that closes the
// box. Their order fixes the numbers 1 to 4 used by the key tests.
RegistroDialogo registro() {
    RegistroDialogo r;
    r.id = "banco";
    r.nome = "Thrain Contamoedas";
    r.papel = "Banqueiro de Vovededuv";
    r.lugar = "Banco";
    r.retrato = "thrain";
    r.ilustracao = "bank";
    r.fala = "Cada moeda contada duas vezes.";
    r.opcoes = {
        {"servico", "Depositar e sacar", "O mesmo saldo.", true, "", false},
        {"site", "Abrir no site", "Abre o navegador.", false, "Sem conexão.", false},
        {"extra", "Conversar", "", true, "", true},
        {"adeus", "Até logo", "", true, "", false},
    };
    return r;
}

// Mounts the box in an interface without a screen and records what it announces: chosen ids in
// escolhas, closings in fechamentos and requested image paths in pedidos.
class DialogoBase : public ::testing::Test, public motor::teste::CondutorUi {
  protected:
    // Bases are built before members, so arvore does not exist yet at this point. It can be bound
    // here but not used until the members are built.
    DialogoBase() : CondutorUi(arvore) {}

    void SetUp() override {
        const char* raiz = std::getenv("IDIDU_RAIZ");
        std::string erro;
        // A fatal failure in SetUp keeps the test body from running, so a wrong folder gives this
        // one message and not a row of failed key checks. Without IDIDU_RAIZ the path starts at
        // the current directory.
        ASSERT_TRUE(
            mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json", &erro))
            << erro;
        // Só "thrain" existe entre os retratos; nenhuma figura de lugar existe.
        Ilustracoes::definir_carregador(
            [this](const std::string& caminho) -> std::shared_ptr<motor::Textura> {
                // Recorded before the decision, so requests for files that do not exist are listed
                // too.
                pedidos.push_back(caminho);
                if (caminho != "assets/ilustracoes/retratos/thrain.png") return nullptr;
                // Built in memory, so the tests depend on no image file.
                return motor::Textura::de_imagem(motor::Imagem(8, 8, motor::Pixel{200, 100, 50, 255}), false);
            });
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(1280, 900));
        auto* cena = arvore.raiz()->criar_filho<motor::No>("Cena");
        caixa = cena->criar_filho<DialogoNpc>();
        caixa->escolheu.conectar([this](std::string id) { escolhas.push_back(std::move(id)); });
        caixa->fechado.conectar([this] { ++fechamentos; });
    }
    // The loader outlives the fixture and captured this, so it must be removed here; a later
    // lookup would otherwise call into a destroyed object.
    void TearDown() override { Ilustracoes::definir_carregador(nullptr); }

    template <class T>
    T* no(const std::string& caminho) {
        return arvore.raiz()->obter_no_como<T>(std::string(CARTAO) + caminho);
    }
    // Returns null when the option does not exist, which the tests use to check that a button is
    // gone. Row and button both carry the id in their names, so ids have to be unique within a
    // list.
    motor::Botao* opcao(const std::string& id) {
        return no<motor::Botao>("Opcoes/Linha_" + id + "/Opcao_" + id);
    }
    // Null means that no note was created at all, which is different from a label with empty text.
    motor::Rotulo* nota(const std::string& id) {
        return no<motor::Rotulo>("Opcoes/Linha_" + id + "/Nota_" + id);
    }

    // The order of these three members matters. The service substitute takes &mapa, so mapa comes
    // first, and since members are destroyed in reverse, the tree goes while the substitute and
    // its map are still there.
    motor::MapaEntrada mapa;
    motor::SubstituirServico<motor::MapaEntrada> servico{motor::MapaEntrada::NOME_SERVICO, &mapa};
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    DialogoNpc* caixa = nullptr;
    std::vector<std::string> pedidos;
    std::vector<std::string> escolhas;
    int fechamentos = 0;
};

TEST_F(DialogoBase, MontaACaixaEscondidaNaCamada21) {
    EXPECT_EQ(caixa->nome(), "Dialogo");
    EXPECT_EQ(caixa->indice(), 21);
    EXPECT_FALSE(caixa->aberto());
    // Nothing has been shown yet: the whole structure exists right after creation, and mostrar
    // only fills it.
    EXPECT_FALSE(caixa->visivel());

    auto* cartao = arvore.raiz()->obter_no_como<motor::ConteinerPainel>("Cena/Dialogo/Modal/Cartao");
    ASSERT_NE(cartao, nullptr);
    EXPECT_FLOAT_EQ(cartao->tamanho_minimo_personalizado().x, 900);
    auto* fundo = arvore.raiz()->obter_no_como<motor::RetanguloCor>("Cena/Dialogo/Modal/Fundo");
    ASSERT_NE(fundo, nullptr);
    EXPECT_FLOAT_EQ(fundo->cor().a, 0.4f);

    auto* coluna = arvore.raiz()->obter_no_como<motor::CaixaVertical>("Cena/Dialogo/Modal/Cartao/Coluna");
    ASSERT_NE(coluna, nullptr);
    EXPECT_EQ(coluna->constante_tema("separacao"), 8);
    // The order of the children in a vertical box is the order on screen, so the list checks both
    // that the five parts exist and that they are stacked correctly.
    std::vector<std::string> nomes;
    for (auto* c : coluna->filhos_controle()) nomes.push_back(c->nome());
    EXPECT_EQ(nomes, (std::vector<std::string>{"Topo", "Selo", "Fala", "Opcoes", "Estado"}));

    auto* topo = no<motor::Controle>("Topo");
    EXPECT_EQ(topo->tamanho_minimo_personalizado(), Vetor2(876, 250));
    EXPECT_TRUE(topo->recortar_conteudo());
    auto* ilustracao = no<motor::RetanguloTextura>("Topo/Ilustracao");
    ASSERT_NE(ilustracao, nullptr);
    EXPECT_EQ(ilustracao->modo(), motor::ModoEsticar::MANTER_ASPECTO_COBRIR);
    auto* sombra = no<motor::RetanguloTextura>("Topo/Sombra");
    ASSERT_NE(sombra, nullptr);
    // The shadow covers the figure for effect only, so it has to let the mouse through.
    EXPECT_EQ(sombra->filtro_mouse(), motor::FiltroMouse::IGNORAR);
    ASSERT_NE(sombra->textura(), nullptr);
    // A ordem de empilhamento: figura, sombra, moldura, textos.
    EXPECT_LT(ilustracao->indice(), sombra->indice());

    auto* moldura = no<motor::ConteinerPainel>("Topo/Moldura");
    ASSERT_NE(moldura, nullptr);
    EXPECT_GT(moldura->indice(), sombra->indice());
    EXPECT_EQ(moldura->posicao(), Vetor2(14, 64));
    // 182 is the portrait of 176 px plus a 3 px border on both sides, 176 + 2 × 3. Changing the
    // border or the portrait means changing this value too.
    EXPECT_EQ(moldura->tamanho_minimo_personalizado(), Vetor2(182, 182));
    auto estilo = std::dynamic_pointer_cast<const motor::EstiloCaixaPlana>(moldura->estilo_tema("painel"));
    ASSERT_NE(estilo, nullptr);
    // The values are written as 0xRRGGBBAA, so the final ff makes both colours opaque.
    EXPECT_EQ(estilo->cor_fundo, motor::Cor::de_rgba8(0x1b1a14ff));
    EXPECT_EQ(estilo->cor_borda, motor::Cor::de_rgba8(0xc9a04aff));
    EXPECT_FLOAT_EQ(estilo->larguras_borda[0], 3);
    EXPECT_FLOAT_EQ(estilo->raios[0], 6);
    auto* retrato = no<motor::RetanguloTextura>("Topo/Moldura/Retrato");
    ASSERT_NE(retrato, nullptr);
    EXPECT_EQ(retrato->tamanho_minimo_personalizado(), Vetor2(176, 176));
    EXPECT_EQ(retrato->modo(), motor::ModoEsticar::MANTER_ASPECTO_COBRIR);

    auto* textos = no<motor::CaixaVertical>("Topo/Textos");
    ASSERT_NE(textos, nullptr);
    // The texts begin to the right of the frame: 14 + 182 = 196, plus 16 px of space gives 212.
    // Their 644 px end at 856, inside the 876 px of the top.
    EXPECT_EQ(textos->posicao(), Vetor2(212, 172));
    EXPECT_EQ(textos->tamanho_minimo_personalizado(), Vetor2(644, 70));
    EXPECT_EQ(textos->constante_tema("separacao"), 0);
    auto* nome = no<motor::Rotulo>("Topo/Textos/Nome");
    auto* papel = no<motor::Rotulo>("Topo/Textos/Papel");
    ASSERT_NE(nome, nullptr);
    ASSERT_NE(papel, nullptr);
    EXPECT_EQ(nome->variacao_tipo(), "TituloGrande");
    EXPECT_EQ(papel->variacao_tipo(), "Valor");
    EXPECT_EQ(nome->constante_tema("tamanho_contorno"), 8);
    EXPECT_EQ(papel->constante_tema("tamanho_contorno"), 6);
    // The names lie over an image of unknown brightness, and the nearly black outline keeps them
    // legible on light areas.
    EXPECT_EQ(nome->cor_tema("cor_contorno"), motor::PRETO.com_alfa(0.85f));

    EXPECT_EQ(no<motor::Rotulo>("Fala")->variacao_tipo(), "Fala");
    EXPECT_FALSE(no<motor::Rotulo>("Selo")->visivel());
    EXPECT_FALSE(no<motor::Rotulo>("Estado")->visivel());
    EXPECT_EQ(no<motor::Rotulo>("Estado")->variacao_tipo(), "Mudo");
    EXPECT_EQ(no<motor::CaixaVertical>("Opcoes")->constante_tema("separacao"), 6);
}

TEST_F(DialogoBase, MostraORegistroEGuardaUmaCopia) {
    RegistroDialogo r = registro();
    caixa->mostrar(r);
    // Changes the caller's record after it was shown. The box must still give the old name, both
    // on the label and in conteudo(), so it may not hold a reference to it.
    r.nome = "mudado depois";
    EXPECT_TRUE(caixa->aberto());
    EXPECT_EQ(no<motor::Rotulo>("Topo/Textos/Nome")->texto(), "Thrain Contamoedas");
    EXPECT_EQ(no<motor::Rotulo>("Topo/Textos/Papel")->texto(), "Banqueiro de Vovededuv");
    EXPECT_EQ(caixa->conteudo().nome, "Thrain Contamoedas");
    auto* fala = no<motor::Rotulo>("Fala");
    EXPECT_EQ(fala->texto(), "Cada moeda contada duas vezes.");
    EXPECT_TRUE(fala->visivel());
    EXPECT_FALSE(no<motor::Rotulo>("Selo")->visivel());

    // Quatro opções numeradas; a primeira e a destacada no estilo principal.
    const std::map<std::string, std::pair<std::string, bool>> esperado = {
        {"servico", {"1. Depositar e sacar", true}},
        {"site", {"2. Abrir no site", false}},
        {"extra", {"3. Conversar", true}},
        {"adeus", {"4. Até logo", false}},
    };
    for (const auto& [id, e] : esperado) {
        auto* b = opcao(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->texto(), e.first);
        // Compares two booleans, so a button with the main style by mistake fails just like one
        // that lacks it.
        EXPECT_EQ(b->variacao_tipo() == "BotaoPrincipal", e.second) << id;
        EXPECT_EQ(b->modo_foco(), motor::ModoFoco::NENHUM);
        // The height for mouse use; with touch on, the same button grows to 52, as the last test
        // checks.
        EXPECT_EQ(b->tamanho_minimo_personalizado().y, 36);
    }
    EXPECT_TRUE(opcao("site")->desabilitado());
    EXPECT_FALSE(opcao("servico")->desabilitado());

    // Nota: detalhe (Mudo) sob a habilitada, motivo (texto comum) sob a desabilitada, nada sem nota.
    ASSERT_NE(nota("servico"), nullptr);
    EXPECT_EQ(nota("servico")->texto(), "   O mesmo saldo.");
    EXPECT_EQ(nota("servico")->variacao_tipo(), "Mudo");
    ASSERT_NE(nota("site"), nullptr);
    // This option also has a detail, "Abre o navegador.", but while it is disabled the reason
    // takes its place. An empty variation means the ordinary label style, easier to read than the
    // muted one.
    EXPECT_EQ(nota("site")->texto(), "   Sem conexão.");
    EXPECT_EQ(nota("site")->variacao_tipo(), "");
    // An option with neither detail nor reason gets no label, so no empty line opens between the
    // buttons.
    EXPECT_EQ(nota("extra"), nullptr);
    EXPECT_EQ(nota("adeus"), nullptr);
}

TEST_F(DialogoBase, FigurasPelasChavesFigurasDadasESemArquivo) {
    RegistroDialogo r = registro();
    caixa->mostrar(r);
    auto* retrato = no<motor::RetanguloTextura>("Topo/Moldura/Retrato");
    auto* ilustracao = no<motor::RetanguloTextura>("Topo/Ilustracao");
    EXPECT_NE(retrato->textura(), nullptr);
    // Sem o arquivo "bank.png", nenhuma figura e nenhuma falha.
    EXPECT_EQ(ilustracao->textura(), nullptr);
    // The portrait is asked for first, then the place, once each, and every key maps to a png in
    // its own folder. The missing file is requested too and just comes back empty.
    EXPECT_EQ(pedidos, (std::vector<std::string>{"assets/ilustracoes/retratos/thrain.png",
                                                 "assets/ilustracoes/lugares/bank.png"}));

    // Chaves vazias: nada é procurado; a figura anterior não fica.
    pedidos.clear();
    // The same box is reused for different people, so an empty key must clear the old texture as
    // well as skip the search. Otherwise one person would appear with the face of another.
    r.retrato.clear();
    r.ilustracao.clear();
    caixa->mostrar(r);
    EXPECT_TRUE(pedidos.empty());
    EXPECT_EQ(retrato->textura(), nullptr);

    // Figuras já carregadas valem no lugar das chaves.
    auto dada = motor::Textura::de_imagem(motor::Imagem(4, 4, motor::Pixel{1, 2, 3, 255}), false);
    // The key names a figure with no file, so the texture found below can only come from the
    // argument. The portrait has no key at all and gets its figure in the same way.
    r.ilustracao = "bank";
    caixa->mostrar(r, {dada, dada});
    EXPECT_EQ(retrato->textura(), dada);
    EXPECT_EQ(ilustracao->textura(), dada);
}

TEST_F(DialogoBase, SeloFalaVaziaEIdSemNome) {
    RegistroDialogo r = registro();
    r.em_breve = "Em breve no 3D · Parte 4";
    r.fala.clear();
    // The first option has an empty id and takes its number, "1", both in the node names and in
    // what escolheu announces.
    r.opcoes = {{"", "Sem id", "", true, "", false}, {"adeus", "Tchau", "", true, "", false}};
    caixa->mostrar(r);
    auto* selo = no<motor::Rotulo>("Selo");
    EXPECT_TRUE(selo->visivel());
    EXPECT_EQ(selo->texto(), "Em breve no 3D · Parte 4");
    EXPECT_FALSE(no<motor::Rotulo>("Fala")->visivel());
    // Sem id, a opção leva o seu número.
    ASSERT_NE(opcao("1"), nullptr);
    clicar(opcao("1"));
    EXPECT_EQ(escolhas, (std::vector<std::string>{"1"}));

    // An empty line hides the label, so definir_fala has to show it again and not just change its
    // text.
    caixa->definir_fala("Outra fala.");
    EXPECT_TRUE(no<motor::Rotulo>("Fala")->visivel());
    EXPECT_EQ(no<motor::Rotulo>("Fala")->texto(), "Outra fala.");

    // The seal belongs to the record: showing one without it must hide what the previous one left.
    r.em_breve = "";
    caixa->mostrar(r);
    EXPECT_FALSE(selo->visivel());
}

TEST_F(DialogoBase, EscolhaPorCliqueEAdeusFecha) {
    caixa->mostrar(registro());
    clicar(opcao("servico"));
    // The click on the disabled option sits between two valid ones, so the list below shows that
    // it neither announces anything nor stops the next click.
    clicar(opcao("site"));  // desabilitada: nada
    clicar(opcao("extra"));
    EXPECT_EQ(escolhas, (std::vector<std::string>{"servico", "extra"}));
    EXPECT_TRUE(caixa->aberto());
    EXPECT_EQ(fechamentos, 0);

    // The farewell is the exception among the options: it announces fechado and not escolheu, so
    // escolhas stays at two.
    clicar(opcao("adeus"));
    EXPECT_FALSE(caixa->aberto());
    EXPECT_EQ(fechamentos, 1);
    EXPECT_EQ(escolhas.size(), 2u);
}

TEST_F(DialogoBase, EscolherPeloCodigo) {
    caixa->mostrar(registro());
    EXPECT_TRUE(caixa->escolher("servico"));
    // False covers both a disabled option and an unknown id; the caller cannot tell them apart
    // from the result.
    EXPECT_FALSE(caixa->escolher("site"));
    EXPECT_FALSE(caixa->escolher("nada"));
    EXPECT_EQ(escolhas, (std::vector<std::string>{"servico"}));
    caixa->ocupado(true);
    // True says that the option exists and is enabled, not that it was announced. While the box is
    // busy the call still returns true, but escolhas does not grow.
    EXPECT_TRUE(caixa->escolher("servico"));
    EXPECT_EQ(escolhas.size(), 1u);
    caixa->ocupado(false);
    // With false the box closes silently, for a caller that already knows and does not want the
    // fechado signal.
    caixa->fechar(false);
    EXPECT_EQ(fechamentos, 0);
    // Escondida, escolher não anuncia nada.
    EXPECT_TRUE(caixa->escolher("servico"));
    EXPECT_EQ(escolhas.size(), 1u);
}

TEST_F(DialogoBase, TeclasNumerosEnterEEsc) {
    // tomada is whether the key was used by the box and so kept from the rest of the game, apart
    // from whether it chose something. The disabled option 2 shows the difference: taken, but with
    // no choice.
    struct Caso {
        motor::Tecla tecla;
        bool eco;
        bool tomada;
        std::vector<std::string> escolhas;
    };
    const std::vector<Caso> casos = {
        {motor::Tecla::NUM_1, false, true, {"servico"}},
        {motor::Tecla::KP_3, false, true, {"extra"}},
        {motor::Tecla::NUM_2, false, true, {}},   // desabilitada: tomada, nada mais
        {motor::Tecla::NUM_5, false, false, {}},  // além da lista: fica para os outros
        {motor::Tecla::NUM_9, false, false, {}},
        {motor::Tecla::NUM_1, true, false, {}},  // repetição
        {motor::Tecla::ENTER, false, true, {"servico"}},
        {motor::Tecla::KP_ENTER, false, true, {"servico"}},
        {motor::Tecla::A, false, false, {}},
    };
    for (const Caso& c : casos) {
        // Shown again for each case so every key meets the same open box, and the choices of the
        // previous case are cleared just after.
        caixa->mostrar(registro());
        escolhas.clear();
        // A repeat from a held key is not taken, so holding 1 down does not choose over and over.
        EXPECT_EQ(apertar(c.tecla, 0, c.eco), c.tomada) << motor::codigo(c.tecla);
        EXPECT_EQ(escolhas, c.escolhas) << motor::codigo(c.tecla);
        EXPECT_TRUE(caixa->aberto());
    }
    // A tecla 4 é o adeus: fecha anunciando.
    EXPECT_TRUE(apertar(motor::Tecla::NUM_4));
    EXPECT_FALSE(caixa->aberto());
    // Number 4 closes through the farewell option, with the same single signal as a click on it.
    EXPECT_EQ(fechamentos, 1);

    caixa->mostrar(registro());
    EXPECT_TRUE(apertar(motor::Tecla::ESC));
    EXPECT_FALSE(caixa->aberto());
    EXPECT_EQ(fechamentos, 2);

    // Escondida, nenhuma tecla é tomada.
    EXPECT_FALSE(apertar(motor::Tecla::ESC));
    EXPECT_FALSE(apertar(motor::Tecla::NUM_1));
    EXPECT_EQ(fechamentos, 2);
}

TEST_F(DialogoBase, NovoDiaPorCimaTomaAsTeclasMesmoCriadoAntes) {
    // A cena criou o resumo do Novo Dia (camada 25) antes da caixa (camada 21): por cima ele vê as
    // teclas primeiro, e o que não usa não desce para a caixa coberta.
    auto* cena = arvore.raiz()->obter_no("Cena");
    auto* novo_dia = cena->adicionar_filho(std::make_unique<SobreposicaoNovoDia>());
    // Moves the summary before the box, so the tree order speaks against it. Only its higher
    // layer, 25 against 21, can then put it first in line for the keys.
    cena->mover_filho(novo_dia, 0);
    int novo_dia_fechado = 0;
    novo_dia->fechado.conectar([&] { ++novo_dia_fechado; });
    caixa->mostrar(registro());
    novo_dia->mostrar(motor::Valor::parse(R"({"titulo":"Amanhece"})"));
    arvore.passo(1.0 / 60);
    struct Caso {
        motor::Tecla tecla;
        bool fecha_novo_dia;
    } casos[] = {
        {motor::Tecla::NUM_1, false},
        {motor::Tecla::KP_1, false},
        {motor::Tecla::ENTER, true},
        {motor::Tecla::ESC, true},
    };
    for (const Caso& c : casos) {
        // Shown again in each round because Enter and Esc close it. The counter is zeroed
        // afterwards, so it counts only what the key of this case does.
        novo_dia->mostrar(motor::Valor::parse(R"({"titulo":"Amanhece"})"));
        novo_dia_fechado = 0;
        // Digits are swallowed without closing the summary, while Enter and Esc close it. In all
        // four cases the covered box must neither choose nor close.
        tecla(c.tecla);
        EXPECT_TRUE(escolhas.empty()) << motor::codigo(c.tecla) << ": escolheu por baixo do Novo Dia";
        EXPECT_TRUE(caixa->aberto()) << motor::codigo(c.tecla) << ": a caixa coberta fechou";
        EXPECT_EQ(novo_dia_fechado, c.fecha_novo_dia ? 1 : 0) << motor::codigo(c.tecla);
    }
    // Fechado o Novo Dia, as teclas voltam à caixa.
    novo_dia->fechar();
    EXPECT_TRUE(tecla(motor::Tecla::NUM_1));
    EXPECT_EQ(escolhas, std::vector<std::string>{"servico"});
    // A caixa não é modal para as teclas: número além das opções segue para o resto (o HUD, a cena).
    struct Resto : motor::No {
        Resto() : motor::No("Resto") {}
        int teclas = 0;
        void _entrada_nao_tratada(motor::EventoEntrada& e) override {
            if (auto* t = dynamic_cast<motor::EventoTecla*>(&e); t && t->pressionado) ++teclas;
        }
    };
    auto* resto = arvore.raiz()->criar_filho<Resto>();
    // The list has four options, so 9 belongs to none of them. The box returns it unused and it
    // arrives here exactly once.
    EXPECT_FALSE(tecla(motor::Tecla::NUM_9));
    EXPECT_EQ(resto->teclas, 1);
}

TEST_F(DialogoBase, EnterComTodasDesabilitadasFicaParaOsOutros) {
    RegistroDialogo r = registro();
    for (auto& o : r.opcoes) o.habilitada = false;
    caixa->mostrar(r);
    // With no option to choose, Enter is not taken and stays available to others.
    EXPECT_FALSE(apertar(motor::Tecla::ENTER));
    // Com a primeira desabilitada, Enter vai para a primeira habilitada.
    r.opcoes[2].habilitada = true;
    // The box works on its own copy, so enabling an option in r has no effect until the list is
    // handed over again. Enter then skips the two disabled ones and picks index 2, "extra".
    caixa->definir_opcoes(r.opcoes);
    EXPECT_TRUE(apertar(motor::Tecla::ENTER));
    EXPECT_EQ(escolhas, (std::vector<std::string>{"extra"}));
}

TEST_F(DialogoBase, OcupadoBloqueiaCliquesETeclasMasNaoOEsc) {
    caixa->mostrar(registro());
    caixa->ocupado(true, "Depositando...");
    auto* estado = no<motor::Rotulo>("Estado");
    EXPECT_TRUE(estado->visivel());
    EXPECT_EQ(estado->texto(), "Depositando...");
    // Busy works through the mouse filter, not by disabling the button. The look stays the same,
    // and options that were already disabled can still be told apart when the box is freed.
    EXPECT_EQ(opcao("servico")->filtro_mouse(), motor::FiltroMouse::IGNORAR);
    EXPECT_FALSE(opcao("servico")->desabilitado());  // desenhado como estava

    clicar(opcao("servico"));
    // The key is taken even though it chooses nothing; released, it could act on the game behind
    // while the box waits for an answer.
    EXPECT_TRUE(apertar(motor::Tecla::NUM_1));
    // The farewell is blocked like the others, which leaves Esc as the player's way out while the
    // box is busy.
    clicar(opcao("adeus"));
    EXPECT_TRUE(escolhas.empty());
    EXPECT_TRUE(caixa->aberto());

    // Opções trocadas enquanto ocupada também não pegam cliques.
    caixa->definir_opcoes(registro().opcoes);
    EXPECT_EQ(opcao("servico")->filtro_mouse(), motor::FiltroMouse::IGNORAR);

    caixa->ocupado(false);
    EXPECT_FALSE(estado->visivel());
    // Freeing the box puts the filter back, and the click below proves that the buttons react
    // again.
    EXPECT_EQ(opcao("servico")->filtro_mouse(), motor::FiltroMouse::PARAR);
    clicar(opcao("servico"));
    EXPECT_EQ(escolhas, (std::vector<std::string>{"servico"}));

    caixa->ocupado(true);
    EXPECT_TRUE(apertar(motor::Tecla::ESC));
    EXPECT_FALSE(caixa->aberto());
    EXPECT_EQ(fechamentos, 1);
    // Closing also clears the busy state, so the next conversation does not start locked.
    EXPECT_FALSE(caixa->esta_ocupado());
}

TEST_F(DialogoBase, EstadoFecharEReabrir) {
    caixa->mostrar(registro());
    // The second argument selects the error style. The following call without it must return to
    // the muted one, and an empty text hides the line altogether.
    caixa->mostrar_estado("Sem conexão.", true);
    auto* estado = no<motor::Rotulo>("Estado");
    EXPECT_TRUE(estado->visivel());
    EXPECT_EQ(estado->variacao_tipo(), "Erro");
    caixa->mostrar_estado("Tudo certo.");
    EXPECT_EQ(estado->variacao_tipo(), "Mudo");
    caixa->mostrar_estado("");
    EXPECT_FALSE(estado->visivel());

    caixa->ocupado(true, "Aguarde");
    // A new record starts from a free box, so a wait from an earlier conversation does not carry
    // over.
    caixa->mostrar(registro());  // limpa estado e ocupado
    EXPECT_FALSE(estado->visivel());
    EXPECT_FALSE(caixa->esta_ocupado());

    caixa->fechar(false);
    EXPECT_EQ(fechamentos, 0);
    // Closing a hidden box does nothing, so callers need not check first and fechado is not
    // announced for a box that was already closed.
    caixa->fechar();  // já escondida: nada
    EXPECT_EQ(fechamentos, 0);
    caixa->mostrar(registro());
    caixa->fechar();
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(DialogoBase, DefinirOpcoesTrocaOsBotoesEModoDeToque) {
    caixa->mostrar(registro());
    // The list is replaced, not extended: the old buttons are gone at once, and numbering starts
    // again at 1.
    caixa->definir_opcoes({{"outra", "Outra coisa", "", true, "", false}});
    EXPECT_EQ(opcao("servico"), nullptr);
    ASSERT_NE(opcao("outra"), nullptr);
    EXPECT_EQ(opcao("outra")->texto(), "1. Outra coisa");
    EXPECT_EQ(caixa->conteudo().opcoes.size(), 1u);
    // With a single option left, 2 is beyond the list and is not taken, which shows that the keys
    // follow the new list and not the first one.
    EXPECT_FALSE(apertar(motor::Tecla::NUM_2));
    EXPECT_TRUE(apertar(motor::Tecla::NUM_1));
    EXPECT_EQ(escolhas, (std::vector<std::string>{"outra"}));

    // The touch mode is taken into account when the buttons are built, so the callback is set
    // first and the options are handed over afterwards to get the larger size and font.
    caixa->toque_ligado = [] { return true; };
    caixa->definir_opcoes(registro().opcoes);
    EXPECT_EQ(opcao("servico")->tamanho_minimo_personalizado().y, 52);
    EXPECT_EQ(opcao("servico")->tamanho_fonte_tema(), 20);
    // Touch changes size and font but not the text: the number stays in front of the option.
    EXPECT_EQ(opcao("servico")->texto(), "1. Depositar e sacar");
}

}  // namespace
}  // namespace ididu
