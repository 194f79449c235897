// Leitura das opções do programa: "--nome" ou "--nome=valor"; desconhecidas ficam para o Config.
#include "app/opcoes.hpp"

#include <charconv>

namespace ididu::app {

namespace {

// Inteiro em [minimo, maximo] ou nada.
std::optional<int> inteiro(std::string_view texto, int minimo, int maximo) {
    // from_chars takes no leading spaces and no plus sign, and the p != fim test refuses
    // leftovers: "12x" stops at the x and gives nothing. Empty text and numbers too big for an int
    // come back through ec.
    int v = 0;
    const char* fim = texto.data() + texto.size();
    auto [p, ec] = std::from_chars(texto.data(), fim, v);
    if (ec != std::errc() || p != fim || v < minimo || v > maximo) return std::nullopt;
    return v;
}

}  // namespace

// Goes through all arguments even after an error, so one run reports every bad value. A repeated
// option keeps its last valid value, and a name matching no branch is skipped without an error.
OpcoesApp analisar_opcoes(const std::vector<std::string>& argumentos) {
    OpcoesApp o;
    for (const std::string& a : argumentos) {
        std::string_view arg = a;
        std::string_view nome = arg;
        std::optional<std::string_view> valor;
        // Cuts at the first '=' only: "--cena=a=b" gives the value "a=b". "--cena=" gives an empty
        // value, which is not the same as no value at all.
        if (auto igual = arg.find('='); igual != std::string_view::npos) {
            nome = arg.substr(0, igual);
            valor = arg.substr(igual + 1);
        }
        // A missing value and a bad one leave the same message, naming the accepted range. The
        // caller gets nullopt and decides what happens to its field.
        auto pedir_inteiro = [&](int minimo, int maximo) -> std::optional<int> {
            auto v = valor ? inteiro(*valor, minimo, maximo) : std::nullopt;
            if (!v) {
                o.erros.push_back(std::string(nome) + " pede um número inteiro entre " +
                                  std::to_string(minimo) + " e " + std::to_string(maximo) + ".");
            }
            return v;
        };
        if (nome == "--help" || nome == "-h") {
            o.ajuda = true;
        } else if (nome == "--version") {
            o.versao = true;
        } else if (nome == "--listar-cenas") {
            o.listar_cenas = true;
        } else if (nome == "--sem-janela") {
            // Bare "--sem-janela" means 1 frame, but "--sem-janela=" has an empty value and is an
            // error. Zero is accepted and runs no frames.
            o.sem_janela = valor ? pedir_inteiro(0, 1000000) : std::optional<int>(1);
        } else if (nome == "--cena") {
            // The value must be joined by '='. With "--cena demo" this branch records an error,
            // and "demo" is then skipped as an unknown argument.
            if (!valor || valor->empty())
                o.erros.push_back("--cena pede um nome de cena.");
            else
                o.cena = std::string(*valor);
        } else if (nome == "--captura") {
            if (!valor || valor->empty())
                o.erros.push_back("--captura pede o caminho de um arquivo PNG.");
            else
                o.captura = std::string(*valor);
        } else if (nome == "--largura") {
            // On failure the field keeps its earlier value, 1280 if none was given; main exits on
            // the recorded error before using it.
            if (auto v = pedir_inteiro(16, 8192)) o.largura = *v;
        } else if (nome == "--altura") {
            if (auto v = pedir_inteiro(16, 8192)) o.altura = *v;
        } else if (nome == "--servidor-simulado") {
            o.servidor_simulado = true;
        } else if (nome == "--roteiro") {
            if (!valor || valor->empty())
                o.erros.push_back("--roteiro pede o caminho de um arquivo de passos.");
            else
                o.roteiro = std::string(*valor);
        } else if (nome == "--largura-captura") {
            // The 0 that means full size is only the default; it can't be typed, since the range
            // starts at 16.
            if (auto v = pedir_inteiro(16, 8192)) o.largura_captura = *v;
        } else if (nome == "--benchmark") {
            // The minimum of 1 matters: medir takes the median of the collected times and would
            // index an empty vector with 0 frames.
            o.benchmark = valor ? pedir_inteiro(1, 100000) : std::optional<int>(300);
        }
    }
    return o;
}

std::string texto_ajuda() {
    return "Uso: ididu [opções]\n"
           "\n"
           "  --help                 mostra esta ajuda\n"
           "  --version              mostra a versão\n"
           "  --servidor=ENDEREÇO    servidor do jogo\n"
           "  --dev-tls-inseguro     aceita certificado não verificado num servidor local\n"
           "  --simular-celular      age como celular (toque e orçamento gráfico de celular)\n"
           "  --preset=NOME          orçamento gráfico: celular, baixo, medio, alto ou auto\n"
           "  --presenca=ENDEREÇO    canal de presença (só endereço local)\n"
           "  --cena=NOME            cena inicial (demo, galeria, cenas/...)\n"
           "  --listar-cenas         mostra os caminhos de cena registrados e sai\n"
           "  --captura=ARQUIVO.png  desenha a cena fora da tela, grava o PNG e sai\n"
           "  --largura=N --altura=N tamanho da janela ou da captura\n"
           "  --sem-janela[=N]       roda N quadros sem janela e sai\n"
           "  --benchmark[=N]        mede N quadros da cena e imprime os contadores\n"
           "  --servidor-simulado    usa o servidor de entrada simulado, sem rede (só nesta execução)\n"
           "  --roteiro=ARQUIVO      roda os passos do arquivo fora da tela e sai (docs/roteiro.md)\n"
           "  --largura-captura=N    grava as capturas do roteiro reduzidas a N pixels de largura\n";
}

}  // namespace ididu::app
