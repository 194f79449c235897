// Consultas do mundo: raio (o mais perto, máscaras, exclusões, áreas, índice de forma, malha côncava),
// sobreposição de forma e varredura de esfera (para antes da parede, começa dentro, afasta-se).
#include "testes/motor/fisica/cenario.hpp"

#include "motor/render/malha.hpp"
#include "motor/render/primitivas.hpp"

namespace motor::teste {
namespace {

using Consultas = Cenario;

TEST_F(Consultas, RaioAtingeAMaisPertoDeDuasCaixasERespeitaMascaraEExclusao) {
    // Duas caixas no eixo x: a perto (face em x = 4.5, camada 1) e a longe (face em x = 9.5, camada 32).
    auto* perto = caixa({1, 1, 1}, {5, 0, 0}, 1);
    auto* longe = caixa({1, 1, 1}, {10, 0, 0}, 32);
    const Vetor3 de(0, 0, 0), para(20, 0, 0);

    auto r = mundo->raio(de, para);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, perto);
    EXPECT_TRUE(Perto(r->ponto, {4.5f, 0, 0}, 1e-3f));
    EXPECT_TRUE(Perto(r->normal, {-1, 0, 0}, 1e-3f));
    EXPECT_NEAR(r->fracao, 4.5f / 20.0f, 1e-4f);
    EXPECT_EQ(r->indice_forma, 0);

    // Vindo do outro lado, a longe é a mais perto, com a normal do lado de onde o raio veio.
    r = mundo->raio(para, de);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, longe);
    EXPECT_TRUE(Perto(r->normal, {1, 0, 0}, 1e-3f));

    struct Caso {
        uint32_t mascara;
        std::vector<const No*> excluir;
        ObjetoColisao* esperado;
    };
    const std::vector<Caso> casos = {
        {32, {}, longe},  // a máscara pula a camada 1
        {1, {}, perto},
        {2, {}, nullptr},  // nenhuma casa
        {0xFFFFF, {perto}, longe},
        {1, {perto}, nullptr},
        {0xFFFFF, {perto, longe}, nullptr},
    };
    for (const Caso& c : casos) {
        r = mundo->raio(de, para, c.mascara, true, false, c.excluir);
        EXPECT_EQ(r ? r->no : nullptr, c.esperado)
            << "máscara " << c.mascara << ", " << c.excluir.size() << " excluídos";
    }
    // Curto demais para chegar: nada.
    EXPECT_FALSE(mundo->raio(de, {4.4f, 0, 0}).has_value());
    // Camada 0: ninguém a vê (o aplicador de qualidade desliga colisores assim).
    perto->definir_camada_colisao(0);
    r = mundo->raio(de, para);
    EXPECT_EQ(r ? r->no : nullptr, longe);
}

TEST_F(Consultas, RaioComAreasSoQuandoPedidoEIndiceDaFormaAtingida) {
    auto* corpo = cena->criar_filho<CorpoEstatico>("Corpo");
    corpo->adicionar_forma(std::make_shared<FormaEsfera>(0.5f), Transformacao(Vetor3(0, 0, 20)));
    corpo->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)), Transformacao(Vetor3(0, 0, 10)));
    corpo->definir_camada_colisao(1);
    auto* area = cena->criar_filho<Area>("Clique");
    area->definir_camada_colisao(64);
    area->definir_monitoravel(false);  // raios veem a área mesmo assim
    area->adicionar_forma(std::make_shared<FormaCapsula>(0.5f, 2.0f), Transformacao(Vetor3(0, 0, 5)));

    auto r = mundo->raio({0, 0, 0}, {0, 0, 30}, 64 | 1);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, corpo);  // sem incluir_areas a área é transparente
    EXPECT_EQ(r->indice_forma, 1);
    EXPECT_NEAR(r->ponto.z, 9.5f, 1e-3f);

    r = mundo->raio({0, 0, 0}, {0, 0, 30}, 64 | 1, true, true);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, area);
    EXPECT_NEAR(r->ponto.z, 4.5f, 3e-3f);  // raio contra convexa curva: tolerância do GJK
    r = mundo->raio({0, 0, 0}, {0, 0, 30}, 64 | 1, false, true, {area});
    EXPECT_FALSE(r.has_value());

    // A forma de trás, vista de trás.
    r = mundo->raio({0, 0, 40}, {0, 0, 0}, 1);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->indice_forma, 0);
    EXPECT_NEAR(r->ponto.z, 20.5f, 1e-3f);
}

TEST_F(Consultas, RaioEmMalhaConcavaGiradaEEscalada) {
    // Um quadrado 2 × 2 no plano xz, num corpo girado 90° em x (vira o plano xy) e escalado 3 ×.
    auto* pai = cena->criar_filho<No3D>("Pai");
    pai->definir_posicao_rotacao({0, 0, 10}, {90, 0, 0}, Vetor3(3));
    auto* m = pai->criar_filho<CorpoEstatico>("Malha");
    m->adicionar_forma(
        std::make_shared<FormaConcava>(std::vector<Vetor3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                       std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Dentro do quadrado escalado (meia aresta 3), fora do original (1).
    auto r = mundo->raio({2.5f, 2.5f, 0}, {2.5f, 2.5f, 20});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, m);
    EXPECT_NEAR(r->ponto.z, 10.0f, 1e-3f);
    EXPECT_NEAR(std::abs(r->normal.z), 1.0f, 1e-3f);
    EXPECT_FALSE(mundo->raio({3.5f, 0, 0}, {3.5f, 0, 20}).has_value());
}

TEST_F(Consultas, FormasTiradasDeMalhaConcavaTemFuroConvexaNao) {
    // Toro deitado (eixo y), furo de raio 1, anel até 2.
    const auto toro = malha_toro(1.0f, 2.0f, 32, 16);
    auto* concavo = cena->criar_filho<CorpoEstatico>("Concavo");
    concavo->adicionar_forma(FormaConcava::de_malha(*toro));
    auto* convexo = cena->criar_filho<CorpoEstatico>("Convexo");
    convexo->definir_posicao({10, 0, 0});
    convexo->adicionar_forma(FormaConvexa::de_malha(*toro));
    EXPECT_GT(FormaConcava::de_malha(*toro)->contar_triangulos(), 100u);

    const Vetor3 baixo(0, -10, 0);
    // Pelo furo: a côncava deixa passar, a envoltória convexa não.
    EXPECT_FALSE(mundo->raio({0, 5, 0}, baixo).has_value());
    auto r = mundo->raio({10, 5, 0}, Vetor3(10, -10, 0));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, convexo);
    // Pelo anel, as duas.
    r = mundo->raio({1.5f, 5, 0}, {1.5f, -10, 0});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, concavo);
    EXPECT_NEAR(r->ponto.y, 0.5f, 0.05f);  // topo do tubo de raio 0.5
    EXPECT_GT(r->normal.y, 0.95f);         // face do tubo facetado, virada para cima
}

TEST_F(Consultas, SobreposicaoDeEsferaECaixaDevolveOsNosTocados) {
    auto* a = caixa({1, 1, 1}, {0, 0, 0}, 1);
    auto* b = caixa({1, 1, 1}, {3, 0, 0}, 32);
    auto* gatilho = cena->criar_filho<Area>("Gatilho");
    gatilho->definir_camada_colisao(4);
    gatilho->adicionar_forma(std::make_shared<FormaEsfera>(1.0f));
    gatilho->definir_posicao({1.5f, 0, 0});

    auto nos = [](const std::vector<ResultadoSobreposicao>& v) {
        std::vector<ObjetoColisao*> r;
        for (const auto& x : v) r.push_back(x.no);
        std::sort(r.begin(), r.end());
        return r;
    };
    auto ordenados = [](std::vector<ObjetoColisao*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Esfera de raio 1.2 em x = 1.5: toca as duas caixas (faces em 0.5 e 2.5); a área só com incluir_areas.
    EXPECT_EQ(nos(mundo->sobrepor_forma(FormaEsfera(1.2f), Transformacao(Vetor3(1.5f, 0, 0)))),
              ordenados({a, b}));
    EXPECT_EQ(
        nos(mundo->sobrepor_forma(FormaEsfera(1.2f), Transformacao(Vetor3(1.5f, 0, 0)), 0xFFFFF, true, true)),
        ordenados({a, b, gatilho}));
    EXPECT_EQ(nos(mundo->sobrepor_forma(FormaEsfera(1.2f), Transformacao(Vetor3(1.5f, 0, 0)), 32)),
              ordenados({b}));
    EXPECT_EQ(nos(mundo->sobrepor_forma(FormaEsfera(1.2f), Transformacao(Vetor3(1.5f, 0, 0)), 0xFFFFF, true,
                                        false, {a})),
              ordenados({b}));
    // Raio 0.9 não chega a nenhuma face.
    EXPECT_TRUE(mundo->sobrepor_forma(FormaEsfera(0.9f), Transformacao(Vetor3(1.5f, 0, 0))).empty());
    // Caixa longa girada 90° em y (vira de x para z): a mesma caixa que tocava as duas agora não toca.
    const FormaCaixa barra({3.2f, 0.2f, 0.2f});
    EXPECT_EQ(nos(mundo->sobrepor_forma(barra, Transformacao(Vetor3(1.5f, 0, 0)))), ordenados({a, b}));
    EXPECT_TRUE(mundo->sobrepor_forma(barra, Transformacao::de_posicao({1.5f, 0, 0}, {0, 90, 0})).empty());
    // Máximo de resultados.
    EXPECT_EQ(mundo
                  ->sobrepor_forma(FormaEsfera(1.2f), Transformacao(Vetor3(1.5f, 0, 0)), 0xFFFFF, true, false,
                                   {}, 1)
                  .size(),
              1u);
}

TEST_F(Consultas, VarreduraDeEsferaParaAntesDaParede) {
    auto* parede = caixa({1, 10, 10}, {5, 0, 0}, 1);  // face em x = 4.5
    caixa({1, 10, 10}, {2, 0, 0}, 32);                // camada que a câmera atravessa

    const ResultadoVarredura r = mundo->varrer_esfera(0.3f, {0, 0, 0}, {10, 0, 0}, 1);
    ASSERT_TRUE(r.colidiu);
    EXPECT_EQ(r.no, parede);
    // O centro para a 0.3 da face: fração (4.5 - 0.3) / 10.
    EXPECT_NEAR(r.inseguro, 0.42f, 2e-3f);
    EXPECT_LT(r.seguro, r.inseguro);
    EXPECT_GT(r.seguro, 0.415f);
    EXPECT_TRUE(Perto(r.normal, {-1, 0, 0}, 1e-2f));
    // Na posição segura a esfera não toca nada.
    EXPECT_TRUE(
        mundo->sobrepor_forma(FormaEsfera(0.3f), Transformacao(Vetor3(10.0f * r.seguro, 0, 0)), 1).empty());

    // Caminho livre, excluída, ou para longe da parede: fração 1.
    EXPECT_FALSE(mundo->varrer_esfera(0.3f, {0, 0, 0}, {4, 0, 0}, 1).colidiu);
    EXPECT_FALSE(mundo->varrer_esfera(0.3f, {0, 0, 0}, {10, 0, 0}, 1, {parede}).colidiu);
    const ResultadoVarredura sai =
        mundo->varrer_esfera(0.3f, {4.2f, 0, 0}, {0, 0, 0}, 1);  // encostada, saindo
    EXPECT_FALSE(sai.colidiu);
    EXPECT_FLOAT_EQ(sai.seguro, 1.0f);

    // Começa dentro da parede: não anda.
    const ResultadoVarredura dentro = mundo->varrer_esfera(0.3f, {5, 0, 0}, {10, 0, 0}, 1);
    EXPECT_TRUE(dentro.colidiu);
    EXPECT_FLOAT_EQ(dentro.seguro, 0.0f);
    EXPECT_EQ(dentro.no, parede);
}

TEST_F(Consultas, VarreduraDeFormaConcavaNaoAnda) {
    caixa({1, 10, 10}, {5, 0, 0});
    const FormaConcava malha({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    EXPECT_FALSE(mundo->varrer_forma(malha, Transformacao(), {10, 0, 0}).colidiu);
    // Uma cápsula varre como qualquer convexa.
    const ResultadoVarredura r = mundo->varrer_forma(FormaCapsula(0.5f, 2.0f), Transformacao(), {10, 0, 0});
    EXPECT_NEAR(r.inseguro, 0.4f, 2e-3f);
}

}  // namespace
}  // namespace motor::teste
