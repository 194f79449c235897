// ConteinerRolagem: leiaute do conteúdo deslocado pela rolagem, barra vertical e roda.
#include "motor/ui/rolagem.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/conteineres.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

// Scrolls content vertically by laying it out at a negative offset inside a clipped area. The
// wheel, a click on the track and dragging the handle all end in definir_rolagem, which limits the
// offset, requests an update and emits rolou; _organizar_filhos then moves the children. The
// scroll range comes from the minimum height of the first visible child against the inner height.
// The layout pass also settles pending jumps to the end.
ConteinerRolagem::ConteinerRolagem(std::string nome) : Controle(std::move(nome)) {
    definir_recortar_conteudo(true);
}

void ConteinerRolagem::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("ConteinerRolagem");
    Controle::tipos_tema(s);
}

Controle* ConteinerRolagem::conteudo() const {
    for (Controle* c : filhos_controle())
        if (c->visivel()) return c;
    return nullptr;
}

Retangulo ConteinerRolagem::_area_interna() const {
    Retangulo r(Vetor2(0), tamanho());
    if (auto e = estilo_tema("painel")) r = e->area_conteudo(r);
    return r;
}

float ConteinerRolagem::_altura_conteudo() const {
    Controle* c = conteudo();
    return c ? c->tamanho_minimo_combinado().y : 0.0f;
}

// Based on the content's minimum height, not its laid out height, because _organizar_filhos
// stretches short content to fill the area.
float ConteinerRolagem::rolagem_maxima() const {
    return std::max(0.0f, _altura_conteudo() - _area_interna().tamanho.y);
}

bool ConteinerRolagem::barra_visivel() const {
    // Half a pixel of tolerance keeps fractional heights from bringing up a bar; _organizar_filhos
    // uses the same threshold when it reserves the bar's width.
    return rolagem_maxima() > 0.5f;
}

void ConteinerRolagem::definir_rolagem(float y) {
    const float novo = std::clamp(std::round(y), 0.0f, rolagem_maxima());
    // An unchanged offset stops here, so listeners of rolou hear only of real changes.
    if (novo == _rolagem) return;
    _rolagem = novo;
    // The offset reaches the children only through _organizar_filhos, so a redraw alone would not
    // move them.
    atualizar_tamanho_minimo();
    rolou.emitir(_rolagem);
}

void ConteinerRolagem::rolar_para_o_fim() {
    // Set before the call below, so that a layout which finds taller content still jumps to the
    // new end.
    _ir_para_fim = true;
    definir_rolagem(rolagem_maxima());
    // Needed because definir_rolagem returns without an update when the offset is already at the
    // current end.
    atualizar_tamanho_minimo();
}

// Only the width of the content counts. Its height is left out, since demanding it would leave
// nothing to scroll.
Vetor2 ConteinerRolagem::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    if (Controle* c = conteudo()) t.x = c->tamanho_minimo_combinado().x;
    if (auto e = estilo_tema("painel")) t += e->tamanho_minimo();
    return t;
}

void ConteinerRolagem::_organizar_filhos() {
    const Retangulo dentro = _area_interna();
    const float altura = _altura_conteudo();
    const float maximo = std::max(0.0f, altura - dentro.tamanho.y);
    // Compares with the maximum of the previous layout, before it is overwritten. If the maximum
    // grows from 100 to 140, an offset of 100 still counts as being at the end and moves to 140.
    const bool estava_no_fim = _seguir_fim && _rolagem >= _maximo_anterior - 0.5f;
    if (_ir_para_fim || estava_no_fim) {
        _rolagem = maximo;
        _ir_para_fim = false;
    }
    // Content may have shrunk since the last pass. The field is written directly because
    // definir_rolagem would request another update from inside the layout, so rolou is not emitted
    // here.
    _rolagem = std::clamp(_rolagem, 0.0f, maximo);
    _maximo_anterior = maximo;
    const float barra = maximo > 0.5f ? float(constante_tema("largura_barra", 10)) : 0.0f;
    for (Controle* c : filhos_visiveis(*this)) {
        const Vetor2 m = c->tamanho_minimo_combinado();
        ajustar_filho(*c,
                      Retangulo(dentro.posicao.x, dentro.posicao.y - _rolagem,
                                std::max(m.x, dentro.tamanho.x - barra), std::max(m.y, dentro.tamanho.y)));
    }
}

Retangulo ConteinerRolagem::_pegador() const {
    const Retangulo dentro = _area_interna();
    const float largura = float(constante_tema("largura_barra", 10));
    const float altura_conteudo = std::max(1.0f, _altura_conteudo());
    // The handle takes the visible share of the track, at least 16 pixels: an area of 200 with
    // content of 800 gives 200 * 200 / 800 = 50. With an offset of 300 out of 600 it sits at (200
    // - 50) * 0.5 = 75.
    const float h = std::max(16.0f, dentro.tamanho.y * dentro.tamanho.y / altura_conteudo);
    const float maximo = rolagem_maxima();
    const float y = maximo > 0 ? (dentro.tamanho.y - h) * (_rolagem / maximo) : 0.0f;
    return Retangulo(dentro.fim().x - largura, dentro.posicao.y + y, largura, h);
}

void ConteinerRolagem::_desenhar(Desenho2D& d) {
    if (auto e = estilo_tema("painel")) e->desenhar(d, Retangulo(Vetor2(0), tamanho()));
}

void ConteinerRolagem::_desenhar_por_cima(Desenho2D& d) {
    if (!barra_visivel()) return;
    const Retangulo dentro = _area_interna();
    const float largura = float(constante_tema("largura_barra", 10));
    const Retangulo trilho(dentro.fim().x - largura, dentro.posicao.y, largura, dentro.tamanho.y);
    if (auto b = estilo_tema("barra")) b->desenhar(d, trilho);
    auto p = estilo_tema(_arrastando ? "pegador_hover" : "pegador");
    // A theme without the drag style uses the normal one; with neither, a translucent rectangle
    // inset by 2 pixels on each side is drawn.
    if (!p) p = estilo_tema("pegador");
    const Retangulo peg = _pegador();
    if (p)
        p->desenhar(d, peg);
    else
        d.retangulo(Retangulo(peg.posicao + Vetor2(2, 0), peg.tamanho - Vetor2(4, 0)), Cor(1, 1, 1, 0.35f));
}

void ConteinerRolagem::_entrada_gui(EventoEntrada& e) {
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        if (b->pressionado && (b->botao == BotaoMouse::RODA_CIMA || b->botao == BotaoMouse::RODA_BAIXO)) {
            // With nothing to scroll the event is left unaccepted.
            if (!barra_visivel()) return;
            // The floor of 0.1 keeps a wheel event with a zero factor moving: 48 * 0.1 = 4.8
            // pixels before rounding.
            const float passo = float(constante_tema("passo_roda", 48)) * std::max(b->fator, 0.1f);
            definir_rolagem(_rolagem + (b->botao == BotaoMouse::RODA_CIMA ? -passo : passo));
            aceitar(e);
            return;
        }
        if (b->botao != BotaoMouse::ESQUERDO || !barra_visivel()) return;
        const Retangulo dentro = _area_interna();
        const float largura = float(constante_tema("largura_barra", 10));
        if (b->pressionado && b->posicao.x >= dentro.fim().x - largura) {
            aceitar(e);
            const Retangulo peg = _pegador();
            if (peg.contem(b->posicao)) {
                _arrastando = true;
                // The drag remembers where the mouse and the offset started. Each movement is
                // computed from these, so rounding in definir_rolagem does not add up.
                _arrasto_inicio = b->posicao.y;
                _rolagem_inicio = _rolagem;
            } else {
                // Clique no trilho: uma página na direção do clique.
                definir_rolagem(_rolagem +
                                (b->posicao.y < peg.posicao.y ? -dentro.tamanho.y : dentro.tamanho.y));
            }
            pedir_redesenho();
        } else if (!b->pressionado && _arrastando) {
            _arrastando = false;
            aceitar(e);
            pedir_redesenho();
        }
        return;
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e); m && _arrastando) {
        aceitar(e);
        const Retangulo dentro = _area_interna();
        // The travel is the track minus the handle, with a floor of 1 for the division. With a
        // travel of 150 and a maximum of 600, 15 pixels of mouse scroll 60 pixels of content.
        const float curso = std::max(1.0f, dentro.tamanho.y - _pegador().tamanho.y);
        definir_rolagem(_rolagem_inicio + (m->posicao.y - _arrasto_inicio) * rolagem_maxima() / curso);
    }
}

}  // namespace motor
