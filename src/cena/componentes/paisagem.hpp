// Paisagem: o cenário natural da cidade de pedra. Um vale elíptico (chão), o anel de montanhas cujo pé
// segue a elipse, serras ao fundo, a cerca invisível da borda, maciços de rocha com vãos de portas e
// túneis e pinheiros nas encostas baixas; responde também às perguntas de geometria do vale (raio num
// ângulo, se um ponto está dentro, ângulo de um ponto, altura da montanha num ponto).
// Objeto simples (não é nó): guarda as entradas, os desfiladeiros, o ruído do vale e o material de rocha;
// cada construtor acrescenta nós sob o pai dado e não guarda nada deles. Pontos no chão são (x, z).
// Depende do kit de construção (Construtor), de imagem/ruido, render e fisica.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/imagem/ruido.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/componentes/construtor.hpp"

namespace ididu {

class Paisagem {
  public:
    // Uma linha do perfil do anel: distância além da borda (para fora, no raio do centro) e altura nominal.
    struct LinhaPerfil {
        float distancia;
        float altura;
    };
    // Entalhe de cânion no anel: ângulo (como angulo_de), largura angular (rad) e parte da altura tirada
    // no meio (0 a 1).
    struct Desfiladeiro {
        float angulo = 0.0f;
        float largura = 0.1f;
        float fundo = 0.5f;
    };
    // Vão aberto na frente de um maciço, no plano da frente: x de `esquerda` a `direita`, y de `base`
    // (0 para porta ou túnel) a `topo`.
    struct Vao {
        float esquerda = 0.0f;
        float direita = 0.0f;
        float base = 0.0f;
        float topo = 0.0f;
    };
    struct ModeloPinheiro {
        const char* caminho;
        float altura;  // altura do modelo como modelado
    };

    static constexpr std::array<LinhaPerfil, 8> PERFIL{{{-3.0f, -1.0f},
                                                        {5.0f, 3.5f},
                                                        {16.0f, 15.0f},
                                                        {34.0f, 38.0f},
                                                        {62.0f, 74.0f},
                                                        {100.0f, 110.0f},
                                                        {150.0f, 132.0f},
                                                        {215.0f, 108.0f}}};
    static constexpr int LINHAS_COM_COLISAO = 4;
    static constexpr int SETORES = 6;
    static constexpr int COLUNAS = 144;
    static constexpr float NEVE = 118.0f;
    static constexpr uint32_t SEMENTE_RUIDO = 9127;
    static constexpr float FREQUENCIA_RUIDO = 0.011f;
    static constexpr int OITAVAS_RUIDO = 3;
    static constexpr std::array<ModeloPinheiro, 2> PINHEIROS{
        {{"natureza/tree_pineTallA_detailed.glb", 1.53f}, {"natureza/tree_pineDefaultA.glb", 1.546f}}};

    Paisagem(Construtor& c, const motor::Vetor2& centro, float rx, float rz);

    // O kit (a paleta precisa de "grama"), o centro do vale e os semieixos em x e em z (metros).
    Construtor& c;
    motor::Vetor2 centro;
    float rx, rz;
    // Preenchidos pelo chamador antes de `montanhas` e de `altura_montanha`.
    std::vector<Desfiladeiro> desfiladeiros;

    // --- geometria do vale ---
    float raio(float angulo) const;
    // atan2(z − centro z, x − centro x), de −π a π.
    float angulo_de(const motor::Vetor2& p) const;
    bool dentro(const motor::Vetor2& p, float margem = 0.0f) const;
    float altura_montanha(const motor::Vetor2& p) const;

    // Ruído do vale em (x, z) do mundo, de −1 a 1.
    float ruido_do_vale(const motor::Vetor2& p) const;
    // Altura da linha `j` do perfil no ponto (com ruído nas linhas 2 a 7 e o entalhe do ângulo).
    float altura_da_linha(int j, const motor::Vetor2& p) const;
    // Fator dos desfiladeiros no ângulo para a linha `j`: o mais fundo vence; a linha 0 nunca é entalhada.
    float fator_desfiladeiro(float angulo, int j) const;
    // Cor da encosta pela altura média h e o valor de ruído n.
    static motor::Cor cor_encosta(float h, float n);
    // Ponto do anel: centro + direção(ângulo) · (raio(ângulo) + d).
    motor::Vetor2 ponto_no_raio(float angulo, float d) const;

    // --- construtores ---
    motor::No3D* chao(motor::No& pai);
    motor::No3D* montanhas(motor::No& pai);
    motor::InstanciaMalha* silhuetas(motor::No& pai);
    motor::No3D* cerca(motor::No& pai, int segmentos = 96);
    motor::No3D* macico(motor::No& pai, const std::string& nome, const motor::Vetor2& pos, float largura,
                        float profundidade, float altura, float rumo, uint32_t semente,
                        const std::vector<Vao>& vaos = {});
    // Devolve quantos pinheiros foram postos (também os de modelo ausente).
    int arvores(motor::No& pai, motor::Aleatorio& rng, int quantas, const std::vector<motor::Vetor2>& extras,
                const std::function<bool(const motor::Vetor2&)>& evitar);

    const std::shared_ptr<motor::MaterialPadrao>& material_rocha() const { return _rocha; }

  private:
    // Material da paleta sem criar entrada vazia quando falta.
    std::shared_ptr<motor::Material> _material(const std::string& nome) const;

    motor::Ruido _ruido;
    std::shared_ptr<motor::MaterialPadrao> _rocha;
};

}  // namespace ididu
