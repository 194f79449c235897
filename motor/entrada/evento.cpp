// Consultas comuns sobre eventos de entrada.
#include "motor/entrada/evento.hpp"

namespace motor {

// Gives 0 for ordinary keys, so a caller can clear the returned bits from a mask without a special
// case: Shift clears 1, a letter clears nothing.
uint8_t modificador_da_tecla(Tecla t) {
    switch (t) {
        case Tecla::SHIFT:
            return MOD_SHIFT;
        case Tecla::CTRL:
            return MOD_CTRL;
        case Tecla::ALT:
            return MOD_ALT;
        case Tecla::META:
            return MOD_META;
        default:
            return 0;
    }
}

bool e_botao_de_roda(BotaoMouse b) {
    return b == BotaoMouse::RODA_CIMA || b == BotaoMouse::RODA_BAIXO || b == BotaoMouse::RODA_ESQUERDA ||
           b == BotaoMouse::RODA_DIREITA;
}

std::unique_ptr<EventoAcao> criar_evento_acao(std::string acao, bool pressionado, float forca) {
    auto e = std::make_unique<EventoAcao>();
    e->acao = std::move(acao);
    e->pressionado = pressionado;
    // A release carries zero strength whatever the caller passed, so (acao, false, 1.0) yields 0.
    e->forca = pressionado ? forca : 0.0f;
    return e;
}

// Probes the concrete types in turn. Types without a press state, such as mouse motion or text,
// end in false, so false alone does not mean a release.
bool evento_pressionado(const EventoEntrada& e) {
    if (const auto* t = dynamic_cast<const EventoTecla*>(&e)) return t->pressionado;
    if (const auto* b = dynamic_cast<const EventoBotaoMouse*>(&e)) return b->pressionado;
    if (const auto* t = dynamic_cast<const EventoToque*>(&e)) return t->pressionado;
    if (const auto* a = dynamic_cast<const EventoAcao*>(&e)) return a->pressionado;
    return false;
}

bool evento_eco(const EventoEntrada& e) {
    const auto* t = dynamic_cast<const EventoTecla*>(&e);
    return t && t->eco;
}

}  // namespace motor
