// Temporizador: nó que emite `esgotado` depois de `segundos` de tempo da árvore; uma vez ou repetindo.
// Anda na fase "temporizadores e interpolações" do quadro e só com o nó na árvore (fora dela, o tempo
// restante fica congelado). Depende de no.hpp e sinal.hpp.
#pragma once

#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"

#include <string>

namespace motor {

class Temporizador : public No {
  public:
    explicit Temporizador(std::string nome = "Temporizador");
    ~Temporizador() override;

    // Intervalo em segundos (usado por iniciar() sem argumento e em cada repetição).
    double segundos = 1.0;
    // true: para depois de esgotar uma vez; false: repete a cada `segundos`.
    bool uma_vez = false;
    // Começa sozinho ao entrar na árvore pela primeira vez.
    bool inicio_automatico = false;

    using No::iniciar;  // iniciar(Tarefa<void>) continua disponível
    // (Re)começa a contar; s > 0 também define `segundos`.
    void iniciar(double s = -1.0);
    void parar();
    bool ativo() const { return _ativo; }
    // Segundos até esgotar (0 parado).
    double restante() const;

    Sinal<> esgotado;

  private:
    friend class Arvore;
    void _interno_entrou() override;
    void _interno_saindo() override;
    // Fase de temporizadores: emite se venceu.
    void _verificar(double tempo);

    bool _ativo = false;
    bool _registrado = false;
    bool _ja_entrou = false;
    double _prazo = 0.0;          // em tempo da árvore, com o nó na árvore
    double _restante_fora = 0.0;  // fora da árvore
    Arvore* _registro = nullptr;
};

}  // namespace motor
