// Relógio monotônico em milissegundos, substituível: o laço tira dele o delta de cada quadro
// e os testes o trocam por um RelogioManual. Depende só da biblioteca padrão.
#pragma once

#include <cstdint>

namespace motor {

class Relogio {
  public:
    Relogio();
    virtual ~Relogio() = default;
    // Milissegundos desde a criação deste relógio (steady_clock: nunca volta).
    virtual uint64_t agora_ms() const;

  private:
    int64_t _inicio_ns;
};

// Relógio de teste: só anda quando mandado.
class RelogioManual : public Relogio {
  public:
    explicit RelogioManual(uint64_t inicio_ms = 0) : _ms(inicio_ms) {}
    uint64_t agora_ms() const override { return _ms; }
    void definir_ms(uint64_t ms) { _ms = ms; }
    void avancar_ms(uint64_t ms) { _ms += ms; }

  private:
    uint64_t _ms;
};

}  // namespace motor
