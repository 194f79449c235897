// TreinoCidade: o serviço do mestre de treino dentro de uma cena de cidade (nó "Treinamento"): o
// jogador desafia o mestre do seu nível no pátio e, vencendo, é promovido. Carrega o treino, mostra o
// painel do mestre, envia o desafio, luta na arena do pátio por um controle de combate próprio, mostra
// o desfecho do treino com a recuperação rápida e volta ao painel ou à cidade. Também retoma uma luta
// de treino que o servidor ainda guarda e avisa a cidade do nome do mestre do nível e do aviso dele.
// A cena da cidade cria o nó, chama `configurar`, e abre (`abrir`) ou retoma (`retomar`).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ididu {

class Api;
class ControleCombate;
class HudCombate;
class JogadorCaca;
class PainelTreino;
class SessaoTreino;
class TelaDesfechoTreino;

class TreinoCidade : public motor::No {
  public:
    static constexpr const char* MARCA_ESCONDIDO = "escondido_na_luta";

    TreinoCidade();
    ~TreinoCidade() override;

    Api* api = nullptr;
    HudCombate* hud = nullptr;
    JogadorCaca* jogador = nullptr;
    motor::Valor ponto = motor::Valor::object();
    std::unique_ptr<SessaoTreino> sessao;
    ControleCombate* controle = nullptr;
    PainelTreino* painel = nullptr;
    TelaDesfechoTreino* desfecho_ui = nullptr;
    motor::Valor aparencia = motor::Valor::object();
    std::vector<motor::Fraco<motor::No>> esconder_na_luta;
    bool _aberto = false;
    std::string _ultimo_aviso;

    void configurar(Api* api, HudCombate* hud, JogadorCaca* jogador, const motor::Valor& ponto);
    bool aberto() const;
    void definir_aparencia(const motor::Valor& dados) { aparencia = dados; }
    motor::Tarefa<void> abrir();
    motor::Tarefa<void> retomar();
    void observar_ficha(const motor::Valor& personagem);

    motor::Sinal<bool> ocupando;
    motor::Sinal<const std::string&, bool> mensagem;
    motor::Sinal<const std::string&> mestre_do_nivel;
    motor::Sinal<const std::string&> aviso_do_mestre;
    motor::Sinal<> pediu_novo_dia;

  private:
    motor::Tarefa<void> _desafiar(int64_t id);
    motor::Tarefa<void> _entrar(motor::Valor rodadas);
    void _mostrar_desfecho();
    motor::Tarefa<void> _recuperar(std::string acao, long long total);
    motor::Tarefa<void> _retornar();
    motor::Tarefa<void> _voltar_cidade(bool novo_dia);
    motor::Tarefa<void> _sem_desfecho();
    void _anunciar_mestre();
    void _voltar_ao_mundo();
    void _ocupar(bool sim);
    bool _dia_pendente() const;
};

}  // namespace ididu
