// Cliente WebSocket (ws:// e wss://) sondado uma vez por quadro, sem threads nossas.
// A implementação (Boost.Beast + Asio + OpenSSL) fica toda em cliente_websocket.cpp atrás de um pimpl:
// o Beast compila devagar e assim é compilado uma vez só, não em cada arquivo que usa o cliente.
//
// Ciclo: conectar() -> [ABERTO] -> mensagens -> FECHADO. Todo conectar() aceito termina em exatamente um
// evento FECHADO (precedido de ERRO quando a conexão falhou ou caiu). Os eventos só saem de sondar(),
// na ordem em que aconteceram. Ping e pong são respondidos pelo próprio Beast.
#pragma once

#include "motor/rede/seguranca.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

enum class EstadoWebSocket { FECHADO, CONECTANDO, ABERTO, FECHANDO };

enum class TipoEventoWebSocket { ABERTO, MENSAGEM_TEXTO, MENSAGEM_BINARIA, FECHADO, ERRO };

struct EventoWebSocket {
    TipoEventoWebSocket tipo = TipoEventoWebSocket::ERRO;
    // Mensagem (texto UTF-8 ou bytes) ou o texto do erro.
    std::string dados;
    // Só em FECHADO: código e motivo do quadro de fechamento do par (num fechamento nosso, a resposta
    // dele, que costuma repetir o código e pode vir sem motivo); 1005 quando veio sem código; 1006
    // quando a conexão caiu ou nunca abriu; 1009 quando a mensagem recebida passou do limite.
    int codigo = 0;
    std::string motivo;
};

struct OpcoesWebSocket {
    // Linhas "Nome: valor" somadas ao pedido de abertura (Authorization, por exemplo).
    std::vector<std::string> cabecalhos;
    // Segundos para abrir (resolução, TCP, TLS e aperto de mão) e também para o fechamento combinado.
    double tempo_limite = 10.0;
    OpcoesTls tls;
    // Maior mensagem recebida aceita; acima disso a conexão é fechada com 1009.
    size_t max_mensagem = size_t(8) << 20;
    // Segundos sem nada recebido até o Beast mandar um ping; outro tanto sem resposta derruba a
    // conexão. 0: sem esse controle.
    double inatividade = 0;
};

// Códigos que um cliente pode mandar num fechamento (1000-1003, 1007-1011, 3000-4999).
bool codigo_fechamento_valido(int codigo);

class ClienteWebSocket {
  public:
    ClienteWebSocket();
    ~ClienteWebSocket();
    ClienteWebSocket(const ClienteWebSocket&) = delete;
    ClienteWebSocket& operator=(const ClienteWebSocket&) = delete;

    // false, sem evento nenhum, quando não está FECHADO, a URL não é ws/wss válida ou um cabeçalho é
    // inválido. Verdadeiro: CONECTANDO; o resultado vem nos eventos.
    bool conectar(std::string_view url, const OpcoesWebSocket& opcoes = {});

    // Só em ABERTO; as mensagens saem na ordem em que foram dadas.
    bool enviar_texto(std::string_view texto);
    bool enviar_binario(std::span<const uint8_t> bytes);
    bool enviar_binario(std::string_view bytes);

    // ABERTO: manda o que já estava na fila e então o quadro de fechamento (código inválido vira 1000;
    // o motivo é cortado em 123 bytes sem partir um caractere UTF-8). FECHADO vem quando o par responder.
    // CONECTANDO: desiste na hora (FECHADO 1006, sem ERRO). Nos outros estados não faz nada.
    void fechar(int codigo = 1000, std::string_view motivo = {});

    // Avança a E/S sem esperar (io_context.poll) e devolve os eventos ocorridos desde a última chamada.
    std::vector<EventoWebSocket> sondar();

    EstadoWebSocket estado() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace motor
