// ServidorEntradaSimulado: substituto em processo das rotas de entrada do servidor do jogo
// (metadados, cadastro, sessão, catálogo de criação, checagem de nome, criação, chegada, personagem),
// para que o caminho de entrada inteiro rode sem rede. É um Transporte: responde na hora com um
// envelope JSON; o que não atende vai para `resto`, quando há. Contas, tokens e personagens ficam só
// na memória. A senha das contas embutidas vem da configuração do próprio servidor simulado
// (testes/dados/api_entrada/servidor_simulado.cfg), não do código.
#pragma once

#include "src/api/transporte.hpp"

#include "motor/dados/valor.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ididu {

using motor::Valor;

class ServidorEntradaSimulado : public Transporte {
  public:
    struct Conta {
        std::string usuario;  // como digitado
        std::string email;
        std::string senha;
        bool ativa = false;
        bool criado_pelo_3d = false;
        bool testador = false;
        std::string estado = "intro";  // "intro", "arrival" ou "complete"
        Valor personagem = Valor::object();
    };

    static constexpr std::string_view AMOSTRA_CRIACAO = "testes/dados/api_entrada/criacao.json";
    static constexpr std::string_view CONFIGURACAO = "testes/dados/api_entrada/servidor_simulado.cfg";
    static const Valor& TERMOS();
    static const Valor& PRIVACIDADE();

    // `raiz`: pasta do projeto onde ficam a amostra e a configuração (vazia: $IDIDU_RAIZ, senão a
    // pasta atual).
    explicit ServidorEntradaSimulado(std::shared_ptr<Transporte> resto = nullptr,
                                     std::filesystem::path raiz = {});

    std::map<std::string, Conta> contas;  // chave: usuário em minúsculas
    std::vector<std::string> enviados;    // "MÉTODO /rota"
    std::shared_ptr<Transporte> resto;
    bool cadastro_aberto = true;
    bool limite_diario_atingido = false;
    Valor presenca;
    std::vector<std::string> nomes_tomados = {"Grok", "Hrugg", "Zug"};
    // Último corpo que era registro, com `senha` e `confirmacao` ocultas; vazio senão.
    Valor ultimo_corpo = Valor::object();
    // Senha das contas embutidas, lida da configuração; vazia: essas contas não entram.
    std::string senha_contas_embutidas;
    std::filesystem::path raiz;

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override;
    // A resposta, ou std::nullopt quando a requisição vai para `resto`.
    std::optional<ResultadoTransporte> responder(const std::string& metodo, const std::string& url,
                                                 const std::vector<std::string>& cabecalhos,
                                                 const std::string& corpo);

    // Marca como ativa a conta desse usuário (qualquer caixa); nada para um nome sem conta.
    void ativar(std::string_view usuario);
    // A conta dona desse token de acesso, ou nullptr (o servidor do jogo simulado joga o personagem dela).
    Conta* conta_do_token(const std::string& token);

    // Registro de personagem como o servidor monta para um personagem novo.
    static Valor montar_personagem(const std::string& nome, bool feminino, const std::string& raca,
                                   const std::string& cidade, const std::string& id_publico);

  private:
    std::optional<ResultadoTransporte> _responder(const std::string& metodo, const std::string& rota,
                                                  const std::vector<std::string>& cabecalhos,
                                                  const std::string& corpo);
    void _criar_contas_embutidas();
    Valor _catalogo(const Conta& conta) const;
    std::string _problema_de_nome(const std::string& nome, const Conta& conta) const;
    ResultadoTransporte _cadastrar(const Valor& corpo);
    ResultadoTransporte _entrar(const Valor& corpo);
    ResultadoTransporte _criar(const Valor& corpo, Conta& conta);

    std::map<std::string, std::string> _tokens;             // token de acesso -> usuário em minúsculas
    std::map<std::string, ResultadoTransporte> _por_chave;  // "rota|chave" -> resposta de uma ação
    int _entradas = 0;
};

}  // namespace ididu
