// PainelLugar: o cartão modal da cidade para um lugar que ainda não chegou ao 3D (onde ele fica no
// site) e para a confirmação de saída pela saída da cidade. Não fala com o servidor: avisa a escolha
// (`escolheu` com "site" ou "sair") e a cena age. Camada própria na ordem 20, escondida até mostrar.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"

#include <string>

namespace motor {
class Botao;
class Rotulo;
}  // namespace motor

namespace ididu {

using motor::Valor;

class PainelLugar : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 20;
    static constexpr float LARGURA = 560;
    static constexpr float LARGURA_TEXTO = 520;
    static constexpr float ESCURECER = 0.45f;

    PainelLugar();

    void mostrar(const Valor& registro);
    void confirmar_saida(const Valor& registro);
    void fechar_painel();
    bool aberto() const { return visivel(); }

    // O registro mostrado; a cena lê a `secao` depois de "site".
    Valor lugar = Valor::object();
    const std::string& acao() const { return _acao; }

    // A linha do atendente a partir de `atendente` do registro.
    static std::string linha_atendente(const Valor& registro);

    motor::Sinal<> fechado;
    motor::Sinal<const std::string&> escolheu;

  protected:
    void _entrada(motor::EventoEntrada& evento) override;

  private:
    std::string _acao = "site";
    motor::Rotulo* _titulo = nullptr;
    motor::Rotulo* _selo = nullptr;
    motor::Rotulo* _atendente = nullptr;
    motor::Rotulo* _menu = nullptr;
    motor::Rotulo* _site = nullptr;
    motor::Botao* _principal = nullptr;
};

}  // namespace ididu
