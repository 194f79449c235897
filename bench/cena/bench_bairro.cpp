// Medida de um bairro do kit no tamanho de uma cidade: N prédios (corpo, porta, janelas, telhado, colunas,
// balcão, lampião), chão, sol com sombras, um oclusor no corpo de cada prédio. Para cada N imprime, solto
// (peças iguais instanciadas), fundido por células e fundido com níveis de detalhe e grupos de longe
// (quadrados de 4 × 4 células): nós, montagem, fusão,
// primeiro quadro e o seguinte (a diferença é o envio das malhas), coleta por quadro (só CPU), chamadas de
// cor e de sombra, triângulos e o quadro com o GL terminado, da vista alta e da rua. Antes de tudo, um
// aquecimento compila os shaders (o tempo dele sai à parte); no fim, a coleta de cada vista por N. Uso:
// SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4 bench_bairro [N ...] [--captura=PREFIXO] [--coletas=K] (da raiz
// do projeto)
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/detalhe.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/luz.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/escala.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace motor;
using ididu::Construtor;
using ididu::Escala;
using Cronometro = std::chrono::steady_clock;

constexpr int LARGURA = 1280, ALTURA = 720;

double ms(Cronometro::time_point a, Cronometro::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void predio(Construtor& k, No& pai, const Vetor3& pos, float giro, int andares) {
    auto* casa = pai.criar_filho<No3D>("Predio");
    casa->definir_posicao_rotacao(pos, Vetor3(0, giro, 0));
    const float h = Escala::PE_DIREITO * float(andares);
    k.caixa(*casa, Vetor3(6, h, 5), Vetor3(0, h / 2, 0), k.mat["reboco"], Vetor3(0), {.colisao = true});
    // Oclusor dentro do corpo (as paredes cobrem a caixa dele).
    k.ocluir(*casa, Vetor3(5.8f, h * 0.98f, 4.8f), Vetor3(0, h / 2, 0));
    k.caixa(*casa, Vetor3(1.2f, Escala::PORTA, 0.1f), Vetor3(-1.5f, Escala::PORTA / 2, 2.52f),
            k.mat["escuro"]);
    for (int a = 0; a < andares; ++a)
        for (float x : {-1.6f, 0.2f, 1.9f}) {
            if (a == 0 && x < 0) continue;
            k.caixa(*casa, Vetor3(0.9f, 1.0f, 0.1f), Vetor3(x, 1.6f + Escala::PE_DIREITO * float(a), 2.52f),
                    k.mat["janela"]);
        }
    k.prisma(*casa, Vetor3(6.6f, 2.0f, 5.6f), Vetor3(0, h + 1.0f, 0), k.mat["telha_verde"], Vetor3(0, 90, 0));
    for (float x : {-3.2f, 3.2f})
        k.cilindro(*casa, 0.18f, 0.22f, Escala::PE_DIREITO, 12, Vetor3(x, Escala::PE_DIREITO / 2, 3.0f),
                   k.mat["marmore"]);
    k.caixa(*casa, Vetor3(2.4f, Escala::BALCAO, 0.6f), Vetor3(-3.8f, Escala::BALCAO / 2, 3.6f),
            k.mat["madeira"]);
    k.cilindro(*casa, 0.1f, 0.1f, 2.4f, 8, Vetor3(4.2f, 1.2f, 3.4f), k.mat["ferro"]);
}

size_t contar_nos(const No* n) {
    size_t c = 1;
    for (const No* f : n->filhos()) c += contar_nos(f);
    return c;
}

struct Cena {
    std::unique_ptr<No3D> raiz = std::make_unique<No3D>("Mundo");
    Camera3D* camera = nullptr;
    No3D* bairro = nullptr;
    double ms_montar = 0;
};

Cena montar(Construtor& k, int n) {
    Cena c;
    const auto t0 = Cronometro::now();
    const int lado = int(std::ceil(std::sqrt(double(n))));
    const float passo = 14.0f, meio = float(lado - 1) * passo * 0.5f;
    c.bairro = c.raiz->criar_filho<No3D>("Bairro");
    k.caixa(*c.bairro, Vetor3(float(lado) * passo + 20, 0.2f, float(lado) * passo + 20), Vetor3(0, -0.1f, 0),
            k.mat["laje"], Vetor3(0), {.colisao = true});
    for (int i = 0; i < n; ++i) {
        const int x = i % lado, z = i / lado;
        predio(k, *c.bairro, Vetor3(float(x) * passo - meio, 0, float(z) * passo - meio),
               float((i * 37) % 360), 1 + (i % 3));
    }
    auto* sol = c.raiz->criar_filho<LuzDirecional>("Sol");
    sol->sombra = true;
    sol->definir_rotacao_graus(Vetor3(-50, 30, 0));
    c.camera = c.raiz->criar_filho<Camera3D>("Camera");
    c.ms_montar = ms(t0, Cronometro::now());
    return c;
}

void vista(Cena& c, bool alta, int n) {
    const float lado = std::ceil(std::sqrt(float(n))) * 14.0f;
    if (alta) {
        c.camera->definir_posicao(Vetor3(0, lado * 0.9f + 40, lado * 0.9f + 40));
        c.camera->olhar_para(Vetor3(0));
    } else {
        c.camera->definir_posicao(Vetor3(-lado * 0.5f + 7, 1.7f, 0));
        c.camera->olhar_para(Vetor3(lado, 1.7f, 0));
    }
    c.camera->longe = 400;
}

// Com --captura=PREFIXO, cada vista de cada variante vai para PREFIXO_N_variante_vista.png.
std::string prefixo_captura;
// --coletas=K: quantas coletas medidas por vista (mais, para um perfil da coleta).
int coletas_por_vista = 30;

// Uma linha do resumo: como a coleta cresce com N.
struct Resumo {
    int n;
    std::string rotulo;
    bool alta;
    size_t nos;
    uint32_t na_vista, desenhados;  // no frustum (sem oclusão) e depois da oclusão
    double coleta;
};
std::vector<Resumo> resumos;

void medir(Renderizador& r, Cena& c, int n, const char* rotulo) {
    for (bool alta : {true, false}) {
        vista(c, alta, n);
        CenaColetada col;
        OpcoesColeta op;
        op.aspecto = float(LARGURA) / float(ALTURA);
        // A máquina é dividida: a mediana das coletas (30, ou --coletas=K) e a menor (o custo sem
        // interrupções).
        std::vector<double> coletas;
        for (int i = 0; i < coletas_por_vista; ++i) {
            const auto t0 = Cronometro::now();
            coletar_cena(c.raiz.get(), op, col);
            coletas.push_back(ms(t0, Cronometro::now()));
        }
        std::sort(coletas.begin(), coletas.end());
        const double coleta = coletas[coletas.size() / 2], coleta_min = coletas[0];
        // A mesma coleta sem o recorte por oclusão (o quanto ele custa e o quanto tira).
        OpcoesColeta sem = op;
        sem.oclusao = false;
        CenaColetada col_sem;
        double sem_min = 1e30;
        for (int i = 0; i < 15; ++i) {
            const auto t0 = Cronometro::now();
            coletar_cena(c.raiz.get(), sem, col_sem);
            sem_min = std::min(sem_min, ms(t0, Cronometro::now()));
        }
        std::vector<double> quadros;
        EstatisticasQuadro e;
        for (int i = 0; i < 6; ++i) {
            const auto a = Cronometro::now();
            r.desenhar(c.raiz.get(), LARGURA, ALTURA, 0.0, nullptr);
            r.terminar();
            quadros.push_back(ms(a, Cronometro::now()));
            e = r.estatisticas();
        }
        std::sort(quadros.begin() + 1, quadros.end());
        if (!prefixo_captura.empty()) {
            std::string nome = prefixo_captura + "_" + std::to_string(n) + "_" + rotulo + "_" +
                               (alta ? "alta" : "rua") + ".png";
            std::replace(nome.begin(), nome.end(), '+', '_');
            r.salvar_png(nome);
        }
        std::printf(
            "  %-8s %-5s coleta %6.3f ms (mín %6.3f; sem oclusão %6.3f, %4u objetos)  objetos %4u  chamadas "
            "%4u + sombra %3u  triângulos %7llu  quadro %7.2f ms\n",
            rotulo, alta ? "alta" : "rua", coleta, coleta_min, sem_min, col_sem.objetos, col.objetos,
            e.chamadas_desenho, e.chamadas_sombra, static_cast<unsigned long long>(e.primitivas),
            quadros[quadros.size() / 2 + 1]);
        resumos.push_back({n, rotulo, alta, contar_nos(c.raiz.get()), col_sem.objetos, col.objetos, coleta});
    }
}

// O primeiro desenho de cada tipo de material, de chamada (solta, instanciada, fundida) e de passe compila os
// programas e as variantes do driver: um bairro pequeno, com um Construtor à parte (nenhuma malha fica subida
// para as medidas), desenhado solto e fundido nas duas vistas. Devolve os ms.
double aquecer(Renderizador& r) {
    const auto t0 = Cronometro::now();
    Construtor k;
    k.materiais_padrao();
    for (const bool fundido : {false, true}) {
        Cena c = montar(k, 4);
        if (fundido)
            ididu::fundir(k, *c.bairro,
                          ididu::OpcoesFusao{.sombras = true, .celula = 42, .remover_vazios = true});
        for (const bool alta : {true, false}) {
            vista(c, alta, 4);
            r.desenhar(c.raiz.get(), LARGURA, ALTURA, 0.0, nullptr);
            r.terminar();
        }
    }
    return ms(t0, Cronometro::now());
}

// Coleta por N: cresce com o que está na vista, não com os nós.
void imprimir_resumo() {
    std::printf("\ncoleta por N (ms; objetos no frustum -> desenhados; nós)\n");
    std::vector<std::pair<std::string, bool>> chaves;
    for (const Resumo& x : resumos)
        if (std::find(chaves.begin(), chaves.end(), std::pair{x.rotulo, x.alta}) == chaves.end())
            chaves.emplace_back(x.rotulo, x.alta);
    for (const auto& [rotulo, alta] : chaves) {
        std::printf("  %-8s %-5s", rotulo.c_str(), alta ? "alta" : "rua");
        for (const Resumo& x : resumos)
            if (x.rotulo == rotulo && x.alta == alta)
                std::printf("  N=%-3d %6.3f (%4u -> %4u; %5zu nós)", x.n, x.coleta, x.na_vista, x.desenhados,
                            x.nos);
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--captura=", 0) == 0)
            prefixo_captura = a.substr(10);
        else if (a.rfind("--coletas=", 0) == 0)
            coletas_por_vista = std::max(1, std::atoi(a.c_str() + 10));
        else
            tamanhos.push_back(std::atoi(argv[i]));
    }
    if (tamanhos.empty()) tamanhos = {25, 100, 400};
    ConfigJanela cfg;
    cfg.largura = LARGURA;
    cfg.altura = ALTURA;
    cfg.visivel = false;
    cfg.sem_tela = true;
    std::string erro;
    auto janela = Janela::criar(cfg, &erro);
    if (!janela) {
        std::fprintf(stderr, "bench_bairro: sem contexto GL: %s\n", erro.c_str());
        return 1;
    }
    auto r = Renderizador::criar(&erro);
    if (!r) {
        std::fprintf(stderr, "bench_bairro: %s\n", erro.c_str());
        return 1;
    }
    // Os shaders à parte: o primeiro quadro de cada variante mede o envio das malhas, não a compilação.
    std::printf("aquecimento (compilação dos shaders e variantes do driver): %.1f ms\n", aquecer(*r));
    Construtor k;
    k.materiais_padrao();
    for (int n : tamanhos) {
        for (const char* rotulo : {"solto", "fundido", "fund+lod"}) {
            const bool fundido = rotulo[0] == 'f', lod = rotulo[4] == '+';
            Cena c = montar(k, n);
            double ms_fundir = 0, ms_lod = 0;
            if (fundido) {
                const auto t0 = Cronometro::now();
                ididu::fundir(k, *c.bairro,
                              ididu::OpcoesFusao{.sombras = true, .celula = 42, .remover_vazios = true});
                ms_fundir = ms(t0, Cronometro::now());
            }
            if (lod) {
                // As células fundidas: ordem para a GPU e níveis de detalhe.
                const auto t0 = Cronometro::now();
                for (No* f : c.bairro->filhos()) {
                    auto* im = dynamic_cast<InstanciaMalha*>(f);
                    if (!im || !im->malha() || im->malha()->congelada()) continue;
                    otimizar_ordem(*im->malha());
                    gerar_niveis_detalhe(*im->malha());
                }
                // Quadrados de 4 × 4 células viram grupos de detalhe: de longe, uma malha por material, feita
                // dos níveis mais simples das células.
                agrupar_de_longe(*c.bairro, 168, 0.6f, 1.0f);
                ms_lod = ms(t0, Cronometro::now());
            }
            vista(c, true, n);
            const auto t0 = Cronometro::now();
            r->desenhar(c.raiz.get(), LARGURA, ALTURA, 0.0, nullptr);
            r->terminar();
            const double primeiro = ms(t0, Cronometro::now());
            const EstatisticasQuadro e = r->estatisticas();
            // O mesmo quadro de novo, já sem nada a subir: a diferença é o envio das malhas.
            const auto t1 = Cronometro::now();
            r->desenhar(c.raiz.get(), LARGURA, ALTURA, 0.0, nullptr);
            r->terminar();
            const double segundo = ms(t1, Cronometro::now());
            std::printf(
                "N=%d %s: %zu nós, montagem %.1f ms, fusão %.1f ms, níveis %.1f ms, primeiro quadro %.1f ms "
                "(%u malhas subidas, %.1f MB; o seguinte %.1f ms: envio ≈ %.1f ms)\n",
                n, rotulo, contar_nos(c.raiz.get()), c.ms_montar, ms_fundir, ms_lod, primeiro,
                e.envios_malhas, double(e.bytes_malhas) / (1024.0 * 1024.0), segundo, primeiro - segundo);
            medir(*r, c, n, rotulo);
        }
    }
    imprimir_resumo();
    return 0;
}
