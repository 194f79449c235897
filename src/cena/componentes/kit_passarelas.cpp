// Kit: passarelas com parapeitos e vãos, plataformas de tábuas, escadas com rampa de colisão e as duas
// saídas da água (escada estreita e margem de lama). Tábuas e degraus não colidem: uma caixa por trecho de
// deque, uma por trecho de parapeito e uma inclinada por rampa.
#include <algorithm>
#include <cmath>
#include <utility>

#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu {

using motor::Cor;
using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

namespace {

// Every call spends a draw from the generator, so the order and number of calls decide the layout
// that follows. Adding or removing one shifts all later draws from the same generator.
float U(motor::Aleatorio& r, float a, float b) {
    return float(r.real(double(a), double(b)));
}

// The size is given twice, once to the shape and once to the body, and both must match. The
// rotation is in degrees, and the box's local z is the long side wherever a heading is passed in.
motor::CorpoEstatico* caixa_colisao(Construtor& c, motor::No& pai, const char* nome, const Vetor3& tamanho,
                                    const Vetor3& pos, const Vetor3& rot) {
    auto* corpo = c.colisor(pai, std::make_shared<motor::FormaCaixa>(tamanho), pos, rot, tamanho);
    corpo->definir_nome(nome);
    return corpo;
}

// Projects p on the segment and clamps to its ends. With a = (0,0), b = (2,0) and p = (5,4), t is
// 10/4 = 2.5, clamped to 1, so the nearest point is b and the distance is 5. A segment of zero
// length falls back to the distance to a.
float distancia_segmento(const Vetor2& p, const Vetor2& a, const Vetor2& b) {
    const Vetor2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    const float t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

// Treats each consecutive pair of points as an independent straight stretch. All of them pour into
// the same batches, which are closed once after the loop, while collision boxes are created
// stretch by stretch. The result holds only the stretches that were built; fewer than two points
// give an empty list.
std::vector<Kit::Trecho> Kit::passarela(motor::No& pai, const std::vector<Vetor2>& pontos, float largura,
                                        float altura, const OpcoesPassarela& o) {
    Lote tabuas, tabuas_longe, tabuas_mais_longe, rizod;
    LoteDuplo estrutura, cordas;
    std::vector<Trecho> trechos;
    for (size_t i = 1; i < pontos.size(); ++i) {
        const Vetor2 a = pontos[i - 1], b = pontos[i];
        const float L = glm::length(b - a);
        // Also protects the division by L just below. A skipped pair leaves no entry in the
        // result, yet still counts in the index that openings use, so the two numberings can
        // differ.
        if (L < 0.2f) continue;
        const Vetor2 d = (b - a) / L;
        // Horizontal perpendicular to the walk: heading along +z gives +x, so side +1 is +x there.
        // Openings, stringers and posts all rely on this sign.
        const Vetor3 lado(d.y, 0, -d.x);
        const float h = rumo(d.x, d.y);
        const Vetor3 a3(a.x, 0, a.y), d3(d.x, 0, d.y);

        // Tábuas: gastas no meio, por onde os pés passam; molhadas nas pontas.
        const int n = int(std::ceil(L / PASSO_TABUA));
        // Rounding the count up makes the real spacing L/n never larger than PASSO_TABUA, and the
        // half-step offset keeps the first and last boards centred inside the stretch.
        for (int k = 0; k < n; ++k) {
            const Vetor3 centro = a3 + d3 * (L * (float(k) + 0.5f) / float(n));
            const float w = 0.34f - U(rng, 0.05f, 0.09f);
            const float comprimento = largura + U(rng, -0.28f, 0.12f);
            const float desvio = U(rng, -0.12f, 0.12f);
            const float y = altura - 0.06f + U(rng, -0.035f, 0.02f);
            const float giro = h + U(rng, -2.2f, 2.2f);
            const float rolar = U(rng, -1.4f, 1.4f);
            const Vetor3 pos = centro + lado * desvio + Vetor3(0, y, 0);
            const float fuligem = _fuligem(pos);
            // About 1.2% of the boards are dropped. The gap is only visual, because the collision
            // box further down covers the whole deck.
            if (rng.real(0.0, 1.0) < 0.012) continue;  // tábua que falta (os sorteios já foram gastos)
            const Transformacao xf(giro_eixo(Vetor3(0, 1, 0), giro) * giro_eixo(Vetor3(0, 0, -1), rolar),
                                   pos);
            const float meio = comprimento / 2;
            // t is 0 at the middle of the board and 1 at its tips. The centre therefore gets the
            // full 0.9 of wear and no damp, while the tips get no wear and 0.6 of damp. The soot
            // was sampled once at the board's position, so it is uniform along the board.
            const auto cor = [meio, fuligem](const Vetor3& v) {
                const float t = std::min(std::abs(v.x) / meio, 1.0f);
                return desgaste(suave(0.25f, 0.85f, 1.0f - t) * 0.9f, fuligem, suave(0.7f, 1.0f, t) * 0.6f);
            };
            const Vetor3 tamanho(comprimento, ESPESSURA, w);
            // The three levels of detail receive the same size, transform and colour, so a board
            // keeps its place and look when the level changes. A change made to one must be made
            // to all three.
            primitiva(tabuas, *tabua_longe_m(tamanho, 3), xf, cor);
            primitiva(tabuas_longe, *tabua_longe_m(tamanho, 1), xf, cor);
            primitiva(tabuas_mais_longe, *tabua_mais_longe_m(tamanho), xf, cor);
        }
        // Longarinas dos dois lados, 0.2 além das pontas.
        for (float s : {-1.0f, 1.0f}) {
            const Vetor3 off = lado * (s * (largura / 2 - 0.35f)) + Vetor3(0, altura - 0.25f, 0);
            tronco(estrutura, a3 - d3 * 0.2f + off, a3 + d3 * (L + 0.2f) + off, 0.13f, 0.12f, 6);
        }
        // Estacas por estação, com topo e pé um pouco tortos.
        if (!o.sem_estacas) {
            // m counts intervals, so there are m + 1 stations with a pair of posts each: a stretch
            // of 8.4 m gives 3 intervals, 4 stations and 8 posts. The minimum of 1 keeps the
            // division valid and guarantees posts at both ends.
            const int m = std::max(1, arredondar(L / 2.8f));
            for (int k = 0; k <= m; ++k) {
                const Vetor3 estacao = a3 + d3 * (L * float(k) / float(m));
                for (float s : {-1.0f, 1.0f}) {
                    const float tx = U(rng, -0.1f, 0.1f), tz = U(rng, -0.1f, 0.1f);
                    const float px = U(rng, -0.12f, 0.12f), pz = U(rng, -0.12f, 0.12f);
                    const Vetor3 topo =
                        estacao + lado * (s * (largura / 2 - 0.3f)) + Vetor3(tx, altura - 0.17f, tz);
                    // The foot sits at a fixed y of -0.6 whatever the deck height, so a higher
                    // deck simply gets longer posts.
                    const Vetor3 pe(topo.x + px, -0.6f, topo.z + pz);
                    tronco(estrutura, pe, topo, 0.17f, 0.14f, 7);
                    amarracao(cordas, topo - Vetor3(0, 0.3f, 0), 0.15f, 2);
                }
            }
        }
        const Vetor3 meio3 = a3 + d3 * (L / 2);
        // Reaches 0.15 m past each end, so the boxes of consecutive stretches overlap at the joint
        // instead of leaving a slit underfoot.
        caixa_colisao(c, pai, "ColisaoTabuado", Vetor3(largura, ESPESSURA, L + 0.3f),
                      meio3 + Vetor3(0, altura - 0.06f, 0), Vetor3(0, h, 0));
        if (o.parapeito) {
            for (int s : {-1, 1}) {
                std::vector<std::pair<float, float>> vaos;
                // A negative trecho applies the opening to every stretch. Otherwise it must equal
                // the zero-based index of the point pair, and lado must be exactly -1 or 1 to
                // match a side.
                for (const Abertura& ab : o.aberturas)
                    if (ab.lado == s && (ab.trecho < 0 || ab.trecho == int(i) - 1))
                        vaos.emplace_back(ab.de, ab.ate);
                const Vetor3 off = lado * (float(s) * (largura / 2 - 0.1f));
                // The initial value does not matter: _parapeito overwrites it before reading it,
                // so brazier spacing restarts on each side of each stretch.
                float devido = 0.0f;
                _parapeito(pai, estrutura, cordas, &rizod, a3 + off, a3 + d3 * L + off, altura, vaos,
                           o.pontas_livres[0], o.pontas_livres[1], o.braseiros_cada, devido, h);
            }
        }
        medidas.push_back(motor::Valor{
            {"tipo", "passarela"}, {"largura", largura}, {"altura", altura}, {"comprimento", L}});
        trechos.push_back(Trecho{a, b, largura, altura});
    }
    concluir_com_longe(pai, tabuas, tabuas_longe, tabuas_mais_longe, m("tabua"), "Tabuas", true, TELA_LONGE,
                       TELA_MAIS_LONGE_TABUAS);
    concluir(pai, estrutura, m("madeira_molhada"), "Estrutura", o.parapeito);
    concluir(pai, cordas, m("corda"), "Cordas", false, TELA_LONGE_CORDAS);
    concluir(pai, rizod, m("rizod_pendurado"), "Rizod", false);
    return trechos;
}

// Works in three steps: trims the ends by e0 and e1, cuts the openings out of what is left, then
// builds posts, rails, ropes and one collision box for each remaining run. Distances are measured
// from A. Heights come from altura, and rumo_graus must be the heading from A to B or the boxes
// will not line up with the posts.
void Kit::_parapeito(motor::No& pai, LoteDuplo& estrutura, LoteDuplo& cordas, Lote* rizod, const Vetor3& A,
                     const Vetor3& B, float altura, const std::vector<std::pair<float, float>>& vaos,
                     float e0, float e1, float S, float& devido, float rumo_graus) {
    const float L = glm::length(B - A);
    const Vetor3 dir = L > 0 ? (B - A) / L : Vetor3(0, 0, 1);
    // If the two trims exceed the length, this run comes out negative and the minimum-length test
    // below discards it.
    std::vector<std::pair<float, float>> corridas{{e0, L - e1}};
    // Each opening is cut from the runs left by the previous ones, so overlapping or repeated
    // openings do no harm. On a 10 m rail, an opening from 4 to 6 leaves 0-4 and 6-10; one from
    // 0.5 to 3 leaves only 3-10, because the 0.5 m stub is dropped.
    for (const auto& [g0, g1] : vaos) {
        std::vector<std::pair<float, float>> novas;
        for (const auto& [r0, r1] : corridas) {
            // An opening that merely touches the end of a run does not cut it.
            if (g1 <= r0 || g0 >= r1) {
                novas.emplace_back(r0, r1);
                continue;
            }
            // Um resto de 0.6 m ou menos some.
            if (g0 > r0 + 0.6f) novas.emplace_back(r0, g0);
            if (g1 < r1 - 0.6f) novas.emplace_back(g1, r1);
        }
        corridas = std::move(novas);
    }
    // The first brazier goes on the first post at least S/2 away from A, not from the start of the
    // run. The value carries over between runs, so an opening does not reset the spacing.
    devido = S / 2;
    for (const auto& [de, ate] : corridas) {
        // Cutting can leave pieces between 0.6 and 1 m; they end here, with neither posts nor
        // collision.
        if (ate - de < 1.0f) continue;
        // Counts spans, not posts: the loop below runs one more time, so there is a post exactly
        // at each end of the run.
        const int postes = std::max(1, arredondar((ate - de) / PASSO_POSTE));
        Vetor3 topo_anterior(0);
        for (int k = 0; k <= postes; ++k) {
            const float dist = de + (ate - de) * float(k) / float(postes);
            const Vetor3 P = A + dir * dist;
            const float H = ALTURA_PARAPEITO + U(rng, -0.08f, 0.14f);
            const float lx = U(rng, -0.05f, 0.05f), lz = U(rng, -0.05f, 0.05f);
            const float g = U(rng, 0.15f, 0.2f);
            const Vetor3 base(P.x, altura - 0.9f, P.z);
            const Vetor3 topo(P.x + lx, altura + H, P.z + lz);
            tronco(estrutura, base, topo, g + 0.02f, g, 8);
            cilindro(estrutura, 0.7f * g, g, 0.1f, 8, Transformacao(topo + Vetor3(0, 0.05f, 0)),
                     desgaste(0.3f));
            amarracao(cordas, topo - Vetor3(0, 0.2f, 0), g, 4);
            amarracao(cordas, Vetor3(P.x, altura + 0.45f * H, P.z), g, 2);
            // With a null rizod the test stops before drawing, so passing null also changes the
            // random sequence of the following posts.
            if (rizod && rng.real(0.0, 1.0) < 0.35) {
                for (int fio = 0; fio < 2; ++fio) {
                    const float phi = U(rng, 0.0f, 1.0f) * motor::TAU;
                    const float comprido = U(rng, 0.4f, 0.9f);
                    // The strand hangs at radius g around the post, at angle phi. The position
                    // uses radians and the rotation degrees, hence the conversion below.
                    const Vetor3 pos =
                        topo - Vetor3(0, 0.65f, 0) + Vetor3(std::cos(phi), 0, std::sin(phi)) * g;
                    primitiva(*rizod, *caixa_m(Vetor3(0.14f, comprido, 0.02f)),
                              Transformacao(giro_eixo(Vetor3(0, 1, 0), motor::graus(phi)), pos),
                              motor::BRANCO);
                }
            }
            // Rails and ropes link this post to the one before it, so the first post of each run
            // has none and nothing crosses an opening.
            if (k > 0) {
                tronco(estrutura, topo_anterior - Vetor3(0, 0.12f, 0), topo - Vetor3(0, 0.12f, 0), 0.06f,
                       0.055f, 6);
                // The rope is two straight pieces meeting at a lowered midpoint, which imitates
                // sag. With H = 1.0 it meets this post 0.55 above the deck and dips a further 0.08
                // halfway. The same drop is applied to the previous post even though its H
                // differs.
                const Vetor3 queda(0, 0.45f * H, 0);
                const Vetor3 meio = (topo_anterior + topo) * 0.5f - queda - Vetor3(0, 0.08f, 0);
                tronco(cordas, topo_anterior - queda, meio, 0.025f, 0.025f, 4);
                tronco(cordas, meio, topo - queda, 0.025f, 0.025f, 4);
            }
            // The tolerance keeps rounding from pushing a brazier to the next post. With S = 6 and
            // posts every 2 m, the target starts at 3, so the posts at 4 and 10 receive one. S of
            // zero or less turns braziers off.
            if (S > 0 && dist >= devido - 1e-4f) {
                devido = dist + S;
                braseiro(pai, topo + Vetor3(0, 0.02f, 0), 0.0f, 1.0f);
            }
            topo_anterior = topo;
        }
        const Vetor3 meio = A + dir * ((de + ate) / 2);
        // One box spans the whole run and ignores the random lean and height of the posts.
        // Openings stay passable because they lie between runs.
        caixa_colisao(c, pai, "ColisaoParapeito", Vetor3(0.22f, ALTURA_PARAPEITO, ate - de),
                      Vetor3(meio.x, altura + 0.575f, meio.z), Vetor3(0, rumo_graus, 0));
        medidas.push_back(
            motor::Valor{{"tipo", "parapeito"}, {"altura", ALTURA_PARAPEITO}, {"comprimento", ate - de}});
    }
}

// Everything is built in local coordinates under a new group placed at the centre, with y left at
// 0 and the deck height kept in the geometry. The returned node is already a child of pai, so
// moving it carries the deck, structure and collision together.
motor::No3D* Kit::plataforma(motor::No& pai, const Vetor2& centro, const Vetor2& tamanho, float altura,
                             const std::string& nome_grupo, const OpcoesPlataforma& o) {
    auto* g = pai.criar_filho<motor::No3D>(nome_grupo);
    g->definir_posicao(Vetor3(centro.x, 0, centro.y));
    // Boards are placed locally, but soot is sampled in the parent's coordinates, as in passarela;
    // this offset converts from one to the other.
    const Vetor3 origem = g->posicao();
    const float w = tamanho.x, d = tamanho.y, hx = w / 2, hz = d / 2;
    Lote tabuas, tabuas_longe, tabuas_mais_longe;
    LoteDuplo estrutura, cordas;
    const int linhas = int(std::ceil(d / PASSO_TABUA));
    const int partes = w >= 14.0f ? 3 : 2;
    for (int k = 0; k < linhas; ++k) {
        const float z = -hz + (float(k) + 0.5f) * d / float(linhas);
        // One shift per row, shared by all its inner joints. Neighbouring pieces must use the same
        // value or they would overlap or leave a gap.
        const float j = U(rng, -0.2f, 0.2f);
        for (int p = 0; p < partes; ++p) {
            // Outer ends stay on the edge and only inner joints move. With w = 10, two pieces and
            // j = 0.1, the row splits into -5 to 0.1 and 0.1 to 5; each piece is then cut 4 cm
            // short to show the joint.
            const float x0 = -hx + w * float(p) / float(partes) + (p == 0 ? 0.0f : j);
            const float x1 = -hx + w * float(p + 1) / float(partes) + (p == partes - 1 ? 0.0f : j);
            const float comprimento = x1 - x0 - 0.04f, cx = (x0 + x1) / 2;
            const float y = altura - 0.06f + U(rng, -0.02f, 0.012f);
            const float giro = U(rng, -1.2f, 1.2f);
            const float rolar = U(rng, -1.0f, 1.0f);
            const float largura = 0.34f - U(rng, 0.02f, 0.05f);
            const float fuligem = _fuligem(origem + Vetor3(cx, y, z));
            const Transformacao xf(giro_eixo(Vetor3(0, 1, 0), giro) * giro_eixo(Vetor3(1, 0, 0), rolar),
                                   Vetor3(cx, y, z));
            const auto& caminhos = o.caminhos;
            // Holds a reference to the paths in the options, so it must not outlive this call. The
            // point uses the row's z and ignores the small turn of the board.
            const CorDoPonto cor = [&caminhos, cx, z, hx, hz, fuligem](const Vetor3& v) {
                const Vetor2 P(cx + v.x, z);
                float gasto = 0.0f;
                for (const Caminho& cm : caminhos) {
                    const float dist = distancia_segmento(P, cm.a, cm.b);
                    // Wear is full up to 0.3 of the path width from its axis and fades to zero at
                    // the full width. For a width of 2 it is 1 at 0.6 m, 0.5 at 1.3 m and 0 at 2
                    // m. Taking the maximum keeps crossing paths from adding up.
                    gasto = std::max(
                        gasto,
                        1.0f - std::clamp((dist - 0.3f * cm.largura) / (0.7f * cm.largura), 0.0f, 1.0f));
                }
                // Damp grows only in the outer 0.8 m, reaching 0.5 at the edge; further in, e is
                // negative and clamps to zero.
                const float e = std::max(std::abs(P.x) - (hx - 0.8f), std::abs(P.y) - (hz - 0.8f));
                return desgaste(gasto * 0.85f, fuligem, std::clamp(e / 0.8f, 0.0f, 1.0f) * 0.5f);
            };
            const Vetor3 tamanho(comprimento, ESPESSURA, largura);
            primitiva(tabuas, *tabua_longe_m(tamanho, 3), xf, cor);
            primitiva(tabuas_longe, *tabua_longe_m(tamanho, 1), xf, cor);
            primitiva(tabuas_mais_longe, *tabua_mais_longe_m(tamanho), xf, cor);
        }
    }
    // Vigas: de 3 em 3 m a partir da parte inteira de −hx + 1.2.
    for (int x = int(-hx + 1.2f); float(x) < float(int(hx)); x += 3)
        tronco(estrutura, Vetor3(float(x), altura - 0.25f, -hz + 0.2f),
               Vetor3(float(x), altura - 0.25f, hz - 0.2f), 0.13f, 0.13f, 6);
    if (o.estacas) {
        const int nx = std::max(2, int(w / 3)), nz = std::max(2, int(d / 3));
        for (int i = 0; i <= nx; ++i)
            for (int jz = 0; jz <= nz; ++jz) {
                // All piles on the perimeter stay; inside, only alternate ones do, like a
                // chessboard. A 9 by 6 platform has a 4 by 3 grid, loses one of its two inner
                // piles and ends with 11.
                const bool dentro = i > 0 && i < nx && jz > 0 && jz < nz;
                if (dentro && (i + jz) % 2 == 1) continue;
                const Vetor3 p(-hx + 0.35f + (w - 0.7f) * float(i) / float(nx), altura - 0.17f,
                               -hz + 0.35f + (d - 0.7f) * float(jz) / float(nz));
                const float px = U(rng, -0.1f, 0.1f), pz = U(rng, -0.1f, 0.1f);
                tronco(estrutura, Vetor3(p.x + px, -0.7f, p.z + pz), p, 0.19f, 0.16f, 7);
                amarracao(cordas, Vetor3(p.x, altura - 0.5f, p.z), 0.17f, 2);
            }
    }
    if (o.borda)
        for (float s : {-1.0f, 1.0f}) {
            // The same s serves both pairs of sides. Each beam runs 0.1 past the corner so that
            // the four cross there.
            const float y = altura - 0.05f;
            tronco(estrutura, Vetor3(-hx - 0.1f, y, s * (hz + 0.08f)), Vetor3(hx + 0.1f, y, s * (hz + 0.08f)),
                   0.1f, 0.1f, 6);
            tronco(estrutura, Vetor3(s * (hx + 0.08f), y, -hz - 0.1f), Vetor3(s * (hx + 0.08f), y, hz + 0.1f),
                   0.1f, 0.1f, 6);
        }
    caixa_colisao(c, *g, "ColisaoTabuado", Vetor3(w, ESPESSURA, d), Vetor3(0, altura - 0.06f, 0), Vetor3(0));
    concluir_com_longe(*g, tabuas, tabuas_longe, tabuas_mais_longe, m("tabua"), "Tabuas", true, TELA_LONGE,
                       TELA_MAIS_LONGE_TABUAS);
    concluir(*g, estrutura, m("madeira_molhada"), "Estrutura", false);
    concluir(*g, cordas, m("corda"), "Cordas", false, TELA_LONGE_CORDAS);
    medidas.push_back(motor::Valor{{"tipo", "plataforma"}, {"largura", w}, {"fundo", d}, {"altura", altura}});
    return g;
}

// Expects base at the foot and topo at the head. Visible steps do not collide; a single tilted box
// carries the walker. With no horizontal run the heading falls back to 0 and the rest still has
// valid values.
Kit::Escada Kit::escada(motor::No& pai, const Vetor3& base, const Vetor3& topo, float largura,
                        bool corrimao) {
    const float r = topo.y - base.y;
    const Vetor2 corrida(topo.x - base.x, topo.z - base.z);
    const float R = glm::length(corrida);
    const float h = R > 0 ? rumo(corrida.x, corrida.y) : 0.0f;
    // Picks enough steps to keep each rise within 0.26 and each going within 0.42. A rise of 1.3
    // over 1.68 asks for 5 and 4, so 5 are built. The small subtraction stops an exact multiple
    // from gaining a step through rounding.
    const int degraus = std::max({2, int(std::ceil(r / 0.26f - 1e-4f)), int(std::ceil(R / 0.42f - 1e-4f))});
    Lote passos;
    LoteDuplo longarinas;
    const float meia = largura / 2;
    for (int k = 0; k < degraus; ++k) {
        Vetor3 p = base + (topo - base) * ((float(k) + 0.5f) / float(degraus));
        // Replaces the interpolated height so that the last step ends almost flush with topo. With
        // 5 steps over 1.3, the centres go from 0.21 to 1.25 above base.
        p.y = base.y + r * float(k + 1) / float(degraus) - 0.05f;
        const float giro = h + U(rng, -2.0f, 2.0f);
        const float w = largura + U(rng, -0.1f, 0.05f);
        // The extra 0.1 of depth makes neighbouring steps overlap, so no gap shows between them.
        primitiva(passos, *caixa_m(Vetor3(w, 0.08f, R / float(degraus) + 0.1f), 1),
                  Transformacao(giro_eixo(Vetor3(0, 1, 0), giro), p), [meia](const Vetor3& v) {
                      return desgaste(0.7f * (1.0f - std::clamp(std::abs(v.x) / meia, 0.0f, 1.0f)), 0.0f,
                                      0.2f);
                  });
    }
    const Vetor3 v = giro_eixo(Vetor3(0, 1, 0), h) * Vetor3(1, 0, 0);
    for (float s : {-1.0f, 1.0f}) {
        tronco(longarinas, base + v * (s * meia) - Vetor3(0, 0.25f, 0),
               topo + v * (s * meia) - Vetor3(0, 0.08f, 0), 0.09f, 0.09f, 6);
        if (corrimao) {
            const Vetor3 off = v * (s * (meia + 0.05f));
            tronco(longarinas, base + off + Vetor3(0, 1.0f, 0), topo + off + Vetor3(0, 1.0f, 0), 0.05f, 0.05f,
                   5);
            for (const Vetor3& q : {base, topo})
                tronco(longarinas, q + off - Vetor3(0, 0.2f, 0), q + off + Vetor3(0, 1.05f, 0), 0.08f, 0.07f,
                       6);
        }
    }
    concluir(pai, passos, m("tabua"), "Degraus", true);
    concluir(pai, longarinas, m("madeira_molhada"), "Longarinas", false);
    const float alfa = motor::graus(std::atan2(r, R));
    // The box follows the hypotenuse with 0.25 to spare: a rise of 1.3 over 1.68 gives about 37.7
    // degrees and 2.37 m. The angle is negative because local +z points up the stairs, and the
    // 0.06 drop leaves the surface close to the line from base to topo.
    caixa_colisao(c, pai, "RampaDaEscada", Vetor3(largura, 0.1f, std::sqrt(r * r + R * R) + 0.25f),
                  (base + topo) * 0.5f - Vetor3(0, 0.06f, 0), Vetor3(-alfa, h, 0));
    medidas.push_back(
        motor::Valor{{"tipo", "escada"}, {"inclinacao", alfa}, {"sobe", r}, {"largura", largura}});
    return Escada{base, topo, degraus};
}

Kit::Saida Kit::saida_da_agua(motor::No& pai, const Vetor3& borda, const Vetor2& para_fora, float leito,
                              float largura) {
    // Normalizing a zero vector would give NaN, so a missing direction becomes +z.
    const Vetor2 o2 = glm::length(para_fora) > 0 ? glm::normalize(para_fora) : Vetor2(0, 1);
    const Vetor3 o(o2.x, 0, o2.y);
    const float r = borda.y - leito;
    // The reach follows from a fixed slope of 33 degrees: a drop of 1.3 puts the foot about 2 m
    // out. borda must be above leito for the stairs to descend outwards.
    const float alcance = r / std::tan(motor::radianos(33.0f));
    Vetor3 pe = borda + o * alcance;
    pe.y = leito;
    // Built without a handrail; the two tall posts below mark the exit instead. The call also
    // records its own measurement.
    escada(pai, pe, borda, largura, false);
    LoteDuplo postes, cordas;
    const Vetor3 lado(-o.z, 0, o.x);
    for (float s : {-1.0f, 1.0f}) {
        const Vetor3 p = borda + lado * (s * (largura / 2 + 0.15f));
        tronco(postes, p - Vetor3(0, 1.8f, 0), p + Vetor3(0, 1.4f, 0), 0.12f, 0.1f, 7);
        amarracao(cordas, p + Vetor3(0, 1.1f, 0), 0.1f, 3);
    }
    concluir(pai, postes, m("madeira_molhada"), "PostesDaSaida", true);
    concluir(pai, cordas, m("corda"), "CordasDaSaida", false, TELA_LONGE_CORDAS);
    // The two points lie beyond the ramp, one 0.8 m past the foot at bed level and the other 0.8 m
    // inland from the edge, raised 0.04 above it.
    return Saida{pe + o * 0.8f, borda - o * 0.8f + Vetor3(0, 0.04f, 0), "escada", largura};
}

Kit::Saida Kit::margem_de_lama(motor::No& pai, const Vetor3& borda, const Vetor2& para_fora, float leito,
                               float largura) {
    const Vetor2 o2 = glm::length(para_fora) > 0 ? glm::normalize(para_fora) : Vetor2(0, 1);
    const Vetor3 o(o2.x, 0, o2.y);
    const float r = borda.y - leito;
    // Gentler than the stairs: at 24 degrees the same 1.3 drop reaches about 2.9 m. For a positive
    // drop, the angle computed below comes back to these 24 degrees.
    const float alcance = r / std::tan(motor::radianos(24.0f));
    const float h = rumo(o.x, o.z);
    const float alfa = motor::graus(std::atan2(r, alcance));
    const float l = std::sqrt(r * r + alcance * alcance);
    Vetor3 meio = borda + o * (alcance / 2);
    meio.y = leito + r / 2;
    // Cai para fora: o +z local (virado para fora) desce.
    auto* banco = c.caixa(pai, Vetor3(largura, 0.6f, l + 0.4f), meio - Vetor3(0, 0.3f, 0), m("turfa"),
                          Vetor3(alfa, h, 0));
    banco->definir_nome("Margem");
    caixa_colisao(c, pai, "RampaDaMargem", Vetor3(largura, 0.1f, l + 0.4f), meio - Vetor3(0, 0.05f, 0),
                  Vetor3(alfa, h, 0));
    medidas.push_back(motor::Valor{{"tipo", "margem"}, {"inclinacao", alfa}});
    Vetor3 pe = borda + o * alcance;
    pe.y = leito;
    return Saida{pe + o * 0.6f, borda - o * 0.8f + Vetor3(0, 0.04f, 0), "margem", largura};
}

}  // namespace ididu
