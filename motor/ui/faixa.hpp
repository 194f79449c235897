// Faixa de valores (mínimo, máximo, passo, valor) e os widgets sobre ela: BarraProgresso (estilos de
// fundo e preenchimento, sem texto de porcentagem) e DeslizanteH (trilho, parte preenchida, pegador;
// arrastar, clicar no trilho, setas com foco, roda).
// Tema da barra: estilos "fundo", "preenchimento". Do deslizante: estilos "trilho", "trilho_preenchido";
// cores "cor_pegador", "cor_pegador_hover", "cor_borda_pegador"; constantes "raio_pegador", "altura_trilho".
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"

namespace motor {

class Faixa : public Controle {
  public:
    explicit Faixa(std::string nome = "Faixa");

    void definir_minimo(double v);
    void definir_maximo(double v);
    // 0 = contínuo.
    void definir_passo(double v);
    // Limitado a [mínimo, máximo] e arredondado ao passo (a partir do mínimo); emite `valor_mudou` se mudar.
    void definir_valor(double v);
    void definir_valor_sem_sinal(double v);
    double minimo() const { return _minimo; }
    double maximo() const { return _maximo; }
    double passo() const { return _passo; }
    double valor() const { return _valor; }
    // Posição do valor entre mínimo (0) e máximo (1).
    double proporcao_valor() const;
    void definir_proporcao_valor(double t);

    Sinal<double> valor_mudou;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    virtual void _ao_mudar_valor() { pedir_redesenho(); }

  private:
    double _ajustar(double v) const;

    double _minimo = 0, _maximo = 100, _passo = 1, _valor = 0;
};

class BarraProgresso : public Faixa {
  public:
    explicit BarraProgresso(std::string nome = "BarraProgresso");
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
};

class DeslizanteH : public Faixa {
  public:
    explicit DeslizanteH(std::string nome = "DeslizanteH");
    void definir_editavel(bool sim) { _editavel = sim; }
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_mudar_mouse(bool) override { pedir_redesenho(); }

  private:
    float _raio() const;
    void _valor_no_x(float x);

    bool _editavel = true;
    bool _arrastando = false;
};

}  // namespace motor
