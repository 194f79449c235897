// Malha: lista de superfícies, cada uma com seus arrays de vértices (posição, normal, UV, cor, ossos e
// pesos opcionais), índices, tipo de primitiva e material. Tudo na CPU e legível (fusão, caixas);
// o backend sobe cada superfície quando ela é desenhada pela primeira vez e quando a versão muda.
// Faces da frente giram no sentido anti-horário vistas de fora (padrão do GL).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "motor/matematica/aabb.hpp"
#include "motor/matematica/cor.hpp"
#include "motor/matematica/vetores.hpp"

namespace motor {

class Material;

enum class Primitiva { TRIANGULOS, LINHAS, PONTOS };

// Forma da malha quando ela veio de uma primitiva (a fusão separa primitivas do resto).
enum class FormaPrimitiva { NENHUMA, CAIXA, CILINDRO, ESFERA, CAPSULA, TORO, PRISMA, PLANO, QUAD };

struct ArraysSuperficie {
    std::vector<Vetor3> posicoes;
    std::vector<Vetor3> normais;      // vazio ou do tamanho de posicoes
    std::vector<Vetor2> uvs;          // idem
    std::vector<Cor> cores;           // idem; vazio = branco
    std::vector<Vetor4> tangentes;    // xyz + sinal da bitangente; idem
    std::vector<glm::u16vec4> ossos;  // índices de ossos (pele), idem
    std::vector<Vetor4> pesos;        // pesos dos ossos, idem
    std::vector<uint32_t> indices;    // vazio = vértices em sequência

    size_t contar_vertices() const { return posicoes.size(); }
    // Índices efetivos: os dados ou 0..n-1 quando não há índices.
    size_t contar_indices() const { return indices.empty() ? posicoes.size() : indices.size(); }
    uint32_t indice(size_t i) const { return indices.empty() ? uint32_t(i) : indices[i]; }
    // Todos os arrays opcionais ou vazios ou do tamanho das posições, e índices dentro do intervalo.
    bool coerente() const;
    Aabb calcular_aabb() const;
};

// Faixa de índices de uma superfície de triângulos com a caixa local dos triângulos dela: a coleta descarta
// ou troca de nível cada faixa sozinha (uma malha fundida grande não vai inteira só porque um canto aparece).
struct Aglomerado {
    uint32_t primeiro = 0;  // índice do primeiro índice
    uint32_t contagem = 0;  // índices (múltiplo de 3; 0 = vazio, para alinhar com os dos níveis)
    Aabb caixa;
    // Raio que o nível de detalhe mede, visto do ponto da caixa mais perto da câmera; 0 = o da caixa. Maior
    // = troca mais longe (aglomerados pequenos, medidos pela própria caixa, trocariam perto demais).
    float raio_detalhe = 0;
};

struct Superficie {
    ArraysSuperficie arrays;
    Primitiva primitiva = Primitiva::TRIANGULOS;
    std::shared_ptr<Material> material;
    Aabb aabb;
    std::string nome;
    std::vector<Aglomerado> aglomerados;
};

class Malha {
  public:
    Malha();
    Malha(const Malha& outra);
    Malha& operator=(const Malha&) = delete;

    uint64_t id() const { return _id; }
    // Muda a cada alteração de geometria; o backend compara.
    uint64_t versao() const { return _versao; }

    size_t contar_superficies() const { return _superficies.size(); }
    const Superficie& superficie(size_t i) const { return _superficies.at(i); }
    const ArraysSuperficie& arrays(size_t i) const { return _superficies.at(i).arrays; }
    Primitiva primitiva(size_t i) const { return _superficies.at(i).primitiva; }
    const std::shared_ptr<Material>& material(size_t i) const { return _superficies.at(i).material; }
    // false (e nada muda) numa malha congelada.
    bool definir_material(size_t i, std::shared_ptr<Material> material);

    // Acrescenta uma superfície; devolve o índice dela. Arrays incoerentes ou malha congelada são
    // recusados (devolve -1).
    int adicionar_superficie(ArraysSuperficie arrays, Primitiva primitiva = Primitiva::TRIANGULOS,
                             std::shared_ptr<Material> material = nullptr, std::string nome = {});
    bool remover_superficie(size_t i);
    bool limpar();
    // Troca os arrays de uma superfície (mesmas regras de coerência) e esquece os aglomerados dela; false
    // se recusado.
    bool substituir_arrays(size_t i, ArraysSuperficie arrays);

    // Aglomerados de uma superfície de triângulos com índices: em ordem, sem sobrepor, dentro dos índices,
    // contagens múltiplas de 3; não precisam cobrir tudo (o que fica de fora não é desenhado por eles). Os
    // níveis de detalhe de uma malha com aglomerados trazem a mesma quantidade, o k-ésimo das mesmas peças,
    // para que cada um troque de nível sozinho. Recusados (false, nada muda) numa congelada ou fora dessas
    // regras; lista vazia tira.
    bool definir_aglomerados(size_t i, std::vector<Aglomerado> aglomerados);
    const std::vector<Aglomerado>& aglomerados(size_t i) const { return _superficies.at(i).aglomerados; }

    // Congelada, a malha recusa toda mudança: é o que permite dividir um objeto entre centenas de nós
    // (as peças iguais de um kit) sem que mexer numa peça mude as outras. Quem quer mudar copia antes
    // (`copiar()` devolve uma cópia que aceita mudanças).
    void congelar() { _congelada = true; }
    bool congelada() const { return _congelada; }

    // Caixa local, união das superfícies (vazia quando não há nenhuma).
    Aabb aabb() const { return _aabb; }
    // Algum vértice tem peso > 0 em algum osso (pele).
    bool tem_ossos() const { return !_caixas_juntas.empty(); }
    // Caixa local que cobre a malha deformada por `matrizes` (uma por junta, como na pele da GPU e em
    // aplicar_pele): um vértice deformado é média ponderada de Mⱼ·v, então cai na união das caixas dos
    // vértices de cada junta levadas por Mⱼ. Juntas sem matriz e vértices sem peso ficam onde estão.
    // Sem ossos, aabb().
    Aabb aabb_com_pele(std::span<const Matriz4> matrizes) const;
    size_t contar_vertices() const;
    size_t contar_triangulos() const;

    FormaPrimitiva forma() const { return _forma; }
    bool eh_primitiva() const { return _forma != FormaPrimitiva::NENHUMA; }
    void definir_forma(FormaPrimitiva f) {
        if (!_congelada) _forma = f;
    }

    // Cópia independente: mesmos arrays e os mesmos objetos de material, id novo, nunca congelada.
    std::shared_ptr<Malha> copiar() const { return std::make_shared<Malha>(*this); }

    // Níveis de detalhe: malhas mais simples (as mesmas superfícies, na mesma ordem) para quando esta
    // ocupa pouco da tela. `tela` = diâmetro da esfera da caixa do mundo sobre a altura que a vista cobre
    // naquela distância; o nível vale abaixo de `tela` × o limiar da vista. Em ordem de `tela`
    // decrescente. Não mudam a geometria desta malha (nem a versão): valem também numa congelada. A cópia
    // não os leva.
    struct NivelDetalhe {
        std::shared_ptr<Malha> malha;
        float tela = 0;
    };
    const std::vector<NivelDetalhe>& niveis_detalhe() const { return _niveis; }
    // false (e nada muda) se algum nível não tem as mesmas superfícies ou se a ordem não é decrescente.
    bool definir_niveis_detalhe(std::vector<NivelDetalhe> niveis);

  private:
    void _recalcular_aabb();

    uint64_t _id = 0;
    uint64_t _versao = 1;
    std::vector<Superficie> _superficies;
    Aabb _aabb;
    // Pele: caixa dos vértices com peso > 0 em cada junta (vazia = junta sem vértices), a dos vértices
    // pela menor junta com peso (ficam parados quando nenhuma das suas tem matriz) e a dos que não
    // seguem osso nenhum.
    std::vector<std::optional<Aabb>> _caixas_juntas;
    std::vector<std::optional<Aabb>> _caixas_menor_junta;
    std::optional<Aabb> _caixa_sem_pele;
    FormaPrimitiva _forma = FormaPrimitiva::NENHUMA;
    bool _congelada = false;
    std::vector<NivelDetalhe> _niveis;
};

}  // namespace motor
