// Medida da lógica da cidade por quadro, sem desenho: controlador (relógios, gente, rota, hora), jogador
// (passo de física com o comando), câmera (pivô e braço), seletor pairando no centro com o ponteiro preso
// e o acompanhamento do mundo físico. Cidade de caixas com 40 moradores e os 7 atendentes e o mestre.
//   BM_QuadroDaCidade  um Arvore::passo(1/60) inteiro (o pior caso: inclui o passo do mundo físico);
//   BM_SoOMundo        só o passo do mundo físico da mesma cena, para separar o que é da cidade.
//   BM_OutrosJogadores 20 outros jogadores andando em círculos perto do jogador, amostras a 10 por
//                      segundo, orçamento médio (12 figuras completas animadas e 8 silhuetas): um
//                      passo da árvore que só tem eles (interpolação, classificação, figuras, animação).
// Não é teste: imprime os tempos. Uso: bench_cidade [opções do benchmark].
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/outros_jogadores.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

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

void BM_OutrosJogadores(benchmark::State& estado) {
    constexpr int JOGADORES = 20;
    constexpr double DT = 1.0 / 60;
    motor::Arvore arvore;
    Config config;
    config.preset = "medio";
    motor::Servicos::definir<Config>("Config", &config);
    auto* jogador = arvore.raiz()->criar_filho<motor::No3D>("Jogador");
    auto* outros = arvore.raiz()->criar_filho<OutrosJogadores>();
    outros->jogador = jogador;
    double agora = 0;
    outros->relogio = [&agora] { return agora; };
    const char* racas[] = {"Troll", "Human", "Dwarf", "Elf"};
    for (int i = 0; i < JOGADORES; ++i)
        outros->entrou(i,
                       {"Jogador " + std::to_string(i), racas[i % 4], i % 3 ? "masculino" : "feminino", i});
    int quadro = 0;
    auto amostras = [&] {
        std::vector<Presenca::EntradaInstantaneo> lista;
        for (int i = 0; i < JOGADORES; ++i) {
            // Círculos de 4 a 40 m, uns andando e outros correndo.
            const double raio = 4.0 + 1.9 * i, vel = i % 3 ? 2.6 : 7.0;
            const double a = agora * vel / raio + i;
            lista.push_back(
                {i, motor::Vetor3(float(raio * std::cos(a)), 0, float(raio * std::sin(a))), a + 1.5708, 0});
        }
        outros->posicoes(lista);
    };
    auto quadro_ = [&] {
        if (quadro++ % 6 == 0) amostras();
        agora += DT;
        arvore.passo(DT);
    };
    // Assenta: todas as figuras feitas (duas por passe) antes de medir.
    for (int i = 0; i < 240; ++i) quadro_();
    for (auto _ : estado) quadro_();
    estado.counters["completos"] = outros->contagem.completos;
    estado.counters["silhuetas"] = outros->contagem.simplificados;
    motor::Servicos::remover("Config");
}
BENCHMARK(BM_OutrosJogadores)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
