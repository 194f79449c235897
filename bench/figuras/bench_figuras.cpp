// Medida das figuras: a multidão de 30 andantes (as raças nos dois sexos) e 8 retratos redondos com 8
// estúdios diferentes, desenhados sem tela. Com o conteúdo do projeto em assets/ usa os modelos de verdade;
// sem ele, grava modelos de teste numa pasta temporária. Uso: bench_figuras [quadros].
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/interface.hpp"
#include "src/cena/galeria_figuras.hpp"
#include "src/ui/interface/estudio_retrato.hpp"
#include "src/ui/interface/retrato_redondo.hpp"
#include "testes/src/cena/figura_glb.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

// Builds one scene with the crowd and the portraits, times the tree step and the draw apart, then
// hides the portraits and checks through the studios' own counters that they stop drawing. Returns
// 0 when they do, 1 when there is no window or renderer, and 2 when some studio still drew.
int main(int argc, char** argv) {
    const int quadros = argc > 1 ? std::max(10, std::atoi(argv[1])) : 120;
    std::optional<ididu::teste::Acervo> acervo;
    // This one path, relative to the current folder, decides for all the content. The optional
    // sits outside the block so that the test models' object lives until main returns.
    if (!std::filesystem::exists("assets/modelos/personagens/character-male-a.glb")) {
        acervo.emplace("bench_figuras");
        acervo->ligar_assets_do_projeto();
        acervo->genericos(ididu::teste::clipes_genericos());
        acervo->figura("assets/racas/troll/troll_m.glb", ididu::teste::figura_troll());
        acervo->figura("assets/racas/troll/troll_f.glb", ididu::teste::figura_troll());
        acervo->escrever("assets/racas/troll/manifesto.json", ididu::teste::MANIFESTO_TROLL);
        std::printf("sem o conteúdo do projeto: modelos de teste em %s\n", acervo->pasta().c_str());
    }
    motor::ConfigJanela cj;
    cj.visivel = false;
    cj.sem_tela = true;
    cj.largura = 1280;
    cj.altura = 720;
    std::string erro;
    auto janela = motor::Janela::criar(cj, &erro);
    // Without a window the renderer is not even tried, so the single test on `rend` covers both
    // failures and `erro` holds the reason for whichever came first.
    auto rend = janela ? motor::Renderizador::criar(&erro) : nullptr;
    if (!rend) {
        std::fprintf(stderr, "sem GL: %s\n", erro.c_str());
        return 1;
    }
    motor::Arvore arvore;
    motor::Interface* ui = motor::Interface::instalar(arvore);
    ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
    auto cena = std::make_unique<motor::No>("Bench");
    cena->adicionar_filho(ididu::GaleriaFiguras::multidao(30));
    auto* camada = cena->criar_filho<motor::CamadaCanvas>("Camada", 10);
    auto* fila = camada->criar_filho<motor::CaixaHorizontal>("Retratos");
    const char* racas[] = {"Human", "Dwarf", "Elf", "Troll"};
    for (int i = 0; i < 8; ++i) {
        auto* r = fila->adicionar_filho(std::make_unique<ididu::Retrato>(86));
        // The first four are male and the next four repeat the same races as female, so no race
        // and sex pair occurs twice: i = 1 is a male Dwarf, i = 5 a female one.
        r->configurar(racas[i % 4], i < 4 ? "masculino" : "feminino", i, "R");
    }
    // The tree takes the scene over here; `fila` is still used near the end, so this scene must
    // stay in place until then.
    arvore.mudar_cena_para(std::move(cena));
    arvore.passo(1.0 / 60);

    using Relogio = std::chrono::steady_clock;
    double ms_passo = 0, ms_desenho = 0;
    for (int q = 0; q < quadros; ++q) {
        const auto t0 = Relogio::now();
        arvore.passo(1.0 / 60);
        const auto t1 = Relogio::now();
        rend->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
        const auto t2 = Relogio::now();
        // The first ten frames run but stay out of the sums: with the default 120, the averages
        // divide by 110.
        if (q >= 10) {
            ms_passo += std::chrono::duration<double, std::milli>(t1 - t0).count();
            ms_desenho += std::chrono::duration<double, std::milli>(t2 - t1).count();
        }
    }
    const int n = quadros - 10;
    // These counts belong to the last frame drawn, not to an average, so they are printed before
    // the draws further down.
    const motor::EstatisticasQuadro& e = rend->estatisticas();
    std::printf("30 figuras + 8 estúdios, %d quadros\n", n);
    std::printf("  quadro da árvore (animação, pele, estúdios): %.3f ms de CPU por quadro\n", ms_passo / n);
    std::printf("  desenho: %.3f ms por quadro; chamadas 3D %u, sombra %u, 2D %u, primitivas %llu\n",
                ms_desenho / n, e.chamadas_desenho, e.chamadas_sombra, e.lotes_2d,
                static_cast<unsigned long long>(e.primitivas));
    for (ididu::Estudio* s : ididu::Estudio::todos(arvore)) {
        const ididu::CustoRetrato c = s->custo();
        std::printf("  estúdio %-40s chamadas %llu, triângulos %llu, %s\n", s->chave.c_str(),
                    static_cast<unsigned long long>(c.chamadas),
                    static_cast<unsigned long long>(c.triangulos), c.pausado ? "pausado" : "rodando");
    }
    // Fora de vista: nenhum estúdio desenha.
    fila->esconder();
    // Taken after hiding and before the next frames, so that only draws made while hidden count as
    // a difference.
    std::vector<uint64_t> antes;
    for (ididu::Estudio* s : ididu::Estudio::todos(arvore)) antes.push_back(s->vista->desenhos());
    for (int q = 0; q < 10; ++q) {
        arvore.passo(1.0 / 60);
        rend->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
    }
    size_t i = 0, desenharam = 0;
    for (ididu::Estudio* s : ididu::Estudio::todos(arvore)) desenharam += s->vista->desenhos() != antes[i++];
    std::printf("  retratos escondidos: %zu estúdios desenharam em 10 quadros (esperado 0)\n", desenharam);
    return desenharam == 0 ? 0 : 2;
}
