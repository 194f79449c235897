// Medidas da entrada pelo executável de verdade, fora da tela (SDL offscreen, llvmpipe):
//   partida a frio: do fork até o executável avisar que o primeiro quadro da abertura está desenhado
//                   (GL terminado), e até o fim da execução (com o PNG gravado e a saída);
//   chamadas da interface em cada captura dos roteiros das telas (meta: até 40 por tela).
// Uso (da raiz do projeto): SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=4
// build/release/bench/entrada/bench_entrada
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Roda o executável com os argumentos numa pasta própria; devolve (segundos, código, saída).
struct Execucao {
    double segundos = 0;
    // Do fork até a linha "roteiro: quadro desenhado" (o GL já terminou o quadro); -1 sem ela.
    double primeiro_quadro = -1;
    int codigo = -1;
    std::string saida;
};

Execucao rodar(const fs::path& pasta, const std::string& args) {
    const std::string raiz = fs::current_path().string();
    const std::string cmd = "cd '" + pasta.string() + "' && IDIDU_RAIZ='" + raiz + "' XDG_DATA_HOME='" +
                            (pasta / "dados").string() + "' " + IDIDU_EXECUTAVEL + " " + args +
                            " 2>/dev/null";
    Execucao e;
    const auto t0 = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) {
        if (e.primeiro_quadro < 0 && std::string(buf).rfind("roteiro: quadro desenhado", 0) == 0)
            e.primeiro_quadro = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        e.saida += buf;
    }
    const int st = pclose(p);
    e.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    e.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return e;
}

}  // namespace

int main() {
    const fs::path pasta = fs::temp_directory_path() / ("ididu_bench_entrada_" + std::to_string(::getpid()));
    fs::create_directories(pasta / "dados");
    std::ofstream(pasta / "primeiro.txt") << "esperar 0.02\ncapturar primeiro.png\nsair\n";

    std::vector<double> tempos, totais;
    for (int i = 0; i < 9; ++i) {
        Execucao e = rodar(pasta, "--roteiro=primeiro.txt");
        if (e.codigo != 0) {
            std::fprintf(stderr, "bench_entrada: a partida falhou (código %d)\n%s", e.codigo,
                         e.saida.c_str());
            return 1;
        }
        tempos.push_back(e.primeiro_quadro);
        totais.push_back(e.segundos);
    }
    std::sort(tempos.begin(), tempos.end());
    std::sort(totais.begin(), totais.end());
    std::printf(
        "partida a frio até o primeiro quadro da abertura: mediana %.3f s, melhor %.3f s (meta 0,5 s); "
        "execução inteira com o PNG: mediana %.3f s\n",
        tempos[tempos.size() / 2], tempos.front(), totais[totais.size() / 2]);

    int acima = 0;
    for (const char* roteiro : {"telas_conta.txt", "caminho_novo.txt"}) {
        Execucao e = rodar(pasta, "--servidor-simulado --roteiro=" +
                                      (fs::current_path() / "testes/roteiros" / roteiro).string());
        if (e.codigo != 0) {
            std::fprintf(stderr, "bench_entrada: %s falhou (código %d)\n%s", roteiro, e.codigo,
                         e.saida.c_str());
            return 1;
        }
        size_t p = 0;
        while ((p = e.saida.find("roteiro: captura ", p)) != std::string::npos) {
            const size_t fim = e.saida.find('\n', p);
            const std::string linha = e.saida.substr(p + 17, fim - p - 17);
            unsigned long long chamadas = 0;
            if (const size_t c = linha.find("interface "); c != std::string::npos)
                chamadas = std::strtoull(linha.c_str() + c + 10, nullptr, 10);
            if (chamadas > 40) ++acima;
            std::printf("  %-60s %s\n", linha.c_str(), chamadas > 40 ? "ACIMA DE 40" : "");
            p = fim;
        }
    }
    fs::remove_all(pasta);
    return acima == 0 ? 0 : 1;
}
