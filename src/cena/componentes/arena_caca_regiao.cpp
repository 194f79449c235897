// RegiaoArenaCaca: a escolha da cidade, os dois palcos (fosso do pântano e galeria das cavernas) com as
// medidas e as sementes fixas, os pontos de interação com os anéis no chão, a hora com o céu na água e
// os dados do mapa.
#include "src/cena/componentes/arena_caca_regiao.hpp"

#include "motor/fisica/area.hpp"
#include "motor/fisica/forma.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/ambiente.hpp"
#include "motor/render/instancia_malha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/autoload/api.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/radazuzor.hpp"
#include "src/logica/cidades.hpp"
#include "src/logica/senhor_floresta.hpp"

#include <cmath>

namespace ididu {

using motor::Cor;
using motor::Valor;
using motor::Vetor3;

namespace {

constexpr float PI = 3.14159265358979f;
// Multiplying degrees by GRAU gives radians for sin and cos. The builders divide by it again where
// a node rotation is needed, since those are given in degrees.
constexpr float GRAU = PI / 180.0f;

Valor vetor(const Vetor3& v) {
    return Valor::array({v.x, v.y, v.z});
}

Valor cor_valor(const Cor& c) {
    return Valor::array({c.r, c.g, c.b});
}

}  // namespace

RegiaoArenaCaca::RegiaoArenaCaca()
    : motor::No3D("Regiao"), _agua_do_jogador(std::make_unique<AguaDoPantano>()) {}
RegiaoArenaCaca::~RegiaoArenaCaca() = default;

// Falls back to Cidades::PADRAO both when the Api service is not registered and when the
// character's city is not a known one, so the result can always be passed to construir.
std::string RegiaoArenaCaca::cidade_do_personagem() {
    if (auto* api = motor::Servicos::obter<Api>(std::string(Api::NOME_SERVICO))) {
        const std::string chave = Cidades::chave_de(api->personagem);
        if (Cidades::conhecida(chave)) return chave;
    }
    return std::string(Cidades::PADRAO);
}

void RegiaoArenaCaca::_pronto() {
    // If construir was already called by hand with a chosen city, entering the tree must not
    // rebuild the arena for the character's city.
    if (!_construida) construir(cidade_do_personagem());
}

// Can be called again to switch city. The old children are destroyed first and the state that
// pointed to them is reset, since the water, the flames and the player's water adapter would
// otherwise refer to dead nodes. An unknown city becomes the default one.
void RegiaoArenaCaca::construir(std::string_view cidade) {
    _construida = true;
    chave_cidade = Cidades::conhecida(cidade) ? std::string(cidade) : std::string(Cidades::PADRAO);
    regiao = Cidades::regiao(chave_cidade);
    const SenhorFloresta::Registro& lorde = SenhorFloresta::de(chave_cidade);
    nome_arena = lorde.arena;
    auto velhos = soltar_filhos();
    velhos.clear();
    pontos = Valor::object();
    cacadores = Valor::array();
    senhor = Valor::object();
    agua = nullptr;
    _agua_do_jogador->agua = nullptr;
    _chamas.clear();
    Construtor k(SEMENTE_KIT);
    k.materiais_padrao();
    k.chama_marcador = false;
    // The cycle has to exist before either stage is built, because both set its shadows, light
    // factors and fog.
    ciclo = criar_filho<CicloDia>("CicloDoDia");
    // Any region other than "pantano" gets the cave gallery.
    if (regiao == "pantano")
        _pantano(k);
    else
        _cavernas(k);
    for (auto& c : k.chamas) _chamas.push_back(c);
    // Runs last because it pushes the sky into the water and its reflections, which exist only
    // once the stage is finished.
    definir_hora(ciclo->hora());
}

// Returns null where the stage has no water, as in the caves, so the caller can tell the cases
// apart. The adapter belongs to this region, and its water changes with each construir.
AguaJogador* RegiaoArenaCaca::agua_do_jogador() const {
    return _agua_do_jogador->agua ? _agua_do_jogador.get() : nullptr;
}

// Only fills in data about the lord; no node is created here. Skin and accessories are left out
// when the record has none, so a reader must treat both keys as optional.
void RegiaoArenaCaca::_senhor(const Vetor3& pos, float yaw) {
    const SenhorFloresta::Registro& l = SenhorFloresta::de(chave_cidade);
    senhor = Valor::object();
    senhor["pos"] = vetor(pos);
    senhor["yaw"] = yaw;
    senhor["nome"] = l.nome;
    senhor["papel"] = l.papel;
    senhor["raca"] = l.raca;
    senhor["sexo"] = l.sexo;
    senhor["variante"] = l.variante;
    Valor ap = Valor::object();
    if (l.aparencia.pele) ap["pele"] = l.aparencia.pele->para_hex();
    if (!l.aparencia.acessorios.empty()) ap["acessorios"] = l.aparencia.acessorios;
    senhor["aparencia"] = ap;
}

// Registers the point twice: as data in pontos, which dados_mapa reads, and as an Area that
// carries the id in its "servico" meta. The position is stored as given but applied relative to
// pai, so the two agree only while pai stays at the origin, as Galeria and Fosso do.
void RegiaoArenaCaca::_ponto(motor::No3D& pai, const std::string& id, const std::string& nome,
                             const std::string& tipo, const Vetor3& pos, float raio, const Cor& cor,
                             Construtor& k) {
    Valor p = Valor::object();
    p["nome"] = nome;
    p["posicao"] = vetor(pos);
    p["tipo"] = tipo;
    pontos[id] = p;
    auto* area = pai.criar_filho<motor::Area>("Ponto_" + id);
    // The cylinder is 3 m tall, so lifting it by 1.5 m makes it start at the point's ground
    // height.
    area->definir_posicao(pos + Vetor3(0, 1.5f, 0));
    area->adicionar_forma(std::make_shared<motor::FormaCilindro>(raio, 3.0f));
    area->definir_camada_colisao(4);
    area->definir_mascara_colisao(2);
    area->definir_meta("servico", id);
    area->definir_meta("nome", nome);
    area->definir_meta("tipo", tipo);
    area->adicionar_ao_grupo(std::string(GRUPO_PONTOS));
    // The ring has a fixed size and does not follow raio, so changing the trigger radius leaves
    // the drawing as it is. It sits 6 cm above the ground and is flattened to a tenth of its
    // height.
    auto* anel =
        k.malha(pai, motor::malha_toro(1.0f, 1.16f, 32, 4), pos + Vetor3(0, 0.06f, 0),
                k.emissivo(cor, 0.35f, 0.35f, {.somar = true}), Vetor3(0), Vetor3(1, 0.1f, 1), false);
    anel->definir_nome("Anel_" + id);
    anel->definir_meta("nao_fundir", true);
}

// Builds around the origin with the ground at y = 0: cages to the north (negative z), the way out
// to the south. Random draws come from k.rng in sequence, so adding, removing or reordering one
// changes the pieces built after it.
void RegiaoArenaCaca::_cavernas(Construtor& k) {
    centro_arena = Vetor3(0);
    chegada = Vetor3(0, 0.1f, 9);
    porta_jaula = Vetor3(0, 0, -15.6f);
    parada_fera = Vetor3(0, 0, -3);
    ciclo->sombras(true, 40);
    ciclo->definir_fator_ambiente(0.5f);
    ciclo->definir_fator_sol(0.55f);
    if (auto& amb = ciclo->ambiente()) {
        amb->nevoa_ligada = true;
        amb->nevoa_densidade = 0.008f;
        amb->exposicao = 0.8f;
    }
    auto* g = criar_filho<motor::No3D>("Galeria");
    auto pedra = k.material_ruido(Cor::hex("5a5048"), Cor::hex("3e3832"), 3.0f, Vetor3(0.25f));
    auto parede = k.material_ruido(Cor::hex("4a423a"), Cor::hex("2e2924"), 2.0f, Vetor3(0.15f));
    auto areia = k.material_ruido(Cor::hex("463b29"), Cor::hex("5c4e36"), 6.0f, Vetor3(0.4f));
    auto ferro = k.material(Cor::hex("2b2a28"), 0.5f, 0.8f);
    k.cilindro(*g, 26, 26, 1, 48, Vetor3(0, -0.5f, 0), pedra);
    // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, level with the drawn
    // stone floor. The sand disc rises 4 cm above that and has no collider of its own here.
    k.colisor(*g, std::make_shared<motor::FormaCaixa>(Vetor3(60, 1, 60)), Vetor3(0, -0.5f, 0), Vetor3(0),
              Vetor3(60, 1, 60));
    k.cilindro(*g, RAIO_CLAREIRA, RAIO_CLAREIRA, 0.04f, 48, Vetor3(0, 0.02f, 0), areia);
    // 24 stones at 15 degrees close the full circle. Stone 6 is at 90 degrees, so it stands at
    // (11.6, 0.25, 0), turned by the same angle to follow the ring.
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 15.0f * GRAU;
        const Vetor3 p(std::sin(a) * 11.6f, 0.25f, std::cos(a) * 11.6f);
        k.caixa(
            *g, Vetor3(1.4f, 0.5f, 0.9f), p, pedra,
            Vetor3(static_cast<float>(k.rng.real(-4, 4)), a / GRAU, static_cast<float>(k.rng.real(-4, 4))));
    }
    for (int i = 0; i < 28; ++i) {
        const float a = static_cast<float>(i) * (360.0f / 28.0f) * GRAU;
        const Vetor3 dir(std::sin(a), 0, std::cos(a));
        // Leaves the southern gap for the exit. Only block 0 (x = 0) is dropped: block 1, at about
        // 12.9 degrees, already has x = 4.2. The test comes before the random draws, so widening
        // the gap also changes the heights of the later blocks.
        if (std::abs(dir.x * 19) < 3.5f && dir.z > 0) continue;
        const float h = static_cast<float>(k.rng.real(12, 18));
        // The centre is at half the height, so the block stands on the floor whatever h was drawn.
        // These wall blocks ask for collision, unlike the smaller rocks set 1.6 m further in.
        const Vetor3 p = dir * 19.0f + Vetor3(0, h * 0.5f, 0);
        k.caixa(*g, Vetor3(4.8f, h, 3.0f), p, parede,
                Vetor3(static_cast<float>(k.rng.real(-3, 3)), a / GRAU, 0), {.colisao = true});
        const float hr = h * static_cast<float>(k.rng.real(0.3, 0.6));
        k.caixa(
            *g, Vetor3(3.2f, hr, 1.4f), dir * (19.0f - 1.6f) + Vetor3(0, h / 5.0f, 0), pedra,
            Vetor3(static_cast<float>(k.rng.real(-6, 6)), a / GRAU + static_cast<float>(k.rng.real(-12, 12)),
                   static_cast<float>(k.rng.real(-6, 6))));
    }
    const float xs[3] = {-6, 0, 6};
    for (int c = 0; c < 3; ++c) {
        const bool meio = c == 1;
        const float largura = meio ? 4.2f : 3.4f, passo = meio ? 0.45f : 0.375f;
        k.caixa(*g, Vetor3(largura, 3.6f, 0.3f), Vetor3(xs[c], 1.8f, -16.4f - 0.5f),
                k.material(Cor::hex("120e0a")));
        for (int b = 0; b < 9; ++b) {
            // The middle cage is open: bars 3 to 5 are left out, which leaves 1.8 m between bar 2
            // at x = -0.9 and bar 6 at x = 0.9. porta_jaula lies in front of this gap, so the two
            // should move together.
            if (meio && b >= 3 && b <= 5) continue;
            k.cilindro(*g, 0.06f, 0.06f, 3.4f, 8,
                       Vetor3(xs[c] + (static_cast<float>(b) - 4) * passo, 1.7f, -16.4f), ferro);
        }
        // The front of the dark panel is at z = -16.75. Eyes centred at -16.8 with radius 0.07
        // stick out about 2 cm, so pushing them further back would hide them.
        for (int o : {-1, 1}) {
            auto* olho = k.malha(*g, motor::malha_esfera(0.07f, 0.14f, 10, 5),
                                 Vetor3(xs[c] + static_cast<float>(o) * 0.18f, 1.3f, -16.8f),
                                 k.emissivo(Cor::hex("e06040"), 2.0f), Vetor3(0), Vetor3(1), false);
            olho->definir_nome("Olho");
        }
    }
    _ponto(*g, "jaula", "Soltar a próxima fera", "jaula", Vetor3(0, 0, -10), 2.4f, Cor::hex("5fae7a"), k);
    for (int s : {-1, 1}) {
        const Vetor3 p(static_cast<float>(s) * 9, 3.7f, -15.5f);
        k.caixa(*g, Vetor3(0.12f, 0.6f, 0.5f), p - Vetor3(0, 0.3f, 0.2f), ferro);
        chama(k, *g, p, 0.8f);
        luz(k, *g, p + Vetor3(0, 0.4f, 0.5f), Cor::hex("ffb35a"), 2.4f, 14, true)->sombra = false;
    }
    placa(k, *g, nome_arena, Vetor3(0, 4.6f, -16), 8.0f, "pedra");
    // A lintel over the gap left in the wall: it covers x from -4 to 4 and starts at y = 6.4,
    // leaving the passage below free.
    k.caixa(*g, Vetor3(8, 1.6f, 6), Vetor3(0, 7.2f, 19.5f), parede);
    const std::string volta = "Voltar a " + Cidades::nome(chave_cidade);
    placa(k, *g, volta, Vetor3(0, 5.2f, 16.6f), 6.0f, "pedra", 0.95f, 180.0f);
    _ponto(*g, "voltar", volta, "voltar", Vetor3(0, 0, 15.5f), 2.4f, Cor::hex("b8963e"), k);
    for (int s : {-1, 1}) {
        const Vetor3 p(static_cast<float>(s) * 3.2f, 3.2f, 16.2f);
        chama(k, *g, p, 0.7f);
        luz(k, *g, p + Vetor3(0, 0.4f, -0.4f), Cor::hex("ff9b4f"), 1.8f, 10, true)->sombra = false;
    }
    _senhor(Vetor3(7, 0, -12.5f), -30);
    // Runs after the last piece has been added to g, so that the whole gallery goes through one
    // fusion.
    fundir(k, *g, true);
}

// Heights follow three levels: LEITO for the bed, NIVEL_AGUA for the water and ALTURA_ILHA for the
// island, while the cage platform sits at a fixed 1.6. The water is created before the exits and
// the pier because both add to it, and the reflections come last.
void RegiaoArenaCaca::_pantano(Construtor& k) {
    centro_arena = Vetor3(0, ALTURA_ILHA, 0);
    chegada = Vetor3(0, 1.35f, 8);
    porta_jaula = Vetor3(0, ALTURA_ILHA, -10);
    parada_fera = Vetor3(0, ALTURA_ILHA, -2.6f);
    ciclo->sombras(true, 45);
    ciclo->definir_nuvens(0.85);
    // Névoa baixa fraca: na densidade da tabela (0,5) este renderizador deixa a água e a ilha brancas.
    ciclo->nevoa_baixa(NIVEL_AGUA + 0.6, 0.05);
    ciclo->definir_tom_nevoa(Cor(0.74f, 0.8f, 0.84f));
    ciclo->definir_fator_ambiente(1.1f);
    if (auto& amb = ciclo->ambiente()) {
        amb->nevoa_ligada = true;
        amb->nevoa_densidade = 0.011f;
        amb->nevoa_efeito_ceu = 0.45f;
    }
    auto* g = criar_filho<motor::No3D>("Fosso");
    auto lama = k.material_ruido(Cor::hex("4a4030"), Cor::hex("33291d"), 3.0f, Vetor3(0.2f));
    auto pisada = k.material(Cor::hex("3a3522"));
    auto madeira = k.material(Cor::hex("3b2c1e"));
    auto madeira_seca = k.material(Cor::hex("5a4530"));
    auto osso = k.material(Cor::hex("d8ccb0"), 0.7f);
    // As margens do kit de madeira são de turfa: a mesma lama da ilha.
    k.mat["turfa"] = lama;
    // Leito, água e ilha.
    auto* leito = k.colisor(*g, std::make_shared<motor::FormaCaixa>(Vetor3(200, 1, 200)),
                            Vetor3(0, LEITO - 0.5f, 0), Vetor3(0), Vetor3(200, 1, 200));
    leito->definir_nome("ColisaoDoLeito");
    // A água do kit do pântano: zona de vau em volta da ilha (e do cais, mais abaixo), saídas de lama,
    // céu do ciclo e os reflexos dos fogos depois da fusão.
    auto* ag = criar_filho<Agua>("Agua");
    // The area runs from -70 to 70 on both axes, the same 140 by 140 as the drawn bed below it.
    // The bed's collider is larger, at 200 by 200.
    ag->montar(motor::Retangulo(-70, -70, 140, 140), NIVEL_AGUA, LEITO);
    // Without a shape the zone would allow the whole water. This circle limits standing to the
    // island plus the 8 m margin, and the pier adds a second shape further down.
    ag->adicionar_circulo(motor::Vetor2(0), RAIO_CLAREIRA + Agua::FOLGA);
    agua = ag;
    _agua_do_jogador->agua = ag;
    // Created once the "turfa" entry has been replaced, so the mud banks it builds can use the
    // island's mud. It keeps its own list of fires, read at the end next to k.chamas.
    Kit kit(k);
    k.malha(*g, motor::malha_plano(motor::Vetor2(140, 140)), Vetor3(0, LEITO + 0.01f, 0),
            k.material(Cor::hex("1e1a12")), Vetor3(0), Vetor3(1), false);
    // Centring the 1.55 m cylinder 0.775 below ALTURA_ILHA puts its top exactly at that height.
    // The drawn side slopes out to 12.2 at the bottom, while the collider is a straight cylinder
    // with the top radius.
    auto* ilha = k.cilindro(*g, RAIO_CLAREIRA, 12.2f, 1.55f, 48, Vetor3(0, ALTURA_ILHA - 0.775f, 0), lama);
    ilha->definir_nome("PisoDoFosso");
    k.colisor_cilindro(*g, RAIO_CLAREIRA, 1.55f, Vetor3(0, ALTURA_ILHA - 0.775f, 0));
    for (int i = 0; i < 16; ++i) {
        const float rx = static_cast<float>(k.rng.real(0.6, 1.4)),
                    rz = static_cast<float>(k.rng.real(0.7, 1.6));
        const float a = static_cast<float>(k.rng.real(0, 2 * PI)), d = static_cast<float>(k.rng.real(0.5, 9));
        // The disc is 2 cm thick and centred 1.1 cm up, so its underside clears the mud by 1 mm
        // and the two faces don't flicker. With a base radius of 1, rx and rz are the ellipse's
        // radii in metres.
        k.cilindro(*g, 1, 1, 0.02f, 16, Vetor3(std::sin(a) * d, ALTURA_ILHA + 0.011f, std::cos(a) * d),
                   pisada)
            ->definir_escala(Vetor3(rx, 1, rz));
    }
    // Seis saídas de lama e o anel de estacas com as aberturas.
    std::vector<Vetor3> bordas;
    for (int i = 0; i < 6; ++i) {
        // The exits fall at 30, 90, 150, 210, 270 and 330 degrees, which keeps them off the pier
        // at 0 and the cages at 180.
        const float ang = (30.0f + 60.0f * static_cast<float>(i)) * GRAU;
        const Vetor3 dir(std::sin(ang), 0, std::cos(ang));
        bordas.push_back(dir * RAIO_CLAREIRA);
        // Each bank returns the exit it offers, and the water's nearest-exit search works on this
        // list. A bank added without the push would be drawn but not found.
        ag->saidas.push_back(kit.margem_de_lama(*g, dir * 10.8f + Vetor3(0, ALTURA_ILHA, 0),
                                                motor::Vetor2(dir.x, dir.z), LEITO, 3.6f));
    }
    auto* estacas = g->criar_filho<motor::No3D>("Estacas");
    for (int i = 0; i < 30; ++i) {
        const float a = static_cast<float>(i) * 12.0f * GRAU;
        const Vetor3 p(std::sin(a) * 10.5f, ALTURA_ILHA, std::cos(a) * 10.5f);
        // Opens the ring towards the pier and the cages. Stakes are 12 degrees apart, so the
        // neighbours of the central one have x of about 2.2 and go too, while the next, at 4.3,
        // stay: three are missing on each side. The loop below also clears those within 2.4 m of a
        // mud exit.
        bool aberta = std::abs(p.x) < 3 && std::abs(p.z) > 9;
        for (const Vetor3& b : bordas) aberta = aberta || std::hypot(p.x - b.x, p.z - b.z) < 2.4f;
        if (aberta) continue;
        const float h = static_cast<float>(k.rng.real(1.8, 2.8));
        const Vetor3 giro(static_cast<float>(k.rng.real(-8, 8)), 0, static_cast<float>(k.rng.real(-8, 8)));
        auto* e = k.cilindro(*estacas, 0.02f, 0.13f, h, 6, p + Vetor3(0, h * 0.5f, 0), madeira, giro);
        e->definir_nome("Estaca");
        e->adicionar_ao_grupo(std::string(GRUPO_OBSTACULO));
        // The index counts positions on the ring, not stakes standing, so a multiple of 4 that
        // falls in an opening gets no bone.
        if (i % 4 == 0) {
            auto* o = k.malha(*estacas, motor::malha_esfera(0.2f, 0.4f, 12, 6), p + Vetor3(0, h, 0), osso);
            o->definir_nome("Osso");
            o->adicionar_ao_grupo(std::string(GRUPO_OBSTACULO));
        }
    }
    // O tablado das jaulas, a escada e as três jaulas.
    const float zt = -(RAIO_CLAREIRA + 2.6f);
    k.caixa(*g, Vetor3(12, 0.4f, 5), Vetor3(0, 1.6f - 0.2f, zt), madeira_seca, Vetor3(0), {.colisao = true})
        ->definir_nome("TabladoDasJaulas");
    k.caixa(*g, Vetor3(3, 0.2f, 1.0f), Vetor3(0, (ALTURA_ILHA + 1.6f) * 0.5f, -10.8f), madeira_seca,
            Vetor3(-20, 0, 0), {.colisao = true});
    const float xs[3] = {-4, 0, 4};
    for (int c = 0; c < 3; ++c) {
        const bool meio = c == 1;
        const Vetor3 tam = meio ? Vetor3(3.2f, 2.6f, 2.6f) : Vetor3(2.6f, 2.0f, 2.2f);
        const Vetor3 base(xs[c], 1.6f, -14);
        auto* jaula = g->criar_filho<motor::No3D>("Jaula");
        k.caixa(*jaula, Vetor3(tam.x, 0.12f, tam.z), base + Vetor3(0, tam.y, 0), madeira);
        // Seven bars over six steps. The small tolerance keeps the last bar when the repeated
        // float additions end slightly above tam.x / 2.
        for (float x = -tam.x / 2; x <= tam.x / 2 + 1e-3f; x += tam.x / 6) {
            // In the middle cage the step is about 0.53, so the bars at -0.53, 0 and 0.53 are
            // skipped. The test precedes both calls, which opens the back as well as the front.
            if (meio && std::abs(x) < 0.9f) continue;  // a porta aberta
            k.cilindro(*jaula, 0.05f, 0.05f, tam.y, 6, base + Vetor3(x, tam.y / 2, tam.z / 2), madeira);
            k.cilindro(*jaula, 0.05f, 0.05f, tam.y, 6, base + Vetor3(x, tam.y / 2, -tam.z / 2), madeira);
        }
        if (c == 0)
            for (int o : {-1, 1})
                k.malha(*jaula, motor::malha_esfera(0.06f, 0.12f, 8, 4),
                        base + Vetor3(static_cast<float>(o) * 0.15f, 0.9f, 0),
                        k.emissivo(Cor::hex("e06040"), 2.0f), Vetor3(0), Vetor3(1), false);
    }
    for (int s : {-1, 1}) {
        const Vetor3 p(static_cast<float>(s) * 2.2f, 1.6f, -11.6f);
        k.cilindro(*g, 0.06f, 0.08f, 2.4f, 6, p + Vetor3(0, 1.2f, 0), madeira);
        chama(k, *g, p + Vetor3(0, 2.5f, 0), 0.6f);
        luz(k, *g, p + Vetor3(0, 2.8f, 0), Cor::hex("ffa050"), 1.6f, 10, true)->sombra = false;
    }
    placa(k, *g, nome_arena, Vetor3(0, 4.85f, -12.4f), 7.0f);
    _ponto(*g, "jaula", "Soltar a próxima fera", "jaula", Vetor3(0, ALTURA_ILHA, -8.8f), 2.4f,
           Cor::hex("5fae7a"), k);
    _senhor(Vetor3(5.4f, 1.6f, -12.2f), -25);
    // Only adds a record to cacadores and creates no figure. The skin goes as an array of r, g and
    // b here, while _senhor writes a hex text, so the two need different reading.
    auto cacador = [&](const Vetor3& p, float yaw, const char* anim, int var, const Cor& pele, Valor acess) {
        Valor c = Valor::object();
        c["pos"] = vetor(p);
        c["yaw"] = yaw;
        c["animacao"] = anim;
        c["variante"] = var;
        c["pele"] = cor_valor(pele);
        c["acessorios"] = std::move(acess);
        cacadores.push_back(c);
    };
    cacador(Vetor3(-5.6f, 1.6f, -12.4f), 20, "idle", 1, Cor(0.46f, 0.55f, 0.36f),
            Valor::array({"manto", "lanca"}));
    cacador(Vetor3(2.2f, 1.6f, -15.8f), 180, "interact-right", 4, Cor(0.52f, 0.5f, 0.4f),
            Valor::array({"cesto"}));
    // Troféus a leste e troncos molhados.
    for (int i = 0; i < 9; ++i)
        k.cilindro(*g, 0.14f, 0.18f, 3.2f, 8,
                   Vetor3(13.2f, ALTURA_ILHA - 0.6f + 1.6f, -4 + static_cast<float>(i)), madeira);
    // The two bones hang at different heights: 3.45 for the larger one at z = -2 and 3.25 for the
    // smaller one at z = 2.
    for (auto [z, e] : {std::pair{-2.0f, 1.0f}, std::pair{2.0f, 0.8f}})
        k.malha(*g, motor::malha_esfera(0.35f * e, 0.5f * e, 12, 6), Vetor3(12.9f, z > 0 ? 3.25f : 3.45f, z),
                osso);
    for (int i = 0; i < 3; ++i)
        k.cilindro(*g, 0.35f, 0.35f, 2.4f, 10, Vetor3(-8.8f, 1.55f, 3 + 1.5f * static_cast<float>(i)),
                   madeira, Vetor3(0, 0, 90));
    // O cais ao sul com a volta para a cidade.
    const std::string volta = "Voltar a " + Cidades::nome(chave_cidade);
    // The pier runs from z = 10.2 to 26.2, starting over the island so that there is no gap to
    // cross. Its top is 5 mm above ALTURA_ILHA, which keeps the overlapping faces apart.
    k.caixa(*g, Vetor3(3.2f, 0.25f, 16), Vetor3(0, ALTURA_ILHA - 0.12f, 10.2f + 8), madeira_seca, Vetor3(0),
            {.colisao = true});
    // Uses the pier's own ends and half its 3.2 m width plus the margin, 9.6 m in all. If the pier
    // is moved or resized, this segment has to follow, or the wading zone will no longer match it.
    ag->adicionar_segmento(motor::Vetor2(0, 10.2f), motor::Vetor2(0, 26.2f), 1.6f + Agua::FOLGA);
    for (int s : {-1, 1}) {
        k.caixa(*g, Vetor3(0.08f, 0.08f, 16),
                Vetor3(static_cast<float>(s) * 1.55f, ALTURA_ILHA + 0.9f, 18.2f), madeira);
        const Vetor3 p(static_cast<float>(s) * 1.9f, ALTURA_ILHA, 11.8f);
        k.cilindro(*g, 0.06f, 0.08f, 2.2f, 6, p + Vetor3(0, 1.1f, 0), madeira);
        chama(k, *g, p + Vetor3(0, 2.3f, 0), 0.5f);
    }
    placa(k, *g, volta, Vetor3(0, 4.25f, 12.2f), 5.4f, "madeira", 0.95f, 180.0f);
    _ponto(*g, "voltar", volta, "voltar", Vetor3(0, ALTURA_ILHA, 14.2f), 2.2f, Cor::hex("b8963e"), k);
    k.caixa(*g, Vetor3(1.0f, 0.5f, 3.2f), Vetor3(3.6f, 0.85f, 17.2f), madeira, Vetor3(0, 12, 0))
        ->definir_escala(Vetor3(2.2f * 0.45f));
    // Braziers stand at 45, 135, 225 and 315 degrees, away from the axis between pier and cages.
    // The first is at about (6.8, 6.8).
    for (int i = 0; i < 4; ++i) {
        const float a = (45.0f + 90.0f * static_cast<float>(i)) * GRAU;
        braseiro(k, *g, Vetor3(std::sin(a) * 9.6f, ALTURA_ILHA, std::cos(a) * 9.6f), 1.0f);
    }
    // Vegetação do gerador próprio: árvores perto e ao longe, juncos na borda da água.
    auto* veg = criar_filho<motor::No3D>("Vegetacao");
    // A separate generator with its own seed: extra draws in the scenery above don't move the
    // trees, and changes here don't alter the stakes.
    Construtor kv(SEMENTE_VEGETACAO);
    auto tronco = kv.material(Cor::hex("2e2418"));
    auto folha = kv.material(Cor::hex("2f3a22"));
    auto folha_longe = kv.material(Cor::hex("3a4634"));
    int feitas = 0;
    // Counts planted trees, not attempts: a position over the pier's corridor is rejected and
    // drawn again, so there are 26 in the end. Each rejection still uses up two draws.
    while (feitas < 26) {
        const float a = static_cast<float>(kv.rng.real(0, 2 * PI)),
                    d = static_cast<float>(kv.rng.real(22, 44));
        const Vetor3 p(std::sin(a) * d, LEITO, std::cos(a) * d);
        if (std::abs(p.x) < 5 && p.z > 0) continue;
        const float e = static_cast<float>(kv.rng.real(0.9, 1.4)),
                    h = static_cast<float>(kv.rng.real(0.95, 1.2));
        // The trunk's centre is at half its height, so it stands on the bed. With e and h at 1 it
        // ends at 7 m, inside a crown that spans 5.9 to 9.1 m.
        kv.cilindro(*veg, 0.25f * e, 0.4f * e, 7 * e * h, 8, p + Vetor3(0, 3.5f * e * h, 0), tronco);
        kv.malha(*veg, motor::malha_esfera(2.4f * e, 3.2f * e * h, 10, 6), p + Vetor3(0, 7.5f * e * h, 0),
                 folha);
        ++feitas;
    }
    for (int i = 0; i < 140; ++i) {
        // The reeds are about 0.045 radians apart and the jitter is at most 0.02 either way, so
        // neighbours can't swap places and no wide gaps appear.
        const float a = 2 * PI * static_cast<float>(i) / 140 + static_cast<float>(kv.rng.real(-0.02, 0.02));
        const float d = 19 + static_cast<float>(kv.rng.real(-0.6, 1.8));
        const float e = static_cast<float>(kv.rng.real(1, 1.5));
        kv.cilindro(*veg, 0.01f, 0.05f, 1.4f * e, 4,
                    Vetor3(std::sin(a) * d, NIVEL_AGUA + 0.7f * e, std::cos(a) * d), folha_longe);
    }
    // Distant cones, 58 to 72 m out, close off the horizon. They stand on the bed and are at least
    // 14.5 m tall (e = 1.4).
    for (int i = 0; i < 60; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / 60 + static_cast<float>(kv.rng.real(-0.03, 0.03));
        const float d = static_cast<float>(kv.rng.real(58, 72)),
                    e = static_cast<float>(kv.rng.real(1.4, 2.0));
        const Vetor3 p(std::sin(a) * d, LEITO, std::cos(a) * d);
        kv.malha(*veg, motor::malha_cilindro(0, 2.6f * e, 9 * e * 1.15f, 8),
                 p + Vetor3(0, 4.5f * e * 1.15f, 0), folha_longe, Vetor3(0), Vetor3(1), false);
    }
    veg->adicionar_ao_grupo("s1_vegetacao");
    fundir(kv, *veg, true);
    fundir(k, *g, true);
    // Collects the world positions from both fire lists, skipping nodes that no longer exist. This
    // has to be complete before montar_reflexos, which creates one reflection per entry and does
    // not see later additions.
    for (const auto& f : k.chamas)
        if (motor::No3D* n = f.obter()) ag->fogos.push_back(n->transformacao_global().origem);
    for (const auto& f : kit.fogos)
        if (motor::No3D* n = f.obter()) ag->fogos.push_back(n->transformacao_global().origem);
    ag->montar_reflexos();
}

// Does nothing before construir has created the cycle. The hour is read back from the cycle rather
// than taken from h, so the water gets the colours of the hour actually in force. In the caves
// agua is null and only the cycle changes.
void RegiaoArenaCaca::definir_hora(double h) {
    if (!ciclo) return;
    ciclo->definir_hora(h);
    // O céu da hora na água: topo e horizonte com o tom do céu, o reflexo mais forte à noite.
    if (auto* a = dynamic_cast<Agua*>(agua)) {
        const ChaveCiclo c = CicloDia::_cores(ciclo->hora());
        const float noite = ciclo->fator_noite();
        const Cor tom = ciclo->tom_ceu();
        // The sky's brightness in the water goes from 0.42 by day to 0.55 at full night. The night
        // factor is passed on as well, since the water uses it for the strength of the fire
        // reflections.
        a->definir_ceu(c.topo * tom, c.horizonte * tom, 0.42f + (0.55f - 0.42f) * noite, noite);
    }
}

Valor RegiaoArenaCaca::dados_mapa() const {
    Valor d = Valor::object();
    d["nome_area"] = nome_arena;
    d["limites"] = Valor::array({-30, -30, 60, 60});
    Valor lugares = Valor::array();
    // The order is fixed and a point not yet registered is left out, so a call before construir
    // lists just the clearing. Ids must match those given to _ponto.
    for (const char* id : {"voltar", "jaula"}) {
        if (!pontos.contains(id)) continue;
        const Valor& p = pontos[id];
        const Valor pos = motor::ler_lista(p, "posicao");
        Valor l = Valor::object();
        l["id"] = id;
        l["nome"] = motor::ler_texto(p, "nome");
        // The map is flat: it takes x and z from the stored [x, y, z] and uses 0 where a value is
        // missing. The swamp's return point becomes [0, 14.2].
        l["pos"] = Valor::array({pos.size() > 0 ? pos[0] : Valor(0), pos.size() > 2 ? pos[2] : Valor(0)});
        // The map's type is chosen from the id; the "tipo" stored in the point is not used here.
        l["tipo"] = std::string(id) == "voltar" ? "portal" : "trilha";
        l["em_breve"] = false;
        lugares.push_back(l);
    }
    Valor c = Valor::object();
    c["id"] = "clareira";
    c["nome"] = nome_arena;
    c["pos"] = Valor::array({centro_arena.x, centro_arena.z});
    c["tipo"] = "lugar";
    c["em_breve"] = false;
    lugares.push_back(c);
    d["lugares"] = lugares;
    return d;
}

void RegiaoArenaCaca::_processar(double delta) {
    _tempo += delta;
    int i = 0;
    for (auto& f : _chamas) {
        if (motor::No3D* c = f.obter()) {
            Vetor3 e = c->escala();
            // Replaces the height scale with a value between 0.88 and 1.12 and leaves x and z
            // alone. Speed (7 to 11 radians per second) and phase depend on the index, so the
            // flames don't pulse together: flame 6 runs at 8 with phase 6.
            e.y = 1.0f + 0.12f * static_cast<float>(std::sin(_tempo * (7 + i % 5) + i));
            c->definir_escala(e);
        }
        // Advances for vanished flames too, so the others keep their rhythm when one is removed.
        ++i;
    }
}

}  // namespace ididu
