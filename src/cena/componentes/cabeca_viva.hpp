// CabecaViva: modificador de esqueleto que mantém viva a cabeça de uma figura parada. Filho de um
// esqueleto, roda a cada atualização de pose, depois da animação, e soma à pose da cabeça (e do pescoço,
// quando há) um balanço lento e irregular de guinada, aceno e inclinação, sem acumular de uma atualização
// para outra. A conta é a do ModificadorBalanco do motor, configurado a cada atualização pelos ajustes.
#pragma once

#include <string>

#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/modificador_osso.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/fraco.hpp"

namespace ididu {

class CabecaViva : public motor::ModificadorOsso {
  public:
    static constexpr float GUINADA_PADRAO = 9.0f;
    static constexpr float ACENO_PADRAO = 4.0f;
    static constexpr float INCLINACAO_PADRAO = 3.5f;
    static constexpr float NO_PESCOCO_PADRAO = 0.4f;

    explicit CabecaViva(std::string nome = "CabecaViva");

    // Ajustes que a cena pode trocar a qualquer momento; valem na atualização seguinte.
    float guinada = GUINADA_PADRAO;        // amplitude da guinada (y), graus
    float aceno = ACENO_PADRAO;            // amplitude do aceno (x), graus
    float inclinacao = INCLINACAO_PADRAO;  // amplitude da inclinação (z), graus
    float no_pescoco = NO_PESCOCO_PADRAO;  // parte do balanço dada ao pescoço; a cabeça leva o resto

    // Ângulos do balanço no tempo t (s), em radianos: x aceno, y guinada, z inclinação.
    motor::Vetor3 giro(double t) const;

    // Segundos de balanço até agora: só anda com as atualizações do esqueleto.
    double tempo() const { return _balanco.tempo(); }
    // Índices dos ossos achados (-1: ainda não procurado, ou ausente).
    int osso_cabeca() const;
    int osso_pescoco() const;

  protected:
    void _modificar(motor::Esqueleto& esqueleto, double delta) override;

  private:
    // Dá acesso à atualização do balanço do motor, que fica fora da árvore, dentro deste modificador.
    class Balanco : public motor::ModificadorBalanco {
      public:
        Balanco() : motor::ModificadorBalanco("Balanco") {}
        void aplicar(motor::Esqueleto& e, double delta) { _modificar(e, delta); }
    };

    // Copia os ajustes para as ondas e as parcelas do balanço.
    void _configurar() const;

    mutable Balanco _balanco;
    // Esqueleto da última atualização: outro (ou um novo no mesmo endereço) faz procurar os ossos de novo.
    motor::Fraco<motor::Esqueleto> _ligado;
};

}  // namespace ididu
