// SobreposicaoNovoDia: o resumo modal do Novo Dia do reino (nó "NovoDia"), uma camada 2D de ordem 25
// acima da caixa de diálogo e das telas de desfecho. Só mostra o registro que o pedido do Novo Dia
// anuncia em `painel`; não fala com o servidor. A cena (cidade ou caça) cria uma, chama `mostrar` e
// reage a `fechado`. O nome da classe evita o `NovoDia` do serviço, que mora no mesmo namespace.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "src/ui/ui_comum.hpp"

#include <string_view>

namespace motor {
class Botao;
class CaixaVertical;
class ConteinerRolagem;
}  // namespace motor

namespace ididu {

class SobreposicaoNovoDia : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 25;
    static constexpr float LARGURA_CARTAO = 620;
    static constexpr float LARGURA_TEXTO = LARGURA_CARTAO - 60;
    static constexpr float LARGURA_ITEM = LARGURA_CARTAO - 110;
    static constexpr float ALTURA_ROLAGEM = 900;
    static constexpr float ICONE_ITEM = 24;
    static constexpr float ICONE_TURNOS = 20;
    static constexpr float LARGURA_BARRA = 160;
    static constexpr float ESCURECER = 0.6f;
    static constexpr float LARGURA_BOTAO = 200;
    static constexpr float MARGEM_ENCAIXE = 170;
    static constexpr int SEPARACAO_ITEM = 10;
    static constexpr int SEPARACAO_RECURSOS = 12;
    static constexpr int SEPARACAO_CHIPS = 6;
    static constexpr std::string_view TITULO_PADRAO = "Um novo dia começou nd Ididu";
    static constexpr std::string_view TITULO_EFEITOS = "Efeitos ativos";
    static constexpr std::string_view NOTA_CEMITERIO =
        "O Cemitério ainda é resolvido pelo site nesta parte do cliente 3D.";

    SobreposicaoNovoDia();

    // Refaz o conteúdo a partir do registro e mostra a camada.
    void mostrar(const motor::Valor& registro);
    // Esconde e anuncia `fechado`; nada quando já está escondida.
    void fechar();
    bool aberto() const { return visivel(); }
    // O registro mostrado por último (guardado enquanto aberta).
    const motor::Valor& registro() const { return _registro; }

    // O jogador fechou o resumo.
    motor::Sinal<> fechado;

  protected:
    void _entrada(motor::EventoEntrada& evento) override;

  private:
    void _preencher();

    U::Modal _modal;
    motor::ConteinerRolagem* _rolagem = nullptr;
    motor::CaixaVertical* _conteudo = nullptr;
    motor::Botao* _continuar = nullptr;
    motor::Valor _registro;
};

}  // namespace ididu
