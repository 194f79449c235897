// Api: o único caminho do cliente até a interface JSON do servidor. Serviço global (um nó sob os
// Persistentes da árvore, registrado como "Api"): fila que deixa uma requisição viajar por vez, sessão
// com renovação do token antes e depois das chamadas, chaves de idempotência e repetição das ações
// quando a rede falha, envelope de resposta, fim de sessão, cache do personagem e da presença; e as
// chamadas nomeadas da entrada (metadados, cadastro, sessão, criação, chegada), links do site e
// imagens remotas.
// As chamadas que seguram a fila são possuídas pelo próprio Api (DonoTarefas do nó): quem chama e
// morre no meio só perde a resposta, a fila é liberada do mesmo jeito.
#pragma once

#include "src/api/envelope.hpp"
#include "src/api/transporte.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class ClienteHttp;
class Temporizador;
class Textura;
}  // namespace motor

namespace ididu {

class Config;

namespace teste {
// Definida só nos testes (os dois tokens guardados); o cliente não tem como lê-los.
struct AcessoApi;
}  // namespace teste

class Api : public motor::No {
    friend struct teste::AcessoApi;

  public:
    static constexpr std::string_view NOME_SERVICO = "Api";
    static constexpr std::string_view PREFIXO = "/api/v1";
    static constexpr int64_t MARGEM_RENOVACAO_MS = 90000;
    static constexpr int TENTATIVAS_REDE = 3;
    static constexpr std::array<std::string_view, 8> CODIGOS_FIM_DE_SESSAO = {
        "TOKEN_INVALIDO", "SESSAO_ENCERRADA", "SESSAO_EXPIRADA",     "SESSAO_REVOGADA",
        "SENHA_ALTERADA", "CONTA_SUSPENSA",   "ACESSO_NAO_LIBERADO", "TROCA_DE_SENHA",
    };
    static constexpr double PERIODO_RENOVACAO_S = 20.0;
    // Validade aceita de um token (`expira_em`), em segundos: o que vier fora de 0..30 dias é
    // levado à borda antes de virar milissegundos.
    static constexpr int64_t VALIDADE_MAXIMA_S = VALIDADE_MAXIMA_SESSAO_S;
    static constexpr std::string_view NOME_MOTOR = "Motor Ididu";
    static constexpr std::string_view VERSAO_MOTOR = "4.7.2";
    // Lado máximo aceito de uma imagem do servidor (antes de decodificar).
    static constexpr int LADO_MAXIMO_IMAGEM = 4096;
    // Imagens guardadas por caminho; acima disso a mais antiga sai.
    static constexpr size_t MAXIMO_TEXTURAS = 64;

    // Decodifica os bytes de uma imagem do servidor (PNG quando `png`, senão WebP) numa textura;
    // o app liga o decodificador do motor. Sem decodificador, `textura` não dá nada.
    using DecodificadorTextura =
        std::function<std::shared_ptr<motor::Textura>(const std::vector<uint8_t>& bytes, bool png)>;

    // Partida: sem transporte, faz o HTTP com a escolha de TLS da Config (ou a padrão, que verifica);
    // sem servidor, copia o da Config; liga o temporizador de renovação de 20 s.
    // `config` e `http` nulos: procura "Config" e "ClienteHttp" nos Servicos; sem ClienteHttp, o Api
    // cria o seu e o sonda a cada quadro.
    explicit Api(Config* config = nullptr, motor::ClienteHttp* http = nullptr);
    ~Api() override;

    // --- membros substituíveis e estado público ---
    std::shared_ptr<Transporte> transporte;
    std::string servidor;
    Valor personagem = Valor::object();
    Valor presenca = Valor::object();
    bool criacao_pendente = false;
    // Milissegundos monotônicos; vazio: desde a partida do programa.
    std::function<int64_t()> relogio;
    double pausa_rede = 1.0;
    std::vector<std::string> recursos;
    std::vector<std::string> cidades;
    // Abre uma URL no navegador do sistema (o app liga o abridor da plataforma).
    std::function<void(const std::string&)> abridor;
    DecodificadorTextura decodificar_textura;

    // --- núcleo das chamadas ---
    motor::Tarefa<Envelope> obter(std::string rota);
    motor::Tarefa<Envelope> agir(std::string rota, Valor corpo, std::string chave = "");
    std::string nova_chave() const;
    bool logado() const { return !_acesso.empty(); }
    static Valor inteirar(const Valor& valor);

    // --- partida e peças trocáveis ---
    void configurar(std::shared_ptr<Transporte> novo_transporte, std::string_view endereco);
    static std::string cliente();

    // --- sessão ---
    motor::Tarefa<Envelope> entrar(std::string usuario, std::string senha);
    motor::Tarefa<Envelope> sair();
    motor::Tarefa<bool> renovar();
    std::string token_acesso() const { return _acesso; }

    // --- chamadas nomeadas ---
    motor::Tarefa<Envelope> carregar_meta();
    motor::Tarefa<Envelope> carregar_cadastro();
    motor::Tarefa<Envelope> cadastrar(std::string usuario, std::string email, std::string senha,
                                      std::string confirmacao, std::string versao_termos,
                                      std::string versao_privacidade);
    motor::Tarefa<Envelope> reenviar_ativacao(std::string usuario_ou_email);
    motor::Tarefa<Envelope> carregar_criacao();
    motor::Tarefa<Envelope> checar_nome(std::string nome);
    motor::Tarefa<Envelope> criar_personagem(Valor escolhas, std::string chave = "");
    motor::Tarefa<Envelope> concluir_chegada(std::string chave = "");
    motor::Tarefa<Envelope> atualizar_personagem();

    bool tem_recurso(std::string_view nome) const;
    bool aceita_cidade(std::string_view chave) const;

    // --- site e imagens ---
    void abrir_site(std::string_view caminho = "");
    // Imagem do servidor por caminho ("/..."), guardada para a vida do programa. nullptr quando o
    // caminho é inválido, o download falha, a imagem passa de 4096² ou não decodifica.
    motor::Tarefa<std::shared_ptr<motor::Textura>> textura(std::string caminho);

    // --- avisos ---
    motor::Sinal<const Valor&> personagem_atualizado;
    motor::Sinal<const Valor&> presenca_mudou;
    motor::Sinal<const std::string&> sessao_encerrada;
    motor::Sinal<bool> ocupado_mudou;
    motor::Sinal<> _fila_liberada;
    motor::Sinal<const Valor&> sessao_iniciada;

  protected:
    void _processar(double delta) override;

  private:
    // Como uma chamada vai: com o token (e recusada sem sessão), com a chave de idempotência dada (vazia:
    // nenhuma), se pode renovar a sessão antes, e se a resposta tem de trazer a sessão (entrada).
    struct OpcoesChamada {
        bool autenticado = false;
        std::string chave;
        bool pode_renovar = false;
        bool exige_sessao = false;
    };
    // Uma chamada enfileirada: entra na fila, passo de envio, sai da fila.
    motor::Tarefa<Envelope> _chamar(std::string metodo, std::string rota, std::optional<Valor> corpo,
                                    OpcoesChamada opcoes);
    motor::Tarefa<Envelope> _enviar(std::string metodo, std::string rota, std::optional<Valor> corpo,
                                    OpcoesChamada opcoes);
    motor::Tarefa<void> _entrar_na_fila();
    void _sair_da_fila();
    motor::Tarefa<bool> _renovar_interno();
    motor::Tarefa<bool> _renovar_na_fila();
    motor::Tarefa<Envelope> _agir(std::string rota, Valor corpo, std::string chave);
    motor::Tarefa<Envelope> _entrar(std::string usuario, std::string senha);
    motor::Tarefa<Envelope> _sair();
    motor::Tarefa<Envelope> _carregar_meta();
    motor::Tarefa<Envelope> _concluir_chegada(std::string chave);
    void _renovar_se_preciso();

    void _guardar_sessao(const Valor& sessao);
    void _limpar_sessao();
    int64_t _agora_ms() const;

    // Inicia o trabalho como tarefa do Api e devolve a espera do resultado para quem chamou.
    motor::Tarefa<Envelope> _servico(motor::Tarefa<Envelope> trabalho);

    std::string _acesso;
    std::string _renovacao;
    int64_t _acesso_vence_ms = 0;
    bool _fila_ocupada = false;
    // Quem espera a fila, em ordem de chegada; a fila é passada direto ao primeiro.
    std::deque<motor::Promessa<void>> _esperando_fila;
    std::map<std::string, std::shared_ptr<motor::Textura>> _texturas;
    std::deque<std::string> _ordem_texturas;
    motor::Temporizador* _temporizador = nullptr;
    std::unique_ptr<motor::ClienteHttp> _http_proprio;
};

}  // namespace ididu
