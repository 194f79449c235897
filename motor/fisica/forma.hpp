// Formas de colisão: caixa, cilindro, cápsula, esfera, convexa (nuvem de pontos) e côncava (malha de
// triângulos). São descrições imutáveis e compartilháveis (shared_ptr) entre vários corpos; cada corpo
// cria no Bullet a sua cópia já com a escala do nó. A côncava guarda a sua BVH, que é cara de montar, e
// todos os corpos que a usam a compartilham. Medidas em metros, centradas na origem local, eixo y para
// cima (cilindro e cápsula ficam de pé). Depende de matematica e render/malha (só para de_malha);
// nada do Bullet aparece aqui.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "motor/matematica/aabb.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

class Malha;

namespace detalhe {
struct BvhConcava;  // definida em interno_bullet.hpp
}

enum class TipoForma { CAIXA, CILINDRO, CAPSULA, ESFERA, CONVEXA, CONCAVA };

class Forma {
  public:
    virtual ~Forma() = default;
    Forma(const Forma&) = delete;
    Forma& operator=(const Forma&) = delete;

    TipoForma tipo() const { return _tipo; }
    // Convexas podem ser varridas (personagem, varredura de esfera); a côncava só é atingida.
    bool convexa() const { return _tipo != TipoForma::CONCAVA; }
    // Caixa local da forma, sem escala.
    virtual Aabb aabb() const = 0;

  protected:
    explicit Forma(TipoForma tipo) : _tipo(tipo) {}

  private:
    TipoForma _tipo;
};

class FormaCaixa final : public Forma {
  public:
    // Arestas (x, y, z); valores negativos viram positivos.
    explicit FormaCaixa(const Vetor3& tamanho = Vetor3(1.0f));
    const Vetor3& tamanho() const { return _tamanho; }
    Aabb aabb() const override { return Aabb::de_centro(Vetor3(0), _tamanho * 0.5f); }

  private:
    Vetor3 _tamanho;
};

class FormaCilindro final : public Forma {
  public:
    FormaCilindro(float raio = 0.5f, float altura = 1.0f);
    float raio() const { return _raio; }
    float altura() const { return _altura; }
    Aabb aabb() const override { return Aabb::de_centro(Vetor3(0), Vetor3(_raio, _altura * 0.5f, _raio)); }

  private:
    float _raio, _altura;
};

class FormaCapsula final : public Forma {
  public:
    // `altura` é a total, com as duas meias esferas; menor que 2 × raio vira uma esfera.
    FormaCapsula(float raio = 0.5f, float altura = 2.0f);
    float raio() const { return _raio; }
    float altura() const { return _altura; }
    Aabb aabb() const override { return Aabb::de_centro(Vetor3(0), Vetor3(_raio, _altura * 0.5f, _raio)); }

  private:
    float _raio, _altura;
};

class FormaEsfera final : public Forma {
  public:
    explicit FormaEsfera(float raio = 0.5f);
    float raio() const { return _raio; }
    Aabb aabb() const override { return Aabb::de_centro(Vetor3(0), Vetor3(_raio)); }

  private:
    float _raio;
};

// Envoltória convexa de uma nuvem de pontos (o Bullet reduz os pontos ao casco).
class FormaConvexa final : public Forma {
  public:
    explicit FormaConvexa(std::vector<Vetor3> pontos);
    // Todos os vértices das superfícies de triângulos da malha.
    static std::shared_ptr<FormaConvexa> de_malha(const Malha& malha);

    const std::vector<Vetor3>& pontos() const { return _pontos; }
    Aabb aabb() const override { return Aabb::de_pontos(_pontos); }

  private:
    std::vector<Vetor3> _pontos;
};

// Malha de triângulos estática (BVH). Triângulos de área nula são descartados na montagem.
class FormaConcava final : public Forma {
  public:
    // Três índices por triângulo; índices fora do intervalo descartam o triângulo.
    FormaConcava(std::vector<Vetor3> vertices, std::vector<uint32_t> indices);
    // "Sopa": três vértices seguidos por triângulo.
    static std::shared_ptr<FormaConcava> de_triangulos(const std::vector<Vetor3>& sopa);
    // Superfícies de triângulos da malha, todas juntas.
    static std::shared_ptr<FormaConcava> de_malha(const Malha& malha);
    ~FormaConcava() override;

    const std::vector<Vetor3>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    size_t contar_triangulos() const { return _indices.size() / 3; }
    Aabb aabb() const override { return Aabb::de_pontos(_vertices); }

    // A BVH, montada no primeiro uso (nullptr quando não há triângulos válidos).
    detalhe::BvhConcava* bvh() const;

  private:
    std::vector<Vetor3> _vertices;
    std::vector<uint32_t> _indices;
    mutable std::unique_ptr<detalhe::BvhConcava> _bvh;
    mutable bool _bvh_tentada = false;
};

}  // namespace motor
