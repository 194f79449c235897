// Fusão de malhas: contagem de grupos, superfícies e vértices, posições e normais levadas ao mundo sem
// mudar, precedência de materiais, chaves de textura, o que fica de fora (marca, invisível, animado,
// pele, viewport, transparente, linhas), nós que não são malha, raiz vazia, a segunda chamada, células, e
// a ordem para a GPU e os níveis de detalhe opcionais.
#include "src/cena/componentes/fundir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "motor/animacao/arvore_animacao.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/textura.hpp"
#include "motor/render/viewport.hpp"
#include "src/cena/componentes/kit_madeira.hpp"

namespace ididu {
namespace {

using motor::Cor;
using motor::InstanciaMalha;
using motor::MaterialPadrao;
using motor::No;
using motor::No3D;
using motor::Transformacao;
using motor::Vetor3;

::testing::AssertionResult perto(const Vetor3& a, const Vetor3& b, float folga = 1e-4f) {
    if (glm::length(a - b) <= folga) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

std::vector<InstanciaMalha*> fundidas(const No& raiz) {
    std::vector<InstanciaMalha*> r;
    for (No* f : raiz.filhos())
        if (f->nome().rfind(PREFIXO_FUNDIDA, 0) == 0)
            if (auto* m = dynamic_cast<InstanciaMalha*>(f)) r.push_back(m);
    return r;
}

size_t vertices(const InstanciaMalha* n) {
    return n && n->malha() ? n->malha()->contar_vertices() : 0;
}

// Malha "de modelo" (não primitiva): um triângulo com normal, UV e cor.
std::shared_ptr<motor::Malha> triangulo(std::shared_ptr<motor::Material> material = nullptr) {
    motor::ConstrutorSuperficie st;
    st.comecar();
    st.definir_uv(motor::Vetor2(0));
    st.definir_cor(Cor(1, 0, 0));
    st.adicionar_triangulo(Vetor3(0, 0, 0), Vetor3(1, 0, 0), Vetor3(0, 1, 0));
    st.gerar_normais();
    st.definir_material(std::move(material));
    return st.confirmar();
}

std::shared_ptr<motor::Textura> textura_de_arquivo(const std::string& caminho) {
    auto t = motor::Textura::de_imagem(motor::Imagem(2, 2, motor::Pixel{200, 180, 160, 255}));
    t->definir_caminho(caminho);
    return t;
}

std::shared_ptr<MaterialPadrao> com_textura(const std::shared_ptr<motor::Textura>& t,
                                            float rugosidade = 0.8f) {
    auto m = MaterialPadrao::criar();
    m->textura_albedo = t;
    m->rugosidade = rugosidade;
    return m;
}

class Fundir : public ::testing::Test {
  protected:
    Construtor k;
    No3D raiz{"Distrito"};
    std::shared_ptr<MaterialPadrao> pedra = k.material(Cor::hex("4a4038"));
    std::shared_ptr<MaterialPadrao> madeira = k.material(Cor::hex("6d4527"));
};

TEST_F(Fundir, CincoPrimitivasDaMesmaPedraViramUmaSoFundida) {
    std::vector<InstanciaMalha*> pecas;
    for (int i = 0; i < 3; ++i)
        pecas.push_back(k.caixa(raiz, Vetor3(1, 2, 1), Vetor3(float(i) * 2, 1, 0), pedra));
    for (int i = 0; i < 2; ++i)
        pecas.push_back(k.cilindro(raiz, 0.3f, 0.4f, 2, 12, Vetor3(float(i) * 2, 1, 4), pedra));
    size_t esperados = 0;
    for (auto* p : pecas) esperados += p->malha()->contar_vertices();
    std::vector<std::string> nomes;
    for (auto* p : pecas) nomes.push_back(p->nome());

    EXPECT_EQ(fundir(k, raiz), 5);

    const auto f = fundidas(raiz);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->nome(), "Fundida0");
    EXPECT_EQ(f[0]->pai(), &raiz);
    ASSERT_NE(f[0]->malha(), nullptr);
    EXPECT_EQ(f[0]->malha()->contar_superficies(), 1u);
    EXPECT_EQ(vertices(f[0]), esperados);
    EXPECT_EQ(f[0]->material_override, pedra);
    EXPECT_TRUE(f[0]->tem_meta("nao_fundir"));
    EXPECT_FALSE(f[0]->sombra) << "sem `sombras` a fundida não projeta sombra";
    EXPECT_EQ(raiz.contar_filhos(), 6u);
    for (size_t i = 0; i < pecas.size(); ++i) {
        EXPECT_EQ(pecas[i]->nome(), nomes[i]);
        EXPECT_EQ(pecas[i]->pai(), &raiz);
        EXPECT_EQ(pecas[i]->malha(), nullptr);
    }
    // Nada novo: a segunda chamada não acha nada e não acrescenta nós.
    EXPECT_EQ(fundir(k, raiz), 0);
    EXPECT_EQ(raiz.contar_filhos(), 6u);
}

// As peças do kit dividem a malha com peças de fora da raiz: fundir esvazia os nós e tira os vazios, mas
// a malha dividida continua inteira para quem ficou de fora e para a próxima peça igual.
TEST_F(Fundir, MalhaDivididaComPecasDeForaFicaInteira) {
    No3D fora{"Fora"};
    auto* vizinha = k.caixa(fora, Vetor3(1, 2, 1), Vetor3(0), pedra);
    const auto dividida = vizinha->malha();
    const size_t antes = dividida->contar_vertices();
    for (int i = 0; i < 3; ++i) k.caixa(raiz, Vetor3(1, 2, 1), Vetor3(float(i) * 2, 1, 0), madeira);

    EXPECT_EQ(fundir(k, raiz, OpcoesFusao{.celula = 4, .remover_vazios = true}), 3);

    EXPECT_EQ(vizinha->malha(), dividida);
    EXPECT_EQ(dividida->contar_vertices(), antes);
    EXPECT_TRUE(perto(dividida->aabb().tamanho, Vetor3(1, 2, 1)));
    size_t fundidos = 0;
    for (auto* f : fundidas(raiz)) fundidos += vertices(f);
    EXPECT_EQ(fundidos, 3 * antes);
    EXPECT_EQ(k.caixa(fora, Vetor3(1, 2, 1), Vetor3(0), pedra)->malha(), dividida);
}

TEST_F(Fundir, PosicoesENormaisDoMundoFicamAsMesmas) {
    // A raiz também está posta num mundo; no caminho há um nó que não é 3D (não conta) e escalas não
    // uniformes e espelhadas (normais pela inversa transposta, frente mantida).
    No3D mundo("Mundo");
    auto* r = mundo.criar_filho<No3D>("Raiz");
    r->definir_posicao_rotacao(Vetor3(10, 0, -3), Vetor3(0, 40, 0), Vetor3(2));
    auto* a = r->criar_filho<No3D>("A");
    a->definir_posicao_rotacao(Vetor3(1, 2, 3), Vetor3(20, 0, 10));
    auto* solto = a->criar_filho<No>("SemTransformacao");
    auto* b = solto->criar_filho<No3D>("B");
    b->definir_posicao_rotacao(Vetor3(0, 1, 0), Vetor3(0, 0, 30), Vetor3(1, 3, 0.5f));
    auto* caixa = k.caixa(*r, Vetor3(1, 2, 3), Vetor3(0, 0.5f, 0), pedra, Vetor3(0, 30, 0));
    auto* cilindro = k.cilindro(*a, 0.2f, 0.5f, 1.5f, 7, Vetor3(2, 0, 0), pedra, Vetor3(90, 0, 0));
    auto* espelhada = k.malha(*b, motor::malha_caixa(Vetor3(1)), Vetor3(0.5f, 0, 0), pedra,
                              Vetor3(10, 20, 30), Vetor3(-1, 2, 1));
    auto* prisma = k.malha(*b, motor::malha_prisma(Vetor3(1, 1, 2)), Vetor3(-1, 0, 0), pedra, Vetor3(0),
                           Vetor3(1, 1, -0.5f));
    // Pré-ordem a partir da raiz: A (com SemTransformacao/B antes do cilindro), depois a caixa.
    const std::vector<InstanciaMalha*> pecas{espelhada, prisma, cilindro, caixa};
    // O esperado, lido antes: cada vértice das peças no mundo, na ordem em que entram na fusão.
    std::vector<Vetor3> pos, nor;
    for (auto* p : pecas) {
        const Transformacao g = p->transformacao_global();
        const auto& arr = p->malha()->arrays(0);
        for (size_t i = 0; i < arr.contar_vertices(); ++i) {
            pos.push_back(g.aplicar(arr.posicoes[i]));
            nor.push_back(g.aplicar_normal(arr.normais[i]));
        }
    }

    EXPECT_EQ(fundir(k, *r), 4);
    const auto f = fundidas(*r);
    ASSERT_EQ(f.size(), 1u);
    const Transformacao g = f[0]->transformacao_global();
    const auto& arr = f[0]->malha()->arrays(0);
    ASSERT_EQ(arr.contar_vertices(), pos.size());
    ASSERT_EQ(arr.normais.size(), pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        EXPECT_TRUE(perto(g.aplicar(arr.posicoes[i]), pos[i], 1e-3f)) << "vértice " << i;
        EXPECT_TRUE(perto(g.aplicar_normal(arr.normais[i]), nor[i], 1e-3f)) << "normal " << i;
    }
    // Cada triângulo continua de frente para fora: a ordem dos vértices concorda com a normal.
    size_t de_costas = 0;
    for (size_t t = 0; t + 2 < arr.contar_indices(); t += 3) {
        const uint32_t i0 = arr.indice(t), i1 = arr.indice(t + 1), i2 = arr.indice(t + 2);
        const Vetor3 face =
            glm::cross(arr.posicoes[i1] - arr.posicoes[i0], arr.posicoes[i2] - arr.posicoes[i0]);
        if (glm::length(face) < 1e-8f) continue;
        if (glm::dot(face, arr.normais[i0] + arr.normais[i1] + arr.normais[i2]) < 0) ++de_costas;
    }
    EXPECT_EQ(de_costas, 0u);
}

// Precedência: override do nó > override da superfície no nó > material da malha.
TEST_F(Fundir, MaterialAtivoSegueAPrecedencia) {
    auto m_malha = k.material(Cor(1, 0, 0));
    auto m_sup = k.material(Cor(0, 1, 0));
    auto m_no = k.material(Cor(0, 0, 1));
    struct Caso {
        const char* nome;
        bool malha, sup, no;
        std::shared_ptr<motor::Material> esperado;
    };
    const Caso casos[] = {
        {"só da malha", true, false, false, m_malha}, {"superfície sobre malha", true, true, false, m_sup},
        {"nó sobre tudo", true, true, true, m_no},    {"nó sem os outros", false, false, true, m_no},
        {"só superfície", false, true, false, m_sup}, {"nenhum", false, false, false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        No3D r("R");
        auto malha = triangulo(c.malha ? m_malha : nullptr);
        auto* n = r.criar_filho<InstanciaMalha>("Peca", malha, c.no ? m_no : nullptr);
        if (c.sup) n->definir_material_superficie(0, m_sup);
        EXPECT_EQ(fundir(k, r), 1) << "conta o nó mesmo sem superfície fundida";
        const auto f = fundidas(r);
        if (!c.esperado) {
            EXPECT_TRUE(f.empty());
            EXPECT_EQ(n->malha(), malha) << "sem material fica inteiro";
            continue;
        }
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0]->material_override, c.esperado);
        EXPECT_EQ(n->malha(), nullptr);
    }
}

TEST_F(Fundir, SuperficiesDeUmaMalhaSeparamPorMaterialSalvoOverrideDoNo) {
    auto duas = [&] {
        auto m = triangulo(pedra);
        motor::ArraysSuperficie s = m->arrays(0);
        m->adicionar_superficie(s, motor::Primitiva::TRIANGULOS, madeira);
        return m;
    };
    {
        No3D r("R");
        r.criar_filho<InstanciaMalha>("Peca", duas());
        fundir(k, r);
        const auto f = fundidas(r);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0]->material_override, pedra);
        EXPECT_EQ(f[1]->material_override, madeira);
        EXPECT_EQ(f[1]->nome(), "Fundida1");
    }
    {
        No3D r("R");
        r.criar_filho<InstanciaMalha>("Peca", duas(), madeira);
        fundir(k, r);
        const auto f = fundidas(r);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0]->material_override, madeira);
        EXPECT_EQ(vertices(f[0]), 6u);
    }
}

TEST_F(Fundir, PrimitivaModeloESemSombraFormamGruposProprios) {
    auto* caixa = k.caixa(raiz, Vetor3(1), Vetor3(0), pedra);
    auto* cilindro = k.cilindro(raiz, 0.5f, 0.5f, 1, 8, Vetor3(3, 0, 0), pedra);
    auto* peca = k.malha(raiz, triangulo(), Vetor3(0, 0, 3), pedra);
    auto* sem_sombra = k.caixa(raiz, Vetor3(1), Vetor3(6, 0, 0), pedra);
    sem_sombra->sombra = false;
    const size_t v_prim = caixa->malha()->contar_vertices() + cilindro->malha()->contar_vertices();
    const size_t v_peca = peca->malha()->contar_vertices();
    const size_t v_ss = sem_sombra->malha()->contar_vertices();

    EXPECT_EQ(fundir(k, raiz, true), 4);
    const auto f = fundidas(raiz);
    ASSERT_EQ(f.size(), 3u);
    // Ordem de criação: primitivas, peça de modelo, caixa sem sombra.
    EXPECT_EQ(vertices(f[0]), v_prim);
    EXPECT_EQ(vertices(f[1]), v_peca);
    EXPECT_EQ(vertices(f[2]), v_ss);
    for (auto* n : f) EXPECT_EQ(n->material_override, pedra) << "o mesmo objeto de material nos três";
    EXPECT_TRUE(f[0]->sombra);
    EXPECT_TRUE(f[1]->sombra);
    EXPECT_FALSE(f[2]->sombra) << "a origem não projetava: nem com `sombras`";
    EXPECT_EQ(f[0]->nome(), "Fundida0");
    EXPECT_EQ(f[2]->nome(), "Fundida2");
}

TEST_F(Fundir, TexturaDeArquivoJuntaMateriaisDiferentes) {
    const auto atlas_a = textura_de_arquivo("assets/modelos/vila/atlas.png");
    const auto atlas_b = textura_de_arquivo("assets/modelos/vila/atlas.png");  // outro arquivo de modelo
    const auto gerada = motor::Textura::de_imagem(motor::Imagem(2, 2));
    auto m1 = com_textura(atlas_a), m2 = com_textura(atlas_b), m3 = com_textura(atlas_a, 0.3f);
    auto g1 = com_textura(gerada), g2 = com_textura(gerada);
    auto brilho = com_textura(atlas_a);
    brilho->emissao_ligada = true;
    auto normal = com_textura(atlas_a);
    normal->textura_normal = textura_de_arquivo("assets/modelos/vila/atlas_n.png");

    EXPECT_EQ(chave_material(*m1), "tex:assets/modelos/vila/atlas.png|ffffffff|0|0.8|tras");
    EXPECT_EQ(chave_material(*m1), chave_material(*m2));
    EXPECT_NE(chave_material(*m1), chave_material(*m3));
    EXPECT_NE(chave_material(*g1), chave_material(*g2)) << "textura gerada: vale a identidade";
    EXPECT_EQ(chave_material(*brilho), "id:" + std::to_string(brilho->id()));
    EXPECT_NE(chave_material(*m1), chave_material(*normal)) << "mapa de normais muda a aparência";
    EXPECT_EQ(chave_material(*pedra), "id:" + std::to_string(pedra->id()));

    for (const auto& m : {m1, m2, m3, g1, g2}) k.malha(raiz, triangulo(), Vetor3(0), m);
    fundir(k, raiz);
    const auto f = fundidas(raiz);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0]->material_override, m1) << "o material do grupo é o da primeira peça";
    EXPECT_EQ(vertices(f[0]), 6u);
    EXPECT_EQ(f[1]->material_override, m3);
    EXPECT_EQ(f[2]->material_override, g1);
    EXPECT_EQ(f[3]->material_override, g2);
}

// Cada caso põe uma peça-alvo num lugar e uma caixa comum ao lado; o alvo fica com a malha ou não.
TEST_F(Fundir, OQueFicaDeFora) {
    struct Caso {
        const char* nome;
        bool fundido;
        std::function<InstanciaMalha*(Construtor&, No3D&, std::shared_ptr<motor::Material>)> montar;
    };
    using M = std::shared_ptr<motor::Material>;
    const std::vector<Caso> casos = {
        {"comum", true, [](Construtor& k, No3D& r, M m) { return k.caixa(r, Vetor3(1), Vetor3(0), m); }},
        {"marcado", false,
         [](Construtor& k, No3D& r, M m) {
             auto* n = k.caixa(r, Vetor3(1), Vetor3(0), m);
             n->definir_meta("nao_fundir", true);
             return n;
         }},
        {"abaixo de marcado", false,
         [](Construtor& k, No3D& r, M m) {
             auto* agua = r.criar_filho<No3D>("Agua");
             agua->definir_meta("nao_fundir", true);
             return k.caixa(*agua->criar_filho<No3D>("Fundo"), Vetor3(1), Vetor3(0), m);
         }},
        {"marca na raiz não vale", true,
         [](Construtor& k, No3D& r, M m) {
             r.definir_meta("nao_fundir", true);
             return k.caixa(r, Vetor3(1), Vetor3(0), m);
         }},
        {"invisível", false,
         [](Construtor& k, No3D& r, M m) {
             auto* n = k.caixa(r, Vetor3(1), Vetor3(0), m);
             n->esconder();
             return n;
         }},
        {"grupo escondido fica escondido", false,
         [](Construtor& k, No3D& r, M m) {
             auto* p = r.criar_filho<No3D>("Oculto");
             p->esconder();
             return k.caixa(*p, Vetor3(1), Vetor3(0), m);
         }},
        {"irmão tocador", false,
         [](Construtor& k, No3D& r, M m) {
             auto* p = r.criar_filho<No3D>("Porta");
             p->criar_filho<motor::TocadorAnimacao>();
             return k.caixa(*p, Vetor3(1), Vetor3(0), m);
         }},
        {"irmão árvore de animação", false,
         [](Construtor& k, No3D& r, M m) {
             auto* p = r.criar_filho<No3D>("Porta");
             auto* n = k.caixa(*p, Vetor3(1), Vetor3(0), m);
             p->criar_filho<motor::ArvoreAnimacao>();
             return n;
         }},
        {"fundo de modelo animado", false,
         [](Construtor& k, No3D& r, M m) {
             auto* modelo = r.criar_filho<No3D>("Moinho");
             modelo->criar_filho<motor::TocadorAnimacao>();
             return k.caixa(*modelo->criar_filho<No3D>("Helice"), Vetor3(1), Vetor3(0), m);
         }},
        {"com pele", false,
         [](Construtor&, No3D& r, M m) {
             auto* n = r.criar_filho<motor::InstanciaMalhaPele>("Corpo");
             n->definir_malha(motor::malha_caixa(Vetor3(1)));
             n->material_override = m;
             return static_cast<InstanciaMalha*>(n);
         }},
        {"dentro de viewport", false,
         [](Construtor& k, No3D& r, M m) {
             auto* vp = r.criar_filho<motor::Viewport>("Retrato");
             return k.caixa(*vp->criar_filho<No3D>("Mundo"), Vetor3(1), Vetor3(0), m);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        No3D r("R");
        auto* comum = k.caixa(r, Vetor3(2), Vetor3(5, 0, 0), pedra);
        const size_t v_comum = comum->malha()->contar_vertices();
        InstanciaMalha* alvo = c.montar(k, r, pedra);
        const auto malha = alvo->malha();
        const size_t v_alvo = malha->contar_vertices();
        EXPECT_EQ(fundivel(*alvo, r), c.fundido);

        EXPECT_EQ(fundir(k, r), c.fundido ? 2 : 1);
        const auto f = fundidas(r);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(vertices(f[0]), v_comum + (c.fundido ? v_alvo : 0));
        EXPECT_EQ(alvo->malha(), c.fundido ? nullptr : malha);
        EXPECT_EQ(comum->malha(), nullptr);
    }
}

TEST_F(Fundir, TocadorLogoAbaixoDaRaizGuardaTodosOsFilhos) {
    // O tocador anima qualquer filho da raiz: congelar as peças dele numa malha estática as pararia.
    No3D r("R");
    auto* solta = k.caixa(r, Vetor3(1), Vetor3(0), pedra);
    auto* grupo = r.criar_filho<No3D>("Porta");
    auto* funda = k.caixa(*grupo, Vetor3(1), Vetor3(3, 0, 0), pedra);
    r.criar_filho<motor::TocadorAnimacao>();
    EXPECT_FALSE(fundivel(*solta, r));
    EXPECT_FALSE(fundivel(*funda, r));
    EXPECT_EQ(fundir(k, r), 0);
    EXPECT_TRUE(fundidas(r).empty());
    EXPECT_NE(solta->malha(), nullptr);
    EXPECT_NE(funda->malha(), nullptr);
}

TEST_F(Fundir, TransparentesNuncaSeFundemShaderSim) {
    struct Caso {
        const char* nome;
        std::function<void(MaterialPadrao&)> ajustar;
        bool fundido;
    };
    const Caso casos[] = {
        {"opaco", [](MaterialPadrao&) {}, true},
        {"mistura alfa", [](MaterialPadrao& m) { m.transparencia = motor::Transparencia::MISTURA_ALFA; },
         false},
        {"tesoura alfa", [](MaterialPadrao& m) { m.transparencia = motor::Transparencia::TESOURA_ALFA; },
         false},
        {"hash alfa", [](MaterialPadrao& m) { m.transparencia = motor::Transparencia::HASH_ALFA; }, false},
        {"pré-passe",
         [](MaterialPadrao& m) { m.transparencia = motor::Transparencia::PRE_PASSE_PROFUNDIDADE; }, false},
        {"aditivo", [](MaterialPadrao& m) { m.mistura = motor::Mistura::ADITIVA; }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        No3D r("R");
        auto m = k.material(Cor(0.2f, 0.4f, 0.5f));
        c.ajustar(*m);
        auto* n = k.caixa(r, Vetor3(1), Vetor3(0), m);
        EXPECT_EQ(fundir(k, r), 1);
        EXPECT_EQ(fundidas(r).size(), c.fundido ? 1u : 0u);
        EXPECT_EQ(n->malha() == nullptr, c.fundido);
    }
    {
        SCOPED_TRACE("shader");
        No3D r("R");
        auto* n = k.caixa(r, Vetor3(1), Vetor3(0), motor::MaterialShader::criar("assets/shaders/pintura"));
        fundir(k, r);
        EXPECT_EQ(fundidas(r).size(), 1u);
        EXPECT_EQ(n->malha(), nullptr);
    }
}

TEST_F(Fundir, AguaDaPaletaDaCidadeFicaDeFora) {
    Construtor cidade;
    cidade.materiais_cidade();
    auto* agua = cidade.caixa(raiz, Vetor3(10, 0.1f, 10), Vetor3(0), cidade.mat["agua"]);
    cidade.caixa(raiz, Vetor3(1), Vetor3(0, 1, 0), cidade.mat["pedra"]);
    EXPECT_EQ(fundir(cidade, raiz), 2);
    const auto f = fundidas(raiz);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0]->material_override, cidade.mat["pedra"]);
    EXPECT_NE(agua->malha(), nullptr);
}

TEST_F(Fundir, MalhaMistaFicaInteiraForaDaFusao) {
    auto vidro = k.material(Cor(0.8f, 0.9f, 1.0f));
    vidro->transparencia = motor::Transparencia::MISTURA_ALFA;
    auto m = triangulo(pedra);
    m->adicionar_superficie(m->arrays(0), motor::Primitiva::TRIANGULOS, vidro);
    // Linhas também ficam no nó.
    motor::ArraysSuperficie linhas;
    linhas.posicoes = {Vetor3(0), Vetor3(1)};
    m->adicionar_superficie(linhas, motor::Primitiva::LINHAS, pedra);
    auto* n = raiz.criar_filho<InstanciaMalha>("Lampiao", m);
    // Uma caixa opaca ao lado continua se fundindo.
    auto* caixa = k.caixa(raiz, Vetor3(1), Vetor3(3, 0, 0), pedra);
    const size_t vertices_da_caixa = vertices(caixa);

    // O nó misto conta como fundível, mas nenhuma superfície dele vai para o grupo (senão a parte
    // opaca seria desenhada duas vezes: no nó e na malha fundida).
    EXPECT_EQ(fundir(k, raiz), 2);
    const auto f = fundidas(raiz);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(vertices(f[0]), vertices_da_caixa);
    EXPECT_EQ(n->malha(), m);
}

TEST_F(Fundir, InstanciasLuzesColisoresEOclusoresNaoSaoTocados) {
    auto mm = std::make_shared<motor::MultiMalha>(motor::malha_caixa(Vetor3(1)), 4);
    auto* floresta = raiz.criar_filho<motor::InstanciaMultiMalha>("Floresta", mm);
    floresta->material_override = pedra;
    k.colisor_cilindro(raiz, 0.5f, 2, Vetor3(0));
    k.ocluir(raiz, Vetor3(3), Vetor3(0));
    raiz.criar_filho<motor::LuzOmni>("Luz");
    auto* vazio = raiz.criar_filho<InstanciaMalha>("SemMalha");
    const size_t filhos = raiz.contar_filhos();

    EXPECT_EQ(fundir(k, raiz), 0);
    EXPECT_EQ(raiz.contar_filhos(), filhos);
    EXPECT_EQ(floresta->multimalha, mm);
    EXPECT_EQ(vazio->malha(), nullptr);

    // Uma caixa com colisor ao lado: a caixa se funde, o colisor fica.
    auto* caixa = k.caixa(raiz, Vetor3(1), Vetor3(2, 0, 0), pedra, Vetor3(0), {.colisao = true});
    EXPECT_EQ(fundir(k, raiz), 1);
    EXPECT_EQ(caixa->malha(), nullptr);
    EXPECT_EQ(raiz.contar_filhos(), filhos + 3);  // caixa, colisor, Fundida0
    EXPECT_EQ(floresta->multimalha, mm);
}

TEST_F(Fundir, RaizVaziaDevolveZero) {
    EXPECT_EQ(fundir(k, raiz), 0);
    EXPECT_EQ(raiz.contar_filhos(), 0u);
    raiz.criar_filho<No3D>("Lote")->criar_filho<No3D>("Vazio");
    EXPECT_EQ(fundir(k, raiz), 0);
    EXPECT_EQ(raiz.contar_filhos(), 1u);
}

TEST_F(Fundir, SegundaChamadaSoJuntaOQueFoiFeitoDepois) {
    No3D cidade("Cidade");
    auto* bairro = cidade.criar_filho<No3D>("Bairro");
    for (int i = 0; i < 3; ++i) k.caixa(*bairro, Vetor3(1), Vetor3(float(i), 0, 0), pedra);
    EXPECT_EQ(fundir(k, *bairro), 3);
    auto* primeira = fundidas(*bairro).at(0);
    const size_t v_primeira = vertices(primeira);

    // Mais uma peça no mesmo bairro e outra na cidade; a chamada acima do bairro deixa em paz a fundida
    // e as vazias e junta só as duas novas, sob a cidade.
    auto* nova = k.caixa(*bairro->criar_filho<No3D>("Lote"), Vetor3(1), Vetor3(0, 3, 0), pedra);
    auto* outra = k.caixa(cidade, Vetor3(1), Vetor3(0, 6, 0), pedra);
    const size_t v_novas = nova->malha()->contar_vertices() + outra->malha()->contar_vertices();
    EXPECT_EQ(fundir(k, cidade), 2);
    ASSERT_EQ(fundidas(*bairro).size(), 1u);
    EXPECT_EQ(vertices(primeira), v_primeira);
    const auto f = fundidas(cidade);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(vertices(f[0]), v_novas);
    EXPECT_EQ(nova->malha(), nullptr);

    // De novo na mesma raiz: os nomes continuam únicos e com o prefixo.
    k.caixa(*bairro, Vetor3(1), Vetor3(0, 9, 0), pedra);
    EXPECT_EQ(fundir(k, *bairro), 1);
    const auto g = fundidas(*bairro);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0], primeira);
    EXPECT_NE(g[1]->nome(), primeira->nome());
}

TEST_F(Fundir, ContagemConcordaComFundivelNumDistritoGrande) {
    // Lotes com peças de todo tipo, algumas fora; a contagem é o número de nós fundíveis de antes.
    std::vector<InstanciaMalha*> todas;
    for (int l = 0; l < 12; ++l) {
        auto* lote = raiz.criar_filho<No3D>("Lote");
        lote->definir_posicao(Vetor3(float(l) * 8, 0, 0));
        for (int i = 0; i < 10; ++i) {
            const Vetor3 p(float(k.rng.real(-3, 3)), float(k.rng.real(0, 3)), float(k.rng.real(-3, 3)));
            InstanciaMalha* n = (i % 3 == 0) ? k.cilindro(*lote, 0.2f, 0.3f, 1, 8, p, madeira)
                                             : k.caixa(*lote, Vetor3(0.5f, 1, 0.5f), p, pedra);
            if (i == 4 && l % 2 == 0) n->definir_meta("nao_fundir", true);
            if (i == 7 && l % 3 == 0) n->esconder();
            todas.push_back(n);
        }
        if (l == 5) lote->criar_filho<motor::TocadorAnimacao>();
    }
    int esperado = 0;
    for (auto* n : todas) esperado += fundivel(*n, raiz) ? 1 : 0;
    EXPECT_EQ(fundir(k, raiz), esperado);
    EXPECT_EQ(fundidas(raiz).size(), 2u) << "pedra e madeira, ambas primitivas com sombra";
    int vazias = 0;
    for (auto* n : todas) vazias += n->malha() ? 0 : 1;
    EXPECT_EQ(vazias, esperado);
    EXPECT_EQ(esperado, 120 - 6 - 4 - 10);  // marcadas, escondidas, lote animado
}

}  // namespace
}  // namespace ididu

namespace ididu {
namespace {

// Células: peças da mesma pedra em células diferentes viram malhas diferentes, cada uma com a caixa só
// das suas peças; sem célula, uma só. Com remover_vazios, as peças esvaziadas sem filhos nem metadados
// saem da árvore; a que tem metadado (âncora) e a que tem filho (colisor) ficam.
TEST_F(Fundir, CelulasSeparamAsCaixasERemoverTiraSoOsVazios) {
    struct Caso {
        float celula;
        size_t malhas;
    };
    for (const Caso& c : {Caso{0, 1}, Caso{10, 2}, Caso{3, 4}}) {
        SCOPED_TRACE(c.celula);
        No3D r("R");
        for (float x : {1.0f, 4.0f, 21.0f, 24.0f}) k.caixa(r, Vetor3(1), Vetor3(x, 0.5f, 1), pedra);
        fundir(k, r, OpcoesFusao{.celula = c.celula});
        const auto f = fundidas(r);
        ASSERT_EQ(f.size(), c.malhas);
        float maior = 0;
        for (auto* m : f) maior = std::max(maior, m->malha()->aabb().tamanho.x);
        // Com células de 10 m nenhuma malha cobre as duas pontas (24 m de distância).
        if (c.celula > 0) {
            EXPECT_LT(maior, 10.0f);
        }
    }

    No3D r("R");
    auto* ancora = k.caixa(r, Vetor3(1), Vetor3(0), pedra);
    ancora->definir_meta("ancora", true);
    auto* com_filho = k.caixa(r, Vetor3(1), Vetor3(2, 0, 0), pedra);
    com_filho->criar_filho<No3D>("Colisor");
    for (int i = 0; i < 3; ++i) k.caixa(r, Vetor3(1), Vetor3(4.0f + float(i), 0, 0), pedra);
    const size_t antes = r.contar_filhos();
    EXPECT_EQ(fundir(k, r, OpcoesFusao{.remover_vazios = true}), 5);
    // Três peças soltas saíram; a fundida entrou.
    EXPECT_EQ(r.contar_filhos(), antes - 3 + 1);
    EXPECT_EQ(ancora->pai(), &r);
    EXPECT_EQ(com_filho->pai(), &r);
    EXPECT_EQ(ancora->malha(), nullptr);
}

// Os triângulos de uma malha (posição e normal dos três cantos), cada um começando pelo menor canto (a
// volta fica) e a lista ordenada: listas iguais desenham o mesmo, seja qual for a ordem dos índices e dos
// vértices.
using Canto = std::array<float, 6>;
using Tri = std::array<Canto, 3>;
std::vector<Tri> triangulos_de(const motor::Malha& m) {
    std::vector<Tri> r;
    for (size_t s = 0; s < m.contar_superficies(); ++s) {
        const motor::ArraysSuperficie& a = m.arrays(s);
        const size_t n = a.contar_indices();
        const auto canto = [&](size_t i) {
            const size_t v = a.indices.empty() ? i : a.indices[i];
            const Vetor3 p = a.posicoes[v], q = a.normais.empty() ? Vetor3(0) : a.normais[v];
            return Canto{p.x, p.y, p.z, q.x, q.y, q.z};
        };
        for (size_t i = 0; i + 2 < n; i += 3) {
            Tri t{canto(i), canto(i + 1), canto(i + 2)};
            std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
            r.push_back(t);
        }
    }
    std::sort(r.begin(), r.end());
    return r;
}

TEST_F(Fundir, OrdemENiveisDesenhamOMesmoNoNivelZero) {
    // 40 caixas de pedra (480 triângulos: ganha níveis) e 4 de madeira (48: abaixo do mínimo).
    const auto montar = [&](No3D& r) {
        for (int i = 0; i < 40; ++i)
            k.caixa(r, Vetor3(1.0f + 0.1f * float(i % 7), 2, 1),
                    Vetor3(3.0f * float(i % 8), 1, 3.0f * float(i / 8)), pedra);
        for (int i = 0; i < 4; ++i) k.caixa(r, Vetor3(0.5f), Vetor3(float(i), 5, 0), madeira);
    };
    No3D simples("Simples"), com("Com");
    montar(simples);
    montar(com);
    fundir(k, simples, OpcoesFusao{});
    fundir(k, com, OpcoesFusao{.otimizar_ordem = true, .niveis = motor::OpcoesDetalhe{}});
    const auto a = fundidas(simples), b = fundidas(com);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i]->material_ativo(0), a[i]->material_ativo(0));
        EXPECT_EQ(triangulos_de(*b[i]->malha()), triangulos_de(*a[i]->malha()));
        EXPECT_TRUE(a[i]->malha()->niveis_detalhe().empty());
    }
    const motor::Malha& m = *b[0]->malha();
    ASSERT_EQ(b[0]->material_ativo(0), pedra);
    const auto& niveis = m.niveis_detalhe();
    ASSERT_FALSE(niveis.empty());
    size_t anterior = m.contar_triangulos();
    float tela = 1e9f;
    for (const auto& n : niveis) {
        EXPECT_EQ(n.malha->contar_superficies(), m.contar_superficies());
        EXPECT_LT(n.malha->contar_triangulos(), anterior);
        EXPECT_LT(n.tela, tela);
        // Mais simples, mas no mesmo lugar: a caixa do nível não sai da caixa inteira.
        const motor::Aabb c = n.malha->aabb();
        EXPECT_TRUE(perto(glm::max(c.posicao, m.aabb().posicao), c.posicao, 1e-3f));
        EXPECT_TRUE(perto(glm::min(c.fim(), m.aabb().fim()), c.fim(), 1e-3f));
        anterior = n.malha->contar_triangulos();
        tela = n.tela;
    }
    EXPECT_TRUE(b[1]->malha()->niveis_detalhe().empty());
}

TEST_F(Fundir, NiveisDasPecasVaoParaAFundida) {
    // Duas tábuas do kit com o nível de longe (o tampo cortado, o resto inteiro) e uma sem, todas de
    // madeira: a fundida tem um nível com as duas de longe e a terceira inteira, no mesmo lugar, com o
    // limiar delas; a pedra (sem níveis) fica sem.
    for (int i = 0; i < 3; ++i) {
        Kit::Lote perto, longe;
        const Transformacao xf(Vetor3(3.0f * float(i), 1, 0));
        Kit::primitiva(perto, *Kit::caixa_m(Vetor3(2, 0.12f, 0.3f), 3), xf, motor::BRANCO);
        if (i < 2) Kit::primitiva(longe, *Kit::tabua_longe_m(Vetor3(2, 0.12f, 0.3f), 3), xf, motor::BRANCO);
        Kit::concluir_com_longe(raiz, perto, longe, madeira, "Tabuas" + std::to_string(i));
    }
    k.caixa(raiz, Vetor3(0.5f), Vetor3(0, 6, 0), pedra);
    fundir(k, raiz, OpcoesFusao{});
    InstanciaMalha *tabuas = nullptr, *resto = nullptr;
    for (InstanciaMalha* f : fundidas(raiz)) (f->material_ativo(0) == madeira ? tabuas : resto) = f;
    ASSERT_NE(tabuas, nullptr);
    ASSERT_NE(resto, nullptr);
    // As tábuas inteiras: 18 quadras cada; de longe, 4 no tampo e 5 inteiras.
    ASSERT_EQ(tabuas->malha()->contar_triangulos(), size_t(3 * 36));
    const auto& niveis = tabuas->malha()->niveis_detalhe();
    ASSERT_EQ(niveis.size(), 1u);
    EXPECT_FLOAT_EQ(niveis[0].tela, Kit::TELA_LONGE);
    EXPECT_EQ(niveis[0].malha->contar_triangulos(), size_t(2 * 18 + 36));
    EXPECT_TRUE(perto(niveis[0].malha->aabb().posicao, tabuas->malha()->aabb().posicao));
    EXPECT_TRUE(perto(niveis[0].malha->aabb().fim(), tabuas->malha()->aabb().fim()));
    EXPECT_TRUE(resto->malha()->niveis_detalhe().empty());
}

// Peças com números diferentes de níveis: o nível k da fundida leva o limiar só das que têm o nível k (a
// de um nível só, com limiar maior, desfaria a ordem decrescente, e a malha ficaria sem nenhum nível).
TEST_F(Fundir, NivelQueSoUmasPecasTemFicaComOLimiarDelas) {
    const Vetor3 tam(2, 0.12f, 0.3f);
    // Tábua de 18 triângulos; de longe, 14; de mais longe, 12 (uma caixa).
    const auto peca = [&](int i, int niveis) {
        Kit::Lote perto;
        Kit::primitiva(perto, *Kit::tabua_longe_m(tam, 3), Transformacao(Vetor3(3.0f * float(i), 1, 0)),
                       motor::BRANCO);
        auto* no = Kit::concluir(raiz, perto, madeira, "Tabuas" + std::to_string(i));
        std::vector<motor::Malha::NivelDetalhe> ns;
        if (niveis >= 1) ns.push_back({no->malha()->copiar(), Kit::TELA_LONGE});
        if (niveis >= 2) ns.push_back({no->malha()->copiar(), Kit::TELA_LONGE / 2});
        const std::shared_ptr<motor::Malha> m[2] = {Kit::tabua_longe_m(tam, 1), Kit::caixa_m(tam)};
        for (size_t k = 0; k < ns.size(); ++k) {
            Kit::Lote l;
            Kit::primitiva(l, *m[k], Transformacao(Vetor3(3.0f * float(i), 1, 0)), motor::BRANCO);
            ns[k].malha = std::make_shared<motor::Malha>();
            ns[k].malha->adicionar_superficie(std::move(l));
        }
        if (!ns.empty()) {
            ASSERT_TRUE(no->malha()->definir_niveis_detalhe(std::move(ns)));
        }
    };
    peca(0, 2);
    peca(1, 1);
    peca(2, 0);
    fundir(k, raiz, OpcoesFusao{});
    const auto fs = fundidas(raiz);
    ASSERT_EQ(fs.size(), 1u);
    const auto& niveis = fs[0]->malha()->niveis_detalhe();
    ASSERT_EQ(niveis.size(), 2u);
    EXPECT_FLOAT_EQ(niveis[0].tela, Kit::TELA_LONGE);
    EXPECT_FLOAT_EQ(niveis[1].tela, Kit::TELA_LONGE / 2);
    // Cada peça entra em cada nível com o último que tem.
    EXPECT_EQ(fs[0]->malha()->contar_triangulos(), size_t(3 * 18));
    EXPECT_EQ(niveis[0].malha->contar_triangulos(), size_t(14 + 14 + 18));
    EXPECT_EQ(niveis[1].malha->contar_triangulos(), size_t(12 + 14 + 18));
}

TEST_F(Fundir, ChaoOpacoTiraSoOsTriangulosInteirosAbaixoDele) {
    // Chão em y = 0: uma estaca de 7 lados de −0,6 a 2 (a tampa de baixo, 5 triângulos, sai; o corpo
    // atravessa e fica inteiro; no nível de longe, de 4 lados, sai a tampa de baixo dele, 2 triângulos),
    // uma caixa toda enterrada (sai inteira) e uma caixa acima (fica).
    Kit::LoteDuplo estaca;
    Kit::tronco(estaca, Vetor3(0, -0.6f, 0), Vetor3(0, 2, 0), 0.17f, 0.14f, 7);
    Kit::concluir(raiz, estaca, madeira, "Estaca");
    k.caixa(raiz, Vetor3(0.5f), Vetor3(3, -1, 0), madeira);
    k.caixa(raiz, Vetor3(0.5f), Vetor3(3, 1, 0), pedra);
    fundir(k, raiz, OpcoesFusao{.chao_opaco = 0.0f});
    size_t tri_madeira = 0, tri_pedra = 0, tri_longe = 0;
    const auto sem_enterrados = [](const motor::Malha& m) {
        const auto& a = m.arrays(0);
        for (size_t t = 0; t + 2 < a.contar_indices(); t += 3)
            EXPECT_FALSE(a.posicoes[a.indice(t)].y < 0 && a.posicoes[a.indice(t + 1)].y < 0 &&
                         a.posicoes[a.indice(t + 2)].y < 0);
    };
    for (InstanciaMalha* f : fundidas(raiz)) {
        sem_enterrados(*f->malha());
        for (const auto& nivel : f->malha()->niveis_detalhe()) {
            sem_enterrados(*nivel.malha);
            tri_longe += nivel.malha->contar_triangulos();
        }
        (f->material_ativo(0) == madeira ? tri_madeira : tri_pedra) += f->malha()->contar_triangulos();
    }
    EXPECT_EQ(tri_madeira, size_t(14 + 5));
    EXPECT_EQ(tri_longe, size_t(8 + 2));
    EXPECT_EQ(tri_pedra, size_t(12));
}

// Aglomerados pelo quadrado do centro de cada peça: as peças de cada quadrado seguidas nos índices (as
// fileiras em z, em cada uma em x), as faixas cobrindo tudo em ordem, cada uma com a caixa das suas peças,
// e o nível de longe com a mesma quantidade, a k-ésima das mesmas peças, também depois do chão opaco.
TEST_F(Fundir, AglomeradosPorQuadradoAlinhadosNoNivelDeLonge) {
    // Tábuas com nível de longe, fora de ordem: os quadrados de 10 m (x, z) (2, 0), (0, 0), (0, 1), (0, 0);
    // uma sem nível de longe no (1, 0) e uma toda enterrada no (3, 0), que sai com o chão opaco.
    const Vetor3 lugares[6] = {{25, 1, 2}, {1, 1, 2}, {3, 1, 14}, {5, 1, 6}, {15, 1, 3}, {35, -3, 3}};
    for (int i = 0; i < 6; ++i) {
        Kit::Lote perto, longe;
        const Transformacao xf(lugares[i]);
        Kit::primitiva(perto, *Kit::caixa_m(Vetor3(2, 0.12f, 0.3f), 3), xf, motor::BRANCO);
        if (i != 4) Kit::primitiva(longe, *Kit::tabua_longe_m(Vetor3(2, 0.12f, 0.3f), 3), xf, motor::BRANCO);
        Kit::concluir_com_longe(raiz, perto, longe, madeira, "Tabuas" + std::to_string(i));
    }
    fundir(k, raiz, OpcoesFusao{.aglomerado = 10, .raio_detalhe_aglomerado = 24, .chao_opaco = 0.0f});
    const auto fs = fundidas(raiz);
    ASSERT_EQ(fs.size(), 1u);
    const motor::Malha& m = *fs[0]->malha();
    ASSERT_EQ(m.niveis_detalhe().size(), 1u);
    const motor::Malha& l = *m.niveis_detalhe()[0].malha;
    // Quadrados (x, z) na ordem: (0, 0) com duas tábuas, (1, 0) a sem nível de longe (inteira nos dois),
    // (2, 0) uma tábua, (3, 0) vazio (enterrada), (0, 1) uma tábua. Tábua: 36 triângulos, 18 de longe.
    const float x_de[5] = {0, 10, 20, 30, 0}, z_de[5] = {0, 0, 0, 0, 10};
    const size_t tri_perto[5] = {72, 36, 36, 0, 36}, tri_longe[5] = {36, 36, 18, 0, 18};
    for (const auto& [malha, tri] : {std::pair{&m, tri_perto}, std::pair{&l, tri_longe}}) {
        const auto& ags = malha->aglomerados(0);
        ASSERT_EQ(ags.size(), 5u);
        uint32_t fim = 0;
        for (size_t a = 0; a < ags.size(); ++a) {
            SCOPED_TRACE(a);
            EXPECT_EQ(ags[a].primeiro, fim);
            EXPECT_EQ(ags[a].contagem, 3 * tri[a]);
            EXPECT_FLOAT_EQ(ags[a].raio_detalhe, 24.0f);
            fim = ags[a].primeiro + ags[a].contagem;
            if (ags[a].contagem == 0) continue;
            // Os triângulos da faixa caem no quadrado dela (as peças não cruzam a divisa) e na caixa dela.
            const auto& arr = malha->arrays(0);
            for (uint32_t t = ags[a].primeiro; t < fim; ++t) {
                const Vetor3 p = arr.posicoes[arr.indices[t]];
                EXPECT_TRUE(p.x >= x_de[a] && p.x <= x_de[a] + 10 && p.z >= z_de[a] && p.z <= z_de[a] + 10);
                EXPECT_TRUE(ags[a].caixa.crescido(1e-4f).contem(p));
            }
        }
        EXPECT_EQ(fim, malha->arrays(0).indices.size());
    }
    // Reordenar ou simplificar mistura os triângulos: sem aglomerados.
    No3D outra("Outra");
    k.caixa(outra, Vetor3(0.5f), Vetor3(1, 1, 1), madeira);
    fundir(k, outra, OpcoesFusao{.aglomerado = 10, .otimizar_ordem = true});
    ASSERT_EQ(fundidas(outra).size(), 1u);
    EXPECT_TRUE(fundidas(outra)[0]->malha()->aglomerados(0).empty());
}

}  // namespace
}  // namespace ididu
