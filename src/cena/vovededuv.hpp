// CidadeVovededuv: o construtor da cidade de pedra dos anões, o nó "Cidade" de cenas/vovededuv. Monta o
// vale inteiro em código a partir de tabelas fixas — paisagem e maciços, canal com pontes onde as ruas o
// cruzam, ruas e praças, prisma, portão, mirante e forja, os dezoito lotes pelo catálogo de fachadas,
// os moradores, o grafo de rotas e os dados do mapa — e anima chamas, peças das fachadas e a água.
// Semeado: a mesma cidade em toda execução. Sem água de jogador.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/cena/construtor_cidade.hpp"
#include "src/cena/vovededuv_fachadas.hpp"

namespace ididu {

class Construtor;
class Paisagem;

class CidadeVovededuv : public ConstrutorCidade {
  public:
    static constexpr motor::Vetor3 INICIO{0.0f, 0.1f, 176.0f};
    static constexpr int SEMENTE = 7039;
    static constexpr float RAIO_PRACA = 22.0f;
    static constexpr float LARGURA_CANAL = 6.0f;
    static constexpr uint32_t CAMADA_CHAO = 2;

    struct Ponte {
        motor::Vetor2 pos;
        float rumo = 0.0f;
        float largura = 0.0f;
        float vao = 0.0f;
        bool de_pedra = false;
    };
    // Retângulo ocupado no chão: x, z do canto, largura e fundo.
    struct Retangulo {
        float x, z, largura, fundo;
    };

    // Vistas de câmera fixa, para figuras e referências: dos portões e do mirante (dia ou noite) e de cima,
    // na área da figura do mapa. Só quando a cidade é a raiz da cena.
    enum class Vista { NENHUMA, PORTAO, PORTAO_NOITE, MIRANTE, MIRANTE_NOITE, MAPA };

    explicit CidadeVovededuv(Vista vista = Vista::NENHUMA);
    ~CidadeVovededuv() override;

    motor::Vetor3 inicio() const override { return INICIO; }
    Valor dados_mapa() const override;
    bool oferece_rota() const override { return true; }

    // Lotes com lugar, na ordem da tabela.
    const std::vector<std::string>& lotes() const { return _lotes; }
    // Saídas além do contrato.
    std::vector<motor::No3D*> colunas;
    std::vector<Ponte> pontes;
    std::vector<motor::Vetor2> arvores_cidade;
    std::vector<Retangulo> ocupados;
    // Quantos retângulos de `ocupados` vêm dos grupos montados (maciços, marcos, lotes); os seguintes são os
    // das casas e hortas do preenchimento.
    size_t ocupados_montados = 0;
    struct Casa {
        motor::Vetor2 centro;
        float largura = 0.0f, fundo = 0.0f;
        int andares = 1;
    };
    std::vector<Casa> casas;
    // Quantas árvores de cada espécie o preenchimento pôs (redondas, pinheiros).
    int arvores_redondas = 0, arvores_pinheiros = 0;
    // Hortas postas (no máximo 8).
    int hortas_feitas = 0;

    // O retângulo está livre de tudo o que já foi posto (lotes, ruas, praças, canal, pontes, portão).
    bool livre(const Retangulo& r) const;

    // O catálogo da última montagem (nulo antes dela).
    const Fachadas* fachadas() const { return _fachadas.get(); }

    // Cruzamentos de ruas com a curva do canal: a ponte de cada um, nenhuma a menos de 5 m de outra.
    static std::vector<Ponte> planejar_pontes(const std::vector<motor::Vetor2>& curva);
    // As ruas da tabela: pontas e largura.
    struct TrechoRua {
        motor::Vetor2 a, b;
        float largura = 0.0f;
    };
    static std::vector<TrechoRua> ruas();
    // Curva do canal pelos pontos de controle.
    static std::vector<motor::Vetor2> curva_canal();

  protected:
    void _pronto() override;
    void _processar(double dt) override;

  private:
    void _montar();
    // Casas ao longo das ruas e árvores nos espaços livres, semeadas.
    void _preencher();
    // Cascata na cabeça do canal: lençol brilhante, espuma e respingos.
    void _cascata(const motor::Vetor2& pos);
    // Grupo "Detalhes": lanternas da avenida e das praças, moinho, carroças, caixotes e pedras (gerador do
    // kit).
    void _detalhes();
    // Câmera e hora da vista fixa.
    void _por_vista();
    // Malhas fundidas de `grupo` nos materiais miúdos só se veem até 150 m.
    void _desbotar(motor::No& grupo) const;

    std::unique_ptr<Construtor> _kit;
    std::unique_ptr<Paisagem> _vale;
    std::unique_ptr<Fachadas> _fachadas;
    std::vector<std::string> _lotes;
    motor::Fraco<motor::InstanciaMalha> _agua;
    std::vector<motor::Vetor2> _curva;
    double _tempo = 0.0;
    bool _pronta = false;
    Vista _vista;
};

// Cenas "vovededuv/portao", "vovededuv/portao_noite", "vovededuv/mirante", "vovededuv/mirante_noite" e
// "vovededuv/mapa": a cidade sozinha com a câmera da vista.
void registrar_cenas_vovededuv();

}  // namespace ididu
