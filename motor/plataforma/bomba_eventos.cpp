// Bomba de eventos do SDL.
#include "motor/plataforma/bomba_eventos.hpp"

#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/plataforma/janela.hpp"
#include "motor/plataforma/traducao_sdl.hpp"

#include <SDL2/SDL.h>

namespace motor {

// Drains the SDL queue and splits it: quit and window events set the exit flag or emit signals
// here, while the rest passes through the translator and comes out as engine events. Collecting
// updates the input map event by event, but injection starts only once the queue is empty, so the
// map already reflects the whole batch when the tree gets its first event.
BombaEventos::BombaEventos(Janela* janela, MapaEntrada* mapa)
    : _janela(janela), _mapa(mapa), _tradutor(std::make_unique<TradutorSdl>()) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (_janela) {
        _tradutor->definir_escala(_janela->escala_dpi());
        _tradutor->definir_tamanho(_janela->largura(), _janela->altura());
    }
}

BombaEventos::~BombaEventos() {
    // SDL counts subsystem initialisations, so this releases only the constructor's own reference
    // and events stay up for other users.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::vector<std::unique_ptr<EventoEntrada>> BombaEventos::coletar() {
    std::vector<std::unique_ptr<EventoEntrada>> eventos;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            _saida_pedida = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            // Closing or resizing another window has no effect here; with no _janela, window
            // events are accepted whatever their id.
            if (_janela && e.window.windowID != _janela->id()) continue;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _saida_pedida = true;
                    if (_janela) _janela->pedir_fechamento();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (_janela) {
                        // SDL can send both SIZE_CHANGED and RESIZED for one resize, so the
                        // version taken before the update tells whether this event changed
                        // anything. The signal goes out after the translator has the new scale and
                        // size.
                        const uint64_t antes = _janela->versao_tamanho();
                        _janela->atualizar_tamanho();
                        _tradutor->definir_escala(_janela->escala_dpi());
                        _tradutor->definir_tamanho(_janela->largura(), _janela->altura());
                        if (_janela->versao_tamanho() != antes)
                            tamanho_mudou.emitir(_janela->largura(), _janela->altura());
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Teclas soltas fora da janela nunca chegam: sem isto uma ação ficaria presa.
                    if (_mapa) _mapa->soltar_tudo();
                    _tradutor->esquecer_dedos();
                    foco_mudou.emitir(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    foco_mudou.emitir(true);
                    break;
                default:
                    break;
            }
            continue;
        }
        for (auto& ev : _tradutor->traduzir(e)) {
            // The map must read the event before the move below, which leaves ev null.
            if (_mapa) _mapa->processar_evento(*ev);
            eventos.push_back(std::move(ev));
        }
    }
    return eventos;
}

void BombaEventos::bombear(Arvore& arvore) {
    for (auto& ev : coletar()) arvore.injetar_evento(std::move(ev));
}

void instalar_nomes_de_tecla(MapaEntrada& mapa) {
    mapa.definir_nomeador(nome_tecla_do_sistema);
}

}  // namespace motor
