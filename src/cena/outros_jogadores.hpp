// OutrosJogadores: os outros jogadores da mesma cidade que o canal de presença anuncia. Guarda poucas
// amostras por jogador e desenha cada um um pouco atrás do dado vivo, interpolando; quatro vezes por
// segundo ordena por distância, empresta aos mais perto figuras completas com nome (de um depósito por
// raça e sexo, poucas novas por passe) e desenha os outros no alcance como silhuetas numa multimalha só.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/no3d.hpp"
#include "src/rede/presenca.hpp"

namespace ididu {

using motor::Valor;

class ModeloPersonagem;
class Api;

class OutrosJogadores : public motor::No3D {
  public:
    static constexpr double NOME_ATE = 25.0;
    static constexpr double RECLASSIFICAR = 0.25;
    static constexpr int CRIAR_POR_QUADRO = 2;
    static constexpr int FOLGA_DETALHE = 2;
    static constexpr int MAX_SILHUETAS = 256;
    static constexpr size_t MAX_AMOSTRAS = 8;
    static constexpr std::array<motor::Cor, 5> TONS{{{0.84f, 1.0f, 0.8f},
                                                     {0.98f, 0.96f, 0.72f},
                                                     {0.82f, 0.72f, 0.6f},
                                                     {0.72f, 0.8f, 0.84f},
                                                     {0.88f, 0.76f, 0.62f}}};
    static constexpr std::array<motor::Cor, 5> TONS_SIMPLES{{{0.2f, 0.27f, 0.16f},
                                                             {0.27f, 0.26f, 0.15f},
                                                             {0.23f, 0.18f, 0.13f},
                                                             {0.17f, 0.21f, 0.23f},
                                                             {0.25f, 0.19f, 0.14f}}};

    struct Amostra {
        double tempo = 0.0;
        motor::Vetor3 pos{0.0f};
        double rumo = 0.0;
        int estado = 0;
    };
    struct Entrada {
        Presenca::DadosJogador dados;
        std::vector<Amostra> amostras;
        motor::Vetor3 pos{std::numeric_limits<float>::infinity()};
        double rumo = 0.0;
        double vel = 0.0;
        int estado = 0;
        ModeloPersonagem* modelo = nullptr;
        double distancia = std::numeric_limits<double>::infinity();
    };
    struct Contagem {
        int visiveis = 0, completos = 0, simplificados = 0, conhecidos = 0;
    };

    explicit OutrosJogadores(std::string nome = "OutrosJogadores");

    // De onde a presença vem: o endereço da linha de comando quando é do laço local; senão o `endereco`
    // das regras de presença do servidor, só wss:// e só no mesmo host do servidor da API, porque a
    // saudação leva o token de acesso; e só quando a cidade está liberada. nullopt: sem presença.
    struct Origem {
        std::string endereco;
        bool do_servidor = false;
        std::optional<double> hz;
    };
    static std::optional<Origem> origem(std::string_view linha, const Valor& regras,
                                        std::string_view servidor_api, std::string_view chave_cidade);
    // Põe "Presenca" e "OutrosJogadores" em `cena` e inicia o canal; nulo (e nada posto) sem sessão ou sem
    // endereço aceito. `antes_de_iniciar` ajusta o canal antes da conexão (os testes trocam o socket).
    static OutrosJogadores* ligar(motor::No& cena, Api* api, motor::No3D* quem,
                                  std::string_view chave_cidade = "",
                                  const std::function<void(Presenca&)>& antes_de_iniciar = {});

    motor::Fraco<Presenca> presenca;
    motor::Fraco<motor::No3D> jogador;
    std::map<int, Entrada> entidades;
    int max_visiveis = 32;
    int max_detalhe = 12;
    double distancia = 70.0;
    double atraso = 0.22;
    std::function<double()> relogio;
    // Orçamentos desta instância e os de todas (chaves jogadores_visiveis, jogadores_detalhe,
    // distancia_jogadores); o que falta vale o padrão.
    Valor orcamento_fixo = Valor::object();
    static Valor orcamento_padrao;
    motor::InstanciaMultiMalha* simples = nullptr;
    Contagem contagem;

    void configurar(Presenca* p, motor::No3D* quem);
    void passo(double delta);
    static std::shared_ptr<motor::Malha> silhueta();

    // Eventos do canal (os sinais da presença chegam aqui; testes chamam direto).
    void entrou(int vaga, const Presenca::DadosJogador& dados);
    void saiu(int vaga);
    void posicoes(const std::vector<Presenca::EntradaInstantaneo>& lista);

    // Vagas visíveis, na ordem da última classificação.
    const std::vector<int>& visiveis() const { return _visiveis; }

  protected:
    void _processar(double delta) override { passo(delta); }

  private:
    void _ler_orcamento();
    void _interpolar(Entrada& e, double t);
    void _classificar();
    void _desenhar();
    bool _emprestar(Entrada& e, bool pode_criar);
    void _devolver(Entrada& e);
    double _agora() const;

    std::map<std::string, std::vector<ModeloPersonagem*>> _deposito;
    double _conta = 0.0;
    std::vector<int> _visiveis;
    std::set<int> _completos;
};

}  // namespace ididu
