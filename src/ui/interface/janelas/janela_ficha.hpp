// JanelaFicha: a ficha completa do personagem (`GET /ficha`) em quatro ou cinco abas: Personagem,
// Marcos e conquistas, Reputação, Equipamentos e, quando o site manda seções, Ficha do site. Mostra
// a ficha guardada na hora e a nova quando chega; só relê ao abrir. A lista de equipamentos é uma
// função estática que o inventário também usa.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "src/ui/interface/janela.hpp"

#include <string>

namespace motor {
class ConteinerAbas;
class Rotulo;
}  // namespace motor

namespace ididu {

class RetratoRedondo;

class JanelaFicha : public Janela {
  public:
    static constexpr float LADO_RETRATO = 96;
    static constexpr int SELOS_MAXIMOS = 5;

    JanelaFicha();

    void ao_abrir() override;
    void desenhar(const motor::Valor& f) override;
    static void desenhar_equipamentos(motor::CaixaVertical* pai, const motor::Valor& lista);
    // Número para a ficha: "—" sem valor, uma casa com vírgula para fração, milhar com ".".
    static std::string _num(const motor::Valor* v);

    motor::Rotulo* estado = nullptr;
    motor::ConteinerAbas* abas = nullptr;
    RetratoRedondo* retrato = nullptr;

  protected:
    void _montar() override;

  private:
    motor::Tarefa<void> _ler();
    motor::CaixaVertical* _aba(const std::string& titulo);
    void _personagem(const motor::Valor& f);
    void _marcos(const motor::Valor& f);
    void _reputacao(const motor::Valor& f);
};

}  // namespace ididu
