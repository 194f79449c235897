// Abre um endereço no navegador do sistema sem shell: posix_spawnp com argv {programa, url}.
// O programa é o primeiro item de $BROWSER quando definido (como faz o xdg-open), senão "xdg-open".
// O filho é recolhido pelo laço (atualizar, sem bloquear); a saída dele chega por ao_terminar.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace motor {

struct ResultadoAbertura {
    bool ok = false;
    std::string erro;  // motivo, quando ok é falso
};

class AbridorUrl {
  public:
    AbridorUrl() = default;
    ~AbridorUrl();
    AbridorUrl(const AbridorUrl&) = delete;
    AbridorUrl& operator=(const AbridorUrl&) = delete;

    // Só http, https e mailto: um "file:" ou um esquema de aplicativo entregue ao abridor do
    // sistema poderia executar coisas. Falha também quando o programa não pôde ser iniciado.
    ResultadoAbertura abrir(const std::string& url);

    // Recolhe filhos que terminaram (waitpid sem bloquear). Chamar uma vez por quadro.
    void atualizar();
    int pendentes() const { return static_cast<int>(_filhos.size()); }

    // Código de saída do abridor (0 = sucesso; -1 = morto por sinal), chamado de atualizar().
    std::function<void(const std::string& url, int codigo)> ao_terminar;

    // Programa que seria usado agora (lê $BROWSER a cada chamada).
    static std::string programa();
    static bool url_aceitavel(const std::string& url);

  private:
    struct Filho {
        int pid;
        std::string url;
    };
    std::vector<Filho> _filhos;
};

}  // namespace motor
