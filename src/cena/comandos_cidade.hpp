// ComandosCidade: o que a cidade oferece aos roteiros (motor::ComandosCena), como um jogador faria.
// `ir_ate LUGAR` marca o caminho até o lugar (ou marco) e leva o jogador por ele pela entrada do
// controle (o `comando` do Jogador: direção e corrida, nunca teletransporte), ponto a ponto, até o
// gatilho da porta disparar; falha com o motivo quando não há caminho, quando a interface bloqueia o
// andar ou quando o jogador para de avançar. Filho da raiz Cidade3D (montar_cena_cidade); sem o serviço
// de comandos (fora dos roteiros) não registra nada.
#pragma once

#include "motor/nucleo/no.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <string>
#include <vector>

namespace ididu {

class Cidade3D;

class ComandosCidade : public motor::No {
  public:
    static constexpr float PERTO_DO_PONTO = 0.8f;
    static constexpr float PERTO_DA_JUNCAO = 1.5f;
    // Sem avançar 0,3 m até o próximo ponto por tanto tempo, o jogador está preso.
    static constexpr double SEM_AVANCO = 4.0;
    static constexpr double ESPERA_GATILHO = 1.5;
    static constexpr double PRAZO = 120.0;

    ComandosCidade() : motor::No("ComandosCidade") {}

    motor::Tarefa<std::string> ir_ate(std::vector<std::string> argumentos);

  protected:
    void _pronto() override;

  private:
    Cidade3D* _cena() const;
    void _parar();
};

}  // namespace ididu
