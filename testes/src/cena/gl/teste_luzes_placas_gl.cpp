// Luzes e placas com GL, à noite: uma placa de madeira de uma linha, uma de pedra em duas linhas, a
// plaquinha de um atendente, duas chamas soltas e um braseiro, com luzes quentes. Os pixels dizem que
// as chamas brilham laranja, que as letras são mais claras que a tábua e que a luz clareia o chão.
// IDIDU_LUZES_PNG=docs/luzes_placas.png grava a imagem da documentação.
#include "src/cena/componentes/luzes_placas.hpp"
#include "testes/motor/render/contexto_gl.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr int L = 800, A = 480;

using LuzesPlacasGL = motor::teste::ContextoGL;

TEST_F(LuzesPlacasGL, PlacasEChamasANoite) {
    Construtor k;
    k.materiais_padrao();
    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(0, 2.4f, 8.5f));
    cam->olhar_para(Vetor3(0, 2.0f, 0));
    cam->fov = Escala::CAMERA_FOV;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("0b1020");
    amb->ambiente_cor = Cor(0.06f, 0.07f, 0.11f);

    auto* mundo = raiz.criar_filho<motor::No3D>("Mundo");
    k.caixa(*mundo, Vetor3(30, 0.2f, 20), Vetor3(0, -0.1f, 0), k.mat["laje"]);
    k.caixa(*mundo, Vetor3(14, 5, 0.6f), Vetor3(0, 2.5f, -0.8f), k.mat["parede"]);

    placa(k, *mundo, "Ferraria", Vetor3(-3.4f, 3.4f, -0.45f), 6.0f);
    placa(k, *mundo, "Saída dd ididu · Sair para os campos", Vetor3(2.6f, 3.3f, -0.45f), 6.0f, "pedra");
    placa_atendente(k, *mundo, "Bruna", "Taberneira", Vetor3(-0.2f, 1.55f, 1.2f), 0.0f);

    const Vetor3 fogo_a(-5.2f, 1.2f, 0.2f), fogo_b(5.4f, 1.2f, 0.2f);
    for (const Vetor3& p : {fogo_a, fogo_b}) {
        k.caixa(*mundo, Vetor3(0.25f, 1.2f, 0.25f), p - Vetor3(0, 0.6f, 0), k.mat["ferro"]);
        chama(k, *mundo, p, 0.9f);
        luz(k, *mundo, p + Vetor3(0, 0.6f, 0.3f), Cor::hex("ff9a45"), 2.4f, 7.0f);
    }
    const Vetor3 bras(-1.8f, 0, 2.6f);
    braseiro(k, *mundo, bras, 1.0f);
    luz(k, *mundo, bras + Vetor3(0, 1.5f, 0.2f), Cor::hex("ffb060"), 2.0f, 6.0f);
    ASSERT_EQ(k.luzes_tremulas.size(), 3u);

    const motor::Imagem img = desenhar(&raiz, L, A, 2);
    const auto tela = [&](const Vetor3& p) {
        const Vetor2 t = cam->projetar(p, Vetor2(L, A));
        return img.pixel(int(t.x), int(t.y));
    };
    // Meio do cone de fora, acima do de dentro: laranja forte.
    const motor::Pixel p_chama = tela(fogo_b + Vetor3(0, 0.7f, 0));
    EXPECT_GT(p_chama.r, 170) << int(p_chama.r);
    EXPECT_GT(p_chama.r, p_chama.b + 80);
    // O chão perto da luz é mais claro que longe dela.
    EXPECT_GT(motor::teste::luminancia(tela(Vetor3(5.4f, 0.0f, 1.2f))),
              motor::teste::luminancia(tela(Vetor3(0.2f, 0.0f, 5.5f))) + 5.0f);
    // Letras claras: na faixa da placa de madeira há pixels bem mais claros que a tábua.
    float mais_clara = 0;
    for (float x = -1.0f; x <= 1.0f; x += 0.02f)
        mais_clara = std::max(mais_clara, motor::teste::luminancia(tela(Vetor3(-3.4f + x, 3.4f, -0.43f))));
    EXPECT_GT(mais_clara, 120.0f);
    const float tabua = motor::teste::luminancia(tela(Vetor3(-3.4f, 3.4f + 0.42f, -0.45f)));
    EXPECT_LT(tabua, mais_clara - 60.0f);

    const char* destino = std::getenv("IDIDU_LUZES_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "luzes_placas.png";
    std::string erro;
    EXPECT_TRUE(img.salvar_png(caminho, &erro)) << erro;
    std::printf("luzes e placas -> %s\n", caminho.c_str());
}

}  // namespace
}  // namespace ididu
