// Geometria do desenho 2D: triangulação, franjas de suavização (1 px que vai a alfa zero) e lotes.
#include "motor/ui/desenho_2d.hpp"

#include "motor/imagem/imagem.hpp"
#include "motor/render/textura.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace motor {

namespace {

// Largura da franja de suavização, em pixels.
constexpr float FRANJA = 1.0f;
// Quanto a corda de um arco pode entrar no círculo, em pixels: abaixo disso, sob a franja, os lados não
// aparecem, e um rebite de 2 px não paga os 16 lados pedidos (no rasterizador por software cada
// triângulo miúdo custa quase o de um bloco de pixels).
constexpr float ERRO_CORDA = 0.15f;

// Lados para `angulo` radianos de um arco de raio `raio` (o da borda de fora): os pedidos, ou menos quando
// a corda de cada um fica a menos de ERRO_CORDA do arco.
int lados_do_arco(float raio, float angulo, int pedidos, int minimo) {
    // The negated test also sends a NaN radius down this path. Past it the radius exceeds
    // ERRO_CORDA, so the acos argument below stays between 0 and 1.
    if (!(raio > ERRO_CORDA)) return std::max(minimo, 1);
    // A chord spanning angle t strays raio * (1 - cos(t / 2)) from its arc; solving that for
    // ERRO_CORDA gives the widest step allowed. At radius 2 this is 2 * acos(0.925), about 0.78
    // rad, so a full turn needs 9 sides even if 32 were requested.
    const float passo = 2.0f * std::acos(1.0f - ERRO_CORDA / raio);
    // The small subtraction keeps a quotient that rounding left just above a whole number from
    // costing an extra side.
    const int bastam = int(std::ceil(std::abs(angulo) / passo - 1e-4f));
    return std::max(std::min(pedidos, bastam), minimo);
}

// Unit perpendicular of a->b, or zero when the points coincide. With y down, (0,0)->(10,0) gives
// (0,-1), which points up the screen; callers flip the sign when the winding needs it.
Vetor2 normal_de(const Vetor2& a, const Vetor2& b) {
    Vetor2 d = b - a;
    const float n = std::sqrt(d.x * d.x + d.y * d.y);
    if (n <= 1e-12f) return Vetor2(0);
    d /= n;
    return Vetor2(d.y, -d.x);
}

// Normal de junção (meia-esquadria), com o comprimento limitado para ângulos fechados.
Vetor2 normal_juncao(const Vetor2& n0, const Vetor2& n1) {
    // The average of two unit normals has length cos(half the turn), so dividing by its squared
    // length gives a vector that shifts both edges by exactly 1. For (0,-1) and (1,0): m =
    // (0.5,-0.5), d2 = 0.5, result (1,-1).
    Vetor2 m = (n0 + n1) * 0.5f;
    float d2 = m.x * m.x + m.y * m.y;
    // Opposite normals cancel out when the path doubles back; this avoids dividing by almost zero.
    if (d2 < 1e-6f) return n1;
    float inv = 1.0f / d2;
    // The cap takes effect once m is shorter than 0.25, which keeps the mitre of a sharp corner
    // from exceeding 4 times the offset.
    inv = std::min(inv, 16.0f);
    return m * inv;
}

// Shoelace sum. The sign gives the winding: (0,0), (1,0), (1,1), (0,1) yields +1, which is
// clockwise on a screen with y down.
float area_assinada(std::span<const Vetor2> p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vetor2& u = p[i];
        const Vetor2& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Twice the signed area of the triangle o, a, b: positive when the turn follows the positive
// winding of area_assinada, zero when the points are collinear.
float cruz(const Vetor2& o, const Vetor2& a, const Vetor2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Works for either winding, since it just looks for mixed signs. A zero counts as neither sign, so
// a point on an edge is inside.
bool dentro_triangulo(const Vetor2& p, const Vetor2& a, const Vetor2& b, const Vetor2& c) {
    const float d1 = cruz(a, b, p), d2 = cruz(b, c, p), d3 = cruz(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Corte de orelhas: polígono simples em índices de triângulos (sentido corrigido para positivo).
std::vector<uint32_t> triangular(std::span<const Vetor2> p) {
    std::vector<uint32_t> saida;
    const size_t n = p.size();
    if (n < 3) return saida;
    std::vector<uint32_t> resto(n);
    for (size_t i = 0; i < n; ++i) resto[i] = uint32_t(i);
    // Reverses the indices, not the points, so the result still refers to the caller's vertex
    // order, which poligono relies on when it adds its base.
    if (area_assinada(p) < 0) std::reverse(resto.begin(), resto.end());
    size_t guarda = 0;
    // Each pass removes one vertex or leaves the loop, so a polygon of n points is cut at most n -
    // 3 times.
    while (resto.size() > 3 && guarda < n * n) {
        ++guarda;
        bool cortou = false;
        for (size_t i = 0; i < resto.size(); ++i) {
            const size_t m = resto.size();
            const uint32_t ia = resto[(i + m - 1) % m], ib = resto[i], ic = resto[(i + 1) % m];
            // With positive winding, a cross product of zero or less marks a concave or flat
            // corner, which cannot be an ear.
            if (cruz(p[ia], p[ib], p[ic]) <= 0) continue;
            bool livre = true;
            // An ear may not contain any other remaining vertex, not even on its border, or the
            // triangle could cover area outside the polygon.
            for (uint32_t j : resto) {
                if (j == ia || j == ib || j == ic) continue;
                if (dentro_triangulo(p[j], p[ia], p[ib], p[ic])) {
                    livre = false;
                    break;
                }
            }
            if (!livre) continue;
            saida.insert(saida.end(), {ia, ib, ic});
            // Dropping the tip ib leaves a smaller polygon with shifted positions, so the scan
            // starts again from the beginning.
            resto.erase(resto.begin() + long(i));
            cortou = true;
            break;
        }
        // Polígono degenerado (pontos colineares, autocruzado): termina em leque.
        if (!cortou) break;
    }
    // After normal cutting three vertices remain and this emits the last triangle: a square gives
    // one ear plus this one, n - 2 = 2 in all.
    for (size_t i = 1; i + 1 < resto.size(); ++i)
        saida.insert(saida.end(), {resto[0], resto[i], resto[i + 1]});
    return saida;
}

}  // namespace

Desenho2D::Desenho2D(ListaDesenho2D& lista) : _lista(lista) {}

void Desenho2D::empurrar_deslocamento(const Vetor2& d) {
    // Each entry holds the accumulated sum, so the top is enough for _v and popping restores the
    // previous state. Pushing (10,5) and then (3,0) leaves (13,5).
    _deslocamento.push_back(_deslocamento.back() + d);
}
void Desenho2D::retirar_deslocamento() {
    // The initial entry is never removed, so back() stays valid even after an unmatched pop. The
    // other three stacks keep the same rule.
    if (_deslocamento.size() > 1) _deslocamento.pop_back();
}

void Desenho2D::empurrar_recorte(const Retangulo& local) {
    // The clip is fixed in list coordinates here; offsets pushed later do not move it.
    Retangulo global(local.posicao + deslocamento(), local.tamanho);
    const Recorte& atual = _recortes.back();
    Recorte novo;
    // An empty clip stays empty for everything nested in it. It needs its own flag because a
    // rectangle of size zero means "no clip", so a failed intersection would otherwise open up the
    // whole area.
    if (atual.vazio) {
        novo.vazio = true;
    } else if (atual.rect.tamanho == Vetor2(0)) {
        novo.rect = global;
        novo.vazio = global.vazio();
    } else if (auto i = atual.rect.interseccao(global)) {
        novo.rect = *i;
    } else {
        novo.vazio = true;
    }
    // `atual` refers into this vector, so `novo` must be complete before the push, which may
    // reallocate the storage.
    _recortes.push_back(novo);
}

void Desenho2D::retirar_recorte() {
    if (_recortes.size() > 1) _recortes.pop_back();
}

void Desenho2D::empurrar_modulacao(const Cor& c) {
    _modulacao.push_back(_modulacao.back() * c);
}
void Desenho2D::retirar_modulacao() {
    if (_modulacao.size() > 1) _modulacao.pop_back();
}

void Desenho2D::empurrar_shader(std::shared_ptr<const MaterialCanvas> shader) {
    // Replaces the current shader instead of combining with it; pushing null draws without a
    // shader until the matching pop.
    _shaders.push_back(std::move(shader));
}
void Desenho2D::retirar_shader() {
    if (_shaders.size() > 1) _shaders.pop_back();
}

void Desenho2D::gravar_desde(const Marca& m, Trecho& saida) const {
    saida.limpar();
    // The mark must still describe the start of the list. Running juntar_lotes between marca() and
    // this call would reorder the indices and invalidate the offsets.
    const uint32_t base = uint32_t(m.vertices);
    saida.vertices.assign(_lista.vertices.begin() + std::ptrdiff_t(m.vertices), _lista.vertices.end());
    saida.indices.reserve(_lista.indices.size() - m.indices);
    for (size_t i = m.indices; i < _lista.indices.size(); ++i)
        saida.indices.push_back(_lista.indices[i] - base);
    // O lote aberto antes da marca pode ter crescido: só a parte depois da marca é do trecho.
    const size_t fim = _lista.indices.size();
    // Starting one batch earlier catches growth of the batch that was open at the mark. If it held
    // 6 indices then and 12 now, a = 6 and b = 12, recorded as start 0 and count 6.
    for (size_t k = m.lotes > 0 ? m.lotes - 1 : 0; k < _lista.lotes.size(); ++k) {
        const Lote2D& l = _lista.lotes[k];
        const size_t a = std::max<size_t>(l.primeiro_indice, m.indices);
        const size_t b = std::min<size_t>(size_t(l.primeiro_indice) + l.contagem_indices, fim);
        if (b <= a) continue;
        Lote2D t = l;
        t.primeiro_indice = uint32_t(a - m.indices);
        t.contagem_indices = uint32_t(b - a);
        saida.lotes.push_back(std::move(t));
    }
}

void Desenho2D::repetir(const Trecho& t) {
    if (t.lotes.empty()) return;
    const uint32_t base = uint32_t(_lista.vertices.size());
    const uint32_t inicio = uint32_t(_lista.indices.size());
    _lista.vertices.insert(_lista.vertices.end(), t.vertices.begin(), t.vertices.end());
    // Trecho indices count from its own first vertex, so adding the current vertex count makes
    // them valid here. The same trecho can be repeated at different places in the list.
    for (uint32_t i : t.indices) _lista.indices.push_back(i + base);
    for (const Lote2D& l : t.lotes) {
        const uint32_t primeiro = inicio + l.primeiro_indice;
        if (!_lista.lotes.empty()) {
            Lote2D& u = _lista.lotes.back();
            // A batch without indices draws nothing, so it is overwritten rather than left in
            // front of the new one.
            if (u.contagem_indices == 0) {
                u = l;
                u.primeiro_indice = primeiro;
                continue;
            }
            // A batch is a single contiguous index range, so equal state is not enough: the new
            // range must start exactly where the last one ends.
            if (u.textura == l.textura && u.shader == l.shader && u.recorte == l.recorte &&
                u.primeiro_indice + u.contagem_indices == primeiro) {
                u.contagem_indices += l.contagem_indices;
                u.texto = u.texto || l.texto;
                continue;
            }
        }
        Lote2D n = l;
        n.primeiro_indice = primeiro;
        _lista.lotes.push_back(std::move(n));
    }
}

uint32_t Desenho2D::_cor(const Cor& c) const {
    // Modulates, then clamps before packing into 8 bits per channel. Alpha lands in the low byte,
    // which is why callers test `c & 0xff` and clear it for fringe vertices.
    return (c * _modulacao.back()).limitada().para_rgba8();
}

Vertice2D Desenho2D::_v(const Vetor2& p, uint32_t cor, const Vetor2& uv) const {
    const Vetor2 q = p + _deslocamento.back();
    return Vertice2D{q.x, q.y, uv.x, uv.y, cor};
}

// Must run before the vertices of a primitive are pushed: it returns the index the first of them
// will get, and it sets _uv_solido, which the short form of _v reads.
uint32_t Desenho2D::_preparar(const std::shared_ptr<const Textura>& entrada, bool texto, bool pode_branco) {
    const Retangulo& rec = _recortes.back().rect;
    const auto& shader = _shaders.back();
    std::shared_ptr<const Textura> tex = entrada;
    _uv_solido = Vetor2(0);
    if (!tex && pode_branco && !shader && _atlas) {
        // Cor lisa: continua no lote da página atual, ou abre na página 0, em vez de trocar de textura.
        const Lote2D* u = _lista.lotes.empty() ? nullptr : &_lista.lotes.back();
        // Staying on the page already in use lets flat shapes and glyphs from that page share one
        // batch.
        if (u && _atlas->eh_pagina(u->textura.get()))
            tex = u->textura;
        else if (_atlas->contar_paginas() > 0)
            tex = _atlas->pagina(0);
        if (tex) {
            _uv_solido = _atlas->uv_branco();
            texto = true;
        }
    }
    // Captures by reference, so it sees the texture and text flag as they stand after the atlas
    // choice above.
    auto novo = [&] {
        Lote2D l;
        l.textura = tex;
        l.shader = shader;
        l.recorte = rec;
        l.texto = texto;
        l.primeiro_indice = uint32_t(_lista.indices.size());
        return l;
    };
    if (_lista.lotes.empty()) {
        _lista.lotes.push_back(novo());
    } else {
        Lote2D& u = _lista.lotes.back();
        if (!(u.textura == tex && u.shader == shader && u.recorte == rec)) {
            // Lote vazio (nada foi posto nele) é reaproveitado.
            if (u.contagem_indices == 0) {
                const uint32_t primeiro = u.primeiro_indice;
                u = novo();
                u.primeiro_indice = primeiro;
            } else {
                _lista.lotes.push_back(novo());
            }
        }
    }
    return uint32_t(_lista.vertices.size());
}

// Appending the indices and growing the last batch go together; indices left uncounted would not
// belong to any batch.
void Desenho2D::_indices(std::initializer_list<uint32_t> locais, uint32_t base) {
    for (uint32_t i : locais) _lista.indices.push_back(base + i);
    _lista.lotes.back().contagem_indices += uint32_t(locais.size());
}

void Desenho2D::retangulo(const Retangulo& r, const Cor& cor, bool preenchido, float largura) {
    if (tudo_recortado() || cor.a <= 0) return;
    if (preenchido) {
        quad_uv(nullptr, r, Vetor2(0), Vetor2(1), cor);
        return;
    }
    // Contorno por dentro do retângulo, em quatro faixas nítidas (sem suavizar).
    const float w = std::min({largura, r.tamanho.x * 0.5f, r.tamanho.y * 0.5f});
    if (w <= 0) return;
    const Vetor2 p = r.posicao, t = r.tamanho;
    retangulo(Retangulo(p.x, p.y, t.x, w), cor);
    retangulo(Retangulo(p.x, p.y + t.y - w, t.x, w), cor);
    // The side strips fit between the top and bottom ones, so a translucent colour is not blended
    // twice at the corners.
    retangulo(Retangulo(p.x, p.y + w, w, t.y - 2 * w), cor);
    retangulo(Retangulo(p.x + t.x - w, p.y + w, w, t.y - 2 * w), cor);
}

void Desenho2D::quad_uv(std::shared_ptr<const Textura> tex, const Retangulo& d, const Vetor2& uv0,
                        const Vetor2& uv1, const Cor& cor, bool texto) {
    if (tudo_recortado() || d.vazio()) return;
    const uint32_t c = _cor(cor);
    if ((c & 0xffu) == 0) return;
    // Decided from the caller's texture, because _preparar may put a flat colour on an atlas page.
    // The caller's UVs are then ignored and all four corners use the same _uv_solido.
    const bool solido = !tex;
    const uint32_t b = _preparar(tex, texto);
    const Vetor2 u0 = solido ? _uv_solido : uv0, u1 = solido ? _uv_solido : uv1;
    const Vetor2 p0 = d.posicao, p1 = d.fim();
    _lista.vertices.push_back(_v(p0, c, u0));
    _lista.vertices.push_back(_v(Vetor2(p1.x, p0.y), c, Vetor2(u1.x, u0.y)));
    _lista.vertices.push_back(_v(p1, c, u1));
    _lista.vertices.push_back(_v(Vetor2(p0.x, p1.y), c, Vetor2(u0.x, u1.y)));
    // The corners run clockwise from the top left; both triangles share the diagonal 0-2.
    _indices({0, 1, 2, 0, 2, 3}, b);
}

void Desenho2D::triangulos(std::shared_ptr<const Textura> tex, std::span<const Vertice2D> vertices,
                           std::span<const uint32_t> indices) {
    if (tudo_recortado() || vertices.empty() || indices.empty()) return;
    // UV do chamador: não pode ir para a faixa branca.
    const uint32_t b = _preparar(tex, false, false);
    const Cor m = _modulacao.back();
    for (const Vertice2D& v : vertices) {
        Vertice2D w = v;
        w.x += _deslocamento.back().x;
        w.y += _deslocamento.back().y;
        // The packed colour is left untouched under white modulation, which skips the unpack and
        // repack for each vertex.
        if (m != BRANCO) w.cor = (Cor::de_rgba8(v.cor) * m).limitada().para_rgba8();
        _lista.vertices.push_back(w);
    }
    // Indices are relative to the span passed in and are not checked here against its length.
    for (uint32_t i : indices) _lista.indices.push_back(b + i);
    _lista.lotes.back().contagem_indices += uint32_t(indices.size());
}

void Desenho2D::poligono(std::span<const Vetor2> pontos, const Cor& cor, bool suave) {
    if (tudo_recortado() || pontos.size() < 3) return;
    // Convexo: leque com franja; senão corte de orelhas, sem franja.
    bool convexo = true;
    float sinal = 0;
    for (size_t i = 0, n = pontos.size(); i < n && convexo; ++i) {
        // Takes the turn at each three consecutive points; the first clear sign is the reference
        // and a later opposite one means a concave corner. Nearly collinear points say nothing and
        // are skipped.
        const float c = cruz(pontos[i], pontos[(i + 1) % n], pontos[(i + 2) % n]);
        if (std::abs(c) < 1e-6f) continue;
        if (sinal == 0)
            sinal = c;
        else if ((c > 0) != (sinal > 0))
            convexo = false;
    }
    if (convexo) {
        poligono_convexo(pontos, cor, suave);
        return;
    }
    const uint32_t c = _cor(cor);
    if ((c & 0xffu) == 0) return;
    const std::vector<uint32_t> tri = triangular(pontos);
    // Leaves before _preparar, so a polygon without triangles opens no batch.
    if (tri.empty()) return;
    const uint32_t b = _preparar(nullptr, false);
    for (const Vetor2& p : pontos) _lista.vertices.push_back(_v(p, c));
    for (uint32_t i : tri) _lista.indices.push_back(b + i);
    _lista.lotes.back().contagem_indices += uint32_t(tri.size());
}

void Desenho2D::poligono_convexo(std::span<const Vetor2> pts, const Cor& cor, bool suave) {
    const size_t n = pts.size();
    if (tudo_recortado() || n < 3) return;
    const uint32_t c = _cor(cor);
    if ((c & 0xffu) == 0) return;
    const uint32_t b = _preparar(nullptr, false);
    if (!suave) {
        for (const Vetor2& p : pts) _lista.vertices.push_back(_v(p, c));
        for (uint32_t i = 1; i + 1 < n; ++i) _indices({0, i, i + 1}, b);
        return;
    }
    // Normais para fora: no sentido horário da tela (área positiva com y para baixo) a normal
    // (d.y, -d.x) já aponta para fora; no anti-horário, inverte.
    const float s = area_assinada(pts) > 0 ? 1.0f : -1.0f;
    // Keeps the colour and clears just the alpha, so the fringe fades out without shifting towards
    // black.
    const uint32_t transparente = c & 0xffffff00u;
    std::vector<Vetor2> normais(n);
    for (size_t i = 0; i < n; ++i) normais[i] = normal_de(pts[i], pts[(i + 1) % n]) * s;
    for (size_t i = 0; i < n; ++i) {
        // The fringe straddles the true edge, half a pixel to each side: an edge at x = 10 is
        // solid up to 9.5 and fully transparent at 10.5.
        const Vetor2 m = normal_juncao(normais[(i + n - 1) % n], normais[i]) * (FRANJA * 0.5f);
        _lista.vertices.push_back(_v(pts[i] - m, c));
        _lista.vertices.push_back(_v(pts[i] + m, transparente));
    }
    // Even vertices form the solid inner outline and odd ones the transparent outer one, so the
    // fan steps by two. A square takes 2 fan triangles and 8 for the fringe.
    for (uint32_t i = 1; i + 1 < n; ++i) _indices({0, 2 * i, 2 * (i + 1)}, b);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = uint32_t((i + 1) % n);
        _indices({2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1}, b);
    }
}

void Desenho2D::polilinha(std::span<const Vetor2> entrada, const Cor& cor, float largura, bool fechada,
                          bool suave) {
    if (tudo_recortado()) return;
    // Pontos repetidos seguidos não têm direção: fora.
    std::vector<Vetor2> pts;
    pts.reserve(entrada.size());
    for (const Vetor2& p : entrada)
        if (pts.empty() || glm::length(p - pts.back()) > 1e-4f) pts.push_back(p);
    // A closed path that repeats its first point at the end would otherwise gain a closing segment
    // of no length.
    if (fechada && pts.size() > 2 && glm::length(pts.front() - pts.back()) <= 1e-4f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    Cor cor_efetiva = cor;
    // Linha fina suavizada: largura abaixo de 1 vira transparência.
    if (suave && largura < 1.0f) {
        // A width of 0.25 is drawn 1 px wide with a quarter of the alpha; zero or negative widths
        // reach alpha 0 and stop at the test below.
        cor_efetiva.a *= std::max(largura, 0.0f);
        largura = 1.0f;
    }
    const uint32_t c = _cor(cor_efetiva);
    if ((c & 0xffu) == 0) return;
    const uint32_t transparente = c & 0xffffff00u;
    // A closed path has one more segment, from the last point back to the first.
    const size_t segmentos = fechada ? n : n - 1;
    std::vector<Vetor2> normais(n);
    for (size_t i = 0; i < segmentos; ++i) normais[i] = normal_de(pts[i], pts[(i + 1) % n]);
    // The last point of an open path starts no segment, so it borrows the normal of the one that
    // ends there.
    if (!fechada) normais[n - 1] = normais[n - 2];
    auto juncao = [&](size_t i) {
        // The ends of an open line have no neighbour to mitre with and are cut square.
        if (!fechada && (i == 0 || i == n - 1)) return normais[i];
        return normal_juncao(normais[(i + n - 1) % n], normais[i]);
    };
    const uint32_t b = _preparar(nullptr, false);
    if (!suave) {
        const float h = largura * 0.5f;
        for (size_t i = 0; i < n; ++i) {
            const Vetor2 m = juncao(i) * h;
            _lista.vertices.push_back(_v(pts[i] + m, c));
            _lista.vertices.push_back(_v(pts[i] - m, c));
        }
        for (uint32_t i = 0; i < segmentos; ++i) {
            const uint32_t j = uint32_t((i + 1) % n);
            _indices({2 * i, 2 * j, 2 * j + 1, 2 * i, 2 * j + 1, 2 * i + 1}, b);
        }
        return;
    }
    // Quatro vértices por ponto: franja, miolo, miolo, franja.
    const float h = std::max(largura * 0.5f - FRANJA * 0.5f, 0.0f);
    const float fora = h + FRANJA;
    for (size_t i = 0; i < n; ++i) {
        const Vetor2 m = juncao(i);
        _lista.vertices.push_back(_v(pts[i] + m * fora, transparente));
        _lista.vertices.push_back(_v(pts[i] + m * h, c));
        _lista.vertices.push_back(_v(pts[i] - m * h, c));
        _lista.vertices.push_back(_v(pts[i] - m * fora, transparente));
    }
    for (uint32_t i = 0; i < segmentos; ++i) {
        const uint32_t a = 4 * i, d = 4 * uint32_t((i + 1) % n);
        // Three strips per segment, fringe, core and fringe, each joining columns k and k + 1 of
        // one point to those of the next.
        for (uint32_t k = 0; k < 3; ++k) _indices({a + k, d + k, d + k + 1, a + k, d + k + 1, a + k + 1}, b);
    }
}

void Desenho2D::linha(const Vetor2& a, const Vetor2& b, const Cor& cor, float largura, bool suave) {
    // If a and b coincide, polilinha drops the repeated point and nothing is drawn.
    const Vetor2 p[2] = {a, b};
    polilinha(p, cor, largura, false, suave);
}

void Desenho2D::arco(const Vetor2& centro, float raio, float inicio, float fim, int segmentos, const Cor& cor,
                     float largura, bool suave) {
    // Measures the error on the outermost edge, where the chords stray furthest: radius 10 with
    // width 4 and smoothing uses 12.5. The lower limit of 1 also keeps the division by `segmentos`
    // valid.
    segmentos = lados_do_arco(raio + std::max(largura, 0.0f) * 0.5f + (suave ? FRANJA * 0.5f : 0.0f),
                              fim - inicio, std::max(segmentos, 1), 1);
    std::vector<Vetor2> pts;
    pts.reserve(size_t(segmentos) + 1);
    const bool cheio = std::abs(fim - inicio) >= TAU - 1e-4f;
    // Both ends are included, which makes segmentos + 1 points.
    for (int i = 0; i <= segmentos; ++i) {
        const float a = inicio + (fim - inicio) * float(i) / float(segmentos);
        pts.push_back(centro + Vetor2(std::cos(a), std::sin(a)) * raio);
    }
    // Volta completa vira linha fechada, sem emenda visível no ponto inicial.
    if (cheio) {
        // On a full turn the last point falls on the first, and the closed polyline supplies that
        // side itself.
        pts.pop_back();
        polilinha(pts, cor, largura, true, suave);
    } else {
        polilinha(pts, cor, largura, false, suave);
    }
}

void Desenho2D::circulo(const Vetor2& centro, float raio, const Cor& cor, int segmentos, bool suave) {
    segmentos = lados_do_arco(raio + (suave ? FRANJA * 0.5f : 0.0f), TAU, std::max(segmentos, 3), 3);
    std::vector<Vetor2> pts(static_cast<size_t>(segmentos));
    // Stops short of TAU so the first point is not repeated; poligono_convexo closes the outline
    // by itself.
    for (int i = 0; i < segmentos; ++i) {
        const float a = TAU * float(i) / float(segmentos);
        pts[size_t(i)] = centro + Vetor2(std::cos(a), std::sin(a)) * raio;
    }
    poligono_convexo(pts, cor, suave);
}

void Desenho2D::textura(std::shared_ptr<const Textura> tex, const Retangulo& destino, const Cor& tinta,
                        bool espelhar_h, bool espelhar_v) {
    Vetor2 uv0(0), uv1(1);
    // Swapping UV corners mirrors the image while the destination rectangle stays in place.
    if (espelhar_h) std::swap(uv0.x, uv1.x);
    if (espelhar_v) std::swap(uv0.y, uv1.y);
    quad_uv(std::move(tex), destino, uv0, uv1, tinta);
}

void Desenho2D::textura_regiao(std::shared_ptr<const Textura> tex, const Retangulo& destino,
                               const Retangulo& origem, const Cor& tinta) {
    // Without a texture there is no size to divide by. This differs from textura(), where a null
    // texture reaches quad_uv and draws a flat rectangle in the tint.
    if (!tex || tex->largura() <= 0 || tex->altura() <= 0) return;
    const Vetor2 t(float(tex->largura()), float(tex->altura()));
    // Converts pixels to normalized UV: in a 64x64 texture, a region at (16,0) of size 16x16
    // becomes (0.25,0) to (0.5,0.25).
    quad_uv(std::move(tex), destino, origem.posicao / t, origem.fim() / t, tinta);
}

std::vector<Vetor2> Desenho2D::caminho_arredondado(const Retangulo& r, const float raios[4],
                                                   int pontos_canto) {
    std::vector<Vetor2> pts;
    pontos_canto = std::max(pontos_canto, 1);
    pts.reserve(size_t(pontos_canto) * 4);
    // No radius may exceed half the shorter side, or neighbouring corners would cross. A 100x20
    // rectangle with radius 30 gets 10.
    const float maximo = std::min(r.tamanho.x, r.tamanho.y) * 0.5f;
    // Cantos: superior esquerdo, superior direito, inferior direito, inferior esquerdo (horário na tela).
    const Vetor2 p0 = r.posicao, p1 = r.fim();
    // Start angle of each quarter turn. With y down, PI points left and 1.5 * PI up, so the first
    // corner runs from the left side to the top.
    const float inicio[4] = {PI, 1.5f * PI, 0.0f, 0.5f * PI};
    for (int k = 0; k < 4; ++k) {
        // The inner max keeps the upper bound from falling below 0 for a rectangle of negative
        // size, which std::clamp does not allow.
        const float rr = std::clamp(raios[k], 0.0f, std::max(maximo, 0.0f));
        const Vetor2 c = k == 0   ? Vetor2(p0.x + rr, p0.y + rr)
                         : k == 1 ? Vetor2(p1.x - rr, p0.y + rr)
                         : k == 2 ? Vetor2(p1.x - rr, p1.y - rr)
                                  : Vetor2(p0.x + rr, p1.y - rr);
        for (int i = 0; i < pontos_canto; ++i) {
            const float t = pontos_canto == 1 ? 0.5f : float(i) / float(pontos_canto - 1);
            const float a = inicio[k] + t * 0.5f * PI;
            // A corner of radius 0 still emits all its points, on the same spot. The count thus
            // depends on pontos_canto alone, so an outer and an inner path can be paired in anel.
            pts.push_back(c + Vetor2(std::cos(a), std::sin(a)) * rr);
        }
    }
    return pts;
}

void Desenho2D::anel(std::span<const Vetor2> ext, std::span<const Vetor2> inte, const Cor& cor, bool suave) {
    const size_t n = ext.size();
    // Point i of one path is joined to point i of the other, so the counts must match.
    if (tudo_recortado() || n < 3 || inte.size() != n) return;
    const uint32_t c = _cor(cor);
    if ((c & 0xffu) == 0) return;
    const uint32_t b = _preparar(nullptr, false);
    const uint32_t transparente = c & 0xffffff00u;
    // Sem suavizar: 2 vértices por ponto. Suave: mais um, meio pixel para fora, transparente,
    // e o externo recua meio pixel para a borda ficar centrada no contorno.
    const uint32_t por = suave ? 3 : 2;
    const float s = area_assinada(ext) > 0 ? 1.0f : -1.0f;
    std::vector<Vetor2> normais(n);
    if (suave)
        for (size_t i = 0; i < n; ++i) normais[i] = normal_de(ext[i], ext[(i + 1) % n]) * s;
    for (size_t i = 0; i < n; ++i) {
        Vetor2 m(0);
        if (suave) m = normal_juncao(normais[(i + n - 1) % n], normais[i]) * (FRANJA * 0.5f);
        // The order per point is inner, outer and, when smoothed, fringe; the index arithmetic
        // below depends on it. Without smoothing m is zero and the outer point stays exactly on
        // the path.
        _lista.vertices.push_back(_v(inte[i], c));
        _lista.vertices.push_back(_v(ext[i] - m, c));
        if (suave) _lista.vertices.push_back(_v(ext[i] + m, transparente));
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t a = por * i, d = por * uint32_t((i + 1) % n);
        _indices({a, d, d + 1, a, d + 1, a + 1}, b);
        if (suave) _indices({a + 1, d + 1, d + 2, a + 1, d + 2, a + 2}, b);
    }
}

void juntar_lotes(ListaDesenho2D& l) {
    if (l.lotes.size() < 2) return;
    // Checks every range before anything is read or changed. The sum is done in size_t so that it
    // does not wrap at 32 bits.
    for (const Lote2D& lote : l.lotes)
        if (size_t(lote.primeiro_indice) + lote.contagem_indices > l.indices.size()) return;
    struct Grupo {
        Lote2D lote;
        Vetor2 min, max;  // caixa do que o grupo desenha, já cortada pelo recorte
        std::vector<std::pair<uint32_t, uint32_t>> faixas;  // trechos de índices, em ordem
    };
    const auto mesmo_estado = [](const Lote2D& a, const Lote2D& b) {
        return a.textura == b.textura && a.shader == b.shader && a.texto == b.texto &&
               a.recorte.posicao == b.recorte.posicao && a.recorte.tamanho == b.recorte.tamanho;
    };
    std::vector<Grupo> grupos;
    grupos.reserve(l.lotes.size());
    for (const Lote2D& lote : l.lotes) {
        if (lote.contagem_indices == 0) continue;
        Vetor2 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
        for (uint32_t k = lote.primeiro_indice; k < lote.primeiro_indice + lote.contagem_indices; ++k) {
            const uint32_t v = l.indices[k];
            // Nothing has been written to `l` yet, so leaving here keeps the list intact.
            if (v >= l.vertices.size()) return;
            mn = glm::min(mn, Vetor2(l.vertices[v].x, l.vertices[v].y));
            mx = glm::max(mx, Vetor2(l.vertices[v].x, l.vertices[v].y));
        }
        // A clip of zero size means no clip and must not shrink the box. Otherwise, cutting the
        // box lets batches in separate clip areas pass each other.
        if (!lote.recorte.vazio()) {
            mn = glm::max(mn, lote.recorte.posicao);
            mx = glm::min(mx, lote.recorte.fim());
        }
        // Volta sobre os grupos que não toca (encostar conta como tocar) até achar um igual.
        Grupo* destino = nullptr;
        for (size_t j = grupos.size(); j-- > 0;) {
            Grupo& g = grupos[j];
            // The state test comes before the overlap test because a batch may touch its own
            // group: its indices are appended after the existing ones, so their order holds.
            if (mesmo_estado(g.lote, lote)) {
                destino = &g;
                break;
            }
            // This group has another state and shares area with the batch, which must therefore
            // still be drawn after it. In A, B, A the second A joins the first if it does not
            // touch B, leaving A, B.
            if (mn.x <= g.max.x && g.min.x <= mx.x && mn.y <= g.max.y && g.min.y <= mx.y) break;
        }
        if (!destino) {
            grupos.push_back(Grupo{lote, mn, mx, {}});
            destino = &grupos.back();
        } else {
            // The box must cover everything in the group, because later batches are tested against
            // it before they jump over.
            destino->min = glm::min(destino->min, mn);
            destino->max = glm::max(destino->max, mx);
        }
        destino->faixas.emplace_back(lote.primeiro_indice, lote.contagem_indices);
    }
    // Equal counts mean that nothing was joined and no empty batch was dropped, so the copy is
    // skipped.
    if (grupos.size() == l.lotes.size()) return;
    std::vector<uint32_t> indices;
    indices.reserve(l.indices.size());
    std::vector<Lote2D> lotes;
    lotes.reserve(grupos.size());
    for (Grupo& g : grupos) {
        g.lote.primeiro_indice = uint32_t(indices.size());
        // Copies the ranges of a group one after the other, giving it the contiguous range a batch
        // needs. Vertices stay where they are, so the index values do not change.
        for (const auto& [inicio, n] : g.faixas)
            indices.insert(indices.end(), l.indices.begin() + inicio, l.indices.begin() + inicio + n);
        g.lote.contagem_indices = uint32_t(indices.size()) - g.lote.primeiro_indice;
        lotes.push_back(std::move(g.lote));
    }
    l.indices = std::move(indices);
    l.lotes = std::move(lotes);
}

std::shared_ptr<Textura> textura_degrade_vertical(const Cor& topo, const Cor& base, int altura) {
    // At least two rows, because the interpolation divides by altura - 1; the first row is then
    // exactly `topo` and the last exactly `base`.
    altura = std::max(altura, 2);
    Imagem img(1, altura);
    for (int y = 0; y < altura; ++y) {
        const Cor c = topo.interpolada(base, float(y) / float(altura - 1)).limitada();
        img.definir_pixel(0, y, Pixel::de_cor(c));
    }
    auto tex = Textura::de_imagem(std::move(img), false);
    return tex;
}

}  // namespace motor
