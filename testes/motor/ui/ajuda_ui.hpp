// Base dos testes de interface: árvore com Interface, tema com fonte real, camada de canvas,
// eventos sintéticos despachados já e acesso por caminho de nó.
#pragma once

#include "motor/entrada/evento.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/texto/face.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace motor::teste {

inline std::string raiz_projeto() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return r ? r : ".";
}

inline std::shared_ptr<const Fonte> fonte_teste(const std::string& arquivo = "DejaVuSans.ttf",
                                                int peso = 400) {
    auto face = Face::carregar(raiz_projeto() + "/assets/fontes/" + arquivo);
    if (!face) return nullptr;
    return std::make_shared<const Fonte>(face, peso);
}

// Nó que registra o que chega ao estágio depois da GUI (atalhos do jogo).
class OuvinteNaoTratado : public No {
  public:
    OuvinteNaoTratado() : No("Ouvinte") {}
    std::vector<Tecla> teclas;
    int cliques = 0;

  protected:
    void _entrada_nao_tratada(EventoEntrada& e) override {
        if (auto* t = dynamic_cast<EventoTecla*>(&e); t && t->pressionado) teclas.push_back(t->fisica);
        if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e); b && b->pressionado) ++cliques;
    }
};

class UiTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        ui = Interface::instalar(arvore);
        ui->definir_tamanho_tela(Vetor2(800, 600));
        auto t = std::make_shared<Tema>();
        t->fonte_padrao = fonte_teste();
        t->tamanho_fonte_padrao = 16;
        tema = t;
        cena = arvore.raiz()->criar_filho<No>("Cena");
        camada = cena->criar_filho<CamadaCanvas>("Camada", 10);
        camada->definir_tema(tema);
        ouvinte = cena->criar_filho<OuvinteNaoTratado>();
    }

    template <class T>
    T* no(const std::string& caminho) {
        return arvore.raiz()->obter_no_como<T>("Cena/Camada/" + caminho);
    }

    void organizar() { ui->organizar(); }
    void quadro(double dt = 1.0 / 60) { arvore.passo(dt); }

    bool mover(Vetor2 p) {
        EventoMovimentoMouse e;
        e.posicao = p;
        return arvore.despachar_evento(e);
    }
    bool botao(Vetor2 p, bool pressionado, BotaoMouse b = BotaoMouse::ESQUERDO) {
        EventoBotaoMouse e;
        e.botao = b;
        e.posicao = p;
        e.pressionado = pressionado;
        if (!e_botao_de_roda(b)) {
            _botoes = pressionado ? (_botoes | bit_botao(b)) : (_botoes & ~bit_botao(b));
            e.botoes = _botoes;
        }
        return arvore.despachar_evento(e);
    }
    // Clique completo no centro do controle (movimento, pressão, soltura).
    void clicar(Controle* c) {
        organizar();
        const Vetor2 p = c->rect_global().centro();
        mover(p);
        botao(p, true);
        botao(p, false);
    }
    bool roda(Vetor2 p, bool para_baixo) {
        botao(p, true, para_baixo ? BotaoMouse::RODA_BAIXO : BotaoMouse::RODA_CIMA);
        return botao(p, false, para_baixo ? BotaoMouse::RODA_BAIXO : BotaoMouse::RODA_CIMA);
    }
    bool tecla(Tecla t, bool pressionado = true, uint8_t mods = 0, bool eco = false) {
        EventoTecla e;
        e.fisica = e.logica = t;
        e.pressionado = pressionado;
        e.modificadores = mods;
        e.eco = eco;
        return arvore.despachar_evento(e);
    }
    // Pressão e soltura; devolve se a pressão foi tratada.
    bool apertar(Tecla t, uint8_t mods = 0) {
        const bool r = tecla(t, true, mods);
        tecla(t, false, mods);
        return r;
    }
    bool digitar(const std::string& s) {
        EventoTexto e;
        e.texto = s;
        return arvore.despachar_evento(e);
    }

    Arvore arvore;
    Interface* ui = nullptr;
    std::shared_ptr<const Tema> tema;
    No* cena = nullptr;
    CamadaCanvas* camada = nullptr;
    OuvinteNaoTratado* ouvinte = nullptr;

  private:
    uint32_t _botoes = 0;
};

}  // namespace motor::teste
