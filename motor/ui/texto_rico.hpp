// TextoRico: texto em trechos acrescentados um a um, cada um com cor e itálico próprios. Nada do
// texto é interpretado (não há marcação): o que vem do servidor aparece literalmente. Quebra por
// palavras na largura, rolagem vertical (roda, barra), rolar seguindo o fim, seleção com o mouse e
// cópia, texto simples de saída.
// Tema (tipo "TextoRico"): fontes fonte_normal, fonte_italica; tamanhos tamanho_fonte_normal,
// tamanho_fonte_italica; cores cor_fonte_padrao, cor_selecao; estilos normal, foco; constante espaco_linhas.
#pragma once

#include "motor/ui/controle.hpp"

#include <optional>
#include <string>
#include <vector>

namespace motor {

class TextoRico : public Controle {
  public:
    explicit TextoRico(std::string nome = "TextoRico");

    // `cor` ausente: a cor padrão do tema. Quebras de linha no texto são quebras de linha.
    void adicionar_texto(std::string texto, std::optional<Cor> cor = std::nullopt, bool italico = false);
    void nova_linha() { adicionar_texto("\n"); }
    void limpar();
    // O conteúdo como texto puro, como aparece (sem cores).
    const std::string& texto_simples() const { return _simples; }
    int contar_trechos() const { return int(_trechos.size()); }

    void definir_rolar_seguindo(bool sim) { _seguir = sim; }
    void definir_selecionavel(bool sim);
    bool selecionavel() const { return _selecionavel; }
    std::string texto_selecionado() const;
    bool copiar();
    // Altura mínima = altura do conteúdo (sem rolagem).
    void definir_ajustar_conteudo(bool sim);

    float rolagem() const { return _rolagem; }
    void definir_rolagem(float y);
    float rolagem_maxima() const;
    float altura_conteudo() const;
    int contar_linhas_visuais() const;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_redimensionar() override;
    void _organizar_filhos() override;

  private:
    struct Trecho {
        std::string texto;
        std::optional<Cor> cor;
        bool italico = false;
        size_t inicio = 0;  // em _simples
    };
    struct Pedaco {
        size_t inicio, fim;  // bytes em _simples
        float x, largura;
        size_t trecho;
    };
    struct Linha {
        float y = 0, altura = 0, base = 0;
        std::vector<Pedaco> pedacos;
    };
    struct Leiaute {
        float largura = -1;
        uint64_t versao = 0;
        const void* fonte = nullptr;
        std::vector<Linha> linhas;
        float altura = 0;
    };
    const Leiaute& _leiaute() const;
    Retangulo _area() const;
    size_t _indice_em(const Vetor2& local) const;

    std::vector<Trecho> _trechos;
    std::string _simples;
    uint64_t _versao = 1;
    mutable Leiaute _cache;
    bool _seguir = false;
    bool _selecionavel = false;
    bool _ajustar = false;
    float _rolagem = 0;
    bool _ir_para_fim = false;
    size_t _sel_a = 0, _sel_b = 0;
    bool _arrastando = false;
};

}  // namespace motor
