// Medida do renderizador com a cena de demonstração num contexto sem tela (SDL offscreen, llvmpipe):
//   BM_ColetaDemo       coleta do quadro (percurso, recorte, luzes, filas): só código nosso, sem GL;
//   BM_QuadroDemo       um quadro a 1280×720: tempo da chamada de desenho (código nosso + envio ao driver)
//                       e do quadro com o GL terminado; contadores de chamadas, sombras e primitivas.
// Uso: SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4 bench_render [--captura=ARQ.png] [opções do benchmark]
// Rode da raiz do projeto (ou com IDIDU_RAIZ) para achar assets/shaders/.
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/cena_demo.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"

#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace motor;

constexpr int LARGURA = 1280, ALTURA = 720;

// Tempo de CPU desta thread (ms): o que o código nosso e o driver gastam na thread do jogo, sem contar a
// espera pelas threads de rasterização do llvmpipe.
double ms_cpu_thread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Contexto e renderizador do processo (criados no main, antes dos benchmarks).
Janela* janela_ = nullptr;
Renderizador* renderizador_ = nullptr;

void BM_ColetaDemo(benchmark::State& estado) {
    auto cena = montar_cena_demo();
    CenaColetada c;
    OpcoesColeta op;
    op.aspecto = float(LARGURA) / float(ALTURA);
    for (auto _ : estado) {
        coletar_cena(cena.get(), op, c);
        benchmark::DoNotOptimize(c.opacos.data());
    }
    estado.counters["opacos"] = double(c.opacos.size());
    estado.counters["sombra"] = double(c.sombra.size());
}
BENCHMARK(BM_ColetaDemo)->Unit(benchmark::kMicrosecond);

void BM_QuadroDemo(benchmark::State& estado) {
    Renderizador& r = *renderizador_;
    auto cena = montar_cena_demo();
    // Aquece: compila os programas e sobe malhas e texturas fora da medida.
    for (int i = 0; i < 3; ++i) r.desenhar(cena.get(), LARGURA, ALTURA, 0.0);
    r.terminar();
    double cpu = 0, coleta = 0, total = 0, thread = 0;
    int64_t n = 0;
    double t = 0;
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ms_cpu_thread();
        r.desenhar(cena.get(), LARGURA, ALTURA, t);
        thread += ms_cpu_thread() - c0;
        r.terminar();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        cpu += r.estatisticas().ms_cpu;
        coleta += r.estatisticas().ms_coleta;
        t += 1.0 / 60.0;
        ++n;
    }
    const EstatisticasQuadro& e = r.estatisticas();
    estado.counters["ms_coleta"] = coleta / double(n);
    estado.counters["ms_desenhar"] = cpu / double(n);
    estado.counters["ms_cpu_thread"] = thread / double(n);
    estado.counters["ms_quadro"] = total / double(n);
    estado.counters["chamadas"] = e.chamadas_desenho;
    estado.counters["chamadas_sombra"] = e.chamadas_sombra;
    estado.counters["primitivas"] = double(e.primitivas);
    estado.counters["objetos"] = e.objetos;
    std::printf(
        "demo %dx%d: %u chamadas de cor, %u de sombra, %llu primitivas, %u objetos; "
        "coleta %.3f ms, CPU da thread no desenho %.2f ms, chamada de desenho %.2f ms (com espera), "
        "quadro com GL terminado %.2f ms [%s]\n",
        LARGURA, ALTURA, e.chamadas_desenho, e.chamadas_sombra, (unsigned long long)e.primitivas, e.objetos,
        coleta / double(n), thread / double(n), cpu / double(n), total / double(n), r.versao_gl().c_str());
}
BENCHMARK(BM_QuadroDemo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Custo por chamada: N caixas, cada uma um nó (mesma malha e material), sem sombras, a 1280×720.
void BM_QuadroCaixas(benchmark::State& estado) {
    Renderizador& r = *renderizador_;
    const int n = int(estado.range(0));
    No raiz;
    auto* cam = raiz.criar_filho<Camera3D>("Cam");
    cam->definir_posicao({0, 40, 60});
    cam->olhar_para({0, 0, 0});
    raiz.criar_filho<LuzDirecional>("Sol")->olhar_para({-1, -2, -1});
    auto malha = malha_caixa({0.8f, 0.8f, 0.8f});
    auto mat = MaterialPadrao::criar();
    const int lado = int(std::ceil(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        auto* c = raiz.criar_filho<InstanciaMalha>("C", malha, mat);
        c->definir_posicao({float(i % lado - lado / 2), 0, float(i / lado - lado / 2)});
    }
    for (int i = 0; i < 3; ++i) r.desenhar(&raiz, LARGURA, ALTURA, 0.0);
    r.terminar();
    double cpu = 0, total = 0;
    int64_t k = 0;
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        r.desenhar(&raiz, LARGURA, ALTURA, 0.0);
        r.terminar();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        cpu += r.estatisticas().ms_cpu;
        ++k;
    }
    estado.counters["chamadas"] = r.estatisticas().chamadas_desenho;
    estado.counters["ms_desenhar"] = cpu / double(k);
    estado.counters["ms_quadro"] = total / double(k);
    estado.counters["us_por_chamada"] =
        1000.0 * cpu / double(k) / double(std::max<uint32_t>(1, r.estatisticas().chamadas_desenho));
}
BENCHMARK(BM_QuadroCaixas)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    std::string captura;
    int largura = LARGURA, altura = ALTURA;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--captura=", 10) == 0) captura = argv[i] + 10;
        if (std::strncmp(argv[i], "--largura=", 10) == 0) largura = std::atoi(argv[i] + 10);
        if (std::strncmp(argv[i], "--altura=", 9) == 0) altura = std::atoi(argv[i] + 9);
    }
    ConfigJanela c;
    c.visivel = false;
    c.largura = 320;
    c.altura = 180;
    std::string erro;
    auto janela = Janela::criar(c, &erro);
    if (!janela) {
        std::fprintf(stderr, "sem contexto GL: %s\n", erro.c_str());
        return 1;
    }
    auto r = Renderizador::criar(&erro);
    if (!r) {
        std::fprintf(stderr, "renderizador: %s\n", erro.c_str());
        return 1;
    }
    janela_ = janela.get();
    renderizador_ = r.get();
    if (!captura.empty()) {
        Arvore arvore;
        arvore.mudar_cena_para(montar_cena_demo());
        if (!capturar(arvore, *r, captura, largura, altura, 10, &erro)) {
            std::fprintf(stderr, "captura: %s\n", erro.c_str());
            return 1;
        }
        std::printf("%s (%dx%d), %u chamadas\n", captura.c_str(), largura, altura,
                    r->estatisticas().chamadas_desenho);
        return r->falhas_shader() == 0 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
