// ComandosCena: comandos com nome que a cena atual oferece a quem a conduz de fora (os roteiros de
// `ididu --roteiro`): "ir_ate cabana" anda o jogador até a porta, por exemplo. Cada comando tem um dono
// (um nó da cena); morto o dono, o comando some. O comando é uma corrotina que o dono possui e que
// devolve vazio quando deu certo ou o motivo da falha; quem chama espera o Futuro dentro de um prazo.
// O serviço é de quem roda o programa (o app publica um); sem ele, registrar não faz nada.
// Regra das corrotinas (docs/nucleo.md): o Comando guardado não deve ser ele mesmo uma lambda-corrotina
// com capturas — chame daí uma corrotina membro ou livre.
// Depende só de no.hpp (Fraco, Tarefa, Futuro).
#pragma once

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace motor {

class ComandosCena {
  public:
    static constexpr const char* NOME_SERVICO = "ComandosCena";
    static constexpr double PRAZO_PADRAO = 60.0;

    // Vazio quando deu certo; senão o motivo.
    using Comando = std::function<Tarefa<std::string>(std::vector<std::string> argumentos)>;

    struct Entrada {
        Fraco<No> dono;
        Comando comando;
        double prazo = PRAZO_PADRAO;  // segundos da árvore
        std::string uso;              // "ir_ate LUGAR", para a mensagem de erro
    };

    // Registra (ou troca) `nome` enquanto `dono` viver.
    void registrar(No* dono, const std::string& nome, Comando comando, double prazo = PRAZO_PADRAO,
                   std::string uso = {});
    // Tira os comandos desse dono.
    void remover(No* dono);
    // O comando vivo com esse nome, ou nullptr (os de dono morto saem aqui).
    const Entrada* achar(const std::string& nome);
    // Os nomes vivos, em ordem.
    std::vector<std::string> nomes();

    // Começa o comando como tarefa do dono; o Futuro vem vazio (abandonado) se o dono morrer antes.
    // Sem o comando, um Futuro já cumprido com o motivo.
    Futuro<std::string> iniciar(const std::string& nome, std::vector<std::string> argumentos);

    // O serviço publicado, ou nullptr.
    static ComandosCena* obter();

  private:
    void _limpar_mortos();
    std::map<std::string, Entrada> _comandos;
};

}  // namespace motor
