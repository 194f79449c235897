// JanelaInventario: a bolsa de poções com "Usar" em cada uma, as duas cotas de 24 horas, os
// equipamentos (a lista da ficha) e os recursos do personagem, da resposta de `GET /inventario`.
// Mostra o inventário guardado na hora e o novo quando chega; bebe pela operação de poção do HUD, o
// mesmo caminho da barra de atalhos.
#pragma once

#include "motor/nucleo/tarefa.hpp"
#include "src/ui/interface/janela.hpp"

#include <map>
#include <string>

namespace motor {
class Botao;
class ConteinerRolagem;
class Rotulo;
}  // namespace motor

namespace ididu {

class JanelaInventario : public Janela {
  public:
    static constexpr float FOLGA_TOPO = 8;

    JanelaInventario();

    void ao_abrir() override;
    void desenhar(const motor::Valor& inv) override;
    void ao_topo();
    // Texto vazio esconde a linha.
    void definir_estado(const std::string& texto);

    motor::Rotulo* estado = nullptr;
    motor::CaixaVertical* lista = nullptr;
    std::map<std::string, motor::Botao*> botoes_usar;

  protected:
    void _montar() override;

  private:
    motor::Tarefa<void> _ler();
    motor::Tarefa<void> _usar(std::string qual);
    motor::Tarefa<void> _topo_depois();
};

}  // namespace ididu
