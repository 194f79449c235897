// Lista de desenho 2D: o que a interface entrega ao backend GL a cada quadro. Mora no render (lado CPU)
// para que o backend não dependa da interface.
//
// Convenções (o backend em motor/render/gl segue estas):
// - coordenadas em pixels, origem no canto superior esquerdo do alvo, y para baixo;
// - `cor` é o inteiro 0xRRGGBBAA com alfa NÃO pré-multiplicado; a cor final é textura × cor do vértice
//   (sem textura = branco), misturada com SRC_ALPHA / ONE_MINUS_SRC_ALPHA;
// - páginas do atlas de glifos são RGBA8 com rgb = 255 e a = cobertura, logo o shader padrão as desenha;
//   `texto` só avisa que é atlas (sem mipmaps, filtro linear);
// - os índices formam triângulos; cada lote é uma chamada de desenho, na ordem da lista.
#pragma once

#include "motor/matematica/retangulo.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace motor {

class Textura;
class MaterialCanvas;

struct Vertice2D {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t cor = 0xFFFFFFFFu;
};

struct Lote2D {
    // nullptr = branco liso (cor sólida).
    std::shared_ptr<const Textura> textura;
    // nullptr = shader 2D padrão; senão um shader de canvas (máscara circular...), cujos uniformes
    // de textura o backend liga além de `textura` (que segue na unidade 0).
    std::shared_ptr<const MaterialCanvas> shader;
    // Recorte em pixels (scissor); tamanho zero = sem recorte.
    Retangulo recorte;
    uint32_t primeiro_indice = 0;
    uint32_t contagem_indices = 0;
    bool texto = false;
};

struct ListaDesenho2D {
    // Índice da camada de canvas que a produziu (as listas são desenhadas em ordem crescente).
    int camada = 0;
    // Marca do conteúdo, única no processo (a cópia guarda a mesma): o backend só envia de novo os vértices
    // de uma lista cuja versão mudou. Zero = sem versão (sempre enviada).
    uint64_t versao = 0;
    std::vector<Vertice2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Lote2D> lotes;

    void limpar() {
        vertices.clear();
        indices.clear();
        lotes.clear();
    }
    bool vazia() const { return lotes.empty(); }

    // Quem refaz a lista dá a ela uma versão nova.
    static uint64_t nova_versao() {
        static std::atomic<uint64_t> contador{0};
        return ++contador;
    }
};

// As listas de um quadro, em ordem de camada, sem cópia: quem as entrega as mantém vivas até o desenho.
using ListasDesenho2D = std::vector<const ListaDesenho2D*>;

}  // namespace motor
