// TocadorAnimacao: bibliotecas, tocar com mistura cruzada, avanço, busca e fim de clipe.
#include "motor/animacao/tocador.hpp"

#include "motor/nucleo/registro.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// A slash is refused because obter_animacao splits names at the first one, which would make such a
// library unreachable. A null library or a name already taken also returns false and changes
// nothing.
bool TocadorAnimacao::adicionar_biblioteca(const std::string& nome, std::shared_ptr<BibliotecaAnimacao> b) {
    if (!b || nome.find('/') != std::string::npos || tem_biblioteca(nome)) return false;
    _bibliotecas.emplace_back(nome, std::move(b));
    return true;
}

bool TocadorAnimacao::remover_biblioteca(std::string_view nome) {
    for (auto it = _bibliotecas.begin(); it != _bibliotecas.end(); ++it) {
        if (it->first == nome) {
            _bibliotecas.erase(it);
            return true;
        }
    }
    return false;
}

std::shared_ptr<BibliotecaAnimacao> TocadorAnimacao::biblioteca(std::string_view nome) const {
    for (const auto& [n, b] : _bibliotecas)
        if (n == nome) return b;
    return nullptr;
}

std::vector<std::string> TocadorAnimacao::nomes_bibliotecas() const {
    std::vector<std::string> r;
    for (const auto& [n, b] : _bibliotecas) r.push_back(n);
    return r;
}

// The default library is the one with the empty name, created on first request. The reference
// points to the shared object, not to the vector entry, so adding more libraries does not
// invalidate it.
BibliotecaAnimacao& TocadorAnimacao::biblioteca_padrao() {
    if (auto b = biblioteca("")) return *b;
    _bibliotecas.emplace_back("", std::make_shared<BibliotecaAnimacao>());
    return *_bibliotecas.back().second;
}

// "a/b" looks for clip "b" in library "a", and "a/b/c" for clip "b/c" in the same library. A name
// without a slash goes to the default library.
std::shared_ptr<Clipe> TocadorAnimacao::obter_animacao(std::string_view nome) const {
    const size_t barra = nome.find('/');
    const std::string_view bib = barra == std::string_view::npos ? std::string_view() : nome.substr(0, barra);
    const std::string_view clipe = barra == std::string_view::npos ? nome : nome.substr(barra + 1);
    auto b = biblioteca(bib);
    return b ? b->obter(clipe) : nullptr;
}

std::vector<std::string> TocadorAnimacao::lista_animacoes() const {
    std::vector<std::string> r;
    for (const auto& [n, b] : _bibliotecas)
        for (const auto& c : b->nomes()) r.push_back(n.empty() ? c : n + "/" + c);
    return r;
}

void TocadorAnimacao::definir_caminho_raiz(std::string caminho) {
    _caminho_raiz = std::move(caminho);
    _mistura.esquecer();
}

No* TocadorAnimacao::raiz() const {
    return obter_no(_caminho_raiz);
}

void TocadorAnimacao::definir_mistura(const std::string& de, const std::string& para, double s) {
    for (auto& [par, t] : _misturas) {
        if (par.first == de && par.second == para) {
            t = std::max(0.0, s);
            return;
        }
    }
    _misturas.push_back({{de, para}, std::max(0.0, s)});
}

// Pairs are directional: a time set from A to B says nothing about B to A. A pair stored as 0
// forces a hard cut even when _mistura_padrao is positive.
double TocadorAnimacao::mistura(std::string_view de, std::string_view para) const {
    for (const auto& [par, t] : _misturas)
        if (par.first == de && par.second == para) return t;
    return _mistura_padrao;
}

// Asking for the clip already playing changes only its speed, without rewinding. Once it has
// ended, _tocando is false and the same call starts it again. A negative mistura_s picks the time
// from the pair table or the default.
bool TocadorAnimacao::tocar(const std::string& nome, double mistura_s, double velocidade) {
    auto clipe = obter_animacao(nome);
    if (!clipe) {
        avisar("TocadorAnimacao: animação inexistente: " + nome);
        return false;
    }
    if (_atual.clipe && _tocando && nome == _atual.nome) {
        _atual.velocidade = velocidade;
        return true;
    }
    const double m = mistura_s >= 0.0 ? mistura_s : mistura(_atual.nome, nome);
    if (_atual.clipe && m > 0.0) {
        // O atual sai com o peso que tinha (o que sobrava das saídas em curso) e cai a zero em m.
        float soma = 0.0f;
        // Suppose A fades out over 1 s and B has run for 0.4 s: A weighs 0.6, so B joins the
        // outgoing tracks with peso 0.4. The new clip then starts at weight 0, and there is no
        // jump in the mix.
        for (const auto& f : _saindo) soma += f.peso * float(f.restante / f.total);
        Faixa f = _atual;
        f.peso = std::max(0.0f, 1.0f - soma);
        f.restante = f.total = m;
        _saindo.push_back(std::move(f));
    } else {
        _saindo.clear();
    }
    _atual = Faixa{};
    _atual.nome = nome;
    _atual.clipe = std::move(clipe);
    _atual.velocidade = velocidade;
    // The sign of both speeds together decides the starting end: two negative speeds play forwards
    // from 0.
    _atual.posicao = (velocidade * _velocidade) < 0.0 ? _atual.clipe->duracao : 0.0;
    _tocando = true;
    return true;
}

// Applies no pose and does not emit terminou. With the clip gone, buscar() and _passo() do nothing
// until the next tocar().
void TocadorAnimacao::parar() {
    _tocando = false;
    _saindo.clear();
    _atual.clipe.reset();
    _atual.nome.clear();
    _atual.posicao = 0.0;
}

// Leaves _tocando alone, so it can pose a clip that has already ended. Without atualizar, the new
// position is shown only by a later application.
void TocadorAnimacao::buscar(double segundos, bool atualizar) {
    if (!_atual.clipe) return;
    _atual.posicao = _atual.clipe->loop ? _atual.clipe->tempo_local(segundos)
                                        : std::clamp(segundos, 0.0, _atual.clipe->duracao);
    if (atualizar) _aplicar(true);
}

// Ignores _ativo and the process mode, which only gate the two automatic callbacks, but still
// needs a clip that is playing.
void TocadorAnimacao::avancar(double delta) {
    _passo(delta, true);
}

void TocadorAnimacao::_processar(double delta) {
    if (_ativo && _modo == ModoProcessoAnimacao::QUADRO) _passo(delta, false);
}

void TocadorAnimacao::_processar_fisica(double delta) {
    if (_ativo && _modo == ModoProcessoAnimacao::FISICA) _passo(delta, false);
}

void TocadorAnimacao::_passo(double delta, bool manual) {
    if (!_atual.clipe || !_tocando) return;
    const double d = delta * _velocidade;
    for (auto& f : _saindo) {
        f.posicao += d * f.velocidade;
        // Fades run on time scaled by _velocidade: at speed 2, a 0.4 s fade takes 0.2 s. The
        // absolute value makes them run out in reverse playback too.
        f.restante -= std::abs(d);
    }
    // Spent tracks leave before the weights are computed, since a negative restante would give a
    // negative weight.
    std::erase_if(_saindo, [](const Faixa& f) { return f.restante <= 0.0; });

    bool acabou = false;
    const Clipe& c = *_atual.clipe;
    _atual.posicao += d * _atual.velocidade;
    // A looping clip with a positive length wraps here and never finishes. Otherwise the end
    // reached depends on direction: forwards it stops at duracao, backwards at 0.
    if (c.loop && c.duracao > 0.0) {
        _atual.posicao = c.tempo_local(_atual.posicao);
    } else if (_atual.posicao >= c.duracao && d * _atual.velocidade >= 0.0) {
        _atual.posicao = c.duracao;
        acabou = true;
    } else if (_atual.posicao <= 0.0 && d * _atual.velocidade < 0.0) {
        _atual.posicao = 0.0;
        acabou = true;
    }
    // Num avanço parado (delta 0) um clipe de duração zero ainda não terminou.
    if (acabou && d == 0.0 && c.duracao > 0.0) acabou = false;
    // Na árvore o esqueleto se atualiza no fim do quadro; à mão, já.
    _aplicar(manual);
    // The last pose is already applied and _tocando already false when listeners run, so one of
    // them can call tocar() and have it stick. The name is copied because that call replaces
    // _atual.
    if (acabou) {
        _tocando = false;
        const std::string nome = _atual.nome;
        terminou.emitir(nome);
    }
}

// The current clip gets whatever weight the outgoing tracks leave, so it rises as they fall and
// reaches 1 when none remain.
void TocadorAnimacao::_aplicar(bool atualizar_esqueletos) {
    _mistura.definir_raiz(raiz());
    _mistura.comecar();
    float soma = 0.0f;
    for (const auto& f : _saindo) {
        const float w = f.peso * float(f.restante / f.total);
        // Outgoing positions run on without wrapping or clamping in _passo, so tempo_local
        // converts them at sampling time.
        _mistura.somar(f.clipe, f.clipe->tempo_local(f.posicao), w);
        soma += w;
    }
    _mistura.somar(_atual.clipe, _atual.clipe->tempo_local(_atual.posicao), std::max(0.0f, 1.0f - soma));
    const auto& esqueletos = _mistura.aplicar();
    if (atualizar_esqueletos)
        for (Esqueleto* e : esqueletos) e->atualizar_pose();
}

}  // namespace motor
