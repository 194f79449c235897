// Rotulo: texto de uma ou mais linhas, com fonte/tamanho/cor/contorno/sombra do tema, alinhamento
// horizontal e vertical, quebra automática por palavras (o mínimo de largura vem do tamanho mínimo
// personalizado) e corte com reticências.
// Valores de tema (tipo "Rotulo"): fonte, tamanho_fonte, cor_fonte, cor_contorno, tamanho_contorno,
// cor_sombra, sombra_x, sombra_y, espaco_linhas; estilo "normal" (fundo opcional).
#pragma once

#include "motor/ui/controle.hpp"

#include <string>
#include <vector>

namespace motor {

class Rotulo : public Controle {
  public:
    explicit Rotulo(std::string nome = "Rotulo", std::string texto = "");

    void definir_texto(std::string t);
    const std::string& texto() const { return _texto; }
    void definir_alinhamento_h(Alinhamento a);
    void definir_alinhamento_v(Alinhamento a);
    Alinhamento alinhamento_h() const { return _alinhamento_h; }
    Alinhamento alinhamento_v() const { return _alinhamento_v; }
    // Quebra por palavras na largura atual; sem ela, o texto não quebra (só em "\n").
    void definir_quebra(bool sim);
    bool quebra() const { return _quebra; }
    // Corta o que não cabe com "…" (e deixa de exigir a largura do texto).
    void definir_reticencias(bool sim);
    bool reticencias() const { return _reticencias; }

    // Linhas como serão desenhadas na largura atual.
    const std::vector<std::string>& linhas() const;
    int contar_linhas() const { return int(linhas().size()); }

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _ao_redimensionar() override;

  private:
    struct Cache {
        const void* fonte = nullptr;
        int tamanho = 0;
        float largura = -1;
        bool valido = false;
        std::vector<std::string> linhas;
        float maior_largura = 0;
    };
    float _largura_quebra() const;
    const Cache& _calcular(float largura) const;

    std::string _texto;
    Alinhamento _alinhamento_h = Alinhamento::INICIO;
    Alinhamento _alinhamento_v = Alinhamento::INICIO;
    bool _quebra = false;
    bool _reticencias = false;
    mutable Cache _cache;
};

}  // namespace motor
