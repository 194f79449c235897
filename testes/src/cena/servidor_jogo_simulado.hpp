// ServidorJogoSimulado: as rotas do jogo que a caça e o treino chamam (/floresta*, /treino* e as
// batalhas deles, /novo-dia), com estado, para os testes sem rede. Fica atrás do servidor de entrada
// simulado, como o seu `resto`: a entrada cuida de sessão e personagem, este das lutas. Lê os
// registros de testes/dados/rotas_jogo/caca.json (feras, batalha, golpes, desfechos, recuperação,
// treino) e gera as rodadas pelos golpes da lista. Respostas com a mesma chave de idempotência se
// repetem sem efeito novo; o teste pode derrubar respostas (a rede cai depois do efeito) e recusar
// a próxima chamada de uma rota com um código.
// Infraestrutura de teste: não entra no cliente. Depende do Transporte e de motor_dados.
#pragma once

#include "src/api/transporte.hpp"

#include "motor/dados/valor.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ididu::teste {

class ServidorJogoSimulado : public Transporte {
  public:
    static constexpr const char* DADOS = "testes/dados/rotas_jogo/caca.json";

    // `raiz`: pasta do projeto (vazia: $IDIDU_RAIZ, senão a atual).
    explicit ServidorJogoSimulado(std::filesystem::path raiz = {});

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override;
    ResultadoTransporte responder(const std::string& metodo, const std::string& rota,
                                  const std::string& chave, const motor::Valor& corpo);

    // As próximas `vezes` respostas de `rota` se perdem na volta (o efeito da primeira acontece).
    void soltar_resposta(const std::string& rota, int vezes = 1);
    // A próxima chamada de `rota` é recusada com esse código (e os campos extras do `erro`).
    void recusar(const std::string& rota, int status, const std::string& codigo, const std::string& mensagem,
                 motor::Valor extras = motor::Valor::object());

    motor::Valor dados;       // o arquivo lido
    motor::Valor personagem;  // o que as ações devolvem em `personagem`
    // "MÉTODO /rota" de cada pedido que chegou, na ordem; e as chaves de idempotência das ações.
    std::vector<std::string> pedidos;
    std::vector<std::string> chaves;
    // Efeitos aplicados por rota (uma resposta repetida pela chave não conta).
    std::map<std::string, int> efeitos;
    // Chamado com o personagem novo depois de cada ação que o muda (para a entrada guardar igual).
    std::function<void(const motor::Valor&)> personagem_mudou;
    // Estado do jogo, à vista dos testes.
    bool risco_aceito = false;
    motor::Valor encontro = motor::Valor::object();
    motor::Valor batalha = motor::Valor::object();
    std::string local_batalha;  // "floresta" ou "treino"
    bool novo_dia_pendente = false;

  private:
    ResultadoTransporte _floresta(const std::string& metodo, const std::string& rota,
                                  const motor::Valor& corpo);
    ResultadoTransporte _treino(const std::string& metodo, const std::string& rota,
                                const motor::Valor& corpo);
    ResultadoTransporte _acao(const std::string& local, const motor::Valor& corpo);
    motor::Valor _estado_floresta() const;
    motor::Valor _rodada(const std::string& acao);
    motor::Valor _nova_batalha(const motor::Valor& inimigo, const std::string& lugar);
    void _efeito(const std::string& rota);

    std::map<std::string, ResultadoTransporte> _por_chave;
    std::map<std::string, int> _soltar;
    std::map<std::string, motor::Valor> _recusas;
    int _feras = 0;
    int _golpes = 0;
    int _id_batalha = 100;
    motor::Valor _desfecho = motor::Valor::object();
};

}  // namespace ididu::teste
