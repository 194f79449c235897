// Construtor com GL: uma casinha do kit (paleta padrão, caixas, prisma, cilindros, janela brilhante,
// malha facetada e postes instanciados) desenhada sem tela. Os pixels dizem que a janela brilha, a porta
// é quase preta e o telhado verde; a imagem fica em $TMPDIR/kit_construcao.png para quem quiser olhar.
#include "src/cena/componentes/construtor.hpp"
#include "testes/motor/render/contexto_gl.hpp"

#include <filesystem>
#include <vector>

#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr int L = 320, A = 240;

using ConstrutorGL = motor::teste::ContextoGL;

TEST_F(ConstrutorGL, CasinhaDoKitGL) {
    Construtor k;
    k.materiais_padrao();
    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(7, 4.5f, 9));
    cam->olhar_para(Vetor3(0, 2, 0));
    cam->fov = Escala::CAMERA_FOV;
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("5a7a9a");
    amb->ambiente_cor = Cor(0.35f, 0.35f, 0.4f);
    auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
    sol->sombra = true;
    sol->olhar_para(-glm::normalize(Vetor3(0.6f, 1.0f, 0.8f)));

    auto* casa = raiz.criar_filho<motor::No3D>("Casa");
    k.caixa(*casa, Vetor3(14, 0.2f, 14), Vetor3(0, -0.1f, 0), k.mat["laje"], Vetor3(0), {.colisao = true});
    // Um andar de pé-direito padrão, porta padrão na frente (+z) e janela ao lado.
    k.caixa(*casa, Vetor3(5, Escala::PE_DIREITO, 4), Vetor3(0, Escala::PE_DIREITO / 2, 0), k.mat["reboco"],
            Vetor3(0), {.colisao = true});
    k.caixa(*casa, Vetor3(1.2f, Escala::PORTA, 0.1f), Vetor3(-1, Escala::PORTA / 2, 2.02f), k.mat["escuro"]);
    auto* janela = k.caixa(*casa, Vetor3(1, 0.8f, 0.1f), Vetor3(1.2f, 1.8f, 2.02f), k.mat["janela"]);
    k.prisma(*casa, Vetor3(5.6f, 1.8f, 4.6f), Vetor3(0, Escala::PE_DIREITO + 0.9f, 0), k.mat["telha_verde"],
             Vetor3(0, 90, 0));
    for (float x : {-2.8f, 2.8f})
        k.cilindro(*casa, 0.18f, 0.22f, Escala::PE_DIREITO, 12, Vetor3(x, 1.5f, 2.6f), k.mat["marmore"]);
    k.caixa(*casa, Vetor3(2.4f, Escala::BALCAO, 0.6f), Vetor3(-3.6f, Escala::BALCAO / 2, 3.5f),
            k.mat["madeira"]);
    // Canteiro facetado em degradê e postes de ferro instanciados ao longo da frente.
    auto canteiro = Construtor::malha_facetada(
        {{Vetor3(2.5f, 0.05f, 3.0f), Vetor3(2.5f, 0.05f, 5.0f), Vetor3(5.5f, 0.4f, 5.0f),
          Vetor3(5.5f, 0.4f, 3.0f)}},
        {{Cor::hex("3d5230"), Cor::hex("3d5230"), Cor::hex("b04a6a"), Cor::hex("e0c050")}});
    auto vertice = motor::MaterialPadrao::criar();
    vertice->cor_vertice_como_albedo = true;
    k.malha(*casa, canteiro, Vetor3(0), vertice);
    auto mm = std::make_shared<motor::MultiMalha>(motor::malha_cilindro(0.08f, 0.08f, 2.2f, 8), 5);
    for (size_t i = 0; i < 5; ++i)
        mm->definir_transformacao(i, motor::Transformacao(Vetor3(-6 + 3.0f * float(i), 1.1f, 6)));
    auto* postes = casa->criar_filho<motor::InstanciaMultiMalha>("Postes", mm);
    postes->material_override = k.mat["ferro"];

    const motor::Imagem img = desenhar(&raiz, L, A, 2);
    const auto tela = [&](const Vetor3& p) {
        return img.pixel(int(cam->projetar(p, Vetor2(L, A)).x), int(cam->projetar(p, Vetor2(L, A)).y));
    };
    const motor::Pixel p_janela = tela(janela->posicao() + Vetor3(0, 0, 0.06f));
    const motor::Pixel p_porta = tela(Vetor3(-1, 1.0f, 2.08f));
    const motor::Pixel p_telhado = tela(Vetor3(0, Escala::PE_DIREITO + 0.9f, 1.2f));
    EXPECT_GT(p_janela.r, 200) << int(p_janela.r);
    EXPECT_GT(p_janela.r, p_janela.b + 60);
    EXPECT_LT(motor::teste::luminancia(p_porta), 40.0f);
    EXPECT_GT(p_telhado.g, p_telhado.r);
    EXPECT_GT(r->estatisticas().chamadas_desenho, 8u);
    const auto saida = std::filesystem::temp_directory_path() / "kit_construcao.png";
    EXPECT_TRUE(img.salvar_png(saida.string()));
}

// Peças iguais sobem uma vez: seis caixas iguais, três postes e um telhado sobem três malhas, a caixa de
// outra medida uma quarta; o quadro seguinte não sobe nada. A malha é dividida, o material não: as caixas
// vermelha e azul saem cada uma da sua cor. A peça que troca a malha por uma cópia sobe só a cópia.
TEST_F(ConstrutorGL, PecasIguaisSobemUmaVezComOMaterialDeCadaUmaGL) {
    Construtor k;
    motor::No raiz;
    auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
    cam->definir_posicao(Vetor3(0, 3, 14));
    cam->olhar_para(Vetor3(0, 1, 0));
    auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
    amb->fundo = motor::Ambiente::Fundo::COR;
    amb->cor_fundo = Cor::hex("000000");
    amb->ambiente_cor = Cor(1, 1, 1);
    // Quadro sem peças primeiro: o que o próprio renderizador sobe fica fora da conta.
    desenhar(&raiz, L, A);

    auto vermelho = k.emissivo(Cor::hex("ff0000"), 1.0f);
    auto azul = k.emissivo(Cor::hex("0000ff"), 1.0f);
    std::vector<motor::InstanciaMalha*> caixas;
    for (int i = 0; i < 6; ++i)
        caixas.push_back(
            k.caixa(raiz, Vetor3(1), Vetor3(-5.0f + 2.0f * float(i), 0.5f, 0), i % 2 ? azul : vermelho));
    for (int i = 0; i < 3; ++i)
        k.cilindro(raiz, 0.2f, 0.2f, 2, 8, Vetor3(-4.0f + 4.0f * float(i), 1, -3), azul);
    k.prisma(raiz, Vetor3(2, 1, 1), Vetor3(0, 3, -3), vermelho);
    k.caixa(raiz, Vetor3(1, 2, 1), Vetor3(6, 1, -3), azul);

    const motor::Imagem img = desenhar(&raiz, L, A);
    EXPECT_EQ(r->estatisticas().envios_malhas, 4u);
    EXPECT_GT(r->estatisticas().bytes_malhas, 0u);
    for (int i = 0; i < 2; ++i) {
        const Vetor2 p = cam->projetar(caixas[size_t(i)]->posicao() + Vetor3(0, 0, 0.5f), Vetor2(L, A));
        const motor::Pixel px = img.pixel(int(p.x), int(p.y));
        SCOPED_TRACE(i);
        if (i == 0) {
            EXPECT_GT(px.r, 200);
            EXPECT_LT(px.b, 60);
        } else {
            EXPECT_GT(px.b, 200);
            EXPECT_LT(px.r, 60);
        }
    }
    desenhar(&raiz, L, A);
    EXPECT_EQ(r->estatisticas().envios_malhas, 0u);
    EXPECT_EQ(r->estatisticas().bytes_malhas, 0u);

    caixas[0]->definir_malha(caixas[0]->malha()->copiar());
    desenhar(&raiz, L, A);
    EXPECT_EQ(r->estatisticas().envios_malhas, 1u);
}

}  // namespace
}  // namespace ididu
