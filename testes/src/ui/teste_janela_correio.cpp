// Janela do correio sobre o HUD com o Api de verdade: a caixa de entrada de uma resposta gravada, a
// leitura com as suas ações, o compositor (recusa sem destinatário, busca codificada, contador) e o
// servidor sem correio.
#include "testes/src/ui/janelas_api.hpp"

#include "motor/ui/campo_texto.hpp"
#include "motor/ui/editor_texto.hpp"
#include "motor/ui/texto_rico.hpp"
#include "src/servicos/correio.hpp"
#include "src/ui/interface/janelas/janela_correio.hpp"
#include "src/ui/tema.hpp"

#include <gtest/gtest.h>

namespace ididu {
namespace {

// Message 7 is an unread one with a remetente. Message 8 is read and carries sistema:true with no
// remetente, so its row has to fall back to "Sistema". The other tests reuse this reply to answer
// list requests that follow an action.
constexpr const char* CAIXA = R"({"ok":true,"dados":{"total":2,"nao_lidas":1,"limite":50,"mensagens":[
  {"id":7,"remetente":"Ana","assunto":"Oi","enviada_em":"hoje","lida":false},
  {"id":8,"sistema":true,"assunto":"Novo dia","enviada_em":"ontem","lida":true}]}})";

// Fixture for the mail window over the real Api. A test opens the window, which leaves a request
// waiting in manual->pendentes, checks the waiting state, then hands over a recorded reply and
// checks what was drawn. The tests read the window's own members, such as modo, marcadas and
// responde_a, next to the node paths.
class CorreioTeste : public teste::JanelasComApi {
  protected:
    // The resource has to be listed before the window opens, because without it the window shows
    // its unavailable text and sends nothing. gtest's ASSERT macros need a void function, so a
    // wrong window type is recorded by EXPECT_NE and comes back as null.
    JanelaCorreio* abrir_correio() {
        api->recursos = {"correio"};
        auto* j = dynamic_cast<JanelaCorreio*>(abrir("correio"));
        EXPECT_NE(j, nullptr);
        return j;
    }
    std::string estado(JanelaCorreio* j) const { return j->estado->texto(); }
    // Looks at the oldest waiting request. With none waiting it gives an empty text, so a find on
    // it fails the check instead of reading front() of an empty container.
    std::string url() const { return manual->pendentes.empty() ? "" : manual->pendentes.front().url; }
    // Ends in a slash so node names can be appended. It is a plain char pointer, so the tests wrap
    // it in std::string before using +.
    static constexpr const char* AREA = "Coluna/Corpo/Area/";
};

TEST_F(CorreioTeste, CaixaDeEntradaComNaoLidasEApagarSemMarca) {
    auto* j = abrir_correio();
    EXPECT_EQ(estado(j), "Lendo a caixa de entrada…");
    EXPECT_NE(url().find("/correio"), std::string::npos);
    responder(CAIXA);
    // The count of unread messages picks the singular here: nao_lidas is 1, so "1 não lida", while
    // total 2 gives "mensagens".
    EXPECT_EQ(estado(j), "2 mensagens · 1 não lida · limite 50");
    // Row nodes carry the message id, not the position in the list: Linha_7 holds Mensagem_7 and
    // Marcar_7.
    const std::string l = std::string(AREA) + "Rolagem/Lista/";
    auto* nova = em<motor::Botao>(j, l + "Linha_7/Mensagem_7");
    auto* velha = em<motor::Botao>(j, l + "Linha_8/Mensagem_8");
    ASSERT_TRUE(nova && velha);
    // The bullet marks an unread message; the text is then remetente, assunto and enviada_em. The
    // read row below has no bullet.
    EXPECT_EQ(nova->texto(), "• Ana — Oi · hoje");
    EXPECT_EQ(velha->texto(), "Sistema — Novo dia · ontem");
    EXPECT_EQ(nova->cor_tema("cor_fonte", motor::BRANCO), Tema::DOURADO_CLARO);

    // With nothing marked, the refusal happens in the window itself.
    clicar(em<motor::Controle>(j, std::string(AREA) + "Rodape/ApagarMarcadas"));
    EXPECT_EQ(estado(j), "Marque ao menos uma mensagem para apagar.");
    EXPECT_EQ(j->estado->variacao_tipo(), "Erro");
    EXPECT_TRUE(manual->pendentes.empty()) << "nada vai ao servidor";

    clicar(em<motor::Controle>(j, l + "Linha_7/Marcar_7"));
    EXPECT_EQ(j->marcadas.size(), 1u);
    clicar(em<motor::Controle>(j, std::string(AREA) + "Rodape/ApagarMarcadas"));
    // There must be a waiting request before a reply is handed over, hence the fatal check.
    ASSERT_FALSE(manual->pendentes.empty());
    responder(R"({"ok":true,"dados":{}})");
    // A successful delete makes the window read the inbox again. The loop answers until nothing
    // waits, so it doesn't depend on how many requests follow.
    while (!manual->pendentes.empty())
        responder(R"({"ok":true,"dados":{"total":1,"nao_lidas":0,"mensagens":[
        {"id":8,"sistema":true,"assunto":"Novo dia","enviada_em":"ontem","lida":true}]}})");
    // The result of the delete must survive the re-read, which would otherwise put the message
    // count back in the status line.
    EXPECT_EQ(estado(j), "Mensagens apagadas.");
    EXPECT_TRUE(j->marcadas.empty());
}

TEST_F(CorreioTeste, LeituraDeMensagemDoSistemaComTextoPuro) {
    auto* j = abrir_correio();
    responder(CAIXA);
    j->mostrar_mensagem(8);
    EXPECT_EQ(estado(j), "Abrindo a mensagem…");
    EXPECT_NE(url().find("/correio/mensagem?id=8"), std::string::npos);
    // The reply gives proxima 7 but no previous id, and pode_responder is false. These fields
    // decide which buttons below are enabled.
    responder(
        R"({"ok":true,"dados":{"mensagem":{"id":8,"sistema":true,"assunto":"Novo dia","enviada_em":"ontem",
        "lida":true,"texto":"[b]Bom dia[/b] <i>herói</i>","pode_responder":false,"proxima":7}}})");
    while (!manual->pendentes.empty()) responder(CAIXA);
    EXPECT_EQ(j->modo, "ler");
    EXPECT_EQ(estado(j), "");
    EXPECT_EQ(em<motor::Rotulo>(j, std::string(AREA) + "De/Valor")->texto(), "Sistema");
    // The marks must reach the player as literal characters. If the text were parsed as rich text,
    // the plain text would come back without the tags.
    EXPECT_EQ(em<motor::TextoRico>(j, std::string(AREA) + "Texto")->texto_simples(),
              "[b]Bom dia[/b] <i>herói</i>");
    // Named responder_b because a local called responder would hide the fixture's helper of that
    // name.
    auto* responder_b = em<motor::Botao>(j, std::string(AREA) + "Botoes/Responder");
    EXPECT_TRUE(responder_b->desabilitado());
    EXPECT_EQ(responder_b->dica(), "Mensagens do sistema não têm resposta.");
    EXPECT_TRUE(em<motor::Botao>(j, std::string(AREA) + "Botoes/Anterior")->desabilitado());
    EXPECT_FALSE(em<motor::Botao>(j, std::string(AREA) + "Botoes/Proxima")->desabilitado());

    // Fechar e abrir de novo fica na leitura, sem pedido.
    hud->janelas->fechar_todas();
    hud->janelas->abrir("correio");
    // Runs a frame so that a request made on reopening would already be waiting when the queue is
    // checked. The pointer j still serves, as closing keeps the window and its mode.
    quadro();
    EXPECT_EQ(j->modo, "ler");
    EXPECT_TRUE(manual->pendentes.empty());
}

TEST_F(CorreioTeste, CompositorRecusaBuscaCodificadaEEnvia) {
    auto* j = abrir_correio();
    responder(CAIXA);
    clicar(em<motor::Controle>(j, "Coluna/Corpo/Topo/Escrever"));
    EXPECT_EQ(j->modo, "escrever");
    EXPECT_EQ(em<motor::Rotulo>(j, std::string(AREA) + "Destino")->texto(),
              "Para: (busque e escolha o destinatário)");
    clicar(em<motor::Controle>(j, std::string(AREA) + "Rodape/Enviar"));
    EXPECT_EQ(estado(j), "Escolha o destinatário antes de enviar.");
    EXPECT_TRUE(manual->pendentes.empty());

    j->campo_busca->definir_texto("a");
    clicar(em<motor::Controle>(j, std::string(AREA) + "LinhaBusca/Buscar"));
    EXPECT_EQ(estado(j), "Digite ao menos 2 letras do nome.");
    EXPECT_TRUE(manual->pendentes.empty());

    j->campo_busca->definir_texto("Zé & Cia");
    clicar(em<motor::Controle>(j, std::string(AREA) + "LinhaBusca/Buscar"));
    ASSERT_EQ(manual->pendentes.size(), 1u);
    // The UTF-8 bytes of é become %C3%A9, the space %20 and & %26. Left raw, the & would end the
    // nome parameter and the server would search for "Zé " alone.
    EXPECT_NE(url().find("/correio/destinatarios?nome=Z%C3%A9%20%26%20Cia"), std::string::npos) << url();
    responder(R"({"ok":true,"dados":{"destinatarios":[{"id":42,"nome":"Zé","aviso":"Está viajando."}]}})");
    // Picking a result fixes id 42 as the addressee and shows its aviso. The notice doesn't block
    // sending, as the request further down shows.
    clicar(em<motor::Controle>(j, std::string(AREA) + "Resultados/Destinatario_42"));
    EXPECT_EQ(em<motor::Rotulo>(j, std::string(AREA) + "Destino")->texto(), "Para: Zé");
    EXPECT_EQ(em<motor::Rotulo>(j, std::string(AREA) + "Resultados/Aviso")->texto(), "Está viajando.");

    // Acima do limite o contador avisa em "Erro", e o texto ainda vai.
    j->campo_texto->definir_texto(std::string(1100, 'x'));
    // The counter follows this signal, so it is emitted by hand with the new text; the check then
    // doesn't rest on definir_texto emitting it.
    j->campo_texto->texto_mudou.emitir(j->campo_texto->texto());
    auto* contador = em<motor::Rotulo>(j, std::string(AREA) + "Rodape/Contador");
    EXPECT_EQ(contador->texto(),
              "1100/1024 caracteres — o que passar será cortado pelo servidor, como no site");
    EXPECT_EQ(contador->variacao_tipo(), "Erro");
    clicar(em<motor::Controle>(j, std::string(AREA) + "Rodape/Enviar"));
    EXPECT_EQ(estado(j), "Enviando…");
    ASSERT_EQ(manual->pendentes.size(), 1u);
    // The addressee goes as a bare number, the id from the search result and not the name.
    EXPECT_NE(manual->pendentes.front().corpo.find("\"para\":42"), std::string::npos);
    responder(R"({"ok":true,"dados":{}})");
    while (!manual->pendentes.empty()) responder(CAIXA);
    EXPECT_EQ(j->modo, "lista");
    EXPECT_EQ(estado(j), "Sua mensagem foi enviada!");
}

TEST_F(CorreioTeste, RespostaPreencheDestinoAssuntoEMantemOId) {
    auto* j = abrir_correio();
    responder(CAIXA);
    // The opened message names its author in a "de" object with id and nome, unlike the list,
    // which has a plain remetente. The reply's addressee comes from there.
    j->mostrar_mensagem(7);
    responder(R"({"ok":true,"dados":{"mensagem":{"id":7,"de":{"id":42,"nome":"Ana"},"assunto":"Oi",
        "enviada_em":"hoje","lida":true,"texto":"Tudo bem?","pode_responder":true}}})");
    while (!manual->pendentes.empty()) responder(CAIXA);
    auto* b = em<motor::Botao>(j, std::string(AREA) + "Botoes/Responder");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->desabilitado());
    b->pressionado.emitir();
    EXPECT_EQ(j->modo, "escrever");
    // Two ids must stay apart: 7 is the message being answered, 42 is the player it goes to.
    EXPECT_EQ(j->responde_a, 7);
    EXPECT_EQ(em<motor::Rotulo>(j, std::string(AREA) + "Destino")->texto(), "Para: Ana");
    // rfind with position 0 matches at the start alone, so this is a prefix test.
    EXPECT_EQ(j->campo_assunto->texto().rfind("RE: ", 0), 0u) << j->campo_assunto->texto();
    EXPECT_NE(j->campo_texto->texto().find("Tudo bem?"), std::string::npos);
    em<motor::Botao>(j, std::string(AREA) + "Rodape/Enviar")->pressionado.emitir();
    ASSERT_EQ(manual->pendentes.size(), 1u);
    EXPECT_NE(manual->pendentes.front().corpo.find("\"responde_a\":7"), std::string::npos)
        << manual->pendentes.front().corpo;
    // The refusal travels inside an HTTP 200 with ok false, so the window has to read the
    // envelope, not the status code, and show the server's own message.
    manual->responder(200, R"({"ok":false,"erro":{"codigo":"X","mensagem":"Caixa cheia."}})");
    passar(0.05);
    EXPECT_EQ(estado(j), "Caixa cheia.");
    EXPECT_EQ(j->modo, "escrever") << "o compositor guarda o que estava escrito";
}

TEST_F(CorreioTeste, ServidorSemCorreio) {
    // Opened without abrir_correio(), which would list the resource and defeat the case.
    auto* j = dynamic_cast<JanelaCorreio*>(abrir("correio"));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(em<motor::Rotulo>(j, std::string(AREA) + "Indisponivel")->texto(),
              "O Correio ainda não existe neste servidor. Use o site.");
    EXPECT_TRUE(manual->pendentes.empty());
}

}  // namespace
}  // namespace ididu
