// Medida da reprodução de uma rodada longa: 60 eventos (golpes, críticos, poderes, poções, estados)
// tocados na arena um depois do outro, com as esperas que ela pede, enquanto a sobreposição recebe as
// linhas. Os dois lutadores são os modelos do jogo (o troll com o kit da raça e o lobo do arquivo). Mede, por
// quadro, o passo da árvore e a coleta e envio do desenho (CPU da thread do jogo) e conta as chamadas de
// desenho 3D; imprime medianas e máximos. No llvmpipe o envio inclui o trabalho de vértices do driver na
// mesma thread: o passo da árvore sai à parte. Uso: SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4 bench_combate
// (da raiz do projeto, ou com IDIDU_RAIZ).
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/ui/interface.hpp"
#include "src/cena/arena.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/cena/modelo_monstro.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/ui/combate.hpp"
#include "src/ui/tema.hpp"

#include <time.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double ms_cpu_thread() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const char* EVENTOS[] = {
    R"({"tipo":"hit","ator":"jogador","alvo":"inimigo","dano":9,"texto":"Golpe."})",
    R"({"tipo":"hit","ator":"inimigo","alvo":"jogador","dano":12,"critico":true,"texto":"Crítico."})",
    R"({"tipo":"power","ator":"jogador","alvo":"inimigo","texto":"Grumm usa Pulso Arcano."})",
    R"({"tipo":"periodic","alvo":"inimigo","efeito":"Veneno","dano":3,"texto":"Veneno."})",
    R"({"tipo":"potion","ator":"jogador","quantidade":20,"texto":"Poção."})",
    R"({"tipo":"power","ator":"inimigo","alvo":"jogador","texto":"Lobo usa Drenar Vida."})",
    R"({"tipo":"dodge","ator":"inimigo","alvo":"jogador","texto":"Esquiva."})",
    R"({"tipo":"applied","alvo":"inimigo","efeito":"stun","texto":"Atordoado."})",
    R"({"tipo":"healed","ator":"jogador","quantidade":5,"texto":"Cura."})",
    R"({"tipo":"telegraph","ator":"inimigo","texto":"Prepara."})",
};

}  // namespace

int main() {
    std::string erro;
    motor::ConfigJanela cfg;
    cfg.largura = 1280;
    cfg.altura = 720;
    cfg.visivel = false;
    cfg.sem_tela = true;
    auto janela = motor::Janela::criar(cfg, &erro);
    if (!janela) return std::fprintf(stderr, "sem janela: %s\n", erro.c_str()), 1;
    auto rend = motor::Renderizador::criar(&erro);
    if (!rend) return std::fprintf(stderr, "sem GL: %s\n", erro.c_str()), 1;
    rend->vista.msaa = 2;  // o "medio"
    {
        motor::Arvore arvore;
        motor::Interface* ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(motor::Vetor2(1280, 720));
        ui->definir_tema_padrao(ididu::Tema::criar());
        auto* cena = arvore.raiz()->criar_filho<motor::No3D>("Cena");
        auto chao = motor::MaterialPadrao::criar();
        chao->albedo = motor::Cor(0.35f, 0.3f, 0.22f);
        cena->criar_filho<motor::InstanciaMalha>("Chao", motor::malha_plano(motor::Vetor2(40, 40)), chao);
        auto* arena = cena->adicionar_filho(std::make_unique<ididu::Arena>());
        auto* ui_c = cena->adicionar_filho(std::make_unique<ididu::SobreposicaoCombate>());
        ui_c->definir_arena(arena);
        motor::Valor visual = motor::Valor::object();
        visual["raca"] = "Troll";
        visual["sexo"] = "masculino";
        arena->iniciar(visual, "fera", 7, "beast", "Lobo das Brumas");
        // Confere que a medida é com os modelos de verdade (e não com as figuras de reserva).
        auto* lutador = dynamic_cast<ididu::LutadorModelo*>(arena->lutador());
        auto* monstro = dynamic_cast<ididu::MonstroModelo*>(arena->monstro());
        if (!lutador || !monstro || !monstro->modelo()->corpo)
            return std::fprintf(stderr, "sem os modelos do jogo (rode da raiz do projeto)\n"), 1;
        std::printf("lutador: %s (%s), monstro: %s\n", lutador->raca.c_str(),
                    lutador->tem_modelo_proprio() ? "kit da raça" : "genérico",
                    monstro->modelo()->modelo.c_str());
        ui_c->mostrar(motor::Valor::parse(
            R"({"lugar":"Arena","rodada":1,"jogador":{"nome":"Grumm"},"inimigo":{"nome":"Lobo"}})"));
        std::vector<double> cpu, cpu_arvore;
        size_t max_chamadas = 0;
        double espera = 0;
        int tocados = 0;
        for (int q = 0; q < 2000 && tocados < 70; ++q) {
            const double t0 = ms_cpu_thread();
            if (espera <= 0 && tocados < 60) {
                const motor::Valor ev = motor::Valor::parse(EVENTOS[tocados % 10]);
                espera = arena->tocar_evento(ev, 2.4);
                ui_c->mostrar_texto(motor::ler_texto(ev, "texto"), "strike", "Golpe");
                ++tocados;
            } else if (tocados >= 60 && espera <= 0) {
                ++tocados;  // alguns quadros depois do último evento, com os efeitos ainda no ar
                espera = 0.1;
            }
            arvore.passo(1.0 / 60.0);
            const double t_arvore = ms_cpu_thread();
            rend->desenhar(arvore.raiz(), 1280, 720, arvore.tempo(), ui->listas_para_desenho());
            const double t1 = ms_cpu_thread();
            rend->terminar();
            espera -= 1.0 / 60.0;
            if (q < 10) continue;
            cpu.push_back(t1 - t0);
            cpu_arvore.push_back(t_arvore - t0);
            max_chamadas = std::max<size_t>(max_chamadas, rend->estatisticas().chamadas_desenho);
        }
        std::sort(cpu.begin(), cpu.end());
        std::sort(cpu_arvore.begin(), cpu_arvore.end());
        std::printf(
            "passo da árvore (eventos, efeitos, partículas, sobreposição): mediana %.3f ms, p90 %.3f ms\n",
            cpu_arvore[cpu_arvore.size() / 2], cpu_arvore[cpu_arvore.size() * 9 / 10]);
        std::printf(
            "rodada de 60 eventos: %zu quadros, CPU por quadro (árvore + coleta e envio, com o driver) "
            "mediana %.3f ms, "
            "p90 %.3f ms, máximo %.3f ms; chamadas 3D no máximo %zu\n",
            cpu.size(), cpu[cpu.size() / 2], cpu[cpu.size() * 9 / 10], cpu.back(), max_chamadas);
        cena->liberar_depois();
        arvore.passo(1.0 / 60);
    }
    return 0;
}
