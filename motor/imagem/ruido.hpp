// Ruído procedural com semente: simplex 2-D/3-D (e 4-D, para amostras periódicas), fBm em oitavas e
// celular (F2 − F1), mais a imagem de ruído por uma rampa de duas cores que se repete sem emenda.
// A semente embaralha uma permutação por um gerador próprio (splitmix64): std::shuffle e as
// distribuições da biblioteca padrão mudam de uma implementação para outra, e o ruído não pode mudar.
#pragma once

#include <array>
#include <cstdint>

#include "motor/imagem/imagem.hpp"
#include "motor/matematica/cor.hpp"

namespace motor {

enum class TipoRuido {
    SIMPLEX,  // fBm sobre simplex: cada oitava com o dobro da frequência e metade da força
    CELULAR,  // distância ao segundo ponto mais próximo menos a distância ao mais próximo, sem oitavas
};

class Ruido {
  public:
    static constexpr int OITAVAS_MAXIMAS = 16;

    // `frequencia` em unidades de ruído por unidade de coordenada (por pixel, numa imagem).
    explicit Ruido(uint32_t semente = 0, float frequencia = 0.01f, int oitavas = 1,
                   TipoRuido tipo = TipoRuido::SIMPLEX);

    uint32_t semente() const { return _semente; }
    float frequencia() const { return _frequencia; }
    int oitavas() const { return _oitavas; }
    TipoRuido tipo() const { return _tipo; }
    void definir_frequencia(float frequencia) { _frequencia = frequencia; }
    // Limitadas a 1..OITAVAS_MAXIMAS.
    void definir_oitavas(int oitavas);
    void definir_tipo(TipoRuido tipo) { _tipo = tipo; }

    // Uma oitava, coordenadas já em unidades de ruído (sem frequência), de −1 a 1.
    float simplex(float x, float y) const;
    float simplex(float x, float y, float z) const;
    float simplex(float x, float y, float z, float w) const;
    // F2 − F1 (distâncias euclidianas em unidades de célula, um ponto por célula), ≥ 0, em torno de 0..1.
    float celular_f2_f1(float x, float y) const;
    float celular_f2_f1(float x, float y, float z) const;

    // Com frequência e tipo, de −1 a 1: fBm de `oitavas` oitavas, normalizado pela soma das forças; no
    // celular, F2 − F1 limitado a 0..1 e levado a −1..1.
    float amostra(float x, float y) const;
    float amostra(float x, float y, float z) const;
    // Como `amostra`, mas se repete a cada periodo_x em x e periodo_y em y: o simplex vem de um toro
    // em 4-D (plano, sem distorção, com a mesma escala de detalhe); o celular arredonda o número de
    // células por período (no mínimo 1) e as embrulha.
    float amostra_periodica(float x, float y, float periodo_x, float periodo_y) const;

  private:
    float _celular_periodico(double x, double y, int celulas_x, int celulas_y) const;

    uint32_t _semente;
    float _frequencia;
    int _oitavas = 1;
    TipoRuido _tipo;
    std::array<uint8_t, 512> _perm{};
    // Deslocamento por oitava, para que as oitavas não coincidam na origem.
    std::array<std::array<float, 4>, OITAVAS_MAXIMAS> _deslocamentos{};
};

// Imagem largura × altura com o ruído de cada pixel (x, y) levado de −1..1 a 0..1 e posto na rampa
// linear de cor_a (0) a cor_b (1). Com `sem_emenda`, o ruído se repete no tamanho da imagem e ela
// ladrilha sem emenda.
Imagem imagem_ruido(const Ruido& ruido, int largura, int altura, const Cor& cor_a, const Cor& cor_b,
                    bool sem_emenda = true);

}  // namespace motor
