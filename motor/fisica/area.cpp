// Area: ligar e desligar o monitoramento; a detecção em si é feita pelo mundo a cada passo.
#include "motor/fisica/area.hpp"

#include "motor/fisica/mundo_fisico.hpp"

#include <algorithm>

namespace motor {

Area::Area(std::string nome) : ObjetoColisao(std::move(nome)) {}

Area::~Area() {
    // Sai do mundo antes que os sinais desta classe sejam destruídos.
    if (mundo()) mundo()->_desregistrar(this, false);
}

void Area::definir_monitorando(bool ligado) {
    if (_monitorando == ligado) return;
    _monitorando = ligado;
    if (!ligado && mundo()) mundo()->_esvaziar_area(this, true);
}

bool Area::sobrepoe(const No* no) const {
    return std::find(_corpos.begin(), _corpos.end(), no) != _corpos.end() ||
           std::find(_areas.begin(), _areas.end(), no) != _areas.end();
}

}  // namespace motor
