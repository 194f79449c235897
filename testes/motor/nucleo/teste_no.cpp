// Testes do No: nomes únicos entre irmãos, caminhos, ganchos, grupos, metadados, visibilidade,
// liberação adiada, soltar filhos e mover para o fim.
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/no.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace motor;

namespace {

// Nó que anota os ganchos num registro compartilhado.
struct NoAnotado : No {
    NoAnotado(std::string nome, std::vector<std::string>* log) : No(std::move(nome)), log(log) {}
    // The destructor writes to the log too, so the vector has to outlive every node that points at
    // it. The tests declare the log before the Arvore: locals die in reverse order, and the tree
    // is gone before the vector is.
    ~NoAnotado() override { log->push_back("~" + nome()); }
    void _entrar_arvore() override { log->push_back("entrar " + nome()); }
    void _pronto() override { log->push_back("pronto " + nome()); }
    void _sair_arvore() override { log->push_back("sair " + nome()); }
    std::vector<std::string>* log;
};

// The names in existentes are created first, in order, and must not clash with each other, or they
// would be renamed before pedido is tried.
struct CasoNome {
    std::vector<std::string> existentes;
    std::string pedido;
    std::string esperado;
};

// A taken name that ends in a number has that number raised, so Item7 gives Item8 and not Item72;
// a name without one starts at 2. Candidates already in use are skipped. The characters / and :
// become underscores, and an empty request falls back to "No".
TEST(No, NomesUnicosEntreIrmaos) {
    const CasoNome casos[] = {
        {{}, "Botao", "Botao"},
        {{"Botao"}, "Botao", "Botao2"},
        {{"Botao", "Botao2"}, "Botao", "Botao3"},
        {{"Item7"}, "Item7", "Item8"},
        {{"Item7", "Item8"}, "Item7", "Item9"},
        {{"x"}, "a/b:c", "a_b_c"},
        {{}, "", "No"},
    };
    for (const auto& c : casos) {
        // A new parent for each case, since names only have to be unique among siblings and
        // leftovers would change the next result.
        No pai("pai");
        for (const auto& e : c.existentes) pai.criar_filho<No>(e);
        EXPECT_EQ(pai.criar_filho<No>(c.pedido)->nome(), c.esperado) << c.pedido;
    }
}

TEST(No, RenomearRespeitaIrmaosEOMapaComMuitosFilhos) {
    No pai("pai");
    std::vector<No*> filhos;
    // All forty ask for "F", so filhos[0] is F and filhos[i] is F followed by i+1, up to F40 at
    // index 39.
    for (int i = 0; i < 40; ++i) filhos.push_back(pai.criar_filho<No>("F"));  // passa do limiar do índice
    EXPECT_EQ(filhos[39]->nome(), "F40");
    filhos[0]->definir_nome("F40");  // colide
    EXPECT_EQ(filhos[0]->nome(), "F41");
    // Renaming has to drop the old name from the lookup as well as add the new one: below, Livre
    // is found and F40, which nobody holds any more, gives null.
    filhos[39]->definir_nome("Livre");
    EXPECT_EQ(pai.obter_no("F41"), filhos[0]);
    EXPECT_EQ(pai.obter_no("Livre"), filhos[39]);
    EXPECT_EQ(pai.obter_no("F40"), nullptr);
    // The returned owner is discarded, so the node dies here and filhos[0] must not be used again.
    // Its name becomes free, which is why the next child gets F41 itself and not F42.
    pai.remover_filho(filhos[0]);
    EXPECT_EQ(pai.criar_filho<No>("F41")->nome(), "F41");
}

TEST(No, CaminhosRelativosEAbsolutos) {
    Arvore arvore;
    No* cena = arvore.raiz()->criar_filho<No>("Cena");
    No* painel = cena->criar_filho<No>("Painel");
    No* botao = painel->criar_filho<No>("Botao");
    EXPECT_EQ(cena->obter_no("Painel/Botao"), botao);
    EXPECT_EQ(botao->obter_no(".."), painel);
    // Traced from Botao: up to Painel, up to Cena, down to Painel, stay on the dot, down to Botao.
    EXPECT_EQ(botao->obter_no("../../Painel/./Botao"), botao);
    EXPECT_EQ(botao->obter_no("/raiz/Cena"), cena);
    // The first segment of an absolute path has to match the name of the root node; it is not
    // skipped.
    EXPECT_EQ(botao->obter_no("/outra/Cena"), nullptr);
    EXPECT_EQ(cena->obter_no("Painel/Nada"), nullptr);
    // An empty path finds nothing; it does not mean the node itself.
    EXPECT_EQ(cena->obter_no(""), nullptr);
    EXPECT_EQ(botao->caminho(), "/raiz/Cena/Painel/Botao");
    // The search by name goes below the direct children: Botao is a grandchild of Cena.
    EXPECT_EQ(cena->encontrar("Botao"), botao);
    EXPECT_EQ(cena->obter_no_como<No>("Painel"), painel);
    EXPECT_TRUE(cena->e_ancestral_de(botao));
    EXPECT_FALSE(botao->e_ancestral_de(cena));
}

// Entering runs from parent to child and ready from child to parent, so a node can count on its
// children being ready in its own _pronto. Leaving is the exact reverse of entering.
TEST(No, GanchosNaOrdemEProntoUmaVez) {
    std::vector<std::string> log;
    Arvore arvore;
    auto a = std::make_unique<NoAnotado>("A", &log);
    // criar_filho returns the new child, so the chained call puts C under B, while D is a second
    // child of A.
    a->criar_filho<NoAnotado>("B", &log)->criar_filho<NoAnotado>("C", &log);
    a->criar_filho<NoAnotado>("D", &log);
    EXPECT_TRUE(log.empty());  // fora da árvore: nenhum gancho
    NoAnotado* pa = arvore.raiz()->adicionar_filho(std::move(a));
    EXPECT_EQ(log, (std::vector<std::string>{"entrar A", "entrar B", "entrar C", "entrar D", "pronto C",
                                             "pronto B", "pronto D", "pronto A"}));
    log.clear();
    // solto now owns the whole subtree; pa stays valid only because solto keeps it alive.
    auto solto = arvore.raiz()->remover_filho(pa);
    EXPECT_EQ(log, (std::vector<std::string>{"sair D", "sair C", "sair B", "sair A"}));
    EXPECT_FALSE(pa->dentro_da_arvore());
    log.clear();
    arvore.persistentes()->adicionar_filho(std::move(solto));
    EXPECT_EQ(log, (std::vector<std::string>{"entrar A", "entrar B", "entrar C",
                                             "entrar D"}));  // pronto não repete
}

TEST(No, LiberacaoAdiadaAteOFimDoQuadro) {
    std::vector<std::string> log;
    Arvore arvore;
    auto* a = arvore.raiz()->criar_filho<NoAnotado>("A", &log);
    a->criar_filho<NoAnotado>("B", &log);
    // The weak reference does not keep the node alive; it turns false once the node is destroyed,
    // while the raw pointer a would just dangle.
    Fraco<No> fa(a);
    // The nodes were created inside a live tree, so their enter and ready hooks are already in the
    // log and would spoil the comparison below.
    log.clear();
    a->liberar_depois();
    a->liberar_depois();  // pedir de novo não duplica
    EXPECT_TRUE(a->vai_ser_liberado());
    // The mark stays on the node that asked; B is destroyed with its parent without being marked
    // itself.
    EXPECT_FALSE(a->obter_no("B")->vai_ser_liberado());
    EXPECT_EQ(arvore.raiz()->obter_no("A"), a);  // continua lá até o fim do quadro
    EXPECT_TRUE(log.empty());
    arvore.passo(1.0 / 60);
    // Sai da árvore com tudo vivo; destrói os filhos antes do pai.
    EXPECT_EQ(log, (std::vector<std::string>{"sair B", "sair A", "~B", "~A"}));
    EXPECT_FALSE(fa);
    EXPECT_EQ(arvore.raiz()->obter_no("A"), nullptr);
}

TEST(No, LiberarPaiEFilhoNoMesmoQuadro) {
    Arvore arvore;
    No* a = arvore.raiz()->criar_filho<No>("A");
    No* b = a->criar_filho<No>("B");
    a->liberar_depois();
    b->liberar_depois();  // já vai junto com o pai: o pedido dele cai sem acesso a memória liberada
    // A step of zero seconds still reaches the end of the frame, where pending releases are
    // carried out.
    arvore.passo(0.0);
    EXPECT_EQ(arvore.raiz()->contar_filhos(), 1u);  // só Persistentes
}

// A node outside a tree has no frame end to wait for, so the request stays with the node and is
// honoured by the first step after it enters one.
TEST(No, LiberarForaDaArvoreValeAoEntrar) {
    Arvore arvore;
    auto n = std::make_unique<No>("N");
    n->liberar_depois();
    EXPECT_TRUE(n->vai_ser_liberado());
    // Taken before the move, because n is null afterwards.
    Fraco<No> f(n.get());
    arvore.raiz()->adicionar_filho(std::move(n));
    arvore.passo(0.0);
    EXPECT_FALSE(f);
}

TEST(No, SoltarFilhosEMoverParaOFim) {
    No pai("pai");
    No* a = pai.criar_filho<No>("a");
    No* b = pai.criar_filho<No>("b");
    No* c = pai.criar_filho<No>("c");
    // The order goes from a, b, c to b, c, a, so a ends at index 2.
    a->mover_para_o_fim();
    EXPECT_EQ(pai.filho(0), b);
    EXPECT_EQ(pai.filho(2), a);
    EXPECT_EQ(a->indice(), 2);
    pai.mover_filho(a, 0);
    EXPECT_EQ(pai.filho(0), a);
    std::vector<No*> vistos;
    for (No* f : pai.filhos()) vistos.push_back(f);
    EXPECT_EQ(vistos, (std::vector<No*>{a, b, c}));
    // Ownership of the children passes to the vector in child order; a and c can still be read
    // below because soltos is alive.
    auto soltos = pai.soltar_filhos();
    EXPECT_EQ(pai.contar_filhos(), 0u);
    ASSERT_EQ(soltos.size(), 3u);
    EXPECT_EQ(soltos[0].get(), a);
    EXPECT_EQ(soltos[2].get(), c);
    EXPECT_EQ(c->pai(), nullptr);
    // Soltos, os nomes podem voltar sem variante.
    EXPECT_EQ(pai.criar_filho<No>("a")->nome(), "a");
}

TEST(No, GruposNaArvoreEmOrdemEAbaixoDeUmNo) {
    Arvore arvore;
    No* cena = arvore.raiz()->criar_filho<No>("Cena");
    No* x = cena->criar_filho<No>("X");
    No* y = cena->criar_filho<No>("Y");
    No* x1 = x->criar_filho<No>("X1");
    // Entram no grupo fora da ordem da árvore.
    y->adicionar_ao_grupo("inimigos");
    x1->adicionar_ao_grupo("inimigos");
    x->adicionar_ao_grupo("inimigos");
    arvore.persistentes()->adicionar_ao_grupo("inimigos");
    // The result follows the tree depth first, not the order of joining (y, x1, x). Persistentes
    // comes first because it sits under the root before Cena, and x1 comes right after its parent
    // x.
    EXPECT_EQ(arvore.nos_no_grupo("inimigos"), (std::vector<No*>{arvore.persistentes(), x, x1, y}));
    EXPECT_EQ(cena->nos_no_grupo_abaixo("inimigos"), (std::vector<No*>{x, x1, y}));
    // The starting node is left out: x is in the group itself, yet only x1 is returned.
    EXPECT_EQ(x->nos_no_grupo_abaixo("inimigos"), (std::vector<No*>{x1}));
    x->remover_do_grupo("inimigos");
    EXPECT_FALSE(x->esta_no_grupo("inimigos"));
    // Sair da árvore tira do grupo da árvore, mas o nó guarda os seus grupos.
    auto solto = cena->remover_filho(x);
    EXPECT_EQ(arvore.nos_no_grupo("inimigos"), (std::vector<No*>{arvore.persistentes(), y}));
    EXPECT_TRUE(x1->esta_no_grupo("inimigos"));
    cena->adicionar_filho(std::move(solto));
    // Persistentes, y and x1, which rejoins along with its subtree. x left the group explicitly,
    // so returning to the tree does not bring it back.
    EXPECT_EQ(arvore.contar_no_grupo("inimigos"), 3u);
    EXPECT_EQ(arvore.primeiro_no_grupo("nada"), nullptr);
}

TEST(No, Metadados) {
    No n;
    EXPECT_FALSE(n.tem_meta("k"));
    EXPECT_EQ(n.meta("k"), nullptr);
    n.definir_meta("k", nlohmann::ordered_json{{"a", 1}});
    // ASSERT rather than EXPECT, because the next line dereferences the pointer, and meta gives
    // null for a missing key.
    ASSERT_NE(n.meta("k"), nullptr);
    EXPECT_EQ((*n.meta("k"))["a"], 1);
    // Setting an existing key replaces the whole value, even with another type: the object becomes
    // a number.
    n.definir_meta("k", 5);
    EXPECT_EQ(*n.meta("k"), 5);
    n.remover_meta("k");
    EXPECT_FALSE(n.tem_meta("k"));
}

TEST(No, VisivelNaArvoreEAvisoDeMudanca) {
    No raiz("r");
    No* a = raiz.criar_filho<No>("a");
    No* b = a->criar_filho<No>("b");
    No* c = b->criar_filho<No>("c");
    // Hidden before the listeners are connected, so this change is not counted.
    c->esconder();
    int mudou_b = 0, mudou_c = 0;
    b->visibilidade_mudou.conectar([&] { ++mudou_b; });
    c->visibilidade_mudou.conectar([&] { ++mudou_c; });
    a->esconder();
    EXPECT_FALSE(b->visivel_na_arvore());
    // visivel reads only the node's own flag; visivel_na_arvore also needs every ancestor to be
    // shown.
    EXPECT_TRUE(b->visivel());
    EXPECT_EQ(mudou_b, 1);
    EXPECT_EQ(mudou_c, 0);  // c já estava escondido: não mudou
    c->mostrar();           // ainda escondido pelo avô
    EXPECT_FALSE(c->visivel_na_arvore());
    // A change of the node's own flag is announced even though c remains hidden in the tree, so a
    // listener must ask visivel_na_arvore rather than assume the result flipped.
    EXPECT_EQ(mudou_c, 1);
    a->mostrar();
    EXPECT_TRUE(c->visivel_na_arvore());
    EXPECT_EQ(mudou_b, 2);
    EXPECT_EQ(mudou_c, 2);
}

// Um ouvinte de visibilidade que destrói o próprio nó (tirar do pai e descartar) não deixa a
// propagação andar sobre memória liberada; os irmãos seguintes ainda são avisados.
TEST(No, NoDestruidoNoProprioAvisoDeVisibilidade) {
    No raiz("r");
    No* p = raiz.criar_filho<No>("p");
    No* c = p->criar_filho<No>("c");
    // Gives the propagation a level below c that it could still try to walk after c is gone.
    c->criar_filho<No>("neto");
    No* irmao = p->criar_filho<No>("irmao");
    int avisos_irmao = 0;
    irmao->visibilidade_mudou.conectar([&] { ++avisos_irmao; });
    // The returned owner is dropped at once, so this destroys c, its child, the signal being
    // emitted and this very lambda while they are in use.
    c->visibilidade_mudou.conectar([&] { p->remover_filho(c); });
    p->esconder();
    EXPECT_EQ(p->obter_no("c"), nullptr);
    // irmao comes after c in the child list, so its notice shows that the walk goes on correctly
    // after the list shrinks under it.
    EXPECT_EQ(avisos_irmao, 1);

    // O próprio nó que muda de visibilidade também pode se destruir no aviso.
    No* d = raiz.criar_filho<No>("d");
    d->criar_filho<No>("filho_d");
    d->visibilidade_mudou.conectar([&] { raiz.remover_filho(d); });
    d->esconder();
    EXPECT_EQ(raiz.obter_no("d"), nullptr);
}

}  // namespace
