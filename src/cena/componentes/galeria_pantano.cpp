// Galeria do kit do pântano: cada cena cria o kit de construção com a semente do pântano, a paleta
// pintada, o kit do pântano, o de troncos e a vegetação, monta o seu grupo, funde o que é estático, põe
// câmera e ciclo do dia e anima tudo a cada quadro. O distrito imprime quanto tempo levou para montar.
#include "src/cena/componentes/galeria_pantano.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "motor/nucleo/registro_cenas.hpp"
#include "motor/render/camera3d.hpp"
#include "src/cena/componentes/agua.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/kit_madeira.hpp"
#include "src/cena/componentes/pantano.hpp"
#include "src/cena/componentes/pintura.hpp"
#include "src/cena/componentes/vegetacao.hpp"

namespace ididu {

using motor::Transformacao;
using motor::Vetor2;
using motor::Vetor3;

namespace {

// Turns a group name into a ready scene: montar_galeria_pantano creates a CenaPantano and passes
// it to one free function, which places pieces under a group node and fuses that group. Water,
// sky, reflections and camera follow through the scene's helper methods, in an order that matters
// because reflexos reads what agua_em and ceu left behind. After that the scene's own per-frame
// step drives the kits and the ripples. The district takes a slightly different path: its pieces
// come from a public function that needs only the kits and a parent node, so it can be built
// without this scene class.
constexpr int SEMENTE_PANTANO = 2609;

// Owns the kits and gives the group functions short names for them. The references are bound to
// members of kits in the initialiser list, so kits has to stay declared above them.
class CenaPantano : public motor::No3D {
  public:
    CenaPantano()
        : motor::No3D("GaleriaPantano"),
          kits(SEMENTE_PANTANO),
          k(kits.k),
          pantano(kits.pantano),
          kit(kits.kit),
          vegetacao(kits.vegetacao) {}

    KitsPantano kits;
    Construtor& k;
    std::unique_ptr<Pantano>& pantano;
    std::unique_ptr<Kit>& kit;
    std::unique_ptr<Vegetacao>& vegetacao;
    // Both pointers stay null until agua_em and ceu create the nodes. The forest never calls
    // agua_em, which is why reflexos and _processar test agua first.
    Agua* agua = nullptr;
    CicloDia* ciclo = nullptr;
    std::vector<Vetor3> ondas;  // pontos que a cena agita sem parar (para as ondas aparecerem)
    double tempo = 0.0;
    // Scene time from which the next ripple may start; 0 lets the first frame make one.
    double proxima_onda = 0.0;
    size_t onda = 0;

    // Call it once the pieces are placed, as the group functions do, and before reflexos. The
    // window glow is registered only if "janela" is a MaterialPadrao, and the mushroom glow only
    // if the kit holds that material at this moment.
    void ceu(float hora) {
        ciclo = criar_filho<CicloDia>();
        ciclo->definir_hora(hora);
        if (auto j = std::dynamic_pointer_cast<motor::MaterialPadrao>(k.mat["janela"]))
            ciclo->registrar_brilho(j, 0.3f, 1.3f);
        if (kit->brilho_cogumelos) ciclo->registrar_brilho(kit->brilho_cogumelos, 0.12f, 1.1f);
    }
    void camera(const Vetor3& de, const Vetor3& para) {
        auto* cam = criar_filho<motor::Camera3D>("Camera");
        cam->definir_posicao(de);
        cam->olhar_para(para);
        cam->fov = Escala::CAMERA_FOV;
        cam->tornar_atual();
    }
    // Creates the water and a solid bed under it. The bed is 1 m thick and centred at y = -0.5, so
    // its top lies at y = 0 and the default level leaves 0.9 m of water above it. It hangs from
    // the scene, outside the group that fundir receives.
    Agua* agua_em(const motor::Retangulo& area, float nivel = 0.9f) {
        agua = criar_filho<Agua>("Agua");
        agua->montar(area, nivel, 0.0f);
        const Vetor2 c = area.centro();
        auto* leito = k.caixa(*this, Vetor3(area.tamanho.x, 1.0f, area.tamanho.y), Vetor3(c.x, -0.5f, c.y),
                              k.m("lama"), Vetor3(0), {.colisao = true});
        leito->sombra = false;
        return agua;
    }
    // Hands the water the fires of both kits and the colours of the sky. It copies positions once,
    // so fires must already be placed, and it takes global ones because a lantern may sit inside a
    // moved node. Handles whose node no longer exists give null and are skipped.
    void reflexos() {
        if (!agua) return;
        for (const auto& f : kit->fogos)
            if (auto* n = f.obter()) agua->fogos.push_back(n->transformacao_global().origem);
        for (const auto& l : pantano->fogos)
            if (auto* n = l.obter()) agua->fogos.push_back(n->transformacao_global().origem);
        agua->montar_reflexos();
        if (ciclo) {
            const ChaveCiclo c = CicloDia::_cores(ciclo->hora());
            const float noite = ciclo->fator_noite();
            // The third value grows with the night: 0.42 when noite is 0, 0.55 when it is 1.
            agua->definir_ceu(c.topo, c.horizonte, 0.42f + 0.13f * noite, noite);
        }
    }

  protected:
    void _processar(double delta) override {
        tempo += delta;
        kit->animar(tempo);
        pantano->animar(tempo);
        // At most one ripple per frame, and the next is counted from the current time, so a long
        // frame drops ripples instead of releasing a burst. At 60 frames per second 0.12 s means
        // one every 8 frames. The empty test also protects the modulo below from dividing by zero.
        if (agua && !ondas.empty() && tempo >= proxima_onda) {
            // With four points the flag is true on ripples 0, 3, 6 and 9, which fall on points 0,
            // 3, 2 and 1, so each point gets its turn within twelve ripples.
            agua->agitar(ondas[onda % ondas.size()], onda % 3 == 0);
            ++onda;
            proxima_onda = tempo + 0.12;
        }
    }
};

void passarela(CenaPantano& s) {
    auto* g = s.criar_filho<motor::No3D>("Passarelas");
    Kit& kit = *s.kit;
    OpcoesPassarela o;
    o.aberturas.push_back({1, 4.0f, 6.5f, 0});
    o.braseiros_cada = 9.0f;
    kit.passarela(*g, {Vetor2(-18, 6), Vetor2(2, 6), Vetor2(10, -6)}, 3.4f, 1.5f, o);
    OpcoesPlataforma op;
    op.caminhos.push_back({Vetor2(-4, 0), Vetor2(4, 0), 1.6f});
    kit.plataforma(*g, Vetor2(-6, 14), Vetor2(9, 8), 1.5f, "Doca", op);
    // The exits are built before the water exists, so they wait in locals until agua_em returns
    // the node that receives them.
    const SaidaAgua escada = kit.saida_da_agua(*g, Vetor3(-8, 1.5f, 4.3f), Vetor2(0, -1), 0.0f);
    const SaidaAgua margem = kit.margem_de_lama(*g, Vetor3(-14, 1.5f, 4.3f), Vetor2(0, -1), 0.0f);
    fundir(s.k, *g);
    Agua* a = s.agua_em(motor::Retangulo(-40, -30, 80, 60));
    a->saidas = {escada, margem};
    // Same two ends as the first stretch of the walkway above; move them together.
    a->adicionar_segmento(Vetor2(-18, 6), Vetor2(2, 6), 9.6f);
    // The height matches the default water level. The sine only breaks the straight line: x = 0
    // gives z = 1.5, x = -5 gives about 2.27 and x = 4 about 0.89.
    for (float x : {-10.0f, -5.0f, 0.0f, 4.0f}) s.ondas.emplace_back(x, 0.9f, 1.5f + std::sin(x) * 0.8f);
    s.ceu(16.5f);
    s.reflexos();
    s.camera(Vetor3(-3, 7.5f, -13), Vetor3(-5, 0.8f, 5));
}

void fogo(CenaPantano& s) {
    auto* g = s.criar_filho<motor::No3D>("Fogo");
    Kit& kit = *s.kit;
    kit.plataforma(*g, Vetor2(0, 0), Vetor2(14, 10), 1.5f, "Patio");
    kit.braseiro(*g, Vetor3(-5, 1.5f, 3), 1.4f, 1.0f);
    kit.braseiro(*g, Vetor3(5, 1.5f, 3), 1.4f, 1.0f);
    auto* poste = g->criar_filho<motor::No3D>("PosteDaLanterna");
    poste->definir_posicao(Vetor3(-2, 1.5f, 4));
    Kit::Lote madeira;
    Kit::tronco(madeira, Vetor3(0, 0, 0), Vetor3(0, 3.0f, 0), 0.1f, 0.08f, 6);
    Kit::tronco(madeira, Vetor3(0, 2.9f, 0), Vetor3(0.8f, 2.9f, 0), 0.05f, 0.05f, 5);
    Kit::concluir(*poste, madeira, s.k.m("madeira_seca"), "Poste");
    // Relative to the post: 0.6 m below the arm at 2.9 and just short of its tip at 0.8. In the
    // group that is (-1.25, 3.8, 4).
    kit.lanterna(*poste, Vetor3(0.75f, 2.3f, 0), true);
    kit.varal(*g, Vetor3(1, 1.5f, -2), 0.0f, 5.0f, true);
    kit.guindaste(*g, Vetor3(6, 1.5f, -3.5f), -30.0f);
    kit.cogumelos(*g, {Vetor3(-6.5f, 1.5f, -4), Vetor3(-6, 1.5f, -4.4f), Vetor3(-5.5f, 1.5f, -3.9f)});
    // The canoes hang from the scene and not from g, so the fusion below leaves them as separate
    // nodes. Their turn varies with x: 64, 82 and 100.
    for (float x : {-4.0f, 0.5f, 5.0f})
        kit.canoa(*s.criar_filho<motor::No3D>("Barco"), Vetor3(x, 0.95f, 9.5f), 80.0f + x * 4);
    kit.vagalumes(*g, motor::Aabb(Vetor3(-9, 1.6f, -6), Vetor3(18, 2.6f, 16)), 70);
    fundir(s.k, *g);
    s.agua_em(motor::Retangulo(-40, -30, 80, 70));
    s.ceu(19.2f);
    s.reflexos();
    s.camera(Vetor3(2, 5.5f, 17), Vetor3(0, 2.2f, 0));
}

void casas(CenaPantano& s) {
    auto* g = s.criar_filho<motor::No3D>("Casas");
    Kit& kit = *s.kit;
    auto* casa = g->criar_filho<motor::No3D>("Casa");
    casa->definir_posicao_rotacao(Vetor3(-14, 0, -3), Vetor3(0, 25, 0));
    OpcoesCasa oc;
    oc.andar_de_cima = true;
    oc.fumaca = true;
    oc.lanternas = 2;
    kit.casa(*casa, oc);
    kit.torre(*g, Vetor3(9, 0, -3), 9.0f, -15.0f);
    auto* portal = g->criar_filho<motor::No3D>("Portal");
    // The portal's base is at 1.5, the height given to the platform on the next line, and both
    // share the centre (1, 10).
    portal->definir_posicao(Vetor3(1, 1.5f, 10));
    kit.plataforma(*g, Vetor2(1, 10), Vetor2(20, 6), 1.5f, "PlataformaDoPortal");
    kit.portal(*portal, 9.0f);
    fundir(s.k, *g);
    s.agua_em(motor::Retangulo(-50, -40, 100, 90));
    s.ceu(17.0f);
    s.reflexos();
    s.camera(Vetor3(8, 9, 29), Vetor3(-1, 4.5f, 2));
}

// This group lays its own water through agua_e_lama, so the agua member stays null and there are
// no reflections or ripples from the scene.
void floresta(CenaPantano& s) {
    auto* g = s.criar_filho<motor::No3D>("Floresta");
    Pantano& p = *s.pantano;
    p.agua_e_lama(*g, Vetor2(0, 0), Vetor2(120, 120));
    p.ilha(*g, Vetor2(-6, 4), 5.0f);
    p.ilha(*g, Vetor2(9, -6), 3.5f);
    // A fixed seed repeats the same forest on every run. The loops below share this sequence, so
    // adding a draw or changing a count moves everything drawn afterwards.
    motor::Aleatorio r(77);
    std::vector<Transformacao> perto, longe, torcidas, juncos, coniferas;
    // Picks an angle and a distance and places the piece on a ring around the origin: a = 0 and d
    // = 20 give (20, 0, 0). Distance is uniform, not area, so pieces are denser near the inner
    // radius.
    const auto em = [&](float raio_min, float raio_max, float escala) {
        const float a = float(r.real(0, motor::TAU)), d = float(r.real(raio_min, raio_max));
        return Transformacao::de_posicao(Vetor3(d * std::cos(a), 0, d * std::sin(a)),
                                         Vetor3(0, float(r.real(0, 360)), 0),
                                         Vetor3(escala * float(r.real(0.8, 1.2))));
    };
    for (int i = 0; i < 12; ++i) perto.push_back(em(12, 34, 1.0f));
    for (int i = 0; i < 18; ++i) longe.push_back(em(45, 70, 1.2f));
    for (int i = 0; i < 6; ++i) torcidas.push_back(em(16, 30, 0.9f));
    for (int i = 0; i < 40; ++i) juncos.push_back(em(3, 14, 1.0f));
    for (int i = 0; i < 30; ++i) coniferas.push_back(em(70, 95, 1.0f));
    s.vegetacao->arvores(*g, perto);
    s.vegetacao->arvores(*g, longe, false, 0.0f, true);
    s.vegetacao->coniferas(*g, coniferas);
    p.arvores(*g, torcidas);
    auto* js = p.juncos(*g, juncos);
    // Overrides the material for this scene's reeds only, and before fundir looks at the group.
    js->material_override = s.k.m("junco_vivo");
    p.nevoa(*g, motor::Retangulo(-30, -30, 60, 60), 24, 1.6f);
    p.nevoa(*g, motor::Retangulo(-50, -50, 100, 100), 18, 3.2f);
    p.tocha(*g, Vetor3(-6, 0.55f, 4));
    fundir(s.k, *g);
    s.ceu(9.0f);
    s.camera(Vetor3(2, 3.2f, 9), Vetor3(-3, 4.5f, -20));
}

void lugares(CenaPantano& s) {
    auto* g = s.criar_filho<motor::No3D>("Lugares");
    Pantano& p = *s.pantano;
    // Gives each place its own node, so the kit builds it around a local origin and the node
    // supplies position and turn.
    const auto lote = [&](const char* nome, const Vetor3& pos, float giro) {
        auto* l = g->criar_filho<motor::No3D>(nome);
        l->definir_posicao_rotacao(pos, Vetor3(0, giro, 0));
        return l;
    };
    OpcoesCabana oc;
    oc.kit = s.kit.get();
    oc.nome = "Cabana da Curandeira";
    oc.atendente = {"Yrma", "Curandeira"};
    p.cabana(*lote("Cabana", Vetor3(0, 0, 0), 0.0f), oc);
    p.esboco(*lote("Esboco", Vetor3(-16, 0, 4), 25.0f), LoteLugar{"Mercado", {"", "Mercador"}});
    p.arena_de_treino(*lote("Treino", Vetor3(17, 0, 12), -35.0f), LoteLugar{"Arena", {"Gorm", "Mestre"}});
    p.posto_de_caca(*lote("Caca", Vetor3(-34, 0, 10), 60.0f), LoteLugar{"", {"", "Caçador"}});
    p.marco_saida(*lote("Saida", Vetor3(-4, 0, 16), 0.0f), LoteLugar{"", {"Ignorado", "Guarda"}});
    p.fogueira(*g, Vetor3(7, 0.2f, 16));
    fundir(s.k, *g);
    // Água rasa: o marco e a fogueira ficam no chão (0.2), um palmo acima dela.
    s.agua_em(motor::Retangulo(-70, -50, 140, 110), 0.1f);
    s.ceu(17.2f);
    s.reflexos();
    s.camera(Vetor3(-6, 15, 38), Vetor3(-6, 2, 4));
}

void distrito(CenaPantano& s) {
    // The measured span includes the fusion, which happens inside montar_distrito_pantano, but not
    // water, sky or camera. The steady clock is not affected by changes to the system time.
    const auto inicio = std::chrono::steady_clock::now();
    montar_distrito_pantano(s.kits, s);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("distrito do pântano montado em %.1f ms\n", ms);
    s.agua_em(motor::Retangulo(-200, -200, 400, 400));
    s.ceu(20.0f);
    s.reflexos();
    s.camera(Vetor3(0, 28, 46), Vetor3(0, 2, -6));
}

}  // namespace

// The standard materials come first, before any kit is built on k. Because k and pintura are
// declared before the three pointers, they are also destroyed after the kits that received them.
KitsPantano::KitsPantano(int semente) : k(semente) {
    k.materiais_padrao();
    pantano = std::make_unique<Pantano>(k, pintura);
    kit = std::make_unique<Kit>(k);
    vegetacao = std::make_unique<Vegetacao>(k);
}

motor::No3D* montar_distrito_pantano(KitsPantano& kits, motor::No3D& pai) {
    auto* g = pai.criar_filho<motor::No3D>("Distrito");
    Kit& kit = *kits.kit;
    Pantano& p = *kits.pantano;
    OpcoesPassarela o;
    o.braseiros_cada = 12.0f;
    // The first point is repeated at the end to close the loop.
    kit.passarela(*g, {Vetor2(-15, -15), Vetor2(15, -15), Vetor2(15, 0), Vetor2(-15, 0), Vetor2(-15, -15)},
                  3.4f, 1.5f, o);
    for (int i = 0; i < 4; ++i) {
        auto* c = g->criar_filho<motor::No3D>("Casa" + std::to_string(i));
        // Houses at x = -24, -8, 8 and 24. A house's front is its local +Z, so the half turn makes
        // it face the walkway.
        c->definir_posicao_rotacao(Vetor3(-24 + 16 * float(i), 0, 14), Vetor3(0, 180, 0));
        kit.casa(*c);
    }
    kit.torre(*g, Vetor3(24, 0, -8));
    auto* portal = g->criar_filho<motor::No3D>("Portal");
    portal->definir_posicao(Vetor3(0, 1.5f, -30));
    kit.plataforma(*g, Vetor2(0, -30), Vetor2(20, 6), 1.5f, "PlataformaDoPortal");
    kit.portal(*portal);
    auto* cabana = g->criar_filho<motor::No3D>("Cabana");
    cabana->definir_posicao(Vetor3(-34, 0, -10));
    OpcoesCabana oc;
    oc.kit = &kit;
    p.cabana(*cabana, oc);
    motor::Aleatorio r(31);
    std::vector<Transformacao> perto, longe, juncos;
    // Like the forest's picker but without a scale draw. Near trees end at 110 and far ones start
    // at 120, so the two rings never mix.
    const auto em = [&](float raio_min, float raio_max) {
        const float a = float(r.real(0, motor::TAU)), d = float(r.real(raio_min, raio_max));
        return Transformacao::de_posicao(Vetor3(d * std::cos(a), 0, d * std::sin(a)),
                                         Vetor3(0, float(r.real(0, 360)), 0));
    };
    for (int i = 0; i < 150; ++i) perto.push_back(em(45, 110));
    for (int i = 0; i < 90; ++i) longe.push_back(em(120, 180));
    for (int i = 0; i < 60; ++i) juncos.push_back(em(20, 44));
    kits.vegetacao->arvores(*g, perto);
    kits.vegetacao->arvores(*g, longe, false, 0.0f, true);
    p.juncos(*g, juncos);
    p.nevoa(*g, motor::Retangulo(-60, -60, 120, 120), 30);
    kit.vagalumes(*g, motor::Aabb(Vetor3(-30, 1.2f, -30), Vetor3(60, 2.6f, 60)), 110);
    // Last on purpose: a piece added to g after this call would not be part of the fused meshes.
    fundir(kits.k, *g);
    return g;
}

// The scene is created before the name is checked; for an unknown name the unique_ptr frees it on
// return.
std::unique_ptr<motor::No> montar_galeria_pantano(const std::string& grupo) {
    auto s = std::make_unique<CenaPantano>();
    if (grupo == "passarela")
        passarela(*s);
    else if (grupo == "fogo")
        fogo(*s);
    else if (grupo == "casas")
        casas(*s);
    else if (grupo == "floresta")
        floresta(*s);
    else if (grupo == "lugares")
        lugares(*s);
    else if (grupo == "distrito")
        distrito(*s);
    else
        return nullptr;
    return s;
}

void registrar_galeria_pantano() {
    // These names must match the chain in montar_galeria_pantano, or the registered scene would
    // come out null.
    for (const char* g : {"passarela", "fogo", "casas", "floresta", "lugares", "distrito"}) {
        const std::string grupo = g;
        // The lambda copies grupo because the string dies at the end of each turn of the loop.
        // Nothing is built until the factory is called.
        motor::RegistroCenas::registrar("pantano/" + grupo,
                                        [grupo] { return montar_galeria_pantano(grupo); });
    }
}

}  // namespace ididu
