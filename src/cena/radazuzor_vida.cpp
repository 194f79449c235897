// RadazuzorCidade: vegetação longe das passarelas e das saídas, juncos que desenham o limite do vau,
// névoa, cogumelos, vaga-lumes, vitórias-régias, os moradores da praça e o passo de cada quadro.
#include <algorithm>
#include <cmath>
#include <functional>

#include "motor/fisica/forma.hpp"
#include "motor/fisica/objeto_colisao.hpp"
#include "motor/nucleo/aleatorio.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/viewport.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/cidade_3d.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/galeria_pantano.hpp"
#include "src/cena/figura.hpp"
#include "src/cena/figura_modelo.hpp"
#include "src/cena/modelo_personagem.hpp"
#include "src/cena/radazuzor.hpp"

#include <random>

namespace ididu {

using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;
using namespace radazuzor;

namespace {

// The search is depth first and tests a node before its children. An InstanciaMalha that holds no
// mesh is passed over, but its children are still searched. It returns nullptr when the whole
// branch has no mesh, and _vida relies on that to skip the water lilies.
motor::InstanciaMalha* primeira_malha(motor::No& raiz) {
    if (auto* m = dynamic_cast<motor::InstanciaMalha*>(&raiz); m && m->malha()) return m;
    for (motor::No* f : raiz.filhos())
        if (auto* m = primeira_malha(*f)) return m;
    return nullptr;
}

// Corredor das vistas da entrada (a estrada e os planos da câmera ao sul da aldeia): sem árvore nem
// conífera ali, senão o fundo da entrada abre com um tronco na frente da câmera.
bool no_corredor_da_entrada(const Vetor2& p) {
    // Vetor2 carries world x and z here, so p.y is a z coordinate. The box runs from x = -31 to 21
    // and from z = 108 to 205, edges excluded: (0, 150) gives 5 < 26 and is inside, while (22,
    // 150) gives 27 and is outside.
    if (std::abs(p.x + 5.0f) < 26.0f && p.y > 108.0f && p.y < 205.0f) return true;
    return false;
}

// Each call takes a draw from r, so adding, removing or reordering calls shifts everything drawn
// later from the same generator.
float real(motor::Aleatorio& r, double a, double b) {
    return float(r.real(a, b));
}

}  // namespace

// The water, the kits, ocupado and the planned exits have to be in place before this runs, because
// every placement is tested against them or built through them. It leaves its results in arvores
// and juncos, and _vida later reads arvores.
void RadazuzorCidade::_vegetacao() {
    Agua& agua = *_agua_do_jogador.agua;
    const auto& zona = agua.zona;
    const auto perto_saida = [&](const Vetor2& p, float margem) {
        return perto_de_saida(p, margem, saidas_planejadas, agua.saidas);
    };
    auto* g = criar_filho<motor::No3D>("Vegetacao");
    // One generator serves all six steps. A rejected tree candidate uses two draws and an accepted
    // one five, so a changed margin in step 1 also moves the reeds and the background trees.
    motor::Aleatorio r(SEMENTE_VEGETACAO);

    // 1. Árvores do pântano, longe de tudo o que foi construído e umas das outras.
    for (int tentativa = 0; tentativa < 9000 && arvores.size() < 150; ++tentativa) {
        // The attempt limit guarantees an end: when the free ground is too crowded for 150 trees,
        // the loop stops after 9000 tries with fewer.
        const Vetor2 p(real(r, -190, 190), real(r, -210, 190));
        if (ocupado_por(ocupado, p, 5.5f) || perto_saida(p, 6.0f) || no_corredor_da_entrada(p)) continue;
        bool perto = false;
        // Spacing is measured on the ground plane against every tree accepted so far, so no two
        // trees stand closer than 8.5 units. The square of the count stays cheap because the list
        // stops at 150.
        for (const Transformacao& t : arvores)
            if (glm::length(Vetor2(t.origem.x, t.origem.z) - p) < 8.5f) {
                perto = true;
                break;
            }
        if (perto) continue;
        // The vertical scale is the product of both draws, so it runs from about 0.90 (0.95 *
        // 0.95) to 1.875 (1.5 * 1.25), while width and depth share escala.
        const float escala = real(r, 0.95, 1.5), giro = real(r, 0, 360), altura = real(r, 0.95, 1.25);
        arvores.push_back(Transformacao::de_posicao(Vetor3(p.x, LEITO, p.y), Vetor3(0, giro, 0),
                                                    Vetor3(escala, escala * altura, escala)));
    }
    _kits->vegetacao->arvores(*g, arvores, true, 150.0f);

    // 2. Juncos na borda da zona de vau: marcam até onde se anda na água.
    const auto junco = [&](const Vetor2& p) {
        // The shape walks below only propose points, with a jitter that may fall on either side of
        // the edge. This test decides which ones stay, and it comes before the rotation and scale
        // draws, so a refused point uses none of them.
        if (!na_zona(zona, p) || !borda_da_zona(zona, p) || ocupado_por(ocupado, p, 1.5f) ||
            perto_saida(p, 3.0f))
            return;
        const float giro = real(r, 0, 360), s = real(r, 1.0, 1.6);
        juncos.push_back(Transformacao::de_posicao(Vetor3(p.x, LEITO, p.y), Vetor3(0, giro, 0), Vetor3(s)));
    };
    for (const Agua::Forma& f : zona) {
        switch (f.tipo) {
            case Agua::Forma::Tipo::SEGMENTO: {
                // A segment of length zero has no direction, so (1, 0) stands in for it and the
                // division by L is avoided.
                const float L = glm::length(f.b - f.a);
                const Vetor2 dir = L > 0 ? (f.b - f.a) / L : Vetor2(1, 0), lado(dir.y, -dir.x);
                // Adding one keeps the starting point even for a very short segment. With L = 10,
                // int(6.25) + 1 gives 7 steps, at distances 0 to 9.6, and each step proposes one
                // reed on either side.
                const int passos = int(L / 1.6f) + 1;
                for (int i = 0; i < passos; ++i)
                    for (float s : {-1.0f, 1.0f})
                        junco(f.a + dir * (1.6f * float(i)) + lado * (s * (f.raio + real(r, -0.4, 1.4))));
                break;
            }
            case Agua::Forma::Tipo::CIRCULO:
                for (int i = 0; i < 28; ++i) {
                    // The 28 angles are about 12.9 degrees apart whatever the radius, so larger
                    // circles get sparser reeds.
                    const float a = motor::TAU * float(i) / 28.0f;
                    junco(f.centro + Vetor2(std::cos(a), std::sin(a)) * (f.raio + real(r, -0.4, 1.4)));
                }
                break;
            case Agua::Forma::Tipo::RETANGULO:
                for (int k = 0; k < 40; ++k) {
                    // k picks both the side (k % 4) and the position along it, so each side gets
                    // ten points, 0.2 apart in t. Side 0 takes k = 0, 4, 8 and so on, with t = -1,
                    // -0.8, -0.6, and each following side is shifted by 0.05.
                    const float t = float(k) / 40.0f * 2.0f - 1.0f;
                    Vetor2 b;
                    switch (k % 4) {
                        case 0:
                            b = Vetor2(t * f.meio.x, -f.meio.y);
                            break;
                        case 1:
                            b = Vetor2(t * f.meio.x, f.meio.y);
                            break;
                        case 2:
                            b = Vetor2(-f.meio.x, t * f.meio.y);
                            break;
                        default:
                            b = Vetor2(f.meio.x, t * f.meio.y);
                            break;
                    }
                    const Vetor2 p = f.centro + b;
                    // The jitter pushes the point along the line from the centre, not at a right
                    // angle to the side. The fallback covers a point that coincides with the
                    // centre, where normalizing a zero vector would give no usable direction.
                    const Vetor2 d = glm::length(b) > 0 ? glm::normalize(b) : Vetor2(0, 1);
                    junco(p + d * real(r, -0.3, 1.2));
                }
                break;
        }
    }
    // 3. Beira da chegada.
    for (int i = 0; i < 420; ++i) {
        const float z = real(r, 58, 108), lado = r.inteiro(0, 1) == 0 ? -1.0f : 1.0f;
        // The sideways distance runs from 4.3 to 9.3 units on either side of x = 0, which leaves
        // the middle of the arrival free.
        const Vetor2 p(lado * (2.3f + real(r, 2, 7)), z);
        const bool ok = na_zona(zona, p) && !ocupado_por(ocupado, p, 1.4f) && !perto_saida(p, 2.8f);
        // The second draw happens only for a valid point, and about 70% of those are kept.
        if (!ok || real(r, 0, 1) >= 0.7f) continue;
        const float h = real(r, 0.55, 1.25), giro = real(r, 0, 360), lx = real(r, 0.8, 1.3),
                    lz = real(r, 0.8, 1.3);
        juncos.push_back(
            Transformacao::de_posicao(Vetor3(p.x, LEITO, p.y), Vetor3(0, giro, 0), Vetor3(lx, h, lz)));
    }
    // 4. Espalhados pela aldeia.
    for (int i = 0; i < 500; ++i) {
        const Vetor2 p(real(r, -60, 60), real(r, -90, 150));
        const bool ok = na_zona(zona, p) && !ocupado_por(ocupado, p, 1.4f) && !perto_saida(p, 3.5f);
        // Thinner than at the arrival: about 55% of the valid points are kept.
        if (!ok || real(r, 0, 1) >= 0.55f) continue;
        const float giro = real(r, 0, 360), s = real(r, 0.8, 1.3);
        juncos.push_back(Transformacao::de_posicao(Vetor3(p.x, LEITO, p.y), Vetor3(0, giro, 0), Vetor3(s)));
    }
    // The reeds of steps 2 to 4 are gathered in one list and handed over in a single call, so the
    // material is set once for all of them. An empty list builds nothing, and a null result is
    // skipped.
    if (!juncos.empty())
        if (auto* js = _kits->pantano->juncos(*g, juncos)) js->material_override = _kits->k.m("junco_vivo");

    // 5. Parede de árvores grandes ao fundo, sem sombra nem colisão.
    std::vector<Transformacao> parede, coniferas;
    // Ninety steps of 4 degrees close the circle. The jitter of 0.03 rad is about 1.7 degrees,
    // less than half a step, so neighbours never swap places.
    for (int i = 0; i < 90; ++i) {
        const float a = motor::radianos(4.0f * float(i)) + real(r, -0.03, 0.03), raio = real(r, 150, 185);
        const float s = real(r, 1.5, 2.2), giro = real(r, 0, 360);
        // All four draws are made before this test, so a tree dropped for the entrance view leaves
        // a gap without moving the others. The position tested must use the same 1.05 stretch and
        // +30 offset as the one stored below.
        if (no_corredor_da_entrada(Vetor2(std::cos(a) * raio, std::sin(a) * raio * 1.05f + 30))) continue;
        parede.push_back(
            Transformacao::de_posicao(Vetor3(std::cos(a) * raio, LEITO, std::sin(a) * raio * 1.05f + 30),
                                      Vetor3(0, giro, 0), Vetor3(s, s * 1.15f, s)));
    }
    // The instances returned for the wall are renamed, keeping only the last character of the old
    // name as a suffix. That name must not be empty, since size() - 1 would wrap around and substr
    // would throw.
    for (motor::InstanciaMultiMalha* n : _kits->vegetacao->arvores(*g, parede, false, 0.0f, true))
        n->definir_nome("ParedeDeArvores" + n->nome().substr(n->nome().size() - 1));
    // 6. Coníferas altas no anel de fora.
    for (int i = 0; i < 200; ++i) {
        // Two hundred steps of 1.8 degrees also make a full turn. The radius of 120 to 230 reaches
        // both inside and outside the tree wall, which stands at 150 to 185.
        const float a = motor::radianos(1.8f * float(i)) + real(r, -0.02, 0.02), raio = real(r, 120, 230);
        const float s = real(r, 1.0, 1.7), h = real(r, 1.0, 1.4), giro = real(r, 0, 360);
        if (no_corredor_da_entrada(Vetor2(std::cos(a) * raio, std::sin(a) * raio + 30))) continue;
        // The base sits one unit below LEITO, deeper than the other trees.
        coniferas.push_back(
            Transformacao::de_posicao(Vetor3(std::cos(a) * raio, LEITO - 1, std::sin(a) * raio + 30),
                                      Vetor3(0, giro, 0), Vetor3(s, s * h, s)));
    }
    _kits->vegetacao->coniferas(*g, coniferas);
}

// This runs after _vegetacao, because the mushrooms at the trunks come from arvores; with an empty
// list they are simply left out.
void RadazuzorCidade::_vida() {
    Agua& agua = *_agua_do_jogador.agua;
    Pantano& p = *_kits->pantano;
    Kit& kit = *_kits->kit;
    auto* g = criar_filho<motor::No3D>("Vida");
    // 1. Bancos de névoa em três alturas (sorteios do gerador do kit).
    p.nevoa(*g, motor::Retangulo(-40, 50, 80, 70), 14, 1.8f, motor::Cor(0.72f, 0.76f, 0.8f, 0.16f));
    // From one bank to the next the area grows, the height rises and the colour gets fainter: 80
    // by 70 at 1.8 with alpha 0.16, up to 340 by 380 at 5.0 with alpha 0.11.
    p.nevoa(*g, motor::Retangulo(-90, -110, 180, 250), 16, 2.5f, motor::Cor(0.7f, 0.74f, 0.78f, 0.14f));
    p.nevoa(*g, motor::Retangulo(-170, -200, 340, 380), 14, 5.0f, motor::Cor(0.66f, 0.7f, 0.76f, 0.11f));
    // 2. Cogumelos logo ao lado das passarelas e ao pé das primeiras 60 árvores.
    motor::Aleatorio r(SEMENTE_VIDA);
    std::vector<Vetor3> cogumelos;
    for (int i = 0; i < 160; ++i) {
        const Vetor2 q(real(r, -24, 24), real(r, 58, 108));
        // The two margins together select a narrow ring: the point must be free at 0.2 but count
        // as occupied at 1.4, which places it just outside something built.
        if (!ocupado_por(ocupado, q, 0.2f) && ocupado_por(ocupado, q, 1.4f))
            cogumelos.emplace_back(q.x, 0.88f, q.y);
    }
    for (size_t i = 0; i < arvores.size() && i < 60; ++i)
        for (int k = 0; k < 2; ++k) {
            // Two mushrooms per tree, each at a random angle 1.3 units from the trunk's axis.
            // These are not tested against ocupado, and the distance ignores the tree's scale.
            const float a = real(r, 0, motor::TAU);
            const Vetor3 o = arvores[i].origem;
            cogumelos.emplace_back(o.x + std::cos(a) * 1.3f, 0.88f, o.z + std::sin(a) * 1.3f);
        }
    kit.cogumelos(*g, cogumelos);
    // 3. Vaga-lumes (acendem à noite, pela hora).
    vagalumes.push_back(kit.vagalumes(*g, motor::Aabb(Vetor3(-22, 1.2f, 60), Vetor3(44, 2.6f, 50)), 110));
    vagalumes.push_back(kit.vagalumes(*g, motor::Aabb(Vetor3(-40, 1.2f, 18), Vetor3(80, 3.0f, 44)), 90));
    // 4. Vitórias-régias sobre a água (nada sem o modelo ou sem ponto).
    motor::No3D molde;
    // The model hangs from the local node molde, outside the scene, so inst and malha are valid
    // only until this function ends. Only the mesh itself goes on, through the MultiMalha.
    auto* inst = _kits->k.modelo(molde, "natureza/lily_large.glb", Vetor3(0), 1.0f);
    motor::InstanciaMalha* malha = inst ? primeira_malha(*inst) : nullptr;
    std::vector<Transformacao> lirios;
    // The pads have no minimum spacing between them, so they may overlap. The points are drawn
    // even when the model failed to load; the test after the loop decides whether anything is
    // built.
    for (int i = 0; i < 400; ++i) {
        const Vetor2 q(real(r, -70, 70), real(r, -90, 140));
        if (!na_zona(agua.zona, q) || ocupado_por(ocupado, q, 1.0f) ||
            perto_de_saida(q, 2.5f, saidas_planejadas, agua.saidas))
            continue;
        const float giro = real(r, 0, 360), s = real(r, 1.2, 2.4);
        lirios.push_back(Transformacao::de_posicao(Vetor3(q.x, 0.92f, q.y), Vetor3(0, giro, 0), Vetor3(s)));
    }
    if (malha && malha->malha() && !lirios.empty()) {
        auto mm = std::make_shared<motor::MultiMalha>(malha->malha(), lirios.size());
        for (size_t i = 0; i < lirios.size(); ++i) mm->definir_transformacao(i, lirios[i]);
        // A single instance draws all the pads from one shared mesh, so the material set below
        // applies to every one of them.
        auto* n = g->criar_filho<motor::InstanciaMultiMalha>("VitoriasRegias", mm);
        n->adicionar_ao_grupo("s1_vegetacao");
        n->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
        n->sombra = false;
        auto mat = std::make_shared<motor::MaterialPadrao>();
        mat->albedo = motor::Cor::hex("#2e3a26");
        mat->rugosidade = 0.7f;
        n->material_override = mat;
    }
}

// No figure is created here. Each row becomes a data record appended to npcs_ambiente, so a second
// call would add the same residents again.
void RadazuzorCidade::_moradores() {
    struct Morador {
        const char* nome;
        Vetor3 pos;
        float yaw;
        int variante;
        motor::Cor pele;
        std::vector<const char*> acessorios;
        const char* animacao;
        float velocidade;
    };
    // These repeat the turfa, ardosia and oliva rows of the table in pele(), so a change of tone
    // has to be made in both places.
    const motor::Cor turfa(0.82f, 0.72f, 0.6f), ardosia(0.72f, 0.8f, 0.84f), oliva(0.98f, 0.96f, 0.72f);
    const Morador moradores[] = {
        {"Caçadores à fogueira", {-3.6f, 1.5f, 45}, 30, 2, turfa, {"manto", "lanca"}, "idle", 1.0f},
        {"Caçadores à fogueira", {3.9f, 1.5f, 44.4f}, -55, 4, ardosia, {"capuz"}, "emote-yes", 0.6f},
        {"Troll afiando a lança", {9, 1.5f, 36}, -120, 0, oliva, {"lanca"}, "interact-right", 0.6f},
    };
    for (const Morador& m : moradores) {
        Valor ac = Valor::array();
        for (const char* a : m.acessorios) ac.push_back(a);
        npcs_ambiente.push_back(Valor{
            {"bairro", "praca"},
            {"nome", m.nome},
            {"pos", ponto3(m.pos)},
            {"yaw", m.yaw},
            {"raca", "Troll"},
            {"sexo", "masculino"},
            {"variante", m.variante},
            {"aparencia",
             Valor{{"pele", Valor::array({m.pele.r, m.pele.g, m.pele.b})}, {"acessorios", std::move(ac)}}},
            {"animacao", m.animacao},
            {"velocidade", m.velocidade},
            {"modelo_da_raca", true}});
    }
}

// Returns true only when the cart moved in this step, which the caller uses to choose between
// walking and standing still. A null jogador means nobody can block the way.
bool Carroca::passo(double dt, const Vetor3* jogador) {
    // The distance is taken from a point FRENTE ahead in the direction of travel, so the player
    // stops the cart from the front rather than from its centre. This test precedes the pause, so
    // the pause does not run down while the player stands there.
    const Vetor3 frente(X, TABUADO, z + float(sentido) * FRENTE);
    if (fixa || (jogador && glm::length(*jogador - frente) < PERTO)) return false;
    // The step that uses up the pause still returns false, and any time left over is not turned
    // into movement.
    if (parada > 0.0f) {
        parada -= float(dt);
        return false;
    }
    z += float(sentido) * VELOCIDADE * float(dt);
    // The clamp puts the cart exactly on the limit, and the reversed direction carries it away
    // again on the next moving step. A step with dt = 0 on the limit could reverse it once more,
    // which _mover_carroca prevents by calling only with delta > 0.
    if (z <= ATE || z >= DE) {
        sentido = -sentido;
        parada = PAUSA;
        z = std::clamp(z, ATE, DE);
    }
    return true;
}

// A value of zero or more pins the cart at that z, without clamping it to the route. A negative
// value releases it from wherever it stands. Both cases reset the direction to 1 and leave a
// running pause untouched.
void Carroca::fixar(float em) {
    fixa = em >= 0.0f;
    if (fixa) z = em;
    sentido = 1;
}

void RadazuzorCidade::fixar_carroca(float z) {
    carroca.fixar(z);
}

// Keys are compared exactly, and an unknown one gives white instead of an error.
motor::Cor RadazuzorCidade::pele(std::string_view chave) {
    // A chave `terra` é desta tabela (o catálogo de aparência tem `terra_umida`, outra cor).
    static constexpr std::pair<std::string_view, motor::Cor> PELES[] = {
        {"musgo", {0.84f, 1.0f, 0.8f, 1.0f}},   {"oliva", {0.98f, 0.96f, 0.72f, 1.0f}},
        {"turfa", {0.82f, 0.72f, 0.6f, 1.0f}},  {"ardosia", {0.72f, 0.8f, 0.84f, 1.0f}},
        {"terra", {0.88f, 0.76f, 0.62f, 1.0f}},
    };
    for (const auto& [k, c] : PELES)
        if (k == chave) return c;
    return motor::BRANCO;
}

// The figure comes from the first source that delivers one: this object's own factory, then the
// factory of the parent Cidade3D, then a plain capsule. A factory that returns null also falls
// through to the next.
Figura* RadazuzorCidade::_troll(motor::No3D& grupo, const std::string& nome, const char* pele_chave,
                                const std::vector<const char*>& acessorios, const Vetor3& pos, float rumo,
                                bool colisor) {
    std::unique_ptr<Figura> f = fabrica_figura ? fabrica_figura() : nullptr;
    if (!f)
        if (auto* cena = dynamic_cast<Cidade3D*>(pai()); cena && cena->fabrica_figura)
            f = cena->fabrica_figura();
    if (!f) f = std::make_unique<FiguraCapsula>();
    // Ownership passes to grupo here and f is empty afterwards. The returned pointer is therefore
    // only borrowed and must not outlive the group.
    Figura* fig = grupo.adicionar_filho(std::move(f));
    fig->definir_nome(nome);
    const motor::Cor c = pele(pele_chave);
    Valor ac = Valor::array();
    for (const char* a : acessorios) ac.push_back(a);
    fig->configurar("Troll", "masculino", 0,
                    Valor{{"pele", Valor::array({c.r, c.g, c.b})}, {"acessorios", std::move(ac)}}, true);
    fig->definir_posicao_rotacao(pos, Vetor3(0, rumo, 0));
    fig->definir_vies_detalhe(0.35f);
    if (colisor) {
        // Sólido na camada dos objetos: o jogador esbarra, a câmera não.
        auto* corpo = fig->criar_filho<motor::CorpoEstatico>("Colisor");
        // The offset of 1.15 is half the height of 2.3, so the capsule rises from the figure's
        // feet instead of being centred on them.
        corpo->adicionar_forma(std::make_shared<motor::FormaCapsula>(0.5f, 2.3f),
                               Transformacao(Vetor3(0, 1.15f, 0)));
        corpo->definir_camada_colisao(32);
        corpo->definir_mascara_colisao(0);
    }
    return fig;
}

void RadazuzorCidade::_trabalhadores() {
    Construtor& k = _kits->k;
    auto* g = criar_filho<motor::No3D>("Trabalhadores");
    // Unlike the layout, this generator is seeded differently on each run. Here it only sets the
    // waits between gestures, so positions stay the same.
    _sorteio_trabalho = motor::Aleatorio(std::random_device{}());
    _relogio_cuidado = 0.0;
    // A carroça de couros: o modelo (quando há) em madeira molhada, com a carga por cima.
    _carroca = g->criar_filho<motor::No3D>("Carroca");
    auto* corpo = k.modelo(*_carroca, "vila/cart.glb", Vetor3(0), 2.2f, 180.0f);
    if (corpo) {
        const auto madeira = k.m("madeira_molhada");
        // The lambda has to call itself, hence the std::function captured by reference. It must
        // run before fundir, which joins the pieces by material.
        std::function<void(motor::No&)> pintar = [&](motor::No& n) {
            if (auto* m = dynamic_cast<motor::InstanciaMalha*>(&n)) m->material_override = madeira;
            for (motor::No* f : n.filhos()) pintar(*f);
        };
        pintar(*corpo);
    }
    // The load is attached to the cart node and not to the model, so it keeps its own materials
    // and is there even when the model is missing.
    k.caixa(*_carroca, Vetor3(1.2f, 0.5f, 1.4f), Vetor3(0, 1.25f, 0), k.m("pele"), Vetor3(0, 8, 4));
    k.caixa(*_carroca, Vetor3(0.9f, 0.4f, 1.0f), Vetor3(0.1f, 1.6f, 0.1f), k.m("couro"), Vetor3(0, -12, 0));
    // Uma malha por material: a carroça anda inteira, as peças dela nunca se mexem umas contra as outras.
    fundir(k, *_carroca, OpcoesFusao{.sombras = true, .remover_vazios = true});
    // The cart must stay the first entry, because _mover_carroca reads its nearness through
    // trabalhadores.front(). It has no figure, so the loops that animate workers skip it.
    trabalhadores.push_back({_carroca, nullptr, "carroca"});
    const char* peles_empurram[] = {"turfa", "musgo"};
    const char* roupa_empurram[] = {"manto", "capuz"};
    for (int i = 0; i < 2; ++i) {
        // They are created at the origin and without a collider, since _mover_carroca sets their
        // position from the cart.
        Figura* f =
            _troll(*g, "Empurrando a carroça", peles_empurram[i], {roupa_empurram[i]}, Vetor3(0), 0, false);
        Trabalhador t{f, f, "empurra"};
        t.indice = i;
        trabalhadores.push_back(t);
    }
    // With a delta of zero the cart does not advance; the call is only there to set the starting
    // pose of the cart and its two helpers.
    _mover_carroca(0.0);

    Figura* martelo =
        _troll(*g, "Consertando o parapeito", "terra", {"martelo"}, Vetor3(1.45f, TABUADO, 98.6f), 90, true);
    trabalhadores.push_back({martelo, martelo, "martelo", true, 0.0});
    Figura* varal =
        _troll(*g, "No varal", "oliva", {"capuz", "cesto"}, Vetor3(-6.8f, TABUADO, 95), -100, true);
    trabalhadores.push_back({varal, varal, "gesto", true, 0.5});
    const struct {
        const char* nome;
        Vetor3 pos;
        float rumo;
        const char* pele;
        std::vector<const char*> acessorios;
    } vigias[] = {
        {"Vigia do portal", {-3.3f, NIVEL_PORTAL, 71.4f}, -12, "ardosia", {"lanca", "manto"}},
        {"Vigia do portal", {3.3f, NIVEL_PORTAL, 71.4f}, 12, "turfa", {"lanca", "manto"}},
        {"Vigia da torre", {-11.4f, 9.08f, 76.3f}, 150, "musgo", {"lanca", "capuz"}},
    };
    for (const auto& v : vigias) {
        Figura* f = _troll(*g, v.nome, v.pele, v.acessorios, v.pos, v.rumo, true);
        Trabalhador t{f, f, "vigia"};
        // The guard's heading is kept as the centre of the slow turn made in
        // _cuidar_trabalhadores.
        t.yaw = v.rumo;
        trabalhadores.push_back(t);
    }
}

void RadazuzorCidade::_cuidar_trabalhadores(double passo) {
    Vetor3 ref = INICIO;
    // O alcance dos NPCs do preset gráfico encurta o de perto (no celular, 22 m).
    float alcance = PERTO_TRABALHO;
    // Taking the minimum means that the setting can shorten the range but never extend it. Without
    // a Config the default range stays.
    if (const Config* c = motor::Servicos::obter<Config>("Config"))
        alcance = std::min(alcance, float(motor::ler_real(c->orcamento("npc_distancia", alcance), alcance)));
    // Without a tree or a camera, distances are measured from INICIO.
    if (const motor::Camera3D* cam = arvore() ? motor::camera_do_mundo(arvore()->raiz()) : nullptr)
        ref = cam->transformacao_global().origem;
    const float t = float(tempo);
    for (Trabalhador& w : trabalhadores) {
        if (!w.no) continue;
        const bool perto = glm::length(w.no->transformacao_global().origem - ref) <= alcance;
        // Visibility and animation are touched only when a worker crosses the limit. For the
        // cart's entry this flag also decides whether _mover_carroca runs at all.
        if (perto != w.perto) {
            w.perto = perto;
            w.no->definir_visivel(perto);
            if (w.figura) w.figura->definir_animacao_ativa(perto);
        }
        // A hidden worker's wait is not counted down, so it resumes where it stopped.
        if (!perto || !w.figura) continue;
        if (w.tipo == "martelo" || w.tipo == "gesto") {
            // The wait shrinks by a whole interval per pass, so gestures fall on pass boundaries.
            // At four passes a second, a wait of 1.3 ends on the sixth pass, after 1.5 s.
            w.espera -= passo;
            if (w.espera > 0.0) continue;
            if (w.tipo == "gesto") {
                w.figura->tocar("interact-right", 0.8f);
                w.espera = _sorteio_trabalho.real(1.6, 3.4);
                continue;
            }
            // The race's own hammering clip needs the full chain of FiguraModelo, loaded model and
            // proprio. If any link is missing, as with the capsule figure, a generic clip is
            // played.
            auto* modelo = dynamic_cast<FiguraModelo*>(w.figura);
            if (modelo && modelo->modelo() && modelo->modelo()->proprio)
                modelo->modelo()->proprio->tocar_chave("martelar");
            else
                w.figura->tocar("attack-melee-right", 0.7f);
            w.espera = _sorteio_trabalho.real(1.2, 2.2);
        } else if (w.tipo == "vigia") {
            // The guard swings 35 degrees to each side of its heading, with a period of about 30 s
            // (TAU / 0.21). Its x position shifts the phase: the portal pair at -3.3 and 3.3
            // differ by 6.6 rad, one full turn plus 0.32, so one trails the other by about 1.5 s.
            w.figura->definir_rotacao_graus(
                Vetor3(0, w.yaw + 35.0f * std::sin(0.21f * t + w.figura->posicao().x), 0));
        }
    }
}

void RadazuzorCidade::_mover_carroca(double delta) {
    // While the cart is out of range it stays frozen on its route and continues from the same z
    // once it is near again.
    if (!_carroca || trabalhadores.empty() || !trabalhadores.front().perto) return;
    const Vetor3* jogador = nullptr;
    // pj is declared outside the block because jogador points to it until passo has run.
    Vetor3 pj;
    if (auto* cena = dynamic_cast<Cidade3D*>(pai()); cena && cena->jogador()) {
        pj = cena->jogador()->transformacao_global().origem;
        jogador = &pj;
    }
    const bool andou = delta > 0.0 && carroca.passo(delta, jogador);
    // Read after passo, so in the frame where the cart turns around the helpers already take the
    // new rear end.
    const float dir = float(carroca.sentido);
    _carroca->definir_posicao_rotacao(Vetor3(Carroca::X, TABUADO, carroca.z), Vetor3(0, carroca.rumo(), 0));
    for (Trabalhador& w : trabalhadores) {
        if (w.tipo != "empurra" || !w.figura) continue;
        // Indices 0 and 1 give offsets of -0.55 and 0.55 across the track. The pair stays 2.1
        // units behind: at z = 50 they stand at 47.9 when dir is 1 and at 52.1 when it is -1.
        w.figura->definir_posicao_rotacao(
            Vetor3(Carroca::X + (float(w.indice) - 0.5f) * 1.1f, TABUADO, carroca.z - dir * 2.1f),
            Vetor3(0, carroca.sentido < 0 ? 180.0f : 0.0f, 0));
        // O modelo da raça anda pela locomoção; o simples, pelo clipe.
        if (w.figura->tem_modelo_proprio())
            w.figura->locomover(andou ? Carroca::VELOCIDADE : 0.0f, 0.0f, true);
        else
            w.figura->tocar(andou ? "walk" : "idle");
    }
}

void RadazuzorCidade::_processar(double delta) {
    // Without the kits there is nothing to animate, and the clock does not advance either.
    if (!_kits) return;
    tempo += delta;
    _kits->kit->animar(tempo);
    _kits->pantano->animar(tempo);
    // Cada luz do kit treme a partir da energia com que nasceu.
    const float t = float(tempo);
    for (size_t i = 0; i < _kits->kit->luzes.size(); ++i) {
        motor::LuzOmni* luz = _kits->kit->luzes[i].obter();
        if (!luz) continue;
        // The starting energy is saved on the first pass because luz->energia is overwritten every
        // frame. Using the current value as the base would make the factors compound.
        if (!luz->tem_meta("energia_inicial")) luz->definir_meta("energia_inicial", luz->energia);
        const float base = luz->meta("energia_inicial")->get<float>();
        const float fi = float(i);
        // The factor stays between 0.73 and 1.03 of the base. The index sets both speed and phase,
        // so the lights do not flicker together: light 7 uses 6 + 7 % 5 = 8 rad/s.
        luz->energia = base * (0.88f + 0.1f * std::sin(t * (6.0f + float(i % 5)) + fi) +
                               0.05f * std::sin(13.0f * t + 1.7f * fi));
    }
    // Quatro vezes por segundo: quem está perto da câmera aparece e gesticula.
    _relogio_cuidado -= delta;
    // Adding the interval, rather than resetting it, keeps the average rate steady. After a long
    // frame the clock would still be negative, so it restarts and the missed passes are dropped
    // instead of running in a burst.
    if (_relogio_cuidado <= 0.0) {
        _relogio_cuidado += CUIDADO;
        if (_relogio_cuidado <= 0.0) _relogio_cuidado = CUIDADO;
        _cuidar_trabalhadores(CUIDADO);
    }
    // This comes after the nearness pass, so the cart uses the flag updated in the same frame.
    _mover_carroca(delta);
}

}  // namespace ididu
