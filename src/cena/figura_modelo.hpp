// FiguraModelo: a fachada Figura sobre o modelo de personagem de verdade (ModeloPersonagem, filho
// "Corpo"): a cidade e o jogador a usam no lugar da cápsula quando os modelos existem.
#pragma once

#include "src/cena/figura.hpp"

namespace ididu {

class ModeloPersonagem;

class FiguraModelo : public Figura {
  public:
    explicit FiguraModelo(std::string nome = "Modelo");

    void configurar(const std::string& raca, const std::string& sexo, int64_t variante,
                    const Valor& aparencia, bool modelo_da_raca) override;
    void tocar(const std::string& clipe, float velocidade = 1.0f) override;
    float altura() const override;
    float distancia_camera() const override;
    motor::Vetor3 escala_modelo() const override;
    Valor colisao() const override;
    bool tem_modelo_proprio() const override;
    void locomover(float velocidade, float vertical, bool no_chao, bool de_costas = false) override;
    bool anda_de_costas() const override;
    bool acao_ativa() const override;
    bool tocando() const override;
    void definir_animacao_ativa(bool ativa) override;

    ModeloPersonagem* modelo() const { return _modelo; }

  private:
    ModeloPersonagem* _modelo = nullptr;
};

}  // namespace ididu
