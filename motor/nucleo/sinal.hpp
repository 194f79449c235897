// Sinal<Args...>: ouvintes chamados na ordem de conexão; conectar devolve uma Conexao; um ouvinte
// com dono (No) é desconectado quando o nó é liberado; conectar e desconectar durante a emissão é seguro
// (quem conecta durante uma emissão só ouve a próxima). co_await sinal espera a próxima emissão
// (FIFO entre corrotinas) e dá os valores emitidos: nada / o único valor / std::tuple.
#pragma once

#include "motor/nucleo/tarefa.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace motor {

class No;
class Conexao;

namespace detalhe {

struct EstadoSinalBase {
    virtual ~EstadoSinalBase() = default;
    virtual bool contem(uint64_t id) const = 0;
    virtual void remover(uint64_t id) = 0;
};

// Definida em no.cpp: guarda a conexão no nó para desconectá-la quando ele for liberado.
void ligar_conexao_ao_dono(No* dono, const Conexao& conexao);

template <class... A>
struct EstadoSinal final : EstadoSinalBase {
    struct Ligacao {
        uint64_t id;
        const void* chave;
        std::function<void(A...)> funcao;
        bool ativa;
    };

    std::vector<Ligacao> ligacoes;
    std::vector<Ligacao> novas;  // conectadas durante uma emissão; entram quando ela acaba
    int emitindo = 0;
    bool ha_inativas = false;
    uint64_t proximo_id = 1;
    ListaEsperas esperas;

    bool contem(uint64_t id) const override {
        for (const auto& l : ligacoes)
            if (l.id == id) return l.ativa;
        for (const auto& l : novas)
            if (l.id == id) return true;
        return false;
    }

    void remover(uint64_t id) override {
        for (size_t i = 0; i < ligacoes.size(); ++i) {
            if (ligacoes[i].id != id) continue;
            if (emitindo > 0) {
                // A função pode estar rodando agora: só marca; compacta quando a emissão acabar.
                ligacoes[i].ativa = false;
                ha_inativas = true;
            } else {
                ligacoes.erase(ligacoes.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return;
        }
        for (size_t i = 0; i < novas.size(); ++i) {
            if (novas[i].id == id) {
                novas.erase(novas.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    uint64_t adicionar(const void* chave, std::function<void(A...)> f) {
        const uint64_t id = proximo_id++;
        if (emitindo > 0)
            novas.push_back(Ligacao{id, chave, std::move(f), true});
        else
            ligacoes.push_back(Ligacao{id, chave, std::move(f), true});
        return id;
    }

    const Ligacao* achar_chave(const void* chave) const {
        for (const auto& l : ligacoes)
            if (l.ativa && l.chave == chave) return &l;
        for (const auto& l : novas)
            if (l.chave == chave) return &l;
        return nullptr;
    }

    void desativar_todas() {
        if (emitindo > 0) {
            for (auto& l : ligacoes) l.ativa = false;
            ha_inativas = !ligacoes.empty();
        } else {
            ligacoes.clear();
        }
        novas.clear();
    }

    size_t contar() const {
        size_t n = novas.size();
        for (const auto& l : ligacoes) n += l.ativa ? 1 : 0;
        return n;
    }

    // Fim da emissão mais externa: tira as inativas e põe as novas no fim, na ordem de conexão.
    void fechar_emissao() {
        if (ha_inativas) {
            std::erase_if(ligacoes, [](const Ligacao& l) { return !l.ativa; });
            ha_inativas = false;
        }
        if (!novas.empty()) {
            for (auto& l : novas) ligacoes.push_back(std::move(l));
            novas.clear();
        }
    }
};

template <class... A>
struct ValoresSinal {
    using Tupla = std::tuple<std::decay_t<A>...>;
};

}  // namespace detalhe

// Alça de uma ligação. Copiável; não desconecta ao ser destruída (ver ConexaoEscopo).
class Conexao {
  public:
    Conexao() = default;
    void desconectar() {
        if (auto e = _estado.lock()) e->remover(_id);
        _estado.reset();
    }
    bool conectada() const {
        auto e = _estado.lock();
        return e && e->contem(_id);
    }

  private:
    template <class... A>
    friend class Sinal;
    Conexao(std::weak_ptr<detalhe::EstadoSinalBase> e, uint64_t id) : _estado(std::move(e)), _id(id) {}
    std::weak_ptr<detalhe::EstadoSinalBase> _estado;
    uint64_t _id = 0;
};

// Desconecta ao sair de escopo (para donos que não são nós).
class ConexaoEscopo {
  public:
    ConexaoEscopo() = default;
    ConexaoEscopo(Conexao c) : _c(std::move(c)) {}  // NOLINT: conversão implícita de propósito
    ConexaoEscopo(ConexaoEscopo&& o) noexcept : _c(std::exchange(o._c, Conexao{})) {}
    ConexaoEscopo& operator=(ConexaoEscopo&& o) noexcept {
        if (this != &o) {
            _c.desconectar();
            _c = std::exchange(o._c, Conexao{});
        }
        return *this;
    }
    ~ConexaoEscopo() { _c.desconectar(); }
    void desconectar() { _c.desconectar(); }
    bool conectada() const { return _c.conectada(); }

  private:
    Conexao _c;
};

// Espera de corrotina num sinal: co_await sinal.
template <class... A>
class EsperaSinal : public detalhe::Espera {
  public:
    explicit EsperaSinal(std::shared_ptr<detalhe::EstadoSinal<A...>> e) : _estado(std::move(e)) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        promessa = detalhe::base_de(h);
        _estado->esperas.adicionar(this);
    }
    auto await_resume() {
        if constexpr (sizeof...(A) == 1) {
            return std::move(std::get<0>(*valores));
        } else if constexpr (sizeof...(A) > 1) {
            return std::move(*valores);
        }
    }

    std::optional<typename detalhe::ValoresSinal<A...>::Tupla> valores;

  private:
    std::shared_ptr<detalhe::EstadoSinal<A...>> _estado;
};

template <class... A>
class Sinal {
  public:
    using Funcao = std::function<void(A...)>;

    Sinal() = default;
    Sinal(const Sinal&) = delete;
    Sinal& operator=(const Sinal&) = delete;
    Sinal(Sinal&&) noexcept = default;
    Sinal& operator=(Sinal&&) noexcept = default;
    // Ouvintes restantes de uma emissão em curso não são mais chamados; esperas ficam sem retomar.
    ~Sinal() {
        if (_estado) _estado->desativar_todas();
    }

    Conexao conectar(Funcao f) {
        auto& e = _garantir();
        return Conexao(_estado, e.adicionar(nullptr, std::move(f)));
    }
    // Ligação com dono: desconectada quando o nó é liberado (ou destruído).
    Conexao conectar(No* dono, Funcao f) {
        Conexao c = conectar(std::move(f));
        if (dono) detalhe::ligar_conexao_ao_dono(dono, c);
        return c;
    }
    // Conecta uma vez por identificador: se `id` já está conectado, devolve a ligação existente.
    Conexao conectar_unico(const void* id, Funcao f) {
        auto& e = _garantir();
        if (const auto* l = e.achar_chave(id)) return Conexao(_estado, l->id);
        return Conexao(_estado, e.adicionar(id, std::move(f)));
    }
    bool esta_conectado(const void* id) const { return _estado && _estado->achar_chave(id) != nullptr; }
    bool desconectar(const void* id) {
        if (!_estado) return false;
        const auto* l = _estado->achar_chave(id);
        if (!l) return false;
        _estado->remover(l->id);
        return true;
    }
    void desconectar_todos() {
        if (_estado) _estado->desativar_todas();
    }
    size_t contar_conexoes() const { return _estado ? _estado->contar() : 0; }
    size_t contar_esperas() const { return _estado ? _estado->esperas.tamanho() : 0; }

    // Chama os ouvintes na ordem de conexão, depois acorda as corrotinas na ordem em que esperaram.
    void emitir(A... args) {
        if (!_estado) return;
        std::shared_ptr<detalhe::EstadoSinal<A...>> e = _estado;  // o sinal pode morrer durante a emissão
        if (!e->ligacoes.empty()) {
            struct Guarda {
                detalhe::EstadoSinal<A...>& e;
                ~Guarda() {
                    if (--e.emitindo == 0) e.fechar_emissao();
                }
            } guarda{*e};
            ++e->emitindo;
            const size_t n = e->ligacoes.size();
            for (size_t i = 0; i < n; ++i) {
                auto& l = e->ligacoes[i];
                if (l.ativa) l.funcao(args...);
            }
        }
        if (!e->esperas.vazia()) {
            e->esperas.acordar_todas(
                [&](detalhe::Espera& w) { static_cast<EsperaSinal<A...>&>(w).valores.emplace(args...); });
        }
    }

    EsperaSinal<A...> operator co_await() {
        _garantir();
        return EsperaSinal<A...>(_estado);
    }

  private:
    detalhe::EstadoSinal<A...>& _garantir() {
        if (!_estado) _estado = std::make_shared<detalhe::EstadoSinal<A...>>();
        return *_estado;
    }
    std::shared_ptr<detalhe::EstadoSinal<A...>> _estado;
};

}  // namespace motor
