// Montagem comum dos testes de física: uma árvore com o mundo global, construtores de caixas, rampas e
// malhas, e um personagem que anda sozinho a cada passo de física (gravidade no ar, velocidade pedida no
// plano), como o jogo faz.
#pragma once

#include "motor/fisica/area.hpp"
#include "motor/fisica/corpo_personagem.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/arvore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace motor::teste {

inline ::testing::AssertionResult Perto(const Vetor3& a, const Vetor3& b, float folga) {
    if (quase_igual(a, b, folga)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ") com folga " << folga;
}

// Personagem dirigido: `desejada` é a velocidade no plano; pular põe `pulo` na vertical uma vez.
class Andador : public CorpoPersonagem {
  public:
    explicit Andador(std::string nome = "Andador") : CorpoPersonagem(std::move(nome)) {
        definir_capsula(0.4f, 1.8f);
    }

    Vetor3 desejada{0.0f};
    float pulo = 0.0f;
    float gravidade = 9.8f;
    // Aplica a gravidade também no chão (testa parar_em_declive).
    bool gravidade_sempre = false;
    Vetor3 velocidade{0.0f};
    int passos = 0;
    int passos_no_ar = 0;
    float menor_y = 1e9f, maior_y = -1e9f;

  protected:
    void _processar_fisica(double delta) override {
        const float dt = static_cast<float>(delta);
        if (!no_chao() || gravidade_sempre) velocidade.y -= gravidade * dt;
        if (pulo > 0.0f) {
            velocidade.y = pulo;
            pulo = 0.0f;
        }
        velocidade.x = desejada.x;
        velocidade.z = desejada.z;
        velocidade = mover_e_deslizar(velocidade, delta);
        ++passos;
        if (!no_chao()) ++passos_no_ar;
        menor_y = std::min(menor_y, posicao_global().y);
        maior_y = std::max(maior_y, posicao_global().y);
    }
};

class Cenario : public ::testing::Test {
  protected:
    Cenario() {
        mundo = MundoFisico::garantir(arvore);
        cena = arvore.raiz()->criar_filho<No3D>("Cena");
    }

    CorpoEstatico* caixa(const Vetor3& tamanho, const Vetor3& centro, uint32_t camada = 1,
                         const Vetor3& giro_graus = Vetor3(0), No* pai = nullptr) {
        auto* c = (pai ? pai : cena)->criar_filho<CorpoEstatico>("Caixa");
        c->definir_posicao_rotacao(centro, giro_graus);
        c->definir_camada_colisao(camada);
        c->definir_mascara_colisao(0);
        c->adicionar_forma(std::make_shared<FormaCaixa>(tamanho));
        return c;
    }

    // Chão de 200 × 200 com o topo em y = altura.
    CorpoEstatico* chao(float altura = 0.0f) { return caixa({200, 1, 200}, {0, altura - 0.5f, 0}); }

    // Cunha convexa que começa em x = x0 (altura 0) e sobe até x0 + comprimento, com o ângulo dado.
    CorpoEstatico* rampa(float x0, float comprimento, float graus, float largura = 10.0f) {
        const float h = comprimento * std::tan(radianos(graus));
        const float z = largura * 0.5f;
        std::vector<Vetor3> p = {{x0, 0, -z},
                                 {x0, 0, z},
                                 {x0 + comprimento, 0, -z},
                                 {x0 + comprimento, 0, z},
                                 {x0 + comprimento, h, -z},
                                 {x0 + comprimento, h, z}};
        auto* c = cena->criar_filho<CorpoEstatico>("Rampa");
        c->adicionar_forma(std::make_shared<FormaConvexa>(std::move(p)));
        return c;
    }

    Andador* andador(const Vetor3& pos) {
        auto* a = cena->criar_filho<Andador>();
        a->definir_posicao(pos);
        return a;
    }

    // Deixa o personagem pousar e marca a partir daí.
    void assentar(Andador* a, double segundos = 0.5) {
        arvore.passar(segundos);
        ASSERT_TRUE(a->no_chao());
        a->passos = a->passos_no_ar = 0;
        a->menor_y = 1e9f;
        a->maior_y = -1e9f;
    }

    Arvore arvore;
    MundoFisico* mundo = nullptr;
    No3D* cena = nullptr;
};

}  // namespace motor::teste
