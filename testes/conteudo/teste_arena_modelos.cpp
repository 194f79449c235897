// A arena com os modelos do jogo (rodando da raiz do projeto): o enquadramento segue centrado na janela
// livre a 1280 × 720 com as medidas que os modelos dão (meia largura, topo), e o que as figuras
// mostram cabe inteiro na janela.
#include "src/cena/arena.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/cena/modelo_monstro.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/ui/interface.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;

// A janela da sobreposição numa tela de 1280 × 720 (cabeçalho a 50 px, reserva da barra de 96 px).
constexpr JanelaNdc JANELA{-0.621875f, -0.38889f, 1.24375f, 1.04444f};

std::pair<Vetor2, Vetor2> na_tela(const Arena& a, const std::vector<motor::Aabb>& caixas,
                                  const motor::Transformacao& g) {
    Vetor2 mn(1e9f), mx(-1e9f);
    for (const motor::Aabb& c : caixas)
        for (int i = 0; i < 8; ++i) {
            const Vetor2 p = a.camera->projetar(g.aplicar(c.canto(i)), Vetor2(1280, 720));
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
        }
    return {mn, mx};
}

TEST(ArenaModelos, EnquadramentoComOsModelosDoJogo) {
    struct Caso {
        const char* raca;
        const char* forma;
        const char* familia;
        const char* nome;
    };
    const Caso casos[] = {
        {"Troll", "fera", "beast", "Lobo das Brumas"},
        {"Human", "urso", "", "Urso Pardo"},
        {"Dwarf", "fera", "boar", "Javali Cinzento"},
    };
    for (const Caso& c : casos) {
        motor::Arvore arvore;
        motor::Interface::instalar(arvore)->definir_tamanho_tela(Vetor2(1280, 720));
        auto* arena = arvore.raiz()->adicionar_filho(std::make_unique<Arena>());
        arena->janela = JANELA;
        motor::Valor visual = motor::Valor::object();
        visual["raca"] = c.raca;
        arena->iniciar(visual, c.forma, 11, c.familia, c.nome);
        arvore.passo(1.0 / 60);
        auto* lutador = dynamic_cast<LutadorModelo*>(arena->lutador());
        auto* monstro = dynamic_cast<MonstroModelo*>(arena->monstro());
        ASSERT_TRUE(lutador && monstro) << "as fábricas não deram os modelos do jogo";
        ASSERT_NE(monstro->modelo()->corpo, nullptr) << c.nome;

        const motor::Transformacao g = arena->transformacao_global();
        const auto [a, b] = na_tela(*arena, arena->caixas_luta(), g);
        const float cx = (JANELA.centro_x() + 1) * 0.5f * 1280, cy = (1 - JANELA.centro_y()) * 0.5f * 720;
        EXPECT_NEAR((a.x + b.x) * 0.5f, cx, 0.01f * 1280) << c.nome;
        EXPECT_NEAR((a.y + b.y) * 0.5f, cy, 0.01f * 720) << c.nome;

        // O que os modelos mostram cabe na janela livre (a caixa de luta não deixa nada de fora).
        const float x0 = (JANELA.x + 1) * 0.5f * 1280, x1 = (JANELA.x + JANELA.largura + 1) * 0.5f * 1280;
        const float y0 = (1 - JANELA.y - JANELA.altura) * 0.5f * 720, y1 = (1 - JANELA.y) * 0.5f * 720;
        for (motor::No3D* fig : {static_cast<motor::No3D*>(lutador), static_cast<motor::No3D*>(monstro)}) {
            const auto [p, q] = na_tela(*arena, {Escala::caixa(*fig, arena)}, g);
            EXPECT_GE(p.x, x0) << c.nome << " " << fig->nome();
            EXPECT_LE(q.x, x1) << c.nome << " " << fig->nome();
            EXPECT_GE(p.y, y0) << c.nome << " " << fig->nome();
            EXPECT_LE(q.y, y1) << c.nome << " " << fig->nome();
        }
    }
}

}  // namespace
}  // namespace ididu
