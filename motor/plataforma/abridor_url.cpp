// Abridor de URL: posix_spawnp, nunca um shell; a URL vai como um único argumento.
#include "motor/plataforma/abridor_url.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace motor {

namespace {

bool comeca_com_sem_caixa(const std::string& texto, const char* prefixo) {
    const size_t n = std::strlen(prefixo);
    if (texto.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(texto[i])) != prefixo[i]) return false;
    }
    return true;
}

}  // namespace

AbridorUrl::~AbridorUrl() {
    // Não dá para esperar aqui: quem ainda roda fica para o sistema recolher quando o jogo sair.
    atualizar();
}

std::string AbridorUrl::programa() {
    const char* navegador = std::getenv("BROWSER");
    if (navegador && *navegador) {
        // $BROWSER pode ser uma lista separada por ':'; vale o primeiro item não vazio.
        std::string lista(navegador);
        size_t inicio = 0;
        while (inicio <= lista.size()) {
            const size_t fim = std::min(lista.find(':', inicio), lista.size());
            if (fim > inicio) return lista.substr(inicio, fim - inicio);
            inicio = fim + 1;
        }
    }
    return "xdg-open";
}

bool AbridorUrl::url_aceitavel(const std::string& url) {
    if (!(comeca_com_sem_caixa(url, "https://") || comeca_com_sem_caixa(url, "http://") ||
          comeca_com_sem_caixa(url, "mailto:"))) {
        return false;
    }
    // Caracteres de controle não têm lugar numa URL e confundem abridores que a repassam adiante.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

ResultadoAbertura AbridorUrl::abrir(const std::string& url) {
    if (!url_aceitavel(url)) return {false, "endereço recusado: só http, https ou mailto"};
    const std::string prog = programa();

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // O navegador não lê nada do terminal do jogo.
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::string arg0 = prog;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int codigo = posix_spawnp(&pid, prog.c_str(), &acoes, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (codigo != 0) return {false, "não foi possível iniciar " + prog + ": " + std::strerror(codigo)};
    _filhos.push_back({pid, url});
    return {true, {}};
}

void AbridorUrl::atualizar() {
    for (size_t i = 0; i < _filhos.size();) {
        int status = 0;
        const pid_t r = waitpid(_filhos[i].pid, &status, WNOHANG);
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        Filho f = _filhos[i];
        _filhos.erase(_filhos.begin() + static_cast<std::ptrdiff_t>(i));
        int saida = -1;
        if (r > 0 && WIFEXITED(status)) saida = WEXITSTATUS(status);
        if (ao_terminar) ao_terminar(f.url, saida);
    }
}

}  // namespace motor
