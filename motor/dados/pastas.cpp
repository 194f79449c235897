// Resolução da pasta de dados do usuário e criação de pastas. Depende de POSIX.
#include "motor/dados/pastas.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace motor {

namespace {

// Finds the folder for a user's data and, as a separate step, creates folders. The resolution
// first refuses app names that could add or climb a level, then tries its bases in order, passing
// each through absoluto, and stops at the first absolute one. Variables are read through the
// caller's LeitorAmbiente, while the account lookup asks the system directly.
bool nome_de_pasta_simples(std::string_view app) {
    return !app.empty() && app != "." && app != ".." && app.find('/') == std::string_view::npos &&
           app.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> absoluto(const std::optional<std::string>& valor) {
    if (!valor || valor->empty() || valor->front() != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(*valor);
}

// Sem HOME, a pasta da conta no banco de usuários do sistema.
std::optional<std::filesystem::path> pasta_da_conta() {
    long sugerido = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(sugerido > 0 ? static_cast<std::size_t>(sugerido) : 16384);
    struct passwd conta {};
    struct passwd* resultado = nullptr;
    int erro;
    // Only ERANGE, a buffer too small, repeats the call. Growth stops once the buffer reaches 1
    // MiB, six doublings from 16384.
    while ((erro = ::getpwuid_r(::getuid(), &conta, buffer.data(), buffer.size(), &resultado)) == ERANGE &&
           buffer.size() < (1u << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    // A user without an entry gives return value 0 and a null resultado, so erro alone does not
    // prove that an account was found.
    if (erro != 0 || resultado == nullptr || resultado->pw_dir == nullptr) {
        return std::nullopt;
    }
    // pw_dir points into buffer, so the text is copied before buffer is destroyed.
    return absoluto(std::string(resultado->pw_dir));
}

}  // namespace

LeitorAmbiente ambiente_do_processo() {
    return [](const char* nome) -> std::optional<std::string> {
        const char* v = std::getenv(nome);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
}

std::optional<std::filesystem::path> pasta_dados_usuario(std::string_view app) {
    return pasta_dados_usuario(app, ambiente_do_processo());
}

std::optional<std::filesystem::path> pasta_dados_usuario(std::string_view app,
                                                         const LeitorAmbiente& ambiente) {
    if (!nome_de_pasta_simples(app)) {
        return std::nullopt;
    }
    if (auto base = absoluto(ambiente("XDG_DATA_HOME"))) {
        return *base / app;
    }
    std::optional<std::filesystem::path> casa = absoluto(ambiente("HOME"));
    if (!casa) {
        casa = pasta_da_conta();
    }
    if (!casa) {
        return std::nullopt;
    }
    return *casa / ".local" / "share" / app;
}

bool criar_pasta(const std::filesystem::path& pasta) {
    if (pasta.empty()) {
        return false;
    }
    std::filesystem::path atual;
    // Goes from the top down because mkdir creates one level only: "a/b" tries "a", then "a/b".
    // Levels that already exist answer EEXIST and the walk goes on.
    for (const auto& parte : pasta.lexically_normal()) {
        atual /= parte;
        if (parte.empty()) {
            continue;
        }
        if (::mkdir(atual.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // EEXIST also comes back when a plain file holds the name, so the final stat decides. It
    // follows symbolic links, so a link to a folder counts.
    struct stat info {};
    return ::stat(pasta.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace motor
