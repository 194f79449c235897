// HudDoJogo: o HUD do jogo (`Hud`) visto pela cidade como HudCidade e pelo treino como HudCombate. Faz as
// três pontes que o HUD pede — a cena dona (bloqueio e caminho), o jogador (posição, rumo, bloqueio,
// preso e resgate) e a fonte do mapa (os dados do mapa do construtor convertidos) — e repassa os pedidos
// de saída, de cursor e os atalhos da luta.
#pragma once

#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/sinal.hpp"
#include "src/cena/componentes/controle_combate.hpp"
#include "src/cena/hud_cidade.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ididu {

class Hud;

// Os dados do mapa (registro do construtor) na forma que o HUD lê.
DadosMapa dados_mapa_de(const Valor& registro);

// O Jogador visto pelo HUD (posição, rumo, bloqueio, preso e volta à passarela), para a cidade e a caça;
// um jogador já liberado não dá nada.
class PonteHudJogador : public JogadorHud {
  public:
    motor::Fraco<Jogador> j;

    motor::Vetor3 posicao_mundo() const override;
    float guinada() const override;
    bool oferece_bloqueado() const override { return true; }
    bool bloqueado() const override;
    void definir_bloqueado(bool sim) override;
    motor::Sinal<bool>* preso_mudou() override;
    motor::Sinal<motor::Vetor3, motor::Vetor3>* voltou_a_passarela() override;
    bool voltar_a_passarela() override;
};

class HudDoJogo : public HudCidade, public HudCombate {
  public:
    explicit HudDoJogo(Hud* hud);
    ~HudDoJogo() override;

    void definir_contexto(CenaCidadeHud* cena, Jogador* jogador, ConstrutorCidade* fonte_mapa) override;
    void definir_area(const std::string& nome, const std::string& detalhe) override;
    void mensagem(const std::string& texto, bool erro = false) override;
    void mostrar_dica(const std::string& texto) override;
    void definir_rota(const std::vector<motor::Vetor2>& pontos, const std::string& destino) override;
    std::string nome_do_lugar(const std::string& id) const override;
    void soltar_texto() override;
    void fechar_janelas() override;
    bool alguma_janela_aberta() const override;
    void minimizar_chat(bool sim) override;
    const RelogioReino* relogio() const override;

    void atualizar_combate(const Valor& acoes, bool bloqueado, const std::string& motivo) override;
    void modo_arena(bool sim) override;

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
