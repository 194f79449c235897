// Jogador: o personagem do jogador nas cidades e no campo de caça, um corpo de personagem da física.
// Transforma teclas, o bastão de toque ou um comando roteirizado em andar, correr e recuar em relação
// à câmera, pular (com o pulo duplo opcional), subir bordas sozinho, vadear a água rasa e voltar ao
// último lugar seguro quando fica preso. É dono da figura, do disco de sombra e do braço da câmera em
// terceira pessoa (jogador_camera.cpp): pivô que segue o corpo, braço que encolhe diante de paredes,
// modo de cursor preso ou livre (arrastar gira, clicar entrega o ponto à cena).
// Entradas: ações do MapaEntrada (Servicos), Config (pulo duplo, sensibilidade, modo de câmera), o
// ponteiro da tela (src/cena/tela). Depende de motor_fisica, motor_render, motor_entrada, src/cena/figura.
#pragma once

#include "motor/fisica/corpo_personagem.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/sinal.hpp"
#include "src/cena/figura.hpp"

#include <functional>
#include <limits>
#include <memory>

namespace motor {
class Camera3D;
class FormaCapsula;
class InstanciaMalha;
class MapaEntrada;
struct EventoEntrada;
}  // namespace motor

namespace ididu {

class Config;

// A água da cidade ou da região vista pelo jogador e pela câmera.
class AguaJogador {
  public:
    virtual ~AguaJogador() = default;
    // Pés abaixo do nível − 0,12 m.
    virtual bool na_agua(const motor::Vetor3& pes) const = 0;
    // Ponto do chão dentro da zona de vau (verdadeiro também sem zona).
    virtual bool dentro(const motor::Vetor2& p) const = 0;
    virtual motor::Vetor2 ponto_permitido(const motor::Vetor2& p) const = 0;
    virtual void agitar(const motor::Vetor3& pos, bool forte) = 0;
    virtual void respingo(const motor::Vetor3& pos, float forca) = 0;
    virtual float nivel() const = 0;
    virtual float lentidao() const { return 0.55f; }
};

class Jogador : public motor::CorpoPersonagem {
  public:
    // --- movimento ---
    static constexpr float ANDAR = 4.4f;
    static constexpr float CORRER = 8.8f;
    static constexpr float RECUO = 2.0f;
    static constexpr float PULO = 4.6f;
    static constexpr float PULO_DUPLO = 0.85f;
    static constexpr float ACELERACAO = 38.0f;
    static constexpr float FRENAGEM = 60.0f;
    static constexpr float CONTROLE_NO_AR = 0.35f;
    static constexpr float GIRO = 12.0f;
    static constexpr float PASSO_ANDAR = 0.88f;
    static constexpr float PASSO_CORRER = 1.36f;
    static constexpr float ESCALADA_MIN = 0.35f;
    static constexpr float ESCALADA_MAX = 1.65f;
    static constexpr float ESCALADA_TEMPO = 0.55f;
    static constexpr float PRESO_SEM_AVANCO = 3.0f;
    static constexpr float PRESO_NA_AGUA = 25.0f;
    static constexpr float GUARDAR_SEGURO = 0.4f;
    static constexpr uint32_t CAMADA_JOGADOR = 2;
    static constexpr uint32_t MASCARA_CORPO = 1 | 32;

    // --- câmera ---
    static constexpr float DISTANCIA = 9.4f;
    static constexpr float DISTANCIA_MIN = 3.5f;
    static constexpr float DISTANCIA_MAX = 15.0f;
    static constexpr float PASSO_RODA = 0.8f;
    static constexpr float REABRIR = 5.0f;
    static constexpr float SENSIBILIDADE = 0.0028f;
    static constexpr float ARRASTO_MIN = 6.0f;
    static constexpr uint32_t MASCARA_CAMERA = 1;
    static constexpr float FOV = 60.0f;
    static constexpr float PERTO = 0.05f;
    static constexpr float LONGE = 260.0f;
    static constexpr float PITCH_INICIAL = -0.2f;
    static constexpr float PITCH_MIN = -1.1f;
    static constexpr float PITCH_MAX = 0.25f;
    static constexpr float RAIO_BRACO = 0.3f;
    static constexpr float MARGEM_BRACO = 0.2f;

    // Fábrica da figura; sem ela, a de cápsula.
    using FabricaFigura = std::function<std::unique_ptr<Figura>()>;

    explicit Jogador(std::string nome = "Jogador", FabricaFigura fabrica = {});
    ~Jogador() override;

    // --- o que os outros leem e põem ---
    bool bloqueado = false;
    Figura* modelo = nullptr;
    AguaJogador* agua = nullptr;
    bool em_agua = false;
    bool escalando = false;
    motor::Vetor3 ultimo_seguro{std::numeric_limits<float>::infinity()};
    bool preso = false;
    // `direcao` (Vetor3 do mundo), `correr`, `pular` (consumido).
    Valor comando = Valor::object();
    motor::Vetor2 entrada_toque{0.0f};
    // O ponteiro pertence ao mundo (falso com um painel, diálogo ou janela).
    bool no_mundo() const { return _no_mundo; }
    void definir_no_mundo(bool sim);
    // Velocidade do corpo (horizontal e vertical), para a presença e os testes.
    const motor::Vetor3& velocidade() const { return _velocidade; }
    void definir_velocidade(const motor::Vetor3& v) { _velocidade = v; }

    void configurar_aparencia(const std::string& raca, const std::string& sexo, int64_t variante,
                              const Valor& aparencia = Valor::object());
    void olhar_para(float yaw);
    bool pulo_duplo_ligado() const;
    struct Borda {
        bool achou = false;
        motor::Vetor3 topo{0.0f};
        float altura = 0.0f;
    };
    Borda borda_escalavel(const motor::Vetor3& direcao);
    bool voltar_a_passarela();
    bool tem_seguro() const { return std::isfinite(ultimo_seguro.x); }
    // Rumo visível (radianos, 0 olhando para +z): o giro da figura.
    float yaw_modelo() const { return _yaw_modelo; }
    float raio_capsula() const { return _raio; }
    float altura_capsula() const { return _altura_capsula; }

    motor::Sinal<bool> preso_mudou;
    motor::Sinal<> escalou;
    motor::Sinal<motor::Vetor3, motor::Vetor3> voltou_a_passarela;

    // --- câmera ---
    motor::No3D* pivo = nullptr;
    motor::No3D* braco = nullptr;
    motor::Camera3D* camera = nullptr;
    void definir_distancia(float metros, bool imediata = false);
    float distancia_padrao() const;
    void girar_por(const motor::Vetor2& deslocamento, float fator = 1.0f);
    float sensibilidade() const;
    float yaw_camera() const { return _yaw; }
    float pitch_camera() const { return _pitch; }
    bool girando() const { return _girando; }
    bool camera_mmo() const;
    float distancia_atual() const { return _distancia; }
    float _distancia_alvo = DISTANCIA;
    float comprimento_braco() const { return _braco; }
    // Põe o pivô já no lugar acima do corpo.
    void assentar_pivo();

    motor::Sinal<motor::Vetor2> cursor_no_mundo;
    motor::Sinal<motor::Vetor2> clicou_no_mundo;

    // Ponteiro: prender (oculto e segurado pela janela) ou soltar, e mover o cursor. Sem gancho, o
    // serviço de tela; sem tela, nada.
    std::function<void(bool)> prender_ponteiro;
    std::function<void(motor::Vetor2)> mover_ponteiro;
    std::function<bool()> ponteiro_preso;

  protected:
    void _pronto() override;
    void _processar_fisica(double delta) override;
    void _processar(double delta) override;
    void _entrada_nao_tratada(motor::EventoEntrada& evento) override;

  private:
    struct Entrada {
        motor::Vetor3 direcao{0.0f};
        bool correr = false;
        bool pular = false;
        bool recuar = false;
        bool resgatar = false;
    };

    Entrada _ler_entrada();
    void _escalar(const Borda& borda);
    void _regras_da_agua(double delta, float queda);
    void _seguranca(double delta, bool tentando);
    void _animar(float horizontal, bool no_chao, bool recuando);
    void _ajustar_corpo();
    void _girar_modelo(float yaw);
    motor::Vetor3 _alvo_pivo() const;
    void _camera_quadro(double delta);
    void _comecar_giro();
    void _terminar_giro();
    void _prender(bool sim);
    bool _preso_ponteiro() const;
    const Config* _config() const;
    motor::MapaEntrada* _mapa() const;

    FabricaFigura _fabrica;
    motor::InstanciaMalha* _sombra = nullptr;
    std::shared_ptr<motor::FormaCapsula> _forma;
    motor::Vetor3 _velocidade{0.0f};
    float _raio = 0.4f;
    float _altura_capsula = 1.8f;
    int _pulos_no_ar = 0;
    double _tempo_na_agua = 0.0;
    double _sem_avanco = 0.0;
    motor::Vetor3 _ponto_avanco{0.0f};
    double _relogio_seguro = 0.0;
    double _relogio_ondas = 0.0;
    bool _agua_antes = false;
    float _yaw_modelo = 0.0f;

    // câmera
    float _yaw = 3.14159265f;
    float _pitch = PITCH_INICIAL;
    float _distancia = DISTANCIA;
    float _braco = DISTANCIA;
    motor::Vetor3 _pivo_global{0.0f};
    bool _no_mundo = true;
    bool _girando = false;
    int _botao = 0;  // 0 nenhum, 1 esquerdo, 2 direito
    motor::Vetor2 _ponto_pressao{0.0f};
    motor::Vetor2 _arrasto{0.0f};
};

}  // namespace ididu
