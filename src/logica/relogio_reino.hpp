// RelogioReino: mantém correndo no cliente, entre duas leituras do reino, a hora do dia no jogo
// (mais rápida que a real) e a contagem regressiva, em tempo real, até o próximo Novo Dia.
// Objeto simples, sem sinais nem temporizadores: o serviço de dados do reino alimenta e avança.
#pragma once

#include "motor/dados/valor.hpp"

#include <string>

namespace ididu {

using motor::Valor;

class RelogioReino {
  public:
    static constexpr double DIAS_POR_DIA_PADRAO = 4.0;
    static constexpr double DIAS_POR_DIA_MINIMO = 0.1;
    static constexpr double MINUTOS_NO_DIA = 1440.0;

    // Último registro `relogio` recebido; vazio no começo.
    Valor dados = Valor::object();
    // Segundos reais até o Novo Dia; -1 enquanto não se sabe.
    double restante = -1.0;
    double dias_por_dia = DIAS_POR_DIA_PADRAO;
    std::string local;

    // Troca todo o estado pelo registro novo.
    void atualizar(const Valor& relogio);
    bool conhecido() const { return restante >= 0.0; }
    // Chamado a cada quadro com a duração real do quadro.
    void avancar(double delta);

    // Minuto do dia no jogo, fracionário, em [0, 1440); -1 enquanto não se sabe.
    double minutos_do_dia() const { return _minutos; }
    std::string hora_jogo() const;
    std::string periodo() const;
    std::string texto_novo_dia() const;

    // Contagem regressiva "1h 02min 06s"; negativos valem 0.
    static std::string formatar(double segundos);

  private:
    double _minutos = -1.0;
};

}  // namespace ididu
