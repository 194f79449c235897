// Presenca: o canal de presença. Cliente WebSocket que diz ao servidor de presença onde o jogador está
// na cidade, até dez vezes por segundo, e ouve quem mais está lá e onde. Nó da cena da cidade; não
// desenha nada: quem desenha os outros jogadores ouve os sinais. Apresenta-se com o token de acesso
// do Api (que nunca é impresso) e usa a escolha de TLS da Config. O socket e o relógio são trocáveis.
#pragma once

#include "src/rede/registros_presenca.hpp"

#include "motor/dados/valor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/rede/cliente_websocket.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ididu {

class Api;
class Config;

// O socket visto pelo canal; o real embrulha o ClienteWebSocket do motor, os testes usam um falso.
class SocketPresenca {
  public:
    virtual ~SocketPresenca() = default;
    virtual bool conectar(const std::string& url, const motor::OpcoesWebSocket& opcoes) = 0;
    virtual bool enviar_texto(std::string_view texto) = 0;
    virtual bool enviar_binario(std::span<const uint8_t> bytes) = 0;
    virtual void fechar(int codigo, std::string_view motivo) = 0;
    // Eventos desde a última sondagem, em ordem (ABERTO, mensagens, ERRO, FECHADO).
    virtual std::vector<motor::EventoWebSocket> sondar() = 0;
    virtual motor::EstadoWebSocket estado() const = 0;
};

std::unique_ptr<SocketPresenca> socket_do_motor();

// O que o canal lê do jogador (o controle do jogador implementa). O rumo é a rotação em torno do eixo
// vertical, em radianos, do filho `modelo` quando existe, senão do próprio jogador.
class AlvoPresenca {
  public:
    virtual ~AlvoPresenca() = default;
    virtual motor::Vetor3 posicao_global() const = 0;
    virtual double rumo_global() const = 0;
    virtual std::optional<double> rumo_do_modelo() const = 0;
    // É um corpo de personagem (tem velocidade e chão)?
    virtual bool corpo_personagem() const = 0;
    virtual motor::Vetor3 velocidade() const = 0;
    virtual bool no_chao() const = 0;
    virtual bool em_agua() const = 0;
};

class Presenca : public motor::No {
  public:
    static constexpr double UNIDADE = presenca_protocolo::UNIDADE;
    static constexpr int VERSAO = 1;
    static constexpr int T_POS = presenca_protocolo::T_POS;
    static constexpr int T_INST = presenca_protocolo::T_INST;
    static constexpr int CORRENDO = presenca_protocolo::CORRENDO;
    static constexpr int NO_AR = presenca_protocolo::NO_AR;
    static constexpr int NA_AGUA = presenca_protocolo::NA_AGUA;
    static constexpr int TELEPORTE = presenca_protocolo::TELEPORTE;
    static constexpr double HZ_ENVIO = 10.0;
    static constexpr double MANTER_VIVA = 2.0;
    static constexpr double SALTO_TELEPORTE = 12.0;
    static constexpr std::array<double, 6> ESPERAS = presenca_protocolo::ESPERAS;
    static constexpr std::array<int, 4> SEM_VOLTA = {4003, 4004, 4005, 4009};
    static constexpr double VELOCIDADE_CORRENDO = 6.0;

    struct DadosJogador {
        std::string nome;
        std::string raca;
        std::string sexo;
        int tom = 0;
    };
    using EntradaInstantaneo = presenca_protocolo::EntradaInstantaneo;

    explicit Presenca(std::string nome = "Presenca");
    ~Presenca() override;

    // --- estáticas ---
    // O resto do primeiro argumento "--presenca=..." (os do usuário primeiro); vazio sem ele.
    static std::string url_da_linha_de_comando(const std::vector<std::string>& argumentos);
    // O mesmo, com os argumentos da Config registrada nos Servicos.
    static std::string url_da_linha_de_comando();
    // ws:// ou wss:// de um host do laço local (lido da autoridade, exatamente 127.0.0.1, localhost, ::1).
    static bool url_permitida(std::string_view endereco);
    // Endereço vindo do servidor: só wss://, com autoridade válida (sem credenciais, controle, espaços).
    static bool url_do_servidor(std::string_view endereco);
    static presenca_protocolo::RegistroPosicao codificar_posicao(int seq, const motor::Vetor3& pos,
                                                                 double rumo, int estado_bits);
    static std::vector<EntradaInstantaneo> decodificar_instantaneo(std::span<const uint8_t> bytes,
                                                                   int* tique = nullptr);

    // --- operações ---
    bool iniciar(const std::string& endereco, Api* no_api, motor::No* quem, int maximo,
                 bool do_servidor = false);
    void parar();
    // Passo por quadro (o nó roda sozinho na árvore; também pode ser chamado de fora).
    void processar(double delta);

    // --- estado legível ---
    std::string estado = "desligado";
    std::string url;
    motor::Fraco<Api> api;
    motor::Fraco<motor::No> alvo;
    int max_visiveis = 32;
    int camada = 0;
    int vaga = 0;
    double hz = 10.0;
    std::string ultimo_erro;
    int ultimo_codigo = 0;
    int tentativas = 0;
    std::map<int, DadosJogador> conhecidos;
    std::function<std::unique_ptr<SocketPresenca>()> criar_socket;
    // Segundos; vazio: milissegundos desde a partida / 1000.
    std::function<double()> relogio;
    // Fator de espera sorteado em 0,8..1,2 a cada reconexão; vazio: sorteio próprio.
    std::function<double()> sorteio;
    // Para a escolha de TLS; nula: a "Config" dos Servicos (ou TLS padrão, que verifica).
    Config* config = nullptr;

    double proxima_reconexao() const { return _proxima_reconexao; }

    // --- avisos ---
    motor::Sinal<int, const DadosJogador&> entrou;
    motor::Sinal<int> saiu;
    motor::Sinal<int, const std::vector<EntradaInstantaneo>&> posicoes;
    motor::Sinal<const std::string&> estado_mudou;

  protected:
    void _processar(double delta) override;
    void _sair_arvore() override;

  private:
    void _conectar();
    void _agendar(int codigo, const std::string& motivo);
    void _mudar_estado(const std::string& novo);
    void _esquecer_conhecidos();
    void _tratar_texto(const std::string& texto);
    void _tratar_instantaneo(const std::string& bytes);
    void _passo_envio(double delta);
    void _saudar();
    void _enviar_json(const motor::Valor& mensagem);
    void _fechar_socket();
    std::string _token() const;
    double _agora() const;

    std::unique_ptr<SocketPresenca> _socket;
    // Sockets que pedimos para fechar: sondados até o fechamento acabar, eventos ignorados.
    std::vector<std::unique_ptr<SocketPresenca>> _fechando;
    double _proxima_reconexao = 0.0;
    double _acumulado = 0.0;
    double _ultimo_envio = -std::numeric_limits<double>::infinity();
    std::optional<motor::Vetor3> _ultima_posicao;
    std::optional<presenca_protocolo::RegistroPosicao> _ultimo_registro;
    double _proxima_renovacao = std::numeric_limits<double>::infinity();
    double _periodo_renovacao = 600.0;
    int _seq = 0;
    bool _saudado = false;
    // Muda a cada iniciar() e parar(): um ouvinte que para ou reinicia o canal no meio dos eventos
    // de um quadro faz o resto desses eventos (e o fechamento que vinha junto) deixar de valer.
    uint64_t _geracao = 0;
    motor::Aleatorio _aleatorio;
};

}  // namespace ididu
