// Medida da estrada na cidade: Radazuzor montada pela fábrica da cena da cidade, com o Api falando com os
// servidores simulados (a conta embutida "velho" já entrou), desenhada a 1280×720; em cada preset, a troca
// de cena (montagem + primeiro quadro), a vista de partida (chamadas, triângulos, CPU por quadro = passo da
// árvore + coleta do renderizador, sem o driver do GL) e a caminhada até a cabana de cura pelo comando
// `ir_ate` (pior quadro de CPU: passo + coleta, sem desenhar). O pico de memória é o do processo até ali.
// Uso: SDL_VIDEODRIVER=offscreen bench_estrada (da raiz do projeto, para achar shaders e modelos).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "src/api/servidor_entrada_simulado.hpp"
#include "src/api/servidor_jogo_simulado.hpp"
#include "src/autoload/api.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/comandos_cidade.hpp"
#include "src/cena/radazuzor.hpp"

namespace {

using Relogio = std::chrono::steady_clock;
constexpr double PASSO = 1.0 / 60.0;

double ms_desde(Relogio::time_point t) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t).count();
}

double pico_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

struct Quadro {
    double cpu = 0;    // passo + coleta
    double total = 0;  // com o GL terminado
};

Quadro quadro(motor::Arvore& arvore, motor::Renderizador& r) {
    const auto t = Relogio::now();
    arvore.passo(PASSO);
    const double passo = ms_desde(t);
    r.desenhar(arvore.raiz(), 1280, 720, arvore.tempo());
    r.terminar();
    return {passo + r.estatisticas().ms_coleta, ms_desde(t)};
}

// Um quadro sem GL (a caminhada inteira no llvmpipe levaria minutos): o passo e a mesma coleta que o
// renderizador faz.
double quadro_cpu(motor::Arvore& arvore, motor::CenaColetada& cena) {
    const auto t = Relogio::now();
    arvore.passo(PASSO);
    motor::OpcoesColeta o;
    o.aspecto = 1280.0f / 720.0f;
    motor::coletar_cena(arvore.raiz(), o, cena);
    return ms_desde(t);
}

}  // namespace

int main() {
    motor::ConfigJanela cj;
    cj.visivel = false;
    cj.sem_tela = true;
    cj.largura = 1280;
    cj.altura = 720;
    std::string erro;
    auto janela = motor::Janela::criar(cj, &erro);
    if (!janela) {
        std::fprintf(stderr, "sem janela: %s\n", erro.c_str());
        return 1;
    }
    auto r = motor::Renderizador::criar(&erro);
    if (!r) {
        std::fprintf(stderr, "sem renderizador: %s\n", erro.c_str());
        return 1;
    }
    ididu::registrar_cena_radazuzor_cidade();
    bool ok = true;
    for (const char* preset : {"celular", "baixo", "medio"}) {
        ididu::Config config;
        config.preset = preset;
        motor::SubstituirServico<ididu::Config> sub_config("Config", &config);
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        auto jogo = std::make_shared<ididu::ServidorJogoSimulado>();
        auto entrada = std::make_shared<ididu::ServidorEntradaSimulado>(jogo);
        auto* api = arvore.persistentes()->criar_filho<ididu::Api>();
        api->configurar(entrada, "https://jogo.exemplo");
        api->pausa_rede = 0.0;
        motor::SubstituirServico<ididu::Api> sub_api(std::string(ididu::Api::NOME_SERVICO), api);
        ididu::acompanhar_conta(*jogo, *entrada, "velho");
        {
            auto f = arvore.tarefas().iniciar_futuro(api->entrar("velho", entrada->senha_contas_embutidas));
            for (int i = 0; i < 600 && !f.pronto(); ++i) arvore.passo(PASSO);
            if (!api->logado()) {
                std::fprintf(stderr, "%s: a entrada de \"velho\" falhou\n", preset);
                return 1;
            }
        }
        // Troca de cena: a montagem da cidade (a fábrica e o passo em que a cena entra) e o primeiro quadro
        // (sobe as malhas). No primeiro preset a montagem ainda faz as texturas de ruído.
        const auto t_troca = Relogio::now();
        arvore.mudar_cena_para(ididu::montar_cena_cidade("radazuzor"));
        const Quadro primeiro = quadro(arvore, *r);
        const double ms_troca = ms_desde(t_troca);
        // 1,5 s (sem GL) para a câmera assentar, depois 10 quadros desenhados da vista de partida.
        motor::CenaColetada coletada;
        for (int i = 0; i < 90; ++i) quadro_cpu(arvore, coletada);
        std::vector<double> cpu;
        for (int i = 0; i < 10; ++i) cpu.push_back(quadro(arvore, *r).cpu);
        std::sort(cpu.begin(), cpu.end());
        const motor::EstatisticasQuadro e = r->estatisticas();
        // A pé até a cabana de cura.
        motor::No* cena = arvore.cena_atual();
        auto* comandos = cena ? cena->obter_no_como<ididu::ComandosCidade>("ComandosCidade") : nullptr;
        std::string falha = "sem ComandosCidade na cena";
        double pior = 0;
        int quadros_a_pe = 0;
        if (comandos) {
            auto f = arvore.tarefas().iniciar_futuro(comandos->ir_ate({"cabana"}));
            while (!f.pronto() && quadros_a_pe < 60 * 150) {
                pior = std::max(pior, quadro_cpu(arvore, coletada));
                ++quadros_a_pe;
            }
            falha = f.pronto() ? *f.valor() : "a caminhada passou do prazo";
        }
        std::printf(
            "%s: troca de cena %.0f ms (montagem e passo %.0f, desenho %.0f); partida: %u chamadas 3D "
            "(+%u de sombra), %llu triângulos, CPU mediana %.2f ms/quadro; a pé até a cabana (%d "
            "quadros%s%s): pior "
            "CPU %.2f ms; pico de memória %.0f MB\n",
            preset, ms_troca, ms_troca - (primeiro.total - primeiro.cpu), primeiro.total - primeiro.cpu,
            e.chamadas_desenho, e.chamadas_sombra, static_cast<unsigned long long>(e.primitivas),
            cpu[cpu.size() / 2], quadros_a_pe, falha.empty() ? "" : ", falhou: ", falha.c_str(), pior,
            pico_mb());
        ok = ok && falha.empty() && r->falhas_shader() == 0;
    }
    return ok ? 0 : 1;
}
