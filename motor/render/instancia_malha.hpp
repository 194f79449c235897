// Nós de geometria. `InstanciaGeometria` reúne o que todo desenhável tem: material que cobre tudo,
// material de segundo passe (desenhado por cima, de novo, com o mesmo formato), sombra, caixa
// personalizada e alcance de visibilidade com margem. `InstanciaMalha` mostra uma Malha, com material
// por superfície, e pode deformá-la por ossos na GPU (o gancho `acrescentar_matrizes_pele`, que a
// animação implementa: o render não conhece esqueletos). Depende de render/no3d, render/malha,
// render/material.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "motor/render/malha.hpp"
#include "motor/render/material.hpp"
#include "motor/render/no3d.hpp"

namespace motor {

// Teto de juntas por nó com pele na GPU (um bloco de uniformes de 128 matrizes 3×4 cabe nos 16 KiB que
// o GLES 3.0 garante). Juntas além do teto são ignoradas: os vértices que só dependem delas não se movem.
inline constexpr size_t MAX_OSSOS_PELE = 128;

class MultiMalha;
class MundoRender;

// O que um nó de geometria que monta a própria malha a cada quadro (texto 3D, partículas) entrega à coleta.
struct GeometriaDesenho {
    const Malha* malha = nullptr;
    const MultiMalha* multimalha = nullptr;
    uint32_t instancias = 1;
    Transformacao global;                       // a matriz do desenho (partículas no mundo: identidade)
    Aabb caixa;                                 // global
    const Material* material_padrao = nullptr;  // depois do override e do material da superfície
};

class InstanciaGeometria : public No3D {
  public:
    explicit InstanciaGeometria(std::string nome) : No3D(std::move(nome)) {}
    ~InstanciaGeometria() override;

    // Geometria própria do quadro para a transformação global `global`; falso = nada a desenhar (ou o nó é
    // uma InstanciaMalha/InstanciaMultiMalha, que a coleta lê direto).
    virtual bool geometria_desenho(const Transformacao& /*global*/, GeometriaDesenho& /*saida*/) const {
        return false;
    }

    // Material que vale para todas as superfícies (acima do da superfície e do da malha).
    std::shared_ptr<Material> material_override;
    // Segundo passe: desenhado depois, sobre a mesma geometria.
    std::shared_ptr<Material> material_overlay;
    bool sombra = true;  // projeta sombra
    // Substitui a caixa calculada (recorte e ordenação).
    std::optional<Aabb> aabb_personalizada;

    // Alcance de visibilidade (distância da câmera). fim 0 = sem limite. Com margem, o nó some quando a
    // distância passa de fim + margem_fim e volta quando fica abaixo de fim − margem_fim (histerese);
    // o mesmo para o início.
    float alcance_inicio = 0.0f;
    float alcance_fim = 0.0f;
    float margem_inicio = 0.0f;
    float margem_fim = 0.0f;

    // Caixa local usada pelo renderizador (a personalizada, se houver).
    Aabb aabb() const { return aabb_personalizada ? *aabb_personalizada : _aabb_propria(); }

    // Aplica a regra de alcance com histerese para a distância `d`; devolve se deve ser desenhado.
    bool dentro_do_alcance(float d) const;
    // A mesma regra sem histerese nem estado (entre início e fim), para partes do nó a distâncias
    // diferentes da dele (os aglomerados): a histerese é do nó inteiro.
    bool alcance_contem(float d) const {
        return (alcance_fim <= 0 || d <= alcance_fim) && (alcance_inicio <= 0 || d >= alcance_inicio);
    }

    // O índice espacial do render guarda a caixa do mundo de cada malha: depois de mudar
    // `aabb_personalizada` de um nó já desenhado, chame isto (a malha trocada por `definir_malha`, a global
    // e a versão da malha ele acompanha sozinho).
    void caixa_mudou();

  protected:
    virtual Aabb _aabb_propria() const = 0;
    void _global_mudou() override { caixa_mudou(); }

  private:
    friend class MundoRender;
    mutable bool _longe_demais = false;
    mutable bool _perto_demais = false;
    MundoRender* _mundo = nullptr;  // registro do mundo em que está (vaga nele)
    uint32_t _vaga_mundo = 0;
};

class InstanciaMalha : public InstanciaGeometria {
  public:
    explicit InstanciaMalha(std::string nome = "InstanciaMalha") : InstanciaGeometria(std::move(nome)) {}
    InstanciaMalha(std::string nome, std::shared_ptr<Malha> malha,
                   std::shared_ptr<Material> material = nullptr)
        : InstanciaGeometria(std::move(nome)), _malha(std::move(malha)) {
        material_override = std::move(material);
    }

    const std::shared_ptr<Malha>& malha() const { return _malha; }
    void definir_malha(std::shared_ptr<Malha> m) {
        _malha = std::move(m);
        caixa_mudou();
    }

    // Material do nó para a superfície i (nullptr = nenhum definido).
    std::shared_ptr<Material> material_superficie(size_t i) const;
    void definir_material_superficie(size_t i, std::shared_ptr<Material> m);
    // O que vale: override do nó, senão o do nó para a superfície, senão o da malha (pode ser nullptr).
    std::shared_ptr<Material> material_ativo(size_t i) const;
    // O mesmo sem tocar na contagem de referências (a coleta lê milhares por quadro).
    const Material* material_ativo_cru(size_t i) const {
        if (material_override) return material_override.get();
        if (i < _materiais.size() && _materiais[i]) return _materiais[i].get();
        if (_malha && i < _malha->contar_superficies()) return _malha->material(i).get();
        return nullptr;
    }

    // Pele na GPU: quem deforma a malha por ossos acrescenta ao fim de `saida` uma matriz por junta, no
    // espaço deste nó (os índices `ossos` das superfícies apontam para elas), e devolve quantas
    // acrescentou. 0 = sem pele: a malha é desenhada como está. Chamado uma vez por quadro por mundo.
    virtual size_t acrescentar_matrizes_pele(std::vector<Matriz4>& saida) const {
        (void)saida;
        return 0;
    }

  protected:
    Aabb _aabb_propria() const override { return _malha ? _malha->aabb() : Aabb(); }

  private:
    std::shared_ptr<Malha> _malha;
    std::vector<std::shared_ptr<Material>> _materiais;
};

}  // namespace motor
