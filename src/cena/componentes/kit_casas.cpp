// Kit: telhado de colmo de duas águas (camadas que se sobrepõem, feixes soltos na beira, cumeeira,
// oitões de tábuas e chifres cruzados), a casa de palafitas com varanda, janelas e porta que brilham, e a
// torre de vigia de quatro pernas com braseiro e mastro de estandarte.
#include <algorithm>
#include <cmath>

#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu {

using motor::Cor;
using motor::Transformacao;
using motor::Vetor3;

namespace {

// Builds thatched roofs, the stilt house and the watchtower by appending boxes and logs to
// batches, one per material, which are turned into meshes at the end. The roof method creates no
// node: it writes into the thatch and wood batches of its caller, so house and tower must call it
// before concluding those batches. Double batches hold a near and a far version, and the roof
// fills them differently to save far geometry. Colliders are added separately, as simple shapes
// that ignore the small random offsets. Those offsets come from one shared generator, so adding,
// removing or reordering a draw changes the pieces built afterwards.
float U(motor::Aleatorio& r, float a, float b) {
    return float(r.real(double(a), double(b)));
}

// Feixes de cada ponta de uma fileira de baixo que o telhado de longe guarda.
constexpr int PONTAS_DO_FEIXE = 1;

}  // namespace

// centro is the middle of the roof at eave height, the ridge runs along X and the two slopes fall
// towards -Z and +Z. Both prof and camadas must be above zero, since they end up as divisors. The
// tower's roof, with prof 4.4 and altura 1.9, has h = 2.2, a slope of about 40.8 degrees and a
// slope length of about 2.91.
void Kit::telhado(LoteDuplo& st_colmo, LoteDuplo& st_madeira, const Vetor3& centro, float largura, float prof,
                  float altura, int camadas, bool chifres_) {
    const float h = prof / 2;
    const float alfa = std::atan2(altura, h);
    const float lambda = std::sqrt(altura * altura + h * h);
    const float n = float(camadas);
    // Point on the slope of side s: t = 0 is the ridge, t = 1 the eave, and larger values continue
    // past the eave.
    const auto no_declive = [&](float t, float s) { return centro + Vetor3(0, altura * (1 - t), s * h * t); };
    for (float s : {-1.0f, 1.0f}) {
        const Vetor3 normal(0, std::cos(alfa), s * std::sin(alfa));
        const motor::Matriz3 inclinada = giro_eixo(Vetor3(1, 0, 0), motor::graus(s * alfa));
        for (int k = 0; k < camadas; ++k) {
            // Each layer reaches a little above and below its share so that neighbours overlap.
            // With two layers the ranges are 0 to 0.56 and 0.42 to 1.06, the last one passing the
            // eave. The max stops the top layer from crossing the ridge.
            const float t0 = std::max(float(k) / n - 0.08f, 0.0f);
            const float t1 = float(k + 1) / n + 0.06f;
            // Lower layers are lifted further out. Each lift step is half the 0.32 thickness, so
            // layer 0 fills 0 to 0.32 along the normal and layer 1 fills 0.16 to 0.48, covering
            // the lower edge of the one above.
            const Vetor3 ergue = normal * (0.16f * float(k + 1));
            const Vetor3 meio = no_declive((t0 + t1) / 2, s) + ergue;
            // Cor de desgaste uma só na camada: cortes não mudariam o desenho (o shader só interpola).
            primitiva(st_colmo,
                      *caixa_m(Vetor3(largura + 0.6f + 0.25f * float(k), 0.32f, (t1 - t0) * lambda)),
                      Transformacao(inclinada, meio), desgaste(0.0f, 0.0f, 0.25f * float(k) / n));
            // Feixes soltos pendurados na beira de baixo da camada.
            const Vetor3 beira = no_declive(t1, s) + ergue;
            const float extensao = largura + 0.6f;
            // For the tower, 4.0 / 0.42 gives 9 bundles, which are then spread evenly about 0.44
            // apart.
            const int feixes = int(extensao / 0.42f);
            // De longe, os feixes das camadas de baixo (cobertos pela camada seguinte; de fora só se veem de
            // lado, no vão sob ela) viram uma tira só, que cobre todos os do meio; os das pontas ficam.
            const bool de_baixo = k < camadas - 1 && feixes > 2 * PONTAS_DO_FEIXE;
            // Extents of the bundles left out of the far version. The infinities let the first one
            // set the limits, and de_baixo requires at least three bundles, so there is always one
            // in the middle to measure.
            float x0 = INFINITY, x1 = -INFINITY, maior = 0.0f, e0 = INFINITY, e1 = -INFINITY;
            for (int i = 0; i < feixes; ++i) {
                const float x = -extensao / 2 + (float(i) + 0.5f) * extensao / float(feixes);
                const float jx = U(rng, -0.08f, 0.08f);
                const float solto = U(rng, 0.12f, 0.42f);
                const float extra = U(rng, 0.05f, 0.25f);
                const motor::Matriz3 giro = giro_eixo(Vetor3(1, 0, 0), motor::graus(s * (alfa + extra)));
                // Shifting by half the loose length along the turned axis makes the bundle hang
                // from the edge instead of being centred on it.
                const Vetor3 pos = beira + Vetor3(x + jx, 0, 0) + giro * Vetor3(0, 0, s * solto / 2);
                const auto feixe = caixa_m(Vetor3(0.4f, 0.22f, solto + 0.2f));
                const Transformacao xf(giro, pos);
                const Cor cor = desgaste(0.0f, 0.0f, 0.35f);
                // The near version gets each bundle; the far one gets the same box only when it is
                // not replaced by the strip.
                primitiva(st_colmo.perto, *feixe, xf, cor);
                if (!de_baixo || i < PONTAS_DO_FEIXE || i >= feixes - PONTAS_DO_FEIXE) {
                    primitiva(st_colmo.longe, *feixe, xf, cor);
                    continue;
                }
                // 0.2 is half the width of a bundle, so the strip ends at the outer faces and not
                // at the centres.
                x0 = std::min(x0, x + jx - 0.2f);
                x1 = std::max(x1, x + jx + 0.2f);
                maior = std::max(maior, solto);
                e0 = std::min(e0, extra);
                e1 = std::max(e1, extra);
            }
            if (de_baixo) {
                // Do meio da abertura dos giros: cada feixe, de 0.1 antes da beira a 0.1 depois da ponta,
                // se afasta do eixo da tira no máximo o comprimento vezes o seno de meia abertura.
                const float meio_giro = (e0 + e1) / 2, comprido = maior + 0.2f;
                // The most extreme case: loose length 0.42 and extra angles from 0.05 to 0.25 give
                // a length of 0.62 and half an opening of 0.1 rad. The result is 0.22 + 2 * (0.062
                // + 0.01), about 0.36.
                const float grosso = 0.22f + 2.0f * (comprido * std::sin((e1 - e0) / 2) + 0.01f);
                const motor::Matriz3 giro = giro_eixo(Vetor3(1, 0, 0), motor::graus(s * (alfa + meio_giro)));
                const Vetor3 pos = beira + Vetor3((x0 + x1) / 2, 0, 0) + giro * Vetor3(0, 0, s * maior / 2);
                primitiva(st_colmo.longe, *caixa_m(Vetor3(x1 - x0, grosso, comprido + 0.04f)),
                          Transformacao(giro, pos), desgaste(0.0f, 0.0f, 0.35f));
            }
        }
    }
    // The ridge log passes the roof by 0.5 at both ends and sits 0.18 above the ridge line.
    tronco(st_madeira, centro + Vetor3(-largura / 2 - 0.5f, altura + 0.18f, 0),
           centro + Vetor3(largura / 2 + 0.5f, altura + 0.18f, 0), 0.16f, 0.16f, 6);
    for (float e : {-1.0f, 1.0f}) {
        const float gx = e * (largura / 2 + 0.05f);
        // The gable is filled with vertical boards about 0.4 wide, each cut to the height of the
        // roof at its centre.
        const int tabuas = int(prof / 0.4f);
        for (int k = 0; k < tabuas; ++k) {
            const float z = -h + (float(k) + 0.5f) * prof / float(tabuas);
            const float alt = altura * (1 - std::abs(z) / h);
            // Drops the slivers at the corners. In the tower's roof the first board is at z = -2.0
            // and would be only 0.17 high; the next, at -1.6, has 0.52 and stays.
            if (alt < 0.2f) continue;
            const float inclina = U(rng, -1.0f, 1.0f);
            primitiva(st_madeira, *caixa_m(Vetor3(0.08f, alt, prof / float(tabuas) - 0.03f)),
                      Transformacao(giro_eixo(Vetor3(1, 0, 0), inclina), centro + Vetor3(gx, alt / 2, z)),
                      motor::BRANCO);
        }
        if (!chifres_) continue;
        // The two horns at each end mirror each other in Z and share the same X, so they really
        // cross, at z = 0 and about 0.46 above the ridge. The second log continues each one
        // inwards to a thin tip.
        for (float s : {-1.0f, 1.0f}) {
            const Vetor3 a = centro + Vetor3(gx + 0.3f * e, altura - 0.9f, 0.95f * s);
            const Vetor3 b = centro + Vetor3(gx + 0.35f * e, altura + 1.25f, -0.55f * s);
            tronco(st_madeira, a, b, 0.1f, 0.05f, 6);
            tronco(st_madeira, b, b + Vetor3(0, 0.35f, -0.25f * s), 0.05f, 0.01f, 5);
        }
    }
}

// Local frame: the origin is at ground level under the centre of the room, which spans -W to W and
// -D to D. The front is +Z, with the veranda from D to D + V, and the floor is at height F. Pieces
// go into batches while colliders, lit panes and lanterns go straight to g.
RegistroCasa Kit::casa(motor::No3D& g, const OpcoesCasa& o) {
    const float w = o.largura, d = o.prof, W = w / 2, D = d / 2, F = o.piso, P = o.pe_direito, V = o.varanda,
                T = o.telhado;
    LoteDuplo madeira, colmo, cordas;
    Lote piso, ervas;

    // Palafitas em grade sob a sala e a varanda; só o anel de fora colide.
    const int nx = std::max(2, arredondar(w / 2.6f)), nz = std::max(2, arredondar((d + V) / 2.6f));
    // The grid is inset 0.3 from the edges. With w = 8, nx is 3 and the posts stand at -3.7,
    // -1.23, 1.23 and 3.7.
    const auto gx = [&](int i) { return -W + 0.3f + (w - 0.6f) * float(i) / float(nx); };
    const auto gz = [&](int j) { return -D + 0.3f + (d + V - 0.6f) * float(j) / float(nz); };
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= nz; ++j) {
            const float x = gx(i), z = gz(j);
            const float px = U(rng, -0.15f, 0.15f), pz = U(rng, -0.15f, 0.15f);
            const float r = U(rng, 0.2f, 0.26f);
            // Only the foot is shifted at random; the top stays on the grid, where the beams and
            // the floor expect it. The foot goes 0.8 below the ground.
            tronco(madeira, Vetor3(x + px, -0.8f, z + pz), Vetor3(x, F - 0.12f, z), r, 0.85f * r, 7);
            amarracao(cordas, Vetor3(x, F - 0.7f, z), 0.85f * r, 3);
            if (i == 0 || i == nx || j == 0 || j == nz)
                c.colisor_cilindro(g, r, F + 0.8f, Vetor3(x, (F - 0.8f) / 2, z));
        }
    // These two lines are the first and last rows of the grid, written out. Each brace rises from
    // 0.5 at one post to F - 0.5 at the next.
    for (float z : {-(D - 0.3f), D - 0.3f + V})
        for (int i = 0; i < nx; ++i)
            tronco(madeira, Vetor3(gx(i), 0.5f, z), Vetor3(gx(i + 1), F - 0.5f, z), 0.08f, 0.08f, 5);

    const int tabuas = int(w / PASSO_TABUA);
    for (int k = 0; k < tabuas; ++k) {
        const float x = -W + (float(k) + 0.5f) * 0.34f;
        const float comprimento = d + V + U(rng, -0.2f, 0.1f);
        const float giro = U(rng, -1.0f, 1.0f);
        const float y = F - 0.06f + U(rng, -0.02f, 0.01f);
        // The floor covers room and veranda together, from -D to D + V, so its centre is at V / 2.
        primitiva(piso, *caixa_m(Vetor3(0.31f, ESPESSURA, comprimento)),
                  Transformacao(giro_eixo(Vetor3(0, 1, 0), giro), Vetor3(x, y, V / 2)),
                  desgaste(0.3f, 0.0f, 0.1f));
    }
    // One flat box stands in for the boards, so their small differences in height and turn do not
    // reach whatever walks on them.
    auto* chao = c.colisor(g, std::make_shared<motor::FormaCaixa>(Vetor3(w, ESPESSURA, d + V)),
                           Vetor3(0, F - 0.06f, V / 2), Vetor3(0), Vetor3(w, ESPESSURA, d + V));
    chao->definir_nome("ColisaoPiso");

    // Paredes de tábuas em pé; a frente deixa a porta, as outras uma janela acesa por tábua perto do centro.
    const float H = std::min(Escala::PORTA_HEROICA, P - 0.3f);
    // A wall seen from its own axis: fixo is its constant coordinate and comprimento its length
    // along the other one. ao_longo_x tells which axis is which, so one loop can serve the four
    // walls.
    struct Face {
        bool frente, ao_longo_x;
        float fixo, comprimento;
    };
    const Face faces[] = {
        {true, true, D, w}, {false, true, -D, w}, {false, false, -W, d}, {false, false, W, d}};
    const auto janela = m("janela");
    for (const Face& f : faces) {
        const int n = int(f.comprimento / 0.36f);
        for (int k = 0; k < n; ++k) {
            const float dd = -f.comprimento / 2 + (float(k) + 0.5f) * f.comprimento / float(n);
            const float alt = P + U(rng, -0.05f, 0.08f);
            const auto ponto = [&](float y) {
                return f.ao_longo_x ? Vetor3(dd, y, f.fixo) : Vetor3(f.fixo, y, dd);
            };
            const auto tamanho = [&](float largura, float alto, float grosso) {
                return f.ao_longo_x ? Vetor3(largura, alto, grosso) : Vetor3(grosso, alto, largura);
            };
            // Boards whose centre is within 1.1 of the middle start above the door. The lit pane
            // and the gap in the front colliders use the same 2.2 m opening; change them together.
            if (f.frente && std::abs(dd) < 1.1f) {
                primitiva(madeira, *caixa_m(tamanho(0.36f, P - H, 0.1f)),
                          Transformacao(ponto(F + H + (P - H) / 2)), motor::BRANCO);
                continue;
            }
            bool na_janela = false;
            if (!f.frente)
                for (int j = 0; j < o.janelas; ++j) {
                    // Window centres split the wall evenly: with length 8, one window sits at 0
                    // and two at -1.33 and 1.33. Boards within 0.55 of a centre become window,
                    // which for the single one means four boards.
                    const float cj = -f.comprimento / 2 + f.comprimento * float(j + 1) / float(o.janelas + 1);
                    if (std::abs(dd - cj) <= 0.55f) na_janela = true;
                }
            if (na_janela) {
                // A window board is split in three: wood up to 1.4 above the floor, a lit pane
                // from 1.4 to 2.3, and wood from there to the top. Walls with windows need P above
                // 2.35, or the upper part could reach zero height.
                primitiva(madeira, *caixa_m(tamanho(0.36f, 1.4f, 0.12f)), Transformacao(ponto(F + 0.7f)),
                          desgaste(0.0f, 0.0f, 0.3f));
                const float cima = alt - 2.3f;
                primitiva(madeira, *caixa_m(tamanho(0.36f, cima, 0.12f)),
                          Transformacao(ponto(F + 2.3f + cima / 2)), motor::BRANCO);
                c.caixa(g, tamanho(0.36f * 0.95f, 0.9f, 0.12f * 0.5f), ponto(F + 1.85f), janela);
                continue;
            }
            const float giro = U(rng, -1.5f, 1.5f);
            primitiva(madeira, *caixa_m(tamanho(0.36f, alt, 0.12f)),
                      Transformacao(giro_eixo(Vetor3(0, 1, 0), giro), ponto(F + alt / 2)),
                      desgaste(0.0f, 0.0f, 0.4f));
        }
    }
    // Porta aberta com o interior aceso atrás.
    c.caixa(g, Vetor3(2.2f, H, 0.06f), Vetor3(0, F + H / 2, D - 0.12f), janela);
    // The open leaf is only drawn. It has no collider, so it does not narrow the doorway.
    primitiva(madeira, *caixa_m(Vetor3(1.21f, H, 0.1f)),
              Transformacao(giro_eixo(Vetor3(0, 1, 0), -28.0f), Vetor3(-0.66f, F + H / 2, D + 0.25f)),
              desgaste(0.2f, 0.0f, 0.2f));
    tronco(madeira, Vetor3(-1.4f, F + H + 0.15f, D + 0.12f), Vetor3(1.4f, F + H + 0.15f, D + 0.12f), 0.14f,
           0.14f, 6);
    // Walls collide as whole boxes, so a window is as solid as the boards around it.
    const auto parede = [&](const Vetor3& tam, const Vetor3& pos) {
        auto* corpo = c.colisor(g, std::make_shared<motor::FormaCaixa>(tam), pos, Vetor3(0), tam);
        corpo->definir_nome("ColisaoParede");
    };
    const float yc = F + P / 2;
    parede(Vetor3(w, P, 0.3f), Vetor3(0, yc, -D));
    for (float s : {-1.0f, 1.0f}) {
        parede(Vetor3(0.3f, P, d), Vetor3(s * W, yc, 0));
        // The front is two boxes with the doorway between them. With W = 4 each is 2.9 wide and
        // centred at 2.55, covering 1.1 to 4. W must be greater than 1.1.
        parede(Vetor3(W - 1.1f, P, 0.3f), Vetor3(s * (1.1f + (W - 1.1f) / 2), yc, D));
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            tronco(madeira, Vetor3(sx * W, F - 0.2f, sz * D), Vetor3(sx * W, F + P + 0.3f, sz * D), 0.2f,
                   0.18f, 7);
    // The roof is 1.8 deeper than the room, 0.9 at front and back, and starts 0.35 below the
    // nominal wall height so that no gap shows.
    telhado(colmo, madeira, Vetor3(0, F + P - 0.35f, 0), w, d + 1.8f, T, 3, true);

    if (o.andar_de_cima) {
        // The upper storey is smaller and set back by a tenth of the depth. Its posts begin below
        // the top of the lower walls, hidden by the main roof. It adds no colliders.
        const float w2 = 0.55f * w, d2 = 0.6f * d, y2 = F + P + 0.35f * T, zs = -0.1f * d;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                tronco(madeira, Vetor3(sx * w2 / 2, F + P - 0.3f, sz * d2 / 2 + zs),
                       Vetor3(sx * w2 / 2, y2 + 2.8f, sz * d2 / 2 + zs), 0.16f, 0.15f, 6);
        const int n2 = int(w2 / 0.36f);
        for (float sz : {-1.0f, 1.0f})
            for (int k = 0; k < n2; ++k) {
                const float x = -w2 / 2 + (float(k) + 0.5f) * w2 / float(n2);
                primitiva(madeira, *caixa_m(Vetor3(0.36f, 2.8f, 0.1f)),
                          Transformacao(Vetor3(x, y2 + 1.4f, sz * d2 / 2 + zs)), motor::BRANCO);
            }
        c.caixa(g, Vetor3(0.9f, 0.7f, 0.05f), Vetor3(0, y2 + 1.5f, d2 / 2 + zs + 0.08f), janela);
        telhado(colmo, madeira, Vetor3(0, y2 + 2.5f, zs), w2, d2 + 1.4f, 0.8f * T, 2, true);
    }
    if (V > 0.5f) {
        const float z = D + V - 0.1f;
        for (float s : {-1.0f, 1.0f}) {
            // Three posts on each side, with a rail joining them, leave the middle open. With W =
            // 4 they stand at 3.8, 2.7 and 1.6, so the opening between the inner posts is 3.2 m.
            for (int k = 0; k < 3; ++k) {
                const float x = s * (W - 0.2f - 1.1f * float(k));
                tronco(madeira, Vetor3(x, F - 0.3f, z), Vetor3(x, F + 1.1f, z), 0.09f, 0.08f, 6);
            }
            tronco(madeira, Vetor3(s * (W - 0.2f), F + 1.0f, z), Vetor3(s * (W - 2.4f), F + 1.0f, z), 0.05f,
                   0.05f, 5);
        }
        const int n = o.lanterna ? o.lanternas : 0;
        for (int k = 0; k < n; ++k) {
            // A single lantern is handled apart because the spacing divides by n - 1. With w = 8,
            // two lanterns hang at 3.4 and -3.4. Without a veranda deeper than 0.5 none is placed.
            const float x = n == 1 ? W - 0.6f : W - 0.6f - float(k) * (w - 1.2f) / float(n - 1);
            lanterna(g, Vetor3(x, F + P - 1.0f, D + 0.35f), true);
        }
    }
    for (int k = 0; k < 3; ++k) {
        const float x = -W + 0.8f + 0.5f * float(k);
        // The cord ends at 1.3 below the wall top and the herbs begin at 1.25, so the two overlap
        // and look tied.
        tronco(cordas, Vetor3(x, F + P - 0.4f, D + 0.5f), Vetor3(x, F + P - 1.3f, D + 0.5f), 0.02f, 0.02f, 4);
        primitiva(ervas, *cilindro_m(0.02f, 0.12f, 0.6f, 5),
                  Transformacao(Vetor3(x, F + P - 1.55f, D + 0.5f)), motor::BRANCO);
    }
    // Conclude only here: the roofs, the upper storey and the veranda were still adding to these
    // batches.
    concluir(g, madeira, m("madeira_molhada"), "Madeira", true);
    concluir(g, piso, m("tabua"), "Piso", true);
    concluir(g, colmo, m("colmo"), "Colmo", true);
    concluir(g, ervas, m("folhagem_pantano"), "Ervas", false);
    concluir(g, cordas, m("corda"), "Cordas", false);
    if (o.fumaca) fumaca(g, Vetor3(0.2f * w, F + P + T + 0.2f, 0), 1.0f);
    // The occluder is smaller than the room, 0.3 inside each wall and 0.2 from floor and top, so
    // it does not hide things that show just past the edges of the house.
    c.ocluir(g, Vetor3(w - 0.6f, P - 0.4f, d - 0.6f), Vetor3(0, F + P / 2, 0));
    // The slope uses the same half depth passed to the main roof. If the 1.8 changes there, it has
    // to change here too.
    medidas.push_back(motor::Valor{{"tipo", "casa"},
                                   {"piso", F},
                                   {"pe_direito", P},
                                   {"porta", H},
                                   {"telhado", T},
                                   {"inclinacao", motor::graus(std::atan2(T, (d + 1.8f) / 2))}});
    // Both points are at floor height on the centre line: one 0.8 outside the door, the other at
    // the outer edge of the veranda.
    return RegistroCasa{Vetor3(0, F, D + 0.8f), Vetor3(0, F, D + V), F};
}

motor::No3D* Kit::torre(motor::No& pai, const Vetor3& pos, float altura, float rot_y) {
    auto* g = pai.criar_filho<motor::No3D>(nome("TorreDeVigia"));
    g->definir_posicao_rotacao(pos, Vetor3(0, rot_y, 0));
    LoteDuplo estrutura, colmo, mastro, cordas;
    const motor::Vetor2 cantos[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& q : cantos) {
        tronco(estrutura, Vetor3(2.2f * q.x, -0.8f, 2.2f * q.y), Vetor3(1.4f * q.x, altura, 1.4f * q.y),
               0.24f, 0.18f, 7);
        // Upright cylinders from -0.5 to 2.5 cover only the lower part of the legs, using one
        // offset of 2.1 instead of following the lean.
        c.colisor_cilindro(*g, 0.24f, 3.0f, Vetor3(2.1f * q.x, 1.0f, 2.1f * q.y));
    }
    for (float t : {0.25f, 0.6f}) {
        // Follows the lean of the legs: 2.0 at a quarter of the height and 1.72 at 0.6. The
        // corners are listed going round, so each i and its successor share a face, and the modulo
        // closes the ring.
        const float y = t * altura, w = 2.2f + (1.4f - 2.2f) * t;
        for (int i = 0; i < 4; ++i) {
            const auto& qa = cantos[i];
            const auto& qb = cantos[(i + 1) % 4];
            tronco(estrutura, Vetor3(w * qa.x, y - 1.2f, w * qa.y), Vetor3(w * qb.x, y + 1.2f, w * qb.y),
                   0.08f, 0.08f, 5);
            tronco(estrutura, Vetor3(w * qa.x, y + 1.2f, w * qa.y), Vetor3(w * qb.x, y - 1.2f, w * qb.y),
                   0.08f, 0.08f, 5);
            amarracao(cordas, Vetor3(w * qa.x, y, w * qa.y), 0.2f, 2);
        }
    }
    for (float x : {-0.35f, 0.35f})
        tronco(estrutura, Vetor3(x, 0.5f, 2.5f), Vetor3(x, altura, 1.65f), 0.05f, 0.05f, 5);
    const int degraus = int(altura / 0.45f);
    for (int k = 0; k < degraus; ++k) {
        // The same t drives height and depth, so the rungs follow the slope of the rails. With
        // altura 9 there are 20 rungs, the last at y = 8.39 and z = 1.69.
        const float t = float(k) / float(degraus);
        const float y = 0.6f + (altura - 0.8f) * t, z = 2.5f - 0.85f * t;
        tronco(estrutura, Vetor3(-0.35f, y, z), Vetor3(0.35f, y, z), 0.03f, 0.03f, 4);
    }
    primitiva(estrutura, *caixa_m(Vetor3(3.8f, 0.16f, 3.8f)), Transformacao(Vetor3(0, altura, 0)),
              desgaste(0.2f));
    for (int i = 0; i < 4; ++i) {
        const Vetor3 a(1.85f * cantos[i].x, altura, 1.85f * cantos[i].y);
        const Vetor3 b(1.85f * cantos[(i + 1) % 4].x, altura, 1.85f * cantos[(i + 1) % 4].y);
        tronco(estrutura, a, a + Vetor3(0, 2.6f, 0), 0.09f, 0.08f, 6);
        tronco(estrutura, a + Vetor3(0, 1.0f, 0), b + Vetor3(0, 1.0f, 0), 0.05f, 0.05f, 5);
    }
    // The gables and ridge go into the structure batch, so this must come before it is concluded.
    // The posts rise to 2.6 and the roof starts at 2.5, so their tops end inside it.
    telhado(colmo, estrutura, Vetor3(0, altura + 2.5f, 0), 3.4f, 4.4f, 1.9f, 2, false);
    concluir(*g, estrutura, m("madeira_molhada"), "Estrutura", true);
    concluir(*g, cordas, m("corda"), "Cordas", false);
    concluir(*g, colmo, m("colmo"), "Colmo", true);
    // The 0.08 is half the thickness of the deck, which puts the brazier on its upper face.
    braseiro(*g, Vetor3(1.2f, altura + 0.08f, -1.2f), 0.0f, 0.8f);
    // The mast has its own batch because its material differs from the rest of the wood. It stands
    // at a corner of the railing, and the banner is fixed 0.2 below its tip.
    tronco(mastro, Vetor3(-1.85f, altura - 1.0f, 1.85f), Vetor3(-1.85f, altura + 5.2f, 1.85f), 0.07f, 0.05f,
           6);
    concluir(*g, mastro, m("madeira_seca"), "Mastro", true);
    estandarte(*g, Vetor3(-1.85f, altura + 5.0f, 1.85f), 1.3f, 3.2f, 45.0f);
    // The recorded height is that of the ridge, 2.5 plus the roof's 1.9, and not that of the mast,
    // which goes higher.
    medidas.push_back(motor::Valor{{"tipo", "torre"}, {"altura", altura + 4.4f}});
    return g;
}

}  // namespace ididu
