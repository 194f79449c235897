// Figuras da luta: o contrato que a arena, a caça e o treino pedem do modelo de personagem e do
// modelo de monstro, os adaptadores dos modelos do jogo (LutadorModelo, MonstroModelo) e as figuras de
// reserva feitas de primitivas. `Figuras::lutador` e `Figuras::monstro` são as fábricas trocáveis: dão os
// modelos do jogo; os testes que não carregam arquivo de modelo as trocam pelas reservas.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/render/no3d.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ididu {

// O que a arena pede do modelo de personagem. LutadorModelo e MonstroModelo põem os modelos do jogo sob
// este contrato.
class FiguraLutador : public motor::No3D {
  public:
    explicit FiguraLutador(std::string nome) : motor::No3D(std::move(nome)) {}
    // `aparencia`: {jogador: registro de aparência} ou {pele: cor}, ou vazio.
    virtual void configurar(std::string_view raca, std::string_view sexo, int64_t variante,
                            const motor::Valor& aparencia) = 0;
    virtual bool tem_modelo_proprio() const = 0;
    // -1 quando o papel não tem clipe (sempre, no modelo genérico).
    virtual int tocar_papel(std::string_view papel) = 0;
    virtual void tocar(std::string_view clipe, float velocidade = 1.0f) = 0;
    virtual float altura() const = 0;
    virtual bool tem_efeito(std::string_view nome) const = 0;
    virtual void pulso(std::string_view nome) = 0;

    std::string raca = "Human";
    // Marca livre da arena: caiu na derrota (o clipe genérico não volta ao "idle").
    bool morto = false;
};

// O que a arena e a caça pedem do modelo de monstro.
class FiguraMonstro : public motor::No3D {
  public:
    explicit FiguraMonstro(std::string nome) : motor::No3D(std::move(nome)) {}
    virtual void configurar(std::string_view forma, uint32_t semente, std::string_view familia,
                            std::string_view nome) = 0;
    virtual float altura_alvo() const = 0;
    virtual float flutuacao() const = 0;
    virtual float topo_visual() const = 0;
    virtual float meia_largura() const = 0;
    virtual void tocar(std::string_view papel, float velocidade = 1.0f) = 0;
    virtual void desaparecer(double duracao = 0.5) = 0;
};

class Figuras {
  public:
    static std::function<std::unique_ptr<FiguraLutador>(std::string nome)> lutador;
    static std::function<std::unique_ptr<FiguraMonstro>(std::string nome)> monstro;
    // O hash de texto que semeia a mesma fera no mundo e na arena (id do encontro ou da batalha).
    static uint32_t semente_de(std::string_view id);
};

// Personagem de reserva: corpo em cápsula, cabeça e braços em primitivas, na altura da raça.
class LutadorReserva : public FiguraLutador {
  public:
    explicit LutadorReserva(std::string nome = "Lutador");
    void configurar(std::string_view raca, std::string_view sexo, int64_t variante,
                    const motor::Valor& aparencia) override;
    bool tem_modelo_proprio() const override { return false; }
    int tocar_papel(std::string_view) override { return -1; }
    void tocar(std::string_view clipe, float velocidade = 1.0f) override;
    float altura() const override { return _altura; }
    bool tem_efeito(std::string_view) const override { return false; }
    void pulso(std::string_view) override {}

    std::string clipe;  // o último pedido

  private:
    void _montar();
    float _altura = 1.8f;
    std::string _sexo = "masculino";
    int64_t _variante = 0;
    motor::Valor _aparencia = motor::Valor::object();
};

// Criatura de reserva: tronco, cabeça, patas e olhos, no tamanho que a semente sorteia pela forma.
class MonstroReserva : public FiguraMonstro {
  public:
    explicit MonstroReserva(std::string nome = "Monstro");
    void configurar(std::string_view forma, uint32_t semente, std::string_view familia,
                    std::string_view nome) override;
    float altura_alvo() const override { return _altura; }
    float flutuacao() const override { return 0.0f; }
    float topo_visual() const override { return _altura; }
    float meia_largura() const override;
    void tocar(std::string_view papel, float velocidade = 1.0f) override;
    void desaparecer(double duracao = 0.5) override;

    std::string papel;  // o último pedido
    std::string forma;
    uint32_t semente = 0;

  private:
    void _montar();
    float _altura = 1.6f;
    float _comprimento = 1.6f;
    bool _morto = false;
};

class ModeloPersonagem;
class ModeloMonstro;

// O modelo de personagem do jogo (raças e genéricos) sob o contrato da luta.
class LutadorModelo : public FiguraLutador {
  public:
    explicit LutadorModelo(std::string nome = "Lutador");
    void configurar(std::string_view raca, std::string_view sexo, int64_t variante,
                    const motor::Valor& aparencia) override;
    bool tem_modelo_proprio() const override;
    int tocar_papel(std::string_view papel) override;
    void tocar(std::string_view clipe, float velocidade = 1.0f) override;
    float altura() const override;
    bool tem_efeito(std::string_view nome) const override;
    void pulso(std::string_view nome) override;
    ModeloPersonagem* modelo() const { return _modelo; }
    // O kit próprio da raça só para quem o pede (os NPCs da caça: só os trolls).
    bool modelo_da_raca = true;

  private:
    ModeloPersonagem* _modelo = nullptr;
};

// O modelo de monstro do jogo sob o contrato da luta.
class MonstroModelo : public FiguraMonstro {
  public:
    explicit MonstroModelo(std::string nome = "Monstro");
    void configurar(std::string_view forma, uint32_t semente, std::string_view familia,
                    std::string_view nome) override;
    float altura_alvo() const override;
    float flutuacao() const override;
    float topo_visual() const override;
    float meia_largura() const override;
    void tocar(std::string_view papel, float velocidade = 1.0f) override;
    void desaparecer(double duracao = 0.5) override;
    ModeloMonstro* modelo() const { return _modelo; }
    uint32_t semente = 0;

  private:
    ModeloMonstro* _modelo = nullptr;
};

}  // namespace ididu
