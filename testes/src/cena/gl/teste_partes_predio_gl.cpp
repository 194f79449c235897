// Partes de prédio com GL: uma rua pequena da cidade de pedra (paleta da cidade) com dois prédios de
// portas, janelas e degraus, balcão com estrado, coluna lavrada com os relevos instanciados, muro,
// escada para um terraço, calçada, praça e pátio, desenhada sem tela. Os pixels dizem que a janela
// brilha, que o fundo do arco é quase preto e que a calçada é mais clara que a terra.
// IDIDU_PARTES_PNG=docs/partes_predio.png grava a imagem da documentação.
#include "src/cena/componentes/partes_predio.hpp"
#include "testes/motor/render/contexto_gl.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr int L = 800, A = 480;

using PartesPredioGL = motor::teste::ContextoGL;

TEST_F(PartesPredioGL, RuaPequenaDaCidadeDePedra) {
    Construtor k;
    k.materiais_cidade();
    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(2, 10, 31));
    cam->olhar_para(Vetor3(0, 3.2f, 4));
    cam->fov = Escala::CAMERA_FOV;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("7d9cb8");
    amb->ambiente_cor = Cor(0.42f, 0.42f, 0.46f);
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->sombra = true;
    sol->olhar_para(-glm::normalize(Vetor3(-0.5f, 1.0f, 0.7f)));

    auto* rua = raiz.criar_filho<motor::No3D>("Rua");
    k.caixa(*rua, Vetor3(70, 0.2f, 60), Vetor3(0, -0.1f, 5), k.mat["terra"], Vetor3(0), {.colisao = true});
    calcada(k, *rua, Vetor2(-20, 6), Vetor2(20, 6), 4.0f);
    calcada(k, *rua, Vetor2(0, 8), Vetor2(0, 11), 2.5f);

    // Loja de dois andares com arco; banco monumental com pilastras e verga, um pouco girado.
    auto* loja = rua->criar_filho<motor::No3D>("Loja");
    loja->definir_posicao(Vetor3(-6.5f, 0, 0));
    corpo_predio(k, *loja, 9, 6.4f, 6, k.mat["reboco"], k.mat["pedra_clara"], 2);
    porta(k, *loja, 0, 3.0f);
    for (float x : {-3.0f, 3.0f}) janela(k, *loja, x, 1.9f, 3.0f);
    for (float x : {-3.0f, 0.0f, 3.0f}) janela(k, *loja, x, 4.6f, 3.0f);
    degraus(k, *loja, 2.4f, 3.0f);

    auto* banco = rua->criar_filho<motor::No3D>("Banco");
    banco->definir_posicao_rotacao(Vetor3(7, 0, -1.5f), Vetor3(0, -12, 0));
    corpo_predio(k, *banco, 10, 9, 7, k.mat["parede"], k.mat["marmore"], 4);
    porta(k, *banco, 0, 3.5f, 2.2f, Escala::PORTA, false);
    for (float x : {-3.1f, 3.1f}) janela(k, *banco, x, 2.2f, 3.5f, 1.2f, 1.6f);
    for (float x : {-3.1f, 0.0f, 3.1f}) janela(k, *banco, x, 5.8f, 3.5f, 1.2f, 1.6f);
    degraus(k, *banco, 3.0f, 3.5f, 3);

    // Banca na praça: estrado 1.2 atrás do balcão, o atendente na altura que ele devolve.
    auto* banca = rua->criar_filho<motor::No3D>("Banca");
    banca->definir_posicao(Vetor3(-3.5f, 0, 14));
    const float pe = estrado(k, *banca, Vetor3(0, 0, -1.2f), 3.6f);
    balcao(k, *banca, Vetor3(0), 3.6f);
    k.cilindro(*banca, 0.22f, 0.22f, Escala::altura_raca("Human") - 0.44f, 10, Vetor3(0, pe + 0.68f, -1.2f),
               k.mat["lona_azul"]);

    std::vector<motor::Transformacao> relevos;
    coluna(k, *rua, Vetor3(-15, 0, 6.5f), 15.0f, 0.6f, relevos);
    coluna(k, *rua, Vetor3(15.5f, 0, 1), 13.0f, 0.5f, relevos);
    auto* rel = relevos_multimesh(k, raiz, relevos);

    muro(k, *rua, Vetor2(-20, 11), Vetor2(-11, 11));
    muro(k, *rua, Vetor2(-11, 11), Vetor2(-11, 19), 1.2f, 0.5f, k.mat["pedra"]);
    // Terraço à direita com a escada que desce para a rua.
    k.caixa(*rua, Vetor3(6, 1.8f, 5), Vetor3(11, 0.9f, 11), k.mat["pedra"], Vetor3(0), {.colisao = true});
    escada(k, *rua, Vetor3(11, 0, 19), Vetor3(11, 1.8f, 13.5f), 3.0f);
    praca(k, *rua, Vetor3(2.5f, 0, 17), 4.5f);
    patio(k, *rua, Vetor3(-15.5f, 0, 15), Vetor2(6, 5));

    const motor::Imagem img = desenhar(&raiz, L, A, 2);
    const auto tela = [&](const Vetor3& p) {
        const Vetor2 t = cam->projetar(p, Vetor2(L, A));
        return img.pixel(int(t.x), int(t.y));
    };
    // Vidro de baixo da loja, ao lado do mainel; o fundo escuro do arco, ao lado do fecho.
    const motor::Pixel p_janela = tela(loja->transformacao().aplicar(Vetor3(3.3f, 1.6f, 3.06f)));
    const motor::Pixel p_arco = tela(loja->transformacao().aplicar(Vetor3(-0.45f, 2.7f, 3.06f)));
    const motor::Pixel p_calcada = tela(Vetor3(4, 0.05f, 6));
    const motor::Pixel p_terra = tela(Vetor3(4, 0.0f, 9.5f));
    EXPECT_GT(p_janela.r, 180) << int(p_janela.r);
    EXPECT_GT(p_janela.r, p_janela.b + 50);
    EXPECT_LT(motor::teste::luminancia(p_arco), 45.0f);
    EXPECT_GT(motor::teste::luminancia(p_calcada), motor::teste::luminancia(p_terra));
    EXPECT_EQ(rel->multimalha->contagem(), 96u);
    EXPECT_GT(r->estatisticas().chamadas_desenho, 50u);

    const char* destino = std::getenv("IDIDU_PARTES_PNG");
    const std::string caminho = destino ? destino : ::testing::TempDir() + "partes_predio.png";
    std::string erro;
    EXPECT_TRUE(img.salvar_png(caminho, &erro)) << erro;
    std::printf("partes de prédio -> %s\n", caminho.c_str());

    // De perto, na altura dos olhos: a porta em arco da loja e a coluna lavrada atrás.
    cam->definir_posicao(loja->transformacao().aplicar(Vetor3(-2.5f, 1.7f, 9.5f)));
    cam->olhar_para(loja->transformacao().aplicar(Vetor3(-0.5f, 2.4f, 3)));
    const motor::Imagem perto = desenhar(&raiz, L, A, 2);
    const auto tela_perto = [&](const Vetor3& p) {
        const Vetor2 t = cam->projetar(p, Vetor2(L, A));
        return perto.pixel(int(t.x), int(t.y));
    };
    // O fecho do arco é pedra clara sobre o fundo escuro.
    const float r_arco = 1.8f / 2 + 0.32f;
    const motor::Pixel p_fecho =
        tela_perto(loja->transformacao().aplicar(Vetor3(0, 2.5f + 0.62f * r_arco - 0.1f, 3.3f)));
    const motor::Pixel p_fundo = tela_perto(loja->transformacao().aplicar(Vetor3(-0.5f, 2.7f, 3.06f)));
    EXPECT_GT(motor::teste::luminancia(p_fecho), motor::teste::luminancia(p_fundo) + 40.0f);
    EXPECT_TRUE(perto.salvar_png(::testing::TempDir() + "partes_predio_perto.png", &erro)) << erro;
}

}  // namespace
}  // namespace ididu
