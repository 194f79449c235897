// Medida da aldeia do pântano: tempo da montagem inteira (a primeira com as texturas de ruído, a mediana
// das seguintes, que as acham prontas), o mesmo hash a cada montagem, e a vista de partida da cena da
// cidade (jogador, HUD desenhado por cima, moradores) a 1280×720 em cada preset (chamadas, triângulos,
// mediana do quadro com o GL terminado em 20 quadros, e o tempo de CPU por quadro da thread principal — onde
// o GL de software sombreia os vértices, recorta e monta os triângulos — e do processo inteiro). Uso:
// SDL_VIDEODRIVER=offscreen bench_radazuzor [--detalhe | --so-montagem] [--quadros=N]
// [--vista=ARQ.png:x,y,z:ax,ay,az] [PRESET...] (da raiz do projeto, para achar shaders e modelos; sem preset,
// celular, baixo e medio). `--vista` grava, depois da medida de cada preset, a cena vista de (x, y, z) para
// (ax, ay, az) em ARQ-PRESET.png (a mesma vista antes e depois de mudar a cidade: de baixo, da água).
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

#include <time.h>

#include "bench/comum/tela_medida.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/interface.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/logica/orcamento.hpp"
#include "src/ui/tema.hpp"

namespace {

using Relogio = std::chrono::steady_clock;

double ms_desde(Relogio::time_point t) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t).count();
}

// Tempo de CPU (ms) do relógio dado: da thread que chama ou do processo inteiro.
double ms_cpu(clockid_t relogio) {
    timespec t{};
    clock_gettime(relogio, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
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

// Com o limiar de detalhe do preset, como na coleta do quadro medido.
void detalhar(const motor::No* raiz, float limiar_lod) {
    motor::CenaColetada c;
    motor::OpcoesColeta o;
    o.aspecto = 1280.0f / 720.0f;
    o.limiar_lod = limiar_lod;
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
                size_t n = a.indices.empty() ? a.posicoes.size() : a.indices.size();
                if (it.n_faixas > 0) {
                    n = 0;
                    for (uint32_t f = 0; f < it.n_faixas; ++f) n += c.faixas[it.faixas + f].contagem;
                }
                g[1] += uint64_t(n / 3) * it.instancias;
            }
        }
    for (const motor::ItemDesenho& it : c.sombra) por_grupo[grupo_de(it.no)][2] += 1;
    if (std::getenv("DETALHE_DISTANCIA")) {
        // Triângulos por distância à câmera (centro do triângulo) e se o centro cai na tela.
        const motor::Vetor3 olho = c.camera_global.origem;
        const motor::Matriz4 vp = c.projecao * c.visao;
        std::map<std::string, std::array<uint64_t, 12>> hist;
        const float limites[5] = {15, 30, 60, 120, 1e9f};
        for (const motor::ItemDesenho& it : c.opacos) {
            if (!it.malha || it.superficie >= it.malha->contar_superficies()) continue;
            std::string nome = it.material ? it.material->nome() : "?";
            if (it.multimalha) nome = "mm:" + nome;
            auto& h = hist[nome];
            const motor::ArraysSuperficie& a = it.malha->arrays(it.superficie);
            for (uint32_t k = 0; k < it.instancias; ++k) {
                const uint32_t inst = it.escolhidas == motor::ItemDesenho::SEM_ESCOLHA
                                          ? k
                                          : c.instancias_escolhidas[it.escolhidas + k];
                const motor::Transformacao xf =
                    it.multimalha ? it.global * it.multimalha->transformacao(inst) : it.global;
                // Só as faixas dos aglomerados escolhidos, quando o item as tem.
                std::vector<motor::FaixaIndices> faixas;
                for (uint32_t f = 0; f < it.n_faixas; ++f) faixas.push_back(c.faixas[it.faixas + f]);
                if (faixas.empty()) faixas.push_back({0, uint32_t(a.contar_indices())});
                for (const motor::FaixaIndices& f : faixas)
                    for (size_t t = f.primeiro; t + 2 < size_t(f.primeiro) + f.contagem; t += 3) {
                        const motor::Vetor3 p =
                            xf.aplicar((a.posicoes[a.indice(t)] + a.posicoes[a.indice(t + 1)] +
                                        a.posicoes[a.indice(t + 2)]) /
                                       3.0f);
                        const float d = glm::length(p - olho);
                        const glm::vec4 q = vp * glm::vec4(p, 1);
                        const bool tela = q.w > 0 && std::abs(q.x) <= q.w && std::abs(q.y) <= q.w;
                        int b = 0;
                        while (d > limites[b]) ++b;
                        h[size_t(b)] += 1;
                        if (tela) h[size_t(6 + b)] += 1;
                    }
            }
        }
        for (const motor::ItemDesenho& it : c.opacos) {
            const auto* im = dynamic_cast<const motor::InstanciaMalha*>(it.no);
            if (!im || !im->malha() || im->malha()->niveis_detalhe().empty() || !c.camera) continue;
            const float d = glm::length(it.caixa.centro() - olho);
            const float tela =
                glm::length(it.caixa.tamanho) * 0.5f / (d * std::tan(motor::radianos(c.camera->fov) * 0.5f));
            std::printf("  com níveis: %s a %.0f m, tela %.2f, %s\n",
                        it.material ? it.material->nome().c_str() : "?", d, tela,
                        it.malha == im->malha().get() ? "inteira" : "de longe");
        }
        std::printf("  %-30s %s\n", "material", "triângulos até 15/30/60/120/mais m (centro na tela)");
        for (const auto& [nome, h] : hist)
            std::printf("  %-30s %7llu %7llu %7llu %7llu %7llu   (%llu %llu %llu %llu %llu)\n", nome.c_str(),
                        (unsigned long long)h[0], (unsigned long long)h[1], (unsigned long long)h[2],
                        (unsigned long long)h[3], (unsigned long long)h[4], (unsigned long long)h[6],
                        (unsigned long long)h[7], (unsigned long long)h[8], (unsigned long long)h[9],
                        (unsigned long long)h[10]);
    }
    for (const auto& [g, v] : por_grupo)
        std::printf("  %-48s %4llu chamadas %8llu triângulos %4llu de sombra\n", g.c_str(),
                    static_cast<unsigned long long>(v[0]), static_cast<unsigned long long>(v[1]),
                    static_cast<unsigned long long>(v[2]));
}

}  // namespace

int main(int argc, char** argv) {
    // `--so-montagem`: só as montagens (para o perfilador).
    // `--detalhe`: o que a coleta desenha, por grupo da cidade.
    bool so_montagem = false, detalhe = false;
    int n_quadros = 20;
    std::vector<std::string> presets;
    std::string vista_arquivo;
    motor::Vetor3 vista_de(0), vista_para(0);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--so-montagem") == 0)
            so_montagem = true;
        else if (std::strcmp(argv[i], "--detalhe") == 0)
            detalhe = true;
        else if (std::strncmp(argv[i], "--vista=", 8) == 0) {
            const std::string v = argv[i] + 8;
            const size_t a = v.find(':');
            float x = 0, y = 0, z = 0, ax = 0, ay = 0, az = 0;
            if (a == std::string::npos ||
                std::sscanf(v.c_str() + a + 1, "%f,%f,%f:%f,%f,%f", &x, &y, &z, &ax, &ay, &az) != 6) {
                std::fprintf(stderr, "--vista=ARQ.png:x,y,z:ax,ay,az\n");
                return 2;
            }
            vista_arquivo = v.substr(0, a);
            vista_de = motor::Vetor3(x, y, z);
            vista_para = motor::Vetor3(ax, ay, az);
        } else if (std::strncmp(argv[i], "--quadros=", 10) == 0)
            n_quadros = std::max(1, std::atoi(argv[i] + 10));
        else if (ididu::Orcamento::existe(argv[i]))
            presets.emplace_back(argv[i]);
        else {
            std::fprintf(stderr, "opção ou preset desconhecido: %s (presets: celular, baixo, medio, alto)\n",
                         argv[i]);
            return 2;
        }
    }
    if (presets.empty()) presets = {"celular", "baixo", "medio"};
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

    const auto medida = bench::TelaMedida::criar(1280, 720, "bench_radazuzor");
    if (!medida) return 1;
    motor::Renderizador* r = &medida->renderizador();
    ididu::registrar_cena_radazuzor_cidade();
    // A vista de partida da cidade (o jogador no cais, a câmera dele) em cada preset, pelo aplicador de
    // qualidade da própria cena.
    bool ok = igual;
    for (const std::string& preset : presets) {
        ididu::Config config;
        config.preset = preset;
        motor::SubstituirServico<ididu::Config> sub("Config", &config);
        motor::Arvore arvore;
        motor::MundoFisico::garantir(arvore);
        // A interface com o tema do jogo, como no programa: o HUD entra no quadro medido.
        motor::Interface* ui = motor::Interface::instalar(arvore);
        ui->definir_tema_padrao(ididu::Tema::criar());
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        arvore.mudar_cena_para(ididu::montar_cena_cidade("radazuzor"));
        // 1,5 s sem desenhar: a câmera assenta e o cuidado dos NPCs já escondeu os de longe.
        for (int i = 0; i < 90; ++i) arvore.passo(1.0 / 60.0);
        std::vector<double> quadros, cpu_principal, cpu_processo, logica;
        for (int i = 0; i < n_quadros + 3; ++i) {
            const auto t = Relogio::now();
            const double c0 = ms_cpu(CLOCK_THREAD_CPUTIME_ID), p0 = ms_cpu(CLOCK_PROCESS_CPUTIME_ID);
            arvore.passo(1.0 / 60.0);
            const double ms_logica = ms_desde(t);
            r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
            r->terminar();
            if (i < 3) continue;
            quadros.push_back(ms_desde(t));
            logica.push_back(ms_logica);
            cpu_principal.push_back(ms_cpu(CLOCK_THREAD_CPUTIME_ID) - c0);
            cpu_processo.push_back(ms_cpu(CLOCK_PROCESS_CPUTIME_ID) - p0);
        }
        std::sort(quadros.begin(), quadros.end());
        const motor::EstatisticasQuadro& e = r->estatisticas();
        std::printf(
            "partida a 1280x720, %s: %u chamadas 3D (%u de sombra), %llu triângulos, %u objetos, quadro "
            "mediano %.1f ms (quartis %.1f–%.1f; lógica %.1f ms, coleta %.2f ms, envio do desenho %.1f ms no "
            "último; CPU por quadro %.1f ms na thread principal, %.1f ms no processo)\n",
            preset.c_str(), e.chamadas_desenho, e.chamadas_sombra,
            static_cast<unsigned long long>(e.primitivas), e.objetos, quadros[quadros.size() / 2],
            quadros[quadros.size() / 4], quadros[quadros.size() * 3 / 4], mediana(logica), e.ms_coleta,
            e.ms_cpu, mediana(cpu_principal), mediana(cpu_processo));
        // Um quadro a mais, fora da medida, contando o trabalho de pixel (a contagem espera o GL).
        r->contar_fragmentos = true;
        r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
        r->contar_fragmentos = false;
        if (const uint64_t f = r->estatisticas().fragmentos; f > 0) {
            const double pixels = 1280.0 * 720.0 * double(r->vista.escala_3d) * double(r->vista.escala_3d);
            std::printf(
                "partida a 1280x720, %s: %.0f mil invocações de fragmento no passe de cor (%.1f por "
                "pixel do 3D)\n",
                preset.c_str(), double(f) / 1000.0, double(f) / pixels);
        }
        if (detalhe) detalhar(arvore.raiz(), r->vista.limiar_lod);
        if (!vista_arquivo.empty()) {
            // Primeiro a vista de partida (o último quadro medido), depois a pedida.
            const auto gravar = [&](const std::string& sufixo) {
                std::string arq = vista_arquivo;
                const size_t ponto = arq.rfind(".png");
                arq.insert(ponto == std::string::npos ? arq.size() : ponto, "-" + preset + sufixo);
                std::string erro_png;
                if (!r->salvar_png(arq, &erro_png)) std::fprintf(stderr, "vista: %s\n", erro_png.c_str());
            };
            gravar("-partida");
            auto* cam = arvore.raiz()->criar_filho<motor::Camera3D>("CameraDaVista");
            cam->definir_posicao(vista_de);
            cam->olhar_para(vista_para);
            cam->longe = 2000.0f;
            cam->tornar_atual();
            for (int i = 0; i < 3; ++i) {
                arvore.passo(1.0 / 60.0);
                // A cidade só, sem o HUD por cima, para comparar com a mesma vista de antes.
                r->desenhar(arvore.raiz(), 1280, 720, arvore.tempo());
            }
            r->terminar();
            gravar("");
        }
        ok = ok && r->falhas_shader() == 0;
    }
    return ok ? 0 : 1;
}
