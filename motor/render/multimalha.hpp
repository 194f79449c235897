// MultiMalha: uma malha desenhada muitas vezes numa chamada por superfície. Cada instância tem uma
// transformação (no espaço do nó), 4 reais livres para o shader (DADOS_INSTANCIA) e uma cor.
// `visiveis` limita quantas das primeiras instâncias são desenhadas (−1 = todas). A caixa é a união
// das instâncias, ou a fixa quando dada (evita recalcular quando as instâncias mudam sempre).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "motor/matematica/transformacao.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/malha.hpp"

namespace motor {

class MultiMalha {
  public:
    MultiMalha();
    explicit MultiMalha(std::shared_ptr<Malha> malha, size_t contagem = 0);

    uint64_t id() const { return _id; }
    // Muda a cada alteração de instâncias; o backend reenvia o buffer.
    uint64_t versao() const { return _versao; }

    std::shared_ptr<Malha> malha;

    size_t contagem() const { return _transformacoes.size(); }
    // Novas instâncias: identidade, dados zero, cor branca.
    void definir_contagem(size_t n);
    const Transformacao& transformacao(size_t i) const { return _transformacoes.at(i); }
    void definir_transformacao(size_t i, const Transformacao& t);
    Vetor4 dados(size_t i) const { return _dados.at(i); }
    void definir_dados(size_t i, const Vetor4& d);
    Cor cor(size_t i) const { return _cores.at(i); }
    void definir_cor(size_t i, const Cor& c);

    int visiveis() const { return _visiveis; }
    void definir_visiveis(int n);
    // Quantas são desenhadas.
    size_t contagem_desenhada() const;

    std::optional<Aabb> aabb_fixa;
    Aabb aabb() const;
    // Esfera de cada instância no espaço do nó (centro em xyz, raio em w), da caixa da malha: o recorte e o
    // nível de detalhe por instância.
    const std::vector<Vetor4>& esferas() const;

    // 20 floats por instância (3 linhas da matriz, dados, cor), para o backend.
    const std::vector<float>& dados_gpu() const;

  private:
    void _mudou() { ++_versao, _aabb_suja = true, _gpu_sujo = true, _esferas_sujas = true; }

    uint64_t _id;
    uint64_t _versao = 1;
    std::vector<Transformacao> _transformacoes;
    std::vector<Vetor4> _dados;
    std::vector<Cor> _cores;
    int _visiveis = -1;
    mutable Aabb _aabb;
    mutable bool _aabb_suja = true;
    mutable uint64_t _versao_malha_aabb = 0;
    mutable std::vector<Vetor4> _esferas;
    mutable bool _esferas_sujas = true;
    mutable uint64_t _versao_malha_esferas = 0;
    mutable std::vector<float> _gpu;
    mutable bool _gpu_sujo = true;
};

class InstanciaMultiMalha : public InstanciaGeometria {
  public:
    explicit InstanciaMultiMalha(std::string nome = "InstanciaMultiMalha",
                                 std::shared_ptr<MultiMalha> mm = nullptr)
        : InstanciaGeometria(std::move(nome)), multimalha(std::move(mm)) {}

    std::shared_ptr<MultiMalha> multimalha;

  protected:
    Aabb _aabb_propria() const override { return multimalha ? multimalha->aabb() : Aabb(); }
};

}  // namespace motor
