// Registro do mundo e grade espacial: depois de cada mudança da árvore a coleta (que só lê o registro) dá
// o mesmo que um percurso completo; a grade devolve o mesmo que testar caixa a caixa; a sombra fica com
// quem pode projetar na vista.
#include "motor/nucleo/aleatorio.hpp"
#include "motor/render/coleta.hpp"
#include "motor/render/mundo_render.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace motor {
namespace {

// O que a coleta deve ver, por um percurso completo com as regras de antes: visível na árvore, camadas,
// frustum pela caixa do mundo recalculada agora.
std::set<std::string> referencia(const No& raiz, const Camera3D& cam, float aspecto) {
    // The camera's transform is orthonormalized first because inversa_ortonormal holds only for a
    // basis without scale or skew.
    const Frustum f = Frustum::de_matriz(
        cam.projecao(aspecto) * cam.transformacao_global().ortonormalizada().inversa_ortonormal().matriz4());
    std::set<std::string> r;
    // A std::function, because the lambda calls itself by name, which one declared with auto can't
    // do.
    std::function<void(const No&)> andar = [&](const No& n) {
        if (!n.visivel()) return;
        // A nested viewport is another world and its subtree is skipped, but the root is exempt so
        // that a viewport can itself be the starting point.
        if (&n != &raiz && dynamic_cast<const Viewport*>(&n)) return;
        if (auto* im = dynamic_cast<const InstanciaMalha*>(&n)) {
            // The box is worked out again from the current global transform, so the reference
            // doesn't depend on anything the registry has stored.
            const Aabb caixa = im->aabb().transformada(im->transformacao_global());
            if (im->malha() && (im->camadas() & cam.mascara_cull) && f.intersecta(caixa))
                r.insert(im->nome());
        }
        for (const No* c : n.filhos()) andar(*c);
    };
    andar(raiz);
    return r;
}

// Objects are compared by name, so names must be unique in a scene. Only the opaque queue is read,
// which is enough while the tests here use meshes without a transparent material.
std::set<std::string> vistos(const CenaColetada& c) {
    std::set<std::string> r;
    for (const ItemDesenho& it : c.opacos) r.insert(it.no->nome());
    return r;
}

class RegistroTeste : public ::testing::Test {
  public:
    void SetUp() override {
        cam = raiz.criar_filho<Camera3D>("Cam");
        cam->definir_posicao({0, 0, 20});
        cam->tornar_atual();
        caixa = malha_caixa({1, 1, 1});
        // Uma fileira ao longo de x e uma pilha de grupos, metade fora da vista.
        for (int i = 0; i < 12; ++i) {
            auto* g = raiz.criar_filho<No3D>("G" + std::to_string(i));
            // The groups stand 6 apart: G0 at x = -30, G5 at 0 and G11 at 36. The steps below rely
            // on these places.
            g->definir_posicao({float(i) * 6.0f - 30.0f, 0, 0});
            for (int k = 0; k < 3; ++k) {
                auto* m =
                    g->criar_filho<InstanciaMalha>("M" + std::to_string(i) + "_" + std::to_string(k), caixa);
                m->definir_posicao({0, float(k) * 2.0f, 0});
            }
        }
    }
    std::set<std::string> coletar() {
        OpcoesColeta op;
        op.aspecto = 16.0f / 9.0f;
        // The same cena is filled again on each call, so a result left over from the previous
        // collection would show up as a difference.
        coletar_cena(&raiz, op, cena);
        return vistos(cena);
    }
    No3D* grupo(int i) { return static_cast<No3D*>(raiz.obter_no("G" + std::to_string(i))); }
    No raiz;
    Camera3D* cam = nullptr;
    std::shared_ptr<Malha> caixa;
    CenaColetada cena;
    // Owns the nodes taken out of the tree between one step and the next, keeping them alive while
    // detached.
    std::vector<std::unique_ptr<No>> soltos;
};

TEST_F(RegistroTeste, ColetaIgualAoPercursoDepoisDeCadaMudanca) {
    struct Passo {
        const char* nome;
        std::function<void(RegistroTeste&)> fazer;
    };
    // The steps accumulate on one scene and their order matters: G5, for example, is taken out in
    // one step and put back from soltos in a later one.
    const std::vector<Passo> passos = {
        {"nada", [](RegistroTeste&) {}},
        {"grupo anda para fora da vista",
         [](RegistroTeste& t) {
             t.grupo(5)->definir_posicao({500, 0, 0});
         }},
        {"grupo volta",
         [](RegistroTeste& t) {
             t.grupo(5)->definir_posicao({0, 0, 0});
         }},
        {"filho anda dentro do grupo",
         [](RegistroTeste& t) {
             static_cast<No3D*>(t.grupo(6)->filho(1))->definir_posicao({0, 60, 0});
         }},
        {"grupo escondido", [](RegistroTeste& t) { t.grupo(4)->definir_visivel(false); }},
        {"filho de grupo escondido mostrado (continua escondido)",
         [](RegistroTeste& t) {
             // Hiding and showing the child touches only its own flag; G4 is still hidden, so the
             // child must not reappear until the group is shown.
             t.grupo(4)->filho(0)->definir_visivel(false);
             t.grupo(4)->filho(0)->definir_visivel(true);
         }},
        {"grupo mostrado", [](RegistroTeste& t) { t.grupo(4)->definir_visivel(true); }},
        {"um filho escondido", [](RegistroTeste& t) { t.grupo(7)->filho(2)->definir_visivel(false); }},
        {"grupo tirado da árvore",
         [](RegistroTeste& t) { t.soltos.push_back(t.raiz.remover_filho(t.grupo(5))); }},
        {"grupo solto muda e volta",
         [](RegistroTeste& t) {
             // The group is moved and gains a child while outside the tree, so putting it back
             // must register its new position and the new mesh, not what was known when it left.
             auto* g = static_cast<No3D*>(t.soltos.back().get());
             g->definir_posicao({2, 0, 0});
             g->criar_filho<InstanciaMalha>("Novo", t.caixa);
             t.raiz.adicionar_filho(std::move(t.soltos.back()));
             t.soltos.pop_back();
         }},
        {"troca de pai (para um grupo movido)",
         [](RegistroTeste& t) {
             No* m = t.grupo(0)->filho(0);
             // remover_filho hands over ownership, which goes on to the new parent. From here on,
             // child 0 of G0 is the former second one, M0_1.
             auto posse = t.grupo(0)->remover_filho(m);
             t.grupo(6)->adicionar_filho(std::move(posse));
         }},
        {"malha trocada por uma maior",
         [](RegistroTeste& t) {
             // G11 stands at x = 36, so a box 80 wide reaches from -4 to 76 and comes close to the
             // centre of the view.
             static_cast<InstanciaMalha*>(t.grupo(11)->filho(0))->definir_malha(malha_caixa({80, 1, 1}));
         }},
        {"malha mudada no lugar",
         [](RegistroTeste& t) {
             auto m = malha_caixa({1, 1, 1});
             static_cast<InstanciaMalha*>(t.grupo(10)->filho(0))->definir_malha(m);
             // Collecting in the middle of the step makes the registry take in the small box
             // first; only then does changing the same mesh test that the change is noticed.
             t.coletar();
             m->limpar();
             ArraysSuperficie a = malha_caixa({70, 1, 1})->arrays(0);
             m->adicionar_superficie(a);
         }},
        {"caixa personalizada avisada",
         [](RegistroTeste& t) {
             auto* m = static_cast<InstanciaMalha*>(t.grupo(0)->filho(0));
             // This is a plain field, so writing it tells nobody and caixa_mudou must follow. The
             // node is now M0_1, at x = -30 and y = 2, so its world box becomes x from -5 to -3
             // and y from 1 to 3.
             m->aabb_personalizada = Aabb(Vetor3(25, -1, -1), Vetor3(2, 2, 2));
             m->caixa_mudou();
         }},
        {"nó destruído", [](RegistroTeste& t) { t.grupo(8)->remover_filho(t.grupo(8)->filho(1)); }},
        {"camada fora da máscara",
         [](RegistroTeste& t) { static_cast<No3D*>(t.grupo(7)->filho(0))->definir_camadas(1u << 3); }},
        {"câmera gira",
         [](RegistroTeste& t) {
             t.cam->olhar_para({-30, 0, 0});
         }},
        {"subárvore inteira tirada e destruída", [](RegistroTeste& t) { t.raiz.remover_filho(t.grupo(2)); }},
    };
    for (const Passo& p : passos) {
        p.fazer(*this);
        // The reference comes from the tree as the step left it, before the collection runs.
        const std::set<std::string> r = referencia(raiz, *cam, 16.0f / 9.0f);
        EXPECT_EQ(coletar(), r) << p.nome;
        EXPECT_EQ(cena.objetos, r.size()) << p.nome;
    }
    // Os passos tiveram efeito: alguns dos grupos saíram da vista e voltaram.
    EXPECT_GT(cena.objetos_cortados, 0u);
}

TEST_F(RegistroTeste, ViewportIsolaESubarvoreSoltaNaoRegistra) {
    auto* vp = raiz.criar_filho<Viewport>("Vp");
    auto* dentro = vp->criar_filho<InstanciaMalha>("Dentro", caixa);  // mundo do viewport, não o de fora
    (void)dentro;
    coletar();
    EXPECT_EQ(cena.viewports.size(), 1u);
    EXPECT_EQ(vistos(cena).count("Dentro"), 0u);
    // Coletar o viewport cria o registro dele; o de fora continua sem ver o que está dentro.
    CenaColetada c2;
    // The camera isn't made current: as the only one in the viewport's world, it is the one used.
    auto* cv = vp->criar_filho<Camera3D>("CamVp");
    cv->definir_posicao({0, 0, 5});
    OpcoesColeta op;
    coletar_cena(vp, op, c2);
    EXPECT_EQ(vistos(c2), std::set<std::string>{"Dentro"});
    // The viewport's registry already exists by now, so this node has to enter it as an addition.
    vp->criar_filho<InstanciaMalha>("Dentro2", caixa);
    coletar_cena(vp, op, c2);
    EXPECT_EQ(vistos(c2), (std::set<std::string>{"Dentro", "Dentro2"}));
    EXPECT_EQ(vistos(cena).count("Dentro2"), 0u);
    coletar();
    EXPECT_EQ(vistos(cena).count("Dentro2"), 0u);
    // Uma raiz desenhada que ganha pai perde o registro próprio: o de cima passa a vê-la.
    auto outra = std::make_unique<No3D>("Outra");
    outra->criar_filho<InstanciaMalha>("DaOutra", caixa);
    CenaColetada c3;
    coletar_cena(outra.get(), op, c3);
    // Proves that collecting gave this root a listener; otherwise the null check after the move
    // would pass without testing anything.
    ASSERT_NE(outra->ouvinte(), nullptr);
    // The move leaves outra empty, so the node is looked up by name from here on.
    raiz.adicionar_filho(std::move(outra));
    EXPECT_EQ(raiz.obter_no("Outra")->ouvinte(), nullptr);
    EXPECT_EQ(coletar().count("DaOutra"), 1u);
}

TEST(GradeEspacial, ConsultaIgualATestarCadaCaixa) {
    // The fixed seed repeats the same sequence on each run, so a failing round can be reproduced.
    Aleatorio rng(7);
    auto real = [&](float a, float b) { return float(rng.real(a, b)); };
    GradeEspacial grade(16.0f);
    std::vector<Aabb> caixas(600);
    // Together with caixas, this mirrors what the grid should hold; each colocar and tirar must be
    // matched here.
    std::vector<bool> dentro(600, false);
    auto caixa_qualquer = [&]() {
        // A maioria pequena; algumas maiores que uma célula.
        const float t = rng.real(0, 1) < 0.1 ? real(20, 120) : real(0.2f, 10);
        return Aabb(Vetor3(real(-200, 200), real(-5, 30), real(-200, 200)),
                    Vetor3(t * real(0.3f, 1), real(0.5f, 20), t * real(0.3f, 1)));
    };
    for (uint32_t i = 0; i < caixas.size(); ++i) {
        caixas[i] = caixa_qualquer();
        grade.colocar(i, caixas[i]);
        dentro[i] = true;
    }
    for (int volta = 0; volta < 60; ++volta) {
        // Mexe: tira, põe de volta em outro lugar, move.
        for (int k = 0; k < 40; ++k) {
            const auto i = uint32_t(rng.inteiro(0, int(caixas.size()) - 1));
            // About 30% of the draws that hit a present id remove it. The others place a box,
            // which moves the id if it is present and inserts it if it was out.
            if (dentro[i] && rng.real(0, 1) < 0.3) {
                grade.tirar(i);
                dentro[i] = false;
            } else {
                caixas[i] = caixa_qualquer();
                grade.colocar(i, caixas[i]);
                dentro[i] = true;
            }
        }
        Camera3D cam;
        cam.fov = real(30, 90);
        cam.longe = real(50, 400);
        cam.definir_posicao({real(-250, 250), real(0, 80), real(-250, 250)});
        cam.olhar_para({real(-100, 100), real(-10, 10), real(-100, 100)});
        const Frustum f = Frustum::de_matriz(cam.projecao(real(0.5f, 2.5f)) *
                                             cam.transformacao_global().inversa_ortonormal().matriz4());
        const VolumeRecorte v = VolumeRecorte::de_frustum(f);
        std::vector<uint32_t> achados;
        grade.consultar(v, [&](uint32_t id, const Aabb& c) {
            EXPECT_EQ(c, caixas[id]);
            achados.push_back(id);
        });
        // The grid's visiting order is not part of the contract, so the ids are sorted. A vector,
        // unlike a set, also exposes an id delivered twice.
        std::sort(achados.begin(), achados.end());
        std::vector<uint32_t> esperados;
        for (uint32_t i = 0; i < caixas.size(); ++i)
            if (dentro[i] && f.intersecta(caixas[i])) esperados.push_back(i);
        ASSERT_EQ(achados, esperados) << "volta " << volta;
        // Doze planos (como o volume da sombra: o frustum e um cubo em volta da câmera), contra o teste
        // plano a plano pelo canto mais para dentro.
        VolumeRecorte v12 = v;
        const Vetor3 c = cam.posicao_global();
        const float lado = real(20, 150);
        for (int eixo = 0; eixo < 3; ++eixo) {
            Vetor3 n(0);
            n[eixo] = 1;
            // With the camera at x = 50 and lado = 20, the first plane is x - 30 ≥ 0 and the
            // second 70 - x ≥ 0, so x stays between 30 and 70. The three axes add six planes to
            // the frustum's six.
            v12.acrescentar(Plano{n, lado - c[eixo]});
            v12.acrescentar(Plano{-n, lado + c[eixo]});
        }
        achados.clear();
        grade.consultar(v12, [&](uint32_t id, const Aabb&) { achados.push_back(id); });
        std::sort(achados.begin(), achados.end());
        esperados.clear();
        for (uint32_t i = 0; i < caixas.size(); ++i) {
            if (!dentro[i]) continue;
            bool fora = false;
            for (int k = 0; k < v12.n && !fora; ++k) {
                const Plano& pl = v12.planos[k];
                const Vetor3 mn = caixas[i].posicao, mx = caixas[i].fim();
                // Picks the corner farthest along the normal; if even that one is behind the
                // plane, the whole box is outside. A box near an edge of the volume can pass each
                // plane without touching it, and the grid must give that same answer.
                fora = pl.distancia({pl.normal.x >= 0 ? mx.x : mn.x, pl.normal.y >= 0 ? mx.y : mn.y,
                                     pl.normal.z >= 0 ? mx.z : mn.z}) < 0;
            }
            if (!fora) esperados.push_back(i);
        }
        ASSERT_EQ(achados, esperados) << "volta " << volta << " (doze planos)";
    }
    size_t n = 0;
    for (bool d : dentro) n += d;
    // The size counts ids, so a box that spans several cells still counts once.
    EXPECT_EQ(grade.tamanho(), n);
}

TEST(VolumeRecorte, ClassificaDentroCruzaFora) {
    VolumeRecorte v;
    v.acrescentar(Plano{{1, 0, 0}, 0});    // x ≥ 0
    v.acrescentar(Plano{{-1, 0, 0}, 10});  // x ≤ 10
    // In x the three boxes cover 2 to 3, within both planes; -1 to 1, across the first; and 11 to
    // 12, beyond the second.
    EXPECT_EQ(v.classificar(Aabb({2, 0, 0}, {1, 1, 1})), VolumeRecorte::DENTRO);
    EXPECT_EQ(v.classificar(Aabb({-1, 0, 0}, {2, 1, 1})), VolumeRecorte::CRUZA);
    EXPECT_EQ(v.classificar(Aabb({11, 0, 0}, {1, 1, 1})), VolumeRecorte::FORA);
}

// Sombra: quem está fora da vista entra se a luz leva a sombra para dentro dela, e não entra se a leva
// para longe; o que está longe demais da câmera nunca entra.
TEST(ColetaSombra, FicaComQuemPodeProjetarNaVista) {
    struct Caso {
        const char* nome;
        Vetor3 posicao;
        Vetor3 giro_sol;
        bool entra;
    };
    // Câmera em z = 0 olhando para −z; sol de pino, ou inclinado para +x / −x.
    const Caso casos[] = {
        {"na vista", {0, 0, -20}, {-90, 0, 0}, true},
        {"acima da vista, sol de pino", {0, 60, -20}, {-90, 0, 0}, true},
        {"ao lado, sol leva a sombra para a vista", {-60, 10, -20}, {-45, -90, 0}, true},
        {"ao lado, sol leva a sombra para longe", {-60, 10, -20}, {-45, 90, 0}, false},
        {"atrás e abaixo do chão, sol de pino", {0, -80, 30}, {-90, 0, 0}, false},
        {"longe demais", {0, 0, -500}, {-90, 0, 0}, false},
    };
    for (const Caso& c : casos) {
        // A new tree for each case, so no registry or light carries over from the previous one.
        No raiz;
        auto* cam = raiz.criar_filho<Camera3D>("Cam");
        // The far plane lies beyond the object at 500, so what leaves that case out is the shadow
        // distance of 100, not the camera's range.
        cam->longe = 1000;
        cam->tornar_atual();
        auto* sol = raiz.criar_filho<LuzDirecional>("Sol");
        sol->sombra = true;
        sol->distancia_max_sombra = 100;
        // The light travels along its local −z: -90 in x points it straight down, and with -45 in
        // x a turn of -90 in y sends it down towards +x, from the object at x = -60 to the view.
        sol->definir_rotacao_graus(c.giro_sol);
        auto* m = raiz.criar_filho<InstanciaMalha>("M", malha_caixa({2, 2, 2}));
        m->definir_posicao(c.posicao);
        CenaColetada cena;
        OpcoesColeta op;
        coletar_cena(&raiz, op, cena);
        // M is the only mesh in the scene, so a non-empty list means that it was the one to enter.
        EXPECT_EQ(!cena.sombra.empty(), c.entra) << c.nome;
    }
}

}  // namespace
}  // namespace motor
