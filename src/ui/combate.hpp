// SobreposicaoCombate: a camada 2D (ordem 15) desenhada sobre a arena durante uma batalha (nó
// "Combate"). Mostra o cabeçalho com o lugar e a rodada, a placa com nome, nível e barras acima de
// cada lutador (segue o lutador na tela), os painéis de detalhe dos lados, a faixa das últimas três
// linhas de eventos com a linha de erro e o aviso, o relato completo (Tab) e a confirmação do "Lutar
// até o fim"; calcula a janela livre em que a câmera da arena enquadra os lutadores. Recebe os
// atalhos da barra do HUD, decide pela regra de despacho se valem agora e os transforma em pedidos
// de ação para o controle de combate; publica o estado do menu para o HUD.
// Fala com a arena só pelo contrato `PalcoCombate` (pontos acima das cabeças e nos pés, câmera).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"
#include "src/logica/atalhos.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class BarraProgresso;
class Botao;
class CaixaHorizontal;
class CaixaMarcar;
class CaixaVertical;
class Camera3D;
class ConteinerPainel;
class ConteinerRolagem;
class Controle;
class FluxoHorizontal;
class Rotulo;
}  // namespace motor

namespace ididu {

// O que a sobreposição pede do palco 3D (a arena) para pôr as placas sobre os lutadores.
class PalcoCombate {
  public:
    virtual ~PalcoCombate() = default;
    // Uma luta está no palco e a câmera dele está na árvore.
    virtual bool palco_ativo() const = 0;
    virtual const motor::Camera3D* camera_palco() const = 0;
    virtual motor::Vetor3 ponto_placa(std::string_view lado) const = 0;
    virtual motor::Vetor3 ponto_pes(std::string_view lado) const = 0;
};

// Janela livre em coordenadas normalizadas (x −1..1 da esquerda à direita, y −1..1 de baixo a cima).
struct JanelaLivre {
    float x = -0.6f, y = -0.48f, largura = 1.2f, altura = 1.1f;
    float centro_x() const { return x + largura * 0.5f; }
    float centro_y() const { return y + altura * 0.5f; }
    bool contem(const JanelaLivre& o) const {
        return o.x >= x && o.y >= y && o.x + o.largura <= x + largura && o.y + o.altura <= y + altura;
    }
};

class SobreposicaoCombate : public motor::CamadaCanvas {
  public:
    static constexpr int ORDEM = 15;
    static constexpr float MARGEM = 14;
    static constexpr float LARGURA_PLACA = 226;
    static constexpr float LARGURA_DETALHE = 214;
    static constexpr float LARGURA_FAIXA = 660;
    static constexpr float LARGURA_RELATO = 700;
    static constexpr float ALTURA_PLACA = 74;
    static constexpr int LINHAS_FAIXA = 3;
    static constexpr float ALTURA_FAIXA = 104;
    static constexpr float LARGURA_CABECALHO = 380;
    static constexpr float LARGURA_RISCO = 540;
    static constexpr JanelaLivre JANELA_PADRAO{};

    static constexpr std::string_view MOTIVO_AGUARDANDO = "Aguardando o servidor…";
    static constexpr std::string_view MOTIVO_RODADA =
        "Reproduzindo a rodada… a próxima ação vale quando ela terminar.";
    static constexpr std::string_view MOTIVO_ENTRANDO = "Entrando na arena…";

    struct LinhaFaixa {
        std::string texto, categoria, rotulo;
    };

    SobreposicaoCombate();

    std::string lugar_local;
    motor::Valor batalha = motor::Valor::object();
    bool bloqueado = false;
    std::string motivo_bloqueio;
    motor::Valor ultimo_despacho = motor::Valor::object();

    // --- exibição ---
    void mostrar(const motor::Valor& b, bool relato_completo = true);
    static std::string texto_cabecalho(const motor::Valor& b, std::string_view local = "");
    static int tamanho_nome(std::string_view texto);
    static void ajustar_nome(motor::Rotulo* rotulo);
    static motor::Cor cor_raridade(std::string_view raridade);
    void animar(std::string_view lado, std::string_view recurso, double valor, double duracao);
    void rotulo_final(std::string_view lado, const motor::Valor& depois);
    void mostrar_texto(const std::string& t, const std::string& categoria = "fade",
                       const std::string& rotulo = "");
    std::vector<std::string> linhas_da_faixa() const;
    void adicionar_rodada(const motor::Valor& rodada, bool rolar = true);
    void ultima_rodada_limpa();
    int eventos_no_relato() const;
    void alternar_relato();
    bool relato_aberto() const;
    JanelaLivre janela_livre() const;
    void reservar_barra(float altura);
    void definir_arena(PalcoCombate* nova) { _arena = nova; }
    void definir_aparencia(const motor::Valor& nova);
    void definir_cabecalho(const std::string& texto);

    // --- ações (combate_acoes.cpp) ---
    void acionar_atalho(const SlotAtalho& s);
    void bloquear(bool sim, std::string_view motivo = "");
    void mostrar_risco(const motor::Valor& risco);
    void fechar_risco();
    bool risco_aberto() const;
    void mostrar_aviso(const std::string& texto);
    void mostrar_erro(const std::string& mensagem, bool pode_repetir = false, bool abrir_o_site = false);
    std::string texto_aviso() const;
    std::string texto_erro() const;

    // acao, extras
    motor::Sinal<const std::string&, const motor::Valor&> acao;
    motor::Sinal<> repetir;
    motor::Sinal<> abrir_site;
    // acoes, bloqueado, motivo
    motor::Sinal<const motor::Valor&, bool, const std::string&> menu_atualizado;

    // Tempo desde o início (segundos), para a regra de repetição dos avisos; trocável nos testes.
    std::function<double()> agora;

    motor::Controle* raiz() const { return _raiz; }
    float reserva_barra() const { return _reserva; }
    // Para inspeção: o retângulo (pixels) da placa e do painel de detalhe de um lado.
    motor::Controle* placa(std::string_view lado) const;
    motor::Controle* detalhe(std::string_view lado) const;
    // Posiciona placas e painéis agora (o passo de cada quadro faz o mesmo).
    void posicionar();

  protected:
    void _processar(double delta) override;
    void _entrada_nao_tratada(motor::EventoEntrada& evento) override;

  private:
    struct Lado {
        motor::ConteinerPainel* placa = nullptr;
        motor::Rotulo* nome = nullptr;
        motor::Rotulo* nivel = nullptr;
        motor::BarraProgresso* vida = nullptr;
        motor::BarraProgresso* energia = nullptr;
        motor::ConteinerPainel* detalhe = nullptr;
        motor::Rotulo* titulo = nullptr;
        motor::Rotulo* categoria = nullptr;
        motor::Rotulo* numeros = nullptr;
        motor::FluxoHorizontal* chips = nullptr;
        motor::Controle* retrato = nullptr;
    };
    void _montar();
    void _montar_lado(Lado& l, std::string_view nome, bool jogador);
    void _mostrar_lado(Lado& l, const motor::Valor& registro, bool jogador);
    void _posicionar_lado(Lado& l, std::string_view nome, float x_padrao, float topo,
                          const motor::Vetor2& tela);
    void _desenhar_faixa();
    void _refazer_faixa(const motor::Valor& relato);
    void _publicar_menu();
    void _colocar_baixo();
    motor::Vetor2 _tela() const;
    float _base_cabecalho(float padrao) const;
    const Lado& _lado(std::string_view lado) const { return lado == "inimigo" ? _inimigo : _jogador; }
    Lado& _lado(std::string_view lado) { return lado == "inimigo" ? _inimigo : _jogador; }
    void _rolar_relato();

    motor::Controle* _raiz = nullptr;
    motor::ConteinerPainel* _cabecalho = nullptr;
    motor::Rotulo* _texto_cabecalho = nullptr;
    Lado _jogador, _inimigo;
    motor::ConteinerPainel* _faixa = nullptr;
    motor::CaixaHorizontal* _linha_erro = nullptr;
    motor::Rotulo* _erro = nullptr;
    motor::Botao* _tentar = nullptr;
    motor::Botao* _site = nullptr;
    motor::Rotulo* _aviso = nullptr;
    motor::CaixaVertical* _linhas = nullptr;
    motor::ConteinerPainel* _relato = nullptr;
    motor::ConteinerRolagem* _rolagem = nullptr;
    motor::CaixaVertical* _lista = nullptr;
    motor::ConteinerPainel* _dialogo = nullptr;
    motor::CaixaVertical* _coluna_risco = nullptr;
    motor::CaixaMarcar* _marcar_risco = nullptr;
    motor::Botao* _confirmar = nullptr;
    PalcoCombate* _arena = nullptr;
    float _reserva = 96;
    std::vector<LinhaFaixa> _faixa_linhas;
    motor::Valor _aparencia = motor::Valor::object();
    motor::Valor _memoria_aviso = motor::Valor::object();
    double _tempo = 0.0;
    double _aviso_ate = -1.0;
    std::string _aviso_mostrado;
    int _eventos_relato = 0;
    int _rolar_em = 0;
};

}  // namespace ididu
