// BotaoOpcoes: botão que mostra o item escolhido e abre uma lista suspensa de itens (com itens
// desabilitados) na camada de sobreposição da Interface.
// Tema: o do Botao; a lista usa o tipo "PainelPopup" (estilo "painel") e itens Botao de variação
// "ItemPopup"; cor "cor_seta".
#pragma once

#include "motor/ui/botao.hpp"

#include <string>
#include <vector>

namespace motor {

class BotaoOpcoes : public Botao {
  public:
    explicit BotaoOpcoes(std::string nome = "BotaoOpcoes");

    // Devolve o índice do novo item; `id` -1 = o próprio índice.
    int adicionar_item(std::string texto, int id = -1);
    void limpar_itens();
    int contar_itens() const { return int(_itens.size()); }
    std::string texto_item(int i) const;
    int id_item(int i) const;
    void definir_item_desabilitado(int i, bool sim);
    bool item_desabilitado(int i) const;
    // Escolhe sem emitir sinal (-1 = nenhum). Índice de item desabilitado ou fora da faixa: nada muda.
    void selecionar(int i);
    int selecionado() const { return _selecionado; }
    bool lista_aberta() const;
    void abrir_lista();

    // O jogador escolheu o item (índice).
    Sinal<int> item_selecionado;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _ao_pressionar() override;
    float _reserva_direita() const override { return 18; }

  private:
    struct Item {
        std::string texto;
        int id;
        bool desabilitado = false;
    };
    void _escolher(int i);

    std::vector<Item> _itens;
    int _selecionado = -1;
    Fraco<Controle> _lista;
};

}  // namespace motor
