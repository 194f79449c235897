// ArvoreAnimacao: nó de cena que roda um grafo de nós de animação (máquina de estados, espaço 1D,
// disparo único, ...) sobre os clipes e a raiz de um TocadorAnimacao (o tocador não precisa estar
// tocando; não toque os dois nos mesmos alvos ao mesmo tempo). Chave de ligar/desligar (desligada não
// anda sozinha), modo de processo (quadro, física ou só à mão) e avancar() manual, que aplica a pose e
// atualiza na hora os esqueletos tocados. Sinais dos nós (fim de disparo, estado novo) saem depois de
// a pose do passo ser aplicada.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "motor/animacao/maquina_estados.hpp"
#include "motor/animacao/mistura_pose.hpp"
#include "motor/animacao/nos_animacao.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"

namespace motor {

class ArvoreAnimacao : public No {
  public:
    explicit ArvoreAnimacao(std::string nome = "ArvoreAnimacao") : No(std::move(nome)) {}

    template <class T>
    T* definir_raiz(std::unique_ptr<T> raiz) {
        T* p = raiz.get();
        _raiz = std::move(raiz);
        return p;
    }
    NoAnimacao* raiz() const { return _raiz.get(); }

    TocadorAnimacao* tocador() const { return _tocador.obter(); }
    void definir_tocador(TocadorAnimacao* t) {
        _tocador = t;
        _mistura.esquecer();
    }

    bool ativo() const { return _ativo; }
    void definir_ativo(bool a) { _ativo = a; }
    ModoProcessoAnimacao modo_processo() const { return _modo; }
    void definir_modo_processo(ModoProcessoAnimacao m) { _modo = m; }

    // Um passo de `delta` s, em qualquer modo e mesmo desligada.
    void avancar(double delta);

  protected:
    void _processar(double delta) override;
    void _processar_fisica(double delta) override;

  private:
    void _passo(double delta, bool atualizar_esqueletos);

    std::unique_ptr<NoAnimacao> _raiz;
    Fraco<TocadorAnimacao> _tocador;
    bool _ativo = true;
    ModoProcessoAnimacao _modo = ModoProcessoAnimacao::QUADRO;
    MisturaPose _mistura;
};

}  // namespace motor
