// SessaoBatalha: modelo do cliente de uma batalha por turnos que o servidor resolve. Sabe em que
// estado o jogador está (fora, lutando, vendo o desfecho, morto), envia as ações com a rodada atual
// e uma chave de idempotência, guarda a batalha, o desfecho e o resumo da luta automática, anuncia as
// rodadas a reproduzir, lembra a ação que caiu por falta de rede (para repetir com a mesma chave) e
// reage às recusas do servidor. A floresta e o treino derivam dela.
// Objeto simples (não é nó): quem a possui inicia as suas tarefas e deve durar mais que elas.
#pragma once

#include "src/api/envelope.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ididu {

class Api;

class SessaoBatalha {
  public:
    static constexpr std::string_view FORA = "fora";
    static constexpr std::string_view BATALHA = "batalha";
    static constexpr std::string_view DESFECHO = "desfecho";
    static constexpr std::string_view MORTE = "morte";
    static constexpr std::array<std::string_view, 6> ACOES = {
        "atacar", "habilidade", "pocao", "fugir", "lutar_ate_o_fim", "retomar",
    };
    // Falha local quando o servidor pede outra recarga ou retomada automática além da única que cada
    // ação do jogador tem: parar aqui evita uma enxurrada de pedidos com um servidor incoerente.
    static constexpr std::string_view CODIGO_INCOERENTE = "ESTADO_INCOERENTE";
    static constexpr std::string_view MENSAGEM_INCOERENTE =
        "O servidor não confirmou o estado da batalha. Tente de novo.";

    explicit SessaoBatalha(Api& api, std::string rota_acao = "", std::string rota_batalha = "");
    virtual ~SessaoBatalha();
    SessaoBatalha(const SessaoBatalha&) = delete;
    SessaoBatalha& operator=(const SessaoBatalha&) = delete;

    Api* api;
    std::string estado{FORA};
    Valor batalha = Valor::object();
    Valor desfecho = Valor::object();
    Valor automatico = Valor::object();
    Valor ultimo_erro = Valor::object();
    // Verdadeiro enquanto alguma ação viaja (várias podem viajar juntas).
    bool ocupado = false;
    // { metodo, args (lista, sem a chave), chave } depois de um "SEM_CONEXAO"; vazio senão.
    Valor pendente = Valor::object();
    std::string rota_acao;
    std::string rota_batalha;

    // Lê a rota da batalha; devolve o envelope da leitura ou o da ação "retomar".
    motor::Tarefa<Envelope> recarregar_batalha();
    // Recarga completa do local; na base é a leitura da batalha.
    virtual motor::Tarefa<Envelope> recarregar();

    int64_t rodada() const;
    bool em_batalha() const { return estado == BATALHA; }
    // { disponivel, motivo } da ação; para "habilidade" e "pocao", a entrada da lista com esse id.
    Valor disponibilidade(std::string_view acao, const Valor& id = Valor()) const;

    // Uma ação de combate; `extras` entra no corpo por cima de acao/rodada; chave vazia: nova.
    motor::Tarefa<Envelope> agir(std::string acao, Valor extras = Valor::object(), std::string chave = "");
    bool pode_repetir() const { return !pendente.empty(); }
    motor::Tarefa<Envelope> repetir();

    motor::Sinal<const std::string&> estado_mudou;
    // rodadas, batalha antes, batalha depois
    motor::Sinal<const Valor&, const Valor&, const Valor&> rodadas_recebidas;
    // codigo, mensagem
    motor::Sinal<const std::string&, const std::string&> erro;
    motor::Sinal<const std::string&> aviso;
    motor::Sinal<> novo_dia_pendente;
    motor::Sinal<int> espera;

  protected:
    // Estado de uma leitura que não acha batalha (base: fora).
    virtual void _sem_batalha();
    // Guarda a resposta de uma ação (base: batalha, desfecho e automatico).
    virtual void _guardar_resposta(const Valor& dados);
    // Chamado quando chega um desfecho, antes da troca de estado (nada na base).
    virtual void _ao_desfecho();
    // Trata uma ação recusada pela tabela de códigos.
    virtual motor::Tarefa<void> _tratar_recusa(Envelope envelope);
    // Chama de novo a operação `metodo` com `args` e a chave guardada. A base conhece "agir";
    // cada local acrescenta as suas e delega o resto.
    virtual motor::Tarefa<Envelope> _repetir_operacao(std::string metodo, Valor args, std::string chave);

    // O invólucro de toda ação: ocupado, agir do Api, pendência e recusa.
    motor::Tarefa<Envelope> _acao(std::string metodo, Valor args, std::string rota, Valor corpo,
                                  std::string chave);
    // A recuperação paga dos dois locais (floresta e treino): mesma ação "recuperar" em `rota`, com o
    // total esperado; guarda a oferta nova em `*destino` (membro do local) e avisa a mensagem do servidor.
    motor::Tarefa<Envelope> _recuperar(std::string rota, std::string acao, int64_t total, std::string chave,
                                       Valor* destino);
    void _registrar_falha(const Envelope& envelope);
    void _definir_estado(std::string_view novo);

    // Operação em curso. A mais de fora (pedida pelo jogador) abre a conta das automáticas: uma
    // recarga e uma retomada; as de dentro só entram na conta. Vive no quadro da corrotina, então um
    // quadro destruído no meio também fecha a conta.
    class Operacao {
      public:
        explicit Operacao(SessaoBatalha& sessao);
        ~Operacao();
        Operacao(const Operacao&) = delete;
        Operacao& operator=(const Operacao&) = delete;

      private:
        SessaoBatalha& _s;
    };
    // Gasta a recarga (ou a retomada) automática desta ação do jogador; falso quando já foi gasta.
    bool _pode_recarregar_sozinha();
    bool _pode_retomar_sozinha();

  private:
    int _operacoes = 0;
    int _em_voo = 0;
    bool _recarga_gasta = false;
    bool _retomada_gasta = false;
};

// Texto de um id que pode vir como texto ou número (3.0 -> "3").
std::string texto_de_id(const Valor& id);

}  // namespace ididu
