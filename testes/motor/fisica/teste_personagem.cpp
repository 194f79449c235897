// CorpoPersonagem: chão plano, andar, parede com deslize, rampas suave e íngreme, encaixe ao descer
// degrau baixo e queda de borda alta, parar em declive, teto, degrau opcional e chão de malha côncava.
// O personagem anda pela árvore (um passo de física de 1/60 s por quadro), como no jogo.
#include "testes/motor/fisica/cenario.hpp"

namespace motor::teste {
namespace {

using Personagem = Cenario;

TEST_F(Personagem, PousaNoChaoPlanoEFicaParado) {
    chao();
    Andador* a = andador({0, 0.6f, 0});
    arvore.passar(1.0);
    ASSERT_TRUE(a->no_chao());
    EXPECT_NEAR(a->posicao_global().y, 0.0f, 0.01f);
    EXPECT_TRUE(Perto(a->normal_chao(), {0, 1, 0}, 1e-3f));
    EXPECT_FALSE(a->na_parede());
    // Pousar tirou a velocidade de queda.
    EXPECT_NEAR(a->velocidade.y, 0.0f, 1e-4f);

    const Vetor3 antes = a->posicao_global();
    assentar(a, 0.0);
    arvore.passar(2.0);
    EXPECT_EQ(a->passos_no_ar, 0);
    EXPECT_TRUE(Perto(a->posicao_global(), antes, 1e-3f));
}

TEST_F(Personagem, AndaNoPlanoSemSairDoChao) {
    chao();
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    const Vetor3 antes = a->posicao_global();
    a->desejada = {4.4f, 0, 0};
    arvore.passar(1.0);
    EXPECT_EQ(a->passos_no_ar, 0);
    EXPECT_NEAR(a->posicao_global().x - antes.x, 4.4f, 0.05f);
    EXPECT_NEAR(a->posicao_global().y, antes.y, 0.005f);
    EXPECT_NEAR(a->velocidade_real().x, 4.4f, 0.05f);
}

TEST_F(Personagem, ParaNaParedeEDeslizaAoLongoDela) {
    chao();
    // Face da parede em x = 2.5.
    auto* parede = caixa({1, 4, 40}, {3, 2, 0});
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    a->desejada = {4, 0, 3};
    arvore.passar(2.0);
    // Parou encostado (raio 0.4) e andou em z quase tudo o que pedia.
    EXPECT_NEAR(a->posicao_global().x, 2.5f - 0.4f, 0.01f);
    EXPECT_NEAR(a->posicao_global().z, 6.0f, 0.35f);
    EXPECT_TRUE(a->na_parede());
    EXPECT_TRUE(Perto(a->normal_parede(), {-1, 0, 0}, 1e-2f));
    // A velocidade devolvida perdeu só a parte que entra na parede.
    EXPECT_NEAR(a->velocidade.x, 0.0f, 1e-3f);
    EXPECT_NEAR(a->velocidade.z, 3.0f, 1e-3f);
    EXPECT_EQ(a->passos_no_ar, 0);
    ASSERT_FALSE(a->colisoes().empty());
    EXPECT_EQ(a->colisoes().front().no, parede);
}

TEST_F(Personagem, SobeRampaSuave) {
    chao();
    rampa(2.0f, 20.0f, 20.0f);
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    a->desejada = {4, 0, 0};
    arvore.passar(3.0);
    const Vetor3 p = a->posicao_global();
    EXPECT_GT(p.x, 11.8f);  // a rampa não freou o avanço horizontal
    EXPECT_NEAR(p.y, (p.x - 2.0f) * std::tan(radianos(20.0f)), 0.05f);
    EXPECT_TRUE(a->no_chao());
    EXPECT_NEAR(a->normal_chao().y, std::cos(radianos(20.0f)), 1e-2f);
    EXPECT_LE(a->passos_no_ar, 1);
}

TEST_F(Personagem, NaoSobeRampaMaisIngremeQueOLimite) {
    chao();
    rampa(2.0f, 3.0f, 60.0f);
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    a->desejada = {4, 0, 0};
    arvore.passar(2.0);
    EXPECT_LT(a->maior_y, 0.05f);
    EXPECT_LT(a->posicao_global().x, 2.0f);
    EXPECT_TRUE(a->na_parede());
    EXPECT_TRUE(a->no_chao());

    // O mesmo corpo com limite de 70° sobe a de 60°.
    a->angulo_max_chao = radianos(70.0f);
    arvore.passar(1.0);
    EXPECT_GT(a->posicao_global().y, 0.5f);
}

TEST_F(Personagem, ParadoEmDecliveNaoEscorrega) {
    chao();
    rampa(-10.0f, 20.0f, 30.0f);
    Andador* a = andador({0, 6.5f, 0});
    a->gravidade_sempre = true;  // a gravidade empurra mesmo no chão
    arvore.passar(1.5);
    ASSERT_TRUE(a->no_chao());
    const Vetor3 antes = a->posicao_global();
    arvore.passar(2.0);
    EXPECT_TRUE(Perto(a->posicao_global(), antes, 0.01f));

    // Sem a trava, a gravidade o leva rampa abaixo.
    a->parar_em_declive = false;
    arvore.passar(1.0);
    EXPECT_LT(a->posicao_global().x, antes.x - 0.05f);
}

// Degrau de descida: chão alto em x < 0, baixo (altura h abaixo) em x > 0.
struct CasoDescida {
    float altura;
    bool encaixa;
};

class Descida : public Cenario, public ::testing::WithParamInterface<CasoDescida> {};

TEST_P(Descida, EncaixaEmDegrauBaixoECaiDeBordaAlta) {
    const CasoDescida c = GetParam();
    caixa({40, 1, 20}, {-20, -0.5f, 0});
    caixa({40, 1, 20}, {20, -c.altura - 0.5f, 0});
    Andador* a = andador({-2, 0.05f, 0});
    assentar(a);
    a->desejada = {4.4f, 0, 0};
    arvore.passar(1.5);
    EXPECT_TRUE(a->no_chao());
    EXPECT_NEAR(a->posicao_global().y, -c.altura, 0.01f);
    if (c.encaixa) {
        EXPECT_EQ(a->passos_no_ar, 0) << "perdeu o chão ao descer " << c.altura << " m";
    } else {
        // Caiu de verdade (cair 0.5 m leva ~0.3 s). A cápsula rola pela quina até 45° antes de o encaixe
        // começar, o que desce mais 0.12 m com raio 0.4: 0.5 m já é queda.
        EXPECT_GT(a->passos_no_ar, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Alturas, Descida,
                         ::testing::Values(CasoDescida{0.1f, true}, CasoDescida{0.25f, true},
                                           CasoDescida{0.3f, true}, CasoDescida{0.5f, false},
                                           CasoDescida{1.0f, false}));

TEST_F(Personagem, SemChaoCaiComGravidadeESemEncaixe) {
    Andador* a = andador({0, 10, 0});
    arvore.passar(0.5);
    EXPECT_FALSE(a->no_chao());
    EXPECT_NEAR(a->velocidade.y, -9.8f * 0.5f, 0.2f);
    EXPECT_LT(a->posicao_global().y, 10.0f - 1.0f);
}

TEST_F(Personagem, PuloBateNoTetoEPerdeAVelocidadeDeSubida) {
    chao();
    caixa({10, 0.5f, 10}, {0, 2.5f, 0});  // face de baixo em y = 2.25
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    a->pulo = 6.0f;
    bool bateu = false;
    for (int i = 0; i < 30 && !bateu; ++i) {
        arvore.passo(1.0 / 60.0);
        bateu = a->no_teto();
    }
    ASSERT_TRUE(bateu);
    EXPECT_LE(a->velocidade.y, 1e-4f);
    EXPECT_LT(a->maior_y + 1.8f, 2.25f + 0.01f);
    arvore.passar(1.0);
    EXPECT_TRUE(a->no_chao());
}

TEST_F(Personagem, DegrauOpcionalSobeQuandoLigado) {
    chao();
    caixa({10, 0.3f, 10}, {7, 0.15f, 0});  // degrau de 0.3 m com face em x = 2
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    a->desejada = {3, 0, 0};
    arvore.passar(1.5);
    EXPECT_LT(a->posicao_global().x, 2.0f);  // desligado: a quina é parede
    EXPECT_LT(a->maior_y, 0.05f);

    a->altura_degrau = 0.35f;
    arvore.passar(1.5);
    EXPECT_GT(a->posicao_global().x, 3.0f);
    EXPECT_NEAR(a->posicao_global().y, 0.3f, 0.01f);
    EXPECT_TRUE(a->no_chao());
}

TEST_F(Personagem, AndaEmChaoDeMalhaConcavaEParaNaParedeDela) {
    // Chão 40 × 40 em y = 0 e uma parede vertical em x = 5, tudo numa malha só.
    std::vector<Vetor3> sopa = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {-20, 0, -20},
                                {20, 0, 20},   {20, 0, -20}, {5, 0, -20}, {5, 3, -20},
                                {5, 3, 20},    {5, 0, -20},  {5, 3, 20},  {5, 0, 20}};
    auto* m = cena->criar_filho<CorpoEstatico>("Malha");
    m->adicionar_forma(FormaConcava::de_triangulos(sopa));
    Andador* a = andador({0, 1.0f, 0});
    assentar(a, 1.0);
    EXPECT_NEAR(a->posicao_global().y, 0.0f, 0.01f);
    EXPECT_EQ(a->corpo_chao(), m);
    a->desejada = {4, 0, 0};
    arvore.passar(2.0);
    EXPECT_NEAR(a->posicao_global().x, 5.0f - 0.4f, 0.01f);
    EXPECT_EQ(a->passos_no_ar, 0);
}

TEST_F(Personagem, DesenroscaDeUmaCaixaQueApareceuDentroDele) {
    chao();
    Andador* a = andador({0, 0.05f, 0});
    assentar(a);
    // Uma caixa posta a 0.3 m do centro (o raio é 0.4) empurra o corpo para fora em x.
    caixa({1, 3, 3}, {0.8f, 1.5f, 0});
    arvore.passar(0.1);
    EXPECT_NEAR(a->posicao_global().x, 0.3f - 0.4f, 0.01f);
    EXPECT_TRUE(a->no_chao());
}

TEST_F(Personagem, SemFormaOuSemMundoAndaLivre) {
    chao();
    Andador* a = andador({0, 0.05f, 0});
    a->definir_forma_desativada(0, true);  // como durante uma escalada
    a->desejada = {0, 0, 2};
    arvore.passar(1.0);
    EXPECT_FALSE(a->no_chao());
    EXPECT_LT(a->posicao_global().y, -3.0f);  // atravessou o chão
    EXPECT_NEAR(a->posicao_global().z, 2.0f, 0.05f);
}

TEST_F(Personagem, SegueONoPaiEMascaraDecideContraOQueColide) {
    chao();
    auto* objeto = caixa({1, 3, 10}, {3, 1.5f, 0}, 32);
    Andador* a = andador({0, 0.05f, 0});
    a->definir_mascara_colisao(1);  // não vê a camada 32
    assentar(a);
    a->desejada = {4, 0, 0};
    arvore.passar(1.5);
    EXPECT_GT(a->posicao_global().x, 4.0f);

    a->definir_mascara_colisao(1 | 32);
    a->definir_posicao({0, 0.05f, 0});
    arvore.passar(1.5);
    EXPECT_NEAR(a->posicao_global().x, 2.5f - 0.4f, 0.01f);
    EXPECT_EQ(a->colisoes().empty() ? nullptr : a->colisoes().front().no, objeto);
}

}  // namespace
}  // namespace motor::teste
