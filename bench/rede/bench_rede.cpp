// Medidor da pior parada de quadro causada pela rede: o tempo dentro de uma chamada de sondar()
// durante o primeiro pedido HTTPS do processo e durante uma abertura WSS, contra servidores do laço
// local (teste_servidores_rede). Não é teste: imprime os números (alvo: <= 5 ms por sondar()).
//
// Uso: bench_rede [http|ws|tudo] [repeticoes]. Com "http" ou "ws" sozinhos, o primeiro de cada um é
// medido com o OpenSSL ainda frio neste processo.
#include "motor/rede/cliente_http.hpp"
#include "motor/rede/cliente_websocket.hpp"

#include "testes/motor/rede/servidores_teste.hpp"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double ms_desde(Relogio::time_point t0) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t0).count();
}

// Tempo de CPU desta thread: separa o trabalho de verdade da preempção numa máquina carregada.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Uma chamada de sondar() medida em relógio de parede e em CPU.
template <class F>
void cronometrar(F&& f, double& pior_parede, double& pior_cpu) {
    const auto t0 = Relogio::now();
    const double c0 = cpu_ms();
    f();
    pior_cpu = std::max(pior_cpu, cpu_ms() - c0);
    pior_parede = std::max(pior_parede, ms_desde(t0));
}

struct Medida {
    double pior_sondar_ms = 0;  // maior tempo dentro de um sondar()
    double pior_cpu_ms = 0;     // maior tempo de CPU dentro de um sondar()
    double criacao_ms = 0;      // construção do cliente (a aplicação o cria antes da primeira cena)
    double inicio_ms = 0;       // tempo de enviar()/conectar(), também no quadro
    int sondagens = 0;
    double total_ms = 0;  // do início ao fim, com as pausas entre quadros
    bool ok = false;
};

// Pausa entre quadros: o que conta é só o tempo dentro de sondar().
constexpr auto ENTRE_QUADROS = std::chrono::milliseconds(2);

Medida medir_http(const std::string& url, const motor::OpcoesTls& tls) {
    Medida m;
    const auto t0 = Relogio::now();
    motor::ClienteHttp cliente;
    m.criacao_ms = ms_desde(t0);
    std::optional<motor::RespostaHttp> r;
    motor::PedidoHttp p;
    p.url = url;
    p.tls = tls;
    const auto ti = Relogio::now();
    cliente.enviar(p, [&r](motor::RespostaHttp x) { r = std::move(x); });
    m.inicio_ms = ms_desde(ti);
    while (!r && ms_desde(t0) < 10000) {
        cronometrar([&] { cliente.sondar(); }, m.pior_sondar_ms, m.pior_cpu_ms);
        ++m.sondagens;
        if (!r) std::this_thread::sleep_for(ENTRE_QUADROS);
    }
    m.total_ms = ms_desde(t0);
    m.ok = r && r->chegou() && r->status == 200;
    return m;
}

Medida medir_ws(const std::string& url, const motor::OpcoesTls& tls) {
    Medida m;
    const auto t0 = Relogio::now();
    motor::ClienteWebSocket ws;
    m.criacao_ms = ms_desde(t0);
    motor::OpcoesWebSocket o;
    o.tls = tls;
    const auto ti = Relogio::now();
    const bool aceito = ws.conectar(url, o);
    m.inicio_ms = ms_desde(ti);
    bool fim = !aceito;
    while (!fim && ms_desde(t0) < 10000) {
        std::vector<motor::EventoWebSocket> eventos;
        cronometrar([&] { eventos = ws.sondar(); }, m.pior_sondar_ms, m.pior_cpu_ms);
        ++m.sondagens;
        for (const auto& e : eventos) {
            if (e.tipo == motor::TipoEventoWebSocket::ABERTO) m.ok = true;
            if (e.tipo == motor::TipoEventoWebSocket::ABERTO || e.tipo == motor::TipoEventoWebSocket::FECHADO)
                fim = true;
        }
        if (!fim) std::this_thread::sleep_for(ENTRE_QUADROS);
    }
    m.total_ms = ms_desde(t0);
    return m;
}

void imprimir(const char* nome, const Medida& m) {
    std::printf(
        "%-46s %s  pior sondar %6.3f ms (CPU %6.3f)  criação %6.3f ms  início %6.3f ms  %3d quadros  total "
        "%7.2f "
        "ms\n",
        nome, m.ok ? "ok   " : "FALHA", m.pior_sondar_ms, m.pior_cpu_ms, m.criacao_ms, m.inicio_ms,
        m.sondagens, m.total_ms);
}

template <class F>
void serie(const char* nome, int n, F medir) {
    std::vector<double> piores, cpu;
    int falhas = 0;
    for (int i = 0; i < n; ++i) {
        Medida m = medir();
        if (!m.ok) ++falhas;
        piores.push_back(m.pior_sondar_ms);
        cpu.push_back(m.pior_cpu_ms);
    }
    std::sort(piores.begin(), piores.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf(
        "%-46s %d vezes: pior sondar mediana %.3f ms, p90 %.3f, máx %.3f; CPU mediana %.3f, máx %.3f%s\n",
        nome, n, piores[piores.size() / 2], piores[piores.size() * 9 / 10], piores.back(),
        cpu[cpu.size() / 2], cpu.back(), falhas ? "  (com falhas!)" : "");
}

}  // namespace

// Os servidores rodam num processo filho, criado antes de qualquer uso do OpenSSL aqui: assim o
// "primeiro do processo" mede o OpenSSL frio deste lado, como no jogo.
struct Servidores {
    pid_t filho = -1;
    int cano = -1;  // fechar este lado encerra o filho
    std::string ca_pem;
    int porta_https = 0;
    int porta_wss = 0;
};

bool escrever_tudo(int fd, const void* dados, size_t n) {
    const char* p = static_cast<const char*>(dados);
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

bool ler_tudo(int fd, void* dados, size_t n) {
    char* p = static_cast<char*>(dados);
    while (n > 0) {
        const ssize_t k = ::read(fd, p, n);
        if (k <= 0) return false;
        p += k;
        n -= size_t(k);
    }
    return true;
}

std::optional<Servidores> iniciar_servidores() {
    int ida[2], volta[2];
    if (pipe(ida) != 0 || pipe(volta) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(ida[0]);
        ::close(volta[1]);
        std::optional<motor::teste::CertificadosTeste> certs = motor::teste::CertificadosTeste::gerar();
        if (!certs) _exit(1);
        motor::teste::ServidorHttpTeste https(certs->assinado);
        motor::teste::ServidorWsTeste wss(certs->assinado);
        const int portas[2] = {https.porta(), wss.porta()};
        const uint32_t n = uint32_t(certs->ca_pem.size());
        if (!escrever_tudo(ida[1], portas, sizeof portas) || !escrever_tudo(ida[1], &n, sizeof n) ||
            !escrever_tudo(ida[1], certs->ca_pem.data(), n))
            _exit(1);
        char c;
        while (::read(volta[0], &c, 1) > 0) {
        }
        _exit(0);
    }
    ::close(ida[1]);
    ::close(volta[0]);
    Servidores s;
    s.filho = pid;
    s.cano = volta[1];
    int portas[2];
    uint32_t n = 0;
    if (!ler_tudo(ida[0], portas, sizeof portas) || !ler_tudo(ida[0], &n, sizeof n)) return std::nullopt;
    s.ca_pem.resize(n);
    if (!ler_tudo(ida[0], s.ca_pem.data(), n)) return std::nullopt;
    ::close(ida[0]);
    s.porta_https = portas[0];
    s.porta_wss = portas[1];
    return s;
}

void encerrar(Servidores& s) {
    ::close(s.cano);
    int estado = 0;
    waitpid(s.filho, &estado, 0);
}

int main(int argc, char** argv) {
    const std::string qual = argc > 1 ? argv[1] : "tudo";
    const int repeticoes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    std::optional<Servidores> srv = iniciar_servidores();
    if (!srv || srv->porta_https <= 0 || srv->porta_wss <= 0) {
        std::fprintf(stderr, "bench_rede: servidores de teste não subiram\n");
        return 1;
    }
    const motor::OpcoesTls verificado{true, srv->ca_pem};
    const motor::OpcoesTls sem_verificar{false, {}};
    const std::string url_https = "https://127.0.0.1:" + std::to_string(srv->porta_https) + "/ola";
    const std::string url_wss = "wss://127.0.0.1:" + std::to_string(srv->porta_wss) + "/";

    if (qual == "http" || qual == "tudo") {
        imprimir("HTTPS: primeiro pedido do processo (verificado)", medir_http(url_https, verificado));
        imprimir("HTTPS: cliente novo, sem verificar (laço local)", medir_http(url_https, sem_verificar));
        serie("HTTPS: cliente novo a cada vez (verificado)", repeticoes,
              [&] { return medir_http(url_https, verificado); });
    }
    if (qual == "ws" || qual == "tudo") {
        imprimir("WSS: primeira abertura do processo (verificada)", medir_ws(url_wss, verificado));
        imprimir("WSS: abertura sem verificar (laço local)", medir_ws(url_wss, sem_verificar));
        serie("WSS: abertura nova a cada vez (verificada)", repeticoes,
              [&] { return medir_ws(url_wss, verificado); });
    }
    encerrar(*srv);
    return 0;
}
