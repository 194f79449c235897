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
//   conferir_no CAM    falha quando não há nó à vista nesse caminho (da cena atual, ou da raiz)
//   conferir_sem_no C  falha quando há um nó à vista nesse caminho
//   conferir_texto C T falha quando o rótulo ou botão à vista em C (caminho sem espaços) não contém T
//   cena CMD ARGS...   roda um comando que a cena atual oferece (motor::ComandosCena) e espera o fim
//                      dele dentro do prazo do comando; a falha dele é a do passo
//   simulador ORDEM... uma ordem ao servidor simulado (falhas marcadas, contagem de efeitos), pelo
//                      gancho `simulador` que o programa dá; sem ele o passo falha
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
class ComandosCena;
class No;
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
    // As ordens do passo `simulador` (as palavras da linha); devolve vazio ou o motivo da falha.
    std::function<std::string(const std::vector<std::string>&)> simulador;
    // Os comandos de cena; nulo: o serviço publicado (ComandosCena::obter()).
    motor::ComandosCena* comandos = nullptr;

  private:
    // Vazio quando deu certo; senão o motivo.
    std::string _executar(const PassoRoteiro& p, bool* sair);
    void _quadro();
    void _clicar(float x, float y);
    bool _visivel(motor::No* no) const;
    std::string _comando_da_cena(const std::string& linha);

    motor::Arvore& _arvore;
    motor::Interface* _ui;
    motor::MapaEntrada* _mapa;
    Capturar _capturar;
    size_t _pedidos_vistos = 0;  // conferir_pedido procura a partir daqui
};

}  // namespace ididu::app
