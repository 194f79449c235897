// Peças comuns dos testes da luta: figuras falsas de tamanho escolhido, as figuras de reserva no lugar
// dos modelos, a árvore com a interface numa tela de 1280 × 720 e eventos de rodada montados em linha.
#pragma once

#include "src/cena/figuras_arena.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/ui/interface.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ididu::teste {

class LutadorFalso : public FiguraLutador {
  public:
    explicit LutadorFalso(std::string nome) : FiguraLutador(std::move(nome)) {}
    void configurar(std::string_view r, std::string_view, int64_t, const motor::Valor&) override {
        raca = std::string(r);
    }
    bool tem_modelo_proprio() const override { return proprio; }
    int tocar_papel(std::string_view p) override {
        papeis.emplace_back(p);
        return 0;
    }
    void tocar(std::string_view c, float = 1.0f) override { clipes.emplace_back(c); }
    float altura() const override { return 1.8f; }
    bool tem_efeito(std::string_view n) const override { return proprio && n == "regeneracao"; }
    void pulso(std::string_view n) override { pulsos.emplace_back(n); }
    bool proprio = false;
    std::vector<std::string> papeis, clipes, pulsos;
};

class MonstroFalso : public FiguraMonstro {
  public:
    explicit MonstroFalso(std::string nome) : FiguraMonstro(std::move(nome)) {}
    void configurar(std::string_view, uint32_t s, std::string_view, std::string_view) override {
        semente = s;
    }
    float altura_alvo() const override { return altura; }
    float flutuacao() const override { return 0.0f; }
    float topo_visual() const override { return altura; }
    float meia_largura() const override { return meia; }
    void tocar(std::string_view p, float = 1.0f) override { papeis.emplace_back(p); }
    void desaparecer(double) override {}
    float altura = 1.6f, meia = 0.9f;
    uint32_t semente = 0;
    std::vector<std::string> papeis;
};

// Troca as fábricas das figuras enquanto vive; `meia` e `altura` valem para os monstros criados.
struct FigurasFalsas {
    float meia = 0.9f, altura = 1.6f;
    bool proprio = false;
    decltype(Figuras::lutador) lutador_antes = Figuras::lutador;
    decltype(Figuras::monstro) monstro_antes = Figuras::monstro;
    FigurasFalsas() {
        Figuras::lutador = [this](std::string n) {
            auto l = std::make_unique<LutadorFalso>(std::move(n));
            l->proprio = proprio;
            return std::unique_ptr<FiguraLutador>(std::move(l));
        };
        Figuras::monstro = [this](std::string n) {
            auto m = std::make_unique<MonstroFalso>(std::move(n));
            m->meia = meia;
            m->altura = altura;
            return std::unique_ptr<FiguraMonstro>(std::move(m));
        };
    }
    ~FigurasFalsas() {
        Figuras::lutador = lutador_antes;
        Figuras::monstro = monstro_antes;
    }
};

// Enquanto vive, as fábricas dão as figuras de reserva (primitivas, sem arquivo de modelo).
struct FigurasDeReserva {
    decltype(Figuras::lutador) lutador_antes = Figuras::lutador;
    decltype(Figuras::monstro) monstro_antes = Figuras::monstro;
    FigurasDeReserva() {
        Figuras::lutador = [](std::string n) {
            return std::unique_ptr<FiguraLutador>(std::make_unique<LutadorReserva>(std::move(n)));
        };
        Figuras::monstro = [](std::string n) {
            return std::unique_ptr<FiguraMonstro>(std::make_unique<MonstroReserva>(std::move(n)));
        };
    }
    ~FigurasDeReserva() {
        Figuras::lutador = lutador_antes;
        Figuras::monstro = monstro_antes;
    }
};

inline motor::Valor ev(const char* json) {
    return motor::Valor::parse(json);
}

// Roda a árvore `segundos` em quadros de 1/60 s.
inline void passar(motor::Arvore& a, double segundos) {
    for (double t = 0; t < segundos - 1e-9; t += 1.0 / 60.0) a.passo(1.0 / 60.0);
}

}  // namespace ididu::teste
