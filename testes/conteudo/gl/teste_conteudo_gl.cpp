// O conteúdo desenhado pelo renderizador do jogo (pele na GPU, materiais e texturas dos arquivos): os
// doze genéricos na escala de um humano e o par do Troll, lado a lado, parados no meio do "idle".
// Confere nos pixels que cada figura aparece no lugar e na altura esperados (cabeça acima do peito, nada
// acima da altura dela) e que o Troll sai verde (a paleta da textura chegou). A captura vai para a
// pasta em IDIDU_CONTEUDO_PNG, quando definida (conteudo_motor.png).
#include "testes/conteudo/ajuda_conteudo.hpp"
#include "testes/motor/render/contexto_gl.hpp"

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr int L = 960, A = 300;

// Ponto da tela arredondado para dentro da imagem.
struct PontoTela {
    Vetor2 p;
    int x() const { return std::clamp(int(p.x), 0, L - 1); }
    int y() const { return std::clamp(int(p.y), 0, A - 1); }
};

struct Figura {
    std::string arquivo;
    float altura_fabrica;  // 0: modelo em metros
    float altura;          // altura mostrada, em metros
};

using ConteudoGL = motor::teste::ContextoGL;

TEST_F(ConteudoGL, GenericosETrollDesenhadosComPeleNaGpu) {
    std::vector<Figura> figs;
    const char* const letras = "abcdef";
    const float fab_m[] = {0.6835f, 0.6728f, 0.8014f, 0.7366f, 0.6911f, 0.6835f};
    const float fab_f[] = {0.7636f, 0.714f, 0.7636f, 0.7636f, 0.7051f, 0.687f};
    for (int i = 0; i < 6; ++i)
        figs.push_back(
            {std::string("assets/modelos/personagens/character-male-") + letras[i] + ".glb", fab_m[i], 1.8f});
    for (int i = 0; i < 6; ++i)
        figs.push_back({std::string("assets/modelos/personagens/character-female-") + letras[i] + ".glb",
                        fab_f[i], 1.8f});
    figs.push_back({"assets/racas/troll/troll_masculino.glb", 0, 2.3f});
    figs.push_back({"assets/racas/troll/troll_feminino.glb", 0, 2.13f});

    motor::No raiz;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("1d2a26");
    amb->ambiente_cor = Cor(0.45f, 0.45f, 0.5f);
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->olhar_para(-glm::normalize(Vetor3(0.3f, 1.0f, 0.9f)));

    const float passo = 1.35f;
    const float x0 = -passo * float(figs.size() - 1) / 2;
    std::vector<conteudo::Carregado> carregados;
    for (size_t i = 0; i < figs.size(); ++i) {
        conteudo::Carregado m = conteudo::carregar(figs[i].arquivo);
        ASSERT_TRUE(m.raiz) << figs[i].arquivo << ": " << m.erro;
        const float s = figs[i].altura_fabrica > 0 ? figs[i].altura / figs[i].altura_fabrica : 1.0f;
        m.raiz->definir_transformacao(motor::Transformacao::de_posicao(
            Vetor3(x0 + passo * float(i), 0, 0), Vetor3(0), Vetor3(figs[i].altura_fabrica > 0 ? s : 1.0f)));
        ASSERT_NE(m.tocador, nullptr);
        const std::string idle = m.tocador->tem_animacao("idle") ? "idle" : "Idle";
        m.tocador->tocar(idle, 0.0);
        m.tocador->buscar(0.5);
        raiz.adicionar_filho(std::move(m.raiz));
    }
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(0, 1.3f, 15.5f));
    cam->olhar_para(Vetor3(0, 1.1f, 0));
    cam->fov = 30.0f;
    cam->tornar_atual();

    const motor::Imagem img = desenhar(&raiz, L, A, 2);
    ASSERT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    const char* pasta = std::getenv("IDIDU_CONTEUDO_PNG");
    const std::string caminho =
        (pasta ? std::string(pasta) + "/" : ::testing::TempDir()) + "conteudo_motor.png";
    std::string erro;
    EXPECT_TRUE(img.salvar_png(caminho, &erro)) << erro;
    std::printf("conteúdo no motor -> %s\n", caminho.c_str());

    const motor::Pixel fundo = img.pixel(2, 2);
    auto difere = [&](const motor::Pixel& p) {
        return std::abs(int(p.r) - int(fundo.r)) + std::abs(int(p.g) - int(fundo.g)) +
                   std::abs(int(p.b) - int(fundo.b)) >
               30;
    };
    // Alguma figura numa janelinha em volta do ponto (olhos e cabelo escuros somem no fundo sozinhos).
    auto algum = [&](const PontoTela& c) {
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
                if (difere(img.pixel(std::clamp(c.x() + dx, 0, L - 1), std::clamp(c.y() + dy, 0, A - 1))))
                    return true;
        return false;
    };
    for (size_t i = 0; i < figs.size(); ++i) {
        SCOPED_TRACE(figs[i].arquivo);
        const float x = x0 + passo * float(i);
        const PontoTela peito{cam->projetar(Vetor3(x, figs[i].altura * 0.5f, 0), Vetor2(L, A))};
        const PontoTela cabeca{cam->projetar(Vetor3(x, figs[i].altura * 0.9f, 0), Vetor2(L, A))};
        const PontoTela acima{cam->projetar(Vetor3(x, figs[i].altura + 0.25f, 0), Vetor2(L, A))};
        EXPECT_TRUE(algum(peito));
        EXPECT_TRUE(algum(cabeca));
        EXPECT_FALSE(algum(acima));
    }
    const float xt = x0 + passo * 12;
    const PontoTela peito_troll{cam->projetar(Vetor3(xt, 1.45f, 0.25f), Vetor2(L, A))};
    const motor::Pixel pt = img.pixel(peito_troll.x(), peito_troll.y());
    EXPECT_GT(int(pt.g), int(pt.r)) << int(pt.r) << " " << int(pt.g) << " " << int(pt.b);
    EXPECT_GT(int(pt.g), int(pt.b));
}

}  // namespace
}  // namespace ididu
