// Simplex 2-D/3-D/4-D no esquema clássico de grade inclinada (gradientes fixos, permutação de 256
// entradas dobrada), fBm e celular de um ponto por célula. As contas internas são em double para que
// os valores não dependam de como o compilador arranja os floats.
#include "motor/imagem/ruido.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace motor {

namespace {

// splitmix64: gerador mínimo e fixo, só para a permutação e os deslocamentos das oitavas.
struct SplitMix64 {
    uint64_t estado;
    uint64_t proximo() {
        // The increment is odd, so the state passes through all 2^64 values before repeating, and
        // any seed works, zero included.
        uint64_t z = (estado += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // 0..n-1 pela multiplicação de 32 bits (viés desprezível para n ≤ 256).
    uint32_t abaixo_de(uint32_t n) { return static_cast<uint32_t>(((proximo() >> 32) * n) >> 32); }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53. The result is
    // at least 0 and strictly below 1.
    double real() { return static_cast<double>(proximo() >> 11) * (1.0 / 9007199254740992.0); }
};

// Each gradient has one zero and two ±1 components. The hash picks a row with % 12, so the row
// count and that divisor must change together; the 2-D noise reads only the first two columns.
constexpr double GRAD3[12][3] = {{1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                 {1, 0, -1}, {-1, 0, -1}, {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1}};

// The 4-D counterpart, with one zero and three ±1 per row, picked with % 32.
constexpr double GRAD4[32][4] = {
    {0, 1, 1, 1},   {0, 1, 1, -1},   {0, 1, -1, 1},  {0, 1, -1, -1},  {0, -1, 1, 1},  {0, -1, 1, -1},
    {0, -1, -1, 1}, {0, -1, -1, -1}, {1, 0, 1, 1},   {1, 0, 1, -1},   {1, 0, -1, 1},  {1, 0, -1, -1},
    {-1, 0, 1, 1},  {-1, 0, 1, -1},  {-1, 0, -1, 1}, {-1, 0, -1, -1}, {1, 1, 0, 1},   {1, 1, 0, -1},
    {1, -1, 0, 1},  {1, -1, 0, -1},  {-1, 1, 0, 1},  {-1, 1, 0, -1},  {-1, -1, 0, 1}, {-1, -1, 0, -1},
    {1, 1, 1, 0},   {1, 1, -1, 0},   {1, -1, 1, 0},  {1, -1, -1, 0},  {-1, 1, 1, 0},  {-1, 1, -1, 0},
    {-1, -1, 1, 0}, {-1, -1, -1, 0}};

int64_t piso(double v) {
    // The cast truncates toward zero, so negative fractions need one step down: -1.5 truncates to
    // -1 and becomes -2, while -2.0 stays -2. Without it the cells on both sides of zero would
    // merge.
    const int64_t i = static_cast<int64_t>(v);
    return v < static_cast<double>(i) ? i - 1 : i;
}

double limitar(double v) {
    return std::clamp(v, -1.0, 1.0);
}

// Hash de célula para o celular: produtos por primos ímpares e o finalizador do murmur3.
uint32_t misturar(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}
uint32_t hash_celula(int64_t i, int64_t j, int64_t k, uint32_t semente) {
    // The added constant keeps the hash of cell (0, 0, 0) with seed 0 from being zero, a value
    // that misturar maps to itself.
    uint32_t h = semente * 0x9e3779b9u + 0x7f4a7c15u;
    // Narrowing to 32 bits wraps, so negative indices are valid. A k of 0 leaves h unchanged,
    // which is what the 2-D callers pass.
    h ^= static_cast<uint32_t>(i) * 0x8da6b343u;
    h ^= static_cast<uint32_t>(j) * 0xd8163841u;
    h ^= static_cast<uint32_t>(k) * 0xcb1ab31fu;
    return misturar(h);
}
double fracao(uint32_t h) {
    // Scales by 2^-32, giving a value from 0 to just below 1, so the point stays inside its own
    // cell.
    return static_cast<double>(h) * (1.0 / 4294967296.0);
}

int64_t embrulhar(int64_t i, int n) {
    // The remainder keeps the sign of i in C++: -1 % 4 is -1, corrected to 3. n must be positive.
    const int64_t r = i % n;
    return r < 0 ? r + n : r;
}

constexpr double TAU_D = 6.283185307179586476925;

// O simplex 4-D varia menos que o 2-D (desvio padrão medido ≈ 0,30 contra ≈ 0,44): a amostra
// periódica é reforçada por essa razão para que a textura sem emenda tenha o contraste do plano.
constexpr double GANHO_TORO = 0.441 / 0.2975;

}  // namespace

Ruido::Ruido(uint32_t semente, float frequencia, int oitavas, TipoRuido tipo)
    : _semente(semente), _frequencia(frequencia), _tipo(tipo) {
    definir_oitavas(oitavas);
    // All randomness of the object comes from this generator, in a fixed order: first the shuffle,
    // then the offsets. Changing the order or number of draws changes every texture made from a
    // given seed.
    SplitMix64 g{semente};
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    // Fisher–Yates de trás para a frente.
    for (uint32_t i = 255; i > 0; --i) std::swap(p[i], p[g.abaixo_de(i + 1)]);
    // The second copy lets lookups add indices without masking again. The largest index formed by
    // the simplex functions is 255 + 1 + 255 = 511.
    for (int i = 0; i < 512; ++i) _perm[i] = p[i & 255];
    // Fills the whole table, not just the octaves in use, so a later definir_oitavas adds or
    // removes layers without altering the others.
    for (auto& d : _deslocamentos)
        for (float& c : d) c = static_cast<float>(g.real() * 512.0 - 256.0);
}

void Ruido::definir_oitavas(int oitavas) {
    _oitavas = std::clamp(oitavas, 1, OITAVAS_MAXIMAS);
}

namespace {

using Permutacao = std::array<uint8_t, 512>;

double simplex2(const Permutacao& perm, double x, double y) {
    // F2 skews the plane so that its triangles line up with square cells, and G2 undoes the skew.
    // Both are computed once, on first use.
    static const double F2 = 0.5 * (std::sqrt(3.0) - 1.0);
    static const double G2 = (3.0 - std::sqrt(3.0)) / 6.0;
    const double s = (x + y) * F2;
    const int64_t i = piso(x + s), j = piso(y + s);
    const double t = static_cast<double>(i + j) * G2;
    const double x0 = x - (static_cast<double>(i) - t), y0 = y - (static_cast<double>(j) - t);
    // Chooses the middle corner of the triangle. For (0.6, 0.2) the cell is (0, 0) and x0 > y0, so
    // the path goes through (1, 0), leaving x1 ≈ -0.189 and y1 ≈ 0.411. Ties take (0, 1).
    const int i1 = x0 > y0 ? 1 : 0, j1 = x0 > y0 ? 0 : 1;
    const double x1 = x0 - i1 + G2, y1 = y0 - j1 + G2;
    const double x2 = x0 - 1.0 + 2.0 * G2, y2 = y0 - 1.0 + 2.0 * G2;
    // Masking works for negative cells too, as -1 & 255 is 255. The lattice hashes therefore
    // repeat every 256 cells on each axis.
    const int ii = static_cast<int>(i & 255), jj = static_cast<int>(j & 255);
    const int g0 = perm[ii + perm[jj]] % 12;
    const int g1 = perm[ii + i1 + perm[jj + j1]] % 12;
    const int g2 = perm[ii + 1 + perm[jj + 1]] % 12;
    auto canto = [](int g, double dx, double dy) {
        double r = 0.5 - dx * dx - dy * dy;
        // Must return before r is squared, or a corner out of reach would turn positive and
        // contribute. Raising r to the fourth power makes the influence fade smoothly to zero at
        // the limit.
        if (r < 0) return 0.0;
        r *= r;
        return r * r * (GRAD3[g][0] * dx + GRAD3[g][1] * dy);
    };
    // 70 brings the small sum of the corners to roughly -1..1, and limitar guarantees the bound.
    // 32 and 27 play the same part in 3-D and 4-D.
    return limitar(70.0 * (canto(g0, x0, y0) + canto(g1, x1, y1) + canto(g2, x2, y2)));
}

double simplex3(const Permutacao& perm, double x, double y, double z) {
    constexpr double F3 = 1.0 / 3.0, G3 = 1.0 / 6.0;
    const double s = (x + y + z) * F3;
    const int64_t i = piso(x + s), j = piso(y + s), k = piso(z + s);
    const double t = static_cast<double>(i + j + k) * G3;
    const double x0 = x - (static_cast<double>(i) - t), y0 = y - (static_cast<double>(j) - t),
                 z0 = z - (static_cast<double>(k) - t);
    // The two middle corners follow the order of the components, largest first. With x0 = 0.5, y0
    // = 0.1, z0 = 0.3 the walk is x, then z, so the corners are (1, 0, 0) and (1, 0, 1); the last
    // step, y, always ends at (1, 1, 1).
    int i1, j1, k1, i2, j2, k2;
    // clang-format off
    if (x0 >= y0) {
        if (y0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
        else if (x0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 0; k2 = 1; }
        else { i1 = 0; j1 = 0; k1 = 1; i2 = 1; j2 = 0; k2 = 1; }
    } else {
        if (y0 < z0) { i1 = 0; j1 = 0; k1 = 1; i2 = 0; j2 = 1; k2 = 1; }
        else if (x0 < z0) { i1 = 0; j1 = 1; k1 = 0; i2 = 0; j2 = 1; k2 = 1; }
        else { i1 = 0; j1 = 1; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
    }
    // clang-format on
    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    // Each unit step taken in the skewed lattice gives back G3 on every axis, hence one, two and
    // three times G3 for the successive corners.
    const double x2 = x0 - i2 + 2 * G3, y2 = y0 - j2 + 2 * G3, z2 = z0 - k2 + 2 * G3;
    const double x3 = x0 - 1 + 3 * G3, y3 = y0 - 1 + 3 * G3, z3 = z0 - 1 + 3 * G3;
    const int ii = static_cast<int>(i & 255), jj = static_cast<int>(j & 255), kk = static_cast<int>(k & 255);
    const int g0 = perm[ii + perm[jj + perm[kk]]] % 12;
    const int g1 = perm[ii + i1 + perm[jj + j1 + perm[kk + k1]]] % 12;
    const int g2 = perm[ii + i2 + perm[jj + j2 + perm[kk + k2]]] % 12;
    const int g3 = perm[ii + 1 + perm[jj + 1 + perm[kk + 1]]] % 12;
    auto canto = [](int g, double dx, double dy, double dz) {
        double r = 0.6 - dx * dx - dy * dy - dz * dz;
        if (r < 0) return 0.0;
        r *= r;
        return r * r * (GRAD3[g][0] * dx + GRAD3[g][1] * dy + GRAD3[g][2] * dz);
    };
    return limitar(32.0 * (canto(g0, x0, y0, z0) + canto(g1, x1, y1, z1) + canto(g2, x2, y2, z2) +
                           canto(g3, x3, y3, z3)));
}

double simplex4(const Permutacao& perm, double x, double y, double z, double w) {
    const double c[4] = {x, y, z, w};
    static const double F4 = (std::sqrt(5.0) - 1.0) / 4.0;
    static const double G4 = (5.0 - std::sqrt(5.0)) / 20.0;
    const double s = (c[0] + c[1] + c[2] + c[3]) * F4;
    int64_t celula[4];
    for (int e = 0; e < 4; ++e) celula[e] = piso(c[e] + s);
    const double t = static_cast<double>(celula[0] + celula[1] + celula[2] + celula[3]) * G4;
    double d0[4];
    for (int e = 0; e < 4; ++e) d0[e] = c[e] - (static_cast<double>(celula[e]) - t);
    // Ordem das componentes decide por qual dos 24 simplexos do hipercubo se anda.
    int ordem[4] = {0, 0, 0, 0};
    // Each of the six comparisons gives a point to one side, so the ranks are always 0 to 3
    // without repetition, even with ties. {0.4, 0.1, 0.3, 0.2} gets ranks 3, 0, 2, 1.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            if (d0[a] > d0[b])
                ++ordem[a];
            else
                ++ordem[b];
        }
    // Corner v steps along the v axes of highest rank. With ranks 3, 0, 2, 1 the corners are 0000,
    // 1000, 1010, 1011 and 1111.
    int passo[5][4];
    for (int e = 0; e < 4; ++e) {
        passo[0][e] = 0;
        passo[1][e] = ordem[e] >= 3 ? 1 : 0;
        passo[2][e] = ordem[e] >= 2 ? 1 : 0;
        passo[3][e] = ordem[e] >= 1 ? 1 : 0;
        passo[4][e] = 1;
    }
    int base[4];
    for (int e = 0; e < 4; ++e) base[e] = static_cast<int>(celula[e] & 255);
    double soma = 0;
    for (int v = 0; v < 5; ++v) {
        double d[4], r = 0.6;
        for (int e = 0; e < 4; ++e) {
            // v is also the number of axes stepped, so v * G4 is the unskew correction for that
            // corner.
            d[e] = d0[e] - passo[v][e] + v * G4;
            r -= d[e] * d[e];
        }
        if (r < 0) continue;
        const int g =
            perm[base[0] + passo[v][0] +
                 perm[base[1] + passo[v][1] + perm[base[2] + passo[v][2] + perm[base[3] + passo[v][3]]]]] %
            32;
        r *= r;
        soma += r * r * (GRAD4[g][0] * d[0] + GRAD4[g][1] * d[1] + GRAD4[g][2] * d[2] + GRAD4[g][3] * d[3]);
    }
    return limitar(27.0 * soma);
}

}  // namespace

// The simplex overloads give one raw layer at the coordinates as received: frequency, octaves and
// offsets apply only in the amostra functions.
float Ruido::simplex(float x, float y) const {
    return static_cast<float>(simplex2(_perm, x, y));
}
float Ruido::simplex(float x, float y, float z) const {
    return static_cast<float>(simplex3(_perm, x, y, z));
}
float Ruido::simplex(float x, float y, float z, float w) const {
    return static_cast<float>(simplex4(_perm, x, y, z, w));
}

float Ruido::celular_f2_f1(float xf, float yf) const {
    // Zero cells turns wrapping off on that axis. The result is the raw distance difference,
    // neither scaled by the frequency nor mapped to -1..1.
    return _celular_periodico(xf, yf, 0, 0);
}

// Um ponto por célula, em posição tirada do hash da célula. Com células_x/células_y > 0 os índices
// se embrulham nesse número de células (ruído periódico). A vizinhança 5 × 5 garante F1 e F2 exatos
// mesmo com pontos encostados nos cantos das células.
float Ruido::_celular_periodico(double x, double y, int celulas_x, int celulas_y) const {
    const int64_t ci = piso(x), cj = piso(y);
    double f1 = 1e30, f2 = 1e30;
    for (int dj = -2; dj <= 2; ++dj)
        for (int di = -2; di <= 2; ++di) {
            const int64_t i = ci + di, j = cj + dj;
            // Only the hash uses the wrapped index; the point is still placed at the unwrapped i.
            // With 4 cells, x = 3.9 sees cell 4 with the point of cell 0, but positioned at 4 plus
            // its fraction, so distances stay continuous across the seam.
            const int64_t hi = celulas_x > 0 ? embrulhar(i, celulas_x) : i;
            const int64_t hj = celulas_y > 0 ? embrulhar(j, celulas_y) : j;
            const uint32_t h = hash_celula(hi, hj, 0, _semente);
            const double px = static_cast<double>(i) + fracao(h);
            // The second coordinate comes from mixing the hash again; reusing h would put every
            // point on the diagonal of its cell.
            const double py = static_cast<double>(j) + fracao(misturar(h ^ 0x68e31da4u));
            const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
            // The comparisons use squared distances, which keep the same order, and leave the
            // roots for the end. A new nearest point pushes the old one into f2; an equal distance
            // also lands in f2, so the result is 0 where two points tie.
            if (d2 < f1) {
                f2 = f1;
                f1 = d2;
            } else if (d2 < f2) {
                f2 = d2;
            }
        }
    return static_cast<float>(std::sqrt(f2) - std::sqrt(f1));
}

float Ruido::celular_f2_f1(float xf, float yf, float zf) const {
    const double x = xf, y = yf, z = zf;
    const int64_t ci = piso(x), cj = piso(y), ck = piso(z);
    double f1 = 1e30, f2 = 1e30;
    for (int dk = -2; dk <= 2; ++dk)
        for (int dj = -2; dj <= 2; ++dj)
            for (int di = -2; di <= 2; ++di) {
                const int64_t i = ci + di, j = cj + dj, k = ck + dk;
                // Same search over 5 × 5 × 5 cells, without wrapping. The hashes are chained, h to
                // h2 to a third mix, to give three separate coordinates.
                const uint32_t h = hash_celula(i, j, k, _semente);
                const uint32_t h2 = misturar(h ^ 0x68e31da4u);
                const double px = static_cast<double>(i) + fracao(h);
                const double py = static_cast<double>(j) + fracao(h2);
                const double pz = static_cast<double>(k) + fracao(misturar(h2 ^ 0x1b873593u));
                const double d2 = (px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z);
                if (d2 < f1) {
                    f2 = f1;
                    f1 = d2;
                } else if (d2 < f2) {
                    f2 = d2;
                }
            }
    return static_cast<float>(std::sqrt(f2) - std::sqrt(f1));
}

namespace {
// Maps the distance difference to the range of the simplex noise: 0 becomes -1, 0.5 becomes 0, and
// 1 or more becomes 1.
float celular_para_faixa(float f2_f1) {
    return std::clamp(f2_f1, 0.0f, 1.0f) * 2.0f - 1.0f;
}
}  // namespace

float Ruido::amostra(float x, float y) const {
    // Cellular noise is a single layer: the octave count and the offsets have no effect on it.
    if (_tipo == TipoRuido::CELULAR)
        return celular_para_faixa(_celular_periodico(static_cast<double>(x) * _frequencia,
                                                     static_cast<double>(y) * _frequencia, 0, 0));
    // Each octave has half the strength and twice the frequency of the one before. Dividing by
    // total keeps the range independent of their number: three octaves weigh 1 + 0.5 + 0.25 =
    // 1.75.
    double soma = 0, total = 0, forca = 1, f = _frequencia;
    for (int o = 0; o < _oitavas; ++o) {
        // The offsets separate the layers. Without them every octave would have a lattice corner
        // at the origin, where simplex2 is exactly 0, and the sum would vanish there for any seed.
        const auto& d = _deslocamentos[o];
        soma += forca * simplex2(_perm, x * f + d[0], y * f + d[1]);
        total += forca;
        forca *= 0.5;
        f *= 2.0;
    }
    return static_cast<float>(limitar(soma / total));
}

float Ruido::amostra(float x, float y, float z) const {
    if (_tipo == TipoRuido::CELULAR)
        return celular_para_faixa(celular_f2_f1(x * _frequencia, y * _frequencia, z * _frequencia));
    double soma = 0, total = 0, forca = 1, f = _frequencia;
    for (int o = 0; o < _oitavas; ++o) {
        const auto& d = _deslocamentos[o];
        soma += forca * simplex3(_perm, x * f + d[0], y * f + d[1], z * f + d[2]);
        total += forca;
        forca *= 0.5;
        f *= 2.0;
    }
    return static_cast<float>(limitar(soma / total));
}

float Ruido::amostra_periodica(float x, float y, float periodo_x, float periodo_y) const {
    // Written as a negation so that NaN is caught along with zero and negative periods; all of
    // them fall back to the non-periodic noise.
    if (!(periodo_x > 0) || !(periodo_y > 0)) return amostra(x, y);
    if (_tipo == TipoRuido::CELULAR) {
        // Wrapping needs a whole number of cells, so the frequency is adjusted to fit. A period of
        // 10 at frequency 0.25 asks for 2.5 cells and gets 3, an effective 0.3. The minimum of 1
        // avoids having no cells at all.
        const int nx = std::max(1, static_cast<int>(std::lround(periodo_x * _frequencia)));
        const int ny = std::max(1, static_cast<int>(std::lround(periodo_y * _frequencia)));
        return celular_para_faixa(_celular_periodico(static_cast<double>(x) / periodo_x * nx,
                                                     static_cast<double>(y) / periodo_y * ny, nx, ny));
    }
    // Toro de Clifford: cada eixo vira um círculo de perímetro período × frequência em unidades de
    // ruído, logo a escala do detalhe é a mesma do plano.
    const double ax = TAU_D * x / periodo_x, ay = TAU_D * y / periodo_y;
    const double cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay);
    double soma = 0, total = 0, forca = 1, f = _frequencia;
    for (int o = 0; o < _oitavas; ++o) {
        const auto& d = _deslocamentos[o];
        // The radius comes from perimeter ÷ 2π: period 256 at frequency 0.02 gives 5.12 units and
        // a radius of about 0.815. The circle closes at any radius, so no rounding to whole cells
        // is needed here.
        const double rx = periodo_x * f / TAU_D, ry = periodo_y * f / TAU_D;
        soma += forca * GANHO_TORO *
                simplex4(_perm, rx * cx + d[0], rx * sx + d[1], ry * cy + d[2], ry * sy + d[3]);
        total += forca;
        forca *= 0.5;
        f *= 2.0;
    }
    // The gain of about 1.48 can carry a layer beyond ±1, so here the final limit really does cut
    // peaks.
    return static_cast<float>(limitar(soma / total));
}

Imagem imagem_ruido(const Ruido& ruido, int largura, int altura, const Cor& cor_a, const Cor& cor_b,
                    bool sem_emenda) {
    Imagem img(largura, altura);
    // The loops use the sides of img, not the parameters: a size the constructor refuses leaves it
    // 0 × 0 and the empty image is returned.
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x) {
            // The period equals the image size, so column largura would repeat column 0 and copies
            // placed side by side join without a seam.
            const float n =
                sem_emenda ? ruido.amostra_periodica(static_cast<float>(x), static_cast<float>(y),
                                                     static_cast<float>(largura), static_cast<float>(altura))
                           : ruido.amostra(static_cast<float>(x), static_cast<float>(y));
            // Takes the noise from -1..1 to an interpolation factor of 0..1: -1 gives 0, 0 gives
            // 0.5 and 1 gives 1.
            img.definir_pixel(x, y, Pixel::de_cor(cor_a.interpolada(cor_b, n * 0.5f + 0.5f)));
        }
    return img;
}

}  // namespace motor
