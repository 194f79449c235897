// Cliente HTTP(S) do processo sobre o multi do libcurl, sondado uma vez por quadro sem nunca bloquear.
// Um só ClienteHttp (e portanto um só multi, com o seu cache de conexões) por processo: a aplicação o
// cria e chama sondar() do laço principal; só dali saem as conclusões (retorno de chamada ou retomada
// de quem espera com co_await pedir(...)). O libcurl fica escondido no .cpp: quem inclui isto não vê o curl.
//
// Índice: MetodoHttp, ErroHttp, PedidoHttp, RespostaHttp, ClienteHttp.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "motor/rede/seguranca.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace motor {

enum class MetodoHttp { GET, POST, PUT, DELETE };

// Por que não chegou resposta. NENHUM: chegou uma resposta HTTP (de qualquer status).
enum class ErroHttp {
    NENHUM,
    INICIO,   // o pedido não pôde começar: URL malformada, esquema não suportado, cabeçalho inválido
    CONEXAO,  // nome não resolvido, conexão recusada ou interrompida
    TEMPO_ESGOTADO,  // sem resposta completa dentro do tempo limite
    TLS,             // aperto de mão TLS falhou (certificado recusado, nome não confere...)
    GRANDE_DEMAIS,   // corpo acima do limite: transferência abortada
    OUTRO,
};

inline constexpr double TEMPO_LIMITE_HTTP = 20.0;
inline constexpr size_t MAX_CORPO_HTTP = size_t(8) << 20;

struct PedidoHttp {
    MetodoHttp metodo = MetodoHttp::GET;
    std::string url;
    // Linhas "Nome: valor". Uma linha com CR, LF ou NUL recusa o pedido (ErroHttp::INICIO).
    std::vector<std::string> cabecalhos;
    std::string corpo;
    // Segundos para a transferência inteira; <= 0 vale o padrão.
    double tempo_limite = TEMPO_LIMITE_HTTP;
    OpcoesTls tls;
    // Bytes do corpo já descomprimido; passar disso aborta com GRANDE_DEMAIS.
    size_t max_corpo = MAX_CORPO_HTTP;
};

struct RespostaHttp {
    // Status HTTP; 0 quando não chegou resposta.
    int status = 0;
    // Nomes em minúsculas, nome e valor aparados; um nome repetido fica com o último valor.
    std::map<std::string, std::string> cabecalhos;
    // Linhas de cabeçalho da resposta final como vieram (sem CRLF), para nomes repetidos.
    std::vector<std::string> linhas_cabecalho;
    // Bytes do corpo, já descomprimidos (gzip, deflate, br, zstd).
    std::string corpo;
    ErroHttp erro = ErroHttp::NENHUM;
    // Código do libcurl (CURLcode) e a mensagem dele; 0 e vazia quando chegou resposta.
    int codigo = 0;
    std::string mensagem;

    bool chegou() const { return erro == ErroHttp::NENHUM; }
};

class ClienteHttp {
  public:
    using AoConcluir = std::function<void(RespostaHttp)>;

    ClienteHttp();
    ~ClienteHttp();
    ClienteHttp(const ClienteHttp&) = delete;
    ClienteHttp& operator=(const ClienteHttp&) = delete;

    // Começa um pedido e devolve o seu id (> 0). `ao_concluir` é chamado uma vez, só de dentro de
    // sondar(), nunca daqui (nem quando o pedido falha ao começar). Pode ser vazio.
    uint64_t enviar(PedidoHttp pedido, AoConcluir ao_concluir);

    // Cancela um pedido em andamento ou já concluído e ainda não entregue: o retorno não é chamado.
    // false quando o id não está pendente.
    bool cancelar(uint64_t id);

    // Um passo de trabalho sem espera (curl_multi_perform) e a entrega do que concluiu. Chamar uma vez
    // por quadro. Os retornos podem enviar, cancelar ou até destruir este cliente.
    void sondar();

    // Pedidos ainda não entregues.
    size_t pendentes() const;

    // Forma aguardável: `RespostaHttp r = co_await cliente.pedir(p);`. Preguiçosa como toda Tarefa: o
    // pedido começa quando ela é aguardada ou iniciada por um dono, e a retomada vem pela fila do núcleo
    // (fase de retomadas da árvore) depois que sondar() entrega a resposta. Se o quadro for destruído
    // antes (o dono foi liberado), o pedido é cancelado e nada é retomado. Se o cliente for destruído
    // antes, a tarefa termina com uma falha ErroHttp::INICIO ("cliente HTTP encerrado").
    Tarefa<RespostaHttp> pedir(PedidoHttp pedido);

    struct Estado;

  private:
    // Para a tarefa de pedir(), que só guarda um fraco: 0 / nada quando o cliente já não existe.
    static uint64_t _enviar(const std::weak_ptr<Estado>& estado, PedidoHttp pedido, AoConcluir ao_concluir);
    static void _cancelar(const std::weak_ptr<Estado>& estado, uint64_t id);
    static Tarefa<RespostaHttp> _pedir(std::weak_ptr<Estado> estado, PedidoHttp pedido);

    std::shared_ptr<Estado> _estado;
};

}  // namespace motor
