// Nós 3D e coleta sem GL: transformações globais, materiais ativos, MultiMalha, alcance com histerese,
// câmera (raio e projeção), recorte por frustum e camadas, filas e luzes por objeto.
#include "motor/render/coleta.hpp"
#include "motor/render/construtor_superficie.hpp"
#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace motor {
namespace {

::testing::AssertionResult Perto(const Vetor3& a, const Vetor3& b, float f = 1e-4f) {
    if (quase_igual(a, b, f)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

TEST(No3D, GlobalComposicaoPulaNosNaoEspaciaisEParaNoViewport) {
    No raiz("raiz");
    auto* a = raiz.criar_filho<No3D>("A");
    a->definir_posicao_rotacao({10, 0, 0}, {0, 90, 0});
    auto* meio = a->criar_filho<No>("Meio");  // não é 3D: não conta, mas não quebra a cadeia
    auto* b = meio->criar_filho<No3D>("B");
    b->definir_posicao({0, 0, 1});
    // +z local de A (girado 90° em y) é +x do mundo.
    EXPECT_TRUE(Perto(b->posicao_global(), {11, 0, 0}));
    auto* vp = b->criar_filho<Viewport>("Vp");
    auto* c = vp->criar_filho<No3D>("C");
    c->definir_posicao({1, 2, 3});
    // Dentro do viewport começa outro mundo.
    EXPECT_TRUE(Perto(c->posicao_global(), {1, 2, 3}));
    EXPECT_EQ(c->pai_3d(), nullptr);

    // Definir a global devolve a mesma global, com o pai girado e escalado.
    a->definir_escala({2, 2, 2});
    const Transformacao alvo = Transformacao::de_posicao({3, 4, 5}, {10, 20, 30});
    b->definir_transformacao_global(alvo);
    EXPECT_TRUE(b->transformacao_global().quase_igual(alvo, 1e-4f));
    // Giro e escala locais se preservam um ao outro.
    b->definir_transformacao(Transformacao());
    b->definir_escala({1, 3, 1});
    b->definir_rotacao_graus({0, 45, 0});
    EXPECT_TRUE(Perto(b->escala(), {1, 3, 1}));
    EXPECT_TRUE(Perto(b->rotacao_graus(), {0, 45, 0}, 1e-3f));
}

// A global guardada acompanha toda mudança que a afeta: local de um ancestral (também através de um nó
// que não é 3D), troca de pai e saída do pai. Cada caso lê antes (guardando) e depois.
TEST(No3D, GlobalGuardadaAcompanhaAncestraisETrocaDePai) {
    No raiz("raiz");
    auto* a = raiz.criar_filho<No3D>("A");
    auto* meio = a->criar_filho<No>("Meio");
    auto* b = meio->criar_filho<No3D>("B");
    auto* c = b->criar_filho<No3D>("C");
    auto* outro = raiz.criar_filho<No3D>("Outro");
    outro->definir_posicao({0, 100, 0});
    c->definir_posicao({0, 0, 1});
    std::unique_ptr<No> dono;
    struct Caso {
        const char* nome;
        std::function<void()> mudar;
        Vetor3 esperado;
    };
    const std::vector<Caso> casos = {
        {"avô anda",
         [&] {
             a->definir_posicao({5, 0, 0});
         },
         {5, 0, 1}},
        {"avô gira",
         [&] {
             a->definir_rotacao_graus({0, 90, 0});
         },
         {6, 0, 0}},
        {"pai translada",
         [&] {
             b->transladar({0, 1, 0});
         },
         {6, 1, 0}},
        {"avô global", [&] { a->definir_transformacao_global(Transformacao()); }, {0, 1, 1}},
        {"meio muda de pai", [&] { outro->adicionar_filho(a->remover_filho(meio)); }, {0, 101, 1}},
        {"meio solto", [&] { dono = outro->remover_filho(meio); }, {0, 1, 1}},
        {"vai para a raiz", [&] { raiz.adicionar_filho(b->remover_filho(c)); }, {0, 0, 1}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        (void)c->transformacao_global();  // guardada antes da mudança
        k.mudar();
        EXPECT_TRUE(Perto(c->posicao_global(), k.esperado));
    }
}

TEST(No3D, OlharParaECamadas) {
    No raiz;
    auto* n = raiz.criar_filho<No3D>();
    n->definir_posicao({0, 0, 5});
    n->olhar_para({0, 0, 0});
    EXPECT_TRUE(Perto(-n->transformacao_global().base[2], {0, 0, -1}));
    // Olhar reto para baixo (paralelo ao cima) não degenera.
    n->olhar_para({0, -10, 5});
    EXPECT_TRUE(Perto(-n->transformacao_global().base[2], {0, -1, 0}));
    n->definir_camada(3, true);
    EXPECT_TRUE(n->na_camada(0) && n->na_camada(3));
    n->definir_camadas(0xFFFFFFFFu);
    EXPECT_EQ(n->camadas(), TODAS_CAMADAS);
}

TEST(InstanciaMalha, PrecedenciaDosMateriais) {
    auto malha = malha_caixa({1, 1, 1});
    auto da_malha = MaterialPadrao::criar(), da_superficie = MaterialPadrao::criar(),
         geral = MaterialPadrao::criar();
    malha->definir_material(0, da_malha);
    InstanciaMalha im("M", malha);
    EXPECT_EQ(im.material_ativo(0), da_malha);
    im.definir_material_superficie(0, da_superficie);
    EXPECT_EQ(im.material_ativo(0), da_superficie);
    im.material_override = geral;
    EXPECT_EQ(im.material_ativo(0), geral);
    EXPECT_EQ(im.material_ativo(7), geral);
    im.material_override.reset();
    EXPECT_EQ(im.material_ativo(7), nullptr);
}

TEST(MultiMalha, CaixaContagemVisivelEDados) {
    auto mm = std::make_shared<MultiMalha>(malha_caixa({1, 1, 1}), 3);
    mm->definir_transformacao(0, Transformacao(Vetor3(-5, 0, 0)));
    mm->definir_transformacao(2, Transformacao(Vetor3(5, 2, 0)));
    EXPECT_TRUE(Perto(mm->aabb().posicao, {-5.5f, -0.5f, -0.5f}));
    EXPECT_TRUE(Perto(mm->aabb().fim(), {5.5f, 2.5f, 0.5f}));
    mm->aabb_fixa = Aabb(Vetor3(-400, -5, -400), Vetor3(800, 10, 800));
    EXPECT_EQ(mm->aabb().tamanho, Vetor3(800, 10, 800));
    EXPECT_EQ(mm->contagem_desenhada(), 3u);
    mm->definir_visiveis(2);
    EXPECT_EQ(mm->contagem_desenhada(), 2u);
    mm->definir_visiveis(10);
    EXPECT_EQ(mm->contagem_desenhada(), 3u);
    mm->definir_dados(1, {0.5f, 1, 0, 0});
    mm->definir_cor(1, Cor(1, 0, 0, 1));
    const auto& g = mm->dados_gpu();
    ASSERT_EQ(g.size(), 60u);
    // Instância 2: linha 0 da matriz termina com a origem x = 5; linha 1 com y = 2.
    EXPECT_FLOAT_EQ(g[40 + 3], 5.0f);
    EXPECT_FLOAT_EQ(g[40 + 7], 2.0f);
    EXPECT_FLOAT_EQ(g[20 + 12], 0.5f);  // dados da instância 1
    EXPECT_FLOAT_EQ(g[20 + 17], 0.0f);  // verde da cor da instância 1
    const uint64_t v = mm->versao();
    mm->definir_contagem(5);
    EXPECT_GT(mm->versao(), v);
    EXPECT_EQ(mm->cor(4), BRANCO);
}

TEST(InstanciaGeometria, AlcanceComMargemNaoPisca) {
    InstanciaMalha im("M", malha_caixa({1, 1, 1}));
    im.alcance_fim = 26;
    im.margem_fim = 4;
    struct Passo {
        float d;
        bool visivel;
    };
    // Some só depois de 30; volta só antes de 22.
    const Passo passos[] = {{10, true}, {29, true}, {31, false}, {25, false}, {21, true}, {28, true}};
    for (const auto& p : passos) EXPECT_EQ(im.dentro_do_alcance(p.d), p.visivel) << p.d;
    InstanciaMalha perto("P", malha_caixa({1, 1, 1}));
    perto.alcance_inicio = 5;
    EXPECT_FALSE(perto.dentro_do_alcance(2));
    EXPECT_TRUE(perto.dentro_do_alcance(6));
}

TEST(Camera3D, RaioEProjecaoConcordam) {
    No raiz;
    auto* cam = raiz.criar_filho<Camera3D>();
    cam->definir_posicao({1, 2, 10});
    cam->olhar_para({0, 0, 0});
    const Vetor2 tela(640, 360);
    // O centro da tela olha para o alvo.
    const Raio r = cam->raio_de_tela(tela * 0.5f, tela);
    EXPECT_TRUE(Perto(r.direcao, glm::normalize(Vetor3(-1, -2, -10)), 1e-4f));
    for (const Vetor2 p : {Vetor2(0, 0), Vetor2(600, 20), Vetor2(100, 300)}) {
        const Raio q = cam->raio_de_tela(p, tela);
        const Vetor3 ponto = q.origem + q.direcao * 7.0f;
        const Vetor2 volta = cam->projetar(ponto, tela);
        EXPECT_NEAR(volta.x, p.x, 1e-2f);
        EXPECT_NEAR(volta.y, p.y, 1e-2f);
        EXPECT_FALSE(cam->esta_atras(ponto));
    }
    EXPECT_TRUE(cam->esta_atras({1, 2, 20}));
}

TEST(Camera3D, AtualPorMundo) {
    No raiz;
    auto* a = raiz.criar_filho<Camera3D>("A");
    auto* b = raiz.criar_filho<Camera3D>("B");
    auto* vp = raiz.criar_filho<Viewport>("Vp");
    auto* c = vp->criar_filho<Camera3D>("C");
    EXPECT_EQ(camera_do_mundo(&raiz), a);  // nenhuma marcada: a primeira
    b->tornar_atual();
    c->tornar_atual();
    // Marcar a do viewport não desmarca a do mundo de fora.
    EXPECT_EQ(camera_do_mundo(&raiz), b);
    EXPECT_EQ(vp->camera(), c);
    a->tornar_atual();
    EXPECT_FALSE(b->atual());
    EXPECT_TRUE(c->atual());
}

// Mundo pequeno para a coleta: câmera em z = 10 olhando para −z.
class ColetaTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        cam = raiz.criar_filho<Camera3D>("Cam");
        cam->definir_posicao({0, 0, 10});
        cam->tornar_atual();
        caixa = malha_caixa({1, 1, 1});
    }
    InstanciaMalha* colocar(const char* nome, Vetor3 pos, std::shared_ptr<Material> m = nullptr) {
        auto* n = raiz.criar_filho<InstanciaMalha>(nome, caixa, std::move(m));
        n->definir_posicao(pos);
        return n;
    }
    void coletar() {
        OpcoesColeta op;
        op.aspecto = 16.0f / 9.0f;
        coletar_cena(&raiz, op, cena);
    }
    No raiz;
    Camera3D* cam = nullptr;
    std::shared_ptr<Malha> caixa;
    CenaColetada cena;
};

TEST_F(ColetaTeste, RecortaForaDaVistaCamadasEInvisiveis) {
    colocar("Frente", {0, 0, 0});
    colocar("Atras", {0, 0, 30});     // atrás da câmera
    colocar("Longe", {0, 0, -5000});  // além do plano longe
    colocar("Lado", {200, 0, 0});     // fora do cone
    auto* camada = colocar("Camada", {1, 0, 0});
    camada->definir_camadas(1u << 5);
    cam->mascara_cull = TODAS_CAMADAS & ~(1u << 5);
    auto* pai = raiz.criar_filho<No3D>("PaiInvisivel");
    pai->definir_visivel(false);
    pai->criar_filho<InstanciaMalha>("Filho", caixa);
    coletar();
    ASSERT_EQ(cena.opacos.size(), 1u);
    EXPECT_EQ(cena.opacos[0].no->nome(), "Frente");
    EXPECT_EQ(cena.objetos, 1u);
    EXPECT_EQ(cena.objetos_cortados, 4u);  // o filho invisível nem é visitado
}

TEST_F(ColetaTeste, FilasOrdenadas) {
    auto m1 = MaterialPadrao::criar(), m2 = MaterialPadrao::criar();
    auto vidro = MaterialPadrao::criar();
    vidro->transparencia = Transparencia::MISTURA_ALFA;
    auto prioridade = MaterialPadrao::criar();
    prioridade->transparencia = Transparencia::MISTURA_ALFA;
    prioridade->prioridade_render = 1;
    colocar("A", {0, 0, 0}, m2);
    colocar("B", {1, 0, 0}, m1);
    colocar("C", {-1, 0, 0}, m2);
    colocar("VidroPerto", {0, 0, 5}, vidro);
    colocar("VidroLonge", {0, 0, -20}, vidro);
    colocar("Prioritario", {0, 0, -40}, prioridade);
    coletar();
    ASSERT_EQ(cena.opacos.size(), 3u);
    // Opacos agrupados por material: os dois de m2 ficam lado a lado (uma só troca na lista).
    int trocas = 0;
    for (size_t i = 1; i < cena.opacos.size(); ++i)
        trocas += cena.opacos[i].material != cena.opacos[i - 1].material;
    EXPECT_EQ(trocas, 1);
    ASSERT_EQ(cena.transparentes.size(), 3u);
    // De trás para a frente; prioridade maior por último, mesmo mais longe.
    EXPECT_EQ(cena.transparentes[0].no->nome(), "VidroLonge");
    EXPECT_EQ(cena.transparentes[1].no->nome(), "VidroPerto");
    EXPECT_EQ(cena.transparentes[2].no->nome(), "Prioritario");
}

TEST_F(ColetaTeste, LuzesPorObjetoAteOitoERespeitamMascara) {
    auto* alvo = colocar("Alvo", {0, 0, 0});
    // Dez luzes em volta: as oito mais perto/fortes ficam.
    for (int i = 0; i < 10; ++i) {
        auto* l = raiz.criar_filho<LuzOmni>("L" + std::to_string(i));
        l->alcance = 20;
        l->definir_posicao({float(i + 1), 0, 0});
    }
    auto* fora = raiz.criar_filho<LuzOmni>("ForaDaMascara");
    fora->alcance = 20;
    fora->mascara_cull = 1u << 7;  // não ilumina a camada 0 do alvo
    fora->definir_posicao({0.5f, 0, 0});
    coletar();
    ASSERT_EQ(cena.opacos.size(), 1u);
    const ItemDesenho& it = cena.opacos[0];
    ASSERT_EQ(it.n_luzes, MAX_LUZES_POR_OBJETO);
    for (int k = 0; k < it.n_luzes; ++k) {
        const std::string nome = cena.luzes[it.luzes[k]].luz->nome();
        EXPECT_NE(nome, "ForaDaMascara");
        EXPECT_NE(nome, "L8");
        EXPECT_NE(nome, "L9");
    }
    EXPECT_EQ(cena.luzes[it.luzes[0]].luz->nome(), "L0");
    (void)alvo;
}

TEST_F(ColetaTeste, ViewportAnotadoSombraForaDaVistaEInstancias) {
    auto* vp = raiz.criar_filho<Viewport>("Vp");
    vp->criar_filho<InstanciaMalha>("DentroDoViewport", caixa);
    auto* sol = raiz.criar_filho<LuzDirecional>("Sol");
    sol->sombra = true;
    sol->distancia_max_sombra = 50;
    colocar("Atras", {0, 0, 20});  // fora da vista, mas perto: projeta sombra
    auto* sem = colocar("SemSombra", {0, 0, 0});
    sem->sombra = false;
    auto mm = std::make_shared<MultiMalha>(caixa, 500);
    auto* inst = raiz.criar_filho<InstanciaMultiMalha>("Inst", mm);
    inst->definir_posicao({0, 0, -3});
    coletar();
    ASSERT_EQ(cena.viewports.size(), 1u);
    EXPECT_EQ(cena.viewports[0], vp);
    ASSERT_EQ(cena.direcionais.size(), 1u);
    // Na vista: SemSombra e as instâncias (um item para as 500).
    ASSERT_EQ(cena.opacos.size(), 2u);
    const ItemDesenho* itinst = cena.opacos[0].multimalha ? &cena.opacos[0] : &cena.opacos[1];
    EXPECT_EQ(itinst->instancias, 500u);
    // Sombra: Atras e as instâncias, não SemSombra nem o que está no viewport.
    std::vector<std::string> sombra;
    for (const auto& s : cena.sombra) sombra.push_back(s.no->nome());
    EXPECT_EQ(sombra.size(), 2u);
    EXPECT_NE(std::find(sombra.begin(), sombra.end(), "Atras"), sombra.end());
    EXPECT_EQ(std::find(sombra.begin(), sombra.end(), "SemSombra"), sombra.end());
    // Contagem zero: nada a desenhar.
    mm->definir_visiveis(0);
    coletar();
    EXPECT_EQ(cena.opacos.size(), 1u);
}

// A escolha por instância: as de fora da vista não vão, as de longe vão no nível de detalhe da distância
// delas, cada nível num item com os índices na ordem da MultiMalha; a sombra leva todas. Quando todas estão
// na vista e de perto, ou a caixa é fixa (as instâncias mudam sem aviso), a MultiMalha vai como está.
TEST_F(ColetaTeste, InstanciasEscolhidasPelaVistaEPeloNivelDeCadaUma) {
    auto perto = malha_caixa({1, 1, 1}), longe = malha_caixa({1, 1, 1});
    ASSERT_TRUE(perto->definir_niveis_detalhe({{longe, 0.02f}}));
    auto* sol = raiz.criar_filho<LuzDirecional>("Sol");
    sol->sombra = true;
    sol->distancia_max_sombra = 1000;
    auto mm = std::make_shared<MultiMalha>(perto, 6);
    const Vetor3 posicoes[6] = {{0, 0, 0}, {0, 0, -400}, {0, 0, 30}, {200, 0, 0}, {1, 0, -2}, {-2, 0, -300}};
    for (size_t i = 0; i < 6; ++i) mm->definir_transformacao(i, Transformacao(posicoes[i]));
    auto* inst = raiz.criar_filho<InstanciaMultiMalha>("Inst", mm);
    const auto indices = [&](const ItemDesenho& it) {
        std::vector<uint32_t> v;
        for (uint32_t k = 0; k < it.instancias; ++k)
            v.push_back(it.escolhidas == ItemDesenho::SEM_ESCOLHA
                            ? k
                            : cena.instancias_escolhidas[it.escolhidas + k]);
        return v;
    };
    coletar();
    ASSERT_EQ(cena.opacos.size(), 2u);
    const ItemDesenho& a = cena.opacos[0].malha == perto.get() ? cena.opacos[0] : cena.opacos[1];
    const ItemDesenho& b = &a == &cena.opacos[0] ? cena.opacos[1] : cena.opacos[0];
    EXPECT_EQ(a.malha, perto.get());
    EXPECT_EQ(indices(a), (std::vector<uint32_t>{0, 4}));
    EXPECT_EQ(b.malha, longe.get());
    EXPECT_EQ(indices(b), (std::vector<uint32_t>{1, 5}));
    EXPECT_FALSE(a.de_longe);
    EXPECT_TRUE(b.de_longe);
    ASSERT_EQ(cena.sombra.size(), 1u);
    EXPECT_EQ(cena.sombra[0].escolhidas, ItemDesenho::SEM_ESCOLHA);
    EXPECT_EQ(cena.sombra[0].instancias, 6u);
    EXPECT_EQ(cena.sombra[0].malha, perto.get());

    // Sem níveis na vista (limiar 0): só o recorte.
    OpcoesColeta op;
    op.aspecto = 16.0f / 9.0f;
    op.limiar_lod = 0;
    coletar_cena(&raiz, op, cena);
    ASSERT_EQ(cena.opacos.size(), 1u);
    EXPECT_EQ(indices(cena.opacos[0]), (std::vector<uint32_t>{0, 1, 4, 5}));

    // Só as primeiras visíveis contam; todas na vista e de perto: a MultiMalha inteira, sem escolha.
    mm->definir_transformacao(1, Transformacao(Vetor3(-1, 0, -1)));
    mm->definir_visiveis(2);
    coletar();
    ASSERT_EQ(cena.opacos.size(), 1u);
    EXPECT_EQ(cena.opacos[0].escolhidas, ItemDesenho::SEM_ESCOLHA);
    EXPECT_EQ(cena.opacos[0].instancias, 2u);

    // Todas fora da vista: nenhum item, e o objeto não conta como desenhado.
    mm->definir_visiveis(-1);
    for (size_t i = 0; i < 6; ++i) mm->definir_transformacao(i, Transformacao(Vetor3(float(i) * 3, 0, 40)));
    inst->aabb_personalizada = Aabb(Vetor3(-50, -50, -50), Vetor3(100, 100, 100));  // a caixa do nó na vista
    coletar();
    EXPECT_TRUE(cena.opacos.empty());
    EXPECT_EQ(cena.objetos, 0u);

    // Caixa fixa: vai como está.
    inst->aabb_personalizada.reset();
    mm->aabb_fixa = Aabb(Vetor3(-50, -50, -50), Vetor3(100, 100, 100));
    coletar();
    ASSERT_EQ(cena.opacos.size(), 1u);
    EXPECT_EQ(cena.opacos[0].escolhidas, ItemDesenho::SEM_ESCOLHA);
    EXPECT_EQ(cena.opacos[0].instancias, 6u);
}

// Caixas de lado 1 numa malha só (uma superfície), um aglomerado por caixa, na ordem dada; com `longe`, um
// nível de longe igual, com os aglomerados alinhados.
std::shared_ptr<Malha> caixas_aglomeradas(const std::vector<Vetor3>& centros, bool longe) {
    const auto montar = [&]() {
        ConstrutorSuperficie st;
        st.comecar();
        const auto caixa = malha_caixa({1, 1, 1});
        std::vector<Aglomerado> ags;
        for (const Vetor3& c : centros) {
            const uint32_t antes = uint32_t(st.arrays().indices.size());
            st.anexar(*caixa, 0, Transformacao(c));
            ags.push_back(
                {antes, uint32_t(st.arrays().indices.size()) - antes, Aabb::de_centro(c, Vetor3(0.5f))});
        }
        auto m = st.confirmar();
        m->definir_aglomerados(0, std::move(ags));
        return m;
    };
    auto m = montar();
    if (longe) m->definir_niveis_detalhe({{montar(), 0.02f}});
    return m;
}

// Aglomerados de uma malha: os de fora da vista ou escondidos não vão, os outros vão nas faixas deles (as
// seguidas juntas), cada nível de detalhe num item pelo tamanho de cada um; todos na vista e de perto, a
// superfície inteira; nenhum, nenhum item. A caixa do item é a dos aglomerados dele.
TEST_F(ColetaTeste, AglomeradosRecortadosEComNivelCadaUm) {
    // Câmera em z = 10 olhando para −z: atrás (z = 30) e do lado (x = 200) ficam fora.
    const std::vector<Vetor3> centros = {{0, 0, 0}, {0, 0, -400}, {0, 0, 30}, {200, 0, 0}, {1, 0, -2}};
    auto malha = caixas_aglomeradas(centros, true);
    auto* no = raiz.criar_filho<InstanciaMalha>("Fundida", malha);
    const auto faixas = [&](const ItemDesenho& it) {
        std::vector<std::pair<uint32_t, uint32_t>> v;
        for (uint32_t k = 0; k < it.n_faixas; ++k)
            v.emplace_back(cena.faixas[it.faixas + k].primeiro, cena.faixas[it.faixas + k].contagem);
        return v;
    };
    using Faixas = std::vector<std::pair<uint32_t, uint32_t>>;
    coletar();
    ASSERT_EQ(cena.opacos.size(), 2u);
    const ItemDesenho& perto = cena.opacos[0].malha == malha.get() ? cena.opacos[0] : cena.opacos[1];
    const ItemDesenho& longe = &perto == &cena.opacos[0] ? cena.opacos[1] : cena.opacos[0];
    EXPECT_EQ(perto.malha, malha.get());
    EXPECT_EQ(faixas(perto), (Faixas{{0, 36}, {144, 36}}));
    EXPECT_EQ(longe.malha, malha->niveis_detalhe()[0].malha.get());
    EXPECT_EQ(faixas(longe), (Faixas{{36, 36}}));
    EXPECT_TRUE(perto.caixa.contem(Vetor3(0)) && perto.caixa.contem(Vetor3(1, 0, -2)));
    EXPECT_FALSE(perto.caixa.contem(Vetor3(0, 0, -400)));
    EXPECT_FALSE(perto.agrupavel);
    EXPECT_EQ(cena.objetos, 1u);

    // Sem níveis (limiar 0): as vistas seguidas numa faixa só.
    OpcoesColeta op;
    op.aspecto = 16.0f / 9.0f;
    op.limiar_lod = 0;
    coletar_cena(&raiz, op, cena);
    ASSERT_EQ(cena.opacos.size(), 1u);
    EXPECT_EQ(faixas(cena.opacos[0]), (Faixas{{0, 72}, {144, 36}}));

    // Um oclusor na frente esconde as três que a vista via.
    auto* parede = raiz.criar_filho<Oclusor>("Parede");
    parede->tamanho = Vetor3(40, 40, 1);
    parede->definir_posicao({0, 0, 4});
    coletar();
    EXPECT_TRUE(cena.opacos.empty());
    EXPECT_EQ(cena.objetos, 0u);
    raiz.remover_filho(parede);

    // Alcance do nó (com histerese) e de cada aglomerado (sem ela, pela distância de cada um): o de longe
    // sai, e o teste dele não mexe no estado do nó, que continua na vista no quadro seguinte.
    // O nó a 30 m (na faixa da histerese, de 25 a 35), os aglomerados a 10 e a 50 m.
    no->definir_malha(caixas_aglomeradas({{0, 0, 0}, {0, 0, -40}}, false));
    no->alcance_fim = 30;
    no->margem_fim = 5;
    for (int quadro = 0; quadro < 2; ++quadro) {
        SCOPED_TRACE(quadro);
        coletar_cena(&raiz, op, cena);
        ASSERT_EQ(cena.opacos.size(), 1u);
        EXPECT_EQ(faixas(cena.opacos[0]), (Faixas{{0, 36}}));
    }
    no->alcance_fim = 0;
    no->margem_fim = 0;

    // Todas na vista e de perto: a superfície inteira, sem faixas.
    no->definir_malha(caixas_aglomeradas({{0, 0, 0}, {1, 0, -2}}, false));
    coletar();
    ASSERT_EQ(cena.opacos.size(), 1u);
    EXPECT_EQ(cena.opacos[0].n_faixas, 0u);
    EXPECT_TRUE(cena.opacos[0].agrupavel);
}

// Opacos de perto para longe; as peças agrupáveis iguais seguem juntas, na distância da mais perto.
TEST_F(ColetaTeste, OpacosDePertoParaLongeComAsIguaisJuntas) {
    auto m1 = MaterialPadrao::criar(), m2 = MaterialPadrao::criar();
    colocar("Igual1", {0, 0, -1}, m1);
    colocar("Outra", {0, 0, -20}, m2);
    colocar("Igual2", {0, 0, -60}, m1);
    auto mm_longe = std::make_shared<MultiMalha>(caixa, 1);
    raiz.criar_filho<InstanciaMultiMalha>("Longe", mm_longe)->definir_posicao({0, 0, -40});
    auto mm_perto = std::make_shared<MultiMalha>(caixa, 1);
    raiz.criar_filho<InstanciaMultiMalha>("Perto", mm_perto)->definir_posicao({0, 0, 5});
    coletar();
    std::vector<std::string> ordem;
    for (const ItemDesenho& it : cena.opacos) ordem.push_back(it.no->nome());
    EXPECT_EQ(ordem, (std::vector<std::string>{"Perto", "Igual1", "Igual2", "Outra", "Longe"}));
}

}  // namespace
}  // namespace motor
