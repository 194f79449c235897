// RetanguloTextura: cálculo do destino e do UV por modo; RetanguloCor.
#include "motor/ui/retangulo_textura.hpp"

#include "motor/render/textura.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Draws a texture or a flat colour over the area of a control. Setters store a value and then ask
// either for a new minimum size, when the natural size may change, or just for a redraw. Drawing
// goes through colocacao, which turns the mode, the region and the current size into a destination
// rectangle and a UV window, so both are worked out afresh for each draw.
RetanguloTextura::RetanguloTextura(std::string nome) : Controle(std::move(nome)) {
    definir_filtro_mouse(FiltroMouse::PASSAR);
}

void RetanguloTextura::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("RetanguloTextura");
    Controle::tipos_tema(s);
}

void RetanguloTextura::definir_textura(std::shared_ptr<const Textura> t) {
    _textura = std::move(t);
    atualizar_tamanho_minimo();
}

void RetanguloTextura::definir_modo(ModoEsticar m) {
    _modo = m;
    pedir_redesenho();
}

void RetanguloTextura::definir_ignorar_tamanho(bool sim) {
    _ignorar_tamanho = sim;
    atualizar_tamanho_minimo();
}

void RetanguloTextura::definir_espelhar(bool h, bool v) {
    _espelhar_h = h;
    _espelhar_v = v;
    pedir_redesenho();
}

void RetanguloTextura::definir_regiao(const Retangulo& r) {
    _regiao = r;
    atualizar_tamanho_minimo();
}

// The region counts only when both sides are positive; a region of 32 by 0 falls back to the whole
// texture. Without a texture the size is zero.
Vetor2 RetanguloTextura::_tamanho_regiao() const {
    if (!_textura) return Vetor2(0);
    if (_regiao.tamanho.x > 0 && _regiao.tamanho.y > 0) return _regiao.tamanho;
    return Vetor2(float(_textura->largura()), float(_textura->altura()));
}

Vetor2 RetanguloTextura::_tamanho_minimo_proprio() const {
    return _ignorar_tamanho ? Vetor2(0) : _tamanho_regiao();
}

RetanguloTextura::Colocacao RetanguloTextura::colocacao() const {
    Colocacao c;
    const Vetor2 a = tamanho();
    const Vetor2 t = _tamanho_regiao();
    // With nothing to place, the result keeps its default UV of 0 to 1; leaving here also keeps
    // the divisions by t below away from zero.
    if (!_textura || t.x <= 0 || t.y <= 0) return c;
    const Vetor2 tam_tex(float(std::max(1, _textura->largura())), float(std::max(1, _textura->altura())));
    const bool com_regiao = _regiao.tamanho.x > 0 && _regiao.tamanho.y > 0;
    Vetor2 o0 = com_regiao ? _regiao.posicao : Vetor2(0);
    Vetor2 o1 = o0 + t;
    switch (_modo) {
        case ModoEsticar::ESCALAR:
            c.destino = Retangulo(Vetor2(0), a);
            break;
        case ModoEsticar::LADRILHAR:
            c.destino = Retangulo(Vetor2(0), a);
            // The UV window grows with the area, one texel per pixel: 200 pixels over a 64 pixel
            // texture end at 200 / 64 = 3.125, so the image repeats where sampling wraps.
            o1 = o0 + a;
            break;
        case ModoEsticar::MANTER:
            c.destino = Retangulo(Vetor2(0), t);
            break;
        case ModoEsticar::MANTER_CENTRADO:
            // Rounding down keeps the texture on whole pixels: an area of 101 and a texture of 50
            // give 25.5, hence 25. A texture larger than the area gets a negative origin.
            c.destino = Retangulo(glm::floor((a - t) * 0.5f), t);
            break;
        case ModoEsticar::MANTER_ASPECTO:
        case ModoEsticar::MANTER_ASPECTO_CENTRADO: {
            // The smaller ratio makes both sides fit: 100x100 in 200x100 gives min(2, 1) = 1, and
            // centring leaves 50 pixels on each side.
            const float s = std::min(a.x / t.x, a.y / t.y);
            const Vetor2 d = t * s;
            c.destino = Retangulo(_modo == ModoEsticar::MANTER_ASPECTO ? Vetor2(0) : (a - d) * 0.5f, d);
            break;
        }
        case ModoEsticar::MANTER_ASPECTO_COBRIR: {
            // The larger ratio fills both sides and the crop happens in the UV: 100x100 in 200x100
            // gives s = 2, 100x50 texels visible, and v running from 0.25 to 0.75.
            const float s = std::max(a.x / t.x, a.y / t.y);
            const Vetor2 visivel = a / s;
            o0 += (t - visivel) * 0.5f;
            o1 = o0 + visivel;
            c.destino = Retangulo(Vetor2(0), a);
            break;
        }
    }
    c.uv0 = o0 / tam_tex;
    c.uv1 = o1 / tam_tex;
    // Swapping the UV ends mirrors the image while the destination stays put.
    if (_espelhar_h) std::swap(c.uv0.x, c.uv1.x);
    if (_espelhar_v) std::swap(c.uv0.y, c.uv1.y);
    return c;
}

void RetanguloTextura::_desenhar(Desenho2D& d) {
    if (!_textura) return;
    const Colocacao c = colocacao();
    d.quad_uv(_textura, c.destino, c.uv0, c.uv1, BRANCO);
}

RetanguloCor::RetanguloCor(std::string nome, const Cor& cor) : Controle(std::move(nome)), _cor(cor) {}

void RetanguloCor::definir_cor(const Cor& c) {
    _cor = c;
    pedir_redesenho();
}

void RetanguloCor::_desenhar(Desenho2D& d) {
    d.retangulo(Retangulo(Vetor2(0), tamanho()), _cor);
}

}  // namespace motor
