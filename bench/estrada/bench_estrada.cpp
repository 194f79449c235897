// Medida da parte da cidade da estrada: a cena de Radazuzor montada como no programa (jogador, HUD,
// moradores, painel, a Tela de verdade aplicando o preset), com o jogador levado a pé pelo comando
// `ir_ate` do cais à cabana de cura e dela ao caçador, como o roteiro da estrada faz. Cada preset roda
// num processo filho (o pico de memória e a troca de cena são dele). Imprime por preset: o tempo da
// troca de cena (à parte), chamadas 3D e triângulos (média e máximo), a CPU por quadro sem o driver
// (passo da árvore e o quadro inteiro do renderizador com `medida_sem_driver`: mediana, p95 e o pior
// quadro da caminhada, que é a pior travada), a mediana dos quadros desenhados de verdade com o GL
// terminado (um a cada N, o mesmo estado desenhado de novo), a memória de texturas na GPU e o pico de
// memória. A partida a frio até a abertura é de bench_entrada.
// Uso: SDL_VIDEODRIVER=offscreen bench_estrada [--cada=N] [PRESET...] (sem presets, todos; N = 20).
#include "bench/comum/tela_medida.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/comandos_cena.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/interface.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/logica/orcamento.hpp"
#include "src/ui/tema.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

constexpr int L = 1280, A = 720;
constexpr double PASSO = 1.0 / 60.0;
constexpr double META_CPU_MS = 2.0, META_TRAVADA_MS = 16.0;

double ms_desde(Relogio::time_point t) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t).count();
}

double pico_mib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

double quantil(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// Um preset inteiro, da janela à caminhada; 0 se andou até o fim sem falhas de shader.
int medir(const std::string& preset, int cada) {
    const auto medida = bench::TelaMedida::criar(L, A, "bench_estrada");
    if (!medida) return 1;
    motor::Renderizador* r = &medida->renderizador();
    ididu::registrar_cena_radazuzor_cidade();
    ididu::Config config;
    config.preset = preset;
    motor::SubstituirServico<ididu::Config> sub("Config", &config);
    motor::ComandosCena comandos;
    motor::SubstituirServico<motor::ComandosCena> sub_comandos(motor::ComandosCena::NOME_SERVICO, &comandos);
    motor::Arvore arvore;
    motor::MundoFisico::garantir(arvore);
    motor::Interface* ui = motor::Interface::instalar(arvore);
    ui->definir_tema_padrao(ididu::Tema::criar());
    ui->definir_tamanho_tela(motor::Vetor2(L, A));
    auto desenhar = [&](bool sem_driver) {
        r->medida_sem_driver = sem_driver;
        r->desenhar(arvore.raiz(), L, A, arvore.tempo(), ui->listas_para_desenho());
    };

    // A troca de cena (montagem e o primeiro quadro desenhado) fica à parte da caminhada.
    const auto t0 = Relogio::now();
    arvore.mudar_cena_para(ididu::montar_cena_cidade("radazuzor"));
    arvore.passo(PASSO);
    desenhar(false);
    r->terminar();
    const double troca = ms_desde(t0);
    const double texturas_troca = static_cast<double>(r->memoria_texturas()) / 1048576.0;
    // Meio segundo para a câmera assentar; dois quadros desenhados de verdade tiram dos medidos a
    // primeira compilação das variantes no driver.
    for (int i = 0; i < 30; ++i) {
        arvore.passo(PASSO);
        desenhar(i < 28);
        r->terminar();
    }

    std::vector<double> cpu, gl_terminado;
    double pior = 0, pior_passo = 0, pior_desenho = 0;
    size_t pior_quadro = 0;
    uint32_t pior_malhas = 0;
    uint64_t pior_texturas = 0;  // bytes de texturas subidas no pior quadro
    uint64_t chamadas = 0, sombra = 0, triangulos = 0, max_chamadas = 0, max_sombra = 0, max_triangulos = 0;
    std::string falha;
    for (const char* lugar : {"cabana", "floresta"}) {
        motor::Futuro<std::string> f = comandos.iniciar("ir_ate", {lugar});
        for (int i = 0; i < 60 * 120 && !f.pronto() && !f.abandonado(); ++i) {
            const auto t = Relogio::now();
            arvore.passo(PASSO);
            const double passo = ms_desde(t);
            const uint64_t texturas_antes = r->memoria_texturas();
            const auto t_desenho = Relogio::now();
            desenhar(true);
            const double desenho = ms_desde(t_desenho);
            const motor::EstatisticasQuadro& e = r->estatisticas();
            cpu.push_back(passo + desenho);
            if (passo + desenho > pior) {
                pior = passo + desenho;
                pior_passo = passo;
                pior_desenho = desenho;
                pior_quadro = cpu.size();
                pior_malhas = e.envios_malhas;
                pior_texturas =
                    r->memoria_texturas() > texturas_antes ? r->memoria_texturas() - texturas_antes : 0;
            }
            chamadas += e.chamadas_desenho;
            sombra += e.chamadas_sombra;
            triangulos += e.primitivas;
            max_chamadas = std::max<uint64_t>(max_chamadas, e.chamadas_desenho);
            max_sombra = std::max<uint64_t>(max_sombra, e.chamadas_sombra);
            max_triangulos = std::max<uint64_t>(max_triangulos, e.primitivas);
            // Sem desenhos o driver só limpa os alvos; terminar aqui deixa o quadro seguinte limpo.
            r->terminar();
            if (cpu.size() % static_cast<size_t>(cada) == 0) {
                // O mesmo estado desenhado de verdade: o passo medido mais o desenho até o GL terminar.
                const auto t_gl = Relogio::now();
                desenhar(false);
                r->terminar();
                gl_terminado.push_back(passo + ms_desde(t_gl));
            }
        }
        if (!f.pronto() || !f.valor()->empty())
            falha = std::string(lugar) + ": " + (f.pronto() ? *f.valor() : std::string("não chegou"));
    }
    const double n = static_cast<double>(std::max<size_t>(1, cpu.size()));
    const double mediana = quantil(cpu, 0.5);
    std::printf("%s: troca de cena %.0f ms (texturas na GPU %.0f MiB, no fim %.0f) | %zu quadros a pé\n",
                preset.c_str(), troca, texturas_troca, static_cast<double>(r->memoria_texturas()) / 1048576.0,
                cpu.size());
    std::printf(
        "  chamadas 3D média %.0f máx %llu (sombra média %.0f máx %llu) | triângulos média %.0f máx %llu\n",
        static_cast<double>(chamadas) / n, static_cast<unsigned long long>(max_chamadas),
        static_cast<double>(sombra) / n, static_cast<unsigned long long>(max_sombra),
        static_cast<double>(triangulos) / n, static_cast<unsigned long long>(max_triangulos));
    std::printf("  CPU por quadro sem o driver: mediana %.2f ms, p95 %.2f, pior %.2f (meta %.0f: %s)\n",
                mediana, quantil(cpu, 0.95), pior, META_CPU_MS, mediana <= META_CPU_MS ? "ok" : "NÃO");
    std::printf(
        "  pior travada %.2f ms no quadro %zu (passo %.2f, desenho %.2f, %u malhas e %.1f MiB de texturas "
        "subidas; meta %.0f: %s)\n",
        pior, pior_quadro, pior_passo, pior_desenho, pior_malhas,
        static_cast<double>(pior_texturas) / 1048576.0, META_TRAVADA_MS,
        pior <= META_TRAVADA_MS ? "ok" : "NÃO");
    std::printf("  desenhado com o GL terminado (1 a cada %d, %zu quadros): mediana %.1f ms, pior %.1f\n",
                cada, gl_terminado.size(), quantil(gl_terminado, 0.5), quantil(gl_terminado, 1.0));
    std::printf("  pico de memória %.0f MiB%s%s\n", pico_mib(), falha.empty() ? "" : " | FALHOU ",
                falha.c_str());
    std::fflush(stdout);
    return falha.empty() && r->falhas_shader() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> presets;
    int cada = 20;
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a.rfind("--cada=", 0) == 0)
            cada = std::max(1, std::atoi(a.c_str() + 7));
        else
            presets.push_back(a);
    }
    if (presets.empty())
        for (std::string_view p : ididu::Orcamento::ORDEM) presets.emplace_back(p);
    bool ok = true;
    for (const std::string& preset : presets) {
        std::fflush(stdout);
        const pid_t filho = fork();
        if (filho < 0) {
            std::perror("bench_estrada: fork");
            return 1;
        }
        if (filho == 0) std::_Exit(medir(preset, cada));
        int estado = 0;
        waitpid(filho, &estado, 0);
        ok = ok && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
    }
    return ok ? 0 : 1;
}
