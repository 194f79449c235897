// RadazuzorCidade: os lotes (estilo, registro do lugar, gatilho, passarela de acesso), a casa do guia, o
// ringue de duelos e as marcas de entrada (ossos e anéis em multimalhas).
#include <algorithm>
#include <cmath>

#include "motor/render/material.hpp"
#include "motor/render/multimalha.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/galeria_pantano.hpp"
#include "src/cena/componentes/luzes_placas.hpp"
#include "src/cena/radazuzor.hpp"

namespace ididu {

using motor::Vetor2;
using motor::Vetor3;
using namespace radazuzor;

namespace {

// Rows pair with LOTES by index alone, so a row has no id to check it against. An empty nome_menu
// means the menu shows nome instead.
struct Textos {
    std::string_view nome, nome_menu, site;
};
// Also paired with LOTES by index. An empty nome is allowed: the attendant then has only a role,
// and the empty text is still passed on to the plate and to the record.
struct Atendente {
    std::string_view nome, papel, raca, sexo;
    int variante;
};

// Na ordem de LOTES.
constexpr Textos TEXTOS[17] = {
    {"Fosso de caça de Radazuzor", "Floresta",
     "Floresta (forest.php). No 3D, o Senhor da Floresta solta as feras do pântano no Fosso de caça, uma por "
     "vez: cada fera usa 1 oportunidade; carta do encontro, Lutar ou Devolver à jaula. Em Radazuzor, cada "
     "vitória deixa um troféu na Trilha dos Caçadores."},
    {"Desafiar jogadores", "Desafiar jogadores",
     "PvP: desafiar outros guerreiros que estão fora do jogo (pvp.php)."},
    {"Guia de Destinos", "Guia de Destinos",
     "O que cada cidade oferece e a viagem (1 oportunidade de viagem, risco da estrada)."},
    {"Cabana de Cura", "Cabana do curandeiro",
     "Cura por porção e a Alquimia de Viagem (poções), pela Vovó Grushka."},
    {"Treinamento de guerreiros de Halvaren", "",
     "Desafio ao mestre do nível (subir de nível): usa 1 oportunidade; sem fuga depois de começar."},
    {"Cabana dos caçadores de Vosk", "", "Loja de pontos de doação (lodge.php)."},
    {"Banco dd Ididu", "",
     "Depósito e saque (no 3D); transferências, empréstimo e assalto seguem no site (Parte 3B)."},
    {"Armas de Brakmar", "", "Compra, reparo e reforja de armas (Oficina)."},
    {"Armaduras de Sirelda", "",
     "Compra, reparo e reforja de armaduras (a carroça colorida ao lado da loja de Brakmar)."},
    {"Tenda da cigana", "", "Tenda da Vidente: presságio da Floresta e a Sessão dos Ecos."},
    {"Pavilhão chamativo", "",
     "Área de conversa (a conversa geral dd Ididu é a Taverna, já no 3D pelo chat)."},
    {"Choupana do Brejo", "Estalagem", "Quarto, taverna e bardo, pelo Mogg."},
    {"Jardins", "", "Área de conversa e eventos."},
    {"Salões dos clãs", "", "Clãs: fundar, entrar, salão do clã."},
    {"Quadro de pedidos e missão", "",
     "Pedido do dia (dia real) e a missão da cidade, A Fera do Pântano, com Grok (3 etapas: rastros, isca, a "
     "caçada)."},
    {"Trilha dos Caçadores", "",
     "Exclusivo de Radazuzor: troféus de caça (10 da mesma criatura pagam ouro) e a Caça do dia (ouro em "
     "dobro), com Grok."},
    {"Sair para os campos", "",
     "Sair do jogo (no 3D, encerra a sessão do cliente; o jogo pelo site continua como estava)."},
};

// Same order as LOTES and TEXTOS: inserting or moving a lot means changing all three tables at the
// same position. The compiler rejects an eighteenth row, but a missing one passes silently,
// leaving the last entry with empty texts and variant 0.
constexpr Atendente ATENDENTES[17] = {
    {"Hrugg Olho-de-Névoa", "Senhor da Floresta de Radazuzor", "Troll", "masculino", 2},
    {"", "Arauto dos duelos", "Troll", "masculino", 2},
    {"", "Guia da estrada", "Human", "masculino", 4},
    {"Vovó Grushka", "Curandeira troll de Radazuzor", "Troll", "feminino", 1},
    {"Halvaren", "Mestra do Treinamento", "Human", "feminino", 3},
    {"Vosk", "Cabana dos caçadores", "Human", "masculino", 5},
    {"Zug, o Contador", "Agente do Banco dd Ididu em Radazuzor", "Troll", "masculino", 3},
    {"Brakmar", "Armeiro", "Human", "masculino", 3},
    {"Sirelda", "Armadureira", "Human", "feminino", 1},
    {"Selene", "a Vidente do Véu", "Elf", "feminino", 4},
    {"", "Anfitrião do Pavilhão", "Human", "masculino", 2},
    {"Mogg", "Dono da Choupana do Brejo", "Troll", "masculino", 4},
    {"", "Jardineira", "Troll", "feminino", 5},
    {"Karissa", "Registradora dos clãs", "Human", "feminino", 0},
    {"", "Pregoeiro do Quadro", "Troll", "masculino", 1},
    {"Grok", "Chefe dos caçadores de Radazuzor", "Troll", "masculino", 2},
    {"", "Guarda da estrada", "Troll", "masculino", 5},
};

// Returns overrides for the two lots that have them and an empty object for the rest, so the
// "aparencia" key is present in every record. The ids compared here must match those in LOTES.
Valor aparencia_de(std::string_view id) {
    Valor a = Valor::object();
    if (id == "floresta") {
        a["pele"] = Valor::array({0.4, 0.5, 0.3});
        a["acessorios"] = Valor::array({"capuz", "manto", "lanca"});
    } else if (id == "cabana") {
        a["pele"] = Valor::array({0.55, 0.66, 0.5});
    }
    return a;
}

// Casa do guia: a palafita do kit com a placa, a plaquinha, um couro e três ripas secas.
Ancora casa_guia(Kit& kit, Construtor& k, motor::No3D& g, const LoteLugar& lote) {
    OpcoesCasa o;
    o.largura = 8;
    o.prof = 6;
    o.piso = 1.5f;
    o.telhado = 4.6f;
    o.varanda = 2.6f;
    o.janelas = 1;
    o.fumaca = true;
    // The record is kept because the door point below depends on where the veranda edge ended up;
    // changing prof or varanda should not need a second edit there.
    const RegistroCasa c = kit.casa(g, o);
    const float porta = Escala::PORTA_HEROICA;
    placa(k, g, lote.nome, Vetor3(0, TABUADO + porta + 0.75f, 3.35f), 6.0f, "madeira", 0.95f);
    auto* pa = placa_atendente(k, g, lote.atendente.nome, lote.atendente.papel, Vetor3(2.4f, 2.12f, 4.6f));
    pa->definir_nome("Placa");
    k.caixa(g, Vetor3(1.8f, 1.3f, 0.06f), Vetor3(-2.4f, 3.5f, 3.15f), k.m("pele"));
    // Three slats stacked 0.35 apart, at heights 3.1, 3.45 and 3.8, rolled by -18, 0 and 18 so
    // that they look nailed on unevenly.
    for (int i = 0; i < 3; ++i)
        k.caixa(g, Vetor3(1.1f, 0.16f, 0.08f), Vetor3(2.6f, 3.1f + 0.35f * float(i), 3.2f),
                k.m("madeira_seca"), Vetor3(0, 0, float(i - 1) * 18.0f));
    // Anchor positions are local to the lot. _ponto turns and shifts them into the world, so
    // adding l.pos or l.giro here would apply them twice.
    Ancora a;
    a.ponto = Vetor3(0, TABUADO, 4.9f);
    a.atendente = {Vetor3(2.1f, TABUADO, 4.2f), 0.0f};
    // Set 0.3 beyond the veranda edge. Because porta is filled, the access walkway ends here and
    // not at ponto.
    a.porta = Vetor3(0, TABUADO, c.varanda_borda.z + 0.3f);
    return a;
}

// Ringue de duelos: plataforma, caminho gasto, postes em círculo (aberto na frente), couros, estaca de
// troféus, braseiro e as placas.
Ancora ringue(Kit& kit, Pantano& p, Construtor& k, motor::No3D& g, const LoteLugar& lote) {
    OpcoesPlataforma op;
    op.caminhos.push_back({Vetor2(0, 6.5f), Vetor2(0, -3), 3.0f});
    kit.plataforma(g, Vetor2(0, -1), Vetor2(11, 11), TABUADO, "Ringue", op);
    Kit::LoteDuplo postes;
    // Twelve steps of 30 degrees around (0, -1), the centre of the platform, so moving one means
    // moving the other.
    for (int i = 0; i < 12; ++i) {
        const float a = motor::radianos(30.0f * float(i));
        // Leaves the front (+z) open. The tolerance of 0.3 rad is about 17 degrees, less than the
        // 30 degree step, so only i = 3 (90 degrees) is skipped and eleven posts remain.
        if (std::abs(a - motor::radianos(90.0f)) < 0.3f) continue;
        const Vetor3 pe(4.6f * std::cos(a), TABUADO, -1 + 4.6f * std::sin(a));
        Kit::tronco(postes, pe, pe + Vetor3(0, 2.2f, 0), 0.13f, 0.1f, 6);
        // Even posts carry a hide, six in all; the skipped post is odd, so the gap costs none. The
        // yaw comes from the vector that runs from the post to the ring centre, which is why -1
        // appears again.
        if (i % 2 == 0)
            k.caixa(g, Vetor3(1.6f, 1.0f, 0.05f), pe + Vetor3(0, 1.3f, 0), k.m("pele"),
                    Vetor3(0, rumo(-pe.x, -1 - pe.z), 0));
    }
    // The loop only gathers trunks in postes, without touching the scene. This single call after
    // it attaches them to the lot under one material.
    Kit::concluir(g, postes, k.m("madeira_escura"), "PostesDoRingue");
    p.estaca_trofeus(g, Vetor3(-3.8f, TABUADO, 3.8f), 3.6f);
    kit.braseiro(g, Vetor3(3.8f, TABUADO, 3.8f), 1.4f, 1.0f);
    placa(k, g, lote.nome, Vetor3(0, 4.4f, 4.4f), 5.4f, "madeira", 0.9f);
    auto* pa = placa_atendente(k, g, lote.atendente.nome, lote.atendente.papel, Vetor3(-1.9f, 2.12f, 4.3f));
    pa->definir_nome("Placa");
    // No porta is set, so _lugares uses ponto as the end of the access walkway.
    Ancora a;
    a.ponto = Vetor3(0, TABUADO, 3.2f);
    a.atendente = {Vetor3(-1.9f, TABUADO, 3.4f), 0.0f};
    return a;
}

// Applies the limits to the node itself and then to its whole subtree, so a caller who wants only
// part of a plate changed must pass that part and not the plate.
void alcance(motor::No& n, float fim, float margem) {
    if (auto* g = dynamic_cast<motor::InstanciaGeometria*>(&n)) {
        g->alcance_fim = fim;
        g->margem_fim = margem;
    }
    for (motor::No* f : n.filhos()) alcance(*f, fim, margem);
}

// Only x and z are turned and shifted; the height passes through because lots sit at y = 0. The 2D
// y is the world z: with giro 0 and pos (10, 20), local (0, 1.5, 4.9) becomes (10, 1.5, 24.9).
Vetor3 ao_mundo(const Lote& l, const Vetor3& local) {
    const Vetor2 p = l.pos + girar(Vetor2(local.x, local.z), l.giro);
    return Vetor3(p.x, local.y, p.y);
}

}  // namespace

// Finds the group by name or creates it on first use, so lots of the same district share one
// parent whatever their order in LOTES.
motor::No3D* RadazuzorCidade::_bairro(const std::string& id) {
    const std::string nome = "Bairro_" + id;
    if (auto* b = dynamic_cast<motor::No3D*>(obter_no(nome))) return b;
    return criar_filho<motor::No3D>(nome);
}

void RadazuzorCidade::_ponto(const Lote& l, motor::No3D& grupo, const Ancora& a) {
    (void)grupo;
    // The index comes from the address, so l must be a reference to an element of LOTES itself. A
    // copy of the lot would give a meaningless index into both tables.
    const size_t i = size_t(&l - LOTES.data());
    const Textos& t = TEXTOS[i];
    const Atendente& at = ATENDENTES[i];
    const std::string id(l.id);
    Valor p = Valor::object();
    p["nome"] = std::string(t.nome);
    p["nome_menu"] = std::string(t.nome_menu.empty() ? t.nome : t.nome_menu);
    p["posicao"] = ponto3(ao_mundo(l, a.ponto));
    p["estado"] = std::string(l.estado);
    p["parte"] = std::string(l.parte);
    p["bairro"] = std::string(l.bairro);
    p["tipo"] = std::string(l.tipo);
    p["site"] = std::string(t.site);
    for (const Bairro& b : BAIRROS)
        if (b.id == l.bairro) p["secao"] = std::string(b.nome);
    // Written only when true, so readers must take a missing key as false. The keys porta, arena
    // and mestre are likewise absent when the anchor lacks them.
    if (l.esboco) p["esboco"] = true;
    Valor ar = Valor::object();
    ar["nome"] = std::string(at.nome);
    ar["papel"] = std::string(at.papel);
    ar["raca"] = std::string(at.raca);
    ar["sexo"] = std::string(at.sexo);
    ar["variante"] = at.variante;
    ar["aparencia"] = aparencia_de(l.id);
    ar["pos"] = ponto3(ao_mundo(l, a.atendente.pos));
    // Local yaw plus the lot's heading, in degrees; the sum is not wrapped to a single turn here.
    ar["yaw"] = l.giro + a.atendente.yaw;
    p["atendente"] = std::move(ar);
    if (a.porta) p["porta"] = ponto3(ao_mundo(l, *a.porta));
    if (a.arena) {
        p["arena"] = Valor{{"centro", ponto3(ao_mundo(l, a.arena->centro))},
                           {"yaw", l.giro + a.arena->yaw},
                           {"raio", a.arena->raio}};
    }
    if (a.mestre)
        p["mestre"] = Valor{{"pos", ponto3(ao_mundo(l, a.mestre->pos))}, {"yaw", l.giro + a.mestre->yaw}};
    // Must come before the next line, which moves p away and leaves nothing dependable to read.
    _gatilho(id, p);
    pontos[id] = std::move(p);
}

// Needs _kits ready. Besides building the lots it fills pontos, _aneis and _ossos, and the last
// two are what _marcas_de_entrada draws, so that method has to run afterwards.
void RadazuzorCidade::_lugares() {
    Construtor& k = _kits->k;
    Kit& kit = *_kits->kit;
    Pantano& pan = *_kits->pantano;
    for (const Lote& l : LOTES) {
        const size_t i = size_t(&l - LOTES.data());
        motor::No3D* b = _bairro(std::string(l.bairro));
        auto* g = b->criar_filho<motor::No3D>("Lote_" + std::string(l.id));
        // The group carries the lot's position and heading, which lets each builder work in local
        // coordinates with the front towards +z. Its y stays 0, so deck heights such as TABUADO
        // are also world heights.
        g->definir_posicao_rotacao(Vetor3(l.pos.x, 0, l.pos.y), Vetor3(0, l.giro, 0));
        const LoteLugar lote{std::string(TEXTOS[i].nome),
                             {std::string(ATENDENTES[i].nome), std::string(ATENDENTES[i].papel)}};
        Ancora a;
        if (l.estilo == "cabana_de_cura") {
            OpcoesCabana oc;
            oc.largura = 12;
            oc.prof = 10;
            oc.nome = lote.nome;
            oc.atendente = lote.atendente;
            oc.kit = &kit;
            a = pan.cabana(*g, oc);
        } else if (l.estilo == "casa_guia") {
            a = casa_guia(kit, k, *g, lote);
        } else if (l.estilo == "ringue") {
            a = ringue(kit, pan, k, *g, lote);
        } else if (l.estilo == "arena_de_treino") {
            a = pan.arena_de_treino(*g, lote);
        } else if (l.estilo == "posto_de_caca") {
            a = pan.posto_de_caca(*g, lote);
        } else if (l.estilo == "marco_saida") {
            a = pan.marco_saida(*g, lote);
        } else {
            // Any estilo not matched above ends up here, so a misspelt style builds a sketch
            // without an error.
            a = pan.esboco(*g, lote);
        }
        // Has to precede the read of pontos further down, which takes the entrance position from
        // the record stored by this call.
        _ponto(l, *g, a);
        // Distâncias das placas: as do atendente até 26 m (some devagar em 4 m), os nomes até 115 m.
        for (motor::No* n : g->filhos()) {
            // A prefix test on direct children only: "Placa" and any longer name starting with it
            // pass. Builders must therefore keep that prefix on the plates they hang on the lot.
            if (n->nome().rfind("Placa", 0) != 0) continue;
            // A child called "Atendente" tells an attendant's plate from a place name. The first
            // is limited whole, the second only in its "Nome" children, leaving its other parts at
            // their own range.
            if (n->obter_no("Atendente")) {
                alcance(*n, 26.0f, 4.0f);
            } else {
                for (motor::No* f : n->filhos())
                    if (f->nome() == "Nome") alcance(*f, 115.0f, 0.0f);
            }
        }
        const Vetor3 pe = ler_ponto3(pontos[std::string(l.id)]["posicao"]);
        // Only the exact state "aberto" counts as open; every other value goes to the second ring
        // group.
        _aneis.emplace_back(pe, l.estado == "aberto");
        for (const motor::Transformacao& t : pan.circulo_de_ossos(pe, 1.25f)) _ossos.push_back(t);
        // Passarela de acesso quando a entrada fica a mais de 3 m do nó de ligação.
        const Vetor3 entrada = a.porta ? ao_mundo(l, *a.porta) : pe;
        // The lookup runs before the id test below, so every lot, "saida" included, needs a liga
        // that names an entry of NOS.
        const Vetor2 liga = *no_rua(l.liga);
        // Measured on the ground plane, ignoring height. An entrance 2.5 from its node gets no
        // walkway, one at 3.5 does; "saida" never gets one, whatever the distance.
        if (l.id != "saida" && glm::length(Vetor2(entrada.x, entrada.z) - liga) > 3.0f) {
            auto* acesso = b->criar_filho<motor::No3D>("Acesso_" + std::string(l.id));
            // Marca o grupo: a fusão tira os grupos esvaziados, e este diz de que lugar é o acesso.
            acesso->definir_meta("acesso", std::string(l.id));
            OpcoesPassarela o;
            o.parapeito = false;
            kit.passarela(*acesso, {liga, Vetor2(entrada.x, entrada.z)}, 3.0f, TABUADO, o);
        }
    }
}

void RadazuzorCidade::_marcas_de_entrada() {
    Construtor& k = _kits->k;
    auto* g = criar_filho<motor::No3D>("MarcasDeEntrada");
    // Every lot's bones go into one multimesh, whose size is fixed from the list here; entries
    // added to _ossos later would not appear.
    if (!_ossos.empty()) {
        auto mm = std::make_shared<motor::MultiMalha>(Kit::cilindro_m(0.035f, 0.06f, 0.5f, 5), _ossos.size());
        for (size_t i = 0; i < _ossos.size(); ++i) mm->definir_transformacao(i, _ossos[i]);
        auto* n = g->criar_filho<motor::InstanciaMultiMalha>("OssosDasEntradas", mm);
        n->material_override = k.m("osso");
    }
    // Runs once per state because the colour sits in the material, which is set for a whole
    // multimesh. With no ring in that state it returns before creating a node.
    const auto aneis = [&](bool abertos) {
        std::vector<Vetor3> pts;
        for (const auto& [p, aberto] : _aneis)
            if (aberto == abertos) pts.push_back(p);
        if (pts.empty()) return;
        auto mm = std::make_shared<motor::MultiMalha>(motor::malha_toro(0.95f, 1.05f, 28, 4), pts.size());
        // Raised 0.06 above the entrance point so the ring does not coincide with the deck, and
        // squashed to a tenth in y so the torus reads as a flat band.
        for (size_t i = 0; i < pts.size(); ++i)
            mm->definir_transformacao(i, motor::Transformacao::de_posicao(pts[i] + Vetor3(0, 0.06f, 0),
                                                                          Vetor3(0), Vetor3(1, 0.1f, 1)));
        auto mat = std::make_shared<motor::MaterialPadrao>();
        const motor::Cor cor = abertos ? motor::Cor::hex("#e8c872") : motor::Cor(0.7f, 0.76f, 0.7f);
        // Alpha blending uses the 0.35 here, while the emission below takes the same colour, so
        // both change together when cor is edited.
        mat->albedo = motor::Cor(cor.r, cor.g, cor.b, 0.35f);
        mat->sem_luz = true;
        mat->transparencia = motor::Transparencia::MISTURA_ALFA;
        mat->mistura = motor::Mistura::ADITIVA;
        mat->emissao_ligada = true;
        mat->emissao = cor;
        mat->energia_emissao = 0.5f;
        auto* n = g->criar_filho<motor::InstanciaMultiMalha>(
            std::string("AneisDeEntrada_") + (abertos ? "abertos" : "em_breve"), mm);
        n->material_override = mat;
        n->sombra = false;
    };
    aneis(true);
    aneis(false);
}

}  // namespace ididu
