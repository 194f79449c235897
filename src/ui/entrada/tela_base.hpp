// TelaBase: a base de toda tela da cena de entrada. Dá à tela o único canal até o controlador (o sinal
// `pediu(acao, dados)`), a volta com Esc, o primeiro foco e o estado ocupado. A tela cobre o pai
// inteiro e deixa o mouse passar (os cartões e botões dela pegam os cliques).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"

#include <string>
#include <string_view>

namespace motor {
struct EventoEntrada;
}

namespace ididu {

using motor::Valor;

class TelaBase : public motor::Controle {
  public:
    static constexpr std::string_view ACAO_CANCELAR = "ui_cancel";
    static constexpr std::string_view ACAO_ACEITAR = "ui_accept";

    explicit TelaBase(std::string nome = "TelaBase");

    motor::Sinal<const std::string&, const Valor&> pediu;
    // Esc pede "voltar"; abertura, prólogo, chegada e criação desligam.
    bool volta_com_esc = true;

    // Quem deve receber o foco quando a tela aparece; nenhum por padrão.
    virtual motor::Controle* primeiro_foco();
    // Dá o foco a primeiro_foco() no fim do quadro, se ele estiver visível.
    void focar();
    // Desabilita (ou habilita) todo botão abaixo da tela, caixas de marcar incluídas.
    virtual void ocupar(bool sim);

    // Pressão nova (sem eco) da ação do mapa; sem mapa, as teclas de sempre (Esc, Enter).
    static bool e_acao(const motor::EventoEntrada& e, std::string_view acao);

  protected:
    void _entrada(motor::EventoEntrada& e) override;
    void pedir(const std::string& acao, const Valor& dados = Valor::object());
};

}  // namespace ididu
