// Testes da troca atômica: falhas de escrita simuladas pelas operações injetáveis deixam o
// arquivo antigo byte a byte igual e nenhum temporário para trás; uma queda de verdade no meio
// da gravação (processo filho que morre) também.
#include "motor/dados/escrita_atomica.hpp"

#include "motor/dados/arquivo_config.hpp"
#include "testes/motor/dados/pasta_temporaria.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace motor {
namespace {

using teste::PastaTemporaria;

// Exercises gravar_atomico, which replaces a file by writing a temporary, syncing it, renaming it
// over the target and syncing the folder. Tests start from OperacoesArquivo::do_sistema() and swap
// single operations for lambdas that fail, write little or get interrupted. SetUp first puts a
// known old file in place, so after each run the target and the folder listing can be compared
// with it. Failures before the rename must keep the old file; a failure after it leaves the new
// one.
class EscritaAtomica : public PastaTemporaria {
  protected:
    void SetUp() override {
        PastaTemporaria::SetUp();
        destino = pasta / "config.cfg";
        escrever(destino, ANTIGO);
    }

    static constexpr std::string_view ANTIGO = "[opcoes]\nvolume=0.3\n";
    std::filesystem::path destino;
};

// Conteúdo grande o bastante para exigir várias escritas quando elas são curtas.
std::string conteudo_novo() {
    // The header and 200 lines come to 2389 bytes.
    std::string s = "[opcoes]\n";
    for (int i = 0; i < 200; ++i) s += "chave" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return s;
}

// preparar is a plain function pointer, so the lambdas given to it cannot capture anything. The
// call counter therefore comes in by reference from the test, and must outlive the use of op.
struct CasoFalha {
    const char* nome;
    // Ajusta as operações para falhar num ponto.
    void (*preparar)(OperacoesArquivo& op, int& chamadas);
};

const CasoFalha FALHAS[] = {
    {"disco cheio na primeira escrita",
     [](OperacoesArquivo& op, int&) {
         op.escrever = [](int, const void*, std::size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         };
     }},
    {"escrita parcial e depois erro",
     [](OperacoesArquivo& op, int& chamadas) {
         // Two calls write at most 10 bytes each and the third fails, so the error arrives when
         // the temporary already holds part of the data.
         op.escrever = [&chamadas](int fd, const void* dados, std::size_t n) -> ssize_t {
             if (++chamadas > 2) {
                 errno = EIO;
                 return -1;
             }
             return ::write(fd, dados, std::min<std::size_t>(n, 10));
         };
     }},
    {"escrita que não avança",
     [](OperacoesArquivo& op, int&) {
         // Zero is not an error and sets no errno, yet a loop that just kept going until all bytes
         // were written would never end. It has to count as a failure.
         op.escrever = [](int, const void*, std::size_t) -> ssize_t { return 0; };
     }},
    {"fsync falha",
     [](OperacoesArquivo& op, int&) {
         op.sincronizar = [](int) {
             errno = EIO;
             return -1;
         };
     }},
    {"rename falha",
     [](OperacoesArquivo& op, int&) {
         // By now the temporary is complete and synced, so this case checks that it is also
         // removed when only the final step fails.
         op.renomear = [](const char*, const char*) {
             errno = EXDEV;
             return -1;
         };
     }},
};

TEST_F(EscritaAtomica, FalhaAntesDaTrocaDeixaOAntigoIntactoESemTemporario) {
    for (const auto& caso : FALHAS) {
        // Fresh operations and a zeroed counter for each case keep one fault from leaking into the
        // next.
        OperacoesArquivo op = OperacoesArquivo::do_sistema();
        int chamadas = 0;
        caso.preparar(op, chamadas);
        EXPECT_FALSE(gravar_atomico(destino, conteudo_novo(), op)) << caso.nome;
        EXPECT_EQ(ler(destino), ANTIGO) << caso.nome;
        EXPECT_EQ(arquivos(), std::set<std::string>{"config.cfg"}) << caso.nome;
    }
}

TEST_F(EscritaAtomica, ArquivoConfigComEscritaFalhaMantemOAntigo) {
    ArquivoConfig c;
    ASSERT_TRUE(c.carregar(destino));
    c.definir_valor("opcoes", "volume", 0.9);
    OperacoesArquivo op = OperacoesArquivo::do_sistema();
    op.escrever = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    // Injects the failing write into the object, so salvar takes the same path as gravar_atomico
    // does in the test above.
    c.definir_operacoes(op);
    EXPECT_FALSE(c.salvar(destino));
    EXPECT_EQ(ler(destino), ANTIGO);
    EXPECT_EQ(arquivos(), std::set<std::string>{"config.cfg"});

    ArquivoConfig relido;
    ASSERT_TRUE(relido.carregar(destino));
    // The failed save left 0.3 on disk, although c still holds 0.9 in memory.
    EXPECT_EQ(relido.obter_valor("opcoes", "volume"), Valor(0.3));
}

TEST_F(EscritaAtomica, EscritasCurtasEInterrompidasCompletamOArquivo) {
    OperacoesArquivo op = OperacoesArquivo::do_sistema();
    int chamadas = 0;
    op.escrever = [&chamadas](int fd, const void* dados, std::size_t n) -> ssize_t {
        // Every second call fails with EINTR, which must be retried and not reported; the others
        // write at most 7 bytes, so the next call has to continue from where the last one stopped.
        if (++chamadas % 2 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, dados, std::min<std::size_t>(n, 7));
    };
    const std::string novo = conteudo_novo();
    ASSERT_TRUE(gravar_atomico(destino, novo, op));
    EXPECT_EQ(ler(destino), novo);
    // 2389 bytes at 7 per call need 342 successful writes with an interruption between each pair,
    // so at least 683 calls; the check proves that the injected operation was really used.
    EXPECT_GT(chamadas, 100);
    EXPECT_EQ(arquivos(), std::set<std::string>{"config.cfg"});
}

TEST_F(EscritaAtomica, FsyncDaPastaQueFalhaEhRelatadoComONovoNoLugar) {
    OperacoesArquivo op = OperacoesArquivo::do_sistema();
    int chamadas = 0;
    op.sincronizar = [&chamadas](int fd) {
        if (++chamadas == 2) {  // a primeira é a do arquivo, a segunda a da pasta
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
    // The rename has already happened when the folder sync fails, so false does not imply that the
    // old content is still there. It means that the change may not survive a power loss.
    EXPECT_FALSE(gravar_atomico(destino, "novo", op));
    EXPECT_EQ(ler(destino), "novo");
}

TEST_F(EscritaAtomica, PermissoesDoAntigoSeMantemENovoEhPrivado) {
    ASSERT_EQ(::chmod(destino.c_str(), 0644), 0);
    ASSERT_TRUE(gravar_atomico(destino, "x"));
    struct stat info {};
    ASSERT_EQ(::stat(destino.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    const auto novo = pasta / "novo.cfg";
    ASSERT_TRUE(gravar_atomico(novo, "y"));
    ASSERT_EQ(::stat(novo.c_str(), &info), 0);
    // With no old file to copy permissions from, the new one is readable and writable by its owner
    // only.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(ler(novo), "y");
}

TEST_F(EscritaAtomica, AntigoIlegivelNaoDeixaONovoIlegivel) {
    // Quem roda como root lê qualquer coisa: o que importa são os bits que ficam no arquivo.
    struct Caso {
        mode_t antigo;
        mode_t esperado;
    } casos[] = {{0000, 0600}, {0200, 0600}, {0400, 0600}, {0440, 0640}, {0604, 0604}};
    // Each expected mode is the old one with owner read and write added: 0440 | 0600 gives 0640,
    // while 0604 already has both bits and stays as it is.
    for (const Caso& c : casos) {
        ASSERT_EQ(::chmod(destino.c_str(), c.antigo), 0);
        ASSERT_TRUE(gravar_atomico(destino, "novo"));
        struct stat info {};
        ASSERT_EQ(::stat(destino.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.esperado) << std::oct << c.antigo;
        EXPECT_EQ(ler(destino), "novo");
    }
}

// Uma queda de verdade: o processo filho morre no meio da escrita, sem rodar limpeza alguma.
TEST_F(EscritaAtomica, QuedaNoMeioDaGravacaoNaoEstragaOArquivo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string novo = conteudo_novo();
    EXPECT_EXIT(
        {
            OperacoesArquivo op = OperacoesArquivo::do_sistema();
            op.escrever = [](int fd, const void* dados, std::size_t n) -> ssize_t {
                // Writes half of the bytes and ends the process at once; _exit skips destructors
                // and atexit handlers. Code 7 lets the parent tell this exit from any other
                // ending.
                ssize_t feito = ::write(fd, dados, n / 2);
                (void)feito;
                ::_exit(7);
            };
            gravar_atomico(destino, novo, op);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(ler(destino), ANTIGO);
    ArquivoConfig c;
    EXPECT_TRUE(c.carregar(destino));
}

}  // namespace
}  // namespace motor
