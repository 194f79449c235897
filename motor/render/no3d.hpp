// No3D: nó com transformação local (Transformacao) no espaço do pai 3D. A transformação global é o
// produto das locais de todos os ancestrais 3D até o mundo (a raiz da árvore ou um Viewport, que
// começa um mundo próprio); nós que não são 3D no caminho não contam. Camadas de render (20 bits).
// A global fica guardada: mudar a local (ou o pai) marca o nó e os descendentes, e a leitura só refaz o
// produto dos marcados — ler de um nó parado custa o mesmo que ler a local.
#pragma once

#include <cstdint>
#include <string>

#include "motor/matematica/transformacao.hpp"
#include "motor/nucleo/no.hpp"

namespace motor {

inline constexpr uint32_t TODAS_CAMADAS = 0xFFFFFu;  // 20 camadas

class No3D : public No {
  public:
    explicit No3D(std::string nome = "No3D") : No(std::move(nome)) {}

    const Transformacao& transformacao() const { return _local; }
    void definir_transformacao(const Transformacao& t) {
        _local = t;
        _sujar();
    }

    Vetor3 posicao() const { return _local.origem; }
    void definir_posicao(const Vetor3& p) {
        _local.origem = p;
        _sujar();
    }
    // Giro em graus pela regra do projeto (y × x × z); a escala atual é mantida.
    Vetor3 rotacao_graus() const;
    void definir_rotacao_graus(const Vetor3& graus);
    Vetor3 escala() const { return _local.escala(); }
    void definir_escala(const Vetor3& e);
    // Posição + giro (graus) + escala de uma vez.
    void definir_posicao_rotacao(const Vetor3& pos, const Vetor3& giro_graus,
                                 const Vetor3& escala = Vetor3(1));

    // Giro local em torno de um eixo do próprio nó / translação nos eixos do pai.
    void girar_local(const Vetor3& eixo, float radianos) {
        _local = _local.girada_local(eixo, radianos);
        _sujar();
    }
    void transladar(const Vetor3& v) {
        _local.origem += v;
        _sujar();
    }

    const Transformacao& transformacao_global() const;
    void definir_transformacao_global(const Transformacao& t);
    Vetor3 posicao_global() const { return transformacao_global().origem; }
    // Vira o −z local para `alvo` (coordenadas globais); direção paralela a `cima` usa outro cima.
    void olhar_para(const Vetor3& alvo, const Vetor3& cima = Vetor3(0, 1, 0));

    // Transformação do pai 3D no mundo (identidade se não há).
    Transformacao transformacao_global_do_pai() const;
    // Pai 3D mais próximo no mesmo mundo (pula nós que não são 3D; para num Viewport).
    No3D* pai_3d() const;

    uint32_t camadas() const { return _camadas; }
    void definir_camadas(uint32_t c) { _camadas = c & TODAS_CAMADAS; }
    void definir_camada(int i, bool ligada);
    bool na_camada(int i) const { return i >= 0 && i < 20 && (_camadas >> i) & 1u; }

  protected:
    void _ancestral_mudou() override;
    // A global deixou de valer (este nó ou um ancestral se moveu, ou mudou de pai).
    virtual void _global_mudou() {}

  private:
    // Marca a global deste nó e dos descendentes (quem já está marcado tem os descendentes marcados).
    void _sujar();

    Transformacao _local;
    mutable Transformacao _global;
    mutable bool _global_suja = true;
    uint32_t _camadas = 1;
};

}  // namespace motor
