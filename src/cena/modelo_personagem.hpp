// ModeloPersonagem: a figura de toda pessoa do jogo (o jogador, atendentes, moradores, outros jogadores,
// o lutador da arena, monstros humanoides, retratos e vitrines). `configurar` monta um de dois corpos:
// o modelo articulado da raça, pelo kit de raça, quando o manifesto vale, o chamador permite e o
// arquivo carrega; senão um dos doze modelos genéricos, escalado à altura e à largura da raça, com a
// cabeça tingida e os enfeites da raça presos ao osso da cabeça (barba ou tranças de anão, orelhas de
// elfo, presas de troll). Os dois corpos respondem às mesmas operações (tocar, locomover, papéis da
// arena, pulso de efeito, altura, câmera, colisão); `tem_modelo_proprio` diz qual está à vista.
#pragma once

#include "motor/animacao/tocador.hpp"
#include "motor/dados/valor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/no3d.hpp"
#include "src/cena/modelo_raca.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ididu {

class ModeloPersonagem : public motor::No3D {
  public:
    using Par = std::pair<std::string_view, float>;

    static constexpr std::string_view PASTA_GENERICA = "assets/modelos/personagens/";
    static constexpr std::array<Par, 12> ALTURA_FABRICA = {{
        {"character-male-a", 0.6835f},
        {"character-male-b", 0.6728f},
        {"character-male-c", 0.8014f},
        {"character-male-d", 0.7366f},
        {"character-male-e", 0.6911f},
        {"character-male-f", 0.6835f},
        {"character-female-a", 0.7636f},
        {"character-female-b", 0.714f},
        {"character-female-c", 0.7636f},
        {"character-female-d", 0.7636f},
        {"character-female-e", 0.7051f},
        {"character-female-f", 0.687f},
    }};
    // Largura relativa à escala de altura; também a lista das raças aceitas.
    static constexpr std::array<Par, 4> PROPORCAO = {
        {{"Human", 1.0f}, {"Dwarf", 1.46f}, {"Elf", 0.8f}, {"Troll", 1.08f}}};
    static constexpr std::array<std::pair<std::string_view, std::array<float, 3>>, 3> PELE = {{
        {"Dwarf", {1.0f, 0.9f, 0.84f}},
        {"Elf", {0.97f, 0.97f, 1.0f}},
        {"Troll", {0.62f, 0.86f, 0.6f}},
    }};
    static constexpr std::array<std::string_view, 4> LOOPS = {"idle", "walk", "sprint", "static"};
    static constexpr double MISTURA_GENERICA = 0.18;
    static constexpr float CLAREAR_PELE_JOGADOR = 0.25f;

    explicit ModeloPersonagem(std::string nome = "ModeloPersonagem");
    ~ModeloPersonagem() override;

    // Campos lidos pelos chamadores.
    std::string raca = "Human";
    std::string sexo = "masculino";
    int variante_atual = 0;
    Valor aparencia = Valor::object();
    motor::TocadorAnimacao* animador = nullptr;
    motor::Vetor3 escala_modelo{2.5f};
    std::unique_ptr<ModeloRaca> proprio;

    void configurar(std::string_view nova_raca, std::string_view novo_sexo, int variante,
                    const Valor& aparencia_npc = Valor::object(), bool modelo_da_raca = true);
    void tocar(std::string_view nome, double velocidade = 1.0);
    double altura() const;
    double distancia_camera() const;
    Valor colisao() const;
    void aplicar_aparencia(const Valor& d);
    bool tem_modelo_proprio() const { return proprio != nullptr; }
    bool anda_de_costas() const;
    void locomover(double horizontal, double vertical, bool no_chao, bool de_costas = false);
    double tocar_papel(std::string_view papel);
    bool tem_efeito(std::string_view nome) const;
    void pulso(std::string_view nome);
    void avancar(double segundos);

    // O nó do corpo à vista (o "Corpo" do kit ou o modelo genérico), ou nulo antes de configurar.
    motor::No3D* corpo() const { return _corpo.obter(); }
    // Nome do arquivo genérico (sem extensão) para um sexo e uma variante.
    static std::string arquivo_generico(std::string_view sexo, int variante);
    static float altura_fabrica(std::string_view arquivo);
    static float proporcao(std::string_view raca);
    // A raça aceita: uma das quatro chaves; qualquer outra coisa vira "Human".
    static std::string raca_aceita(std::string_view raca);

  private:
    void _montar_generico(const Valor& visual);
    void _enfeitar(const Valor& visual, bool feminino);

    motor::Fraco<motor::No3D> _corpo;
    std::string _ultimo_clipe;
};

}  // namespace ididu
