// Kit: o emblema da cidade do pântano (campo verde, aro de ouro, tridente de ouro e espiral de sálvia),
// pintado pixel a pixel uma vez por programa, o pano do estandarte com o emblema tecido, o estandarte
// pendurado numa travessa, o disco do emblema, o portal de tronco retorcido com paliçada, e os troféus
// crânio de fera e chifres.
#include <algorithm>
#include <cmath>

#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu {

using motor::Cor;
using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

namespace {

// Narrows the generator's double to float. Every call advances the kit's random sequence, so
// adding, dropping or reordering a draw changes all the pieces drawn after it.
float U(motor::Aleatorio& r, float a, float b) {
    return float(r.real(double(a), double(b)));
}

const Cor VERDE = Cor::hex("355043"), OURO = Cor::hex("d8b97a"), SALVIA = Cor::hex("8bcb9d");
const Cor PANO = Cor::hex("241f1b"), BORDA_MARROM = Cor::hex("5a4630"), LISTRA = Cor::hex("b89a5e");

// Scales the three colour channels by 1 - a and leaves alpha alone: a = 0.25 keeps 75% of the
// colour. Nothing is clamped, so a has to stay between 0 and 1.
Cor escurecida(const Cor& c, float a) {
    return Cor(c.r * (1 - a), c.g * (1 - a), c.b * (1 - a), c.a);
}

// Clareia para o branco pela fração a; a negativo escurece.
Cor clareada(const Cor& c, float a) {
    // The weave passes fractions from about -0.03 to 0.07. Without this branch a negative one
    // would subtract a share of the distance to white, which hits dark colours hard: red 0.14 at
    // -0.03 would drop to about 0.115 instead of 0.137.
    if (a < 0) return escurecida(c, -a);
    return Cor(c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a, c.a);
}

// Linear blend where w = 0 gives c and w = 1 gives alvo. Alpha is blended too, so a caller that
// wants true layering must set alpha itself afterwards.
Cor misturada(const Cor& c, const Cor& alvo, float w) {
    return Cor(c.r + (alvo.r - c.r) * w, c.g + (alvo.g - c.g) * w, c.b + (alvo.b - c.b) * w,
               c.a + (alvo.a - c.a) * w);
}

// Takes disc coordinates, with the centre at 0 and the rim at 1. Image rows grow downwards, so
// negative y is the upper half and the prongs point up. Working on the absolute x mirrors the
// shape, so one test covers both side prongs.
bool no_tridente(float x, float y) {
    const float ax = std::abs(x);
    if (ax < 0.065f && y > -0.62f && y < 0.55f) return true;                        // haste
    if (std::abs(y + 0.18f) < 0.06f && ax < 0.42f) return true;                     // travessa
    if (ax < 0.065f && y > -0.78f && y <= -0.62f) return true;                      // dente do meio
    if (std::abs(ax - 0.38f) < 0.06f && y > -0.58f && y < -0.12f) return true;      // dentes dos lados
    // A triangle whose half-width grows from 0 at y = -0.82 to 0.14 at y = -0.62; at y = -0.72 it
    // is 0.07. The middle prong is wider than this until about y = -0.727, so the barbs stick out
    // only below that height.
    if (y > -0.82f && y <= -0.62f && ax < 0.14f * (y + 0.82f) / 0.2f) return true;  // ponta do meio
    // The same triangle for the side prongs, centred on 0.38 and reaching a half-width of 0.12,
    // twice that of the prong, which forms the barb.
    if (y > -0.74f && y <= -0.58f && std::abs(ax - 0.38f) < 0.12f * (y + 0.74f) / 0.16f) return true;
    return false;
}

// Plano vertical largura × altura virado para +z, com cortes ao longo da altura.
std::shared_ptr<motor::Malha> pano(float largura, float altura, int cortes) {
    motor::ArraysSuperficie a;
    // Cuts split the height into one more band than their number: 6 cuts give 7 bands, 8 rows and
    // 16 vertices.
    const int linhas = cortes + 1;
    for (int i = 0; i <= linhas; ++i) {
        const float v = float(i) / float(linhas);
        for (int j = 0; j <= 1; ++j) {
            // The plane is centred on its own origin, with v = 0 on the top edge, so whoever hangs
            // it from the top has to lower it by half its height.
            a.posicoes.emplace_back((float(j) - 0.5f) * largura, (0.5f - v) * altura, 0.0f);
            a.normais.emplace_back(0, 0, 1);
            a.uvs.emplace_back(float(j), v);
        }
    }
    for (int i = 0; i < linhas; ++i) {
        const auto b = uint32_t(2 * i);
        // Each row adds a left and a right vertex, so b is the band's top left corner and b + 2
        // the one below it. The first band gives 0, 2, 3 and 0, 3, 1, both counter-clockwise seen
        // from +z, in agreement with the normals.
        for (uint32_t k : {b, b + 2, b + 3, b, b + 3, b + 1}) a.indices.push_back(k);
    }
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

}  // namespace

// Decides each pixel on its own by its distance d from the centre, then paints in layers where the
// later one wins: green field, ring or groove, spiral, trident. With aro false the field reaches
// the rim.
motor::Imagem Kit::_desenhar_emblema(int lado, const Cor& fundo, bool aro) {
    motor::Imagem img(lado, lado);
    const float r = float(lado) / 2;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            // The half pixel samples the pixel's centre and keeps the picture symmetric: for lado
            // = 256, column 0 lands on -0.996 and column 255 on +0.996.
            const Vetor2 p = (Vetor2(float(x) + 0.5f, float(y) + 0.5f) - Vetor2(r)) / r;
            const float d = glm::length(p);
            if (d > 1.0f) {
                img.definir_pixel(x, y, motor::Pixel::de_cor(fundo));
                continue;
            }
            Cor c = escurecida(VERDE, 0.25f * d);
            bool campo = true;
            if (aro && d > 0.86f) {
                // The gold is brightest along the middle of the ring: it is darkened by 0.15 at d
                // = 0.93 and by 0.35 at both edges, 0.86 and 1.0, which makes the ring look
                // rounded.
                c = escurecida(OURO, 0.15f + 0.2f * std::abs(d - 0.93f) / 0.07f);
                campo = false;
            } else if (aro && d > 0.82f) {
                // A dark groove between 0.82 and 0.86 separates ring and field. It is tested after
                // the ring, so the lower bound alone is enough here.
                c = escurecida(VERDE, 0.55f);
                campo = false;
            }
            if (campo) {
                const float cy = p.y - 0.28f;
                const float rho = std::sqrt(p.x * p.x + cy * cy);
                // The phase grows with the radius and falls with the angle, so points of equal
                // phase lie on a spiral arm around a centre 0.28 below the middle of the disc.
                float fase = std::fmod(9.0f * rho - 1.43f * std::atan2(cy, p.x), motor::TAU);
                // fmod keeps the sign of its first argument. Without this shift every negative
                // phase would pass the fase < 1.1 test and fill in the gaps between the arms.
                if (fase < 0) fase += motor::TAU;
                if (rho < 0.42f && p.y > 0.05f && fase < 1.1f) c = escurecida(SALVIA, 0.1f);
                // Comes after the spiral so that the shaft crosses over it where they meet.
                if (no_tridente(p.x, p.y)) c = OURO;
            }
            // (1 - d) * r is the distance to the rim in pixels, so the edge fades over roughly one
            // pixel at any size. With r = 128 and d = 0.995 that is 0.64 pixels and an alpha of
            // about 0.58.
            c.a = std::clamp((1.0f - d) * r * 0.9f, 0.0f, 1.0f);
            img.definir_pixel(x, y, motor::Pixel::de_cor(c));
        }
    return img;
}

std::shared_ptr<motor::Textura> Kit::textura_emblema() {
    // Desenhada uma vez por programa e dividida por todos os kits.
    static std::shared_ptr<motor::Textura> _emblema;
    // Later calls only pay for the null test. The static pointer keeps its own reference, so the
    // texture outlives the kits and materials that use it.
    if (!_emblema) _emblema = motor::Textura::de_imagem(_desenhar_emblema(256, Cor(0, 0, 0, 0), true), false);
    return _emblema;
}

// The order matters: the weave and border fill the whole image, the emblem is blended over them,
// the stripes go on top, and the fringe clears alpha last so that nothing paints over it.
motor::Imagem Kit::_desenhar_estandarte() {
    const int L = 128, A = 320;
    motor::Imagem img(L, A);
    for (int y = 0; y < A; ++y)
        for (int x = 0; x < L; ++x) {
            // The two sines together stay within 0.05 either way, which gives a faint thread
            // pattern tied to the pixel grid.
            const float f = 0.03f * std::sin(0.9f * float(y)) + 0.02f * std::sin(1.3f * float(x));
            Cor c = clareada(PANO, f + 0.02f);
            if (x < 6 || x > 121) c = misturada(c, BORDA_MARROM, 0.7f);
            img.definir_pixel(x, y, motor::Pixel::de_cor(c));
        }
    // At 110 pixels wide and offset by 9 and 70, the emblem covers columns 9 to 118 and rows 70 to
    // 179. Changing its size means checking that it still fits the 128 columns.
    const motor::Imagem em = _desenhar_emblema(110, Cor(0, 0, 0, 0), true);
    for (int y = 0; y < em.altura(); ++y)
        for (int x = 0; x < em.largura(); ++x) {
            const Cor s = em.pixel(x, y).cor();
            const Cor d = img.pixel(9 + x, 70 + y).cor();
            Cor o = misturada(d, s, s.a);
            // Replaces the alpha that misturada interpolated with that of one layer over another.
            // For an emblem edge of 0.5 on opaque cloth, interpolation gives 0.75 and would leave
            // a translucent outline; this gives 1.
            o.a = s.a + d.a * (1 - s.a);
            img.definir_pixel(9 + x, 70 + y, motor::Pixel::de_cor(o));
        }
    // Two pairs of one-pixel lines, above and below the emblem's rows, that stop short of the
    // brown border.
    for (int y : {36, 42, 250, 256})
        for (int x = 10; x <= 117; ++x) img.definir_pixel(x, y, motor::Pixel::de_cor(LISTRA));
    // Franja rasgada embaixo (o material é opaco: só aparece se um dia o pano for recortado pelo alfa).
    for (int x = 0; x < L; ++x) {
        const float fx = 0.37f * float(x);
        // Keeps the columns whose fraction is in the upper half, an irregular pattern of about one
        // in two: x = 0 and x = 1 (0.37) are cut, x = 2 (0.74) stays.
        if (fx - std::floor(fx) >= 0.5f) continue;
        // The tear starts between rows 301 and 317, varying by column: x = 1 gives 301 + 7 = 308.
        // Each cut column therefore loses at least three rows.
        const int desde = 301 + int(std::fmod(7.3f * float(x), 17.0f));
        for (int y = desde; y < A; ++y) {
            motor::Pixel p = img.pixel(x, y);
            p.a = 0;
            img.definir_pixel(x, y, p);
        }
    }
    return img;
}

std::shared_ptr<motor::Textura> Kit::textura_estandarte() {
    static std::shared_ptr<motor::Textura> _estandarte;
    // Drawn on the first request and shared from then on, so a change to this texture would show
    // on every banner.
    if (!_estandarte) _estandarte = motor::Textura::de_imagem(_desenhar_estandarte(), true);
    return _estandarte;
}

// topo is the middle of the crossbar, and rot_y is in degrees. The node belongs to pai; the
// pointer returned is only for further placement.
motor::No3D* Kit::estandarte(motor::No& pai, const Vetor3& topo, float largura, float altura, float rot_y) {
    auto* g = pai.criar_filho<motor::No3D>(nome("Estandarte"));
    g->definir_posicao_rotacao(topo, Vetor3(0, rot_y, 0));
    LoteDuplo travessa;
    tronco(travessa, Vetor3(-0.6f * largura, 0, 0), Vetor3(0.6f * largura, 0, 0), 0.04f, 0.04f, 5);
    concluir(*g, travessa, m("madeira_seca"), "Travessa", false);
    auto mat = motor::MaterialPadrao::criar();
    mat->textura_albedo = textura_estandarte();
    mat->rugosidade = 1.0f;
    // The cloth is a single sheet with normals towards +z, so its back would vanish if faces were
    // culled.
    mat->descartar_faces = motor::Faces::NENHUMA;
    auto* no = g->criar_filho<motor::InstanciaMalha>("Pano", pano(largura, altura, 6), mat);
    // Lowers the centred sheet by half its height plus a gap: with altura = 2 the centre sits at
    // -1.05 and the top edge at -0.05, just under the crossbar.
    no->definir_posicao(Vetor3(0, -altura / 2 - 0.05f, 0));
    no->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    // For a banner the base is its rotation in radians, which animar adds the sway to, hence the
    // conversion. The random phase keeps neighbouring banners out of step.
    animadas.push_back(Animada{motor::Fraco<motor::No3D>(g), Vetor3(0, motor::radianos(rot_y), 0),
                               U(rng, 0.0f, 1.0f) * motor::TAU, "estandarte"});
    return g;
}

motor::No3D* Kit::emblema(motor::No& pai, const Vetor3& pos, float diametro, float rot_y) {
    auto* g = pai.criar_filho<motor::No3D>(nome("Emblema"));
    g->definir_posicao_rotacao(pos, Vetor3(0, rot_y, 0));
    Lote disco;
    // The wood reaches 0.06 beyond the picture all round: a diameter of 2.3 gives a disc of radius
    // 1.21.
    const float r = diametro / 2 + 0.06f;
    primitiva(disco, *cilindro_m(r, r, 0.16f, 24),
              Transformacao(giro_eixo(Vetor3(1, 0, 0), 90.0f), Vetor3(0)), motor::BRANCO);
    concluir(*g, disco, m("madeira_molhada"), "Disco", true);
    auto mat = motor::MaterialPadrao::criar();
    mat->textura_albedo = textura_emblema();
    mat->transparencia = motor::Transparencia::TESOURA_ALFA;
    // The picture is a square with transparent corners. The cut at 0.5 drops them and leaves a
    // round face without needing blending.
    mat->limiar_alfa = 0.5f;
    mat->rugosidade = 0.6f;
    mat->especular = 0.6f;
    // Both faces use the same quad and neither is turned, so one of them is seen from its back.
    mat->descartar_faces = motor::Faces::NENHUMA;
    const auto quad = motor::malha_quad(Vetor2(diametro, diametro));
    // The disc is 0.16 thick, so its sides lie at 0.08. The extra 0.005 keeps the picture from
    // flickering against the wood.
    for (float z : {0.085f, -0.085f}) {
        auto* f = g->criar_filho<motor::InstanciaMalha>("Face", quad, mat);
        f->definir_posicao(Vetor3(0, 0, z));
        f->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    }
    medidas.push_back(motor::Valor{{"tipo", "emblema"}, {"diametro", diametro}});
    return g;
}

// Point k of the leaning trunk, on a cubic Bézier curve cut into 14 segments, with k from 0 to 14.
// The curve touches only p0 and p3; p1 and p2 merely pull it, so it tops out near y = 10.3 rather
// than 12.8.
Vetor3 Kit::ponto_arco(float largura, int k) {
    const float M = largura / 2;
    const Vetor3 p0(-M - 0.2f, -1.0f, 0.3f), p1(-M - 1.4f, 7.5f, 0.0f), p2(0.2f * M, 12.8f, -0.2f),
        p3(M + 0.3f, 9.2f, 0.0f);
    const float t = float(k) / 14.0f, u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// Builds straight into g, whose origin is the middle of the opening at ground level. Pieces gather
// in three batches, one per material, and are closed together near the end.
RegistroPortal Kit::portal(motor::No3D& g, float largura) {
    const float M = largura / 2;
    Lote troncos, cordas, ossos;
    const auto raio = [](float t) { return 0.95f + (0.42f - 0.95f) * t; };
    for (int k = 0; k < 14; ++k) {
        // Only the starting radius is jittered, so neighbouring segments meet with a step of up to
        // 0.03 that reads as knotty wood.
        const float ra = raio(float(k) / 14.0f) + U(rng, -0.03f, 0.03f);
        tronco(troncos, ponto_arco(largura, k), ponto_arco(largura, k + 1), ra, raio(float(k + 1) / 14.0f),
               9);
    }
    const Vetor3 p0 = ponto_arco(largura, 0);
    for (int k = 0; k < 5; ++k) {
        const float a = motor::TAU * float(k) / 5.0f + 0.4f;
        // Five roots, 72 degrees apart, leave the trunk at y = 0.2 and end at y = -1.2, below the
        // ground.
        tronco(troncos, p0 + Vetor3(0, 1.2f, 0), p0 + Vetor3(2.2f * std::cos(a), -0.2f, 1.8f * std::sin(a)),
               0.4f, 0.12f, 6);
    }
    tronco(troncos, Vetor3(M + 0.3f, -1.0f, 0), Vetor3(M + 0.35f, 9.6f, 0.05f), 0.62f, 0.5f, 9);
    amarracao(cordas, Vetor3(M + 0.35f, 8.6f, 0.05f), 0.52f, 4);
    amarracao(cordas, ponto_arco(largura, 5), raio(5.0f / 14.0f), 3);
    c.colisor_cilindro(g, 0.9f, 6.0f, Vetor3(-M - 0.2f, 2.0f, 0.3f));
    c.colisor_cilindro(g, 0.62f, 9.0f, Vetor3(M + 0.3f, 3.5f, 0));

    const Vetor3 alto = ponto_arco(largura, 9);
    emblema(g, Vetor3(alto.x, alto.y - 3.0f, 0.1f), 2.3f);
    // The ropes end on the disc's rim: at 0.7 to the side, a radius of 1.21 reaches about 0.99
    // above its centre, which hangs 3.0 below alto, so the rim is about 2.0 below.
    for (float s : {-1.0f, 1.0f})
        tronco(cordas, alto + Vetor3(0.55f * s, -0.35f, 0.1f), Vetor3(alto.x + 0.7f * s, alto.y - 2.0f, 0.1f),
               0.03f, 0.03f, 4);
    for (int k : {4, 6, 11}) {
        const Vetor3 p = ponto_arco(largura, k);
        tronco(cordas, p, p - Vetor3(0, 1.4f, 0), 0.02f, 0.02f, 4);
        // The zero radius comes second here and first on the stake tips, so these cones point the
        // opposite way, downwards. Each overlaps the end of its cord slightly.
        primitiva(ossos, *cilindro_m(0.1f, 0.0f, 0.45f, 5), Transformacao(p - Vetor3(0, 1.6f, 0)),
                  motor::BRANCO);
    }
    for (float s : {-1.0f, 1.0f}) {
        const float x0 = 2.3f * s, x1 = s * (M + 3.0f);
        // With largura = 8 each side runs from 2.3 to 7.0, and 4.7 / 0.55 gives 8 stakes. Any
        // positive largura leaves at least 0.7, so n is never zero in the division below.
        const int n = int(std::abs(x1 - x0) / 0.55f);
        for (int k = 0; k < n; ++k) {
            const float x = x0 + (x1 - x0) * (float(k) + 0.5f) / float(n);
            const float h = U(rng, 4.6f, 5.6f);
            tronco(troncos, Vetor3(x, -0.6f, -1.6f), Vetor3(x, h, -1.6f), 0.27f, 0.25f, 7);
            // The 0.6 tall cone is centred, so raising it by 0.3 sets its base exactly on top of
            // the stake.
            primitiva(troncos, *cilindro_m(0.0f, 0.25f, 0.6f, 7), Transformacao(Vetor3(x, h + 0.3f, -1.6f)),
                      motor::BRANCO);
        }
        for (float y : {3.4f, 1.0f})
            tronco(troncos, Vetor3(x0, y, -1.3f), Vetor3(x1, y, -1.3f), 0.12f, 0.12f, 6);
        for (int k = 0; k < 3; ++k) {
            const float x = x0 + (x1 - x0) * (float(k) + 0.8f) / 4.2f;
            primitiva(troncos, *caixa_m(Vetor3(1.0f, 1.8f, 0.14f)), Transformacao(Vetor3(x, 2.2f, -1.24f)),
                      desgaste(0.0f, 0.2f, 0.0f));
            for (int r = 0; r < 3; ++r)
                primitiva(ossos, *caixa_m(Vetor3(0.12f, 0.34f, 0.06f)),
                          Transformacao(giro_eixo(Vetor3(0, 0, -1), -25.0f + 25.0f * float(r)),
                                        Vetor3(x - 0.3f + 0.3f * float(r), 2.3f, -1.14f)),
                          motor::BRANCO);
        }
        // One box per side stands in for all its stakes, leaving the gap between -2.3 and 2.3 free
        // to walk through.
        auto* pal =
            c.colisor(g, std::make_shared<motor::FormaCaixa>(Vetor3(std::abs(x1 - x0), 5.0f, 0.6f)),
                      Vetor3((x0 + x1) / 2, 2.5f, -1.6f), Vetor3(0), Vetor3(std::abs(x1 - x0), 5.0f, 0.6f));
        pal->definir_nome("ColisaoPalicada");
    }
    tronco(troncos, Vetor3(-2.7f, 4.9f, -1.5f), Vetor3(2.7f, 4.9f, -1.5f), 0.3f, 0.3f, 8);
    concluir(g, troncos, m("casca"), "Troncos", true);
    concluir(g, cordas, m("corda"), "Cordas", false);
    concluir(g, ossos, m("osso"), "Ossos", true);
    // The trophies sit at fixed places that ignore largura, so the palisade must reach past x =
    // 4.2 to be behind them.
    cranio_fera(g, Vetor3(4.1f, 3.5f, -1.0f), 1.25f, -12.0f);
    chifres(g, Vetor3(4.2f, 1.8f, -1.05f), 1.0f);
    for (float s : {-1.0f, 1.0f}) braseiro(g, Vetor3(2.9f * s, 0.0f, -0.3f), 1.5f, 1.1f);
    medidas.push_back(
        motor::Valor{{"tipo", "portal"}, {"altura", 12.8f}, {"largura", largura}, {"abertura", 4.6f}});
    // 4.6 is twice the 2.3 where the palisade starts, and -1.6 is the depth of its stakes. Both
    // are written by hand, here and in the code above, so they must change together. alto is in
    // g's own space.
    return RegistroPortal{4.6f, -1.6f, alto};
}

void Kit::cranio_fera(motor::No& pai, const Vetor3& pos, float escala, float rot_y) {
    auto* g = pai.criar_filho<motor::No3D>(nome("CranioDeFera"));
    g->definir_posicao_rotacao(pos, Vetor3(0, rot_y, 0), Vetor3(escala));
    Lote cranio, orbitas;
    // Scales along each axis and then moves, which turns plain spheres into the flattened
    // braincase and the long snout.
    const auto escalada = [](const Vetor3& e, const Vetor3& p) {
        return Transformacao(motor::Matriz3(Vetor3(e.x, 0, 0), Vetor3(0, e.y, 0), Vetor3(0, 0, e.z)), p);
    };
    primitiva(cranio, *motor::malha_esfera(0.55f, 0.9f, 10, 6),
              escalada(Vetor3(1, 0.85f, 1.1f), Vetor3(0, 0.2f, 0)), motor::BRANCO);
    primitiva(cranio, *motor::malha_esfera(0.32f, 0.5f, 8, 5),
              escalada(Vetor3(0.9f, 0.7f, 2.4f), Vetor3(0, -0.05f, 0.75f)), motor::BRANCO);
    for (float s : {-1.0f, 1.0f}) {
        const Vetor3 b(0.22f * s, -0.25f, 1.05f);
        tronco(cranio, b, b + Vetor3(0.05f * s, -0.55f, 0.12f), 0.08f, 0.05f, 6);
        // The second half of the fang starts at the point and radius where the first ends, so the
        // bend shows no gap.
        tronco(cranio, b + Vetor3(0.05f * s, -0.55f, 0.12f), b + Vetor3(0.02f * s, -0.95f, 0.35f), 0.05f,
               0.005f, 6);
        for (int k = 0; k < 3; ++k)
            primitiva(cranio, *cilindro_m(0.035f, 0.0f, 0.18f, 4),
                      Transformacao(Vetor3(s * (0.1f + 0.05f * float(k)), -0.28f, 0.6f + 0.12f * float(k))),
                      motor::BRANCO);
        tronco(cranio, Vetor3(0.35f * s, 0.55f, -0.1f), Vetor3(0.7f * s, 0.95f, -0.6f), 0.12f, 0.03f, 6);
        primitiva(orbitas, *motor::malha_esfera(0.14f, 0.22f, 6, 4),
                  Transformacao(Vetor3(0.26f * s, 0.28f, 0.5f)), motor::BRANCO);
    }
    concluir(*g, cranio, m("osso"), "Cranio", true);
    // Falls back to the peat material when the builder has no dark one registered.
    const bool tem_escuro = c.mat.count("escuro") > 0;
    concluir(*g, orbitas, m(tem_escuro ? "escuro" : "turfa"), "Orbitas", false);
}

// Adds no node of its own: the points are in pai's space. The size e scales offsets and
// thicknesses but not pos.
void Kit::chifres(motor::No& pai, const Vetor3& pos, float e) {
    Lote st;
    for (float s : {-1.0f, 1.0f}) {
        const Vetor3 a = pos + Vetor3(0.15f * s, 0, 0) * e;
        const Vetor3 b = a + Vetor3(0.7f * s, 0.55f, 0.1f) * e;
        // With e = 1 and s = 1, the main beam goes from x = 0.15 through 0.85 to 1.3, and the
        // tines branch off at b and halfway between a and b.
        const Vetor3 cc = b + Vetor3(0.45f * s, 0.6f, 0) * e;
        tronco(st, a, b, 0.07f * e, 0.05f * e, 5);
        tronco(st, b, cc, 0.05f * e, 0.02f * e, 5);
        tronco(st, b, b + Vetor3(0.05f * s, 0.5f, 0.12f) * e, 0.04f * e, 0.015f * e, 5);
        const Vetor3 meio = (a + b) * 0.5f;
        tronco(st, meio, meio + Vetor3(0.35f * s, 0.05f, 0.1f) * e, 0.035f * e, 0.01f * e, 5);
    }
    concluir(pai, st, m("osso"), "Chifres", true);
}

}  // namespace ididu
