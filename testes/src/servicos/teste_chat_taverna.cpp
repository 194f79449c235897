// ChatTaverna pelo roteiro do Api: consultas pelo tempo visível, pausa por limite de requisições,
// guardas "OCUPADO" e "SEM_TAVERNA", cabeçalho da sala, mescla por id com corte em 200, envio com o
// cursor preservado, preferência do Discord, linhas do sistema e a linha exibida.
#include "src/servicos/chat_taverna.hpp"

#include "testes/src/autoload/auxiliar_api.hpp"
#include "testes/src/auxiliar_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::Cenario;
using teste::corpo_erro;
using teste::corpo_ok;
using teste::json;

// Drives a ChatTaverna against a scripted Api and checks its public state, the requests it sent
// and the order of its signals. Replies are queued first; then a coroutine is run to its end, or
// tick starts a read that arvore.passar lets finish. The fixture owns the chat, the scenario with
// its request log and the list of signals, and its loading helper empties both logs so that a test
// sees just its own traffic. Two tests swap in a manual transport, which holds a request open
// until it is answered, to look at what happens while a read is under way.
const std::string BASE = "https://jogo.exemplo/api/v1";

// Linhas de id `de` a `ate` (inclusive), cada uma com o texto "linha N".
Valor linhas(int de, int ate) {
    Valor l = Valor::array();
    for (int i = de; i <= ate; ++i) {
        // The id goes in as a double, so the record holds a floating number; ids() reads it back
        // through ler_inteiro and the comparisons are made on integers.
        l.push_back(
            {{"id", static_cast<double>(i)}, {"autor", "Ana"}, {"texto", "linha " + std::to_string(i)}});
    }
    return l;
}

// Builds the reply to a read: the lines go under mensagens inside extra, replacing a field of that
// name, and corpo_ok wraps the result. The default extra gives a reply with no header fields, the
// case where the chat falls back on its own values.
Valor sala(Valor mensagens, Valor extra = Valor::object()) {
    Valor d = std::move(extra);
    d["mensagens"] = std::move(mensagens);
    return corpo_ok(d);
}

// Keeps the order of the chat's list, so one comparison checks content, order and duplicates. A
// line without an id would show up as -1 instead of vanishing from the result.
std::vector<int64_t> ids(const ChatTaverna& chat) {
    std::vector<int64_t> r;
    for (const Valor& m : chat.mensagens) r.push_back(motor::ler_inteiro(m, "id", -1));
    return r;
}

// c has to be declared before chat: members are built in declaration order and chat takes c.api in
// its initializer. It also means chat is destroyed first, while the scenario still exists.
struct ChatTavernaTeste : ::testing::Test {
    Cenario c;
    ChatTaverna chat{c.api};
    // The four signals write to this one list, so a test can check their order as well as their
    // number, as in "mudou" before "enviada".
    std::vector<std::string> eventos;

    void SetUp() override {
        c.entrar();
        // Without "taverna" here the chat counts as unavailable and its reads end in "OCUPADO", so
        // this is set before a test reads.
        c.api->recursos = {"taverna"};
        c.api->pausa_rede = 0.0;
        // A fixed hour makes the hora of the system lines comparable.
        chat.hora_local = [] { return std::string("21:07"); };
        chat.mudou.conectar([this] { eventos.push_back("mudou"); });
        chat.enviada.conectar([this] { eventos.push_back("enviada"); });
        chat.sistema_mudou.conectar([this] { eventos.push_back("sistema"); });
        chat.envio_recusado.conectar([this](const std::string& m) { eventos.push_back("recusado:" + m); });
    }

    // Leaves the chat loaded by a complete read, so index 0 of enviados is the first request of
    // the test itself. It has to return void because ASSERT_TRUE leaves with a plain return, and
    // that return ends this helper, not the test that called it.
    void carregar(Valor mensagens, Valor extra = Valor::object()) {
        c.roteiro->responder(200, sala(std::move(mensagens), std::move(extra)));
        ASSERT_TRUE(c.rodar(chat.carregar())->ok);
        c.roteiro->enviados.clear();
        eventos.clear();
    }

    // Passos do HUD de `passo` segundos até somar `segundos`; cada consulta que vence recebe uma sala vazia.
    void visivel_por(double segundos, double passo = 0.5) {
        // The 1e-9 margin keeps a rounding residue in t from adding a step. With the default of
        // 0.5, 4.5 seconds give 9 steps and 6.0 give 12.
        for (double t = 0.0; t < segundos - 1e-9; t += passo) {
            c.roteiro->responder(200, sala(Valor::array()));
            // tick hands over the visible seconds and may start a read; passar then lets that read
            // take the reply queued above and finish, so the next step does not find the chat
            // busy.
            chat.tick(passo, true);
            c.arvore.passar(0.05);
            // Respostas não usadas saem do roteiro para não vazar para o próximo passo.
            c.roteiro->roteiro.clear();
        }
    }

    std::vector<std::string> urls() const {
        std::vector<std::string> u;
        for (const auto& r : c.roteiro->enviados) u.push_back(r.metodo + " " + r.url);
        return u;
    }
};

// The first visible step reads at once, however short, and with nothing loaded its address has no
// desde. The server's interval of 1 is raised to 2, so the next 6 s hold three reads, at 2, 4 and
// 6 s; their empty replies leave the cursor at 3.
TEST_F(ChatTavernaTeste, PrimeiroPassoVisivelLeTudoDepoisConsultaACadaIntervalo) {
    c.roteiro->responder(200, sala(linhas(1, 3), json(R"({"ultimo_id":3,"intervalo_segundos":1})")));
    chat.tick(0.016, true);
    c.arvore.passar(0.05);
    ASSERT_EQ(urls(), (std::vector<std::string>{"GET " + BASE + "/taverna"}));
    EXPECT_TRUE(chat.carregada);
    EXPECT_DOUBLE_EQ(chat.intervalo, 2.0) << "nunca abaixo de 2 s";
    c.roteiro->enviados.clear();

    visivel_por(6.0);
    EXPECT_EQ(urls(), (std::vector<std::string>(3, "GET " + BASE + "/taverna?desde=3")));
}

TEST_F(ChatTavernaTeste, IntervaloAusenteMantemOAnteriorEInvisivelNaoConsulta) {
    carregar(linhas(1, 1));
    EXPECT_DOUBLE_EQ(chat.intervalo, 5.0);
    chat.tick(0.1, true);  // acabou de aparecer: lê já
    c.roteiro->enviados.clear();
    // Nine steps make 4.5 s, short of the interval; the half second that follows completes 5.0 and
    // brings one read.
    visivel_por(4.5);
    EXPECT_TRUE(c.roteiro->enviados.empty());
    visivel_por(0.5);
    EXPECT_EQ(c.roteiro->enviados.size(), 1u) << "5 s de tempo visível";

    c.roteiro->enviados.clear();
    // A hundred hidden seconds would cover the 5 s interval twenty times, yet they start nothing.
    for (int i = 0; i < 100; ++i) chat.tick(1.0, false);
    EXPECT_TRUE(c.roteiro->enviados.empty());
    // Minimizar e restaurar: lê na hora.
    visivel_por(0.5);
    EXPECT_EQ(c.roteiro->enviados.size(), 1u);
}

// Checks how the pause is taken from a 429 reply and which time uses it up. A missing
// tentar_em_segundos gives 60 s, 0 is raised to 1, and 7.9 loses its fraction and gives 7.
TEST_F(ChatTavernaTeste, LimiteDeRequisicoesPausaAsConsultasSoEmTempoVisivel) {
    struct Caso {
        const char* erro;
        double pausa;
    };
    const Caso casos[] = {
        {R"({"codigo":"LIMITE_DE_REQUISICOES","mensagem":"Calma."})", 60.0},
        {R"({"codigo":"LIMITE_DE_REQUISICOES","mensagem":"Calma.","tentar_em_segundos":0})", 1.0},
        {R"({"codigo":"LIMITE_DE_REQUISICOES","mensagem":"Calma.","tentar_em_segundos":7.9})", 7.0},
    };
    for (const Caso& caso : casos) {
        // A new chat for each case starts with no pause or elapsed time from the case before. It
        // still shares the Api, and so the request log, which is why the log is cleared at both
        // ends.
        ChatTaverna chat2{c.api};
        Valor corpo = Valor::object();
        corpo["ok"] = false;
        corpo["erro"] = json(caso.erro);
        c.roteiro->responder(429, corpo);
        chat2.tick(0.5, true);
        c.arvore.passar(0.05);
        c.roteiro->enviados.clear();
        EXPECT_FALSE(chat2.carregada);

        // Fora da tela a pausa não corre.
        for (int i = 0; i < 200; ++i) chat2.tick(1.0, false);
        // Visível: nenhuma leitura enquanto a pausa corre; a seguinte lê na hora.
        int passos = 0;
        // The bound of 1000 steps ends the loop if the read does not come; the longest pause needs
        // 121.
        while (c.roteiro->enviados.empty() && passos < 1000) {
            c.roteiro->responder(200, sala(Valor::array()));
            chat2.tick(0.5, true);
            c.arvore.passar(0.05);
            c.roteiro->roteiro.clear();
            ++passos;
        }
        // The last step is the one that sends, so it is not part of the pause. For 7.9, 14 steps
        // of 0.5 s use up the 7 s and the 15th reads: (15 - 1) * 0.5 = 7.
        EXPECT_DOUBLE_EQ((passos - 1) * 0.5, caso.pausa) << caso.erro;
        c.roteiro->enviados.clear();
    }

    // Outra falha não pausa: a próxima consulta vem no intervalo normal.
    c.roteiro->responder(500, corpo_erro("ERRO", "Falhou."));
    chat.tick(0.5, true);
    c.arvore.passar(0.05);
    c.roteiro->enviados.clear();
    // The failed read still starts the normal interval: ten steps of 0.5 s reach 5 s and give one
    // read, with neither an immediate retry nor a 60 s wait.
    visivel_por(5.0);
    EXPECT_EQ(c.roteiro->enviados.size(), 1u);
}

// Goes through three reasons for a local refusal: no line to page back from, another read under
// way, and Taverna unavailable.
TEST_F(ChatTavernaTeste, LeiturasRecusadasComOcupado) {
    // Nada guardado: não há o que ir buscar antes.
    auto sem_linhas = c.rodar(chat.anteriores());
    EXPECT_EQ(sem_linhas->codigo(), "OCUPADO");

    auto manual = std::make_shared<teste::TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    auto primeira = c.arvore.tarefas().iniciar_futuro(chat.carregar());
    c.arvore.passar(0.05);
    EXPECT_TRUE(chat.ocupada);
    for (auto f : {c.arvore.tarefas().iniciar_futuro(chat.carregar()),
                   c.arvore.tarefas().iniciar_futuro(chat.atualizar()),
                   c.arvore.tarefas().iniciar_futuro(chat.anteriores())}) {
        // Ready without passing the tree again: the refusal comes before a request is made, hence
        // status 0 and an empty message, with the code left to tell it from a network failure.
        ASSERT_TRUE(f.pronto());
        EXPECT_FALSE(f.valor()->ok);
        EXPECT_EQ(f.valor()->status, 0);
        EXPECT_EQ(f.valor()->codigo(), "OCUPADO");
        EXPECT_EQ(f.valor()->mensagem(), "");
    }
    // Passos durante a leitura não contam: nem o tempo, nem o "acabou de aparecer".
    for (int i = 0; i < 4; ++i) chat.tick(1.0, true);
    c.arvore.passar(0.05);
    EXPECT_EQ(manual->urls.size(), 1u);
    manual->responder(200, R"({"ok":true,"dados":{"mensagens":[{"id":4}]}})");
    c.arvore.passar(0.05);
    ASSERT_TRUE(primeira.pronto());
    EXPECT_FALSE(chat.ocupada);
    // 1.5 s is below the 5 s interval and the 4 s spent busy do not count, so this read comes from
    // the panel having just appeared. The cursor of 4 is the id of the line received, as that
    // reply had no ultimo_id.
    chat.tick(1.5, true);
    c.arvore.passar(0.05);
    ASSERT_EQ(manual->urls.size(), 2u) << "o primeiro passo livre com o painel na tela consulta";
    EXPECT_EQ(manual->urls[1], BASE + "/taverna?desde=4");
    manual->responder(200, R"({"ok":true,"dados":{}})");
    c.arvore.passar(0.05);
    // Just under the interval: the count restarted at the previous read. If the 1.5 s before it
    // were carried over, 6.4 s would bring a third request here.
    chat.tick(4.9, true);
    c.arvore.passar(0.05);
    EXPECT_EQ(manual->urls.size(), 2u);

    // Indisponível: as leituras também dão "OCUPADO" e nada sai.
    c.api->recursos = {};
    for (auto f : {c.arvore.tarefas().iniciar_futuro(chat.carregar()),
                   c.arvore.tarefas().iniciar_futuro(chat.atualizar()),
                   c.arvore.tarefas().iniciar_futuro(chat.anteriores())}) {
        ASSERT_TRUE(f.pronto());
        EXPECT_EQ(f.valor()->codigo(), "OCUPADO");
    }
    chat.tick(10.0, true);
    c.arvore.passar(0.05);
    EXPECT_EQ(manual->urls.size(), 2u);
}

// Two replies in a row, one with the fields filled and one with them missing or of the wrong type,
// separate what is reset from what is kept.
TEST_F(ChatTavernaTeste, CabecalhoDaSala) {
    carregar(linhas(1, 2), json(R"({"ultimo_id":9,"pode_enviar":true,"motivo":"x","silenciar_discord":true,
        "limite_caracteres":0,"intervalo_segundos":3.5,"ponte":{"estado":"connected","rotulo":"Discord","texto":"ok"}})"));
    // The header's 9 is taken although the highest line id is 2.
    EXPECT_EQ(chat.ultimo_id, 9);
    EXPECT_TRUE(chat.pode_enviar);
    EXPECT_EQ(chat.motivo, "x");
    EXPECT_TRUE(chat.silenciar_discord);
    // A limit of 0 is raised to 1, while the 3.5 s interval passes unchanged because it is above
    // the floor of 2.
    EXPECT_EQ(chat.limite_caracteres, 1);
    EXPECT_DOUBLE_EQ(chat.intervalo, 3.5);
    EXPECT_EQ(chat.ponte["estado"], "connected");

    // Ausentes: falsos e vazios, limite e intervalo ficam, o cursor nunca volta.
    c.roteiro->responder(200, corpo_ok(json(R"({"ultimo_id":4,"motivo":null,"ponte":"desligada"})")));
    ASSERT_TRUE(c.rodar(chat.atualizar())->ok);
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE + "/taverna?desde=9");
    // The reply says 4, below the cursor, so 9 stays; going back would ask again for a stretch
    // already covered.
    EXPECT_EQ(chat.ultimo_id, 9);
    EXPECT_FALSE(chat.pode_enviar);
    EXPECT_EQ(chat.motivo, "");
    EXPECT_FALSE(chat.silenciar_discord);
    EXPECT_EQ(chat.limite_caracteres, 1);
    EXPECT_DOUBLE_EQ(chat.intervalo, 3.5);
    // ponte came as plain text and is replaced by an empty object, so a lookup of its fields still
    // has an object to work on.
    EXPECT_TRUE(chat.ponte.is_object());
    EXPECT_TRUE(chat.ponte.empty());
    // One signal for the whole reply, not one for each field that changed.
    EXPECT_EQ(eventos, (std::vector<std::string>{"mudou"}));
}

// The reply mixes the cases of a merge: id 2 replaces the kept line, 5 is added, and the record
// without an id and the plain text are skipped. Of the removals, 3 keeps its place with its text
// emptied, and 77, which is not in the list, changes nothing.
TEST_F(ChatTavernaTeste, RemocoesEdicoesEMesclaPorId) {
    carregar(linhas(1, 3));
    c.roteiro->responder(200, sala(json(R"([{"id":2,"texto":"editada","editada":true},{"id":5,"texto":"nova"},
                                           {"texto":"sem id"},"não é registro"])"),
                                   json(R"({"removidas":[3,77]})")));
    ASSERT_TRUE(c.rodar(chat.atualizar())->ok);
    EXPECT_EQ(ids(chat), (std::vector<int64_t>{1, 2, 3, 5}));
    EXPECT_EQ(chat.mensagens[1]["texto"], "editada");
    EXPECT_EQ(chat.mensagens[2]["removida"], true);
    EXPECT_EQ(chat.mensagens[2]["texto"], "");
    EXPECT_EQ(ChatTaverna::linha(chat.mensagens[2]).texto, "mensagem removida pela moderação");
    // No ultimo_id came, so the cursor moves to the highest id received.
    EXPECT_EQ(chat.ultimo_id, 5);
}

TEST_F(ChatTavernaTeste, DuzentasLinhasEAsAntigasFicamAsDuzentasMaisAntigas) {
    carregar(linhas(101, 300), json(R"({"ultimo_id":300})"));
    ASSERT_EQ(chat.mensagens.size(), 200u);

    c.roteiro->responder(200, sala(linhas(61, 100)));
    ASSERT_TRUE(c.rodar(chat.anteriores())->ok);
    // The page is bounded by the oldest id kept, 101, which is not asked for again.
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE + "/taverna?antes=101&limite=40");
    ASSERT_EQ(chat.mensagens.size(), 200u);
    EXPECT_EQ(ids(chat).front(), 61);
    EXPECT_EQ(ids(chat).back(), 260);
    EXPECT_EQ(chat.ultimo_id, 300) << "as antigas não movem o cursor";
    EXPECT_FALSE(chat.sem_mais_antigas);

    // A consulta segue do cursor: as 40 mais novas só voltam com uma leitura completa.
    c.roteiro->responder(200, sala(Valor::array()));
    c.rodar(chat.atualizar());
    EXPECT_EQ(c.roteiro->enviados[1].url, BASE + "/taverna?desde=300");
    EXPECT_EQ(ids(chat).back(), 260);

    // Novas além de 200: ficam as 200 mais novas.
    c.roteiro->responder(200, sala(linhas(301, 310)));
    c.rodar(chat.atualizar());
    EXPECT_EQ(chat.mensagens.size(), 200u);
    EXPECT_EQ(ids(chat).front(), 71);
    EXPECT_EQ(ids(chat).back(), 310);
}

TEST_F(ChatTavernaTeste, AntigasVaziasMarcamSemMaisAntigasAteALeituraCompleta) {
    carregar(linhas(5, 6));
    // A mensagens that is not a list counts as an empty page, and an empty page marks the end of
    // the history.
    c.roteiro->responder(200, corpo_ok(json(R"({"mensagens":"nada","ultimo_id":99,"pode_enviar":true})")));
    ASSERT_TRUE(c.rodar(chat.anteriores())->ok);
    EXPECT_TRUE(chat.sem_mais_antigas);
    EXPECT_EQ(chat.ultimo_id, 6) << "o cabeçalho da resposta das antigas não vale";
    EXPECT_FALSE(chat.pode_enviar);

    // A failure does not tell whether older lines exist, so the mark stays as the last good reply
    // left it.
    c.roteiro->responder(500, corpo_erro("ERRO", "Falhou."));
    EXPECT_FALSE(c.rodar(chat.anteriores())->ok);
    EXPECT_TRUE(chat.sem_mais_antigas);
    EXPECT_TRUE(chat.sistema.empty()) << "falha das antigas não vira linha do sistema";

    carregar(linhas(5, 6));
    EXPECT_FALSE(chat.sem_mais_antigas);
}

TEST_F(ChatTavernaTeste, EnviarMostraALinhaJaEMantemOCursor) {
    carregar(linhas(1, 3), json(R"({"ultimo_id":3})"));
    c.roteiro->responder(200,
                         corpo_ok(json(R"({"mensagem":{"id":8,"texto":"oi <b>todos</b>","propria":true}})")));
    const auto e = c.rodar(chat.enviar(" oi <b>todos</b>"));
    ASSERT_TRUE(e->ok);
    // The leading space and the tags go to the server as typed, with no trimming or escaping.
    EXPECT_EQ(json(c.roteiro->enviados[0].corpo.c_str()), json(R"({"texto":" oi <b>todos</b>"})"));
    EXPECT_EQ(ids(chat), (std::vector<int64_t>{1, 2, 3, 8}));
    EXPECT_EQ(chat.ultimo_id, 3);
    EXPECT_EQ(eventos, (std::vector<std::string>{"mudou", "enviada"}));

    c.roteiro->responder(200, sala(linhas(4, 8)));
    c.rodar(chat.atualizar());
    EXPECT_EQ(c.roteiro->enviados[1].url, BASE + "/taverna?desde=3");
    EXPECT_EQ(ids(chat), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ChatTavernaTeste, EnvioRecusadoAvisaEViraLinhaDeErroDoSistema) {
    carregar(linhas(1, 1));
    struct Caso {
        Valor corpo;
        std::string mensagem;
    };
    // The second case has an empty message, which the chat replaces with a text of its own so that
    // the notice is not blank.
    const Caso casos[] = {
        {corpo_erro("SILENCIADO", "Você está silenciado."), "Você está silenciado."},
        {json(R"({"ok":false,"erro":{"codigo":"X","mensagem":""}})"), "A mensagem não foi aceita."},
    };
    for (const Caso& caso : casos) {
        eventos.clear();
        c.roteiro->responder(403, caso.corpo);
        EXPECT_FALSE(c.rodar(chat.enviar("oi"))->ok);
        // The refusal signal carries the bare message and comes before the system line, whose text
        // gets the "Taverna: " prefix.
        EXPECT_EQ(eventos, (std::vector<std::string>{"recusado:" + caso.mensagem, "sistema"}));
        EXPECT_EQ(chat.sistema.back().texto, "Taverna: " + caso.mensagem);
        EXPECT_TRUE(chat.sistema.back().erro);
        EXPECT_EQ(chat.sistema.back().hora, "21:07");
    }
    EXPECT_EQ(ids(chat), (std::vector<int64_t>{1}));
}

// enviar announces the local refusal with a message, while alternar_discord returns the code
// alone. Neither adds a system line, unlike a refusal by the server, and neither makes a request.
TEST_F(ChatTavernaTeste, AcoesComTavernaIndisponivel) {
    c.api->recursos = {"correio"};
    const auto envio = c.rodar(chat.enviar("oi"));
    EXPECT_EQ(envio->codigo(), "SEM_TAVERNA");
    EXPECT_EQ(envio->mensagem(), "A Taverna não está disponível neste servidor.");
    EXPECT_EQ(eventos, (std::vector<std::string>{"recusado:A Taverna não está disponível neste servidor."}));

    eventos.clear();
    const auto discord = c.rodar(chat.alternar_discord(true));
    EXPECT_EQ(discord->codigo(), "SEM_TAVERNA");
    EXPECT_EQ(discord->mensagem(), "");
    EXPECT_TRUE(eventos.empty());
    EXPECT_TRUE(chat.sistema.empty());
    EXPECT_TRUE(c.roteiro->enviados.empty());

    // With a null Api the chat reports itself unavailable, and tick has to do nothing instead of
    // reaching for the Api.
    ChatTaverna sem_api{nullptr};
    EXPECT_FALSE(sem_api.disponivel());
    sem_api.tick(10.0, true);
}

TEST_F(ChatTavernaTeste, AlternarDiscordReleASalaOuAvisaAFalha) {
    carregar(linhas(1, 2));
    c.roteiro->responder(200, corpo_ok());
    // Replies are used in order: the one above answers the POST, this one the complete read that
    // follows it.
    c.roteiro->responder(200, sala(linhas(2, 4), json(R"({"silenciar_discord":true})")));
    ASSERT_TRUE(c.rodar(chat.alternar_discord(true))->ok);
    EXPECT_EQ(urls(),
              (std::vector<std::string>{"POST " + BASE + "/taverna/discord", "GET " + BASE + "/taverna"}));
    EXPECT_EQ(json(c.roteiro->enviados[0].corpo.c_str()), json(R"({"silenciar":true})"));
    EXPECT_TRUE(chat.silenciar_discord);
    EXPECT_TRUE(chat.carregada);
    EXPECT_EQ(ids(chat), (std::vector<int64_t>{2, 3, 4})) << "a leitura completa troca a lista";

    c.roteiro->responder(409, json(R"({"ok":false,"erro":{"codigo":"X","mensagem":""}})"));
    EXPECT_FALSE(c.rodar(chat.alternar_discord(false))->ok);
    // This fallback text goes in without the "Taverna: " prefix that refused messages get.
    EXPECT_EQ(chat.sistema.back().texto, "A preferência não foi gravada.");
    EXPECT_TRUE(chat.sistema.back().erro);
    EXPECT_TRUE(chat.silenciar_discord);
    EXPECT_TRUE(chat.carregada);
}

// The preference can be sent while a read is under way; it is not refused with "OCUPADO". Its own
// complete read goes out once the POST is answered, and by then the update has ended, so the guard
// on simultaneous reads lets it through.
TEST_F(ChatTavernaTeste, AlternarDiscordDuranteOutraLeituraDeixaALeituraCompletaParaAConsulta) {
    carregar(linhas(1, 2));
    auto manual = std::make_shared<teste::TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    auto consulta = c.arvore.tarefas().iniciar_futuro(chat.atualizar());
    auto discord = c.arvore.tarefas().iniciar_futuro(chat.alternar_discord(false));
    c.arvore.passar(0.05);
    manual->responder(200, R"({"ok":true,"dados":{"mensagens":[]}})");
    c.arvore.passar(0.05);
    // A resposta da ação chega enquanto a consulta terminou: a leitura completa vai.
    manual->responder(200, R"({"ok":true,"dados":{"silenciar_discord":false}})");
    c.arvore.passar(0.05);
    ASSERT_TRUE(consulta.pronto());
    ASSERT_EQ(manual->urls.size(), 3u);
    EXPECT_EQ(manual->urls[2], BASE + "/taverna");
    manual->responder(200, R"({"ok":true,"dados":{"mensagens":[{"id":9}]}})");
    c.arvore.passar(0.05);
    ASSERT_TRUE(discord.pronto());
    EXPECT_TRUE(chat.carregada);
}

TEST_F(ChatTavernaTeste, LinhasDoSistemaGuardamAsCemUltimas) {
    chat.adicionar_sistema("   \t ");
    EXPECT_TRUE(chat.sistema.empty());
    EXPECT_TRUE(eventos.empty());
    // Even numbers are errors, so once the 101st line pushes out the first, the front is number 2
    // with erro set: text and flag move together.
    for (int i = 1; i <= 101; ++i) chat.adicionar_sistema(" aviso " + std::to_string(i), i % 2 == 0);
    ASSERT_EQ(chat.sistema.size(), 100u);
    EXPECT_EQ(chat.sistema.front().texto, " aviso 2")
        << "a 101ª empurra a mais antiga; o texto fica intocado";
    EXPECT_TRUE(chat.sistema.front().erro);
    EXPECT_EQ(chat.sistema.back().texto, " aviso 101");
    EXPECT_EQ(chat.sistema.back().hora, "21:07");
    // One signal for each line accepted, including the one that pushed another out; the blank text
    // gave none.
    EXPECT_EQ(eventos.size(), 101u);
}

// prefixo wins over autor when present. The "[Discord] " mark is cut from the name when the origin
// is discord and stays when it is jogo, and a missing origem counts as jogo.
TEST(ChatTavernaLinha, AutorOrigemETexto) {
    struct Caso {
        const char* registro;
        const char* autor;
        const char* origem;
        bool discord;
        bool sistema;
    };
    const Caso casos[] = {
        {R"({"origem":"discord","autor":"[Discord] Ana"})", "Ana", "discord", true, false},
        {R"({"origem":"jogo","autor":"[Discord] Ana"})", "[Discord] Ana", "jogo", false, false},
        {R"({"autor":"Ana","prefixo":"[Mod] Ana"})", "[Mod] Ana", "jogo", false, false},
        {R"({"origem":"discord","autor":"Ana","prefixo":"[Discord] Bia"})", "Bia", "discord", true, false},
        {R"({"origem":"sistema","autor":"","prefixo":""})", "", "sistema", false, true},
    };
    for (const Caso& caso : casos) {
        const LinhaExibida l = ChatTaverna::linha(json(caso.registro));
        EXPECT_EQ(l.autor, caso.autor) << caso.registro;
        EXPECT_EQ(l.origem, caso.origem) << caso.registro;
        EXPECT_EQ(l.discord, caso.discord) << caso.registro;
        EXPECT_EQ(l.sistema, caso.sistema) << caso.registro;
    }
    const LinhaExibida l =
        ChatTaverna::linha(json(R"({"hora":"10:00","texto":"<i>oi</i>","propria":true,"editada":true})"));
    EXPECT_EQ(l.hora, "10:00");
    EXPECT_EQ(l.texto, "<i>oi</i>");
    EXPECT_TRUE(l.propria);
    EXPECT_TRUE(l.editada);
    EXPECT_FALSE(l.removida);
    // An empty record still gives a line: a missing hour becomes empty text and a missing flag
    // false.
    const LinhaExibida vazia = ChatTaverna::linha(Valor::object());
    EXPECT_EQ(vazia.hora, "");
    EXPECT_FALSE(vazia.propria);
    // The removal text takes the place of texto even when the record still carries the old words.
    EXPECT_EQ(ChatTaverna::linha(json(R"({"removida":true,"texto":"feio"})")).texto, ChatTaverna::REMOVIDA);
}

}  // namespace
}  // namespace ididu
