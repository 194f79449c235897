// TocadorAnimacao: aplicação em nós e ossos, laço, fim sem laço (sinal uma vez), tocar de novo,
// mistura cruzada (média na metade), velocidade, busca, modos de processo dentro da árvore de cena.
#include "auxiliares.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

using teste::clipe_constante;
using teste::clipe_rampa;
using teste::giro_graus;
using teste::MesmoGiro;
using teste::Perto;

// Cena: raiz com o nó "Alvo", um esqueleto "Esq" de um osso "Osso" e o tocador (raiz "..").
struct Cena {
    // Member order matters: alvo, esq and tocador are created from raiz, and bib from tocador, so
    // raiz has to be initialised first. The raw pointers own nothing and last only as long as the
    // nodes they point to.
    std::unique_ptr<No3D> raiz = std::make_unique<No3D>("Raiz");
    No3D* alvo = raiz->criar_filho<No3D>("Alvo");
    Esqueleto* esq = raiz->criar_filho<Esqueleto>("Esq");
    TocadorAnimacao* tocador = raiz->criar_filho<TocadorAnimacao>();
    BibliotecaAnimacao& bib = tocador->biblioteca_padrao();

    // The bone gets index 0 and, with -1, no parent, so its local and global rotations are
    // expected to match.
    Cena() { esq->adicionar_osso("Osso", -1); }
    float x() const { return alvo->posicao().x; }
};

TEST(Tocador, AplicaEmNoEOssoEAvancaComAVelocidade) {
    Cena c;
    // The ramp covers 10 units in 2 s, so x grows by 5 for each second of clip time.
    c.bib.adicionar("rampa", clipe_rampa("Alvo", 0, 10, 2.0));
    auto osso = std::make_shared<Clipe>();
    osso->duracao = 1.0;
    osso->adicionar_trilha("Esq:Osso", TipoTrilha::ROTACAO)
        .chave(0, Quaternio(1, 0, 0, 0))
        .chave(1, giro_graus(90, {0, 1, 0}));
    c.bib.adicionar("osso", osso);

    ASSERT_TRUE(c.tocador->tocar("rampa", 0, 2.0));
    c.tocador->avancar(0.25);  // 0,5 s do clipe com a velocidade 2
    EXPECT_NEAR(c.x(), 2.5f, 1e-5f);
    // This speed multiplies the one given to tocar: 2.0 × 0.5 = 1, so advancing 0.5 s moves the
    // clip from 0.5 to 1.0 and x from 2.5 to 5.
    c.tocador->definir_velocidade_reproducao(0.5);
    c.tocador->avancar(0.5);  // mais 0,5 s
    EXPECT_NEAR(c.tocador->posicao_atual(), 1.0, 1e-9);
    EXPECT_NEAR(c.x(), 5.0f, 1e-5f);

    c.tocador->definir_velocidade_reproducao(1.0);
    ASSERT_TRUE(c.tocador->tocar("osso"));
    // Half of a 1 s turn of 90° gives the 45° checked on the bone.
    c.tocador->avancar(0.5);
    // A pose animada do osso mudou e a global (depois de atualizar) também.
    EXPECT_TRUE(MesmoGiro(c.esq->pose(0).rotacao, giro_graus(45, {0, 1, 0})));
    EXPECT_TRUE(MesmoGiro(c.esq->pose_global(0).rotacao(), giro_graus(45, {0, 1, 0})));
    // O nó "Alvo" não está neste clipe: fica onde estava.
    EXPECT_NEAR(c.x(), 5.0f, 1e-5f);
    // A failed tocar must log the missing name and leave the current clip in place.
    CapturaRegistro registro;
    EXPECT_FALSE(c.tocador->tocar("nao_existe"));
    EXPECT_TRUE(registro.contem("nao_existe"));
    EXPECT_EQ(c.tocador->animacao_atual(), "osso");
}

TEST(Tocador, ClipeEmLacoDaAVoltaESemLacoTerminaUmaVez) {
    Cena c;
    auto laco = clipe_rampa("Alvo", 0, 10, 1.0);
    laco->loop = true;
    c.bib.adicionar("laco", laco);
    c.bib.adicionar("uma", clipe_rampa("Alvo", 0, 10, 1.0));
    std::vector<std::string> fins;
    c.tocador->terminou.conectar([&](const std::string& n) { fins.push_back(n); });

    c.tocador->tocar("laco");
    c.tocador->avancar(0.75);
    c.tocador->avancar(0.5);  // 1,25 -> 0,25
    EXPECT_NEAR(c.tocador->posicao_atual(), 0.25, 1e-9);
    EXPECT_NEAR(c.x(), 2.5f, 1e-5f);
    EXPECT_TRUE(c.tocador->esta_tocando());
    EXPECT_TRUE(fins.empty());

    c.tocador->tocar("uma");
    c.tocador->avancar(0.75);
    // Without a loop the time stops at the clip's length, 1.0 instead of 1.25, and the final pose
    // is still applied, so x reaches exactly 10.
    c.tocador->avancar(0.5);
    EXPECT_NEAR(c.tocador->posicao_atual(), 1.0, 1e-9);
    EXPECT_NEAR(c.x(), 10.0f, 1e-5f);
    EXPECT_FALSE(c.tocador->esta_tocando());
    // Advancing past the end must not emit the signal a second time; fins also proves that the
    // looping clip never emitted it.
    c.tocador->avancar(1.0);
    EXPECT_EQ(fins, (std::vector<std::string>{"uma"}));
}

TEST(Tocador, TocarOMesmoSoTrocaAVelocidadeMasRecomecaDepoisDoFim) {
    Cena c;
    c.bib.adicionar("uma", clipe_rampa("Alvo", 0, 10, 1.0));
    c.tocador->tocar("uma");
    c.tocador->avancar(0.4);
    // The clip is still playing, so the call keeps position 0.4 and changes just the speed to 3.
    c.tocador->tocar("uma", -1, 3.0);
    EXPECT_NEAR(c.tocador->posicao_atual(), 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(c.tocador->velocidade_atual(), 3.0);
    // 0.4 + 1.0 × 3 = 3.4 is beyond the 1 s length, so the clip ends here and the next tocar has
    // to start again from zero.
    c.tocador->avancar(1.0);
    ASSERT_FALSE(c.tocador->esta_tocando());
    c.tocador->tocar("uma");
    EXPECT_NEAR(c.tocador->posicao_atual(), 0.0, 1e-9);
    EXPECT_TRUE(c.tocador->esta_tocando());
}

TEST(Tocador, MisturaCruzadaNaMetadeDaMediaDasPoses) {
    Cena c;
    const Quaternio r0(1, 0, 0, 0), r90 = giro_graus(90, {0, 0, 1});
    c.bib.adicionar("a", clipe_constante("Alvo", {0, 0, 0}, 1.0, &r0));
    c.bib.adicionar("b", clipe_constante("Alvo", {2, 4, 0}, 1.0, &r90));
    c.tocador->tocar("a");
    c.tocador->avancar(0.1);
    ASSERT_TRUE(c.tocador->tocar("b", 1.0));
    // Half of the 1 s blend has passed, so both clips weigh 0.5: (0,0,0) and (2,4,0) give (1,2,0),
    // and 0° and 90° give 45°.
    c.tocador->avancar(0.5);
    EXPECT_TRUE(Perto(c.alvo->posicao(), {1, 2, 0}));
    EXPECT_TRUE(MesmoGiro(c.alvo->transformacao().rotacao(), giro_graus(45, {0, 0, 1})));
    // The weight of "b" is now 0.75, hence 2 × 0.75 = 1.5 and 4 × 0.75 = 3.
    c.tocador->avancar(0.25);
    EXPECT_TRUE(Perto(c.alvo->posicao(), {1.5f, 3, 0}));
    c.tocador->avancar(0.5);  // a mistura acabou
    EXPECT_TRUE(Perto(c.alvo->posicao(), {2, 4, 0}));
    // Sem mistura a troca é na hora.
    c.tocador->tocar("a", 0.0);
    c.tocador->avancar(0.01);
    EXPECT_TRUE(Perto(c.alvo->posicao(), {0, 0, 0}));
}

TEST(Tocador, MisturaPadraoEPorParDeClipes) {
    Cena c;
    c.bib.adicionar("a", clipe_constante("Alvo", {0, 0, 0}));
    c.bib.adicionar("b", clipe_constante("Alvo", {4, 0, 0}));
    // The pair has a direction: this time applies from "a" to "b", while the way back falls to the
    // default blend.
    c.tocador->definir_mistura("a", "b", 2.0);
    c.tocador->tocar("a");
    c.tocador->avancar(0.1);
    c.tocador->tocar("b");  // usa a do par: 2 s
    // 0.5 s of a 2 s blend gives "b" a weight of 0.25, and 0.25 × 4 = 1.
    c.tocador->avancar(0.5);
    EXPECT_NEAR(c.x(), 1.0f, 1e-5f);
    c.tocador->definir_mistura_padrao(0.5);
    c.tocador->tocar("a");  // b -> a: a padrão, 0,5 s
    c.tocador->avancar(0.25);
    // "b" pesava 0,25 quando "a" voltou e sai com esse peso em 0,5 s: passados 0,25 s, 0,125 · 4.
    EXPECT_NEAR(c.x(), 0.5f, 1e-5f);
    c.tocador->avancar(1.0);
    EXPECT_NEAR(c.x(), 0.0f, 1e-5f);
}

TEST(Tocador, BuscarAplicaParadoEModoManualNaoAndaSozinho) {
    Arvore arvore;
    auto cena = std::make_unique<Cena>();
    Cena* c = cena.get();
    c->bib.adicionar("rampa", clipe_rampa("Alvo", 0, 10, 1.0));
    // Ownership of the nodes passes to the tree and c->raiz becomes null, but the nodes stay at
    // the same address, so alvo and tocador remain usable.
    arvore.raiz()->adicionar_filho(std::move(c->raiz));

    c->tocador->tocar("rampa");
    arvore.passar(0.5, 0.125);
    EXPECT_NEAR(c->x(), 5.0f, 1e-4f);

    c->tocador->definir_modo_processo(ModoProcessoAnimacao::MANUAL);
    arvore.passar(0.25, 0.125);
    EXPECT_NEAR(c->x(), 5.0f, 1e-4f);
    // In manual mode just this explicit call moves the time: 0.5 + 0.1 = 0.6 s, so x = 6.
    c->tocador->avancar(0.1);
    EXPECT_NEAR(c->x(), 6.0f, 1e-4f);

    c->tocador->pausar();
    // Seeking applies the pose at once, even while paused, without waiting for the next advance.
    c->tocador->buscar(0.2);
    EXPECT_NEAR(c->x(), 2.0f, 1e-4f);
    c->tocador->avancar(0.3);  // pausado: nada anda
    EXPECT_NEAR(c->x(), 2.0f, 1e-4f);

    c->tocador->continuar();
    c->tocador->definir_modo_processo(ModoProcessoAnimacao::QUADRO);
    c->tocador->definir_ativo(false);
    arvore.passar(0.25, 0.125);
    EXPECT_NEAR(c->x(), 2.0f, 1e-4f);
    c->tocador->definir_ativo(true);
    // The time spent inactive is not made up: the clip goes on from the sought 0.2 s to 0.45 s,
    // giving x = 4.5.
    arvore.passar(0.25, 0.125);
    EXPECT_NEAR(c->x(), 4.5f, 1e-4f);
}

TEST(Tocador, BibliotecasComPrefixoEListaNaOrdem) {
    Cena c;
    c.bib.adicionar("idle", clipe_constante("Alvo", {1, 0, 0}));
    auto raca = std::make_shared<BibliotecaAnimacao>();
    raca->adicionar("correr", clipe_constante("Alvo", {7, 0, 0}));
    EXPECT_TRUE(c.tocador->adicionar_biblioteca("raca", raca));
    // A name already in use is refused, and so is one containing a slash, because the slash
    // separates library from clip in "raca/correr".
    EXPECT_FALSE(c.tocador->adicionar_biblioteca("raca", raca));
    EXPECT_FALSE(c.tocador->adicionar_biblioteca("a/b", raca));
    EXPECT_EQ(c.tocador->lista_animacoes(), (std::vector<std::string>{"idle", "raca/correr"}));
    EXPECT_TRUE(c.tocador->tem_animacao("raca/correr"));
    // A bare name is looked up in the default library alone, so clips elsewhere need their prefix.
    EXPECT_FALSE(c.tocador->tem_animacao("correr"));
    c.tocador->tocar("raca/correr");
    c.tocador->avancar(0.1);
    EXPECT_NEAR(c.x(), 7.0f, 1e-5f);
}

TEST(Tocador, AlvoQueMorreESubstituidoPeloNovoNoMesmoCaminho) {
    Cena c;
    auto laco = clipe_rampa("Alvo", 0, 10, 1.0);
    laco->loop = true;
    c.bib.adicionar("laco", laco);
    c.tocador->tocar("laco");
    c.tocador->avancar(0.1);
    // From here on c.alvo dangles, so c.x() can no longer be called and the new node is read
    // directly.
    c.raiz->remover_filho(c.alvo);  // destruído aqui
    c.tocador->avancar(0.1);        // alvo morto: nada acontece, vínculos refeitos
    auto* novo = c.raiz->criar_filho<No3D>("Alvo");
    // The clip time kept running while the target was gone: three steps of 0.1 s reach 0.3 s, so
    // the new node lands on x = 3.
    c.tocador->avancar(0.1);
    EXPECT_NEAR(novo->posicao().x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace motor
