// Esqueleto, anexos, modificadores e pele: poses globais em qualquer ordem de ossos, busca por nome,
// anexo que segue o osso depois da atualização (à mão e no fim do quadro da árvore de cena), olhar com
// limite e suavização, balanço sem acúmulo, pele na CPU (vértice 50/50) e matrizes de pele.
#include "auxiliares.hpp"
#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/animacao/modificador_osso.hpp"
#include "motor/animacao/pele.hpp"
#include "motor/animacao/tocador.hpp"
#include "motor/nucleo/arvore.hpp"

#include <gtest/gtest.h>

namespace motor {
namespace {

using teste::giro_graus;
using teste::MesmoGiro;
using teste::Perto;

PoseOsso em(const Vetor3& p, const Quaternio& q = Quaternio(1, 0, 0, 0)) {
    PoseOsso o;
    o.posicao = p;
    o.rotacao = q;
    return o;
}

TEST(Esqueleto, GlobaisComPaiDepoisDoFilhoNaLista) {
    Esqueleto e;
    // O filho entra antes do pai (como juntas de uma pele listadas do filho para a raiz).
    const int ponta = e.adicionar_osso("Ponta", -1, em({0, 1, 0}));
    const int raiz = e.adicionar_osso("Raiz", -1, em({0, 0.5f, 0}));
    ASSERT_TRUE(e.definir_pai_osso(ponta, raiz));
    EXPECT_FALSE(e.definir_pai_osso(raiz, ponta));  // ciclo
    EXPECT_EQ(e.adicionar_osso("Raiz", -1), -1);
    EXPECT_EQ(e.adicionar_osso("X", 7), -1);
    EXPECT_TRUE(Perto(e.pose_global(ponta).origem, {0, 1.5f, 0}));
    EXPECT_TRUE(Perto(e.repouso_global(ponta).origem, {0, 1.5f, 0}));
    e.definir_rotacao_pose(raiz, giro_graus(90, {0, 0, 1}));
    // Girar a raiz 90° em z leva a ponta de +y para −x.
    EXPECT_TRUE(Perto(e.pose_global(ponta).origem, {-1, 0.5f, 0}));
    EXPECT_EQ(e.filhos_osso(raiz), std::vector<int>{ponta});
    e.redefinir_poses();
    EXPECT_TRUE(Perto(e.pose_global(ponta).origem, {0, 1.5f, 0}));
}

TEST(Esqueleto, BuscaDeOssoPorNome) {
    Esqueleto e;
    for (const char* n : {"mixamorig:Spine2", "HeadTop_End", "ForeHead", "Rig_Head", "Head", "Neck"})
        e.adicionar_osso(n, -1);
    struct Caso {
        const char* nome;
        BuscaOsso busca;
        int esperado;
    };
    for (Caso c : {Caso{"Head", BuscaOsso::EXATA, 4},
                   {"Spine2", BuscaOsso::EXATA, -1},
                   {"Spine2", BuscaOsso::SUFIXO, 0},
                   {"Head", BuscaOsso::SUFIXO, 2},
                   {"Head", BuscaOsso::EXATA_DEPOIS_SUFIXO, 4},
                   {"End", BuscaOsso::EXATA_DEPOIS_SUFIXO, 1},
                   {"Head", BuscaOsso::SUFIXO_SEPARADO, 3},
                   {"Spine2", BuscaOsso::SUFIXO_SEPARADO, 0},
                   {"Neck", BuscaOsso::SUFIXO_SEPARADO, 5},
                   {"ead", BuscaOsso::SUFIXO_SEPARADO, -1},
                   {"", BuscaOsso::SUFIXO, -1}})
        EXPECT_EQ(e.encontrar_osso(c.nome, c.busca), c.esperado) << c.nome << " " << int(c.busca);
}

TEST(AnexoOsso, SegueOOssoDepoisDaAtualizacao) {
    No3D raiz("Raiz");
    auto* e = raiz.criar_filho<Esqueleto>("Esq");
    e->definir_posicao({10, 0, 0});
    const int b = e->adicionar_osso("Mao", -1, em({0, 1, 0}));
    auto* anexo = e->criar_filho<AnexoOsso>("Anexo", "Mao");
    auto* espada = anexo->criar_filho<No3D>("Espada");
    espada->definir_posicao({0, 0.5f, 0});
    ASSERT_EQ(anexo->indice_osso(), b);
    e->atualizar_pose();
    EXPECT_TRUE(Perto(espada->posicao_global(), {10, 1.5f, 0}));

    e->definir_pose(b, em({0, 2, 0}, giro_graus(90, {0, 0, 1})));
    EXPECT_TRUE(Perto(espada->posicao_global(), {10, 1.5f, 0}));  // ainda não atualizou
    e->atualizar_pose();
    EXPECT_TRUE(Perto(espada->posicao_global(), {9.5f, 2, 0}));

    // Osso que não existe: o anexo fica onde está.
    anexo->definir_nome_osso("Pe");
    EXPECT_EQ(anexo->indice_osso(), -1);
    EXPECT_FALSE(anexo->acompanhar());
}

TEST(AnexoOsso, AtualizacaoNoFimDoQuadroDepoisDoTocador) {
    Arvore arvore;
    auto* modelo = arvore.raiz()->criar_filho<No3D>("Modelo");
    // O esqueleto vem antes do tocador na ordem da árvore: sem a atualização no fim do quadro, o anexo
    // ficaria um quadro atrás da animação.
    auto* e = modelo->criar_filho<Esqueleto>("Esq");
    e->adicionar_osso("Mao", -1);
    auto* anexo = e->criar_filho<AnexoOsso>("Anexo", "Mao");
    auto* t = modelo->criar_filho<TocadorAnimacao>();
    auto c = teste::clipe_rampa("Esq:Mao", 0, 10, 1.0);
    t->biblioteca_padrao().adicionar("mover", c);
    t->tocar("mover");
    int atualizacoes = 0;
    e->pose_atualizada.conectar([&] { ++atualizacoes; });
    arvore.passo(0.25);
    EXPECT_NEAR(anexo->posicao_global().x, 2.5f, 1e-4f);
    arvore.passo(0.25);
    EXPECT_NEAR(anexo->posicao_global().x, 5.0f, 1e-4f);
    EXPECT_EQ(atualizacoes, 2);
    EXPECT_NEAR(e->ultimo_delta(), 0.25, 1e-9);
}

TEST(Esqueleto, TempoDosModificadoresEODaArvoreMesmoComAtualizacoesExtras) {
    Arvore arvore;
    auto* modelo = arvore.raiz()->criar_filho<No3D>("Modelo");
    auto* e = modelo->criar_filho<Esqueleto>("Esq");
    e->adicionar_osso("Head", -1);
    auto* bal = e->criar_filho<ModificadorBalanco>();
    bal->ossos = {{{"Head"}, 1.0f}};
    auto* t = modelo->criar_filho<TocadorAnimacao>();
    t->definir_modo_processo(ModoProcessoAnimacao::MANUAL);
    t->biblioteca_padrao().adicionar("m", teste::clipe_rampa("Esq:Head", 0, 1, 100.0));
    t->tocar("m");
    // Cada quadro: um avanço manual (atualiza na hora) e a atualização do fim do quadro.
    for (int i = 0; i < 10; ++i) {
        t->avancar(0.1);
        arvore.passo(0.1);
    }
    EXPECT_NEAR(bal->tempo(), arvore.tempo(), 1e-9);
    // Com o processamento do esqueleto desligado só os avanços manuais atualizam, e o tempo é o mesmo.
    e->definir_processamento(false);
    for (int i = 0; i < 10; ++i) {
        arvore.passo(0.1);
        if (i % 4 == 0) t->avancar(0.1);
    }
    EXPECT_NEAR(bal->tempo(), arvore.tempo() - 0.1, 1e-9);  // o último avanço foi depois do quadro 9 de 10
}

// Pescoço na origem e cabeça 1 acima; a cabeça olha para +z.
struct Boneco {
    No3D raiz{"Raiz"};
    Esqueleto* e = raiz.criar_filho<Esqueleto>("Esq");
    int pescoco = e->adicionar_osso("Neck", -1);
    int cabeca = e->adicionar_osso("Head", pescoco, em({0, 1, 0}));
    Vetor3 frente() const { return glm::normalize(e->pose_global(cabeca).base * Vetor3(0, 0, 1)); }
};

float angulo_graus(const Vetor3& a, const Vetor3& b) {
    return graus(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

TEST(ModificadorOlhar, ViraParaOAlvoDentroDoLimite) {
    Boneco b;
    b.e->definir_posicao({5, 0, 0});
    auto* olhar = b.e->criar_filho<ModificadorOlhar>("Olhar", "Head");
    olhar->limite_graus = 45;
    // Alvo 30° à direita (em torno de y): dentro do limite, a cabeça aponta para ele.
    const Vetor3 cabeca_mundo(5, 1, 0);
    const Vetor3 d30(std::sin(radianos(30)), 0, std::cos(radianos(30)));
    olhar->definir_ponto_alvo(cabeca_mundo + d30 * 4.0f);
    b.e->atualizar_pose(0.1);
    EXPECT_TRUE(Perto(b.frente(), d30, 1e-4f));
    // A pose animada não muda; a final sim.
    EXPECT_TRUE(MesmoGiro(b.e->pose(b.cabeca).rotacao, Quaternio(1, 0, 0, 0)));

    // Alvo a 90°: a cabeça para no limite, 45° na direção dele.
    auto* alvo = b.raiz.criar_filho<No3D>("Alvo");
    alvo->definir_posicao(cabeca_mundo + Vetor3(3, 0, 0));
    olhar->definir_alvo(alvo);
    b.e->atualizar_pose(0.1);
    EXPECT_NEAR(angulo_graus(b.frente(), {0, 0, 1}), 45.0f, 1e-2f);
    EXPECT_NEAR(angulo_graus(b.frente(), {1, 0, 0}), 45.0f, 1e-2f);
    // Sem alvo volta ao animado.
    olhar->limpar_alvo();
    b.e->atualizar_pose(0.1);
    EXPECT_TRUE(Perto(b.frente(), {0, 0, 1}));
}

TEST(ModificadorOlhar, SuavizacaoAproximaSemPassarESobrePaiGirado) {
    Boneco b;
    // Pescoço girado 90° em y pela animação: a frente da cabeça já é +x.
    b.e->definir_rotacao_pose(b.pescoco, giro_graus(90, {0, 1, 0}));
    auto* olhar = b.e->criar_filho<ModificadorOlhar>("Olhar", "Head");
    olhar->limite_graus = 90;
    olhar->suavizacao = 5.0f;
    olhar->definir_ponto_alvo({0, 1, -10});  // -z: 90° da frente animada
    std::vector<float> angulos;
    for (int i = 0; i < 30; ++i) {
        b.e->atualizar_pose(0.1);
        angulos.push_back(angulo_graus(b.frente(), {0, 0, -1}));
    }
    // A primeira atualização anda 1 − e^(−0,5) ≈ 39% do caminho; depois só se aproxima.
    EXPECT_NEAR(angulos[0], 90.0f * std::exp(-0.5f), 0.5f);
    for (size_t i = 1; i < angulos.size(); ++i) EXPECT_LE(angulos[i], angulos[i - 1] + 1e-3f);
    EXPECT_LT(angulos.back(), 0.5f);
}

TEST(ModificadorBalanco, SomaAoAnimadoSemAcumularEDivideComOPescoco) {
    Boneco b;
    auto* bal = b.e->criar_filho<ModificadorBalanco>();
    bal->ossos = {{{"Head", "head"}, 0.6f}, {{"Neck", "neck"}, 0.4f}};
    bal->guinada = {{10.0f, 1.0f, PI / 2}};  // 10° · sin(t + π/2): 10° em t = 0
    b.e->atualizar_pose(0.0);
    EXPECT_TRUE(Perto(bal->giro(0.0), {0, radianos(10), 0}));
    // Pescoço 4°, cabeça mais 6°: a frente da cabeça gira 10° no total.
    EXPECT_TRUE(MesmoGiro(b.e->pose_final(b.pescoco).rotacao, giro_graus(4, {0, 1, 0})));
    EXPECT_NEAR(angulo_graus(b.frente(), {0, 0, 1}), 10.0f, 1e-2f);
    // Atualizar de novo no mesmo tempo dá o mesmo (nada se acumula).
    bal->definir_tempo(0.0);
    b.e->atualizar_pose(0.0);
    EXPECT_NEAR(angulo_graus(b.frente(), {0, 0, 1}), 10.0f, 1e-2f);
    // Em t = π/2 o seno passa por zero: volta à pose animada.
    b.e->atualizar_pose(PI / 2);
    EXPECT_NEAR(bal->tempo(), PI / 2, 1e-6);
    EXPECT_TRUE(Perto(b.frente(), {0, 0, 1}, 1e-4f));

    // Desligado não mexe; sem o primeiro osso e exigir_primeiro, nada balança.
    bal->definir_tempo(0.0);
    bal->definir_ativo(false);
    b.e->atualizar_pose(0.0);
    EXPECT_TRUE(Perto(b.frente(), {0, 0, 1}));
    bal->definir_ativo(true);
    bal->ossos[0].nomes = {"Cabeca"};
    bal->exigir_primeiro = true;
    bal->esquecer_ossos();
    b.e->atualizar_pose(0.0);
    EXPECT_TRUE(MesmoGiro(b.e->pose_final(b.pescoco).rotacao, Quaternio(1, 0, 0, 0)));
}

TEST(Pele, VerticeCinquentaPorCentoEntreDoisOssos) {
    Esqueleto e;
    const int a = e.adicionar_osso("A", -1);
    const int b = e.adicionar_osso("B", a, em({0, 1, 0}));
    Pele pele;
    pele.ossos = {a, b};
    pele.inversos_ligacao = {glm::inverse(e.repouso_global(a).matriz4()),
                             glm::inverse(e.repouso_global(b).matriz4())};

    ArraysSuperficie s;
    s.posicoes = {{0, 1, 0}, {0, 2, 0}, {1, 0, 0}};
    s.normais = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    s.ossos = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}};
    s.pesos = {{0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    Malha m;
    ASSERT_GE(m.adicionar_superficie(s), 0);

    // Em repouso as matrizes são a identidade.
    for (const auto& x : e.matrizes_pele(pele))
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(Perto(Vetor3(x[c]), Vetor3(Matriz4(1.0f)[c])));

    // B gira 90° em z em torno do próprio ponto (0, 1, 0).
    e.definir_rotacao_pose(b, giro_graus(90, {0, 0, 1}));
    const Malha r = aplicar_pele(m, e.matrizes_pele(pele));
    const auto& p = r.arrays(0);
    EXPECT_TRUE(p.ossos.empty() && p.pesos.empty());
    // O vértice em (0, 1, 0) está no pivô dos dois: fica. O de (0, 2, 0), só de B, vai para (−1, 1, 0).
    EXPECT_TRUE(Perto(p.posicoes[0], {0, 1, 0}));
    EXPECT_TRUE(Perto(p.posicoes[1], {-1, 1, 0}));
    EXPECT_TRUE(Perto(p.posicoes[2], {1, 0, 0}));
    // A normal do vértice 50/50 é a média dos dois giros (0° e 90°), renormalizada: 45°.
    EXPECT_TRUE(Perto(p.normais[0], glm::normalize(Vetor3(1, 1, 0))));
    EXPECT_TRUE(Perto(p.normais[1], {0, 1, 0}));

    // Um vértice 50/50 longe do pivô: média das duas posições levadas.
    ArraysSuperficie s2;
    s2.posicoes = {{1, 2, 0}};
    s2.ossos = {{0, 1, 0, 0}};
    s2.pesos = {{0.5f, 0.5f, 0, 0}};
    Malha m2;
    m2.adicionar_superficie(s2);
    // A deixa em (1, 2, 0); B o leva a (−1, 2, 0) em torno de (0, 1, 0).
    EXPECT_TRUE(Perto(aplicar_pele(m2, e.matrizes_pele(pele)).arrays(0).posicoes[0], {0, 2, 0}));
}

TEST(Pele, InstanciaCompensaATransformacaoDoNoDaMalha) {
    No3D raiz("Raiz");
    auto* e = raiz.criar_filho<Esqueleto>("Esq");
    e->definir_posicao({3, 0, 0});
    const int a = e->adicionar_osso("A", -1);
    auto pele = std::make_shared<Pele>();
    pele->ossos = {a};
    pele->inversos_ligacao = {Matriz4(1.0f)};
    auto* inst = raiz.criar_filho<InstanciaMalhaPele>("Malha");
    inst->definir_posicao({0, 0, 7});  // o glTF ignora a transformação do nó de uma malha com pele
    EXPECT_TRUE(inst->matrizes_pele().empty());
    inst->definir_esqueleto(e);
    inst->definir_pele(pele);
    e->definir_posicao_pose(a, {0, 1, 0});
    const auto m = inst->matrizes_pele();
    ASSERT_EQ(m.size(), 1u);
    // Vértice na origem da ligação: no mundo vai para esqueleto (3,0,0) + osso (0,1,0).
    const Vetor3 no_mundo = inst->transformacao_global() * Vetor3(m[0] * Vetor4(0, 0, 0, 1));
    EXPECT_TRUE(Perto(no_mundo, {3, 1, 0}));
}

}  // namespace
}  // namespace motor
