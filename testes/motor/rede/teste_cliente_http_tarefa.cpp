// ClienteHttp::pedir() dentro das tarefas do núcleo: retomada na fase de corrotinas da árvore, dono
// liberado durante a espera (pedido cancelado, nada retomado) e cliente destruído durante a espera.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "motor/rede/cliente_http.hpp"

#include "testes/motor/rede/servidores_teste.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace motor {
namespace {

// Parâmetros por valor e ponteiros: nada de referência atravessando a suspensão.
Tarefa<void> buscar(ClienteHttp* cliente, PedidoHttp pedido, std::optional<RespostaHttp>* saida) {
    RespostaHttp r = co_await cliente->pedir(std::move(pedido));
    *saida = std::move(r);
}

PedidoHttp get(std::string url, double tempo_limite = TEMPO_LIMITE_HTTP) {
    PedidoHttp p;
    p.url = std::move(url);
    p.tempo_limite = tempo_limite;
    return p;
}

// Um quadro do jogo: a rede é sondada e a árvore dá o passo (a retomada acontece dentro dele).
struct Laco {
    Arvore& arvore;
    ClienteHttp& cliente;
    bool retomou_no_sondar = false;

    template <class F>
    bool rodar_ate(F feito, double limite_s = 10.0) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::duration<double>(limite_s);
        while (!feito()) {
            if (std::chrono::steady_clock::now() > fim) return false;
            const bool antes = feito();
            cliente.sondar();
            if (!antes && feito()) retomou_no_sondar = true;
            arvore.passo(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST(ClienteHttpTarefa, RespostaRetomaNaFaseDeCorrotinasDaArvore) {
    teste::ServidorHttpTeste servidor;
    ASSERT_TRUE(servidor.ativo());
    Arvore arvore;
    ClienteHttp cliente;
    std::optional<RespostaHttp> saida;
    No* dono = arvore.raiz()->criar_filho<No>("pedinte");
    dono->iniciar(buscar(&cliente, get(servidor.url("/status?c=201")), &saida));
    EXPECT_EQ(cliente.pendentes(), 1u) << "a tarefa começa na hora e o pedido já está no ar";

    Laco laco{arvore, cliente};
    ASSERT_TRUE(laco.rodar_ate([&] { return saida.has_value(); }));
    EXPECT_FALSE(laco.retomou_no_sondar) << "a retomada vem na fase da árvore, não dentro de sondar()";
    EXPECT_EQ(saida->erro, ErroHttp::NENHUM) << saida->mensagem;
    EXPECT_EQ(saida->status, 201);
    EXPECT_EQ(cliente.pendentes(), 0u);
}

TEST(ClienteHttpTarefa, DonoLiberadoCancelaOPedidoENadaERetomado) {
    teste::ServidorMudo mudo;
    Arvore arvore;
    ClienteHttp cliente;
    std::optional<RespostaHttp> saida;
    No* dono = arvore.raiz()->criar_filho<No>("pedinte");
    // Tempo limite curto: sem o cancelamento, a falha chegaria dentro da espera abaixo.
    dono->iniciar(
        buscar(&cliente, get("http://127.0.0.1:" + std::to_string(mudo.porta()) + "/", 0.5), &saida));
    Laco laco{arvore, cliente};
    laco.rodar_ate([] { return false; }, 0.05);
    ASSERT_EQ(cliente.pendentes(), 1u);

    dono->liberar_depois();
    arvore.passo(1.0 / 60.0);
    EXPECT_EQ(cliente.pendentes(), 0u) << "o quadro destruído cancelou o pedido";
    laco.rodar_ate([] { return false; }, 0.7);
    EXPECT_FALSE(saida.has_value());
}

TEST(ClienteHttpTarefa, ClienteDestruidoDuranteAEsperaTerminaComFalha) {
    teste::ServidorMudo mudo;
    auto cliente = std::make_unique<ClienteHttp>();
    std::optional<RespostaHttp> saida;
    {
        // Dono sem árvore: a retomada é imediata, aqui dentro do destrutor do cliente.
        DonoTarefas dono;
        dono.iniciar(
            buscar(cliente.get(), get("http://127.0.0.1:" + std::to_string(mudo.porta()) + "/"), &saida));
        cliente->sondar();
        EXPECT_FALSE(saida.has_value());
        cliente.reset();
        ASSERT_TRUE(saida.has_value());
        EXPECT_EQ(saida->erro, ErroHttp::INICIO);
        EXPECT_EQ(saida->status, 0);
        EXPECT_EQ(dono.contar(), 0u);
    }

    // Pedir a um cliente que já não existe não suspende.
    auto outro = std::make_unique<ClienteHttp>();
    Tarefa<RespostaHttp> tarefa = outro->pedir(get("http://127.0.0.1:1/"));
    outro.reset();
    std::optional<RespostaHttp> depois;
    DonoTarefas dono;
    dono.iniciar([](Tarefa<RespostaHttp> t, std::optional<RespostaHttp>* s) -> Tarefa<void> {
        *s = co_await std::move(t);
    }(std::move(tarefa), &depois));
    ASSERT_TRUE(depois.has_value());
    EXPECT_EQ(depois->erro, ErroHttp::INICIO);
}

}  // namespace
}  // namespace motor
