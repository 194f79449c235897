// Cenas pequenas com GL cujos pixels dizem algo: luz e sombra, vidro, névoa, recorte sem chamada,
// contagem de chamadas com instâncias, viewport fora da tela, material de shader, segundo passe, MSAA
// e escala 3D, e listas 2D com recorte.
#include "contexto_gl.hpp"

#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material_canvas.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace motor::teste {
namespace {

constexpr int L = 160, A = 120;

std::shared_ptr<MaterialPadrao> cor(const Cor& c, bool sem_luz = false) {
    auto m = MaterialPadrao::criar();
    m->albedo = c;
    m->sem_luz = sem_luz;
    return m;
}

// Mundo com câmera, fundo de cor fixa e um ambiente sem névoa.
struct Mundo {
    No raiz;
    Camera3D* cam;
    Ambiente* amb;
    Mundo(Vetor3 olho, Vetor3 alvo, const Cor& fundo = Cor(0, 0, 0, 1)) {
        cam = raiz.criar_filho<Camera3D>("Cam");
        cam->definir_posicao(olho);
        cam->olhar_para(alvo);
        cam->fov = 50;
        auto* am = raiz.criar_filho<AmbienteMundo>("Amb");
        amb = am->ambiente.get();
        amb->fundo = Ambiente::Fundo::COR;
        amb->cor_fundo = fundo;
    }
    Vetor2 tela(const Vetor3& p) const { return cam->projetar(p, Vetor2(L, A)); }
};

Pixel em(const Imagem& img, Vetor2 p) {
    return img.pixel(int(p.x), int(p.y));
}

// Pasta temporária dos shaders de um teste, apagada no fim (também quando uma asserção sai antes).
struct PastaShaders {
    std::filesystem::path pasta;
    explicit PastaShaders(const char* nome) : pasta(std::filesystem::temp_directory_path() / nome) {
        std::filesystem::create_directories(pasta);
    }
    ~PastaShaders() {
        std::error_code erro;
        std::filesystem::remove_all(pasta, erro);
    }
    // Escreve `nome`.glsl e devolve um material com ele.
    std::shared_ptr<MaterialShader> material(const char* nome, const char* codigo) const {
        std::ofstream(pasta / (std::string(nome) + ".glsl")) << codigo;
        return MaterialShader::criar((pasta / nome).string());
    }
};

// Só o canal pedido aceso: ele acima de 200 e o outro (vermelho ou verde) abaixo de 40.
testing::AssertionResult so_canal(const Pixel& p, bool verde) {
    const int forte = verde ? p.g : p.r, fraco = verde ? p.r : p.g;
    if (forte > 200 && fraco < 40) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel " << int(p.r) << "," << int(p.g) << "," << int(p.b)
                                       << " não é só " << (verde ? "verde" : "vermelho");
}

// Quantos pixels diferem entre duas imagens do mesmo tamanho.
int pixels_diferentes(const Imagem& a, const Imagem& b) {
    int n = 0;
    for (int y = 0; y < a.altura(); ++y)
        for (int x = 0; x < a.largura(); ++x) n += !(a.pixel(x, y) == b.pixel(x, y));
    return n;
}

// A grade de caixas dos testes de escolha: 400 em 40 m em volta da câmera (boa parte fica atrás ou dos
// lados), cada uma girada e esticada de um jeito, com a sua cor.
constexpr int CAIXAS_DA_GRADE = 400;
Transformacao caixa_da_grade(int i) {
    return Transformacao::de_posicao(Vetor3(float(i % 20) * 2 - 19, 0, float(i / 20) * 2 - 19),
                                     Vetor3(0, float(i) * 7, 0), Vetor3(1, 1 + float(i % 3), 1));
}
Cor cor_da_grade(size_t i) {
    return Cor(float(i % 7) / 6, float(i % 5) / 4, float(i % 3) / 2);
}

class CenasGL : public ContextoGL {
  protected:
    // A grade com escolha dá a mesma imagem que a inteira, nas mesmas chamadas, com menos da metade das
    // primitivas; devolve as estatísticas da com escolha.
    EstatisticasQuadro mesma_grade_com_menos_primitivas(const No& escolhida, const No& inteira,
                                                        Imagem* imagem = nullptr) {
        const Imagem ia = desenhar(&escolhida, L, A);
        const EstatisticasQuadro ea = r->estatisticas();
        const Imagem ib = desenhar(&inteira, L, A);
        const EstatisticasQuadro eb = r->estatisticas();
        EXPECT_EQ(eb.primitivas, 12u * CAIXAS_DA_GRADE);
        EXPECT_LT(ea.primitivas, eb.primitivas / 2);
        EXPECT_GT(ea.primitivas, 0u);
        EXPECT_EQ(ea.chamadas_desenho, eb.chamadas_desenho);
        EXPECT_EQ(pixels_diferentes(ia, ib), 0);
        if (imagem) *imagem = ia;
        return ea;
    }
};

TEST_F(CenasGL, FaceIluminadaMaisClaraQueAFaceNaSombraGL) {
    Mundo m({6, 5, 6}, {0, 0.5f, 0});
    auto* sol = m.raiz.criar_filho<LuzDirecional>("Sol");
    sol->sombra = true;
    sol->tamanho_mapa_sombra = 1024;
    sol->distancia_max_sombra = 40;
    // Luz vinda de +x, um pouco de cima: a face +x da caixa é iluminada, a +z quase não.
    sol->olhar_para(-glm::normalize(Vetor3(1, 0.6f, -0.15f)));
    auto* caixa =
        m.raiz.criar_filho<InstanciaMalha>("Caixa", malha_caixa({1, 2, 1}), cor(Cor(0.8f, 0.8f, 0.8f)));
    caixa->definir_posicao({0, 1, 0});
    m.raiz.criar_filho<InstanciaMalha>("Chao", malha_plano({30, 30}), cor(Cor(0.8f, 0.8f, 0.8f)));
    const Imagem img = desenhar(&m.raiz, L, A);
    const float face_luz = luminancia(em(img, m.tela({0.5f, 1.2f, 0.0f})));
    const float face_escura = luminancia(em(img, m.tela({0.0f, 1.2f, 0.5f})));
    EXPECT_GT(face_luz, face_escura + 40) << face_luz << " vs " << face_escura;
    // Chão: atrás da caixa em relação à luz (−x) está na sombra; do lado da luz, não.
    const float chao_sombra = luminancia(em(img, m.tela({-1.2f, 0.0f, 0.2f})));
    const float chao_luz = luminancia(em(img, m.tela({1.5f, 0.0f, 1.5f})));
    EXPECT_GT(chao_luz, chao_sombra + 40) << chao_luz << " vs " << chao_sombra;
    EXPECT_GT(r->estatisticas().chamadas_sombra, 0u);
    // Sem sombras, o mesmo ponto do chão fica claro.
    sol->sombra = false;
    const Imagem sem = desenhar(&m.raiz, L, A);
    EXPECT_GT(luminancia(em(sem, m.tela({-1.2f, 0.0f, 0.2f}))), chao_sombra + 40);
}

TEST_F(CenasGL, PontoAtrasDoVidroFicaTingidoGL) {
    Mundo m({0, 0, 5}, {0, 0, 0});
    // Parede branca sem luz ao fundo; vidro vermelho meio transparente na frente da metade esquerda.
    auto* parede = m.raiz.criar_filho<InstanciaMalha>("Parede", malha_quad({20, 20}), cor(BRANCO, true));
    parede->definir_posicao({0, 0, -2});
    auto vidro = cor(Cor(1, 0, 0, 0.5f), true);
    vidro->transparencia = Transparencia::MISTURA_ALFA;
    auto* pane = m.raiz.criar_filho<InstanciaMalha>("Vidro", malha_quad({2, 2}), vidro);
    pane->definir_posicao({-1.5f, 0, 0});
    const Imagem img = desenhar(&m.raiz, L, A);
    const Pixel atras = em(img, m.tela({-1.5f, 0, 0})), livre = em(img, m.tela({1.5f, 0, 0}));
    EXPECT_GT(livre.g, 240);
    EXPECT_GT(atras.r, 240);
    // Verde e azul caem pela metade (a parede aparece, tingida).
    EXPECT_LT(atras.g, 200);
    EXPECT_GT(atras.g, 100);
    EXPECT_NEAR(int(atras.g), int(atras.b), 3);
}

TEST_F(CenasGL, NevoaAproximaCaixasLongeDaCorDaNevoaGL) {
    Mundo m({0, 1, 0}, {0, 1, -10});
    m.amb->ambiente_cor = BRANCO;
    m.amb->ambiente_energia = 1.0f;
    m.amb->nevoa_ligada = true;
    m.amb->nevoa_densidade = 0.03f;
    m.amb->nevoa_cor_luz = Cor(0, 0, 1);
    auto mat = cor(Cor(1, 0.5f, 0), true);
    auto* perto = m.raiz.criar_filho<InstanciaMalha>("Perto", malha_caixa({1, 1, 1}), mat);
    perto->definir_posicao({-0.8f, 1, -5});
    auto* longe = m.raiz.criar_filho<InstanciaMalha>("Longe", malha_caixa({8, 8, 8}), mat);
    longe->definir_posicao({9, 1, -60});
    const Imagem img = desenhar(&m.raiz, L, A);
    auto dist_nevoa = [](const Pixel& p) { return std::hypot(float(p.r), float(p.g), float(p.b) - 255.0f); };
    const Pixel pp = em(img, m.tela({-0.8f, 1, -4.5f})), pl = em(img, m.tela({9, 1, -56}));
    EXPECT_LT(dist_nevoa(pl), dist_nevoa(pp) - 60) << int(pl.r) << "," << int(pl.b) << " / " << int(pp.r);
    // A mesma caixa longe sem névoa é laranja.
    m.amb->nevoa_ligada = false;
    const Imagem sem = desenhar(&m.raiz, L, A);
    EXPECT_GT(em(sem, m.tela({9, 1, -56})).r, 240);
}

TEST_F(CenasGL, ChamadasContamMalhasEInstanciasERecorteNaoChamaGL) {
    Mundo m({0, 5, 20}, {0, 0, 0});
    auto mat = cor(Cor(0.5f, 0.5f, 0.5f));
    auto caixa = malha_caixa({1, 1, 1});
    constexpr int N = 10;
    for (int i = 0; i < N; ++i) {
        auto* c = m.raiz.criar_filho<InstanciaMalha>("C" + std::to_string(i), caixa, mat);
        c->definir_posicao({float(i) - 5.0f, 0, 0});
    }
    auto mm = std::make_shared<MultiMalha>(caixa, 500);
    for (int i = 0; i < 500; ++i)
        mm->definir_transformacao(i, Transformacao(Vetor3(float(i % 25) - 12, 2, -float(i / 25))));
    auto* inst = m.raiz.criar_filho<InstanciaMultiMalha>("Inst", mm);
    inst->material_override = mat;
    desenhar(&m.raiz, L, A);
    EstatisticasQuadro e = r->estatisticas();
    // As N peças iguais (mesma malha e material) vão numa chamada instanciada; a multimalha em outra.
    EXPECT_EQ(e.chamadas_desenho, 2u);
    EXPECT_EQ(e.objetos, uint32_t(N + 1));
    EXPECT_EQ(e.primitivas, uint64_t(12 * N + 12 * 500));
    // Um objeto atrás da câmera: nenhuma chamada a mais, contado como cortado.
    auto* atras = m.raiz.criar_filho<InstanciaMalha>("Atras", caixa, mat);
    atras->definir_posicao({0, 5, 40});
    desenhar(&m.raiz, L, A);
    e = r->estatisticas();
    EXPECT_EQ(e.chamadas_desenho, 2u);
    EXPECT_EQ(e.objetos_cortados, 1u);
    // Metade das instâncias visíveis: mesma chamada, metade das primitivas delas.
    mm->definir_visiveis(250);
    desenhar(&m.raiz, L, A);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 2u);
    EXPECT_EQ(r->estatisticas().primitivas, uint64_t(12 * N + 12 * 250));
}

// Peças iguais numa chamada instanciada (cor e sombra) dão a mesma imagem que uma chamada por peça: o
// mesmo mundo com um material copiado por peça (iguais nos valores, outro objeto) não agrupa.
TEST_F(CenasGL, PecasIguaisInstanciadasDaoAMesmaImagemGL) {
    auto montar = [](Mundo& m, bool um_material_por_peca) {
        auto* sol = m.raiz.criar_filho<LuzDirecional>("Sol");
        sol->sombra = true;
        sol->tamanho_mapa_sombra = 1024;
        sol->distancia_max_sombra = 60;
        sol->definir_rotacao_graus({-55, 30, 0});
        auto* luz = m.raiz.criar_filho<LuzOmni>("Lampiao");
        luz->definir_posicao({0, 2, 0});
        luz->alcance = 4;
        luz->cor = Cor(1, 0.6f, 0.2f);
        auto mat = cor(Cor(0.7f, 0.6f, 0.5f));
        auto caixa = malha_caixa({1, 2, 1});
        m.raiz.criar_filho<InstanciaMalha>("Chao", malha_caixa({40, 0.2f, 40}), cor(Cor(0.4f, 0.5f, 0.4f)))
            ->definir_posicao({0, -0.1f, 0});
        for (int i = 0; i < 36; ++i) {
            auto material = um_material_por_peca ? mat->copiar() : mat;
            auto* c = m.raiz.criar_filho<InstanciaMalha>("P" + std::to_string(i), caixa, material);
            c->definir_posicao_rotacao({float(i % 6) * 2.5f - 6, 1, float(i / 6) * 2.5f - 6},
                                       {0, float(i) * 17, 0}, Vetor3(1, 0.5f + 0.1f * float(i % 5), 1));
        }
    };
    Mundo a({10, 9, 14}, {0, 0, 0}), b({10, 9, 14}, {0, 0, 0});
    montar(a, false);
    montar(b, true);
    const Imagem ia = desenhar(&a.raiz, L, A);
    const EstatisticasQuadro ea = r->estatisticas();
    const Imagem ib = desenhar(&b.raiz, L, A);
    const EstatisticasQuadro eb = r->estatisticas();
    // Sem agrupar: uma chamada por peça; agrupadas: chão, as que o lampião toca e as outras (as luzes são
    // por chamada).
    EXPECT_GE(eb.chamadas_desenho, 37u);
    EXPECT_EQ(ea.chamadas_desenho, 3u);
    EXPECT_LT(ea.chamadas_sombra, eb.chamadas_sombra);
    EXPECT_EQ(ea.primitivas, eb.primitivas);
    ASSERT_EQ(ia.largura(), ib.largura());
    EXPECT_EQ(pixels_diferentes(ia, ib), 0);
}

// Só as instâncias na vista vão para a GPU (copiadas na ordem para o buffer do lote), cada uma com a sua
// matriz e a sua cor: a imagem é a mesma de quando a MultiMalha inteira vai (a caixa fixa desliga a
// escolha), com menos primitivas.
TEST_F(CenasGL, InstanciasForaDaVistaNaoVaoEAImagemNaoMudaGL) {
    auto montar = [](Mundo& m, bool caixa_fixa) {
        m.raiz.criar_filho<LuzDirecional>("Sol")->definir_rotacao_graus({-50, 20, 0});
        auto mm = std::make_shared<MultiMalha>(malha_caixa({0.8f, 0.8f, 0.8f}), CAIXAS_DA_GRADE);
        for (int i = 0; i < CAIXAS_DA_GRADE; ++i) {
            mm->definir_transformacao(size_t(i), caixa_da_grade(i));
            mm->definir_cor(size_t(i), cor_da_grade(size_t(i)));
        }
        if (caixa_fixa) mm->aabb_fixa = mm->aabb();
        m.raiz.criar_filho<InstanciaMultiMalha>("Grade", mm)->material_override = cor(BRANCO);
    };
    Mundo a({0, 3, 4}, {3, 0, -6}), b({0, 3, 4}, {3, 0, -6});
    montar(a, false);
    montar(b, true);
    mesma_grade_com_menos_primitivas(a.raiz, b.raiz);
}

// Uma malha fundida com um aglomerado por caixa: só as faixas dos vistos vão (numa chamada só, de desenho
// múltiplo), e a imagem é a mesma da malha inteira, com menos primitivas.
TEST_F(CenasGL, AglomeradosForaDaVistaNaoVaoEAImagemNaoMudaGL) {
    auto montar = [](Mundo& m, bool com_aglomerados) {
        m.raiz.criar_filho<LuzDirecional>("Sol")->definir_rotacao_graus({-50, 20, 0});
        ConstrutorSuperficie st;
        st.comecar();
        const auto caixa = malha_caixa({0.8f, 0.8f, 0.8f});
        std::vector<Aglomerado> ags;
        for (int i = 0; i < CAIXAS_DA_GRADE; ++i) {
            const Transformacao t = caixa_da_grade(i);
            const uint32_t antes = uint32_t(st.arrays().indices.size());
            st.anexar(*caixa, 0, t);
            ags.push_back(
                {antes, uint32_t(st.arrays().indices.size()) - antes, caixa->aabb().transformada(t)});
        }
        auto malha = st.confirmar();
        // Uma cor por caixa, nos vértices: uma faixa trocada de lugar muda a imagem.
        ArraysSuperficie a = malha->arrays(0);
        a.cores.resize(a.posicoes.size());
        for (size_t v = 0; v < a.posicoes.size(); ++v) {
            a.cores[v] = cor_da_grade(v / caixa->arrays(0).posicoes.size());
        }
        malha->substituir_arrays(0, std::move(a));
        if (com_aglomerados) malha->definir_aglomerados(0, std::move(ags));
        auto mat = cor(BRANCO);
        mat->cor_vertice_como_albedo = true;
        m.raiz.criar_filho<InstanciaMalha>("Fundida", malha, mat);
    };
    Mundo a({0, 3, 4}, {3, 0, -6}), b({0, 3, 4}, {3, 0, -6});
    montar(a, true);
    montar(b, false);
    Imagem ia;
    const EstatisticasQuadro ea = mesma_grade_com_menos_primitivas(a.raiz, b.raiz, &ia);
    // No GLES 3.0, sem desenho múltiplo: uma chamada por faixa, a mesma imagem.
    Renderizador::Opcoes op;
    op.gles = true;
    std::string erro;
    r = Renderizador::criar(op, &erro);
    ASSERT_NE(r, nullptr) << erro;
    const Imagem ie = desenhar(&a.raiz, L, A);
    EXPECT_EQ(r->estatisticas().primitivas, ea.primitivas);
    EXPECT_GT(r->estatisticas().chamadas_desenho, ea.chamadas_desenho);
    EXPECT_EQ(pixels_diferentes(ie, ia), 0);
}

TEST_F(CenasGL, ViewportForaDaTelaTemTexturaEEstatisticasPropriasGL) {
    Mundo m({0, 0, 3}, {0, 0, 0});
    // Mundo do viewport: fundo transparente, câmera própria e duas caixas vermelhas.
    auto* vp = m.raiz.criar_filho<Viewport>("Vp", Vetor2i(64, 64));
    vp->fundo_transparente = true;
    auto* cvp = vp->criar_filho<Camera3D>("CamVp");
    cvp->definir_posicao({0, 0, 3});
    cvp->tornar_atual();
    auto verm = cor(Cor(1, 0, 0), true);
    vp->criar_filho<InstanciaMalha>("CaixaVp", malha_caixa({1.5f, 1.5f, 1.5f}), verm);
    auto* outra = vp->criar_filho<InstanciaMalha>("CaixaVp2", malha_caixa({0.2f, 0.2f, 0.2f}), verm);
    outra->definir_posicao({1, 1, 0});
    // Mundo de fora: um quadro que mostra a textura do viewport, sobre fundo verde.
    m.amb->cor_fundo = Cor(0, 1, 0);
    auto tela = cor(BRANCO, true);
    tela->textura_albedo = vp->textura();
    tela->transparencia = Transparencia::MISTURA_ALFA;
    m.raiz.criar_filho<InstanciaMalha>("Tela", malha_quad({2, 2}), tela);
    const Imagem img = desenhar(&m.raiz, L, A);
    EXPECT_EQ(vp->desenhos(), 1u);
    EXPECT_EQ(vp->estatisticas().chamadas_desenho, 2u);
    EXPECT_EQ(vp->estatisticas().objetos, 2u);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 1u);  // só o quadro
    // Centro: a caixa vermelha do viewport; canto do quadro: fundo transparente deixa ver o verde.
    const Pixel centro = em(img, m.tela({0, 0, 0}));
    EXPECT_GT(centro.r, 200);
    EXPECT_LT(centro.g, 60);
    const Pixel canto = em(img, m.tela({-0.9f, -0.9f, 0}));
    EXPECT_GT(canto.g, 200);
    EXPECT_LT(canto.r, 60);
    // Desenhar uma vez: depois fica parado, a textura continua.
    vp->atualizacao = Viewport::Atualizacao::UMA_VEZ;
    desenhar(&m.raiz, L, A, 3);
    EXPECT_EQ(vp->desenhos(), 2u);
    EXPECT_EQ(vp->atualizacao, Viewport::Atualizacao::NUNCA);
    EXPECT_GT(em(r->capturar_imagem().value(), m.tela({0, 0, 0})).r, 200);
}

TEST_F(CenasGL, MaterialDeShaderComUniformesEGlobaisGL) {
    const auto pasta = std::filesystem::temp_directory_path() / "ididu_teste_gl_shaders";
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "liso.glsl")
        << "#pragma modo sem_luz\n"
           "uniform vec3 cor = vec3(1.0, 0.0, 0.0);\n"
           "global uniform float s1_luz_pintada;\n"
           "void fragmento() { ALBEDO = cor + vec3(0.0, 0.0, s1_luz_pintada); }\n";
    Mundo m({0, 0, 3}, {0, 0, 0});
    auto mat = MaterialShader::criar((pasta / "liso").string());
    m.raiz.criar_filho<InstanciaMalha>("Q", malha_quad({2, 2}), mat);
    const Vetor2 c = m.tela({0, 0, 0});
    Pixel p = em(desenhar(&m.raiz, L, A), c);
    EXPECT_GT(p.r, 240);  // padrão do arquivo
    EXPECT_LT(p.b, 10);
    mat->definir_parametro("cor", Vetor3(0, 1, 0));
    r->globais().definir("s1_luz_pintada", 1.0f);
    p = em(desenhar(&m.raiz, L, A), c);
    EXPECT_LT(p.r, 10);
    EXPECT_GT(p.g, 240);
    EXPECT_GT(p.b, 240);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    // Um shader que falta avisa e desenha com o padrão, sem quebrar o quadro.
    auto ausente = MaterialShader::criar("assets/shaders/nao_existe");
    m.raiz.criar_filho<InstanciaMalha>("Q2", malha_quad({1, 1}), ausente)->definir_posicao({0, 0, 1});
    desenhar(&m.raiz, L, A);
    EXPECT_EQ(r->falhas_shader(), 1u);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 2u);
    std::filesystem::remove_all(pasta);
}

// O item no nível de detalhe de longe ganha o define LONGE no programa de um shader que o testa; o de perto,
// da mesma malha com o mesmo material, não.
TEST_F(CenasGL, NivelDeLongeCompilaOShaderComLongeGL) {
    const PastaShaders pasta("ididu_teste_gl_longe");
    const auto mat = pasta.material("longe",
                                    "#pragma modo sem_luz\n"
                                    "void fragmento() {\n"
                                    "#ifdef LONGE\n"
                                    "    ALBEDO = vec3(1.0, 0.0, 0.0);\n"
                                    "#else\n"
                                    "    ALBEDO = vec3(0.0, 1.0, 0.0);\n"
                                    "#endif\n"
                                    "}\n");
    Mundo m({0, 0, 5}, {0, 0, 0});
    // Tela do quadrado: raio da caixa / (distância × tan(25°)); o nível vale abaixo de 0,3.
    const auto com_nivel = [](Vetor2 lado) {
        auto q = malha_quad(lado);
        q->definir_niveis_detalhe({{malha_quad(lado), 0.3f}});
        return q;
    };
    m.raiz.criar_filho<InstanciaMalha>("Perto", com_nivel({2, 2}), mat)->definir_posicao({-1.5f, 0, 0});
    m.raiz.criar_filho<InstanciaMalha>("Longe", com_nivel({6, 6}), mat)->definir_posicao({12, 0, -35});
    const Imagem img = desenhar(&m.raiz, L, A);
    EXPECT_TRUE(so_canal(em(img, m.tela({-1.5f, 0, 0})), true));
    EXPECT_TRUE(so_canal(em(img, m.tela({12, 0, -35})), false));
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

// O 3D sai de cabeça para baixo no alvo e o pós-processo o desvira: a imagem, TELA_UV (y para cima), o
// lado da frente dos triângulos e o recorte das faces de trás ficam como numa projeção comum.
TEST_F(CenasGL, AlvoViradoGuardaTelaUvFrenteERecorteGL) {
    const PastaShaders pasta("ididu_teste_gl_virado");
    {
        Mundo m({0, 0, 3}, {0, 0, 0});
        m.raiz.criar_filho<InstanciaMalha>(
            "Tela", malha_quad({8, 8}),
            pasta.material("tela",
                           "#pragma modo sem_luz\n"
                           "void fragmento() { ALBEDO = vec3(TELA_UV, 0.0); }\n"));
        const Imagem img = desenhar(&m.raiz, L, A);
        const Pixel alto_esq = img.pixel(1, 1), baixo_dir = img.pixel(L - 2, A - 2);
        EXPECT_LT(alto_esq.r, 50);
        EXPECT_GT(alto_esq.g, 220);
        EXPECT_GT(baixo_dir.r, 220);
        EXPECT_LT(baixo_dir.g, 50);
    }
    // Em cima, um quadrado de duas faces de frente (verde) e outro de costas (vermelho); embaixo, um de uma
    // face só de frente (branco) e outro de costas (recortado: fica o fundo).
    Mundo m({0, 0, 6}, {0, 0, 0});
    const auto duas =
        pasta.material("frente",
                       "#pragma modo sem_luz, duas_faces\n"
                       "void fragmento() {\n"
                       "#ifndef ESTAGIO_VERTICE\n"
                       "    ALBEDO = gl_FrontFacing ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);\n"
                       "#endif\n"
                       "}\n");
    const Vetor3 costas(0, 180, 0);
    m.raiz.criar_filho<InstanciaMalha>("F", malha_quad({1.5f, 1.5f}), duas)->definir_posicao({-1.2f, 1, 0});
    m.raiz.criar_filho<InstanciaMalha>("C", malha_quad({1.5f, 1.5f}), duas)
        ->definir_posicao_rotacao({1.2f, 1, 0}, costas);
    const auto branco = cor(Cor(1, 1, 1), true);
    m.raiz.criar_filho<InstanciaMalha>("U", malha_quad({1.5f, 1.5f}), branco)
        ->definir_posicao({-1.2f, -1, 0});
    m.raiz.criar_filho<InstanciaMalha>("R", malha_quad({1.5f, 1.5f}), branco)
        ->definir_posicao_rotacao({1.2f, -1, 0}, costas);
    const Imagem img = desenhar(&m.raiz, L, A);
    EXPECT_TRUE(so_canal(em(img, m.tela({-1.2f, 1, 0})), true));
    EXPECT_TRUE(so_canal(em(img, m.tela({1.2f, 1, 0})), false));
    EXPECT_GT(luminancia(em(img, m.tela({-1.2f, -1, 0}))), 240);
    EXPECT_LT(luminancia(em(img, m.tela({1.2f, -1, 0}))), 10);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

// Um bloco de "#pragma variante" só entra no programa dos materiais cujo valor não é zero: o do
// material, o global ou o padrão do arquivo, e troca quando o valor muda.
TEST_F(CenasGL, VarianteDoArquivoSegueOValorDoMaterialGL) {
    const auto pasta = std::filesystem::temp_directory_path() / "ididu_teste_gl_variantes";
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / "var.glsl") << "#pragma modo sem_luz\n"
                                         "uniform float verde = 0.0;\n"
                                         "uniform bool vermelho = true;\n"
                                         "global uniform float azul;\n"
                                         "#pragma variante verde, azul, vermelho\n"
                                         "void fragmento() {\n"
                                         "    ALBEDO = vec3(0.0);\n"
                                         "#ifdef VARIANTE_vermelho\n"
                                         "    ALBEDO.r = 1.0;\n"
                                         "#endif\n"
                                         "#ifdef VARIANTE_verde\n"
                                         "    ALBEDO.g = 1.0;\n"
                                         "#endif\n"
                                         "#ifdef VARIANTE_azul\n"
                                         "    ALBEDO.b = 1.0;\n"
                                         "#endif\n"
                                         "}\n";
    Mundo m({0, 0, 4}, {0, 0, 0});
    auto com = MaterialShader::criar((pasta / "var").string());
    auto sem = MaterialShader::criar((pasta / "var").string());
    com->definir_parametro("verde", 0.5f);
    m.raiz.criar_filho<InstanciaMalha>("A", malha_quad({1, 1}), com)->definir_posicao({-1, 0, 0});
    m.raiz.criar_filho<InstanciaMalha>("B", malha_quad({1, 1}), sem)->definir_posicao({1, 0, 0});
    const Vetor2 pa = m.tela({-1, 0, 0}), pb = m.tela({1, 0, 0});
    Imagem img = desenhar(&m.raiz, L, A);
    EXPECT_EQ(em(img, pa), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(em(img, pb), (Pixel{255, 0, 0, 255}));
    r->globais().definir("azul", 1.0f);
    com->definir_parametro("verde", 0.0f);
    sem->definir_parametro("vermelho", false);
    img = desenhar(&m.raiz, L, A);
    EXPECT_EQ(em(img, pa), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(em(img, pb), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    std::filesystem::remove_all(pasta);
}

TEST_F(CenasGL, SegundoPasseDesenhaPorCimaGL) {
    Mundo m({0, 0, 3}, {0, 0, 0});
    auto* q = m.raiz.criar_filho<InstanciaMalha>("Q", malha_quad({2, 2}), cor(Cor(0, 0, 1), true));
    const Vetor2 c = m.tela({0, 0, 0});
    EXPECT_GT(em(desenhar(&m.raiz, L, A), c).b, 240);
    auto por_cima = cor(Cor(1, 1, 0, 0.5f), true);
    por_cima->transparencia = Transparencia::MISTURA_ALFA;
    q->material_overlay = por_cima;
    const Pixel p = em(desenhar(&m.raiz, L, A), c);
    EXPECT_GT(p.r, 150);
    EXPECT_GT(p.b, 150);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 2u);
}

TEST_F(CenasGL, MsaaEEscala3dMantemAImagemGL) {
    Mundo m({0, 0, 3}, {0, 0, 0});
    m.raiz.criar_filho<InstanciaMalha>("Q", malha_quad({2, 2}), cor(BRANCO, true));
    const Vetor2 c = m.tela({0, 0, 0});
    for (int amostras : {0, 2, 4}) {
        for (float escala : {1.0f, 0.5f}) {
            r->vista.msaa = amostras;
            r->vista.escala_3d = escala;
            const Imagem img = desenhar(&m.raiz, L, A);
            EXPECT_EQ(img.largura(), L);
            EXPECT_GT(em(img, c).g, 240) << amostras << " " << escala;
            EXPECT_LT(em(img, {2, 2}).g, 10) << amostras << " " << escala;
        }
    }
    // Com MSAA a borda inclinada tem tons intermediários; sem, só os extremos.
    auto* q = m.raiz.obter_no_como<InstanciaMalha>("Q");
    q->definir_rotacao_graus({0, 0, 20});
    auto meio_tons = [&](int amostras) {
        r->vista.msaa = amostras;
        r->vista.escala_3d = 1;
        const Imagem img = desenhar(&m.raiz, L, A);
        int n = 0;
        for (int y = 0; y < A; ++y)
            for (int x = 0; x < L; ++x) n += img.pixel(x, y).g > 30 && img.pixel(x, y).g < 225;
        return n;
    };
    EXPECT_GT(meio_tons(4), meio_tons(0) + 20);
}

TEST_F(CenasGL, Listas2DComTexturaERecorteGL) {
    Mundo m({0, 0, 3}, {0, 0, 0});
    ListaDesenho2D lista;
    auto quadrado = [&](float x, float y, float w, float h, uint32_t c) {
        const uint32_t b = uint32_t(lista.vertices.size());
        lista.vertices.push_back({x, y, 0, 0, c});
        lista.vertices.push_back({x + w, y, 1, 0, c});
        lista.vertices.push_back({x + w, y + h, 1, 1, c});
        lista.vertices.push_back({x, y + h, 0, 1, c});
        lista.indices.insert(lista.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    quadrado(10, 10, 40, 30, 0xFF0000FFu);  // vermelho opaco
    quadrado(60, 10, 40, 30, 0xFFFFFF80u);  // branco com meio alfa
    Lote2D l1;
    l1.contagem_indices = 12;
    lista.lotes.push_back(l1);
    // Lote com textura azul, recortado para a metade de cima.
    Imagem azul(4, 4, Pixel{0, 0, 255, 255});
    quadrado(10, 60, 40, 40, 0xFFFFFFFFu);
    Lote2D l2;
    l2.textura = Textura::de_imagem(azul);
    l2.primeiro_indice = 12;
    l2.contagem_indices = 6;
    l2.recorte = Retangulo(0, 60, 160, 20);
    lista.lotes.push_back(l2);
    // Máscara circular: o canto do quadrado fica de fora.
    quadrado(110, 60, 40, 40, 0x00FF00FFu);
    Lote2D l3;
    l3.shader = std::make_shared<MaterialCanvas>("assets/shaders/mascara_circular");
    l3.primeiro_indice = 18;
    l3.contagem_indices = 6;
    lista.lotes.push_back(l3);
    const ListasDesenho2D listas{&lista};
    r->desenhar(&m.raiz, L, A, 0, &listas);
    const Imagem img = r->capturar_imagem().value();
    EXPECT_EQ(r->estatisticas().chamadas_2d, 3u);
    EXPECT_EQ(img.pixel(30, 25), (Pixel{255, 0, 0, 255}));
    EXPECT_NEAR(int(img.pixel(80, 25).r), 128, 3);  // branco a meio alfa sobre preto
    EXPECT_GT(img.pixel(30, 70).b, 250);            // dentro do recorte
    EXPECT_LT(img.pixel(30, 90).b, 5);              // fora do recorte
    EXPECT_GT(img.pixel(130, 80).g, 250);           // centro do círculo
    EXPECT_LT(img.pixel(112, 62).g, 5);             // canto fora do círculo
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

TEST_F(CenasGL, OmniESpotRespeitamAlcanceConeEMascaraGL) {
    Mundo m({0, 12, 0.01f}, {0, 0, 0});
    m.cam->fov = 70;
    auto* chao = m.raiz.criar_filho<InstanciaMalha>("Chao", malha_plano({30, 30}), cor(BRANCO));
    auto* omni = m.raiz.criar_filho<LuzOmni>("Omni");
    omni->alcance = 3;
    omni->energia = 2;
    omni->definir_posicao({-4, 1, 0});
    auto* spot = m.raiz.criar_filho<LuzSpot>("Spot");
    spot->alcance = 10;
    spot->energia = 3;
    spot->angulo = 20;
    spot->definir_posicao({4, 4, 0});
    spot->olhar_para({4, 0, 0});
    const Imagem img = desenhar(&m.raiz, L, A);
    const float sob_omni = luminancia(em(img, m.tela({-4, 0, 0})));
    const float alem_omni = luminancia(em(img, m.tela({-4, 0, 3.5f})));  // além do alcance
    const float sob_spot = luminancia(em(img, m.tela({4, 0, 0})));
    const float fora_cone = luminancia(em(img, m.tela({4, 0, 3})));  // 37° do eixo: fora dos 20°
    EXPECT_GT(sob_omni, 100);
    EXPECT_LT(alem_omni, 5);
    EXPECT_GT(sob_spot, 100);
    EXPECT_LT(fora_cone, 5);
    // Luz cuja máscara não inclui a camada do chão não o ilumina; energia muda a cada quadro.
    omni->mascara_cull = 1u << 4;
    spot->energia = 0.5f;
    const Imagem depois = desenhar(&m.raiz, L, A);
    EXPECT_LT(luminancia(em(depois, m.tela({-4, 0, 0}))), 5);
    EXPECT_LT(luminancia(em(depois, m.tela({4, 0, 0}))), sob_spot - 30);
    chao->definir_camadas(1u << 4);
    m.cam->mascara_cull = TODAS_CAMADAS;
    EXPECT_GT(luminancia(em(desenhar(&m.raiz, L, A), m.tela({-4, 0, 0}))), 100);
}

// Oito luzes num objeto só, cada uma alcançando o seu canto do chão: cada pixel paga só as que o
// alcançam, e a que chega a cada canto é a dela (a mesma cor que essa luz sozinha dá ali).
TEST_F(CenasGL, OitoLuzesDoObjetoCadaUmaNoSeuAlcanceGL) {
    const Cor cores[8] = {Cor(1, 0, 0), Cor(0, 1, 0), Cor(0, 0, 1),    Cor(1, 1, 0),
                          Cor(0, 1, 1), Cor(1, 0, 1), Cor(1, 0.5f, 0), Cor(0.5f, 0.2f, 1)};
    auto posicao = [](int k) { return Vetor3(float(k % 4) * 3.5f - 5.25f, 0.6f, k < 4 ? -2.5f : 2.5f); };
    auto montar = [&](Mundo& m, int so) {
        m.cam->fov = 70;
        m.raiz.criar_filho<InstanciaMalha>("Chao", malha_plano({16, 10}), cor(BRANCO));
        for (int k = 0; k < 8; ++k) {
            if (so >= 0 && k != so) continue;
            auto* l = m.raiz.criar_filho<LuzOmni>("L" + std::to_string(k));
            l->alcance = 1.5f;
            l->energia = 2;
            l->cor = cores[k];
            l->definir_posicao(posicao(k));
        }
    };
    Mundo todas({0, 12, 0.01f}, {0, 0, 0});
    montar(todas, -1);
    const Imagem img = desenhar(&todas.raiz, L, A);
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 1u);
    for (int k = 0; k < 8; ++k) {
        Mundo so({0, 12, 0.01f}, {0, 0, 0});
        montar(so, k);
        const Imagem uma = desenhar(&so.raiz, L, A);
        const Vetor2 p = todas.tela(posicao(k) * Vetor3(1, 0, 1));
        const Pixel a = em(img, p), b = em(uma, p);
        EXPECT_EQ(a, b) << "luz " << k;
        EXPECT_GT(int(a.r) + int(a.g) + int(a.b), 150) << "luz " << k;
    }
    // Entre os cantos nenhuma alcança: fica o escuro do ambiente.
    EXPECT_LT(luminancia(em(img, todas.tela({0, 0, 0}))), 5);
}

// A peça que nenhuma luz pontual alcança vai num programa sem elas: sol, ambiente e névoa dão nela a
// mesma cor que no programa com luzes, onde a luz dela não chega ao pixel; a vizinha continua acesa.
TEST_F(CenasGL, PecaSemLuzPontualTemAMesmaCorDoSolGL) {
    // luz_longe: uma luz fraca que toca só o canto da peça de longe (ela ganha o programa com luzes).
    auto montar = [](Mundo& m, bool luz_longe) {
        m.cam->fov = 70;
        m.amb->ambiente_cor = Cor(0.3f, 0.3f, 0.35f);
        m.amb->nevoa_ligada = true;
        m.amb->nevoa_densidade = 0.02f;
        m.raiz.criar_filho<LuzDirecional>("Sol")->definir_rotacao_graus({-60, 20, 0});
        const auto mat = cor(Cor(0.5f, 0.5f, 0.5f));
        m.raiz.criar_filho<InstanciaMalha>("Perto", malha_plano({6, 6}), mat)->definir_posicao({-4, 0, 0});
        m.raiz.criar_filho<InstanciaMalha>("Longe", malha_plano({6, 6}), mat)->definir_posicao({4, 0, 0});
        auto* l = m.raiz.criar_filho<LuzOmni>("Lampiao");
        l->alcance = 2.5f;
        l->energia = 3;
        l->definir_posicao({-4, 0.8f, 0});
        if (!luz_longe) return;
        auto* canto = m.raiz.criar_filho<LuzOmni>("Canto");
        canto->alcance = 1;
        canto->definir_posicao({7.4f, 0.3f, 3.4f});
    };
    Mundo sem({0, 12, 0.01f}, {0, 0, 0}), com({0, 12, 0.01f}, {0, 0, 0});
    montar(sem, false);
    montar(com, true);
    const Imagem a = desenhar(&sem.raiz, L, A), b = desenhar(&com.raiz, L, A);
    const Vetor2 longe = sem.tela({4, 0, 0}), perto = sem.tela({-4, 0, 0});
    EXPECT_EQ(em(a, longe), em(b, longe));
    EXPECT_GT(luminancia(em(a, longe)), 30);
    EXPECT_GT(luminancia(em(a, perto)), luminancia(em(a, longe)) + 40);
    EXPECT_EQ(em(a, perto), em(b, perto));
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

// Pós-processo sobre o fundo liso (a cor de limpeza passa por ele como a cena): cada combinação de
// tons, ajustes e brilho dá a curva dela, conferida contra as fórmulas escritas à parte.
TEST_F(CenasGL, PosProcessoAplicaTonsAjustesEBrilhoPedidosGL) {
    const auto srgb = [](float x) {
        x = std::clamp(x, 0.0f, 1.0f);
        return x <= 0.0031308f ? 12.92f * x : 1.055f * std::pow(x, 1.0f / 2.4f) - 0.055f;
    };
    const auto aces = [](float x) {
        return std::clamp(x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
    };
    const auto filmico = [](float x) {
        const float X = std::max(0.0f, x - 0.004f);
        return std::pow(X * (6.2f * X + 0.5f) / (X * (6.2f * X + 1.7f) + 0.06f), 2.2f);
    };
    struct Caso {
        const char* nome;
        Ambiente::Tons tons;
        float exposicao;
        bool ajustes, brilho;
    };
    const Caso casos[] = {
        {"linear", Ambiente::Tons::LINEAR, 1.0f, false, false},
        {"aces", Ambiente::Tons::ACES, 1.6f, false, false},
        {"filmico", Ambiente::Tons::FILMICO, 1.0f, false, false},
        {"ajustes", Ambiente::Tons::LINEAR, 1.0f, true, false},
        {"brilho", Ambiente::Tons::FILMICO, 1.0f, false, true},
    };
    const Cor fundo(0.62f, 0.35f, 0.8f, 1);
    const Cor lin = fundo.para_linear();
    for (const Caso& k : casos) {
        Mundo m({0, 0, 5}, {0, 0, 0}, fundo);
        m.amb->tons = k.tons;
        m.amb->exposicao = k.exposicao;
        m.amb->ajustes_ligados = k.ajustes;
        m.amb->brilho_ajuste = 1.1f;
        m.amb->contraste = 1.3f;
        m.amb->saturacao = 0.4f;
        m.amb->brilho_ligado = k.brilho;
        m.amb->brilho_intensidade = 0.5f;
        m.amb->brilho_limiar = 0.1f;
        m.amb->brilho_bloom = 0.0f;
        float c[3] = {lin.r, lin.g, lin.b};
        const float maior = std::max({c[0], c[1], c[2]});
        for (float& v : c) {
            if (k.brilho) v += 0.5f * v * (maior - 0.1f) / maior;
            v *= k.exposicao;
            if (k.tons == Ambiente::Tons::ACES) v = aces(v);
            if (k.tons == Ambiente::Tons::FILMICO) v = filmico(v);
            v = srgb(v);
            if (k.ajustes) v = (v * 1.1f - 0.5f) * 1.3f + 0.5f;
        }
        if (k.ajustes) {
            const float l = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
            for (float& v : c) v = l + (v - l) * 0.4f;
        }
        const Pixel p = desenhar(&m.raiz, L, A).pixel(L / 2, A / 2);
        const int obtido[3] = {p.r, p.g, p.b};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(obtido[i], std::clamp(c[i], 0.0f, 1.0f) * 255.0f, 2.5f) << k.nome << " canal " << i;
    }
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

TEST_F(CenasGL, BillboardViraParaACameraETesouraRecortaGL) {
    // Câmera de lado (+x): um quadro virado para +z seria só uma linha.
    Mundo m({6, 0, 0}, {0, 0, 0});
    auto mat = cor(Cor(1, 1, 0), true);
    auto* q = m.raiz.criar_filho<InstanciaMalha>("Q", malha_quad({2, 2}), mat);
    const Vetor2 c = m.tela({0, 0, 0.5f});
    EXPECT_LT(em(desenhar(&m.raiz, L, A), c).r, 10);
    mat->billboard = Billboard::COMPLETO;
    EXPECT_GT(em(desenhar(&m.raiz, L, A), c).r, 240);
    mat->billboard = Billboard::EIXO_Y;
    EXPECT_GT(em(desenhar(&m.raiz, L, A), c).r, 240);
    // Tesoura: a metade de cima da textura é transparente e some (o fundo preto aparece).
    Imagem metade(2, 2, Pixel{255, 255, 255, 255});
    metade.definir_pixel(0, 0, Pixel{255, 255, 255, 0});
    metade.definir_pixel(1, 0, Pixel{255, 255, 255, 0});
    auto tex = Textura::de_imagem(metade, false);
    tex->filtro_linear = false;
    mat->textura_albedo = tex;
    mat->transparencia = Transparencia::TESOURA_ALFA;
    const Imagem img = desenhar(&m.raiz, L, A);
    EXPECT_LT(em(img, m.tela({0, 0.6f, 0})).r, 10);
    EXPECT_GT(em(img, m.tela({0, -0.6f, 0})).r, 240);
    // A textura enviada conta na memória (2×2×4 bytes, sem mipmaps).
    EXPECT_EQ(r->memoria_texturas(), 16u);
    (void)q;
}

// A textura de quem está no mundo mas fora da vista sobe na troca de cena, não no quadro em que aparece.
TEST_F(CenasGL, TexturaForaDaVistaSobeNaTrocaDeCenaGL) {
    Mundo m({0, 0, 3}, {0, 0, 0});
    auto mat = cor(Cor(1, 1, 1), true);
    mat->textura_albedo = Textura::de_imagem(Imagem(8, 8, Pixel{255, 255, 255, 255}), false);
    m.raiz.criar_filho<InstanciaMalha>("Atras", malha_quad({2, 2}), mat)->definir_posicao({0, 0, 10});
    desenhar(&m.raiz, L, A);
    EXPECT_EQ(r->estatisticas().objetos, 0u);
    EXPECT_EQ(r->memoria_texturas(), 8u * 8u * 4u);
}

// Uma textura fora da vista mas ainda viva fica na GPU (voltar a ela não a sobe de novo, o que trava um
// quadro); morta, sai na coleta seguinte.
TEST_F(CenasGL, TexturaVivaForaDaVistaFicaNaGpuGL) {
    Mundo m({0, 0, 3}, {0, 0, 0});
    auto mat = cor(Cor(1, 1, 1), true);
    mat->textura_albedo = Textura::de_imagem(Imagem(8, 8, Pixel{255, 255, 255, 255}), false);
    auto* q = m.raiz.criar_filho<InstanciaMalha>("Q", malha_quad({2, 2}), mat);
    EXPECT_GT(em(desenhar(&m.raiz, L, A), m.tela({0, 0, 0})).r, 240);
    ASSERT_EQ(r->memoria_texturas(), 8u * 8u * 4u);
    q->esconder();
    desenhar(&m.raiz, L, A, 300);
    EXPECT_EQ(r->memoria_texturas(), 8u * 8u * 4u);
    m.raiz.remover_filho(q);
    mat.reset();
    desenhar(&m.raiz, L, A, 300);
    EXPECT_EQ(r->memoria_texturas(), 0u);
}

}  // namespace
}  // namespace motor::teste
