// HudCidade: o que a cena da cidade usa do HUD que é o seu filho fixo `Hud` — contexto, linha da área,
// mensagens, dica, rota no mapa, nome de um lugar, foco de texto, janelas, chat, o relógio do reino e
// os pedidos de saída e de cursor. O HUD do jogo implementa esta interface; HudReserva é a forma
// pequena (área, dica e as últimas mensagens em camada própria) com que a cena roda sem ele.
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"

#include <deque>
#include <string>
#include <vector>

namespace motor {
class Rotulo;
class CaixaVertical;
}  // namespace motor

namespace ididu {

class ConstrutorCidade;
class Jogador;
class RelogioReino;

// A cena vista pelo HUD: bloqueio da interface e o caminho marcado.
class CenaCidadeHud {
  public:
    virtual ~CenaCidadeHud() = default;
    virtual bool interface_bloqueada() const = 0;
    virtual std::string motivo_bloqueio() const = 0;
    virtual bool marcar_caminho(const std::string& id) = 0;
    virtual void limpar_caminho() = 0;
};

class HudCidade {
  public:
    virtual ~HudCidade() = default;
    virtual void definir_contexto(CenaCidadeHud* cena, Jogador* jogador, ConstrutorCidade* fonte_mapa) = 0;
    virtual void definir_area(const std::string& nome, const std::string& detalhe) = 0;
    // Notícia mais uma linha de sistema no chat; texto em branco é ignorado.
    virtual void mensagem(const std::string& texto, bool erro = false) = 0;
    // Vazio esconde a dica.
    virtual void mostrar_dica(const std::string& texto) = 0;
    virtual void definir_rota(const std::vector<motor::Vetor2>& pontos, const std::string& destino) = 0;
    // O `nome` do lugar do mapa com esse id, senão o próprio id.
    virtual std::string nome_do_lugar(const std::string& id) const = 0;
    virtual void soltar_texto() = 0;
    virtual void fechar_janelas() = 0;
    virtual bool alguma_janela_aberta() const = 0;
    // Sem chat, nada.
    virtual void minimizar_chat(bool /*sim*/) {}
    // O relógio dos dados da interface; nulo sem dados.
    virtual const RelogioReino* relogio() const = 0;

    motor::Sinal<> pediu_saida;
    // Verdadeiro: a primeira janela abriu (cursor livre); falso: a última fechou.
    motor::Sinal<bool> pediu_cursor;
};

class HudReserva : public motor::CamadaCanvas, public HudCidade {
  public:
    static constexpr int CAMADA = 10;
    static constexpr size_t LINHAS = 4;

    HudReserva();

    void definir_contexto(CenaCidadeHud* cena, Jogador* jogador, ConstrutorCidade* fonte_mapa) override;
    void definir_area(const std::string& nome, const std::string& detalhe) override;
    void mensagem(const std::string& texto, bool erro = false) override;
    void mostrar_dica(const std::string& texto) override;
    void definir_rota(const std::vector<motor::Vetor2>& pontos, const std::string& destino) override;
    std::string nome_do_lugar(const std::string& id) const override;
    void soltar_texto() override {}
    void fechar_janelas() override {}
    bool alguma_janela_aberta() const override { return false; }
    const RelogioReino* relogio() const override { return nullptr; }

    // Para os testes e o leitor de tela: o que está escrito agora.
    struct Mensagem {
        std::string texto;
        bool erro = false;
    };
    const std::vector<Mensagem>& mensagens() const { return _todas; }
    const std::string& dica() const { return _dica; }
    const std::string& area() const { return _area; }
    const std::string& detalhe_area() const { return _detalhe; }
    const std::vector<motor::Vetor2>& rota() const { return _rota; }
    const std::string& destino() const { return _destino; }
    CenaCidadeHud* cena() const { return _cena; }

  private:
    void _desenhar_mensagens();

    CenaCidadeHud* _cena = nullptr;
    ConstrutorCidade* _fonte = nullptr;
    std::string _dica, _area, _detalhe, _destino;
    std::vector<motor::Vetor2> _rota;
    std::vector<Mensagem> _todas;
    motor::Rotulo* _rotulo_area = nullptr;
    motor::Rotulo* _rotulo_detalhe = nullptr;
    motor::Rotulo* _rotulo_dica = nullptr;
    motor::CaixaVertical* _coluna_mensagens = nullptr;
};

}  // namespace ididu
