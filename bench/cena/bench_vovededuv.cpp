// Medida da cidade de pedra: tempo da montagem inteira (a primeira com as texturas de ruído, a mediana das
// seguintes sem elas), o mesmo hash da árvore a cada montagem, e a vista de partida (a câmera atrás do
// jogador no ponto inicial, olhando o vale) a 1280×720 nos presets medio e celular: chamadas de desenho
// (cor e sombra), triângulos, objetos e a mediana do tempo de quadro em 30 quadros. Só a cidade: o
// jogador, os moradores e o HUD ficam de fora. Uso: SDL_VIDEODRIVER=offscreen bench_vovededuv (da raiz do
// projeto, para achar shaders e modelos).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/qualidade_grafica.hpp"
#include "src/cena/vovededuv.hpp"

namespace {

using Relogio = std::chrono::steady_clock;

double ms_desde(Relogio::time_point t) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t).count();
}

// FNV-1a sobre nomes e posições (cm) de todos os nós, na ordem da árvore.
uint64_t hash_de(motor::No& raiz) {
    uint64_t h = 1469598103934665603ull;
    const auto bytes = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    std::function<void(motor::No&)> andar = [&](motor::No& n) {
        bytes(n.nome().data(), n.nome().size());
        if (auto* g = dynamic_cast<motor::No3D*>(&n)) {
            const motor::Vetor3 p = g->posicao();
            for (int i = 0; i < 3; ++i) {
                const int32_t cm = static_cast<int32_t>(std::lround(p[i] * 100.0f));
                bytes(&cm, sizeof cm);
            }
        }
        for (motor::No* f : n.filhos()) andar(*f);
    };
    andar(raiz);
    return h;
}

}  // namespace

int main() {
    std::vector<double> tempos;
    uint64_t primeiro = 0;
    bool igual = true;
    for (int i = 0; i < 6; ++i) {
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        const auto t = Relogio::now();
        auto* c = arvore.raiz()->criar_filho<ididu::CidadeVovededuv>();
        tempos.push_back(ms_desde(t));
        const uint64_t h = hash_de(*c);
        if (i == 0) primeiro = h;
        igual = igual && h == primeiro;
    }
    std::vector<double> quentes(tempos.begin() + 1, tempos.end());
    std::sort(quentes.begin(), quentes.end());
    std::printf("vovededuv: primeira montagem %.1f ms (com texturas de ruído), mediana das outras %.1f ms\n",
                tempos[0], quentes[quentes.size() / 2]);
    std::printf("vovededuv: hash %016llx, %s em 6 montagens\n", static_cast<unsigned long long>(primeiro),
                igual ? "igual" : "DIFERENTE");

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
    for (const char* preset : {"medio", "celular"}) {
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        auto* cidade = arvore.raiz()->criar_filho<ididu::CidadeVovededuv>();
        // A câmera de partida: atrás do jogador em INICIO, à distância e na arfagem padrão, olhando o norte.
        const float d = ididu::Escala::CAMERA_DISTANCIA, arfagem = ididu::Escala::CAMERA_PITCH;
        const motor::Vetor3 pivo = ididu::CidadeVovededuv::INICIO + motor::Vetor3(0, 1.5f, 0);
        auto* cam = arvore.raiz()->criar_filho<motor::Camera3D>("Camera");
        cam->definir_posicao_rotacao(pivo + motor::Vetor3(0, -std::sin(arfagem) * d, std::cos(arfagem) * d),
                                     motor::Vetor3(motor::graus(arfagem), 0, 0));
        cam->fov = ididu::Escala::CAMERA_FOV;
        cam->tornar_atual();
        auto* q = arvore.raiz()->criar_filho<ididu::QualidadeGrafica>();
        q->medir_automatico = false;
        ididu::CicloDia* ciclo = cidade->ciclo;
        q->configurar(
            cidade, [cam] { return cam; }, ciclo ? ciclo->ambiente() : nullptr,
            ciclo ? ciclo->sol() : nullptr, ciclo ? ciclo->ceu() : nullptr);
        q->aplicar(preset);
        std::vector<double> quadros;
        motor::EstatisticasQuadro e;
        for (int i = 0; i < 33; ++i) {
            const auto t = Relogio::now();
            arvore.passo(1.0 / 60.0);
            r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo());
            if (i >= 3) quadros.push_back(ms_desde(t));
            e = r->estatisticas();
        }
        std::sort(quadros.begin(), quadros.end());
        std::printf(
            "vista de partida em %s, 1280x720: %llu chamadas de desenho (+%llu de sombra), %llu triângulos, "
            "%llu objetos, quadro mediano %.1f ms\n",
            preset, static_cast<unsigned long long>(e.chamadas_desenho),
            static_cast<unsigned long long>(e.chamadas_sombra), static_cast<unsigned long long>(e.primitivas),
            static_cast<unsigned long long>(e.objetos), quadros[quadros.size() / 2]);
    }
    return igual && r->falhas_shader() == 0 ? 0 : 1;
}
