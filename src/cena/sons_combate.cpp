// SonsCombate: carga dos clipes, escolha do barramento de efeitos e rodízio das vozes.
#include "src/cena/sons_combate.hpp"

#include "motor/audio/misturador.hpp"
#include "motor/audio/som.hpp"
#include "motor/nucleo/servicos.hpp"
#include "src/autoload/config.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ididu {

namespace {

// Loads the combat clips once, on entering the tree, then plays them by name over a ring of
// reusable voices. The clip map is filled before the mixer is looked up, so tem still answers for
// loaded clips in a silent run. Without a mixer the voice list stays empty, and tocar stops after
// recording the request.
std::string pasta_padrao() {
    const char* raiz = std::getenv("IDIDU_RAIZ");
    std::string r = (raiz && *raiz) ? std::string(raiz) : std::string(".");
    if (r.back() != '/') r += '/';
    return r + "assets/sons/";
}

}  // namespace

SonsCombate::SonsCombate(std::string pasta) : motor::No("Sons"), _pasta(std::move(pasta)) {
    if (_pasta.empty()) _pasta = pasta_padrao();
    if (_pasta.back() != '/') _pasta += '/';
}

SonsCombate::~SonsCombate() = default;

void SonsCombate::_entrar_arvore() {
    _preparar();
}

// Feito uma vez, na entrada na árvore: o misturador e o Config são serviços do programa.
void SonsCombate::_preparar() {
    if (_pronto) return;
    _pronto = true;
    for (std::string_view nome : NOMES) {
        const std::string caminho = _pasta + std::string(nome) + ".wav";
        std::error_code ec;
        // The error_code overload reports a failed lookup as false rather than throwing, so a clip
        // that can't be found is just left out of the map.
        if (!std::filesystem::exists(caminho, ec)) continue;
        if (auto som = motor::carregar_som(caminho)) _clipes.emplace(std::string(nome), std::move(som));
    }
    auto* misturador = motor::Servicos::obter<motor::Misturador>(motor::Misturador::NOME_SERVICO);
    if (!misturador) return;
    int indice = -1;
    if (auto* config = motor::Servicos::obter<Config>("Config")) indice = config->bus_efeitos();
    // The bus is chosen in order: Config's index, then the one named Efeitos, then 0.
    if (indice < 0) indice = misturador->indice_barramento("Efeitos");
    if (indice < 0) indice = 0;
    _barramento = misturador->nome_barramento(indice);
    for (int i = 0; i < VOZES; ++i) {
        auto v = std::make_unique<motor::TocadorSom>(misturador);
        v->definir_barramento(_barramento);
        _vozes.push_back(std::move(v));
    }
}

void SonsCombate::tocar(std::string_view nome, float ganho_db, float tom) {
    historico.emplace_back(nome);
    while (historico.size() > HISTORICO) historico.pop_front();
    auto it = _clipes.find(nome);
    if (it == _clipes.end() || _vozes.empty()) return;
    const int i = _proxima;
    // After voice 5 comes voice 0, so a seventh sound takes over the voice used longest ago. The
    // index is valid because _preparar creates either all VOZES voices or none.
    _proxima = (_proxima + 1) % VOZES;
    motor::TocadorSom& v = *_vozes[static_cast<size_t>(i)];
    v.definir_som(it->second);
    v.definir_volume_db(ganho_db);
    // A tom of 3.0 is played as 2.0.
    v.definir_escala_tom(std::clamp(tom, 0.5f, 2.0f));
    v.tocar();
    _nome_voz[static_cast<size_t>(i)] = std::string(nome);
}

bool SonsCombate::tem(std::string_view nome) const {
    return _clipes.find(nome) != _clipes.end();
}

const motor::TocadorSom* SonsCombate::voz(int i) const {
    if (i < 0 || i >= static_cast<int>(_vozes.size())) return nullptr;
    return _vozes[static_cast<size_t>(i)].get();
}

}  // namespace ididu
