// Algoritmos de leiaute dos contêineres. Posições arredondadas para pixels inteiros (texto nítido).
#include "motor/ui/conteineres.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace motor {

// The vector is a local copy, so erasing the hidden ones leaves the control's own children alone.
// The remaining order is kept, and the layouts below depend on it for which child comes first.
// Both the minimum size and the layout of each container go through here, so the two count the
// same children.
std::vector<Controle*> filhos_visiveis(const Controle& c) {
    std::vector<Controle*> v = c.filhos_controle();
    v.erase(std::remove_if(v.begin(), v.end(), [](Controle* f) { return !f->visivel(); }), v.end());
    return v;
}

namespace {
// Um eixo da célula segundo as flags: PREENCHER ocupa tudo; senão o mínimo no começo, centro ou fim.
void ajuste_eixo(int flags, float inicio, float tamanho, float min, float& pos, float& tam) {
    // PREENCHER is tested first and wins over the shrink flags, and CENTRO wins over FIM when both
    // are set. With none of them the child sits at the start.
    if (flags & TAMANHO_PREENCHER) {
        pos = inicio;
        tam = tamanho;
        return;
    }
    // The minimum is capped at the cell, so a child never gets more than the cell offers. For a
    // cell starting at 10 with size 100 and a minimum of 33, CENTRO gives floor(33.5) = 33, hence
    // position 43 and size 33.
    tam = std::min(min, tamanho);
    if (flags & TAMANHO_ENCOLHER_CENTRO)
        pos = inicio + std::floor((tamanho - tam) * 0.5f);
    else if (flags & TAMANHO_ENCOLHER_FIM)
        pos = inicio + tamanho - tam;
    else
        pos = inicio;
}
}  // namespace

// Solves the two axes separately, so a child can fill the width and still be centred in height.
// The final rectangle is handed to the parent's `ajustar_filho`.
void encaixar_com_flags(Controle& pai, Controle& filho, const Retangulo& celula) {
    const Vetor2 minimo = filho.tamanho_minimo_combinado();
    Retangulo r = celula;
    ajuste_eixo(filho.flags_h(), celula.posicao.x, celula.tamanho.x, minimo.x, r.posicao.x, r.tamanho.x);
    ajuste_eixo(filho.flags_v(), celula.posicao.y, celula.tamanho.y, minimo.y, r.posicao.y, r.tamanho.y);
    pai.ajustar_filho(filho, r);
}

Conteiner::Conteiner(std::string nome) : Controle(std::move(nome)) {
    definir_filtro_mouse(FiltroMouse::PASSAR);
}

void Conteiner::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("Conteiner");
    Controle::tipos_tema(s);
}

// ---------------------------------------------------------------- caixas

CaixaConteiner::CaixaConteiner(std::string nome, bool vertical)
    : Conteiner(std::move(nome)), _vertical(vertical) {}

// Each override adds its own name before calling its base, so the list runs from the most specific
// type to the most general. For a CaixaVertical it starts with CaixaVertical, CaixaConteiner,
// Conteiner.
void CaixaConteiner::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("CaixaConteiner");
    Conteiner::tipos_tema(s);
}

void CaixaVertical::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("CaixaVertical");
    CaixaConteiner::tipos_tema(s);
}

void CaixaHorizontal::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("CaixaHorizontal");
    CaixaConteiner::tipos_tema(s);
}

void CaixaConteiner::definir_alinhamento(Alinhamento a) {
    _alinhamento = a;
    atualizar_tamanho_minimo();
}

// Adds the minimums along the box's axis and takes the largest across it. Separation counts only
// between neighbours: minimums of 10, 20 and 30 with separation 4 need 68. A box with no visible
// children asks for zero.
Vetor2 CaixaConteiner::_tamanho_minimo_proprio() const {
    const auto filhos = filhos_visiveis(*this);
    const float sep = float(separacao());
    Vetor2 t(0);
    for (size_t i = 0; i < filhos.size(); ++i) {
        const Vetor2 m = filhos[i]->tamanho_minimo_combinado();
        if (_vertical) {
            t.y += m.y + (i > 0 ? sep : 0);
            t.x = std::max(t.x, m.x);
        } else {
            t.x += m.x + (i > 0 ? sep : 0);
            t.y = std::max(t.y, m.y);
        }
    }
    return t;
}

// Works in three stages: gather the minimums, share the free space among the children that expand,
// then place them one after another. Sizes along the box's axis come from this sharing, while the
// other axis follows each child's flags.
void CaixaConteiner::_organizar_filhos() {
    const auto filhos = filhos_visiveis(*this);
    if (filhos.empty()) return;
    // Index 0 of a vector is x and 1 is y, so the same code serves both orientations.
    const int eixo = _vertical ? 1 : 0, cruz = 1 - eixo;
    const float sep = float(separacao());
    const float disponivel = tamanho()[eixo];
    const size_t n = filhos.size();

    std::vector<float> minimo(n), final(n);
    std::vector<bool> expande(n);
    // There are n - 1 gaps. The early return on an empty list keeps the unsigned n - 1 from
    // wrapping around.
    float soma_min = sep * float(n - 1);
    for (size_t i = 0; i < n; ++i) {
        minimo[i] = filhos[i]->tamanho_minimo_combinado()[eixo];
        const int flags = _vertical ? filhos[i]->flags_v() : filhos[i]->flags_h();
        expande[i] = (flags & TAMANHO_EXPANDIR) != 0;
        soma_min += minimo[i];
        // Everyone starts at the minimum, which stays as the result for those that do not expand
        // and for a division that ends early.
        final[i] = minimo[i];
    }

    // Quem expande divide a sobra na proporção; quem ficaria abaixo do mínimo sai da divisão com o
    // mínimo, e a divisão recomeça com o que restou.
    bool algum_expande = false;
    {
        // A separate copy, because children leave the division while `expande` still records who
        // asked to expand.
        std::vector<bool> na_divisao = expande;
        for (bool e : expande) algum_expande = algum_expande || e;
        bool refazer = algum_expande;
        while (refazer) {
            refazer = false;
            // Recomputed on each pass, since a child that left now takes its minimum out of the
            // space instead of a share.
            float espaco = disponivel - sep * float(n - 1);
            float soma_prop = 0;
            for (size_t i = 0; i < n; ++i) {
                if (na_divisao[i])
                    soma_prop += filhos[i]->proporcao();
                else
                    espaco -= minimo[i];
            }
            // Reached when nobody is left in the division or the remaining proportions add up to
            // zero. It avoids dividing by zero and leaves the minimums in place, even if they
            // exceed the box.
            if (soma_prop <= 0) break;
            for (size_t i = 0; i < n; ++i) {
                if (!na_divisao[i]) continue;
                const float parte = espaco * filhos[i]->proporcao() / soma_prop;
                // Example with 300 available, separation 4 and two children of proportion 1 with
                // minimums 200 and 10: each share is 148, so the first leaves with 200. The next
                // pass gives the second 296 - 200 = 96, and 200 + 4 + 96 closes at 300. Since each
                // restart removes one child, the loop ends.
                if (parte < minimo[i]) {
                    na_divisao[i] = false;
                    final[i] = minimo[i];
                    refazer = true;
                    break;
                }
                final[i] = parte;
            }
        }
    }

    float pos = 0;
    // Once a child expands, alignment has no say, and the row starts at zero. Otherwise the
    // leftover moves the whole group: with 100 available and 60 used, CENTRO starts at 20 and FIM
    // at 40.
    if (!algum_expande) {
        const float sobra = disponivel - soma_min;
        if (_alinhamento == Alinhamento::CENTRO)
            pos = std::floor(sobra * 0.5f);
        else if (_alinhamento == Alinhamento::FIM)
            pos = sobra;
    }
    // Acumula em real e arredonda as bordas: as somas fecham sem frestas.
    for (size_t i = 0; i < n; ++i) {
        // Three slices of 33.33 without separation get edges 0, 33, 67 and 100, so their sizes are
        // 33, 34 and 33. Rounding each size instead would total 99.
        const float ini = std::round(pos), fim = std::round(pos + final[i]);
        // No eixo da caixa o filho ocupa a fatia inteira; no outro, segue as flags.
        Retangulo r;
        r.posicao[eixo] = ini;
        r.tamanho[eixo] = fim - ini;
        const int flags_cruz = _vertical ? filhos[i]->flags_h() : filhos[i]->flags_v();
        // The cross axis starts at 0 and spans the box, so a child without PREENCHER keeps its
        // minimum there.
        ajuste_eixo(flags_cruz, 0, tamanho()[cruz], filhos[i]->tamanho_minimo_combinado()[cruz],
                    r.posicao[cruz], r.tamanho[cruz]);
        ajustar_filho(*filhos[i], r);
        pos += final[i] + sep;
    }
}

// ---------------------------------------------------------------- grade

Grade::Grade(std::string nome, int colunas) : Conteiner(std::move(nome)), _colunas(std::max(1, colunas)) {}

void Grade::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("Grade");
    Conteiner::tipos_tema(s);
}

void Grade::definir_colunas(int n) {
    // At least one column, because the measuring and the layout divide by this number.
    _colunas = std::max(1, n);
    atualizar_tamanho_minimo();
}

namespace {
// Measurements of a grid: the size of each column and row, and whether some child in it asked to
// expand.
struct MedidasGrade {
    std::vector<float> largura, altura;
    std::vector<bool> expande_col, expande_lin;
};

// Children fill the grid row by row: child i goes to column i % colunas and row i / colunas. A
// column is as wide as its widest child and a row as tall as its tallest, and one expanding child
// makes its whole track expand.
MedidasGrade medir_grade(const std::vector<Controle*>& filhos, int colunas) {
    MedidasGrade m;
    // With fewer children than columns, only the occupied columns exist, so empty ones add no
    // separation. Three children in a grid of 5 columns give 3.
    const size_t nc = size_t(std::min<int>(colunas, int(filhos.size())));
    // Division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const size_t nl = (filhos.size() + size_t(colunas) - 1) / size_t(colunas);
    m.largura.assign(nc, 0);
    m.altura.assign(nl, 0);
    m.expande_col.assign(nc, false);
    m.expande_lin.assign(nl, false);
    for (size_t i = 0; i < filhos.size(); ++i) {
        const size_t c = i % size_t(colunas), l = i / size_t(colunas);
        const Vetor2 t = filhos[i]->tamanho_minimo_combinado();
        m.largura[c] = std::max(m.largura[c], t.x);
        m.altura[l] = std::max(m.altura[l], t.y);
        if (filhos[i]->flags_h() & TAMANHO_EXPANDIR) m.expande_col[c] = true;
        if (filhos[i]->flags_v() & TAMANHO_EXPANDIR) m.expande_lin[l] = true;
    }
    return m;
}

// Divide a sobra em partes iguais entre as faixas que expandem.
void repartir_sobra(std::vector<float>& faixas, const std::vector<bool>& expande, float sobra) {
    const auto n = std::count(expande.begin(), expande.end(), true);
    // Tracks only grow here. With no leftover, or a grid smaller than its minimum, they keep the
    // measured sizes.
    if (n == 0 || sobra <= 0) return;
    for (size_t i = 0; i < faixas.size(); ++i)
        if (expande[i]) faixas[i] += sobra / float(n);
}
}  // namespace

Vetor2 Grade::_tamanho_minimo_proprio() const {
    const auto filhos = filhos_visiveis(*this);
    // Without this exit the unsigned size() - 1 below would wrap around and produce a huge
    // separation.
    if (filhos.empty()) return Vetor2(0);
    const MedidasGrade m = medir_grade(filhos, _colunas);
    const float sh = float(constante_tema("separacao_h", 4)), sv = float(constante_tema("separacao_v", 4));
    Vetor2 t(std::accumulate(m.largura.begin(), m.largura.end(), 0.0f) + sh * float(m.largura.size() - 1),
             std::accumulate(m.altura.begin(), m.altura.end(), 0.0f) + sv * float(m.altura.size() - 1));
    return t;
}

void Grade::_organizar_filhos() {
    const auto filhos = filhos_visiveis(*this);
    if (filhos.empty()) return;
    MedidasGrade m = medir_grade(filhos, _colunas);
    const float sh = float(constante_tema("separacao_h", 4)), sv = float(constante_tema("separacao_v", 4));
    // This minimum already includes the separations, so what remains of the size is free space for
    // the tracks.
    const Vetor2 minimo = _tamanho_minimo_proprio();
    repartir_sobra(m.largura, m.expande_col, tamanho().x - minimo.x);
    repartir_sobra(m.altura, m.expande_lin, tamanho().y - minimo.y);
    std::vector<float> x(m.largura.size()), y(m.altura.size());
    // Each track starts after the previous one plus the separation, and so this must come after
    // the leftover is shared out. The first stays at 0.
    for (size_t i = 1; i < x.size(); ++i) x[i] = x[i - 1] + m.largura[i - 1] + sh;
    for (size_t i = 1; i < y.size(); ++i) y[i] = y[i - 1] + m.altura[i - 1] + sv;
    for (size_t i = 0; i < filhos.size(); ++i) {
        const size_t c = i % size_t(_colunas), l = i / size_t(_colunas);
        // Both edges are rounded and the size is their difference, so cells in the same column
        // share exact edges.
        const float x0 = std::round(x[c]), y0 = std::round(y[l]);
        encaixar_com_flags(
            *this, *filhos[i],
            Retangulo(x0, y0, std::round(x[c] + m.largura[c]) - x0, std::round(y[l] + m.altura[l]) - y0));
    }
}

// ---------------------------------------------------------------- fluxo

FluxoHorizontal::FluxoHorizontal(std::string nome) : Conteiner(std::move(nome)) {}

void FluxoHorizontal::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("FluxoHorizontal");
    Conteiner::tipos_tema(s);
}

// Simulates the line breaks for a given width and returns the total height. With width 100,
// separations of 4 and three children of 40 × 20, x goes to 44 and 88; the third would reach 128,
// so it wraps. The height is 20 + 4 + 20 = 44.
float FluxoHorizontal::_altura_para(float largura) const {
    const float sh = float(constante_tema("separacao_h", 4)), sv = float(constante_tema("separacao_v", 4));
    float x = 0, altura_linha = 0, total = 0;
    bool primeira = true;
    for (Controle* f : filhos_visiveis(*this)) {
        const Vetor2 m = f->tamanho_minimo_combinado();
        // The x > 0 test keeps a child wider than the whole line from opening an empty line before
        // it. The break rule has to match the one in `_organizar_filhos`, or the height asked for
        // would not fit the lines placed.
        if (x > 0 && x + m.x > largura) {
            total += altura_linha + (primeira ? 0 : sv);
            primeira = false;
            x = 0;
            altura_linha = 0;
        }
        x += m.x + sh;
        altura_linha = std::max(altura_linha, m.y);
    }
    // The last line is never closed inside the loop, so it is added here.
    if (altura_linha > 0) total += altura_linha + (primeira ? 0 : sv);
    return total;
}

Vetor2 FluxoHorizontal::_tamanho_minimo_proprio() const {
    float maior = 0;
    for (Controle* f : filhos_visiveis(*this)) maior = std::max(maior, f->tamanho_minimo_combinado().x);
    // The height depends on the current width, which is why a resize asks for the minimum again.
    // The widest child sets the lower bound, covering a control that still has no width.
    const float largura = std::max(tamanho().x, maior);
    return Vetor2(maior, _altura_para(largura));
}

void FluxoHorizontal::_organizar_filhos() {
    const float sh = float(constante_tema("separacao_h", 4)), sv = float(constante_tema("separacao_v", 4));
    const auto filhos = filhos_visiveis(*this);
    // Primeiro as linhas, depois a altura de cada uma (os filhos preenchem a altura da linha).
    std::vector<std::vector<Controle*>> linhas(1);
    // x already carries the separation after the last child, so the test adds only the new width.
    // The list starts with one line, ready for the first child.
    float x = 0;
    for (Controle* f : filhos) {
        const float w = f->tamanho_minimo_combinado().x;
        if (x > 0 && x + w > tamanho().x) {
            linhas.emplace_back();
            x = 0;
        }
        linhas.back().push_back(f);
        x += w + sh;
    }
    float y = 0;
    for (const auto& linha : linhas) {
        float h = 0;
        for (Controle* f : linha) h = std::max(h, f->tamanho_minimo_combinado().y);
        float xx = 0;
        for (Controle* f : linha) {
            const float w = f->tamanho_minimo_combinado().x;
            // The cell has the child's minimum width, so horizontal flags change nothing, while
            // vertical flags choose how it sits in the line's height.
            encaixar_com_flags(*this, *f, Retangulo(xx, y, w, h));
            xx += w + sh;
        }
        y += h + sv;
    }
}

// ---------------------------------------------------------------- margem e centro

ConteinerMargem::ConteinerMargem(std::string nome) : Conteiner(std::move(nome)) {}

void ConteinerMargem::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("ConteinerMargem");
    Conteiner::tipos_tema(s);
}

void ConteinerMargem::definir_margens(int esquerda, int topo, int direita, int baixo) {
    // The margins live only as theme constants on this control. The minimum size and the layout
    // read them back by these same names.
    sobrepor_constante("margem_esquerda", esquerda);
    sobrepor_constante("margem_topo", topo);
    sobrepor_constante("margem_direita", direita);
    sobrepor_constante("margem_baixo", baixo);
}

Vetor2 ConteinerMargem::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    for (Controle* f : filhos_visiveis(*this)) t = glm::max(t, f->tamanho_minimo_combinado());
    return t + Vetor2(float(constante_tema("margem_esquerda") + constante_tema("margem_direita")),
                      float(constante_tema("margem_topo") + constante_tema("margem_baixo")));
}

void ConteinerMargem::_organizar_filhos() {
    const float e = float(constante_tema("margem_esquerda")), t = float(constante_tema("margem_topo"));
    const float d = float(constante_tema("margem_direita")), b = float(constante_tema("margem_baixo"));
    // Margins larger than the control leave a zero size rather than a negative one. With width 200
    // and margins 10 and 20, the content starts at 10 and is 170 wide. All children share this
    // rectangle and may overlap.
    const Retangulo dentro(e, t, std::max(0.0f, tamanho().x - e - d), std::max(0.0f, tamanho().y - t - b));
    for (Controle* f : filhos_visiveis(*this)) encaixar_com_flags(*this, *f, dentro);
}

ConteinerCentro::ConteinerCentro(std::string nome) : Conteiner(std::move(nome)) {}

void ConteinerCentro::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("ConteinerCentro");
    Conteiner::tipos_tema(s);
}

Vetor2 ConteinerCentro::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    for (Controle* f : filhos_visiveis(*this)) t = glm::max(t, f->tamanho_minimo_combinado());
    return t;
}

void ConteinerCentro::_organizar_filhos() {
    for (Controle* f : filhos_visiveis(*this)) {
        const Vetor2 m = f->tamanho_minimo_combinado();
        // Flags are ignored here: the child always gets its minimum size. One larger than the
        // container overflows on both sides: 71 in a width of 50 starts at floor(-10.5) = -11.
        ajustar_filho(*f, Retangulo(glm::floor((tamanho() - m) * 0.5f), m));
    }
}

// ---------------------------------------------------------------- painéis

ConteinerPainel::ConteinerPainel(std::string nome) : Conteiner(std::move(nome)) {
    // Runs after the Conteiner constructor and replaces the PASSAR set there.
    definir_filtro_mouse(FiltroMouse::PARAR);
}

void ConteinerPainel::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("ConteinerPainel");
    Conteiner::tipos_tema(s);
}

Vetor2 ConteinerPainel::_tamanho_minimo_proprio() const {
    Vetor2 t(0);
    for (Controle* f : filhos_visiveis(*this)) t = glm::max(t, f->tamanho_minimo_combinado());
    // The style's minimum is added to the largest child, making room for what `area_conteudo`
    // takes off in the layout. Without a style, the children alone decide.
    if (auto e = estilo_tema("painel")) t += e->tamanho_minimo();
    return t;
}

void ConteinerPainel::_organizar_filhos() {
    Retangulo dentro(Vetor2(0), tamanho());
    if (auto e = estilo_tema("painel")) dentro = e->area_conteudo(dentro);
    dentro.posicao = glm::round(dentro.posicao);
    for (Controle* f : filhos_visiveis(*this)) encaixar_com_flags(*this, *f, dentro);
}

void ConteinerPainel::_desenhar(Desenho2D& d) {
    // Drawn over the full control, not the content area where the children go.
    if (auto e = estilo_tema("painel")) e->desenhar(d, Retangulo(Vetor2(0), tamanho()));
}

Painel::Painel(std::string nome) : Controle(std::move(nome)) {}

void Painel::tipos_tema(std::vector<std::string_view>& s) const {
    s.push_back("Painel");
    Controle::tipos_tema(s);
}

void Painel::_desenhar(Desenho2D& d) {
    if (auto e = estilo_tema("painel")) e->desenhar(d, Retangulo(Vetor2(0), tamanho()));
}

// ---------------------------------------------------------------- separadores

Separador::Separador(std::string nome, bool vertical) : Controle(std::move(nome)), _vertical(vertical) {
    definir_filtro_mouse(FiltroMouse::IGNORAR);
}

void Separador::tipos_tema(std::vector<std::string_view>& s) const {
    // The name with the orientation comes first, then the common one, so the two directions are
    // listed under different types.
    s.push_back(_vertical ? "SeparadorV" : "SeparadorH");
    s.push_back("Separador");
    Controle::tipos_tema(s);
}

Vetor2 Separador::_tamanho_minimo_proprio() const {
    const float s = float(constante_tema("separacao", 4));
    // Takes space only across the line; along it the minimum is zero, so its length comes from the
    // parent's layout.
    return _vertical ? Vetor2(s, 0) : Vetor2(0, s);
}

void Separador::_desenhar(Desenho2D& d) {
    // The thickness is at least 1 even if the theme says zero. It is separate from "separacao": a
    // space of 4 with thickness 1 puts the line at floor(1.5) = 1.
    const float e = float(std::max(1, constante_tema("espessura", 1)));
    const Cor c = cor_tema("cor", Cor(1, 1, 1, 0.3f));
    if (_vertical)
        d.retangulo(Retangulo(std::floor((tamanho().x - e) * 0.5f), 0, e, tamanho().y), c);
    else
        d.retangulo(Retangulo(0, std::floor((tamanho().y - e) * 0.5f), tamanho().x, e), c);
}

}  // namespace motor
