// NovoDia: o pedido do Novo Dia do reino. Recebe o dia uma vez a cada vez que o servidor levanta a
// pendência, e guarda a chave de idempotência depois de uma falha de rede para que o dia nunca seja
// recebido duas vezes. Objeto simples da cena (cidade ou caça): a cena liga `verificar` a cada
// personagem anunciado pelo Api e inicia a tarefa como sua; mostra o painel do Novo Dia em `painel`.
#pragma once

#include "src/api/envelope.hpp"

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <string>
#include <string_view>

namespace ididu {

class Api;

class NovoDia {
  public:
    static constexpr std::string_view ROTA = "/novo-dia";
    static constexpr std::string_view JA_RECEBIDO = "NOVO_DIA_JA_RECEBIDO";

    explicit NovoDia(Api& api);
    NovoDia(const NovoDia&) = delete;
    NovoDia& operator=(const NovoDia&) = delete;

    Api* api;
    bool em_andamento = false;
    bool tentou = false;
    std::string chave_repeticao;

    // Pedido com guarda: só pede quando a pendência está levantada, nada foi tentado para ela e
    // nenhum pedido está em curso. Chamado a cada registro novo do personagem.
    motor::Tarefa<void> verificar(Valor personagem);
    // Pede já, sem guarda (quem chama direto confere `em_andamento` antes).
    motor::Tarefa<Envelope> processar();

    // O registro `novo_dia` da resposta (vazio quando falta).
    motor::Sinal<const Valor&> painel;
    // codigo, mensagem
    motor::Sinal<const std::string&, const std::string&> falhou;
};

}  // namespace ididu
