// SDL -> motor/entrada. Posições passam de pontos da janela a pixels da área desenhável.
#include "motor/plataforma/traducao_sdl.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// Código de tecla do SDL (o que o leiaute atual põe na posição) -> nossa tecla com esse rótulo.
// Códigos com a máscara de scancode são teclas sem caractere (F5, setas, teclado numérico): o
// scancode vem dentro deles. Os de caractere usam a posição americana do caractere. Não se usa
// SDL_GetScancodeFromKey: ele procura no leiaute atual e devolveria a própria posição física.
Tecla tecla_de_codigo(SDL_Keycode k) {
    // Clearing the mask bit leaves the plain scancode, so function keys and arrows go through the
    // same path as physical keys.
    if (k & SDLK_SCANCODE_MASK) return tecla_de_scancode(static_cast<int>(k & ~SDLK_SCANCODE_MASK));
    // Relies on the letters of Tecla being consecutive: 'c' is 2 past 'a', so it gives the key 2
    // past Tecla::A. The digits 1 to 9 work the same way, while 0 has its own case because in HID
    // order it comes after 9.
    if (k >= 'a' && k <= 'z') return static_cast<Tecla>(k - 'a' + codigo(Tecla::A));
    if (k >= '1' && k <= '9') return static_cast<Tecla>(k - '1' + codigo(Tecla::NUM_1));
    switch (k) {
        case '0':
            return Tecla::NUM_0;
        case SDLK_RETURN:
            return Tecla::ENTER;
        case SDLK_ESCAPE:
            return Tecla::ESC;
        case SDLK_BACKSPACE:
            return Tecla::RETROCESSO;
        case SDLK_TAB:
            return Tecla::TAB;
        case SDLK_SPACE:
            return Tecla::ESPACO;
        case SDLK_MINUS:
            return Tecla::MENOS;
        case SDLK_EQUALS:
            return Tecla::IGUAL;
        case SDLK_LEFTBRACKET:
            return Tecla::COLCHETE_ESQ;
        case SDLK_RIGHTBRACKET:
            return Tecla::COLCHETE_DIR;
        case SDLK_BACKSLASH:
            return Tecla::BARRA_INVERTIDA;
        case SDLK_HASH:
            return Tecla::CERQUILHA;
        case SDLK_SEMICOLON:
            return Tecla::PONTO_VIRGULA;
        case SDLK_QUOTE:
            return Tecla::APOSTROFO;
        case SDLK_BACKQUOTE:
            return Tecla::CRASE;
        case SDLK_COMMA:
            return Tecla::VIRGULA;
        case SDLK_PERIOD:
            return Tecla::PONTO;
        case SDLK_SLASH:
            return Tecla::BARRA;
        case SDLK_DELETE:
            return Tecla::DELETE;
        default:
            // NENHUMA tells traduzir() that the character has no key here, and it then falls back
            // to the physical position.
            return Tecla::NENHUMA;
    }
}

}  // namespace

// Folds the right-hand modifiers into the left-hand code before the range check and reports the
// side separately. For example, SDL_SCANCODE_RSHIFT returns the key of SDL_SCANCODE_LSHIFT with
// *direita true. Other keys set *direita to false, and the pointer may be null.
Tecla tecla_de_scancode(int scancode, bool* direita) {
    bool lado_direito = false;
    switch (scancode) {
        case SDL_SCANCODE_RCTRL:
            scancode = SDL_SCANCODE_LCTRL;
            lado_direito = true;
            break;
        case SDL_SCANCODE_RSHIFT:
            scancode = SDL_SCANCODE_LSHIFT;
            lado_direito = true;
            break;
        case SDL_SCANCODE_RALT:
            scancode = SDL_SCANCODE_LALT;
            lado_direito = true;
            break;
        case SDL_SCANCODE_RGUI:
            scancode = SDL_SCANCODE_LGUI;
            lado_direito = true;
            break;
        default:
            break;
    }
    if (direita) *direita = lado_direito;
    // Scancode 0 is SDL's unknown key. The upper limit stops media or vendor codes beyond our
    // table from being cast to a Tecla that does not exist.
    if (scancode <= 0 || scancode > MAIOR_CODIGO_TECLA) return Tecla::NENHUMA;
    // Nossa numeração é a dos códigos HID, a mesma dos scancodes.
    return static_cast<Tecla>(scancode);
}

uint8_t modificadores_de(uint16_t mod) {
    uint8_t m = 0;
    // Each KMOD_ mask here covers the left and right bits, so either side is enough to set our
    // single bit. Lock states such as Caps Lock are dropped.
    if (mod & KMOD_SHIFT) m |= MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= MOD_CTRL;
    if (mod & KMOD_ALT) m |= MOD_ALT;
    if (mod & KMOD_GUI) m |= MOD_META;
    return m;
}

BotaoMouse botao_de(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return BotaoMouse::ESQUERDO;
        case SDL_BUTTON_RIGHT:
            return BotaoMouse::DIREITO;
        case SDL_BUTTON_MIDDLE:
            return BotaoMouse::MEIO;
        case SDL_BUTTON_X1:
            return BotaoMouse::EXTRA_1;
        case SDL_BUTTON_X2:
            return BotaoMouse::EXTRA_2;
        default:
            return BotaoMouse::NENHUM;
    }
}

// Rebuilds the mask button by button instead of copying it, because SDL's bit order puts the
// middle button before the right one. An SDL mask of 5 has bits 0 and 2 set, which are left and
// right, and yields the bits of ESQUERDO and DIREITO.
uint32_t botoes_de(uint32_t mascara) {
    uint32_t m = 0;
    for (uint8_t b = SDL_BUTTON_LEFT; b <= SDL_BUTTON_X2; ++b) {
        if (mascara & SDL_BUTTON(b)) m |= bit_botao(botao_de(b));
    }
    return m;
}

std::string nome_tecla_do_sistema(Tecla t) {
    // Os modificadores juntam os dois lados: o nome do SDL ("Left Shift") diria só um deles.
    if (modificador_da_tecla(t) != 0) return std::string(nome_embutido(t));
    // The cast works because codigo() values match SDL scancodes. The lookup follows the active
    // layout, so the position that is Q on an American keyboard is named "A" on a French one.
    const SDL_Keycode k = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(codigo(t)));
    if (k == SDLK_UNKNOWN) return {};
    const char* nome = SDL_GetKeyName(k);
    return nome ? nome : "";
}

// Gives a finger a small index that stays the same from touch to release. Unknown ids are
// registered only if criar is true; otherwise the result is -1, which callers take as a signal to
// ignore the event.
int TradutorSdl::_indice_dedo(int64_t id, bool criar) {
    const auto it = _dedos.find(id);
    if (it != _dedos.end()) return it->second;
    if (!criar) return -1;
    // O menor índice livre: o primeiro dedo na tela é 0, mesmo que outros já tenham saído.
    int indice = 0;
    for (;;) {
        // Tries 0, 1, 2... against the indices in use. With 0 and 2 taken the new finger gets 1.
        // The search ends because a map of n fingers cannot occupy n + 1 indices.
        const bool usado =
            std::any_of(_dedos.begin(), _dedos.end(), [&](const auto& p) { return p.second == indice; });
        if (!usado) break;
        ++indice;
    }
    _dedos.emplace(id, indice);
    return indice;
}

// Turns one SDL event into our events, in the order they should be handled. An empty result means
// the event has no counterpart here. Positions use the scale and size set beforehand through
// definir_escala() and definir_tamanho(); until a size is given, touches land at 0,0.
std::vector<std::unique_ptr<EventoEntrada>> TradutorSdl::traduzir(const SDL_Event& e) {
    std::vector<std::unique_ptr<EventoEntrada>> saida;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto t = std::make_unique<EventoTecla>();
            bool direita = false;
            // The physical key comes from the scancode and the logical one from the layout's key
            // code. On a French keyboard the key at the American Q position has fisica Q and
            // logica A.
            t->fisica = tecla_de_scancode(e.key.keysym.scancode, &direita);
            t->direita = direita;
            t->logica = tecla_de_codigo(e.key.keysym.sym);
            // Caractere sem tecla própria no motor ("&", "ç"): fica a posição.
            if (t->logica == Tecla::NENHUMA) t->logica = t->fisica;
            // A key unknown in both senses produces no event.
            if (t->fisica == Tecla::NENHUMA && t->logica == Tecla::NENHUMA) break;
            const SDL_Keycode sym = e.key.keysym.sym;
            // Keeps printable characters only: Enter (13), Tab (9) and Esc (27) fall below 32, and
            // 127 is Delete. The value ignores Shift, so Shift+A still gives 97, 'a'; typed text
            // arrives through SDL_TEXTINPUT.
            if ((sym & SDLK_SCANCODE_MASK) == 0 && sym >= 32 && sym != 127)
                t->unicode = static_cast<uint32_t>(sym);
            t->pressionado = e.type == SDL_KEYDOWN;
            t->eco = e.key.repeat != 0;
            t->modificadores = modificadores_de(e.key.keysym.mod);
            saida.push_back(std::move(t));
            break;
        }
        case SDL_TEXTINPUT: {
            auto t = std::make_unique<EventoTexto>();
            t->texto = e.text.text;
            saida.push_back(std::move(t));
            break;
        }
        case SDL_MOUSEMOTION: {
            auto m = std::make_unique<EventoMovimentoMouse>();
            // Event coordinates are in window points: at scale 2, point (100, 50) becomes pixel
            // (200, 100). The relative motion is scaled too, so that it matches differences
            // between positions.
            m->posicao = Vetor2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)) * _escala;
            m->relativo =
                Vetor2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)) * _escala;
            m->botoes = botoes_de(e.motion.state);
            // Mouse events carry no modifiers, so the keyboard state at the time of translation is
            // used.
            m->modificadores = modificadores_de(static_cast<uint16_t>(SDL_GetModState()));
            // SDL also synthesizes mouse events from touches. The mark lets the receiver tell them
            // apart from a real mouse and avoid handling a touch twice.
            m->emulado_de_toque = e.motion.which == SDL_TOUCH_MOUSEID;
            saida.push_back(std::move(m));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const BotaoMouse botao = botao_de(e.button.button);
            if (botao == BotaoMouse::NENHUM) break;
            auto b = std::make_unique<EventoBotaoMouse>();
            b->botao = botao;
            b->pressionado = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts consecutive clicks, so a third quick press also has this flag. Releases
            // do not carry it.
            b->duplo_clique = b->pressionado && e.button.clicks >= 2;
            b->posicao = Vetor2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * _escala;
            b->botoes = botoes_de(SDL_GetMouseState(nullptr, nullptr));
            // O estado do SDL pode ainda não refletir este evento quando ele vem da fila.
            if (b->pressionado)
                b->botoes |= bit_botao(botao);
            else
                b->botoes &= ~bit_botao(botao);
            b->modificadores = modificadores_de(static_cast<uint16_t>(SDL_GetModState()));
            b->emulado_de_toque = e.button.which == SDL_TOUCH_MOUSEID;
            saida.push_back(std::move(b));
            break;
        }
        case SDL_MOUSEWHEEL: {
            float dx = e.wheel.preciseX;
            float dy = e.wheel.preciseY;
            // The precise deltas hold the fractions sent by touchpads. When both are zero, the
            // whole-step fields are used instead.
            if (dx == 0.0f && dy == 0.0f) {
                dx = static_cast<float>(e.wheel.x);
                dy = static_cast<float>(e.wheel.y);
            }
            // A flipped direction means the system inverted the values; negating them restores the
            // physical direction. A flipped y of -1 becomes 1 and is reported as RODA_CIMA.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx;
                dy = -dy;
            }
            const Vetor2 pos =
                Vetor2(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)) * _escala;
            const uint32_t botoes = botoes_de(SDL_GetMouseState(nullptr, nullptr));
            const uint8_t mods = modificadores_de(static_cast<uint16_t>(SDL_GetModState()));
            auto roda = [&](BotaoMouse b, float fator) {
                // A wheel step has no held state, so a press is followed at once by its release.
                // Both carry the same mask, taken from the mouse state, which does not include the
                // wheel.
                for (bool pressionado : {true, false}) {
                    auto ev = std::make_unique<EventoBotaoMouse>();
                    ev->botao = b;
                    ev->pressionado = pressionado;
                    ev->posicao = pos;
                    ev->fator = fator;
                    ev->botoes = botoes;
                    ev->modificadores = mods;
                    ev->emulado_de_toque = e.wheel.which == SDL_TOUCH_MOUSEID;
                    saida.push_back(std::move(ev));
                }
            };
            // The direction goes into the button and the amount into fator, which stays positive:
            // dy = -0.5 gives RODA_BAIXO with 0.5. The axes are tested separately, so a diagonal
            // step yields two pairs, vertical first.
            if (dy > 0.0f) roda(BotaoMouse::RODA_CIMA, dy);
            if (dy < 0.0f) roda(BotaoMouse::RODA_BAIXO, -dy);
            if (dx > 0.0f) roda(BotaoMouse::RODA_DIREITA, dx);
            if (dx < 0.0f) roda(BotaoMouse::RODA_ESQUERDA, -dx);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            const bool desce = e.type == SDL_FINGERDOWN;
            // Only a touch going down may register a finger. A release whose id is not in the map,
            // for instance after esquecer_dedos(), gives -1 and is dropped.
            const int dedo = _indice_dedo(e.tfinger.fingerId, desce);
            if (dedo < 0) break;
            auto t = std::make_unique<EventoToque>();
            t->dedo = dedo;
            t->pressionado = desce;
            // Touches come normalized from 0 to 1, so they are multiplied by the drawable size and
            // not by _escala: x = 0.5 on a width of 1280 is pixel 640.
            t->posicao =
                Vetor2(e.tfinger.x * static_cast<float>(_largura), e.tfinger.y * static_cast<float>(_altura));
            // Frees the index for the next finger. It has to come after the lookup above, which
            // still needs the entry.
            if (!desce) _dedos.erase(e.tfinger.fingerId);
            saida.push_back(std::move(t));
            break;
        }
        case SDL_FINGERMOTION: {
            // A drag does not register fingers: movement without a known touch is ignored.
            const int dedo = _indice_dedo(e.tfinger.fingerId, false);
            if (dedo < 0) break;
            auto a = std::make_unique<EventoArrasto>();
            a->dedo = dedo;
            a->posicao =
                Vetor2(e.tfinger.x * static_cast<float>(_largura), e.tfinger.y * static_cast<float>(_altura));
            a->relativo = Vetor2(e.tfinger.dx * static_cast<float>(_largura),
                                 e.tfinger.dy * static_cast<float>(_altura));
            saida.push_back(std::move(a));
            break;
        }
        default:
            break;
    }
    return saida;
}

}  // namespace motor
