// Dispositivo de áudio: fila do SDL completada a cada quadro pelo misturador.
#include "motor/plataforma/dispositivo_audio.hpp"

#include "motor/audio/misturador.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace motor {

namespace {
constexpr size_t BYTES_QUADRO = sizeof(float) * Misturador::CANAIS;
// Um quadro muito longo (carga de cena) não deve virar um bloco enorme de mistura de uma vez.
constexpr double MAXIMO_POR_QUADRO = 0.25;
}  // namespace

DispositivoAudio::DispositivoAudio(int frequencia) : _frequencia(frequencia) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _erro = std::string("SDL_INIT_AUDIO: ") + SDL_GetError();
        return;
    }
    SDL_AudioSpec pedido{};
    pedido.freq = frequencia;
    pedido.format = AUDIO_F32SYS;
    pedido.channels = Misturador::CANAIS;
    pedido.samples = 1024;
    pedido.callback = nullptr;  // fila, sem chamada de volta
    SDL_AudioSpec obtido{};
    // Sem mudanças permitidas: o SDL converte para o formato do aparelho se precisar.
    _dispositivo = SDL_OpenAudioDevice(nullptr, 0, &pedido, &obtido, 0);
    if (_dispositivo == 0) {
        _erro = std::string("SDL_OpenAudioDevice: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(_dispositivo, 0);
}

DispositivoAudio::~DispositivoAudio() {
    if (_dispositivo != 0) {
        SDL_CloseAudioDevice(_dispositivo);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

size_t DispositivoAudio::quadros_na_fila() const {
    return _dispositivo != 0 ? SDL_GetQueuedAudioSize(_dispositivo) / BYTES_QUADRO : 0;
}

void DispositivoAudio::alimentar(Misturador& misturador, double delta) {
    size_t quadros = 0;
    if (_dispositivo != 0) {
        const size_t alvo = static_cast<size_t>(latencia * _frequencia);
        const size_t na_fila = quadros_na_fila();
        quadros = na_fila < alvo ? alvo - na_fila : 0;
    } else {
        _resto += std::clamp(delta, 0.0, MAXIMO_POR_QUADRO) * _frequencia;
        quadros = static_cast<size_t>(_resto);
        _resto -= static_cast<double>(quadros);
    }
    quadros = std::min(quadros, static_cast<size_t>(MAXIMO_POR_QUADRO * _frequencia));
    if (quadros == 0) return;
    _buffer.resize(quadros * Misturador::CANAIS);
    misturador.misturar(_buffer.data(), quadros);
    if (_dispositivo != 0) {
        SDL_QueueAudio(_dispositivo, _buffer.data(), static_cast<Uint32>(quadros * BYTES_QUADRO));
    }
}

}  // namespace motor
