// Registro global de serviços por nome (não possui os objetos).
#include "motor/nucleo/servicos.hpp"

#include "motor/nucleo/registro.hpp"

#include <functional>
#include <map>

namespace motor {

namespace {
// Maps names to untyped pointers, each stored with the type_info it was registered under. _obter
// compares that type before the header casts the pointer back to T. For SubstituirServico, _bruto
// reads an entry as it stands and _restaurar writes it back.
struct Entrada {
    void* ptr;
    const std::type_info* tipo;
};
std::map<std::string, Entrada, std::less<>>& mapa() {
    static std::map<std::string, Entrada, std::less<>> m;
    return m;
}
}  // namespace

void Servicos::_definir(std::string_view nome, void* p, const std::type_info& tipo) {
    auto& m = mapa();
    auto it = m.find(nome);
    if (it == m.end())
        m.emplace(std::string(nome), Entrada{p, &tipo});
    else
        it->second = Entrada{p, &tipo};
}

void* Servicos::_obter(std::string_view nome, const std::type_info& tipo) {
    auto& m = mapa();
    auto it = m.find(nome);
    if (it == m.end()) return nullptr;
    // The match must be exact, base and derived types included, because casting back from void*
    // cannot adjust the address.
    if (*it->second.tipo != tipo) {
        avisar("serviço \"" + std::string(nome) + "\" pedido com outro tipo");
        return nullptr;
    }
    return it->second.ptr;
}

bool Servicos::existe(std::string_view nome) {
    auto& m = mapa();
    auto it = m.find(nome);
    // A name registered with nullptr stays in the map but counts as missing here.
    return it != m.end() && it->second.ptr != nullptr;
}

void Servicos::remover(std::string_view nome) {
    auto& m = mapa();
    auto it = m.find(nome);
    if (it != m.end()) m.erase(it);
}

void Servicos::limpar() {
    mapa().clear();
}

bool Servicos::_bruto(std::string_view nome, void** p, const std::type_info** tipo) {
    auto& m = mapa();
    auto it = m.find(nome);
    // False means no entry at all, so the substitute later removes the name instead of restoring
    // it.
    if (it == m.end()) return false;
    *p = it->second.ptr;
    *tipo = it->second.tipo;
    return true;
}

void Servicos::_restaurar(std::string_view nome, void* p, const std::type_info* tipo) {
    _definir(nome, p, *tipo);
}

}  // namespace motor
