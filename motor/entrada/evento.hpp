// Eventos de entrada concretos (tecla, mouse, toque, arrasto, texto, ação), todos derivados do
// EventoEntrada do núcleo, que a árvore despacha pelos estágios. A plataforma traduz os eventos
// do sistema para estes tipos; nada aqui conhece o SDL.
// Posições em pixels da área desenhável, origem no canto superior esquerdo.
#pragma once

#include "motor/entrada/tecla.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/evento_entrada.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace motor {

// Máscara de modificadores.
inline constexpr uint8_t MOD_SHIFT = 1;
inline constexpr uint8_t MOD_CTRL = 2;
inline constexpr uint8_t MOD_ALT = 4;
inline constexpr uint8_t MOD_META = 8;

// Modificador que a própria tecla representa (0 para as comuns): pressionar Shift liga
// MOD_SHIFT no próprio evento, e isso não deve contar como "Shift + Shift".
uint8_t modificador_da_tecla(Tecla t);

enum class BotaoMouse : int32_t {
    NENHUM = 0,
    ESQUERDO = 1,
    DIREITO = 2,
    MEIO = 3,
    RODA_CIMA = 4,
    RODA_BAIXO = 5,
    RODA_ESQUERDA = 6,
    RODA_DIREITA = 7,
    EXTRA_1 = 8,
    EXTRA_2 = 9,
};

// Bit de um botão na máscara de botões segurados (bit 0 = ESQUERDO).
constexpr uint32_t bit_botao(BotaoMouse b) {
    return b == BotaoMouse::NENHUM ? 0u : (1u << (static_cast<int32_t>(b) - 1));
}
bool e_botao_de_roda(BotaoMouse b);

struct EventoTecla : EventoEntrada {
    Tecla fisica = Tecla::NENHUMA;  // posição no teclado, independente do leiaute
    Tecla logica = Tecla::NENHUMA;  // a tecla que o leiaute põe nessa posição
    uint32_t unicode = 0;           // caractere produzido (0 se nenhum); texto digitado vem em EventoTexto
    bool pressionado = false;
    bool eco = false;      // repetição automática de tecla segurada
    bool direita = false;  // modificador do lado direito (Shift, Ctrl, Alt, Meta)
    uint8_t modificadores = 0;
};

struct EventoBotaoMouse : EventoEntrada {
    BotaoMouse botao = BotaoMouse::NENHUM;
    bool pressionado = false;
    bool duplo_clique = false;
    Vetor2 posicao{0.0f};
    float fator = 1.0f;   // intensidade da roda (1 = um passo)
    uint32_t botoes = 0;  // máscara dos botões segurados depois deste evento
    uint8_t modificadores = 0;
    bool emulado_de_toque = false;  // o sistema gerou este evento a partir de um toque
};

struct EventoMovimentoMouse : EventoEntrada {
    Vetor2 posicao{0.0f};
    Vetor2 relativo{0.0f};  // deslocamento desde o último movimento (vale também com o cursor capturado)
    uint32_t botoes = 0;
    uint8_t modificadores = 0;
    bool emulado_de_toque = false;
};

struct EventoToque : EventoEntrada {
    int dedo = 0;
    Vetor2 posicao{0.0f};
    bool pressionado = false;
    bool cancelado = false;  // o sistema desistiu do toque (não é um toque que terminou)
};

struct EventoArrasto : EventoEntrada {
    int dedo = 0;
    Vetor2 posicao{0.0f};
    Vetor2 relativo{0.0f};
};

struct EventoTexto : EventoEntrada {
    std::string texto;  // UTF-8
};

// Pressão ou soltura de uma ação gerada pelo código (botões de toque, por exemplo).
struct EventoAcao : EventoEntrada {
    std::string acao;
    bool pressionado = false;
    float forca = 1.0f;
};

std::unique_ptr<EventoAcao> criar_evento_acao(std::string acao, bool pressionado, float forca = 1.0f);

// Consultas que valem para qualquer tipo: pressionado (tecla, botão, toque, ação), eco.
bool evento_pressionado(const EventoEntrada& e);
bool evento_eco(const EventoEntrada& e);

}  // namespace motor
