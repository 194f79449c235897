// ControlesToque: dedos -> joystick, botões, câmera, pinça e toques no mundo; o desenho dos discos.
#include "src/ui/interface/controles_toque.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/entrada/mapa_entrada.hpp"
#include "motor/nucleo/arvore.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/controle.hpp"
#include "motor/ui/desenho_2d.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"
#include "src/ui/hud.hpp"
#include "src/ui/interface/chat.hpp"
#include "src/ui/interface/vizinhos_hud.hpp"
#include "src/ui/tema.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ididu {

namespace {

using motor::Cor;
using motor::Vetor2;

constexpr Cor COR_BASE{0.05f, 0.08f, 0.06f, 0.38f};
constexpr Cor COR_ARO{0.95f, 0.86f, 0.6f, 0.55f};
constexpr float LARGURA_ARO = 3;
constexpr int SEGMENTOS_JOYSTICK = 48;
constexpr int SEGMENTOS_BOTAO = 40;
// The alpha of 1 here is not what reaches the screen: _desenhar replaces it with PINO_ATIVO while
// a finger holds the joystick and with PINO_PARADO at rest.
constexpr Cor COR_PINO{0.95f, 0.86f, 0.6f, 1.0f};
constexpr float PINO_ATIVO = 0.62f;
constexpr float PINO_PARADO = 0.35f;
constexpr Cor COR_BOTAO_ATIVO{0.45f, 0.36f, 0.14f, 0.6f};
constexpr Cor COR_ROTULO{1.0f, 0.96f, 0.85f, 0.95f};
constexpr int TAMANHO_ROTULO = 17;
constexpr float BASE_ROTULO = 6;
constexpr float LARGURA_ROTULO = 120;

float comprimento(const Vetor2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

motor::MapaEntrada* mapa() {
    return motor::Servicos::obter<motor::MapaEntrada>(motor::MapaEntrada::NOME_SERVICO);
}

}  // namespace

ControlesToque::ControlesToque() : motor::CamadaCanvas("ControlesToque", CAMADA) {}

ControlesToque::~ControlesToque() = default;

// The early return keeps a second call from building a second pair of controls. Both controls
// ignore the mouse because touches are handled in _entrada, and the single "Joystick" control
// paints the buttons as well as the stick.
void ControlesToque::_pronto() {
    if (toque) return;
    toque = criar_filho<motor::Controle>("Toque");
    toque->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    toque->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    joystick = toque->criar_filho<motor::Controle>("Joystick");
    joystick->definir_predefinicao(motor::Predefinicao::RETANGULO_CHEIO);
    joystick->definir_filtro_mouse(motor::FiltroMouse::IGNORAR);
    joystick->definir_ao_desenhar([this](motor::Controle&, motor::Desenho2D& d) { _desenhar(d); });
}

void ControlesToque::configurar(JogadorToque* novo_jogador, CenaDona* nova_cena) {
    _jogador = novo_jogador;
    _cena = nova_cena;
    // Com o toque ligado o chat fica minimizado: aberto, ele cobriria a zona do joystick.
    if (Hud* h = _cena ? _cena->hud() : nullptr; h && h->chat_ui) h->chat_ui->minimizar(true);
}

// Outside a tree, or without an interface in it, the size falls back to TELA_PADRAO, so button
// positions can still be computed.
Vetor2 ControlesToque::_tela() const {
    if (const auto* ui = arvore() ? motor::Interface::da_arvore(arvore()) : nullptr)
        return ui->tamanho_tela();
    return TELA_PADRAO;
}

// Without an injected clock, time is the sum of the deltas received by _processar, so it advances
// once per processed frame.
double ControlesToque::_agora() const {
    return relogio ? relogio() : _tempo;
}

// Positions hang from the bottom right corner. On a 1280x720 screen: pular (1184, 524), falar
// (1074, 550), correr (1184, 414). The closest pair is 110 px apart and a button answers up to 52
// px from its centre, so no two touch areas overlap; keep centres more than 104 px apart when
// moving them.
std::map<std::string, Vetor2> ControlesToque::posicoes() const {
    const Vetor2 t = _tela();
    return {
        {"pular", Vetor2(t.x - 96, t.y - 196)},
        {"falar", Vetor2(t.x - 206, t.y - 170)},
        {"correr", Vetor2(t.x - 96, t.y - 306)},
    };
}

ControlesToque::Estado ControlesToque::estado() const {
    Estado e;
    e.joystick = _vetor;
    e.joystick_ativo = _dedo_joystick >= 0;
    e.camera = static_cast<int>(_camera.size());
    for (const auto& [dedo, nome] : _botoes) e.botoes.push_back(nome);
    e.correr_travado = _correndo_travado;
    return e;
}

bool ControlesToque::_bloqueada() const {
    return _cena && _cena->interface_bloqueada();
}

// Looks at the direct children of the HUD root and takes the first visible one that accepts the
// mouse and contains the point. Children with the IGNORAR filter are skipped, so a full-screen
// container with that filter does not claim the whole screen.
bool ControlesToque::_sobre_hud(const Vetor2& p) const {
    Hud* h = _cena ? _cena->hud() : nullptr;
    if (!h || !h->raiz) return false;
    for (motor::No* n : h->raiz->filhos()) {
        auto* c = dynamic_cast<motor::Controle*>(n);
        if (!c || !c->visivel() || c->filtro_mouse() == motor::FiltroMouse::IGNORAR) continue;
        if (c->rect_global().contem(p)) return true;
    }
    return false;
}

void ControlesToque::_entrada(motor::EventoEntrada& e) {
    if (auto* t = dynamic_cast<motor::EventoToque*>(&e)) {
        const bool usado =
            t->pressionado ? _descer(t->dedo, t->posicao) : _subir(t->dedo, t->posicao, t->cancelado);
        // Updated on press and left alone on release, so the emulated mouse release that follows a
        // lifted finger gets the same answer as its press.
        if (t->pressionado) _ultimo_usado = usado;
        if (usado) e.tratado = true;
        return;
    }
    if (auto* a = dynamic_cast<motor::EventoArrasto*>(&e)) {
        if (_arrastar(a->dedo, a->posicao, a->relativo)) e.tratado = true;
        return;
    }
    // O mouse que o sistema gera de um toque que a camada usou não vira clique no mundo nem na GUI.
    if (auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&e); b && b->emulado_de_toque && _ultimo_usado) {
        e.tratado = true;
    } else if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&e);
               m && m->emulado_de_toque && _ultimo_usado) {
        e.tratado = true;
    }
}

// Decides who owns a new finger, and the order matters: buttons win over HUD widgets, widgets win
// over the joystick zone, and what remains goes to the camera. Returning false leaves the touch to
// the interface.
bool ControlesToque::_descer(int dedo, const Vetor2& p) {
    // Escondida ou com painel aberto, o toque é todo da interface.
    if (!visivel() || _bloqueada()) return false;
    for (const auto& [nome, rotulo] : ROTULOS) {
        const Vetor2 c = posicoes().at(std::string(nome));
        if (comprimento(p - c) <= RAIO_BOTAO + FOLGA_BOTAO) {
            _apertar_botao(dedo, std::string(nome));
            return true;
        }
    }
    if (_sobre_hud(p)) return false;
    const Vetor2 t = _tela();
    // On a 1280x720 screen the zone runs from x 0 to 460.8 and from y 302.4 to 720.
    const motor::Retangulo zona(Vetor2(ZONA_JOYSTICK[0] * t.x, ZONA_JOYSTICK[1] * t.y),
                                Vetor2(ZONA_JOYSTICK[2] * t.x, ZONA_JOYSTICK[3] * t.y));
    // The stick is born under the finger, so the vector starts at zero. While it is held, a second
    // finger in the zone falls through to the camera.
    if (_dedo_joystick < 0 && zona.contem(p)) {
        _dedo_joystick = dedo;
        _centro = p;
        _vetor = Vetor2(0);
        _mudou();
        return true;
    }
    // Drops a stale entry with the same finger id, whose release may not have arrived, so that one
    // finger cannot count as two in a pinch.
    std::erase_if(_camera, [dedo](const auto& c) { return c.first == dedo; });
    _camera.emplace_back(dedo, DedoCamera{p, _agora(), p, 0});
    // Forgets the old spacing: the next drag with two fingers down just records a new one, and the
    // zoom does not jump.
    _pinca = -1;
    return true;
}

bool ControlesToque::_arrastar(int dedo, const Vetor2& p, const Vetor2& relativo) {
    if (dedo == _dedo_joystick) {
        // Measured in base radii: a finger 43 px right of the centre gives (0.5, 0), and one 172
        // px away gives 2, cut back to length 1 with its direction kept.
        _vetor = (p - _centro) / RAIO_BASE;
        if (const float l = comprimento(_vetor); l > 1) _vetor = _vetor / l;
        _aplicar_joystick();
        _mudou();
        return true;
    }
    auto it = std::find_if(_camera.begin(), _camera.end(), [dedo](const auto& c) { return c.first == dedo; });
    if (it == _camera.end()) return false;
    // Adds up the path travelled, not the net displacement, so a finger that wanders and returns
    // to its start no longer counts as a tap.
    it->second.moveu += comprimento(relativo);
    it->second.ultimo = p;
    // With two or more camera fingers, the first two drive the zoom and rotation stops. Spacing
    // that grows from 200 to 300 px brings the camera 100 * 0.03 = 3 metres closer.
    if (_camera.size() >= 2) {
        const float d = comprimento(_camera[0].second.ultimo - _camera[1].second.ultimo);
        // Dedos se afastando aproximam a câmera.
        if (_pinca > 0 && _jogador)
            _jogador->definir_distancia(_jogador->distancia_alvo() - (d - _pinca) * METROS_POR_PIXEL_PINCA);
        _pinca = d;
    } else if (_jogador && it->second.moveu >= TOQUE_DISTANCIA / 2) {
        // Rotation waits for 7 px of travel, so the small slip of a tap does not turn the camera.
        _jogador->girar_por(relativo, FATOR_CAMERA);
    }
    return true;
}

bool ControlesToque::_subir(int dedo, const Vetor2& p, bool cancelado) {
    if (auto b = _botoes.find(dedo); b != _botoes.end()) {
        // Copied before the erase, which destroys the string held in the map.
        const std::string nome = b->second;
        _botoes.erase(b);
        _soltar_botao(nome);
        _mudou();
        return true;
    }
    if (dedo == _dedo_joystick) {
        _descansar_joystick();
        return true;
    }
    auto it = std::find_if(_camera.begin(), _camera.end(), [dedo](const auto& c) { return c.first == dedo; });
    if (it == _camera.end()) return false;
    const DedoCamera c = it->second;
    _camera.erase(it);
    _pinca = -1;
    // A tap lasts at most 0.35 s, travels less than 14 px and leaves no other camera finger down.
    // The finger was erased above, so the empty check speaks of the others.
    if (!cancelado && _agora() - c.tempo <= TOQUE_TEMPO && c.moveu < TOQUE_DISTANCIA && _camera.empty() &&
        !_bloqueada())
        tocou_no_mundo.emitir(p);
    return true;
}

void ControlesToque::_apertar_botao(int dedo, const std::string& nome) {
    _botoes[dedo] = nome;
    if (nome == "pular") {
        _acao("pular", true);
    } else if (nome == "falar") {
        _evento_interagir(true);
    } else if (nome == "correr") {
        // Running is a lock that flips on press; _soltar_botao does nothing for it, so lifting the
        // finger leaves it as it is.
        _correndo_travado = !_correndo_travado;
        _acao("correr", _correndo_travado);
        // The lock takes over the action. If the stick was already making the player run, two
        // presses lock and then release "correr"; with this flag cleared, the next drag past the
        // threshold presses it again.
        _correr_pelo_joystick = false;
    }
    _mudou();
}

void ControlesToque::_soltar_botao(const std::string& nome) {
    if (nome == "pular") _acao("pular", false);
    if (nome == "falar") _evento_interagir(false);
}

// The action changes just when the threshold is crossed, at 0.92 * 86, about 79 px from the
// centre. While the lock is on, the stick moves the player but leaves "correr" alone.
void ControlesToque::_aplicar_joystick() {
    if (!_jogador) return;
    _jogador->definir_entrada_toque(_vetor);
    if (_correndo_travado) return;
    const bool correr = comprimento(_vetor) >= CORRER_A_PARTIR;
    if (correr != _correr_pelo_joystick) _acao("correr", correr);
    _correr_pelo_joystick = correr;
}

void ControlesToque::_descansar_joystick() {
    _dedo_joystick = -1;
    _vetor = Vetor2(0);
    _centro = CENTRO_JOYSTICK;
    if (_jogador) _jogador->definir_entrada_toque(Vetor2(0));
    // Releases running just when the stick itself pressed it; a locked run survives the lifted
    // finger.
    if (!_correndo_travado && _correr_pelo_joystick) _acao("correr", false);
    _correr_pelo_joystick = false;
    _mudou();
}

void ControlesToque::_soltar_tudo() {
    // Works on a copy with the map already empty, so code reached by the releases sees no button
    // still held. The run lock is kept, and no tap is emitted.
    const auto botoes = _botoes;
    _botoes.clear();
    for (const auto& [dedo, nome] : botoes) _soltar_botao(nome);
    if (_dedo_joystick >= 0) _descansar_joystick();
    _camera.clear();
    _pinca = -1;
    _mudou();
}

void ControlesToque::_processar(double delta) {
    _tempo += delta;
    // Painel aberto ou camada escondida: nada fica segurado por um dedo que a camada não vê mais.
    if ((!visivel() || _bloqueada()) && (!_botoes.empty() || _dedo_joystick >= 0 || !_camera.empty()))
        _soltar_tudo();
}

void ControlesToque::_acao(std::string_view acao, bool pressionar) {
    motor::MapaEntrada* m = mapa();
    if (!m) return;
    if (pressionar) {
        m->pressionar_acao(acao);
    } else {
        m->soltar_acao(acao);
    }
}

void ControlesToque::_evento_interagir(bool pressionado) {
    // As cenas agem no evento de pressão de "interagir", como o de uma tecla.
    if (arvore()) arvore()->injetar_evento(motor::criar_evento_acao("interagir", pressionado));
}

void ControlesToque::_mudou() {
    if (joystick) joystick->pedir_redesenho();
}

void ControlesToque::_desenhar(motor::Desenho2D& d) const {
    d.circulo(_centro, RAIO_BASE, COR_BASE, SEGMENTOS_JOYSTICK);
    d.arco(_centro, RAIO_BASE, 0, 2 * std::numbers::pi_v<float>, SEGMENTOS_JOYSTICK, COR_ARO, LARGURA_ARO,
           true);
    // The vector is at most 1 long, so the knob's centre stays within the base ring.
    d.circulo(_centro + _vetor * RAIO_BASE, RAIO_PINO,
              COR_PINO.com_alfa(_dedo_joystick >= 0 ? PINO_ATIVO : PINO_PARADO), SEGMENTOS_JOYSTICK);
    // Created at the first drawing and kept, even when the result is null; in that case the discs
    // are drawn without labels.
    static const auto fonte = [] {
        auto face = Tema::fonte_base(std::string(Tema::FONTE_RESERVA));
        return face ? std::make_shared<const motor::Fonte>(std::move(face), 400) : nullptr;
    }();
    const auto pos = posicoes();
    for (const auto& [nome, rotulo] : ROTULOS) {
        const Vetor2 c = pos.at(std::string(nome));
        // "correr" stays lit while locked, even with no finger on it; the other two light up just
        // while held.
        bool ativo = nome == "correr" && _correndo_travado;
        for (const auto& [dedo, n] : _botoes) ativo = ativo || n == nome;
        d.circulo(c, RAIO_BOTAO, ativo ? COR_BOTAO_ATIVO : COR_BASE, SEGMENTOS_BOTAO);
        d.arco(c, RAIO_BOTAO, 0, 2 * std::numbers::pi_v<float>, SEGMENTOS_BOTAO, COR_ARO, LARGURA_ARO, true);
        if (!fonte) continue;
        motor::EstiloTexto estilo;
        estilo.cor = COR_ROTULO;
        // The 120 px text box begins 60 px left of the centre, which centres the label on the
        // disc.
        motor::desenhar_texto_alinhado(d, fonte.get(), Vetor2(c.x - LARGURA_ROTULO / 2, c.y + BASE_ROTULO),
                                       rotulo, TAMANHO_ROTULO, LARGURA_ROTULO, motor::Alinhamento::CENTRO,
                                       estilo);
    }
}

}  // namespace ididu
