// ConteinerAbas: barra de títulos desenhada pelo próprio contêiner (sem nós de botão), conteúdo na
// área de conteúdo do estilo "painel".
#include "motor/ui/abas.hpp"

#include "motor/entrada/evento.hpp"
#include "motor/ui/conteineres.hpp"
#include "motor/ui/texto_ui.hpp"

#include <algorithm>
#include <cmath>

namespace motor {

ConteinerAbas::ConteinerAbas(std::string nome) : Controle(std::move(nome)) {}

void ConteinerAbas::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("ConteinerAbas");
    Controle::tipos_tema(s);
}

std::vector<Controle*> ConteinerAbas::_abas() const {
    return filhos_controle();
}

Controle* ConteinerAbas::controle_aba(int i) const {
    const auto abas = _abas();
    return i >= 0 && i < int(abas.size()) ? abas[size_t(i)] : nullptr;
}

std::string ConteinerAbas::titulo_aba(int i) const {
    Controle* c = controle_aba(i);
    if (!c) return {};
    auto it = _titulos_definidos.find(c);
    return it != _titulos_definidos.end() ? it->second : c->nome();
}

void ConteinerAbas::definir_titulo_aba(int i, std::string titulo) {
    if (Controle* c = controle_aba(i)) {
        _titulos_definidos[c] = std::move(titulo);
        atualizar_tamanho_minimo();
    }
}

void ConteinerAbas::definir_aba_atual(int i) {
    if (i < 0 || i >= contar_abas() || i == _atual) return;
    _atual = i;
    atualizar_tamanho_minimo();
    pedir_redesenho();
    aba_mudou.emitir(i);
}

float ConteinerAbas::_altura_barra() const {
    const auto fonte = fonte_tema();
    float h = metricas_fonte(fonte.get(), tamanho_fonte_tema()).altura_linha;
    float margens = 0;
    for (const char* n : {"aba_selecionada", "aba_nao_selecionada"})
        if (auto e = estilo_tema(n)) margens = std::max(margens, e->tamanho_minimo().y);
    return std::ceil(h + margens);
}

std::vector<Retangulo> ConteinerAbas::_titulos() const {
    std::vector<Retangulo> v;
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const float sep = float(constante_tema("separacao_abas", 4));
    const float h = _altura_barra();
    float x = 0;
    for (int i = 0, n = contar_abas(); i < n; ++i) {
        auto e = estilo_tema(i == _atual ? "aba_selecionada" : "aba_nao_selecionada");
        const float w =
            std::ceil(largura_texto(fonte.get(), titulo_aba(i), tam) + (e ? e->tamanho_minimo().x : 8.0f));
        v.emplace_back(x, 0, w, h);
        x += w + sep;
    }
    return v;
}

Retangulo ConteinerAbas::rect_titulo(int i) const {
    const auto t = _titulos();
    return i >= 0 && i < int(t.size()) ? t[size_t(i)] : Retangulo();
}

Vetor2 ConteinerAbas::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    for (Controle* c : _abas()) t = glm::max(t, c->tamanho_minimo_combinado());
    if (auto e = estilo_tema("painel")) t += e->tamanho_minimo();
    const auto titulos = _titulos();
    if (!titulos.empty()) t.x = std::max(t.x, titulos.back().fim().x);
    t.y += _altura_barra();
    return t;
}

void ConteinerAbas::_organizar_filhos() {
    const auto abas = _abas();
    // Títulos de filhos que saíram não valem mais (o endereço pode ser reaproveitado).
    for (auto it = _titulos_definidos.begin(); it != _titulos_definidos.end();)
        it = std::find(abas.begin(), abas.end(), it->first) == abas.end() ? _titulos_definidos.erase(it)
                                                                          : std::next(it);
    if (_atual >= int(abas.size())) _atual = std::max(0, int(abas.size()) - 1);
    Retangulo dentro(0, _altura_barra(), tamanho().x, std::max(0.0f, tamanho().y - _altura_barra()));
    if (auto e = estilo_tema("painel")) dentro = e->area_conteudo(dentro);
    for (size_t i = 0; i < abas.size(); ++i) {
        const bool atual = int(i) == _atual;
        if (abas[i]->visivel() != atual) abas[i]->definir_visivel(atual);
        if (atual) encaixar_com_flags(*this, *abas[i], dentro);
    }
}

void ConteinerAbas::_desenhar(Desenho2D& d) {
    const float hb = _altura_barra();
    if (auto e = estilo_tema("painel"))
        e->desenhar(d, Retangulo(0, hb, tamanho().x, std::max(0.0f, tamanho().y - hb)));
    const auto fonte = fonte_tema();
    const int tam = tamanho_fonte_tema();
    const MetricasTexto m = metricas_fonte(fonte.get(), tam);
    const auto titulos = _titulos();
    for (int i = 0; i < int(titulos.size()); ++i) {
        const bool atual = i == _atual, hover = i == _hover && !atual;
        auto e = estilo_tema(atual ? "aba_selecionada" : hover ? "aba_hover" : "aba_nao_selecionada");
        if (!e) e = estilo_tema("aba_nao_selecionada");
        const Retangulo r = titulos[size_t(i)];
        if (e) e->desenhar(d, r);
        const Retangulo c = e ? e->area_conteudo(r) : r;
        EstiloTexto est;
        const Cor normal = cor_tema("cor_fonte", BRANCO);
        est.cor = atual   ? cor_tema("cor_fonte_selecionada", normal)
                  : hover ? cor_tema("cor_fonte_hover", normal)
                          : cor_tema("cor_fonte_nao_selecionada", normal);
        const float base = c.posicao.y + std::round((c.tamanho.y - m.altura_linha) * 0.5f + m.ascendente);
        desenhar_texto_alinhado(d, fonte.get(), Vetor2(c.posicao.x, base), titulo_aba(i), tam, c.tamanho.x,
                                Alinhamento::CENTRO, est);
    }
}

void ConteinerAbas::_ao_mudar_mouse(bool dentro) {
    if (!dentro && _hover != -1) {
        _hover = -1;
        pedir_redesenho();
    }
}

void ConteinerAbas::_entrada_gui(EventoEntrada& e) {
    auto achar = [&](const Vetor2& p) {
        const auto t = _titulos();
        for (int i = 0; i < int(t.size()); ++i)
            if (t[size_t(i)].contem(p)) return i;
        return -1;
    };
    if (auto* m = dynamic_cast<EventoMovimentoMouse*>(&e)) {
        const int h = achar(m->posicao);
        if (h != _hover) {
            _hover = h;
            pedir_redesenho();
        }
        return;
    }
    if (auto* b = dynamic_cast<EventoBotaoMouse*>(&e);
        b && b->pressionado && b->botao == BotaoMouse::ESQUERDO) {
        const int i = achar(b->posicao);
        if (i >= 0) {
            aceitar(e);
            definir_aba_atual(i);
        }
    }
}

}  // namespace motor
