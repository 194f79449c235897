// CidadeCaixas: a tabela de lotes, as ruas, os prédios de caixa, os moradores e o mapa.
#include "src/cena/cidade_caixas.hpp"

#include "motor/render/instancia_malha.hpp"
#include "motor/render/material.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/senhor_floresta.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace ididu {

namespace {

// Builds a whole small city from constant tables: street nodes and the streets joining them, lots
// with their attendants, and residents. One pass places the boxes and, from the same rows, fills
// the records for places, landmarks and residents, and gathers the nodes and edges of the route
// graph, which is built once all of them are known. The tables refer to each other by text id, so
// an id changed in one must change in the others. The city key changes colours and races but not
// the layout, and a fixed seed drives the random choices.
struct Atendente {
    std::string_view nome, papel, raca, sexo;
    int variante;
};

// pos is where the player arrives, not where the building stands; the building, attendant and sign
// are placed from it along rumo, which must have length 1 for those distances to hold. liga is the
// id of the street node the lot joins. predio is all zeros for the two lots that get an arena or a
// gate instead of a building.
struct Lote {
    std::string_view id, nome, nome_menu, tipo, estado, parte, bairro, secao, site, liga;
    motor::Vetor2 pos;
    // Do lugar para o prédio (unitário no plano).
    motor::Vetor2 rumo;
    motor::Vetor3 predio;  // largura (ao longo da frente), altura, fundo
    Atendente atendente;
};

// The row order is also the order of lotes() and of the places on the map. Empty race and sex fall
// back to Dwarf and masculino, and the forest row has its attendant filled in from the city's lord
// record.
constexpr std::array<Lote, 7> LOTES = {{
    {"cabana",
     "Cabana de Cura",
     "Curandeira",
     "cura",
     "aberto",
     "2.19.0",
     "praca",
     "Praça da Bigorna",
     "Cura a Vida pelo preço do nível.",
     "oeste",
     {-16, -4},
     {-1, 0},
     {9, 5, 8},
     {"Dagna Pedrabranca", "Curandeira", "Dwarf", "feminino", 1}},
    {"banco",
     "Banco dd Ididu",
     "Banco",
     "banco",
     "aberto",
     "2.19.0",
     "praca",
     "Praça da Bigorna",
     "Depósitos e saques do saldo único.",
     "leste",
     {16, -4},
     {1, 0},
     {9, 6, 8},
     {"Thrain Contamoedas", "Banqueiro", "Dwarf", "masculino", 2}},
    {"praca",
     "Praça da Cerveja",
     "Praça da Cerveja",
     "cerveja",
     "aberto",
     "3B",
     "praca",
     "Praça da Bigorna",
     "Uma bebida por dia com o efeito do barril.",
     "norte",
     {0, -18},
     {0, -1},
     {10, 4, 6},
     {"Tobrecht", "Taberneiro da praça", "Human", "masculino", 3}},
    {"treino",
     "Campo de Treino",
     "Treinamento",
     "treino",
     "aberto",
     "3C",
     "arena",
     "Bairro da Arena",
     "Desafio ao mestre do nível.",
     "sudoeste",
     {-16, 20},
     {-1, 0},
     {0, 0, 0},
     {"Halvaren", "Treinador dos guerreiros", "Human", "masculino", 4}},
    {"floresta",
     "Posto de Caça",
     "Floresta",
     "cacadores",
     "aberto",
     "4",
     "caca",
     "Portão dos Caçadores",
     "Caça na floresta da cidade.",
     "sudeste",
     {16, 20},
     {1, 0},
     {7, 4, 7},
     {"", "", "", "", 0}},
    {"forja",
     "Forja de Armas",
     "Ferreiro",
     "armas",
     "em_breve",
     "S1",
     "forjas",
     "Rua das Forjas",
     "Compra e venda de armas.",
     "noroeste",
     {-14, -24},
     {-1, 0},
     {8, 5, 8},
     {"", "Ferreira de armas", "Dwarf", "feminino", 5}},
    {"saida",
     "Saída",
     "Sair",
     "saida",
     "aberto",
     "2.19.0",
     "portao",
     "Portão da Cidade",
     "Sair do cliente 3D.",
     "portao",
     {0, 52},
     {0, 1},
     {0, 0, 0},
     {"", "Guarda do portão", "Human", "masculino", 0}},
}};

struct NoRua {
    std::string_view id;
    motor::Vetor2 pos;
};

constexpr std::array<NoRua, 9> RUAS_NOS = {{{"centro", {0, 0}},
                                            {"norte", {0, -12}},
                                            {"sul", {0, 26}},
                                            {"oeste", {-10, 0}},
                                            {"leste", {10, 0}},
                                            {"sudoeste", {-10, 20}},
                                            {"sudeste", {10, 20}},
                                            {"portao", {0, 48}},
                                            {"noroeste", {-10, -24}}}};

// Both ends must be ids from RUAS_NOS, and must lie at different points, since the passers-by
// normalise the vector between them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> RUAS = {{{"centro", "norte"},
                                                                                 {"centro", "sul"},
                                                                                 {"centro", "oeste"},
                                                                                 {"centro", "leste"},
                                                                                 {"oeste", "sudoeste"},
                                                                                 {"leste", "sudeste"},
                                                                                 {"sudoeste", "sul"},
                                                                                 {"sudeste", "sul"},
                                                                                 {"sul", "portao"},
                                                                                 {"norte", "noroeste"}}};

// olha_para is a point to look at, not a direction. The guard at (-4, 50) looking at (-4, 40) gets
// d = (0, -10) and so a yaw of 180 degrees.
struct Morador {
    std::string_view bairro, nome, raca, sexo, animacao;
    motor::Vetor2 pos, olha_para;
    int variante;
    float velocidade;
};

constexpr std::array<Morador, 6> MORADORES = {{
    {"praca", "Moradores na praça", "Human", "feminino", "idle", {-4, 6}, {0, 0}, 1, 1.0f},
    {"praca", "Vendedor de pão", "Dwarf", "masculino", "interact-right", {6, -6}, {0, 0}, 3, 1.0f},
    {"portao", "Guardas do portão", "Human", "masculino", "idle", {-4, 50}, {-4, 40}, 4, 1.0f},
    {"portao", "Guardas do portão", "Human", "masculino", "idle", {4, 50}, {4, 40}, 5, 1.0f},
    {"arena", "Aprendizes", "Elf", "feminino", "attack-melee-right", {-27, 16}, {-28, 20}, 2, 1.2f},
    {"caca", "Caçadores", "Human", "masculino", "emote-yes", {23, 25}, {16, 20}, 1, 1.0f},
}};

// Rumo em graus de `de` olhando para `para` (0 = +z).
float rumo_graus(motor::Vetor2 de, motor::Vetor2 para) {
    const motor::Vetor2 d = para - de;
    return motor::graus(std::atan2(d.x, d.y));
}

// Plan y becomes world z; the y parameter is the height.
motor::Vetor3 no_chao(motor::Vetor2 p, float y = 0.0f) {
    return motor::Vetor3(p.x, y, p.y);
}

}  // namespace

// The key is checked before it is moved from, and an unknown one falls back to the default city,
// so the lookups by _chave work with a key from that choice.
CidadeCaixas::CidadeCaixas(std::string chave, int moradores_extra)
    : ConstrutorCidade("Cidade"),
      _chave(Cidades::conhecida(chave) ? std::move(chave) : "vovededuv"),
      _extra(moradores_extra) {}

void CidadeCaixas::_pronto() {
    _recomecar();
    _montar();
}

// The order matters in places: the cycle is created first and given its hour again at the end,
// nodes and edges pile up until the well is in, and the extra residents draw from the kit's
// generator last. A new random draw placed before them would move them all.
void CidadeCaixas::_montar() {
    Construtor kit(SEMENTE);
    // As placas usam o bronze e a madeira da paleta da cidade.
    kit.materiais_cidade();
    const bool pantano = _chave == "radazuzor";
    auto chao = kit.material(pantano ? motor::Cor(0.22f, 0.27f, 0.16f) : motor::Cor(0.36f, 0.42f, 0.26f));
    auto rua = kit.material(pantano ? motor::Cor(0.34f, 0.27f, 0.18f) : motor::Cor(0.55f, 0.52f, 0.46f));
    auto parede = kit.material(pantano ? motor::Cor(0.4f, 0.3f, 0.2f) : motor::Cor(0.78f, 0.72f, 0.6f));
    auto telhado = kit.material(pantano ? motor::Cor(0.28f, 0.22f, 0.14f) : motor::Cor(0.55f, 0.24f, 0.18f));
    auto pedra = kit.material(motor::Cor(0.5f, 0.5f, 0.52f));

    ciclo = criar_filho<CicloDia>("CicloDoDia");

    // Chão com colisão e cerca baixa na borda: ninguém sai do mapa.
    kit.caixa(*this, {160, 1, 160}, {0, -0.5f, 0}, chao, {}, {.colisao = true});
    // Sides 0 and 1 are the walls at x = -78 and +78, sides 2 and 3 those at z = -78 and +78. The
    // ground reaches 80, so the walls stand just inside its edge.
    for (int lado = 0; lado < 4; ++lado) {
        const bool em_x = lado < 2;
        const float s = lado % 2 == 0 ? -1.0f : 1.0f;
        kit.caixa(*this, em_x ? motor::Vetor3(1, 1.2f, 160) : motor::Vetor3(160, 1.2f, 1),
                  em_x ? motor::Vetor3(s * 78, 0.6f, 0) : motor::Vetor3(0, 0.6f, s * 78), pedra, {},
                  {.colisao = true});
    }
    // Praça redonda e ruas calçadas (sem colisão: o chão já segura).
    kit.cilindro(*this, 9, 9, 0.06f, 32, {0, 0.03f, 0}, rua);
    std::vector<std::pair<std::string, motor::Vetor2>> nos;
    for (const NoRua& n : RUAS_NOS) nos.emplace_back(std::string(n.id), n.pos);
    std::vector<std::pair<std::string, std::string>> ruas;
    for (const auto& [a, b] : RUAS) {
        ruas.emplace_back(std::string(a), std::string(b));
        motor::Vetor2 pa, pb;
        for (const NoRua& n : RUAS_NOS) {
            if (n.id == a) pa = n.pos;
            if (n.id == b) pb = n.pos;
        }
        const motor::Vetor2 d = pb - pa;
        const motor::Vetor2 meio = (pa + pb) * 0.5f;
        // The extra 4 m is the street's own width, 2 m past each node, so that streets meeting at
        // an angle leave no notch at the junction. Centro to norte is 12 m long: the slab measures
        // 16, is centred at z = -6 and runs from z = 2 to -14.
        kit.caixa(*this, {4.0f, 0.05f, glm::length(d) + 4.0f}, no_chao(meio, 0.025f), rua,
                  {0, motor::graus(std::atan2(d.x, d.y)), 0});
    }

    // Lotes: registro do lugar, prédio, atendente, gatilho, anel e nó no grafo.
    const SenhorFloresta::Registro& senhor = SenhorFloresta::de(_chave);
    for (const Lote& l : LOTES) {
        const std::string id(l.id);
        _lotes.push_back(id);
        Valor p = Valor::object();
        p["nome"] = std::string(l.nome);
        p["nome_menu"] = std::string(l.nome_menu);
        p["posicao"] = ponto3(no_chao(l.pos));
        p["estado"] = std::string(l.estado);
        p["parte"] = std::string(l.parte);
        p["bairro"] = std::string(l.bairro);
        p["tipo"] = std::string(l.tipo);
        p["site"] = std::string(l.site);
        p["secao"] = std::string(l.secao);
        Atendente a = l.atendente;
        if (id == "floresta")
            a = Atendente{senhor.nome, senhor.papel, senhor.raca, senhor.sexo, senhor.variante};
        std::string raca(a.raca.empty() ? "Dwarf" : a.raca);
        // In the swamp city the table's attendants all become Troll, while the forest lord keeps
        // the race of his own record.
        if (pantano && id != "floresta") raca = "Troll";
        // The attendant stands 3 m from the place towards the building and looks back at it. For
        // the cabin at (-16, -4) with rumo (-1, 0) that is (-19, -4), with a yaw of 90 degrees.
        const motor::Vetor2 spot = l.pos + l.rumo * 3.0f;
        Valor at = Valor::object();
        at["nome"] = std::string(a.nome);
        at["papel"] = std::string(a.papel);
        at["raca"] = raca;
        at["sexo"] = std::string(a.sexo.empty() ? "masculino" : a.sexo);
        at["variante"] = a.variante;
        at["aparencia"] = Valor::object();
        at["pos"] = ponto3(no_chao(spot));
        at["yaw"] = rumo_graus(spot, l.pos);
        p["atendente"] = std::move(at);
        if (id == "treino") {
            // Gives (-28, 20), the very point the apprentice in MORADORES looks at; moving the lot
            // means changing that row too. The yaw of 90 faces +x, back to the lot.
            const motor::Vetor2 centro = l.pos + l.rumo * 12.0f;
            Valor arena = Valor::object();
            arena["centro"] = ponto3(no_chao(centro));
            arena["yaw"] = 90.0;
            arena["raio"] = 6.0;
            p["arena"] = std::move(arena);
            Valor mestre = Valor::object();
            const motor::Vetor2 mp = l.pos + motor::Vetor2(-6, 5);
            mestre["pos"] = ponto3(no_chao(mp));
            mestre["yaw"] = rumo_graus(mp, l.pos);
            p["mestre"] = std::move(mestre);
            // Cerca do ringue: postes de pedra em volta do centro, sem fechar a entrada.
            for (int i = 0; i < 12; ++i) {
                // Post 3 would stand at 90 degrees, on the +z side at (-28, 26.5). Without it,
                // posts 2 and 4 are 6.5 m apart, centre to centre, against about 3.4 m between
                // neighbours.
                if (i == 3) continue;
                const float ang = motor::TAU * static_cast<float>(i) / 12.0f;
                kit.caixa(*this, {0.4f, 1.1f, 0.4f},
                          no_chao(centro + motor::Vetor2(std::cos(ang), std::sin(ang)) * 6.5f, 0.55f), pedra,
                          {}, {.colisao = true, .objeto = true});
            }
        } else if (id == "saida") {
            const motor::Vetor2 g = l.pos + l.rumo * 4.0f;
            kit.caixa(*this, {1.2f, 5, 1.2f}, no_chao(g + motor::Vetor2(-4, 0), 2.5f), pedra, {},
                      {.colisao = true});
            kit.caixa(*this, {1.2f, 5, 1.2f}, no_chao(g + motor::Vetor2(4, 0), 2.5f), pedra, {},
                      {.colisao = true});
            // The posts are 5 m tall, so a beam 1 m thick centred at 5.5 rests on top of them. Its
            // 9.5 m width passes their outer faces, at 4.6 m on each side, by a little.
            kit.caixa(*this, {9.5f, 1, 1.4f}, no_chao(g, 5.5f), telhado);
        } else {
            // Prédio de caixa com telhado mais largo, a frente voltada para o lugar.
            const float giro = rumo_graus(l.rumo, motor::Vetor2(0.0f));
            // Half the depth is added so that the front wall stands 4.5 m from the place whatever
            // the building's size. The cabin, 8 m deep, is centred 8.5 m away, at (-24.5, -4). The
            // attendant at 3 m is therefore outside, in front of the wall.
            const motor::Vetor2 c = l.pos + l.rumo * (4.5f + l.predio.z * 0.5f);
            kit.caixa(*this, l.predio, no_chao(c, l.predio.y * 0.5f), parede, {0, giro, 0},
                      {.colisao = true});
            // Half a metre of eaves on each side. The 0.6 m slab is centred 0.3 m above the wall
            // top, so it rests on it.
            kit.caixa(*this, {l.predio.x + 1.0f, 0.6f, l.predio.z + 1.0f}, no_chao(c, l.predio.y + 0.3f),
                      telhado, {0, giro, 0});
            const motor::Vetor2 frente = l.pos + l.rumo * 4.4f;
            // The sign hangs 0.1 m in front of the wall, at 3.4 m or lower on a low building: a
            // height of 5 gives 3.4, a height of 4 gives 3.2.
            placa(kit, *this, l.nome, no_chao(frente, std::min(3.4f, l.predio.y - 0.8f)), 6.0f, "madeira",
                  0.95f, giro);
        }
        // The trigger takes the finished record, so this must come before p is moved into pontos
        // below.
        _gatilho(id, p);
        _anel(no_chao(l.pos));
        // The prefixes keep lots and landmarks apart from the plain ids of the street nodes in the
        // one graph.
        nos.emplace_back("lote:" + id, l.pos);
        ruas.emplace_back("lote:" + id, std::string(l.liga));
        pontos[id] = std::move(p);
    }

    // O poço é o marco da praça.
    const motor::Vetor2 poco(5, 5);
    kit.cilindro(*this, 1.1f, 1.2f, 0.9f, 16, no_chao(poco, 0.45f), pedra);
    // The drawn cylinder brings no collision of its own, so a collider of the same height and the
    // wider radius goes in the same spot.
    kit.colisor_cilindro(*this, 1.2f, 0.9f, no_chao(poco, 0.45f), true);
    Valor m = Valor::object();
    m["nome"] = "Poço da Praça";
    m["pos"] = ponto2(poco);
    m["tipo"] = "marco";
    marcos["poco"] = std::move(m);
    nos.emplace_back("marco:poco", poco);
    ruas.emplace_back("marco:poco", "centro");
    // Built only now, because the lots and the well add their nodes and edges along the way.
    // Anything added to nos or ruas after this line would not enter the graph.
    _grafo = RotasCidade::de_dados(nos, ruas);
    _grafo_montado = true;

    // Moradores: os fixos dos bairros e, sob pedido, mais gente espalhada pelas ruas.
    auto morador = [this](std::string_view bairro, std::string_view nome, std::string_view raca,
                          std::string_view sexo, std::string_view animacao, motor::Vetor2 pos, float yaw,
                          int variante, float velocidade) {
        // Only a record is made here; no figure is placed in the scene by this step. The views
        // from the tables are copied into strings.
        Valor r = Valor::object();
        r["bairro"] = std::string(bairro);
        r["nome"] = std::string(nome);
        r["pos"] = ponto3(no_chao(pos));
        r["yaw"] = yaw;
        r["raca"] = std::string(raca);
        r["sexo"] = std::string(sexo);
        r["variante"] = variante;
        r["aparencia"] = Valor::object();
        r["animacao"] = std::string(animacao);
        r["velocidade"] = velocidade;
        npcs_ambiente.push_back(std::move(r));
    };
    for (const Morador& mo : MORADORES)
        morador(mo.bairro, mo.nome, pantano ? "Troll" : mo.raca, mo.sexo, mo.animacao, mo.pos,
                rumo_graus(mo.pos, mo.olha_para), mo.variante, mo.velocidade);
    static constexpr std::array<std::string_view, 4> RACAS = {"Human", "Dwarf", "Elf", "Troll"};
    for (int i = 0; i < _extra; ++i) {
        // Both bounds are included, hence the size minus one.
        const auto& [a, b] = RUAS[kit.rng.inteiro(0, static_cast<int>(RUAS.size()) - 1)];
        motor::Vetor2 pa, pb;
        for (const NoRua& n : RUAS_NOS) {
            if (n.id == a) pa = n.pos;
            if (n.id == b) pb = n.pos;
        }
        // Staying between 10% and 90% of the street keeps passers-by off its two end nodes.
        const float t = kit.rng.real(0.1f, 0.9f);
        const motor::Vetor2 d = glm::normalize(pb - pa);
        const float lado = kit.rng.inteiro(0, 1) == 0 ? -3.0f : 3.0f;
        // (-d.y, d.x) is d turned by a quarter, so lado moves the person sideways. Streets are 4 m
        // wide, so 3 m from the middle is 1 m beyond the edge. From centro to norte, d = (0, -1)
        // gives (1, 0), and lado = 3 puts the person at x = 3.
        const motor::Vetor2 pos = pa + (pb - pa) * t + motor::Vetor2(-d.y, d.x) * lado;
        morador("ruas", "Passantes", RACAS[static_cast<size_t>(i) % RACAS.size()],
                i % 2 ? "feminino" : "masculino", i % 3 == 0 ? "emote-yes" : "idle", pos,
                kit.rng.real(-180.0f, 180.0f), i % 6, 1.0f);
    }

    // The hour does not change; it is applied again because the cycle was created before the rest
    // of the city.
    ciclo->definir_hora(ciclo->hora());
}

Valor CidadeCaixas::dados_mapa() const {
    Valor d = Valor::object();
    d["nome_area"] = Cidades::nome(_chave);
    // Corner x and z, then width and depth: the same square as the 160 m ground slab centred at
    // the origin. Change both together.
    d["limites"] = Valor::array({-80, -80, 160, 160});
    d["forma"] = "retangulo";
    d["lugares"] = _lugares_do_mapa(_lotes);
    return d;
}

}  // namespace ididu
