// Despacho: a regra única que decide se um espaço da barra pode agir agora, com as palavras da
// recusa, e a supressão de um aviso repetido em pouco tempo. Funções estáticas e textos; o estado
// (o da interface, a memória de repetição) é de quem chama.
#pragma once

#include "src/logica/atalhos.hpp"

#include <string>
#include <string_view>

namespace ididu {

// Estado dado por quem chama; os padrões valem para o que ele não diz.
struct EstadoDespacho {
    bool digitando = false;  // um campo de texto segura o teclado
    bool em_arena = false;   // a pressão é de uma luta
    bool luta_ativa = true;  // na luta: a batalha ainda corre
    bool bloqueado = false;  // na luta: o painel da luta está bloqueado
    bool ocupado = false;    // um pedido de quem chama está a caminho
    std::string motivo_bloqueio;
    bool painel = false;        // fora da luta: um painel da cena está aberto
    std::string motivo_painel;  // vazio: MOTIVO_PAINEL
};

struct DecisaoDespacho {
    bool agir = false;
    std::string
        codigo;  // "ok", "digitando", "luta_encerrada", "aguardando", "painel", "vazio", "indisponivel"
    std::string motivo;  // vazio quando agir
};

// Último aviso mostrado e quando (segundos monotônicos); o padrão é uma memória nova.
struct MemoriaRepeticao {
    std::string texto;
    double quando = -1'000'000'000.0;
};

class Despacho {
  public:
    static constexpr std::string_view MOTIVO_DIGITANDO =
        "Você está escrevendo no chat: Esc solta o campo e devolve as teclas à barra.";
    static constexpr std::string_view MOTIVO_PAINEL =
        "Feche o painel aberto (Esc) para usar a barra de atalhos.";
    static constexpr std::string_view MOTIVO_AGUARDANDO = "Aguardando o servidor…";
    static constexpr std::string_view MOTIVO_RODADA =
        "Reproduzindo a rodada… a próxima ação vale quando ela terminar.";
    static constexpr std::string_view MOTIVO_ENCERRADA = "O confronto terminou: escolha na tela do desfecho.";
    static constexpr std::string_view MOTIVO_ENTRANDO = "Entrando na arena…";
    static constexpr std::string_view MOTIVO_INDISPONIVEL = "Indisponível agora.";
    // Textos dos chamadores, guardados junto dos outros motivos da barra.
    static constexpr std::string_view MOTIVO_POCAO_EM_USO =
        "Aguardando o servidor: a poção anterior ainda está sendo bebida.";
    static constexpr double JANELA_REPETICAO = 1.5;

    static DecisaoDespacho decidir(const EstadoDespacho& estado, const SlotAtalho& slot);
    // Verdadeiro quando o mesmo aviso saiu há menos de `janela` segundos (suprimir); senão guarda
    // texto e hora na memória e dá falso.
    static bool repetido(MemoriaRepeticao& memoria, std::string_view texto, double agora,
                         double janela = JANELA_REPETICAO);
    // "Aguarde %d s: limite de ações por minuto." (pausa do limite de ações da luta).
    static std::string motivo_limite(int segundos);
};

}  // namespace ididu
