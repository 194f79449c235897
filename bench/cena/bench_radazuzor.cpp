// Medida da aldeia do pântano: tempo da montagem inteira (a primeira com as texturas de ruído, a mediana
// das seguintes sem elas), o mesmo hash a cada montagem, e um quadro da chegada a 1280×720 (chamadas,
// triângulos, mediana do tempo de quadro em 30 quadros). Uso: SDL_VIDEODRIVER=offscreen bench_radazuzor
// (da raiz do projeto, para achar shaders e modelos).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "src/cena/componentes/agua.hpp"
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

}  // namespace

int main(int argc, char** argv) {
    // `--so-montagem`: só as montagens (para o perfilador).
    const bool so_montagem = argc > 1 && std::strcmp(argv[1], "--so-montagem") == 0;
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
    motor::Arvore arvore;
    motor::MundoFisico::garantir(arvore);
    arvore.mudar_cena_para(ididu::montar_cena_radazuzor_cidade());
    std::vector<double> quadros;
    for (int i = 0; i < 33; ++i) {
        const auto t = Relogio::now();
        arvore.passo(1.0 / 60.0);
        r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo());
        if (i >= 3) quadros.push_back(ms_desde(t));
    }
    std::sort(quadros.begin(), quadros.end());
    const motor::EstatisticasQuadro& e = r->estatisticas();
    std::printf(
        "chegada a 1280x720: %llu chamadas de desenho, %llu triângulos, %llu objetos, quadro mediano %.1f "
        "ms\n",
        static_cast<unsigned long long>(e.chamadas_desenho), static_cast<unsigned long long>(e.primitivas),
        static_cast<unsigned long long>(e.objetos), quadros[quadros.size() / 2]);
    return igual && r->falhas_shader() == 0 ? 0 : 1;
}
