// TreinoCidade: o fluxo de treino com o mestre visto pela cena da cidade — configurar, abrir, retomar,
// observar a ficha, a aparência do jogador para a arena, o que esconder durante a luta e os avisos de
// ocupado, mensagem, mestre do nível, aviso do mestre e pedido de Novo Dia. O módulo do treino o
// implementa e registra a fábrica em Cidade3D; sem ela a cidade não tem treino.
// Depende de motor_nucleo (No, Sinal, Tarefa, Fraco), motor_dados (Valor).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/no.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/nucleo/tarefa.hpp"

#include <string>
#include <vector>

namespace ididu {

using motor::Valor;
class Api;
class HudCidade;
class Jogador;

class TreinoCidade : public motor::No {
  public:
    explicit TreinoCidade(std::string nome = "Treinamento") : motor::No(std::move(nome)) {}

    virtual void configurar(Api* api, HudCidade* hud, Jogador* jogador, const Valor& ponto) = 0;
    virtual bool aberto() const = 0;
    // A luta do treino está na arena (a barra de atalhos é dela).
    virtual bool em_luta() const = 0;
    virtual void definir_aparencia(const Valor& dados) = 0;
    virtual motor::Tarefa<void> abrir() = 0;
    virtual motor::Tarefa<void> retomar() = 0;
    virtual void observar_ficha(const Valor& personagem) = 0;

    std::vector<motor::Fraco<motor::No>> esconder_na_luta;

    motor::Sinal<bool> ocupando;
    motor::Sinal<const std::string&, bool> mensagem;
    motor::Sinal<const std::string&> mestre_do_nivel;
    motor::Sinal<const std::string&> aviso_do_mestre;
    motor::Sinal<> pediu_novo_dia;
};

}  // namespace ididu
