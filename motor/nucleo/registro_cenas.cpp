// Registro global de fábricas de cena por caminho.
#include "motor/nucleo/registro_cenas.hpp"

#include "motor/nucleo/no.hpp"

#include <map>

namespace motor {

namespace {
// Keeps scene factories in one process-wide map keyed by path and runs the matching one on
// request. An entry may hold an empty function: it stays in the map, but existe, criar and
// caminhos treat it as absent. The std::less<> comparator lets lookups take a string_view without
// building a std::string.
std::map<std::string, RegistroCenas::Fabrica, std::less<>>& mapa() {
    static std::map<std::string, RegistroCenas::Fabrica, std::less<>> m;
    return m;
}
}  // namespace

void RegistroCenas::registrar(std::string caminho, Fabrica fabrica) {
    mapa()[std::move(caminho)] = std::move(fabrica);
}

bool RegistroCenas::existe(std::string_view caminho) {
    auto& m = mapa();
    auto it = m.find(caminho);
    return it != m.end() && it->second;
}

std::unique_ptr<No> RegistroCenas::criar(std::string_view caminho) {
    auto& m = mapa();
    auto it = m.find(caminho);
    if (it == m.end() || !it->second) return nullptr;
    // Copia a fábrica: ela pode registrar ou remover caminhos enquanto roda.
    Fabrica f = it->second;
    return f();
}

void RegistroCenas::remover(std::string_view caminho) {
    auto& m = mapa();
    auto it = m.find(caminho);
    // Removing an unknown path does nothing.
    if (it != m.end()) m.erase(it);
}

void RegistroCenas::limpar() {
    mapa().clear();
}

std::vector<std::string> RegistroCenas::caminhos() {
    std::vector<std::string> r;
    // Map iteration already yields sorted keys.
    for (const auto& [k, v] : mapa())
        if (v) r.push_back(k);
    return r;
}

}  // namespace motor
