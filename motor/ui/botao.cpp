// Botões: pressão conta na soltura dentro do botão; teclado (Espaço/Enter) só com foco.
#include "motor/ui/botao.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/render/textura.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace motor {

// ---------------------------------------------------------------- grupo

void GrupoBotoes::adicionar(BotaoBase* b) {
    for (auto& f : _botoes)
        if (f.obter() == b) return;
    _botoes.emplace_back(b);
}

void GrupoBotoes::remover(BotaoBase* b) {
    _botoes.erase(std::remove_if(_botoes.begin(), _botoes.end(),
                                 [b](const Fraco<BotaoBase>& f) { return !f.obter() || f.obter() == b; }),
                  _botoes.end());
}

BotaoBase* GrupoBotoes::pressionado() const {
    for (auto& f : _botoes)
        if (BotaoBase* b = f.obter(); b && b->esta_pressionado()) return b;
    return nullptr;
}

std::vector<BotaoBase*> GrupoBotoes::botoes() const {
    std::vector<BotaoBase*> v;
    for (auto& f : _botoes)
        if (BotaoBase* b = f.obter()) v.push_back(b);
    return v;
}

void GrupoBotoes::_pressionou(BotaoBase* b) {
    for (BotaoBase* o : botoes())
        if (o != b && o->esta_pressionado()) o->definir_pressionado(false);
    mudou.emitir(b);
}

// ---------------------------------------------------------------- base

BotaoBase::BotaoBase(std::string nome) : Controle(std::move(nome)) {
    definir_modo_foco(ModoFoco::TODOS);
}

BotaoBase::~BotaoBase() {
    if (_grupo) _grupo->remover(this);
}

void BotaoBase::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("BotaoBase");
    Controle::tipos_tema(s);
}

void BotaoBase::definir_desabilitado(bool sim) {
    if (sim == _desabilitado) return;
    _desabilitado = sim;
    if (sim) {
        _segurando = false;
        _tecla = false;
    }
    pedir_redesenho();
}

void BotaoBase::definir_pressionado_sem_sinal(bool sim) {
    if (sim == _ligado) return;
    _ligado = sim;
    pedir_redesenho();
}

void BotaoBase::definir_pressionado(bool sim) {
    if (!_alternavel || sim == _ligado) return;
    // Num grupo, o botão ligado não se desliga sozinho: só quando outro liga.
    _ligado = sim;
    pedir_redesenho();
    alternado.emitir(sim);
    if (sim && _grupo) _grupo->_pressionou(this);
}

void BotaoBase::definir_grupo(std::shared_ptr<GrupoBotoes> g) {
    if (_grupo) _grupo->remover(this);
    _grupo = std::move(g);
    if (_grupo) {
        _alternavel = true;
        _grupo->adicionar(this);
    }
}

EstadoBotao BotaoBase::estado() const {
    if (_desabilitado) return EstadoBotao::DESABILITADO;
    const bool apertando = (_segurando && _dentro) || _tecla;
    const bool visto_pressionado = apertando || (_alternavel && _ligado);
    if (visto_pressionado) return mouse_dentro() ? EstadoBotao::HOVER_PRESSIONADO : EstadoBotao::PRESSIONADO;
    if (mouse_dentro()) return EstadoBotao::HOVER;
    return EstadoBotao::NORMAL;
}

void BotaoBase::_acionar() {
    if (_desabilitado) return;
    Fraco<BotaoBase> eu(this);
    if (_alternavel) {
        // No grupo, apertar o botão já ligado não o desliga.
        if (!(_grupo && _ligado)) definir_pressionado(!_ligado);
        if (!eu.obter()) return;
    }
    _ao_pressionar();
    if (!eu.obter()) return;
    pressionado.emitir();
}

void BotaoBase::clicar() {
    _acionar();
}

void BotaoBase::_ao_mudar_foco(bool com_foco) {
    if (!com_foco) _tecla = false;
    pedir_redesenho();
}

void BotaoBase::_entrada_gui(EventoEntrada& e) {
    if (_desabilitado) return;
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        if (b->botao != BotaoMouse::ESQUERDO) return;
        if (b->pressionado) {
            _segurando = true;
            _dentro = true;
            pedir_redesenho();
            aceitar(e);
        } else if (_segurando) {
            _segurando = false;
            const bool dentro = tem_ponto(b->posicao);
            pedir_redesenho();
            aceitar(e);
            if (dentro) _acionar();
        }
        return;
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
        if (_segurando) {
            const bool d = tem_ponto(m->posicao);
            if (d != _dentro) {
                _dentro = d;
                pedir_redesenho();
            }
        }
        return;
    }
    if (auto* t = dynamic_cast<EventoTecla*>(&e)) {
        const bool aceitar_tecla =
            t->fisica == Tecla::ESPACO || t->fisica == Tecla::ENTER || t->fisica == Tecla::KP_ENTER;
        if (!aceitar_tecla || !tem_foco()) return;
        aceitar(e);
        if (t->pressionado && !t->eco) {
            _tecla = true;
            pedir_redesenho();
        } else if (!t->pressionado && _tecla) {
            _tecla = false;
            pedir_redesenho();
            _acionar();
        }
    }
}

// ---------------------------------------------------------------- Botao

Botao::Botao(std::string nome, std::string texto) : BotaoBase(std::move(nome)), _texto(std::move(texto)) {}

void Botao::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("Botao");
    BotaoBase::tipos_tema(s);
}

void Botao::definir_texto(std::string t) {
    if (t == _texto) return;
    _texto = std::move(t);
    atualizar_tamanho_minimo();
}

void Botao::definir_icone(std::shared_ptr<const Textura> t) {
    _icone = std::move(t);
    atualizar_tamanho_minimo();
}

void Botao::definir_tamanho_icone(const Vetor2& t) {
    _tamanho_icone = t;
    atualizar_tamanho_minimo();
}

void Botao::definir_alinhamento(Alinhamento a) {
    _alinhamento = a;
    pedir_redesenho();
}

void Botao::definir_reticencias(bool sim) {
    _reticencias = sim;
    atualizar_tamanho_minimo();
}

Vetor2 Botao::_tamanho_do_icone() const {
    if (!_icone) return Vetor2(0);
    if (_tamanho_icone.x > 0 && _tamanho_icone.y > 0) return _tamanho_icone;
    return Vetor2(float(_icone->largura()), float(_icone->altura()));
}

std::string Botao::nome_estilo_atual() const {
    switch (estado()) {
        case EstadoBotao::DESABILITADO:
            return "desabilitado";
        case EstadoBotao::HOVER_PRESSIONADO:
            return estilo_tema("hover_pressionado") ? "hover_pressionado" : "pressionado";
        case EstadoBotao::PRESSIONADO:
            return "pressionado";
        case EstadoBotao::HOVER:
            return "hover";
        case EstadoBotao::NORMAL:
            break;
    }
    return "normal";
}

Cor Botao::cor_fonte_atual() const {
    const Cor base = cor_tema("cor_fonte", BRANCO);
    switch (estado()) {
        case EstadoBotao::DESABILITADO:
            return cor_tema("cor_fonte_desabilitado", base);
        case EstadoBotao::HOVER_PRESSIONADO:
            return cor_tema("cor_fonte_hover_pressionado", cor_tema("cor_fonte_pressionado", base));
        case EstadoBotao::PRESSIONADO:
            return cor_tema("cor_fonte_pressionado", base);
        case EstadoBotao::HOVER:
            return cor_tema("cor_fonte_hover", base);
        case EstadoBotao::NORMAL:
            break;
    }
    return tem_foco() ? cor_tema("cor_fonte_foco", base) : base;
}

Vetor2 Botao::_tamanho_minimo_proprio() const {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    Vetor2 t(0);
    if (!_texto.empty()) {
        t.x = _reticencias ? largura_texto(fonte.get(), "…", tam)
                           : std::ceil(largura_texto(fonte.get(), _texto, tam));
        t.y = m.altura_linha;
    }
    const Vetor2 ti = _tamanho_do_icone();
    if (ti.x > 0) {
        t.x += ti.x + (_texto.empty() ? 0.0f : float(constante_tema("separacao_icone", 4)));
        t.y = std::max(t.y, ti.y);
    }
    t.x += _reserva_esquerda() + _reserva_direita();
    if (auto e = estilo_tema("normal")) t += e->tamanho_minimo();
    return t;
}

void Botao::_desenhar(Desenho2D& d) {
    const Retangulo area(Vetor2(0), tamanho());
    auto estilo = estilo_tema(nome_estilo_atual());
    if (!estilo) estilo = estilo_tema("normal");
    if (estilo) estilo->desenhar(d, area);
    if (tem_foco() && !desabilitado())
        if (auto foco = estilo_tema("foco")) foco->desenhar(d, area);

    Retangulo dentro = estilo ? estilo->area_conteudo(area) : area;
    dentro.posicao.x += _reserva_esquerda();
    dentro.tamanho.x -= _reserva_esquerda() + _reserva_direita();
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const Vetor2 ti = _tamanho_do_icone();
    const float sep = _texto.empty() || ti.x <= 0 ? 0.0f : float(constante_tema("separacao_icone", 4));
    std::string texto = _texto;
    float largura_txt = largura_texto(fonte.get(), texto, tam);
    if (_reticencias && largura_txt + ti.x + sep > dentro.tamanho.x) {
        texto = com_reticencias(fonte.get(), _texto, tam, std::max(0.0f, dentro.tamanho.x - ti.x - sep));
        largura_txt = largura_texto(fonte.get(), texto, tam);
    }
    const float conjunto = ti.x + sep + largura_txt;
    float x = dentro.posicao.x;
    if (_alinhamento == Alinhamento::CENTRO)
        x += std::floor((dentro.tamanho.x - conjunto) * 0.5f);
    else if (_alinhamento == Alinhamento::FIM)
        x += dentro.tamanho.x - conjunto;
    if (_icone && ti.x > 0) {
        const float y = std::floor(dentro.posicao.y + (dentro.tamanho.y - ti.y) * 0.5f);
        d.textura(_icone, Retangulo(Vetor2(std::floor(x), y), ti),
                  desabilitado() ? Cor(1, 1, 1, 0.5f) : BRANCO);
        x += ti.x + sep;
    }
    if (!texto.empty()) {
        EstiloTexto est;
        est.cor = cor_fonte_atual();
        est.contorno = constante_tema("tamanho_contorno", 0);
        est.cor_contorno = cor_tema("cor_contorno", PRETO);
        const float base =
            dentro.posicao.y + std::round((dentro.tamanho.y - m.altura_linha) * 0.5f + m.ascendente);
        desenhar_linha_texto(d, fonte.get(), Vetor2(x, base), texto, tam, est);
    }
}

// ---------------------------------------------------------------- CaixaMarcar

CaixaMarcar::CaixaMarcar(std::string nome, std::string texto) : Botao(std::move(nome), std::move(texto)) {
    definir_alternavel(true);
    definir_alinhamento(Alinhamento::INICIO);
}

void CaixaMarcar::tipos_tema(std::vector<std::string_view>& s) const {
    // Tipo próprio: os estilos de botão não valem para a caixa de marcar.
    s.push_back("CaixaMarcar");
    Controle::tipos_tema(s);
}

void CaixaMarcar::definir_quebra(bool sim) {
    _quebra = sim;
    atualizar_tamanho_minimo();
}

float CaixaMarcar::_lado_caixa() const {
    return float(constante_tema("tamanho_caixa", std::max(12, tamanho_fonte_tema() - 1)));
}

float CaixaMarcar::_largura_texto_disponivel() const {
    float w = std::max(tamanho().x, tamanho_minimo_personalizado().x);
    if (auto e = estilo_tema("normal")) w -= e->tamanho_minimo().x;
    w -= _lado_caixa() + float(constante_tema("separacao_icone", 6));
    return w > 0 ? w : std::numeric_limits<float>::infinity();
}

std::vector<std::string> CaixaMarcar::linhas() const {
    const auto fonte = fonte_tema();
    return quebrar_linhas(fonte.get(), texto(), tamanho_fonte_tema(),
                          _quebra ? _largura_texto_disponivel() : std::numeric_limits<float>::infinity());
}

Vetor2 CaixaMarcar::_tamanho_minimo_proprio() const {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const float lado = _lado_caixa();
    const float sep = float(constante_tema("separacao_icone", 6));
    const auto ls = linhas();
    float w = 0;
    for (const auto& l : ls) w = std::max(w, largura_texto(fonte.get(), l, tam));
    Vetor2 t(lado + (texto().empty() ? 0 : sep + (_quebra ? 0 : std::ceil(w))),
             std::max(lado, float(ls.size()) * m.altura_linha));
    if (auto e = estilo_tema("normal")) t += e->tamanho_minimo();
    return t;
}

void CaixaMarcar::_desenhar(Desenho2D& d) {
    const Retangulo area(Vetor2(0), tamanho());
    auto estilo = estilo_tema(nome_estilo_atual());
    if (!estilo) estilo = estilo_tema("normal");
    if (estilo) estilo->desenhar(d, area);
    if (tem_foco())
        if (auto foco = estilo_tema("foco")) foco->desenhar(d, area);
    const Retangulo dentro = estilo ? estilo->area_conteudo(area) : area;
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const float lado = _lado_caixa();
    const auto ls = linhas();
    const float altura_texto = float(ls.size()) * m.altura_linha;
    // A caixa acompanha a primeira linha do texto.
    const float topo_texto =
        std::round(dentro.posicao.y + (dentro.tamanho.y - std::max(altura_texto, lado)) * 0.5f);
    const Retangulo caixa(
        dentro.posicao.x,
        std::round(topo_texto + (std::min(m.altura_linha, std::max(altura_texto, lado)) - lado) * 0.5f), lado,
        lado);
    const float alfa = desabilitado() ? 0.5f : 1.0f;
    EstiloCaixaPlana quadro;
    quadro.cor_fundo = cor_tema("fundo_caixa", Cor(0, 0, 0, 0.35f));
    quadro.cor_borda = cor_tema("cor_caixa", cor_fonte_atual());
    quadro.definir_largura_borda(1.5f);
    quadro.definir_raio(3);
    d.empurrar_modulacao(Cor(1, 1, 1, alfa));
    quadro.desenhar(d, caixa);
    if (esta_pressionado()) {
        // Marca em "v" desenhada com linha suavizada.
        const Cor marca = cor_tema("cor_marca", cor_fonte_atual());
        const Vetor2 p0 = caixa.posicao;
        const Vetor2 pts[3] = {p0 + Vetor2(lado * 0.22f, lado * 0.52f),
                               p0 + Vetor2(lado * 0.42f, lado * 0.72f),
                               p0 + Vetor2(lado * 0.78f, lado * 0.28f)};
        d.polilinha(pts, marca, std::max(2.0f, lado * 0.14f), false, true);
    }
    d.retirar_modulacao();
    EstiloTexto est;
    est.cor = cor_fonte_atual();
    float y = topo_texto;
    const float x = dentro.posicao.x + lado + float(constante_tema("separacao_icone", 6));
    for (const auto& l : ls) {
        desenhar_linha_texto(d, fonte.get(), Vetor2(x, y + std::round(m.ascendente)), l, tam, est);
        y += m.altura_linha;
    }
}

}  // namespace motor
