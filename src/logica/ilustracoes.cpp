// Ilustracoes: chaves e cache das figuras. Ver ilustracoes.hpp.
#include "src/logica/ilustracoes.hpp"

#include <map>

namespace ididu {

namespace {

// O cache da execução e o carregador que o enche: o único estado deste módulo. Só o laço principal
// chama, então não há trava.
struct EstadoCache {
    Ilustracoes::Carregador carregador;
    // The key is the full path, so the same name in two folders does not collide. A null pointer
    // here is a remembered miss, not an empty slot.
    std::map<std::string, std::shared_ptr<motor::Textura>, std::less<>> figuras;
};

// Created on the first call, so it does not depend on the initialization order of other globals.
EstadoCache& estado() {
    static EstadoCache e;
    return e;
}

template <std::size_t N>
std::string_view procurar(const std::array<std::pair<std::string_view, std::string_view>, N>& tabela,
                          std::string_view chave) {
    for (const auto& [k, v] : tabela) {
        if (k == chave) return v;
    }
    // An empty view means not found, and the callers test it with empty() to move on to their next
    // choice.
    return {};
}

// Elf and Dwarf use one portrait for both sexes. An unknown race falls to the human ones, and any
// sexo other than "feminino" counts as male.
std::string retrato_generico(std::string_view raca, std::string_view sexo) {
    bool feminino = sexo == "feminino";
    if (raca == "Troll") return feminino ? "generico-troll-f" : "generico-troll";
    if (raca == "Elf") return "generico-elfo";
    if (raca == "Dwarf") return "generico-anao";
    return feminino ? "generico-humana" : "generico-humano";
}

}  // namespace

std::string Ilustracoes::chave_retrato(std::string_view nome, std::string_view raca, std::string_view sexo) {
    std::string_view por_nome = procurar(POR_NOME, nome);
    return por_nome.empty() ? retrato_generico(raca, sexo) : std::string(por_nome);
}

std::string Ilustracoes::chave_lugar(std::string_view tipo, std::string_view cidade) {
    if (tipo == "portal" || tipo == "caca") {
        std::string_view caca = procurar(CACA_POR_CIDADE, cidade);
        // A city missing from the table uses its first row, so reordering CACA_POR_CIDADE changes
        // this default.
        return std::string(caca.empty() ? CACA_POR_CIDADE[0].second : caca);
    }
    std::string_view por_tipo = procurar(POR_TIPO, tipo);
    if (!por_tipo.empty()) return std::string(por_tipo);
    if (cidade == "radazuzor" || cidade == "vovededuv") return "city-" + std::string(cidade);
    return "city-glukmoore";
}

std::shared_ptr<motor::Textura> Ilustracoes::retrato(std::string_view nome, std::string_view raca,
                                                     std::string_view sexo) {
    return carregar(RETRATOS, chave_retrato(nome, raca, sexo));
}

std::shared_ptr<motor::Textura> Ilustracoes::lugar(std::string_view tipo, std::string_view cidade) {
    return carregar(LUGARES, chave_lugar(tipo, cidade));
}

std::shared_ptr<motor::Textura> Ilustracoes::carregar(std::string_view pasta, std::string_view chave) {
    if (chave.empty()) return nullptr;
    EstadoCache& e = estado();
    // Without a loader nothing is cached, so the same figure can still be found once one is set.
    if (!e.carregador) return nullptr;
    std::string caminho = std::string(pasta) + std::string(chave) + ".png";
    auto it = e.figuras.find(caminho);
    if (it != e.figuras.end()) return it->second;
    // A ausência também fica guardada: o arquivo não é procurado de novo nesta execução.
    auto figura = e.carregador(caminho);
    // The path is moved only after the loader has used it. The cache keeps its own reference, so
    // the figure outlives the caller.
    e.figuras.emplace(std::move(caminho), figura);
    return figura;
}

void Ilustracoes::definir_carregador(Carregador carregador) {
    EstadoCache& e = estado();
    e.carregador = std::move(carregador);
    // Drops figures and misses from the previous loader, which would otherwise keep answering for
    // the new one. Figures still held elsewhere stay alive through their shared_ptr.
    e.figuras.clear();
}

}  // namespace ididu
