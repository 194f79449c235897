/*
 * Builds small primitive meshes and hangs them on the bones of a creature's skeleton. `vestir` and
 * `adornar` find the first skeleton below the node they are given, attach a bone follower to it
 * and put a scale-compensated "Ponto" under that follower. `_malha` then places the meshes below
 * that point, some of them as children of another piece so that they share its tilt. Materials
 * come from `_material`, which keeps one shared object per key in a static map until
 * `limpar_cache` empties it. When a bone is missing, the pieces that needed it are left out and
 * the rest still go on.
 */
#include "src/cena/componentes/pecas_monstro.hpp"

#include "motor/animacao/anexo_osso.hpp"
#include "motor/animacao/esqueleto.hpp"
#include "motor/render/primitivas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace ididu {

namespace {

using motor::Cor;
using motor::Vetor3;
using V = motor::Vetor3;

// Built on first use, so it does not depend on the order in which globals are initialised. The map
// holds a strong reference, so a material outlives the creatures that wore it.
std::map<std::string, std::shared_ptr<motor::MaterialPadrao>>& cache() {
    static std::map<std::string, std::shared_ptr<motor::MaterialPadrao>> c;
    return c;
}

// Depth-first search that tests the node itself before its children. With several skeletons in the
// tree, the first one in child order wins.
motor::Esqueleto* primeiro_esqueleto(motor::No* no) {
    if (!no) return nullptr;
    if (auto* e = dynamic_cast<motor::Esqueleto*>(no)) return e;
    for (motor::No* f : no->filhos()) {
        if (auto* e = primeiro_esqueleto(f)) return e;
    }
    return nullptr;
}

// The top radius comes first. A top of 0 gives a cone, which is how the spikes, hats, tusks and
// arrow tips are made.
std::shared_ptr<motor::Malha> cilindro(float topo, float base, float altura, int lados = 8) {
    return motor::malha_cilindro(topo, base, altura, lados, 1);
}

// `achatar` scales the full height only: radius 0.66 with 0.85 gives a height of 1.122 instead of
// 1.32.
std::shared_ptr<motor::Malha> esfera(float raio, float achatar = 1.0f) {
    return motor::malha_esfera(raio, 2.0f * raio * achatar, 12, 6);
}

const Cor MADEIRA = Cor::hex("6b4a2b");
const Cor ACO = Cor::hex("c9ced6");
const Cor OURO = Cor::hex("e0b53c");
const Cor COURO = Cor::hex("4a3322");

std::shared_ptr<motor::MaterialPadrao> madeira() {
    return Pecas::_material(MADEIRA);
}
std::shared_ptr<motor::MaterialPadrao> aco() {
    return Pecas::_material(ACO, 0.05f);
}
std::shared_ptr<motor::MaterialPadrao> ouro() {
    return Pecas::_material(OURO, 0.15f);
}
std::shared_ptr<motor::MaterialPadrao> couro() {
    return Pecas::_material(COURO);
}

// The parts are laid out along y in the frame of "Espada", so its single 56 degree turn tilts them
// together. They overlap on purpose of position: the blade runs from 0.105 to 1.155, starting
// inside the guard (0.07 to 0.13), and the grip ends at 0.09, also inside it.
void espada(motor::No3D& mao, std::shared_ptr<motor::Material> lamina,
            std::shared_ptr<motor::Material> guarnicao) {
    auto* e = mao.criar_filho<motor::No3D>("Espada");
    e->definir_posicao_rotacao(V(0, 0, 0.04f), V(56, 0, 0));
    Pecas::_malha(*e, "Lamina", motor::malha_caixa(V(0.11f, 1.05f, 0.03f)), lamina, V(0, 0.63f, 0));
    Pecas::_malha(*e, "Guarda", motor::malha_caixa(V(0.36f, 0.06f, 0.07f)), guarnicao, V(0, 0.1f, 0));
    Pecas::_malha(*e, "Punho", cilindro(0.024f, 0.024f, 0.2f, 6), guarnicao, V(0, -0.01f, 0));
}

void arco(motor::No3D& mao) {
    auto* a = mao.criar_filho<motor::No3D>("Arco");
    a->definir_posicao(V(0.03f, 0, 0));
    const float r = 0.68f;
    // Distance from the centre of the circle to the string, about 0.39. Subtracting it puts both
    // tips of the bow at x = 0, where the string is, and the middle of the arc at about x = 0.29.
    const float recuo = r * std::cos(motor::radianos(55.0f));
    auto ponto = [&](float graus) {
        const float t = motor::radianos(graus);
        return V(r * std::cos(t) - recuo, r * std::sin(t), 0);
    };
    // Seven straight boxes cover the arc from -55 to 55 degrees, about 15.7 degrees each. The
    // first one spans -55 to -39.3 and gets a turn of about -47.1, the angle halfway between; the
    // fourth stands upright with a turn of 0.
    for (int i = 0; i < 7; ++i) {
        const V p0 = ponto(-55.0f + 110.0f * float(i) / 7.0f);
        const V p1 = ponto(-55.0f + 110.0f * float(i + 1) / 7.0f);
        const V d = p1 - p0;
        const float corda = glm::length(d);
        // O lado comprido da peça segue a corda: giro em z de menos o ângulo de tangente dx/dy.
        const float giro = -motor::graus(std::atan2(d.x, d.y));
        // The extra 0.012 in length makes neighbouring boxes overlap, so the bend at each joint
        // shows no gap.
        Pecas::_malha(*a, "Braco", motor::malha_caixa(V(0.04f, corda + 0.012f, 0.04f)), madeira(),
                      (p0 + p1) * 0.5f, V(0, 0, giro));
    }
    Pecas::_malha(*a, "Corda",
                  motor::malha_caixa(V(0.008f, 2.0f * r * std::sin(motor::radianos(55.0f)), 0.008f)),
                  Pecas::_material(Cor::hex("e8e0cc")), V(0));
}

}  // namespace

std::shared_ptr<motor::MaterialPadrao> Pecas::_material(const Cor& cor, float brilho, float opacidade) {
    char chave[64];
    // The key keeps two decimals, so a brightness of 0.151 and one of 0.149 both become "0.15" and
    // share whichever material was made first. Values meant to look different must differ by more
    // than that rounding.
    std::snprintf(chave, sizeof chave, "%s|%.2f|%.2f", cor.para_hex(true).c_str(), double(brilho),
                  double(opacidade));
    // `try_emplace` looks up and inserts in one step. A new entry starts with a null pointer,
    // which the block below must fill before it is returned.
    auto [it, novo] = cache().try_emplace(chave);
    if (novo) {
        auto m = motor::MaterialPadrao::criar();
        m->albedo = Cor(cor.r, cor.g, cor.b, opacidade);
        m->rugosidade = 0.6f;
        // Translucent pieces are also drawn from both sides. The fairy wings rely on this: they
        // are flat quads and need to be visible from behind.
        if (opacidade < 1.0f) {
            m->transparencia = motor::Transparencia::MISTURA_ALFA;
            m->descartar_faces = motor::Faces::NENHUMA;
        }
        if (brilho > 0.0f) {
            m->emissao_ligada = true;
            m->emissao = Cor(cor.r, cor.g, cor.b);
            m->energia_emissao = brilho;
        }
        it->second = m;
    }
    return it->second;
}

// Drops only the references held by the cache. Materials still held elsewhere stay alive, but the
// next request for the same key creates a separate object.
void Pecas::limpar_cache() {
    cache().clear();
}

// `pos` and `giro` are relative to `pai`, which may itself be a mesh made here. The returned node
// belongs to the tree and serves as the parent for further parts.
motor::InstanciaMalha* Pecas::_malha(motor::No& pai, const char* nome, std::shared_ptr<motor::Malha> malha,
                                     std::shared_ptr<motor::Material> material, const Vetor3& pos,
                                     const Vetor3& giro) {
    auto* mi = pai.criar_filho<motor::InstanciaMalha>(nome, std::move(malha), std::move(material));
    mi->definir_posicao_rotacao(pos, giro);
    mi->sombra = false;
    return mi;
}

Vetor3 Pecas::_escala_relativa(const motor::No3D& de, const motor::No* ate) {
    motor::Transformacao t;
    // Climbs towards the root, multiplying each parent on the left, and skips nodes that have no
    // 3D transform. If `ate` is null or not an ancestor, the climb goes on to the root. A skeleton
    // scaled 0.01 inside a node scaled 2 gives 0.02.
    for (const motor::No* n = &de; n && n != ate; n = n->pai()) {
        if (auto* n3 = dynamic_cast<const motor::No3D*>(n)) t = n3->transformacao() * t;
    }
    return t.escala();
}

motor::No3D* Pecas::_no_osso(motor::No3D& personagem, std::string_view osso, const Vetor3& deslocamento) {
    motor::Esqueleto* esq = primeiro_esqueleto(&personagem);
    // Checked before anything is created, so a missing bone leaves no empty node behind.
    if (!esq || esq->encontrar_osso(osso) < 0) return nullptr;
    auto* anexo = esq->criar_filho<motor::AnexoOsso>("Peca_" + std::string(osso), std::string(osso));
    anexo->acompanhar();
    auto* ponto = anexo->criar_filho<motor::No3D>("Ponto");
    // The character's own scale is excluded, so the pieces still grow and shrink with it. A
    // skeleton scaled 0.01 gives "Ponto" a scale of 100, and the 0.0001 floor avoids a division by
    // zero. `deslocamento` is a position in the follower's space, so this scale does not affect
    // it, only what hangs below "Ponto".
    const Vetor3 e = _escala_relativa(*esq, &personagem);
    // As medidas das peças ficam nas unidades do personagem, o que quer que o arquivo use por dentro.
    ponto->definir_posicao_rotacao(
        deslocamento, V(0),
        V(1.0f / std::max(0.0001f, e.x), 1.0f / std::max(0.0001f, e.y), 1.0f / std::max(0.0001f, e.z)));
    return ponto;
}

// Nothing here looks for pieces put on earlier, so a second call on the same character adds a
// second set.
void Pecas::vestir(motor::No3D& p, std::string_view estilo) {
    if (estilo == "guerreiro" || estilo == "mestre") {
        const bool mestre = estilo == "mestre";
        if (motor::No3D* mao = _no_osso(p, "arm-right", MAO_DIREITA))
            espada(*mao, aco(), mestre ? ouro() : couro());
        if (motor::No3D* mao = _no_osso(p, "arm-left", MAO_ESQUERDA)) {
            auto* escudo =
                _malha(*mao, "Escudo", cilindro(0.32f, 0.32f, 0.05f, 16),
                       _material(Cor::hex(mestre ? "2f4f8f" : "7a5a3a")), V(0.02f, 0, 0.1f), V(90, 0, 0));
            auto metal = mestre ? ouro() : aco();
            // The boss and the rim live in the shield's frame, which is turned 90 degrees about x,
            // so their y is the shield's thickness. The boss reaches 0.055 while the shield's face
            // is at 0.025, so it stands out by 0.03.
            _malha(*escudo, "Bossa", cilindro(0.1f, 0.1f, 0.07f, 10), metal, V(0, 0.02f, 0));
            _malha(*escudo, "Aro", motor::malha_toro(0.29f, 0.33f), metal, V(0));
        }
        if (mestre) {
            if (motor::No3D* cabeca = _no_osso(p, "head", V(0, 0.2f, 0)))
                _malha(*cabeca, "Diadema", motor::malha_toro(0.5f, 0.56f), ouro(), V(0), V(-6, 0, 0));
        }
    } else if (estilo == "arqueiro") {
        if (motor::No3D* mao = _no_osso(p, "arm-left", MAO_ESQUERDA)) arco(*mao);
        if (motor::No3D* torso = _no_osso(p, "torso", V(0, 0.12f, -0.1f))) {
            auto* aljava = _malha(*torso, "Aljava", cilindro(0.08f, 0.07f, 0.6f), couro(),
                                  V(0.12f, 0.2f, -0.12f), V(-15, 0, -25));
            // Arrows are children of the quiver and lean with it. The quiver's top is at 0.3 and
            // each shaft runs from 0.255 to 0.505, so its lower end is hidden inside.
            for (float x : {-0.03f, 0.0f, 0.03f}) {
                _malha(*aljava, "Flecha", cilindro(0.012f, 0.012f, 0.25f, 5), madeira(), V(x, 0.38f, 0));
                _malha(*aljava, "Ponta", cilindro(0.0f, 0.03f, 0.06f, 4), _material(Cor::hex("e8e0cc")),
                       V(x, 0.52f, 0));
            }
        }
    } else if (estilo == "mago") {
        if (motor::No3D* mao = _no_osso(p, "arm-right", MAO_DIREITA)) {
            auto* cajado =
                _malha(*mao, "Cajado", cilindro(0.028f, 0.034f, 1.75f), madeira(), V(0, 0.36f, 0.02f));
            // The staff ends at 0.875 and the orb starts at 0.84, so the two overlap and do not
            // float apart.
            _malha(*cajado, "Orbe", esfera(0.11f), _material(Cor::hex("b98cff"), 3.0f), V(0, 0.95f, 0));
        }
        if (motor::No3D* cabeca = _no_osso(p, "head", V(0, 0.46f, 0))) {
            const auto roxo = _material(Cor::hex("3a2a5a"));
            _malha(*cabeca, "Chapeu", cilindro(0.0f, 0.34f, 0.6f), roxo, V(0, 0.14f, -0.02f), V(-10, 0, 0));
            _malha(*cabeca, "Aba", cilindro(0.5f, 0.5f, 0.035f, 18), roxo, V(0, -0.13f, 0));
        }
    } else if (estilo == "ladino") {
        for (const auto& [osso, lugar] :
             {std::pair{"arm-right", MAO_DIREITA}, std::pair{"arm-left", MAO_ESQUERDA}}) {
            if (motor::No3D* mao = _no_osso(p, osso, lugar)) {
                _malha(*mao, "Adaga", motor::malha_caixa(V(0.05f, 0.016f, 0.34f)), aco(), V(0, 0, 0.22f));
                _malha(*mao, "GuardaAdaga", motor::malha_caixa(V(0.16f, 0.035f, 0.035f)), couro(),
                       V(0, 0, 0.05f));
            }
        }
    } else if (estilo == "nobre") {
        if (motor::No3D* cabeca = _no_osso(p, "head", V(0, 0.34f, 0))) {
            _malha(*cabeca, "Coroa", cilindro(0.3f, 0.3f, 0.1f, 12), ouro(), V(0));
            // Five steps of 72 degrees close the circle without repeating a spike; k = 1 lands at
            // about x 0.083, z 0.257. The spikes start at 0.04, just under the ring's top at 0.05.
            for (int k = 0; k < 5; ++k) {
                const float a = motor::radianos(72.0f * float(k));
                _malha(*cabeca, "PontaCoroa", cilindro(0.0f, 0.06f, 0.16f, 4), ouro(),
                       V(0.27f * std::cos(a), 0.12f, 0.27f * std::sin(a)));
            }
        }
    } else if (estilo == "gnomo") {
        if (motor::No3D* cabeca = _no_osso(p, "head", V(0, 0.36f, 0)))
            _malha(*cabeca, "Gorro", cilindro(0.0f, 0.38f, 0.7f), _material(Cor::hex("c0392b")),
                   V(0, 0.18f, -0.04f), V(-12, 0, 0));
    } else if (estilo == "lagarto") {
        // The -65 degree turn swings the thin end backwards and slightly up, while the thick end
        // stays near the body.
        if (motor::No3D* torso = _no_osso(p, "torso", V(0, 0, -0.08f)))
            _malha(*torso, "Rabo", cilindro(0.03f, 0.14f, 0.9f), _material(Cor::hex("4f8a3e")),
                   V(0, -0.2f, -0.38f), V(-65, 0, 0));
        if (motor::No3D* mao = _no_osso(p, "arm-right", MAO_DIREITA)) {
            auto* lanca =
                _malha(*mao, "Lanca", cilindro(0.022f, 0.022f, 1.7f), madeira(), V(0, 0.35f, 0.02f));
            _malha(*lanca, "PontaLanca", cilindro(0.0f, 0.05f, 0.24f, 4), aco(), V(0, 0.96f, 0));
        }
    } else if (estilo == "abobora") {
        if (motor::No3D* cabeca = _no_osso(p, "head", V(0, 0.17f, 0))) {
            // The stem and the face are children of the pumpkin and follow its placement. Its half
            // height is 0.561, so the stem, starting at 0.49, is rooted inside it.
            auto* ab = _malha(*cabeca, "Abobora", esfera(0.66f, 0.85f), _material(Cor::hex("e07b1f"), 0.15f),
                              V(0, 0.02f, 0.02f));
            _malha(*ab, "Talo", cilindro(0.045f, 0.06f, 0.22f), _material(Cor::hex("4d6b2a")), V(0, 0.6f, 0),
                   V(0, 0, 12));
            const auto luz = _material(Cor::hex("ffd35a"), 3.0f);
            _malha(*ab, "Olho", esfera(0.09f), luz, V(-0.22f, 0.12f, 0.58f));
            _malha(*ab, "Olho", esfera(0.09f), luz, V(0.22f, 0.12f, 0.58f));
            _malha(*ab, "Boca", motor::malha_caixa(V(0.4f, 0.06f, 0.06f)), luz, V(0, -0.2f, 0.58f));
        }
    } else if (estilo == "fada") {
        if (motor::No3D* torso = _no_osso(p, "torso", V(0, 0.12f, -0.1f))) {
            // The sign mirrors the position and both angles, giving a left and a right wing from
            // the same numbers. Both get the same cached material.
            for (float s : {-1.0f, 1.0f})
                _malha(*torso, "Asa", motor::malha_quad(motor::Vetor2(1.5f, 1.2f)),
                       _material(Cor::hex("bff4ff"), 1.4f, 0.6f), V(0.6f * s, 0.35f, -0.2f),
                       V(0, 30 * s, 22 * s));
        }
    }
}

// The skeleton is searched in `copia`, but the scale is measured up to `raiz`, so scaled nodes
// between the two are compensated as well.
void Pecas::adornar(motor::No3D& raiz, motor::No3D& copia, std::string_view adorno) {
    motor::Esqueleto* esq = primeiro_esqueleto(&copia);
    if (!esq) return;
    std::string osso;
    // Bone names are tried in this order and the first one present wins, so "Head" takes
    // precedence over "head".
    for (const char* nome : {"Head", "head", "Head2"}) {
        if (esq->encontrar_osso(nome) >= 0) {
            osso = nome;
            break;
        }
    }
    if (osso.empty()) return;
    auto* anexo = esq->criar_filho<motor::AnexoOsso>("Peca_" + std::string(adorno), osso);
    anexo->acompanhar();
    auto* ponto = anexo->criar_filho<motor::No3D>("Ponto");
    const Vetor3 e = _escala_relativa(*esq, &raiz);
    // The same inverse scale as in `_no_osso`, but without an offset. The positions of the tusks
    // and the horn below are therefore in the units of `raiz`, measured from the bone.
    ponto->definir_escala(
        V(1.0f / std::max(0.0001f, e.x), 1.0f / std::max(0.0001f, e.y), 1.0f / std::max(0.0001f, e.z)));
    if (adorno == "presas") {
        for (float s : {-1.0f, 1.0f})
            _malha(*ponto, "Presa", cilindro(0.0f, 0.1f, 1.1f), _material(Cor::hex("f2ead8")),
                   V(0.24f * s, -0.3f, 0.45f), V(75, 0, -10 * s));
    } else if (adorno == "chifre") {
        _malha(*ponto, "Chifre", cilindro(0.0f, 0.05f, 0.42f), _material(Cor::hex("f3d27a"), 0.6f),
               V(0, 0.3f, 0.28f), V(50, 0, 0));
    }
}

}  // namespace ididu
