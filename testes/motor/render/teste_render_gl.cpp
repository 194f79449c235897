// Renderizador com GL: captura da cena de demonstração, shaders do projeto compilando, estatísticas.
#include "contexto_gl.hpp"

#include "motor/imagem/imagem.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/cena_demo.hpp"
#include "motor/render/gl/captura.hpp"
#include "motor/render/lista_desenho_2d.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/textura.hpp"

#include <filesystem>

namespace motor::teste {
namespace {

using RenderizadorGL = ContextoGL;

TEST_F(RenderizadorGL, CenaDemoCapturaParaPngGL) {
    Arvore arvore;
    arvore.mudar_cena_para(montar_cena_demo());
    const std::string caminho = (std::filesystem::temp_directory_path() / "ididu_teste_demo.png").string();
    std::filesystem::remove(caminho);
    std::string erro;
    ASSERT_TRUE(capturar(arvore, *r, caminho, 320, 180, 3, &erro)) << erro;
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    ASSERT_TRUE(std::filesystem::exists(caminho));
    EXPECT_GT(std::filesystem::file_size(caminho), 1000u);
    const auto img = r->capturar_imagem();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->largura(), 320);
    EXPECT_EQ(img->altura(), 180);
    // O céu em cima é claro e azulado; o chão embaixo é mais escuro que o céu.
    const Pixel ceu = img->pixel(160, 5), chao = img->pixel(20, 170);
    EXPECT_GT(int(ceu.b), int(ceu.r));
    EXPECT_GT(luminancia(ceu), luminancia(chao));
    const EstatisticasQuadro& e = r->estatisticas();
    EXPECT_GT(e.chamadas_desenho, 5u);
    EXPECT_GT(e.chamadas_sombra, 0u);
    EXPECT_GT(e.primitivas, uint64_t(12 * CUBOS_DEMO));
    std::filesystem::remove(caminho);
}

// A medida sem o driver: o quadro corre inteiro (as mesmas chamadas de cor e de sombra, primitivas e
// lotes 2D contados), mas nada chega à saída; desligada, o desenho volta.
TEST_F(RenderizadorGL, MedidaSemDriverContaTudoENaoDesenhaGL) {
    auto cena = montar_cena_demo();
    std::vector<ListaDesenho2D> listas(1);
    ListaDesenho2D& l = listas[0];
    l.vertices = {{10, 60, 0, 0, 0xFF0000FFu},
                  {40, 60, 1, 0, 0xFF0000FFu},
                  {40, 80, 1, 1, 0xFF0000FFu},
                  {10, 80, 0, 1, 0xFF0000FFu}};
    l.indices = {0, 1, 2, 0, 2, 3};
    Lote2D lote;
    lote.contagem_indices = 6;
    l.lotes = {lote, lote};
    const ListasDesenho2D ponteiros{&l};
    r->desenhar(cena.get(), 160, 90, 0.0, &ponteiros);
    const EstatisticasQuadro normal = r->estatisticas();
    const Imagem antes = r->capturar_imagem().value();
    ASSERT_EQ(antes.pixel(25, 70), (Pixel{255, 0, 0, 255}));

    // Com a exposição bem mais alta e o quadrado verde, qualquer desenho que chegasse à saída a mudaria.
    auto* amb = cena->obter_no_como<AmbienteMundo>("Ambiente");
    ASSERT_NE(amb, nullptr);
    amb->ambiente->exposicao = 4.0f;
    for (Vertice2D& v : l.vertices) v.cor = 0x00FF00FFu;
    r->medida_sem_driver = true;
    r->desenhar(cena.get(), 160, 90, 0.0, &ponteiros);
    const EstatisticasQuadro sem = r->estatisticas();
    EXPECT_EQ(sem.chamadas_desenho, normal.chamadas_desenho);
    EXPECT_EQ(sem.chamadas_sombra, normal.chamadas_sombra);
    EXPECT_EQ(sem.chamadas_2d, 2u);
    EXPECT_EQ(sem.primitivas, normal.primitivas);
    EXPECT_EQ(sem.objetos, normal.objetos);
    EXPECT_GT(sem.chamadas_desenho, 5u);
    EXPECT_GT(sem.chamadas_sombra, 0u);
    EXPECT_TRUE(r->capturar_imagem().value() == antes);

    r->medida_sem_driver = false;
    r->desenhar(cena.get(), 160, 90, 0.0, &ponteiros);
    const Imagem depois = r->capturar_imagem().value();
    EXPECT_GT(luminancia(depois.pixel(80, 3)), luminancia(antes.pixel(80, 3)) + 20.0f);
    EXPECT_EQ(depois.pixel(25, 70), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(r->estatisticas().chamadas_desenho, normal.chamadas_desenho);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

// A interface por cima da cena fica no alvo dela: parada, o quadro seguinte não a desenha de novo e sai
// igual; a lista com versão nova, a textura que muda por dentro, outro tamanho de saída e o quadro depois
// de uma medida sem o driver a desenham de novo, com o que mudou.
TEST_F(RenderizadorGL, InterfaceParadaFicaNoAlvoDelaGL) {
    auto cena = montar_cena_demo();
    auto textura = Textura::de_imagem(Imagem(4, 4, Pixel{255, 0, 0, 255}), false);
    ListaDesenho2D l;
    const auto quadrado = [&l](float x, float y, uint32_t cor) {
        const uint32_t b = uint32_t(l.vertices.size());
        l.vertices.push_back({x, y, 0, 0, cor});
        l.vertices.push_back({x + 30, y, 1, 0, cor});
        l.vertices.push_back({x + 30, y + 20, 1, 1, cor});
        l.vertices.push_back({x, y + 20, 0, 1, cor});
        l.indices.insert(l.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    quadrado(10, 60, 0xFFFFFFFFu);   // a textura, opaca
    quadrado(100, 60, 0x0000FF80u);  // azul a meio alfa, sem textura
    Lote2D com_textura;
    com_textura.textura = textura;
    com_textura.contagem_indices = 6;
    Lote2D liso;
    liso.primeiro_indice = 6;
    liso.contagem_indices = 6;
    l.lotes = {com_textura, liso};
    l.versao = ListaDesenho2D::nova_versao();
    const ListasDesenho2D ponteiros{&l};
    const auto quadro = [&](int largura = 160, int altura = 90) {
        r->desenhar(cena.get(), largura, altura, 0.0, &ponteiros);
        return std::make_pair(r->estatisticas().chamadas_2d, r->capturar_imagem().value());
    };

    const auto [primeiro, antes] = quadro();
    EXPECT_EQ(primeiro, 2u);
    EXPECT_EQ(antes.pixel(25, 70), (Pixel{255, 0, 0, 255}));
    const auto [parado, igual] = quadro();
    EXPECT_EQ(parado, 0u);
    EXPECT_TRUE(igual == antes);
    // Sem a interface, o azul some: ele estava mesmo por cima da cena.
    r->desenhar(cena.get(), 160, 90, 0.0);
    EXPECT_NE(r->capturar_imagem().value().pixel(115, 70), antes.pixel(115, 70));

    textura->atualizar(Imagem(4, 4, Pixel{0, 255, 0, 255}));
    const auto [textura_mudou, verde] = quadro();
    EXPECT_EQ(textura_mudou, 2u);
    EXPECT_EQ(verde.pixel(25, 70), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(verde.pixel(115, 70), antes.pixel(115, 70));

    const auto [outro_tamanho, maior] = quadro(200, 120);
    EXPECT_EQ(outro_tamanho, 2u);
    EXPECT_EQ(maior.pixel(25, 70), (Pixel{0, 255, 0, 255}));

    // A medida sem o driver não desenha; o quadro de verdade depois dela, com a mesma lista, desenha.
    for (Vertice2D& v : l.vertices) v.cor = 0x000000FFu;
    l.versao = ListaDesenho2D::nova_versao();
    r->medida_sem_driver = true;
    r->desenhar(cena.get(), 200, 120, 0.0, &ponteiros);
    r->medida_sem_driver = false;
    const auto [depois_da_medida, preto] = quadro(200, 120);
    EXPECT_EQ(depois_da_medida, 2u);
    EXPECT_EQ(preto.pixel(25, 70), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
}

// A contagem de fragmentos é só do quadro que a pede e cresce com o que a cena cobre na tela.
TEST_F(RenderizadorGL, ContaFragmentosSoQuandoPedidoGL) {
    auto cena = montar_cena_demo();
    r->desenhar(cena.get(), 160, 90, 0.0);
    EXPECT_EQ(r->estatisticas().fragmentos, 0u);
    r->contar_fragmentos = true;
    r->desenhar(cena.get(), 160, 90, 0.0);
    const uint64_t pequena = r->estatisticas().fragmentos;
    if (pequena == 0) GTEST_SKIP() << "GL sem estatísticas do pipeline";
    // Quatro vezes os pixels: o chão e os cubos cobrem a mesma parte da tela, em mais pixels.
    r->desenhar(cena.get(), 320, 180, 0.0);
    const uint64_t grande = r->estatisticas().fragmentos;
    EXPECT_GT(grande, 3 * pequena);
    EXPECT_GE(pequena, uint64_t(160 * 90 / 4));
    r->contar_fragmentos = false;
    r->desenhar(cena.get(), 160, 90, 0.0);
    EXPECT_EQ(r->estatisticas().fragmentos, 0u);
}

}  // namespace
}  // namespace motor::teste

namespace motor::teste {
namespace {

// Os mesmos shaders com o preâmbulo do GLES 3.0 (o Mesa aceita "#version 300 es" num contexto desktop):
// garante que nada fora do subconjunto comum entrou nos moldes e materiais do projeto.
TEST(RenderizadorGlesGL, CenaDemoCompilaComoGles3GL) {
    ConfigJanela c;
    c.visivel = false;
    std::string erro;
    auto janela = Janela::criar(c, &erro);
    ASSERT_NE(janela, nullptr) << erro;
    Renderizador::Opcoes op;
    op.gles = true;
    auto r = Renderizador::criar(op, &erro);
    ASSERT_NE(r, nullptr) << erro;
    auto cena = montar_cena_demo();
    r->desenhar(cena.get(), 160, 90, 0.0);
    EXPECT_EQ(r->falhas_shader(), 0u) << r->ultimo_erro_shader();
    EXPECT_EQ(r->estatisticas().chamadas_desenho, 13u);
}

}  // namespace
}  // namespace motor::teste
