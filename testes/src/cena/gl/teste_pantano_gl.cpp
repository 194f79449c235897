// Kit do pântano com GL: todos os shaders novos (pintados de uma e duas faces, água, ondas, reflexos dos
// fogos) compilam e desenham sem falha, também com o preâmbulo do GLES 3.0; numa água vista de cima, a
// onda agitada clareia a água em volta do ponto.
#include "testes/motor/render/contexto_gl.hpp"

#include <algorithm>
#include <memory>

#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/pintura.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

using PantanoGL = motor::teste::ContextoGL;

// Uma cena com uma peça de cada material pintado, uma passarela com braseiros, a água com uma onda e os
// reflexos dos fogos.
struct CenaShaders {
    CenaShaders() : k(2609) {
        pantano = std::make_unique<Pantano>(k, pintura);
        kit = std::make_unique<Kit>(k);
        auto* cam = raiz.criar_filho<motor::Camera3D>("Camera");
        cam->definir_posicao(Vetor3(0, 9, 16));
        cam->olhar_para(Vetor3(0, 1, 0));
        auto* amb = raiz.criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
        amb->fundo = motor::Ambiente::Fundo::COR;
        amb->cor_fundo = Cor::hex("5d6f7a");
        amb->ambiente_cor = Cor(0.5f, 0.5f, 0.5f);
        auto* sol = raiz.criar_filho<motor::LuzDirecional>("Sol");
        sol->olhar_para(-glm::normalize(Vetor3(-0.4f, 1.0f, 0.6f)));
        float x = -9.5f;
        for (const auto& [nome, m] : pintura.mat) {
            k.caixa(raiz, Vetor3(0.8f), Vetor3(x, 2.5f, -2), m);
            x += 1.0f;
        }
        OpcoesPassarela o;
        o.braseiros_cada = 5.0f;
        kit->passarela(raiz, {Vetor2(-8, 2), Vetor2(8, 2)}, 3.4f, 1.5f, o);
        agua = raiz.criar_filho<Agua>("Agua");
        agua->montar(motor::Retangulo(-30, -30, 60, 60), 0.9f, 0.0f);
        for (const auto& f : kit->fogos) agua->fogos.push_back(f.obter()->transformacao_global().origem);
        agua->montar_reflexos();
        agua->agitar(Vetor3(0, 0, 6), true);
        agua->avancar(0.3);
    }
    Construtor k;
    Pintura pintura;
    std::unique_ptr<Pantano> pantano;
    std::unique_ptr<Kit> kit;
    motor::No raiz;
    Agua* agua = nullptr;
};

TEST_F(PantanoGL, ShadersDoPantanoDesenhamSemFalha) {
    CenaShaders c;
    const motor::Imagem img = desenhar(&c.raiz, 320, 180, 2);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    EXPECT_GT(r->estatisticas().chamadas_desenho, 20u);
    // Alguma coisa foi desenhada além do fundo: a água escura ocupa o pé da imagem.
    EXPECT_LT(motor::teste::luminancia(img.pixel(160, 175)), motor::teste::luminancia(img.pixel(160, 2)));
}

TEST(PantanoGlesGL, ShadersDoPantanoCompilamComoGles3GL) {
    motor::ConfigJanela cj;
    cj.visivel = false;
    std::string erro;
    auto janela = motor::Janela::criar(cj, &erro);
    ASSERT_NE(janela, nullptr) << erro;
    motor::Renderizador::Opcoes op;
    op.gles = true;
    auto r = motor::Renderizador::criar(op, &erro);
    ASSERT_NE(r, nullptr) << erro;
    CenaShaders c;
    r->desenhar(&c.raiz, 160, 90, 0.0);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

TEST_F(PantanoGL, OndaClareiaAAguaEmVolta) {
    const auto cena = [](bool onda) {
        auto raiz = std::make_unique<motor::No>();
        auto* cam = raiz->criar_filho<motor::Camera3D>("Camera");
        cam->definir_posicao(Vetor3(0, 7, 0.01f));
        cam->olhar_para(Vetor3(0, 0.9f, 0));
        cam->fov = 50.0f;
        auto* amb = raiz->criar_filho<motor::AmbienteMundo>("Ambiente")->ambiente.get();
        amb->fundo = motor::Ambiente::Fundo::COR;
        amb->cor_fundo = Cor(0.1f, 0.1f, 0.1f);
        amb->ambiente_cor = Cor(0.3f, 0.3f, 0.3f);
        auto* agua = raiz->criar_filho<Agua>("Agua");
        agua->montar(motor::Retangulo(-20, -20, 40, 40), 0.9f, 0.0f);
        if (onda) {
            agua->agitar(Vetor3(0, 0, 0), true);
            agua->avancar(0.4);
        }
        return raiz;
    };
    const auto sem = cena(false), com = cena(true);
    const motor::Imagem a = desenhar(sem.get(), 200, 200, 1);
    const motor::Imagem b = desenhar(com.get(), 200, 200, 1);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    // O anel forte de 5.6 m cobre o centro da vista: alguma faixa em volta do centro clareia bastante.
    float maior = 0.0f;
    for (int y = 40; y < 160; y += 2)
        for (int x = 40; x < 160; x += 2)
            maior = std::max(
                maior, motor::teste::luminancia(b.pixel(x, y)) - motor::teste::luminancia(a.pixel(x, y)));
    EXPECT_GT(maior, 40.0f);
    // Longe do anel nada muda.
    EXPECT_NEAR(motor::teste::luminancia(b.pixel(2, 2)), motor::teste::luminancia(a.pixel(2, 2)), 2.0f);
}

}  // namespace
}  // namespace ididu
