// Arena: distância entre os lutadores pelo tamanho da criatura, enquadramento centrado na janela
// livre (também com a arena deslocada e girada no mundo), o recuo para 45 m quando nada cabe, os
// objetos que tapam a vista, tremores que se sobrepõem e a aproximação que recomeça do ponto atual.
#include "src/cena/arena.hpp"

#include "testes/src/cena/auxiliar_arena.hpp"

#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace ididu {
namespace {

using motor::Vetor2;
using motor::Vetor3;

struct Palco {
    motor::Arvore arvore;
    motor::Interface* ui = motor::Interface::instalar(arvore);
    teste::FigurasFalsas figuras;
    motor::No* cena = arvore.raiz()->criar_filho<motor::No>("Cena");
    Arena* arena = nullptr;

    Palco() {
        ui->definir_tamanho_tela(Vetor2(1280, 720));
        arena = cena->adicionar_filho(std::make_unique<Arena>());
    }
    void iniciar(float meia = 0.9f, float altura = 1.6f) {
        figuras.meia = meia;
        figuras.altura = altura;
        motor::Valor ap = motor::Valor::object();
        ap["raca"] = "Troll";
        arena->iniciar(ap, "lobo", 7);
    }
    // Retângulo em pixels que as caixas de luta ocupam pela câmera de verdade.
    std::pair<Vetor2, Vetor2> retangulo_na_tela() const {
        Vetor2 a(1e9f), b(-1e9f);
        const motor::Transformacao g = arena->transformacao_global();
        for (const motor::Aabb& c : arena->caixas_luta())
            for (int i = 0; i < 8; ++i) {
                const Vetor2 p = arena->camera->projetar(g.aplicar(c.canto(i)), Vetor2(1280, 720));
                a = glm::min(a, p);
                b = glm::max(b, p);
            }
        return {a, b};
    }
};

// Janela do cabeçalho a 50 px e reserva de 96 px numa tela de 1280 × 720.
constexpr JanelaNdc JANELA_1280{-0.621875f, -0.38889f, 1.24375f, 1.04444f};

TEST(ArenaLutadores, SeparacaoPelaMeiaLarguraDaCriatura) {
    struct Caso {
        float meia, distancia;
    };
    for (Caso c : {Caso{0.5f, 3.4f}, Caso{1.0f, 3.4f}, Caso{2.5f, 4.25f}}) {
        Palco p;
        p.iniciar(c.meia);
        const Vetor3 j = p.arena->ponto_pes("jogador"), i = p.arena->ponto_pes("inimigo");
        EXPECT_NEAR(glm::length(i - j), c.distancia, 1e-4) << "meia largura " << c.meia;
        EXPECT_NEAR(glm::length((i + j) * 0.5f), 0.0f, 1e-4);
    }
}

TEST(ArenaEnquadramento, LutadoresCentradosNaJanelaLivre) {
    struct Caso {
        const char* nome;
        JanelaNdc janela;
        Vetor3 posicao;
        float rumo;
    };
    const Caso casos[] = {
        {"janela da sobreposição", JANELA_1280, Vetor3(0), 0},
        {"mais estreita à direita", JanelaNdc{-0.7f, -0.3f, 1.0f, 0.9f}, Vetor3(0), 0},
        {"arena deslocada e girada", JANELA_1280, Vetor3(12, 1.25f, -4), 35},
    };
    for (const Caso& c : casos) {
        Palco p;
        p.arena->definir_posicao(c.posicao);
        p.arena->definir_rotacao_graus(Vetor3(0, c.rumo, 0));
        p.arena->janela = c.janela;
        p.iniciar();
        const auto [a, b] = p.retangulo_na_tela();
        const float cx = (c.janela.centro_x() + 1) * 0.5f * 1280, cy = (1 - c.janela.centro_y()) * 0.5f * 720;
        EXPECT_NEAR((a.x + b.x) * 0.5f, cx, 0.01f * 1280) << c.nome;
        EXPECT_NEAR((a.y + b.y) * 0.5f, cy, 0.01f * 720) << c.nome;
        // Cabe na janela reduzida e não está longe demais: a bissecção achou a menor distância.
        EXPECT_GE(a.x, (c.janela.x + 1) * 0.5f * 1280 - 1) << c.nome;
        EXPECT_LE(b.x, (c.janela.x + c.janela.largura + 1) * 0.5f * 1280 + 1) << c.nome;
        EXPECT_GT(b.x - a.x, 0.6f * c.janela.largura * 0.5f * 1280) << c.nome;
        EXPECT_FLOAT_EQ(p.arena->camera->fov, Arena::FOV_ARENA);
        EXPECT_TRUE(p.arena->camera->atual());
    }
}

TEST(ArenaEnquadramento, SemDistanciaQueCaibaFicaA45MetrosNoLado) {
    Palco p;
    p.arena->janela = JanelaNdc{-0.01f, -0.01f, 0.02f, 0.02f};
    p.iniciar();
    const Vetor3 base = p.arena->posicao_base(), alvo = p.arena->alvo_camera();
    EXPECT_NEAR(base.y, alvo.y, 1e-4);
    EXPECT_NEAR(glm::length(base - alvo), 45.0f, 1e-3);
}

TEST(ArenaVista, EscondeObstaculosPertoDaLinhaDaCameraEMostraNoFim) {
    Palco p;
    p.iniciar();
    // A câmera fica do lado s; um objeto a 1,0 m da linha até o inimigo e outro longe de todas.
    const Vetor3 base = p.arena->posicao_base(), inimigo = p.arena->ponto_pes("inimigo");
    Vetor3 meio = (base + inimigo) * 0.5f;
    Vetor3 d = glm::normalize(Vetor3(inimigo.x - base.x, 0, inimigo.z - base.z));
    const Vetor3 lado(-d.z, 0, d.x);
    auto* perto = p.cena->criar_filho<motor::No3D>("Estaca");
    perto->definir_posicao(Vetor3(meio.x, 0, meio.z) + lado * 1.0f);
    perto->adicionar_ao_grupo("arena_obstaculo");
    auto* longe = p.cena->criar_filho<motor::No3D>("Longe");
    longe->definir_posicao(Vetor3(-30, 0, -30));
    longe->adicionar_ao_grupo("arena_obstaculo");
    p.arena->definir_janela(p.arena->janela);
    EXPECT_FALSE(perto->visivel());
    EXPECT_TRUE(longe->visivel());
    p.arena->encerrar();
    EXPECT_TRUE(perto->visivel());
    EXPECT_FALSE(p.arena->ativa);
    EXPECT_FALSE(p.arena->camera->atual());
}

TEST(ArenaCamera, TremoresSobrepostosFicamComOMaisLongoEOMaisForte) {
    Palco p;
    p.iniciar();
    p.arena->tremer(0.22, 0.3f);
    p.arena->tremer(0.35, 0.18f);
    EXPECT_DOUBLE_EQ(p.arena->tempo_tremor(), 0.35);
    EXPECT_FLOAT_EQ(p.arena->forca_tremor(), 0.3f);
    teste::passar(p.arvore, 0.5);
    EXPECT_DOUBLE_EQ(p.arena->tempo_tremor(), 0.0);
    EXPECT_FLOAT_EQ(p.arena->forca_tremor(), 0.0f);
}

TEST(ArenaCamera, AproximacaoNovaRecomecaDoValorAtual) {
    Palco p;
    p.iniciar();
    p.arena->aproximar("inimigo");
    teste::passar(p.arvore, 0.2);
    EXPECT_FLOAT_EQ(p.arena->aproximacao(), 1.0f);
    teste::passar(p.arvore, 0.2);
    const float meio_caminho = p.arena->aproximacao();
    ASSERT_GT(meio_caminho, 0.0f);
    ASSERT_LT(meio_caminho, 1.0f);
    p.arena->aproximar("jogador");
    p.arvore.passo(1.0 / 120.0);
    EXPECT_GE(p.arena->aproximacao(), meio_caminho);
    EXPECT_NEAR(p.arena->foco().y, 0.6f * 1.8f, 1e-4);
    teste::passar(p.arvore, 1.0);
    EXPECT_FLOAT_EQ(p.arena->aproximacao(), 0.0f);
}

}  // namespace
}  // namespace ididu
