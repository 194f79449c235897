// Pele na GPU com o modelo de teste (pele_dois_ossos.glb): a pose desenhada pelo renderizador cai onde a
// pele da CPU (aplicar_pele) diz, na cor (cobertura, centro, pixels com luz, textura e tesoura) e na
// sombra; e o clipe tocado pela árvore de cena chega ao desenho (gravado em PNG).
#include "testes/motor/render/contexto_gl.hpp"

#include "auxiliares.hpp"
#include "motor/animacao/carregador_gltf.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace motor::teste {
namespace {

constexpr int L = 200, A = 160;

std::string fixture() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return std::string(r ? r : ".") + "/testes/dados/animacao/pele_dois_ossos.glb";
}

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

bool aceso(const Pixel& p) {
    return luminancia(p) > 20;
}
bool na_sombra(const Pixel& p) {
    return luminancia(p) < 180;
}

// O modelo sob uma raiz com câmera e fundo preto; `Cpu` é uma InstanciaMalha comum, no mesmo lugar da
// faixa, que recebe a malha com a pele feita na CPU. `com_chao`: chão claro sob um sol com sombra,
// visto de cima, e a faixa numa camada que a câmera não vê (só a sombra aparece).
struct CenaModelo {
    std::unique_ptr<No> dono = std::make_unique<No>("Cena");
    No* raiz = dono.get();
    Camera3D* cam = nullptr;
    No3D* modelo = nullptr;
    Esqueleto* esq = nullptr;
    InstanciaMalhaPele* faixa = nullptr;
    InstanciaMalha* cpu = nullptr;

    explicit CenaModelo(bool com_chao) {
        std::string erro;
        auto m = carregar_glb(fixture(), &erro);
        EXPECT_NE(m, nullptr) << erro;
        if (!m) return;
        modelo = raiz->adicionar_filho(std::move(m));
        esq = modelo->obter_no_como<Esqueleto>("Armadura/Esqueleto");
        faixa = modelo->obter_no_como<InstanciaMalhaPele>("Faixa");
        cpu = modelo->criar_filho<InstanciaMalha>("Cpu");
        cpu->definir_visivel(false);
        cam = raiz->criar_filho<Camera3D>("Cam");
        auto* am = raiz->criar_filho<AmbienteMundo>("Amb");
        am->ambiente->fundo = Ambiente::Fundo::COR;
        am->ambiente->cor_fundo = Cor(0, 0, 0, 1);
        auto* sol = raiz->criar_filho<LuzDirecional>("Sol");
        if (com_chao) {
            am->ambiente->ambiente_cor = BRANCO;
            am->ambiente->ambiente_energia = 0.1f;
            cam->definir_posicao({1.2f, 7, -1});
            cam->olhar_para({1.2f, 0, -1}, {0, 0, -1});
            cam->fov = 40;
            cam->mascara_cull = 1;
            sol->sombra = true;
            sol->tamanho_mapa_sombra = 2048;
            sol->distancia_max_sombra = 30;
            sol->olhar_para(Vetor3(0.2f, -1, -1));
            raiz->criar_filho<InstanciaMalha>("Chao", malha_plano({14, 14}));
            faixa->definir_camadas(2);
            cpu->definir_camadas(2);
        } else {
            cam->definir_posicao({1, 0.8f, 7});
            cam->olhar_para({1, 0.8f, 0});
            cam->fov = 50;
            sol->olhar_para(Vetor3(-0.4f, -0.5f, -1));
        }
    }

    // Pose de teste: a raiz inclinada em z, a ponta dobrada em y (as normais giram).
    void posar(float raiz_z, float ponta_y) {
        esq->definir_rotacao_pose(1, giro_graus(raiz_z, {0, 0, 1}));
        esq->definir_rotacao_pose(0, giro_graus(ponta_y, {0, 1, 0}));
        esq->atualizar_pose();
    }
    // Troca qual das duas é desenhada; a da CPU recebe a pose do momento.
    void mostrar_cpu(bool sim) {
        cpu->definir_malha(faixa->malha_com_pele());
        cpu->material_override = faixa->material_override;
        cpu->definir_visivel(sim);
        faixa->definir_visivel(!sim);
    }
};

using PeleModeloGL = ContextoGL;

TEST_F(PeleModeloGL, PoseNaGpuCaiOndeAPeleDaCpuDizGL) {
    CenaModelo c(false);
    ASSERT_TRUE(c.faixa && c.esq);
    // Primeiro sem luz (silhueta), depois com o material do arquivo (textura, tesoura, duas faces) e luz.
    auto branco = MaterialPadrao::criar();
    branco->sem_luz = true;
    branco->descartar_faces = Faces::NENHUMA;
    for (bool com_material : {false, true}) {
        c.faixa->material_override = com_material ? nullptr : branco;
        c.posar(0, 0);
        c.mostrar_cpu(false);
        const Mancha repouso = mancha(desenhar(c.raiz, L, A), aceso);
        c.posar(50, 60);
        const Imagem gpu = desenhar(c.raiz, L, A);
        EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
        c.mostrar_cpu(true);
        const Imagem cpu = desenhar(c.raiz, L, A);
        const Mancha mg = mancha(gpu, aceso), mc = mancha(cpu, aceso);
        SCOPED_TRACE(com_material ? "material do arquivo" : "silhueta");
        ASSERT_GT(mc.n, 400);
        EXPECT_NEAR(mg.n, mc.n, mc.n / 50);
        EXPECT_NEAR(mg.centro.x, mc.centro.x, 0.5f);
        EXPECT_NEAR(mg.centro.y, mc.centro.y, 0.5f);
        // Luz e textura iguais também (as normais giraram com a ponta): só bordas diferem.
        EXPECT_LT(pixels_diferentes(gpu, cpu, 10), mc.n / 40);
        // A raiz girou 50° em volta de (1, 0.5): a faixa saiu do lugar.
        EXPECT_GT(glm::length(mg.centro - repouso.centro), 15.0f);
    }
}

TEST_F(PeleModeloGL, SombraDaPoseSegueOsOssosGL) {
    CenaModelo c(true);
    ASSERT_TRUE(c.faixa && c.esq);
    c.posar(0, 0);
    c.mostrar_cpu(false);
    const Mancha repouso = mancha(desenhar(c.raiz, L, A), na_sombra);
    c.posar(-30, 45);
    const Imagem gpu = desenhar(c.raiz, L, A);
    c.mostrar_cpu(true);
    const Imagem cpu = desenhar(c.raiz, L, A);
    const Mancha mg = mancha(gpu, na_sombra), mc = mancha(cpu, na_sombra);
    ASSERT_GT(mc.n, 150);
    EXPECT_NEAR(mg.n, mc.n, mc.n / 25);
    EXPECT_NEAR(mg.centro.x, mc.centro.x, 0.75f);
    EXPECT_NEAR(mg.centro.y, mc.centro.y, 0.75f);
    EXPECT_LT(pixels_diferentes(gpu, cpu, 16), mc.n / 20);
    EXPECT_GT(glm::length(mg.centro - repouso.centro), 4.0f);
}

// O clipe "Dobrar" tocado pela árvore de cena: o esqueleto se atualiza no fim do quadro e o desenho
// seguinte já mostra a pose. Grava o PNG (IDIDU_MANTER_CAPTURAS=1 deixa o arquivo para olhar).
TEST_F(PeleModeloGL, ClipeTocadoNaArvoreChegaAoDesenhoGL) {
    auto cena = std::make_unique<CenaModelo>(false);
    ASSERT_TRUE(cena->faixa);
    CenaModelo& c = *cena;
    auto* chao = c.raiz->criar_filho<InstanciaMalha>("Chao", malha_plano({8, 8}));
    chao->definir_posicao({1, -0.3f, 0});
    c.cam->definir_posicao({3.2f, 2.2f, 3.6f});
    c.cam->olhar_para({1.6f, 0.8f, 0});
    c.raiz->obter_no_como<LuzDirecional>("Sol")->sombra = true;
    auto* tocador = c.modelo->obter_no_como<TocadorAnimacao>("TocadorAnimacao");
    ASSERT_NE(tocador, nullptr);
    Arvore arvore;
    arvore.mudar_cena_para(std::move(c.dono));
    arvore.passo(1.0 / 60.0);
    const Imagem repouso = desenhar(arvore.cena_atual(), 320, 240);
    ASSERT_TRUE(tocador->tocar("Dobrar"));
    tocador->buscar(0.9);
    tocador->pausar();
    const auto caminho = (std::filesystem::temp_directory_path() / "ididu_pele_dobrar.png").string();
    std::string erro;
    ASSERT_TRUE(capturar(arvore, *r, caminho, 320, 240, 2, &erro)) << erro;
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    const Imagem gpu = r->capturar_imagem().value();
    // A mesma pose na CPU.
    c.mostrar_cpu(true);
    const Imagem cpu = desenhar(arvore.cena_atual(), 320, 240);
    // Com chão e sombra na imagem, a comparação é por pixel: a pose da GPU e a da CPU só diferem em
    // bordas; do repouso, em muito mais.
    const int perto = pixels_diferentes(gpu, cpu, 16), longe = pixels_diferentes(gpu, repouso, 16);
    EXPECT_LT(perto, 200) << perto;
    EXPECT_GT(longe, 10 * perto + 1000) << longe;
    if (!std::getenv("IDIDU_MANTER_CAPTURAS")) std::filesystem::remove(caminho);
}

}  // namespace
}  // namespace motor::teste
