// Medida da parte da cidade da estrada: a cena de Radazuzor montada como no programa (jogador, HUD,
// moradores, painel), em cada preset, com o jogador levado a pé pelo comando `ir_ate` do cais à cabana
// de cura e dela ao caçador, como o roteiro da estrada faz. Imprime por preset: o tempo da troca de
// cena (à parte), chamadas 3D e triângulos (média e máximo), CPU por quadro (passo da árvore e envio
// do desenho, sem esperar o driver: mediana, p95 e o pior quadro da caminhada), o quadro com o GL
// terminado (mediana) e o pico de memória do processo. A partida a frio até a abertura é de
// bench_entrada. Uso: SDL_VIDEODRIVER=offscreen bench_estrada [PRESET...] (sem presets, todos).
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> presets(argv + 1, argv + argc);
    if (presets.empty())
        for (std::string_view p : ididu::Orcamento::ORDEM) presets.emplace_back(p);
    motor::ConfigJanela cj;
    cj.visivel = false;
    cj.sem_tela = true;
    cj.largura = 1280;
    cj.altura = 720;
    std::string erro;
    auto janela = motor::Janela::criar(cj, &erro);
    if (!janela) {
        std::fprintf(stderr, "bench_estrada: sem janela: %s\n", erro.c_str());
        return 1;
    }
    auto r = motor::Renderizador::criar(&erro);
    if (!r) {
        std::fprintf(stderr, "bench_estrada: sem renderizador: %s\n", erro.c_str());
        return 1;
    }
    ididu::registrar_cena_radazuzor_cidade();
    bool ok = true;
    for (const std::string& preset : presets) {
        ididu::Config config;
        config.preset = preset;
        motor::SubstituirServico<ididu::Config> sub("Config", &config);
        motor::ComandosCena comandos;
        motor::SubstituirServico<motor::ComandosCena> sub_comandos(motor::ComandosCena::NOME_SERVICO,
                                                                   &comandos);
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        motor::Interface* ui = motor::Interface::instalar(arvore);
        ui->definir_tema_padrao(ididu::Tema::criar());
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        // A troca de cena (montagem e o primeiro quadro desenhado) fica à parte da caminhada.
        const auto t0 = Relogio::now();
        arvore.mudar_cena_para(ididu::montar_cena_cidade("radazuzor"));
        arvore.passo(1.0 / 60.0);
        r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
        r->terminar();
        const double troca = ms_desde(t0);
        for (int i = 0; i < 30; ++i) {
            arvore.passo(1.0 / 60.0);
            r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
        }
        r->terminar();

        std::vector<double> cpu, total;
        uint64_t chamadas = 0, triangulos = 0, max_chamadas = 0, max_triangulos = 0;
        std::string falha;
        for (const char* lugar : {"cabana", "floresta"}) {
            motor::Futuro<std::string> f = comandos.iniciar("ir_ate", {lugar});
            for (int i = 0; i < 60 * 120 && !f.pronto() && !f.abandonado(); ++i) {
                const auto t = Relogio::now();
                arvore.passo(1.0 / 60.0);
                r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
                cpu.push_back(ms_desde(t));
                r->terminar();
                total.push_back(ms_desde(t));
                const motor::EstatisticasQuadro& e = r->estatisticas();
                chamadas += e.chamadas_desenho;
                triangulos += e.primitivas;
                max_chamadas = std::max<uint64_t>(max_chamadas, e.chamadas_desenho);
                max_triangulos = std::max<uint64_t>(max_triangulos, e.primitivas);
            }
            if (!f.pronto() || !f.valor()->empty())
                falha = std::string(lugar) + ": " + (f.pronto() ? *f.valor() : std::string("não chegou"));
        }
        const double n = static_cast<double>(std::max<size_t>(1, cpu.size()));
        std::printf(
            "%-7s troca de cena %.0f ms | %zu quadros a pé | chamadas 3D média %.0f máx %llu | triângulos "
            "média "
            "%.0f máx %llu | CPU mediana %.2f ms p95 %.2f ms pior %.2f ms | com o GL terminado mediana %.1f "
            "ms | pico de memória %.0f MiB%s%s\n",
            preset.c_str(), troca, cpu.size(), static_cast<double>(chamadas) / n,
            static_cast<unsigned long long>(max_chamadas), static_cast<double>(triangulos) / n,
            static_cast<unsigned long long>(max_triangulos), quantil(cpu, 0.5), quantil(cpu, 0.95),
            quantil(cpu, 1.0), quantil(total, 0.5), pico_mib(), falha.empty() ? "" : " | FALHOU ",
            falha.c_str());
        ok = ok && falha.empty() && r->falhas_shader() == 0;
    }
    return ok ? 0 : 1;
}
