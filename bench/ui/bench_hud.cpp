// Medida do HUD da vitrine num contexto sem tela (SDL offscreen, llvmpipe):
//   BM_HudParado   um quadro sem mudança nenhuma: passo da árvore e listas 2D da interface (só CPU,
//                  código nosso); as camadas que não mudaram não se refazem.
//   BM_HudDesenho  um quadro inteiro com o GL terminado; imprime as chamadas de desenho da interface.
// Uso: SDL_VIDEODRIVER=offscreen IDIDU_RAIZ=$PWD bench_hud [opções do benchmark]
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/interface.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/vitrine_hud.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int LARGURA = 1280, ALTURA = 720;

motor::Renderizador* renderizador_ = nullptr;

struct Vitrine {
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;
    Vitrine() {
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(motor::Vetor2(LARGURA, ALTURA));
        arvore.mudar_cena_para(ididu::montar_vitrine_hud());
        arvore.passo(1.0 / 60);
        if (auto* hud = dynamic_cast<ididu::Hud*>(arvore.raiz()->encontrar("Hud")))
            hud->aviso_rapido("Caminho marcado até Lugar 4 (38 m).");
        // Assenta o leiaute e as listas antes da medida.
        for (int i = 0; i < 5; ++i) {
            arvore.passo(1.0 / 60);
            ui->listas_para_desenho();
        }
    }
};

void BM_HudParado(benchmark::State& estado) {
    Vitrine v;
    for (auto _ : estado) {
        v.arvore.passo(1.0 / 60);
        benchmark::DoNotOptimize(v.ui->listas_para_desenho());
    }
}
// 240 quadros = 4 s de jogo: as mensagens ainda não começaram a esmaecer.
BENCHMARK(BM_HudParado)->Unit(benchmark::kMicrosecond)->Iterations(240);

void BM_HudDesenho(benchmark::State& estado) {
    Vitrine v;
    motor::Renderizador& r = *renderizador_;
    for (int i = 0; i < 3; ++i)
        r.desenhar(v.arvore.raiz(), LARGURA, ALTURA, 0.0, v.ui->listas_para_desenho());
    r.terminar();
    for (auto _ : estado) {
        v.arvore.passo(1.0 / 60);
        r.desenhar(v.arvore.raiz(), LARGURA, ALTURA, v.arvore.tempo(), v.ui->listas_para_desenho());
        r.terminar();
    }
    // Parada, a interface sai do alvo dela: chamadas 2D do quadro e os lotes que ela custa quando muda.
    estado.counters["chamadas_2d"] = r.estatisticas().chamadas_2d;
    estado.counters["lotes_2d"] = r.estatisticas().lotes_2d;
    std::printf(
        "HUD %dx%d: %u chamadas de desenho da interface no quadro parado (%u lotes), %u chamadas 3D\n",
        LARGURA, ALTURA, r.estatisticas().chamadas_2d, r.estatisticas().lotes_2d,
        r.estatisticas().chamadas_desenho);
}
BENCHMARK(BM_HudDesenho)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    motor::MapaEntrada mapa;
    const char* raiz = std::getenv("IDIDU_RAIZ");
    mapa.carregar_padroes(std::string(raiz ? raiz : ".") + "/assets/entrada/padrao.json");
    motor::Servicos::definir<motor::MapaEntrada>(motor::MapaEntrada::NOME_SERVICO, &mapa);
    motor::ConfigJanela c;
    c.visivel = false;
    c.largura = 320;
    c.altura = 180;
    std::string erro;
    auto janela = motor::Janela::criar(c, &erro);
    if (!janela) {
        std::fprintf(stderr, "sem contexto GL: %s\n", erro.c_str());
        return 1;
    }
    auto r = motor::Renderizador::criar(&erro);
    if (!r) {
        std::fprintf(stderr, "renderizador: %s\n", erro.c_str());
        return 1;
    }
    renderizador_ = r.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
