// Medida da aldeia do pântano: tempo da montagem inteira (a primeira com as texturas de ruído, a mediana
// das seguintes, que as acham prontas), o mesmo hash a cada montagem, e a vista de partida da cena da
// cidade (jogador, HUD, moradores) a 1280×720 em cada preset (chamadas, triângulos, mediana do quadro
// com o GL terminado em 20 quadros). Uso: SDL_VIDEODRIVER=offscreen bench_radazuzor [--detalhe |
// --so-montagem] (da raiz do projeto, para achar shaders e modelos).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/sistema.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/plataforma/tela_sistema.hpp"
#include "src/cena/radazuzor.hpp"

namespace {

using Relogio = std::chrono::steady_clock;

double ms_desde(Relogio::time_point t) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t).count();
}

uint64_t hash_de(const ididu::RadazuzorCidade& c) {
    uint64_t h = 1469598103934665603ull;
    const auto f = [&](float x) {
        uint32_t b;
        std::memcpy(&b, &x, 4);
        h = (h ^ b) * 1099511628211ull;
    };
    for (const auto* lista : {&c.arvores, &c.juncos})
        for (const auto& t : *lista)
            for (int i = 0; i < 3; ++i) f(t.origem[i]);
    for (const auto& s : c.agua_pantano()->saidas) f(s.pos.x), f(s.pos.z);
    return h;
}

// O grupo de um nó: o caminho até dois níveis abaixo do construtor da cidade.
std::string grupo_de(const motor::No* n) {
    std::vector<std::string> nomes;
    bool na_cidade = false;
    for (const motor::No* p = n; p; p = p->pai()) {
        if (dynamic_cast<const ididu::RadazuzorCidade*>(p)) {
            na_cidade = true;
            break;
        }
        nomes.push_back(p->nome());
    }
    // Na cidade, o grupo de cima (as malhas fundidas juntas); fora dela, a figura.
    const size_t niveis = na_cidade ? 1 : 3;
    std::string g = na_cidade ? "" : "cena:";
    for (size_t i = nomes.size(); i-- > 0 && nomes.size() - i <= niveis;)
        g += (g.empty() ? "" : "/") + nomes[i];
    if (na_cidade && g.rfind(ididu::PREFIXO_FUNDIDA, 0) == 0) g = ididu::PREFIXO_FUNDIDA;
    return g;
}

void detalhar(const motor::No* raiz) {
    motor::CenaColetada c;
    motor::OpcoesColeta o;
    o.aspecto = 1280.0f / 720.0f;
    motor::coletar_cena(raiz, o, c);
    std::map<std::string, std::array<uint64_t, 3>> por_grupo;  // chamadas, triângulos, sombra
    for (const auto* lista : {&c.opacos, &c.transparentes, &c.overlays})
        for (const motor::ItemDesenho& it : *lista) {
            std::string nome = grupo_de(it.no);
            if (nome == ididu::PREFIXO_FUNDIDA && it.material) {
                nome += ":" + it.material->nome();
                if (std::getenv("DETALHE_FUNDIDA"))
                    std::printf(
                        "    %s %s camadas %u ov %d alcance %.0f-%.0f sombra %d prim %d centro %.0f,%.0f\n",
                        nome.c_str(), ididu::chave_material(*it.material).c_str(), it.no->camadas(),
                        it.no->material_overlay ? 1 : 0, it.no->alcance_inicio, it.no->alcance_fim,
                        int(it.no->sombra), int(it.malha->eh_primitiva()), it.caixa.centro().x,
                        it.caixa.centro().z);
            }
            auto& g = por_grupo[nome];
            g[0] += 1;
            if (it.malha && it.superficie < it.malha->contar_superficies()) {
                const motor::ArraysSuperficie& a = it.malha->arrays(it.superficie);
                const size_t n = a.indices.empty() ? a.posicoes.size() : a.indices.size();
                g[1] += uint64_t(n / 3) * it.instancias;
            }
        }
    for (const motor::ItemDesenho& it : c.sombra) por_grupo[grupo_de(it.no)][2] += 1;
    for (const auto& [g, v] : por_grupo)
        std::printf("  %-48s %4llu chamadas %8llu triângulos %4llu de sombra\n", g.c_str(),
                    static_cast<unsigned long long>(v[0]), static_cast<unsigned long long>(v[1]),
                    static_cast<unsigned long long>(v[2]));
}

}  // namespace

int main(int argc, char** argv) {
    // `--so-montagem`: só as montagens (para o perfilador).
    // `--detalhe`: o que a coleta desenha, por grupo da cidade.
    const bool so_montagem = argc > 1 && std::strcmp(argv[1], "--so-montagem") == 0;
    const bool detalhe = argc > 1 && std::strcmp(argv[1], "--detalhe") == 0;
    std::vector<double> tempos;
    uint64_t primeiro = 0;
    bool igual = true;
    for (int i = 0; i < 6; ++i) {
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        const auto t = Relogio::now();
        auto* c = arvore.raiz()->criar_filho<ididu::RadazuzorCidade>();
        tempos.push_back(ms_desde(t));
        const uint64_t h = hash_de(*c);
        if (i == 0) primeiro = h;
        igual = igual && h == primeiro;
    }
    std::vector<double> quentes(tempos.begin() + 1, tempos.end());
    std::sort(quentes.begin(), quentes.end());
    std::printf("radazuzor: primeira montagem %.1f ms (com texturas de ruído), mediana das outras %.1f ms\n",
                tempos[0], quentes[quentes.size() / 2]);
    std::printf("radazuzor: hash %016llx, %s em 6 montagens\n", static_cast<unsigned long long>(primeiro),
                igual ? "igual" : "DIFERENTE");
    if (so_montagem) return igual ? 0 : 1;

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
    // A Tela de verdade: o aplicador do preset muda a escala 3D, o MSAA e o limiar de detalhe do
    // renderizador como no programa (sem ela a vista fica a 1,0 em todo preset).
    motor::Sistema sistema;
    sistema.definir_janela(janela.get());
    ididu::TelaSistema tela(sistema, *janela, *r, false);
    motor::SubstituirServico<ididu::Tela> servico_tela(std::string(ididu::Tela::NOME_SERVICO), &tela);
    ididu::registrar_cena_radazuzor_cidade();
    // A vista de partida da cidade (o jogador no cais, a câmera dele) em cada preset, pelo aplicador de
    // qualidade da própria cena.
    bool ok = igual;
    for (const char* preset : {"celular", "baixo", "medio"}) {
        ididu::Config config;
        config.preset = preset;
        motor::SubstituirServico<ididu::Config> sub("Config", &config);
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        arvore.mudar_cena_para(ididu::montar_cena_cidade("radazuzor"));
        // 1,5 s sem desenhar: a câmera assenta e o cuidado dos NPCs já escondeu os de longe.
        for (int i = 0; i < 90; ++i) arvore.passo(1.0 / 60.0);
        std::vector<double> quadros;
        for (int i = 0; i < 23; ++i) {
            const auto t = Relogio::now();
            arvore.passo(1.0 / 60.0);
            r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo());
            r->terminar();
            if (i >= 3) quadros.push_back(ms_desde(t));
        }
        std::sort(quadros.begin(), quadros.end());
        const motor::EstatisticasQuadro& e = r->estatisticas();
        std::printf(
            "partida a 1280x720, %s: %u chamadas 3D (%u de sombra), %llu triângulos, %u objetos, quadro "
            "mediano %.1f ms (coleta %.2f ms, envio do desenho %.1f ms no último)\n",
            preset, e.chamadas_desenho, e.chamadas_sombra, static_cast<unsigned long long>(e.primitivas),
            e.objetos, quadros[quadros.size() / 2], e.ms_coleta, e.ms_cpu);
        if (detalhe) detalhar(arvore.raiz());
        ok = ok && r->falhas_shader() == 0;
    }
    return ok ? 0 : 1;
}
