// Arena: montagem do palco, posição dos lutadores, enquadramento por bissecção da distância com a
// mira centrada na janela livre, objetos que tapam a vista e o passo da câmera (balanço, aproximação,
// tremor).
#include "src/cena/arena.hpp"

#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/interpolacao.hpp"
#include "motor/render/camera3d.hpp"
#include "motor/render/luz.hpp"
#include "motor/ui/interface.hpp"
#include "src/cena/escala.hpp"
#include "src/cena/figuras_arena.hpp"
#include "src/cena/sons_combate.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ididu {

using motor::Aabb;
using motor::Vetor3;

namespace {

constexpr float GRAU = 3.14159265358979f / 180.0f;
const Vetor3 CIMA{0, 1, 0};

// Distance on the ground plane from a point to a segment. The floor on l2 avoids dividing by zero
// when both ends coincide, and clamping t keeps the nearest point on the segment. Point (1, 2)
// against (0, 0)-(0, 4): t = 8/16 = 0.5, nearest (0, 2), distance 1.
float distancia_ao_segmento_2d(float px, float pz, float ax, float az, float bx, float bz) {
    const float dx = bx - ax, dz = bz - az;
    const float l2 = std::max(dx * dx + dz * dz, 0.0001f);
    const float t = std::clamp(((px - ax) * dx + (pz - az) * dz) / l2, 0.0f, 1.0f);
    const float qx = ax + dx * t - px, qz = az + dz * t - pz;
    return std::sqrt(qx * qx + qz * qz);
}

// Yaw in degrees, measured from +Z towards +X: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float guinada_de(const Vetor3& d) {
    return std::atan2(d.x, d.z) / GRAU;
}

}  // namespace

// Marker positions and fov set here are provisional: iniciar() replaces them through
// _posicionar_lutadores() and _enquadrar(). The stage stays hidden until then.
Arena::Arena() : motor::No3D("Arena") {
    _marca_jogador = criar_filho<motor::No3D>("MarcaJogador");
    _marca_jogador->definir_posicao(Vetor3(-1.2f, 0, 2.7f));
    _marca_inimigo = criar_filho<motor::No3D>("MarcaInimigo");
    _marca_inimigo->definir_posicao(Vetor3(1.2f, 0, -2.7f));
    camera = criar_filho<motor::Camera3D>("CameraArena");
    camera->fov = FOV_INICIAL;
    camera->perto = 0.08f;
    camera->longe = 180.0f;
    auto* chave = criar_filho<motor::LuzOmni>("LuzChave");
    chave->definir_posicao(Vetor3(-3.5f, 4.5f, 4.0f));
    chave->cor = motor::Cor::de_rgba8(0xffe6c0ff);
    chave->energia = 1.4f;
    chave->alcance = 16.0f;
    chave->sombra = false;
    chave->definir_meta("s1_luz_sempre", true);
    auto* fundo = criar_filho<motor::LuzOmni>("LuzDeFundo");
    fundo->definir_posicao(Vetor3(3.0f, 3.5f, -5.5f));
    fundo->cor = motor::Cor::de_rgba8(0xa8d8ffff);
    fundo->energia = 0.9f;
    fundo->alcance = 12.0f;
    fundo->sombra = false;
    fundo->definir_meta("s1_luz_sempre", true);
    _sons = adicionar_filho(std::make_unique<SonsCombate>());
    esconder();
}

Arena::~Arena() = default;

bool Arena::palco_ativo() const {
    return ativa && camera && camera->dentro_da_arvore();
}

motor::No3D* Arena::_marca(std::string_view lado) const {
    return lado == "inimigo" ? _marca_inimigo : _marca_jogador;
}

motor::No3D* Arena::_modelo(std::string_view lado) const {
    if (lado == "inimigo") return _monstro.obter();
    if (lado == "jogador") return _lutador.obter();
    return nullptr;
}

float Arena::aspecto() const {
    const motor::Interface* ui = arvore() ? motor::Interface::da_arvore(arvore()) : nullptr;
    if (!ui) return 16.0f / 9.0f;
    const motor::Vetor2 t = ui->tamanho_tela();
    return t.y > 0 ? t.x / t.y : 16.0f / 9.0f;
}

float Arena::altura_lado(std::string_view lado) const {
    if (lado == "inimigo") {
        if (FiguraMonstro* m = _monstro.obter()) return m->altura_alvo() + m->flutuacao();
    } else if (FiguraLutador* l = _lutador.obter()) {
        return l->altura();
    }
    return Escala::altura_raca("Human");
}

// Release is deferred but the references are cleared at once, so the other methods no longer find
// a model that is on its way out.
void Arena::encerrar_modelos() {
    if (FiguraLutador* l = _lutador.obter()) l->liberar_depois();
    if (FiguraMonstro* m = _monstro.obter()) m->liberar_depois();
    _lutador.limpar();
    _monstro.limpar();
}

// The steps depend on each other: the monster must be configured before _posicionar_lutadores()
// reads its width, and the markers must be placed before _enquadrar() measures them. Missing race
// and sex become "Human" and "masculino".
void Arena::iniciar(const motor::Valor& aparencia, std::string_view forma, uint32_t semente,
                    std::string_view familia, std::string_view nome) {
    encerrar_modelos();
    auto lutador = Figuras::lutador("Lutador");
    motor::Valor looks = motor::Valor::object();
    const motor::Valor ap = motor::ler_dic(aparencia, "aparencia");
    if (!ap.empty()) looks["jogador"] = ap;
    std::string raca = motor::ler_texto(aparencia, "raca");
    if (raca.empty()) raca = "Human";
    std::string sexo = motor::ler_texto(aparencia, "sexo");
    if (sexo.empty()) sexo = "masculino";
    lutador->configurar(raca, sexo, motor::ler_inteiro(aparencia, "variante", 0), looks);
    _lutador = _marca_jogador->adicionar_filho(std::move(lutador));
    _anterior_tipo.clear();
    _anterior_ator.clear();
    if (_lutador->tem_modelo_proprio()) _lutador->tocar_papel("abertura");
    auto monstro = Figuras::monstro("Monstro");
    monstro->configurar(forma, semente, familia, nome);
    _monstro = _marca_inimigo->adicionar_filho(std::move(monstro));
    _posicionar_lutadores();
    _enquadrar(_monstro->altura_alvo());
    _aproximacao = 0.0f;
    mostrar();
    ativa = true;
    camera->tornar_atual();
}

// A wide monster pushes both apart: half-width 2 gives 3.75 between markers, or SEPARACAO_MIN if
// that is larger, with half on either side of the origin.
void Arena::_posicionar_lutadores() {
    const float m = _monstro ? _monstro->meia_largura() : 0.5f;
    const float sep = std::max(SEPARACAO_MIN, m + 1.75f);
    const Vetor3 e = glm::normalize(EIXO);
    _marca_jogador->definir_posicao(-e * sep * 0.5f);
    _marca_inimigo->definir_posicao(e * sep * 0.5f);
}

// Boxes are in the arena's local space, like _base and _alvo. The monster's box takes the larger
// of the framed height and the visual top; without a model its half-width is derived from the
// height, 2.0 giving 1.1.
std::vector<Aabb> Arena::caixas_luta() const {
    const Vetor3 pj = _marca_jogador->posicao(), pi = _marca_inimigo->posicao();
    const FiguraLutador* l = _lutador.obter();
    const float hj = l ? Escala::altura_raca(l->raca) : 1.8f;
    float m = 0, t = 0;
    if (const FiguraMonstro* mo = _monstro.obter()) {
        m = mo->meia_largura();
        t = std::max(_altura_monstro, mo->topo_visual());
    } else {
        m = std::clamp(_altura_monstro * 0.55f, 0.5f, 1.8f);
        t = _altura_monstro;
    }
    return {Aabb(pj - Vetor3(0.55f, 0, 0.55f), Vetor3(1.1f, hj, 1.1f)),
            Aabb(pi - Vetor3(m, 0, m), Vetor3(2 * m, t, 2 * m))};
}

// Projects by hand, with the camera at p looking at q, and returns the smallest rectangle around
// the corners; -1 to 1 spans the screen. The camera node is not touched, so _enquadrar() can try
// many positions. The view must not be vertical, or the cross product with CIMA is zero and cannot
// be normalised.
JanelaNdc Arena::projetar_caixas(const std::vector<Aabb>& caixas, const Vetor3& p, const Vetor3& q) const {
    const Vetor3 f = glm::normalize(q - p);
    const Vetor3 r = glm::normalize(glm::cross(f, CIMA));
    const Vetor3 u = glm::cross(r, f);
    const float t = std::tan(FOV_ARENA * 0.5f * GRAU);
    const float a = aspecto();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Aabb& c : caixas) {
        // The bits of i pick the corner: 5 is binary 101, so maximum x and z with minimum y.
        for (int i = 0; i < 8; ++i) {
            const Vetor3 canto(i & 1 ? c.fim().x : c.posicao.x, i & 2 ? c.fim().y : c.posicao.y,
                               i & 4 ? c.fim().z : c.posicao.z);
            const Vetor3 d = canto - p;
            const float z = glm::dot(d, f);
            // A corner at or behind the camera would divide by zero or flip sign. The oversized
            // rectangle does not fit a window within the screen, so the search in _enquadrar()
            // moves farther away.
            if (z <= 0.05f) return JanelaNdc{-10, -10, 20, 20};
            const float x = glm::dot(d, r) / (z * t * a), y = glm::dot(d, u) / (z * t);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    return JanelaNdc{x0, y0, x1 - x0, y1 - y0};
}

// Shifts the aim until the boxes are centred on the window. Depth times t (and a, across) turns
// the screen error back into world units: boxes 0.2 too far right move q to the right, which
// brings them left on screen. Turning the view changes the projection, hence the repeated passes.
Vetor3 Arena::_mirar(const Vetor3& p, const Vetor3& meio, const std::vector<Aabb>& caixas,
                     const JanelaNdc& alvo) const {
    Vetor3 q = meio;
    const float t = std::tan(FOV_ARENA * 0.5f * GRAU);
    const float a = aspecto();
    for (int i = 0; i < 3; ++i) {
        const JanelaNdc pr = projetar_caixas(caixas, p, q);
        const Vetor3 f = glm::normalize(q - p);
        const Vetor3 r = glm::normalize(glm::cross(f, CIMA));
        const Vetor3 u = glm::cross(r, f);
        const float z = glm::dot(meio - p, f);
        q +=
            r * (pr.centro_x() - alvo.centro_x()) * z * t * a + u * (pr.centro_y() - alvo.centro_y()) * z * t;
    }
    return q;
}

void Arena::_enquadrar(float h) {
    camera->fov = FOV_ARENA;
    _altura_monstro = h;
    // Height is dropped so the camera side stays horizontal; coinciding markers would normalise to
    // NaN, so a fixed axis stands in.
    Vetor3 a = _marca_inimigo->posicao() - _marca_jogador->posicao();
    a.y = 0;
    a = glm::length(a) > 1e-6f ? glm::normalize(a) : Vetor3(0, 0, -1);
    const Vetor3 s(-a.z, 0, a.x);
    // The fighters face each other, but both turn GIRO_LUTADORES degrees towards s, the side where
    // the camera sits. With a = (0, 0, -1), s is (1, 0, 0).
    const float c8 = std::cos(GIRO_LUTADORES * GRAU), s8 = std::sin(GIRO_LUTADORES * GRAU);
    if (FiguraLutador* l = _lutador.obter())
        l->definir_rotacao_graus(Vetor3(0, guinada_de(a * c8 + s * s8), 0));
    if (FiguraMonstro* m = _monstro.obter())
        m->definir_rotacao_graus(Vetor3(0, guinada_de(-a * c8 + s * s8), 0));
    const std::vector<Aabb> caixas = caixas_luta();
    float topo = 0;
    for (const Aabb& c : caixas) topo = std::max(topo, c.fim().y);
    const Vetor3 meio =
        (_marca_jogador->posicao() + _marca_inimigo->posicao()) * 0.5f + CIMA * (0.46f * topo);
    // Shrinks the window about its own centre, so opposite margins are equal and _mirar() can aim
    // with the full window.
    JanelaNdc alvo = janela;
    alvo.x += alvo.largura * (1 - FOLGA_ENQUADRAMENTO) * 0.5f;
    alvo.y += alvo.altura * (1 - FOLGA_ENQUADRAMENTO) * 0.5f;
    alvo.largura *= FOLGA_ENQUADRAMENTO;
    alvo.altura *= FOLGA_ENQUADRAMENTO;
    // Kept when no tested distance fits: 45 units to the side, aimed at the middle.
    Vetor3 melhor_p = meio + s * 45.0f, melhor_q = meio;
    float perto = 2.0f, longe = 45.0f;
    const float ce = std::cos(ELEVACAO * GRAU), se = std::sin(ELEVACAO * GRAU);
    // Bisection for the closest fitting distance, relying on farther meaning smaller on screen.
    // The first try is 23.5; a fit leads to 12.75, a miss to 34.25. Thirty halvings take the
    // 43-unit span below float precision.
    for (int i = 0; i < 30; ++i) {
        const float d = (perto + longe) * 0.5f;
        const Vetor3 p = meio + s * (d * ce) + CIMA * (d * se);
        const Vetor3 q = _mirar(p, meio, caixas, janela);
        if (alvo.contem(projetar_caixas(caixas, p, q))) {
            melhor_p = p;
            melhor_q = q;
            longe = d;
        } else {
            perto = d;
        }
    }
    _base = melhor_p;
    _alvo = melhor_q;
    _foco = melhor_q;
    camera->definir_posicao(_base);
    camera->olhar_para(_global(_alvo));
    // Must follow the assignment of _base, from which the lines of sight start.
    _limpar_vista();
}

void Arena::definir_janela(const JanelaNdc& nova) {
    janela = nova;
    if (ativa && _monstro) _enquadrar(_altura_monstro);
}

// What was hidden earlier is shown again first: still invisible, it would be skipped by the
// visivel() test below and, with the list cleared, would not be restored.
void Arena::_limpar_vista() {
    for (auto& f : _escondidos)
        if (motor::No3D* n = f.obter()) n->mostrar();
    _escondidos.clear();
    if (!arvore()) return;
    const Vetor3 cam = _global(_base);
    const Vetor3 pj = _marca_jogador->posicao_global(), pi = _marca_inimigo->posicao_global();
    const Vetor3 alvos[3] = {pj, pi, (pj + pi) * 0.5f};
    for (motor::No* n : arvore()->nos_no_grupo(GRUPO_OBSTACULO)) {
        auto* no3d = dynamic_cast<motor::No3D*>(n);
        // Nodes already hidden for another reason stay out of the list, so encerrar() does not
        // reveal them.
        if (!no3d || !no3d->visivel()) continue;
        const Vetor3 p = no3d->posicao_global();
        for (const Vetor3& t : alvos) {
            if (distancia_ao_segmento_2d(p.x, p.z, cam.x, cam.z, t.x, t.z) <= FOLGA_OBSTACULO) {
                no3d->esconder();
                _escondidos.emplace_back(no3d);
                break;
            }
        }
    }
}

// Obstacles hidden by _limpar_vista() are shown again here, or they would stay invisible after the
// fight.
void Arena::encerrar() {
    ativa = false;
    esconder();
    if (camera) camera->desmarcar_atual();
    for (auto& f : _escondidos)
        if (motor::No3D* n = f.obter()) n->mostrar();
    _escondidos.clear();
    encerrar_modelos();
}

Vetor3 Arena::ponto_pes(std::string_view lado) const {
    return _marca(lado)->posicao_global();
}

Vetor3 Arena::ponto_placa(std::string_view lado) const {
    float h = altura_lado(lado);
    if (lado == "inimigo")
        if (const FiguraMonstro* m = _monstro.obter()) h = m->topo_visual();
    return _marca(lado)->posicao_global() + CIMA * (h + 0.25f);
}

void Arena::aproximar(std::string_view lado) {
    motor::No3D* modelo = _modelo(lado);
    if (!modelo) return;
    _foco = _marca(lado)->posicao() + CIMA * (0.6f * altura_lado(lado));
    if (motor::Interpolacao* velha = _aproximacao_tween.obter()) velha->matar();
    motor::Interpolacao* i = criar_interpolacao();
    if (!i) return;
    auto escrever = [this](const float& v) { _aproximacao = v; };
    i->propriedade(escrever, _aproximacao, 1.0f, APROXIMACAO_IDA)
        .definir_transicao(motor::Transicao::SENO)
        .definir_atenuacao(motor::Atenuacao::SAIDA);
    i->intervalo(APROXIMACAO_PAUSA);
    i->propriedade(escrever, 1.0f, 0.0f, APROXIMACAO_VOLTA)
        .definir_transicao(motor::Transicao::SENO)
        .definir_atenuacao(motor::Atenuacao::ENTRADA_SAIDA);
    _aproximacao_tween = i;
}

// Overlapping shakes take the longer time and the greater force, not the sum, so a weak hit does
// not cut a strong one short.
void Arena::tremer(double duracao, float forca) {
    _tremor_tempo = std::max(_tremor_tempo, duracao);
    _tremor_forca = std::max(_tremor_forca, forca);
}

void Arena::_processar(double delta) {
    if (!ativa) return;
    _tempo += delta;
    const Vetor3 base = _base + (_foco - _base) * (APROXIMACAO * _aproximacao);
    _tremor = Vetor3(0);
    if (_tremor_tempo > 0) {
        _tremor_tempo = std::max(0.0, _tremor_tempo - delta);
        // Sorteio próprio e semeado: o tremor não mexe no gerador de mais ninguém.
        _sorteios = _sorteios * 6364136223846793005ull + 1442695040888963407ull;
        // Separate 16-bit fields of the state give the two axes; 0 maps to -1 and 65535 to 1.
        const float rx = static_cast<float>((_sorteios >> 40) & 0xffff) / 32767.5f - 1.0f;
        const float ry = static_cast<float>((_sorteios >> 20) & 0xffff) / 32767.5f - 1.0f;
        // Full force until 0.2 s remain, then a linear fade: 0.1 s left gives half.
        _tremor = Vetor3(rx, ry, 0) * _tremor_forca * static_cast<float>(std::min(1.0, _tremor_tempo * 5));
        // Without the reset, tremer() would compare the next shake against this old force and keep
        // the greater.
        if (_tremor_tempo <= 0) _tremor_forca = 0;
    }
    const float t = static_cast<float>(_tempo);
    camera->definir_posicao(base + Vetor3(std::sin(t * 0.35f) * 0.12f, std::sin(t * 0.5f) * 0.05f, 0) +
                            _tremor);
    // At full zoom the aim goes 35% of the way to _foco. Sway and tremor move the position but not
    // the aim, so the view pivots around a steady point.
    camera->olhar_para(_global(_alvo + (_foco - _alvo) * (0.35f * _aproximacao)));
}

}  // namespace ididu
