// ServidorJogoSimulado: as rotas do jogo que a cidade, o HUD, a caça e o treino chamam (/cidade/* dos
// lugares, /ficha, /inventario, /reino, /guerreiros, /correio*, /taverna*, /floresta*, /treino* e as
// batalhas deles, /novo-dia), com estado, para jogar e testar sem rede. Fica atrás do servidor de
// entrada simulado, como o seu `resto`: a entrada cuida de sessão e personagem, este das lutas. Lê
// os registros de testes/dados/rotas_jogo/caca.json (feras, batalha, golpes, desfechos,
// recuperação, treino) e de cidade.json (lugares, ficha, reino, correio, taverna) e gera as rodadas
// pelos golpes da lista; preços, bolsa, saldo e vida saem do personagem jogado. Respostas com a mesma chave
// de idempotência se repetem sem efeito novo; quem o usa pode derrubar respostas (a rede cai depois do
// efeito) e recusar a próxima chamada de uma rota com um código.
// Joga o personagem da conta que a entrada reconhece pelo token (`ligar_entrada`), também o de uma
// conta criada no caminho; sem a entrada, o do arquivo. Trocada a conta, o estado das lutas, da bolsa
// e do correio recomeça. `acompanhar_conta` põe o personagem do arquivo numa conta embutida.
// Depende do Transporte, do servidor de entrada simulado e de motor_dados.
#pragma once

#include "src/api/servidor_entrada_simulado.hpp"
#include "src/api/transporte.hpp"

#include "motor/dados/valor.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ididu {

class ServidorJogoSimulado : public Transporte {
  public:
    static constexpr const char* DADOS = "testes/dados/rotas_jogo/caca.json";
    static constexpr const char* DADOS_CIDADE = "testes/dados/rotas_jogo/cidade.json";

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
    // Daqui em diante o personagem jogado é o da conta do token de cada pedido (a entrada precisa
    // viver enquanto este servidor atende).
    void ligar_entrada(ServidorEntradaSimulado* entrada);
    // O usuário (minúsculas) da conta jogada; vazio sem a entrada.
    const std::string& usuario() const { return _usuario; }

    std::string erro;         // vazio quando o arquivo foi lido
    motor::Valor dados;       // o arquivo lido
    motor::Valor cidade;      // cidade.json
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
    // Estado da cidade e do HUD: poções na bolsa, cotas de 24 h, bebidas do dia, correio, taverna.
    std::map<std::string, int64_t> bolsa;
    int64_t compras = 0, usos = 0, bebidas = 0;
    motor::Valor efeito_bebida;  // nulo ou {nome, lutas}
    motor::Valor correio = motor::Valor::array();
    motor::Valor taverna = motor::Valor::array();

  private:
    friend void acompanhar_conta(ServidorJogoSimulado&, ServidorEntradaSimulado&, const std::string&);
    ResultadoTransporte _floresta(const std::string& metodo, const std::string& rota,
                                  const motor::Valor& corpo);
    ResultadoTransporte _treino(const std::string& metodo, const std::string& rota,
                                const motor::Valor& corpo);
    ResultadoTransporte _acao(const std::string& local, const motor::Valor& corpo);
    motor::Valor _estado_floresta() const;
    motor::Valor _rodada(const std::string& acao);
    motor::Valor _nova_batalha(const motor::Valor& inimigo, const std::string& lugar);
    void _efeito(const std::string& rota);
    void _jogar(ServidorEntradaSimulado::Conta* conta);
    void _recomecar_estado();
    // servidor_jogo_simulado_cidade.cpp
    ResultadoTransporte _cidade(const std::string& metodo, const std::string& rota,
                                const motor::Valor& corpo);
    ResultadoTransporte _hud(const std::string& metodo, const std::string& rota, const motor::Valor& corpo);
    motor::Valor _alquimia() const;
    motor::Valor _recuperacao() const;
    motor::Valor _porcoes() const;
    motor::Valor _ficha() const;
    motor::Valor _inventario() const;

    std::string _consulta;  // o que vinha depois do "?" no pedido atual
    ServidorEntradaSimulado* _entrada = nullptr;
    std::string _usuario;
    std::map<std::string, ResultadoTransporte> _por_chave;
    std::map<std::string, int> _soltar;
    std::map<std::string, motor::Valor> _recusas;
    int _feras = 0;
    int _golpes = 0;
    int _id_batalha = 100;
    motor::Valor _desfecho = motor::Valor::object();
};

// Põe o personagem do jogo simulado na conta `usuario` da entrada e mantém os dois iguais depois de
// cada ação; nada quando a conta não existe. As duas pontas precisam viver enquanto o jogo anda.
void acompanhar_conta(ServidorJogoSimulado& jogo, ServidorEntradaSimulado& entrada,
                      const std::string& usuario);

}  // namespace ididu
