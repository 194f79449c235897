// Carregador FBX: o .glb de teste de dois ossos (Raiz e Ponta, uma faixa com pele, os clipes "Dobrar"
// e "Curta") passado a FBX (texto) pelo exportador do assimp e lido de volta pelo carregador. Mesmo
// esqueleto, mesma pele na pose de repouso, os mesmos clipes com a duração que o arquivo declara (o
// exportador do assimp grava as chaves de um jeito que o importador junta numa só: a duração vem da
// pilha de animação); a escolha do leitor pelo conteúdo.
#include "motor/animacao/carregador_fbx.hpp"

#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"

#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace motor {
namespace {

std::string glb_teste() {
    const char* r = std::getenv("IDIDU_RAIZ");
    return std::string(r ? r : ".") + "/testes/dados/animacao/pele_dois_ossos.glb";
}

template <class T>
T* achar(No* n) {
    if (auto* t = dynamic_cast<T*>(n)) return t;
    for (No* f : n->filhos())
        if (auto* t = achar<T>(f)) return t;
    return nullptr;
}

class FbxTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        fbx = (std::filesystem::temp_directory_path() / ("ididu_fbx_" + std::to_string(::getpid()) + ".fbx"))
                  .string();
        // A conversão roda num processo filho: o importador glTF do assimp deixa o processo num estado em
        // que o tinygltf deixa de ler (visto aqui); o jogo nunca lê glTF pelo assimp.
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            Assimp::Importer imp;
            const aiScene* s = imp.ReadFile(glb_teste(), 0);
            Assimp::Exporter exp;
            ::_exit(s && exp.Export(s, "fbxa", fbx) == AI_SUCCESS ? 0 : 1);
        }
        int estado = 0;
        ::waitpid(filho, &estado, 0);
        ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    void TearDown() override {
        if (!std::getenv("MANTER_FBX")) std::filesystem::remove(fbx);
    }
    std::string fbx;
};

TEST_F(FbxTeste, EsqueletoPeleEClipesComoNoGlb) {
    std::string erro;
    auto original = ModeloGltf::carregar(glb_teste(), &erro);
    ASSERT_NE(original, nullptr) << erro;
    auto convertido = carregar_fbx(fbx, &erro);
    ASSERT_NE(convertido, nullptr) << erro;

    std::unique_ptr<No3D> a = original->instanciar();
    std::unique_ptr<No3D> b = convertido->instanciar();
    Esqueleto* ea = achar<Esqueleto>(a.get());
    Esqueleto* eb = achar<Esqueleto>(b.get());
    ASSERT_NE(eb, nullptr);
    EXPECT_GE(eb->encontrar_osso("Raiz"), 0);
    EXPECT_GE(eb->encontrar_osso("Ponta"), 0);
    auto* ma = achar<InstanciaMalhaPele>(a.get());
    auto* mb = achar<InstanciaMalhaPele>(b.get());
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(mb->malha()->arrays(0).posicoes.size(), ma->malha()->arrays(0).posicoes.size());

    // A faixa na pose de repouso: a mesma caixa.
    ea->atualizar_pose();
    eb->atualizar_pose();
    auto caixa = [](InstanciaMalhaPele* m) { return aplicar_pele(*m->malha(), m->matrizes_pele()).aabb(); };
    const Aabb ra = caixa(ma), rb = caixa(mb);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ra.posicao[i], rb.posicao[i], 1e-3f) << i;
        EXPECT_NEAR(ra.tamanho[i], rb.tamanho[i], 1e-3f) << i;
    }

    auto* ta = achar<TocadorAnimacao>(a.get());
    auto* tb = achar<TocadorAnimacao>(b.get());
    ASSERT_NE(tb, nullptr);
    for (const char* nome : {"Dobrar", "Curta"}) {
        ASSERT_TRUE(tb->tem_animacao(nome)) << nome;
        EXPECT_NEAR(tb->obter_animacao(nome)->duracao, ta->obter_animacao(nome)->duracao, 1e-3) << nome;
    }
}

TEST_F(FbxTeste, EscolhaPeloConteudo) {
    std::string erro;
    EXPECT_NE(carregar_modelo(glb_teste(), &erro), nullptr) << erro;
    EXPECT_NE(carregar_modelo(fbx, &erro), nullptr) << erro;
    // Um .glb com outro nome continua glTF (pela assinatura).
    const std::string disfarce = fbx + ".bin";
    std::filesystem::copy_file(glb_teste(), disfarce, std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(carregar_modelo(disfarce, &erro), nullptr) << erro;
    std::filesystem::remove(disfarce);
    std::ofstream(disfarce) << "não é modelo";
    EXPECT_EQ(carregar_modelo(disfarce, &erro), nullptr);
    EXPECT_FALSE(erro.empty());
    std::filesystem::remove(disfarce);
    EXPECT_EQ(carregar_modelo("/nao/existe.fbx", &erro), nullptr);
}

}  // namespace
}  // namespace motor
