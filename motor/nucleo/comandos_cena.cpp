// ComandosCena: registro por dono, limpeza dos mortos e partida do comando como tarefa do dono.
#include "motor/nucleo/comandos_cena.hpp"

#include "motor/nucleo/servicos.hpp"

namespace motor {

// Without an owner, a callable or a name, nothing is stored. Reusing a name replaces the whole
// entry, even one that belongs to another owner.
void ComandosCena::registrar(No* dono, const std::string& nome, Comando comando, double prazo,
                             std::string uso) {
    if (!dono || !comando || nome.empty()) return;
    Entrada e;
    e.dono = Fraco<No>(dono);
    e.comando = std::move(comando);
    // Zero or a negative deadline falls back to PRAZO_PADRAO, so -5 is stored as 60.
    e.prazo = prazo > 0 ? prazo : PRAZO_PADRAO;
    e.uso = uso.empty() ? nome : std::move(uso);
    _comandos[nome] = std::move(e);
}

// Also drops entries whose owner has already died, whichever node is passed; erase returns the
// next iterator, which keeps the loop valid.
void ComandosCena::remover(No* dono) {
    for (auto it = _comandos.begin(); it != _comandos.end();) {
        No* d = it->second.dono.obter();
        it = (!d || d == dono) ? _comandos.erase(it) : std::next(it);
    }
}

void ComandosCena::_limpar_mortos() {
    for (auto it = _comandos.begin(); it != _comandos.end();)
        it = it->second.dono.obter() ? std::next(it) : _comandos.erase(it);
}

// Purging first guarantees that a returned entry has a living owner. The pointer goes into the
// map, so it is good only until that entry is erased.
const ComandosCena::Entrada* ComandosCena::achar(const std::string& nome) {
    _limpar_mortos();
    auto it = _comandos.find(nome);
    return it == _comandos.end() ? nullptr : &it->second;
}

std::vector<std::string> ComandosCena::nomes() {
    _limpar_mortos();
    std::vector<std::string> n;
    for (const auto& [nome, e] : _comandos) n.push_back(nome);
    return n;
}

Futuro<std::string> ComandosCena::iniciar(const std::string& nome, std::vector<std::string> argumentos) {
    const Entrada* e = achar(nome);
    if (!e) {
        // An unknown name still yields a future, already fulfilled with the reason, so the caller
        // awaits both cases alike.
        Promessa<std::string> p;
        p.cumprir("a cena atual não oferece o comando \"" + nome + "\"");
        return p.futuro();
    }
    // Not null here, because achar has just removed the entries of dead owners.
    No* dono = e->dono.obter();
    // O std::function fica no registro enquanto a tarefa roda (ver a regra no cabeçalho).
    return dono->iniciar_futuro(e->comando(std::move(argumentos)));
}

ComandosCena* ComandosCena::obter() {
    return Servicos::obter<ComandosCena>(NOME_SERVICO);
}

}  // namespace motor
