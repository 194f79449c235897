// Jogador: a câmera em terceira pessoa — pivô que segue o corpo, braço que encolhe diante de paredes e
// reabre devagar, regra de ficar acima da água, giro por mouse e toque, roda, arrasto e clique no modo
// de cursor livre, e o ponteiro preso enquanto gira.
#include "motor/entrada/evento.hpp"
#include "motor/fisica/mundo_fisico.hpp"
#include "motor/nucleo/servicos.hpp"
#include "motor/render/camera3d.hpp"
#include "src/autoload/config.hpp"
#include "src/cena/jogador.hpp"
#include "src/cena/tela.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace ididu {

// Turns mouse input into yaw, pitch and arm length, and places a third-person camera from them
// once a frame. Setters and input mostly change targets; _camera_quadro eases the pivot and arm
// towards them, then shortens the result for obstacles and water. A button press opens a gesture
// held in _botao, _arrasto and _girando, and _terminar_giro closes it, giving the pointer back at
// the point of the press if a turn had begun.
Tela* Tela::obter() {
    return motor::Servicos::obter<Tela>(NOME_SERVICO);
}

bool Tela::sem_tela_agora() {
    Tela* t = obter();
    return !t || t->sem_tela();
}

bool Jogador::camera_mmo() const {
    const Config* c = _config();
    return c && c->camera_mmo();
}

// A zero or negative setting falls back to the base constant, so it can neither freeze nor invert
// the turn.
float Jogador::sensibilidade() const {
    const Config* c = _config();
    if (c && c->sensibilidade_mouse > 0.0) return SENSIBILIDADE * static_cast<float>(c->sensibilidade_mouse);
    return SENSIBILIDADE;
}

void Jogador::definir_distancia(float metros, bool imediata) {
    _distancia_alvo = std::clamp(metros, DISTANCIA_MIN, DISTANCIA_MAX);
    if (imediata) {
        _braco = _distancia_alvo;
        _distancia = _distancia_alvo;
    }
}

float Jogador::distancia_padrao() const {
    return std::clamp(modelo ? modelo->distancia_camera() : DISTANCIA, DISTANCIA_MIN, DISTANCIA_MAX);
}

void Jogador::girar_por(const motor::Vetor2& deslocamento, float fator) {
    const float s = sensibilidade() * fator;
    _yaw -= deslocamento.x * s;
    _pitch = std::clamp(_pitch - deslocamento.y * s, PITCH_MIN, PITCH_MAX);
}

motor::Vetor3 Jogador::_alvo_pivo() const {
    const float altura = modelo ? modelo->altura() : 1.8f;
    return posicao_global() + motor::Vetor3(0.0f, altura * 1.08f + 0.3f, 0.0f);
}

// Jumps the pivot to its target instead of easing it. The zero delta makes the easing steps zero,
// yet the transforms are still written at once.
void Jogador::assentar_pivo() {
    _pivo_global = _alvo_pivo();
    if (pivo) _camera_quadro(0.0);
}

void Jogador::_processar(double delta) {
    _camera_quadro(delta);
}

void Jogador::_camera_quadro(double delta) {
    if (!pivo || !camera) return;
    const float dt = static_cast<float>(delta);
    // The share of the gap closed is capped at 1 so that a long frame cannot overshoot: 0.1 s
    // would give 1.6.
    _pivo_global += (_alvo_pivo() - _pivo_global) * std::min(1.0f, 16.0f * dt);
    const motor::Quaternio giro =
        glm::angleAxis(_yaw, motor::Vetor3(0, 1, 0)) * glm::angleAxis(_pitch, motor::Vetor3(1, 0, 0));
    // O pivô não herda o corpo: a global dele é a do próprio acompanhamento.
    pivo->definir_transformacao_global(motor::Transformacao(glm::mat3_cast(giro), _pivo_global));

    const float passo_braco = 10.0f * dt;
    _braco += std::clamp(_distancia_alvo - _braco, -passo_braco, passo_braco);
    const motor::Vetor3 tras = giro * motor::Vetor3(0, 0, 1);

    float livre = _braco;
    if (motor::MundoFisico* mundo = dentro_da_arvore() ? motor::MundoFisico::de(this) : nullptr) {
        const motor::ResultadoVarredura r = mundo->varrer_esfera(
            RAIO_BRACO, _pivo_global, _pivo_global + tras * (_braco + MARGEM_BRACO), MASCARA_CAMERA, {this});
        // seguro is the free share of a sweep that runs one margin past the arm, so the margin
        // comes off again: arm 4, margin 0.2 and seguro 0.5 give 0.5 * 4.2 - 0.2 = 1.9.
        if (r.colidiu) livre = r.seguro * (_braco + MARGEM_BRACO) - MARGEM_BRACO;
        if (livre <= 0.0f) livre = _braco;
    }
    if (livre < _distancia) {
        const float aproximada = _distancia + (livre - _distancia) * std::min(1.0f, 25.0f * dt);
        // Closing in is eased but may lag by 0.25 at most: from 5 towards 2 at 1/60 s the easing
        // alone gives 3.75, and the cap makes it 2.25.
        _distancia = std::min(aproximada, livre + 0.25f);
    } else {
        const float passo = REABRIR * dt;
        _distancia += std::min(livre - _distancia, passo);
    }
    float d = std::max(0.35f, _distancia);
    if (agua) {
        const float minimo = agua->nivel() + 0.4f;
        // The limit applies only when the arm points down, and the -0.01 test also keeps the
        // division away from zero. With the pivot at 2, minimo 0.9 and tras.y -0.5, a d of 4 would
        // end at height 0, so d becomes 1.1 / 0.5 = 2.2.
        if (tras.y < -0.01f && _pivo_global.y + tras.y * d < minimo)
            d = std::max(0.35f, (_pivo_global.y - minimo) / (-tras.y));
    }
    if (braco) braco->definir_posicao(motor::Vetor3(0, 0, livre));
    camera->definir_posicao(motor::Vetor3(0, 0, d));
}

void Jogador::definir_no_mundo(bool sim) {
    _no_mundo = sim;
    if (!sim && _girando) _terminar_giro();
}

void Jogador::_prender(bool sim) {
    if (prender_ponteiro) {
        prender_ponteiro(sim);
        return;
    }
    if (Tela* t = Tela::obter(); t && !t->sem_tela()) t->prender_ponteiro(sim);
}

bool Jogador::_preso_ponteiro() const {
    if (ponteiro_preso) return ponteiro_preso();
    Tela* t = Tela::obter();
    return t && !t->sem_tela() && t->ponteiro_preso();
}

void Jogador::_comecar_giro() {
    _girando = true;
    _prender(true);
}

void Jogador::_terminar_giro() {
    const bool estava = _girando;
    _girando = false;
    _botao = 0;
    _arrasto = motor::Vetor2(0.0f);
    // The state above is cleared even when no turn had begun, which is how a plain click ends;
    // only a real turn has a captured pointer to release.
    if (!estava) return;
    _prender(false);
    if (mover_ponteiro)
        mover_ponteiro(_ponto_pressao);
    else if (Tela* t = Tela::obter(); t && !t->sem_tela())
        t->mover_ponteiro(_ponto_pressao);
}

void Jogador::_entrada_nao_tratada(motor::EventoEntrada& evento) {
    const Config* c = _config();
    const bool toque = c && c->toque_ligado();
    const bool mmo = camera_mmo();
    if (auto* m = dynamic_cast<motor::EventoMovimentoMouse*>(&evento)) {
        if (toque && m->emulado_de_toque) return;
        if (_preso_ponteiro() || _girando) {
            girar_por(m->relativo);
        } else if (mmo && _botao == 1) {
            _arrasto += m->relativo;
            // The whole accumulated drag is applied once it reaches the threshold, so the movement
            // made before the turn is not lost.
            if (glm::length(_arrasto) >= ARRASTO_MIN) {
                _comecar_giro();
                girar_por(_arrasto);
            }
        } else if (mmo && _no_mundo) {
            cursor_no_mundo.emitir(m->posicao);
        }
        return;
    }
    auto* b = dynamic_cast<motor::EventoBotaoMouse*>(&evento);
    if (!b || (toque && b->emulado_de_toque)) return;
    if (b->botao == motor::BotaoMouse::RODA_CIMA || b->botao == motor::BotaoMouse::RODA_BAIXO) {
        if (b->pressionado)
            definir_distancia(_distancia_alvo +
                              (b->botao == motor::BotaoMouse::RODA_CIMA ? -PASSO_RODA : PASSO_RODA));
        evento.tratado = true;
        return;
    }
    if (!mmo) return;
    const int qual =
        b->botao == motor::BotaoMouse::ESQUERDO ? 1 : (b->botao == motor::BotaoMouse::DIREITO ? 2 : 0);
    if (qual == 0) return;
    if (b->pressionado) {
        // The first button down owns the gesture; a second one is ignored until the first is
        // released.
        if (!_no_mundo || _botao != 0) return;
        _botao = qual;
        _ponto_pressao = b->posicao;
        _arrasto = motor::Vetor2(0.0f);
        if (qual == 2) _comecar_giro();
        evento.tratado = true;
        return;
    }
    if (qual != _botao) return;
    // Must be read before _terminar_giro, which clears both fields it depends on.
    const bool clique = _botao == 1 && !_girando;
    _terminar_giro();
    evento.tratado = true;
    if (clique && _no_mundo) clicou_no_mundo.emitir(b->posicao);
}

}  // namespace ididu
