// Botões: a base (pressão pelo mouse e pelo teclado com foco, desabilitado, alternável, grupo de
// botões exclusivos), o Botao com texto e ícone e a CaixaMarcar.
// Tema do Botao: estilos normal/hover/pressionado/hover_pressionado/foco/desabilitado; cores cor_fonte,
// cor_fonte_hover, cor_fonte_pressionado, cor_fonte_foco, cor_fonte_desabilitado, cor_contorno;
// constantes separacao_icone, tamanho_contorno; fonte e tamanho_fonte.
// CaixaMarcar (tipo próprio, sem herdar os estilos do Botao): os mesmos nomes, mais tamanho_caixa,
// cor_caixa, cor_marca, fundo_caixa.
#pragma once

#include "motor/nucleo/sinal.hpp"
#include "motor/ui/controle.hpp"

#include <memory>
#include <string>
#include <vector>

namespace motor {

class BotaoBase;

// Grupo de botões alternáveis em que exatamente um fica pressionado.
class GrupoBotoes {
  public:
    void adicionar(BotaoBase* b);
    void remover(BotaoBase* b);
    BotaoBase* pressionado() const;
    std::vector<BotaoBase*> botoes() const;
    // Depois que um botão do grupo passou a pressionado (pelo jogador ou pelo código).
    Sinal<BotaoBase*> mudou;

  private:
    friend class BotaoBase;
    void _pressionou(BotaoBase* b);
    std::vector<Fraco<BotaoBase>> _botoes;
};

enum class EstadoBotao { NORMAL, HOVER, PRESSIONADO, HOVER_PRESSIONADO, DESABILITADO };

class BotaoBase : public Controle {
  public:
    explicit BotaoBase(std::string nome = "BotaoBase");
    ~BotaoBase() override;

    void definir_desabilitado(bool sim);
    bool desabilitado() const { return _desabilitado; }
    void definir_alternavel(bool sim) { _alternavel = sim; }
    bool alternavel() const { return _alternavel; }
    // Estado de um botão alternável; emite `alternado` (e avisa o grupo) quando muda.
    void definir_pressionado(bool sim);
    // O mesmo, sem sinais (para o código sincronizar a aparência).
    void definir_pressionado_sem_sinal(bool sim);
    bool esta_pressionado() const { return _ligado; }
    void definir_grupo(std::shared_ptr<GrupoBotoes> g);
    const std::shared_ptr<GrupoBotoes>& grupo() const { return _grupo; }
    EstadoBotao estado() const;
    // Simula um clique completo (como o jogador faria), se o botão não está desabilitado.
    void clicar();

    Sinal<> pressionado;
    Sinal<bool> alternado;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    void _entrada_gui(EventoEntrada& e) override;
    void _ao_mudar_mouse(bool) override { pedir_redesenho(); }
    void _ao_mudar_foco(bool) override;
    virtual void _ao_pressionar() {}

  private:
    void _acionar();

    bool _desabilitado = false;
    bool _alternavel = false;
    bool _ligado = false;
    bool _segurando = false;  // botão do mouse (ou tecla) abaixado sobre o botão
    bool _dentro = false;     // o ponteiro está dentro enquanto segura
    bool _tecla = false;
    std::shared_ptr<GrupoBotoes> _grupo;
};

class Botao : public BotaoBase {
  public:
    explicit Botao(std::string nome = "Botao", std::string texto = "");

    void definir_texto(std::string t);
    const std::string& texto() const { return _texto; }
    void definir_icone(std::shared_ptr<const Textura> t);
    const std::shared_ptr<const Textura>& icone() const { return _icone; }
    // Tamanho em que o ícone é desenhado (zero = o da textura).
    void definir_tamanho_icone(const Vetor2& t);
    void definir_alinhamento(Alinhamento a);
    Alinhamento alinhamento() const { return _alinhamento; }
    void definir_reticencias(bool sim);

    // Nome do estilo e da cor de fonte para o estado atual (o que será desenhado).
    std::string nome_estilo_atual() const;
    Cor cor_fonte_atual() const;

    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    // Área do conteúdo (texto e ícone) dentro do estilo; subclasses reservam espaço aqui.
    virtual float _reserva_esquerda() const { return 0; }
    virtual float _reserva_direita() const { return 0; }

  private:
    Vetor2 _tamanho_do_icone() const;

    std::string _texto;
    std::shared_ptr<const Textura> _icone;
    Vetor2 _tamanho_icone{0};
    Alinhamento _alinhamento = Alinhamento::CENTRO;
    bool _reticencias = false;
};

class CaixaMarcar : public Botao {
  public:
    explicit CaixaMarcar(std::string nome = "CaixaMarcar", std::string texto = "");
    // Com quebra o texto passa para linhas seguintes na largura atual (mínimo pela largura mínima).
    void definir_quebra(bool sim);
    bool quebra() const { return _quebra; }
    std::vector<std::string> linhas() const;
    void tipos_tema(std::vector<std::string_view>& saida) const override;

  protected:
    Vetor2 _tamanho_minimo_proprio() const override;
    void _desenhar(Desenho2D& d) override;
    void _ao_redimensionar() override {
        if (_quebra) atualizar_tamanho_minimo();
    }

  private:
    float _lado_caixa() const;
    float _largura_texto_disponivel() const;
    bool _quebra = false;
};

}  // namespace motor
