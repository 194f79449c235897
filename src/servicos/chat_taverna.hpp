// ChatTaverna: o modelo do cliente da sala pública da taverna (com linhas que a ponte do servidor
// traz do Discord). Lê a sala, consulta linhas novas enquanto o painel está na tela, carrega linhas
// antigas a pedido, aplica as remoções da moderação, envia as linhas do jogador, liga ou desliga as
// linhas do Discord para ele, e guarda uma segunda lista, só local, de linhas do sistema (avisos e
// erros do jogo). Sem widgets: os textos do servidor passam adiante como chegaram, nunca como marcação.
// Objeto simples: o HUD cria um e o move pelo `tick`; as consultas que o `tick` inicia sem esperar
// são tarefas deste objeto e morrem com ele.
#pragma once

#include "src/api/envelope.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace ididu {

class Api;

// Linha local do sistema: hora local "HH:MM", o texto como veio e se é erro.
struct LinhaSistema {
    std::string hora;
    std::string texto;
    bool erro = false;
};

// Linha da taverna pronta para o painel.
struct LinhaExibida {
    std::string hora;
    std::string origem;
    std::string autor;
    std::string texto;
    bool discord = false;
    bool sistema = false;
    bool removida = false;
    bool propria = false;
    bool editada = false;
};

class ChatTaverna {
  public:
    static constexpr size_t MAXIMO_GUARDADO = 200;
    static constexpr size_t MAXIMO_SISTEMA = 100;
    static constexpr std::string_view REMOVIDA = "mensagem removida pela moderação";
    static constexpr int LIMITE_ANTERIORES = 40;
    static constexpr double INTERVALO_MINIMO = 2.0;
    static constexpr int64_t PAUSA_PADRAO_LIMITE = 60;

    explicit ChatTaverna(Api* api);
    ChatTaverna(const ChatTaverna&) = delete;
    ChatTaverna& operator=(const ChatTaverna&) = delete;

    Api* api;
    // Registros de linha do servidor, em ordem crescente de `id`, no máximo 200.
    Valor mensagens = Valor::array();
    int64_t ultimo_id = 0;
    bool pode_enviar = false;
    std::string motivo;
    bool silenciar_discord = false;
    int64_t limite_caracteres = 400;
    double intervalo = 5.0;
    Valor ponte = Valor::object();
    std::deque<LinhaSistema> sistema;
    bool carregada = false;
    bool ocupada = false;
    bool sem_mais_antigas = false;
    // Hora local "HH:MM" (24 h) das linhas do sistema; trocável nos testes.
    std::function<std::string()> hora_local;

    // Há Api, sessão aberta e o servidor anuncia "taverna".
    bool disponivel() const;

    motor::Tarefa<Envelope> carregar();
    // Linhas desde `ultimo_id`; leitura completa enquanto nada foi carregado.
    motor::Tarefa<Envelope> atualizar();
    // Até 40 linhas mais antigas que a mais antiga guardada.
    motor::Tarefa<Envelope> anteriores();
    // `visivel`: o painel está na tela (HUD começado, fora da arena, painel aberto e não minimizado).
    void tick(double delta, bool visivel);
    motor::Tarefa<Envelope> enviar(std::string texto);
    motor::Tarefa<Envelope> alternar_discord(bool silenciar);
    void adicionar_sistema(std::string texto, bool erro = false);

    static LinhaExibida linha(const Valor& m);

    motor::Sinal<> mudou;
    motor::Sinal<> sistema_mudou;
    motor::Sinal<const std::string&> envio_recusado;
    motor::Sinal<> enviada;

  private:
    void _aplicar_cabecalho(const Valor& dados);
    void _mesclar(const Valor& lista, bool novas);
    void _regra_limite(const Envelope& e);
    motor::Tarefa<void> _consultar();

    double _acumulado = 0.0;
    double _pausa = 0.0;
    bool _estava_visivel = false;
    motor::DonoTarefas _tarefas;
};

}  // namespace ididu
