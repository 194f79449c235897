// Tabela embutida de nomes de teclas e consultas sobre dígitos.
#include "motor/entrada/tecla.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace motor {

namespace {

// Translates keys to fixed names and back, and answers questions about digits and the numeric
// keypad. Both name lookups scan this one table from the top, so the first matching row wins; its
// names stay distinct even when case is ignored, which lets a name lead back to its own key. The
// digit and keypad queries skip the table and rely on the numeric order of the enum codes instead.
constexpr std::pair<Tecla, std::string_view> NOMES[] = {
    {Tecla::A, "A"},
    {Tecla::B, "B"},
    {Tecla::C, "C"},
    {Tecla::D, "D"},
    {Tecla::E, "E"},
    {Tecla::F, "F"},
    {Tecla::G, "G"},
    {Tecla::H, "H"},
    {Tecla::I, "I"},
    {Tecla::J, "J"},
    {Tecla::K, "K"},
    {Tecla::L, "L"},
    {Tecla::M, "M"},
    {Tecla::N, "N"},
    {Tecla::O, "O"},
    {Tecla::P, "P"},
    {Tecla::Q, "Q"},
    {Tecla::R, "R"},
    {Tecla::S, "S"},
    {Tecla::T, "T"},
    {Tecla::U, "U"},
    {Tecla::V, "V"},
    {Tecla::W, "W"},
    {Tecla::X, "X"},
    {Tecla::Y, "Y"},
    {Tecla::Z, "Z"},
    {Tecla::NUM_1, "1"},
    {Tecla::NUM_2, "2"},
    {Tecla::NUM_3, "3"},
    {Tecla::NUM_4, "4"},
    {Tecla::NUM_5, "5"},
    {Tecla::NUM_6, "6"},
    {Tecla::NUM_7, "7"},
    {Tecla::NUM_8, "8"},
    {Tecla::NUM_9, "9"},
    {Tecla::NUM_0, "0"},
    {Tecla::ENTER, "Return"},
    {Tecla::ESC, "Escape"},
    {Tecla::RETROCESSO, "Backspace"},
    {Tecla::TAB, "Tab"},
    {Tecla::ESPACO, "Space"},
    {Tecla::MENOS, "-"},
    {Tecla::IGUAL, "="},
    {Tecla::COLCHETE_ESQ, "["},
    {Tecla::COLCHETE_DIR, "]"},
    {Tecla::BARRA_INVERTIDA, "\\"},
    {Tecla::CERQUILHA, "#"},
    {Tecla::PONTO_VIRGULA, ";"},
    {Tecla::APOSTROFO, "'"},
    {Tecla::CRASE, "`"},
    {Tecla::VIRGULA, ","},
    {Tecla::PONTO, "."},
    {Tecla::BARRA, "/"},
    {Tecla::CAPS_LOCK, "CapsLock"},
    {Tecla::F1, "F1"},
    {Tecla::F2, "F2"},
    {Tecla::F3, "F3"},
    {Tecla::F4, "F4"},
    {Tecla::F5, "F5"},
    {Tecla::F6, "F6"},
    {Tecla::F7, "F7"},
    {Tecla::F8, "F8"},
    {Tecla::F9, "F9"},
    {Tecla::F10, "F10"},
    {Tecla::F11, "F11"},
    {Tecla::F12, "F12"},
    {Tecla::PRINT_SCREEN, "PrintScreen"},
    {Tecla::SCROLL_LOCK, "ScrollLock"},
    {Tecla::PAUSA, "Pause"},
    {Tecla::INSERT, "Insert"},
    {Tecla::HOME, "Home"},
    {Tecla::PAGE_UP, "PageUp"},
    {Tecla::DELETE, "Delete"},
    {Tecla::END, "End"},
    {Tecla::PAGE_DOWN, "PageDown"},
    {Tecla::SETA_DIREITA, "Right"},
    {Tecla::SETA_ESQUERDA, "Left"},
    {Tecla::SETA_BAIXO, "Down"},
    {Tecla::SETA_CIMA, "Up"},
    {Tecla::NUM_LOCK, "Numlock"},
    {Tecla::KP_DIVIDIR, "Keypad /"},
    {Tecla::KP_MULTIPLICAR, "Keypad *"},
    {Tecla::KP_MENOS, "Keypad -"},
    {Tecla::KP_MAIS, "Keypad +"},
    {Tecla::KP_ENTER, "Keypad Enter"},
    {Tecla::KP_1, "Keypad 1"},
    {Tecla::KP_2, "Keypad 2"},
    {Tecla::KP_3, "Keypad 3"},
    {Tecla::KP_4, "Keypad 4"},
    {Tecla::KP_5, "Keypad 5"},
    {Tecla::KP_6, "Keypad 6"},
    {Tecla::KP_7, "Keypad 7"},
    {Tecla::KP_8, "Keypad 8"},
    {Tecla::KP_9, "Keypad 9"},
    {Tecla::KP_0, "Keypad 0"},
    {Tecla::KP_PONTO, "Keypad ."},
    {Tecla::BARRA_INVERTIDA_ISO, "<"},
    {Tecla::MENU, "Application"},
    {Tecla::F13, "F13"},
    {Tecla::F14, "F14"},
    {Tecla::F15, "F15"},
    {Tecla::F16, "F16"},
    {Tecla::F17, "F17"},
    {Tecla::F18, "F18"},
    {Tecla::F19, "F19"},
    {Tecla::F20, "F20"},
    {Tecla::F21, "F21"},
    {Tecla::F22, "F22"},
    {Tecla::F23, "F23"},
    {Tecla::F24, "F24"},
    {Tecla::CTRL, "Ctrl"},
    {Tecla::SHIFT, "Shift"},
    {Tecla::ALT, "Alt"},
    {Tecla::META, "Super"},
};

// The comparison goes byte by byte through the C locale's tolower, which is enough for the ASCII
// names in the table. Checking the sizes first also keeps b[i] within bounds, since the loop is
// limited only by a.
bool iguais_sem_caixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char holding a
        // non-ASCII byte may be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<int> digito_da_tecla(Tecla t) {
    const int32_t c = codigo(t);
    // Codes 30 to 38 run from 1 to 9, so NUM_7, code 36, gives 36 - 30 + 1 = 7. Zero comes after
    // nine in the enum, at 39, where the formula would give 10, so it needs its own test.
    if (c >= codigo(Tecla::NUM_1) && c <= codigo(Tecla::NUM_9)) return c - codigo(Tecla::NUM_1) + 1;
    if (t == Tecla::NUM_0) return 0;
    // Same layout on the keypad: KP_5 is 93, giving 93 - 89 + 1 = 5, and KP_0 at 98 is again
    // handled apart.
    if (c >= codigo(Tecla::KP_1) && c <= codigo(Tecla::KP_9)) return c - codigo(Tecla::KP_1) + 1;
    if (t == Tecla::KP_0) return 0;
    return std::nullopt;
}

bool e_tecla_do_teclado_numerico(Tecla t) {
    const int32_t c = codigo(t);
    // Depends on the keypad codes staying contiguous, 84 to 99. KP_ENTER is inside although it has
    // no digit; NUM_LOCK at 83 falls outside.
    return c >= codigo(Tecla::KP_DIVIDIR) && c <= codigo(Tecla::KP_PONTO);
}

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view nome_embutido(Tecla t) {
    for (const auto& [tecla, nome] : NOMES) {
        if (tecla == t) return nome;
    }
    return {};
}

Tecla tecla_por_nome(std::string_view nome) {
    for (const auto& [tecla, n] : NOMES) {
        // The whole name must match: "keypad 5" finds KP_5, but "Enter" finds nothing because
        // ENTER is listed as "Return". An empty name matches no row.
        if (iguais_sem_caixa(n, nome)) return tecla;
    }
    return Tecla::NENHUMA;
}

}  // namespace motor
