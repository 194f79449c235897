// Troca atômica de um arquivo: arquivo temporário na mesma pasta, escrita, fsync, rename e
// fsync da pasta. Uma queda em qualquer ponto deixa o arquivo antigo inteiro ou o novo inteiro.
// As chamadas de baixo nível são injetáveis para que os testes simulem falhas de escrita.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace motor {

// As chamadas com a semântica de write(2), fsync(2) e rename(2): -1 e errno na falha.
struct OperacoesArquivo {
    std::function<ssize_t(int fd, const void* dados, std::size_t tamanho)> escrever;
    std::function<int(int fd)> sincronizar;
    std::function<int(const char* de, const char* para)> renomear;

    // As chamadas reais do sistema.
    static OperacoesArquivo do_sistema();
};

// Grava `conteudo` em `destino` trocando o arquivo de uma vez. Falso em qualquer falha antes do
// rename (o arquivo antigo fica intacto e o temporário é apagado) e também quando o fsync da
// pasta falha depois dele (o novo arquivo já está no lugar, mas pode não sobreviver a uma queda).
// Não cria a pasta. O arquivo novo herda as permissões do antigo, com leitura e escrita do dono
// sempre ligadas; sem antigo, 0600.
bool gravar_atomico(const std::filesystem::path& destino, std::string_view conteudo,
                    const OperacoesArquivo& operacoes = OperacoesArquivo::do_sistema());

}  // namespace motor
