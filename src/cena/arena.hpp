// Arena: o palco 3D em que uma batalha resolvida pelo servidor é reproduzida (raiz da cena
// `cenas/arena`). Põe o lutador do jogador e a criatura frente a frente, assume a vista com a sua
// câmera, enquadra os dois na janela livre que a sobreposição de combate deixa, mantém a câmera viva
// (balanço, aproximações, tremores), esconde os objetos do local que tapam a vista e dá à
// sobreposição os pontos acima das cabeças e nos pés. Também toca cada evento de uma rodada (papéis,
// efeitos, números flutuantes, sons) e diz quanto esperar até o próximo (arena_eventos.cpp).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/aabb.hpp"
#include "motor/matematica/retangulo.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/no3d.hpp"
#include "src/ui/combate.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Camera3D;
class Interpolacao;
class Texto3D;
}  // namespace motor

namespace ididu {

class FiguraLutador;
class FiguraMonstro;
class SonsCombate;

using JanelaNdc = JanelaLivre;

class Arena : public motor::No3D, public PalcoCombate {
  public:
    static constexpr float DISTANCIA = 5.4f;
    static constexpr float SEPARACAO_MIN = 3.4f;
    static constexpr motor::Vetor3 EIXO{2.4f, 0.0f, -5.4f};
    static constexpr float FOV_ARENA = 46.0f;
    static constexpr float FOV_INICIAL = 55.0f;
    static constexpr float GIRO_LUTADORES = 8.0f;
    static constexpr float ELEVACAO = 12.0f;
    static constexpr JanelaNdc JANELA_PADRAO{};
    static constexpr float FOLGA_ENQUADRAMENTO = 0.76f;
    static constexpr float APROXIMACAO = 0.1f;
    static constexpr double APROXIMACAO_IDA = 0.14;
    static constexpr double APROXIMACAO_PAUSA = 0.12;
    static constexpr double APROXIMACAO_VOLTA = 0.45;
    static constexpr float FOLGA_OBSTACULO = 1.4f;
    static constexpr std::string_view FONTE_NUMEROS = "assets/fontes/Cinzel.ttf";
    static constexpr std::string_view GRUPO_OBSTACULO = "arena_obstaculo";

    // Cores do combate (RGB em hexadecimal).
    static constexpr motor::Cor COR_DANO_INIMIGO = motor::Cor::de_rgba8(0xffe08aff);
    static constexpr motor::Cor COR_DANO_JOGADOR = motor::Cor::de_rgba8(0xff6b5bff);
    static constexpr motor::Cor COR_CURA = motor::Cor::de_rgba8(0x8ff0a0ff);
    static constexpr motor::Cor COR_ENERGIA = motor::Cor::de_rgba8(0x7fd6ffff);
    static constexpr motor::Cor COR_MAGIA = motor::Cor::de_rgba8(0xc79bffff);
    static constexpr motor::Cor COR_VENENO = motor::Cor::de_rgba8(0xa6e04aff);
    static constexpr motor::Cor COR_SANGUE = motor::Cor::de_rgba8(0xe0403aff);
    static constexpr motor::Cor COR_SOMBRA = motor::Cor::de_rgba8(0x6a3fa0ff);
    static constexpr motor::Cor COR_CRITICO = motor::Cor::de_rgba8(0xffa53dff);
    static constexpr motor::Cor COR_ESQUIVA = motor::Cor::de_rgba8(0xd8e4ffff);
    static constexpr motor::Cor COR_CLARAO = motor::Cor::de_rgba8(0xfff2c0ff);
    static constexpr motor::Cor COR_AVISO = motor::Cor::de_rgba8(0xff6a3aff);
    static constexpr motor::Cor COR_ANEL = motor::Cor::de_rgba8(0xffe08aff);
    static constexpr motor::Cor COR_NEUTRA = motor::Cor::de_rgba8(0xc9c9c9ff);
    static constexpr motor::Cor COR_ESTRELAS = motor::Cor::de_rgba8(0xffe45aff);

    Arena();
    ~Arena() override;

    bool ativa = false;
    motor::Camera3D* camera = nullptr;
    JanelaNdc janela = JANELA_PADRAO;

    // `aparencia`: {raca, sexo, variante, aparencia}.
    void iniciar(const motor::Valor& aparencia, std::string_view forma, uint32_t semente = 0,
                 std::string_view familia = "", std::string_view nome = "");
    void definir_janela(const JanelaNdc& nova);
    void encerrar();
    void encerrar_modelos();
    motor::Vetor3 ponto_placa(std::string_view lado) const override;
    motor::Vetor3 ponto_pes(std::string_view lado) const override;
    bool palco_ativo() const override;
    const motor::Camera3D* camera_palco() const override { return camera; }
    // Retângulo (NDC) que as caixas cobrem vistas de `pos` olhando para `alvo` (no quadro da arena).
    JanelaNdc projetar_caixas(const std::vector<motor::Aabb>& caixas, const motor::Vetor3& pos,
                              const motor::Vetor3& alvo) const;
    void aproximar(std::string_view lado);
    void tremer(double duracao, float forca);

    // --- reprodução dos eventos (arena_eventos.cpp) ---
    double tocar_evento(const motor::Valor& ev, double velocidade = 1.0);
    static std::string tipo_de_poder(std::string_view texto);
    double efeito_de_poder(std::string_view ator, std::string_view alvo, std::string_view poder,
                           double v = 1.0);
    void efeito_de_estado(std::string_view lado, std::string_view estado);
    void concluir(std::string_view estado);
    void numero(std::string_view lado, std::string texto, const motor::Cor& cor, bool grande = false,
                std::string marca = "");
    // Tipo de estado pelo `efeito` de um evento ("" quando não é um dos conhecidos).
    static std::string estado_de_efeito(std::string_view efeito);

    // Reação de todos os retratos vivos ("dor", "regeneracao"); vazia enquanto não há estúdio.
    static std::function<void(std::string_view tipo)> reagir_retratos;

    // --- para inspeção ---
    FiguraLutador* lutador() const { return _lutador.obter(); }
    FiguraMonstro* monstro() const { return _monstro.obter(); }
    SonsCombate* sons() const { return _sons; }
    motor::Vetor3 posicao_base() const { return _base; }
    motor::Vetor3 alvo_camera() const { return _alvo; }
    motor::Vetor3 foco() const { return _foco; }
    float aproximacao() const { return _aproximacao; }
    double tempo_tremor() const { return _tremor_tempo; }
    float forca_tremor() const { return _tremor_forca; }
    const std::vector<motor::Fraco<motor::No3D>>& escondidos() const { return _escondidos; }
    // Altura do lado (jogador: a do lutador; inimigo: a altura alvo mais a flutuação).
    float altura_lado(std::string_view lado) const;
    // Caixas de luta no quadro da arena, na ordem jogador, inimigo.
    std::vector<motor::Aabb> caixas_luta() const;
    // Proporção da tela (16/9 fora de uma árvore com interface).
    float aspecto() const;

  protected:
    void _processar(double delta) override;

  private:
    friend class ReproducaoArena;
    void _posicionar_lutadores();
    void _enquadrar(float altura_monstro);
    motor::Vetor3 _mirar(const motor::Vetor3& p, const motor::Vetor3& meio,
                         const std::vector<motor::Aabb>& caixas, const JanelaNdc& alvo) const;
    void _limpar_vista();
    motor::Vetor3 _global(const motor::Vetor3& local) const { return transformacao_global().aplicar(local); }
    motor::No3D* _marca(std::string_view lado) const;
    motor::No3D* _modelo(std::string_view lado) const;

    motor::No3D* _marca_jogador = nullptr;
    motor::No3D* _marca_inimigo = nullptr;
    SonsCombate* _sons = nullptr;
    motor::Fraco<FiguraLutador> _lutador;
    motor::Fraco<FiguraMonstro> _monstro;
    motor::Vetor3 _base{0, 2, 8};
    motor::Vetor3 _alvo{0};
    motor::Vetor3 _foco{0};
    float _aproximacao = 0.0f;
    float _altura_monstro = 1.6f;
    double _tremor_tempo = 0.0;
    float _tremor_forca = 0.0f;
    motor::Vetor3 _tremor{0};
    double _tempo = 0.0;
    std::vector<motor::Fraco<motor::No3D>> _escondidos;
    motor::Fraco<motor::Interpolacao> _aproximacao_tween;
    std::string _anterior_tipo, _anterior_ator;
    uint64_t _sorteios = 1;
};

}  // namespace ididu
