// ConteinerRolagem: área de rolagem vertical (a horizontal não existe). O primeiro filho visível
// recebe a largura da área (menos a barra, quando ela aparece) e a altura do seu mínimo; a rolagem
// fica sempre entre 0 e o máximo. Roda do mouse sobre a área (os filhos deixam passar), arrasto da
// barra, rolar até o fim depois do próximo leiaute.
// Tema: estilos "painel", "barra", "pegador", "pegador_hover"; constantes "largura_barra", "passo_roda".
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"

namespace motor {

class ConteinerRolagem : public Controle {
  public:
    explicit ConteinerRolagem(std::string nome = "ConteinerRolagem");

    float rolagem() const { return _rolagem; }
    void definir_rolagem(float y);
    float rolagem_maxima() const;
    // Rola até o fim agora e de novo depois do próximo leiaute (quando o conteúdo acabou de crescer).
    void rolar_para_o_fim();
    // Mantém a vista no fim quando o conteúdo cresce (se ela já estava no fim).
    void definir_seguir_fim(bool sim) { _seguir_fim = sim; }
    bool barra_visivel() const;
    Controle* conteudo() const;

    Sinal<float> rolou;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _organizar_filhos() override;
    void _desenhar(Desenho2D& d) override;
    void _desenhar_por_cima(Desenho2D& d) override;
    void _entrada_gui(EventoEntrada& e) override;

  private:
    Retangulo _area_interna() const;
    Retangulo _pegador() const;
    float _altura_conteudo() const;

    float _rolagem = 0;
    float _maximo_anterior = 0;
    bool _ir_para_fim = false;
    bool _seguir_fim = false;
    bool _arrastando = false;
    float _arrasto_inicio = 0, _rolagem_inicio = 0;
};

}  // namespace motor
