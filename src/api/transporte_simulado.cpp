// TransporteSimulado: roteiro consumido pela frente, requisições anotadas no fim.
#include "src/api/transporte_simulado.hpp"

namespace ididu {

// Stands in for the network with a queue of prepared steps. responder and falhar_rede append
// steps; enviar_agora takes one from the front per request, and enviar only wraps it in a
// coroutine that has no suspension of its own. Steps are therefore used in the order they were
// prepared, whatever the URL asked for.
void TransporteSimulado::responder(int status, const motor::Valor& corpo,
                                   std::map<std::string, std::string> cabecalhos) {
    Passo p;
    p.status = status;
    p.corpo = corpo.is_string() ? corpo.get<std::string>() : motor::para_json(corpo);
    p.cabecalhos = std::move(cabecalhos);
    roteiro.push_back(std::move(p));
}

void TransporteSimulado::falhar_rede() {
    Passo p;
    p.falha_rede = true;
    roteiro.push_back(std::move(p));
}

ResultadoTransporte TransporteSimulado::enviar_agora(const std::string& metodo, const std::string& url,
                                                     const std::vector<std::string>& cabecalhos,
                                                     const std::string& corpo) {
    // Recorded before the script is consulted, so requests that fail or find it empty still show
    // up in enviados.
    enviados.push_back(Requisicao{metodo, url, cabecalhos_em_dicionario(cabecalhos), corpo});
    if (roteiro.empty()) return resultado_falha("roteiro vazio");
    // Moved out first, because pop_front destroys the element.
    Passo p = std::move(roteiro.front());
    roteiro.pop_front();
    if (p.falha_rede) return resultado_falha("Sem conexão com o servidor dd Ididu.");
    ResultadoTransporte r;
    r.rede_ok = true;
    r.status = p.status;
    r.corpo = p.corpo;
    r.bytes.assign(p.corpo.begin(), p.corpo.end());
    r.cabecalhos = std::move(p.cabecalhos);
    return r;
}

motor::Tarefa<ResultadoTransporte> TransporteSimulado::enviar(std::string metodo, std::string url,
                                                              std::vector<std::string> cabecalhos,
                                                              std::string corpo) {
    co_return enviar_agora(metodo, url, cabecalhos, corpo);
}

}  // namespace ididu
