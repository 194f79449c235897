// Pantano: a cabana da curandeira sobre palafitas. Paredes de esteira com colisores (a porta e a janela
// ficam livres), teto, telhado de colmo do kit de troncos (ou de junco sem ele), balcão com a plaquinha da
// atendente, prateleiras de potes, fogareiro com caldeirão, cama, baú, enfeites de osso, placa com o nome
// sobre a porta e duas tochas. Devolve a âncora no espaço da cabana.
#include <cmath>

#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/partes_predio.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

// Everything is placed in the space of g: ground at y = 0, floor at f, door in the middle of the
// +Z wall and counter near the back. The sizes must leave positive pieces: h above both dh and
// 2.7, and w larger than dw. With the default 12 by 10 m, meia is 6, frente is 5 and the counter
// stands at z = -2.4.
Ancora Pantano::cabana(motor::No3D& g, const OpcoesCabana& o) {
    const float w = o.largura, d = o.prof, h = o.pe_direito, dw = o.porta_largura, dh = o.porta_altura,
                f = o.altura;
    const float frente = d / 2, meia = w / 2, topo = f + h;
    const float balcao_z = -frente + 2.6f;
    medidas.push_back(motor::Valor{
        {"tipo", "cabana"}, {"pe_direito", h}, {"porta", dh}, {"piso", f}, {"largura", w}, {"prof", d}});
    medidas.push_back(motor::Valor{{"tipo", "porta_heroica"}, {"altura", dh}, {"largura", dw}});

    auto* deque = plataforma(g, Vetor2(0), Vetor2(w + 4.0f, d + 7.0f), f, false, "Palafita");
    // The platform is 7 m deeper than the cabin; moving it 1.5 m forward leaves 2 m behind the
    // back wall and 5 m of porch in front. The stakes are children of the same node and follow it.
    deque->definir_posicao(Vetor3(0, 0, 1.5f));
    const auto madeira = c.m("madeira");
    c.caixa(g, Vetor3(w - 0.4f, 0.06f, d - 0.4f), Vetor3(0, f + 0.03f, 0), madeira);

    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            c.cilindro(g, 0.2f, 0.24f, h + 0.6f, 7, Vetor3(sx * meia, f + (h + 0.6f) / 2, sz * frente),
                       madeira);
    for (float x : {-meia / 2, 0.0f, meia / 2}) {
        c.cilindro(g, 0.14f, 0.17f, h, 6, Vetor3(x, f + h / 2, -frente), madeira);
        // A front post is skipped when it would stand in the doorway. With a 2.4 m door the limit
        // is 1.5 m: the one at x = 0 is left out and those at -3 and 3 stay. The back wall above
        // has no such test.
        if (std::abs(x) >= dw / 2 + 0.3f)
            c.cilindro(g, 0.14f, 0.17f, h, 6, Vetor3(x, f + h / 2, frente), madeira);
    }
    for (float z : {-frente / 2, 0.0f, frente / 2})
        for (float sx : {-1.0f, 1.0f})
            c.cilindro(g, 0.14f, 0.17f, h, 6, Vetor3(sx * meia, f + h / 2, z), madeira);

    // Esteiras de palha com colisores do mesmo tamanho.
    const auto esteira = c.m("palha_escura");
    const auto parede = [&](const Vetor3& tam, const Vetor3& pos) {
        c.caixa(g, tam, pos, esteira, Vetor3(0), {.colisao = true});
    };
    parede(Vetor3(w, h, 0.28f), Vetor3(0, f + h / 2, -frente));
    parede(Vetor3(0.28f, h, d), Vetor3(-meia, f + h / 2, 0));
    // The window splits the +X wall into four pieces around an opening 1.6 m wide, between 1.5 and
    // 2.7 m above the floor. For a depth of 10 it is centred at z = -1.5 and runs from -2.3 to
    // -0.7; the two tall pieces cover -5 to -2.3 and -0.7 to 5.
    const float zw = -0.15f * d;
    const float z_fundo = zw - 0.8f, z_frente = zw + 0.8f;
    parede(Vetor3(0.28f, h, z_fundo + frente), Vetor3(meia, f + h / 2, (-frente + z_fundo) / 2));
    parede(Vetor3(0.28f, h, frente - z_frente), Vetor3(meia, f + h / 2, (z_frente + frente) / 2));
    parede(Vetor3(0.28f, 1.5f, 1.6f), Vetor3(meia, f + 0.75f, zw));
    parede(Vetor3(0.28f, h - 2.7f, 1.6f), Vetor3(meia, f + 2.7f + (h - 2.7f) / 2, zw));
    // The pane is set 0.2 m inside the wall and is slightly smaller than the opening. It uses the
    // separate window material, so its glow can change without affecting other pieces.
    c.caixa(g, Vetor3(0.06f, 1.1f, 1.5f), Vetor3(meia - 0.2f, f + 2.1f, zw), c.m("janela"));
    c.caixa(g, Vetor3(0.1f, 1.4f, 0.5f), Vetor3(meia - 0.3f, f + 2.1f, zw - 0.6f), c.m("couro"));
    // What is left of the front wall on each side of the door. With meia = 6 and a 2.4 m door each
    // panel is 4.8 m wide, centred at 3.6 m; the piece below closes the space above the door.
    const float painel = meia - dw / 2;
    for (float s : {-1.0f, 1.0f})
        parede(Vetor3(painel, h, 0.28f), Vetor3(s * (dw / 2 + painel / 2), f + h / 2, frente));
    parede(Vetor3(dw, h - dh, 0.28f), Vetor3(0, f + dh + (h - dh) / 2, frente));
    c.caixa(g, Vetor3(dw + 0.8f, 0.34f, 0.5f), Vetor3(0, f + dh + 0.17f, frente), madeira);
    for (float s : {-1.0f, 1.0f}) {
        c.cilindro(g, 0.17f, 0.2f, dh, 7, Vetor3(s * (dw / 2 + 0.2f), f + dh / 2, frente + 0.05f), madeira);
        c.cilindro(g, 0.05f, 0.07f, 0.5f, 5, Vetor3(s * (dw / 2 + 0.2f), f + dh - 0.6f, frente + 0.32f),
                   c.m("osso"));
    }

    c.caixa(g, Vetor3(w + 0.2f, 0.12f, d + 0.2f), Vetor3(0, topo + 0.06f, 0), esteira);
    // The beams are placed by fractions of the half width, and their tops touch the underside of
    // the ceiling.
    for (float k : {-0.66f, -0.33f, 0.0f, 0.33f, 0.66f})
        c.caixa(g, Vetor3(0.22f, 0.26f, d + 0.4f), Vetor3(k * meia, topo - 0.13f, 0), madeira);

    if (o.kit) {
        Kit& kit = *o.kit;
        Kit::LoteDuplo colmo, lenha;
        auto* no_telhado = g.criar_filho<motor::No3D>("TelhadoDeColmo");
        // The quarter turn makes the local X of the roof run along the depth of the cabin. That is
        // why d comes before w in the call below; swapping them would lay the roof the wrong way.
        no_telhado->definir_rotacao_graus(Vetor3(0, 90.0f, 0));
        kit.telhado(colmo, lenha, Vetor3(0, topo - 0.3f, 0), d + 1.4f, w + 2.4f, 5.2f, 3, true);
        Kit::concluir(*no_telhado, colmo, c.m("colmo"), "Colmo");
        Kit::concluir(*no_telhado, lenha, c.m("madeira_molhada"), "Madeira");
        for (float s : {-1.0f, 1.0f})
            for (float z : {-0.7f * frente, 0.0f, 0.7f * frente})
                c.cilindro(g, 0.1f, 0.12f, 2.2f, 6, Vetor3(s * (meia + 1.0f), f + 1.1f, z), madeira);
        kit.lanterna(g, Vetor3(dw / 2 + 0.6f, f + dh + 0.2f, frente + 0.5f), true);
    } else {
        const auto junco = c.m("junco");
        // The base of the prism rests on the ceiling, which is 0.12 m thick, hence the centre at
        // half of the 3.4 m height above it. It is 2.6 m wider than the walls, so it overhangs 1.3
        // m on each side.
        c.prisma(g, Vetor3(w + 2.6f, 3.4f, d + 3.0f), Vetor3(0, topo + 0.12f + 1.7f, 0), junco);
        // The lean-to roofs continue the slope of the prism. q is the drop from its base to the
        // 2.2 m posts, r the horizontal run and s_len the sloped length. With w = 12 and h = 4, a
        // is about 25 degrees, q = 1.92, r = 4.12 and s_len = 4.55. The wall height must exceed
        // 2.08 m, or q is no longer a drop.
        const float a = std::atan2(3.4f, meia + 1.3f);
        const float q = topo + 0.12f - (f + 2.2f);
        const float r = q / std::tan(a);
        const float s_len = std::sqrt(q * q + r * r);
        for (float s : {-1.0f, 1.0f}) {
            // The box is centred halfway along the run and the drop; the sign of s makes the outer
            // edge fall on both sides, ending at the height of the posts.
            c.caixa(g, Vetor3(s_len, 0.22f, d + 3.0f),
                    Vetor3(s * (meia + 1.3f + r / 2), topo + 0.12f - q / 2, 0), junco,
                    Vetor3(0, 0, -s * motor::graus(a)));
            for (float z : {-0.7f * frente, 0.0f, 0.7f * frente})
                c.cilindro(g, 0.1f, 0.12f, 2.2f, 6, Vetor3(s * (meia + 1.3f + r), f + 1.1f, z), madeira);
        }
        c.caixa(g, Vetor3(0.36f, 0.36f, d + 3.6f), Vetor3(0, topo + 0.12f + 3.4f + 0.1f, 0), madeira);
        for (float s : {-1.0f, 1.0f}) {
            c.cilindro(g, 0.0f, 0.3f, 0.8f, 5, Vetor3(0, topo + 3.4f + 0.5f, s * (frente + 1.9f)), madeira,
                       Vetor3(-90.0f * s, 0, 0));
            c.cilindro(g, 0.0f, 0.16f, 0.5f, 5, Vetor3(0.45f * s, topo + 3.4f - 0.1f, frente + 1.6f),
                       c.m("osso"), Vetor3(180.0f, 0, 0));
        }
    }
    // Inset 0.3 m at the sides and 0.2 m at top and bottom, so the occluding volume stays inside
    // the walls and ceiling and does not cover the cabin's own outer faces.
    c.ocluir(g, Vetor3(w - 0.6f, h - 0.4f, d - 0.6f), Vetor3(0, f + h / 2, 0));

    balcao(c, g, Vetor3(0, f, balcao_z), 4.2f, madeira, c.m("madeira_escura"));
    for (int i = 0; i < 5; ++i)
        c.cilindro(g, 0.12f, 0.16f, 0.35f + 0.1f * float(i % 2), 6,
                   Vetor3(-1.4f + 0.7f * float(i), f + 1.1f + 0.2f, balcao_z + 0.05f),
                   c.m(i % 2 == 0 ? "couro" : "osso"));
    for (int k = 0; k < 3; ++k) {
        const float y = f + 1.5f + 0.9f * float(k);
        c.caixa(g, Vetor3(w - 2.0f, 0.08f, 0.5f), Vetor3(0, y, -frente + 0.45f), madeira);
        // Seven pots are spread over the width with a margin of 1.6 m from each wall: for w = 12
        // they go from -4.4 to 4.4. Adding k to the index shifts the bone pots by one place on
        // each shelf, so they do not line up in columns.
        for (int i = 0; i < 7; ++i)
            c.cilindro(g, 0.11f, 0.14f, 0.32f, 6,
                       Vetor3(-meia + 1.6f + float(i) * (w - 3.2f) / 6.0f, y + 0.2f, -frente + 0.45f),
                       c.m((i + k) % 3 == 0 ? "osso" : "couro"));
    }
    // The bunches hang with the thin end up, 0.3 m below the wall top, in three staggered rows 0.5
    // m apart.
    for (int i = 0; i < 8; ++i)
        c.cilindro(g, 0.02f, 0.14f, 0.9f, 5,
                   Vetor3(-meia + 1.5f + float(i) * (w - 3.0f) / 7.0f, topo - 0.75f,
                          -frente + 0.9f + 0.5f * float(i % 3)),
                   c.m("folhagem"));

    // Fogareiro: pedras, brasas, chama, luz, tripé de ferro e caldeirão.
    const float hx = -0.35f * meia, hz = 0.15f * d;
    for (int i = 0; i < 8; ++i) {
        const float t = motor::TAU * float(i) / 8.0f;
        c.cilindro(g, 0.22f, 0.28f, 0.3f, 6,
                   Vetor3(hx + 0.9f * std::cos(t), f + 0.15f, hz + 0.9f * std::sin(t)), c.m("pedra_musgosa"));
    }
    c.cilindro(g, 0.55f, 0.65f, 0.12f, 8, Vetor3(hx, f + 0.06f, hz),
               Pintura::emissivo(Cor::hex("ff5a1e"), 1.6f));
    chama(c, g, Vetor3(hx, f + 0.1f, hz), 1.3f);
    fogos.emplace_back(luz(c, g, Vetor3(hx, f + 1.6f, hz), Cor::hex("ffb060"), 2.2f, 11.0f, false));
    for (int i = 0; i < 3; ++i) {
        const float t = motor::TAU * float(i) / 3.0f + 0.5f;
        c.cilindro(g, 0.05f, 0.06f, 2.4f, 5,
                   Vetor3(hx + 0.75f * std::cos(t), f + 1.15f, hz + 0.75f * std::sin(t)), c.m("ferro"),
                   Vetor3(motor::graus(0.32f * std::sin(t)), 0, motor::graus(-0.32f * std::cos(t))));
    }
    c.cilindro(g, 0.4f, 0.34f, 0.5f, 8, Vetor3(hx, f + 1.05f, hz), c.m("ferro"));
    // A single cylinder, 1.2 m high from the floor, blocks the way to the fire, tripod and
    // cauldron in place of one collider for each piece.
    c.colisor_cilindro(g, 1.1f, 1.2f, Vetor3(hx, f + 0.6f, hz), true);

    c.caixa(g, Vetor3(2.6f, 0.5f, 1.6f), Vetor3(meia - 1.8f, f + 0.25f, -frente + 1.4f),
            c.m("madeira_escura"), Vetor3(0), {.colisao = true, .objeto = true});
    // The hide goes 1 cm into the bed frame, so no gap shows between them. Only the frame has a
    // collider.
    c.caixa(g, Vetor3(2.4f, 0.22f, 1.4f), Vetor3(meia - 1.8f, f + 0.6f, -frente + 1.4f), c.m("pele"));
    c.caixa(g, Vetor3(1.2f, 0.8f, 0.8f), Vetor3(meia - 1.2f, f + 0.4f, frente - 1.4f), c.m("madeira_escura"),
            Vetor3(0), {.colisao = true, .objeto = true});
    c.cilindro(g, 0.34f, 0.36f, 0.6f, 7, Vetor3(hx + 1.9f, f + 0.3f, hz + 0.4f), c.m("madeira_escura"),
               Vetor3(0, 30.0f, 0));
    for (int i = 0; i < 6; ++i)
        c.cilindro(
            g, 0.04f, 0.05f, 0.35f, 5,
            Vetor3(-meia + 1.0f + 0.35f * float(i), f + h - 0.9f - 0.08f * float(i % 2), -frente + 0.35f),
            c.m("osso"));
    c.malha(g, motor::malha_esfera(0.32f, 0.6f, 8, 5), Vetor3(-meia / 2, f + h - 1.2f, -frente + 0.45f),
            c.m("osso"));
    for (float s : {-1.0f, 1.0f})
        c.cilindro(g, 0.0f, 0.08f, 0.7f, 5, Vetor3(-meia / 2 + 0.3f * s, f + h - 0.75f, -frente + 0.45f),
                   c.m("osso"), Vetor3(0, 0, -25.0f * s));

    placa(c, g, o.nome, Vetor3(0, f + dh + 1.1f, frente + 0.42f), w - 3.0f, "madeira", 1.15f);
    // Without a name the role moves up to the main line and the second stays blank, so the plaque
    // does not show an empty title.
    if (o.atendente.nome.empty())
        placa_atendente(c, g, o.atendente.papel, "", Vetor3(0, f + 0.62f, balcao_z + 0.42f));
    else
        placa_atendente(c, g, o.atendente.nome, o.atendente.papel, Vetor3(0, f + 0.62f, balcao_z + 0.42f));
    // They stand on the porch outside the door frame, with their feet at floor level. Each one
    // adds its own light to fogos, besides the one from the hearth.
    for (float s : {-1.0f, 1.0f}) tocha(g, Vetor3(s * (dw / 2 + 1.2f), f, frente + 0.6f));

    // The customer's point and the attendant's post lie on opposite sides of the counter, 2.6 m in
    // front and 1.1 m behind. With a depth of 10 they fall at z = 0.2 and z = -3.5. The arena and
    // mestre fields stay empty, since a cabin has neither.
    Ancora a;
    a.ponto = Vetor3(0, f, balcao_z + 2.6f);
    a.atendente = {Vetor3(0, f, balcao_z - 1.1f), 0.0f};
    a.porta = Vetor3(0, f, frente);
    a.piso = f;
    return a;
}

}  // namespace ididu
