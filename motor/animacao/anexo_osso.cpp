// AnexoOsso: resolução do osso no esqueleto pai e acompanhamento da pose.
#include "motor/animacao/anexo_osso.hpp"

namespace motor {

void AnexoOsso::definir_nome_osso(std::string osso, BuscaOsso busca) {
    _osso = std::move(osso);
    _busca = busca;
    _resolvido_em = nullptr;
    acompanhar();
}

bool AnexoOsso::definir_indice_osso(int indice) {
    const Esqueleto* e = esqueleto();
    if (!e || !e->osso_valido(indice)) return false;
    definir_nome_osso(e->nome_osso(indice), BuscaOsso::EXATA);
    return true;
}

Esqueleto* AnexoOsso::esqueleto() const {
    return dynamic_cast<Esqueleto*>(pai());
}

int AnexoOsso::indice_osso() const {
    const Esqueleto* e = esqueleto();
    if (!e) return -1;
    // Resolve de novo quando muda o esqueleto ou a lista de ossos.
    if (_resolvido_em != e || _ossos_vistos != e->contar_ossos()) {
        _indice = e->encontrar_osso(_osso, _busca);
        _resolvido_em = e;
        _ossos_vistos = e->contar_ossos();
    }
    return _indice;
}

bool AnexoOsso::acompanhar() {
    const int i = indice_osso();
    if (i < 0) return false;
    definir_transformacao(esqueleto()->pose_global(i));
    return true;
}

}  // namespace motor
