// Pasta de dados do usuário pelas regras XDG: $XDG_DATA_HOME/app, ou $HOME/.local/share/app.
// Só caminhos absolutos contam (um XDG_DATA_HOME relativo é ignorado). Resolver não cria nada;
// criar é uma chamada à parte. Depende de POSIX (mkdir, getpwuid_r) e da biblioteca padrão.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace motor {

// Lê uma variável de ambiente; nullopt quando não definida. Injetável nos testes.
using LeitorAmbiente = std::function<std::optional<std::string>(const char* nome)>;

LeitorAmbiente ambiente_do_processo();

// Nullopt quando `app` não é um nome de pasta simples (vazio, ".", "..", com "/" ou NUL) ou
// quando não há base absoluta (nem XDG_DATA_HOME, nem HOME, nem a pasta da conta no sistema).
std::optional<std::filesystem::path> pasta_dados_usuario(std::string_view app);
std::optional<std::filesystem::path> pasta_dados_usuario(std::string_view app,
                                                         const LeitorAmbiente& ambiente);

// Cria `pasta` e as que faltam acima dela com permissão 0700, como pede o XDG. Verdadeiro
// quando ao fim ela existe como pasta.
bool criar_pasta(const std::filesystem::path& pasta);

}  // namespace motor
