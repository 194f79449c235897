/*
 * Provides the real clock, data folder and drawn frame behind the scenes' three hooks, then builds
 * the file name and writes the PNG. Each step reports failure as an empty string or nullopt, which
 * gravar_captura accepts and passes on as an empty path.
 */
#include "src/cena/captura_tela.hpp"

#include "motor/dados/pastas.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/tela.hpp"

#include <cstdio>
#include <filesystem>

namespace ididu {

std::tm agora_local_do_sistema() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string pasta_dados_do_jogo() {
    auto p = motor::pasta_dados_usuario(Config::PASTA_APP);
    return p ? p->string() : std::string();
}

std::optional<motor::Imagem> imagem_da_tela_atual() {
    Tela* t = Tela::obter();
    if (!t || t->sem_tela()) return std::nullopt;
    return t->imagem_desenhada();
}

std::string nome_captura_em(std::string_view prefixo, const std::tm& q) {
    char b[64];
    // tm counts years from 1900 and months from 0: tm_year 100 with tm_mon 0 prints as 2000-01.
    std::snprintf(b, sizeof b, "-%04d-%02d-%02dT%02d-%02d-%02d.png", q.tm_year + 1900, q.tm_mon + 1,
                  q.tm_mday, q.tm_hour, q.tm_min, q.tm_sec);
    return std::string(prefixo) + b;
}

std::string gravar_captura(const std::optional<motor::Imagem>& imagem, const std::string& base,
                           const std::string& nome) {
    if (!imagem || imagem->vazia() || base.empty()) return {};
    const std::filesystem::path pasta = std::filesystem::path(base) / "capturas";
    if (!motor::criar_pasta(pasta)) return {};
    std::error_code ec;
    // Made absolute before saving, so the returned path does not depend on the working directory.
    const std::filesystem::path arquivo = std::filesystem::absolute(pasta / nome, ec);
    if (ec || !imagem->salvar_png(arquivo.string())) return {};
    return arquivo.string();
}

}  // namespace ididu
