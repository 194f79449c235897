// Estágios de entrada da árvore com eventos sintéticos: entrada antecipada -> GUI -> não tratada
// -> cena; um evento tratado para onde foi tratado. E o mapa ligado à árvore: eventos de ação
// enviados pelo código e "acabou de pressionar" visto por um único passo de física.
#include "motor/entrada/entrada_arvore.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace motor {
namespace {

struct Registro {
    std::vector<std::string> etapas;
};

class NoOuvinte : public No {
  public:
    NoOuvinte(Registro* r, bool tratar_cedo, bool tratar_tarde)
        : No("Ouvinte"), _r(r), _tratar_cedo(tratar_cedo), _tratar_tarde(tratar_tarde) {}

  protected:
    void _entrada(EventoEntrada& e) override {
        _r->etapas.push_back("antecipada");
        if (_tratar_cedo) e.tratado = true;
    }
    void _entrada_nao_tratada(EventoEntrada& e) override {
        _r->etapas.push_back("nao_tratada");
        if (_tratar_tarde) e.tratado = true;
    }

  private:
    Registro* _r;
    bool _tratar_cedo, _tratar_tarde;
};

std::unique_ptr<EventoTecla> tecla(Tecla t, bool pressionado = true) {
    auto e = std::make_unique<EventoTecla>();
    e->fisica = e->logica = t;
    e->pressionado = pressionado;
    return e;
}

TEST(EstagiosEntrada, OrdemEParadaQuandoTratado) {
    struct Caso {
        const char* nome;
        bool cedo, gui, tarde;
        std::vector<std::string> esperado;
    };
    const std::vector<Caso> casos = {
        {"ninguém trata", false, false, false, {"antecipada", "gui", "nao_tratada", "cena"}},
        {"antecipada trata", true, false, false, {"antecipada"}},
        {"GUI trata", false, true, false, {"antecipada", "gui"}},
        {"não tratada trata", false, false, true, {"antecipada", "gui", "nao_tratada"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Registro r;
        Arvore arvore;
        arvore.raiz()->criar_filho<NoOuvinte>(&r, c.cedo, c.tarde);
        arvore.definir_estagio_gui([&](EventoEntrada& e) {
            r.etapas.push_back("gui");
            if (c.gui) e.tratado = true;
        });
        arvore.definir_estagio_cena([&](EventoEntrada&) { r.etapas.push_back("cena"); });
        arvore.injetar_evento(tecla(Tecla::A));
        EXPECT_TRUE(r.etapas.empty());  // enfileirado: só na fase de entrada do próximo quadro
        arvore.passo(1.0 / 60);
        EXPECT_EQ(r.etapas, c.esperado);
    }
}

// Nó de jogo típico: reage à pressão da ação em _entrada_nao_tratada e conta, nos passos de física,
// quantas vezes viu "acabou de pressionar".
class NoJogador : public No {
  public:
    explicit NoJogador(MapaEntrada* mapa) : No("Jogador"), _mapa(mapa) {}
    int pressoes_vistas = 0;
    int passos_com_pulo_novo = 0;
    int passos_segurando = 0;

  protected:
    void _entrada_nao_tratada(EventoEntrada& e) override {
        if (_mapa->evento_e_pressao(e, "interagir", false, true)) {
            ++pressoes_vistas;
            e.tratado = true;
        }
    }
    void _processar_fisica(double) override {
        if (_mapa->acabou_de_pressionar("pular")) ++passos_com_pulo_novo;
        if (_mapa->esta_pressionada("pular")) ++passos_segurando;
    }

  private:
    MapaEntrada* _mapa;
};

TEST(EstagiosEntrada, MapaLigadoAArvore) {
    MapaEntrada mapa;
    mapa.adicionar_acao("interagir");
    mapa.adicionar_gatilho("interagir", GatilhoTecla{Tecla::E});
    mapa.adicionar_acao("pular");
    mapa.adicionar_gatilho("pular", GatilhoTecla{Tecla::ESPACO});
    Arvore arvore;
    const Conexao ligacao = ligar_mapa_a_arvore(mapa, arvore);
    auto* jogador = arvore.raiz()->criar_filho<NoJogador>(&mapa);

    // Um evento de ação enviado pelo código chega como uma tecla chegaria.
    enviar_evento(arvore, &mapa, criar_evento_acao("interagir", true));
    enviar_evento(arvore, &mapa, criar_evento_acao("interagir", false));
    enviar_evento(arvore, &mapa, tecla(Tecla::E));
    arvore.passo(1.0 / 60);
    EXPECT_EQ(jogador->pressoes_vistas, 2);

    // Pressão antes de um quadro sem passo de física: o passo seguinte ainda a vê, uma vez só.
    enviar_evento(arvore, &mapa, tecla(Tecla::ESPACO));
    arvore.passo(0.001);
    EXPECT_EQ(jogador->passos_com_pulo_novo, 0);
    arvore.passar(0.1);  // vários passos segurando
    EXPECT_EQ(jogador->passos_com_pulo_novo, 1);
    EXPECT_GE(jogador->passos_segurando, 5);
    enviar_evento(arvore, &mapa, tecla(Tecla::ESPACO, false));
    arvore.passar(0.1);
    EXPECT_EQ(jogador->passos_com_pulo_novo, 1);
    EXPECT_FALSE(mapa.esta_pressionada("pular"));
    EXPECT_TRUE(ligacao.conectada());
}

}  // namespace
}  // namespace motor
