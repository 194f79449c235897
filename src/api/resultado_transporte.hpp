// ResultadoTransporte: o que veio de uma requisição HTTP (resposta de qualquer status, ou a falha
// de rede com o texto para o jogador). Registro comum aos transportes; puro, sem rede.
#pragma once

#include "motor/dados/valor.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ididu {

struct ResultadoTransporte {
    bool rede_ok = false;
    int status = 0;
    std::string corpo;
    std::vector<uint8_t> bytes;
    // Nomes em minúsculas; nomes e valores aparados.
    std::map<std::string, std::string> cabecalhos;
    std::string erro_rede;
};

// Falha de rede: nada chegou, só o texto.
ResultadoTransporte resultado_falha(std::string erro_rede);

// Resposta que chegou com um corpo JSON (os servidores simulados respondem assim).
ResultadoTransporte resultado_json(int status, const motor::Valor& corpo);

// Uma linha "Nome: valor" separada no primeiro ":" (que precisa vir depois de ao menos um
// caractere): nome aparado em minúsculas, valor aparado. std::nullopt sem esse ":".
std::optional<std::pair<std::string, std::string>> separar_cabecalho(std::string_view linha);

// Linhas de cabeçalho -> dicionário; uma linha posterior com o mesmo nome substitui a anterior.
std::map<std::string, std::string> cabecalhos_em_dicionario(const std::vector<std::string>& linhas);

// O corpo é texto quando o content-type contém "json", começa por "text/", ou falta / está vazio.
bool corpo_textual(const std::map<std::string, std::string>& cabecalhos);

}  // namespace ididu
