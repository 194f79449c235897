// Numeração própria das teclas físicas: os códigos de uso HID do teclado (página 0x07), os
// mesmos que o SDL usa nos scancodes, de modo que a plataforma converte sem tabela.
// Os modificadores esquerdo e direito compartilham um código (o do esquerdo): o jogo fala em
// "Shift", não em "Shift esquerdo"; o lado fica no evento. Teclado numérico e fileira de cima
// têm códigos distintos. 0 ou menos significa "nenhuma tecla".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace motor {

// clang-format off
enum class Tecla : int32_t {
    NENHUMA = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    NUM_1 = 30, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9, NUM_0,
    ENTER = 40, ESC = 41, RETROCESSO = 42, TAB = 43, ESPACO = 44,
    MENOS = 45, IGUAL = 46, COLCHETE_ESQ = 47, COLCHETE_DIR = 48, BARRA_INVERTIDA = 49, CERQUILHA = 50,
    PONTO_VIRGULA = 51, APOSTROFO = 52, CRASE = 53, VIRGULA = 54, PONTO = 55, BARRA = 56,
    CAPS_LOCK = 57,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PRINT_SCREEN = 70, SCROLL_LOCK = 71, PAUSA = 72,
    INSERT = 73, HOME = 74, PAGE_UP = 75, DELETE = 76, END = 77, PAGE_DOWN = 78,
    SETA_DIREITA = 79, SETA_ESQUERDA = 80, SETA_BAIXO = 81, SETA_CIMA = 82,
    NUM_LOCK = 83, KP_DIVIDIR = 84, KP_MULTIPLICAR = 85, KP_MENOS = 86, KP_MAIS = 87, KP_ENTER = 88,
    KP_1 = 89, KP_2, KP_3, KP_4, KP_5, KP_6, KP_7, KP_8, KP_9, KP_0,
    KP_PONTO = 99, BARRA_INVERTIDA_ISO = 100, MENU = 101,
    F13 = 104, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
    CTRL = 224, SHIFT = 225, ALT = 226, META = 227,
};
// clang-format on

constexpr int32_t codigo(Tecla t) {
    return static_cast<int32_t>(t);
}

// Maior código que o motor conhece; acima disso a plataforma descarta a tecla.
constexpr int32_t MAIOR_CODIGO_TECLA = 255;

// Dígito 0..9 de uma tecla da fileira de cima ou do teclado numérico; nullopt para as outras.
std::optional<int> digito_da_tecla(Tecla t);
bool e_tecla_do_teclado_numerico(Tecla t);

// Nome da tabela embutida (o mesmo texto que o SDL dá num teclado americano), usado quando a
// plataforma não fornece nomes e como identificador estável nos arquivos de mapa. Vazio se desconhecida.
std::string_view nome_embutido(Tecla t);
// Inverso de nome_embutido, sem diferenciar maiúsculas; NENHUMA quando não há tecla com o nome.
Tecla tecla_por_nome(std::string_view nome);

}  // namespace motor
