// Servidores de teste no laço local, iniciados pelos próprios testes (nunca um endereço de fora):
// certificados descartáveis gerados na hora, HTTP/HTTPS (cpp-httplib numa thread), WS/WSS de eco
// (Beast numa thread), um servidor mudo (aceita TCP e nunca responde) e uma porta fechada.
// Biblioteca teste_servidores_rede, para os testes do motor e dos transportes do jogo.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor::teste {

struct IdentidadeTls {
    std::string certificado_pem;
    std::string chave_pem;
};

// Chaves EC P-256, válidos de uma hora atrás até dois dias à frente.
struct CertificadosTeste {
    // Autoridade de teste (autoassinada), para OpcoesTls::ca_pem.
    std::string ca_pem;
    // Folha autoassinada para localhost, 127.0.0.1 e ::1: recusada com verificação ligada.
    IdentidadeTls autoassinado;
    // Folha assinada pela autoridade para localhost, 127.0.0.1 e ::1.
    IdentidadeTls assinado;
    // Folha assinada pela autoridade só para "outro.invalid": o nome não confere no laço local.
    IdentidadeTls outro_nome;

    // nullopt se o OpenSSL falhar.
    static std::optional<CertificadosTeste> gerar();
};

// Texto previsível de n bytes (linhas numeradas), para conferir corpos grandes e comprimidos.
std::string texto_padrao(size_t n);
// gzip (cabeçalho, deflate, CRC) de um texto.
std::string comprimir_gzip(std::string_view dados);

struct PedidoRecebido {
    std::string metodo;
    std::string caminho;
    std::string corpo;
    // Nomes em minúsculas.
    std::map<std::string, std::string> cabecalhos;
    std::map<std::string, std::string> parametros;
};

struct RespostaTeste {
    int status = 200;
    std::string tipo = "text/plain";
    std::string corpo;
    std::vector<std::pair<std::string, std::string>> cabecalhos;
    // Transferência em pedaços (sem Content-Length).
    bool em_pedacos = false;
};

using RotaTeste = std::function<RespostaTeste(const PedidoRecebido&)>;

// Rotas prontas (qualquer método):
//   /ola                 200 "ola"
//   /eco                 200, corpo = corpo do pedido, X-Metodo = método
//   /cabecalhos          201 com "X-Valor:  a: b  " e "X-Dup" duas vezes (1 e 2)
//   /gzip?n=N            texto_padrao(N) comprimido, Content-Encoding: gzip
//   /bytes?n=N           N bytes com Content-Length
//   /pedacos?n=N         N bytes em pedaços
//   /status?c=N          status N, corpo "status N" (vazio em 204 e 304)
class ServidorHttpTeste {
  public:
    // Sem identidade: HTTP puro. `endereco`: IP do laço local onde escutar ("127.0.0.1", "::1"...).
    explicit ServidorHttpTeste(std::optional<IdentidadeTls> tls = std::nullopt,
                               std::string endereco = "127.0.0.1");
    ~ServidorHttpTeste();
    ServidorHttpTeste(const ServidorHttpTeste&) = delete;
    ServidorHttpTeste& operator=(const ServidorHttpTeste&) = delete;

    bool ativo() const;
    int porta() const;
    // "esquema://host:porta" + caminho; host vazio: o endereço de escuta (IPv6 entre colchetes).
    std::string url(std::string_view caminho, std::string_view host = {}) const;
    // Acrescenta ou troca uma rota; pode ser chamada com o servidor rodando.
    void rota(std::string caminho, RotaTeste tratador);
    // Todos os pedidos recebidos até agora, em ordem.
    std::vector<PedidoRecebido> recebidos() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

// Escuta e nunca aceita: o TCP se completa na fila do núcleo e nada mais acontece (tempo esgotado).
class ServidorMudo {
  public:
    explicit ServidorMudo(std::string endereco = "127.0.0.1");
    ~ServidorMudo();
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;
    int porta() const { return _porta; }

  private:
    int _fd = -1;
    int _porta = 0;
};

// Porta ligada sem escutar, guardada enquanto o objeto vive: conexão recusada.
class PortaFechada {
  public:
    PortaFechada();
    ~PortaFechada();
    PortaFechada(const PortaFechada&) = delete;
    PortaFechada& operator=(const PortaFechada&) = delete;
    int porta() const { return _porta; }

  private:
    int _fd = -1;
    int _porta = 0;
};

struct FechamentoRecebido {
    int codigo = 0;
    std::string motivo;
};

// WebSocket de eco (mesmo tipo de mensagem). Comandos em texto:
//   "fechar <codigo> <motivo>"  o servidor fecha com esse código e motivo
//   "derrubar"                  fecha o TCP sem quadro de fechamento
//   "binario <n>"               manda n bytes (i % 256)
//   "texto <n>"                 manda n letras 'a'
class ServidorWsTeste {
  public:
    explicit ServidorWsTeste(std::optional<IdentidadeTls> tls = std::nullopt,
                             std::string endereco = "127.0.0.1");
    ~ServidorWsTeste();
    ServidorWsTeste(const ServidorWsTeste&) = delete;
    ServidorWsTeste& operator=(const ServidorWsTeste&) = delete;

    int porta() const;
    // "ws(s)://host:porta" + caminho.
    std::string url(std::string_view caminho = "/", std::string_view host = {}) const;
    // Daqui em diante, abertura só com este cabeçalho (nome em minúsculas, valor exato); sem ele, 401.
    void exigir_cabecalho(std::string nome, std::string valor);
    // Cabeçalhos (nomes em minúsculas) e alvo ("_alvo") de cada pedido de abertura recebido.
    std::vector<std::map<std::string, std::string>> aberturas() const;
    // Fechamentos iniciados pelos clientes, como o servidor os recebeu.
    std::vector<FechamentoRecebido> fechamentos() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace motor::teste
