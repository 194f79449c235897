// BarraAtalhos: a fileira de dez espaços de atalho no meio de baixo do HUD, desenhada inteira por ela
// mesma: moldura, espaços com ícones, a tecla de cada um, o detalhe (custo, quantidade) e a legenda.
// Transforma um clique ou uma tecla em `acionado(slot)`; quem decide se o espaço age é o HUD (fora da
// luta) ou o painel da luta.
#pragma once

#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"
#include "src/logica/atalhos.hpp"

#include <array>
#include <string>
#include <vector>

namespace ididu {

class BarraAtalhos : public motor::Controle {
  public:
    static constexpr float LADO = 50;
    static constexpr float VAO = 4;
    static constexpr float MARGEM = 10;
    static constexpr float TOPO = 20;
    static constexpr int ESPACOS = 10;
    static constexpr float LARGURA = 2 * MARGEM + ESPACOS * LADO + (ESPACOS - 1) * VAO;
    static constexpr float ALTURA = TOPO + LADO + MARGEM;
    static constexpr double LAMPEJO = 0.12;
    static constexpr std::string_view LEGENDA_FORA = "Barra de atalhos";
    static constexpr std::string_view LEGENDA_COMBATE = "Ações do turno";

    BarraAtalhos();

    void definir(std::vector<SlotAtalho> novos, bool combate);
    void atualizar_teclas();
    void acionar(int indice);
    motor::Retangulo retangulo(int i) const;
    int indice_em(const motor::Vetor2& ponto) const;
    std::string tecla_do_espaco(int i) const;
    std::string detalhe_do_espaco(int i) const;
    std::string dica_do_espaco(int i) const;
    static std::string dica(const SlotAtalho& s);
    // O espaço da posição (o vazio da posição além do fim da lista).
    SlotAtalho espaco(int i) const;

    std::vector<SlotAtalho> slots;
    bool em_combate = false;
    std::string legenda{LEGENDA_FORA};
    void definir_legenda(std::string texto);

    int indice_pressionado() const { return _pressionado; }
    int indice_sob_ponteiro() const { return _sob; }

    motor::Sinal<const SlotAtalho&> acionado;

    std::string dica_em(const motor::Vetor2& local) const override;

  protected:
    void _entrar_arvore() override;
    void _desenhar(motor::Desenho2D& d) override;
    void _entrada_gui(motor::EventoEntrada& e) override;
    void _ao_mudar_mouse(bool dentro) override;

  private:
    std::array<std::string, ESPACOS> _teclas;
    int _sob = -1;
    int _pressionado = -1;
};

}  // namespace ididu
