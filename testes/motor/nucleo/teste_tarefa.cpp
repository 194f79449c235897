// Testes das corrotinas: acordar FIFO, valores do sinal, posse pelo nó (nada retoma depois de liberado),
// cadeias longas sem estouro de pilha (build com ASan), as armadilhas do g++ 12, exceções, tempo,
// próximo quadro e Futuro de trabalho possuído por um serviço.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/registro.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace motor;

namespace {

// Conta destruições: prova que o quadro da corrotina foi destruído (e não vazou).
struct Sonda {
    int* destruidas;
    explicit Sonda(int* d) : destruidas(d) {}
    Sonda(const Sonda&) = delete;
    ~Sonda() { ++*destruidas; }
};

Tarefa<void> anotar_depois_de(Sinal<>* s, std::vector<int>* log, int id) {
    co_await *s;
    log->push_back(id);
}

TEST(Tarefa, TresCorrotinasNumSinalAcordamNaOrdemEmQueEsperaram) {
    Arvore arvore;
    No* no = arvore.raiz()->criar_filho<No>("N");
    Sinal<> s;
    std::vector<int> log;
    for (int id : {1, 2, 3}) no->iniciar(anotar_depois_de(&s, &log, id));
    EXPECT_EQ(s.contar_esperas(), 3u);
    s.emitir();
    EXPECT_TRUE(log.empty());  // retomadas só na fase delas
    arvore.passo(1.0 / 60);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(no->tarefas().contar(), 0u);
}

// A disciplina de fila "um por vez, por ordem de chegada" escrita só com sinais: quem acorda e acha a
// fila tomada volta a esperar, e a ordem se mantém.
struct Fila {
    bool ocupada = false;
    Sinal<> liberada;
    Sinal<bool> ocupado_mudou;
};

Tarefa<void> entrar(Fila* f) {
    while (f->ocupada) co_await f->liberada;
    f->ocupada = true;
    f->ocupado_mudou.emitir(true);
}

void sair(Fila* f) {
    f->ocupada = false;
    f->ocupado_mudou.emitir(false);
    f->liberada.emitir();
}

Tarefa<void> chamada(Fila* f, Sinal<>* resposta, std::vector<std::string>* log, std::string nome) {
    co_await entrar(f);
    log->push_back(nome + "+");
    co_await *resposta;
    log->push_back(nome + "-");
    sair(f);
}

TEST(Tarefa, FilaPorOrdemDeChegadaComReesperaFifo) {
    Arvore arvore;
    No* no = arvore.raiz()->criar_filho<No>("N");
    Fila fila;
    Sinal<> resposta;
    std::vector<std::string> log;
    std::vector<bool> ocupado;
    fila.ocupado_mudou.conectar([&](bool b) { ocupado.push_back(b); });
    for (const char* n : {"A", "B", "C"}) no->iniciar(chamada(&fila, &resposta, &log, n));
    EXPECT_EQ(log, (std::vector<std::string>{"A+"}));
    for (int i = 0; i < 3; ++i) {
        resposta.emitir();
        arvore.passo(1.0 / 60);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "B+", "B-", "C+", "C-"}));
    EXPECT_EQ(ocupado, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(no->tarefas().contar(), 0u);
}

Tarefa<void> receber(Sinal<int>* um, Sinal<int, std::string>* dois, std::vector<std::string>* log) {
    const int n = co_await *um;
    log->push_back(std::to_string(n));
    auto [a, b] = co_await *dois;
    log->push_back(std::to_string(a) + b);
}

TEST(Tarefa, CoAwaitSinalDaOsValoresEmitidos) {
    Arvore arvore;
    Sinal<int> um;
    Sinal<int, std::string> dois;
    std::vector<std::string> log;
    arvore.tarefas().iniciar(receber(&um, &dois, &log));
    um.emitir(7);
    arvore.passo(0.0);
    dois.emitir(8, "x");
    arvore.passo(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"7", "8x"}));
}

// --- posse: nó liberado com corrotinas suspensas ---

Tarefa<void> filha_que_espera(Sinal<>* s, int* destruidas, int* retomadas) {
    Sonda sonda(destruidas);
    co_await *s;
    ++*retomadas;
}

Tarefa<void> espera_sinal(Sinal<>* s, int* destruidas, int* retomadas) {
    Sonda sonda(destruidas);
    co_await *s;
    ++*retomadas;
}

Tarefa<void> espera_tempo(int* destruidas, int* retomadas) {
    Sonda sonda(destruidas);
    co_await esperar(0.5);
    ++*retomadas;
}

Tarefa<void> espera_filha(Sinal<>* s, int* destruidas, int* retomadas) {
    Sonda sonda(destruidas);
    co_await filha_que_espera(s, destruidas, retomadas);
    ++*retomadas;
}

struct LiberadoComEsperas : ::testing::Test {
    Arvore arvore;
    Sinal<> s_sinal, s_filha;
    int destruidas = 0, retomadas = 0;
    No* no = nullptr;

    void SetUp() override {
        no = arvore.raiz()->criar_filho<No>("Dono");
        no->iniciar(espera_sinal(&s_sinal, &destruidas, &retomadas));
        no->iniciar(espera_tempo(&destruidas, &retomadas));
        no->iniciar(espera_filha(&s_filha, &destruidas, &retomadas));
        ASSERT_EQ(no->tarefas().contar(), 3u);
    }
    // Tudo o que as acordaria, depois de liberado: nada pode retomar.
    void provocar() {
        s_sinal.emitir();
        s_filha.emitir();
        arvore.passar(1.0);
    }
};

TEST_F(LiberadoComEsperas, LiberarDepoisDestroiOsQuadrosENadaRetoma) {
    no->liberar_depois();
    EXPECT_TRUE(no->vai_ser_liberado());
    arvore.passo(1.0 / 60);
    EXPECT_EQ(destruidas, 4);  // três raízes e a filha
    provocar();
    EXPECT_EQ(retomadas, 0);
    EXPECT_EQ(s_sinal.contar_esperas(), 0u);
    EXPECT_EQ(s_filha.contar_esperas(), 0u);
    EXPECT_EQ(arvore.contar_esperas(), 0u);
}

TEST_F(LiberadoComEsperas, DestruidoJaAcordadoMasAntesDaFaseDeRetomadas) {
    // O sinal põe as esperas na fila de retomadas; o nó é destruído antes de a fila andar.
    s_sinal.emitir();
    s_filha.emitir();
    EXPECT_EQ(arvore.contar_esperas(), 3u);  // duas na fila e o prazo
    arvore.raiz()->remover_filho(no).reset();
    EXPECT_EQ(destruidas, 4);
    EXPECT_EQ(arvore.contar_esperas(), 0u);
    provocar();
    EXPECT_EQ(retomadas, 0);
}

TEST_F(LiberadoComEsperas, SemLiberarTudoRetomaNormalmente) {
    provocar();
    EXPECT_EQ(retomadas, 4);  // sinal, tempo, filha e o pai da filha
    EXPECT_EQ(destruidas, 4);
    EXPECT_EQ(no->tarefas().contar(), 0u);
}

Tarefa<void> liberar_a_si_mesmo(No* no, Sinal<>* s, int* destruidas, int* retomadas) {
    Sonda sonda(destruidas);
    // Destruição imediata do próprio dono enquanto a corrotina roda (uso ruim, mas não pode corromper).
    No* pai = no->pai();
    pai->remover_filho(no).reset();
    co_await *s;
    ++*retomadas;
}

TEST(Tarefa, DonoDestruidoEnquantoATarefaRodaEDestruidaAoSuspender) {
    Arvore arvore;
    No* no = arvore.raiz()->criar_filho<No>("N");
    Sinal<> s;
    int destruidas = 0, retomadas = 0;
    no->iniciar(liberar_a_si_mesmo(no, &s, &destruidas, &retomadas));
    EXPECT_EQ(destruidas, 1);
    EXPECT_EQ(s.contar_esperas(), 0u);
    s.emitir();
    arvore.passo(0.0);
    EXPECT_EQ(retomadas, 0);
}

// --- cadeias longas (a armadilha 1: pilha) ---

Tarefa<int> imediata(int i) {
    co_return i;
}

Tarefa<void> cem_mil_awaits(int64_t* soma) {
    for (int i = 0; i < 100000; ++i) *soma += co_await imediata(i);
}

TEST(Tarefa, CemMilAwaitsDeTarefasImediatasSemEstourarAPilha) {
    Arvore arvore;
    int64_t soma = 0;
    arvore.tarefas().iniciar(cem_mil_awaits(&soma));
    // Terminou dentro de iniciar(): nenhuma custou quadro.
    EXPECT_EQ(soma, int64_t{99999} * 100000 / 2);
    EXPECT_EQ(arvore.tarefas().contar(), 0u);
}

Tarefa<int> aninhada(int n, Sinal<>* s) {
    if (n == 0) {
        co_await *s;
        co_return 0;
    }
    co_return 1 + co_await aninhada(n - 1, s);
}

Tarefa<void> guardar(Tarefa<int> t, int* saida) {
    *saida = co_await std::move(t);
}

TEST(Tarefa, CadeiaFundaQueTerminaDepoisVoltaPeloTrampolim) {
    // A conclusão tardia sobe 3000 níveis: pelo trampolim a pilha não cresce com a profundidade.
    Arvore arvore;
    Sinal<> s;
    int r = -1;
    arvore.tarefas().iniciar(guardar(aninhada(3000, &s), &r));
    EXPECT_EQ(r, -1);
    s.emitir();
    arvore.passo(0.0);
    EXPECT_EQ(r, 3000);
    EXPECT_EQ(arvore.tarefas().contar(), 0u);
}

// --- armadilhas 2 e 3 ---

Tarefa<int> aplicar_depois(std::function<int()> f, Sinal<>* s) {
    co_await *s;
    co_return f();
}

Tarefa<void> usa_lambda_nomeada(Sinal<>* s, int* saida) {
    // Armadilha 2: a lambda com captura tem nome antes do co_await (nunca escrita dentro dele).
    auto f = [v = std::make_shared<int>(41)] { return *v + 1; };
    *saida = co_await aplicar_depois(f, s);
}

TEST(Tarefa, LambdaComCapturaNomeadaAntesDoAwait) {
    Arvore arvore;
    Sinal<> s;
    int r = 0;
    arvore.tarefas().iniciar(usa_lambda_nomeada(&s, &r));
    s.emitir();
    arvore.passo(0.0);
    EXPECT_EQ(r, 42);
}

TEST(Tarefa, LambdaCorrotinaSemCapturaComEstadoPorParametro) {
    // Armadilha 3: chamada num temporário, sem captura; o estado vai por parâmetros por valor
    // e sobrevive à suspensão dentro do quadro da corrotina.
    Arvore arvore;
    Sinal<> s;
    std::vector<std::string> log;
    auto corrotina = [](std::string texto, std::vector<std::string>* saida, Sinal<>* sinal) -> Tarefa<void> {
        co_await *sinal;
        saida->push_back(texto);
    };
    arvore.tarefas().iniciar(corrotina(std::string(64, 'x'), &log, &s));
    s.emitir();
    arvore.passo(0.0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::string(64, 'x'));
}

// --- exceções ---

Tarefa<int> falha(Sinal<>* s) {
    co_await *s;
    throw std::runtime_error("quebrou");
}

Tarefa<void> captura_da_filha(Sinal<>* s, std::string* msg) {
    try {
        co_await falha(s);
    } catch (const std::exception& e) {
        *msg = e.what();
    }
}

Tarefa<void> raiz_que_falha() {
    throw std::runtime_error("sem dono para relançar");
    co_return;
}

TEST(Tarefa, ExcecaoDaFilhaChegaAoPaiEDaRaizViraErroNoConsole) {
    Arvore arvore;
    Sinal<> s;
    std::string msg;
    arvore.tarefas().iniciar(captura_da_filha(&s, &msg));
    s.emitir();
    arvore.passo(0.0);
    EXPECT_EQ(msg, "quebrou");
    CapturaRegistro cap;
    arvore.tarefas().iniciar(raiz_que_falha());
    EXPECT_TRUE(cap.contem("sem dono para relançar"));
    EXPECT_EQ(arvore.tarefas().contar(), 0u);
}

// --- tempo e quadros ---

Tarefa<void> anotar_quadros(Arvore* a, std::vector<uint64_t>* q) {
    q->push_back(a->quadro());
    co_await proximo_quadro();
    q->push_back(a->quadro());
    co_await esperar(0.5);
    q->push_back(a->quadro());
    co_await esperar(0.0);
    q->push_back(a->quadro());
}

TEST(Tarefa, ProximoQuadroEEsperarContamQuadrosExatos) {
    Arvore arvore;
    std::vector<uint64_t> q;
    arvore.passo(1.0 / 60);  // quadro 1
    arvore.tarefas().iniciar(anotar_quadros(&arvore, &q));
    arvore.passar(1.0);
    // Próximo quadro: 2; 0,5 s a 60 Hz: 30 quadros depois (32); esperar(0) vence na fase seguinte (33).
    EXPECT_EQ(q, (std::vector<uint64_t>{1, 2, 32, 33}));
}

TEST(Tarefa, SemArvoreSinalRetomaNaHoraETempoAvisa) {
    No solto("solto");
    Sinal<> s;
    std::vector<int> log;
    solto.iniciar(anotar_depois_de(&s, &log, 5));
    s.emitir();
    EXPECT_EQ(log, std::vector<int>{5});
    CapturaRegistro cap;
    int destruidas = 0, retomadas = 0;
    solto.iniciar(espera_tempo(&destruidas, &retomadas));
    EXPECT_EQ(cap.avisos().size(), 1u);
    EXPECT_EQ(solto.tarefas().contar(), 1u);
}

// --- Futuro: trabalho possuído por um serviço ---

struct Servico {
    explicit Servico(Arvore* a) : tarefas(a) {}
    Sinal<> resposta;
    int concluidos = 0;
    DonoTarefas tarefas;  // por último: destruído primeiro, antes do sinal que as tarefas esperam

    static Tarefa<int> trabalho(Servico* eu, int x) {
        co_await eu->resposta;
        ++eu->concluidos;
        co_return x * 2;
    }
    Futuro<int> pedir(int x) { return tarefas.iniciar_futuro(trabalho(this, x)); }
};

Tarefa<void> cliente(Servico* s, int x, std::optional<int>* saida) {
    *saida = co_await s->pedir(x);
}

TEST(Futuro, QuemEsperaMorreEOTrabalhoContinua) {
    Arvore arvore;
    Servico servico(&arvore);
    No* a = arvore.raiz()->criar_filho<No>("A");
    No* b = arvore.raiz()->criar_filho<No>("B");
    std::optional<int> ra, rb;
    a->iniciar(cliente(&servico, 1, &ra));
    b->iniciar(cliente(&servico, 2, &rb));
    a->liberar_depois();
    arvore.passo(0.0);
    servico.resposta.emitir();
    arvore.passo(0.0);
    arvore.passo(0.0);
    EXPECT_EQ(servico.concluidos, 2);  // o pedido de A terminou mesmo sem ninguém esperando
    EXPECT_FALSE(ra.has_value());
    EXPECT_EQ(rb, 4);
}

TEST(Futuro, ServicoMortoAbandonaEQuemEsperaRecebeVazio) {
    Arvore arvore;
    auto servico = std::make_unique<Servico>(&arvore);
    No* a = arvore.raiz()->criar_filho<No>("A");
    std::optional<int> r = 123;
    bool terminou = false;
    auto corrotina = [](Servico* s, std::optional<int>* saida, bool* fim) -> Tarefa<void> {
        *saida = co_await s->pedir(5);
        *fim = true;
    };
    a->iniciar(corrotina(servico.get(), &r, &terminou));
    servico.reset();
    arvore.passo(0.0);
    EXPECT_TRUE(terminou);
    EXPECT_FALSE(r.has_value());
}

// Serviço que vive num nó (como o Api sob os Persistentes): cada pedido espera uma resposta.
struct NoServico : No {
    using No::No;
    Sinal<> resposta;
    Futuro<int> pedir();
};

Tarefa<int> esperar_resposta(NoServico* s) {
    co_await s->resposta;
    co_return 1;
}

Futuro<int> NoServico::pedir() {
    return tarefas().iniciar_futuro(esperar_resposta(this));
}

// Quem chama e insiste sem pausa quando o pedido volta vazio (como uma repetição por falta de conexão).
Tarefa<void> insistir(NoServico* s, int* retomadas) {
    for (int i = 0; i < 50; ++i) {
        std::optional<int> r = co_await s->pedir();
        ++*retomadas;
        if (r) co_return;
    }
}

TEST(Futuro, DesmontarAArvoreNaoRetomaNinguem) {
    // O serviço antes e depois de quem chama, na ordem de desmontagem: em nenhum caso há retomada.
    for (bool servico_primeiro : {true, false}) {
        int retomadas = 0;
        {
            Arvore arvore;
            No* cena = arvore.raiz()->criar_filho<No>("Cena");
            No* pai_servico = servico_primeiro ? arvore.persistentes() : cena->criar_filho<No>("Fundo");
            auto* servico = pai_servico->criar_filho<NoServico>("Servico");
            No* cliente = cena->criar_filho<No>("Cliente");
            cliente->iniciar(insistir(servico, &retomadas));
            arvore.passo(1.0 / 60);
            ASSERT_EQ(retomadas, 0);
        }
        EXPECT_EQ(retomadas, 0) << (servico_primeiro ? "serviço nos persistentes" : "serviço na cena");
    }
}

TEST(Futuro, JaCumpridoNaoSuspende) {
    Promessa<std::string> p;
    Futuro<std::string> f = p.futuro();
    p.cumprir("pronto");
    p.cumprir("ignorado");
    ASSERT_NE(f.valor(), nullptr);
    EXPECT_EQ(*f.valor(), "pronto");
    No solto("s");
    std::string r;
    auto corrotina = [](Futuro<std::string> fut, std::string* saida) -> Tarefa<void> {
        *saida = *co_await fut;
    };
    solto.iniciar(corrotina(f, &r));
    EXPECT_EQ(r, "pronto");
}

}  // namespace
