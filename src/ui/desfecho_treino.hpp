// TelaDesfechoTreino: a tela do desfecho do teste com o mestre (nó "DesfechoTreino"): a mesma do
// desfecho da caça, com a continuação trocada pela volta ao treinamento e à cidade.
#pragma once

#include "src/ui/desfecho.hpp"

namespace ididu {

class TelaDesfechoTreino : public TelaDesfecho {
  public:
    TelaDesfechoTreino();

    motor::Botao* botao_retornar = nullptr;

    void mostrar_treino(const motor::Valor& desfecho, const motor::Valor& recuperacao,
                        bool dia_pendente = false);
    void ocupado(bool sim) override;

    motor::Sinal<> retornar_treino;

  protected:
    void _continuacao(long long oportunidades, bool pode_explorar, const std::string& motivo) override;
};

}  // namespace ididu
