// CartaEncontro: a carta da fera que o jogador encontrou, antes da luta (nó "Carta", camada 18):
// raridade e categoria, nível e diferença, vida, ataque e defesa, habilidades, a estimativa do
// servidor, o ouro em risco, o aviso de morte e o quadro de risco da caça com a caixa de aceite. O
// jogador luta ("1") ou devolve a fera ("2"). No segundo modo a mesma carta pede o aceite único dos
// riscos antes da primeira exploração. É uma vista: a cena da caça é dona dela, define os textos,
// faz os pedidos e diz quando ela está ocupada ou recusada.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"

#include <string>

namespace motor {
class Botao;
class CaixaMarcar;
class CaixaVertical;
class ConteinerPainel;
class ConteinerRolagem;
class Rotulo;
}  // namespace motor

namespace ididu {

class CartaEncontro : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 18;
    static constexpr float LARGURA = 470;
    static constexpr float MARGEM_BORDA = 32;
    static constexpr float ALTURA_ROLAGEM = 900;

    CartaEncontro();

    std::string rotulo_deixar = "Deixar para trás";
    std::string titulo_explorar = "Explorar a trilha";
    std::string rotulo_explorar = "Explorar";
    std::string texto_explorar = "Explorar usa 1 oportunidade (Turno). Restam %d.";

    motor::Valor carta = motor::Valor::object();
    std::string modo;  // "carta", "risco" ou vazio
    motor::CaixaMarcar* marcar = nullptr;

    bool aberta() const { return visivel(); }
    void fechar();
    void mostrar(const motor::Valor& carta, const motor::Valor& risco = motor::Valor::object());
    void mostrar_risco(const motor::Valor& risco, long long oportunidades);
    void mostrar_erro(const std::string& mensagem);
    void ocupado(bool sim);
    std::string texto_erro() const;
    motor::Botao* botao(int n) const { return n == 1 ? _botao1 : _botao2; }
    motor::CaixaVertical* coluna() const { return _coluna; }

    motor::Sinal<bool> lutar;
    motor::Sinal<> deixar;
    motor::Sinal<bool> explorar_confirmado;
    motor::Sinal<> cancelado;

  protected:
    void _entrada_nao_tratada(motor::EventoEntrada& evento) override;

  private:
    void _comecar(const char* novo_modo);
    void _botoes(std::string r1, float l1, std::string r2, float l2, bool principal2);
    void _terminar();
    void _seguir_caixa();

    motor::ConteinerPainel* _cartao = nullptr;
    motor::ConteinerRolagem* _rolagem = nullptr;
    motor::CaixaVertical* _coluna = nullptr;
    motor::Botao* _botao1 = nullptr;
    motor::Botao* _botao2 = nullptr;
    motor::Rotulo* _estado = nullptr;
    bool _ocupado = false;
};

// Dígito 1..9 (0 vale 10) de uma tecla, com o teclado numérico valendo como os dígitos; -1 fora.
int digito_da_tecla(int codigo_tecla);

}  // namespace ididu
