// CidadeVovededuv: as tabelas do vale e a ordem da montagem.
#include "src/cena/vovededuv.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/registro_cenas.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/render/particulas.hpp"
#include "motor/render/primitivas.hpp"
#include "src/cena/componentes/ciclo_dia.hpp"
#include "src/cena/componentes/construtor.hpp"
#include "src/cena/componentes/fundir.hpp"
#include "src/cena/componentes/paisagem.hpp"
#include "src/cena/componentes/partes_predio.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/vovededuv_canal.hpp"

namespace ididu {

using motor::Vetor2;
using motor::Vetor3;

namespace {

// Builds the whole valley from fixed tables: districts, street nodes, streets, rock massifs, canal
// and lots refer to each other by text id and are turned into nodes, NPC records, map points and a
// route graph. _montar drives it in a strict order, because each stage adds to shared state
// (ocupados, pontos, pontes, _curva) that later stages read. Buildings and bridges claim their
// ground first, and houses, trees and fields then take what livre still reports as free. Random
// choices come from generators with fixed seeds, so the number and order of draws shape the
// layout. Once built, _processar only animates flames, moving parts and water.
struct Bairro {
    std::string_view id, nome;
    Vetor2 centro;
    float raio;
};
// A raio of 0 means the district has no plaza: no paving, no lantern and no trimming of the
// streets that end there. A centre must match the position of its street node, since raio_no pairs
// them by distance and not by id; arena and arena_pc both sit at (80, 42).
constexpr std::array<Bairro, 6> BAIRROS{{{"portoes", "Portões da aldeia", {0, 170}, 15},
                                         {"arena", "A arena", {80, 42}, 12},
                                         {"tesouros", "Tesouros antigos", {68, -108}, 12},
                                         {"cerveja", "Praça da cerveja", {-86, 40}, 13},
                                         {"forja", "Vovededuv · Forja e cerveja", {-58, -112}, 12},
                                         {"saida", "Saída dd ididu", {0, 226}, 0}}};

struct NoRua {
    std::string_view id;
    Vetor2 pos;
};
// Streets, lots and landmarks name these ids. An id that isn't in the table resolves to (0, 0)
// without any error, so renaming a node means changing RUAS, the liga of the lots and the landmark
// list in _montar as well.
constexpr std::array<NoRua, 29> NOS{
    {{"saida", {0, 226}},       {"portao", {0, 197}},    {"portoes", {0, 170}},       {"av_ponte", {0, 130}},
     {"av_sul", {0, 70}},       {"centro_s", {0, 24}},   {"centro_se", {17, 17}},     {"centro_l", {24, 0}},
     {"centro_ne", {17, -17}},  {"centro_n", {0, -24}},  {"centro_no", {-17, -17}},   {"centro_o", {-24, 0}},
     {"centro_so", {-17, 17}},  {"leste", {52, 22}},     {"arena_pc", {80, 42}},      {"oeste", {-52, 22}},
     {"cerveja_pc", {-86, 40}}, {"ne", {40, -62}},       {"tesouros_pc", {68, -108}}, {"no", {-40, -62}},
     {"forja_pc", {-58, -112}}, {"av_norte", {0, -80}},  {"mirante_pe", {0, -118}},   {"norte_l", {34, -100}},
     {"norte_o", {-34, -104}},  {"anel_so", {-48, 118}}, {"anel_se", {48, 118}},      {"anel_o", {-58, 70}},
     {"anel_l", {58, 90}}}};

struct Rua {
    std::string_view a, b;
    float largura;
};
// The width decides more than the paving: 8 or more gives a stone bridge, and below 5.5 no houses
// are lined up along the street. That is why the ring around the centre, 5 wide, has none.
constexpr std::array<Rua, 33> RUAS{
    {{"saida", "portao", 7},           {"portao", "portoes", 8},      {"portoes", "av_ponte", 8},
     {"av_ponte", "av_sul", 8},        {"av_sul", "centro_s", 8},     {"centro_s", "centro_se", 5},
     {"centro_se", "centro_l", 5},     {"centro_l", "centro_ne", 5},  {"centro_ne", "centro_n", 5},
     {"centro_n", "centro_no", 5},     {"centro_no", "centro_o", 5},  {"centro_o", "centro_so", 5},
     {"centro_so", "centro_s", 5},     {"centro_l", "leste", 7},      {"leste", "arena_pc", 7},
     {"centro_o", "oeste", 7},         {"oeste", "cerveja_pc", 7},    {"centro_ne", "ne", 6},
     {"ne", "tesouros_pc", 6},         {"centro_no", "no", 6},        {"no", "forja_pc", 6},
     {"centro_n", "av_norte", 7},      {"av_norte", "mirante_pe", 7}, {"av_norte", "norte_l", 5.5f},
     {"norte_l", "tesouros_pc", 5.5f}, {"av_norte", "norte_o", 5.5f}, {"norte_o", "forja_pc", 5.5f},
     {"portoes", "anel_so", 6},        {"anel_so", "anel_o", 6},      {"anel_o", "cerveja_pc", 6},
     {"portoes", "anel_se", 6},        {"anel_se", "anel_l", 6},      {"anel_l", "arena_pc", 6}}};

// desloca is the middle of the opening measured along the massif's front, not its edge; _montar
// converts it to a left and right limit.
struct Vao {
    float desloca, base, largura, altura;
};
struct Macico {
    std::string_view id;
    Vetor2 centro;
    float largura, fundo, altura, rumo;
    std::optional<Vao> vao;
};
// Lots that sit in rock find their massif by id, and their place is derived from centro, fundo and
// rumo. Moving a massif therefore moves its lots and, for noroeste, the forge too.
const std::array<Macico, 4> MACICOS{{{"nordeste", {84, -178}, 110, 34, 40, 0, std::nullopt},
                                     {"noroeste", {-66, -180}, 120, 36, 44, 0, Vao{20.1f, 0, 10.4f, 9.2f}},
                                     {"norte", {0, -186}, 56, 30, 34, 0, std::nullopt},
                                     {"sudoeste", {-92, 176}, 58, 40, 30, 90, Vao{-5.2f, 0, 10.4f, 9.2f}}}};
// Offset along the front of the noroeste massif. It equals the right edge of that massif's
// opening: 20.1 + 10.4 / 2 = 25.3.
constexpr float FORJA_DESLOCA = 25.3f;

// Control points of the canal, in order from the waterfall in the northwest to the east side. The
// first point also places the waterfall, 3 units further north, at (-128, -163).
const std::array<Vetor2, 12> CANAL{{{-128, -160},
                                    {-132, -120},
                                    {-142, -60},
                                    {-148, 0},
                                    {-143, 60},
                                    {-132, 102},
                                    {-100, 124},
                                    {-50, 129},
                                    {0, 130},
                                    {50, 128},
                                    {100, 136},
                                    {160, 150}}};

// chave_cor is the name of the appearance field that receives cor; when it is empty, cor is
// ignored and the appearance stays an empty object.
struct Atendente {
    std::string_view nome, papel, raca, sexo;
    int variante;
    std::string_view chave_cor;  // "vuduv", "cabelo" ou vazio
    std::string_view cor;
};
// With macico filled in, pos and rumo are ignored and desloca and afasta place the lot on the rock
// face; otherwise those two are the ignored ones. bairro must be an id in BAIRROS, because both
// the parent group and the menu section are looked up with it.
struct Lote {
    std::string_view id, nome, nome_menu, bairro, estado, parte, tipo, estilo;
    std::string_view macico;  // vazio: posto em `pos` com `rumo`
    Vetor2 pos;
    float rumo;
    float desloca, afasta;
    std::string_view liga;
    Atendente atendente;
    std::string_view site;
};

// The table order is the order of construction and of _lotes, which feeds the map's list of
// places. The id becomes the key in pontos and part of the node name, so it must be unique; the id
// treino is also tested by name to place the recruit.
const std::array<Lote, 18> LOTES{{
    {"floresta",
     "Galeria de caça de Vovededuv",
     "Floresta",
     "portoes",
     "aberto",
     "S1",
     "portal",
     "tunel_floresta",
     "sudoeste",
     {},
     0,
     0,
     0.6f,
     "portoes",
     {"Varod Ariri-zi-Redaz", "Senhor da Floresta de Vovededuv", "Dwarf", "masculino", 3, "vuduv", "4a4a30"},
     "Floresta (forest.php). No 3D, o Senhor da Floresta traz as feras das cavernas para a Galeria de caça, "
     "uma "
     "por vez: cada fera usa 1 oportunidade; carta do encontro, Lutar ou Devolver à jaula."},
    {"pvp",
     "Desafiar jogadores",
     "",
     "portoes",
     "em_breve",
     "3C",
     "pvp",
     "posto_pvp",
     "",
     {44, 154},
     -90,
     0,
     0,
     "portoes",
     {"", "Arauto dos duelos", "Dwarf", "masculino", 2, "vuduv", "8a8a86"},
     "PvP: desafiar outros guerreiros que estão fora do jogo (pvp.php)."},
    {"guia",
     "Guia de Destinos",
     "",
     "portoes",
     "em_breve",
     "4",
     "guia",
     "posto_guia",
     "",
     {-36, 186},
     90,
     0,
     0,
     "portoes",
     {"", "Guia da estrada", "Human", "masculino", 4, "", ""},
     "O que cada cidade oferece e a viagem (1 oportunidade de viagem, risco da estrada). Os NPCs de viagem "
     "chegam na Parte 4."},
    {"treino",
     "Treinamento de guerreiros de Halvaren",
     "",
     "arena",
     "aberto",
     "3A",
     "treino",
     "arena_treino",
     "",
     {101, 42},
     -90,
     0,
     0,
     "arena_pc",
     {"Halvaren", "Mestra do Treinamento", "Human", "feminino", 3, "", ""},
     "Desafio ao mestre do nível (subir de nível): usa 1 oportunidade; sem fuga depois de começar."},
    {"cacadores",
     "Cabana dos caçadores de Vosk",
     "",
     "arena",
     "em_breve",
     "3B",
     "cacadores",
     "cabana_cacadores",
     "",
     {80, 76},
     180,
     0,
     0,
     "arena_pc",
     {"Vosk", "Cabana dos caçadores", "Human", "masculino", 5, "", ""},
     "Loja de pontos de doação (lodge.php)."},
    {"cabana",
     "Cabana de Cura",
     "Cabana do curandeiro",
     "arena",
     "aberto",
     "2.19.0",
     "cura",
     "cabana_de_cura",
     "",
     {80, 12},
     0,
     0,
     0,
     "arena_pc",
     {"Dagna Pedrabranca", "Curandeira das galerias de Vovededuv", "Dwarf", "feminino", 2, "cabelo",
      "b5552a"},
     "Cura por porção e a Alquimia de Viagem (poções)."},
    {"armas",
     "Armas de Brakmar",
     "",
     "tesouros",
     "em_breve",
     "3B",
     "armas",
     "loja_armas",
     "",
     {40, -112},
     90,
     0,
     0,
     "tesouros_pc",
     {"Brakmar", "Armeiro", "Human", "masculino", 3, "", ""},
     "Compra, reparo e reforja de armas (Oficina)."},
    {"armaduras",
     "Armaduras de Sirelda",
     "",
     "tesouros",
     "em_breve",
     "3B",
     "armaduras",
     "carroca_sirelda",
     "",
     {44, -89},
     90,
     0,
     0,
     "tesouros_pc",
     {"Sirelda", "Armadureira", "Human", "feminino", 1, "", ""},
     "Compra, reparo e reforja de armaduras (a carroça colorida ao lado da loja de Brakmar)."},
    {"banco",
     "Banco dd Ididu",
     "",
     "tesouros",
     "aberto",
     "2.19.0",
     "banco",
     "banco_do_reino",
     "nordeste",
     {},
     0,
     0,
     4.3f,
     "tesouros_pc",
     {"Thrain Contamoedas", "Agente do Banco dd Ididu em Vovededuv", "Dwarf", "masculino", 1, "vuduv",
      "9a9a96"},
     "Depósito e saque (no 3D); transferências, empréstimo e assalto seguem no site (Parte 3B)."},
    {"vidente",
     "Tenda da cigana",
     "",
     "tesouros",
     "em_breve",
     "3B",
     "vidente",
     "tenda_vidente",
     "",
     {97, -116},
     -90,
     0,
     0,
     "tesouros_pc",
     {"Selene", "a Vidente do Véu", "Elf", "feminino", 4, "", ""},
     "Tenda da Vidente: presságio da Floresta e a Sessão dos Ecos."},
    {"pavilhao",
     "Pavilhão chamativo",
     "",
     "tesouros",
     "em_breve",
     "3C",
     "pavilhao",
     "pavilhao",
     "",
     {100, -84},
     -90,
     0,
     0,
     "tesouros_pc",
     {"", "Anfitrião do Pavilhão", "Human", "masculino", 2, "", ""},
     "Área de conversa (a conversa geral dd Ididu é a Taverna, já no 3D pelo chat)."},
    {"estalagem",
     "Estalagem da Bigorna",
     "",
     "cerveja",
     "em_breve",
     "3B",
     "estalagem",
     "estalagem",
     "",
     {-86, 9},
     0,
     0,
     0,
     "cerveja_pc",
     {"Borin", "Taverneiro da Estalagem da Bigorna", "Dwarf", "masculino", 0, "vuduv", "6b3a1e"},
     "Quarto, taverna e bardo."},
    {"jardins",
     "Jardins",
     "",
     "cerveja",
     "em_breve",
     "3C",
     "jardins",
     "jardins",
     "",
     {-80, 64},
     180,
     0,
     0,
     "cerveja_pc",
     {"", "Jardineira", "Dwarf", "feminino", 5, "cabelo", "d8a64a"},
     "Área de conversa e eventos."},
    {"clas",
     "Salões dos clãs",
     "",
     "cerveja",
     "em_breve",
     "3C",
     "clas",
     "salao_clas",
     "",
     {-116, 72},
     138,
     0,
     0,
     "cerveja_pc",
     {"Karissa", "Registradora dos clãs", "Human", "feminino", 0, "", ""},
     "Clãs: fundar, entrar, salão do clã."},
    {"praca",
     "Praça da Cerveja de Tobrecht",
     "",
     "cerveja",
     "aberto",
     "2.19.0",
     "cerveja",
     "praca_da_cerveja",
     "",
     {-116, 40},
     90,
     0,
     0,
     "cerveja_pc",
     {"Tobrecht", "Praça da Cerveja", "Dwarf", "masculino", 4, "vuduv", "3b3430"},
     "Uma bebida por dia real (duas para Aliado) e a rodada para todos."},
    {"quadro",
     "Quadro de pedidos e missão",
     "",
     "forja",
     "em_breve",
     "3C",
     "quadro",
     "quadro",
     "",
     {-30, -112},
     -90,
     0,
     0,
     "forja_pc",
     {"", "Pregoeiro do Quadro", "Dwarf", "masculino", 3, "vuduv", "a0602a"},
     "Pedido do dia (dia real) e a missão da cidade, O Barril Perdido, com Tobrecht (3 etapas, chefe na "
     "arena)."},
    {"conselho",
     "Salão do Conselho de Vovededuv",
     "Salão do Conselho local",
     "forja",
     "em_breve",
     "3C",
     "conselho",
     "salao_conselho",
     "noroeste",
     {},
     0,
     -26,
     0,
     "forja_pc",
     {"", "Conselheiro de Vovededuv", "Dwarf", "masculino", 5, "vuduv", "c8c8c4"},
     "No site, o Salão do Conselho só existe em Rizerarez (capital, conselho.php); em Vovededuv o lote está "
     "reservado."},
    {"saida",
     "Sair para os campos",
     "",
     "saida",
     "aberto",
     "2.19.0",
     "saida",
     "marco_saida",
     "",
     {0, 229},
     180,
     0,
     0,
     "saida",
     {"", "Guarda da estrada", "Dwarf", "masculino", 1, "vuduv", "3a2a1a"},
     "Sair do jogo (no 3D, encerra a sessão do cliente; o jogo pelo site continua como estava)."},
}};

// bairro is only copied into the NPC record and isn't looked up in BAIRROS, which is why mirante
// works here without being a district. pos is in city space, except for the recruit, whose
// position is local to the training lot.
struct Morador {
    std::string_view bairro, nome;
    Vetor3 pos;
    float yaw;
    std::string_view raca, sexo;
    int variante;
    std::string_view chave_cor, cor, animacao;
    float velocidade;
};

// Linear search, fine for a table this small. An unknown id gives the city centre, not a failure,
// so a typing mistake shows up as a street running to the middle of the plaza.
Vetor2 no_rua(std::string_view id) {
    for (const NoRua& n : NOS)
        if (n.id == id) return n.pos;
    return Vetor2(0);
}

const Bairro* bairro_em(std::string_view id) {
    for (const Bairro& b : BAIRROS)
        if (b.id == id) return &b;
    return nullptr;
}

// Compares positions because street nodes and districts use different ids for the same spot. Nodes
// that aren't a plaza centre give 0, which callers take as nothing to trim.
float raio_no(std::string_view id) {
    const Vetor2 p = no_rua(id);
    for (const Bairro& b : BAIRROS)
        if (glm::length(b.centro - p) < 0.01f) return b.raio;
    return 0.0f;
}

// Giro de um ponto local pelo rumo do nó (mesmo giro de um nó girado em torno do eixo vertical).
Vetor2 girar(const Vetor2& l, float rumo) {
    // Heading 0 leaves the point as it is, and 90 turns local (0, 1), the front, into (1, 0),
    // which is east. The second component is world z, so the signs differ from the usual plane
    // rotation.
    const float h = motor::radianos(rumo);
    return Vetor2(l.x * std::cos(h) + l.y * std::sin(h), -l.x * std::sin(h) + l.y * std::cos(h));
}

float rumo_de(const Vetor2& d) {
    // Inverse of girar for the front direction: turning (0, 1) by this heading gives the direction
    // of d. The arguments are x first, so +z is 0 degrees and +x is 90.
    return motor::graus(std::atan2(d.x, d.y));
}

std::string quadrante(const Vetor2& p) {
    // The north-south split is at z = 40, not at 0, which shifts it towards the middle of the
    // valley. The beer plaza at (-86, 40) falls in so, because 40 is not less than 40. The four
    // results must match the keys of the group maps in _montar and _preencher.
    return std::string(p.y < 40.0f ? "n" : "s") + (p.x < 0.0f ? "o" : "e");
}

Valor aparencia(std::string_view chave, std::string_view cor) {
    Valor a = Valor::object();
    if (!chave.empty()) a[std::string(chave)] = "#" + std::string(cor);
    return a;
}

// Caixa (no chão) de tudo o que é geometria abaixo de `no`, no espaço de `base`.
std::optional<CidadeVovededuv::Retangulo> caixa_chao(motor::No& no, const motor::No3D& base, float margem) {
    // Starts with the limits inverted, so the first corner found replaces all four.
    float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
    bool algum = false;
    // Corners are taken to world space and then back into the space of base, so the result doesn't
    // depend on where base itself stands.
    const motor::Transformacao inv = base.transformacao_global().inversa();
    std::function<void(motor::No&)> visitar = [&](motor::No& n) {
        if (auto* g = dynamic_cast<motor::InstanciaMalha*>(&n);
            g && g->malha() && g->malha()->contar_superficies()) {
            const motor::Aabb cx = g->malha()->aabb();
            const motor::Transformacao t = inv * g->transformacao_global();
            // All eight corners are needed because a turned box can have its extreme x or z at any
            // of them. The outcome is aligned to the axes of base, so for turned geometry it can
            // be larger than the real footprint.
            for (int i = 0; i < 8; ++i) {
                const Vetor3 w = t.aplicar(cx.canto(i));
                x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), z0 = std::min(z0, w.z),
                z1 = std::max(z1, w.z);
                algum = true;
            }
        }
        for (motor::No* f : n.filhos()) visitar(*f);
    };
    visitar(no);
    // A branch without mesh surfaces returns nothing, so callers don't reserve a rectangle with
    // inverted limits.
    if (!algum) return std::nullopt;
    // The margin goes on both sides, hence twice in the size: 10 wide with a margin of 4 becomes
    // 18.
    return CidadeVovededuv::Retangulo{x0 - margem, z0 - margem, x1 - x0 + 2 * margem, z1 - z0 + 2 * margem};
}

}  // namespace

CidadeVovededuv::CidadeVovededuv(Vista vista) : ConstrutorCidade("Cidade"), _vista(vista) {}
CidadeVovededuv::~CidadeVovededuv() = default;

std::vector<CidadeVovededuv::TrechoRua> CidadeVovededuv::ruas() {
    std::vector<TrechoRua> v;
    for (const Rua& r : RUAS) v.push_back({no_rua(r.a), no_rua(r.b), r.largura});
    return v;
}

std::vector<Vetor2> CidadeVovededuv::curva_canal() {
    return suavizar(std::vector<Vetor2>(CANAL.begin(), CANAL.end()), 3.0f);
}

// Intersects each street with each segment of the canal curve and turns each crossing into one
// bridge. The order of RUAS matters, since the first street to claim a spot fixes the bridge's
// heading, width and material.
std::vector<CidadeVovededuv::Ponte> CidadeVovededuv::planejar_pontes(const std::vector<Vetor2>& curva) {
    std::vector<Ponte> saida;
    for (const Rua& r : RUAS) {
        const Vetor2 a = no_rua(r.a), b = no_rua(r.b);
        const Vetor2 d = b - a;
        for (size_t i = 0; i + 1 < curva.size(); ++i) {
            const Vetor2 p = curva[i], e = curva[i + 1] - curva[i];
            const float den = d.x * e.y - d.y * e.x;
            // The cross product is near zero for parallel lines, which have no single crossing
            // point and would make the divisions below blow up.
            if (std::abs(den) < 1e-9f) continue;
            const Vetor2 ap = p - a;
            // t is the position along the street and u along the canal segment, both from 0 to 1
            // when the crossing lies inside them. Ends are included, so a crossing exactly at a
            // shared point can be found more than once.
            const float t = (ap.x * e.y - ap.y * e.x) / den;
            const float u = (ap.x * d.y - ap.y * d.x) / den;
            if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) continue;
            const Vetor2 x = a + d * t;
            bool perto = false;
            // Drops repeats closer than 5 units. They arise where two streets meet on the water,
            // as at av_ponte (0, 130), or where the crossing falls on the joint of two canal
            // segments.
            for (const Ponte& q : saida)
                if (glm::length(q.pos - x) < 5.0f) perto = true;
            if (perto) continue;
            // Sine of the angle between street and canal. A square crossing gives 1 and the plain
            // span; at 30 degrees it gives 0.5 and the span doubles. The floor of 0.5 in the span
            // keeps flatter crossings from growing beyond that double length.
            const float seno = std::abs(den) / (glm::length(d) * glm::length(e));
            saida.push_back(
                {x, rumo_de(d), r.largura, (LARGURA_CANAL + 2.4f) / std::max(0.5f, seno), r.largura >= 8.0f});
        }
    }
    return saida;
}

void CidadeVovededuv::_pronto() {
    _montar();
}

// Clears the results of an earlier build before starting, and keeps _pronta false until the end so
// that _processar doesn't touch a half-built city. The stages below depend on each other's output,
// so moving one needs a look at what it reads.
void CidadeVovededuv::_montar() {
    _pronta = false;
    _recomecar();
    _lotes.clear();
    colunas.clear();
    casas.clear();
    hortas_feitas = 0;
    pontes.clear();
    arvores_cidade.clear();
    ocupados.clear();
    ocupados_montados = 0;
    // Both helpers were constructed over the old kit, so they are released before the kit is
    // replaced.
    _fachadas.reset();
    _vale.reset();
    // A fixed seed makes the kit's generator repeat the same sequence. It is shared by the
    // hillside trees and _detalhes, so an extra draw in one changes the placement in those that
    // follow.
    _kit = std::make_unique<Construtor>(SEMENTE);
    Construtor& k = *_kit;
    k.materiais_padrao();
    k.materiais_cidade();
    // Centre (0, 15) with half extents 178 and 222 gives x from -178 to 178 and z from -207 to
    // 237. The tree sampling in _preencher and the limits in dados_mapa repeat these numbers and
    // must change with them.
    _vale = std::make_unique<Paisagem>(k, Vetor2(0, 15), 178.0f, 222.0f);
    Paisagem& vale = *_vale;
    // Set before any of the land is built. The direction is that of (0, 240), beyond the exit at
    // the south end of the main street.
    vale.desfiladeiros.push_back({vale.angulo_de(Vetor2(0, 240)), 0.12f, 0.8f});
    _fachadas = std::make_unique<Fachadas>(k);
    Fachadas& fa = *_fachadas;
    ciclo = criar_filho<CicloDia>("CicloDoDia");

    // Paisagem e maciços.
    auto* paisagem = criar_filho<motor::No3D>("Paisagem");
    vale.chao(*paisagem);
    vale.montanhas(*paisagem);
    vale.silhuetas(*paisagem);
    vale.cerca(*paisagem);
    std::vector<motor::No3D*> macicos;
    for (size_t i = 0; i < MACICOS.size(); ++i) {
        const Macico& m = MACICOS[i];
        // The opening's centre and width become two limits: noroeste, 20.1 with width 10.4, goes
        // from 14.9 to 25.3, and from the ground up to 9.2.
        std::vector<Paisagem::Vao> vaos;
        if (m.vao)
            vaos.push_back({m.vao->desloca - m.vao->largura / 2, m.vao->desloca + m.vao->largura / 2,
                            m.vao->base, m.vao->base + m.vao->altura});
        auto* no = vale.macico(*paisagem, "Macico_" + std::string(m.id), m.centro, m.largura, m.fundo,
                               m.altura, m.rumo, 300u + static_cast<uint32_t>(i), vaos);
        macicos.push_back(no);
        // Claims the rock's footprint with 4 units to spare, so that livre refuses houses, trees
        // and fields there.
        if (auto r = caixa_chao(*no, *this, 4.0f)) ocupados.push_back(*r);
    }
    // Gives the world position of a point on a massif's front and writes the massif's heading into
    // rumo. An unknown id gives the origin and heading 0.
    auto no_macico = [&](std::string_view id, float desloca, float afasta, float& rumo) {
        for (size_t i = 0; i < MACICOS.size(); ++i)
            if (MACICOS[i].id == id) {
                rumo = MACICOS[i].rumo;
                // The front is half the depth away from the centre, plus 0.2 to stand just clear
                // of the rock. For floresta on sudoeste: 40 / 2 + 0.2 = 20.2, turned by 90 to
                // (20.2, 0), plus afasta 0.6, gives (-71.2, 176).
                const Vetor2 frente = girar(Vetor2(desloca, MACICOS[i].fundo * 0.5f + 0.2f), rumo);
                return MACICOS[i].centro + frente + girar(Vetor2(0, afasta), rumo);
            }
        rumo = 0.0f;
        return Vetor2(0);
    };

    // Pontes onde as ruas cruzam o canal; o canal deixa as margens abertas ali.
    _curva = curva_canal();
    // Has to come before the canal is built, because the canal receives the bridge positions to
    // leave its banks open there. Both _curva and pontes are read again later by livre.
    pontes = planejar_pontes(_curva);
    std::vector<Vetor2> locais;
    for (const Ponte& p : pontes) locais.push_back(p.pos);
    auto* g_canal =
        canal(k, vale, *this, std::vector<Vetor2>(CANAL.begin(), CANAL.end()), LARGURA_CANAL, locais);
    // Kept as a weak reference for _processar, which scrolls its texture; if the node isn't found,
    // the water just stays still.
    if (auto* a = g_canal->obter_no("Agua")) _agua = dynamic_cast<motor::InstanciaMalha*>(a);
    auto* g_pontes = criar_filho<motor::No3D>("Pontes");
    // The deck is 1 unit wider than its street, half a unit on each side.
    for (const Ponte& p : pontes) ponte(k, *g_pontes, p.pos, p.rumo, p.largura + 1.0f, p.vao, p.de_pedra);
    fundir(k, *g_pontes, OpcoesFusao{.sombras = true, .celula = 64.0f});

    _cascata(CANAL.front() + Vetor2(0, -3.0f));

    // Pinheiros nas encostas, longe das ruas.
    vale.arvores(*paisagem, k.rng, 150, {}, [](const Vetor2& p) {
        // Returning true rejects the spot. The distance is to the middle line of the street, so
        // beside an 8-wide street the free strip is 6.
        for (const Rua& ru : RUAS)
            if (distancia_segmento(p, no_rua(ru.a), no_rua(ru.b)) < 10.0f) return true;
        return false;
    });

    // Ruas por quadrante, cortadas na borda das praças, e as praças dos bairros.
    std::map<std::string, motor::No3D*> grupos_rua;
    for (const char* q : {"no", "ne", "so", "se"})
        grupos_rua[q] = criar_filho<motor::No3D>(std::string("Ruas_") + q);
    for (const Rua& r : RUAS) {
        Vetor2 a = no_rua(r.a), b = no_rua(r.b);
        // Dividing by the length requires the two ends to be different points, so a street can't
        // link a node to itself or to an unknown id when its other end is (0, 0).
        const Vetor2 u = glm::normalize(b - a);
        // Taken before trimming, and the whole street goes to the quadrant of its midpoint, even
        // when it crosses the border.
        const Vetor2 meio = (a + b) * 0.5f;
        // Stops 0.4 inside the plaza's edge so no gap shows between the two pavings. For portao to
        // portoes, radius 15, the end moves from z = 170 to 184.6, while the edge is at 185.
        if (const float ra = raio_no(r.a); ra > 0.0f) a += u * (ra - 0.4f);
        if (const float rb = raio_no(r.b); rb > 0.0f) b -= u * (rb - 0.4f);
        calcada(k, *grupos_rua[quadrante(meio)], a, b, r.largura);
    }
    for (const Bairro& b : BAIRROS)
        if (b.raio > 0.0f)
            praca(k, *grupos_rua[quadrante(b.centro)], {b.centro.x, 0, b.centro.y}, b.raio, 36);
    // Merging waits until both streets and plazas are in the groups.
    for (auto& [q, g] : grupos_rua) fundir(k, *g, OpcoesFusao{.remover_vazios = true});

    // Marcos.
    auto prisma = fa.prisma(*this, RAIO_PRACA);
    auto* portao = fa.portao(*this, no_rua("portao"), -71.0f, 102.0f);
    if (auto r = caixa_chao(*portao, *this, 4.0f)) ocupados.push_back(*r);
    auto mir = fa.mirante(*this, {0, -158}, 34, 22, 8, {0, -121});
    if (auto r = caixa_chao(*mir.no, *this, 3.0f)) ocupados.push_back(*r);
    float rumo_forja = 0.0f;
    // On noroeste, with depth 36, this is (-66 + 25.3, -180 + 18.2) = (-40.7, -161.8), with
    // heading 0.
    const Vetor2 pos_forja = no_macico("noroeste", FORJA_DESLOCA, 0.0f, rumo_forja);
    auto* forja = criar_filho<motor::No3D>("Forja");
    forja->definir_posicao_rotacao({pos_forja.x, 0, pos_forja.y}, {0, rumo_forja, 0});
    const Fachadas::Lugar ferreiro = fa.forja_caverna(*forja);
    fundir(k, *forja);
    if (auto r = caixa_chao(*forja, *this, 2.0f)) ocupados.push_back(*r);
    {
        // The smith's place comes back local to the forge, so it is turned and shifted by hand,
        // and the yaw adds the forge's heading. NPC records hold city coordinates, not coordinates
        // of a parent node.
        const Vetor2 fp = pos_forja + girar(Vetor2(ferreiro.pos.x, ferreiro.pos.z), rumo_forja);
        Valor m = Valor::object();
        m["bairro"] = "forja";
        m["nome"] = "Ferreiro da forja";
        m["pos"] = ponto3({fp.x, 0, fp.y});
        m["yaw"] = rumo_forja + ferreiro.yaw;
        m["raca"] = "Dwarf";
        m["sexo"] = "masculino";
        m["variante"] = 3;
        m["aparencia"] = aparencia("vuduv", "2a1a10");
        m["animacao"] = "attack-melee-right";
        m["velocidade"] = 0.7;
        npcs_ambiente.push_back(std::move(m));
    }

    // Lotes, na ordem da tabela, sob o grupo do seu bairro.
    std::map<std::string, motor::No3D*> bairros;
    // One group exists for each district before any lot is created, since lots are attached
    // through this map. A district with no lots would still get its group.
    for (const Bairro& b : BAIRROS)
        bairros[std::string(b.id)] = criar_filho<motor::No3D>("Bairro_" + std::string(b.id));
    std::vector<motor::Transformacao> aneis_abertos, aneis_breve;
    Vetor2 treino_pos(0);
    float treino_rumo = 0.0f;
    for (const Lote& l : LOTES) {
        const std::string id(l.id);
        float rumo = l.rumo;
        // rumo starts with the table's value and no_macico overwrites it for lots in rock, so
        // everything below must use the local variable and not l.rumo.
        const Vetor2 pos = l.macico.empty() ? l.pos : no_macico(l.macico, l.desloca, l.afasta, rumo);
        auto* lote = bairros[std::string(l.bairro)]->criar_filho<motor::No3D>("Lote_" + id);
        lote->definir_posicao_rotacao({pos.x, 0, pos.y}, {0, rumo, 0});
        // The attendant's record is handed to construir inside registro without a position,
        // because the position is known only from the anchor that construir returns. pos and yaw
        // are added afterwards, before it goes into the lot's point.
        Valor at = Valor::object();
        at["nome"] = std::string(l.atendente.nome);
        at["papel"] = std::string(l.atendente.papel);
        at["raca"] = std::string(l.atendente.raca);
        at["sexo"] = std::string(l.atendente.sexo);
        at["variante"] = l.atendente.variante;
        at["aparencia"] = aparencia(l.atendente.chave_cor, l.atendente.cor);
        Valor registro = Valor::object();
        registro["id"] = id;
        registro["nome"] = std::string(l.nome);
        registro["estilo"] = std::string(l.estilo);
        registro["atendente"] = at;
        auto ancora = fa.construir(l.estilo, *lote, registro, &colunas);
        // A style that yields no anchor leaves its lot out of pontos, the rings and the trigger.
        // The later loops over LOTES check pontos for this reason.
        if (!ancora) continue;
        // Anchor points are local to the lot. This turns x and z by the lot's heading, adds its
        // position and leaves the height unchanged.
        auto mundo = [&](const Vetor3& p) {
            const Vetor2 w = pos + girar(Vetor2(p.x, p.z), rumo);
            return Vetor3(w.x, p.y, w.y);
        };
        Valor p = Valor::object();
        p["nome"] = std::string(l.nome);
        p["nome_menu"] = std::string(l.nome_menu.empty() ? l.nome : l.nome_menu);
        p["posicao"] = ponto3(mundo(ancora->ponto));
        p["estado"] = std::string(l.estado);
        p["parte"] = std::string(l.parte);
        p["bairro"] = std::string(l.bairro);
        p["tipo"] = std::string(l.tipo);
        p["site"] = std::string(l.site);
        p["secao"] = std::string(bairro_em(l.bairro)->nome);
        at["pos"] = ponto3(mundo(ancora->atendente.pos));
        at["yaw"] = rumo + ancora->atendente.yaw;
        p["atendente"] = at;
        // Only styles that return an arena or a mestre get these fields, so readers must test for
        // them.
        if (ancora->arena) {
            Valor a = Valor::object();
            a["centro"] = ponto3(mundo(ancora->arena->centro));
            a["yaw"] = rumo + ancora->arena->yaw;
            a["raio"] = ancora->arena->raio;
            p["arena"] = std::move(a);
        }
        if (ancora->mestre) {
            Valor m = Valor::object();
            m["pos"] = ponto3(mundo(ancora->mestre->pos));
            m["yaw"] = rumo + ancora->mestre->yaw;
            p["mestre"] = std::move(m);
        }
        // Tree places that come with a building are only stored here; _preencher plants them later
        // together with the valley trees.
        for (const Vetor2& t : ancora->arvores) arvores_cidade.push_back(pos + girar(t, rumo));
        // Remembered for the recruit, whose place is given relative to this lot.
        if (id == "treino") treino_pos = pos, treino_rumo = rumo;
        // The finished record is stored under the id and passed to _gatilho; fields added to p
        // after this would reach neither.
        pontos[id] = p;
        _lotes.push_back(id);
        _gatilho(id, p);
        (std::string_view(l.estado) == "aberto" ? aneis_abertos : aneis_breve)
            .push_back(motor::Transformacao::de_posicao(mundo(ancora->ponto) + Vetor3(0, 0.07f, 0), Vetor3(0),
                                                        Vetor3(1.0f, 0.1f, 1.0f)));
        // Plaquinhas de atendente se leem de perto; o nome dos lugares, de longe.
        std::function<void(motor::No&)> alcances = [&](motor::No& n) {
            // Matches any name that begins with Placa. A sign with an Atendente child fades as a
            // whole at 26; for the others only the Nome child gets the range of 115, and the board
            // stays visible.
            if (n.nome().rfind("Placa", 0) == 0) {
                if (n.obter_no("Atendente"))
                    Construtor::alcance(n, 26.0f);
                else if (auto* nome = n.obter_no("Nome"))
                    Construtor::alcance(*nome, 115.0f);
            }
            for (motor::No* f : n.filhos()) alcances(*f);
        };
        alcances(*lote);
        // Measured while the lot's meshes are still under its own node; after the district is
        // merged there would be no per-lot box to take.
        if (auto r = caixa_chao(*lote, *this, 2.5f)) ocupados.push_back(*r);
    }

    // Anéis de entrada: duas multimalhas, os lugares abertos em dourado e os que vêm depois em cinza.
    const auto toro = motor::malha_toro(1.05f, 1.2f, 32, 4);
    for (const auto& [lista, cor, nome] :
         {std::tuple{&aneis_abertos, motor::Cor::hex("e8c872"), "Aneis_abertos"},
          std::tuple{&aneis_breve, motor::Cor(0.7f, 0.76f, 0.7f), "Aneis_em_breve"}}) {
        // Sized from the finished list, which is why the ring positions are gathered during the
        // lot loop and drawn only here. Both sets share one torus.
        auto mm = std::make_shared<motor::MultiMalha>(toro, lista->size());
        for (size_t i = 0; i < lista->size(); ++i) mm->definir_transformacao(i, (*lista)[i]);
        auto* no = criar_filho<motor::InstanciaMultiMalha>(nome, mm);
        no->material_override = k.emissivo(cor, 0.6f, 0.4f, {.somar = true});
        no->sombra = false;
    }

    // Caminhos dos lotes até a rua.
    auto* caminhos = criar_filho<motor::No3D>("CaminhosDosLotes");
    for (const Lote& l : LOTES) {
        if (!pontos.contains(std::string(l.id))) continue;
        const Vetor3 p3 = ler_ponto3(pontos[std::string(l.id)]["posicao"]);
        const Vetor2 de(p3.x, p3.z), ate = no_rua(l.liga);
        const float dist = glm::length(ate - de);
        // The path runs to 0.5 inside the plaza's edge. At 20 from the centre of a plaza of radius
        // 12 it is 20 - 12 + 0.5 = 8.5 long.
        const float comp = dist - raio_no(l.liga) + 0.5f;
        // An entrance less than 1 unit from the edge needs no path. The same test keeps dist at 1
        // or more, so the division below can't be by zero.
        if (dist - raio_no(l.liga) < 1.0f) continue;
        calcada(k, *caminhos, de, de + (ate - de) / dist * comp, 4.0f, false);
    }
    fundir(k, *caminhos, OpcoesFusao{.celula = 64.0f, .remover_vazios = true});

    // Marks where the built structures end in ocupados; the entries after this index are the
    // houses and fields added by _preencher.
    ocupados_montados = ocupados.size();
    _detalhes();
    // Must follow the lots, bridges and canal, because livre reads ocupados, pontos, pontes and
    // _curva. Run earlier, it would put houses on ground those still need.
    _preencher();

    // Bairros fundidos por célula; os materiais de detalhe somem a 150 m.
    for (auto& [id, g] : bairros) {
        // Merging comes first because _desbotar looks only at a group's direct children, which it
        // then finds as merged meshes.
        fundir(k, *g, OpcoesFusao{.sombras = true});
        _desbotar(*g);
    }
    // Looked up by the name that _detalhes gave it, so the two strings must stay equal.
    if (auto* detalhes = dynamic_cast<motor::No3D*>(obter_no("Detalhes"))) {
        // Por células: espalhados pelo vale inteiro, numa malha só sumiriam todos a 150 m do centro.
        fundir(k, *detalhes, OpcoesFusao{.sombras = true, .celula = 64.0f, .remover_vazios = true});
        _desbotar(*detalhes);
    }
    _desbotar(*prisma.no);

    // Moradores.
    const std::array<Morador, 7> moradores{{
        {"portoes",
         "Guardas do portão",
         {-9, 0, 191},
         150,
         "Dwarf",
         "masculino",
         4,
         "vuduv",
         "4a2a18",
         "idle",
         1.0f},
        {"portoes",
         "Guardas do portão",
         {-7.4f, 0, 189.6f},
         -40,
         "Dwarf",
         "masculino",
         5,
         "vuduv",
         "7a4a28",
         "emote-yes",
         0.6f},
        {"arena",
         "Recruta treinando",
         {13, 0, -8.2f},
         0,
         "Human",
         "masculino",
         1,
         "",
         "",
         "attack-melee-right",
         0.9f},
        {"tesouros",
         "Freguesa olhando as armas",
         {56, 0, -104},
         -90,
         "Elf",
         "feminino",
         2,
         "",
         "",
         "interact-right",
         0.5f},
        {"cerveja",
         "Anões conversando",
         {-92, 0, 46},
         60,
         "Dwarf",
         "masculino",
         0,
         "vuduv",
         "c0782a",
         "emote-yes",
         0.5f},
        {"cerveja",
         "Anões conversando",
         {-90.2f, 0, 47.4f},
         -120,
         "Dwarf",
         "feminino",
         1,
         "cabelo",
         "6a3a1a",
         "idle",
         1.0f},
        {"mirante",
         "Velho no mirante",
         {4, 8, -152},
         0,
         "Dwarf",
         "masculino",
         2,
         "vuduv",
         "d8d8d0",
         "idle",
         0.8f},
    }};
    for (const Morador& mo : moradores) {
        Vetor3 pos = mo.pos;
        float yaw = mo.yaw;
        // Selected by its text, so renaming the resident in the table would leave its local
        // position being read as a city position.
        if (mo.nome == "Recruta treinando") {
            // O recruta olha para o ponto dado no quadro do lote, qualquer que seja o rumo do lote.
            const Vetor2 w = treino_pos + girar(Vetor2(mo.pos.x, mo.pos.z), treino_rumo);
            // With the lot at (101, 42) and heading -90, the recruit stands at (109.2, 55) and the
            // target is at (110.7, 56.4). The difference (1.5, 1.4) gives a yaw of about 47
            // degrees, and the 0 in the table is ignored.
            const Vetor2 alvo = treino_pos + girar(Vetor2(14.4f, -9.7f), treino_rumo);
            pos = Vetor3(w.x, 0, w.y);
            yaw = rumo_de(alvo - w);
        }
        Valor m = Valor::object();
        m["bairro"] = std::string(mo.bairro);
        m["nome"] = std::string(mo.nome);
        m["pos"] = ponto3(pos);
        m["yaw"] = yaw;
        m["raca"] = std::string(mo.raca);
        m["sexo"] = std::string(mo.sexo);
        m["variante"] = mo.variante;
        m["aparencia"] = aparencia(mo.chave_cor, mo.cor);
        m["animacao"] = std::string(mo.animacao);
        m["velocidade"] = mo.velocidade;
        npcs_ambiente.push_back(std::move(m));
    }

    // Marcos e grafo de rotas.
    const Vetor2 forja_frente = pos_forja + girar(Vetor2(0, 6), rumo_forja);
    const std::array<std::tuple<const char*, const char*, Vetor2, const char*>, 3> marcos_t{
        {{"prisma", "Prisma de cristal", {0, RAIO_PRACA - 2.0f}, "centro_s"},
         {"mirante", "Mirante", {0, -121}, "mirante_pe"},
         {"forja", "Forja de Vovededuv", forja_frente, "forja_pc"}}};
    std::vector<std::pair<std::string, Vetor2>> nos;
    std::vector<std::pair<std::string, std::string>> ruas;
    for (const NoRua& n : NOS) nos.emplace_back(std::string(n.id), n.pos);
    for (const Rua& r : RUAS) ruas.emplace_back(std::string(r.a), std::string(r.b));
    for (const Lote& l : LOTES) {
        const std::string id(l.id);
        if (!pontos.contains(id)) continue;
        const Vetor3 p3 = ler_ponto3(pontos[id]["posicao"]);
        // The prefix keeps lots and street nodes apart in one set of names: saida exists as both.
        // Each lot gets a single edge, to the node in liga, so changing that field changes how
        // routes reach it.
        nos.emplace_back("lote:" + id, Vetor2(p3.x, p3.z));
        ruas.emplace_back("lote:" + id, std::string(l.liga));
    }
    for (const auto& [id, nome, pos, liga] : marcos_t) {
        Valor m = Valor::object();
        m["nome"] = nome;
        m["pos"] = ponto2(pos);
        m["tipo"] = "marco";
        // The lookout has two heights: pos is the foot, where the route ends, and topo is the
        // terrace.
        if (std::string_view(id) == "mirante") m["topo"] = ponto3(mir.topo);
        marcos[id] = std::move(m);
        nos.emplace_back(std::string("marco:") + id, pos);
        ruas.emplace_back(std::string("marco:") + id, liga);
    }
    // Built only now because it needs the real entrance of each lot, not the position from the
    // table.
    _grafo = RotasCidade::de_dados(nos, ruas);
    _grafo_montado = true;
    // The list is filled while the facades are being built, so it is drawn once, after the last of
    // them.
    if (!fa.relevos.empty()) relevos_multimesh(k, *this, fa.relevos);

    // O chão fica na camada 2, que as luzes pontuais não iluminam.
    std::function<void(motor::No&, bool)> camadas = [&](motor::No& n, bool chao) {
        // The ground flag is passed down, so everything below one of these named nodes counts as
        // ground. A new ground group has to be added to this test, or the point lights will
        // brighten it.
        const std::string& nome = n.nome();
        const bool e_chao = chao || nome == "Paisagem" || nome.rfind("Ruas_", 0) == 0 ||
                            nome == "CaminhosDosLotes" || nome == "Hortas";
        // 3D text inside a ground group keeps its own layers, so lamps still affect it.
        if (auto* g = dynamic_cast<motor::InstanciaGeometria*>(&n);
            g && e_chao && !dynamic_cast<motor::Texto3D*>(&n))
            g->definir_camadas(1u << CAMADA_CHAO);
        // Clears just the ground bit from the light's mask and leaves all other layers lit.
        if (auto* l = dynamic_cast<motor::LuzOmni*>(&n))
            l->definir_camadas(motor::TODAS_CAMADAS & ~(1u << CAMADA_CHAO));
        for (motor::No* f : n.filhos()) camadas(*f, e_chao);
    };
    // Runs after all the building stages because it only reaches nodes that already exist;
    // whatever is added later keeps its default layers.
    camadas(*this, false);

    if (auto janela = std::dynamic_pointer_cast<motor::MaterialPadrao>(k.m("janela")))
        ciclo->registrar_brilho(janela, 0.25f, 1.4f);
    ciclo->registrar_brilho(fa.lampiao, 0.4f, 2.8f);
    if (prisma.vidro) ciclo->registrar_brilho(prisma.vidro, 1.2f, 3.2f);
    // Sets the hour to the value it already has, once the glowing materials have been registered,
    // so the cycle is applied with them included.
    ciclo->definir_hora(ciclo->hora());
    _tempo = 0.0;
    _pronta = true;
    _por_vista();
}

void CidadeVovededuv::_por_vista() {
    // A camera is added only when the city is the scene itself, with no parent or directly under
    // the tree's root. Inside another scene it leaves the camera and the hour alone, whatever the
    // view.
    const bool raiz_de_cena = !pai() || (arvore() && pai() == arvore()->raiz());
    if (_vista == Vista::NENHUMA || !raiz_de_cena) return;
    auto* cam = criar_filho<motor::Camera3D>("Camera");
    cam->fov = Escala::CAMERA_FOV;
    cam->longe = 2000.0f;
    const bool noite = _vista == Vista::PORTAO_NOITE || _vista == Vista::MIRANTE_NOITE;
    definir_hora(noite ? 23.0 : 12.0);
    switch (_vista) {
        case Vista::PORTAO:
        case Vista::PORTAO_NOITE:
            // Do alto do portão, olhando o vale para o norte.
            cam->definir_posicao(Vetor3(0, 15.0f, 190.0f));
            cam->olhar_para(Vetor3(0, 3.0f, 60.0f));
            break;
        case Vista::MIRANTE:
        case Vista::MIRANTE_NOITE:
            // Da frente do terraço, olhando o vale para o sul.
            cam->definir_posicao(Vetor3(0, 8.0f + 3.2f, -146.0f));
            cam->olhar_para(Vetor3(0, 0, -20.0f));
            break;
        case Vista::MAPA: {
            // De cima, norte (−z) no alto, cobrindo a área da figura (x −230 a 230, z −215 a 245), ao
            // meio-dia e sem névoa: a figura é o chão da cidade, não o tempo que faz.
            if (const auto& amb = ciclo->ambiente()) {
                amb->nevoa_ligada = false;
                amb->nevoa_altura_ligada = false;
            }
            const float altura = 900.0f;
            cam->definir_posicao_rotacao(Vetor3(0, altura, 15.0f), Vetor3(-90, 0, 0));
            // Chosen so that 230 units on each side fit at a height of 900: 2 * atan(230 / 900) is
            // about 28.7 degrees. With the camera over z = 15 this covers z from -215 to 245, the
            // same square that dados_mapa declares as area_imagem.
            cam->fov = motor::graus(2.0f * std::atan(230.0f / altura));
            // Has to exceed the camera's height of 900, or the ground would be cut off.
            cam->longe = 3000.0f;
            break;
        }
        case Vista::NENHUMA:
            break;
    }
    cam->tornar_atual();
}

void registrar_cenas_vovededuv() {
    using V = CidadeVovededuv::Vista;
    for (const auto& [nome, vista] : {std::pair{"vovededuv/portao", V::PORTAO},
                                      {"vovededuv/portao_noite", V::PORTAO_NOITE},
                                      {"vovededuv/mirante", V::MIRANTE},
                                      {"vovededuv/mirante_noite", V::MIRANTE_NOITE},
                                      {"vovededuv/mapa", V::MAPA}}) {
        // A copy held by the factory, which may be called long after this loop and its list are
        // gone.
        const V v = vista;
        motor::RegistroCenas::registrar(nome, [v] { return std::make_unique<CidadeVovededuv>(v); });
    }
}

void CidadeVovededuv::_processar(double dt) {
    // Until _montar has finished, _kit and _fachadas may be null or incomplete.
    if (!_pronta) return;
    // Added up in double and converted to float for use, so small frame steps aren't lost as the
    // total grows.
    _tempo += dt;
    const float t = static_cast<float>(_tempo);
    for (size_t i = 0; i < _kit->chamas.size(); ++i) {
        // Weak reference: a flame whose node has gone is skipped, but its index still counts, so
        // the others keep their rhythm.
        motor::No3D* ch = _kit->chamas[i].obter();
        if (!ch) continue;
        const float fi = static_cast<float>(i);
        // Two waves with a phase taken from the index keep neighbouring flames out of step. The
        // height stays between 0.82 and 1.18, and the main speed is one of 7 to 11 radians per
        // second, as i % 5 goes from 0 to 4.
        const float s = 1.0f + 0.12f * std::sin(t * (7.0f + static_cast<float>(i % 5)) + fi) +
                        0.06f * std::sin(13.0f * t + 2.0f * fi);
        // Only y is replaced, with an absolute value and not a factor, so the width is kept and
        // errors don't build up from frame to frame.
        const Vetor3 e = ch->escala();
        ch->definir_escala({e.x, s, e.z});
    }
    for (const Fachadas::Animado& a : _fachadas->animados) {
        motor::No3D* no = a.no.obter();
        if (!no) continue;
        // Computed from the total time, so velocidade is in radians per second. Any other tipo
        // swings around z by at most 0.12 radians, about 6.9 degrees.
        if (a.tipo == "girar")
            no->definir_rotacao_graus({0, motor::graus(t * a.velocidade), 0});
        else
            no->definir_rotacao_graus({0, 0, motor::graus(0.12f * std::sin(t * a.velocidade))});
    }
    // The offset is also derived from the total time. It is applied only when the water's first
    // material is a MaterialPadrao.
    if (auto* agua = _agua.obter())
        if (auto* m = dynamic_cast<motor::MaterialPadrao*>(agua->material_ativo(0).get()))
            m->uv_deslocamento = Vetor3(0.02f * t, 0, 0.035f * t);
}

// Builds the waterfall at the canal's start. Sheet, foam and spray are marked NAO_FUNDIR to keep
// them as separate nodes.
void CidadeVovededuv::_cascata(const Vetor2& pos) {
    Construtor& k = *_kit;
    auto* g = criar_filho<motor::No3D>("Cascata");
    g->definir_posicao({pos.x, 0, pos.y});
    // The box is 30 high and centred at 15, so its foot rests on the ground.
    auto* lencol =
        k.caixa(*g, {7.0f, 30.0f, 0.4f}, {0, 15.0f, 0}, k.emissivo(motor::Cor::hex("d8ecf4"), 0.35f, 0.82f));
    lencol->definir_nome("Lencol");
    lencol->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    // Anel de espuma no pé, 0.4 m de altura (o tubo do toro tem 0.6).
    auto* espuma = k.malha(*g, motor::malha_toro(3.6f, 4.2f, 32, 6), {0, 0.2f, 0},
                           k.emissivo(motor::Cor::hex("e8f4ff"), 0.6f, 0.55f, {.somar = true}), {},
                           {1, 0.4f / 0.6f, 1}, false);
    espuma->definir_nome("Espuma");
    espuma->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    auto* p = g->criar_filho<motor::Particulas>("Respingos");
    p->adicionar_ao_grupo("s1_particulas");
    p->definir_meta(std::string(Construtor::NAO_FUNDIR), true);
    p->definir_posicao({0, 0.3f, 0.6f});
    p->vida = 1.6f;
    // Equal to vida, so one full particle lifetime has already been simulated and the spray is
    // complete when it first appears.
    p->pre_processo = 1.6f;
    p->forma = motor::FormaEmissao::CAIXA;
    p->extensao_caixa = Vetor3(1.0f, 0.2f, 0.2f);
    p->direcao = glm::normalize(Vetor3(0, 1, 0.4f));
    p->espalhamento = 30.0f;
    p->velocidade_min = 1.5f;
    p->velocidade_max = 3.0f;
    p->malha = motor::malha_quad(Vetor2(0.25f));
    p->material_override = k.emissivo(motor::Cor::hex("e8f4ff"), 0.6f, 0.7f);
    p->definir_quantidade(40);
    Construtor::alcance(*p, 90.0f);
}

void CidadeVovededuv::_detalhes() {
    Construtor& k = *_kit;
    Fachadas& fa = *_fachadas;
    auto* g = criar_filho<motor::No3D>("Detalhes");
    // Draws from the kit's shared generator, so inserting a call here shifts the values of
    // everything placed after it in this method.
    auto real = [&](float a, float b) { return static_cast<float>(k.rng.real(a, b)); };
    // Lanterns in pairs along the main avenue. At x = 5.5 they stand 1.5 outside its paving, which
    // reaches 4 from the middle, and no pair is placed at the bridge near z = 130.
    for (float z : {40.0f, 60.0f, 90.0f, 110.0f, 150.0f})
        for (float x : {-5.5f, 5.5f}) fa.lanterna(*g, {x, 0, z}, false);
    // One lantern for each plaza, 1 unit inside its east edge: for the arena, (80 + 12 - 1, 42) =
    // (91, 42).
    for (const Bairro& b : BAIRROS)
        if (b.raio > 0.0f) fa.lanterna(*g, {b.centro.x + b.raio - 1.0f, 0, b.centro.y}, true);
    auto* moinho = k.modelo(*g, "vila/watermill.glb", {-139, 0, 12}, 3.0f, -90.0f);
    moinho->definir_nome("Moinho");
    k.colisor(*g, std::make_shared<motor::FormaCaixa>(), {-137, 2, 12}, {}, {5, 4, 5});
    for (const Vetor3& p : {Vetor3(-20, 0, 160), Vetor3(24, 0, 44), Vetor3(-30, 0, -140)}) {
        // Drawn once and kept, because the cart's model and its collider must share the same
        // heading.
        const float rumo = real(0, 360);
        k.modelo(*g, "vila/cart.glb", p, 2.6f, rumo);
        k.colisor(*g, std::make_shared<motor::FormaCaixa>(), p + Vetor3(0, 0.8f, 0), {0, rumo, 0},
                  {2.4f, 1.6f, 2.4f}, true);
    }
    for (const Vetor3& p :
         {Vetor3(14, 0, 184), Vetor3(-58, 0, -96), Vetor3(58, 0, -122), Vetor3(-100, 0, 52)}) {
        // Two crates stand on the ground and the third is raised to 0.65; a single collider after
        // the loop covers the whole pile.
        for (const Vetor3& d : {Vetor3(0), Vetor3(1.1f, 0, 0.8f), Vetor3(2.2f, 0.65f, 0)})
            k.modelo(*g, "sobrevivencia/box-large.glb", p + d, 2.6f, real(0, 90));
        k.colisor(*g, std::make_shared<motor::FormaCaixa>(), p + Vetor3(1, 0.7f, 0.4f), {},
                  {3.2f, 1.4f, 2.2f}, true);
    }
    // Pedras junto à borda do vale, nunca a menos de 8 m de uma rua.
    for (int i = 0; i < 26; ++i) {
        const float a = real(0, motor::TAU), d = real(2, 8);
        const Vetor2 p = _vale->ponto_no_raio(a, -d);
        bool perto = false;
        for (const Rua& ru : RUAS) perto = perto || distancia_segmento(p, no_rua(ru.a), no_rua(ru.b)) < 8.0f;
        // A refused rock isn't tried again, so 26 is the upper limit and not the final count. It
        // has also used two random values rather than four, which affects the rocks after it.
        if (perto) continue;
        const float escala = real(3, 5.5f), rumo = real(0, 360);
        k.modelo(*g, i % 2 == 0 ? "vila/rock-large.glb" : "vila/rock-wide.glb", {p.x, 0, p.y}, escala, rumo);
    }
}

// Gives small details a visible range of 150 and leaves large surfaces in the kit's own materials,
// such as walls, visible from further away. Only direct children are checked, and the first
// material stands for the entire mesh.
void CidadeVovededuv::_desbotar(motor::No& grupo) const {
    Construtor& k = *_kit;
    for (motor::No* f : grupo.filhos()) {
        auto* m = dynamic_cast<motor::InstanciaMalha*>(f);
        if (!m || !m->malha() || !m->malha()->contar_superficies()) continue;
        const auto ativo = m->material_ativo(0);
        // Materials are compared by pointer, so a copy with the same look would count as one from
        // outside the palette.
        bool detalhe = ativo == _fachadas->lampiao;
        for (const char* nome : {"bronze", "ferro", "ouro_velho", "flores", "palha"})
            detalhe = detalhe || ativo == k.m(nome);
        // Os materiais dos modelos (mesas, barris, garrafas, lanternas) também são miúdos: fora da
        // paleta do kit, somem junto.
        bool da_paleta = false;
        for (const auto& [nome, mat] : k.mat) da_paleta = da_paleta || mat == ativo;
        if (detalhe || !da_paleta) Construtor::alcance(*m, 150.0f);
    }
}

// Tells whether a rectangle can be built on, against everything that has claimed ground so far. It
// only reads: the caller must add the accepted rectangle to ocupados itself if later checks are to
// respect it.
bool CidadeVovededuv::livre(const Retangulo& r) const {
    const Vetor2 c(r.x + r.largura * 0.5f, r.z + r.fundo * 0.5f);
    // Half the diagonal, the radius of a circle around the rectangle. The distance tests use it so
    // that they hold for any heading; 6 by 6 gives about 4.24.
    const float rho = 0.5f * std::sqrt(r.largura * r.largura + r.fundo * r.fundo);
    // Strict comparisons, so rectangles that merely touch along an edge don't collide.
    for (const Retangulo& o : ocupados)
        if (r.x < o.x + o.largura && o.x < r.x + r.largura && r.z < o.z + o.fundo && o.z < r.z + r.fundo)
            return false;
    // Also returns false before the landscape exists. The circle must fit inside the valley with
    // 10 units to spare.
    if (!_vale || !_vale->dentro(c, rho + 10.0f)) return false;
    for (const Bairro& b : BAIRROS)
        if (b.raio > 0.0f && glm::length(c - b.centro) < b.raio + rho + 3.0f) return false;
    if (glm::length(c) < RAIO_PRACA + rho + 3.0f) return false;
    // Only 0.75 of the radius is used here, or houses would be refused by the street they line. A
    // house 10 by 7 on an 8-wide street has rho 8.49 and stands 10.5 from the middle line: the
    // limit is 4 + 6.36 = 10.36 and it passes, while the full radius would ask for 12.49.
    for (const Rua& ru : RUAS)
        if (distancia_segmento(c, no_rua(ru.a), no_rua(ru.b)) < ru.largura * 0.5f + 0.75f * rho) return false;
    for (const Lote& l : LOTES) {
        const std::string id(l.id);
        if (!pontos.contains(id)) continue;
        const Vetor3 p3 = ler_ponto3(pontos[id]["posicao"]);
        const Vetor2 p(p3.x, p3.z);
        if (glm::length(c - p) < rho + 5.0f) return false;
        // Keeps the straight line from entrance to street node open as well, because the lot's
        // path is paved along it.
        if (distancia_segmento(c, p, no_rua(l.liga)) < 0.75f * rho + 3.0f) return false;
    }
    // Measures to the points of the curve and not to its segments, so the test relies on the
    // points being close together.
    for (const Vetor2& q : _curva)
        if (glm::length(c - q) < 3.0f + rho + 2.0f) return false;
    for (const Ponte& p : pontes)
        if (glm::length(c - p.pos) < rho + 10.0f) return false;
    // Nothing is placed beyond the gate at z = 197. For a tree, with rho 4.24, the limit is about
    // 187.8.
    return c.y <= 197.0f - rho - 5.0f;
}

void CidadeVovededuv::_preencher() {
    Construtor& k = *_kit;
    // Casas: um grupo por quadrante, fundido no fim.
    motor::Aleatorio rc(55031);
    std::map<std::string, motor::No3D*> quadrantes;
    for (const char* q : {"no", "ne", "so", "se"})
        quadrantes[q] = criar_filho<motor::No3D>(std::string("Casas_") + q);
    // Pedra is listed twice to make it twice as likely as each of the others.
    const std::array<const char*, 4> paredes{"pedra", "reboco", "pedra_clara", "pedra"};
    const std::array<const char*, 4> telhas{"telha_verde", "telha_vermelha", "telha_ardosia",
                                            "telha_vermelha"};
    auto real = [](motor::Aleatorio& g, float a, float b) { return static_cast<float>(g.real(a, b)); };
    for (const Rua& ru : RUAS) {
        // Leaves out the ring around the central plaza, whose streets are 5 wide.
        if (ru.largura < 5.5f) continue;
        const Vetor2 a = no_rua(ru.a), b = no_rua(ru.b);
        const float L = glm::length(b - a);
        // d points along the street and n is its perpendicular, of length 1, used to step to
        // either side.
        const Vetor2 d = (b - a) / L, n(-d.y, d.x);
        // Keeps 10 units free at both ends for the junctions, so a street of 20 or less gets no
        // houses. The step is drawn again after each group of four places.
        for (float t = 10.0f; t < L - 10.0f; t += real(rc, 12.0f, 16.0f)) {
            // Four places at each stop: even numbers on one side and odd on the other, with 2 and
            // 3 forming a second row behind.
            for (int vaga = 0; vaga < 4; ++vaga) {
                const float lado = vaga % 2 == 0 ? -1.0f : 1.0f;
                const bool fundo_ = vaga >= 2;
                // Size and floors are drawn before any test, so refused places use up these values
                // too. Moving the draws below the tests would change the entire layout.
                const float largura = real(rc, 7, 10), fundo = real(rc, 7, 9);
                const int andares = rc.real(0, 1) < 0.45 ? 1 : 2;
                if (fundo_ && rc.real(0, 1) < 0.45) continue;
                // Half the street, 3 of clearance and half the house: with width 8 and depth 8
                // that is 4 + 3 + 4 = 11, or 24 in the second row.
                const float recuo = ru.largura * 0.5f + 3.0f + fundo * 0.5f + (fundo_ ? 13.0f : 0.0f);
                const Vetor2 centro = a + d * t + n * lado * recuo;
                const Vetor2 frente = -n * lado;
                // A square based on the longer side, since the house is turned to its street while
                // the rectangle stays aligned to the axes. A house 10 by 8 claims 12 by 12.
                const float lado_q = std::max(largura, fundo) + 2.0f;
                const Retangulo r{centro.x - lado_q * 0.5f, centro.y - lado_q * 0.5f, lado_q, lado_q};
                // The draw comes first in the condition, so it is used up even when the ground is
                // taken. It leaves about 18 in 100 places empty to break up the rows.
                if (rc.real(0, 1) < 0.18 || !livre(r)) continue;
                // Claimed at once, so the next place and the following streets see this house.
                ocupados.push_back(r);
                const int kp = static_cast<int>(rc.proximo() % 4u);
                // The roof index is the wall's plus 0, 1 or 2, modulo 4, so one pairing is left
                // out for each wall. With kp = 1, reboco, the result is 1, 2 or 3, and the green
                // roof never occurs.
                const int kt = static_cast<int>((static_cast<uint32_t>(kp) + rc.proximo() % 3u) % 4u);
                auto* casa = quadrantes[quadrante(centro)]->criar_filho<motor::No3D>("Casa");
                casa->definir_posicao_rotacao({centro.x, 0, centro.y}, {0, rumo_de(frente), 0});
                const float H = static_cast<float>(andares) * Escala::PE_DIREITO;
                // Only this box has collision; the base, roof, door and windows are added without
                // it.
                k.caixa(*casa, {largura, H, fundo}, {0, H * 0.5f, 0}, k.m(paredes[size_t(kp)]), {},
                        {.colisao = true});
                k.caixa(*casa, {largura + 0.3f, 0.45f, fundo + 0.3f}, {0, 0.225f, 0}, k.m("pedra"));
                k.caixa(*casa, {largura + 0.4f, 0.22f, fundo + 0.4f}, {0, H + 0.11f, 0}, k.m("pedra_clara"));
                const float h = real(rc, 1.8f, 2.8f);
                // A cumeeira segue o lado mais comprido.
                if (largura < fundo)
                    k.prisma(*casa, {fundo + 0.8f, h, largura + 0.6f}, {0, H + 0.16f + h * 0.5f, 0},
                             k.m(telhas[size_t(kt)]), {0, 90, 0});
                else
                    k.prisma(*casa, {largura + 0.6f, h, fundo + 0.8f}, {0, H + 0.16f + h * 0.5f, 0},
                             k.m(telhas[size_t(kt)]));
                // Distance from the house's centre to its front wall. Door and windows are pushed
                // out from it by half their depth or so, which keeps them from sharing a plane
                // with the wall.
                const float f = fundo * 0.5f;
                k.caixa(*casa, {1.3f, Escala::PORTA, 0.1f}, {0, Escala::PORTA * 0.5f, f + 0.05f},
                        k.m("madeira"));
                k.caixa(*casa, {1.7f, 0.25f, 0.25f}, {0, Escala::PORTA + 0.125f, f + 0.1f},
                        k.m("pedra_clara"));
                for (float s : {-1.0f, 1.0f}) {
                    k.caixa(*casa, {1.0f, 1.1f, 0.08f}, {s * 0.3f * largura, 1.7f, f + 0.04f}, k.m("janela"));
                    if (andares == 2)
                        k.caixa(*casa, {0.9f, 1.0f, 0.08f}, {s * 0.3f * largura, 4.5f, f + 0.04f},
                                k.m("janela"));
                }
                if (rc.real(0, 1) < 0.5)
                    k.caixa(*casa, {0.9f, 2.2f, 0.9f}, {0.3f * largura, H + 0.6f * h, -0.2f * fundo},
                            k.m("pedra"));
                // The occluder is 0.2 smaller than the walls on each side, so it stays within them
                // and doesn't hide the facade itself.
                k.ocluir(*casa, {largura - 0.4f, H - 0.2f, fundo - 0.4f}, {0, H * 0.5f, 0});
                casas.push_back({centro, largura, fundo, andares});
            }
        }
    }
    for (auto& [q, g] : quadrantes) fundir(k, *g, OpcoesFusao{.sombras = true, .remover_vazios = true});

    // Árvores: redondas e pinheiros em duas multimalhas, cada uma com um cilindro de colisão.
    motor::Aleatorio ra(7717);
    // Holds the tree colliders as well as the two multimeshes.
    auto* g = criar_filho<motor::No3D>("ArvoresDoVale");
    std::vector<motor::Transformacao> redondas, pinheiros;
    std::vector<Vetor2> postas;
    // Stops at 120 trees or after 6000 tries, so a crowded valley ends with fewer trees and not in
    // an endless loop.
    for (int tentativa = 0; tentativa < 6000 && postas.size() < 120; ++tentativa) {
        const Vetor2 p(real(ra, -178, 178), real(ra, -207, 237));
        if (!livre({p.x - 3, p.y - 3, 6, 6})) continue;
        bool perto = false;
        // Spacing between trees is checked against postas, because trees aren't entered in
        // ocupados.
        for (const Vetor2& q : postas) perto = perto || glm::length(q - p) < 7.0f;
        if (perto) continue;
        postas.push_back(p);
        if (ra.real(0, 1) < 0.65) {
            const float giro = real(ra, 0, motor::TAU), e = real(ra, 2.6f, 3.6f);
            redondas.push_back(
                motor::Transformacao::de_posicao({p.x, 0, p.y}, {0, motor::graus(giro), 0}, Vetor3(e)));
        } else {
            // Dividing by 1.53 turns the wanted height into a scale: 12.24 gives 8. The width uses
            // 0.74 of that, 5.92, for a slimmer tree.
            const float altura = real(ra, 10, 14), v = altura / 1.53f;
            const float giro = real(ra, 0, motor::TAU);
            pinheiros.push_back(motor::Transformacao::de_posicao({p.x, 0, p.y}, {0, motor::graus(giro), 0},
                                                                 Vetor3(0.74f * v, v, 0.74f * v)));
        }
        k.colisor_cilindro(*g, 0.45f, 4.0f, {p.x, 2.0f, p.y});
    }
    // These places came with the buildings and skip livre, which would refuse spots inside the
    // lots' own rectangles. They aren't counted in the 120.
    for (const Vetor2& p : arvores_cidade) {
        const float giro = real(ra, 0, motor::TAU);
        redondas.push_back(
            motor::Transformacao::de_posicao({p.x, 0, p.y}, {0, motor::graus(giro), 0}, Vetor3(3.2f)));
        k.colisor_cilindro(*g, 0.5f, 4.0f, {p.x, 2.0f, p.y});
    }
    // Taken after the building trees are added, so this count includes them.
    arvores_redondas = static_cast<int>(redondas.size());
    arvores_pinheiros = static_cast<int>(pinheiros.size());
    k.multimalha(*g, "vila/tree-high-round.glb", redondas, "Arvores_redondas",
                 {.fosco = false, .sombra = true});
    k.multimalha(*g, "natureza/tree_pineTallA_detailed.glb", pinheiros, "Arvores_pinheiros",
                 {.fosco = true, .tingir = true});

    // Hortas nos dois lados do vale, do mesmo gerador, depois das árvores.
    auto* hortas = criar_filho<motor::No3D>("Hortas");
    // The side follows the attempt number and not the fields made, so one side can end up with
    // more than the other. It stops at 8 fields or 80 attempts.
    for (int i = 0; i < 80 && hortas_feitas < 8; ++i) {
        const float lado = i % 2 == 0 ? -1.0f : 1.0f;
        const float ax = real(ra, 95, 150);
        const Vetor2 p(lado * ax, real(ra, 60, 175));
        // The claim of 26 by 18 covers the soil, 24 by 16, and the fences at 12.2 and 8.1 from the
        // centre.
        const Retangulo r{p.x - 13, p.y - 9, 26, 18};
        if (!livre(r)) continue;
        ocupados.push_back(r);
        ++hortas_feitas;
        auto* h = hortas->criar_filho<motor::No3D>("Horta");
        h->definir_posicao({p.x, 0, p.y});
        k.caixa(*h, {24, 0.06f, 16}, {0, 0.03f, 0}, k.m("terra"));
        // Seven rows, 2.2 apart, from z = -6.6 to 6.6. hortas_feitas has already been raised, so
        // in the first field rows 2 and 5 are straw, and the pattern shifts with each field.
        for (int f = 0; f < 7; ++f)
            k.caixa(*h, {22, 0.35f, 0.8f}, {0, 0.175f, -6.6f + 2.2f * static_cast<float>(f)},
                    k.m((f + hortas_feitas) % 3 == 0 ? "palha" : "folhagem"));
        for (float s : {-1.0f, 1.0f}) {
            muro(k, *h, {-12.2f, s * 8.1f}, {12.2f, s * 8.1f}, 0.9f, 0.12f, k.m("madeira"), true);
            muro(k, *h, {s * 12.2f, -8.1f}, {s * 12.2f, 8.1f}, 0.9f, 0.12f, k.m("madeira"), true);
        }
    }
    fundir(k, *hortas, OpcoesFusao{.remover_vazios = true});
    Construtor::alcance(*hortas, 420.0f);
}

Valor CidadeVovededuv::dados_mapa() const {
    Valor d = Valor::object();
    d["nome_area"] = "Vovededuv";
    // The order is x, z, width and depth: -178 to 178 and -207 to 237, the same extent given to
    // Paisagem.
    d["limites"] = Valor::array({-178, -207, 356, 444});
    d["forma"] = "imagem";
    d["imagem"] = "assets/mapas/vovededuv.png";
    // Must match what the MAPA view shows, x from -230 to 230 and z from -215 to 245; otherwise
    // points would be drawn away from their place on the picture.
    d["area_imagem"] = Valor::array({-230, -215, 460, 460});
    d["lugares"] = _lugares_do_mapa(_lotes);
    return d;
}

}  // namespace ididu
