// Kit: o fogo do pântano (braseiros de gaiola, lanternas, o fogo de defumar do varal) com o registro de
// cada fogo no kit, os adereços de uma vila de pesca (varal, canoa, guindaste) e a vida do pântano
// (cogumelos que brilham, vaga-lumes, fumaça) com o movimento parado de estandartes e canoas.
#include <cmath>
#include <filesystem>
#include <functional>

#include "motor/imagem/gradiente.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/luzes_placas.hpp"

namespace ididu {

using motor::Cor;
using motor::Transformacao;
using motor::Vetor3;

namespace {

// Being in an unnamed namespace, this helper can coexist with the one of the same name in the
// banner file.
float U(motor::Aleatorio& r, float a, float b) {
    return float(r.real(double(a), double(b)));
}

// Gives a prop its own origin, so that its pieces can be placed in local coordinates. The node
// belongs to pai, and rot_y is in degrees.
motor::No3D* grupo(motor::No& pai, const std::string& nome, const Vetor3& pos, float rot_y) {
    auto* g = pai.criar_filho<motor::No3D>(nome);
    g->definir_posicao_rotacao(pos, Vetor3(0, rot_y, 0));
    return g;
}

bool existe_modelo(std::string_view caminho) {
    std::error_code ec;
    // The error_code form reports a failed lookup as false instead of throwing. The two strings
    // are simply joined, so the separator has to come from one of them.
    return std::filesystem::is_regular_file(std::string(Kit::MODELOS) + std::string(caminho), ec);
}

// Covers the root itself and its whole subtree. The nodes share one material, so a later change to
// it shows on all of them.
void trocar_materiais(motor::No& raiz, const std::shared_ptr<motor::Material>& material) {
    if (auto* m = dynamic_cast<motor::InstanciaMalha*>(&raiz)) m->material_override = material;
    for (motor::No* f : raiz.filhos()) trocar_materiais(*f, material);
}

motor::InstanciaMalha* primeira_malha(motor::No& raiz) {
    // Depth first, parent before children. Instances without a mesh are passed over, and the
    // result is null when the tree has none.
    if (auto* m = dynamic_cast<motor::InstanciaMalha*>(&raiz); m && m->malha()) return m;
    for (motor::No* f : raiz.filhos())
        if (auto* m = primeira_malha(*f)) return m;
    return nullptr;
}

}  // namespace

// altura_poste is the height of the basket's floor; at zero or below, the post is left out and the
// basket sits at that height. tamanho scales basket, flame and light together.
motor::No3D* Kit::braseiro(motor::No& pai, const Vetor3& pos, float altura_poste, float tamanho) {
    auto* g = grupo(pai, nome("Braseiro"), pos, 0.0f);
    const float y0 = altura_poste, r = 0.3f * tamanho, h = 0.62f * tamanho;
    LoteDuplo poste, gaiola;
    if (y0 > 0.0f) {
        // Starts 0.4 under the origin so the post still looks planted on uneven ground.
        tronco(poste, Vetor3(0, -0.4f, 0), Vetor3(0, y0, 0), 0.13f, 0.11f, 7);
        amarracao(poste, Vetor3(0, y0 - 0.25f, 0), 0.11f, 2);
    }
    for (int k = 0; k < 7; ++k) {
        const float a = motor::TAU * float(k) / 7.0f;
        const Vetor3 dir(std::cos(a), 0, std::sin(a));
        // The bars lean outwards, from r at the floor to 1.25 r at the mouth, where the upper hoop
        // of about 1.3 r closes around them.
        tronco(gaiola, dir * r + Vetor3(0, y0, 0), dir * (1.25f * r) + Vetor3(0, y0 + h, 0), 0.018f, 0.018f,
               4);
    }
    cilindro(gaiola, r + 0.02f, 0.7f * r, 0.08f, 9, Transformacao(Vetor3(0, y0 + 0.02f, 0)));
    cilindro(gaiola, 1.3f * r, 1.28f * r, 0.04f, 9, Transformacao(Vetor3(0, y0 + h, 0)));
    concluir(*g, gaiola, m("ferro_batido"), "Gaiola", false);
    // Repeats the earlier test because the batch is empty when there is no post.
    if (y0 > 0.0f) concluir(*g, poste, m("madeira_molhada"), "Poste", true);
    c.cilindro(*g, 0.7f * r, 0.6f * r, 0.1f, 8, Vetor3(0, y0 + 0.1f, 0),
               c.emissivo(Cor::hex("ff5a1e"), 2.6f));
    chama(c, *g, Vetor3(0, y0 + 0.1f, 0), 0.62f * tamanho);
    // Both light values follow tamanho: at 1.1 they become 2.42 and 11.
    auto* l = luz(c, *g, Vetor3(0, y0 + 0.8f, 0), Cor::hex("ff9a40"), 2.2f * tamanho, 10.0f * tamanho);
    // Fire and light are recorded one after the other here, in the lantern and in the drying rack,
    // so the same index means the same fire in both lists. Keep the pair together.
    fogos.emplace_back(g);
    luzes.emplace_back(l);
    fuligem_em.push_back(pos);
    return g;
}

motor::No3D* Kit::lanterna(motor::No& pai, const Vetor3& pos, bool com_gancho) {
    auto* g = grupo(pai, nome("Lanterna"), pos, 0.0f);
    Lote ferro;
    if (com_gancho) tronco(ferro, Vetor3(0, 0.55f, 0), Vetor3(0, 0.25f, 0), 0.012f, 0.012f, 4);
    for (int k = 0; k < 4; ++k) {
        // The eighth of a turn puts the four rods at the corners of a square, at about 0.085 on
        // each axis, and the four-sided cap and base get the same 45 degrees.
        const float a = motor::TAU * float(k) / 4.0f + motor::PI / 4.0f;
        const Vetor3 p(0.12f * std::cos(a), 0, 0.12f * std::sin(a));
        tronco(ferro, p + Vetor3(0, -0.02f, 0), p + Vetor3(0, 0.26f, 0), 0.012f, 0.012f, 4);
    }
    const motor::Matriz3 g45 = giro_eixo(Vetor3(0, 1, 0), 45.0f);
    primitiva(ferro, *cilindro_m(0.05f, 0.16f, 0.08f, 4), Transformacao(g45, Vetor3(0, 0.28f, 0)),
              motor::BRANCO);
    primitiva(ferro, *cilindro_m(0.16f, 0.16f, 0.03f, 4), Transformacao(g45, Vetor3(0, -0.02f, 0)),
              motor::BRANCO);
    concluir(*g, ferro, m("ferro_batido"), "Ferragem", false);
    c.cilindro(*g, 0.07f, 0.08f, 0.18f, 6, Vetor3(0, 0.1f, 0), c.emissivo(Cor::hex("ffb050"), 3.0f));
    auto* l = luz(c, *g, Vetor3(0, 0.1f, 0), Cor::hex("ffb060"), 0.9f, 6.5f);
    // Recorded as a fire with its light, but unlike the brazier it adds no soot point.
    fogos.emplace_back(g);
    luzes.emplace_back(l);
    return g;
}

// The rack runs along local x, centred on pos. The two rows of fish, the hides and the optional
// fire are all placed from its half length l.
motor::No3D* Kit::varal(motor::No& pai, const Vetor3& pos, float rot_y, float comprimento, bool com_fogo) {
    auto* g = grupo(pai, nome("Varal"), pos, rot_y);
    const float l = comprimento / 2;
    Lote madeira, cordas;
    for (float x : {-l, l}) {
        for (float s : {-1.0f, 1.0f})
            tronco(madeira, Vetor3(x, 0, 0.9f * s), Vetor3(x, 2.7f, 0.09f * s), 0.08f, 0.07f, 6);
        amarracao(cordas, Vetor3(x, 2.55f, 0), 0.08f, 3);
    }
    for (float y : {2.55f, 1.8f})
        tronco(madeira, Vetor3(-l - 0.3f, y, 0), Vetor3(l + 0.3f, y, 0), 0.05f, 0.05f, 5);
    concluir(*g, madeira, m("madeira_seca"), "Cavaletes", true);
    concluir(*g, cordas, m("corda"), "Cordas", false);

    // Peixes pendurados: o grande a cada três, pelo contador que corre as duas fileiras. Um modelo que
    // falta é pulado sem aviso, mas o passo da fileira é sorteado do mesmo jeito.
    auto peixe = c.material(Cor::hex("8a8272"), 0.55f, 0.15f);
    int k = 0;
    for (float y : {2.5f, 1.75f}) {
        float x = -l + 0.35f;
        // With comprimento = 3, x goes from -1.15 up to 1.2 in steps of 0.3 to 0.45, which gives 6
        // to 8 fish per row. A rack of 0.65 or less gets none.
        while (x < l - 0.3f) {
            const char* modelo = k % 3 == 0 ? "sobrevivencia/fish-large.glb" : "sobrevivencia/fish.glb";
            if (existe_modelo(modelo)) {
                // Separate variables fix the order of the draws, since C++ leaves the order of
                // evaluating arguments open. They happen only when the model exists, so its
                // absence changes the random values that follow.
                const float z = U(rng, -0.05f, 0.05f);
                const float giro = U(rng, -20.0f, 20.0f);
                const float escala = U(rng, 0.9f, 1.25f);
                auto* inst =
                    c.modelo(*g, modelo, Vetor3(x, y - 0.35f, z), escala, 0.0f, Vetor3(0, giro, 90.0f));
                trocar_materiais(*inst, peixe);
            }
            x += U(rng, 0.3f, 0.45f);
            // Advances even when a fish was skipped, and is not reset between the rows, so the
            // every-third pattern holds across both.
            ++k;
        }
    }
    for (float s : {-1.0f, 1.0f}) {
        const float giro = U(rng, -4.0f, 4.0f);
        c.caixa(*g, Vetor3(0.7f, 1.1f, 0.05f), Vetor3(0.55f * l * s, 1.95f, 0.08f), m("pele"),
                Vetor3(0, 0, giro));
    }
    if (com_fogo) {
        // The fire is a child of the rack, so it turns with it and stays 1.2 in front of the poles
        // at any angle.
        auto* fogo = grupo(*g, nome("FogoDeDefumar"), Vetor3(0, 0, 1.2f), 0.0f);
        for (int i = 0; i < 6; ++i) {
            const float a = motor::TAU * float(i) / 6.0f;
            c.cilindro(*fogo, 0.12f, 0.16f, 0.18f, 6, Vetor3(0.45f * std::cos(a), 0.09f, 0.45f * std::sin(a)),
                       m("turfa"));
        }
        c.cilindro(*fogo, 0.35f, 0.4f, 0.06f, 8, Vetor3(0, 0.05f, 0), c.emissivo(Cor::hex("ff4a16"), 1.8f));
        chama(c, *fogo, Vetor3(0, 0.05f, 0), 0.7f);
        auto* lz = luz(c, *fogo, Vetor3(0, 0.9f, 0), Cor::hex("ff9a45"), 1.6f, 9.0f);
        // What gets recorded is the fire's own node, not the rack, so whoever reads the list finds
        // the flame's position.
        fogos.emplace_back(fogo);
        luzes.emplace_back(lz);
        fuligem_em.push_back(pos);
        fumaca(*g, Vetor3(0, 1.0f, 1.2f), 0.6f);
    }
    return g;
}

motor::No3D* Kit::canoa(motor::No& pai, const Vetor3& pos, float rot_y, float escala) {
    auto* g = grupo(pai, nome("Canoa"), pos, rot_y);
    // O casco e o remo fundidos uma vez (uma malha por material) e as mesmas malhas em toda canoa: cada uma
    // boia inteira numa chamada por material, e as sombras de todas saem instanciadas.
    if (_canoa.empty() || _escala_canoa != escala) {
        _canoa.clear();
        _escala_canoa = escala;
        motor::No3D molde;
        if (existe_modelo("natureza/canoe.glb")) {
            auto* casco = c.modelo(molde, "natureza/canoe.glb", Vetor3(0), escala);
            // Materials have to be swapped before the merge, because that is what decides which
            // pieces end up in the same mesh.
            trocar_materiais(*casco, m("madeira_molhada"));
        }
        if (existe_modelo("natureza/canoe_paddle.glb")) {
            auto* remo = c.modelo(molde, "natureza/canoe_paddle.glb", Vetor3(0.2f, 0.25f, 0.3f), escala, 0.0f,
                                  Vetor3(0, 70.0f, 8.0f));
            trocar_materiais(*remo, m("madeira_seca"));
        }
        fundir(c, molde, OpcoesFusao{.sombras = true});
        // As fundidas ficam logo abaixo do molde; as peças de antes, esvaziadas, não têm mais malha.
        for (motor::No* n : molde.filhos())
            if (auto* im = dynamic_cast<motor::InstanciaMalha*>(n); im && im->malha())
                _canoa.push_back({im->malha(), im->material_override, im->sombra});
    }
    for (const PecaCanoa& p : _canoa) {
        auto* n = g->criar_filho<motor::InstanciaMalha>(nome("PecaDaCanoa"), p.malha, p.material);
        n->sombra = p.sombra;
    }
    // For a canoe the base is its position, not its rotation as with banners. animar sets the
    // position from it each time, so moving the node by hand does not last.
    animadas.push_back(Animada{motor::Fraco<motor::No3D>(g), pos, U(rng, 0.0f, 1.0f) * motor::TAU, "boia"});
    return g;
}

motor::No3D* Kit::guindaste(motor::No& pai, const Vetor3& pos, float rot_y) {
    auto* g = grupo(pai, nome("Guindaste"), pos, rot_y);
    LoteDuplo madeira;
    Lote cordas, rede;
    const Vetor3 apice(0, 4.2f, 0);
    // The four legs meet at one apex, 4.2 up, where the lashing hides the joint.
    for (const Vetor3& pe :
         {Vetor3(-0.9f, 0, -0.6f), Vetor3(-0.9f, 0, 0.6f), Vetor3(0.9f, 0, -0.6f), Vetor3(0.9f, 0, 0.6f)})
        tronco(madeira, pe, apice, 0.14f, 0.11f, 6);
    amarracao(cordas, Vetor3(0, 4.0f, 0), 0.2f, 4);
    const Vetor3 ponta(0, 6.6f, 4.6f);
    // The boom rests on the legs: on its way from z = -2.2 to 4.6 it crosses z = 0 at y = 4.3,
    // just above the apex.
    tronco(madeira, Vetor3(0, 3.2f, -2.2f), ponta, 0.16f, 0.1f, 7);
    tronco(cordas, Vetor3(0, 3.2f, -2.2f), Vetor3(0, 1.6f, -2.3f), 0.03f, 0.03f, 4);
    // The counterweight is 0.7 tall around y = 1.3, so its top is at 1.65 and the rope, which ends
    // at 1.6, sinks slightly into it.
    cilindro(madeira, 0.45f, 0.35f, 0.7f, 7, Transformacao(Vetor3(0, 1.3f, -2.3f)));
    const Vetor3 fim = ponta - Vetor3(0, 2.2f, 0);
    tronco(cordas, ponta, fim, 0.03f, 0.03f, 4);
    // Each of the eight strands has two pieces: from the rope's end at y = 4.4 out to a radius of
    // 0.55 at 3.4, then back in to 0.1 at 2.7. Together they draw a hanging bag.
    for (int k = 0; k < 8; ++k) {
        const float a = motor::TAU * float(k) / 8.0f;
        const Vetor3 dir(std::cos(a), 0, std::sin(a));
        const Vetor3 p0 = fim + dir * 0.1f;
        const Vetor3 p1 = ponta - Vetor3(0, 3.2f, 0) + dir * 0.55f;
        const Vetor3 p2 = ponta - Vetor3(0, 3.9f, 0) + dir * 0.1f;
        tronco(rede, p0, p1, 0.02f, 0.02f, 4);
        tronco(rede, p1, p2, 0.02f, 0.02f, 4);
    }
    concluir(*g, madeira, m("madeira_molhada"), "Estrutura", true);
    concluir(*g, cordas, m("corda"), "Cordas", false);
    concluir(*g, rede, m("corda"), "Rede", false);
    return g;
}

// Draws one mushroom mesh at every place in the list through a single node. lugares are in the
// space of pai.
motor::InstanciaMultiMalha* Kit::cogumelos(motor::No& pai, const std::vector<Vetor3>& lugares) {
    // O molde só é lido: a malha do primeiro nó de malha, e o molde vai embora.
    motor::No3D molde;
    auto* inst = c.modelo(molde, "natureza/mushroom_tanGroup.glb", Vetor3(0), 1.0f);
    motor::InstanciaMalha* primeira = inst ? primeira_malha(*inst) : nullptr;
    // With no model or no mesh in it, the caller gets null, and brilho_cogumelos keeps whatever it
    // held before.
    if (!primeira) return nullptr;
    auto malha = primeira->malha();
    // Asked for as a unique material and kept in the kit, so its glow can be changed apart from
    // other emissive pieces. A second call replaces the reference, leaving it on the latest batch
    // only.
    brilho_cogumelos = c.emissivo(Cor::hex("7fe0c0"), 0.35f, 1.0f, {.unico = true});
    auto mm = std::make_shared<motor::MultiMalha>(malha, lugares.size());
    for (size_t i = 0; i < lugares.size(); ++i) {
        // Drawn as a fraction of a turn in radians and converted below, because giro_eixo takes
        // degrees.
        const float giro = U(rng, 0.0f, 1.0f) * motor::TAU;
        const float escala = U(rng, 0.9f, 1.6f);
        mm->definir_transformacao(
            i, Transformacao(giro_eixo(Vetor3(0, 1, 0), motor::graus(giro)) * escala, lugares[i]));
    }
    // mm is moved into the node and is empty afterwards, so the transforms must all be set before
    // this point.
    auto* no = pai.criar_filho<motor::InstanciaMultiMalha>("Cogumelos", std::move(mm));
    no->adicionar_ao_grupo("s1_vegetacao");
    no->material_override = brilho_cogumelos;
    no->sombra = false;
    no->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    return no;
}

// area is in the space of pai, given by its corner and size, while the emitter wants a centre and
// half extents. A box at 0 with size 10, 2, 6 gives the centre 5, 1, 3 and those same numbers as
// extents.
motor::Particulas* Kit::vagalumes(motor::No& pai, const motor::Aabb& area, int quantos) {
    auto* p = pai.criar_filho<motor::Particulas>(nome("Vagalumes"));
    p->definir_posicao(area.posicao + area.tamanho * 0.5f);
    p->adicionar_ao_grupo("s1_particulas");
    p->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    p->vida = 5.0f;
    // One whole lifetime is run ahead, so the swarm is already spread out when it first appears.
    p->pre_processo = 5.0f;
    p->forma = motor::FormaEmissao::CAIXA;
    p->extensao_caixa = area.tamanho * 0.5f;
    p->direcao = Vetor3(0, 0.3f, 0);
    // A spread of 180 degrees lets them leave in any direction, so the upward direcao hardly
    // counts.
    p->espalhamento = 180.0f;
    p->velocidade_min = 0.05f;
    p->velocidade_max = 0.35f;
    p->gravidade = Vetor3(0);
    p->escala_min = 0.05f;
    p->escala_max = 0.09f;
    // Duas piscadas por vida.
    p->curva_escala = {{0.0f, 0.0f}, {0.2f, 1.0f}, {0.45f, 0.2f}, {0.7f, 1.0f}, {1.0f, 0.0f}};
    // A radius of 0.5 makes the sphere one unit across, so the scales of 0.05 to 0.09 are directly
    // its diameter. At that size 4 by 2 divisions are enough.
    p->malha = motor::malha_esfera(0.5f, 1.0f, 4, 2);
    p->material_override = c.emissivo(Cor::hex("d8f090"), 4.0f);
    p->definir_quantidade(quantos);
    return p;
}

// forca sets the size and number of the puffs but not their speed or lifetime, so weak and strong
// plumes rise alike.
motor::Particulas* Kit::fumaca(motor::No& pai, const Vetor3& pos, float forca) {
    auto* p = pai.criar_filho<motor::Particulas>(nome("Fumaca"));
    p->definir_posicao(pos);
    p->adicionar_ao_grupo("s1_particulas");
    p->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    p->vida = 7.0f;
    p->pre_processo = 7.0f;
    p->direcao = Vetor3(0.15f, 1.0f, 0);
    p->espalhamento = 12.0f;
    p->velocidade_min = 0.5f;
    p->velocidade_max = 0.9f;
    // A pluma se inclina para +x enquanto sobe.
    p->gravidade = Vetor3(0.12f, 0.05f, 0);
    // With forca = 0.6 the scale runs from 0.48 to 0.96, and the 1.6 quad ends between about 0.77
    // and 1.54 wide. Each puff starts at 30% of that and grows.
    p->escala_min = 0.8f * forca;
    p->escala_max = 1.6f * forca;
    p->curva_escala = {{0.0f, 0.3f}, {1.0f, 1.0f}};
    p->malha = motor::malha_quad(motor::Vetor2(1.6f, 1.6f));
    p->billboard = motor::Billboard::COMPLETO;
    auto mat = motor::MaterialPadrao::criar();
    mat->sem_luz = true;
    mat->transparencia = motor::Transparencia::MISTURA_ALFA;
    mat->descartar_faces = motor::Faces::NENHUMA;
    mat->cor_vertice_como_albedo = true;
    // The grey is the same at both stops and only alpha falls, from 0.28 to 0, so the puff fades
    // at the edge without a dark or light outline.
    const motor::ParadaGradiente paradas[] = {{0.0f, Cor(0.55f, 0.55f, 0.55f, 0.28f)},
                                              {1.0f, Cor(0.55f, 0.55f, 0.55f, 0.0f)}};
    mat->textura_albedo = motor::Textura::de_imagem(motor::gradiente_radial(64, 64, paradas));
    p->material_override = mat;
    // The fixed 4 keeps a thin plume from breaking up: forca = 0.6 gives 6 + 4 = 10 particles.
    p->definir_quantidade(int(10.0f * forca) + 4);
    return p;
}

// Each pose is worked out from the absolute time and the stored base, never from the previous
// pose. Skipped frames cause no drift, and the same time gives the same pose.
void Kit::animar(double tempo) {
    const float t = float(tempo);
    for (const Animada& a : animadas) {
        motor::No3D* no = a.no.obter();
        if (!no) continue;  // nó liberado pela cena: o registro fica, sem efeito
        const float f = a.fase;
        // Whatever is not a banner takes the floating branch, so a new kind of movement needs a
        // test of its own.
        if (a.tipo == "estandarte") {
            // The sum is in radians, as stored by the banner, and is converted only when applied.
            // The three different speeds keep the sway from looking mechanical; the widest is 0.06
            // radians, about 3.4 degrees.
            const Vetor3 giro =
                a.base + Vetor3(0.06f * std::sin(1.3f * t + f), 0.05f * std::sin(0.7f * t + f),
                                0.03f * std::sin(1.1f * t + 2.0f * f));
            no->definir_rotacao_graus(
                Vetor3(motor::graus(giro.x), motor::graus(giro.y), motor::graus(giro.z)));
        } else {
            // Only the height moves, by 0.04 at most; x and z are put back to the base on every
            // call.
            no->definir_posicao(a.base + Vetor3(0, 0.04f * std::sin(0.9f * t + f), 0));
            // Reads the current rotation to preserve the canoe's heading, and replaces only the
            // roll, which stays within about 1.4 degrees.
            Vetor3 g = no->rotacao_graus();
            g.z = motor::graus(0.025f * std::sin(0.7f * t + f));
            no->definir_rotacao_graus(g);
        }
    }
}

}  // namespace ididu
