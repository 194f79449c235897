// Desenho dos estilos de caixa: caixa plana como anel de borda + miolo (caminhos de mesmo número
// de pontos, sem fresta entre eles) e nove fatias esticadas ou ladrilhadas.
#include "motor/ui/estilo_caixa.hpp"

#include "motor/render/textura.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Left plus right for the width, top plus bottom for the height, following the index order of
// Lado.
Vetor2 EstiloCaixa::tamanho_minimo() const {
    return Vetor2(_margens[0] + _margens[2], _margens[1] + _margens[3]);
}

// A rectangle narrower than its margins gives size 0, not a negative one: width 10 with margins 8
// and 8 would be -6.
Retangulo EstiloCaixa::area_conteudo(const Retangulo& r) const {
    Retangulo c(r.posicao + Vetor2(_margens[0], _margens[1]), r.tamanho - tamanho_minimo());
    c.tamanho = glm::max(c.tamanho, Vetor2(0));
    return c;
}

// Draws the box in one of two ways: plain rectangles when no corner is rounded, otherwise a convex
// polygon with a ring around it for the border. A border or fill with zero alpha counts as absent,
// and with neither present nothing is drawn.
void EstiloCaixaPlana::desenhar(Desenho2D& d, const Retangulo& r) const {
    if (r.vazio()) return;
    const auto& b = larguras_borda;
    const bool com_borda = (b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0) && cor_borda.a > 0;
    const bool com_centro = desenhar_centro && cor_fundo.a > 0;
    if (!com_borda && !com_centro) return;
    const float maior_raio = std::max({raios[0], raios[1], raios[2], raios[3]});

    // Sem cantos arredondados a caixa fica nítida: faixas e retângulo, sem franja.
    if (maior_raio <= 0) {
        const Retangulo dentro(r.posicao + Vetor2(b[0], b[1]),
                               glm::max(r.tamanho - Vetor2(b[0] + b[2], b[1] + b[3]), Vetor2(0)));
        if (com_borda) {
            const Vetor2 p = r.posicao, t = r.tamanho;
            // Top and bottom strips take the full width and the side strips fit between them. In a
            // box 40 high with borders of 2, the sides are 36 high. No corner is painted twice,
            // which would show with a translucent border.
            d.retangulo(Retangulo(p.x, p.y, t.x, b[1]), cor_borda);
            d.retangulo(Retangulo(p.x, p.y + t.y - b[3], t.x, b[3]), cor_borda);
            d.retangulo(Retangulo(p.x, p.y + b[1], b[0], t.y - b[1] - b[3]), cor_borda);
            d.retangulo(Retangulo(p.x + t.x - b[2], p.y + b[1], b[2], t.y - b[1] - b[3]), cor_borda);
        }
        // With a border the fill covers only the inside, so a translucent border does not blend
        // with it.
        if (com_centro) d.retangulo(com_borda ? dentro : r, cor_fundo);
        return;
    }

    // Larger radii get more points, from 2 to 16: radius 8 gives ceil(4.8) + 1 = 6. The largest
    // radius decides for all four corners.
    const int pontos =
        pontos_canto > 0 ? pontos_canto : std::clamp(int(std::ceil(maior_raio * 0.6f)) + 1, 2, 16);
    const std::vector<Vetor2> externo = Desenho2D::caminho_arredondado(r, raios.data(), pontos);
    if (!com_borda) {
        d.poligono_convexo(externo, cor_fundo, suavizado);
        return;
    }
    const Retangulo dentro(r.posicao + Vetor2(b[0], b[1]),
                           glm::max(r.tamanho - Vetor2(b[0] + b[2], b[1] + b[3]), Vetor2(0)));
    // Raio interno: o externo menos a borda mais grossa dos dois lados do canto.
    const float ri[4] = {
        std::max(raios[0] - std::max(b[0], b[1]), 0.0f), std::max(raios[1] - std::max(b[2], b[1]), 0.0f),
        std::max(raios[2] - std::max(b[2], b[3]), 0.0f), std::max(raios[3] - std::max(b[0], b[3]), 0.0f)};
    // Uses the same point count as the outer path, which the ring needs to join the two point by
    // point.
    const std::vector<Vetor2> interno = Desenho2D::caminho_arredondado(dentro, ri, pontos);
    // Drawn without smoothing, since this edge meets the ring; a soft edge here would let the
    // background show through at the seam.
    if (com_centro && !dentro.vazio()) d.poligono_convexo(interno, cor_fundo, false);
    d.anel(externo, interno, cor_borda, suavizado);
}

// The slice widths in fatias add nothing to the minimum size; only the content margins count.
Vetor2 EstiloCaixaTextura::tamanho_minimo() const {
    return EstiloCaixa::tamanho_minimo();
}

namespace {

// Divide [inicio, inicio+comprimento) do destino em pedaços de uma fatia de origem de tamanho `origem`.
struct Pedaco {
    float destino_inicio, destino_tamanho;
    float origem_inicio, origem_tamanho;  // relativos à fatia de origem
};

// Works on one axis. For a length of 100 and a source of 30, ESTICAR gives one piece of 100,
// LADRILHAR gives 30, 30, 30 and 10, and LADRILHAR_AJUSTE rounds 3.33 to 3 pieces of about 33.3. A
// length or source of zero or less gives no pieces, so an empty slice draws nothing.
std::vector<Pedaco> repartir(float inicio, float comprimento, float origem, ModoFatia modo) {
    std::vector<Pedaco> saida;
    if (comprimento <= 0 || origem <= 0) return saida;
    if (modo == ModoFatia::ESTICAR) {
        saida.push_back({inicio, comprimento, 0, origem});
    } else if (modo == ModoFatia::LADRILHAR) {
        // Ladrilhos no tamanho natural; o último é cortado.
        for (float x = 0; x < comprimento - 1e-3f; x += origem) {
            // The cut piece takes the same length from the source, so it keeps its scale. The
            // small tolerance in the loop avoids an extra sliver of a tile caused by float
            // rounding.
            const float t = std::min(origem, comprimento - x);
            saida.push_back({inicio + x, t, 0, t});
        }
    } else {
        // Número inteiro de ladrilhos, esticados para fechar a medida.
        const int n = std::max(1, int(std::lround(comprimento / origem)));
        const float t = comprimento / float(n);
        for (int i = 0; i < n; ++i) saida.push_back({inicio + t * float(i), t, 0, origem});
    }
    return saida;
}

}  // namespace

void EstiloCaixaTextura::desenhar(Desenho2D& d, const Retangulo& r) const {
    if (!textura || r.vazio() || textura->largura() <= 0 || textura->altura() <= 0) return;
    const Retangulo reg = regiao.tamanho == Vetor2(0)
                              ? Retangulo(0, 0, float(textura->largura()), float(textura->altura()))
                              : regiao;
    // Fatias maiores que o destino encolhem na proporção.
    float fe = fatias[0], ft = fatias[1], fd = fatias[2], fb = fatias[3];
    // Side slices of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, leaving no width
    // for the middle. Only the destination shrinks; the whole slice is still read from the
    // texture.
    const float esc_h = fe + fd > r.tamanho.x && fe + fd > 0 ? r.tamanho.x / (fe + fd) : 1.0f;
    const float esc_v = ft + fb > r.tamanho.y && ft + fb > 0 ? r.tamanho.y / (ft + fb) : 1.0f;
    const float de = fe * esc_h, dd = fd * esc_h, dt = ft * esc_v, db = fb * esc_v;

    // Index 0, 1 and 2 are the left, middle and right columns, or the top, middle and bottom rows.
    // The arrays starting with d are positions and sizes on screen, those starting with o are the
    // matching ones in texture pixels, so both sets must keep the same order.
    const float dx[3] = {r.posicao.x, r.posicao.x + de, r.fim().x - dd};
    const float dw[3] = {de, r.tamanho.x - de - dd, dd};
    const float dy[3] = {r.posicao.y, r.posicao.y + dt, r.fim().y - db};
    const float dh[3] = {dt, r.tamanho.y - dt - db, db};
    const float ox[3] = {reg.posicao.x, reg.posicao.x + fe, reg.fim().x - fd};
    const float ow[3] = {fe, reg.tamanho.x - fe - fd, fd};
    const float oy[3] = {reg.posicao.y, reg.posicao.y + ft, reg.fim().y - fb};
    const float oh[3] = {ft, reg.tamanho.y - ft - fb, fb};

    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !desenhar_centro) continue;
            // Corners stretch on both axes. The top and bottom edges follow modo_h along their
            // width, the left and right edges follow modo_v along their height, and the centre
            // follows both.
            const auto ph = repartir(dx[i], dw[i], ow[i], i == 1 ? modo_h : ModoFatia::ESTICAR);
            const auto pv = repartir(dy[j], dh[j], oh[j], j == 1 ? modo_v : ModoFatia::ESTICAR);
            // Each vertical piece is combined with each horizontal one: a centre split into 3
            // columns and 2 rows takes 6 draws.
            for (const Pedaco& a : pv)
                for (const Pedaco& b : ph)
                    d.textura_regiao(
                        textura,
                        Retangulo(b.destino_inicio, a.destino_inicio, b.destino_tamanho, a.destino_tamanho),
                        Retangulo(ox[i] + b.origem_inicio, oy[j] + a.origem_inicio, b.origem_tamanho,
                                  a.origem_tamanho),
                        modular);
        }
    }
}

}  // namespace motor
