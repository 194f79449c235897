// Forma aguardável do ClienteHttp (Tarefa do núcleo). À parte de cliente_http.cpp para que só quem
// usa pedir() precise ligar com motor_nucleo.
#include "motor/rede/cliente_http.hpp"

#include <utility>

namespace motor {

namespace {

RespostaHttp falha_encerrado() {
    RespostaHttp r;
    r.erro = ErroHttp::INICIO;
    r.codigo = 2;  // CURLE_FAILED_INIT
    r.mensagem = "cliente HTTP encerrado";
    return r;
}

}  // namespace

Tarefa<RespostaHttp> ClienteHttp::pedir(PedidoHttp pedido) {
    return _pedir(_estado, std::move(pedido));
}

// Corrotina estática com parâmetros por valor: não guarda `this` nem referência através da suspensão.
Tarefa<RespostaHttp> ClienteHttp::_pedir(std::weak_ptr<Estado> estado, PedidoHttp pedido) {
    // A promessa vai para o retorno do pedido; o Futuro acorda esta tarefa pela fila do núcleo. Se o
    // cliente morrer antes, o retorno é destruído, a promessa abandona o futuro e a tarefa segue com falha.
    auto promessa = std::make_shared<Promessa<RespostaHttp>>();
    Futuro<RespostaHttp> futuro = promessa->futuro();
    AoConcluir ao_concluir = [promessa](RespostaHttp r) { promessa->cumprir(std::move(r)); };
    const uint64_t id = _enviar(estado, std::move(pedido), std::move(ao_concluir));
    promessa.reset();
    if (id == 0) co_return falha_encerrado();

    // Destruído junto com o quadro: se a tarefa morrer suspensa, o pedido é cancelado.
    struct Cancelar {
        std::weak_ptr<Estado> estado;
        uint64_t id;
        ~Cancelar() { ClienteHttp::_cancelar(estado, id); }
    } cancelar{estado, id};

    std::optional<RespostaHttp> r = co_await futuro;
    co_return r ? std::move(*r) : falha_encerrado();
}

}  // namespace motor
