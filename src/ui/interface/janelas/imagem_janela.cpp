// imagem_janela: o SVG rasterizado no dobro do tamanho (nítido em telas densas) e encaixado.
#include "src/ui/interface/janelas/imagem_janela.hpp"

#include "motor/imagem/svg.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/retangulo_textura.hpp"
#include "src/ui/tema.hpp"

#include <cmath>
#include <string>

namespace ididu {

// Returns a control that always has the requested minimum size and gains a texture only when the
// SVG could be rasterised. Pixel sizes are doubled and rounded up, so 33.3 × 20 becomes 67 × 40.
// Ignoring the texture's own size keeps that doubled image from enlarging the layout.
std::unique_ptr<motor::Controle> imagem_janela(std::string_view relativo, motor::Vetor2 tamanho) {
    auto r = std::make_unique<motor::RetanguloTextura>("Imagem");
    r->definir_tamanho_minimo(tamanho);
    r->definir_ignorar_tamanho(true);
    r->definir_modo(motor::ModoEsticar::MANTER_ASPECTO_CENTRADO);
    r->definir_flags_v(motor::TAMANHO_ENCOLHER_CENTRO);
    const int l = static_cast<int>(std::ceil(2 * tamanho.x));
    const int a = static_cast<int>(std::ceil(2 * tamanho.y));
    if (auto img = motor::rasterizar_svg_arquivo(Tema::caminho_recurso(relativo), l, a)) {
        auto t = motor::Textura::de_imagem(std::move(*img), false);
        t->repetir = false;
        r->definir_textura(std::move(t));
    }
    return r;
}

}  // namespace ididu
