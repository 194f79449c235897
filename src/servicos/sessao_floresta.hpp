// SessaoFloresta: a sessão de batalha da floresta de caça. Em volta da batalha modela a caçada:
// explorar (soltar a próxima fera), a carta de encontro que o servidor dá, lutar ou deixar a fera, o
// aceite único dos riscos da caça e a recuperação rápida paga em ouro a um preço confirmado.
#pragma once

#include "src/servicos/sessao_batalha.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace ididu {

class SessaoFloresta : public SessaoBatalha {
  public:
    static constexpr std::string_view EXPLORAR = "explorar";
    static constexpr std::string_view CARTA = "carta";

    explicit SessaoFloresta(Api& api);

    Valor floresta = Valor::object();
    Valor carta = Valor::object();
    Valor recuperacao = Valor::object();

    motor::Tarefa<Envelope> carregar();
    motor::Tarefa<Envelope> recarregar() override;
    motor::Tarefa<Envelope> carregar_recuperacao();

    bool risco_aceito() const;
    int64_t oportunidades() const;
    bool pode_explorar() const;

    motor::Tarefa<Envelope> explorar(bool entendi = false, std::string chave = "");
    motor::Tarefa<Envelope> lutar(bool entendi = false, std::string chave = "");
    motor::Tarefa<Envelope> deixar(std::string chave = "");
    motor::Tarefa<Envelope> recuperar(std::string acao, int64_t total, std::string chave = "");

  protected:
    void _sem_batalha() override;
    void _guardar_resposta(const Valor& dados) override;
    void _ao_desfecho() override;
    motor::Tarefa<void> _tratar_recusa(Envelope envelope) override;
    motor::Tarefa<Envelope> _repetir_operacao(std::string metodo, Valor args, std::string chave) override;

  private:
    std::string _id_da_carta() const;
};

}  // namespace ididu
