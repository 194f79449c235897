// ConteinerAbas: cada filho Controle é uma aba; o título vem do nome do filho (ou de um título
// definido). Só a aba atual fica visível; clicar no título troca e emite `aba_mudou`.
// Tema: estilos "painel", "aba_selecionada", "aba_nao_selecionada", "aba_hover"; cores
// "cor_fonte_selecionada", "cor_fonte_nao_selecionada", "cor_fonte_hover"; constante "separacao_abas".
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"

#include <map>
#include <string>

namespace motor {

class ConteinerAbas : public Controle {
  public:
    explicit ConteinerAbas(std::string nome = "ConteinerAbas");

    int contar_abas() const { return int(_abas().size()); }
    int aba_atual() const { return _atual; }
    // Fora da faixa: nada muda.
    void definir_aba_atual(int i);
    std::string titulo_aba(int i) const;
    void definir_titulo_aba(int i, std::string titulo);
    Controle* controle_aba(int i) const;
    // Retângulo do título da aba i (coordenadas locais), para testes e dicas.
    Retangulo rect_titulo(int i) const;

    Sinal<int> aba_mudou;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
    void _desenhar(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_mudar_mouse(bool dentro) override;

  private:
    std::vector<Controle*> _abas() const;
    float _altura_barra() const;
    std::vector<Retangulo> _titulos() const;

    int _atual = 0;
    int _hover = -1;
    std::map<const Controle*, std::string> _titulos_definidos;
};

}  // namespace motor
