// Oclusão na CPU: só esconde o que está mesmo atrás dos oclusores (raios da câmera a pontos de cada caixa
// escondida batem num oclusor antes), esconde de fato o que uma parede cobre, e a coleta conta os escondidos.
#include "motor/nucleo/aleatorio.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/oclusao.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace motor {
namespace {

struct Caixa3 {
    Transformacao t;
    Vetor3 tamanho;
};

// O raio da câmera até `p` bate em algum oclusor antes de chegar.
bool raio_bloqueado(const std::vector<Caixa3>& oc, const Vetor3& olho, const Vetor3& p) {
    const float d = glm::length(p - olho);
    for (const Caixa3& o : oc) {
        const Transformacao inv = o.t.inversa();
        const Vetor3 a = inv.aplicar(olho), b = inv.aplicar(p);
        const Vetor3 dir = glm::normalize(b - a);
        const auto t = Aabb::de_centro(Vetor3(0), o.tamanho * 0.5f).intersecao_raio(a, dir);
        // Distância local = global (sem escala nos oclusores do teste).
        if (t && *t < d - 1e-3f) return true;
    }
    return false;
}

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
                        const Vetor3 p =
                            caixa.posicao + caixa.tamanho * Vetor3(float(x), float(y), float(z)) / 4.0f;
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
        EXPECT_EQ(cena.oclusores_desenhados, 1u) << c.nome;
        EXPECT_EQ(cena.objetos_ocultos, c.escondida ? 1u : 0u) << c.nome;
        EXPECT_EQ(cena.opacos.size(), c.escondida ? 0u : 1u) << c.nome;
        // Desligada, nada é escondido.
        op.oclusao = false;
        coletar_cena(&raiz, op, cena);
        EXPECT_EQ(cena.opacos.size(), 1u) << c.nome;
    }
}

}  // namespace
}  // namespace motor
