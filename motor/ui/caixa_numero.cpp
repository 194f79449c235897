// CaixaNumero: campo interno + setas desenhadas à direita.
#include "motor/ui/caixa_numero.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/campo_texto.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace motor {

// Joins a numeric range to an inner text field: the value is written into the field with its
// prefix and suffix, and aplicar_texto reads it back on Enter or when focus leaves. Arrow keys,
// wheel and the drawn arrows move the value by one step, or by 1 when the step is not positive.
// The field fills the width left of the arrow strip.
CaixaNumero::CaixaNumero(std::string nome) : Faixa(std::move(nome)) {
    _campo = criar_filho<CampoTexto>("Campo");
    _campo->definir_texto(texto());
    _campo->enviado.conectar([this](const std::string&) { aplicar_texto(); });
    _campo->foco_saiu.conectar([this] { aplicar_texto(); });
    // A roda e as setas do teclado sobre o campo chegam aqui pela borbulha.
    _campo->entrada_gui.conectar([this](EventoEntrada& e) {
        auto* t = dynamic_cast<EventoTecla*>(&e);
        if (!t || !t->pressionado || !_editavel) return;
        if (t->fisica == Tecla::SETA_CIMA || t->fisica == Tecla::SETA_BAIXO) {
            // Text typed but not yet applied counts first: with 12 typed over a value of 5 and a
            // step of 1, the up arrow starts from 12, not 5.
            aplicar_texto();
            definir_valor(valor() + (t->fisica == Tecla::SETA_CIMA ? 1 : -1) * (passo() > 0 ? passo() : 1));
            e.tratado = true;
        }
    });
}

void CaixaNumero::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("CaixaNumero");
    Faixa::tipos_tema(s);
}

std::string CaixaNumero::_formatar(double v) const {
    char buf[64];
    // Only a whole step of at least 1 prints an integer: step 2 shows 7 as "7", while step 0.5 can
    // show "2.5".
    const bool inteiro = passo() >= 1 && std::floor(passo()) == passo();
    if (inteiro)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(v)));
    else
        std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string CaixaNumero::texto() const {
    return _prefixo + _formatar(valor()) + _sufixo;
}

void CaixaNumero::definir_prefixo(std::string p) {
    _prefixo = std::move(p);
    _ao_mudar_valor();
}

void CaixaNumero::definir_sufixo(std::string s) {
    _sufixo = std::move(s);
    _ao_mudar_valor();
}

void CaixaNumero::definir_editavel(bool sim) {
    _editavel = sim;
    _campo->definir_editavel(sim);
}

void CaixaNumero::_ao_mudar_valor() {
    if (_campo) _campo->definir_texto(texto());
    pedir_redesenho();
}

// Prefix and suffix are optional and removed only on an exact match, before commas are converted,
// so a comma inside either still matches. With suffix " kg", "12 kg" gives 12, but "12kg" keeps
// its letters and is rejected.
void CaixaNumero::aplicar_texto() {
    std::string t = _campo->texto();
    if (!_prefixo.empty() && t.rfind(_prefixo, 0) == 0) t.erase(0, _prefixo.size());
    if (!_sufixo.empty() && t.size() >= _sufixo.size() &&
        t.compare(t.size() - _sufixo.size(), _sufixo.size(), _sufixo) == 0)
        t.erase(t.size() - _sufixo.size());
    // Aceita vírgula decimal também.
    for (char& c : t)
        if (c == ',') c = '.';
    const auto ini = t.find_first_not_of(' '), fim = t.find_last_not_of(' ');
    double v = 0;
    bool ok = false;
    if (ini != std::string::npos) {
        const char* a = t.data() + ini;
        const char* b = t.data() + fim + 1;
        const auto r = std::from_chars(a, b, v);
        // The number must use up the whole trimmed text: "2,5" becomes 2.5, but "1.234,5" becomes
        // "1.234.5", stops at the second point and is refused.
        ok = r.ec == std::errc() && r.ptr == b;
    }
    if (ok) definir_valor(v);
    // Texto inválido (ou valor limitado) volta a mostrar o valor em vigor.
    _campo->definir_texto(texto());
}

Vetor2 CaixaNumero::_tamanho_minimo_proprio() const {
    return _campo->tamanho_minimo_combinado() + Vetor2(LARGURA_SETAS, 0);
}

void CaixaNumero::_organizar_filhos() {
    // The 18 units on the right stay free for the arrows, and the same limit decides in
    // _entrada_gui whether a click hits them. A width of 120 leaves 102 for the field.
    ajustar_filho(*_campo, Retangulo(0, 0, std::max(0.0f, tamanho().x - LARGURA_SETAS), tamanho().y));
}

void CaixaNumero::_desenhar_por_cima(Desenho2D& d) {
    const float x = tamanho().x - LARGURA_SETAS * 0.5f;
    const float h = tamanho().y;
    const Cor c = cor_tema("cor_seta", BRANCO).com_alfa(_editavel ? 1.0f : 0.4f);
    const Vetor2 cima[3] = {Vetor2(x - 5, h * 0.42f), Vetor2(x + 5, h * 0.42f), Vetor2(x, h * 0.42f - 6)};
    const Vetor2 baixo[3] = {Vetor2(x - 5, h * 0.58f), Vetor2(x, h * 0.58f + 6), Vetor2(x + 5, h * 0.58f)};
    d.poligono_convexo(cima, c, true);
    d.poligono_convexo(baixo, c, true);
}

void CaixaNumero::_entrada_gui(EventoEntrada& e) {
    if (!_editavel) return;
    auto* b = dynamic_cast<EventoBotaoMouse*>(&e);
    if (!b || !b->pressionado) return;
    const double p = passo() > 0 ? passo() : 1;
    if (b->botao == BotaoMouse::RODA_CIMA || b->botao == BotaoMouse::RODA_BAIXO) {
        aceitar(e);
        definir_valor(valor() + (b->botao == BotaoMouse::RODA_CIMA ? p : -p));
    } else if (b->botao == BotaoMouse::ESQUERDO && b->posicao.x >= tamanho().x - LARGURA_SETAS) {
        aceitar(e);
        aplicar_texto();
        // The strip is split at half height: the upper half raises the value, the lower half
        // lowers it.
        definir_valor(valor() + (b->posicao.y < tamanho().y * 0.5f ? p : -p));
    }
}

}  // namespace motor
