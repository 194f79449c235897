// Particulas sem GL: semente, vagas do ciclo, explosividade, vida, fim de uma vez, formas, gravidade,
// coordenadas locais e do mundo, curvas e as instâncias do desenho.
#include "motor/render/particulas.hpp"

#include "motor/render/primitivas.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace motor {
namespace {

// Emissor parado: sem velocidade nem gravidade, tudo nasce junto (as posições são só a forma).
std::unique_ptr<Particulas> emissor_parado(int n, FormaEmissao forma) {
    // Callers adjust the fields before the first `avancar`, which is when the particles are born.
    // The life of 10 s outlasts the short steps most callers take, so nobody dies in the middle of
    // a check.
    auto p = std::make_unique<Particulas>();
    p->definir_quantidade(n);
    p->definir_semente(7);
    p->forma = forma;
    p->velocidade_min = p->velocidade_max = 0;
    p->gravidade = Vetor3(0);
    p->explosividade = 1;
    p->vida = 10;
    return p;
}

void avancar_em_passos(Particulas& p, double total, double passo = 1.0 / 60.0) {
    // The last step is shortened to land on `total`. The 1e-9 slack stops rounding in the running
    // sum from adding a sliver of a step: 0.25 s in steps of 0.05 stays at five.
    for (double t = 0; t < total - 1e-9; t += passo) p.avancar(std::min(passo, total - t));
}

TEST(Particulas, MesmaSementeMesmaSimulacaoOutraSementeOutra) {
    // The seed is the one input that varies, and the ranges for shape, spread, speed and scale
    // give the random sequence something visible to change.
    auto montar = [](uint64_t semente) {
        auto p = std::make_unique<Particulas>();
        p->definir_quantidade(20);
        p->definir_semente(semente);
        p->forma = FormaEmissao::ESFERA;
        p->espalhamento = 60;
        p->velocidade_min = 1, p->velocidade_max = 3;
        p->escala_min = 0.5f, p->escala_max = 1.5f;
        avancar_em_passos(*p, 1.7);
        return p;
    };
    auto a = montar(11), b = montar(11), c = montar(12);
    ASSERT_EQ(a->contar_vivas(), b->contar_vivas());
    bool diferente = false;
    for (size_t i = 0; i < a->particulas().size(); ++i) {
        EXPECT_EQ(a->particulas()[i].posicao, b->particulas()[i].posicao) << i;
        EXPECT_EQ(a->particulas()[i].escala, b->particulas()[i].escala) << i;
        // One differing particle is enough, since two seeds may still coincide on some of them.
        diferente = diferente || a->particulas()[i].posicao != c->particulas()[i].posicao;
    }
    EXPECT_TRUE(diferente);
    // reiniciar volta à mesma sequência.
    a->reiniciar();
    avancar_em_passos(*a, 1.7);
    EXPECT_EQ(a->particulas()[3].posicao, b->particulas()[3].posicao);
}

TEST(Particulas, VagasEspalhadasPeloCicloEContagemEstavel) {
    Particulas p;
    p.definir_quantidade(10);
    p.vida = 1;
    p.explosividade = 0;
    // Vagas em 0, 0.1, 0.2…: até 0.25 s nasceram três.
    avancar_em_passos(p, 0.25, 0.05);
    EXPECT_EQ(p.contar_vivas(), 3);
    // Depois do primeiro ciclo, cada uma renasce quando morre: sempre dez.
    avancar_em_passos(p, 1.3, 0.05);
    // At 1.55 s the second cycle is under way, so the slots already reborn and those still in
    // their first life must add up to ten.
    EXPECT_EQ(p.contar_vivas(), 10);
    EXPECT_TRUE(p.emitindo());
}

TEST(Particulas, ExplosividadeEncurtaAJanelaDeNascimento) {
    // Dez vagas numa vida de 1 s; aos 0,27 s quantas nasceram.
    struct Caso {
        float explosividade;
        int vivas;
    };
    // The counts fit births spaced by 0.1 * (1 - explosividade). At 0.5 the slots fall at 0, 0.05
    // and so on to 0.45, and six of them are due by 0.27 s; at 0.9 the last is due at 0.09 s.
    const Caso casos[] = {{0.0f, 3}, {0.5f, 6}, {0.9f, 10}, {1.0f, 10}};
    for (const Caso& c : casos) {
        Particulas p;
        p.definir_quantidade(10);
        p.vida = 1;
        p.explosividade = c.explosividade;
        avancar_em_passos(p, 0.27, 0.01);
        EXPECT_EQ(p.contar_vivas(), c.vivas) << "explosividade " << c.explosividade;
    }
    // Explosivo: todas no primeiro passo.
    Particulas p;
    p.definir_quantidade(12);
    p.explosividade = 1;
    p.avancar(0.001);
    EXPECT_EQ(p.contar_vivas(), 12);
}

TEST(Particulas, UmaVezMorreNaVidaEEmiteTerminouUmaVez) {
    Particulas p;
    p.definir_quantidade(5);
    p.vida = 0.5f;
    p.uma_vez = true;
    p.explosividade = 1;
    int fins = 0;
    // The lambda holds a reference to `fins`, so the counter has to stay in scope while the
    // emitter can still signal.
    p.terminou.conectar([&] { ++fins; });
    p.avancar(0.1);
    EXPECT_EQ(p.contar_vivas(), 5);
    EXPECT_EQ(fins, 0);
    avancar_em_passos(p, 0.35);
    EXPECT_EQ(p.contar_vivas(), 5);  // 0,45 s: ainda vivas
    // This takes the clock from 0.45 to 0.55 s, across the 0.5 s life, so the deaths and the
    // signal must both happen within this stretch.
    avancar_em_passos(p, 0.1);
    EXPECT_EQ(p.contar_vivas(), 0);
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(p.emitindo());
    // Nada renasce e o sinal não se repete.
    avancar_em_passos(p, 2.0);
    EXPECT_EQ(p.contar_vivas(), 0);
    EXPECT_EQ(fins, 1);
    // Ligar de novo recomeça o ciclo único.
    p.definir_emitindo(true);
    p.avancar(0.05);
    EXPECT_EQ(p.contar_vivas(), 5);
    avancar_em_passos(p, 1.0);
    // The restarted cycle ends with a signal of its own, so the guard against repeats must be
    // rearmed when emission is switched on.
    EXPECT_EQ(fins, 2);
}

TEST(Particulas, DesligarDeixaAsVivasTerminaremEAvisaQuandoAcabam) {
    Particulas p;
    p.definir_quantidade(10);
    p.vida = 1;
    // One and a half lives fill every slot and leave the ages staggered, which the partial count
    // further down depends on.
    avancar_em_passos(p, 1.5, 0.05);
    ASSERT_EQ(p.contar_vivas(), 10);
    int fins = 0;
    p.terminou.conectar([&] { ++fins; });
    p.definir_emitindo(false);
    avancar_em_passos(p, 0.5, 0.05);
    // Half a life after switching off, the older particles are gone and the younger ones remain,
    // so the count must lie strictly between 0 and 10.
    EXPECT_GT(p.contar_vivas(), 0);
    EXPECT_LT(p.contar_vivas(), 10);
    // The total after switching off is now 1.1 s, longer than one life, so even a particle born
    // just before it has died.
    avancar_em_passos(p, 0.6, 0.05);
    EXPECT_EQ(p.contar_vivas(), 0);
    EXPECT_EQ(fins, 1);
}

TEST(Particulas, FormasDeEmissaoFicamNosLimites) {
    struct Caso {
        const char* nome;
        FormaEmissao forma;
        // Devolve a "folga" do ponto: ≤ 0 dentro; e a medida cujo máximo deve chegar perto do limite.
        std::function<float(const Vetor3&)> fora;
        // Staying within bounds would also hold if every point sat at the centre, so this measure
        // shows that the shape is really filled out to its limit.
        std::function<float(const Vetor3&)> medida;
        float limite;
    };
    const Vetor3 ext(18, 1.3f, 18);  // área de vagalumes (36, 2.6, 36)
    const float raio = 0.6f, ro = 0.55f, ri = 0.3f, h = 0.1f;
    auto dist_eixo_y = [](const Vetor3& p) { return std::sqrt(p.x * p.x + p.z * p.z); };
    // Several lambdas capture the dimensions above by reference, so the table must not outlive
    // them.
    const Caso casos[] = {
        {"ponto", FormaEmissao::PONTO, [](const Vetor3& p) { return glm::length(p) - 1e-6f; },
         [](const Vetor3&) { return 0.0f; }, 0.0f},
        {"esfera", FormaEmissao::ESFERA, [&](const Vetor3& p) { return glm::length(p) - raio - 1e-5f; },
         [](const Vetor3& p) { return glm::length(p); }, raio},
        {"superficie", FormaEmissao::ESFERA_SUPERFICIE,
         [&](const Vetor3& p) { return std::abs(glm::length(p) - raio) - 1e-4f; },
         [](const Vetor3& p) { return glm::length(p); }, raio},
        {"caixa", FormaEmissao::CAIXA,
         [&](const Vetor3& p) {
             // The excess over the half extent is taken per axis and the largest one decides, so
             // the result is negative only when the point is inside on all three.
             const Vetor3 q = glm::abs(p) - ext;
             return std::max(q.x, std::max(q.y, q.z)) - 1e-4f;
         },
         [](const Vetor3& p) { return std::abs(p.x); }, ext.x},
        {"anel", FormaEmissao::ANEL,
         [&](const Vetor3& p) {
             // Three conditions in one number: not beyond the outer radius, not within the inner
             // one, and no more than half the height from the plane. The largest violation wins.
             const float r = dist_eixo_y(p);
             return std::max({r - ro, ri - r, std::abs(p.y) - h * 0.5f}) - 1e-5f;
         },
         [&](const Vetor3& p) { return dist_eixo_y(p); }, ro},
    };
    for (const Caso& c : casos) {
        auto p = emissor_parado(400, c.forma);
        // The dimensions of every shape are set whichever one is under test; the check then shows
        // that `forma` picks the right ones.
        p->raio_esfera = raio;
        p->extensao_caixa = ext;
        p->raio_anel = ro, p->raio_interno_anel = ri, p->altura_anel = h;
        // With no speed or gravity the positions after this step are still the birth points.
        p->avancar(0.001);
        ASSERT_EQ(p->contar_vivas(), 400) << c.nome;
        float maior = 0;
        for (const auto& q : p->particulas()) {
            EXPECT_LE(c.fora(q.posicao), 0.0f)
                << c.nome << " " << q.posicao.x << "," << q.posicao.y << "," << q.posicao.z;
            maior = std::max(maior, c.medida(q.posicao));
        }
        // The farthest of the 400 points must reach 90% of the limit, 0.495 for the ring's 0.55.
        // The fixed seed makes the outcome repeatable.
        EXPECT_GE(maior, c.limite * 0.9f) << c.nome;
    }
}

TEST(Particulas, EspalhamentoLimitaOAnguloDaVelocidade) {
    struct Caso {
        float graus;
    };
    for (const Caso c : {Caso{0}, Caso{12}, Caso{35}, Caso{180}}) {
        auto p = emissor_parado(300, FormaEmissao::PONTO);
        p->velocidade_min = 1, p->velocidade_max = 2;
        p->direcao = Vetor3(0, 1, 0);
        p->espalhamento = c.graus;
        p->avancar(0.001);
        float maior = 0;
        for (const auto& q : p->particulas()) {
            const float l = glm::length(q.velocidade);
            EXPECT_GE(l, 1.0f - 1e-4f);
            EXPECT_LE(l, 2.0f + 1e-4f);
            // The direction is +Y, so y over the length is the cosine of the angle to it. The
            // clamp matters because rounding can push the ratio just past 1, where acos returns
            // NaN.
            maior = std::max(maior, std::acos(std::clamp(q.velocidade.y / l, -1.0f, 1.0f)) * 180.0f / PI);
        }
        EXPECT_LE(maior, c.graus + 0.05f) << c.graus;
        // The lower bound shows the cone is used and not just respected: for 35 degrees some
        // particle must deviate by at least 28.
        EXPECT_GE(maior, c.graus * 0.8f) << c.graus;
    }
}

// After 0.5 s the fall is 0.5 * 9.8 * 0.25 = 1.225. Updating the speed first and then moving by it
// would give about 1.69 with these three steps, so the tolerance demands an integration that does
// not depend on the step size.
TEST(Particulas, GravidadeDeslocaMeioGTQuadrado) {
    auto p = emissor_parado(1, FormaEmissao::PONTO);
    p->gravidade = Vetor3(0.12f, -9.8f, 0);
    // Passos irregulares: o deslocamento é o mesmo.
    p->avancar(0.1);
    p->avancar(0.25);
    p->avancar(0.15);
    const Vetor3 pos = p->particulas()[0].posicao;
    EXPECT_NEAR(pos.y, -0.5f * 9.8f * 0.25f, 1e-4f);
    EXPECT_NEAR(pos.x, 0.5f * 0.12f * 0.25f, 1e-5f);
    EXPECT_NEAR(p->particulas()[0].velocidade.y, -4.9f, 1e-4f);
}

TEST(Particulas, AmortecimentoParaEOrbitaGiraEmTornoDoEixoY) {
    auto p = emissor_parado(1, FormaEmissao::PONTO);
    p->direcao = Vetor3(1, 0, 0);
    p->espalhamento = 0;
    p->velocidade_min = p->velocidade_max = 2;
    p->amortecimento_min = p->amortecimento_max = 4;  // para em 0,5 s
    avancar_em_passos(*p, 1.0);
    EXPECT_NEAR(glm::length(p->particulas()[0].velocidade), 0.0f, 1e-5f);
    // Braking from 2 at 4 per second squared covers 2 * 2 / (2 * 4) = 0.5. The tolerance leaves
    // room for error from the fixed steps.
    EXPECT_NEAR(p->particulas()[0].posicao.x, 0.5f, 0.05f);

    auto o = emissor_parado(1, FormaEmissao::ANEL);
    // Equal radii put the particle exactly 1 from the axis, so any drift in the radius comes from
    // the orbit itself.
    o->raio_anel = o->raio_interno_anel = 1;
    o->orbita_min = o->orbita_max = 1;  // uma volta por segundo
    // A tiny step is needed for the particle to be born, so that its starting position can be
    // read.
    o->avancar(0.001);
    const Vetor3 ini = o->particulas()[0].posicao;
    avancar_em_passos(*o, 0.25);
    const Vetor3 fim = o->particulas()[0].posicao;
    EXPECT_NEAR(std::sqrt(fim.x * fim.x + fim.z * fim.z), 1.0f, 1e-3f);
    // Perpendicular directions give a dot product of 0. This holds for a turn either way, so the
    // sense of rotation is not checked.
    EXPECT_NEAR(glm::dot(glm::normalize(ini), glm::normalize(fim)), 0.0f, 0.02f);  // um quarto de volta
}

TEST(Particulas, CoordenadasLocaisAndamComONoAsDoMundoNao) {
    for (bool locais : {true, false}) {
        auto p = emissor_parado(1, FormaEmissao::PONTO);
        p->coordenadas_locais = locais;
        p->definir_posicao(Vetor3(5, 0, 0));
        p->avancar(0.01);
        // The node moves after the birth, which is what separates the two modes: a world particle
        // stays at 5, which is 8 in the space of a node now at -3.
        p->definir_posicao(Vetor3(-3, 0, 0));
        p->avancar(0.01);
        const Vetor3 pos = p->particulas()[0].posicao;
        // Locais: no espaço do nó (0); mundo: onde o nó estava ao nascer.
        EXPECT_NEAR(pos.x, locais ? 0.0f : 5.0f, 1e-5f) << locais;
        // This box is in the same space as the stored positions, unlike `aabb()`, and it has a
        // value because one particle is alive.
        const Aabb caixa = *p->caixa_simulada();
        EXPECT_TRUE(caixa.contem(pos));
        // A caixa do nó é sempre no espaço do nó.
        EXPECT_TRUE(p->aabb().contem(locais ? pos : pos - Vetor3(-3, 0, 0))) << locais;
    }
}

TEST(Particulas, PreProcessoJaMostraOEnxameEspalhado) {
    Particulas p;
    p.definir_quantidade(30);
    p.vida = 5;
    p.pre_processo = 5;
    p.gravidade = Vetor3(0);
    // The first step also runs the five seconds of `pre_processo`, a whole life here, so the clock
    // ends just above 5.
    p.avancar(1.0 / 60.0);
    EXPECT_EQ(p.contar_vivas(), 30);
    EXPECT_GT(p.tempo(), 5.0);
    // Idades espalhadas pelo ciclo.
    float menor = 10, maior = 0;
    for (const auto& q : p.particulas()) menor = std::min(menor, q.idade), maior = std::max(maior, q.idade);
    // Thirty births over 5 s are about 0.17 s apart, so there must be both a very young and a
    // nearly finished particle.
    EXPECT_LT(menor, 0.5f);
    EXPECT_GT(maior, 4.0f);
}

TEST(Particulas, CurvasERampaPelaIdade) {
    // Dois lampejos por vida (vagalumes).
    const std::vector<PontoCurva> c = {{0, 0}, {0.2f, 1}, {0.45f, 0.2f}, {0.7f, 1}, {1, 0}};
    struct Caso {
        float t, valor;
    };
    // Values between points are linear: 0.325 is halfway between 0.2 and 0.45, so it gives the
    // mean of 1 and 0.2, which is 0.6. Ages before the first point or after the last take the
    // value at that end.
    for (const Caso k : {Caso{-1, 0}, Caso{0, 0}, Caso{0.1f, 0.5f}, Caso{0.2f, 1}, Caso{0.325f, 0.6f},
                         Caso{0.85f, 0.5f}, Caso{1, 0}, Caso{2, 0}})
        EXPECT_NEAR(Particulas::avaliar_curva(c, k.t), k.valor, 1e-5f) << k.t;
    // An empty curve gives 1, which leaves the scale it multiplies unchanged; the empty ramp gives
    // white for the same reason.
    EXPECT_EQ(Particulas::avaliar_curva({}, 0.3f), 1.0f);
    const std::vector<PontoRampa> r = {{0, Cor(1, 0, 0, 1)}, {1, Cor(0, 0, 1, 0)}};
    const Cor m = Particulas::avaliar_rampa(r, 0.5f);
    EXPECT_NEAR(m.r, 0.5f, 1e-6f);
    EXPECT_NEAR(m.a, 0.5f, 1e-6f);
    EXPECT_EQ(Particulas::avaliar_rampa({}, 0.5f), BRANCO);
}

TEST(Particulas, InstanciasSoDasVivasComEscalaECor) {
    auto p = emissor_parado(6, FormaEmissao::PONTO);
    p->vida = 1;
    p->escala_min = 0.8f, p->escala_max = 1.6f;
    p->curva_escala = {{0, 0.3f}, {1, 1.0f}};  // fumaça: 0,3 ao nascer, 1 ao morrer
    p->cor = Cor(0.5f, 0.5f, 0.5f, 1);
    p->rampa_cor = {{0, Cor(1, 1, 1, 1)}, {1, Cor(1, 1, 1, 0)}};
    // Half of the 1 s life puts the scale curve at 0.65 and the ramp's alpha at 0.5. That is where
    // the factors below come from: sizes run from 0.52 to 1.04.
    p->avancar(0.5);
    const MultiMalha& mm = p->multimalha();
    EXPECT_EQ(mm.contagem_desenhada(), 6u);
    // No mesh was assigned to this emitter, so the drawing must supply one of its own.
    ASSERT_NE(mm.malha, nullptr);
    EXPECT_EQ(mm.malha->contar_superficies(), 1u);
    for (size_t i = 0; i < 6; ++i) {
        // With no rotation involved, the first diagonal element of the basis is the scale itself.
        const float s = mm.transformacao(i).base[0][0];
        EXPECT_GE(s, 0.8f * 0.65f - 1e-4f);
        EXPECT_LE(s, 1.6f * 0.65f + 1e-4f);
        EXPECT_NEAR(mm.cor(i).a, 0.5f, 1e-4f);
        EXPECT_NEAR(mm.cor(i).r, 0.5f, 1e-4f);
    }
    // Todas mortas: nada a desenhar.
    p->uma_vez = true;
    p->reiniciar();
    p->avancar(0.2);
    // Together with the step above this makes 1.2 s, past the 1 s life, and with `uma_vez` set
    // nothing takes the place of the dead.
    avancar_em_passos(*p, 1.0);
    EXPECT_EQ(p->multimalha().contagem_desenhada(), 0u);
    // With nobody alive there is no box at all, not an empty one, so callers must test the
    // optional before reading it.
    EXPECT_FALSE(p->caixa_simulada().has_value());
    // Malha dada: a caixa cobre a malha na escala da partícula.
    auto q = emissor_parado(1, FormaEmissao::PONTO);
    q->malha = malha_esfera(0.5f, 1.0f, 4, 2);
    q->escala_min = q->escala_max = 2;
    q->avancar(0.01);
    EXPECT_GE(q->caixa_simulada()->tamanho.x, 2.0f - 1e-4f);
    EXPECT_EQ(q->multimalha().malha, q->malha);
}

TEST(Particulas, QuantidadeZeroENegativaNaoEmitem) {
    Particulas p;
    // A negative amount is clamped to zero, not refused or kept.
    p.definir_quantidade(-3);
    EXPECT_EQ(p.quantidade(), 0);
    p.avancar(1.0);
    EXPECT_EQ(p.contar_vivas(), 0);
    EXPECT_EQ(p.multimalha().contagem_desenhada(), 0u);
    p.avancar(0.0);
    p.avancar(-1.0);
    // The clock runs even without particles, and steps of zero or less leave it alone. The exact
    // comparison works because a single step of 1.0 adds no rounding.
    EXPECT_EQ(p.tempo(), 1.0);
}

}  // namespace
}  // namespace motor
