// CenarioEntrada: o mundo 3D atrás das telas de entrada. Uma câmera que balança devagar e desliza
// entre planos nomeados conforme as telas mudam, a música de abertura e o ambiente do pântano no
// volume da música e, no build web, o som segurado até a primeira entrada do jogador.
// A cidade de Radazuzor entra atrás das telas dois quadros depois da partida, pelo construtor registrado
// em `cenas/radazuzor_cidade`, com a hora e a névoa da manhã e o aplicador de qualidade gráfica sobre ela;
// com a cena provisória no caminho, ou `montar_cidade` desligado, o cenário fica na forma escura (fundo
// do tema), e a câmera anda do mesmo jeito.
#pragma once

#include "motor/audio/misturador.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/nucleo/no.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace motor {
class Ambiente;
class AmbienteMundo;
class Camera3D;
}  // namespace motor

namespace ididu {

class Config;
class QualidadeGrafica;

// Um tocador de som como nó ("Musica", "Ambiente"): sem misturador, guarda o estado e não soa.
class ReprodutorSom : public motor::No {
  public:
    ReprodutorSom(std::string nome, motor::Misturador* misturador, const std::string& arquivo);
    bool tem_som() const { return _tocador.som() != nullptr; }
    motor::TocadorSom& tocador() { return _tocador; }

  private:
    motor::TocadorSom _tocador;
};

class CenarioEntrada : public motor::No {
  public:
    struct Plano {
        std::string_view nome;
        motor::Vetor3 posicao;
        motor::Vetor3 alvo;
        float balanco;
    };
    static inline const std::array<Plano, 12> PLANOS = {{
        {"abertura", {-5, 10.5f, 170}, {3, 5, 64}, 6.0f},
        {"entrar", {-16, 6.5f, 132}, {0, 4.5f, 80}, 4.0f},
        {"cadastro", {-20, 7.5f, 128}, {0, 4.5f, 72}, 4.0f},
        {"criacao", {9, 3.4f, 118}, {-2, 3.6f, 92}, 1.5f},
        {"prologo_0", {0, 26, 175}, {0, 6, 20}, 3.0f},
        {"prologo_1", {-30, 12, 120}, {0, 4, 70}, 3.0f},
        {"prologo_2", {58, 9, 58}, {44, 3, 30}, 2.5f},
        {"prologo_3", {12, 7, 64}, {0, 6, 40}, 2.5f},
        {"prologo_4", {-8, 16, 96}, {0, 8, 30}, 3.0f},
        {"prologo_5", {0, 40, 190}, {0, 4, 40}, 2.0f},
        {"chegada_de", {0, 11, 196}, {0, 4, 90}, 0.0f},
        {"chegada", {0, 3.3f, 110}, {0, 3.2f, 60}, 0.0f},
    }};
    // Névoa da entrada: altura e densidade da névoa baixa, densidade e cor da luz da névoa. A névoa baixa
    // fica rala (na densidade de 0,55 o renderizador deixa a água inteira branca).
    struct Nevoa {
        double altura;
        double densidade_baixa;
        float densidade;
        std::string_view cor_luz;
    };
    static constexpr Nevoa DENSA{3.2, 0.06, 0.0042f, "8fa39a"};
    static constexpr Nevoa RALA{2.0, 0.027, 0.0018f, "a7b7a8"};
    static constexpr double HORA = 6.35;
    static constexpr double HORA_CHEGADA = 7.4;
    static constexpr float NEVOA_CHEGADA = 0.0016f;
    static constexpr std::string_view CENA_CIDADE = "cenas/radazuzor_cidade";
    static constexpr std::string_view MUSICA = "assets/sons/musica_abertura.wav";
    static constexpr std::string_view AMBIENTE = "assets/sons/ambiente_pantano.wav";

    // O plano de um nome; o de "abertura" para um nome fora da tabela.
    static const Plano& plano(std::string_view nome);

    CenarioEntrada();

    // Definido antes de o cenário entrar na árvore.
    bool montar_cidade = true;
    // Monta o construtor da cidade; o padrão pede CENA_CIDADE ao registro de cenas.
    std::function<std::unique_ptr<motor::No>()> fabrica_cidade;

    motor::Interpolacao* ir_para(std::string_view nome, double tempo = 2.2);
    motor::Interpolacao* chegada(double duracao = 9.0);
    // A hora da cidade e a névoa (densa ou rala); sem cidade, nada.
    void nevoa(double hora, bool densa = true);
    void aplicar_volume();
    bool som_bloqueado() const { return !_som_liberado; }

    // A cidade montada (nula na forma escura).
    motor::No* cidade = nullptr;
    motor::Camera3D* camera = nullptr;
    QualidadeGrafica* qualidade = nullptr;
    std::string plano_atual = "abertura";
    motor::Vetor3 posicao{0.0f};
    motor::Vetor3 alvo{0.0f};
    float balanco = 0;
    double tempo = 0;
    motor::Sinal<> pronto;

    ReprodutorSom* musica = nullptr;
    ReprodutorSom* ambiente = nullptr;

  protected:
    void _entrar_arvore() override;
    void _processar(double delta) override;
    void _entrada(motor::EventoEntrada& e) override;

  private:
    motor::Tarefa<void> _montar_cidade();
    void _colocar_camera();
    void _liberar_som();
    motor::Interpolacao* _deslizar(const Plano& p, double tempo, motor::Transicao transicao,
                                   std::shared_ptr<motor::Ambiente> nevoa_ate = nullptr);

    bool _iniciado = false;
    bool _som_liberado = true;
    motor::AmbienteMundo* _fundo = nullptr;
    motor::Fraco<motor::Interpolacao> _movimento;
};

}  // namespace ididu
