// Transformacao: base (Matriz3, colunas = eixos x, y, z já escalados) + origem (Vetor3).
// É a posição de um nó 3D no espaço do pai. Produto a * b = "primeiro b, depois a".
#pragma once

#include "motor/matematica/euler.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

// Base que olha ao longo de `direcao` (o -z local aponta para lá), com +y o mais perto possível de
// `cima`. Quando a direção é paralela a `cima` (ou nula), troca o cima por outro eixo: -z do mundo
// se ainda der, senão +x. Uma direção nula dá a identidade.
Matriz3 base_olhando(const Vetor3& direcao, const Vetor3& cima = Vetor3(0, 1, 0));

struct Transformacao {
    Matriz3 base{1.0f};
    Vetor3 origem{0.0f};

    Transformacao() = default;
    Transformacao(const Matriz3& base_, const Vetor3& origem_) : base(base_), origem(origem_) {}
    explicit Transformacao(const Vetor3& origem_) : origem(origem_) {}

    static Transformacao identidade() { return {}; }
    // Posição, giro em graus pela regra do projeto (y × x × z) e escala: base = giro · escala.
    static Transformacao de_posicao(const Vetor3& pos, const Vetor3& giro_graus = Vetor3(0),
                                    const Vetor3& escala = Vetor3(1));
    static Transformacao de_matriz4(const Matriz4& m);

    Matriz4 matriz4() const;

    // Inversa geral (aceita escala não uniforme); uma base singular dá a identidade na base.
    Transformacao inversa() const;
    // Inversa barata, válida só quando a base é ortonormal (sem escala).
    Transformacao inversa_ortonormal() const;

    Transformacao operator*(const Transformacao& outra) const {
        return Transformacao(base * outra.base, base * outra.origem + origem);
    }
    Transformacao& operator*=(const Transformacao& outra) { return *this = *this * outra; }

    Vetor3 aplicar(const Vetor3& ponto) const { return base * ponto + origem; }
    Vetor3 aplicar_vetor(const Vetor3& v) const { return base * v; }
    Vetor3 operator*(const Vetor3& ponto) const { return aplicar(ponto); }
    // Normal levada pela transformação (inversa transposta), normalizada.
    Vetor3 aplicar_normal(const Vetor3& n) const;

    // Versões "no espaço do pai": o giro/translação/escala vem depois desta transformação.
    Transformacao girada(const Vetor3& eixo, float radianos) const;
    Transformacao transladada(const Vetor3& v) const { return Transformacao(base, origem + v); }
    Transformacao escalada(const Vetor3& s) const;
    // Versões locais: aplicadas antes, nos eixos da própria transformação.
    Transformacao girada_local(const Vetor3& eixo, float radianos) const;
    Transformacao transladada_local(const Vetor3& v) const { return Transformacao(base, origem + base * v); }
    Transformacao escalada_local(const Vetor3& s) const;

    // Mesma origem, -z local para `alvo`.
    Transformacao olhando_para(const Vetor3& alvo, const Vetor3& cima = Vetor3(0, 1, 0)) const;

    Vetor3 escala() const;
    // Base sem escala (Gram-Schmidt nas colunas).
    Transformacao ortonormalizada() const;
    Quaternio rotacao() const;
    // Interpola origem e escala linearmente e o giro por slerp.
    Transformacao interpolada(const Transformacao& outra, float t) const;

    bool quase_igual(const Transformacao& outra, float folga = 1e-5f) const;
};

}  // namespace motor
