// Construtor (geometria): primitivas postas na escala real, colisores nas camadas certas e de máscara 0,
// modelos (giro por rot_y ou rot, modelo ausente), multimalhas (uma por malha do modelo, contagens,
// posições relativas, cópias foscas compartilhadas e tingidas), malha facetada, alcance e oclusores.
// Os modelos de teste são .glb escritos aqui numa pasta temporária que vira a pasta de trabalho.
#include "src/cena/componentes/construtor.hpp"
#include "testes/src/cena/auxiliar_glb.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor/nucleo/registro.hpp"
#include "motor/render/primitivas.hpp"

namespace ididu {
namespace {

namespace fs = std::filesystem;
using motor::Cor;
using motor::Transformacao;
using motor::Vetor3;

::testing::AssertionResult perto(const Vetor3& a, const Vetor3& b, float folga = 1e-4f) {
    // Compares each axis on its own, with the tolerance included. A NaN component makes its
    // comparison false and so fails. Returning an `AssertionResult` lets a failure print both
    // vectors instead of just "false".
    if (std::abs(a.x - b.x) <= folga && std::abs(a.y - b.y) <= folga && std::abs(a.z - b.z) <= folga)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// GLB mínimo: "Tronco" na raiz da cena em (0, 1, 0) com o filho "Copa" em (0, 2, 0); cada um mostra um
// triângulo (-0.5, 0, 0) (0.5, 0, 0) (0, 1, 0) com um material liso (tronco marrom metálico, copa verde).
void escrever_arvore_glb(const fs::path& caminho) {
    // Three vertices of three floats make 36 bytes, the whole binary part of the file. They are
    // copied as they lie in memory, which fits the little-endian layout of glTF on a little-endian
    // machine.
    const float tri[9] = {-0.5f, 0, 0, 0.5f, 0, 0, 0, 1, 0};
    std::vector<uint8_t> bin(sizeof tri);
    std::memcpy(bin.data(), tri, sizeof tri);
    // Both meshes read the same accessor, so the two parts share one triangle and differ only in
    // material and node. Component type 5126 is glTF's 32-bit float. A child's translation is
    // relative to its parent, which puts "Copa" at (0, 1, 0) + (0, 2, 0) = (0, 3, 0) from the
    // model's root.
    nlohmann::json j = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes",
         {{{"name", "Tronco"}, {"mesh", 0}, {"translation", {0, 1, 0}}, {"children", {1}}},
          {{"name", "Copa"}, {"mesh", 1}, {"translation", {0, 2, 0}}}}},
        {"meshes",
         {{{"name", "tronco"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"material", 0}}}}},
          {{"name", "copa"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"material", 1}}}}}}},
        {"materials",
         {{{"pbrMetallicRoughness",
            {{"baseColorFactor", {0.5, 0.3, 0.2, 1.0}}, {"metallicFactor", 1.0}, {"roughnessFactor", 0.2}}}},
          {{"pbrMetallicRoughness",
            {{"baseColorFactor", {0.2, 0.6, 0.2, 1.0}},
             {"metallicFactor", 0.5},
             {"roughnessFactor", 0.4}}}}}},
        {"buffers", {{{"byteLength", bin.size()}}}},
        {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", bin.size()}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 3},
           {"type", "VEC3"},
           {"min", {-0.5, 0, 0}},
           {"max", {0.5, 1, 0}}}}},
    };
    // `bin` is moved only now, because the JSON above still needed its size.
    teste::gravar_glb(caminho, j, std::move(bin));
}

// Pasta de trabalho temporária com assets/modelos/teste/arvore.glb (e um .glb ilegível); a de antes
// volta no fim.
class ConstrutorModelos : public ::testing::Test {
  protected:
    void SetUp() override {
        antes = fs::current_path();
        // The process id keeps test processes running side by side out of each other's folder.
        pasta = fs::temp_directory_path() / ("kit_modelos_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        escrever_arvore_glb(pasta / "assets/modelos/teste/arvore.glb");
        // An output stream creates no directories, so this line relies on the model folder
        // existing once the valid file has been written.
        std::ofstream(pasta / "assets/modelos/teste/lixo.glb") << "nao e um glb";
        // Switches folder last, when the files are in place. Models are found by relative path, so
        // from here on the kit sees only what was written above.
        fs::current_path(pasta);
    }
    void TearDown() override {
        // Leaves the folder before deleting it. The `error_code` overload keeps a failed removal
        // from throwing out of the teardown.
        fs::current_path(antes);
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }
    // Members are destroyed in reverse order, so the nodes under `pai` go before the kit `k` that
    // made their meshes and materials.
    fs::path antes, pasta;
    Construtor k;
    motor::No3D pai;
};

TEST(ConstrutorPrimitivas, MalhaPosicaoGiroEscalaSombraEMaterial) {
    Construtor k;
    motor::No3D pai;
    auto mat = k.material(Cor::hex("808080"));
    // The arguments after the material are rotation in degrees, scale and shadow, so this mesh is
    // turned 90° about y, doubled in size and casts no shadow.
    auto* m =
        k.malha(pai, motor::malha_caixa(Vetor3(1)), Vetor3(1, 2, 3), mat, Vetor3(0, 90, 0), Vetor3(2), false);
    EXPECT_EQ(m->pai(), &pai);
    EXPECT_EQ(m->material_override, mat);
    EXPECT_FALSE(m->sombra);
    EXPECT_TRUE(perto(m->posicao(), Vetor3(1, 2, 3)));
    EXPECT_TRUE(perto(m->escala(), Vetor3(2)));
    // 90° em y leva o +x local para −z.
    EXPECT_TRUE(perto(m->transformacao().aplicar_vetor(Vetor3(1, 0, 0)), Vetor3(0, 0, -2)));
    // Leaving out the last arguments gives a mesh that casts a shadow.
    EXPECT_TRUE(k.malha(pai, motor::malha_caixa(Vetor3(1)), Vetor3(0), mat)->sombra);
}

TEST(ConstrutorPrimitivas, FormasNaEscalaReal) {
    Construtor k;
    motor::No3D pai;
    auto mat = k.material(Cor::hex("808080"));
    // Uma porta padrão, um balcão e um poste: medidas em metros, centradas na posição.
    auto* porta = k.caixa(pai, Vetor3(1.2f, Escala::PORTA, 0.1f), Vetor3(0, Escala::PORTA / 2, 0), mat);
    // The size is read from the mesh itself, so the measures are built into the vertices and not
    // applied as a node scale.
    EXPECT_TRUE(perto(porta->malha()->aabb().tamanho, Vetor3(1.2f, 2.5f, 0.1f)));
    // The centre is at half the door's height, 1.25, and the box reaches 1.25 above it, so the top
    // is at 2.5 and the door stands on y = 0.
    EXPECT_NEAR(motor::Aabb(porta->malha()->aabb()).transformada(porta->transformacao()).fim().y, 2.5f,
                1e-5f);
    EXPECT_TRUE(porta->sombra);

    // A top radius of 0 makes the cylinder a cone. The base radius of 0.6 gives a width of 1.2,
    // and 12 sides put a vertex every 30°, so the full width is reached on both x and z.
    auto* cone = k.cilindro(pai, 0.0f, 0.6f, 1.8f, 12, Vetor3(0, 0.9f, 0), mat);
    EXPECT_TRUE(perto(cone->malha()->aabb().tamanho, Vetor3(1.2f, 1.8f, 1.2f), 1e-3f));
    EXPECT_EQ(cone->malha()->forma(), motor::FormaPrimitiva::CILINDRO);

    auto* telhado = k.prisma(pai, Vetor3(6, 2, 8), Vetor3(0, 7, 0), mat, Vetor3(0, 90, 0));
    // The mesh box stays 6 × 2 × 8 despite the 90° turn, because the rotation is kept in the node
    // and not in the vertices.
    EXPECT_TRUE(perto(telhado->malha()->aabb().tamanho, Vetor3(6, 2, 8)));
    EXPECT_TRUE(perto(telhado->rotacao_graus(), Vetor3(0, 90, 0), 1e-3f));
    // One child per call: without options, none of these shapes adds a collider.
    EXPECT_EQ(pai.contar_filhos(), 3u);
}

// Peças iguais dividem a malha, cada uma com o seu material e a sua posição; qualquer medida, a forma ou
// o número de lados diferente dá outra malha. A dividida é congelada e não leva material.
TEST(ConstrutorPrimitivas, PecasIguaisDividemAMalhaENaoOMaterial) {
    // `fazer` builds the same piece each time it is called, with only the material left to the
    // caller.
    struct Caso {
        const char* nome;
        std::function<motor::InstanciaMalha*(Construtor&, motor::No3D&, std::shared_ptr<motor::Material>)>
            fazer;
    };
    // The cases differ from one another in little, so that each part of the measure is tested: 2
    // against 2.001 in height, box against prism at equal size, 8 against 9 sides, and top radius
    // 0.5 against 0.
    const Caso casos[] = {
        {"caixa",
         [](Construtor& k, motor::No3D& p, auto m) { return k.caixa(p, Vetor3(1, 2, 3), Vetor3(0), m); }},
        {"caixa outra altura", [](Construtor& k, motor::No3D& p,
                                  auto m) { return k.caixa(p, Vetor3(1, 2.001f, 3), Vetor3(0), m); }},
        {"prisma de mesmas medidas",
         [](Construtor& k, motor::No3D& p, auto m) { return k.prisma(p, Vetor3(1, 2, 3), Vetor3(0), m); }},
        {"cilindro",
         [](Construtor& k, motor::No3D& p, auto m) { return k.cilindro(p, 0.5f, 1, 2, 8, Vetor3(0), m); }},
        {"cilindro com mais lados",
         [](Construtor& k, motor::No3D& p, auto m) { return k.cilindro(p, 0.5f, 1, 2, 9, Vetor3(0), m); }},
        {"cone",
         [](Construtor& k, motor::No3D& p, auto m) { return k.cilindro(p, 0, 1, 2, 8, Vetor3(0), m); }},
    };
    Construtor k;
    motor::No3D pai;
    auto pedra = k.material(Cor::hex("808080"));
    auto ouro = k.material(Cor::hex("c0a040"));
    // Holding the meshes keeps them alive, so a later mesh cannot reuse the address of a freed one
    // and look like a shared one.
    std::vector<std::shared_ptr<motor::Malha>> feitas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        motor::InstanciaMalha* a = c.fazer(k, pai, pedra);
        motor::InstanciaMalha* b = c.fazer(k, pai, ouro);
        // Moves only the second piece; the first must still be at the origin when checked below,
        // since position belongs to the node.
        b->definir_posicao(Vetor3(5, 0, 0));
        EXPECT_EQ(a->malha(), b->malha());
        EXPECT_TRUE(a->malha()->congelada());
        EXPECT_EQ(a->material_ativo(0), pedra);
        EXPECT_EQ(b->material_ativo(0), ouro);
        // No surface of the shared mesh may carry a material, or it would apply to every piece
        // that uses the mesh.
        for (size_t s = 0; s < a->malha()->contar_superficies(); ++s)
            EXPECT_EQ(a->malha()->material(s), nullptr);
        EXPECT_TRUE(perto(a->posicao(), Vetor3(0)));
        // Compares each new mesh with those of the earlier cases, 0 + 1 + 2 + 3 + 4 + 5 = 15 pairs
        // in all.
        for (const auto& outra : feitas) EXPECT_NE(outra, a->malha());
        feitas.push_back(a->malha());
    }
    // Outro kit não divide com este: a malha vive enquanto o kit que a fez.
    Construtor outro;
    EXPECT_NE(outro.malha_caixa(Vetor3(1, 2, 3)), feitas[0]);
}

// Mudar a peça de uma não muda a vizinha: a malha dividida recusa, e a peça que precisa de outra forma
// troca por uma cópia própria.
TEST(ConstrutorPrimitivas, MudarUmaPecaDivididaNaoMudaAVizinha) {
    Construtor k;
    motor::No3D pai;
    auto pedra = k.material(Cor::hex("808080"));
    auto* a = k.caixa(pai, Vetor3(1), Vetor3(0), pedra);
    auto* b = k.caixa(pai, Vetor3(1), Vetor3(2, 0, 0), pedra);
    // Keeps the shared mesh at hand to show later that the neighbour still points to it and that
    // its content is unchanged.
    const auto dividida = b->malha();
    // A frozen mesh refuses changes by returning false, without altering anything.
    EXPECT_FALSE(a->malha()->definir_material(0, k.material(Cor::hex("ff0000"))));
    EXPECT_FALSE(a->malha()->limpar());
    // The copy is not frozen, so it can be cleared. This is the way to reshape one piece: copy,
    // give the copy to the node, then edit.
    a->definir_malha(a->malha()->copiar());
    ASSERT_TRUE(a->malha()->limpar());
    EXPECT_EQ(a->malha()->contar_superficies(), 0u);
    EXPECT_EQ(b->malha(), dividida);
    EXPECT_EQ(dividida->contar_superficies(), 1u);
    EXPECT_TRUE(perto(dividida->aabb().tamanho, Vetor3(1)));
    // A próxima caixa igual ainda recebe a dividida intacta.
    EXPECT_EQ(k.caixa(pai, Vetor3(1), Vetor3(0), pedra)->malha(), dividida);
}

TEST(ConstrutorColisores, CaixaComColisaoNaCamadaDoMundoOuDosObjetos) {
    struct Caso {
        bool objeto;
        uint32_t camada;
    };
    // Layer 1 holds the world and layer 32 the objects; `objeto` picks between them.
    for (const Caso& c : {Caso{false, 1}, Caso{true, 32}}) {
        Construtor k;
        motor::No3D pai;
        auto* m = k.caixa(pai, Vetor3(2, 1, 3), Vetor3(4, 0.5f, 0), k.material(Cor::hex("808080")),
                          Vetor3(0, 30, 0), {.colisao = true, .objeto = c.objeto});
        // The body is added as a sibling right after the mesh, not as its child, so moving the
        // mesh later does not move its collider.
        ASSERT_EQ(pai.contar_filhos(), 2u);
        EXPECT_EQ(pai.filho(0), m);
        auto* corpo = dynamic_cast<motor::CorpoEstatico*>(pai.filho(1));
        ASSERT_NE(corpo, nullptr);
        EXPECT_EQ(corpo->camada_colisao(), c.camada);
        // With mask 0 the body looks for nothing itself; others find it by its layer.
        EXPECT_EQ(corpo->mascara_colisao(), 0u);
        EXPECT_TRUE(perto(corpo->posicao(), Vetor3(4, 0.5f, 0)));
        EXPECT_TRUE(perto(corpo->rotacao_graus(), Vetor3(0, 30, 0), 1e-3f));
        ASSERT_EQ(corpo->contar_formas(), 1);
        auto caixa = std::dynamic_pointer_cast<const motor::FormaCaixa>(corpo->forma(0));
        ASSERT_TRUE(caixa);
        // The shape keeps the full size of the box, not half extents, and the body repeats the
        // mesh's position and rotation.
        EXPECT_TRUE(perto(caixa->tamanho(), Vetor3(2, 1, 3)));
    }
    // Sem colisão, só a malha.
    Construtor k;
    motor::No3D pai;
    k.caixa(pai, Vetor3(1), Vetor3(0), k.material(Cor::hex("808080")));
    EXPECT_EQ(pai.contar_filhos(), 1u);
}

TEST(ConstrutorColisores, TamanhoSoValeParaCaixa) {
    Construtor k;
    motor::No3D pai;
    // The size (4, 4, 4) is ignored here: a cylinder keeps the radius and height it was made with.
    auto* cil =
        k.colisor(pai, std::make_shared<motor::FormaCilindro>(0.5f, 2.0f), Vetor3(0), Vetor3(0), Vetor3(4));
    auto f = std::dynamic_pointer_cast<const motor::FormaCilindro>(cil->forma(0));
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->raio(), 0.5f);
    EXPECT_FLOAT_EQ(f->altura(), 2.0f);
    EXPECT_EQ(cil->camada_colisao(), Construtor::CAMADA_MUNDO);

    // For a box the given size wins over the shape's own, so the 9-unit cube becomes 1 × 2 × 3.
    // The final `true` selects the object layer.
    auto* cx = k.colisor(pai, std::make_shared<motor::FormaCaixa>(Vetor3(9)), Vetor3(0), Vetor3(0),
                         Vetor3(1, 2, 3), true);
    EXPECT_TRUE(
        perto(std::dynamic_pointer_cast<const motor::FormaCaixa>(cx->forma(0))->tamanho(), Vetor3(1, 2, 3)));
    EXPECT_EQ(cx->camada_colisao(), Construtor::CAMADA_OBJETO);

    // The position is the centre, so a height of 3 at y = 1.5 stands on the ground and ends at y =
    // 3.
    auto* poste = k.colisor_cilindro(pai, 0.2f, 3.0f, Vetor3(1, 1.5f, 0), true);
    auto fp = std::dynamic_pointer_cast<const motor::FormaCilindro>(poste->forma(0));
    ASSERT_TRUE(fp);
    EXPECT_FLOAT_EQ(fp->raio(), 0.2f);
    EXPECT_FLOAT_EQ(fp->altura(), 3.0f);
    EXPECT_EQ(poste->camada_colisao(), 32u);
    EXPECT_EQ(poste->mascara_colisao(), 0u);
    EXPECT_TRUE(perto(poste->rotacao_graus(), Vetor3(0)));
}

TEST_F(ConstrutorModelos, ModeloGiraPorRotYOuPorRot) {
    // `rot_y` and `rot` are the two ways of asking for a turn, and `esperado` is the rotation the
    // node must end up with.
    struct Caso {
        float rot_y;
        Vetor3 rot, esperado;
    };
    // A zero `rot` lets `rot_y` decide. Any other `rot` replaces it entirely instead of adding to
    // it: in the last case `rot_y` is 45 and the y rotation still ends at 0.
    for (const Caso& c :
         {Caso{45, Vetor3(0), Vetor3(0, 45, 0)}, Caso{30, Vetor3(90, 30, 0), Vetor3(90, 30, 0)},
          Caso{45, Vetor3(0, 0, 5), Vetor3(0, 0, 5)}}) {
        auto* m = k.modelo(pai, "teste/arvore.glb", Vetor3(3, 0, -2), 1.5f, c.rot_y, c.rot);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->pai(), &pai);
        EXPECT_TRUE(perto(m->posicao(), Vetor3(3, 0, -2)));
        EXPECT_TRUE(perto(m->escala(), Vetor3(1.5f)));
        EXPECT_TRUE(perto(m->rotacao_graus(), c.esperado, 1e-3f));
        // "Copa" sits below "Tronco" in the file, so finding it shows that the whole hierarchy was
        // loaded.
        EXPECT_NE(m->encontrar("Copa"), nullptr);
    }
}

TEST_F(ConstrutorModelos, ModeloAusenteAvisaEDevolveNoVazioNaOrigem) {
    // Collects the warnings so they can be counted and read.
    motor::CapturaRegistro reg;
    auto* m = k.modelo(pai, "vila/nao_existe.glb", Vetor3(5, 5, 5), 2.0f, 45);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->pai(), &pai);
    EXPECT_EQ(m->contar_filhos(), 0u);
    // The requested place (5, 5, 5) is not applied to the empty node, which stays at the origin.
    // Callers still get a usable node and need no null check.
    EXPECT_TRUE(perto(m->posicao(), Vetor3(0)));
    ASSERT_EQ(reg.avisos().size(), 1u);
    EXPECT_EQ(reg.avisos()[0], "Modelo ausente: assets/modelos/vila/nao_existe.glb");
    // Ilegível também cai no nó vazio, com o motivo no aviso.
    reg.limpar();
    auto* lixo = k.modelo(pai, "teste/lixo.glb", Vetor3(1), 1.0f);
    EXPECT_EQ(lixo->contar_filhos(), 0u);
    // Checks the count first, because reading `avisos()[0]` from an empty list would be undefined.
    ASSERT_EQ(reg.avisos().size(), 1u);
    EXPECT_NE(reg.avisos()[0].find("teste/lixo.glb"), std::string::npos);
}

// Places `n` instances 3 apart along x, each turned about y by its own index; instance 7 lies at
// (21, 0, 0). A turn about y leaves offsets along y alone, so expected positions can be worked out
// by simple addition.
std::vector<Transformacao> lugares(int n) {
    std::vector<Transformacao> t;
    for (int i = 0; i < n; ++i)
        t.push_back(Transformacao::de_posicao(Vetor3(float(i) * 3, 0, 0), Vetor3(0, float(i), 0)));
    return t;
}

TEST_F(ConstrutorModelos, MultimalhaUmNoPorMalhaComTodasAsInstancias) {
    const auto t = lugares(120);
    auto nos = k.multimalha(pai, "teste/arvore.glb", t, "Arvores");
    // The model has two meshes, hence two nodes, whatever the number of places.
    ASSERT_EQ(nos.size(), 2u);
    EXPECT_EQ(pai.contar_filhos(), 2u);
    EXPECT_EQ(nos[0]->nome(), "Arvores");
    // The first node keeps the requested name, and the second must get a different one so that
    // siblings can be told apart.
    EXPECT_NE(nos[1]->nome(), "Arvores");
    for (auto* no : nos) {
        ASSERT_TRUE(no->multimalha);
        EXPECT_EQ(no->multimalha->contagem(), 120u);
        EXPECT_FALSE(no->sombra);
        ASSERT_TRUE(no->meta("instancias"));
        // The transforms are also kept as metadata on the node, one entry per instance.
        EXPECT_EQ(no->meta("instancias")->size(), 120u);
    }
    // Tronco em (0, 1, 0) da raiz do molde; copa, filha dele, em (0, 3, 0); cada instância leva o lugar dado.
    EXPECT_TRUE(perto(nos[0]->multimalha->transformacao(7).origem, Vetor3(21, 1, 0)));
    EXPECT_TRUE(perto(nos[1]->multimalha->transformacao(0).origem, Vetor3(0, 3, 0)));
    // Reads an instance back from the metadata. Place 5 is at x = 15 and the crown is 3 up in the
    // model, so it must be at (15, 3, 0). The product below puts the place first and the part's
    // offset second; swapped, the offset would not follow the place's rotation.
    const Transformacao guardada = Construtor::transformacao_de_valor((*nos[1]->meta("instancias"))[5]);
    EXPECT_TRUE(guardada.quase_igual(nos[1]->multimalha->transformacao(5)));
    EXPECT_TRUE(guardada.quase_igual(t[5] * Transformacao(Vetor3(0, 3, 0)), 1e-4f));
    // Caixa medida do bosque: do primeiro ao último tronco.
    const motor::Aabb a = Escala::caixa(pai);
    // The crown starts at y = 3 and its triangle is 1 high, so the top is at 4.
    EXPECT_NEAR(a.fim().y, 4.0f, 1e-4f);
    // The first and last of 120 trees are 119 steps of 3 apart, 357, and the triangles' own width
    // adds a little more.
    EXPECT_GT(a.tamanho.x, 119 * 3.0f);
}

TEST_F(ConstrutorModelos, MultimalhaCopiasFoscasCompartilhadasETingidas) {
    auto foscas = k.multimalha(pai, "teste/arvore.glb", lugares(3), "A");
    // The number of places and the shadow differ from the call before, yet neither belongs to the
    // mesh, so the matte copy must still be shared.
    auto de_novo = k.multimalha(pai, "teste/arvore.glb", lugares(5), "B", {.sombra = true});
    ASSERT_EQ(foscas.size(), 2u);
    ASSERT_EQ(de_novo.size(), 2u);
    // A mesma cópia fosca serve a todas as multimalhas do modelo.
    EXPECT_EQ(foscas[0]->multimalha->malha, de_novo[0]->multimalha->malha);
    EXPECT_TRUE(de_novo[0]->sombra);
    // The file gives the trunk metallic 1.0 and roughness 0.2; the matte copy replaces them with 0
    // and 0.95.
    auto* tronco = dynamic_cast<motor::MaterialPadrao*>(foscas[0]->multimalha->malha->material(0).get());
    ASSERT_NE(tronco, nullptr);
    EXPECT_FLOAT_EQ(tronco->metalico, 0.0f);
    EXPECT_FLOAT_EQ(tronco->rugosidade, 0.95f);
    // Sem tingir, a cor do arquivo fica (o carregador já a passou para sRGB).
    auto crua_ = k.multimalha(pai, "teste/arvore.glb", lugares(1), "Crua", {.fosco = false});
    auto* original = dynamic_cast<motor::MaterialPadrao*>(crua_[0]->multimalha->malha->material(0).get());
    EXPECT_EQ(tronco->albedo, original->albedo);

    auto tingidas = k.multimalha(pai, "teste/arvore.glb", lugares(2), "C", {.tingir = true});
    // Tinting needs a copy of its own, otherwise the untinted trees made earlier would change
    // colour too.
    EXPECT_NE(tingidas[0]->multimalha->malha, foscas[0]->multimalha->malha);
    auto cor = [](motor::InstanciaMultiMalha* n) {
        return dynamic_cast<motor::MaterialPadrao*>(n->multimalha->malha->material(0).get())->albedo;
    };
    // The tone follows the file's colour: the brown trunk gets `TRONCO` and the green crown
    // `FOLHA`.
    EXPECT_EQ(cor(tingidas[0]), Construtor::TRONCO);
    EXPECT_EQ(cor(tingidas[1]), Construtor::FOLHA);

    // Sem fosco, a malha do próprio modelo, com o material metálico do arquivo intacto.
    auto crua = k.multimalha(pai, "teste/arvore.glb", lugares(1), "D", {.fosco = false});
    EXPECT_NE(crua[0]->multimalha->malha, foscas[0]->multimalha->malha);
    EXPECT_FLOAT_EQ(
        dynamic_cast<motor::MaterialPadrao*>(crua[0]->multimalha->malha->material(0).get())->metalico, 1.0f);
}

TEST_F(ConstrutorModelos, MultimalhaVaziaOuAusenteNaoAcrescentaNada) {
    motor::CapturaRegistro reg;
    EXPECT_TRUE(k.multimalha(pai, "natureza/nao_existe.glb", {}, "X").empty());
    EXPECT_TRUE(reg.avisos().empty());  // sem lugares nada é carregado
    EXPECT_TRUE(k.multimalha(pai, "natureza/nao_existe.glb", lugares(4), "X").empty());
    ASSERT_EQ(reg.avisos().size(), 1u);
    // This warning carries the path as it was given, while the one from `modelo` adds the
    // `assets/modelos/` prefix.
    EXPECT_EQ(reg.avisos()[0], "Modelo ausente: natureza/nao_existe.glb");
    EXPECT_EQ(pai.contar_filhos(), 0u);
}

TEST(ConstrutorFosco, TomDasCoresLisas) {
    struct Caso {
        Cor cor, tom;
    };
    // The cases cover a colour led by red, one led by green, one led by blue, which gets a tone of
    // its own, and an even grey, which falls back to the neutral tone.
    for (const Caso& c :
         {Caso{Cor(0.5f, 0.3f, 0.2f), Construtor::TRONCO}, Caso{Cor(0.2f, 0.6f, 0.2f), Construtor::FOLHA},
          Caso{Cor(0.3f, 0.3f, 0.6f), Cor(0.3f, 0.46f, 0.24f)},
          Caso{Cor(0.4f, 0.4f, 0.4f), Construtor::TOM_NEUTRO}})
        EXPECT_EQ(Construtor::tom_fosco(c.cor), c.tom);
}

TEST(ConstrutorFosco, TexturaEOutrosMateriaisFicam) {
    Construtor k;
    // Builds a mesh of its own from the box so that its material can be set and a second surface
    // added.
    auto m = std::make_shared<motor::Malha>(*motor::malha_caixa(Vetor3(1)));
    // The geometry is copied out to be reused for the second surface, which then differs from the
    // first only in its material.
    motor::ArraysSuperficie a = m->arrays(0);
    auto com_textura = k.material_ruido(Cor::hex("000000"), Cor::hex("ffffff"), 1.0f, Vetor3(1));
    com_textura->metalico = 0.8f;
    m->definir_material(0, com_textura);
    auto shader = motor::MaterialShader::criar("assets/shaders/pintura");
    m->adicionar_superficie(a, motor::Primitiva::TRIANGULOS, shader);
    auto copia = k.copia_fosca(m, true);
    ASSERT_NE(copia, m);
    auto* c0 = dynamic_cast<motor::MaterialPadrao*>(copia->material(0).get());
    EXPECT_NE(c0, com_textura.get());
    EXPECT_EQ(c0->albedo, motor::BRANCO);  // com textura, o tom não é trocado
    EXPECT_FLOAT_EQ(c0->metalico, 0.0f);
    // A shader material is passed on as the same object, neither copied nor made matte.
    EXPECT_EQ(copia->material(1), shader);
    EXPECT_FLOAT_EQ(com_textura->metalico, 0.8f);  // a origem não muda
    // Copies are kept per mesh and per tint flag: the same request returns the same copy, and the
    // other flag gives another.
    EXPECT_EQ(k.copia_fosca(m, true), copia);
    EXPECT_NE(k.copia_fosca(m, false), copia);
    // A null mesh is accepted and gives null back.
    EXPECT_EQ(k.copia_fosca(nullptr, true), nullptr);
}

TEST(ConstrutorFacetada, DoisTriangulosPorQuadraComNormalDeFaceECores) {
    // The corners of each quad go counter-clockwise seen from the front, and that order decides
    // the normal. For the floor, the edges from q0 are (0, 0, 1) and (1, 0, 1), whose cross
    // product is (0, 1, 0), pointing up.
    const std::array<Vetor3, 4> chao{Vetor3(0, 0, 0), Vetor3(0, 0, 1), Vetor3(1, 0, 1), Vetor3(1, 0, 0)};
    const std::array<Vetor3, 4> parede{Vetor3(0, 0, 0), Vetor3(1, 0, 0), Vetor3(1, 1, 0), Vetor3(0, 1, 0)};
    const Cor v = Cor::hex("ff0000"), a = Cor::hex("0000ff");
    auto m = Construtor::malha_facetada({chao, parede}, {{v, v, v, v}, {a, a, a, a}});
    ASSERT_EQ(m->contar_superficies(), 1u);
    const motor::ArraysSuperficie& s = m->arrays(0);
    // Two quads of two triangles make 2 × 2 × 3 = 12 indices: 0 to 5 belong to the floor and 6 to
    // 11 to the wall.
    ASSERT_EQ(s.contar_indices(), 12u);
    EXPECT_EQ(m->contar_triangulos(), 4u);
    EXPECT_EQ(m->material(0), nullptr);
    EXPECT_TRUE(s.uvs.empty());
    // Colours and normals must run parallel to the positions, since one index addresses all three.
    ASSERT_EQ(s.cores.size(), s.posicoes.size());
    ASSERT_EQ(s.normais.size(), s.posicoes.size());
    // Ordem (q0, q1, q2), (q0, q2, q3): primeiro vértice do segundo triângulo é q0 de novo.
    EXPECT_TRUE(perto(s.posicoes[s.indice(3)], chao[0]));
    EXPECT_TRUE(perto(s.posicoes[s.indice(5)], chao[3]));
    EXPECT_EQ(s.cores[s.indice(0)], v);
    EXPECT_EQ(s.cores[s.indice(11)], a);
    // Anti-horário visto de cima: o chão olha para +y; a parede, para +z.
    EXPECT_TRUE(perto(s.normais[s.indice(1)], Vetor3(0, 1, 0)));
    EXPECT_TRUE(perto(s.normais[s.indice(8)], Vetor3(0, 0, 1)));
    // Empty lists give a valid mesh without surfaces, not null.
    EXPECT_EQ(Construtor::malha_facetada({}, {})->contar_superficies(), 0u);
}

TEST(ConstrutorAlcance, FimEMargemEmTodaGeometriaDaSubarvore) {
    motor::No3D raiz;
    auto* sozinha = raiz.criar_filho<motor::InstanciaMalha>("Placa", motor::malha_quad(motor::Vetor2(1)));
    // Works on the node itself as well as on its descendants, and uses a margin of 4 when none is
    // given.
    Construtor::alcance(*sozinha, 26.0f);
    EXPECT_FLOAT_EQ(sozinha->alcance_fim, 26.0f);
    EXPECT_FLOAT_EQ(sozinha->margem_fim, 4.0f);
    EXPECT_FLOAT_EQ(sozinha->alcance_inicio, 0.0f);

    auto* grupo = raiz.criar_filho<motor::No3D>("Grupo");
    // The plain `No` in between has no geometry or place in space; the range must pass through it
    // to reach the node below.
    auto* funda = grupo->criar_filho<motor::No>("Solto")->criar_filho<motor::InstanciaMultiMalha>("Funda");
    Construtor::alcance(raiz, 90.0f, 2.0f);
    EXPECT_FLOAT_EQ(funda->alcance_fim, 90.0f);
    EXPECT_FLOAT_EQ(funda->margem_fim, 2.0f);
    // A second call replaces the earlier range, 26 becoming 90.
    EXPECT_FLOAT_EQ(sozinha->alcance_fim, 90.0f);
    // A histerese: some só além de fim + margem e volta só aquém de fim − margem.
    EXPECT_TRUE(funda->dentro_do_alcance(91.0f));
    // The result depends on the previous answer, so the order of these calls matters. With end 90
    // and margin 2 the limits are 92 and 88: 91 is still visible, 92.5 hides the node, 89 keeps it
    // hidden although it is nearer than 91, and 87.5 brings it back.
    EXPECT_FALSE(funda->dentro_do_alcance(92.5f));
    EXPECT_FALSE(funda->dentro_do_alcance(89.0f));
    EXPECT_TRUE(funda->dentro_do_alcance(87.5f));
}

TEST(ConstrutorOclusor, CaixaCentradaNaPosicao) {
    Construtor k;
    motor::No3D pai;
    // The size is the full extent around the centre: a height of 8.6 at y = 4.5 covers y from 0.2
    // to 8.8.
    auto* o = k.ocluir(pai, Vetor3(7.6f, 8.6f, 5.6f), Vetor3(0, 4.5f, 0));
    EXPECT_EQ(o->pai(), &pai);
    EXPECT_TRUE(perto(o->tamanho, Vetor3(7.6f, 8.6f, 5.6f)));
    EXPECT_TRUE(perto(o->posicao(), Vetor3(0, 4.5f, 0)));
}

}  // namespace
}  // namespace ididu
