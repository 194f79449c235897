// Roteiro: execuções guiadas por um arquivo de passos, para capturas e conferências de ponta a ponta
// (`ididu --roteiro=ARQUIVO`). Um passo por linha, `#` começa um comentário:
//   esperar S          anda S segundos da árvore em passos fixos de 1/60 s (nunca dorme)
//   tecla NOME         pressiona e solta a tecla ("Enter", "Escape", "Tab", "1", "Kp 1", "A"...)
//   acao NOME          pressiona e solta uma ação do mapa de entrada
//   clicar X Y         clique esquerdo no ponto (pixels da tela)
//   clicar_em CAMINHO  clique no centro do controle nesse caminho de nó (da cena atual, ou da raiz)
//   digitar TEXTO      texto para o controle com foco
//   capturar ARQ.png   grava o quadro atual
//   conferir_cena CAM  falha quando a cena atual não veio desse caminho do registro
//   conferir_pedido P  falha quando o transporte não viu o pedido P ("GET /floresta") depois do
//                      último que um conferir_pedido achou (a ordem dos pedidos também conta)
//   sair               termina com sucesso
// Cada passo de entrada anda um quadro para o evento chegar. Um passo desconhecido, um nó que falta ou
// uma captura que falha param a execução com a mensagem que nomeia a linha.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Arvore;
class Interface;
class MapaEntrada;
enum class Tecla : int32_t;
}  // namespace motor

namespace ididu::app {

struct PassoRoteiro {
    int linha = 0;
    std::string comando;
    std::string argumento;
};

struct Roteiro {
    std::vector<PassoRoteiro> passos;
    // Vazio quando o texto inteiro foi entendido; senão "linha N: ...".
    std::string erro;
};

Roteiro ler_roteiro(std::string_view texto);

// Nome de tecla do roteiro -> tecla; NENHUMA quando não há tecla com esse nome.
motor::Tecla tecla_do_roteiro(std::string_view nome);

class ExecutorRoteiro {
  public:
    // Grava o quadro atual; false com o motivo em *erro.
    using Capturar = std::function<bool(const std::string& arquivo, std::string* erro)>;

    ExecutorRoteiro(motor::Arvore& arvore, motor::Interface* ui, motor::MapaEntrada* mapa, Capturar capturar);

    // 0 quando o roteiro acabou ou pediu `sair`; 1 na primeira falha, com "linha N: ..." em *erro.
    int rodar(const Roteiro& roteiro, std::string* erro = nullptr);

    // Os pedidos que o transporte viu até agora, na ordem ("MÉTODO /rota"); sem ele, conferir_pedido
    // falha dizendo que esta execução não vê o transporte.
    std::function<std::vector<std::string>()> pedidos;

  private:
    // Vazio quando deu certo; senão o motivo.
    std::string _executar(const PassoRoteiro& p, bool* sair);
    void _quadro();
    void _clicar(float x, float y);

    motor::Arvore& _arvore;
    motor::Interface* _ui;
    motor::MapaEntrada* _mapa;
    Capturar _capturar;
    size_t _pedidos_vistos = 0;  // conferir_pedido procura a partir daqui
};

}  // namespace ididu::app
