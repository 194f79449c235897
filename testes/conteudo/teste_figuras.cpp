// O conteúdo gerado por ferramentas/gerar_conteudo, carregado pelo próprio motor: os doze personagens
// genéricos (ossos, clipes, altura de fábrica, malha da cabeça) e o par do Troll com o seu manifesto
// (validade, clipes de cada chave, ossos do retrato e dos acessórios, alturas por sexo, texturas).
// A passada é medida no pé: no apoio ele recua pelo chão na velocidade de referência, sem escorregar.
#include "ajuda_conteudo.hpp"
#include "motor/dados/valor.hpp"
#include "motor/imagem/carregar.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/manifesto_raca.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace ididu {
namespace {

using namespace conteudo;

struct Generico {
    const char* nome;
    float altura;
};

// Alturas de fábrica das quais o boneco genérico é escalado pela raça (em unidades do modelo).
constexpr Generico GENERICOS[] = {
    {"character-male-a", 0.6835f},   {"character-male-b", 0.6728f},   {"character-male-c", 0.8014f},
    {"character-male-d", 0.7366f},   {"character-male-e", 0.6911f},   {"character-male-f", 0.6835f},
    {"character-female-a", 0.7636f}, {"character-female-b", 0.714f},  {"character-female-c", 0.7636f},
    {"character-female-d", 0.7636f}, {"character-female-e", 0.7051f}, {"character-female-f", 0.687f},
};

const char* const CLIPES_GENERICOS[] = {"idle",
                                        "walk",
                                        "sprint",
                                        "jump",
                                        "fall",
                                        "die",
                                        "interact-right",
                                        "emote-yes",
                                        "emote-no",
                                        "attack-melee-right",
                                        "pick-up",
                                        "holding-both-shoot",
                                        "holding-right-shoot",
                                        "static"};

std::string caminho_generico(const char* nome) {
    return "assets/modelos/personagens/" + std::string(nome) + ".glb";
}

TEST(ConteudoPersonagens, OssosClipesAlturaECabeca) {
    for (const auto& g : GENERICOS) {
        SCOPED_TRACE(g.nome);
        Carregado m = carregar(caminho_generico(g.nome));
        ASSERT_TRUE(m.raiz) << m.erro;
        EXPECT_TRUE(m.avisos.empty()) << m.avisos.front();
        ASSERT_NE(m.esqueleto, nullptr);
        for (const char* osso : {"head", "torso", "arm-left", "arm-right"})
            EXPECT_GE(m.esqueleto->encontrar_osso(osso), 0) << osso;
        ASSERT_NE(m.tocador, nullptr);
        for (const char* clipe : CLIPES_GENERICOS) EXPECT_TRUE(m.tocador->tem_animacao(clipe)) << clipe;
        EXPECT_NEAR(altura_em_pe(m), g.altura, g.altura * 0.01f);
        // A tinta de raça copia o material padrão da primeira superfície das malhas "head*".
        const auto cabecas = malhas_com_prefixo(m.raiz.get(), "head");
        ASSERT_FALSE(cabecas.empty());
        for (auto* c : cabecas) {
            ASSERT_GT(c->malha()->contar_superficies(), 0u);
            auto* mat = dynamic_cast<motor::MaterialPadrao*>(c->malha()->material(0).get());
            EXPECT_NE(mat, nullptr);
        }
        // As peças de raça ficam no quadro do osso da cabeça: o rosto tem de estar ali, à frente.
        const auto cab = m.esqueleto->pose_global(m.esqueleto->encontrar_osso("head"));
        EXPECT_NEAR(cab.origem.x, 0.0f, 1e-4f);
        EXPECT_GT(g.altura - cab.origem.y, 0.3f);
    }
}

// Velocidade do pé (média dos vértices da sola) entre dois instantes do clipe, e a maior altura da
// média (um pé sem tornozelo inclina com a perna; o centro da sola é que fica no chão).
struct Pe {
    float vz;
    float y_max;
};

Pe medir_pe(Carregado& m, const std::string& clipe, float lado_x, float t1, float t2) {
    const auto sola = vertices_da_sola(m, lado_x);
    EXPECT_FALSE(sola.empty());
    m.tocador->tocar(clipe, 0.0);
    float y_max = 0;
    auto medir = [&](float t) {
        m.tocador->buscar(t);
        const auto p = posicoes_com_pele(m, sola);
        float z = 0, y = 0;
        for (const auto& v : p) {
            z += v.z;
            y += v.y;
        }
        y_max = std::max(y_max, y / float(p.size()));
        return z / float(p.size());
    };
    const float z1 = medir(t1);
    medir((t1 + t2) / 2);
    const float z2 = medir(t2);
    return {(z2 - z1) / (t2 - t1), y_max};
}

TEST(ConteudoPersonagens, PeDeApoioNaoEscorregaNaVelocidadeDeReferencia) {
    // Passadas de referência do controlador: à velocidade 1 o boneco anda isto por segundo.
    struct Caso {
        const char* clipe;
        float passo;
    };
    for (const auto& g : GENERICOS) {
        for (Caso c : {Caso{"walk", 0.88f}, Caso{"sprint", 1.36f}}) {
            SCOPED_TRACE(std::string(g.nome) + " " + c.clipe);
            Carregado m = carregar(caminho_generico(g.nome));
            ASSERT_TRUE(m.raiz) << m.erro;
            const float T = float(m.tocador->obter_animacao(c.clipe)->duracao);
            // O pé esquerdo (+x) apoia na primeira metade do ciclo.
            const Pe pe = medir_pe(m, c.clipe, +1, T * 0.06f, T * 0.44f);
            EXPECT_NEAR(pe.vz, -c.passo, c.passo * 0.08f);
            EXPECT_LT(pe.y_max, g.altura * 0.02f);
        }
    }
}

TEST(ConteudoPersonagens, MortoFicaDeitadoNoChao) {
    // No fim de "die" o boneco está deitado: nada afunda no chão nem fica de pé.
    for (const auto& g : GENERICOS) {
        SCOPED_TRACE(g.nome);
        Carregado m = carregar(caminho_generico(g.nome));
        ASSERT_TRUE(m.raiz) << m.erro;
        m.tocador->tocar("die", 0.0);
        m.tocador->buscar(m.tocador->obter_animacao("die")->duracao);
        float lo = 1e9f, hi = -1e9f;
        for (const auto& vs : posicoes(m))
            for (const auto& v : vs) {
                lo = std::min(lo, v.y);
                hi = std::max(hi, v.y);
            }
        EXPECT_GT(lo, -0.03f * g.altura);
        EXPECT_LT(lo, 0.03f * g.altura);
        // Deitado: bem abaixo da altura em pé (a cabeça grande e a aba do chapéu ainda sobem um tanto).
        EXPECT_LT(hi, 0.9f * g.altura);
    }
}

// ---------------------------------------------------------------- Troll

class ConteudoTroll : public ::testing::Test {
  protected:
    CacheManifestos cache;
};

TEST_F(ConteudoTroll, ManifestoCompletoECaminhosResolvem) {
    ASSERT_TRUE(cache.existe("Troll"));
    const auto base = cache.manifesto_de("Troll");
    EXPECT_TRUE(ManifestoRaca::problemas(*base).empty()) << ManifestoRaca::problemas(*base).front();
    const MaterialRaca mat = ManifestoRaca::material(*base, "Troll");
    ASSERT_TRUE(mat.tem_mascaras());
    for (const std::string& tex :
         {mat.cor, mat.normal, mat.metal_rugosidade, mat.mascara_regioes, mat.mascara_pinturas}) {
        std::string erro;
        const auto img = motor::carregar_imagem(tex, &erro);
        ASSERT_TRUE(img) << tex << ": " << erro;
        EXPECT_FALSE(img->vazia());
    }
    // Os nomes genéricos e os papéis da arena levam a chaves que existem.
    for (const char* g : CLIPES_GENERICOS)
        EXPECT_TRUE(ManifestoRaca::tem_animacao(*base, ManifestoRaca::equivalencia(*base, g))) << g;
    for (const char* papel : {"abertura", "ataque", "acerto", "magia", "pocao", "comemorar", "derrota"}) {
        const auto chave = ManifestoRaca::papel_arena(*base, papel);
        ASSERT_TRUE(chave) << papel;
        EXPECT_TRUE(ManifestoRaca::tem_animacao(*base, *chave)) << papel;
    }
    EXPECT_TRUE(ManifestoRaca::tem_efeito(*base, "regeneracao"));
    EXPECT_FALSE(ManifestoRaca::fonte_sha256(*base).empty());
}

TEST_F(ConteudoTroll, CadaSexoTemOsOssosOsClipesEAAltura) {
    struct Caso {
        const char* sexo;
        float altura;
    };
    for (Caso c : {Caso{"masculino", 2.3f}, Caso{"feminino", 2.13f}}) {
        SCOPED_TRACE(c.sexo);
        const auto base = cache.manifesto_de("Troll");
        const auto man = cache.do_sexo("Troll", c.sexo);
        EXPECT_NEAR(ManifestoRaca::altura(*man, "Troll"), c.altura, 1e-6);
        EXPECT_NEAR(Escala::altura_raca_sexo("Troll", c.sexo), c.altura, 1e-6);
        const std::string arq = ManifestoRaca::caminho("Troll", ManifestoRaca::arquivo_modelo(*base, c.sexo));
        Carregado m = carregar(arq);
        ASSERT_TRUE(m.raiz) << m.erro;
        EXPECT_TRUE(m.avisos.empty()) << m.avisos.front();
        const float repouso = altura_em_pe(m);
        // A altura do manifesto vale no repouso (que a fila das raças mede) e em pé na pose de parado,
        // curvado, como o jogo o mostra: as duas a menos de 1 %.
        EXPECT_NEAR(repouso * float(ManifestoRaca::escala(*man)), c.altura, c.altura * 0.01f);
        ASSERT_NE(m.tocador, nullptr);
        const std::string parado = ManifestoRaca::entrada(*man, "parado")->clipe;
        m.tocador->tocar(parado, 0.0);
        m.tocador->buscar(ManifestoRaca::retrato(*man).instante);
        EXPECT_NEAR(altura_em_pe(m) * float(ManifestoRaca::escala(*man)), c.altura, c.altura * 0.01f);
        m.tocador->parar();
        m.esqueleto->redefinir_poses();
        m.esqueleto->atualizar_pose();
        ASSERT_NE(m.esqueleto, nullptr);
        for (const char* osso : {"Hips", "Spine2", "Neck", "Head", "HeadTop_End", "RightHand"})
            EXPECT_EQ(m.esqueleto->encontrar_osso(osso),
                      m.esqueleto->encontrar_osso(osso, motor::BuscaOsso::SUFIXO))
                << osso << ": o primeiro osso que termina com o nome tem de ser o próprio";
        // Lança e martelo dos moradores: cilindros em y girados (90, 0, 0) no quadro da mão; de pé no
        // repouso (o eixo sai para cima), não deitados atravessando o corpo.
        const int mao = m.esqueleto->encontrar_osso("RightHand");
        ASSERT_GE(mao, 0);
        const motor::Vetor3 haste =
            m.esqueleto->pose_global(mao).base * motor::Vetor3(0, 0, 1);  // R_x(90) leva y a z
        EXPECT_GT(haste.y, 0.9f) << haste.x << " " << haste.y << " " << haste.z;
        // O retrato enquadra do peito ao topo da cabeça: o topo fica na altura do modelo.
        const int topo = m.esqueleto->encontrar_osso("HeadTop_End");
        ASSERT_GE(topo, 0);
        EXPECT_NEAR(m.esqueleto->pose_global(topo).origem.y, repouso, 0.08f);
        for (const auto& e : ManifestoRaca::entradas(*man)) {
            if (!e.clipe.empty()) {
                EXPECT_TRUE(m.tocador->tem_animacao(e.clipe)) << e.chave << " → " << e.clipe;
            }
        }
        // Os trechos presos no lugar precisam de uma trilha de posição do quadril.
        for (const char* chave : {"andar", "correr", "de_costas"}) {
            const auto e = ManifestoRaca::entrada(*man, chave);
            ASSERT_TRUE(e);
            const auto clipe = m.tocador->obter_animacao(e->clipe);
            bool quadril = false;
            for (const auto& t : clipe->trilhas)
                quadril |= t.tipo == motor::TipoTrilha::POSICAO && t.caminho.ends_with("Hips");
            EXPECT_TRUE(quadril) << chave;
        }
    }
}

TEST_F(ConteudoTroll, MortoFicaDeitadoNoChao) {
    const auto man = cache.manifesto_de("Troll");
    for (const char* sexo : {"masculino", "feminino"}) {
        SCOPED_TRACE(sexo);
        Carregado m = carregar(ManifestoRaca::caminho("Troll", ManifestoRaca::arquivo_modelo(*man, sexo)));
        ASSERT_TRUE(m.raiz) << m.erro;
        const std::string clipe = ManifestoRaca::entrada(*man, "morte")->clipe;
        m.tocador->tocar(clipe, 0.0);
        m.tocador->buscar(m.tocador->obter_animacao(clipe)->duracao);
        float lo = 1e9f, hi = -1e9f;
        for (const auto& vs : posicoes(m))
            for (const auto& v : vs) {
                lo = std::min(lo, v.y);
                hi = std::max(hi, v.y);
            }
        EXPECT_NEAR(lo, 0.0f, 0.08f);
        EXPECT_LT(hi, 1.0f);
    }
}

TEST_F(ConteudoTroll, PassadaCasaComAsVelocidadesNaturais) {
    const auto man = cache.manifesto_de("Troll");
    struct Caso {
        const char* chave;
        float sinal;  // de costas o pé de apoio avança
    };
    for (const char* sexo : {"masculino", "feminino"}) {
        for (Caso c : {Caso{"andar", -1}, Caso{"correr", -1}, Caso{"de_costas", +1}}) {
            SCOPED_TRACE(std::string(sexo) + " " + c.chave);
            Carregado m =
                carregar(ManifestoRaca::caminho("Troll", ManifestoRaca::arquivo_modelo(*man, sexo)));
            ASSERT_TRUE(m.raiz) << m.erro;
            const std::string clipe = ManifestoRaca::entrada(*man, c.chave)->clipe;
            const float v = float(ManifestoRaca::velocidade_natural(*man, c.chave));
            const float T = float(m.tocador->obter_animacao(clipe)->duracao);
            const Pe pe = medir_pe(m, clipe, +1, T * 0.06f, T * 0.44f);
            EXPECT_NEAR(pe.vz, c.sinal * v, v * 0.08f);
            EXPECT_LT(pe.y_max, 0.03f);
        }
    }
}

TEST(ConteudoIlustracoes, CadaRacaTemASuaFigura) {
    // O cartão da raça mostra a figura do arquivo da raça; sem ela, o cartão fica sem figura.
    for (const char* r : {"troll", "human", "elf", "dwarf"}) {
        std::string erro;
        const auto img = motor::carregar_imagem(std::string("assets/ilustracoes/racas/") + r + ".png", &erro);
        ASSERT_TRUE(img) << r << ": " << erro;
        EXPECT_GE(img->largura(), 256) << r;
        EXPECT_GT(img->largura(), img->altura()) << r;
    }
}

}  // namespace
}  // namespace ididu
