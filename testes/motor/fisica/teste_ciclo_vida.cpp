// Ciclo de vida: o corpo sai do Bullet com o nó (sem objetos soltos sob o ASan), formas desativadas e
// trocadas, o mundo segue pais que se movem e escalam, qual mundo cada corpo usa, órfãos adotados e um
// mundo que sai antes dos seus corpos.
#include "testes/motor/fisica/cenario.hpp"

namespace motor::teste {
namespace {

using CicloVida = Cenario;

TEST_F(CicloVida, TirarONoTiraOCorpoDoMundo) {
    auto* c = cena->criar_filho<CorpoEstatico>("C");
    c->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)));
    c->adicionar_forma(std::make_shared<FormaEsfera>(0.5f), Transformacao(Vetor3(0, 0, 5)));
    EXPECT_EQ(mundo->contar_objetos(), 1u);
    EXPECT_EQ(mundo->contar_objetos_bullet(), 2u);
    EXPECT_EQ(c->mundo(), mundo);

    cena->remover_filho(c).reset();
    EXPECT_EQ(mundo->contar_objetos(), 0u);
    EXPECT_EQ(mundo->contar_objetos_bullet(), 0u);
    EXPECT_FALSE(mundo->raio({0, 0, -5}, {0, 0, 10}).has_value());

    // Liberado no fim do quadro.
    auto* d = caixa({1, 1, 1}, {0, 0, 0});
    auto* p = andador({5, 0, 0});
    d->liberar_depois();
    p->liberar_depois();
    EXPECT_EQ(mundo->contar_objetos(), 2u);
    arvore.passo(1.0 / 60.0);
    EXPECT_EQ(mundo->contar_objetos(), 0u);
    EXPECT_EQ(mundo->contar_objetos_bullet(), 0u);

    // Solto (fora da árvore) não está no mundo; de volta, está.
    auto solto = std::make_unique<CorpoEstatico>("Solto");
    solto->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)));
    EXPECT_EQ(solto->mundo(), nullptr);
    auto* s = cena->adicionar_filho(std::move(solto));
    EXPECT_EQ(s->mundo(), mundo);
    EXPECT_TRUE(mundo->raio({0, 0, -5}, {0, 0, 10}).has_value());
}

TEST_F(CicloVida, FormasDesativadasTrocadasERemovidas) {
    auto* c = cena->criar_filho<CorpoEstatico>("C");
    c->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)));                                  // z 0
    c->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)), Transformacao(Vetor3(0, 0, 5)));  // z 5
    auto indice = [&](const Vetor3& de) {
        auto r = mundo->raio(de, de + Vetor3(0, -10, 0));
        return r ? r->indice_forma : -1;
    };
    EXPECT_EQ(indice({0, 5, 0}), 0);
    EXPECT_EQ(indice({0, 5, 5}), 1);
    c->definir_forma_desativada(0, true);
    EXPECT_EQ(mundo->contar_objetos_bullet(), 1u);
    EXPECT_EQ(indice({0, 5, 0}), -1);
    EXPECT_EQ(indice({0, 5, 5}), 1);  // o índice da outra não muda
    c->definir_forma_desativada(0, false);
    EXPECT_EQ(indice({0, 5, 0}), 0);

    c->definir_forma(1, std::make_shared<FormaEsfera>(2.0f));
    auto r = mundo->raio({0, 5, 5}, {0, -5, 5});
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->ponto.y, 2.0f, 1e-3f);
    c->remover_forma(0);
    EXPECT_EQ(indice({0, 5, 5}), 0);
    EXPECT_EQ(indice({0, 5, 0}), -1);
    c->limpar_formas();
    EXPECT_EQ(mundo->contar_objetos_bullet(), 0u);
    EXPECT_EQ(mundo->contar_objetos(), 1u);
}

TEST_F(CicloVida, MalhaConcavaCompartilhadaSobreviveAUmDosCorpos) {
    auto malha =
        FormaConcava::de_triangulos({{-1, 0, -1}, {1, 0, 1}, {1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}});
    auto* a = cena->criar_filho<CorpoEstatico>("A");
    a->adicionar_forma(malha);
    auto* b = cena->criar_filho<CorpoEstatico>("B");
    b->definir_posicao({10, 0, 0});
    b->definir_escala({2, 1, 2});  // a BVH é a mesma, escalada
    b->adicionar_forma(malha);
    EXPECT_EQ(malha->bvh(), malha->bvh());
    cena->remover_filho(a).reset();
    malha.reset();
    auto r = mundo->raio({11.5f, 1, 1.5f}, {11.5f, -1, 1.5f});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, b);
    EXPECT_NEAR(r->ponto.y, 0.0f, 1e-4f);
}

TEST_F(CicloVida, MundoSegueOPaiQueSeMoveGiraEEscala) {
    auto* pai = cena->criar_filho<No3D>("Pai");
    auto* c = caixa({1, 1, 1}, {0, 0, 0}, 1, Vetor3(0), pai);
    arvore.passo(1.0 / 60.0);

    pai->definir_posicao({20, 0, 0});
    // No mesmo quadro a consulta ainda vê o passo anterior; sincronizar() leva já.
    EXPECT_FALSE(mundo->raio({20, 5, 0}, {20, -5, 0}).has_value());
    mundo->sincronizar();
    EXPECT_TRUE(mundo->raio({20, 5, 0}, {20, -5, 0}).has_value());

    // O passo seguinte acompanha sozinho, com a escala dentro da forma.
    pai->definir_escala({4, 4, 4});
    arvore.passo(1.0 / 60.0);
    auto r = mundo->raio({20, 5, 0}, {20, -5, 0});
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->ponto.y, 2.0f, 1e-3f);
    EXPECT_EQ(r->no, c);

    // Girado 90° em z, a caixa alongada em x fica de pé.
    c->definir_escala({6, 1, 1});
    pai->definir_escala({1, 1, 1});
    pai->definir_rotacao_graus({0, 0, 90});
    arvore.passo(1.0 / 60.0);
    r = mundo->raio({20, 10, 0}, {20, -10, 0});
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->ponto.y, 3.0f, 1e-3f);
    // Escala espelhada (negativa) não quebra a forma.
    pai->definir_escala({-1, 1, 1});
    arvore.passo(1.0 / 60.0);
    EXPECT_TRUE(mundo->raio({20, 10, 0}, {20, -10, 0}).has_value());
}

TEST_F(CicloVida, CorposUsamOMundoAcimaDelesSenaoOGlobal) {
    auto* sala = cena->criar_filho<MundoFisico>("Sala");
    auto* dentro = caixa({1, 1, 1}, {0, 0, 0}, 1, Vetor3(0), sala);
    auto* fora = caixa({1, 1, 1}, {0, 0, 0});
    EXPECT_EQ(dentro->mundo(), sala);
    EXPECT_EQ(fora->mundo(), mundo);
    EXPECT_EQ(MundoFisico::de(dentro), sala);
    EXPECT_EQ(MundoFisico::de(cena), mundo);
    EXPECT_EQ(MundoFisico::garantir(arvore), mundo);
    // Mundos separados: cada raio só vê o seu.
    auto r = sala->raio({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, dentro);
    r = mundo->raio({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->no, fora);
}

TEST(CicloVidaSemMundo, CorposSemMundoSaoAdotadosQuandoElePassaAExistir) {
    Arvore arvore;
    auto* c = arvore.raiz()->criar_filho<CorpoEstatico>("C");
    c->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)));
    auto* p = arvore.raiz()->criar_filho<Andador>("P");
    p->definir_posicao({0, 3, 0});
    EXPECT_EQ(c->mundo(), nullptr);
    arvore.passar(0.1);  // sem mundo o personagem cai livre
    EXPECT_LT(p->posicao_global().y, 3.0f);

    MundoFisico* m = MundoFisico::garantir(arvore);
    EXPECT_EQ(c->mundo(), m);
    EXPECT_EQ(p->mundo(), m);
    EXPECT_EQ(m->contar_objetos_bullet(), 2u);
    p->definir_posicao({0, 1, 0});
    p->velocidade = Vetor3(0);
    arvore.passar(1.0);
    EXPECT_TRUE(p->no_chao());
    EXPECT_NEAR(p->posicao_global().y, 0.5f, 0.01f);

    // O mundo sai antes dos corpos que o usavam: ficam sem mundo e sem objetos Bullet.
    Area* a = arvore.raiz()->criar_filho<Area>("A");
    a->adicionar_forma(std::make_shared<FormaEsfera>(1.0f));
    int saidas = 0;
    a->corpo_saiu.conectar([&](No*) { ++saidas; });
    arvore.passar(0.05);
    ASSERT_TRUE(a->sobrepoe(c));
    const int dentro = static_cast<int>(a->corpos_sobrepostos().size());
    std::unique_ptr<No> solto = arvore.persistentes()->remover_filho(m);
    EXPECT_EQ(c->mundo(), nullptr);
    EXPECT_EQ(a->mundo(), nullptr);
    EXPECT_TRUE(a->corpos_sobrepostos().empty());
    EXPECT_EQ(saidas, dentro);
    EXPECT_EQ(static_cast<MundoFisico*>(solto.get())->contar_objetos_bullet(), 0u);
    solto.reset();
    arvore.passar(0.05);  // sem mundo nada quebra
}

}  // namespace
}  // namespace motor::teste
