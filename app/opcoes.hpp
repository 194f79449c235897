// Opções do próprio programa (ajuda, versão, modo sem janela, cena, captura, tamanho, benchmark,
// servidor simulado, roteiro).
// As opções do jogo (--servidor=, --preset=...) são lidas pelo Config; aqui são ignoradas.
// Depende só da biblioteca padrão.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ididu::app {

struct OpcoesApp {
    bool ajuda = false;
    bool versao = false;
    // --listar-cenas: imprime os caminhos de cena registrados, um por linha, e sai.
    bool listar_cenas = false;
    // --sem-janela=N: roda N quadros sem janela e sai.
    std::optional<int> sem_janela;
    // --cena=NOME: cena inicial ("demo", "galeria" ou um caminho do registro, "cenas/...").
    std::string cena;
    // --captura=ARQUIVO.png: desenha fora da tela depois de assentar e sai.
    std::string captura;
    int largura = 1280;
    int altura = 720;
    // --benchmark[=N]: mede N quadros da cena e imprime tempos e contadores.
    std::optional<int> benchmark;
    // --servidor-simulado: o Api fala com o servidor de entrada em processo, só nesta execução.
    bool servidor_simulado = false;
    // --roteiro=ARQUIVO: roda os passos do arquivo fora da tela e sai (app/roteiro.hpp).
    std::string roteiro;
    // --largura-captura=N: as capturas do roteiro saem reduzidas a N pixels de largura (0: do tamanho
    // da tela), para as de referência ficarem leves.
    int largura_captura = 0;
    // Mensagens de valores inválidos; vazio quando tudo foi entendido.
    std::vector<std::string> erros;
};

OpcoesApp analisar_opcoes(const std::vector<std::string>& argumentos);

// Texto de --help.
std::string texto_ajuda();

}  // namespace ididu::app
