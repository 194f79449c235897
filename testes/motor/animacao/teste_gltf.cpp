// Carregador glTF sobre o arquivo gerado por ferramentas/gerar_glb_teste.py (dois ossos com juntas
// listadas do filho para a raiz, faixa de triângulos, textura, anexo, animações em degrau, linear e
// cúbica): estrutura, juntas, pais e inversos de ligação, malha, material, clipes tocados no modelo,
// pele na CPU; e falhas como valores (lixo, arquivo cortado, recurso fora da pasta, imagem ilegível).
#include "auxiliares.hpp"
#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/carregador_gltf.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/render/textura.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace motor {
namespace {

using teste::giro_graus;
using teste::MesmoGiro;
using teste::Perto;

std::string fixture() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return std::string(r ? r : ".") + "/testes/dados/animacao/pele_dois_ossos.glb";
}

std::vector<uint8_t> ler_bytes(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

Transformacao translacao(float x, float y, float z) {
    return Transformacao(Vetor3(x, y, z));
}

bool matriz_perto(const Matriz4& a, const Matriz4& b) {
    for (int c = 0; c < 4; ++c)
        for (int l = 0; l < 4; ++l)
            if (std::abs(a[c][l] - b[c][l]) > 1e-5f) return false;
    return true;
}

class Gltf : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string erro;
        raiz = carregar_glb(fixture(), &erro);
        ASSERT_NE(raiz, nullptr) << erro;
        esq = raiz->obter_no_como<Esqueleto>("Armadura/Esqueleto");
        faixa = raiz->obter_no_como<InstanciaMalhaPele>("Faixa");
        tocador = raiz->obter_no_como<TocadorAnimacao>("TocadorAnimacao");
        ASSERT_TRUE(esq && faixa && tocador);
    }
    std::unique_ptr<No3D> raiz;
    Esqueleto* esq = nullptr;
    InstanciaMalhaPele* faixa = nullptr;
    TocadorAnimacao* tocador = nullptr;
};

TEST_F(Gltf, JuntasNaOrdemDaPeleComPaisRepousoEInversos) {
    EXPECT_EQ(raiz->nome(), "pele_dois_ossos");
    ASSERT_EQ(esq->contar_ossos(), 2u);
    EXPECT_EQ(esq->nome_osso(0), "Ponta");
    EXPECT_EQ(esq->nome_osso(1), "Raiz");
    EXPECT_EQ(esq->pai_osso(0), 1);
    EXPECT_EQ(esq->pai_osso(1), -1);
    EXPECT_TRUE(Perto(esq->osso(0).repouso.posicao, {0, 1, 0}));
    EXPECT_TRUE(Perto(esq->osso(1).repouso.posicao, {0, 0.5f, 0}));
    EXPECT_TRUE(Perto(esq->posicao_global(), {1, 0, 0}));
    // Os inversos vêm do arquivo (no espaço da malha, que está na raiz da cena), não do repouso.
    EXPECT_TRUE(matriz_perto(esq->osso(0).inverso_ligacao, translacao(-1, -1.5f, 0).matriz4()));
    EXPECT_TRUE(matriz_perto(esq->osso(1).inverso_ligacao, translacao(-1, -0.5f, 0).matriz4()));
    const auto& pele = faixa->pele();
    ASSERT_TRUE(pele);
    EXPECT_EQ(pele->ossos, (std::vector<int>{0, 1}));
    EXPECT_EQ(faixa->esqueleto(), esq);
    // Em repouso a pele não deforma: matrizes identidade.
    for (const auto& m : faixa->matrizes_pele()) EXPECT_TRUE(matriz_perto(m, Matriz4(1.0f)));
    // O nó pendurado na junta "Ponta" fica sob um anexo do osso.
    auto* anexo = esq->obter_no_como<AnexoOsso>("Anexo_Ponta");
    ASSERT_NE(anexo, nullptr);
    EXPECT_EQ(anexo->indice_osso(), 0);
    EXPECT_TRUE(Perto(anexo->obter_no_como<No3D>("Espada")->posicao_global(), {1, 1.75f, 0}));
}

TEST_F(Gltf, FaixaViraTriangulosComGiroOssosEPesos) {
    const auto& m = faixa->malha();
    ASSERT_TRUE(m);
    ASSERT_EQ(m->contar_superficies(), 1u);
    const auto& a = m->arrays(0);
    ASSERT_EQ(a.contar_vertices(), 6u);
    EXPECT_EQ(a.indices, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}));
    // Todas as faces de frente para +z (anti-horário), como a normal do arquivo.
    for (size_t t = 0; t < a.indices.size(); t += 3) {
        const Vetor3 n = glm::cross(a.posicoes[a.indices[t + 1]] - a.posicoes[a.indices[t]],
                                    a.posicoes[a.indices[t + 2]] - a.posicoes[a.indices[t]]);
        EXPECT_GT(n.z, 0.0f) << "triângulo " << t / 3;
    }
    EXPECT_TRUE(Perto(a.normais[3], {0, 0, 1}));
    EXPECT_NEAR(a.uvs[4].y, 0.0f, 1e-6f);
    EXPECT_EQ(a.ossos[0], glm::u16vec4(1, 0, 0, 0));
    EXPECT_EQ(a.ossos[2], glm::u16vec4(0, 1, 0, 0));
    EXPECT_TRUE(Perto(Vetor3(a.pesos[2]), {0.5f, 0.5f, 0}));
}

TEST_F(Gltf, MaterialPadraoDoArquivo) {
    auto mat = std::dynamic_pointer_cast<MaterialPadrao>(faixa->malha()->material(0));
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->nome(), "Couro");
    // Fatores do glTF são lineares; o material guarda sRGB.
    EXPECT_TRUE(mat->albedo.quase_igual(Cor(0.5f, 0.25f, 1.0f, 1.0f).para_srgb()));
    EXPECT_FLOAT_EQ(mat->metalico, 0.3f);
    EXPECT_FLOAT_EQ(mat->rugosidade, 0.6f);
    EXPECT_TRUE(mat->emissao_ligada);
    EXPECT_TRUE(mat->emissao.quase_igual(Cor(0.2f, 0, 0).para_srgb()));
    EXPECT_EQ(mat->transparencia, Transparencia::TESOURA_ALFA);
    EXPECT_FLOAT_EQ(mat->limiar_alfa, 0.4f);
    EXPECT_EQ(mat->descartar_faces, Faces::NENHUMA);
    ASSERT_TRUE(mat->textura_albedo);
    const Textura& t = *mat->textura_albedo;
    EXPECT_EQ(t.largura(), 2);
    EXPECT_EQ(t.imagem().pixel(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(t.imagem().pixel(1, 1), (Pixel{255, 255, 255, 128}));
    EXPECT_FALSE(t.filtro_linear);
    EXPECT_FALSE(t.repetir);
    EXPECT_FALSE(t.mipmaps);
}

TEST_F(Gltf, ClipesComDegrauExatoLinearECubica) {
    EXPECT_EQ(tocador->lista_animacoes(), (std::vector<std::string>{"Dobrar", "Curta"}));
    auto dobrar = tocador->obter_animacao("Dobrar");
    ASSERT_TRUE(dobrar);
    EXPECT_DOUBLE_EQ(dobrar->duracao, 1.0);
    EXPECT_GE(dobrar->encontrar_trilha("Armadura/Esqueleto:Raiz", TipoTrilha::POSICAO), 0);
    EXPECT_GE(dobrar->encontrar_trilha("Armadura/Esqueleto:Ponta", TipoTrilha::ROTACAO), 0);
    EXPECT_GE(dobrar->encontrar_trilha("Armadura/Esqueleto/Anexo_Ponta/Espada", TipoTrilha::POSICAO), 0);

    ASSERT_TRUE(tocador->tocar("Dobrar"));
    auto* espada = raiz->obter_no_como<No3D>("Armadura/Esqueleto/Anexo_Ponta/Espada");
    struct Caso {
        double t;
        float raiz_x;
    };
    // Degrau: 0 até 0,5 exato, 1 de 0,5 até 1, 2 em 1.
    for (Caso c : {Caso{0.0, 0}, {0.4999, 0}, {0.5, 1}, {0.9999, 1}, {1.0, 2}}) {
        tocador->buscar(c.t);
        EXPECT_FLOAT_EQ(esq->pose(1).posicao.x, c.raiz_x) << "t = " << c.t;
    }
    tocador->buscar(0.5);
    EXPECT_TRUE(MesmoGiro(esq->pose(0).rotacao, giro_graus(45, {0, 0, 1})));
    // Hermite com tangente de saída 4: x = 1 no meio (a linear daria 0,5).
    EXPECT_TRUE(Perto(espada->posicao(), {1.0f, 0.25f, 0}));

    tocador->tocar("Curta");
    tocador->buscar(0.5);
    EXPECT_TRUE(MesmoGiro(esq->pose(1).rotacao, giro_graus(45, {0, 1, 0})));
}

TEST_F(Gltf, AnexoEPeleNaCpuSeguemAAnimacao) {
    tocador->tocar("Dobrar");
    tocador->buscar(1.0);  // Raiz em (2; 0,5; 0), Ponta girada 90° em z, Espada em (1; 0,25; 0)
    auto* espada = raiz->obter_no_como<No3D>("Armadura/Esqueleto/Anexo_Ponta/Espada");
    EXPECT_TRUE(Perto(espada->posicao_global(), {2.75f, 2.5f, 0}));
    const auto m = faixa->malha_com_pele();
    ASSERT_TRUE(m);
    const auto& p = m->arrays(0).posicoes;
    EXPECT_TRUE(Perto(p[0], {1.5f, 0, 0}));  // só a Raiz: andou 2 em x
    EXPECT_TRUE(Perto(p[4], {2.5f, 0, 0}));  // só a Ponta: girou em torno dela
    // Meio a meio: média das duas posições levadas.
    const Vetor3 pela_raiz(-0.5f + 2, 1, 0);
    // (−1,5; −0,5) em relação à ligação da Ponta gira para (0,5; −1,5) e vai com a Ponta para (3; 1,5).
    const Vetor3 pela_ponta(3.5f, 0, 0);
    EXPECT_TRUE(Perto(p[2], (pela_raiz + pela_ponta) * 0.5f));
}

TEST(GltfModelo, InstanciasCompartilhamRecursosMasNaoPoses) {
    std::string erro;
    auto modelo = ModeloGltf::carregar(fixture(), &erro);
    ASSERT_TRUE(modelo) << erro;
    EXPECT_TRUE(modelo->avisos().empty()) << modelo->avisos().front();
    auto a = modelo->instanciar(), b = modelo->instanciar();
    auto* fa = a->obter_no_como<InstanciaMalha>("Faixa");
    auto* fb = b->obter_no_como<InstanciaMalha>("Faixa");
    EXPECT_EQ(fa->malha(), fb->malha());
    EXPECT_EQ(a->obter_no_como<TocadorAnimacao>("TocadorAnimacao")->obter_animacao("Dobrar"),
              b->obter_no_como<TocadorAnimacao>("TocadorAnimacao")->obter_animacao("Dobrar"));
    auto* ea = a->obter_no_como<Esqueleto>("Armadura/Esqueleto");
    auto* eb = b->obter_no_como<Esqueleto>("Armadura/Esqueleto");
    ea->definir_posicao_pose(1, {9, 9, 9});
    EXPECT_TRUE(Perto(eb->pose(1).posicao, {0, 0.5f, 0}));

    // Da memória dá a mesma árvore, com a raiz "Modelo".
    const auto bytes = ler_bytes(fixture());
    auto m = carregar_glb(std::span<const uint8_t>(bytes), &erro);
    ASSERT_TRUE(m) << erro;
    EXPECT_EQ(m->nome(), "Modelo");
    EXPECT_NE(m->obter_no_como<Esqueleto>("Armadura/Esqueleto"), nullptr);

    auto clipes = carregar_clipes_glb(fixture(), &erro);
    ASSERT_TRUE(clipes) << erro;
    ASSERT_EQ(clipes->size(), 2u);
    EXPECT_EQ((*clipes)[1]->nome, "Curta");
}

TEST(GltfFalhas, EntradasRuinsSaoValoresNaoExcecoes) {
    std::string erro;
    EXPECT_EQ(carregar_glb("/nao/existe.glb", &erro), nullptr);
    EXPECT_FALSE(erro.empty());

    const std::string lixo = "isto não é glTF";
    erro.clear();
    EXPECT_EQ(
        carregar_glb(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(lixo.data()), lixo.size()),
                     &erro),
        nullptr);
    EXPECT_FALSE(erro.empty());

    // Arquivo cortado em vários pontos (cabeçalho, JSON, binário).
    const auto bytes = ler_bytes(fixture());
    ASSERT_GT(bytes.size(), 1000u);
    for (size_t n : {size_t(0), size_t(11), size_t(20), size_t(300), bytes.size() - 40}) {
        erro.clear();
        EXPECT_EQ(carregar_glb(std::span<const uint8_t>(bytes.data(), n), &erro), nullptr) << n;
        EXPECT_FALSE(erro.empty()) << n;
    }
    OpcoesGltf pequeno;
    pequeno.bytes_maximos = 100;
    EXPECT_EQ(carregar_glb(fixture(), &erro, pequeno), nullptr);
}

// glTF de texto com um triângulo num buffer externo e uma imagem que não decodifica.
class GltfTexto : public ::testing::Test {
  protected:
    void SetUp() override {
        pasta = std::filesystem::temp_directory_path() /
                ("ididu_gltf_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(pasta / "modelos");
        const float tri[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        std::string bin(reinterpret_cast<const char*>(tri), sizeof(tri));
        bin += std::string("\xFF\xD8\xFF\xE0naoejpeg", 12);  // imagem "JPEG" ilegível
        for (const char* nome : {"modelos/dentro.bin", "fora.bin"})
            std::ofstream(pasta / nome, std::ios::binary) << bin;
    }
    void TearDown() override { std::filesystem::remove_all(pasta); }

    std::string escrever(const std::string& uri) {
        const std::string json = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
          "nodes":[{"name":"Tri","mesh":0}],
          "meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}],
          "materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],
          "textures":[{"source":0}],"images":[{"bufferView":1,"mimeType":"image/jpeg"}],
          "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],
          "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":12}],
          "buffers":[{"byteLength":48,"uri":")" +
                                 uri + R"("}]})";
        const auto c = pasta / "modelos" / "tri.gltf";
        std::ofstream(c) << json;
        return c.string();
    }
    std::filesystem::path pasta;
};

TEST_F(GltfTexto, BufferDaPastaCarregaEImagemRuimViraAviso) {
    std::string erro;
    auto modelo = ModeloGltf::carregar(escrever("dentro.bin"), &erro);
    ASSERT_TRUE(modelo) << erro;
    auto raiz = modelo->instanciar();
    auto* tri = raiz->obter_no_como<InstanciaMalha>("Tri");
    ASSERT_TRUE(tri && tri->malha());
    const auto& a = tri->malha()->arrays(0);
    EXPECT_EQ(a.contar_vertices(), 3u);
    // Sem normais no arquivo: normais planas.
    EXPECT_TRUE(Perto(a.normais[0], {0, 0, 1}));
    auto mat = std::dynamic_pointer_cast<MaterialPadrao>(tri->malha()->material(0));
    ASSERT_TRUE(mat);
    EXPECT_EQ(mat->textura_albedo, nullptr);
    ASSERT_FALSE(modelo->avisos().empty());
    EXPECT_NE(modelo->avisos().front().find("imagem 0"), std::string::npos) << modelo->avisos().front();
    // Sem animações, sem tocador.
    EXPECT_EQ(raiz->obter_no("TocadorAnimacao"), nullptr);
}

TEST_F(GltfTexto, RecursoForaDaPastaOuDaMemoriaERecusado) {
    std::string erro;
    EXPECT_EQ(carregar_glb(escrever("../fora.bin"), &erro), nullptr);
    EXPECT_FALSE(erro.empty());
    EXPECT_EQ(carregar_glb(escrever((pasta / "fora.bin").string()), &erro), nullptr);
    // Da memória não há pasta: nenhum arquivo externo.
    const auto bytes = ler_bytes(escrever("dentro.bin"));
    EXPECT_EQ(carregar_glb(std::span<const uint8_t>(bytes), &erro), nullptr);
    EXPECT_FALSE(erro.empty());
}

}  // namespace
}  // namespace motor
