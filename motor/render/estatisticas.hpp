// Estatísticas de um quadro de um alvo (a janela ou um Viewport), preenchidas pelo backend.
// `chamadas_desenho` conta só a geometria 3D do passe de cor (opacos, transparentes, segundo passe);
// céu e pós-processo não entram; sombras e 2D têm contadores próprios.
#pragma once

#include <cstdint>

namespace motor {

struct EstatisticasQuadro {
    uint32_t chamadas_desenho = 0;
    uint32_t chamadas_sombra = 0;
    // Chamadas 2D feitas neste quadro: zero quando a interface não mudou e o alvo dela serviu de novo
    // (docs/render.md); `lotes_2d` é o que ela custa quando é desenhada (os lotes das listas do quadro).
    uint32_t chamadas_2d = 0;
    uint32_t lotes_2d = 0;
    // Listas 2D cujos vértices foram enviados neste quadro (só as que mudaram) e os bytes enviados.
    uint32_t envios_2d = 0;
    uint64_t bytes_2d = 0;
    // Malhas subidas à GPU neste quadro (novas ou de versão mudada, viewports inclusive) e os bytes de
    // vértices e índices: mostra que peças iguais sobem uma vez só.
    uint32_t envios_malhas = 0;
    uint64_t bytes_malhas = 0;
    uint64_t primitivas = 0;        // triângulos (ou linhas/pontos) enviados no passe de cor
    uint32_t objetos = 0;           // nós de geometria desenhados
    uint32_t objetos_cortados = 0;  // descartados pelo frustum, alcance, camadas ou contagem zero
    uint64_t quadro = 0;            // quadro do renderizador em que estas foram medidas
    // Só com `Renderizador::contar_fragmentos` e a extensão de estatísticas do pipeline: invocações do
    // shader de fragmento no passe de cor (o llvmpipe conta 16 por bloco 4×4 sombreado, vivos ou não; é a
    // medida do trabalho de pixel, que triângulos pequenos multiplicam). Zero quando não medido.
    uint64_t fragmentos = 0;
    // Tempos de CPU (ms): a coleta (só código nosso) e a chamada inteira de desenho deste alvo (código
    // nosso + envio ao driver; o GL pode terminar o trabalho depois, em outras threads).
    double ms_coleta = 0;
    double ms_cpu = 0;
};

}  // namespace motor
