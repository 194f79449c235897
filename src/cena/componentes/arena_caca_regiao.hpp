// RegiaoArenaCaca: o palco do campo de caça (nó "Regiao" da cena `cenas/arena_caca`). Escolhe a
// cidade do personagem e monta em volta do chão da luta um de dois palcos: no pântano, uma ilha de
// lama redonda na água (o fosso); nas cavernas, uma galeria de pedra com um anel de areia. Oferece o
// contrato de construtor (pontos, hora, ciclo, água, dados do mapa, áreas de gatilho) e as âncoras
// que a cena da caça usa para pôr o jogador, o senhor da floresta, os caçadores, a fera e a luta.
// A água do fosso é a do kit do pântano (zona de vau, saídas de lama, céu da hora, reflexos dos fogos).
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/nucleo/fraco.hpp"
#include "motor/render/no3d.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ididu {

class AguaDoPantano;
class AguaJogador;
class CicloDia;
class Construtor;

class RegiaoArenaCaca : public motor::No3D {
  public:
    static constexpr float RAIO_CLAREIRA = 11.0f;
    static constexpr float ALTURA_ILHA = 1.25f;
    static constexpr float NIVEL_AGUA = 0.9f;
    static constexpr float LEITO = 0.0f;
    static constexpr int SEMENTE_KIT = 3092;
    static constexpr int SEMENTE_VEGETACAO = 30932;
    static constexpr std::string_view GRUPO_PONTOS = "ponto_interativo";
    static constexpr std::string_view GRUPO_OBSTACULO = "arena_obstaculo";

    RegiaoArenaCaca();
    ~RegiaoArenaCaca() override;

    std::string chave_cidade = "vovededuv";
    std::string regiao = "cavernas";
    std::string nome_arena;
    motor::Vetor3 centro_arena{0};
    motor::Vetor3 chegada{0, 0.1f, 9};
    motor::Vetor3 porta_jaula{0, 0, -15.6f};
    motor::Vetor3 parada_fera{0, 0, -3};
    // {pos, yaw, nome, papel, raca, sexo, variante, aparencia}; vazio quando não há senhor.
    motor::Valor senhor = motor::Valor::object();
    // [{pos, yaw, animacao, variante, pele, acessorios}]
    motor::Valor cacadores = motor::Valor::array();
    // A água do pântano (um `Agua`) ou nulo (cavernas).
    motor::No3D* agua = nullptr;
    // A mesma água vista pelo jogador; nula nas cavernas.
    AguaJogador* agua_do_jogador() const;
    CicloDia* ciclo = nullptr;
    // id -> {nome, posicao, tipo}
    motor::Valor pontos = motor::Valor::object();

    void construir(std::string_view cidade);
    void definir_hora(double h);
    motor::Valor dados_mapa() const;
    // A cidade que a região escolhe ao começar (a do personagem no Api, ou a padrão).
    static std::string cidade_do_personagem();

  protected:
    void _pronto() override;
    void _processar(double delta) override;

  private:
    void _pantano(Construtor& k);
    void _cavernas(Construtor& k);
    void _ponto(motor::No3D& pai, const std::string& id, const std::string& nome, const std::string& tipo,
                const motor::Vetor3& pos, float raio, const motor::Cor& cor, Construtor& k);
    void _senhor(const motor::Vetor3& pos, float yaw);

    std::unique_ptr<AguaDoPantano> _agua_do_jogador;
    std::vector<motor::Fraco<motor::No3D>> _chamas;
    double _tempo = 0.0;
    bool _construida = false;
};

}  // namespace ididu
