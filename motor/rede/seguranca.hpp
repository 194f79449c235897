// Regras de TLS comuns ao HTTP e ao WebSocket: opções de verificação e o que conta como laço local.
// A verificação do certificado só pode ser desligada para um host do laço local, e o endereço de fato
// conectado é conferido na hora da conexão (um nome que resolva para fora não ganha verificação desligada).
// Depende só da biblioteca padrão e dos cabeçalhos de socket do sistema.
#pragma once

#include <string>
#include <string_view>

struct sockaddr;

namespace motor {

// Opções de TLS de um pedido ou de uma conexão.
struct OpcoesTls {
    // Desligar só vale quando o host é do laço local (ver verificacao_desligavel); senão fica ligada.
    bool verificar = true;
    // Autoridades extras em PEM, somadas às do sistema (servidores próprios de desenvolvimento e testes).
    std::string ca_pem;
};

// Pasta das autoridades do sistema. A pasta (e não o arquivo único) porque carregar o pacote inteiro
// custa ~40 ms na primeira conexão TLS; da pasta só se lê o emissor procurado.
inline constexpr const char* PASTA_CERTIFICADOS = "/etc/ssl/certs";

// Grupos de troca de chaves, nesta ordem, para o HTTP e o WebSocket: o primeiro é o da chave mandada
// já no ClientHello. X25519 na frente porque gerá-la custa uma fração de P-384 (que a configuração do
// sistema pode pôr primeiro), e essa conta cai inteira num sondar().
inline constexpr const char* GRUPOS_TLS = "X25519:P-256:P-384:P-521";

// Host escrito como do laço local: exatamente "127.0.0.1", "localhost" (sem distinção de caixa), "::1"
// ou "[::1]".
bool eh_host_laco_local(std::string_view host);

// Endereço de socket do laço local: 127.0.0.0/8, ::1 ou ::ffff:127.x.y.z. nullptr ou outra família: false.
bool eh_endereco_laco_local(const sockaddr* endereco);

// A verificação pode ser desligada para este host? Só quando pedida e o host é do laço local.
inline bool verificacao_desligavel(const OpcoesTls& tls, std::string_view host) {
    return !tls.verificar && eh_host_laco_local(host);
}

}  // namespace motor
