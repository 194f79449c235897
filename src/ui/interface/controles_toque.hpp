// ControlesToque: a camada de toque (índice 11, logo acima do HUD) para jogar só com os dedos: um
// joystick flutuante no canto inferior esquerdo, os botões redondos Pular, Falar e Correr, a câmera
// girada por um dedo fora do joystick, a distância da câmera pela pinça e toques curtos no mundo.
// Lê os toques no estágio inicial da entrada, antes dos widgets, e marca como tratados os que usa.
// Escondida, ou com a interface da cena bloqueada, todo toque fica para a interface e o que estava
// segurado é solto (os discos invisíveis não engolem o toque num painel aberto, e Falar não chega
// ao diálogo aberto).
// A cena cria a camada quando as opções ligam o toque, chama `configurar` com o jogador e ela mesma,
// liga `tocou_no_mundo` ao clique no mundo e a esconde a cada quadro enquanto a interface está
// bloqueada; ao removê-la, zera a entrada de toque do jogador.
#pragma once

#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/sinal.hpp"
#include "motor/ui/camada_canvas.hpp"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
class Controle;
class Desenho2D;
}  // namespace motor

namespace ididu {

class CenaDona;

// O que a camada pede do jogador (o controlador do jogador o implementa).
class JogadorToque {
  public:
    virtual ~JogadorToque() = default;
    // O vetor do joystick: x para a direita, y para baixo na tela, comprimento até 1.
    virtual void definir_entrada_toque(const motor::Vetor2& v) = 0;
    // Gira a câmera por um deslocamento de tela, vezes a sensibilidade do mouse e o fator.
    virtual void girar_por(const motor::Vetor2& deslocamento, float fator) = 0;
    // Distância alvo da câmera (o jogador a prende aos seus limites).
    virtual void definir_distancia(float metros) = 0;
    virtual float distancia_alvo() const = 0;
};

class ControlesToque : public motor::CamadaCanvas {
  public:
    static constexpr int CAMADA = 11;
    static constexpr float RAIO_BASE = 86.0f;
    static constexpr float RAIO_PINO = 36.0f;
    // x, y, largura, altura em frações da tela.
    static constexpr std::array<float, 4> ZONA_JOYSTICK = {0.0f, 0.42f, 0.36f, 0.58f};
    static constexpr motor::Vetor2 CENTRO_JOYSTICK{150, 616};
    static constexpr float RAIO_BOTAO = 44.0f;
    static constexpr float FOLGA_BOTAO = 8.0f;
    static constexpr double TOQUE_TEMPO = 0.35;
    static constexpr float TOQUE_DISTANCIA = 14.0f;
    static constexpr float FATOR_CAMERA = 1.6f;
    static constexpr float CORRER_A_PARTIR = 0.92f;
    static constexpr float METROS_POR_PIXEL_PINCA = 0.03f;
    static constexpr motor::Vetor2 TELA_PADRAO{1280, 720};
    // Ordem em que os botões são testados.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> ROTULOS = {{
        {"pular", "Pular"},
        {"falar", "Falar"},
        {"correr", "Correr"},
    }};

    struct Estado {
        motor::Vetor2 joystick{0};
        bool joystick_ativo = false;
        int camera = 0;
        std::vector<std::string> botoes;
        bool correr_travado = false;
    };

    ControlesToque();
    ~ControlesToque() override;

    void configurar(JogadorToque* novo_jogador, CenaDona* nova_cena);
    std::map<std::string, motor::Vetor2> posicoes() const;
    Estado estado() const;
    // Relógio em segundos (trocável nos testes); sem ele, o tempo da árvore.
    std::function<double()> relogio;

    motor::Sinal<motor::Vetor2> tocou_no_mundo;

    motor::Controle* toque = nullptr;
    motor::Controle* joystick = nullptr;

  protected:
    void _pronto() override;
    void _entrada(motor::EventoEntrada& e) override;
    void _processar(double delta) override;

  private:
    struct DedoCamera {
        motor::Vetor2 inicio{0};
        double tempo = 0;
        motor::Vetor2 ultimo{0};
        float moveu = 0;
    };

    motor::Vetor2 _tela() const;
    double _agora() const;
    bool _bloqueada() const;
    bool _sobre_hud(const motor::Vetor2& p) const;
    bool _descer(int dedo, const motor::Vetor2& p);
    bool _arrastar(int dedo, const motor::Vetor2& p, const motor::Vetor2& relativo);
    bool _subir(int dedo, const motor::Vetor2& p, bool cancelado);
    void _apertar_botao(int dedo, const std::string& nome);
    void _soltar_botao(const std::string& nome);
    void _aplicar_joystick();
    void _descansar_joystick();
    void _soltar_tudo();
    void _acao(std::string_view acao, bool pressionar);
    void _evento_interagir(bool pressionado);
    void _desenhar(motor::Desenho2D& d) const;
    void _mudou();

    JogadorToque* _jogador = nullptr;
    CenaDona* _cena = nullptr;
    bool _correndo_travado = false;
    int _dedo_joystick = -1;
    motor::Vetor2 _centro = CENTRO_JOYSTICK;
    motor::Vetor2 _vetor{0};
    std::vector<std::pair<int, DedoCamera>> _camera;
    float _pinca = -1;
    std::map<int, std::string> _botoes;
    // O último toque que desceu foi usado pela camada: o mouse emulado dele também é dela.
    bool _ultimo_usado = false;
    bool _correr_pelo_joystick = false;
    double _tempo = 0;
};

}  // namespace ididu
