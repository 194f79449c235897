// Medida da física num cenário de cidade: 2000 caixas estáticas em grupos de nós (como os construtores
// montam), 30 gatilhos e 100 personagens andando entre elas.
//   BM_MoverPersonagens  100 chamadas de mover_e_deslizar (um passo de física de todos os personagens);
//   BM_PassoMundo        o passo do mundo: acompanhar as 2000 transformações e atualizar os gatilhos;
//   BM_Sincronizar       só o acompanhamento das transformações;
//   BM_Raios             100 raios de 40 m (escolha pelo ponteiro, sondas de borda).
// Não é teste: imprime os tempos. Uso: bench_fisica [opções do benchmark].
#include "motor/fisica/area.hpp"
#include "motor/fisica/corpo_personagem.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace motor;

constexpr int CAIXAS = 2000;
constexpr int PERSONAGENS = 100;
constexpr int GATILHOS = 30;
constexpr float LADO = 180.0f;  // as caixas ocupam [-90, 90]²

struct Cidade {
    Arvore arvore;
    MundoFisico* mundo = nullptr;
    std::vector<CorpoPersonagem*> personagens;
    std::vector<Vetor3> velocidades;

    Cidade() {
        mundo = MundoFisico::garantir(arvore);
        auto* cena = arvore.raiz()->criar_filho<No3D>("Cena");
        auto* chao = cena->criar_filho<CorpoEstatico>("Chao");
        chao->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(400, 1, 400)));
        chao->definir_posicao({0, -0.5f, 0});
        // Caixas em bairros de 50, com tamanhos e giros variados (semente fixa: mesma cidade sempre).
        uint32_t s = 7039;
        auto aleatorio = [&s]() {
            s = s * 1664525u + 1013904223u;
            return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
        };
        No3D* bairro = nullptr;
        const int por_lado = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(CAIXAS))));
        for (int i = 0; i < CAIXAS; ++i) {
            if (i % 50 == 0) bairro = cena->criar_filho<No3D>("Bairro");
            auto* c = bairro->criar_filho<CorpoEstatico>("Caixa");
            const float x = (static_cast<float>(i % por_lado) + 0.5f) / por_lado * LADO - LADO / 2;
            const float z = (static_cast<float>(i / por_lado) + 0.5f) / por_lado * LADO - LADO / 2;
            const Vetor3 tam(0.6f + 1.4f * aleatorio(), 0.3f + 2.5f * aleatorio(), 0.6f + 1.4f * aleatorio());
            c->definir_posicao_rotacao({x, tam.y * 0.5f, z}, {0, 360.0f * aleatorio(), 0});
            c->definir_camada_colisao(i % 3 == 0 ? 32 : 1);
            c->definir_mascara_colisao(0);
            c->adicionar_forma(std::make_shared<FormaCaixa>(tam));
        }
        for (int i = 0; i < GATILHOS; ++i) {
            auto* a = cena->criar_filho<Area>("Gatilho");
            a->definir_camada_colisao(4);
            a->definir_mascara_colisao(2);
            a->definir_monitoravel(false);
            a->adicionar_forma(std::make_shared<FormaEsfera>(3.0f));
            a->definir_posicao({LADO * (aleatorio() - 0.5f), 1, LADO * (aleatorio() - 0.5f)});
        }
        for (int i = 0; i < PERSONAGENS; ++i) {
            auto* p = cena->criar_filho<CorpoPersonagem>("Personagem");
            p->definir_capsula(0.4f, 1.8f);
            p->definir_camada_colisao(2);
            p->definir_mascara_colisao(1 | 32);
            p->definir_posicao(
                {LADO * 0.9f * (aleatorio() - 0.5f), 0.01f, LADO * 0.9f * (aleatorio() - 0.5f)});
            const float ang = TAU * aleatorio();
            personagens.push_back(p);
            velocidades.emplace_back(4.4f * std::cos(ang), 0.0f, 4.4f * std::sin(ang));
        }
        arvore.passar(0.5);
    }

    // Um passo de física para todos: gravidade no ar, direção girando devagar para ir topando em caixas.
    void mover(float dt) {
        for (size_t i = 0; i < personagens.size(); ++i) {
            CorpoPersonagem* p = personagens[i];
            Vetor3& v = velocidades[i];
            const float c = std::cos(0.02f), s = std::sin(0.02f);
            v = Vetor3(v.x * c - v.z * s, v.y, v.x * s + v.z * c);
            if (!p->no_chao()) v.y -= 9.8f * dt;
            v = p->mover_e_deslizar(v, dt);
        }
    }
};

Cidade& cidade() {
    static Cidade c;
    return c;
}

void BM_MoverPersonagens(benchmark::State& estado) {
    Cidade& c = cidade();
    for (auto _ : estado) c.mover(1.0f / 60.0f);
    estado.counters["movimentos/s"] =
        benchmark::Counter(static_cast<double>(PERSONAGENS), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MoverPersonagens)->Unit(benchmark::kMicrosecond);

void BM_PassoMundo(benchmark::State& estado) {
    Cidade& c = cidade();
    for (auto _ : estado) c.mundo->passo(1.0 / 60.0);
}
BENCHMARK(BM_PassoMundo)->Unit(benchmark::kMicrosecond);

// Só o acompanhamento das transformações (parte do passo do mundo), sem nada se mover.
void BM_Sincronizar(benchmark::State& estado) {
    Cidade& c = cidade();
    for (auto _ : estado) c.mundo->sincronizar();
}
BENCHMARK(BM_Sincronizar)->Unit(benchmark::kMicrosecond);

void BM_Raios(benchmark::State& estado) {
    Cidade& c = cidade();
    int acertos = 0;
    for (auto _ : estado) {
        for (int i = 0; i < 100; ++i) {
            const float a = TAU * static_cast<float>(i) / 100.0f;
            const Vetor3 de(30.0f * std::cos(a), 1.0f, 30.0f * std::sin(a));
            auto r = c.mundo->raio(de, de + Vetor3(-40.0f * std::cos(a), -0.5f, -40.0f * std::sin(a)), 1 | 64,
                                   true, true);
            acertos += r ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(acertos);
}
BENCHMARK(BM_Raios)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
