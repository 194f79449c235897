// Dispositivo de áudio do SDL alimentado pelo laço principal com SDL_QueueAudio: nenhuma função
// nossa roda na thread de áudio do SDL. Se o dispositivo não abre, o jogo fica sem som e nada
// mais muda: os tocadores continuam avançando no tempo do quadro.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace motor {

class Misturador;

class DispositivoAudio {
  public:
    // Abre na frequência do misturador, estéreo float. Falha vira aberto() falso, com o motivo em erro().
    explicit DispositivoAudio(int frequencia);
    ~DispositivoAudio();
    DispositivoAudio(const DispositivoAudio&) = delete;
    DispositivoAudio& operator=(const DispositivoAudio&) = delete;

    bool aberto() const { return _dispositivo != 0; }
    const std::string& erro() const { return _erro; }
    int frequencia() const { return _frequencia; }

    // Uma vez por quadro: completa a fila até `latencia` segundos de som. Sem dispositivo, mistura
    // e descarta o equivalente a `delta` segundos, para o tempo dos sons seguir o do jogo.
    void alimentar(Misturador& misturador, double delta);
    size_t quadros_na_fila() const;

    double latencia = 0.06;

  private:
    unsigned int _dispositivo = 0;  // SDL_AudioDeviceID
    int _frequencia;
    std::string _erro;
    double _resto = 0.0;  // frações de quadro do modo sem dispositivo
    std::vector<float> _buffer;
};

}  // namespace motor
