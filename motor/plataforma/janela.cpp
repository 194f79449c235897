// Janela SDL2 + contexto GL 3.3 core. Aqui não se chama GL: quem confere a versão e carrega as funções
// (libepoxy, que descobre sozinho se o contexto é GLX ou EGL) é o renderizador, em motor/render/gl.
#include "motor/plataforma/janela.hpp"

#include <SDL2/SDL.h>

#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace motor {

namespace {

void anotar(std::string* erro, const std::string& texto) {
    if (erro) *erro = texto;
}

// Drivers sem saída visível: a janela existe, mas só como superfície fora da tela.
bool driver_sem_tela() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// O SDL carrega o GL/EGL com dlopen e os descarrega ao encerrar o vídeo, junto com o driver do
// Mesa. Fixar essas bibliotecas evita recarregar o driver a cada janela e deixa os testes sob
// LeakSanitizer atribuírem as sobras do driver a um módulo com nome (as supressões casam por nome).
void fixar_bibliotecas_gl() {
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* nome = info->dlpi_name;
            if (!nome || !*nome) return 0;
            if (std::strstr(nome, "libEGL") || std::strstr(nome, "libGL") || std::strstr(nome, "_dri.so") ||
                std::strstr(nome, "libglapi") || std::strstr(nome, "libgallium") ||
                std::strstr(nome, "libLLVM")) {
                dlopen(nome, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<Janela> Janela::criar(const ConfigJanela& config, std::string* erro) {
    if (config.sem_tela && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        anotar(erro, std::string("SDL_Init: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    if (config.msaa > 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, config.msaa);
    }

    Uint32 bandeiras = SDL_WINDOW_OPENGL;
    bandeiras |= config.visivel ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (config.alta_dpi) bandeiras |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.redimensionavel) bandeiras |= SDL_WINDOW_RESIZABLE;

    SDL_Window* janela = SDL_CreateWindow(config.titulo.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, config.largura, config.altura, bandeiras);
    if (!janela) {
        anotar(erro, std::string("SDL_CreateWindow: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext contexto = SDL_GL_CreateContext(janela);
    if (!contexto) {
        anotar(erro, std::string("SDL_GL_CreateContext: ") + SDL_GetError());
        SDL_DestroyWindow(janela);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(janela, contexto);
    // Sem vsync disponível (offscreen, alguns drivers) segue sem ele: não é erro.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);

    fixar_bibliotecas_gl();

    std::unique_ptr<Janela> j(new Janela());
    j->_janela = janela;
    j->_contexto = contexto;
    j->_id = SDL_GetWindowID(janela);
    j->_sem_tela = driver_sem_tela();
    j->atualizar_tamanho();
    return j;
}

Janela::~Janela() {
    if (_contexto) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_contexto));
    if (_janela) SDL_DestroyWindow(static_cast<SDL_Window*>(_janela));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Janela::atualizar_tamanho() {
    auto* janela = static_cast<SDL_Window*>(_janela);
    int lp = 0, ap = 0, l = 0, a = 0;
    SDL_GetWindowSize(janela, &lp, &ap);
    SDL_GL_GetDrawableSize(janela, &l, &a);
    if (l <= 0 || a <= 0) {
        l = lp;
        a = ap;
    }
    if (l != _largura || a != _altura || lp != _largura_pontos || ap != _altura_pontos) {
        _largura = l;
        _altura = a;
        _largura_pontos = lp;
        _altura_pontos = ap;
        ++_versao_tamanho;
    }
}

int Janela::largura() const {
    return _largura;
}
int Janela::altura() const {
    return _altura;
}
int Janela::largura_pontos() const {
    return _largura_pontos;
}
int Janela::altura_pontos() const {
    return _altura_pontos;
}

float Janela::escala_dpi() const {
    if (_largura_pontos <= 0) return 1.0f;
    return static_cast<float>(_largura) / static_cast<float>(_largura_pontos);
}

void Janela::trocar_buffers() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_janela));
}

void Janela::definir_titulo(const std::string& titulo) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(_janela), titulo.c_str());
}

}  // namespace motor
