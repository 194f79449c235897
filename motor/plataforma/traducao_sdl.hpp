// Tradução de eventos do SDL para os eventos de motor/entrada. Cabeçalho interno do módulo
// (inclui SDL): só motor/plataforma e os testes dele o incluem.
#pragma once

#include "motor/entrada/evento.hpp"
#include "motor/entrada/tecla.hpp"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace motor {

// Scancode do SDL -> nossa tecla (os lados direitos dos modificadores viram o código único).
Tecla tecla_de_scancode(int scancode, bool* direita = nullptr);
uint8_t modificadores_de(uint16_t mod_sdl);
uint32_t botoes_de(uint32_t mascara_sdl);
BotaoMouse botao_de(uint8_t botao_sdl);

// Nome da tecla segundo o leiaute atual do sistema (vazio se o SDL não souber).
std::string nome_tecla_do_sistema(Tecla t);

// Estado que a tradução precisa entre eventos: escala pontos -> pixels, tamanho da área
// desenhável (toques vêm normalizados) e os índices dos dedos.
class TradutorSdl {
  public:
    void definir_escala(float escala) { _escala = escala > 0.0f ? escala : 1.0f; }
    void definir_tamanho(int largura, int altura) {
        _largura = largura;
        _altura = altura;
    }
    // Zero, um ou dois eventos (a roda vira pressão + soltura, como um botão).
    std::vector<std::unique_ptr<EventoEntrada>> traduzir(const SDL_Event& e);
    void esquecer_dedos() { _dedos.clear(); }

  private:
    int _indice_dedo(int64_t id_dedo, bool criar);
    float _escala = 1.0f;
    int _largura = 0, _altura = 0;
    std::unordered_map<int64_t, int> _dedos;  // id do SDL -> índice 0, 1, 2...
};

}  // namespace motor
