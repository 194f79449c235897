// Oclusão na CPU: só esconde o que está mesmo atrás dos oclusores (raios da câmera a pontos de cada caixa
// escondida batem num oclusor antes), esconde de fato o que uma parede cobre, e a coleta conta os escondidos.
#include "motor/nucleo/aleatorio.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/oclusao.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace motor {
namespace {

// The pose places a box centred on its own origin, and `tamanho` is the full size, so code that
// uses it halves it to get the extents.
struct Caixa3 {
    Transformacao t;
    Vetor3 tamanho;
};

// O raio da câmera até `p` bate em algum oclusor antes de chegar.
bool raio_bloqueado(const std::vector<Caixa3>& oc, const Vetor3& olho, const Vetor3& p) {
    // The ray is not cut off at `p`, so the distance to `p` is kept to reject hits beyond it. The
    // 1e-3 margin also rejects a hit at `p` itself, so a point lying on an occluder's near face
    // does not count as blocked by that face.
    const float d = glm::length(p - olho);
    for (const Caixa3& o : oc) {
        const Transformacao inv = o.t.inversa();
        // Moving both ends of the ray into the occluder's space turns a rotated box into an
        // axis-aligned one, which is the form `intersecao_raio` is called on.
        const Vetor3 a = inv.aplicar(olho), b = inv.aplicar(p);
        const Vetor3 dir = glm::normalize(b - a);
        const auto t = Aabb::de_centro(Vetor3(0), o.tamanho * 0.5f).intersecao_raio(a, dir);
        // Distância local = global (sem escala nos oclusores do teste).
        if (t && *t < d - 1e-3f) return true;
    }
    return false;
}

// O buffer na forma direta (cada canto da grade testado nas quatro arestas, cada pixel do retângulo lido):
// a versão rápida tem de dar o mesmo, bit a bit.
class BufferDireto {
  public:
    // Depths start at infinity, so a pixel where nothing was drawn cannot hide anything. `_dentro`
    // holds pixel corners, one more than the pixels on each axis: a 128 x 72 buffer needs 129 x 73
    // entries.
    BufferDireto(int l, int a)
        : _l(l), _a(a), _prof(size_t(l * a), INFINITY), _dentro(size_t((l + 1) * (a + 1))) {}
    // Sets the view but does not clear `_prof`, so a new view needs a new object, as the tests do.
    // The 1e-4 floor keeps `projetar` from dividing by a w of zero when the near distance is tiny.
    void comecar(const Matriz4& vp, float perto) { _vp = vp, _perto = std::max(perto, 1e-4f); }
    void desenhar_caixa(const Transformacao& g, const Vetor3& tamanho) {
        const Aabb local = Aabb::de_centro(Vetor3(0), tamanho * 0.5f);
        Vetor2 tela[8];
        float w[8];
        // A single corner nearer than the near plane drops the whole box instead of clipping it.
        // That loses some occlusion but cannot hide anything wrongly.
        for (int i = 0; i < 8; ++i)
            if (!projetar(g.aplicar(local.canto(i)), tela[i], w[i])) return;
        // The indices go round the outline of a face: neighbours differ in one bit, as in 0, 2, 6,
        // 4. A crossed order such as 0, 2, 4, 6 would make the four edge tests in `face`
        // contradict each other.
        static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        for (const auto& f : FACES) {
            const Vetor2 v[4] = {tela[f[0]], tela[f[1]], tela[f[2]], tela[f[3]]};
            // The face is stored flat at the depth of its farthest corner. With corners at 4, 4, 9
            // and 9 it writes 9, so a box at depth 6 is not reported hidden even though part of
            // the face is in front of it.
            face(v, std::max(std::max(w[f[0]], w[f[1]]), std::max(w[f[2]], w[f[3]])));
        }
    }
    // Compares the nearest corner of the box with every pixel of its screen rectangle, so one open
    // pixel is enough to keep it visible. A box that reaches the near plane has no usable
    // rectangle and counts as visible.
    bool oculta(const Aabb& caixa) const {
        Vetor2 mn(INFINITY), mx(-INFINITY);
        float perto = INFINITY;
        for (int i = 0; i < 8; ++i) {
            Vetor2 t;
            float w;
            if (!projetar(caixa.canto(i), t, w)) return false;
            mn = glm::min(mn, t), mx = glm::max(mx, t), perto = std::min(perto, w);
        }
        // Pixel x covers x to x + 1, hence the floor on one side and ceil minus 1 on the other:
        // 3.2 to 6.0 gives pixels 3 to 5. The inner max keeps one pixel for a box of no width on a
        // grid line: 5.0 to 5.0 would otherwise give 5 to 4.
        const int x0 = std::max(0, int(std::floor(mn.x))),
                  x1 = std::min(_l - 1, std::max(int(std::floor(mn.x)), int(std::ceil(mx.x)) - 1));
        const int y0 = std::max(0, int(std::floor(mn.y))),
                  y1 = std::min(_a - 1, std::max(int(std::floor(mn.y)), int(std::ceil(mx.y)) - 1));
        // A rectangle wholly off screen comes out inverted, for instance 130 to 127 at width 128.
        // It is answered as not hidden, because without this the loops would read no pixel and
        // return true.
        if (x0 > x1 || y0 > y1) return false;
        // The comparison is strict, so a box at exactly the stored depth stays visible.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!(_prof[size_t(y * _l + x)] < perto)) return false;
        return true;
    }
    float profundidade(int x, int y) const { return _prof[size_t(y * _l + x)]; }

  private:
    // The sign tells on which side of the line from `a` to `b` the point lies, and the value is
    // twice the signed area of the triangle. `face` relies on both.
    static float cruzado(const Vetor2& a, const Vetor2& b, const Vetor2& p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    // `w` is the clip-space w, used as the depth throughout. The negated test also rejects NaN,
    // and on failure `tela` is left unwritten, so callers must stop there. The centre of the view
    // lands at half the width, 64 for a width of 128.
    bool projetar(const Vetor3& p, Vetor2& tela, float& w) const {
        const Vetor4 c = _vp * Vetor4(p, 1.0f);
        w = c.w;
        if (!(w >= _perto)) return false;
        tela = Vetor2((c.x / w * 0.5f + 0.5f) * float(_l), (c.y / w * 0.5f + 0.5f) * float(_a));
        return true;
    }
    void face(const Vetor2 (&v)[4], float prof) {
        // Two triangles sharing a diagonal add up to twice the signed area of the quadrilateral.
        // Near zero means the face is seen edge-on and covers no pixel; otherwise the sign lets
        // one test accept both windings.
        const float area = cruzado(v[0], v[1], v[2]) + cruzado(v[0], v[2], v[3]);
        if (std::abs(area) < 1e-3f) return;
        const float sinal = area > 0 ? 1.0f : -1.0f;
        Vetor2 mn = v[0], mx = v[0];
        for (const Vetor2& p : v) mn = glm::min(mn, p), mx = glm::max(mx, p);
        // Rounding inwards picks the grid corners within the bounds of the face: 2.3 to 6.7 gives
        // corners 3 to 6, which enclose pixels 3 to 5.
        const int x0 = std::max(0, int(std::ceil(mn.x))), x1 = std::min(_l, int(std::floor(mx.x)));
        const int y0 = std::max(0, int(std::ceil(mn.y))), y1 = std::min(_a, int(std::floor(mx.y)));
        if (x1 - x0 < 1 || y1 - y0 < 1) return;
        const int lg = _l + 1;
        // The upper bounds are inclusive here because these are corners, while the pixel loop
        // below stops one short and reads x + 1 and y + 1. `_dentro` is reused between faces
        // without clearing, so this pass must fill the whole range before that one reads it.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                bool dentro = true;
                for (int k = 0; k < 4 && dentro; ++k)
                    dentro = sinal * cruzado(v[k], v[(k + 1) % 4], {float(x), float(y)}) >= 0;
                _dentro[size_t(y * lg + x)] = dentro;
            }
        // The projected face is convex, so four corners inside mean the whole pixel is covered.
        // Partly covered pixels stay as they were, which keeps gaps beside an edge open, and the
        // min retains the nearest face drawn so far.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (_dentro[size_t(y * lg + x)] && _dentro[size_t(y * lg + x + 1)] &&
                    _dentro[size_t((y + 1) * lg + x)] && _dentro[size_t((y + 1) * lg + x + 1)])
                    _prof[size_t(y * _l + x)] = std::min(_prof[size_t(y * _l + x)], prof);
    }
    int _l, _a;
    Matriz4 _vp{1.0f};
    float _perto = 0.05f;
    // Row by row, the nearest face depth that fully covers each pixel; infinity where there is
    // none.
    std::vector<float> _prof;
    std::vector<uint8_t> _dentro;
};

TEST(Oclusao, BufferIgualAoDaFormaDireta) {
    Aleatorio rng(23);
    auto real = [&](float a, float b) { return float(rng.real(a, b)); };
    // Both outcomes are counted because two buffers that always gave the same answer would agree
    // without proving anything.
    int escondidas = 0, vistas = 0;
    // Tamanhos que não são múltiplos do bloco, caixas perto (faces grandes, fora da tela) e longe.
    for (const auto& [l, a] : {std::pair{128, 72}, std::pair{97, 41}}) {
        for (int cena = 0; cena < 25; ++cena) {
            Camera3D cam;
            cam.fov = real(40, 90);
            cam.definir_posicao({real(-5, 5), real(0.5f, 10), real(-5, 5)});
            cam.olhar_para({real(-10, 10), real(0, 3), -40});
            // World to clip space is the projection times the inverse of the camera pose. The
            // orthonormal inverse holds because the camera has only rotation and translation here.
            const Matriz4 vp =
                cam.projecao(real(1, 2)) * cam.transformacao_global().inversa_ortonormal().matriz4();
            BufferOclusao rapido(l, a);
            BufferDireto direto(l, a);
            rapido.comecar(vp, cam.perto);
            direto.comecar(vp, cam.perto);
            for (int i = 0; i < 30; ++i) {
                const Transformacao t = Transformacao::de_posicao(
                    {real(-15, 15), real(-2, 6), real(-40, 2)}, {real(-20, 20), real(0, 360), real(-20, 20)});
                const Vetor3 tamanho(real(0.5f, 12), real(0.5f, 10), real(0.3f, 6));
                rapido.desenhar_caixa(t, tamanho);
                direto.desenhar_caixa(t, tamanho);
            }
            // Depths are compared exactly, with no tolerance, so the two versions must do
            // equivalent arithmetic in float and not just cover the same pixels.
            for (int y = 0; y < a; ++y)
                for (int x = 0; x < l; ++x)
                    ASSERT_EQ(rapido.profundidade(x, y), direto.profundidade(x, y))
                        << l << "x" << a << " cena " << cena << " pixel " << x << "," << y;
            for (int i = 0; i < 400; ++i) {
                const Aabb caixa(Vetor3(real(-30, 30), real(-2, 8), real(-70, 0)),
                                 Vetor3(real(0.1f, 20), real(0.1f, 6), real(0.1f, 20)));
                const bool o = direto.oculta(caixa);
                ASSERT_EQ(rapido.oculta(caixa), o) << l << "x" << a << " cena " << cena << " caixa " << i;
                (o ? escondidas : vistas)++;
            }
        }
    }
    // Of the 20,000 queries (2 sizes, 25 scenes, 400 boxes), each outcome must turn up more than
    // 500 times.
    EXPECT_GT(escondidas, 500);
    EXPECT_GT(vistas, 500);
}

// The check goes one way: a hidden answer must be backed by real geometry, while a box left
// visible is skipped without complaint.
TEST(Oclusao, SoEscondeOQueEstaAtrasDosOclusores) {
    Aleatorio rng(11);
    auto real = [&](float a, float b) { return float(rng.real(a, b)); };
    int escondidas = 0;
    for (int cena = 0; cena < 20; ++cena) {
        Camera3D cam;
        cam.fov = real(40, 90);
        cam.definir_posicao({real(-5, 5), real(0.5f, 10), real(-5, 5)});
        cam.olhar_para({real(-10, 10), real(0, 3), -40});
        const float aspecto = real(1, 2);
        const Matriz4 vp = cam.projecao(aspecto) * cam.transformacao_global().inversa_ortonormal().matriz4();
        const Frustum f = Frustum::de_matriz(vp);
        std::vector<Caixa3> oc;
        BufferOclusao b(96, 54);
        b.comecar(vp, cam.perto);
        for (int i = 0; i < 10; ++i) {
            Caixa3 c{
                Transformacao::de_posicao({real(-15, 15), real(0, 6), real(-30, -5)}, {0, real(0, 360), 0}),
                Vetor3(real(2, 12), real(2, 10), real(0.5f, 4))};
            oc.push_back(c);
            b.desenhar_caixa(c.t, c.tamanho);
        }
        for (int i = 0; i < 300; ++i) {
            const Aabb caixa(Vetor3(real(-25, 25), real(-1, 8), real(-60, -3)),
                             Vetor3(real(0.2f, 3), real(0.2f, 3), real(0.2f, 3)));
            if (!b.oculta(caixa)) continue;
            ++escondidas;
            // Pontos da caixa dentro da vista: nenhum pode ter o caminho livre.
            for (int x = 0; x <= 4; ++x)
                for (int y = 0; y <= 4; ++y)
                    for (int z = 0; z <= 4; ++z) {
                        // Samples a 5 x 5 x 5 lattice from one corner of the box to the opposite
                        // one, so faces, edges and corners are included.
                        const Vetor3 p =
                            caixa.posicao + caixa.tamanho * Vetor3(float(x), float(y), float(z)) / 4.0f;
                        // The buffer clamps a box to the screen and says nothing about the part
                        // outside it, so a point out of view may have a clear path.
                        if (!f.contem(p)) continue;
                        ASSERT_TRUE(raio_bloqueado(oc, cam.posicao_global(), p))
                            << "cena " << cena << " caixa " << i << " ponto " << x << y << z;
                    }
        }
    }
    // O teste não é vazio: várias caixas foram escondidas.
    EXPECT_GT(escondidas, 100);
}

TEST(Oclusao, ParedeEscondeOQueEstaAtrasNaColeta) {
    struct Caso {
        const char* nome;
        Vetor3 posicao;
        bool escondida;
    };
    // Câmera em z = 10 olhando para −z; parede 10 × 6 × 1 em z = 0.
    const Caso casos[] = {
        {"atrás da parede", {0, 1, -5}, true},
        {"atrás, mas passando da borda na perspectiva", {9, 1, -5}, false},
        {"atrás e perto da borda, coberta na perspectiva", {5.5f, 1, -5}, true},
        {"na frente da parede", {0, 1, 3}, false},
        {"acima da parede", {0, 8, -5}, false},
    };
    for (const Caso& c : casos) {
        No raiz;
        auto* cam = raiz.criar_filho<Camera3D>("Cam");
        cam->definir_posicao({0, 2, 10});
        cam->olhar_para({0, 2, 0});
        raiz.criar_filho<Oclusor>("Parede", Vetor3(10, 6, 1))->definir_posicao({0, 2, 0});
        auto* m = raiz.criar_filho<InstanciaMalha>("M", malha_caixa({1, 1, 1}));
        m->definir_posicao(c.posicao);
        CenaColetada cena;
        OpcoesColeta op;
        op.aspecto = 16.0f / 9.0f;
        coletar_cena(&raiz, op, cena);
        // The occluder has its own counter and does not enter `opacos`, which is why the sizes
        // below refer to the mesh alone.
        EXPECT_EQ(cena.oclusores_desenhados, 1u) << c.nome;
        EXPECT_EQ(cena.objetos_ocultos, c.escondida ? 1u : 0u) << c.nome;
        EXPECT_EQ(cena.opacos.size(), c.escondida ? 0u : 1u) << c.nome;
        // Desligada, nada é escondido.
        op.oclusao = false;
        // The same `cena` is filled again, so a collection must replace the previous result: in
        // the visible cases an append would give 2.
        coletar_cena(&raiz, op, cena);
        EXPECT_EQ(cena.opacos.size(), 1u) << c.nome;
    }
}

TEST(Oclusao, ColetaEscondeOMesmoQueTestarCadaCaixa) {
    // Muitas caixas em várias células da grade (e algumas maiores que uma célula), oclusores girados: a
    // coleta (que pergunta primeiro pela célula e só testa os planos que ela cruza) esconde e desenha o mesmo
    // que testar cada caixa no buffer da forma direta.
    Aleatorio rng(31);
    auto real = [&](float a, float b) { return float(rng.real(a, b)); };
    int escondidas = 0;
    for (int cena = 0; cena < 8; ++cena) {
        No raiz;
        auto* cam = raiz.criar_filho<Camera3D>("Cam");
        cam->definir_posicao({real(-10, 10), real(1, 6), real(40, 60)});
        cam->olhar_para({real(-20, 20), real(0, 3), -60});
        std::vector<Oclusor*> oclusores;
        for (int i = 0; i < 20; ++i) {
            auto* o = raiz.criar_filho<Oclusor>("O" + std::to_string(i),
                                                Vetor3(real(4, 20), real(3, 12), real(1, 6)));
            o->definir_posicao_rotacao({real(-40, 40), real(1, 5), real(-40, 35)}, {0, real(0, 360), 0});
            oclusores.push_back(o);
        }
        std::vector<InstanciaMalha*> malhas;
        for (int i = 0; i < 500; ++i) {
            // One in fifty, 10 of the 500, is 35 to 60 units wide in x and z.
            const bool grande = i % 50 == 0;
            const Vetor3 t = grande ? Vetor3(real(35, 60), real(0.5f, 3), real(35, 60))
                                    : Vetor3(real(0.3f, 3), real(0.3f, 3), real(0.3f, 3));
            auto* m = raiz.criar_filho<InstanciaMalha>("M" + std::to_string(i), malha_caixa(t));
            m->definir_posicao({real(-90, 90), real(0, 8), real(-150, 30)});
            malhas.push_back(m);
        }
        OpcoesColeta op;
        op.aspecto = 16.0f / 9.0f;
        CenaColetada col;
        coletar_cena(&raiz, op, col);
        // The matrix is taken from the collection's own result, so the reference rasterises
        // through the same view.
        const Matriz4 vp = col.projecao * col.visao;
        const Frustum f = Frustum::de_matriz(vp);
        // The size has to match the resolution the collection works at, since another grid would
        // cover other pixels and hide a different set.
        BufferDireto direto(128, 72);
        direto.comecar(vp, cam->perto);
        uint32_t desenhados = 0;
        for (const Oclusor* o : oclusores) {
            const Transformacao& g = o->transformacao_global();
            // Occluders outside the view are neither drawn nor counted, judged by the
            // world-aligned box around the rotated one.
            if (!f.intersecta(Aabb::de_centro(Vetor3(0), o->tamanho * 0.5f).transformada(g))) continue;
            direto.desenhar_caixa(g, o->tamanho);
            ++desenhados;
        }
        ASSERT_EQ(col.oclusores_desenhados, desenhados) << "cena " << cena;
        // Sets of pointers make the comparison independent of the order in which the collection
        // emits its items.
        std::set<const InstanciaGeometria*> esperados, achados;
        uint32_t ocultas = 0;
        for (const InstanciaMalha* m : malhas) {
            const Aabb caixa = m->aabb().transformada(m->transformacao_global());
            // What the frustum rejects belongs to neither group: it is not expected in `opacos`
            // and does not add to the hidden count.
            if (!f.intersecta(caixa)) continue;
            if (direto.oculta(caixa))
                ++ocultas;
            else
                esperados.insert(m);
        }
        for (const ItemDesenho& it : col.opacos) achados.insert(it.no);
        EXPECT_EQ(achados, esperados) << "cena " << cena;
        EXPECT_EQ(col.objetos_ocultos, ocultas) << "cena " << cena;
        escondidas += int(ocultas);
    }
    EXPECT_GT(escondidas, 300);
}

}  // namespace
}  // namespace motor
