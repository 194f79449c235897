// Aplicador de qualidade: presets em sequência voltam aos valores da cena, cotas de instâncias e
// colisores, embaralhamento fixo, partículas, rótulos e o limite de luzes acesas.
#include "src/cena/qualidade_grafica.hpp"

#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/primitivas.hpp"
#include "motor/render/texto3d.hpp"
#include "src/autoload/config.hpp"
#include "src/logica/orcamento.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ididu {
namespace {

// Each test gets a fresh tree with a scene, an ambiente, a sun, a camera and the applier q. The
// constructor stops short of configurar, so a test can still add nodes or change scene values
// before the applier first sees them. The raw pointers are borrowed from nodes that belong to
// arvore.
class QualidadeTeste : public ::testing::Test {
  protected:
    // These scene values stand apart from what the presets give (fog 0.02, shadow reach 500,
    // camera far 1000), so a check can tell a restored value from a preset one.
    QualidadeTeste() {
        cena = arvore.raiz()->criar_filho<motor::No3D>("Cena");
        ambiente = std::make_shared<motor::Ambiente>();
        ambiente->brilho_ligado = true;
        ambiente->nevoa_densidade = 0.02f;
        sol = cena->criar_filho<motor::LuzDirecional>("Sol");
        sol->sombra = true;
        sol->distancia_max_sombra = 500.0f;
        camera = cena->criar_filho<motor::Camera3D>("Camera");
        camera->longe = 1000.0f;
        q = cena->criar_filho<QualidadeGrafica>();
    }
    void configurar(bool com_camera = true) {
        // The camera goes in as a callback that reads the member when called, not as a fixed
        // pointer.
        q->configurar(
            cena, [this, com_camera] { return com_camera ? camera : nullptr; }, ambiente, sol);
    }
    // Dez árvores instanciadas com um colisor cada, no grupo da vegetação.
    motor::InstanciaMultiMalha* arvores(motor::No* pai, const char* nome = "Arvores") {
        auto mm = std::make_shared<motor::MultiMalha>(motor::malha_caixa(motor::Vetor3(1)), 10);
        // Instance i sits at x = i, so its origin still tells which tree it was after the order is
        // shuffled.
        for (size_t i = 0; i < 10; ++i)
            mm->definir_transformacao(i, motor::Transformacao(motor::Vetor3(float(i), 0, 0)));
        auto* n = pai->criar_filho<motor::InstanciaMultiMalha>(nome, mm);
        n->adicionar_ao_grupo(QualidadeGrafica::GRUPO_VEGETACAO);
        // The list hangs under the instanced node, while the trunks are its siblings under pai.
        // Entry i must be the collider of instance i: the quota switches both by the same index.
        auto* lista = n->criar_filho<ColisoresPorInstancia>();
        for (size_t i = 0; i < 10; ++i) {
            auto* c = pai->criar_filho<motor::CorpoEstatico>("Tronco");
            c->definir_posicao(motor::Vetor3(float(i), 0, 0));
            c->adicionar_forma(std::make_shared<motor::FormaCaixa>(motor::Vetor3(0.5f)));
            lista->lista.push_back(motor::Fraco<motor::ObjetoColisao>(c));
        }
        return n;
    }

    motor::Arvore arvore;
    motor::No3D* cena = nullptr;
    std::shared_ptr<motor::Ambiente> ambiente;
    motor::LuzDirecional* sol = nullptr;
    motor::Camera3D* camera = nullptr;
    QualidadeGrafica* q = nullptr;
};

TEST_F(QualidadeTeste, PresetsEmSequenciaVoltamAoDaCena) {
    configurar();
    // With no Config service in place, configurar itself has already applied "medio".
    EXPECT_EQ(q->preset_aplicado(), "medio");
    q->aplicar("celular");
    EXPECT_FALSE(ambiente->brilho_ligado);
    // Fog is the scene value times the preset's factor: 0.02 × 2.4 = 0.048.
    EXPECT_NEAR(ambiente->nevoa_densidade, 0.02f * 2.4f, 1e-6f);
    EXPECT_FALSE(sol->sombra);
    EXPECT_FLOAT_EQ(camera->longe, 110.0f);
    q->aplicar("baixo");
    // Going from "celular" to "baixo" must give 0.02 × 1.7 = 0.034. Multiplying the current 0.048
    // instead would give 0.0816, with the error growing at each change of preset.
    EXPECT_NEAR(ambiente->nevoa_densidade, 0.02f * 1.7f, 1e-6f);
    q->aplicar("medio");
    EXPECT_TRUE(ambiente->brilho_ligado);
    EXPECT_NEAR(ambiente->nevoa_densidade, 0.02f, 1e-6f);
    EXPECT_TRUE(sol->sombra);
    const float alcance = static_cast<float>(motor::ler_real(Orcamento::sombra("medio"), "alcance", 0));
    // The preset's reach only caps the scene's 500; it never extends it.
    EXPECT_FLOAT_EQ(sol->distancia_max_sombra, std::min(500.0f, alcance));
    EXPECT_FLOAT_EQ(camera->longe, 1000.0f);

    // Preset de fora: nada muda e nada é anunciado.
    int anuncios = 0;
    // Connected after the valid presets, so the counter sees only what "ultra" does.
    q->aplicado.conectar([&](const std::string&) { ++anuncios; });
    q->aplicar("ultra");
    EXPECT_EQ(anuncios, 0);
    EXPECT_EQ(q->preset_aplicado(), "medio");
}

TEST_F(QualidadeTeste, SemSombraPropriaNaoLigaSombra) {
    // Set before configurar, so "no shadow" counts as the scene's own choice, which even "alto"
    // has to respect.
    sol->sombra = false;
    configurar();
    q->aplicar("alto");
    EXPECT_FALSE(sol->sombra);
}

// Cota 0,25 de 10 instâncias: 3 desenhadas e os colisores das outras 7 na camada 0; cota 1 devolve tudo.
TEST_F(QualidadeTeste, CotaDaVegetacaoEColisores) {
    auto* n = arvores(cena);
    // Fetched by the fixed node name before configurar. The same list object is read afterwards,
    // so it shows any reordering done in place.
    auto* lista = dynamic_cast<ColisoresPorInstancia*>(n->obter_no(ColisoresPorInstancia::NOME));
    configurar();
    q->aplicar("celular");
    // 10 × 0.25 = 2.5, which becomes 3 drawn instances.
    EXPECT_EQ(n->multimalha->visiveis(), 3);
    int desligados = 0;
    for (size_t i = 0; i < 10; ++i) {
        const uint32_t camada = lista->lista[i].obter()->camada_colisao();
        // The instances kept are the first ones in shuffled order, so colliders 0 to 2 stay on
        // layer 1 and 3 to 9 go to layer 0. A tree that is not drawn must not block the way.
        EXPECT_EQ(camada, i < 3 ? 1u : 0u) << i;
        desligados += camada == 0;
    }
    EXPECT_EQ(desligados, 7);
    // A instância i e o colisor i continuam juntos depois do embaralhamento.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(n->multimalha->transformacao(i).origem, lista->lista[i].obter()->posicao());
    q->aplicar("alto");
    EXPECT_EQ(n->multimalha->contagem_desenhada(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(lista->lista[i].obter()->camada_colisao(), 1u);
}

TEST_F(QualidadeTeste, EmbaralhadoUmaVezEIgualEmTodaExecucao) {
    auto* a = arvores(cena);
    configurar();
    std::vector<motor::Vetor3> ordem;
    // The order is recorded right after configurar, which is where the shuffle happens.
    for (size_t i = 0; i < 10; ++i) ordem.push_back(a->multimalha->transformacao(i).origem);
    // Instance 0 was created at the origin, so another position in slot 0 proves the shuffle ran.
    // The order is the same on every run, so this cannot fail by chance.
    EXPECT_NE(ordem[0], motor::Vetor3(0, 0, 0)) << "a ordem mudou";
    q->aplicar("baixo");
    q->aplicar("alto");
    // Changing presets only moves the quota. A second shuffle would swap which trees are visible
    // each time the quality changes.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(a->multimalha->transformacao(i).origem, ordem[i]);

    // A separate tree with the same names and the same ten instances must come out in the same
    // order, here even without a camera, ambiente or sun.
    motor::Arvore outra;
    auto* c2 = outra.raiz()->criar_filho<motor::No3D>("Cena");
    auto* b = arvores(c2);
    auto* q2 = c2->criar_filho<QualidadeGrafica>();
    q2->configurar(c2, [] { return nullptr; });
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(b->multimalha->transformacao(i).origem, ordem[i]);
}

TEST_F(QualidadeTeste, ParticulasEscondidasComAQuantidadeGuardada) {
    auto* p = cena->criar_filho<motor::Particulas>("Vagalumes");
    p->definir_quantidade(7);
    p->adicionar_ao_grupo(QualidadeGrafica::GRUPO_PARTICULAS);
    configurar();
    q->aplicar("celular");
    EXPECT_FALSE(p->visivel());
    // Hiding leaves the quantity at 7 instead of setting it to zero, so later presets still have
    // the original to work from.
    EXPECT_EQ(p->quantidade(), 7);
    // The mark tells other code that the preset hid this node. The city's fireflies, for one, stay
    // invisible at night while they carry it.
    EXPECT_TRUE(p->tem_meta("s1_escondida"));
    q->aplicar("baixo");
    EXPECT_TRUE(p->visivel());
    EXPECT_EQ(p->quantidade(), 4);
    q->aplicar("alto");
    // Back to 7 from the stored quantity, not scaled up from the 4 that "baixo" left.
    EXPECT_EQ(p->quantidade(), 7);
}

TEST_F(QualidadeTeste, RotulosComOAlcanceDoPreset) {
    auto* livre = cena->criar_filho<motor::Texto3D>("Livre");
    auto* curto = cena->criar_filho<motor::Texto3D>("Curto");
    // Curto has its own range of 12, below the 30 of "celular", so the preset must not lengthen
    // it. Livre sets none and takes the preset's range, 30 and later 115.
    curto->alcance_fim = 12.0f;
    configurar();
    q->aplicar("celular");
    EXPECT_FLOAT_EQ(livre->alcance_fim, 30.0f);
    EXPECT_FLOAT_EQ(curto->alcance_fim, 12.0f);
    q->aplicar("alto");
    EXPECT_FLOAT_EQ(livre->alcance_fim, 115.0f);
}

// Vinte luzes com limite 16: as 4 mais longe da câmera não iluminam; sem câmera todas acendem.
TEST_F(QualidadeTeste, LimiteDeLuzesPelaDistancia) {
    std::vector<motor::LuzOmni*> luzes;
    for (int i = 0; i < 20; ++i) {
        auto* l = cena->criar_filho<motor::LuzOmni>("Luz");
        // Light i is 5i metres from the camera at the origin, so the nearest 16 are lights 0 to
        // 15, the last of them at 75 m.
        l->definir_posicao(motor::Vetor3(0, 0, float(-i * 5)));
        luzes.push_back(l);
    }
    auto* sempre = cena->criar_filho<motor::LuzOmni>("Chave");
    // This light is farther away than all the others, so only the mark can keep it lit. It also
    // stays out of the count: luzes_acesas still gives 16.
    sempre->definir_meta(QualidadeGrafica::META_SEMPRE, true);
    sempre->definir_posicao(motor::Vetor3(0, 0, -500));
    configurar();
    EXPECT_EQ(q->luzes_acesas(), 16);
    // A light is put out by clearing its cull mask, so a mask of 0 means it lights nothing.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(luzes[size_t(i)]->mascara_cull != 0, i < 16) << i;
    EXPECT_NE(sempre->mascara_cull, 0u);
    // A câmera vai para o outro lado: em 0,4 s o conjunto a segue.
    camera->definir_posicao(motor::Vetor3(0, 0, -95));
    // 0.45 s is just enough to pass the 0.4 s refresh. From z = -95 the nearest 16 are lights 4 to
    // 19, so 19 comes on and 0 goes out.
    arvore.passar(0.45);
    EXPECT_EQ(luzes[19]->mascara_cull != 0, true);
    EXPECT_EQ(luzes[0]->mascara_cull, 0u);
    EXPECT_NE(q->texto().find("luzes 16"), std::string::npos);

    // A second applier runs on the same scene while the first has some lights out; with no camera
    // to measure from, it must light all twenty again.
    auto* q2 = cena->criar_filho<QualidadeGrafica>();
    q2->configurar(cena, [] { return nullptr; });
    for (auto* l : luzes) EXPECT_NE(l->mascara_cull, 0u);
}

// Quadros rápidos sobem de "medio" para "alto" já durante a medição; no fim o resultado fica nas
// configurações, volta pela mudança de gráficos e a conclusão é anunciada uma vez.
TEST_F(QualidadeTeste, MedicaoAutomaticaSobeEGuarda) {
    Config config;
    // Must be in place before configurar, which starts the measurement. It is declared after
    // config, so the substitution ends before config is destroyed.
    motor::SubstituirServico<Config> _s{"Config", &config};
    ASSERT_TRUE(config.precisa_medir());
    std::vector<std::string> aplicados;
    int concluidas = 0;
    Valor resultado;
    // Both signals are connected before configurar, otherwise the first "medio" would be missed.
    q->aplicado.conectar([&](const std::string& k) { aplicados.push_back(k); });
    q->medicao_concluida.conectar([&](const Valor& r) {
        ++concluidas;
        resultado = r;
    });
    configurar();
    EXPECT_TRUE(q->medindo());
    EXPECT_NE(q->texto().find(" · medindo…"), std::string::npos);
    // Thirty simulated seconds at 240 frames per second, 7200 steps, without waiting in real time.
    arvore.passar(30.0, 1.0 / 240.0);
    EXPECT_FALSE(q->medindo());
    EXPECT_EQ(concluidas, 1);
    // At least three: the starting "medio", the rise to "alto" during the measurement, and the
    // application that follows when the result is stored.
    ASSERT_GE(aplicados.size(), 3u);
    EXPECT_EQ(aplicados[0], "medio");
    EXPECT_EQ(aplicados[1], "alto");
    EXPECT_EQ(motor::ler_texto(resultado, "preset"), "alto");
    EXPECT_EQ(motor::ler_texto(config.preset_auto, "preset"), "alto");
    EXPECT_EQ(q->preset_aplicado(), "alto");
    EXPECT_EQ(q->texto().find("medindo"), std::string::npos);
    EXPECT_NE(q->texto().find(" automático"), std::string::npos);
}

}  // namespace
}  // namespace ididu
