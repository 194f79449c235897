// Faixa, barra de progresso e deslizante horizontal.
#include "motor/ui/faixa.hpp"

#include "motor/entrada/evento.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Holds a number within a range and offers two widgets over it, a bar that shows the value and a
// slider that edits it. The setters pass candidates through _ajustar, and a real change stores the
// value, runs the _ao_mudar_valor hook and, in definir_valor, emits the signal. Drawing reads the
// value back as a 0 to 1 proportion, and slider input travels the opposite way, from a mouse x to
// a proportion to a value.
Faixa::Faixa(std::string nome) : Controle(std::move(nome)) {}

void Faixa::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("Faixa");
    Controle::tipos_tema(s);
}

// Steps count from the minimum, not from zero. With 0 to 100 and step 30, 50 becomes 60, while 110
// rounds to 120 and is cut to 100. NaN and infinities become the minimum.
double Faixa::_ajustar(double v) const {
    if (!std::isfinite(v)) v = _minimo;
    if (_passo > 0) v = _minimo + std::round((v - _minimo) / _passo) * _passo;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return std::clamp(v, _minimo, std::max(_minimo, _maximo));
}

void Faixa::definir_minimo(double v) {
    _minimo = v;
    definir_valor_sem_sinal(_valor);
    // Redraw is requested even when the value stays put, because the proportion still shifts with
    // the range.
    pedir_redesenho();
}

void Faixa::definir_maximo(double v) {
    _maximo = v;
    definir_valor_sem_sinal(_valor);
    pedir_redesenho();
}

void Faixa::definir_passo(double v) {
    // Negative steps turn into 0, which _ajustar treats as continuous.
    _passo = std::max(0.0, v);
    definir_valor_sem_sinal(_valor);
}

void Faixa::definir_valor(double v) {
    const double novo = _ajustar(v);
    // Stops repeated signals when a drag stays within one step.
    if (novo == _valor) return;
    _valor = novo;
    _ao_mudar_valor();
    valor_mudou.emitir(_valor);
}

void Faixa::definir_valor_sem_sinal(double v) {
    const double novo = _ajustar(v);
    if (novo == _valor) return;
    _valor = novo;
    _ao_mudar_valor();
}

double Faixa::proporcao_valor() const {
    // An empty or inverted range yields 0 and avoids dividing by zero.
    if (_maximo <= _minimo) return 0;
    return std::clamp((_valor - _minimo) / (_maximo - _minimo), 0.0, 1.0);
}

void Faixa::definir_proporcao_valor(double t) {
    definir_valor(_minimo + std::clamp(t, 0.0, 1.0) * (_maximo - _minimo));
}

// ---------------------------------------------------------------- barra

BarraProgresso::BarraProgresso(std::string nome) : Faixa(std::move(nome)) {
    definir_passo(0);
    definir_filtro_mouse(FiltroMouse::PARAR);
}

void BarraProgresso::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("BarraProgresso");
    // Names go from the most specific type to the base, so the base call comes last.
    Faixa::tipos_tema(s);
}

Vetor2 BarraProgresso::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    if (auto f = estilo_tema("fundo")) t = glm::max(t, f->tamanho_minimo());
    if (auto p = estilo_tema("preenchimento")) t = glm::max(t, p->tamanho_minimo());
    return t;
}

void BarraProgresso::_desenhar(Desenho2D& d) {
    const Retangulo area(Vetor2(0), tamanho());
    if (auto f = estilo_tema("fundo")) f->desenhar(d, area);
    // Whole pixels: 42 of 80 on a 200 wide bar gives 105.
    const float w = std::round(float(proporcao_valor()) * area.tamanho.x);
    if (w <= 0) return;
    if (auto p = estilo_tema("preenchimento")) {
        // Preenchimento menor que o próprio mínimo do estilo não aparece (ficaria deformado).
        if (w >= p->tamanho_minimo().x) p->desenhar(d, Retangulo(0, 0, w, area.tamanho.y));
    }
}

// ---------------------------------------------------------------- deslizante

DeslizanteH::DeslizanteH(std::string nome) : Faixa(std::move(nome)) {
    definir_modo_foco(ModoFoco::TODOS);
}

void DeslizanteH::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("DeslizanteH");
    s.push_back("Deslizante");
    Faixa::tipos_tema(s);
}

float DeslizanteH::_raio() const {
    return float(constante_tema("raio_pegador", 8));
}

Vetor2 DeslizanteH::_tamanho_minimo_proprio() const {
    const float r = _raio();
    return Vetor2(4 * r, 2 * r + 2);
}

void DeslizanteH::_valor_no_x(float x) {
    const float r = _raio();
    // The handle centre travels from r to width - r. At width 216 and radius 8, x = 108 gives 100
    // / 200 = 0.5. The floor of 1 prevents division by zero on narrow controls.
    const float util = std::max(1.0f, tamanho().x - 2 * r);
    definir_proporcao_valor(double((x - r) / util));
}

void DeslizanteH::_desenhar(Desenho2D& d) {
    const float r = _raio();
    const float h = float(constante_tema("altura_trilho", 6));
    const float cy = std::floor(tamanho().y * 0.5f);
    const Retangulo trilho(0, cy - std::floor(h * 0.5f), tamanho().x, h);
    // Inverse of the mapping in _valor_no_x; change both together or the handle drifts from the
    // pointer.
    const float cx = r + float(proporcao_valor()) * std::max(0.0f, tamanho().x - 2 * r);
    if (auto t = estilo_tema("trilho"))
        t->desenhar(d, trilho);
    else
        d.retangulo(trilho, Cor(0, 0, 0, 0.5f));
    if (auto p = estilo_tema("trilho_preenchido")) p->desenhar(d, Retangulo(0, trilho.posicao.y, cx, h));
    const bool destaque = mouse_dentro() || _arrastando || tem_foco();
    d.circulo(Vetor2(cx, cy), r,
              destaque ? cor_tema("cor_pegador_hover", BRANCO) : cor_tema("cor_pegador", BRANCO), 24);
    const Cor borda = cor_tema("cor_borda_pegador", TRANSPARENTE);
    if (borda.a > 0) d.arco(Vetor2(cx, cy), r - 0.5f, 0, TAU, 24, borda, 1.5f);
}

void DeslizanteH::_entrada_gui(EventoEntrada& e) {
    if (!_editavel) return;
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        if (b->botao == BotaoMouse::ESQUERDO) {
            aceitar(e);
            // Press starts the drag and release ends it; only the press moves the value.
            _arrastando = b->pressionado;
            if (b->pressionado) _valor_no_x(b->posicao.x);
            pedir_redesenho();
        } else if (b->pressionado &&
                   (b->botao == BotaoMouse::RODA_CIMA || b->botao == BotaoMouse::RODA_BAIXO)) {
            aceitar(e);
            // A continuous slider moves by a twentieth of its range, so 0 to 100 moves by 5.
            const double p = passo() > 0 ? passo() : (maximo() - minimo()) / 20.0;
            definir_valor(valor() + (b->botao == BotaoMouse::RODA_CIMA ? p : -p));
        }
        return;
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
        if (_arrastando) {
            aceitar(e);
            _valor_no_x(m->posicao.x);
        }
        return;
    }
    if (auto* t = dynamic_cast<EventoTecla*>(&e); t && t->pressionado && tem_foco()) {
        const double p = passo() > 0 ? passo() : (maximo() - minimo()) / 20.0;
        if (t->fisica == Tecla::SETA_ESQUERDA) {
            aceitar(e);
            definir_valor(valor() - p);
        } else if (t->fisica == Tecla::SETA_DIREITA) {
            aceitar(e);
            definir_valor(valor() + p);
        }
    }
}

}  // namespace motor
