// Janela: a base das janelas móveis do HUD sobre a vista 3D. Monta a moldura (barra de título com o
// nome, a tecla que a alterna e o botão de fechar; corpo que cada janela preenche), mede-se pela área
// livre da tela, centra-se na primeira abertura, arrasta-se pela barra, fica sempre dentro da tela e
// oferece blocos de leiaute para o conteúdo. Cada janela do jogo herda e preenche `_montar` e `ao_abrir`.
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/conteineres.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace motor {
class BarraProgresso;
class Botao;
class Rotulo;
}  // namespace motor

namespace ididu {

// O HUD do jogo (definido no módulo dele); as janelas só guardam o ponteiro.
class Hud;

class Janela : public motor::ConteinerPainel {
  public:
    static constexpr float MARGEM_TELA = 4.0f;
    static constexpr float LARGURA_PADRAO = 560;
    static constexpr float ALTURA_PADRAO = 480;
    // Uma área livre com um lado até este tamanho é ignorada (vale a tela inteira).
    static constexpr float LADO_MINIMO_AREA = 100;

    explicit Janela(std::string id = "", std::string titulo = "", std::string tecla_acao = "",
                    motor::Vetor2 tamanho = motor::Vetor2(LARGURA_PADRAO, ALTURA_PADRAO));
    ~Janela() override;

    const std::string& id() const { return _id; }
    const std::string& titulo_texto() const { return _titulo_texto; }
    const std::string& tecla_acao() const { return _tecla_acao; }
    // Tamanho que a janela pede; a abertura o corta à área livre.
    motor::Vetor2 tamanho_preferido() const { return _tamanho_preferido; }

    // Peças da moldura (nulas antes da montagem).
    motor::CaixaVertical* corpo() const { return _corpo; }
    motor::CaixaHorizontal* barra_titulo() const { return _barra_titulo; }
    motor::Rotulo* rotulo_titulo() const { return _rotulo_titulo; }
    motor::Rotulo* rotulo_tecla() const { return _rotulo_tecla; }
    motor::Botao* botao_fechar() const { return _botao_fechar; }

    // Área livre da tela para medir e centrar; o HUD a define. Vazia: a tela menos a margem.
    std::function<motor::Retangulo()> area_livre;
    // O HUD dono (definido antes do registro); pode faltar.
    Hud* hud = nullptr;

    // A janela acabou de ser escondida.
    motor::Sinal<> fechada;
    // A janela pede para vir para a frente.
    motor::Sinal<> focada;

    void abrir();
    void fechar();
    bool aberta() const { return visivel(); }
    void atualizar_tecla();
    void posicionar();
    void prender();
    void mover_para(const motor::Vetor2& destino);
    bool arrastando() const { return _arrastando; }
    // Já foi posta na tela alguma vez (as aberturas seguintes mantêm o lugar).
    bool posicionada() const { return _posicionada; }
    // A área usada para medir e centrar: a do HUD, se maior que 100 × 100, senão a tela menos a margem.
    motor::Retangulo area_efetiva() const;

    // --- blocos de leiaute do conteúdo ---
    // Área de rolagem "Rolagem" posta em `pai` (ou no corpo); devolve a lista dentro dela.
    motor::CaixaVertical* rolagem(motor::Controle* pai = nullptr);
    static std::unique_ptr<motor::Rotulo> titulo_secao(std::string texto);
    static std::unique_ptr<motor::CaixaHorizontal> linha_valor(std::string rotulo, std::string valor,
                                                               bool destaque = false);
    std::unique_ptr<motor::Rotulo> paragrafo(std::string texto, std::string variacao = "") const;
    static std::unique_ptr<motor::BarraProgresso> barra_progresso(long long atual, long long maxima,
                                                                  std::string_view rotulo,
                                                                  std::string variacao = "");

    // No fim de cada abertura: a janela lê e desenha os seus dados.
    virtual void ao_abrir() {}
    // Redesenho com um registro novo que o HUD recebeu (o do reino no banco e nas eras, o inventário
    // depois de uma poção); a base não usa registro nenhum.
    virtual void desenhar(const motor::Valor& /*registro*/) {}

  protected:
    // Uma vez, no fim da montagem: o conteúdo vai para `corpo()`.
    virtual void _montar() {}

    void _pronto() override;
    void _entrada_gui(motor::EventoEntrada& e) override;

  private:
    void _construir();
    void _entrada_barra(motor::EventoEntrada& e);

    std::string _id;
    std::string _titulo_texto;
    std::string _tecla_acao;
    motor::Vetor2 _tamanho_preferido;

    motor::CaixaVertical* _corpo = nullptr;
    motor::CaixaHorizontal* _barra_titulo = nullptr;
    motor::Rotulo* _rotulo_titulo = nullptr;
    motor::Rotulo* _rotulo_tecla = nullptr;
    motor::Botao* _botao_fechar = nullptr;

    bool _montada = false;
    bool _arrastando = false;
    motor::Vetor2 _pega{0};
    bool _posicionada = false;
};

}  // namespace ididu
