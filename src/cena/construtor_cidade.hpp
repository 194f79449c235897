// ConstrutorCidade: o contrato que todo construtor de área caminhável cumpre para o controlador da cena,
// o HUD e o mapa, o aplicador de qualidade e o fundo da entrada: os lugares (`pontos`), os moradores
// (`npcs_ambiente`), os marcos, o ponto de partida, a hora do dia, o ciclo do dia, a água, a rota a pé
// até um lugar ou marco e os dados do mapa. Traz as peças comuns: o gatilho de cada lugar, o anel no
// chão, o grafo de ruas com os nós `lote:`, `porta:` e `marco:` e a lista de lugares do mapa.
// Os registros são dicionários (Valor) com as chaves do servidor e dos construtores; pontos 3D são
// listas [x, y, z], pontos do chão [x, z], retângulos [x, z, largura, profundidade].
#pragma once

#include "motor/dados/valor.hpp"
#include "motor/matematica/vetores.hpp"
#include "motor/render/no3d.hpp"
#include "src/logica/rotas_cidade.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace motor {
class Area;
}

namespace ididu {

class AguaJogador;
class CicloDia;

class ConstrutorCidade : public motor::No3D {
  public:
    static constexpr std::string_view GRUPO_PONTO = "ponto_interativo";
    static constexpr float RAIO_GATILHO = 3.0f;
    static constexpr uint32_t CAMADA_GATILHO = 4;
    static constexpr uint32_t DETECTA_GATILHO = 2;

    explicit ConstrutorCidade(std::string nome = "Cidade") : motor::No3D(std::move(nome)) {}

    // id -> registro do lugar; cheio depois da montagem.
    Valor pontos = Valor::object();
    // Registros dos moradores, na ordem em que devem ser postos.
    Valor npcs_ambiente = Valor::array();
    // id -> marco (`nome`, `pos` [x, z], `tipo` "marco").
    Valor marcos = Valor::object();
    // O ciclo do dia ("CicloDoDia"), ou nulo.
    CicloDia* ciclo = nullptr;

    // INICIO: onde o jogador começa.
    virtual motor::Vetor3 inicio() const = 0;
    // A água da área; nula onde não há.
    virtual AguaJogador* agua() const { return nullptr; }
    // Hora do dia em horas (0 a 24); sem ciclo, nada.
    virtual void definir_hora(double h);
    // Um registro novo a cada chamada.
    virtual Valor dados_mapa() const = 0;
    // Os construtores de cidade roteiam; o campo de caça não.
    virtual bool oferece_rota() const { return false; }
    // Rota a pé de `de` até o lugar ou marco `id`; vazia quando não há grafo ou caminho.
    virtual std::vector<motor::Vetor2> rota_ate(const std::string& id, const motor::Vetor3& de) const;

    // --- ajudas para quem monta ---
    static Valor ponto3(const motor::Vetor3& p) { return Valor::array({p.x, p.y, p.z}); }
    static Valor ponto2(const motor::Vetor2& p) { return Valor::array({p.x, p.y}); }
    static motor::Vetor3 ler_ponto3(const Valor& v, const motor::Vetor3& padrao = motor::Vetor3(0.0f));
    // Um ponto do chão de [x, z] ou de [x, y, z] (o y é ignorado); nullopt sem números.
    static std::optional<motor::Vetor2> ler_ponto2(const Valor& v);

  protected:
    // Esvazia tabelas e filhos (o construtor também roda de novo no editor).
    void _recomecar();
    // Gatilho "Ponto_" + id: esfera centrada 1 m acima de `posicao`, camada 4, detectando o corpo do
    // jogador (2), no grupo "ponto_interativo" com `servico` e `nome`.
    motor::Area* _gatilho(const std::string& id, const Valor& lugar, float raio = RAIO_GATILHO);
    // Anel plano e brilhante no chão do lugar.
    void _anel(const motor::Vetor3& pos, float raio = 1.4f);
    // Entradas do mapa: uma por lote com lugar, na ordem dada, depois os marcos na ordem de inserção.
    Valor _lugares_do_mapa(const std::vector<std::string>& lotes) const;

    RotasCidade _grafo;
    bool _grafo_montado = false;
};

}  // namespace ididu
