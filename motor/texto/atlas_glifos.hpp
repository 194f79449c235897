// Atlas de glifos: rasteriza glifos (FreeType, cobertura em tons de cinza) sob demanda num tamanho,
// também na variante de contorno (FT_Stroker), e os empacota em páginas Imagem quadradas, abrindo
// páginas novas quando enchem. As páginas são RGBA8 com rgb = 255 e a = cobertura (o shader 2D
// padrão as desenha tingidas pela cor do vértice). Os contadores de versão dizem ao lado da GPU
// quando reenviar uma página.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "motor/imagem/imagem.hpp"
#include "motor/texto/face.hpp"
#include "motor/texto/fonte.hpp"

namespace motor {

struct GlifoNoAtlas {
    int pagina = -1;  // -1: glifo sem pixels (um espaço): nada a desenhar, só o avanço
    int x = 0, y = 0, largura = 0, altura = 0;  // pixels na página
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;       // os mesmos, em 0..1
    // Do ponto da caneta na linha de base ao canto superior esquerdo do bitmap (y para baixo).
    float esquerda = 0;
    float topo = 0;
};

class AtlasGlifos {
  public:
    static constexpr int LADO_PADRAO = 1024;
    // Maior tamanho (pixels por em) e maior raio de contorno rasterizados.
    static constexpr float TAMANHO_MAXIMO = 512.0f;
    static constexpr float CONTORNO_MAXIMO = 64.0f;

    // Lado de cada página, no mínimo 64.
    explicit AtlasGlifos(int lado_pagina = LADO_PADRAO);

    // O glifo no tamanho, com `contorno` > 0 a versão dilatada por esse raio em pixels (para desenhar
    // por baixo do glifo normal). Rasteriza na primeira vez; nullptr quando não rasteriza ou não cabe
    // numa página. O ponteiro vale enquanto o atlas não for limpo.
    const GlifoNoAtlas* glifo(const std::shared_ptr<Face>& face, int peso, uint32_t glifo, float tamanho,
                              float contorno = 0);
    // O glifo de uma moldagem da fonte, na face da cadeia que o deu. Monta a cadeia a cada chamada:
    // para uma linha inteira, pegue fonte.cadeia() uma vez e use a forma acima.
    const GlifoNoAtlas* glifo(const Fonte& fonte, const GlifoPosicionado& g, float tamanho,
                              float contorno = 0);

    int lado_pagina() const { return _lado; }
    int contar_paginas() const { return static_cast<int>(_paginas.size()); }
    const Imagem& pagina(int indice) const { return _paginas.at(indice).imagem; }
    // Sobe a cada glifo escrito ou página criada; a de cada página só quando ela muda.
    uint64_t versao() const { return _versao; }
    uint64_t versao_pagina(int indice) const { return _paginas.at(indice).versao; }
    size_t contar_glifos() const { return _glifos.size(); }

    // Esquece glifos e páginas (a versão sobe).
    void limpar();

  private:
    struct Prateleira {
        int y = 0, altura = 0, x_livre = 0;
    };
    struct Pagina {
        Imagem imagem;
        std::vector<Prateleira> prateleiras;
        int y_livre = 0;
        uint64_t versao = 0;
    };
    struct Chave {
        const Face* face;
        int peso;
        uint32_t glifo;
        int32_t tamanho_26_6;
        int32_t contorno_26_6;
        bool operator==(const Chave&) const = default;
    };
    struct HashChave {
        size_t operator()(const Chave& c) const;
    };

    bool _reservar(int largura, int altura, int& pagina, int& x, int& y);

    int _lado;
    std::vector<Pagina> _paginas;
    std::unordered_map<Chave, std::unique_ptr<GlifoNoAtlas>, HashChave> _glifos;
    // As faces usadas ficam vivas enquanto o atlas guarda glifos delas (a chave usa o endereço).
    std::vector<std::shared_ptr<Face>> _faces;
    uint64_t _versao = 0;
};

}  // namespace motor
