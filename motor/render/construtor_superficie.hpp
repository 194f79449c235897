// ConstrutorSuperficie: monta uma superfície de triângulos vértice a vértice (cor, normal e UV correntes
// valem para os próximos vértices) e a entrega como malha nova ou como mais uma superfície de uma malha.
// Com suavização desligada cada triângulo guarda a própria normal (gerada pela ordem dos vértices:
// anti-horário visto da frente). Também anexa superfícies de outras malhas já transformadas (fusão).
#pragma once

#include <memory>

#include "motor/matematica/transformacao.hpp"
#include "motor/render/malha.hpp"

namespace motor {

class ConstrutorSuperficie {
  public:
    void comecar(Primitiva primitiva = Primitiva::TRIANGULOS);
    void limpar() { comecar(_primitiva); }

    void definir_cor(const Cor& c) { _cor = c, _tem_cor = true; }
    void definir_normal(const Vetor3& n) { _normal = n, _tem_normal = true; }
    void definir_uv(const Vetor2& uv) { _uv = uv, _tem_uv = true; }
    // Desligada: `gerar_normais` dá a normal de face a cada triângulo (vértices não são compartilhados).
    void definir_suavizacao(bool ligada) { _suave = ligada; }
    void definir_material(std::shared_ptr<Material> m) { _material = std::move(m); }

    void adicionar_vertice(const Vetor3& p);
    void adicionar_indice(uint32_t i) { _arrays.indices.push_back(i); }
    // Atalho: três vértices com as cores dadas (a cor corrente fica a última).
    void adicionar_triangulo(const Vetor3& a, const Vetor3& b, const Vetor3& c);

    // Normais pela ordem dos vértices. Sem suavização: normal da face em cada vértice (índices são
    // desfeitos antes). Com suavização: média das faces nos vértices de mesma posição.
    void gerar_normais(bool inverter = false);
    // Tangentes a partir das UVs (precisa de normais e UVs).
    void gerar_tangentes();

    // Anexa a superfície `i` de `m` levada por `t` (posições por t, normais pela inversa transposta).
    // Arrays que faltam de um lado são preenchidos com o padrão (cor branca, UV zero, normal +y).
    void anexar(const Malha& m, size_t i, const Transformacao& t);

    size_t contar_vertices() const { return _arrays.posicoes.size(); }
    const ArraysSuperficie& arrays() const { return _arrays; }

    // Malha nova com uma superfície (ou nenhuma, se nada foi adicionado). O construtor fica vazio.
    std::shared_ptr<Malha> confirmar();
    // Acrescenta como superfície de `m` (nada se vazio); devolve o índice ou −1. O construtor fica vazio.
    int confirmar_em(Malha& m);

  private:
    void _preencher_faltantes(size_t novos);
    void _desfazer_indices();

    ArraysSuperficie _arrays;
    Primitiva _primitiva = Primitiva::TRIANGULOS;
    std::shared_ptr<Material> _material;
    Cor _cor = BRANCO;
    Vetor3 _normal{0, 1, 0};
    Vetor2 _uv{0};
    bool _tem_cor = false, _tem_normal = false, _tem_uv = false;
    bool _suave = true;
};

}  // namespace motor
