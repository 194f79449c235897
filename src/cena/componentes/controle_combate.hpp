// ControleCombate: a unidade de luta que os dois locais de batalha embutem (a caça e o treino com o
// mestre na cidade). O servidor resolve tudo; o controle leva a ação escolhida na sobreposição pela
// sessão de batalha do local e reproduz as rodadas devolvidas, evento a evento, na arena e na faixa.
// Liga e desliga o modo arena do HUD, trata as recusas (falta de rede com repetição da mesma chave,
// limite de ações com espera, novo dia pendente, batalha recarregada) e avisa o local quando a luta
// chegou ao desfecho ou sumiu. Nunca mexe no jogador, na câmera do local, nas trocas de cena nem
// nas telas de desfecho: isso o local faz nos retornos que passa e nos avisos que ouve.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"
#include "src/api/envelope.hpp"
#include "src/logica/atalhos.hpp"

#include <functional>
#include <memory>
#include <string>

namespace motor {
class RetanguloCor;
}

namespace ididu {

class Arena;
class SessaoBatalha;
class SobreposicaoCombate;

// O que o controle pede do HUD: encher a barra com as ações da luta, o modo arena e o aviso de um
// espaço da barra acionado enquanto o modo arena está ligado.
class HudCombate {
  public:
    virtual ~HudCombate() = default;
    virtual void atualizar_combate(const motor::Valor& acoes, bool bloqueado, const std::string& motivo) = 0;
    virtual void modo_arena(bool sim) = 0;
    motor::Sinal<const SlotAtalho&> atalho_combate;
};

class ControleCombate : public motor::No {
  public:
    static constexpr double DURACAO_CORTINA = 0.35;
    static constexpr double ESPERA_DESFECHO = 1.3;
    static constexpr int ORDEM_CORTINA = 40;

    explicit ControleCombate(std::string nome = "ControleCombate");
    ~ControleCombate() override;

    Arena* arena = nullptr;
    SobreposicaoCombate* combate_ui = nullptr;
    motor::RetanguloCor* cortina = nullptr;
    SessaoBatalha* sessao = nullptr;
    HudCombate* hud = nullptr;
    bool em_luta = false;
    double velocidade = 1.0;
    float reserva_barra = 96.0f;
    // Id do encontro de onde a luta veio (a carta); quando dado, semeia o monstro da arena no lugar do
    // id da batalha, para a fera do mundo e a da arena serem a mesma. Vazio ao retomar uma luta.
    std::string id_da_fera;

    void configurar(SessaoBatalha* sessao, HudCombate* hud, const motor::Vetor3& posicao,
                    float rumo_graus = 0.0f);
    void definir_sessao(SessaoBatalha* nova);
    motor::Tarefa<void> entrar(motor::Valor rodadas, motor::Valor antes, motor::Valor aparencia,
                               std::function<void()> durante_escuro = {});
    motor::Tarefa<void> turno(std::string acao, motor::Valor extras);
    motor::Tarefa<void> repetir();
    motor::Tarefa<void> sair(std::function<void()> durante_escuro = {});
    void encerrar();
    motor::Tarefa<void> escurecer(bool sim);
    static std::string lado_do_impacto(const motor::Valor& ev);

    // O estado (estado da sessão) a que a luta chegou: "desfecho" ou "morte".
    motor::Sinal<const std::string&> terminou;
    motor::Sinal<> saiu_sem_desfecho;

    // Para inspeção: a velocidade entregue à arena na última reprodução e as rodadas animadas.
    double ultima_velocidade = 1.0;
    int primeira_animada = 0;

  protected:
    void _pronto() override;

  private:
    motor::Tarefa<void> _esperar(double segundos, bool escalar = true);
    motor::Tarefa<void> _fechar_turno(Envelope r, motor::Valor antes);
    motor::Tarefa<void> _reproduzir(motor::Valor rodadas, motor::Valor antes, motor::Valor depois);
    motor::Tarefa<void> _espera_limite(int segundos);
    void _novo_dia();
    void _montar();

    motor::Conexao _con_espera, _con_novo_dia;
    bool _montado = false;
};

}  // namespace ididu
