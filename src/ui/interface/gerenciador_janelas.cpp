// GerenciadorJanelas: registro, pilha das abertas, trazer para a frente e os avisos de borda.
#include "src/ui/interface/gerenciador_janelas.hpp"

#include "motor/ui/controle.hpp"

#include <algorithm>

namespace ididu {

GerenciadorJanelas::GerenciadorJanelas(motor::Controle& camada) : _camada(&camada) {}

const GerenciadorJanelas::Registro* GerenciadorJanelas::_registro(std::string_view id) const {
    for (const auto& r : _janelas) {
        if (r.id == id) return &r;
    }
    return nullptr;
}

Janela* GerenciadorJanelas::registrar(std::unique_ptr<Janela> janela) {
    motor::Controle* camada = _camada.obter();
    // Sem camada não há quem a possua nem onde mostrá-la.
    if (!janela || !camada) return nullptr;
    const std::string id = janela->id();
    auto it = std::find_if(_janelas.begin(), _janelas.end(), [&](const Registro& r) { return r.id == id; });
    if (it != _janelas.end()) {
        // A antiga sai da pilha pelo aviso de fechada antes de perder as ligações.
        if (Janela* antiga = it->janela.obter()) antiga->fechar();
        _ao_fechar(id);
        _janelas.erase(
            std::find_if(_janelas.begin(), _janelas.end(), [&](const Registro& r) { return r.id == id; }));
    }
    Janela* j = camada->adicionar_filho(std::move(janela));
    Registro r;
    r.id = id;
    r.janela = j;
    r.fechada = j->fechada.conectar([this, id] { _ao_fechar(id); });
    r.focada = j->focada.conectar([this, id] { _trazer_para_frente(id); });
    _janelas.push_back(std::move(r));
    return j;
}

Janela* GerenciadorJanelas::janela(std::string_view id) const {
    const Registro* r = _registro(id);
    return r ? r->janela.obter() : nullptr;
}

bool GerenciadorJanelas::aberta(std::string_view id) const {
    const Janela* j = janela(id);
    return j && j->aberta();
}

std::string GerenciadorJanelas::topo() const {
    return _pilha.empty() ? std::string() : _pilha.back();
}

std::vector<Janela*> GerenciadorJanelas::janelas() const {
    std::vector<Janela*> v;
    for (const auto& r : _janelas) {
        if (Janela* j = r.janela.obter()) v.push_back(j);
    }
    return v;
}

void GerenciadorJanelas::abrir(std::string_view id) {
    Janela* j = janela(id);
    if (!j) return;
    _abrindo = true;
    j->abrir();
    _abrindo = false;
    _trazer_para_frente(j->id());
    _avisar_borda();
}

void GerenciadorJanelas::alternar(std::string_view id) {
    Janela* j = janela(id);
    if (!j) return;
    if (j->aberta())
        j->fechar();
    else
        abrir(id);
}

bool GerenciadorJanelas::fechar_topo() {
    if (_pilha.empty()) return false;
    const std::string id = _pilha.back();
    if (Janela* j = janela(id)) {
        j->fechar();
    }
    // Uma janela que morreu sem avisar sai da pilha mesmo assim.
    _ao_fechar(id);
    return true;
}

void GerenciadorJanelas::fechar_todas() {
    const std::vector<std::string> copia = _pilha;
    for (const auto& id : copia) {
        if (Janela* j = janela(id)) j->fechar();
        _ao_fechar(id);
    }
}

void GerenciadorJanelas::_trazer_para_frente(const std::string& id) {
    Janela* j = janela(id);
    if (!j || !j->aberta()) return;
    std::erase(_pilha, id);
    _pilha.push_back(id);
    j->mover_para_o_fim();
    // Aberta direto pela janela (fora de `abrir`): o aviso de borda sai aqui mesmo.
    _avisar_borda();
}

void GerenciadorJanelas::_ao_fechar(const std::string& id) {
    std::erase(_pilha, id);
    _avisar_borda();
}

void GerenciadorJanelas::_avisar_borda() {
    // Durante `abrir` quem avisa é ele, no fim: uma janela que se fecha enquanto abre não deixa um
    // "fechou" sem o "abriu" antes. Só o estado anunciado muda o aviso, então eles vêm sempre em par.
    if (_abrindo) return;
    const bool agora = alguma_aberta();
    if (agora == _anunciado) return;
    _anunciado = agora;
    mudou.emitir(agora);
}

}  // namespace ididu
