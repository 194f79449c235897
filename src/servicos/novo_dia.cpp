// NovoDia: `tentou` acompanha a pendência; a chave só sobrevive a uma falha de rede.
#include "src/servicos/novo_dia.hpp"

#include "src/autoload/api.hpp"
#include "src/logica/pendencias.hpp"

#include <utility>

namespace ididu {

NovoDia::NovoDia(Api& api_) : api(&api_) {}

motor::Tarefa<void> NovoDia::verificar(Valor personagem) {
    if (!Pendencias::novo_dia(personagem)) {
        // Sem a pendência: a próxima vez que ela subir pode ser pedida.
        tentou = false;
        co_return;
    }
    if (tentou || em_andamento) co_return;
    tentou = true;
    co_await processar();
}

motor::Tarefa<Envelope> NovoDia::processar() {
    em_andamento = true;
    Envelope e = co_await api->agir(std::string(ROTA), Valor::object(), chave_repeticao);
    em_andamento = false;

    if (e.ok) {
        chave_repeticao.clear();
        const Valor registro = motor::ler_dic(e.dados, "novo_dia");
        painel.emitir(registro);
        co_return e;
    }

    const std::string codigo = e.codigo();
    if (codigo == "SEM_CONEXAO") {
        // A mesma chave no próximo pedido: o servidor entrega o dia no máximo uma vez.
        chave_repeticao = e.chave;
        tentou = false;
    } else {
        chave_repeticao.clear();
        if (codigo == JA_RECEBIDO) {
            // O personagem novo vem sem a pendência e solta `tentou` pelo verificar.
            Envelope lido = co_await api->obter("/personagem");
            (void)lido;
        }
    }
    falhou.emitir(codigo, e.mensagem());
    co_return e;
}

}  // namespace ididu
