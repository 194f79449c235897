// PainelTreino: o cartão modal do pátio de treino (nó "PainelTreino", camada 17): nome do treino e o
// nível do personagem sobre o máximo, o atendente, o aviso do mestre, as linhas do servidor, uma carta
// por mestre no feitio da carta de encontro, a confirmação do custo e das regras e os botões de
// desafiar, abrir no site e fechar. É uma vista: o fluxo do treino a abre com o registro `treino`,
// marca-a ocupada enquanto o desafio viaja e mostra nela as recusas.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "src/ui/ui_comum.hpp"

#include <cstdint>
#include <string>

namespace motor {
class Botao;
class CaixaMarcar;
class CaixaVertical;
class ConteinerRolagem;
class Rotulo;
}  // namespace motor

namespace ididu {

class PainelTreino : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 17;
    static constexpr float LARGURA = 620;
    static constexpr float LARGURA_TEXTO = LARGURA - 40;
    static constexpr float ALTURA_ROLAGEM = 760;

    PainelTreino();

    motor::Valor treino = motor::Valor::object();
    motor::CaixaMarcar* marcar = nullptr;
    motor::Botao* botao_desafiar = nullptr;

    bool aberto() const { return visivel(); }
    void mostrar(const motor::Valor& dados);
    void fechar();
    void ocupado(bool sim);
    void mostrar_erro(const std::string& mensagem);
    std::string texto_motivo() const;
    std::string texto_estado() const;
    motor::CaixaVertical* coluna() const { return _coluna; }

    motor::Sinal<int64_t> desafiar;
    motor::Sinal<> abrir_site;
    motor::Sinal<> fechado;

  protected:
    void _entrada_nao_tratada(motor::EventoEntrada& evento) override;

  private:
    void _carta_mestre(const motor::Valor& mestre);
    void _atualizar_botao();
    void _desafiar();

    U::Modal _modal;
    motor::ConteinerRolagem* _rolagem = nullptr;
    motor::CaixaVertical* _coluna = nullptr;
    motor::Rotulo* _motivo = nullptr;
    motor::Rotulo* _estado = nullptr;
    bool _ocupado = false;
};

}  // namespace ididu
