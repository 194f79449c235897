// Áreas: entrada e saída uma vez cada quando um corpo atravessa, máscara, monitoramento, corpo tirado da
// árvore lá dentro, áreas que se veem, ouvintes que mexem na árvore durante a emissão.
#include "testes/motor/fisica/cenario.hpp"

#include <string>

namespace motor::teste {
namespace {

class Areas : public Cenario {
  protected:
    // As saídas emitidas ao desmontar a cena ainda escrevem no log: desmonta antes de ele morrer.
    ~Areas() override { arvore.raiz()->remover_filho(cena).reset(); }

    // Gatilho como os das cidades: esfera na camada 4, detecta a camada 2, não é detectável.
    Area* gatilho(const Vetor3& centro, float raio = 1.0f) {
        auto* a = cena->criar_filho<Area>("Gatilho");
        a->definir_posicao(centro);
        a->definir_camada_colisao(4);
        a->definir_mascara_colisao(2);
        a->definir_monitoravel(false);
        a->adicionar_forma(std::make_shared<FormaEsfera>(raio));
        return a;
    }

    // Registra "+nome" e "-nome" de cada sinal da área.
    void registrar(Area* a) {
        a->corpo_entrou.conectar([this](No* n) { log.push_back("+" + n->nome()); });
        a->corpo_saiu.conectar([this](No* n) { log.push_back("-" + n->nome()); });
        a->area_entrou.conectar([this](Area* n) { log.push_back("+a:" + n->nome()); });
        a->area_saiu.conectar([this](Area* n) { log.push_back("-a:" + n->nome()); });
    }

    Andador* jogador(const Vetor3& pos) {
        Andador* j = andador(pos);
        j->definir_nome("Jogador");
        j->definir_camada_colisao(2);
        return j;
    }

    std::vector<std::string> log;
};

TEST_F(Areas, CorpoQueAtravessaEntraESaiUmaVezCada) {
    chao();
    Area* a = gatilho({5, 1, 0});
    registrar(a);
    Andador* j = jogador({0, 0.05f, 0});
    j->desejada = {4, 0, 0};
    bool viu_dentro = false;
    for (int i = 0; i < 180; ++i) {
        arvore.passo(1.0 / 60.0);
        if (a->sobrepoe(j)) {
            viu_dentro = true;
            EXPECT_EQ(a->corpos_sobrepostos().size(), 1u);
        }
    }
    EXPECT_TRUE(viu_dentro);
    EXPECT_EQ(log, (std::vector<std::string>{"+Jogador", "-Jogador"}));
    EXPECT_TRUE(a->corpos_sobrepostos().empty());
}

TEST_F(Areas, MascaraDecideQuemEDetectado) {
    Area* a = gatilho({0, 0, 0});
    registrar(a);
    auto* mundo_camada = caixa({0.5f, 0.5f, 0.5f}, {0, 0, 0}, 1);  // camada 1: a máscara 2 não vê
    auto* objeto = caixa({0.5f, 0.5f, 0.5f}, {0.5f, 0, 0}, 2 | 32);
    objeto->definir_nome("Objeto");
    arvore.passar(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"+Objeto"}));
    EXPECT_FALSE(a->sobrepoe(mundo_camada));
    // Trocar a camada vale no passo seguinte; camada 0 some para todos.
    objeto->definir_camada_colisao(0);
    arvore.passar(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"+Objeto", "-Objeto"}));
}

TEST_F(Areas, DesligarMonitoramentoSaiDeTudoEReligarEntraDeNovo) {
    Area* a = gatilho({0, 0, 0});
    registrar(a);
    auto* c = caixa({0.5f, 0.5f, 0.5f}, {0, 0, 0}, 2);
    c->definir_nome("C");
    arvore.passar(0.05);
    a->definir_monitorando(false);
    EXPECT_EQ(log, (std::vector<std::string>{"+C", "-C"}));
    arvore.passar(0.1);
    EXPECT_EQ(log.size(), 2u);
    a->definir_monitorando(true);
    arvore.passar(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"+C", "-C", "+C"}));
}

TEST_F(Areas, CorpoTiradoDaArvoreLaDentroSaiUmaVez) {
    Area* a = gatilho({0, 0, 0});
    registrar(a);
    auto* c = caixa({0.5f, 0.5f, 0.5f}, {0, 0, 0}, 2);
    c->definir_nome("C");
    arvore.passar(0.05);
    cena->remover_filho(c).reset();
    EXPECT_EQ(log, (std::vector<std::string>{"+C", "-C"}));
    EXPECT_TRUE(a->corpos_sobrepostos().empty());
    arvore.passar(0.1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Areas, AreaQueSaiDaArvoreEmiteAsSaidas) {
    Area* a = gatilho({0, 0, 0});
    registrar(a);
    auto* c = caixa({0.5f, 0.5f, 0.5f}, {0, 0, 0}, 2);
    c->definir_nome("C");
    arvore.passar(0.05);
    std::unique_ptr<No> solta = cena->remover_filho(a);
    EXPECT_EQ(log, (std::vector<std::string>{"+C", "-C"}));
    // Volta à árvore: entra de novo no passo seguinte.
    cena->adicionar_filho(std::move(solta));
    arvore.passar(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"+C", "-C", "+C"}));
}

TEST_F(Areas, AreasSeVeemSoSeMonitoraveis) {
    Area* a = cena->criar_filho<Area>("A");
    a->definir_camada_colisao(8);
    a->definir_mascara_colisao(16);
    a->adicionar_forma(std::make_shared<FormaEsfera>(1.0f));
    registrar(a);
    Area* b = cena->criar_filho<Area>("B");
    b->definir_camada_colisao(16);
    b->definir_mascara_colisao(0);
    b->adicionar_forma(std::make_shared<FormaCaixa>(Vetor3(1)));
    b->definir_posicao({1.2f, 0, 0});
    arvore.passar(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"+a:B"}));
    EXPECT_EQ(a->areas_sobrepostas(), std::vector<Area*>{b});
    EXPECT_TRUE(a->corpos_sobrepostos().empty());
    b->definir_monitoravel(false);
    arvore.passar(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"+a:B", "-a:B"}));
    // Movida para longe (o mundo segue o nó), volta a ser monitorável: nada.
    b->definir_monitoravel(true);
    b->definir_posicao({5, 0, 0});
    arvore.passar(0.05);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Areas, OuvinteQueTiraOutroCorpoAntesDaVezDeleNaoDeixaEntradaSemSaida) {
    Area* a = gatilho({0, 0, 0});
    auto* c1 = caixa({0.5f, 0.5f, 0.5f}, {5, 0, 0}, 2);
    auto* c2 = caixa({0.5f, 0.5f, 0.5f}, {5, 0, 0}, 2);
    c1->definir_nome("C1");
    c2->definir_nome("C2");
    bool tirou = false;
    a->corpo_entrou.conectar([&](No* n) {
        log.push_back("+" + n->nome());
        if (tirou) return;
        tirou = true;
        // O primeiro a entrar tira o outro da árvore (e o destrói) no meio da emissão.
        No* outro = n == c1 ? static_cast<No*>(c2) : static_cast<No*>(c1);
        cena->remover_filho(outro).reset();
    });
    a->corpo_saiu.conectar([&](No* n) { log.push_back("-" + n->nome()); });
    arvore.passar(0.05);
    // Os dois entram no mesmo passo.
    c1->definir_posicao({0, 0, 0});
    c2->definir_posicao({0, 0, 0});
    arvore.passar(0.05);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0] == "+C1" || log[0] == "+C2");
    EXPECT_EQ(a->corpos_sobrepostos().size(), 1u);
}

}  // namespace
}  // namespace motor::teste
