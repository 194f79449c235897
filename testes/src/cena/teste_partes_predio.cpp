// Partes de prédio e calçamento: medidas e posições em metros de corpo, porta, janela, degraus, balcão,
// estrado, coluna, muro, escada, calçada, praça e pátio (tabelas de casos), colisores nas camadas certas
// e só onde devem existir, rampa da escada em que um raio e o personagem da física pisam, registro de
// medidas, nenhum sorteio tirado do gerador e paleta sem um nome.
#include "src/cena/componentes/partes_predio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "motor/fisica/objeto_colisao.hpp"
#include "motor/render/instancia_malha.hpp"
#include "testes/motor/fisica/cenario.hpp"

namespace ididu {
namespace {

using motor::Aabb;
using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

::testing::AssertionResult perto(const Vetor3& a, const Vetor3& b, float folga = 1e-3f) {
    // The margin applies to each axis separately, not to the distance between the points. On
    // failure the message prints both vectors.
    if (std::abs(a.x - b.x) <= folga && std::abs(a.y - b.y) <= folga && std::abs(a.z - b.z) <= folga)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// Filhos diretos de malha, na ordem feita.
std::vector<motor::InstanciaMalha*> malhas(const motor::No& no) {
    // Tests address pieces by index in this list, so the order in which a part creates its meshes
    // is fixed by them. Meshes inside a child group are not included.
    std::vector<motor::InstanciaMalha*> v;
    for (motor::No* f : no.filhos())
        if (auto* m = dynamic_cast<motor::InstanciaMalha*>(f)) v.push_back(m);
    return v;
}

// Todos os colisores abaixo de `no`.
std::vector<motor::CorpoEstatico*> colisores(const motor::No& no) {
    std::vector<motor::CorpoEstatico*> v;
    // Walks depth first. It is a std::function because a plain lambda cannot call itself by name,
    // and it also goes down into the bodies it finds.
    std::function<void(const motor::No&)> andar = [&](const motor::No& n) {
        for (motor::No* f : n.filhos()) {
            if (auto* c = dynamic_cast<motor::CorpoEstatico*>(f)) v.push_back(c);
            andar(*f);
        }
    };
    andar(no);
    return v;
}

Vetor3 tamanho(const motor::InstanciaMalha* m) {
    // Size of the mesh in its own space, before the rotation or scale of the node; caixa_pai below
    // takes these into account.
    return m->malha()->aabb().tamanho;
}
// Caixa da peça no espaço do pai.
Aabb caixa_pai(const motor::InstanciaMalha* m) {
    return m->malha()->aabb().transformada(m->transformacao());
}

Vetor3 tamanho_caixa(const motor::CorpoEstatico* c) {
    auto f = std::dynamic_pointer_cast<const motor::FormaCaixa>(c->forma(0));
    // A body whose first shape is not a box gives −1 on each axis, so the size check fails with a
    // readable message instead of dereferencing null.
    return f ? f->tamanho() : Vetor3(-1);
}

// Os nomes da paleta padrão em materiais lisos distintos: as texturas de ruído não importam aqui e
// custam segundos por kit.
void paleta_lisa(Construtor& k) {
    // Seventeen names receive greys from 0.05 to 0.85. Distinct materials let a test tell from the
    // pointer which name a part used; with a shared one, a swap of names would go unnoticed.
    float tom = 0.05f;
    for (const char* nome : {"pedra", "parede", "laje", "pedra_clara", "entalhe", "meio_fio", "marmore",
                             "bronze", "ferro", "madeira", "madeira_escura", "escuro", "telha_verde",
                             "reboco", "folhagem", "janela", "ouro_velho"}) {
        k.mat[nome] = k.material(motor::Cor(tom, tom, tom));
        tom += 0.05f;
    }
}

// Material da tabela sem criar a entrada.
std::shared_ptr<motor::Material> pegar(const Construtor& k, const char* nome) {
    // operator[] on the map would insert an empty entry for an absent name, and the last palette
    // test requires the table to stay empty.
    auto it = k.mat.find(nome);
    return it == k.mat.end() ? nullptr : it->second;
}

// Kit com a paleta, como todo construtor de cena faz antes de montar.
class PartesPredio : public ::testing::Test {
  protected:
    // The root is named because the records store the name of the node a part was built into, and
    // the tests compare it with "Loja".
    PartesPredio() {
        paleta_lisa(k);
        raiz.definir_nome("Loja");
    }
    Construtor k;
    motor::No3D raiz;
};

TEST_F(PartesPredio, CorpoRegistraAndaresArredondadosParaCima) {
    struct Caso {
        float altura;
        int andares;
    };
    // The expected values fit altura / 3 rounded to the nearest with halves going up, and at least
    // one storey: 4.5 gives 1.5 and so 2, 7.4 gives 2.47 and so 2, 7.5 gives 2.5 and so 3, and 1.2
    // gives 0.4 and is raised to 1.
    for (const Caso& c : {Caso{4.5f, 2}, Caso{7.4f, 2}, Caso{1.2f, 1}, Caso{3.0f, 1}, Caso{7.5f, 3}}) {
        // A new builder for each case keeps its list at one record. The root is shared and simply
        // collects the buildings.
        Construtor kit;
        paleta_lisa(kit);
        corpo_predio(kit, raiz, 6, c.altura, 5, kit.mat["parede"], kit.mat["pedra_clara"]);
        ASSERT_EQ(kit.medidas.size(), 1u);
        const motor::Valor& m = kit.medidas[0];
        EXPECT_EQ(m["tipo"], "predio");
        EXPECT_EQ(m["no"], "Loja");
        EXPECT_FLOAT_EQ(m["altura"].get<float>(), c.altura);
        EXPECT_EQ(m["andares"].get<int>(), c.andares) << c.altura;
    }
}

TEST_F(PartesPredio, CorpoComSocoCornijaPilastrasEColisorDoMundo) {
    const float w = 10, h = 7.4f, d = 6, f = d / 2;
    corpo_predio(k, raiz, w, h, d, k.mat["parede"], k.mat["entalhe"], 4);
    const auto ms = malhas(raiz);
    // Four base meshes come first, then a shaft and a capital for each of the four pilasters,
    // twelve in all. Shafts therefore sit at indices 4, 6, 8, 10 and capitals right after them.
    ASSERT_EQ(ms.size(), 4u + 2u * 4u);
    EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(w, h, d)));
    EXPECT_TRUE(perto(ms[0]->posicao(), Vetor3(0, h / 2, 0)));
    EXPECT_EQ(ms[0]->material_override, k.mat["parede"]);
    // Soco no chão, cornija acima do topo.
    EXPECT_NEAR(caixa_pai(ms[1]).posicao.y, 0.0f, 1e-4f);
    EXPECT_TRUE(perto(tamanho(ms[1]), Vetor3(w + 0.3f, 0.55f, d + 0.3f)));
    // The cornice is 0.18 high and ends 0.15 above the body, so it overlaps the top of the wall by
    // 0.03 and leaves no gap.
    EXPECT_NEAR(caixa_pai(ms[3]).fim().y, h + 0.15f, 1e-4f);
    EXPECT_TRUE(perto(tamanho(ms[3]), Vetor3(w + 0.8f, 0.18f, d + 0.8f)));
    for (size_t i = 1; i < ms.size(); ++i) EXPECT_EQ(ms[i]->material_override, k.mat["entalhe"]);

    // Primeira e última a 0.3 dos cantos, todas na face da frente.
    const float xs[] = {-4.7f, -1.5667f, 1.5667f, 4.7f};
    for (int i = 0; i < 4; ++i) {
        const auto* fuste = ms[4 + 2 * size_t(i)];
        const auto* capitel = ms[5 + 2 * size_t(i)];
        // With h = 7.4 the shaft is 6.9 high and runs from 0.3 to 7.2. Its centre is 0.12 in front
        // of the face and it is 0.3 deep, so 0.03 of it stays inside the wall.
        EXPECT_TRUE(perto(fuste->posicao(), Vetor3(xs[i], (h - 0.5f) / 2 + 0.3f, f + 0.12f))) << i;
        EXPECT_TRUE(perto(tamanho(fuste), Vetor3(0.6f, h - 0.5f, 0.3f)));
        EXPECT_GT(caixa_pai(fuste).posicao.z, f - 0.1f);
        EXPECT_TRUE(perto(capitel->posicao(), Vetor3(xs[i], h - 0.4f, f + 0.14f))) << i;
    }

    const auto cs = colisores(raiz);
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0]->camada_colisao(), Construtor::CAMADA_MUNDO);
    // A mask of zero means the wall looks for nothing itself; moving bodies find it through its
    // layer.
    EXPECT_EQ(cs[0]->mascara_colisao(), 0u);
    // The collider is the plain body box. The plinth, cornice and pilasters stick out of it
    // without collision.
    EXPECT_TRUE(perto(tamanho_caixa(cs[0]), Vetor3(w, h, d)));
    EXPECT_TRUE(perto(cs[0]->posicao(), Vetor3(0, h / 2, 0)));
}

TEST_F(PartesPredio, MenosDeDuasPilastrasNenhuma) {
    // Pilasters are spread over n − 1 gaps, so one alone has no gap to define it. Zero and
    // negative counts are covered too, and the four base meshes must remain.
    for (int n : {1, 0, -3}) {
        motor::No3D r;
        corpo_predio(k, r, 10, 6, 6, k.mat["parede"], k.mat["entalhe"], n);
        EXPECT_EQ(malhas(r).size(), 4u) << n;
    }
    motor::No3D r;
    corpo_predio(k, r, 10, 6, 6, k.mat["parede"], k.mat["entalhe"], 2);
    const auto ms = malhas(r);
    ASSERT_EQ(ms.size(), 8u);
    // Two is the smallest count that builds anything, with one pilaster at each end of the front.
    EXPECT_NEAR(ms[4]->posicao().x, -4.7f, 1e-4f);
    EXPECT_NEAR(ms[6]->posicao().x, 4.7f, 1e-4f);
}

TEST_F(PartesPredio, PortaComArcoNaAlturaPadrao) {
    // The call below leaves width and height to their defaults. These constants repeat them, with
    // h at 2.5 as the record confirms.
    const float x = 1.5f, face = 3.0f, w = 1.8f, h = Escala::PORTA;
    porta(k, raiz, x, face);
    ASSERT_EQ(k.medidas.size(), 1u);
    EXPECT_EQ(k.medidas[0]["tipo"], "porta");
    EXPECT_EQ(k.medidas[0]["no"], "Loja");
    EXPECT_FLOAT_EQ(k.medidas[0]["altura"].get<float>(), 2.5f);
    EXPECT_FLOAT_EQ(k.medidas[0]["largura"].get<float>(), 1.8f);
    // A door adds no collision of its own; the body of the building is what blocks the way.
    EXPECT_TRUE(colisores(raiz).empty());

    const auto ms = malhas(raiz);
    // Vão, 2 × (folha, 2 ferragens, maçaneta), 2 ombreiras, soleira, arco, fundo do arco, fecho.
    ASSERT_EQ(ms.size(), 1u + 8u + 2u + 1u + 3u);
    const Aabb vao = caixa_pai(ms[0]);
    EXPECT_EQ(ms[0]->material_override, k.mat["escuro"]);
    EXPECT_NEAR(vao.posicao.y, 0.0f, 1e-4f);
    EXPECT_NEAR(vao.fim().y, h, 1e-4f);
    EXPECT_NEAR(vao.tamanho.x, w, 1e-4f);
    // Folhas lado a lado no vão, um pouco à frente da face.
    for (size_t lado : {1u, 5u}) {
        EXPECT_EQ(ms[lado]->material_override, k.mat["madeira"]);
        // Each leaf is 0.864 wide and centred 0.45 from the middle, which leaves 0.036 between the
        // leaves and 0.018 at each jamb.
        EXPECT_TRUE(perto(tamanho(ms[lado]), Vetor3(w * 0.48f, h - 0.08f, 0.1f)));
        EXPECT_GT(ms[lado]->posicao().z, face);
        EXPECT_NEAR(ms[lado + 1]->posicao().y, 0.55f, 1e-4f);
        EXPECT_NEAR(ms[lado + 2]->posicao().y, h - 0.6f, 1e-4f);
        EXPECT_EQ(ms[lado + 3]->material_override, k.mat["bronze"]);
    }
    EXPECT_NEAR(ms[1]->posicao().x, x - w * 0.25f, 1e-4f);
    EXPECT_NEAR(ms[5]->posicao().x, x + w * 0.25f, 1e-4f);
    // Ombreiras encostadas no vão.
    EXPECT_NEAR(caixa_pai(ms[9]).fim().x, vao.posicao.x, 1e-3f);
    EXPECT_NEAR(caixa_pai(ms[10]).posicao.x, vao.fim().x, 1e-3f);

    // Arco de pé: raio R em x, 0.62 R acima da porta, 0.2 de espessura em z.
    const float r = w / 2 + 0.32f;
    const Aabb arco = caixa_pai(ms[12]);
    EXPECT_NEAR(arco.posicao.x, x - r, 1e-3f);
    EXPECT_NEAR(arco.fim().x, x + r, 1e-3f);
    EXPECT_NEAR(arco.fim().y, h + 0.62f * r, 1e-3f);
    // The small size in z also shows that the ring was stood upright; lying flat it would be deep
    // in z.
    EXPECT_NEAR(arco.tamanho.z, 0.2f, 1e-3f);
    EXPECT_EQ(ms[13]->material_override, k.mat["escuro"]);
    // The dark backing is flatter than the arch and ends at 2.5 + 0.54 = 3.04, so it stays below
    // the outer edge of the stone.
    EXPECT_NEAR(caixa_pai(ms[13]).fim().y, h + 0.6f * w / 2, 1e-3f);
    EXPECT_NEAR(ms[14]->posicao().y, h + 0.62f * r - 0.08f, 1e-4f);
}

TEST_F(PartesPredio, PortaSemArcoTemVerga) {
    porta(k, raiz, 0, 2.0f, 1.2f, 2.4f, false);
    const auto ms = malhas(raiz);
    // The three arch pieces give way to one lintel: 15 − 3 + 1 = 13. It comes last in the list, is
    // 0.7 wider than the opening and rests on the top of it.
    ASSERT_EQ(ms.size(), 13u);
    EXPECT_TRUE(perto(tamanho(ms.back()), Vetor3(1.9f, 0.36f, 0.38f)));
    EXPECT_NEAR(caixa_pai(ms.back()).posicao.y, 2.4f, 1e-4f);
    EXPECT_FLOAT_EQ(k.medidas[0]["largura"].get<float>(), 1.2f);
}

TEST_F(PartesPredio, JanelaAcesaComMoldura) {
    // y is the centre height of the window, not its sill: with h = 1.3 the glass goes from 1.25 to
    // 2.55. Width and height repeat the defaults that the call uses.
    const float x = -2, y = 1.9f, face = 3, w = 1.1f, h = 1.3f;
    janela(k, raiz, x, y, face);
    const auto ms = malhas(raiz);
    ASSERT_EQ(ms.size(), 7u);
    EXPECT_EQ(ms[0]->material_override, k.mat["janela"]);
    // The glass is 0.12 deep and centred 0.02 behind the face, so its front stands 0.04 outside
    // the wall. It is visible without cutting a hole in the body.
    EXPECT_TRUE(perto(ms[0]->posicao(), Vetor3(x, y, face - 0.02f)));
    EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(w, h, 0.12f)));
    // Peitoril logo abaixo do vidro, verga logo acima.
    EXPECT_NEAR(caixa_pai(ms[3]).fim().y, y - h / 2, 1e-4f);
    EXPECT_NEAR(caixa_pai(ms[4]).posicao.y, y + h / 2, 1e-4f);
    // The crossbar sits above the middle, at 1.9 + 0.156 = 2.056.
    EXPECT_NEAR(ms[6]->posicao().y, y + h * 0.12f, 1e-4f);
    EXPECT_EQ(ms[5]->material_override, k.mat["madeira_escura"]);
    EXPECT_TRUE(colisores(raiz).empty());
    // Windows leave no record, so a list of measurements cannot be used to count them.
    EXPECT_TRUE(k.medidas.empty());
}

TEST_F(PartesPredio, DegrausDescemParaFora) {
    struct Caso {
        int quantos;
        float espelho, piso;
    };
    for (const Caso& c : {Caso{2, 0.15f, 0.45f}, Caso{3, 0.18f, 0.5f}, Caso{1, 0.2f, 0.4f}}) {
        motor::No3D r;
        const float face = 2.5f, largura = 2.0f;
        // The first block is the one against the wall and the highest. For two steps of 0.15 and
        // 0.45 the tops are 0.30 and 0.15, the back edges 2.5 and 2.95, and the widths 2.4 and
        // 2.8.
        degraus(k, r, largura, face, c.quantos, c.espelho, c.piso);
        const auto ms = malhas(r);
        ASSERT_EQ(ms.size(), size_t(c.quantos));
        for (int i = 0; i < c.quantos; ++i) {
            const Aabb a = caixa_pai(ms[size_t(i)]);
            // Each block stands on the ground rather than on the one before, so no step shows an
            // open underside.
            EXPECT_NEAR(a.posicao.y, 0.0f, 1e-4f);
            EXPECT_NEAR(a.fim().y, c.espelho * float(c.quantos - i), 1e-4f);
            EXPECT_NEAR(a.posicao.z, face + c.piso * float(i), 1e-4f);
            EXPECT_NEAR(a.tamanho.x, largura + 0.4f * float(i + 1), 1e-4f);
            EXPECT_NEAR(a.centro().x, 0.0f, 1e-4f);
        }
        // These steps are only visual; a stair that must be walked on is built with escada, which
        // has a ramp collider.
        EXPECT_TRUE(colisores(r).empty());
    }
}

TEST_F(PartesPredio, BalcaoPaineisColisorDeObjetoEMateriais) {
    struct Caso {
        float largura;
        size_t paineis;
    };
    // The centre has a y of its own, which is the floor under the counter and not the middle of
    // its height. With 0.2 the top surface ends at 1.3.
    const Vetor3 c(1, 0.2f, -2);
    // A narrow counter still gets two panels. The 4.4 and 8 m rows show the number growing with
    // the width.
    for (const Caso& caso : {Caso{1.0f, 2}, Caso{4.4f, 4}, Caso{8.0f, 7}}) {
        Construtor kit;
        paleta_lisa(kit);
        motor::No3D r;
        r.definir_nome("Banco");
        balcao(kit, r, c, caso.largura);
        const auto ms = malhas(r);
        // Corpo, tampo, pé, painéis, corrimão.
        ASSERT_EQ(ms.size(), 3u + caso.paineis + 1u) << caso.largura;
        const float w = caso.largura, h = Escala::BALCAO;
        EXPECT_EQ(ms[0]->material_override, kit.mat["madeira"]);
        EXPECT_EQ(ms[1]->material_override, kit.mat["madeira_escura"]);
        EXPECT_NEAR(caixa_pai(ms[1]).fim().y, c.y + h, 1e-4f);
        EXPECT_NEAR(caixa_pai(ms[0]).posicao.y, c.y, 1e-4f);
        // Painéis repartem a frente (+z, lado do freguês) sem se tocar.
        for (size_t i = 0; i < caso.paineis; ++i) {
            const auto* p = ms[3 + i];
            EXPECT_NEAR(p->posicao().x, c.x - w / 2 + w * (float(i) + 0.5f) / float(caso.paineis), 1e-4f);
            EXPECT_NEAR(p->posicao().z, c.z + 0.37f, 1e-4f);
            // A panel is 0.22 narrower than its share of the front. For 4.4 m that is 1.1 − 0.22 =
            // 0.88, which leaves 0.22 between neighbours and 0.11 at each end.
            EXPECT_NEAR(tamanho(p).x, w / float(caso.paineis) - 0.22f, 1e-4f);
        }
        EXPECT_EQ(ms.back()->material_override, kit.mat["bronze"]);
        const auto cs = colisores(r);
        ASSERT_EQ(cs.size(), 1u);
        // The counter goes to the object layer, unlike walls, columns and stairs, which are on the
        // world layer.
        EXPECT_EQ(cs[0]->camada_colisao(), Construtor::CAMADA_OBJETO);
        EXPECT_EQ(cs[0]->mascara_colisao(), 0u);
        // The box is 0.3 wider than the nominal width, while the record below keeps the nominal
        // one.
        EXPECT_TRUE(perto(tamanho_caixa(cs[0]), Vetor3(w + 0.3f, h, 0.95f)));
        EXPECT_TRUE(perto(cs[0]->posicao(), c + Vetor3(0, h / 2, 0)));
        ASSERT_EQ(kit.medidas.size(), 1u);
        EXPECT_EQ(kit.medidas[0]["tipo"], "balcao");
        EXPECT_EQ(kit.medidas[0]["no"], "Banco");
        EXPECT_FLOAT_EQ(kit.medidas[0]["altura"].get<float>(), 1.1f);
        EXPECT_FLOAT_EQ(kit.medidas[0]["largura"].get<float>(), w);
    }
    // Materiais dados e altura própria.
    motor::No3D r;
    balcao(k, r, Vetor3(0), 2.4f, k.mat["pedra_clara"], k.mat["marmore"], 1.0f);
    const auto ms = malhas(r);
    EXPECT_EQ(ms[0]->material_override, k.mat["pedra_clara"]);
    EXPECT_EQ(ms[1]->material_override, k.mat["marmore"]);
    EXPECT_NEAR(caixa_pai(ms[1]).fim().y, 1.0f, 1e-4f);
}

TEST_F(PartesPredio, EstradoJuntasEAlturaDoAtendente) {
    struct Caso {
        float largura;
        size_t juntas;
    };
    // One joint for each whole half metre: 3.6 and 3.5 give seven, 1.0 gives two, and 0.4 has room
    // for none.
    for (const Caso& c : {Caso{3.6f, 7}, Caso{3.5f, 7}, Caso{0.4f, 0}, Caso{1.0f, 2}}) {
        motor::No3D r;
        const Vetor3 centro(0, 0, -1.2f);
        // The return value is the height of the platform, so the caller can stand the attendant on
        // it without knowing the scale constant.
        EXPECT_FLOAT_EQ(estrado(k, r, centro, c.largura), Escala::ESTRADO);
        const auto ms = malhas(r);
        ASSERT_EQ(ms.size(), 1u + c.juntas) << c.largura;
        EXPECT_EQ(ms[0]->material_override, k.mat["madeira_escura"]);
        EXPECT_NEAR(caixa_pai(ms[0]).fim().y, 0.55f, 1e-4f);
        EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(c.largura, 0.55f, 1.1f)));
        for (size_t i = 0; i < c.juntas; ++i) {
            // Joints are counted from the left edge, so they need not be centred: at 3.6 m they go
            // from −1.55 to 1.45.
            EXPECT_NEAR(ms[1 + i]->posicao().x, -c.largura / 2 + 0.5f * (float(i) + 0.5f), 1e-4f);
            // Each joint starts 5 mm below the surface, so it is sunk into the wood and does not
            // float over it.
            EXPECT_NEAR(caixa_pai(ms[1 + i]).posicao.y, 0.55f - 0.005f, 1e-4f);
            EXPECT_NEAR(ms[1 + i]->posicao().z, -1.2f, 1e-4f);
        }
        EXPECT_TRUE(colisores(r).empty());
    }
    motor::No3D r;
    // With explicit depth and height the result is the given height, not the default.
    EXPECT_FLOAT_EQ(estrado(k, r, Vetor3(0), 2, 0.9f, 0.4f), 0.4f);
    EXPECT_TRUE(k.medidas.empty());
}

TEST_F(PartesPredio, ColunaMonumentalFusteFaixasRelevosEColisorDeOitoMetros) {
    // coluna adds the transforms of its reliefs to this list instead of building them, so several
    // columns can share a single multimesh made afterwards.
    std::vector<Transformacao> relevos;
    const float r = 0.6f, t = 15.0f;
    auto* c = coluna(k, raiz, Vetor3(3, 0, -4), t, r, relevos);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pai(), &raiz);
    EXPECT_TRUE(perto(c->posicao(), Vetor3(3, 0, -4)));
    // Three bands × eight faces × two reliefs, one below and one above the band, make 48.
    EXPECT_EQ(relevos.size(), 48u);
    ASSERT_EQ(k.medidas.size(), 1u);
    EXPECT_EQ(k.medidas[0]["tipo"], "coluna");
    EXPECT_FLOAT_EQ(k.medidas[0]["altura"].get<float>(), 15.0f);
    EXPECT_EQ(k.medidas[0]["pos"], motor::Valor::array({3.0f, 0.0f, -4.0f}));

    const auto ms = malhas(*c);
    // Soco, base, fuste, 3 faixas, capitel.
    ASSERT_EQ(ms.size(), 7u);
    const Aabb fuste = caixa_pai(ms[2]);
    // The shaft takes the height minus 3.4: 15 − 3.4 = 11.6, from 1.2 to 12.8.
    EXPECT_NEAR(fuste.tamanho.y, 11.6f, 1e-3f);
    EXPECT_NEAR(fuste.posicao.y, 1.2f, 1e-3f);
    EXPECT_NEAR(fuste.fim().y, t - 2.2f, 1e-3f);
    // The bands divide the shaft into four equal parts of 2.9: 1.2 + 2.9 = 4.1, then 7.0 and 9.9.
    const float faixas[] = {4.1f, 7.0f, 9.9f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(ms[3 + size_t(i)]->posicao().y, faixas[i], 1e-3f);
        EXPECT_EQ(ms[3 + size_t(i)]->material_override, k.mat["entalhe"]);
    }
    EXPECT_NEAR(caixa_pai(ms[6]).fim().y, t - 0.1f, 1e-3f);
    EXPECT_NEAR(caixa_pai(ms[0]).posicao.y, 0.0f, 1e-4f);
    // Oitavado virado 22.5°: uma face de frente para +z.
    EXPECT_NEAR(ms[2]->rotacao_graus().y, 22.5f, 1e-3f);

    const auto cs = colisores(*c);
    ASSERT_EQ(cs.size(), 1u);
    auto cil = std::dynamic_pointer_cast<const motor::FormaCilindro>(cs[0]->forma(0));
    ASSERT_TRUE(cil);
    // Collision stops at 8 m although the column has 15, with its centre at 4 so that it starts on
    // the ground. The radius of 0.81 is wider than the shaft.
    EXPECT_FLOAT_EQ(cil->altura(), 8.0f);
    EXPECT_FLOAT_EQ(cil->raio(), 1.35f * r);
    EXPECT_TRUE(perto(cs[0]->posicao(), Vetor3(0, 4, 0)));
    EXPECT_EQ(cs[0]->camada_colisao(), Construtor::CAMADA_MUNDO);

    // Relevos aos pares por face, 0.62 abaixo e acima de cada faixa.
    EXPECT_NEAR(relevos[0].origem.y, 4.1f - 0.62f, 1e-3f);
    EXPECT_NEAR(relevos[1].origem.y, 4.1f + 0.62f, 1e-3f);
    // The list goes band by band, so the last entry is the upper relief of the highest band.
    EXPECT_NEAR(relevos[47].origem.y, 9.9f + 0.62f, 1e-3f);
}

TEST_F(PartesPredio, ColunaBaixaNaoTemFusteDeAlturaNegativa) {
    std::vector<Transformacao> relevos;
    // Here the shaft would measure 3 − 3.4 = −0.4, which must be held at zero so that no mesh is
    // built inside out. The pieces and their indices stay the same apart from having one band
    // instead of three.
    auto* c = coluna(k, raiz, Vetor3(0), 3.0f, 0.5f, relevos, 1);
    const auto ms = malhas(*c);
    ASSERT_EQ(ms.size(), 5u);
    EXPECT_NEAR(caixa_pai(ms[2]).tamanho.y, 0.0f, 1e-4f);
    EXPECT_EQ(relevos.size(), 16u);
    EXPECT_FLOAT_EQ(k.medidas[0]["altura"].get<float>(), 3.0f);
}

TEST_F(PartesPredio, RelevosDaColunaNumLoteGiradoFicamNasFaces) {
    motor::No3D mundo;
    auto* lote = mundo.criar_filho<motor::No3D>("Lote");
    // The lot is moved and turned so that local and world coordinates differ. A relief stored
    // relative to the column or to the lot would fail the distance check below.
    lote->definir_posicao_rotacao(Vetor3(40, 0.5f, -12), Vetor3(0, 30, 0));
    std::vector<Transformacao> relevos;
    const float r = 0.55f;
    auto* c = coluna(k, *lote, Vetor3(2, 0, 3), 15.0f, r, relevos, 2);
    ASSERT_EQ(relevos.size(), 32u);
    const Vetor3 eixo = c->posicao_global();
    // Distance from the axis to the middle of a flat side: 0.97 × 0.55 × cos 22.5° is about 0.493.
    // The relief centre lies 0.01 inside that face, so it stays partly embedded.
    const float distancia = 0.97f * r * std::cos(motor::radianos(22.5f)) - 0.01f;
    for (size_t i = 0; i < relevos.size(); ++i) {
        const Transformacao& t = relevos[i];
        Vetor3 radial = t.origem - eixo;
        // Height is dropped so that just the horizontal distance to the axis is measured.
        radial.y = 0;
        EXPECT_NEAR(glm::length(radial), distancia, 1e-3f) << i;
        // A frente do losango aponta para fora, na normal da face; a face j fica a 30 + 45 j no mundo.
        const Vetor3 frente = glm::normalize(t.aplicar_vetor(Vetor3(0, 0, 1)));
        EXPECT_TRUE(perto(frente, glm::normalize(radial), 1e-3f)) << i;
        // Two consecutive entries share a face and eight faces make a band, so i / 2 % 8 gives the
        // face. Index 5 is face 2 at 120 degrees, and index 16 starts the second band at 30
        // degrees again.
        const float a = motor::radianos(30.0f + 45.0f * float(i / 2 % 8));
        EXPECT_TRUE(perto(glm::normalize(radial), Vetor3(std::sin(a), 0, std::cos(a)), 1e-3f)) << i;
        // O quadrado girado 45° no próprio eixo: o x local sobe em diagonal.
        EXPECT_NEAR(std::abs(glm::normalize(t.aplicar_vetor(Vetor3(1, 0, 0))).y), std::sqrt(0.5f), 1e-3f);
    }

    // The transforms are already in world space, so the node goes under the untransformed root.
    // Under the lot, its position and rotation would be applied twice.
    auto* no = relevos_multimesh(k, mundo, relevos);
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->nome(), "Relevos");
    EXPECT_EQ(no->pai(), &mundo);
    EXPECT_FALSE(no->sombra);
    ASSERT_EQ(no->multimalha->contagem(), 32u);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_TRUE(no->multimalha->transformacao(i).quase_igual(relevos[i])) << i;
    EXPECT_TRUE(perto(no->multimalha->malha->aabb().tamanho, Vetor3(0.28f, 0.28f, 0.05f)));
    // The material belongs to the shared mesh and the override stays null, so code that looks for
    // materials here has to read the mesh.
    EXPECT_EQ(no->multimalha->malha->material(0), k.mat["entalhe"]);
    EXPECT_EQ(no->material_override, nullptr);
    ASSERT_NE(no->meta("instancias"), nullptr);
    EXPECT_EQ(no->meta("instancias")->size(), 32u);
    // The metadata holds the same transforms as plain values, in the same order, and reading one
    // back must give the original placement.
    EXPECT_TRUE(Construtor::transformacao_de_valor((*no->meta("instancias"))[5]).quase_igual(relevos[5]));
}

TEST_F(PartesPredio, RelevosDeListaVaziaENovoLado) {
    // An empty list still returns a node, with zero instances, so callers do not need a special
    // case. The second argument changes the side of the square but not its thickness.
    auto* no = relevos_multimesh(k, raiz, {}, 0.4f);
    EXPECT_EQ(no->multimalha->contagem(), 0u);
    EXPECT_TRUE(perto(no->multimalha->malha->aabb().tamanho, Vetor3(0.4f, 0.4f, 0.05f)));
}

TEST_F(PartesPredio, MuroAoLongoDaLinhaComCapa) {
    // The points are about 0.042 apart, too close to define a direction, so nothing is created.
    muro(k, raiz, Vetor2(1, 1), Vetor2(1.03f, 1.03f));
    EXPECT_EQ(raiz.contar_filhos(), 0u);

    // A 3-4-5 triangle keeps the numbers simple: the length is 5 and the middle is at (1.5, 2).
    // The y of a Vetor2 becomes z in the world.
    muro(k, raiz, Vetor2(0, 0), Vetor2(3, 4));
    auto ms = malhas(raiz);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(0.55f, 0.9f, 5)));
    EXPECT_TRUE(perto(ms[0]->posicao(), Vetor3(1.5f, 0.45f, 2)));
    EXPECT_EQ(ms[0]->material_override, k.mat["pedra_clara"]);
    // O comprimento corre do primeiro ponto ao segundo.
    EXPECT_TRUE(perto(ms[0]->transformacao().aplicar(Vetor3(0, 0, 2.5f)), Vetor3(3, 0.45f, 4)));
    // The cap is 0.16 wider and 0.1 longer than the wall. At 0.12 thick and centred at 0.96, its
    // underside rests exactly on the top at 0.9.
    EXPECT_TRUE(perto(tamanho(ms[1]), Vetor3(0.71f, 0.12f, 5.1f)));
    EXPECT_NEAR(ms[1]->posicao().y, 0.96f, 1e-4f);
    EXPECT_EQ(ms[1]->material_override, k.mat["entalhe"]);
    auto cs = colisores(raiz);
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0]->camada_colisao(), Construtor::CAMADA_MUNDO);
    EXPECT_TRUE(perto(tamanho_caixa(cs[0]), Vetor3(0.55f, 0.9f, 5)));
    // The angle is atan2(dx, dz), about 36.87 degrees, because the length of the wall runs along
    // local z. With the arguments swapped the collider would cross the visible wall.
    EXPECT_NEAR(cs[0]->rotacao_graus().y, motor::graus(std::atan2(3.0f, 4.0f)), 1e-2f);

    motor::No3D r;
    // The last argument turns the collider off, leaving wall and cap. Since this wall runs along
    // x, its length shows up in the x of the box seen from the parent.
    muro(k, r, Vetor2(0, 0), Vetor2(-6, 0), 2.0f, 0.4f, k.mat["marmore"], false);
    EXPECT_TRUE(colisores(r).empty());
    ms = malhas(r);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0]->material_override, k.mat["marmore"]);
    EXPECT_NEAR(caixa_pai(ms[0]).tamanho.x, 6.0f, 1e-3f);
    EXPECT_NEAR(caixa_pai(ms[0]).fim().y, 2.0f, 1e-4f);
}

TEST_F(PartesPredio, EscadaDegrausRampaECorrimaos) {
    struct Caso {
        Vetor3 base, topo;
        int degraus;
        float inclinacao;
    };
    // The step counts fit the smallest number that keeps each rise at 0.18 or less: 1.5 / 0.18 =
    // 8.33 gives 9, 0.2 gives 2, 0.36 gives 2 and 3.6 gives 20. The angle is atan(height / run),
    // for example atan(1.5 / 6) = 14.036 degrees.
    const Caso casos[] = {
        {Vetor3(0, 0, 0), Vetor3(0, 1.5f, 6), 9, 14.036f},
        {Vetor3(2, 1, 2), Vetor3(2 + 3, 1.2f, 2 - 4), 2, 2.291f},
        {Vetor3(0, 0, 0), Vetor3(-2, 0.36f, 0), 2, 10.204f},
        {Vetor3(0, 0, 0), Vetor3(0, 3.6f, 8), 20, 24.228f},
    };
    for (const Caso& c : casos) {
        Construtor kit;
        paleta_lisa(kit);
        motor::No3D pai;
        escada(kit, pai, c.base, c.topo, 3.0f);
        // The whole stair is a single group placed at the foot, so the checks below work in its
        // local space, where z is the distance walked and y the height climbed.
        ASSERT_EQ(pai.contar_filhos(), 1u);
        auto* g = dynamic_cast<motor::No3D*>(pai.filho(0));
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(perto(g->posicao(), c.base));
        // +z do grupo do pé para o topo.
        const Vetor3 rumo = glm::normalize(Vetor3(c.topo.x - c.base.x, 0, c.topo.z - c.base.z));
        EXPECT_TRUE(perto(g->transformacao().aplicar_vetor(Vetor3(0, 0, 1)), rumo));

        const auto ms = malhas(*g);
        ASSERT_EQ(ms.size(), size_t(c.degraus) + 2u);
        const float h = c.topo.y - c.base.y;
        const float l = glm::length(Vetor2(c.topo.x - c.base.x, c.topo.z - c.base.z));
        // Blocos maciços do chão; o último chega à altura do topo e ao fim do percurso.
        for (int i = 0; i < c.degraus; ++i) {
            const Aabb a = caixa_pai(ms[size_t(i)]);
            EXPECT_NEAR(a.posicao.y, 0.0f, 1e-4f);
            EXPECT_NEAR(a.fim().y, h * float(i + 1) / float(c.degraus), 1e-4f);
        }
        EXPECT_NEAR(caixa_pai(ms[size_t(c.degraus) - 1]).fim().y, h, 1e-4f);
        // The last block ends at the full run, so its centre is half a depth earlier: in the first
        // row 6 − 6 / 18 = 5.667.
        EXPECT_NEAR(ms[size_t(c.degraus) - 1]->posicao().z, l - l / float(2 * c.degraus), 1e-4f);
        for (size_t s = 0; s < 2; ++s) {
            const auto* cm = ms[size_t(c.degraus) + s];
            // rfind with position 0 returns 0 only when the name starts with the text, so a suffix
            // that tells the two handrails apart is accepted.
            EXPECT_EQ(cm->nome().rfind("Corrimao", 0), 0u) << cm->nome();
            EXPECT_EQ(cm->material_override, kit.mat["entalhe"]);
            EXPECT_NEAR(std::abs(cm->posicao().x), 1.5f + 0.18f, 1e-4f);
        }

        const auto cs = colisores(*g);
        ASSERT_EQ(cs.size(), 1u);
        EXPECT_EQ(cs[0]->nome(), "RampaDaEscada");
        EXPECT_EQ(cs[0]->camada_colisao(), Construtor::CAMADA_MUNDO);
        // The ramp follows the slope: for 6 m by 1.5 m that is 6.185, plus 0.3 to cover the two
        // ends. It is the stair's only collider, so the blocks themselves do not stop anyone.
        const float s_rampa = std::sqrt(l * l + h * h);
        EXPECT_TRUE(perto(tamanho_caixa(cs[0]), Vetor3(3.0f, 0.2f, s_rampa + 0.3f)));
        // A rampa sobe para +z com a inclinação da escada.
        const Vetor3 eixo = cs[0]->transformacao().aplicar_vetor(Vetor3(0, 0, 1));
        // Turned to local space, the ramp axis must rise towards +z. A wrong sign would give the
        // same angle but negative, with the ramp going down into the steps.
        EXPECT_NEAR(motor::graus(std::atan2(eixo.y, eixo.z)), c.inclinacao, 1e-2f);

        ASSERT_EQ(kit.medidas.size(), 1u);
        EXPECT_EQ(kit.medidas[0]["tipo"], "escada");
        EXPECT_NEAR(kit.medidas[0]["altura"].get<float>(), h, 1e-4f);
        EXPECT_NEAR(kit.medidas[0]["comprimento"].get<float>(), l, 1e-4f);
        EXPECT_NEAR(kit.medidas[0]["inclinacao"].get<float>(), c.inclinacao, 1e-2f);
    }
}

TEST_F(PartesPredio, EscadaSemCorrimaoOuSemPercursoOuSemSubida) {
    escada(k, raiz, Vetor3(0), Vetor3(0, 1, 4), 2, false);
    ASSERT_EQ(raiz.contar_filhos(), 1u);
    for (auto* m : malhas(*raiz.filho(0))) EXPECT_NE(m->nome().rfind("Corrimao", 0), 0u);

    struct Caso {
        Vetor3 base, topo;
    };
    // The three refusals are a run of only 0.05 m, no rise at all, and a top lower than the base.
    // A descending stair has to be requested from its lower end.
    for (const Caso& c : {Caso{Vetor3(0), Vetor3(0.05f, 1, 0)}, Caso{Vetor3(0), Vetor3(0, 0, 5)},
                          Caso{Vetor3(0, 2, 0), Vetor3(0, 1, 5)}}) {
        motor::No3D r;
        Construtor kit;
        paleta_lisa(kit);
        escada(kit, r, c.base, c.topo, 2);
        EXPECT_EQ(r.contar_filhos(), 0u);
        // A refused stair must not leave a record either, or the measurements would list something
        // that does not exist.
        EXPECT_TRUE(kit.medidas.empty());
    }
}

TEST_F(PartesPredio, CalcadaComMeioFioDosDoisLados) {
    // The two points are 5 mm apart, so there is no usable direction and no pavement is made.
    calcada(k, raiz, Vetor2(2, 2), Vetor2(2.005f, 2), 3.0f);
    EXPECT_EQ(raiz.contar_filhos(), 0u);

    calcada(k, raiz, Vetor2(0, 0), Vetor2(8, 6), 3.0f);
    const auto ms = malhas(raiz);
    ASSERT_EQ(ms.size(), 3u);
    EXPECT_EQ(ms[0]->material_override, k.mat["laje"]);
    // The slab is 0.06 thick and centred at 0.015, so its surface is at 0.045 and part of it lies
    // below the ground.
    EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(3, 0.06f, 10)));
    EXPECT_TRUE(perto(ms[0]->posicao(), Vetor3(4, 0.015f, 3)));
    // Perpendicular (dz, −dx) normalizada: (0.6, −0.8).
    const Vetor2 lado(0.6f, -0.8f);
    for (size_t i = 0; i < 2; ++i) {
        const float s = i == 0 ? -1.0f : 1.0f;
        // 1.62 is half the width plus half the kerb, 1.5 + 0.12, so the kerb touches the slab
        // without overlapping it. The first kerb is on the negative side, at (3.028, 4.296).
        const Vetor2 c = Vetor2(4, 3) + lado * (s * 1.62f);
        EXPECT_TRUE(perto(ms[1 + i]->posicao(), Vetor3(c.x, 0.04f, c.y))) << i;
        EXPECT_TRUE(perto(tamanho(ms[1 + i]), Vetor3(0.24f, 0.1f, 10)));
        EXPECT_EQ(ms[1 + i]->material_override, k.mat["meio_fio"]);
        EXPECT_NEAR(ms[1 + i]->rotacao_graus().y, ms[0]->rotacao_graus().y, 1e-3f);
    }
    EXPECT_TRUE(colisores(raiz).empty());

    motor::No3D r;
    // Without kerbs just the slab remains.
    calcada(k, r, Vetor2(0, 0), Vetor2(0, 5), 2.0f, false);
    EXPECT_EQ(malhas(r).size(), 1u);
}

TEST_F(PartesPredio, PracaRedondaEPatioComMeiosFiosQueSeEncontram) {
    praca(k, raiz, Vetor3(5, 0.1f, -3), 9.0f);
    auto ms = malhas(raiz);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0]->material_override, k.mat["laje"]);
    // The round mesh is made of straight sides, so its box can fall a little short of 18; that is
    // why the margin is wider here.
    EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(18, 0.08f, 18), 2e-2f));
    EXPECT_TRUE(perto(ms[0]->posicao(), Vetor3(5, 0.12f, -3)));
    // Anel de 8.95 a 9.35, achatado a 0.18 da altura do tubo.
    const Aabb anel = caixa_pai(ms[1]);
    EXPECT_EQ(ms[1]->material_override, k.mat["meio_fio"]);
    // The ring is measured at its outer radius, 2 × 9.35 = 18.7. It is 0.4 wide but flattened to
    // 0.072 high, low enough to read as a kerb.
    EXPECT_NEAR(anel.tamanho.x, 2 * 9.35f, 2e-2f);
    EXPECT_NEAR(anel.tamanho.y, 0.4f * 0.18f, 1e-3f);
    EXPECT_NEAR(anel.centro().y, 0.13f, 1e-3f);
    EXPECT_TRUE(colisores(raiz).empty());

    motor::No3D r;
    const float sx = 12, sz = 7;
    patio(k, r, Vetor3(0, 0, 4), Vetor2(sx, sz));
    ms = malhas(r);
    ASSERT_EQ(ms.size(), 5u);
    EXPECT_TRUE(perto(tamanho(ms[0]), Vetor3(sx, 0.07f, sz)));
    EXPECT_TRUE(perto(ms[0]->posicao(), Vetor3(0, 0.02f, 4)));
    const Aabb longo = caixa_pai(ms[1]), curto = caixa_pai(ms[2]);
    // The near edge of the yard is at 4 − 3.5 = 0.5, and the inner side of the 0.24 kerb must fall
    // on it, so the kerb stays outside the paved area.
    EXPECT_NEAR(longo.posicao.z + 0.24f, 4 - sz / 2, 1e-4f);
    EXPECT_NEAR(curto.fim().x, -sx / 2, 1e-4f);
    // Os longos cobrem a ponta de fora dos curtos nos cantos.
    EXPECT_NEAR(longo.posicao.x, curto.posicao.x, 1e-4f);
    EXPECT_NEAR(caixa_pai(ms[3]).fim().x, caixa_pai(ms[4]).fim().x, 1e-4f);
    // The short kerbs have exactly the depth of the yard. The corners are filled by the long ones,
    // which avoids two blocks overlapping in the same place.
    EXPECT_NEAR(curto.tamanho.z, sz, 1e-4f);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(ms[i]->material_override, k.mat["meio_fio"]);
    EXPECT_TRUE(colisores(r).empty());
}

// Uma rua inteira com as partes todas, para comparar montagens.
void montar_rua(Construtor& k, motor::No3D& rua, std::vector<Transformacao>& relevos) {
    auto* loja = rua.criar_filho<motor::No3D>("Loja");
    // Materials are fetched with pegar so that this function can also run with an empty palette:
    // an absent name goes in as null and leaves no entry behind.
    corpo_predio(k, *loja, 8, 6.2f, 6, pegar(k, "reboco"), pegar(k, "pedra_clara"));
    porta(k, *loja, 0, 3.0f);
    janela(k, *loja, 2.6f, 1.9f, 3.0f);
    degraus(k, *loja, 2.4f, 3.0f);
    // The counter is built straight into the street, so its body becomes the second child, right
    // after the shop. The palette test below finds it by that index.
    balcao(k, rua, Vetor3(0, 0, 8), 3.6f);
    estrado(k, rua, Vetor3(0, 0, 6.8f), 3.6f);
    coluna(k, rua, Vetor3(-8, 0, 8), 15, 0.6f, relevos);
    // This must come after coluna, which fills the list; called earlier it would make a multimesh
    // with no instances.
    relevos_multimesh(k, rua, relevos);
    muro(k, rua, Vetor2(-10, 12), Vetor2(10, 12));
    escada(k, rua, Vetor3(6, 0, 8), Vetor3(6, 1.5f, 14), 3);
    calcada(k, rua, Vetor2(-10, 4), Vetor2(10, 4), 2.5f);
    praca(k, rua, Vetor3(0, 0, 20), 6);
    patio(k, rua, Vetor3(-6, 0, 20), Vetor2(5, 5));
}

void juntar_posicoes(const motor::No& no, std::vector<Transformacao>& saida) {
    for (motor::No* f : no.filhos()) {
        // The transforms are relative to the parent and are collected from the parent down. Nodes
        // that are not No3D add nothing, but their children are still visited.
        if (auto* n = dynamic_cast<motor::No3D*>(f)) saida.push_back(n->transformacao());
        juntar_posicoes(*f, saida);
    }
}

TEST(PartesPredioGerador, NenhumSorteioEMesmaMontagemSempre) {
    Construtor a(2609), b(2609);
    paleta_lisa(a);
    paleta_lisa(b);
    motor::No3D rua_a, rua_b;
    std::vector<Transformacao> rel_a, rel_b;
    montar_rua(a, rua_a, rel_a);
    montar_rua(b, rua_b, rel_b);
    // As partes não tiram sorteios: quem monta depois delas continua na mesma sequência.
    Construtor limpo(2609);
    // Both generators start from the same seed, so their next numbers agree only if building the
    // street took nothing from a. One draw in any part would shift what is built after it.
    EXPECT_EQ(a.rng.proximo(), limpo.rng.proximo());

    std::vector<Transformacao> pa, pb;
    juntar_posicoes(rua_a, pa);
    juntar_posicoes(rua_b, pb);
    // The sizes must match before the loop, because it indexes both lists with the same counter.
    ASSERT_EQ(pa.size(), pb.size());
    // A margin of zero demands identical numbers, not merely close ones.
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_TRUE(pa[i].quase_igual(pb[i], 0.0f)) << i;
    EXPECT_EQ(a.medidas, b.medidas);
    // Na ordem em que foram feitas; janela, degraus, estrado, muro e calçamento não registram.
    ASSERT_EQ(a.medidas.size(), 5u);
    const char* tipos[] = {"predio", "porta", "balcao", "coluna", "escada"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a.medidas[i]["tipo"], tipos[i]);
}

TEST(PartesPredioPaleta, NomeAusenteAvisaENaoCriaEntrada) {
    // The builder is left without a palette on purpose, so each material the parts ask for by name
    // is absent.
    Construtor k;
    motor::No3D rua;
    std::vector<Transformacao> relevos;
    montar_rua(k, rua, relevos);
    // Asking for an absent name must not create it. This check comes before the direct call to k.m
    // below, so it covers only what the parts did.
    EXPECT_TRUE(k.mat.empty());
    EXPECT_GT(rua.contar_filhos(), 5u);
    // O corpo do balcão, que pediria "madeira", sai com o material neutro do kit.
    auto* corpo_balcao = dynamic_cast<motor::InstanciaMalha*>(rua.filho(1));
    ASSERT_NE(corpo_balcao, nullptr);
    ASSERT_NE(corpo_balcao->material_override, nullptr);
    // The neutral material is compared by pointer, so the kit has to return the same object each
    // time instead of making a new one for each request.
    EXPECT_EQ(corpo_balcao->material_override, k.m("madeira"));
    EXPECT_EQ(corpo_balcao->material_override->nome(), "neutro");
}

// Física: a rampa é o chão da escada para raios e para o personagem.
using EscadaFisica = motor::teste::Cenario;

TEST_F(EscadaFisica, RaioPisaNaRampaEPersonagemSobeAteOTopo) {
    Construtor k;
    paleta_lisa(k);
    chao();
    const float h = 1.5f, l = 6.0f;
    escada(k, *cena, Vetor3(0, 0, 0), Vetor3(0, h, l), 3.0f);
    // Patamar no topo.
    caixa(Vetor3(6, h, 6), Vetor3(0, h / 2, l + 3));
    // The rays are cast before the tree has advanced, so the new bodies have to be handed to the
    // physics world first.
    mundo->sincronizar();

    // De cima para baixo, o raio acha a rampa perto da linha dos degraus, sempre abaixo dos topos dos blocos.
    for (float z : {0.8f, 2.0f, 3.0f, 4.5f, 5.5f}) {
        auto toque = mundo->raio(Vetor3(0.5f, 5, z), Vetor3(0.5f, -1, z), Construtor::CAMADA_MUNDO);
        ASSERT_TRUE(toque.has_value()) << z;
        EXPECT_EQ(toque->no->nome(), "RampaDaEscada") << z;
        // The ramp should follow the straight line from foot to top: at z = 3 that is 3 × 1.5 / 6
        // = 0.75, within 0.08.
        EXPECT_NEAR(toque->ponto.y, z * h / l, 0.08f) << z;
        // Steps are 0.667 deep and 0.1667 high, so at z = 3 the visible step is the fifth, with
        // its top at 0.833. The ramp has to stay under it, or feet would hover over the stair.
        EXPECT_LT(toque->ponto.y, std::ceil(z / (l / 9)) * (h / 9) + 1e-3f) << z;
    }

    motor::teste::Andador* a = andador(Vetor3(0, 0.05f, -2));
    // The character starts slightly above the floor and must settle first, otherwise that initial
    // fall would be counted as steps in the air.
    assentar(a);
    a->desejada = Vetor3(0, 0, 2.5f);
    // Four seconds at 2.5 cover up to 10 m, from z = −2 to about 8. That is past the stair and
    // well inside the landing, and the check asks for more than 7.
    arvore.passar(4.0);
    const Vetor3 p = a->posicao_global();
    EXPECT_GT(p.z, l + 1.0f);
    EXPECT_NEAR(p.y, h, 0.05f);
    EXPECT_TRUE(a->no_chao());
    // A few steps in the air are accepted where the slope changes at the foot and at the top. A
    // higher count would mean the character is hopping along the ramp.
    EXPECT_LE(a->passos_no_ar, 3);
}

}  // namespace
}  // namespace ididu
