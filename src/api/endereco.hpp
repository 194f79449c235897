// Endereco: leitura estrita de um endereço "esquema://autoridade/resto" para as regras de servidor,
// de TLS, de links do site e da presença. Uma autoridade com credenciais ("@"), caracteres de
// controle, espaços ou barra invertida não é aceita; o host é comparado como lido, nunca por prefixo.
// Puro; só a biblioteca padrão.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ididu {

struct Endereco {
    std::string esquema;  // como escrito, antes de "://"
    std::string host;     // em minúsculas; literal IPv6 sem os colchetes, como escrito
    std::string porta;    // só dígitos; vazio quando não há
    std::string resto;    // a partir do primeiro "/", "?" ou "#" depois da autoridade
    bool ipv6 = false;
};

// std::nullopt quando não há "://", o esquema é inválido, a autoridade está vazia ou tem
// credenciais, controle, espaços, "\", porta não numérica ou fora de 1..65535, ou host inválido.
// O texto inteiro também não pode ter caracteres de controle nem espaços.
std::optional<Endereco> analisar_endereco(std::string_view endereco);

// Literalmente 127.0.0.1, localhost ou ::1.
bool host_de_laco(std::string_view host);

// A porta dada ou a padrão do esquema (443 para https/wss, 80 para http/ws; 0 para outros).
int porta_efetiva(const Endereco& e);

}  // namespace ididu
