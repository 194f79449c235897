// Reserva da caça: um HUD simples (nome da área e detalhe no alto, dica embaixo, mensagens e, no modo
// arena, a barra dos dez espaços da luta com a legenda) que guarda o que a cena pediu dele. Os testes da
// caça o põem no lugar do HUD do jogo pela fábrica `ArenaCaca::fabrica_hud`.
#pragma once

#include "motor/ui/camada_canvas.hpp"
#include "src/cena/contratos_caca.hpp"

#include <deque>
#include <string>
#include <vector>

namespace motor {
class CaixaHorizontal;
class Rotulo;
}  // namespace motor

namespace ididu {

class HudCacaReserva : public motor::CamadaCanvas, public HudCaca {
  public:
    HudCacaReserva();

    void atualizar_combate(const motor::Valor& acoes, bool bloqueado, const std::string& motivo) override;
    void modo_arena(bool sim) override;
    void definir_contexto(Contexto contexto) override { contexto_ = std::move(contexto); }
    void definir_area(const std::string& nome, const std::string& detalhe, const std::string& dica) override;
    void mostrar_dica(const std::string& texto) override;
    void mensagem(const std::string& texto, bool erro) override;
    void soltar_texto() override {}
    int minutos_do_dia() const override { return minutos; }

    // Aciona o espaço i da barra da luta, como a tecla dele faria.
    void acionar(int indice);

    Contexto contexto_;
    int minutos = -1;
    bool em_arena = false;
    std::string area, detalhe, dica;
    std::vector<std::pair<std::string, bool>> mensagens;  // texto, erro
    std::vector<SlotAtalho> slots;
    bool barra_bloqueada = false;
    std::string legenda;

  protected:
    void _processar(double delta) override;

  private:
    void _redesenhar_barra();
    motor::Rotulo* _area = nullptr;
    motor::Rotulo* _detalhe = nullptr;
    motor::Rotulo* _dica = nullptr;
    motor::Rotulo* _avisos = nullptr;
    motor::CaixaHorizontal* _barra = nullptr;
    motor::Rotulo* _legenda = nullptr;
    std::deque<std::pair<std::string, double>> _recentes;
    double _tempo = 0;
};

}  // namespace ididu
