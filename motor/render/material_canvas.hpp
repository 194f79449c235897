// MaterialCanvas: descrição, do lado da CPU, de um shader de canvas (2D) usado por lotes da interface.
// O arquivo `assets/shaders/<nome>.glsl` traz os seus uniformes e a função
//     vec4 fragmento_canvas(vec4 cor_textura, vec4 cor_vertice, vec2 uv, vec2 pixel)
// que devolve a cor final (alfa direto). O carregador põe o preâmbulo (#version 330 core ou 300 es),
// o sampler `TEXTURA` (unidade 0, a textura do lote) e o main. Uniformes de textura do material vão
// para as unidades seguintes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "motor/render/uniformes.hpp"

namespace motor {

class MaterialCanvas {
  public:
    // `shader`: "assets/shaders/mascara_circular" (a extensão .glsl é posta pelo carregador se faltar).
    explicit MaterialCanvas(std::string shader);

    const std::string& shader() const { return _shader; }
    uint64_t id() const { return _id; }

    void definir(const std::string& nome, ValorUniforme valor) { _uniformes.definir(nome, std::move(valor)); }
    const ValorUniforme* obter(const std::string& nome) const { return _uniformes.obter(nome); }
    const TabelaUniformes& uniformes() const { return _uniformes; }

    std::shared_ptr<MaterialCanvas> copiar() const;

  private:
    std::string _shader;
    uint64_t _id = 0;
    TabelaUniformes _uniformes;
};

}  // namespace motor
