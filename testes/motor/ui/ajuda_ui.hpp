// Base dos testes de interface: o condutor (eventos sintéticos despachados já, cliques por caminho de nó)
// e o acessório do kit com Interface, tema com fonte real e camada de canvas.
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

// Condutor da interface nos testes: eventos sintéticos despachados já na árvore dada e controles achados
// por caminho de nó a partir da raiz. Serve de base a qualquer acessório de teste que tenha a sua árvore.
class CondutorUi {
  public:
    explicit CondutorUi(Arvore& arvore) : _arvore_conduzida(arvore) {}

    Interface* interface_conduzida() const { return Interface::da_arvore(&_arvore_conduzida); }
    void organizar() {
        if (auto* i = interface_conduzida()) i->organizar();
    }

    // `botoes`: máscara dos botões seguros durante o movimento (arrasto).
    bool mover(Vetor2 p, uint32_t botoes = 0) {
        EventoMovimentoMouse e;
        e.posicao = p;
        e.botoes = botoes;
        return _arvore_conduzida.despachar_evento(e);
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
        return _arvore_conduzida.despachar_evento(e);
    }
    // Clique completo num ponto da tela (movimento, pressão, soltura); devolve se a pressão foi tomada.
    bool clicar(Vetor2 p, BotaoMouse b = BotaoMouse::ESQUERDO) {
        mover(p);
        const bool r = botao(p, true, b);
        botao(p, false, b);
        return r;
    }
    // Clique no centro do controle, depois de organizar o leiaute.
    bool clicar(Controle* c) {
        organizar();
        return clicar(c->rect_global().centro());
    }
    // Clique no controle do caminho (a partir da raiz da árvore); falha o teste quando ele não existe.
    bool clicar(const std::string& caminho) {
        Controle* c = controle(caminho);
        if (!c) {
            ADD_FAILURE() << "nenhum controle em " << caminho;
            return false;
        }
        return clicar(c);
    }
    // Arrasta de `de` até `ate` em dois passos, soltando no fim.
    void arrastar(Vetor2 de, Vetor2 ate, BotaoMouse b = BotaoMouse::ESQUERDO) {
        mover(de);
        botao(de, true, b);
        mover((de + ate) * 0.5f, bit_botao(b));
        mover(ate, bit_botao(b));
        botao(ate, false, b);
    }
    bool roda(Vetor2 p, bool para_baixo) {
        botao(p, true, para_baixo ? BotaoMouse::RODA_BAIXO : BotaoMouse::RODA_CIMA);
        return botao(p, false, para_baixo ? BotaoMouse::RODA_BAIXO : BotaoMouse::RODA_CIMA);
    }
    // Só a pressão (ou só a soltura) de uma tecla; devolve se foi tomada.
    bool tecla(Tecla t, bool pressionado = true, uint8_t mods = 0, bool eco = false) {
        EventoTecla e;
        e.fisica = e.logica = t;
        e.pressionado = pressionado;
        e.modificadores = mods;
        e.eco = eco && pressionado;
        return _arvore_conduzida.despachar_evento(e);
    }
    // Pressão e soltura; devolve se a pressão foi tomada.
    bool apertar(Tecla t, uint8_t mods = 0, bool eco = false) {
        const bool r = tecla(t, true, mods, eco);
        tecla(t, false, mods);
        return r;
    }
    // Texto para o controle em foco.
    bool digitar(const std::string& s) {
        EventoTexto e;
        e.texto = s;
        return _arvore_conduzida.despachar_evento(e);
    }
    Controle* controle(const std::string& caminho) const {
        return _arvore_conduzida.raiz()->obter_no_como<Controle>(caminho);
    }

  private:
    Arvore& _arvore_conduzida;
    uint32_t _botoes = 0;
};

// Acessório dos testes do kit: interface 800×600, tema com DejaVuSans 16, cena "Cena" com a camada
// "Camada" (índice 10) e um ouvinte do que a GUI deixa passar.
class UiTeste : public ::testing::Test, public CondutorUi {
  protected:
    UiTeste() : CondutorUi(arvore) {}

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

    void quadro(double dt = 1.0 / 60) { arvore.passo(dt); }

    Arvore arvore;
    Interface* ui = nullptr;
    std::shared_ptr<const Tema> tema;
    No* cena = nullptr;
    CamadaCanvas* camada = nullptr;
    OuvinteNaoTratado* ouvinte = nullptr;
};

}  // namespace motor::teste
