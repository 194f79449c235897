// Pantano: os estilos de lugar da cidade do pântano. A banca de esboço (o lugar que ainda não tem estilo
// próprio), o anel de treino atrás de uma banca, o posto de caça com a passarela até o portão do campo e
// o marco de saída do reino. Cada um devolve a âncora no espaço do grupo do lote.
#include <cmath>

#include "motor/render/primitivas.hpp"

#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/partes_predio.hpp"

namespace ididu {

using motor::Vetor2;
using motor::Vetor3;

namespace {

// Plaquinha com o nome e o papel embaixo; sem nome, só o papel.
void plaquinha(Construtor& c, motor::No3D& g, const AtendenteLugar& a, const Vetor3& pos) {
    // With name "Ana" and role "Guarda" the plaque reads Ana over Guarda. With an empty name the
    // role moves up to the first line and the second stays empty.
    if (a.nome.empty())
        placa_atendente(c, g, a.papel, "", pos);
    else
        placa_atendente(c, g, a.nome, a.papel, pos);
}

}  // namespace

// Works in the lot group's own space: x and z are centred on the deck, y starts at f, the deck
// height, the back wall is at -z and the main sign at +z. arena_de_treino calls this too and
// relies on that layout, so moving the back edge also affects where its ring and walkway join.
Ancora Pantano::esboco(motor::No3D& g, const LoteLugar& lote, float w, float d) {
    const float f = TABUADO;
    plataforma(g, Vetor2(0), Vetor2(w, d), f, true, "Esboco");
    // A centre at f + 1.9 is half of the 3.8 post height, so each corner post stands exactly on
    // the deck.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            c.cilindro(g, 0.14f, 0.17f, 3.8f, 6, Vetor3(sx * (w / 2 - 0.5f), f + 1.9f, sz * (d / 2 - 0.5f)),
                       c.m("madeira"));
    // The beams span f + 3.78 to f + 4.02 and so bite slightly into the post tops at f + 3.8,
    // leaving no gap.
    for (float sz : {-1.0f, 1.0f})
        c.caixa(g, Vetor3(w, 0.24f, 0.24f), Vetor3(0, f + 3.9f, sz * (d / 2 - 0.5f)), c.m("madeira"));
    c.caixa(g, Vetor3(w - 1.0f, 2.6f, 0.2f), Vetor3(0, f + 2.3f, -d / 2 + 0.5f), c.m("junco"));
    balcao(c, g, Vetor3(0, f, -d / 2 + 2.2f), 3.2f);
    plaquinha(c, g, lote.atendente, Vetor3(0, f + 0.62f, -d / 2 + 2.62f));
    placa(c, g, lote.nome, Vetor3(0, f + 3.2f, d / 2 - 0.3f), w - 1.0f, "madeira", 1.0f);
    auto* etiqueta =
        placa(c, g, "esboço · G1", Vetor3(w / 2 - 1.3f, f + 1.6f, d / 2 - 0.3f), 2.4f, "madeira", 0.55f);
    etiqueta->definir_nome("PlacaEsboco");
    // The visitor and the attendant end up on opposite sides of the counter. With d = 7 the
    // counter is at z = -1.3, the attendant behind it at -2.4 and the visitor point in front at
    // 1.9.
    Ancora a;
    a.ponto = Vetor3(0, f, d / 2 - 1.6f);
    a.atendente = {Vetor3(0, f, -d / 2 + 1.1f), 0.0f};
    return a;
}

// Builds the 9 by 7 stall first, keeps its anchor, then adds the ring behind it and fills the
// arena and mestre fields of that same anchor.
Ancora Pantano::arena_de_treino(motor::No3D& g, const LoteLugar& lote, float R) {
    const float f = TABUADO;
    Ancora a = esboco(g, lote, 9.0f, 7.0f);
    // 3.5 is half the stall depth and 2.0 the gap up to the ring. With R = 6 the centre is at z =
    // -11.5 and the near rim at -5.5.
    const Vetor3 C(0, 0, -(3.5f + R + 2.0f));
    auto* anel = c.malha(g, motor::malha_cilindro(R, R, 0.18f, 28, 1, true, true),
                         C + Vetor3(0, f - 0.09f, 0), c.m("tabua"));
    anel->definir_nome("Anel");
    // Same centre and size as the visible disc. Both are 0.18 thick and centred 0.09 below f, so
    // their tops are flush with the deck; change the two together.
    c.colisor_cilindro(g, R, 0.18f, C + Vetor3(0, f - 0.09f, 0));
    std::vector<Vetor3> aro;
    // One loop feeds two circles: 14 stake points just inside the rim at R - 0.4, and a post just
    // outside it at R + 0.3 for the even steps, which makes 7 posts.
    for (int i = 0; i < 14; ++i) {
        const float t = motor::TAU * float(i) / 14.0f;
        aro.push_back(C + Vetor3((R - 0.4f) * std::cos(t), 0, (R - 0.4f) * std::sin(t)));
        if (i % 2 == 0)
            c.cilindro(g, 0.1f, 0.13f, 2.2f, 6,
                       C + Vetor3((R + 0.3f) * std::cos(t), f + 1.1f, (R + 0.3f) * std::sin(t)),
                       c.m("madeira_seca"));
    }
    estacas(g, aro, f - 0.18f, 0.18f);
    // Runs from the stall's back edge to the near rim, so its length stays 2.0 whatever R is. It
    // depends on the 7.0 depth passed to esboco above.
    passarela(g, {Vetor2(0, -3.5f), Vetor2(0, C.z + R)}, 3.2f, f, false);
    medidas.push_back(motor::Valor{{"tipo", "arena_treino"}, {"raio", R}});
    a.arena = Ancora::Arena{C + Vetor3(0, f, 0), 0.0f, R};
    a.mestre = Ancora::Posto{C + Vetor3(0, f, -2.5f), 0.0f};
    return a;
}

Ancora Pantano::posto_de_caca(motor::No3D& g, const LoteLugar& lote) {
    const float f = TABUADO;
    // The walkway follows the z axis and runs slightly past the gate, which stands at z = -25.4.
    passarela(g, {Vetor2(0, 4.0f), Vetor2(0, -26.0f)}, 3.4f, f, true);
    // Seven bars from x = -1.5 to 1.5, leaning from -4.5 to 4.5 degrees so that they fan out
    // around the upright middle one, k = 3.
    for (int k = 0; k < 7; ++k)
        c.cilindro(g, 0.02f, 0.12f, 2.6f, 6, Vetor3(-1.5f + 0.5f * float(k), f + 1.3f, -25.4f),
                   c.m("madeira_escura"), Vetor3(0, 0, float(k - 3) * 1.5f));
    c.caixa(g, Vetor3(3.8f, 0.22f, 0.22f), Vetor3(0, f + 2.0f, -25.2f), c.m("madeira_seca"));
    const Vetor3 portao(3.6f, 2.4f, 0.4f);
    // A single box covers the whole row of bars. At 3.6 wide it exceeds the 3.4 of the walkway,
    // and its centre at f + 1.2 puts its foot on the deck.
    auto* fecho = c.colisor(g, std::make_shared<motor::FormaCaixa>(portao), Vetor3(0, f + 1.2f, -25.4f),
                            Vetor3(0), portao);
    fecho->definir_nome("ColisaoPortao");
    for (float s : {-1.0f, 1.0f}) _esfera_simples(g, 0.2f, Vetor3(1.5f * s, f + 2.75f, -25.4f), c.m("osso"));
    plataforma(g, Vetor2(4.8f, -3.2f), Vetor2(5.6f, 7.2f), f, true, "PostoDeCaca");
    jaula(g, Vetor3(5.6f, f, -5.4f), Vetor3(2.4f, 1.9f, 2.0f), false, true);
    jaula(g, Vetor3(3.8f, f, -5.8f), Vetor3(1.7f, 1.4f, 1.5f), false, false);
    estaca_trofeus(g, Vetor3(6.9f, f, -0.6f), 3.8f);
    for (int k = 0; k < 3; ++k)
        c.cilindro(g, 0.03f, 0.04f, 2.6f, 5, Vetor3(7.2f, f + 1.2f, -2.2f + 0.35f * float(k)), c.m("madeira"),
                   Vetor3(12.0f, 0, 8.0f));
    for (float s : {-1.0f, 1.0f}) tocha(g, Vetor3(1.9f * s, f, 0.4f), 2.6f);
    totem(g, Vetor3(6.9f, f, -3.0f), 6.2f, "TotemDaCaca");
    placa(c, g, lote.nome.empty() ? "Fosso de caça" : lote.nome, Vetor3(0, f + 3.3f, 0.2f), 6.4f, "madeira",
          1.1f);
    // Sempre nome em cima e papel embaixo (sem nome, a primeira linha fica vazia).
    placa_atendente(c, g, lote.atendente.nome, lote.atendente.papel, Vetor3(2.4f, f + 0.62f, 0.3f));
    Ancora a;
    a.ponto = Vetor3(0, f, 1.8f);
    // The attendant stands off the walkway's axis, to the +x side, and is therefore turned by -35,
    // where the other styles here use 0.
    a.atendente = {Vetor3(3.0f, f, -1.4f), -35.0f};
    return a;
}

// Stands at a base height of 0.2 instead of on the deck height used by the other styles. The sign
// text is fixed; from the lot it takes only the attendant's role.
Ancora Pantano::marco_saida(motor::No3D& g, const LoteLugar& lote) {
    for (float s : {-1.0f, 1.0f}) estaca_trofeus(g, Vetor3(3.2f * s, 0.2f, 0), 4.6f);
    placa(c, g, "Saída dd ididu · Sair para os campos", Vetor3(0, 3.6f, 0.2f), 6.0f, "madeira", 1.1f);
    // The stakes are 6.4 apart, so the 6.8 beam passes each of them by 0.2.
    c.caixa(g, Vetor3(6.8f, 0.26f, 0.26f), Vetor3(0, 4.4f, 0), c.m("madeira_escura"));
    placa_atendente(c, g, lote.atendente.papel, "", Vetor3(-2.2f, 1.4f, 0.8f));
    Ancora a;
    a.ponto = Vetor3(0, 0.2f, 2.6f);
    a.atendente = {Vetor3(-2.4f, 0.2f, 0.9f), 0.0f};
    return a;
}

}  // namespace ididu
