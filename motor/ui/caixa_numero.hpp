// CaixaNumero: número editável numa faixa (mínimo, máximo, passo), com prefixo e sufixo, setas para
// subir e descer, roda e setas do teclado; com passo inteiro o número aparece sem casas decimais.
// O texto digitado vale no Enter ou ao perder o foco; texto que não é número volta ao valor atual.
// Tema: o CampoTexto interno ("Campo") segue o tipo "CampoTexto"; cores "cor_seta", "cor_seta_hover".
#pragma once

#include "motor/ui/faixa.hpp"

#include <string>

namespace motor {

class CampoTexto;

class CaixaNumero : public Faixa {
  public:
    explicit CaixaNumero(std::string nome = "CaixaNumero");

    void definir_prefixo(std::string p);
    void definir_sufixo(std::string s);
    const std::string& prefixo() const { return _prefixo; }
    const std::string& sufixo() const { return _sufixo; }
    void definir_editavel(bool sim);
    // Texto mostrado (prefixo + número + sufixo).
    std::string texto() const;
    CampoTexto* campo() const { return _campo; }
    // Interpreta o texto do campo (com ou sem prefixo/sufixo) e define o valor.
    void aplicar_texto();

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
    void _desenhar_por_cima(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_mudar_valor() override;

  private:
    static constexpr float LARGURA_SETAS = 18;
    std::string _formatar(double v) const;

    std::string _prefixo, _sufixo;
    CampoTexto* _campo = nullptr;
    bool _editavel = true;
};

}  // namespace motor
