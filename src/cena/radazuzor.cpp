// RadazuzorCidade: montagem da aldeia (água, chegada, portal, casas, praça, ruas, saídas) e o contrato.
#include "src/cena/radazuzor.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

#include "motor/fisica/forma.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/galeria_pantano.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/figura_modelo.hpp"

namespace ididu {

using motor::Vetor2;
using motor::Vetor3;
using namespace radazuzor;

namespace {

// Células da fusão só nos grupos que cobrem a cidade inteira (ruas, saídas, água): grandes o bastante para
// poucas chamadas, pequenas para o recorte por vista. Os grupos de um lugar só fundem por material.
constexpr float CELULA = 96.0f;

// The y of the plane point becomes the world's z, and the height comes separately, by default that
// of the boardwalk.
Vetor3 no_deck(const Vetor2& p, float y = TABUADO) {
    return Vetor3(p.x, y, p.y);
}

// Visita o nó e todos os descendentes.
void visitar(motor::No& n, const std::function<void(motor::No&)>& f) {
    // The node comes before its children. The callback runs while the parent's child list is being
    // walked, so it should change properties or marks and not add or remove siblings.
    f(n);
    for (motor::No* c : n.filhos()) visitar(*c, f);
}

// Os grupos de peças paradas que a fusão junta, todos de uma vez: as mesmas madeiras, palhas e cordas da
// chegada, do portal, das casas, da praça, das ruas, das saídas, das torres e dos bairros viram uma malha
// por material e por célula.
bool grupo_fundido(std::string_view nome) {
    // Compares the start of the name, so "Torre1" and "Torre2" both match "Torre". Renaming a
    // group built below takes it out of the fusion without any error.
    for (std::string_view g :
         {"Chegada", "Portal", "Casas", "Praca", "Passarelas", "SaidasDaAgua", "Torre", "Bairro_", "Fundida"})
        if (nome.rfind(g, 0) == 0) return true;
    return false;
}

}  // namespace

// --- água do jogador ---

bool AguaDoPantano::na_agua(const Vetor3& pes) const {
    // Until _agua_e_leito sets the pointer, nobody counts as being in the water.
    return agua && agua->na_agua(pes);
}
bool AguaDoPantano::dentro(const Vetor2& p) const {
    // Without water any point is inside and ponto_permitido gives back the same point, so movement
    // is not blocked.
    return !agua || agua->dentro(p);
}
Vetor2 AguaDoPantano::ponto_permitido(const Vetor2& p) const {
    return agua ? agua->ponto_permitido(p) : p;
}
void AguaDoPantano::agitar(const Vetor3& pos, bool forte) {
    if (agua) agua->agitar(pos, forte);
}
void AguaDoPantano::respingo(const Vetor3& pos, float forca) {
    if (agua) agua->respingo(pos, forca);
}
float AguaDoPantano::nivel() const {
    return agua ? agua->nivel : NIVEL_AGUA;
}

// --- construtor ---

RadazuzorCidade::RadazuzorCidade(std::string nome, Vista vista)
    : ConstrutorCidade(std::move(nome)), _vista(vista) {}

RadazuzorCidade::~RadazuzorCidade() = default;

void RadazuzorCidade::_pronto() {
    _montar();
}

// Builds the whole city in a fixed order. The steps share state through members: the occupied
// shapes, the planned exits, the water pointer, the landmarks and the kit's fires, and a step
// moved up would find them empty.
void RadazuzorCidade::_montar() {
    // 1. Do zero: o editor pode montar de novo a mesma cidade.
    _recomecar();
    ocupado.clear();
    saidas_planejadas.clear();
    arvores.clear();
    juncos.clear();
    vagalumes.clear();
    sem_saida.clear();
    _aneis.clear();
    _ossos.clear();
    // A raw pointer into the previous assembly. While it is null, the checks in AguaDoPantano
    // answer for the missing water.
    _agua_do_jogador.agua = nullptr;
    _carroca = nullptr;
    trabalhadores.clear();
    carroca = Carroca();
    tempo = 0.0;

    // 2. Kits na ordem do pântano; as chamas viram marcadores desenhados juntos no fim.
    _kits = std::make_unique<KitsPantano>(SEMENTE_KIT);
    // Has to be on before the first piece is built, because _fogo draws the flames from the
    // markers gathered by the kit.
    _kits->k.chama_marcador = true;
    ciclo = criar_filho<CicloDia>("CicloDoDia");

    // 3. Luz e névoa do pântano.
    ciclo->sombras(true, 65.0);
    ciclo->definir_nuvens(0.8);
    // Névoa baixa rala: mais densa, o renderizador encobre a água inteira de branco.
    ciclo->nevoa_baixa(NIVEL_AGUA + 0.5, 0.05);
    ciclo->definir_tom_nevoa(motor::Cor(0.78f, 0.84f, 0.9f));
    ciclo->definir_tom_ceu(motor::Cor(0.92f, 0.94f, 1.0f));
    ciclo->definir_fator_sol(0.8f);
    ciclo->definir_fator_ambiente(1.15f);
    ciclo->definir_fator_estrelas(0.3f);
    if (const auto& amb = ciclo->ambiente()) {
        amb->nevoa_ligada = true;
        amb->nevoa_densidade = 0.0055f;
        amb->nevoa_efeito_ceu = 0.35f;
    }
    ciclo->definir_hora(ciclo->hora());

    // 4–5. Ocupação e saídas planejadas vêm antes de qualquer peça: todo o resto as lê.
    ocupado = formas_ocupadas();
    saidas_planejadas = planejar_saidas(ocupado);

    // First among the pieces, because _saidas_da_agua and _reflexos_e_camadas use the water
    // pointer without testing it.
    _agua_e_leito();
    _chegada();
    _portal();
    _casas();
    _praca();
    _ruas();
    _lugares();
    _saidas_da_agua();
    _marcas_de_entrada();
    _vegetacao();
    _vida();
    _moradores();
    _trabalhadores();
    _reflexos_e_camadas();
    _fogo();
    // Comes after _reflexos_e_camadas and _fogo, which read the fires and markers of the loose
    // pieces, and before the graph, which needs no pieces.
    _fundir_cidade();
    _montar_grafo();

    // 22. Brilhos que seguem a hora.
    if (auto j = std::dynamic_pointer_cast<motor::MaterialPadrao>(_kits->k.mat["janela"]))
        ciclo->registrar_brilho(j, 0.25f, 2.4f);
    if (_kits->kit->brilho_cogumelos) ciclo->registrar_brilho(_kits->kit->brilho_cogumelos, 0.12f, 1.1f);
    // The city's own definir_hora and not the cycle's: it also runs _tingir_agua, so the water and
    // the fireflies match the hour from the start.
    definir_hora(ciclo->hora());

    // Só a raiz de cena põe câmera: dentro do fundo da entrada a câmera é a do fundo.
    const bool raiz_de_cena = !pai() || (arvore() && pai() == arvore()->raiz());
    if (!raiz_de_cena) return;
    if (_vista == Vista::CHEGADA) {
        auto* cam = criar_filho<motor::Camera3D>("Camera");
        cam->definir_posicao(Vetor3(9, 9.5f, 122));
        cam->olhar_para(Vetor3(0, 3.5f, 80));
        cam->fov = Escala::CAMERA_FOV;
        cam->tornar_atual();
    } else if (_vista == Vista::MAPA) {
        // De cima, norte (−z) no alto da figura, cobrindo x −125 a 125 e z −90 a 160, ao meio-dia e sem
        // névoa: a figura é o chão da cidade, não o tempo que faz.
        definir_hora(12.0);
        if (const auto& amb = ciclo->ambiente()) {
            amb->nevoa_ligada = false;
            amb->nevoa_altura_ligada = false;
        }
        // The moving life and the workers are hidden so that they are not printed on the map
        // picture.
        if (auto* vida = obter_no("Vida")) vida->definir_visivel(false);
        if (auto* gente = obter_no("Trabalhadores")) gente->definir_visivel(false);
        const float altura = 600.0f;
        auto* cam = criar_filho<motor::Camera3D>("Camera");
        // The z of 35 is the middle of -90 to 160, and -90 degrees looks straight down. The area
        // must stay equal to area_imagem in dados_mapa, or the points drawn on the map shift away
        // from the picture.
        cam->definir_posicao_rotacao(Vetor3(0, altura, 35), Vetor3(-90, 0, 0));
        // Angle that fits 125 m to either side of the centre at boardwalk height: twice the arc
        // tangent of 125 over the distance from camera to deck. The great height keeps it narrow,
        // near 23 degrees, so tall pieces lean little in the picture.
        cam->fov = motor::graus(2.0f * std::atan(125.0f / (altura - TABUADO)));
        // Has to exceed the 600 m of height, or the ground itself would be cut off.
        cam->longe = 2000.0f;
        cam->tornar_atual();
    }
}

void RadazuzorCidade::_agua_e_leito() {
    Construtor& k = _kits->k;
    auto* g = criar_filho<motor::No3D>("Pantano");
    // AREA: x −200 a 200, z −220 a 200.
    const motor::Retangulo area(-200, -220, 400, 420);
    const Vetor2 c = area.centro();
    // The box is 1 m high and centred half a metre under LEITO, so its top is exactly the bed
    // where feet stand.
    auto* lama = k.caixa(*g, Vetor3(area.tamanho.x + 200, 1.0f, area.tamanho.y + 200),
                         Vetor3(c.x, LEITO - 0.5f, c.y), k.m("lama"), Vetor3(0), {.colisao = true});
    lama->definir_nome("ColisaoDaLama");
    lama->sombra = false;
    Agua* agua = g->criar_filho<Agua>("Agua");
    agua->montar(area, NIVEL_AGUA, LEITO);
    // Worked out from ocupado, already filled at this point. _saidas_da_agua later tests the
    // decks' exits against this zone.
    agua->zona = zona_de_vau(ocupado);
    _agua_do_jogador.agua = agua;
    // A estrada de turfa: o topo fica a 1,2 de z 111 a 161.
    auto* estrada = k.caixa(*g, Vetor3(7.0f, 1.8f, 50.0f), Vetor3(0, 0.3f, 136), k.m("turfa"), Vetor3(0),
                            {.colisao = true});
    estrada->definir_nome("Estrada");
    Kit::LoteDuplo estacas;
    for (int i = 0; i < 12; ++i) {
        const float s = i % 2 == 0 ? -1.0f : 1.0f;
        // Stakes alternate sides, 3.8 m apart, from z 112 to 153.8, and stand 0.4 m outside the
        // road's edge.
        const Vetor3 pe(3.9f * s, 1.7f - 0.7f, 112 + 3.8f * float(i));
        // Inclinadas 6° para o meio da estrada.
        const float inc = std::tan(motor::radianos(6.0f)) * 1.4f;
        Kit::tronco(estacas, pe, pe + Vetor3(-s * inc, 1.4f, 0), 0.26f, 0.2f, 6);
    }
    Kit::concluir(*g, estacas, k.m("madeira_molhada"), "EstacasDaEstrada");
    // Fused here on its own, without shadows: "Pantano" is not among the groups of grupo_fundido,
    // so _fundir_cidade leaves it out.
    fundir(k, *g, OpcoesFusao{.sombras = false, .celula = CELULA});
}

void RadazuzorCidade::_chegada() {
    Construtor& k = _kits->k;
    Kit& kit = *_kits->kit;
    auto* g = criar_filho<motor::No3D>("Chegada");
    kit.fuligem_em.push_back(Vetor3(-8.3f, TABUADO, 97));
    kit.escada(*g, Vetor3(0, NIVEL_ESTRADA, 111), Vetor3(0, TABUADO, 104.3f), CHEGADA_LARGURA, false);

    // A passarela da chegada em duas metades (cada uma fundida e recortada por si), com os vãos da
    // passarela inteira.
    const Passarela inteira{RUA_CHEGADA, *no_rua("chegada"), *no_rua("portal_s"), CHEGADA_LARGURA};
    const float L = glm::length(inteira.b - inteira.a), meio = L / 2;
    // Openings are measured in metres from the start of the whole walkway, and are split between
    // the halves further down.
    const auto vaos = aberturas(inteira, ocupado, saidas_planejadas);
    const Vetor2 m = (inteira.a + inteira.b) * 0.5f;
    OpcoesPassarela perto, longe;
    perto.braseiros_cada = longe.braseiros_cada = 8.0f;
    // The free ends belong to the outer tips. At the middle join both halves use 0, so the parapet
    // goes on without a gap.
    perto.pontas_livres[0] = 0.3f;
    perto.pontas_livres[1] = 0.0f;
    longe.pontas_livres[0] = 0.0f;
    longe.pontas_livres[1] = 1.2f;
    // An opening across the middle goes to both halves, and in the far one its distances count
    // from the join. With L 20, an opening from 8 to 12 stays 8 to 12 in the near half and becomes
    // -2 to 2 in the far one.
    for (const AberturaParapeito& v : vaos) {
        if (v.de < meio) perto.aberturas.push_back(v);
        if (v.ate > meio) longe.aberturas.push_back({v.lado, v.de - meio, v.ate - meio, v.trecho});
    }
    kit.passarela(*g->criar_filho<motor::No3D>("ChegadaPerto"), {inteira.a, m}, CHEGADA_LARGURA, TABUADO,
                  perto);
    kit.passarela(*g->criar_filho<motor::No3D>("ChegadaLonge"), {m, inteira.b}, CHEGADA_LARGURA, TABUADO,
                  longe);

    // A rua elevada 5 até a praça.
    const Rua& r5 = RUAS[5];
    // Without a stretch left between the two nodes, no walkway is laid.
    if (auto t = trecho(*no_rua(r5.de), *no_rua(r5.ate))) {
        OpcoesPassarela o;
        o.braseiros_cada = 8.0f;
        o.aberturas = aberturas({5, t->first, t->second, r5.largura}, ocupado, saidas_planejadas);
        kit.passarela(*g, {t->first, t->second}, r5.largura, TABUADO, o);
    }
    for (const auto& [a, b] : RAMAIS) {
        OpcoesPassarela o;
        o.parapeito = false;
        kit.passarela(*g, {a, b}, 3.0f, TABUADO, o);
    }
    // Platforms are picked by position in the table: 0 is the square, 1 the portal, 2 the
    // clothesline and 3 the end of the quay. Reordering PLATAFORMAS would swap their places.
    const Plataforma& varal = PLATAFORMAS[2];
    kit.plataforma(*g, varal.centro, varal.tamanho, varal.deck, "PlataformaDoVaral");
    kit.varal(*g, Vetor3(-9, TABUADO, 96.2f), 90.0f, 5.0f, true);
    kit.lanterna(*g, Vetor3(-4.8f, 3.7f, 99.6f), true);
    const Plataforma& cais = PLATAFORMAS[3];
    kit.plataforma(*g, cais.centro, cais.tamanho, cais.deck, "PontaDoCais");
    kit.guindaste(*g, Vetor3(15.2f, TABUADO, 101.5f), 180.0f);
    auto* barcos = criar_filho<motor::No3D>("Canoas");
    const std::pair<Vetor2, float> canoas[] = {{{9.5f, 102.6f}, 95},
                                               {{17.8f, 97.5f}, 10},
                                               {{-6.2f, 88}, -80},
                                               {{-13.5f, 103.5f}, 60},
                                               {{7.5f, 74}, -100}};
    // The hull sits 0.12 m under the water level. The canoes have a group of their own outside the
    // fusion, so that they can still move one by one.
    for (const auto& [p, giro] : canoas) kit.canoa(*barcos, no_deck(p, NIVEL_AGUA - 0.12f), giro);
    for (size_t i = 0; i < TORRES.size(); ++i) {
        // The name has to start with "Torre" to enter the fusion. The tower is set on the bed, not
        // on the deck.
        auto* t = criar_filho<motor::No3D>("Torre" + std::to_string(i + 1));
        kit.torre(*t, no_deck(TORRES[i].pos, LEITO), TORRES[i].altura, TORRES[i].giro);
    }
    // Postes da entrada com braseiro no topo.
    Kit::LoteDuplo postes, cordas;
    for (float s : {-1.0f, 1.0f}) {
        // The post goes from 0.1 to 3.0 in height, and the brazier rests just above it, at 3.05.
        const Vetor3 pe(2.7f * s, 0.1f, 104.6f);
        Kit::tronco(postes, pe, pe + Vetor3(0, 2.9f, 0), 0.3f, 0.27f, 9);
        Kit::amarracao(cordas, pe + Vetor3(0, 2.55f, 0), 0.28f, 5);
        Kit::amarracao(cordas, pe + Vetor3(0, 1.8f, 0), 0.29f, 3);
        kit.braseiro(*g, Vetor3(2.7f * s - 0.05f * s, 3.05f, 104.6f), 0.0f, 1.25f);
    }
    Kit::concluir(*g, postes, k.m("madeira_molhada"), "PostesDaEntrada");
    Kit::concluir(*g, cordas, k.m("corda"), "CordasDaEntrada", false, Kit::TELA_LONGE_CORDAS);
}

void RadazuzorCidade::_portal() {
    Kit& kit = *_kits->kit;
    auto* g = criar_filho<motor::No3D>("Portal");
    const Plataforma& p = PLATAFORMAS[1];
    OpcoesPlataforma op;
    // Path points count from the platform's centre, so this one crosses it from edge to edge along
    // z.
    op.caminhos.push_back({Vetor2(0, -p.tamanho.y / 2), Vetor2(0, p.tamanho.y / 2), 4.0f});
    kit.plataforma(*g, p.centro, p.tamanho, p.deck, "PlataformaDoPortal", op);
    // The two stairs climb towards each other, from z 79.5 and from z 60.5, up to the portal's
    // raised floor.
    kit.escada(*g, Vetor3(0, TABUADO, 79.5f), Vetor3(0, NIVEL_PORTAL, 76), 5.0f, true);
    kit.escada(*g, Vetor3(0, TABUADO, 60.5f), Vetor3(0, NIVEL_PORTAL, 64), 4.4f, true);
    auto* arco = g->criar_filho<motor::No3D>("Arco");
    arco->definir_posicao(Vetor3(0, NIVEL_PORTAL, 71.5f));
    const RegistroPortal rp = kit.portal(*arco, 9.0f);
    Valor m = Valor::object();
    m["nome"] = "Portal de Radazuzor";
    // The same z as the arch above. The landmark is what destino_de, the map and the route graph
    // know of the portal, so moving the arch means moving this too.
    m["pos"] = ponto2(Vetor2(0, 71.5f));
    m["tipo"] = "marco";
    m["abertura"] = rp.abertura;
    marcos["portal"] = std::move(m);
    kit.escada(*g, Vetor3(-7.6f, NIVEL_PORTAL, 66), Vetor3(-11.4f, 3.6f, 66), 2.4f, true);
}

void RadazuzorCidade::_casas() {
    Kit& kit = *_kits->kit;
    auto* g = criar_filho<motor::No3D>("Casas");
    for (const Casa& c : CASAS) {
        auto* n = g->criar_filho<motor::No3D>("Casa_" + std::string(c.id));
        // The house's origin lies on the bed, and the floor height goes apart in piso.
        n->definir_posicao_rotacao(no_deck(c.pos, LEITO), Vetor3(0, c.giro, 0));
        OpcoesCasa o;
        o.largura = c.largura;
        o.prof = c.prof;
        o.piso = c.piso;
        o.telhado = c.telhado;
        o.varanda = c.varanda;
        o.janelas = c.janelas;
        o.andar_de_cima = c.andar_de_cima;
        o.fumaca = c.fumaca;
        // A house without a lantern gets a count of zero, whatever number its row holds.
        o.lanternas = c.lanterna ? c.lanternas : 0;
        o.lanterna = c.lanterna;
        kit.casa(*n, o);
    }
    kit.escada(*g, Vetor3(6.6f, TABUADO, 80), Vetor3(9.6f, 3.0f, 80), 2.2f, true);
}

void RadazuzorCidade::_praca() {
    Kit& kit = *_kits->kit;
    Pantano& p = *_kits->pantano;
    const Plataforma& pl = PLATAFORMAS[0];
    OpcoesPlataforma op;
    // Two paths 30 m long cross at the centre, and a third, shorter and wider, passes south of it.
    // They are in the platform's coordinates.
    op.caminhos.push_back({Vetor2(-15, 0), Vetor2(15, 0), 4.0f});
    op.caminhos.push_back({Vetor2(0, -15), Vetor2(0, 15), 4.0f});
    op.caminhos.push_back({Vetor2(-3, 4), Vetor2(3, 4), 6.0f});
    // A plataforma da praça em coordenadas da própria praça (centro na origem do grupo).
    auto* g = criar_filho<motor::No3D>("Praca");
    // The group moves in the plane but stays at height 0, so its children use world heights such
    // as TABUADO and local x and z.
    g->definir_posicao(no_deck(pl.centro, 0.0f));
    kit.plataforma(*g, Vetor2(0), pl.tamanho, pl.deck, "Deck", op);
    p.totem(*g, Vetor3(0, TABUADO, -8.25f), 8.6f, "GrandeTotem");
    Valor totem = Valor::object();
    totem["nome"] = "Grande totem";
    // The map and the routes use world positions, so the square's centre is added to the local
    // place of the totem.
    totem["pos"] = ponto2(pl.centro + Vetor2(0, -8.25f));
    totem["tipo"] = "marco";
    marcos["totem"] = std::move(totem);
    // In world coordinates, unlike the bonfire on the next line: it is the same point, the local
    // (0, 1.5) plus the square's centre.
    kit.fuligem_em.push_back(Vetor3(pl.centro.x, TABUADO, pl.centro.y + 1.5f));
    p.fogueira(*g, Vetor3(0, TABUADO, 1.5f));
    Valor fogueira = Valor::object();
    fogueira["nome"] = "Fogueira da praça";
    fogueira["pos"] = ponto2(pl.centro + Vetor2(0, 1.5f));
    fogueira["tipo"] = "marco";
    marcos["fogueira"] = std::move(fogueira);
    // Mirrors the pieces across the square's axis; the braziers end up at its four corners.
    for (float s : {-1.0f, 1.0f}) {
        p.estaca_trofeus(*g, Vetor3(12.5f * s, TABUADO, -5.25f), 4.4f);
        p.estaca_trofeus(*g, Vetor3(12.5f * s, TABUADO, 8.25f), 4.0f);
        kit.braseiro(*g, Vetor3(14 * s, TABUADO, -14), 1.6f, 1.1f);
        kit.braseiro(*g, Vetor3(14 * s, TABUADO, 14), 1.6f, 1.1f);
    }
    kit.varal(*g, Vetor3(-11.5f, TABUADO, -3), 90.0f, 4.4f, false);
    kit.cranio_fera(*g, Vetor3(0, 8.1f, -7.35f), 0.7f);
    auto* escadas = g->criar_filho<motor::No3D>("EscadasDaPraca");
    kit.escada(*escadas, Vetor3(14.2f, TABUADO, -12), Vetor3(18.2f, 4.6f, -12), 2.4f, true);
    kit.escada(*escadas, Vetor3(-14.6f, TABUADO, 10), Vetor3(-19, 3.4f, 10), 2.4f, true);
    kit.escada(*escadas, Vetor3(-10, TABUADO, -14.6f), Vetor3(-10, 3.8f, -20.8f), 2.4f, true);
    kit.escada(*escadas, Vetor3(7, TABUADO, -14.6f), Vetor3(7, 3.2f, -21.8f), 2.2f, true);
}

void RadazuzorCidade::_ruas() {
    Kit& kit = *_kits->kit;
    auto* g = criar_filho<motor::No3D>("Passarelas");
    float lado = 1.0f;  // um só alternador para todas as ruas
    for (const Rua& r : RUAS) {
        // Elevated streets and those of the arrival are not laid here: _chegada lays the arrival
        // walkway and street 5 with their parapets.
        if (r.elevada || rua_da_chegada(r)) continue;
        auto t = trecho(*no_rua(r.de), *no_rua(r.ate));
        if (!t) continue;
        OpcoesPassarela o;
        o.parapeito = false;
        kit.passarela(*g, {t->first, t->second}, r.largura, TABUADO, o);
        const Vetor2 d = t->second - t->first;
        const float L = glm::length(d);
        // Two nodes at the same point would give a division by zero in the direction below.
        if (L <= 0.0f) continue;
        // The lateral is the direction turned a quarter: going along (0, 1) it is (1, 0).
        const Vetor2 dir = d / L, lateral(dir.y, -dir.x);
        // Starts 5 m in and stops 4 m before the end, every 18 m. A street of 40 m gets braziers
        // at 5 and 23, and one of 9 m or less gets none.
        for (float s = 5.0f; s < L - 4.0f; s += 18.0f) {
            // The brazier stands 0.25 m inside the edge: on a street 3 m wide, 1.25 m from the
            // middle line.
            const Vetor2 q = t->first + dir * s + lateral * (lado * (r.largura / 2 - 0.25f));
            kit.braseiro(*g, no_deck(q), 1.3f, 0.9f);
            lado = -lado;
        }
    }
}

// Fills agua.saidas, the places where a swimmer can climb out, from the most certain to the most
// general. The last step sees what the earlier ones placed, so the order decides the result.
void RadazuzorCidade::_saidas_da_agua() {
    Kit& kit = *_kits->kit;
    Agua& agua = *_agua_do_jogador.agua;
    auto* g = criar_filho<motor::No3D>("SaidasDaAgua");
    // Shared by the planned exits, the platforms, the decks and the final filling, so they get the
    // same ladder, reaching down to the bed.
    const auto escada = [&](const Vetor3& borda, const Vetor2& fora) {
        return kit.saida_da_agua(*g, borda, fora, LEITO);
    };
    // 1. As planejadas.
    for (const SaidaPlanejada& s : saidas_planejadas) agua.saidas.push_back(escada(no_deck(s.borda), s.fora));
    // 2. Bordas das plataformas: barranco de lama na praça, escada nas outras.
    for (size_t i = 0; i < PLATAFORMAS.size(); ++i) {
        const Plataforma& p = PLATAFORMAS[i];
        // The platform's own shape is ignored in the test below; otherwise it would block the
        // points right beside its own edge.
        const Forma* propria = nullptr;
        for (const Forma& f : ocupado)
            if (f.plataforma && f.centro == p.centro) propria = &f;
        const bool praca = i == 0;
        // The mud bank of the square reaches farther out than a ladder, so its test points are
        // wider apart and go to 6.1 m from the edge, against 4.5 m on the others.
        const float passo = praca ? 1.3f : 0.9f;
        const Vetor2 lados[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const Vetor2& n : lados) {
            const Vetor2 ao_longo(std::abs(n.y), std::abs(n.x));
            // Half the length of this side and the distance from centre to edge. For a 30 by 20
            // platform and the side (1, 0), these are 10 and 15.
            const float meia = glm::dot(ao_longo, p.tamanho) / 2,
                        fundo = glm::dot(glm::abs(n), p.tamanho) / 2;
            // Keeps 4 m from the corners, so a side shorter than 8 m gets no exit. On a free side
            // of 30 m the exits fall at -11 and 1, and the next step, 13, is already past 11.
            for (float off = -meia + 4.0f; off <= meia - 4.0f;) {
                const Vetor2 borda = p.centro + n * fundo + ao_longo * off;
                bool bom = true;
                // Tests five points in a line outwards from the edge; one blocked point is enough
                // to refuse the place.
                for (int kk = 0; kk < 5 && bom; ++kk)
                    bom = !ocupado_por(ocupado, borda + n * (0.9f + float(kk) * passo), 1.2f, propria);
                if (!bom) {
                    // A blocked place advances 2 m to try right beside it, while an exit placed
                    // advances 12 m to space them out.
                    off += 2.0f;
                    continue;
                }
                if (praca)
                    agua.saidas.push_back(kit.margem_de_lama(*g, no_deck(borda, p.deck), n, LEITO, 4.0f));
                else
                    agua.saidas.push_back(escada(no_deck(borda, p.deck), n));
                off += 12.0f;
            }
        }
    }
    // 3. Decks dos lugares.
    for (const Lote& l : LOTES) {
        // Deck size and centre offset by lot style, in the lot's own axes. They must follow the
        // decks that are built, or the ladders would hang away from the edge. Other styles get no
        // exits here.
        Vetor2 tam(0), centro(0);
        if (l.estilo == "esboco")
            tam = {9, 8};
        else if (l.estilo == "arena_de_treino")
            tam = {9, 7};
        else if (l.estilo == "casa_guia")
            tam = {8, 8.6f}, centro = {0, 1.3f};
        else if (l.estilo == "ringue")
            tam = {11, 11}, centro = {0, -1};
        else if (l.estilo == "cabana_de_cura")
            tam = {16, 17}, centro = {0, 1.5f};
        else
            continue;
        // The lot's own circle, found by centre and by the radius of 7, is ignored just as the
        // platform's shape was: it surrounds the deck and would refuse every edge.
        const Forma* circulo = nullptr;
        for (const Forma& f : ocupado)
            if (f.tipo == Forma::Tipo::CIRCULO && f.centro == l.pos && f.raio == 7.0f) circulo = &f;
        const Vetor2 lados[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
        for (const Vetor2& n : lados) {
            const Vetor2 ao_longo(std::abs(n.y), std::abs(n.x));
            const float meia = glm::dot(ao_longo, tam) / 2, fundo = glm::dot(glm::abs(n), tam) / 2;
            for (float off = -meia + 2.5f; off <= meia - 2.5f;) {
                // The edge is worked out in the lot's axes and then turned by its giro. The
                // outward direction gets the same turn, without the position.
                const Vetor2 borda = l.pos + girar(centro + n * fundo + ao_longo * off, l.giro);
                const Vetor2 fora = girar(n, l.giro);
                // Four metres out there must be water where one can wade; a ladder facing anything
                // else would serve nobody.
                bool bom = na_zona(agua.zona, borda + fora * 4.0f);
                for (int kk = 0; kk < 5 && bom; ++kk)
                    bom = !ocupado_por(ocupado, borda + fora * (0.9f + 0.9f * float(kk)), 1.0f, circulo);
                if (!bom) {
                    off += 2.0f;
                    continue;
                }
                agua.saidas.push_back(escada(no_deck(borda), fora));
                off += 10.0f;
            }
        }
    }
    // 4. Barrancos da estrada.
    for (float z : {114.0f, 125.0f, 136.0f, 147.0f, 158.0f})
        for (float s : {-1.0f, 1.0f})
            agua.saidas.push_back(
                kit.margem_de_lama(*g, Vetor3(3.5f * s, NIVEL_ESTRADA, z), Vetor2(s, 0), LEITO, 3.0f));
    // 5. O preenchimento guloso, por último.
    sem_saida = preencher_saidas(ocupado, agua.zona, saidas_planejadas, agua.saidas, escada).sem_saida;
}

// Four passes over the same pieces: ropes, thatch, boards and then what is left. Each has its own
// cell size and detail radius, and the mark is what limits a pass to its materials.
void RadazuzorCidade::_fundir_cidade() {
    // Depois dos fogos e dos reflexos (que leem as peças): o resto (água, canoas que boiam, gente, vegetação,
    // névoa) fica fora pela marca, posta só durante a fusão.
    const std::string marca(Construtor::NAO_FUNDIR);
    // Marks the city's children outside the fused groups, fuses, and removes the marks it put.
    // Those that already had one, such as "Fogo", are not recorded and so keep theirs.
    const auto fundir_marcando = [&](float celula, motor::Vetor2 origem, float raio_detalhe) {
        std::vector<motor::No*> marcados;
        for (motor::No* f : filhos())
            if (!grupo_fundido(f->nome()) && !f->tem_meta(marca)) {
                f->definir_meta(marca, true);
                marcados.push_back(f);
            }
        fundir(_kits->k, *this,
               OpcoesFusao{.sombras = true,
                           .celula = celula,
                           .aglomerado = AGLOMERADO,
                           .raio_detalhe_aglomerado = raio_detalhe,
                           .origem_celulas = origem,
                           .remover_vazios = true,
                           .chao_opaco = LEITO});
        for (motor::No* f : marcados) f->remover_meta(marca);
    };
    // Uma passada só das peças de uns materiais (as outras marcadas durante ela), em células próprias.
    const auto so_materiais = [&](std::initializer_list<std::string_view> partes_do_nome, float celula,
                                  Vetor2 origem, float raio_detalhe) {
        // True when the name of every surface's material contains one of the parts asked for. A
        // mesh that mixes materials is refused here and waits for the general pass.
        const auto deste = [&](const motor::InstanciaMalha& m) {
            for (size_t s = 0; s < m.malha()->contar_superficies(); ++s) {
                const auto mat = m.material_ativo(s);
                if (!mat || std::none_of(
                                partes_do_nome.begin(), partes_do_nome.end(),
                                [&](std::string_view p) { return mat->nome().find(p) != std::string::npos; }))
                    return false;
            }
            return true;
        };
        std::vector<motor::No*> outras;
        for (motor::No* f : filhos())
            if (grupo_fundido(f->nome()))
                visitar(*f, [&](motor::No& n) {
                    auto* m = dynamic_cast<motor::InstanciaMalha*>(&n);
                    // A piece with a mark of its own is not recorded, so the cleaning after the
                    // pass does not take that mark away.
                    if (m && m->malha() && !m->tem_meta(marca) && !deste(*m)) {
                        m->definir_meta(marca, true);
                        outras.push_back(m);
                    }
                });
        fundir_marcando(celula, origem, raio_detalhe);
        for (motor::No* n : outras) n->remover_meta(marca);
    };
    // Primeiro as cordas, em células pequenas (milhares de voltas finas, menos de um pixel a poucas dezenas
    // de metros): cada célula com alcance próprio.
    so_materiais({"corda"}, CELULA_CORDAS, Vetor2(0), RAIO_DETALHE_CORDAS);
    // Must come right after the rope pass: at this point the fused meshes directly under the city
    // are the ropes. Later, boards and thatch would carry the same prefix and also vanish at the
    // ropes' distance.
    for (motor::No* f : filhos())
        if (auto* m = dynamic_cast<motor::InstanciaMalha*>(f); m && f->nome().rfind(PREFIXO_FUNDIDA, 0) == 0)
            m->alcance_fim = ALCANCE_CORDAS;
    // Depois as tábuas e o colmo, em células médias, e o resto. O colmo troca de nível pela caixa de cada
    // aglomerado: o telhado de longe só perde o que está escondido entre as camadas.
    so_materiais({"colmo"}, CELULA_MEDIA, ORIGEM_CELULAS, 0.0f);
    so_materiais({"tabua"}, CELULA_MEDIA, ORIGEM_CELULAS, RAIO_DETALHE_AGLOMERADO);
    // No material filter: it takes what the three passes before did not fuse, with the larger
    // cells.
    fundir_marcando(CELULA_CIDADE, ORIGEM_CELULAS, RAIO_DETALHE_AGLOMERADO);
}

void RadazuzorCidade::_reflexos_e_camadas() {
    Agua& agua = *_agua_do_jogador.agua;
    // Limits the reflections to fires within 170 m of the origin in the plane: one at (120, 120)
    // is at 169.7 and stays, one at (121, 121) is out.
    const auto guardar = [&](const Vetor3& p) {
        if (glm::length(Vetor2(p.x, p.z)) <= 170.0f) agua.fogos.push_back(p);
    };
    // The fires are weak handles, so one whose node is gone is skipped. Global positions are
    // needed because the pieces hang from groups that are moved and turned.
    for (const auto& f : _kits->kit->fogos)
        if (auto* n = f.obter()) guardar(n->transformacao_global().origem);
    for (const auto& l : _kits->pantano->fogos)
        if (auto* n = l.obter()) guardar(n->transformacao_global().origem);
    // After both lists of fires, since the reflections are built from agua.fogos.
    agua.montar_reflexos();
    // Água, lama e estrada só na camada do chão; luzes de fogo nunca a iluminam (a água mostra os fogos
    // pelos reflexos).
    const uint32_t chao = 1u << (CAMADA_CHAO - 1);
    if (auto* pantano = dynamic_cast<motor::No3D*>(obter_no("Pantano"))) {
        visitar(*pantano, [&](motor::No& n) {
            if (auto* gm = dynamic_cast<motor::InstanciaGeometria*>(&n))
                if (!dynamic_cast<motor::Particulas*>(&n)) gm->definir_camadas(chao);
        });
    }
    visitar(*this, [&](motor::No& n) {
        // Takes just the ground's bit away from the light's mask. QualidadeGrafica saves the mask
        // it finds when it first gathers the lights, so this one has to be in place by then to be
        // restored later.
        if (auto* luz = dynamic_cast<motor::LuzOmni*>(&n)) luz->mascara_cull = motor::TODAS_CAMADAS & ~chao;
    });
}

// Three upright quads crossed at 60 degrees, so the flame has width from whatever side it is seen.
// It is 1 wide and 1.6 high, with the origin at the middle of the base.
std::shared_ptr<motor::Malha> RadazuzorCidade::malha_de_chama() {
    motor::ArraysSuperficie a;
    for (float graus : {0.0f, 60.0f, 120.0f}) {
        const float h = motor::radianos(graus);
        // The normal is the side vector turned a quarter in the plane, so it points straight out
        // of the quad.
        const Vetor3 lado(std::cos(h), 0, -std::sin(h)), normal(std::sin(h), 0, std::cos(h));
        const Vetor3 bl = -lado * 0.5f, br = lado * 0.5f, tr = br + Vetor3(0, 1.6f, 0),
                     tl = bl + Vetor3(0, 1.6f, 0);
        // First vertex of this quad: 0, 4 and 8. The six indices below count from it and make two
        // triangles.
        const uint32_t base = uint32_t(a.posicoes.size());
        // In the texture v is 1 at the foot and 0 at the tip.
        for (const auto& [p, uv] :
             {std::pair{bl, Vetor2(0, 1)}, {br, Vetor2(1, 1)}, {tr, Vetor2(1, 0)}, {tl, Vetor2(0, 0)}}) {
            a.posicoes.push_back(p);
            a.normais.push_back(normal);
            a.uvs.push_back(uv);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) a.indices.push_back(base + i);
    }
    auto m = std::make_shared<motor::Malha>();
    m->adicionar_superficie(std::move(a));
    return m;
}

// Joins the flames into one multimesh, instead of a node for each, at the markers' global
// positions.
void RadazuzorCidade::_fogo() {
    std::vector<motor::Transformacao> chamas;
    for (const auto& f : _kits->k.marcadores_chama) {
        motor::No3D* n = f.obter();
        if (!n) continue;
        // A marker without the meta counts as size 1. At size 2 the flame is 1.24 wide and about
        // 2.3 high, from the 1.6 of the mesh times 0.72 times 2.
        const float t = n->meta("tamanho") ? n->meta("tamanho")->get<float>() : 1.0f;
        chamas.push_back(motor::Transformacao::de_posicao(n->transformacao_global().origem, Vetor3(0),
                                                          Vetor3(0.62f, 0.72f, 0.62f) * t));
    }
    // Without flames no node "Fogo" is created.
    if (chamas.empty()) return;
    auto mm = std::make_shared<motor::MultiMalha>(malha_de_chama(), chamas.size());
    for (size_t i = 0; i < chamas.size(); ++i) mm->definir_transformacao(i, chamas[i]);
    auto* n = criar_filho<motor::InstanciaMultiMalha>("Fogo", mm);
    n->material_override = motor::MaterialShader::criar("assets/shaders/fogo");
    n->sombra = false;
    // A lasting mark, set before _fundir_cidade runs: fused, the flames would lose their own
    // material and instances.
    n->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
}

// Turns streets, lots and landmarks into nodes and links for the routes. Needs pontos and marcos
// already filled.
void RadazuzorCidade::_montar_grafo() {
    std::vector<std::pair<std::string, Vetor2>> nos;
    std::vector<std::pair<std::string, std::string>> ruas;
    for (const NoRua& n : NOS) nos.emplace_back(std::string(n.id), n.pos);
    for (const Rua& r : RUAS) ruas.emplace_back(std::string(r.de), std::string(r.ate));
    // Links missing from RUAS because they are not laid as streets: the road up to the arrival,
    // and the way through the portal.
    for (const auto& [a, b] : {std::pair{"saida", "estrada"},
                               {"estrada", "rampa"},
                               {"rampa", "chegada"},
                               {"portal_s", "portal"},
                               {"portal", "portal_n"}})
        ruas.emplace_back(a, b);
    for (const Lote& l : LOTES) {
        const std::string id(l.id);
        // A lot without a recorded point stays out of the graph instead of entering with an empty
        // position.
        if (!pontos.contains(id)) continue;
        const Valor& p = pontos[id];
        const auto pos = ler_ponto2(p["posicao"]);
        // The prefixes keep apart ids that repeat: "portal" is both a street node and a landmark,
        // and without them one would take the other's place.
        nos.emplace_back("lote:" + id, *pos);
        // With a door, the lot is linked to it and the door to the street, so a route passes
        // through the doorway. Without one, the lot is linked straight to the street.
        if (p.contains("porta")) {
            nos.emplace_back("porta:" + id, *ler_ponto2(p["porta"]));
            ruas.emplace_back("porta:" + id, std::string(l.liga));
            ruas.emplace_back("lote:" + id, "porta:" + id);
        } else {
            ruas.emplace_back("lote:" + id, std::string(l.liga));
        }
    }
    for (const auto& [id, m] : marcos.items()) {
        nos.emplace_back("marco:" + id, *ler_ponto2(m["pos"]));
        // The portal's landmark hangs from its own street node; the totem and the bonfire, both on
        // the square, hang from "praca".
        ruas.emplace_back("marco:" + id, id == "portal" ? "portal" : "praca");
    }
    _grafo = RotasCidade::de_dados(nos, ruas);
    _grafo_montado = true;
}

// Brings the water's sky colours and the fireflies in line with the cycle's hour. Does nothing
// until both the water and the cycle exist.
void RadazuzorCidade::_tingir_agua() {
    Agua* agua = _agua_do_jogador.agua;
    if (!agua || !ciclo) return;
    const ChaveCiclo c = CicloDia::_cores(ciclo->hora());
    const float n = ciclo->fator_noite();
    const motor::Cor tom = ciclo->tom_ceu();
    // The third value goes from 0.42 by day to 0.55 when the night factor is 1.
    agua->definir_ceu(c.topo * tom, c.horizonte * tom, 0.42f + 0.13f * n, n);
    for (motor::Particulas* v : vagalumes) {
        // The mark is put by QualidadeGrafica when the preset cuts particles. Without this test,
        // nightfall would show again the fireflies the preset had hidden.
        const bool escondida = v->meta("s1_escondida") && v->meta("s1_escondida")->is_boolean() &&
                               v->meta("s1_escondida")->get<bool>();
        const bool ligar = n > 0.15f && !escondida;
        v->definir_visivel(ligar);
        v->definir_emitindo(ligar);
    }
}

void RadazuzorCidade::definir_hora(double h) {
    if (!ciclo) return;
    ciclo->definir_hora(h);
    _tingir_agua();
}

// Looks among the points first and then among the landmarks. An unknown id gives infinity on the
// three axes, which the caller has to test before using it as a destination.
Vetor3 RadazuzorCidade::destino_de(const std::string& id) const {
    if (pontos.contains(id)) return ler_ponto3(pontos[id]["posicao"]);
    if (marcos.contains(id)) {
        const Vetor2 p = *ler_ponto2(marcos[id]["pos"]);
        // Landmarks store just a plane position, so the height is chosen here: the portal's floor
        // is raised, the others stand on the boardwalk.
        return Vetor3(p.x, id == "portal" ? NIVEL_PORTAL : TABUADO, p.y);
    }
    const float inf = std::numeric_limits<float>::infinity();
    return Vetor3(inf, inf, inf);
}

Valor RadazuzorCidade::limites() {
    // Corner and size, not two corners: x goes from -90 to 90 and z from -100 to 162.
    return Valor::array({-90, -100, 180, 262});
}

Valor RadazuzorCidade::dados_mapa() const {
    Valor d = Valor::object();
    d["nome_area"] = "Radazuzor";
    d["limites"] = limites();
    d["forma"] = "imagem";
    d["imagem"] = IMAGEM_MAPA;
    // The area shown by the picture, x -125 to 125 and z -90 to 160, the same that the Vista::MAPA
    // camera frames.
    d["area_imagem"] = Valor::array({-125, -90, 250, 250});
    std::vector<std::string> lotes;
    for (const Lote& l : LOTES) lotes.emplace_back(l.id);
    Valor lugares = _lugares_do_mapa(lotes);
    for (Valor& e : lugares) {
        const std::string id = motor::ler_texto(e, "id");
        if (pontos.contains(id)) {
            const Valor& p = pontos[id];
            // False just for a lot marked as a sketch; a point without that key counts as having a
            // facade.
            e["fachada"] = !(p.contains("esboco") && p["esboco"].get<bool>());
            e["bairro"] = p.value("bairro", Valor(""));
            e["parte"] = p.value("parte", Valor(""));
        } else {
            // An id with no recorded point is treated as a landmark: the portal belongs to the
            // gates, and the rest to the square.
            e["fachada"] = true;
            e["bairro"] = id == "portal" ? "portoes" : "praca";
            e["parte"] = id == "portal" ? "G2" : "G1";
        }
    }
    d["lugares"] = std::move(lugares);
    Valor ruas = Valor::array();
    const auto rua = [&](std::string_view a, std::string_view b, float w) {
        ruas.push_back(Valor::array({ponto2(*no_rua(a)), ponto2(*no_rua(b)), w}));
    };
    for (const Rua& r : RUAS) rua(r.de, r.ate, r.largura);
    // The two stretches drawn on the map that are not in RUAS. The road uses 7, the width of its
    // box in _agua_e_leito.
    rua("saida", "chegada", 7.0f);
    rua("portal_s", "portal_n", 5.0f);
    d["ruas"] = std::move(ruas);
    Valor bairros = Valor::array();
    for (const Bairro& b : BAIRROS)
        bairros.push_back(
            Valor{{"id", std::string(b.id)}, {"nome", std::string(b.nome)}, {"centro", ponto2(b.centro)}});
    d["bairros"] = std::move(bairros);
    return d;
}

std::unique_ptr<motor::No> montar_cena_radazuzor_cidade(RadazuzorCidade::Vista vista) {
    auto c = std::make_unique<RadazuzorCidade>("RadazuzorCidade", vista);
    // Given before the city is handed over, so it is already there when _pronto builds the
    // residents.
    c->fabrica_figura = [] { return std::unique_ptr<Figura>(std::make_unique<FiguraModelo>()); };
    return c;
}

// Registers the same city twice: once with the default view, and once with the map's view from
// above for making the picture.
void registrar_cena_radazuzor_cidade() {
    motor::RegistroCenas::registrar("cenas/radazuzor_cidade", [] { return montar_cena_radazuzor_cidade(); });
    motor::RegistroCenas::registrar(
        "radazuzor/mapa", [] { return montar_cena_radazuzor_cidade(RadazuzorCidade::Vista::MAPA); });
    registrar_caminho_radazuzor();
}

}  // namespace ididu
