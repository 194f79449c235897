// A busca da pasta de recursos: variável, pasta do executável, instalação, pastas acima, pasta atual.
#include "app/raiz_recursos.hpp"

#include <system_error>
#include <vector>

namespace ididu::app {

namespace fs = std::filesystem;

// An empty folder is refused first, because joining the marker to it would look in the current
// folder. With the error_code overload, a failed lookup gives false instead of throwing.
bool tem_recursos(const fs::path& pasta) {
    std::error_code ec;
    return !pasta.empty() && fs::is_regular_file(pasta / MARCA_RECURSOS, ec);
}

namespace {

fs::path absoluta(const fs::path& p, const fs::path& atual) {
    std::error_code ec;
    fs::path a = p.is_absolute() ? p : atual / p;
    fs::path c = fs::weakly_canonical(a, ec);
    return ec ? a.lexically_normal() : c;
}

}  // namespace

RaizRecursos achar_raiz(const char* variavel, const fs::path& executavel, const fs::path& atual) {
    // A filled variable decides alone: if its folder lacks the resources the search ends in an
    // error, with no fallback. An empty one counts as unset.
    if (variavel && *variavel) {
        const fs::path p = absoluta(variavel, atual);
        if (tem_recursos(p)) return {p, ""};
        return {
            {},
            "IDIDU_RAIZ=" + std::string(variavel) + " não tem os recursos do jogo (" + MARCA_RECURSOS + ")"};
    }
    std::vector<fs::path> candidatas;
    if (!executavel.empty()) {
        const fs::path pasta = absoluta(executavel, atual).parent_path();
        candidatas.push_back(pasta);
        candidatas.push_back(pasta.parent_path() / PASTA_INSTALADA);
        fs::path acima = pasta;
        // At the root, parent_path returns the root itself, so the last test ends the climb: from
        // /a/b it adds /a, then /, and stops.
        for (int i = 0; i < NIVEIS_ACIMA && acima.has_parent_path() && acima.parent_path() != acima; ++i) {
            acima = acima.parent_path();
            candidatas.push_back(acima);
        }
    }
    candidatas.push_back(absoluta(atual, atual));
    // The first match wins, so the order of insertion is the priority.
    for (const fs::path& c : candidatas)
        if (tem_recursos(c)) return {c, ""};
    std::string lista;
    for (const fs::path& c : candidatas) lista += (lista.empty() ? "" : ", ") + c.string();
    return {{},
            "recursos do jogo (" + std::string(MARCA_RECURSOS) + ") não encontrados em " + lista +
                "; defina IDIDU_RAIZ com a pasta do jogo"};
}

fs::path caminho_do_executavel(const char* argv0) {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !p.empty()) return p;
    // A bare name was found through PATH and says nothing about its folder, so the result is empty
    // and achar_raiz skips the executable's candidates.
    if (argv0 && fs::path(argv0).has_parent_path()) return fs::path(argv0);
    return {};
}

std::string de_onde_lancou(const std::string& caminho, const fs::path& lancou) {
    // Empty must stay empty, since main reads it as "option not given"; joined, it would become
    // the launch folder.
    if (caminho.empty() || fs::path(caminho).is_absolute()) return caminho;
    return (lancou / caminho).string();
}

}  // namespace ididu::app
