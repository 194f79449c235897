// Geometria de Radazuzor: tabelas, recorte pela praça, ocupação, zona de vau, saídas e vãos.
#include "src/cena/radazuzor_geometria.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ididu::radazuzor {

const std::array<Bairro, 7> BAIRROS = {{
    {"portoes", "Portões da aldeia", {0, 88}, 0},
    {"praca", "Praça do grande totem", {0, 40}, 15},
    {"arena", "A arena", {44, 30}, 0},
    {"tesouros", "Tesouros antigos", {14, -44}, 0},
    {"cerveja", "Praça da cerveja", {-46, 14}, 0},
    {"pantano", "Radazuzor · O pântano dos caçadores", {-38, -44}, 0},
    {"saida", "Saída dd ididu", {0, 150}, 0},
}};

// Positions are x and z on the ground. Streets and lots refer to these nodes by name, and the
// lookups below dereference the result directly, so a name used in RUAS or in a lot's liga must
// exist here.
const std::array<NoRua, 30> NOS = {{
    {"saida", {0, 152}},       {"estrada", {0, 128}},    {"rampa", {0, 110}},      {"chegada", {0, 104}},
    {"portoes", {0, 92}},      {"cais", {0, 100}},       {"varal", {0, 97}},       {"casa_l", {0, 80}},
    {"portal_s", {0, 79.5f}},  {"portal", {0, 70}},      {"portal_n", {0, 60.5f}}, {"praca_s", {0, 55}},
    {"praca", {0, 40}},        {"praca_l", {15, 40}},    {"praca_o", {-15, 40}},   {"praca_n", {0, 25}},
    {"arena", {44, 30}},       {"arena_n", {44, 8}},     {"cabana", {36, 44}},     {"guia", {-22, 92}},
    {"oeste", {-46, 14}},      {"oeste_n", {-46, -12}},  {"norte", {0, -10}},      {"tesouros", {14, -44}},
    {"tesouros_l", {40, -40}}, {"tesouros_n", {8, -66}}, {"pantano", {-38, -44}},  {"pantano_o", {-60, -56}},
    {"floresta", {-24, -80}},  {"pvp", {22, 92}},
}};

// The position of a street in this table is also its walkway id (see passarelas_com_saidas), so
// inserting or reordering rows changes the ids that planned exits carry. No row joins portal_s to
// portal_n: the portal platform covers that stretch.
const std::array<Rua, 26> RUAS = {{
    {"chegada", "cais", 4.6f, true},         {"cais", "varal", 4.6f, true},
    {"varal", "portoes", 4.6f, true},        {"portoes", "casa_l", 4.6f, true},
    {"casa_l", "portal_s", 4.6f, true},      {"portal_n", "praca_s", 4.4f, true},
    {"praca_s", "praca", 4.0f, false},       {"praca", "praca_l", 4.0f, false},
    {"praca", "praca_o", 4.0f, false},       {"praca", "praca_n", 4.0f, false},
    {"praca_l", "cabana", 3.4f, false},      {"cabana", "arena", 3.4f, false},
    {"arena", "arena_n", 3.4f, false},       {"praca_o", "oeste", 3.4f, false},
    {"oeste", "oeste_n", 3.2f, false},       {"oeste_n", "pantano", 3.2f, false},
    {"pantano", "pantano_o", 3.0f, false},   {"pantano", "floresta", 3.4f, false},
    {"praca_n", "norte", 3.6f, false},       {"norte", "tesouros", 3.4f, false},
    {"tesouros", "tesouros_l", 3.2f, false}, {"tesouros", "tesouros_n", 3.2f, false},
    {"norte", "pantano", 3.2f, false},       {"arena_n", "tesouros_l", 3.2f, false},
    {"portoes", "guia", 3.4f, false},        {"portoes", "pvp", 3.4f, false},
}};

// These nodes all lie on x = 0, from z = 104 down to 79.5. Streets with both ends in this list are
// skipped one by one and replaced by a single strip 24.5 long.
const std::array<std::string_view, 6> CHEGADA_NOS = {"chegada", "cais",   "varal",
                                                     "portoes", "casa_l", "portal_s"};

// Both start at x = 2.3, half of the 4.6 width of the arrival streets. The first ends at x = 12.5,
// exactly the west edge of the cais platform (14.5 − 4 / 2).
const std::array<std::pair<Vetor2, Vetor2>, 2> RAMAIS = {{
    {{2.3f, 100}, {12.5f, 100}},
    {{2.3f, 80}, {6.6f, 80}},
}};

// Sizes are full widths, halved where shapes are built. The 30 × 30 of the square is repeated as a
// half side of 15 inside trecho, so both must change together.
const std::array<Plataforma, 4> PLATAFORMAS = {{
    {"praca", {0, 40}, {30, 30}, TABUADO},
    {"portal", {0, 70}, {16, 12}, NIVEL_PORTAL},
    {"varal", {-8.3f, 97}, {8, 6}, TABUADO},
    {"cais", {14.5f, 100}, {4, 6}, TABUADO},
}};

const std::array<Casa, 10> CASAS = {{
    {"casa_grande", {-18.5f, 64}, 90, 15, 10, 3.6f, 6.8f, 2.4f, true, 3, 3, true, true},
    {"casa_direita", {14, 80}, -90, 8, 6, 3.0f, 5.0f, 2.2f, false, 2, 2, true, true},
    {"casa_fundo_l", {-24, 84}, 70, 7, 6, 2.6f, 4.2f, 1.6f, false, 1, 1, true, true},
    {"casa_torre", {20, 66}, -60, 7, 6, 4.4f, 4.4f, 1.8f, true, 1, 1, false, true},
    {"casa_mirante", {22, 28}, -90, 9, 6, 4.6f, 4.8f, 1.0f, true, 2, 1, true, true},
    {"casa_praca_o", {-24, 50}, 90, 8, 6.5f, 3.4f, 4.8f, 2.0f, false, 2, 1, false, true},
    {"casa_praca_no", {-10, 15}, 0, 8, 6, 3.8f, 5.0f, 1.6f, true, 1, 1, true, true},
    {"casa_praca_ne", {7, 14}, 0, 7, 6, 3.2f, 4.4f, 1.6f, false, 1, 1, false, true},
    {"casa_longe_1", {-30, 60}, 70, 7, 6, 3.0f, 4.4f, 0.0f, false, 1, 1, false, false},
    {"casa_longe_2", {26, 72}, -100, 7, 6, 3.2f, 4.6f, 0.0f, true, 1, 1, false, false},
}};

const std::array<Torre, 3> TORRES = {{
    {{-11, 76}, 9.0f, 20},
    {{12.5f, 60}, 8.0f, -30},
    {{-24, 22}, 9.5f, 45},
}};

// The last column is the street node the lot hangs from. Style matters to the geometry too:
// posto_de_caca brings its own walkway, and both it and marco_saida are left out of the lot
// circles in the ford zone.
const std::array<Lote, 17> LOTES = {{
    {"floresta", "pantano", "aberto", "S1", false, "portal", "posto_de_caca", {-24, -84}, 0, "floresta"},
    {"pvp", "portoes", "em_breve", "3C", false, "pvp", "ringue", {28, 92}, -90, "pvp"},
    {"guia", "portoes", "em_breve", "4", false, "guia", "casa_guia", {-30, 92}, 90, "guia"},
    {"cabana", "arena", "aberto", "G1", false, "cura", "cabana_de_cura", {36, 54}, 180, "cabana"},
    {"treino", "arena", "aberto", "G1", true, "treino", "arena_de_treino", {50, 30}, -90, "arena"},
    {"cacadores", "arena", "em_breve", "3B", true, "cacadores", "esboco", {50, 8}, -90, "arena_n"},
    {"banco", "tesouros", "aberto", "G1", true, "banco", "esboco", {46, -40}, -90, "tesouros_l"},
    {"armas", "tesouros", "em_breve", "3B", true, "armas", "esboco", {20, -50}, -90, "tesouros"},
    {"armaduras", "tesouros", "em_breve", "3B", true, "armaduras", "esboco", {8, -72}, 0, "tesouros_n"},
    {"vidente", "tesouros", "em_breve", "3B", true, "vidente", "esboco", {40, -52}, 180, "tesouros_l"},
    {"pavilhao", "tesouros", "em_breve", "3C", true, "pavilhao", "esboco", {-6, -52}, 90, "tesouros"},
    {"estalagem", "cerveja", "em_breve", "3B", true, "estalagem", "esboco", {-56, 14}, 90, "oeste"},
    {"jardins", "cerveja", "em_breve", "3C", true, "jardins", "esboco", {-46, 26}, 0, "oeste"},
    {"clas", "cerveja", "em_breve", "3C", true, "clas", "esboco", {-56, -12}, 90, "oeste_n"},
    {"quadro", "pantano", "em_breve", "3C", true, "quadro", "esboco", {-28, -44}, -90, "pantano"},
    {"trilha", "pantano", "em_breve", "G3", true, "trilha", "esboco", {-70, -56}, 90, "pantano_o"},
    {"saida", "saida", "aberto", "G1", true, "saida", "marco_saida", {0, 152}, 180, "saida"},
}};

namespace {

// Projects p on the line and clamps to the ends: for a = (0, 0), b = (10, 0) and p = (13, 4), the
// ratio 1.3 becomes 1 and the answer is (10, 0). A zero-length segment returns a, which avoids
// dividing by zero.
Vetor2 mais_perto(const Vetor2& p, const Vetor2& a, const Vetor2& b) {
    const Vetor2 ab = b - a;
    const float l2 = glm::dot(ab, ab);
    if (l2 <= 0.0f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
}

Forma segmento(const Vetor2& a, const Vetor2& b, float raio, bool rua, bool acesso = false) {
    Forma f;
    f.tipo = Forma::Tipo::SEGMENTO;
    f.a = a;
    f.b = b;
    f.raio = raio;
    f.rua = rua;
    f.acesso = acesso;
    return f;
}

// Pontas do caminho do posto de caça (a passarela própria do estilo), no mundo.
std::pair<Vetor2, Vetor2> caminho_do_posto(const Lote& l) {
    // Runs from 4 in front of the lot to 26 behind it. For the lot at (-24, -84) with no turn,
    // that is (-24, -80), the floresta node itself, to (-24, -110).
    return {l.pos + girar({0, 4}, l.giro), l.pos + girar({0, -26}, l.giro)};
}

// Exact float comparison is enough because formas_ocupadas and passarelas_com_saidas compute the
// ends with the same calls in the same direction. Change one side alone and a walkway stops
// recognising its own shape.
bool mesma_forma(const Forma& f, const Vetor2& a, const Vetor2& b) {
    return f.tipo == Forma::Tipo::SEGMENTO && f.rua && f.a == a && f.b == b;
}

}  // namespace

// Linear search, first match wins; an unknown name gives nullopt.
std::optional<Vetor2> no_rua(std::string_view id) {
    for (const NoRua& n : NOS)
        if (n.id == id) return n.pos;
    return std::nullopt;
}

// Turns a local offset into world axes: at 90 degrees the local front (0, 1) becomes (1, 0), so it
// faces +x. The rectangle tests apply the inverse of this, with the angle in radians.
Vetor2 girar(const Vetor2& l, float graus) {
    const float h = motor::radianos(graus);
    const float c = std::cos(h), s = std::sin(h);
    return Vetor2(l.x * c + l.y * s, -l.x * s + l.y * c);
}

// Both ends must be in the list. The street from portoes to guia starts on the arrival but leaves
// it, so it stays a street of its own.
bool rua_da_chegada(const Rua& r) {
    const auto em = [](std::string_view id) {
        return std::find(CHEGADA_NOS.begin(), CHEGADA_NOS.end(), id) != CHEGADA_NOS.end();
    };
    return em(r.de) && em(r.ate);
}

// Cuts a street where it meets the square's deck, so boards are not laid twice. Returns nullopt
// when both ends are inside; with neither inside, the street comes back untouched.
std::optional<std::pair<Vetor2, Vetor2>> trecho(Vetor2 a, Vetor2 b) {
    const Vetor2 c = *no_rua("praca");
    const auto dentro = [&](const Vetor2& p, float encolhe) {
        return std::abs(p.x - c.x) < 15.0f - encolhe && std::abs(p.y - c.y) < 15.0f - encolhe;
    };
    const auto no_quadrado = [&](const Vetor2& p) {
        return std::abs(p.x - c.x) <= 15.0f && std::abs(p.y - c.y) <= 15.0f;
    };
    // The 0.01 shrink makes nodes exactly on the border, such as praca_l at x = 15, count as
    // outside. Streets leaving from them keep their full length.
    const bool da = dentro(a, 0.01f), db = dentro(b, 0.01f);
    if (da && db) return std::nullopt;
    // Bisection between an end outside or on the border and one inside: hi stays a point in the
    // square while lo stays outside it or at the start. Thirty halvings reach float precision for
    // these lengths.
    const auto mover = [&](const Vetor2& fora, const Vetor2& dentro_) {
        float lo = 0.0f, hi = 1.0f;
        for (int i = 0; i < 30; ++i) {
            const float meio = (lo + hi) * 0.5f;
            if (no_quadrado(fora + (dentro_ - fora) * meio))
                hi = meio;
            else
                lo = meio;
        }
        const Vetor2 borda = fora + (dentro_ - fora) * hi;
        // Goes half a unit past the border so the strip overlaps the deck. From praca_s (0, 55)
        // towards (0, 40), the cut end lands at (0, 54.5).
        return borda + glm::normalize(dentro_ - fora) * 0.5f;
    };
    if (da) a = mover(b, a);
    if (db) b = mover(a, b);
    return std::make_pair(a, b);
}

// The margin inflates the shape, and the border itself does not count as occupied. Rectangles grow
// by moving their sides, so their corners stay square rather than rounded.
bool ocupa(const Forma& f, const Vetor2& p, float margem) {
    switch (f.tipo) {
        case Forma::Tipo::SEGMENTO:
            return glm::length(p - mais_perto(p, f.a, f.b)) < f.raio + margem;
        case Forma::Tipo::CIRCULO:
            return glm::length(p - f.centro) < f.raio + margem;
        case Forma::Tipo::RETANGULO:
            break;
    }
    // Volta inversa do rumo: do mundo para o quadro do retângulo.
    const Vetor2 d = p - f.centro;
    const float c = std::cos(f.giro), s = std::sin(f.giro);
    const Vetor2 l(d.x * c - d.y * s, d.x * s + d.y * c);
    return std::abs(l.x) < f.meio.x + margem && std::abs(l.y) < f.meio.y + margem;
}

// The ignored shape is recognised by address, so the pointer must point into this same vector; an
// equal copy would still count as an obstacle.
bool ocupado_por(const std::vector<Forma>& formas, const Vetor2& p, float margem, const Forma* ignorada) {
    for (const Forma& f : formas)
        if (&f != ignorada && ocupa(f, p, margem)) return true;
    return false;
}

std::vector<Forma> formas_ocupadas() {
    std::vector<Forma> v;
    // One strip for the whole arrival, matching the single walkway in passarelas_com_saidas;
    // separate pieces would not be found by mesma_forma.
    v.push_back(segmento(*no_rua("chegada"), *no_rua("portal_s"), CHEGADA_LARGURA / 2, true));
    for (const Rua& r : RUAS) {
        if (rua_da_chegada(r)) continue;
        if (auto t = trecho(*no_rua(r.de), *no_rua(r.ate)))
            v.push_back(segmento(t->first, t->second, r.largura / 2, true));
    }
    // The radius 1.5 is half of the 3.0 width given to these branches in passarelas_com_saidas, as
    // 1.7 is half of 3.4 for the hunting post path. Each pair has to agree.
    for (const auto& [a, b] : RAMAIS) v.push_back(segmento(a, b, 1.5f, true));
    for (const Lote& l : LOTES)
        if (l.estilo == "posto_de_caca") {
            const auto [a, b] = caminho_do_posto(l);
            v.push_back(segmento(a, b, 1.7f, true));
        }
    for (const Plataforma& p : PLATAFORMAS) {
        Forma f;
        f.tipo = Forma::Tipo::RETANGULO;
        f.centro = p.centro;
        f.meio = p.tamanho * 0.5f;
        // This flag separates walkable decks from houses, which are rectangles too. Only flagged
        // rectangles add ford area and open gaps in railings.
        f.plataforma = true;
        v.push_back(f);
    }
    for (const Casa& c : CASAS) {
        const float varanda = c.varanda;
        Forma f;
        f.tipo = Forma::Tipo::RETANGULO;
        // The box covers house and porch, so its centre moves forward by half the porch. With
        // depth 10 and porch 2.4, the half depth is 6.7 around a centre at 1.2: it reaches 7.9 in
        // front and 5.5 behind, half a unit beyond the building on both sides.
        f.centro = c.pos + girar({0, varanda / 2}, c.giro);
        f.meio = Vetor2((c.largura + 1) / 2, (c.prof + varanda + 1) / 2);
        // Forma keeps its angle in radians while the tables use degrees.
        f.giro = motor::radianos(c.giro);
        v.push_back(f);
    }
    for (const Torre& t : TORRES) {
        // The type is not set here nor for the lots below, so both depend on the default type of
        // Forma.
        Forma f;
        f.centro = t.pos;
        f.raio = 3.2f;
        v.push_back(f);
    }
    for (const Lote& l : LOTES) {
        Forma f;
        f.centro = l.pos;
        f.raio = 7.0f;
        v.push_back(f);
        // The access is not marked as a street, so it never passes for a walkway's own shape: it
        // blocks planned exits and opens railings where it touches. The saida lot sits on its own
        // node, so its access would have zero length.
        if (l.id != "saida") v.push_back(segmento(*no_rua(l.liga), l.pos, 1.8f, false, true));
    }
    return v;
}

// Lists the strips that can receive exits, with full widths where the shapes hold half widths.
// Ends must be built exactly as in formas_ocupadas, since that is how each strip is matched to its
// shape.
std::vector<Passarela> passarelas_com_saidas() {
    std::vector<Passarela> v;
    v.push_back({RUA_CHEGADA, *no_rua("chegada"), *no_rua("portal_s"), CHEGADA_LARGURA});
    for (size_t i = 0; i < RUAS.size(); ++i) {
        const Rua& r = RUAS[i];
        if (rua_da_chegada(r)) continue;
        if (auto t = trecho(*no_rua(r.de), *no_rua(r.ate)))
            v.push_back({int(i), t->first, t->second, r.largura});
    }
    for (const auto& [a, b] : RAMAIS) v.push_back({RUA_RAMAL, a, b, 3.0f});
    for (const Lote& l : LOTES)
        if (l.estilo == "posto_de_caca") {
            const auto [a, b] = caminho_do_posto(l);
            v.push_back({RUA_RAMAL, a, b, 3.4f});
        }
    return v;
}

// Builds the area where the water can be waded: everything walkable, widened by FOLGA. Houses and
// towers contribute nothing, as the loop accepts only segments and flagged platforms.
std::vector<Agua::Forma> zona_de_vau(const std::vector<Forma>& formas) {
    std::vector<Agua::Forma> z;
    const float folga = Agua::FOLGA;
    for (const Forma& f : formas) {
        if (f.tipo == Forma::Tipo::SEGMENTO) {
            Agua::Forma s;
            s.tipo = Agua::Forma::Tipo::SEGMENTO;
            s.a = f.a;
            s.b = f.b;
            s.raio = f.raio + folga;
            z.push_back(s);
        } else if (f.plataforma) {
            Agua::Forma r;
            r.tipo = Agua::Forma::Tipo::RETANGULO;
            r.centro = f.centro;
            r.meio = f.meio + Vetor2(folga);
            r.giro = f.giro;
            z.push_back(r);
        }
    }
    // Lot circles were dropped by the loop above because nothing in the shape tells them from
    // towers, so they are added again from the table.
    for (const Lote& l : LOTES) {
        // The road added below already passes over the saida lot at (0, 152), and the hunting
        // post's path entered the zone as a segment.
        if (l.estilo == "posto_de_caca" || l.estilo == "marco_saida") continue;
        Agua::Forma c;
        c.tipo = Agua::Forma::Tipo::CIRCULO;
        c.centro = l.pos;
        c.raio = 7.0f + folga;
        z.push_back(c);
    }
    Agua::Forma estrada;
    estrada.tipo = Agua::Forma::Tipo::SEGMENTO;
    estrada.a = Vetor2(0, 110);
    estrada.b = Vetor2(0, 156);
    estrada.raio = 3.5f + folga;
    z.push_back(estrada);
    return z;
}

// Computes how far p is outside each shape and accepts zero, so here the border belongs to the
// zone, unlike in ocupa. An empty zone contains nothing.
bool na_zona(const std::vector<Agua::Forma>& zona, const Vetor2& p) {
    for (const Agua::Forma& f : zona) {
        float fora = 0.0f;
        switch (f.tipo) {
            case Agua::Forma::Tipo::SEGMENTO:
                fora = glm::length(p - mais_perto(p, f.a, f.b)) - f.raio;
                break;
            case Agua::Forma::Tipo::CIRCULO:
                fora = glm::length(p - f.centro) - f.raio;
                break;
            case Agua::Forma::Tipo::RETANGULO: {
                const Vetor2 d = p - f.centro;
                const float c = std::cos(f.giro), s = std::sin(f.giro);
                const Vetor2 l(d.x * c - d.y * s, d.x * s + d.y * c);
                // Near a corner this is less than the true distance, but only its sign is used and
                // that is right.
                fora = std::max(std::abs(l.x) - f.meio.x, std::abs(l.y) - f.meio.y);
                break;
            }
        }
        if (fora <= 0.0f) return true;
    }
    return false;
}

// Walks both sides of each strip in steps of PASSO_SAIDA and keeps the spots with clear ground for
// a stair. It only plans; preencher_saidas later covers the water left too far from an exit.
std::vector<SaidaPlanejada> planejar_saidas(const std::vector<Forma>& formas) {
    std::vector<SaidaPlanejada> v;
    for (const Passarela& p : passarelas_com_saidas()) {
        const Forma* propria = nullptr;
        for (const Forma& f : formas)
            if (mesma_forma(f, p.a, p.b)) {
                propria = &f;
                break;
            }
        const float L = glm::length(p.b - p.a);
        if (L <= 0.0f) continue;
        const Vetor2 dir = (p.b - p.a) / L;
        // Side +1 is this vector and −1 its opposite. On the arrival, which runs towards −z, side
        // +1 faces −x.
        const Vetor2 lado(dir.y, -dir.x);
        for (int s : {-1, 1}) {
            // Side −1 starts 8 further on so that the exits of the two sides are staggered. On the
            // arrival strip, 24.5 long, the first tries are at 6 and 14.
            float d = std::min(6.0f, L / 2) + (s == -1 ? 8.0f : 0.0f);
            // A strip shorter than one step tries only its middle. Since d must also stay 2.5 from
            // the end, strips under 5 long get no planned exit.
            if (L < PASSO_SAIDA) d = L / 2;
            for (; d <= L - 2.5f; d += PASSO_SAIDA) {
                const Vetor2 fora = lado * float(s);
                const Vetor2 borda = p.a + dir * d + fora * (p.largura / 2);
                bool bom = true;
                // Probes at 0.8, 1.7, 2.6, 3.5 and 4.4 from the edge, each needing 1.2 of
                // clearance. The strip's own shape is ignored because the first probe is closer to
                // it than that clearance.
                for (int k = 0; k < 5 && bom; ++k)
                    bom = !ocupado_por(formas, borda + fora * (0.8f + 0.9f * float(k)), 1.2f, propria);
                if (bom) v.push_back({p.id, s, d, borda, fora});
            }
        }
    }
    return v;
}

std::vector<AberturaParapeito> aberturas(const Passarela& p, const std::vector<Forma>& formas,
                                         const std::vector<SaidaPlanejada>& planejadas) {
    std::vector<AberturaParapeito> v;
    for (const SaidaPlanejada& s : planejadas)
        if (s.rua == p.id) v.push_back({s.lado, s.d - 1.3f, s.d + 1.3f, -1});
    const float L = glm::length(p.b - p.a);
    if (L <= 0.0f) return v;
    const Vetor2 dir = (p.b - p.a) / L;
    const Vetor2 lado(dir.y, -dir.x);
    for (int s : {-1, 1}) {
        // Amostras vizinhas que tocam viram um vão só (o kit subtrairia cada uma; o resultado é o mesmo).
        std::optional<AberturaParapeito> aberta;
        for (float d = 0.0f; d < L; d += 0.5f) {
            // Samples run 0.6 outside the edge, every 0.5, to find where another walkway or
            // platform meets this one and the railing would bar the way.
            const Vetor2 q = p.a + dir * d + lado * (float(s) * (p.largura / 2 + 0.6f));
            bool toca = false;
            for (const Forma& f : formas) {
                // Without this skip, nothing else would separate the strip from its neighbours, as
                // its own shape is in the list too.
                if (mesma_forma(f, p.a, p.b)) continue;
                if (f.tipo == Forma::Tipo::SEGMENTO)
                    toca = glm::length(q - mais_perto(q, f.a, f.b)) < f.raio + 0.3f;
                else if (f.plataforma)
                    toca = ocupa(f, q, 0.3f);
                if (toca) break;
            }
            if (!toca) continue;
            // Joins gaps that overlap. Touches at 4.0 and 5.0 give one gap from 3.4 to 5.6, since
            // 4.6 reaches 4.4; touches at 4.0 and 5.5 stay apart, since 4.6 does not reach 4.9.
            // Gaps are not trimmed, so one may start at −0.6.
            if (aberta && aberta->ate >= d - 0.6f) {
                aberta->ate = d + 0.6f;
            } else {
                if (aberta) v.push_back(*aberta);
                aberta = AberturaParapeito{s, d - 0.6f, d + 0.6f, -1};
            }
        }
        // A gap still open when the samples end has not been stored yet.
        if (aberta) v.push_back(*aberta);
    }
    return v;
}

bool perto_de_saida(const Vetor2& p, float margem, const std::vector<SaidaPlanejada>& planejadas,
                    const std::vector<SaidaAgua>& saidas) {
    for (const SaidaPlanejada& s : planejadas)
        if (glm::length(p - mais_perto(p, s.borda, s.borda + s.fora * 4.5f)) < margem) return true;
    for (const SaidaAgua& s : saidas)
        if (glm::length(p - Vetor2(s.pos.x, s.pos.z)) < margem + 2.0f) return true;
    return false;
}

// True when at least one of eight points 2 away lies outside the zone. The point p is not tested,
// so one far outside also gives true.
bool borda_da_zona(const std::vector<Agua::Forma>& zona, const Vetor2& p) {
    for (int k = 0; k < 8; ++k) {
        const float a = motor::radianos(45.0f * float(k));
        if (!na_zona(zona, p + Vetor2(std::cos(a), std::sin(a)) * 2.0f)) return true;
    }
    return false;
}

// Horizontal run of a 33 degree stair plus 0.8 of clearance: a deck 1.0 high puts the foot about
// 2.34 from the edge.
Vetor2 pe_da_escada(const Vetor2& borda, const Vetor2& fora, float altura) {
    return borda + fora * (altura / std::tan(motor::radianos(33.0f)) + 0.8f);
}

// Greedy filling: takes the wadeable cell farthest from an exit, builds one exit near it, updates
// the distances and repeats. New exits are appended to saidas, which should already hold the built
// ones, as they set the starting distances.
ResultadoPreenchimento preencher_saidas(const std::vector<Forma>& formas,
                                        const std::vector<Agua::Forma>& zona,
                                        const std::vector<SaidaPlanejada>& planejadas,
                                        std::vector<SaidaAgua>& saidas, const ConstruirSaida& construir) {
    // A line from which a stair may leave. For walkways it is the centre line and meia leads to
    // the edge; for platforms it is already the edge, so meia is 0.
    struct Borda {
        Vetor2 a, b;
        float meia, altura;
    };
    std::vector<Borda> bordas;
    for (const Passarela& p : passarelas_com_saidas()) bordas.push_back({p.a, p.b, p.largura / 2, TABUADO});
    for (const Plataforma& p : PLATAFORMAS) {
        const Vetor2 m = p.tamanho * 0.5f, c = p.centro;
        bordas.push_back({c + Vetor2(m.x, -m.y), c + Vetor2(m.x, m.y), 0.0f, p.deck});
        bordas.push_back({c + Vetor2(-m.x, -m.y), c + Vetor2(-m.x, m.y), 0.0f, p.deck});
        bordas.push_back({c + Vetor2(-m.x, m.y), c + Vetor2(m.x, m.y), 0.0f, p.deck});
        bordas.push_back({c + Vetor2(-m.x, -m.y), c + Vetor2(m.x, -m.y), 0.0f, p.deck});
    }
    struct Celula {
        Vetor2 p;
        float d;
        bool desistiu = false;
    };
    std::vector<Celula> grade;
    for (float x = -90.0f; x <= 90.0f; x += 3.0f)
        for (float z = -125.0f; z <= 169.0f; z += 3.0f) {
            const Vetor2 p(x, z);
            // Keeps only open water that can be waded; cells under decks, houses or lots are not
            // measured.
            if (!na_zona(zona, p) || ocupado_por(formas, p, 0.0f)) continue;
            // With no exits yet the distance stays infinite, so such cells are served first.
            float d = std::numeric_limits<float>::infinity();
            for (const SaidaAgua& s : saidas) d = std::min(d, glm::length(p - Vetor2(s.pos.x, s.pos.z)));
            grade.push_back({p, d});
        }
    ResultadoPreenchimento r;
    // Cells that are given up also use a pass, so the limit of 60 bounds the whole search, not the
    // number of exits built.
    for (; r.passadas < 60; ++r.passadas) {
        Celula* pior = nullptr;
        // On equal distances the first cell in grid order wins, which keeps the result repeatable.
        for (Celula& c : grade)
            if (!c.desistiu && (!pior || c.d > pior->d)) pior = &c;
        if (!pior || pior->d <= LIMITE_SAIDA) break;
        const Vetor2 w = pior->p;
        struct Candidato {
            Vetor2 borda, fora;
            float altura, nota;
        };
        std::vector<Candidato> cands;
        for (const Borda& b : bordas) {
            const float L = glm::length(b.b - b.a);
            if (L <= 0.0f) continue;
            const Vetor2 dir = (b.b - b.a) / L;
            const Vetor2 q = mais_perto(w, b.a, b.b);
            Vetor2 lado(dir.y, -dir.x);
            // Flips the normal so the stair goes down on the side of the cell being served.
            if (glm::dot(lado, w - q) < 0.0f) lado = -lado;
            // Tries the nearest point of the edge and then 3 and 6 to each side. Clamping to the
            // ends can repeat a candidate, which is harmless.
            for (float off : {0.0f, -3.0f, 3.0f, -6.0f, 6.0f}) {
                const Vetor2 q2 = mais_perto(q + dir * off, b.a, b.b);
                cands.push_back({q2 + lado * b.meia, lado, b.altura, glm::length(q2 + lado * 3.0f - w)});
            }
        }
        // The stable sort keeps equally rated candidates in the order they were created, so the
        // choice does not vary between runs.
        std::stable_sort(cands.begin(), cands.end(),
                         [](const Candidato& x, const Candidato& y) { return x.nota < y.nota; });
        const Candidato* aceito = nullptr;
        for (const Candidato& c : cands) {
            if (!na_zona(zona, c.borda + c.fora * 4.0f)) continue;
            const Vetor2 atras = c.borda - c.fora * 0.3f;
            bool livre = true;
            for (int k = 0; k < 5 && livre; ++k) {
                const Vetor2 sonda = c.borda + c.fora * (0.9f + 0.9f * float(k));
                for (const Forma& f : formas)
                    if (ocupa(f, sonda, 0.9f) && !ocupa(f, atras, 0.05f)) {
                        livre = false;
                        break;
                    }
            }
            if (!livre) continue;
            // The expected foot must be within the limit of this cell, or the new exit would not
            // serve it.
            if (glm::length(pe_da_escada(c.borda, c.fora, c.altura) - w) > LIMITE_SAIDA) continue;
            // With margin 0 only built exits can match, so this rejects spots less than 2 from one
            // of them.
            if (perto_de_saida(c.borda + c.fora * 2.5f, 0.0f, planejadas, saidas)) continue;
            aceito = &c;
            break;
        }
        if (!aceito) {
            // Takes the cell out of the choice so the next pass moves on. Its distance is still
            // updated, so a later exit may serve it.
            pior->desistiu = true;
            continue;
        }
        const SaidaAgua s = construir(Vetor3(aceito->borda.x, aceito->altura, aceito->borda.y), aceito->fora);
        saidas.push_back(s);
        const Vetor2 pe(s.pos.x, s.pos.z);
        // Only the new exit can shorten a distance, so one comparison per cell is enough.
        for (Celula& c : grade) c.d = std::min(c.d, glm::length(c.p - pe));
    }
    // Judged by final distance, not by desistiu: a cell given up but served later is not reported,
    // while one left over when the passes ran out is.
    for (const Celula& c : grade)
        if (c.d > LIMITE_SAIDA) r.sem_saida.push_back(c.p);
    return r;
}

}  // namespace ididu::radazuzor
