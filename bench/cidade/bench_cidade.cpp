// Medida da lógica da cidade por quadro, sem desenho: controlador (relógios, gente, rota, hora), jogador
// (passo de física com o comando), câmera (pivô e braço), seletor pairando no centro com o ponteiro preso
// e o acompanhamento do mundo físico. Cidade de caixas com 40 moradores e os 7 atendentes e o mestre.
//   BM_QuadroDaCidade  um Arvore::passo(1/60) inteiro (o pior caso: inclui o passo do mundo físico);
//   BM_SoOMundo        só o passo do mundo físico da mesma cena, para separar o que é da cidade.
// Não é teste: imprime os tempos. Uso: bench_cidade [opções do benchmark].
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/jogador.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace ididu;

constexpr int MORADORES_EXTRA = 34;  // mais os 6 fixos da cidade de caixas: 40

struct Cena {
    motor::Arvore arvore;
    Config config;
    Cidade3D* cidade = nullptr;

    Cena() {
        config.modo_camera = "presa";
        motor::Servicos::definir<Config>("Config", &config);
        motor::MundoFisico::garantir(arvore);
        auto raiz = montar_cena_cidade("vovededuv", MORADORES_EXTRA);
        cidade = dynamic_cast<Cidade3D*>(raiz.get());
        arvore.mudar_cena_para(std::move(raiz));
        arvore.passo(1.0 / 60);
        // Ponteiro preso: o seletor paira no centro a cada quadro.
        cidade->hud()->pediu_cursor.emitir(false);
        cidade->marcar_caminho("banco");
        Valor c = Valor::object();
        c["direcao"] = Valor::array({0.3, 0.0, -1.0});
        cidade->jogador()->comando = c;
        for (int i = 0; i < 30; ++i) arvore.passo(1.0 / 60);
    }
    ~Cena() { motor::Servicos::remover("Config"); }
};

void BM_QuadroDaCidade(benchmark::State& estado) {
    Cena cena;
    for (auto _ : estado) cena.arvore.passo(1.0 / 60);
    estado.counters["moradores"] = static_cast<double>(cena.cidade->ambiente().size());
    estado.counters["atendentes"] = static_cast<double>(cena.cidade->atendentes().size());
}
BENCHMARK(BM_QuadroDaCidade)->Unit(benchmark::kMicrosecond);

void BM_SoOMundo(benchmark::State& estado) {
    Cena cena;
    motor::MundoFisico* mundo = motor::MundoFisico::garantir(cena.arvore);
    for (auto _ : estado) mundo->passo(1.0 / 60);
}
BENCHMARK(BM_SoOMundo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
