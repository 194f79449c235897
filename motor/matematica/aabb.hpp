// Aabb: caixa alinhada aos eixos (posição = canto mínimo, tamanho >= 0). Caixas de malhas, recorte
// por frustum, visibilidade. Depende de matematica/transformacao.
#pragma once

#include <optional>
#include <span>

#include "motor/matematica/transformacao.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

struct Aabb {
    Vetor3 posicao{0.0f};
    Vetor3 tamanho{0.0f};

    Aabb() = default;
    Aabb(const Vetor3& pos, const Vetor3& tam) : posicao(pos), tamanho(tam) {}
    static Aabb de_pontos(std::span<const Vetor3> pontos);
    static Aabb de_centro(const Vetor3& centro, const Vetor3& meio) {
        return Aabb(centro - meio, meio * 2.0f);
    }

    Vetor3 fim() const { return posicao + tamanho; }
    Vetor3 centro() const { return posicao + tamanho * 0.5f; }
    float volume() const { return tamanho.x * tamanho.y * tamanho.z; }
    // Canto i (0..7): bit 0 = x no fim, bit 1 = y, bit 2 = z.
    Vetor3 canto(int i) const;

    // Inclui a borda.
    bool contem(const Vetor3& p) const;
    bool contem(const Aabb& a) const;
    bool intersecta(const Aabb& a) const;
    Aabb uniao(const Aabb& a) const;
    Aabb expandido_para(const Vetor3& p) const;
    Aabb crescido(float m) const { return Aabb(posicao - Vetor3(m), tamanho + Vetor3(2 * m)); }
    // Caixa que cobre esta caixa levada por `t` (os oito cantos transformados).
    Aabb transformada(const Transformacao& t) const;
    // Distância ao longo do raio até entrar na caixa (0 se a origem já está dentro); nullopt se erra.
    std::optional<float> intersecao_raio(const Vetor3& origem, const Vetor3& direcao) const;

    bool operator==(const Aabb&) const = default;
};

inline Aabb operator*(const Transformacao& t, const Aabb& a) {
    return a.transformada(t);
}

}  // namespace motor
