// DadosInterface: a fonte única do HUD para quatro leituras do servidor que o HUD e as janelas
// dividem (reino, ficha, inventário, guerreiros). Guarda a última resposta boa de cada uma, recusa
// uma segunda leitura da mesma rota enquanto a primeira viaja, relê o reino a cada 30 s enquanto o
// HUD está ativo, anuncia correio novo não lido, bebe poções e é dono do relógio do reino.
// Objeto simples (não é nó): o HUD cria um e o move pelo seu passo de quadro. As leituras que o
// `tick` inicia sem esperar são tarefas deste objeto e morrem com ele.
#pragma once

#include "src/api/envelope.hpp"
#include "src/logica/relogio_reino.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace ididu {

class Api;

class DadosInterface {
  public:
    static constexpr double INTERVALO_REINO = 30.0;

    explicit DadosInterface(Api* api);
    DadosInterface(const DadosInterface&) = delete;
    DadosInterface& operator=(const DadosInterface&) = delete;

    Api* api;
    Valor reino = Valor::object();
    Valor ficha = Valor::object();
    Valor inventario = Valor::object();
    Valor guerreiros = Valor::object();
    RelogioReino relogio;
    // Não lidas da última leitura boa do reino; -1 antes da primeira.
    int64_t nao_lidas = -1;

    // Há Api, sessão aberta e o servidor anuncia o recurso.
    bool tem(std::string_view recurso) const;

    // Reino, depois ficha, depois inventário, um de cada vez.
    motor::Tarefa<void> carregar_inicial();
    motor::Tarefa<Envelope> carregar_reino();
    motor::Tarefa<Envelope> carregar_ficha();
    motor::Tarefa<Envelope> carregar_inventario();
    motor::Tarefa<Envelope> carregar_guerreiros();
    // `qual`: "vida" ou "energia". Sem Api: a recusa "SEM_RECURSO", sem aviso.
    motor::Tarefa<Envelope> usar_pocao(std::string qual);

    // A cada quadro, com a duração real do quadro; `ativo` falso (na arena) pausa a releitura.
    void tick(double delta, bool ativo);

    motor::Sinal<const Valor&> reino_mudou;
    motor::Sinal<const Valor&> ficha_mudou;
    motor::Sinal<const Valor&> inventario_mudou;
    motor::Sinal<const Valor&> guerreiros_mudou;
    // texto, erro
    motor::Sinal<const std::string&, bool> aviso;

  private:
    // Leitura com guarda: recurso anunciado e rota livre, senão "SEM_RECURSO" sem enviar nada.
    motor::Tarefa<Envelope> _ler(std::string rota, std::string recurso);
    motor::Tarefa<void> _refrescar_reino();
    void _guardar_reino(const Valor& dados);

    double _acumulado = 0.0;
    std::set<std::string> _em_curso;
    motor::DonoTarefas _tarefas;
};

}  // namespace ididu
