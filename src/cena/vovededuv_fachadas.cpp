// Fachadas: peças comuns (luz da noite, lanterna, plaquinha, balcão de serviço, telhado de duas águas,
// casa), os estilos de lote e os marcos da cidade de pedra.
#include "src/cena/vovededuv_fachadas.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/componentes/partes_predio.hpp"

namespace ididu {

using motor::Cor;
using motor::Vetor2;
using motor::Vetor3;

namespace {

// Takes 0xRRGGBB and maps each byte to 0..1. For example 0xffc26a gives 255/255 = 1.0, 194/255 =
// 0.76 and 106/255 = 0.42. Bits above the lowest 24 are masked away.
Cor hex(uint32_t rgb) {
    return Cor(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
               static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f);
}

// Reads optional text without throwing: a non-object, a missing key or a value of another type
// gives padrao. A key that holds an empty string does not count as missing, so the empty string is
// returned.
std::string texto(const Valor& v, const char* chave, const std::string& padrao = "") {
    if (v.is_object() && v.contains(chave) && v[chave].is_string()) return v[chave].get<std::string>();
    return padrao;
}

// The mark has to be in place before fundir runs over the parent. prisma sets it on the crystal,
// which must stay a node of its own to be turned, ahead of its closing fundir call.
void nao_fundir(motor::No& no) {
    no.definir_meta(std::string(Construtor::NAO_FUNDIR), true);
}

}  // namespace

Fachadas::Fachadas(Construtor& kit) : c(kit) {
    // One material made once and reused by each lanterna, so a change to lampiao reaches all their
    // glass at the same time.
    lampiao = c.emissivo(hex(0xffc26a), 0.4f, 1.0f, {.unico = true});
}

// The light comes back hidden. Membership of the group "luz_noturna" is what lets night lights be
// found and shown together, so a light made directly with luz stays out of that switch.
motor::LuzOmni* Fachadas::luz_noite(motor::No& pai, const Vetor3& pos, const Cor& cor, float energia,
                                    float alcance) {
    auto* l = luz(c, pai, pos, cor, energia, alcance, false);
    l->adicionar_ao_grupo("luz_noturna");
    l->esconder();
    return l;
}

// pos is the foot of the lantern; the glowing core and the light are offsets from it. The real
// light is optional because the core glows without it, and casa and mirante ask for it on just one
// lantern of each pair.
void Fachadas::lanterna(motor::No& pai, const Vetor3& pos, bool com_luz) {
    c.modelo(pai, "vila/lantern.glb", pos, 2.1f);
    c.cilindro(pai, 0.1f, 0.12f, 0.3f, 6, pos + Vetor3(0, 1.62f, 0), lampiao);
    if (com_luz) luz_noite(pai, pos + Vetor3(0, 2.2f, 0.4f), hex(0xffc27a), 1.6f, 12.0f);
}

void Fachadas::plaquinha(motor::No3D& lote, const Valor& registro, const Vetor3& pos, float rot_y) {
    // An atendente that is present but not an object is kept as it is; texto then falls back to
    // empty strings, so bad data costs the text and not the build.
    const Valor a = registro.is_object() ? registro.value("atendente", Valor::object()) : Valor::object();
    const std::string nome = texto(a, "nome"), papel = texto(a, "papel");
    // Without a name, the role moves up to the name slot, so the plate doesn't show an empty first
    // line above the role.
    if (!nome.empty())
        placa_atendente(c, lote, nome, papel, pos, rot_y);
    else
        placa_atendente(c, lote, papel, "", pos, rot_y);
}

// Lays the service out along z, with +z pointing away from the building: attendant 1.2 behind the
// counter, visitor 3.4 in front of it. With face 4 and recuo 3.2, the counter is at 7.2, the
// attendant at 6.0 and the visitor at 10.6, all in the lot's own space.
Fachadas::Ancora Fachadas::servico(motor::No3D& lote, const Valor& registro, float face, float largura,
                                   std::shared_ptr<motor::Material> corpo,
                                   std::shared_ptr<motor::Material> tampo, float recuo) {
    const float z0 = face + recuo;
    balcao(c, lote, {0, 0, z0}, largura, std::move(corpo), std::move(tampo));
    const Valor a = registro.is_object() ? registro.value("atendente", Valor::object()) : Valor::object();
    float piso = 0.0f;
    // A record with no raca counts as Dwarf and gets the platform too. The height that estrado
    // returns becomes the attendant's y, so the feet land on top of it; for other races piso stays
    // 0.
    if (texto(a, "raca", "Dwarf") == "Dwarf")
        piso = estrado(c, lote, {0, 0, z0 - 1.2f}, std::max(2.4f, largura - 0.8f), 1.1f, Escala::ESTRADO);
    plaquinha(lote, registro, {0, 0.62f, z0 + 0.42f});
    Ancora r;
    r.ponto = {0, 0, z0 + 3.4f};
    r.atendente = {{0, piso, z0 - 1.2f}, 0.0f};
    return r;
}

// Builds a solid gable prism from base_y to base_y + alta with its ridge along z, then lays one
// tile slab on each slope and a beam over the joint.
void Fachadas::telhado(motor::No3D& no, float largura, float prof, float base_y, float alta,
                       std::shared_ptr<motor::Material> telha, std::shared_ptr<motor::Material> empena) {
    auto* e = c.prisma(no, {largura, alta, prof}, {0, base_y + alta * 0.5f, 0}, empena);
    e->definir_nome("Empena");
    // Half the width and the height form a right triangle whose hypotenuse is the slope. For
    // largura 8 and alta 2: m = 4, th = 26.6 degrees, L = 4.47.
    const float m = largura * 0.5f;
    const float th = std::atan2(alta, m);
    const float L = std::sqrt(m * m + alta * alta);
    for (float s : {-1.0f, 1.0f}) {
        const Vetor2 meio(s * m * 0.5f, base_y + alta * 0.5f);
        // Starts at the middle of the slope. Moving 0.14 along the normal, half the slab's
        // thickness, rests its underside on the prism instead of sinking into it. Moving 0.25
        // downhill shares out the extra 0.9 of length as 0.70 of eave and 0.20 past the ridge.
        const Vetor2 p = meio + Vetor2(s * std::sin(th), std::cos(th)) * 0.14f +
                         Vetor2(s * std::cos(th), -std::sin(th)) * 0.25f;
        c.caixa(no, {L + 0.9f, 0.28f, prof + 1.4f}, {p.x, p.y, 0}, telha, {0, 0, -s * motor::graus(th)});
    }
    // Covers the line where the two slabs cross beyond the ridge.
    c.caixa(no, {0.36f, 0.36f, prof + 1.5f}, {0, base_y + alta + 0.12f, 0}, c.m("madeira_escura"));
}

// Everything is placed from f, the plane of the front wall, and h, the top of the walls. A change
// in depth or floors therefore moves door, windows, sign, counter and lanterns along with it.
Fachadas::Ancora Fachadas::casa(motor::No3D& lote, const Valor& registro, const OpcoesCasa& o) {
    const float pe = Escala::PE_DIREITO;
    const float h = static_cast<float>(o.andares) * pe;
    const float f = o.prof * 0.5f;
    auto parede = c.m(o.parede), detalhe = c.m(o.detalhe);
    // The yard reaches from f + 0.4 to f + 10, which takes in the counter at f + 3.2, the
    // visitor's point at f + 6.6 and the lanterns at f + 8.6. Moving any of these further out
    // means enlarging it.
    patio(c, lote, {0, 0, f + 5.2f}, {o.largura + 3.0f, 9.6f});
    auto* corpo = lote.criar_filho<motor::No3D>("Corpo");
    corpo_predio(c, *corpo, o.largura, h, o.prof, parede, detalhe, 2 + o.andares);
    // The occluder is kept 0.3 inside the walls on each side and 0.2 at top and bottom. If it
    // stuck out of the visible body, it could hide things that should be seen.
    c.ocluir(lote, {o.largura - 0.6f, h - 0.4f, o.prof - 0.6f}, {0, h * 0.5f, 0});
    if (o.andares >= 2) c.caixa(lote, {o.largura + 0.2f, 0.22f, 0.3f}, {0, pe - 0.05f, f + 0.1f}, detalhe);
    telhado(lote, o.largura, o.prof, h + 0.2f, o.alta, c.m(o.telha), parede);
    porta(c, lote, 0, f + 0.15f, 1.9f, Escala::PORTA, true);
    // Windows sit at the centres of equal slices of the front. With width 14 and 4 windows they
    // fall at ±5.25 and ±1.75; the inner pair moves to ±3.95, leaving 0.2 between panes 1.1 wide.
    // Check that gap when changing width or count. Zero windows skips the loop and its division.
    for (int k = 0; k < o.janelas; ++k) {
        float x =
            -o.largura * 0.5f + o.largura * (static_cast<float>(k) + 0.5f) / static_cast<float>(o.janelas);
        // A janela não pode cair sobre a porta: sai 2.2 m para o lado (a do meio vai para a direita).
        if (std::abs(x) < 1.8f) x += x < 0.0f ? -2.2f : 2.2f;
        janela(c, lote, x, 1.9f, f + 0.15f, 1.1f, 1.3f);
        if (o.andares >= 2) janela(c, lote, x, 4.4f, f + 0.15f, 1.0f, 1.2f);
    }
    // The space above the door is free, since the loop leaves no window closer than 1.8 to the
    // centre.
    if (o.andares >= 2) janela(c, lote, 0, 4.4f, f + 0.15f, 1.0f, 1.2f);
    degraus(c, lote, 2.6f, f + 0.15f, 2);
    if (o.chamine) {
        // The shaft starts at h + 0.7, below the roof surface at that x, so no gap shows. In
        // loja_armas the slope there is about 1.26 above h.
        c.caixa(lote, {1.4f, 3.4f, 1.4f}, {0.28f * o.largura, h + 2.4f, -0.15f * o.prof}, c.m("pedra"));
        c.caixa(lote, {1.7f, 0.3f, 1.7f}, {0.28f * o.largura, h + 4.2f, -0.15f * o.prof}, c.m("pedra_clara"));
    }
    // A placa that is set wins even when it is empty; the record's name is used only when the
    // option holds no value.
    const std::string nome = o.placa ? *o.placa : texto(registro, "nome");
    placa(c, lote, nome, {0, o.andares >= 2 ? h - 1.0f : h - 0.55f, f + 0.3f}, o.largura - 1.2f,
          o.estilo_placa, 1.2f);
    // An empty material name is passed on as nullptr rather than looked up with c.m.
    Ancora r = servico(lote, registro, f, o.balcao, o.corpo_balcao.empty() ? nullptr : c.m(o.corpo_balcao),
                       o.tampo_balcao.empty() ? nullptr : c.m(o.tampo_balcao), 3.2f);
    for (float s : {-1.0f, 1.0f}) lanterna(lote, {s * (o.largura * 0.5f - 0.6f), 0, f + 8.6f}, s > 0.0f);
    // servico does not fill in face, so the house adds it afterwards.
    r.face = f;
    return r;
}

// Gives the measurements and materials of the house styles, or nullopt for any other name. The
// counter materials are not among op's parameters, so they keep the defaults of OpcoesCasa.
std::optional<Fachadas::OpcoesCasa> Fachadas::opcoes_do_estilo(std::string_view estilo) {
    auto op = [](float l, float p, int a, const char* par, const char* det, const char* tel, float alta,
                 int jan, bool cham, float bal, const char* est, const char* placa) {
        OpcoesCasa o;
        o.largura = l, o.prof = p, o.andares = a, o.parede = par, o.detalhe = det, o.telha = tel,
        o.alta = alta;
        o.janelas = jan, o.chamine = cham, o.balcao = bal, o.estilo_placa = est, o.placa = placa;
        return o;
    };
    if (estilo == "posto_guia")
        return op(8, 6, 1, "pedra", "pedra_clara", "telha_ardosia", 2.0f, 2, false, 3.6f, "madeira",
                  "Guia de Destinos");
    if (estilo == "cabana_cacadores")
        return op(10, 7, 1, "madeira", "madeira_escura", "palha", 2.8f, 2, false, 3.8f, "madeira",
                  "Cabana dos caçadores de Vosk");
    if (estilo == "loja_armas")
        return op(10, 8, 2, "pedra", "pedra_clara", "telha_ardosia", 2.4f, 2, true, 4.4f, "pedra",
                  "Armas de Brakmar");
    if (estilo == "estalagem")
        return op(14, 10, 2, "pedra", "madeira", "telha_vermelha", 3.2f, 4, true, 5.0f, "madeira",
                  "Estalagem da Bigorna");
    if (estilo == "salao_clas")
        return op(16, 10, 2, "pedra_clara", "pedra", "telha_ardosia", 3.4f, 4, false, 4.6f, "pedra",
                  "Salões dos clãs");
    return std::nullopt;
}

// Picks the builder by style name and returns its anchor. An unknown name gives nullopt and leaves
// the lot untouched, so the caller has to test the result.
std::optional<Fachadas::Ancora> Fachadas::construir(std::string_view estilo, motor::No3D& lote,
                                                    const Valor& registro,
                                                    std::vector<motor::No3D*>* colunas) {
    using Estilo = Ancora (Fachadas::*)(motor::No3D&, const Valor&);
    // The count must match the list. A number too large still compiles, but fills the rest with
    // empty names and null method pointers, and an empty estilo would match one and call it.
    static constexpr std::array<std::pair<std::string_view, Estilo>, 17> ESTILOS{{
        {"posto_guia", &Fachadas::posto_guia},
        {"cabana_cacadores", &Fachadas::cabana_cacadores},
        {"loja_armas", &Fachadas::loja_armas},
        {"estalagem", &Fachadas::estalagem},
        {"salao_clas", &Fachadas::salao_clas},
        {"cabana_de_cura", &Fachadas::cabana_de_cura},
        {"banco_do_reino", &Fachadas::banco_do_reino},
        {"praca_da_cerveja", &Fachadas::praca_da_cerveja},
        {"tunel_floresta", &Fachadas::tunel_floresta},
        {"arena_treino", &Fachadas::arena_treino},
        {"posto_pvp", &Fachadas::posto_pvp},
        {"quadro", &Fachadas::quadro},
        {"carroca_sirelda", &Fachadas::carroca_sirelda},
        {"pavilhao", &Fachadas::pavilhao},
        {"jardins", &Fachadas::jardins},
        {"marco_saida", &Fachadas::marco_saida},
        {"tenda_vidente", &Fachadas::tenda_vidente},
    }};
    // Kept out of the table because its signature has an extra parameter. When the caller passes
    // no vector, the columns are still built and only the list of pointers is dropped.
    if (estilo == "salao_conselho") {
        std::vector<motor::No3D*> descarte;
        return salao_conselho(lote, registro, colunas ? *colunas : descarte);
    }
    for (const auto& [nome, f] : ESTILOS)
        if (nome == estilo) return (this->*f)(lote, registro);
    return std::nullopt;
}

Fachadas::Ancora Fachadas::salao_conselho(motor::No3D& lote, const Valor& registro,
                                          std::vector<motor::No3D*>& colunas) {
    const float H = 15.0f;
    c.caixa(lote, {20.0f, H + 3.0f, 1.2f}, {0, 9.0f, -0.2f}, c.m("pedra_clara"), {}, {.colisao = true});
    c.caixa(lote, {21.0f, 1.2f, 2.2f}, {0, H + 0.6f, 0.6f}, c.m("entalhe"));
    c.prisma(lote, {21.0f, 3.4f, 2.0f}, {0, H + 2.9f, 0.6f}, c.m("pedra_clara"));
    porta(c, lote, 0, 0.45f, 2.2f, Escala::PORTA_MAX, true);
    for (float s : {-1.0f, 1.0f}) {
        c.caixa(lote, {2.4f, 4.0f, 0.3f}, {s * 5.0f, 5.0f, 0.45f}, c.m("escuro"));
        c.caixa(lote, {2.8f, 0.3f, 0.5f}, {s * 5.0f, 3.0f, 0.55f}, c.m("entalhe"));
    }
    // The middle gap is 5.2 wide, so the columns leave the door in view. Pointers are appended
    // from left to right, and whatever colunas already held stays in front.
    for (float x : {-7.5f, -2.6f, 2.6f, 7.5f})
        colunas.push_back(coluna(c, lote, {x, 0, 4.2f}, H, 0.75f, relevos, 3));
    c.caixa(lote, {20.0f, 0.4f, 6.0f}, {0, 0.2f, 2.8f}, c.m("pedra_clara"), {}, {.colisao = true});
    // The front of the carved band lies at z = 0.6 + 1.1 = 1.7. The sign sits 0.02 ahead of it,
    // because surfaces in the same plane would flicker.
    placa(c, lote, "Salão do Conselho de Vovededuv", {0, 15.6f, 1.72f}, 16.0f, "pedra", 1.1f);
    Ancora r = servico(lote, registro, 3.6f, 4.0f, c.m("pedra"), c.m("marmore"), 3.0f);
    for (float s : {-1.0f, 1.0f}) braseiro(c, lote, {s * 9.6f, 0, 7.4f}, 1.1f, true);
    luz_noite(lote, {0, 6.0f, 8.0f}, hex(0xffc27a), 2.0f, 16.0f);
    return r;
}

// pos.y is the z of the ground plane. The wall ends are x values in the gate's own space, measured
// from its centre, because the node has already been moved to pos.
motor::No3D* Fachadas::portao(motor::No& pai, const Vetor2& pos, float muro_oeste, float muro_leste) {
    auto* g = pai.criar_filho<motor::No3D>("Portao");
    g->definir_posicao({pos.x, 0, pos.y});
    for (float x : {-6.5f, 6.5f}) {
        auto* torre = c.caixa(*g, {4.0f, 10.0f, 4.0f}, {x, 5.0f, 0}, c.m("pedra"), {}, {.colisao = true});
        torre->definir_nome("Torre");
        c.caixa(*g, {4.6f, 0.6f, 4.6f}, {x, 10.3f, 0}, c.m("pedra_clara"));
        // The diagonals put a block near each corner, 1.8 * cos 45° = 1.27 from the tower's axis
        // in x and z. Their bases rest on the slab's top at 10.6.
        for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
            const float r = motor::radianos(a);
            c.caixa(*g, {0.9f, 1.0f, 0.9f}, {x + 1.8f * std::cos(r), 11.1f, 1.8f * std::sin(r)},
                    c.m("pedra_clara"));
        }
        c.ocluir(*g, {3.6f, 9.5f, 3.6f}, {x, 4.8f, 0});
    }
    // Fills exactly the 9 between the towers' inner faces at ±4.5, and its underside at 7.3 sets
    // the height of the passage.
    c.caixa(*g, {9.0f, 2.2f, 3.4f}, {0, 8.4f, 0}, c.m("pedra"), {}, {.colisao = true});
    c.caixa(*g, {9.4f, 0.3f, 3.8f}, {0, 9.6f, 0}, c.m("entalhe"));
    placa(c, *g, "Vovededuv", {0, 8.4f, 1.82f}, 8.4f, "pedra", 1.3f);
    placa(c, *g, "Vovededuv", {0, 8.4f, -1.82f}, 8.4f, "pedra", 1.3f, 180.0f);
    for (float s : {-1.0f, 1.0f}) {
        c.modelo(*g, "vila/banner-green.glb", {s * 6.5f, 6.0f, 2.05f}, 3.0f);
        chama(c, *g, {s * 4.68f, 4.0f, 2.2f}, 0.6f);
    }
    luz_noite(*g, {0, 5.0f, 4.0f}, hex(0xff9b4f), 2.0f, 14.0f);
    // Cada trecho vai do portão para fora; nunca há torre no começo, que encosta na torre do portão.
    for (float s : {-1.0f, 1.0f}) {
        const float inicio = s * 8.5f, fim = s < 0 ? muro_oeste : muro_leste;
        const float L = std::abs(fim - inicio);
        // Rounding down makes sections 24 or longer: 72 gives three of 24, 60 gives two of 30. The
        // minimum of 1 keeps a stretch shorter than 24 from vanishing. Each section ends in a
        // tower, so the last one stands at fim.
        const int n = std::max(1, static_cast<int>(L / 24.0f));
        for (int i = 0; i < n; ++i) {
            const float a = inicio + (fim - inicio) * static_cast<float>(i) / static_cast<float>(n);
            const float b = inicio + (fim - inicio) * static_cast<float>(i + 1) / static_cast<float>(n);
            muro(c, *g, {a, 0}, {b, 0}, 2.6f, 1.2f, c.m("pedra"), true);
            auto* t = c.caixa(*g, {2.6f, 3.6f, 2.6f}, {b, 1.8f, 0}, c.m("pedra"), {}, {.colisao = true});
            t->definir_nome("TorreDoMuro");
        }
    }
    // Comes last, when all the pieces are already under the gate's node.
    fundir(c, *g);
    return g;
}

Fachadas::Prisma Fachadas::prisma(motor::No& pai, float raio_praca) {
    Prisma r;
    auto* g = pai.criar_filho<motor::No3D>("PrismaDeCristal");
    r.no = g;
    praca(c, *g, {0, 0, 0}, raio_praca, 48);
    // Steps of radius 5.4, 4.6 and 3.8 with tops at 0.5, 1.0 and 1.5. The 22.5 degree turn, half
    // an octagon's side, is repeated on shaft and capital so that their edges line up.
    for (int i = 0; i < 3; ++i) {
        const float rb = 5.4f - 0.8f * static_cast<float>(i);
        c.cilindro(*g, rb - 0.2f, rb, 0.5f, 8, {0, 0.25f + 0.5f * static_cast<float>(i), 0},
                   c.m("pedra_clara"), {0, 22.5f, 0});
    }
    // One cylinder stands in for all three steps, so they block as a single mass and cannot be
    // climbed one by one.
    c.colisor_cilindro(*g, 5.4f, 1.6f, {0, 0.8f, 0});
    c.cilindro(*g, 1.5f, 2.3f, 20.0f, 8, {0, 11.5f, 0}, c.m("pedra"), {0, 22.5f, 0});
    c.colisor_cilindro(*g, 2.4f, 21.5f, {0, 10.75f, 0});
    for (float y : {5.0f, 11.0f, 17.0f}) {
        // Follows the taper of the shaft, which narrows by 0.8 over 20, or 0.04 per unit. At y = 5
        // the shaft's radius is 2.16 and the ring's inner radius 2.26, so the 0.1 clearance holds
        // at each height. Changing the shaft's radii means changing this too.
        const float ri = 1.6f + (21.5f - y) * 0.04f;
        c.malha(*g, motor::malha_toro(ri, ri + 0.3f, 24, 6), {0, y, 0}, c.m("bronze"), {}, {1, 0.5f, 1});
    }
    const float t = 21.5f;
    c.cilindro(*g, 2.2f, 1.6f, 0.6f, 8, {0, t + 0.3f, 0}, c.m("pedra_clara"), {0, 22.5f, 0});
    // unico matters here: the following lines edit the material in place and r.vidro hands it to
    // the caller, so sharing it would change other pieces.
    r.vidro = c.emissivo(hex(0xcfe9ff), 1.2f, 0.9f, {.unico = true});
    r.vidro->sem_luz = false;
    r.vidro->metalico = 0.3f;
    r.vidro->rugosidade = 0.05f;
    auto* cristal = g->criar_filho<motor::No3D>("Cristal");
    // The pivot is where the two cones meet at their widest. The lower tip ends at t + 1.0, which
    // is 0.4 above the capital, so the crystal floats and spins about its own axis.
    cristal->definir_posicao({0, t + 3.4f, 0});
    nao_fundir(*cristal);
    c.cilindro(*cristal, 0.0f, 1.8f, 3.4f, 6, {0, 1.7f, 0}, r.vidro);
    c.cilindro(*cristal, 1.8f, 0.0f, 2.4f, 6, {0, -1.2f, 0}, r.vidro);
    r.cristal = cristal;
    // The entry holds a weak reference, so the animation list does not keep the crystal alive
    // after its scene is gone.
    animados.push_back({motor::Fraco<motor::No3D>(cristal), "girar", 0.25f});
    // The rods rise to the crystal's widest point, radius 1.8, and stand at 1.9 so that it can
    // turn between them.
    for (float a : {0.0f, 120.0f, 240.0f}) {
        const float ra = motor::radianos(a);
        c.caixa(*g, {0.14f, 3.2f, 0.14f}, {1.9f * std::cos(ra), t + 1.8f, 1.9f * std::sin(ra)},
                c.m("bronze"));
    }
    luz_noite(*g, {0, t + 1.0f, 0}, hex(0xcfe4ff), 3.0f, 34.0f);
    for (auto [ri, re] : {std::pair{7.4f, 7.6f}, {10.2f, 10.4f}, {13.4f, 13.6f}})
        c.malha(*g, motor::malha_toro(ri, re, 48, 4), {0, 0.07f, 0}, c.m("ouro_velho"), {}, {1, 0.1f, 1});
    // A mark every 30 degrees, with each third one longer. Here x uses sine and z cosine, unlike
    // the braziers below, to match the turn about y: at i = 3 the mark is at x = 8.8 and its long
    // side also points along x, away from the centre.
    for (int i = 0; i < 12; ++i) {
        const float a = motor::TAU * static_cast<float>(i) / 12.0f;
        c.caixa(*g, {0.16f, 0.03f, i % 3 == 0 ? 1.8f : 1.1f}, {8.8f * std::sin(a), 0.08f, 8.8f * std::cos(a)},
                c.m("ouro_velho"), {0, motor::graus(a), 0});
    }
    // Keeps the braziers 2.2 inside the edge; raio_praca must exceed 7.6 for their centres to
    // clear the steps.
    const float rb = raio_praca - 2.2f;
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float ra = motor::radianos(a);
        braseiro(c, *g, {rb * std::cos(ra), 0, rb * std::sin(ra)}, 1.0f, true);
    }
    fundir(c, *g);
    return r;
}

// Builds straight into f, with the mouth near z = 0 and the cave running back to z = -9. The
// returned spot beside the anvil is in f's own space.
Fachadas::Lugar Fachadas::forja_caverna(motor::No3D& f) {
    for (float s : {-1.0f, 1.0f})
        c.caixa(f, {2.0f, 8.0f, 3.0f}, {s * 5.2f, 4.0f, 0.2f}, c.m("pedra"), {}, {.colisao = true});
    c.caixa(f, {12.4f, 3.0f, 3.2f}, {0, 9.3f, 0.2f}, c.m("pedra"), {}, {.colisao = true});
    c.caixa(f, {12.8f, 0.4f, 3.6f}, {0, 10.9f, 0.2f}, c.m("entalhe"));
    c.caixa(f, {8.4f, 7.6f, 0.4f}, {0, 3.8f, -9.0f}, c.m("escuro"));
    for (float s : {-1.0f, 1.0f})
        c.caixa(f, {0.6f, 7.6f, 9.4f}, {s * 4.4f, 3.8f, -4.4f}, c.m("parede"), {}, {.colisao = true});
    c.caixa(f, {9.0f, 0.6f, 9.4f}, {0, 7.9f, -4.4f}, c.m("parede"));
    c.caixa(f, {4.4f, 2.6f, 2.2f}, {0, 1.3f, -7.4f}, c.m("pedra"), {}, {.colisao = true});
    // Stands 0.15 proud of the furnace's front at z = -6.3, so the glow isn't buried in the stone.
    // Its name and mark keep it available as a separate node.
    auto* brasa = c.caixa(f, {3.2f, 1.0f, 0.2f}, {0, 1.2f, -6.25f}, c.emissivo(hex(0xff6a1a), 4.5f));
    brasa->definir_nome("Brasa");
    nao_fundir(*brasa);
    chama(c, f, {-0.8f, 0.9f, -6.4f}, 1.0f);
    chama(c, f, {0.8f, 0.9f, -6.4f}, 0.9f);
    // Made with luz and not luz_noite, so it is neither hidden nor tied to the night group.
    luz(c, f, {0, 2.4f, -5.0f}, hex(0xff8a3a), 3.6f, 14.0f, true);
    c.modelo(f, "sobrevivencia/workbench-anvil.glb", {1.6f, 0, 3.2f}, 3.6f, 20.0f);
    // Repeats the anvil's position and 20 degree turn; move the two together.
    c.colisor(f, std::make_shared<motor::FormaCaixa>(), {1.6f, 0.6f, 3.2f}, {0, 20, 0}, {1.6f, 1.2f, 1.0f},
              true);
    c.modelo(f, "sobrevivencia/bucket.glb", {-1.4f, 0, 3.4f}, 3.0f);
    c.modelo(f, "sobrevivencia/resource-stone-large.glb", {-4.2f, 0, 4.4f}, 3.0f, 50.0f);
    // The dark back wall was made without collision, so this invisible box closes the cave on both
    // sides of the furnace.
    c.colisor(f, std::make_shared<motor::FormaCaixa>(), {0, 3.0f, -8.6f}, {}, {8.0f, 6.0f, 0.6f});
    return {{0.2f, 0, 3.4f}, 110.0f};
}

// centro and pe_escada are both in the parent's space, with y standing for z. The pieces are built
// around the platform's centre at ground level.
Fachadas::Mirante Fachadas::mirante(motor::No& pai, const Vetor2& centro, float largura, float fundo,
                                    float altura, const Vetor2& pe_escada) {
    auto* g = pai.criar_filho<motor::No3D>("Mirante");
    g->definir_posicao({centro.x, 0, centro.y});
    const float f = fundo * 0.5f;
    c.caixa(*g, {largura, altura, fundo}, {0, altura * 0.5f, 0}, c.m("pedra"), {}, {.colisao = true});
    c.caixa(*g, {largura + 0.6f, 0.3f, fundo + 0.6f}, {0, altura + 0.05f, 0}, c.m("laje"));
    c.ocluir(*g, {largura - 1.0f, altura - 0.5f, fundo - 1.0f}, {0, altura * 0.5f, 0});
    auto* parapeito = g->criar_filho<motor::No3D>("Parapeitos");
    parapeito->definir_posicao({0, altura, 0});
    const float m = largura * 0.5f;
    // Front in two pieces, then the two sides; the back gets none. The gap from -5.3 to 5.3 is
    // where the stairs arrive, so largura must exceed 10.6 or the front pieces would run backwards
    // into it.
    const std::array<std::pair<Vetor2, Vetor2>, 4> trechos{
        {{{-m, f}, {-5.3f, f}}, {{5.3f, f}, {m, f}}, {{-m, f}, {-m, -f}}, {{m, f}, {m, -f}}}};
    for (const auto& [a, b] : trechos) muro(c, *parapeito, a, b, 1.0f, 0.45f, c.m("pedra_clara"), true);
    // The stairs are children of the platform's node, so their foot has to be made relative to its
    // centre.
    const Vetor2 pe = pe_escada - centro;
    auto* escada_no = g->criar_filho<motor::No3D>("Escada");
    escada(c, *escada_no, {pe.x, 0, pe.y}, {0, altura, f - 0.2f}, 10.0f, true);
    c.cilindro(*g, 0.08f, 0.12f, 1.3f, 6, {-4.0f, altura + 0.65f, f - 1.4f}, c.m("bronze"));
    c.cilindro(*g, 0.12f, 0.08f, 1.2f, 8, {-4.0f, altura + 1.4f, f - 1.1f}, c.m("bronze"), {-70, 0, 0});
    for (float x : {3.0f, 6.0f}) c.modelo(*g, "vila/stall-bench.glb", {x, altura, f - 2.2f}, 2.4f, 180.0f);
    lanterna(*g, {-5.8f, altura, f - 0.6f}, true);
    lanterna(*g, {5.8f, altura, f - 0.6f}, false);
    fundir(c, *g);
    // The returned point is in the parent's space, not the node's, with y at the platform's
    // height.
    return {g, {centro.x, altura, centro.y}};
}

}  // namespace ididu
