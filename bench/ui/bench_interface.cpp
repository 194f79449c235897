// A interface sob mudança pequena: a galeria inteira montada, um rótulo trocando de texto a cada quadro.
// "Parado" é o quadro sem mudança (a lista vem pronta); "UmRotulo" refaz a camada do rótulo, repetindo o
// desenho gravado dos outros controles. A diferença é o custo extra de uma mudança.
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/galeria.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/rotulo.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace motor;

Rotulo* primeiro_rotulo(No* n) {
    if (auto* r = dynamic_cast<Rotulo*>(n); r && r->visivel_na_arvore() && !r->texto().empty()) return r;
    for (size_t i = 0; i < n->contar_filhos(); ++i)
        if (Rotulo* r = primeiro_rotulo(n->filho(i))) return r;
    return nullptr;
}

struct Galeria {
    Arvore arvore;
    Interface* ui = nullptr;
    Rotulo* rotulo = nullptr;
    Galeria() {
        ui = Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(1280, 720));
        arvore.mudar_cena_para(montar_galeria());
        for (int i = 0; i < 3; ++i) {
            arvore.passo(1.0 / 60);
            ui->listas_para_desenho();
        }
        rotulo = primeiro_rotulo(arvore.raiz());
    }
};

void Parado(benchmark::State& estado) {
    Galeria g;
    for (auto _ : estado) benchmark::DoNotOptimize(g.ui->listas_para_desenho());
}
BENCHMARK(Parado)->Unit(benchmark::kMicrosecond);

void UmRotulo(benchmark::State& estado) {
    Galeria g;
    if (!g.rotulo) {
        estado.SkipWithError("galeria sem rótulo");
        return;
    }
    // Textos da mesma largura: a mudança não mexe no leiaute, só no desenho.
    const std::string textos[2] = {"Quadro 0110", "Quadro 1001"};
    int i = 0;
    for (auto _ : estado) {
        g.rotulo->definir_texto(textos[i++ & 1]);
        benchmark::DoNotOptimize(g.ui->listas_para_desenho());
    }
    estado.counters["listas_refeitas"] = g.ui->listas_refeitas();
    estado.counters["tesselados"] = g.ui->controles_tesselados();
    size_t vertices = 0;
    for (const ListaDesenho2D* l : *g.ui->listas_para_desenho()) vertices += l->vertices.size();
    estado.counters["vertices"] = double(vertices);
}
BENCHMARK(UmRotulo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
