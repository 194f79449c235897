// Quadro: o painel do alto à esquerda do HUD com o personagem num relance. Retrato redondo no aro de
// ferro com o selo do nível, nome ajustado à largura, linha de título, raça e nível, barras de vida,
// energia e experiência, a bolsa (ouro, gemas, turnos) e um chip por efeito ativo, sobre tábuas com
// ferragens. Só mostra: não tem cliques. Monta-se ao entrar na árvore.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/ui/conteineres.hpp"

#include <string>

namespace motor {
class BarraProgresso;
class FluxoHorizontal;
class Rotulo;
}  // namespace motor

namespace ididu {

using motor::Valor;

class RetratoRedondo;

class Quadro : public motor::ConteinerPainel {
  public:
    static constexpr float LARGURA = 344.0f;
    static constexpr int LADO_RETRATO = 86;
    static constexpr int TAMANHO_NOME = 18;
    static constexpr int TAMANHO_NOME_MINIMO = 13;
    static constexpr float LARGURA_NOME = 200;

    Quadro();

    void atualizar(const Valor& p);
    void identidade(const Valor& ficha);

    static std::string texto_efeito(const Valor& e);
    // "%s %s": legenda e número da barra.
    static std::string texto_barra(const motor::BarraProgresso* b);

    // Peças (nulas antes da montagem).
    RetratoRedondo* retrato = nullptr;
    motor::Controle* suporte_retrato = nullptr;
    motor::Rotulo* nivel = nullptr;
    motor::Rotulo* nome = nullptr;
    motor::Rotulo* linha = nullptr;
    motor::BarraProgresso* barra_vida = nullptr;
    motor::BarraProgresso* barra_energia = nullptr;
    motor::BarraProgresso* barra_xp = nullptr;
    motor::Rotulo* ouro = nullptr;
    motor::Rotulo* gemas = nullptr;
    motor::Rotulo* turnos = nullptr;
    motor::FluxoHorizontal* efeitos = nullptr;

    const Valor& ultimo_personagem() const { return _personagem; }
    int64_t vida_anterior() const { return _vida_anterior; }

  protected:
    void _entrar_arvore() override;

  private:
    void _montar();
    void _nome_e_linha();
    void _ajustar_nome();
    void _efeitos(const Valor& lista);

    bool _montado = false;
    bool _ajuste_pendente = false;
    Valor _personagem = Valor::object();
    Valor _identidade = Valor::object();
    int64_t _vida_anterior = -1;
};

}  // namespace ididu
