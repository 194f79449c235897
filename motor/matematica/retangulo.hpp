// Retangulo 2D em reais: posição (canto superior esquerdo) + tamanho. Usado pela interface (recortes,
// layout) e pelo renderizador (viewports, recorte). Contém o início e exclui o fim.
#pragma once

#include <algorithm>
#include <optional>

#include "motor/matematica/vetores.hpp"

namespace motor {

struct Retangulo {
    Vetor2 posicao{0.0f};
    Vetor2 tamanho{0.0f};

    Retangulo() = default;
    Retangulo(const Vetor2& pos, const Vetor2& tam) : posicao(pos), tamanho(tam) {}
    Retangulo(float x, float y, float largura, float altura) : posicao(x, y), tamanho(largura, altura) {}

    Vetor2 fim() const { return posicao + tamanho; }
    Vetor2 centro() const { return posicao + tamanho * 0.5f; }
    float area() const { return tamanho.x * tamanho.y; }
    bool vazio() const { return tamanho.x <= 0 || tamanho.y <= 0; }

    bool contem(const Vetor2& p) const {
        return p.x >= posicao.x && p.y >= posicao.y && p.x < posicao.x + tamanho.x &&
               p.y < posicao.y + tamanho.y;
    }
    bool contem(const Retangulo& r) const {
        return r.posicao.x >= posicao.x && r.posicao.y >= posicao.y && r.fim().x <= fim().x &&
               r.fim().y <= fim().y;
    }
    // Sobreposição de área (encostar não conta).
    bool intersecta(const Retangulo& r) const {
        return posicao.x < r.fim().x && r.posicao.x < fim().x && posicao.y < r.fim().y &&
               r.posicao.y < fim().y;
    }
    // Área comum; nullopt quando não há sobreposição.
    std::optional<Retangulo> interseccao(const Retangulo& r) const {
        if (!intersecta(r)) return std::nullopt;
        const Vetor2 a = glm::max(posicao, r.posicao), b = glm::min(fim(), r.fim());
        return Retangulo(a, b - a);
    }
    // Menor retângulo que cobre os dois.
    Retangulo uniao(const Retangulo& r) const {
        const Vetor2 a = glm::min(posicao, r.posicao), b = glm::max(fim(), r.fim());
        return Retangulo(a, b - a);
    }
    Retangulo expandido_para(const Vetor2& p) const {
        const Vetor2 a = glm::min(posicao, p), b = glm::max(fim(), p);
        return Retangulo(a, b - a);
    }
    // Cresce `m` para todos os lados (negativo encolhe).
    Retangulo crescido(float m) const { return Retangulo(posicao - Vetor2(m), tamanho + Vetor2(2 * m)); }
    Retangulo crescido_lados(float esquerda, float topo, float direita, float baixo) const {
        return Retangulo(posicao - Vetor2(esquerda, topo),
                         tamanho + Vetor2(esquerda + direita, topo + baixo));
    }
    // Tamanho negativo vira positivo, mantendo a mesma área coberta.
    Retangulo normalizado() const {
        const Vetor2 a = glm::min(posicao, fim()), b = glm::max(posicao, fim());
        return Retangulo(a, b - a);
    }
    bool operator==(const Retangulo&) const = default;
};

}  // namespace motor
