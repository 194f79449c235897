// Ambiente: fundo (cor limpa, cor própria ou céu desenhado por um MaterialShader de tipo céu), luz
// ambiente, névoa de profundidade e de altura, brilho (glow), mapeamento de tons e ajuste de cor.
// `AmbienteMundo` é o nó que põe um Ambiente no mundo dele (o primeiro achado vale).
#pragma once

#include <memory>

#include "motor/matematica/cor.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

class Ambiente {
  public:
    enum class Fundo { COR_LIMPA, COR, CEU };
    enum class Tons { LINEAR, ACES, FILMICO };

    Fundo fundo = Fundo::COR_LIMPA;
    Cor cor_fundo = Cor(0.3f, 0.3f, 0.3f, 1.0f);
    // Céu: shader de tipo céu (`void ceu()`); sem material, um degradê padrão.
    std::shared_ptr<MaterialShader> material_ceu;
    int tamanho_radiancia = 32;  // registrado; o céu não gera reflexos por ora

    Cor ambiente_cor = Cor(0, 0, 0, 1);
    float ambiente_energia = 1.0f;

    bool nevoa_ligada = false;
    float nevoa_densidade = 0.01f;
    Cor nevoa_cor_luz = Cor(0.52f, 0.55f, 0.6f, 1.0f);
    float nevoa_efeito_ceu = 1.0f;
    bool nevoa_altura_ligada = false;
    float nevoa_altura = 0.0f;  // nível (m) abaixo do qual a névoa engrossa
    float nevoa_altura_densidade = 0.0f;

    bool brilho_ligado = false;
    float brilho_intensidade = 0.8f;
    float brilho_bloom = 0.0f;
    float brilho_limiar = 1.0f;

    Tons tons = Tons::LINEAR;
    float exposicao = 1.0f;

    bool ajustes_ligados = false;
    float saturacao = 1.0f;
    float contraste = 1.0f;
    float brilho_ajuste = 1.0f;
};

class AmbienteMundo : public No {
  public:
    explicit AmbienteMundo(std::string nome = "AmbienteMundo", std::shared_ptr<Ambiente> a = nullptr)
        : No(std::move(nome)), ambiente(a ? std::move(a) : std::make_shared<Ambiente>()) {}
    std::shared_ptr<Ambiente> ambiente;
};

// Oclusor de caixa: registrado (tamanho centrado no nó); o recorte por oclusão pode vir depois.
class Oclusor : public No3D {
  public:
    explicit Oclusor(std::string nome = "Oclusor", Vetor3 tamanho_ = Vetor3(1))
        : No3D(std::move(nome)), tamanho(tamanho_) {}
    Vetor3 tamanho;
};

}  // namespace motor
