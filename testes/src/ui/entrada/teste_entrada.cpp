// Cena de entrada de ponta a ponta sobre o servidor simulado: o caminho do jogador novo, o que volta,
// as recusas, o aviso pendente, as chaves de idempotência da criação e da chegada, a checagem do nome
// com pausa e a leitura de metadados que falha.
#include "testes/src/ui/entrada/auxiliar_entrada.hpp"

#include "motor/ui/campo_texto.hpp"
#include "motor/ui/rotulo.hpp"
#include "src/logica/fluxo_entrada.hpp"
#include "src/ui/entrada/tela_cadastro.hpp"
#include "src/ui/entrada/tela_chegada.hpp"
#include "src/ui/entrada/tela_criacao.hpp"
#include "src/ui/entrada/tela_entrar.hpp"
#include "src/ui/entrada/tela_prologo.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ididu {
namespace {

using teste::EntradaTeste;
using Registro = std::vector<std::string>;

// Adds to EntradaTeste the walks that many tests share: logging in, reaching the wizard and
// filling it up to the confirmation. Time is simulated, so passar(0.2) stands for the short wait
// in which a reply arrives. The tests read the outcome from the current screen in entrada->tela,
// the screens shown in entrada->registro and the scene changes in trocas.
class CenaEntrada : public EntradaTeste {
  protected:
    // Screens are fetched by name and can be read while another one is showing; one test reads the
    // wizard's step from the arrival screen.
    TelaEntrar* entrar_tela() { return entrada->tela_como<TelaEntrar>("entrar"); }
    TelaCriacao* criacao() { return entrada->tela_como<TelaCriacao>("criacao"); }

    // Pela tela de entrada, como o jogador: campos preenchidos e "Entrar nd Ididu".
    void entrar_como(const std::string& usuario, const std::string& senha) {
        // Shows the screen even when it is already up, which adds one more "entrar" to the record
        // of screens.
        entrada->mostrar("entrar");
        entrar_tela()->usuario.edit->definir_texto(usuario);
        entrar_tela()->senha.edit->definir_texto(senha);
        apertar_em("entrar", "Centro/Cartao/Coluna/Enviar");
        passar(0.2);
    }

    // Conta nova com a criação pendente, prólogo já visto: a entrada cai direto no assistente.
    void ate_a_criacao() {
        conta_nova("krusk", "lama-lama-lama-lama");
        // Must be set before logging in: with the prologue unseen, the entry would stop there and
        // not reach the wizard.
        config.prologo_visto = true;
        abrir();
        entrar_como("krusk", "lama-lama-lama-lama");
        // A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_EQ(entrada->tela, "criacao");
        ASSERT_EQ(criacao()->etapa, "raca");
    }

    // O jogador apaga o campo do nome e digita outro.
    void digitar_nome(const std::string& nome) {
        TelaCriacao* w = criacao();
        w->campo_nome->pegar_foco();
        // With everything selected, the typed text replaces the old name. Without this the new
        // letters would join the ones already there.
        w->campo_nome->selecionar_tudo();
        quadro();
        digitar(nome);
        quadro();
    }

    // Da raça até a confirmação com o nome dado (checado e livre).
    void ate_confirmar(const std::string& nome) {
        TelaCriacao* w = criacao();
        w->seguir();  // sexo
        w->seguir();  // aparência
        w->seguir();  // especialidade
        // Takes the first specialty of the loaded catalogue and builds the button's name from its
        // id, so the walk does not depend on a particular id.
        const std::string esp = motor::ler_texto(motor::ler_lista(w->criacao, "especialidades")[0], "id");
        apertar_em("criacao", "Margem/Quadro/Corpo/Painel/Coluna/Rolagem/Conteudo/Especialidade_" + esp);
        w->seguir();  // nome
        ASSERT_EQ(w->etapa, "nome");
        digitar_nome(nome);
        // Going on with a name not yet checked asks for the check at once, without waiting for the
        // typing pause, and the favourable reply itself moves the wizard to the confirmation. That
        // is why one call and a short wait are enough.
        w->seguir();
        passar(0.2);
        ASSERT_EQ(w->etapa, "confirmar");
    }
};

TEST_F(CenaEntrada, JogadorNovoDoCadastroAteACidadeComBoasVindas) {
    abrir();
    // Walks through the buttons by their paths in the tree, so renaming a container on these
    // screens breaks the test.
    apertar_em("abertura", "Centro/Coluna/Menu/CriarConta");
    passar(0.2);
    auto* cad = entrada->tela_como<TelaCadastro>("cadastro");
    cad->campos["usuario"].edit->definir_texto("Krusk");
    cad->campos["email"].edit->definir_texto("krusk@pantano.exemplo");
    cad->campos["senha"].edit->definir_texto("lama-lama-lama-lama");
    cad->campos["confirmacao"].edit->definir_texto("lama-lama-lama-lama");
    cad->termos->definir_pressionado(true);
    cad->privacidade->definir_pressionado(true);
    cad->enviar();
    passar(0.2);
    ASSERT_EQ(entrada->tela, "verificar_email");
    // As duas senhas saem da tela depois da resposta.
    EXPECT_EQ(cad->campos["senha"].edit->texto(), "");
    EXPECT_EQ(cad->campos["confirmacao"].edit->texto(), "");
    // The name is remembered as typed, capital letter included, and fills the login field further
    // on.
    EXPECT_EQ(config.ultimo_usuario, "Krusk");

    // Plays the part of the activation link: the account becomes active on the simulated server,
    // outside the client.
    servidor->ativar("Krusk");
    apertar_em("verificar_email", "Centro/Cartao/Coluna/JaConfirmei");
    ASSERT_EQ(entrada->tela, "entrar");
    EXPECT_EQ(entrar_tela()->usuario.edit->texto(), "Krusk");
    entrar_tela()->senha.edit->definir_texto("lama-lama-lama-lama");
    entrar_tela()->enviar();
    passar(0.2);
    ASSERT_EQ(entrada->tela, "prologo");
    // Skipping the prologue also counts as having seen it.
    apertar(motor::Tecla::ESC);
    passar(0.2);
    EXPECT_TRUE(config.prologo_visto);
    ASSERT_EQ(entrada->tela, "criacao");
    ASSERT_EQ(criacao()->etapa, "raca");
    // The only race open in Radazuzor is already chosen, so the walk to the confirmation needs no
    // click on a race.
    EXPECT_EQ(motor::ler_texto(criacao()->escolhas, "raca"), "Troll");

    ate_confirmar("Krugg");
    criacao()->seguir();
    passar(0.2);
    ASSERT_EQ(criacao()->etapa, "criado");
    EXPECT_EQ(criacao()->botao_seguir->texto(), "Seguir para Radazuzor ›");
    criacao()->seguir();
    passar(0.2);
    ASSERT_EQ(entrada->tela, "chegada");
    // Covers the six seconds that the arrival screen waits before its button can be used.
    passar(6.0);
    auto* chegada = entrada->tela_como<TelaChegada>("chegada");
    ASSERT_TRUE(chegada->botao->visivel());
    EXPECT_EQ(chegada->botao->texto(), "Entrar em Radazuzor");
    // Comparing rfind from position 0 with 0 is a test of the beginning of the text; the rest is
    // left free.
    EXPECT_EQ(chegada->texto->texto().rfind("Krugg chega à sua cidade natal.", 0), 0u);
    // The scene must not change by itself when the arrival is ready: it waits for the click.
    EXPECT_TRUE(trocas.empty());
    apertar_em("chegada", "Coluna/EntrarNaCidade");
    passar(0.1);

    EXPECT_EQ(entrada->registro, (Registro{"abertura", "cadastro", "verificar_email", "entrar", "prologo",
                                           "criacao", "chegada"}));
    EXPECT_EQ(trocas, Registro{"cenas/radazuzor"});
    EXPECT_EQ(
        Cidade3D::boas_vindas,
        "Bem-vindo a Radazuzor. Fale com os moradores (clique ou E) e procure o Senhor da Floresta para "
        "caçar.");
    // Once in the city, the account no longer counts as having a creation to finish.
    EXPECT_FALSE(api->criacao_pendente);
}

TEST_F(CenaEntrada, QuemVoltaVaiDaEntradaDiretoParaACidadeSemBoasVindas) {
    abrir();
    apertar_em("abertura", "Centro/Coluna/Menu/Entrar");
    // The click on the menu already opened the login screen and entrar_como shows it again, hence
    // the two "entrar" in the record.
    entrar_como("velho", senha_embutida());
    EXPECT_EQ(trocas, Registro{"cenas/radazuzor"});
    EXPECT_EQ(entrada->registro, (Registro{"abertura", "entrar", "entrar"}));
    EXPECT_TRUE(Cidade3D::boas_vindas.empty());
    EXPECT_EQ(config.ultimo_usuario, "velho");
    // A senha não fica na tela nem no arquivo de configurações.
    EXPECT_EQ(entrar_tela()->senha.edit->texto(), "");
    // The file has to exist for the next check to mean something: a password is never found in a
    // file that could not be read.
    EXPECT_EQ(std::filesystem::exists(config.arquivo_config), true);
    std::ifstream f(config.arquivo_config);
    const std::string gravado((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(gravado.find(senha_embutida()), std::string::npos);
}

TEST_F(CenaEntrada, RecusasDaEntradaLevamAoAvisoOuFicamNaTela) {
    // One login per case. senha_certa chooses between the simulated server's password and a wrong
    // one; titulo and site matter just for the cases that end on the notice screen.
    struct Caso {
        const char* usuario;
        bool senha_certa;
        const char* tela;
        const char* titulo;
        std::string texto;
        const char* site;
    } casos[] = {
        {"semacesso", true, "aviso", "Teste fechado",
         "O cliente 3D está em teste fechado: só contas marcadas como Testador do cliente 3D entram por "
         "aqui. O "
         "jogo pelo site continua igual.",
         "/"},
        {"anao", true, "aviso", "Só Radazuzor está aberta", std::string(FluxoEntrada::SO_RADAZUZOR),
         "/village.php"},
        {"velho", false, "entrar", "", "Usuário ou senha incorretos.", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // From the second round on, the scene of the previous case is still there. Its release is
        // deferred, so a frame has to run before another one is opened.
        if (entrada) entrada->liberar_depois();
        quadro();
        abrir();
        entrar_como(c.usuario, c.senha_certa ? senha_embutida() : "errada-errada-errada");
        EXPECT_EQ(entrada->tela, c.tela);
        EXPECT_TRUE(trocas.empty());
        if (std::string(c.tela) == "aviso") {
            auto* aviso = entrada->tela_como<TelaAviso>("aviso");
            EXPECT_EQ(aviso->titulo->texto(), c.titulo);
            EXPECT_EQ(aviso->texto->texto(), c.texto);
            EXPECT_EQ(aviso->site, c.site);
        } else {
            // A wrong password stays on the login screen, in the error colour, with no notice
            // screen.
            EXPECT_EQ(entrar_tela()->estado->texto(), c.texto);
            EXPECT_EQ(entrar_tela()->estado->cor_tema("cor_fonte"), Tema::ERRO);
        }
        // O personagem fora das cidades abertas não fica com a sessão aberta.
        passar(0.2);
        EXPECT_FALSE(api->logado());
    }
}

TEST_F(CenaEntrada, AvisoPendenteApareceUmaVezNaEntradaComoErro) {
    // This is shared state, not part of the scene, so it has to be filled before the scene opens.
    // With a notice waiting, the scene starts at the login and skips the opening screen.
    Login::aviso_pendente = "Sua sessão terminou. Entre de novo.";
    abrir();
    EXPECT_EQ(entrada->registro, Registro{"entrar"});
    EXPECT_EQ(entrar_tela()->estado->texto(), "Sua sessão terminou. Entre de novo.");
    EXPECT_EQ(entrar_tela()->estado->cor_tema("cor_fonte"), Tema::ERRO);
    // Showing the notice consumes it.
    EXPECT_TRUE(Login::aviso_pendente.empty());
    // Voltar mostra a abertura já com o rodapé.
    apertar(motor::Tecla::ESC);
    passar(0.1);
    EXPECT_EQ(entrada->tela, "abertura");
    EXPECT_EQ(no_da_tela<motor::Rotulo>("abertura", "Centro/Coluna/Rodape")->texto(),
              "Cliente " + Config::versao_cliente() + " · jogo.exemplo");

    // A second scene proves that the notice appears once: with nothing left to tell, it starts at
    // the opening screen.
    entrada->liberar_depois();
    quadro();
    abrir();
    EXPECT_EQ(entrada->registro, Registro{"abertura"});
}

TEST_F(CenaEntrada, CriacaoSemRedeRepeteAMesmaChaveERecusaTrocaDeChave) {
    ate_a_criacao();
    ate_confirmar("Krugg");
    // As três tentativas do Api caem: o assistente fica na confirmação com o aviso da repetição.
    transporte->falhas["POST /criacao"] = 3;
    criacao()->seguir();
    passar(4.0);
    ASSERT_EQ(criacao()->etapa, "confirmar");
    EXPECT_NE(criacao()->estado->texto().find(" Tente de novo: nada é criado duas vezes."),
              std::string::npos);
    // The key outlives the network failure, because the server may have received the request even
    // though no reply came. Sending the same key again is what keeps the repeat from creating a
    // second character.
    const std::string chave = entrada->chave_criacao();
    EXPECT_EQ(chave.rfind("c3d-", 0), 0u);
    // O nome foi tomado enquanto isso: a recusa do servidor descarta a chave.
    servidor->nomes_tomados.push_back("Krugg");
    criacao()->seguir();
    passar(0.2);
    EXPECT_EQ(criacao()->etapa, "nome");
    EXPECT_TRUE(entrada->chave_criacao().empty());
    EXPECT_EQ(criacao()->estado_nome->texto(), "Já existe um personagem com este nome.");
    // Outro nome, outra chave.
    digitar_nome("Hrak");
    // The first call checks the new name and moves to the confirmation; the second sends the
    // creation.
    criacao()->seguir();
    passar(0.2);
    criacao()->seguir();
    passar(0.2);
    ASSERT_EQ(criacao()->etapa, "criado");

    const std::vector<std::string> chaves = transporte->chaves("POST /criacao");
    // Five sends in all: three that fell, one refused and one accepted. The first four carry the
    // same key and the last one a new key, which is cleared after the success.
    ASSERT_EQ(chaves.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chaves[i], chave) << i;
    EXPECT_NE(chaves[4], chave);
    EXPECT_TRUE(entrada->chave_criacao().empty());
}

TEST_F(CenaEntrada, NomeDigitadoComPausasCurtasPedeUmaChecagemERespostaVelhaCai) {
    ate_a_criacao();
    TelaCriacao* w = criacao();
    // Three steps forward, to the specialty. The choice is then written directly, without a click.
    w->seguir();
    w->seguir();
    w->seguir();
    w->escolhas["especialidade"] = "MP";
    w->ir_para("nome");
    w->campo_nome->pegar_foco();
    quadro();
    // Each letter starts the pause again. The letters are half a second apart, so no check goes
    // out between them, nor in the half second after the last one.
    for (const char* letra : {"G", "r", "o", "k"}) {
        digitar(letra);
        passar(0.5);
    }
    // Counts the sends again at each call, so the same lambda serves before and after the pause.
    auto checagens = [&] {
        const auto r = transporte->rotas();
        return std::count(r.begin(), r.end(), "POST /criacao/nome");
    };
    EXPECT_EQ(checagens(), 0);
    // Now 0.8 seconds after the last letter, the pause has run out and a single check goes out,
    // with the whole name and not with "G", "Gr" or "Gro".
    passar(0.3);
    EXPECT_EQ(checagens(), 1);
    EXPECT_EQ(servidor->ultimo_corpo["nome"], "Grok");
    // "Grok" está tomado no simulado.
    EXPECT_EQ(w->estado_nome->texto(), "Já existe um personagem com este nome.");
    EXPECT_FALSE(w->nome_livre);

    // Um veredito para um texto que o jogador já passou não vale.
    Valor livre = Valor::object();
    livre["ok"] = true;
    livre["dados"] = {{"disponivel", true}};
    // The field already holds "Grok", so a favourable verdict for "Gro" is ignored: the wizard
    // stays on the step, and the last name checked is still "Grok".
    w->resultado_nome("Gro", livre, true);
    EXPECT_EQ(w->etapa, "nome");
    EXPECT_FALSE(w->nome_livre);
    EXPECT_EQ(w->nome_conferido, "Grok");
    // Menos que o mínimo não pergunta nada.
    w->campo_nome->selecionar_tudo();
    // Two letters replace the whole name. A full second is longer than the pause, so it is the
    // length that holds the check back, and the count stays at 1.
    digitar("Ab");
    passar(1.0);
    EXPECT_EQ(checagens(), 1);
    EXPECT_TRUE(w->botao_seguir->desabilitado());
}

// The button is released at the later of two moments: six seconds after the request, or the
// arrival of the reply. With no delay it is still held at 5.9 and free at 6.1; with a delay of 8
// it is held at 7.9 and free at 8.1.
TEST_F(CenaEntrada, ChegadaEsperaSeisSegundosDesdeOPedidoOuMostraNaHoraQuandoDemora) {
    for (double atraso : {0.0, 8.0}) {
        SCOPED_TRACE(atraso);
        if (entrada) {
            entrada->liberar_depois();
            quadro();
        }
        trocas.clear();
        ate_a_criacao();
        ate_confirmar(atraso > 0 ? "Hrak" : "Krugg");
        criacao()->seguir();
        passar(0.2);
        // Set before the request leaves, which happens in the next call to seguir.
        transporte->atrasos["POST /criacao/chegada"] = atraso;
        criacao()->seguir();
        auto* t = entrada->tela_como<TelaChegada>("chegada");
        const double antes = atraso > 0 ? atraso - 0.1 : 5.9;
        passar(antes);
        // Accepts either form of waiting, hidden or visible but disabled. What it rules out is a
        // button that can be used.
        EXPECT_FALSE(t->botao->visivel() && !t->botao->desabilitado());
        passar(0.2);
        EXPECT_TRUE(t->botao->visivel());
        EXPECT_FALSE(t->botao->desabilitado());
        EXPECT_EQ(t->botao->texto(), "Entrar em Radazuzor");
        // The helper creates the same account in each round, so the one from this round is removed
        // first.
        servidor->contas.erase("krusk");
    }
}

TEST_F(CenaEntrada, ChegadaSemRedeMantemAChaveEOBotaoNaoMandaDoisPedidos) {
    ate_a_criacao();
    ate_confirmar("Krugg");
    criacao()->seguir();
    passar(0.2);
    // All the attempts of the first arrival request fail, so the button changes to a retry and the
    // key is kept.
    transporte->falhas["POST /criacao/chegada"] = 3;
    criacao()->seguir();
    passar(4.0);
    auto* t = entrada->tela_como<TelaChegada>("chegada");
    ASSERT_EQ(t->botao->texto(), "Tentar de novo");
    EXPECT_NE(t->estado->texto().find(" Toque em Entrar para tentar de novo."), std::string::npos);
    const std::string chave = entrada->chave_chegada();
    ASSERT_FALSE(chave.empty());
    // Tentar de novo: a mesma chave; enquanto o pedido viaja, o botão não manda outro.
    transporte->atrasos["POST /criacao/chegada"] = 2.0;
    apertar_em("chegada", "Coluna/EntrarNaCidade");
    EXPECT_TRUE(t->botao->desabilitado());
    apertar_em("chegada", "Coluna/EntrarNaCidade");
    passar(7.0);
    const auto chaves = transporte->chaves("POST /criacao/chegada");
    // Three failed sends and one retry. The second click adds none, and the retry carries the key
    // of the first request.
    ASSERT_EQ(chaves.size(), 4u);
    EXPECT_EQ(chaves[3], chave);
    // A successful retry releases the button, but entering the city still takes another click.
    EXPECT_TRUE(trocas.empty());
    apertar_em("chegada", "Coluna/EntrarNaCidade");
    EXPECT_EQ(trocas, Registro{"cenas/radazuzor"});
}

TEST_F(CenaEntrada, LeituraDeMetadadosQueFalhaNaoPrendeAEntrada) {
    // Far more failures than this test can use up, so the metadata reading fails from beginning to
    // end.
    transporte->falhas["GET "] = 100;
    abrir();
    passar(0.1);
    // Drops the sends made while opening, so that the list below belongs to the login alone.
    transporte->envios.clear();
    entrar_como("velho", senha_embutida());
    // The login tries the metadata once more, fails, and sends the session request all the same.
    EXPECT_EQ(transporte->rotas(), (Registro{"GET ", "POST /sessao"}));
    EXPECT_EQ(trocas, Registro{"cenas/radazuzor"});
}

TEST_F(CenaEntrada, SairDaCriacaoEncerraASessaoEAvisaNaEntrada) {
    ate_a_criacao();
    // Esc on the first step of the wizard leaves it and closes the session.
    apertar(motor::Tecla::ESC);
    passar(0.2);
    EXPECT_FALSE(api->logado());
    EXPECT_EQ(entrada->tela, "abertura");
    // The notice waits: leaving lands on the opening screen, and the text appears when the login
    // screen is opened.
    apertar_em("abertura", "Centro/Coluna/Menu/Entrar");
    EXPECT_EQ(entrar_tela()->estado->texto(), "Você saiu do cliente 3D.");
}

TEST_F(CenaEntrada, ServidorSalvoValidaENormalizaEGuardaOLaboratorioSoParaLocal) {
    // What is typed and what must be stored. laboratorio is the value expected in the
    // configuration, which may differ from the box: in the second case the box is ticked, but the
    // address is not local and the option stays off.
    struct Caso {
        const char* endereco;
        bool tls;
        const char* servidor;
        bool laboratorio;
        const char* estado;
    } casos[] = {
        {"http://127.0.0.1:8443/ ", true, "http://127.0.0.1:8443", true, "Servidor salvo."},
        {"https://outro.exemplo", true, "https://outro.exemplo", false, "Servidor salvo."},
        {"http://outro.exemplo", false, "https://outro.exemplo", false,
         "O servidor precisa usar HTTPS (http:// só é aceito para 127.0.0.1 no laboratório)."},
    };
    abrir();
    // Filled by hand so that the clearing checked at the end can be seen.
    api->cidades = {"radazuzor"};
    // The cases share one scene and build on each other. The first loses its final slash and
    // space. The third is refused, so the server expected there is the one saved by the second;
    // changing the order changes the expected values.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.endereco);
        entrada->mostrar("entrar");
        entrar_tela()->campo_servidor->definir_texto(c.endereco);
        entrar_tela()->caixa_tls->definir_pressionado(c.tls);
        // The server area has to be open before its button can be clicked.
        entrar_tela()->area_servidor->mostrar();
        apertar_em("entrar", "Centro/Cartao/Coluna/AreaServidor/SalvarServidor");
        EXPECT_EQ(config.servidor, c.servidor);
        EXPECT_EQ(config.tls_inseguro_local, c.laboratorio);
        EXPECT_EQ(entrar_tela()->estado->texto(), c.estado);
    }
    EXPECT_EQ(api->servidor, "https://outro.exemplo");
    // Servidor novo: os metadados serão lidos de novo.
    EXPECT_TRUE(api->cidades.empty());
    EXPECT_EQ(entrar_tela()->botao_servidor->texto(), "Servidor: outro.exemplo  (alterar)");
}

TEST_F(CenaEntrada, CatalogoQueSoFaltaAChegadaPulaOAssistenteEDizVoce) {
    conta_nova("krusk", "lama-lama-lama-lama");
    // Puts the account in the state of someone whose character already exists and who has yet to
    // arrive.
    servidor->contas["krusk"].estado = "arrival";
    servidor->contas["krusk"].personagem =
        ServidorEntradaSimulado::montar_personagem("Krugg", false, "Troll", "radazuzor", "ZOK-7K4Q-92");
    config.prologo_visto = true;
    abrir();
    entrar_como("krusk", "lama-lama-lama-lama");
    ASSERT_EQ(entrada->tela, "chegada");
    auto* t = entrada->tela_como<TelaChegada>("chegada");
    // The name known here comes from the wizard, which was skipped, so the text uses "Você"
    // although the server's character has a name.
    EXPECT_EQ(t->texto->texto().rfind("Você chega à sua cidade natal.", 0), 0u);
    // The wizard was never started, so it is still on its first step.
    EXPECT_EQ(criacao()->etapa, "raca");
    passar(6.2);
    EXPECT_EQ(t->botao->texto(), "Entrar em Radazuzor");
}

TEST_F(CenaEntrada, PersonagemSemCidadeDaBoasVindasECenaDaMesmaCidadePadrao) {
    abrir();
    // A character with no city at all, placed directly in the Api so that the login is left out.
    // The sex chooses "Bem-vinda" over "Bem-vindo".
    api->personagem = {{"sexo", "feminino"}, {"nome", "Mila"}};
    entrada->iniciar(entrada->entrar_na_cidade());
    EXPECT_EQ(trocas, Registro{"cenas/vovededuv"});
    EXPECT_EQ(Cidade3D::boas_vindas.rfind("Bem-vinda a Vovededuv.", 0), 0u);
    // Uma cidade fora da tabela também cai na padrão, no texto e na cena.
    api->personagem["cidade"] = {{"chave", "zuver"}, {"nome", "Zuver"}};
    entrada->iniciar(entrada->entrar_na_cidade());
    EXPECT_EQ(trocas.back(), "cenas/vovededuv");
    EXPECT_EQ(Cidade3D::boas_vindas.rfind("Bem-vinda a Vovededuv.", 0), 0u);
}

TEST_F(CenaEntrada, CadastroFechadoTrocaOFormularioPeloPainelDoSite) {
    // Changed before the sign-up screen asks for its information; the reply is what swaps the form
    // for the panel.
    servidor->cadastro_aberto = false;
    abrir();
    apertar_em("abertura", "Centro/Coluna/Menu/CriarConta");
    passar(0.2);
    auto* cad = entrada->tela_como<TelaCadastro>("cadastro");
    EXPECT_FALSE(cad->formulario->visivel());
    EXPECT_EQ(cad->texto_fechado->texto(), "O cadastro pelo cliente 3D está fechado.");
    // The status line is hidden too, so the reason appears once, in the panel.
    EXPECT_FALSE(cad->estado->visivel());
}

}  // namespace
}  // namespace ididu
