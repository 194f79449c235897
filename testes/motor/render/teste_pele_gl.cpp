// Pele na GPU sem a animação: um nó de teste dá as matrizes pelo gancho. Identidade desenha igual à
// malha sem pele (cor e sombra); uma junta movida leva os pixels e a sombra para onde a malha movida à
// mão fica; juntas além das dadas não contam; o mesmo nos shaders como GLES 3.0.
#include "contexto_gl.hpp"
#include "pele_teste.hpp"

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace motor::teste {
namespace {

constexpr int L = 160, A = 120;
constexpr uint32_t CAMADA_OCULTA = 2;

std::shared_ptr<MaterialPadrao> material(const Cor& c, bool sem_luz) {
    auto m = MaterialPadrao::criar();
    m->albedo = c;
    m->sem_luz = sem_luz;
    m->descartar_faces = Faces::NENHUMA;
    return m;
}

// Pixels que passam num teste: quantos e o centro deles.
struct Mancha {
    int n = 0;
    Vetor2 centro{0};
};

Mancha mancha(const Imagem& img, const std::function<bool(const Pixel&)>& dentro) {
    Mancha m;
    for (int y = 0; y < img.altura(); ++y)
        for (int x = 0; x < img.largura(); ++x)
            if (dentro(img.pixel(x, y))) {
                ++m.n;
                m.centro += Vetor2(float(x), float(y));
            }
    if (m.n) m.centro /= float(m.n);
    return m;
}

int pixels_diferentes(const Imagem& a, const Imagem& b, int tolerancia) {
    int n = 0;
    for (int y = 0; y < a.altura(); ++y)
        for (int x = 0; x < a.largura(); ++x) {
            const Pixel p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(p.r - q.r) > tolerancia || std::abs(p.g - q.g) > tolerancia ||
                std::abs(p.b - q.b) > tolerancia)
                ++n;
        }
    return n;
}

Matriz4 mover(float x, float y, float z) {
    return glm::translate(Matriz4(1.0f), Vetor3(x, y, z));
}

// A faixa com a junta 1 movida de `d` em x, feita à mão e sem ossos: embaixo fica, no meio anda d/2,
// em cima d (a junta 5 dos vértices do meio não tem matriz e não conta).
std::shared_ptr<Malha> faixa_movida(float d) {
    ArraysSuperficie a = arrays_faixa_pele();
    for (size_t v = 0; v < a.posicoes.size(); ++v) a.posicoes[v].x += d * a.posicoes[v].y * 0.5f;
    a.ossos.clear();
    a.pesos.clear();
    auto m = std::make_shared<Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

// Chão claro sob um sol com sombra, a câmera de cima; a faixa em pé na origem, numa camada que a
// câmera não vê quando `so_sombra` (só a sombra dela aparece).
struct CenaPele {
    No raiz;
    Camera3D* cam;
    NoPeleTeste* no;
    CenaPele(bool so_sombra, std::shared_ptr<Material> mat) {
        cam = raiz.criar_filho<Camera3D>("Cam");
        auto* am = raiz.criar_filho<AmbienteMundo>("Amb");
        am->ambiente->fundo = Ambiente::Fundo::COR;
        am->ambiente->cor_fundo = Cor(0, 0, 0, 1);
        if (so_sombra) {
            // Um pouco de ambiente: a sombra fica cinza, não some no preto.
            am->ambiente->ambiente_cor = BRANCO;
            am->ambiente->ambiente_energia = 0.1f;
            cam->definir_posicao({0.5f, 9, -0.8f});
            cam->olhar_para({0.5f, 0, -0.8f}, {0, 0, -1});
            cam->fov = 40;
            cam->mascara_cull = 1;
            auto* sol = raiz.criar_filho<LuzDirecional>("Sol");
            sol->sombra = true;
            sol->tamanho_mapa_sombra = 2048;
            sol->distancia_max_sombra = 30;
            sol->olhar_para(Vetor3(0.2f, -1, -0.6f));
            raiz.criar_filho<InstanciaMalha>("Chao", malha_plano({12, 12}),
                                             material(Cor(0.9f, 0.9f, 0.9f), false));
        } else {
            cam->definir_posicao({0.5f, 1, 4});
            cam->olhar_para({0.5f, 1, 0});
            cam->fov = 50;
        }
        no = raiz.criar_filho<NoPeleTeste>("Faixa", malha_faixa_pele(), std::move(mat));
        if (so_sombra) no->definir_camadas(CAMADA_OCULTA);
    }
};

bool claro(const Pixel& p) {
    return luminancia(p) > 128;
}
// O chão iluminado fica perto do branco; na sombra, só o ambiente.
bool na_sombra(const Pixel& p) {
    return luminancia(p) < 180;
}

using PeleGL = ContextoGL;

TEST_F(PeleGL, IdentidadeDesenhaIgualAMalhaSemPeleNaCorENaSombraGL) {
    for (bool so_sombra : {false, true}) {
        CenaPele c(so_sombra, material(BRANCO, !so_sombra));
        c.no->matrizes = {Matriz4(1.0f), Matriz4(1.0f)};
        const Imagem com_pele = desenhar(&c.raiz, L, A);
        EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
        const EstatisticasQuadro e = r->estatisticas();
        // A mesma malha sem o gancho: desenhada como está (com os ossos no buffer, sem a variante).
        c.no->matrizes.clear();
        const Imagem sem_pele = desenhar(&c.raiz, L, A);
        EXPECT_EQ(pixels_diferentes(com_pele, sem_pele, 1), 0) << "so_sombra " << so_sombra;
        EXPECT_EQ(e.chamadas_desenho, r->estatisticas().chamadas_desenho);
        EXPECT_EQ(e.chamadas_sombra, r->estatisticas().chamadas_sombra);
        // E há algo a comparar: a faixa ou a sombra dela.
        EXPECT_GT(mancha(com_pele, so_sombra ? na_sombra : claro).n, 200) << "so_sombra " << so_sombra;
    }
}

TEST_F(PeleGL, JuntaMovidaLevaOsPixelsParaOndeAMalhaMovidaFicaGL) {
    CenaPele c(false, material(BRANCO, true));
    c.no->matrizes = {Matriz4(1.0f), mover(1, 0, 0)};
    const Imagem gpu = desenhar(&c.raiz, L, A);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    const Mancha mg = mancha(gpu, claro);

    c.no->matrizes.clear();
    const Mancha repouso = mancha(desenhar(&c.raiz, L, A), claro);
    c.no->definir_malha(faixa_movida(1.0f));
    const Imagem cpu = desenhar(&c.raiz, L, A);
    const Mancha mc = mancha(cpu, claro);

    ASSERT_GT(mc.n, 500);
    EXPECT_NEAR(mg.n, mc.n, mc.n / 50);
    EXPECT_NEAR(mg.centro.x, mc.centro.x, 0.5f);
    EXPECT_NEAR(mg.centro.y, mc.centro.y, 0.5f);
    EXPECT_LT(pixels_diferentes(gpu, cpu, 8), mc.n / 50);
    // E saiu do repouso: o centro andou para a direita (a parte de cima foi 1 m).
    EXPECT_GT(mg.centro.x, repouso.centro.x + 5);
}

TEST_F(PeleGL, SombraDaMalhaComPeleSegueAsJuntasGL) {
    CenaPele c(true, material(BRANCO, false));
    const auto sombra = na_sombra;
    c.no->matrizes = {Matriz4(1.0f), Matriz4(1.0f)};
    const Mancha repouso = mancha(desenhar(&c.raiz, L, A), sombra);
    c.no->matrizes = {Matriz4(1.0f), mover(1.5f, 0, 0)};
    const Imagem gpu = desenhar(&c.raiz, L, A);
    const Mancha mg = mancha(gpu, sombra);
    c.no->matrizes.clear();
    c.no->definir_malha(faixa_movida(1.5f));
    const Imagem cpu = desenhar(&c.raiz, L, A);
    const Mancha mc = mancha(cpu, sombra);

    ASSERT_GT(mc.n, 200);
    EXPECT_NEAR(mg.n, mc.n, mc.n / 25);
    EXPECT_NEAR(mg.centro.x, mc.centro.x, 0.75f);
    EXPECT_NEAR(mg.centro.y, mc.centro.y, 0.75f);
    EXPECT_LT(pixels_diferentes(gpu, cpu, 16), mc.n / 20);
    // A sombra andou com a faixa (o chão é visto de cima, x da tela = x do mundo).
    EXPECT_GT(mg.centro.x, repouso.centro.x + 3);
}

// Os moldes com PELE no preâmbulo do GLES 3.0: padrão com luz e sombra, tesoura na sombra, e um
// material de arquivo com vertice() que lê VERTICE já deformado.
TEST(PeleGlesGL, VariantesDePeleCompilamComoGles3GL) {
    ConfigJanela cj;
    cj.visivel = false;
    std::string erro;
    auto janela = Janela::criar(cj, &erro);
    ASSERT_NE(janela, nullptr) << erro;
    Renderizador::Opcoes op;
    op.gles = true;
    auto r = Renderizador::criar(op, &erro);
    ASSERT_NE(r, nullptr) << erro;
    const auto pasta = std::filesystem::temp_directory_path() / "ididu_teste_pele_gles";
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "onda.glsl") << "uniform float amplitude = 0.1;\n"
                                          "void vertice() { VERTICE.z += amplitude * VERTICE.y; }\n"
                                          "void fragmento() { ALBEDO = vec3(0.2, 0.8, 0.3); }\n";
    CenaPele c(true, material(BRANCO, false));
    c.no->matrizes = {Matriz4(1.0f), mover(1, 0, 0)};
    auto tesoura = material(BRANCO, false);
    tesoura->transparencia = Transparencia::TESOURA_ALFA;
    auto* b = c.raiz.criar_filho<NoPeleTeste>("B", malha_faixa_pele(), tesoura);
    b->matrizes = c.no->matrizes;
    auto* s = c.raiz.criar_filho<NoPeleTeste>("S", malha_faixa_pele(),
                                              MaterialShader::criar((pasta / "onda").string()));
    s->matrizes = c.no->matrizes;
    s->definir_posicao({-2, 0, 0});
    r->desenhar(&c.raiz, L, A, 0.0);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    EXPECT_GT(r->estatisticas().chamadas_sombra, 0u);
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace motor::teste
