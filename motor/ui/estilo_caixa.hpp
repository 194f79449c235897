// Estilos de caixa: o fundo desenhável de painéis, botões e campos. Plana (preenchimento, borda,
// raio, suavização) e em nove fatias de uma região de textura; ambas com margens de conteúdo.
#pragma once

#include "motor/matematica/cor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/ui/desenho_2d.hpp"

#include <array>
#include <memory>

namespace motor {

enum class Lado { ESQUERDA = 0, TOPO = 1, DIREITA = 2, BAIXO = 3 };
enum class Canto { SUPERIOR_ESQUERDO = 0, SUPERIOR_DIREITO = 1, INFERIOR_DIREITO = 2, INFERIOR_ESQUERDO = 3 };

class EstiloCaixa {
  public:
    virtual ~EstiloCaixa() = default;

    virtual void desenhar(Desenho2D& d, const Retangulo& r) const = 0;

    float margem_conteudo(Lado l) const { return _margens[size_t(l)]; }
    void definir_margem_conteudo(Lado l, float v) { _margens[size_t(l)] = v; }
    void definir_margens_conteudo(float esquerda, float topo, float direita, float baixo) {
        _margens = {esquerda, topo, direita, baixo};
    }
    // Soma das margens de conteúdo (o que a caixa acrescenta ao tamanho mínimo do conteúdo).
    virtual Vetor2 tamanho_minimo() const;
    Vetor2 deslocamento_conteudo() const { return Vetor2(_margens[0], _margens[1]); }
    Retangulo area_conteudo(const Retangulo& r) const;

  protected:
    std::array<float, 4> _margens{0, 0, 0, 0};
};

// Não desenha nada; só margens.
class EstiloCaixaVazia : public EstiloCaixa {
  public:
    void desenhar(Desenho2D&, const Retangulo&) const override {}
};

class EstiloCaixaPlana : public EstiloCaixa {
  public:
    EstiloCaixaPlana() = default;
    explicit EstiloCaixaPlana(const Cor& fundo) : cor_fundo(fundo) {}

    Cor cor_fundo{0.6f, 0.6f, 0.6f, 1.0f};
    Cor cor_borda{0.8f, 0.8f, 0.8f, 1.0f};
    std::array<float, 4> larguras_borda{0, 0, 0, 0};  // por Lado
    std::array<float, 4> raios{0, 0, 0, 0};           // por Canto
    bool suavizado = true;
    bool desenhar_centro = true;
    // Detalhe de cada canto: pontos por canto; 0 = escolhido pelo raio.
    int pontos_canto = 0;

    void definir_largura_borda(float w) { larguras_borda = {w, w, w, w}; }
    void definir_raio(float r) { raios = {r, r, r, r}; }

    void desenhar(Desenho2D& d, const Retangulo& r) const override;
};

enum class ModoFatia { ESTICAR, LADRILHAR, LADRILHAR_AJUSTE };

class EstiloCaixaTextura : public EstiloCaixa {
  public:
    std::shared_ptr<const Textura> textura;
    // Região da textura em pixels; tamanho zero = textura inteira.
    Retangulo regiao;
    // Larguras das fatias de borda, em pixels da textura (por Lado).
    std::array<float, 4> fatias{0, 0, 0, 0};
    ModoFatia modo_h = ModoFatia::ESTICAR;
    ModoFatia modo_v = ModoFatia::ESTICAR;
    bool desenhar_centro = true;
    Cor modular = BRANCO;

    void definir_fatias(float esquerda, float topo, float direita, float baixo) {
        fatias = {esquerda, topo, direita, baixo};
    }

    Vetor2 tamanho_minimo() const override;
    void desenhar(Desenho2D& d, const Retangulo& r) const override;
};

}  // namespace motor
