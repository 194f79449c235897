// Fachadas: os estilos dos lotes — as cinco casas com os objetos do ofício, a cabana de cura e o banco, a
// praça da cerveja e a galeria de caça, o campo de treino com o ringue de areia e os lugares ao ar livre.
// Tudo no quadro do lote; colisores do mundo na arquitetura, da camada de objetos na mobília.
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/componentes/partes_predio.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/vovededuv_fachadas.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

namespace {

// Builds the furnished lots in each lot's own frame, with the street towards +z, and returns an
// Ancora with places such as ponto in front and atendente with a heading. The house styles start
// from casa and set their props against the front face it reports; the others raise their own
// structure, and several finish with servico and may then add anchor fields. Random tilts and
// sizes come from one shared generator, so the order of draws affects the result. Animated nodes
// are kept out of merging and listed in animados.
constexpr float PI = std::numbers::pi_v<float>;
// Goods on counters are placed at this height plus half their own height or a small gap, so they
// follow when the counter height changes.
constexpr float BALCAO = Escala::BALCAO;

// A record that is not an object, lacks the key or holds another type under it gives padrao, so
// callers can pass an incomplete record.
std::string texto(const Valor& v, const char* chave, const std::string& padrao = "") {
    if (v.is_object() && v.contains(chave) && v[chave].is_string()) return v[chave].get<std::string>();
    return padrao;
}

void nao_fundir(motor::No& no) {
    no.definir_meta(std::string(Construtor::NAO_FUNDIR), true);
}

// Each call advances the shared generator. Adding, removing or reordering a draw changes the
// values of the draws that follow it, also in lots built later with the same generator.
float sorteio(Construtor& c, float a, float b) {
    return static_cast<float>(c.rng.real(a, b));
}

// Colisor de caixa na camada de objetos, girado `rumo` graus em torno da vertical.
void colisor_objeto(Construtor& c, motor::No& pai, const Vetor3& tamanho, const Vetor3& pos, float rumo = 0) {
    // tamanho is the full size and pos the centre, so a box resting on the ground needs half its
    // height as y: 1.6 tall goes at 0.8.
    c.colisor(pai, std::make_shared<motor::FormaCaixa>(), pos, {0, rumo, 0}, tamanho, true);
}

// Rumo (graus) do trecho de `de` a `ate` no chão: o giro que deita o comprimento (+z) de uma peça sobre ele.
float rumo_trecho(const Vetor2& de, const Vetor2& ate) {
    // The arguments are x first, then z, so the angle starts at +z and grows towards +x: a stretch
    // along +z gives 0, one along +x gives 90. Two equal points give 0.
    return motor::graus(std::atan2(ate.x - de.x, ate.y - de.y));
}

Valor vetor(const Vetor3& v) {
    return Valor::array({v.x, v.y, v.z});
}

}  // namespace

// --- casas ---

Fachadas::Ancora Fachadas::posto_guia(motor::No3D& lote, const Valor& registro) {
    // The style name must be one that opcoes_do_estilo knows, because the result is dereferenced
    // at once; the same holds for the other house styles.
    Ancora r = casa(lote, registro, *opcoes_do_estilo("posto_guia"));
    c.modelo(lote, "vila/cart.glb", {-6.4f, 0, 6.0f}, 2.6f, 70.0f);
    // The collider repeats the cart's 70 degree turn; if one is changed, the other has to follow.
    colisor_objeto(c, lote, {1.8f, 1.6f, 3.4f}, {-6.4f, 0.8f, 6.0f}, 70.0f);
    const Vetor3 pe(5.8f, 0, 6.4f);
    c.cilindro(lote, 0.14f, 0.18f, 4.2f, 8, pe + Vetor3(0, 2.1f, 0), c.m("madeira_escura"));
    c.colisor_cilindro(lote, 0.25f, 4.2f, pe + Vetor3(0, 2.1f, 0), true);
    // As setas apontam pelos rumos do quadro do lote e giram com ele; não têm letras.
    static constexpr std::array<std::pair<const char*, float>, 4> SETAS{
        {{"Rizerarez", 30.0f}, {"Zuver", 100.0f}, {"Glorfindal", 190.0f}, {"Radazuzor", 280.0f}}};
    for (size_t i = 0; i < SETAS.size(); ++i) {
        auto* braco = lote.criar_filho<motor::No3D>(std::string("Seta_") + SETAS[i].first);
        // The arms sit 0.55 apart down the post, at 3.6, 3.05, 2.5 and 1.95. Each arm is its own
        // node at the post's axis, so its plank and tip can be placed along local x and swing
        // round together.
        braco->definir_posicao_rotacao(pe + Vetor3(0, 3.6f - 0.55f * static_cast<float>(i), 0),
                                       {0, SETAS[i].second, 0});
        c.caixa(*braco, {2.2f, 0.36f, 0.08f}, {1.2f, 0, 0}, c.m("madeira"));
        // The -90 degree roll lays the prism on its side, with its point away from the post; it
        // carries on from the plank, which ends at x 2.3.
        c.prisma(*braco, {0.5f, 0.36f, 0.08f}, {2.5f, 0, 0}, c.m("madeira"), {0, 0, -90});
    }
    return r;
}

Fachadas::Ancora Fachadas::cabana_cacadores(motor::No3D& lote, const Valor& registro) {
    Ancora r = casa(lote, registro, *opcoes_do_estilo("cabana_cacadores"));
    // casa must have filled in face. The porch and props below are placed by adding to it, so they
    // move with the front wall if the depth of the house changes.
    const float f = *r.face;
    for (float s : {-1.0f, 1.0f})
        c.caixa(lote, {0.35f, 3.0f, 0.35f}, {s * 4.6f, 1.5f, f + 1.6f}, c.m("madeira_escura"), {},
                {.colisao = true});
    // The roof's underside is at about 2.98, just below the 3.0 tops of the posts, and its back
    // edge runs 0.3 behind the front face, so no gap shows at either joint.
    c.caixa(lote, {10.4f, 0.25f, 2.2f}, {0, 3.1f, f + 0.8f}, c.m("palha"));
    // Galhadas na empena.
    for (float s : {-1.0f, 1.0f})
        for (int k = 0; k < 3; ++k) {
            // Each tine is shorter and leans further than the one before: lengths 0.9, 0.7 and
            // 0.5, tilts 25, 43 and 61 degrees. s mirrors both the offset and the tilt.
            const float fk = static_cast<float>(k);
            c.cilindro(lote, 0.03f, 0.07f, 0.9f - 0.2f * fk, 5,
                       {s * (0.4f + 0.3f * fk), 5.5f + 0.25f * fk, f + 0.35f}, c.m("reboco"),
                       {0, 0, -s * (25.0f + 18.0f * fk)});
        }
    c.caixa(lote, {0.1f, 0.1f, 3.0f}, {-6.4f, 2.0f, f + 3.0f}, c.m("madeira_escura"));
    // The hides are 1.1 tall and centred at 1.4, so their tops reach 1.95, exactly the underside
    // of the pole above.
    for (int k = 0; k < 3; ++k)
        c.caixa(lote, {0.05f, 1.1f, 0.8f}, {-6.4f, 1.4f, f + 2.0f + 0.9f * static_cast<float>(k)},
                c.m("terra"));
    // k / 2 is the layer and k % 2 the place within it: two logs at 0.3 and two at 0.85, at f +
    // 1.6 and f + 2.2. One box collider below covers the whole pile.
    for (int k = 0; k < 4; ++k)
        c.cilindro(
            lote, 0.28f, 0.28f, 2.4f, 8,
            {6.4f, 0.3f + 0.55f * static_cast<float>(k / 2), f + 1.6f + 0.6f * static_cast<float>(k % 2)},
            c.m("madeira"), {0, 0, 90});
    colisor_objeto(c, lote, {2.4f, 1.2f, 1.4f}, {6.4f, 0.6f, f + 1.9f});
    return r;
}

Fachadas::Ancora Fachadas::loja_armas(motor::No3D& lote, const Valor& registro) {
    Ancora r = casa(lote, registro, *opcoes_do_estilo("loja_armas"));
    const float f = *r.face;
    // Rolling by 90 degrees turns the 3.2 height into length along x, so the blade lies across the
    // facade and the crosspiece at -1.5 stands upright.
    c.caixa(lote, {0.22f, 3.2f, 0.08f}, {0, 7.2f, f + 0.35f}, c.m("ferro"), {0, 0, 90});
    c.caixa(lote, {0.9f, 0.18f, 0.14f}, {-1.5f, 7.2f, f + 0.35f}, c.m("bronze"), {0, 0, 90});
    for (float s : {-1.0f, 1.0f}) {
        auto* cavalete = lote.criar_filho<motor::No3D>("Cavalete");
        // The left rack turns by 90 and the right by -90, so the local +z side, where the iron
        // pieces lean, faces the middle of the lot on both sides.
        cavalete->definir_posicao_rotacao({s * 5.6f, 0, f + 2.6f}, {0, s < 0 ? 90.0f : -90.0f, 0});
        c.caixa(*cavalete, {2.0f, 0.12f, 0.12f}, {0, 1.4f, 0}, c.m("madeira"));
        for (float x : {-0.9f, 0.9f})
            c.caixa(*cavalete, {0.12f, 1.5f, 0.12f}, {x, 0.75f, 0}, c.m("madeira_escura"));
        for (float x : {-0.5f, 0.0f, 0.5f})
            c.caixa(*cavalete, {0.07f, 1.3f, 0.05f}, {x, 0.95f, 0.1f}, c.m("ferro"), {10, 0, 0});
        // The collider hangs from the rack, not from the lot, so it takes over the rack's position
        // and turn and needs no heading of its own.
        colisor_objeto(c, *cavalete, {2.2f, 1.5f, 0.5f}, {0, 0.75f, 0});
    }
    c.modelo(lote, "sobrevivencia/workbench-anvil.glb", {6.4f, 0, -1.0f}, 3.2f, 90.0f);
    colisor_objeto(c, lote, {1.2f, 1.2f, 1.8f}, {6.4f, 0.6f, -1.0f});
    return r;
}

Fachadas::Ancora Fachadas::estalagem(motor::No3D& lote, const Valor& registro) {
    Ancora r = casa(lote, registro, *opcoes_do_estilo("estalagem"));
    const float f = *r.face;
    // The rod runs from f + 0.1 to f + 1.7 and the hanger drops from it at f + 1.6, the same z as
    // the anvil model; keep these two equal when moving the sign.
    c.caixa(lote, {0.14f, 0.14f, 1.6f}, {-4.0f, 4.6f, f + 0.9f}, c.m("ferro"));
    c.caixa(lote, {0.06f, 0.6f, 0.06f}, {-4.0f, 4.25f, f + 1.6f}, c.m("ferro"));
    c.modelo(lote, "sobrevivencia/workbench-anvil.glb", {-4.0f, 3.2f, f + 1.6f}, 1.1f);
    for (float x : {-6.2f, 6.2f}) {
        // The turn comes from x, giving -62 and 62 degrees, so the two barrels do not look like
        // copies.
        c.modelo(lote, "sobrevivencia/barrel.glb", {x, 0, f + 1.4f}, 3.2f, 10.0f * x);
        c.colisor_cilindro(lote, 0.7f, 1.4f, {x, 0.7f, f + 1.4f}, true);
    }
    return r;
}

Fachadas::Ancora Fachadas::salao_clas(motor::No3D& lote, const Valor& registro) {
    Ancora r = casa(lote, registro, *opcoes_do_estilo("salao_clas"));
    const float f = *r.face;
    static constexpr std::array<const char*, 4> LONAS{"lona_vermelha", "lona_azul", "lona_amarela",
                                                      "lona_violeta"};
    // The banners stand at x -6.6, -2.2, 2.2 and 6.6, evenly about the middle. The loop indexes
    // LONAS, so its bound must not exceed the number of fabrics.
    for (int k = 0; k < 4; ++k) {
        auto* b = c.caixa(lote, {1.2f, 2.3f, 0.06f}, {-6.6f + 4.4f * static_cast<float>(k), 2.25f, f + 0.4f},
                          c.m(LONAS[size_t(k)]));
        b->definir_nome("Estandarte");
        nao_fundir(*b);
    }
    return r;
}

// --- cabana de cura e banco ---

Fachadas::Ancora Fachadas::cabana_de_cura(motor::No3D& lote, const Valor& registro) {
    // f is half of the 7.0 depth passed to corpo_predio below. Door, windows, steps, counter and
    // anchors are measured from it, so the two must change together.
    const float f = 3.5f;
    patio(c, lote, {0, 0, 8.4f}, {12.0f, 9.8f});
    auto* corpo = lote.criar_filho<motor::No3D>("Corpo");
    corpo_predio(c, *corpo, 9.0f, 6.0f, 7.0f, c.m("reboco"), c.m("madeira"), 2);
    // The occluding box stays 0.3 inside the walls on each side, 8.4 against 9.0 and 6.4 against
    // 7.0, so that it does not reach the visible faces.
    c.ocluir(lote, {8.4f, 5.6f, 6.4f}, {0, 3.0f, 0});
    c.caixa(lote, {9.2f, 0.22f, 0.3f}, {0, 3.95f, f + 0.1f}, c.m("madeira"));
    telhado(lote, 9.0f, 7.0f, 6.2f, 2.6f, c.m("telha_verde"), c.m("reboco"));
    const auto verde = c.emissivo(Cor::hex("5fe08a"), 2.4f);
    // Two bars with the same centre and swapped width and height form the cross.
    c.caixa(lote, {0.36f, 1.25f, 0.14f}, {0, 7.15f, f + 0.1f}, verde);
    c.caixa(lote, {1.25f, 0.36f, 0.14f}, {0, 7.15f, f + 0.1f}, verde);
    porta(c, lote, 0, f + 0.15f, 1.9f, Escala::PORTA, true);
    for (float x : {-3.0f, 3.0f}) janela(c, lote, x, 2.2f, f + 0.15f, 1.1f, 1.3f);
    degraus(c, lote, 2.6f, f + 0.15f, 2);
    for (float x : {-3.0f, 3.0f}) {
        c.caixa(lote, {2.0f, 0.5f, 0.8f}, {x, 0.25f, f + 0.75f}, c.m("madeira_escura"));
        c.caixa(lote, {1.8f, 0.1f, 0.62f}, {x, 0.5f, f + 0.75f}, c.m("pedra"));
        // Odd plants are 0.12 taller and stand 0.08 further out, which breaks up the row; the
        // offsets run from -0.72 to 0.72 about the middle of the planter.
        for (int k = 0; k < 5; ++k)
            c.cilindro(lote, 0.0f, 0.16f, 0.5f + 0.12f * static_cast<float>(k % 2), 5,
                       {x - 0.72f + 0.36f * static_cast<float>(k), 0.78f,
                        f + 0.72f + 0.08f * static_cast<float>(k % 2)},
                       c.m("folhagem"));
    }
    balcao(c, lote, {0, 0, f + 3.2f}, 4.4f);
    // estrado returns the height of its top, used below as the attendant's y. Its z, f + 2.0, must
    // match the attendant's, or the figure would stand beside the platform at the wrong height.
    const float piso = estrado(c, lote, {0, 0, f + 2.0f}, 3.6f);
    plaquinha(lote, registro, {0, 0.62f, f + 3.62f});
    for (int i = 0; i < 5; ++i)
        c.modelo(lote, i % 2 == 0 ? "sobrevivencia/bottle-large.glb" : "sobrevivencia/bottle.glb",
                 {-1.5f + 0.7f * static_cast<float>(i), BALCAO, f + 3.25f}, 3.0f,
                 40.0f * static_cast<float>(i));
    c.modelo(lote, "vila/stall-green.glb", {-5.4f, 0, f + 3.4f}, 2.6f);
    colisor_objeto(c, lote, {2.6f, 2.4f, 2.6f}, {-5.4f, 1.2f, f + 3.4f});
    c.modelo(lote, "masmorra/pot.glb", {5.2f, 0, f + 2.8f}, 2.4f, 30.0f);
    for (float s : {-1.0f, 1.0f}) lanterna(lote, {s * 2.8f, 0, f + 3.9f}, s > 0);
    placa(c, lote, "Cabana de Cura", {0, 5.0f, f + 0.3f}, 7.8f, "madeira", 1.2f);
    Ancora r;
    // The point lies 3.4 in front of the counter at f + 3.2, while the attendant is 1.2 behind it.
    r.ponto = {0, 0, f + 6.6f};
    r.atendente = {{0, piso, f + 2.0f}, 0.0f};
    return r;
}

Fachadas::Ancora Fachadas::banco_do_reino(motor::No3D& lote, const Valor& registro) {
    const float f = 4.0f;
    patio(c, lote, {0, 0, 11.6f}, {13.0f, 7.6f});
    // Soco de três degraus com a borda de trás comum em z −4.5; só o de cima colide.
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // Going down, each step is 0.9 wider and its centre moves 0.45 forward, half the growth,
        // which holds the back edge still: 1.1 - 5.6 and 1.55 - 6.05 are both -4.5. The heights
        // are 0.6, 0.4 and 0.2.
        const float h = 0.2f * (3.0f - fi), lado = 11.2f + 0.9f * fi;
        c.caixa(lote, {lado, h, lado}, {0, h * 0.5f, 1.1f + 0.45f * fi}, c.m("marmore"), {},
                {.colisao = i == 0});
    }
    auto* corpo = lote.criar_filho<motor::No3D>("Corpo");
    // The body stands on the 0.6 top step. What hangs from corpo gets that height added, while the
    // counter, lanterns and anchors hang from lote and count from the ground, in front of the
    // steps.
    corpo->definir_posicao({0, 0.6f, 0});
    corpo_predio(c, *corpo, 10.0f, 6.0f, 8.0f, c.m("marmore"), c.m("pedra_clara"), 2);
    c.ocluir(*corpo, {9.4f, 5.6f, 7.4f}, {0, 3.0f, 0});
    porta(c, *corpo, 0, f + 0.15f, 2.2f, Escala::PORTA_MAX, false);
    for (float x : {-3.2f, 3.2f}) janela(c, *corpo, x, 2.6f, f + 0.15f, 1.0f, 1.7f);
    // Base, shaft and capital meet end to end: 0 to 0.3, 0.3 to 5.7 and 5.7 to 6.0. The single
    // collider of 6.0 covers all three.
    for (float x : {-3.9f, -1.3f, 1.3f, 3.9f}) {
        const float z = f + 1.9f;
        c.cilindro(*corpo, 0.36f, 0.42f, 5.4f, 10, {x, 3.0f, z}, c.m("marmore"));
        c.cilindro(*corpo, 0.56f, 0.56f, 0.3f, 16, {x, 0.15f, z}, c.m("bronze"));
        c.cilindro(*corpo, 0.58f, 0.44f, 0.3f, 16, {x, 5.85f, z}, c.m("bronze"));
        c.colisor_cilindro(*corpo, 0.45f, 6.0f, {x, 3.0f, z});
    }
    // The whole entablature shares this z, which makes it reach back over the front wall and
    // forward past the columns at f + 1.9. Band and pediment meet at 7.52, so a change of height
    // in one moves the other.
    const float ze = f + 0.95f;
    c.caixa(*corpo, {10.6f, 1.3f, 2.8f}, {0, 6.65f, ze}, c.m("marmore"));
    c.caixa(*corpo, {10.8f, 0.14f, 2.9f}, {0, 6.0f, ze}, c.m("bronze"));
    c.caixa(*corpo, {11.0f, 0.22f, 3.1f}, {0, 7.41f, ze}, c.m("pedra_clara"));
    c.prisma(*corpo, {10.8f, 1.9f, 2.9f}, {0, 8.47f, ze}, c.m("marmore"));
    // Turning the discs by 90 degrees about x makes their flat side face the street; the second
    // sits 0.07 further out so it shows in front of the first.
    c.cilindro(*corpo, 0.55f, 0.55f, 0.12f, 20, {0, 8.1f, f + 2.42f}, c.m("ouro_velho"), {90, 0, 0});
    c.cilindro(*corpo, 0.34f, 0.34f, 0.06f, 20, {0, 8.1f, f + 2.49f}, c.m("bronze"), {90, 0, 0});
    // A moeda grande gira sobre o frontão, fora da fusão (mesmo vazia, quando o modelo falta).
    auto* moeda = c.modelo(*corpo, "masmorra/coin.glb", {0, 9.36f, ze}, 3.6f, 90.0f);
    moeda->definir_nome("Moeda");
    nao_fundir(*moeda);
    // The list holds a weak reference, so it does not keep the coin alive. The coin has to stay
    // its own node for the rotation to reach it, which is why it is excluded from merging first.
    animados.push_back({motor::Fraco<motor::No3D>(moeda), "girar", 0.8f});
    placa(c, *corpo, "Banco dd Ididu", {0, 6.65f, f + 2.47f}, 9.6f, "pedra", 1.12f);
    balcao(c, lote, {0, 0, f + 6.2f}, 4.8f, c.m("madeira_escura"), c.m("marmore"));
    const float piso = estrado(c, lote, {0, 0, f + 5.0f}, 3.8f, 1.0f);
    plaquinha(lote, registro, {0, 0.62f, f + 6.62f});
    c.modelo(lote, "masmorra/coin.glb", {-1.4f, BALCAO + 0.02f, f + 6.25f}, 0.7f, 0, {90, 30, 0});
    c.modelo(lote, "masmorra/coin.glb", {-1.1f, BALCAO + 0.02f, f + 6.1f}, 0.7f, 0, {90, 70, 0});
    for (float x : {-4.8f, 4.8f}) {
        c.modelo(lote, "masmorra/chest.glb", {x, 0, f + 4.6f}, 2.2f, 180.0f);
        colisor_objeto(c, lote, {1.6f, 1.0f, 1.2f}, {x, 0.5f, f + 4.6f});
    }
    for (float s : {-1.0f, 1.0f}) lanterna(lote, {s * 3.2f, 0, f + 6.8f}, s > 0);
    // A porta do cofre, à direita do banco perto dos fundos; sem colisor.
    auto* cofre = lote.criar_filho<motor::No3D>("PortaDoCofre");
    // 10.0 and 8.0 repeat the width and depth of the body: the door stands 6.5 beyond its right
    // side, at z -3.8. It hangs from lote, so it starts at ground level.
    cofre->definir_posicao({10.0f * 0.5f + 6.5f, 0, -8.0f * 0.5f + 0.2f});
    c.cilindro(*cofre, 3.4f, 3.4f, 0.6f, 28, {0, 3.8f, 0.1f}, c.m("pedra_clara"), {90, 0, 0});
    c.cilindro(*cofre, 2.8f, 2.8f, 0.5f, 28, {0, 3.8f, 0.45f}, c.m("bronze"), {90, 0, 0});
    c.cilindro(*cofre, 0.9f, 0.9f, 0.3f, 16, {0, 3.8f, 0.8f}, c.m("ouro_velho"), {90, 0, 0});
    for (int k = 0; k < 8; ++k) {
        // The bars sit at 45 degree steps on a circle of radius 2.2. The roll of angle plus 90
        // points their 1.2 length along the radius, so they run from 1.6 to 2.8, the rim of the
        // bronze disc.
        const float a = motor::radianos(45.0f * static_cast<float>(k));
        c.caixa(*cofre, {0.3f, 1.2f, 0.2f}, {2.2f * std::cos(a), 3.8f + 2.2f * std::sin(a), 0.75f},
                c.m("ferro"), {0, 0, motor::graus(a) + 90.0f});
    }
    c.caixa(*cofre, {6.0f, 0.5f, 1.4f}, {0, 0.25f, 0.8f}, c.m("pedra_clara"));
    Ancora r;
    r.ponto = {0, 0, f + 9.3f};
    r.atendente = {{0, piso, f + 5.0f}, 0.0f};
    return r;
}

// --- praça da cerveja e galeria de caça ---

Fachadas::Ancora Fachadas::praca_da_cerveja(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 2.2f}, {26.0f, 13.0f});
    for (float x : {-12.2f, 12.2f}) {
        c.caixa(lote, {1.6f, 7.4f, 1.8f}, {x, 3.7f, -5.4f}, c.m("pedra_clara"), {}, {.colisao = true});
        c.caixa(lote, {2.0f, 0.5f, 2.2f}, {x, 0.25f, -5.4f}, c.m("entalhe"));
    }
    // The beam spans 7.35 to 8.65 and so sinks 0.05 into the tops of the 7.4 pillars.
    c.caixa(lote, {26.0f, 1.3f, 2.0f}, {0, 8.0f, -5.4f}, c.m("pedra_clara"));
    c.caixa(lote, {26.4f, 0.25f, 2.3f}, {0, 8.75f, -5.4f}, c.m("entalhe"));
    c.caixa(lote, {26.0f, 8.0f, 0.8f}, {0, 4.0f, -9.4f}, c.m("pedra"), {}, {.colisao = true});
    c.caixa(lote, {27.0f, 0.4f, 5.4f}, {0, 9.0f, -7.0f}, c.m("telha_vermelha"));
    placa(c, lote, "Praça da Cerveja de Tobrecht", {0, 8.0f, -4.28f}, 17.0f, "madeira", 1.22f);
    for (float x : {-7.5f, 0.0f, 7.5f}) {
        for (float z : {-6.4f, -3.5f}) c.modelo(lote, "masmorra/wood-support.glb", {x, 0, z}, 4.2f);
        auto* barril = c.modelo(lote, "masmorra/barrel.glb", {x, 3.1f, -7.2f}, 9.5f, 0, {90, 0, 0});
        // The box is taken after the barrel has been placed and tipped on its side, relative to
        // the lot, and is stored in medidas under the type \"barril\". Measuring earlier would
        // miss the final placement.
        const motor::Aabb cx = Escala::caixa(*barril, &lote);
        c.medidas.push_back(
            Valor{{"tipo", "barril"},
                  {"caixa", Valor{{"posicao", vetor(cx.posicao)}, {"tamanho", vetor(cx.tamanho)}}}});
        // An upright cylinder stands in for the lying barrel: it closes z from -7.4 to -2.4 and
        // reaches from the ground to 5.0. It is not on the object layer, unlike the tub's collider
        // below.
        c.colisor_cilindro(lote, 2.5f, 5.0f, {x, 2.5f, -4.9f});
        c.cilindro(lote, 0.42f, 0.42f, 0.12f, 12, {x, 2.0f, -2.62f}, c.m("ouro_velho"), {90, 0, 0});
        // The pipe leaves the barrel from z -2.6 to -1.6 and the spout drops from its end at
        // -1.62, above the tub centred at -1.45. Move these together so that the tap stays over
        // the tub.
        c.cilindro(lote, 0.2f, 0.2f, 1.0f, 10, {x, 2.0f, -2.1f}, c.m("bronze"), {90, 0, 0});
        c.cilindro(lote, 0.16f, 0.2f, 0.7f, 10, {x, 1.65f, -1.62f}, c.m("bronze"));
        c.caixa(lote, {0.14f, 0.7f, 0.14f}, {x, 2.4f, -1.95f}, c.m("madeira_escura"));
        c.caixa(lote, {0.6f, 0.14f, 0.18f}, {x, 2.75f, -1.95f}, c.m("ouro_velho"));
        c.cilindro(lote, 0.55f, 0.6f, 0.7f, 12, {x, 0.35f, -1.45f}, c.m("madeira_escura"));
        c.cilindro(lote, 0.5f, 0.5f, 0.05f, 12, {x, 0.66f, -1.45f}, c.m("ouro_velho"));
        c.colisor_cilindro(lote, 0.6f, 0.8f, {x, 0.4f, -1.45f}, true);
    }
    balcao(c, lote, {0, 0, 1.8f}, 8.0f, c.m("madeira"), c.m("madeira_escura"));
    const float piso = estrado(c, lote, {0, 0, 0.6f}, 6.0f, 1.0f);
    plaquinha(lote, registro, {-2.6f, 0.62f, 2.22f});
    // The mugs are 0.3 tall, so the extra 0.15 rests their bases on the counter top.
    for (int i = 0; i < 6; ++i)
        c.cilindro(lote, 0.13f, 0.11f, 0.3f, 8, {-2.8f + 1.1f * static_cast<float>(i), BALCAO + 0.15f, 1.85f},
                   c.m("bronze"));
    // Each position is the middle of a table on the ground. Chairs, mug and collider are offsets
    // from it, and the chair on the -z side is turned by 180 degrees to mirror the other.
    for (const Vetor3& p :
         {Vetor3(-7.0f, 0, 5.5f), Vetor3(7.0f, 0, 5.5f), Vetor3(-10.5f, 0, 1.2f), Vetor3(10.5f, 0, 1.2f)}) {
        c.modelo(lote, "masmorra/table.glb", p, 2.8f);
        colisor_objeto(c, lote, {2.5f, 0.9f, 1.9f}, p + Vetor3(0, 0.45f, 0));
        c.modelo(lote, "masmorra/chair.glb", p + Vetor3(0, 0, 1.45f), 2.6f, 0.0f);
        c.modelo(lote, "masmorra/chair.glb", p - Vetor3(0, 0, 1.45f), 2.6f, 180.0f);
        c.cilindro(lote, 0.14f, 0.12f, 0.32f, 8, p + Vetor3(0.3f, 0.98f, 0.1f), c.m("bronze"));
    }
    for (float s : {-1.0f, 1.0f}) {
        c.modelo(lote, "masmorra/banner.glb", {s * 12.2f, 2.4f, -4.4f}, 3.4f);
        lanterna(lote, {s * 4.88f, 0, 3.4f}, s > 0);
    }
    c.modelo(lote, "sobrevivencia/barrel.glb", {-11.8f, 0, 6.2f}, 4.0f, 20.0f);
    c.modelo(lote, "sobrevivencia/barrel-open.glb", {12.0f, 0, 6.4f}, 4.0f, 70.0f);
    // The barrels stand at z 6.2 and 6.4; the shared 6.3 fits both well enough with a radius of
    // 0.9.
    for (float x : {-11.8f, 12.0f}) c.colisor_cilindro(lote, 0.9f, 1.6f, {x, 0.8f, 6.3f}, true);
    luz_noite(lote, {0, 4.5f, 2.0f}, Cor::hex("ffb45e"), 2.2f, 14.0f);
    Ancora r;
    r.ponto = {0, 0, 4.9f};
    r.atendente = {{0, piso, 0.6f}, 0.0f};
    return r;
}

Fachadas::Ancora Fachadas::tunel_floresta(motor::No3D& lote, const Valor& registro) {
    auto pedra = c.m("pedra_clara");
    // The pillars leave a clear opening from x -3.7 to 3.7. Their tops at 7.6 carry the lintel,
    // whose underside is at the same height.
    for (float x : {-4.8f, 4.8f}) {
        c.caixa(lote, {2.2f, 7.6f, 3.2f}, {x, 3.8f, 0}, pedra, {}, {.colisao = true});
        c.caixa(lote, {2.6f, 0.6f, 3.6f}, {x, 0.3f, 0}, c.m("entalhe"));
        c.caixa(lote, {2.5f, 0.35f, 3.5f}, {x, 7.55f, 0}, c.m("entalhe"));
    }
    c.caixa(lote, {12.2f, 2.4f, 3.4f}, {0, 8.8f, 0}, pedra, {}, {.colisao = true});
    c.caixa(lote, {12.6f, 0.3f, 3.7f}, {0, 10.15f, 0}, c.m("entalhe"));
    placa(c, lote, texto(registro, "nome", "Galeria de caça"), {0, 8.8f, 1.82f}, 11.6f, "madeira", 1.4f);
    // Centre 4.9 and width 2.4 put the inner faces at 3.7 as well, so the tunnel walls continue
    // the pillars without a ledge.
    for (float x : {-4.9f, 4.9f})
        c.caixa(lote, {2.4f, 9.0f, 16.0f}, {x, 4.5f, -9.0f}, c.m("parede"), {}, {.colisao = true});
    c.caixa(lote, {12.2f, 1.2f, 16.0f}, {0, 9.3f, -9.0f}, c.m("parede"));
    calcada(c, lote, {0, -1.6f}, {0, -12.0f}, 6.0f, false);
    for (int i = 0; i < 22; ++i) {
        // The three draws happen in the written order, x, z, then length, since declarators in one
        // declaration are evaluated one after another. Moving them into the arguments of a call
        // would lose that order.
        const float x = sorteio(c, -3.6f, 3.6f), z = sorteio(c, -13.0f, 1.2f), L = sorteio(c, 0.8f, 3.2f);
        const float yaw = sorteio(c, 0, 90), inclina = sorteio(c, -6, 6);
        // Sob o teto do túnel os cipós pendem de 8.7; na frente, de dentro da verga.
        const float topo = z < -1.6f ? 8.7f : 8.6f;
        c.caixa(lote, {0.07f, L, 0.07f}, {x, topo - L * 0.5f, z}, c.m("folhagem"), {0, yaw, inclina});
    }
    // The far end is layered by depth: the dark tree shapes at about -14.6, this additive veil at
    // -15.2, and the bright panel at -15.6 behind both. Changing the order would lose the
    // silhouettes.
    auto* veu = c.caixa(lote, {8.0f, 8.4f, 0.1f}, {0, 4.3f, -15.2f},
                        c.emissivo(Cor::hex("5d9a3c"), 1.1f, 0.75f, {.somar = true}));
    veu->definir_nome("LuzDaMata");
    nao_fundir(*veu);
    c.caixa(lote, {8.4f, 9.0f, 0.4f}, {0, 4.5f, -15.6f}, c.emissivo(Cor::hex("a9d98a"), 0.9f));
    const auto sombra = c.emissivo(Cor::hex("16301a"), 0.15f);
    for (int i = 0; i < 7; ++i) {
        const float x = -3.4f + 1.15f * static_cast<float>(i) + sorteio(c, -0.3f, 0.3f);
        const float H = sorteio(c, 6.5f, 8.6f), raio = sorteio(c, 0.8f, 1.3f);
        const float z = -14.6f + sorteio(c, -0.3f, 0.3f);
        c.cilindro(lote, 0.0f, raio, H, 6, {x, H * 0.5f + 0.4f, z}, sombra);
    }
    // A luz verde de dentro fica acesa a qualquer hora.
    luz(c, lote, {0, 3.4f, -8.0f}, Cor::hex("8fd46a"), 2.2f, 13.0f, false);
    // This is what stops movement inside the tunnel; the crooked trunks just behind it have no
    // colliders. At 8.0 wide it overlaps both walls of the 7.4 passage, so no gap is left at the
    // sides.
    c.colisor(lote, std::make_shared<motor::FormaCaixa>(), {0, 3.0f, -9.5f}, {}, {8.0f, 6.0f, 0.6f});
    for (float x : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f})
        c.cilindro(lote, 0.12f, 0.2f, 5.5f, 6, {x, 2.6f, -9.6f}, c.m("madeira_escura"),
                   {0, 0, sorteio(c, -8, 8)});
    for (float x : {-4.8f, 4.8f}) {
        c.caixa(lote, {0.3f, 0.3f, 0.6f}, {x, 3.4f, 1.8f}, c.m("ferro"));
        chama(c, lote, {x, 3.6f, 2.05f}, 0.7f);
    }
    luz_noite(lote, {0, 2.8f, 3.2f}, Cor::hex("ff9b4f"), 2.0f, 10.0f);
    plaquinha(lote, registro, {-4.8f, 1.6f, 1.62f});
    Ancora r;
    r.ponto = {0, 0, 3.6f};
    // The attendant stands on the ground outside the left pillar, whose outer face is at -5.9,
    // turned 60 degrees; this lot has no counter or platform.
    r.atendente = {{-6.8f, 0, 2.6f}, 60.0f};
    return r;
}

// --- campo de treino ---

Fachadas::Ancora Fachadas::arena_treino(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 3.0f}, {11.0f, 8.0f});
    for (float x : {-3.6f, 3.6f})
        for (float z : {0.0f, -3.0f})
            c.caixa(lote, {0.6f, 4.8f, 0.6f}, {x, 2.4f, z}, c.m("madeira_escura"), {}, {.colisao = true});
    c.caixa(lote, {8.6f, 0.3f, 4.6f}, {0, 4.9f, -1.5f}, c.m("madeira"));
    c.prisma(lote, {8.8f, 1.6f, 4.8f}, {0, 5.85f, -1.5f}, c.m("telha_vermelha"));
    c.caixa(lote, {8.0f, 1.1f, 0.25f}, {0, 4.2f, 0.2f}, c.m("madeira"));
    placa(c, lote, "Treinamento de guerreiros de Halvaren", {0, 4.2f, 0.36f}, 7.8f, "madeira", 1.0f);
    // A bandeira vermelha quando o modelo existe; sem ele, a verde, sem aviso.
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing, so the green
    // banner is used then too. The path is joined without a separator, so MODELOS has to end in
    // one.
    const bool vermelha =
        std::filesystem::is_regular_file(std::string(Construtor::MODELOS) + "vila/banner-red.glb", ec);
    for (float x : {-4.2f, 4.2f})
        c.modelo(lote, vermelha ? "vila/banner-red.glb" : "vila/banner-green.glb", {x, 2.2f, 0.4f}, 2.6f);
    // r is created here and gains arena and mestre at the end; calling servico after those
    // assignments would overwrite them.
    Ancora r = servico(lote, registro, 0.0f, 3.8f, nullptr, nullptr, 2.0f);

    const float R = 13.0f;
    auto* arena = lote.criar_filho<motor::No3D>("ArenaDeAreia");
    // The centre lies R + 4 behind the lot's origin, at z -17, so the near edge of the ring is at
    // -4. The same expression is repeated in the anchors at the end.
    arena->definir_posicao({0, 0, -R - 4.0f});
    c.cilindro(*arena, R, R, 0.1f, 40, {0, 0.03f, 0}, c.m("areia"));
    // Ângulos a partir do +z do lote para +x: a = 0 olha o pavilhão, e ali a cerca fica aberta.
    auto no_anel = [](float a, float raio) { return Vetor3(raio * std::sin(a), 0, raio * std::cos(a)); };
    // remainder folds the angle into -PI to PI, so one just under a full turn also counts as the
    // front. Posts are about 0.224 apart, so with the 0.2 limit just the angle 0 is caught.
    auto perto_da_frente = [](float a) { return std::abs(std::remainder(a, 2.0f * PI)) < 0.2f; };
    for (int k = 0; k < 28; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / 28.0f;
        const float b = 2.0f * PI * static_cast<float>(k + 1) / 28.0f;
        // Post 0 is left out, and post 27 is set without a rail because its next angle is a full
        // turn. The way in is therefore two spans wide, about 5.8 between posts 27 and 1.
        if (perto_da_frente(a)) continue;
        const Vetor3 p = no_anel(a, R);
        auto* poste = c.caixa(*arena, {0.22f, 1.2f, 0.22f}, p + Vetor3(0, 0.6f, 0), c.m("madeira_escura"));
        poste->definir_nome("PosteDaCerca");
        if (perto_da_frente(b)) continue;
        const Vetor3 q = no_anel(b, R), meio = (p + q) * 0.5f;
        // d is the straight distance between two posts, about 2.9. Rails and collider are made
        // slightly longer than this so they overlap at the corners of the ring.
        const float d = glm::length(q - p), rumo = rumo_trecho({p.x, p.z}, {q.x, q.z});
        for (float y : {1.05f, 0.55f})
            c.caixa(*arena, {0.1f, 0.14f, d + 0.1f}, meio + Vetor3(0, y, 0), c.m("madeira"), {0, rumo, 0});
        colisor_objeto(c, *arena, {0.3f, 1.2f, d + 0.2f}, meio + Vetor3(0, 0.6f, 0), rumo);
    }
    for (int k = 0; k < 3; ++k) {
        auto* fileira = arena->criar_filho<motor::No3D>("Arquibancada");
        // Rows stand at radius 15.4, 16.5 and 17.6 with heights 0.5, 1.0 and 1.5. Half of each
        // height is the centre's y, so the blocks start at the ground and form steps.
        const float fk = static_cast<float>(k), raio = 15.4f + 1.1f * fk;
        for (int s = 0; s < 9; ++s) {
            // The angles run from 0.62 PI to 1.38 PI, centred on PI, which places the seats on the
            // far side from the pavilion, in 9 blocks about 17 degrees apart.
            const float a = 0.62f * PI + 0.76f * PI * static_cast<float>(s) / 8.0f;
            c.caixa(*fileira, {3.4f, 0.5f * (fk + 1), 1.0f},
                    no_anel(a, raio) + Vetor3(0, 0.25f * (fk + 1), 0), c.m("pedra_clara"),
                    {0, motor::graus(a), 0}, {.colisao = true});
        }
    }
    for (float a : {0.35f * PI, -0.35f * PI}) {
        const Vetor3 p = no_anel(a, 16.0f);
        c.cilindro(*arena, 0.1f, 0.12f, 1.9f, 6, p + Vetor3(0, 0.95f, 0), c.m("madeira_escura"));
        c.cilindro(*arena, 0.35f, 0.3f, 0.9f, 8, p + Vetor3(0, 1.45f, 0), c.m("palha"));
        c.caixa(*arena, {1.3f, 0.14f, 0.14f}, p + Vetor3(0, 1.6f, 0), c.m("madeira"));
        c.colisor_cilindro(*arena, 0.4f, 1.9f, p + Vetor3(0, 0.95f, 0), true);
    }
    for (float a : {0.5f * PI, -0.5f * PI}) {
        auto* cavalete = arena->criar_filho<motor::No3D>("Cavalete");
        // Turning by the angle itself points local +z away from the ring, so the iron pieces are
        // on the outer side of the rack.
        cavalete->definir_posicao_rotacao(no_anel(a, 15.6f), {0, motor::graus(a), 0});
        c.caixa(*cavalete, {2.6f, 0.12f, 0.12f}, {0, 1.5f, 0}, c.m("madeira"));
        for (float x : {-1.2f, 1.2f})
            c.caixa(*cavalete, {0.12f, 1.6f, 0.12f}, {x, 0.8f, 0}, c.m("madeira_escura"));
        for (int k = 0; k < 4; ++k)
            c.caixa(*cavalete, {0.06f, 1.4f, 0.06f}, {-0.9f + 0.6f * static_cast<float>(k), 0.9f, 0.12f},
                    c.m("ferro"), {8, 0, 0});
        colisor_objeto(c, *cavalete, {2.8f, 1.6f, 0.6f}, {0, 0.8f, 0});
    }
    luz_noite(*arena, {0, 7.0f, 0}, Cor::hex("ffd7a0"), 2.4f, 22.0f);
    // Radius 14.4 keeps the braziers between the fence at 13 and the front of the first row of
    // seats at 14.9.
    for (float a : {0.25f * PI, -0.25f * PI, 0.75f * PI, -0.75f * PI})
        braseiro(c, *arena, no_anel(a, 14.4f), 1.0f, true);
    // These anchors are in the lot's frame, not in that of the ArenaDeAreia node, so the node's
    // offset is written out again. The master is 10 behind the centre, at z -27 and 3 inside the
    // fence.
    r.arena = Arena{{0, 0, -R - 4.0f}, 0.0f, R};
    r.mestre = Lugar{{0, 0, -R - 4.0f - (R - 3.0f)}, 0.0f};
    return r;
}

// --- lugares ao ar livre ---

Fachadas::Ancora Fachadas::posto_pvp(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 3.0f}, {12.0f, 8.0f});
    auto* ringue = lote.criar_filho<motor::No3D>("Ringue");
    ringue->definir_posicao({0, 0, -6.0f});
    c.cilindro(*ringue, 5.0f, 5.0f, 0.08f, 24, {0, 0.03f, 0}, c.m("areia"));
    // The positions are kept because the ropes need both neighbours, including the first post
    // again for the last rope. y stays 0, and each part adds its own height.
    std::array<Vetor3, 8> postes{};
    for (int k = 0; k < 8; ++k) {
        // Here the angle starts at +x, with cosine for x, unlike the training ring, which starts
        // at +z.
        const float a = 2.0f * PI * static_cast<float>(k) / 8.0f;
        postes[size_t(k)] = Vetor3(5.2f * std::cos(a), 0, 5.2f * std::sin(a));
        c.cilindro(*ringue, 0.12f, 0.14f, 1.4f, 6, postes[size_t(k)] + Vetor3(0, 0.7f, 0),
                   c.m("madeira_escura"));
        c.colisor_cilindro(*ringue, 0.2f, 1.4f, postes[size_t(k)] + Vetor3(0, 0.7f, 0), true);
    }
    // Corda de cada poste ao seguinte, em volta toda: o ringue de duelo é fechado.
    for (size_t k = 0; k < 8; ++k) {
        const Vetor3 p = postes[k], q = postes[(k + 1) % 8];
        auto* corda =
            c.caixa(*ringue, {0.05f, 0.05f, glm::length(q - p)}, (p + q) * 0.5f + Vetor3(0, 1.1f, 0),
                    c.m("lona_vermelha"), {0, rumo_trecho({p.x, p.z}, {q.x, q.z}), 0});
        corda->definir_nome("Corda");
    }
    c.cilindro(lote, 0.2f, 0.25f, 4.6f, 8, {-4.2f, 2.3f, 0.4f}, c.m("madeira_escura"));
    for (float g : {35.0f, -35.0f})
        c.caixa(lote, {0.12f, 2.4f, 0.05f}, {-4.2f, 3.9f, 0.7f}, c.m("ferro"), {0, 0, g});
    c.caixa(lote, {3.2f, 2.2f, 0.2f}, {3.8f, 2.0f, 0.2f}, c.m("madeira_escura"), {}, {.colisao = true});
    // k % 3 picks the column and k / 3 the row: x 2.8, 3.75 and 4.7, y 2.5 and 1.75. At z 0.32 the
    // sheets lie just in front of the board's face at 0.3.
    for (int k = 0; k < 6; ++k)
        c.caixa(lote, {0.7f, 0.55f, 0.03f},
                {2.8f + 0.95f * static_cast<float>(k % 3), 2.5f - 0.75f * static_cast<float>(k / 3), 0.32f},
                c.m("reboco"), {0, 0, sorteio(c, -6, 6)});
    placa(c, lote, "Desafiar jogadores", {0, 3.2f, 0.9f}, 7.0f, "madeira", 1.0f);
    c.caixa(lote, {7.4f, 0.3f, 0.3f}, {0, 4.0f, 0.9f}, c.m("madeira"));
    for (float x : {-3.7f, 3.7f})
        c.caixa(lote, {0.3f, 4.2f, 0.3f}, {x, 2.1f, 0.9f}, c.m("madeira"), {}, {.colisao = true});
    Ancora r = servico(lote, registro, 0.9f, 3.6f, nullptr, nullptr, 1.6f);
    lanterna(lote, {-5.6f, 0, 3.4f}, true);
    return r;
}

Fachadas::Ancora Fachadas::quadro(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 2.6f}, {9.0f, 6.0f});
    for (float x : {-3.0f, 3.0f})
        c.caixa(lote, {0.4f, 4.4f, 0.4f}, {x, 2.2f, -0.6f}, c.m("madeira_escura"), {}, {.colisao = true});
    c.caixa(lote, {6.2f, 2.6f, 0.2f}, {0, 2.4f, -0.6f}, c.m("madeira"), {}, {.colisao = true});
    c.prisma(lote, {7.0f, 1.0f, 1.6f}, {0, 4.9f, -0.6f}, c.m("telha_vermelha"));
    // Ten notes in five columns and two rows, x from -2.6 to 2.6 and y at 3.1 and 2.0. Each tilt
    // takes one draw, so changing their number shifts later random values.
    for (int k = 0; k < 10; ++k)
        c.caixa(lote, {0.8f, 0.7f, 0.03f},
                {-2.6f + 1.3f * static_cast<float>(k % 5), 3.1f - 1.1f * static_cast<float>(k / 5), -0.48f},
                c.m("reboco"), {0, 0, sorteio(c, -8, 8)});
    placa(c, lote, "Quadro de pedidos e missão", {0, 4.3f, -0.38f}, 6.2f, "madeira", 0.9f);
    Ancora r = servico(lote, registro, -0.4f, 3.2f, nullptr, nullptr, 2.2f);
    lanterna(lote, {3.8f, 0, 2.2f}, true);
    return r;
}

Fachadas::Ancora Fachadas::carroca_sirelda(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 3.4f}, {10.0f, 7.0f});
    auto* carroca = lote.criar_filho<motor::No3D>("Carroca");
    // Body, roof, wheels and sign share this node and move as one with it. Armour stands, counter
    // and lantern hang from the lot and would stay behind.
    carroca->definir_posicao({0, 0, -1.6f});
    c.caixa(*carroca, {7.0f, 2.6f, 3.0f}, {0, 2.2f, 0}, c.m("lona_azul"), {}, {.colisao = true});
    c.caixa(*carroca, {7.3f, 0.25f, 3.3f}, {0, 0.85f, 0}, c.m("madeira_escura"));
    // Lona em abóbada: cilindro deitado ao longo de x, um pouco achatado na profundidade.
    c.malha(*carroca, c.malha_cilindro(1.7f, 1.7f, 7.4f, 12), {0, 3.5f, 0}, c.m("lona_vermelha"), {0, 0, 90},
            {1, 1, 0.95f});
    for (int k = 0; k < 5; ++k)
        c.caixa(*carroca, {0.5f, 2.5f, 0.05f}, {-2.8f + 1.4f * static_cast<float>(k), 2.2f, 1.53f},
                c.m("lona_amarela"));
    // Radius and centre height are both 0.7, so the wheels touch the ground; the turn about x sets
    // their axle along z, as for a wagon that rolls along x.
    for (float x : {-2.6f, 2.6f})
        for (float z : {-1.6f, 1.6f})
            c.cilindro(*carroca, 0.7f, 0.7f, 0.18f, 12, {x, 0.7f, z}, c.m("madeira"), {90, 0, 0});
    c.caixa(*carroca, {2.4f, 0.9f, 0.12f}, {0, 2.6f, 1.6f}, c.m("madeira_escura"));
    placa(c, *carroca, "Armaduras de Sirelda", {0, 2.7f, 1.72f}, 6.6f, "madeira", 1.0f);
    for (float x : {-4.6f, 4.6f}) {
        const Vetor3 p(x, 0, 1.4f);
        c.cilindro(lote, 0.08f, 0.1f, 1.2f, 6, p + Vetor3(0, 0.6f, 0), c.m("madeira_escura"));
        c.caixa(lote, {0.8f, 0.9f, 0.45f}, p + Vetor3(0, 1.55f, 0), c.m("ferro"));
        c.cilindro(lote, 0.2f, 0.22f, 0.32f, 8, p + Vetor3(0, 2.2f, 0), c.m("ferro"));
        // One cylinder of height 2.3 covers stand, breastplate and most of the helmet, which are
        // built without colliders.
        c.colisor_cilindro(lote, 0.45f, 2.3f, p + Vetor3(0, 1.15f, 0), true);
    }
    Ancora r = servico(lote, registro, 0.3f, 3.4f, c.m("madeira"), c.m("madeira_escura"), 1.6f);
    lanterna(lote, {4.0f, 0, 4.4f}, true);
    return r;
}

Fachadas::Ancora Fachadas::pavilhao(motor::No3D& lote, const Valor& registro) {
    const float R = 6.0f;
    const Vetor3 centro(0, 0, -1.0f);
    patio(c, lote, {0, 0, 0}, {16.0f, 16.0f});
    c.cilindro(lote, 6.6f, 6.8f, 0.3f, 8, centro + Vetor3(0, 0.15f, 0), c.m("marmore"), {0, 22.5f, 0});
    for (int k = 0; k < 8; ++k) {
        // The half step of PI / 8 equals the 22.5 degrees that turn the eight-sided floor and
        // roof, so the columns follow them. It also leaves the middle of the front open: the
        // nearest columns are at x -2.3 and 2.3.
        const float a = 2.0f * PI * static_cast<float>(k) / 8.0f + PI / 8.0f;
        const Vetor3 p = centro + Vetor3(R * std::sin(a), 2.3f, R * std::cos(a));
        c.cilindro(lote, 0.22f, 0.26f, 4.6f, 8, p, c.m("pedra_clara"));
        c.colisor_cilindro(lote, 0.3f, 4.6f, p);
    }
    for (int k = 0; k < 8; ++k) {
        auto* pano = lote.criar_filho<motor::No3D>("Toldo");
        // Each panel's parent sits at the centre and turns by 45 degrees per step, so the same
        // local offset and slope serve all eight. The -58 degree tilt leans the top of the panel
        // inwards.
        pano->definir_posicao_rotacao(centro + Vetor3(0, 4.6f, 0), {0, 45.0f * static_cast<float>(k), 0});
        c.prisma(*pano, {0.82f * R, 2.6f, 0.2f}, {0, 1.3f, 0.6f * R},
                 c.m(k % 2 == 0 ? "lona_vermelha" : "lona_amarela"), {-58, 0, 0});
    }
    c.cilindro(lote, 0.0f, 6.6f, 2.8f, 8, centro + Vetor3(0, 6.0f, 0), c.m("lona_vermelha"), {0, 22.5f, 0});
    c.cilindro(lote, 0.08f, 0.1f, 1.6f, 6, centro + Vetor3(0, 8.1f, 0), c.m("bronze"));
    for (int k = 0; k < 8; ++k) {
        // Without the half step these pennants fall between the columns, and radius 6.4 hangs them
        // outside the ring of columns at 6.0.
        const float a = 2.0f * PI * static_cast<float>(k) / 8.0f;
        c.caixa(lote, {0.05f, 0.9f, 0.7f}, centro + Vetor3(6.4f * std::sin(a), 4.2f, 6.4f * std::cos(a)),
                c.m(k % 2 == 0 ? "lona_azul" : "lona_amarela"), {0, motor::graus(a), 0});
    }
    placa(c, lote, "Pavilhão chamativo", {0, 3.9f, 5.28f}, 6.0f, "madeira", 0.95f);
    for (float x : {-2.4f, 2.4f}) {
        // y 0.3 is the top of the marble floor, so the tables and their colliders start there and
        // not at the ground.
        const Vetor3 p(x, 0.3f, -2.6f);
        c.modelo(lote, "masmorra/table.glb", p, 2.6f);
        colisor_objeto(c, lote, {2.3f, 0.9f, 1.8f}, p + Vetor3(0, 0.45f, 0));
    }
    Ancora r = servico(lote, registro, 4.8f, 3.4f, c.m("marmore"), c.m("madeira_escura"), 1.4f);
    luz_noite(lote, {0, 3.8f, -1.0f}, Cor::hex("ffcf8a"), 1.8f, 12.0f);
    return r;
}

Fachadas::Ancora Fachadas::jardins(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 3.0f}, {10.0f, 5.0f});
    for (float x : {-2.8f, 2.8f})
        c.caixa(lote, {0.8f, 4.2f, 0.8f}, {x, 2.1f, 0}, c.m("pedra_clara"), {}, {.colisao = true});
    // O anel inteiro, de pé e virado para a rua: o arco de baixo cruza a entrada entre 1.0 e 1.8 m.
    c.malha(lote, motor::malha_toro(2.4f, 3.2f, 20, 4), {0, 4.2f, 0}, c.m("pedra_clara"), {90, 0, 0},
            {1, 0.5f, 1});
    placa(c, lote, "Jardins", {0, 5.6f, 0.45f}, 5.0f, "madeira", 1.0f);
    auto* jardim = lote.criar_filho<motor::No3D>("Jardim");
    jardim->definir_posicao({0, 0, -13.0f});
    // The front hedge is split in two to leave the way in between x -3.4 and 3.4; points are local
    // to the garden, whose centre lies 13 behind the lot's origin.
    static constexpr std::array<std::pair<Vetor2, Vetor2>, 5> SEBES{{{{-3.4f, 12}, {-12, 12}},
                                                                     {{3.4f, 12}, {12, 12}},
                                                                     {{-12, 12}, {-12, -12}},
                                                                     {{12, 12}, {12, -12}},
                                                                     {{-12, -12}, {12, -12}}}};
    for (const auto& [a, b] : SEBES) {
        const Vetor2 meio = (a + b) * 0.5f;
        // The extra 1.0 of length is half a hedge thickness at each end, which fills the corners.
        // It also narrows the entrance from 6.8 to 5.8.
        c.caixa(*jardim, {1.0f, 1.4f, glm::length(b - a) + 1.0f}, {meio.x, 0.7f, meio.y}, c.m("sebe"),
                {0, rumo_trecho(a, b), 0}, {.colisao = true});
    }
    c.cilindro(*jardim, 3.0f, 3.2f, 0.7f, 20, {0, 0.35f, 0}, c.m("pedra_clara"));
    c.colisor_cilindro(*jardim, 3.2f, 0.8f, {0, 0.4f, 0}, true);
    auto* espelho = c.cilindro(*jardim, 2.7f, 2.7f, 0.05f, 20, {0, 0.66f, 0}, c.m("agua"));
    espelho->definir_nome("EspelhoDagua");
    nao_fundir(*espelho);
    c.cilindro(*jardim, 0.3f, 0.4f, 2.2f, 8, {0, 1.4f, 0}, c.m("pedra_clara"));
    c.cilindro(*jardim, 0.9f, 0.3f, 0.3f, 10, {0, 2.6f, 0}, c.m("pedra_clara"));
    for (int k = 0; k < 4; ++k) {
        // The quarter-turn offset puts the beds on the diagonals, at about 4.95 in x and z. With a
        // half width of 1.6 they begin at 3.35, leaving the paths along both axes free.
        const float a = 2.0f * PI * static_cast<float>(k) / 4.0f + PI / 4.0f;
        const Vetor3 p(7.0f * std::cos(a), 0, 7.0f * std::sin(a));
        c.caixa(*jardim, {3.2f, 0.4f, 3.2f}, p + Vetor3(0, 0.2f, 0), c.m("madeira_escura"), {},
                {.colisao = true});
        c.caixa(*jardim, {3.0f, 0.2f, 3.0f}, p + Vetor3(0, 0.45f, 0), c.m("flores"));
    }
    for (float s : {-1.0f, 1.0f})
        c.modelo(*jardim, "vila/stall-bench.glb", {s * 6.0f, 0, 2.5f}, 2.4f, s < 0 ? 90.0f : -90.0f);
    Ancora r = servico(lote, registro, 0.0f, 2.8f, c.m("madeira"), c.m("madeira_escura"), 2.0f);
    lanterna(lote, {-3.8f, 0, 2.6f}, true);
    // Tree spots are given in the lot's frame. Less the garden's -13 they become z -8.5 and 9,
    // inside the hedges at 12 and clear of the beds' centres.
    r.arvores = {{-8.5f, -21.5f}, {8.5f, -21.5f}, {-8.5f, -4.0f}, {8.5f, -4.0f}};
    return r;
}

Fachadas::Ancora Fachadas::marco_saida(motor::No3D& lote, const Valor& registro) {
    patio(c, lote, {0, 0, 1.0f}, {9.0f, 6.0f});
    // The block ends at 2.6 and the prism on top is centred at 2.9 with height 0.6, so it starts
    // exactly there. The hut further down is stacked the same way, with its roof starting at 2.8.
    c.caixa(lote, {1.1f, 2.6f, 0.9f}, {0, 1.3f, -1.0f}, c.m("pedra_clara"), {}, {.colisao = true});
    c.prisma(lote, {1.1f, 0.6f, 0.9f}, {0, 2.9f, -1.0f}, c.m("pedra_clara"));
    placa(c, lote, "Saída dd ididu · Sair para os campos", {0, 4.4f, -0.4f}, 8.0f, "madeira", 1.1f);
    for (float x : {-3.6f, 3.6f})
        c.caixa(lote, {0.3f, 5.2f, 0.3f}, {x, 2.6f, -0.4f}, c.m("madeira"), {}, {.colisao = true});
    c.caixa(lote, {7.5f, 0.25f, 0.3f}, {0, 5.3f, -0.4f}, c.m("madeira"));
    c.caixa(lote, {2.6f, 2.8f, 2.6f}, {-5.6f, 1.4f, -1.2f}, c.m("madeira_escura"), {}, {.colisao = true});
    c.prisma(lote, {3.0f, 1.2f, 3.0f}, {-5.6f, 3.4f, -1.2f}, c.m("telha_ardosia"));
    // The hut's front face is at z 0.1, so 0.12 brings the small sign just in front of it. The
    // attendant waits beside the hut, to the right of its wall at -4.3.
    plaquinha(lote, registro, {-5.6f, 1.9f, 0.12f});
    lanterna(lote, {4.6f, 0, 1.2f}, true);
    Ancora r;
    r.ponto = {0, 0, 2.6f};
    r.atendente = {{-3.8f, 0, 0.6f}, 20.0f};
    return r;
}

Fachadas::Ancora Fachadas::tenda_vidente(motor::No3D& lote, const Valor& registro) {
    const float R = 4.2f;
    patio(c, lote, {0, 0, 4.2f}, {9.0f, 6.0f});
    c.cilindro(lote, R, R, 2.8f, 16, {0, 1.4f, -2.0f}, c.m("lona_violeta"));
    // The collider is a full cylinder, so the tent cannot be entered; the dark panel and the
    // curtains stand for a doorway.
    c.colisor_cilindro(lote, R, 2.8f, {0, 1.4f, -2.0f});
    // The cone starts where the 2.8 wall ends, and its radius is 0.5 larger, which forms the
    // eaves.
    c.cilindro(lote, 0.0f, R + 0.5f, 3.4f, 16, {0, 4.5f, -2.0f}, c.m("lona_violeta"));
    c.cilindro(lote, 0.1f, 0.12f, 2.6f, 6, {0, 7.3f, -2.0f}, c.m("madeira_escura"));
    auto* flamula = lote.criar_filho<motor::No3D>("Flamula");
    // The node's origin is the point the animation works on, and the cloth is centred on it. As
    // with the bank's coin, the node stays out of merging and is listed by weak reference.
    flamula->definir_posicao({0, 8.2f, -1.4f});
    nao_fundir(*flamula);
    c.caixa(*flamula, {0.05f, 0.6f, 1.2f}, {}, c.m("lona_amarela"));
    animados.push_back({motor::Fraco<motor::No3D>(flamula), "balancar", 2.2f});
    c.caixa(lote, {2.2f, 2.5f, 0.2f}, {0, 1.25f, R - 1.9f}, c.m("escuro"));
    for (float s : {-1.0f, 1.0f})
        c.caixa(lote, {1.0f, 2.6f, 0.08f}, {s * 1.5f, 1.3f, R - 1.6f}, c.m("lona_amarela"),
                {0, s * 30.0f, 0});
    c.caixa(lote, {4.6f, 0.9f, 0.12f}, {0, 3.3f, R - 1.75f}, c.m("madeira_escura"));
    placa(c, lote, "Tenda da cigana", {0, 3.3f, 2.58f}, 5.4f, "madeira", 0.95f);
    // T is the foot of the table, 2.4 in front of the tent wall at z 2.2. Orb, candles and
    // collider are offsets from it, while the attendant at 3.3 fits between wall and table edge.
    const Vetor3 T(0, 0, R + 0.4f);
    c.cilindro(lote, 1.0f, 0.5f, BALCAO, 12, T + Vetor3(0, BALCAO * 0.5f, 0), c.m("lona_violeta"));
    c.colisor_cilindro(lote, 1.0f, BALCAO, T + Vetor3(0, BALCAO * 0.5f, 0), true);
    // With radius 0.28 and centre 0.3 above the table, the orb clears the top by 0.02.
    c.malha(lote, motor::malha_esfera(0.28f, 0.56f, 16, 8), T + Vetor3(0, BALCAO + 0.3f, 0),
            c.emissivo(Cor::hex("b9a2ff"), 1.6f, 0.85f));
    for (int k = 0; k < 3; ++k) {
        // Three candles at 120 degree steps, turned by 0.4, stand at radius 0.7 inside the table's
        // 1.0. They are 0.25 tall, so the flame starts at their tips.
        const float a = 2.0f * PI * static_cast<float>(k) / 3.0f + 0.4f;
        const Vetor3 p = T + Vetor3(0.7f * std::cos(a), 0, 0.7f * std::sin(a));
        c.cilindro(lote, 0.04f, 0.04f, 0.25f, 6, p + Vetor3(0, BALCAO + 0.12f, 0), c.m("reboco"));
        chama(c, lote, p + Vetor3(0, BALCAO + 0.25f, 0), 0.12f);
    }
    plaquinha(lote, registro, {0, 0.58f, R + 1.42f});
    luz_noite(lote, {0, 2.4f, 6.2f}, Cor::hex("c9a8ff"), 1.4f, 9.0f);
    Ancora r;
    r.ponto = {0, 0, R + 3.6f};
    r.atendente = {{0, 0, R - 0.9f}, 0.0f};
    return r;
}

}  // namespace ididu
