// ArvoreAnimacao: passo do grafo, aplicação da pose e sinais adiados.
#include "motor/animacao/arvore_animacao.hpp"

namespace motor {

void ArvoreAnimacao::avancar(double delta) {
    _passo(delta, true);
}

void ArvoreAnimacao::_processar(double delta) {
    if (_ativo && _modo == ModoProcessoAnimacao::QUADRO) _passo(delta, false);
}

void ArvoreAnimacao::_processar_fisica(double delta) {
    if (_ativo && _modo == ModoProcessoAnimacao::FISICA) _passo(delta, false);
}

void ArvoreAnimacao::_passo(double delta, bool atualizar_esqueletos) {
    TocadorAnimacao* t = _tocador.obter();
    if (!_raiz || !t) return;
    _mistura.definir_raiz(t->raiz());
    _mistura.comecar();
    Fraco<TocadorAnimacao> fonte(t);
    ContextoAnimacao ctx(
        [fonte](const std::string& nome) {
            TocadorAnimacao* p = fonte.obter();
            return p ? p->obter_animacao(nome) : nullptr;
        },
        &_mistura);
    _raiz->processar(ctx, delta, 1.0f);
    const auto& esqueletos = _mistura.aplicar();
    if (atualizar_esqueletos)
        for (Esqueleto* e : esqueletos) e->atualizar_pose();
    // Os ouvintes podem destruir esta árvore: a lista fica fora dela.
    auto adiados = std::move(ctx.adiados());
    for (auto& f : adiados) f();
}

}  // namespace motor
