// Leitura de endereços ws:// e wss:// para o ClienteWebSocket, sem depender do Beast.
// Depende só da biblioteca padrão.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace motor {

struct UrlWebSocket {
    bool tls = false;
    // Sem colchetes ("::1"), como vai para a resolução e para a verificação do certificado.
    std::string host;
    uint16_t porta = 0;
    // Caminho e consulta, sempre começando por "/"; o fragmento é descartado.
    std::string alvo = "/";
    // Valor do cabeçalho Host: colchetes no IPv6 e a porta só quando não é a padrão do esquema.
    std::string cabecalho_host;
};

// nullopt para outro esquema, host vazio, credenciais ("@"), porta fora de 1..65535, espaço ou
// caractere de controle.
std::optional<UrlWebSocket> analisar_url_websocket(std::string_view url);

}  // namespace motor
