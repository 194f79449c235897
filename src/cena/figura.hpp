// Figura: a fachada do modelo de personagem vista pelo jogador, pelas cidades e pelos NPCs (configurar,
// tocar, altura, distância da câmera, escala, colisão própria, locomoção de um kit da raça). A figura
// de cápsula é a forma simples: corpo em cápsula, cabeça em esfera e um nariz que mostra para onde olha,
// na altura da raça; guarda o clipe pedido e a velocidade, que os testes e o HUD leem. O modelo com
// esqueleto da raça deriva da mesma fachada.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/render/no3d.hpp"

#include <string>

namespace motor {
class InstanciaMalha;
}

namespace ididu {

using motor::Valor;

class Figura : public motor::No3D {
  public:
    explicit Figura(std::string nome = "Modelo") : motor::No3D(std::move(nome)) {}

    // Raça fora de "Human", "Dwarf", "Elf", "Troll" vira "Human"; sexo que não é "feminino" vira
    // "masculino". `aparencia` pode trazer `jogador` (a aparência do personagem) ou `pele` (uma cor).
    virtual void configurar(const std::string& raca, const std::string& sexo, int64_t variante,
                            const Valor& aparencia, bool modelo_da_raca) = 0;
    // Clipe já tocando só troca a velocidade.
    virtual void tocar(const std::string& clipe, float velocidade = 1.0f) = 0;
    virtual float altura() const = 0;
    virtual float distancia_camera() const = 0;
    // Escala do modelo (lateral, vertical, lateral).
    virtual motor::Vetor3 escala_modelo() const { return motor::Vetor3(1.0f); }
    // `raio` e `altura` de um kit próprio; vazio num modelo simples.
    virtual Valor colisao() const { return Valor::object(); }
    virtual bool tem_modelo_proprio() const { return false; }
    virtual void locomover(float /*velocidade*/, float /*vertical*/, bool /*no_chao*/,
                           bool /*de_costas*/ = false) {}
    virtual bool anda_de_costas() const { return false; }
    // Uma ação (aceno, golpe) do kit próprio está tocando.
    virtual bool acao_ativa() const { return false; }
    // O tocador de animação existe e está tocando.
    virtual bool tocando() const { return false; }
    // Parar ou retomar a animação (NPC escondido pela distância não anima).
    virtual void definir_animacao_ativa(bool /*ativa*/) {}
    // Viés de nível de detalhe das malhas (raças próprias entre os moradores).
    virtual void definir_vies_detalhe(float /*vies*/) {}

    const std::string& raca() const { return _raca; }
    const std::string& sexo() const { return _sexo; }

  protected:
    std::string _raca = "Human";
    std::string _sexo = "masculino";
};

class FiguraCapsula : public Figura {
  public:
    explicit FiguraCapsula(std::string nome = "Modelo") : Figura(std::move(nome)) {}

    void configurar(const std::string& raca, const std::string& sexo, int64_t variante,
                    const Valor& aparencia, bool modelo_da_raca) override;
    void tocar(const std::string& clipe, float velocidade = 1.0f) override;
    float altura() const override { return _altura; }
    float distancia_camera() const override;
    bool tocando() const override { return _ativa && !_clipe.empty(); }
    void definir_animacao_ativa(bool ativa) override { _ativa = ativa; }

    const std::string& clipe() const { return _clipe; }
    float velocidade_clipe() const { return _velocidade; }
    bool animacao_ativa() const { return _ativa; }

  private:
    float _altura = 1.8f;
    std::string _clipe;
    float _velocidade = 1.0f;
    bool _ativa = true;
};

}  // namespace ididu
