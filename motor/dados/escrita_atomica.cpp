// Gravação atômica por arquivo temporário + rename. Depende de POSIX.
#include "motor/dados/escrita_atomica.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace motor {

namespace {

bool escrever_tudo(const OperacoesArquivo& op, int fd, std::string_view conteudo) {
    std::size_t feito = 0;
    while (feito < conteudo.size()) {
        ssize_t n = op.escrever(fd, conteudo.data() + feito, conteudo.size() - feito);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Zero bytes sem erro não avança nunca: trata como falha em vez de girar para sempre.
        if (n == 0) {
            return false;
        }
        feito += static_cast<std::size_t>(n);
    }
    return true;
}

int sincronizar_com_repeticao(const OperacoesArquivo& op, int fd) {
    int r;
    do {
        r = op.sincronizar(fd);
    } while (r != 0 && errno == EINTR);
    return r;
}

// fsync da pasta para que o rename fique gravado. Sistemas de arquivos que não sincronizam
// pastas respondem EINVAL: não há o que fazer, e o rename vale assim mesmo.
bool sincronizar_pasta(const OperacoesArquivo& op, const std::filesystem::path& pasta) {
    int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int r = sincronizar_com_repeticao(op, fd);
    bool ok = r == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return ok;
}

}  // namespace

OperacoesArquivo OperacoesArquivo::do_sistema() {
    return OperacoesArquivo{
        [](int fd, const void* dados, std::size_t tamanho) { return ::write(fd, dados, tamanho); },
        [](int fd) { return ::fsync(fd); },
        [](const char* de, const char* para) { return std::rename(de, para); },
    };
}

bool gravar_atomico(const std::filesystem::path& destino, std::string_view conteudo,
                    const OperacoesArquivo& operacoes) {
    if (destino.empty() || !destino.has_filename()) {
        return false;
    }
    std::filesystem::path pasta = destino.parent_path();
    if (pasta.empty()) {
        pasta = ".";
    }
    // Mesmo sistema de arquivos que o destino, senão o rename não seria atômico.
    std::string modelo = (pasta / ("." + destino.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> nome(modelo.begin(), modelo.end());
    nome.push_back('\0');
    int fd = ::mkostemp(nome.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const char* temporario = nome.data();

    struct stat antigo {};
    if (::stat(destino.c_str(), &antigo) == 0 && S_ISREG(antigo.st_mode)) {
        // O dono sempre lê e escreve o novo: copiar um modo 000 faria a próxima partida perder tudo.
        ::fchmod(fd, (antigo.st_mode & 07777) | S_IRUSR | S_IWUSR);
    }

    bool ok = escrever_tudo(operacoes, fd, conteudo) && sincronizar_com_repeticao(operacoes, fd) == 0;
    // close pode relatar um erro de escrita adiada (NFS, cotas).
    ok = (::close(fd) == 0) && ok;
    if (!ok || operacoes.renomear(temporario, destino.c_str()) != 0) {
        ::unlink(temporario);
        return false;
    }
    return sincronizar_pasta(operacoes, pasta);
}

}  // namespace motor
