// TransporteSimulado: responde de um roteiro de passos preparados e registra cada requisição.
// Para testes do Api sem rede. Depende de motor_dados (Valor) e do Transporte.
#pragma once

#include "src/api/transporte.hpp"

#include "motor/dados/valor.hpp"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace ididu {

class TransporteSimulado : public Transporte {
  public:
    struct Passo {
        bool falha_rede = false;
        int status = 0;
        std::string corpo;
        std::map<std::string, std::string> cabecalhos;
    };
    struct Requisicao {
        std::string metodo;
        std::string url;
        std::map<std::string, std::string> cabecalhos;  // nomes em minúsculas, aparados
        std::string corpo;
    };

    std::deque<Passo> roteiro;
    std::vector<Requisicao> enviados;

    // `corpo` de texto volta como está; qualquer outro valor vira o seu texto JSON.
    // `cabecalhos` voltam como dados (nomes em minúsculas, como o cliente procura).
    void responder(int status, const motor::Valor& corpo, std::map<std::string, std::string> cabecalhos = {});
    void falhar_rede();

    motor::Tarefa<ResultadoTransporte> enviar(std::string metodo, std::string url,
                                              std::vector<std::string> cabecalhos,
                                              std::string corpo) override;
    // O mesmo, sem corrotina.
    ResultadoTransporte enviar_agora(const std::string& metodo, const std::string& url,
                                     const std::vector<std::string>& cabecalhos, const std::string& corpo);
};

}  // namespace ididu
