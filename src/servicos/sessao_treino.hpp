// SessaoTreino: a sessão de batalha do teste com o mestre do nível na cidade: desafiar o mestre,
// lutar na arena de treino, talvez ser promovido e comprar a mesma recuperação rápida da caça.
#pragma once

#include "src/servicos/sessao_batalha.hpp"

#include <cstdint>
#include <string>

namespace ididu {

class SessaoTreino : public SessaoBatalha {
  public:
    explicit SessaoTreino(Api& api);

    Valor treino = Valor::object();
    Valor recuperacao = Valor::object();
    // { promovido } do último desfecho; vazio quando ele não traz.
    Valor promocao = Valor::object();

    motor::Tarefa<Envelope> carregar();
    motor::Tarefa<Envelope> recarregar() override;
    motor::Tarefa<Envelope> carregar_recuperacao();

    bool pode_desafiar() const;
    std::string motivo() const;
    Valor mestres() const;
    Valor mestre() const;
    bool promovido() const;

    motor::Tarefa<Envelope> desafiar(int64_t id_mestre, bool entendi, std::string chave = "");
    motor::Tarefa<Envelope> recuperar(std::string acao, int64_t total, std::string chave = "");

  protected:
    void _guardar_resposta(const Valor& dados) override;
    motor::Tarefa<void> _tratar_recusa(Envelope envelope) override;
    motor::Tarefa<Envelope> _repetir_operacao(std::string metodo, Valor args, std::string chave) override;
};

}  // namespace ididu
