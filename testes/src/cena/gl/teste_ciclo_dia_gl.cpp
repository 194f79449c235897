// Ciclo do dia desenhado sem tela: uma cena pequena (chão, casa com janela acesa, lampião noturno) ao
// meio-dia, no entardecer e à meia-noite. Confere nos pixels o céu claro de dia e escuro de noite, o
// horizonte quente no entardecer, a janela e o lampião acesos só à noite. As capturas vão para a pasta
// em IDIDU_CICLO_PNG, quando definida (ciclo_dia_meio_dia.png, ..._entardecer.png, ..._meia_noite.png).
#include "src/cena/componentes/ciclo_dia.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"
#include "testes/motor/render/contexto_gl.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

constexpr int LARGURA = 480;
constexpr int ALTURA = 270;

struct Media {
    float r = 0, g = 0, b = 0;
    float luminancia() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

Media media(const motor::Imagem& img, int x0, int y0, int x1, int y1) {
    Media m;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const motor::Pixel p = img.pixel(x, y);
            m.r += p.r, m.g += p.g, m.b += p.b;
            ++n;
        }
    if (n > 0) m.r /= float(n), m.g /= float(n), m.b /= float(n);
    return m;
}

class CicloDiaGL : public motor::teste::ContextoGL {
  protected:
    void SetUp() override {
        ContextoGL::SetUp();
        if (HasFatalFailure()) return;
        auto* cena = arvore.raiz()->criar_filho<motor::No3D>("Cena");
        ciclo = cena->criar_filho<CicloDia>();

        auto chao = motor::MaterialPadrao::criar();
        chao->albedo = Cor::hex("6b6a5e");
        cena->criar_filho<motor::InstanciaMalha>("Chao", motor::malha_plano(Vetor2(400, 400)), chao);

        auto parede = motor::MaterialPadrao::criar();
        parede->albedo = Cor::hex("8a7a66");
        auto* casa =
            cena->criar_filho<motor::InstanciaMalha>("Casa", motor::malha_caixa(Vetor3(6, 4, 4)), parede);
        casa->definir_posicao(Vetor3(0, 2, -12));

        janela_mat = motor::MaterialPadrao::criar();
        janela_mat->albedo = Cor::hex("3a2a18");
        janela_mat->emissao_ligada = true;
        janela_mat->emissao = Cor::hex("ffb45a");
        auto* janela = cena->criar_filho<motor::InstanciaMalha>(
            "Janela", motor::malha_quad(Vetor2(1.6f, 1.2f)), janela_mat);
        janela->definir_posicao(Vetor3(-1.4f, 2.2f, -9.98f));
        ciclo->registrar_brilho(janela_mat, 0.0f, 3.0f);

        // Lampião à direita da casa, criado escondido como as luzes noturnas das fachadas.
        lampiao = cena->criar_filho<motor::LuzOmni>("Lampiao");
        lampiao->definir_posicao(Vetor3(5.0f, 1.2f, -6.0f));
        lampiao->cor = Cor::hex("ffa040");
        lampiao->energia = 3.0f;
        lampiao->alcance = 7.0f;
        lampiao->adicionar_ao_grupo("luz_noturna");
        lampiao->esconder();

        auto* camera = cena->criar_filho<motor::Camera3D>("Camera");
        camera->definir_posicao_rotacao(Vetor3(0, 1.7f, 4), Vetor3(4, 0, 0));
        camera->fov = 60.0f;
        camera->tornar_atual();
    }

    motor::Imagem desenhar_hora(double hora, const char* nome) {
        ciclo->definir_hora(hora);
        motor::Imagem img = desenhar(arvore.raiz(), LARGURA, ALTURA, 2);
        const char* pasta = std::getenv("IDIDU_CICLO_PNG");
        const std::string caminho =
            (pasta ? std::string(pasta) + "/" : ::testing::TempDir()) + "ciclo_dia_" + nome + ".png";
        std::string erro;
        EXPECT_TRUE(img.salvar_png(caminho, &erro)) << erro;
        std::printf("ciclo do dia %.1f h -> %s\n", hora, caminho.c_str());
        return img;
    }

    motor::Arvore arvore;
    CicloDia* ciclo = nullptr;
    std::shared_ptr<motor::MaterialPadrao> janela_mat;
    motor::LuzOmni* lampiao = nullptr;
};

TEST_F(CicloDiaGL, MeioDiaEntardecerEMeiaNoiteNosPixels) {
    const motor::Imagem dia = desenhar_hora(12.0, "meio_dia");
    const motor::Imagem tarde = desenhar_hora(18.3, "entardecer");
    const motor::Imagem noite = desenhar_hora(0.0, "meia_noite");
    ASSERT_EQ(dia.largura(), LARGURA);
    ASSERT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();

    // Céu: faixa do alto da imagem; horizonte: faixa logo acima da linha do chão, longe da casa.
    auto ceu = [](const motor::Imagem& i) { return media(i, 0, 0, LARGURA, ALTURA / 6); };
    auto horizonte = [](const motor::Imagem& i) {
        return media(i, 0, ALTURA * 40 / 100, LARGURA / 5, ALTURA * 46 / 100);
    };
    const Media ceu_dia = ceu(dia), ceu_noite = ceu(noite);
    std::printf("céu: dia %.0f, noite %.0f; horizonte r-b: dia %.0f, tarde %.0f\n", ceu_dia.luminancia(),
                ceu_noite.luminancia(), horizonte(dia).r - horizonte(dia).b,
                horizonte(tarde).r - horizonte(tarde).b);
    EXPECT_GT(ceu_dia.luminancia(), 3.0f * ceu_noite.luminancia());
    EXPECT_GT(ceu_dia.b, ceu_dia.r);  // céu azul de dia
    EXPECT_GT(ceu_noite.b, ceu_noite.r);

    // Entardecer mais quente: o horizonte puxa para o vermelho, o do meio-dia para o azul.
    const Media h_tarde = horizonte(tarde), h_dia = horizonte(dia);
    EXPECT_GT(h_tarde.r, h_tarde.b);
    EXPECT_LT(h_dia.r, h_dia.b);
    EXPECT_GT(h_tarde.r - h_tarde.b, h_dia.r - h_dia.b + 40.0f);

    // Chão à luz do sol bem mais claro que à noite.
    auto chao = [](const motor::Imagem& i) { return media(i, 0, ALTURA * 85 / 100, LARGURA, ALTURA); };
    EXPECT_GT(chao(dia).luminancia(), 2.0f * chao(noite).luminancia());

    // Janela: apagada de dia (mais escura que a parede), acesa à noite (mais clara que a parede).
    // A câmera olha para −z: a janela fica à esquerda do centro, a parede à direita dela.
    const motor::Camera3D* cam = arvore.raiz()->obter_no_como<motor::Camera3D>("Cena/Camera");
    ASSERT_NE(cam, nullptr);
    const Vetor2 tela(LARGURA, ALTURA);
    const Vetor2 pj = cam->projetar(Vetor3(-1.4f, 2.2f, -9.98f), tela);
    const Vetor2 pp = cam->projetar(Vetor3(1.6f, 2.2f, -10.0f), tela);
    auto ponto = [](const motor::Imagem& i, Vetor2 p) {
        return media(i, int(p.x) - 3, int(p.y) - 3, int(p.x) + 3, int(p.y) + 3);
    };
    EXPECT_LT(ponto(dia, pj).luminancia(), ponto(dia, pp).luminancia());
    EXPECT_GT(ponto(noite, pj).luminancia(), ponto(noite, pp).luminancia() + 60.0f);
    EXPECT_TRUE(lampiao->visivel());

    // Lampião: à noite o chão perto dele fica laranja e mais claro que o chão do outro lado.
    const Vetor2 pl = cam->projetar(Vetor3(5.0f, 0.0f, -6.0f), tela);
    const Vetor2 pl_oposto = cam->projetar(Vetor3(-5.0f, 0.0f, -6.0f), tela);
    const Media perto = ponto(noite, pl), longe = ponto(noite, pl_oposto);
    EXPECT_GT(perto.luminancia(), longe.luminancia() + 20.0f);
    EXPECT_GT(perto.r, perto.b);
}

}  // namespace
}  // namespace ididu
