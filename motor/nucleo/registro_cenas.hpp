// Registro de cenas por caminho ("cenas/entrada" -> fábrica do nó raiz da cena). A árvore o consulta
// em mudar_cena(). Registro global, preenchido uma vez no início (src/cenas) e nos testes.
// Depende só da biblioteca padrão.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class No;

class RegistroCenas {
  public:
    using Fabrica = std::function<std::unique_ptr<No>()>;

    // Registrar de novo o mesmo caminho substitui a fábrica.
    static void registrar(std::string caminho, Fabrica fabrica);
    static bool existe(std::string_view caminho);
    // nullptr se o caminho não existe ou a fábrica não deu nó.
    static std::unique_ptr<No> criar(std::string_view caminho);
    static void remover(std::string_view caminho);
    static void limpar();
    // Caminhos registrados, em ordem alfabética.
    static std::vector<std::string> caminhos();
};

}  // namespace motor
