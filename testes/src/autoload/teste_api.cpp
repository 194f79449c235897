// Api pelo roteiro e pelo transporte manual, com relógio falso: fila, repetições com a mesma chave,
// renovações, fim de sessão, caches do personagem e da presença, entrada e saída, links e imagens.
#include "testes/src/autoload/auxiliar_api.hpp"

#include "motor/nucleo/no.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ididu {
namespace {

using teste::Cenario;
using teste::corpo_erro;
using teste::corpo_ok;
using teste::sessao;
using teste::TransporteManual;

// Exercises Api with no network. A test builds a Cenario, usually logs in as A1/R1, and queues the
// replies in the order the requests will leave, because the scripted transport hands them out in
// that order. It then runs a call to its end with rodar, or starts it with iniciar_futuro and
// advances the tree in slices to look at states in between; the manual transport holds replies
// back for the same purpose. Pauses and timers follow tree time, while token validity follows
// agora_ms, which stays still unless a test moves it or replaces the clock.
const std::string BASE = "https://jogo.exemplo/api/v1";

// Tells an absent header from one with a value, so a test can demand absence and a failure prints
// readable text. Names are looked up in lower case, as the scripted transport stores them.
std::string cabecalho(const TransporteSimulado::Requisicao& r, const std::string& nome) {
    auto it = r.cabecalhos.find(nome);
    return it == r.cabecalhos.end() ? std::string("<ausente>") : it->second;
}

TEST(ApiFila, DuasChamadasNoMesmoQuadroSaemEmOrdemUmaPorVez) {
    Cenario c;
    c.entrar();
    auto manual = std::make_shared<TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    std::vector<bool> ocupado;
    c.api->ocupado_mudou.conectar([&](bool b) { ocupado.push_back(b); });

    // iniciar_futuro runs a task up to its first suspension, so /primeira takes the queue here and
    // /segunda finds it taken.
    auto f1 = c.arvore.tarefas().iniciar_futuro(c.api->obter("/primeira"));
    auto f2 = c.arvore.tarefas().iniciar_futuro(c.api->obter("/segunda"));
    c.arvore.passar(0.1);
    ASSERT_EQ(manual.get()->urls.size(), 1u) << "a segunda espera a fila";
    EXPECT_EQ(manual->urls[0], BASE + "/primeira");
    manual->responder(200, R"({"ok":true,"dados":{"n":1}})");
    c.arvore.passar(0.1);
    ASSERT_TRUE(f1.pronto());
    EXPECT_EQ(f1.valor()->dados["n"], 1);
    ASSERT_EQ(manual->urls.size(), 2u);
    EXPECT_EQ(manual->urls[1], BASE + "/segunda");
    EXPECT_FALSE(f2.pronto());
    manual->responder(200, R"({"ok":true,"dados":{"n":2}})");
    c.arvore.passar(0.1);
    ASSERT_TRUE(f2.pronto());
    EXPECT_EQ(f2.valor()->dados["n"], 2);
    // Two pairs and not one: with /segunda already waiting, the Api still announces idle after the
    // first reply and busy again for the next call.
    EXPECT_EQ(ocupado, (std::vector<bool>{true, false, true, false}));
}

TEST(ApiFila, QuemChamouEMorreuSoPerdeAResposta) {
    Cenario c;
    c.entrar();
    auto manual = std::make_shared<TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");

    // Uma cena que pede e é liberada enquanto espera.
    auto* cena = c.arvore.raiz()->criar_filho<motor::No>("Cena");
    bool retomou = false;
    // A static coroutine receives its pointers as parameters, which are copied into its frame. A
    // capturing lambda would leave its captures in the lambda object, which may be gone when the
    // coroutine resumes.
    struct Chamador {
        static motor::Tarefa<void> pedir(Api* api, bool* retomou) {
            Envelope e = co_await api->agir("/acao", Valor::object());
            *retomou = true;
            (void)e;
        }
    };
    // The task belongs to the scene and not to the tree, so releasing the scene also ends the
    // wait.
    cena->iniciar(Chamador::pedir(c.api, &retomou));
    c.arvore.passar(0.05);
    ASSERT_EQ(manual->pendentes.size(), 1u);
    cena->liberar_depois();
    c.arvore.passar(0.05);
    // The request outlives its caller: it is still pending after the scene is gone, and its reply
    // must be consumed for the queue to move on.
    manual->responder(200, R"({"ok":true})");
    c.arvore.passar(0.05);
    EXPECT_FALSE(retomou);
    // A fila foi liberada: a próxima chamada sai.
    auto f = c.arvore.tarefas().iniciar_futuro(c.api->obter("/depois"));
    c.arvore.passar(0.05);
    // responder removed the earlier entry, so the one found here is the new request; zero would
    // mean the dead caller still held the queue.
    ASSERT_EQ(manual->pendentes.size(), 1u);
    manual->responder(200, R"({"ok":true})");
    c.arvore.passar(0.05);
    EXPECT_TRUE(f.pronto());
}

TEST(ApiFila, SairDoProgramaComChamadaNoArNaoRetomaQuemInsiste) {
    // Quem repete sem pausa enquanto falta conexão: se a desmontagem o retomasse, o laço inteiro
    // rodaria dentro do destrutor da árvore (sem limite, a saída travaria).
    int retomadas = 0;
    {
        // The inner block makes the tree's destructor run with the request still pending. The
        // counter lives outside so that it can be read after that.
        Cenario c;
        c.entrar();
        auto manual = std::make_shared<TransporteManual>();
        c.api->configurar(manual, "https://jogo.exemplo");
        auto* cena = c.arvore.raiz()->criar_filho<motor::No>("Cena");
        struct Insistente {
            static motor::Tarefa<void> pedir(Api* api, int* retomadas) {
                for (int i = 0; i < 1000; ++i) {
                    Envelope e = co_await api->agir("/acao", Valor::object());
                    ++*retomadas;
                    if (e.codigo() != "SEM_CONEXAO") co_return;
                }
            }
        };
        cena->iniciar(Insistente::pedir(c.api, &retomadas));
        c.arvore.passar(0.05);
        ASSERT_EQ(manual->pendentes.size(), 1u);
    }
    EXPECT_EQ(retomadas, 0);
}

TEST(ApiFila, OuvinteQueChamaOApiEsperaAChamadaAtual) {
    Cenario c;
    c.entrar();
    std::vector<std::string> ordem;
    motor::Futuro<Envelope> do_ouvinte;
    c.api->personagem_atualizado.conectar([&](const Valor&) {
        ordem.push_back("aviso");
        // The guard starts one request even if the signal fires again. The call is made inside the
        // signal, while /personagem has not finished, so it must join the queue.
        if (!do_ouvinte.valido()) do_ouvinte = c.arvore.tarefas().iniciar_futuro(c.api->obter("/reino"));
        ordem.push_back(c.roteiro->enviados.size() == 1 ? "ouvinte esperando" : "ouvinte furou a fila");
    });
    c.roteiro->responder(200, R"({"ok":true,"personagem":{"id":1}})");
    c.roteiro->responder(200, corpo_ok());
    auto e = c.rodar(c.api->obter("/personagem"));
    ASSERT_TRUE(e->ok);
    EXPECT_EQ(ordem, (std::vector<std::string>{"aviso", "ouvinte esperando"}));
    c.arvore.passar(0.05);
    ASSERT_TRUE(do_ouvinte.pronto());
    ASSERT_EQ(c.roteiro->enviados.size(), 2u);
    EXPECT_EQ(c.roteiro->enviados[1].url, BASE + "/reino");
}

TEST(ApiFila, DuranteAPausaDaAcaoOutrasChamadasPassam) {
    Cenario c;
    c.entrar();
    // Replies are consumed in sending order: the action takes this failure, the reading takes the
    // 200 with n = 1, and the reply queued further down serves the repeat.
    c.roteiro->falhar_rede();
    auto acao = c.arvore.tarefas().iniciar_futuro(c.api->agir("/acao", Valor::object()));
    c.roteiro->responder(200, corpo_ok({{"n", 1}}));
    auto leitura = c.arvore.tarefas().iniciar_futuro(c.api->obter("/reino"));
    c.arvore.passar(0.1);
    ASSERT_TRUE(leitura.pronto()) << "a fila fica livre na pausa";
    EXPECT_EQ(leitura.valor()->dados["n"], 1);
    EXPECT_FALSE(acao.pronto());
    c.roteiro->responder(200, corpo_ok());
    // Adds up to 1.1 s since the failure, past the default pause of about 1 s; the earlier 0.1 s
    // was well inside it.
    c.arvore.passar(1.0);
    ASSERT_TRUE(acao.pronto());
    EXPECT_TRUE(acao.valor()->ok);
    ASSERT_EQ(c.roteiro->enviados.size(), 3u);
    EXPECT_EQ(c.roteiro->enviados[1].url, BASE + "/reino");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "idempotency-key"),
              cabecalho(c.roteiro->enviados[2], "idempotency-key"));
}

TEST(ApiEnvio, LinhaCabecalhosECorpoInteirado) {
    Cenario c;
    c.entrar();
    auto manual = std::make_shared<TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    // Both numbers are doubles, yet a whole value such as 5.0 has to leave as 5, while 12.5 keeps
    // its fraction.
    auto f = c.arvore.tarefas().iniciar_futuro(
        c.api->agir("/cidade/cabana", {{"porcao", 5.0}, {"total_esperado", 12.5}}));
    c.arvore.passar(0.05);
    ASSERT_EQ(manual->pendentes.size(), 1u);
    const TransporteManual::Pendente& p = manual->pendentes.front();
    // Copied now because p refers to the entry that responder removes. The size test avoids
    // reading index 3 before the assertion on the count has run.
    const std::string linha_chave = p.cabecalhos.size() == 4 ? p.cabecalhos[3] : "";
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.url, BASE + "/cidade/cabana");
    ASSERT_EQ(p.cabecalhos.size(), 4u);
    EXPECT_EQ(p.cabecalhos[0], "Accept: application/json");
    EXPECT_EQ(p.cabecalhos[1], "Content-Type: application/json");
    EXPECT_EQ(p.cabecalhos[2], "Authorization: Bearer A1");
    // 21 characters cover the header name and colon (16), the space (1) and the prefix c3d- (4);
    // the generated part after them is not fixed.
    EXPECT_EQ(p.cabecalhos[3].substr(0, 21), "Idempotency-Key: c3d-");
    EXPECT_EQ(p.corpo, R"({"porcao":5,"total_esperado":12.5})");
    manual->responder(200, R"({"ok":true})");
    c.arvore.passar(0.05);
    ASSERT_TRUE(f.pronto());
    EXPECT_EQ("Idempotency-Key: " + f.valor()->chave, linha_chave);

    // obter: sem corpo nem tipo de conteúdo; um dicionário vazio em agir ainda é corpo.
    c.api->configurar(c.roteiro, "https://jogo.exemplo");
    c.roteiro->responder(200, corpo_ok());
    c.roteiro->responder(200, corpo_ok());
    c.rodar(c.api->obter("/taverna?desde=12"));
    c.rodar(c.api->agir("/vazio", Valor::object()));
    ASSERT_EQ(c.roteiro->enviados.size(), 2u);
    EXPECT_EQ(c.roteiro->enviados[0].metodo, "GET");
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE + "/taverna?desde=12");
    EXPECT_EQ(c.roteiro->enviados[0].corpo, "");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "content-type"), "<ausente>");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "idempotency-key"), "<ausente>");
    EXPECT_EQ(c.roteiro->enviados[1].corpo, "{}");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[1], "content-type"), "application/json");
}

TEST(ApiAcao, TresFalhasDeRedeMesmaChaveETresPausas) {
    Cenario c;
    c.entrar();
    for (int i = 0; i < 3; ++i) c.roteiro->falhar_rede();
    auto f = c.arvore.tarefas().iniciar_futuro(c.api->agir("/acao", {{"x", 1}}));
    // The first send happens inside iniciar_futuro, without any tree step, so the pauses count
    // from here. Sends fall at about 0, 1 and 2 s and the result at about 3 s; the checks are at
    // 0.9, 1.1, 2.1, 2.9 and 3.2 s.
    EXPECT_EQ(c.roteiro->enviados.size(), 1u);
    c.arvore.passar(0.9);
    EXPECT_EQ(c.roteiro->enviados.size(), 1u);
    c.arvore.passar(0.2);
    EXPECT_EQ(c.roteiro->enviados.size(), 2u);
    c.arvore.passar(1.0);
    EXPECT_EQ(c.roteiro->enviados.size(), 3u);
    c.arvore.passar(0.8);
    EXPECT_FALSE(f.pronto()) << "a terceira falha também espera a pausa";
    c.arvore.passar(0.3);
    ASSERT_TRUE(f.pronto());
    const Envelope& e = *f.valor();
    EXPECT_EQ(e.codigo(), "SEM_CONEXAO");
    EXPECT_EQ(e.mensagem(), "Sem conexão com o servidor dd Ididu.");
    EXPECT_EQ(c.roteiro->enviados.size(), 3u);
    ASSERT_EQ(e.chave.size(), 36u);
    for (const auto& r : c.roteiro->enviados) EXPECT_EQ(cabecalho(r, "idempotency-key"), e.chave);
}

TEST(ApiAcao, FalhaUmaVezDepoisPassaComAMesmaChave) {
    Cenario c;
    c.entrar();
    c.api->pausa_rede = 0.0;
    c.roteiro->falhar_rede();
    c.roteiro->responder(200, corpo_ok());
    // A key passed by the caller is used as it is instead of a generated one, on the first send
    // and on the repeat.
    auto e = c.rodar(c.api->agir("/acao", Valor::object(), "c3d-0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ok);
    EXPECT_EQ(e->chave, "c3d-0123456789abcdef0123456789abcdef");
    ASSERT_EQ(c.roteiro->enviados.size(), 2u);
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "idempotency-key"), e->chave);
    EXPECT_EQ(cabecalho(c.roteiro->enviados[1], "idempotency-key"), e->chave);
}

TEST(ApiAcao, SoFaltaDeConexaoRepeteEAChaveVemSempre) {
    Cenario c;
    c.entrar();
    // ok is false and there is no erro object, so code and message come from the Api's defaults. A
    // reply did arrive, so nothing is repeated: one send in all.
    c.roteiro->responder(200, R"({"ok": false})");
    auto e = c.rodar(c.api->agir("/acao", Valor::object()));
    EXPECT_EQ(e->codigo(), "ERRO_DESCONHECIDO");
    EXPECT_EQ(e->mensagem(), "O servidor recusou a ação.");
    EXPECT_EQ(e->status, 200);
    EXPECT_EQ(c.roteiro->enviados.size(), 1u);
    EXPECT_EQ(e->chave.size(), 36u);

    // HTML does not parse as an envelope. The status 502 goes into the message, and the total of 2
    // sends, one per call so far, shows there was no repeat.
    c.roteiro->responder(502, "<html>Bad Gateway</html>");
    e = c.rodar(c.api->agir("/acao", Valor::object()));
    EXPECT_EQ(e->codigo(), "RESPOSTA_INVALIDA");
    EXPECT_EQ(e->mensagem(), "Resposta inesperada do servidor (HTTP 502).");
    EXPECT_EQ(c.roteiro->enviados.size(), 2u);

    c.roteiro->responder(200, corpo_ok(), {{"idempotent-replayed", "true"}});
    e = c.rodar(c.api->agir("/acao", Valor::object()));
    EXPECT_TRUE(e->ok);
    EXPECT_TRUE(e->repetida);

    // Recusa local também leva a chave.
    Cenario fora;
    // No login was made in this scenario. The action ends before the transport is reached, yet the
    // envelope still carries a 36-character key.
    auto l = fora.rodar(fora.api->agir("/acao", Valor::object()));
    EXPECT_EQ(l->codigo(), "SEM_SESSAO");
    EXPECT_EQ(l->chave.size(), 36u);
    EXPECT_TRUE(fora.roteiro->enviados.empty());
}

TEST(ApiSessao, ObterSemSessaoRecusaSemEnviarNemRenovar) {
    Cenario c;
    auto e = c.rodar(c.api->obter("/personagem"));
    EXPECT_EQ(e->codigo(), "SEM_SESSAO");
    EXPECT_EQ(e->mensagem(), "Entre de novo no cliente 3D.");
    EXPECT_EQ(e->status, 0);
    EXPECT_TRUE(c.roteiro->enviados.empty());
}

TEST(ApiRenovacao, AntesDoEnvioSoComMenosDeNoventaSegundos) {
    Cenario c;
    c.entrar(900);
    // The login at 1000000 ms with 900 s sets the end at 1900000 ms. Now it is 1800000: 100 s
    // remain, above the 90 s margin, so A1 goes out without renewal.
    c.agora_ms += 800'000;  // 100 s antes de vencer
    c.roteiro->responder(200, corpo_ok());
    c.rodar(c.api->obter("/reino"));
    ASSERT_EQ(c.roteiro->enviados.size(), 1u);
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "authorization"), "Bearer A1");

    c.roteiro->enviados.clear();
    c.agora_ms += 40'000;  // 60 s antes de vencer
    // The renewal leaves first and takes this reply; /reino takes the following one. Swapped, the
    // renewal would receive a body with no session and end the current one.
    c.roteiro->responder(200, corpo_ok({{"sessao", sessao("A2", "R2")}}));
    c.roteiro->responder(200, corpo_ok());
    auto e = c.rodar(c.api->obter("/reino"));
    EXPECT_TRUE(e->ok);
    ASSERT_EQ(c.roteiro->enviados.size(), 2u);
    const auto& ren = c.roteiro->enviados[0];
    EXPECT_EQ(ren.url, BASE + "/sessao/renovar");
    EXPECT_EQ(ren.metodo, "POST");
    EXPECT_EQ(ren.corpo, R"({"token_renovacao":"R1"})");
    EXPECT_EQ(cabecalho(ren, "authorization"), "<ausente>");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[1], "authorization"), "Bearer A2");
    EXPECT_EQ(teste::AcessoApi::tokens(*c.api)["renovacao"], "R2");
}

TEST(ApiRenovacao, TokenExpiradoDuasVezesUmaRenovacaoDoisEnvios) {
    Cenario c;
    c.entrar();
    // The clock has not moved, so the renewal here comes from the server's 401 and not from the
    // margin checked before sending.
    c.roteiro->responder(401, corpo_erro("TOKEN_EXPIRADO", "expirou"));
    c.roteiro->responder(200, corpo_ok({{"sessao", sessao("A2", "R2")}}));
    // The second TOKEN_EXPIRADO goes back to the caller. Renewing again for it would have no end
    // against a server that keeps answering this way.
    c.roteiro->responder(401, corpo_erro("TOKEN_EXPIRADO", "expirou de novo"));
    auto e = c.rodar(c.api->agir("/acao", {{"a", 1}}));
    EXPECT_EQ(e->status, 401);
    EXPECT_EQ(e->codigo(), "TOKEN_EXPIRADO");
    EXPECT_EQ(e->mensagem(), "expirou de novo");
    ASSERT_EQ(c.roteiro->enviados.size(), 3u);
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE + "/acao");
    EXPECT_EQ(c.roteiro->enviados[1].url, BASE + "/sessao/renovar");
    EXPECT_EQ(c.roteiro->enviados[2].url, BASE + "/acao");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[2], "authorization"), "Bearer A2");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "idempotency-key"), e->chave);
    EXPECT_EQ(cabecalho(c.roteiro->enviados[2], "idempotency-key"), e->chave);
    EXPECT_TRUE(c.api->logado()) << "TOKEN_EXPIRADO sozinho não encerra a sessão";
}

TEST(ApiRenovacao, RecusaEncerraSemRedeMantem) {
    {
        Cenario c;
        c.entrar();
        std::vector<std::string> fins;
        c.api->sessao_encerrada.conectar([&](const std::string& m) { fins.push_back(m); });
        // 850 of 900 s have gone by; the 50 s left are under the 90 s margin and force a renewal
        // before /reino.
        c.agora_ms += 850'000;
        c.roteiro->responder(401, corpo_erro("TOKEN_INVALIDO", "Renovação recusada."));
        auto e = c.rodar(c.api->obter("/reino"));
        EXPECT_EQ(e->codigo(), "SESSAO_EXPIRADA");
        EXPECT_EQ(e->mensagem(), "A sessão expirou. Entre de novo.");
        EXPECT_EQ(fins, std::vector<std::string>{"Renovação recusada."});
        EXPECT_FALSE(c.api->logado());
        EXPECT_EQ(c.roteiro->enviados.size(), 1u);
    }
    {
        Cenario c;
        c.entrar();
        c.agora_ms += 850'000;
        // A network failure says nothing about the token: A1 still has 50 s, so /reino goes out
        // with it after the failed renewal.
        c.roteiro->falhar_rede();
        c.roteiro->responder(200, corpo_ok());
        auto e = c.rodar(c.api->obter("/reino"));
        EXPECT_TRUE(e->ok);
        EXPECT_TRUE(c.api->logado());
        ASSERT_EQ(c.roteiro->enviados.size(), 2u);
        EXPECT_EQ(cabecalho(c.roteiro->enviados[1], "authorization"), "Bearer A1");
    }
    {
        // Resposta "aceita" sem sessão nova conta como recusa.
        Cenario c;
        c.entrar();
        int fins = 0;
        c.api->sessao_encerrada.conectar([&](const std::string&) { ++fins; });
        c.agora_ms += 850'000;
        c.roteiro->responder(200, corpo_ok());
        auto e = c.rodar(c.api->obter("/reino"));
        EXPECT_EQ(e->codigo(), "SESSAO_EXPIRADA");
        EXPECT_EQ(fins, 1);
        EXPECT_FALSE(c.api->logado());
    }
}

TEST(ApiRenovacao, PublicaETemporizador) {
    Cenario c;
    EXPECT_FALSE(*c.rodar(c.api->renovar()));
    EXPECT_TRUE(c.roteiro->enviados.empty());

    // O relógio segue o tempo da árvore; com 900 s de validade a verificação de 20 s renova entre 810 e 830
    // s.
    const int64_t inicio = c.agora_ms;
    // Replaces the still clock so that advancing the tree also ages the token; both have to move
    // together for the periodic check to find it near its end.
    c.api->relogio = [&c, inicio] { return inicio + static_cast<int64_t>(c.arvore.tempo() * 1000.0); };
    c.entrar(900);
    const double t0 = c.arvore.tempo();
    c.roteiro->responder(200, corpo_ok({{"sessao", sessao("A2", "R2")}}));
    // At 805 s there are 95 s left, above the 90 s margin, so the periodic checks up to here must
    // not renew.
    c.arvore.passar(805.0 - (c.arvore.tempo() - t0), 0.25);
    EXPECT_TRUE(c.roteiro->enviados.empty());
    // Ends at 835 s, beyond 810 + 20, so at least one check has fallen inside the margin. Just one
    // request leaves because the new session starts with 900 s again.
    c.arvore.passar(30.0, 0.25);
    ASSERT_EQ(c.roteiro->enviados.size(), 1u);
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE + "/sessao/renovar");
    EXPECT_EQ(c.api->token_acesso(), "A2");
}

TEST(ApiFimDeSessao, SoEmChamadasAutenticadas) {
    Cenario c;
    c.entrar();
    std::vector<std::string> fins;
    c.api->sessao_encerrada.conectar([&](const std::string& m) { fins.push_back(m); });
    // Na entrada (não autenticada) o código não encerra nada: a sessão antiga fica.
    c.roteiro->responder(403, corpo_erro("CONTA_SUSPENSA", "Conta suspensa."));
    // The login is sent without authentication although a session exists, so a refusal concerns
    // the account typed in and must not close the open session.
    auto e = c.rodar(c.api->entrar("joao", "segredo-muito-longo"));
    EXPECT_EQ(e->codigo(), "CONTA_SUSPENSA");
    EXPECT_TRUE(c.api->logado());
    EXPECT_TRUE(fins.empty());

    c.api->presenca = {{"ligada", true}};
    c.api->criacao_pendente = true;
    c.api->personagem = {{"id", 1}};
    c.roteiro->responder(403, corpo_erro("CONTA_SUSPENSA", "Conta suspensa."));
    e = c.rodar(c.api->obter("/personagem"));
    EXPECT_FALSE(c.api->logado());
    EXPECT_EQ(fins, std::vector<std::string>{"Conta suspensa."});
    EXPECT_TRUE(c.api->presenca.empty());
    EXPECT_FALSE(c.api->criacao_pendente);
    EXPECT_EQ(c.api->personagem["id"], 1) << "o personagem fica";
    EXPECT_EQ(teste::AcessoApi::tokens(*c.api)["renovacao"], "");
}

TEST(ApiFimDeSessao, ChamadasNaFilaTerminamSemEnviar) {
    Cenario c;
    c.entrar();
    auto manual = std::make_shared<TransporteManual>();
    c.api->configurar(manual, "https://jogo.exemplo");
    // /a leaves at once and the other two wait. /b had a session when it was called, but the reply
    // to /a ends it meanwhile.
    auto f1 = c.arvore.tarefas().iniciar_futuro(c.api->obter("/a"));
    auto f2 = c.arvore.tarefas().iniciar_futuro(c.api->obter("/b"));
    auto f3 = c.arvore.tarefas().iniciar_futuro(c.api->carregar_meta());
    c.arvore.passar(0.05);
    manual->responder(401, R"({"ok":false,"erro":{"codigo":"SESSAO_REVOGADA","mensagem":"Revogada."}})");
    c.arvore.passar(0.1);
    ASSERT_TRUE(f2.pronto());
    // The session is looked at again when the call's turn comes; checking just at the call would
    // send /b with a token that is gone.
    EXPECT_EQ(f2.valor()->codigo(), "SEM_SESSAO");
    ASSERT_EQ(manual->urls.size(), 2u) << "a autenticada não sai; a de metadados sai";
    EXPECT_EQ(manual->urls[1], BASE);
    manual->responder(200, R"({"ok":true})");
    c.arvore.passar(0.05);
    EXPECT_TRUE(f3.pronto());
}

TEST(ApiCaches, PresencaIgualAnunciadaUmaVez) {
    Cenario c;
    c.entrar();
    std::vector<Valor> vistas;
    c.api->presenca_mudou.conectar([&](const Valor& p) { vistas.push_back(p); });
    Valor pres = {{"ligada", true}, {"endereco", "wss://p.exemplo/ws"}, {"cidades", {"radazuzor"}}};
    c.roteiro->responder(200, corpo_ok({{"presenca", pres}}));
    // Same content with the keys written in another order. The comparison goes by value, so this
    // one must not be announced.
    Valor mesma = {{"cidades", {"radazuzor"}}, {"endereco", "wss://p.exemplo/ws"}, {"ligada", true}};
    c.roteiro->responder(200, corpo_ok({{"presenca", mesma}}));
    c.roteiro->responder(401, corpo_erro("X", "y"));
    c.rodar(c.api->obter("/personagem"));
    c.rodar(c.api->obter("/personagem"));
    c.rodar(c.api->obter("/personagem"));
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(c.api->presenca["endereco"], "wss://p.exemplo/ws");
    // Também vale para chamadas sem autenticação.
    c.roteiro->responder(200, corpo_ok({{"presenca", {{"ligada", false}}}}));
    c.rodar(c.api->carregar_meta());
    EXPECT_EQ(vistas.size(), 2u);
}

TEST(ApiCaches, PersonagemDoEnvelopeOuDosDados) {
    Cenario c;
    c.entrar();
    std::vector<Valor> vistos;
    c.api->personagem_atualizado.conectar([&](const Valor& p) { vistos.push_back(p); });
    // The two places disagree: id 1 in the envelope wins over id 2 in dados.
    c.roteiro->responder(200, R"({"ok":true,"dados":{"personagem":{"id":2}},"personagem":{"id":1}})");
    // An empty object is accepted as a character and replaces id 1, with a notice. The text in the
    // next reply is not an object and changes nothing, so the first three calls give 2 notices.
    c.roteiro->responder(200, R"({"ok":true,"dados":{"personagem":{}},"personagem":{}})");
    c.roteiro->responder(200, R"({"ok":true,"dados":{"personagem":"x"}})");
    c.roteiro->responder(
        409,
        R"({"ok":false,"dados":{"personagem":{"id":9}},"erro":{"codigo":"CRIACAO_PENDENTE","mensagem":"m"}})");
    c.rodar(c.api->agir("/a", Valor::object()));
    c.rodar(c.api->obter("/b"));
    c.rodar(c.api->obter("/c"));
    // Checked before the last call, so the flag seen at the end can come just from
    // CRIACAO_PENDENTE in the 409. The id 9 in that refusal is not adopted.
    EXPECT_FALSE(c.api->criacao_pendente);
    c.rodar(c.api->obter("/d"));
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0]["id"], 1);
    EXPECT_TRUE(vistos[1].empty());
    EXPECT_TRUE(c.api->personagem.empty());
    EXPECT_TRUE(c.api->criacao_pendente);
}

TEST(ApiEntrada, SessaoPersonagemEAvisosNaOrdem) {
    // avisos lists two signals in one sequence. A character without pending creation is announced
    // before and after sessao_iniciada; with creation pending, just before it; a null one is not
    // announced and sessao_iniciada carries {}.
    struct Caso {
        const char* nome;
        const char* dados;
        std::vector<std::string> avisos;
        bool pendente;
    } casos[] = {
        {"criação pendente e personagem nulo",
         R"("personagem":null,"criacao_pendente":true)",
         {"iniciada:{}"},
         true},
        {"personagem sem pendência",
         R"("personagem":{"id":7},"criacao_pendente":false)",
         {"personagem:7", "iniciada:7", "personagem:7"},
         false},
        {"personagem com pendência",
         R"("personagem":{"id":7},"criacao_pendente":true)",
         {"personagem:7", "iniciada:7"},
         true},
    };
    for (const Caso& caso : casos) {
        Cenario c;
        std::vector<std::string> avisos;
        auto rotulo = [](const Valor& p) {
            return p.contains("id") ? std::to_string(p["id"].get<int>()) : "{}";
        };
        c.api->personagem_atualizado.conectar(
            [&](const Valor& p) { avisos.push_back("personagem:" + rotulo(p)); });
        c.api->sessao_iniciada.conectar([&](const Valor& p) { avisos.push_back("iniciada:" + rotulo(p)); });
        c.roteiro->responder(
            200, std::string(R"({"ok":true,"dados":{"sessao":{"token_acesso":"A","token_renovacao":"R"},)") +
                     caso.dados + "}}");
        auto e = c.rodar(c.api->entrar("  Joao ", "segredo"));
        ASSERT_TRUE(e->ok) << caso.nome;
        EXPECT_EQ(avisos, caso.avisos) << caso.nome;
        EXPECT_EQ(c.api->criacao_pendente, caso.pendente) << caso.nome;
        EXPECT_TRUE(c.api->logado());
        const auto& pedido = c.roteiro->enviados.at(0);
        EXPECT_EQ(pedido.url, BASE + "/sessao");
        EXPECT_EQ(cabecalho(pedido, "authorization"), "<ausente>");
        Valor corpo = Valor::parse(pedido.corpo);
        // The spaces show that the user name goes out exactly as typed; the Api does not trim it.
        EXPECT_EQ(corpo["usuario"], "  Joao ");
        EXPECT_EQ(corpo["cliente"], Api::cliente());
    }
}

TEST(ApiEntrada, SemSessaoNaRespostaNadaMuda) {
    Cenario c;
    int avisos = 0;
    c.api->personagem_atualizado.conectar([&](const Valor&) { ++avisos; });
    c.api->presenca_mudou.conectar([&](const Valor&) { ++avisos; });
    // ok is true, yet without a session the login is refused as a whole: the character and
    // presence that came along must not reach the caches or the signals.
    c.roteiro->responder(200, R"({"ok":true,"dados":{"personagem":{"id":3},"presenca":{"ligada":true}}})");
    auto e = c.rodar(c.api->entrar("joao", "x"));
    EXPECT_FALSE(e->ok);
    EXPECT_EQ(e->codigo(), "RESPOSTA_INVALIDA");
    EXPECT_EQ(e->status, 200);
    EXPECT_EQ(e->mensagem(), "Resposta inesperada do servidor (HTTP 200).");
    EXPECT_EQ(avisos, 0);
    EXPECT_TRUE(c.api->personagem.empty());
    EXPECT_FALSE(c.api->logado());
}

TEST(ApiEntrada, SessaoSemTokenUtilizavelValeComoSemSessao) {
    // The entries include a token_acesso that is missing, a number, null or a list. Type and
    // content have to be tested, because the JSON itself is valid and the HTTP status is 200.
    const char* sessoes[] = {
        R"({})",
        R"({"token_acesso":"","token_renovacao":"R"})",
        R"({"token_acesso":5,"token_renovacao":"R"})",
        R"({"token_acesso":null,"token_renovacao":"R"})",
        R"({"token_acesso":["A"],"token_renovacao":"R"})",
    };
    for (const char* s : sessoes) {
        Cenario c;
        int avisos = 0;
        c.api->personagem_atualizado.conectar([&](const Valor&) { ++avisos; });
        c.api->sessao_iniciada.conectar([&](const Valor&) { ++avisos; });
        c.roteiro->responder(200, std::string(R"({"ok":true,"dados":{"personagem":{"id":3},"sessao":)") + s +
                                      R"(,"criacao_pendente":true}})");
        auto e = c.rodar(c.api->entrar("joao", "x"));
        EXPECT_FALSE(e->ok) << s;
        EXPECT_EQ(e->codigo(), "RESPOSTA_INVALIDA") << s;
        EXPECT_EQ(e->status, 200) << s;
        EXPECT_EQ(avisos, 0) << s;
        EXPECT_TRUE(c.api->personagem.empty()) << s;
        EXPECT_FALSE(c.api->criacao_pendente) << s;
        EXPECT_FALSE(c.api->logado()) << s;
    }
    // Na renovação: recusa, sessão limpa e fim anunciado uma vez.
    for (const char* s : sessoes) {
        Cenario c;
        c.entrar();
        std::vector<std::string> fins;
        c.api->sessao_encerrada.conectar([&](const std::string& m) { fins.push_back(m); });
        c.roteiro->responder(200, std::string(R"({"ok":true,"dados":{"sessao":)") + s + "}}");
        // In a renewal the same body costs the session that was open, unlike the failed login
        // above, which had none to lose.
        EXPECT_FALSE(*c.rodar(c.api->renovar())) << s;
        EXPECT_FALSE(c.api->logado()) << s;
        EXPECT_EQ(fins, std::vector<std::string>{"A sessão expirou. Entre de novo."}) << s;
        EXPECT_EQ(teste::AcessoApi::tokens(*c.api)["renovacao"], "") << s;
    }
}

TEST(ApiEntrada, ValidadeExtremaDoServidorFicaNaFaixa) {
    // Validades enormes (inteiras ou reais) valem como o teto: uma hora depois não há renovação;
    // negativas valem como vencidas: a chamada seguinte renova antes.
    struct Caso {
        // Kept as raw JSON text so that integer and real forms reach the parser as written.
        // 18446744073709551615 does not fit a signed 64-bit integer, and 9223372036854775807 s
        // would overflow once multiplied by 1000 to milliseconds, so the value has to be limited
        // first.
        const char* expira_em;
        bool renova_antes;
    } casos[] = {
        {"9223372036854775807", false},
        {"-9223372036854775808", true},
        {"1e18", false},
        {"-1e18", true},
        {"9.2e15", false},
        {"18446744073709551615", false},
        {"-1", true},
    };
    for (const Caso& caso : casos) {
        for (bool pela_renovacao : {false, true}) {
            Cenario c;
            const std::string sessao_json =
                std::string(R"({"token_acesso":"A9","token_renovacao":"R9","expira_em":)") + caso.expira_em +
                "}";
            if (pela_renovacao) {
                c.entrar();
                c.roteiro->responder(200, R"({"ok":true,"dados":{"sessao":)" + sessao_json + "}}");
                ASSERT_TRUE(*c.rodar(c.api->renovar())) << caso.expira_em;
            } else {
                c.roteiro->responder(200, R"({"ok":true,"dados":{"sessao":)" + sessao_json + "}}");
                ASSERT_TRUE(c.rodar(c.api->entrar("joao", "x"))->ok) << caso.expira_em;
            }
            c.roteiro->enviados.clear();
            // One hour, 3600 s, is longer than an ordinary 900 s session but has to fall short of
            // the ceiling by more than the 90 s margin for the large values.
            c.agora_ms += 3'600'000;
            c.roteiro->responder(200, corpo_ok({{"sessao", sessao("A2", "R2")}}));
            // Without a renewal, /reino takes the reply above and this one stays unused; both have
            // ok true, so the call succeeds either way and the first URL tells which path was
            // taken.
            c.roteiro->responder(200, corpo_ok());
            EXPECT_TRUE(c.rodar(c.api->obter("/reino"))->ok) << caso.expira_em;
            ASSERT_FALSE(c.roteiro->enviados.empty()) << caso.expira_em;
            const bool renovou = c.roteiro->enviados[0].url == BASE + "/sessao/renovar";
            EXPECT_EQ(renovou, caso.renova_antes) << caso.expira_em << (pela_renovacao ? " (renovação)" : "");
        }
    }
}

TEST(ApiEntrada, ServidorInvalidoNaoEnvia) {
    Cenario c;
    // configurar takes the address without complaint; the refusal comes when a call is made,
    // before the transport is used. Plain http is for loopback, and this host is not loopback.
    c.api->configurar(c.roteiro, "http://192.168.0.10:8080/");
    auto e = c.rodar(c.api->entrar("joao", "x"));
    EXPECT_EQ(e->codigo(), "SERVIDOR_INVALIDO");
    EXPECT_EQ(e->mensagem(),
              "O servidor precisa usar HTTPS (http:// só é aceito para 127.0.0.1 no laboratório).");
    EXPECT_TRUE(c.roteiro->enviados.empty());
    c.api->configurar(c.roteiro, "https://joao@jogo.exemplo");
    e = c.rodar(c.api->entrar("joao", "x"));
    EXPECT_EQ(e->mensagem(), "Endereço de servidor inválido.");
}

TEST(ApiSaida, SemSessaoEComFalhaDeRede) {
    Cenario c;
    std::vector<std::string> fins;
    c.api->sessao_encerrada.conectar([&](const std::string& m) { fins.push_back(m); });
    auto e = c.rodar(c.api->sair());
    EXPECT_EQ(e->codigo(), "SEM_SESSAO");
    EXPECT_EQ(e->mensagem(), "Nenhuma sessão aberta.");
    EXPECT_TRUE(fins.empty());

    c.entrar();
    c.agora_ms += 899'000;  // quase vencido: a saída não renova
    // The session ends locally even if the server cannot be reached, while the caller still learns
    // of the failure from the envelope.
    c.roteiro->falhar_rede();
    e = c.rodar(c.api->sair());
    EXPECT_EQ(e->codigo(), "SEM_CONEXAO");
    EXPECT_FALSE(c.api->logado());
    EXPECT_EQ(fins, std::vector<std::string>{"Você saiu do cliente 3D."});
    ASSERT_EQ(c.roteiro->enviados.size(), 1u);
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE + "/sessao/encerrar");
    EXPECT_EQ(c.roteiro->enviados[0].corpo, "");
    EXPECT_EQ(cabecalho(c.roteiro->enviados[0], "authorization"), "Bearer A1");
}

TEST(ApiChamadas, MetadadosCidadesERecursos) {
    Cenario c;
    // Before any metadata arrive the Api has a default list, with vovededuv in it; the reply below
    // replaces the list instead of adding to it.
    EXPECT_TRUE(c.api->aceita_cidade("vovededuv"));
    EXPECT_FALSE(c.api->aceita_cidade("radazuzor"));
    c.roteiro->responder(200,
                         corpo_ok({{"recursos", {"floresta", 3, "taverna"}}, {"cidades", {"radazuzor"}}}));
    c.rodar(c.api->carregar_meta());
    EXPECT_EQ(c.roteiro->enviados[0].url, BASE);
    EXPECT_TRUE(c.api->tem_recurso("taverna"));
    EXPECT_FALSE(c.api->tem_recurso("correio"));
    EXPECT_EQ(c.api->recursos.size(), 2u);
    EXPECT_TRUE(c.api->aceita_cidade("radazuzor"));
    EXPECT_FALSE(c.api->aceita_cidade("vovededuv"));
    // Uma lista que não é lista deixa a anterior.
    c.roteiro->responder(200, corpo_ok({{"recursos", "nada"}}));
    c.rodar(c.api->carregar_meta());
    EXPECT_EQ(c.api->recursos.size(), 2u);
}

TEST(ApiChamadas, CorposDasChamadasNomeadas) {
    Cenario c;
    c.roteiro->responder(201, corpo_ok());
    c.rodar(c.api->cadastrar("ana", "ana@x.com", "s", "s", "v1", "v2"));
    Valor cad = Valor::parse(c.roteiro->enviados.back().corpo);
    // Compared as parsed values, since the order of the keys and the line break in the expected
    // text carry no meaning in JSON.
    EXPECT_TRUE(
        motor::iguais(cad, Valor::parse(R"({"usuario":"ana","email":"ana@x.com","senha":"s","confirmacao":"s",
        "aceite_termos":"v1","aceite_privacidade":"v2"})")));
    c.roteiro->responder(202, corpo_ok());
    c.rodar(c.api->reenviar_ativacao("ana"));
    EXPECT_EQ(c.roteiro->enviados.back().url, BASE + "/cadastro/reenviar");
    EXPECT_EQ(c.roteiro->enviados.back().corpo, R"({"usuario_ou_email":"ana"})");

    c.entrar();
    c.roteiro->responder(200, corpo_ok());
    c.rodar(c.api->checar_nome("Grok"));
    EXPECT_EQ(c.roteiro->enviados.back().url, BASE + "/criacao/nome");
    EXPECT_EQ(cabecalho(c.roteiro->enviados.back(), "idempotency-key"), "<ausente>");
    c.api->criacao_pendente = true;
    c.roteiro->responder(200, corpo_ok());
    auto e = c.rodar(c.api->concluir_chegada());
    EXPECT_EQ(c.roteiro->enviados.back().url, BASE + "/criacao/chegada");
    EXPECT_EQ(c.roteiro->enviados.back().corpo, "{}");
    EXPECT_EQ(cabecalho(c.roteiro->enviados.back(), "idempotency-key"), e->chave);
    EXPECT_FALSE(c.api->criacao_pendente);
}

TEST(ApiConfigurar, AparaEspacosEBarraFinal) {
    Cenario c;
    // Trailing spaces hide the final slash, so they have to be removed before it.
    c.api->configurar(c.roteiro, "  https://jogo.exemplo:8443/  ");
    EXPECT_EQ(c.api->servidor, "https://jogo.exemplo:8443");
    // The text must start right after the engine name: the position found equals the length of
    // NOME_MOTOR, and a missing text would give npos and fail.
    EXPECT_EQ(Api::cliente().find(" 4.7.2 - Cliente 3D "), std::string(Api::NOME_MOTOR).size());
}

TEST(ApiSite, AbreSoNoMesmoEsquemaHostEPorta) {
    Cenario c;
    std::vector<std::string> abertos;
    c.api->abridor = [&](const std::string& u) { abertos.push_back(u); };
    // A relative path is joined to the server with one slash. An absolute address passes unchanged
    // when scheme, host and port match: JOGO differs just in case, and 443 is the default port for
    // https. Otherwise the root of the server opens. In the forms with @, the text before it is
    // user information and the real host comes after.
    struct Caso {
        const char* servidor;
        const char* caminho;
        const char* esperado;
    } casos[] = {
        {"https://jogo.exemplo", "village.php", "https://jogo.exemplo/village.php"},
        {"https://jogo.exemplo", "/mail.php?x=1", "https://jogo.exemplo/mail.php?x=1"},
        {"https://jogo.exemplo", "", "https://jogo.exemplo"},
        {"https://jogo.exemplo", "https://jogo.exemplo/a", "https://jogo.exemplo/a"},
        {"https://jogo.exemplo", "https://JOGO.exemplo:443/a", "https://JOGO.exemplo:443/a"},
        {"https://jogo.exemplo", "https://outro.exemplo/a", "https://jogo.exemplo/"},
        {"https://jogo.exemplo", "http://jogo.exemplo/a", "https://jogo.exemplo/"},
        {"https://jogo.exemplo", "https://jogo.exemplo:8443/a", "https://jogo.exemplo/"},
        {"https://jogo.exemplo", "https://jogo.exemplo@evil.com/a", "https://jogo.exemplo/"},
        {"https://jogo.exemplo", "https://jogo.exemplo:x@evil.com/", "https://jogo.exemplo/"},
        {"https://jogo.exemplo", "https://jogo.exemplo.evil.com/", "https://jogo.exemplo/"},
        {"", "village.php", "https://ididu.example/village.php"},
    };
    for (const Caso& caso : casos) {
        abertos.clear();
        c.api->servidor = caso.servidor;
        c.api->abrir_site(caso.caminho);
        ASSERT_EQ(abertos.size(), 1u) << caso.caminho;
        EXPECT_EQ(abertos[0], caso.esperado) << caso.caminho;
    }
}

TEST(ApiImagens, CacheCaminhosEValidacao) {
    Cenario c;
    int decodificadas = 0;
    bool ultimo_png = false;
    // Replaces the real decoder: it counts calls and notes the format flag, so the test can tell a
    // cached image, or a refusal before decoding, from a decoded one.
    c.api->decodificar_textura = [&](const std::vector<uint8_t>& b,
                                     bool png) -> std::shared_ptr<motor::Textura> {
        ++decodificadas;
        ultimo_png = png;
        if (b.empty()) return nullptr;
        // Um ponteiro não nulo basta: a textura é opaca para o Api.
        return std::shared_ptr<motor::Textura>(reinterpret_cast<motor::Textura*>(uintptr_t{0x1000}),
                                               [](motor::Textura*) {});
    };
    // The length 24 is given because the text has zero bytes and would otherwise be cut at the
    // first.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x40", 24);
    std::string grande = png;
    // These bytes hold the width with the high part first: 0x1001 is 16 * 256 + 1 = 4097, one
    // above the limit of 4096.
    grande[18] = 0x10;
    grande[19] = 0x01;  // 4097 de largura

    // The same path is asked again next and must go back to the server; a failure kept in the
    // cache would go on hiding the image.
    c.roteiro->responder(404, "nada");
    EXPECT_EQ(*c.rodar(c.api->textura("/retratos/a.png")), nullptr);
    c.roteiro->responder(200, png, {{"content-type", "image/png"}});
    auto t1 = *c.rodar(c.api->textura("/retratos/a.png"));
    EXPECT_NE(t1, nullptr);
    EXPECT_TRUE(ultimo_png);
    auto t2 = *c.rodar(c.api->textura("/retratos/a.png"));
    EXPECT_EQ(t1, t2);
    ASSERT_EQ(c.roteiro->enviados.size(), 2u) << "404 não fica no cache; o segundo acerto não baixa";
    EXPECT_EQ(c.roteiro->enviados[0].url, "https://jogo.exemplo/retratos/a.png");
    // Images are fetched outside /api/v1 and without headers, so the access token is not sent with
    // them.
    EXPECT_TRUE(c.roteiro->enviados[0].cabecalhos.empty());
    EXPECT_EQ(decodificadas, 1);

    c.roteiro->responder(200, grande);
    EXPECT_EQ(*c.rodar(c.api->textura("/grande.png")), nullptr);
    EXPECT_EQ(decodificadas, 1) << "passou de 4096: nem chega a decodificar";
    c.roteiro->responder(200, png);
    EXPECT_EQ(*c.rodar(c.api->textura("/nao_e_webp.webp")), nullptr);

    const size_t antes = c.roteiro->enviados.size();
    // A path must start with one slash and name something on the server. Two slashes would make
    // evil.com the host, and a backslash, a space or an embedded address is refused as well.
    for (const char* ruim :
         {"", "a.png", "//evil.com/a.png", "/a\\b.png", "/x/https://evil/a.png", "/a b.png", "/"}) {
        EXPECT_EQ(*c.rodar(c.api->textura(ruim)), nullptr) << ruim;
    }
    EXPECT_EQ(c.roteiro->enviados.size(), antes);
}

}  // namespace
}  // namespace ididu
