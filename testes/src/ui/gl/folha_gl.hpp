// Folha de teste da interface do jogo com GL: janela sem tela, renderizador, árvore e interface do
// tamanho pedido. A ordem dos campos dá a destruição certa: a árvore antes do renderizador e da janela.
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/render/gl/renderizador.hpp"
#include "motor/ui/interface.hpp"

#include <memory>
#include <string>

namespace ididu::teste {

struct FolhaGL {
    std::unique_ptr<motor::Janela> janela;
    std::unique_ptr<motor::Renderizador> rend;
    motor::Arvore arvore;
    motor::Interface* ui = nullptr;

    // Falso, com o motivo em `erro`, quando não há contexto GL.
    bool abrir(int largura, int altura, std::string* erro) {
        motor::ConfigJanela cfg;
        cfg.largura = largura;
        cfg.altura = altura;
        cfg.visivel = false;
        cfg.sem_tela = true;
        janela = motor::Janela::criar(cfg, erro);
        if (!janela) return false;
        rend = motor::Renderizador::criar(erro);
        if (!rend) return false;
        ui = motor::Interface::instalar(arvore);
        ui->definir_tamanho_tela(motor::Vetor2(static_cast<float>(largura), static_cast<float>(altura)));
        return true;
    }
};

}  // namespace ididu::teste
