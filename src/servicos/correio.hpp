// Correio: o modelo do cliente da caixa de correio do reino. Lê a lista recebida, abre uma
// mensagem e a marca lida, marca lida ou não lida, apaga, busca destinatários pelo nome, envia
// (também como resposta) e prepara o conteúdo de uma resposta. Sem widgets: a janela do correio
// o alcança pelo HUD e mostra o que ele guarda. Objeto simples; quem inicia as tarefas deve durar
// menos que ele.
#pragma once

#include "src/api/envelope.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ididu {

class Api;

// O conteúdo de uma resposta a uma mensagem aberta. `para` 0: correio do sistema.
struct RespostaCorreio {
    int64_t para = 0;
    std::string nome;
    std::string assunto;
    std::string texto;
};

class Correio {
  public:
    explicit Correio(Api* api);
    Correio(const Correio&) = delete;
    Correio& operator=(const Correio&) = delete;

    Api* api;
    Valor mensagens = Valor::array();
    int64_t nao_lidas = 0;
    int64_t total = 0;
    int64_t limite = 50;
    int64_t tamanho_maximo = 1024;
    Valor aberta = Valor::object();
    Valor destinatarios = Valor::array();
    // Verdadeiro enquanto alguma leitura viaja (carregar e abrir podem viajar juntas).
    bool ocupado = false;

    // Há Api, sessão aberta e o servidor anuncia "correio".
    bool disponivel() const;

    motor::Tarefa<Envelope> carregar();
    // Lê a mensagem e, se não estava lida, a marca antes de anunciá-la.
    motor::Tarefa<Envelope> abrir(int64_t id);
    motor::Tarefa<Envelope> marcar(int64_t id, bool lida);
    // Apaga e lê a caixa de novo; devolve o envelope do apagar.
    motor::Tarefa<Envelope> apagar(std::vector<int64_t> ids);
    motor::Tarefa<Envelope> buscar(std::string nome);
    // `responde_a` só vai no corpo quando é maior que 0.
    motor::Tarefa<Envelope> enviar(int64_t para, std::string assunto, std::string texto,
                                   int64_t responde_a = 0);

    static RespostaCorreio resposta(const Valor& m);
    // O remetente a mostrar de um resumo ou de uma mensagem.
    static std::string remetente(const Valor& m);

    motor::Sinal<> lista_mudou;
    motor::Sinal<const Valor&> mensagem_aberta;
    motor::Sinal<const std::string&> falhou;

  private:
    void _anunciar_falha(const Envelope& e);
    int _em_voo = 0;
};

}  // namespace ididu
