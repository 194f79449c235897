// HudCacaDoJogo: o HUD do jogo (`Hud`) visto pela cena da caça como HudCaca (e com ele HudCombate). Faz
// as pontes que o HUD pede — a cena dona (bloqueio e motivo; o campo de caça não marca caminhos), o
// jogador (posição, rumo, bloqueio, preso e resgate) e a fonte do mapa (os dados da região) — e repassa
// os pedidos de saída, de cursor e os atalhos da barra no modo arena.
#pragma once

#include "motor/nucleo/fraco.hpp"
#include "src/cena/contratos_caca.hpp"

#include <memory>
#include <vector>

namespace ididu {

class Hud;
class PonteHudJogador;

class HudCacaDoJogo : public HudCaca {
  public:
    explicit HudCacaDoJogo(Hud* hud);
    ~HudCacaDoJogo() override;

    void atualizar_combate(const motor::Valor& acoes, bool bloqueado, const std::string& motivo) override;
    void modo_arena(bool sim) override;
    void definir_contexto(Contexto contexto) override;
    void definir_area(const std::string& nome, const std::string& detalhe = "",
                      const std::string& dica_detalhe = "") override;
    void mostrar_dica(const std::string& texto) override;
    void mensagem(const std::string& texto, bool erro = false) override;
    void soltar_texto() override;
    int minutos_do_dia() const override;
    bool alguma_janela_aberta() const override;
    void minimizar_chat(bool sim) override;

    Hud* hud() const { return _hud.obter(); }

  private:
    struct Cena;
    struct Fonte;

    motor::Fraco<Hud> _hud;
    std::unique_ptr<Cena> _cena;
    std::unique_ptr<PonteHudJogador> _jogador;
    std::unique_ptr<Fonte> _fonte;
    std::vector<motor::Conexao> _conexoes;
};

}  // namespace ididu
