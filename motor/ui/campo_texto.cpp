// CampoTexto: edição por teclado (setas, Home/End, apagar, Ctrl+A/C/X/V), texto digitado (EventoTexto),
// clique e arrasto para o cursor e a seleção, rolagem horizontal para manter o cursor à vista.
#include "motor/ui/campo_texto.hpp"

#include "motor/dados/utf8.hpp"
#include "motor/entrada/evento.hpp"
#include "motor/texto/fonte.hpp"
#include "motor/ui/interface.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

namespace {

// Corta em `maximo` caracteres (0 = sem limite).
std::string limitar(std::string t, int maximo) {
    // The limit counts characters, not bytes, so the cut never splits a UTF-8 sequence: "ação"
    // limited to 2 keeps "aç", which is 3 bytes.
    if (maximo <= 0) return t;
    size_t p = 0;
    for (int i = 0; i < maximo && p < t.size(); ++i) p = proximo_caractere(t, p);
    t.resize(p);
    return t;
}

// Teclas que digitam um caractere no leiaute comum: enquanto o campo tem o foco, são dele.
bool tecla_de_caractere(const EventoTecla& t) {
    // A key event that carries a character counts even with modifiers held. Without one, Ctrl, Alt
    // or Meta marks a shortcut, and only then are the physical keys compared.
    if (t.unicode != 0) return true;
    if (t.modificadores & (MOD_CTRL | MOD_ALT | MOD_META)) return false;
    const int32_t c = codigo(t.fisica);
    // These range tests rely on Tecla keeping the keys of each group contiguous and in this order;
    // reordering the enum would change which keys the field claims.
    return (c >= codigo(Tecla::A) && c <= codigo(Tecla::NUM_0)) || c == codigo(Tecla::ESPACO) ||
           (c >= codigo(Tecla::MENOS) && c <= codigo(Tecla::BARRA)) ||
           (c >= codigo(Tecla::KP_DIVIDIR) && c <= codigo(Tecla::KP_MAIS)) ||
           (c >= codigo(Tecla::KP_1) && c <= codigo(Tecla::KP_PONTO)) ||
           t.fisica == Tecla::BARRA_INVERTIDA_ISO;
}

}  // namespace

// An editable line whose state is the text plus two byte offsets, cursor and anchor; the selection
// lies between them and is empty when they are equal. Both must stay on character boundaries. In
// secret mode the drawn text differs from the stored one, so offsets pass through _indice_exibido
// before measuring and through _byte_real after a click.
CampoTexto::CampoTexto(std::string nome) : Controle(std::move(nome)) {
    definir_modo_foco(ModoFoco::TODOS);
    definir_forma_cursor(FormaCursor::TEXTO);
}

void CampoTexto::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("CampoTexto");
    Controle::tipos_tema(s);
}

// Changes made by code don't emit texto_mudou; that comes only from user edits through _mudou.
// Identical text returns early, which leaves cursor and selection untouched.
void CampoTexto::definir_texto(std::string t) {
    t = limitar(std::move(t), _maximo);
    if (t == _e.texto) return;
    _e.texto = std::move(t);
    // The old offset may lie past the end of a shorter text. It may also land inside a character:
    // offset 2 in "ação" is the second byte of "ç", and the loop below moves it back to 1.
    _e.cursor = std::min(_e.cursor, _e.texto.size());
    _e.ancora = _e.cursor;
    // O cursor pode ter caído no meio de um caractere do texto novo.
    while (_e.cursor > 0 && _e.cursor < _e.texto.size() &&
           (static_cast<unsigned char>(_e.texto[_e.cursor]) & 0xC0) == 0x80)
        --_e.cursor;
    // Set again because the loop may have moved the cursor; otherwise a selection nobody made
    // would remain.
    _e.ancora = _e.cursor;
    pedir_redesenho();
}

void CampoTexto::definir_placeholder(std::string t) {
    _placeholder = std::move(t);
    pedir_redesenho();
}

void CampoTexto::definir_secreto(bool sim) {
    _secreto = sim;
    pedir_redesenho();
}

void CampoTexto::definir_caractere_secreto(std::string c) {
    _caractere_secreto = c.empty() ? std::string("•") : std::move(c);
    pedir_redesenho();
}

void CampoTexto::definir_maximo_caracteres(int n) {
    _maximo = std::max(0, n);
    // Passes the current text through the limit again, so lowering the maximum cuts what is
    // already there. Zero or a negative number removes the limit.
    definir_texto(_e.texto);
}

void CampoTexto::definir_editavel(bool sim) {
    _editavel = sim;
    pedir_redesenho();
}

void CampoTexto::definir_alinhamento(Alinhamento a) {
    _alinhamento = a;
    pedir_redesenho();
}

std::string CampoTexto::texto_exibido() const {
    if (!_secreto) return _e.texto;
    std::string s;
    // One mask per character, not per byte, so "aç" shows two masks although it takes 3 bytes.
    const size_t n = contar_caracteres(_e.texto);
    s.reserve(n * _caractere_secreto.size());
    for (size_t i = 0; i < n; ++i) s += _caractere_secreto;
    return s;
}

// In secret mode this returns masks, so callers never get the real characters from it. The anchor
// may lie on either side of the cursor, hence the min and max.
std::string CampoTexto::texto_selecionado() const {
    if (!tem_selecao()) return {};
    const size_t a = std::min(_e.ancora, _e.cursor), b = std::max(_e.ancora, _e.cursor);
    if (!_secreto) return _e.texto.substr(a, b - a);
    std::string s;
    const size_t n = contar_caracteres(std::string_view(_e.texto).substr(a, b - a));
    for (size_t i = 0; i < n; ++i) s += _caractere_secreto;
    return s;
}

void CampoTexto::selecionar_tudo() {
    _e.selecionar_tudo();
    pedir_redesenho();
}

void CampoTexto::limpar_selecao() {
    _e.ancora = _e.cursor;
    pedir_redesenho();
}

void CampoTexto::definir_cursor(size_t pos) {
    _e.colocar(pos);
    _mostrar_cursor();
    pedir_redesenho();
}

bool CampoTexto::copiar() {
    // A secret field refuses to copy at all, and the result is also false without a selection, an
    // Interface or a clipboard writer.
    if (_secreto || !tem_selecao()) return false;
    if (Interface* i = interface(); i && i->escrever_area_transferencia) {
        i->escrever_area_transferencia(texto_selecionado());
        return true;
    }
    return false;
}

std::string CampoTexto::dica_em(const Vetor2& local) const {
    // A dica é a definida pelo código, nunca o conteúdo.
    return Controle::dica_em(local);
}

// Converts an offset in the stored text to one in the drawn text. With the default 3-byte mask,
// offset 3 in "aç" covers 2 characters and becomes 6.
size_t CampoTexto::_indice_exibido(size_t byte_real) const {
    if (!_secreto) return byte_real;
    return contar_caracteres(std::string_view(_e.texto).substr(0, byte_real)) * _caractere_secreto.size();
}

size_t CampoTexto::_byte_real(size_t indice_exibido) const {
    if (!_secreto) return indice_exibido;
    // The inverse: drawn offset 6 with a 3-byte mask means 2 characters, which are then walked in
    // the stored text to reach byte 3.
    const size_t n = indice_exibido / std::max<size_t>(1, _caractere_secreto.size());
    size_t p = 0;
    for (size_t i = 0; i < n && p < _e.texto.size(); ++i) p = proximo_caractere(_e.texto, p);
    return p;
}

void CampoTexto::_inserir(std::string_view t) {
    // A seleção sai antes de medir quanto ainda cabe.
    _e.apagar_selecao();
    std::string limpo;
    // Uma linha só: quebras e tabulações viram espaço; outros controles somem.
    for (char c : t) {
        // The unsigned cast matters: bytes of multi-byte characters are 0x80 or more and would be
        // negative in a signed char, so they would be dropped as controls.
        if (c == '\n' || c == '\r' || c == '\t')
            limpo += ' ';
        else if (static_cast<unsigned char>(c) >= 0x20)
            limpo += c;
    }
    if (_maximo > 0) {
        // Room is counted after the selection is gone. With a maximum of 5 and "cd" selected in
        // "abcd", 2 characters remain and 3 of the new ones fit. If nothing fits, the removal of
        // the selection still stands.
        const int cabe = _maximo - int(contar_caracteres(_e.texto));
        if (cabe <= 0) return;
        limpo = limitar(std::move(limpo), cabe);
    }
    if (limpo.empty()) return;
    _e.inserir(limpo);
}

void CampoTexto::_mudou() {
    // Scroll and redraw are settled before the signal, so listeners see the field already up to
    // date.
    _mostrar_cursor();
    pedir_redesenho();
    texto_mudou.emitir(_e.texto);
}

void CampoTexto::_mostrar_cursor() {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    Retangulo area(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) area = e->area_conteudo(area);
    const std::string ex = texto_exibido();
    const float x =
        largura_texto(fonte.get(), std::string_view(ex).substr(0, _indice_exibido(_e.cursor)), tam);
    // Two units are set aside for the cursor's own width, and the minimum of 1 keeps the range
    // valid in a very narrow field.
    const float w = std::max(1.0f, area.tamanho.x - 2);
    // Scrolls just enough to bring the cursor back in. With w = 100 and the cursor at 130, the
    // scroll becomes 30; moving to the start puts it back to 0.
    if (x - _rolagem > w) _rolagem = x - w;
    if (x - _rolagem < 0) _rolagem = x;
    const float total = largura_texto(fonte.get(), ex, tam);
    // After a deletion the text may end before the right edge; the clamp pulls it back instead of
    // leaving empty space. With w = 100, a total of 80 forces the scroll to 0.
    _rolagem = std::clamp(_rolagem, 0.0f, std::max(0.0f, total - w));
}

size_t CampoTexto::_byte_no_x(float x) const {
    Retangulo area(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) area = e->area_conteudo(area);
    const auto fonte = fonte_tema();
    const std::string ex = texto_exibido();
    // Takes off the style's inset and adds the scroll: with content starting at 4 and a scroll of
    // 30, x = 24 is 50 units into the text.
    return _byte_real(indice_no_x(fonte.get(), ex, tamanho_fonte_tema(), x - area.posicao.x + _rolagem));
}

void CampoTexto::_ao_mudar_foco(bool com_foco) {
    // Losing focus ends the drag, so later pointer movement can't go on changing the selection.
    if (!com_foco) _arrastando = false;
    pedir_redesenho();
}

void CampoTexto::_entrada_gui(EventoEntrada& e) {
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e)) {
        // Other mouse buttons, the wheel included, are left unaccepted, which lets a parent such
        // as CaixaNumero handle them.
        if (b->botao != BotaoMouse::ESQUERDO) return;
        aceitar(e);
        if (b->pressionado) {
            if (b->duplo_clique) {
                selecionar_tudo();
                return;
            }
            const size_t p = _byte_no_x(b->posicao.x);
            _e.cursor = p;
            // Shift keeps the old anchor, so the click extends the selection up to the clicked
            // point.
            if (!(b->modificadores & MOD_SHIFT)) _e.ancora = p;
            _arrastando = true;
            pedir_redesenho();
        } else {
            _arrastando = false;
        }
        return;
    }
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
        if (_arrastando) {
            // Only the cursor follows the pointer while the anchor stays where the press put it;
            // scrolling along lets a drag reach text beyond the edge.
            _e.cursor = _byte_no_x(m->posicao.x);
            _mostrar_cursor();
            pedir_redesenho();
            aceitar(e);
        }
        return;
    }
    if (auto* tx = dynamic_cast<EventoTexto*>(&e)) {
        if (!tem_foco()) return;
        // Accepted before the editable check, so a focused read-only field swallows typed text
        // instead of passing it on.
        aceitar(e);
        if (!_editavel) return;
        // Insertion can leave the text as it was, for example when the field is full and nothing
        // is selected; comparing avoids a false texto_mudou.
        const std::string antes = _e.texto;
        _inserir(tx->texto);
        if (_e.texto != antes) _mudou();
        return;
    }
    auto* t = dynamic_cast<EventoTecla*>(&e);
    if (!t || !tem_foco()) return;
    if (!t->pressionado) {
        // Solturas das teclas que o campo usa ficam aqui também; as de atalho passam.
        if (tecla_de_caractere(*t) || t->fisica == Tecla::ENTER || t->fisica == Tecla::KP_ENTER) aceitar(e);
        return;
    }
    const bool ctrl = (t->modificadores & MOD_CTRL) != 0;
    const bool shift = (t->modificadores & MOD_SHIFT) != 0;
    // Shared by the movement keys: without Shift the anchor follows and the selection collapses,
    // with Shift it stays and the selection grows or shrinks.
    auto mover = [&](size_t p) {
        _e.cursor = p;
        if (!shift) _e.ancora = p;
        _mostrar_cursor();
        pedir_redesenho();
    };
    switch (t->fisica) {
        case Tecla::ESC:
            // Escape is used only when _esc_solta is set, and not on key repeat; otherwise it
            // stays unaccepted for others to handle.
            if (_esc_solta && !t->eco) {
                aceitar(e);
                soltar_foco();
            }
            return;
        case Tecla::ENTER:
        case Tecla::KP_ENTER:
            aceitar(e);
            // Repeats from a held key are accepted but don't send again, so one press emits once.
            if (!t->eco) enviado.emitir(_e.texto);
            return;
        case Tecla::SETA_ESQUERDA:
            aceitar(e);
            // With a selection and no Shift, the arrow jumps to the selection's edge instead of
            // moving one character. In "abcde" with anchor 1 and cursor 4, left goes to 1 and
            // right to 4, while Shift+left goes to 3.
            if (tem_selecao() && !shift)
                mover(std::min(_e.ancora, _e.cursor));
            else
                mover(caractere_anterior(_e.texto, _e.cursor));
            return;
        case Tecla::SETA_DIREITA:
            aceitar(e);
            if (tem_selecao() && !shift)
                mover(std::max(_e.ancora, _e.cursor));
            else
                mover(proximo_caractere(_e.texto, _e.cursor));
            return;
        case Tecla::HOME:
            aceitar(e);
            mover(0);
            return;
        case Tecla::END:
            aceitar(e);
            mover(_e.texto.size());
            return;
        default:
            break;
    }
    // Pasted text comes back through _inserir, so it gets the same filtering and length limit as
    // typed text.
    const EfeitoEdicao efeito = tecla_de_edicao(_e, t->fisica, ctrl, _editavel, !_secreto, interface(),
                                                [this](std::string_view colado) { _inserir(colado); });
    if (efeito != EfeitoEdicao::nenhum) {
        aceitar(e);
        _mostrar_cursor();
        pedir_redesenho();
        // Any effect scrolls and redraws, but only a real text change reaches listeners.
        if (efeito == EfeitoEdicao::texto_mudou) _mudou();
        return;
    }
    if (ctrl) return;
    // Teclas que produzem caractere são do campo (o texto chega em EventoTexto): não viram atalhos.
    if (tecla_de_caractere(*t)) aceitar(e);
}

Vetor2 CampoTexto::_tamanho_minimo_proprio() const {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    // The minimum depends on font and style, not on the content, so typing never changes the
    // layout.
    Vetor2 t(std::ceil(largura_texto(fonte.get(), "MMMM", tam)),
             metricas_fonte(fonte.get(), tam).altura_linha);
    if (auto e = estilo_tema("normal")) t += e->tamanho_minimo();
    return t;
}

void CampoTexto::_desenhar(Desenho2D& d) {
    const Retangulo area(Vetor2(0), tamanho());
    auto base = estilo_tema(_editavel ? "normal" : "somente_leitura");
    if (!base) base = estilo_tema("normal");
    if (base) base->desenhar(d, area);
    if (tem_foco() && _editavel)
        if (auto f = estilo_tema("foco")) f->desenhar(d, area);

    Retangulo dentro = base ? base->area_conteudo(area) : area;
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    // Centres the line box and then goes down by the ascent. With an inner height of 30, a line of
    // 20 and an ascent of 15, the baseline is 20 below the inner top and topo is 5.
    const float linha_base =
        dentro.posicao.y + std::round((dentro.tamanho.y - m.altura_linha) * 0.5f + m.ascendente);
    const float topo = linha_base - std::round(m.ascendente);

    // Clips text that is scrolled out of view. It must be paired with retirar_recorte at the end,
    // so an early return added in between would leave the clip in place.
    d.empurrar_recorte(dentro.crescido(1));
    const std::string ex = texto_exibido();
    float x0 = dentro.posicao.x - _rolagem;
    // Alignment applies only when the text is narrower than the area; longer text keeps the
    // scrolled position. With 100 available and a width of 40, centring shifts it by 30 and end
    // alignment by 60.
    if (_alinhamento != Alinhamento::INICIO) {
        const float w = largura_texto(fonte.get(), ex.empty() ? _placeholder : ex, tam);
        if (w < dentro.tamanho.x)
            x0 = dentro.posicao.x + (_alinhamento == Alinhamento::CENTRO
                                         ? std::floor((dentro.tamanho.x - w) * 0.5f)
                                         : dentro.tamanho.x - w);
    }
    // Drawn before the text so that the glyphs stay on top of the highlight, and only with focus,
    // though the selection itself is kept without it.
    if (tem_selecao() && tem_foco()) {
        const size_t a = _indice_exibido(std::min(_e.ancora, _e.cursor)),
                     b = _indice_exibido(std::max(_e.ancora, _e.cursor));
        const float xa = largura_texto(fonte.get(), std::string_view(ex).substr(0, a), tam);
        const float xb = largura_texto(fonte.get(), std::string_view(ex).substr(0, b), tam);
        d.retangulo(Retangulo(x0 + xa, topo, xb - xa, m.altura_linha),
                    cor_tema("cor_selecao", Cor(0.5f, 0.5f, 1, 0.35f)));
    }
    EstiloTexto est;
    if (ex.empty()) {
        est.cor = cor_tema("cor_placeholder", Cor(1, 1, 1, 0.5f));
        desenhar_linha_texto(d, fonte.get(), Vetor2(x0, linha_base), _placeholder, tam, est);
    } else {
        const Cor normal = cor_tema("cor_fonte", BRANCO);
        est.cor = _editavel ? normal : cor_tema("cor_fonte_somente_leitura", normal);
        desenhar_linha_texto(d, fonte.get(), Vetor2(x0, linha_base), ex, tam, est);
    }
    // A read-only field can still show a selection but gets no cursor. The position is rounded to
    // whole units, which keeps the 2-unit bar steady.
    if (tem_foco() && _editavel) {
        const float xc = std::round(
            x0 + largura_texto(fonte.get(), std::string_view(ex).substr(0, _indice_exibido(_e.cursor)), tam));
        d.retangulo(Retangulo(xc, topo, 2, m.altura_linha), cor_tema("cor_cursor", BRANCO));
    }
    d.retirar_recorte();
}

}  // namespace motor
