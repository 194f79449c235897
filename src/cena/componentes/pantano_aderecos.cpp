// Pantano: os adereços de pé do pântano dos trolls. Tocha em poste, totem entalhado de quatro rostos,
// fogueira com pedras, toras cruzadas e assentos, estaca de troféus com crânio e peles, as posições de um
// círculo de ossos e a jaula de grades. Luzes de tochas e fogueiras entram em `fogos`.
// As luzes daqui tremem pelo `animar` do módulo: não entram também na lista de tremor do kit.
#include <algorithm>
#include <cmath>

#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/componentes/pantano.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor3;

// The point is the foot of the post and H its height; the pieces go straight under pai, with no
// group, so each position adds p. The light goes into fogos, the list this module keeps for its
// fires.
void Pantano::tocha(motor::No& pai, const Vetor3& p, float H) {
    c.cilindro(pai, 0.07f, 0.09f, H, 6, p + Vetor3(0, H / 2, 0), c.m("madeira"));
    c.cilindro(pai, 0.11f, 0.08f, 0.3f, 6, p + Vetor3(0, H + 0.1f, 0), c.m("ferro"));
    chama(c, pai, p + Vetor3(0, H + 0.2f, 0), 0.7f);
    fogos.emplace_back(luz(c, pai, p + Vetor3(0, H + 0.6f, 0), Cor::hex("ffb060"), 1.4f, 9.0f, false));
}

motor::No3D* Pantano::totem(motor::No& pai, const Vetor3& p, float H, const std::string& nome) {
    auto* g = pai.criar_filho<motor::No3D>(nome);
    g->definir_posicao(p);
    medidas.push_back(motor::Valor{{"tipo", "totem"}, {"altura", H}});
    // Four stacked trunk sections share the height equally. Only the vertical spacing follows H;
    // the widths and the features of the faces have fixed sizes, so a low totem crowds its faces.
    const float s = H / 4;
    for (int i = 0; i < 4; ++i) {
        // Each section is 0.1 m narrower in radius than the one below, and z follows that radius
        // to keep the features on the surface. For H = 8 the second section has r = 0.65, starts
        // at y = 2 and has its eyes at 3.24.
        const float r = 0.75f - 0.1f * float(i), y = s * float(i), z = r - 0.02f;
        // Only the trunk section turns, 12 degrees more at each level; the features are children
        // of the group, so all four faces keep looking along +Z.
        c.cilindro(*g, r - 0.04f, r, s, 9, Vetor3(0, y + s / 2, 0), c.m("madeira_seca"),
                   Vetor3(0, 12.0f * float(i), 0));
        for (float lado : {-1.0f, 1.0f}) {
            c.caixa(*g, Vetor3(0.26f, 0.2f, 0.16f), Vetor3(0.28f * lado, y + 0.62f * s, z), c.m("osso"));
            c.caixa(*g, Vetor3(0.1f, 0.1f, 0.1f), Vetor3(0.28f * lado, y + 0.62f * s, z + 0.1f),
                    c.m("escuro"));
        }
        c.caixa(*g, Vetor3(0.7f, 0.14f, 0.18f), Vetor3(0, y + 0.3f * s, z), c.m("ferro"));
        c.caixa(*g, Vetor3(1.0f, 0.16f, 0.22f), Vetor3(0, y + 0.82f * s, z - 0.02f), c.m("madeira_escura"));
        // The half turn about X points the tips of the cones down, as tusks hanging from the
        // mouth.
        for (float lado : {-1.0f, 1.0f})
            c.cilindro(*g, 0.0f, 0.07f, 0.34f, 5, Vetor3(0.22f * lado, y + 0.3f * s - 0.2f, z + 0.05f),
                       c.m("osso"), Vetor3(180.0f, 0, 0));
    }
    // The sign of lado mirrors the tilt: the outer ends of the boards rise on both sides, and the
    // horns lean outwards.
    for (float lado : {-1.0f, 1.0f}) {
        c.caixa(*g, Vetor3(1.6f, 0.9f, 0.16f), Vetor3(1.05f * lado, H + 0.2f, 0), c.m("madeira_escura"),
                Vetor3(0, 0, 22.0f * lado));
        c.cilindro(*g, 0.0f, 0.12f, 1.1f, 5, Vetor3(0.4f * lado, H + 0.7f, 0), c.m("osso"),
                   Vetor3(0, 0, -28.0f * lado));
    }
    c.cilindro(*g, 0.0f, 0.3f, 0.8f, 6, Vetor3(0, H + 0.35f, 0), c.m("madeira_seca"));
    // One cylinder stands for the whole trunk, whose widest radius is 0.75. The outer parts of the
    // side boards reach beyond it and do not block.
    c.colisor_cilindro(*g, 0.85f, H, Vetor3(0, H / 2, 0));
    return g;
}

// R is the radius of the stone ring, and the embers, the collider and the seats are derived from
// it. It must stay above 0.5 m, or the ember disc is left without a positive radius.
motor::No3D* Pantano::fogueira(motor::No& pai, const Vetor3& p, float R) {
    auto* g = pai.criar_filho<motor::No3D>("Fogueira");
    g->definir_posicao(p);
    medidas.push_back(motor::Valor{{"tipo", "fogueira"}, {"raio", R}});
    for (int i = 0; i < 14; ++i) {
        const float t = motor::TAU * float(i) / 14.0f;
        c.cilindro(*g, 0.3f, 0.38f, 0.42f, 6, Vetor3(R * std::cos(t), 0.2f, R * std::sin(t)),
                   c.m("pedra_musgosa"), Vetor3(0, motor::graus(t), 0));
    }
    c.cilindro(*g, R - 0.5f, R - 0.4f, 0.14f, 10, Vetor3(0, 0.07f, 0),
               Pintura::emissivo(Cor::hex("ff4a16"), 1.8f));
    for (int i = 0; i < 5; ++i) {
        const float t = motor::TAU * float(i) / 5.0f;
        // The lean of about 52 degrees follows the angle t, so each log tips outwards at the top
        // while its foot passes the centre. The log at t = 0 goes from x = -0.44 at the ground to
        // x = 1.44 at about 1.5 m, and the five cross low over the embers.
        c.cilindro(*g, 0.14f, 0.16f, 2.4f, 6, Vetor3(0.5f * std::cos(t), 0.75f, 0.5f * std::sin(t)),
                   c.m("madeira_escura"),
                   Vetor3(motor::graus(0.9f * std::sin(t)), 0, motor::graus(-0.9f * std::cos(t))));
    }
    chama(c, *g, Vetor3(0, 0.2f, 0), 2.4f);
    chama(c, *g, Vetor3(0.4f, 0.15f, -0.3f), 1.5f);
    chama(c, *g, Vetor3(-0.35f, 0.15f, 0.35f), 1.3f);
    fogos.emplace_back(luz(c, *g, Vetor3(0, 2.6f, 0), Cor::hex("ffa552"), 3.4f, 22.0f, false));
    // Covers the ring and the embers with a single low cylinder, so nobody walks into the fire.
    // The flames and the light above have no collider.
    c.colisor_cilindro(*g, R + 0.2f, 0.9f, Vetor3(0, 0.45f, 0), true);
    for (int i = 0; i < 6; ++i) {
        const float t = motor::TAU * float(i) / 6.0f + 0.3f;
        const Vetor3 q((R + 2.4f) * std::cos(t), 0, (R + 2.4f) * std::sin(t));
        const float yaw = motor::graus(t) + 90.0f;
        // The 90 degree roll lays the cylinder down along its local X axis before the yaw turns
        // it. The collider below is 2 m long in X and takes the same yaw, so box and log stay
        // aligned.
        c.cilindro(*g, 0.34f, 0.36f, 2.0f, 7, q + Vetor3(0, 0.34f, 0), c.m("madeira_escura"),
                   Vetor3(0, yaw, 90.0f));
        const Vetor3 tam(2.0f, 0.7f, 0.72f);
        c.colisor(*g, std::make_shared<motor::FormaCaixa>(tam), q + Vetor3(0, 0.35f, 0), Vetor3(0, yaw, 0),
                  tam, true);
    }
    return g;
}

// Heights are counted down from the top H: bar at 0.5 m, hides centred at 1.0 m, bones at 1.7 m. A
// small H would therefore sink the hanging pieces into the ground.
void Pantano::estaca_trofeus(motor::No& pai, const Vetor3& p, float H) {
    c.cilindro(pai, 0.13f, 0.16f, H, 7, p + Vetor3(0, H / 2, 0), c.m("madeira_seca"));
    c.caixa(pai, Vetor3(1.5f, 0.12f, 0.12f), p + Vetor3(0, H - 0.5f, 0), c.m("madeira_seca"));
    // A total height of 0.48 against a diameter of 0.52 makes the skull slightly flattened.
    c.malha(pai, motor::malha_esfera(0.26f, 0.48f, 8, 5), p + Vetor3(0, H + 0.2f, 0), c.m("osso"));
    for (float lado : {-1.0f, 1.0f}) {
        c.cilindro(pai, 0.0f, 0.06f, 0.6f, 5, p + Vetor3(0.28f * lado, H + 0.55f, 0), c.m("osso"),
                   Vetor3(0, 0, -30.0f * lado));
        c.caixa(pai, Vetor3(0.36f, 0.9f, 0.06f), p + Vetor3(0.6f * lado, H - 1.0f, 0), c.m("pele"));
        c.cilindro(pai, 0.05f, 0.06f, 0.4f, 5, p + Vetor3(0.62f * lado, H - 1.7f, 0), c.m("osso"));
    }
    // Only the post blocks; its radius leaves the bar and the hides out, so one can pass under or
    // through them.
    c.colisor_cilindro(pai, 0.25f, H, p + Vetor3(0, H / 2, 0), true);
}

// Creates no nodes: it returns nine placements, 40 degrees apart, in the same space as p, for the
// caller to use. It takes nine draws from the kit's generator at each call.
std::vector<motor::Transformacao> Pantano::circulo_de_ossos(const Vetor3& p, float R) {
    std::vector<motor::Transformacao> r;
    for (int i = 0; i < 9; ++i) {
        const float t = motor::TAU * float(i) / 9.0f;
        const float inclina = float(c.rng.real(-12.0, 12.0));
        // The product applies the tilt first and the turn about the vertical afterwards, so each
        // bone leans around its own turned axis.
        r.emplace_back(giro_eixo(Vetor3(0, 1, 0), motor::graus(t)) * giro_eixo(Vetor3(1, 0, 0), inclina),
                       p + Vetor3(R * std::cos(t), 0.22f, R * std::sin(t)));
    }
    return r;
}

motor::No3D* Pantano::jaula(motor::No& pai, const Vetor3& b, const Vetor3& tamanho, bool porta_aberta,
                            bool olhos) {
    // The counter goes up before the name is made, so the cages of one Pantano are Jaula1, Jaula2
    // and so on, with distinct names.
    ++_jaulas;
    auto* g = pai.criar_filho<motor::No3D>("Jaula" + std::to_string(_jaulas));
    g->definir_posicao(b);
    const float sx = tamanho.x, sy = tamanho.y, sz = tamanho.z;
    c.caixa(*g, Vetor3(sx + 0.2f, 0.18f, sz + 0.2f), Vetor3(0, 0.09f, 0), c.m("madeira_escura"), Vetor3(0),
            {.colisao = true});
    c.caixa(*g, Vetor3(sx + 0.2f, 0.18f, sz + 0.2f), Vetor3(0, sy, 0), c.m("madeira_escura"));
    // Ao menos um intervalo de grade: uma jaula estreita demais ainda fecha os lados.
    const int n = std::max(1, int(std::floor(sx / 0.36f)));
    // The division by n spreads the bars evenly and puts one at each corner. For sx = 2 there are
    // 5 gaps of 0.4 m and 6 bars; the front row at +Z is left out when the door is open.
    for (int k = 0; k <= n; ++k) {
        const float x = -sx / 2 + float(k) * sx / float(n);
        c.cilindro(*g, 0.05f, 0.05f, sy, 5, Vetor3(x, sy / 2, -sz / 2), c.m("madeira"));
        if (!porta_aberta) c.cilindro(*g, 0.05f, 0.05f, sy, 5, Vetor3(x, sy / 2, sz / 2), c.m("madeira"));
    }
    const int m = std::max(1, int(std::floor(sz / 0.4f)));
    for (int k = 0; k <= m; ++k) {
        const float z = -sz / 2 + float(k) * sz / float(m);
        for (float lado : {-1.0f, 1.0f})
            c.cilindro(*g, 0.05f, 0.05f, sy, 5, Vetor3(lado * sx / 2, sy / 2, z), c.m("madeira"));
    }
    // A closed cage is one solid block, not a set of bars. An open one blocks only the middle 40%
    // of its depth: with sz = 2 the block runs from -0.4 to 0.4, which frees the space behind the
    // opening.
    const Vetor3 corpo(sx, sy, porta_aberta ? 0.4f * sz : sz);
    c.colisor(*g, std::make_shared<motor::FormaCaixa>(corpo), Vetor3(0, sy / 2, 0), Vetor3(0), corpo);
    // The raised door spans about 1.03 to 1.58 times sy, above the roof, and leaves the entrance
    // free.
    if (porta_aberta)
        c.caixa(*g, Vetor3(sx, 0.55f * sy, 0.12f), Vetor3(0, 1.3f * sy, sz / 2), c.m("madeira_escura"));
    if (olhos) {
        // Both eyes receive the same material object, so they can be merged into one mesh.
        const auto brilho = c.emissivo(Cor::hex("f0c040"), 2.2f);
        for (float lado : {-1.0f, 1.0f})
            _esfera_simples(*g, 0.06f, Vetor3(0.16f * lado, 0.45f * sy, -0.2f * sz), brilho);
    }
    return g;
}

motor::InstanciaMalha* Pantano::_esfera_simples(motor::No& pai, float raio, const Vetor3& pos,
                                                std::shared_ptr<motor::Material> material) {
    // The second argument of the mesh is the total height, hence twice the radius for a round
    // ball.
    return c.malha(pai, motor::malha_esfera(raio, 2 * raio, 8, 4), pos, std::move(material));
}

}  // namespace ididu
