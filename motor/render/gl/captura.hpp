// Captura: anda a árvore alguns quadros (para a cena assentar: corrotinas, tweens, viewports de uma vez)
// desenhando cada um, e grava a saída do último como PNG. Usado por `--captura=ARQUIVO.png`.
// O contexto GL (uma Janela, visível ou não) já tem de existir; o renderizador desenha ele mesmo a cada
// quadro, sem depender do gancho de desenho da árvore.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "motor/nucleo/arvore.hpp"
#include "motor/render/gl/renderizador.hpp"

namespace motor {

struct OpcoesCaptura {
    int largura = 1280;
    int altura = 720;
    int quadros_para_assentar = 10;
    double delta = 1.0 / 60.0;
    // Listas 2D da interface a desenhar por cima (opcional), pedidas a cada quadro.
    std::function<const ListasDesenho2D*()> interface;
};

// false (com o motivo em `erro`) se a gravação falhar.
bool capturar(Arvore& arvore, Renderizador& renderizador, const std::string& caminho,
              const OpcoesCaptura& opcoes, std::string* erro = nullptr);
bool capturar(Arvore& arvore, Renderizador& renderizador, const std::string& caminho, int largura, int altura,
              int quadros_para_assentar = 10, std::string* erro = nullptr);

}  // namespace motor
