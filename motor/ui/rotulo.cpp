// Rotulo: quebra de linhas em cache (chave: fonte, tamanho, largura), mínimo e desenho alinhado.
#include "motor/ui/rotulo.hpp"

#include "motor/ui/texto_ui.hpp"

#include <cmath>
#include <limits>

namespace motor {

// Shows text broken into lines, aligned inside the area left by the optional background style.
// Measuring and drawing both take their lines from _calcular, which keeps the last result in a
// cache keyed by font, size and wrap width. The text itself is not in that key, so code that
// changes it must clear the valid flag. Alignment affects only drawing and asks for just a redraw.
Rotulo::Rotulo(std::string nome, std::string texto) : Controle(std::move(nome)), _texto(std::move(texto)) {
    definir_filtro_mouse(FiltroMouse::IGNORAR);
}

void Rotulo::tipos_tema(std::vector<std::string_view>& saida) const {
    saida.push_back("Rotulo");
    Controle::tipos_tema(saida);
}

void Rotulo::definir_texto(std::string t) {
    if (t == _texto) return;
    // The old minimum has to be taken before the text is replaced, and the cache cleared before
    // the second measurement, or both would come from the same lines.
    const Vetor2 antes = _tamanho_minimo_proprio();
    _texto = std::move(t);
    _cache.valido = false;
    // Um contador que troca de dígitos não muda o mínimo: basta redesenhar, sem refazer o leiaute da tela.
    if (_tamanho_minimo_proprio() == antes)
        pedir_redesenho();
    else
        atualizar_tamanho_minimo();
}

void Rotulo::definir_alinhamento_h(Alinhamento a) {
    _alinhamento_h = a;
    pedir_redesenho();
}

void Rotulo::definir_alinhamento_v(Alinhamento a) {
    _alinhamento_v = a;
    pedir_redesenho();
}

void Rotulo::definir_quebra(bool sim) {
    if (sim == _quebra) return;
    _quebra = sim;
    _cache.valido = false;
    atualizar_tamanho_minimo();
}

// The cache stays valid: the line breaks do not depend on the ellipsis, which is applied per line
// while drawing. Only the minimum width changes.
void Rotulo::definir_reticencias(bool sim) {
    if (sim == _reticencias) return;
    _reticencias = sim;
    atualizar_tamanho_minimo();
}

float Rotulo::_largura_quebra() const {
    if (!_quebra) return std::numeric_limits<float>::infinity();
    // The custom minimum width stands in while the control has no width yet. The style's margins
    // come off next, and if nothing is left the text is treated as unlimited.
    float w = std::max(tamanho().x, tamanho_minimo_personalizado().x);
    if (auto e = estilo_tema("normal")) w -= e->tamanho_minimo().x;
    return w > 0 ? w : std::numeric_limits<float>::infinity();
}

// Returns a reference to the single cache, so a later call with another key or after a text change
// overwrites what the caller holds.
const Rotulo::Cache& Rotulo::_calcular(float largura) const {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    // Exact comparison of the widths works for unwrapped text too, since infinity equals infinity.
    if (_cache.valido && _cache.fonte == fonte.get() && _cache.tamanho == tam && _cache.largura == largura)
        return _cache;
    _cache.fonte = fonte.get();
    _cache.tamanho = tam;
    _cache.largura = largura;
    _cache.linhas = quebrar_linhas(fonte.get(), _texto, tam, largura);
    _cache.maior_largura = 0;
    for (const std::string& l : _cache.linhas)
        _cache.maior_largura = std::max(_cache.maior_largura, largura_texto(fonte.get(), l, tam));
    _cache.valido = true;
    return _cache;
}

const std::vector<std::string>& Rotulo::linhas() const {
    return _calcular(_largura_quebra()).linhas;
}

void Rotulo::_ao_redimensionar() {
    // A altura de um texto com quebra depende da largura que ele recebeu.
    if (_quebra) atualizar_tamanho_minimo();
}

Vetor2 Rotulo::_tamanho_minimo_proprio() const {
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const Cache& c = _calcular(_largura_quebra());
    // Empty text still takes the height of one line. Three lines of 20 with a spacing of 4 need 3
    // * 20 + 2 * 4 = 68.
    const int n = std::max<int>(1, int(c.linhas.size()));
    const float espaco = float(constante_tema("espaco_linhas", 0));
    Vetor2 t(0, float(n) * m.altura_linha + float(n - 1) * espaco);
    // Rounded up so that a fraction of a pixel does not leave the text wider than its area.
    // Wrapped text asks for no width of its own, because the width is what decides the breaks.
    if (!_quebra && !_reticencias) t.x = std::ceil(c.maior_largura);
    // Lines may be cut, so room for the ellipsis alone is enough.
    if (_reticencias && !_quebra) t.x = std::ceil(largura_texto(fonte.get(), "…", tam));
    if (auto e = estilo_tema("normal")) t += e->tamanho_minimo();
    return t;
}

void Rotulo::_desenhar(Desenho2D& d) {
    Retangulo area(Vetor2(0), tamanho());
    if (auto e = estilo_tema("normal")) {
        e->desenhar(d, area);
        area = e->area_conteudo(area);
    }
    // Checked after the background, which is drawn even when there is no text.
    if (_texto.empty()) return;
    const auto fonte = fonte_tema();
    if (!fonte) return;
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const Cache& c = _calcular(_largura_quebra());
    const float espaco = float(constante_tema("espaco_linhas", 0));
    const float altura =
        float(c.linhas.size()) * m.altura_linha + float(std::max<int>(0, int(c.linhas.size()) - 1)) * espaco;

    EstiloTexto est;
    est.cor = cor_tema("cor_fonte", BRANCO);
    est.contorno = constante_tema("tamanho_contorno", 0);
    est.cor_contorno = cor_tema("cor_contorno", PRETO);
    est.cor_sombra = cor_tema("cor_sombra", TRANSPARENTE);
    est.sombra = Vetor2(float(constante_tema("sombra_x", 1)), float(constante_tema("sombra_y", 1)));

    // Text taller than the area gets a negative offset: 60 pixels centred in 40 start 10 above the
    // area and overflow equally on both sides, while FIM puts all the overflow at the top.
    float y = area.posicao.y;
    if (_alinhamento_v == Alinhamento::CENTRO)
        y += (area.tamanho.y - altura) * 0.5f;
    else if (_alinhamento_v == Alinhamento::FIM)
        y += area.tamanho.y - altura;
    y = std::round(y);
    for (const std::string& linha : c.linhas) {
        const Vetor2 base(area.posicao.x, y + std::round(m.ascendente));
        // Each line is measured by itself, so only those that are too wide get an ellipsis.
        if (_reticencias && largura_texto(fonte.get(), linha, tam) > area.tamanho.x) {
            desenhar_texto_alinhado(d, fonte.get(), base,
                                    com_reticencias(fonte.get(), linha, tam, area.tamanho.x), tam,
                                    area.tamanho.x, _alinhamento_h, est);
        } else {
            desenhar_texto_alinhado(d, fonte.get(), base, linha, tam, area.tamanho.x, _alinhamento_h, est);
        }
        y += m.altura_linha + espaco;
    }
}

}  // namespace motor
