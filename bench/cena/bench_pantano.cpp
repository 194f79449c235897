// Medida do kit do pântano:
//   BM_DistritoDoPantano  montagem do distrito de teste (laço de passarela com braseiros, quatro casas,
//                         torre, portal, cabana, 150 + 90 árvores, juncos, névoa, vaga-lumes) com a fusão;
//                         os kits e as texturas de ruído são feitos fora do tempo medido.
// Depois dos benchmarks desenha um quadro do distrito (SDL offscreen) e imprime chamadas de desenho e
// triângulos. Uso: SDL_VIDEODRIVER=offscreen bench_pantano (da raiz do projeto, para achar os shaders).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "src/cena/componentes/galeria_pantano.hpp"

namespace {

void BM_DistritoDoPantano(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto kits = std::make_unique<ididu::KitsPantano>();
        auto raiz = std::make_unique<motor::No3D>("Raiz");
        state.ResumeTiming();
        ididu::montar_distrito_pantano(*kits, *raiz);
        state.PauseTiming();
        raiz.reset();
        kits.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DistritoDoPantano)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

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
    motor::Arvore arvore;
    arvore.mudar_cena_para(ididu::montar_galeria_pantano("distrito"));
    for (int i = 0; i < 3; ++i) {
        arvore.passo(1.0 / 60.0);
        r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo());
    }
    const motor::EstatisticasQuadro& e = r->estatisticas();
    std::printf(
        "distrito do pântano a 1280x720: %llu chamadas de desenho, %llu triângulos (primitivas), %llu "
        "objetos\n",
        static_cast<unsigned long long>(e.chamadas_desenho), static_cast<unsigned long long>(e.primitivas),
        static_cast<unsigned long long>(e.objetos));
    return r->falhas_shader() == 0 ? 0 : 1;
}
