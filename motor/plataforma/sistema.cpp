// Sistema sobre SDL2 e POSIX. Tudo que precisa do vídeo confere antes se ele foi iniciado: nos
// testes e na captura sem tela o Sistema funciona sem janela.
#include "motor/plataforma/sistema.hpp"

#include "motor/dados/pastas.hpp"
#include "motor/plataforma/janela.hpp"

#include <SDL2/SDL.h>

#include "ididu_versao.hpp"

#include <algorithm>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace motor {

namespace {

// Answers system queries and passes clipboard, text input and cursor requests on to SDL. The SDL
// calls that need video are made after this test or after a check of the window, so a Sistema with
// neither still works: it keeps the clipboard text and cursor mode in its own fields and leaves
// SDL alone. The cursor image is the one SDL object it owns, while the window pointer is borrowed.
bool video_iniciado() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

Sistema::Sistema(std::string nome_app) : _nome_app(std::move(nome_app)) {}

Sistema::~Sistema() {
    // Com o vídeo já encerrado o SDL liberou todos os cursores: liberar de novo seria duplo.
    if (_cursor && video_iniciado()) SDL_FreeCursor(static_cast<SDL_Cursor*>(_cursor));
}

void Sistema::definir_argumentos(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    definir_argumentos(args);
}

// Puts what follows the first "--" ahead of what precedes it. For example, {"a", "--", "b", "c"}
// becomes {"b", "c", "a"}. Without a separator the iterator equals end(), so the final insert
// copies the whole list in its original order.
void Sistema::definir_argumentos(const std::vector<std::string>& argumentos) {
    const auto separador = std::find(argumentos.begin(), argumentos.end(), "--");
    _argumentos.clear();
    if (separador != argumentos.end()) _argumentos.assign(separador + 1, argumentos.end());
    _argumentos.insert(_argumentos.end(), argumentos.begin(), separador);
}

std::string Sistema::versao() {
#ifdef IDIDU_VERSAO
    return IDIDU_VERSAO;
#else
    return {};
#endif
}

// The order of the tests matters: Android compilers also define __linux__, so Android has to be
// tested before Linux.
std::string Sistema::nome_so() {
#if defined(__EMSCRIPTEN__)
    return "Web";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return "iOS";
#else
    return "macOS";
#endif
#elif defined(_WIN32)
    return "Windows";
#elif defined(__linux__)
    return "Linux";
#elif defined(__FreeBSD__)
    return "FreeBSD";
#else
    return SDL_GetPlatform();
#endif
}

bool Sistema::e_web() const {
    return nome_so() == "Web";
}

bool Sistema::e_movel() const {
    const std::string so = nome_so();
    return so == "Android" || so == "iOS";
}

// Names are compared exactly, including case, and an unknown name gives false. "pc" is whatever is
// neither mobile nor web, so FreeBSD counts as "pc" too.
bool Sistema::tem_recurso(std::string_view recurso) const {
    const std::string so = nome_so();
    if (recurso == "movel") return e_movel();
    if (recurso == "pc") return !e_movel() && !e_web();
    if (recurso == "web") return e_web();
    // O navegador hospedeiro não é detectado nesta construção: sem web, nenhum dos dois vale.
    if (recurso == "web_android" || recurso == "web_ios") return false;
    if (recurso == "android") return so == "Android";
    if (recurso == "ios") return so == "iOS";
    if (recurso == "linux") return so == "Linux";
    return false;
}

std::optional<std::filesystem::path> Sistema::pasta_dados_usuario() const {
    // The motor:: prefix is needed: unqualified, the name would find this method and hide the free
    // function.
    return motor::pasta_dados_usuario(_nome_app);
}

void Sistema::definir_area_transferencia(const std::string& texto) {
    // The memory copy is kept even when SDL takes the text, because area_transferencia() falls
    // back to it when there is no video or SDL reports no text.
    _area_memoria = texto;
    if (video_iniciado()) SDL_SetClipboardText(texto.c_str());
}

std::string Sistema::area_transferencia() const {
    if (video_iniciado() && SDL_HasClipboardText()) {
        char* texto = SDL_GetClipboardText();
        std::string copia = texto ? texto : "";
        // SDL allocates the returned text and the caller must release it with SDL_free, hence the
        // copy into a std::string first.
        SDL_free(texto);
        return copia;
    }
    return _area_memoria;
}

void Sistema::definir_entrada_texto(bool ligada) {
    if (!video_iniciado()) return;
    if (ligada)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void Sistema::definir_modo_cursor(ModoCursor modo) {
    _modo_cursor = modo;
    if (!video_iniciado()) return;
    SDL_Window* janela = _janela ? static_cast<SDL_Window*>(_janela->nativa()) : nullptr;
    // Relative mode, window grab and visibility are set on each call, so leaving one mode also
    // undoes its effects. Going from CAPTURADO to CONFINADO turns relative mode off, grabs the
    // window and shows the cursor.
    SDL_SetRelativeMouseMode(modo == ModoCursor::CAPTURADO ? SDL_TRUE : SDL_FALSE);
    if (janela) SDL_SetWindowGrab(janela, modo == ModoCursor::CONFINADO ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(modo == ModoCursor::VISIVEL || modo == ModoCursor::CONFINADO ? SDL_ENABLE : SDL_DISABLE);
}

void Sistema::mover_cursor(float x, float y) {
    if (!video_iniciado() || !_janela) return;
    // SDL expects points while x and y are pixels: at scale 2, x = 300 warps to point 150.
    const float escala = _janela->escala_dpi() > 0.0f ? _janela->escala_dpi() : 1.0f;
    SDL_WarpMouseInWindow(static_cast<SDL_Window*>(_janela->nativa()), static_cast<int>(x / escala),
                          static_cast<int>(y / escala));
}

bool Sistema::definir_imagem_cursor(const uint8_t* rgba, int largura, int altura, int quente_x,
                                    int quente_y) {
    if (!rgba || largura <= 0 || altura <= 0 || !video_iniciado()) return false;
    // Keeps the hot spot inside the image: with a width of 32, a requested 40 becomes 31. The size
    // check above guarantees that the upper limit is not below 0.
    quente_x = std::clamp(quente_x, 0, largura - 1);
    quente_y = std::clamp(quente_y, 0, altura - 1);
    // ABGR8888 em little-endian é a ordem de bytes R, G, B, A.
    SDL_Surface* sup = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), largura, altura, 32,
                                                          largura * 4, SDL_PIXELFORMAT_RGBA32);
    if (!sup) return false;
    SDL_Cursor* cursor = SDL_CreateColorCursor(sup, quente_x, quente_y);
    // The surface merely points at the caller's pixels, and the cursor has its own copy by now, so
    // rgba need not outlive this call.
    SDL_FreeSurface(sup);
    if (!cursor) return false;
    // The new cursor is made active before the previous one is freed, so the cursor in use is not
    // the one being destroyed. A failure further up leaves the previous cursor in place.
    SDL_SetCursor(cursor);
    if (_cursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(_cursor));
    _cursor = cursor;
    return true;
}

void Sistema::restaurar_cursor() {
    if (!video_iniciado()) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (_cursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(_cursor));
    _cursor = nullptr;
}

bool Sistema::janela_minimizada() const {
    if (!_janela || _janela->sem_tela() || !_janela->nativa()) return false;
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(_janela->nativa())) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace motor
