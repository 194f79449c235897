// ModeloMonstro: a criatura no palco a partir da descrição do inimigo que o servidor manda (forma,
// família e nome) e de uma semente do chamador. O catálogo escolhe a linha (a tabela de variantes pela
// família e pelo nome, a de formas pela forma, e "generica" como último recurso) e monta o corpo: um
// humanoide (a figura de personagem genérica, tingida pelo estilo de roupa e armada pelas Pecas) ou
// cópias de um arquivo de modelo com escala, giro, cores e enfeite. Por cima, a animação por papéis
// (clipes achados por pedaços do nome, ou estocada, recuo e tombo feitos à mão), a flutuação, a saída
// encolhendo e os quatro números de enquadramento da arena.
#pragma once

#include "motor/animacao/tocador.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/no3d.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ididu {

class ModeloPersonagem;

// Uma linha do catálogo; campos vazios (ou zero) são chaves ausentes.
struct LinhaMonstro {
    using Par = std::pair<std::string_view, std::string_view>;
    std::string_view chave;
    bool humano = false;
    float altura = 0.0f;
    std::string_view estilo;
    std::string_view arquivo;
    float escala = 1.0f;
    float virar = 0.0f;
    std::string_view cor;
    std::array<Par, 4> cores{};
    std::string_view textura;
    std::string_view tinta;
    float alfa = -1.0f;  // negativo: sem alfa
    float flutua = 0.0f;
    float topo = 0.0f;
    int grupo = 1;
    float comprimento = 0.0f;
    std::string_view adorno;
    std::array<Par, 2> anims{};
};

struct EstiloMonstro {
    std::string_view chave;
    std::array<float, 3> roupa;
    std::array<float, 3> pele;
};

class ModeloMonstro : public motor::No3D {
  public:
    static constexpr std::string_view PASTA = "assets/modelos/monstros/";
    static constexpr std::string_view GENERICA = "generica";
    static const std::array<LinhaMonstro, 18> FORMAS;
    static const std::array<LinhaMonstro, 38> VARIANTES;
    static const std::array<EstiloMonstro, 12> ESTILOS;
    static const std::array<std::pair<std::string_view, std::array<float, 3>>, 6> MAGOS;
    static const std::array<std::pair<std::string_view, std::array<std::string_view, 4>>, 7> PAPEIS;
    static const std::array<std::pair<std::string_view, std::string_view>, 7> ANIMS_HUMANO;
    static constexpr std::array<std::array<float, 3>, 5> LUGARES_GRUPO = {{{0, 0, 0},
                                                                           {-0.55f, 0.12f, -0.35f},
                                                                           {0.5f, -0.08f, -0.45f},
                                                                           {-0.2f, 0.22f, 0.4f},
                                                                           {0.35f, 0.3f, 0.3f}}};
    static constexpr double MISTURA = 0.12;
    static constexpr double DESCOMPASSO_GRUPO = 0.23;
    static constexpr double DURACAO_HUMANO = 0.9;

    explicit ModeloMonstro(std::string nome = "ModeloMonstro");
    ~ModeloMonstro() override;

    // --- catálogo ---
    void configurar(std::string_view nova_forma, int64_t semente = 0, std::string_view familia = {},
                    std::string_view nome = {});
    static std::string modelo_para(std::string_view forma_servidor, std::string_view familia,
                                   std::string_view nome);
    static const LinhaMonstro& linha_da_forma(std::string_view chave);
    static std::string _sem_acento(std::string_view texto);
    static bool _tem(std::string_view texto, std::initializer_list<std::string_view> pedacos);

    std::string forma = std::string(GENERICA);
    std::string modelo = std::string(GENERICA);
    motor::No3D* corpo = nullptr;
    motor::TocadorAnimacao* animador = nullptr;

    // --- animação e enquadramento ---
    double tocar(std::string_view papel, double velocidade = 1.0);
    bool tem_animacao(std::string_view papel) const;
    double altura_alvo() const;
    double flutuacao() const;
    double topo_visual() const;
    double meia_largura() const;
    void desaparecer(double duracao = 0.5);

    // Para quem inspeciona: a linha em uso, os tocadores das cópias, o clipe achado por papel, o humanoide.
    const LinhaMonstro& dados() const { return *_dados; }
    const std::vector<motor::Fraco<motor::TocadorAnimacao>>& animadores() const { return _animadores; }
    std::string nome_do_clipe(std::string_view papel) const;
    ModeloPersonagem* humano() const { return _humano.obter(); }
    bool morto() const { return _morto; }

  protected:
    void _processar(double delta) override;

  private:
    bool _montar_arquivo(const LinhaMonstro& linha);
    void _montar_humano(int64_t semente, std::string_view estilo, std::string_view nome);
    void _aplicar_materiais(motor::No& copia, const LinhaMonstro& linha);
    void _resolver(const LinhaMonstro* linha);
    double _movimento(std::string_view papel, double v);
    void _agendar_volta(double segundos);
    void _soltar_corpo();

    const LinhaMonstro* _dados;
    std::vector<motor::Fraco<motor::TocadorAnimacao>> _animadores;
    motor::Fraco<ModeloPersonagem> _humano;
    motor::Fraco<motor::No3D> _corpo_vivo;
    std::vector<std::pair<std::string, std::string>> _nomes;
    bool _morto = false;
    float _flutua = 0.0f;
    float _base_y = 0.0f;
    double _tempo = 0.0;
    // Cada volta ao parado leva a geração em que foi pedida; só a mais nova vale.
    uint64_t _geracao = 0;
};

}  // namespace ididu
