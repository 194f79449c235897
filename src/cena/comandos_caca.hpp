// ComandosCaca: o que o campo de caça oferece aos roteiros (motor::ComandosCena), como um jogador faria.
// `atalho N` espera a vez do jogador na luta, aperta o espaço N da barra (o mesmo caminho da tecla N:
// o sinal `atalho_combate` do HUD) e espera a rodada ser mostrada até o fim (ou o desfecho abrir);
// falha com o motivo quando não há luta, quando o espaço não tem ação disponível ou quando o servidor
// recusa. Filho da raiz ArenaCaca (o programa o põe ao registrar a cena); sem o serviço de comandos
// não registra nada.
#pragma once

#include "motor/nucleo/no.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <string>
#include <vector>

namespace ididu {

class ArenaCaca;

class ComandosCaca : public motor::No {
  public:
    static constexpr double ESPERA_VEZ = 20.0;
    static constexpr double ESPERA_PEDIDO = 5.0;
    static constexpr double PRAZO = 60.0;

    ComandosCaca() : motor::No("ComandosCaca") {}

    motor::Tarefa<std::string> atalho(std::vector<std::string> argumentos);

  protected:
    void _pronto() override;

  private:
    ArenaCaca* _cena() const;
};

}  // namespace ididu
