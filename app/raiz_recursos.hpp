// A pasta de recursos do programa (a que tem assets/), achada na partida para que o jogo rode de onde
// for lançado: IDIDU_RAIZ quando dada (e então ela tem de ter os recursos); senão a partir do próprio
// executável — a pasta dele (pacote com o executável e assets/ lado a lado), <prefixo>/share/ididu3d
// (instalação com o executável em <prefixo>/bin) ou uma das pastas acima dele (a árvore de compilação,
// build/<preset>/app/ididu); por último a pasta atual. O programa passa a rodar nessa pasta, e os
// caminhos que o usuário deu (captura, roteiro, as capturas do roteiro) valem a partir de onde ele
// lançou o programa (`de_onde_lancou`).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ididu::app {

// O arquivo que marca uma pasta de recursos.
inline constexpr const char* MARCA_RECURSOS = "assets/entrada/padrao.json";
inline constexpr const char* PASTA_INSTALADA = "share/ididu3d";
inline constexpr int NIVEIS_ACIMA = 4;

bool tem_recursos(const std::filesystem::path& pasta);

struct RaizRecursos {
    std::filesystem::path pasta;  // absoluta; vazia quando não achou
    std::string erro;             // por que não achou (vazio quando achou)
};

// `variavel`: o valor de IDIDU_RAIZ (nulo ou vazio: não dada); `executavel`: o caminho do executável
// (vazio: desconhecido); `atual`: a pasta atual.
RaizRecursos achar_raiz(const char* variavel, const std::filesystem::path& executavel,
                        const std::filesystem::path& atual);

// O caminho do executável: /proc/self/exe onde há, senão argv[0] quando ele tem uma pasta.
std::filesystem::path caminho_do_executavel(const char* argv0);

// Um caminho dado pelo usuário: relativo vale a partir de `lancou` (a pasta onde o programa foi lançado).
std::string de_onde_lancou(const std::string& caminho, const std::filesystem::path& lancou);

}  // namespace ididu::app
