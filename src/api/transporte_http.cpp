// TransporteHttp: pedido ao ClienteHttp e tradução da resposta ou da falha.
#include "src/api/transporte_http.hpp"

#include <cstdio>

namespace ididu {

namespace {

// Sends one HTTP request through the engine's client and turns the answer into a
// ResultadoTransporte. enviar fills the request from its arguments and the object's settings,
// suspends until the client answers, then hands the answer to converter. Network errors become
// messages for the player, while a reply with no network error counts as network success whatever
// its HTTP status.
std::string com_numero(const char* modelo, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, modelo, n);
    return buf;
}

}  // namespace

TransporteHttp::TransporteHttp(motor::No* hospedeiro_, EscolhaTls tls_para_, motor::ClienteHttp* cliente)
    : hospedeiro(hospedeiro_), tls_para(std::move(tls_para_)), _cliente(cliente) {}

ResultadoTransporte TransporteHttp::converter(const motor::RespostaHttp& resposta) {
    using motor::ErroHttp;
    // An error value without a case would drop out of the switch and be reported as success, so a
    // new ErroHttp needs one here.
    switch (resposta.erro) {
        case ErroHttp::NENHUM:
            break;
        case ErroHttp::INICIO:
            return resultado_falha(com_numero("Não foi possível iniciar a conexão (%d).", resposta.codigo));
        case ErroHttp::CONEXAO:
            return resultado_falha("Sem conexão com o servidor dd Ididu.");
        case ErroHttp::TLS:
            return resultado_falha("Falha na conexão segura (certificado do servidor recusado).");
        case ErroHttp::TEMPO_ESGOTADO:
            return resultado_falha("O servidor demorou demais para responder.");
        case ErroHttp::GRANDE_DEMAIS:
        case ErroHttp::OUTRO:
            return resultado_falha(com_numero("Falha de rede (%d).", resposta.codigo));
    }
    ResultadoTransporte r;
    r.rede_ok = true;
    r.status = resposta.status;
    r.cabecalhos = resposta.cabecalhos;
    // The raw bytes are filled for every reply; the text copy only when the headers say the
    // content is text.
    r.bytes.assign(resposta.corpo.begin(), resposta.corpo.end());
    if (corpo_textual(r.cabecalhos)) r.corpo = resposta.corpo;
    return r;
}

motor::Tarefa<ResultadoTransporte> TransporteHttp::enviar(std::string metodo, std::string url,
                                                          std::vector<std::string> cabecalhos,
                                                          std::string corpo) {
    if (!_cliente || !hospedeiro) co_return resultado_falha("Não foi possível iniciar a conexão (0).");
    motor::PedidoHttp pedido;
    // Anything other than exactly "POST" goes out as GET.
    pedido.metodo = metodo == "POST" ? motor::MetodoHttp::POST : motor::MetodoHttp::GET;
    pedido.url = std::move(url);
    pedido.cabecalhos = std::move(cabecalhos);
    pedido.corpo = std::move(corpo);
    pedido.tempo_limite = tempo_limite;
    pedido.max_corpo = motor::MAX_CORPO_HTTP;
    // Reads pedido.url because url was already moved from above.
    if (tls_para) pedido.tls = tls_para(pedido.url);
    motor::RespostaHttp resposta = co_await _cliente->pedir(std::move(pedido));
    // converter is static, so no member is read after the suspension.
    co_return converter(resposta);
}

}  // namespace ididu
